/*
 * Users dialog: a one-column list of logins beside buttons to add, rename, delete and set the
 * password of the selected user. fill copies listusers into users_ and mirrors it row for row in
 * the table, so a row index is also an index into users_, which selecteduser relies on. Rename,
 * delete and password changes first pass askcredential with what credentialfor gives for the
 * action. Add and delete refill the whole list, while rename patches one row. OK runs the data
 * module's orphan cleanup before accepting.
 */
#include "accounts/ui/Uusers.h"

#include "accounts/ui/Uchangepassword.h"
#include "accounts/ui/Unewuser.h"
#include "accounts/ui/Upasswordcheck.h"
#include "accounts/ui/Uuseredit.h"
#include "accounts/ui/accountsfields.h"
#include "app/Udatamodule.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Shared by the selected-row fill and every row's frame.
const QColor rowgrey(224, 224, 224);

// A row: grey when selected, white otherwise, framed in grey; the name in black in the
// default font of new bases, 2 pixels from the left and 3 from the top.
class Tuserrowdelegate : public QStyledItemDelegate {
public:
    Tuserrowdelegate(TVdatamodule& dm, QObject* parent) : QStyledItemDelegate(parent), dm_(dm) {}

    // Paints the whole cell itself and never calls the base paint, so the style adds no focus
    // rectangle or selection highlight.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        painter->save();
        const QRect r = option.rect;
        const bool selected = option.state & QStyle::State_Selected;
        painter->fillRect(r, selected ? rowgrey : QColor(Qt::white));
        painter->setPen(rowgrey);
        // Shrunk by one pixel on the right and bottom so the 1-pixel frame stays inside the cell;
        // e.g. a 100x20 cell at 0,0 gets its frame drawn from 0,0 to 99,19.
        painter->drawRect(r.adjusted(0, 0, -1, -1));
        painter->setPen(Qt::black);
        // The face is read from dm on each paint, so a change to defaultfontname shows at the next
        // repaint.
        painter->setFont(QFont(dm_.defaultfontname, 8));
        const QRect text = r.adjusted(2, 3, -2, 0);
        painter->drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                          index.data().toString());
        painter->restore();
    }

private:
    TVdatamodule& dm_;
};

} // namespace

TVFusers::TVFusers(TVdatamodule& dm, QWidget* parent) : TVchromedialog(dm, parent), dm_(dm)
{
    setObjectName(QStringLiteral("TVFusers"));
    setFont(accountsfont());
    settitle(QStringLiteral("USERS"));
    setFixedSize(380, 300);

    VDGgrid = new QTableWidget(0, 1, body());
    VDGgrid->setObjectName(QStringLiteral("VDGgrid"));
    VDGgrid->horizontalHeader()->hide();
    VDGgrid->verticalHeader()->hide();
    VDGgrid->verticalHeader()->setDefaultSectionSize(20);
    VDGgrid->setShowGrid(false);
    VDGgrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    VDGgrid->setSelectionMode(QAbstractItemView::SingleSelection);
    VDGgrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The delegate is parented to the grid and so deleted with it.
    VDGgrid->setItemDelegate(new Tuserrowdelegate(dm, VDGgrid));
    // The filter shows the hint on enter, hides it on leave, and keeps the single column matched
    // to the grid's width on resize.
    VDGgrid->installEventFilter(this);
    // Pressing a row hides the hint that entering the grid showed.
    connect(VDGgrid, &QTableWidget::cellPressed, this, [] { hidehint(); });
    setaccessiblehint(VDGgrid, QStringLiteral("USERS"), QStringLiteral("All users in Larkspire"));

    const QSize size(110, 25);
    Vuseradd = new TVlistboxbutton(QStringLiteral("Vuseradd"), QStringLiteral("ADD USER"), size, body());
    Vuseradd->sethint(QStringLiteral("ADD USER"), QStringLiteral("Add new user."));
    connect(Vuseradd, &QAbstractButton::clicked, this, &TVFusers::VuseraddClick);
    VLBuseredit = new TVlistboxbutton(QStringLiteral("VLBuseredit"), QStringLiteral("EDIT USER"), size, body());
    VLBuseredit->sethint(QStringLiteral("EDIT USER"), QStringLiteral("Edit user."));
    connect(VLBuseredit, &QAbstractButton::clicked, this, &TVFusers::VLBusereditClick);
    VLBuserdelete = new TVlistboxbutton(QStringLiteral("VLBuserdelete"), QStringLiteral("DELETE USER"), size, body());
    VLBuserdelete->sethint(QStringLiteral("DELETE USER"), QStringLiteral("Remove user from base."));
    connect(VLBuserdelete, &QAbstractButton::clicked, this, &TVFusers::VLBuserdeleteClick);
    VLBsetpassword = new TVlistboxbutton(QStringLiteral("VLBsetpassword"), QStringLiteral("SET PASSWORD"), size, body());
    VLBsetpassword->sethint(QStringLiteral("SET PASSWORD"), QStringLiteral("Change password for selected user."));
    connect(VLBsetpassword, &QAbstractButton::clicked, this, &TVFusers::VLBsetpasswordClick);

    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(6);
    for (TVlistboxbutton* b : {Vuseradd, VLBuseredit, VLBuserdelete, VLBsetpassword})
        buttons->addWidget(b);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(body());
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(8);
    layout->addWidget(VDGgrid, 1);
    layout->addLayout(buttons);

    VLBok = addbutton(QStringLiteral("VLBok"), QStringLiteral("OK"), 73);
    VLBok->sethint(QStringLiteral("OK"), QStringLiteral("Ok"));
    connect(VLBok, &QAbstractButton::clicked, this, &TVFusers::VLBokClick);

    fill();
}

void TVFusers::fill()
{
    // users_ is replaced wholesale, so pointers from selecteduser taken before this call no longer
    // point into the list.
    users_ = listusers(dm_);
    VDGgrid->setRowCount(static_cast<int>(users_.size()));
    for (int row = 0; row < users_.size(); ++row) {
        auto* item = new QTableWidgetItem(users_[row].login);
        VDGgrid->setItem(row, 0, item);
        // The logged-in user's row is selected; if none matches, e.g. currentuserid is 0, the
        // first row is selected below.
        if (users_[row].id == dm_.currentuserid) VDGgrid->selectRow(row);
    }
    if (VDGgrid->currentRow() < 0 && !users_.isEmpty()) VDGgrid->selectRow(0);
}

const Cuser* TVFusers::selecteduser() const
{
    const int row = VDGgrid->currentRow();
    // The bounds check covers a grid with no current row (-1) and any row beyond users_.
    return row >= 0 && row < users_.size() ? &users_[row] : nullptr;
}

bool TVFusers::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == VDGgrid) {
        if (event->type() == QEvent::Enter)
            showhint(VDGgrid, QStringLiteral("USERS"), QStringLiteral("All users in Larkspire"));
        else if (event->type() == QEvent::Leave)
            hidehint();
        else if (event->type() == QEvent::Resize)
            VDGgrid->setColumnWidth(0, std::max(0, VDGgrid->width() - 25));
    }
    // No event is swallowed here; every one goes on to the base filter.
    return TVchromedialog::eventFilter(watched, event);
}

void TVFusers::VuseraddClick()
{
    TVformnewuser newuser(dm_, this);
    newuser.exec();
    // Refilled even when the new-user dialog was cancelled.
    fill();
}

void TVFusers::VLBusereditClick()
{
    const Cuser* user = selecteduser();
    if (!user) return;
    // Row and id are taken before askcredential and the rename dialog run, so the patch below
    // updates the row that was selected when the button was pressed.
    const int row = VDGgrid->currentRow();
    const int id = user->id;
    if (!askcredential(dm_, credentialfor(dm_, AccountAction::rename, id), id, this)) return;
    TVFuseredit edit(dm_, id, user->login, this);
    if (edit.exec() != QDialog::Accepted) return;
    // Only this row is updated instead of refilling, so the selection stays where it was.
    users_[row].login = edit.login();
    VDGgrid->item(row, 0)->setText(edit.login());
}

void TVFusers::VLBsetpasswordClick()
{
    const Cuser* user = selecteduser();
    if (!user) return;
    const int id = user->id;
    if (!askcredential(dm_, credentialfor(dm_, AccountAction::setpassword, id), id, this)) return;
    TVFchangepassword change(dm_, id, this);
    change.exec();
}

void TVFusers::VLBuserdeleteClick()
{
    const Cuser* user = selecteduser();
    if (!user) return;
    const Cuser target = *user;
    // Order: a blocking problem first, then the yes/no question, then the credential; stopping at
    // any step deletes nothing.
    const QString problem = deleteuserproblem(dm_, target.id);
    if (!problem.isEmpty()) {
        dm_.showprompt(false, problem);
        return;
    }
    if (!dm_.showprompt(true, QStringLiteral("Do you really want to delete the user %1 ?")
                                  .arg(target.login)))
        return;
    if (!askcredential(dm_, credentialfor(dm_, AccountAction::remove, target.id), target.id,
                       this))
        return;
    deleteuser(dm_, target.id);
    // Refilled so the deleted row disappears and the selection moves to the current user or the
    // first row.
    fill();
}

void TVFusers::VLBokClick()
{
    // The cleanup runs only on OK; Escape or any other rejecting close skips it.
    dm_.runorphancleanup(1);
    accept();
}

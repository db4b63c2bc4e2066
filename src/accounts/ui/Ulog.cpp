/*
 * Login dialog with a user list, a password field and links to add a user or reset a forgotten
 * password. filllist fills the list from listusers, with each login as text and the user id as
 * item data. It runs at construction when the database is already open, or later through
 * preselect, which also picks the stored user. OK sends the shown login and password to trylogin.
 * The links open TVformnewuser, or TVchangepassword after askcredential, as nested modal dialogs.
 */
#include "accounts/ui/Ulog.h"

#include "accounts/defaultfont.h"
#include "accounts/ui/Uchangepassword.h"
#include "accounts/ui/Unewuser.h"
#include "accounts/ui/Upasswordcheck.h"
#include "accounts/ui/accountsfields.h"
#include "accounts/users.h"
#include "app/Udatamodule.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

TVFlog::TVFlog(TVdatamodule& dm, QWidget* parent)
    : TVchromedialog(dm, parent, Ttitlestyle::large), dm_(dm)
{
    setObjectName(QStringLiteral("TVFlog"));
    setFont(accountsfont());
    settitle(QStringLiteral("LOGGING"));
    setFixedSize(300, 270);
    // Recorded after setFont, so font() is the accounts font, and new bases start with that face
    // and style.
    recorddefaultfont(dm, font());

    VDBCBuser = new QComboBox(body());
    VDBCBuser->setObjectName(QStringLiteral("VDBCBuser"));
    // The arrow picture beside the list opens it; the list draws no arrow of its own. Its
    // rows are black on white, the highlighted one black on light grey.
    VDBCBuser->setStyleSheet(QStringLiteral(
        "QComboBox { border: 1px solid rgb(141, 148, 157); padding: 2px 4px; background: white; }"
        " QComboBox::drop-down { width: 0px; border: 0px; }"
        " QComboBox::down-arrow { image: none; }"
        " QComboBox QAbstractItemView { background: white; color: black;"
        " selection-background-color: rgb(224, 224, 224); selection-color: black; }"
        " QComboBox QAbstractItemView::item { padding: 2px; }"
        " QComboBox QAbstractItemView::item:selected, QComboBox QAbstractItemView::item:hover"
        " { background: rgb(224, 224, 224); color: black; }"));
    // Rows drawn as item view rows, so that the rules above reach them.
    VDBCBuser->setItemDelegate(new QStyledItemDelegate(VDBCBuser));
    VIselectuser = new TVpicturebutton(Timageset::VILarrowdowngrayborder, 0, body());
    VIselectuser->setObjectName(QStringLiteral("VIselectuser"));
    connect(VIselectuser, &QAbstractButton::clicked, VDBCBuser, &QComboBox::showPopup);
    VEpassword = new QLineEdit(body());
    VEpassword->setObjectName(QStringLiteral("VEpassword"));
    makepasswordfield(VEpassword);
    connect(VEpassword, &QLineEdit::returnPressed, this, &TVFlog::VLBokClick);
    Vadduser = new TVlinklabel(QStringLiteral("Vadduser"), QStringLiteral("Add new user"), body());
    connect(Vadduser, &TVlinklabel::clicked, this, &TVFlog::VadduserClick);
    VLsetpassword = new TVlinklabel(QStringLiteral("VLsetpassword"),
                                    QStringLiteral("I've forgotten my password"), body());
    connect(VLsetpassword, &TVlinklabel::clicked, this, &TVFlog::VLsetpasswordClick);

    auto* userrow = new QHBoxLayout;
    userrow->setSpacing(2);
    userrow->addWidget(VDBCBuser, 1);
    userrow->addWidget(VIselectuser);
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(14, 12, 14, 10);
    layout->addWidget(new QLabel(QStringLiteral("User:"), body()));
    layout->addLayout(userrow);
    layout->addSpacing(4);
    layout->addWidget(new QLabel(QStringLiteral("Password:"), body()));
    layout->addWidget(VEpassword);
    layout->addStretch();
    layout->addWidget(Vadduser);
    layout->addWidget(VLsetpassword);

    VLBok = addbutton(QStringLiteral("VLBok"), QStringLiteral("OK"), 73);
    connect(VLBok, &QAbstractButton::clicked, this, &TVFlog::VLBokClick);
    VLBcancel = addbutton(QStringLiteral("VLBcancel"), QStringLiteral("Cancel"), 73);
    connect(VLBcancel, &QAbstractButton::clicked, this, &QDialog::reject);

    // With the database closed, the list stays empty until preselect fills it.
    if (dm.database.isopen()) filllist();
    VEpassword->setFocus();
}

void TVFlog::filllist()
{
    // Clearing first keeps a refill from duplicating logins; the first added item becomes the
    // current one again.
    VDBCBuser->clear();
    for (const Cuser& u : listusers(dm_)) VDBCBuser->addItem(u.login, u.id);
}

void TVFlog::selectuser(int id)
{
    // Ids are matched against the item data set in filllist; an id that is not listed, e.g. 0,
    // leaves the current row unchanged.
    const int index = VDBCBuser->findData(id);
    if (index >= 0) VDBCBuser->setCurrentIndex(index);
}

void TVFlog::preselect()
{
    // Fills only when empty, so a list already filled in the constructor is kept before
    // preselecteduser's id is applied.
    if (VDBCBuser->count() == 0) filllist();
    selectuser(preselecteduser(dm_));
}

void TVFlog::VLBokClick()
{
    // The login is passed by its shown text, not by item id, and any non-zero result counts as
    // logged in. On failure the password is selected, so the next keystroke replaces it.
    if (trylogin(dm_, VDBCBuser->currentText(), VEpassword->text()) != 0) {
        accept();
        return;
    }
    dm_.showprompt(false, QStringLiteral("Wrong password - enter again !"));
    VEpassword->selectAll();
    VEpassword->setFocus();
}

void TVFlog::VadduserClick()
{
    TVformnewuser newuser(dm_, this);
    if (newuser.exec() != QDialog::Accepted) return;
    // Refilled only when a user was added, then the new id is selected so that user can log in
    // straight away.
    filllist();
    selectuser(newuser.newuserid());
}

void TVFlog::VLsetpasswordClick()
{
    // Looked up by shown name; 0 means no match, e.g. an empty list, and nothing opens.
    const int id = finduser(dm_, VDBCBuser->currentText());
    if (id == 0) return;
    // credentialfor decides what the forgotten-password case asks for. A declined or unavailable
    // credential ends the action before the password dialog opens.
    if (!askcredential(dm_, credentialfor(dm_, AccountAction::forgottenpassword, id), id, this))
        return;
    TVFchangepassword change(dm_, id, this);
    change.exec();
}

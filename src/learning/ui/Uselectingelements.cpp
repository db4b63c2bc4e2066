/*
 * Shows the elements a session could take as a list view over a model that wraps
 * Myselectedelements by reference, so ticks change the caller's list in place. The model supplies
 * the check states and the text pieces, and the delegate paints a tick column and the texts,
 * sizing each row to its wrapped height. Left presses in the tick column and the space key are
 * caught by an event filter and go through toggle, which can refuse a tick. OK needs at least one
 * selected element.
 */
#include "learning/ui/Uselectingelements.h"

#include "app/Udatamodule.h"
#include "app/codepages.h"
#include "learning/ui/textpieces.h"

#include <QAbstractListModel>
#include <QHBoxLayout>
#include <QLabel>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

// The rows of the grid: the list's items as texts in their sets' fonts.
class Tselectionmodel : public QAbstractListModel {
public:
    // Direction 1 swaps the sets: the question is element2 in set2's font and the answer element1
    // in set1's font; any other direction makes set1 the question. The drawing fonts come from
    // listfont of each base font.
    Tselectionmodel(TVdatamodule& dm, Myselectedelements& list, int direction, QObject* parent)
        : QAbstractListModel(parent), list_(list), direction_(direction),
          questionfont_(direction == 1 ? dm.currentbase.set2font : dm.currentbase.set1font),
          answerfont_(direction == 1 ? dm.currentbase.set1font : dm.currentbase.set2font),
          questionlist_(listfont(questionfont_)), answerlist_(listfont(answerfont_)) {}

    int rowCount(const QModelIndex& parent = {}) const override {
        // A flat list: only the invisible root has rows.
        return parent.isValid() ? 0 : list_.count();
    }
    QVariant data(const QModelIndex& index, int role) const override {
        // Only the check state is served here; the delegate fetches the texts through pieces().
        // Rows at or past the list's count yield an empty variant.
        if (role == Qt::CheckStateRole && index.row() < list_.count())
            return list_.items()[index.row()].selected ? Qt::Checked : Qt::Unchecked;
        return {};
    }

    // Read by pieces(); after changing it, call relayout so that row heights are measured again.
    bool showanswers = false;

    QList<Ttextpiece> pieces(int row) const {
        const Myselecteditem& item = list_.items()[row];
        const QByteArray& question = direction_ == 1 ? item.element2 : item.element1;
        const QByteArray& answer = direction_ == 1 ? item.element1 : item.element2;
        // Each text is decoded with the charset of its set's font; the question is black, and the
        // answer is navy and appended only while answers are shown.
        QList<Ttextpiece> p{{decodetext(question, questionfont_.charset), questionlist_, Qt::black}};
        if (showanswers)
            p.append({decodetext(answer, answerfont_.charset), answerlist_, QColor(0, 0, 128)});
        return p;
    }
    void changed(int row) { emit dataChanged(index(row), index(row)); }
    // A reset without any data change makes the view drop its cached row sizes and call sizeHint
    // again, which is needed because showing answers changes row heights.
    void relayout() {
        beginResetModel();
        endResetModel();
    }

private:
    Myselectedelements& list_;
    int direction_;
    TBaseFont questionfont_;
    TBaseFont answerfont_;
    QFont questionlist_;
    QFont answerlist_;
};

namespace {

class Tselectiondelegate : public QStyledItemDelegate {
public:
    Tselectiondelegate(Tselectionmodel* model, QObject* parent)
        : QStyledItemDelegate(parent), model_(model) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // The height comes from wrapping the pieces in the width left after the tick column, plus
        // 6 pixels of padding.
        const int width = textwidth(option.rect.width());
        return {width, textpiecesheight(model_->pieces(index.row()), width) + 6};
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const QRect r = option.rect;
        const int c = TVFselectingelements::checkcolumn;
        p->fillRect(r, Qt::white);
        // The selection shade leaves out the tick column.
        if (option.state & QStyle::State_Selected)
            p->fillRect(r.adjusted(c, 0, 0, 0), QColor(224, 224, 224));
        p->setPen(QColor(220, 220, 220));
        p->drawLine(r.left(), r.bottom(), r.right(), r.bottom());
        // The vertical divider sits at checkcolumn - 1, just left of the text area.
        p->drawLine(r.left() + c - 1, r.top(), r.left() + c - 1, r.bottom());
        const bool ticked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        drawtickbox(*p, r.left() + 2, r.top() + 3, ticked);
        drawtextpieces(*p, QRect(r.left() + c + 2, r.top() + 3, textwidth(r.width()), r.height()),
                       model_->pieces(index.row()));
    }

private:
    static int textwidth(int rowwidth) {
        // Text width is the row width minus the 20-pixel tick column and 2 pixels of margin, never
        // below 40; for example, a 300-pixel row gives 278.
        return std::max(rowwidth - TVFselectingelements::checkcolumn - 2, 40);
    }
    Tselectionmodel* model_;
};

} // namespace

TVFselectingelements::TVFselectingelements(TVdatamodule& dm, Myselectedelements& list,
                                           int direction, QWidget* parent)
    : TVchromedialog(dm, parent), dm_(dm), list_(list) {
    setObjectName(QStringLiteral("TVFselectingelements"));
    settitle(QStringLiteral("SELECT ELEMENTS TO LEARNING"));
    setFont(sizedfont(font(), 8));
    setFixedSize(480, 520);

    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(8, 8, 8, 6);
    model_ = new Tselectionmodel(dm, list, direction, this);
    VDGgrid = new QListView(body());
    VDGgrid->setObjectName(QStringLiteral("VDGgrid"));
    VDGgrid->setModel(model_);
    VDGgrid->setItemDelegate(new Tselectiondelegate(model_, VDGgrid));
    // Rows differ in height, so uniform sizes stay off; batched layout measures rows 200 at a time
    // instead of all at once.
    VDGgrid->setUniformItemSizes(false);
    VDGgrid->setLayoutMode(QListView::Batched);
    VDGgrid->setBatchSize(200);
    VDGgrid->setResizeMode(QListView::Adjust);
    VDGgrid->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    VDGgrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The viewport filter catches presses on the tick column, and the view filter catches the
    // space key.
    VDGgrid->viewport()->installEventFilter(this);
    VDGgrid->installEventFilter(this);
    layout->addWidget(VDGgrid, 1);

    auto* row = new QHBoxLayout;
    VLselectedelementscount = new QLabel(body());
    VLselectedelementscount->setObjectName(QStringLiteral("VLselectedelementscount"));
    row->addWidget(VLselectedelementscount);
    row->addStretch();
    row->addWidget(new QLabel(QStringLiteral("show answers:"), body()));
    VIshowanswers = new TVtickbox(body());
    VIshowanswers->setObjectName(QStringLiteral("VIshowanswers"));
    row->addWidget(VIshowanswers);
    layout->addLayout(row);
    // Showing or hiding answers changes every row's height, hence the model reset.
    connect(VIshowanswers, &TVtickbox::tickchanged, this, [this](bool ticked) {
        model_->showanswers = ticked;
        model_->relayout();
    });

    VLBok = addbutton(QStringLiteral("VLBok"), QStringLiteral("OK"), 73);
    VLBok->sethint(QStringLiteral("OK"), QStringLiteral("Ok."));
    connect(VLBok, &QAbstractButton::clicked, this, &TVFselectingelements::VLBokClick);
    VLBcancel = addbutton(QStringLiteral("VLBcancel"), QStringLiteral("CANCEL"), 73);
    VLBcancel->sethint(QStringLiteral("CANCEL"), QStringLiteral("Cancel."));
    connect(VLBcancel, &QAbstractButton::clicked, this, &QDialog::reject);
    showcount();
    VDGgrid->setFocus();
}

bool TVFselectingelements::showanswers() const {
    return VIshowanswers->ticked();
}

void TVFselectingelements::toggle(int row) {
    // Out-of-range rows, such as -1 from an invalid current index, are ignored.
    if (row < 0 || row >= list_.count()) return;
    // A false result means the list refused the toggle; the prompt names the limit of 400 items,
    // and the row and count stay as they were.
    if (!list_.toggle(row)) {
        dm_.showprompt(false, QStringLiteral("You can't select more than 400 items !"));
        return;
    }
    model_->changed(row);
    showcount();
}

void TVFselectingelements::showcount() {
    VLselectedelementscount->setText(QStringLiteral("selected elements: ") +
                                     QString::number(list_.selectedcount()));
}

bool TVFselectingelements::eventFilter(QObject* watched, QEvent* event) {
    // A left press left of checkcolumn toggles the row under it and is swallowed even over empty
    // space, so it never reaches the view's own selection handling; presses elsewhere pass
    // through.
    if (watched == VDGgrid->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint at = mouse->position().toPoint();
        if (mouse->button() == Qt::LeftButton && at.x() < checkcolumn) {
            const QModelIndex index = VDGgrid->indexAt(at);
            if (index.isValid()) {
                VDGgrid->setCurrentIndex(index);
                toggle(index.row());
            }
            return true;
        }
    }
    // Space toggles the current row and is kept from the view.
    if (watched == VDGgrid && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        toggle(VDGgrid->currentIndex().row());
        return true;
    }
    return TVchromedialog::eventFilter(watched, event);
}

void TVFselectingelements::VLBokClick() {
    hidehint();
    // An empty selection keeps the dialog open with a prompt.
    if (list_.selectedcount() == 0) {
        dm_.showprompt(false, QStringLiteral("You have to select some elements !"));
        return;
    }
    accept();
}

/*
 * Implements the organizer page: a tree of folders and bases on the left and, on the right, a grid
 * of the selected base's elements with a check box on each row. Torganizer holds the data and
 * every operation; TVorganizer turns user input into calls on it and redraws afterwards. Its
 * dialogs are supplied through std::function members set in the constructor. Dragging the checked
 * rows is handled in eventFilter: a press on a checked row arms the drag, moving past dragdistance
 * starts it, and releasing either reorders the rows within the grid or moves them onto a base in
 * the tree. After a change the tree and grid are rebuilt, keeping the scroll position and current
 * row, and elementschanged is emitted when data changed.
 */
#include "knowledge/ui/Uorganizer.h"

#include "accounts/ui/accountsfields.h"
#include "app/codepages.h"
#include "app/Udatamodule.h"
#include "knowledge/ui/Ueditelement.h"
#include "knowledge/ui/Ulearningprogressclear.h"
#include "knowledge/ui/Uorganizermoveelements.h"
#include "learning/ui/textpieces.h"
#include "mainwindow/ui/Uchrome.h"
#include "mainwindow/ui/Udrawgrid.h"
#include "search/ui/Ufullsearch.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The size of the texts in the grid.
constexpr int gridpoints = 10;
// How far the mouse moves with the button down before the checked elements are dragged.
constexpr int dragdistance = 5;

// Reads back the node pointer that refreshtree() stores under Qt::UserRole; a null item gives
// nullptr.
TBaseNode* nodeof(const QTreeWidgetItem* item) {
    return item ? static_cast<TBaseNode*>(item->data(0, Qt::UserRole).value<void*>()) : nullptr;
}

// Only the face and charset come from the base settings; the size is always gridpoints, whatever
// size the base's fonts have.
TBaseFont gridfont(const QString& face, int charset) {
    TBaseFont f;
    f.name = face;
    f.charset = charset;
    f.size = gridpoints;
    return f;
}

} // namespace

// The grid's rows: the check box, then ELEMENT1 in black in the set 1 font and below it
// ELEMENT2 in navy in the set 2 font, each wrapped to the text column.
class Torganizerrows : public Tgridmodel {
public:
    // The fonts are built once for each model, which is why refreshgrid() makes a new model when
    // the displayed base may have changed.
    explicit Torganizerrows(const Torganizer& o)
        : organizer_(o),
          font1_(listfont(gridfont(o.sets().set1fontname, o.sets().set1charset))),
          font2_(listfont(gridfont(o.sets().set2fontname, o.sets().set2charset))) {}

    // The count is read live from the organizer's list, so toggling a check needs only a repaint.
    int rowcount() const override { return organizer_.list().count(); }

    int rowheight(int row, int width) const override {
        // Height is the wrapped text at the text column width plus 6 pixels: 3 above, as in
        // paintrow, and 3 below. For example, width 400 gives a text width of 351; width 60 is
        // held at 40.
        return textpiecesheight(pieces(row), textwidth(width)) + 6;
    }

    void paintrow(QPainter& p, int row, const QRect& r, bool current) const override {
        const int c = TVorganizer::checkcolumn;
        p.fillRect(r, Qt::white);
        // The current row is shaded only to the right of the check column.
        if (current) p.fillRect(r.adjusted(c, 0, 0, 0), QColor(224, 224, 224));
        p.setPen(QColor(220, 220, 220));
        p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
        // Each row gets a light rule along its bottom and a divider at the right edge of the check
        // column.
        p.drawLine(r.left() + c - 1, r.top(), r.left() + c - 1, r.bottom());
        drawtickbox(p, r.left() + 4, r.top() + 3, organizer_.list().items()[row].selected);
        drawtextpieces(p, QRect(r.left() + c + 2, r.top() + 3, textwidth(r.width()), r.height()),
                       pieces(row));
    }

private:
    // The text column is the grid less 65 pixels: the viewport less the scroll bar's 16
    // and 49 more, check column included.
    static int textwidth(int width) { return std::max(40, width - 49); }
    QList<Ttextpiece> pieces(int row) const {
        // Each element is decoded with its own set's charset, so the two lines of a row can use
        // different code pages.
        const Myselecteditem& item = organizer_.list().items()[row];
        return {{decodetext(item.element1, organizer_.sets().set1charset), font1_, Qt::black},
                {decodetext(item.element2, organizer_.sets().set2charset), font2_,
                 QColor(0, 0, 128)}};
    }

    const Torganizer& organizer_;
    QFont font1_;
    QFont font2_;
};

TVorganizer::TVorganizer(TVdatamodule& dm, QWidget* parent)
    : QWidget(parent), dm_(dm), organizer_(dm) {
    setObjectName(QStringLiteral("TVorganizer"));
    setFont(sizedfont(font(), 8));
    setAutoFillBackground(true);

    // Returns -1 when the dialog is cancelled or the prompt is declined, and otherwise the chosen
    // direction 0 or 1.
    organizer_.choosedirection = [this](const TBaseSets& sets) {
        TVFlearningprogressclear d(dm_, sets, this);
        d.exec();
        return d.direction();
    };
    organizer_.choosemove = [this](int count) {
        // The dialog is told how many elements are being moved, and the organizer receives its
        // choice.
        TVForganizermoveelements d(dm_, count, this);
        d.exec();
        return d.choice();
    };
    organizer_.editelement = [this](Myelement& e, int baseid) {
        return TVFeditelements::edit(dm_, this, e, false, baseid, true);
    };
    // foundbase and foundelement are written only when the search dialog is accepted.
    fullsearch = [this](int baseid, int& foundbase, int& foundelement) {
        TVFfullsearch d(dm_, baseid, true, this);
        if (d.exec() != QDialog::Accepted) return false;
        foundbase = d.foundbase();
        foundelement = d.foundelement();
        return true;
    };

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 6);
    layout->setSpacing(8);

    auto* left = new QVBoxLayout;
    left->setSpacing(4);
    Vtreeview = new QTreeWidget(this);
    Vtreeview->setObjectName(QStringLiteral("Vtreeview"));
    Vtreeview->setHeaderHidden(true);
    Vtreeview->setColumnCount(1);
    Vtreeview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Vtreeview->setSelectionMode(QAbstractItemView::SingleSelection);
    sethoverhint(Vtreeview->viewport(), QString(),
                 QStringLiteral("Structure of your knowledge base. You can drag elements from "
                                "the right windows to organize them."));
    left->addWidget(Vtreeview, 1);
    VLnote = new QLabel(QStringLiteral("If you want to change the structure of bases you have to "
                                       "go to 'HOME' bookmark and choose 'Select base' from top "
                                       "menu."),
                        this);
    VLnote->setObjectName(QStringLiteral("VLnote"));
    VLnote->setWordWrap(true);
    left->addWidget(VLnote);
    layout->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    right->setSpacing(4);
    VDGgrid = new TVrowgrid(QStringLiteral("VDGgrid"), this);
    sethoverhint(VDGgrid->viewport(), QString(),
                 QStringLiteral("Elements in currently selected base ( left window). After "
                                "selection you can drag elements to organize it."));
    // The viewport filter handles the check boxes, dragging and double clicks; the filter on the
    // grid itself handles the Space key.
    VDGgrid->viewport()->installEventFilter(this);
    VDGgrid->installEventFilter(this);
    right->addWidget(VDGgrid, 1);

    auto* commands = new QHBoxLayout;
    commands->setSpacing(10);
    // Builds one command link, connects its click to the given member function and adds it to the
    // command row in call order.
    auto link = [&](TVlinklabel*& l, const QString& name, const QString& text,
                    const QString& caption, const QString& hint, void (TVorganizer::*action)()) {
        l = new TVlinklabel(name, text, this);
        sethoverhint(l, caption, hint);
        connect(l, &TVlinklabel::clicked, this, action);
        commands->addWidget(l);
    };
    link(VLselectall, QStringLiteral("VLselectall"), QStringLiteral("select all"),
         QStringLiteral("SELECT ALL"), QStringLiteral("Select all elements in currently selected base."),
         &TVorganizer::selectall);
    link(VLdeselectall, QStringLiteral("VLdeselectall"), QStringLiteral("deselect all"),
         QStringLiteral("DESELECT ALL"),
         QStringLiteral("Deselect all elements in currently selected base."),
         &TVorganizer::deselectall);
    commands->addSpacing(10);
    commands->addWidget(new QLabel(QStringLiteral("for selected items:"), this));
    link(VLremove, QStringLiteral("VLremove"), QStringLiteral("REMOVE"), QStringLiteral("REMOVE"),
         QStringLiteral("Remove selected elements from currently selected base."),
         &TVorganizer::removeclick);
    link(VLclaerlearningoptions, QStringLiteral("VLclaerlearningoptions"),
         QStringLiteral("CLEAR LEARNING PARAMETERS"), QStringLiteral("CLEAR LEARING PARAMETERS"),
         QStringLiteral("Clear learning parameters ( date the next repetition, count of "
                        "repetitions etc. ) for currently selected elements."),
         &TVorganizer::clearclick);
    commands->addStretch(1);
    link(VLedit, QStringLiteral("VLedit"), QStringLiteral("edit.."), QStringLiteral("EDIT"),
         QStringLiteral("Edit currently displayed element."), &TVorganizer::editclick);
    link(VLsearch, QStringLiteral("VLsearch"), QStringLiteral("search.."), QStringLiteral("SEARCH"),
         QStringLiteral("Find the specified text in your bases."), &TVorganizer::searchclick);
    right->addLayout(commands);
    layout->addLayout(right, 2);

    // Tree selection changes drive the grid through treeselectionchanged(), which ignores the
    // signals raised during refreshtree().
    connect(Vtreeview, &QTreeWidget::currentItemChanged, this,
            &TVorganizer::treeselectionchanged);
    // The expanded state is kept on the node so that refreshtree() can restore it after each
    // rebuild.
    connect(Vtreeview, &QTreeWidget::itemExpanded, this, [](QTreeWidgetItem* item) {
        if (TBaseNode* n = nodeof(item)) n->expanded = true;
    });
    connect(Vtreeview, &QTreeWidget::itemCollapsed, this, [](QTreeWidgetItem* item) {
        if (TBaseNode* n = nodeof(item)) n->expanded = false;
    });
}

TVorganizer::~TVorganizer() {
    // rows_ is freed when the members are destroyed, before the grid, a child widget, is destroyed
    // by QWidget. Detaching the model first keeps the grid from holding a freed model in the
    // meantime.
    VDGgrid->setmodel(nullptr);
}

void TVorganizer::open() {
    // Any drag in progress is ended before the data is reloaded for the data module's current
    // base.
    enddrag();
    organizer_.open(dm_.currentbaseid);
    refreshtree();
    refreshgrid();
    // After opening, the grid starts scrolled to the top with the first row current.
    VDGgrid->settoprow(0);
    VDGgrid->setcurrentrow(0);
    reportstatus();
}

void TVorganizer::reportstatus() {
    emit statuschanged(organizer_.statustext());
}

QTreeWidgetItem* TVorganizer::itemof(const TBaseNode* node) const {
    for (QTreeWidgetItemIterator it(Vtreeview); *it; ++it)
        if (nodeof(*it) == node) return *it;
    return nullptr;
}

void TVorganizer::refreshtree() {
    // The rebuild clears and refills the widget, and refreshing_ keeps the selection signals this
    // raises from reaching the organizer.
    refreshing_ = true;
    Vtreeview->clear();
    const QIcon foldericon = style()->standardIcon(QStyle::SP_DirIcon);
    const QIcon baseicon = style()->standardIcon(QStyle::SP_FileIcon);
    QTreeWidgetItem* current = nullptr;
    TBaseTree& tree = organizer_.tree();
    // Same depth-first build as in the base manager, but without drag flags, because the tree here
    // only receives drops.
    auto add = [&](auto&& self, TBaseNode* node, QTreeWidgetItem* parent) -> void {
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(Vtreeview);
        item->setText(0, node->label);
        item->setIcon(0, node->isbase() ? baseicon : foldericon);
        item->setData(0, Qt::UserRole, QVariant::fromValue<void*>(node));
        if (node == tree.selected()) current = item;
        for (const auto& c : node->children)
            self(self, c.get(), item);
        item->setExpanded(node->expanded);
    };
    add(add, tree.root(), nullptr);
    // A null current item is allowed: it leaves nothing selected.
    Vtreeview->setCurrentItem(current);
    if (current) Vtreeview->scrollToItem(current);
    refreshing_ = false;
}

void TVorganizer::refreshgrid() {
    // A new model: the displayed base (and with it the fonts) may have changed.
    VDGgrid->setmodel(nullptr);
    // The grid was detached first, because assigning rows_ frees the previous model it pointed to.
    rows_ = std::make_unique<Torganizerrows>(organizer_);
    VDGgrid->setmodel(rows_.get());
}

void TVorganizer::treeselectionchanged() {
    if (refreshing_) return;
    // When selectnode() reports no change, the grid and status are left as they are.
    if (!organizer_.selectnode(nodeof(Vtreeview->currentItem()))) return;
    refreshgrid();
    VDGgrid->setcurrentrow(0);
    reportstatus();
}

void TVorganizer::selectall() {
    hidehint();
    // Checking or unchecking does not change row heights, so a repaint of the viewport is enough.
    organizer_.list().setall(true);
    VDGgrid->viewport()->update();
    reportstatus();
}

void TVorganizer::deselectall() {
    hidehint();
    organizer_.list().setall(false);
    VDGgrid->viewport()->update();
    reportstatus();
}

void TVorganizer::toggle(int row) {
    // When the list reports no toggle, for example for an invalid row, nothing is repainted or
    // reported.
    if (!organizer_.list().toggle(row)) return;
    VDGgrid->viewport()->update();
    reportstatus();
}

void TVorganizer::afterchange(bool changed) {
    // Labels and counts may have changed, or the tree was read again.
    const int top = VDGgrid->toprow();
    const int current = VDGgrid->currentrow();
    refreshtree();
    refreshgrid();
    VDGgrid->settoprow(top);
    VDGgrid->setcurrentrow(current);
    reportstatus();
    if (changed) emit elementschanged();
}

void TVorganizer::removeclick() {
    hidehint();
    afterchange(organizer_.remove());
}

void TVorganizer::clearclick() {
    hidehint();
    const bool changed = organizer_.clearlearning();
    // If clearing made the organizer reload its tree, everything is rebuilt. Otherwise the grid
    // text is unchanged and only the signal is emitted.
    if (organizer_.treereloaded())
        afterchange(changed);
    else if (changed)
        emit elementschanged();
}

void TVorganizer::editclick() {
    hidehint();
    // The edit acts on the current grid row. Without a tree reload, only that row is redrawn,
    // since its height may change with the new text.
    const int row = VDGgrid->currentrow();
    const bool changed = organizer_.edit(row);
    if (organizer_.treereloaded()) {
        afterchange(changed);
        return;
    }
    if (!changed) return;
    VDGgrid->updaterow(row);
    emit elementschanged();
}

void TVorganizer::searchclick() {
    hidehint();
    const TBaseNode* selected = organizer_.tree().selected();
    // With a folder or nothing selected, 0 is passed as the base.
    const int base = selected && selected->isbase() ? selected->key : 0;
    int foundbase = 0, foundelement = 0;
    if (!fullsearch(base, foundbase, foundelement)) return;
    // showfound() moves the organizer to the found base and returns the element's row, or a
    // negative value when no row is to be shown.
    const int row = organizer_.showfound(foundbase, foundelement);
    refreshtree();
    refreshgrid();
    reportstatus();
    if (row >= 0) {
        VDGgrid->setcurrentrow(row);
        VDGgrid->setFocus();
    }
}

// ------------------------------------------------------------------ dragging

TBaseNode* TVorganizer::basenodeat(const QPoint& globalpos) const {
    QWidget* view = Vtreeview->viewport();
    // Positions outside the tree viewport, and folder items, give nullptr, so only a base can be a
    // drop target.
    const QPoint local = view->mapFromGlobal(globalpos);
    if (!view->rect().contains(local)) return nullptr;
    TBaseNode* node = nodeof(Vtreeview->itemAt(local));
    return node && node->isbase() ? node : nullptr;
}

bool TVorganizer::overtextcolumn(const QPoint& globalpos) const {
    QWidget* view = VDGgrid->viewport();
    const QPoint local = view->mapFromGlobal(globalpos);
    // Only the text part of a row counts as the grid drop zone; the check column to the left of
    // checkcolumn does not.
    return view->rect().contains(local) && local.x() >= checkcolumn;
}

void TVorganizer::dragmove(const QPoint& globalpos) {
    QWidget* view = VDGgrid->viewport();
    const QPoint local = view->mapFromGlobal(globalpos);
    // Held above or below the grid, the list scrolls.
    if (local.x() >= 0 && local.x() < view->width()) {
        if (local.y() < 0) VDGgrid->settoprow(VDGgrid->toprow() - 1);
        if (local.y() >= view->height()) VDGgrid->settoprow(VDGgrid->toprow() + 1);
    }
    if (overtextcolumn(globalpos)) {
        const int row = VDGgrid->rowat(local);
        // Past the last row, the insertion point is rowcount(): with 10 rows the marker goes after
        // row 9.
        VDGgrid->setinsertionrow(row < 0 ? VDGgrid->rowcount() : row);
        QApplication::changeOverrideCursor(Qt::DragMoveCursor);
        return;
    }
    VDGgrid->setinsertionrow(-1);
    const bool target = organizer_.isdroptarget(basenodeat(globalpos));
    // Outside the grid the cursor shows whether the base under it would accept the checked
    // elements.
    QApplication::changeOverrideCursor(target ? Qt::DragMoveCursor : Qt::ForbiddenCursor);
}

void TVorganizer::enddrag() {
    // The cursor is restored only when dragging_ is set, matching the single setOverrideCursor in
    // eventFilter, so no cursor is popped that was never pushed.
    if (dragging_) QApplication::restoreOverrideCursor();
    armed_ = false;
    dragging_ = false;
    VDGgrid->setinsertionrow(-1);
}

void TVorganizer::dropat(const QPoint& globalpos) {
    // With nothing checked, a drop does nothing.
    if (organizer_.list().selectedcount() == 0) return;
    if (overtextcolumn(globalpos)) {
        const int row = VDGgrid->rowat(VDGgrid->viewport()->mapFromGlobal(globalpos));
        const int top = VDGgrid->toprow();
        // The target is the row under the cursor, or the list count to append after the last row.
        // It is computed before any rebuild, using the old layout.
        const bool changed = organizer_.reorder(row < 0 ? organizer_.list().count() : row);
        if (organizer_.treereloaded()) {
            afterchange(changed);
            return;
        }
        if (!changed) return;
        // After a reorder without a tree reload, the grid is rebuilt at the same scroll position,
        // and the first moved row becomes current.
        refreshgrid();
        VDGgrid->settoprow(top);
        VDGgrid->setcurrentrow(organizer_.movedrow());
        emit elementschanged();
        return;
    }
    // A drop on a folder, on empty tree space, or on a base that isDroptarget() refuses does
    // nothing.
    if (const TBaseNode* target = basenodeat(globalpos))
        if (organizer_.isdroptarget(target)) afterchange(organizer_.dropon(target));
}

bool TVorganizer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == VDGgrid->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // Every press first clears any leftover drag state. Right-button presses and presses
            // on an empty list pass through to the grid.
            enddrag();
            if (mouse->button() != Qt::LeftButton || organizer_.list().count() == 0) break;
            const QPoint at = mouse->position().toPoint();
            const int row = VDGgrid->rowat(at);
            if (row < 0) break;
            // A click in the check column makes the row current, toggles its check and is
            // consumed, so it never starts a drag.
            if (at.x() < checkcolumn) {
                VDGgrid->setcurrentrow(row);
                toggle(row);
                return true;
            }
            // Only a press on the text of a checked row arms a drag; a press on an unchecked row
            // passes through to the grid.
            if (organizer_.list().items()[row].selected) {
                armed_ = true;
                presspoint_ = at;
            }
            break;
        }
        case QEvent::MouseMove: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // Moves are handled only while armed with the left button held; once armed, they are
            // consumed so the grid does not receive them.
            if (!armed_ || !(mouse->buttons() & Qt::LeftButton)) break;
            const QPoint d = mouse->position().toPoint() - presspoint_;
            // The drag starts once either axis exceeds dragdistance. For example, a press at
            // (100,50) and a move to (104,56) starts it, because the vertical distance of 6 is
            // more than 5.
            if (!dragging_ && (std::abs(d.x()) > dragdistance || std::abs(d.y()) > dragdistance)) {
                dragging_ = true;
                hidehint();
                QApplication::setOverrideCursor(Qt::DragMoveCursor);
            }
            if (dragging_) dragmove(mouse->globalPosition().toPoint());
            return true;
        }
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // Whether to drop is decided before enddrag() clears dragging_.
            const bool drop = dragging_ && mouse->button() == Qt::LeftButton;
            enddrag();
            if (drop) {
                dropat(mouse->globalPosition().toPoint());
                return true;
            }
            break;
        }
        case QEvent::MouseButtonDblClick: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            const QPoint at = mouse->position().toPoint();
            // A double click on a row's text opens the editor; a double click in the check column
            // or below the rows passes through.
            if (mouse->button() == Qt::LeftButton && at.x() >= checkcolumn &&
                VDGgrid->rowat(at) >= 0) {
                editclick();
                return true;
            }
            break;
        }
        default:
            break;
        }
    }
    // Space on the grid toggles the current row, as a click in its check box does.
    if (watched == VDGgrid && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        toggle(VDGgrid->currentrow());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

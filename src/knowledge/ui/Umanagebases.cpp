/*
 * Implements the base manager dialog and its tree view. TVbasetreeview runs its own drag: it
 * records the dragged node, asks checkdrag whether the node under the cursor may take it, passes
 * the returned hint text to draghint, and on a drop calls dropped without moving any item itself.
 * TVformmanagebases owns a TBaseTree and installs those callbacks. After every add, edit, remove
 * or drop it rebuilds the whole widget from that tree in refreshview(), and each item holds a
 * pointer to its node under Qt::UserRole. Nothing is written until OK calls tree_.save(); Cancel
 * takes its result from tree_.cancel().
 */
#include "knowledge/ui/Umanagebases.h"

#include "accounts/ui/accountsfields.h"
#include "app/Udatamodule.h"
#include "knowledge/ui/Uaddbase.h"
#include "knowledge/ui/Uaddfolder.h"
#include "statistics/ui/Umanagergeneralsummary.h"

#include <QDrag>
#include <QDragMoveEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// starthint is shown when the dialog is built and on every loadtree(); afterdraghint replaces it
// once a drag has ended.
const QString starthint = QStringLiteral("Hint: You can drag elements.");
const QString afterdraghint = QStringLiteral("Hint: You can drag elements ");

} // namespace

// --- tree view

TVbasetreeview::TVbasetreeview(QWidget* parent) : QTreeWidget(parent) {
    setObjectName(QStringLiteral("Vtreeview"));
    setHeaderHidden(true);
    setColumnCount(1);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(false);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
}

TBaseNode* TVbasetreeview::nodeof(const QTreeWidgetItem* item) {
    // Returns the node pointer that refreshview() stored as void* under Qt::UserRole. A null item,
    // as itemAt() gives over empty space, yields nullptr.
    return item ? static_cast<TBaseNode*>(item->data(0, Qt::UserRole).value<void*>()) : nullptr;
}

void TVbasetreeview::startDrag(Qt::DropActions) {
    // The dragged node comes from the current item rather than from the actions argument; with no
    // current item there is no node and no drag starts.
    dragged_ = nodeof(currentItem());
    if (!dragged_) return;
    // The neutral " - " hint stays in the title strip until dragMoveEvent reports on a target.
    if (draghint) draghint(QStringLiteral(" - "));
    auto* drag = new QDrag(this);
    auto* mime = new QMimeData;
    // The payload is empty: the private type only gives the drag some MIME data, and dragged_ is
    // what identifies the node.
    mime->setData(QStringLiteral("application/x-larkspire-basenode"), QByteArray());
    drag->setMimeData(mime);
    drag->setPixmap(currentItem()->icon(0).pixmap(16, 16));
    // exec() runs until the drag ends, and dropEvent is delivered inside it while dragged_ is
    // still set. Resetting dragged_ afterwards makes dragEnterEvent refuse any later drag, and
    // dragfinished runs after dropped when a drop occurred, or on its own when none did.
    drag->exec(Qt::MoveAction);
    dragged_ = nullptr;
    if (dragfinished) dragfinished();
}

void TVbasetreeview::dragEnterEvent(QDragEnterEvent* event) {
    // Only a drag started from this view with a known node is accepted; drags from other widgets
    // or applications are refused.
    if (event->source() == this && dragged_)
        event->acceptProposedAction();
    else
        event->ignore();
}

void TVbasetreeview::dragMoveEvent(QDragMoveEvent* event) {
    // A foreign source, or a missing checkdrag, is refused with the neutral hint. Over empty space
    // the target passed to checkdrag is nullptr.
    const Tdragcheck check = event->source() == this && checkdrag
                                 ? checkdrag(dragged_, nodeof(itemAt(event->position().toPoint())))
                                 : Tdragcheck{false, QStringLiteral(" - ")};
    if (draghint) draghint(check.hint);
    if (check.accept)
        event->acceptProposedAction();
    else
        event->ignore();
}

void TVbasetreeview::dragLeaveEvent(QDragLeaveEvent* event) {
    if (draghint) draghint(QStringLiteral(" - "));
    event->accept();
}

void TVbasetreeview::dropEvent(QDropEvent* event) {
    // Dropped below the last item, target is nullptr and is passed on to dropped unchanged.
    TBaseNode* target = nodeof(itemAt(event->position().toPoint()));
    // The tree is rebuilt by the owner; the view itself moves nothing.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    // dragged_ is still valid here because this handler runs inside drag->exec() in startDrag.
    if (event->source() == this && dropped) dropped(dragged_, target);
}

// --- the base manager

TVformmanagebases::TVformmanagebases(TVdatamodule& dm, QWidget* parent)
    : TVchromedialog(dm, parent), dm_(dm), tree_(dm) {
    setObjectName(QStringLiteral("TVformmanagebases"));
    settitle(QStringLiteral("BASE MANAGER"));
    setFont(sizedfont(font(), 8));
    setFixedSize(470, 480);

    // name is both input and output: it fills the dialog beforehand and receives the new name only
    // when the dialog is accepted, so Cancel leaves the caller's value as it was.
    askfoldername = [this](const QString& title, QString& name) {
        TVaddfolder d(dm_, this);
        d.settitle(title);
        d.setfoldername(name);
        if (d.exec() != QDialog::Accepted) return false;
        name = d.foldername();
        return true;
    };
    // The dialog works on the record it is given; VLBeditClick passes a copy and stores it only
    // when this returns true.
    editbase = [this](const QString& title, TBaseParameters& record) {
        TVaddbase d(dm_, record, this);
        d.settitle(title);
        return d.exec() == QDialog::Accepted;
    };
    showbasesummary = [this](int base) {
        TVFmanagergeneralsummary summary(dm_, this);
        summary.prepare(base);
        summary.exec();
    };

    VLhint = new QLabel(starthint, titlestrip());
    VLhint->setObjectName(QStringLiteral("VLhint"));
    VLhint->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The hint label belongs to the title strip rather than the body, and mouse events pass
    // through it to the strip beneath.
    VLhint->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto* layout = new QHBoxLayout(body());
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(8);
    auto* left = new QVBoxLayout;
    left->setSpacing(4);
    Vtreeview = new TVbasetreeview(body());
    sethoverhint(Vtreeview->viewport(), QStringLiteral("TREE"),
                 QStringLiteral("Structure of your knowledge base. You can drag bases and folders "
                                "to organize it."));
    left->addWidget(Vtreeview, 1);
    VPshowdetailedinfo = new QWidget(body());
    VPshowdetailedinfo->setObjectName(QStringLiteral("VPshowdetailedinfo"));
    VPshowdetailedinfo->setMinimumHeight(20);
    auto* infolayout = new QHBoxLayout(VPshowdetailedinfo);
    infolayout->setContentsMargins(0, 0, 0, 0);
    VLshowdetailedinfo =
        new TVlinklabel(QStringLiteral("VLshowdetailedinfo"), QString(), VPshowdetailedinfo);
    VLshowdetailedinfo->setWordWrap(true); // the longer text takes two lines
    infolayout->addWidget(VLshowdetailedinfo);
    left->addWidget(VPshowdetailedinfo);
    layout->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    right->setSpacing(6);
    // Each button is 90x25, stacked in the right column in the order of the calls below.
    auto button = [&](const QString& name, const QString& caption, const QString& hintcaption,
                      const QString& hint) {
        auto* b = new TVlistboxbutton(name, caption, QSize(90, 25), body());
        b->sethint(hintcaption, hint);
        right->addWidget(b);
        return b;
    };
    VLBnewfolder = button(QStringLiteral("VLBnewfolder"), QStringLiteral("Add folder"),
                          QStringLiteral("ADD FOLDER"),
                          QStringLiteral("Add new folder (in folders you can store your bases)."));
    VLBnewbase = button(QStringLiteral("VLBnewbase"), QStringLiteral("Add base"),
                        QStringLiteral("ADD BASE"), QStringLiteral("Add new base."));
    VLBedit = button(QStringLiteral("VLBedit"), QStringLiteral("Edit"), QStringLiteral("EDIT"),
                     QStringLiteral("Change currently selected folder or base."));
    VLBremoveelement = button(QStringLiteral("VLBremoveelement"), QStringLiteral("Remove"),
                              QStringLiteral("REMOVE"),
                              QStringLiteral("Remove currently selected folder or base."));
    // The stretch keeps the four buttons at the top of the column.
    right->addStretch(1);
    layout->addLayout(right);

    VLBok = addbutton(QStringLiteral("VLBok"), QStringLiteral("OK"), 73);
    VLBok->sethint(QStringLiteral("OK"), QStringLiteral("Save all changes."));
    VLBcancel = addbutton(QStringLiteral("VLBcancel"), QStringLiteral("Cancel"), 73);
    VLBcancel->sethint(QStringLiteral("CANCEL"), QStringLiteral("Cancel."));

    connect(VLBnewfolder, &QAbstractButton::clicked, this, &TVformmanagebases::VLBnewfolderClick);
    connect(VLBnewbase, &QAbstractButton::clicked, this, &TVformmanagebases::VLBnewbaseClick);
    connect(VLBedit, &QAbstractButton::clicked, this, &TVformmanagebases::VLBeditClick);
    connect(VLBremoveelement, &QAbstractButton::clicked, this,
            &TVformmanagebases::VLBremoveelementClick);
    connect(VLBok, &QAbstractButton::clicked, this, &TVformmanagebases::VLBokClick);
    connect(VLBcancel, &QAbstractButton::clicked, this, &TVformmanagebases::VLBcancelClick);
    // refreshview() clears and refills the widget, which emits currentItemChanged with a null
    // item. Without the refreshing_ guard, tree_ would lose its selection before the selected node
    // could be drawn as current.
    connect(Vtreeview, &QTreeWidget::currentItemChanged, this, [this] {
        if (refreshing_) return;
        tree_.select(TVbasetreeview::nodeof(Vtreeview->currentItem()));
        selectionchanged();
    });
    // Double-clicking a base selects it and acts as OK: it saves and closes if the save succeeds.
    // Double-clicking a folder falls through to the widget's own expand and collapse.
    connect(Vtreeview, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        TBaseNode* n = TVbasetreeview::nodeof(item);
        if (!n || !n->isbase()) return;
        tree_.select(n);
        VLBokClick();
    });
    // The expanded state lives on the node, so refreshview() can restore it after each rebuild.
    connect(Vtreeview, &QTreeWidget::itemExpanded, this, [](QTreeWidgetItem* item) {
        if (TBaseNode* n = TVbasetreeview::nodeof(item)) n->expanded = true;
    });
    connect(Vtreeview, &QTreeWidget::itemCollapsed, this, [](QTreeWidgetItem* item) {
        if (TBaseNode* n = TVbasetreeview::nodeof(item)) n->expanded = false;
    });
    // The summary opens only for a selected base that is already stored (key > 0). The isEnabled
    // check matches selectionchanged(), which disables the link for new bases.
    connect(VLshowdetailedinfo, &TVlinklabel::clicked, this, [this] {
        const TBaseNode* n = tree_.selected();
        if (n && n->isbase() && n->key > 0 && VLshowdetailedinfo->isEnabled())
            showbasesummary(n->key);
    });

    // TBaseTree::dragover decides the rule: its accept flag allows or refuses the drop, and its
    // hint text goes to VLhint.
    Vtreeview->checkdrag = [](TBaseNode* source, TBaseNode* target) {
        return TBaseTree::dragover(source, target);
    };
    Vtreeview->draghint = [this](const QString& hint) { VLhint->setText(hint); };
    // The drop changes only the model, then the widget is rebuilt from it; the hint switches to
    // afterdraghint.
    Vtreeview->dropped = [this](TBaseNode* source, TBaseNode* target) {
        tree_.drop(source, target);
        VLhint->setText(afterdraghint);
        refreshview();
    };
    Vtreeview->dragfinished = [this] { VLhint->setText(afterdraghint); };
    // Until loadtree() is called, this shows whatever tree_ holds once it has been constructed.
    refreshview();
}

void TVformmanagebases::resizeEvent(QResizeEvent* event) {
    TVchromedialog::resizeEvent(event);
    // The hint stands in the title strip, left of the close image.
    const QRect strip = titlestrip()->rect();
    // The label spans from 40 pixels left of the middle to 30 pixels short of the right edge. For
    // a strip 470 wide that is x 195 and width 245, ending at 440.
    VLhint->setGeometry(strip.width() / 2 - 40, 0, strip.width() / 2 + 40 - 30, strip.height());
}

void TVformmanagebases::loadtree(int currentbaseid) {
    // The hint goes back to starthint because a new tree is being shown.
    tree_.loadtree(currentbaseid);
    VLhint->setText(starthint);
    refreshview();
}

QTreeWidgetItem* TVformmanagebases::itemof(const TBaseNode* node) const {
    // Searches every item, collapsed ones included, depth first; a node that is not shown gives
    // nullptr.
    for (QTreeWidgetItemIterator it(Vtreeview); *it; ++it)
        if (TVbasetreeview::nodeof(*it) == node) return *it;
    return nullptr;
}

void TVformmanagebases::refreshview() {
    // The whole widget is rebuilt on each call, so no item pointer kept from before stays valid.
    refreshing_ = true;
    Vtreeview->clear();
    const QIcon foldericon = style()->standardIcon(QStyle::SP_DirIcon);
    const QIcon baseicon = style()->standardIcon(QStyle::SP_FileIcon);
    QTreeWidgetItem* current = nullptr;
    // A generic lambda passing itself as self lets it recurse; items are created depth first in
    // the order of node->children.
    auto add = [&](auto&& self, TBaseNode* node, QTreeWidgetItem* parent) -> void {
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(Vtreeview);
        item->setText(0, node->label);
        item->setIcon(0, node->isbase() ? baseicon : foldericon);
        item->setData(0, Qt::UserRole, QVariant::fromValue<void*>(node));
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDropEnabled;
        // The root item can take drops but can never be dragged.
        if (!node->isroot()) flags |= Qt::ItemIsDragEnabled;
        item->setFlags(flags);
        if (node == tree_.selected()) current = item;
        for (const auto& c : node->children)
            self(self, c.get(), item);
        // Expansion is applied once the children exist, restoring the state kept on the node. The
        // itemExpanded and itemCollapsed handlers it triggers write back the same value.
        item->setExpanded(node->expanded);
    };
    add(add, tree_.root(), nullptr);
    if (current) {
        Vtreeview->setCurrentItem(current);
        Vtreeview->scrollToItem(current);
    } else {
        Vtreeview->setCurrentItem(nullptr);
    }
    // The guard is lifted before selectionchanged() is called directly, because the
    // currentItemChanged signals during the rebuild were ignored.
    refreshing_ = false;
    selectionchanged();
}

void TVformmanagebases::selectionchanged() {
    // The panel stays hidden unless the selection is a base. For a base with key 0 or below, the
    // link shows the "newly added" text and is disabled.
    VPshowdetailedinfo->hide();
    const TBaseNode* n = tree_.selected();
    if (!n || !n->isbase()) return;
    const bool stored = n->key > 0;
    VLshowdetailedinfo->setEnabled(stored);
    VLshowdetailedinfo->setText(
        stored ? QStringLiteral("Click here to see detailed information about selected base...")
               : QStringLiteral("It's a newly added base. Detailed information are not available "
                                "yet."));
    VPshowdetailedinfo->show();
}

void TVformmanagebases::VLBnewfolderClick() {
    // The folder dialog starts with an empty name for a new folder.
    QString name;
    if (!askfoldername(QStringLiteral("ADD FOLDER"), name)) return;
    tree_.addfolder(name);
    refreshview();
}

void TVformmanagebases::VLBnewbaseClick() {
    // tree_ supplies the default record; the tree changes only if the dialog is accepted.
    TBaseParameters record = tree_.newbaserecord();
    if (!editbase(QStringLiteral("ADD BASE"), record)) return;
    tree_.addbase(record);
    refreshview();
}

void TVformmanagebases::VLBeditClick() {
    // editablenode() may give nullptr, and then the button does nothing.
    TBaseNode* node = tree_.editablenode();
    if (!node) return;
    if (node->isbase()) {
        // Editing a copy means a cancelled dialog leaves node->record as it was; setbaserecord()
        // stores the accepted copy.
        TBaseParameters copy = *node->record;
        if (!editbase(QStringLiteral("EDIT BASE"), copy)) return;
        tree_.setbaserecord(node, copy);
    } else {
        QString name = node->label;
        if (!askfoldername(QStringLiteral("EDIT FOLDER"), name)) return;
        tree_.renamefolder(node, name);
    }
    refreshview();
}

void TVformmanagebases::VLBremoveelementClick() {
    // The view is redrawn only when removeselected() reports a removal.
    if (tree_.removeselected()) refreshview();
}

void TVformmanagebases::VLBokClick() {
    // An empty result means the save did not go through: the view is redrawn and the dialog stays
    // open. Otherwise the value becomes baseresult().
    const std::optional<int> result = tree_.save();
    if (!result) {
        refreshview();
        return;
    }
    result_ = *result;
    accept();
}

void TVformmanagebases::VLBcancelClick() {
    reject();
}

void TVformmanagebases::reject() {
    // Cancel, Escape and the close image: nothing is written.
    result_ = tree_.cancel();
    // result_ is set before the dialog closes, so baseresult() is ready when exec() returns.
    TVchromedialog::reject();
}

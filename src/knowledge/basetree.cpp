/*
 * Holds the logged-in user's folders and bases as a tree in memory under one root node, lets it be
 * edited, and writes every change back in one transaction. loadtree builds folder nodes from
 * LXSTRUCTURE and base nodes from LXBASES; each base node points at a TBaseParameters owned by
 * working_. Edits change only the tree and set structurechanged_ or baseremoved_, and bases that
 * are not stored yet get negative keys from nextplaceholder_. save deletes, writes and re-links
 * rows to match the tree, then gives the nodes their stored IDs. Both save and cancel free the
 * records, so base nodes hold none again until the next loadtree.
 */
#include "knowledge/basetree.h"

#include "app/Udatamodule.h"
#include "store/elementcounts.h"

#include <algorithm>
#include <QHash>
#include <QSet>

// Returns true when n is this node or one of its ancestors; it walks the parent links upward until
// it reaches a null parent.
bool TBaseNode::iswithin(const TBaseNode* n) const {
    for (const TBaseNode* p = this; p; p = p->parent)
        if (p == n) return true;
    return false;
}

TBaseTree::TBaseTree(TVdatamodule& dm) : dm_(dm) {
    // A new tree starts with only the root.
    clear();
}

TBaseTree::~TBaseTree() = default;

QString TBaseTree::baselabel(const QString& name, int count) {
    // For example, baselabel("Verbs", 12) gives "Verbs (12)"; sort orders base nodes by this full
    // label, count included.
    return name + QStringLiteral(" (") + QString::number(count) + QLatin1Char(')');
}

void TBaseTree::clear() {
    // Replacing root_ destroys every old node. working_ then frees the records those nodes pointed
    // at, and placeholder keys start again at -1.
    root_ = std::make_unique<TBaseNode>();
    root_->kind = Tnodekind::root;
    root_->label = QStringLiteral("ALL BASES");
    root_->expanded = true;
    working_.clear();
    selected_ = root_.get();
    nextplaceholder_ = -1;
    structurechanged_ = false;
    baseremoved_ = false;
}

TBaseNode* TBaseTree::addnode(TBaseNode* parent, std::unique_ptr<TBaseNode> node) {
    // The node's raw pointer stays valid after the move, because moving a unique_ptr does not move
    // the node it owns; loadtree relies on this for foldernodes.
    node->parent = parent;
    parent->children.push_back(std::move(node));
    return parent->children.back().get();
}

std::unique_ptr<TBaseNode> TBaseTree::detach(TBaseNode* node) {
    // The node must have a parent, so the root cannot be detached, and it must be among that
    // parent's children. The caller gets the owning pointer back and can either re-attach the
    // subtree with addnode or drop it, which destroys the node and everything below it.
    auto& siblings = node->parent->children;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [&](const auto& c) { return c.get() == node; });
    std::unique_ptr<TBaseNode> owned = std::move(*it);
    siblings.erase(it);
    owned->parent = nullptr;
    return owned;
}

void TBaseTree::removerecord(const TBaseParameters* record) {
    // Frees the record. The node that points at it must then be detached, as removeselected does
    // on the next line.
    std::erase_if(working_, [&](const auto& r) { return r.get() == record; });
}

void TBaseTree::loadtree(int currentbaseid) {
    clear();
    const int u = dm_.currentuserid;
    struct Row {
        int id;
        int parent;
        QString name;
    };
    // Both reads have the same shape: ID, parent folder ID and a name column, limited to user u.
    auto readrows = [&](const QString& sql, const char* namecolumn) {
        QList<Row> rows;
        TMyDataSet q(dm_.database);
        q.open(sql, {u});
        while (!q.eof()) {
            rows.append({q.field("ID").asinteger(), q.field("PARENTFOLDERID").asinteger(),
                         q.field(namecolumn).asstring()});
            q.next();
        }
        q.close();
        return rows;
    };
    const QList<Row> folders = readrows(
        QStringLiteral(
            "SELECT ID,PARENTFOLDERID,FOLDERNAME FROM LXSTRUCTURE WHERE USERID=? ORDER BY ID"),
        "FOLDERNAME");
    const QList<Row> bases = readrows(
        QStringLiteral("SELECT ID,PARENTFOLDERID,NAME FROM LXBASES WHERE USERID=? ORDER BY ID"),
        "NAME");
    QHash<int, int> counts;
    {
        // The element counts are settled before LXELEMENTCOUNTS is read.
        settleelementcounts(dm_.database);
        TMyDataSet q(dm_.database);
        // The kept counts: adding a few rows instead of counting every element.
        q.open(QStringLiteral(
                   "SELECT BASEID,SUM(ELEMENTS) AS ELEMENTSCOUNT FROM LXELEMENTCOUNTS WHERE "
                   "DIRECTION=0 AND BASEID IN (SELECT ID FROM LXBASES WHERE USERID=?) GROUP BY "
                   "BASEID"),
               {u});
        while (!q.eof()) {
            counts.insert(q.field("BASEID").asinteger(), q.field("ELEMENTSCOUNT").asinteger());
            q.next();
        }
        q.close();
    }

    // A folder whose parent is missing (or that lies on a loop of parents) goes under
    // the root, so that nothing stored is hidden and then lost by the next save.
    QHash<int, int> parentof;
    for (const Row& f : folders)
        parentof.insert(f.id, f.parent);
    // Example: folder 5 has parent 7 and folder 7 has parent 5. For 5, the walk visits 7 and then
    // returns to 5, which was already seen, so it stops with p=5 and 5 moves to the root. For 7,
    // the walk reaches 5, whose parent is now 0, so 7 stays under 5. A parent ID that is not among
    // the folders also stops the walk with that ID and sends the folder to the root.
    for (const Row& f : folders) {
        QSet<int> seen{f.id};
        int p = parentof.value(f.id);
        while (p != 0 && parentof.contains(p) && !seen.contains(p)) {
            seen.insert(p);
            p = parentof.value(p);
        }
        if (p != 0) parentof[f.id] = 0; // missing parent or a loop back to this folder
    }
    QHash<int, TBaseNode*> foldernodes;
    std::vector<std::unique_ptr<TBaseNode>> unplaced;
    // Every folder node is created before any is attached, so a folder whose parent has a higher
    // ID, and is therefore read later by ORDER BY ID, still finds its parent node.
    for (const Row& f : folders) {
        auto n = std::make_unique<TBaseNode>();
        n->kind = Tnodekind::folder;
        n->key = f.id;
        n->label = f.name;
        n->expanded = true;
        foldernodes.insert(f.id, n.get());
        unplaced.push_back(std::move(n));
    }
    for (auto& n : unplaced) {
        const int parent = parentof.value(n->key);
        addnode(parent == 0 ? root_.get() : foldernodes.value(parent), std::move(n));
    }
    // Each base's record is read through getbaseparameters. A base whose folder ID names no loaded
    // folder is placed under the root and gets folder 0.
    for (const Row& b : bases) {
        auto record = std::make_unique<TBaseParameters>();
        getbaseparameters(dm_, *record, b.id);
        record->user = u;
        record->folder = foldernodes.contains(b.parent) ? b.parent : 0;
        auto n = std::make_unique<TBaseNode>();
        n->kind = Tnodekind::base;
        n->key = b.id;
        // counts.value gives 0 for a base that has no row in LXELEMENTCOUNTS.
        n->elementcount = counts.value(b.id);
        n->label = baselabel(b.name, n->elementcount);
        n->record = record.get();
        working_.push_back(std::move(record));
        addnode(foldernodes.value(b.parent, root_.get()), std::move(n));
    }
    // The tree is sorted once, after every node is placed. The selection falls back to the root
    // when currentbaseid is not among the loaded bases.
    sort();
    TBaseNode* current = findbase(currentbaseid);
    selected_ = current ? current : root_.get();
}

TBaseNode* TBaseTree::findbase(int key) const {
    // A linear search over every base node, so negative placeholder keys are found as well.
    for (TBaseNode* n : basenodes())
        if (n->key == key) return n;
    return nullptr;
}

QList<TBaseNode*> TBaseTree::basenodes() const {
    QList<TBaseNode*> r;
    // Walks the tree in pre-order, each node before its children, with children in their current
    // order. The lambda receives itself as an argument so that it can recurse.
    auto walk = [&](auto&& self, TBaseNode* n) -> void {
        if (n->isbase()) r << n;
        for (const auto& c : n->children)
            self(self, c.get());
    };
    walk(walk, root_.get());
    return r;
}

void TBaseTree::sort() {
    auto walk = [](auto&& self, TBaseNode* n) -> void {
        // At each level, folders and bases are ordered together by locale-aware label, and
        // stable_sort keeps equal labels in their previous order.
        std::stable_sort(n->children.begin(), n->children.end(), [](const auto& a, const auto& b) {
            return QString::localeAwareCompare(a->label, b->label) < 0;
        });
        for (const auto& c : n->children)
            self(self, c.get());
    };
    walk(walk, root_.get());
}

TBaseNode* TBaseTree::addfolder(const QString& name) {
    // The new folder becomes a sibling of the selection, even when a folder is selected; with the
    // root selected, it goes directly under the root. save re-inserts every folder and gives this
    // node its new ID.
    TBaseNode* parent = selected_ && !selected_->isroot() ? selected_->parent : root_.get();
    auto n = std::make_unique<TBaseNode>();
    n->kind = Tnodekind::folder;
    n->label = name;
    TBaseNode* added = addnode(parent, std::move(n));
    structurechanged_ = true;
    selected_ = added;
    sort();
    return added;
}

TBaseParameters TBaseTree::newbaserecord() {
    TBaseParameters r;
    // Reads with ID 0; when no row matches, every parameter takes its default.
    getbaseparameters(dm_, r, 0);
    r.isnew = true;
    r.modified = false;
    return r;
}

TBaseNode* TBaseTree::addbase(const TBaseParameters& record) {
    TBaseNode* parent = root_.get();
    // A selected base puts the new base beside it, in the same parent. A selected folder or the
    // root receives the new base itself and is expanded.
    if (selected_ && selected_->isbase()) {
        parent = selected_->parent;
    } else if (selected_) {
        parent = selected_;
        parent->expanded = true;
    }
    working_.push_back(std::make_unique<TBaseParameters>(record));
    TBaseParameters* r = working_.back().get();
    r->isnew = true;
    // Placeholder keys count down from -1 (-1, -2, and so on). The rest of this class reads key <
    // 0 as "not stored yet" and key > 0 as "stored".
    r->id = nextplaceholder_--;
    auto n = std::make_unique<TBaseNode>();
    n->kind = Tnodekind::base;
    n->key = r->id;
    n->label = baselabel(r->name, 0);
    n->record = r;
    TBaseNode* added = addnode(parent, std::move(n));
    selected_ = added;
    sort();
    return added;
}

TBaseNode* TBaseTree::editablenode() {
    if (root_->children.empty()) {
        dm_.showprompt(false, QStringLiteral("There are no elements !"));
        return nullptr;
    }
    if (!selected_) {
        dm_.showprompt(false, QStringLiteral("You have to select an element !"));
        return nullptr;
    }
    if (selected_->isroot()) {
        dm_.showprompt(false, QStringLiteral("This element cannot be edited !"));
        return nullptr;
    }
    return selected_;
}

void TBaseTree::setbaserecord(TBaseNode* node, const TBaseParameters& record) {
    *node->record = record;
    node->label = baselabel(record.name, node->key < 0 ? 0 : node->elementcount);
    sort();
}

void TBaseTree::renamefolder(TBaseNode* node, const QString& name) {
    node->label = name;
    structurechanged_ = true;
    sort();
}

bool TBaseTree::removeselected() {
    if (root_->children.empty()) {
        dm_.showprompt(false, QStringLiteral("There are no elements !"));
        return false;
    }
    if (!selected_) {
        dm_.showprompt(false, QStringLiteral("You have to select an element !"));
        return false;
    }
    if (selected_->isroot()) {
        dm_.showprompt(false, QStringLiteral("This element cannot be removed!"));
        return false;
    }
    TBaseNode* node = selected_;
    if (node->isfolder()) {
        if (!dm_.showprompt(true, QStringLiteral("Are you sure ?"))) return false;
        // Every child of the removed folder, base or subfolder, moves to the root rather than to
        // the folder's parent; only the folder itself is then destroyed.
        while (!node->children.empty())
            addnode(root_.get(), detach(node->children.front().get()));
        detach(node);
        structurechanged_ = true;
    } else {
        // A base that is not stored yet (negative key) has no stored elements, so it gets the
        // shorter question.
        const QString question =
            node->key < 0
                ? QStringLiteral("Are you sure ? ")
                : QStringLiteral(
                      "Are you sure ? All elements and all information about these elements "
                      "(progress, learning etc) from selected base will be removed !");
        if (!dm_.showprompt(true, question)) return false;
        // Removing the base that is currently active in the program asks a second time, then sets
        // currentbaseid to 0.
        if (node->key > 0 && node->key == dm_.currentbaseid) {
            if (!dm_.showprompt(
                    true,
                    QStringLiteral("Do you really want remove base, which is currently active "
                                   "in program ?")))
                return false;
            dm_.currentbaseid = 0;
        }
        // Only stored bases set baseremoved_, which makes save delete the user's LXBASES rows that
        // are no longer in the tree. Nothing is deleted before save.
        if (node->key > 0) baseremoved_ = true;
        // The record is freed before the node that points at it is detached and destroyed.
        removerecord(node->record);
        detach(node);
    }
    selected_ = root_.get();
    root_->expanded = true;
    sort();
    return true;
}

Tdragcheck TBaseTree::dragover(const TBaseNode* source, const TBaseNode* target) {
    const QString refused = QStringLiteral(" - ");
    // A base may be dropped on any node, but a folder only on a folder. The text describes the
    // move, or is " - " when the drop is refused.
    if (!source || !target || source->isroot()) return {false, refused};
    if (source->isbase()) return {true, QStringLiteral(" Move the base. ")};
    if (target->isfolder()) return {true, QStringLiteral(" Move the folder. ")};
    return {false, refused};
}

bool TBaseTree::drop(TBaseNode* source, TBaseNode* target) {
    bool moved = false;
    if (dragover(source, target).accept && source != target) {
        // Dropping onto a base puts the source into that base's parent. A folder dropped on itself
        // or on one of its own subfolders fails the iswithin check. A node dropped into the parent
        // it already has is left where it is.
        TBaseNode* parent = target->isbase() ? target->parent : target;
        // A folder cannot go into itself or below itself.
        if (!(source->isfolder() && parent->iswithin(source)) && parent != source->parent) {
            addnode(parent, detach(source));
            parent->expanded = true;
            selected_ = source;
            structurechanged_ = true;
            moved = true;
        }
    }
    // The root is expanded and the tree re-sorted even when nothing moved.
    root_->expanded = true;
    sort();
    return moved;
}

std::optional<int> TBaseTree::save() {
    const QList<TBaseNode*> bases = basenodes();
    // When there are bases, one must be selected, because its key becomes the result.
    if (!bases.isEmpty() && (!selected_ || !selected_->isbase())) {
        dm_.showprompt(false, QStringLiteral("You have to select the base !"));
        return std::nullopt;
    }
    const int u = dm_.currentuserid;
    QHash<const TBaseNode*, int> newkeys; // applied to the tree only after the commit
    bool failed = false;
    try {
        FbTransaction transaction(dm_.database);
        bool written = false;
        // Any record written below also sets this, because records are written with folder 0 and
        // only get their PARENTFOLDERID in the structure pass.
        bool structure = structurechanged_;
        // Deletes every stored base of the user whose ID is no longer a positive key in the tree.
        if (baseremoved_) {
            QSet<int> kept;
            for (const TBaseNode* n : bases)
                if (n->key > 0) kept.insert(n->key);
            QList<int> stored;
            TMyDataSet q(dm_.database);
            q.open(QStringLiteral("SELECT ID FROM LXBASES WHERE USERID=?"), {u});
            while (!q.eof()) {
                stored << q.field("ID").asinteger();
                q.next();
            }
            q.close();
            for (int id : stored) {
                if (kept.contains(id)) continue;
                // As they are used here, executequery and runorphancleanup report a failure as
                // true, and executeinsert and savebaseparameters report one as 0. failed collects
                // them all, and any failure skips the commit.
                failed |= dm_.executequery(
                    QStringLiteral("DELETE FROM LXBASES WHERE ID=? AND USERID=?"), {id, u});
                written = true;
            }
        }
        for (const TBaseNode* n : bases) {
            // A copy is written, so the tree's record keeps its flags if the save fails. New
            // records are inserted (id 0 is passed) and their IDs are kept in newkeys; other
            // records update the row of their key.
            TBaseParameters r = *n->record;
            if (!r.isnew && !r.modified) continue;
            r.user = u;
            r.folder = 0;
            const int id = savebaseparameters(dm_, r, r.isnew ? 0 : n->key);
            failed |= id == 0;
            if (r.isnew) newkeys.insert(n, id);
            written = true;
            structure = true;
        }
        if (structure) {
            // Every folder of the user is deleted and then re-inserted, so every folder ID
            // changes; newkeys maps each folder node to its new ID.
            failed |=
                dm_.executequery(QStringLiteral("DELETE FROM LXSTRUCTURE WHERE USERID=?"), {u});
            written = true;
            // The root maps to 0, meaning no parent folder. A node found in newkeys gets its new
            // ID; any other node keeps its current key.
            auto keyof = [&](const TBaseNode* n) {
                return n->isroot() ? 0 : newkeys.value(n, n->key);
            };
            auto insertfolders = [&](auto&& self, const TBaseNode* parent) -> void {
                for (const auto& c : parent->children) {
                    if (!c->isfolder()) continue;
                    const int id = dm_.executeinsert(
                        QStringLiteral("INSERT INTO LXSTRUCTURE(USERID,PARENTFOLDERID,FOLDERNAME) "
                                       "VALUES(?,?,?)"),
                        {u, keyof(parent), c->label});
                    failed |= id == 0;
                    // The folder's new ID is recorded before its children are inserted, so they
                    // can use it as their PARENTFOLDERID.
                    newkeys.insert(c.get(), id);
                    self(self, c.get());
                }
            };
            insertfolders(insertfolders, root_.get());
            // Every base, new or not, gets its parent's ID, which is 0 when the base lies directly
            // under the root.
            for (const TBaseNode* n : bases)
                failed |= dm_.executequery(
                    QStringLiteral("UPDATE LXBASES SET PARENTFOLDERID=? WHERE ID=? AND USERID=?"),
                    {keyof(n->parent), keyof(n), u});
        }
        // Elements, options and logs of removed bases go with them.
        if (written && !failed) failed |= dm_.runorphancleanup();
        if (!failed) transaction.commit();
    } catch (const FbError&) {
        failed = true; // a failing read: nothing was committed
    }
    if (failed) {
        dm_.showprompt(false,
                       QStringLiteral("The changes couldn't be saved. Your bases and folders are "
                                      "unchanged !"));
        return std::nullopt;
    }
    // Folder nodes and new base nodes take their stored IDs, and each new base's record takes the
    // same ID.
    for (auto it = newkeys.cbegin(); it != newkeys.cend(); ++it) {
        TBaseNode* n = const_cast<TBaseNode*>(it.key());
        n->key = it.value();
        if (n->record) n->record->id = it.value();
    }
    for (TBaseNode* n : bases) {
        n->record->isnew = false;
        n->record->modified = false;
    }
    // The result is the selected base's key, which is now its stored ID. It is -2 only when the
    // tree has no bases, since the check above refuses every other case without a selected base.
    const int result = selected_ && selected_->isbase() ? selected_->key : -2;
    // The records are freed and base nodes lose their pointers to them, so loadtree must run
    // before records are used again.
    working_.clear();
    for (TBaseNode* n : bases)
        n->record = nullptr;
    structurechanged_ = false;
    baseremoved_ = false;
    return result;
}

int TBaseTree::cancel() {
    // Unsaved record edits are discarded, but the tree structure is left as edited; the -1
    // returned differs from every result of save.
    for (TBaseNode* n : basenodes())
        n->record = nullptr;
    working_.clear();
    return -1;
}

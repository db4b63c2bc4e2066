// TBaseTree: the user's folders and bases as the base manager edits them.
//
// The tree and the working list of base records are changed in memory only; save()
// writes everything in one transaction, cancel() writes nothing. The base manager
// (TVformmanagebases) shows the tree and asks for names and parameters; every rule
// (guards, questions, drag and drop, what OK writes) lives here.
#pragma once

#include "knowledge/baseparameters.h"

#include <memory>
#include <optional>
#include <QList>
#include <QString>
#include <vector>

class TVdatamodule;

enum class Tnodekind { root, folder, base };

struct TBaseNode {
    Tnodekind kind = Tnodekind::folder;
    // folder: the stored id, 0 until the structure is saved; base: the stored id, or a
    // negative placeholder until the base is stored; root: 0.
    int key = 0;
    QString label;        // folder name, or base name followed by " (count)"
    int elementcount = 0; // bases
    bool expanded = false;
    TBaseNode* parent = nullptr;
    std::vector<std::unique_ptr<TBaseNode>> children;
    TBaseParameters* record = nullptr; // bases: the node's record in the working list

    bool isbase() const { return kind == Tnodekind::base; }
    bool isfolder() const { return kind != Tnodekind::base; } // the root counts as a folder
    bool isroot() const { return kind == Tnodekind::root; }
    // True when this node is n or lies below n.
    bool iswithin(const TBaseNode* n) const;
};

// What a drag over a node would do: accepted or not, and the hint shown meanwhile.
struct Tdragcheck {
    bool accept = false;
    QString hint;
};

class TBaseTree {
public:
    explicit TBaseTree(TVdatamodule& dm);
    ~TBaseTree();

    // Builds the tree and the working list of the logged-in user and selects the base
    // currentbaseid (the root when it is not in the tree). Folders and bases whose folder
    // is missing are placed under the root.
    void loadtree(int currentbaseid);

    TBaseNode* root() const { return root_.get(); }
    TBaseNode* selected() const { return selected_; }
    void select(TBaseNode* node) { selected_ = node; }
    // The base nodes in tree order (depth first, top to bottom).
    QList<TBaseNode*> basenodes() const;
    // The records of the base nodes.
    const std::vector<std::unique_ptr<TBaseParameters>>& workinglist() const { return working_; }
    TBaseNode* findbase(int key) const;

    bool structurechanged() const { return structurechanged_; }
    bool baseremoved() const { return baseremoved_; }

    static QString baselabel(const QString& name, int count);

    // --- editing; each keeps the tree sorted
    // Adds a folder beside the selected node (under the root when the root or nothing is
    // selected) and selects it.
    TBaseNode* addfolder(const QString& name);
    // A record with the defaults of a new base, marked new.
    TBaseParameters newbaserecord();
    // Adds a base confirmed in the base dialog beside the selected base, or into the
    // selected folder, with a fresh placeholder key, and selects it.
    TBaseNode* addbase(const TBaseParameters& record);
    // The node Edit works on, or nullptr after telling the user why there is none.
    TBaseNode* editablenode();
    // Copies an edited record back into the node's record and relabels the node.
    void setbaserecord(TBaseNode* node, const TBaseParameters& record);
    void renamefolder(TBaseNode* node, const QString& name);
    // Remove with its guards and questions. A folder's content moves to the root; a base
    // leaves the tree (and, when it is the program's current base, the current base id
    // becomes 0 at once). True when something was removed.
    bool removeselected();

    // --- drag and drop
    static Tdragcheck dragover(const TBaseNode* source, const TBaseNode* target);
    // Moves source as the drop on target asks; false when nothing moved.
    bool drop(TBaseNode* source, TBaseNode* target);

    // --- ending the dialog
    // OK: writes every change in one transaction. The key of the selected base (a new
    // base's new id), -2 when the tree holds no base, or nothing when the dialog must
    // stay open (no base selected, or the write failed and was rolled back: the tree is
    // then as it was before OK).
    std::optional<int> save();
    // Cancel: forgets every change; -1.
    int cancel();

    void sort();

private:
    TBaseNode* addnode(TBaseNode* parent, std::unique_ptr<TBaseNode> node);
    std::unique_ptr<TBaseNode> detach(TBaseNode* node);
    void removerecord(const TBaseParameters* record);
    void clear();

    TVdatamodule& dm_;
    std::unique_ptr<TBaseNode> root_;
    std::vector<std::unique_ptr<TBaseParameters>> working_;
    TBaseNode* selected_ = nullptr;
    int nextplaceholder_ = -1;
    bool structurechanged_ = false;
    bool baseremoved_ = false;
};

// Torganizer: the element manager's rules, without widgets. The manager (TVorganizer,
// knowledge/ui/Uorganizer) shows the user's tree of folders and bases and the elements of
// one base, the displayed base, each with a check mark; the commands act on the checked
// elements of the displayed base, whatever node of the tree is selected.
//
// Every command that writes runs in one transaction: when a statement fails, nothing is
// written, the learner is told, and the list and its checks stay as they were. When a
// checked element has been removed or moved meanwhile (by another copy of the program),
// nothing is written either, and the list is read again. The
// displayed base and a target base must belong to the logged-in user; when one has gone
// meanwhile (removed through another copy of the program), nothing is written, the
// learner is told and the tree is read again.
#pragma once

#include "knowledge/basetree.h"
#include "knowledge/baseparameters.h"
#include "knowledge/myelements.h"
#include "knowledge/selectedelements.h"
#include "store/fbdatabase.h"

#include <functional>

class TVdatamodule;
class Tcommandwriter;

// What the move/copy dialog returned.
struct Tmovechoice {
    enum Taction { cancel, move, copy };
    Taction action = cancel;
    bool clear = false; // "Clear learning parameters" was ticked
};

class Torganizer {
public:
    explicit Torganizer(TVdatamodule& dm);

    // --- the dialogs the commands open (the form sets them; tests script them)
    // The direction whose learning state is cleared (0: set 1 to set 2, 1: the reverse),
    // -1 when the dialog was cancelled. Gets the displayed base's names.
    std::function<int(const TBaseSets& sets)> choosedirection;
    // MOVE, COPY or cancel for count checked elements.
    std::function<Tmovechoice(int count)> choosemove;
    // The element editor on e, an element of the base; true on OK.
    std::function<bool(Myelement& e, int baseid)> editelement;

    // Builds the tree (the current base's node selected, else the root) and displays the
    // current base.
    void open(int currentbaseid);

    TBaseTree& tree() { return tree_; }
    int displayedbase() const { return base_; }
    // Names, faces and charsets of the displayed base.
    const TBaseSets& sets() const { return sets_; }
    Myselectedelements& list() { return list_; }
    const Myselectedelements& list() const { return list_; }
    // "selected elements: " and the number of checked elements.
    QString statustext() const;

    // Selects a node of the tree. A base other than the displayed one becomes the
    // displayed base (its list read anew, nothing checked); true then.
    bool selectnode(TBaseNode* node);
    // Whether checked elements dragged onto node would be moved or copied there: a base
    // other than the displayed one.
    bool isdroptarget(const TBaseNode* node) const;

    // --- commands; each returns true when elements were changed in the database.
    // "REMOVE": asks, then deletes the checked elements.
    bool remove();
    // "CLEAR LEARNING PARAMETERS": asks, lets the learner choose the direction, then
    // clears that direction's learning state of the checked elements (checks stay).
    bool clearlearning();
    // Dropping the checked elements on row (count(): below the last row): they go, in
    // their order, right before the first unchecked element at or after row (to the end
    // when there is none). Returns true when written; the moved entries then start at
    // the returned position of movedrow().
    bool reorder(int row);
    int movedrow() const { return movedrow_; }
    // Dropping the checked elements on another base: MOVE (appended to it in their order,
    // with new identifiers, learning state cleared when asked) or COPY (new elements with
    // every value, the learning state cleared when asked).
    bool dropon(const TBaseNode* target);
    // "edit..": the element editor on the element at row.
    bool edit(int row);
    // After the full search: displays the found element's base and selects its node;
    // the row of the element, -1 when it is not there (the base stays displayed).
    int showfound(int baseid, int elementid);

    // True when the last command found a base gone and read the tree again.
    bool treereloaded() const { return treereloaded_; }

private:
    void displaybase(int baseid);
    // False, after telling the learner and reading the tree again, when one of the bases
    // is no longer the logged-in user's.
    bool basesthere(int base, int target = 0);
    void reload();
    // After a command's statements failed: false; the list read again when elements had
    // changed meanwhile.
    bool aborted(const Tcommandwriter& w);
    // The node's label with the base's name and element count as stored now.
    void relabel(int baseid);
    bool nothingchecked();

    TVdatamodule& dm_;
    TBaseTree tree_;
    int base_ = 0;
    TBaseSets sets_;
    Myselectedelements list_;
    int movedrow_ = -1;
    bool treereloaded_ = false;
};

// Myselectedelements: a base's elements in ORDERID order, each with its two texts and a
// check mark. The session's selection dialog and the element manager both work on it.
#pragma once

#include <QByteArray>
#include <QList>

class FbStatement;

// One entry of the list.
struct Myselecteditem {
    int id = 0;
    QByteArray element1; // stored bytes, set 1's code page
    QByteArray element2;
    bool selected = false; // checked
};

class Myselectedelements {
public:
    // maxselected: how many entries may be checked at once (0: any number).
    explicit Myselectedelements(int maxselected = 0) : maxselected_(maxselected) {}

    // Replaces the list with the rows of an open statement whose first three columns are
    // ID, ELEMENT1 and ELEMENT2; nothing checked.
    void read(FbStatement& rows);
    void clear();

    const QList<Myselecteditem>& items() const { return items_; }
    int count() const { return int(items_.size()); }
    int selectedcount() const { return selected_; }
    int maxselected() const { return maxselected_; }
    // Flips item i. Checking beyond maxselected is refused (false, nothing changes);
    // unchecking always works.
    bool toggle(int i);
    // Checks or unchecks every item (checking stops at maxselected).
    void setall(bool selected);
    // The identifiers of the checked items, in list order.
    QList<int> selectedids() const;
    // The new texts of entry i (after the element was edited).
    void settexts(int i, const QByteArray& element1, const QByteArray& element2);
    // The index of the entry with this id, -1 when there is none.
    int indexof(int id) const;

    // --- the manager's changes (the database has already been written)
    // Drops the checked entries.
    void removeselected();
    // The first unchecked entry at or after row, count() when there is none: the entry
    // the checked ones are placed before when they are dropped on row.
    int droptarget(int row) const;
    // Moves the checked entries, in their order, right before the entry at target
    // (count(): to the end). Returns the new index of the first moved entry.
    int moveselectedbefore(int target);

private:
    QList<Myselecteditem> items_;
    int selected_ = 0;
    int maxselected_ = 0;
};

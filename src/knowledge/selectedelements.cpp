/*
 * Keeps the in-memory list of a base's elements with their check marks. A running count of checked
 * entries is kept equal, by every method that changes marks or entries, to the number of items
 * whose selected flag is set. read fills the list from a statement, and toggle and setall change
 * marks within the maxselected limit. removeselected, droptarget and moveselectedbefore apply the
 * manager's deletions and moves to the list.
 */
#include "knowledge/selectedelements.h"

#include "store/fbdatabase.h"

#include <algorithm>

void Myselectedelements::read(FbStatement& rows) {
    clear();
    while (rows.fetch())
        items_.append({static_cast<int>(rows.toint64(0)), rows.tobytes(1), rows.tobytes(2)});
}

void Myselectedelements::clear() {
    items_.clear();
    selected_ = 0;
}

bool Myselectedelements::toggle(int i) {
    if (i < 0 || i >= items_.size()) return false;
    Myselecteditem& item = items_[i];
    // Only checking is limited. With maxselected 3 and three entries already checked, checking a
    // fourth returns false, while unchecking one always passes.
    if (!item.selected && maxselected_ > 0 && selected_ >= maxselected_) return false;
    item.selected = !item.selected;
    selected_ += item.selected ? 1 : -1;
    return true;
}

void Myselectedelements::setall(bool selected) {
    selected_ = 0;
    for (Myselecteditem& item : items_) {
        // The count grows during the walk, so with maxselected 2 and five items, setall(true)
        // checks the first two in list order and leaves the others unchecked.
        item.selected = selected && (maxselected_ == 0 || selected_ < maxselected_);
        if (item.selected) ++selected_;
    }
}

QList<int> Myselectedelements::selectedids() const {
    QList<int> ids;
    ids.reserve(selected_);
    for (const Myselecteditem& item : items_)
        if (item.selected) ids << item.id;
    return ids;
}

void Myselectedelements::settexts(int i, const QByteArray& element1, const QByteArray& element2) {
    if (i < 0 || i >= items_.size()) return;
    items_[i].element1 = element1;
    items_[i].element2 = element2;
}

int Myselectedelements::indexof(int id) const {
    for (qsizetype i = 0; i < items_.size(); ++i)
        if (items_[i].id == id) return int(i);
    return -1;
}

void Myselectedelements::removeselected() {
    items_.removeIf([](const Myselecteditem& item) { return item.selected; });
    selected_ = 0;
}

int Myselectedelements::droptarget(int row) const {
    // A negative row starts at 0. Checked entries are skipped because they are the ones being
    // moved and cannot be the anchor.
    int i = std::max(row, 0);
    while (i < items_.size() && items_[i].selected) ++i;
    return std::min(i, count());
}

int Myselectedelements::moveselectedbefore(int target) {
    // The target is unchecked (or the end), so it keeps its place among the others:
    // the unchecked entries before it, then the checked ones, then the rest.
    QList<Myselecteditem> before, moved, after;
    for (qsizetype i = 0; i < items_.size(); ++i) {
        const Myselecteditem& item = items_[i];
        if (item.selected)
            moved << item;
        else if (i < target)
            before << item;
        else
            after << item;
    }
    // Example: items 0..4 with 1 and 3 checked and target 2 give before [0], moved [1,3] and after
    // [2,4]. The new order is 0,1,3,2,4, and 1 is returned.
    const int first = int(before.size());
    items_ = before + moved + after;
    return first;
}

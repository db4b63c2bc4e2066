// The element lists of the statistics: the elements due on one day of the planned
// repetitions ("VIEW ...") and the elements difficult to remember. Texts stay as stored
// bytes (in their set's code page); a list of a hundred thousand rows is read once and
// only the rows on screen are decoded and drawn.
#pragma once

#include "store/fbdatabase.h"

#include <QByteArray>
#include <QList>
#include <QString>

class TVdatamodule;

// A statement and the values bound to its "?" placeholders.
struct Tboundstatement {
    QString sql;
    SqlParams params;
};

// The elements of base due on row of the planned repetitions in direction (0 or 1), in
// the elements' order: row 0 the elements in the learning phase and those due before
// tomorrow (a due date left empty included), row r > 0 those due from today + r up to
// the next day.
Tboundstatement dayelementsstatement(int base, int direction, int row, int today);

// One row of the element dialog.
struct Tshowelement {
    int id = 0;
    QByteArray element1, element2;
};
// Reads the rows of a statement returning ID, ELEMENT1, ELEMENT2, in the order returned.
// Throws FbError when the read fails.
QList<Tshowelement> loadshowelements(TVdatamodule& dm, const Tboundstatement& statement);

// One element difficult to remember.
struct Myrepetitionitem {
    int id = 0;
    QByteArray element1, element2;
    int repetitions = 0; // REPETITION1 in the left list, REPETITION2 in the right
};

// The elements of a base that needed more than ten repetitions in one direction, the
// most repeated last (ties by id).
class Myrepetitionelements {
public:
    // The statement of direction (0 or 1).
    static Tboundstatement statement(int base, int direction);
    // Empties the list and reads a statement returning ID, ELEMENT1, ELEMENT2 and the
    // repetitions. Throws FbError when the read fails (the list is then empty).
    void load(TVdatamodule& dm, const Tboundstatement& statement);
    // The list of direction for base; empty when the base is not the logged-in user's.
    void load(TVdatamodule& dm, int base, int direction);
    void clear() { items_.clear(); }
    const QList<Myrepetitionitem>& items() const { return items_; }
    qsizetype count() const { return items_.size(); }

private:
    QList<Myrepetitionitem> items_;
};

// Elements of a base: the element record, reading, writing, adding and removing rows of
// LXELEMENTS, and MyElements, the main window's cursor over one base's elements in
// ORDERID order.
#pragma once

#include "app/mydataset.h"

#include <QByteArray>
#include <QList>
#include <QString>

class TVdatamodule;

// The learning state of one direction (direction 0 uses the columns ending in 1).
struct Myelementstate {
    int status = 0;
    int currentrepetition = 0;
    int stage = 0;
    double nextactivity = 0; // date-time, 0 for none
    int repetition = 0;
    int initialvalue = 0; // packed progress of the retaining stage in progress
    bool operator==(const Myelementstate&) const = default;
};

// One element with its texts and the state of both directions. The texts of the sets
// and the transcription are bytes in their set's code page (decodetext/encodetext of
// app/codepages.h); the description is RTF (knowledge/rtf.h) or empty.
struct Myelement {
    QByteArray element1;
    QByteArray element2;
    QByteArray transcription;
    QString sound;          // full path of a sound file
    QByteArray description; // RTF, or empty
    Myelementstate state[2];
    bool operator==(const Myelement&) const = default;
};

// The element functions below reach only elements of the logged-in user's bases
// (dm.currentuserid): given another user's element or base they read and change
// nothing and report failure.

// Reads the element's seventeen values. False, leaving e as it was, when there is no
// such row.
bool loadelement(TVdatamodule& dm, Myelement& e, int id);

// Writes the seventeen values into the element's row in one statement (transcription
// and sound path trimmed, a description without text as the empty text); withstate
// false writes the five texts only and leaves the learning state as it is. True when
// written; a failure (a text too long for its column, say) is reported by executequery
// and nothing is changed; false without a word when there is no such element.
bool saveelement(TVdatamodule& dm, const Myelement& e, int id, bool withstate = true);

// Identifier of a new element, from the database's sequence: larger than every ID in
// the table and never handed out twice, whichever copy of the program asks.
int newelementid(TVdatamodule& dm);
// count consecutive new identifiers; returns the first.
int newelementids(TVdatamodule& dm, int count);
// Position of a new element: the largest ORDERID of the base plus 1 (1 for an empty
// base).
int newelementorder(TVdatamodule& dm, int baseid);

// Appends e to the base as a new row (values as saveelement writes them; the answer
// columns stay NULL). Returns the new ID, 0 when the insert failed (reported) or the
// base is not the logged-in user's.
int addelement(TVdatamodule& dm, int baseid, const Myelement& e);

// Deletes the element's row. True when deleted.
bool removeelement(TVdatamodule& dm, int id);

// The description as it is stored: the empty text when the rich text holds nothing but
// blanks and line breaks.
QByteArray storeddescription(const QByteArray& rtf);

// The values a scroll bar bound to the cursor shows.
struct Myscrollbinding {
    int minimum = 1;
    int maximum = 1;
    int position = 1;
    bool enabled = false;
    bool operator==(const Myscrollbinding&) const = default;
};

// The cursor over one base's elements in ORDERID order. open() reads the list of IDs
// once; each move reads only the row it lands on. Rows are numbered from 1; row 0
// means none (no base open, or an empty base).
class MyElements {
public:
    explicit MyElements(TVdatamodule& dm);

    // Opens the base (0: none) at its first row.
    void open(int baseid);
    // Reads the list again after rows were added, moved or removed elsewhere, staying
    // on the same element when it is still there (else on the same row number).
    void refresh();

    int baseid() const { return baseid_; }
    int count() const { return static_cast<int>(ids_.size()); }
    int recno() const { return recno_; }
    int currentid() const { return recno_ > 0 ? ids_[recno_ - 1] : 0; }
    int currentorderid() const { return orderid_; }
    // The current row's values (a fresh record when there is none).
    const Myelement& current() const { return current_; }
    const QList<int>& ids() const { return ids_; }

    // Moves; each returns true when the cursor is on a row afterwards.
    bool first();
    bool last();
    bool next();
    bool prior();
    bool gotorow(int n); // clamped to 1..count
    bool gotoid(int id); // false, not moving, when the base has no such element

    bool isfirst() const { return recno_ <= 1; }
    bool islast() const { return baseid_ == 0 || recno_ == count(); }
    bool isempty() const { return recno_ == 0; }

    // Texts for the viewers: "SELECT BASE !" with no base, "<base is empty!>" for an
    // empty base (ASCII, the same bytes in every code page); the transcription and the
    // sound path are then empty.
    QByteArray element1text() const;
    QByteArray element2text() const;
    QByteArray transcriptiontext() const;
    QString soundtext() const;

    // Scroll bar: minimum 1, maximum the row count, position the row number; at least 1
    // each, and disabled when there is no row.
    Myscrollbinding scrollbinding() const;

    // Changes through the cursor. append() adds e to the base and moves to it;
    // update() writes e into the current row (its learning state only when it differs
    // from the row as read, so that editing a text never touches the schedule); remove() deletes the current row and
    // stays on the same row number (the last row when it was the last). Each returns
    // true when the database was changed.
    bool append(const Myelement& e);
    bool update(const Myelement& e);
    bool remove();

private:
    void loadids();
    void loadcurrent();
    bool moveto(int n);

    TVdatamodule& dm_;
    TMyDataSet row_;
    int baseid_ = 0;
    QList<int> ids_;
    int recno_ = 0;
    int orderid_ = 0;
    Myelement current_;
};

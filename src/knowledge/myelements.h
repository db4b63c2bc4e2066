// Elements of a base: the element record, reading, writing, adding and removing rows of
// LXELEMENTS, and MyElements, the main window's cursor over one base's elements in
// ORDERID order.
#pragma once

#include "app/mydataset.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QString>

#include <deque>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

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

// The cursor over one base's elements in order: by ORDERID, and by ID among elements of
// the same ORDERID. It holds only the current element, its key (ORDERID, ID) and its
// row number, never the base's list, so that opening and moving cost the same in a base
// of any size: next and previous walk the (BASEID, ORDERID) indexes from the key, first
// and last take their ends, the row count comes from LXELEMENTCOUNTS, and a row number
// (the scroll bar, an element found by its ID) is reached by counting or skipping rows
// from the nearer end or from the current row. Rows are numbered from 1; row 0 means
// none (no base open, or an empty base).
//
// The row number follows the cursor's own changes (append, remove). After elements of
// the open base were added, removed, moved or renumbered (ORDERID) by anything else,
// call refresh(): it counts again and finds the current element's new row number.
class MyElements {
public:
    explicit MyElements(TVdatamodule& dm);
    ~MyElements();

    // Opens the base (0: none) at its first row.
    void open(int baseid);
    // Reads the row count again and finds the current element's row number after rows
    // were added, moved, renumbered or removed elsewhere, staying on the same element
    // when it is still in the base (else on the same row number, or the last row).
    void refresh();

    int baseid() const { return baseid_; }
    int count() const { return count_; }
    int recno() const { return recno_; }
    int currentid() const { return recno_ > 0 ? key_.id : 0; }
    int currentorderid() const { return recno_ > 0 ? key_.orderid : 0; }
    // The current row's values (a fresh record when there is none).
    const Myelement& current() const { return current_; }
    // Reads the element next() (forward) or prior() would move to, without moving; false
    // when there is none, or it is not known without a longer search. The element read is
    // kept: when next() or prior() moves to it within peekkeep milliseconds, and the
    // cursor did nothing else meanwhile, it is not read again.
    bool peek(bool forward, Myelement& e);
    int peekkeep = 2000;

    // Moves; each returns true when the cursor is on a row afterwards.
    bool first();
    bool last();
    bool next();
    bool prior();
    bool gotorow(int n); // clamped to 1..count
    bool gotoid(int id); // false, not moving, when the base has no such element

    // The row number of the base's element id (0 when it has none), without moving.
    int rownumber(int id);

    bool isfirst() const { return recno_ <= 1; }
    bool islast() const { return baseid_ == 0 || recno_ == count_; }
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
    struct Key {
        int orderid = 0;
        int id = 0;
        bool operator==(const Key&) const = default;
    };
    enum class Dir { forward, backward };
    TMyDataSet& query(const QString& sql, const SqlParams& params);
    int countrows(const QString& where, const SqlParams& params);
    int readcount();
    bool readrow(TMyDataSet& q);
    TMyDataSet& keyquery(const Key& k);
    bool loadid(int id, bool move);
    bool step(const Key* from, Dir dir, int k);
    bool stepnear(Dir dir);
    bool fillnear(Dir dir);
    void forgetnear() {
        ahead_.clear();
        behind_.clear();
        peeked_.reset();
    }
    bool fetchtie(int orderid, const int* afterid, Dir dir, int k);
    int position(const Key& key);
    void clear();

    TVdatamodule& dm_;
    std::vector<std::pair<QString, std::unique_ptr<TMyDataSet>>> queries_;
    int baseid_ = 0;
    int count_ = 0;
    int recno_ = 0;
    Key key_;
    Myelement current_;
    // The keys of the rows next to the current one, nearest first, from one read of the
    // index each: a move by one row then reads only the row it lands on.
    std::deque<Key> ahead_;
    std::deque<Key> behind_;
    // The element peek() read last, with its key and when it was read.
    struct Peeked {
        Key key;
        Myelement element;
        QElapsedTimer age;
    };
    std::optional<Peeked> peeked_;
};

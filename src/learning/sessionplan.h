// Planning a learning session: the counts of the start dialog and what it shows for
// them, the per-base session settings in LXBASES, the settings the data module holds for
// the next session, and Myselectedelements, the list behind the selection dialog.
// No widgets here; the forms are learning/ui/Ulearningstartoptions, Uselectingelements
// and Uformlearningmoreoptions.
#pragma once

#include "knowledge/selectedelements.h"

#include <QByteArray>
#include <QList>
#include <QString>

class TVdatamodule;

// What a session learns.
enum Tsessionkind { SESSIONNEW = 0, SESSIONOUTSTANDING = 1, SESSIONREPETITIONS = 2 };

// The five counts of one base and direction.
struct Tsessioncounts {
    int total = 0;
    int tolearn = 0;     // new
    int outstanding = 0; // in the learning phase
    int today = 0;       // retaining and due on or before today
    int remembered = 0;
    bool operator==(const Tsessioncounts&) const = default;
};

// Counts base b in direction d (0 or 1) on day today.
Tsessioncounts countelements(TVdatamodule& dm, int base, int direction, int today);

// What the start dialog shows for a set of counts.
enum class Tstartfocus { none, outstanding, repetitions, newmaterial };
struct Tstartview {
    bool outstanding = false; // "OUTSTANDING MATERIAL"
    bool repetitions = false; // "REPETITIONS"
    bool newmaterial = false; // "NEW MATERIAL"
    Tstartfocus focus = Tstartfocus::none;
    QString info;    // VLinfo
    QString message; // VLallinfo, red

    static Tstartview compute(const Tsessioncounts& c);
};

// The three settings the start dialog shows (LEARNINGDIRECTION, WRITING, ONLYSELECTEDITEMS).
struct Tstartsettings {
    int direction = 0; // anything stored but 1 reads as 0
    bool writing = false;
    bool onlyselected = false;
};
Tstartsettings readstartsettings(TVdatamodule& dm, int base);
// Stores them for the logged-in user's base; false (reported) when the statement failed.
bool storestartsettings(TVdatamodule& dm, int base, const Tstartsettings& s);

// The direction a base was last learned in (0 when none is stored or the base is not the
// logged-in user's).
int readlearningdirection(TVdatamodule& dm, int base);

// The more-options dialog's settings (ERRORSOUND, ERRORFONTCOLOR, ELEMENTSINGROUP).
constexpr int MINELEMENTSINGROUP = 1;
constexpr int MAXELEMENTSINGROUP = 255;
constexpr int MAXSPLITGROUP = 200; // the split dialog of a running session
struct Tmoreoptions {
    bool errorsound = false;
    int errorfontcolor = 255; // 0x00BBGGRR
    int elementsingroup = 20; // 1..255
};
Tmoreoptions readmoreoptions(TVdatamodule& dm, int base);
bool storemoreoptions(TVdatamodule& dm, int base, const Tmoreoptions& o);
// A stored group size brought into 1..255.
int clampelementsingroup(int stored);

// Sets the data module's session settings for a session of kind: sessionkind, then the
// six settings read back from the base (direction, writing, only selected, error sound,
// error colour, group size). selectedids are left as they are.
void loadsessionsettings(TVdatamodule& dm, int base, int kind);

// The elements a session of some kind could take, in ORDERID order, to pick from: fills
// list for base b, direction d and kind on day today; nothing selected. A session takes
// at most MAXSELECTED of them.
constexpr int MAXSELECTED = 400;
void fillselection(Myselectedelements& list, TVdatamodule& dm, int base, int direction, int kind,
                   int today);

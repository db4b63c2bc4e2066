// What the home page shows, worked out without widgets.
#pragma once

#include <QString>

class TVdatamodule;

// Which element commands are enabled.
struct HomeButtons {
    bool previous = false;
    bool next = false;
    bool remove = false;
    bool search = false;
    bool edit = false;
    bool play = false;
    bool add = false;

    // count: elements of the current base (0 when none is current); row: the shown
    // element, 0-based, -1 for none.
    static HomeButtons compute(bool hasbase, int count, int row, const QString& soundpath);
    bool operator==(const HomeButtons&) const = default;
};

// The base to open after start-up: the stored BASEID when it is one of the user's
// bases, else the user's first base by name, else 0.
int choosestartbase(TVdatamodule& dm, const QString& storedbaseid);

// The six counts of the summary line.
struct SummaryCounts {
    int learned[2] = {0, 0};
    int due[2] = {0, 0};
    int learning[2] = {0, 0};

    // Counts for base b on day today (a whole day number: an element due later today is
    // not counted until tomorrow).
    static SummaryCounts read(TVdatamodule& dm, int base, int today);
};

// Elements of base b in direction d (0 or 1) with the given status; every element of the
// base when status is negative. From the kept counts, like SummaryCounts.
int countelementsbystatus(TVdatamodule& dm, int base, int direction, int status);

// " Element 3/120     English -> German : today repetitions 4 learned 7  ||  ..."
QString summarytext(int position, int maximum, const QString& set1, const QString& set2,
                    const SummaryCounts& c);

// The figures of the statistics pages and of the bases summaries, read for one base of
// the logged-in user. Element figures come from the counts the database keeps
// (LXELEMENTCOUNTS), never from the elements of a large base; time and sessions come from
// the user's own log rows. A base that is not the logged-in user's reads as empty.
#pragma once

#include <QList>
#include <QString>
#include <array>

class TVdatamodule;

// Whether base is one of the logged-in user's bases.
bool ownsbase(TVdatamodule& dm, int base);

// The element counts of a base by direction (0: set 1 -> set 2).
struct Tstatuscounts {
    qint64 total = 0;
    qint64 inrepetition[2] = {0, 0}; // status 1 or 2
    qint64 learned[2] = {0, 0};      // status 3
    qint64 due[2] = {0, 0};          // status 2, due by today
    qint64 outstanding[2] = {0, 0};  // status 1
    qint64 repetitions[2] = {0, 0};  // the sum of REPETITIONn

    // Any other status (0, NULL, a value outside 1 to 3) counts as still to learn.
    qint64 tolearn(int d) const { return total - inrepetition[d] - learned[d]; }
    // What the bottom line and the bases summary call today's work.
    qint64 todaywork(int d) const { return due[d] + outstanding[d]; }
    // Adds one kept count row: n elements of this direction and status, of which due
    // are due by today, with reps repetitions.
    void add(int direction, int status, qint64 n, qint64 due, qint64 reps);
};

// The nine figures of the general summary, both directions.
struct Tgeneralfigures {
    Tstatuscounts counts;
    double totaltime[2] = {0, 0}; // days
    qint64 sessions[2] = {0, 0};
};

// Reads every figure of base for the logged-in user on day today (a whole day number).
// Throws FbError when a read fails (nothing is returned half read).
Tgeneralfigures readgeneralfigures(TVdatamodule& dm, int base, int today);

// The planned repetitions: for each direction, the elements due on each of the forty days
// from today. Day 0 holds the overdue elements and every element in the learning phase;
// day i > 0 the elements due from day today + i up to the next day (half-open).
constexpr int plandays = 40;
struct Trepetitionplan {
    std::array<qint64, plandays> counts[2] = {};
    qint64 maximum[2] = {0, 0};

    // The bar of a day: its count as a whole percentage of the direction's largest.
    int percent(int direction, int row) const;
};
Trepetitionplan readrepetitionplan(TVdatamodule& dm, int base, int today);

// One base of the bases summary.
struct Tbasesummaryrow {
    int id = 0;
    QString name, set1name, set2name;
    qint64 total = 0;
    qint64 today[2] = {0, 0};   // due by today plus in the learning phase
    qint64 learned[2] = {0, 0};
};
// Every base of the logged-in user by name, with its counts on day today.
QList<Tbasesummaryrow> readbasessummary(TVdatamodule& dm, int today);

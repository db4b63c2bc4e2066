// The end of a learning session: the figures the summary shows and the session's row in
// the log (LXLOGS). The dialog is learning/ui/Ulearningsummary.
#pragma once

#include <QString>

class TVdatamodule;
class Tlearningsession;

struct Tsummaryfigures {
    int learning = 0;    // elements taken into the session
    int learned = 0;     // elements that passed and left
    double duration = 0; // days
    int repetitions = 0; // committed answers
    int right = 0;       // "very good" and "good"
    int wrong = 0;       // "bad" and "very bad"

    static Tsummaryfigures of(const Tlearningsession& s, double now);

    int learnedshare() const; // whole percent
    int efficiency() const;   // whole percent of right among right and wrong
};

// part / whole * 100 as a whole percent: the quotient in extended precision, times 100,
// rounded to single precision, then cut (2 of 3 gives 66). 0 when whole is 0.
int summarypercent(int part, int whole);

// The duration as a time of day in the given time format (the days of a session longer
// than a day are not shown; a time-zone part of the format is left out).
QString durationtext(double days, const QString& timeformat);

// Writes the session's log row when it has committed answers: direction, the logged-in
// user, base, the figures, the efficiency and now. False (reported) when the insert
// failed; true otherwise, also when no row was due.
bool writelogrow(TVdatamodule& dm, int base, int direction, const Tsummaryfigures& f, double now);

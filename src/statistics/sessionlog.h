// The log of learning sessions (LXLOGS) as the statistics show it: the logged-in user's
// sessions in one base and direction, and clearing them.
#pragma once

#include <QList>

class TVdatamodule;

struct Tsessionrow {
    int learningelements = 0;
    int learnedelements = 0;
    double learningtime = 0; // days
    int totalrepetitions = 0;
    int efficiency = 0;      // percent; a value outside 0 to 100 draws no bar
    double sessiondate = 0;  // days since 30 December 1899
};

// The user's sessions of base in direction (0 or 1), oldest first. Empty when the base
// is not the user's. Throws FbError when the read fails.
QList<Tsessionrow> readsessionlog(TVdatamodule& dm, int base, int direction);

// "CLEAR LOGS": asks "Do you really want to clear logs ?" and deletes the user's rows of
// base in direction in one transaction. Nothing is asked or deleted when the list shown
// is empty or the base is not the user's.
enum class Tclearlogs {
    nothing,   // nothing to clear, or not the user's base
    cancelled, // the question was not confirmed
    cleared,   // the rows are gone
    failed,    // the delete failed and was reported; the rows stay
};
Tclearlogs clearlogs(TVdatamodule& dm, int base, int direction, bool listed);

// A base of its own for learning tests: a user logged in, the base current, elements
// added with the learning state they need.
#pragma once

#include "support/testdatabase.h"

#include <QByteArray>
#include <QList>

// One direction's stored state.
struct Tstoredstate {
    int status = 0;
    int stage = 0;
    double next = 0; // NEXTACTIVITY
    int initialvalue = 0;
    int currentrepetition = 0;
};

class Tlearningbase {
public:
    Tlearningbase();
    TVdatamodule& dm() { return t.dm(); }

    // Appends element "word n" / "Wort n" (n counts from 1) with these states; its id.
    int add(const Tstoredstate& direction0, const Tstoredstate& direction1 = {});
    // count elements with the same states; their ids in order.
    QList<int> add(int count, const Tstoredstate& direction0, const Tstoredstate& direction1 = {});

    // The stored state columns of every element of the base, one text per element in
    // ORDERID order (to compare before and after).
    QStringList rows();

    TestDatabase t;
    ScriptedPrompter prompts;
    int user = 0;
    int base = 0;

private:
    int added_ = 0;
};

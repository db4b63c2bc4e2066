// The algorithm options of one base and direction: the learning options (how an element
// leaves the learning phase) and the retaining options (the sequence of retaining stages).
// Records, defaults and the lookups the scheduling rule uses; no database code here.
#pragma once

#include <array>
#include <QString>

// Marks, in the order of the data module's marknames.
enum Tmark { MARKVERYGOOD = 0, MARKGOOD = 1, MARKAVERAGE = 2, MARKBAD = 3, MARKVERYBAD = 4 };
constexpr int MARKCOUNT = 5;
constexpr int MAXCOUNTOFANSWERS = 5;
constexpr int MAXCOUNTOFSTAGES = 10;
constexpr int RETAININGRECORDS = MAXCOUNTOFSTAGES * MARKCOUNT; // 50
constexpr int MAXREPETITIONS = 5;
// The longest delay in days, and the highest output stage: one beyond the stages in
// force, which means remembered.
constexpr int MAXDELAY = 501;
constexpr int maxoutputstage(int countofstages) { return countofstages + 1; }

struct Tlearningoptions {
    // Right answers needed to leave the learning phase; 1 selects the one-answer table,
    // 2 or more the two-answer table.
    int countofanswers = 2;
    bool onlysuccessive = true;
    // One-answer table, by first answer.
    std::array<int, 5> outputstage1{4, 3, 2, 1, 1};
    std::array<int, 5> delay1{0, 10, 5, 2, 1};
    // Two-answer table, entry 5 * first + second.
    std::array<int, 25> outputstage2{4, 4, 3, 3, 2, //
                                     4, 4, 3, 3, 2, //
                                     4, 3, 3, 2, 2, //
                                     3, 3, 2, 2, 1, //
                                     3, 2, 2, 1, 1};
    std::array<int, 25> delay2{40, 30, 8, 4, 2, //
                               35, 25, 8, 4, 2, //
                               30, 20, 6, 4, 2, //
                               10, 9,  8, 2, 1, //
                               10, 10, 4, 2, 1};

    // The retaining stage entered after the first answers f and s (1 for answers outside
    // 0..4 and for stored values below 1).
    int learningoutputstage(int f, int s) const;
    // Days until due after the first answers f and s (1 for answers outside 0..4 and for
    // negative stored values; 0 stays 0).
    int learningdelay(int f, int s) const;

    // Stored as the absence of rows: count 2, flag set, the default two-answer table
    // (the one-answer table is not compared).
    bool isdefault() const;

    bool operator==(const Tlearningoptions&) const = default;
};

struct Tretainingoptions {
    int countofstages = 4;
    // Retaining record k (1..50) is index k - 1; it belongs to stage t and answer a with
    // k = 5 * (t - 1) + a + 1. Only the first 5 * countofstages records are in use.
    std::array<int, RETAININGRECORDS> outputstage{};
    std::array<int, RETAININGRECORDS> delay{};
    std::array<bool, RETAININGRECORDS> onlysuccessive{};
    std::array<int, RETAININGRECORDS> repetitions{};

    Tretainingoptions(); // the defaults

    // The record index (0-based) read for stage t and answer a; a stage outside
    // 1..countofstages reads stage I. -1 when the answer lies outside 0..4.
    int recordindex(int t, int a) const;

    int retainingoutputstage(int t, int a) const; // below 1 read as 1
    int retainingdelay(int t, int a) const;       // negative read as 1
    int retainingrepetitions(int t, int a) const; // below 1 read as 1
    bool retainingsuccessive(int t, int a) const;

    bool isdefault() const { return *this == Tretainingoptions(); }
    bool operator==(const Tretainingoptions&) const = default;
};

// "I" to "X" for stages 1 to 10, "-" for any other number.
QString stagename(int stage);

/*
 * Implements the option lookups the scheduling rule uses. Each lookup guards its answer indexes
 * and reads a stored value that cannot be used as 1. The same file holds the retaining defaults
 * and the stage names.
 */
#include "learning/learningoptions.h"

#include <algorithm>

namespace {

bool validanswer(int a) {
    return a >= 0 && a < MARKCOUNT;
}

} // namespace

int Tlearningoptions::learningoutputstage(int f, int s) const {
    if (!validanswer(f) || !validanswer(s)) return 1;
    // Example: with countofanswers 2, f 1 and s 2 read entry 7, which is output stage 3 and delay
    // 8 in the default tables.
    const int v = countofanswers == 1 ? outputstage1[f] : outputstage2[5 * f + s];
    return v < 1 ? 1 : v;
}

int Tlearningoptions::learningdelay(int f, int s) const {
    if (!validanswer(f) || !validanswer(s)) return 1;
    const int v = countofanswers == 1 ? delay1[f] : delay2[5 * f + s];
    // Unlike the output stage, a delay of 0 is kept; only a negative delay becomes 1.
    return v < 0 ? 1 : v;
}

bool Tlearningoptions::isdefault() const {
    // Compared against a default-constructed instance, leaving the one-answer table out.
    const Tlearningoptions d;
    return countofanswers == d.countofanswers && onlysuccessive == d.onlysuccessive &&
           outputstage2 == d.outputstage2 && delay2 == d.delay2;
}

Tretainingoptions::Tretainingoptions() {
    // Stages I to IV by answer "very good" .. "very bad": output stage, delay in days.
    static const int table[20][2] = {
        {3, 10}, {3, 9},  {2, 8}, {2, 2}, {1, 1}, // I
        {4, 30}, {3, 20}, {3, 6}, {2, 4}, {2, 2}, // II
        {4, 35}, {4, 25}, {3, 8}, {3, 4}, {2, 2}, // III
        {5, 40}, {4, 30}, {3, 8}, {3, 4}, {2, 2}, // IV
    };
    // All 50 records are filled first, then the first 20 are overwritten from the table. Stages V
    // to X therefore default to output stage 1, delay 1 and the successive flag, and every record
    // gets one repetition.
    outputstage.fill(1);
    delay.fill(1);
    onlysuccessive.fill(true);
    repetitions.fill(1);
    for (int k = 0; k < 20; ++k) {
        outputstage[k] = table[k][0];
        delay[k] = table[k][1];
    }
}

int Tretainingoptions::recordindex(int t, int a) const {
    if (!validanswer(a)) return -1;
    // A stored count of stages beyond the table cannot take a lookup past record 50.
    const int stages = std::min(countofstages, MAXCOUNTOFSTAGES);
    if (t < 1 || t > stages) t = 1;
    return 5 * (t - 1) + a;
}

int Tretainingoptions::retainingoutputstage(int t, int a) const {
    const int k = recordindex(t, a);
    if (k < 0 || outputstage[k] <= 0) return 1;
    return outputstage[k];
}

int Tretainingoptions::retainingdelay(int t, int a) const {
    const int k = recordindex(t, a);
    if (k < 0 || delay[k] < 0) return 1;
    return delay[k];
}

int Tretainingoptions::retainingrepetitions(int t, int a) const {
    const int k = recordindex(t, a);
    if (k < 0 || repetitions[k] <= 0) return 1;
    return repetitions[k];
}

bool Tretainingoptions::retainingsuccessive(int t, int a) const {
    const int k = recordindex(t, a);
    // An answer outside 0..4 is treated as requiring successive answers.
    return k < 0 ? true : onlysuccessive[k];
}

QString stagename(int stage) {
    static const char* const names[] = {"I",  "II",  "III",  "IV", "V",
                                        "VI", "VII", "VIII", "IX", "X"};
    if (stage < 1 || stage > MAXCOUNTOFSTAGES) return QStringLiteral("-");
    return QString::fromLatin1(names[stage - 1]);
}

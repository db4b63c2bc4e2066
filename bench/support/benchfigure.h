// The figures a benchmark prints: the first call and the best of a few runs by the wall
// clock, and the least CPU time of the process (the embedded engine works in it too: on
// a busy machine the steadier figure).
#pragma once

#include "support/bigbase.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <type_traits>

struct Figure {
    double first = 0, best = 1e18, cpu = 1e18;
    void add(int run, double ms, double cpums) {
        if (run == 0) first = ms;
        best = std::min(best, ms);
        cpu = std::min(cpu, cpums);
    }
};

// Runs work runs times (work() or work(run)), each time after prepare(run), which is not
// timed.
inline void noprepare(int) {}

template <typename Work, typename Prepare = void (&)(int)>
Figure measure(Work&& work, int runs = 3, Prepare&& prepare = noprepare) {
    Figure f;
    for (int i = 0; i < runs; ++i) {
        prepare(i);
        QElapsedTimer clock;
        const double cpu0 = cputimems();
        clock.start();
        if constexpr (std::is_invocable_v<Work, int>)
            work(i);
        else
            work();
        f.add(i, clock.nsecsElapsed() / 1e6, cputimems() - cpu0);
    }
    return f;
}

// A bare figure: work(run) returns the milliseconds of the bare work itself (without
// attaching); the CPU time is the whole run's.
template <typename Work, typename Prepare = void (&)(int)>
Figure measurebare(Work&& work, int runs = 3, Prepare&& prepare = noprepare) {
    Figure f;
    for (int i = 0; i < runs; ++i) {
        prepare(i);
        const double cpu0 = cputimems();
        const double ms = work(i);
        f.add(i, ms, cputimems() - cpu0);
    }
    return f;
}

inline void line(const char* what, const Figure& f, const char* target = "") {
    std::printf("%-46s first %9.2f  best %9.2f  CPU %9.2f ms  %s\n", what, f.first, f.best, f.cpu,
                target);
}

// Ours against the bare figure, by the best wall clock and by CPU time.
inline void ratio(const char* what, const Figure& ours, const Figure& bare, const char* target) {
    std::printf("%-46s %.2f x the bare figure (best), %.2f x (CPU)  %s\n", what,
                ours.best / bare.best, ours.cpu / bare.cpu, target);
}

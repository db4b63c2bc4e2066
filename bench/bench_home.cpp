// The home page on a base of 100,000 elements, against the bare read of the base's
// ID and ORDERID list in the same run:
//  (a) making the base current until its first element is shown (target: at most 1.5
//      times the bare read),
//  (b) 1,000 next/previous moves (target: under 1 ms a move),
//  (c) the summary line's six counts (target: under 50 ms for all six),
// and the peak memory of the process with the base open (target: under 200 MB).
#include "app/lxdatetime.h"
#include "mainwindow/homelogic.h"
#include "mainwindow/ui/Umyform.h"
#include "support/bigbase.h"
#include "support/testdatabase.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    constexpr int count = 100000;
    TestDatabase t;
    ScriptedPrompter prompts;
    TVdatamodule& dm = t.dm();
    dm.currentuserid = t.adduser("bench");
    const int base = makebigbase(dm, count);

    int rows = 0;
    double bare = 1e18;
    for (int i = 0; i < 3; ++i) bare = std::min(bare, barereadidlist(t.folder().databasefile(), base, &rows));

    TVFmainform w(dm);
    w.resize(1200, 800);
    w.show();
    QApplication::processEvents();
    w.startbasetimer()->stop();

    QElapsedTimer clock;
    double open = 1e18;
    for (int i = 0; i < 3; ++i) {
        clock.start();
        w.makebasecurrent(base);
        open = std::min(open, clock.nsecsElapsed() / 1e6);
    }

    clock.start();
    for (int i = 0; i < 500; ++i) w.elements().next(), w.showcurrentelement();
    for (int i = 0; i < 500; ++i) w.elements().prior(), w.showcurrentelement();
    const double moves = clock.nsecsElapsed() / 1e6;

    double counts = 1e18;
    for (int i = 0; i < 3; ++i) {
        clock.start();
        SummaryCounts::read(dm, base, Clock::today());
        counts = std::min(counts, clock.nsecsElapsed() / 1e6);
    }

    std::printf("base of %d elements (%d rows read bare)\n", count, rows);
    std::printf("bare read of ID and ORDERID     %8.1f ms\n", bare);
    std::printf("(a) make the base current       %8.1f ms   %.2f x the bare read (target: at most 1.5)\n", open,
                open / bare);
    std::printf("(b) 1,000 next/previous moves   %8.1f ms   %.3f ms a move (target: under 1)\n", moves,
                moves / 1000);
    std::printf("(c) the six summary counts      %8.1f ms   (target: under 50)\n", counts);
    std::printf("peak memory                     %8.1f MB   (target: under 200)\n", peakmemorymb());
    dm.exitconfirmed = true;
    return 0;
}

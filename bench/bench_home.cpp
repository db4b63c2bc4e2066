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

#include <cstdio>
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    constexpr int count = 100000;
    TestDatabase t;
    ScriptedPrompter prompts;
    TVdatamodule& dm = t.dm();
    dm.currentuserid = t.adduser("bench");
    const int base = makebigbase(dm, count);

    int rows = 0;

    TVFmainform w(dm);
    w.resize(1200, 800);
    w.show();
    QApplication::processEvents();
    w.startbasetimer()->stop();

    // Each figure is the best of three runs, by the wall clock and by the CPU time of
    // the process (the steadier one when the machine is busy).
    struct Figure {
        double wall = 1e18, cpu = 1e18;
    };
    auto measure = [](auto&& work) {
        Figure f;
        for (int i = 0; i < 3; ++i) {
            QElapsedTimer clock;
            const double cpu0 = cputimems();
            clock.start();
            work();
            f.wall = std::min(f.wall, clock.nsecsElapsed() / 1e6);
            f.cpu = std::min(f.cpu, cputimems() - cpu0);
        }
        return f;
    };
    Figure bare = measure([&] { barereadidlist(t.folder().databasefile(), base, &rows); });
    const Figure open = measure([&] { w.makebasecurrent(base); });
    const Figure moves = measure([&] {
        for (int i = 0; i < 500; ++i)
            w.elements().next(), w.showcurrentelement();
        for (int i = 0; i < 500; ++i)
            w.elements().prior(), w.showcurrentelement();
    });
    const Figure counts = measure([&] { SummaryCounts::read(dm, base, Clock::today()); });

    std::printf("base of %d elements (%d rows read bare)      wall clock      CPU time\n", count,
                rows);
    std::printf("bare read of ID and ORDERID           %8.1f ms   %8.1f ms\n", bare.wall, bare.cpu);
    std::printf("(a) make the base current             %8.1f ms   %8.1f ms   %.2f x the bare read "
                "(CPU; target: at "
                "most 1.5)\n",
                open.wall, open.cpu, open.cpu / bare.cpu);
    std::printf("(b) 1,000 next/previous moves         %8.1f ms   %8.1f ms   %.3f ms a move (CPU; "
                "target: under 1)\n",
                moves.wall, moves.cpu, moves.cpu / 1000);
    std::printf("(c) the six summary counts            %8.1f ms   %8.1f ms   (target: under 50)\n",
                counts.wall, counts.cpu);
    if (qEnvironmentVariableIsSet("BENCH_DETAIL")) {
        for (const char* cond :
             {"STATUS1=3", "STATUS1=2 AND NEXTACTIVITY1<=?", "STATUS1=1", "STATUS1=0"}) {
            const QString sql =
                QString("SELECT COUNT(ID) AS ELSUM FROM LXELEMENTS WHERE BASEID=? AND ") + cond;
            SqlParams params{base};
            if (QString(cond).contains('?')) params << Clock::today();
            const Figure f = measure([&] {
                dm.sharedquery2.open(sql, params);
                dm.sharedquery2.close();
            });
            std::printf("   %-40s %8.1f ms %8.1f ms\n", cond, f.wall, f.cpu);
        }
    }
    std::printf("peak memory                     %8.1f MB   (target: under 200)\n", peakmemorymb());
    dm.exitconfirmed = true;
    return 0;
}

// Learning sessions on a base of 100,000 elements (2,000 due, 1,000 outstanding, 50,000
// new in direction set 1 -> set 2), the database on disk:
//  (a) the start dialog's five counts together (target: under 50 ms),
//  (b) building each kind of queue (target: under 100 ms each), and all 100,000 due
//      (target: at most 1.5 times the bare read of the same IDs),
//  (c) taking in the next new element (target: under 5 ms),
//  (d) a mark in the running view, rule and progress display painted (target: under 2 ms
//      at the 95th percentile over 10,000),
//  (e) saving 1,000 answered elements in one transaction (target: under 100 ms and at most
//      1.5 times a bare API loop of the same UPDATEs),
//  (f) filling the selection with 100,000 new elements (target: at most 2 times the bare
//      read of those rows), and the selection dialog until it is painted.
// Each figure: the first call and the best of three by the wall clock, and the least CPU
// time of the process (the embedded engine runs in it), the steadier on a busy machine.
// BENCH_KEEP=FILE keeps a copy of the two bases instead of measuring.
#include "app/lxdatetime.h"
#include "learning/learningsession.h"
#include "learning/ui/Ulearning.h"
#include "learning/ui/Uselectingelements.h"
#include "mainwindow/ui/soundplayer.h"
#include "support/benchfigure.h"
#include "support/testdatabase.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <firebird/Interface.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <vector>

using namespace Firebird;

namespace {

// Answers every element of a selection "very good" (each passes and leaves), as the view
// does, so that the session holds them answered.
void answerall(TVdatamodule& dm, Tlearningsession& s) {
    do {
        s.loadcurrent(dm);
        const int d = s.directionnumber();
        const Tlearningelement after =
            markelement(*s.current(), MARKVERYGOOD, dm.learningoptions[d], dm.retainingoptions[d],
                        Clock::today());
        s.commit(after, MARKVERYGOOD, QString(), Clock::nowvalue());
    } while (s.takenext(dm));
}

// The same UPDATEs as a save in direction 1, through the bare client API in one
// transaction.
double barestore(const QString& dbfile, const QList<Tlearningelement>& records) {
    std::vector<std::vector<double>> rows;
    for (const Tlearningelement& e : records)
        rows.push_back({double(e.status), double(storedcurrentrepetition(e)), double(e.stage),
                        e.nextactivity, double(e.repetition),
                        double(packprogress(e.retaincount, e.retainrequired, e.retainsuccessive)),
                        double(e.firstanswer), double(e.secondanswer), double(e.id)});
    return bareexecuteloop(dbfile,
                           "UPDATE LXELEMENTS SET  STATUS2=?,CURRENTREPETITION2=?,STAGE2=?,"
                           "NEXTACTIVITY2=?,REPETITION2=?,INITIALVALUE2=?,FIRSTANSWER2=?,"
                           "SECONDANSWER2=?  WHERE ID=?",
                           rows);
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    constexpr int count = 100000;
    TestDatabase t;
    ScriptedPrompter prompts;
    TVdatamodule& dm = t.dm();
    dm.currentuserid = t.adduser("bench");
    const int today = Clock::today();
    // Direction 0: 50,000 new (even ORDERIDs), 1,000 outstanding, 2,000 due, the rest in a
    // stage and not due. Direction 1: every element due.
    const int base = makebigbase(dm, count, [today](int n) {
        Tbigstate s;
        if (n % 100 == 3) {
            s.status[0] = 1;
        } else if (n % 2 == 1) {
            s.status[0] = 2;
            s.stage[0] = 2;
            s.next[0] = n % 50 == 1 ? today - 1 : today + 30;
        }
        s.status[1] = 2;
        s.stage[1] = 1;
        s.next[1] = today - 1;
        return s;
    });
    // Every element new in both directions.
    const int newbase = makebigbase(dm, count, [](int) { return Tbigstate(); });
    // A fresh attachment: nothing of the set-up in its cache.
    dm.database.close();
    dm.openconnection();
    dm.currentbaseid = base;
    dm.loadcurrentbase();
    const QString dbfile = t.folder().databasefile();
    if (qEnvironmentVariableIsSet("BENCH_KEEP")) {
        // A copy of the bases to study plans with.
        dm.database.close();
        QFile::copy(dbfile, qEnvironmentVariable("BENCH_KEEP"));
        return 0;
    }

    std::printf("base of %d elements: 2,000 due, 1,000 outstanding, 50,000 new\n", count);
    Tsessioncounts counts;
    line("(a) the five counts", measure([&] { counts = countelements(dm, base, 0, today); }),
         "(target: under 50 ms)");
    std::printf("    total %d, to learn %d, outstanding %d, today %d, remembered %d\n", counts.total,
                counts.tolearn, counts.outstanding, counts.today, counts.remembered);

    const char* kinds[] = {"(b) queue: new material", "(b) queue: outstanding",
                           "(b) queue: repetitions"};
    for (int kind = 0; kind < 3; ++kind) {
        Tlearningsession s;
        const Figure f =
            measure([&] { s.build(dm, base, 0, kind, {}, 20, today, Clock::nowvalue()); });
        line(kinds[kind], f, "(target: under 100 ms)");
    }

    // All 100,000 due: direction 1.
    int rows = 0;
    Tlearningsession all;
    const Figure allqueue = measure(
        [&] { all.build(dm, base, 1, SESSIONREPETITIONS, {}, 20, today, Clock::nowvalue()); });
    const Figure bare = measure([&] {
        barereadrows(dbfile,
                     "SELECT ID,ORDERID FROM LXELEMENTS WHERE BASEID=? AND STATUS2=2 AND "
                     "NEXTACTIVITY2<=? ORDER BY ORDERID",
                     {double(base), double(today)}, &rows);
    });
    line("(b) queue: all 100,000 due", allqueue, "");
    line("    bare read of the same IDs", bare, "");
    std::printf("    %d records, %.2f x the bare read (CPU; target: at most 1.5)\n",
                int(all.queue.size()), allqueue.cpu / bare.cpu);

    // (c) New material: each answer takes in the next new element.
    {
        Tlearningsession s;
        s.build(dm, base, 0, SESSIONNEW, {}, 20, today, Clock::nowvalue());
        std::vector<double> takes;
        for (int i = 0; i < 200; ++i) {
            s.loadcurrent(dm);
            const Tlearningelement after = markelement(*s.current(), MARKVERYBAD,
                                                       dm.learningoptions[0],
                                                       dm.retainingoptions[0], today);
            s.commit(after, MARKVERYBAD, QString(), Clock::nowvalue());
            QElapsedTimer clock;
            clock.start();
            s.takenext(dm);
            takes.push_back(clock.nsecsElapsed() / 1e6);
        }
        const double first = takes.front();
        std::sort(takes.begin(), takes.end());
        std::printf("%-44s first %8.3f  median %7.3f  worst %7.3f ms  (target: under 5 ms)\n",
                    "(c) taking in the next new element", first, takes[takes.size() / 2],
                    takes.back());
    }

    // (d) Marks in the running view, painted.
    {
        Tsoundplayer sound(dm);
        TVFlearning view(dm, sound);
        view.resize(1200, 800);
        view.show();
        dm.sessionkind = SESSIONREPETITIONS;
        dm.learningdirection = 0;
        dm.writingmode = false;
        dm.onlyselecteditems = false;
        dm.elementsingroup = 20;
        view.start();
        view.nextclick();
        QApplication::processEvents();
        std::vector<double> marks;
        for (int i = 0; i < 10000; ++i) {
            QElapsedTimer clock;
            clock.start();
            view.choosemark(i % MARKCOUNT);
            QApplication::processEvents();
            marks.push_back(clock.nsecsElapsed() / 1e6);
        }
        const double first = marks.front();
        std::sort(marks.begin(), marks.end());
        std::printf("%-44s first %8.3f  p95 %8.3f ms  (target: under 2 ms at p95)\n",
                    "(d) a mark, rule and display painted", first, marks[marks.size() * 95 / 100]);
        dm.exitconfirmed = true;
    }

    // (e) Saving 1,000 answered elements (direction 1, each run its own thousand), against
    // the same UPDATEs through the bare API on other thousands.
    {
        QList<int> due;
        FbStatement q(dm.database, "SELECT FIRST 6000 ID FROM LXELEMENTS WHERE BASEID=? ORDER BY ORDERID");
        q.open({base});
        while (q.fetch()) due << static_cast<int>(q.toint64(0));
        q.close();
        Figure store, barefigure;
        int stored = 0;
        for (int i = 0; i < 3; ++i) {
            Tlearningsession ours, theirs;
            ours.build(dm, base, 1, SESSIONREPETITIONS, due.mid(2000 * i, 1000), 20, today,
                       Clock::nowvalue());
            theirs.build(dm, base, 1, SESSIONREPETITIONS, due.mid(2000 * i + 1000, 1000), 20,
                         today, Clock::nowvalue());
            answerall(dm, ours);
            answerall(dm, theirs);
            stored = int(ours.recordstostore().size());
            QElapsedTimer clock;
            double cpu0 = cputimems();
            clock.start();
            if (!storesession(dm, ours)) std::printf("    the save failed\n");
            store.add(i, clock.nsecsElapsed() / 1e6, cputimems() - cpu0);
            cpu0 = cputimems();
            const double ms = barestore(dbfile, theirs.recordstostore());
            barefigure.add(i, ms, cputimems() - cpu0);
        }
        line("(e) saving 1,000 answered elements", store, "(target: under 100 ms)");
        line("    bare API loop of 1,000 UPDATEs", barefigure, "");
        std::printf("    %d records stored, %.2f x the bare loop (CPU; target: at most 1.5)\n",
                    stored, store.cpu / barefigure.cpu);
    }

    // (f) The selection of 100,000 new elements.
    Myselectedelements list(MAXSELECTED);
    const Figure fill = measure([&] { fillselection(list, dm, newbase, 1, SESSIONNEW, today); });
    const Figure bareselect = measure([&] {
        barereadrows(dbfile,
                     "SELECT ID,ELEMENT1,ELEMENT2 FROM LXELEMENTS WHERE BASEID=? AND STATUS2=0 "
                     "ORDER BY ORDERID",
                     {double(newbase)}, &rows);
    });
    line("(f) filling the selection", fill, "");
    line("    bare read of those rows", bareselect, "");
    std::printf("    %d items, %.2f x the bare read (CPU; target: at most 2)\n", list.count(),
                fill.cpu / bareselect.cpu);
    dm.currentbaseid = newbase;
    dm.loadcurrentbase();
    const Figure dialog = measure(
        [&] {
            TVFselectingelements selection(dm, list, 1);
            selection.show();
            QApplication::processEvents();
            selection.grab();
        },
        1);
    line("    the selection dialog shown and painted", dialog, "");
    std::printf("peak memory %.1f MB\n", peakmemorymb());
    dm.exitconfirmed = true;
    return 0;
}

// The statistics pages and the bases summary on large bases, the database on disk,
// painting included (each figure: the first call and the best of three):
//  (a) each of the five pages inside the main window at 1200 x 800, from its refill to
//      painted, on a base of 100,000 elements (half new, 5% learning, 35% retaining from
//      30 days ago to 90 ahead with a tenth of them at a time of day, 10% learned, 1,000
//      per direction over 10 repetitions) with 10,000 log rows of the user among 100,000
//      (target: under 100 ms each); GENERAL, REPETITIONS and PIE DIAGRAM also on
//      1,000,000 elements;
//  (b) DIFFICULT ELEMENTS listing 100,000 elements per direction, and "VIEW ..." on a day
//      of 100,000 elements, against a bare client read of the same rows in the same run
//      (target: at most 2 times the bare read);
//  (c) "YOUR BASES" over 100 bases of 10,000 elements, painted (target: under 300 ms),
//      beside the same figures as one COUNT per base and figure through the bare API;
// and the peak memory of the process.
#include "app/lxdatetime.h"
#include "mainwindow/ui/Umyform.h"
#include "statistics/elementlists.h"
#include "statistics/ui/Ushowelements.h"
#include "statistics/ui/Usummary.h"
#include "statistics/ui/statisticsviews.h"
#include "support/bigbase.h"
#include "support/testdatabase.h"

#include <cstdio>
#include <cstring>
#include <QApplication>
#include <QElapsedTimer>
#include <QTabWidget>
#include <QTimer>

using namespace Firebird;

namespace {

struct Figure {
    double first = 0, best = 1e18;
};

template <typename F> Figure measure(F&& work, int runs = 3) {
    Figure f;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer clock;
        clock.start();
        work();
        const double ms = clock.nsecsElapsed() / 1e6;
        if (i == 0) f.first = ms;
        f.best = std::min(f.best, ms);
    }
    return f;
}

// The mix of states of the big bases.
Tbigstate mixed(int n, int today) {
    Tbigstate s;
    const int k = n % 100;
    for (int d = 0; d < 2; ++d) {
        if (k < 50) {
            s.status[d] = 0;
        } else if (k < 55) {
            s.status[d] = 1;
        } else if (k < 90) {
            s.status[d] = 2;
            s.stage[d] = 1 + n % 5;
            s.next[d] = today - 30 + (n * 7 + d) % 121 + (n % 10 == 3 ? 0.4 : 0.0);
        } else {
            s.status[d] = 3;
        }
        // 1,000 of every 100,000 elements (per direction) over 10 repetitions.
        s.repetitions[d] = (n + d * 37) % 100 == 1 ? 11 + n % 20 : n % 6;
    }
    return s;
}

void addlogs(TVdatamodule& dm, int base, int others, int count, int today) {
    FbTransaction tra(dm.database);
    FbStatement insert(dm.database,
                       "INSERT INTO LXLOGS(DIRECTION,USERID,BASEID,LEARNINGELEMENTS,LEARNEDELEMENTS,"
                       "LEARNINGTIME,TOTALREPETITIONS,EFFICIENCY,SESSIONDATE) VALUES(?,?,?,?,?,?,?,?,?)");
    for (int i = 0; i < count; ++i) {
        const bool mine = i % 10 == 0;
        insert.execute({i % 2, mine ? dm.currentuserid : others, mine ? base : base + 1 + i % 7, 20,
                        i % 20, 0.003 * (i % 50), 40, i % 101, today - 2000 + i / 50.0});
    }
    tra.commit();
}

// The bases summary's figures the way the Part counts them: five COUNTs per base, each
// through the bare client API on one attachment, the statements prepared once.
double barebasecounts(const QString& dbfile, const QList<int>& bases, int today) {
    Tbareattachment bare(dbfile);
    ThrowStatusWrapper& st = bare.status();
    IAttachment* att = bare.attachment;
    const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed,
                                 isc_tpb_rec_version, isc_tpb_wait};
    QElapsedTimer clock;
    clock.start();
    ITransaction* tra = att->startTransaction(&st, sizeof tpb, tpb);
    const char* sqls[] = {
        "SELECT COUNT(ID) FROM LXELEMENTS WHERE BASEID=?",
        "SELECT COUNT(ID) FROM LXELEMENTS WHERE BASEID=? AND STATUS1=2 AND NEXTACTIVITY1<=?",
        "SELECT COUNT(ID) FROM LXELEMENTS WHERE BASEID=? AND STATUS1=1",
        "SELECT COUNT(ID) FROM LXELEMENTS WHERE BASEID=? AND STATUS1=3",
        "SELECT COUNT(ID) FROM LXELEMENTS WHERE BASEID=? AND STATUS2=2 AND NEXTACTIVITY2<=?",
        "SELECT COUNT(ID) FROM LXELEMENTS WHERE BASEID=? AND STATUS2=1",
        "SELECT COUNT(ID) FROM LXELEMENTS WHERE BASEID=? AND STATUS2=3",
    };
    long long sum = 0;
    for (const char* sql : sqls) {
        IStatement* stmt = att->prepare(&st, tra, 0, sql, 3, IStatement::PREPARE_PREFETCH_METADATA);
        IMessageMetadata* in = stmt->getInputMetadata(&st);
        IMessageMetadata* out = stmt->getOutputMetadata(&st);
        std::vector<unsigned char> inbuf(in->getMessageLength(&st), 0), outbuf(out->getMessageLength(&st));
        for (int base : bases) {
            std::memcpy(&inbuf[in->getOffset(&st, 0)], &base, 4);
            if (in->getCount(&st) > 1) {
                const double d = today;
                std::memcpy(&inbuf[in->getOffset(&st, 1)], &d, 8);
            }
            stmt->execute(&st, tra, in, inbuf.data(), out, outbuf.data());
            long long n = 0;
            std::memcpy(&n, &outbuf[out->getOffset(&st, 0)], 8);
            sum += n;
        }
        in->release();
        out->release();
        stmt->free(&st);
    }
    tra->commit(&st);
    return clock.nsecsElapsed() / 1e6 + (sum < 0 ? 1 : 0);
}

void line(const char* what, const Figure& f, const char* target) {
    std::printf("%-52s %8.1f ms %8.1f ms   %s\n", what, f.first, f.best, target);
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestDatabase t;
    ScriptedPrompter prompts;
    TVdatamodule& dm = t.dm();
    dm.currentuserid = t.adduser("bench");
    const int others = t.adduser("others");
    const int today = Clock::today();
    const QString dbfile = t.folder().databasefile();

    QElapsedTimer building;
    building.start();
    const int base = makebigbase(dm, 100000, [today](int n) { return mixed(n, today); }, "Hundred thousand");
    addlogs(dm, base, others, 100000, today);
    const int million = makebigbase(dm, 1000000, [today](int n) { return mixed(n, today); }, "Million");
    // 100,000 elements, all due on one day and all over 10 repetitions in both directions.
    const int oneday = makebigbase(dm, 100000, [today](int n) {
        Tbigstate s;
        s.status[0] = s.status[1] = 2;
        s.next[0] = s.next[1] = today + 3 + (n % 2 ? 0.5 : 0.0);
        s.repetitions[0] = 11 + n % 50;
        s.repetitions[1] = 11 + n % 30;
        return s;
    }, "One day");
    // The hundred bases belong to a user of their own.
    const int me = dm.currentuserid;
    const int many = t.adduser("many");
    dm.currentuserid = many;
    QList<int> hundred;
    for (int i = 0; i < 100; ++i)
        hundred << makebigbase(dm, 10000, [today](int n) { return mixed(n, today); },
                               QString("Base %1").arg(i, 3, 10, QChar('0')));
    dm.currentuserid = me;
    std::printf("(bases built in %.0f s)\n\n", building.elapsed() / 1000.0);

    TVFmainform w(dm);
    w.resize(1200, 800);
    w.show();
    QApplication::processEvents();
    w.startbasetimer()->stop();
    auto* right = w.findChild<QTabWidget*>("Vpagecontrolright");
    auto* pages = w.findChild<QTabWidget*>("Vpagecontroladministration");
    auto showbase = [&](int b) {
        right->setCurrentIndex(0);
        w.makebasecurrent(b);
        right->setCurrentIndex(2);
        QApplication::processEvents();
    };
    // One page: its first showing creates it; each run after is a refill, then painted.
    auto page = [&](int index) {
        pages->setCurrentIndex(index);
        QApplication::processEvents();
        return measure([&] {
            w.statistics()->showpage(index);
            QApplication::processEvents();
            w.repaint();
        });
    };

    std::printf("%-52s %11s %11s\n", "", "first", "best of 3");
    const char* names[] = {"SESSIONS", "DIFFICULT ELEMENTS", "REPETITIONS", "PIE DIAGRAM", "GENERAL"};
    showbase(base);
    for (int i = 0; i < TVstatisticsviews::pagecount; ++i)
        line(qPrintable(QString("(a) %1, 100,000 elements").arg(names[i])), page(i), "(target: under 100)");
    showbase(million);
    for (int i : {TVstatisticsviews::general, TVstatisticsviews::repetitions, TVstatisticsviews::piediagram})
        line(qPrintable(QString("(a) %1, 1,000,000 elements").arg(names[i])), page(i), "(target: under 100)");

    // (b) Long lists against the bare read of the same rows.
    showbase(oneday);
    pages->setCurrentIndex(TVstatisticsviews::difficultelements);
    QApplication::processEvents();
    int rows = 0, more = 0;
    const Figure difficult = page(TVstatisticsviews::difficultelements);
    const Figure bare = measure([&] {
        barereadrows(dbfile, "SELECT ID,ELEMENT1,ELEMENT2,REPETITION1 FROM LXELEMENTS WHERE BASEID=? AND "
                             "REPETITION1>10 ORDER BY REPETITION1,ID", {double(oneday)}, &rows);
        barereadrows(dbfile, "SELECT ID,ELEMENT1,ELEMENT2,REPETITION2 FROM LXELEMENTS WHERE BASEID=? AND "
                             "REPETITION2>10 ORDER BY REPETITION2,ID", {double(oneday)}, &more);
    });
    std::printf("\n");
    line(qPrintable(QString("(b) DIFFICULT ELEMENTS, %1 + %2 listed").arg(rows).arg(more)), difficult, "");
    line("    bare read of the same rows", bare, "");
    std::printf("    %.2f x the bare read (best; target: at most 2)\n", difficult.best / bare.best);

    const Tboundstatement day = dayelementsstatement(oneday, 0, 3, today);
    const Figure view = measure([&] {
        TVFshowelements dialog(dm, &w);
        dialog.setstatement(day);
        dialog.show();
        QApplication::processEvents();
        dialog.repaint();
        rows = int(dialog.rows().size());
    });
    const Figure bareday = measure([&] {
        barereadrows(dbfile, "SELECT ID,ELEMENT1,ELEMENT2 FROM LXELEMENTS WHERE BASEID=? AND (STATUS1=2 AND "
                             "NEXTACTIVITY1>=? AND NEXTACTIVITY1<?) ORDER BY ORDERID",
                     {double(oneday), double(today + 3), double(today + 4)}, &more);
    });
    line(qPrintable(QString("(b) VIEW ... on a day of %1 elements").arg(rows)), view, "");
    line(qPrintable(QString("    bare read of the same %1 rows").arg(more)), bareday, "");
    std::printf("    %.2f x the bare read (best; target: at most 2)\n", view.best / bareday.best);

    // (c) The bases summary.
    dm.currentuserid = many;
    const Figure summary = measure([&] {
        TUFsummary dialog(dm, &w);
        dialog.prepare(hundred.first());
        dialog.show();
        QApplication::processEvents();
        dialog.repaint();
        rows = int(dialog.rows().size());
    });
    const Figure barecounts = measure([&] { barebasecounts(dbfile, hundred, today); });
    std::printf("\n");
    line(qPrintable(QString("(c) YOUR BASES, %1 bases, painted").arg(rows)), summary, "(target: under 300)");
    line("    one COUNT per base and figure, bare API (100 bases)", barecounts, "");
    dm.currentuserid = me;
    std::printf("\npeak memory %.0f MB\n", peakmemorymb());
    dm.exitconfirmed = true;
    return 0;
}

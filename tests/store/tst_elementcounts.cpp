// The element counts the database keeps per base, direction, status and due day agree
// with counting the elements themselves, whatever is done to the elements.
#include "mainwindow/homelogic.h"
#include "store/elementcounts.h"
#include "store/fbdatabase.h"
#include "support/elementcountcheck.h"
#include "support/testdatabase.h"

#include <QRandomGenerator>
#include <algorithm>
#include <iterator>
#include <limits>
#include <QTest>

class TestElementCounts : public QObject {
    Q_OBJECT

    static int count(TVdatamodule& dm, const QString& sql, const SqlParams& params) {
        dm.sharedquery1.open(sql, params);
        const int n = dm.sharedquery1.field("N").asinteger();
        dm.sharedquery1.close();
        return n;
    }

    // Every count the program asks for agrees with the elements, before and after the
    // rows are folded; folded, each figure is one row above 0.
    static void verify(TVdatamodule& dm, const QList<int>& bases, int today) {
        const QString before = elementcountsdiffer(dm, bases, today);
        QVERIFY2(before.isEmpty(), qPrintable(before));
        QVERIFY(foldelementcounts(dm.database));
        const QString after = elementcountsdiffer(dm, bases, today);
        QVERIFY2(after.isEmpty(), qPrintable("folded: " + after));
        const ElementCountRows rows = elementcountrows(dm);
        QCOMPARE(rows.notpositive, 0);
        QCOMPARE(rows.split, 0);
    }

    // Every figure held agrees with the elements, before and after the rows are folded.
    static void verifyfigures(TVdatamodule& dm) {
        const QString after = elementcountfiguresdiffer(dm);
        QVERIFY2(after.isEmpty(), qPrintable(after));
        QVERIFY(foldelementcounts(dm.database));
        const QString folded = elementcountfiguresdiffer(dm);
        QVERIFY2(folded.isEmpty(), qPrintable("folded: " + folded));
    }

    // An element with its state in both directions.
    static inline const QString insert =
        "INSERT INTO LXELEMENTS(ID,BASEID,ORDERID,STATUS1,NEXTACTIVITY1,REPETITION1,"
        "STATUS2,NEXTACTIVITY2,REPETITION2) VALUES(?,?,?,?,?,?,?,?,?)";

    // Runs statements, keeping the errors of those that fail.
    struct Statements {
        TVdatamodule& dm;
        QStringList failed;
        void operator()(const QString& sql, const SqlParams& params = {}) {
            if (dm.executequery(sql, params)) failed << dm.lasterror();
        }
    };

private slots:
    void followseverychange() {
        TestDatabase t;
        TVdatamodule& dm = t.dm();
        ScriptedPrompter prompts;
        const int today = 46000;
        const QList<int> bases{11, 12};
        QRandomGenerator rng(7);
        auto randomstate = [&]() -> SqlParams {
            SqlParams p;
            for (int d = 0; d < 2; ++d) {
                const int status = static_cast<int>(rng.bounded(5)) -
                                   (rng.bounded(6) == 0 ? 5 : 0); // some NULLs below
                const double next = today - 2 + rng.bounded(5) + (rng.bounded(2) ? 0.5 : 0.0);
                p << (status < 0 ? QVariant() : QVariant(std::min(status, 3))) << next;
            }
            return p;
        };
        int id = 0;
        for (int i = 0; i < 60; ++i)
            dm.executequery(
                "INSERT INTO "
                "LXELEMENTS(ID,BASEID,ORDERID,STATUS1,NEXTACTIVITY1,STATUS2,NEXTACTIVITY2) "
                "VALUES(?,?,?,?,?,?,?)",
                SqlParams{++id, bases[i % 2], i} + randomstate());
        // A row added without any state (as the main window adds one).
        dm.executequery("INSERT INTO LXELEMENTS(ID,BASEID,ORDERID) VALUES(?,?,1)",
                        {++id, bases[0]});
        verify(dm, bases, today);

        for (int i = 0; i < 80; ++i) {
            const int target = 1 + static_cast<int>(rng.bounded(id));
            dm.executequery("UPDATE LXELEMENTS SET "
                            "STATUS1=?,NEXTACTIVITY1=?,STATUS2=?,NEXTACTIVITY2=? WHERE ID=?",
                            randomstate() + SqlParams{target});
        }
        dm.executequery("UPDATE LXELEMENTS SET NEXTACTIVITY1=NEXTACTIVITY1+1 WHERE STATUS1=2");
        dm.executequery("UPDATE LXELEMENTS SET BASEID=? WHERE ID<=10",
                        {bases[1]});                                // moved to another base
        dm.executequery("UPDATE LXELEMENTS SET ORDERID=ORDERID+1"); // nothing counted changes
        verify(dm, bases, today);

        dm.executequery("DELETE FROM LXELEMENTS WHERE ID>50");
        {
            FbTransaction tra(dm.database); // abandoned work leaves the counts as they were
            dm.executequery("DELETE FROM LXELEMENTS");
            QVERIFY(!foldelementcounts(dm.database)); // never inside the caller's work
        }
        verify(dm, bases, today);
        dm.executequery("DELETE FROM LXBASES");
        dm.runorphancleanup(); // the elements of deleted bases go, and their counts with them
        QCOMPARE(count(dm, "SELECT COALESCE(SUM(ABS(ELEMENTS)),0) AS N FROM (SELECT SUM(ELEMENTS) AS "
                           "ELEMENTS FROM LXELEMENTCOUNTS GROUP BY BASEID,DIRECTION,STATUS,DUEDAY)",
                       {}),
                 0);
        QVERIFY(foldelementcounts(dm.database));
        QCOMPARE(count(dm, "SELECT COUNT(*) AS N FROM LXELEMENTCOUNTS", {}), 0);
    }

    // Many changes in one transaction (as an import, a session's save or a move do): every
    // kind of counted change in both directions, an element removed and one with the same
    // state added again, dates beyond the calendar, repetitions. The counts agree inside
    // the transaction and after it, its rows are its own, and no row of an earlier
    // transaction changes.
    void followsonetransaction() {
        TestDatabase t;
        TVdatamodule& dm = t.dm();
        ScriptedPrompter prompts;
        const int today = 46000;
        const QList<int> bases{21, 22, 23};
        QRandomGenerator rng(11);
        auto status = [&]() { return rng.bounded(8) == 0 ? QVariant() : QVariant(rng.bounded(4)); };
        auto date = [&]() -> QVariant {
            switch (rng.bounded(10)) {
            case 0:
                return 0.0; // as an element never repeated keeps it
            case 1:
                return rng.bounded(2) ? 1e9 : -1e9; // beyond the calendar either way
            default:
                return today - 2 + rng.bounded(5) + rng.bounded(4) * 0.25;
            }
        };
        auto repetitions = [&]() {
            return rng.bounded(9) == 0 ? QVariant() : QVariant(rng.bounded(12));
        };
        auto state = [&]() {
            return SqlParams{status(), date(), repetitions(), status(), date(), repetitions()};
        };
        Statements run{dm, {}};
        QStringList& failed = run.failed;
        QList<int> ids;
        int id = 0;
        for (int i = 0; i < 30; ++i) { // an earlier transaction's rows
            run(insert, SqlParams{++id, bases[i % 3], id} + state());
            ids << id;
        }
        auto otherrows = [&] {
            QStringList r;
            dm.sharedquery1.open(
                "SELECT BASEID,DIRECTION,STATUS,DUEDAY,WHOLEDAY,ELEMENTS,REPETITIONS,TXID "
                "FROM LXELEMENTCOUNTS WHERE TXID<>CURRENT_TRANSACTION "
                "ORDER BY BASEID,DIRECTION,STATUS,DUEDAY,WHOLEDAY,TXID");
            while (!dm.sharedquery1.eof()) {
                QStringList values;
                for (const char* f : {"BASEID", "DIRECTION", "STATUS", "DUEDAY", "WHOLEDAY",
                                      "ELEMENTS", "REPETITIONS", "TXID"})
                    values << dm.sharedquery1.field(f).asstring();
                r << values.join('|');
                dm.sharedquery1.next();
            }
            dm.sharedquery1.close();
            return r;
        };
        QVERIFY2(failed.isEmpty(), qPrintable(failed.join('\n')));
        const QStringList earlier = otherrows();
        QVERIFY(!earlier.isEmpty());
        const QString columns[] = {"STATUS1", "NEXTACTIVITY1", "REPETITION1",
                                   "STATUS2", "NEXTACTIVITY2", "REPETITION2"};
        {
            FbTransaction tra(dm.database);
            for (int i = 0; i < 300; ++i) {
                const int target = ids.isEmpty() ? 0 : ids[rng.bounded(int(ids.size()))];
                switch (ids.isEmpty() ? 0 : rng.bounded(8)) {
                case 0:
                case 1: { // mostly the next ID; now and then past a gap, or below 0
                    id += rng.bounded(5) == 0 ? 2 + rng.bounded(3) : 1;
                    const int added = rng.bounded(12) == 0 ? -id : id;
                    run(insert, SqlParams{added, bases[rng.bounded(3)], id} + state());
                    ids << added;
                    break;
                }
                case 2: { // one column of either direction
                    const int c = rng.bounded(6);
                    const QVariant value = c % 3 == 0   ? status()
                                           : c % 3 == 1 ? date()
                                                        : repetitions();
                    run("UPDATE LXELEMENTS SET " + columns[c] + "=? WHERE ID=?", {value, target});
                    break;
                }
                case 3: // the whole state
                    run("UPDATE LXELEMENTS SET STATUS1=?,NEXTACTIVITY1=?,REPETITION1=?,"
                        "STATUS2=?,NEXTACTIVITY2=?,REPETITION2=? WHERE ID=?",
                        state() + SqlParams{target});
                    break;
                case 4: // to another base, or nothing counted
                    run(rng.bounded(2) ? "UPDATE LXELEMENTS SET BASEID=? WHERE ID=?"
                                       : "UPDATE LXELEMENTS SET ORDERID=? WHERE ID=?",
                        {bases[rng.bounded(3)], target});
                    break;
                case 5: // removed, and an element in the same state added again
                    run("INSERT INTO LXELEMENTS(ID,BASEID,ORDERID,STATUS1,NEXTACTIVITY1,"
                        "REPETITION1,STATUS2,NEXTACTIVITY2,REPETITION2) SELECT ?,BASEID,"
                        "ORDERID,STATUS1,NEXTACTIVITY1,REPETITION1,STATUS2,NEXTACTIVITY2,"
                        "REPETITION2 FROM LXELEMENTS WHERE ID=?",
                        {++id, target});
                    ids << id;
                    [[fallthrough]];
                default:
                    run("DELETE FROM LXELEMENTS WHERE ID=?", {target});
                    ids.removeOne(target);
                }
            }
            // Many rows at once.
            run("UPDATE LXELEMENTS SET REPETITION2=COALESCE(REPETITION2,0)+1, "
                "NEXTACTIVITY1=NEXTACTIVITY1+0.5 WHERE MOD(ID,3)=0");
            run("DELETE FROM LXELEMENTS WHERE MOD(ID,7)=0");
            settleelementcounts(dm.database); // as every reader of the counts does first
            const QString inside = elementcountsdiffer(dm, bases, today);
            QVERIFY2(failed.isEmpty(), qPrintable(failed.join('\n')));
            QVERIFY2(inside.isEmpty(), qPrintable("in the transaction: " + inside));
            QCOMPARE(otherrows(), earlier);
            tra.commit();
        }
        verify(dm, bases, today);
        QVERIFY(prompts.shown.isEmpty());
    }

    // Elements added in bulk are counted once the block of their IDs is written: whatever
    // the transaction does to the block's elements before (changes, removals, a failed
    // insert, an ID moved into or out of the block), the counts agree after
    // countelementsnow, and a block left open is counted at commit.
    void countsablocklater() {
        TestDatabase t;
        TVdatamodule& dm = t.dm();
        ScriptedPrompter prompts;
        const int today = 46000;
        const QList<int> bases{31, 32};
        auto state = [&](int i) {
            const int status2 = (i / 2) % 4; // no date only outside a retaining stage
            return SqlParams{i % 4, today - 2 + i % 5 + 0.5, i % 3, status2,
                             i % 7 == 0 && status2 != 2 ? QVariant() : QVariant(today + i % 3), i % 5};
        };
        Statements run{dm, {}};
        QStringList& failed = run.failed;
        for (int i = 1; i <= 10; ++i) run(insert, SqlParams{i, bases[i % 2], i} + state(i));
        {
            FbTransaction tra(dm.database);
            countelementslater(dm.database, 101, 140);
            for (int i = 101; i <= 140; ++i) run(insert, SqlParams{i, bases[i % 2], i} + state(i));
            run(insert, SqlParams{11, bases[0], 11} + state(11)); // outside the block
            run("UPDATE LXELEMENTS SET STATUS1=2,NEXTACTIVITY1=?,REPETITION2=9 WHERE ID IN (102,3)",
                {today + 0.25});
            run("DELETE FROM LXELEMENTS WHERE ID IN (103,4)");
            run("UPDATE LXELEMENTS SET ID=200 WHERE ID=104"); // out of the block
            run("DELETE FROM LXELEMENTS WHERE ID=139");
            run("UPDATE LXELEMENTS SET ID=139 WHERE ID=5"); // into it
            run("UPDATE LXELEMENTS SET BASEID=? WHERE ID=105", {bases[0]});
            QVERIFY2(failed.isEmpty(), qPrintable(failed.join('\n')));
            bool refused = false;
            try { // the ID is taken: the statement fails and changes nothing
                dm.database.execute(insert, SqlParams{106, bases[0], 1} + state(1));
            } catch (const FbError&) {
                refused = true;
            }
            QVERIFY(refused);
            QVERIFY(!elementcountsdiffer(dm, bases, today).isEmpty()); // not counted yet
            countelementsnow(dm.database);
            const QString inside = elementcountsdiffer(dm, bases, today);
            QVERIFY2(inside.isEmpty(), qPrintable("in the transaction: " + inside));
            run("UPDATE LXELEMENTS SET STATUS2=1 WHERE ID=107"); // counted at once again
            countelementslater(dm.database, 301, 320);
            for (int i = 301; i <= 320; ++i) run(insert, SqlParams{i, bases[i % 2], i} + state(i));
            run("UPDATE LXELEMENTS SET REPETITION1=4 WHERE ID IN (301,107)");
            QVERIFY2(failed.isEmpty(), qPrintable(failed.join('\n')));
            tra.commit(); // counts the open block
        }
        verify(dm, bases, today);
        {
            FbTransaction tra(dm.database); // abandoned: nothing counted
            countelementslater(dm.database, 401, 410);
            for (int i = 401; i <= 410; ++i) run(insert, SqlParams{i, bases[0], i} + state(i));
        }
        run(insert, SqlParams{402, bases[0], 1} + state(2)); // counted one by one again
        QVERIFY2(failed.isEmpty(), qPrintable(failed.join('\n')));
        verify(dm, bases, today);
        QVERIFY(prompts.shown.isEmpty());
    }

    // A block counted later gives every figure the elements' own count would give, for
    // any state (no status, no date in a retaining stage, whole and part days, days
    // before and beyond the calendar, no repetitions) and for blocks at the edges of the
    // IDs: below 0, holding nothing, the largest IDs.
    void countsablockinanystate_data() {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::newRow("ordinary") << 501 << 560;
        QTest::newRow("first below 0") << -20 << 15;
        QTest::newRow("all below 0") << -30 << -10;
        QTest::newRow("last before first") << 560 << 501;
        QTest::newRow("largest IDs") << 2147483600 << 2147483647;
    }
    void countsablockinanystate() {
        QFETCH(int, first);
        QFETCH(int, last);
        TestDatabase t;
        TVdatamodule& dm = t.dm();
        ScriptedPrompter prompts;
        QRandomGenerator rng(17);
        auto status = [&]() { return rng.bounded(6) == 0 ? QVariant() : QVariant(rng.bounded(2) ? 2 : rng.bounded(4)); };
        const QVariant dates[] = {QVariant(), 0.0, 46000.0, 46000.25, 46000.75, -1.5, -693594.0, -693594.5,
                                  2958465.5, 2958466.0, 1e9, -1e9};
        auto state = [&] {
            SqlParams p;
            for (int d = 0; d < 2; ++d)
                p << status() << dates[rng.bounded(int(std::size(dates)))]
                  << (rng.bounded(5) == 0 ? QVariant() : QVariant(rng.bounded(12)));
            return p;
        };
        Statements run{dm, {}};
        QStringList& failed = run.failed;
        const qint64 low = std::min(first, last) - 5;
        const qint64 high = std::min<qint64>(std::max(first, last) + 5, std::numeric_limits<int>::max());
        {
            FbTransaction tra(dm.database);
            countelementslater(dm.database, first, last);
            for (qint64 id = low; id <= high; ++id)
                run(insert, SqlParams{int(id), 51 + int(id & 1), int(id & 0xffff)} + state());
            run("UPDATE LXELEMENTS SET STATUS2=2,NEXTACTIVITY2=NULL WHERE MOD(ID,5)=0");
            run("DELETE FROM LXELEMENTS WHERE MOD(ID,7)=0");
            QVERIFY2(failed.isEmpty(), qPrintable(failed.join('\n')));
            countelementsnow(dm.database);
            const QString inside = elementcountfiguresdiffer(dm);
            QVERIFY2(inside.isEmpty(), qPrintable("in the transaction: " + inside));
            tra.commit();
        }
        verifyfigures(dm);
        QVERIFY(prompts.shown.isEmpty());
    }

    // Elements inserted one at a time gather into the transaction's block while their IDs
    // follow on, and an element with any other ID is counted at once: in whatever
    // order the IDs come, with the elements changed, removed or their IDs moved meanwhile,
    // and with a statement undone after its rows joined the block, the program's readers
    // in the transaction, the figures after commit and after folding agree with the
    // elements; an abandoned transaction counts nothing.
    void gathersinsertsinablock_data() {
        QTest::addColumn<QList<int>>("order");
        QList<int> consecutive, gaps, descending, acrosszero, largest;
        for (int i = 1; i <= 40; ++i) consecutive << i;
        for (int i : {1, 2, 3, 10, 11, 12, 5, 6, 13, 7, 4, 14, 30, 31, 8, 9})
            gaps << i; // back into a gap, onto a counted block's end
        for (int i = 40; i >= 1; --i) descending << i;
        for (int i = -6; i <= 6; ++i) acrosszero << i;
        for (qint64 i = std::numeric_limits<int>::max() - 12; i <= std::numeric_limits<int>::max(); ++i)
            largest << int(i);
        QTest::newRow("consecutive") << consecutive;
        QTest::newRow("with gaps") << gaps;
        QTest::newRow("descending") << descending;
        QTest::newRow("across 0") << acrosszero;
        QTest::newRow("largest IDs") << largest;
    }
    void gathersinsertsinablock() {
        QFETCH(QList<int>, order);
        TestDatabase t;
        TVdatamodule& dm = t.dm();
        ScriptedPrompter prompts;
        QRandomGenerator rng(23);
        const QList<int> bases{61, 62};
        auto state = [&] {
            SqlParams p;
            for (int d = 0; d < 2; ++d)
                p << QVariant(rng.bounded(4)) << QVariant(46000.0 + rng.bounded(3) + 0.5) << QVariant(rng.bounded(9));
            return p;
        };
        Statements run{dm, {}};
        QStringList& failed = run.failed;
        auto readersagree = [&] {
            for (int base : bases)
                for (int d = 0; d < 2; ++d) {
                    dm.sharedquery1.open("SELECT COUNT(*) AS N FROM LXELEMENTS WHERE BASEID=?", {base});
                    const int direct = dm.sharedquery1.field("N").asinteger();
                    dm.sharedquery1.close();
                    if (countelementsbystatus(dm, base, d, -1) != direct) return false;
                }
            return true;
        };
        {
            FbTransaction tra(dm.database); // abandoned
            for (int id : order) run(insert, SqlParams{id, bases[0], 1} + state());
        }
        QCOMPARE(elementcountrows(dm).rows, 0);
        const SqlParams first = state();
        run(insert, SqlParams{order.last(), bases[0], 1} + first); // an earlier transaction's
        {
            FbTransaction tra(dm.database);
            // Its figures go to -1 in rows of this transaction, which the first insert, in
            // the same state, then finds taken.
            run("DELETE FROM LXELEMENTS WHERE ID=?", {order.last()});
            for (qsizetype i = 0; i < order.size(); ++i) {
                const int id = order[i];
                if (id == order.last()) continue;
                run(insert, SqlParams{id, bases[i % 2], int(i)} + (i == 0 ? first : state()));
                if (i % 5 == 2) // the element just added and one before it change
                    run("UPDATE LXELEMENTS SET STATUS1=2,NEXTACTIVITY1=46001.25,REPETITION2=7,BASEID=? "
                        "WHERE ID IN (?,?)",
                        {bases[(i + 1) % 2], id, order[i / 2]});
                if (i % 7 == 3) run("DELETE FROM LXELEMENTS WHERE ID=?", {order[i - 1]});
            }
            QVERIFY(readersagree());
            // Rows copied onto the next IDs, until one of them is taken: the statement is
            // undone after its first rows joined the block.
            const int top = *std::max_element(order.begin(), order.end());
            if (top < std::numeric_limits<int>::max() - 2) {
                run("INSERT INTO LXELEMENTS(ID,BASEID,ORDERID,STATUS1) VALUES(?,?,1,1)", {top + 3, bases[0]});
                QVERIFY(failed.isEmpty());
                bool refused = false;
                try {
                    dm.database.execute("INSERT INTO LXELEMENTS(ID,BASEID,ORDERID,STATUS2) "
                                        "SELECT ? + ROW_NUMBER() OVER (ORDER BY ID),BASEID,1,3 FROM LXELEMENTS",
                                        {top});
                } catch (const FbError&) {
                    refused = true;
                }
                QVERIFY(refused);
                run("INSERT INTO LXELEMENTS(ID,BASEID,ORDERID,STATUS2) VALUES(?,?,1,2)", {top + 1, bases[1]});
            }
            run("UPDATE LXELEMENTS SET ID=? WHERE ID=?", {-100, order[1]}); // out of any block
            QVERIFY2(failed.isEmpty(), qPrintable(failed.join('\n')));
            QVERIFY(readersagree());
            settleelementcounts(dm.database);
            const QString inside = elementcountfiguresdiffer(dm);
            QVERIFY2(inside.isEmpty(), qPrintable("in the transaction: " + inside));
            run(insert, SqlParams{-200, bases[0], 1} + state()); // counted at once
            QCOMPARE(elementcountfiguresdiffer(dm), QString());
            for (int id : {-300, -301}) run(insert, SqlParams{id, bases[1], 1} + state());
            tra.commit();
        }
        QVERIFY2(failed.isEmpty(), qPrintable(failed.join('\n')));
        verifyfigures(dm);
        QVERIFY(prompts.shown.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestElementCounts)
#include "tst_elementcounts.moc"

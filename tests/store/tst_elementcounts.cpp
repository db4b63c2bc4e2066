// The element counts the database keeps per base, direction, status and due day agree
// with counting the elements themselves, whatever is done to the elements.
#include "store/elementcounts.h"
#include "support/elementcountcheck.h"
#include "support/testdatabase.h"

#include <QRandomGenerator>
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
};

QTEST_GUILESS_MAIN(TestElementCounts)
#include "tst_elementcounts.moc"

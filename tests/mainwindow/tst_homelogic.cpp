// The home page's rules: enabled commands, start base, summary line.
#include "mainwindow/homelogic.h"
#include "support/testdatabase.h"

#include <QTest>

// Table-driven checks of the home page's pure rules: which commands are enabled, which base opens
// first, and the counts and text of the summary line.
class TestHomeLogic : public QObject {
    Q_OBJECT

private slots:
    // Each row gives whether a base is open, its element count, the current row (-1 when there is
    // none) and the element's sound path. The expected column is a seven-letter mask in the fixed
    // order p n r s e P a, with the letter where that command is enabled and "-" where it is not.
    void buttons_data() {
        QTest::addColumn<bool>("hasbase");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("sound");
        QTest::addColumn<QString>("enabled"); // p n r s e P a

        QTest::newRow("no base") << false << 0 << -1 << ""
                                 << "-------";
        // An open but empty base allows only add; with no base at all every command is off.
        QTest::newRow("empty base") << true << 0 << -1 << ""
                                    << "------a";
        QTest::newRow("only element") << true << 1 << 0 << ""
                                      << "--rse-a";
        QTest::newRow("first") << true << 3 << 0 << ""
                               << "-nrse-a";
        // A padded path such as " /s.wav " still enables play, while the next row expects a sound
        // of blanks only to count as no sound.
        QTest::newRow("middle with sound") << true << 3 << 1 << " /s.wav "
                                           << "pnrsePa";
        QTest::newRow("last, blank sound") << true << 3 << 2 << "   "
                                           << "p-rse-a";
    }

    void buttons() {
        QFETCH(bool, hasbase);
        QFETCH(int, count);
        QFETCH(int, row);
        QFETCH(QString, sound);
        QFETCH(QString, enabled);
        const HomeButtons b = HomeButtons::compute(hasbase, count, row, sound);
        // Builds the mask in the same letter order as the data column, so one comparison covers
        // all seven flags and a failure shows which one differs.
        const QString got = QString(b.previous ? "p" : "-") + (b.next ? "n" : "-") +
                            (b.remove ? "r" : "-") + (b.search ? "s" : "-") + (b.edit ? "e" : "-") +
                            (b.play ? "P" : "-") + (b.add ? "a" : "-");
        QCOMPARE(got, enabled);
    }

    void startbase() {
        TestDatabase t;
        TVdatamodule& dm = t.dm();
        const int me = t.adduser("me");
        const int other = t.adduser("other");
        auto base = [&](int user, const char* name) {
            return dm.executeinsert("INSERT INTO LXBASES(USERID,PARENTFOLDERID,NAME) VALUES(?,0,?)",
                                    {user, name});
        };
        // choosestartbase must only pick among the current user's bases, so the current user is
        // set before any call.
        dm.currentuserid = me;
        QCOMPARE(choosestartbase(dm, "0"), 0); // no base at all
        const int theirs = base(other, "Aaa");
        const int zoo = base(me, "Zoo");
        // Zoo is inserted before Animals, yet the fallback below is Animals: the expected choice
        // is the first of this user's bases by name, and the other user's "Aaa" is never picked.
        const int animals = base(me, "Animals");
        QCOMPARE(choosestartbase(dm, QString::number(zoo)), zoo);
        // A stored id naming another user's base is treated like an unknown id and falls back.
        QCOMPARE(choosestartbase(dm, QString::number(theirs)), animals); // another user's base
        QCOMPARE(choosestartbase(dm, "0"), animals);
        QCOMPARE(choosestartbase(dm, "9999"), animals);
        // Non-numeric setting text falls back too instead of failing.
        QCOMPARE(choosestartbase(dm, "rubbish"), animals);
    }

    void summaryline() {
        TestDatabase t;
        TVdatamodule& dm = t.dm();
        // Next-activity values are day numbers with fractions, so today + 0.5 is later on the same
        // day.
        const int today = 46000;
        // id, status1, next1, status2, next2
        const QList<QList<QVariant>> rows = {
            {1, 3, 0, 0, 0},             // learned forward
            {2, 2, today, 2, today + 1}, // due forward today, backward tomorrow
            {3, 2, today + 0.5, 1, 0},   // due later today: not yet; learning backward
            {4, 1, 0, 3, 0},             // learning forward, learned backward
            {5, 2, today - 10, 2, today - 0.5},
        };
        // Each element's id doubles as its ORDERID, and all five belong to base 7.
        for (const auto& r : rows)
            dm.executequery(
                "INSERT INTO "
                "LXELEMENTS(ID,BASEID,ORDERID,STATUS1,NEXTACTIVITY1,STATUS2,NEXTACTIVITY2) "
                "VALUES(?,7,?,?,?,?,?)",
                {r[0], r[0], r[1], r[2], r[3], r[4]});
        // Counted for base 8 only, so it must not appear in base 7's learned count.
        dm.executequery(
            "INSERT INTO LXELEMENTS(ID,BASEID,ORDERID,STATUS1) VALUES(9,8,1,3)"); // another base
        const SummaryCounts c = SummaryCounts::read(dm, 7, today);
        // Forward: row 1 is learned; rows 2 (today) and 5 (today - 10) are due, but not row 3
        // (today + 0.5); row 4 is learning. Backward: row 4 is learned, only row 5 (today - 0.5)
        // is due, and row 3 is learning.
        QCOMPARE(c.learned[0], 1);
        QCOMPARE(c.due[0], 2);
        QCOMPARE(c.learning[0], 1);
        QCOMPARE(c.learned[1], 1);
        QCOMPARE(c.due[1], 1);
        QCOMPARE(c.learning[1], 1);
        // Today's repetitions are due plus learning per direction: 2 + 1 = 3 forward and 1 + 1 = 2
        // backward. The second set name "100%1" must come out verbatim, so it is not treated as a
        // placeholder.
        QCOMPARE(summarytext(2, 5, "English", "100%1", c),
                 QString(" Element 2/5     English -> 100%1 : today repetitions 3 learned 1  ||  "
                         "English <- 100%1 : today repetitions 2 learned 1"));
    }
};

// No widgets are created here, so a GUI-less application is enough.
QTEST_GUILESS_MAIN(TestHomeLogic)
#include "tst_homelogic.moc"

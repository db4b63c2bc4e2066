// A learning session without its view: the queue and its cycle, new material, the
// answers counted, what a save stores, the summary's figures and log row, and the rules
// of a typed answer.
#include "app/lxdatetime.h"
#include "learning/learningsession.h"
#include "learning/sessionsummary.h"
#include "mainwindow/viewertext.h"
#include "support/learningbase.h"

#include <QRegularExpression>
#include <QTest>

namespace {

// Fixed clock value: init sets it before every test so that Clock::today() and Clock::nowvalue()
// give the same day and time on each run, and cleanup clears it with a null QDateTime.
const QDateTime noon(QDate(2024, 3, 15), QTime(12, 0));

// "0-3 7" -> "0 1 2 3 7"
QString expand(const QString& ranges) {
    QStringList out;
    for (const QString& part : ranges.split(' ', Qt::SkipEmptyParts)) {
        const QStringList ends = part.split('-');
        for (int i = ends[0].toInt(); i <= ends.value(1, ends[0]).toInt(); ++i)
            out << QString::number(i);
    }
    return out.join(' ');
}

// Result of one scripted run: positions starts with the position shown before any answer and gets
// one more entry per answer that leaves a next element, so a run that never ends has one more
// position than answers.
struct Run {
    QString positions; // the position of each element shown
    bool ended = false;
};

// Answers as the view does: each digit a mark committed on the element shown, "S" STOP,
// "G<n>" a new group size (SPLIT). The element shown is loaded and marked from its
// before-state.
Run answer(TVdatamodule& dm, Tlearningsession& s, const QString& script) {
    // The first position is read before loadcurrent, because the element at that position must be
    // loaded before current() is used on the first answer.
    Run run;
    QStringList shown{QString::number(s.position)};
    s.loadcurrent(dm);
    for (const QString& token : script.split(' ', Qt::SkipEmptyParts)) {
        if (token == "S") {
            s.stop();
            continue;
        }
        // "G<n>" changes the group size on the live session only; like "S", it answers nothing and
        // adds no position.
        if (token.startsWith('G')) {
            s.elementsingroup = token.mid(1).toInt();
            continue;
        }
        // The direction number selects which learningoptions and retainingoptions entry
        // markelement uses, so direction 1 sessions are marked with their own settings.
        const int d = s.directionnumber();
        // Copied before commit, which writes into the record at the current position; markelement
        // must see the state from before the answer.
        const Tlearningelement before = *s.current();
        const int mark = token.toInt();
        const Tlearningelement after = markelement(before, mark, dm.learningoptions[d],
                                                   dm.retainingoptions[d], Clock::today());
        s.commit(after, mark, QString(), Clock::nowvalue());
        // When takenext reports nothing left, the loop stops: remaining tokens are ignored and no
        // further position is recorded.
        if (!s.takenext(dm)) {
            run.ended = true;
            break;
        }
        s.loadcurrent(dm);
        shown << QString::number(s.position);
    }
    run.positions = shown.join(' ');
    return run;
}

// Keeps record order, so comparisons against queue or donelist also check the order.
QList<int> ids(const QList<Tlearningelement>& records) {
    QList<int> out;
    for (const Tlearningelement& e : records) out << e.id;
    return out;
}

} // namespace

class TestLearningSession : public QObject {
    Q_OBJECT

private slots:
    void init() { Clock::setnow(noon); }
    void cleanup() { Clock::setnow(QDateTime()); }

    void queueandcycle_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("count");   // elements of that kind in the base
        QTest::addColumn<int>("answers"); // count of answers needed to pass (1 or 2)
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("positions");
        QTest::addColumn<bool>("ended");
        QTest::addColumn<int>("total");   // sessiontotal
        QTest::addColumn<int>("learned");
        QTest::addColumn<QList<int>>("done"); // donelist, as element numbers from 1

        const QString wrong45 = QString("4 ").repeated(45);
        // 45 wrong answers with group 20: the positions run 0 to 20 (21 of them), then return to 0
        // each time.
        QTest::newRow("50 due, G 20: the last 21 positions again and again")
            << 2 << 50 << 2 << 20 << wrong45 << expand("0-20 0-20 0-3") << false << 50 << 0
            << QList<int>{};
        // With a group of 60 and only 50 elements, the cycle covers the whole queue, 0 to 49,
        // before it wraps.
        QTest::newRow("50 due, G 60: all of them, then from the start")
            << 2 << 50 << 2 << 60 << QString("4 ").repeated(55) << expand("0-49 0-5") << false
            << 50 << 0 << QList<int>{};
        // Trace: elem 1 passes and leaves, so position 0 now shows elem 2; elem 2 fails and the
        // position becomes 1 (elem 3); elem 3 passes, position stays 1 (elem 4); elem 4 fails,
        // position 2 (elem 5); elem 5 passes, so only elems 2 and 4 remain and the position jumps
        // back to 0, then it alternates 1, 0.
        QTest::newRow("due: passed ones leave, the cycle jumps back over the rest")
            << 2 << 5 << 2 << 2 << "0 4 0 4 0 4 4" << "0 0 1 1 2 0 1 0" << false << 5 << 3
            << QList<int>{1, 3, 5};
        // Each pass removes the shown element and the position stays 0; the third pass empties the
        // queue, so ended is true and only three positions are recorded.
        QTest::newRow("due: all pass") << 2 << 3 << 2 << 20 << "0 0 0" << "0 0 0" << true << 3
                                       << 3 << QList<int>{1, 2, 3};
        QTest::newRow("outstanding: in order, wrapping")
            << 1 << 3 << 2 << 20 << "4 4 4 4" << "0 1 2 0 1" << false << 3 << 0 << QList<int>{};
        // New material starts with one element; each of the first two answers takes one more
        // (total 3). After "S", later answers only cycle through positions 0 to 2.
        QTest::newRow("new material: one more on every answer until STOP, then the cycle")
            << 0 << 5 << 2 << 20 << "4 4 S 4 4 4 4" << "0 1 2 0 1 2 0" << false << 3 << 0
            << QList<int>{};
        QTest::newRow("new material: one element passing at once")
            << 0 << 1 << 1 << 20 << "0" << "0" << true << 1 << 1 << QList<int>{1};
        // With one answer needed, each "0" passes the shown element and a new one takes its place
        // at the same position; each "4" takes one more at the next position. After the tenth
        // element no new one is left, so the last answer wraps to 0, with learned 3 and total 10.
        QTest::newRow("new material: a pass just before a new one counts as learned")
            << 0 << 10 << 1 << 20 << "0 4 0 4 0 4 4 4 4 4"
            << "0 0 1 1 2 2 3 4 5 6 0" << false << 10 << 3 << QList<int>{1, 3, 5};
        QTest::newRow("new material running out: the cycle takes over")
            << 0 << 2 << 2 << 20 << "4 4 4" << "0 1 0 1" << false << 2 << 0 << QList<int>{};
        // After two wrong answers the position is 2. Group 1 then leaves the cycle alternating
        // between positions 1 and 2.
        QTest::newRow("SPLIT: a smaller group from now on")
            << 2 << 6 << 2 << 20 << "4 4 G1 4 4 4" << "0 1 2 1 2 1" << false << 6 << 0
            << QList<int>{};
    }

    // Two extra elements, one due tomorrow and one remembered, are added first; the expected
    // totals show that neither enters the queue. mine holds only the ids of this row's elements,
    // so donelist can be turned into element numbers from 1.
    void queueandcycle() {
        QFETCH(int, kind);
        QFETCH(int, count);
        QFETCH(int, answers);
        QFETCH(int, group);
        QFETCH(QString, script);
        Tlearningbase b;
        const int today = Clock::today();
        const Tstoredstate state = kind == 0   ? Tstoredstate{}
                                   : kind == 1 ? Tstoredstate{1, 0, 0, 0, 1}
                                               : Tstoredstate{2, 2, double(today - 1), 72, 2};
        b.add(1, {2, 2, double(today + 1), 72, 2}); // due tomorrow: in no queue
        b.add(1, {3, 5, 0, 0, 2});                  // remembered
        const QList<int> mine = b.add(count, state);
        // Set after the elements are added and before build, so the session uses the row's count
        // of answers for direction 0.
        b.dm().learningoptions[0].countofanswers = answers;

        Tlearningsession s;
        s.build(b.dm(), b.base, 0, kind, {}, group, today, Clock::nowvalue());
        // New material always starts from a single element, whatever count the base holds; the
        // other kinds queue every matching element.
        QCOMPARE(s.sessiontotal, kind == 0 ? 1 : count);
        QCOMPARE(s.addingnew, kind == 0);
        const Run run = answer(b.dm(), s, script);
        QTEST(run.positions, "positions");
        QTEST(run.ended, "ended");
        QTEST(s.sessiontotal, "total");
        QTEST(s.learned(), "learned");
        QList<int> done;
        // indexOf gives -1 for an id not in mine, so a stray element shows up as 0 in the compared
        // list.
        for (int id : ids(s.donelist)) done << mine.indexOf(id) + 1;
        QTEST(done, "done");
        // \b\d\b matches only single-digit tokens: "S" has no digit, and in "G1" the digit follows
        // a letter with no word boundary, so only real marks are counted.
        QCOMPARE(s.answers, int(script.count(QRegularExpression("\\b\\d\\b"))));
    }

    // A selection of chosen ids keeps the order given (third, then first) and, even in a
    // new-material session, takes no further elements: three wrong answers only cycle 0 1 0 1.
    void selectionkeepsitsorderandtakesnothingnew() {
        Tlearningbase b;
        const QList<int> fresh = b.add(4, {});
        Tlearningsession s;
        const QList<int> chosen{fresh[2], fresh[0]};
        s.build(b.dm(), b.base, 0, SESSIONNEW, chosen, 20, Clock::today(), Clock::nowvalue());
        QCOMPARE(ids(s.queue), chosen);
        QVERIFY(!s.addingnew);
        QCOMPARE(answer(b.dm(), s, "4 4 4").positions, QString("0 1 0 1"));
        QCOMPARE(s.sessiontotal, 2);
    }

    // The first element has a due state in direction 0 only, so a direction 1 session leaves it
    // out. The reverse element is read with question and answer swapped compared with direction 0,
    // where the question is "word n" and the answer "Wort n".
    void directiontwousesitsowncolumns() {
        Tlearningbase b;
        const int today = Clock::today();
        b.add(Tstoredstate{2, 1, double(today), 72}); // due in direction 0 only
        const int reverse = b.add(Tstoredstate{}, Tstoredstate{2, 1, double(today), 72});
        Tlearningsession s;
        s.build(b.dm(), b.base, 1, SESSIONREPETITIONS, {}, 20, today, Clock::nowvalue());
        QCOMPARE(ids(s.queue), QList<int>{reverse});
        s.loadcurrent(b.dm());
        QCOMPARE(s.current()->question, QByteArray("Wort 2"));
        QCOMPARE(s.current()->answer, QByteArray("word 2"));
        QCOMPARE(s.current()->status, 2);
    }

    // --- saving

    void savestoresonlytheanswered() {
        // Ten elements have been due for two days; rows are read before the session so that each
        // stored row can be compared with its earlier text.
        Tlearningbase b;
        const int today = Clock::today();
        b.add(10, {2, 2, double(today - 2), 72, 2});
        const QStringList before = b.rows();
        Tlearningsession s;
        s.build(b.dm(), b.base, 0, SESSIONREPETITIONS, {}, 20, today, Clock::nowvalue());
        // Two pass and leave; the third is answered "very bad" and stays in the queue.
        answer(b.dm(), s, "0 1 4");
        // Three records are answered, whether or not they passed, so all three are stored,
        // including the one still in the queue.
        QCOMPARE(ids(s.recordstostore()).size(), 3);
        QVERIFY(storesession(b.dm(), s));
        const QStringList after = b.rows();
        QCOMPARE(after.size(), 10);
        for (int i = 0; i < 10; ++i) {
            if (i < 3)
                QVERIFY2(after[i] != before[i], qPrintable(after[i]));
            else
                QCOMPARE(after[i], before[i]);
        }
        // A successful save shows no message.
        QVERIFY(b.prompts.shown.isEmpty());
    }

    void alearningelementkeepsitsanswerswhenunanswered() {
        // A record that carried answers in from earlier sessions but got none now is not
        // written: its stored CURRENTREPETITION (answers so far) stays.
        Tlearningbase b;
        // Outstanding state whose last field is read back below as answers == 3.
        b.add(2, {1, 0, 0, 0, 3});
        const QStringList before = b.rows();
        Tlearningsession s;
        s.build(b.dm(), b.base, 0, SESSIONOUTSTANDING, {}, 20, Clock::today(), Clock::nowvalue());
        answer(b.dm(), s, "4"); // the first answered; the second shown and loaded only
        // The second element was loaded by takenext/loadcurrent after the first answer; being
        // loaded is not enough to be stored.
        QVERIFY(s.queue[1].loaded);
        QCOMPARE(s.queue[1].answers, 3);
        QCOMPARE(ids(s.recordstostore()), QList<int>{s.queue[0].id});
        QVERIFY(storesession(b.dm(), s));
        const QStringList after = b.rows();
        QVERIFY(after[0] != before[0]);
        QCOMPARE(after[1], before[1]);
    }

    // A Firebird trigger raises an exception when the third element is updated, so the save fails
    // partway through the four records.
    void afailingrowstoresnothing() {
        Tlearningbase b;
        const int today = Clock::today();
        const QList<int> due = b.add(4, {2, 2, double(today), 72, 2});
        TVdatamodule& dm = b.dm();
        dm.database.execute("CREATE EXCEPTION LXTESTREFUSED 'refused by the test'");
        dm.database.execute(QString("CREATE TRIGGER LXTESTREFUSE FOR LXELEMENTS BEFORE UPDATE AS "
                                    "BEGIN IF (NEW.ID = %1) THEN EXCEPTION LXTESTREFUSED; END")
                                .arg(due[2]));
        const QStringList before = b.rows();
        Tlearningsession s;
        s.build(dm, b.base, 0, SESSIONREPETITIONS, {}, 20, today, Clock::nowvalue());
        answer(dm, s, "0 0 0 0");
        // All four passed before the save was attempted.
        QCOMPARE(s.donelist.size(), 4);
        QVERIFY(!storesession(dm, s));
        // No row changes at all, not even those of the elements that come before the refused one.
        QCOMPARE(b.rows(), before);
        QVERIFY(b.prompts.shown.value(0).startsWith("Executing query error - "));
        // The same session saved again once the cause is gone.
        dm.database.execute("DROP TRIGGER LXTESTREFUSE");
        // storesession can be called again on the same session object; once the trigger is
        // dropped, the same answered records are written.
        QVERIFY(storesession(dm, s));
        QVERIFY(b.rows() != before);
    }

    // An element removed while the session ran (by another copy of the program on the
    // same database) has nothing left to store; the others are saved all the same.
    void anelementremovedmeanwhile() {
        Tlearningbase b;
        const int today = Clock::today();
        // Three due elements, all answered right; the second is then deleted directly in the table
        // before the save.
        const QList<int> due = b.add(3, {2, 2, double(today), 72, 2});
        TVdatamodule& dm = b.dm();
        Tlearningsession s;
        s.build(dm, b.base, 0, SESSIONREPETITIONS, {}, 20, today, Clock::nowvalue());
        answer(dm, s, "0 0 0");
        QVERIFY(!dm.executequery("DELETE FROM LXELEMENTS WHERE ID=?", {due[1]}));
        const QStringList before = b.rows();
        QVERIFY(storesession(dm, s));
        const QStringList after = b.rows();
        // Only two rows remain; both were updated, and the missing one produces no message.
        QCOMPARE(after.size(), 2);
        QVERIFY(after[0] != before[0] && after[1] != before[1]);
        QVERIFY(b.prompts.shown.isEmpty());
    }

    void arememberedelementinaselection() {
        Tlearningbase b;
        const int today = Clock::today();
        // Remembered at an output stage beyond the four stages.
        const int passing = b.add({3, 5, double(today - 40), 72, 2});
        const int staying = b.add({3, 5, double(today - 40), 72, 2});
        Tlearningsession s;
        s.build(b.dm(), b.base, 0, SESSIONREPETITIONS, {passing, staying}, 20, today,
                Clock::nowvalue());
        // Mark 1 passes the first; mark 4 leaves the second in the queue, where it becomes
        // queue[0] once the first leaves.
        answer(b.dm(), s, "1 4");
        QCOMPARE(s.donelist.size(), 1);
        const Tlearningelement& passed = s.donelist[0];
        QCOMPARE(passed.status, 2); // stage IV "good": stays at stage IV
        QCOMPARE(passed.stage, 4);
        // Stage IV with a "good" answer gives a next activity 30 days ahead.
        QCOMPARE(passed.nextactivity, double(today + 30));
        const Tlearningelement& kept = s.queue[0];
        QCOMPARE(kept.status, 3); // not passed: still remembered
        QCOMPARE(kept.stage, 4);
        QVERIFY(!kept.passed);
    }

    // --- the summary

    void summaryfigures_data() {
        QTest::addColumn<int>("learning");
        QTest::addColumn<int>("learned");
        QTest::addColumn<QString>("marks");
        QTest::addColumn<int>("repetitions");
        QTest::addColumn<int>("efficiency");
        QTest::addColumn<int>("share");
        QTest::newRow("3 right, 1 average, 1 wrong") << 5 << 0 << "0 1 0 2 4" << 5 << 75 << 0;
        QTest::newRow("only average") << 2 << 0 << "2 2" << 2 << 0 << 0;
        QTest::newRow("2 right, 1 wrong") << 3 << 1 << "1 1 3" << 3 << 66 << 33;
        QTest::newRow("4 of 10 learned") << 10 << 4 << "0 0 0 0" << 4 << 100 << 40;
        QTest::newRow("nothing") << 0 << 0 << "" << 0 << 0 << 0;
    }

    void summaryfigures() {
        QFETCH(int, learning);
        QFETCH(int, learned);
        QFETCH(QString, marks);
        Tlearningsession s;
        s.sessiontotal = learning;
        // Placeholder records stand for the elements still being learned; the test expects
        // f.learned to come out as learning minus these records.
        for (int i = 0; i < learning - learned; ++i) s.queue.append(Tlearningelement());
        s.start = Clock::nowvalue();
        for (const QString& m : marks.split(' ', Qt::SkipEmptyParts)) {
            Tlearningelement e;
            s.queue.append(e); // commit() writes into the record at the position
            s.commit(e, m.toInt(), QString(), s.start);
            // Removed again so the queue size goes back to learning - learned before the next
            // mark.
            s.queue.removeLast();
        }
        // The end time is 1.5 hours after start, in days: 1.5 / 24 = 0.0625.
        const Tsummaryfigures f = Tsummaryfigures::of(s, s.start + 1.5 / 24);
        QTEST(f.repetitions, "repetitions");
        QTEST(f.efficiency(), "efficiency");
        QTEST(f.learnedshare(), "share");
        QCOMPARE(f.learning, learning);
        QCOMPARE(f.learned, learned);
        QCOMPARE(f.duration, 1.5 / 24);
    }

    void percentsarecutafterrounding() {
        // 2 / 3 is 66.67 percent and gives 66, so the fraction is dropped rather than rounded up.
        QCOMPARE(summarypercent(2, 3), 66);
        QCOMPARE(summarypercent(7, 100), 7); // 6.99999... in double
        QCOMPARE(summarypercent(29, 100), 29);
        // A zero total gives 0 instead of a division fault.
        QCOMPARE(summarypercent(1, 0), 0);
    }

    void durationastimeofday() {
        // Durations are in days: 0.0625 day is 1.5 hours.
        QCOMPARE(durationtext(0.0625, "H:mm:ss"), QString("1:30:00"));
        QCOMPARE(durationtext(1 + 0.0625, "H:mm:ss"), QString("1:30:00")); // the days go
        // Ten seconds as a fraction of a day; the result has no text for the " t" part of the
        // format.
        QCOMPARE(durationtext(10.0 / 86400, "HH:mm:ss t"), QString("00:00:10"));
    }

    void logrow() {
        Tlearningbase b;
        TVdatamodule& dm = b.dm();
        Tsummaryfigures f;
        // All-zero figures give true, but no row is written; the single fetch below finds only the
        // second call's row.
        QVERIFY(writelogrow(dm, b.base, 1, f, 45000.5)); // no answers: no row
        f.learning = 10;
        f.learned = 4;
        f.duration = 0.0625;
        f.repetitions = 5;
        f.right = 3;
        f.wrong = 1;
        QVERIFY(writelogrow(dm, b.base, 1, f, 45000.5));
        // Efficiency is not set directly: 75 comes from right 3 and wrong 1. The session date is
        // stored as given, as a day-number double.
        FbStatement q(dm.database, "SELECT DIRECTION,USERID,BASEID,LEARNINGELEMENTS,"
                                   "LEARNEDELEMENTS,LEARNINGTIME,TOTALREPETITIONS,EFFICIENCY,"
                                   "SESSIONDATE FROM LXLOGS");
        q.open();
        QVERIFY(q.fetch());
        QCOMPARE(q.toint64(0), 1);
        QCOMPARE(q.toint64(1), b.user);
        QCOMPARE(q.toint64(2), b.base);
        QCOMPARE(q.toint64(3), 10);
        QCOMPARE(q.toint64(4), 4);
        QCOMPARE(q.todouble(5), 0.0625);
        QCOMPARE(q.toint64(6), 5);
        QCOMPARE(q.toint64(7), 75);
        QCOMPARE(q.todouble(8), 45000.5);
        QVERIFY(!q.fetch());
    }

    // --- the typed answer and the texts shown

    void typedanswer_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("wrong"); // first wrong character, -1 none
        QTest::addColumn<QString>("backspace");
        QTest::addColumn<int>("mark"); // preselected in writing mode
        QTest::newRow("right so far") << "hou" << "house" << -1 << "ho" << 4;
        QTest::newRow("whole answer") << "house" << "house" << -1 << "hous" << 0;
        QTest::newRow("wrong letter: the tail goes") << "horse" << "house" << 2 << "ho" << 4;
        QTest::newRow("too long: cut to the answer") << "houses" << "house" << 5 << "house" << 4;
        QTest::newRow("too long and wrong") << "hxusexx" << "house" << 1 << "h" << 4;
        QTest::newRow("empty stays empty") << "" << "house" << -1 << "" << 4;
        // Greek alpha against "a" is wrong at index 0, so backspace leaves nothing.
        QTest::newRow("a letter the code page lacks") << "\u03b1" << "a" << 0 << "" << 4;
        QTest::newRow("case matters") << "House" << "house" << 0 << "" << 4;
    }

    void typedanswer() {
        QFETCH(QString, typed);
        QFETCH(QString, answer);
        QTEST(int(firstwrongcharacter(typed, answer)), "wrong");
        QTEST(typedbackspace(typed, answer), "backspace");
        // In writing mode only a complete, exact answer preselects 0; anything else, even empty or
        // a correct prefix, preselects 4.
        QTEST(preselectedmark(true, typed, answer), "mark");
        // Outside writing mode the preselected mark is 0 for every row.
        QCOMPARE(preselectedmark(false, typed, answer), 0);
    }

    void typablecharacters() {
        QVERIFY(typablecharacter(' '));
        QVERIFY(typablecharacter('5'));
        QVERIFY(typablecharacter(QChar(0x00e4)));
        QVERIFY(!typablecharacter('\b'));
        QVERIFY(!typablecharacter('\r'));
        QVERIFY(!typablecharacter(QChar(0x7f)));
        // Keys 1 to 5 map to marks 0 to 4; any other key gives -1.
        QCOMPARE(markforkey(Qt::Key_1), 0);
        QCOMPARE(markforkey(Qt::Key_5), 4);
        QCOMPARE(markforkey(Qt::Key_6), -1);
    }

    void progressview() {
        const int today = Clock::today();
        const Tretainingoptions r;
        Tlearningelement before;
        // An element at stage II with status 2, needing two answers, with no answer given yet.
        before.loadedstatus = before.status = 2;
        before.stage = 2;
        before.retainrequired = 1;
        before.countofanswers = 2;
        Tlearningelement after = before;
        Tprogressview v = Tprogressview::compute(before, after, r, today, "dd.MM.yyyy");
        QCOMPARE(v.currentstage, QString("Current stage: II  Progress:"));
        // The next-stage part is shown only once the after-state has passed.
        QVERIFY(!v.nextstage); // not passed yet
        after.passed = true;
        after.retaincount = 1;
        after.stage = 3;
        after.nextactivity = today + 20;
        // Passed into stage III, due in 20 days: days is 20 and the date text is the formatted day
        // in brackets.
        v = Tprogressview::compute(before, after, r, today, "dd.MM.yyyy");
        QVERIFY(v.nextstage && v.date);
        QCOMPARE(v.stage, QString("III"));
        QCOMPARE(v.days, 20);
        QCOMPARE(v.datetext, "(" + fromdaynumber(today + 20).toString("dd.MM.yyyy") + ")");
        QCOMPARE(v.totalprogress, 60);
        QCOMPARE(v.sessionprogress, 100);
        // Status 3 names the stage "remembered" and hides the date.
        after.status = 3;
        v = Tprogressview::compute(before, after, r, today, "dd.MM.yyyy");
        QCOMPARE(v.stage, QString("remembered"));
        QVERIFY(!v.date);
        // A new element before its first answer.
        Tlearningelement fresh;
        fresh.countofanswers = 2;
        v = Tprogressview::compute(fresh, fresh, r, today, "dd.MM.yyyy");
        // A new element with no stage shows "-".
        QCOMPARE(v.currentstage, QString("Current stage: -  Progress:"));
        QVERIFY(!v.nextstage);
    }

    void statusline() {
        // The first argument picks the mode text, and the separator after it: three spaces around
        // the bar in answering mode, one in assessing mode. An empty set name is shown as "none".
        QCOMPARE(sessionstatusline(false, 3, 10, QString()),
                 QString(" Answering mode   ||   Learned 3 / 10   ||   Current set of "
                         "shortcuts: none"));
        QCOMPARE(sessionstatusline(true, 0, 1, "German"),
                 QString(" Assessing mode | Learned 0 / 1   ||   Current set of shortcuts: "
                         "German"));
    }
};

QTEST_MAIN(TestLearningSession)
#include "tst_learningsession.moc"

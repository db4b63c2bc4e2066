// The scheduling rule, the manual corrections, the progress figures and an element's
// state in the database.
#include "learning/elementstate.h"
#include "learning/progressrules.h"
#include "support/testdatabase.h"

#include <QTest>

namespace {

// A fixed day number that stands for the current day in every rule call; each nextactivity in the
// rows is an offset from it, so the expected results do not depend on the real date.
const int today = 45000;
// loaded() adds today to every offset, so this value yields an absolute nextactivity of 0, and
// stored() subtracts today again to give the same value back.
const int unset = -today; // NEXTACTIVITY 0, as days after today

// The stored columns of one direction; nextactivity as days after today.
struct Stored {
    // The defaults describe a new element: every counter 0 and both recorded answers 2, the
    // average mark; a row with a missing database record also reads firstanswer 2.
    int status = 0, currentrepetition = 0, stage = 0, next = 0, initialvalue = 0, first = 2,
        second = 2;
    // The defaulted comparison checks all seven fields, so QTEST and QCOMPARE on a Stored fail on
    // any single difference.
    bool operator==(const Stored&) const = default;
};

// QTest finds this overload to print a Stored when a comparison fails, and it frees the qstrdup
// buffer itself. The "+" is added only for offsets of zero or more, because a negative number
// prints its own sign: 25 prints "today+25" and -3 prints "today-3".
char* toString(const Stored& s) {
    return qstrdup(QStringLiteral("STATUS %1 CURRENTREPETITION %2 STAGE %3 NEXTACTIVITY today%4%5 "
                                  "INITIALVALUE %6 FIRSTANSWER %7 SECONDANSWER %8")
                       .arg(s.status)
                       .arg(s.currentrepetition)
                       .arg(s.stage)
                       .arg(s.next < 0 ? "" : "+")
                       .arg(s.next)
                       .arg(s.initialvalue)
                       .arg(s.first)
                       .arg(s.second)
                       .toLatin1());
}

// The learning and retaining option sets travel together because every rule call below takes both.
struct Options {
    Tlearningoptions learning;
    Tretainingoptions retaining;
};

// The options are built from keywords found anywhere in the row's name, and keywords combine:
// "three runs off" sets three answers and turns onlysuccessive off. "default" matches no keyword,
// so it gives the default-constructed options.
Options optionsnamed(const QString& name) {
    Options o;
    if (name.contains("one")) o.learning.countofanswers = 1;
    if (name.contains("three")) o.learning.countofanswers = 3;
    if (name.contains("runs off")) o.learning.onlysuccessive = false;
    if (name.contains("two stages")) o.retaining.countofstages = 2;
    if (name.contains("repetitions 2")) {
        // The keyword sets every per-stage entry, so whichever stage an element reaches, its
        // requirement is 2 and the answers need not be successive.
        o.retaining.repetitions.fill(2);
        o.retaining.onlysuccessive.fill(false);
    }
    return o;
}

// A record as a session loads it from the stored columns.
Tlearningelement loaded(const Stored& s, const Options& o) {
    // Both status and loadedstatus start from the stored status, as after a fresh load. The stored
    // CURRENTREPETITION goes into rightcount, and settleloadedstate then derives answers,
    // rightcount and the retaining fields from INITIALVALUE and the options; loadsettling checks
    // that step on its own.
    Tlearningelement e;
    e.id = 1;
    e.status = e.loadedstatus = s.status;
    e.rightcount = s.currentrepetition;
    e.stage = s.stage;
    e.nextactivity = s.next + today;
    e.firstanswer = s.first;
    e.secondanswer = s.second;
    settleloadedstate(e, s.initialvalue, o.learning, o.retaining);
    return e;
}

// This is the inverse of loaded(): nextactivity goes back to an offset, truncated to whole days by
// the int conversion. CURRENTREPETITION comes from storedcurrentrepetition instead of rightcount,
// and INITIALVALUE is repacked from the three retaining fields.
Stored stored(const Tlearningelement& e) {
    return {e.status,
            storedcurrentrepetition(e),
            e.stage,
            int(e.nextactivity) - today,
            packprogress(e.retaincount, e.retainrequired, e.retainsuccessive),
            e.firstanswer,
            e.secondanswer};
}

// Commits one answer per mark as a session does, until the element passes.
Tlearningelement answer(Tlearningelement e, const QString& marks, const Options& o) {
    // SkipEmptyParts keeps doubled spaces from producing empty marks, which toInt would read as 0,
    // the "very good" mark.
    for (const QString& m : marks.split(' ', Qt::SkipEmptyParts)) {
        // A further mark after the pass would be a wrong row, so the failure is recorded and the
        // element is returned as it stood when it passed.
        if (e.passed) {
            QTest::qFail("answered after passing", __FILE__, __LINE__);
            return e;
        }
        // markelement returns a new element and does not count the answer itself; the caller
        // increments answers afterwards, so each call sees the number of answers given before that
        // mark.
        e = markelement(e, m.toInt(), o.learning, o.retaining, today);
        ++e.answers;
    }
    return e;
}

} // namespace

// The metatype declaration lets Stored serve as a QTest data column and be read back with QFETCH
// and QTEST.
Q_DECLARE_METATYPE(Stored)

class TestProgressRules : public QObject {
    Q_OBJECT

private slots:
    void scheduling_data() {
        QTest::addColumn<QString>("options");
        QTest::addColumn<Stored>("start");
        QTest::addColumn<QString>("marks"); // 0 very good .. 4 very bad
        QTest::addColumn<bool>("passed");
        QTest::addColumn<Stored>("result");
        // start/result: status, currentrepetition, stage, next (days after today), initialvalue,
        // first, second
        QTest::newRow("new: good, good")
            << "default" << Stored{} << "1 1" << true << Stored{2, 2, 4, 25, 72, 1, 1};
        // The 3 breaks the run after the first 0, so the last two 0s pass. The recorded answers
        // are the session's first two marks, 0 and 3, and they give stage 3 and 4 days instead of
        // the 4 and 25 that "1 1" gives.
        QTest::newRow("new: the run restarts at a wrong answer")
            << "default" << Stored{} << "0 3 0 0" << true << Stored{2, 2, 3, 4, 72, 0, 3};
        // While the element is still learning, CURRENTREPETITION holds the answers given (1 here;
        // 5 after five marks two rows below). A passed element stores the required count instead,
        // for example 2 after the four marks of the row above.
        QTest::newRow("new: not passed yet")
            << "default" << Stored{} << "4" << false << Stored{1, 1, 0, unset, 0, 4, 2};
        // The status of 0 overrides the leftover stage, next day and INITIALVALUE, so one mark
        // gives the same result as for Stored{}.
        QTest::newRow("new: stale state of a new element is cleared")
            << "default" << Stored{0, 3, 3, 9, 83, 2, 2} << "2" << false
            << Stored{1, 1, 0, unset, 0, 2, 2};
        QTest::newRow("one answer: good passes at once")
            << "one" << Stored{} << "1" << true << Stored{2, 1, 3, 10, 72, 1, 2};
        QTest::newRow("one answer: very good, due today")
            << "one" << Stored{} << "0" << true << Stored{2, 1, 4, 0, 72, 0, 2};
        QTest::newRow("one answer: average does not count")
            << "one" << Stored{} << "2" << false << Stored{1, 1, 0, unset, 0, 2, 2};
        // Six marks are needed because the 3 breaks the run after "0 1", yet the stage and the day
        // come from those first two marks, 0 and 1.
        QTest::newRow("three answers: the first two decide")
            << "three" << Stored{} << "0 1 3 1 1 0" << true << Stored{2, 3, 4, 30, 72, 0, 1};
        // With "1 2 1" the 2 is skipped, so the two 1s still form a run of two and the element
        // passes on the third mark.
        QTest::newRow("average neither advances nor breaks the run")
            << "default" << Stored{} << "1 2 1" << true << Stored{2, 2, 3, 8, 72, 1, 2};
        // This row and the next use the same marks. With runs off, the 3 lowers the count from 2
        // to 1 and "0 0" brings it to 3. With runs on, the 3 resets it to 0 and "0 0" reaches only
        // 2 of 3.
        QTest::newRow("runs off: bad lowers the count by one")
            << "three runs off" << Stored{} << "0 0 3 0 0" << true << Stored{2, 3, 4, 40, 72, 0, 0};
        QTest::newRow("runs on: bad resets the count")
            << "three" << Stored{} << "0 0 3 0 0" << false << Stored{1, 5, 0, unset, 0, 0, 0};
        // Each 4 would lower a count that is already 0, so it stays 0, and the final 1 brings it
        // only to 1 of 3.
        QTest::newRow("runs off: bad never below 0")
            << "three runs off" << Stored{} << "4 4 1" << false << Stored{1, 3, 0, unset, 0, 4, 4};
        QTest::newRow("learning: two answers in an earlier session")
            << "default" << Stored{1, 2, 0, 0, 0, 3, 4} << "0 1" << true
            << Stored{2, 2, 1, 1, 72, 3, 4};
        // This row differs from "new: good, good" only in INITIALVALUE, because the requirement
        // packed there comes from the entry of the stage the element reaches.
        QTest::newRow("learning: requirement from the new stage's record")
            << "repetitions 2" << Stored{} << "1 1" << true << Stored{2, 2, 4, 25, 16, 1, 1};
        // With only two stages, reaching stage IV turns the element to status 3.
        QTest::newRow("learning: output stage beyond the stages")
            << "two stages" << Stored{} << "0 0" << true << Stored{3, 2, 4, 40, 72, 0, 0};
        QTest::newRow("stage IV very good: remembered")
            << "default" << Stored{2, 2, 4, -2, 72, 1, 1} << "0" << true
            << Stored{3, 2, 5, 40, 73, 0, 1};
        QTest::newRow("stage II good") << "default" << Stored{2, 2, 2, 0, 72, 0, 0} << "1" << true
                                       << Stored{2, 2, 3, 20, 73, 1, 0};
        // One right answer toward a requirement of 2 only moves the packed progress from 80 to 81
        // and replaces the first answer; the stage and the overdue day stay.
        QTest::newRow("stage II, requirement 2, one right answer")
            << "default" << Stored{2, 2, 2, -3, 80, 4, 4} << "1" << false
            << Stored{2, 2, 2, -3, 81, 1, 4};
        // Starting from the 81 left by the row above, a single 0 completes the requirement, and
        // the second answer becomes this session's mark.
        QTest::newRow("stage II, requirement 2, resumed after an interruption")
            << "default" << Stored{2, 2, 2, -3, 81, 1, 4} << "0" << true
            << Stored{2, 2, 3, 20, 82, 1, 0};
        QTest::newRow("stage II, requirement 2, a wrong answer between")
            << "default" << Stored{2, 2, 2, 0, 80, 0, 0} << "1 3 1 1" << true
            << Stored{2, 2, 3, 20, 82, 1, 3};
        QTest::newRow("stage I: a wrong answer does not pass")
            << "default" << Stored{2, 2, 1, 0, 72, 0, 0} << "3" << false
            << Stored{2, 2, 1, 0, 64 + 8, 3, 0};
        // "3 1" passes, but the wrong first answer gives only stage II and 2 days, against stage
        // III and 20 days for a first answer of 1 in the "stage II good" row.
        QTest::newRow("stage I: the wrong first answer decides")
            << "default" << Stored{2, 2, 1, 0, 72, 0, 0} << "3 1" << true
            << Stored{2, 2, 2, 2, 73, 3, 1};
        QTest::newRow("INITIALVALUE 77 reads as 1 required, 0 counted")
            << "default" << Stored{2, 2, 2, 0, 77, 0, 0} << "1" << true
            << Stored{2, 2, 3, 20, 73, 1, 0};
        // An overdue remembered element that is answered "good" drops back to status 2 at stage
        // IV; a 0 in the next row keeps it past the stages.
        QTest::newRow("remembered, in a selection: passes back into the stages")
            << "default" << Stored{3, 2, 5, -40, 72, 0, 0} << "1" << true
            << Stored{2, 2, 4, 30, 73, 1, 0};
        QTest::newRow("remembered, in a selection: past the stages again")
            << "default" << Stored{3, 2, 5, -40, 72, 0, 0} << "0" << true
            << Stored{3, 2, 5, 40, 73, 0, 0};
        // The wrong answer lowers the stage to IV but keeps status 3 and the overdue day.
        QTest::newRow("remembered, in a selection: a wrong answer does not pass")
            << "default" << Stored{3, 2, 5, -40, 72, 0, 0} << "4" << false
            << Stored{3, 2, 4, -40, 72, 4, 0};
        // The stage above the lowered count stays 4 while the status becomes 3.
        QTest::newRow("a stage above a lowered count of stages")
            << "two stages" << Stored{2, 2, 4, 0, 72, 0, 0} << "0" << true
            << Stored{3, 2, 4, 30, 73, 0, 0};
    }

    // Each row loads its start with the named options, commits its marks and compares the passed
    // flag and the stored columns.
    void scheduling() {
        QFETCH(QString, options);
        QFETCH(Stored, start);
        QFETCH(QString, marks);
        const Options o = optionsnamed(options);
        const Tlearningelement after = answer(loaded(start, o), marks, o);
        QTEST(after.passed, "passed");
        QTEST(stored(after), "result");
    }

    // The second call marks `before` again instead of the result of the first, so the 0 is
    // discarded. The checks show the result depends only on the last mark, and a 4 on these three
    // starts leaves the stage and the next day alone.
    void onlythelastmarkcounts() {
        const Options o = optionsnamed("default");
        for (const Stored& start :
             {Stored{}, Stored{1, 1, 0, 0, 0, 0, 2}, Stored{2, 2, 2, 5, 72, 0, 0}}) {
            const Tlearningelement before = loaded(start, o);
            const Tlearningelement direct = markelement(before, 4, o.learning, o.retaining, today);
            Tlearningelement e = markelement(before, 0, o.learning, o.retaining, today);
            e = markelement(before, 4, o.learning, o.retaining, today);
            QCOMPARE(stored(e), stored(direct));
            QCOMPARE(e.passed, direct.passed);
            QCOMPARE(e.stage, before.stage);
            QCOMPARE(e.nextactivity, before.nextactivity);
        }
        // A mark outside 0..4 changes nothing.
        const Tlearningelement before = loaded(Stored{}, o);
        QCOMPARE(stored(markelement(before, 5, o.learning, o.retaining, today)), stored(before));
    }

    // A countofanswers of 3 on the element shows it is taken from the options while loading, not
    // from the stored row.
    void loadsettling() {
        const Options o = optionsnamed("three");
        // A status-2 row with INITIALVALUE 77 starts a retaining session with nothing counted and
        // no answers given.
        Tlearningelement e = loaded(Stored{2, 2, 3, 0, 77, 0, 0}, o);
        QCOMPARE(e.retainrequired, 1);
        QCOMPARE(e.retaincount, 0);
        QVERIFY(e.retainsuccessive);
        QCOMPARE(e.answers, 0);
        QCOMPARE(e.countofanswers, 3);
        QVERIFY(e.loaded);
        e = loaded(Stored{2, 2, 3, 0, 3 * 8 + 2, 0, 0}, o); // required 3, counted 2: resumes
        QCOMPARE(e.retaincount, 2);
        QCOMPARE(e.successiverun, 2);
        QCOMPARE(e.answers, 1);
        QVERIFY(!e.retainsuccessive);
        e = loaded(Stored{2, 2, 3, 0, 0, 0, 0}, o); // a stored requirement of 0 reads as 1
        QCOMPARE(e.retainrequired, 1);
        e = loaded(Stored{1, 4, 0, 0, 0, 1, 1},
                   o); // learning: answers carry over, the count restarts
        QCOMPARE(e.answers, 4);
        QCOMPARE(e.rightcount, 0);
    }

    void corrections_data() {
        QTest::addColumn<QString>("actions");
        // loadedstatus, status, rightcount, retaincount, retainrequired, stage, next, passed,
        // first, second
        QTest::addColumn<QList<int>>("start");
        QTest::addColumn<QList<int>>("result");
        using L = QList<int>;
        // A single right answer taken back returns a learning element to new, status 0, with its
        // recorded answers kept.
        QTest::newRow("progress down to new")
            << "down" << L{1, 1, 1, 0, 0, 0, 0, 0, 1, 2} << L{1, 0, 0, 0, 0, 0, 0, 0, 1, 2};
        QTest::newRow("progress down at 0")
            << "down" << L{0, 0, 0, 0, 0, 0, 0, 0, 2, 2} << L{0, 0, 0, 0, 0, 0, 0, 0, 2, 2};
        QTest::newRow("progress down keeps a pass")
            << "down" << L{1, 2, 2, 0, 1, 4, 25, 1, 1, 1} << L{1, 2, 1, 0, 1, 4, 25, 1, 1, 1};
        QTest::newRow("progress down, retaining")
            << "down down" << L{2, 2, 0, 1, 2, 2, 0, 0, 1, 2} << L{2, 2, 0, 0, 2, 2, 0, 0, 1, 2};
        QTest::newRow("progress up, learning")
            << "up" << L{0, 0, 0, 0, 0, 0, 0, 0, 2, 2} << L{0, 1, 1, 0, 0, 0, 0, 0, 2, 2};
        // Two ups complete the two answers and pass as "good, good" does (stage IV, 25 days).
        // retainrequired stays 0 instead of taking a new requirement.
        QTest::newRow("progress up passes, requirement untouched")
            << "up up" << L{1, 1, 1, 0, 0, 0, 0, 0, 1, 1} << L{1, 2, 2, 0, 0, 4, 25, 1, 1, 1};
        QTest::newRow("progress up, retaining")
            << "up" << L{2, 2, 0, 0, 2, 2, -5, 0, 1, 2} << L{2, 2, 0, 1, 2, 2, -5, 0, 1, 2};
        // The second up reaches the requirement of 2 and passes into stage III with 20 days; the
        // third up changes nothing.
        QTest::newRow("progress up passes one stage only")
            << "up up up" << L{2, 2, 0, 0, 2, 2, -5, 0, 1, 2} << L{2, 2, 0, 2, 2, 3, 20, 1, 1, 2};
        QTest::newRow("progress up beyond the stages")
            << "up" << L{2, 2, 0, 0, 1, 4, 0, 0, 0, 2} << L{2, 3, 0, 1, 1, 5, 40, 1, 0, 2};
        QTest::newRow("stage up") << "stage+" << L{2, 2, 0, 0, 1, 3, 8, 1, 0, 0}
                                  << L{2, 2, 0, 0, 1, 4, 8, 1, 0, 0};
        // An element that was learning when it was loaded becomes remembered, status 3, at its
        // last stage, and the stage itself stays 4.
        QTest::newRow("stage up past the last: remembered")
            << "stage+" << L{1, 2, 0, 0, 1, 4, 8, 1, 0, 0} << L{1, 3, 0, 0, 1, 4, 8, 1, 0, 0};
        QTest::newRow("stage up, loaded remembered: nothing")
            << "stage+" << L{3, 3, 0, 0, 0, 5, 8, 1, 0, 0} << L{3, 3, 0, 0, 0, 5, 8, 1, 0, 0};
        // Lowering the stage also sets the next activity to tomorrow, offset 1, even from stage I.
        QTest::newRow("stage down, due tomorrow")
            << "stage-" << L{2, 2, 0, 0, 1, 3, 20, 1, 0, 0} << L{2, 2, 0, 0, 1, 2, 1, 1, 0, 0};
        QTest::newRow("stage down not below I")
            << "stage-" << L{2, 2, 0, 0, 1, 1, 20, 1, 0, 0} << L{2, 2, 0, 0, 1, 1, 1, 1, 0, 0};
        QTest::newRow("stage down from remembered")
            << "stage-" << L{2, 3, 0, 0, 1, 5, 40, 1, 0, 0} << L{2, 2, 0, 0, 1, 4, 1, 1, 0, 0};
        QTest::newRow("next activity up")
            << "day+" << L{2, 2, 0, 0, 1, 3, 8, 1, 0, 0} << L{2, 2, 0, 0, 1, 3, 9, 1, 0, 0};
        QTest::newRow("next activity up from not set")
            << "day+" << L{2, 2, 0, 0, 1, 3, unset, 1, 0, 0} << L{2, 2, 0, 0, 1, 3, 0, 1, 0, 0};
        QTest::newRow("next activity down")
            << "day-" << L{2, 2, 0, 0, 1, 3, 8, 1, 0, 0} << L{2, 2, 0, 0, 1, 3, 7, 1, 0, 0};
        // The next activity is never moved before today, and an unset one stays unset.
        QTest::newRow("next activity down on today")
            << "day-" << L{2, 2, 0, 0, 1, 3, 0, 1, 0, 0} << L{2, 2, 0, 0, 1, 3, 0, 1, 0, 0};
        QTest::newRow("next activity down when not set")
            << "day-" << L{2, 2, 0, 0, 1, 3, unset, 1, 0, 0} << L{2, 2, 0, 0, 1, 3, unset, 1, 0, 0};
        QTest::newRow("calendar, a later day")
            << "calendar+7" << L{2, 2, 0, 0, 1, 3, 2, 1, 0, 0} << L{2, 2, 0, 0, 1, 3, 7, 1, 0, 0};
        QTest::newRow("calendar, a past day")
            << "calendar-3" << L{2, 2, 0, 0, 1, 3, 2, 1, 0, 0} << L{2, 2, 0, 0, 1, 3, 0, 1, 0, 0};
        // F5 sets status 3 and the pass without touching the counts. A later "down" lowers
        // rightcount but leaves the status at 3.
        QTest::newRow("F5") << "F5" << L{1, 1, 1, 0, 0, 0, 0, 0, 1, 2}
                            << L{1, 3, 1, 0, 0, 0, 0, 1, 1, 2};
        QTest::newRow("F5 then progress down stays remembered")
            << "F5 down" << L{1, 1, 1, 0, 0, 0, 0, 0, 1, 2} << L{1, 3, 0, 0, 0, 0, 0, 1, 1, 2};
    }

    void corrections() {
        QFETCH(QString, actions);
        QFETCH(QList<int>, start);
        const Options o = optionsnamed("default");
        // The element is built field by field without settleloadedstate, so it holds exactly the
        // listed values; countofanswers is 2, as in the default options.
        auto make = [](const QList<int>& v) {
            Tlearningelement e;
            e.countofanswers = 2;
            e.loadedstatus = v[0];
            e.status = v[1];
            e.rightcount = v[2];
            e.retaincount = v[3];
            e.retainrequired = v[4];
            e.stage = v[5];
            e.nextactivity = today + v[6];
            e.passed = v[7];
            e.firstanswer = v[8];
            e.secondanswer = v[9];
            return e;
        };
        const Tlearningelement before = make(start);
        Tlearningelement e = before;
        // The string is split on single spaces without skipping empty parts, so a doubled space
        // produces an empty action and fails the row.
        for (const QString& a : actions.split(' ')) {
            if (a == "down")
                sessionprogressdown(e);
            else if (a == "up")
                sessionprogressup(before, e, o.learning, o.retaining, today);
            else if (a == "stage+")
                nextstageup(e, o.retaining);
            else if (a == "stage-")
                nextstagedown(e, o.retaining, today);
            else if (a == "day+")
                nextactivityup(e, today);
            else if (a == "day-")
                nextactivitydown(e, today);
            else if (a.startsWith("calendar"))
                setnextactivityday(e, today + a.mid(8).toInt(), today);
            else if (a == "F5")
                markremembered(e);
            else
                QFAIL("unknown action");
        }
        // Fields are listed in the same order as in the start rows, so one QTEST compares the
        // whole state.
        const QList<int> result = {e.loadedstatus,
                                   e.status,
                                   e.rightcount,
                                   e.retaincount,
                                   e.retainrequired,
                                   e.stage,
                                   int(e.nextactivity) - today,
                                   e.passed,
                                   e.firstanswer,
                                   e.secondanswer};
        QTEST(result, "result");
    }

    // nextactivity holds a fraction of a day, and lowering half a day past today lands on today
    // itself, not on the day before.
    void nextactivitydownwithatimeofday() {
        Tlearningelement e;
        e.nextactivity = today + 0.5;
        nextactivitydown(e, today);
        QCOMPARE(e.nextactivity, double(today));
    }

    void progressfigures() {
        const Tretainingoptions r;
        Tlearningelement e;
        e.countofanswers = 3;
        e.loadedstatus = e.status = 1;
        e.rightcount = 2;
        // Two of three answers give 66, so the percentage is truncated, not rounded.
        QCOMPARE(sessionprogress(e), 66);
        QCOMPARE(totalprogress(e, r), 0);
        e.rightcount = 4;
        // A rightcount of 4 above a count of 3 is capped at 100.
        QCOMPARE(sessionprogress(e), 100);
        e.loadedstatus = e.status = 2;
        e.retaincount = 1;
        e.retainrequired = 3;
        e.stage = 3;
        // In retaining, the session figure is retaincount over retainrequired, 1 of 3; the total
        // uses the default retaining options for stage III.
        QCOMPARE(sessionprogress(e), 33);
        QCOMPARE(totalprogress(e, r), 60);
        e.retainrequired = 0; // left by a manual pass; read as 1
        QCOMPARE(sessionprogress(e), 100);
        e.stage = 9;
        QCOMPARE(totalprogress(e, r), 100);
        e.status = 3;
        e.retaincount = 0;
        QCOMPARE(sessionprogress(e), 100);
        QCOMPARE(totalprogress(e, r), 100);
        e.loadedstatus = e.status = 1;
        e.stage = 2; // left over from an earlier phase
        // rightcount still holds 4 and retaincount 0 from the steps above.
        QCOMPARE(totalprogress(e, r), 100);
    }

    void due() {
        // The first argument is tried as 1, 2 and 3; only 2 is due, on or after its day, while
        // half a day later is not yet due.
        QVERIFY(isdue(2, today, today));
        QVERIFY(isdue(2, today - 3, today));
        QVERIFY(!isdue(2, today + 0.5, today));
        QVERIFY(!isdue(3, today, today));
        QVERIFY(!isdue(1, today, today));
    }

    // --- the database

    void loadandstore() {
        // The row holds both directions: the 1 columns as a retaining element at stage IV, and the
        // 2 columns as a learning element with three answers given and recorded answers 3 and 4.
        TestDatabase t;
        TVdatamodule& dm = t.dm();
        dm.currentuserid = t.adduser("ann");
        t.addbase(dm.currentuserid, 1);
        dm.executequery(
            "INSERT INTO "
            "LXELEMENTS(ID,BASEID,ORDERID,ELEMENT1,ELEMENT2,DESCRIPTION,TRANSCRIPTION,SOUND,"
            "STATUS1,CURRENTREPETITION1,STAGE1,NEXTACTIVITY1,REPETITION1,INITIALVALUE1,"
            "FIRSTANSWER1,"
            "SECONDANSWER1,STATUS2,CURRENTREPETITION2,STAGE2,NEXTACTIVITY2,REPETITION2,"
            "INITIALVALUE2,"
            "FIRSTANSWER2,SECONDANSWER2) VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
            {7,
             1,
             1,
             QByteArray("dom"),
             QByteArray("house"),
             QByteArray("{\\rtf1 x}"),
             QByteArray("haus"),
             QStringLiteral("/s/ä.wav"),
             2,
             2,
             4,
             today - 1.0,
             9,
             77,
             1,
             1,
             1,
             3,
             0,
             0.0,
             0,
             0,
             3,
             4});
        dm.retainingoptions[0].countofstages = 3; // lowered since the element reached stage IV
        Tlearningelement e;
        e.id = 7;
        // The stored stage IV is read as III to fit the lowered count of stages, and INITIALVALUE
        // 77 gives a requirement of 1 with nothing counted.
        QVERIFY(loadelementstate(dm, e));
        QCOMPARE(e.question, "dom");
        QCOMPARE(e.answer, "house");
        QCOMPARE(e.description, "{\\rtf1 x}");
        QCOMPARE(e.transcription, "haus");
        QCOMPARE(e.sound, QStringLiteral("/s/ä.wav"));
        QCOMPARE(e.stage, 3);
        QCOMPARE(e.retainrequired, 1);
        QCOMPARE(e.retaincount, 0);
        QCOMPARE(e.repetition, 9);
        QCOMPARE(e.nextactivity, today - 1.0);

        Tlearningelement r;
        r.id = 7;
        // Direction "2" reads the columns ending in 2 and swaps question and answer; the options
        // for it come from index 1, as the markelement calls show.
        r.direction = "2";
        QVERIFY(loadelementstate(dm, r));
        QCOMPARE(r.question, "house");
        QCOMPARE(r.answer, "dom");
        QCOMPARE(r.status, 1);
        QCOMPARE(r.answers, 3);
        QCOMPARE(r.countofanswers, 2);

        // Direction 1 passes and is stored; direction 0 stays as it was.
        r = markelement(r, 0, dm.learningoptions[1], dm.retainingoptions[1], today);
        // The three carried-over answers leave the count at 0 after loading, so one right answer
        // of the two required does not pass yet.
        QVERIFY(!r.passed);
        ++r.answers;
        r = markelement(r, 0, dm.learningoptions[1], dm.retainingoptions[1], today);
        ++r.answers;
        QVERIFY(r.passed);
        QVERIFY(storeelementstate(dm, r));
        Tlearningelement again;
        again.id = 7;
        again.direction = "2";
        QVERIFY(loadelementstate(dm, again));
        QCOMPARE(again.status, 2);
        QCOMPARE(again.stage, 1); // by the first answers "bad", "very bad" of an earlier session
        QCOMPARE(again.nextactivity, today + 1.0);
        QCOMPARE(again.retainrequired, 1);
        QCOMPARE(again.firstanswer, 3);
        QCOMPARE(again.secondanswer, 4);

        // The raw columns show that only direction "2" was written. STAGE1 still reads 4 although
        // the load showed 3, INITIALVALUE1 keeps 77, and the passed direction stores the required
        // count 2 and 72.
        TMyDataSet q(dm.database);
        q.open("SELECT "
               "STATUS1,CURRENTREPETITION1,STAGE1,INITIALVALUE1,CURRENTREPETITION2,INITIALVALUE2 "
               "FROM LXELEMENTS WHERE ID=?",
               {7});
        QCOMPARE(q.field("STATUS1").asinteger(), 2);
        QCOMPARE(q.field("STAGE1").asinteger(), 4);
        QCOMPARE(q.field("INITIALVALUE1").asinteger(), 77);
        QCOMPARE(q.field("CURRENTREPETITION2").asinteger(), 2);
        QCOMPARE(q.field("INITIALVALUE2").asinteger(), 72);
        q.close();
    }

    // A row that does not exist loads as a new element with default answers. A direction other
    // than 1 or 2, or an element without an id, makes load and store fail, and no prompt is
    // recorded by ScriptedPrompter.
    void missingrowsandbadrecords() {
        TestDatabase t;
        ScriptedPrompter prompts;
        Tlearningelement e;
        e.id = 99;
        QVERIFY(loadelementstate(t.dm(), e));
        QVERIFY(e.loaded);
        QCOMPARE(e.status, 0);
        QVERIFY(e.question.isEmpty());
        QCOMPARE(e.firstanswer, 2);
        Tlearningelement bad;
        bad.id = 99;
        bad.direction = "3";
        QVERIFY(!loadelementstate(t.dm(), bad));
        QVERIFY(!storeelementstate(t.dm(), bad));
        Tlearningelement noid;
        QVERIFY(!storeelementstate(t.dm(), noid));
        QVERIFY(prompts.shown.isEmpty());
    }
};

// Runs the slots without a GUI application; the moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestProgressRules)
#include "tst_progressrules.moc"

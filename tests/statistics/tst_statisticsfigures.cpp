// The figures, lists and texts of the statistics, read from a real database: the kept
// counts against the elements, the calendar's half-open days, the bases summary, the
// session log and clearing it, the difficult elements, the element lists of a day and
// the pie.
#include "app/lxdatetime.h"
#include "statistics/elementlists.h"
#include "statistics/piechart.h"
#include "statistics/sessionlog.h"
#include "statistics/statisticsfigures.h"
#include "statistics/statisticstexts.h"
#include "support/testdatabase.h"

#include <QRandomGenerator>
#include <QTest>
#include <cmath>
#include <limits>
#include <optional>

namespace {

// Builds each scenario in a fresh database through Fixture, which adds rows by plain SQL, then
// calls the statistics readers and compares what they return with hand-traced values or, in the
// random test, with COUNT and SUM queries over the same rows. The readers covered are the general
// figures, the repetition plan, the bases summary, the session log, the difficult elements and the
// day lists. The pure functions (time and date texts, header margin, pie slices and the drawn pie)
// are checked through data rows. Every database read uses today as its day, so the expected counts
// follow from each element's offset to that day.
constexpr int today = 46000; // 9 December 2025
// The clock each Fixture pins; its day is today, so code that asks the clock sees the same day the
// readers are given.
const QDateTime now(fromdaynumber(today), QTime(10, 30));

// One direction's stored state; a missing value is NULL.
struct Tstate {
    std::optional<int> status;
    std::optional<double> next;
    int repetitions = 0;
};

// One fresh database per test. Construction adds the user anna, makes her current and gives her
// the base Words. nextid numbers elements 1, 2, 3 in insertion order, which the expected id lists
// rely on.
struct Fixture {
    TestDatabase t;
    ScriptedPrompter prompts;
    FixedClock clock{now};
    int user = 0;
    int base = 0;
    int nextid = 1;

    Fixture() {
        user = t.adduser("anna");
        // The readers limit themselves to this user's bases and logs, so it is set before any
        // read.
        dm().currentuserid = user;
        base = addbase(user, "Words");
    }
    TVdatamodule& dm() { return t.dm(); }

    int addbase(int owner, const char* name) {
        return dm().executeinsert("INSERT INTO LXBASES(USERID,PARENTFOLDERID,NAME,SET1NAME,SET2NAME) "
                                  "VALUES(?,0,?,'English','German')",
                                  {owner, name});
    }
    // An empty optional becomes a null QVariant, which the insert binds as SQL NULL.
    static QVariant value(const std::optional<int>& v) { return v ? QVariant(*v) : QVariant(); }
    static QVariant value(const std::optional<double>& v) { return v ? QVariant(*v) : QVariant(); }
    // Inserts one element with both directions' states. The id doubles as ORDERID and the texts
    // are word N and Wort N, so element 3's ELEMENT1 is word 3. The default second direction is
    // status 0 with a NULL next activity and no repetitions.
    int add(int inbase, const Tstate& s0, const Tstate& s1 = {0, {}, 0}) {
        const int id = nextid++;
        if (dm().executequery(
                "INSERT INTO LXELEMENTS(ID,BASEID,ORDERID,ELEMENT1,ELEMENT2,STATUS1,NEXTACTIVITY1,"
                "REPETITION1,STATUS2,NEXTACTIVITY2,REPETITION2) VALUES(?,?,?,?,?,?,?,?,?,?,?)",
                {id, inbase, id, QByteArray("word ") + QByteArray::number(id),
                 QByteArray("Wort ") + QByteArray::number(id), value(s0.status), value(s0.next),
                 s0.repetitions, value(s1.status), value(s1.next), s1.repetitions}))
            qFatal("insert failed");
        return id;
    }
    int add(const Tstate& s0, const Tstate& s1 = {0, {}, 0}) { return add(base, s0, s1); }
    // One LXLOGS row. Time and date are day fractions, so 1.0 / 24 is an hour and today + 0.5 is
    // midday of today; the defaults fill columns the tests do not look at.
    void addlog(int inbase, int owner, int direction, double time, double date, int efficiency = 50,
                int learning = 10, int learned = 5, int repetitions = 20) {
        dm().executeinsert("INSERT INTO LXLOGS(DIRECTION,USERID,BASEID,LEARNINGELEMENTS,LEARNEDELEMENTS,"
                           "LEARNINGTIME,TOTALREPETITIONS,EFFICIENCY,SESSIONDATE) "
                           "VALUES(?,?,?,?,?,?,?,?,?)",
                           {direction, owner, inbase, learning, learned, time, repetitions,
                            efficiency, date});
    }
    // Runs a one-value query and returns its first column as a 64-bit integer, or 0 when no row
    // comes back; the statement is closed before returning.
    qint64 scalar(const QString& sql, const SqlParams& params = {}) {
        FbStatement q(dm().database, sql);
        q.open(params);
        const qint64 v = q.fetch() ? q.toint64(0) : 0;
        q.close();
        return v;
    }
};

// "row:count" for every day with elements.
QString calendar(const Trepetitionplan& plan, int d) {
    // Days with a zero count are left out, so a plan with 5 in row 0 and 2 in row 39 reads 0:5
    // 39:2.
    QStringList days;
    for (int r = 0; r < plandays; ++r)
        if (plan.counts[d][r]) days << QString("%1:%2").arg(r).arg(plan.counts[d][r]);
    return days.join(' ');
}

// The figures of one direction in one line, in the order the expected strings list them; tolearn
// is computed by the counts, the others are read as stored.
QString nine(const Tgeneralfigures& f, int d) {
    const Tstatuscounts& c = f.counts;
    return QString("%1 %2 %3 %4 %5 %6 %7")
        .arg(c.total)
        .arg(c.inrepetition[d])
        .arg(c.learned[d])
        .arg(c.tolearn(d))
        .arg(c.due[d])
        .arg(c.outstanding[d])
        .arg(c.repetitions[d]);
}

// How many pixels of image have colour c (within a small tolerance for smoothing).
int pixelsof(const QImage& image, const QColor& c) {
    // A pixel matches when the summed differences of its three channels from c stay under 12, so
    // antialiased pixels a few steps off still count and clearly different colours do not.
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor p = image.pixelColor(x, y);
            n += std::abs(p.red() - c.red()) + std::abs(p.green() - c.green()) +
                     std::abs(p.blue() - c.blue()) <
                 12;
        }
    return n;
}

} // namespace

class TestStatisticsFigures : public QObject {
    Q_OBJECT

private slots:
    // One small base whose directions differ; every page's figures from it.
    void figuresofonebase() {
        Fixture f;
        const double t = today;
        // Direction 0: the states of interest; direction 1: something else.
        const Tstate states0[] = {{1, t + 3, 1},       {2, t - 1, 2},    {2, t, 3},
                                  {2, t + 0.5, 4},     {2, t + 1, 5},    {2, t + 39, 6},
                                  {2, t + 39.5, 7},    {2, t + 40, 8},   {2, {}, 9},
                                  {3, t - 100, 10},    {5, t, 11}};
        // Element i + 1 gets states0[i] and states1[i]. Direction 1 mixes in a NULL status
        // (element 7), a status of -1 (element 10) and a status-2 element with next activity 0.0
        // (element 9), which must count as due and sit in row 0.
        const Tstate states1[] = {{0, {}, 0},  {0, {}, 0},       {3, {}, 4}, {3, 0.0, 4},
                                  {2, t, 1},   {1, {}, 1},       {{}, t, 0}, {2, t + 2.25, 2},
                                  {2, 0.0, 1}, {-1, t - 5, 0},   {0, {}, 0}};
        // Ids run from 1 to 11, so element n carries states0[n - 1] and states1[n - 1].
        for (int i = 0; i < 11; ++i) f.add(states0[i], states1[i]);

        const Tgeneralfigures g = readgeneralfigures(f.dm(), f.base, today);
        // total, to repetition, learned, to learn, today, outstanding, repetitions
        QCOMPARE(nine(g, 0), QString("11 9 1 1 3 1 66"));
        // Direction 1 has status 1 or 2 for elements 5, 6, 8 and 9 (4) and status 3 for elements 3
        // and 4 (2); the other five, NULL and -1 included, are to learn. Due are element 5 at
        // today and element 9 at 0.0, while 8 lies at today + 2.25. The repetitions sum to 13.
        QCOMPARE(nine(g, 1), QString("11 4 2 5 2 1 13"));

        const Trepetitionplan plan = readrepetitionplan(f.dm(), f.base, today);
        // Row r counts status-2 elements whose next activity lies in [today + r, today + r + 1),
        // and row 0 also takes the overdue ones, the NULL next activity and every status-1
        // element. So direction 0 puts elements 1, 2, 3, 4 and 9 in row 0, element 5 in row 1 and
        // elements 6 and 7 in row 39. Element 8, at today + 40, appears in no row.
        QCOMPARE(calendar(plan, 0), QString("0:5 1:1 39:2"));
        // Direction 1 puts elements 5, 6 and 9 in row 0 and element 8 in row 2. Element 7 has a
        // next activity of today but a NULL status, so no row takes it.
        QCOMPARE(calendar(plan, 1), QString("0:3 2:1"));
        QCOMPARE(plan.maximum[0], 5);
        // Percent is relative to the busiest row: 2 against the maximum 5 gives 40, and an empty
        // row gives 0.
        QCOMPARE(plan.percent(0, 39), 40);
        QCOMPARE(plan.percent(0, 20), 0);

        const QList<Tbasesummaryrow> bases = readbasessummary(f.dm(), today);
        QCOMPARE(bases.size(), 1);
        QCOMPARE(bases[0].total, 11);
        // Today in the bases summary is due plus outstanding: 3 + 1 = 4 for direction 0 and 2 + 1
        // = 3 for direction 1.
        QCOMPARE(bases[0].today[0], 4);
        QCOMPARE(bases[0].today[1], 3);
        QCOMPARE(bases[0].learned[0], 1);
        QCOMPARE(bases[0].learned[1], 2);

        // The pie of direction 0: 9 in repetition, 1 learned, 1 to learn.
        const QList<Tpieslice> slices = ::pieslices(Tpiefigures{9, 1, 1});
        QCOMPARE(slices.size(), 3);
        QCOMPARE(slices[0].end, 9.0 / 11 * 360);
        QCOMPARE(slices[2].end, 360.0);

        // "VIEW ..." lists the elements each calendar row counts, in their order.
        auto listed = [&](int direction, int row) {
            QStringList ids;
            for (const Tshowelement& e :
                 loadshowelements(f.dm(), dayelementsstatement(f.base, direction, row, today)))
                ids << QString::number(e.id);
            return ids.join(' ');
        };
        // The day lists hold the same elements the calendar counted, in id order: five in row 0,
        // one in row 1 and two in row 39.
        QCOMPARE(listed(0, 0), QString("1 2 3 4 9"));
        QCOMPARE(listed(0, 1), QString("5"));
        QCOMPARE(listed(0, 39), QString("6 7"));
        // Row 5 of direction 0 has no elements, so the statement returns no rows.
        QCOMPARE(listed(0, 5), QString());
        QCOMPARE(listed(1, 0), QString("5 6 9"));
        QCOMPARE(listed(1, 2), QString("8"));
    }

    // Overdue plus in the learning phase: the general summary keeps them apart, the
    // calendar's first row and the bases summary add them up.
    void overdueandoutstanding() {
        Fixture f;
        // One status-2 element a day overdue and one status-1 element due in a week. Row 0 takes
        // the status-1 element whatever its date, so row 0 and the summary's today both reach 2.
        f.add({2, today - 1.0, 0});
        f.add({1, today + 7.0, 0});
        const Tgeneralfigures g = readgeneralfigures(f.dm(), f.base, today);
        QCOMPARE(g.counts.due[0], 1);
        QCOMPARE(g.counts.outstanding[0], 1);
        QCOMPARE(readrepetitionplan(f.dm(), f.base, today).counts[0][0], 2);
        QCOMPARE(readbasessummary(f.dm(), today)[0].today[0], 2);
    }

    // Random states, changed by updates and deletes too: every figure kept by the counts
    // equals the same figure counted from the elements.
    void randomstatesagreewiththeelements() {
        Fixture f;
        // A fixed seed keeps the states, updates and deletes the same on every run.
        QRandomGenerator rng(7);
        auto state = [&] {
            const int status = int(rng.bounded(5));
            // Whole days and days with a time part, before and after today.
            const double next = today - 20 + int(rng.bounded(70)) + (rng.bounded(3) == 0 ? 0.25 : 0.0);
            return Tstate{status, next, int(rng.bounded(15))};
        };
        QList<int> ids;
        // 300 elements with random states in both directions.
        for (int i = 0; i < 300; ++i) ids << f.add(state(), state());
        for (int i = 0; i < 100; ++i) {
            const Tstate s = state();
            // Only direction 0's columns are rewritten, so the kept counts must follow updates of
            // existing rows, not only inserts.
            f.dm().executequery("UPDATE LXELEMENTS SET STATUS1=?,NEXTACTIVITY1=?,REPETITION1=? WHERE ID=?",
                                {*s.status, *s.next, s.repetitions, ids[int(rng.bounded(300))]});
        }
        // Random ids may repeat, so fewer than 20 rows can go; the expected values are counted
        // afterwards, so the number deleted does not matter.
        for (int i = 0; i < 20; ++i)
            f.dm().executequery("DELETE FROM LXELEMENTS WHERE ID=?", {ids[int(rng.bounded(300))]});

        const Tgeneralfigures g = readgeneralfigures(f.dm(), f.base, today);
        const Trepetitionplan plan = readrepetitionplan(f.dm(), f.base, today);
        const Tbasesummaryrow summary = readbasessummary(f.dm(), today)[0];
        const QString b = QString::number(f.base);
        const QString d = QString::number(today);
        // Counts this base's elements that also match the given condition, with plain SQL beside
        // the code under test.
        auto count = [&](const QString& where) {
            return f.scalar("SELECT COUNT(ID) FROM LXELEMENTS WHERE BASEID='" + b + "' AND " + where);
        };
        const qint64 total = f.scalar("SELECT COUNT(ID) FROM LXELEMENTS WHERE BASEID='" + b + "'");
        QCOMPARE(g.counts.total, total);
        // n is the column suffix 1 or 2, and dir the matching direction index 0 or 1.
        for (int n = 1; n <= 2; ++n) {
            const int dir = n - 1;
            const QString s = "STATUS" + QString::number(n), a = "NEXTACTIVITY" + QString::number(n);
            QCOMPARE(g.counts.inrepetition[dir], count("(" + s + "='1' OR " + s + "='2')"));
            QCOMPARE(g.counts.learned[dir], count(s + "='3'"));
            // Due is status 2 with a next activity up to and including today.
            QCOMPARE(g.counts.due[dir], count(s + "='2' AND " + a + "<='" + d + "'"));
            QCOMPARE(g.counts.outstanding[dir], count(s + "='1'"));
            QCOMPARE(g.counts.repetitions[dir],
                     f.scalar("SELECT SUM(REPETITION" + QString::number(n) +
                              ") FROM LXELEMENTS WHERE BASEID='" + b + "'"));
            QCOMPARE(summary.today[dir], g.counts.due[dir] + g.counts.outstanding[dir]);
            // Row i - 1 covers [today + i - 1, today + i). The first row also takes every status-1
            // element and every overdue status-2 one, while later rows take only status-2 elements
            // inside their day. For example, a next activity of today + 3.25 counts in row 3
            // alone.
            for (int i = 1; i <= plandays; ++i) {
                const QString lo = QString::number(today + i - 1), hi = QString::number(today + i);
                const qint64 expected =
                    i == 1 ? count("(" + s + "='1' OR (" + s + "='2' AND " + a + "<'" + hi + "'))")
                           : count("(" + s + "='2' AND " + a + ">='" + lo + "' AND " + a + "<'" + hi + "')");
                QCOMPARE(plan.counts[dir][i - 1], expected);
            }
        }
    }

    // Every read is limited to the logged-in user's own bases.
    void otherusersbasesreadasempty() {
        Fixture f;
        const int other = f.t.adduser("ben");
        // The other user's base sorts first by name, so a read that ignored the owner would show
        // it at the top; one of its log rows even carries my user id.
        const int theirs = f.addbase(other, "Aaa theirs");
        f.add(theirs, {2, double(today), 12});
        f.addlog(theirs, other, 0, 0.5, today);
        f.addlog(theirs, f.user, 0, 0.5, today); // even a row of mine in it
        const int zebra = f.addbase(f.user, "Zebra");
        f.addbase(f.user, "Animals");

        // Reading their base by id gives zeros everywhere, though it has an element and two logs.
        const Tgeneralfigures g = readgeneralfigures(f.dm(), theirs, today);
        QCOMPARE(nine(g, 0), QString("0 0 0 0 0 0 0"));
        QCOMPARE(g.sessions[0], 0);
        QCOMPARE(readrepetitionplan(f.dm(), theirs, today).maximum[0], 0);
        QVERIFY(readsessionlog(f.dm(), theirs, 0).isEmpty());
        Myrepetitionelements difficult;
        difficult.load(f.dm(), theirs, 0);
        QCOMPARE(difficult.count(), 0);
        // A yes is queued, but clearlogs returns nothing without asking, so the answer is never
        // taken and both log rows stay.
        f.prompts.answers << true;
        QCOMPARE(clearlogs(f.dm(), theirs, 0, true), Tclearlogs::nothing);
        QVERIFY(f.prompts.questions.isEmpty());
        QCOMPARE(f.scalar("SELECT COUNT(*) FROM LXLOGS"), 2);

        // The bases summary: mine only, by name.
        QStringList names;
        // Only my three bases come back, sorted by name.
        for (const Tbasesummaryrow& r : readbasessummary(f.dm(), today)) names << r.name;
        QCOMPARE(names, QStringList({"Animals", "Words", "Zebra"}));
        QVERIFY(ownsbase(f.dm(), zebra));
        QVERIFY(!ownsbase(f.dm(), theirs));
    }

    // Time and sessions: the user's own rows of the base, by direction.
    void timeandsessions() {
        Fixture f;
        const int other = f.t.adduser("ben");
        // Twenty-four one-hour sessions, an hour apart over the day before today, add up to one
        // day for direction 0.
        for (int i = 0; i < 24; ++i) f.addlog(f.base, f.user, 0, 1.0 / 24, today - 1 + i / 24.0);
        f.addlog(f.base, f.user, 1, 25.0 / 24, today);
        // Ben's three-day sessions in my base must count toward neither direction.
        f.addlog(f.base, other, 0, 3.0, today);
        f.addlog(f.base, other, 1, 3.0, today);
        const Tgeneralfigures g = readgeneralfigures(f.dm(), f.base, today);
        QCOMPARE(g.sessions[0], 24);
        QCOMPARE(g.sessions[1], 1);
        const QLocale c(QLocale::C);
        QCOMPARE(totaltimetext(g.totaltime[0], c), QString("1 day(s) 00:00:00"));
        // 25/24 days prints as one whole day and an hour; the session text drops the whole days.
        QCOMPARE(totaltimetext(g.totaltime[1], c), QString("1 day(s) 01:00:00"));
        QCOMPARE(sessiontimetext(g.totaltime[1], c), QString("01:00:00"));
    }

    void timetexts_data() {
        QTest::addColumn<double>("days");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("session");
        // One second as a fraction of a day.
        const double second = 1.0 / 86400;
        QTest::newRow("nothing") << 0.0 << "C" << "00:00:00" << "00:00:00";
        // A 12-hour locale prints the zero time as midnight with AM.
        QTest::newRow("nothing, 12 hours") << 0.0 << "en_US" << "12:00:00 AM" << "12:00:00 AM";
        QTest::newRow("under a day") << 0.5 + second << "C" << "12:00:01" << "12:00:01";
        // A quarter second short of a day rounds up to a whole day. The total shows 1 day(s) with
        // a zero clock, and the session text shows the zero clock alone.
        QTest::newRow("just under a day") << 1 - second / 4 << "C" << "1 day(s) 00:00:00" << "00:00:00";
        QTest::newRow("a day and a half") << 1.5 << "de_DE" << "1 day(s) 12:00:00" << "12:00:00";
        QTest::newRow("a day and a half, 12 hours") << 1.5 << "en_US" << "1 day(s) 12:00:00 PM"
                                                    << "12:00:00 PM";
        QTest::newRow("25 hours") << 25.0 / 24 << "C" << "1 day(s) 01:00:00" << "01:00:00";
        QTest::newRow("two days, 3:10") << 2 + (3 * 60 + 10) / 1440.0 << "C" << "2 day(s) 03:10:00"
                                        << "03:10:00";
        // Negative, infinite, NaN and too-large values give empty texts rather than a time.
        QTest::newRow("negative") << -0.5 << "C" << "" << "";
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << "C" << "" << "";
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << "C" << "" << "";
        QTest::newRow("beyond the calendar") << 1e12 << "C" << "" << "";
    }

    void timetexts() {
        QFETCH(double, days);
        QFETCH(QString, locale);
        QFETCH(QString, total);
        QFETCH(QString, session);
        QCOMPARE(totaltimetext(days, QLocale(locale)), total);
        QCOMPARE(sessiontimetext(days, QLocale(locale)), session);
    }

    void sessiondates_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        // The day number of a fixed date, so these texts do not depend on today.
        const double d = todaynumber(QDate(2025, 3, 7));
        QTest::newRow("midnight: the date alone") << d << "07.03.25";
        QTest::newRow("with a time") << d + 0.75 << "07.03.25 18:00:00";
        // 0.2 seconds before midnight rounds up to the next day's midnight, which then prints
        // without a time.
        QTest::newRow("rounded to midnight") << d + 1 - 0.2 / 86400 << "08.03.25";
        // A negative day number still gives a date, and its half day shows as 12:00:00.
        QTest::newRow("before 1900") << -1.5 << "28.12.99 12:00:00";
        // Values outside the range the conversion accepts, and infinity, give an empty text.
        QTest::newRow("beyond the calendar") << 3e6 << "";
        QTest::newRow("before the calendar") << -7e5 << "";
        QTest::newRow("infinite") << -std::numeric_limits<double>::infinity() << "";
    }

    void sessiondates() {
        QFETCH(double, value);
        QFETCH(QString, text);
        // German formatting gives day, month and two-digit year with a 24-hour clock.
        QCOMPARE(sessiondatetext(value, QLocale(QLocale::German, QLocale::Germany)), text);
    }

    void headermargin_data() {
        QTest::addColumn<int>("panel");
        QTest::addColumn<int>("margin");
        QTest::newRow("room to spare") << 300 << 50;
        QTest::newRow("odd room") << 233 << 16;
        // The rows fit half of panel - 200, cut toward zero: 300 gives 50, 233 gives 16.5 → 16,
        // and 149 gives -25.5 → -25. A narrow panel therefore yields a negative margin rather than
        // a clamped one.
        QTest::newRow("too narrow") << 149 << -25; // toward zero
    }

    void headermargin() {
        QFETCH(int, panel);
        QFETCH(int, margin);
        QCOMPARE(::headermargin(panel, 80, 80, 22), margin);
    }

    // The log of one direction: oldest first, the user's own rows only.
    void sessionlog() {
        Fixture f;
        const int other = f.t.adduser("ben");
        // Written out of date order, with efficiencies beyond 0 to 100 at both ends; the reader
        // returns the rows by session date and keeps -1 and 101 as they are.
        f.addlog(f.base, f.user, 0, 0.1, today + 0.5, 101);
        f.addlog(f.base, f.user, 0, 0.2, today - 3.0, -1);
        f.addlog(f.base, f.user, 0, 0.3, today, 100);
        f.addlog(f.base, f.user, 1, 0.4, today, 0);
        f.addlog(f.base, other, 0, 0.5, today - 10.0, 0);
        // My direction-0 rows come back in date order: today - 3, today, then today + 0.5. Ben's
        // older row is left out.
        const QList<Tsessionrow> left = readsessionlog(f.dm(), f.base, 0);
        QCOMPARE(left.size(), 3);
        QCOMPARE(left[0].learningtime, 0.2);
        QCOMPARE(left[0].efficiency, -1);
        QCOMPARE(left[1].sessiondate, double(today));
        QCOMPARE(left[2].efficiency, 101);
        QCOMPARE(readsessionlog(f.dm(), f.base, 1).size(), 1);
    }

    void clearinglogs_data() {
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<bool>("failing");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("leftrows"); // of mine, direction 0, afterwards
        // Cancelled and failing both keep my two direction-0 rows; only a confirmed delete that
        // succeeds removes them.
        QTest::newRow("cancelled") << false << false << int(Tclearlogs::cancelled) << 2;
        QTest::newRow("confirmed") << true << false << int(Tclearlogs::cleared) << 0;
        QTest::newRow("failing") << true << true << int(Tclearlogs::failed) << 2;
    }

    void clearinglogs() {
        QFETCH(bool, confirm);
        QFETCH(bool, failing);
        QFETCH(int, result);
        QFETCH(int, leftrows);
        Fixture f;
        const int other = f.t.adduser("ben");
        f.addlog(f.base, f.user, 0, 0.1, today);
        f.addlog(f.base, f.user, 0, 0.1, today);
        f.addlog(f.base, f.user, 1, 0.1, today);
        f.addlog(f.base, other, 0, 0.1, today);
        // A trigger raises a database exception before any delete from LXLOGS, so clearlogs meets
        // a failing query.
        if (failing) {
            f.dm().database.execute("CREATE EXCEPTION LXTESTNODELETE 'no deleting today'");
            f.dm().database.execute("CREATE TRIGGER LXTESTLOGS FOR LXLOGS BEFORE DELETE AS "
                                    "BEGIN EXCEPTION LXTESTNODELETE; END");
        }
        // The prompter hands out queued answers in order; this one answers the confirmation
        // question.
        f.prompts.answers << confirm;
        QCOMPARE(int(clearlogs(f.dm(), f.base, 0, true)), result);
        QCOMPARE(f.prompts.questions, QStringList({"Do you really want to clear logs ?"}));
        // The failure is shown to the user as the query error text, starting with the DELETE
        // statement.
        if (failing) QVERIFY(f.prompts.shown.last().startsWith("Executing query error - DELETE"));
        auto rows = [&](int owner, int direction) {
            return f.scalar("SELECT COUNT(*) FROM LXLOGS WHERE USERID=? AND DIRECTION=?", {owner, direction});
        };
        // Only my direction-0 rows are ever removed; my direction-1 row and Ben's row stay in
        // every case.
        QCOMPARE(rows(f.user, 0), leftrows);
        QCOMPARE(rows(f.user, 1), 1);
        QCOMPARE(rows(other, 0), 1);

        // An empty table: nothing is asked.
        QCOMPARE(clearlogs(f.dm(), f.base, 0, false), Tclearlogs::nothing);
        // The question count stays at one: the call with false as its last argument asked nothing
        // in every data row, including the two that left rows behind.
        QCOMPARE(f.prompts.questions.size(), 1);
    }

    // More than ten repetitions, the most repeated last, ties by id; each direction its own.
    void difficultelements() {
        Fixture f;
        // Ten repetitions is not more than ten, so element 1 is left out of direction 0. The two
        // elevens tie and come by id, 3 before 4, followed by twelve.
        const int ten = f.add({2, double(today), 10}, {2, double(today), 30});
        const int twelve = f.add({2, double(today), 12}, {0, {}, 0});
        const int elevenb = f.add({2, double(today), 11}, {0, {}, 11});
        const int elevena = f.add({2, double(today), 11}, {0, {}, 0});
        // Direction 1 keeps element 3 (11 repetitions) and element 1 (30), in rising order;
        // elements 2 and 4 have none there.
        Myrepetitionelements left, right;
        left.load(f.dm(), f.base, 0);
        right.load(f.dm(), f.base, 1);
        QList<int> ids, counts;
        for (const Myrepetitionitem& e : left.items()) ids << e.id, counts << e.repetitions;
        QCOMPARE(ids, QList<int>({elevenb, elevena, twelve}));
        QCOMPARE(counts, QList<int>({11, 11, 12}));
        QCOMPARE(right.count(), 2);
        QCOMPARE(right.items()[0].id, elevenb);
        QCOMPARE(right.items()[1].id, ten);
        QCOMPARE(right.items()[1].repetitions, 30);
        // Items carry the element's text: elevenb has id 3, so its text is word 3.
        QCOMPARE(left.items()[0].element1, QByteArray("word 3"));
    }

    void pieslices_data() {
        QTest::addColumn<qint64>("inrepetition");
        QTest::addColumn<qint64>("learned");
        QTest::addColumn<qint64>("tolearn");
        QTest::addColumn<QString>("slices"); // start-end of each, in degrees
        // Zero elements give no slices, and a zero part gives no slice, so all new is one full
        // circle.
        QTest::newRow("empty") << 0ll << 0ll << 0ll << "";
        QTest::newRow("all new") << 0ll << 0ll << 5ll << "0-360";
        QTest::newRow("one in four") << 1ll << 0ll << 3ll << "0-90 90-360";
        QTest::newRow("thirds") << 1ll << 1ll << 1ll << "0-120 120-240 240-360";
        // One in a million of 360 degrees is 0.00036. The slice is kept however thin, and the next
        // one starts where it ends.
        QTest::newRow("a millionth learned") << 0ll << 1ll << 999999ll << "0-0.00036 0.00036-360";
        QTest::newRow("a millionth to learn") << 0ll << 999999ll << 1ll << "0-359.99964 359.99964-360";
    }

    void pieslices() {
        QFETCH(qint64, inrepetition);
        QFETCH(qint64, learned);
        QFETCH(qint64, tolearn);
        QFETCH(QString, slices);
        QStringList got;
        for (const Tpieslice& s : ::pieslices(Tpiefigures{inrepetition, learned, tolearn}))
            got << QString::number(s.start, 'g', 10) + "-" + QString::number(s.end, 'g', 10);
        QCOMPARE(got.join(' '), slices);
    }

    // What the chart shows, pixel by pixel.
    void piepixels() {
        const QSize size(101, 81); // diameter 79, centre (50, 40)
        const QImage empty = drawpiechart(size, {0, 0, 0});
        // An empty chart is all white, every one of the 101 × 81 pixels.
        QCOMPARE(pixelsof(empty, Qt::white), 101 * 81);

        const QImage allnew = drawpiechart(size, {0, 0, 7});
        QCOMPARE(allnew.pixelColor(50, 40), piecolors::tolearn);
        // (50, 4) is 36 pixels above the centre, inside the radius of 39.5, so it is in the disc;
        // the corners are outside it.
        QCOMPARE(allnew.pixelColor(50, 4), piecolors::tolearn);
        QCOMPARE(allnew.pixelColor(0, 0), QColor(Qt::white));
        QCOMPARE(allnew.pixelColor(100, 80), QColor(Qt::white));

        // One in repetition, three new: blue from twelve to three o'clock.
        const QImage quarter = drawpiechart(size, {1, 0, 3});
        // Each point is 15 pixels off the centre in one quadrant. Only the upper right one,
        // between twelve and three o'clock, lies in the quarter slice.
        QCOMPARE(quarter.pixelColor(65, 25), piecolors::inrepetition);
        QCOMPARE(quarter.pixelColor(35, 25), piecolors::tolearn);
        QCOMPARE(quarter.pixelColor(65, 55), piecolors::tolearn);
        QCOMPARE(quarter.pixelColor(35, 55), piecolors::tolearn);

        // A millionth of the elements: at most a hairline, never the disc.
        const int disc = pixelsof(allnew, piecolors::tolearn);
        for (const Tpiefigures& tiny : {Tpiefigures{1, 0, 999999}, Tpiefigures{0, 999999, 1},
                                        Tpiefigures{999999, 1, 0}}) {
            const QImage image = drawpiechart(size, tiny);
            const QColor colours[3] = {piecolors::inrepetition, piecolors::learned, piecolors::tolearn};
            const qint64 parts[3] = {tiny.inrepetition, tiny.learned, tiny.tolearn};
            for (int i = 0; i < 3; ++i) {
                const int n = pixelsof(image, colours[i]);
                // The one-element part gets fewer than 10 pixels, and the 999999 part covers more
                // than nine tenths of the full disc.
                if (parts[i] == 1) QVERIFY2(n < 10, qPrintable(QString::number(n)));
                if (parts[i] == 999999) QVERIFY(n > disc * 9 / 10);
            }
        }

        // Images of 0 to 3 pixels: nothing to draw, nothing breaks.
        QVERIFY(drawpiechart({0, 0}, {1, 1, 1}).isNull());
        // Sizes 1 to 3 come back at their own size and all white.
        for (int side = 1; side <= 3; ++side) {
            const QImage small = drawpiechart({side, side}, {1, 1, 1});
            QCOMPARE(small.size(), QSize(side, side));
            QCOMPARE(pixelsof(small, Qt::white), side * side);
        }
    }
};

QTEST_MAIN(TestStatisticsFigures)
#include "tst_statisticsfigures.moc"

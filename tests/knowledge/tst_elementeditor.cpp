// The element editor's rules: the advanced page's state changes and view, and the checks
// of OK.
#include "app/codepages.h"
#include "app/lxdatetime.h"
#include "knowledge/elementeditor.h"
#include "learning/learningoptionsdb.h"
#include "learning/progressrules.h"
#include "support/testdatabase.h"

#include <QLocale>
#include <QTest>

namespace {

// Fixed day number passed as today in every call, so each due date below is an offset from it.
constexpr int today = 46000;
// Bounds used unless a test passes others: a count of 3 answers and 4 stages, as the progress and
// REMEMBERED checks bear out.
const Teditorlimits limits{3, 4};

// Returns a default element with only direction d's state set; the other direction keeps its
// defaults.
Myelement withstate(int d, Myelementstate s) {
    Myelement e;
    e.state[d] = s;
    return e;
}

// Reads the counted answers out of the packed initialvalue. required below reads the required
// count in the same way.
int counted(const Myelementstate& s) {
    int c, r;
    bool f;
    unpackprogress(s.initialvalue, c, r, f);
    return c;
}

int required(const Myelementstate& s) {
    int c, r;
    bool f;
    unpackprogress(s.initialvalue, c, r, f);
    return r;
}

// Applies one action to direction d with the fixed today and the default limits unless others are
// passed.
void act(Myelement& e, int d, Teditoraction a, const Teditorlimits& l = limits) {
    applyeditoraction(e, d, a, l, today);
}

} // namespace

class TestElementEditor : public QObject {
    Q_OBJECT

private slots:
    void retainingfromnewsetsstageandtoday() {
        Myelement e;
        e.state[1].status = 2; // retaining without a stage: shown as stage I due today
        Tdirectionview v = refreshdirection(e, 0, limits, today);
        QCOMPARE(v.status, QStringLiteral("-"));
        QVERIFY(!v.progressshown && !v.stageshown && !v.nextactivityshown);
        v = refreshdirection(e, 1, limits, today);
        QCOMPARE(v.stage, QStringLiteral("I"));
        QCOMPARE(v.nextactivity, QStringLiteral("IN 0  DAY(S) "));
        QCOMPARE(e.state[1], (Myelementstate{2, 0, 0, 0, 0, 0})); // shown, not changed

        // The first status up gives learning with no stage. The second gives retaining, stage 1
        // and today as the next activity. Two more stop at 3, and down returns to 2.
        act(e, 0, Teditoraction::statusup);
        QCOMPARE(e.state[0].stage, 0);
        act(e, 0, Teditoraction::statusup);
        QCOMPARE(e.state[0].status, 2);
        QCOMPARE(e.state[0].stage, 1);
        QCOMPARE(e.state[0].nextactivity, double(today));
        v = refreshdirection(e, 0, limits, today);
        QCOMPARE(v.status, QStringLiteral("RETAINING"));
        QVERIFY(v.progressshown && v.stageprogressshown && v.stageshown && v.nextactivityshown);
        QCOMPARE(v.stage, QStringLiteral("I"));
        QCOMPARE(v.nextactivity, QStringLiteral("IN 0  DAY(S) "));
        act(e, 0, Teditoraction::statusup);
        act(e, 0, Teditoraction::statusup);
        QCOMPARE(e.state[0].status, 3);
        act(e, 0, Teditoraction::statusdown);
        QCOMPARE(e.state[0].status, 2);
    }

    void learningprogressstayswithinthecount() {
        // A stored value beyond the count of answers shows as count - 1; it is changed only
        // when the learner changes it, from what is shown.
        Myelement e = withstate(0, {1, 5, 0, 0, 0, 0});
        Tdirectionview v = refreshdirection(e, 0, limits, today);
        QCOMPARE(e.state[0].currentrepetition, 5);
        QCOMPARE(v.status, QStringLiteral("LEARNING"));
        // A learning direction shows progress only, without stage progress or stage.
        QVERIFY(v.progressshown && !v.stageprogressshown && !v.stageshown);
        // Five of 3 answers is shown as 2, and 2 * 100 / 3 in integers is 66.
        QCOMPARE(v.progress, 66);
        act(e, 0, Teditoraction::progressup); // already at the top of what is shown
        QCOMPARE(e.state[0].currentrepetition, 5);
        act(e, 0, Teditoraction::repetitionup); // another value: this one stays
        QCOMPARE(e.state[0], (Myelementstate{1, 5, 0, 0, 1, 0}));
        act(e, 0, Teditoraction::progressdown);
        QCOMPARE(e.state[0].currentrepetition, 1);
        // Down stops at zero, so three more clicks from 1 end at 0.
        for (int i = 0; i < 3; ++i)
            act(e, 0, Teditoraction::progressdown);
        QCOMPARE(e.state[0].currentrepetition, 0);
    }

    void stageprogressandrequired() {
        // Retaining at stage 2 with 4 of 5 required answers counted, so progress reads 80.
        Myelement e = withstate(1, {2, 0, 2, today + 3.5, 7, packprogress(4, 5, false)});
        Tdirectionview v = refreshdirection(e, 1, limits, today);
        QCOMPARE(v.progress, 80);
        QCOMPARE(v.required, QStringLiteral("repetition in session: 5"));
        act(e, 1, Teditoraction::requiredup);
        QCOMPARE(required(e.state[1]), 5);
        act(e, 1, Teditoraction::requireddown);
        act(e, 1, Teditoraction::requireddown);
        // Lowering required to 3 brings counted from 4 down to 2, keeping it below what is
        // required. Progress up from there stays at 2.
        QCOMPARE(required(e.state[1]), 3);
        QCOMPARE(counted(e.state[1]), 2);
        act(e, 1, Teditoraction::progressup);
        QCOMPARE(counted(e.state[1]), 2);
        for (int i = 0; i < 3; ++i)
            act(e, 1, Teditoraction::progressdown);
        QCOMPARE(counted(e.state[1]), 0);
        for (int i = 0; i < 5; ++i)
            act(e, 1, Teditoraction::requireddown);
        // Five downs from 3 stop at 1, the lowest required count.
        QCOMPARE(required(e.state[1]), 1);
        act(e, 1, Teditoraction::togglesuccessive);
        QVERIFY(refreshdirection(e, 1, limits, today).successive);
        // Required 1, counted 0 and the successive switch together pack to 64 + 8.
        QCOMPARE(e.state[1].initialvalue, 64 + 8);
        // An unset value reads as one answer required, and stays unset until changed.
        e.state[1].initialvalue = 0;
        QCOMPARE(refreshdirection(e, 1, limits, today).required,
                 QStringLiteral("repetition in session: 1"));
        QCOMPARE(e.state[1].initialvalue, 0);
        act(e, 1, Teditoraction::requiredup);
        // Up from the unset reading of 1 gives 2, packed as 16.
        QCOMPARE(e.state[1].initialvalue, 16);
    }

    void stagesandnextactivity() {
        // Retaining at stage 3, due three and a half days after today. The view counts whole days,
        // so it shows 3.
        Myelement e = withstate(0, {2, 0, 3, today + 3.5, 0, 8});
        Tdirectionview v = refreshdirection(e, 0, limits, today);
        QCOMPARE(v.stage, QStringLiteral("III"));
        QCOMPARE(v.nextactivity, QStringLiteral("IN 3  DAY(S) "));
        // The date is in the system locale's short format, so the expected text is built the same
        // way.
        QCOMPARE(v.nextactivitydate,
                 "(" + QLocale::system().toString(fromdaynumber(today + 3), QLocale::ShortFormat) +
                     ")");
        // Stage rises to at most 4, the count of stages in limits, and falls to no lower than 1.
        act(e, 0, Teditoraction::stageup);
        act(e, 0, Teditoraction::stageup);
        QCOMPARE(e.state[0].stage, 4);
        for (int i = 0; i < 5; ++i)
            act(e, 0, Teditoraction::stagedown);
        QCOMPARE(e.state[0].stage, 1);

        // A stage beyond the stages in force: remembered, no next activity.
        e.state[0].stage = 5;
        v = refreshdirection(e, 0, limits, today);
        QCOMPARE(v.stage, QStringLiteral("REMEMBERED"));
        QVERIFY(v.stageshown && !v.nextactivityshown);

        e.state[0] = {2, 0, 2, today + 1.25, 0, 8};
        // Down moves the date back one day, keeping its fraction, but never before today. Up from
        // today then adds a whole day.
        act(e, 0, Teditoraction::nextactivitydown);
        QCOMPARE(e.state[0].nextactivity, today + 0.25);
        act(e, 0, Teditoraction::nextactivitydown); // not before today
        QCOMPARE(e.state[0].nextactivity, double(today));
        act(e, 0, Teditoraction::nextactivityup);
        QCOMPARE(e.state[0].nextactivity, double(today + 1));

        // No date: shown as today, left as it is; down keeps it; up makes it today.
        e.state[0].nextactivity = 0;
        v = refreshdirection(e, 0, limits, today);
        QCOMPARE(v.nextactivity, QStringLiteral("IN 0  DAY(S) "));
        QCOMPARE(e.state[0].nextactivity, 0.0);
        act(e, 0, Teditoraction::nextactivitydown);
        QCOMPARE(e.state[0].nextactivity, 0.0);
        act(e, 0, Teditoraction::nextactivityup);
        QCOMPARE(e.state[0].nextactivity, double(today));

        // The calendar: yesterday gives today, a later day stays, a cancel changes nothing.
        setcalendarday(e, 0, today - 1, limits, today);
        QCOMPARE(e.state[0].nextactivity, double(today));
        setcalendarday(e, 0, today + 9, limits, today);
        QCOMPARE(e.state[0].nextactivity, double(today + 9));
        // Day 0 is what a cancelled calendar passes, and it leaves the date as it was.
        setcalendarday(e, 0, 0, limits, today);
        QCOMPARE(e.state[0].nextactivity, double(today + 9));
    }

    void repetitions() {
        Myelement e;
        e.state[1].repetition = 32766;
        // Up stops at 32767. Down in the other direction stops at 0.
        act(e, 1, Teditoraction::repetitionup);
        act(e, 1, Teditoraction::repetitionup); // REPETITION2 holds no more
        QCOMPARE(e.state[1].repetition, 32767);
        QCOMPARE(refreshdirection(e, 1, limits, today).repetition, QStringLiteral("32767"));
        act(e, 0, Teditoraction::repetitiondown);
        QCOMPARE(e.state[0].repetition, 0);
    }

    // The bounds come from the edited base's options, not from the current base's.
    void limitsofthebaseedited() {
        // Options are saved only for direction 1 of base 5, so direction 0 falls back to the
        // defaults. The 5 put into the data module's options must be ignored.
        TestDatabase t;
        TVdatamodule& dm = t.dm();
        dm.currentuserid = t.adduser("ann");
        t.addbase(dm.currentuserid, 5);
        Tlearningoptions learning;
        learning.countofanswers = 3;
        Tretainingoptions retaining;
        retaining.countofstages = 6;
        QVERIFY(savedirectionoptions(dm, learning, retaining, 5, 1));
        dm.learningoptions[1].countofanswers = 5;
        Teditorlimits l[2];
        loadeditorlimits(dm, 5, l);
        QCOMPARE(l[0].countofanswers, Tlearningoptions().countofanswers);
        QCOMPARE(l[0].countofstages, Tretainingoptions().countofstages);
        QCOMPARE(l[1].countofanswers, 3);
        QCOMPARE(l[1].countofstages, 6);
    }

    void okchecks_data() {
        QTest::addColumn<QString>("e1");
        QTest::addColumn<QString>("e2");
        QTest::addColumn<QString>("message");
        QTest::newRow("set 1 blank") << " \t "
                                     << "Haus"
                                     << "Field \"English\" can't be empty !";
        QTest::newRow("set 2 empty") << "house"
                                     << ""
                                     << "Field \"German\" can't be empty !";
        // Both fields empty gives only the set 1 message, so set 1 is checked first.
        QTest::newRow("both") << ""
                              << ""
                              << "Field \"English\" can't be empty !";
        // Leading spaces in set 2's text do not make it fail the check.
        QTest::newRow("fine") << "house"
                              << "  Haus"
                              << "";
    }

    void okchecks() {
        QFETCH(QString, e1);
        QFETCH(QString, e2);
        QFETCH(QString, message);
        // The two set names appear in the messages; the three numbers are 0 here.
        const Teditorsets sets{QStringLiteral("English"), QStringLiteral("German"), 0, 0, 0};
        QCOMPARE(checkelementtexts({e1, e2, {}, {}, {}}, sets), message);
    }

    void encodesthetexts() {
        const Teditorsets sets{QStringLiteral("English"), QStringLiteral("Russian"), 0, 204, 0};
        // The newline in set 1's text becomes a space, and both ends are trimmed. The
        // transcription keeps its spaces, and its ʊ, missing from its charset, is stored as "?".
        Teditortexts t{QStringLiteral("  it's a\nhouse "), QStringLiteral(" дом "),
                       QStringLiteral(" [haʊs] "), QStringLiteral(" /snd/house.wav "),
                       "{\\rtf1 x}"};
        Myelement e;
        e.state[0].status = 3;
        QString missing, toolong;
        encodeelementtexts(t, sets, e, &missing, &toolong);
        QCOMPARE(e.element1, QByteArray("it's a house"));
        QCOMPARE(decodetext(e.element2, 204), QStringLiteral("дом"));
        QCOMPARE(e.transcription, QByteArray(" [ha?s] "));
        QCOMPARE(e.sound, QStringLiteral("/snd/house.wav"));
        QCOMPARE(e.description, QByteArray("{\\rtf1 x}"));
        // Encoding writes only the texts; the status set before stays 3.
        QCOMPARE(e.state[0].status, 3);
        QCOMPARE(missing,
                 QStringLiteral("The characters ʊ of the field \"Transcription\" are not in "
                                "its charset.\nDo you really want to store them as \"?\" ?"));
        QCOMPARE(toolong, QString());

        // Fields at their limits pass without messages: 512 characters for both texts and 255 for
        // transcription and sound.
        t = {QString(512, u'a'), QString(512, u'ж'), QString(255, u'x'), QString(255, u's'), {}};
        encodeelementtexts(t, sets, e, &missing, &toolong);
        QCOMPARE(missing, QString());
        QCOMPARE(toolong, QString());
        // One more character in set 2 gives the too-long message, with the count and the limit.
        t.element2 += u'ж';
        encodeelementtexts(t, sets, e, &missing, &toolong);
        QCOMPARE(toolong,
                 QStringLiteral("Field \"Russian\" is too long: 513 characters, at most 512 can "
                                "be stored !"));
        t.element2.chop(1);
        // A description over its limit gives a message of its own, checked here only by its start.
        t.description = "{\\rtf1 " + QByteArray(2048, 'x') + "}";
        encodeelementtexts(t, sets, e, &missing, &toolong);
        QVERIFY(toolong.startsWith(QStringLiteral("The description is too long")));
    }
};

QTEST_MAIN(TestElementEditor)
#include "tst_elementeditor.moc"

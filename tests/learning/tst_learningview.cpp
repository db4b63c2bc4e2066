// The session view driven as a learner would: phases, marks, keys, writing mode, the
// correction arrows, its dialogs and the end of a session with its summary.
#include "app/lxdatetime.h"
#include "charinput/shortcutsets.h"
#include "charinput/ui/Uaddsymbol.h"
#include "learning/ui/Ucalendar.h"
#include "learning/ui/Uhistory.h"
#include "learning/ui/Ulearning.h"
#include "learning/ui/Ulearningsummary.h"
#include "learning/ui/Usplitgroupcpp.h"
#include "learning/ui/Uusefullshortcuts.h"
#include "mainwindow/ui/Uviewers.h"
#include "mainwindow/ui/soundplayer.h"
#include "search/ui/Ufullsearch.h"
#include "support/learningbase.h"
#include "support/modaldialogs.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLocale>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

// Fixed clock, set in init and cleared in cleanup, so that day numbers and the due dates built
// from them do not change between runs.
const QDateTime noon(QDate(2024, 3, 15), QTime(12, 0));

// Members are built in declaration order, so b exists before sound and view take b.dm(); finished
// collects the value of every finished signal, which the tests compare with {0} for direction 0.
struct Fixture {
    Tlearningbase b;
    Tsoundplayer sound{b.dm()};
    TVFlearning view{b.dm(), sound};
    QList<int> finished;

    Fixture() {
        view.resize(900, 600);
        QObject::connect(&view, &TVFlearning::finished, [this](int d) { finished << d; });
    }
    TVdatamodule& dm() { return b.dm(); }

    // A session of kind in direction 0.
    bool start(int kind, bool writing = false, bool errorsound = false, int group = 20) {
        TVdatamodule& d = dm();
        d.sessionkind = kind;
        d.learningdirection = 0;
        d.writingmode = writing;
        d.onlyselecteditems = false;
        d.errorsound = errorsound;
        d.errorfontcolor = 255;
        d.elementsingroup = group;
        view.show();
        return view.start();
    }
    // One key press (and its character) through the key handler; the release too.
    bool key(int k, const QString& text = QString(), bool release = true) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
        const bool used = view.keyhandler(&press);
        if (release) {
            QKeyEvent up(QEvent::KeyRelease, k, Qt::NoModifier, text);
            view.keyhandler(&up);
        }
        return used;
    }
    void type(const QString& text) {
        // Letters are sent with their upper-case code, which is the Qt key code for Latin letters,
        // and the character itself as text; space gets Key_Space.
        for (QChar c : text) key(c == ' ' ? int(Qt::Key_Space) : c.toUpper().unicode(), QString(c));
    }
    // The same markelement call the session uses, from the view's before-state and direction 0
    // options, so the view's after-state can be checked against each mark.
    Tlearningelement expected(int mark) {
        return markelement(view.before(), mark, dm().learningoptions[0], dm().retainingoptions[0],
                           Clock::today());
    }
    int logrows() {
        // Uses the data module's shared query and closes it again, so it can be reused afterwards.
        dm().sharedquery1.open("SELECT COUNT(*) AS N FROM LXLOGS");
        const int n = dm().sharedquery1.field("N").asinteger();
        dm().sharedquery1.close();
        return n;
    }
};

// The summary's choice, made as soon as it shows.
void whensummary(bool save) {
    whendialog<TVFlearningsummary>([save](TVFlearningsummary* s) {
        (save ? s->VLBsave : s->VLBcancel)->click();
    });
}

// Compares only the learning-state fields, so question and answer texts and ids do not affect the
// result.
bool samestate(const Tlearningelement& a, const Tlearningelement& b) {
    return a.status == b.status && a.stage == b.stage && a.nextactivity == b.nextactivity &&
           a.rightcount == b.rightcount && a.retaincount == b.retaincount &&
           a.firstanswer == b.firstanswer && a.secondanswer == b.secondanswer &&
           a.passed == b.passed;
}

} // namespace

class TestLearningView : public QObject {
    Q_OBJECT

private slots:
    void init() { Clock::setnow(noon); }
    void cleanup() { Clock::setnow(QDateTime()); }

    void phasesandmarks() {
        Fixture f;
        const int today = Clock::today();
        f.b.add(3, {2, 2, double(today), 72, 2});
        // Created before start so the first status line, sent while the session starts, is
        // recorded.
        QSignalSpy status(&f.view, &TVFlearning::statuschanged);
        QVERIFY(f.start(SESSIONREPETITIONS));
        TVFlearning& v = f.view;
        QCOMPARE(v.phase(), TVFlearning::Tphase::question);
        QVERIFY(v.VLanswerhint->isVisible());
        QCOMPARE(v.VLanswerhint->text(), QString("Click the 'ANSWER' button ( or press 'ENTER' "
                                                 "on the keyboard ) to see the right answer."));
        QCOMPARE(v.VLBnext->text(), QString("ANSWER"));
        QVERIFY(!v.VSmark[0]->isVisible());
        QVERIFY(v.Vviewer1->isVisible());
        QVERIFY(!v.Vviewer2->isVisible());
        QCOMPARE(v.Vviewer1->text(), QString("word 1"));
        QVERIFY(!v.VLBstop->isVisible() && !v.VLBsplit->isVisible());
        QVERIFY(!v.VIplaysound->isVisible()); // no sound path
        QCOMPARE(v.VLcurrentstage->text(), QString("Current stage: II  Progress:"));
        QVERIFY(!v.VPnextstage->isVisible());
        QCOMPARE(status.last().at(0).toString(),
                 QString(" Answering mode   ||   Learned 0 / 3   ||   Current set of shortcuts: "
                         "none"));
        // In the question phase a mark key is not used and keyhandler returns false.
        QVERIFY(!f.key(Qt::Key_1, "1")); // marks only in the answer phase
        QVERIFY(f.key(Qt::Key_Return));
        QCOMPARE(v.phase(), TVFlearning::Tphase::answer);
        QCOMPARE(v.VLBnext->text(), QString("NEXT"));
        QVERIFY(v.VSmark[0]->isVisible());
        QCOMPARE(v.Vviewer2->text(), QString("Wort 1"));
        QVERIFY(v.VLBsplit->isVisible());
        // A due stage II element starts the answer phase with mark 0, which moves it to stage IV,
        // 30 days ahead.
        QCOMPARE(v.mark(), 0);
        QVERIFY(v.VPnextstage->isVisible());
        QCOMPARE(v.VLstage->text(), QString("IV"));
        QCOMPARE(v.VLnextactivity->text(), QString("30"));
        QCOMPARE(status.last().at(0).toString().left(31), QString(" Assessing mode | Learned 0 / 3"));

        // 5 then 1 is 1; Left and Right step and stop at the ends.
        f.key(Qt::Key_5, "5");
        QCOMPARE(v.mark(), 4);
        QVERIFY(!v.VPnextstage->isVisible());
        f.key(Qt::Key_1, "1");
        QVERIFY(samestate(v.after(), f.expected(0)));
        // Right twice from 0 gives 2; Left three times from 2 stops at 0, not below.
        f.key(Qt::Key_Right);
        f.key(Qt::Key_Right);
        QCOMPARE(v.mark(), 2);
        QVERIFY(samestate(v.after(), f.expected(2)));
        f.key(Qt::Key_Left);
        f.key(Qt::Key_Left);
        f.key(Qt::Key_Left);
        QCOMPARE(v.mark(), 0);
        QTest::mousePress(v.VSmark[1], Qt::LeftButton); // clicking a mark
        QCOMPARE(v.mark(), 1);
        QVERIFY(samestate(v.after(), f.expected(1)));

        // A resize draws again: the chosen mark and corrections stay.
        f.key(Qt::Key_F2);
        QVERIFY(v.arrowsshown() && v.VIcalendar->isVisible());
        QTest::mouseClick(v.VInextactivityarrows->upbutton(), Qt::LeftButton);
        const Tlearningelement corrected = v.after();
        QCOMPARE(corrected.nextactivity, double(today + 21));
        // processEvents lets the resize be handled before the mark and the corrected state are
        // checked.
        v.resize(1000, 700);
        QCoreApplication::processEvents();
        QCOMPARE(v.mark(), 1);
        QVERIFY(samestate(v.after(), corrected));
        // F6 held shows the typed answer, released the answer phase again.
        f.key(Qt::Key_F6, QString(), false);
        QCOMPARE(v.VLhint->text(), QString("YOUR ANSWER"));
        QVERIFY(v.VLhint->isVisible());
        // A repeated press of the held F6 is passed too; the release that follows must still be
        // used and restore the answer phase.
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_F6, Qt::NoModifier, QString(), true);
        v.keyhandler(&repeat);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_F6, Qt::NoModifier);
        QVERIFY(v.keyhandler(&release));
        QVERIFY(!v.VLhint->isVisible());
        QCOMPARE(v.Vviewer2->text(), QString("Wort 1"));
        QVERIFY(samestate(v.after(), corrected));
        // F5: remembered at once.
        f.key(Qt::Key_F5);
        QCOMPARE(v.after().status, 3);
        QCOMPARE(v.VLstage->text(), QString("remembered"));
        QVERIFY(!v.VPnextstagedate->isVisible());
        // F8 switches the error sound for the session.
        QVERIFY(!v.errorsound());
        f.key(Qt::Key_F8);
        QVERIFY(v.errorsound());

        // Space commits: the next element, in the question phase, arrows still on.
        f.key(Qt::Key_Space, " ");
        QCOMPARE(v.phase(), TVFlearning::Tphase::question);
        QCOMPARE(v.session().answers, 1);
        QCOMPARE(v.session().right, 1);
        QCOMPARE(v.session().learned(), 1);
        QCOMPARE(v.Vviewer1->text(), QString("word 2"));
        // The arrows stay switched on for the next element but show only in the answer phase, so
        // they appear again after nextclick.
        QVERIFY(!v.VIcalendar->isVisible()); // arrows show in the answer phase only
        v.nextclick();
        QVERIFY(v.VIcalendar->isVisible());
        QCOMPARE(status.last().at(0).toString().left(31), QString(" Assessing mode | Learned 1 / 3"));
        // Set while the session is still running, before the fixture is destroyed.
        f.dm().exitconfirmed = true;
    }

    void corrections() {
        Fixture f;
        const int today = Clock::today();
        f.b.add(1, {2, 2, double(today), 72, 2});
        f.start(SESSIONREPETITIONS);
        TVFlearning& v = f.view;
        v.nextclick();
        // Mark 4 leaves the element short of passing; raising current progress to 100 with the
        // arrows makes it pass.
        f.key(Qt::Key_4, "4"); // bad: not passed
        QVERIFY(!v.VPnextstage->isVisible());
        f.key(Qt::Key_F2);
        QTest::mouseClick(v.VIcurrentprogressarrows->upbutton(), Qt::LeftButton); // passes
        QCOMPARE(v.VIcurrentprogress->value(), 100);
        QVERIFY(v.VPnextstage->isVisible());
        QCOMPARE(v.after().stage, 2); // stage II, answer "bad": II, 4 days
        QTest::mouseClick(v.VIstagearrows->upbutton(), Qt::LeftButton);
        QCOMPARE(v.VLstage->text(), QString("III"));
        // The calendar: a day before today gives today; cancelled changes nothing.
        QList<int> shown;
        // The injected chooser gets the current next-activity day and returns a day five days in
        // the past; the view stores today instead.
        v.choosedate = [&](QWidget*, int day) {
            shown << day;
            return today - 5;
        };
        v.calendarclick();
        QCOMPARE(shown, QList<int>{today + 4}); // stage II, "bad": due in 4 days
        QCOMPARE(v.after().nextactivity, double(today));
        // Returning 0 stands for a cancelled calendar: the date set one day ahead by the up arrow
        // stays, and the label shows the days left, 1.
        v.choosedate = [](QWidget*, int) { return 0; };
        QTest::mouseClick(v.VInextactivityarrows->upbutton(), Qt::LeftButton);
        v.calendarclick();
        QCOMPARE(v.after().nextactivity, double(today + 1));
        QCOMPARE(v.VLnextactivity->text(), QString("1"));
        f.dm().exitconfirmed = true;
    }

    void calendar() {
        Fixture f;
        const int today = Clock::today();
        QWidget page;
        page.setGeometry(100, 100, 600, 500);
        auto* low = new QWidget(&page);
        low->setGeometry(300, 400, 16, 16);
        auto* high = new QWidget(&page);
        high->setGeometry(300, 0, 16, 16);
        page.show();
        // Opened on a day three days ahead; day() returns the same day number until another date
        // is chosen.
        TVFcalendar c(f.dm(), today + 3);
        c.placeabove(low);
        // Placed with its bottom pixel row three above the widget's top, a gap of two pixels.
        QCOMPARE(c.geometry().bottom() + 3, low->mapToGlobal(QPoint(0, 0)).y());
        c.placeabove(high); // no room above: below it
        // Near the top of the page there is no room above, so it goes two pixels below the
        // widget's bottom edge.
        QCOMPARE(c.y(), high->mapToGlobal(QPoint(0, 16)).y() + 2);
        QCOMPARE(c.day(), today + 3);
        QTest::mouseClick(c.VInextmonth, Qt::LeftButton);
        // The month label follows the system locale's month name.
        QCOMPARE(c.VLmonth->text(),
                 QLocale::system().toString(fromdaynumber(today + 3).addMonths(1), "MMMM yyyy"));
        whendialog<TVFcalendar>([](TVFcalendar* d) { d->VIcancel->click(); });
        // choose returns 0 when the dialog is cancelled and the selected day number when accepted.
        QCOMPARE(TVFcalendar::choose(f.dm(), low, today), 0);
        whendialog<TVFcalendar>([&](TVFcalendar* d) {
            d->VMcalendar->setSelectedDate(fromdaynumber(today + 9));
            d->VIaccept->click();
        });
        QCOMPARE(TVFcalendar::choose(f.dm(), low, today), today + 9);
    }

    void writing_data() {
        // In the typed keys "<" stands for Backspace and "\t" for a tab; each other character is
        // sent through Fixture::type.
        QTest::addColumn<QString>("typed");      // keys: text, "<" Backspace, "\t" a tab
        QTest::addColumn<bool>("errorsound");
        QTest::addColumn<QByteArray>("errorwav"); // "" none
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("mark"); // preselected on Enter
        QTest::addColumn<QString>("message");
        QTest::newRow("the whole answer, space and digit typed")
            << "Wort 1" << true << QByteArray() << "Wort 1" << 0 << "";
        // Error sound on with no file: the wrong letter leads to the improper-path message. With a
        // file that holds no playable sound, the message is the cannot-play one.
        QTest::newRow("a wrong letter: no error sound file")
            << "Wx" << true << QByteArray() << "Wx" << 4 << "The path to the sound is improper !";
        QTest::newRow("a wrong letter, error sound off") << "Wx" << false << QByteArray() << "Wx"
                                                          << 4 << "";
        QTest::newRow("a wrong letter: the file is no sound")
            << "Wx" << true << QByteArray("no sound") << "Wx" << 4
            << "Program cannot play the sound !";
        // "Woxyz" is wrong from index 2, so one Backspace cuts it back to "Wo"; "Wor" is right so
        // far, so one Backspace drops only the "r".
        QTest::newRow("Backspace cuts the wrong tail")
            << "Woxyz<" << false << QByteArray() << "Wo" << 4 << "";
        QTest::newRow("Backspace on a right beginning takes one")
            << "Wor<" << false << QByteArray() << "Wo" << 4 << "";
        QTest::newRow("Backspace on nothing does nothing") << "<<" << false << QByteArray() << ""
                                                           << 4 << "";
        QTest::newRow("control characters are not typed")
            << "W\to" << false << QByteArray() << "Wo" << 4 << "";
    }

    void writing() {
        QFETCH(QString, typed);
        QFETCH(bool, errorsound);
        QFETCH(QByteArray, errorwav);
        QFETCH(QString, message);
        Fixture f;
        // The written file is placed in the test folder under the name error.wav, where the error
        // sound is looked for.
        if (!errorwav.isEmpty()) f.b.t.folder().writefile("error.wav", errorwav);
        f.b.add(2, {});
        f.start(SESSIONNEW, true, errorsound);
        TVFlearning& v = f.view;
        QCOMPARE(v.VLanswerhint->text(), QString("WRITE THE ANSWER."));
        QVERIFY(v.Vviewer2->isVisible());
        QVERIFY(v.VIinsertsymbol->isVisible());
        // Each character is typed in the question phase; the typed answer appears in the answer
        // viewer while the expected answer stays hidden inside it.
        for (QChar c : typed) {
            if (c == '<')
                f.key(Qt::Key_Backspace);
            else if (c == '\t')
                f.key(Qt::Key_Tab, "\t");
            else
                f.type(QString(c));
        }
        QTEST(v.typedanswer(), "result");
        QCOMPARE(v.Vviewer2->text(), v.typedanswer());
        QCOMPARE(v.Vviewer2->expected(), QString("Wort 1"));
        QCOMPARE(v.phase(), TVFlearning::Tphase::question);
        // With no message expected, a short wait gives any delayed prompt time to appear; when a
        // message is expected, it may arrive late, so it is polled for up to ten seconds.
        if (message.isEmpty()) {
            QTest::qWait(50);
            QCOMPARE(f.b.prompts.shown, QStringList());
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(f.b.prompts.shown.value(0), message, 10000);
        }
        // Return shows the answer and preselects the mark: 0 only for the exact answer, 4
        // otherwise; the symbol button then hides.
        f.key(Qt::Key_Return);
        QTEST(v.mark(), "mark");
        QVERIFY(!v.VIinsertsymbol->isVisible());
        QVERIFY(!v.VIplaysound->isVisible()); // no sound to play
        f.dm().exitconfirmed = true;
    }

    void commitsendonceviatheendtimer() {
        Fixture f;
        f.b.add(1, {});
        // One answer is enough, so the single new element passes at once and the queue is empty.
        f.dm().learningoptions[0].countofanswers = 1;
        QSignalSpy hints(&f.view, &TVFlearning::hintcontext);
        f.start(SESSIONNEW);
        TVFlearning& v = f.view;
        v.nextclick();
        QVERIFY(v.VLBstop->isVisible());
        f.key(Qt::Key_Space, " "); // passes at once: nothing left
        // The session is ending and a 100 ms timer is pending before the summary opens.
        QVERIFY(v.ending());
        QVERIFY(v.endtimer()->isActive());
        QCOMPARE(v.endtimer()->interval(), 100);
        // Until the summary nothing acts.
        QVERIFY(f.key(Qt::Key_Space, " "));
        v.nextclick();
        v.choosemark(3);
        QVERIFY(!v.exitcommand());
        QCOMPARE(v.session().answers, 1);
        QCOMPARE(f.b.prompts.questions, QStringList());
        // The summary is answered when the timer fires, so finished arrives later and is polled
        // with QTRY_COMPARE.
        whensummary(true);
        QTRY_COMPARE(f.finished, QList<int>{0});
        QCOMPARE(hints.last().at(0).toInt(), 5);
        QVERIFY(!v.running());
        QCOMPARE(f.logrows(), 1);
        QCOMPARE(f.b.rows().value(0).section(' ', 1, 1), QString("2")); // stored, in a stage
    }

    void exitbeforeanyanswer() {
        Fixture f;
        // Two outstanding elements; no answer is given before the exit.
        f.b.add(2, {1, 0, 0, 0, 1});
        const QStringList before = f.b.rows();
        f.start(SESSIONOUTSTANDING);
        // Each queued prompt answer is used by the next question: false keeps the session running,
        // true ends it and opens the summary.
        f.b.prompts.answers << false;
        QVERIFY(!f.view.exitcommand()); // CANCEL goes on
        QCOMPARE(f.b.prompts.questions, QStringList{"Do you really want to stop learning process ?"});
        QVERIFY(f.view.running());
        f.b.prompts.answers << true;
        whendialog<TVFlearningsummary>([](TVFlearningsummary* s) {
            QCOMPARE(s->VLlearningelements->text(), QString("2"));
            QCOMPARE(s->VLlearnedelements->text(), QString("0"));
            QCOMPARE(s->VLtotalrepetitions->text(), QString("0"));
            s->VLBsave->click();
        });
        QVERIFY(f.view.exitcommand());
        QCOMPARE(f.finished, QList<int>{0});
        // With no answers nothing is stored and no log row is written, even though save was
        // clicked.
        QCOMPARE(f.logrows(), 0);
        QCOMPARE(f.b.rows(), before);
    }

    void savingandnotsaving() {
        // Each choice runs in a fresh fixture with its own base.
        for (const bool save : {true, false}) {
            Fixture f;
            const int today = Clock::today();
            f.b.add(10, {2, 2, double(today - 1), 72, 2});
            const QStringList before = f.b.rows();
            f.start(SESSIONREPETITIONS);
            // Keys 1, 5 and 2 are marks 0, 4 and 1: two right, one wrong, which gives efficiency
            // 66; two of ten passed, which gives progress 20.
            for (const char* mark : {"1", "5", "2"}) {
                f.key(Qt::Key_Return);
                f.key(mark[0], mark);
                f.key(Qt::Key_Space, " ");
            }
            f.b.prompts.answers << true;
            whendialog<TVFlearningsummary>([save](TVFlearningsummary* s) {
                QCOMPARE(s->VLlearningelements->text(), QString("10"));
                QCOMPARE(s->VLlearnedelements->text(), QString("2"));
                QCOMPARE(s->VLtotalrepetitions->text(), QString("3"));
                QCOMPARE(s->VIefficiency->value(), 66);
                QCOMPARE(s->VIprogressbar->value(), 20);
                (save ? s->VLBsave : s->VLBcancel)->click();
            });
            QVERIFY(f.view.exitcommand());
            QCOMPARE(f.logrows(), 1); // written whatever the choice
            const QStringList after = f.b.rows();
            for (int i = 0; i < 10; ++i) {
                // Saving writes all three answered rows, including the one that failed; cancelling
                // writes none.
                if (save && i < 3)
                    QVERIFY(after[i] != before[i]);
                else
                    QCOMPARE(after[i], before[i]);
            }
            // The ones not answered are still due.
            QCOMPARE(countelements(f.dm(), f.b.base, 0, today).today, save ? 8 : 10);
        }
    }

    void afailedsavekeepsthesummaryopen() {
        Fixture f;
        const int today = Clock::today();
        const QList<int> due = f.b.add(3, {2, 2, double(today), 72, 2});
        // The trigger refuses the update of the second element, so the save fails after the first
        // element's update.
        f.dm().database.execute("CREATE EXCEPTION LXTESTREFUSED 'refused by the test'");
        f.dm().database.execute(QString("CREATE TRIGGER LXTESTREFUSE FOR LXELEMENTS BEFORE UPDATE "
                                        "AS BEGIN IF (NEW.ID = %1) THEN EXCEPTION LXTESTREFUSED; "
                                        "END")
                                    .arg(due[1]));
        const QStringList before = f.b.rows();
        f.start(SESSIONREPETITIONS);
        for (int i = 0; i < 3; ++i) {
            f.key(Qt::Key_Return);
            f.key(Qt::Key_Space, " ");
        }
        bool stayedopen = false;
        // The save click does not close the summary; cancel then closes it, and finished follows.
        whendialog<TVFlearningsummary>([&](TVFlearningsummary* s) {
            s->VLBsave->click();
            stayedopen = s->isVisible();
            s->VLBcancel->click();
        });
        QTRY_COMPARE(f.finished.size(), 1);
        QVERIFY(stayedopen);
        QCOMPARE(f.b.rows(), before);
        // Two messages: the database error first, then the notice that the session was not saved.
        QCOMPARE(f.b.prompts.shown.size(), 2);
        QVERIFY(f.b.prompts.shown[0].startsWith("Executing query error - UPDATE LXELEMENTS"));
        QVERIFY(f.b.prompts.shown[1].startsWith("The learning session could not be saved"));
    }

    void nothingtolearnfinishesatonce() {
        Fixture f;
        // Due in three days, so a repetitions session finds nothing to learn today.
        f.b.add(1, {2, 2, double(Clock::today() + 3), 72, 2}); // not due
        // start returns false, shows the message and sends finished at once, without a summary.
        QVERIFY(!f.start(SESSIONREPETITIONS));
        QCOMPARE(f.b.prompts.shown,
                 QStringList{"There is no material to learn for today at chosen learning direction !"});
        QCOMPARE(f.finished, QList<int>{0});
        QVERIFY(!f.view.running());
    }

    void afailedreadgoestothesummary() {
        Fixture f;
        f.b.add(2, {1, 0, 0, 0, 1});
        f.start(SESSIONOUTSTANDING);
        f.key(Qt::Key_Return);
        // The next element cannot be read any more.
        f.dm().database.execute("ALTER TABLE LXELEMENTS DROP TRANSCRIPTION");
        whensummary(false);
        f.key(Qt::Key_Space, " ");
        QVERIFY(f.b.prompts.shown.value(0).startsWith("The element cannot be read:"));
        QTRY_COMPARE(f.finished.size(), 1);
        // The one committed answer still writes a log row, although the summary was cancelled.
        QCOMPARE(f.logrows(), 1); // the one answer
    }

    void stopsplitandnewmaterial() {
        Fixture f;
        f.b.add(4, {});
        f.start(SESSIONNEW);
        TVFlearning& v = f.view;
        v.nextclick();
        // While new material is being added, STOP is offered and SPLIT is not.
        QVERIFY(v.VLBstop->isVisible() && !v.VLBsplit->isVisible());
        f.key(Qt::Key_Space, " ");
        // Committing one answer took one more new element in.
        QCOMPARE(v.session().sessiontotal, 2);
        v.nextclick();
        v.stopclick();
        // After STOP no new element is taken in, so the total stays 2 and the cycle goes back to
        // position 0; SPLIT becomes available.
        QVERIFY(!v.VLBstop->isVisible() && v.VLBsplit->isVisible());
        f.key(Qt::Key_Space, " ");
        QCOMPARE(v.session().sessiontotal, 2); // no more taken in
        QCOMPARE(v.session().position, 0);
        whendialog<TVFsplitgroup>([](TVFsplitgroup* s) {
            QCOMPARE(s->elementsingroup(), 20);
            // Starting from 20, 200 clicks on the up arrow leave the field at 200.
            for (int i = 0; i < 200; ++i) QTest::mouseClick(s->VIelementsingroup->upbutton(), Qt::LeftButton);
            QCOMPARE(s->VLelementsingroup->text(), QString("200"));
            s->VLBok->click();
        });
        v.splitclick();
        QCOMPARE(v.session().elementsingroup, 200);
        // The new group size applies to this session only; the data module's setting is unchanged.
        QCOMPARE(f.dm().elementsingroup, 20); // for this session only
        f.dm().exitconfirmed = true;
    }

    void editsoundhistoryandshortcuts() {
        Fixture f;
        f.b.add(2, {});
        // Every element of the base gets a sound path to a file that does not exist, so the play
        // button shows but F7 reports the path.
        f.dm().executequery("UPDATE LXELEMENTS SET SOUND=? WHERE BASEID=?",
                            {f.b.t.folder().file("gone.wav"), f.b.base});
        QSignalSpy changed(&f.view, &TVFlearning::elementschanged);
        f.start(SESSIONNEW);
        TVFlearning& v = f.view;
        QVERIFY(v.VIplaysound->isVisible());
        f.key(Qt::Key_F7);
        QCOMPARE(f.b.prompts.shown.takeLast(), QString("The path to the sound is improper !"));

        v.nextclick();
        f.key(Qt::Key_2, "2");
        const Tlearningelement after = v.after();
        // The injected editor changes the answer text and reports a change: one elementschanged
        // signal, and the new text in the viewer and in the queued record.
        v.editelement = [](Myelement& e) {
            e.element2 = "das Wort";
            return true;
        };
        v.editclick();
        QCOMPARE(changed.count(), 1);
        QCOMPARE(v.Vviewer2->text(), QString("das Wort"));
        QCOMPARE(v.session().queue[0].answer, QByteArray("das Wort"));
        QCOMPARE(v.after().status, after.status);
        // After the edit the mark is chosen again and reads 0, while the after-state status stays
        // the same.
        QCOMPARE(v.mark(), 0); // chosen again
        // An edit that reports no change sends no signal.
        v.editelement = [](Myelement&) { return false; };
        v.editclick();
        QCOMPARE(changed.count(), 1);

        f.key(Qt::Key_Space, " ");
        // One committed answer gives one history entry.
        whendialog<TVFhistory>([](TVFhistory* h) {
            QCOMPARE(h->VDGhistory->count(), 1);
            h->VLBok->click();
        });
        v.historyclick();
        // Created after the history dialog so that only the status line sent by the shortcuts
        // dialog is counted.
        QSignalSpy status(&f.view, &TVFlearning::statuschanged);
        whendialog<TVFusefullshortcuts>([](TVFusefullshortcuts* s) { s->VLBok->click(); });
        v.shortcutsclick();
        QCOMPARE(status.count(), 1);
        QCOMPARE(TVFusefullshortcuts::lines().size(), 17);
        // "search..": the full search of the current base, without GO TO.
        int found = -1;
        // The search is opened for the current base and without the GO TO button; "word" matches
        // both elements.
        whendialog<TVFfullsearch>([&](TVFfullsearch* d) {
            QVERIFY(d->VIonlyincurrentbase->ticked());
            QVERIFY(!d->VLBgotoelement->isVisible());
            d->VEsearchingstring->setText(QStringLiteral("word"));
            d->searchclick();
            found = int(d->results().size());
            d->VLBcancel->click();
        });
        v.searchclick();
        QCOMPARE(found, 2);
        f.dm().exitconfirmed = true;
    }

    // Writing mode types through the answer set's shortcuts (letters only), the status line
    // names the set, and the character button appends the chosen character.
    void writingthroughtheanswersset() {
        Fixture f;
        f.b.add(1, {});
        TVdatamodule& dm = f.dm();
        const int set = addmapping(dm);
        savemapping(dm, set, "German letters", 0);
        // Shift+O is mapped to Ö; the digit shortcut is added only to show that writing mode
        // ignores it.
        addshortcut(dm, set, {0, 'O', 0xD6, true, false, false}); // Shift+O: Ö
        addshortcut(dm, set, {0, '1', 0xE9, false, false, false}); // a digit: not in this mode
        // Written directly to the table, so loadcurrentbase must run before start to read the new
        // set.
        dm.executequery("UPDATE LXBASES SET SET2DEFAULTSHORTCUTSID=? WHERE ID=?", {set, f.b.base});
        dm.loadcurrentbase();
        f.start(SESSIONNEW, true);
        TVFlearning& v = f.view;
        QVERIFY(v.statusline().endsWith("Current set of shortcuts: German letters"));
        const auto press = [&](int key, Qt::KeyboardModifiers mods, quint32 scancode,
                               const QString& text) {
            // Each press carries a native scan code, which the shortcut lookup may use.
            QKeyEvent e(QEvent::KeyPress, key, mods, scancode, 0, 0, text);
            v.keyhandler(&e);
        };
        press(Qt::Key_O, Qt::ShiftModifier, 32, "O");
        press(Qt::Key_1, Qt::NoModifier, 10, "1");
        // The shortcut turned Shift+O into Ö, while the 1 was typed as itself.
        QCOMPARE(v.typedanswer(), QString("Ö1"));
        int width = 0;
        whendialog<TVFaddsymbol>([&](TVFaddsymbol* c) {
            width = c->width();
            c->buttons[0xDF - 33]->click(); // ß
        });
        // Read before the dialog opens; the symbol dialog is expected to be half the view's width.
        const int half = v.width() / 2;
        v.insertsymbolclick();
        // The chosen symbol is appended after the text typed so far, with no message shown.
        QCOMPARE(v.typedanswer(), QString("Ö1ß"));
        QCOMPARE(width, half);
        QVERIFY(f.b.prompts.shown.isEmpty());
        f.dm().exitconfirmed = true;
    }
};

QTEST_MAIN(TestLearningView)
#include "tst_learningview.moc"

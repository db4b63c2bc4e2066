// The element editor dialog: what it shows, what OK stores and refuses, the rows and
// tools of the EDIT page and the state changes of the ADVANCED page.
#include "app/codepages.h"
#include "app/lxdatetime.h"
#include "knowledge/baseparameters.h"
#include "knowledge/rtf.h"
#include "knowledge/ui/Ueditelement.h"
#include "learning/learningoptionsdb.h"
#include "support/testdatabase.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryFile>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

namespace {

const QDateTime now(QDate(2026, 3, 10), QTime(9, 30));

// Sets up a database with one user and one base named words, whose sets are English and Russian,
// and keeps the new base's id in base. prompts records the messages, questions and file names the
// dialog asks for, and the tests queue answers and file names in it.
struct Fixture {
    TestDatabase t;
    TVdatamodule& dm = t.dm();
    ScriptedPrompter prompts;
    FixedClock clock{now};
    int base = 0;

    // set2charset becomes the charset of set 2's font, and set 2's texts below are encoded and
    // decoded with the same 204. The note font is given so that an empty description can be
    // checked to start in it.
    explicit Fixture(int set2charset = 204) {
        dm.currentuserid = t.adduser(QStringLiteral("ana"));
        TBaseParameters p;
        // Starts from what getbaseparameters gives for 0, then overrides the owner, names and
        // fonts. The value savebaseparameters returns is the base id that every test passes to
        // setelement.
        getbaseparameters(dm, p, 0);
        p.user = dm.currentuserid;
        p.name = QStringLiteral("words");
        p.set1name = QStringLiteral("English");
        p.set2name = QStringLiteral("Russian");
        p.set1font.name = QStringLiteral("DejaVu Serif");
        p.set2font.name = QStringLiteral("DejaVu Sans");
        p.set2font.charset = set2charset;
        p.notefont.name = QStringLiteral("DejaVu Sans Mono");
        p.notefont.size = 13;
        p.notefont.color = 0x008000;
        base = savebaseparameters(dm, p, 0);
    }

    // Writes a screenshot only when LARKSPIRE_SHOTS names a directory; otherwise it returns at
    // once and no file is written.
    void shot(QWidget& w, const QString& name) {
        if (!qEnvironmentVariableIsSet("LARKSPIRE_SHOTS")) return;
        w.grab().save(QDir(qEnvironmentVariable("LARKSPIRE_SHOTS")).filePath(name + ".png"));
    }
};

// Direction 0 is learning, with one answer counted and 3 repetitions. Direction 1 is retaining at
// stage 2, due four days after the clock's date, with progress packed as 8 * 2 + 1, which the
// dialog shows as 2 repetitions required in a session. The description is RTF whose plain text is
// "a building".
Myelement stored() {
    Myelement e;
    e.element1 = "house";
    e.element2 = encodetext(QStringLiteral("дом"), 204);
    e.transcription = "[haUs]";
    e.sound = QStringLiteral("/snd/house.wav");
    e.description =
        "{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}\\f0 a {\\b building}\\par}";
    e.state[0] = {1, 1, 0, 0, 3, 0};
    e.state[1] = {2, 0, 2, todaynumber(now.date()) + 4.0, 7, 8 * 2 + 1};
    return e;
}

} // namespace

class TestEditElement : public QObject {
    Q_OBJECT

private slots:
    // Opens the stored element and checks what both pages show. Status 1 reads LEARNING, status 2
    // reads RETAINING, stage 2 reads II and a next activity of today + 4 reads "IN 4  DAY(S) ".
    // The arrow and color buttons are found by their object names.
    void showsanelement() {
        Fixture f;
        Myelement e = stored();
        TVFeditelements d(f.dm);
        d.setelement(e, false, f.base, true);
        QCOMPARE(d.windowTitle(), QStringLiteral("EDIT ELEMENT"));
        QCOMPARE(d.VLfirsttitle->text(), QStringLiteral("English"));
        QCOMPARE(d.VLsecondtitle->text(), QStringLiteral("Russian"));
        QCOMPARE(d.VMfirstelement->toPlainText(), QStringLiteral("house"));
        QCOMPARE(d.VMsecondelement->toPlainText(), QStringLiteral("дом"));
        QCOMPARE(d.VMsecondelement->font().family(), QStringLiteral("DejaVu Sans"));
        QCOMPARE(d.VEtranscription->text(), QStringLiteral("[haUs]"));
        QCOMPARE(d.VEsound->text(), QStringLiteral("/snd/house.wav"));
        QCOMPARE(d.VREdescription->toPlainText(), QStringLiteral("a building"));
        QCOMPARE(d.direction[0].title->text(),
                 QStringLiteral(" English (Set 1) -> Russian (Set 2)"));
        QCOMPARE(d.direction[1].title->text(),
                 QStringLiteral(" Russian (Set 2) -> English (Set 1)"));
        QCOMPARE(d.direction[0].status->text(), QStringLiteral("LEARNING"));
        QCOMPARE(d.direction[1].status->text(), QStringLiteral("RETAINING"));
        QCOMPARE(d.direction[1].stage->text(), QStringLiteral("II"));
        QCOMPARE(d.direction[1].next->text(), QStringLiteral("IN 4  DAY(S) "));
        QCOMPARE(d.direction[1].required->text(), QStringLiteral("repetition in session: 2"));
        QCOMPARE(d.direction[0].repetition->text(), QStringLiteral("3"));
        QVERIFY(d.findChild<QWidget*>(QStringLiteral("VIstatus0up")));
        QVERIFY(d.findChild<QWidget*>(QStringLiteral("VLrepetition1down")));
        QVERIFY(d.findChild<QWidget*>(QStringLiteral("VTBcolor15")));
        d.show();
        f.shot(d, QStringLiteral("editelement-edit"));
        // isVisible is only meaningful after show(), and the ADVANCED page must be current. The
        // retaining direction shows its next-activity panel, while the learning direction hides
        // its stage panel.
        d.VPCpages->setCurrentIndex(1);
        f.shot(d, QStringLiteral("editelement-advanced"));
        QVERIFY(d.direction[1].nextpanel->isVisible());
        QVERIFY(!d.direction[0].stagepanel->isVisible());
    }

    // OK stores the trimmed texts, the transcription as typed, the description as RTF
    // (the empty text when it holds nothing) and the state; Cancel changes nothing.
    void okstoresandcancelkeeps() {
        Fixture f;
        Myelement e = stored();
        const Myelement before = e;
        {
            // This dialog is destroyed at the closing brace, so the check of e after it sees only
            // what Cancel left. The changed text and the raised status are both discarded.
            TVFeditelements d(f.dm);
            d.setelement(e, false, f.base, true);
            d.VMfirstelement->setPlainText(QStringLiteral("changed"));
            d.direction[0].statusarrows->upbutton()->click();
            d.VLBcancel->click();
            QCOMPARE(d.result(), int(QDialog::Rejected));
        }
        QCOMPARE(e, before);

        TVFeditelements d(f.dm);
        d.setelement(e, false, f.base, true);
        // Each field gets leading or trailing white space so the stored values show which fields
        // OK trims. Set 2's text starts with a tab.
        d.VMfirstelement->setPlainText(QStringLiteral("  big house "));
        d.VMsecondelement->setPlainText(QStringLiteral("\tбольшой дом"));
        d.VEtranscription->setText(QStringLiteral(" [bIg] "));
        d.VEsound->setText(QStringLiteral("  /snd/big.wav "));
        d.VREdescription->setPlainText(QStringLiteral(" \n  \n"));
        d.VLBok->click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        // No message was shown, so none of these values was refused or questioned before storing.
        QVERIFY(f.prompts.shown.isEmpty());
        QCOMPARE(e.element1, QByteArray("big house"));
        QCOMPARE(decodetext(e.element2, 204), QStringLiteral("большой дом"));
        QCOMPARE(e.transcription, QByteArray(" [bIg] "));
        QCOMPARE(e.sound, QStringLiteral("/snd/big.wav"));
        QCOMPARE(e.description, QByteArray(""));
        // The advanced page was not touched: the state is as it was stored (its unset
        // progress value shows as one right answer required, and stays unset).
        QCOMPARE(e.state[0], before.state[0]);
        QCOMPARE(e.state[1], before.state[1]);
    }

    // Each row leaves one field invalid. A set 1 text of only spaces counts as blank after
    // trimming, and the too-long row passes the 512-character limit by one.
    void okrefuses_data() {
        QTest::addColumn<QString>("e1");
        QTest::addColumn<QString>("e2");
        QTest::addColumn<QString>("message");
        QTest::newRow("set 1 blank") << "   "
                                     << "дом"
                                     << "Field \"English\" can't be empty !";
        QTest::newRow("set 2 empty") << "house"
                                     << ""
                                     << "Field \"Russian\" can't be empty !";
        QTest::newRow("too long")
            << QString(513, u'x') << "дом"
            << "Field \"English\" is too long: 513 characters, at most 512 can be "
               "stored !";
    }

    // An invalid field gives exactly one message on OK. The dialog stays open with result 0, and e
    // is left as it was.
    void okrefuses() {
        QFETCH(QString, e1);
        QFETCH(QString, e2);
        QFETCH(QString, message);
        Fixture f;
        Myelement e = stored();
        const Myelement before = e;
        TVFeditelements d(f.dm);
        d.setelement(e, false, f.base, true);
        d.VMfirstelement->setPlainText(e1);
        d.VMsecondelement->setPlainText(e2);
        d.VLBok->click();
        QCOMPARE(f.prompts.shown, QStringList{message});
        QCOMPARE(d.result(), 0); // still open
        QCOMPARE(e, before);
    }

    // Characters the set's code page lacks are named before anything is stored.
    void missingcharactersareshown() {
        Fixture f;
        Myelement e;
        TVFeditelements d(f.dm);
        // The element starts empty, so both texts come only from what is typed below.
        d.setelement(e, true, f.base, true);
        // In set 1's code page ï is stored as one byte while ŋ has no place. On set 2's side the
        // Russian word encodes under 204 but ä does not.
        d.VMfirstelement->setPlainText(QStringLiteral("naïve ŋ"));
        d.VMsecondelement->setPlainText(QStringLiteral("наивный ä"));
        d.VLBok->click(); // the question is answered with Cancel
        // A single question names the missing characters of both fields together. No answer is
        // queued, so nothing is stored and e stays default.
        QCOMPARE(f.prompts.questions.size(), 1);
        const QString question = f.prompts.questions[0];
        QVERIFY(question.contains(QStringLiteral("ŋ of the field \"English\"")));
        QVERIFY(question.contains(QStringLiteral("ä of the field \"Russian\"")));
        QVERIFY(question.endsWith(QStringLiteral("Do you really want to store them as \"?\" ?")));
        QCOMPARE(d.result(), 0);
        QCOMPARE(e, Myelement());
        // With a yes queued, the second OK stores the texts with each missing character replaced
        // by "?".
        f.prompts.answers << true;
        d.VLBok->click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(e.element1, QByteArray("na\xefve ?"));
        QCOMPARE(decodetext(e.element2, 204), QStringLiteral("наивный ?"));
    }

    // The ADVANCED page changes a copy; OK writes it back. Its bounds come from the
    // options of the base edited.
    void advancedpage() {
        // The options saved here for this base carry 3 answers, and they are the ones the dialog
        // reads.
        Fixture f;
        Tlearningoptions learning;
        learning.countofanswers = 3;
        QVERIFY(savelearningoptions(f.dm, learning, f.base, 0));
        f.dm.learningoptions[0].countofanswers = 5; // the current base's: not used
        Myelement e;
        e.state[0].status = 1;
        e.state[0].currentrepetition = 5;
        TVFeditelements d(f.dm);
        d.setelement(e, false, f.base, true);
        QCOMPARE(d.limits(0).countofanswers, 3);
        // Five answers against a count of 3 is shown as count - 1 = 2. In integers 2 * 100 / 3
        // gives 66.
        QCOMPARE(d.direction[0].progress->value(), 66); // 5 of 3 answers shows as 2
        d.direction[0].progressarrows->upbutton()->click();
        // Up from the shown 2 would reach the count, which is above the top, so the stored 5 is
        // kept.
        QCOMPARE(d.working().state[0].currentrepetition, 5); // the top already: unchanged
        d.direction[0].progressarrows->downbutton()->click();
        // Down works from the shown 2, not from the stored 5, giving 1, which shows as 33.
        QCOMPARE(d.working().state[0].currentrepetition, 1); // one below what was shown
        QCOMPARE(d.direction[0].progress->value(), 33);

        // 0 to 2 in the other direction: stage I, due today.
        auto* up = d.findChild<TVpicturebutton*>(QStringLiteral("VIstatus1up"));
        up->click();
        up->click();
        const int today = todaynumber(now.date());
        QCOMPARE(d.working().state[1].status, 2);
        QCOMPARE(d.working().state[1].stage, 1);
        QCOMPARE(d.working().state[1].nextactivity, double(today));
        QVERIFY(!d.direction[1].stagepanel->isHidden());
        QCOMPARE(d.direction[1].stage->text(), QStringLiteral("I"));

        // The calendar: yesterday becomes today, a later day stays.
        int shownday = 0;
        // The calendar hook receives the day now shown (today) and returns the chosen day. A
        // chosen day before today is raised to today.
        d.choosedate = [&](QWidget*, int shown) {
            shownday = shown;
            return today + 6;
        };
        d.direction[1].calendar->click();
        QCOMPARE(shownday, today);
        QCOMPARE(d.working().state[1].nextactivity, double(today + 6));
        d.choosedate = [&](QWidget*, int) { return today - 1; };
        d.direction[1].calendar->click();
        QCOMPARE(d.working().state[1].nextactivity, double(today));

        // Toggles successive, raises required from its unset reading of 1 to 2, and raises
        // repetition from 0 to 1. Together these give the packed value 64 + 2 * 8 checked below.
        QTest::mouseClick(d.direction[1].successive, Qt::LeftButton);
        d.direction[1].requiredarrows->upbutton()->click();
        d.direction[1].repetitionarrows->upbutton()->click();
        // The element is new and empty, so texts must be typed in; otherwise OK refuses the blank
        // fields and writes no state back.
        d.VMfirstelement->setPlainText(QStringLiteral("a"));
        d.VMsecondelement->setPlainText(QStringLiteral("б"));
        d.VLBok->click();
        QCOMPARE(e.state[0].currentrepetition, 1);
        QCOMPARE(e.state[1], (Myelementstate{2, 0, 1, double(today), 1, 64 + 2 * 8}));

        // The learning session's editor: no advanced page.
        TVFeditelements s(f.dm);
        // With false as the last argument, the ADVANCED tab is disabled.
        s.setelement(e, false, f.base, false);
        QVERIFY(!s.VTSadvanced->isEnabled());
    }

    // Fixing a text keeps the schedule: a learning element that has had more answers than
    // the options' count (they count answers, not right ones) keeps its learning state, and
    // the learning-state columns are not written at all.
    void editingatextkeepstheschedule() {
        Fixture f;
        Myelement e = stored();
        e.state[0] = {1, 3, 0, 0, 4, 0}; // learning, 3 answers given, 2 needed
        e.state[1] = {2, 0, 0, 0, 0, 0}; // retaining without a stage
        // The element is stored first, so the cursor and loadelement can read its columns back
        // from the table.
        QVERIFY(addelement(f.dm, f.base, e) > 0);
        MyElements cursor(f.dm);
        cursor.open(f.base);
        QVERIFY(cursor.first());
        Myelement record = cursor.current();
        QCOMPARE(record.state[0], e.state[0]);

        // Meanwhile a session elsewhere records an answer.
        QVERIFY(!f.dm.executequery("UPDATE LXELEMENTS SET REPETITION1=?,FIRSTANSWER1=? WHERE ID=?",
                                   {5, 1, cursor.currentid()}));
        TVFeditelements d(f.dm);
        d.setelement(record, false, f.base, true);
        // Three answers are shown as count - 1 over the count of this base's options, which here
        // reads 50.
        QCOMPARE(d.direction[0].progress->value(), 50); // shown within the count
        // Retaining with stage 0 is shown as stage I, as the stored state is not changed by
        // showing it.
        QCOMPARE(d.direction[1].stage->text(), QStringLiteral("I"));
        d.VMfirstelement->setPlainText(QStringLiteral("home"));
        d.VLBok->click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        // Changing only a text leaves both states exactly as loaded. The 3 answers above the count
        // are not cut down to what was shown.
        QCOMPARE(record.state[0], e.state[0]);
        QCOMPARE(record.state[1], e.state[1]);
        QVERIFY(cursor.update(record));

        Myelement saved;
        QVERIFY(loadelement(f.dm, saved, cursor.currentid()));
        QCOMPARE(saved.element1, QByteArray("home"));
        // Repetition 5 comes from the UPDATE above, not from record's 4, so saving the text did
        // not write the learning-state columns.
        QCOMPARE(saved.state[0], (Myelementstate{1, 3, 0, 0, 5, 0}));
        QCOMPARE(saved.state[1], e.state[1]);
        f.dm.sharedquery1.open("SELECT FIRSTANSWER1 FROM LXELEMENTS WHERE ID=?", {cursor.currentid()});
        QCOMPARE(f.dm.sharedquery1.field("FIRSTANSWER1").asinteger(), 1);
        f.dm.sharedquery1.close();

        // A change on the ADVANCED page is written, and only what was changed.
        record = cursor.current();
        d.setelement(record, false, f.base, true);
        d.direction[0].repetitionarrows->upbutton()->click();
        d.VLBok->click();
        QVERIFY(cursor.update(record));
        QVERIFY(loadelement(f.dm, saved, cursor.currentid()));
        QCOMPARE(saved.state[0], (Myelementstate{1, 3, 0, 0, 6, 0}));
        QCOMPARE(saved.state[1], e.state[1]);
    }

    void rowsanddescriptiontools() {
        Fixture f;
        Myelement e = stored();
        e.description.clear();
        {
            TVFeditelements d(f.dm);
            d.setelement(e, false, f.base, true);
            // Both optional rows start hidden, and each hidden row takes 27 pixels off the full
            // height of 543. That gives 489 here, 516 with transcription shown and 543 with sound
            // shown too.
            QCOMPARE(d.height(), 543 - 2 * 27);
            QVERIFY(!d.VPtranscription->isVisibleTo(&d));
            d.VItranscription->click();
            QVERIFY(d.VPtranscription->isVisibleTo(&d));
            QCOMPARE(d.height(), 543 - 27);
            // Clicking the sound label shows the sound row, as the icon does for the transcription
            // row.
            QTest::mouseClick(d.VLsound, Qt::LeftButton);
            QCOMPARE(d.height(), 543);
            QVERIFY(d.VPsound->isVisibleTo(&d));
            d.show();
            f.shot(d, QStringLiteral("editelement-rows"));

            // An empty description starts in the base's note font.
            QCOMPARE(d.VREdescription->document()->defaultFont().family(),
                     QStringLiteral("DejaVu Sans Mono"));
            d.VREdescription->setPlainText(QStringLiteral("Der Hund"));
            d.VREdescription->selectAll();
            // Color button 9 makes the selected text red before the font is chosen. The red is
            // kept after the font hook, as the check of the foreground below shows.
            d.findChild<TVpicturebutton*>(QStringLiteral("VTBcolor9"))->click(); // red
            // The hook stands in for the font dialog: it fills the font and returns true, and the
            // selection then takes the name, size, weight and charset.
            d.choosefont = [](QWidget*, TBaseFont& font) {
                font.name = QStringLiteral("Times New Roman");
                font.size = 16;
                font.bold = true;
                font.charset = 204;
                font.color = 0x0000FF;
                return true;
            };
            d.VREdescription->selectAll();
            d.VIchoosefont->click();
            d.VLBok->click();
        }
        // The description is read back from the stored RTF, so the checks show the formats were
        // written into it, with the charset kept in rtfcharsetproperty.
        QTextDocument doc;
        QVERIFY(rtftodocument(e.description, doc));
        const QTextCharFormat format = doc.begin().begin().fragment().charFormat();
        QCOMPARE(doc.toPlainText(), QStringLiteral("Der Hund"));
        QCOMPARE(format.fontFamilies().toStringList().value(0), QStringLiteral("Times New Roman"));
        QCOMPARE(format.fontPointSize(), 16.0);
        QCOMPARE(format.fontWeight(), int(QFont::Bold));
        QCOMPARE(format.foreground().color(), QColor(Qt::red));
        QCOMPARE(format.property(rtfcharsetproperty).toInt(), 204);

        // The switches belong to the run: the next editor opens with both rows shown.
        TVFeditelements again(f.dm);
        again.setelement(e, false, f.base, true);
        QCOMPARE(again.height(), 543);
        // With focus in the transcription field, the icon still hides its row, bringing the height
        // back to 516.
        again.VEtranscription->setFocus();
        again.VItranscription->click();
        QCOMPARE(again.height(), 543 - 27);
    }

    // Playing and the character map go through replaceable hooks, so no sound plays and no program
    // starts. Each refusal is recorded in prompts.shown in the order checked at the end.
    void soundandcharmap() {
        Fixture f;
        Myelement e;
        TVFeditelements d(f.dm);
        d.setelement(e, true, f.base, true);
        QStringList played;
        bool playable = false;
        d.playsound = [&](const QString& path) {
            played << path;
            return playable;
        };
        QTemporaryFile wav(QDir::tempPath() + QStringLiteral("/XXXXXX.wav"));
        QVERIFY(wav.open());

        // An empty path gives the first message, and the hook is not called.
        d.VIplaysound->click();
        d.VEsound->setText(QStringLiteral("/no/such/file.wav"));
        // A path to no existing file is refused as improper, without calling the hook.
        d.VIplaysound->click();
        // The path dialog is answered from the queued file names, and the chosen path fills the
        // sound field.
        f.prompts.filenames << wav.fileName();
        d.VLBsetsoundpath->click();
        QCOMPARE(d.VEsound->text(), wav.fileName());
        // The path is padded with spaces, but playing trims it, so the hook receives the bare file
        // name. The hook's false return gives the cannot-play message.
        d.VEsound->setText(QStringLiteral("  ") + wav.fileName() + QStringLiteral(" "));
        d.VIplaysound->click();
        playable = true;
        d.VIplaysound->click();
        // Only the last two clicks reached the hook, and both passed the trimmed path.
        QCOMPARE(played, QStringList({wav.fileName(), wav.fileName()}));

        // A false return from the character map hook makes the dialog report that the program was
        // not found.
        d.startcharmap = [] { return false; };
        d.VIinsertsymbol4->click();
        QCOMPARE(
            f.prompts.shown,
            QStringList({"You have to write path to the sound!",
                         "The path to the sound is improper !", "Programm cannot play the sound !",
                         "The character map program of the system wasn't found !"}));
    }
};

QTEST_MAIN(TestEditElement)
#include "tst_editelement.moc"

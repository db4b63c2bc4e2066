// The learning options dialog and its record editors, headless.
#include "learning/learningoptionsdb.h"
#include "learning/learningoptionsfile.h"
#include "learning/ui/Ulerningoptions.h"
#include "learning/ui/Ulerningoptionslearningedit.h"
#include "learning/ui/Ulerningoptionsretainingedit.h"
#include "support/modaldialogs.h"
#include "support/testdatabase.h"

#include <QTabWidget>
#include <QTest>

namespace {

const QString answersquestion = "Do you really want to change the nuber of answers? ";
const QString okquestion = "Do you really want to change learning/retaining options for currently "
                           "selected base (Changes are applied only for current active base) ?";

// Opens the given SQL on the data module's database, reads the integer column named N from the
// current row and closes the data set, so the query must alias its single count as N.
int count(TVdatamodule& dm, const QString& sql) {
    TMyDataSet q(dm.database);
    q.open(sql);
    const int n = q.field("N").asinteger();
    q.close();
    return n;
}

} // namespace

class TestLearningOptionsDialog : public QObject {
    Q_OBJECT

private slots:
    // Builds the dialog for options index 0 on a fresh database and checks every control exists by
    // object name, then the captions, hints and default counts it shows.
    void controlsarenamed() {
        TestDatabase t;
        TVFlearningoptions dialog(t.dm(), 0);
        for (const char* name :
             {"VLcountofcorrectanswers", "VIcorrectanswerup", "VIcorrectanswerdown",
              "VIonlysuccessiveanswers", "VDGlearningoptions", "VLBlearningedit",
              "VLBloadlearningdefaultoptions", "VLcountofretainstages", "VLcountofretainstagesup",
              "VLcountofretainstagesdown", "VDGretainingoptions", "VLBretainingedit",
              "VLBloadretainingdefaultoptions", "VLBloadfromfile", "VLBsavetofile", "VLBcancel",
              "VLBok"})
            QVERIFY2(dialog.findChild<QWidget*>(name), name);
        QCOMPARE(dialog.windowTitle(), "OPTIONS");
        QCOMPARE(dialog.VPCoptions->tabText(0), "LEARNING OPTIONS");
        QCOMPARE(dialog.VPCoptions->tabText(1), "RETAINING OPTIONS");
        QCOMPARE(dialog.VLcountofcorrectanswers->text(), "2");
        // Two answers give 30 learning lines, six per first answer: one heading plus five second
        // answers. Four stages give 20 retaining lines, five answers per stage.
        QCOMPARE(dialog.VDGlearningoptions->count(), 30);
        QCOMPARE(dialog.VDGretainingoptions->count(), 20);
        QCOMPARE(dialog.VLBloadretainingdefaultoptions->hinttext(),
                 "Load default parameters of algorithm applied to retaining  process.");
        QCOMPARE(dialog.VDGlearningoptions->hintcaption(), "CONDITIONS");
    }

    void conditionlines() {
        TestDatabase t;
        Tlearningoptionsmodel m(t.dm(), 0);
        QList<Tconditionline> lines = m.learninglines();
        QCOMPARE(lines.size(), 30);
        QVERIFY(lines[6].heading);
        QCOMPARE(lines[6].text(), "if first answer  = good and");
        QVERIFY(lines[7].indented);
        QCOMPARE(lines[7].text(), "second answer  = very good -> 35 days -> stage IV");
        // Each line splits into condition parts; index 2 is the highlighted answer value, index 0
        // the plain leading text.
        QCOMPARE(lines[7].condition[2], (Tconditionpart{"very good", true}));
        QCOMPARE(lines[7].condition[0], (Tconditionpart{"second answer ", false}));
        m.learning.countofanswers = 1;
        lines = m.learninglines();
        // With one answer there are no headings, only one line for each of the five answer values.
        QCOMPARE(lines.size(), 5);
        QCOMPARE(lines[4].text(), "if first answer  = very bad -> 1 day -> stage I");
        m.retaining.countofstages = 3;
        lines = m.learninglines();
        QCOMPARE(lines[0].text(), "if first answer  = very good -> 0 days -> stage remembered");

        lines = m.retaininglines();
        QCOMPARE(lines.size(), 15);
        QCOMPARE(lines[13].text(),
                 "if stage = III and answer = bad -> 4 days -> stage III   ( repet. 1 succ. yes )");
        // Repetitions and the successive flag are indexed by the same number as the retaining
        // line.
        m.retaining.onlysuccessive[10] = false;
        m.retaining.repetitions[10] = 3;
        QCOMPARE(m.retaininglines()[10].text(), "if stage = III and answer = very good -> 35 days "
                                                "-> stage remembered   ( repet. 3 succ. no )");
    }

    void linesandentries() {
        TestDatabase t;
        Tlearningoptionsmodel m(t.dm(), 1);
        QVERIFY(!m.learningentryatline(0).valid);
        QVERIFY(!m.learningentryatline(12).valid);
        const Tlearningentry e = m.learningentryatline(8);
        QVERIFY(e.valid && !e.oneanswer);
        QCOMPARE(e.first, 1);
        QCOMPARE(e.second, 1);
        QCOMPARE(m.learningentryatline(29).second, 4);
        QVERIFY(!m.learningentryatline(30).valid);
        m.learning.countofanswers = 1;
        QVERIFY(m.learningentryatline(0).valid && m.learningentryatline(0).oneanswer);
        QVERIFY(!m.learningentryatline(5).valid);
        // Retaining lines map one to one onto records until the line count, 20 at four stages,
        // where -1 is returned.
        QCOMPARE(m.retainingrecordatline(19), 19);
        QCOMPARE(m.retainingrecordatline(20), -1);
    }

    void countsandquestions() {
        TestDatabase t;
        // The prompter starts with no scripted answers, so the first question is taken as
        // cancelled and the count stays at 2.
        ScriptedPrompter prompts;
        Tlearningoptionsmodel m(t.dm(), 0);
        m.learning.delay2[0] = 9;
        m.learning.delay1[0] = 9;
        QVERIFY(!m.countofanswersup()); // cancelled
        QCOMPARE(m.learning.countofanswers, 2);
        QCOMPARE(prompts.questions, QStringList{answersquestion});
        prompts.answers = {true, true, true};
        // Changing between two and three answers leaves the two-answer table alone; only crossing
        // to or from one answer resets a table.
        QVERIFY(m.countofanswersup());   // 2 -> 3 keeps the table
        QVERIFY(m.countofanswersdown()); // 3 -> 2 keeps it too
        QCOMPARE(m.learning.delay2[0], 9);
        QVERIFY(m.countofanswersdown()); // 2 -> 1 resets the one-answer table
        QCOMPARE(m.learning.delay1[0], 0);
        QCOMPARE(m.learning.delay2[0], 9);
        prompts.answers = {true};
        QVERIFY(m.countofanswersup()); // 1 -> 2 resets the two-answer table
        // Going back to two answers refills the two-answer table, so delay2[0] reads 40 instead of
        // the 9 set above.
        QCOMPARE(m.learning.delay2[0], 40);
        m.learning.countofanswers = 5;
        prompts.questions.clear();
        QVERIFY(!m.countofanswersup());
        // Five is the upper limit: the call returns false before any question is put.
        QVERIFY(prompts.questions.isEmpty()); // at the limit nothing is asked

        m.retaining.countofstages = 10;
        // Ten stages is the upper limit, so stagesup returns false.
        QVERIFY(!m.stagesup());
        prompts.answers = {true};
        QVERIFY(m.stagesdown());
        QCOMPARE(m.retaining.countofstages, 9);
        QCOMPARE(prompts.questions.last(), "Do you really want to change the nuber of stages? ");

        m.retaining.delay[40] = 3;
        prompts.answers = {true, true};
        QVERIFY(m.loadretainingdefaults());
        // Loading defaults, after two yes answers, makes each options record equal a
        // default-constructed one.
        QVERIFY(m.retaining == Tretainingoptions());
        QVERIFY(m.loadlearningdefaults());
        QVERIFY(m.learning == Tlearningoptions());
        QCOMPARE(prompts.questions.mid(prompts.questions.size() - 2),
                 (QStringList{"Do you really want to load default retaining options? ",
                              "Do you really want to load default learning options? "}));
    }

    void editorlimits() {
        // Delays stop at 501. Going down with the flag set leaves 1 and 0 unchanged; without it 0
        // is raised to 1 and larger values drop by one.
        QCOMPARE(delayup(500), 501);
        QCOMPARE(delayup(501), 501);
        QCOMPARE(delaydown(1, true), 1);
        QCOMPARE(delaydown(0, true), 0);
        QCOMPARE(delaydown(0, false), 1);
        QCOMPARE(delaydown(7, false), 6);
        // The output stage goes up to the stage count plus one, 5 here, and values above that come
        // back as 5; 5 is shown as remembered.
        QCOMPARE(outputstageup(3, 4), 4);
        QCOMPARE(outputstageup(4, 4), 5);
        QCOMPARE(outputstageup(5, 4), 5);
        QCOMPARE(outputstageup(9, 4), 5);
        QCOMPARE(outputstagedown(1), 1);
        QCOMPARE(outputstagedown(5), 4);
        QCOMPARE(repetitionsup(5), 5);
        QCOMPARE(repetitionsdown(1), 1);
        QCOMPARE(editoroutputstagetext(5, 4, true), "Remembered");
        QCOMPARE(editoroutputstagetext(5, 4, false), "remembered");
        QCOMPARE(editoroutputstagetext(2, 4, true), "II");

        TestDatabase t;
        // Record 15 at four stages is stage IV, answer 0; its output stage starts as the
        // capitalised Remembered.
        TVFlearningoptionsretainingedit editor(t.dm(), Tretainingoptions(), 15, 4);
        QCOMPARE(editor.VLoutputstage->text(), "Remembered");
        QCOMPARE(editor.VLcondition->text().contains("IV"), true);
        editor.VIoutputstagearrows->downbutton()->click();
        editor.VIoutputstagearrows->upbutton()->click();
        // After one step down and one step up the stage is 5 again, but the text is in lower case.
        QCOMPARE(editor.VLoutputstage->text(), "remembered");
        // 470 steps are more than enough to reach the 501 cap from the record's starting delay.
        for (int i = 0; i < 470; ++i)
            editor.VIdelayarrows->upbutton()->click();
        QCOMPARE(editor.VLdelay->text(), "501");
        editor.VIrepetitionarrows->upbutton()->click();
        // One step up from the default repetitions gives 2.
        QCOMPARE(editor.repetitions(), 2);
    }

    void editingalineandconfirming() {
        TestDatabase t;
        TVdatamodule& dm = t.dm();
        ScriptedPrompter prompts;
        dm.currentuserid = t.adduser("ann");
        dm.currentbaseid = t.addbase(dm.currentuserid, 12);
        // Index 1 means the dialog edits, and on OK writes, the second options slot of the data
        // module.
        TVFlearningoptions dialog(dm, 1);
        dialog.show();
        // Double click on "first good, second average" (line 9): delay 8 -> 10.
        whendialog<TVFlearningoptionslearningedit>([](TVFlearningoptionslearningedit* e) {
            QCOMPARE(e->VLsecondanswer->text(), "average");
            e->VIdelayarrows->upbutton()->click();
            e->VIdelayarrows->upbutton()->click();
            e->VLBok->click();
        });
        TVconditiongrid* grid = dialog.VDGlearningoptions;
        grid->setCurrentRow(9);
        emit grid->itemDoubleClicked(grid->item(9));
        QCOMPARE(dialog.model().learning.delay2[7], 10);
        QVERIFY(grid->lines()[9].text().contains("10 days"));
        // A heading opens nothing.
        grid->setCurrentRow(6);
        dialog.VLBlearningeditClick();

        whendialog<TVFlearningoptionsretainingedit>([](TVFlearningoptionsretainingedit* e) {
            // Clicking the successive-answers box clears the flag for retaining record 2, which
            // the OK click then keeps.
            QTest::mouseClick(e->VIonlysuccessiveanswers, Qt::LeftButton);
            e->VLBok->click();
        });
        dialog.VDGretainingoptions->setCurrentRow(2);
        dialog.VLBretainingedit->click();
        QVERIFY(!dialog.model().retaining.onlysuccessive[2]);

        // Declining the OK confirmation leaves the dialog shown and writes no learning records.
        prompts.answers = {false};
        dialog.VLBok->click();
        QVERIFY(dialog.isVisible());
        QCOMPARE(count(dm, "SELECT COUNT(*) AS N FROM LXLEARNINGRECORDS"), 0);
        prompts.answers = {true};
        dialog.VLBok->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(prompts.questions.last(), okquestion);
        QCOMPARE(dm.learningoptions[1].delay2[7], 10);
        // Only slot 1 changes; slot 0 in the data module is still the default.
        QVERIFY(dm.learningoptions[0] == Tlearningoptions());
        // The retaining options read back from the database for base 12, slot 1, equal the copy
        // kept in the data module.
        QVERIFY(loadretainingoptions(dm, 12, 1) == dm.retainingoptions[1]);
        QCOMPARE(count(dm, "SELECT COUNT(*) AS N FROM LXLEARNINGRECORDS"), 25);
        QCOMPARE(count(dm, "SELECT COUNT(*) AS N FROM LXRETAININGRECORDS"), 50);
    }

    void afailedstorekeepsthedialogopen() {
        TestDatabase t;
        TVdatamodule& dm = t.dm();
        ScriptedPrompter prompts;
        dm.currentuserid = t.adduser("ann");
        dm.currentbaseid = t.addbase(dm.currentuserid, 3);
        // The check allows only negative base ids, so the dialog's INSERT into LXLEARNINGOPTIONS
        // is rejected.
        dm.database.execute(
            "ALTER TABLE LXLEARNINGOPTIONS ADD CONSTRAINT NOINSERT CHECK (BASEID < 0)");
        TVFlearningoptions dialog(dm, 0);
        dialog.show();
        // The first yes confirms raising the answer count, the second confirms OK.
        prompts.answers = {true, true};
        dialog.VIcorrectanswerup->click();
        dialog.VLBok->click();
        QVERIFY(dialog.isVisible());
        QVERIFY(prompts.shown.last().startsWith(
            "Executing query error - INSERT INTO LXLEARNINGOPTIONS"));
        // After the failed store the data module still has two answers, while the dialog's model
        // keeps the three being edited.
        QCOMPARE(dm.learningoptions[0].countofanswers, 2);
        QCOMPARE(dialog.model().learning.countofanswers, 3);
        QCOMPARE(count(dm, "SELECT COUNT(*) AS N FROM LXLEARNINGRECORDS"), 0);
    }

    void filesthroughthedialog() {
        TestDatabase t;
        TVdatamodule& dm = t.dm();
        ScriptedPrompter prompts;
        Tlearningoptions l;
        l.countofanswers = 1;
        Tretainingoptions r;
        r.countofstages = 6;
        r.delay[45] = 77;
        QString error;
        QVERIFY(saveoptionsfile(t.folder().file("good.lko"), l, r, error));
        QByteArray broken = t.folder().readfile("good.lko");
        // Rewrites the saved stage count to 12, which the loader rejects because it is outside 1
        // to 10.
        broken.replace("<RCOUNTOFSTAGES>\r\n6", "<RCOUNTOFSTAGES>\r\n12");
        t.folder().writefile("broken.lko", broken);

        TVFlearningoptions dialog(dm, 0);
        prompts.filenames = {t.folder().file("broken.lko")};
        dialog.VLBloadfromfile->click();
        QCOMPARE(prompts.shown.last(),
                 "The value 12 (<RCOUNTOFSTAGES>) is out of range (1 to 10) !");
        // Values read before the bad field stay applied, so the dialog shows one answer and five
        // lines, while the stage count stays at 4.
        QCOMPARE(dialog.VLcountofcorrectanswers->text(), "1"); // read before the fault
        QCOMPARE(dialog.VDGlearningoptions->count(), 5);
        QCOMPARE(dialog.VLcountofretainstages->text(), "4");

        prompts.filenames = {t.folder().file("good.lko")};
        dialog.VLBloadfromfile->click();
        QVERIFY(dialog.model().retaining == r);
        // Six stages of five answers give 30 retaining lines.
        QCOMPARE(dialog.VDGretainingoptions->count(), 30);

        prompts.filenames = {t.folder().file("copy.lko")};
        dialog.VLBsavetofile->click();
        // Saving the loaded options writes a file byte for byte equal to the one they were read
        // from.
        QCOMPARE(t.folder().readfile("copy.lko"), t.folder().readfile("good.lko"));
        QCOMPARE(count(dm, "SELECT COUNT(*) AS N FROM LXRETAININGOPTIONS"),
                 0); // nothing stored before OK
    }
};

// Generates main, which creates the application object and runs each private slot above as a test.
QTEST_MAIN(TestLearningOptionsDialog)
#include "tst_learningoptionsdialog.moc"

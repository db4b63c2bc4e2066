// The four exchange dialogs as a learner uses them: options, the column list by mouse,
// the previews, the questions and messages, and what IMPORT and EXPORT leave behind.
#include "app/codepages.h"
#include "exchange/ui/Uexportfullcpp.h"
#include "exchange/ui/Uexporttotext.h"
#include "exchange/ui/Uimportfromtext.h"
#include "exchange/ui/Uimportfull.h"
#include "knowledge/baseparameters.h"
#include "knowledge/myelements.h"
#include "support/testdatabase.h"

#include <QFile>
#include <QTest>
#include <QTimer>

namespace {

// The exact wording of IMPORT's confirmation question; importreplaces and textimportunicode
// compare the recorded questions with it, so it must match the dialogs' text letter for letter.
const QString erasequestion =
    QStringLiteral("Do you really want to import data ? (All elements in current base will be erased !)");

// A logged-in learner with a current base ("English", "Polish") of n elements.
struct Learner {
    // Declared before dm on purpose: members are built in declaration order and dm's initializer
    // calls t.dm(), so moving t below dm would bind dm into an unbuilt object.
    TestDatabase t;
    TVdatamodule& dm = t.dm();
    // The id savebaseparameters returns; set1texts and the direct queries below filter LXELEMENTS
    // by it.
    int base = 0;

    // Builds n elements, element i holding "word i" in set 1; with withdescription only element 1
    // gets an RTF description.
    explicit Learner(int n = 3, bool withdescription = false) {
        dm.currentuserid = t.adduser("ana");
        TBaseParameters p;
        // Starts from the values getbaseparameters fills for id 0, then overrides user, name, set
        // names and set 2's code page; the slash in the name is what exportwrites expects to see
        // turned into "My_words.lkf".
        getbaseparameters(dm, p, 0);
        p.user = dm.currentuserid;
        p.name = QStringLiteral("My/words");
        p.set1name = QStringLiteral("English");
        p.set2name = QStringLiteral("Polish");
        // Set 2's code page; textimportunicode passes the same number to encodetext to predict the
        // bytes stored for set 2.
        p.set2font.charset = 238;
        base = savebaseparameters(dm, p, 0);
        // All inserts share one transaction, committed before the base is made current, so
        // loadcurrentbase reads the finished set.
        FbTransaction tra(dm.database);
        for (int i = 1; i <= n; ++i) {
            Myelement e;
            e.element1 = "word " + QByteArray::number(i);
            e.element2 = "s\xb3owo " + QByteArray::number(i);
            if (withdescription && i == 1) e.description = "{\\rtf1 about\\par}";
            addelement(dm, base, e);
        }
        tra.commit();
        // The dialogs work on dm's current base, so both the id and the loaded base must be set.
        dm.currentbaseid = base;
        dm.loadcurrentbase();
    }

    // Reads set 1 texts straight from the table in ORDERID order, so a test can prove an import
    // replaced the elements, in file order, or left them untouched.
    QList<QByteArray> set1texts() {
        QList<QByteArray> r;
        FbStatement q(dm.database, "SELECT ELEMENT1 FROM LXELEMENTS WHERE BASEID=? ORDER BY ORDERID");
        q.open({base});
        while (q.fetch())
            r << q.tobytes(0);
        return r;
    }

    // Writes the content into the test folder and returns the full path that prepare expects.
    QString file(const QString& name, const QByteArray& content) {
        t.folder().writefile(name, content);
        return t.folder().file(name);
    }
};

QByteArray readfile(const QString& path) {
    QFile f(path);
    // A file that was never written yields "<missing>" rather than an empty array, so a failed
    // comparison shows why.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Column ids in list order, ignoring which are included, to check a reorder by itself.
QList<int> ids(const QList<Texportheader>& list) {
    QList<int> r;
    for (const Texportheader& h : list)
        r << h.id;
    return r;
}

void click(QWidget* w) {
    // A real mouse event at the widget's centre, so handlers on images and captions run as for a
    // user.
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2));
}

// Drags row from onto row to of a column list with the mouse.
void drag(TVcolumnlist* list, int from, int to) {
    // The move event is built by hand so it reports the left button held between press and
    // release, as during a real drag.
    const QPoint a = list->rowrect(from).center(), b = list->rowrect(to).center();
    QTest::mousePress(list, Qt::LeftButton, {}, a);
    QMouseEvent move(QEvent::MouseMove, QPointF(b), list->mapToGlobal(QPointF(b)), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(list, &move);
    QTest::mouseRelease(list, Qt::LeftButton, {}, b);
}

} // namespace

class TestExchangeDialogs : public QObject {
    Q_OBJECT

private slots:
    // Three elements, one with a description, give the default options compared below; the full
    // information image starts unticked because not every part is chosen.
    void exportoptions() {
        Learner l(3, true);
        TVFexport d(l.dm);
        d.prepare();
        QCOMPARE(d.VLelementstoexport->text(), QStringLiteral("Elements to export: 3"));
        QCOMPARE(d.VLset1name->text(), QStringLiteral("English (Set 1)"));
        QCOMPARE(d.VLset2name->text(), QStringLiteral("Polish (Set 2)"));
        QCOMPARE(d.options(), (Tlkfoptions{true, false, false, true, true}));
        QVERIFY(!d.VIfullinformation->ticked());

        // FULL INFORMATION chooses all; clicked again it stays; a cleared part clears it.
        click(d.VIfullinformation);
        // After FULL INFORMATION the options equal a default Tlkfoptions, the value that stands
        // for every part chosen.
        QCOMPARE(d.options(), Tlkfoptions());
        QVERIFY(d.VIfullinformation->ticked());
        // A second click is not a toggle: it leaves FULL INFORMATION ticked.
        click(d.VIfullinformation);
        QVERIFY(d.VIfullinformation->ticked());
        click(d.body()->findChild<QLabel*>("VLsound")); // the caption works as the image does
        QVERIFY(!d.VIsound->ticked());
        QVERIFY(!d.VIfullinformation->ticked());
        // Set 1's name cannot be cleared: the click leaves it ticked and its hint says why.
        click(d.VIset1name);
        QVERIFY(d.VIset1name->ticked());
        QCOMPARE(d.VIset1name->hinttext(), QStringLiteral("This elements cannot be unselected."));
    }

    // EXPORT offers the base's name without its slash and writes the chosen parts; the
    // dialog stays open.
    void exportwrites() {
        Learner l(2);
        ScriptedPrompter prompts;
        TVFexport d(l.dm);
        d.prepare();
        const QString path = l.t.folder().file("out.lkf");
        // The prompter hands out queued file names one per chooser; with the queue empty the
        // chooser counts as cancelled, as the second EXPORT click relies on.
        prompts.filenames << path;
        // These two clicks clear base parameters and learning progress, so each element is written
        // only as its S1 and S2 sections with CRLF line ends, as the expected bytes show.
        click(d.VIbaseparameters);
        click(d.VIlearningprogress);
        d.VLBexport->click();
        QCOMPARE(prompts.choosers.size(), 1);
        QCOMPARE(prompts.choosers[0].caption, QStringLiteral("Save base"));
        QCOMPARE(prompts.choosers[0].proposedname, QStringLiteral("My_words.lkf"));
        QCOMPARE(readfile(path), QByteArray("<S1>\r\nword 1\r\n</S1>\r\n<S2>\r\ns\xb3owo 1\r\n</S2>\r\n"
                                            "<S1>\r\nword 2\r\n</S1>\r\n<S2>\r\ns\xb3owo 2\r\n</S2>\r\n"));
        // Success shows only in the status label; no message box appears.
        QVERIFY(d.VLstatus->text().contains("out.lkf"));
        QVERIFY(prompts.shown.isEmpty());

        // Cancelling the chooser writes nothing.
        d.VLBexport->click();
        QVERIFY(prompts.shown.isEmpty());

        // A folder that does not exist: a message naming the file.
        prompts.filenames << l.t.folder().file("nowhere/out.lkf");
        d.VLBexport->click();
        QCOMPARE(prompts.shown.size(), 1);
        QVERIFY(prompts.shown[0].contains("nowhere/out.lkf cannot be written"));

        // Without a current base nothing is offered.
        l.dm.currentbaseid = 0;
        d.VLBexport->click();
        QCOMPARE(prompts.shown.last(), nobasemessage());
    }

    void importreads() {
        Learner l(1);
        ScriptedPrompter prompts;
        {
            TVFimport d(l.dm);
            // A file that does not exist makes prepare return false after a message naming the
            // file.
            QVERIFY(!d.prepare(l.t.folder().file("none.lkf")));
            QVERIFY(prompts.shown.value(0).contains("none.lkf cannot be read"));
        }
        TVFimport broken(l.dm);
        QVERIFY(broken.prepare(l.file("b.lkf", "<S1>\r\na\r\n</S1>\r\n<S2>\r\nb\r\n")));
        QCOMPARE(broken.VLelementstoimport->text(), QStringLiteral("ERROR - Cannot read data !"));
        QCOMPARE(broken.VLerror->text(), QStringLiteral("Line 4: \"<S2>\" has no closing \"</S2>\"."));
        QVERIFY(!broken.VLBexport->isEnabled());

        // Sections the file lacks cannot be chosen; a header without a value for a tag
        // cannot be imported and says why.
        TVFimport d(l.dm);
        // The file has BASE, S1, S2 and TR sections; description stays disabled because the file
        // has none, transcription is enabled because it has one.
        QVERIFY(d.prepare(l.file("h.lkf", "<BASE>\r\n<NAME>\r\nKitchen\r\n</NAME>\r\n</BASE>\r\n"
                                          "<S1>\r\nspoon\r\n</S1>\r\n<S2>\r\n\xb3y\xbfka\r\n</S2>\r\n"
                                          "<TR>\r\n[spu:n]\r\n</TR>\r\n")));
        QCOMPARE(d.VLelementstoimport->text(), QStringLiteral("1"));
        QVERIFY(d.VLBexport->isEnabled());
        QCOMPARE(d.options(), (Tlkfoptions{false, true, false, false, false}));
        QVERIFY(!d.VIdescription->isEnabled() && d.VItranscription->isEnabled());
        // The BASE section lacks SET1NAME, so base parameters cannot be chosen and the error label
        // says so.
        QVERIFY(!d.VIbaseparameters->isEnabled());
        QVERIFY(d.VLerror->text().startsWith("The base parameters lack a value for <SET1NAME>."));
        // The labels keep the current base's name and set 2 caption, not the file's "Kitchen";
        // this caption says "set 2" in lower case, unlike the export dialog's.
        QCOMPARE(d.VLbasename->text(), QStringLiteral("My/words"));
        QCOMPARE(d.VLset2name->text(), QStringLiteral("Polish (set 2)"));
    }

    // IMPORT asks first; OK replaces the base's elements and closes with 2.
    void importreplaces() {
        Learner l(3);
        ScriptedPrompter prompts;
        TVFimport d(l.dm);
        QVERIFY(d.prepare(l.file("a.lkf", "<S1>\r\nspoon\r\n</S1>\r\n<S2>\r\n\xb3y\xbfka\r\n</S2>\r\n"
                                          "<S1>\r\nfork\r\n</S1>\r\n<S2>\r\nwidelec\r\n</S2>\r\n")));
        // Answering no to the erase question changes nothing: all three old elements remain.
        prompts.answers << false;
        d.VLBexport->click();
        QCOMPARE(prompts.questions, QStringList{erasequestion});
        QCOMPARE(l.set1texts().size(), 3);
        int result = -5;
        // exec runs a modal loop, so the click that answers yes is queued to run inside it; the
        // dialog then closes and exec returns importedresult. The -5 start shows if exec never set
        // it.
        QTimer::singleShot(0, &d, [&] {
            prompts.answers << true;
            d.VLBexport->click();
        });
        result = d.exec();
        QCOMPARE(result, TVFimport::importedresult);
        QCOMPARE(l.set1texts(), (QList<QByteArray>{"spoon", "fork"}));
    }

    // A failed import says what and where, keeps the dialog open and changes nothing.
    void importfailurekeepsdialog() {
        Learner l(2);
        ScriptedPrompter prompts;
        TVFimport d(l.dm);
        // Element 2's set 1 text is 600 bytes, over the 512 limit; element 1 is valid, yet the
        // expected message and unchanged base show nothing is imported.
        QVERIFY(d.prepare(l.file("a.lkf", "<S1>\r\nok\r\n</S1>\r\n<S1>\r\n" + QByteArray(600, 'x') +
                                              "\r\n</S1>\r\n")));
        prompts.answers << true;
        bool closed = false;
        // finished would fire on any close; it staying false proves the dialog is still open.
        connect(&d, &QDialog::finished, [&] { closed = true; });
        d.VLBexport->click();
        QVERIFY(!closed);
        QCOMPARE(prompts.shown.last(), QStringLiteral("Cannot import element 2 (line 4): the set 1 text takes 600 bytes, but at most 512 fit. Nothing was imported !"));
        QCOMPARE(l.set1texts(), (QList<QByteArray>{"word 1", "word 2"}));
    }

    void textexportcolumns() {
        Learner l(2);
        ScriptedPrompter prompts;
        TVFexporttotext d(l.dm);
        d.prepare();
        d.show();
        QCOMPARE(d.VLelementstoexport->text(), QStringLiteral("Elements to export: 2"));
        TVcolumnlist* list = d.VLBselectedcolumns;
        // By default columns 1 and 2 are included, and each caption joins the set marker and the
        // set's name.
        QCOMPARE(includedcolumns(list->columns()), (QList<int>{1, 2}));
        QCOMPARE(list->columns()[0].caption, QStringLiteral("(SET 1)English"));
        QCOMPARE(d.VDGgrid->rowcount(), 2);

        // The first row dropped on the third: 3, 2, 1, 4, 5.
        drag(list, 0, 2);
        QCOMPARE(ids(list->columns()), (QList<int>{3, 2, 1, 4, 5}));
        // A press near the left edge toggles; the preview follows.
        QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(8, list->rowrect(4).center().y()));
        QCOMPARE(includedcolumns(list->columns()), (QList<int>{2, 1, 5}));
        // A click at x = 100 does not toggle: three columns stay included.
        QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(100, list->rowrect(3).center().y()));
        QCOMPARE(includedcount(list->columns()), 3);

        const QString path = l.t.folder().file("w.txt");
        prompts.filenames << path;
        d.VLBexport->click();
        // A successful export closes with result 1; each element gives one line per included
        // column, set 2, set 1, then an empty line for column 5, for example "word 1" on the
        // second line.
        QCOMPARE(d.result(), 1);
        QCOMPARE(readfile(path), QByteArray("s\xb3owo 1\r\nword 1\r\n\r\ns\xb3owo 2\r\nword 2\r\n\r\n"));
    }

    void textexportmessages() {
        Learner l(0);
        ScriptedPrompter prompts;
        TVFexporttotext d(l.dm);
        d.prepare();
        // An empty base shows the message and leaves the dialog open, result 0.
        d.VLBexport->click();
        QCOMPARE(prompts.shown, QStringList{"There are no elements to export !"});
        QCOMPARE(d.result(), 0);

        Learner m(1);
        TVFexporttotext e(m.dm);
        e.prepare();
        // No file name is queued, so the chooser is cancelled, yet the dialog still closes with 1.
        e.VLBexport->click(); // the chooser cancelled: closes all the same
        QCOMPARE(e.result(), 1);
    }

    void textimportcount() {
        Learner l(1);
        ScriptedPrompter prompts;
        TVFimportfromtext d(l.dm);
        // Seven one-letter lines; with columns 1 and 2 included the count shows the rows error.
        QVERIFY(d.prepare(l.file("t.txt", "a\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng\r\n")));
        d.show();
        TVcolumnlist* list = d.VLBselectedcolumns;
        QCOMPARE(includedcolumns(list->columns()), (QList<int>{1, 2}));
        QCOMPARE(d.VLelementstoexport->text(), QStringLiteral("ERROR - NOT ENOUGH ROWS IN TEXT FILE !"));
        d.VLBimport->click();
        QCOMPARE(prompts.shown.last(), QStringLiteral("ERROR - NOT ENOUGH ROWS IN TEXT FILE !"));
        // Clearing row 1 leaves one column, so each of the 7 lines is an element; clearing row 0
        // too leaves none and asks for headers.
        QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(8, list->rowrect(1).center().y()));
        QCOMPARE(d.VLelementstoexport->text(), QStringLiteral("7"));
        QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(8, list->rowrect(0).center().y()));
        QCOMPARE(d.VLelementstoexport->text(), QStringLiteral("SELECT HEADERS !"));
        // IMPORT repeats the label's text as a message, asks no question and leaves the single
        // element in place.
        d.VLBimport->click();
        QCOMPARE(prompts.shown.last(), QStringLiteral("SELECT HEADERS !"));
        QVERIFY(prompts.questions.isEmpty());
        QCOMPARE(l.set1texts().size(), 1);
    }

    // A Unicode file: the characters a set's code page lacks are named in one question
    // before anything is written; the rest goes in its set's code page.
    void textimportunicode() {
        Learner l(1);
        ScriptedPrompter prompts;
        TVFimportfromtext d(l.dm);
        QVERIFY(d.prepare(l.file("u.txt", QStringLiteral("żółw\r\nżółw\r\nдом\r\nдом\r\n").toUtf8())));
        // Declining the code page question stops before anything is written.
        prompts.answers << false;
        d.VLBimport->click();
        QCOMPARE(prompts.questions.size(), 1);
        QVERIFY2(prompts.questions[0].contains("ż (line 1)") && prompts.questions[0].contains("д (line 3)") &&
                     !prompts.questions[0].contains("line 2"),
                 qPrintable(prompts.questions[0]));
        QCOMPARE(l.set1texts().size(), 1);
        // Two yes answers: first the code page question, then the erase question, which is the
        // last one asked.
        prompts.answers << true << true;
        QTimer::singleShot(0, &d, [&] { d.VLBimport->click(); });
        QCOMPARE(d.exec(), TVFimportfromtext::importedresult);
        QCOMPARE(prompts.questions.last(), erasequestion);
        QCOMPARE(l.set1texts(), (QList<QByteArray>{"?\xf3?w", "???"}));
        FbStatement q(l.dm.database, "SELECT ELEMENT2 FROM LXELEMENTS WHERE BASEID=? ORDER BY ORDERID");
        q.open({l.base});
        QVERIFY(q.fetch());
        QCOMPARE(q.tobytes(0), encodetext(QStringLiteral("żółw"), 238));

        TVFimportfromtext bad(l.dm);
        QVERIFY(!bad.prepare(l.file("m.txt", "\xef\xbb\xbf" "ok\r\nnot \xe9\r\n")));
        QCOMPARE(prompts.shown.last(),
                 QStringLiteral("The file %1 begins with a UTF-8 byte-order mark, but line 2 is not UTF-8 text !")
                     .arg(l.t.folder().file("m.txt")));
    }

    // A long file: the preview draws only the rows in view; the close image during the
    // import stops it and nothing is written.
    void longfile() {
        Learner l(2);
        ScriptedPrompter prompts;
        QByteArray text;
        for (int i = 0; i < 40000; ++i)
            text += "line " + QByteArray::number(i) + "\r\n";
        TVFimportfromtext d(l.dm);
        QVERIFY(d.prepare(l.file("long.txt", text)));
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        d.VDGgrid->viewport()->repaint();
        // The preview grid has one row per line of the file, 40000 here.
        QCOMPARE(d.VDGgrid->rowcount(), 40000);
        QVERIFY(!d.VDGgrid->paintedrows().isEmpty());
        // Fewer than 40 painted rows shows only the rows in view are drawn; after End the last
        // painted row is 39999.
        QVERIFY(d.VDGgrid->paintedrows().size() < 40);
        QTest::keyClick(d.VDGgrid, Qt::Key_End);
        d.VDGgrid->viewport()->repaint();
        QCOMPARE(d.VDGgrid->paintedrows().last(), 39999);

        prompts.answers << true;
        bool stopped = false;
        // The click returns only when the import ends, so this zero-interval timer fires during
        // the import's own event processing and rejects once, on the first tick where busy() is
        // true.
        QTimer stopper;
        connect(&stopper, &QTimer::timeout, &d, [&] {
            if (d.busy() && !stopped) {
                stopped = true;
                d.reject(); // the close image
            }
        });
        stopper.start(0);
        d.VLBimport->click();
        QVERIFY(stopped);
        // Closing during the import stops it but keeps the dialog visible and idle, and both
        // original elements remain.
        QVERIFY(d.isVisible());
        QVERIFY(!d.busy());
        QCOMPARE(l.set1texts(), (QList<QByteArray>{"word 1", "word 2"}));
    }
};

// QTEST_MAIN creates the application the widgets need and runs each private slot as a test.
QTEST_MAIN(TestExchangeDialogs)
#include "tst_exchangedialogs.moc"

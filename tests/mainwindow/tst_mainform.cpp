// The main window driven headless: start base, browsing, commands, hints, closing.
#include "app/lxdatetime.h"
#include "knowledge/rtf.h"
#include "knowledge/ui/Ueditelement.h"
#include "knowledge/ui/Uorganizer.h"
#include "learning/ui/Ulearning.h"
#include "learning/ui/Ulearningstartoptions.h"
#include "learning/ui/Ulearningsummary.h"
#include "mainwindow/ui/Umyform.h"
#include "mainwindow/ui/Uviewers.h"
#include "support/loadedlibraries.h"
#include "support/modaldialogs.h"
#include "support/testdatabase.h"

#include <QPlainTextEdit>
#include <QTextEdit>

#include <QBackingStore>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {
// Sets up one current user with one base, "Words" (sets English and German), holding the given
// number of elements. Each element is retaining at stage I, with its repetition equal to its id.
// The hint file is written where the program reads it, and a scripted prompter answers message
// boxes.
struct Fixture {
    TestDatabase t;
    // Tests queue answers for questions here and read back the questions asked and the messages
    // shown.
    ScriptedPrompter prompts;
    int user = 0;
    int base = 0;

    // Each hint line is a page number, two semicolons and the text; the tests use page 1 for home,
    // 2 for manager, 4 for learning and 5 for summary.
    explicit Fixture(int elements = 3,
                     const QByteArray& hints = "1;;home one\n1;;home two\n2;;manager\n") {
        user = t.adduser("anna");
        TVdatamodule& dm = t.dm();
        dm.currentuserid = user;
        base = dm.executeinsert(
            "INSERT INTO LXBASES(USERID,PARENTFOLDERID,NAME,SET1NAME,SET2NAME,SET1FONTSIZE,"
            "SET2FONTSIZE,LEARNINGDIRECTION) VALUES(?,0,?,?,?,20,20,0)",
            {user, "Words", "English", "German"});
        // One transaction around the inserts keeps the 1,000-element fixture fast; nothing is
        // visible until the commit.
        FbTransaction tra(dm.database);
        for (int i = 1; i <= elements; ++i)
            dm.executequery(
                "INSERT INTO LXELEMENTS(ID,BASEID,ORDERID,ELEMENT1,ELEMENT2,SOUND,STATUS1,STAGE1,"
                "REPETITION1) VALUES(?,?,?,?,?,?,2,1,?)",
                {i, base, i, QByteArray("word ") + QByteArray::number(i),
                 QByteArray("Wort ") + QByteArray::number(i),
                 i == 2 ? t.folder().file("missing.wav") : QString(), i});
        tra.commit();
        t.folder().writefile("lxhints.ini", hints);
        dm.tipsdisabled = true; // the help screen at start-up has tests of its own
    }
    TVdatamodule& dm() { return t.dm(); }
    // Shows w with the base opened at once (instead of by the start-base timer).
    void open(TVFmainform& w) {
        // The timer is stopped after showing, so it cannot reopen a base later and disturb what
        // the test set up.
        w.show();
        w.startbasetimer()->stop();
        w.makebasecurrent(base);
    }
};

// Aborts the run when a control of that name is missing, so a renamed control fails clearly
// instead of dereferencing null.
template <typename T> T* child(QWidget& w, const char* name) {
    T* c = w.findChild<T*>(QString::fromLatin1(name));
    if (!c) qFatal("no control %s", name);
    return c;
}

// Tells whether the Qt Multimedia library is loaded in this process, by its Linux file name.
bool multimedialoaded() {
    return !loadedlibrary("libQt6Multimedia.so").isEmpty();
}

// Only a press is sent, synchronously, straight to the window, so the key is handled before the
// call returns.
void key(QWidget& w, int k) {
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(&w, &press);
}
} // namespace

class TestMainForm : public QObject {
    Q_OBJECT

private slots:
    // A stored BASEID is opened by the start-base timer after show, not by the constructor.
    void opensthestoredbaseandbrowses() {
        Fixture f;
        f.dm().writesetting("BASEID", QString::number(f.base));
        TVFmainform w(f.dm());
        w.resize(1000, 700);
        w.show();
        QVERIFY(w.startbasetimer()->isActive());
        // Polled because the base opens only when the timer fires.
        QTRY_COMPARE(f.dm().currentbaseid, f.base);
        QVERIFY(child<QWidget>(w, "Vmainpanel")->isVisible());
        // Label1 is the no-base message; it is hidden once a base is open.
        QVERIFY(!child<QLabel>(w, "Label1")->isVisible());
        QCOMPARE(child<QLabel>(w, "VLinfolabel")->text(), QString("Item nr 1"));
        QCOMPARE(child<QLabel>(w, "VLinfostatus")->text(), QString("RETAINING"));
        QCOMPARE(child<QLabel>(w, "VLinfocurrentstage")->text(), QString("I"));
        QCOMPARE(child<QLabel>(w, "VLinfocaption1")->text(), QString("English"));
        QVERIFY(!child<QToolButton>(w, "VTBpreviouselement")->isEnabled());
        QVERIFY(child<QToolButton>(w, "VTBnextelement")->isEnabled());
        QVERIFY(
            w.summaryline().startsWith(" Element 1/3     English -> German : today repetitions "));

        QVERIFY(f.dm().homekeysactive); // the home page is showing
        QVERIFY(child<QWidget>(w, "VPtopbottomhint")->isVisible());
        QCOMPARE(child<QLabel>(w, "VLbottomhint")->text(),
                 QString("hint: home two")); // start, then the base opened
        key(w, Qt::Key_Right);
        QCOMPARE(w.elements().recno(), 2);
        // Row 2 is the element with a sound, so play becomes enabled there.
        QVERIFY(child<QToolButton>(w, "VTBplayelement")->isEnabled());
        // The fixture sets REPETITION1 to the element id, so row 2 shows 2.
        QCOMPARE(child<QLabel>(w, "VLinforepetition")->text(), QString("2"));
        key(w, Qt::Key_End);
        QCOMPARE(w.elements().recno(), 3);
        QVERIFY(!child<QToolButton>(w, "VTBnextelement")->isEnabled());
        key(w, Qt::Key_Right); // nothing beyond the last
        QCOMPARE(w.elements().recno(), 3);
        // Scroll-bar values equal row numbers, starting at 1.
        child<QScrollBar>(w, "Vscrollbar")->setValue(1); // dragging the scroll bar
        QCOMPARE(w.elements().recno(), 1);
        key(w, Qt::Key_Home);
        QCOMPARE(w.elements().recno(), 1);

        // The info direction follows the arrow.
        w.switchinfodirection();
        QCOMPARE(w.infodirection(), 1);
        // The fixture set no status for set 2, so the other direction shows "-".
        QCOMPARE(child<QLabel>(w, "VLinfostatus")->text(), QString("-"));
        // The close below asks the exit question; this yes lets it finish.
        f.prompts.answers << true;
        w.close();
    }

    // A base of 1,000 elements browsed by every command: the row, its element and
    // "Element n/N" agree; after a reorder elsewhere HOME reads the base anew.
    // While the start base waits for its timer, its first element is fitted to the boxes
    // it shows in once the base opens (laid out then): the first painting fits nothing.
    void startbasefirstelementfittedwhileitwaits() {
        Fixture f;
        // A first element far too long for its box, so fitting it takes real work; the second
        // stays short.
        f.dm().executeupdate("UPDATE LXELEMENTS SET ELEMENT1=?, ELEMENT2=? WHERE ORDERID=1",
                             {QByteArray("a longer first word ").repeated(12), QByteArray("Wort")});
        f.dm().writesetting("BASEID", QString::number(f.base));
        TVFmainform w(f.dm());
        w.resize(1000, 700);
        w.show();
        auto* viewer1 = child<MyWindow>(w, "Vviewer1");
        auto* viewer2 = child<MyWindow>(w, "Vviewer2");
        QVERIFY(w.startbasetimer()->isActive());
        // Fit counts taken when the start-base timer fires, i.e. before the base is opened.
        int attimeout[2] = {-1, -1};
        connect(w.startbasetimer(), &QTimer::timeout, &w, [&] {
            attimeout[0] = viewer1->fitsmade();
            attimeout[1] = viewer2->fitsmade();
        });
        // Fit counts at each viewer's first painting that shows text; index 0 is viewer 1, index 1
        // is viewer 2.
        int atpaint[2] = {-1, -1};
        for (MyWindow* v : {viewer1, viewer2})
            connect(v, &MyWindow::painted, &w, [&, v] {
                int& at = atpaint[v == viewer2];
                // Paints before the base opens have no text and are skipped.
                if (at < 0 && !v->text().isEmpty()) at = v->fitsmade();
            });
        QTRY_VERIFY(atpaint[0] >= 0 && atpaint[1] >= 0);
        QCOMPARE(f.dm().currentbaseid, f.base);
        QCOMPARE(viewer1->text(), QString("a longer first word ").repeated(12));
        QVERIFY(attimeout[0] > 0 && attimeout[1] > 0); // fitted while the base waited
        // Equal counts mean no fitting happened between the timer and the first painting of the
        // text.
        QCOMPARE(atpaint[0], attimeout[0]);
        QCOMPARE(atpaint[1], attimeout[1]);
    }

    // What a move shows on the screen (the window's backing store, painted from pictures
    // and documents made ahead, and in part) is what drawing the window afresh gives: the
    // transparent texts over the page, the description panel, the bottom line; also after
    // the page was resized, and over a background picture that lets the window show
    // through.
    void browsingshowswhatdrawingafreshgives_data() {
        QTest::addColumn<bool>("translucentpicture");
        QTest::newRow("built-in background") << false;
        QTest::newRow("translucent picture") << true;
    }
    void browsingshowswhatdrawingafreshgives() {
        QFETCH(bool, translucentpicture);
        // Moving through 124 elements crosses row 100, where "Item nr" and "Element n/N" gain a
        // digit.
        Fixture f(124); // the element number grows a digit on the way
        TVdatamodule& dm = f.dm();
        QVERIFY(!dm.executequery("UPDATE LXBASES SET SET1BKGTRANSPARENT=1, SET2BKGTRANSPARENT=1"));
        // Descriptions only on some elements, so moves alternate between a filled and an empty
        // description panel.
        for (int id : {3, 4, 9, 15})
            QVERIFY(!dm.executequery(
                "UPDATE LXELEMENTS SET DESCRIPTION=? WHERE ID=?",
                {QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs22 Note \\b ") +
                     QByteArray::number(id) + "\\b0 .\\par}",
                 id}));
        if (translucentpicture) {
            // A partly transparent picture (alpha 120), so the page's background would show
            // through it.
            QImage picture(64, 48, QImage::Format_ARGB32);
            picture.fill(QColor(40, 160, 90, 120));
            const QString file = f.t.folder().file("back.png");
            QVERIFY(picture.save(file));
            QVERIFY(dm.writesetting("BACKGROUND", file));
        }
        TVFmainform w(dm);
        w.resize(1000, 700);
        f.open(w);
        QApplication::processEvents();
        auto* viewer1 = child<MyWindow>(w, "Vviewer1");
        auto* viewer2 = child<MyWindow>(w, "Vviewer2");
        auto* description = child<QTextEdit>(w, "VREdescription");
        const auto check = [&](const QString& where) {
            QApplication::processEvents(); // painted, then the next element made ahead
            // The backing store holds what is on the screen; drawing the window anew with grab()
            // gives the reference to compare against.
            auto* screen = static_cast<QImage*>(w.backingStore()->paintDevice());
            QVERIFY(screen);
            // Both images go to RGB32 so alpha differences alone do not count.
            const QImage shown = screen->convertToFormat(QImage::Format_RGB32);
            const QImage fresh = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
            // Compared part by part, so a failure names the control that differs.
            for (QWidget* part : {static_cast<QWidget*>(viewer1), static_cast<QWidget*>(viewer2),
                                  description->viewport(), child<QWidget>(w, "VIbottomline")}) {
                const QRect r(part->mapTo(&w, QPoint(0, 0)), part->size());
                QVERIFY2(shown.copy(r) == fresh.copy(r),
                         qPrintable(where + " " + part->objectName()));
            }
            QCOMPARE(description->toPlainText().trimmed(),
                     rtftoplaintext(w.elements().current().description).trimmed());
        };
        const int shownbefore = viewer1->picturesshown();
        for (int i = 0; i < 18; ++i) {
            key(w, i < 12 ? Qt::Key_Right : Qt::Key_Left);
            check(QString("move %1").arg(i));
        }
        // More than 10 pictures shown over 18 moves means most moves were shown from pictures made
        // ahead.
        QVERIFY(viewer1->picturesshown() > shownbefore + 10);
        // 12 steps right from row 1, then 6 left: 1 + 12 - 6 = 7.
        QCOMPARE(w.elements().recno(), 7);
        // Over the built-in background the viewers paint the page's picture themselves.
        QCOMPARE(viewer1->testAttribute(Qt::WA_OpaquePaintEvent), !translucentpicture);
        // Row 98; the next four moves reach 102 and cross 100.
        child<QScrollBar>(w, "Vscrollbar")->setValue(98);
        for (int i = 0; i < 4; ++i) {
            key(w, Qt::Key_Right);
            check(QString("at %1").arg(w.elements().recno()));
        }
        child<QScrollBar>(w, "Vscrollbar")->setValue(7);
        check("back at 7");
        // After the resize, pictures made ahead for the old size must not be shown.
        w.resize(900, 650);
        QApplication::processEvents();
        for (int i = 0; i < 4; ++i) {
            key(w, Qt::Key_Left);
            check(QString("after resizing, move %1").arg(i));
        }
        // Four moves left from row 7 end on row 3, which has a description.
        QVERIFY(description->toPlainText().contains("Note 3"));
    }

    void browsesalargebaseexactly() {
        Fixture f(1000);
        TVFmainform w(f.dm());
        w.resize(1000, 700);
        f.open(w);
        auto* scroll = child<QScrollBar>(w, "Vscrollbar");
        // Row, element id, info label, scroll-bar position and range, summary and element text
        // must all agree after each move.
        const auto at = [&](int n, int id) {
            QCOMPARE(w.elements().recno(), n);
            QCOMPARE(w.elements().currentid(), id);
            QCOMPARE(child<QLabel>(w, "VLinfolabel")->text(), QString("Item nr %1").arg(n));
            QCOMPARE(scroll->value(), n);
            QCOMPARE(scroll->maximum(), 1000);
            QVERIFY(w.summaryline().startsWith(QString(" Element %1/1000 ").arg(n)));
            QCOMPARE(w.elements().current().element1, "word " + QByteArray::number(id));
        };
        at(1, 1);
        key(w, Qt::Key_End);
        at(1000, 1000);
        key(w, Qt::Key_Left);
        at(999, 999);
        scroll->setValue(400);
        at(400, 400);
        child<QToolButton>(w, "VTBnextelement")->click();
        at(401, 401);
        child<QToolButton>(w, "VTBpreviouselement")->click();
        child<QToolButton>(w, "VTBpreviouselement")->click();
        at(399, 399);
        w.showelement(750);
        at(750, 750);
        key(w, Qt::Key_Home);
        at(1, 1);

        // The manager puts element 2 last and element 999 first.
        QVERIFY(!f.dm().executequery("UPDATE LXELEMENTS SET ORDERID=? WHERE ID=?", {5000, 2}));
        QVERIFY(!f.dm().executequery("UPDATE LXELEMENTS SET ORDERID=? WHERE ID=?", {0, 999}));
        // Marked stale, then leaving HOME for MANAGER and coming back makes the home page read the
        // base anew.
        w.setrefreshneeded();
        auto* pages = child<QTabWidget>(w, "Vpagecontrolright");
        pages->setCurrentIndex(1);
        pages->setCurrentIndex(0);
        at(1, 999);
        key(w, Qt::Key_Right);
        at(2, 1);
        key(w, Qt::Key_Right);
        at(3, 3);
        key(w, Qt::Key_End);
        at(1000, 2);
        key(w, Qt::Key_Left);
        at(999, 1000);
        // Lets the window close at the end of the test without the exit question.
        f.dm().exitconfirmed = true;
    }

    void anotherusersbaseisignored() {
        Fixture f;
        const int other = f.t.adduser("other");
        const int theirs = f.dm().executeinsert(
            "INSERT INTO LXBASES(USERID,PARENTFOLDERID,NAME) VALUES(?,0,'A')", {other});
        // The stored id names a base of another user; start-up must fall back to anna's own base.
        f.dm().writesetting("BASEID", QString::number(theirs));
        TVFmainform w(f.dm());
        w.show();
        QTRY_COMPARE(f.dm().currentbaseid, f.base);
        f.dm().exitconfirmed = true;
    }

    void userwithoutbase() {
        TestDatabase t;
        ScriptedPrompter prompts;
        t.dm().currentuserid = t.adduser("nobody");
        TVFmainform w(t.dm());
        w.show();
        // With no base of the current user the start-base timer is never started.
        QVERIFY(!w.startbasetimer()->isActive());
        // Waits well past the timer so a late base opening would still be seen.
        QTest::qWait(400);
        QCOMPARE(t.dm().currentbaseid, 0);
        QVERIFY(child<QLabel>(w, "Label1")->isVisible());
        QVERIFY(!child<QWidget>(w, "Vmainpanel")->isVisible());
        QVERIFY(prompts.shown.isEmpty());
        // LEARN on a user without a base only shows a message.
        w.learncommand();
        QCOMPARE(prompts.shown,
                 QStringList{"There is no elements in the currently active base ! "});
        t.dm().exitconfirmed = true;
    }

    void removeaskssoundsays() {
        Fixture f;
        TVFmainform w(f.dm());
        w.show();
        w.startbasetimer()->stop(); // opened here instead
        w.makebasecurrent(f.base);
        w.showelement(2);
        QCOMPARE(w.elements().recno(), 2);
        // The media player is there from the start; Qt Multimedia loads when it first plays.
        QVERIFY(child<QObject>(w, "Vmediaplayer"));
        // Proves the library is not loaded at start-up.
        QVERIFY(!multimedialoaded());

        w.playsoundcommand();
        // The file does not exist, so the path is rejected before anything is played.
        QCOMPARE(f.prompts.shown.takeLast(), QString("The path to the sound is improper !"));
        // A file that is there but is no sound: the player reports it.
        f.t.folder().writefile("missing.wav", "this is not a sound");
        w.playsoundcommand();
        // The player reports the bad file asynchronously, so this polls for up to 10 s; shown is
        // empty until then because takeLast emptied it.
        QTRY_COMPARE_WITH_TIMEOUT(f.prompts.shown.value(0),
                                  QString("Program cannot play the sound !"), 10000);
        QVERIFY(multimedialoaded());
        f.prompts.shown.clear();

        // A no leaves the element in place.
        f.prompts.answers << false;
        w.removeelementcommand();
        QCOMPARE(f.prompts.questions.last(),
                 QString("Do you really want to remove currently displayed element ?"));
        QCOMPARE(w.elements().count(), 3);
        f.prompts.answers << true;
        w.removeelementcommand();
        QCOMPARE(w.elements().count(), 2);
        QCOMPARE(w.elements().recno(), 2);
        // Removing row 2 (id 2) keeps the row number and shows the next element, id 3.
        QCOMPARE(w.elements().currentid(), 3);
        QVERIFY(w.summaryline().startsWith(" Element 2/2 "));
        f.dm().exitconfirmed = true;
    }

    void addsandeditsthroughtheeditor() {
        Fixture f;
        TVFmainform w(f.dm());
        w.show();
        w.startbasetimer()->stop(); // opened here instead
        w.makebasecurrent(f.base);
        // The handler runs when the editor dialog opens, fills both sides and confirms, so
        // addelementcommand returns with the element stored.
        whendialog<TVFeditelements>([](TVFeditelements* d) {
            d->VMfirstelement->setPlainText("new word");
            d->VMsecondelement->setPlainText("neues Wort");
            d->VLBok->click();
        });
        w.addelementcommand();
        // No message was shown while adding.
        QCOMPARE(f.prompts.shown.join("/"), QString());
        QCOMPARE(w.elements().count(), 4);
        // The new element goes last and is shown at once.
        QCOMPARE(w.elements().recno(), 4);
        QCOMPARE(w.elements().current().element2, QByteArray("neues Wort"));
        QVERIFY(w.summaryline().startsWith(" Element 4/4 "));

        whendialog<TVFeditelements>([](TVFeditelements* d) { d->VLBcancel->click(); });
        w.showelement(1);
        w.addelementcommand(); // cancelled: nothing added, the last element shown
        QCOMPARE(w.elements().count(), 4);
        QCOMPARE(w.elements().recno(), 4);

        whendialog<TVFeditelements>([](TVFeditelements* d) {
            d->VMfirstelement->setPlainText("changed word");
            d->VLBok->click();
        });
        w.showelement(2);
        // Only the first side is changed; the database copy read back must keep the second side.
        w.editelementcommand();
        QCOMPARE(w.elements().recno(), 2);
        Myelement stored;
        QVERIFY(loadelement(f.dm(), stored, 2));
        QCOMPARE(stored.element1, QByteArray("changed word"));
        QCOMPARE(stored.element2, QByteArray("Wort 2"));
        QVERIFY(f.prompts.shown.isEmpty());
        f.dm().exitconfirmed = true;
    }

    void emptybase() {
        Fixture f(0);
        TVFmainform w(f.dm());
        w.show();
        w.startbasetimer()->stop(); // opened here instead
        w.makebasecurrent(f.base);
        // With no elements, the info and description panels stay hidden.
        QVERIFY(!w.panelsshown());
        QVERIFY(!child<QWidget>(w, "Vinfopanel")->isVisible());
        QVERIFY(!child<QWidget>(w, "Vdescriptionpanel")->isVisible());
        for (const char* name : {"VTBpreviouselement", "VTBnextelement", "VTBremoveelement",
                                 "VTBsearch", "VTBeditelement", "VTBplayelement"})
            QVERIFY2(!child<QToolButton>(w, name)->isEnabled(), name);
        QVERIFY(child<QToolButton>(w, "VTBaddelement")->isEnabled());
        // An empty base shows this placeholder as its first element's text.
        QCOMPARE(w.elements().element1text(), QByteArray("<base is empty!>"));
        QVERIFY2(w.summaryline().startsWith(" Element 0/0 "), qPrintable(w.summaryline()));
        f.dm().exitconfirmed = true;
    }

    // The description panel shows a description of one paragraph as well as of two.
    void descriptionshows_data() {
        QTest::addColumn<QByteArray>("rtf");
        // Whether any pixel of the description field should differ from its background.
        QTest::addColumn<bool>("ink");
        const QByteArray head = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 DejaVu Sans;}}"
                                "\\f0\\fs24 ";
        QTest::newRow("none") << QByteArray() << false;
        QTest::newRow("one paragraph") << head + "one line only\\par}" << true;
        // RTF whose last paragraph has no \par mark must still show its text.
        QTest::newRow("one paragraph without its mark") << head + "one line only}" << true;
        QTest::newRow("two paragraphs") << head + "first\\par second\\par}" << true;
    }

    void descriptionshows() {
        QFETCH(QByteArray, rtf);
        QFETCH(bool, ink);
        Fixture f;
        Myelement e;
        QVERIFY(loadelement(f.dm(), e, 1));
        e.description = rtf;
        // Stored before the window opens, so the form reads this description from the database.
        QVERIFY(saveelement(f.dm(), e, 1));
        TVFmainform w(f.dm());
        w.resize(1000, 700);
        f.open(w);
        // Waiting for exposure makes sure the field has been laid out and can be grabbed with
        // content.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto* field = child<QTextEdit>(w, "VREdescription");
        QVERIFY(field->isVisible());
        QApplication::processEvents();
        // What the learner sees: text drawn on the field's background.
        const QImage seen = field->viewport()->grab().toImage();
        // The bottom-right pixel is taken as the background, which holds as long as short texts
        // stay away from that corner.
        const QRgb background = seen.pixel(seen.width() - 1, seen.height() - 1);
        int drawn = 0;
        for (int y = 0; y < seen.height(); ++y)
            for (int x = 0; x < seen.width(); ++x)
                drawn += seen.pixel(x, y) != background;
        QCOMPARE(drawn > 0, ink);
        f.dm().exitconfirmed = true;
    }

    // MANAGER shows the manager.
    void managerpage() {
        Fixture f;
        TVFmainform w(f.dm());
        f.open(w);
        auto* pages = child<QTabWidget>(w, "Vpagecontrolright");
        // Tab 1 of the right page control is MANAGER.
        pages->setCurrentIndex(1);
        QVERIFY(w.organizer() && w.organizer()->isVisible());
        f.dm().exitconfirmed = true;
    }

    // The hint file's texts are shown as typed, markup included; so are set names.
    void hintsareplaintext() {
        // Markup and an entity in the hint file must reach the label unchanged.
        Fixture f(3, "1;;<b>bold</b> &amp; <i>more</i>\n");
        TVFmainform w(f.dm());
        f.open(w);
        // Plain-text format is required so a label never renders the hint or a set name as rich
        // text.
        for (const char* name : {"VLbottomhint", "VLinfocaption1", "VLinfocaption2"})
            QVERIFY2(child<QLabel>(w, name)->textFormat() == Qt::PlainText, name);
        QCOMPARE(child<QLabel>(w, "VLbottomhint")->text(),
                 QString("hint: <b>bold</b> &amp; <i>more</i>"));
        f.dm().exitconfirmed = true;
    }

    void hintsonlyformanager() {
        Fixture f(3, "2;;only the manager has one\n");
        TVFmainform w(f.dm());
        w.show();
        w.startbasetimer()->stop(); // opened here instead
        w.makebasecurrent(f.base);
        // The home page has no hint here, so both the hint panel and the panel for showing it
        // again stay hidden.
        w.showbottomhint(1);
        QVERIFY(!child<QWidget>(w, "VPtopbottomhint")->isVisible());
        QVERIFY(!child<QWidget>(w, "VPshowbottomhint")->isVisible());
        child<QTabWidget>(w, "Vpagecontrolright")->setCurrentIndex(1);
        QVERIFY(child<QWidget>(w, "VPtopbottomhint")->isVisible());
        QCOMPARE(child<QLabel>(w, "VLbottomhint")->text(),
                 QString("hint: only the manager has one"));
        f.dm().exitconfirmed = true;
    }

    void learningsessionfromhomeandback_data() {
        QTest::addColumn<int>("direction");
        QTest::newRow("set 1 -> set 2") << 0;
        QTest::newRow("set 2 -> set 1") << 1;
    }

    void learningsessionfromhomeandback() {
        QFETCH(int, direction);
        Fixture f(3, "1;;home\n4;;learning\n5;;summary\n");
        // Column suffix "1" or "2" for the chosen direction's fields.
        const QString n = QString::number(direction + 1);
        f.dm().executequery(QString("UPDATE LXELEMENTS SET STATUS%1=2,STAGE%1=1,NEXTACTIVITY%1=?,"
                                    "INITIALVALUE%1=72")
                                .arg(n),
                            {Clock::today()});
        TVFmainform w(f.dm());
        w.resize(1000, 700);
        w.show();
        w.startbasetimer()->stop(); // opened here instead
        w.makebasecurrent(f.base);
        whendialog<TVFlearningstartoptions>([direction](TVFlearningstartoptions* d) {
            // Flips the dialog to the data row's direction, then starts repetitions.
            if (d->direction() != direction) d->switchdirection();
            d->VLBrepetitions->click();
        });
        w.learncommand();
        QVERIFY(f.dm().sessionrunning);
        QVERIFY(!f.dm().homekeysactive);
        // During a session the main page control shows the learning sheet and the ribbon is
        // hidden.
        QCOMPARE(child<QStackedWidget>(w, "Vmainpagecontrol")->currentWidget()->objectName(),
                 QString("Vtabsheetleft"));
        QVERIFY(!child<QWidget>(w, "VIribbon")->isVisible());
        QCOMPARE(child<QLabel>(w, "VLbottomhint")->text(), QString("hint: learning"));
        QCOMPARE(w.bottomlinetext(),
                 QString(" Answering mode   ||   Learned 0 / 3   ||   Current set of shortcuts: "
                         "none"));
        // Keys go to the session first.
        key(w, Qt::Key_Return);
        QCOMPARE(w.session()->phase(), TVFlearning::Tphase::answer);
        key(w, Qt::Key_Space); // "very good": stage I -> III
        QCOMPARE(w.session()->session().answers, 1);
        QVERIFY(w.bottomlinetext().contains("Learned 1 / 3"));

        // EXIT, saved: HOME shows the new state in the session's direction.
        f.prompts.answers << true;
        whendialog<TVFlearningsummary>([](TVFlearningsummary* s) { s->VLBsave->click(); });
        QVERIFY(w.session()->exitcommand());
        QVERIFY(!f.dm().sessionrunning);
        QCOMPARE(child<QStackedWidget>(w, "Vmainpagecontrol")->currentWidget()->objectName(),
                 QString("Vtabsheetright"));
        QVERIFY(f.dm().homekeysactive);
        QVERIFY(child<QWidget>(w, "VIribbon")->isVisible());
        // HOME shows the info panel in the direction just learned.
        QCOMPARE(w.infodirection(), direction);
        QCOMPARE(w.elements().recno(), 1);
        QCOMPARE(child<QLabel>(w, "VLinfocurrentstage")->text(), QString("III"));
        // One element moved on to stage III and is no longer due; the other two still are.
        QCOMPARE(w.counts().due[direction], 2);
        QVERIFY(w.bottomlinetext().startsWith(" Element 1/3 "));
        f.dm().exitconfirmed = true;
    }

    void closinginasession() {
        Fixture f;
        f.dm().executequery("UPDATE LXELEMENTS SET NEXTACTIVITY1=?,INITIALVALUE1=72",
                            {Clock::today()});
        // Snapshot of the forward learning state of every element, used to prove nothing was
        // written.
        auto rows = [&] {
            QStringList r;
            FbStatement q(f.dm().database, "SELECT STATUS1,STAGE1,NEXTACTIVITY1,FIRSTANSWER1 "
                                           "FROM LXELEMENTS ORDER BY ID");
            q.open();
            while (q.fetch()) r << q.tobytes(0) + " " + q.tobytes(1) + " " + q.tobytes(2);
            return r;
        };
        const QStringList before = rows();
        // Starts a repetition session and answers one element, so there is unsaved progress.
        auto learn = [&](TVFmainform& w) {
            whendialog<TVFlearningstartoptions>(
                [](TVFlearningstartoptions* d) { d->VLBrepetitions->click(); });
            w.learncommand();
            QVERIFY(f.dm().sessionrunning);
            key(w, Qt::Key_Return);
            key(w, Qt::Key_Space);
        };
        {
            TVFmainform w(f.dm());
            w.show();
            w.startbasetimer()->stop();
            w.makebasecurrent(f.base);
            learn(w);
            // Closing runs EXIT: CANCEL goes on.
            f.prompts.answers << false;
            // Declining the stop-learning question cancels the close and keeps the session
            // running.
            QVERIFY(!w.close());
            QCOMPARE(f.prompts.questions,
                     QStringList{"Do you really want to stop learning process ?"});
            QVERIFY(f.dm().sessionrunning);
            // OK: the summary, its choice applied, then the window closes without asking.
            f.prompts.answers << true;
            whendialog<TVFlearningsummary>([](TVFlearningsummary* s) { s->VLBcancel->click(); });
            QVERIFY(w.close());
            // Only the stop-learning question was asked twice; the exit question is skipped once
            // the session ends through EXIT.
            QCOMPARE(f.prompts.questions.size(), 2);
            QVERIFY(!f.prompts.questions.contains("Are you sure you want to exit ?"));
            QVERIFY(!f.dm().sessionrunning);
        }
        // The summary was cancelled, so the database is unchanged.
        QCOMPARE(rows(), before); // not saved
        // Ended from outside (a termination signal confirms the exit): nothing of the
        // running session is stored.
        f.dm().exitconfirmed = false;
        {
            TVFmainform w(f.dm());
            w.show();
            w.startbasetimer()->stop();
            w.makebasecurrent(f.base);
            learn(w);
            // Set while the session runs, as an outside termination would, so close neither asks
            // nor saves.
            f.dm().exitconfirmed = true;
            QVERIFY(w.close());
        }
        QCOMPARE(rows(), before);
    }

    void closingasksandwritesthesettings() {
        Fixture f;
        {
            TVFmainform w(f.dm());
            w.show();
            w.startbasetimer()->stop(); // opened here instead
            w.makebasecurrent(f.base);
            // Showing the window showed the first hint of the home page, opening the base
            // showed the home page again: now the second.
            f.prompts.answers << false;
            // A declined exit question cancels the close, and the settings are not written yet.
            QVERIFY(!w.close());
            QCOMPARE(f.prompts.questions.last(), QString("Are you sure you want to exit ?"));
            QCOMPARE(f.dm().readsetting("BASEID"), QString("0"));
            f.prompts.answers << true;
            QVERIFY(w.close());
        }
        // Settings are written only when the window really closes.
        QCOMPARE(f.dm().readsetting("BASEID"), QString::number(f.base));
        QCOMPARE(f.dm().readsetting("HINT1ID"), QString("2"));
        QCOMPARE(f.dm().readsetting("HINTIDDISABLED"), QString("0"));
        QVERIFY(f.dm().readsetting("LASTLOG").toDouble() > 0);
    }
};

// The main window needs widgets, so a full application object is created.
QTEST_MAIN(TestMainForm)
#include "tst_mainform.moc"

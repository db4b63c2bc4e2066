// The help screen: tips from showing to showing, tutorial links, the manual, the box
// for start-up, the main window's ways in, and the delivered files.
#include "accounts/ui/accountsfields.h"
#include "mainwindow/ui/Umyform.h"
#include "settings/tips.h"
#include "settings/ui/Ugeneraloptions.h"
#include "settings/ui/Utip.h"
#include "support/modaldialogs.h"
#include "support/testdatabase.h"

#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QRandomGenerator>
#include <QTest>

namespace {

// Bundles a fresh test database with a scripted prompter; the tests read from prompts which
// addresses were opened and which messages were shown, and set openworks to make opening fail.
struct Fixture {
    TestDatabase t;
    ScriptedPrompter prompts;
    TVdatamodule& dm() { return t.dm(); }
    // A user logged in with one base, for the main window.
    void userwithbase()
    {
        // The user id is set first because the base row below takes it as its USERID.
        dm().currentuserid = t.adduser("anna");
        dm().executeinsert("INSERT INTO LXBASES(USERID,PARENTFOLDERID,NAME,SET1NAME,SET2NAME) "
                           "VALUES(?,0,'Words','English','German')",
                           {dm().currentuserid});
    }
    void write(const QString& name, const QByteArray& content)
    {
        QDir(t.folder().path()).mkpath(QFileInfo(t.folder().file(name)).path());
        t.folder().writefile(name, content);
    }
};

void mouseclick(QWidget* w)
{
    // Clicks at (2,2), a point inside the top-left corner that even a short label covers.
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
}

// Collects the texts of the link labels that are not hidden; the unused link slots stay hidden and
// are left out.
QStringList visiblelinks(TVFtip& d)
{
    QStringList texts;
    for (TVlinklabel* l : d.VL)
        if (!l->isHidden()) texts << l->text();
    return texts;
}

} // namespace

class TestHelp : public QObject {
    Q_OBJECT

private slots:
    // Every showing starts one tip further and wraps; the tip on show is kept on close.
    void tipsfromshowingtoshowing()
    {
        Fixture f;
        // The blank line does not count as a tip: three tips are expected, so the fourth showing
        // wraps back to the first.
        f.write("lxtips.ini", "First tip.\nSecond tip.\n\nThird tip.\n");
        // Each pass builds a new dialog, so the only state carried between showings is the TIPID
        // setting written on close.
        for (int expected : {1, 2, 3, 1}) {
            TVFtip d(f.dm());
            d.prepare();
            QCOMPARE(d.tipnumber(), expected);
            QCOMPARE(d.VLtip->text(), d.tips().value(expected - 1));
            // The second showing is closed with reject instead of the close button, to check that
            // both ways store the tip on show.
            if (expected == 2)
                d.reject(); // the close image keeps it too
            else
                d.VLBclose->click();
            QCOMPARE(f.dm().readsetting("TIPID"), QString::number(expected));
        }
    }

    // firsttipnumber takes the stored TIPID and the tip count; it returns the tip after the stored
    // one, 1 when the stored value is unreadable or out of range, and 0 when there are no tips.
    void firsttip_data()
    {
        QTest::addColumn<QString>("tipid");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("first");
        QTest::newRow("never shown") << "0" << 3 << 1;
        QTest::newRow("after the first") << "1" << 3 << 2;
        // Stored 3 of 3 wraps to 1 instead of going to a fourth tip.
        QTest::newRow("after the last") << "3" << 3 << 1;
        QTest::newRow("beyond the list") << "17" << 3 << 1;
        QTest::newRow("a word") << "tip" << 3 << 1;
        QTest::newRow("negative") << "-4" << 3 << 1;
        QTest::newRow("huge") << "99999999999999" << 3 << 1;
        // Surrounding blanks are tolerated: " 2 " is read as 2, so the next tip is 3.
        QTest::newRow("blanks around") << " 2 " << 3 << 3;
        // With no tips the result is 0, even though the stored 2 would otherwise be valid.
        QTest::newRow("no tips") << "2" << 0 << 0;
    }
    void firsttip()
    {
        QFETCH(QString, tipid);
        QFETCH(int, count);
        QFETCH(int, first);
        QCOMPARE(firsttipnumber(tipid, count), first);
    }

    void previousandnext()
    {
        Fixture f;
        f.write("lxtips.ini", "one\ntwo\nthree\n");
        TVFtip d(f.dm());
        d.prepare();
        QCOMPARE(d.tipnumber(), 1);
        // Previous from the first tip wraps to the last, and next from the last wraps back to the
        // first.
        d.VLBprevioustip->click();
        QCOMPARE(d.tipnumber(), 3);
        QCOMPARE(d.VLtip->text(), QString("three"));
        d.VLBnexttip->click();
        QCOMPARE(d.tipnumber(), 1);
        d.VLBnexttip->click();
        QCOMPARE(d.VLtip->text(), QString("two"));
        d.VLBclose->click();
        // The tip on show at close, here 2, is what gets stored.
        QCOMPARE(f.dm().readsetting("TIPID"), QString("2"));
    }

    // No files: no tip, no link, a manual link that does nothing, the window as designed.
    void missingfiles()
    {
        Fixture f;
        TVFtip d(f.dm());
        d.prepare();
        QCOMPARE(d.tipnumber(), 0);
        QVERIFY(d.VLtip->text().isEmpty());
        d.VLBnexttip->click();
        d.VLBprevioustip->click();
        QCOMPARE(d.tipnumber(), 0);
        QVERIFY(visiblelinks(d).isEmpty());
        // With no link at all the window keeps its full height, instead of shrinking by nine steps
        // as the formula in links would give.
        QCOMPARE(d.height(), TVFtip::fullheight);
        // Clicking the manual with no help.pdf present neither opens anything nor shows a message.
        mouseclick(d.VLhelp);
        QVERIFY(f.prompts.opened.isEmpty());
        QVERIFY(f.prompts.shown.isEmpty());
    }

    // Links one below the other; the window shorter by the room of missing ones.
    void links_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("shown");
        QTest::newRow("one") << 1 << 1;
        QTest::newRow("four") << 4 << 4;
        QTest::newRow("nine") << 9 << 9;
        // Only nine link slots exist, so of eleven lines the last two are dropped.
        QTest::newRow("eleven") << 11 << 9;
    }
    void links()
    {
        QFETCH(int, lines);
        QFETCH(int, shown);
        Fixture f;
        QByteArray file;
        // Lines look like "101;;Walk-through 1", so each link number is 100 plus its position.
        for (int i = 1; i <= lines; ++i) file += QByteArray::number(100 + i) + ";;Walk-through " + QByteArray::number(i) + "\n";
        f.write("lxhelp.ini", file);
        TVFtip d(f.dm());
        d.prepare();
        const QStringList texts = visiblelinks(d);
        QCOMPARE(texts.size(), shown);
        // The label text is the position, a dot and the title, e.g. "9. Walk-through 9".
        QCOMPARE(texts.last(), QString("%1. Walk-through %1").arg(shown));
        // linknr takes a 1-based position and returns the number read from the file, here 100 plus
        // shown.
        QCOMPARE(d.linknr(shown), 100 + shown);
        // Each missing link removes one linkstep; with four links the window is fullheight minus 5
        // steps.
        QCOMPARE(d.height(), TVFtip::fullheight - (9 - shown) * TVFtip::linkstep);
        for (int i = 1; i < shown; ++i) QCOMPARE(d.VL[i]->y() - d.VL[i - 1]->y(), TVFtip::linkstep);
        // The manual and the tip follow the last link, not the room of nine.
        QVERIFY(d.VLhelp->y() > d.VL[shown - 1]->y());
        // The manual link sits less than four steps below the last shown link, so it moves up with
        // the links.
        QVERIFY(d.VLhelp->y() - d.VL[shown - 1]->y() < 4 * TVFtip::linkstep);
        // Shown and with events processed, so the geometry checked below is the laid-out one, not
        // the designed one.
        d.show();
        QApplication::processEvents();
        QVERIFY2(d.VLtip->geometry().bottom() < d.body()->height(),
                 qPrintable(QString("%1 %2").arg(d.VLtip->geometry().bottom()).arg(d.body()->height())));
        // For four links the five missing steps take 75 pixels off the full height.
        if (lines == 4) QCOMPARE(d.height(), TVFtip::fullheight - 75);
    }

    void linklines_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("nr");
        QTest::addColumn<QString>("title");
        QTest::newRow("number and title") << "12;;Your first base" << 12 << "Your first base";
        // The number and the title are each trimmed of blanks.
        QTest::newRow("blanks around") << " 7 ;;  Statistics  " << 7 << "Statistics";
        // A number that does not parse becomes 0 while the title is still taken.
        QTest::newRow("no number") << "intro;;Start" << 0 << "Start";
        // Only the first ";;" splits the line; later ones stay in the title.
        QTest::newRow("second separator") << "3;;a;;b" << 3 << "a;;b";
        QTest::newRow("no separator") << "XThe title" << 0 << "The title";
        QTest::newRow("empty title") << "5;;" << 5 << "";
    }
    void linklines()
    {
        QFETCH(QString, line);
        QFETCH(int, nr);
        QFETCH(QString, title);
        const Thelplink link = parsehelplink(line);
        QCOMPARE(link.nr, nr);
        QCOMPARE(link.title, title);
    }

    // A link opens the site's page when a site is set, else our own walk-through.
    void linkopens_data()
    {
        QTest::addColumn<QString>("site");
        QTest::addColumn<bool>("walkthrough");
        QTest::addColumn<QString>("opened"); // with %1 for the program folder
        // With a site set the address is the site, then tutorial.php?nr= and the link number.
        QTest::newRow("site") << "https://lark.example/help/" << false << "https://lark.example/help/tutorial.php?nr=12";
        // A slash is added between the site and tutorial.php when the site lacks one.
        QTest::newRow("site without slash") << "http://lark.example" << false << "http://lark.example/tutorial.php?nr=12";
        QTest::newRow("our walk-through") << "" << true << "file://%1/help/tutorial12.html";
        // A site that is not an http or https address is ignored, and the local walk-through is
        // used as with no site.
        QTest::newRow("not a web site") << "javascript:alert(1)" << true << "file://%1/help/tutorial12.html";
        // With no site and no local walk-through file, clicking opens nothing.
        QTest::newRow("no walk-through") << "" << false << "";
    }
    void linkopens()
    {
        QFETCH(QString, site);
        QFETCH(bool, walkthrough);
        QFETCH(QString, opened);
        Fixture f;
        f.write("lxhelp.ini", "12;;Your first base\n");
        if (walkthrough) f.write("help/tutorial12.html", "<html></html>");
        // The setting is only written when non-empty, so the rows without a site run with
        // TUTORIALSITE unset.
        if (!site.isEmpty()) f.dm().writesetting("TUTORIALSITE", site);
        TVFtip d(f.dm());
        d.prepare();
        QCOMPARE(d.VL[0]->text(), QString("1. Your first base"));
        QCOMPARE(d.linknr(1), 12);
        mouseclick(d.VL[0]);
        // The test folder stands in for the program folder, so its path fills %1.
        if (opened.contains("%1")) opened = opened.arg(f.t.folder().path());
        QCOMPARE(f.prompts.opened, opened.isEmpty() ? QStringList() : QStringList{opened});
    }

    void manual()
    {
        Fixture f;
        f.write("help/help.pdf", "%PDF-1.4\n");
        TVFtip d(f.dm());
        d.prepare();
        mouseclick(d.VLhelp);
        QCOMPARE(f.prompts.opened, QStringList{"file://" + f.t.folder().file("help/help.pdf")});
        QVERIFY(f.prompts.shown.isEmpty());
        // No program for it: the learner is told where the file is.
        f.prompts.openworks = false;
        mouseclick(d.VLhelp);
        QCOMPARE(f.prompts.shown, QStringList{"No program on this computer opens " + f.t.folder().file("help/help.pdf") + " !"});
    }

    // Tips and titles are text, never markup.
    void plaintext()
    {
        Fixture f;
        f.write("lxtips.ini", "<b>bold</b> &amp; <img src=x>\n");
        f.write("lxhelp.ini", "1;;<i>title</i>\n");
        TVFtip d(f.dm());
        d.prepare();
        // Plain text format makes tags and entities appear literally; "&amp;" is not turned into
        // "&".
        QCOMPARE(d.VLtip->textFormat(), Qt::PlainText);
        QCOMPARE(d.VLtip->text(), QString("<b>bold</b> &amp; <img src=x>"));
        QCOMPARE(d.VL[0]->textFormat(), Qt::PlainText);
        QCOMPARE(d.VL[0]->text(), QString("1. <i>title</i>"));
    }

    // Clearing the box stores TIPS, says where to switch it back on, and the settings
    // dialog agrees.
    void showatstartupbox()
    {
        Fixture f;
        TVFtip d(f.dm());
        d.prepare();
        // The box starts ticked because TIPS has not been written.
        QVERIFY(d.VIshowtips->ticked());
        mouseclick(d.VIshowtips);
        QVERIFY(!d.VIshowtips->ticked());
        QVERIFY(f.dm().tipsdisabled);
        // TIPS "1" records that the help screen is off at start-up, and tipsdisabled mirrors it in
        // memory.
        QCOMPARE(f.dm().readsetting("TIPS"), QString("1"));
        QCOMPARE(f.prompts.shown, QStringList{"You can later activate help screen on startup in settings window."});
        // The settings dialog, built after the change, must read the same state and show its box
        // cleared.
        TVFgeneraloptions settings(f.dm());
        settings.prepare();
        QVERIFY(!settings.VIshowtips->ticked());
        mouseclick(d.VIshowtips);
        QCOMPARE(f.dm().readsetting("TIPS"), QString("0"));
        // Ticking the box again stores "0" but does not repeat the message.
        QCOMPARE(f.prompts.shown.size(), 1);
        QVERIFY(!f.dm().tipsdisabled);
    }

    // Whatever the files hold, reading them ends and the window fills.
    void brokenfiles()
    {
        Fixture f;
        // The mangling starts from the delivered files, so most rounds still hold mostly valid
        // tips and links.
        QFile tipsource(QStringLiteral(LARKSPIRE_SOURCE_DIR "/delivered/lxtips.ini"));
        QFile helpsource(QStringLiteral(LARKSPIRE_SOURCE_DIR "/delivered/lxhelp.ini"));
        QVERIFY(tipsource.open(QIODevice::ReadOnly) && helpsource.open(QIODevice::ReadOnly));
        const QByteArray tips = tipsource.readAll(), help = helpsource.readAll();
        // A fixed seed makes every run mangle the files the same way.
        QRandomGenerator rng(1812);
        const QByteArray pieces[] = {";;", "\n", "\r", QByteArray(1, '\0'), "\xff\xfe", "-1;;", "99999999999;;",
                                     "\xc3", "<b>", ";"};
        // Each round applies 1 to 8 edits to each file: overwrite a byte, insert a piece, remove
        // up to 39 bytes, or truncate.
        for (int round = 0; round < 150; ++round) {
            QByteArray t = tips, h = help;
            for (QByteArray* b : {&t, &h}) {
                const int changes = 1 + int(rng.bounded(8));
                // Edits stop once a file is empty, as no position is left to pick.
                for (int c = 0; c < changes && !b->isEmpty(); ++c) {
                    const int at = int(rng.bounded(b->size()));
                    switch (rng.bounded(4)) {
                    case 0: (*b)[at] = char(rng.bounded(256)); break;
                    case 1: b->insert(at, pieces[rng.bounded(10)]); break;
                    case 2: b->remove(at, int(rng.bounded(40))); break;
                    default: b->truncate(at); break;
                    }
                }
            }
            f.write("lxtips.ini", t);
            f.write("lxhelp.ini", h);
            // TIPID ranges from -20 to 59, covering negative values and values past the end of the
            // list.
            f.dm().writesetting("TIPID", QString::number(int(rng.bounded(80)) - 20));
            // Reading the tips the same way the dialog does gives the count that bounds the tip
            // number below.
            const int count = int(readtips(f.t.folder().file("lxtips.ini")).size());
            TVFtip d(f.dm());
            d.prepare();
            QVERIFY(d.linkcount() <= 9);
            QVERIFY(d.tipnumber() >= (count ? 1 : 0) && d.tipnumber() <= count);
            d.VLBnexttip->click();
            d.VLBprevioustip->click();
            // The height lies between one link's height and the full height, since zero links keep
            // the full height.
            QVERIFY(d.height() <= TVFtip::fullheight && d.height() >= TVFtip::fullheight - 8 * TVFtip::linkstep);
        }
    }

    void deliveredfiles()
    {
        const QStringList tips = readtips(QStringLiteral(LARKSPIRE_SOURCE_DIR "/delivered/lxtips.ini"));
        // The delivered list must hold at least 30 tips, and the next check requires them to be
        // distinct.
        QVERIFY2(tips.size() >= 30, qPrintable(QString::number(tips.size())));
        QCOMPARE(QSet<QString>(tips.begin(), tips.end()).size(), tips.size());
        const QList<Thelplink> links = readhelplinks(QStringLiteral(LARKSPIRE_SOURCE_DIR "/delivered/lxhelp.ini"));
        QVERIFY(!links.isEmpty());
        for (const Thelplink& l : links) {
            QVERIFY(!l.title.isEmpty());
            // "0" is not a web address, so each link must resolve to a local walk-through under
            // the build folder.
            const QUrl page = tutorialaddress("0", l.nr, QStringLiteral(LARKSPIRE_BIN_DIR));
            QVERIFY2(page.isLocalFile(), qPrintable(l.title));
        }
        // The delivered manual must begin with the PDF signature and be larger than 20000 bytes.
        QFile pdf(helpmanualpath(QStringLiteral(LARKSPIRE_BIN_DIR)));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.read(5) == "%PDF-");
        QVERIFY(pdf.size() > 20000);
    }

    // At start-up after the start base, on F1 and on "HELP (F1)"; never twice at once.
    void mainwindowshowsit()
    {
        Fixture f;
        TVdatamodule& dm = f.dm();
        f.userwithbase();
        f.write("lxtips.ini", "one\ntwo\n");
        TVFmainform w(dm);
        w.resize(900, 600);
        int shown = 0;
        // The handler runs when the help dialog shows; calling showhelpscreen or pressing F1
        // inside it must not open a second one, since shown would then exceed 1.
        whendialog<TVFtip>([&](TVFtip* d) {
            ++shown;
            QVERIFY(w.helpscreenopen());
            // The main window's home keys stay inactive while the help screen is open.
            QVERIFY(!dm.homekeysactive);
            w.showhelpscreen(); // open already: nothing happens
            QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
            QApplication::sendEvent(&w, &f1);
            d->VLBclose->click();
        });
        w.show();
        // The start-up showing follows opening the start base, after the window is shown, so the
        // count is awaited rather than checked at once.
        QTRY_COMPARE(shown, 1);
        QTRY_VERIFY(!w.helpscreenopen());
        QCOMPARE(dm.readsetting("TIPID"), QString("1"));

        whendialog<TVFtip>([&](TVFtip* d) {
            ++shown;
            d->reject();
        });
        QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QApplication::sendEvent(&w, &f1);
        // F1 opens the dialog before sendEvent returns, so the count is checked without waiting.
        QCOMPARE(shown, 2);
        // Each showing moves on one tip, so the second showing stores 2.
        QCOMPARE(dm.readsetting("TIPID"), QString("2"));

        whendialog<TVFtip>([&](TVFtip* d) {
            ++shown;
            d->reject();
        });
        // The main window's own "HELP (F1)" label is found by its object name VLhelp.
        mouseclick(w.findChild<QLabel*>("VLhelp"));
        QCOMPARE(shown, 3);
        QVERIFY(f.prompts.shown.isEmpty()); // no "not available" any more
        // Set before the window goes out of scope at the end of the test.
        dm.exitconfirmed = true;
    }

    void notatstartwhenswitchedoff()
    {
        Fixture f;
        TVdatamodule& dm = f.dm();
        f.userwithbase();
        dm.tipsdisabled = true;
        TVFmainform w(dm);
        w.show();
        // Waits until the start base is open, the point after which the help screen would appear
        // at start-up.
        QTRY_VERIFY(dm.currentbaseid != 0);
        // A further pause gives any late help dialog time to appear before checking that none did.
        QTest::qWait(100);
        QVERIFY(!w.helpscreenopen());
        dm.exitconfirmed = true;
    }
};

QTEST_MAIN(TestHelp)
#include "tst_help.moc"

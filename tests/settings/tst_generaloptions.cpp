// The settings dialog: what it shows, the look settings it stores, backup and restore
// from the learner's side, and what the main window does with its results.
#include "accounts/ui/accountsfields.h"
#include "accounts/ui/Upasswordcheck.h"
#include "accounts/ui/Uusers.h"
#include "app/accountshook.h"
#include "app/databaserestore.h"
#include "knowledge/ui/Uaddbase.h"
#include "mainwindow/ui/Umyform.h"
#include "settings/backup.h"
#include "settings/looksettings.h"
#include "settings/ui/Ubackupprogress.h"
#include "settings/ui/Ugeneraloptions.h"
#include "support/modaldialogs.h"
#include "support/testdatabase.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace {

struct Fixture {
    // t must be built first, because prompts and the login in the constructor both use its
    // database.
    TestDatabase t;
    ScriptedPrompter prompts;
    // Every test starts logged in as anna.
    Fixture() { t.dm().currentuserid = t.adduser("anna"); }
    TVdatamodule& dm() { return t.dm(); }
    QString file(const QString& name) const { return t.folder().file(name); }
};

// Logs in the first user there is, as the login dialog would.
class FirstUser : public AccountsHook {
public:
    // Returning 0 means no first user is ever created here; the tests add their users themselves.
    int createfirstuser(TVdatamodule&) override { return 0; }
    bool login(TVdatamodule& dm) override
    {
        // The login takes the user with the lowest ID, and reports failure when the ID read is 0.
        dm.sharedquery1.open("SELECT MIN(ID) AS ID FROM LXUSERS");
        dm.currentuserid = dm.sharedquery1.field("ID").asinteger();
        dm.sharedquery1.close();
        return dm.currentuserid != 0;
    }
};

void mouseclick(QWidget* w)
{
    // The click lands two pixels inside the top-left corner rather than at the widget's centre.
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
}

// The texts of one column of a table, in order.
QStringList column(const QString& databasefile, const char* sql)
{
    // A separate connection reads the given file, so the same helper can read a backup or a
    // database that dm has closed.
    FbDatabase db;
    FbConnectOptions o;
    o.location = databasefile;
    db.open(o);
    FbStatement q(db, sql);
    q.open();
    QStringList names;
    while (q.fetch()) names << QString::fromUtf8(q.tobytes(0));
    return names;
}

} // namespace

class TestGeneralOptions : public QObject {
    Q_OBJECT

private slots:
    void pagesandnames()
    {
        Fixture f;
        TVFgeneraloptions d(f.dm());
        // prepare() fills the controls from the data module, and every test calls it before using
        // them.
        d.prepare();
        QCOMPARE(d.windowTitle(), QString("GENERAL OPTIONS"));
        QStringList pages;
        for (int i = 0; i < d.Vpagecontrol->count(); ++i) pages << d.Vpagecontrol->tabText(i);
        QCOMPARE(pages, (QStringList{"GENERAL", "IMPORT / EXPORT", "ADMINISTRATION"}));
        QVERIFY(d.Vpagecontrol->tabBar()->isHidden()); // the drawn strip stands for it
        for (const char* name : {"VLBbackgroundimage", "VLbackgroundname", "VLbackgroundimagedefault", "VSinfofontcolor",
                                 "VSinfobackground", "VLinfofontcolordefault", "VLinfobackgrounddefault", "VIshowhint",
                                 "VIshowtips", "VLactivebase", "VLBexport", "VLBimport", "VLexporttotext",
                                 "VLimportfromtext", "VLBbackupbase", "VLBrestorebase", "VLBusers", "VLBok"})
            QVERIFY2(d.findChild<QWidget*>(name), name);
        d.VLBok->click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
    }

    void preparation_data()
    {
        // These are the contents of vorel.ini, with each setting enclosed in a tag pair.
        QTest::addColumn<QByteArray>("vorelini"); // "none": no file
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("hints");
        QTest::newRow("no vorel.ini") << QByteArray("none") << "" << true;
        // Both "0" and "-" mean the built-in background, so no name and no default link are shown.
        QTest::newRow("built-in background") << QByteArray("<BACKGROUND>\n0\n</BACKGROUND>\n") << "" << true;
        QTest::newRow("after set default") << QByteArray("<BACKGROUND>\n-\n</BACKGROUND>\n") << "" << true;
        QTest::newRow("a picture") << QByteArray("<BACKGROUND>\n/home/anna/pictures/sky.bmp\n</BACKGROUND>\n")
                                   << "sky.bmp" << true;
        // Only the file name is shown, with either slash or backslash taken as the separator.
        QTest::newRow("a picture, backslashes") << QByteArray("<BACKGROUND>\nC:\\pics\\sea.bmp\n</BACKGROUND>\n")
                                                << "sea.bmp" << true;
        QTest::newRow("hints off") << QByteArray("<HINT>\n1\n</HINT>\n") << "" << false;
    }
    void preparation()
    {
        QFETCH(QByteArray, vorelini);
        QFETCH(QString, name);
        QFETCH(bool, hints);
        TestFolder folder;
        if (vorelini != "none") folder.writefile("vorel.ini", vorelini);
        ScriptedPrompter prompts;
        // The database is opened and closed once just to add a user, then create() starts the
        // program as a real run would, reading vorel.ini and logging in through FirstUser.
        TVdatamodule dm(folder.path());
        QVERIFY(dm.openconnection());
        dm.executeinsert("INSERT INTO LXUSERS(LOGIN,PASS) VALUES('anna','x')");
        dm.database.close();
        FirstUser login;
        QVERIFY(dm.create(login));
        TVFgeneraloptions d(dm);
        d.prepare();
        QCOMPARE(d.VLbackgroundname->isHidden(), name.isEmpty());
        QCOMPARE(d.VLbackgroundimagedefault->isHidden(), name.isEmpty());
        QCOMPARE(d.VLbackgroundname->text(), name);
        QCOMPARE(d.VIshowhint->ticked(), hints);
        // The HINT setting is applied to the data module at start, not only shown in the dialog.
        QCOMPARE(dm.hintsdisabled, !hints);
        QVERIFY(d.VIshowtips->ticked());
        QCOMPARE(d.VSinfofontcolor->color(), defaultinfofontcolor);
        QCOMPARE(d.VSinfobackground->color(), defaultinfobackground);
    }

    void storedcolours_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("read");
        // "0" (black), "-" (set default), a word and an empty text all read as the default, which
        // is why black chosen by the user does not survive a restart.
        QTest::newRow("missing") << "0" << defaultinfofontcolor;
        QTest::newRow("black") << "0" << defaultinfofontcolor;
        QTest::newRow("set default") << "-" << defaultinfofontcolor;
        QTest::newRow("a word") << "red" << defaultinfofontcolor;
        QTest::newRow("empty") << "" << defaultinfofontcolor;
        QTest::newRow("a colour") << "255" << 255;
        // Blanks around the digits are ignored.
        QTest::newRow("with blanks") << " 65280 " << 65280;
    }
    void storedcolours()
    {
        QFETCH(QString, stored);
        QFETCH(int, read);
        QCOMPARE(colorsettingvalue(stored, defaultinfofontcolor), read);
    }

    // A chosen colour goes to memory, file and swatch at once; black is stored as "0"
    // and so reads as the default at the next start; "set default..." stores "-".
    void infocolours()
    {
        Fixture f;
        TVdatamodule& dm = f.dm();
        TVFgeneraloptions d(dm);
        d.prepare();
        // The first pick is black; the null QColor stands for the cancelled second pick.
        f.prompts.colors = {QColor(0, 0, 0), QColor()};
        mouseclick(d.VSinfofontcolor);
        QCOMPARE(f.prompts.colorsoffered.value(0), QColor(153, 51, 0));
        QCOMPARE(dm.infofontcolor, 0);
        QCOMPARE(d.VSinfofontcolor->color(), 0);
        // Black is stored as "0", the same text that reads back as the default.
        QCOMPARE(dm.readsetting("INFOFONTCOLOR"), QString("0"));
        QCOMPARE(colorsettingvalue(dm.readsetting("INFOFONTCOLOR"), defaultinfofontcolor), defaultinfofontcolor);
        mouseclick(d.VSinfofontcolor); // cancelled: nothing changes
        QCOMPARE(dm.readsetting("INFOFONTCOLOR"), QString("0"));

        f.prompts.colors = {QColor(10, 20, 30)};
        mouseclick(d.VSinfobackground);
        // The colour is packed as red in the low byte, green shifted by 8 and blue by 16: 10 +
        // 20·256 + 30·65536 = 1971210.
        QCOMPARE(dm.infobackground, 10 | 20 << 8 | 30 << 16);
        QCOMPARE(dm.readsetting("INFOBACKGROUND"), QString::number(10 | 20 << 8 | 30 << 16));
        // The default link resets memory and swatch and stores "-", not a number.
        mouseclick(d.VLinfobackgrounddefault);
        QCOMPARE(dm.infobackground, defaultinfobackground);
        QCOMPARE(d.VSinfobackground->color(), defaultinfobackground);
        QCOMPARE(dm.readsetting("INFOBACKGROUND"), QString("-"));
        mouseclick(d.VLinfofontcolordefault);
        QCOMPARE(dm.infofontcolor, defaultinfofontcolor);
        QVERIFY(f.prompts.shown.isEmpty());
    }

    void background_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message"); // %1: the chosen path
        QTest::addColumn<bool>("stored");
        QTest::newRow("a bitmap") << "bmp" << "" << true;
        QTest::newRow("a bitmap during a session") << "bmp in session"
                                                   << "You have to restart Larkspire in order to set background in the entrie program !"
                                                   << true;
        QTest::newRow("not a bitmap") << "png" << "Error reading image file !" << true;
        QTest::newRow("text") << "text" << "Error reading image file !" << true;
        QTest::newRow("missing") << "missing" << "The image file %1 doesn't exist !" << false;
    }
    void background()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        QFETCH(bool, stored);
        Fixture f;
        TVdatamodule& dm = f.dm();
        const QString path = f.file("my sky.bmp");
        QImage picture(40, 30, QImage::Format_ARGB32);
        picture.fill(QColor(20, 120, 220));
        // The png and text kinds also use the .bmp name, so the content decides, not the file
        // extension.
        if (kind.startsWith("bmp")) QVERIFY(picture.save(path, "BMP"));
        if (kind == "png") QVERIFY(picture.save(path, "PNG"));
        if (kind == "text") f.t.folder().writefile("my sky.bmp", "no picture");
        // A session that is running turns a successful load into a restart message.
        dm.sessionrunning = kind.contains("session");
        TVFgeneraloptions d(dm);
        d.prepare();
        QSignalSpy changed(&d, &TVFgeneraloptions::backgroundchanged);
        f.prompts.filenames = {path};
        d.VLBbackgroundimage->click();
        QCOMPARE(f.prompts.choosers.size(), 1);
        QCOMPARE(f.prompts.choosers[0].caption, QString("Load image"));
        // The chooser opens in the program folder.
        QCOMPARE(f.prompts.choosers[0].startfolder, f.t.folder().path());
        if (message.contains("%1")) message = message.arg(path);
        QCOMPARE(f.prompts.shown, message.isEmpty() ? QStringList() : QStringList{message});
        // Even an unreadable picture is stored; only a missing file keeps "0".
        QCOMPARE(dm.readsetting("BACKGROUND"), stored ? path : QString("0"));
        QCOMPARE(d.VLbackgroundname->isHidden(), !stored);
        if (stored) QCOMPARE(d.VLbackgroundname->text(), QString("my sky.bmp"));
        // The signal is sent only for readable bitmaps, and it carries the picture at its original
        // size converted to RGB32.
        QCOMPARE(changed.size(), kind.startsWith("bmp") ? 1 : 0);
        if (!changed.isEmpty()) {
            const QImage shown = changed[0][0].value<QImage>();
            QCOMPARE(shown.size(), QSize(40, 30));
            QCOMPARE(shown.format(), QImage::Format_RGB32);
        }
        if (!stored) return;
        f.prompts.shown.clear();
        // The default link stores "-", asks for a restart, and hides the name at once and also in
        // a newly prepared dialog.
        mouseclick(d.VLbackgroundimagedefault);
        QCOMPARE(dm.readsetting("BACKGROUND"), QString("-"));
        QCOMPARE(f.prompts.shown, QStringList{"You have to restart program in order to reset background"});
        QVERIFY(d.VLbackgroundname->isHidden() && d.VLbackgroundimagedefault->isHidden());
        TVFgeneraloptions again(dm);
        again.prepare();
        QVERIFY(again.VLbackgroundname->isHidden() && again.VLbackgroundimagedefault->isHidden());
    }

    // Switching hints off works at once: no pop-up is even pending.
    void hintsoff()
    {
        Fixture f;
        TVdatamodule& dm = f.dm();
        // bindhints ties the hint machinery to this data module, so the checkbox can cancel a hint
        // that is already pending.
        bindhints(dm);
        TVFgeneraloptions d(dm);
        d.prepare();
        QWidget control;
        // The hint is only queued; the checkbox must drop it before it appears.
        showhint(&control, "CAPTION", "text");
        QVERIFY(TVhints::instance().pending());
        mouseclick(d.VIshowhint);
        QVERIFY(!TVhints::instance().pending());
        QVERIFY(dm.hintsdisabled);
        // The setting stores "1" for hints off, the reverse of the checkbox.
        QCOMPARE(dm.readsetting("HINT"), QString("1"));
        showhint(&control, "CAPTION", "text");
        QVERIFY(!TVhints::instance().pending());
        mouseclick(d.VIshowhint);
        QCOMPARE(dm.readsetting("HINT"), QString("0"));
        mouseclick(d.VIshowtips);
        // Tips use the same reversed storage: "1" means disabled.
        QCOMPARE(dm.readsetting("TIPS"), QString("1"));
        QVERIFY(dm.tipsdisabled);
        QVERIFY(f.prompts.shown.isEmpty());
    }

    void exchangedoorsnotyet()
    {
        Fixture f;
        TVFgeneraloptions d(f.dm());
        d.prepare();
        d.VLBexport->click();
        d.VLBimport->click();
        mouseclick(d.VLexporttotext);
        mouseclick(d.VLimportfromtext);
        // Each of the four controls shows the same single message, and none of them counts as a
        // completed import.
        QCOMPARE(f.prompts.shown.size(), 4);
        QCOMPARE(QSet<QString>(f.prompts.shown.begin(), f.prompts.shown.end()).size(), 1);
        QCOMPARE(f.prompts.shown[0], QString("This part of Larkspire is not available in this version yet."));
        QVERIFY(!d.importcompleted());
    }

    void usersbutton()
    {
        Fixture f;
        TVFgeneraloptions d(f.dm());
        d.prepare();
        bool opened = false;
        // The handler runs on the next TVFusers dialog shown and closes it, so the click returns.
        whendialog<TVFusers>([&](TVFusers* u) {
            opened = true;
            u->reject();
        });
        d.VLBusers->click();
        QVERIFY(opened);
    }

    void unavailableonaserver_data()
    {
        QTest::addColumn<QByteArray>("location");
        QTest::newRow("localhost") << QByteArray("localhost:/srv/lark.fdb\n");
        QTest::newRow("loopback") << QByteArray("127.0.0.1:/srv/lark.fdb\n");
        QTest::newRow("empty") << QByteArray("\n");
    }
    void unavailableonaserver()
    {
        QFETCH(QByteArray, location);
        Fixture f;
        // voreldb.ini holds the database location; these are server or empty locations, for which
        // backup is unavailable.
        f.t.folder().writefile("voreldb.ini", location);
        TVFgeneraloptions d(f.dm());
        d.prepare();
        // A yes is scripted in case a question came first, so the test shows that both buttons are
        // refused before any chooser.
        f.prompts.answers = {true};
        d.VLBbackupbase->click();
        d.VLBrestorebase->click();
        QCOMPARE(f.prompts.shown, (QStringList{"This option is unavailable !", "This option is unavailable !"}));
        QVERIFY(f.prompts.choosers.isEmpty());
        QCOMPARE(f.dm().readsetting("BACKUP"), QString("0"));
    }

    void backupfromthedialog()
    {
        Fixture f;
        FixedClock clock(QDateTime(QDate(2008, 1, 5), QTime(10, 0)));
        TVFgeneraloptions d(f.dm());
        d.prepare();
        // No file name is scripted, so the chooser returns nothing, nothing is saved and no
        // message is shown.
        d.VLBbackupbase->click(); // cancelled in the chooser
        QCOMPARE(f.prompts.choosers.size(), 1);
        const auto chooser = f.prompts.choosers[0];
        QVERIFY(chooser.save);
        QCOMPARE(chooser.caption, QString("Save backup of base"));
        QCOMPARE(chooser.defaultsuffix, QString("lkb"));
        // The proposed name comes from the fixed clock's date.
        QCOMPARE(chooser.proposedname, QString("lark20080105.lkb"));
        QVERIFY(f.prompts.shown.isEmpty());

        QTemporaryDir out;
        const QString target = out.filePath("lark20080105.lkb");
        f.prompts.filenames = {target};
        d.VLBbackupbase->click();
        QCOMPARE(f.prompts.shown, QStringList{"The backup of the database was saved to the file " + target + " ."});
        QVERIFY(isprogramdatabase(target));
        // The saved copy opens as a database with anna as its only user.
        QCOMPARE(column(target, "SELECT LOGIN FROM LXUSERS"), QStringList{"anna"});
    }

    void backupcancelledinthewindow()
    {
        Fixture f;
        QTemporaryDir out;
        TVFbackupprogress progress(f.dm(), out.filePath("x.lkb"));
        // step() returns true while the backup may go on.
        QVERIFY(progress.step(0, 100));
        progress.VLBcancel->click();
        // After Cancel, step() returns false but still moves the bar to the new value.
        QVERIFY(!progress.step(50, 100));
        QCOMPARE(progress.VIprogress->value(), 50);
        TVFbackupprogress closed(f.dm(), out.filePath("x.lkb"));
        closed.reject(); // the close image and Escape
        // Rejecting the window, as the close image and Escape do, also makes step() return false.
        QVERIFY(!closed.step(1, 100));
    }

    // The restore request from the learner's side: every way out before the end keeps
    // BACKUP and the program running.
    void restorerequest_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("said");    // the last message shown ("" for none)
        QTest::addColumn<bool>("requested");
        QTest::newRow("cancel at the question") << "no" << "" << false;
        QTest::newRow("cancel in the chooser") << "no file" << "" << false;
        QTest::newRow("not a database") << "text" << "can't be restored, because it cannot be opened as a database" << false;
        QTest::newRow("a backup") << "backup" << "" << true;
        QTest::newRow("other users, no administrator's password") << "two users" << "No administrator's password is set" << false;
        QTest::newRow("other users, wrong password") << "two users, wrong" << "Wrong password - enter again !" << false;
        QTest::newRow("other users, right password") << "two users, right" << "" << true;
        QTest::newRow("settings cannot be written") << "unwritable" << "Larkspire goes on with the database as it is !" << false;
    }
    void restorerequest()
    {
        QFETCH(QString, how);
        QFETCH(QString, said);
        QFETCH(bool, requested);
        Fixture f;
        TVdatamodule& dm = f.dm();
        QTemporaryDir out;
        QString chosen = out.filePath("old.lkb");
        // A real backup exists for every row; the text case then switches to a junk file.
        QVERIFY(backupdatabase(dm.database, f.t.folder().databasefile(), chosen).outcome == Tbackupoutcome::saved);
        if (how == "text") {
            chosen = f.file("notes.lkb");
            f.t.folder().writefile("notes.lkb", "some notes");
        }
        if (how.startsWith("two users")) {
            f.t.adduser("ben");
            // Without this file no administrator's password is set; here the password "secret" is
            // written as the third line.
            if (how != "two users") f.t.folder().writefile("voreldb.ini", "larkspire.fdb\n\nsecret\n");
        }
        // A folder where vorel.ini should be makes the BACKUP setting impossible to write.
        if (how == "unwritable") QDir().mkpath(f.file("vorel.ini/x")); // a folder where the file belongs

        // Every row answers yes to the question except "no".
        f.prompts.answers = {how != "no"};
        if (how != "no file") f.prompts.filenames = {chosen};
        if (how.contains("wrong") || how.contains("right"))
            whendialog<TVFpasswordcheck>([&](TVFpasswordcheck* check) {
                QVERIFY(check->VLexplanation->text().contains("administrator's password to restore"));
                // "Secret" differs only in case, so the password check is case-sensitive.
                check->VEpassword->setText(how.contains("right") ? "secret" : "Secret");
                check->VLBok->click();
                // A wrong password keeps the check dialog open, so it is rejected here to let the
                // click return.
                if (check->isVisible()) check->reject();
            });
        TVFgeneraloptions d(dm);
        d.prepare();
        d.show();
        d.VLBrestorebase->click();
        // The question is asked once on every path, before the chooser and before the password
        // check.
        QCOMPARE(f.prompts.questions,
                 QStringList{"Do you really want to restore backuped copy ? Selecting OK will delete all newly entered "
                             "data ! (You need to restart the application to restore database)"});
        if (said.isEmpty()) {
            // Each of these paths, whether cancelled or accepted, ends with exactly one message.
            QCOMPARE(f.prompts.shown.size(), 1);
        } else {
            QVERIFY2(f.prompts.shown.last().contains(said), qPrintable(f.prompts.shown.last()));
        }
        // With other users and no accepted password, the chooser is never opened.
        if (how.startsWith("two users") && !requested) QCOMPARE(f.prompts.choosers.size(), 0);
        QCOMPARE(dm.readsetting("BACKUP"), requested ? chosen : QString("0"));
        // A request closes the dialog with resultrestart, leaving the restore to the next start.
        QCOMPARE(d.isVisible(), !requested);
        if (requested) QCOMPARE(d.result(), int(TVFgeneraloptions::resultrestart));
    }

    // The whole road: a backup, more work, the restore request; the next start brings
    // the backup's data back, or keeps the database when the file was spoilt meanwhile.
    void nextstartrestores_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<bool>("restored");
        QTest::newRow("nothing") << "" << true;
        QTest::newRow("file swapped for junk") << "junk" << false;
        QTest::newRow("file removed") << "removed" << false;
    }
    void nextstartrestores()
    {
        QFETCH(QString, meanwhile);
        QFETCH(bool, restored);
        Fixture f;
        QTemporaryDir out;
        const QString backup = out.filePath("lark.lkb");
        {
            TVdatamodule& dm = f.dm();
            // The backup is made before the 'newer' base is added, so a restored database has no
            // bases at all.
            QVERIFY(backupdatabase(dm.database, f.t.folder().databasefile(), backup).outcome == Tbackupoutcome::saved);
            dm.executeinsert("INSERT INTO LXBASES(USERID,PARENTFOLDERID,NAME) VALUES(?,0,'newer')", {dm.currentuserid});
            TVFgeneraloptions d(dm);
            d.prepare();
            f.prompts.answers = {true};
            f.prompts.filenames = {backup};
            d.VLBrestorebase->click();
            QCOMPARE(d.result(), int(TVFgeneraloptions::resultrestart));
            // The connection is closed to end the run before the next start.
            dm.database.close();
        }
        if (meanwhile == "junk") {
            QFile junk(backup);
            QVERIFY(junk.open(QIODevice::WriteOnly | QIODevice::Truncate));
            junk.write("junk");
        }
        if (meanwhile == "removed") QFile::remove(backup);
        f.prompts.shown.clear();
        TVdatamodule next(f.t.folder().path());
        FirstUser login;
        // create() finds the BACKUP path and restores it when the file is a usable backup; either
        // way the setting goes back to "0".
        QVERIFY(next.create(login));
        QCOMPARE(next.readsetting("BACKUP"), QString("0"));
        next.database.close();
        QCOMPARE(column(f.t.folder().databasefile(), "SELECT NAME FROM LXBASES"),
                 restored ? QStringList() : QStringList{"newer"});
        if (restored) {
            QVERIFY(f.prompts.shown.isEmpty());
        } else {
            QCOMPARE(f.prompts.shown.size(), 1);
            // A failed restore shows one message that names the backup file.
            QVERIFY2(f.prompts.shown[0].contains("The backup " + backup + " was not restored"), qPrintable(f.prompts.shown[0]));
        }
        // Only the database file itself is left with that prefix; no delta or temporary copy
        // remains.
        QCOMPARE(QDir(f.t.folder().path()).entryList({"larkspire.fdb*"}, QDir::Files), QStringList{"larkspire.fdb"});
    }

    // What the main window does with the results: colours at once, a picture at once, a
    // restore request closes it without the exit question.
    void mainwindowacts()
    {
        Fixture f;
        TVdatamodule& dm = f.dm();
        dm.tipsdisabled = true;
        dm.executeinsert("INSERT INTO LXBASES(USERID,PARENTFOLDERID,NAME,SET1NAME,SET2NAME) VALUES(?,0,'Words','English','German')",
                         {dm.currentuserid});
        TVFmainform w(dm);
        w.resize(900, 600);
        w.show();
        // Waits until the window has chosen the new base as the current one.
        QTRY_VERIFY(dm.currentbaseid != 0);
        QLabel* settingslink = w.findChild<QLabel*>("VLsettings");
        QVERIFY(settingslink);

        // The settings dialog's font colour pick returns blue, and OK closes the dialog.
        f.prompts.colors = {QColor(0, 0, 255)};
        whendialog<TVFgeneraloptions>([&](TVFgeneraloptions* d) {
            QCOMPARE(d->VLactivebase->text(), QString("Words"));
            mouseclick(d->VSinfofontcolor);
            d->VLBok->click();
        });
        mouseclick(settingslink);
        QWidget* panel = w.findChild<QWidget*>("VPoptionspanel");
        // The info label takes the new colour as soon as the dialog returns.
        QCOMPARE(panel->findChild<QLabel*>("VLinfostatus")->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        QVERIFY(w.isVisible());

        QTemporaryDir out;
        const QString backup = out.filePath("lark.lkb");
        QVERIFY(backupdatabase(dm.database, f.t.folder().databasefile(), backup).outcome == Tbackupoutcome::saved);
        f.prompts.answers = {true};
        f.prompts.filenames = {backup};
        whendialog<TVFgeneraloptions>([&](TVFgeneraloptions* d) {
            // Page index 2 is ADMINISTRATION, where the restore button sits.
            d->Vpagecontrol->setCurrentIndex(2);
            d->VLBrestorebase->click();
        });
        mouseclick(settingslink);
        // The restore request closes the main window without asking the exit question, and the
        // chosen path stays stored for the next start.
        QTRY_VERIFY(!w.isVisible());
        QVERIFY(!f.prompts.questions.contains("Are you sure you want to exit ?"));
        QCOMPARE(dm.readsetting("BACKUP"), backup);
    }
};

QTEST_MAIN(TestGeneralOptions)
#include "tst_generaloptions.moc"

// Start-up decisions: single copy, connection settings, restore step, login, clock check.
#include "app/accountshook.h"
#include "app/databaserestore.h"
#include "app/dblocation.h"
#include "app/lxdatetime.h"
#include "app/settingsfile.h"
#include "app/singleinstance.h"
#include "support/testdatabase.h"

#include <QDir>
#include <QTest>

namespace {
// Stands in for the account dialogs: create and loginok choose what the dialogs would answer, and
// the two counters show how often the start reached each step.
class ScriptedAccounts : public AccountsHook {
public:
    bool create = true;
    bool loginok = true;
    int firstcalls = 0;
    int logincalls = 0;
    int createfirstuser(TVdatamodule& dm) override
    {
        ++firstcalls;
        // With create false it returns 0, as if the new-user dialog were cancelled, and adds no
        // user.
        return create ? dm.executeinsert("INSERT INTO LXUSERS(LOGIN,PASS) VALUES(?,?)", {"first", "d"}) : 0;
    }
    bool login(TVdatamodule& dm) override
    {
        ++logincalls;
        // On success the user ID is set to 1 without checking that such a user exists; the tests
        // only need it to be positive.
        if (loginok) dm.currentuserid = 1;
        return loginok;
    }
};

// A backup in folder (backup.lkb): a database with one user, "restored".
QString restoredbackup(const TestFolder& folder)
{
    // The database is built in another folder so that the test folder's own database stays without
    // users.
    const QString backup = folder.file("backup.lkb");
    TestFolder other;
    {
        // The inner block destroys this module, and with it the connection, before the file is
        // copied.
        TVdatamodule dm(other.path());
        // If the database can't be opened the result is empty, and callers then store an empty
        // BACKUP.
        if (!dm.openconnection()) return {};
        dm.executeinsert("INSERT INTO LXUSERS(LOGIN,PASS) VALUES(?,?)", {"restored", "d"});
    }
    // QFile::copy does not overwrite an existing file, so any older backup is removed first.
    QFile::remove(backup);
    // The result is the backup's path, or empty when the copy failed.
    return QFile::copy(other.databasefile(), backup) ? backup : QString();
}

// The user names stored in a database file (the files' bytes change whenever they are
// opened, so the tests tell databases apart by their content).
QStringList logins(const QString& file)
{
    // The file is opened directly rather than through the data module, so no settings, restore or
    // login step runs.
    FbDatabase db;
    FbConnectOptions o;
    o.location = file;
    db.open(o);
    FbStatement q(db, "SELECT LOGIN FROM LXUSERS ORDER BY LOGIN");
    q.open();
    QStringList r;
    while (q.fetch()) r << QString::fromUtf8(q.tobytes(0));
    return r;
}

// Uses sharedquery1 and closes it afterwards, so the caller's next query on it starts clean.
int countusers(TVdatamodule& dm)
{
    dm.sharedquery1.open("SELECT COUNT(*) AS N FROM LXUSERS");
    const int n = dm.sharedquery1.field("N").asinteger();
    dm.sharedquery1.close();
    return n;
}
} // namespace

class TestStartup : public QObject {
    Q_OBJECT

private slots:
    void onlyonecopyruns()
    {
        TestFolder folder;
        {
            // Both instances use the same folder, so the second finds the first one's lock.
            SingleInstance first(folder.path());
            QVERIFY(first.acquire());
            SingleInstance second(folder.path());
            QVERIFY(!second.acquire());
        }
        SingleInstance again(folder.path());
        // The inner block has ended by now, so the first instance is gone.
        QVERIFY(again.acquire()); // released when the first copy ended
    }

    void lockofacrashedcopyistakenover()
    {
        TestFolder folder;
        // A lock file naming a process that no longer exists.
        folder.writefile("larkspire.lock", "2147483000\nlarkspire\n" + QSysInfo::machineHostName().toUtf8() + "\n");
        SingleInstance copy(folder.path());
        // acquire succeeds even though a lock file is already there.
        QVERIFY(copy.acquire());
    }

    void connectionproblemsendthestart_data()
    {
        QTest::addColumn<QByteArray>("ini");     // content of voreldb.ini; "-" for no file
        QTest::addColumn<QString>("message");    // start of the notice shown

        // Each row checks only how the single notice starts.
        QTest::newRow("no voreldb.ini") << QByteArray("-") << "Larkspire: The file voreldb.ini wasn't found !";
        QTest::newRow("empty voreldb.ini") << QByteArray("\n") << "Larkspire: The file voreldb.ini doesn't name";
        QTest::newRow("missing file") << QByteArray("nothere.fdb\n") << "Larkspire: The database ";
        QTest::newRow("not a database") << QByteArray("junk.fdb\n") << "Larkspire: The database ";
        QTest::newRow("server not running") << QByteArray("127.0.0.1/1:/tmp/none.fdb\n") << "Larkspire: The database 127.0.0.1/1:/tmp/none.fdb cannot be opened:";
    }

    void connectionproblemsendthestart()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QString, message);
        TestFolder folder;
        // junk.fdb is 50000 bytes of 'j'. The "not a database" row therefore names a file that
        // exists but is not a database, unlike nothere.fdb.
        folder.writefile("junk.fdb", QByteArray(50000, 'j'));
        // "-" means no voreldb.ini at all, so one is removed in case the folder already holds it.
        if (ini == "-") QFile::remove(folder.file("voreldb.ini"));
        else folder.writefile("voreldb.ini", ini);
        ScriptedPrompter prompts;
        ScriptedAccounts accounts;
        TVdatamodule dm(folder.path());
        // A connection problem makes create fail and ask for exit after exactly one notice.
        // Neither account step is reached.
        QVERIFY(!dm.create(accounts));
        QVERIFY(dm.exitrequested);
        QCOMPARE(prompts.shown.size(), 1);
        QVERIFY2(prompts.shown[0].startsWith(message), qPrintable(prompts.shown[0]));
        QCOMPARE(accounts.firstcalls + accounts.logincalls, 0);
        QVERIFY(!QFile::exists(folder.file("vorel.ini"))); // nothing written
    }

    void locationsresolve()
    {
        TestFolder folder;
        const QString p = folder.path();
        // relative: in the program's folder, whether or not it has a "."
        QCOMPARE(resolvedblocation("base", p).localfile, p + "/base");
        QCOMPARE(resolvedblocation("data/lx.fdb", p).localfile, p + "/data/lx.fdb");
        QCOMPARE(resolvedblocation("/srv/lx.fdb", p).localfile, QString("/srv/lx.fdb"));
        // Names with a host part, with or without a port and even with a relative path as in the
        // last one, are passed on unchanged as server locations with no local file.
        for (const char* server : {"localhost:/srv/lx.fdb", "127.0.0.1:/srv/lx.fdb", "localhost/3051:/srv/lx.fdb",
                                   "dbhost:lx"}) {
            const DbLocation l = resolvedblocation(server, p);
            QVERIFY2(l.server && l.localfile.isEmpty() && l.location == server, server);
        }
    }

    void firststartandlogin()
    {
        TestFolder folder;
        ScriptedPrompter prompts;
        {
            ScriptedAccounts accounts;
            accounts.create = false; // the new-user dialog is cancelled
            TVdatamodule dm(folder.path());
            QVERIFY(!dm.create(accounts));
            QCOMPARE(accounts.firstcalls, 1);
            // The cancelled new-user dialog leaves the database without users, so the next start
            // offers the new-user step again.
            QCOMPARE(countusers(dm), 0);
        }
        {
            ScriptedAccounts accounts;
            TVdatamodule dm(folder.path());
            QVERIFY(dm.create(accounts));
            QCOMPARE(accounts.firstcalls, 1);
            QVERIFY(dm.currentuserid > 0);
            // A successful first start stores the new user's ID in the settings as USERID.
            QCOMPARE(dm.readsetting("USERID"), QString::number(dm.currentuserid));
        }
        {
            ScriptedAccounts accounts;
            accounts.loginok = false; // the login dialog is cancelled
            TVdatamodule dm(folder.path());
            QVERIFY(!dm.create(accounts));
            QCOMPARE(accounts.logincalls, 1);
            // Once a user exists the start goes to the login and does not offer the new-user step.
            QCOMPARE(accounts.firstcalls, 0);
        }
        QVERIFY(prompts.shown.isEmpty());
    }

    void restorestep_data()
    {
        QTest::addColumn<bool>("server");
        QTest::newRow("local database") << false;
        QTest::newRow("server location") << true;
    }

    void restorestep()
    {
        QFETCH(bool, server);
        TestFolder folder;
        ScriptedPrompter prompts;
        ScriptedAccounts accounts;
        // The backup holds one user, "restored", while the folder's own database has none, so the
        // user list shows which database is in place.
        const QString backup = restoredbackup(folder);
        // The restore must work from a backup that can only be read.
        QFile::setPermissions(backup, QFile::ReadOwner); // kept read-only
        // The database bytes are kept from before the start, to show that the server case leaves
        // the file alone.
        const QByteArray before = folder.readfile("larkspire.fdb");
        // An unusual mode is set on the database so the test can check that the restored file
        // carries it over.
        const QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
        QFile::setPermissions(folder.databasefile(), permissions);
        // BACKUP in vorel.ini asks the next start to restore from that file.
        SettingsFile(folder.file("vorel.ini")).write("BACKUP", backup);
        // Naming the same file through localhost makes it a server location, which the restore
        // step must not replace.
        if (server) folder.writefile("voreldb.ini", "localhost:" + folder.databasefile().toUtf8() + "\n");

        TVdatamodule dm(folder.path());
        dm.create(accounts);
        // BACKUP goes back to "0" in both cases, so the next start doesn't try the restore again.
        QCOMPARE(dm.readsetting("BACKUP"), QString("0"));
        if (server) {
            QCOMPARE(folder.readfile("larkspire.fdb"), before); // nothing copied, and said so
            QVERIFY(!prompts.shown.isEmpty());
            QVERIFY2(prompts.shown[0].contains(backup + " was not restored") &&
                         prompts.shown[0].contains("server"),
                     qPrintable(prompts.shown[0]));
        } else {
            QVERIFY(prompts.shown.isEmpty());
            QCOMPARE(accounts.logincalls, 1); // the restored database has a user
            QCOMPARE(countusers(dm), 1);
            QCOMPARE(QFile::permissions(folder.databasefile()) & 0x7077, permissions & 0x7077); // owner, group, others
            // Nothing is left beside the database.
            QCOMPARE(QDir(folder.path()).entryList({"larkspire.fdb*"}, QDir::Files), QStringList{"larkspire.fdb"});
        }
    }

    // A BACKUP that names no database of the program changes nothing: the learner is
    // told what happened and why, and the start goes on with the database as it was.
    void badbackupkeepsthedatabase_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason"); // part of the message
        QTest::newRow("text file") << "text" << "is not a Larkspire database";
        QTest::newRow("truncated copy") << "truncated" << "is not a Larkspire database";
        QTest::newRow("empty file") << "empty" << "is not a Larkspire database";
        QTest::newRow("another program's database") << "foreign" << "lacks the table(s) LXUSERS";
        QTest::newRow("missing file") << "missing" << "the file wasn't found";
    }

    void badbackupkeepsthedatabase()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        TestFolder folder;
        ScriptedPrompter prompts;
        ScriptedAccounts accounts;
        const QString backup = folder.file("backup.lkb");
        // Each kind leaves backup.lkb broken in a different way; "missing" writes nothing, so the
        // file does not exist.
        if (kind == "text") {
            folder.writefile("backup.lkb", "not really a backup\n");
        } else if (kind == "truncated") {
            restoredbackup(folder);
            const QByteArray whole = folder.readfile("backup.lkb");
            // A third of a real backup gives a file that begins like a database but is cut short.
            folder.writefile("backup.lkb", whole.left(whole.size() / 3));
        } else if (kind == "empty") {
            folder.writefile("backup.lkb", "");
        } else if (kind == "foreign") {
            FbConnectOptions o;
            o.location = backup;
            // A real database with none of the program's tables, standing for another program's
            // file.
            FbDatabase::create(o);
            FbDatabase db;
            db.open(o);
            db.execute("CREATE TABLE NOTES (ID INTEGER)");
        }
        // The learner's database, with its user.
        {
            TVdatamodule dm(folder.path());
            // The learner's database gets its own user "mine" before the restore is asked for, so
            // the test can see that it survived.
            QVERIFY(dm.openconnection());
            dm.executeinsert("INSERT INTO LXUSERS(LOGIN,PASS) VALUES(?,?)", {"mine", "d"});
        }
        SettingsFile(folder.file("vorel.ini")).write("BACKUP", backup);

        TVdatamodule dm(folder.path());
        // A bad backup does not stop the start: create still succeeds and shows exactly one
        // notice.
        QVERIFY(dm.create(accounts));
        QCOMPARE(prompts.shown.size(), 1);
        const QString message = prompts.shown[0];
        QVERIFY2(message.startsWith("Larkspire: The backup " + backup + " was not restored") &&
                     message.contains(reason) && message.endsWith("The database stays as it was !"),
                 qPrintable(message));
        QCOMPARE(dm.readsetting("BACKUP"), QString("0"));
        // The module's connection is closed before logins opens the file directly.
        dm.database.close();
        QCOMPARE(logins(folder.databasefile()), QStringList{"mine"});
        // No kept or temporary copy is left beside the database.
        QCOMPARE(QDir(folder.path()).entryList({"larkspire.fdb*"}, QDir::Files), QStringList{"larkspire.fdb"});
    }

    void failedrestorekeepsthedatabase()
    {
        TestFolder folder;
        ScriptedPrompter prompts;
        ScriptedAccounts accounts;
        // The database location is a folder: the backup cannot replace it.
        QDir(folder.path()).mkdir("dbfolder");
        folder.writefile("voreldb.ini", "dbfolder\n");
        // The backup itself is valid, so the failure can only come from the target being a folder.
        SettingsFile(folder.file("vorel.ini")).write("BACKUP", restoredbackup(folder));
        TVdatamodule dm(folder.path());
        // Unlike a bad backup, this case ends the start: create fails, and the folder is left
        // where it was.
        QVERIFY(!dm.create(accounts));
        QVERIFY(prompts.shown.size() >= 1);
        QVERIFY2(prompts.shown[0].contains("was not restored, because the database") &&
                     prompts.shown[0].contains("dbfolder is not a file"),
                 qPrintable(prompts.shown[0]));
        QCOMPARE(dm.readsetting("BACKUP"), QString("0"));
        QVERIFY(QFileInfo(folder.file("dbfolder")).isDir());
    }

    // The steps of a restore one by one: the old database stays beside the new one until
    // it is kept or put back.
    void replacingsteps()
    {
        TestFolder folder;
        const QString backup = restoredbackup(folder);
        const QStringList restored{"restored"};
        {
            // replace puts the backup in the database's place and keeps the old file at
            // keptfile(); undo puts the old file back.
            Tdatabaserestore r(backup, folder.databasefile());
            QVERIFY2(r.replace(), qPrintable(r.problem()));
            QCOMPARE(logins(folder.databasefile()), restored);
            QCOMPARE(logins(r.keptfile()), QStringList());
            QVERIFY(r.undo());
            QCOMPARE(logins(folder.databasefile()), QStringList());
        }
        {
            Tdatabaserestore r(backup, folder.databasefile());
            QVERIFY(r.replace());
        } // neither kept nor undone: put back
        QCOMPARE(logins(folder.databasefile()), QStringList());
        {
            Tdatabaserestore r(backup, folder.databasefile());
            QVERIFY(r.replace());
            // keep makes the replacement final, so once the object is destroyed only the restored
            // database remains.
            r.keep();
        }
        QCOMPARE(logins(folder.databasefile()), restored);
        QCOMPARE(QDir(folder.path()).entryList({"larkspire.fdb*"}, QDir::Files), QStringList{"larkspire.fdb"});

        QString why;
        // isrestorabledatabase fills why with the reason whenever it returns false.
        QVERIFY(isrestorabledatabase(backup, &why));
        // voreldb.ini is a text file, so the check fails at opening it as a database.
        QVERIFY(!isrestorabledatabase(folder.file("voreldb.ini"), &why));
        QVERIFY2(why.startsWith("it cannot be opened as a database"), qPrintable(why));
        QVERIFY(!isrestorabledatabase(folder.file("none.lkb"), &why));
        QCOMPARE(why, QString("the file wasn't found"));
    }

    void clockmovedback_data()
    {
        QTest::addColumn<QString>("lastlog");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("starts");
        // This is the moment the clock is fixed at in the test below; the LASTLOG values lie one
        // hour after it or one hour before it.
        const QDateTime now(QDate(2026, 12, 13), QTime(9, 0));
        // todatetimevalue turns a moment into the number that LASTLOG holds; 'f' with 10 digits
        // writes it without an exponent.
        const double later = todatetimevalue(now.addSecs(3600));
        const double earlier = todatetimevalue(now.addSecs(-3600));
        QTest::newRow("moved back, cancel") << QString::number(later, 'f', 10) << false << true << false;
        QTest::newRow("moved back, OK") << QString::number(later, 'f', 10) << true << true << true;
        // A comma as the decimal separator is still read as a number, so the moved-back time is
        // found.
        QTest::newRow("comma separator") << QString::number(later, 'f', 10).replace('.', ',') << false << true << false;
        QTest::newRow("normal") << QString::number(earlier, 'f', 10) << false << false << true;
        // "0", a word, and the texts "nan" and "inf" all skip the check, and the start goes on
        // without a question.
        QTest::newRow("never closed") << "0" << false << false << true;
        QTest::newRow("not a number") << "yesterday" << false << false << true;
        QTest::newRow("not a number: nan") << "nan" << false << false << true;
        QTest::newRow("not a number: infinity") << "inf" << false << false << true;
    }

    void clockmovedback()
    {
        QFETCH(QString, lastlog);
        QFETCH(bool, answer);
        QFETCH(bool, asked);
        QFETCH(bool, starts);
        // The fixed clock makes "now" during the start exactly the reference moment of the data
        // rows.
        FixedClock clock(QDateTime(QDate(2026, 12, 13), QTime(9, 0)));
        TestFolder folder;
        SettingsFile(folder.file("vorel.ini")).write("LASTLOG", lastlog);
        ScriptedPrompter prompts;
        // The answer to the question, used only when it is asked; true continues the start.
        prompts.answers << answer;
        ScriptedAccounts accounts;
        TVdatamodule dm(folder.path());
        QCOMPARE(dm.create(accounts), starts);
        QCOMPARE(dm.exitrequested, !starts);
        QCOMPARE(prompts.questions.size(), asked ? 1 : 0);
        if (asked)
            QCOMPARE(prompts.questions[0],
                     QString("Larkspire detected that the time was moved back. It may cause some serious problems "
                             "in working of the program. Do you really want to continue ?"));
        // Nothing of the exit is written when the start was abandoned.
        dm.writeexitsettings({1, 2, 3, 4, 5}, false);
        // After a start that went on, LASTLOG becomes the clock's current value in SQL number
        // form; after an abandoned start it keeps the old text as it was, comma included.
        QCOMPARE(dm.readsetting("LASTLOG"), starts ? TVdatamodule::floattosql(Clock::nowvalue()) : lastlog);
    }

    void looksettingsandexit()
    {
        TestFolder folder;
        SettingsFile s(folder.file("vorel.ini"));
        // HINT set to "1" turns hints off. INFOFONTCOLOR is not a number, and the start ends with
        // 13209 as the font color, as checked below.
        s.write("HINT", "1");
        s.write("INFOFONTCOLOR", "abc");
        s.write("INFOBACKGROUND", "255");
        ScriptedAccounts accounts;
        TVdatamodule dm(folder.path());
        QVERIFY(dm.create(accounts));
        QVERIFY(dm.hintsdisabled);
        QVERIFY(!dm.tipsdisabled);
        QCOMPARE(dm.infofontcolor, 13209);
        QCOMPARE(dm.infobackground, 255);
        // The start leaves a current base named "my base", though the test added no base.
        QCOMPARE(dm.currentbase.name, QString("my base"));

        // The clock is fixed so that the LASTLOG written at exit has a known value.
        FixedClock clock(QDateTime(QDate(2026, 12, 13), QTime(12, 0)));
        dm.currentbaseid = 42;
        // With true the exit writes BASEID, LASTLOG, the five hint IDs and HINTIDDISABLED.
        dm.writeexitsettings({1, 2, 3, 4, 5}, true);
        const QString file = QString::fromUtf8(folder.readfile("vorel.ini"));
        // Every write moves its key to the end of the file, so the file's tail shows the order of
        // the writes.
        QVERIFY(file.endsWith("<BASEID>\n42\n</BASEID>\n<LASTLOG>\n46369.5\n</LASTLOG>\n"
                              "<HINT1ID>\n1\n</HINT1ID>\n<HINT2ID>\n2\n</HINT2ID>\n<HINT3ID>\n3\n</HINT3ID>\n"
                              "<HINT4ID>\n4\n</HINT4ID>\n<HINT5ID>\n5\n</HINT5ID>\n"
                              "<HINTIDDISABLED>\n1\n</HINTIDDISABLED>\n"));
    }

    // A settings file that cannot be written is said once a run, with the file and the
    // system's reason; the run goes on.
    void failedsettingswriteissaidonce()
    {
        TestFolder folder;
        QVERIFY(QDir(folder.path()).mkdir("vorel.ini")); // cannot be replaced by a file
        ScriptedPrompter prompts;
        ScriptedAccounts accounts;
        TVdatamodule dm(folder.path());
        QVERIFY(dm.create(accounts)); // writes USERID for the first user
        // This write fails too, but the notice was already shown when create wrote USERID, so
        // neither it nor the exit writes add another.
        QVERIFY(!dm.writesetting("BASEID", "3"));
        dm.writeexitsettings({1, 2, 3, 4, 5}, false);
        QCOMPARE(prompts.shown.size(), 1);
        // A second SettingsFile on the same path gives the system's reason, which the notice must
        // contain along with the file's path.
        SettingsFile same(folder.file("vorel.ini"));
        QVERIFY(!same.write("X", "1"));
        QVERIFY2(prompts.shown[0].contains(folder.file("vorel.ini")) && prompts.shown[0].contains(same.error()),
                 qPrintable(prompts.shown[0]));
    }
};

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"

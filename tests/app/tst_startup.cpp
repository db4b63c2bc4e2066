// Start-up decisions: single copy, connection settings, restore step, login, clock check.
#include "app/accountshook.h"
#include "app/dblocation.h"
#include "app/lxdatetime.h"
#include "app/settingsfile.h"
#include "app/singleinstance.h"
#include "support/testdatabase.h"

#include <QTest>

namespace {
class ScriptedAccounts : public AccountsHook {
public:
    bool create = true;
    bool loginok = true;
    int firstcalls = 0;
    int logincalls = 0;
    int createfirstuser(TVdatamodule& dm) override
    {
        ++firstcalls;
        return create ? dm.executeinsert("INSERT INTO LXUSERS(LOGIN,PASS) VALUES(?,?)", {"first", "d"}) : 0;
    }
    bool login(TVdatamodule& dm) override
    {
        ++logincalls;
        if (loginok) dm.currentuserid = 1;
        return loginok;
    }
};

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
            SingleInstance first(folder.path());
            QVERIFY(first.acquire());
            SingleInstance second(folder.path());
            QVERIFY(!second.acquire());
        }
        SingleInstance again(folder.path());
        QVERIFY(again.acquire()); // released when the first copy ended
    }

    void lockofacrashedcopyistakenover()
    {
        TestFolder folder;
        // A lock file naming a process that no longer exists.
        folder.writefile("larkspire.lock", "2147483000\nlarkspire\n" + QSysInfo::machineHostName().toUtf8() + "\n");
        SingleInstance copy(folder.path());
        QVERIFY(copy.acquire());
    }

    void connectionproblemsendthestart_data()
    {
        QTest::addColumn<QByteArray>("ini");     // content of voreldb.ini; "-" for no file
        QTest::addColumn<QString>("message");    // start of the notice shown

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
        folder.writefile("junk.fdb", QByteArray(50000, 'j'));
        if (ini == "-") QFile::remove(folder.file("voreldb.ini"));
        else folder.writefile("voreldb.ini", ini);
        ScriptedPrompter prompts;
        ScriptedAccounts accounts;
        TVdatamodule dm(folder.path());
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
            QCOMPARE(countusers(dm), 0);
        }
        {
            ScriptedAccounts accounts;
            TVdatamodule dm(folder.path());
            QVERIFY(dm.create(accounts));
            QCOMPARE(accounts.firstcalls, 1);
            QVERIFY(dm.currentuserid > 0);
            QCOMPARE(dm.readsetting("USERID"), QString::number(dm.currentuserid));
        }
        {
            ScriptedAccounts accounts;
            accounts.loginok = false; // the login dialog is cancelled
            TVdatamodule dm(folder.path());
            QVERIFY(!dm.create(accounts));
            QCOMPARE(accounts.logincalls, 1);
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
        // The backup: a database with one user in it.
        const QString backup = folder.file("backup.lkb");
        {
            TestFolder other;
            TVdatamodule dm(other.path());
            QVERIFY(dm.openconnection());
            dm.executeinsert("INSERT INTO LXUSERS(LOGIN,PASS) VALUES(?,?)", {"restored", "d"});
            dm.database.close();
            QVERIFY(QFile::copy(other.databasefile(), backup));
        }
        const QByteArray before = folder.readfile("larkspire.fdb");
        SettingsFile(folder.file("vorel.ini")).write("BACKUP", backup);
        if (server) folder.writefile("voreldb.ini", "localhost:" + folder.databasefile().toUtf8() + "\n");

        TVdatamodule dm(folder.path());
        dm.create(accounts);
        QCOMPARE(dm.readsetting("BACKUP"), QString("0"));
        if (server) {
            QCOMPARE(folder.readfile("larkspire.fdb"), before); // nothing copied
        } else {
            QVERIFY(prompts.shown.isEmpty());
            QCOMPARE(accounts.logincalls, 1); // the restored database has a user
            QCOMPARE(countusers(dm), 1);
            QVERIFY(!QFile::exists(folder.file("larkspire.fdb.restoring")));
        }
    }

    void failedrestorekeepsthedatabase()
    {
        TestFolder folder;
        ScriptedPrompter prompts;
        ScriptedAccounts accounts;
        // The database location is a folder: the copy cannot replace it.
        QDir(folder.path()).mkdir("dbfolder");
        folder.writefile("voreldb.ini", "dbfolder\n");
        folder.writefile("backup.lkb", "not really a backup");
        SettingsFile(folder.file("vorel.ini")).write("BACKUP", folder.file("backup.lkb"));
        TVdatamodule dm(folder.path());
        QVERIFY(!dm.create(accounts));
        QVERIFY(prompts.shown.size() >= 2);
        QVERIFY2(prompts.shown[0].startsWith("Larkspire: Error Nr "), qPrintable(prompts.shown[0]));
        QVERIFY(prompts.shown[0].endsWith(":"));
        QVERIFY(!prompts.shown[1].isEmpty());
        QCOMPARE(dm.readsetting("BACKUP"), QString("0"));
        QVERIFY(QFileInfo(folder.file("dbfolder")).isDir());
    }

    void clockmovedback_data()
    {
        QTest::addColumn<QString>("lastlog");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("starts");
        const QDateTime now(QDate(2026, 12, 13), QTime(9, 0));
        const double later = todatetimevalue(now.addSecs(3600));
        const double earlier = todatetimevalue(now.addSecs(-3600));
        QTest::newRow("moved back, cancel") << QString::number(later, 'f', 10) << false << true << false;
        QTest::newRow("moved back, OK") << QString::number(later, 'f', 10) << true << true << true;
        QTest::newRow("comma separator") << QString::number(later, 'f', 10).replace('.', ',') << false << true << false;
        QTest::newRow("normal") << QString::number(earlier, 'f', 10) << false << false << true;
        QTest::newRow("never closed") << "0" << false << false << true;
        QTest::newRow("not a number") << "yesterday" << false << false << true;
    }

    void clockmovedback()
    {
        QFETCH(QString, lastlog);
        QFETCH(bool, answer);
        QFETCH(bool, asked);
        QFETCH(bool, starts);
        FixedClock clock(QDateTime(QDate(2026, 12, 13), QTime(9, 0)));
        TestFolder folder;
        SettingsFile(folder.file("vorel.ini")).write("LASTLOG", lastlog);
        ScriptedPrompter prompts;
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
        QCOMPARE(dm.readsetting("LASTLOG"), starts ? TVdatamodule::floattosql(Clock::nowvalue()) : lastlog);
    }

    void looksettingsandexit()
    {
        TestFolder folder;
        SettingsFile s(folder.file("vorel.ini"));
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
        QCOMPARE(dm.currentbase.name, QString("my base"));

        FixedClock clock(QDateTime(QDate(2026, 12, 13), QTime(12, 0)));
        dm.currentbaseid = 42;
        dm.writeexitsettings({1, 2, 3, 4, 5}, true);
        const QString file = QString::fromUtf8(folder.readfile("vorel.ini"));
        QVERIFY(file.endsWith("<BASEID>\n42\n</BASEID>\n<LASTLOG>\n46369.5\n</LASTLOG>\n"
                              "<HINT1ID>\n1\n</HINT1ID>\n<HINT2ID>\n2\n</HINT2ID>\n<HINT3ID>\n3\n</HINT3ID>\n"
                              "<HINT4ID>\n4\n</HINT4ID>\n<HINT5ID>\n5\n</HINT5ID>\n"
                              "<HINTIDDISABLED>\n1\n</HINTIDDISABLED>\n"));
    }
};

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"

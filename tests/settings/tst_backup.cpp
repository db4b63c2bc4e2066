// Backup of the database while it is in use, the checks before a restore is requested,
// and the backup state a crashed run leaves behind.
#include "app/databaserestore.h"
#include "app/lxdatetime.h"
#include "settings/backup.h"
#include "store/dbtext.h"
#include "support/testdatabase.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

namespace {

// This counter is shared by every test in the file and only grows, so element ids stay unique
// across the fresh databases; the first id is 1001.
int nextid = 1000;

void addelement(TVdatamodule& dm, int base, int status = 0)
{
    const int id = ++nextid;
    // The new id is also used as ORDERID. Status 2 is the only case that gets a nonzero
    // NEXTACTIVITY1. The check expects executequery to return a false value on success.
    QVERIFY(!dm.executequery(
        "INSERT INTO LXELEMENTS(ID,BASEID,ORDERID,ELEMENT1,ELEMENT2,STATUS1,STATUS2,STAGE1,STAGE2,"
        "NEXTACTIVITY1,NEXTACTIVITY2,REPETITION1,REPETITION2) VALUES(?,?,?,?,?,?,?,0,0,?,0,0,0)",
        {id, base, id, QByteArray("word ") + QByteArray::number(id), QByteArray("Wort"), status, 0,
         status == 2 ? 46000.0 : 0.0}));
}

int addbase(TVdatamodule& dm, int userid, const QString& name)
{
    // The base gets no parent folder, and its set names are English and German; executeinsert
    // returns the new id.
    return dm.executeinsert("INSERT INTO LXBASES(USERID,PARENTFOLDERID,NAME,SET1NAME,SET2NAME) "
                            "VALUES(?,0,?,'English','German')",
                            {userid, name});
}

QList<int> elementids(FbDatabase& db)
{
    QList<int> ids;
    // The ids are ordered so that two lists can be compared with plain QList equality.
    FbStatement q(db, "SELECT ID FROM LXELEMENTS ORDER BY ID");
    q.open();
    while (q.fetch()) ids << int(q.toint64(0));
    return ids;
}

// The kept counts against the elements, per base, direction and status.
bool countsagree(FbDatabase& db)
{
    for (int d = 1; d <= 2; ++d) {
        const QString s = QString::number(d);
        // For each base and status found in the elements, the stored counts for that direction
        // must add up to the element count; a NULL status counts as 0.
        FbStatement q(db, "SELECT E.BASEID, E.S, E.N, (SELECT COALESCE(SUM(C.ELEMENTS),0) FROM LXELEMENTCOUNTS C "
                          "WHERE C.BASEID=E.BASEID AND C.DIRECTION=? AND C.STATUS=E.S) FROM "
                          "(SELECT BASEID, COALESCE(STATUS" + s + ",0) AS S, COUNT(*) AS N FROM LXELEMENTS "
                          "GROUP BY 1, 2) E");
        // Loop value d is 1 or 2 and picks the STATUS column, while DIRECTION is stored as d-1,
        // that is, 0 or 1.
        q.open({d - 1});
        while (q.fetch())
            if (q.toint64(2) != q.toint64(3)) return false;
    }
    return true;
}

int backupstate(FbDatabase& db)
{
    // The tests expect 0 in normal state and 1 after ALTER DATABASE BEGIN BACKUP.
    FbStatement q(db, "SELECT MON$BACKUP_STATE FROM MON$DATABASE");
    q.open();
    q.fetch();
    return int(q.toint64(0));
}

void writefile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // Truncate makes the file hold exactly these bytes, replacing any older content.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QByteArray readfile(const QString& path)
{
    QFile f(path);
    // A missing file or a folder reads as an empty array, so before/after comparisons still work
    // for those cases.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList filesin(const QString& folder)
{
    // Hidden and system files are listed too, so a leftover hidden temporary file would show up in
    // the comparisons; sorting by name keeps the lists comparable.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// A finished backup of a fresh test database, in folder.
QString makebackup(TestDatabase& t, const QString& folder, const QString& name = "good.lkb")
{
    const QString target = QDir(folder).filePath(name);
    const Tbackupresult r = backupdatabase(t.dm().database, t.folder().databasefile(), target);
    // On failure it only warns and still returns the path, so the later checks on that file are
    // what fail.
    if (r.outcome != Tbackupoutcome::saved) qWarning("backup failed: %s", qPrintable(r.problem));
    return target;
}

} // namespace

class TestBackup : public QObject {
    Q_OBJECT

private slots:
    void backupname_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QString>("name");
        // The name is "lark", then year, month and day with the month and day padded to two
        // digits, then ".lkb"; 5 March 2008 gives lark20080305.lkb.
        QTest::newRow("5 January 2008") << QDate(2008, 1, 5) << "lark20080105.lkb";
        QTest::newRow("31 December 1999") << QDate(1999, 12, 31) << "lark19991231.lkb";
        QTest::newRow("5 March 2008") << QDate(2008, 3, 5) << "lark20080305.lkb";
    }
    void backupname()
    {
        QFETCH(QDate, day);
        QFETCH(QString, name);
        QCOMPARE(backupfilename(day), name);
        // The clock is fixed at 23:59 of the row's day; the proposed name must still use that same
        // day.
        FixedClock clock(QDateTime(day, QTime(23, 59)));
        QCOMPARE(proposedbackupname(), name);
    }

    void availability_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("file"); // "" when unavailable; relative: under the program folder
        // Any location with a host part (localhost, loopback, or host and port) or an empty one
        // rules out backup. A relative file name is placed under the program folder, and an
        // absolute path is kept as it is.
        QTest::newRow("empty") << "" << "";
        QTest::newRow("localhost") << "localhost:/x" << "";
        QTest::newRow("loopback") << "127.0.0.1:/x" << "";
        QTest::newRow("host and port") << "host/3051:/x" << "";
        QTest::newRow("file name") << "larkspire.fdb" << "larkspire.fdb";
        QTest::newRow("bare name") << "base" << "base";
        QTest::newRow("absolute path") << "/srv/lark/lx.fdb" << "/srv/lark/lx.fdb";
    }
    void availability()
    {
        QFETCH(QString, location);
        QFETCH(QString, file);
        QCOMPARE(backupavailable(location), !file.isEmpty());
        const QString expected = file.isEmpty() ? QString() : QDir("/opt/lark").filePath(file);
        QCOMPARE(backupdatabasefile(location, "/opt/lark"), expected);
    }

    // The copy holds exactly what was committed before it began, however much is written
    // meanwhile; the live database keeps everything and leaves its backup state.
    void backupwhilewriting()
    {
        TestDatabase t;
        TVdatamodule& dm = t.dm();
        ScriptedPrompter prompts;
        dm.currentuserid = t.adduser("anna");
        const int base = addbase(dm, dm.currentuserid, "words");
        // i % 3 gives statuses 2, 1, 2, 2, 1, 2 and so on, so several status groups exist for
        // countsagree.
        for (int i = 0; i < 20; ++i) addelement(dm, base, i % 3 == 0 ? 2 : i % 3);
        const QList<int> before = elementids(dm.database);
        QTemporaryDir out;
        const QString target = out.filePath("lark20080105.lkb");
        int calls = 0;
        bool within = true;
        // The callback runs during the copy. Each call adds five elements and deletes the first
        // one that existed before, and returning true lets the copy go on.
        const Tbackupresult r = backupdatabase(dm.database, t.folder().databasefile(), target,
                                               [&](qint64 copied, qint64 total) -> bool {
                                                   ++calls;
                                                   within = within && copied <= total;
                                                   // Another user works on meanwhile.
                                                   for (int i = 0; i < 5; ++i) addelement(dm, base, 1);
                                                   dm.executequery("DELETE FROM LXELEMENTS WHERE ID=?", {before[0]});
                                                   return true;
                                               });
        QCOMPARE(int(r.outcome), int(Tbackupoutcome::saved));
        QVERIFY(calls >= 2);
        QVERIFY(within);
        QCOMPARE(filesin(out.path()), QStringList{"lark20080105.lkb"});

        const QList<int> after = elementids(dm.database);
        // The delete only removes a row the first time, so 20 ids minus 1 plus 5 per call remain;
        // with 3 calls that is 34.
        QCOMPARE(after.size(), before.size() - 1 + 5 * calls);
        QCOMPARE(backupstate(dm.database), 0);
        // The ".delta" file beside the database holds changes during the backup state; it must be
        // gone once that state ends.
        QVERIFY(!QFile::exists(t.folder().databasefile() + ".delta"));
        QVERIFY(countsagree(dm.database));

        QString why;
        QVERIFY2(isprogramdatabase(target, &why), qPrintable(why));
        FbDatabase copy;
        FbConnectOptions o;
        o.location = target;
        copy.open(o);
        // The copy still has before[0] and none of the added rows: it shows the data as it was
        // when the backup began.
        QCOMPARE(elementids(copy), before);
        QCOMPARE(backupstate(copy), 0);
        QVERIFY(countsagree(copy));
        copy.execute("DELETE FROM LXELEMENTS"); // a plain database: it takes writes
    }

    // Cancel, and failures: nothing is left beside the target, an older target stays, the
    // live database leaves its backup state.
    void nothingleftbehind_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("reason");
        QTest::newRow("cancel") << "cancel" << "";
        QTest::newRow("cancel at once") << "cancel at once" << "";
        QTest::newRow("missing folder") << "missing folder" << "No such file or directory";
        QTest::newRow("folder is a file") << "folder is a file" << "Not a directory";
        QTest::newRow("disk full half-way") << "write limit" << "File too large";
        QTest::newRow("the database itself") << "database" << "it is the database itself";
        QTest::newRow("its delta file") << "delta" << "keeps the database's changes";
        QTest::newRow("a folder") << "folder" << "it is a folder";
    }
    void nothingleftbehind()
    {
        QFETCH(QString, how);
        QFETCH(QString, reason);
        TestDatabase t;
        TVdatamodule& dm = t.dm();
        QTemporaryDir out;
        QString target = out.filePath("old.lkb");
        // This older file must come through every case byte for byte.
        writefile(target, "an older backup");
        if (how == "missing folder") target = out.filePath("gone/new.lkb");
        if (how == "folder is a file") target = out.filePath("old.lkb/new.lkb");
        if (how == "database") target = t.folder().databasefile();
        if (how == "delta") target = t.folder().databasefile() + ".delta";
        if (how == "folder") target = out.path();
        // The database folder is listed before the call so that any file the backup leaves there
        // shows up as a difference.
        const QStringList databasefolder = filesin(t.folder().path());

        rlimit saved {};
        getrlimit(RLIMIT_FSIZE, &saved);
        // SIGXFSZ is ignored so that a write past the file-size limit fails with "File too large"
        // instead of killing the test process.
        auto* previous = std::signal(SIGXFSZ, SIG_IGN);
        if (how == "write limit") {
            rlimit small = saved;
            // The limit covers every file the process writes, and it is restored right after the
            // call, before any check can return early.
            small.rlim_cur = 1024 * 1024; // the database is larger
            setrlimit(RLIMIT_FSIZE, &small);
        }
        const Tbackupresult r = backupdatabase(dm.database, t.folder().databasefile(), target,
                                               [&](qint64 copied, qint64) {
                                                   // "cancel at once" refuses the first call; "cancel"
                                                   // stops only once some bytes have been copied, so
                                                   // part of the target was written before the cancel.
                                                   return how != "cancel at once" && !(how == "cancel" && copied > 0);
                                               });
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);

        if (reason.isEmpty()) {
            QCOMPARE(int(r.outcome), int(Tbackupoutcome::cancelled));
            // A cancelled backup gives an empty report, so no message is shown.
            QVERIFY(backupreport(r, target).isEmpty());
        } else {
            QCOMPARE(int(r.outcome), int(Tbackupoutcome::failed));
            // The reason may come from the operating system or from the program's own checks on
            // the target, so only containment is tested.
            QVERIFY2(r.problem.contains(reason), qPrintable(r.problem));
            const QString report = backupreport(r, target);
            QVERIFY2(report.startsWith("The backup couldn't be saved to the file " + target) &&
                         report.contains(r.problem),
                     qPrintable(report));
        }
        // Whether the copy failed half-way or was cancelled, only the older file remains in the
        // target folder.
        QCOMPARE(filesin(out.path()), QStringList{"old.lkb"});
        QCOMPARE(readfile(out.filePath("old.lkb")), QByteArray("an older backup"));
        QCOMPARE(filesin(t.folder().path()), databasefolder);
        QCOMPARE(backupstate(dm.database), 0);
        // The live database must still open as a database of the program after every failure.
        QVERIFY(isprogramdatabase(t.folder().databasefile()));
    }

    void savedreport()
    {
        // The report ends with a space before the full stop.
        QCOMPARE(backupreport({Tbackupoutcome::saved, {}}, "/home/anna/lark20080105.lkb"),
                 QString("The backup of the database was saved to the file /home/anna/lark20080105.lkb ."));
    }

    void fixupneedsadatabase()
    {
        // The external nbackup program must be found for the fix-up to run at all.
        QVERIFY(!nbackupprogram().isEmpty());
        TestFolder folder;
        folder.writefile("junk.fdb", "not a database at all");
        QString why;
        QVERIFY(!fixupcopy(folder.file("junk.fdb"), &why));
        QVERIFY2(why.startsWith("nbackup could not fix up the copy"), qPrintable(why));
        // A missing file is refused as well; the reason is only checked for the junk file.
        QVERIFY(!fixupcopy(folder.file("missing.fdb"), &why));
    }

    // A run that ended during a backup left the database in backup state: the next
    // start ends it and keeps every row.
    void leftbackupstateendsatstart()
    {
        TestFolder folder;
        const QString delta = folder.databasefile() + ".delta";
        {
            FbDatabase db;
            FbConnectOptions o;
            o.location = folder.databasefile();
            db.open(o);
            // The insert below goes into the delta file while the database is in backup state.
            db.execute("ALTER DATABASE BEGIN BACKUP");
            db.execute("INSERT INTO LXUSERS(LOGIN,PASS) VALUES('written during the backup','x')");
            QCOMPARE(backupstate(db), 1);
            QVERIFY(QFile::exists(delta));
        } // the run ends here, without ending the backup state
        ScriptedPrompter prompts;
        // Opening through TVdatamodule is what ends the leftover state, merging the delta so the
        // row written during the backup survives.
        TVdatamodule dm(folder.path());
        QVERIFY(dm.openconnection());
        QCOMPARE(backupstate(dm.database), 0);
        QVERIFY(!QFile::exists(delta));
        dm.sharedquery1.open("SELECT COUNT(*) AS N FROM LXUSERS WHERE LOGIN='written during the backup'");
        QCOMPARE(dm.sharedquery1.field("N").asinteger(), 1);
        dm.sharedquery1.close();
        // Ending the left state happens without any prompt to the user.
        QVERIFY(prompts.shown.isEmpty());
        // A second call has nothing left to end and returns false.
        QVERIFY(!endleftbackupstate(dm.database));
    }

    // What a restore accepts: a database of the program; everything else is refused
    // with the file and the reason.
    void restorecheck_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason"); // "" when accepted
        QTest::newRow("a backup") << "backup" << "";
        QTest::newRow("a backup kept read-only") << "read-only backup" << "";
        QTest::newRow("missing") << "missing" << "the file wasn't found";
        QTest::newRow("empty file") << "empty" << "it cannot be opened as a database";
        QTest::newRow("text") << "text" << "it cannot be opened as a database";
        QTest::newRow("exchange file") << "lkf" << "it cannot be opened as a database";
        QTest::newRow("truncated backup") << "truncated" << "";
        QTest::newRow("another program's database") << "foreign" << "it lacks the table(s) LXUSERS";
        QTest::newRow("a folder") << "folder" << "it is not a file";
    }
    void restorecheck()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        TestDatabase t;
        QTemporaryDir out;
        QString path = out.filePath("chosen.lkb");
        // Both backup kinds and the truncated kind start from a real backup named chosen.lkb.
        if (kind.contains("backup") || kind == "truncated") makebackup(t, out.path(), "chosen.lkb");
        // The owner may only read the file; a restore must still accept it.
        if (kind == "read-only backup") QFile::setPermissions(path, QFile::ReadOwner);
        if (kind == "empty") QFile(path).open(QIODevice::WriteOnly);
        if (kind == "text") writefile(path, "Hello,\nthis is text.\n");
        if (kind == "lkf") writefile(path, "<LARKSPIRE>\n<BASE>\nwords\n</BASE>\n<ELEMENT1>\nhouse\n</ELEMENT1>\n");
        if (kind == "truncated") {
            QFile f(path);
            // Half of a real backup leaves a file that the engine may refuse for more than one
            // reason.
            QVERIFY(f.resize(f.size() / 2));
        }
        if (kind == "foreign") {
            FbConnectOptions o;
            o.location = path;
            // A valid database file without LXUSERS, so the refusal names the missing table.
            FbDatabase::create(o);
            FbDatabase db;
            db.open(o);
            db.execute("CREATE TABLE INVOICES (ID INTEGER, AMOUNT DOUBLE PRECISION)");
        }
        if (kind == "folder") path = out.path();
        // Bytes are kept before the check; for the missing and folder cases readfile gives an
        // empty array.
        const QByteArray before = readfile(path);

        const QString refusal = restorerefusal(path);
        if (kind == "truncated") {
            // Whatever the engine notices first, the file is refused.
            QVERIFY2(refusal.startsWith("The file " + path + " can't be restored, because it "), qPrintable(refusal));
        } else if (reason.isEmpty()) {
            QVERIFY2(refusal.isEmpty(), qPrintable(refusal));
        } else {
            QVERIFY2(refusal.startsWith("The file " + path + " can't be restored, because " + reason),
                     qPrintable(refusal));
        }
        // The chosen file is only read.
        QCOMPARE(readfile(path), before);
        // No file is created by the check: the missing and folder cases leave the folder empty.
        QCOMPARE(filesin(out.path()), kind == "missing" || kind == "folder" ? QStringList() : QStringList{"chosen.lkb"});
    }

    void otherusers()
    {
        TestDatabase t;
        TVdatamodule& dm = t.dm();
        dm.currentuserid = t.adduser("anna");
        // Only the logged-in user exists, so no other users are reported.
        QVERIFY(!otherusersexist(dm));
        t.adduser("ben");
        QVERIFY(otherusersexist(dm));
    }
};

QTEST_MAIN(TestBackup)
#include "tst_backup.moc"

// The database wrapper against a real embedded database.
#include "app/codepages.h"
#include "store/fbdatabase.h"
#include "support/loadedlibraries.h"
#include "support/testdatabase.h"

#include <QTest>
#include <dlfcn.h>

// Each slot builds its own TestDatabase or TestFolder, so no test depends on rows, attachments or
// files left behind by another.
class TestFbDatabase : public QObject {
    Q_OBJECT

private:
    // Prepares and opens the statement, then fetches only the first row and returns column 0 as
    // raw bytes. An empty result gives "<no row>", so a comparison against an expected value fails
    // visibly instead of matching an empty array.
    static QByteArray readone(FbDatabase& db, const QString& sql, const SqlParams& params = {})
    {
        FbStatement st(db, sql);
        st.open(params);
        if (!st.fetch()) return "<no row>";
        return st.tobytes(0);
    }

private slots:
    // Both column kinds get the same data and the same checks.
    void textspassbyteforbyte_data()
    {
        QTest::addColumn<QString>("column");
        QTest::newRow("varchar") << "TEXTV";
        QTest::newRow("blob") << "TEXTB";
    }

    void textspassbyteforbyte()
    {
        QFETCH(QString, column);
        TestDatabase t;
        FbDatabase& db = t.dm().database;
        db.execute("CREATE TABLE T1 (ID INTEGER, TEXTV VARCHAR(512), TEXTB BLOB SUB_TYPE TEXT)");

        QByteArray all;
        // Builds every byte from 0x20 to 0xFF, 224 bytes in all, which fits VARCHAR(512). Any
        // character-set conversion on the way in or out would change at least one of them.
        for (int b = 0x20; b <= 0xFF; ++b) all.append(char(b));
        const QByteArray russian = encodetext(QStringLiteral("Съешь же ещё этих мягких булок"), 204);
        // The encoding round trip is checked first, so a failure further down points at storage
        // rather than at encodetext or decodetext.
        QCOMPARE(decodetext(russian, 204), QStringLiteral("Съешь же ещё этих мягких булок"));

        const QString insert = QStringLiteral("INSERT INTO T1(ID,%1) VALUES(?,?)").arg(column);
        // Values are bound to the ? placeholders, with the ID first and the text second, matching
        // the column order of the insert.
        db.execute(insert, {1, all});
        db.execute(insert, {2, russian});
        const QString select = QStringLiteral("SELECT %1 FROM T1 WHERE ID=?").arg(column);
        QCOMPARE(readone(db, select, {1}), all);
        QCOMPARE(readone(db, select, {2}), russian);
        // Text with apostrophes and line breaks needs no quoting when bound.
        db.execute(QStringLiteral("UPDATE T1 SET %1=? WHERE ID=?").arg(column), {QByteArray("it's\r\n{\\rtf1}"), 1});
        QCOMPARE(readone(db, select, {1}), QByteArray("it's\r\n{\\rtf1}"));
    }

    void nullsandemptiesandaggregates()
    {
        TestDatabase t;
        TVdatamodule& dm = t.dm();
        dm.executequery("INSERT INTO LXELEMENTS(ID,BASEID,ORDERID,ELEMENT1,ELEMENT2) VALUES(?,?,?,?,?)",
                        {1, 7, 1, QByteArray(""), QVariant()});
        TMyDataSet& q = dm.sharedquery1;
        q.open("SELECT ELEMENT1,ELEMENT2,FIRSTANSWER1,NEXTACTIVITY1 FROM LXELEMENTS WHERE ID=?", {1});
        QVERIFY(!q.eof());
        QVERIFY(!q.field("ELEMENT1").isnull());
        QVERIFY(q.field("ELEMENT2").isnull());
        // The field is found by its lower-case name too, and a NULL read as bytes gives an empty
        // array.
        QCOMPARE(q.field("element2").asbytes(), QByteArray());
        // These columns were never set in the insert, yet the integer and float readers still give
        // 0 for them.
        QCOMPARE(q.field("FIRSTANSWER1").asinteger(), 0);
        QCOMPARE(q.field("NEXTACTIVITY1").asfloat(), 0.0);
        q.close();

        // '' is a value distinct from NULL.
        q.open("SELECT COUNT(*) AS ELCOUNT FROM LXELEMENTS WHERE ELEMENT1=''");
        QCOMPARE(q.field("ELCOUNT").asinteger(), 1);
        q.open("SELECT COUNT(*) AS ELCOUNT FROM LXELEMENTS WHERE ELEMENT2=''");
        QCOMPARE(q.field("ELCOUNT").asinteger(), 0);

        // An aggregate over no rows gives one row holding NULL, read as 0.
        q.open("SELECT MAX(ID) AS MAXID, SUM(REPETITION1) AS ELSUM FROM LXELEMENTS WHERE BASEID=?", {99});
        QVERIFY(!q.eof());
        QCOMPARE(q.field("MAXID").asinteger(), 0);
        QCOMPARE(q.field("ELSUM").asfloat(), 0.0);
        // The aggregate yields exactly one row, so a single next() reaches eof.
        q.next();
        QVERIFY(q.eof());
        q.close();

        // Quoted numbers are accepted where a number is expected.
        q.open("SELECT COUNT(ID) AS COUNTID FROM LXELEMENTS WHERE BASEID=? AND ORDERID=?",
               {QStringLiteral("7"), 1});
        QCOMPARE(q.field("COUNTID").asinteger(), 1);
        q.close();
        // An unknown field name throws FbError instead of returning an empty field.
        QVERIFY_THROWS_EXCEPTION(FbError, q.field("NOSUCH"));
    }

    // Deleting the highest user and adding another must still give a larger ID. So IDs are not
    // derived again from the largest remaining row.
    void identifiersincrease()
    {
        TestDatabase t;
        int last = 0;
        for (const char* name : {"a", "b", "c"}) {
            const int id = t.adduser(QString::fromLatin1(name));
            QVERIFY(id > last);
            QCOMPARE(t.dm().getmaxid("LXUSERS"), id);
            last = id;
        }
        t.dm().executequery("DELETE FROM LXUSERS WHERE ID=?", {last});
        QVERIFY(t.adduser("d") > last);
    }

    void transactionsareallornothing()
    {
        TestDatabase t;
        TVdatamodule& dm = t.dm();
        // The lambda opens and closes sharedquery2 on every call, so it can be run repeatedly,
        // including while a transaction is open.
        auto count = [&] {
            dm.sharedquery2.open("SELECT COUNT(*) AS C FROM LXSTRUCTURE");
            const int c = dm.sharedquery2.field("C").asinteger();
            dm.sharedquery2.close();
            return c;
        };
        {
            FbTransaction tra(dm.database);
            dm.executeinsert("INSERT INTO LXSTRUCTURE(USERID,PARENTFOLDERID,FOLDERNAME) VALUES(?,?,?)", {1, 0, "a"});
            QCOMPARE(count(), 1); // visible inside the transaction
            // leaving the scope without commit rolls back
        }
        QCOMPARE(count(), 0);
        {
            FbTransaction tra(dm.database);
            dm.executequery("INSERT INTO LXSTRUCTURE(USERID,PARENTFOLDERID,FOLDERNAME) VALUES(?,?,?)", {1, 0, "a"});
            {
                // The inner commit alone does not make row "b" permanent. Both rows are counted
                // only after the outer commit.
                FbTransaction inner(dm.database);
                dm.executequery("INSERT INTO LXSTRUCTURE(USERID,PARENTFOLDERID,FOLDERNAME) VALUES(?,?,?)", {1, 0, "b"});
                inner.commit();
            }
            tra.commit();
        }
        QCOMPARE(count(), 2);
        {
            FbTransaction tra(dm.database);
            dm.executequery("DELETE FROM LXSTRUCTURE");
            {
                FbTransaction inner(dm.database); // abandoned: the whole work is undone
            }
            // Because the inner transaction was abandoned, the outer commit throws. The count
            // below stays 2, showing the DELETE was undone.
            QVERIFY_THROWS_EXCEPTION(FbError, tra.commit());
        }
        QCOMPARE(count(), 2);
    }

    void toolongtextfailsandchangesnothing()
    {
        TestDatabase t;
        TVdatamodule& dm = t.dm();
        ScriptedPrompter prompts;
        const QString sql = "INSERT INTO LXELEMENTS(ID,BASEID,ORDERID,ELEMENT1) VALUES(?,?,?,?)";
        // executequery returns false on success and true on failure. Here 512 bytes fit ELEMENT1,
        // while 513 bytes are refused.
        QVERIFY(!dm.executequery(sql, {1, 1, 1, QByteArray(512, 'x')}));
        QVERIFY(dm.executequery(sql, {2, 1, 2, QByteArray(513, 'x')}));
        // The refusal raises exactly one prompt, made of the fixed prefix followed by the SQL
        // text, and records a truncation error. ID 2 never lands, so the largest ID stays 1.
        QCOMPARE(prompts.shown, QStringList{"Executing query error - " + sql});
        QVERIFY(dm.lasterror().contains("truncation"));
        QCOMPARE(dm.getmaxid("LXELEMENTS"), 1);
    }

    // An attachment opened ahead is taken over by open() with the same options only; any
    // other open() opens as usual, and a failure reads as without opening ahead.
    void openahead()
    {
        TestDatabase t;
        FbConnectOptions good;
        good.location = t.folder().databasefile();
        FbConnectOptions missing = good;
        missing.location = t.folder().file("missing.fdb");
        // A one-row query on RDB$DATABASE shows the attachment really answers, not only that
        // open() returned.
        const auto works = [&](FbDatabase& db) { return readone(db, "SELECT 'yes' FROM RDB$DATABASE") == "yes"; };

        // With "good", open() takes over the attachment opened ahead. With "missing", the attempt
        // ahead fails, yet open(good) still succeeds as usual.
        for (const FbConnectOptions& ahead : {good, missing}) {
            FbDatabase db;
            db.openahead(ahead);
            db.open(good);
            QVERIFY(works(db));
        }
        // This is the message of a plain failed open, with nothing opened ahead; the loop below
        // must reproduce it exactly.
        QString plain;
        try {
            FbDatabase().open(missing);
        } catch (const FbError& e) {
            plain = e.message();
        }
        QVERIFY(!plain.isEmpty());
        for (const FbConnectOptions& ahead : {good, missing}) {
            FbDatabase db;
            db.openahead(ahead);
            try {
                db.open(missing);
                QFAIL("opened a missing database");
            } catch (const FbError& e) {
                QCOMPARE(e.message(), plain);
            }
            // Even when a good attachment was opened ahead, a failed open() with other options
            // leaves the object closed.
            QVERIFY(!db.isopen());
        }
        // Opened ahead and never taken: closed with the object.
        {
            FbDatabase db;
            db.openahead(good);
        }
        FbDatabase db;
        db.openahead(good);
        // close() also ends an attachment that was opened ahead but never taken over by open().
        db.close();
        QVERIFY(!db.isopen());
    }

    // The engine's ICU search is cut short: names of ICU versions the process has not
    // loaded fail at once, while the loaded library and every other library still open.
    void icusearchfindstheloadedlibrary_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<bool>("opens");
        // The names are read from the running process, so the cases follow whichever ICU version
        // the system supplies.
        const QByteArray common = loadedlibrary("libicuuc.so."), i18n = loadedlibrary("libicui18n.so.");
        QVERIFY2(!common.isEmpty() && !i18n.isEmpty(), "Qt loads the system's ICU");
        QTest::newRow("the loaded common library") << common << true;
        QTest::newRow("the loaded i18n library") << i18n << true;
        QTest::newRow("an older version") << QByteArray("libicuuc.so.4.8") << false;
        // The last character is split off with an underscore; for example "libicuuc.so.70" becomes
        // "libicuuc.so.7_0", which is the same version under a name that must not open.
        QTest::newRow("the loaded version spelled otherwise")
            << common.left(common.size() - 1) + "_" + common.right(1) << false;
        QTest::newRow("an i18n version not loaded") << QByteArray("libicui18n.so.52") << false;
        // A library outside ICU still opens even though the process had not loaded it before.
        QTest::newRow("another library, not loaded") << QByteArray("libdl.so.2") << true;
        QTest::newRow("a library that does not exist")
            << QByteArray("libnosuchlarkspirelibrary.so.1") << false;
    }

    void icusearchfindstheloadedlibrary()
    {
        QFETCH(QByteArray, name);
        QFETCH(bool, opens);
        // RTLD_LAZY defers symbol binding, so only whether the library can be found and loaded
        // decides the result. The handle is closed again at once so the test holds no reference.
        void* handle = dlopen(name.constData(), RTLD_LAZY);
        QCOMPARE(handle != nullptr, opens);
        if (handle) {
            dlclose(handle);
        } else {
            const char* why = dlerror();
            // A refusal must come with a dlerror text that names the library that was asked for.
            QVERIFY(why && QByteArray(why).contains(name));
        }
    }

    void engineusesicu()
    {
        // The engine upper-cases text in its UNICODE collation through ICU.
        TestDatabase t;
        FbDatabase& db = t.dm().database;
        const QByteArray upper = readone(
            db, QStringLiteral("SELECT UPPER(_UTF8 'sch\u00f6n \u010d' COLLATE UNICODE) "
                               "FROM RDB$DATABASE"));
        QCOMPARE(upper, readone(db, QStringLiteral("SELECT _UTF8 'SCH\u00d6N \u010c' "
                                                   "FROM RDB$DATABASE")));
        // This expected string has ö and č still in lower case. Matching it would mean only ASCII
        // letters were upper-cased, which is what happens without ICU.
        QVERIFY(upper != readone(db, QStringLiteral("SELECT _UTF8 'SCH\u00f6N \u010d' "
                                                    "FROM RDB$DATABASE")));
    }

    void unopenabledatabasesayswhy()
    {
        TestFolder folder;
        // The file is 20000 bytes of 'z'. It exists and can be read, but it is not a database, so
        // the failure comes from the engine rather than from a missing path.
        folder.writefile("notadb.fdb", QByteArray(20000, 'z'));
        FbDatabase db;
        FbConnectOptions o;
        o.location = folder.file("notadb.fdb");
        try {
            db.open(o);
            QFAIL("opened a file that is not a database");
        } catch (const FbError& e) {
            QVERIFY(!e.message().isEmpty());
        }
        QVERIFY(!db.isopen());
    }
};

QTEST_GUILESS_MAIN(TestFbDatabase)
#include "tst_fbdatabase.moc"

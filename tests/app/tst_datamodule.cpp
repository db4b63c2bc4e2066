// The data module's SQL helpers and the orphan clean-up against a real database.
#include "support/testdatabase.h"

#include <QLocale>
#include <QTest>

class TestDataModule : public QObject {
    Q_OBJECT

    static int count(TVdatamodule& dm, const QString& sql, const SqlParams& params = {})
    {
        // The SQL given here must name its count column N, because the value is read by that name;
        // closing the shared query afterwards leaves it free for the next call.
        dm.sharedquery2.open(sql, params);
        const int n = dm.sharedquery2.field("N").asinteger();
        dm.sharedquery2.close();
        return n;
    }

private slots:
    void quotetext_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("quoted");
        // quotetext only doubles single quotes and adds none around the text, so empty stays empty
        // and a run of two quotes becomes four.
        QTest::newRow("empty") << "" << "";
        QTest::newRow("none") << "abc" << "abc";
        QTest::newRow("one") << "it's" << "it''s";
        QTest::newRow("edges") << "'a'" << "''a''";
        QTest::newRow("run") << "''" << "''''";
    }

    void quotetext()
    {
        QFETCH(QString, text);
        QFETCH(QString, quoted);
        QCOMPARE(TVdatamodule::quotetext(text), quoted);
    }

    void floattosqlusesapointeverywhere()
    {
        // The default locale is saved so it can be set back. German uses a comma as the decimal
        // separator, so a conversion that followed the locale would give "0,5" here.
        const QLocale saved;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(TVdatamodule::floattosql(0.5), QString("0.5"));
        // All ten fraction digits are kept and a whole number gets no ".0", so the output has no
        // fixed precision.
        QCOMPARE(TVdatamodule::floattosql(39427.5432175926), QString("39427.5432175926"));
        QCOMPARE(TVdatamodule::floattosql(39427), QString("39427"));
        QCOMPARE(TVdatamodule::floattosql(-1.25), QString("-1.25"));
        QLocale::setDefault(saved);
    }

    void inserttablename_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("table");
        // The table name is the word after INSERT INTO. It ends at a blank or "(", and it comes
        // back upper-cased, as the lower-case row shows.
        QTest::newRow("column list") << "INSERT INTO LXUSERS(LOGIN,PASS) VALUES(?,?)" << "LXUSERS";
        QTest::newRow("blank before list") << "insert into lxlogs (ID) values (?)" << "LXLOGS";
        QTest::newRow("extra blanks") << "INSERT INTO   LXBASES (NAME) VALUES(?)" << "LXBASES";
        QTest::newRow("select") << "INSERT INTO LXSTRUCTURE SELECT * FROM X" << "LXSTRUCTURE";
    }

    void inserttablename()
    {
        QFETCH(QString, sql);
        QFETCH(QString, table);
        QCOMPARE(TVdatamodule::inserttablename(sql), table);
    }

    void executeinsertreturnsthenewid()
    {
        TestDatabase t;
        TVdatamodule& dm = t.dm();
        // The prompter records every message shown while it exists, so the test can check failures
        // without a dialog.
        ScriptedPrompter prompts;
        // The apostrophe in O'Brien goes in as a bound value and is read back below unchanged.
        const int first = dm.executeinsert("INSERT INTO LXUSERS(LOGIN,PASS) VALUES(?,?)", {"O'Brien", "x"});
        const int second = dm.executeinsert("INSERT INTO LXUSERS(LOGIN,PASS) VALUES(?,?)", {"Anna", "y"});
        QVERIFY(first > 0);
        // New IDs grow with each insert, so the second is larger than the first.
        QVERIFY(second > first);
        dm.sharedquery1.open("SELECT LOGIN FROM LXUSERS WHERE ID=?", {first});
        QCOMPARE(dm.sharedquery1.field("LOGIN").asstring(), QString("O'Brien"));
        dm.sharedquery1.close();

        // A failure gives 0 and says which statement failed, without its values.
        const QString bad = "INSERT INTO LXUSERS(LOGIN,PASS) VALUES(?,?)";
        // A login of 101 characters makes this insert fail. The message repeats the SQL text with
        // its placeholders, so the bound password digest is not shown.
        QCOMPARE(dm.executeinsert(bad, {QString(101, 'n'), "secretdigest"}), 0);
        QCOMPARE(prompts.shown, QStringList{"Executing query error - " + bad});
        QVERIFY(!prompts.shown.first().contains("secretdigest"));
        // An unknown table also gives 0; nothing more is checked about its message.
        QCOMPARE(dm.executeinsert("INSERT INTO NOSUCHTABLE(A) VALUES(?)", {1}), 0);
        // The highest ID is still the second user's, so neither failed insert added a row.
        QCOMPARE(dm.getmaxid("LXUSERS"), second);
        QCOMPARE(dm.getmaxid("LXUSERS; DELETE FROM LXUSERS"), 0); // not a table name
    }

    void orphancleanupremovesonlyorphans()
    {
        TestDatabase t;
        TVdatamodule& dm = t.dm();
        ScriptedPrompter prompts;
        // Two users with a full set of rows each.
        QList<int> users, bases;
        // Both users get one row in each of the ten tables. The rows are linked through base,
        // learning-option, retaining-option and mapping IDs, so some tables refer to a user only
        // by way of another table.
        for (const char* name : {"gone", "stays"}) {
            const int user = t.adduser(name);
            const int base = dm.executeinsert("INSERT INTO LXBASES(USERID,PARENTFOLDERID,NAME) VALUES(?,0,?)", {user, "b"});
            dm.executeinsert("INSERT INTO LXSTRUCTURE(USERID,PARENTFOLDERID,FOLDERNAME) VALUES(?,0,?)", {user, "f"});
            // LXELEMENTS takes an explicit ID, user times ten, so the two users' elements don't
            // collide. executequery is enough here because no new ID is needed.
            dm.executequery("INSERT INTO LXELEMENTS(ID,BASEID,ORDERID) VALUES(?,?,1)", {user * 10, base});
            const int lo = dm.executeinsert("INSERT INTO LXLEARNINGOPTIONS(BASEID,DIRECTION) VALUES(?,0)", {base});
            dm.executequery("INSERT INTO LXLEARNINGRECORDS(LEARNINGOPTIONSID,NUMBER) VALUES(?,1)", {lo});
            const int ro = dm.executeinsert("INSERT INTO LXRETAININGOPTIONS(BASEID,DIRECTION) VALUES(?,0)", {base});
            dm.executequery("INSERT INTO LXRETAININGRECORDS(RETAININGOPTIONSID,NUMBER) VALUES(?,1)", {ro});
            dm.executeinsert("INSERT INTO LXLOGS(USERID,BASEID,DIRECTION) VALUES(?,?,0)", {user, base});
            const int map = dm.executeinsert("INSERT INTO LXMAPPING(USERID,NAME) VALUES(?,'')", {user});
            dm.executeinsert("INSERT INTO LXSHORTCUTS(MAPID,CHARINPUT) VALUES(?,65)", {map});
            users << user;
            bases << base;
        }
        // This pins the clean-up at 11 statements, so adding or removing one means changing this
        // test as well.
        QCOMPARE(TVdatamodule::orphancleanupstatements().size(), 11);
        // Only the user row is deleted. That user's other rows become orphans, some of them only
        // through a base, an options row or a mapping that is itself orphaned.
        dm.executequery("DELETE FROM LXUSERS WHERE ID=?", {users[0]});
        // The clean-up here is expected to return false and to show no message.
        QVERIFY(!dm.runorphancleanup());
        QVERIFY(prompts.shown.isEmpty());

        const QStringList tables = {"LXBASES", "LXSTRUCTURE", "LXELEMENTS", "LXLEARNINGOPTIONS",
                                    "LXLEARNINGRECORDS", "LXRETAININGOPTIONS", "LXRETAININGRECORDS",
                                    "LXLOGS", "LXMAPPING", "LXSHORTCUTS"};
        // After the clean-up each table holds exactly one row; the table's name is the failure
        // message.
        for (const QString& table : tables)
            QVERIFY2(count(dm, "SELECT COUNT(*) AS N FROM " + table) == 1, qPrintable(table));
        // The rows left are the second user's, which shows the clean-up removed that user's
        // orphans rather than any one row per table.
        QCOMPARE(count(dm, "SELECT COUNT(*) AS N FROM LXBASES WHERE USERID=?", {users[1]}), 1);
        QCOMPARE(count(dm, "SELECT COUNT(*) AS N FROM LXELEMENTS WHERE BASEID=?", {bases[1]}), 1);
        QCOMPARE(count(dm, "SELECT COUNT(*) AS N FROM LXSTRUCTURE WHERE USERID=?", {users[1]}), 1);
    }
};

QTEST_GUILESS_MAIN(TestDataModule)
#include "tst_datamodule.moc"

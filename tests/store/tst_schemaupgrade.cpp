// Start-up brings a database of an earlier schema up to date in one transaction, keeping
// every row, or refuses it; an upgrade that fails part-way leaves the database as it was.
// The databases of the first schema are built here from that schema as it was delivered
// (schema-v1.sql beside this file).
#include "knowledge/myelements.h"
#include "store/elementcounts.h"
#include "store/schemaupgrade.h"
#include "store/sqlscript.h"
#include "support/elementcountcheck.h"
#include "support/testdatabase.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

const int today = 46000;

QString normalized(QString text)
{
    return text.simplified();
}

QStringList rows(FbDatabase& db, const QString& sql, const SqlParams& params = {})
{
    QStringList r;
    FbStatement q(db, sql);
    q.open(params);
    while (q.fetch()) {
        QStringList values;
        for (int i = 0; i < q.columncount(); ++i)
            values << (q.isnull(i) ? QStringLiteral("<null>") : normalized(QString::fromLatin1(q.tobytes(i))));
        r << values.join(QLatin1Char('|'));
    }
    return r;
}

// What a database's metadata defines, without the names the database chose by itself
// (RDB$..., INTEG_...), which depend on the order things were made in.
QStringList metadata(FbDatabase& db)
{
    auto own = [](const QString& name) {
        return name.startsWith(QLatin1String("RDB$")) || name.startsWith(QLatin1String("INTEG_")) ? QString()
                                                                                                     : name;
    };
    QStringList m;
    for (const QString& r : rows(db, "SELECT TRIM(RDB$RELATION_NAME), RDB$VIEW_SOURCE FROM RDB$RELATIONS "
                                     "WHERE COALESCE(RDB$SYSTEM_FLAG,0)=0"))
        m << "relation " + r;
    for (const QString& r :
         rows(db, "SELECT TRIM(RF.RDB$RELATION_NAME), TRIM(RF.RDB$FIELD_NAME), RF.RDB$FIELD_POSITION, "
                  "F.RDB$FIELD_TYPE, F.RDB$FIELD_LENGTH, F.RDB$FIELD_SCALE, COALESCE(RF.RDB$NULL_FLAG,0), "
                  "RF.RDB$DEFAULT_SOURCE, RF.RDB$IDENTITY_TYPE FROM RDB$RELATION_FIELDS RF "
                  "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME=RF.RDB$FIELD_SOURCE "
                  "WHERE COALESCE(RF.RDB$SYSTEM_FLAG,0)=0"))
        m << "field " + r;
    for (const QString& r : rows(db, "SELECT TRIM(RDB$INDEX_NAME), TRIM(RDB$RELATION_NAME), "
                                     "COALESCE(RDB$UNIQUE_FLAG,0), COALESCE(RDB$INDEX_TYPE,0), "
                                     "COALESCE(RDB$INDEX_INACTIVE,0) FROM RDB$INDICES "
                                     "WHERE COALESCE(RDB$SYSTEM_FLAG,0)=0")) {
        const QString name = r.section(QLatin1Char('|'), 0, 0);
        const QStringList segments = rows(db,
                                          "SELECT TRIM(RDB$FIELD_NAME) FROM RDB$INDEX_SEGMENTS "
                                          "WHERE RDB$INDEX_NAME=? ORDER BY RDB$FIELD_POSITION",
                                          {name});
        m << "index " + own(name) + "|" + r.section(QLatin1Char('|'), 1) + "|" + segments.join(',');
    }
    for (const QString& r : rows(db, "SELECT TRIM(RDB$CONSTRAINT_NAME), TRIM(RDB$RELATION_NAME), "
                                     "TRIM(RDB$CONSTRAINT_TYPE) FROM RDB$RELATION_CONSTRAINTS "
                                     "WHERE RDB$CONSTRAINT_TYPE<>'NOT NULL'"))
        m << "constraint " + own(r.section(QLatin1Char('|'), 0, 0)) + "|" + r.section(QLatin1Char('|'), 1);
    for (const QString& r : rows(db, "SELECT TRIM(RDB$TRIGGER_NAME), TRIM(RDB$RELATION_NAME), RDB$TRIGGER_TYPE, "
                                     "RDB$TRIGGER_SEQUENCE, COALESCE(RDB$TRIGGER_INACTIVE,0), RDB$TRIGGER_SOURCE "
                                     "FROM RDB$TRIGGERS WHERE COALESCE(RDB$SYSTEM_FLAG,0)=0"))
        m << "trigger " + r;
    for (const QString& r :
         rows(db, "SELECT TRIM(RDB$PROCEDURE_NAME), RDB$PROCEDURE_SOURCE FROM RDB$PROCEDURES "
                  "WHERE COALESCE(RDB$SYSTEM_FLAG,0)=0"))
        m << "procedure " + r;
    for (const QString& r :
         rows(db, "SELECT TRIM(P.RDB$PROCEDURE_NAME), TRIM(P.RDB$PARAMETER_NAME), P.RDB$PARAMETER_TYPE, "
                  "P.RDB$PARAMETER_NUMBER, F.RDB$FIELD_TYPE FROM RDB$PROCEDURE_PARAMETERS P "
                  "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME=P.RDB$FIELD_SOURCE WHERE COALESCE(P.RDB$SYSTEM_FLAG,0)=0"))
        m << "parameter " + r;
    for (const QString& r : rows(db, "SELECT TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS "
                                     "WHERE COALESCE(RDB$SYSTEM_FLAG,0)=0"))
        m << "sequence " + own(r);
    m.sort();
    return m;
}

// Every row of every table, but the element counts as the figures they add up to.
QStringList content(FbDatabase& db)
{
    QStringList c;
    for (const QString& table : rows(db, "SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
                                         "WHERE COALESCE(RDB$SYSTEM_FLAG,0)=0 AND RDB$VIEW_BLR IS NULL")) {
        const QString sql = table == QLatin1String("LXELEMENTCOUNTS")
                                ? "SELECT BASEID,DIRECTION,STATUS,DUEDAY,SUM(ELEMENTS) FROM LXELEMENTCOUNTS "
                                  "GROUP BY BASEID,DIRECTION,STATUS,DUEDAY"
                                : "SELECT * FROM " + table;
        QStringList r = rows(db, sql);
        r.sort();
        for (const QString& row : r) c << table + "|" + row;
    }
    return c;
}

// A database of the first delivered schema with a little of everything, as a learner's
// database of that version looks: two users, their folders, bases, elements in every
// state, options, logs and shortcut sets. The schema's own triggers keep its counts.
void buildfirstschema(const QString& file)
{
    FbConnectOptions o;
    o.location = file;
    FbDatabase::create(o, 8192, false);
    FbDatabase db;
    db.open(o);
    runsqlscript(db, QStringLiteral(LARKSPIRE_SOURCE_DIR "/tests/store/schema-v1.sql"));
    FbTransaction t(db);
    for (const char* login : {"ann", "bob"})
        db.execute("INSERT INTO LXUSERS(LOGIN,PASS) VALUES(?,?)", {QString::fromLatin1(login), "d41d8"});
    db.execute("INSERT INTO LXSTRUCTURE(USERID,PARENTFOLDERID,FOLDERNAME) VALUES(1,0,'Sprachen')");
    for (int b = 1; b <= 3; ++b)
        db.execute("INSERT INTO LXBASES(USERID,PARENTFOLDERID,NAME,SET1NAME,SET2NAME,SET1CHARSET,ELEMENTSINGROUP) "
                   "VALUES(?,?,?,'English','German',204,20)",
                   {b == 3 ? 2 : 1, b == 1 ? 1 : 0, QStringLiteral("base %1").arg(b)});
    for (int i = 1; i <= 45; ++i) {
        const int s1 = i % 4, s2 = (i / 4) % 4;
        db.execute("INSERT INTO LXELEMENTS(ID,BASEID,ORDERID,ELEMENT1,ELEMENT2,DESCRIPTION,STATUS1,STAGE1,"
                   "NEXTACTIVITY1,REPETITION1,STATUS2,NEXTACTIVITY2,FIRSTANSWER1) VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?)",
                   {i * 3, 1 + i % 3, i, QByteArray("w\xe9rd ") + QByteArray::number(i), QByteArray("Wort"),
                    i % 5 ? QByteArray() : QByteArray("{\\rtf1 x\\par}"), s1, s1 == 2 ? 2 : 0,
                    s1 == 2 ? today - 2.5 + i % 5 : 0.0, i, i % 9 ? QVariant(s2) : QVariant(),
                    s2 == 2 ? today + 0.25 : 0.0, i % 2 ? QVariant(i) : QVariant()});
    }
    db.execute("INSERT INTO LXLEARNINGOPTIONS(BASEID,DIRECTION,COUNTOFANSWERS,ONLYSUCESSIVEANSWERS) VALUES(1,0,3,1)");
    db.execute("INSERT INTO LXLEARNINGRECORDS(LEARNINGOPTIONSID,NUMBER,OUTPUTSTAGE1,DELAY1) VALUES(1,1,2,4)");
    db.execute("INSERT INTO LXRETAININGOPTIONS(BASEID,DIRECTION,COUNTOFSTAGES) VALUES(2,1,4)");
    db.execute("INSERT INTO LXRETAININGRECORDS(RETAININGOPTIONSID,NUMBER,OUTPUTSTAGE,DELAY) VALUES(1,1,2,30)");
    db.execute("INSERT INTO LXLOGS(DIRECTION,USERID,BASEID,LEARNEDELEMENTS,LEARNINGTIME,SESSIONDATE) "
               "VALUES(0,1,1,7,0.01,45999.5)");
    db.execute("INSERT INTO LXMAPPING(USERID,NAME,CHARSETOUTPUT) VALUES(2,'ru',204)");
    db.execute("INSERT INTO LXSHORTCUTS(MAPID,CHARINPUT,CHAROUTPUT,WITHSHIFT) VALUES(1,65,192,1)");
    t.commit();
}

// A step that changes metadata and data and then fails.
void failingstep(FbDatabase& db)
{
    db.execute("CREATE TABLE LXHALFWAY (A INTEGER)");
    db.execute("ALTER TABLE LXBASES ADD HALFWAY INTEGER");
    db.execute("UPDATE LXELEMENTS SET ELEMENT1='lost', STATUS1=3");
    db.execute("DELETE FROM LXUSERS WHERE ID=2");
    db.execute("SELECT ON NOTHING");
}

} // namespace

class TestSchemaUpgrade : public QObject {
    Q_OBJECT

    QTemporaryDir built_;
    QString firstschema_;

    // The folder's database replaced by a copy of the database of the first schema.
    void putfirstschema(const TestFolder& folder)
    {
        QFile::remove(folder.databasefile());
        QVERIFY(QFile::copy(firstschema_, folder.databasefile()));
        QFile::setPermissions(folder.databasefile(), QFile::ReadOwner | QFile::WriteOwner);
    }

private slots:
    void initTestCase()
    {
        firstschema_ = built_.filePath("first.fdb");
        buildfirstschema(firstschema_);
    }

    // As built, before start-up could bring it up to date: a schema changed without its
    // version raised would be upgraded at every learner's first start.
    void deliveredisthelastversion()
    {
        TestFolder folder;
        {
            FbDatabase db;
            FbConnectOptions o;
            o.location = folder.databasefile();
            db.open(o);
            QCOMPARE(databaseschemaversion(db), schemaversion());
        }
        TestDatabase t;
        QCOMPARE(upgradeschema(t.dm().database).outcome, Tschemaupgrade::current);
    }

    // Opening a database of the first schema upgrades it: every row kept, the same
    // metadata as a database built from today's schema, and the new behaviour works.
    void upgradeskeepseveryrow()
    {
        TestFolder folder;
        putfirstschema(folder);
        QStringList before;
        {
            FbDatabase db;
            FbConnectOptions o;
            o.location = folder.databasefile();
            db.open(o);
            QCOMPARE(databaseschemaversion(db), 1);
            before = content(db);
        }
        QVERIFY(before.size() > 60);

        ScriptedPrompter prompts;
        TVdatamodule dm(folder.path());
        QVERIFY2(dm.openconnection(), qPrintable(prompts.shown.join('\n')));
        QVERIFY2(prompts.shown.isEmpty(), qPrintable(prompts.shown.join('\n')));
        QCOMPARE(databaseschemaversion(dm.database), schemaversion());
        QCOMPARE(content(dm.database), before);
        {
            TestDatabase fresh;
            QCOMPARE(metadata(dm.database), metadata(fresh.dm().database));
        }
        QString differ = elementcountsdiffer(dm, {1, 2, 3}, today);
        QVERIFY2(differ.isEmpty(), qPrintable(differ));
        // The counts kept before whole days and repetitions were wait for the fold.
        auto unrecounted = [&] {
            FbStatement q(dm.database, "SELECT COUNT(*) FROM LXELEMENTCOUNTS WHERE REPETITIONS IS NULL");
            q.open();
            q.fetch();
            const qint64 n = q.toint64(0);
            q.close();
            return n;
        };
        QVERIFY(unrecounted() > 0);

        // New IDs come after the largest one; counts follow the changes, also folded.
        dm.currentuserid = 1;
        const int id = addelement(dm, 2, Myelement());
        QCOMPARE(id, 45 * 3 + 1);
        Myelement e;
        QVERIFY(loadelement(dm, e, 3));
        e.state[0].status = 2;
        e.state[0].nextactivity = today;
        QVERIFY(saveelement(dm, e, 3));
        QVERIFY(removeelement(dm, 9));
        differ = elementcountsdiffer(dm, {1, 2, 3}, today);
        QVERIFY2(differ.isEmpty(), qPrintable(differ));
        QVERIFY(foldelementcounts(dm.database));
        QCOMPARE(unrecounted(), 0);
        differ = elementcountsdiffer(dm, {1, 2, 3}, today);
        QVERIFY2(differ.isEmpty(), qPrintable(differ));
        QCOMPARE(elementcountrows(dm).split, 0);
        QVERIFY(prompts.shown.isEmpty());

        // Opened again, there is nothing left to do.
        QCOMPARE(upgradeschema(dm.database).outcome, Tschemaupgrade::current);
    }

    // A step that fails after the others did their work rolls all of it back, metadata
    // and rows: the database is the first schema with its rows, and it still works.
    void failedupgradechangesnothing()
    {
        TestFolder folder;
        putfirstschema(folder);
        FbDatabase db;
        FbConnectOptions o;
        o.location = folder.databasefile();
        db.open(o);
        const QStringList shape = metadata(db);
        const QStringList before = content(db);

        std::vector<Tschemastep> steps = schemasteps();
        steps.push_back({schemaversion() + 1, failingstep});
        const Tschemaupgrade r = upgradeschema(db, steps);
        QCOMPARE(r.outcome, Tschemaupgrade::failed);
        QCOMPARE(r.found, 1);
        QVERIFY(!r.error.isEmpty());
        QCOMPARE(databaseschemaversion(db), 1);
        QCOMPARE(metadata(db), shape);
        QCOMPARE(content(db), before);
        db.close();

        // A start of the program then upgrades it as usual.
        ScriptedPrompter prompts;
        TVdatamodule dm(folder.path());
        QVERIFY2(dm.openconnection(), qPrintable(prompts.shown.join('\n')));
        QCOMPARE(databaseschemaversion(dm.database), schemaversion());
        QCOMPARE(content(dm.database), before);
    }

    // Start-up says why it cannot open a database it cannot upgrade, and changes nothing.
    void refusedwithareason_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("words");
        QTest::newRow("newer version")
            << QString("CREATE OR ALTER VIEW LXSCHEMA (VERSION) AS SELECT %1 FROM RDB$DATABASE")
                   .arg(schemaversion() + 1)
            << "newer version of Larkspire";
        // An old database already holding a name that a step makes cannot take the step.
        QTest::newRow("cannot be upgraded") << QString("CREATE SEQUENCE LXELEMENTS_ID")
                                            << "could not be brought up to date";
    }

    void refusedwithareason()
    {
        QFETCH(QString, statement);
        QFETCH(QString, words);
        TestFolder folder;
        putfirstschema(folder);
        QStringList shape;
        {
            FbDatabase db;
            FbConnectOptions o;
            o.location = folder.databasefile();
            db.open(o);
            db.execute(statement);
            shape = metadata(db) + content(db);
        }
        ScriptedPrompter prompts;
        TVdatamodule dm(folder.path());
        QVERIFY(!dm.openconnection());
        QVERIFY(!dm.database.isopen());
        QCOMPARE(prompts.shown.size(), 1);
        QVERIFY2(prompts.shown[0].contains(words) && prompts.shown[0].contains(folder.databasefile()),
                 qPrintable(prompts.shown[0]));
        FbDatabase db;
        FbConnectOptions o;
        o.location = folder.databasefile();
        db.open(o);
        QCOMPARE(metadata(db) + content(db), shape);
    }
};

QTEST_GUILESS_MAIN(TestSchemaUpgrade)
#include "tst_schemaupgrade.moc"

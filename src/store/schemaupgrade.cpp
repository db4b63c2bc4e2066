#include "store/schemaupgrade.h"

#include "store/fbdatabase.h"

namespace {

void runall(FbDatabase& db, const QStringList& statements)
{
    for (const QString& s : statements) db.execute(s);
}

// The name of a table's primary key constraint (the first schema left it to the
// database to name them).
QString primarykeyname(FbDatabase& db, const QString& table)
{
    FbStatement q(db, QStringLiteral("SELECT TRIM(RDB$CONSTRAINT_NAME) FROM RDB$RELATION_CONSTRAINTS "
                                     "WHERE RDB$RELATION_NAME=? AND RDB$CONSTRAINT_TYPE='PRIMARY KEY'"));
    q.open({table});
    const QString name = q.fetch() ? QString::fromUtf8(q.tobytes(0)) : QString();
    q.close();
    if (name.isEmpty()) throw FbError(QStringLiteral("The table %1 has no primary key").arg(table));
    return name;
}

QString quotedname(QString name)
{
    return QLatin1Char('"') + name.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// Version 2: two copies of the program on one database through a server.
// - Element IDs come from the sequence LXELEMENTS_ID, started at the largest ID and kept
//   at or above every ID written by the trigger LXELEMENTS_ID_ABOVE.
// - LXELEMENTCOUNTS gets TXID: each transaction counts into rows of its own, and
//   LXFOLDELEMENTCOUNTS folds them. The existing rows stay as they are (TXID 0): they
//   are already one row per figure.
void step2(FbDatabase& db)
{
    db.execute(QStringLiteral("CREATE SEQUENCE LXELEMENTS_ID"));
    // A sequence can be used in the transaction that created it (unlike a table).
    FbStatement start(db, QStringLiteral(
                              "SELECT GEN_ID(LXELEMENTS_ID, COALESCE((SELECT MAX(ID) FROM LXELEMENTS), 0) "
                              "- GEN_ID(LXELEMENTS_ID, 0)) FROM RDB$DATABASE"));
    start.open();
    start.fetch();
    start.close();
    const QString oldkey = primarykeyname(db, QStringLiteral("LXELEMENTCOUNTS"));
    runall(db, {
        QStringLiteral(
            "CREATE TRIGGER LXELEMENTS_ID_ABOVE FOR LXELEMENTS BEFORE INSERT OR UPDATE\n"
            "AS\n"
            "DECLARE VARIABLE TAKEN BIGINT;\n"
            "BEGIN\n"
            "    IF (NEW.ID > GEN_ID(LXELEMENTS_ID, 0)) THEN\n"
            "        TAKEN = GEN_ID(LXELEMENTS_ID, NEW.ID - GEN_ID(LXELEMENTS_ID, 0));\n"
            "END"),
        QStringLiteral("ALTER TABLE LXELEMENTCOUNTS ADD TXID BIGINT DEFAULT 0 NOT NULL"),
        QStringLiteral("ALTER TABLE LXELEMENTCOUNTS DROP CONSTRAINT ") + quotedname(oldkey),
        QStringLiteral("ALTER TABLE LXELEMENTCOUNTS ADD CONSTRAINT LXELEMENTCOUNTS_KEY "
                       "PRIMARY KEY (BASEID, DIRECTION, STATUS, DUEDAY, TXID)"),
        QStringLiteral(
            "ALTER PROCEDURE LXCOUNTELEMENT (\n"
            "    ABASEID INTEGER, ADIRECTION SMALLINT, ASTATUS SMALLINT, ANEXTACTIVITY DOUBLE PRECISION, ADELTA INTEGER)\n"
            "AS\n"
            "DECLARE VARIABLE S SMALLINT;\n"
            "DECLARE VARIABLE D INTEGER;\n"
            "BEGIN\n"
            "    IF (ABASEID IS NULL) THEN EXIT;\n"
            "    S = COALESCE(ASTATUS, 0);\n"
            "    D = 0;\n"
            "    IF (S = 2) THEN D = CEILING(COALESCE(ANEXTACTIVITY, 0));\n"
            "    UPDATE LXELEMENTCOUNTS SET ELEMENTS = ELEMENTS + :ADELTA\n"
            "        WHERE BASEID = :ABASEID AND DIRECTION = :ADIRECTION AND STATUS = :S AND DUEDAY = :D\n"
            "        AND TXID = CURRENT_TRANSACTION;\n"
            "    IF (ROW_COUNT = 0) THEN\n"
            "        INSERT INTO LXELEMENTCOUNTS (BASEID, DIRECTION, STATUS, DUEDAY, ELEMENTS, TXID)\n"
            "            VALUES (:ABASEID, :ADIRECTION, :S, :D, :ADELTA, CURRENT_TRANSACTION);\n"
            "    ELSE IF (ADELTA < 0) THEN\n"
            "        DELETE FROM LXELEMENTCOUNTS\n"
            "            WHERE BASEID = :ABASEID AND DIRECTION = :ADIRECTION AND STATUS = :S AND DUEDAY = :D\n"
            "            AND TXID = CURRENT_TRANSACTION AND ELEMENTS = 0;\n"
            "END"),
        QStringLiteral(
            "CREATE PROCEDURE LXFOLDELEMENTCOUNTS\n"
            "AS\n"
            "DECLARE VARIABLE B INTEGER;\n"
            "DECLARE VARIABLE D SMALLINT;\n"
            "DECLARE VARIABLE S SMALLINT;\n"
            "DECLARE VARIABLE Y INTEGER;\n"
            "DECLARE VARIABLE N INTEGER;\n"
            "BEGIN\n"
            "    FOR SELECT BASEID, DIRECTION, STATUS, DUEDAY, SUM(ELEMENTS) FROM LXELEMENTCOUNTS\n"
            "        GROUP BY BASEID, DIRECTION, STATUS, DUEDAY\n"
            "        HAVING COUNT(*) > 1 OR SUM(ELEMENTS) = 0\n"
            "        INTO :B, :D, :S, :Y, :N\n"
            "    DO\n"
            "    BEGIN\n"
            "        DELETE FROM LXELEMENTCOUNTS\n"
            "            WHERE BASEID = :B AND DIRECTION = :D AND STATUS = :S AND DUEDAY = :Y;\n"
            "        IF (N <> 0) THEN\n"
            "            INSERT INTO LXELEMENTCOUNTS (BASEID, DIRECTION, STATUS, DUEDAY, ELEMENTS, TXID)\n"
            "                VALUES (:B, :D, :S, :Y, :N, 0);\n"
            "    END\n"
            "END"),
    });
}

void setversion(FbDatabase& db, int version)
{
    db.execute(QStringLiteral("CREATE OR ALTER VIEW LXSCHEMA (VERSION) AS SELECT %1 FROM RDB$DATABASE")
                   .arg(version));
}

} // namespace

const std::vector<Tschemastep>& schemasteps()
{
    // One entry per change of schema.sql, in order; never change a step once delivered.
    static const std::vector<Tschemastep> steps = {
        {2, step2},
    };
    return steps;
}

int schemaversion()
{
    return schemasteps().back().version;
}

int databaseschemaversion(FbDatabase& db)
{
    FbStatement known(db, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME='LXSCHEMA'"));
    known.open();
    const bool held = known.fetch() && known.toint64(0) > 0;
    known.close();
    if (!held) return 1;
    FbStatement q(db, QStringLiteral("SELECT VERSION FROM LXSCHEMA"));
    q.open();
    const int version = q.fetch() ? static_cast<int>(q.toint64(0)) : 1;
    q.close();
    return version;
}

Tschemaupgrade upgradeschema(FbDatabase& db, const std::vector<Tschemastep>& steps)
{
    Tschemaupgrade r;
    r.target = steps.empty() ? 1 : steps.back().version;
    try {
        r.found = databaseschemaversion(db);
        if (r.found == r.target) return r;
        if (r.found > r.target) {
            r.outcome = Tschemaupgrade::newer;
            return r;
        }
        // Firebird applies some metadata changes only at commit (a table or column made in
        // the transaction cannot take rows in it, a new trigger does not fire yet), so the
        // steps change metadata and only such data as existed before; see
        // docs/ARCHITECTURE.md.
        FbTransaction transaction(db);
        for (const Tschemastep& step : steps)
            if (step.version > r.found) step.run(db);
        setversion(db, r.target);
        transaction.commit();
        r.outcome = Tschemaupgrade::upgraded;
    } catch (const FbError& e) {
        r.outcome = Tschemaupgrade::failed;
        r.error = e.message();
        // Another copy of the program may have upgraded it meanwhile.
        try {
            if (databaseschemaversion(db) == r.target) r.outcome = Tschemaupgrade::current;
        } catch (const FbError&) {
        }
    }
    return r;
}

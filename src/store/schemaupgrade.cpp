/*
 * Brings a Firebird database's schema from the version it records up to the newest version this
 * program knows, by running ordered upgrade steps inside one transaction. Each step is a function
 * that sends a list of DDL and PSQL statements through runall. schemasteps lists the steps by
 * version. setversion records the version reached as the constant of the view LXSCHEMA, which
 * databaseschemaversion reads back, taking 1 when the view is absent. upgradeschema runs every
 * step above the found version, writes the target version and commits, so the steps and the new
 * version are committed together. Most steps reshape how triggers on LXELEMENTS keep
 * per-transaction count rows in LXELEMENTCOUNTS, which LXFOLDELEMENTCOUNTS later merges.
 */
#include "store/schemaupgrade.h"

#include "store/fbdatabase.h"

namespace {

// Executes the statements one after another on db, in list order, in whatever transaction the
// caller has open; it commits nothing itself. An exception from execute leaves the later
// statements unrun and passes up to the caller (upgradeschema, which catches FbError).
void runall(FbDatabase& db, const QStringList& statements)
{
    // Order matters: later statements refer to objects made or altered by earlier ones, such as a
    // procedure calling a function created just before it, or a key added after the old one is
    // dropped.
    for (const QString& s : statements) db.execute(s);
}

// The name of a table's primary key constraint (the first schema left it to the
// database to name them).
QString primarykeyname(FbDatabase& db, const QString& table)
{
    // Names in RDB$RELATION_CONSTRAINTS are fixed-width CHAR columns padded with spaces, hence the
    // TRIM. The table name is matched exactly, so the caller passes it as stored (upper case for
    // unquoted names).
    FbStatement q(db, QStringLiteral("SELECT TRIM(RDB$CONSTRAINT_NAME) FROM RDB$RELATION_CONSTRAINTS "
                                     "WHERE RDB$RELATION_NAME=? AND RDB$CONSTRAINT_TYPE='PRIMARY KEY'"));
    // The table name is bound to the single ? parameter rather than spliced into the SQL text.
    q.open({table});
    // Only the first row is read, since a table has at most one primary key. No row, or a NULL
    // name, gives an empty string, which the check below turns into an error.
    const QString name = q.fetch() ? QString::fromUtf8(q.tobytes(0)) : QString();
    // Closed before returning; the name is all the caller needs.
    q.close();
    // Throwing here stops step2 before it builds a DROP CONSTRAINT with an empty name.
    // upgradeschema catches the FbError and reports a failed upgrade without reaching its commit.
    if (name.isEmpty()) throw FbError(QStringLiteral("The table %1 has no primary key").arg(table));
    return name;
}

// Makes a delimited identifier: it wraps the name in double quotes and doubles each quote inside
// it, so a constraint name chosen by the database is used exactly as stored, case included.
// Example: INTEG_27 becomes "INTEG_27", and a"b becomes "a""b".
QString quotedname(QString name)
{
    // name is taken by value, so replace works on the local copy and the caller's string is
    // untouched.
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
    // The sequence must exist before the SELECT below refers to it. All statements of this step
    // run in the caller's transaction.
    db.execute(QStringLiteral("CREATE SEQUENCE LXELEMENTS_ID"));
    // A sequence can be used in the transaction that created it (unlike a table).
    FbStatement start(db, QStringLiteral(
                              "SELECT GEN_ID(LXELEMENTS_ID, COALESCE((SELECT MAX(ID) FROM LXELEMENTS), 0) "
                              "- GEN_ID(LXELEMENTS_ID, 0)) FROM RDB$DATABASE"));
    // GEN_ID(seq, 0) reads the sequence without moving it, so the outer GEN_ID moves it by MAX(ID)
    // minus its current value and leaves it at MAX(ID). Example: a current value of 0 and a
    // largest ID of 500 give GEN_ID(LXELEMENTS_ID, 500), which returns 500. On an empty table
    // MAX(ID) is NULL, COALESCE makes it 0, and the sequence ends at 0.
    start.open();
    // The fetched value is not used; the only effect wanted is the sequence's new position.
    start.fetch();
    start.close();
    // Read before the batch, because the DROP CONSTRAINT there is built from this name, and the
    // name can only be looked up while the constraint still exists.
    const QString oldkey = primarykeyname(db, QStringLiteral("LXELEMENTCOUNTS"));
    // LXELEMENTS_ID_ABOVE moves the sequence up to any larger ID written (sequence 500, insert
    // 520: GEN_ID by 20, now 520); IDs not above it leave it alone. TXID's default 0 fills
    // existing rows before the key changes; the new key adds TXID, so each transaction owns its
    // row per figure. The altered LXCOUNTELEMENT updates or inserts the current transaction's row,
    // with DUEDAY the ceiling of the next activity for status 2 and 0 otherwise, and after a
    // negative delta deletes that row once it is at 0. The fold turns rows 5 (TXID 0) and -2 (TXID
    // 77) of one figure into one TXID 0 row of 3.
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

// Version 3: the statistics.
// - LXELEMENTCOUNTS keeps the calendar day of each due date (WHOLEDAY, its NEXTACTIVITY
//   rounded down) beside the due day, and the sum of the elements' repetitions
//   (REPETITIONS). The rows already kept cannot get these values in this transaction (the
//   columns are new), so they keep WHOLEDAY 0 and REPETITIONS NULL, and the fold counts
//   their bases again from the elements: start-up folds right after the upgrade.
// - The triggers count a change of the repetitions too; LXCOUNTDAY gives both day numbers.
// - Indexes for the elements difficult to remember (a base's elements by repetitions).
// The triggers first lose their calls, so that the counting procedure may take another
// parameter, and get them back after it.
void step3(FbDatabase& db)
{
    // LXCOUNTDAY gives 0 unless status is 2 and a next activity is set; it clamps to
    // -693594..2958466, then takes the ceiling when AUP is 1 and the floor otherwise. So 45000.25
    // gives DUEDAY 45001 and WHOLEDAY 45000, and 45000 gives 45000 for both. The altered
    // LXCOUNTELEMENT adds repetitions times delta (3 repetitions removed: R = -3) and, after any
    // update, deletes the row once elements and repetitions are both 0. The fold's recount deletes
    // every row of such a base, whatever its TXID, and writes TXID 0 rows per direction from
    // LXELEMENTS. The update trigger recounts a direction only when one of its four inputs
    // changes.
    runall(db, {
        QStringLiteral(
            "CREATE FUNCTION LXCOUNTDAY (ASTATUS SMALLINT, ANEXTACTIVITY DOUBLE PRECISION, AUP SMALLINT)\n"
            "RETURNS INTEGER\n"
            "AS\n"
            "DECLARE VARIABLE X DOUBLE PRECISION;\n"
            "BEGIN\n"
            "    IF (ASTATUS IS DISTINCT FROM 2 OR ANEXTACTIVITY IS NULL) THEN RETURN 0;\n"
            "    X = ANEXTACTIVITY;\n"
            "    IF (X < -693594) THEN X = -693594;\n"
            "    IF (X > 2958466) THEN X = 2958466;\n"
            "    IF (AUP = 1) THEN RETURN CEILING(X);\n"
            "    RETURN FLOOR(X);\n"
            "END"),
        QStringLiteral("ALTER TABLE LXELEMENTCOUNTS ADD WHOLEDAY INTEGER DEFAULT 0 NOT NULL"),
        QStringLiteral("ALTER TABLE LXELEMENTCOUNTS ADD REPETITIONS BIGINT"),
        QStringLiteral("ALTER TABLE LXELEMENTCOUNTS DROP CONSTRAINT LXELEMENTCOUNTS_KEY"),
        QStringLiteral("ALTER TABLE LXELEMENTCOUNTS ADD CONSTRAINT LXELEMENTCOUNTS_KEY "
                       "PRIMARY KEY (BASEID, DIRECTION, STATUS, DUEDAY, WHOLEDAY, TXID)"),
        QStringLiteral(
            "CREATE OR ALTER TRIGGER LXELEMENTS_COUNT_INSERT FOR LXELEMENTS AFTER INSERT\n"
            "AS\n"
            "BEGIN\n"
            "END"),
        QStringLiteral(
            "CREATE OR ALTER TRIGGER LXELEMENTS_COUNT_DELETE FOR LXELEMENTS AFTER DELETE\n"
            "AS\n"
            "BEGIN\n"
            "END"),
        QStringLiteral(
            "CREATE OR ALTER TRIGGER LXELEMENTS_COUNT_UPDATE FOR LXELEMENTS AFTER UPDATE\n"
            "AS\n"
            "BEGIN\n"
            "END"),
        QStringLiteral(
            "ALTER PROCEDURE LXCOUNTELEMENT (\n"
            "    ABASEID INTEGER, ADIRECTION SMALLINT, ASTATUS SMALLINT, ANEXTACTIVITY DOUBLE PRECISION,\n"
            "    AREPETITIONS INTEGER, ADELTA INTEGER)\n"
            "AS\n"
            "DECLARE VARIABLE S SMALLINT;\n"
            "DECLARE VARIABLE D INTEGER;\n"
            "DECLARE VARIABLE W INTEGER;\n"
            "DECLARE VARIABLE R BIGINT;\n"
            "BEGIN\n"
            "    IF (ABASEID IS NULL) THEN EXIT;\n"
            "    S = COALESCE(ASTATUS, 0);\n"
            "    D = LXCOUNTDAY(S, ANEXTACTIVITY, 1);\n"
            "    W = LXCOUNTDAY(S, ANEXTACTIVITY, 0);\n"
            "    R = COALESCE(AREPETITIONS, 0) * ADELTA;\n"
            "    UPDATE LXELEMENTCOUNTS SET ELEMENTS = ELEMENTS + :ADELTA, REPETITIONS = REPETITIONS + :R\n"
            "        WHERE BASEID = :ABASEID AND DIRECTION = :ADIRECTION AND STATUS = :S AND DUEDAY = :D\n"
            "        AND WHOLEDAY = :W AND TXID = CURRENT_TRANSACTION;\n"
            "    IF (ROW_COUNT = 0) THEN\n"
            "        INSERT INTO LXELEMENTCOUNTS (BASEID, DIRECTION, STATUS, DUEDAY, ELEMENTS, TXID, WHOLEDAY, REPETITIONS)\n"
            "            VALUES (:ABASEID, :ADIRECTION, :S, :D, :ADELTA, CURRENT_TRANSACTION, :W, :R);\n"
            "    ELSE\n"
            "        DELETE FROM LXELEMENTCOUNTS\n"
            "            WHERE BASEID = :ABASEID AND DIRECTION = :ADIRECTION AND STATUS = :S AND DUEDAY = :D\n"
            "            AND WHOLEDAY = :W AND TXID = CURRENT_TRANSACTION AND ELEMENTS = 0 AND REPETITIONS = 0;\n"
            "END"),
        QStringLiteral(
            "ALTER PROCEDURE LXFOLDELEMENTCOUNTS\n"
            "AS\n"
            "DECLARE VARIABLE B INTEGER;\n"
            "DECLARE VARIABLE D SMALLINT;\n"
            "DECLARE VARIABLE S SMALLINT;\n"
            "DECLARE VARIABLE Y INTEGER;\n"
            "DECLARE VARIABLE W INTEGER;\n"
            "DECLARE VARIABLE N INTEGER;\n"
            "DECLARE VARIABLE R BIGINT;\n"
            "BEGIN\n"
            "    FOR SELECT DISTINCT BASEID FROM LXELEMENTCOUNTS WHERE REPETITIONS IS NULL INTO :B\n"
            "    DO\n"
            "    BEGIN\n"
            "        DELETE FROM LXELEMENTCOUNTS WHERE BASEID = :B;\n"
            "        INSERT INTO LXELEMENTCOUNTS (BASEID, DIRECTION, STATUS, DUEDAY, ELEMENTS, TXID, WHOLEDAY, REPETITIONS)\n"
            "            SELECT :B, 0, S, Y, COUNT(*), 0, W, SUM(R) FROM (SELECT COALESCE(STATUS1, 0) AS S,\n"
            "                LXCOUNTDAY(STATUS1, NEXTACTIVITY1, 1) AS Y, LXCOUNTDAY(STATUS1, NEXTACTIVITY1, 0) AS W,\n"
            "                COALESCE(REPETITION1, 0) AS R FROM LXELEMENTS WHERE BASEID = :B)\n"
            "            GROUP BY S, Y, W;\n"
            "        INSERT INTO LXELEMENTCOUNTS (BASEID, DIRECTION, STATUS, DUEDAY, ELEMENTS, TXID, WHOLEDAY, REPETITIONS)\n"
            "            SELECT :B, 1, S, Y, COUNT(*), 0, W, SUM(R) FROM (SELECT COALESCE(STATUS2, 0) AS S,\n"
            "                LXCOUNTDAY(STATUS2, NEXTACTIVITY2, 1) AS Y, LXCOUNTDAY(STATUS2, NEXTACTIVITY2, 0) AS W,\n"
            "                COALESCE(REPETITION2, 0) AS R FROM LXELEMENTS WHERE BASEID = :B)\n"
            "            GROUP BY S, Y, W;\n"
            "    END\n"
            "    FOR SELECT BASEID, DIRECTION, STATUS, DUEDAY, WHOLEDAY, SUM(ELEMENTS), SUM(REPETITIONS)\n"
            "        FROM LXELEMENTCOUNTS\n"
            "        GROUP BY BASEID, DIRECTION, STATUS, DUEDAY, WHOLEDAY\n"
            "        HAVING COUNT(*) > 1 OR SUM(ELEMENTS) = 0\n"
            "        INTO :B, :D, :S, :Y, :W, :N, :R\n"
            "    DO\n"
            "    BEGIN\n"
            "        DELETE FROM LXELEMENTCOUNTS\n"
            "            WHERE BASEID = :B AND DIRECTION = :D AND STATUS = :S AND DUEDAY = :Y AND WHOLEDAY = :W;\n"
            "        IF (N <> 0) THEN\n"
            "            INSERT INTO LXELEMENTCOUNTS (BASEID, DIRECTION, STATUS, DUEDAY, ELEMENTS, TXID, WHOLEDAY, REPETITIONS)\n"
            "                VALUES (:B, :D, :S, :Y, :N, 0, :W, :R);\n"
            "    END\n"
            "END"),
        QStringLiteral(
            "CREATE OR ALTER TRIGGER LXELEMENTS_COUNT_INSERT FOR LXELEMENTS AFTER INSERT\n"
            "AS\n"
            "BEGIN\n"
            "    EXECUTE PROCEDURE LXCOUNTELEMENT (NEW.BASEID, 0, NEW.STATUS1, NEW.NEXTACTIVITY1, NEW.REPETITION1, 1);\n"
            "    EXECUTE PROCEDURE LXCOUNTELEMENT (NEW.BASEID, 1, NEW.STATUS2, NEW.NEXTACTIVITY2, NEW.REPETITION2, 1);\n"
            "END"),
        QStringLiteral(
            "CREATE OR ALTER TRIGGER LXELEMENTS_COUNT_DELETE FOR LXELEMENTS AFTER DELETE\n"
            "AS\n"
            "BEGIN\n"
            "    EXECUTE PROCEDURE LXCOUNTELEMENT (OLD.BASEID, 0, OLD.STATUS1, OLD.NEXTACTIVITY1, OLD.REPETITION1, -1);\n"
            "    EXECUTE PROCEDURE LXCOUNTELEMENT (OLD.BASEID, 1, OLD.STATUS2, OLD.NEXTACTIVITY2, OLD.REPETITION2, -1);\n"
            "END"),
        QStringLiteral(
            "CREATE OR ALTER TRIGGER LXELEMENTS_COUNT_UPDATE FOR LXELEMENTS AFTER UPDATE\n"
            "AS\n"
            "BEGIN\n"
            "    IF (NEW.BASEID IS DISTINCT FROM OLD.BASEID OR NEW.STATUS1 IS DISTINCT FROM OLD.STATUS1\n"
            "        OR NEW.NEXTACTIVITY1 IS DISTINCT FROM OLD.NEXTACTIVITY1\n"
            "        OR NEW.REPETITION1 IS DISTINCT FROM OLD.REPETITION1) THEN\n"
            "    BEGIN\n"
            "        EXECUTE PROCEDURE LXCOUNTELEMENT (OLD.BASEID, 0, OLD.STATUS1, OLD.NEXTACTIVITY1, OLD.REPETITION1, -1);\n"
            "        EXECUTE PROCEDURE LXCOUNTELEMENT (NEW.BASEID, 0, NEW.STATUS1, NEW.NEXTACTIVITY1, NEW.REPETITION1, 1);\n"
            "    END\n"
            "    IF (NEW.BASEID IS DISTINCT FROM OLD.BASEID OR NEW.STATUS2 IS DISTINCT FROM OLD.STATUS2\n"
            "        OR NEW.NEXTACTIVITY2 IS DISTINCT FROM OLD.NEXTACTIVITY2\n"
            "        OR NEW.REPETITION2 IS DISTINCT FROM OLD.REPETITION2) THEN\n"
            "    BEGIN\n"
            "        EXECUTE PROCEDURE LXCOUNTELEMENT (OLD.BASEID, 1, OLD.STATUS2, OLD.NEXTACTIVITY2, OLD.REPETITION2, -1);\n"
            "        EXECUTE PROCEDURE LXCOUNTELEMENT (NEW.BASEID, 1, NEW.STATUS2, NEW.NEXTACTIVITY2, NEW.REPETITION2, 1);\n"
            "    END\n"
            "END"),
        QStringLiteral(
            "CREATE INDEX LXELEMENTS_BASE_REPETITION1 ON LXELEMENTS (BASEID, REPETITION1)"),
        QStringLiteral(
            "CREATE INDEX LXELEMENTS_BASE_REPETITION2 ON LXELEMENTS (BASEID, REPETITION2)"),
    });
}

// Version 4: cheaper counts. The insert trigger counts both directions itself, with the
// day numbers of LXCOUNTDAY worked out inline (it called a procedure twice, which called
// LXCOUNTDAY twice and deleted a row of nothing after every update). The delete and update
// triggers call LXCOUNTELEMENTS, which counts both directions in one call and deletes a
// row only when its update left it at nothing; LXCOUNTELEMENT goes once nothing calls it.
void step4(FbDatabase& db)
{
    // LXCOUNTELEMENTS handles K = 0 and K = 1 with that direction's arguments, skips a direction
    // whose delta is 0, and works out the day numbers as LXCOUNTDAY did. UPDATE ... RETURNING
    // hands back the new totals, so the delete runs only when this update left elements and
    // repetitions both at 0. The insert trigger only adds 1 and never deletes; a row it leaves at
    // 0 falls in the fold's SUM(ELEMENTS) = 0 groups. In the update trigger C1 and C2 are the
    // deltas: if only STATUS2 changes, C1 = 0 and C2 = 1, so direction 0 is untouched and
    // direction 1 gets -1 for the old values and +1 for the new.
    runall(db, {
        QStringLiteral(
            "CREATE PROCEDURE LXCOUNTELEMENTS (\n"
            "    ABASEID INTEGER,\n"
            "    ASTATUS1 SMALLINT, ANEXTACTIVITY1 DOUBLE PRECISION, AREPETITIONS1 INTEGER, ADELTA1 INTEGER,\n"
            "    ASTATUS2 SMALLINT, ANEXTACTIVITY2 DOUBLE PRECISION, AREPETITIONS2 INTEGER, ADELTA2 INTEGER)\n"
            "AS\n"
            "DECLARE VARIABLE K SMALLINT;\n"
            "DECLARE VARIABLE S SMALLINT;\n"
            "DECLARE VARIABLE X DOUBLE PRECISION;\n"
            "DECLARE VARIABLE D INTEGER;\n"
            "DECLARE VARIABLE W INTEGER;\n"
            "DECLARE VARIABLE N INTEGER;\n"
            "DECLARE VARIABLE R BIGINT;\n"
            "DECLARE VARIABLE E INTEGER;\n"
            "DECLARE VARIABLE T BIGINT;\n"
            "BEGIN\n"
            "    IF (ABASEID IS NULL) THEN EXIT;\n"
            "    K = 0;\n"
            "    WHILE (K < 2) DO\n"
            "    BEGIN\n"
            "        IF (K = 0) THEN\n"
            "        BEGIN\n"
            "            S = COALESCE(ASTATUS1, 0);\n"
            "            X = ANEXTACTIVITY1;\n"
            "            N = ADELTA1;\n"
            "            R = COALESCE(AREPETITIONS1, 0) * ADELTA1;\n"
            "        END\n"
            "        ELSE\n"
            "        BEGIN\n"
            "            S = COALESCE(ASTATUS2, 0);\n"
            "            X = ANEXTACTIVITY2;\n"
            "            N = ADELTA2;\n"
            "            R = COALESCE(AREPETITIONS2, 0) * ADELTA2;\n"
            "        END\n"
            "        IF (N <> 0) THEN\n"
            "        BEGIN\n"
            "            D = 0;\n"
            "            W = 0;\n"
            "            IF (S = 2 AND X IS NOT NULL) THEN\n"
            "            BEGIN\n"
            "                IF (X < -693594) THEN X = -693594;\n"
            "                IF (X > 2958466) THEN X = 2958466;\n"
            "                D = CEILING(X);\n"
            "                W = FLOOR(X);\n"
            "            END\n"
            "            UPDATE LXELEMENTCOUNTS SET ELEMENTS = ELEMENTS + :N, REPETITIONS = REPETITIONS + :R\n"
            "                WHERE BASEID = :ABASEID AND DIRECTION = :K AND STATUS = :S AND DUEDAY = :D\n"
            "                AND WHOLEDAY = :W AND TXID = CURRENT_TRANSACTION\n"
            "                RETURNING ELEMENTS, REPETITIONS INTO :E, :T;\n"
            "            IF (ROW_COUNT = 0) THEN\n"
            "                INSERT INTO LXELEMENTCOUNTS (BASEID, DIRECTION, STATUS, DUEDAY, ELEMENTS, TXID, WHOLEDAY, REPETITIONS)\n"
            "                    VALUES (:ABASEID, :K, :S, :D, :N, CURRENT_TRANSACTION, :W, :R);\n"
            "            ELSE IF (E = 0 AND T = 0) THEN\n"
            "                DELETE FROM LXELEMENTCOUNTS\n"
            "                    WHERE BASEID = :ABASEID AND DIRECTION = :K AND STATUS = :S AND DUEDAY = :D\n"
            "                    AND WHOLEDAY = :W AND TXID = CURRENT_TRANSACTION AND ELEMENTS = 0 AND REPETITIONS = 0;\n"
            "        END\n"
            "        K = K + 1;\n"
            "    END\n"
            "END"),
        QStringLiteral(
            "CREATE OR ALTER TRIGGER LXELEMENTS_COUNT_INSERT FOR LXELEMENTS AFTER INSERT\n"
            "AS\n"
            "DECLARE VARIABLE K SMALLINT;\n"
            "DECLARE VARIABLE S SMALLINT;\n"
            "DECLARE VARIABLE X DOUBLE PRECISION;\n"
            "DECLARE VARIABLE D INTEGER;\n"
            "DECLARE VARIABLE W INTEGER;\n"
            "DECLARE VARIABLE R BIGINT;\n"
            "BEGIN\n"
            "    IF (NEW.BASEID IS NULL) THEN EXIT;\n"
            "    K = 0;\n"
            "    WHILE (K < 2) DO\n"
            "    BEGIN\n"
            "        IF (K = 0) THEN\n"
            "        BEGIN\n"
            "            S = COALESCE(NEW.STATUS1, 0);\n"
            "            X = NEW.NEXTACTIVITY1;\n"
            "            R = COALESCE(NEW.REPETITION1, 0);\n"
            "        END\n"
            "        ELSE\n"
            "        BEGIN\n"
            "            S = COALESCE(NEW.STATUS2, 0);\n"
            "            X = NEW.NEXTACTIVITY2;\n"
            "            R = COALESCE(NEW.REPETITION2, 0);\n"
            "        END\n"
            "        D = 0;\n"
            "        W = 0;\n"
            "        IF (S = 2 AND X IS NOT NULL) THEN\n"
            "        BEGIN\n"
            "            IF (X < -693594) THEN X = -693594;\n"
            "            IF (X > 2958466) THEN X = 2958466;\n"
            "            D = CEILING(X);\n"
            "            W = FLOOR(X);\n"
            "        END\n"
            "        UPDATE LXELEMENTCOUNTS SET ELEMENTS = ELEMENTS + 1, REPETITIONS = REPETITIONS + :R\n"
            "            WHERE BASEID = NEW.BASEID AND DIRECTION = :K AND STATUS = :S AND DUEDAY = :D\n"
            "            AND WHOLEDAY = :W AND TXID = CURRENT_TRANSACTION;\n"
            "        IF (ROW_COUNT = 0) THEN\n"
            "            INSERT INTO LXELEMENTCOUNTS (BASEID, DIRECTION, STATUS, DUEDAY, ELEMENTS, TXID, WHOLEDAY, REPETITIONS)\n"
            "                VALUES (NEW.BASEID, :K, :S, :D, 1, CURRENT_TRANSACTION, :W, :R);\n"
            "        K = K + 1;\n"
            "    END\n"
            "END"),
        QStringLiteral(
            "CREATE OR ALTER TRIGGER LXELEMENTS_COUNT_DELETE FOR LXELEMENTS AFTER DELETE\n"
            "AS\n"
            "BEGIN\n"
            "    EXECUTE PROCEDURE LXCOUNTELEMENTS (OLD.BASEID, OLD.STATUS1, OLD.NEXTACTIVITY1, OLD.REPETITION1, -1,\n"
            "        OLD.STATUS2, OLD.NEXTACTIVITY2, OLD.REPETITION2, -1);\n"
            "END"),
        QStringLiteral(
            "CREATE OR ALTER TRIGGER LXELEMENTS_COUNT_UPDATE FOR LXELEMENTS AFTER UPDATE\n"
            "AS\n"
            "DECLARE VARIABLE C1 SMALLINT = 0;\n"
            "DECLARE VARIABLE C2 SMALLINT = 0;\n"
            "BEGIN\n"
            "    IF (NEW.BASEID IS DISTINCT FROM OLD.BASEID OR NEW.STATUS1 IS DISTINCT FROM OLD.STATUS1\n"
            "        OR NEW.NEXTACTIVITY1 IS DISTINCT FROM OLD.NEXTACTIVITY1\n"
            "        OR NEW.REPETITION1 IS DISTINCT FROM OLD.REPETITION1) THEN C1 = 1;\n"
            "    IF (NEW.BASEID IS DISTINCT FROM OLD.BASEID OR NEW.STATUS2 IS DISTINCT FROM OLD.STATUS2\n"
            "        OR NEW.NEXTACTIVITY2 IS DISTINCT FROM OLD.NEXTACTIVITY2\n"
            "        OR NEW.REPETITION2 IS DISTINCT FROM OLD.REPETITION2) THEN C2 = 1;\n"
            "    IF (C1 = 1 OR C2 = 1) THEN\n"
            "    BEGIN\n"
            "        EXECUTE PROCEDURE LXCOUNTELEMENTS (OLD.BASEID, OLD.STATUS1, OLD.NEXTACTIVITY1, OLD.REPETITION1, -C1,\n"
            "            OLD.STATUS2, OLD.NEXTACTIVITY2, OLD.REPETITION2, -C2);\n"
            "        EXECUTE PROCEDURE LXCOUNTELEMENTS (NEW.BASEID, NEW.STATUS1, NEW.NEXTACTIVITY1, NEW.REPETITION1, C1,\n"
            "            NEW.STATUS2, NEW.NEXTACTIVITY2, NEW.REPETITION2, C2);\n"
            "    END\n"
            "END"),
        QStringLiteral("DROP PROCEDURE LXCOUNTELEMENT"),
    });
}

// Version 5: elements added in bulk (an import, a copy) are counted in one pass once they
// are written. LXCOUNTLATER names a block of element IDs in the transaction's context,
// the three count triggers leave the elements of that block alone, LXCOUNTBLOCK counts
// them and ends the block, and LXCOUNTONCOMMIT ends a block still open at commit.
void step5(FbDatabase& db)
{
    // Variables in the USER_TRANSACTION namespace belong to the transaction that set them and end
    // with it. While LXCOUNTFROM is unset, F is NULL, the triggers' BETWEEN tests are unknown, and
    // nothing is skipped. LXCOUNTLATER counts any open block before naming a new one, so a block
    // is never dropped uncounted. LXCOUNTBLOCK groups the block's elements by base, status and
    // both day numbers, once per direction, and adds each group to this transaction's rows. In the
    // update trigger, an ID crossing the block's edge recounts both directions: old inside and new
    // outside gives O = 0 and N = 1, so only the new values are added.
    runall(db, {
        QStringLiteral(
            "CREATE PROCEDURE LXCOUNTBLOCK\n"
            "AS\n"
            "DECLARE VARIABLE F BIGINT;\n"
            "DECLARE VARIABLE L BIGINT;\n"
            "DECLARE VARIABLE B INTEGER;\n"
            "DECLARE VARIABLE K SMALLINT;\n"
            "DECLARE VARIABLE S SMALLINT;\n"
            "DECLARE VARIABLE D INTEGER;\n"
            "DECLARE VARIABLE W INTEGER;\n"
            "DECLARE VARIABLE N INTEGER;\n"
            "DECLARE VARIABLE R BIGINT;\n"
            "BEGIN\n"
            "    F = CAST(RDB$GET_CONTEXT('USER_TRANSACTION', 'LXCOUNTFROM') AS BIGINT);\n"
            "    L = CAST(RDB$GET_CONTEXT('USER_TRANSACTION', 'LXCOUNTTO') AS BIGINT);\n"
            "    IF (F IS NULL) THEN EXIT;\n"
            "    FOR SELECT BASEID, 0, COALESCE(STATUS1, 0),\n"
            "            CASE WHEN STATUS1 = 2 AND NEXTACTIVITY1 IS NOT NULL THEN CEILING(MAXVALUE(MINVALUE(NEXTACTIVITY1, 2958466), -693594)) ELSE 0 END,\n"
            "            CASE WHEN STATUS1 = 2 AND NEXTACTIVITY1 IS NOT NULL THEN FLOOR(MAXVALUE(MINVALUE(NEXTACTIVITY1, 2958466), -693594)) ELSE 0 END,\n"
            "            COUNT(*), SUM(COALESCE(REPETITION1, 0))\n"
            "            FROM LXELEMENTS WHERE ID BETWEEN :F AND :L AND BASEID IS NOT NULL GROUP BY 1, 3, 4, 5\n"
            "        UNION ALL\n"
            "        SELECT BASEID, 1, COALESCE(STATUS2, 0),\n"
            "            CASE WHEN STATUS2 = 2 AND NEXTACTIVITY2 IS NOT NULL THEN CEILING(MAXVALUE(MINVALUE(NEXTACTIVITY2, 2958466), -693594)) ELSE 0 END,\n"
            "            CASE WHEN STATUS2 = 2 AND NEXTACTIVITY2 IS NOT NULL THEN FLOOR(MAXVALUE(MINVALUE(NEXTACTIVITY2, 2958466), -693594)) ELSE 0 END,\n"
            "            COUNT(*), SUM(COALESCE(REPETITION2, 0))\n"
            "            FROM LXELEMENTS WHERE ID BETWEEN :F AND :L AND BASEID IS NOT NULL GROUP BY 1, 3, 4, 5\n"
            "        INTO :B, :K, :S, :D, :W, :N, :R\n"
            "    DO\n"
            "    BEGIN\n"
            "        UPDATE LXELEMENTCOUNTS SET ELEMENTS = ELEMENTS + :N, REPETITIONS = REPETITIONS + :R\n"
            "            WHERE BASEID = :B AND DIRECTION = :K AND STATUS = :S AND DUEDAY = :D\n"
            "            AND WHOLEDAY = :W AND TXID = CURRENT_TRANSACTION;\n"
            "        IF (ROW_COUNT = 0) THEN\n"
            "            INSERT INTO LXELEMENTCOUNTS (BASEID, DIRECTION, STATUS, DUEDAY, ELEMENTS, TXID, WHOLEDAY, REPETITIONS)\n"
            "                VALUES (:B, :K, :S, :D, :N, CURRENT_TRANSACTION, :W, :R);\n"
            "    END\n"
            "    F = RDB$SET_CONTEXT('USER_TRANSACTION', 'LXCOUNTFROM', NULL);\n"
            "    F = RDB$SET_CONTEXT('USER_TRANSACTION', 'LXCOUNTTO', NULL);\n"
            "END"),
        QStringLiteral(
            "CREATE PROCEDURE LXCOUNTLATER (AFIRST INTEGER, ALAST INTEGER)\n"
            "AS\n"
            "DECLARE VARIABLE X INTEGER;\n"
            "BEGIN\n"
            "    EXECUTE PROCEDURE LXCOUNTBLOCK;\n"
            "    X = RDB$SET_CONTEXT('USER_TRANSACTION', 'LXCOUNTFROM', AFIRST);\n"
            "    X = RDB$SET_CONTEXT('USER_TRANSACTION', 'LXCOUNTTO', ALAST);\n"
            "END"),
        QStringLiteral(
            "CREATE TRIGGER LXCOUNTONCOMMIT ON TRANSACTION COMMIT\n"
            "AS\n"
            "BEGIN\n"
            "    IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'LXCOUNTFROM') IS NOT NULL) THEN\n"
            "        EXECUTE PROCEDURE LXCOUNTBLOCK;\n"
            "END"),
        QStringLiteral(
            "CREATE OR ALTER TRIGGER LXELEMENTS_COUNT_INSERT FOR LXELEMENTS AFTER INSERT\n"
            "AS\n"
            "DECLARE VARIABLE K SMALLINT;\n"
            "DECLARE VARIABLE S SMALLINT;\n"
            "DECLARE VARIABLE X DOUBLE PRECISION;\n"
            "DECLARE VARIABLE D INTEGER;\n"
            "DECLARE VARIABLE W INTEGER;\n"
            "DECLARE VARIABLE R BIGINT;\n"
            "DECLARE VARIABLE F BIGINT;\n"
            "BEGIN\n"
            "    IF (NEW.BASEID IS NULL) THEN EXIT;\n"
            "    F = CAST(RDB$GET_CONTEXT('USER_TRANSACTION', 'LXCOUNTFROM') AS BIGINT);\n"
            "    IF (NEW.ID BETWEEN F AND CAST(RDB$GET_CONTEXT('USER_TRANSACTION', 'LXCOUNTTO') AS BIGINT)) THEN EXIT;\n"
            "    K = 0;\n"
            "    WHILE (K < 2) DO\n"
            "    BEGIN\n"
            "        IF (K = 0) THEN\n"
            "        BEGIN\n"
            "            S = COALESCE(NEW.STATUS1, 0);\n"
            "            X = NEW.NEXTACTIVITY1;\n"
            "            R = COALESCE(NEW.REPETITION1, 0);\n"
            "        END\n"
            "        ELSE\n"
            "        BEGIN\n"
            "            S = COALESCE(NEW.STATUS2, 0);\n"
            "            X = NEW.NEXTACTIVITY2;\n"
            "            R = COALESCE(NEW.REPETITION2, 0);\n"
            "        END\n"
            "        D = 0;\n"
            "        W = 0;\n"
            "        IF (S = 2 AND X IS NOT NULL) THEN\n"
            "        BEGIN\n"
            "            IF (X < -693594) THEN X = -693594;\n"
            "            IF (X > 2958466) THEN X = 2958466;\n"
            "            D = CEILING(X);\n"
            "            W = FLOOR(X);\n"
            "        END\n"
            "        UPDATE LXELEMENTCOUNTS SET ELEMENTS = ELEMENTS + 1, REPETITIONS = REPETITIONS + :R\n"
            "            WHERE BASEID = NEW.BASEID AND DIRECTION = :K AND STATUS = :S AND DUEDAY = :D\n"
            "            AND WHOLEDAY = :W AND TXID = CURRENT_TRANSACTION;\n"
            "        IF (ROW_COUNT = 0) THEN\n"
            "            INSERT INTO LXELEMENTCOUNTS (BASEID, DIRECTION, STATUS, DUEDAY, ELEMENTS, TXID, WHOLEDAY, REPETITIONS)\n"
            "                VALUES (NEW.BASEID, :K, :S, :D, 1, CURRENT_TRANSACTION, :W, :R);\n"
            "        K = K + 1;\n"
            "    END\n"
            "END"),
        QStringLiteral(
            "CREATE OR ALTER TRIGGER LXELEMENTS_COUNT_DELETE FOR LXELEMENTS AFTER DELETE\n"
            "AS\n"
            "DECLARE VARIABLE F BIGINT;\n"
            "BEGIN\n"
            "    F = CAST(RDB$GET_CONTEXT('USER_TRANSACTION', 'LXCOUNTFROM') AS BIGINT);\n"
            "    IF (OLD.ID BETWEEN F AND CAST(RDB$GET_CONTEXT('USER_TRANSACTION', 'LXCOUNTTO') AS BIGINT)) THEN EXIT;\n"
            "    EXECUTE PROCEDURE LXCOUNTELEMENTS (OLD.BASEID, OLD.STATUS1, OLD.NEXTACTIVITY1, OLD.REPETITION1, -1,\n"
            "        OLD.STATUS2, OLD.NEXTACTIVITY2, OLD.REPETITION2, -1);\n"
            "END"),
        QStringLiteral(
            "CREATE OR ALTER TRIGGER LXELEMENTS_COUNT_UPDATE FOR LXELEMENTS AFTER UPDATE\n"
            "AS\n"
            "DECLARE VARIABLE C1 SMALLINT = 0;\n"
            "DECLARE VARIABLE C2 SMALLINT = 0;\n"
            "DECLARE VARIABLE O SMALLINT = 1;\n"
            "DECLARE VARIABLE N SMALLINT = 1;\n"
            "DECLARE VARIABLE F BIGINT;\n"
            "DECLARE VARIABLE L BIGINT;\n"
            "BEGIN\n"
            "    F = CAST(RDB$GET_CONTEXT('USER_TRANSACTION', 'LXCOUNTFROM') AS BIGINT);\n"
            "    IF (F IS NOT NULL) THEN\n"
            "    BEGIN\n"
            "        L = CAST(RDB$GET_CONTEXT('USER_TRANSACTION', 'LXCOUNTTO') AS BIGINT);\n"
            "        IF (OLD.ID BETWEEN F AND L) THEN O = 0;\n"
            "        IF (NEW.ID BETWEEN F AND L) THEN N = 0;\n"
            "    END\n"
            "    IF (O <> N OR NEW.BASEID IS DISTINCT FROM OLD.BASEID OR NEW.STATUS1 IS DISTINCT FROM OLD.STATUS1\n"
            "        OR NEW.NEXTACTIVITY1 IS DISTINCT FROM OLD.NEXTACTIVITY1\n"
            "        OR NEW.REPETITION1 IS DISTINCT FROM OLD.REPETITION1) THEN C1 = 1;\n"
            "    IF (O <> N OR NEW.BASEID IS DISTINCT FROM OLD.BASEID OR NEW.STATUS2 IS DISTINCT FROM OLD.STATUS2\n"
            "        OR NEW.NEXTACTIVITY2 IS DISTINCT FROM OLD.NEXTACTIVITY2\n"
            "        OR NEW.REPETITION2 IS DISTINCT FROM OLD.REPETITION2) THEN C2 = 1;\n"
            "    IF (C1 = 1 OR C2 = 1) THEN\n"
            "    BEGIN\n"
            "        IF (O = 1) THEN\n"
            "            EXECUTE PROCEDURE LXCOUNTELEMENTS (OLD.BASEID, OLD.STATUS1, OLD.NEXTACTIVITY1, OLD.REPETITION1, -C1,\n"
            "                OLD.STATUS2, OLD.NEXTACTIVITY2, OLD.REPETITION2, -C2);\n"
            "        IF (N = 1) THEN\n"
            "            EXECUTE PROCEDURE LXCOUNTELEMENTS (NEW.BASEID, NEW.STATUS1, NEW.NEXTACTIVITY1, NEW.REPETITION1, C1,\n"
            "                NEW.STATUS2, NEW.NEXTACTIVITY2, NEW.REPETITION2, C2);\n"
            "    END\n"
            "END"),
    });
}

// Version 6: the block counted later lives in one context variable (LXCOUNTIDS) that the
// count triggers read once per element, and LXCOUNTBLOCK sorts each direction by one key
// for the due date instead of two.
void step6(FbDatabase& db)
{
    // LXCOUNTIDS packs the first ID in the high 32 bits and the last in the low ones:
    // LXCOUNTLATER(10, 25) stores 10 × 4294967296 + 25, then BIN_SHR(V, 32) gives 10 and
    // BIN_AND(V, 4294967295) gives 25. LXCOUNTLATER raises a negative first ID to 0 and leaves the
    // variable unset when last is below first. LXCOUNTBLOCK groups on E = FLOOR + CEILING of the
    // next activity and splits it back: 45000.25 gives E = 90001, W = FLOOR(90001 / 2) = 45000, D
    // = 45001. The clamp bounds are twice the single-day ones; a NULL status or next activity
    // gives E = 0, so D = W = 0.
    runall(db, {
        QStringLiteral(
            "CREATE OR ALTER PROCEDURE LXCOUNTBLOCK\n"
            "AS\n"
            "DECLARE VARIABLE V BIGINT;\n"
            "DECLARE VARIABLE F INTEGER;\n"
            "DECLARE VARIABLE L INTEGER;\n"
            "DECLARE VARIABLE B INTEGER;\n"
            "DECLARE VARIABLE K SMALLINT;\n"
            "DECLARE VARIABLE S SMALLINT;\n"
            "DECLARE VARIABLE E DOUBLE PRECISION;\n"
            "DECLARE VARIABLE D INTEGER;\n"
            "DECLARE VARIABLE W INTEGER;\n"
            "DECLARE VARIABLE N INTEGER;\n"
            "DECLARE VARIABLE R BIGINT;\n"
            "BEGIN\n"
            "    V = CAST(RDB$GET_CONTEXT('USER_TRANSACTION', 'LXCOUNTIDS') AS BIGINT);\n"
            "    IF (V IS NULL) THEN EXIT;\n"
            "    F = BIN_SHR(V, 32);\n"
            "    L = BIN_AND(V, 4294967295);\n"
            "    FOR SELECT BASEID, 0, STATUS1, IIF(STATUS1 = 2, FLOOR(NEXTACTIVITY1) + CEILING(NEXTACTIVITY1), 0),\n"
            "            COUNT(*), SUM(REPETITION1)\n"
            "            FROM LXELEMENTS WHERE ID BETWEEN :F AND :L GROUP BY 1, 3, 4\n"
            "        UNION ALL\n"
            "        SELECT BASEID, 1, STATUS2, IIF(STATUS2 = 2, FLOOR(NEXTACTIVITY2) + CEILING(NEXTACTIVITY2), 0),\n"
            "            COUNT(*), SUM(REPETITION2)\n"
            "            FROM LXELEMENTS WHERE ID BETWEEN :F AND :L GROUP BY 1, 3, 4\n"
            "        INTO :B, :K, :S, :E, :N, :R\n"
            "    DO\n"
            "    BEGIN\n"
            "        IF (B IS NOT NULL) THEN\n"
            "        BEGIN\n"
            "            S = COALESCE(S, 0);\n"
            "            E = COALESCE(E, 0);\n"
            "            IF (E < -1387188) THEN E = -1387188;\n"
            "            IF (E > 5916932) THEN E = 5916932;\n"
            "            W = FLOOR(E / 2);\n"
            "            D = E - W;\n"
            "            R = COALESCE(R, 0);\n"
            "            UPDATE LXELEMENTCOUNTS SET ELEMENTS = ELEMENTS + :N, REPETITIONS = REPETITIONS + :R\n"
            "                WHERE BASEID = :B AND DIRECTION = :K AND STATUS = :S AND DUEDAY = :D\n"
            "                AND WHOLEDAY = :W AND TXID = CURRENT_TRANSACTION;\n"
            "            IF (ROW_COUNT = 0) THEN\n"
            "                INSERT INTO LXELEMENTCOUNTS (BASEID, DIRECTION, STATUS, DUEDAY, ELEMENTS, TXID, WHOLEDAY, REPETITIONS)\n"
            "                    VALUES (:B, :K, :S, :D, :N, CURRENT_TRANSACTION, :W, :R);\n"
            "        END\n"
            "    END\n"
            "    V = RDB$SET_CONTEXT('USER_TRANSACTION', 'LXCOUNTIDS', NULL);\n"
            "END"),
        QStringLiteral(
            "CREATE OR ALTER PROCEDURE LXCOUNTLATER (AFIRST INTEGER, ALAST INTEGER)\n"
            "AS\n"
            "DECLARE VARIABLE X INTEGER;\n"
            "DECLARE VARIABLE F INTEGER;\n"
            "BEGIN\n"
            "    EXECUTE PROCEDURE LXCOUNTBLOCK;\n"
            "    F = MAXVALUE(AFIRST, 0);\n"
            "    IF (ALAST >= F) THEN\n"
            "        X = RDB$SET_CONTEXT('USER_TRANSACTION', 'LXCOUNTIDS', CAST(F AS BIGINT) * 4294967296 + ALAST);\n"
            "END"),
        QStringLiteral(
            "CREATE OR ALTER TRIGGER LXCOUNTONCOMMIT ON TRANSACTION COMMIT\n"
            "AS\n"
            "BEGIN\n"
            "    IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'LXCOUNTIDS') IS NOT NULL) THEN\n"
            "        EXECUTE PROCEDURE LXCOUNTBLOCK;\n"
            "END"),
        QStringLiteral(
            "CREATE OR ALTER TRIGGER LXELEMENTS_COUNT_INSERT FOR LXELEMENTS AFTER INSERT\n"
            "AS\n"
            "DECLARE VARIABLE K SMALLINT;\n"
            "DECLARE VARIABLE S SMALLINT;\n"
            "DECLARE VARIABLE X DOUBLE PRECISION;\n"
            "DECLARE VARIABLE D INTEGER;\n"
            "DECLARE VARIABLE W INTEGER;\n"
            "DECLARE VARIABLE R BIGINT;\n"
            "DECLARE VARIABLE V BIGINT;\n"
            "BEGIN\n"
            "    IF (NEW.BASEID IS NULL) THEN EXIT;\n"
            "    V = CAST(RDB$GET_CONTEXT('USER_TRANSACTION', 'LXCOUNTIDS') AS BIGINT);\n"
            "    IF (NEW.ID BETWEEN BIN_SHR(V, 32) AND BIN_AND(V, 4294967295)) THEN EXIT;\n"
            "    K = 0;\n"
            "    WHILE (K < 2) DO\n"
            "    BEGIN\n"
            "        IF (K = 0) THEN\n"
            "        BEGIN\n"
            "            S = COALESCE(NEW.STATUS1, 0);\n"
            "            X = NEW.NEXTACTIVITY1;\n"
            "            R = COALESCE(NEW.REPETITION1, 0);\n"
            "        END\n"
            "        ELSE\n"
            "        BEGIN\n"
            "            S = COALESCE(NEW.STATUS2, 0);\n"
            "            X = NEW.NEXTACTIVITY2;\n"
            "            R = COALESCE(NEW.REPETITION2, 0);\n"
            "        END\n"
            "        D = 0;\n"
            "        W = 0;\n"
            "        IF (S = 2 AND X IS NOT NULL) THEN\n"
            "        BEGIN\n"
            "            IF (X < -693594) THEN X = -693594;\n"
            "            IF (X > 2958466) THEN X = 2958466;\n"
            "            D = CEILING(X);\n"
            "            W = FLOOR(X);\n"
            "        END\n"
            "        UPDATE LXELEMENTCOUNTS SET ELEMENTS = ELEMENTS + 1, REPETITIONS = REPETITIONS + :R\n"
            "            WHERE BASEID = NEW.BASEID AND DIRECTION = :K AND STATUS = :S AND DUEDAY = :D\n"
            "            AND WHOLEDAY = :W AND TXID = CURRENT_TRANSACTION;\n"
            "        IF (ROW_COUNT = 0) THEN\n"
            "            INSERT INTO LXELEMENTCOUNTS (BASEID, DIRECTION, STATUS, DUEDAY, ELEMENTS, TXID, WHOLEDAY, REPETITIONS)\n"
            "                VALUES (NEW.BASEID, :K, :S, :D, 1, CURRENT_TRANSACTION, :W, :R);\n"
            "        K = K + 1;\n"
            "    END\n"
            "END"),
        QStringLiteral(
            "CREATE OR ALTER TRIGGER LXELEMENTS_COUNT_DELETE FOR LXELEMENTS AFTER DELETE\n"
            "AS\n"
            "DECLARE VARIABLE V BIGINT;\n"
            "BEGIN\n"
            "    V = CAST(RDB$GET_CONTEXT('USER_TRANSACTION', 'LXCOUNTIDS') AS BIGINT);\n"
            "    IF (OLD.ID BETWEEN BIN_SHR(V, 32) AND BIN_AND(V, 4294967295)) THEN EXIT;\n"
            "    EXECUTE PROCEDURE LXCOUNTELEMENTS (OLD.BASEID, OLD.STATUS1, OLD.NEXTACTIVITY1, OLD.REPETITION1, -1,\n"
            "        OLD.STATUS2, OLD.NEXTACTIVITY2, OLD.REPETITION2, -1);\n"
            "END"),
        QStringLiteral(
            "CREATE OR ALTER TRIGGER LXELEMENTS_COUNT_UPDATE FOR LXELEMENTS AFTER UPDATE\n"
            "AS\n"
            "DECLARE VARIABLE C1 SMALLINT = 0;\n"
            "DECLARE VARIABLE C2 SMALLINT = 0;\n"
            "DECLARE VARIABLE O SMALLINT = 1;\n"
            "DECLARE VARIABLE N SMALLINT = 1;\n"
            "DECLARE VARIABLE V BIGINT;\n"
            "DECLARE VARIABLE F BIGINT;\n"
            "DECLARE VARIABLE L BIGINT;\n"
            "BEGIN\n"
            "    V = CAST(RDB$GET_CONTEXT('USER_TRANSACTION', 'LXCOUNTIDS') AS BIGINT);\n"
            "    IF (V IS NOT NULL) THEN\n"
            "    BEGIN\n"
            "        F = BIN_SHR(V, 32);\n"
            "        L = BIN_AND(V, 4294967295);\n"
            "        IF (OLD.ID BETWEEN F AND L) THEN O = 0;\n"
            "        IF (NEW.ID BETWEEN F AND L) THEN N = 0;\n"
            "    END\n"
            "    IF (O <> N OR NEW.BASEID IS DISTINCT FROM OLD.BASEID OR NEW.STATUS1 IS DISTINCT FROM OLD.STATUS1\n"
            "        OR NEW.NEXTACTIVITY1 IS DISTINCT FROM OLD.NEXTACTIVITY1\n"
            "        OR NEW.REPETITION1 IS DISTINCT FROM OLD.REPETITION1) THEN C1 = 1;\n"
            "    IF (O <> N OR NEW.BASEID IS DISTINCT FROM OLD.BASEID OR NEW.STATUS2 IS DISTINCT FROM OLD.STATUS2\n"
            "        OR NEW.NEXTACTIVITY2 IS DISTINCT FROM OLD.NEXTACTIVITY2\n"
            "        OR NEW.REPETITION2 IS DISTINCT FROM OLD.REPETITION2) THEN C2 = 1;\n"
            "    IF (C1 = 1 OR C2 = 1) THEN\n"
            "    BEGIN\n"
            "        IF (O = 1) THEN\n"
            "            EXECUTE PROCEDURE LXCOUNTELEMENTS (OLD.BASEID, OLD.STATUS1, OLD.NEXTACTIVITY1, OLD.REPETITION1, -C1,\n"
            "                OLD.STATUS2, OLD.NEXTACTIVITY2, OLD.REPETITION2, -C2);\n"
            "        IF (N = 1) THEN\n"
            "            EXECUTE PROCEDURE LXCOUNTELEMENTS (NEW.BASEID, NEW.STATUS1, NEW.NEXTACTIVITY1, NEW.REPETITION1, C1,\n"
            "                NEW.STATUS2, NEW.NEXTACTIVITY2, NEW.REPETITION2, C2);\n"
            "    END\n"
            "END"),
    });
}

// Version 7: LXCOUNTBLOCK reads the block once for both directions and adds each
// direction's figure over a run of groups (LXCOUNTFIGURE writes one figure).
void step7(FbDatabase& db)
{
    // LXCOUNTFIGURE splits E back into the two day numbers and adds one figure to this
    // transaction's row, updating it or inserting it. LXCOUNTBLOCK scans the block once, grouping
    // by base and by both directions' status and key, and keeps a running figure per direction.
    // Consecutive groups with equal base, status and key (NULLs counting as equal) are summed; any
    // other group writes the run and starts a new one. COUNT(*) is at least 1, so N1 > 0 means a
    // run is open. Groups (7, 2, 90001, 0, 0, N 3) and (7, 2, 90001, 1, 0, N 2) give direction 0
    // one figure of 5, and direction 1 two figures of 3 and 2.
    runall(db, {
        QStringLiteral(
            "CREATE OR ALTER PROCEDURE LXCOUNTFIGURE (B INTEGER, K SMALLINT, S SMALLINT, E DOUBLE PRECISION, N INTEGER, R BIGINT)\n"
            "AS\n"
            "DECLARE VARIABLE D INTEGER;\n"
            "DECLARE VARIABLE W INTEGER;\n"
            "BEGIN\n"
            "    S = COALESCE(S, 0);\n"
            "    E = COALESCE(E, 0);\n"
            "    IF (E < -1387188) THEN E = -1387188;\n"
            "    IF (E > 5916932) THEN E = 5916932;\n"
            "    W = FLOOR(E / 2);\n"
            "    D = E - W;\n"
            "    R = COALESCE(R, 0);\n"
            "    UPDATE LXELEMENTCOUNTS SET ELEMENTS = ELEMENTS + :N, REPETITIONS = REPETITIONS + :R\n"
            "        WHERE BASEID = :B AND DIRECTION = :K AND STATUS = :S AND DUEDAY = :D\n"
            "        AND WHOLEDAY = :W AND TXID = CURRENT_TRANSACTION;\n"
            "    IF (ROW_COUNT = 0) THEN\n"
            "        INSERT INTO LXELEMENTCOUNTS (BASEID, DIRECTION, STATUS, DUEDAY, ELEMENTS, TXID, WHOLEDAY, REPETITIONS)\n"
            "            VALUES (:B, :K, :S, :D, :N, CURRENT_TRANSACTION, :W, :R);\n"
            "END"),
        QStringLiteral(
            "CREATE OR ALTER PROCEDURE LXCOUNTBLOCK\n"
            "AS\n"
            "DECLARE VARIABLE V BIGINT;\n"
            "DECLARE VARIABLE F INTEGER;\n"
            "DECLARE VARIABLE L INTEGER;\n"
            "DECLARE VARIABLE B INTEGER;\n"
            "DECLARE VARIABLE S1 SMALLINT;\n"
            "DECLARE VARIABLE E1 DOUBLE PRECISION;\n"
            "DECLARE VARIABLE S2 SMALLINT;\n"
            "DECLARE VARIABLE E2 DOUBLE PRECISION;\n"
            "DECLARE VARIABLE N INTEGER;\n"
            "DECLARE VARIABLE R1 BIGINT;\n"
            "DECLARE VARIABLE R2 BIGINT;\n"
            "DECLARE VARIABLE B1 INTEGER;\n"
            "DECLARE VARIABLE T1 SMALLINT;\n"
            "DECLARE VARIABLE X1 DOUBLE PRECISION;\n"
            "DECLARE VARIABLE N1 INTEGER = 0;\n"
            "DECLARE VARIABLE Q1 BIGINT;\n"
            "DECLARE VARIABLE B2 INTEGER;\n"
            "DECLARE VARIABLE T2 SMALLINT;\n"
            "DECLARE VARIABLE X2 DOUBLE PRECISION;\n"
            "DECLARE VARIABLE N2 INTEGER = 0;\n"
            "DECLARE VARIABLE Q2 BIGINT;\n"
            "BEGIN\n"
            "    V = CAST(RDB$GET_CONTEXT('USER_TRANSACTION', 'LXCOUNTIDS') AS BIGINT);\n"
            "    IF (V IS NULL) THEN EXIT;\n"
            "    F = BIN_SHR(V, 32);\n"
            "    L = BIN_AND(V, 4294967295);\n"
            "    FOR SELECT BASEID, STATUS1, IIF(STATUS1 = 2, FLOOR(NEXTACTIVITY1) + CEILING(NEXTACTIVITY1), 0),\n"
            "            STATUS2, IIF(STATUS2 = 2, FLOOR(NEXTACTIVITY2) + CEILING(NEXTACTIVITY2), 0),\n"
            "            COUNT(*), SUM(REPETITION1), SUM(REPETITION2)\n"
            "            FROM LXELEMENTS WHERE ID BETWEEN :F AND :L AND BASEID IS NOT NULL GROUP BY 1, 2, 3, 4, 5\n"
            "        INTO :B, :S1, :E1, :S2, :E2, :N, :R1, :R2\n"
            "    DO\n"
            "    BEGIN\n"
            "        IF (N1 > 0 AND B = B1 AND S1 IS NOT DISTINCT FROM T1 AND E1 IS NOT DISTINCT FROM X1) THEN\n"
            "        BEGIN\n"
            "            N1 = N1 + N;\n"
            "            Q1 = Q1 + COALESCE(R1, 0);\n"
            "        END\n"
            "        ELSE\n"
            "        BEGIN\n"
            "            IF (N1 > 0) THEN EXECUTE PROCEDURE LXCOUNTFIGURE (B1, 0, T1, X1, N1, Q1);\n"
            "            B1 = B; T1 = S1; X1 = E1; N1 = N; Q1 = COALESCE(R1, 0);\n"
            "        END\n"
            "        IF (N2 > 0 AND B = B2 AND S2 IS NOT DISTINCT FROM T2 AND E2 IS NOT DISTINCT FROM X2) THEN\n"
            "        BEGIN\n"
            "            N2 = N2 + N;\n"
            "            Q2 = Q2 + COALESCE(R2, 0);\n"
            "        END\n"
            "        ELSE\n"
            "        BEGIN\n"
            "            IF (N2 > 0) THEN EXECUTE PROCEDURE LXCOUNTFIGURE (B2, 1, T2, X2, N2, Q2);\n"
            "            B2 = B; T2 = S2; X2 = E2; N2 = N; Q2 = COALESCE(R2, 0);\n"
            "        END\n"
            "    END\n"
            "    IF (N1 > 0) THEN EXECUTE PROCEDURE LXCOUNTFIGURE (B1, 0, T1, X1, N1, Q1);\n"
            "    IF (N2 > 0) THEN EXECUTE PROCEDURE LXCOUNTFIGURE (B2, 1, T2, X2, N2, Q2);\n"
            "    V = RDB$SET_CONTEXT('USER_TRANSACTION', 'LXCOUNTIDS', NULL);\n"
            "END"),
    });
}

// After its first insert (counted at once, its rows written first), a transaction's inserts
// gather into its block of IDs; a commit counts only a block that holds IDs.
void step8(FbDatabase& db)
{
    // LXCOUNTINSERTED inserts first and turns a unique_key_violation on LXELEMENTCOUNTS_KEY into
    // an update. With no block open, the insert trigger counts the element at once, then stores
    // NEW.ID × 4294967297 + 4294967296: first NEW.ID + 1 and last NEW.ID, an empty block, so ID
    // 100 gives first 101 and last 100. An insert of ID 101 (last + 1) adds 1 to V, making last
    // 101, and is left to the block. Any other ID outside the block is counted at once; after it
    // an empty block is restarted, while one holding IDs stays. The ID test keeps NEW.ID + 1 in
    // INTEGER range, and the commit trigger skips an empty block.
    runall(db, {
        QStringLiteral(
            "CREATE OR ALTER PROCEDURE LXCOUNTINSERTED (\n"
            "    ABASEID INTEGER,\n"
            "    ASTATUS1 SMALLINT, ANEXTACTIVITY1 DOUBLE PRECISION, AREPETITIONS1 INTEGER,\n"
            "    ASTATUS2 SMALLINT, ANEXTACTIVITY2 DOUBLE PRECISION, AREPETITIONS2 INTEGER)\n"
            "AS\n"
            "DECLARE VARIABLE K SMALLINT;\n"
            "DECLARE VARIABLE S SMALLINT;\n"
            "DECLARE VARIABLE X DOUBLE PRECISION;\n"
            "DECLARE VARIABLE D INTEGER;\n"
            "DECLARE VARIABLE W INTEGER;\n"
            "DECLARE VARIABLE R BIGINT;\n"
            "BEGIN\n"
            "    IF (ABASEID IS NULL) THEN EXIT;\n"
            "    K = 0;\n"
            "    WHILE (K < 2) DO\n"
            "    BEGIN\n"
            "        IF (K = 0) THEN\n"
            "        BEGIN\n"
            "            S = COALESCE(ASTATUS1, 0);\n"
            "            X = ANEXTACTIVITY1;\n"
            "            R = COALESCE(AREPETITIONS1, 0);\n"
            "        END\n"
            "        ELSE\n"
            "        BEGIN\n"
            "            S = COALESCE(ASTATUS2, 0);\n"
            "            X = ANEXTACTIVITY2;\n"
            "            R = COALESCE(AREPETITIONS2, 0);\n"
            "        END\n"
            "        D = 0;\n"
            "        W = 0;\n"
            "        IF (S = 2 AND X IS NOT NULL) THEN\n"
            "        BEGIN\n"
            "            IF (X < -693594) THEN X = -693594;\n"
            "            IF (X > 2958466) THEN X = 2958466;\n"
            "            D = CEILING(X);\n"
            "            W = FLOOR(X);\n"
            "        END\n"
            "        BEGIN\n"
            "            INSERT INTO LXELEMENTCOUNTS (BASEID, DIRECTION, STATUS, DUEDAY, ELEMENTS, TXID, WHOLEDAY, REPETITIONS)\n"
            "                VALUES (:ABASEID, :K, :S, :D, 1, CURRENT_TRANSACTION, :W, :R);\n"
            "            WHEN GDSCODE unique_key_violation DO\n"
            "                UPDATE LXELEMENTCOUNTS SET ELEMENTS = ELEMENTS + 1, REPETITIONS = REPETITIONS + :R\n"
            "                    WHERE BASEID = :ABASEID AND DIRECTION = :K AND STATUS = :S AND DUEDAY = :D\n"
            "                    AND WHOLEDAY = :W AND TXID = CURRENT_TRANSACTION;\n"
            "        END\n"
            "        K = K + 1;\n"
            "    END\n"
            "END"),
        QStringLiteral(
            "CREATE OR ALTER TRIGGER LXCOUNTONCOMMIT ON TRANSACTION COMMIT\n"
            "AS\n"
            "DECLARE VARIABLE V BIGINT;\n"
            "BEGIN\n"
            "    V = CAST(RDB$GET_CONTEXT('USER_TRANSACTION', 'LXCOUNTIDS') AS BIGINT);\n"
            "    IF (BIN_SHR(V, 32) <= BIN_AND(V, 4294967295)) THEN\n"
            "        EXECUTE PROCEDURE LXCOUNTBLOCK;\n"
            "END"),
        QStringLiteral(
            "CREATE OR ALTER TRIGGER LXELEMENTS_COUNT_INSERT FOR LXELEMENTS AFTER INSERT\n"
            "AS\n"
            "DECLARE VARIABLE V BIGINT;\n"
            "DECLARE VARIABLE L BIGINT;\n"
            "BEGIN\n"
            "    V = CAST(RDB$GET_CONTEXT('USER_TRANSACTION', 'LXCOUNTIDS') AS BIGINT);\n"
            "    IF (V IS NULL) THEN\n"
            "        EXECUTE PROCEDURE LXCOUNTINSERTED (NEW.BASEID, NEW.STATUS1, NEW.NEXTACTIVITY1, NEW.REPETITION1,\n"
            "            NEW.STATUS2, NEW.NEXTACTIVITY2, NEW.REPETITION2);\n"
            "    ELSE\n"
            "    BEGIN\n"
            "        L = BIN_AND(V, 4294967295);\n"
            "        IF (NEW.ID BETWEEN BIN_SHR(V, 32) AND L) THEN EXIT;\n"
            "        IF (NEW.ID = L + 1) THEN\n"
            "        BEGIN\n"
            "            V = RDB$SET_CONTEXT('USER_TRANSACTION', 'LXCOUNTIDS', V + 1);\n"
            "            EXIT;\n"
            "        END\n"
            "        EXECUTE PROCEDURE LXCOUNTELEMENTS (NEW.BASEID, NEW.STATUS1, NEW.NEXTACTIVITY1, NEW.REPETITION1, 1,\n"
            "            NEW.STATUS2, NEW.NEXTACTIVITY2, NEW.REPETITION2, 1);\n"
            "        IF (BIN_SHR(V, 32) <= L) THEN EXIT; -- a block that holds IDs stays\n"
            "    END\n"
            "    IF (NEW.ID >= 0 AND NEW.ID < 2147483647) THEN\n"
            "        V = RDB$SET_CONTEXT('USER_TRANSACTION', 'LXCOUNTIDS', NEW.ID * 4294967297 + 4294967296);\n"
            "END"),
    });
}

// Records version as the constant that the view LXSCHEMA selects, so the version lives in metadata
// and no row has to be written. CREATE OR ALTER works both on a database without the view (version
// 1) and on one that already has it.
void setversion(FbDatabase& db, int version)
{
    // %1 becomes the decimal text of version, so 8 gives SELECT 8 FROM RDB$DATABASE; RDB$DATABASE
    // has exactly one row, so the view yields one row.
    db.execute(QStringLiteral("CREATE OR ALTER VIEW LXSCHEMA (VERSION) AS SELECT %1 FROM RDB$DATABASE")
                   .arg(version));
}

} // namespace

// Returns the upgrade steps, built once on the first call and shared by every later call. Versions
// ascend; upgradeschema runs the steps in this order and takes the last entry as the newest
// version. Version 1 has no entry: it is the schema that databaseschemaversion assumes when
// LXSCHEMA is absent.
const std::vector<Tschemastep>& schemasteps()
{
    // One entry per change of schema.sql, in order; never change a step once delivered.
    static const std::vector<Tschemastep> steps = {
        {2, step2},
        {3, step3},
        {4, step4},
        {5, step5},
        {6, step6},
        {7, step7},
        {8, step8},
    };
    // A reference to the static list, which stays valid for the rest of the program.
    return steps;
}

// The newest version known to the program, taken from the last step; with the list above, 8.
int schemaversion()
{
    // back() needs a non-empty list; the list above has seven entries.
    return schemasteps().back().version;
}

// Reads the version recorded in db: 1 when the view LXSCHEMA does not exist, otherwise its VERSION
// value. Views are listed in RDB$RELATIONS like tables, so one count tells whether it exists
// without querying a missing object.
int databaseschemaversion(FbDatabase& db)
{
    FbStatement known(db, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME='LXSCHEMA'"));
    known.open();
    // COUNT(*) always returns one row; a count above 0 means the view is present.
    const bool held = known.fetch() && known.toint64(0) > 0;
    known.close();
    // A database made before versions were recorded has no LXSCHEMA and counts as version 1.
    if (!held) return 1;
    FbStatement q(db, QStringLiteral("SELECT VERSION FROM LXSCHEMA"));
    q.open();
    // No row also counts as 1. The 64-bit value is narrowed to int, which holds any version
    // setversion writes, since it takes an int.
    const int version = q.fetch() ? static_cast<int>(q.toint64(0)) : 1;
    q.close();
    return version;
}

// Upgrades db to the last version in steps and reports the found version, the target, the outcome
// and any error message in a Tschemaupgrade. Equal versions return at once without opening a
// transaction.
Tschemaupgrade upgradeschema(FbDatabase& db, const std::vector<Tschemastep>& steps)
{
    Tschemaupgrade r;
    // An empty list gives target 1, the version of a database without LXSCHEMA, so an empty list
    // never runs anything.
    r.target = steps.empty() ? 1 : steps.back().version;
    // Everything from reading the version to the commit is inside one try, so each FbError ends in
    // a returned Tschemaupgrade rather than an escaping exception.
    try {
        r.found = databaseschemaversion(db);
        if (r.found == r.target) return r;
        // A database newer than the program is reported as newer and left untouched; no step is
        // run.
        if (r.found > r.target) {
            r.outcome = Tschemaupgrade::newer;
            return r;
        }
        // Firebird applies some metadata changes only at commit (a table or column made in
        // the transaction cannot take rows in it, a new trigger does not fire yet), so the
        // steps change metadata and only such data as existed before; see
        // docs/ARCHITECTURE.md.
        FbTransaction transaction(db);
        // Steps run in list order, and only those above the found version: found 5 runs steps 6, 7
        // and 8. Each step builds on the schema left by the ones before it, so none may be skipped
        // or reordered.
        for (const Tschemastep& step : steps)
            if (step.version > r.found) step.run(db);
        // Written in the same transaction as the steps, so the new version is committed together
        // with the changes it describes.
        setversion(db, r.target);
        // The commit can itself throw an FbError, which is caught below and reported as failed.
        transaction.commit();
        // Set only after commit returned, so upgraded means the database now records the target
        // version.
        r.outcome = Tschemaupgrade::upgraded;
    } catch (const FbError& e) {
        // A step, the version write or the commit failed in this call; the outcome stays failed
        // unless the recheck below finds the target.
        r.outcome = Tschemaupgrade::failed;
        // The message is kept for the caller even if the outcome later turns to current.
        r.error = e.message();
        // Another copy of the program may have upgraded it meanwhile.
        try {
            // When the database now reports the target version, the outcome becomes current. An
            // FbError from this recheck is swallowed, which leaves the outcome failed with the
            // first error.
            if (databaseschemaversion(db) == r.target) r.outcome = Tschemaupgrade::current;
        } catch (const FbError&) {
        }
    }
    return r;
}

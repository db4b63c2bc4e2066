/*
 * Loads and saves the learning and retaining options of a base and direction. Each kind has one
 * options row, keyed by base and direction, with numbered records under it. Loading starts from
 * the defaults and overwrites only what the rows hold. saveoptionsrows, in one transaction, either
 * deletes the rows when the options equal the defaults or rewrites the options row and all of its
 * records. savedirectionoptions runs both saves under an outer transaction.
 */
#include "learning/learningoptionsdb.h"

#include "app/Udatamodule.h"

#include <algorithm>
#include <functional>

namespace {

// The id of the options row of a base and direction in table, 0 when there is none.
int optionsid(TVdatamodule& dm, const QString& table, int base, int direction) {
    // Carries no owner condition; saveoptionsrows checks isownbase before calling it.
    TMyDataSet q(dm.database);
    q.open(QStringLiteral("SELECT ID FROM %1 WHERE BASEID=? AND DIRECTION=?").arg(table),
           {base, direction});
    const int id = q.eof() ? 0 : q.field("ID").asinteger();
    q.close();
    return id;
}

// Commits t when every step succeeded; a failed commit is reported like a failed
// statement.
bool finish(TVdatamodule& dm, FbTransaction& t, bool ok) {
    // When a step has failed, nothing is committed here and false is returned without a further
    // prompt.
    if (!ok) return false;
    try {
        t.commit();
        return true;
    } catch (const FbError& e) {
        dm.showprompt(false, QStringLiteral("Executing query error - COMMIT\n") + e.message());
        return false;
    }
}

} // namespace

Tlearningoptions loadlearningoptions(TVdatamodule& dm, int base, int direction) {
    Tlearningoptions o;
    TMyDataSet q(dm.database);
    // ownbasecondition takes the user id after base and direction, so a base that is not the
    // user's reads as the defaults.
    q.open(QStringLiteral("SELECT ID,COUNTOFANSWERS,ONLYSUCESSIVEANSWERS FROM LXLEARNINGOPTIONS "
                          "WHERE BASEID=? AND DIRECTION=? AND ") +
               ownbasecondition(),
           {base, direction, dm.currentuserid});
    int id = 0;
    if (!q.eof()) {
        id = q.field("ID").asinteger();
        // Clamped so that the table choice stays defined: a stored 0 becomes 1 and a stored 7
        // becomes 5.
        o.countofanswers = std::clamp(q.field("COUNTOFANSWERS").asinteger(), 1, MAXCOUNTOFANSWERS);
        o.onlysuccessive = q.field("ONLYSUCESSIVEANSWERS").asflag();
    }
    q.close();
    // Without an options row, the records are not read and the default tables are returned.
    if (id == 0) return o;
    q.open(QStringLiteral("SELECT OUTPUTSTAGE1,DELAY1,OUTPUTSTAGE2,DELAY2 FROM LXLEARNINGRECORDS "
                          "WHERE LEARNINGOPTIONSID=? ORDER BY NUMBER"),
           {id});
    // Records are read in NUMBER order. If there are fewer than 25 rows, the remaining entries
    // keep their defaults, and any extra rows are ignored. Only the first five rows fill the
    // one-answer table.
    for (int i = 0; i < 25 && !q.eof(); ++i, q.next()) {
        o.outputstage2[i] = q.field("OUTPUTSTAGE2").asinteger();
        o.delay2[i] = q.field("DELAY2").asinteger();
        if (i < 5) {
            o.outputstage1[i] = q.field("OUTPUTSTAGE1").asinteger();
            o.delay1[i] = q.field("DELAY1").asinteger();
        }
    }
    q.close();
    return o;
}

Tretainingoptions loadretainingoptions(TVdatamodule& dm, int base, int direction) {
    Tretainingoptions o;
    TMyDataSet q(dm.database);
    q.open(QStringLiteral(
               "SELECT ID,COUNTOFSTAGES FROM LXRETAININGOPTIONS WHERE BASEID=? AND DIRECTION=? AND ") +
               ownbasecondition(),
           {base, direction, dm.currentuserid});
    int id = 0;
    if (!q.eof()) {
        id = q.field("ID").asinteger();
        // Clamped to 1..10, so recordindex never reaches past the 50 records.
        o.countofstages = std::clamp(q.field("COUNTOFSTAGES").asinteger(), 1, MAXCOUNTOFSTAGES);
    }
    q.close();
    if (id == 0) return o;
    q.open(QStringLiteral(
               "SELECT OUTPUTSTAGE,DELAY,ONLYSUCESSIVEANSWERS,REPETITIONS FROM LXRETAININGRECORDS "
               "WHERE RETAININGOPTIONSID=? ORDER BY NUMBER"),
           {id});
    // As with the learning records, missing rows keep the defaults and rows beyond 50 are ignored.
    for (int k = 0; k < RETAININGRECORDS && !q.eof(); ++k, q.next()) {
        o.outputstage[k] = q.field("OUTPUTSTAGE").asinteger();
        o.delay[k] = q.field("DELAY").asinteger();
        o.onlysuccessive[k] = q.field("ONLYSUCESSIVEANSWERS").asflag();
        o.repetitions[k] = q.field("REPETITIONS").asinteger();
    }
    q.close();
    return o;
}

namespace {

// The tables of one kind of options: the options row and its numbered records.
struct OptionsTables {
    QString options;      // LXLEARNINGOPTIONS, LXRETAININGOPTIONS
    QString records;      // LXLEARNINGRECORDS, LXRETAININGRECORDS
    QString parentcolumn; // the records' column naming the options row
};

// Stores one record of options for a base and direction in one transaction: no rows
// for the defaults; otherwise one options row (made when missing, then updated with
// settings) and the records written anew by insertrecords(id).
bool saveoptionsrows(TVdatamodule& dm, const OptionsTables& tables, int base, int direction,
                     bool isdefault, const QString& settings, SqlParams settingvalues,
                     const std::function<bool(int)>& insertrecords) {
    // The transaction is opened before the ownership check, and a base that is not the user's
    // returns false with nothing committed.
    FbTransaction t(dm.database);
    if (!isownbase(dm, base)) return false;
    int id = optionsid(dm, tables.options, base, direction);
    const QString deleterecords =
        QStringLiteral("DELETE FROM %1 WHERE %2=?").arg(tables.records, tables.parentcolumn);
    if (isdefault) {
        // executequery yields true on failure, as failed shows, and || stops at the first failure
        // so later deletes are not run.
        const bool failed =
            dm.executequery(QStringLiteral("DELETE FROM %1 WHERE ID=?").arg(tables.options),
                            {id}) ||
            dm.executequery(deleterecords, {id});
        return finish(dm, t, !failed);
    }
    if (id == 0) {
        // executeinsert yields the new row's id; the UPDATE below then fills in the rest of that
        // row.
        id = dm.executeinsert(
            QStringLiteral("INSERT INTO %1(BASEID) VALUES(?)").arg(tables.options), {base});
        // No row was made: nothing may be written under id 0.
        if (id == 0) return false;
    }
    // The parameters are built to match the UPDATE placeholders: base, direction, the settings
    // values, then id. For learning options they are base, direction, count, flag, id.
    settingvalues.prepend(direction);
    settingvalues.prepend(base);
    settingvalues.append(id);
    const bool failed =
        dm.executequery(QStringLiteral("UPDATE %1 SET BASEID=?,DIRECTION=?,%2 WHERE ID=?")
                            .arg(tables.options, settings),
                        settingvalues) ||
        dm.executequery(deleterecords, {id}) || !insertrecords(id);
    return finish(dm, t, !failed);
}

} // namespace

bool savelearningoptions(TVdatamodule& dm, const Tlearningoptions& o, int base, int direction) {
    const OptionsTables tables{QStringLiteral("LXLEARNINGOPTIONS"),
                               QStringLiteral("LXLEARNINGRECORDS"),
                               QStringLiteral("LEARNINGOPTIONSID")};
    return saveoptionsrows(
        dm, tables, base, direction, o.isdefault(),
        QStringLiteral("COUNTOFANSWERS=?,ONLYSUCESSIVEANSWERS=?"),
        {o.countofanswers, o.onlysuccessive ? 1 : 0}, [&](int id) {
            const QString insert = QStringLiteral(
                "INSERT INTO LXLEARNINGRECORDS(LEARNINGOPTIONSID,NUMBER,OUTPUTSTAGE1,"
                "DELAY1,OUTPUTSTAGE2,DELAY2) VALUES(?,?,?,?,?,?)");
            // Writes 25 rows numbered 1..25; rows 6 to 25 carry 0 in the one-answer columns.
            for (int i = 0; i < 25; ++i) {
                // Only the first five rows carry the one-answer table.
                const int stage1 = i < 5 ? o.outputstage1[i] : 0;
                const int delay1 = i < 5 ? o.delay1[i] : 0;
                if (dm.executequery(insert,
                                    {id, i + 1, stage1, delay1, o.outputstage2[i], o.delay2[i]}))
                    return false;
            }
            return true;
        });
}

bool saveretainingoptions(TVdatamodule& dm, const Tretainingoptions& o, int base, int direction) {
    const OptionsTables tables{QStringLiteral("LXRETAININGOPTIONS"),
                               QStringLiteral("LXRETAININGRECORDS"),
                               QStringLiteral("RETAININGOPTIONSID")};
    return saveoptionsrows(
        dm, tables, base, direction, o.isdefault(), QStringLiteral("COUNTOFSTAGES=?"),
        {o.countofstages}, [&](int id) {
            const QString insert = QStringLiteral(
                "INSERT INTO LXRETAININGRECORDS(RETAININGOPTIONSID,NUMBER,OUTPUTSTAGE,"
                "DELAY,ONLYSUCESSIVEANSWERS,REPETITIONS) VALUES(?,?,?,?,?,?)");
            // Writes all 50 records, including those of stages beyond countofstages, so they are
            // kept when the count is raised again later.
            for (int k = 0; k < RETAININGRECORDS; ++k)
                if (dm.executequery(insert, {id, k + 1, o.outputstage[k], o.delay[k],
                                             o.onlysuccessive[k] ? 1 : 0, o.repetitions[k]}))
                    return false;
            return true;
        });
}

bool savedirectionoptions(TVdatamodule& dm, const Tlearningoptions& learning,
                          const Tretainingoptions& retaining, int base, int direction) {
    // Retaining options are saved only after the learning options succeed, and t is committed only
    // when both have succeeded.
    FbTransaction t(dm.database);
    const bool ok = savelearningoptions(dm, learning, base, direction) &&
                    saveretainingoptions(dm, retaining, base, direction);
    return finish(dm, t, ok);
}

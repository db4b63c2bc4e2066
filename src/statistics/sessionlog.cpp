/*
 * Reads and deletes the logged-in user's session log rows for one base and direction. Both
 * functions first ask ownsbase whether the base belongs to dm.currentuserid, so a foreign or
 * unknown base reads as empty and nothing is deleted. Clearing runs its delete inside an
 * FbTransaction that is committed only after the delete has succeeded.
 */
#include "statistics/sessionlog.h"

#include "app/Udatamodule.h"
#include "statistics/statisticsfigures.h"

QList<Tsessionrow> readsessionlog(TVdatamodule& dm, int base, int direction) {
    QList<Tsessionrow> rows;
    if (!ownsbase(dm, base)) return rows;
    FbStatement q(dm.database,
                  QStringLiteral("SELECT LEARNINGELEMENTS,LEARNEDELEMENTS,LEARNINGTIME,"
                                 "TOTALREPETITIONS,EFFICIENCY,SESSIONDATE FROM LXLOGS WHERE "
                                 "USERID=? AND BASEID=? AND DIRECTION=? ORDER BY SESSIONDATE"));
    // The values follow the placeholders in order: user, base, direction.
    q.open({dm.currentuserid, base, direction});
    while (q.fetch()) {
        Tsessionrow r;
        // The integer columns are read as 64-bit values and narrowed to int.
        r.learningelements = static_cast<int>(q.toint64(0));
        r.learnedelements = static_cast<int>(q.toint64(1));
        r.learningtime = q.todouble(2);
        r.totalrepetitions = static_cast<int>(q.toint64(3));
        r.efficiency = static_cast<int>(q.toint64(4));
        r.sessiondate = q.todouble(5);
        rows.append(r);
    }
    q.close();
    return rows;
}

Tclearlogs clearlogs(TVdatamodule& dm, int base, int direction, bool listed) {
    if (!listed || !ownsbase(dm, base)) return Tclearlogs::nothing;
    if (!dm.showprompt(true, QStringLiteral("Do you really want to clear logs ?")))
        return Tclearlogs::cancelled;
    FbTransaction transaction(dm.database);
    // A true result from executequery is taken as failure: the function returns before commit is
    // reached.
    if (dm.executequery(
            QStringLiteral("DELETE FROM LXLOGS WHERE USERID=? AND BASEID=? AND DIRECTION=?"),
            {dm.currentuserid, base, direction}))
        return Tclearlogs::failed;
    try {
        transaction.commit();
    } catch (const FbError& e) {
        dm.showprompt(false, QStringLiteral("Executing query error - ") + e.message());
        return Tclearlogs::failed;
    }
    return Tclearlogs::cleared;
}

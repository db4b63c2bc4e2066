/*
 * Runs the stored procedures that keep LXELEMENTCOUNTS up to date. The fold runs in a snapshot
 * transaction of its own, and the block counting runs inside the caller's transaction. Each
 * wrapper takes its statement text from the matching ...sql() function.
 */
#include "store/elementcounts.h"

#include "store/fbdatabase.h"

bool foldelementcounts(FbDatabase& db)
{
    // The fold refuses while an FbTransaction is active, because its statement would otherwise
    // join that transaction. Any FbError, such as a nowait lock conflict, only gives false.
    if (!db.isopen() || db.activetransaction()) return false;
    try {
        FbTransaction transaction(db, FbDatabase::Isolation::snapshotnowait);
        db.execute(QStringLiteral("EXECUTE PROCEDURE LXFOLDELEMENTCOUNTS"));
        transaction.commit();
        return true;
    } catch (const FbError&) {
        return false;
    }
}

QString countelementslatersql()
{
    return QStringLiteral("EXECUTE PROCEDURE LXCOUNTLATER(?,?)");
}

QString countelementsnowsql()
{
    return QStringLiteral("EXECUTE PROCEDURE LXCOUNTBLOCK");
}

void countelementslater(FbDatabase& db, qint64 first, qint64 last)
{
    db.execute(countelementslatersql(), {first, last});
}

void countelementsnow(FbDatabase& db)
{
    db.execute(countelementsnowsql());
}

void settleelementcounts(FbDatabase& db)
{
    if (db.activetransaction()) countelementsnow(db);
}

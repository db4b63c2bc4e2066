/*
 * Builds a new user's sample bases in the database. createsamplebases first stores two nested
 * folders, then creates each numbered base inside the inner one in turn. Each base is stored
 * through savebaseparameters and given fixed session settings. It is then filled by one INSERT ...
 * SELECT that copies the rows of its delivered table with fresh ids and order numbers. All of a
 * base's writes run inside one transaction, and the commit is reached only when every step has
 * succeeded.
 */
#include "knowledge/samplebases.h"

#include "app/Udatamodule.h"
#include "knowledge/baseparameters.h"
#include "knowledge/myelements.h"

int createsamplefolders(TVdatamodule& dm, int u) {
    const QString insert = QStringLiteral(
        "INSERT INTO LXSTRUCTURE (USERID, PARENTFOLDERID, FOLDERNAME) VALUES (?, ?, ?)");
    // The outer folder is stored with parent 0, and its returned id becomes the parent of the
    // inner folder, whose id is what the caller gets.
    const int samples = dm.executeinsert(insert, {u, 0, QStringLiteral("Sample bases")});
    return dm.executeinsert(insert, {u, samples, QStringLiteral("German")});
}

int createsamplebase(TVdatamodule& dm, int u, int folder, int n) {
    // Numbers outside 1..samplebasecount are refused before anything is written, so the table name
    // built from n below is always one of the delivered tables.
    if (n < 1 || n > samplebasecount) return 0;
    // The defaults of a new base with the sets, face and charset of the samples.
    TBaseParameters p;
    setdefaultbaseparameters(p, QStringLiteral("Tahoma"), 0, false, false, false);
    p.name = QStringLiteral("learn english %1").arg(n);
    p.set1name = QStringLiteral("English");
    p.set2name = QStringLiteral("German");
    p.user = u;
    p.folder = folder;
    try {
        FbTransaction transaction(dm.database);
        const int base = savebaseparameters(dm, p, 0);
        // A zero id means the base was not stored; returning here skips the commit.
        if (base == 0) return 0;
        // Session settings: direction 0, writing on, all elements, error sound on,
        // errors in red, groups of 20.
        if (dm.executequery(
                QStringLiteral(
                    "UPDATE LXBASES SET LEARNINGDIRECTION=?,WRITING=?,ONLYSELECTEDITEMS=?,"
                    "ERRORSOUND=?,ERRORFONTCOLOR=?,ELEMENTSINGROUP=? "
                    "WHERE ID=? AND USERID=?"),
                {0, 1, 0, 1, 255, 20, base, u}))
            return 0;
        // The table names are the program's own (n is 1..3).
        TMyDataSet rows(dm.database);
        rows.open(QStringLiteral("SELECT COUNT(*) AS N FROM LXSAMPLE%1").arg(n));
        const int count = rows.field("N").asinteger();
        rows.close();
        // One block of consecutive IDs, counted up from m + 1.
        const int m = count > 0 ? newelementids(dm, count) - 1 : 0;
        // ROW_NUMBER over the delivered ID order supplies both the id offset and ORDERID 1, 2,
        // .... COALESCE turns missing texts into empty strings, and every status, stage and answer
        // column of both directions starts at 0. A true result from executequery is taken as
        // failure here.
        if (dm.executequery(
                QStringLiteral(
                    "INSERT INTO "
                    "LXELEMENTS(ID,ORDERID,BASEID,ELEMENT1,ELEMENT2,TRANSCRIPTION,SOUND,"
                    "DESCRIPTION,"
                    "STATUS1,CURRENTREPETITION1,STAGE1,NEXTACTIVITY1,REPETITION1,INITIALVALUE1,"
                    "FIRSTANSWER1,"
                    "SECONDANSWER1,STATUS2,CURRENTREPETITION2,STAGE2,NEXTACTIVITY2,REPETITION2,"
                    "INITIALVALUE2,"
                    "FIRSTANSWER2,SECONDANSWER2) "
                    "SELECT CAST(? AS INTEGER) + ROW_NUMBER() OVER (ORDER BY ID), ROW_NUMBER() "
                    "OVER (ORDER BY ID), "
                    "CAST(? AS INTEGER), COALESCE(ELEMENT1,''), COALESCE(ELEMENT2,''), '', '', "
                    "COALESCE(DESCRIPTION,''), 0,0,0,0,0,0,0,0, 0,0,0,0,0,0,0,0 FROM LXSAMPLE%1")
                    .arg(n),
                {m, base}))
            return 0;
        transaction.commit();
        return base;
    } catch (const FbError& e) {
        // A database error from any step is reported to the user and gives 0, without a commit.
        dm.showprompt(false, QStringLiteral("Executing query error - ") + e.message());
        return 0;
    }
}

void createsamplebases(TVdatamodule& dm, int u) {
    const int folder = createsamplefolders(dm, u);
    for (int n = 1; n <= samplebasecount; ++n)
        createsamplebase(dm, u, folder, n);
}

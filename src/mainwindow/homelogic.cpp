/*
 * Works out home page state without widgets: which buttons are enabled, which base opens first,
 * and the counts and text of the summary line. Queries go through the data module's shared
 * datasets, sharedquery1 for the base and sharedquery2 for the counts. Each dataset is closed
 * before the function returns, so the next caller finds it free. The counts come from
 * LXELEMENTCOUNTS after settleelementcounts has run.
 */
#include "mainwindow/homelogic.h"

#include "app/Udatamodule.h"
#include "store/elementcounts.h"

HomeButtons HomeButtons::compute(bool hasbase, int count, int row, const QString& soundpath) {
    HomeButtons b;
    b.add = hasbase;
    if (!hasbase || count <= 0) return b;
    b.previous = row > 0;
    // With 3 elements, row 0 enables next only and row 2 enables previous only; row -1 enables
    // next but not remove.
    b.next = row < count - 1;
    b.remove = row >= 0;
    b.search = true;
    b.edit = true;
    b.play = !soundpath.trimmed().isEmpty();
    return b;
}

int choosestartbase(TVdatamodule& dm, const QString& storedbaseid) {
    TMyDataSet& q = dm.sharedquery1;
    bool ok = false;
    const int stored = storedbaseid.trimmed().toInt(&ok);
    // The stored id is checked together with the user's id, so a base of another user falls
    // through to the first base by name.
    if (ok && stored > 0) {
        q.open(QStringLiteral("SELECT ID FROM LXBASES WHERE ID=? AND USERID=?"),
               {stored, dm.currentuserid});
        const bool found = !q.eof();
        q.close();
        if (found) return stored;
    }
    q.open(QStringLiteral("SELECT ID FROM LXBASES WHERE USERID=? ORDER BY NAME"),
           {dm.currentuserid});
    const int first = q.eof() ? 0 : q.field("ID").asinteger();
    q.close();
    return first;
}

SummaryCounts SummaryCounts::read(TVdatamodule& dm, int base, int today) {
    // From the per-base counts the database keeps (LXELEMENTCOUNTS): a few rows per base
    // instead of every element.
    SummaryCounts c;
    settleelementcounts(dm.database);
    TMyDataSet& q = dm.sharedquery2;
    // condition is appended after AND; params must give base and direction first, then any values
    // for the condition's own placeholders.
    auto sum = [&](const QString& condition, const SqlParams& params) {
        q.open(QStringLiteral("SELECT SUM(ELEMENTS) AS ELSUM FROM LXELEMENTCOUNTS WHERE BASEID=? "
                              "AND DIRECTION=? AND ") +
                   condition,
               params);
        const int n = q.field("ELSUM").asinteger();
        q.close();
        return n;
    };
    for (int d = 0; d < 2; ++d) {
        c.learned[d] = sum(QStringLiteral("STATUS=3"), {base, d});
        c.due[d] = sum(QStringLiteral("STATUS=2 AND DUEDAY<=?"), {base, d, today});
        c.learning[d] = sum(QStringLiteral("STATUS=1"), {base, d});
    }
    return c;
}

int countelementsbystatus(TVdatamodule& dm, int base, int direction, int status) {
    settleelementcounts(dm.database);
    TMyDataSet& q = dm.sharedquery2;
    SqlParams params{base, direction};
    QString sql = QStringLiteral(
        "SELECT SUM(ELEMENTS) AS ELSUM FROM LXELEMENTCOUNTS WHERE BASEID=? AND DIRECTION=?");
    // A negative status drops the STATUS filter and sums the rows of every status for the base and
    // direction.
    if (status >= 0) {
        sql += QStringLiteral(" AND STATUS=?");
        params << status;
    }
    q.open(sql, params);
    const int n = q.field("ELSUM").asinteger();
    q.close();
    return n;
}

QString summarytext(int position, int maximum, const QString& set1, const QString& set2,
                    const SummaryCounts& c) {
    // Joined piece by piece: set names may hold anything, "%1" included.
    auto n = [](int v) { return QString::number(v); };
    // Today's repetitions are due plus learning for the direction, so 3 due and 1 learning show 4;
    // direction 0 reads set1 -> set2, direction 1 reads set1 <- set2.
    return QStringLiteral(" Element ") + n(position) + QLatin1Char('/') + n(maximum) +
           QStringLiteral("     ") + set1 + QStringLiteral(" -> ") + set2 +
           QStringLiteral(" : today repetitions ") + n(c.due[0] + c.learning[0]) +
           QStringLiteral(" learned ") + n(c.learned[0]) + QStringLiteral("  ||  ") + set1 +
           QStringLiteral(" <- ") + set2 + QStringLiteral(" : today repetitions ") +
           n(c.due[1] + c.learning[1]) + QStringLiteral(" learned ") + n(c.learned[1]);
}

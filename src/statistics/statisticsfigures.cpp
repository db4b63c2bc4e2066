/*
 * Turns the counts kept in LXELEMENTCOUNTS and the user's LXLOGS rows into the figures of the
 * statistics pages. Each reader checks ownership first and calls settleelementcounts before
 * querying the counts. Every grouped count row goes through addcountrow into Tstatuscounts::add,
 * which sorts a status into the per-direction totals. The shared countcolumns text holds the
 * DUEDAY<=? placeholder, so every statement built on it binds today before its own values.
 */
#include "statistics/statisticsfigures.h"

#include "app/Udatamodule.h"
#include "store/dbtext.h"
#include "store/elementcounts.h"

#include <QHash>
#include <algorithm>

namespace {

// The kept counts grouped by direction and status, with the due part and the repetitions.
// whereclause selects the rows; params are its values after today's day number.
const QString countcolumns = QStringLiteral(
    "DIRECTION,STATUS,SUM(ELEMENTS) AS N,SUM(CASE WHEN DUEDAY<=? THEN ELEMENTS ELSE 0 END) AS "
    "DUE,SUM(REPETITIONS) AS REPS FROM LXELEMENTCOUNTS ");

// first is the index of the DIRECTION column: 0 when the statement starts with countcolumns, 1
// when BASEID comes before it. The next four columns are STATUS, N, DUE and REPS, in countcolumns
// order.
void addcountrow(Tstatuscounts& c, const FbStatement& q, int first) {
    c.add(static_cast<int>(q.toint64(first)), static_cast<int>(q.toint64(first + 1)),
          q.toint64(first + 2), q.toint64(first + 3), q.toint64(first + 4));
}

} // namespace

bool ownsbase(TVdatamodule& dm, int base) {
    // A base or user id of zero or below is rejected without a query.
    if (base <= 0 || dm.currentuserid <= 0) return false;
    FbStatement q(dm.database, QStringLiteral("SELECT ID FROM LXBASES WHERE ID=? AND USERID=?"));
    q.open({base, dm.currentuserid});
    // Any fetched row means the pair exists; the ID itself is never read.
    const bool found = q.fetch();
    q.close();
    return found;
}

void Tstatuscounts::add(int direction, int status, qint64 n, qint64 duecount, qint64 reps) {
    // Rows of any other direction are dropped entirely, from the total as well.
    if (direction != 0 && direction != 1) return;
    const int d = direction;
    // total is summed from direction 0 rows only, whatever their status, and tolearn subtracts
    // each direction's parts from this one total.
    if (d == 0) total += n;
    repetitions[d] += reps;
    // Status 1 adds to inrepetition and outstanding. Status 2 adds all its elements to
    // inrepetition but only its due part to due, so n = 10 with duecount = 3 adds 10 and 3. Status
    // 3 adds to learned. Any other status adds only to total and repetitions.
    if (status == 1) {
        inrepetition[d] += n;
        outstanding[d] += n;
    } else if (status == 2) {
        inrepetition[d] += n;
        due[d] += duecount;
    } else if (status == 3) {
        learned[d] += n;
    }
}

Tgeneralfigures readgeneralfigures(TVdatamodule& dm, int base, int today) {
    Tgeneralfigures f;
    if (!ownsbase(dm, base)) return f;
    settleelementcounts(dm.database);
    FbStatement counts(dm.database, QStringLiteral("SELECT ") + countcolumns +
                                        QStringLiteral("WHERE BASEID=? GROUP BY DIRECTION,STATUS"));
    // today fills the placeholder of countcolumns, then base fills the WHERE.
    counts.open({today, base});
    while (counts.fetch()) addcountrow(f.counts, counts, 0);
    counts.close();

    FbStatement logs(dm.database,
                     QStringLiteral("SELECT DIRECTION,SUM(LEARNINGTIME),COUNT(ID) FROM LXLOGS "
                                    "WHERE BASEID=? AND USERID=? GROUP BY DIRECTION"));
    logs.open({base, dm.currentuserid});
    while (logs.fetch()) {
        const qint64 d = logs.toint64(0);
        // Log rows of a direction other than 0 or 1 are skipped, so d stays a valid index into the
        // two-element arrays.
        if (d != 0 && d != 1) continue;
        f.totaltime[d] = logs.todouble(1);
        f.sessions[d] = logs.toint64(2);
    }
    logs.close();
    return f;
}

int Trepetitionplan::percent(int direction, int row) const {
    const qint64 top = maximum[direction];
    // A direction with no elements (maximum 0), or a row outside the forty days, gives 0.
    if (top <= 0 || row < 0 || row >= plandays) return 0;
    // Integer division truncates: a count of 7 against a maximum of 9 gives 700 / 9 = 77.
    return static_cast<int>(counts[direction][row] * 100 / top);
}

Trepetitionplan readrepetitionplan(TVdatamodule& dm, int base, int today) {
    Trepetitionplan plan;
    if (!ownsbase(dm, base)) return plan;
    settleelementcounts(dm.database);
    // WHOLEDAY is the day a due date falls on (its integer part): day i of the plan is the
    // half-open range from today + i to today + i + 1. A row kept before the whole days
    // were (no repetitions; the next fold counts it again) goes by its due day.
    FbStatement q(dm.database,
                  QStringLiteral("SELECT DIRECTION,STATUS,DUEON,SUM(ELEMENTS) FROM (SELECT DIRECTION,"
                                 "STATUS,ELEMENTS,CASE WHEN REPETITIONS IS NULL THEN DUEDAY ELSE "
                                 "WHOLEDAY END AS DUEON FROM LXELEMENTCOUNTS WHERE BASEID=? AND "
                                 "(STATUS=1 OR (STATUS=2 AND DUEDAY<=?))) GROUP BY DIRECTION,STATUS,DUEON"));
    // Status 2 rows due after today + plandays are filtered out by the database. Overdue rows have
    // no lower bound.
    q.open({base, today + plandays});
    while (q.fetch()) {
        const qint64 d = q.toint64(0);
        if (d != 0 && d != 1) continue;
        // Status 1 rows always land on row 0. A status 2 row lands on its due day minus today,
        // clamped at 0: with today 45000, a DUEON of 45003 gives row 3 and 44990 gives row 0.
        const qint64 row = q.toint64(1) == 1 ? 0 : std::max<qint64>(0, q.toint64(2) - today);
        // Rows past the last plan day are dropped. The += merges the several groups that fall on
        // row 0.
        if (row < plandays) plan.counts[d][row] += q.toint64(3);
    }
    q.close();
    // maximum is the largest single day of each direction, which percent treats as 100.
    for (int d = 0; d < 2; ++d)
        for (qint64 n : plan.counts[d]) plan.maximum[d] = std::max(plan.maximum[d], n);
    return plan;
}

QList<Tbasesummaryrow> readbasessummary(TVdatamodule& dm, int today) {
    QList<Tbasesummaryrow> rows;
    if (dm.currentuserid <= 0) return rows;
    FbStatement bases(dm.database,
                      QStringLiteral("SELECT ID,NAME,SET1NAME,SET2NAME FROM LXBASES WHERE "
                                     "USERID=? ORDER BY NAME"));
    bases.open({dm.currentuserid});
    // index maps a base id to its position in rows, which keep the ORDER BY NAME.
    QHash<int, qsizetype> index;
    while (bases.fetch()) {
        Tbasesummaryrow r;
        r.id = static_cast<int>(bases.toint64(0));
        r.name = fromdbtext(bases.tobytes(1));
        r.set1name = fromdbtext(bases.tobytes(2));
        r.set2name = fromdbtext(bases.tobytes(3));
        index.insert(r.id, rows.size());
        rows.append(r);
    }
    bases.close();
    // With no bases, the counts query is never run.
    if (rows.isEmpty()) return rows;

    // Every base's counts in one read.
    QList<Tstatuscounts> counts(rows.size());
    settleelementcounts(dm.database);
    FbStatement q(dm.database, QStringLiteral("SELECT BASEID,") + countcolumns +
                                   QStringLiteral("WHERE BASEID IN (SELECT ID FROM LXBASES WHERE "
                                                  "USERID=?) GROUP BY BASEID,DIRECTION,STATUS"));
    // today again fills the DUE placeholder first, then the user id fills the subquery.
    q.open({today, dm.currentuserid});
    while (q.fetch()) {
        const auto at = index.constFind(static_cast<int>(q.toint64(0)));
        // Count rows whose base id is not in index are ignored.
        if (at != index.cend()) addcountrow(counts[*at], q, 1);
    }
    q.close();
    // counts[i] lines up with rows[i] through index; today's work per direction is due plus
    // outstanding.
    for (qsizetype i = 0; i < rows.size(); ++i) {
        rows[i].total = counts[i].total;
        for (int d = 0; d < 2; ++d) {
            rows[i].today[d] = counts[i].todaywork(d);
            rows[i].learned[d] = counts[i].learned[d];
        }
    }
    return rows;
}

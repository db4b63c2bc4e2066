/*
 * Compares the counts kept in LXELEMENTCOUNTS with the same figures counted straight from
 * LXELEMENTS, and returns the first mismatch in words or an empty string. elementcountsdiffer
 * walks each given base and both directions. It checks counts by status, then repetitions and
 * whole-day counts when the base has no row with a NULL REPETITIONS, then due-by-day counts.
 * elementcountfiguresdiffer lists every grouped figure from both sides and compares the lists line
 * by line, and elementcountrows reports the shape of the kept rows. Every scalar query goes
 * through number, which reads its one value from a column named N.
 */
#include "support/elementcountcheck.h"

#include "app/Udatamodule.h"

#include <QStringList>
#include <algorithm>

namespace {
// Opens the query, reads field N of the current row and closes it again, so each SQL passed in
// must alias its single value as N.
int number(TVdatamodule& dm, const QString& sql, const SqlParams& params = {})
{
    TMyDataSet q(dm.database);
    q.open(sql, params);
    const int n = q.field("N").asinteger();
    q.close();
    return n;
}
} // namespace

QString elementcountsdiffer(TVdatamodule& dm, const QList<int>& bases, int today)
{
    for (int base : bases)
        for (int d = 0; d < 2; ++d) {
            // d is the direction as LXELEMENTCOUNTS stores it (0 or 1), and s is the column suffix
            // in LXELEMENTS (1 or 2), so direction 0 is checked against STATUS1.
            const QString s = QString::number(d + 1);
            for (int status = 0; status <= 3; ++status) {
                // A NULL status counts as status 0, and statuses 0 through 3 are each compared in
                // turn.
                const int direct = number(dm,
                                          "SELECT COUNT(ID) AS N FROM LXELEMENTS WHERE BASEID=? AND COALESCE(STATUS" +
                                              s + ",0)=?",
                                          {base, status});
                const int kept = number(dm,
                                        "SELECT SUM(ELEMENTS) AS N FROM LXELEMENTCOUNTS WHERE BASEID=? AND "
                                        "DIRECTION=? AND STATUS=?",
                                        {base, d, status});
                if (direct != kept)
                    return QString("base %1 direction %2 status %3: %4 elements, %5 kept")
                        .arg(base)
                        .arg(d)
                        .arg(status)
                        .arg(direct)
                        .arg(kept);
            }
            // Whole days and repetitions, unless the base still has rows kept before
            // them (the next fold counts it again).
            const bool kept = number(dm,
                                     "SELECT COUNT(*) AS N FROM LXELEMENTCOUNTS WHERE BASEID=? AND "
                                     "REPETITIONS IS NULL",
                                     {base}) == 0;
            for (int status = 0; kept && status <= 3; ++status) {
                const int direct = number(dm,
                                          "SELECT COALESCE(SUM(REPETITION" + s + "),0) AS N FROM LXELEMENTS "
                                              "WHERE BASEID=? AND COALESCE(STATUS" + s + ",0)=?",
                                          {base, status});
                const int sum = number(dm,
                                       "SELECT COALESCE(SUM(REPETITIONS),0) AS N FROM LXELEMENTCOUNTS WHERE "
                                       "BASEID=? AND DIRECTION=? AND STATUS=?",
                                       {base, d, status});
                if (direct != sum)
                    return QString("base %1 direction %2 status %3: %4 repetitions, %5 kept")
                        .arg(base)
                        .arg(d)
                        .arg(status)
                        .arg(direct)
                        .arg(sum);
            }
            // Five days, from today - 2 to today + 2. An element counts on a day when its
            // NEXTACTIVITY falls in [day, day + 1): with today 46000, a value of 46000.5 counts on
            // day 46000 and is compared with kept rows whose WHOLEDAY is 46000.
            for (int day = today - 2; kept && day <= today + 2; ++day) {
                const int direct = number(dm,
                                          "SELECT COUNT(ID) AS N FROM LXELEMENTS WHERE BASEID=? AND STATUS" + s +
                                              "=2 AND NEXTACTIVITY" + s + ">=? AND NEXTACTIVITY" + s + "<?",
                                          {base, double(day), double(day + 1)});
                const int onday = number(dm,
                                         "SELECT COALESCE(SUM(ELEMENTS),0) AS N FROM LXELEMENTCOUNTS WHERE "
                                         "BASEID=? AND DIRECTION=? AND STATUS=2 AND WHOLEDAY=?",
                                         {base, d, day});
                if (direct != onday)
                    return QString("base %1 direction %2 due on day %3: %4 elements, %5 kept")
                        .arg(base)
                        .arg(d)
                        .arg(day)
                        .arg(direct)
                        .arg(onday);
            }
            // Cumulative: the elements with NEXTACTIVITY at most day against kept rows with DUEDAY
            // at most day. A value of 46000.5 is counted by day 46001 but not by 46000. This loop
            // runs even when the base still has rows with NULL REPETITIONS.
            for (int day = today - 2; day <= today + 2; ++day) {
                const int direct = number(dm,
                                          "SELECT COUNT(ID) AS N FROM LXELEMENTS WHERE BASEID=? AND STATUS" + s +
                                              "=2 AND NEXTACTIVITY" + s + "<=?",
                                          {base, day});
                const int kept = number(dm,
                                        "SELECT SUM(ELEMENTS) AS N FROM LXELEMENTCOUNTS WHERE BASEID=? AND "
                                        "DIRECTION=? AND STATUS=2 AND DUEDAY<=?",
                                        {base, d, day});
                if (direct != kept)
                    return QString("base %1 direction %2 due by day %3: %4 elements, %5 kept")
                        .arg(base)
                        .arg(d)
                        .arg(day)
                        .arg(direct)
                        .arg(kept);
            }
        }
    // Every base, direction, status and day agreed.
    return {};
}

QString elementcountfiguresdiffer(TVdatamodule& dm)
{
    // Turns every row of a query into one line of text. NULL columns print as NULL, so groups
    // without a due day still compare equal between the two sides.
    auto figures = [&](const QString& sql) {
        QStringList r;
        TMyDataSet q(dm.database);
        q.open(sql);
        while (!q.eof()) {
            QStringList values;
            for (const char* f : {"BASEID", "DIRECTION", "STATUS", "DUEDAY", "WHOLEDAY", "N", "R"})
                values << (q.field(f).isnull() ? QString("NULL") : QString::number(q.field(f).asint64()));
            r << QString("base %1 direction %2 status %3 due day %4 whole day %5: %6 elements, %7 repetitions")
                     .arg(values[0], values[1], values[2], values[3], values[4], values[5], values[6]);
            q.next();
        }
        q.close();
        return r;
    };
    // Kept rows are summed per key, and HAVING drops keys whose totals are both zero, so rows that
    // cancel each other out are not reported.
    const QStringList kept = figures(
        "SELECT BASEID,DIRECTION,STATUS,DUEDAY,WHOLEDAY,SUM(ELEMENTS) AS N,SUM(REPETITIONS) AS R "
        "FROM LXELEMENTCOUNTS GROUP BY 1,2,3,4,5 HAVING SUM(ELEMENTS)<>0 OR SUM(REPETITIONS)<>0 "
        "ORDER BY 1,2,3,4,5");
    // Builds a single UNION ALL query: direction 0 from the columns ending in 1 and direction 1
    // from those ending in 2. LXCOUNTDAY with 1 as its last argument gives the DUEDAY column and
    // with 0 the WHOLEDAY column, and elements with a NULL BASEID are left out.
    QString recount;
    for (int d = 0; d < 2; ++d)
        recount += QString("%1SELECT BASEID,%2 AS DIRECTION,COALESCE(STATUS%3,0) AS STATUS,"
                           "LXCOUNTDAY(STATUS%3,NEXTACTIVITY%3,1) AS DUEDAY,"
                           "LXCOUNTDAY(STATUS%3,NEXTACTIVITY%3,0) AS WHOLEDAY,COUNT(*) AS N,"
                           "SUM(COALESCE(REPETITION%3,0)) AS R FROM LXELEMENTS WHERE BASEID IS NOT NULL "
                           "GROUP BY 1,3,4,5")
                       .arg(QString(d == 0 ? "" : " UNION ALL "), QString::number(d), QString::number(d + 1));
    const QStringList counted = figures(recount + " ORDER BY 1,2,3,4,5");
    // Walks to the length of the longer list. A line missing on one side reads "nothing", so an
    // extra group on either side is reported.
    for (qsizetype i = 0; i < std::max(kept.size(), counted.size()); ++i) {
        const QString k = i < kept.size() ? kept[i] : QString("nothing");
        const QString c = i < counted.size() ? counted[i] : QString("nothing");
        if (k != c) return QString("kept %1, counted %2").arg(k, c);
    }
    return {};
}

ElementCountRows elementcountrows(TVdatamodule& dm)
{
    ElementCountRows r;
    r.rows = number(dm, "SELECT COUNT(*) AS N FROM LXELEMENTCOUNTS");
    r.notpositive = number(dm, "SELECT COUNT(*) AS N FROM LXELEMENTCOUNTS WHERE ELEMENTS<=0");
    // Counts the keys held by more than one row. Each group of the inner query is one such key, so
    // 0 means every key has a single row.
    r.split = number(dm, "SELECT COUNT(*) AS N FROM (SELECT BASEID FROM LXELEMENTCOUNTS "
                         "GROUP BY BASEID,DIRECTION,STATUS,DUEDAY,WHOLEDAY HAVING COUNT(*)>1)");
    return r;
}

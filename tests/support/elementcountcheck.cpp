#include "support/elementcountcheck.h"

#include "app/Udatamodule.h"

namespace {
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
            const QString s = QString::number(d + 1);
            for (int status = 0; status <= 3; ++status) {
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
    return {};
}

ElementCountRows elementcountrows(TVdatamodule& dm)
{
    ElementCountRows r;
    r.rows = number(dm, "SELECT COUNT(*) AS N FROM LXELEMENTCOUNTS");
    r.notpositive = number(dm, "SELECT COUNT(*) AS N FROM LXELEMENTCOUNTS WHERE ELEMENTS<=0");
    r.split = number(dm, "SELECT COUNT(*) AS N FROM (SELECT BASEID FROM LXELEMENTCOUNTS "
                         "GROUP BY BASEID,DIRECTION,STATUS,DUEDAY,WHOLEDAY HAVING COUNT(*)>1)");
    return r;
}

/*
 * Collects a finished Tlearningsession's counts into Tsummaryfigures, turns them into whole
 * percents and a clock-style duration for the summary, and writes the session's single LXLOGS row
 * through the data module.
 */
#include "learning/sessionsummary.h"

#include "app/Udatamodule.h"
#include "app/lxdatetime.h"
#include "learning/learningsession.h"

#include <QTime>
#include <cmath>

Tsummaryfigures Tsummaryfigures::of(const Tlearningsession& s, double now) {
    Tsummaryfigures f;
    f.learning = s.sessiontotal;
    f.learned = s.learned();
    f.duration = now - s.start;
    f.repetitions = s.answers;
    f.right = s.right;
    f.wrong = s.wrong;
    return f;
}

int summarypercent(int part, int whole) {
    if (whole == 0) return 0;
    const long double quotient = static_cast<long double>(part) / whole;
    // The quotient is narrowed to float before truncation, so the float's value decides the cut,
    // not the long double's.
    return static_cast<int>(static_cast<float>(quotient * 100));
}

int Tsummaryfigures::learnedshare() const {
    return summarypercent(learned, learning);
}

int Tsummaryfigures::efficiency() const {
    // With right and wrong both 0 the whole is 0 and summarypercent gives 0 rather than dividing.
    return summarypercent(right, right + wrong);
}

QString durationtext(double days, const QString& timeformat) {
    // Whole seconds of the time of day.
    const double fraction = days - std::floor(days);
    // The modulo folds a fraction that rounds up to a full day back to zero: 0.9999999 days is
    // 86399.99 s, llround gives 86400, and 86400 % 86400 shows 00:00:00.
    const int seconds = static_cast<int>(std::llround(fraction * 86400.0)) % 86400;
    return QTime(0, 0).addSecs(seconds).toString(timeformatwithoutzone(timeformat));
}

bool writelogrow(TVdatamodule& dm, int base, int direction, const Tsummaryfigures& f, double now) {
    if (f.repetitions <= 0) return true;
    return !dm.executequery(
        QStringLiteral("INSERT INTO LXLOGS(DIRECTION,USERID,BASEID,LEARNINGELEMENTS,"
                       "LEARNEDELEMENTS,LEARNINGTIME,TOTALREPETITIONS,EFFICIENCY,SESSIONDATE) "
                       "VALUES (?,?,?,?,?,?,?,?,?)"),
        {direction == 1 ? 1 : 0, dm.currentuserid, base, f.learning, f.learned, f.duration,
         f.repetitions, f.efficiency(), now});
}

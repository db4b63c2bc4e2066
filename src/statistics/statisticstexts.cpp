/*
 * Formats the stored day-number values of the statistics as locale texts. Durations and dates both
 * go through split, which rounds to whole seconds and divides the result into a day count and a
 * second of the day. split rejects values outside the calendar span counted from the epoch. The
 * text functions build their clock parts on clocktext and the locale's long time format.
 */
#include "statistics/statisticstexts.h"

#include "app/lxdatetime.h"

#include <cmath>

namespace {

constexpr QDate epoch = QDate::fromJulianDay(2415019); // 30 December 1899
// The calendar's first and last day as day numbers: 1 January 1 and 31 December 9999.
const qint64 firstday = epoch.daysTo(QDate(1, 1, 1));
const qint64 lastday = epoch.daysTo(QDate(9999, 12, 31));

Tdayssplit split(double value, qint64 lowest, qint64 highest) {
    Tdayssplit s;
    // The raw range test allows values up to one day past highest. Rounding can still carry such a
    // value to highest + 1, which the valid test then rejects.
    if (!std::isfinite(value) || value < double(lowest) || value >= double(highest) + 1)
        return s;
    // Whole seconds first: 23:59:59.7 is the next day's midnight.
    const qint64 seconds = std::llround(value * 86400.0);
    // Floor division for negative values: -1 second gives days -1 and seconds 86399, so seconds
    // always ends in 0 to 86399.
    s.days = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
    s.seconds = static_cast<int>(seconds - s.days * 86400);
    s.valid = s.days >= lowest && s.days <= highest;
    return s;
}

} // namespace

Tdayssplit Tdayssplit::ofduration(double days) {
    // A duration starts at 0 and may span at most the calendar's length in days.
    return split(days, 0, lastday - firstday);
}

Tdayssplit Tdayssplit::ofdate(double value) {
    return split(value, firstday, lastday);
}

QString longtimeformat(const QLocale& locale) {
    return timeformatwithoutzone(locale.timeFormat(QLocale::LongFormat));
}

QString clocktext(int seconds, const QLocale& locale) {
    return locale.toString(QTime(0, 0).addSecs(seconds), longtimeformat(locale));
}

QString totaltimetext(double days, const QLocale& locale) {
    const Tdayssplit s = Tdayssplit::ofduration(days);
    if (!s.valid) return {};
    const QString clock = clocktext(s.seconds, locale);
    if (s.days < 1) return clock;
    // For example, 1.5 days gives "1 day(s) " followed by the clock text of 43200 seconds, which
    // is noon.
    return QString::number(s.days) + QStringLiteral(" day(s) ") + clock;
}

QString sessiontimetext(double days, const QLocale& locale) {
    const Tdayssplit s = Tdayssplit::ofduration(days);
    return s.valid ? clocktext(s.seconds, locale) : QString();
}

QString sessiondatetext(double value, const QLocale& locale) {
    const Tdayssplit s = Tdayssplit::ofdate(value);
    if (!s.valid) return {};
    const QString date = locale.toString(epoch.addDays(s.days), QLocale::ShortFormat);
    // A value at exactly midnight shows the date alone.
    if (s.seconds == 0) return date;
    return date + QLatin1Char(' ') + clocktext(s.seconds, locale);
}

QString daytext(int daynumber, const QLocale& locale) {
    return locale.toString(fromdaynumber(daynumber), QLocale::ShortFormat);
}

int headermargin(int panelwidth, int firstwidth, int secondwidth, int arrowwidth) {
    // The 18 is the 9 pixels on each side of the arrow. A panel of 400 with names of 100 and 120
    // and an arrow of 20 gives (400 - 100 - 120 - 20 - 18) / 2 = 71.
    return (panelwidth - firstwidth - secondwidth - arrowwidth - 18) / 2;
}

QString set1caption(const QString& set1name) {
    return set1name + QStringLiteral(" (Set 1)");
}

QString set2caption(const QString& set2name) {
    return set2name + QStringLiteral(" (Set 2)");
}

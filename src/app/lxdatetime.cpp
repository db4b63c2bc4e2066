/*
 * Converts between Qt date-times and the database's day values, where day 0 is 30 December 1899
 * and the fraction is milliseconds over 86,400,000, and keeps the clock that tests can fix.
 * Conversions work in local time.
 */
#include "app/lxdatetime.h"

#include <cmath>

namespace {
// 30 December 1899, made at compile time so that it is right in every static
// initializer (a test's fixed "now" among them).
constexpr QDate epoch = QDate::fromJulianDay(2415019);
constexpr double msecsperday = 86400000.0;
} // namespace

QDateTime Clock::fixed_;

double todatetimevalue(const QDateTime& moment)
{
    const QDateTime local = moment.toLocalTime();
    // Noon on 1 January 1900 is 2 days after the epoch plus 43,200,000 / 86,400,000, giving 2.5.
    const double days = static_cast<double>(epoch.daysTo(local.date()));
    return days + local.time().msecsSinceStartOfDay() / msecsperday;
}

QDateTime fromdatetimevalue(double value)
{
    const double whole = std::floor(value);
    qint64 msecs = std::llround((value - whole) * msecsperday);
    QDate date = epoch.addDays(static_cast<qint64>(whole));
    // Rounding can carry a fraction just under 1 up to 86,400,000 ms. That becomes midnight of the
    // next day, since QTime cannot hold 24:00.
    if (msecs >= 86400000) {
        date = date.addDays(1);
        msecs -= 86400000;
    }
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(static_cast<int>(msecs)));
}

int todaynumber(const QDate& date)
{
    return static_cast<int>(epoch.daysTo(date));
}

QDate fromdaynumber(int day)
{
    return epoch.addDays(day);
}

QString timeformatwithoutzone(const QString& format)
{
    QString out;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == QLatin1Char('\'')) quoted = !quoted;
        if (quoted || c != QLatin1Char('t')) {
            out += c;
            continue;
        }
        while (i + 1 < format.size() && format[i + 1] == QLatin1Char('t')) ++i;
        while (!out.isEmpty() && out.back().isSpace()) out.chop(1);
        while (i + 1 < format.size() && format[i + 1].isSpace()) ++i;
        // The run of t's and the blanks on both sides are dropped. One space rejoins the parts
        // only when text stands on both sides, so "hh:mm t" gives "hh:mm" and "hh:mm t ss" gives
        // "hh:mm ss".
        if (!out.isEmpty() && i + 1 < format.size()) out += QLatin1Char(' ');
    }
    return out;
}

QDateTime Clock::now()
{
    // An invalid fixed_, the default, falls through to the system clock.
    return fixed_.isValid() ? fixed_ : QDateTime::currentDateTime();
}

void Clock::setnow(const QDateTime& moment)
{
    fixed_ = moment;
}

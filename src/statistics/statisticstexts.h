// The texts of the statistics pages: durations, session dates, calendar days, and the
// placing of the set names in a direction header. No widgets.
#pragma once

#include <QLocale>
#include <QString>

// A stored date-time or duration (days, the fraction the time of day) rounded to the
// second and split into whole days and the second of the day. Not valid when the value
// is not finite or lies outside the calendar (before 1 January 1 or after 31 December
// 9999, or below 0 for a duration).
struct Tdayssplit {
    bool valid = false;
    qint64 days = 0;  // whole days (since 30 December 1899 for a date)
    int seconds = 0;  // 0 .. 86399
    static Tdayssplit ofduration(double days);
    static Tdayssplit ofdate(double value);
};

// The locale's long time format without a time zone.
QString longtimeformat(const QLocale& locale = QLocale());
// The clock time of a second of the day in that format.
QString clocktext(int seconds, const QLocale& locale = QLocale());

// The total time of the general summary: the clock time of the time-of-day part, led by
// "<days> day(s) " when the duration holds a whole day or more. Empty when not valid.
QString totaltimetext(double days, const QLocale& locale = QLocale());
// The time of one session: the clock time of its time-of-day part only (a session of 25
// hours shows one hour). Empty when not valid.
QString sessiontimetext(double days, const QLocale& locale = QLocale());
// When a session was held: the short date and the long time, the time left out at
// exactly midnight. Empty when not valid.
QString sessiondatetext(double value, const QLocale& locale = QLocale());
// A day of the planned repetitions, in the short date format.
QString daytext(int daynumber, const QLocale& locale = QLocale());

// The left margin of the first set name in a direction header of the given width: the two
// names and the arrow centred with 9 pixels on each side of the arrow.
int headermargin(int panelwidth, int firstwidth, int secondwidth, int arrowwidth);

// " (Set 1)" and " (Set 2)" after the set names.
QString set1caption(const QString& set1name);
QString set2caption(const QString& set2name);

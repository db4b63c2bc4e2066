// Date-times as the database keeps them: days since 30 December 1899, the fraction
// being the time of day. "Now" and "today" come from Clock, which tests can set.
#pragma once

#include <QDate>
#include <QDateTime>

double todatetimevalue(const QDateTime& moment);   // local time
QDateTime fromdatetimevalue(double value);
int todaynumber(const QDate& date);                // whole day number of a date
QDate fromdaynumber(int day);

// A time format without its time-zone part ("t", with the blanks around it), so that a
// duration or a stored local time is not shown with today's zone. Quoted text is kept.
QString timeformatwithoutzone(const QString& format);

class Clock {
public:
    static QDateTime now();
    static double nowvalue() { return todatetimevalue(now()); }
    // Today at midnight, as a whole day number.
    static int today() { return todaynumber(now().date()); }
    // Fixes "now" (tests); an invalid date-time goes back to the system clock.
    static void setnow(const QDateTime& moment);

private:
    static QDateTime fixed_;
};

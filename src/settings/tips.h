// The help screen's files: the tips (lxtips.ini, one tip a line), the tutorial links
// (lxhelp.ini, lines "N;;title") and the manual (help/help.pdf), all in the program's
// folder. A missing file means no tips, no links or no manual; nothing in them is ever
// taken for markup.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

// The tips in their order; blank lines are no tips.
QStringList readtips(const QString& path);
// The tip to show first (1-based) after the tip stored under TIPID was shown last: the
// next one, the first after the last, the first when TIPID is no number or not above 0.
// 0 when there are no tips.
int firsttipnumber(const QString& tipid, int count);

// One tutorial link.
struct Thelplink {
    int nr = 0;    // the tutorial's number; 0 when the line gives none
    QString title; // shown as "<line number>. <title>"
};
constexpr int maxhelplinks = 9;
// "12;;Your first base" gives 12 and "Your first base"; a line without ";;" gives 0 and
// the line from its second character on.
Thelplink parsehelplink(const QString& line);
// The links of the file's lines in order, blank lines skipped, at most maxhelplinks.
QList<Thelplink> readhelplinks(const QString& path);

// Where a tutorial link leads. With a site (the setting TUTORIALSITE, an http or https
// address) the site's page "tutorial.php?nr=" N; otherwise our own walk-through
// help/tutorial<N>.html in the program's folder. Invalid when there is none to open.
QUrl tutorialaddress(const QString& site, int nr, const QString& programdir);
// The manual, help/help.pdf in the program's folder.
QString helpmanualpath(const QString& programdir);

/*
 * Turns one element's stored state in one direction into the panel's texts: a status name, a stage
 * name only while the element is retaining within the direction's stages, a progress percent, and
 * the next activity date with the days left.
 */
#include "mainwindow/infopanel.h"

#include "app/lxdatetime.h"
#include "knowledge/myelements.h"
#include "learning/learningoptions.h"

#include <algorithm>
#include <cmath>
#include <QLocale>

Infopaneltexts Infopaneltexts::compute(const Myelementstate& e, int n, int today) {
    Infopaneltexts t;
    switch (e.status) {
    case 1:
        t.status = QStringLiteral("LEARNING");
        break;
    case 2:
        t.status = QStringLiteral("RETAINING");
        break;
    case 3:
        t.status = QStringLiteral("REMEMBERED");
        break;
    default:
        t.status = QStringLiteral("-");
        break;
    }

    const int s = e.stage;
    if (s == 0 || e.status == 0 || e.status == 1)
        t.stage = QStringLiteral("-");
    else if (n < s)
        t.stage = QStringLiteral("REMEMBERED");
    else if (e.status == 2)
        t.stage = stagename(s);
    else
        t.stage = QStringLiteral("REMEMBERED");

    // With 5 stages, stage 3 gives 3/6, which is 50 percent, and stage 5 gives 83; 100 comes only
    // from the cap or from status 3.
    double p = static_cast<double>(s) / (n + 1) * 100.0;
    p = std::min(p, 100.0);
    if (e.status == 0) p = 0;
    if (e.status == 3) p = 100;
    t.progress = std::max(0, static_cast<int>(p));

    t.nextactivity = QStringLiteral("-");
    if (s != 0 && s <= n && e.status == 2 && e.nextactivity > 0) {
        // floor drops the time of day; max keeps an overdue element at 0 days left.
        const int day = static_cast<int>(std::floor(e.nextactivity));
        const int left = std::max(0, day - today);
        t.nextactivity = QLocale().toString(fromdaynumber(day), QLocale::ShortFormat) +
                         QStringLiteral(" IN ") + QString::number(left) + QStringLiteral(" day(s)");
    }
    t.repetition = QString::number(e.repetition);
    return t;
}

QString infonumber(int row) {
    return QStringLiteral("Item nr ") + QString::number(row);
}

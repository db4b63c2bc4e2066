// The texts of the home page's info panel for one element and one direction.
#pragma once

#include <QString>

struct Myelementstate;

struct Infopaneltexts {
    QString status;       // "LEARNING", "RETAINING", "REMEMBERED" or "-"
    QString stage;        // "I".."X", "REMEMBERED" or "-"
    QString nextactivity; // "<short date> IN n day(s)" or "-"
    QString repetition;
    int progress = 0; // whole percent for the bar

    // countofstages: the retaining stages of the direction; today: a whole day number.
    static Infopaneltexts compute(const Myelementstate& s, int countofstages, int today);
};

// "Item nr " and the element's row number in its base.
QString infonumber(int row);

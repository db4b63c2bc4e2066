// Checks the element counts the database keeps (LXELEMENTCOUNTS) against counting the
// elements themselves.
#pragma once

#include <QList>
#include <QString>

class TVdatamodule;

// Every count the program asks for (by base, direction and status, due by each day and
// due on each day from today - 2 to today + 2, the repetitions by status), both ways. Empty when all agree; otherwise the first
// difference, in words.
QString elementcountsdiffer(TVdatamodule& dm, const QList<int>& bases, int today);

// Every figure held (rows summed by base, direction, status, due day and whole day: the
// elements and their repetitions) against the same figures counted from the elements with
// LXCOUNTDAY, over all bases. Empty when they agree; otherwise the first difference.
QString elementcountfiguresdiffer(TVdatamodule& dm);

// The number of count rows, of count rows holding 0 or less, and of figures kept in
// more than one row.
struct ElementCountRows {
    int rows = 0;
    int notpositive = 0;
    int split = 0;
};
ElementCountRows elementcountrows(TVdatamodule& dm);

// TVFgeneralsummary: the page "GENERAL" of the statistics. For one base, a column of
// nine figures for each learning direction, read anew by every refill.
#pragma once

#include "statistics/statisticsfigures.h"

#include <QWidget>

class QLabel;
class TVdatamodule;
class TVdirectionheader;

class TVFgeneralsummary : public QWidget {
    Q_OBJECT
public:
    explicit TVFgeneralsummary(TVdatamodule& dm, QWidget* parent = nullptr);

    // Reads every figure of the current base for the logged-in user and shows them.
    void Refill();
    // The same for another base of the user (the base manager's detailed information).
    void fillfor(int base, const QString& set1name, const QString& set2name);
    // Every value panel empty.
    void blank();
    // Shows figures read elsewhere.
    void showfigures(const Tgeneralfigures& f);

    // The value panel of a row (0 total elements .. 8 sessions) and direction.
    QLabel* valuepanel(int row, int direction) const { return values_[row][direction]; }
    static constexpr int rowcount = 9;

private:
    TVdatamodule& dm_;
    TVdirectionheader* headers_[2];
    QLabel* values_[rowcount][2];
};

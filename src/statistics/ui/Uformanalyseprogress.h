// TVformanalyseprogress: the page "PIE DIAGRAM" of the statistics. For each direction of
// the current base a pie of the elements in repetition, learned and still to learn, with
// a legend of the three counts.
#pragma once

#include "statistics/piechart.h"

#include <QWidget>

class QLabel;
class TVdatamodule;
class TVdirectionheader;

class TVformanalyseprogress : public QWidget {
    Q_OBJECT
public:
    explicit TVformanalyseprogress(TVdatamodule& dm, QWidget* parent = nullptr);

    void Refill();
    const Tpiefigures& figures(int direction) const { return figures_[direction]; }
    // The chart as drawn now.
    QImage chart(int direction) const;
    // Shows figures read elsewhere (blank: empty legend and charts).
    void showfigures(const Tpiefigures (&figures)[2], bool blank = false);

private:
    void drawcharts();

    TVdatamodule& dm_;
    TVdirectionheader* headers_[2];
    QLabel* charts_[2];
    QLabel* legend_[2][3]; // in repetition, learned, to learn
    Tpiefigures figures_[2];
};

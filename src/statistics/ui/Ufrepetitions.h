// TVFrepetitions: the page "REPETITIONS" of the statistics. For each direction of the
// current base, the elements due on each of the forty days from today as bars; "VIEW ..."
// lists the elements of the selected day.
#pragma once

#include "statistics/statisticsfigures.h"

#include <QWidget>

class QLabel;
class TVdatamodule;
class TVdirectionheader;
class TVdrawgrid;
class TVlinklabel;

class TVFrepetitions : public QWidget {
    Q_OBJECT
public:
    explicit TVFrepetitions(TVdatamodule& dm, QWidget* parent = nullptr);

    void Refill();
    // "VIEW ..." under the grid of direction (0 left, 1 right).
    void viewelementsclick(int direction);

    const Trepetitionplan& plan() const { return plan_; }
    TVdrawgrid* grid(int direction) const { return grids_[direction]; }
    // The day the plan was read for.
    int today() const { return today_; }
    // Shows a plan read elsewhere.
    void setplan(const Trepetitionplan& plan, int today);

    TVlinklabel* VLviewelements1 = nullptr;
    TVlinklabel* VLviewelements2 = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void paintrow(int direction, QPainter& p, int row, const QRect& rect, bool selected);
    void fitdateheadings();

    TVdatamodule& dm_;
    TVdirectionheader* headers_[2];
    TVdrawgrid* grids_[2];
    QLabel* dateheadings_[2];
    QLabel* elementheadings_[2];
    Trepetitionplan plan_;
    int today_ = 0;
};

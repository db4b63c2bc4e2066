// TVFdifficultelements: the page "DIFFICULT ELEMENTS" of the statistics. For each
// direction of the current base, the elements that needed more than ten repetitions,
// with their counts, the most repeated last.
#pragma once

#include "statistics/elementlists.h"
#include "statistics/ui/statisticsparts.h"

#include <QWidget>

class QLabel;
class TVdatamodule;

class TVFdifficultelements : public QWidget {
    Q_OBJECT
public:
    explicit TVFdifficultelements(TVdatamodule& dm, QWidget* parent = nullptr);

    void Refill();

    const Myrepetitionelements& list(int direction) const { return lists_[direction]; }
    TVdrawgrid* grid(int direction) const { return grids_[direction]; }

private:
    void paintrow(int direction, QPainter& p, int row, const QRect& rect, bool selected);

    TVdatamodule& dm_;
    TVdirectionheader* headers_[2];
    TVdrawgrid* grids_[2];
    QLabel* repetitionheadings_[2];
    Myrepetitionelements lists_[2];
    std::unique_ptr<Telementtexts> texts_;
};

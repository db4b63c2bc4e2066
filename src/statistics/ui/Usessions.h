// TVFsessions: the page "SESSIONS" of the statistics. The logged-in user's learning
// sessions in the current base, oldest first, one table per direction, each with
// "CLEAR LOGS" under it.
#pragma once

#include "statistics/sessionlog.h"

#include <QList>
#include <QWidget>

class QLabel;
class TVdatamodule;
class TVdirectionheader;
class TVdrawgrid;
class TVlinklabel;

class TVFsessions : public QWidget {
    Q_OBJECT
public:
    explicit TVFsessions(TVdatamodule& dm, QWidget* parent = nullptr);

    void Refill();
    // "CLEAR LOGS" under the table of direction (0 left, 1 right).
    void clearlogsclick(int direction);

    const QList<Tsessionrow>& rows(int direction) const { return rows_[direction]; }
    // Lists rows read elsewhere in the table of direction.
    void setrows(int direction, QList<Tsessionrow> rows);
    TVdrawgrid* grid(int direction) const { return grids_[direction]; }

    TVlinklabel* VLclearlogs0 = nullptr;
    TVlinklabel* VLclearlogs1 = nullptr;

private:
    void paintrow(int direction, QPainter& p, int row, const QRect& rect, bool selected);

    TVdatamodule& dm_;
    TVdirectionheader* headers_[2];
    TVdrawgrid* grids_[2];
    QLabel* headings_[2][5]; // date, time, learn/learned, repetitions, efficiency
    QList<Tsessionrow> rows_[2];
};

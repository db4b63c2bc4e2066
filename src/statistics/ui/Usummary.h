// TUFsummary: "YOUR BASES", every base of the logged-in user with its total, today's work
// and learned count for each direction. A double click on a base closes the dialog with
// the change result and that base's id; the main window then makes it current.
#pragma once

#include "mainwindow/ui/Uchrome.h"
#include "statistics/statisticsfigures.h"

class QLabel;
class TVdrawgrid;

class TUFsummary : public TVchromedialog {
    Q_OBJECT
public:
    // Results: a base was chosen, "OK", the close image (or Escape).
    static constexpr int resultchange = 2;
    static constexpr int resultok = 1;
    static constexpr int resultclose = -1;

    explicit TUFsummary(TVdatamodule& dm, QWidget* parent = nullptr);

    // Reads the user's bases; currentbase is marked and selected.
    void prepare(int currentbase);
    // Lists rows read elsewhere.
    void setrows(const QList<Tbasesummaryrow>& rows, int currentbase);
    // The double click on a row of either grid.
    void choose(int row);

    const QList<Tbasesummaryrow>& rows() const { return rows_; }
    int currentrow() const { return currentrow_; }
    int chosenid() const { return chosenid_; }

    TVdrawgrid* VDGgridset1set2 = nullptr;
    TVdrawgrid* VDGgridset2set1 = nullptr;
    TVlistboxbutton* VLBok = nullptr;

public slots:
    void reject() override; // the close image and Escape: the close result

protected:
    void showEvent(QShowEvent* event) override;

private:
    void paintrow(int direction, QPainter& p, int row, const QRect& rect, bool selected);

    TVdatamodule& dm_;
    TVdrawgrid* grids_[2];
    QLabel* cellheadings_[2][3]; // total, today, learned
    QList<Tbasesummaryrow> rows_;
    int currentid_ = 0;
    int currentrow_ = -1;
    int chosenid_ = 0;
    bool syncing_ = false;
};

// What the four exchange dialogs share: the column list of the text dialogs, the preview
// grid that draws only the rows in view, and the dialog base that runs a long export or
// import with a progress bar and a way to cancel it.
#pragma once

#include "exchange/columnlist.h"
#include "exchange/exchangedb.h"
#include "mainwindow/ui/Uchrome.h"

#include <QAbstractScrollArea>
#include <QLabel>

#include <functional>

// VLBselectedcolumns: one owner-drawn row for each column entry (22 pixels, 13-pixel
// Tahoma). A press less than 20 pixels from the left toggles the entry; dragging a row
// onto another exchanges the two. Space toggles the selected row, the arrows select.
class TVcolumnlist : public QWidget {
    Q_OBJECT
public:
    static constexpr int rowheight = 22;

    explicit TVcolumnlist(QWidget* parent = nullptr);
    void setcolumns(const QList<Texportheader>& columns);
    const QList<Texportheader>& columns() const { return columns_; }
    int selectedrow() const { return selected_; }
    int rowat(QPoint point) const; // -1 when no row lies there
    QRect rowrect(int row) const;
    QSize sizeHint() const override;

signals:
    // After a toggle or a drop.
    void changed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QList<Texportheader> columns_;
    int selected_ = -1;
    QPoint pressat_;
    bool dragging_ = false;
};

// VDGgrid: a grid of one column whose rows are drawn by the dialog. It scrolls by whole
// rows, as a drawn grid does, and asks for the height and the drawing of the rows in view
// only, so that a file of a million lines costs nothing to show. The column is as wide as
// the grid less the inset.
class TVpreviewgrid : public QAbstractScrollArea {
    Q_OBJECT
public:
    using Theight = std::function<int(int row, int width)>;
    using Tpaint = std::function<void(QPainter& p, int row, const QRect& cell, bool current)>;

    TVpreviewgrid(int inset, QWidget* parent = nullptr);
    void setrows(int count, Theight height, Tpaint paint);
    // The heights or the drawing changed: lay out and draw again.
    void refresh();
    int rowcount() const { return count_; }
    int toprow() const { return top_; }
    int currentrow() const { return current_; }
    void setcurrentrow(int row);
    int columnwidth() const;
    // The rows drawn by the last paint.
    const QList<int>& paintedrows() const { return painted_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void updatescrollbar();
    int rowheight(int row) const;
    int visiblefrom(int top) const; // the number of rows that fit from top on

    int inset_;
    int count_ = 0;
    Theight height_;
    Tpaint paint_;
    int top_ = 0;
    int current_ = 0;
    QList<int> painted_;
};

// A dialog that runs long work: progress() shows the bar, lets the learner's clicks
// through and tells the work to stop after Cancel, the close image or Escape.
class TVexchangedialog : public TVchromedialog {
    Q_OBJECT
public:
    explicit TVexchangedialog(TVdatamodule& dm, QWidget* parent = nullptr);
    bool busy() const { return busy_; }
    TVprogressbar* VPprogress = nullptr;

    void reject() override;

protected:
    // Runs work with the controls of the form disabled (all but the cancel button).
    Texchangeoutcome runwithprogress(const std::function<Texchangeoutcome(const Tprogress&)>& work,
                                     QWidget* cancelbutton);
    TVdatamodule& dm_;

private:
    bool busy_ = false;
    bool cancelrequested_ = false;
};

// The save file chooser with a proposed name.
QString choosesavefile(const QString& caption, const QString& filter, const QString& suffix,
                       const QString& proposedname);

// A check image with its caption (VIxxx and the label beside it); a click on either toggles.
struct Toptionrow {
    TVtickbox* box = nullptr;
    QLabel* label = nullptr;
    void setenabled(bool enabled);
};
Toptionrow makeoptionrow(QWidget* parent, const QString& boxname, const QString& caption,
                         QPoint at, int width);

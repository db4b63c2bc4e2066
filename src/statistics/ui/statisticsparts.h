// Pieces every statistics page and summary dialog is built from: the direction header
// with the two set names and the arrow, the owner-drawn grid, headings, and the drawing
// of element texts in their sets' fonts.
#pragma once

#include "knowledge/baseparameters.h"

#include <QAbstractScrollArea>
#include <QByteArray>
#include <QLabel>
#include <functional>
#include <vector>

class QPainter;

// The header over a direction's column: "<set 1> (Set 1)", the arrow, "<set 2> (Set 2)",
// centred (headermargin), recentred on every resize. direction 0 is the panel
// VPtoppanelset1set2 with VLset1name1, VIarrowsright and VLset2name1; direction 1 the
// panel VPtoppanelset2set1 with VLset1name2, VIarrowsleft and VLset2name2. Names too long
// for the panel are shortened with an ellipsis.
class TVdirectionheader : public QWidget {
    Q_OBJECT
public:
    TVdirectionheader(int direction, QWidget* parent = nullptr);
    void setnames(const QString& set1name, const QString& set2name);
    // The hint of the panel, its labels and its arrow.
    void sethint(const QString& caption, const QString& text);
    QLabel* set1label() const { return set1_; }
    QLabel* set2label() const { return set2_; }
    QLabel* arrow() const { return arrow_; }

    static constexpr int panelheight = 30;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();

    QLabel* set1_;
    QLabel* set2_;
    QLabel* arrow_;
    QString set1text_, set2text_;
};

// Sets both headers' names from a base's set names.
// A statistics page's background: the body panel's colour behind every child.
void fillbodypanel(QWidget* page);

void setheadernames(TVdirectionheader* const (&headers)[2], const QString& set1name,
                    const QString& set2name);

// A heading over a grid: a framed caption, centred, in small bold type.
QLabel* makeheading(const QString& objectname, const QString& caption, QWidget* parent);

// A text link under a grid ("CLEAR LOGS", "VIEW ..."): bold, underlined too while the
// mouse is over it; clicked() on a release over it.
class TVlinklabel;
TVlinklabel* makegridlink(const QString& objectname, const QString& caption, QWidget* parent);

// An owner-drawn grid of one column: rows painted by paintrow, scrolled by whole rows
// (the scroll bar's value is the top row), one row selected. Row heights are fixed or
// given by rowheight, which is asked only for rows that come into view, so a grid of a
// hundred thousand rows costs no more than one screen of them. The column is as wide as
// the grid less 25 pixels. An empty grid draws nothing.
class TVdrawgrid : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TVdrawgrid(const QString& objectname, QWidget* parent = nullptr);

    // Sets the number of rows; the first row becomes current and the top row.
    void setrowcount(int rows);
    int rowcount() const { return rows_; }
    void setfixedrowheight(int height);
    // Variable heights for the column width given; replaces the fixed height.
    std::function<int(int row, int columnwidth)> rowheight;
    // Draws row into rect (the row's own area, one column wide).
    std::function<void(QPainter& p, int row, const QRect& rect, bool selected)> paintrow;
    // Forgets every row height (after the width or the rows' contents changed).
    void invalidateheights();

    int columnwidth() const;
    int currentrow() const { return current_; }
    void setcurrentrow(int row); // -1 only when empty; the row is scrolled into view
    int toprow() const { return top_; }
    void settoprow(int row);
    // The row under a point of the viewport, -1 for none.
    int rowat(const QPoint& point) const;
    // The height of a row as drawn.
    int heightofrow(int row);
    // The rows that are (at least partly) on screen.
    QList<int> visiblerows();
signals:
    void currentrowchanged(int row);
    void toprowchanged(int row);
    void rowdoubleclicked(int row);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void updatescrollbar();
    void ensurevisible(int row);

    int rows_ = 0;
    int fixedheight_ = 20;
    int current_ = -1;
    int top_ = 0;
    int heightswidth_ = -1; // the column width the cached heights are for
    std::vector<int> heights_;
    bool settingbar_ = false;
};

// The box of a grid row: outline (RGB A0A0A0 or the given colour) on white, light grey
// while selected; every row but the last reaches one pixel lower, so that neighbouring
// rows share one line.
void drawrowbox(QPainter& p, const QRect& rect, bool selected, bool last,
                QColor outline = QColor(0xA0, 0xA0, 0xA0));

// Element texts in a grid row: set 1's text in black in set 1's face and charset, set 2's
// below it in navy in set 2's, each wrapped to width.
class Telementtexts {
public:
    explicit Telementtexts(const TBaseParameters& base);
    int height(const QByteArray& element1, const QByteArray& element2, int width) const;
    // Draws from (x, y), wrapped to width.
    void draw(QPainter& p, int x, int y, int width, const QByteArray& element1,
              const QByteArray& element2) const;

private:
    int charset1_, charset2_;
    QFont font1_, font2_;
};

// The statistics pages' own font: the default face, 8 points.
QFont statisticsfont(int points = 8, bool bold = false);

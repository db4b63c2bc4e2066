// TVrowgrid: a drawn grid of rows of varying height (the manager's element grid, the
// full search's results). It asks its model for the height of a row and paints it only
// when the row comes into view, so a list of 100,000 elements costs no more than the
// rows on the screen. The vertical scroll bar moves by rows: its value is the top row.
#pragma once

#include <QAbstractScrollArea>
#include <QHash>

class QPainter;

// What a drawn grid shows. Rows are numbered from 0.
class Tgridmodel {
public:
    virtual ~Tgridmodel() = default;
    virtual int rowcount() const = 0;
    // The row's height when the grid is width pixels wide.
    virtual int rowheight(int row, int width) const = 0;
    // Paints the row into rect; current: it is the grid's current (focused) row.
    virtual void paintrow(QPainter& p, int row, const QRect& rect, bool current) const = 0;
};

class TVrowgrid : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TVrowgrid(const QString& objectname, QWidget* parent = nullptr);

    // The model is not owned; it must outlive the grid or be replaced first.
    void setmodel(const Tgridmodel* model);
    // After the model's rows changed: forgets every height, keeps the top row and the
    // current row within the new row count.
    void reset();
    // After one row's contents changed.
    void updaterow(int row);

    int rowcount() const;
    int toprow() const;
    void settoprow(int row);
    // -1 when there is none.
    int currentrow() const { return current_; }
    // Makes row current and scrolls it into view (-1: none); emits currentchanged.
    void setcurrentrow(int row);
    // The row under a point of the viewport, -1 when there is none.
    int rowat(const QPoint& point) const;
    // The row's rectangle in the viewport, empty when it is not in view.
    QRect rowrect(int row) const;
    // A red line two pixels thick at the top of row (rowcount(): below the last row);
    // -1 for none.
    void setinsertionrow(int row);
    int insertionrow() const { return insertion_; }
    // How many row heights have been asked of the model since the last reset.
    int measuredrows() const { return int(heights_.size()); }

signals:
    void currentchanged(int row);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    int height(int row) const;
    // The top row that shows row as the last row in view.
    int topforbottom(int row) const;
    void updatescrollbar();

    const Tgridmodel* model_ = nullptr;
    mutable QHash<int, int> heights_;
    int width_ = 0;
    int current_ = -1;
    int insertion_ = -1;
};

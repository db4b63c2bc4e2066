/*
 * Paints a list of rows of varying height on a scroll area whose vertical bar value is the index
 * of the top row, not a pixel offset. Row heights are asked of the model only when a row is first
 * measured, then cached by row until a reset, a row update or a change of viewport width clears
 * them. Painting, hit testing (rowat) and rowrect all walk down from the top row, adding heights
 * until the viewport is full. Keys, clicks and the wheel all end in setcurrentrow or settoprow,
 * and scrolling only triggers a repaint.
 */
#include "mainwindow/ui/Udrawgrid.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

TVrowgrid::TVrowgrid(const QString& objectname, QWidget* parent) : QAbstractScrollArea(parent) {
    setObjectName(objectname);
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Keeping the bar always shown stops the viewport width from changing as it comes and goes,
    // which would otherwise clear every cached height in resizeEvent.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The bar counts rows, so one step is one row.
    verticalScrollBar()->setSingleStep(1);
    QPalette p = viewport()->palette();
    p.setColor(QPalette::Base, Qt::white);
    viewport()->setPalette(p);
    // paintEvent fills the whole viewport white itself.
    viewport()->setAutoFillBackground(false);
}

void TVrowgrid::setmodel(const Tgridmodel* model) {
    model_ = model;
    // The old current row and top row mean nothing in the new model, so both are dropped before
    // reset re-measures.
    current_ = -1;
    verticalScrollBar()->setValue(0);
    reset();
}

int TVrowgrid::rowcount() const {
    return model_ ? model_->rowcount() : 0;
}

void TVrowgrid::reset() {
    heights_.clear();
    width_ = viewport()->width();
    const int n = rowcount();
    // With no rows left, n - 1 gives -1 (no current row).
    if (current_ >= n) current_ = n - 1;
    // insertion_ may equal n (the line below the last row), so only values past n are dropped.
    if (insertion_ > n) insertion_ = -1;
    updatescrollbar();
    viewport()->update();
}

void TVrowgrid::updaterow(int row) {
    heights_.remove(row);
    updatescrollbar();
    viewport()->update();
}

int TVrowgrid::height(int row) const {
    auto it = heights_.constFind(row);
    if (it != heights_.constEnd()) return *it;
    // Every row is at least 1 pixel high, so the downward walks always advance. The cache is
    // mutable because const queries fill it. This needs model_ set, which any row count above 0
    // implies.
    const int h = std::max(1, model_->rowheight(row, width_));
    heights_.insert(row, h);
    return h;
}

// Starts with the row's own height and adds rows above while each still fits whole. Example: view
// 100, rows 9, 8 and 7 of heights 40, 30 and 40 give 40, then 70 (top 8), then 110, which does not
// fit, so the result is 8. A row taller than the view returns itself.
int TVrowgrid::topforbottom(int row) const {
    const int view = viewport()->height();
    int top = row;
    int used = height(row);
    while (top > 0 && used + height(top - 1) <= view) used += height(--top);
    return top;
}

void TVrowgrid::updatescrollbar() {
    const int n = rowcount();
    QScrollBar* bar = verticalScrollBar();
    // The largest top row is the one that puts the last row at the bottom, so scrolling never
    // leaves space below it. When everything fits, that is row 0.
    const int maximum = n == 0 ? 0 : topforbottom(n - 1);
    bar->setRange(0, maximum);
    // The page is the number of rows shown at the end. Example: 10 rows with a maximum of 8 give a
    // page of 2.
    bar->setPageStep(std::max(1, n == 0 ? 1 : n - maximum));
}

int TVrowgrid::toprow() const {
    return verticalScrollBar()->value();
}

void TVrowgrid::settoprow(int row) {
    verticalScrollBar()->setValue(row);
}

void TVrowgrid::setcurrentrow(int row) {
    const int n = rowcount();
    // An empty grid forces -1. Otherwise any row is clamped into -1 to n - 1.
    row = n == 0 ? -1 : std::clamp(row, -1, n - 1);
    const bool changed = row != current_;
    current_ = row;
    if (row >= 0) {
        // A row above the view becomes the top row. A row that is cut off at the bottom, or lies
        // wholly below the view (empty rect), is brought in as the last row shown.
        if (row < toprow()) {
            settoprow(row);
        } else if (rowrect(row).bottom() >= viewport()->height() || rowrect(row).isEmpty()) {
            settoprow(topforbottom(row));
        }
    }
    viewport()->update();
    // The repaint and scrolling happen on every call, the signal only when the row really changed.
    if (changed) emit currentchanged(current_);
}

int TVrowgrid::rowat(const QPoint& point) const {
    if (!model_ || point.y() < 0) return -1;
    const int n = rowcount();
    int y = 0;
    // Points below the last painted row fall out of the loop and give -1.
    for (int row = toprow(); row < n && y < viewport()->height(); ++row) {
        y += height(row);
        if (point.y() < y) return row;
    }
    return -1;
}

QRect TVrowgrid::rowrect(int row) const {
    if (!model_ || row < toprow() || row >= rowcount()) return {};
    int y = 0;
    for (int r = toprow(); r < row; ++r) {
        y += height(r);
        // Stops as soon as the rows above fill the viewport: the row is not in view.
        if (y >= viewport()->height()) return {};
    }
    return QRect(0, y, viewport()->width(), height(row));
}

void TVrowgrid::setinsertionrow(int row) {
    if (row == insertion_) return;
    insertion_ = row;
    viewport()->update();
}

void TVrowgrid::paintEvent(QPaintEvent*) {
    QPainter p(viewport());
    const QRect view = viewport()->rect();
    p.fillRect(view, Qt::white);
    if (!model_) return;
    const int n = rowcount();
    int y = 0;
    int insertiony = -1;
    for (int row = toprow(); row < n && y < view.height(); ++row) {
        const QRect r(0, y, view.width(), height(row));
        if (row == insertion_) insertiony = y;
        // Each row is clipped to its own rectangle so the model cannot paint over its neighbours.
        // save and restore keep the clips from piling up.
        p.save();
        p.setClipRect(r);
        model_->paintrow(p, row, r, row == current_);
        p.restore();
        y += r.height();
        // An insertion row equal to n draws its line over the last 2 pixels of the last row, and
        // only when that row is painted.
        if (row == n - 1 && insertion_ == n) insertiony = y - 2;
    }
    if (insertiony >= 0) p.fillRect(0, std::max(0, insertiony), view.width(), 2, Qt::red);
}

void TVrowgrid::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // Heights depend on the width, so only a width change forgets them. A height change just
    // recomputes the scroll range.
    if (viewport()->width() != width_) heights_.clear();
    width_ = viewport()->width();
    updatescrollbar();
}

void TVrowgrid::keyPressEvent(QKeyEvent* event) {
    const int n = rowcount();
    // Page Up and Page Down move by the scroll bar's page, the row count that fits at the end.
    const int rows = std::max(1, verticalScrollBar()->pageStep());
    int row = current_;
    switch (event->key()) {
    // With no current row (-1), Up and Down both land on row 0. With no rows, n - 1 is -1, which
    // the n > 0 check below ignores.
    case Qt::Key_Up: row = std::max(0, row - 1); break;
    case Qt::Key_Down: row = std::min(n - 1, row + 1); break;
    case Qt::Key_PageUp: row = std::max(0, row - rows); break;
    case Qt::Key_PageDown: row = std::min(n - 1, row + rows); break;
    case Qt::Key_Home: row = 0; break;
    case Qt::Key_End: row = n - 1; break;
    default: QAbstractScrollArea::keyPressEvent(event); return;
    }
    if (n > 0) setcurrentrow(row);
    event->accept();
}

void TVrowgrid::mousePressEvent(QMouseEvent* event) {
    setFocus();
    const int row = rowat(event->position().toPoint());
    if (row >= 0) setcurrentrow(row);
    QAbstractScrollArea::mousePressEvent(event);
}

void TVrowgrid::wheelEvent(QWheelEvent* event) {
    // A wheel notch of 120 divided by 40 scrolls 3 rows. Deltas under 40 give 0 and are ignored.
    // The scroll bar clamps the new top row into its range.
    const int steps = event->angleDelta().y() / 40; // three rows a notch
    if (steps != 0) settoprow(toprow() - steps);
    event->accept();
}

// The bar value is a row index, so the base class's pixel scroll is replaced by a full repaint.
void TVrowgrid::scrollContentsBy(int, int) {
    viewport()->update();
}

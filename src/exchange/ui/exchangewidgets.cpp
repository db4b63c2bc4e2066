/*
 * Provides the widgets the exchange dialogs share. TVcolumnlist is a list of captions with tick
 * boxes: a click in the left 20 px or the Space key toggles a row, a drag moves a row through
 * dropcolumn, and each such change emits changed. TVpreviewgrid is a scroll area whose rows are
 * sized and drawn by closures given to setrows; its scroll bar counts rows, top_ is the first row
 * in view and current_ is the focused row. TVexchangedialog runs long work under a progress bar
 * with the form disabled, and while that work runs, reject becomes a cancel request. makeoptionrow
 * pairs a tick box with a label that toggles it.
 */
#include "exchange/ui/exchangewidgets.h"

#include "app/prompter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QScrollBar>

// ------------------------------------------------------------------ column list

namespace {
QFont tahoma13() {
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(13);
    return f;
}
} // namespace

TVcolumnlist::TVcolumnlist(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("VLBselectedcolumns"));
    setFont(tahoma13());
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
}

void TVcolumnlist::setcolumns(const QList<Texportheader>& columns) {
    columns_ = columns;
    // The selection is kept only while it is still in range; otherwise no row is selected (-1).
    if (selected_ >= columns_.size()) selected_ = -1;
    update();
}

QRect TVcolumnlist::rowrect(int row) const {
    return QRect(0, row * rowheight, width(), rowheight);
}

int TVcolumnlist::rowat(QPoint point) const {
    // Returns -1 left or right of the widget, above it, or below the last row; otherwise the row
    // is y / rowheight.
    if (point.x() < 0 || point.x() >= width() || point.y() < 0) return -1;
    const int row = point.y() / rowheight;
    return row < columns_.size() ? row : -1;
}

QSize TVcolumnlist::sizeHint() const {
    return QSize(200, static_cast<int>(columns_.size()) * rowheight + 1);
}

void TVcolumnlist::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setFont(font());
    for (int row = 0; row < columns_.size(); ++row) {
        const QRect r = rowrect(row);
        p.setPen(Qt::black);
        p.setBrush(row == selected_ ? QColor(224, 224, 224) : QColor(Qt::white));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        // The tick box is drawn 3 px from the left and centred on the row; the caption starts at x
        // = 27.
        drawtickbox(p, 3, r.center().y() - 6, columns_[row].included);
        p.setPen(Qt::black);
        p.drawText(QRect(27, r.top() + 2, r.width() - 29, r.height() - 2),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, columns_[row].caption);
    }
    // The dotted focus frame sits one pixel inside the selected row.
    if (hasFocus() && selected_ >= 0) {
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(rowrect(selected_).adjusted(1, 1, -2, -2));
    }
}

// Every press resets dragging_. A left press on a row selects it and remembers the point for the
// drag threshold. Within the first 20 px it also toggles the row at once; elsewhere a drag may
// follow.
void TVcolumnlist::mousePressEvent(QMouseEvent* event) {
    hidehint();
    const int row = rowat(event->position().toPoint());
    dragging_ = false;
    if (event->button() != Qt::LeftButton || row < 0) return;
    selected_ = row;
    pressat_ = event->position().toPoint();
    if (event->position().x() < 20) {
        columns_[row].included = !columns_[row].included;
        update();
        emit changed();
        return;
    }
    update();
}

void TVcolumnlist::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton) || selected_ < 0) return;
    // The drag begins only once the pointer has moved startDragDistance (Manhattan length) from
    // the press point.
    if (!dragging_ &&
        (event->position().toPoint() - pressat_).manhattanLength() >= QApplication::startDragDistance()) {
        dragging_ = true;
        setCursor(Qt::DragMoveCursor);
    }
}

void TVcolumnlist::mouseReleaseEvent(QMouseEvent* event) {
    // A release without a drag does nothing. After a drag, dropcolumn moves the selected row to
    // the target, which is -1 outside the rows. Only when it reports a move does the selection
    // follow and changed fire.
    if (!dragging_) return;
    dragging_ = false;
    unsetCursor();
    const int target = rowat(event->position().toPoint());
    if (dropcolumn(columns_, selected_, target)) {
        selected_ = target;
        update();
        emit changed();
    }
}

void TVcolumnlist::keyPressEvent(QKeyEvent* event) {
    const int n = static_cast<int>(columns_.size());
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        // The selection moves one row, clamped to the list. With no selection, Up and Down both
        // select row 0.
        if (n > 0) selected_ = std::clamp(selected_ + (event->key() == Qt::Key_Up ? -1 : 1), 0, n - 1);
        update();
        return;
    case Qt::Key_Space:
        if (selected_ >= 0) {
            columns_[selected_].included = !columns_[selected_].included;
            update();
            emit changed();
        }
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

// ------------------------------------------------------------------ preview grid

TVpreviewgrid::TVpreviewgrid(int inset, QWidget* parent) : QAbstractScrollArea(parent), inset_(inset) {
    setObjectName(QStringLiteral("VDGgrid"));
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // paintEvent fills the viewport white itself.
    viewport()->setAutoFillBackground(false);
}

void TVpreviewgrid::setrows(int count, Theight height, Tpaint paint) {
    // A negative count becomes 0. Scrolling and the current row restart at row 0.
    count_ = std::max(count, 0);
    height_ = std::move(height);
    paint_ = std::move(paint);
    top_ = 0;
    current_ = 0;
    refresh();
}

void TVpreviewgrid::refresh() {
    updatescrollbar();
    viewport()->update();
}

// The row width is the widget's width less inset_, at least 1; the height closure gets this width.
int TVpreviewgrid::columnwidth() const {
    return std::max(width() - inset_, 1);
}

int TVpreviewgrid::rowheight(int row) const {
    // Every row is at least 1 px tall; without a height closure every row is 1 px.
    return height_ ? std::max(height_(row, columnwidth()), 1) : 1;
}

// Counts the rows from top that start inside the view, a partly shown last row included. For
// example, a 100 px view of 30 px rows gives 4.
int TVpreviewgrid::visiblefrom(int top) const {
    const int room = viewport()->height();
    int used = 0, rows = 0;
    for (int r = top; r < count_ && used < room; ++r, ++rows)
        used += rowheight(r);
    return rows;
}

void TVpreviewgrid::updatescrollbar() {
    // The last top row: the first from which the remaining rows fit the view.
    int maxtop = count_ - 1, used = 0;
    const int room = viewport()->height();
    while (maxtop >= 0) {
        used += rowheight(maxtop);
        if (used > room) break;
        --maxtop;
    }
    // For example, 10 rows of 30 px in a 100 px view: rows 9, 8 and 7 fit (90 px), row 6 reaches
    // 120, so the last top row is 7. With no rows the range is 0 to 0.
    maxtop = std::clamp(maxtop + 1, 0, std::max(count_ - 1, 0));
    QScrollBar* bar = verticalScrollBar();
    // Blocking the bar keeps these range and value changes from reaching scrollContentsBy; top_ is
    // clamped and set here directly.
    const QSignalBlocker block(bar);
    bar->setRange(0, maxtop);
    bar->setPageStep(std::max(visiblefrom(top_), 1));
    bar->setSingleStep(1);
    top_ = std::clamp(top_, 0, maxtop);
    bar->setValue(top_);
}

void TVpreviewgrid::setcurrentrow(int row) {
    // Does nothing when there are no rows. Otherwise it clamps the row and scrolls up when the row
    // is above the view.
    if (count_ == 0) return;
    current_ = std::clamp(row, 0, count_ - 1);
    if (current_ < top_) top_ = current_;
    if (current_ >= top_ + visiblefrom(top_)) {
        // The current row becomes the last one in view.
        int used = rowheight(current_);
        top_ = current_;
        // Walks back from the current row while the rows still fit. For example, with 30 px rows,
        // a 100 px view and current 9, top becomes 7 (90 px).
        while (top_ > 0 && used + rowheight(top_ - 1) <= viewport()->height())
            used += rowheight(--top_);
    }
    updatescrollbar();
    viewport()->update();
}

void TVpreviewgrid::scrollContentsBy(int, int) {
    // The scroll bar's value is a row index, not pixels, so the pixel deltas are ignored.
    top_ = verticalScrollBar()->value();
    verticalScrollBar()->setPageStep(std::max(visiblefrom(top_), 1));
    viewport()->update();
}

void TVpreviewgrid::paintEvent(QPaintEvent*) {
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), Qt::white);
    painted_.clear();
    // Cells are never wider than the viewport.
    const int width = std::min(columnwidth(), viewport()->width());
    int y = 0;
    for (int row = top_; row < count_ && y < viewport()->height(); ++row) {
        const int h = rowheight(row);
        const QRect cell(0, y, width, h);
        // painted_ holds the rows drawn in the latest paint, in order.
        painted_ << row;
        if (paint_) {
            p.save();
            // Clipping keeps each closure inside its own row, and save/restore undoes its pen and
            // font changes.
            p.setClipRect(cell);
            // The current row is highlighted only while the grid has focus.
            paint_(p, row, cell, row == current_ && hasFocus());
            p.restore();
        }
        y += h;
    }
}

void TVpreviewgrid::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // The last top row depends on the view's height, so the range is recomputed after each resize.
    updatescrollbar();
}

void TVpreviewgrid::mousePressEvent(QMouseEvent* event) {
    hidehint();
    setFocus();
    int y = 0;
    // Adds up row heights from top_ until the click's y falls inside a row; a click below the last
    // row changes nothing.
    for (int row = top_; row < count_ && y < viewport()->height(); ++row) {
        y += rowheight(row);
        if (event->position().y() < y) {
            setcurrentrow(row);
            return;
        }
    }
}

void TVpreviewgrid::keyPressEvent(QKeyEvent* event) {
    // A page moves one row fewer than are in view, and at least one row.
    const int page = std::max(visiblefrom(top_) - 1, 1);
    switch (event->key()) {
    case Qt::Key_Up: setcurrentrow(current_ - 1); break;
    case Qt::Key_Down: setcurrentrow(current_ + 1); break;
    case Qt::Key_PageUp: setcurrentrow(current_ - page); break;
    case Qt::Key_PageDown: setcurrentrow(current_ + page); break;
    case Qt::Key_Home: setcurrentrow(0); break;
    case Qt::Key_End: setcurrentrow(count_ - 1); break;
    default: QAbstractScrollArea::keyPressEvent(event);
    }
}

void TVpreviewgrid::wheelEvent(QWheelEvent* event) {
    // A standard notch of 120 gives 3 rows; smaller deltas round to 0 and are dropped without
    // accepting the event. Positive y scrolls up.
    const int steps = event->angleDelta().y() / 40; // three rows a notch
    if (steps == 0) return;
    verticalScrollBar()->setValue(verticalScrollBar()->value() - steps);
    event->accept();
}

// ------------------------------------------------------------------ dialogs

TVexchangedialog::TVexchangedialog(TVdatamodule& dm, QWidget* parent)
    : TVchromedialog(dm, parent), dm_(dm) {
    // The bar sits in the bottom strip and stays hidden until runwithprogress shows it.
    VPprogress = new TVprogressbar(QStringLiteral("VPprogress"), bottomstrip());
    VPprogress->move(8, 12);
    VPprogress->hide();
}

void TVexchangedialog::reject() {
    // While work runs, Cancel or Escape only sets the flag that the progress callback reports.
    if (busy_) {
        cancelrequested_ = true;
        return;
    }
    TVchromedialog::reject();
}

Texchangeoutcome TVexchangedialog::runwithprogress(
    const std::function<Texchangeoutcome(const Tprogress&)>& work, QWidget* cancelbutton) {
    busy_ = true;
    cancelrequested_ = false;
    hidehint();
    QList<QWidget*> disabled;
    // Only direct children of the body and the bottom strip are disabled. Widgets that were
    // already disabled are not listed, so they stay disabled afterwards.
    const QList<QWidget*> controls = body()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly) +
                                     bottomstrip()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* w : controls)
        if (w != cancelbutton && w != VPprogress && w->isEnabled()) {
            w->setEnabled(false);
            disabled << w;
        }
    VPprogress->setvalue(0);
    VPprogress->show();
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // Whatever way the work ends, the form comes back as it was.
    const auto restore = qScopeGuard([&] {
        QApplication::restoreOverrideCursor();
        for (QWidget* w : std::as_const(disabled))
            w->setEnabled(true);
        VPprogress->hide();
        busy_ = false;
    });
    // The callback shows the percent and processes events so a Cancel click can arrive. After a
    // cancel request it returns false, for the work to stop.
    return work([this](int percent) {
        VPprogress->setvalue(percent);
        QApplication::processEvents();
        return !cancelrequested_;
    });
}

QString choosesavefile(const QString& caption, const QString& filter, const QString& suffix,
                       const QString& proposedname) {
    return prompter().savefilename(caption, filter, suffix, QString(), proposedname);
}

// ------------------------------------------------------------------ option rows

namespace {
// The caption beside a check image: a click on it is a click on the image.
class TVoptionlabel : public QLabel {
public:
    TVoptionlabel(const QString& text, TVtickbox* box, QWidget* parent)
        : QLabel(text, parent), box_(box) {}

protected:
    void mousePressEvent(QMouseEvent* event) override {
        // Label clicks are ignored while the box is disabled. A left click toggles the box and
        // emits tickchanged with the new state.
        if (event->button() != Qt::LeftButton || !box_->isEnabled()) return;
        hidehint();
        box_->setticked(!box_->ticked());
        emit box_->tickchanged(box_->ticked());
    }

private:
    TVtickbox* box_;
};
} // namespace

void Toptionrow::setenabled(bool enabled) {
    box->setEnabled(enabled);
    label->setEnabled(enabled);
    QPalette p = label->palette();
    // A disabled row's caption turns grey; an enabled one is black.
    p.setColor(QPalette::WindowText, enabled ? QColor(Qt::black) : QColor(128, 128, 128));
    label->setPalette(p);
}

Toptionrow makeoptionrow(QWidget* parent, const QString& boxname, const QString& caption,
                         QPoint at, int width) {
    Toptionrow r;
    r.box = new TVtickbox(parent);
    r.box->setObjectName(boxname);
    r.box->move(at);
    r.label = new TVoptionlabel(caption, r.box, parent);
    // The label's name is "VL" plus the box name without its first two letters, so VIdescription
    // gives VLdescription.
    r.label->setObjectName(QStringLiteral("VL") + boxname.mid(2));
    // The label starts 6 px to the right of the box, has the box's height, and takes the rest of
    // the row's width.
    r.label->setGeometry(at.x() + r.box->width() + 6, at.y(), width - r.box->width() - 6,
                         r.box->height());
    r.label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return r;
}

/*
 * Builds the widgets the statistics pages share. TVdirectionheader lays out two set-name labels
 * around an arrow picture and shortens the names again on every resize. TVdrawgrid is a one-column
 * scroll area whose scroll bar value is the index of the top row. It keeps row heights cached for
 * one column width and paints only the rows from the top row down to the viewport's bottom.
 * Telementtexts decodes each set's bytes with that set's charset before measuring or drawing them,
 * so a row's measured height and its drawing use the same pieces. After rowheight is assigned,
 * invalidateheights must run so that the scroll range is recomputed from the new heights.
 */
#include "statistics/ui/statisticsparts.h"

#include "accounts/ui/accountsfields.h"
#include "app/codepages.h"
#include "learning/ui/textpieces.h"
#include "mainwindow/ui/Uchrome.h"
#include "statistics/statisticstexts.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

// Starts from a default-constructed QFont, so only the size and the weight differ from the
// application's default font.
QFont statisticsfont(int points, bool bold) {
    QFont f;
    f.setPointSize(points);
    f.setBold(bold);
    return f;
}

// --- direction header

TVdirectionheader::TVdirectionheader(int direction, QWidget* parent) : QWidget(parent) {
    // Any direction other than 1 is treated as direction 0: the object-name suffix "1" and the
    // right-pointing arrow.
    const QString n = direction == 1 ? QStringLiteral("2") : QStringLiteral("1");
    setObjectName(direction == 1 ? QStringLiteral("VPtoppanelset2set1")
                                 : QStringLiteral("VPtoppanelset1set2"));
    setFixedHeight(panelheight);
    setMinimumWidth(60);
    const QFont font = statisticsfont(9, true);
    set1_ = new QLabel(this);
    set1_->setObjectName(QStringLiteral("VLset1name") + n);
    set2_ = new QLabel(this);
    set2_->setObjectName(QStringLiteral("VLset2name") + n);
    for (QLabel* l : {set1_, set2_}) {
        l->setFont(font);
        l->setTextFormat(Qt::PlainText); // set names are shown as typed
    }
    arrow_ = new QLabel(this);
    arrow_->setObjectName(direction == 1 ? QStringLiteral("VIarrowsleft")
                                         : QStringLiteral("VIarrowsright"));
    // The home page's direction pictures: 0 points right, 2 left.
    arrow_->setPixmap(imagelist(Timageset::VILdirections).picture(direction == 1 ? 2 : 0));
    // Sizes the label to its pixmap; place() takes the arrow's width from it.
    arrow_->adjustSize();
}

// Keeps the full captions, so a later resize to a wider panel can show names that an earlier,
// narrower layout shortened.
void TVdirectionheader::setnames(const QString& set1name, const QString& set2name) {
    set1text_ = set1caption(set1name);
    set2text_ = set2caption(set2name);
    place();
}

void TVdirectionheader::sethint(const QString& caption, const QString& text) {
    // Every part of the header gets the same hint, so hovering over a label or the arrow shows
    // what hovering over the panel shows.
    for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(set1_),
                       static_cast<QWidget*>(set2_), static_cast<QWidget*>(arrow_)})
        sethoverhint(w, caption, text);
}

void TVdirectionheader::place() {
    const QFontMetrics fm(set1_->font());
    const int arrowwidth = arrow_->width();
    int w1 = fm.horizontalAdvance(set1text_);
    int w2 = fm.horizontalAdvance(set2text_);
    // Names that do not fit share the room left beside the arrow.
    const int room = std::max(0, width() - arrowwidth - 18 - 8);
    QString t1 = set1text_, t2 = set2text_;
    if (w1 + w2 > room) {
        // The shorter name stays whole while it leaves the other a third of the room.
        const int shorter = std::min(w1, w2);
        // Example: room 300, w1 100, w2 400 gives keep 100 (100 ≤ 200), so set 1 stays whole and
        // set 2 is shortened to 200; w1 250, w2 260 gives keep 150, and both are shortened to 150.
        const int keep = shorter <= room * 2 / 3 ? shorter : room / 2;
        const int first = w1 <= w2 ? keep : room - keep;
        if (w1 > first) t1 = fm.elidedText(set1text_, Qt::ElideRight, first);
        if (w2 > room - first) t2 = fm.elidedText(set2text_, Qt::ElideRight, room - first);
        // Measured again because an elided text can come out narrower than the width it was elided
        // to.
        w1 = fm.horizontalAdvance(t1);
        w2 = fm.horizontalAdvance(t2);
    }
    set1_->setText(t1);
    set2_->setText(t2);
    // Clamped at zero so that the first label never starts left of the panel.
    const int margin = std::max(0, headermargin(width(), w1, w2, arrowwidth));
    const int h = fm.height();
    set1_->setGeometry(margin, (height() - h) / 2, w1, h);
    // Layout from left to right: set 1 label, 9 pixels, the arrow, 9 pixels, set 2 label, all
    // centred vertically.
    arrow_->move(margin + w1 + 9, (height() - arrow_->height()) / 2);
    set2_->setGeometry(margin + w1 + 9 + arrowwidth + 9, (height() - h) / 2, w2, h);
}

void TVdirectionheader::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

void TVdirectionheader::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int h = height();
    for (int y = 0; y < h; ++y) {
        // A vertical gradient from 252 at the top to 228 on the last line; max(1, h - 1) avoids a
        // division by zero for a panel one pixel high. With h = 30, y = 29 gives 252 - 24 = 228.
        const int c = 252 - 24 * y / std::max(1, h - 1);
        p.fillRect(QRect(0, y, width(), 1), QColor(c, c, std::min(255, c + 6)));
    }
    outlinerect(p, 0, 0, width(), h, QColor(lxcolors::tabpanel));
}

void setheadernames(TVdirectionheader* const (&headers)[2], const QString& set1name,
                    const QString& set2name) {
    // Both headers get the same pair of names; each one shortens its own copy for its width.
    for (TVdirectionheader* h : headers) h->setnames(set1name, set2name);
}

QLabel* makeheading(const QString& objectname, const QString& caption, QWidget* parent) {
    auto* l = new QLabel(caption, parent);
    l->setObjectName(objectname);
    l->setAlignment(Qt::AlignCenter);
    l->setFont(statisticsfont(7, true));
    l->setFixedHeight(20);
    // A minimum width of 1 lets a layout shrink the heading far below the width of its caption.
    l->setMinimumWidth(1);
    l->setStyleSheet(QStringLiteral(
        "QLabel { border: 1px solid #a3a3a3; background: #eaeaea; color: #303030; }"));
    return l;
}

TVlinklabel* makegridlink(const QString& objectname, const QString& caption, QWidget* parent) {
    auto* l = new TVlinklabel(objectname, caption, parent);
    l->setFont(statisticsfont(8, true));
    return l;
}

// --- the grid

TVdrawgrid::TVdrawgrid(const QString& objectname, QWidget* parent) : QAbstractScrollArea(parent) {
    setObjectName(objectname);
    setFocusPolicy(Qt::StrongFocus);
    // There is no horizontal scrolling: the single column always follows the grid's width.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFrameShape(QFrame::Box);
    viewport()->setAutoFillBackground(true);
    QPalette pal = viewport()->palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Window, Qt::white);
    viewport()->setPalette(pal);
    // One step of the bar is one row, because the bar's value is a row index.
    verticalScrollBar()->setSingleStep(1);
    setMinimumSize(60, 40);
}

int TVdrawgrid::columnwidth() const {
    // Leaves a 25-pixel strip beside the column; at least 1, so heights and wrapping are never
    // asked for a zero or negative width.
    return std::max(1, width() - 25);
}

void TVdrawgrid::setfixedrowheight(int height) {
    fixedheight_ = std::max(1, height);
    // Clearing rowheight switches the grid back to fixed heights.
    rowheight = nullptr;
    invalidateheights();
}

void TVdrawgrid::invalidateheights() {
    // One entry per row; -1 marks a height not yet asked for.
    heights_.assign(static_cast<size_t>(rows_), -1);
    heightswidth_ = columnwidth();
    updatescrollbar();
    viewport()->update();
}

int TVdrawgrid::heightofrow(int row) {
    if (row < 0 || row >= rows_) return 0;
    if (!rowheight) return fixedheight_;
    // Cached heights depend on the wrap width, so a changed column width drops them all before any
    // is read.
    if (heightswidth_ != columnwidth()) {
        heights_.assign(static_cast<size_t>(rows_), -1);
        heightswidth_ = columnwidth();
    }
    int& h = heights_[static_cast<size_t>(row)];
    // Heights are computed only when a row is first needed; a result below 1 becomes 1. Fixed
    // heights are never cached.
    if (h < 0) h = std::max(1, rowheight(row, columnwidth()));
    return h;
}

void TVdrawgrid::setrowcount(int rows) {
    rows_ = std::max(0, rows);
    top_ = 0;
    // Emitted even when the current row was already 0, so listeners always resynchronise after the
    // rows are replaced.
    current_ = rows_ > 0 ? 0 : -1;
    invalidateheights();
    // The guard keeps this reset of the bar from emitting toprowchanged.
    settingbar_ = true;
    verticalScrollBar()->setValue(0);
    settingbar_ = false;
    emit currentrowchanged(current_);
}

void TVdrawgrid::updatescrollbar() {
    // The last top row: the one from which the rows to the end just fill the view.
    const int view = viewport()->height();
    int last = rows_ - 1, used = 0;
    while (last >= 0 && used + heightofrow(last) <= view) used += heightofrow(last--);
    const int maximum = std::max(0, last + 1);
    settingbar_ = true;
    verticalScrollBar()->setRange(0, maximum);
    // The page step is counted in fixed-height rows even when rowheight is set.
    verticalScrollBar()->setPageStep(std::max(1, view / std::max(1, fixedheight_)));
    if (top_ > maximum) top_ = maximum;
    verticalScrollBar()->setValue(top_);
    settingbar_ = false;
}

void TVdrawgrid::settoprow(int row) {
    row = std::clamp(row, 0, std::max(0, verticalScrollBar()->maximum()));
    if (row == top_) return;
    // The new value reaches top_ through scrollContentsBy, which also emits toprowchanged.
    verticalScrollBar()->setValue(row);
}

void TVdrawgrid::scrollContentsBy(int, int) {
    // The pixel deltas are ignored; the bar's value is taken as the new top row.
    const int value = verticalScrollBar()->value();
    if (value != top_) {
        top_ = value;
        if (!settingbar_) emit toprowchanged(top_);
    }
    viewport()->update();
}

void TVdrawgrid::setcurrentrow(int row) {
    if (rows_ == 0) return;
    // Out-of-range rows are clamped; the row is scrolled into view even when it was already
    // current.
    row = std::clamp(row, 0, rows_ - 1);
    if (row != current_) {
        current_ = row;
        emit currentrowchanged(current_);
    }
    ensurevisible(row);
    viewport()->update();
}

void TVdrawgrid::ensurevisible(int row) {
    if (row < top_) {
        settoprow(row);
        return;
    }
    const int view = viewport()->height();
    int used = 0;
    // The loop stops as soon as the summed heights pass the view height, so a long stretch of rows
    // below the top row is not measured.
    for (int r = top_; r <= row && used <= view; ++r) used += heightofrow(r);
    if (used <= view) return;
    // The top row that makes row the last one wholly on screen.
    int top = row, sum = heightofrow(row);
    while (top > 0 && sum + heightofrow(top - 1) <= view) sum += heightofrow(--top);
    settoprow(top);
}

int TVdrawgrid::rowat(const QPoint& point) const {
    // heightofrow may fill the height cache, which a const method cannot do without the cast.
    auto* self = const_cast<TVdrawgrid*>(this);
    // Points in the 25-pixel strip right of the column, or below the last row, hit no row.
    if (point.x() < 0 || point.x() >= columnwidth() || point.y() < 0) return -1;
    int y = 0;
    for (int r = top_; r < rows_ && y < viewport()->height(); ++r) {
        const int h = self->heightofrow(r);
        if (point.y() < y + h) return r;
        y += h;
    }
    return -1;
}

QList<int> TVdrawgrid::visiblerows() {
    QList<int> rows;
    int y = 0;
    // The last row listed can be only partly on screen.
    for (int r = top_; r < rows_ && y < viewport()->height(); ++r) {
        rows.append(r);
        y += heightofrow(r);
    }
    return rows;
}

void TVdrawgrid::paintEvent(QPaintEvent*) {
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), Qt::white);
    if (!paintrow) return;
    const int width = columnwidth();
    int y = 0;
    for (int r = top_; r < rows_ && y < viewport()->height(); ++r) {
        const int h = heightofrow(r);
        // Saving and restoring the painter around each paintrow keeps one row's pen, font or clip
        // from reaching the next row.
        p.save();
        paintrow(p, r, QRect(0, y, width, h), r == current_);
        p.restore();
        y += h;
    }
}

void TVdrawgrid::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // Only the scroll range is redone here; heightofrow drops stale cached heights itself when the
    // column width changed.
    updatescrollbar();
}

void TVdrawgrid::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        const int row = rowat(event->position().toPoint());
        if (row >= 0) setcurrentrow(row);
    }
    QAbstractScrollArea::mousePressEvent(event);
}

void TVdrawgrid::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        const int row = rowat(event->position().toPoint());
        if (row >= 0) {
            setcurrentrow(row);
            // A double click on a row is consumed; anywhere else it goes on to the base class.
            emit rowdoubleclicked(row);
            return;
        }
    }
    QAbstractScrollArea::mouseDoubleClickEvent(event);
}

void TVdrawgrid::keyPressEvent(QKeyEvent* event) {
    if (rows_ == 0) return QAbstractScrollArea::keyPressEvent(event);
    // A page moves one row fewer than are on screen, so one row stays in view across the jump.
    // Example: 6 visible rows move the current row by 5.
    const int page = std::max(1, int(visiblerows().size()) - 1);
    switch (event->key()) {
    case Qt::Key_Up: setcurrentrow(current_ - 1); break;
    case Qt::Key_Down: setcurrentrow(current_ + 1); break;
    case Qt::Key_PageUp: setcurrentrow(current_ - page); break;
    case Qt::Key_PageDown: setcurrentrow(current_ + page); break;
    case Qt::Key_Home: setcurrentrow(0); break;
    case Qt::Key_End: setcurrentrow(rows_ - 1); break;
    default: QAbstractScrollArea::keyPressEvent(event); return;
    }
}

void drawrowbox(QPainter& p, const QRect& rect, bool selected, bool last, QColor outline) {
    // rect.bottom() + 1 is the row's lower edge; every row but the last reaches one pixel further,
    // onto the next row's top line.
    const int bottom = rect.bottom() + 1 + (last ? 0 : 1);
    p.fillRect(QRect(rect.left(), rect.top(), rect.width(), bottom - rect.top()),
               selected ? QColor(0xE0, 0xE0, 0xE0) : QColor(Qt::white));
    outlinerect(p, rect.left(), rect.top(), rect.right() + 1, bottom, outline);
}

// --- element texts

Telementtexts::Telementtexts(const TBaseParameters& base)
    : charset1_(base.set1font.charset), charset2_(base.set2font.charset),
      font1_(listfont(base.set1font)), font2_(listfont(base.set2font)) {}

int Telementtexts::height(const QByteArray& element1, const QByteArray& element2,
                          int width) const {
    // The same two pieces in the same fonts as draw(), so the measured height matches what is
    // drawn.
    return textpiecesheight({{decodetext(element1, charset1_), font1_, Qt::black},
                             {decodetext(element2, charset2_), font2_, QColor(0, 0, 128)}},
                            width);
}

void Telementtexts::draw(QPainter& p, int x, int y, int width, const QByteArray& element1,
                         const QByteArray& element2) const {
    // The rect is 1 << 20 pixels high, far taller than any row, so only the width bounds the
    // layout.
    drawtextpieces(p, QRect(x, y, width, 1 << 20),
                   {{decodetext(element1, charset1_), font1_, Qt::black},
                    {decodetext(element2, charset2_), font2_, QColor(0, 0, 128)}});
}

void fillbodypanel(QWidget* page)
{
    // Without automatic filling the palette's Window colour would not be painted behind the
    // children.
    page->setAutoFillBackground(true);
    QPalette pal = page->palette();
    pal.setColor(QPalette::Window, QColor(lxcolors::bodypanel));
    page->setPalette(pal);
}

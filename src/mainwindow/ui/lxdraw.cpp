/*
 * Builds the owner-drawn controls and title-strip pictures mostly from one-pixel horizontal lines
 * whose colours come row by row from the lxcolors tables, with text placed by its top-left corner.
 * The three percentage bars share drawbar and differ only in their Tbarlook. Tbottomlinepainter
 * keeps state between calls: set() stores the line and paints its tail into a picture, paint()
 * draws from that stored state and so needs set() first, and draw() does both.
 */
#include "mainwindow/ui/lxdraw.h"

#include <algorithm>
#include <cmath>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace {

// A horizontal line over the pixels x1..x2-1 of row y (nothing when x2 <= x1).
void hline(QPainter& p, int x1, int x2, int y, QRgb color) {
    // An empty or inverted span draws nothing. Callers can therefore pass spans shrunk by insets
    // without checking them: a bar fill with f = 3 gives x+2..x+1, which is nothing.
    if (x2 > x1) p.fillRect(QRect(x1, y, x2 - x1, 1), QColor(color));
}

// The bottom line's background over the pixels x1..x2-1 of each of its h rows.
void bottomlinerows(QPainter& p, int x1, int x2, int h) {
    // Rows past the table's 20 entries repeat its last colour. Row r is painted at y = r, relative
    // to the painter's origin.
    const auto& rows = lxcolors::bottomlinerows;
    for (int r = 0; r < h; ++r) hline(p, x1, x2, r, rows[std::min<size_t>(r, rows.size() - 1)]);
}

// Draws text with its top-left corner at (x, y).
void textat(QPainter& p, int x, int y, const QString& text) {
    // drawText takes a baseline, so the font's ascent turns the top y into one.
    p.drawText(QPoint(x, y + QFontMetrics(p.font()).ascent()), text);
}

// One bar style; track and fill each give one colour per inner row and must hold at least rows
// entries.
struct Tbarlook {
    int height;      // outer outline height
    int innerbottom; // bottom of the inner outline, from y
    int labely;      // label top, from y
    int labelpoints; // label size
    const QRgb* track;
    const QRgb* fill;
    int rows;
};

void drawbar(QPainter& p, int x, int y, int w, int value, const QString& label,
             const Tbarlook& look) {
    // Out-of-range input draws nothing at all. The fill width is value * w / 100 in integers: w
    // 120 at 45% gives f = 54, filled from x+2 to x+51.
    if (w < 0 || value < 0 || value > 100) return;
    outlinerect(p, x, y, x + w, y + look.height, QColor(lxcolors::baroutline));
    outlinerect(p, x + 1, y + 1, x + w - 2, y + look.innerbottom, QColor(lxcolors::barinner));
    const int f = value * w / 100;
    for (int r = 1; r <= look.rows; ++r) {
        hline(p, x + 2, x + w - 2, y + r + 1, look.track[r - 1]);
        // At value 0 only the track is drawn.
        if (value > 0) hline(p, x + 2, x + f - 2, y + r + 1, look.fill[r - 1]);
    }
    p.save();
    // The label uses the painter's pen and is centred on the bar; save/restore gives the caller
    // back its font.
    p.setFont(sizedfont(p.font(), look.labelpoints));
    const int lw = QFontMetrics(p.font()).horizontalAdvance(label);
    if (w >= lw) textat(p, x + w / 2 - lw / 2, y + look.labely, label);
    p.restore();
}

// Small bar: 14 high, inner outline to row 12, 7-point label at row 1, 10 colour rows. The large
// one: 23 high and 19 rows, which match its 19-entry tables.
const Tbarlook smallbar{14, 12, 1, 7, lxcolors::bartrack.data(), lxcolors::barfill.data(), 10};
const Tbarlook largebar{
    23, 21, 4, 10, lxcolors::largebartrack.data(), lxcolors::largebarfill.data(), 19};

} // namespace

QRgb lxcolors::hintgradient(int row) {
    // Row is clamped to 0..97. Red and green fall by 27 over that range and blue by 15; row 48
    // gives t = 0.495, so (242, 242, 248).
    row = std::clamp(row, 0, hintgradientrows - 1);
    const double t = double(row) / (hintgradientrows - 1);
    const int rg = 255 - int(std::lround(27 * t));
    return qRgb(rg, rg, 255 - int(std::lround(15 * t)));
}

QFont sizedfont(const QFont& font, int pointsize, bool bold) {
    QFont f(font);
    // The bold flag is always set, so the default false also clears a bold input font.
    f.setPointSize(pointsize);
    f.setBold(bold);
    return f;
}

void outlinerect(QPainter& p, int x1, int y1, int x2, int y2, QColor color) {
    // Nothing is drawn for an empty or inverted rectangle. (0, 0, 10, 5) outlines rows 0 and 4 and
    // columns 0 and 9.
    if (x2 <= x1 || y2 <= y1) return;
    p.fillRect(QRect(x1, y1, x2 - x1, 1), color);
    p.fillRect(QRect(x1, y2 - 1, x2 - x1, 1), color);
    p.fillRect(QRect(x1, y1, 1, y2 - y1), color);
    p.fillRect(QRect(x2 - 1, y1, 1, y2 - y1), color);
}

void drawlistboxbutton(QPainter& p, const QRect& rect, const QString& caption, const QFont& font,
                       bool hovered, bool focused, bool enabled) {
    using namespace lxcolors;
    const int x = rect.left(), y = rect.top(), w = rect.width(), h = rect.height();
    p.fillRect(rect, QColor(hovered ? buttonfillhover : buttonfill));
    const auto& rows = hovered ? buttonrowshover : buttonrows;
    // Gradient rows start at row 1 and stop at 21 rows or at the rect's height, whichever comes
    // first, so a short button is not painted below itself; the outline then covers its edges.
    for (int i = 0; i < int(rows.size()) && i + 1 < h; ++i)
        hline(p, x, x + w, y + 1 + i, rows[i]);
    outlinerect(p, x, y, x + w, y + h, QColor(hovered ? buttonoutlinehover : buttonoutline));
    if (focused) outlinerect(p, x + 2, y + 2, x + w - 2, y + h - 2, QColor(buttonfocus));

    p.save();
    p.setFont(font);
    p.setPen(enabled ? QColor(Qt::black) : QColor(128, 128, 128));
    const QFontMetrics fm(font);
    // The caption is centred by its advance and line height; save/restore keep the caller's font
    // and pen.
    textat(p, x + (w - fm.horizontalAdvance(caption)) / 2, y + (h - fm.height()) / 2, caption);
    p.restore();
}

void drawtab(QPainter& p, const QRect& rect, const QString& caption, const QFont& font,
             Ttabstate state, Ttabpacking packing) {
    using namespace lxcolors;
    const int x = rect.left(), y = rect.top(), w = rect.width(), h = rect.height();
    const auto& top = state == Ttabstate::active    ? tabtopactive
                      : state == Ttabstate::hovered ? tabtophover
                                                    : tabtoprest;
    for (int r = 0; r < h; ++r) {
        // Rows 0-4 follow the state, rows 5-26 come from tabbody and deeper rows are white; a
        // 30-high tab has white rows 27-29.
        const QRgb c = r < 5 ? top[r] : r < 27 ? tabbody[r - 5] : qRgb(255, 255, 255);
        hline(p, x, x + w, y + r, c);
    }
    // The side line is at the right edge in a left-packed strip and at the left edge otherwise;
    // only inactive tabs get a bottom line.
    const int sidex = packing == Ttabpacking::left ? x + w - 1 : x;
    p.fillRect(QRect(sidex, y, 1, h), QColor(state == Ttabstate::active ? tabsideactive : tabside));
    if (state != Ttabstate::active) hline(p, x, x + w, y + h - 1, tabbottom);

    p.save();
    p.setFont(font);
    p.setPen(Qt::black);
    textat(p, x + 4, y + (h - QFontMetrics(font).height()) / 2, caption);
    p.restore();
}

void drawtickbox(QPainter& p, int x, int y, bool ticked) {
    p.save();
    // Without antialiasing, the 14 x 14 rect with a one-pixel pen covers 15 x 15 crisp pixels.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor(lxcolors::tickoutline));
    p.setBrush(QColor(lxcolors::tickfill));
    p.drawRoundedRect(QRectF(x, y, 14, 14), 2.5, 2.5);
    if (ticked) {
        p.setPen(QColor(lxcolors::tickmark));
        // The check mark is drawn twice, the second copy one row lower, giving a two-pixel stroke.
        for (int d = 0; d <= 1; ++d) {
            const QPoint mark[] = {{x + 2, y + 8 + d}, {x + 5, y + 11 + d}, {x + 13, y + 3 + d}};
            p.drawPolyline(mark, 3);
        }
    }
    p.restore();
}

void drawpercentbar(int x, int y, int width, int value, QPainter& p) {
    drawbar(p, x, y, width, value, QString::number(value) + QLatin1Char('%'), smallbar);
}

void drawcaptionbar(int x, int y, int width, int value, QPainter& p, const QString& caption) {
    drawbar(p, x, y, width, value, caption, smallbar);
}

void drawlargepercentbar(int x, int y, int width, int value, QPainter& p) {
    drawbar(p, x, y, width, value, QString::number(value) + QLatin1Char('%'), largebar);
}

QPixmap drawribbon(const QString& text, const QFont& titlefont, int ribbonheight,
                   QColor textcolor) {
    // The pixmap is not filled first because the row lines cover every pixel. Width is the text's
    // advance plus 15; the left column is then redrawn in the edge colour.
    const QFont font = sizedfont(titlefont, 14);
    const QFontMetrics fm(font);
    const int w = fm.horizontalAdvance(text) + 15, h = std::max(1, ribbonheight);
    QPixmap pixmap(w, h);
    QPainter p(&pixmap);
    for (int r = 0; r < h; ++r)
        hline(p, 0, w, r,
              lxcolors::ribbonrows[std::min<size_t>(r, lxcolors::ribbonrows.size() - 1)]);
    p.fillRect(QRect(0, 0, 1, h), QColor(lxcolors::ribbonedge));
    p.setFont(font);
    p.setPen(textcolor);
    textat(p, 10, (h - fm.height()) / 2, text);
    return pixmap;
}

QPixmap drawbaselabel(const QString& text, const QFont& titlefont, const QPixmap& titlebackground,
                      QColor textcolor) {
    const QFont font = sizedfont(titlefont, 10);
    const QFontMetrics fm(font);
    // Every row takes column 0 of the title background at row r + 4, clamped to its last row. A
    // null background leaves the white fill.
    const int w = fm.horizontalAdvance(text) + 50, h = 29;
    const QImage background = titlebackground.toImage();
    QPixmap pixmap(w, h);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    for (int r = 0; r < h && !background.isNull(); ++r)
        hline(p, 0, w, r, background.pixel(0, std::min(r + 4, background.height() - 1)));

    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(lxcolors::baselabeldisc));
    // Each 20-pixel disc is clipped to one half, giving round ends. For w = 130, the right clip is
    // x 119..128 over a disc spanning 109..129, which keeps its right half.
    p.setClipRect(QRect(4, 4, 10, 20));
    p.drawEllipse(QRectF(4, 4, 20, 20));
    p.setClipRect(QRect(w - 11, 4, 10, 20));
    p.drawEllipse(QRectF(w - 21, 4, 20, 20));
    p.setClipping(false);

    p.setFont(font);
    p.setPen(textcolor);
    textat(p, 25, (h - fm.height()) / 2, text);
    return pixmap;
}

QPixmap drawbottomline(const QSize& size, const QString& text, const QFont& font,
                       QColor textcolor) {
    const int w = std::max(1, size.width()), h = std::max(1, size.height());
    QPixmap pixmap(w, h);
    QPainter p(&pixmap);
    bottomlinerows(p, 0, w, h);
    const QFont f = sizedfont(font, 8);
    p.setFont(f);
    p.setPen(textcolor);
    textat(p, 10, (h - QFontMetrics(f).height()) / 2, text);
    return pixmap;
}

QRect Tbottomlinepainter::set(const QSize& size, const QString& text, const QFont& font,
                              QColor textcolor) {
    const QSize line(std::max(1, size.width()), std::max(1, size.height()));
    const QFont f = sizedfont(font, 8);
    // When nothing has changed, set() returns an empty rect and keeps the stored tail picture.
    if (line == size_ && text == text_ && f == font_ && textcolor == color_) return QRect();
    const int w = line.width(), h = line.height();
    QString head, tail;
    qreal tailat = -1;
    int tailx = -1;
    // The split is made only at a gap past position 0, and the tail keeps the five spaces. With a
    // head advance of 57.6, tailat = 67.6, tailx = 67, and the tail is drawn 0.6 into its picture,
    // so it lands where a single run would put it.
    if (const qsizetype gap = text.indexOf(QLatin1String("     ")); gap > 0) {
        head = text.left(gap);
        tail = text.mid(gap);
        // Where the tail starts when the whole text is drawn from x 10 in one run: the
        // picture starts at the pixel, the text in it at the fraction of a pixel left over.
        tailat = 10 + QFontMetricsF(f).horizontalAdvance(head);
        tailx = int(std::floor(tailat));
        // A tail starting beyond the line leaves tailx at -1, so the line is drawn whole.
        if (tailx >= w) tailx = -1;
    }
    const int y = (h - QFontMetrics(f).height()) / 2;
    // The tail picture is reused only when its place, its text and the line's size, font and
    // colour are all unchanged; otherwise it is painted again.
    const bool sametail = tailx >= 0 && tailx == tailx_ && tailat == tailat_ && tail == tail_ &&
                          line == size_ && f == font_ && textcolor == color_;
    if (tailx >= 0 && !sametail) {
        tailpicture_ = QPixmap(w - tailx, h);
        QPainter p(&tailpicture_);
        bottomlinerows(p, 0, w - tailx, h);
        p.setFont(f);
        p.setPen(textcolor);
        p.drawText(QPointF(tailat - tailx, y + QFontMetrics(f).ascent()), tail);
    }
    size_ = line;
    text_ = text;
    font_ = f;
    color_ = textcolor;
    y_ = y;
    head_ = head;
    tail_ = tail;
    tailat_ = tailat;
    tailx_ = tailx;
    // The head's last glyph may reach a little into the tail's first pixels.
    return sametail ? QRect(0, 0, std::min(w, tailx + h), h) : QRect(QPoint(0, 0), line);
}

void Tbottomlinepainter::paint(QPainter& p, const QRect& area) const {
    // Nothing is drawn before the first set(). The pen and font stay set to the line's afterwards.
    if (size_.isEmpty()) return;
    const int w = size_.width(), h = size_.height();
    p.setFont(font_);
    p.setPen(color_);
    if (tailx_ < 0) {
        bottomlinerows(p, 0, w, h);
        textat(p, 10, y_, text_);
        return;
    }
    // Each part is drawn only when area reaches it; the head is drawn up to tailx + h, matching
    // the rect set() returns.
    if (area.left() < tailx_) bottomlinerows(p, 0, tailx_, h);
    if (area.right() >= tailx_) p.drawPixmap(tailx_, 0, tailpicture_);
    if (area.left() < tailx_ + h) textat(p, 10, y_, head_);
}

QPixmap Tbottomlinepainter::draw(const QSize& size, const QString& text, const QFont& font,
                                 QColor textcolor) {
    set(size, text, font, textcolor);
    // size_ is the given size raised to at least 1 x 1.
    QPixmap pixmap(size_);
    QPainter p(&pixmap);
    paint(p, pixmap.rect());
    return pixmap;
}

void drawpanelshadow(QPainter& p, const QRect& r) {
    const QPen pen = p.pen();
    p.setPen(QColor(183, 190, 195));
    // right() and bottom() are inclusive, so the darker lines lie 2 pixels and the lighter ones 4
    // pixels past the last column and row. Only the pen is restored.
    p.drawLine(r.left() + 2, r.bottom() + 2, r.right() + 2, r.bottom() + 2);
    p.drawLine(r.right() + 2, r.top() + 2, r.right() + 2, r.bottom() + 2);
    p.setPen(QColor(222, 222, 222));
    p.drawLine(r.left() + 4, r.bottom() + 4, r.right() + 4, r.bottom() + 4);
    p.drawLine(r.right() + 4, r.top() + 4, r.right() + 4, r.bottom() + 4);
    p.setPen(pen);
}

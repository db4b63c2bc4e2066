#include "mainwindow/viewertext.h"

#include "app/lxcolor.h"
#include "knowledge/baseparameters.h"
#include "mainwindow/wraptext.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace {

// The title strip's rows 2 to 16, top to bottom.
constexpr QRgb titlerows[15] = {qRgb(246, 247, 248), qRgb(245, 246, 247), qRgb(244, 245, 246),
                                qRgb(242, 243, 245), qRgb(240, 242, 244), qRgb(237, 240, 243),
                                qRgb(235, 238, 242), qRgb(233, 236, 240), qRgb(230, 233, 238),
                                qRgb(228, 232, 237), qRgb(226, 230, 236), qRgb(224, 228, 234),
                                qRgb(222, 227, 234), qRgb(220, 225, 233), qRgb(219, 224, 232)};
constexpr QRgb edgecolor = qRgb(111, 112, 116);
constexpr QRgb firstshadow = qRgb(183, 190, 195);
constexpr QRgb secondshadow = qRgb(222, 222, 222);

// Fonts larger than this are not offered by any font chooser; it bounds the fitting.
constexpr int largestpointsize = 1638;

} // namespace

Tviewerstyle viewerstyle(const TBaseFont& f, int background, bool transparent) {
    Tviewerstyle s;
    s.font = QFont(f.name);
    s.font.setPointSize(std::clamp(f.size, 1, largestpointsize));
    s.font.setBold(f.bold);
    s.font.setItalic(f.italic);
    s.font.setUnderline(f.underline);
    s.color = tocolor(std::max(f.color, 0));
    s.background = tocolor(std::max(background, 0));
    s.transparent = transparent;
    return s;
}

Tviewerstyle setviewerstyle(const TBaseParameters& p, int set) {
    return set == 2 ? viewerstyle(p.set2font, p.set2background, p.set2transparent)
                    : viewerstyle(p.set1font, p.set1background, p.set1transparent);
}

Tfittedtext fittext(const QString& text, QFont font, int width, int height, bool keepspaces,
                    const QPaintDevice* device) {
    const auto wrapat = [&](int size) {
        font.setPointSize(size);
        const QFontMetrics metrics = device ? QFontMetrics(font, device) : QFontMetrics(font);
        // Only the lines of a size that fits are kept, and those of 1 point, the floor:
        // wrapping any other size stops as soon as it is too high.
        const Twrappedtext wrapped =
            wraplines(text, width, metrics, keepspaces, size == 1 ? INT_MAX : height);
        return std::pair(Tfittedtext{font, wrapped.lines, metrics.height()},
                         wrapped.height <= height);
    };
    // The largest size from the starting one down that fits, and 1 point when none does.
    // The wrapped height grows with the size, so halving the range finds the same size as
    // stepping down one point at a time, with a handful of wraps instead of dozens.
    int high = std::clamp(font.pointSize(), 1, largestpointsize);
    auto [fitted, fits] = wrapat(high);
    if (fits || high == 1) return fitted;
    int low = 0; // high does not fit; every size up to low does (0: none known yet)
    bool found = false;
    while (high - low > 1) {
        const int middle = (low + high) / 2;
        auto [candidate, ok] = wrapat(middle);
        if (ok || middle == 1) {
            // 1 point is the floor, whether the text fits at it or not.
            fitted = std::move(candidate);
            found = true;
        }
        if (ok)
            low = middle;
        else
            high = middle;
    }
    if (!found) fitted = wrapat(1).first;
    return fitted;
}

qsizetype firstwrongcharacter(const QString& typed, const QString& expected) {
    for (qsizetype i = 0; i < typed.size(); ++i)
        if (i >= expected.size() || typed[i] != expected[i]) return i;
    return -1;
}

bool paintviewertext(QPainter& p, QSize size, const QString& text, const QString& expected,
                     const Tviewerstyle& style, const QColor& errorcolor,
                     const Tfittedtext* fitted) {
    const QRect area(QPoint(0, 0), size);
    if (!style.transparent) p.fillRect(area, style.background);
    const bool comparing = !expected.isEmpty();
    if (text.isEmpty()) return false;

    const Tfittedtext fit =
        fitted ? *fitted
               : fittext(text, style.font, size.width(), size.height(), comparing, p.device());
    const qsizetype wrong = comparing ? firstwrongcharacter(text, expected) : -1;
    p.save();
    p.setClipRect(area);
    p.setFont(fit.font);
    const QFontMetrics metrics(fit.font, p.device());
    int y = 1 + metrics.ascent();
    qsizetype start = 0; // where the line starts in the text (comparison mode)
    for (const QString& line : fit.lines) {
        const qsizetype good =
            wrong < 0 ? line.size() : std::clamp(wrong - start, qsizetype(0), line.size());
        const QString right = line.left(good);
        p.setPen(style.color);
        p.drawText(1, y, right);
        if (good < line.size()) {
            p.setPen(errorcolor);
            p.drawText(1 + metrics.horizontalAdvance(right), y, line.mid(good));
        }
        start += line.size();
        y += fit.lineheight;
    }
    p.restore();
    return wrong >= 0;
}

void paintviewertitle(QPainter& p, int width, const QString& name, const QString& face) {
    p.save();
    p.fillRect(0, 0, width, viewertitleheight, Qt::white); // the picture's blank canvas
    for (int i = 0; i < 15; ++i) {
        p.setPen(QColor(titlerows[i]));
        p.drawLine(1, 2 + i, width - 2, 2 + i);
    }
    p.setPen(Qt::white);
    p.drawLine(1, 0, 1, viewertitleheight - 1);
    p.setPen(QColor(edgecolor));
    p.drawLine(0, viewertitleheight - 1, 0, 0);
    p.drawLine(0, 0, width - 1, 0);
    p.drawLine(width - 1, 0, width - 1, viewertitleheight - 1);
    QFont font(face);
    font.setPointSize(8);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(5, 3 + QFontMetrics(font, p.device()).ascent(), name);
    p.restore();
}

void paintviewerframe(QPainter& p, int w, int h) {
    p.save();
    p.setPen(QColor(edgecolor));
    p.drawLine(0, 0, w - 2, 0);
    p.drawLine(0, h, w - 1, h); // closes the corner the side line leaves open
    p.drawLine(0, 0, 0, h - 1);
    p.drawLine(w - 1, 0, w - 1, h - 1);
    p.setPen(QColor(firstshadow));
    p.drawLine(2, h + 2, w, h + 2);
    p.drawLine(w + 1, 2, w + 1, h + 1);
    p.setPen(QColor(secondshadow));
    p.drawLine(4, h + 4, w + 2, h + 4);
    p.drawLine(w + 3, 4, w + 3, h + 3);
    p.restore();
}

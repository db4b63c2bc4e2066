// Draws the chrome's pictures into a folder: one strip per picture set (its pictures side
// by side, normal 2k and hover 2k + 1) and the single pictures of the chrome.
// One look throughout: light greys and blue-grey, warm yellow under the mouse.
#include "mainwindow/ui/lxdraw.h"
#include <cstdio>
#include <functional>

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

// Outline and glyph colours each have a warm variant for the hover picture, and mark is the
// blue-grey accent for ticks, arrows and stripes.
const QColor outline(141, 148, 157);
const QColor outlinehover(193, 169, 101);
const QColor glyph(76, 83, 92);
const QColor glyphhover(92, 64, 18);
const QColor mark(75, 108, 151);

// A vertical gradient from the rectangle's top to its bottom, with a sharp step between 0.45 and
// 0.5 that gives a glossy upper and lower half; hover swaps the greys for yellows.
QLinearGradient facegradient(const QRectF& r, bool hover) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    if (hover) {
        g.setColorAt(0, QColor(255, 251, 229));
        g.setColorAt(0.45, QColor(249, 217, 124));
        g.setColorAt(0.5, QColor(244, 196, 59));
        g.setColorAt(1, QColor(252, 233, 175));
    } else {
        g.setColorAt(0, QColor(255, 255, 255));
        g.setColorAt(0.45, QColor(224, 231, 237));
        g.setColorAt(0.5, QColor(203, 213, 223));
        g.setColorAt(1, QColor(247, 249, 250));
    }
    return g;
}

// A rounded face with its outline, the look of every small button picture.
void face(QPainter& p, const QRectF& r, bool hover, qreal radius = 3) {
    // save and restore keep the face's pen, brush and antialiasing from leaking into the caller's
    // later drawing.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(hover ? outlinehover : outline, 1));
    p.setBrush(facegradient(r, hover));
    // The rectangle is inset by half a pixel so the 1-pixel pen lands on whole pixels instead of
    // being smeared over two.
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    p.restore();
}

// A filled triangle with no outline; the caller's pen and brush come back afterwards.
void triangle(QPainter& p, QPointF a, QPointF b, QPointF c, const QColor& color) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    const QPointF points[] = {a, b, c};
    p.drawPolygon(points, 3);
    p.restore();
}

using Tdraw = std::function<void(QPainter&, const QRect&, int index)>;

// Draws count cells of the given size side by side into one transparent image and saves it as
// name.png in folder, returning whether the save worked; for example, size 24x24 with count 8
// gives a 192x24 image with cell i starting at x = 24i.
bool savestrip(const QString& folder, const QString& name, QSize size, int count,
               const Tdraw& draw) {
    QImage image(size.width() * count, size.height(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    for (int i = 0; i < count; ++i) {
        p.save();
        // The clip stops a drawer from spilling into its neighbours, and save and restore undo the
        // clip and any state the drawer changed.
        p.setClipRect(QRect(QPoint(i * size.width(), 0), size));
        draw(p, QRect(QPoint(i * size.width(), 0), size), i);
        p.restore();
    }
    // The painter is ended before the image is saved.
    p.end();
    return image.save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

bool savepicture(const QString& folder, const QString& name, QSize size,
                 const std::function<void(QPainter&, const QRect&)>& draw) {
    // A single picture is a strip of one cell, and the index is ignored.
    return savestrip(folder, name, size, 1, [&](QPainter& p, const QRect& r, int) { draw(p, r); });
}

// Window buttons of the large title strip: close, maximize, restore, minimize.
void windowbutton(QPainter& p, const QRect& r, int index) {
    // An odd index is the hover picture, and index / 2 picks the symbol: cells 0-1 close, 2-3
    // maximize, 4-5 restore, 6-7 minimize.
    const bool hover = index % 2;
    // The face sits one pixel inside each edge of the 24-pixel cell.
    const QRectF f = QRectF(r).adjusted(1, 1, -1, -1);
    face(p, f, hover, 4);
    const QColor c = hover ? glyphhover : glyph;
    const qreal x = r.x(), y = r.y();
    p.setRenderHint(QPainter::Antialiasing, true);
    switch (index / 2) {
    case 0: // close
        p.setPen(QPen(c, 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(x + 8, y + 8), QPointF(x + 16, y + 16));
        p.drawLine(QPointF(x + 16, y + 8), QPointF(x + 8, y + 16));
        break;
    case 1: // maximize
        // Antialiasing is off for the square symbols so their 1-pixel lines stay crisp on integer
        // coordinates.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(c, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(int(x) + 7, int(y) + 7, 10, 9));
        // A 2-pixel bar along the top of the frame, one pixel wider than the rectangle so it also
        // covers the frame's right edge line.
        p.fillRect(QRect(int(x) + 7, int(y) + 7, 11, 2), c);
        break;
    case 2: // restore
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(c, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(int(x) + 9, int(y) + 6, 8, 7));
        p.fillRect(QRect(int(x) + 9, int(y) + 6, 9, 2), c);
        // The front window is filled so it hides the back window's lines where the two overlap.
        p.setBrush(hover ? QColor(252, 233, 175) : QColor(240, 244, 246));
        p.drawRect(QRect(int(x) + 6, int(y) + 10, 8, 7));
        p.fillRect(QRect(int(x) + 6, int(y) + 10, 9, 2), c);
        break;
    default: // minimize
        p.fillRect(QRect(int(x) + 7, int(y) + 15, 10, 2), c);
        break;
    }
}

} // namespace

// Each save is ANDed into ok, so every picture is still tried after one fails, and the exit code
// is 1 if any failed.
int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: lxmakepictures <folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    // The result of mkpath is not checked; a folder that could not be made shows up as failed
    // saves.
    QDir().mkpath(folder);
    bool ok = true;

    // Eight 24x24 cells drawn by windowbutton: four symbols, each normal then hover.
    ok &= savestrip(folder, "Vimagelist1", {24, 24}, 8, windowbutton);

    // The index is passed as the hover flag, so cell 0 is normal and cell 1 hover, each a small
    // cross on a face.
    ok &= savestrip(folder, "Vimagelist5", {17, 16}, 2, [](QPainter& p, const QRect& r, int i) {
        face(p, QRectF(r).adjusted(0, 0, 0, 0), i, 3);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(i ? glyphhover : glyph, 1.8, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(r.x() + 5.5, r.y() + 5), QPointF(r.x() + 11.5, r.y() + 11));
        p.drawLine(QPointF(r.x() + 11.5, r.y() + 5), QPointF(r.x() + 5.5, r.y() + 11));
    });

    // The ribbon's end button: a drop-down arrow on the ribbon's colours.
    ok &= savestrip(folder, "Vimagelist4", {15, 28}, 2, [](QPainter& p, const QRect& r, int i) {
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, i ? QColor(255, 249, 221) : QColor(229, 232, 239));
        g.setColorAt(1, i ? QColor(247, 207, 92) : QColor(193, 200, 209));
        // The gradient leaves the top row and the bottom two rows free for the edge lines drawn
        // next.
        p.fillRect(r.adjusted(0, 1, 0, -2), g);
        p.fillRect(QRect(r.x(), r.y(), r.width(), 1), QColor(183, 188, 197));
        p.fillRect(QRect(r.x(), r.bottom() - 1, r.width(), 1), QColor(153, 159, 170));
        p.fillRect(QRect(r.x(), r.bottom(), r.width(), 1), QColor(243, 245, 248));
        // The right edge line stops one row short, so the light bottom row stays whole.
        p.fillRect(QRect(r.right(), r.y(), 1, r.height() - 1), QColor(153, 159, 170));
        triangle(p, QPointF(r.x() + 3.5, r.y() + 11.5), QPointF(r.x() + 11.5, r.y() + 11.5),
                 QPointF(r.x() + 7.5, r.y() + 16.5), i ? glyphhover : glyph);
    });

    // Index bit 0 is hover and index / 2 is ticked: cell 0 empty, 1 empty under hover, 2 ticked, 3
    // ticked under hover.
    ok &= savestrip(folder, "VILmark", {12, 12}, 4, [](QPainter& p, const QRect& r, int i) {
        const bool hover = i % 2, ticked = i / 2;
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(hover ? outlinehover : QColor(155, 157, 160), 1));
        p.setBrush(hover ? QColor(255, 245, 212) : QColor(235, 237, 241));
        p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
        if (ticked) {
            p.setPen(QPen(mark, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            const QPointF m[] = {
                {r.x() + 2.5, r.y() + 6.0}, {r.x() + 5.0, r.y() + 8.5}, {r.x() + 9.5, r.y() + 3.0}};
            p.drawPolyline(m, 3);
        }
    });

    // Returns a drawer for four cells with hover in bit 0 and index / 2 pointing the arrow down;
    // dark selects a flat darker box instead of the glossy face.
    const auto arrows = [](bool dark) {
        return [dark](QPainter& p, const QRect& r, int i) {
            const bool hover = i % 2, down = i / 2;
            const QRectF f = QRectF(r).adjusted(0, down ? 0 : 0, 0, 0);
            if (dark) {
                p.setRenderHint(QPainter::Antialiasing, true);
                p.setPen(QPen(hover ? outlinehover : QColor(120, 127, 137), 1));
                p.setBrush(hover ? QColor(252, 233, 175) : QColor(205, 209, 216));
                p.drawRoundedRect(f.adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
            } else {
                face(p, f, hover, 2);
            }
            const QColor c = hover ? glyphhover : glyph;
            // The arrow is centred at 8.5, 5 in the 17x10 cell and is 8 wide and 4.5 high.
            const qreal cx = r.x() + 8.5, cy = r.y() + 5;
            if (down)
                triangle(p, {cx - 4, cy - 2}, {cx + 4, cy - 2}, {cx, cy + 2.5}, c);
            else
                triangle(p, {cx - 4, cy + 2}, {cx + 4, cy + 2}, {cx, cy - 2.5}, c);
        };
    };
    ok &= savestrip(folder, "VIsmallarrows", {17, 10}, 4, arrows(false));
    ok &= savestrip(folder, "VIsmallarrowsbk", {17, 10}, 4, arrows(true));

    // A bold serif A sits above a 2-pixel bar, blue-grey normally and yellow under hover.
    ok &= savestrip(folder, "VILfont", {22, 22}, 2, [](QPainter& p, const QRect& r, int i) {
        face(p, QRectF(r), i, 3);
        QFont f(QStringLiteral("DejaVu Serif"));
        f.setPixelSize(14);
        f.setBold(true);
        p.setFont(f);
        p.setPen(i ? glyphhover : glyph);
        p.drawText(QRect(r.x(), r.y() + 1, r.width(), 15), Qt::AlignCenter, QStringLiteral("A"));
        p.fillRect(QRect(r.x() + 5, r.y() + 16, 12, 2), i ? QColor(244, 196, 59) : mark);
    });

    ok &= savestrip(folder, "VILcalender", {16, 16}, 2, [](QPainter& p, const QRect& r, int i) {
        // The sheet is inset one pixel, leaving a 14x14 page with a 4-pixel header band.
        const QRect sheet = r.adjusted(1, 1, -1, -1);
        p.fillRect(sheet, i ? QColor(255, 251, 229) : Qt::white);
        p.fillRect(QRect(sheet.x(), sheet.y(), sheet.width(), 4), i ? QColor(244, 196, 59) : mark);
        p.setPen(i ? outlinehover : outline);
        p.drawRect(sheet.adjusted(0, 0, -1, -1));
        // A 4 by 3 grid of 2-pixel dots three pixels apart; the last column ends at x 13 and the
        // last row at y 14 inside the sheet.
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 4; ++col)
                p.fillRect(QRect(sheet.x() + 2 + col * 3, sheet.y() + 6 + row * 3, 2, 2),
                           i ? glyphhover : glyph);
    });

    ok &= savestrip(
        folder, "VILarrowdowngrayborder", {20, 24}, 2, [](QPainter& p, const QRect& r, int i) {
            // The background is filled first, then the gradient inset one pixel, then the outline
            // on the cell's edge.
            p.fillRect(r, i ? QColor(252, 233, 175) : QColor(240, 242, 245));
            QLinearGradient g(r.topLeft(), r.bottomLeft());
            g.setColorAt(0, i ? QColor(255, 251, 229) : QColor(255, 255, 255));
            g.setColorAt(1, i ? QColor(249, 217, 124) : QColor(224, 231, 237));
            p.fillRect(r.adjusted(1, 1, -1, -1), g);
            p.setPen(i ? outlinehover : QColor(169, 173, 180));
            p.drawRect(r.adjusted(0, 0, -1, -1));
            triangle(p, QPointF(r.x() + 5.5, r.y() + 10.5), QPointF(r.x() + 14.5, r.y() + 10.5),
                     QPointF(r.x() + 10, r.y() + 15), i ? glyphhover : glyph);
        });

    // Learning direction: 0 set 1 -> set 2 (arrow to the right), 1 the reverse.
    ok &= savestrip(folder, "VILdirections", {22, 19}, 4, [](QPainter& p, const QRect& r, int i) {
        // Bit 0 is hover and index / 2 points left: cells 0-1 point right and 2-3 point left.
        const bool hover = i % 2, left = i / 2;
        face(p, QRectF(r), hover, 4);
        p.setRenderHint(QPainter::Antialiasing, true);
        const QColor c = hover ? glyphhover : mark;
        const qreal cy = r.y() + 9.5;
        const qreal tail = left ? r.x() + 17 : r.x() + 5, head = left ? r.x() + 5 : r.x() + 17;
        p.setPen(QPen(c, 2.4, Qt::SolidLine, Qt::FlatCap));
        // The shaft stops 4 pixels short of the point, inside the 6-pixel-long head, so its flat
        // cap does not poke past the tip; pointing right, the shaft runs from x 5 to 13 and the
        // head spans 11 to 17.
        p.drawLine(QPointF(tail, cy), QPointF(left ? head + 4 : head - 4, cy));
        triangle(p, {head, cy}, {left ? head + 6 : head - 6, cy - 5},
                 {left ? head + 6 : head - 6, cy + 5}, c);
    });

    // Title strips: the dialog's (22 high) and the large one (33 high); drawn 8 wide and
    // stretched across.
    const auto titlestrip = [](int height) {
        // The gradient runs from y 0 to the given height, which lines up because each title
        // picture is a single cell at the origin.
        return [height](QPainter& p, const QRect& r) {
            QLinearGradient g(0, 0, 0, height);
            g.setColorAt(0, QColor(244, 246, 249));
            g.setColorAt(0.5, QColor(222, 226, 233));
            g.setColorAt(0.52, QColor(208, 213, 221));
            g.setColorAt(1, QColor(196, 202, 211));
            p.fillRect(r, g);
            p.fillRect(QRect(r.x(), r.y(), r.width(), 1), QColor(252, 253, 254));
            p.fillRect(QRect(r.x(), r.bottom(), r.width(), 1), QColor(169, 173, 180));
        };
    };
    // Both title strips are 8 pixels wide, to be stretched across.
    ok &= savepicture(folder, "titledialog", {8, 22}, titlestrip(22));
    ok &= savepicture(folder, "titlelarge", {8, 33}, titlestrip(33));

    ok &= savepicture(folder, "bottomstrip", {8, 37}, [](QPainter& p, const QRect& r) {
        // The bottom strip gets a dark line over a light line at its top.
        QLinearGradient g(0, 0, 0, 37);
        g.setColorAt(0, QColor(236, 238, 242));
        g.setColorAt(1, QColor(214, 218, 225));
        p.fillRect(r, g);
        p.fillRect(QRect(r.x(), r.y(), r.width(), 1), QColor(169, 173, 180));
        p.fillRect(QRect(r.x(), r.y() + 1, r.width(), 1), QColor(250, 251, 252));
    });

    // The end of the ribbon: its rows cut off by a slant.
    ok &= savepicture(folder, "ribbonright", {12, 29}, [](QPainter& p, const QRect& r) {
        // The loop reads entries 0 to 28 of ribbonrows, one colour per pixel row of the 29-high
        // picture.
        const auto& rows = lxcolors::ribbonrows;
        QPainterPath shape;
        // The clip keeps the part left of a slant that runs from one pixel in at the top-left
        // corner down to the bottom-right corner.
        shape.moveTo(r.x(), r.y());
        shape.lineTo(r.x() + 1, r.y());
        shape.lineTo(r.right() + 1, r.bottom() + 1);
        shape.lineTo(r.x(), r.bottom() + 1);
        shape.closeSubpath();
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setClipPath(shape);
        for (int y = 0; y < 29; ++y)
            p.fillRect(QRect(r.x(), r.y() + y, r.width(), 1), QColor(rows[y]));
        // Clipping is switched off so the slant's edge line is drawn over the cut.
        p.setClipping(false);
        p.setPen(QPen(QColor(153, 159, 170), 1));
        p.drawLine(QPointF(r.x() + 1, r.y()), QPointF(r.right() + 1, r.bottom() - 1));
    });

    // Both round pictures share the disc and differ only in the white symbol.
    const auto roundpicture = [](const QString& symbol) {
        return [symbol](QPainter& p, const QRect& r) {
            p.setRenderHint(QPainter::Antialiasing, true);
            // The radial gradient is lightest near the upper left and reaches mark at radius 22.
            QRadialGradient g(QPointF(r.x() + 12, r.y() + 10), 22);
            g.setColorAt(0, QColor(142, 168, 201));
            g.setColorAt(1, mark);
            p.setPen(QPen(QColor(52, 76, 108), 1));
            p.setBrush(g);
            p.drawEllipse(QRectF(r).adjusted(1.5, 1.5, -1.5, -1.5));
            QFont f(QStringLiteral("DejaVu Serif"));
            f.setPixelSize(22);
            f.setBold(true);
            p.setFont(f);
            p.setPen(Qt::white);
            // The centred symbol is nudged one pixel down.
            p.drawText(r.adjusted(0, 1, 0, 0), Qt::AlignCenter, symbol);
        };
    };
    ok &= savepicture(folder, "information", {32, 32}, roundpicture(QStringLiteral("i")));
    ok &= savepicture(folder, "question", {32, 32}, roundpicture(QStringLiteral("?")));

    // A single failed picture is enough to fail the run.
    if (!ok) {
        std::fprintf(stderr, "lxmakepictures: could not write every picture\n");
        return 1;
    }
    return 0;
}

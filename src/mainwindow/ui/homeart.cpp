/*
 * Paints the home page's pictures at run time instead of loading them: a background of any size, a
 * set of 32-pixel tool icons chosen by Thomeicon, and a square program picture of any size. Each
 * function makes its own pixmap, paints it antialiased with its own QPainter and returns it. They
 * share no state, so they can be called in any order and as often as needed.
 */
#include "mainwindow/ui/homeart.h"

#include <cmath>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

// expandedTo raises each side to at least 1 pixel, so an empty size still gives a pixmap that can
// be painted. Layers go sky gradient, then two glows, then three hills, each painted over the
// last.
QPixmap homebackground(const QSize& size) {
    QPixmap pm(size.expandedTo(QSize(1, 1)));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = pm.width(), h = pm.height();
    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0, QColor(250, 251, 253));
    sky.setColorAt(1, QColor(229, 235, 243));
    p.fillRect(pm.rect(), sky);

    // Two very faint glows and gentle hills along the bottom.
    auto glow = [&](qreal cx, qreal cy, qreal r, QColor c) {
        QRadialGradient g(cx, cy, r);
        g.setColorAt(0, c);
        c.setAlpha(0);
        g.setColorAt(1, c);
        p.fillRect(pm.rect(), g);
    };
    // Radii come from the longer side so the glows reach as far on tall and wide pictures alike;
    // at 800 x 600 the first glow is centred at (680, 72) with radius 360.
    glow(w * 0.85, h * 0.12, std::max(w, h) * 0.45, QColor(255, 244, 214, 70));
    glow(w * 0.1, h * 0.9, std::max(w, h) * 0.5, QColor(208, 220, 238, 60));

    for (int layer = 0; layer < 3; ++layer) {
        QPainterPath hill;
        // Layer 0 rests at 80% of the height, layers 1 and 2 at 86% and 92%; each lower layer is
        // painted later and more opaque (alpha 38, 52, 66), so it lies in front.
        const qreal base = h * (0.80 + 0.06 * layer);
        hill.moveTo(0, h);
        hill.lineTo(0, base);
        // Crest of 41 points with an amplitude of 3% of the height; the layer changes both the
        // wave length and the phase. For h = 600, layer 0 at i = 20 gives sin(0.7 pi) = 0.81, so y
        // = 480 - 18 * 0.81, about 465.
        for (int i = 0; i <= 40; ++i) {
            const qreal x = w * i / 40.0;
            hill.lineTo(x, base - h * 0.03 *
                                      std::sin(i / 40.0 * 3.14159 * (1.4 + layer * 0.5) + layer));
        }
        hill.lineTo(w, h);
        p.fillPath(hill, QColor(196, 208, 225, 38 + layer * 14));
    }
    return pm;
}

QIcon homeicon(Thomeicon which) {
    const int s = 32;
    QPixmap pm(s, s);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(62, 84, 112);
    const QColor accent(214, 150, 32);
    QPen pen(ink, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    switch (which) {
    // Two closed page shapes meet at the spine x = 16, filled light and outlined in ink; the
    // accent strokes stand for lines of text.
    case Thomeicon::learn: { // an open book
        p.setBrush(QColor(236, 241, 248));
        QPainterPath left, right;
        left.moveTo(16, 9);
        left.cubicTo(12, 6, 7, 6, 4, 8);
        left.lineTo(4, 25);
        left.cubicTo(7, 23, 12, 23, 16, 26);
        left.closeSubpath();
        right.moveTo(16, 9);
        right.cubicTo(20, 6, 25, 6, 28, 8);
        right.lineTo(28, 25);
        right.cubicTo(25, 23, 20, 23, 16, 26);
        right.closeSubpath();
        p.drawPath(left);
        p.drawPath(right);
        p.setPen(QPen(accent, 2.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(8, 13), QPointF(13, 14));
        p.drawLine(QPointF(19, 14), QPointF(24, 13));
        break;
    }
    case Thomeicon::play: { // a loudspeaker
        p.setBrush(ink);
        QPolygonF body({{5, 13}, {10, 13}, {17, 7}, {17, 25}, {10, 19}, {5, 19}});
        p.drawPolygon(body);
        p.setBrush(Qt::NoBrush);
        // Arc angles are in sixteenths of a degree: start at -60 degrees and span 120, which gives
        // arcs opening to the right around the horizontal, as sound waves.
        p.drawArc(QRectF(15, 10, 8, 12), -60 * 16, 120 * 16);
        p.drawArc(QRectF(15, 6, 14, 20), -60 * 16, 120 * 16);
        break;
    }
    case Thomeicon::previous:
    case Thomeicon::next: {
        p.setBrush(ink);
        // The previous arrow points left with its tip at x 8; next replaces it with the mirror
        // image pointing right.
        QPolygonF arrow({{22, 6}, {22, 26}, {8, 16}});
        if (which == Thomeicon::next) arrow = QPolygonF({{10, 6}, {10, 26}, {24, 16}});
        p.drawPolygon(arrow);
        break;
    }
    case Thomeicon::search:
        p.setBrush(QColor(236, 241, 248));
        p.drawEllipse(QRectF(5, 5, 15, 15));
        // The thicker handle starts just outside the lens circle (centre 12.5, radius 7.5), on its
        // lower-right diagonal.
        p.setPen(QPen(ink, 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(18.5, 18.5), QPointF(26, 26));
        break;
    case Thomeicon::remove:
        p.setPen(QPen(QColor(176, 58, 46), 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(8, 16), QPointF(24, 16));
        break;
    case Thomeicon::add:
        p.setPen(QPen(QColor(46, 125, 50), 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(8, 16), QPointF(24, 16));
        p.drawLine(QPointF(16, 8), QPointF(16, 24));
        break;
    case Thomeicon::edit: { // a pencil
        p.setBrush(accent);
        QPolygonF pencil({{7, 25}, {9, 19}, {21, 7}, {25, 11}, {13, 23}});
        p.drawPolygon(pencil);
        p.drawLine(QPointF(18, 10), QPointF(22, 14));
        break;
    }
    case Thomeicon::quickinfo:
        p.setBrush(QColor(236, 241, 248));
        p.drawEllipse(QRectF(4, 4, 24, 24));
        p.setPen(QPen(ink, 3.2, Qt::SolidLine, Qt::RoundCap));
        // With a round-cap pen of width 3.2, drawPoint gives the dot of the "i" above its stroke.
        p.drawLine(QPointF(16, 14), QPointF(16, 23));
        p.drawPoint(QPointF(16, 9.5));
        break;
    }
    return QIcon(pm);
}

QPixmap programpicture(int size) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // All coordinates below are in a 64-unit square scaled to size; size 32 halves each of them.
    p.scale(size / 64.0, size / 64.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(232, 238, 246));
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
    // A flower spike: a stem and florets getting smaller towards the top.
    p.setPen(QPen(QColor(76, 128, 72), 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(32, 58), QPointF(32, 12));
    p.setPen(Qt::NoPen);
    const QColor petals[] = {QColor(92, 86, 182), QColor(112, 104, 200), QColor(134, 124, 214)};
    // Florets climb from y 48 to 13 in steps of 7 while the radius shrinks from 7 by 0.8 and they
    // alternate sides; i = 3 gives y 27, r 4.6, dx -3.5. Colours cycle through the three petal
    // shades, and each floret gets a yellow centre.
    for (int i = 0; i < 6; ++i) {
        const qreal y = 48 - i * 7.0;
        const qreal r = 7.0 - i * 0.8;
        const qreal dx = (i % 2 ? -1 : 1) * (5 - i * 0.5);
        p.setBrush(petals[i % 3]);
        p.drawEllipse(QPointF(32 + dx, y), r, r * 0.85);
        p.setBrush(QColor(250, 222, 120));
        p.drawEllipse(QPointF(32 + dx, y), r * 0.28, r * 0.28);
    }
    // The bud stands above the stem's top end at y 12.
    p.setBrush(QColor(150, 140, 220));
    p.drawEllipse(QPointF(32, 8), 2.6, 3.4);
    return pm;
}

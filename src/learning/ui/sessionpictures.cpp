/*
 * Draws each session picture anew into a transparent pixmap: 16 pixels square for accept, cancel
 * and the month arrows, 24 for sound and character. With hover set, a rounded frame in the
 * lxcolors hover colours goes down first and the symbol is drawn on top of it, in the same colours
 * either way.
 */
#include "learning/ui/sessionpictures.h"

#include "mainwindow/ui/lxdraw.h"

#include <QPainter>
#include <QPainterPath>

QPixmap sessionpicture(Tsessionpicture which, bool hover) {
    const bool small = which != Tsessionpicture::sound && which != Tsessionpicture::character;
    const int size = small ? 16 : 24;
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    if (hover) {
        p.setPen(QColor(lxcolors::buttonoutlinehover));
        p.setBrush(QColor(lxcolors::buttonfillhover));
        // Offsets of half a pixel and a size one smaller put the 1-pixel outline on whole pixels
        // inside the pixmap edge.
        p.drawRoundedRect(QRectF(0.5, 0.5, size - 1, size - 1), 3, 3);
    }
    const QColor ink(76, 83, 92);
    switch (which) {
    case Tsessionpicture::accept:
        p.setPen(QPen(QColor(39, 140, 19), 2.2));
        p.drawPolyline(QPolygonF({{3.5, 8.5}, {6.5, 11.5}, {12.5, 4.5}}));
        break;
    case Tsessionpicture::cancel:
        p.setPen(QPen(QColor(200, 30, 30), 2.2));
        p.drawLine(QPointF(4.5, 4.5), QPointF(11.5, 11.5));
        p.drawLine(QPointF(11.5, 4.5), QPointF(4.5, 11.5));
        break;
    case Tsessionpicture::priormonth:
    case Tsessionpicture::nextmonth: {
        // Both arrows share one triangle, mirrored: the prior month's tip is at x 5, pointing
        // left, and the next month's tip is at x 11, pointing right.
        const bool left = which == Tsessionpicture::priormonth;
        QPainterPath path;
        path.moveTo(left ? 10.5 : 5.5, 3.5);
        path.lineTo(left ? 5 : 11, 8);
        path.lineTo(left ? 10.5 : 5.5, 12.5);
        path.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawPath(path);
        break;
    }
    case Tsessionpicture::sound:
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawPolygon(QPolygonF({{5, 9}, {9, 9}, {14, 5}, {14, 19}, {9, 15}, {5, 15}}));
        p.setPen(QPen(ink, 1.6));
        p.setBrush(Qt::NoBrush);
        // Angles are in sixteenths of a degree: a start of -60 and a span of 120 degrees give arcs
        // opening to the right of the speaker, the second arc wider.
        p.drawArc(QRectF(12, 8, 6, 8), -60 * 16, 120 * 16);
        p.drawArc(QRectF(12, 5, 9, 14), -60 * 16, 120 * 16);
        break;
    case Tsessionpicture::character: {
        QFont f(QStringLiteral("Serif"));
        f.setPixelSize(17);
        f.setBold(true);
        p.setFont(f);
        p.setPen(ink);
        p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QStringLiteral("\u00c4"));
        break;
    }
    }
    return pixmap;
}

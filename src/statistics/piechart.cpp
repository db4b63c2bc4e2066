#include "statistics/piechart.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {

double rounded4(double v) {
    return std::round(v * 10000.0) / 10000.0;
}

} // namespace

QList<Tpieslice> pieslices(const Tpiefigures& f) {
    QList<Tpieslice> slices;
    const qint64 parts[3] = {std::max<qint64>(0, f.inrepetition), std::max<qint64>(0, f.learned),
                             std::max<qint64>(0, f.tolearn)};
    const qint64 total = parts[0] + parts[1] + parts[2];
    if (total <= 0) return slices;
    const QColor colors[3] = {piecolors::inrepetition, piecolors::learned, piecolors::tolearn};
    qint64 sofar = 0;
    double start = 0;
    for (int i = 0; i < 3; ++i) {
        sofar += parts[i];
        // The last boundary is the whole circle exactly.
        const double end =
            sofar == total ? 360.0 : std::min(360.0, double(sofar) / double(total) * 360.0);
        if (!(start == 0 && end == 0) && rounded4(start) < rounded4(end) && start < 360)
            slices.append({start, end, colors[i]});
        start = end;
    }
    return slices;
}

QImage drawpiechart(QSize size, const Tpiefigures& figures) {
    if (size.width() <= 0 || size.height() <= 0) return {};
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    const int diameter = std::min(size.width(), size.height()) - 2;
    const int r = diameter / 2;
    if (r <= 0) return image;
    const QPointF centre(size.width() / 2, size.height() / 2);
    const QRectF disc(centre.x() - r, centre.y() - r, 2.0 * r, 2.0 * r);

    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(Qt::black, 1));
    for (const Tpieslice& s : pieslices(figures)) {
        p.setBrush(s.color);
        const double span = s.end - s.start;
        if (span >= 360.0) {
            p.drawEllipse(disc);
            continue;
        }
        // Qt counts angles counter-clockwise from three o'clock: the slice is an arc
        // from the ray at start, clockwise over span, closed through the centre. Angles
        // are kept as doubles, so a slice of a millionth of the circle stays that thin.
        QPainterPath path(centre);
        path.arcTo(disc, 90.0 - s.start, -span);
        path.closeSubpath();
        p.drawPath(path);
    }
    return image;
}

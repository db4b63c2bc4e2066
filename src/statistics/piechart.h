// The progress pie of one learning direction: the elements in repetition, learned and
// still to learn as three slices clockwise from twelve o'clock. No widgets.
#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QSize>

struct Tpiefigures {
    qint64 inrepetition = 0;
    qint64 learned = 0;
    qint64 tolearn = 0;
};

// The colours of the three parts, in the chart and in its legend.
namespace piecolors {
inline const QColor inrepetition(92, 131, 180);
inline const QColor learned(207, 93, 96);
inline const QColor tolearn(255, 193, 96);
} // namespace piecolors

struct Tpieslice {
    double start = 0; // degrees clockwise from twelve o'clock
    double end = 0;
    QColor color;
};

// The slices to draw: each part from where the one before ended, an empty part left out,
// all of them together exactly the full circle (none when there are no elements).
QList<Tpieslice> pieslices(const Tpiefigures& figures);

// The chart as an image of size: white, with the pie centred, its diameter the smaller
// side less 2 pixels, each slice filled with its colour and outlined in black.
QImage drawpiechart(QSize size, const Tpiefigures& figures);

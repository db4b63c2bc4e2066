// Element texts in the rows of the session's lists (the selection grid, the history):
// pieces drawn one under the other, each in its own font and colour, word-wrapped to the
// row's width.
#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>

class QPainter;
class QRect;
struct TBaseFont;

struct Ttextpiece {
    QString text;
    QFont font;
    QColor color;
};

// A set's face and style for a list row: its size, but not above 12 points.
QFont listfont(const TBaseFont& f);
// The height of the pieces wrapped to width (an empty piece takes no room).
int textpiecesheight(const QList<Ttextpiece>& pieces, int width);
// Draws them from the top left of rect, wrapped to its width.
void drawtextpieces(QPainter& p, const QRect& rect, const QList<Ttextpiece>& pieces);

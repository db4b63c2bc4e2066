/*
 * Measures and draws stacked text pieces with the same wraptext call, at the same width and font
 * metrics, so textpiecesheight matches what drawtextpieces fills at that width.
 */
#include "learning/ui/textpieces.h"

#include "knowledge/baseparameters.h"
#include "mainwindow/wraptext.h"

#include <QPainter>
#include <algorithm>

QFont listfont(const TBaseFont& f) {
    QFont font(f.name);
    // A size of 20 gives 12 points; a size of 4 gives 6.
    font.setPointSize(std::clamp(f.size, 6, 12));
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    return font;
}

int textpiecesheight(const QList<Ttextpiece>& pieces, int width) {
    int height = 0;
    for (const Ttextpiece& piece : pieces)
        height += wraptext(piece.text, width, QFontMetrics(piece.font)).height;
    return height;
}

void drawtextpieces(QPainter& p, const QRect& rect, const QList<Ttextpiece>& pieces) {
    p.save();
    int y = rect.top();
    for (const Ttextpiece& piece : pieces) {
        const QFontMetrics metrics(piece.font);
        const Twrappedtext wrapped = wraptext(piece.text, rect.width(), metrics);
        p.setFont(piece.font);
        p.setPen(piece.color);
        for (const QString& line : wrapped.lines) {
            // drawText takes the baseline, so the ascent is added to the line's top; each line
            // then moves y down by one font height.
            p.drawText(rect.left(), y + metrics.ascent(), line);
            y += metrics.height();
        }
    }
    p.restore();
}

// How the element text viewers draw: the set's font and colours from the base's
// parameters, shrinking the font until the wrapped text fits its box, the comparison of
// a typed answer with the expected one, and the viewers' title strip. Paints into any
// QPainter; the widgets are in mainwindow/ui/Uviewers.
#pragma once

#include <QColor>
#include <QFont>
#include <QSize>
#include <QString>
#include <QStringList>

class QPainter;
class QPaintDevice;
struct TBaseFont;
struct TBaseParameters;

// A set's look in a viewer.
struct Tviewerstyle {
    QFont font; // face and style; its point size is where fitting starts
    QColor color;
    QColor background;
    bool transparent = false; // the page shows through: the background is not painted
};

// The look of a font of the base (negative colours count as 0).
Tviewerstyle viewerstyle(const TBaseFont& f, int background, bool transparent);
// Set 1 or 2 of the base.
Tviewerstyle setviewerstyle(const TBaseParameters& p, int set);

struct Tfittedtext {
    QFont font;
    QStringList lines;
    int lineheight = 0;
};

// Wraps text to width (wraptext, or wraptextkeepspaces when keepspaces) in the largest
// size from the font's own down at which the lines are no higher than height, as making
// the font one point smaller at a time would find. The font stops at 1 point even when
// the text does not fit then. device: where it will be drawn (its resolution decides the
// metrics), the screen when null.
Tfittedtext fittext(const QString& text, QFont font, int width, int height, bool keepspaces,
                    const QPaintDevice* device = nullptr);

// The position of the first character of typed that is wrong against expected (beyond
// its end, or different), -1 when typed is a correct beginning of expected (or empty).
qsizetype firstwrongcharacter(const QString& typed, const QString& expected);

// Paints a viewer's text area (size: the box less its frame) with its origin at the
// painter's origin. With expected empty the text is drawn in the set's colour; otherwise
// the text is compared with expected and everything from the first wrong character on
// is drawn in errorcolor. Returns true when a wrong character was found. fitted: the
// text already fitted to size with fittext (keepspaces in comparison mode), if known.
bool paintviewertext(QPainter& p, QSize size, const QString& text, const QString& expected,
                     const Tviewerstyle& style, const QColor& errorcolor,
                     const Tfittedtext* fitted = nullptr);

// The 17-pixel title strip of a viewer, width wide, at the painter's origin, with the set's
// name in 8-point type of the given face.
inline constexpr int viewertitleheight = 17;
void paintviewertitle(QPainter& p, int width, const QString& name, const QString& face);

// The frame lines and the two shadows around a box of size w x h whose top left corner
// is at the painter's origin (they reach 4 pixels beyond its right and bottom edges).
void paintviewerframe(QPainter& p, int w, int h);

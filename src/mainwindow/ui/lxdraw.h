// The shared drawing helpers: owner-drawn buttons, tab rows, tick boxes, percentage bars
// and the main window's ribbon, base label and bottom line. Every window draws these
// pieces through the functions below so that all of them look alike. Each function
// leaves the painter's pen, brush and font as it found them.
#pragma once

#include <array>
#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QRect>
#include <QString>

class QPainter;

namespace lxcolors {

// Owner-drawn button (drawlistboxbutton).
inline constexpr QRgb buttonfill = qRgb(252, 252, 253);
inline constexpr QRgb buttonfillhover = qRgb(252, 233, 175);
inline constexpr QRgb buttonoutline = qRgb(141, 148, 157);
inline constexpr QRgb buttonoutlinehover = qRgb(193, 169, 101);
inline constexpr QRgb buttonfocus = qRgb(76, 83, 92);
// Rows 1 to 21 of a button.
inline constexpr std::array<QRgb, 21> buttonrows = {
    qRgb(255, 255, 255), qRgb(253, 253, 254), qRgb(249, 251, 252), qRgb(245, 247, 249),
    qRgb(240, 244, 246), qRgb(236, 240, 244), qRgb(232, 236, 242), qRgb(228, 233, 239),
    qRgb(224, 231, 237), qRgb(203, 213, 223), qRgb(205, 215, 224), qRgb(208, 217, 226),
    qRgb(211, 219, 228), qRgb(215, 223, 230), qRgb(219, 226, 233), qRgb(224, 230, 236),
    qRgb(228, 233, 239), qRgb(233, 237, 241), qRgb(237, 240, 244), qRgb(247, 249, 250),
    qRgb(252, 252, 253)};
inline constexpr std::array<QRgb, 21> buttonrowshover = {
    qRgb(255, 251, 229), qRgb(255, 249, 221), qRgb(254, 245, 212), qRgb(253, 242, 200),
    qRgb(252, 237, 186), qRgb(251, 232, 171), qRgb(250, 228, 156), qRgb(250, 223, 140),
    qRgb(249, 217, 124), qRgb(244, 196, 59),  qRgb(245, 198, 66),  qRgb(245, 201, 74),
    qRgb(246, 203, 82),  qRgb(247, 207, 92),  qRgb(247, 210, 102), qRgb(247, 213, 112),
    qRgb(248, 216, 123), qRgb(249, 219, 133), qRgb(249, 222, 143), qRgb(251, 230, 165),
    qRgb(252, 233, 175)};

// Tab strips (buildtabstrip).
inline constexpr QRgb tabpanel = qRgb(163, 163, 163);
inline constexpr QRgb tabfiller = qRgb(234, 234, 234);
inline constexpr QRgb tabsideactive = qRgb(163, 163, 163);
inline constexpr QRgb tabside = qRgb(216, 216, 216);
inline constexpr QRgb tabbottom = qRgb(163, 163, 163);
// Rows 0 to 4 of a tab.
inline constexpr std::array<QRgb, 5> tabtopactive = {qRgb(255, 208, 66), qRgb(255, 229, 40),
                                                     qRgb(255, 202, 0), qRgb(255, 165, 0),
                                                     qRgb(255, 255, 255)};
inline constexpr std::array<QRgb, 5> tabtophover = {qRgb(148, 201, 253), qRgb(96, 215, 253),
                                                    qRgb(127, 191, 251), qRgb(25, 138, 248),
                                                    qRgb(255, 255, 255)};
inline constexpr std::array<QRgb, 5> tabtoprest = {qRgb(216, 216, 216), qRgb(255, 255, 255),
                                                   qRgb(246, 246, 246), qRgb(236, 236, 236),
                                                   qRgb(227, 227, 227)};
// Rows 5 to 26 of a tab; the rows below are white.
inline constexpr std::array<QRgb, 22> tabbody = {
    qRgb(222, 222, 222), qRgb(220, 220, 220), qRgb(219, 219, 219), qRgb(220, 220, 220),
    qRgb(222, 222, 222), qRgb(224, 224, 224), qRgb(226, 226, 226), qRgb(228, 228, 228),
    qRgb(230, 230, 230), qRgb(231, 231, 231), qRgb(235, 235, 235), qRgb(237, 237, 237),
    qRgb(238, 238, 238), qRgb(240, 240, 240), qRgb(243, 243, 243), qRgb(245, 245, 245),
    qRgb(247, 247, 247), qRgb(248, 248, 248), qRgb(249, 249, 249), qRgb(250, 250, 250),
    qRgb(252, 252, 252), qRgb(252, 252, 252)};

// Tick box in grids (drawtickbox).
inline constexpr QRgb tickoutline = qRgb(155, 157, 160);
inline constexpr QRgb tickfill = qRgb(235, 237, 241);
inline constexpr QRgb tickmark = qRgb(75, 108, 151);

// Percentage bars.
inline constexpr QRgb baroutline = qRgb(164, 164, 164);
inline constexpr QRgb barinner = qRgb(250, 250, 250);
inline constexpr std::array<QRgb, 10> bartrack = {
    qRgb(243, 243, 243), qRgb(238, 238, 238), qRgb(235, 235, 235), qRgb(230, 230, 230),
    qRgb(226, 226, 226), qRgb(213, 213, 213), qRgb(214, 214, 214), qRgb(215, 215, 215),
    qRgb(216, 216, 216), qRgb(218, 218, 218)};
inline constexpr std::array<QRgb, 10> barfill = {
    qRgb(193, 221, 192), qRgb(173, 212, 171), qRgb(150, 202, 146), qRgb(127, 195, 121),
    qRgb(106, 187, 96),  qRgb(39, 166, 19),   qRgb(44, 172, 21),   qRgb(50, 179, 23),
    qRgb(56, 185, 27),   qRgb(64, 192, 33)};
inline constexpr std::array<QRgb, 19> largebartrack = {
    qRgb(243, 243, 243), qRgb(238, 238, 238), qRgb(235, 235, 235), qRgb(230, 230, 230),
    qRgb(226, 226, 226), qRgb(212, 212, 212), qRgb(214, 214, 214), qRgb(215, 215, 215),
    qRgb(216, 216, 216), qRgb(218, 218, 218), qRgb(221, 221, 221), qRgb(224, 224, 224),
    qRgb(226, 226, 226), qRgb(228, 228, 228), qRgb(230, 230, 230), qRgb(233, 233, 233),
    qRgb(235, 235, 235), qRgb(237, 237, 237), qRgb(239, 239, 239)};
inline constexpr std::array<QRgb, 19> largebarfill = {
    qRgb(195, 222, 194), qRgb(175, 212, 173), qRgb(152, 202, 148), qRgb(129, 195, 123),
    qRgb(108, 188, 97),  qRgb(40, 167, 21),   qRgb(46, 173, 23),   qRgb(52, 180, 25),
    qRgb(58, 186, 29),   qRgb(67, 193, 35),   qRgb(78, 201, 44),   qRgb(90, 206, 53),
    qRgb(101, 211, 62),  qRgb(114, 218, 72),  qRgb(126, 224, 82),  qRgb(139, 230, 93),
    qRgb(151, 235, 104), qRgb(163, 239, 115), qRgb(174, 243, 127)};

// Hint pop-up: frame, text colour and the two ends of its 98-row gradient.
inline constexpr QRgb hintframe = qRgb(131, 131, 131);
inline constexpr QRgb hinttext = qRgb(76, 76, 76);
inline constexpr int hintgradientrows = 98;
QRgb hintgradient(int row); // row 0 (255, 255, 255) to row 97 (228, 228, 240); last row beyond

// Main window title strip: ribbon rows 0 to 28, its left edge line; bottom line rows 0 to 19;
// the base label's end discs.
inline constexpr std::array<QRgb, 29> ribbonrows = {
    qRgb(183, 188, 197), qRgb(229, 232, 239), qRgb(228, 231, 238), qRgb(227, 230, 237),
    qRgb(226, 230, 237), qRgb(225, 229, 236), qRgb(223, 227, 235), qRgb(221, 226, 233),
    qRgb(220, 225, 232), qRgb(219, 223, 231), qRgb(217, 222, 229), qRgb(216, 221, 228),
    qRgb(214, 219, 227), qRgb(213, 218, 226), qRgb(211, 216, 224), qRgb(209, 215, 223),
    qRgb(208, 214, 222), qRgb(206, 212, 220), qRgb(205, 211, 219), qRgb(203, 209, 217),
    qRgb(201, 208, 216), qRgb(200, 207, 215), qRgb(198, 205, 214), qRgb(197, 203, 212),
    qRgb(196, 202, 211), qRgb(194, 201, 210), qRgb(193, 200, 209), qRgb(153, 159, 170),
    qRgb(243, 245, 248)};
inline constexpr QRgb ribbonedge = qRgb(183, 188, 197);
inline constexpr std::array<QRgb, 20> bottomlinerows = {
    qRgb(130, 129, 155), qRgb(148, 147, 170), qRgb(176, 175, 196), qRgb(190, 189, 208),
    qRgb(194, 193, 211), qRgb(198, 198, 214), qRgb(198, 198, 214), qRgb(202, 202, 217),
    qRgb(206, 206, 219), qRgb(206, 206, 219), qRgb(210, 210, 222), qRgb(214, 215, 225),
    qRgb(214, 215, 225), qRgb(219, 219, 228), qRgb(223, 223, 231), qRgb(223, 223, 231),
    qRgb(227, 228, 234), qRgb(231, 232, 237), qRgb(231, 232, 237), qRgb(236, 237, 240)};
inline constexpr QRgb baselabeldisc = qRgb(233, 233, 233);

// Window frames: the dialog border, the side strips, the message area's frame and panel.
inline constexpr QRgb windowborder = qRgb(169, 173, 180);
inline constexpr QRgb windowside = qRgb(205, 209, 216);
inline constexpr QRgb bodyframe = qRgb(169, 173, 180);
inline constexpr QRgb bodypanel = qRgb(250, 250, 250);

} // namespace lxcolors

// Outlines the rectangle whose corners are (x1, y1) and (x2, y2), the right and bottom
// edges exclusive: the pixels x1..x2-1 by y1..y2-1.
void outlinerect(QPainter& p, int x1, int y1, int x2, int y2, QColor color);

// An owner-drawn button in rect: rows, outline, focus outline and the caption centred in
// font. hovered: the mouse is over it; focused: it has the keyboard focus; a button that is
// not enabled has a grey caption.
void drawlistboxbutton(QPainter& p, const QRect& rect, const QString& caption, const QFont& font,
                       bool hovered, bool focused, bool enabled = true);

// A tab of a tab strip, drawn into rect (the tab's own area, as high as the strip). Rows 0
// to 4 follow the state (the active page's tab always uses the active rows); the side line
// stands at the right edge in a left-packed strip and at the left edge in a right-packed one.
enum class Ttabstate { resting, hovered, active };
enum class Ttabpacking { left, right };
void drawtab(QPainter& p, const QRect& rect, const QString& caption, const QFont& font,
             Ttabstate state, Ttabpacking packing);

// The thin shadow of a panel: 1-pixel lines 2 and 4 pixels right of and below r.
void drawpanelshadow(QPainter& p, const QRect& r);

// A 15 x 15 tick box at (x, y), with its check mark when ticked.
void drawtickbox(QPainter& p, int x, int y, bool ticked);

// Percentage bars for value 0..100 and width w (nothing when w < 0 or the value is out of
// range). The label is drawn in the painter's pen colour, only when it fits into w.
void drawpercentbar(int x, int y, int width, int value, QPainter& p);
void drawcaptionbar(int x, int y, int width, int value, QPainter& p, const QString& caption);
void drawlargepercentbar(int x, int y, int width, int value, QPainter& p);

// The main window's title strip drawings. titlefont: the title strip's font (its size is
// replaced as each drawing says). ribbonheight: the ribbon image's height.
QPixmap drawribbon(const QString& text, const QFont& titlefont, int ribbonheight,
                   QColor textcolor = Qt::black);
// The base label; titlebackground: the title strip's background picture (rows 4 to 32 of
// its left column are the label's body).
QPixmap drawbaselabel(const QString& text, const QFont& titlefont, const QPixmap& titlebackground,
                      QColor textcolor = Qt::black);
// The bottom line at its full size with the summary text.
QPixmap drawbottomline(const QSize& size, const QString& text, const QFont& font,
                       QColor textcolor = Qt::black);
// The same line, painted for a line that changes at its start only: the summary line's
// text after its first gap of five spaces (the set names and the counts) stays while the
// learner browses, so it is kept as a picture and only the element number before it is
// drawn again.
class Tbottomlinepainter {
public:
    // Takes the line as it is to be shown; returns the part of it that looks different
    // now (empty when nothing does).
    QRect set(const QSize& size, const QString& text, const QFont& font,
              QColor textcolor = Qt::black);
    // Paints the part area of the line as set, with p at the line's top-left corner.
    void paint(QPainter& p, const QRect& area) const;
    // set(), and the whole line as a picture.
    QPixmap draw(const QSize& size, const QString& text, const QFont& font,
                 QColor textcolor = Qt::black);

private:
    QSize size_;
    QString text_;
    QFont font_; // at the line's size
    QColor color_;
    int y_ = 0;
    QString head_; // the text before the gap
    QString tail_;
    qreal tailat_ = -1;
    int tailx_ = -1;      // where the kept picture starts; -1: the line is drawn whole
    QPixmap tailpicture_; // the line from the pixel tailx_ to its right end
};

// A copy of font with the given point size (and weight).
QFont sizedfont(const QFont& font, int pointsize, bool bold = false);

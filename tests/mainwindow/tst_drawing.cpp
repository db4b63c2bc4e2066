// The shared drawings, rendered into images and checked pixel by pixel where their
// colours and positions are fixed.
#include "mainwindow/ui/lxdraw.h"

#include <functional>
#include <QPainter>
#include <QTest>

namespace {

using Tdrawing = std::function<void(QPainter&)>;

// Each drawing is painted onto a white RGB32 canvas with the pen preset to black. Any pixel that
// is still exactly white was left untouched, and black caption text stands out as dark pixels.
QImage render(QSize size, const Tdrawing& draw) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(Qt::black);
    draw(p);
    return image;
}

// Pixels far darker than any colour of the bars: the label's text.
int darkpixels(const QImage& image, const QRect& area) {
    // The area is inclusive on all sides, because QRect's right() and bottom() are the last
    // columns and rows inside it. The cut-off of grey 70 counts only near-black pixels, so bar and
    // button gradients never add to the count.
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 70) ++count;
    return count;
}

// True only when every pixel is still pure white. It is used to prove that a call drew nothing at
// all, not even an outline.
bool blank(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) return false;
    return true;
}

} // namespace

// Each slot ending in _data fills the rows that QTest feeds, one at a time, to the slot of the
// same name without the suffix.
class TestDrawing : public QObject {
    Q_OBJECT
private slots:
    void button_data();
    void button();
    void tickbox_data();
    void tickbox();
    void bars_data();
    void bars();
    void barnothing_data();
    void barnothing();
    void tabs_data();
    void tabs();
    void mainwindowstrips();
    void bottomlinekeepsitstail();
    void hintgradient();
    void painterleftasfound();
};

void TestDrawing::button_data() {
    QTest::addColumn<bool>("hovered");
    QTest::addColumn<bool>("focused");
    QTest::newRow("normal") << false << false;
    QTest::newRow("hover") << true << false;
    QTest::newRow("focus") << false << true;
    QTest::newRow("hover and focus") << true << true;
}

void TestDrawing::button() {
    QFETCH(bool, hovered);
    QFETCH(bool, focused);
    // At 73 by 25, column 5 and the rows checked below stay clear of the caption, which is
    // centred.
    const int w = 73, h = 25;
    const QImage image = render({w, h}, [&](QPainter& p) {
        drawlistboxbutton(p, QRect(0, 0, w, h), QStringLiteral("Cancel"), QFont(), hovered,
                          focused);
    });
    // Hovering swaps all three colour sets at once: the gradient rows, the outline and the fill.
    const auto& rows = hovered ? lxcolors::buttonrowshover : lxcolors::buttonrows;
    const QRgb outline = hovered ? lxcolors::buttonoutlinehover : lxcolors::buttonoutline;
    const QRgb fill = hovered ? lxcolors::buttonfillhover : lxcolors::buttonfill;
    // Rows 1 to 21 across the width (column 5 is clear of outlines and caption).
    for (int y = 1; y <= 21; ++y) {
        // When focused, row 2 carries the focus outline's top edge across column 5, so the
        // gradient can't be seen there.
        if (focused && y == 2) continue;
        QCOMPARE(image.pixel(5, y), rows[y - 1]);
    }
    // Row 22 is h - 3, the focus outline's bottom edge. Without focus it shows the plain fill,
    // like row 23.
    QCOMPARE(image.pixel(5, 22), focused ? lxcolors::buttonfocus : fill);
    QCOMPARE(image.pixel(5, 23), fill);
    // Outline on all four edges.
    for (const QPoint& pt : {QPoint(0, 10), QPoint(w - 1, 10), QPoint(30, 0), QPoint(30, h - 1)})
        QCOMPARE(image.pixel(pt), outline);
    // Focus outline from (2, 2) to (w - 2, h - 2), exclusive.
    for (const QPoint& pt : {QPoint(2, 10), QPoint(w - 3, 10), QPoint(30, 2), QPoint(30, h - 3)})
        QCOMPARE(image.pixel(pt) == lxcolors::buttonfocus, focused);
    // Column w - 2 lies between the outer outline at w - 1 and the focus line at w - 3. It keeps
    // the gradient even when focused: row 10 shows rows[9].
    QCOMPARE(image.pixel(w - 2, 10), rows[9]);
    // The caption, in black, in the middle.
    QVERIFY(darkpixels(image, QRect(20, 5, 33, 15)) > 10);
}

void TestDrawing::tickbox_data() {
    QTest::addColumn<bool>("ticked");
    QTest::newRow("unticked") << false;
    QTest::newRow("ticked") << true;
}

// The box is 15 pixels square. Its edges run from offset 0 to 14, and the midpoints of all four
// edges carry the outline colour.
void TestDrawing::tickbox() {
    QFETCH(bool, ticked);
    const int x = 10, y = 10;
    const QImage image = render({40, 40}, [&](QPainter& p) { drawtickbox(p, x, y, ticked); });
    for (const QPoint& pt :
         {QPoint(x + 7, y), QPoint(x + 7, y + 14), QPoint(x, y + 7), QPoint(x + 14, y + 7)})
        QCOMPARE(image.pixel(pt), lxcolors::tickoutline);
    // Offset 15 is still white on both axes, which pins the box to exactly 15 pixels.
    QCOMPARE(image.pixel(x + 15, y + 7), qRgb(255, 255, 255));
    QCOMPARE(image.pixel(x + 7, y + 15), qRgb(255, 255, 255));
    // Offset (3, 3) lies inside the box but away from the check mark, so it always shows the fill.
    QCOMPARE(image.pixel(x + 3, y + 3), lxcolors::tickfill);
    // The check mark: its corner point and the same point one pixel lower.
    const QRgb mark = ticked ? lxcolors::tickmark : lxcolors::tickfill;
    // When unticked, the three mark points must show the fill, so the mark is drawn only when
    // ticked.
    QCOMPARE(image.pixel(x + 5, y + 11), mark);
    QCOMPARE(image.pixel(x + 5, y + 12), mark);
    QCOMPARE(image.pixel(x + 9, y + 7), mark);
}

void TestDrawing::bars_data() {
    QTest::addColumn<bool>("large");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("label");
    QTest::newRow("small 0") << false << 100 << 0 << true;
    QTest::newRow("small 1") << false << 100 << 1 << true;
    QTest::newRow("small 37") << false << 100 << 37 << true;
    QTest::newRow("small 100") << false << 100 << 100 << true;
    QTest::newRow("small odd width") << false << 151 << 20 << true;
    // A width of 12 (or 20 for the large bar) leaves no room for the label, so label is false
    // there.
    QTest::newRow("small too narrow") << false << 12 << 50 << false;
    QTest::newRow("large 0") << true << 200 << 0 << true;
    QTest::newRow("large 64") << true << 200 << 64 << true;
    QTest::newRow("large 100") << true << 200 << 100 << true;
    QTest::newRow("large too narrow") << true << 20 << 100 << false;
}

void TestDrawing::bars() {
    QFETCH(bool, large);
    QFETCH(int, width);
    QFETCH(int, value);
    QFETCH(bool, label);
    const int x = 5, y = 3, w = width;
    // The canvas is 10 pixels wider than the bar, so the column just past x + w exists and can be
    // checked for white.
    const QImage image = render({w + 10, 30}, [&](QPainter& p) {
        if (large)
            drawlargepercentbar(x, y, w, value, p);
        else
            drawpercentbar(x, y, w, value, p);
    });
    // The small and large bars differ only in these sizes: outer height, inner outline height, and
    // the number of gradient rows. The two track and fill tables are indexed by the same row
    // number.
    const int height = large ? 23 : 14, inner = large ? 21 : 12, rows = large ? 19 : 10;
    const QRgb* track = large ? lxcolors::largebartrack.data() : lxcolors::bartrack.data();
    const QRgb* fill = large ? lxcolors::largebarfill.data() : lxcolors::barfill.data();

    // Outer outline (x, y)-(x + w, y + height), inner (x + 1, y + 1)-(x + w - 2, y + inner).
    QCOMPARE(image.pixel(x, y), lxcolors::baroutline);
    QCOMPARE(image.pixel(x + w - 1, y + height - 1), lxcolors::baroutline);
    // White at x + w shows that the outer outline covers exactly w columns, from x to x + w - 1.
    QCOMPARE(image.pixel(x + w, y), qRgb(255, 255, 255));
    QCOMPARE(image.pixel(x + 1, y + 1), lxcolors::barinner);
    QCOMPARE(image.pixel(x + 1, y + inner - 1), lxcolors::barinner);
    QCOMPARE(image.pixel(x + w - 2, y + 5), qRgb(255, 255, 255)); // between the outlines

    // Rows r = 1..n at y + r + 1: track from x + 2 to x + w - 2, fill to x + f - 2 (ends
    // exclusive). Checked at the first column and at both ends of fill and track.
    const int f = value * w / 100;
    for (int r = 1; r <= rows; ++r) {
        const int yy = y + r + 1;
        QCOMPARE(image.pixel(x, yy), lxcolors::baroutline);
        // For value 1 at width 100, f is 1 and f - 2 is -1, so the fill would end before its first
        // column x + 2. The whole row must then show the track.
        if (f - 2 <= 2) { // value 0, or a fill too short to draw: no fill at all
            QCOMPARE(image.pixel(x + 2, yy), track[r - 1]);
            continue;
        }
        // Column x + 2 may be covered by the label's text, so it is compared only when it is not
        // dark.
        if (qGray(image.pixel(x + 2, yy)) >= 70) QCOMPARE(image.pixel(x + 2, yy), fill[r - 1]);
        QCOMPARE(image.pixel(x + f - 3, yy), fill[r - 1]);
        // At value 100 the fill reaches x + w - 2, where the track ends, so no track column
        // remains to check. In that case the next loop checks the last fill column, x + w - 3.
        if (f - 2 < w - 2) QCOMPARE(image.pixel(x + f - 2, yy), track[r - 1]);
    }
    if (value == 100)
        for (int r = 1; r <= rows; ++r)
            QCOMPARE(image.pixel(x + w - 3, y + r + 1), fill[r - 1]);

    // The label is searched inside the outer outline. Dark pixels must appear exactly when a label
    // is expected, so the too-narrow rows must draw no text.
    QCOMPARE(darkpixels(image, QRect(x + 2, y + 1, w - 4, height - 2)) > 0, label);
}

void TestDrawing::barnothing_data() {
    QTest::addColumn<int>("kind"); // 0 percent bar, 1 caption bar, 2 large bar
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("value");
    for (int kind = 0; kind < 3; ++kind) {
        // addRow formats the row name like printf. The values 101 and -1 lie just outside 0 to
        // 100, and width -1 is negative, one bad input per row for each of the three bar kinds.
        QTest::addRow("%d: 101", kind) << kind << 100 << 101;
        QTest::addRow("%d: -1", kind) << kind << 100 << -1;
        QTest::addRow("%d: negative width", kind) << kind << -1 << 50;
    }
}

void TestDrawing::barnothing() {
    QFETCH(int, kind);
    QFETCH(int, width);
    QFETCH(int, value);
    const QImage image = render({130, 40}, [&](QPainter& p) {
        if (kind == 0) drawpercentbar(5, 5, width, value, p);
        if (kind == 1) drawcaptionbar(5, 5, width, value, p, QStringLiteral("3 / 7"));
        if (kind == 2) drawlargepercentbar(5, 5, width, value, p);
    });
    // Out-of-range input must leave the canvas untouched: no outline, no track, no caption.
    QVERIFY(blank(image));
}

void TestDrawing::tabs_data() {
    // The state is carried as an int and cast back to Ttabstate in tabs().
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("left");
    for (bool left : {true, false}) {
        const char* side = left ? "left" : "right";
        QTest::addRow("active, %s", side) << int(Ttabstate::active) << left;
        QTest::addRow("hovered, %s", side) << int(Ttabstate::hovered) << left;
        QTest::addRow("resting, %s", side) << int(Ttabstate::resting) << left;
    }
}

void TestDrawing::tabs() {
    QFETCH(int, state);
    QFETCH(bool, left);
    const auto s = Ttabstate(state);
    const int w = 80, h = 31;
    const QImage image = render({w, h}, [&](QPainter& p) {
        drawtab(p, QRect(0, 0, w, h), QStringLiteral("HOME"), QFont(), s,
                left ? Ttabpacking::left : Ttabpacking::right);
    });
    const auto& top = s == Ttabstate::active    ? lxcolors::tabtopactive
                      : s == Ttabstate::hovered ? lxcolors::tabtophover
                                                : lxcolors::tabtoprest;
    // Six pixels in from the right edge lies clear of the side line in both packings, and the
    // caption drawn at the left does not reach that far.
    const int cx = w - 6; // clear of the caption and of the side line
    // Rows 0 to 4 depend on the state. Rows 5 to 26 share one body gradient, so row 5 reads
    // tabbody[0].
    for (int r = 0; r < 5; ++r)
        QCOMPARE(image.pixel(cx, r), top[r]);
    for (int r = 5; r < 27; ++r)
        QCOMPARE(image.pixel(cx, r), lxcolors::tabbody[r - 5]);
    QCOMPARE(image.pixel(cx, 27), qRgb(255, 255, 255));
    // Only the active tab leaves its last row white. The others close with the bottom line.
    QCOMPARE(image.pixel(cx, h - 1),
             s == Ttabstate::active ? qRgb(255, 255, 255) : lxcolors::tabbottom);
    // A left-packed tab has its side line on its right edge, and a right-packed one on its left
    // edge.
    const int sidex = left ? w - 1 : 0;
    const QRgb side = s == Ttabstate::active ? lxcolors::tabsideactive : lxcolors::tabside;
    for (int r : {0, 3, 15, h - 2})
        QCOMPARE(image.pixel(sidex, r), side);
    // The opposite edge has no side line: at row 15 it shows body colour tabbody[15 - 5], which is
    // tabbody[10].
    QCOMPARE(image.pixel(left ? 0 : w - 1, 15), lxcolors::tabbody[10]);
    QVERIFY(darkpixels(image, QRect(4, 5, 40, 20)) > 10);
}

void TestDrawing::mainwindowstrips() {
    const QFont font;
    const QPixmap ribbon = drawribbon(QStringLiteral("Select base"), font, 29);
    QFont big(font);
    big.setPointSize(14);
    // The ribbon's width comes from its text measured at 14 points, plus 15 pixels. Its height is
    // whatever is passed in, here 29.
    QCOMPARE(ribbon.width(),
             QFontMetrics(big).horizontalAdvance(QStringLiteral("Select base")) + 15);
    QCOMPARE(ribbon.height(), 29);
    const QImage r = ribbon.toImage();
    for (int row = 0; row < 29; ++row) {
        QCOMPARE(r.pixel(0, row), lxcolors::ribbonedge);
        // Column width - 2 avoids the last column and must show the ribbon's per-row gradient.
        // Column 0 is the edge colour on every row.
        QCOMPARE(r.pixel(ribbon.width() - 2, row), lxcolors::ribbonrows[row]);
    }

    // The base label's body repeats rows 4 to 32 of the title background's left column.
    QImage background(3, 40, QImage::Format_RGB32);
    for (int row = 0; row < 40; ++row)
        for (int col = 0; col < 3; ++col)
            background.setPixel(col, row, col == 0 ? qRgb(row * 5, 100, 200) : qRgb(0, 0, 0));
    const QPixmap label =
        drawbaselabel(QStringLiteral("Current base: x"), font, QPixmap::fromImage(background));
    QFont ten(font);
    ten.setPointSize(10);
    // The label's width is its text measured at 10 points, plus 50 pixels.
    const int lw = QFontMetrics(ten).horizontalAdvance(QStringLiteral("Current base: x")) + 50;
    QCOMPARE(label.size(), QSize(lw, 29));
    const QImage l = label.toImage();
    for (int row = 0; row < 29; ++row)
        QCOMPARE(l.pixel(1, row), qRgb((row + 4) * 5, 100, 200));
    QCOMPARE(l.pixel(8, 14), lxcolors::baselabeldisc);      // left half-disc
    QCOMPARE(l.pixel(lw - 5, 14), lxcolors::baselabeldisc); // right half-disc
    // At row 14, column 20 shows background row 18 (red 90) rather than the disc colour, so the
    // left disc ends before x = 20. The right disc likewise ends before lw - 18.
    QCOMPARE(l.pixel(20, 14), qRgb(18 * 5, 100, 200));      // the left disc is only a half
    QCOMPARE(l.pixel(lw - 18, 14), qRgb(18 * 5, 100, 200));

    const QImage b = drawbottomline(QSize(300, 24), QStringLiteral("Elements: 3"), font).toImage();
    QCOMPARE(b.size(), QSize(300, 24));
    for (int row = 0; row < 20; ++row)
        QCOMPARE(b.pixel(298, row), lxcolors::bottomlinerows[row]);
    QVERIFY(darkpixels(b, QRect(10, 0, 80, 24)) > 5);
}

// Redrawing only the start of the summary line gives the picture a whole redraw gives,
// whether the tail is kept, moves (the number grows a digit) or changes.
void TestDrawing::bottomlinekeepsitstail() {
    const QString rest = QStringLiteral("     English -> Deutsch : today repetitions 12 learned 3"
                                        "  ||  English <- Deutsch : today repetitions 0 learned 0");
    // The order matters, because one painter draws them all in turn. Going from 8 to 9 keeps the
    // tail in place, 9 to 10 shifts it by a digit, the appended "1" changes it, "Elements: 3"
    // replaces the whole line, and the line then returns to the long form.
    const QStringList texts = {QStringLiteral(" Element 8/1200") + rest,
                               QStringLiteral(" Element 9/1200") + rest,
                               QStringLiteral(" Element 10/1200") + rest,
                               QStringLiteral(" Element 10/1200") + rest + QStringLiteral("1"),
                               QStringLiteral(" Element 11/1200") + rest + QStringLiteral("1"),
                               QStringLiteral("Elements: 3"),
                               QStringLiteral(" Element 12/1200") + rest,
                               QStringLiteral(" Element 1170/1200") + rest,
                               QStringLiteral(" Element 1174/1200") + rest};
    // (A serif face with kerning pairs too; where it is missing, its stand-in.)
    for (const QString& family : {QStringLiteral("DejaVu Sans"), QStringLiteral("Nimbus Roman")}) {
        const QFont font(family);
        // A single painter per font is kept across both sizes and all texts, so each draw starts
        // from whatever the previous call left behind. At width 120 the line is clipped.
        Tbottomlinepainter painter;
        for (const QSize size : {QSize(700, 20), QSize(120, 20)})
            for (const QString& text : texts) {
                const QImage whole = drawbottomline(size, text, font).toImage();
                // QImage equality compares every pixel, so one differing pixel fails the row.
                QCOMPARE(painter.draw(size, text, font).toImage(), whole);
            }
    }
}

void TestDrawing::hintgradient() {
    // The gradient starts white at row 0 and stops at (228, 228, 240) from row 97 onward, as row
    // 150 shows.
    QCOMPARE(lxcolors::hintgradient(0), qRgb(255, 255, 255));
    QCOMPARE(lxcolors::hintgradient(97), qRgb(228, 228, 240));
    QCOMPARE(lxcolors::hintgradient(150), qRgb(228, 228, 240));
    // Falling evenly: red and green together, blue less.
    const QRgb mid = lxcolors::hintgradient(48);
    QCOMPARE(qRed(mid), qGreen(mid));
    QVERIFY(qAbs(qRed(mid) - 242) <= 1);
    QVERIFY(qAbs(qBlue(mid) - 248) <= 1);
}

void TestDrawing::painterleftasfound() {
    // The image is never filled because only the painter's state is checked. Pen, brush and font
    // are set to values that no drawing routine uses.
    QImage image(200, 60, QImage::Format_RGB32);
    QPainter p(&image);
    const QPen pen(QColor(1, 2, 3), 2);
    const QBrush brush(QColor(4, 5, 6));
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPointSize(17);
    p.setPen(pen);
    p.setBrush(brush);
    p.setFont(font);
    drawtickbox(p, 1, 1, true);
    drawpercentbar(1, 20, 100, 50, p);
    drawcaptionbar(1, 20, 100, 50, p, QStringLiteral("half"));
    drawlargepercentbar(1, 30, 150, 50, p);
    drawlistboxbutton(p, QRect(0, 0, 60, 25), QStringLiteral("OK"), QFont(), true, true);
    drawtab(p, QRect(0, 0, 60, 30), QStringLiteral("HOME"), QFont(), Ttabstate::active,
            Ttabpacking::left);
    // Every drawing routine called above must restore the painter's pen, brush and font, so
    // callers can go on drawing with their own settings.
    QCOMPARE(p.pen(), pen);
    QCOMPARE(p.brush(), brush);
    QCOMPARE(p.font(), font);
}

QTEST_MAIN(TestDrawing)
#include "tst_drawing.moc"

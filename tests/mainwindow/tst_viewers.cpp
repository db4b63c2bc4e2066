// The element text viewers: fitting the font, transparency, comparison colours, the
// title strip and the transcription strip.
#include "app/codepages.h"
#include "app/Udatamodule.h"
#include "mainwindow/ui/Uviewers.h"
#include "mainwindow/viewertext.h"
#include "support/testdatabase.h"

#include <QDir>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTest>

namespace {

// The page's own colour; finding it inside a viewer box shows that the page shows through there.
constexpr QRgb pagecolor = qRgb(40, 160, 60);

// The colour is taken in bbggrr order, so the 0x000080 given to set 1 below is found in the
// pictures as qRgb(0x80, 0, 0).
TBaseFont basefont(int size, int bbggrr) {
    TBaseFont f;
    f.name = QStringLiteral("DejaVu Sans");
    f.size = size;
    f.color = bbggrr;
    return f;
}

// A page with a plain background colour, standing in for the background picture.
struct Page {
    // Members are built in declaration order, so folder must stay above dm, which is built from
    // folder.path().
    TestFolder folder;
    TVdatamodule dm{folder.path()};
    QWidget page;

    Page() {
        page.resize(640, 420);
        QPalette pal = page.palette();
        pal.setColor(QPalette::Window, QColor(pagecolor));
        page.setPalette(pal);
        // Without auto-fill the palette's Window colour is not painted, and grabs of the page
        // would not contain pagecolor.
        page.setAutoFillBackground(true);
        TBaseParameters& b = dm.currentbase;
        b.set1name = QStringLiteral("English");
        b.set2name = QStringLiteral("Deutsch");
        b.set1font = basefont(28, 0x000080); // maroon
        b.set2font = basefont(20, 0x800000); // navy
        b.set2font.bold = true;
        b.set1background = 0xFFFFFF;
        b.set1transparent = false;
        b.set2transparent = false;
        // In bbggrr order this is found on screen as qRgb(0xFF, 0xF0, 0xE0), the colour
        // transparency() looks for in set 2's box.
        b.set2background = 0xE0F0FF;
        b.transcriptionfont = basefont(12, 0x404040);
        b.transcriptionbackground = 0xC0FFFF;
    }

    // Shows the page before grabbing so that the viewers have painted; RGB32 gives every pixel the
    // same layout for the masked colour comparisons.
    QImage shot() {
        page.show();
        QImage image = page.grab().toImage().convertToFormat(QImage::Format_RGB32);
        if (qEnvironmentVariableIsSet("LARKSPIRE_SHOTS")) {
            // The counter is static so that successive shots in one run get numbered file names
            // and do not overwrite each other.
            static int n = 0;
            image.save(QDir(qEnvironmentVariable("LARKSPIRE_SHOTS"))
                           .filePath(QStringLiteral("viewers-%1.png").arg(++n)));
        }
        return image;
    }
};

// Counts the pixels of the inclusive area whose RGB equals color; the top byte of both values is
// masked off.
int countcolor(const QImage& image, const QRect& area, QRgb color) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (color & 0xFFFFFF)) ++n;
    return n;
}

// Columns of area holding the colour: the first and the last, -1 when none.
QPair<int, int> columnsof(const QImage& image, const QRect& area, QRgb color) {
    int first = -1, last = -1;
    for (int x = area.left(); x <= area.right(); ++x)
        for (int y = area.top(); y <= area.bottom(); ++y)
            if ((image.pixel(x, y) & 0xFFFFFF) == (color & 0xFFFFFF)) {
                if (first < 0) first = x;
                last = x;
                // One matching pixel marks the column, so the rest of it is skipped.
                break;
            }
    return {first, last};
}

} // namespace

class TestViewers : public QObject {
    Q_OBJECT

private slots:
    // The font shrinks one point at a time until the wrapped lines fit; it stops at 1
    // point, also for a box with no room at all.
    void fitsthetext() {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSize(40);
        const QString text =
            QStringLiteral("The quick brown fox jumps over the lazy dog ").repeated(4);
        // Four repetitions of the sentence cannot be wrapped into 300 by 120 pixels at 40 points,
        // so the font must shrink.
        const Tfittedtext fit = fittext(text, font, 300, 120, false);
        QVERIFY(fit.font.pointSize() < 40);
        QVERIFY(fit.lines.size() * fit.lineheight <= 120);
        // Fitting again from one point above the result must shrink again; this shows that no
        // larger size would have fitted.
        QFont larger = fit.font;
        larger.setPointSize(fit.font.pointSize() + 1);
        QVERIFY(fittext(text, larger, 300, 120, false).font.pointSize() < larger.pointSize());
        // A text that fits already keeps its starting size.
        QCOMPARE(fittext(QStringLiteral("short"), font, 300, 120, false).font.pointSize(), 40);

        // The 1-point floor holds for a box far too small, for a zero box and for negative sizes
        // alike.
        QCOMPARE(fittext(text.repeated(3), font, 20, 5, false).font.pointSize(), 1);
        QCOMPARE(fittext(text, font, 0, 0, true).font.pointSize(), 1);
        QCOMPARE(fittext(text, font, -5, -5, false).font.pointSize(), 1);

        Page p;
        // The numbers follow place(): left 20, width 300, top 40, height 100, then set 1, whose
        // 28-point font is the starting size.
        MyWindow viewer(p.dm, &p.page, 20, 300, 40, 100, 1);
        viewer.settext(text);
        QVERIFY(viewer.fittedfont().pointSize() < 28);
        p.shot();
        // With a 2 by 2 box the size falls to the 1-point floor.
        viewer.place(20, 2, 40, 2); // no room for any text
        QCOMPARE(viewer.fittedfont().pointSize(), 1);
    }

    // -1 when typed is a prefix of expected, including empty and equal; a longer typed text gives
    // the index of its first extra character, 5 for "houses".
    void firstwrongcharacter_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("wrong");
        QTest::newRow("horse") << "horse"
                               << "house" << 2;
        QTest::newRow("hou") << "hou"
                             << "house" << -1;
        QTest::newRow("houses") << "houses"
                                << "house" << 5;
        QTest::newRow("equal") << "house"
                               << "house" << -1;
        QTest::newRow("empty") << ""
                               << "house" << -1;
        QTest::newRow("first") << "mouse"
                               << "house" << 0;
    }

    void firstwrongcharacter() {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QFETCH(int, wrong);
        // firstwrongcharacter returns a qsizetype, and QCOMPARE needs both sides of the same type.
        QCOMPARE(::firstwrongcharacter(typed, expected), qsizetype(wrong));
    }

    // Everything from the first wrong character on, across lines, is in the error colour.
    void comparisoncolours_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("goodchars"); // characters drawn in the set's colour, -1 all
        QTest::newRow("horse") << "horse"
                               << "house" << 2;
        QTest::newRow("hou") << "hou"
                             << "house" << -1;
        QTest::newRow("houses") << "houses"
                                << "house" << 5;
        // "one two three " is 14 characters, so 'u' at index 15 is the first wrong one; at 30
        // points in 260 pixels the text wraps, and that character lies past the first line.
        QTest::newRow("second line") << "one two three fuor"
                                     << "one two three four" << 15;
    }

    void comparisoncolours() {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QFETCH(int, goodchars);
        const QRgb setcolor = qRgb(0, 0, 200);
        const QRgb errorcolor = qRgb(230, 0, 0);
        Tviewerstyle style;
        style.font = QFont(QStringLiteral("DejaVu Sans"));
        style.font.setPointSize(30);
        // Without antialiasing, glyph pixels are exactly the set or error colour, which is what
        // the exact comparisons of countcolor need.
        style.font.setStyleStrategy(QFont::NoAntialias);
        style.color = QColor(setcolor);
        style.background = Qt::white;
        QImage image(QSize(260, 200), QImage::Format_RGB32);
        QPainter painter(&image);
        // The result tells whether typed holds a wrong character, so it must agree with goodchars
        // being 0 or more.
        const bool wrong =
            paintviewertext(painter, image.size(), typed, expected, style, QColor(errorcolor));
        painter.end();
        QCOMPARE(wrong, goodchars >= 0);
        const QRect all = image.rect();
        QCOMPARE(countcolor(image, all, errorcolor) > 0, goodchars >= 0);
        QVERIFY(countcolor(image, all, setcolor) > 0);
        if (goodchars < 0) return;

        // Where the first wrong character starts: on its line, after the right part.
        const Tfittedtext fit =
            fittext(typed, style.font, image.width(), image.height(), true, &image);
        qsizetype start = 0;
        int line = 0;
        while (start + fit.lines[line].size() <= goodchars)
            start += fit.lines[line++].size();
        const QFontMetrics metrics(fit.font, &image);
        // The 1 is the same one-pixel offset the row uses at its top; the checks below allow one
        // pixel either way.
        const int x = 1 + metrics.horizontalAdvance(fit.lines[line].left(goodchars - start));
        const QRect row(0, 1 + line * fit.lineheight, image.width(), fit.lineheight);
        QVERIFY(columnsof(image, row, errorcolor).first >= x - 1);
        QVERIFY(columnsof(image, row, setcolor).second < x + 1);
        // Every line after the wrong one is drawn wholly in the error colour, so no pixel below it
        // may be in the set colour.
        const QRect below(0, row.bottom() + 1, image.width(), image.height() - row.bottom() - 1);
        QCOMPARE(countcolor(image, below, setcolor), 0);
        if (qEnvironmentVariableIsSet("LARKSPIRE_SHOTS"))
            image.save(
                QDir(qEnvironmentVariable("LARKSPIRE_SHOTS"))
                    .filePath(QStringLiteral("compare-%1.png").arg(QTest::currentDataTag())));
    }

    // A transparent set leaves the page visible behind its text, even when its font colour
    // equals its background colour; an opaque one paints its background.
    void transparency() {
        Page p;
        p.dm.currentbase.set1transparent = true;
        // The background equals the font colour, yet text must remain visible, because a
        // transparent set paints no background.
        p.dm.currentbase.set1background = 0x000080; // the font colour
        MyWindow one(p.dm, &p.page, 20, 400, 40, 120, 1);
        MyWindow two(p.dm, &p.page, 20, 400, 200, 120, 2);
        one.settext(QStringLiteral("transparent"));
        two.setelementtext(encodetext(QStringLiteral("undurchsichtig"), 0));
        const QImage image = p.shot();
        // Each area is the box minus its one-pixel frame: left 20 + 1, width 400 - 2, top 40 + 1,
        // height 120 - 2.
        const QRect area1(21, 41, 398, 118), area2(21, 201, 398, 118);
        QVERIFY(countcolor(image, area1, pagecolor) > 0);
        QVERIFY(countcolor(image, area1, qRgb(0x80, 0, 0)) > 0);
        QCOMPARE(countcolor(image, area2, pagecolor), 0);
        QVERIFY(countcolor(image, area2, qRgb(0xFF, 0xF0, 0xE0)) > 0);
        QVERIFY(countcolor(image, area2, qRgb(0, 0, 0x80)) > 0);

        // Title strip above the box, with the set's name; frame and shadows around it.
        QCOMPARE(image.pixel(20, 40 - 17) & 0xFFFFFF, qRgb(111, 112, 116) & 0xFFFFFF);
        QCOMPARE(image.pixel(200, 40 - 17 + 2) & 0xFFFFFF, qRgb(246, 247, 248) & 0xFFFFFF);
        int dark = 0;
        // Rows 26 to 37 of the title strip, where the set's name is drawn; more than ten dark
        // pixels mean that text is there.
        for (int y = 40 - 14; y < 40 - 2; ++y)
            for (int x = 22; x < 80; ++x)
                dark += qGray(image.pixel(x, y)) < 100;
        QVERIFY(dark > 10);
        QCOMPARE(image.pixel(20, 100) & 0xFFFFFF, qRgb(111, 112, 116) & 0xFFFFFF);
        QCOMPARE(image.pixel(419, 100) & 0xFFFFFF, qRgb(111, 112, 116) & 0xFFFFFF);
        QCOMPARE(image.pixel(421, 100) & 0xFFFFFF, qRgb(183, 190, 195) & 0xFFFFFF);
        QCOMPARE(image.pixel(423, 100) & 0xFFFFFF, qRgb(222, 222, 222) & 0xFFFFFF);
        QCOMPARE(image.pixel(200, 160) & 0xFFFFFF, qRgb(111, 112, 116) & 0xFFFFFF);
        QCOMPARE(image.pixel(200, 164) & 0xFFFFFF, qRgb(222, 222, 222) & 0xFFFFFF);

        // The comparison mode in the widget; place() goes back to the normal mode.
        two.seterrorcolor(0x00FF00);
        // "Haus" and "Hans" differ at index 2, so settext reports a wrong character; "Han" is a
        // prefix and reports none.
        QVERIFY(two.settext(QStringLiteral("Haus"), QStringLiteral("Hans")));
        QVERIFY(countcolor(p.shot(), area2, qRgb(0, 0xFF, 0)) > 0);
        QVERIFY(!two.settext(QStringLiteral("Han"), QStringLiteral("Hans")));
        QVERIFY(two.settext(QStringLiteral("Haus"), QStringLiteral("Hans")));
        // place() ends the comparison mode, so the expected text is cleared and the error colour
        // disappears.
        two.place(20, 400, 200, 120);
        QVERIFY(two.expected().isEmpty());
        QCOMPARE(countcolor(p.shot(), area2, qRgb(0, 0xFF, 0)), 0);
    }

    // A text fitted ahead is shown from the picture painted then, pixel for pixel as it
    // is drawn directly, also over the page for a transparent set; a colour or a page
    // changed since and the comparison mode draw afresh.
    void picturesmadeahead() {
        Page p;
        // Both viewers show set 2 with the same size, at tops 40 and 200, so their inner areas
        // must match pixel for pixel.
        MyWindow ahead(p.dm, &p.page, 20, 400, 40, 120, 2);
        MyWindow direct(p.dm, &p.page, 20, 400, 200, 120, 2);
        p.shot(); // both have painted once
        const QRect area1(21, 41, 398, 118), area2(21, 201, 398, 118);
        QImage image;
        // Each call prepares ahead's picture first, then gives both viewers the same bytes and
        // compares their inner areas.
        const auto show = [&](const QString& text) {
            const QByteArray bytes = encodetext(text, 0);
            ahead.fitahead(bytes);
            ahead.setelementtext(bytes);
            direct.setelementtext(bytes);
            image = p.shot();
            QCOMPARE(image.copy(area1), image.copy(area2));
        };
        show(QStringLiteral("Der schnelle braune Fuchs springt über den faulen Hund, "
                            "der schnelle braune Fuchs"));
        QVERIFY(countcolor(image, area1, qRgb(0, 0, 0x80)) > 0);
        // picturesshown counts the texts shown from a picture prepared ahead; the direct viewer
        // never prepares one.
        QCOMPARE(ahead.picturesshown(), 1);
        QCOMPARE(direct.picturesshown(), 0);
        show(QStringLiteral("Haus"));
        QCOMPARE(ahead.picturesshown(), 2);

        // Made in navy on light blue, shown after the set became dark red on white.
        const QByteArray bytes = encodetext(QStringLiteral("Garten"), 0);
        ahead.fitahead(bytes);
        // The colours change after the picture was made, so it is not used: the count stays 2, and
        // the old light-blue background must not appear.
        p.dm.currentbase.set2font.color = 0x000080;
        p.dm.currentbase.set2background = 0xFFFFFF;
        ahead.setelementtext(bytes);
        direct.setelementtext(bytes);
        image = p.shot();
        QCOMPARE(ahead.picturesshown(), 2);
        QCOMPARE(image.copy(area1), image.copy(area2));
        QCOMPARE(countcolor(image, area1, qRgb(0xFF, 0xF0, 0xE0)), 0);

        // Transparent: painted over what the page showed under the text; another page
        // colour since draws afresh.
        p.dm.currentbase.set2transparent = true;
        // Over these two shows the count rises by only one, to 3.
        show(QStringLiteral("Baum"));
        show(QStringLiteral("Blume"));
        QCOMPARE(ahead.picturesshown(), 3);
        QVERIFY(countcolor(image, area1, pagecolor) > 0);
        const QByteArray tree = encodetext(QStringLiteral("Strauch"), 0);
        ahead.fitahead(tree);
        QPalette pal = p.page.palette();
        // The page colour changes after fitahead, so the picture, made over the old colour, is not
        // used, and pagecolor is gone from the area.
        pal.setColor(QPalette::Window, QColor(qRgb(200, 200, 40)));
        p.page.setPalette(pal);
        ahead.setelementtext(tree);
        direct.setelementtext(tree);
        image = p.shot();
        QCOMPARE(ahead.picturesshown(), 3);
        QCOMPARE(image.copy(area1), image.copy(area2));
        QCOMPARE(countcolor(image, area1, pagecolor), 0);
        p.dm.currentbase.set2transparent = false;
        ahead.fitahead(bytes);
        // The comparison mode draws afresh even with a picture ready, so the count stays 3;
        // ahead's error colour, never set here, is found as pure red.
        QVERIFY(ahead.settext(QStringLiteral("Garden"), QStringLiteral("Garten")));
        QVERIFY(countcolor(p.shot(), area1, qRgb(0xFF, 0, 0)) > 0);
        QCOMPARE(ahead.picturesshown(), 3);
    }

    void transcriptionstrip() {
        Page p;
        // The numbers follow place(): left 20, width 300, top 200, height 40.
        MyTranscription strip(p.dm, &p.page, QStringLiteral("  "), 20, 300, 200, 40);
        p.page.show();
        // The strip stays hidden while it has no text.
        QVERIFY(!strip.isVisible());
        strip.setelementtext(encodetext(QStringLiteral("[haʊs]"), 0)); // ʊ is not in windows-1252
        QVERIFY(strip.isVisible());
        // The character outside the code page comes out as '?', and one space precedes the text.
        QCOMPARE(strip.text(), QStringLiteral(" [ha?s]"));
        const QFontMetrics metrics(strip.font(), &strip);
        // One line of text plus two pixels.
        QCOMPARE(strip.height(), metrics.height() + 2);
        strip.settext(QStringLiteral("word ").repeated(40));
        // The number of wrapped lines, estimated from the text's width over the 300-pixel width.
        const int lines = metrics.horizontalAdvance(strip.text()) / 300 + 1;
        QVERIFY(lines > 1);
        QCOMPARE(strip.height(), metrics.height() * lines + 2);
        QCOMPARE(strip.geometry().topLeft(), QPoint(20, 200));
        p.shot();
        // A zero width must not fail when the line count is worked out.
        strip.place(20, 0, 200, 40); // no width: no division by zero
        QCOMPARE(strip.width(), 0);
        strip.settext(QString());
        QVERIFY(!strip.isVisible());
    }
};

QTEST_MAIN(TestViewers)
#include "tst_viewers.moc"

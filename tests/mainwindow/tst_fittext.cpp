// Fitting a viewer's text: the fast fit must choose the same size and the same lines as
// the plain one it replaced, which measured every prefix of every line and halved the
// range of sizes, on texts, faces, styles and boxes of every kind; and the same size as
// making the font one point smaller at a time, the rule itself.
#include "mainwindow/viewertext.h"
#include "mainwindow/wraptext.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QTest>

namespace {

// The plain wrap: each line cut at the last space up to the first character whose prefix
// no longer fits, measuring the prefixes one after the other.
Twrappedtext plainwrap(const QString& text, int width, const QFontMetrics& metrics,
                       bool keepspaces) {
    // The loop ends when the rest fits, or when no space lies before the first overflowing
    // character.
    Twrappedtext result;
    QString rest = text;
    int breaks = 0;
    while (metrics.horizontalAdvance(rest) > width) {
        qsizetype lastspace = -1;
        for (qsizetype i = 0; i < rest.size(); ++i) {
            // The space is recorded before the width test, so a space that is itself the first
            // character to overflow can still be the cut point.
            if (rest[i] == QLatin1Char(' ')) lastspace = i;
            if (metrics.horizontalAdvance(rest.left(i + 1)) > width) break;
        }
        // With no space to cut at, the rest stays as one line, even if it is wider than width.
        if (lastspace < 0) break;
        // keepspaces keeps the cut space at the end of the line. Otherwise the line stops just
        // before it. In both cases the next line starts after that one space, so further spaces in
        // a run lead the next line.
        result.lines << rest.left(keepspaces ? lastspace + 1 : lastspace);
        rest = rest.mid(lastspace + 1);
        ++breaks;
    }
    // Empty text that was never broken gives no lines at all, and height 0. After a break, even an
    // empty remainder is kept as the last line.
    if (!rest.isEmpty() || breaks > 0) result.lines << rest;
    result.height = metrics.height() * int(result.lines.size());
    return result;
}

std::pair<Tfittedtext, bool> plainwrapat(const QString& text, QFont font, int size, int width,
                                          int height, bool keepspaces, const QPaintDevice* device) {
    // The font is taken by value, so setting its size leaves the caller's font untouched.
    // Measuring against device lets screen and image measurements differ.
    font.setPointSize(size);
    const QFontMetrics metrics(font, device);
    const Twrappedtext w = plainwrap(text, width, metrics, keepspaces);
    return {Tfittedtext{font, w.lines, metrics.height()}, w.height <= height};
}

// The plain fit: the largest size from the font's own down whose lines are no higher
// than height, found by halving the range; 1 point when none fits.
Tfittedtext plainfit(const QString& text, const QFont& font, int width, int height,
                     bool keepspaces, const QPaintDevice* device) {
    // The search starts from the font's own size, kept within 1 to 1638. A font without a point
    // size (pointSize -1) starts at 1.
    int high = std::clamp(font.pointSize(), 1, 1638);
    auto [fitted, fits] = plainwrapat(text, font, high, width, height, keepspaces, device);
    if (fits || high == 1) return fitted;
    int low = 0;
    bool found = false;
    // The search keeps low as the largest size known to fit (0 for none) and high as a size known
    // not to fit. For example, a text that fits only up to 20 points, starting at 48, tries 24,
    // 12, 18, 21, 19 and 20, and ends with 20.
    while (high - low > 1) {
        const int middle = (low + high) / 2;
        auto [candidate, ok] = plainwrapat(text, font, middle, width, height, keepspaces, device);
        // Size 1 is kept even when it fails, so the result falls back to 1 point when nothing
        // fits.
        if (ok || middle == 1) {
            fitted = std::move(candidate);
            found = true;
        }
        if (ok)
            low = middle;
        else
            high = middle;
    }
    if (!found) fitted = plainwrapat(text, font, 1, width, height, keepspaces, device).first;
    return fitted;
}

QFont face(const QString& family, bool bold, bool italic) {
    QFont f(family);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

} // namespace

class TestFittext : public QObject {
    Q_OBJECT
private slots:
    void sameasplainfit_data();
    void sameasplainfit();
    void sameasonepointatatime();
};

void TestFittext::sameasplainfit_data() {
    QTest::addColumn<QString>("text");
    const QString lorem =
        QStringLiteral("Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod "
                       "tempor incididunt ut labore et dolore magna aliqua. ");
    // The texts cover a single word, text without any space, long words, runs of spaces, kerning
    // pairs, and several scripts including right-to-left ones.
    QTest::newRow("one word") << QStringLiteral("house");
    QTest::newRow("short phrase") << QStringLiteral("to take something for granted");
    QTest::newRow("80 characters") << lorem.left(80);
    QTest::newRow("512 characters") << lorem.repeated(5).left(512);
    QTest::newRow("kerning pairs") << QStringLiteral("AVATAR WAVE To Ty Yo LT AV AW Vo Wa PA. ")
                                          .repeated(6);
    QTest::newRow("no space") << QString(300, QLatin1Char('m'));
    QTest::newRow("long words") << QStringLiteral("Donaudampfschifffahrtsgesellschaftskapit\u00e4n "
                                                  "Rindfleischetikettierungs\u00fcberwachungsaufgaben "
                                                  "ab und zu")
                                       .repeated(3);
    QTest::newRow("runs of spaces") << QStringLiteral("  a   b    leading and  trailing   ")
                                           .repeated(8);
    QTest::newRow("cyrillic") << QStringLiteral("\u0412 \u0447\u0430\u0449\u0430\u0445 \u044e\u0433\u0430 "
                                                "\u0436\u0438\u043b \u0431\u044b \u0446\u0438\u0442\u0440\u0443\u0441? "
                                                "\u0414\u0430, \u043d\u043e \u0444\u0430\u043b\u044c\u0448\u0438\u0432\u044b\u0439 "
                                                "\u044d\u043a\u0437\u0435\u043c\u043f\u043b\u044f\u0440! ")
                                     .repeated(5);
    QTest::newRow("greek and accents")
        << QStringLiteral("\u03a4\u03ac\u03c7\u03b9\u03c3\u03c4\u03b7 \u03b1\u03bb\u03ce\u03c0\u03b7\u03be "
                          "\u03b2\u03b1\u03c6\u03ae\u03c2 Vi\u1ec7t Nam ti\u1ebfng \u0111\u1eb9p c\u0103n ")
               .repeated(6);
    QTest::newRow("arabic") << QStringLiteral("\u0627\u0644\u0633\u0644\u0627\u0645 \u0639\u0644\u064a\u0643\u0645 "
                                              "\u0643\u064a\u0641 \u062d\u0627\u0644\u0643 \u0627\u0644\u064a\u0648\u0645 ")
                                   .repeated(8);
    QTest::newRow("hebrew and latin")
        << QStringLiteral("\u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd hello \u05ea\u05d5\u05d3\u05d4 world ")
               .repeated(8);
}

void TestFittext::sameasplainfit() {
    QFETCH(QString, text);
    // The program fits for the screen, the tests draw into images too.
    const QImage image(10, 10, QImage::Format_RGB32);
    // Four faces × four boxes × two starting sizes give 32 cases. The counter n alternates
    // keepspaces and measures every third case against the image, so both settings meet every face
    // and box.
    const QFont faces[] = {face(QStringLiteral("DejaVu Sans"), true, false),
                           face(QStringLiteral("DejaVu Serif"), false, true),
                           face(QStringLiteral("DejaVu Sans Mono"), false, false),
                           face(QStringLiteral("URW Gothic"), true, true)};
    // The boxes range from wide and shallow to a 48-pixel column 400 high.
    const QSize boxes[] = {{598, 148}, {298, 118}, {118, 38}, {48, 400}};
    int n = 0;
    for (const QFont& f : faces)
        for (const QSize& box : boxes)
            for (int start : {11, 48}) {
                ++n;
                QFont font = f;
                font.setPointSize(start);
                const bool keepspaces = n % 2 == 0;
                const QPaintDevice* device = n % 3 == 0 ? &image : nullptr;
                const Tfittedtext fast =
                    fittext(text, font, box.width(), box.height(), keepspaces, device);
                const Tfittedtext plain =
                    plainfit(text, font, box.width(), box.height(), keepspaces, device);
                // The case description is passed to QVERIFY2, so a failure names the face, the
                // starting size and the box.
                const QByteArray where = QStringLiteral("%1 %2 pt into %3 x %4")
                                             .arg(f.family())
                                             .arg(start)
                                             .arg(box.width())
                                             .arg(box.height())
                                             .toUtf8();
                QVERIFY2(fast.font.pointSize() == plain.font.pointSize(), where);
                QVERIFY2(fast.lines == plain.lines, where);
                QCOMPARE(fast.lineheight, plain.lineheight);
                // Comparing whole fonts as well requires the fit to change nothing but the point
                // size.
                QCOMPARE(fast.font, plain.font);
            }
}

void TestFittext::sameasonepointatatime() {
    // From a modest size, so that stepping down stays quick.
    const QString text = QStringLiteral("The quick brown fox jumps over the lazy dog; ").repeated(6);
    // The 30 by 5 box is lower than any line, so stepping down runs all the way to 1 point.
    for (const QSize box : {QSize(400, 120), QSize(200, 200), QSize(90, 60), QSize(30, 5)}) {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSize(30);
        int size = 30;
        // Sizes step down one point at a time until the wrapped height fits or size 1 is reached,
        // the slow reference that fittext must match.
        while (size > 1) {
            font.setPointSize(size);
            const QFontMetrics metrics(font);
            if (wraptext(text, box.width(), metrics).height <= box.height()) break;
            --size;
        }
        font.setPointSize(30);
        // The font is reset to 30 points, so fittext starts from the same size as the loop.
        QCOMPARE(fittext(text, font, box.width(), box.height(), false).font.pointSize(), size);
    }
}

QTEST_MAIN(TestFittext)
#include "tst_fittext.moc"

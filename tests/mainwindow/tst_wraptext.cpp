// The program's word wrap, measured in a monospaced font so that any n characters are
// exactly as wide as n others.
#include "mainwindow/wraptext.h"

#include <QGuiApplication>
#include <QTest>

class TestWraptext : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void wrap_data();
    void wrap();

private:
    // Pixel width of chars 'x' characters, turning a limit in characters into the pixel limit
    // wraptext takes.
    int limit(int chars) const {
        return QFontMetrics(font_).horizontalAdvance(QString(chars, 'x'));
    }
    QFont font_;
};

void TestWraptext::initTestCase() {
    // If the monospaced font falls back to a proportional one, the checks below stop the run here,
    // before any wrap result is judged.
    font_ = QFont(QStringLiteral("DejaVu Sans Mono"));
    font_.setPixelSize(13);
    font_.setStyleHint(QFont::Monospace);
    const QFontMetrics fm(font_);
    // A space must be as wide as a letter, or limits in characters would not match the texts.
    QCOMPARE(fm.horizontalAdvance(QStringLiteral("abc def")), limit(7));
    QVERIFY(limit(7) > limit(6));
}

void TestWraptext::wrap_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("chars"); // the limit, in characters
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("keptlines");

    // An empty text gives no lines, and so a height of 0.
    QTest::newRow("empty") << "" << 5 << QStringList{} << QStringList{};
    QTest::newRow("exact fit") << "abc def" << 7 << QStringList{"abc def"}
                               << QStringList{"abc def"};
    // The plain lines drop the space a break is made at; the kept lines end with it.
    QTest::newRow("one break") << "abc def" << 6 << QStringList{"abc", "def"}
                               << QStringList{"abc ", "def"};
    // A word longer than the limit stays whole on its own line.
    QTest::newRow("no space") << "abcdefgh" << 3 << QStringList{"abcdefgh"}
                              << QStringList{"abcdefgh"};
    QTest::newRow("rest without space stays")
        << "abc defgh" << 3 << QStringList{"abc", "defgh"} << QStringList{"abc ", "defgh"};
    QTest::newRow("last space before the overflow")
        << "ab cd ef" << 4 << QStringList{"ab", "cd", "ef"} << QStringList{"ab ", "cd ", "ef"};
    // "aa bb" is exactly 5 characters, so the break falls on the space right after it.
    QTest::newRow("space at the overflow")
        << "aa bb cc" << 5 << QStringList{"aa bb", "cc"} << QStringList{"aa bb ", "cc"};
    // The last piece is empty but a break was made: it still counts as a line.
    QTest::newRow("trailing space")
        << "abc " << 3 << QStringList{"abc", ""} << QStringList{"abc ", ""};
    // A leading space is a break point, so the first line is empty.
    QTest::newRow("leading space")
        << " abcdef" << 3 << QStringList{"", "abcdef"} << QStringList{" ", "abcdef"};
}

void TestWraptext::wrap() {
    QFETCH(QString, text);
    QFETCH(int, chars);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, keptlines);
    const QFontMetrics fm(font_);

    const Twrappedtext wrapped = wraptext(text, limit(chars), fm);
    QCOMPARE(wrapped.lines, lines);
    // The height is the number of lines times the font's line height.
    QCOMPARE(wrapped.height, fm.height() * int(lines.size()));

    const Twrappedtext kept = wraptextkeepspaces(text, limit(chars), fm);
    QCOMPARE(kept.lines, keptlines);
    // Joining the kept lines must give back the text exactly, so no character is lost or added.
    QCOMPARE(kept.lines.join(QString()), text);
}

QTEST_MAIN(TestWraptext)
#include "tst_wraptext.moc"

// The stored form of key presses on several layouts, as the xcb and Wayland platforms
// report them (xkb keycodes: evdev code + 8), and the characters of 8-bit codes.
#include "charinput/charcodes.h"
#include "charinput/keycodes.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// xkb keycodes of some physical keys.
enum : quint32 {
    // Only the keys the rows below press. Each value names a physical key whatever the layout puts
    // on it, so one constant serves the US, AZERTY, German and Russian rows alike.
    k1 = 10,
    kminus = 20,
    kQ = 24,
    kY = 29,
    kA = 38,
    ksemicolon = 47,
    kZ = 52,
    kM = 58,
    kspace = 65,
    kkp1 = 87,
    kless = 94,
};

} // namespace

class TestKeycodes : public QObject {
    Q_OBJECT

private slots:
    // Each row gives what the platform reports (Qt key, text, key number, modifiers) and the
    // stored code and flags that keycodefor must produce. A Latin letter is stored by the letter
    // typed, so AZERTY A on the US Q key gives 65. A non-Latin letter falls back on the physical
    // key, so Russian ef and Greek alpha on kA also give 65.
    void keycodes_data() {
        QTest::addColumn<int>("qtkey");
        QTest::addColumn<QString>("text");
        QTest::addColumn<quint32>("scancode");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("flags"); // "s", "c", "a" for Shift, Ctrl, Alt

        // AltGr arrives as Qt's group-switch modifier, and the Polish row expects it stored as
        // Ctrl and Alt together, flags "ca".
        const int shift = Qt::ShiftModifier, ctrl = Qt::ControlModifier, alt = Qt::AltModifier,
                  altgr = Qt::GroupSwitchModifier, keypad = Qt::KeypadModifier;
        // newRow returns the row's data stream, so each row() call is followed directly by its six
        // values in column order.
        const auto row = [](const char* name) -> QTestData& { return QTest::newRow(name); };
        row("US a") << int(Qt::Key_A) << u"a"_s << quint32(kA) << 0 << 65 << u""_s;
        row("US Shift+A") << int(Qt::Key_A) << u"A"_s << quint32(kA) << shift << 65 << u"s"_s;
        row("US Ctrl+Alt+A") << int(Qt::Key_A) << u""_s << quint32(kA) << (ctrl | alt) << 65
                             << u"ca"_s;
        row("AZERTY A, where US has Q")
            << int(Qt::Key_A) << u"a"_s << quint32(kQ) << 0 << 65 << u""_s;
        // Digits and punctuation keys are stored by position. The AZERTY 1 key gives 49 whether it
        // types & or, with Shift, 1, and the US M key gives 223 for both , and ?.
        row("AZERTY &, the 1 key")
            << int(Qt::Key_Ampersand) << u"&"_s << quint32(k1) << 0 << 49 << u""_s;
        row("AZERTY Shift+1") << int(Qt::Key_1) << u"1"_s << quint32(k1) << shift << 49 << u"s"_s;
        row("AZERTY m, where US has ;")
            << int(Qt::Key_M) << u"m"_s << quint32(ksemicolon) << 0 << 77 << u""_s;
        row("AZERTY , where US has M")
            << int(Qt::Key_Comma) << u","_s << quint32(kM) << 0 << 223 << u""_s;
        row("AZERTY Shift+, where US has M")
            << int(Qt::Key_Question) << u"?"_s << quint32(kM) << shift << 223 << u"s"_s;
        // A Cyrillic Qt key has no Latin letter to store, so the code comes from kA. With Ctrl the
        // text is empty, and the code stays 65.
        row("Russian ef") << 0x0424 << u"ф"_s << quint32(kA) << 0 << 65 << u""_s;
        row("Russian Ctrl+ef") << 0x0424 << u""_s << quint32(kA) << ctrl << 65 << u"c"_s;
        row("Greek alpha") << 0x0391 << u"α"_s << quint32(kA) << 0 << 65 << u""_s;
        row("German z, where US has Y")
            << int(Qt::Key_Z) << u"z"_s << quint32(kY) << 0 << 90 << u""_s;
        row("German y, where US has Z")
            << int(Qt::Key_Y) << u"y"_s << quint32(kZ) << 0 << 89 << u""_s;
        row("German ö") << 0xD6 << u"ö"_s << quint32(ksemicolon) << 0 << 186 << u""_s;
        row("German ß") << 0xDF << u"ß"_s << quint32(kminus) << 0 << 189 << u""_s;
        row("German <, the extra key")
            << int(Qt::Key_Less) << u"<"_s << quint32(kless) << 0 << 226 << u""_s;
        row("Polish AltGr+a") << 0x0104 << u"ą"_s << quint32(kA) << altgr << 65 << u"ca"_s;
        // This is the same key as German ö above, and it gets the same code 186: a punctuation key
        // goes by key number, not by the character it types.
        row("US ;") << int(Qt::Key_Semicolon) << u";"_s << quint32(ksemicolon) << 0 << 186 << u""_s;
        row("US Shift+;") << int(Qt::Key_Colon) << u":"_s << quint32(ksemicolon) << shift << 186
                          << u"s"_s;
        // Keypad digits are told apart by the keypad modifier and give 97 with or without a key
        // number. With NumLock off the Qt key is End and the code is 0.
        row("numpad 1") << int(Qt::Key_1) << u"1"_s << quint32(kkp1) << keypad << 97 << u""_s;
        row("numpad 1 without a key number")
            << int(Qt::Key_1) << u"1"_s << 0u << keypad << 97 << u""_s;
        row("numpad 1, NumLock off")
            << int(Qt::Key_End) << u""_s << quint32(kkp1) << keypad << 0 << u""_s;
        row("Space") << int(Qt::Key_Space) << u" "_s << quint32(kspace) << 0 << 32 << u""_s;
        // With key number 0 the code comes from the character: ; still gives 186, and Shift+1's !
        // gives 49, the code of the unshifted key.
        row("; without a key number")
            << int(Qt::Key_Semicolon) << u";"_s << 0u << 0 << 186 << u""_s;
        row("! without a key number")
            << int(Qt::Key_Exclam) << u"!"_s << 0u << shift << 49 << u"s"_s;
        // Backspace, Tab and Enter keep their control values 8, 9 and 13, and numpad Enter stores
        // 13 like Enter.
        row("Backspace") << int(Qt::Key_Backspace) << u"\b"_s << 22u << 0 << 8 << u""_s;
        row("Tab") << int(Qt::Key_Tab) << u"\t"_s << 23u << 0 << 9 << u""_s;
        row("Enter") << int(Qt::Key_Return) << u"\r"_s << 36u << 0 << 13 << u""_s;
        row("numpad Enter") << int(Qt::Key_Enter) << u"\r"_s << 104u << keypad << 13 << u""_s;
        // Escape, Delete and the arrows store code 0 even where the platform gives them text. A
        // modifier pressed alone also stores 0, but its flag is still set.
        row("Escape") << int(Qt::Key_Escape) << u"\x1b"_s << 9u << 0 << 0 << u""_s;
        row("Delete") << int(Qt::Key_Delete) << u"\x7f"_s << 119u << 0 << 0 << u""_s;
        row("Left") << int(Qt::Key_Left) << u""_s << 113u << 0 << 0 << u""_s;
        row("Shift alone") << int(Qt::Key_Shift) << u""_s << 50u << shift << 0 << u"s"_s;
    }

    // The modifiers are rebuilt from the stored int. A flag is expected set exactly when its
    // letter appears in the flags column.
    void keycodes() {
        QFETCH(int, qtkey);
        QFETCH(QString, text);
        QFETCH(quint32, scancode);
        QFETCH(int, modifiers);
        QFETCH(int, code);
        QFETCH(QString, flags);
        const Tkeycode k =
            keycodefor(qtkey, text, scancode, Qt::KeyboardModifiers::fromInt(modifiers));
        QCOMPARE(k.code, code);
        QCOMPARE(k.shift, flags.contains(QLatin1Char('s')));
        QCOMPARE(k.ctrl, flags.contains(QLatin1Char('c')));
        QCOMPARE(k.alt, flags.contains(QLatin1Char('a')));
    }

    // The charsets are 0 and 1 western, 204 Cyrillic, 238 east European and 128 Shift_JIS, and an
    // unknown number falls back to western. Undefined codes, control codes and 0 give an empty
    // string.
    void bytecharacters_data() {
        QTest::addColumn<int>("charset");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("character");
        QTest::newRow("western A umlaut") << 0 << 0xC4 << QStringLiteral("Ä");
        QTest::newRow("western euro") << 0 << 0x80 << QStringLiteral("€");
        QTest::newRow("western undefined 0x81") << 0 << 0x81 << QString();
        QTest::newRow("a control character") << 0 << 0x0A << QString();
        QTest::newRow("DEFAULT_CHARSET is western") << 1 << 0xC4 << QStringLiteral("Ä");
        QTest::newRow("cyrillic zhe") << 204 << 0xE6 << QStringLiteral("ж");
        QTest::newRow("east european l stroke") << 238 << 0xB3 << QStringLiteral("ł");
        // In Shift_JIS 0xB1 is a whole single-byte character, while 0x88 only opens a two-byte one
        // and so is no character alone.
        QTest::newRow("Shift_JIS katakana") << 128 << 0xB1 << QStringLiteral("ｱ");
        QTest::newRow("Shift_JIS lead byte") << 128 << 0x88 << QString();
        QTest::newRow("unknown charset is western") << 999 << 0xC4 << QStringLiteral("Ä");
        QTest::newRow("code 0") << 0 << 0 << QString();
    }

    // For each code that has a character, singlebytecode must give back the same code, so the two
    // functions are checked as inverses.
    void bytecharacters() {
        QFETCH(int, charset);
        QFETCH(int, code);
        QFETCH(QString, character);
        QCOMPARE(bytecharacter(charset, code), character);
        if (!character.isEmpty()) QCOMPARE(singlebytecode(character, charset), code);
    }

    // singlebytecode answers 0 for anything that is not exactly one single-byte character of the
    // charset: a character outside the code page, a two-byte character, two characters or an empty
    // string. charsetholds also accepts multi-byte characters, so charset 128 holds 日 even though
    // it has no single-byte code.
    void singlebytecodes() {
        QCOMPARE(singlebytecode(QStringLiteral("ж"), 0), 0);    // not in the code page
        QCOMPARE(singlebytecode(QStringLiteral("日"), 128), 0); // two bytes
        QCOMPARE(singlebytecode(QStringLiteral("ab"), 0), 0);
        QCOMPARE(singlebytecode(QString(), 0), 0);
        QVERIFY(charsetholds(128, QStringLiteral("日")));
        QVERIFY(!charsetholds(0, QStringLiteral("ж")));
    }

    void tablecolumns() {
        // 527 pixels give 24 columns, so the 223 codes fill 10 rows.
        QCOMPARE(charsettablecolumns(527), 24);
        // Nine pixels less drop a column, so the step from 23 to 24 columns lies between 518 and
        // 527 pixels.
        QCOMPARE(charsettablecolumns(518), 23);
        // Even a width of zero gives one column, never zero.
        QCOMPARE(charsettablecolumns(0), 1);
    }
};

QTEST_GUILESS_MAIN(TestKeycodes)
#include "tst_keycodes.moc"

#include "charinput/keycodes.h"

#include "charinput/charcodes.h"

namespace {

// The code of each physical key on a US keyboard, by xkb keycode (evdev code + 8).
// 0: a key that is not a character key.
struct Tposition {
    quint8 keycode;
    quint8 code;
};
constexpr Tposition uspositions[] = {
    // digit row
    {10, '1'},
    {11, '2'},
    {12, '3'},
    {13, '4'},
    {14, '5'},
    {15, '6'},
    {16, '7'},
    {17, '8'},
    {18, '9'},
    {19, '0'},
    {20, 189},
    {21, 187},
    // top letter row
    {24, 'Q'},
    {25, 'W'},
    {26, 'E'},
    {27, 'R'},
    {28, 'T'},
    {29, 'Y'},
    {30, 'U'},
    {31, 'I'},
    {32, 'O'},
    {33, 'P'},
    {34, 219},
    {35, 221},
    // home row
    {38, 'A'},
    {39, 'S'},
    {40, 'D'},
    {41, 'F'},
    {42, 'G'},
    {43, 'H'},
    {44, 'J'},
    {45, 'K'},
    {46, 'L'},
    {47, 186},
    {48, 222},
    {49, 192},
    {51, 220},
    // bottom row
    {52, 'Z'},
    {53, 'X'},
    {54, 'C'},
    {55, 'V'},
    {56, 'B'},
    {57, 'N'},
    {58, 'M'},
    {59, 188},
    {60, 190},
    {61, 191},
    {65, ' '},
    {94, 226},
    // numeric keypad
    {63, 106},
    {79, 103},
    {80, 104},
    {81, 105},
    {82, 109},
    {83, 100},
    {84, 101},
    {85, 102},
    {86, 107},
    {87, 97},
    {88, 98},
    {89, 99},
    {90, 96},
    {91, 110},
    {106, 111},
    {129, 108},
};

struct Tpositiontable {
    quint8 code[256] = {};
    Tpositiontable() {
        for (const Tposition& p : uspositions)
            code[p.keycode] = p.code;
    }
};

int usposition(quint32 scancode) {
    static const Tpositiontable table;
    return scancode < 256 ? table.code[scancode] : 0;
}

// VK_OEM_8: a sign on a key where the US keyboard has a letter.
constexpr int extrakey = 223;

bool isletterkey(int code) {
    return code >= 'A' && code <= 'Z';
}
bool isdigitkey(int code) {
    return code >= '0' && code <= '9';
}
bool iskeypadkey(int code) {
    return code >= 96 && code <= 111;
}

// A keypad key by the character it types (NumLock on); 0 for none.
int keypadcode(QChar ch) {
    if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) return 96 + (ch.unicode() - '0');
    switch (ch.unicode()) {
    case '*':
        return 106;
    case '+':
        return 107;
    case '-':
        return 109;
    case '.':
    case ',':
        return 110;
    case '/':
        return 111;
    default:
        return 0;
    }
}

} // namespace

int uskeycode(QChar ch) {
    const char16_t c = ch.unicode();
    if (c >= 'a' && c <= 'z') return c - 'a' + 'A';
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ') return c;
    switch (c) {
    case ')':
        return '0';
    case '!':
        return '1';
    case '@':
        return '2';
    case '#':
        return '3';
    case '$':
        return '4';
    case '%':
        return '5';
    case '^':
        return '6';
    case '&':
        return '7';
    case '*':
        return '8';
    case '(':
        return '9';
    case ';':
    case ':':
        return 186;
    case '=':
    case '+':
        return 187;
    case ',':
    case '<':
        return 188;
    case '-':
    case '_':
        return 189;
    case '.':
    case '>':
        return 190;
    case '/':
    case '?':
        return 191;
    case '`':
    case '~':
        return 192;
    case '[':
    case '{':
        return 219;
    case '\\':
    case '|':
        return 220;
    case ']':
    case '}':
        return 221;
    case '\'':
    case '"':
        return 222;
    default:
        return 0;
    }
}

Tkeycode keycodefor(int qtkey, const QString& text, quint32 scancode,
                    Qt::KeyboardModifiers modifiers) {
    Tkeycode k;
    const bool altgr = modifiers.testFlag(Qt::GroupSwitchModifier);
    k.shift = modifiers.testFlag(Qt::ShiftModifier);
    k.ctrl = modifiers.testFlag(Qt::ControlModifier) || altgr;
    k.alt = modifiers.testFlag(Qt::AltModifier) || altgr;

    switch (qtkey) {
    case Qt::Key_Backspace:
        k.code = 8;
        return k;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        k.code = 9;
        return k;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        k.code = 13;
        return k;
    case Qt::Key_Space:
        k.code = ' ';
        return k;
    default:
        break;
    }

    // What the key types: one character (a pair of surrogates counts as a letter), or
    // nothing printable (a control character under Ctrl, a dead key, or none at all).
    const QChar ch = text.size() == 1 ? text.at(0) : QChar();
    const bool printable = !text.isEmpty() && (text.size() > 1 || ch.isPrint());
    const bool letter = text.size() > 1 ? text.at(0).isSurrogate() : ch.isLetter();
    const int position = usposition(scancode);

    // The numeric keypad: its keys by position, or by what they type; with NumLock off
    // they move the caret and type nothing.
    if (modifiers.testFlag(Qt::KeypadModifier) || iskeypadkey(position)) {
        if (!printable) return k;
        k.code = iskeypadkey(position) ? position : keypadcode(ch);
        return k;
    }
    if (position == ' ') {
        k.code = ' ';
        return k;
    }
    // The digit row by its physical key, whatever Shift or the layout type there.
    if (isdigitkey(position)) {
        k.code = position;
        return k;
    }
    // A Latin letter: the layout's own.
    if (qtkey >= Qt::Key_A && qtkey <= Qt::Key_Z) {
        k.code = qtkey;
        return k;
    }
    if (isletterkey(position)) {
        // Another script's letter (or a combination that types nothing): the US letter of
        // the key. A sign the layout puts where US has a letter (the AZERTY comma) would
        // take the code of the letter that moved elsewhere: it gets the code Windows gives
        // such an extra key, whatever Shift.
        k.code = !printable || letter ? position : extrakey;
        return k;
    }
    if (position != 0) {
        k.code = position;
        return k;
    }
    // No position known (an unknown key number, or none given).
    if (qtkey >= Qt::Key_0 && qtkey <= Qt::Key_9) {
        k.code = qtkey;
        return k;
    }
    if (printable && !ch.isNull()) k.code = uskeycode(ch);
    return k;
}

QString keycodetext(int code) {
    return bytecharacter(0, code);
}

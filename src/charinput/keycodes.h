// Key presses in the form a shortcut stores them (LXSHORTCUTS.CHARINPUT and the three
// flags), the same on every keyboard layout:
//
//   letters      65..90   the key's Latin letter; where the layout types another script
//                         (Cyrillic, Greek...), the US letter of that physical key
//   digit row    48..57   by physical key, whatever Shift and the layout type there
//   Space        32
//   numpad       96..111  digits 96..105, * 106, + 107, separator 108, - 109, . 110, / 111
//   other keys   the Windows code of that position on a US keyboard (186..192, 219..222,
//                226 for the extra key beside the left Shift); a sign on a key where US
//                has a letter (the AZERTY comma) 223
//   Backspace 8, Tab 9, Enter 13 (never looked up); keys that type nothing (arrows,
//   function keys, Escape, Delete, the modifiers) give 0.
//
// AltGr counts as Ctrl+Alt, as it does on the system whose codes these are.
#pragma once

#include <QString>
#include <Qt>

struct Tkeycode {
    int code = 0; // 0: not a key that types a character
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool operator==(const Tkeycode&) const = default;
};

// qtkey, text and modifiers as a key event carries them; scancode is the platform's key
// number (the X/xkb keycode, evdev code + 8, as the xcb and Wayland platforms report it),
// 0 when unknown: then the key and text decide alone.
Tkeycode keycodefor(int qtkey, const QString& text, quint32 scancode,
                    Qt::KeyboardModifiers modifiers);

// The stored code of the key that types ch on a US keyboard (unshifted or shifted), 0 for
// none. Letters give their capital, digits and their shifted signs the digit.
int uskeycode(QChar ch);

// The one character a key code is shown as (the field of the shortcut editor and the
// "Sign" column): the character of that code in the Windows western code page.
QString keycodetext(int code);

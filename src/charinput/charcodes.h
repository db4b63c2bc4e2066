// Single 8-bit codes of a Windows charset and the characters they stand for, as the
// shortcut sets, the character table and the symbol chooser use them. The answers are
// worked out once per charset and kept.
#pragma once

#include <QString>
#include <QStringView>

// The printable character that byte code (1..255) stands for in the code page of charset
// (codepageforcharset), or "" when it stands for none: a control character, a byte the
// code page leaves undefined, or the first byte of a two-byte character.
QString bytecharacter(int charset, int code);

// Whether text (one character) can be stored in the code page of charset.
bool charsetholds(int charset, QStringView character);

// The code (1..255) of a text that is exactly one printable character stored as a single
// byte in charset; 0 otherwise.
int singlebytecode(const QString& text, int charset);

// The character table: codes 33 to 255 in cells of 22 x 22 pixels, row by row. A row
// ends after the column whose index times 22, plus 35, exceeds the width of the area.
constexpr int charsettablefirst = 33;
constexpr int charsettablelast = 255;
constexpr int charsettablecell = 22;
int charsettablecolumns(int areawidth);

// 8-bit texts and the Windows charset numbers that say which code page they are in.
#pragma once

#include <QByteArray>
#include <QString>

// The code page (an ICU name) of a Windows charset number; unknown numbers give
// "windows-1252", the code page of ANSI_CHARSET.
const char* codepageforcharset(int charset);

// Stored bytes to text for display, in the code page of the charset.
QString decodetext(const QByteArray& bytes, int charset);

// Typed text to the bytes stored for the charset. Characters the code page cannot
// hold are listed in *missing (each once, in order of appearance) and stored as "?".
QByteArray encodetext(const QString& text, int charset, QString* missing = nullptr);

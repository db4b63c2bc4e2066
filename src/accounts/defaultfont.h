// The font that new bases start with, recorded by the login and new-user dialogs.
#pragma once

#include <QLocale>
#include <QString>

class QFont;
class TVdatamodule;

// The face the accounts dialogs are drawn in, and so the face new bases start with: of the
// installed faces with a bold style, the one that offers the most charsets of the charset
// table (widestfontface), "Tahoma" first among equals; "Tahoma" when there is no GUI.
QString defaultfontface();

// The Windows charset of the 8-bit code page that goes with a locale's language
// (238 for Polish or Czech, 204 for Russian, ...); 0 (ANSI_CHARSET) for any other.
int charsetforlocale(const QLocale& locale);

// Records font (face and style) and the system locale's charset as the data module's
// defaults for new bases.
void recorddefaultfont(TVdatamodule& dm, const QFont& font);

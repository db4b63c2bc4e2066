/*
 * Picks the face and the 8-bit charset that new bases start with and stores them, with a font's
 * style, in the data module. defaultfontface caches its pick in a function-local static for the
 * whole run. charsetforlocale maps a locale's language to a Windows charset number; for Serbian
 * and Chinese the script decides, and any unlisted language gets 0. recorddefaultfont combines a
 * given font's family and style with the system locale's charset.
 */
#include "accounts/defaultfont.h"

#include "app/Udatamodule.h"
#include "app/fontfaces.h"

#include <QFont>

QString defaultfontface()
{
    // Chosen once per run, among the installed faces: the one that offers the most
    // charsets of the charset table ("Tahoma" first among equals).
    static QString chosen;
    // An empty result from widestfontface leaves chosen empty. The search is then retried on the
    // next call, and the fallback face is returned meanwhile.
    if (chosen.isEmpty()) chosen = widestfontface(charsettablenumbers(), {QStringLiteral("Tahoma")});
    return chosen.isEmpty() ? QStringLiteral("Tahoma") : chosen;
}

int charsetforlocale(const QLocale& locale)
{
    switch (locale.language()) {
    case QLocale::Polish:
    case QLocale::Czech:
    case QLocale::Slovak:
    case QLocale::Hungarian:
    case QLocale::Slovenian:
    case QLocale::Croatian:
    case QLocale::Bosnian:
    case QLocale::Romanian:
    case QLocale::Albanian: return 238; // EASTEUROPE_CHARSET
    // Serbian written in Latin script shares the Central European charset; any other script, e.g.
    // Cyrillic, gets 204.
    case QLocale::Serbian: return locale.script() == QLocale::LatinScript ? 238 : 204;
    case QLocale::Russian:
    case QLocale::Ukrainian:
    case QLocale::Belarusian:
    case QLocale::Bulgarian:
    case QLocale::Macedonian:
    case QLocale::Kazakh: return 204; // RUSSIAN_CHARSET
    case QLocale::Greek: return 161;
    case QLocale::Turkish:
    case QLocale::Azerbaijani: return 162;
    case QLocale::Hebrew: return 177;
    case QLocale::Arabic:
    case QLocale::Persian:
    case QLocale::Urdu: return 178;
    case QLocale::Lithuanian:
    case QLocale::Latvian:
    case QLocale::Estonian: return 186; // BALTIC_CHARSET
    case QLocale::Thai: return 222;
    case QLocale::Japanese: return 128;
    case QLocale::Korean: return 129;
    case QLocale::Chinese:
        // Traditional Chinese script gets 136; simplified or any other script falls to 134.
        return locale.script() == QLocale::TraditionalChineseScript ? 136 : 134;
    case QLocale::Vietnamese: return 163;
    default: return 0;
    }
}

void recorddefaultfont(TVdatamodule& dm, const QFont& font)
{
    dm.defaultfontname = font.family();
    // The charset comes from the system locale, not from font, so calls with different fonts on
    // one machine record the same charset.
    dm.defaultcharset = charsetforlocale(QLocale::system());
    dm.defaultbold = font.bold();
    dm.defaultitalic = font.italic();
    dm.defaultunderline = font.underline();
}

#include "app/codepages.h"

#include <QStringDecoder>
#include <QStringEncoder>

const char* codepageforcharset(int charset)
{
    switch (charset) {
    case 2: return "ISO-8859-1";        // SYMBOL_CHARSET: the bytes are glyph numbers
    case 77: return "macintosh";        // MAC_CHARSET
    case 128: return "Shift_JIS";       // SHIFTJIS_CHARSET
    case 129: return "windows-949";     // HANGEUL_CHARSET
    case 130: return "ibm-1363";        // JOHAB_CHARSET
    case 134: return "GBK";             // GB2312_CHARSET
    case 136: return "Big5";            // CHINESEBIG5_CHARSET
    case 161: return "windows-1253";    // GREEK_CHARSET
    case 162: return "windows-1254";    // TURKISH_CHARSET
    case 163: return "windows-1258";    // VIETNAMESE_CHARSET
    case 177: return "windows-1255";    // HEBREW_CHARSET
    case 178: return "windows-1256";    // ARABIC_CHARSET
    case 186: return "windows-1257";    // BALTIC_CHARSET
    case 204: return "windows-1251";    // RUSSIAN_CHARSET
    case 222: return "windows-874";     // THAI_CHARSET
    case 238: return "windows-1250";    // EASTEUROPE_CHARSET
    case 255: return "IBM437";          // OEM_CHARSET
    default: return "windows-1252";     // ANSI_CHARSET, DEFAULT_CHARSET and the rest
    }
}

QString decodetext(const QByteArray& bytes, int charset)
{
    QStringDecoder decoder(codepageforcharset(charset));
    if (!decoder.isValid()) return QString::fromLatin1(bytes);
    return decoder.decode(bytes);
}

QByteArray encodetext(const QString& text, int charset, QString* missing)
{
    const char* codepage = codepageforcharset(charset);
    QStringEncoder encoder(codepage);
    if (!encoder.isValid()) return text.toLatin1();
    QStringDecoder decoder(codepage);
    QByteArray result;
    result.reserve(text.size());
    // Encode one character (or surrogate pair) at a time so that the ones the code page
    // lacks can be named. A character counts as held only when its bytes decode back to
    // it: the converters substitute silently ("?", or a look-alike such as n for ŋ).
    for (qsizetype i = 0; i < text.size();) {
        qsizetype n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        QStringView ch = QStringView(text).mid(i, n);
        const QByteArray b = encoder.encode(ch);
        const bool held = !encoder.hasError() && !b.isEmpty() && QString(decoder.decode(b)) == ch &&
                          !decoder.hasError();
        if (!held) {
            // resetState() leaves the error flag set: fresh converters judge the
            // characters after this one on their own.
            encoder = QStringEncoder(codepage);
            decoder = QStringDecoder(codepage);
            if (missing && !missing->contains(ch)) missing->append(ch);
            result.append('?');
        } else {
            result.append(b);
        }
        i += n;
    }
    return result;
}

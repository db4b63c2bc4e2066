/*
 * Reads and examines exchange files held in memory. Tlinecursor splits the bytes into lines, and
 * countlines and linenumberat count those lines. breakstoblanks and textbreakstoblanks turn line
 * breaks into blanks. isutf8 decides whether bytes are taken as UTF-8 or decoded with a code page
 * through decodetext. readwholefile loads a file whole, refusing folders and files of
 * largestexchangefile bytes or more.
 */
#include "exchange/exchangetext.h"

#include "app/codepages.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

bool Tlinecursor::advance() {
    const qsizetype size = bytes_.size();
    if (next_ >= size) return false;
    start_ = next_;
    const char* data = bytes_.data();
    qsizetype i = start_;
    while (i < size && data[i] != '\n' && data[i] != '\r')
        ++i;
    end_ = i;
    if (i < size) next_ = (data[i] == '\r' && i + 1 < size && data[i + 1] == '\n') ? i + 2 : i + 1;
    else next_ = size;
    return true;
}

qsizetype countlines(QByteArrayView bytes) {
    Tlinecursor c(bytes);
    qsizetype n = 0;
    while (c.advance())
        ++n;
    return n;
}

// A position on a line's break still belongs to that line. For "a\nb", position 1 gives 1 and
// position 2 gives 2. A position past the end gives the last line's number, and empty bytes give
// 1.
qsizetype linenumberat(QByteArrayView bytes, qsizetype position) {
    Tlinecursor c(bytes);
    qsizetype n = 0;
    while (c.advance()) {
        ++n;
        if (c.next() > position) break;
    }
    return std::max<qsizetype>(n, 1);
}

QByteArray breakstoblanks(QByteArrayView bytes) {
    QByteArray r;
    r.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        // The CR of a CR LF pair is dropped, so the pair becomes a single blank.
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
        r.append(c == '\r' || c == '\n' ? ' ' : c);
    }
    return r;
}

QString textbreakstoblanks(const QString& text) {
    QString r;
    r.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') continue;
        const bool breakchar = c == u'\r' || c == u'\n' || c == QChar::LineSeparator ||
                               c == QChar::ParagraphSeparator;
        r.append(breakchar ? QChar(u' ') : c);
    }
    return r;
}

// Rejects overlong forms (leads C0, C1 and F5 to FF, and too small code points), surrogates and
// code points above 0x10FFFF.
bool isutf8(QByteArrayView bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int more;
        char32_t cp;
        if (c >= 0xC2 && c <= 0xDF) more = 1, cp = c & 0x1F;
        else if (c >= 0xE0 && c <= 0xEF) more = 2, cp = c & 0x0F;
        else if (c >= 0xF0 && c <= 0xF4) more = 3, cp = c & 0x07;
        else return false;
        // The sequence needs bytes i to i+more, so it is cut off when i+more reaches n.
        if (i + more >= n) return false;
        for (int k = 1; k <= more; ++k) {
            if ((p[i + k] & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        if ((more == 2 && cp < 0x800) || (more == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += more + 1;
    }
    return true;
}

QString plaintextfromfile(QByteArrayView bytes, int charset) {
    // Pure ASCII passes as UTF-8, so the charset only matters for bytes of 0x80 and above.
    if (isutf8(bytes)) return QString::fromUtf8(bytes);
    return decodetext(bytes.toByteArray(), charset);
}

QByteArray storedplaintext(QByteArrayView bytes, int charset) {
    if (isutf8(bytes)) return bytes.toByteArray();
    return decodetext(bytes.toByteArray(), charset).toUtf8();
}

bool readwholefile(const QString& path, QByteArray& bytes, QString& error) {
    QFile f(path);
    auto fail = [&](const QString& why) {
        error = QStringLiteral("The file %1 cannot be read: %2 !").arg(path, why);
        return false;
    };
    if (QFileInfo(path).isDir()) return fail(QStringLiteral("it is a folder"));
    if (!f.open(QIODevice::ReadOnly)) return fail(f.errorString());
    // The size is checked before readAll, so a too large file is never loaded.
    if (f.size() >= largestexchangefile) return fail(QStringLiteral("it is too large"));
    bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) return fail(f.errorString());
    return true;
}

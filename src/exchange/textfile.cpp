/*
 * Writes elements as text lines and reads text files back into elements. On export,
 * textexportvalue turns each chosen field into one line, and appendtextelement joins those lines
 * with CR LF. On import, Ttextfile::parse recognises the encoding and records every line start
 * once; bytesline and textline then cut single lines out of the kept bytes or UTF-16 text when
 * asked. Ttextelements maps field p of element i to line i times the column count plus p and
 * converts each field through field(). missingcharacters runs the same conversion over all lines
 * to collect the characters a code page lacks before anything is stored.
 */
#include "exchange/textfile.h"

#include "app/codepages.h"
#include "exchange/columnlist.h"
#include "exchange/exchangetext.h"
#include "knowledge/rtf.h"

#include <QHash>

namespace {

// CR, LF and the Unicode line and paragraph separators all count as breaks; used to trim the end
// of a description's plain text.
bool isbreak(QChar c) {
    return c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// Line starts of a text of units (bytes or UTF-16 code units): CR LF, LF or CR end a line,
// a break at the very end adds no line. One more entry: the end of the text.
template <typename Unit>
std::vector<qsizetype> linestarts(const Unit* data, qsizetype size) {
    // Example: "a\r\nb\n" (5 units) gives starts {0, 3, 5}, so two lines, because the final LF
    // opens no third line; an empty text gives {0}, no lines.
    std::vector<qsizetype> starts;
    qsizetype i = 0;
    while (i < size) {
        starts.push_back(i);
        while (i < size && data[i] != Unit('\n') && data[i] != Unit('\r'))
            ++i;
        // CR followed by LF is one break and skips two units; a lone CR or LF skips one.
        if (i < size) i += (data[i] == Unit('\r') && i + 1 < size && data[i + 1] == Unit('\n')) ? 2 : 1;
    }
    starts.push_back(size);
    return starts;
}

// Where line i's break begins.
template <typename Unit>
qsizetype lineend(const Unit* data, const std::vector<qsizetype>& starts, size_t i) {
    qsizetype end = starts[i + 1];
    if (end > starts[i] && data[end - 1] == Unit('\n')) --end;
    if (end > starts[i] && data[end - 1] == Unit('\r')) --end;
    return end;
}

} // namespace

QByteArray textexportvalue(const Ttextelement& e, int column, int defaultcharset) {
    switch (column) {
    case textcolumnset1: return breakstoblanks(e.element1);
    case textcolumnset2: return breakstoblanks(e.element2);
    case textcolumntranscription: return breakstoblanks(e.transcription);
    case textcolumnsound: return breakstoblanks(e.sound);
    case textcolumndescription: {
        // An empty description gives an empty line without passing through the RTF conversion.
        if (e.description.isEmpty()) return QByteArray();
        QString plain = rtftoplaintext(e.description);
        // Trailing breaks are dropped before the remaining ones become blanks, so a description
        // ending in a paragraph gets no blank at its end.
        while (!plain.isEmpty() && isbreak(plain.back()))
            plain.chop(1);
        return encodetext(textbreakstoblanks(plain), defaultcharset);
    }
    // An unknown column id yields an empty value, so appendtextelement still writes an empty line
    // for it.
    default: return QByteArray();
    }
}

void appendtextelement(QByteArray& out, const Ttextelement& e, const QList<int>& columns,
                       int defaultcharset) {
    for (int column : columns) {
        out += textexportvalue(e, column, defaultcharset);
        out += "\r\n";
    }
}

// ------------------------------------------------------------------ reading

bool Ttextfile::parse(const QByteArray& bytes, const QString& filename, QString& error) {
    *this = Ttextfile();
    const auto* u = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    // Reports a byte-order mark that the bytes contradict, naming the line from 1, and makes parse
    // return false.
    auto mismatch = [&](const char* mark, qsizetype line) {
        error = QStringLiteral("The file %1 begins with a %2 byte-order mark, but line %3 is not %2 "
                               "text !")
                    .arg(filename, QLatin1String(mark))
                    .arg(line);
        return false;
    };
    // FF FE marks little-endian and FE FF big-endian UTF-16; the mark's two bytes are skipped and
    // each following pair of bytes becomes one code unit.
    if (n >= 2 && ((u[0] == 0xFF && u[1] == 0xFE) || (u[0] == 0xFE && u[1] == 0xFF))) {
        const bool little = u[0] == 0xFF;
        encoding_ = little ? Ttextencoding::utf16le : Ttextencoding::utf16be;
        // An odd trailing byte is left out of the text here and reported below.
        const qsizetype units = (n - 2) / 2;
        text_.resize(units);
        char16_t* out = reinterpret_cast<char16_t*>(text_.data());
        for (qsizetype i = 0; i < units; ++i) {
            const unsigned char a = u[2 + 2 * i], b = u[3 + 2 * i];
            out[i] = little ? char16_t(a | (b << 8)) : char16_t((a << 8) | b);
        }
        starts_ = linestarts(out, units);
        if ((n - 2) % 2) return mismatch("UTF-16", std::max<qsizetype>(count(), 1));
        // Every surrogate must be half of a pair.
        for (qsizetype i = 0; i < units; ++i) {
            // A high surrogate followed by a low one is skipped as a pair; a high surrogate
            // without a low one after it, or a lone low surrogate, ends the parse.
            const QChar c = text_[i];
            const bool paired = c.isHighSurrogate()
                                    ? i + 1 < units && text_[i + 1].isLowSurrogate()
                                    : !c.isLowSurrogate();
            if (c.isHighSurrogate() && paired) {
                ++i;
                continue;
            }
            if (!paired) {
                const auto at = std::upper_bound(starts_.begin(), starts_.end() - 1, i);
                return mismatch("UTF-16", at - starts_.begin());
            }
        }
        return true;
    }
    // The UTF-8 mark is cut off so that line starts and every later slice count from the first
    // text byte.
    const bool utf8mark = n >= 3 && u[0] == 0xEF && u[1] == 0xBB && u[2] == 0xBF;
    bytes_ = utf8mark ? bytes.mid(3) : bytes;
    starts_ = linestarts(bytes_.constData(), bytes_.size());
    if (utf8mark) {
        encoding_ = Ttextencoding::utf8;
        // Each line is checked together with its break, and the first line that is not valid UTF-8
        // is reported.
        for (size_t i = 0; i + 1 < starts_.size(); ++i)
            if (!isutf8(QByteArrayView(bytes_).sliced(starts_[i], starts_[i + 1] - starts_[i])))
                return mismatch("UTF-8", static_cast<qsizetype>(i) + 1);
        return true;
    }
    // Without a mark, a file counts as UTF-8 only when it has a byte of 0x80 or above and is valid
    // UTF-8 as a whole; pure ASCII stays an 8-bit file and is read byte for byte.
    bool ascii = true;
    for (char c : std::as_const(bytes_))
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    encoding_ = !ascii && isutf8(bytes_) ? Ttextencoding::utf8 : Ttextencoding::bytes;
    return true;
}

QByteArray Ttextfile::bytesline(qsizetype i) const {
    const size_t k = static_cast<size_t>(i);
    // UTF-16 lines are converted to UTF-8, so callers get bytes for every Unicode encoding.
    if (encoding_ == Ttextencoding::utf16le || encoding_ == Ttextencoding::utf16be) {
        const qsizetype end = lineend(text_.constData(), starts_, k);
        return QStringView(text_).sliced(starts_[k], end - starts_[k]).toUtf8();
    }
    const qsizetype end = lineend(bytes_.constData(), starts_, k);
    return bytes_.mid(starts_[k], end - starts_[k]);
}

QString Ttextfile::textline(qsizetype i, int charset) const {
    const size_t k = static_cast<size_t>(i);
    switch (encoding_) {
    case Ttextencoding::utf16le:
    case Ttextencoding::utf16be: {
        const qsizetype end = lineend(text_.constData(), starts_, k);
        return text_.mid(starts_[k], end - starts_[k]);
    }
    // charset matters only for an 8-bit line; UTF-8 and UTF-16 files ignore it.
    case Ttextencoding::utf8: return QString::fromUtf8(bytesline(i));
    case Ttextencoding::bytes: break;
    }
    return decodetext(bytesline(i), charset);
}

// ------------------------------------------------------------------ elements

Ttextelements::Ttextelements(const Ttextfile& file, const QList<int>& columns, int set1charset,
                             int set2charset, int transcriptioncharset, int defaultcharset)
    : file_(file), columns_(columns), set1charset_(set1charset), set2charset_(set2charset),
      transcriptioncharset_(transcriptioncharset), defaultcharset_(defaultcharset) {}

qsizetype Ttextelements::count() const {
    // Lines left over after the last full element are not counted: 7 lines with 3 columns give 2
    // elements, unless importcountfits rejects the sizes, in which case there are none.
    return importcountfits(static_cast<int>(columns_.size()), file_.count())
               ? file_.count() / columns_.size()
               : 0;
}

QByteArray Ttextelements::field(qsizetype line, int column, QString* missing) const {
    // Only the two set texts and the transcription have a code page of their own; description and
    // sound keep -1.
    int charset = -1;
    if (column == textcolumnset1) charset = set1charset_;
    else if (column == textcolumnset2) charset = set2charset_;
    else if (column == textcolumntranscription) charset = transcriptioncharset_;
    // An 8-bit file gives set texts and transcription byte for byte, while descriptions and sound
    // paths go through storedplaintext with the default charset.
    if (!file_.isunicode()) {
        const QByteArray bytes = file_.bytesline(line);
        return charset >= 0 ? bytes : storedplaintext(bytes, defaultcharset_);
    }
    // Sound paths and descriptions are stored as UTF-8, which a Unicode file gives as it is.
    if (charset < 0) return file_.bytesline(line);
    return encodetext(file_.textline(line, charset), charset, missing);
}

Telement Ttextelements::element(qsizetype i) const {
    Telement e;
    const qsizetype k = columns_.size();
    for (qsizetype p = 0; p < k; ++p) {
        const int column = columns_[p];
        const QByteArray value = field(i * k + p, column, nullptr);
        switch (column) {
        case textcolumnset1: e.element1 = value; break;
        case textcolumnset2: e.element2 = value; break;
        case textcolumndescription: e.description = value; break;
        case textcolumntranscription: e.transcription = value; break;
        case textcolumnsound: e.sound = value; break;
        }
    }
    return e;
}

QList<Tmissingcharacter> Ttextelements::missingcharacters() const {
    QList<Tmissingcharacter> r;
    // An 8-bit file is never converted, so it can have no missing characters.
    if (!file_.isunicode()) return r;
    QHash<QString, bool> seen;
    const qsizetype k = columns_.size();
    // Only lines that belong to whole elements are checked, the same lines element() reads.
    const qsizetype lines = count() * k;
    for (qsizetype line = 0; line < lines; ++line) {
        QString missing;
        field(line, columns_[line % k], &missing);
        for (qsizetype j = 0; j < missing.size(); ++j) {
            // A surrogate pair is taken as one character, so it is named once and never split into
            // halves.
            const qsizetype len = missing[j].isHighSurrogate() && j + 1 < missing.size() ? 2 : 1;
            const QString ch = missing.mid(j, len);
            j += len - 1;
            // Each character is reported once, with the first line (from 1) that holds it.
            if (seen.contains(ch)) continue;
            seen.insert(ch, true);
            r.append({ch, line + 1});
        }
    }
    return r;
}

QString missingcharactersquestion(const QList<Tmissingcharacter>& missing) {
    // At most 20 characters are named; with 23 the list ends in " and 3 more".
    constexpr qsizetype listed = 20;
    QStringList items;
    for (qsizetype i = 0; i < missing.size() && i < listed; ++i)
        items << QStringLiteral("%1 (line %2)").arg(missing[i].character).arg(missing[i].line);
    QString list = items.join(QStringLiteral(", "));
    if (missing.size() > listed) list += QStringLiteral(" and %1 more").arg(missing.size() - listed);
    return QStringLiteral("Do you really want to import data ? These characters have no place in "
                          "the code page of their set and will be stored as \"?\": %1.")
        .arg(list);
}

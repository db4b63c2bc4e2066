/*
 * Maps the single bytes of a charset's code page to the printable characters they decode to, and
 * answers whether a character can be stored in a charset at all. bytetable builds a charset's
 * 256-entry table on first use and keeps it for the run, so later bytecharacter calls are array
 * reads. charsetholds caches each encodetext answer under a mutex. singlebytecode combines the
 * two: a text passes only if it is storable, encodes to exactly one byte, and that byte's table
 * entry gives the same text back.
 */
#include "charinput/charcodes.h"

#include "app/codepages.h"

#include <array>
#include <atomic>
#include <memory>
#include <QHash>
#include <QMutex>
#include <QStringDecoder>

namespace {

// The 256 byte characters of one code page.
struct Tbytetable {
    std::array<QString, 256> characters;
};

// Charset numbers are bytes; anything else names no code page of its own.
int tableindex(int charset) {
    // For example, -1 and 300 both share the table and the cache entries of charset 0.
    return charset >= 0 && charset <= 255 ? charset : 0;
}

std::unique_ptr<Tbytetable> buildtable(int charset) {
    auto t = std::make_unique<Tbytetable>();
    const char* codepage = codepageforcharset(charset);
    // Code 0 is never filled, so its entry stays empty.
    for (int code = 1; code < 256; ++code) {
        // A fresh decoder for each byte: a lead byte must not wait for the next one.
        QStringDecoder decoder(codepage, QStringDecoder::Flag::Stateless);
        const char byte = static_cast<char>(code);
        // When Qt has no decoder for the code page, the byte is taken as the Unicode character of
        // the same number.
        QString s = decoder.isValid() ? QString(decoder.decode(QByteArrayView(&byte, 1)))
                                      : QString(QChar(code));
        // Only one code point is accepted, either a single UTF-16 unit or a surrogate pair; a byte
        // that decodes to several characters, or to none, leaves its entry empty.
        const bool one = s.size() == 1 || (s.size() == 2 && s.at(0).isHighSurrogate());
        if (decoder.hasError() || !one || s.contains(QChar::ReplacementCharacter)) continue;
        const uint ucs =
            s.size() == 2 ? QChar::surrogateToUcs4(s.at(0), s.at(1)) : s.at(0).unicode();
        // Format characters are kept even though they are not printable.
        if (!QChar::isPrint(ucs) && QChar::category(ucs) != QChar::Other_Format) continue;
        t->characters[code] = s;
    }
    return t;
}

const Tbytetable& bytetable(int charset) {
    static std::array<std::atomic<Tbytetable*>, 256> tables{};
    std::atomic<Tbytetable*>& slot = tables[tableindex(charset)];
    Tbytetable* t = slot.load(std::memory_order_acquire);
    if (!t) {
        // The table is built from tableindex(charset), so every charset that shares a slot gets
        // the same table.
        std::unique_ptr<Tbytetable> built = buildtable(tableindex(charset));
        Tbytetable* expected = nullptr;
        // Two threads may build the same table at once. The first to store it wins, and the
        // loser's copy is freed when built goes out of scope, so all callers see one table.
        if (slot.compare_exchange_strong(expected, built.get(), std::memory_order_acq_rel))
            t = built.release(); // kept for the run
        else
            t = expected;
    }
    return *t;
}

} // namespace

QString bytecharacter(int charset, int code) {
    if (code < 1 || code > 255) return {};
    return bytetable(charset).characters[code];
}

bool charsetholds(int charset, QStringView character) {
    if (character.isEmpty()) return false;
    static QMutex mutex;
    static QHash<QPair<int, QString>, bool> known;
    const QPair<int, QString> key(tableindex(charset), character.toString());
    // The lock is held across encodetext, so concurrent misses run one after another and each key
    // is encoded at most once.
    QMutexLocker lock(&mutex);
    const auto it = known.constFind(key);
    if (it != known.cend()) return *it;
    QString missing;
    encodetext(key.second, key.first, &missing);
    const bool held = missing.isEmpty();
    known.insert(key, held);
    return held;
}

int singlebytecode(const QString& text, int charset) {
    if (text.isEmpty() || !charsetholds(charset, text)) return 0;
    const QByteArray bytes = encodetext(text, charset);
    if (bytes.size() != 1) return 0;
    const int code = static_cast<unsigned char>(bytes.at(0));
    // This round trip rejects a byte that the table leaves empty or that decodes to different
    // text.
    return bytecharacter(charset, code) == text ? code : 0;
}

int charsettablecolumns(int areawidth) {
    int column = 0;
    while (column * charsettablecell + 35 <= areawidth)
        ++column;
    // For example, with width 100 the values 35, 57 and 79 fit but 101 does not, so column stops
    // at 3 and 4 columns are returned.
    return column + 1;
}

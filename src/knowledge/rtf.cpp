/*
 * Converts between RTF bytes and QTextDocument, and from RTF to plain text. RtfReader walks the
 * input once, keeping one GroupState per open brace, filling a font table and a colour table and
 * decoding 8-bit bytes in the charset of the current font. It hands runs of equally formatted text
 * and paragraph marks to an RtfSink: DocumentSink builds blocks through a QTextCursor, and
 * PlainSink builds a string. RtfWriter writes the body first, collecting (family, charset) pairs
 * and colours as it goes, then puts the header with both tables in front. Each run's charset
 * travels in rtfcharsetproperty, so text read from RTF can be written back in the same charset;
 * input that is not RTF is read as UTF-8, or else in charset 0.
 */
#include "knowledge/rtf.h"

#include "app/codepages.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <climits>

namespace {

// ---------------------------------------------------------------- reading

// The resolved character format of a run of text.
struct RtfRun {
    QString family;      // empty: the font table has no such font
    // charformat stores this as rtfcharsetproperty, and the writer's chosencharset tries it first.
    int charset = 0;     // the charset the run's bytes were decoded in
    // Half points as in \fs: charformat halves it, so 24 gives 12 pt.
    int halfpoints = 24; // \fs
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    QColor color;      // invalid: automatic (the reader's default)
    QColor background; // invalid: none (\highlight, \cb, \chcbpat)

    // Compares every field, charset included; appendchar starts a new run whenever the resolved
    // format differs in any of them.
    bool operator==(const RtfRun&) const = default;
};

// An entry of fonts_, keyed by its \f index; a charset of 1 is treated like -1 by both
// currentcharset and finishfont.
struct RtfFont {
    QString name;
    int charset = -1; // -1: none given, the document's code page applies
};

struct GroupState {
    enum Destination : quint8 { Text, FontTable, ColorTable, Skip };
    Destination destination = Text;
    int font = -1; // \f index, -1 for \deff
    int halfpoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool hidden = false;
    int color = 0;      // index into the colour table, 0 automatic
    int background = 0; // index into the colour table, 0 none
    int uc = 1;    // fallback characters after \uN
    // Alignment is kept per group too, so a \qc inside braces ends with them.
    Qt::Alignment alignment = Qt::AlignLeft;

    void plain() {
        font = -1;
        halfpoints = 24;
        bold = italic = underline = strike = hidden = false;
        color = 0;
        background = 0;
    }
};

// Receives the document as it is read.
class RtfSink {
public:
    // run() calls text and endparagraph interleaved in document order, then finish once.
    virtual ~RtfSink() = default;
    // Text for the current paragraph (never holds paragraph breaks).
    virtual void text(const QString& s, const RtfRun& format) = 0;
    // Ends the current paragraph with its alignment and its mark's format.
    virtual void endparagraph(Qt::Alignment alignment, const RtfRun& format) = 0;
    // The last paragraph's alignment and mark format, at the end of the document.
    virtual void finish(Qt::Alignment alignment, const RtfRun& format) = 0;
};

// The windows charset of a code page number (\ansicpg, \cpg), -1 for unknown ones.
int charsetforcodepage(int cpg) {
    // Unknown pages give -1, and callers then keep the charset they already had.
    switch (cpg) {
    case 437:
    case 850:
        return 255;
    case 874:
        return 222;
    case 932:
        return 128;
    case 936:
        return 134;
    case 949:
        return 129;
    case 950:
        return 136;
    case 1250:
        return 238;
    case 1251:
        return 204;
    case 1252:
        return 0;
    case 1253:
        return 161;
    case 1254:
        return 162;
    case 1255:
        return 177;
    case 1256:
        return 178;
    case 1257:
        return 186;
    case 1258:
        return 163;
    case 1361:
        return 130;
    case 10000:
        return 77;
    default:
        return -1;
    }
}

// Destinations whose content is not part of the text.
bool isskippeddestination(QByteArrayView word) {
    // A linear scan. A match turns the current group into Skip, and groups nested in it inherit
    // that through the stack.
    static const char* const skipped[] = {"pict",
                                          "object",
                                          "stylesheet",
                                          "info",
                                          "header",
                                          "headerl",
                                          "headerr",
                                          "headerf",
                                          "footer",
                                          "footerl",
                                          "footerr",
                                          "footerf",
                                          "footnote",
                                          "fldinst",
                                          "xe",
                                          "tc",
                                          "txe",
                                          "rxe",
                                          "nonshppict",
                                          "shp",
                                          "do",
                                          "listtable",
                                          "listoverridetable",
                                          "revtbl",
                                          "rsidtbl",
                                          "filetbl",
                                          "themedata",
                                          "colorschememapping",
                                          "latentstyles",
                                          "datastore",
                                          "xmlnstbl",
                                          "pgdsctbl",
                                          "generator",
                                          "template",
                                          "userprops",
                                          "docvar",
                                          "annotation",
                                          "atnid",
                                          "atnauthor",
                                          "bkmkstart",
                                          "bkmkend"};
    for (const char* s : skipped)
        if (word == QByteArrayView(s)) return true;
    return false;
}

// Characters some control words stand for.
char16_t specialcharacter(QByteArrayView word) {
    struct Entry {
        const char* word;
        char16_t ch;
    };
    // An unknown word gives 0, which the if-with-initializer in controlword reads as no match.
    // Table cells become tabs so that their contents stay apart within one paragraph; \line gives
    // U+2028, a break inside the paragraph.
    static const Entry entries[] = {
        {"emdash", 0x2014},    {"endash", 0x2013},    {"emspace", 0x2003}, {"enspace", 0x2002},
        {"qmspace", 0x2005},   {"bullet", 0x2022},    {"lquote", 0x2018},  {"rquote", 0x2019},
        {"ldblquote", 0x201C}, {"rdblquote", 0x201D}, {"zwj", 0x200D},     {"zwnj", 0x200C},
        {"line", 0x2028},      {"tab", u'\t'},        {"cell", u'\t'},     {"nestcell", u'\t'}};
    for (const Entry& e : entries)
        if (word == QByteArrayView(e.word)) return e.ch;
    return 0;
}

// in_ is a reference, so the input must outlive run().
class RtfReader {
public:
    RtfReader(const QByteArray& input, RtfSink& sink) : in_(input), sink_(sink) {}

    void run() {
        // Bytes before the first brace are ignored; without any brace the sink receives nothing,
        // not even finish.
        qsizetype i = in_.indexOf('{');
        if (i < 0) return;
        const qsizetype n = in_.size();
        // done_ is set when the document's own group closes; anything after it is not read.
        while (i < n && !done_) {
            const char c = in_[i];
            if (c == '{') {
                ++i;
                groupopen();
            } else if (c == '}') {
                ++i;
                groupclose();
            } else if (c == '\\') {
                i = controlsequence(i + 1);
            } else if (c == '\r' || c == '\n' || c == '\0') {
                ++i;
            } else {
                ++i;
                byte(c);
            }
        }
        // Whatever is still held (undecoded bytes, a waiting high surrogate, the current run) goes
        // out before the last paragraph is described.
        decodebytes();
        lonesurrogate();
        flushrun();
        const Qt::Alignment lastalignment =
            pendingpars_.isEmpty() ? state_.alignment : pendingpars_.last().alignment;
        const RtfRun lastformat = pendingpars_.isEmpty() ? resolved() : pendingpars_.last().format;
        // Word processors end every paragraph, the last one too, with \par: the mark
        // after the last paragraph does not open another one.
        if (!pendingpars_.isEmpty()) pendingpars_.removeLast();
        emitpendingpars();
        sink_.finish(lastalignment, lastformat);
    }

private:
    struct PendingPar {
        Qt::Alignment alignment;
        RtfRun format;
    };

    // Groups deeper than this are not pushed: excessdepth_ counts them, and everything inside them
    // is skipped until they close, which bounds the stack.
    static constexpr qsizetype maxdepth = 512;

    bool skipping() const { return excessdepth_ > 0 || state_.destination == GroupState::Skip; }

    void groupopen() {
        decodebytes();
        ucskip_ = 0;
        if (excessdepth_ > 0 || stack_.size() >= maxdepth) {
            ++excessdepth_;
            return;
        }
        // The inner group starts as a copy of the outer state.
        stack_.append(state_);
    }

    void groupclose() {
        decodebytes();
        ucskip_ = 0;
        if (excessdepth_ > 0) {
            --excessdepth_;
            return;
        }
        // Closing a font entry group finishes an entry whose name had no ';'; after a ';'
        // fontindex_ is already -1 and this does nothing.
        if (state_.destination == GroupState::FontTable) finishfont();
        // An unmatched closing brace ends reading.
        if (stack_.isEmpty()) {
            done_ = true;
            return;
        }
        state_ = stack_.takeLast();
        if (stack_.isEmpty()) done_ = true; // the document's own group has closed
    }

    // Reads what follows a backslash; returns the position after it.
    qsizetype controlsequence(qsizetype i) {
        const qsizetype n = in_.size();
        if (i >= n) return i;
        const char c = in_[i];
        // A control symbol: one non-letter after the backslash.
        if (!isletter(c)) {
            ++i;
            if (c == '\'') {
                int value = 0;
                int digits = 0;
                // Exactly two hex digits make a byte; with fewer, the digits read are dropped, so
                // "\'4x" gives only the x.
                while (digits < 2 && i < n && hexvalue(in_[i]) >= 0) {
                    value = value * 16 + hexvalue(in_[i]);
                    ++i;
                    ++digits;
                }
                // Goes through byte(), so it joins the pending bytes and is decoded in the current
                // font's charset along with them.
                if (digits == 2) byte(static_cast<char>(value));
                return i;
            }
            if (c == '*') {
                // An ignorable destination: nothing in it is shown.
                decodebytes();
                // Only a nested group becomes Skip: at the document's own level, or beyond
                // maxdepth, \* changes nothing.
                if (excessdepth_ == 0 && stack_.size() > 1) state_.destination = GroupState::Skip;
                return i;
            }
            // Escaped backslashes and braces are literal bytes.
            if (c == '\\' || c == '{' || c == '}') {
                byte(c);
                return i;
            }
            decodebytes();
            if (skipfallback() || skipping()) return i;
            switch (c) {
            case '~':
                textchar(0x00A0);
                break;
            case '_':
                textchar(0x2011);
                break;
            case '\r':
            case '\n':
                paragraph();
                break;
            default:
                break; // \- (optional hyphen), \: and \| show nothing
            }
            return i;
        }

        const qsizetype start = i;
        while (i < n && isletter(in_[i]))
            ++i;
        // Longer words are compared by their first 32 letters only.
        const QByteArrayView word(in_.constData() + start, std::min<qsizetype>(i - start, 32));
        bool hasparam = false;
        qint64 param = 0;
        bool negative = false;
        // A minus counts only when a digit follows it; otherwise the '-' is read as text.
        if (i < n && in_[i] == '-' && i + 1 < n && isdigit(in_[i + 1])) {
            negative = true;
            ++i;
        }
        while (i < n && isdigit(in_[i])) {
            hasparam = true;
            // Large parameters saturate: \fs99999999999 gives INT_MAX here, which fs then clamps
            // to 3276.
            param = std::min<qint64>(param * 10 + (in_[i] - '0'), qint64(INT_MAX));
            ++i;
        }
        // The one blank after a control word delimits it and is not text.
        if (i < n && in_[i] == ' ') ++i;
        const int value = static_cast<int>(negative ? -param : param);

        // The next value bytes are passed over unread; a negative count counts as 0, and a count
        // past the end stops at the end.
        if (word == "bin") {
            // Binary data: the parameter counts raw bytes that follow.
            decodebytes();
            return std::min(n, i + std::max(0, value));
        }
        decodebytes();
        if (skipfallback()) return i;
        controlword(word, hasparam, value);
        return i;
    }

    void controlword(QByteArrayView word, bool hasparam, int value) {
        if (skipping()) return;
        // \b and \b1 turn a property on, \b0 turns it off.
        const bool on = !hasparam || value != 0;
        GroupState& s = state_;

        // Inside the font table, \fN starts a new entry and first finishes any previous one that
        // had no ';'.
        if (s.destination == GroupState::FontTable) {
            if (word == "f") {
                finishfont();
                fontindex_ = value;
                fontname_.clear();
                fontcharset_ = -1;
            } else if (word == "fcharset") {
                fontcharset_ = value;
            } else if (word == "cpg") {
                const int cs = charsetforcodepage(value);
                if (cs >= 0) fontcharset_ = cs;
            } else if (isskippeddestination(word)) {
                s.destination = GroupState::Skip;
            }
            return;
        }
        if (s.destination == GroupState::ColorTable) {
            // Colour components are clamped to 0..255, so \red300 gives 255.
            const int component = std::clamp(value, 0, 255);
            if (word == "red") {
                red_ = component;
                colorgiven_ = true;
            } else if (word == "green") {
                green_ = component;
                colorgiven_ = true;
            } else if (word == "blue") {
                blue_ = component;
                colorgiven_ = true;
            }
            return;
        }

        // Tables and skipped destinations count only in nested groups, so the document's own group
        // never becomes a table or hidden.
        const bool ingroup = stack_.size() > 1; // not the document's own group
        if (word == "fonttbl" && ingroup) {
            s.destination = GroupState::FontTable;
            fontindex_ = -1;
        } else if (word == "colortbl" && ingroup) {
            s.destination = GroupState::ColorTable;
            // A second colour table replaces the first.
            colors_.clear();
            red_ = green_ = blue_ = 0;
            colorgiven_ = false;
        } else if (ingroup && isskippeddestination(word)) {
            s.destination = GroupState::Skip;
        } else if (word == "ansicpg") {
            const int cs = charsetforcodepage(value);
            if (cs >= 0) defaultcharset_ = cs;
        } else if (word == "mac") {
            // The same charset charsetforcodepage gives for page 10000.
            defaultcharset_ = 77;
        } else if (word == "pc" || word == "pca") {
            defaultcharset_ = 255;
        } else if (word == "deff") {
            deff_ = value;
        } else if (word == "f") {
            // A font index given here is looked up only when text is resolved; \plain puts -1
            // back, which means \deff.
            s.font = value;
        } else if (word == "fs") {
            // \fs without a parameter goes back to 24; the range 2..3276 is the same one the
            // writer clamps to.
            s.halfpoints = hasparam ? std::clamp(value, 2, 3276) : 24;
        } else if (word == "b") {
            s.bold = on;
        } else if (word == "i") {
            s.italic = on;
        } else if (word == "ul" || word == "uld" || word == "uldash" || word == "uldashd" ||
                   word == "uldashdd" || word == "uldb" || word == "ulth" || word == "ulw" ||
                   word == "ulwave" || word == "ulhwave" || word == "ululdbwave" ||
                   word == "ulthd" || word == "ulthdash" || word == "ulldash") {
            s.underline = on;
        } else if (word == "ulnone") {
            s.underline = false;
        } else if (word == "strike" || word == "striked") {
            s.strike = on;
        } else if (word == "v") {
            s.hidden = on;
        } else if (word == "cf") {
            // The index is not checked here: resolved() ignores 0 and anything outside the table.
            s.color = value;
        } else if (word == "highlight" || word == "cb" || word == "chcbpat") {
            s.background = value;
        } else if (word == "plain") {
            s.plain();
        } else if (word == "pard") {
            // Of the paragraph properties, only alignment is kept, so \pard resets just that.
            s.alignment = Qt::AlignLeft;
        } else if (word == "ql") {
            s.alignment = Qt::AlignLeft;
        } else if (word == "qc") {
            s.alignment = Qt::AlignHCenter;
        } else if (word == "qr") {
            s.alignment = Qt::AlignRight;
        } else if (word == "qj") {
            s.alignment = Qt::AlignJustify;
        } else if (word == "uc") {
            // The fallback length is held to 0..16.
            s.uc = std::clamp(value, 0, 16);
        } else if (word == "u") {
            unicodechar(value < 0 ? qint64(value) + 65536 : value);
            ucskip_ = s.uc;
        } else if (word == "par" || word == "sect" || word == "page" || word == "row" ||
                   word == "sbkpage") {
            paragraph();
        } else if (const char16_t ch = specialcharacter(word)) {
            textchar(ch);
        }
        // Everything else changes nothing we show.
    }

    // True (and one fewer to skip) while the fallback of a \uN is being passed over.
    bool skipfallback() {
        if (ucskip_ <= 0) return false;
        --ucskip_;
        return true;
    }

    // The checks run in this order: hidden content first, then fallback, then table parsing, so a
    // fallback byte inside a table entry is not part of it.
    void byte(char c) {
        if (excessdepth_ > 0) return;
        if (state_.destination == GroupState::Skip) return;
        if (skipfallback()) return;
        if (state_.destination == GroupState::FontTable) {
            // A ';' ends a font entry; name bytes count only after an \fN.
            if (c == ';') {
                finishfont();
            } else if (fontindex_ >= 0) {
                fontname_.append(c);
            }
            return;
        }
        if (state_.destination == GroupState::ColorTable) {
            if (c == ';') {
                // Each ';' closes a colour entry; one without \red, \green or \blue gives an
                // invalid QColor, the automatic colour.
                colors_.append(colorgiven_ ? QColor(red_, green_, blue_) : QColor());
                red_ = green_ = blue_ = 0;
                colorgiven_ = false;
            }
            return;
        }
        const int cs = currentcharset();
        // Consecutive bytes are decoded together so multi-byte charsets decode across \'hh pairs;
        // a change of charset decodes what came before in the old one.
        if (!bytes_.isEmpty() && cs != bytescharset_) decodebytes();
        bytescharset_ = cs;
        bytes_.append(c);
    }

    void decodebytes() {
        if (bytes_.isEmpty()) return;
        const QString s = decodetext(bytes_, bytescharset_);
        bytes_.clear();
        for (QChar ch : s)
            textchar(ch.unicode());
    }

    // \uN: N is a UTF-16 code unit (a pair of them for characters beyond U+FFFF); a
    // value that is no character at all reads as U+FFFD.
    void unicodechar(qint64 code) {
        if (code == 0) return;
        if (code < 0 || code > 0x10FFFF || QChar::isNonCharacter(char32_t(code))) {
            textchar(0xFFFD);
        } else if (code > 0xFFFF) {
            textchar(QChar::highSurrogate(char32_t(code)));
            textchar(QChar::lowSurrogate(char32_t(code)));
        } else {
            textchar(static_cast<char16_t>(code));
        }
    }

    // Surrogates are kept only in pairs: a lone one becomes U+FFFD.
    void textchar(char16_t ch) {
        // Hidden (\v) text and every non-Text destination are dropped.
        if (skipping() || state_.hidden) return;
        if (state_.destination != GroupState::Text) return;
        // A high surrogate waits for its low half; one already waiting becomes U+FFFD.
        if (QChar::isHighSurrogate(ch)) {
            lonesurrogate();
            highsurrogate_ = ch;
            return;
        }
        if (QChar::isLowSurrogate(ch)) {
            if (!highsurrogate_) {
                appendchar(0xFFFD);
                return;
            }
            appendchar(highsurrogate_);
            highsurrogate_ = 0;
            appendchar(ch);
            return;
        }
        lonesurrogate();
        appendchar(ch);
    }

    void lonesurrogate() {
        if (!highsurrogate_) return;
        highsurrogate_ = 0;
        appendchar(0xFFFD);
    }

    void appendchar(char16_t ch) {
        // U+2029 becomes U+2028 so text never holds a paragraph break, as the sink requires;
        // control characters other than tab are dropped.
        if (ch == 0x2029) ch = 0x2028;
        if (ch < 0x20 && ch != u'\t') return;
        const RtfRun format = resolved();
        // A change of format sends the run so far before the new character joins a new one.
        if (!runtext_.isEmpty() && !(format == runformat_)) flushrun();
        runformat_ = format;
        runtext_.append(QChar(ch));
    }

    // Marks are queued rather than sent, so that run() can drop the last one; each keeps the
    // alignment and format in force at the mark.
    void paragraph() {
        if (skipping() || state_.destination != GroupState::Text) return;
        lonesurrogate();
        flushrun();
        pendingpars_.append({state_.alignment, resolved()});
    }

    void flushrun() {
        if (runtext_.isEmpty()) return;
        // Queued marks go first, keeping paragraph ends in front of the text that follows them.
        emitpendingpars();
        sink_.text(runtext_, runformat_);
        runtext_.clear();
    }

    void emitpendingpars() {
        for (const PendingPar& p : pendingpars_)
            sink_.endparagraph(p.alignment, p.format);
        pendingpars_.clear();
    }

    // The name is decoded in the entry's own charset when it has one other than 1, else in the
    // document's, and trimmed. A nameless entry does not replace an existing entry with the same
    // index.
    void finishfont() {
        if (fontindex_ < 0) return;
        RtfFont f;
        f.charset = fontcharset_;
        f.name = decodetext(fontname_,
                            fontcharset_ >= 0 && fontcharset_ != 1 ? fontcharset_ : defaultcharset_)
                     .trimmed();
        if (!f.name.isEmpty() || !fonts_.contains(fontindex_)) fonts_.insert(fontindex_, f);
        fontindex_ = -1;
        fontname_.clear();
        fontcharset_ = -1;
    }

    const RtfFont* currentfont() const {
        // A group without \f uses \deff; an index missing from the table gives null.
        auto it = fonts_.constFind(state_.font < 0 ? deff_ : state_.font);
        return it == fonts_.constEnd() ? nullptr : &*it;
    }

    int currentcharset() const {
        const RtfFont* f = currentfont();
        // With no font, no charset given or charset 1, the document's charset applies.
        if (!f || f->charset < 0 || f->charset == 1) return defaultcharset_;
        return f->charset;
    }

    RtfRun resolved() const {
        RtfRun r;
        if (const RtfFont* f = currentfont()) r.family = f->name;
        r.charset = currentcharset();
        r.halfpoints = state_.halfpoints;
        r.bold = state_.bold;
        r.italic = state_.italic;
        r.underline = state_.underline;
        r.strike = state_.strike;
        // Index 0 and indexes outside the table leave the colour invalid: automatic foreground, no
        // background.
        if (state_.color > 0 && state_.color < colors_.size()) r.color = colors_[state_.color];
        if (state_.background > 0 && state_.background < colors_.size())
            r.background = colors_[state_.background];
        return r;
    }

    static bool isletter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    static bool isdigit(char c) { return c >= '0' && c <= '9'; }
    static int hexvalue(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    const QByteArray& in_;
    RtfSink& sink_;
    bool done_ = false;
    GroupState state_;
    QList<GroupState> stack_;
    qsizetype excessdepth_ = 0;
    int ucskip_ = 0;

    int defaultcharset_ = 0;
    int deff_ = 0;
    QHash<int, RtfFont> fonts_;
    int fontindex_ = -1;
    QByteArray fontname_;
    int fontcharset_ = -1;

    QList<QColor> colors_;
    int red_ = 0;
    int green_ = 0;
    int blue_ = 0;
    bool colorgiven_ = false;

    QByteArray bytes_;
    int bytescharset_ = 0;
    QString runtext_;
    char16_t highsurrogate_ = 0; // waiting for its low half
    RtfRun runformat_;
    QList<PendingPar> pendingpars_;
};

// The family is set only when the font table had it, so otherwise the document's default applies;
// \fs21 gives 10.5 pt.
QTextCharFormat charformat(const RtfRun& r) {
    QTextCharFormat f;
    if (!r.family.isEmpty()) f.setFontFamilies(QStringList{r.family});
    f.setProperty(rtfcharsetproperty, r.charset);
    f.setFontPointSize(r.halfpoints / 2.0);
    f.setFontWeight(r.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(r.italic);
    f.setFontUnderline(r.underline);
    f.setFontStrikeOut(r.strike);
    if (r.color.isValid()) f.setForeground(r.color);
    if (r.background.isValid()) f.setBackground(r.background);
    return f;
}

// The cursor starts in the cleared document's only block. endparagraph formats the current block
// and opens a new one; finish formats the last block without opening another.
class DocumentSink : public RtfSink {
public:
    explicit DocumentSink(QTextDocument& doc) : cursor_(&doc) {}

    void text(const QString& s, const RtfRun& format) override {
        cursor_.insertText(s, charformat(format));
    }
    void endparagraph(Qt::Alignment alignment, const RtfRun& format) override {
        finish(alignment, format);
        cursor_.insertBlock();
    }
    void finish(Qt::Alignment alignment, const RtfRun& format) override {
        // A copy of the current block format, so that only its alignment changes.
        QTextBlockFormat b = cursor_.blockFormat();
        b.setAlignment(alignment);
        cursor_.setBlockFormat(b);
        // The mark's format, which an empty paragraph shows and which the writer reads back
        // through block.charFormat().
        cursor_.setBlockCharFormat(charformat(format));
    }

    QTextCursor& cursor() { return cursor_; }

private:
    QTextCursor cursor_;
};

// Alignment and format are ignored; a line break inside a paragraph becomes a newline like a
// paragraph end, and a no-break space a plain space.
class PlainSink : public RtfSink {
public:
    QString result;
    void text(const QString& s, const RtfRun&) override {
        for (QChar c : s) {
            if (c == QChar(0x2028))
                c = u'\n';
            else if (c == QChar(0x00A0))
                c = u' ';
            result.append(c);
        }
    }
    void endparagraph(Qt::Alignment, const RtfRun&) override { result.append(u'\n'); }
    void finish(Qt::Alignment, const RtfRun&) override {}
};

// The whole input is taken as UTF-8 when it decodes without error, otherwise decoded in charset 0;
// CRLF becomes LF, while lone CRs stay.
QString nonrtftext(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString s = utf8.decode(bytes);
    if (utf8.hasError()) s = decodetext(bytes, 0);
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return s;
}

// ---------------------------------------------------------------- writing

struct WriteRun {
    int font = 0;
    int halfpoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int color = 0;
    int background = 0;
    int charset = 0;
};

class RtfWriter {
public:
    // Fonts sized in pixels give no point size, so 12 pt is assumed for them.
    explicit RtfWriter(const QTextDocument& doc) : doc_(doc) {
        const QFont def = doc.defaultFont();
        defaultfamily_ = def.family();
        defaultpoints_ = def.pointSizeF() > 0 ? def.pointSizeF() : 12.0;
    }

    QByteArray write() {
        // The body first: it decides the font and colour tables.
        for (QTextBlock block = doc_.begin(); block.isValid(); block = block.next()) {
            // Alignment is written only when it differs from the previous block's.
            alignment(block.blockFormat().alignment());
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                if (!fragment.isValid()) continue;
                const QString text = fragment.text();
                WriteRun run = runof(fragment.charFormat(), text);
                changeto(run);
                writetext(text, run.charset);
            }
            // A block of length 1 holds only its separator: its mark format is written so an empty
            // paragraph keeps its font and size.
            if (block.length() <= 1) changeto(runof(block.charFormat(), QString()));
            // Every block ends with \par, the last one too, as the reader expects.
            word("par");
        }

        // Each font entry is one (family, charset) pair, so one family used in two charsets gets
        // two entries; \deff0 makes entry 0 the default.
        QByteArray head = "{\\rtf1\\ansi\\deff0{\\fonttbl";
        for (qsizetype i = 0; i < fonts_.size(); ++i) {
            head += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset" +
                    QByteArray::number(fonts_[i].second) + ' ';
            head += fontname(fonts_[i].first, fonts_[i].second);
            head += ";}";
        }
        head += '}';
        if (!colors_.isEmpty()) {
            // The leading ';' makes an empty first entry, so index 0 stays automatic; this is why
            // colorindex adds 1.
            head += "{\\colortbl;";
            for (const QColor& c : colors_)
                head += "\\red" + QByteArray::number(c.red()) + "\\green" +
                        QByteArray::number(c.green()) + "\\blue" + QByteArray::number(c.blue()) +
                        ';';
            head += '}';
        }
        return head + body_ + '}';
    }

private:
    // The first non-empty family is used, else the document's. Sizes round to half points: 10.3 pt
    // gives 20.6 + 0.5, so \fs21. Bold means DemiBold or heavier; colours count only when their
    // brush is set and not NoBrush.
    WriteRun runof(const QTextCharFormat& f, const QString& text) {
        WriteRun r;
        QString family = defaultfamily_;
        if (f.hasProperty(QTextFormat::FontFamilies)) {
            const QStringList families = f.fontFamilies().toStringList();
            if (!families.isEmpty() && !families.first().isEmpty()) family = families.first();
        }
        r.charset = chosencharset(f, text);
        r.font = fontindex(family, r.charset);
        const double points = f.hasProperty(QTextFormat::FontPointSize) && f.fontPointSize() > 0
                                  ? f.fontPointSize()
                                  : defaultpoints_;
        r.halfpoints = std::clamp(static_cast<int>(points * 2 + 0.5), 2, 3276);
        r.bold = f.fontWeight() >= QFont::DemiBold;
        r.italic = f.fontItalic();
        r.underline = f.fontUnderline();
        r.strike = f.fontStrikeOut();
        if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
            r.color = colorindex(f.foreground().color());
        if (f.hasProperty(QTextFormat::BackgroundBrush) && f.background().style() != Qt::NoBrush)
            r.background = colorindex(f.background().color());
        return r;
    }

    // The run's own charset when its text fits it; otherwise the first charset that
    // holds all of it (or the one that lacks the fewest characters).
    static int chosencharset(const QTextCharFormat& f, const QString& text) {
        QList<int> candidates;
        bool ok = false;
        const int own = f.property(rtfcharsetproperty).toInt(&ok);
        if (ok && own >= 0 && own <= 255 && own != 1) candidates << own;
        QString wide;
        for (QChar c : text)
            if (c.unicode() >= 0x80 && !wide.contains(c)) wide.append(c);
        // ASCII-only text keeps the run's own charset, or 0 when it has none.
        if (wide.isEmpty()) return candidates.isEmpty() ? 0 : candidates.first();
        candidates << 0 << 238 << 204 << 161 << 162 << 186 << 177 << 178 << 163 << 222 << 128 << 134
                   << 129 << 136;
        int best = candidates.first();
        qsizetype fewest = LLONG_MAX;
        for (int cs : candidates) {
            QString missing;
            encodetext(wide, cs, &missing);
            // A strict comparison, so ties go to the earlier candidate; the first charset with
            // nothing missing ends the search.
            if (missing.size() < fewest) {
                fewest = missing.size();
                best = cs;
            }
            if (fewest == 0) break;
        }
        return best;
    }

    // A linear search; an entry's position is its \f number.
    int fontindex(const QString& family, int charset) {
        const QPair<QString, int> key(family, charset);
        qsizetype i = fonts_.indexOf(key);
        if (i < 0) {
            fonts_.append(key);
            i = fonts_.size() - 1;
        }
        return static_cast<int>(i);
    }

    int colorindex(const QColor& c) {
        // Alpha is dropped, so colours that differ only in alpha share one entry.
        const QColor rgb(c.red(), c.green(), c.blue());
        qsizetype i = colors_.indexOf(rgb);
        if (i < 0) {
            colors_.append(rgb);
            i = colors_.size() - 1;
        }
        return static_cast<int>(i + 1);
    }

    // The name is encoded in its own charset. ';' and control bytes are dropped because ';' ends
    // the entry; backslashes and braces are escaped and bytes from 0x80 up written as \'hh.
    static QByteArray fontname(const QString& name, int charset) {
        QByteArray out;
        const QByteArray bytes = encodetext(name, charset);
        for (char c : bytes) {
            const auto u = static_cast<unsigned char>(c);
            if (c == ';' || u < 0x20) continue;
            if (c == '\\' || c == '{' || c == '}') {
                out += '\\';
                out += c;
            } else if (u >= 0x80) {
                out += hexescape(u);
            } else {
                out += c;
            }
        }
        return out;
    }

    // 0xE9 gives \'e9.
    static QByteArray hexescape(unsigned char u) {
        static const char digits[] = "0123456789abcdef";
        QByteArray s = "\\'";
        s += digits[u >> 4];
        s += digits[u & 15];
        return s;
    }

    // Centring wins over justification, which wins over right; anything else, left included, is
    // \ql. alignmentword_ starts at "ql", the reader's default, so a document that is all
    // left-aligned writes no alignment word.
    void alignment(Qt::Alignment a) {
        const char* w = "ql";
        if (a & Qt::AlignHCenter)
            w = "qc";
        else if (a & Qt::AlignJustify)
            w = "qj";
        else if (a & Qt::AlignRight)
            w = "qr";
        if (qstrcmp(w, alignmentword_) == 0) return;
        alignmentword_ = w;
        word(w);
    }

    // Every run names its font: readers that do not apply \deff (or reset it at a
    // paragraph) would otherwise decode its bytes in a code page of their own.
    void changeto(const WriteRun& r) {
        // The state_ comparison skips unchanged properties; \f0 for a font and \cf0 or \highlight0
        // for automatic colour reset what a reader holds.
        word("f", r.font);
        if (r.halfpoints != state_.halfpoints) word("fs", r.halfpoints);
        if (r.bold != state_.bold) r.bold ? word("b") : word("b", 0);
        if (r.italic != state_.italic) r.italic ? word("i") : word("i", 0);
        if (r.underline != state_.underline) r.underline ? word("ul") : word("ulnone");
        if (r.strike != state_.strike) r.strike ? word("strike") : word("strike", 0);
        if (r.color != state_.color) word("cf", r.color);
        if (r.background != state_.background) word("highlight", r.background);
        state_ = r;
    }

    // Written one UTF-16 unit at a time: line and paragraph separators become \line, which the
    // reader turns back into U+2028.
    void writetext(const QString& text, int charset) {
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t c = text[i].unicode();
            if (c == u'\t') {
                word("tab");
            } else if (c == 0x2028 || c == 0x2029) {
                word("line");
            } else if (c == 0x00A0) {
                symbol("\\~");
            } else if (c == 0x00AD) {
                symbol("\\-");
            } else if (c == u'\\' || c == u'{' || c == u'}') {
                symbol(QByteArray("\\") + char(c));
            } else if (c < 0x20 || c == 0xFFFC) {
                // control characters and embedded objects are not written
            } else if (c < 0x80) {
                rawchar(char(c));
            } else {
                // A surrogate pair is taken whole, so encodetext sees the complete character.
                const qsizetype n = QChar::isHighSurrogate(c) && i + 1 < text.size() ? 2 : 1;
                const QString ch = text.mid(i, n);
                QString missing;
                const QByteArray bytes = encodetext(ch, charset, &missing);
                if (missing.isEmpty()) {
                    QByteArray s;
                    for (char b : bytes)
                        s += hexescape(static_cast<unsigned char>(b));
                    symbol(s);
                } else {
                    for (QChar u : ch) {
                        word("u", static_cast<qint16>(u.unicode()));
                        rawchar('?');
                    }
                }
                // Steps past the second unit of a pair.
                i += n - 1;
            }
        }
    }

    // INT_MIN means no parameter. pendingword_ notes that the next raw character may need a
    // delimiting blank.
    void word(const char* w, int param = INT_MIN) {
        body_ += '\\';
        body_ += w;
        if (param != INT_MIN) body_ += QByteArray::number(param);
        pendingword_ = true;
    }

    // Control symbols and hex escapes end by themselves, so no blank is needed after them.
    void symbol(const QByteArray& s) {
        body_ += s;
        pendingword_ = false;
    }

    void rawchar(char c) {
        // A control word ends at the first character that cannot continue it; a blank
        // is needed before letters, digits, '-' and blanks.
        if (pendingword_ && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                             (c >= '0' && c <= '9') || c == '-' || c == ' '))
            body_ += ' ';
        pendingword_ = false;
        // After \b, an 'a' is written as "\b a", so it is not read as part of the word.
        body_ += c;
    }

    const QTextDocument& doc_;
    QString defaultfamily_;
    double defaultpoints_ = 12;
    QList<QPair<QString, int>> fonts_;
    QList<QColor> colors_;
    WriteRun state_; // what a reader assumes at the start: \f0 (\deff0), \fs24, plain
    const char* alignmentword_ = "ql";
    QByteArray body_;
    bool pendingword_ = false;
};

} // namespace

// An optional UTF-8 byte order mark and ASCII whitespace may come before "{\rtf".
bool isrtf(const QByteArray& bytes) {
    qsizetype i = 0;
    if (bytes.startsWith("\xEF\xBB\xBF")) i = 3;
    while (i < bytes.size() &&
           (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
        ++i;
    return QByteArrayView(bytes).sliced(i).startsWith("{\\rtf");
}

// False only for non-empty input that is not RTF, which is still loaded as plain text; empty input
// leaves the document empty and gives true.
bool rtftodocument(const QByteArray& rtf, QTextDocument& doc) {
    doc.clear();
    if (!isrtf(rtf)) {
        if (!rtf.isEmpty()) doc.setPlainText(nonrtftext(rtf));
        return rtf.isEmpty();
    }
    // One edit block: the layout follows once, at the end (linear in the number of runs),
    // and loading leaves nothing to undo.
    DocumentSink sink(doc);
    sink.cursor().beginEditBlock();
    RtfReader(rtf, sink).run();
    sink.cursor().endEditBlock();
    // Inside the edit block, the cursor's inserts would otherwise stay on the undo stack.
    doc.clearUndoRedoStacks();
    return true;
}

QByteArray documenttortf(const QTextDocument& doc) {
    return RtfWriter(doc).write();
}

// Paragraphs end in newlines, except the last one, because PlainSink's finish appends nothing.
QString rtftoplaintext(const QByteArray& rtf) {
    if (!isrtf(rtf)) return nonrtftext(rtf);
    PlainSink sink;
    RtfReader(rtf, sink).run();
    return sink.result;
}

/*
 * Reads and writes the exchange file format. A header lies between <BASE> and </BASE>; each header
 * value sits between its tag lines, in the order of headercolumns. Each element is a run of
 * sections from <S1> to <LE>, with each tag on its own line and the value on the lines between.
 * Tlkfwriter collects text in a buffer and writes it to out_ in chunks. Tlkfcontent::parse checks
 * every element once and keeps only where each one starts; element(i) reads that element again
 * from its start, and Cursor steps over the header's lines wherever they lie.
 */
#include "exchange/lkffile.h"

#include "exchange/exchangetext.h"

#include <QHash>
#include <QIODevice>
#include <QLocale>

#include <cmath>
#include <cstring>

namespace {

// The position of a column in this list is its index in the header's texts and numbers and in the
// values given to writeheader, and lkfheaderindex looks names up here.
constexpr std::array<Tlkfcolumn, lkfheadersize> headercolumns = {{
    {"NAME", Tlkfkind::text},
    {"SET1NAME", Tlkfkind::text},
    {"SET1FONTNAME", Tlkfkind::text},
    {"SET1CHARSET", Tlkfkind::number},
    {"SET1FONTSIZE", Tlkfkind::number},
    {"SET1FONTBOLD", Tlkfkind::flag},
    {"SET1FONTITALICS", Tlkfkind::flag},
    {"SET1FONTUNDERSTROKE", Tlkfkind::flag},
    {"SET2NAME", Tlkfkind::text},
    {"SET2FONTNAME", Tlkfkind::text},
    {"SET2CHARSET", Tlkfkind::number},
    {"SET2FONTSIZE", Tlkfkind::number},
    {"SET2FONTBOLD", Tlkfkind::flag},
    {"SET2FONTITALICS", Tlkfkind::flag},
    {"SET2FONTUNDERSTROKE", Tlkfkind::flag},
    {"TRANSCRIPTIONFONTSIZE", Tlkfkind::number},
    {"TRANSCRIPTIONCHARSET", Tlkfkind::number},
    {"TRANSCRIPTIONFONTNAME", Tlkfkind::text},
    {"TRANSCRIPTIONFONTBOLD", Tlkfkind::flag},
    {"TRANSCRIPTIONFONTITALICS", Tlkfkind::flag},
    {"TRANSCRIPTIONFONTUNDERSTROKE", Tlkfkind::flag},
    {"SET1FONTCOLOR", Tlkfkind::number},
    {"SET2FONTCOLOR", Tlkfkind::number},
    {"TRANSCRIPTIONFONTCOLOR", Tlkfkind::number},
    {"TRANSCRIPTIONBACKGROUNDCOLOR", Tlkfkind::number},
    {"NOTECOLOR", Tlkfkind::number},
    {"NOTEFONTNAME", Tlkfkind::text},
    {"NOTEFONTSIZE", Tlkfkind::number},
    {"NOTEFONTBOLD", Tlkfkind::flag},
    {"NOTEFONTITALICS", Tlkfkind::flag},
    {"NOTEFONTUNDERSTROKE", Tlkfkind::flag},
    {"NOTEFONTCOLOR", Tlkfkind::number},
    {"SET1DEFAULTSHORTCUTSID", Tlkfkind::number},
    {"SET2DEFAULTSHORTCUTSID", Tlkfkind::number},
    {"SET1BKGCOLOR", Tlkfkind::number},
    {"SET2BKGCOLOR", Tlkfkind::number},
    {"SET1BKGTRANSPARENT", Tlkfkind::flag},
    {"SET2BKGTRANSPARENT", Tlkfkind::flag},
    {"LEARNINGDIRECTION", Tlkfkind::number},
    {"WRITING", Tlkfkind::flag},
    {"ONLYSELECTEDITEMS", Tlkfkind::flag},
    {"ERRORSOUND", Tlkfkind::flag},
    {"ERRORFONTCOLOR", Tlkfkind::number},
    {"ELEMENTSINGROUP", Tlkfkind::number},
}};

// The element sections in the order an element's block gives them.
enum Section { S1, S2, DE, TR, SO, LE, sectioncount };
// Indexed by Section, so readelement goes through the tags in the fixed order S1, S2, DE, TR, SO,
// LE.
constexpr const char* opening[sectioncount] = {"<S1>", "<S2>", "<DE>", "<TR>", "<SO>", "<LE>"};
constexpr const char* closing[sectioncount] = {"</S1>", "</S2>", "</DE>",
                                               "</TR>", "</SO>", "</LE>"};

// Used by parse to find which sections occur. The length must match exactly, so "<DE> " does not
// count.
bool sameignoringcase(QByteArrayView line, const char* tag) {
    const qsizetype n = static_cast<qsizetype>(std::strlen(tag));
    return line.size() == n && qstrnicmp(line.data(), tag, static_cast<size_t>(n)) == 0;
}

// readelement matches tags with this exact, case-sensitive comparison, not with sameignoringcase.
bool isline(QByteArrayView line, const char* tag) {
    return line == QByteArrayView(tag);
}

// Shows at most 40 bytes as Latin-1, and adds "..." when the line is longer.
QString quoted(QByteArrayView line) {
    constexpr qsizetype shown = 40;
    QString s = QString::fromLatin1(line.first(std::min(line.size(), shown)));
    if (line.size() > shown) s += QStringLiteral("...");
    return QLatin1Char('"') + s + QLatin1Char('"');
}

// The sixteen values of a learning-progress line into e. False with the reason when a
// value is not a number or there are more than sixteen.
bool parseprogress(QByteArrayView line, Telement& e, QString& why) {
    // k counts the values read so far: k / 8 selects the state and k % 8 the field. The loop also
    // visits the piece after the last ';'. A line written by lkfprogressline ends in ';', so it
    // yields 17 pieces, the last of them empty.
    int k = 0;
    qsizetype from = 0;
    while (from <= line.size()) {
        qsizetype semicolon = line.indexOf(';', from);
        if (semicolon < 0) semicolon = line.size();
        const QByteArrayView piece = line.sliced(from, semicolon - from).trimmed();
        from = semicolon + 1;
        // Past sixteen values, only empty pieces are accepted, such as the one after a trailing
        // ';'.
        if (k >= 16) {
            if (!piece.isEmpty()) {
                why = QStringLiteral("the learning progress has more than sixteen values");
                return false;
            }
            continue;
        }
        Telementstate& s = e.state[k / 8];
        const int slot = k % 8;
        ++k;
        // An empty value leaves the field as it already is in e.
        if (piece.isEmpty()) continue;
        bool ok = false;
        if (slot == 3) {
            const double d = piece.toByteArray().toDouble(&ok);
            ok = ok && std::isfinite(d);
            if (ok) s.nextactivity = d;
        } else {
            const qint64 x = piece.toLongLong(&ok, 10);
            if (ok) {
                // Same field order as lkfprogressline. Slot 3 (nextactivity) is a double and is
                // set above.
                qint64* fields[8] = {&s.status,     &s.currentrepetition, &s.stage,       nullptr,
                                     &s.repetition, &s.initialvalue,      &s.firstanswer, &s.secondanswer};
                *fields[slot] = x;
            }
        }
        if (!ok) {
            why = QStringLiteral("%1 in the learning progress is not a number").arg(quoted(piece));
            return false;
        }
    }
    return true;
}

} // namespace

bool fullinformation(const Tlkfoptions& o) {
    return o.description && o.transcription && o.sound && o.learningprogress && o.baseparameters;
}

void choosefullinformation(Tlkfoptions& o) {
    o = Tlkfoptions();
}

const std::array<Tlkfcolumn, lkfheadersize>& lkfheadercolumns() {
    return headercolumns;
}

// A case-sensitive linear search that gives -1 for an unknown name.
int lkfheaderindex(const char* name) {
    for (int i = 0; i < lkfheadersize; ++i)
        if (std::strcmp(headercolumns[i].name, name) == 0) return i;
    return -1;
}

QByteArray lkfdate(double value) {
    return QByteArray::number(value, 'g', QLocale::FloatingPointShortest);
}

// Each state gives eight fields, each followed by ';'. A field whose bit is set in nulls is left
// empty but keeps its ';', so the field positions stay fixed for parseprogress.
QByteArray lkfprogressline(const Telement& e) {
    QByteArray line;
    line.reserve(64);
    for (const Telementstate& s : e.state) {
        const qint64 values[8] = {s.status,     s.currentrepetition, s.stage,       0,
                                  s.repetition, s.initialvalue,      s.firstanswer, s.secondanswer};
        for (int k = 0; k < 8; ++k) {
            if (!(s.nulls & (1u << k))) {
                if (k == 3) line += lkfdate(s.nextactivity);
                else line += QByteArray::number(values[k]);
            }
            line += ';';
        }
    }
    return line;
}

// ------------------------------------------------------------------ writing

void Tlkfwriter::writeheader(const std::array<QByteArray, lkfheadersize>& values) {
    // Each tag, value and closing tag goes on its own line ending in CR LF. readheader takes only
    // the one line after a tag as its value.
    buffer_ += "<BASE>\r\n";
    for (int i = 0; i < lkfheadersize; ++i) {
        const char* name = headercolumns[i].name;
        buffer_ += '<';
        buffer_ += name;
        buffer_ += ">\r\n";
        buffer_ += values[i];
        buffer_ += "\r\n</";
        buffer_ += name;
        buffer_ += ">\r\n";
    }
    buffer_ += "</BASE>\r\n";
    maybeflush();
}

void Tlkfwriter::section(const char* tag, const QByteArray& value) {
    buffer_ += '<';
    buffer_ += tag;
    buffer_ += ">\r\n";
    buffer_ += value;
    buffer_ += "\r\n</";
    buffer_ += tag;
    buffer_ += ">\r\n";
}

// S1 and S2 are always written. readelement steps over sections that are missing, so any of the
// other sections may be left out.
void Tlkfwriter::writeelement(const Telement& e, const Tlkfoptions& options) {
    section("S1", e.element1);
    section("S2", e.element2);
    if (options.description) section("DE", e.description);
    if (options.transcription) section("TR", e.transcription);
    if (options.sound) section("SO", e.sound);
    if (options.learningprogress) section("LE", lkfprogressline(e));
    maybeflush();
}

void Tlkfwriter::maybeflush() {
    // Writes once the buffer holds 256 KiB, so a large base never builds up in memory. What
    // remains reaches out_ only through a later flush().
    if (buffer_.size() >= 256 * 1024) flush();
}

bool Tlkfwriter::flush() {
    // After the first short write, failed_ stays set; later buffers are thrown away, and false is
    // returned from then on.
    if (!failed_ && !buffer_.isEmpty()) failed_ = out_.write(buffer_) != buffer_.size();
    buffer_.clear();
    return !failed_;
}

// ------------------------------------------------------------------ reading

// Walks the element lines, stepping over the header's lines.
struct Tlkfcontent::Cursor {
    const Tlkfcontent& f;
    qsizetype pos = 0;       // the first remaining line
    qsizetype errorpos = -1; // where a fault lies

    // Only a line that starts exactly at <BASE> jumps to the line after </BASE>.
    qsizetype skip(qsizetype p) const { return p == f.skipfrom_ ? f.skipto_ : p; }
    bool atend() const { return pos >= f.bytes_.size(); }
    // The line at p: its text, where its break begins and where the next line begins.
    QByteArrayView lineat(qsizetype p, qsizetype& end, qsizetype& next) const {
        Tlinecursor c(f.bytes_, p);
        c.advance();
        end = c.end();
        // The following line passes through skip, so walking line by line never enters the header.
        next = skip(c.next());
        return c.line();
    }
    // Whether at least two lines remain.
    bool tworemain() const {
        // parse keeps reading elements while this holds. One last lone line is left unread, since
        // no section fits in a single line.
        if (atend()) return false;
        qsizetype end, next;
        lineat(pos, end, next);
        return next < f.bytes_.size();
    }
};

QString Tlkfcontent::errortext() const {
    return QStringLiteral("Line %1: %2.").arg(errorline_).arg(errorreason_);
}

// Tries each section in order and steps over any whose opening tag is not at c.pos, so sections
// may be missing but must keep their order. With "<S2>" followed by "<S1>", the S2 section ends
// one element and S1 begins the next. When e is null, the element is only checked, and the sound
// path is not decoded.
bool Tlkfcontent::readelement(Cursor& c, Telement* e, QString& why) const {
    bool any = false;
    Telement scratch;
    Telement& out = e ? *e : scratch;
    for (int s = 0; s < sectioncount && !c.atend(); ++s) {
        qsizetype end, next;
        if (!isline(c.lineat(c.pos, end, next), opening[s])) continue;
        const qsizetype open = c.pos;
        qsizetype p = next, first = -1, lastend = -1, after = -1;
        // Looks for the closing tag line. Lines come through lineat, so a header inside a section
        // is stepped over.
        while (p < bytes_.size()) {
            qsizetype lend, lnext;
            const QByteArrayView line = c.lineat(p, lend, lnext);
            if (isline(line, closing[s])) {
                after = lnext;
                break;
            }
            if (first < 0) first = p;
            lastend = lend;
            p = lnext;
        }
        // The fault is reported at the opening tag's line.
        if (after < 0) {
            c.errorpos = open;
            why = QStringLiteral("\"%1\" has no closing \"%2\"")
                      .arg(QLatin1String(opening[s]), QLatin1String(closing[s]));
            return false;
        }
        QByteArray value;
        // The value runs from the first inner line to the end of the last one, without the final
        // break; inner breaks stay as they are. If the header lies inside, the value is the bytes
        // before <BASE> joined to those after </BASE>. A section with no inner lines has an empty
        // value.
        if (first >= 0) {
            if (skipfrom_ >= first && skipto_ <= lastend)
                value = bytes_.mid(first, skipfrom_ - first) + bytes_.mid(skipto_, lastend - skipto_);
            else
                value = bytes_.mid(first, lastend - first);
        }
        switch (s) {
        case S1: out.element1 = value; break;
        case S2: out.element2 = value; break;
        case DE: out.description = value; break;
        case TR: out.transcription = value; break;
        case SO:
            if (e) out.sound = storedplaintext(value, defaultcharset_);
            break;
        case LE:
            if (!parseprogress(value, out, why)) {
                // Points at the value's first line, where parseprogress found the fault.
                c.errorpos = first;
                return false;
            }
            break;
        }
        c.pos = after;
        any = true;
    }
    if (!any) {
        c.errorpos = c.pos;
        qsizetype end, next;
        why = QStringLiteral("%1 begins no part of an element").arg(quoted(c.lineat(c.pos, end, next)));
        return false;
    }
    return true;
}

void Tlkfcontent::readheader(qsizetype from, qsizetype to) {
    // Tags are compared in upper case, so "<name>" matches NAME. The line after a tag's first
    // occurrence is its value, even if that line is itself a tag. For example, "<NAME>" followed
    // by "<SET1NAME>" gives NAME the value "<SET1NAME>" and also marks SET1NAME as seen. Later
    // repeats of a tag are ignored.
    QHash<QByteArray, int> tags;
    for (int i = 0; i < lkfheadersize; ++i)
        tags.insert(QByteArray("<") + headercolumns[i].name + '>', i);
    std::array<qsizetype, lkfheadersize> valueat;
    valueat.fill(-1);
    std::array<bool, lkfheadersize> seen{};
    Tlinecursor c(bytes_, from);
    bool wantvalue = false;
    int pending = -1;
    // Stops at the line that begins at to, the </BASE> line.
    while (c.advance() && c.start() < to) {
        const QByteArrayView line = c.line();
        if (wantvalue) valueat[pending] = c.start();
        wantvalue = false;
        if (line.size() < 3 || line.front() != '<' || line.back() != '>') continue;
        const int i = tags.value(line.toByteArray().toUpper(), -1);
        if (i < 0 || seen[i]) continue;
        seen[i] = true;
        pending = i;
        wantvalue = true;
    }
    headercomplete_ = true;
    // Checks the columns in order and stops at the first one that is missing or not a number. In
    // that case header_ is reset, so a partly read header never remains.
    for (int i = 0; i < lkfheadersize && headercomplete_; ++i) {
        const Tlkfcolumn& col = headercolumns[i];
        if (valueat[i] < 0) {
            headercomplete_ = false;
            headerproblem_ = QStringLiteral("The base parameters lack a value for <%1>.")
                                 .arg(QLatin1String(col.name));
            break;
        }
        Tlinecursor v(bytes_, valueat[i]);
        v.advance();
        const QByteArrayView value = v.line();
        if (col.kind == Tlkfkind::text) {
            header_.texts[i] = plaintextfromfile(value, defaultcharset_);
            continue;
        }
        bool ok = true;
        qint64 x = 0;
        // A blank value counts as 0. A number must fit in 32 bits, and a flag becomes 0 or 1.
        if (!value.trimmed().isEmpty()) x = value.trimmed().toLongLong(&ok, 10);
        if (!ok || x < INT32_MIN || x > INT32_MAX) {
            headercomplete_ = false;
            headerproblem_ = QStringLiteral("The base parameter <%1> is not a number: %2.")
                                 .arg(QLatin1String(col.name), quoted(value));
            break;
        }
        header_.numbers[i] = col.kind == Tlkfkind::flag ? (x != 0 ? 1 : 0) : x;
    }
    if (!headercomplete_) header_ = Tlkfheader();
}

// Resets everything first, so parsing again never keeps anything from an earlier file.
void Tlkfcontent::parse(const QByteArray& bytes, int defaultcharset) {
    *this = Tlkfcontent();
    bytes_ = bytes;
    defaultcharset_ = defaultcharset;

    // Which sections occur, and where the header lies.
    Tlkfoptions found{false, false, false, false, false};
    qsizetype basestart = -1, baseend = -1, basenext = -1;
    Tlinecursor lines(bytes_);
    while (lines.advance()) {
        const QByteArrayView line = lines.line();
        // Every tag looked for has 4 to 7 bytes, from "<DE>" to "</BASE>", so other lines are
        // skipped without comparing.
        if (line.size() < 4 || line.size() > 7 || line.front() != '<') continue;
        if (sameignoringcase(line, "<DE>")) found.description = true;
        else if (sameignoringcase(line, "<TR>")) found.transcription = true;
        else if (sameignoringcase(line, "<SO>")) found.sound = true;
        else if (sameignoringcase(line, "<LE>")) found.learningprogress = true;
        else if (sameignoringcase(line, "<BASE>")) {
            found.baseparameters = true;
            if (basestart < 0) basestart = lines.start();
        } else if (sameignoringcase(line, "</BASE>") && basestart >= 0 && baseend < 0) {
            baseend = lines.start();
            basenext = lines.next();
        }
    }
    present_ = found;
    if (basestart >= 0 && baseend >= 0) {
        readheader(basestart, baseend);
        // The header's lines are skipped from the start of <BASE> to the start of the line after
        // </BASE>.
        skipfrom_ = basestart;
        skipto_ = basenext;
    } else if (basestart >= 0) {
        headerproblem_ = QStringLiteral("The base parameters have no \"</BASE>\".");
    }

    Cursor c{*this, 0};
    // The header may begin the file, so the first line is also passed through skip.
    c.pos = c.skip(0);
    QString why;
    while (c.tworemain()) {
        const qsizetype start = c.pos;
        // Checks each element without storing it. The first fault marks the file unreadable, keeps
        // its line and reason, and empties starts_, so count() becomes 0.
        if (!readelement(c, nullptr, why)) {
            readable_ = false;
            errorline_ = linenumberat(bytes_, c.errorpos);
            errorreason_ = why;
            starts_.clear();
            return;
        }
        starts_.push_back(start);
    }
}

Telement Tlkfcontent::element(qsizetype i) const {
    Telement e;
    // i must lie in 0 to count()-1, which is not checked here. The result of readelement is
    // ignored because parse already checked the same bytes.
    Cursor c{*this, starts_[static_cast<size_t>(i)]};
    QString why;
    readelement(c, &e, why);
    return e;
}

qsizetype Tlkfcontent::elementline(qsizetype i) const {
    // The line where element i begins, counting from 1 and including the header's lines.
    return linenumberat(bytes_, starts_[static_cast<size_t>(i)]);
}

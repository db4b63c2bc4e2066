// The base exchange file (".lkf"): the elements of one base in their order, with any
// chosen part of their data, and optionally the base's parameters.
//
// 8-bit text, every line ended by CR LF. Every tag stands alone on its line; a value
// stands on the lines between its opening and its closing tag, exactly as stored (no
// escaping; an empty or NULL value is one empty line):
//
//   <BASE>                      only with the base parameters: 44 groups
//   <NAME>  name  </NAME>       of tag, value, closing tag, in lkfheadercolumns() order
//   ...
//   </BASE>
//   <S1> ELEMENT1 </S1>         then per element, in ORDERID order
//   <S2> ELEMENT2 </S2>
//   <DE> DESCRIPTION </DE>      each of these only when chosen
//   <TR> TRANSCRIPTION </TR>
//   <SO> SOUND </SO>
//   <LE> learning progress </LE>
//
// The learning-progress line holds sixteen values, each followed by ";": STATUS,
// CURRENTREPETITION, STAGE, NEXTACTIVITY, REPETITION, INITIALVALUE, FIRSTANSWER,
// SECONDANSWER of direction 0 (the columns ending in 1), then the same of direction 1.
// Integers in decimal, dates in the shortest general form with ".", NULL as nothing.
//
// Reading accepts CR LF, LF or CR as line ends and rebuilds a value of several lines with
// its line ends as they stand in the file; blanks are kept. Tags of the header and the
// presence of a section are matched ignoring letter case; element tags exactly. Names,
// faces and sound paths are read as UTF-8 when they are valid UTF-8, otherwise in the
// code page of the program's default charset.
#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <vector>

class QIODevice;

// The parts of an element or a base a file carries besides the two set texts.
struct Tlkfoptions {
    bool description = true;
    bool transcription = true;
    bool sound = true;
    bool learningprogress = true;
    bool baseparameters = true;
    bool operator==(const Tlkfoptions&) const = default;
};

// FULL INFORMATION of the export dialog: chosen exactly when the five parts are.
bool fullinformation(const Tlkfoptions& options);
// A click on FULL INFORMATION: when not everything is chosen, everything becomes chosen.
void choosefullinformation(Tlkfoptions& options);

// The learning state of one direction as the file carries it. nulls: bit k set when the
// k-th value (status 0 ... second answer 7) is NULL; written as an empty value, read back
// as 0.
struct Telementstate {
    qint64 status = 0;
    qint64 currentrepetition = 0;
    qint64 stage = 0;
    double nextactivity = 0;
    qint64 repetition = 0;
    qint64 initialvalue = 0;
    qint64 firstanswer = 0;
    qint64 secondanswer = 0;
    unsigned nulls = 0;
    bool operator==(const Telementstate&) const = default;
};

// One element: its texts as stored (the set texts and the transcription in their set's
// code page, the description as RTF, the sound path as UTF-8) and the learning state of
// both directions.
struct Telement {
    QByteArray element1;
    QByteArray element2;
    QByteArray description;
    QByteArray transcription;
    QByteArray sound;
    Telementstate state[2];
    bool operator==(const Telement&) const = default;
};

// The 44 columns of LXBASES a header carries, in file order.
enum class Tlkfkind { text, number, flag };
struct Tlkfcolumn {
    const char* name;
    Tlkfkind kind;
};
inline constexpr int lkfheadersize = 44;
const std::array<Tlkfcolumn, lkfheadersize>& lkfheadercolumns();
// The index of a column in lkfheadercolumns(), -1 for none.
int lkfheaderindex(const char* name);

// A header as read: texts as texts, numbers and flags as integers (a flag is on when not 0).
struct Tlkfheader {
    std::array<QString, lkfheadersize> texts;
    std::array<qint64, lkfheadersize> numbers{};
    QString text(const char* name) const { return texts[lkfheaderindex(name)]; }
    qint64 number(const char* name) const { return numbers[lkfheaderindex(name)]; }
};

// The learning-progress line of an element (without its line end).
QByteArray lkfprogressline(const Telement& e);
// A date as the file writes it: the shortest text that reads back as the same number.
QByteArray lkfdate(double value);

// Writes a file piece by piece through a buffer.
class Tlkfwriter {
public:
    explicit Tlkfwriter(QIODevice& out) : out_(out) {}
    // The header: the 44 values as stored, in lkfheadercolumns() order (NULL as empty).
    void writeheader(const std::array<QByteArray, lkfheadersize>& values);
    // An element block with the chosen sections (the base-parameters option is not used).
    void writeelement(const Telement& e, const Tlkfoptions& options);
    // Hands the buffered bytes to the device. False when it refused them (then and on
    // every later call).
    bool flush();
    bool failed() const { return failed_; }

private:
    void section(const char* tag, const QByteArray& value);
    void maybeflush();

    QIODevice& out_;
    QByteArray buffer_;
    bool failed_ = false;
};

// A file read into memory and checked. Keeps the bytes and where each element begins;
// element(i) reads an element again when it is asked for, so that a large file takes
// little more memory than its own size.
class Tlkfcontent {
public:
    // Reads and checks the bytes. defaultcharset: the code page of names and paths that
    // are not UTF-8.
    void parse(const QByteArray& bytes, int defaultcharset);

    // False when the elements cannot be read; the line (from 1) and the reason say why.
    bool readable() const { return readable_; }
    qsizetype errorline() const { return errorline_; }
    const QString& errorreason() const { return errorreason_; }
    // "Line 12: <reason>"
    QString errortext() const;

    // Which sections occur in the file at all (a line equal to "<DE>", "<TR>", "<SO>",
    // "<LE>", "<BASE>", ignoring letter case).
    const Tlkfoptions& present() const { return present_; }
    // Whether the header has every tag with a value and every number reads as a 32-bit
    // integer; when not, headerproblem() names the first fault.
    bool headercomplete() const { return headercomplete_; }
    const QString& headerproblem() const { return headerproblem_; }
    const Tlkfheader& header() const { return header_; }

    qsizetype count() const { return static_cast<qsizetype>(starts_.size()); }
    // Element i (from 0) with every section the file gives it.
    Telement element(qsizetype i) const;
    // The line on which element i begins (from 1).
    qsizetype elementline(qsizetype i) const;

private:
    struct Cursor;
    bool readelement(Cursor& c, Telement* e, QString& why) const;
    void readheader(qsizetype from, qsizetype to);

    QByteArray bytes_;
    int defaultcharset_ = 0;
    bool readable_ = true;
    qsizetype errorline_ = 0;
    QString errorreason_;
    Tlkfoptions present_;
    bool headercomplete_ = false;
    QString headerproblem_;
    Tlkfheader header_;
    qsizetype skipfrom_ = -1, skipto_ = -1; // the header's bytes, left out of the elements
    std::vector<qsizetype> starts_;
};

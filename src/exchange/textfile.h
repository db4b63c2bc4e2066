// Text files of elements: every element takes the same number of consecutive lines, one
// for each chosen field, in the order of the column list (columnlist.h).
//
// The export writes 8-bit text as the texts are stored (set texts and transcription in
// their set's code page, sound paths as stored), every line ended by CR LF, each value on
// one line: a line break inside a value becomes one blank. A description is written as
// its plain text in the code page of the program's default charset.
//
// The import reads 8-bit text by default: set texts and the transcription byte for byte,
// sound paths and descriptions as UTF-8 when valid, else in the default charset's code
// page. A file with a UTF-8 or UTF-16 byte-order mark, or without a mark but valid UTF-8
// with characters beyond ASCII, is read as that: each field is then converted to its
// set's code page (characters the code page lacks become "?" and are named before
// anything is written).
#pragma once

#include "exchange/lkffile.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <vector>

// One element for the text export: its texts as stored.
struct Ttextelement {
    QByteArray element1;
    QByteArray element2;
    QByteArray description; // RTF as stored
    QByteArray transcription;
    QByteArray sound;       // UTF-8 as stored
};

// The value of one field (column id of columnlist.h) as its line holds it, without the
// line end.
QByteArray textexportvalue(const Ttextelement& e, int column, int defaultcharset);
// Appends the element's lines for the included columns, in their order.
void appendtextelement(QByteArray& out, const Ttextelement& e, const QList<int>& columns,
                       int defaultcharset);

enum class Ttextencoding { bytes, utf8, utf16le, utf16be };

// A text file read into memory, split into lines.
class Ttextfile {
public:
    // Splits the bytes into lines after recognising the encoding. False when a byte-order
    // mark does not fit the bytes; error then names the line (filename is used in it).
    bool parse(const QByteArray& bytes, const QString& filename, QString& error);

    Ttextencoding encoding() const { return encoding_; }
    bool isunicode() const { return encoding_ != Ttextencoding::bytes; }
    qsizetype count() const {
        return starts_.empty() ? 0 : static_cast<qsizetype>(starts_.size()) - 1;
    }
    // Line i (from 0) as bytes: the file's bytes for an 8-bit file, UTF-8 otherwise.
    QByteArray bytesline(qsizetype i) const;
    // Line i as text: an 8-bit line decoded in the code page of charset.
    QString textline(qsizetype i, int charset) const;

private:
    QByteArray bytes_; // 8-bit and UTF-8 files (without the byte-order mark)
    QString text_;     // UTF-16 files
    Ttextencoding encoding_ = Ttextencoding::bytes;
    std::vector<qsizetype> starts_; // line starts; one more entry: the end
};

// A character that the code page of its field lacks, and the first line that holds it.
struct Tmissingcharacter {
    QString character;
    qsizetype line = 0; // from 1
};

// The elements of a text file for the given included columns (ids in order) and the
// charsets of the current base's sets and transcription.
class Ttextelements {
public:
    Ttextelements(const Ttextfile& file, const QList<int>& columns, int set1charset,
                  int set2charset, int transcriptioncharset, int defaultcharset);

    qsizetype count() const;
    // Element i (from 0) as it is to be stored; no learning progress.
    Telement element(qsizetype i) const;
    qsizetype elementline(qsizetype i) const { return i * columns_.size() + 1; }
    // The characters of a Unicode file that the code page of their field lacks.
    QList<Tmissingcharacter> missingcharacters() const;

private:
    QByteArray field(qsizetype line, int column, QString* missing) const;

    const Ttextfile& file_;
    QList<int> columns_;
    int set1charset_, set2charset_, transcriptioncharset_, defaultcharset_;
};

// The question that names missing characters, for one prompt.
QString missingcharactersquestion(const QList<Tmissingcharacter>& missing);

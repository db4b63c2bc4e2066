// What both exchange formats share: walking the lines of a file held in memory, reading
// plain texts (names, faces, paths) out of 8-bit files, and the column limits of the
// element fields.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Lines of bytes end at CR LF, at LF or at CR alone. A break at the very end of the file
// adds no empty line; every other empty line is a line.
class Tlinecursor {
public:
    explicit Tlinecursor(QByteArrayView bytes, qsizetype from = 0) : bytes_(bytes), next_(from) {}

    // Moves to the next line; false at the end of the bytes.
    bool advance();
    // The current line, without its break.
    QByteArrayView line() const { return bytes_.sliced(start_, end_ - start_); }
    qsizetype start() const { return start_; }
    qsizetype end() const { return end_; }   // where the line's break begins
    qsizetype next() const { return next_; } // where the following line begins
    bool atend() const { return next_ >= bytes_.size(); }

private:
    QByteArrayView bytes_;
    qsizetype start_ = 0, end_ = 0, next_ = 0;
};

// The number of lines of bytes (as Tlinecursor counts them) and the line a byte position
// lies on, counting from 1.
qsizetype countlines(QByteArrayView bytes);
qsizetype linenumberat(QByteArrayView bytes, qsizetype position);

// Every line break (CR LF, LF or CR) replaced by one blank.
QByteArray breakstoblanks(QByteArrayView bytes);
QString textbreakstoblanks(const QString& text);

bool isutf8(QByteArrayView bytes);

// A plain text read from an 8-bit file: UTF-8 when the bytes are valid UTF-8, otherwise
// the bytes in the code page of the charset (the program's default charset).
QString plaintextfromfile(QByteArrayView bytes, int charset);
// The same as the program stores plain texts (UTF-8).
QByteArray storedplaintext(QByteArrayView bytes, int charset);

// The largest number of bytes each element column holds.
namespace elementlimits {
inline constexpr int element1 = 512;
inline constexpr int element2 = 512;
inline constexpr int transcription = 255;
inline constexpr int sound = 255;
inline constexpr int description = 2048;
inline constexpr int name = 255; // base and set names, font faces
} // namespace elementlimits

// Files are read whole; anything larger is refused before it is read.
inline constexpr qint64 largestexchangefile = qint64(1) << 31;

// Reads a whole file. False with the message "The file <path> cannot be read: <reason> !".
bool readwholefile(const QString& path, QByteArray& bytes, QString& error);

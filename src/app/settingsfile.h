// vorel.ini: program settings as three-line entries "<KEY>", value, "</KEY>".
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

class SettingsFile {
public:
    explicit SettingsFile(QString path) : path_(std::move(path)) {}

    // The value stored under key, "0" when the file or the key is missing. Tags are
    // found without regard to letter case; of several entries of one key the last one
    // counts; a tag with no value line under it reads as "". The file is read once, at
    // the first read or write, and kept in memory.
    QString read(const QString& key) const;
    // Removes every entry of key and appends the new one at the end. The file is
    // replaced as a whole, so a crash leaves either the old or the new file. False
    // when it cannot be written: error() then says why, and the file and what read()
    // gives stay as they were.
    bool write(const QString& key, const QString& value);
    // Several keys at once, in their order, with one save.
    bool write(const QList<std::pair<QString, QString>>& entries);

    const QString& path() const { return path_; }
    // The system's reason for the last failed write.
    const QString& error() const { return error_; }

private:
    // An entry of the file (its key, as found) or a line that belongs to none (no key):
    // count lines from line first, as they stand in the file.
    struct Titem {
        QString key;
        qsizetype first = 0;
        qsizetype count = 0;
    };
    void load() const;

    QString path_;
    QString error_;
    mutable bool loaded_ = false;
    // The file's bytes and where each of its lines lies in them (without its line break):
    // a large hand-made file is not cut into a text object per line.
    mutable QByteArray data_;
    mutable QList<std::pair<qsizetype, qsizetype>> lines_;
    mutable QList<Titem> items_;
    mutable QHash<QString, QString> values_; // by lower-case key: the last entry's value
};

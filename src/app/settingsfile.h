// vorel.ini: program settings as three-line entries "<KEY>", value, "</KEY>".
#pragma once

#include <QString>
#include <QStringList>

class SettingsFile {
public:
    explicit SettingsFile(QString path) : path_(std::move(path)) {}

    // The value stored under key, "0" when the file or the key is missing. Tags are
    // found without regard to letter case; a tag on the last line reads as "".
    QString read(const QString& key) const;
    // Replaces the entry of key (the first one found) by a new one at the end. The file
    // is replaced as a whole, so a crash leaves either the old or the new file.
    bool write(const QString& key, const QString& value) const;

    const QString& path() const { return path_; }

private:
    QStringList load() const;
    QString path_;
};

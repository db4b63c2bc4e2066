/*
 * Reads and rewrites a settings file made of tag, value and closing-tag entries. load() reads the
 * bytes once and records each line as an offset and a length. It then groups the lines into items
 * (entries, or loose lines) and builds a lower-case key map. write() rebuilds the bytes from the
 * kept items, appends the new entries and saves through QSaveFile. Only after a successful save
 * does it swap in the new state. read() and write() both call load() first, so the file is parsed
 * at most once per object.
 */
#include "app/settingsfile.h"

#include <QFile>
#include <QSaveFile>

namespace {

bool istagline(QByteArrayView line)
{
    // The size > 2 test rejects "<>", so a tag always holds at least one key character.
    return line.size() > 2 && line.startsWith('<') && line.endsWith('>');
}

bool isopeningtag(QByteArrayView line)
{
    return istagline(line) && line[1] != '/';
}

bool isclosingtag(QByteArrayView line, QByteArrayView key)
{
    // The length must be exactly the key plus "</" and ">". For key "Lang", only a 7-byte line
    // such as "</LANG>" matches.
    return line.size() == key.size() + 3 && line.startsWith("</") && line.endsWith('>') &&
           QString::fromUtf8(line.sliced(2, key.size()))
                   .compare(QString::fromUtf8(key), Qt::CaseInsensitive) == 0;
}

QString singleline(QString value)
{
    // A line break inside a value would split the entry over extra lines, and it would then no
    // longer read back as one entry.
    value.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return value;
}

} // namespace

void SettingsFile::load() const
{
    if (loaded_) return;
    // The flag is set before reading, so a missing file is not retried. The settings then stay
    // empty and read() gives "0".
    loaded_ = true;
    QFile f(path_);
    if (!f.open(QIODevice::ReadOnly)) return;
    data_ = f.readAll();
    f.close();
    for (qsizetype start = 0; start < data_.size();) {
        qsizetype end = data_.indexOf('\n', start);
        const qsizetype next = end < 0 ? data_.size() : end + 1;
        if (end < 0) end = data_.size();
        // A trailing CR is left out so that files with CRLF breaks parse the same; "<A>\r\n" gives
        // a line of length 3. A final newline adds no empty line, because the loop stops when
        // start reaches the end.
        const qsizetype length = end - start - (end > start && data_[end - 1] == '\r' ? 1 : 0);
        lines_.append({start, length});
        start = next;
    }
    const auto line = [this](qsizetype i) {
        return QByteArrayView(data_).sliced(lines_[i].first, lines_[i].second);
    };

    // An entry is its tag, its value and its closing tag. A hand-edited file may lack the
    // closing tag, or the value too (the next line is another tag): such an entry ends
    // where it ends, and never takes the line of the entry below it.
    const qsizetype n = lines_.size();
    for (qsizetype i = 0; i < n;) {
        const QByteArrayView tag = line(i);
        if (!isopeningtag(tag)) {
            // Lines outside any entry are kept as keyless items, so write() copies them back as
            // they stand.
            items_.append({QString(), i, 1});
            ++i;
            continue;
        }
        const QByteArrayView key = tag.sliced(1, tag.size() - 2);
        QString value;
        qsizetype count = 1;
        // The full three-line form is tried first. Otherwise a tag followed directly by its
        // closing tag has an empty value, and a plain line after the tag is its value with no
        // closing tag. A tag followed by another tag stays a one-line entry with an empty value.
        if (i + 2 < n && isclosingtag(line(i + 2), key)) {
            value = QString::fromUtf8(line(i + 1));
            count = 3;
        } else if (i + 1 < n && isclosingtag(line(i + 1), key)) {
            count = 2;
        } else if (i + 1 < n && !istagline(line(i + 1))) {
            value = QString::fromUtf8(line(i + 1));
            count = 2;
        }
        const QString name = QString::fromUtf8(key);
        // Later entries overwrite earlier ones here, so read() sees the last entry of a key.
        values_.insert(name.toLower(), value);
        items_.append({name, i, count});
        i += count;
    }
}

QString SettingsFile::read(const QString& key) const
{
    load();
    return values_.value(key.toLower(), QStringLiteral("0"));
}

bool SettingsFile::write(const QString& key, const QString& value)
{
    return write(QList<std::pair<QString, QString>>{{key, value}});
}

bool SettingsFile::write(const QList<std::pair<QString, QString>>& entries)
{
    load();
    const auto written = [&entries](const QString& key) {
        // Loose lines have a null key, so they are always kept.
        if (key.isNull()) return false;
        for (const auto& e : entries)
            if (key.compare(e.first, Qt::CaseInsensitive) == 0) return true;
        return false;
    };
    // The file as it will be: every entry of another key as it stands, then the new ones
    // (a key given twice keeps its last value).
    QByteArray data;
    QList<std::pair<qsizetype, qsizetype>> lines;
    QList<Titem> items;
    data.reserve(data_.size() + 64 * entries.size());
    const auto addline = [&](QByteArrayView bytes) {
        lines.append({data.size(), bytes.size()});
        data += bytes;
        data += '\n';
    };
    for (const Titem& item : items_) {
        if (written(item.key)) continue;
        items.append({item.key, lines.size(), item.count});
        for (qsizetype k = item.first; k < item.first + item.count; ++k)
            addline(QByteArrayView(data_).sliced(lines_[k].first, lines_[k].second));
    }
    QHash<QString, QString> values;
    for (qsizetype e = 0; e < entries.size(); ++e) {
        const auto& [key, value] = entries[e];
        bool later = false;
        // Only the last occurrence of a repeated key is written. For example, entries A=1 and a=2
        // write a single "a" entry with value 2.
        for (qsizetype f = e + 1; f < entries.size(); ++f)
            later = later || key.compare(entries[f].first, Qt::CaseInsensitive) == 0;
        if (later) continue;
        items.append({key, lines.size(), 3});
        const QString v = singleline(value);
        addline(QString(QLatin1Char('<') + key + QLatin1Char('>')).toUtf8());
        addline(v.toUtf8());
        addline(QString(QStringLiteral("</") + key + QLatin1Char('>')).toUtf8());
        values.insert(key.toLower(), v);
    }

    QSaveFile f(path_);
    // When any step fails, the target file is not replaced and the in-memory state is left
    // untouched, so read() still matches the file.
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size() || !f.commit()) {
        error_ = f.errorString();
        return false;
    }
    data_ = std::move(data);
    lines_ = std::move(lines);
    items_ = std::move(items);
    // insert merges the maps: keys that were not rewritten keep their values, and rewritten ones
    // take the new value.
    values_.insert(values);
    return true;
}

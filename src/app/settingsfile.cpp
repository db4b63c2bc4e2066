#include "app/settingsfile.h"

#include <QFile>
#include <QSaveFile>

namespace {
QString opentag(const QString& key)
{
    return QLatin1Char('<') + key + QLatin1Char('>');
}

qsizetype findtag(const QStringList& lines, const QString& key)
{
    const QString tag = opentag(key);
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines[i].compare(tag, Qt::CaseInsensitive) == 0) return i;
    return -1;
}
} // namespace

QStringList SettingsFile::load() const
{
    QFile f(path_);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QString text = QString::fromUtf8(f.readAll());
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast(); // the final line break
    return lines;
}

QString SettingsFile::read(const QString& key) const
{
    const QStringList lines = load();
    const qsizetype i = findtag(lines, key);
    if (i < 0) return QStringLiteral("0");
    return i + 1 < lines.size() ? lines[i + 1] : QString();
}

bool SettingsFile::write(const QString& key, const QString& value) const
{
    QStringList lines = load();
    const qsizetype i = findtag(lines, key);
    if (i >= 0) lines.remove(i, std::min<qsizetype>(3, lines.size() - i));
    QString single = value;
    single.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    lines << opentag(key) << single << QStringLiteral("</") + key + QLatin1Char('>');

    QSaveFile f(path_);
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write(lines.join(QLatin1Char('\n')).toUtf8());
    f.write("\n");
    return f.commit();
}

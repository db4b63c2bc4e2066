/*
 * Reads the help screen's text files into tips and tutorial links, and builds the addresses of the
 * tutorials and the manual. readlines is the shared reader: it splits UTF-8 text into lines
 * without line ends. readtips and readhelplinks then filter those lines.
 */
#include "settings/tips.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// A line file as text lines; no file, no lines. Larger files than a tip file can
// sensibly be are read only as far as the limit.
QStringList readlines(const QString& path)
{
    constexpr qint64 limit = 4 * 1024 * 1024;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    // Lines are split on \n and a trailing \r is removed, so files with Windows line ends give the
    // same lines.
    QStringList lines = QString::fromUtf8(f.read(limit)).split(QLatin1Char('\n'));
    for (QString& l : lines)
        if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
    return lines;
}

} // namespace

QStringList readtips(const QString& path)
{
    QStringList tips;
    for (const QString& line : readlines(path))
        if (!line.trimmed().isEmpty()) tips << line.trimmed();
    return tips;
}

int firsttipnumber(const QString& tipid, int count)
{
    if (count <= 0) return 0;
    bool ok = false;
    qint64 last = tipid.trimmed().toLongLong(&ok);
    if (!ok) last = -1;
    // With 5 tips, TIPID 3 gives 4, and TIPID 5 gives 6, which is past the end, so 1. TIPID 0, -2
    // or "x" gives 1.
    const qint64 next = last > 0 ? last + 1 : 1;
    return next > count ? 1 : int(next);
}

Thelplink parsehelplink(const QString& line)
{
    Thelplink link;
    const qsizetype separator = line.indexOf(QLatin1String(";;"));
    if (separator < 0) {
        // Without ";;" the first character is dropped and the rest is kept untrimmed; nr stays 0.
        link.title = line.mid(1);
        return link;
    }
    bool ok = false;
    const int nr = line.left(separator).trimmed().toInt(&ok);
    // " 12 ;;Intro" gives 12; text before ";;" that is not a number gives 0.
    link.nr = ok ? nr : 0;
    link.title = line.mid(separator + 2).trimmed();
    return link;
}

QList<Thelplink> readhelplinks(const QString& path)
{
    QList<Thelplink> links;
    for (const QString& line : readlines(path)) {
        if (line.trimmed().isEmpty()) continue;
        // The limit is checked after the blank-line skip, so blank lines do not count towards the
        // nine.
        if (links.size() == maxhelplinks) break;
        links << parsehelplink(line);
    }
    return links;
}

QUrl tutorialaddress(const QString& site, int nr, const QString& programdir)
{
    const QString s = site.trimmed();
    // Only an http or https address with a host counts as a site; anything else falls back to the
    // local page.
    const QUrl siteurl(s, QUrl::StrictMode);
    if (siteurl.isValid() && !siteurl.host().isEmpty() &&
        (siteurl.scheme() == QLatin1String("https") || siteurl.scheme() == QLatin1String("http"))) {
        // A slash is added only when it is missing, so a site given with or without a trailing
        // slash gets exactly one before tutorial.php.
        const QString base = s.endsWith(QLatin1Char('/')) ? s : s + QLatin1Char('/');
        return QUrl(base + QStringLiteral("tutorial.php?nr=") + QString::number(nr));
    }
    const QString page =
        QDir(programdir).filePath(QStringLiteral("help/tutorial%1.html").arg(nr));
    // A missing local page gives an empty QUrl, which is invalid.
    if (!QFileInfo(page).isFile()) return {};
    return QUrl::fromLocalFile(page);
}

QString helpmanualpath(const QString& programdir)
{
    return QDir(programdir).filePath(QStringLiteral("help/help.pdf"));
}

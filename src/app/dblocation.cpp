/*
 * Turns the first line of voreldb.ini into a location: server lines pass through trimmed, and any
 * other line becomes a local file path.
 */
#include "app/dblocation.h"

#include <QDir>
#include <QRegularExpression>

bool isserverlocation(const QString& line)
{
    static const QRegularExpression host(QStringLiteral("^[A-Za-z0-9._-]+(/[A-Za-z0-9._-]+)?:"));
    return host.match(line.trimmed()).hasMatch();
}

DbLocation resolvedblocation(const QString& line, const QString& programdir)
{
    DbLocation r;
    const QString l = line.trimmed();
    if (isserverlocation(l)) {
        r.server = true;
        r.location = l;
        return r;
    }
    // For example, a relative "data/lx.fdb" under programdir "/opt/lx" becomes
    // "/opt/lx/data/lx.fdb".
    r.localfile = QDir::isAbsolutePath(l) ? QDir::cleanPath(l) : QDir(programdir).filePath(l);
    r.location = r.localfile;
    return r;
}

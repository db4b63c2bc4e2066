/*
 * Reads the test server's port from the port file in the folder LARKSPIRE_TEST_SERVER_DIR names,
 * and builds database locations through it.
 */
#include "support/testserver.h"

#include <QFile>

QString testserverport()
{
    const QString dir = qEnvironmentVariable("LARKSPIRE_TEST_SERVER_DIR");
    QFile f(dir + QStringLiteral("/port"));
    // An unset variable and an unreadable file both give an empty port.
    if (dir.isEmpty() || !f.open(QIODevice::ReadOnly)) return {};
    return QString::fromLatin1(f.readAll()).trimmed();
}

QString testserverlocation(const QString& databasefile)
{
    return QStringLiteral("127.0.0.1/%1:%2").arg(testserverport(), databasefile);
}

/*
 * Takes a lock file so that a second copy started from the same program folder is refused. When
 * that folder cannot be written, the lock goes in the temporary folder instead.
 */
#include "app/singleinstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

SingleInstance::SingleInstance(const QString& programdir) : programdir_(programdir) {}

bool SingleInstance::acquire()
{
    const QString name = QStringLiteral("larkspire.lock");
    QString path = QDir(programdir_).filePath(name);
    if (!QFileInfo(programdir_).isWritable()) {
        // The first 12 hex digits of the MD5 of the absolute path give each installation its own
        // temporary lock name.
        const QByteArray key = QCryptographicHash::hash(QFileInfo(programdir_).absoluteFilePath().toUtf8(),
                                                        QCryptographicHash::Md5).toHex().left(12);
        path = QDir::temp().filePath(QStringLiteral("larkspire-%1.lock").arg(QString::fromLatin1(key)));
    }
    lock_ = std::make_unique<QLockFile>(path);
    lock_->setStaleLockTime(0); // only a dead owner makes a lock stale
    return lock_->tryLock(0);
}

/*
 * Looks for the media module beside the program and then in the build's bin folder, and resolves
 * its exported factory once. The result, null included, is kept in a function-local static, so a
 * failed lookup is not retried during the run. Each call then makes a new player from that
 * factory, owned by the caller.
 */
#include "mainwindow/ui/mediaplayer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QtDebug>

namespace {

// Loaded once and never unloaded: the players it made live on.
Tnewmediaplayer mediamodule()
{
    static const Tnewmediaplayer entry = [] {
        const QString name = QStringLiteral("larkmedia.so");
        QStringList places{QDir(QCoreApplication::applicationDirPath()).filePath(name),
                           QDir(QStringLiteral(LARKSPIRE_BIN_DIR)).filePath(name)};
        for (const QString& place : places) {
            if (!QFileInfo::exists(place)) continue;
            // QLibrary's destructor does not unload the library, so it stays loaded after this
            // scope.
            QLibrary module(place);
            if (auto found = reinterpret_cast<Tnewmediaplayer>(module.resolve(mediamoduleentry)))
                return found;
            qWarning() << "The media module cannot be loaded:" << module.errorString();
        }
        // A file that exists but cannot be resolved has already been warned about above.
        if (!QFileInfo::exists(places.first()) && !QFileInfo::exists(places.last()))
            qWarning() << "The media module is missing:" << places.first();
        return Tnewmediaplayer(nullptr);
    }();
    return entry;
}

} // namespace

std::unique_ptr<Tmediaplayer> newmediaplayer()
{
    const Tnewmediaplayer entry = mediamodule();
    return std::unique_ptr<Tmediaplayer>(entry ? entry() : nullptr);
}

// Builds the delivered database: makedb <store folder> <database file>.
// Runs schema.sql and loads the sample vocabulary (samples/LXSAMPLEn.tsv).
#include "store/deliveredsamples.h"
#include "store/fbdatabase.h"
#include "store/sqlscript.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Wrong use exits with 2, an FbError with 1, and a finished build with 0.
    if (argc != 3) {
        std::fprintf(stderr, "usage: makedb <store folder> <database file>\n");
        return 2;
    }
    const QString storedir = QString::fromLocal8Bit(argv[1]);
    const QString target = QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath();
    // Everything is built into this side file and moved to target only at the end, so target is
    // replaced only by a finished database. A leftover from an earlier run is removed first.
    const QString partial = target + QStringLiteral(".partial");
    QFile::remove(partial);
    try {
        FbConnectOptions o;
        o.location = partial;
        FbDatabase::create(o);
        {
            FbDatabase db;
            db.open(o);
            runsqlscript(db, QDir(storedir).filePath(QStringLiteral("schema.sql")));
            // Sample tables 1 to 3 load only when their file exists; a missing one is skipped
            // without a message.
            for (int n = 1; n <= 3; ++n) {
                const QString file = QDir(storedir).filePath(QStringLiteral("samples/LXSAMPLE%1.tsv").arg(n));
                if (QFile::exists(file)) loadsampletable(db, n, file);
            }
        }
        QFile::remove(target);
        if (!QFile::rename(partial, target)) throw FbError(QStringLiteral("Cannot write ") + target);
    } catch (const FbError& e) {
        std::fprintf(stderr, "makedb: %s\n", e.what());
        QFile::remove(partial);
        return 1;
    }
    return 0;
}

// Builds the delivered database: makedb <store folder> <database file>.
// Runs schema.sql and loads the sample vocabulary (samples/LXSAMPLEn.tsv).
#include "store/deliveredsamples.h"
#include "store/fbdatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

namespace {
QStringList schemastatements(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw FbError(QStringLiteral("Cannot read ") + path);
    QStringList statements;
    QString current;
    for (const QString& raw : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1String("--"))) continue;
        if (line == QLatin1String(";")) {
            if (!current.trimmed().isEmpty()) statements << current.trimmed();
            current.clear();
        } else {
            current += raw + QLatin1Char('\n');
        }
    }
    if (!current.trimmed().isEmpty()) statements << current.trimmed();
    return statements;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: makedb <store folder> <database file>\n");
        return 2;
    }
    const QString storedir = QString::fromLocal8Bit(argv[1]);
    const QString target = QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath();
    const QString partial = target + QStringLiteral(".partial");
    QFile::remove(partial);
    try {
        FbConnectOptions o;
        o.location = partial;
        FbDatabase::create(o);
        {
            FbDatabase db;
            db.open(o);
            for (const QString& s : schemastatements(QDir(storedir).filePath(QStringLiteral("schema.sql")))) {
                FbTransaction t(db);
                db.execute(s);
                t.commit();
            }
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

/*
 * Splits a script in the form of schema.sql into statements and runs them. Only a line that is ";"
 * once trimmed ends a statement, so a ";" after text on the same line stays inside it.
 * runsqlscript reads the file as UTF-8 and commits each statement before the next one runs.
 */
#include "store/sqlscript.h"

#include "store/fbdatabase.h"

#include <QFile>

QStringList sqlscriptstatements(const QString& text)
{
    QStringList statements;
    QString current;
    for (const QString& raw : text.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1String("--"))) continue;
        if (line == QLatin1String(";")) {
            if (!current.trimmed().isEmpty()) statements << current.trimmed();
            current.clear();
        } else {
            current += raw + QLatin1Char('\n');
        }
    }
    // Text after the last ";" line is kept as a final statement.
    if (!current.trimmed().isEmpty()) statements << current.trimmed();
    return statements;
}

void runsqlscript(FbDatabase& db, const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw FbError(QStringLiteral("Cannot read ") + path);
    for (const QString& s : sqlscriptstatements(QString::fromUtf8(f.readAll()))) {
        FbTransaction t(db);
        db.execute(s);
        t.commit();
    }
}

/*
 * Loads a tab-separated sample file into table LXSAMPLE<n> within one transaction. Blank lines and
 * lines starting with # are skipped. Every other line must hold an integer ID and three fields,
 * which are unescaped and encoded before they are inserted. Any error throws FbError naming the
 * file and the 1-based line, so the commit is reached only when every line was inserted.
 */
#include "store/deliveredsamples.h"

#include "app/codepages.h"
#include "store/fbdatabase.h"

#include <QFile>

namespace {
QString unescape(const QString& field)
{
    QString r;
    r.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field[i] == QLatin1Char('\\') && i + 1 < field.size()) {
            const QChar c = field[++i];
            if (c == QLatin1Char('t')) r += QLatin1Char('\t');
            else if (c == QLatin1Char('n')) r += QLatin1Char('\n');
            else r += c;
        } else {
            r += field[i];
        }
    }
    return r;
}
} // namespace

void loadsampletable(FbDatabase& db, int n, const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw FbError(QStringLiteral("Cannot read ") + path);
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    FbTransaction t(db);
    FbStatement insert(db, QStringLiteral("INSERT INTO LXSAMPLE%1(ID,ELEMENT1,ELEMENT2,DESCRIPTION) "
                                          "VALUES(?,?,?,?)").arg(n));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Drops the \r that CRLF line ends leave after splitting on \n.
        const QString line = lines[i].endsWith(QLatin1Char('\r')) ? lines[i].chopped(1) : lines[i];
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        bool ok = false;
        // value(0) gives an empty string for a missing field, which makes ok false.
        const int id = fields.value(0).toInt(&ok);
        if (fields.size() != 4 || !ok)
            throw FbError(QStringLiteral("%1, line %2: expected ID, two texts and a description")
                              .arg(path)
                              .arg(i + 1));
        QString missing;
        SqlParams values{id};
        // The ID goes first, then the two texts and the description; missing collects the
        // characters the code page cannot hold, and it is checked once all three fields are
        // encoded.
        for (int k = 1; k < 4; ++k) values << encodetext(unescape(fields[k]), 0, &missing);
        if (!missing.isEmpty())
            throw FbError(QStringLiteral("%1, line %2: characters outside the code page: %3")
                              .arg(path)
                              .arg(i + 1)
                              .arg(missing));
        try {
            // A database error is thrown again with the file and line in front of its message.
            insert.execute(values);
        } catch (const FbError& e) {
            throw FbError(QStringLiteral("%1, line %2: %3").arg(path).arg(i + 1).arg(e.message()));
        }
    }
    t.commit();
}

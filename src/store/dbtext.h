// Texts between the program and the database.
//
// Element texts are 8-bit strings in the code page of their set: they travel as
// QByteArray and are never converted on the way (see codepages.h for display).
// Every other text the program stores (user, folder, base and set names, font faces,
// paths) is plain text: it is kept as UTF-8, the system's code page on Linux.
#pragma once

#include <QByteArray>
#include <QString>

inline QByteArray dbtext(const QString& text)
{
    return text.toUtf8();
}

inline QString fromdbtext(const QByteArray& bytes)
{
    return QString::fromUtf8(bytes);
}

// Whether text fits a column of the given number of bytes once stored.
inline bool dbtextfits(const QString& text, int bytes)
{
    return dbtext(text).size() <= bytes;
}

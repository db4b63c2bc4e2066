// Colours as the database keeps them: 0x00BBGGRR, red in the low byte.
#pragma once

#include <QColor>

inline QColor tocolor(qint64 bbggrr)
{
    const auto v = static_cast<quint32>(bbggrr);
    return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
}

inline int fromcolor(const QColor& c)
{
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

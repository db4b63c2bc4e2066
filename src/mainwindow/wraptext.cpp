#include "mainwindow/wraptext.h"

namespace {

Twrappedtext wrap(const QString& text, int width, const QFontMetrics& metrics, bool keepspaces) {
    Twrappedtext result;
    QString rest = text;
    int breaks = 0;
    while (metrics.horizontalAdvance(rest) > width) {
        qsizetype lastspace = -1;
        for (qsizetype i = 0; i < rest.size(); ++i) {
            if (rest[i] == QLatin1Char(' ')) lastspace = i;
            if (metrics.horizontalAdvance(rest.left(i + 1)) > width) break;
        }
        if (lastspace < 0) break; // nowhere to break: the rest stays on one line
        result.lines << rest.left(keepspaces ? lastspace + 1 : lastspace);
        rest = rest.mid(lastspace + 1);
        ++breaks;
    }
    if (!rest.isEmpty() || breaks > 0) result.lines << rest;
    result.height = metrics.height() * int(result.lines.size());
    return result;
}

} // namespace

Twrappedtext wraptext(const QString& text, int width, const QFontMetrics& metrics) {
    return wrap(text, width, metrics, false);
}

Twrappedtext wraptextkeepspaces(const QString& text, int width, const QFontMetrics& metrics) {
    return wrap(text, width, metrics, true);
}

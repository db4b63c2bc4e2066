/*
 * Holds the five hint lists with a 1-based position for each, where 0 means no hint shown yet, so
 * the first call to next shows the first hint.
 */
#include "mainwindow/bottomhints.h"

#include <QFile>

void BottomHints::load(const QString& path) {
    // The lists are cleared before the file is opened, so a file that fails to open leaves empty
    // lists, not the old ones.
    for (QStringList& l : lists_)
        l.clear();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return;
    for (const QString& raw : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        // Only the first ;; separates; the text may hold more.
        const qsizetype sep = raw.indexOf(QLatin1String(";;"));
        if (sep < 0) continue;
        bool ok = false;
        const int n = raw.left(sep).trimmed().toInt(&ok);
        const QString text = raw.mid(sep + 2).trimmed();
        if (!ok || n < 1 || n > listcount || text.isEmpty()) continue;
        lists_[n - 1] << text;
    }
}

bool BottomHints::isempty() const {
    for (const QStringList& l : lists_)
        if (!l.isEmpty()) return false;
    return true;
}

void BottomHints::setposition(int context, const QString& stored) {
    bool ok = false;
    const int p = stored.trimmed().toInt(&ok);
    positions_.at(context - 1) = ok && p > 0 ? p : 0;
}

QString BottomHints::next(int c) {
    context_ = c;
    if (c < 1 || c > listcount || lists_[c - 1].isEmpty()) return {};
    int& p = positions_[c - 1];
    // In a list of 3, position 3 wraps to 1, and position 0 goes to 1.
    p = p >= lists_[c - 1].size() ? 1 : p + 1;
    return current();
}

QString BottomHints::current() {
    // With shown off this returns nothing, though next still moves the position.
    if (context_ < 1 || context_ > listcount || !shown) return {};
    const QStringList& l = lists_[context_ - 1];
    if (l.isEmpty()) return {};
    int& p = positions_[context_ - 1];
    if (p < 1 || p > l.size()) p = 1;
    return l[p - 1];
}

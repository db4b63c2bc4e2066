/*
 * Builds and edits the column list shared by the text export and import. firstcolumnlist gives the
 * five starting entries and dropcolumn reorders them. includedcount and includedcolumns read out
 * what is kept, and importcounttext turns that count into the label.
 */
#include "exchange/columnlist.h"

QList<Texportheader> firstcolumnlist(const QString& set1name, const QString& set2name) {
    // Each set name follows its prefix with no space between.
    return {
        {textcolumnset1, true, QStringLiteral("(SET 1)") + set1name},
        {textcolumnset2, true, QStringLiteral("(SET 2)") + set2name},
        {textcolumndescription, true, QStringLiteral("DESCRIPTION")},
        {textcolumntranscription, true, QStringLiteral("TRANSCRIPTION")},
        {textcolumnsound, true, QStringLiteral("SOUND")},
    };
}

bool dropcolumn(QList<Texportheader>& list, int dragged, int target) {
    if (dragged < 0 || target < 0 || dragged >= list.size() || target >= list.size() ||
        dragged == target)
        return false;
    // Exchange, not move: dropping row 0 on row 3 of five swaps those two and leaves rows 1, 2 and
    // 4 in place.
    list.swapItemsAt(dragged, target);
    return true;
}

int includedcount(const QList<Texportheader>& list) {
    int k = 0;
    for (const Texportheader& h : list)
        k += h.included ? 1 : 0;
    return k;
}

QList<int> includedcolumns(const QList<Texportheader>& list) {
    QList<int> ids;
    for (const Texportheader& h : list)
        if (h.included) ids << h.id;
    return ids;
}

QString shortcolumncaption(int id) {
    switch (id) {
    case textcolumnset1: return QStringLiteral("SET1");
    case textcolumnset2: return QStringLiteral("SET2");
    case textcolumndescription: return QStringLiteral("DESC.");
    case textcolumntranscription: return QStringLiteral("TRAN.");
    case textcolumnsound: return QStringLiteral("SOUND");
    default: return QString();
    }
}

QString importcounttext(int k, qsizetype lines) {
    if (k == 0) return QStringLiteral("SELECT HEADERS !");
    // k is tested first, so a count of 0 gets its own message. With 3 included columns, 12 lines
    // give "4" and 13 lines give the error.
    if (!importcountfits(k, lines)) return QStringLiteral("ERROR - NOT ENOUGH ROWS IN TEXT FILE !");
    return QString::number(lines / k);
}

// The column list of the text export and the text import: five entries, one for each
// element field a line of a text file can hold. The included entries, in list order, are
// the consecutive lines of one element.
#pragma once

#include <QList>
#include <QString>

// The fields, by column id.
enum Ttextcolumn {
    textcolumnset1 = 1,
    textcolumnset2 = 2,
    textcolumndescription = 3,
    textcolumntranscription = 4,
    textcolumnsound = 5,
};

// One entry of the list.
struct Texportheader {
    int id = 0;
    bool included = false;
    QString caption;
    bool operator==(const Texportheader&) const = default;
};
// The text import's entries are the same.
using Ttexportheader = Texportheader;

// The five entries in their first order, all included: "(SET 1)" and "(SET 2)" followed
// directly by the set names, then "DESCRIPTION", "TRANSCRIPTION", "SOUND".
QList<Texportheader> firstcolumnlist(const QString& set1name, const QString& set2name);

// A drop of row dragged on row target: the two rows exchange places (id, flag and
// caption). Nothing happens when either is not a row of the list or they are the same.
// True when the list changed.
bool dropcolumn(QList<Texportheader>& list, int dragged, int target);

// k, the number of included entries.
int includedcount(const QList<Texportheader>& list);
// The ids of the included entries in list order: the fields of an element's lines.
QList<int> includedcolumns(const QList<Texportheader>& list);

// The caption the text import's preview gives a field: "SET1", "SET2", "DESC.", "TRAN.",
// "SOUND".
QString shortcolumncaption(int id);

// The text import's count label for k included columns and a file of this many lines:
// "SELECT HEADERS !", "ERROR - NOT ENOUGH ROWS IN TEXT FILE !" or the element count.
QString importcounttext(int k, qsizetype lines);
// Whether a file of this many lines can be read with k included columns.
inline bool importcountfits(int k, qsizetype lines) {
    return k > 0 && lines % k == 0;
}

// Finding elements by their texts: the quick search (the next or previous match in the
// current base) and the full search (every match in one base or in all the user's bases).
//
// A text matches an element when the element's set 1 text (or set 2 text) contains it.
// The letters a to z match in either case; every other character matches only itself,
// as stored in the base's code page (the note of both dialogs says so). The typed text is
// encoded in the code page of the searched set of each base; a character that code page
// lacks, or a text longer than the column, matches nothing. The text reaches the
// statement as a bound LIKE pattern in which %, _ and the escape character are plain.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

class TVdatamodule;

// "Searching text can't be empty !" for a text of blanks only, else the empty text.
QString checksearchtext(const QString& text);

// The bound pattern of text for a set stored in charset: its bytes in that code page with
// a to z in capitals and %, _ and \ escaped with \, between two %. Nothing when the text
// cannot match (a character the code page lacks, or more bytes than the column holds).
std::optional<QByteArray> searchpattern(const QString& text, int charset);

// The condition on ELEMENT1 (set 1) or ELEMENT2 (set 2); one placeholder, the pattern.
QString searchcondition(int set);

// The quick search over one base. The position is an element's place in the base
// (ORDERID, then ID among equal places), first the element shown when the dialog opened,
// then the last element found.
class Tquicksearch {
public:
    Tquicksearch(TVdatamodule& dm, int baseid, int startid);

    // The identifier of the next match after the position (forward) or the last match
    // before it; it becomes the position. 0 when there is none: the position stays.
    int find(const QString& text, int set, int charset, bool forward);
    int positionid() const { return id_; }

private:
    TVdatamodule& dm_;
    int baseid_;
    int id_ = 0;
    int orderid_ = 0;
};

// One element found by the full search, with what its row shows.
struct Citem {
    int id = 0;
    QByteArray element1;
    QByteArray element2;
    int baseid = 0;
    QString name; // the base's
    QString set1fontname;
    QString set2fontname;
    int set1charset = 0;
    int set2charset = 0;
};

// The full search: every element of the logged-in user's base baseid (0: of all the
// user's bases) whose text of set (1 or 2) contains text, by base identifier, then by
// position.
QList<Citem> fullsearch(TVdatamodule& dm, int baseid, int set, const QString& text);

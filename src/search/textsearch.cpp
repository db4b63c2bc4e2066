/*
 * Turns a typed text into a LIKE pattern in a base's code page and matches it against ELEMENT1 or
 * ELEMENT2 of LXELEMENTS. searchpattern builds the bound bytes and searchcondition builds the SQL
 * comparison; on both sides, a to z are capitalised. Tquicksearch keeps a position (ORDERID, then
 * ID) and moves it to the next or previous match. fullsearch reads the user's bases and then every
 * match in each, reusing one prepared statement and building one pattern per code page.
 */
#include "search/textsearch.h"

#include "app/codepages.h"
#include "app/Udatamodule.h"

#include <QHash>

namespace {

// The bytes ELEMENT1 and ELEMENT2 hold.
constexpr int elementcolumnbytes = 512;

} // namespace

// Only a text of blanks counts as empty. Leading and trailing spaces stay in the text that is
// searched.
QString checksearchtext(const QString& text) {
    return text.trimmed().isEmpty() ? QStringLiteral("Searching text can't be empty !")
                                    : QString();
}

std::optional<QByteArray> searchpattern(const QString& text, int charset) {
    QString missing;
    // missing collects the characters the code page lacks. Any such character, or more than 512
    // bytes, means that no element can match.
    const QByteArray bytes = encodetext(text, charset, &missing);
    if (!missing.isEmpty() || bytes.size() > elementcolumnbytes) return std::nullopt;
    QByteArray pattern;
    // At worst every byte gains an escape, plus the two outer % signs: 3 bytes give at most 8.
    pattern.reserve(2 * bytes.size() + 2);
    pattern.append('%');
    for (char c : bytes) {
        // Only ASCII a to z are capitalised, the same as UPPER does on the column cast to
        // CHARACTER SET NONE. For example, "ab%" becomes "%AB\%%".
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
        if (c == '%' || c == '_' || c == '\\') pattern.append('\\');
        pattern.append(c);
    }
    pattern.append('%');
    return pattern;
}

QString searchcondition(int set) {
    // The server's UPPER of a WIN1250 column would also capitalise the national letters
    // of that code page (and bytes of other code pages that happen to be letters there):
    // without a character set, UPPER changes a to z only.
    const QString column = set == 2 ? QStringLiteral("ELEMENT2") : QStringLiteral("ELEMENT1");
    // The parameter is cast to twice the column plus two, the longest pattern searchpattern can
    // build, so a fully escaped text of a whole column still fits.
    return QStringLiteral("UPPER(CAST(%1 AS VARCHAR(%2) CHARACTER SET NONE)) LIKE "
                          "CAST(? AS VARCHAR(%3) CHARACTER SET NONE) ESCAPE '\\'")
        .arg(column)
        .arg(elementcolumnbytes)
        .arg(2 * elementcolumnbytes + 2);
}

// ---------------------------------------------------------------- quick search

Tquicksearch::Tquicksearch(TVdatamodule& dm, int baseid, int startid)
    : dm_(dm), baseid_(baseid), id_(startid) {
    // Reads the start element's place. If that element is not in baseid, orderid_ stays 0 while
    // id_ is still startid.
    TMyDataSet q(dm_.database);
    q.open(QStringLiteral("SELECT ORDERID FROM LXELEMENTS WHERE ID=? AND BASEID=?"),
           {startid, baseid});
    if (!q.eof()) orderid_ = q.field("ORDERID").asinteger();
    q.close();
}

// Works in two steps. It first looks at the same ORDERID beyond id_ in the search direction. If
// nothing is found there, it takes the nearest ORDERID with any match, and at that place the
// lowest ID going forward or the highest going backward.
int Tquicksearch::find(const QString& text, int set, int charset, bool forward) {
    const std::optional<QByteArray> pattern = searchpattern(text, charset);
    // A text that cannot match in this code page finds nothing and leaves the position unchanged.
    if (!pattern) return 0;
    const QString condition = QStringLiteral(" AND ") + searchcondition(set);
    const QString idorder = forward ? QStringLiteral(" ORDER BY ID") : QStringLiteral(" ORDER BY ID DESC");
    // Matches at the position's own place come first (by ID), then the nearest place;
    // among elements sharing that place, again the first by ID.
    auto atplace = [&](int orderid, const QString& idcondition, const SqlParams& idparams) {
        FbStatement q(dm_.database,
                      QStringLiteral("SELECT FIRST 1 ID FROM LXELEMENTS WHERE BASEID=? AND "
                                     "ORDERID=?") +
                          idcondition + condition + idorder);
        // Parameters follow the order of the placeholders: base, place, the optional ID bound,
        // then the pattern of the condition.
        q.open(SqlParams{baseid_, orderid} + idparams + SqlParams{*pattern});
        const int id = q.fetch() ? int(q.toint64(0)) : 0;
        q.close();
        return id;
    };
    // Example, forward from ID 40 at ORDERID 7: this looks for a match at place 7 with an ID above
    // 40. Only if there is none does the next query look for the smallest ORDERID above 7 that has
    // a match.
    int found = atplace(orderid_, forward ? QStringLiteral(" AND ID>?") : QStringLiteral(" AND ID<?"),
                        {id_});
    int foundorder = orderid_;
    if (found == 0) {
        FbStatement q(dm_.database,
                      QStringLiteral("SELECT FIRST 1 ORDERID FROM LXELEMENTS WHERE BASEID=? AND "
                                     "ORDERID") +
                          (forward ? QStringLiteral(">?") : QStringLiteral("<?")) + condition +
                          (forward ? QStringLiteral(" ORDER BY ORDERID")
                                   : QStringLiteral(" ORDER BY ORDERID DESC")));
        q.open({baseid_, orderid_, *pattern});
        const bool any = q.fetch();
        if (any) foundorder = int(q.toint64(0));
        q.close();
        // No later (or earlier) place has a match, so the function returns 0 without moving.
        if (!any) return 0;
        // No ID bound here: every element at the new place counts.
        found = atplace(foundorder, QString(), {});
    }
    if (found == 0) return 0;
    // The position moves only on success, so a failed search can be repeated from the same place.
    id_ = found;
    orderid_ = foundorder;
    return found;
}

// ---------------------------------------------------------------- full search

QList<Citem> fullsearch(TVdatamodule& dm, int baseid, int set, const QString& text) {
    // Holds all the user's bases, or only baseid when it is one of them. A baseid that is not the
    // user's gives no bases and so no results.
    QList<Citem> bases;
    {
        TMyDataSet q(dm.database);
        QString sql = QStringLiteral(
            "SELECT ID,NAME,SET1FONTNAME,SET2FONTNAME,SET1CHARSET,SET2CHARSET FROM LXBASES "
            "WHERE USERID=?");
        SqlParams params{dm.currentuserid};
        if (baseid != 0) {
            sql += QStringLiteral(" AND ID=?");
            params << baseid;
        }
        q.open(sql + QStringLiteral(" ORDER BY ID"), params);
        while (!q.eof()) {
            Citem b;
            b.baseid = q.field("ID").asinteger();
            b.name = q.field("NAME").asstring();
            b.set1fontname = q.field("SET1FONTNAME").asstring();
            b.set2fontname = q.field("SET2FONTNAME").asstring();
            b.set1charset = q.field("SET1CHARSET").asinteger();
            b.set2charset = q.field("SET2CHARSET").asinteger();
            bases << b;
            q.next();
        }
        q.close();
    }
    QList<Citem> results;
    // Bases sharing a code page share one pattern. A nullopt entry is stored as well, so later
    // bases with that code page are skipped without encoding the text again.
    QHash<int, std::optional<QByteArray>> patterns; // by charset
    // Prepared once and reopened for each base with that base's pattern.
    FbStatement q(dm.database, QStringLiteral("SELECT ID,ELEMENT1,ELEMENT2 FROM LXELEMENTS WHERE "
                                              "BASEID=? AND ") +
                                   searchcondition(set) + QStringLiteral(" ORDER BY ORDERID,ID"));
    for (const Citem& base : bases) {
        const int charset = set == 2 ? base.set2charset : base.set1charset;
        if (!patterns.contains(charset)) patterns.insert(charset, searchpattern(text, charset));
        const std::optional<QByteArray>& pattern = patterns[charset];
        if (!pattern) continue;
        q.open({base.baseid, *pattern});
        while (q.fetch()) {
            // Each result copies its base's name, fonts and code pages so that its row can be
            // drawn alone.
            Citem item = base;
            item.id = int(q.toint64(0));
            item.element1 = q.tobytes(1);
            item.element2 = q.tobytes(2);
            results << item;
        }
        q.close();
    }
    return results;
}

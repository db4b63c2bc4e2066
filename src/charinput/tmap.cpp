/*
 * Loads one shortcut set into a Tmap and translates key presses through it. load reads the set's
 * row and its shortcuts in one joined query and drops shortcuts whose output byte has no character
 * in the set's charset. It orders the rest by shortcut id and fills the parallel keys and outputs
 * lists through append. translatekey then finds the first matching key with lookup and checks that
 * the field's charset can store the resulting character.
 */
#include "charinput/tmap.h"

#include "app/Udatamodule.h"
#include "charinput/charcodes.h"

#include <algorithm>
#include <vector>

void Tmap::clear() {
    name.clear();
    keys.clear();
    outputs.clear();
    mapid = 0;
    // 1 is also the member's initial value, so a cleared map matches a freshly constructed one.
    charset = 1;
}

void Tmap::load(TVdatamodule& dm, int id) {
    clear();
    if (id == 0) return;
    // The set's row and its shortcuts in one read: the shortcuts only of a set of the
    // logged-in user, in the order they were stored (of two for one key, the earlier wins).
    TMyDataSet& q = dm.mapquery;
    q.open(QStringLiteral("SELECT M.NAME,M.CHARSETOUTPUT,S.ID,S.CHARINPUT,S.CHAROUTPUT,"
                          "S.WITHSHIFT,S.WITHCTRL,S.WITHALT FROM LXMAPPING M LEFT JOIN "
                          "LXSHORTCUTS S ON S.MAPID=M.ID WHERE M.ID=? AND M.USERID=?"),
           {id, dm.currentuserid});
    // No row means the id is absent or the set belongs to another user; mapid stays 0.
    if (q.eof()) {
        q.close();
        return;
    }
    mapid = id;
    name = q.field("NAME").asstring();
    charset = q.field("CHARSETOUTPUT").asinteger();
    // The columns once; each reads the row the query stands on.
    const TMyField shortcut = q.field("ID"), input = q.field("CHARINPUT"),
                   outputcode = q.field("CHAROUTPUT"), shift = q.field("WITHSHIFT"),
                   ctrl = q.field("WITHCTRL"), alt = q.field("WITHALT");
    struct Trow {
        int id;
        Tkey key;
        quint8 output;
    };
    std::vector<Trow> rows;
    rows.reserve(256);
    for (; !q.eof(); q.next()) {
        // With the LEFT JOIN, a set without shortcuts still yields one row, whose S columns are
        // NULL.
        if (shortcut.isnull()) continue; // a set without shortcuts
        // Rows written elsewhere may hold any number: the low byte counts, NULL is 0.
        const quint8 output = static_cast<quint8>(outputcode.asint64() & 0xFF);
        // An output with no character in charset could never type anything, so it is not kept.
        if (!bytecharacter(charset, output).isEmpty())
            rows.push_back({shortcut.asinteger(),
                            {static_cast<quint8>(input.asint64() & 0xFF), shift.asflag(),
                             ctrl.asflag(), alt.asflag()},
                            output});
    }
    // The join returns rows in no fixed order. Sorting by id puts the earliest stored shortcut
    // first, and lookup's first-match rule then makes it win.
    std::sort(rows.begin(), rows.end(), [](const Trow& a, const Trow& b) { return a.id < b.id; });
    keys.reserve(qsizetype(rows.size()));
    outputs.reserve(qsizetype(rows.size()));
    for (const Trow& r : rows)
        append(r.key, r.output);
    q.close();
}

void Tmap::append(const Tkey& key, quint8 output) {
    keys.append(key);
    outputs.append(output);
}

quint8 Tmap::lookup(quint8 code, quint8 shift, quint8 ctrl, quint8 alt) const {
    // A linear scan over the loaded shortcuts that returns on the first match.
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const Tkey& k = keys[i];
        if (k.code == code && k.shift == shift && k.ctrl == ctrl && k.alt == alt) return outputs[i];
    }
    return 0;
}

Ttranslation translatekey(const Tmap& map, int fieldcharset, const Tkeycode& key, Tinputmode mode) {
    Ttranslation t;
    // With no set loaded, a code of 20 or below, or a code above 255, the result is none and the
    // key types as usual.
    if (map.mapid == 0 || key.code <= 20 || key.code > 255) return t;
    // Writing mode also leaves every key that is not a letter untranslated.
    if (mode == Tinputmode::writing && (key.code < 'A' || key.code > 'Z')) return t;
    const quint8 output = map.lookup(static_cast<quint8>(key.code), key.shift, key.ctrl, key.alt);
    if (output == 0) return t;
    const QString character = bytecharacter(map.charset, output);
    // This guards outputs added through append, which load's filter does not cover.
    if (character.isEmpty()) return t;
    t.character = character;
    // missing tells the caller to type nothing; the character can then be passed to
    // missingcharactermessage.
    t.kind = charsetholds(fieldcharset, character) ? Ttranslation::typed : Ttranslation::missing;
    return t;
}

QString missingcharactermessage(const QString& character, const QString& charsetname) {
    return QStringLiteral("The character \"%1\" of the set of shortcuts cannot be stored in %2 !")
        .arg(character, charsetname);
}

#include "charinput/tmap.h"

#include "app/Udatamodule.h"
#include "charinput/charcodes.h"

void Tmap::clear() {
    name.clear();
    keys.clear();
    outputs.clear();
    mapid = 0;
    charset = 1;
}

void Tmap::load(TVdatamodule& dm, int id) {
    clear();
    if (id == 0) return;
    TMyDataSet q(dm.database);
    q.open(QStringLiteral("SELECT ID,NAME,CHARSETOUTPUT FROM LXMAPPING WHERE ID=? AND USERID=?"),
           {id, dm.currentuserid});
    if (q.eof()) return;
    mapid = id;
    name = q.field("NAME").asstring();
    charset = q.field("CHARSETOUTPUT").asinteger();
    q.close();

    // In the order they were stored: of two shortcuts for one key, the earlier wins.
    q.open(QStringLiteral("SELECT CHARINPUT,CHAROUTPUT,WITHSHIFT,WITHCTRL,WITHALT FROM LXSHORTCUTS "
                          "WHERE MAPID=? AND MAPID IN (SELECT ID FROM LXMAPPING WHERE USERID=?) "
                          "ORDER BY ID"),
           {id, dm.currentuserid});
    while (!q.eof()) {
        // Rows written elsewhere may hold any number: the low byte counts, NULL is 0.
        const auto byte = [&q](QByteArrayView column) {
            return static_cast<quint8>(q.field(column).asint64() & 0xFF);
        };
        const quint8 output = byte("CHAROUTPUT");
        if (!bytecharacter(charset, output).isEmpty())
            append({byte("CHARINPUT"), q.field("WITHSHIFT").asflag(), q.field("WITHCTRL").asflag(),
                    q.field("WITHALT").asflag()},
                   output);
        q.next();
    }
    q.close();
}

void Tmap::append(const Tkey& key, quint8 output) {
    keys.append(key);
    outputs.append(output);
}

quint8 Tmap::lookup(quint8 code, quint8 shift, quint8 ctrl, quint8 alt) const {
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const Tkey& k = keys[i];
        if (k.code == code && k.shift == shift && k.ctrl == ctrl && k.alt == alt) return outputs[i];
    }
    return 0;
}

Ttranslation translatekey(const Tmap& map, int fieldcharset, const Tkeycode& key, Tinputmode mode) {
    Ttranslation t;
    if (map.mapid == 0 || key.code <= 20 || key.code > 255) return t;
    if (mode == Tinputmode::writing && (key.code < 'A' || key.code > 'Z')) return t;
    const quint8 output = map.lookup(static_cast<quint8>(key.code), key.shift, key.ctrl, key.alt);
    if (output == 0) return t;
    const QString character = bytecharacter(map.charset, output);
    if (character.isEmpty()) return t;
    t.character = character;
    t.kind = charsetholds(fieldcharset, character) ? Ttranslation::typed : Ttranslation::missing;
    return t;
}

QString missingcharactermessage(const QString& character, const QString& charsetname) {
    return QStringLiteral("The character \"%1\" of the set of shortcuts cannot be stored in %2 !")
        .arg(character, charsetname);
}

// Tmap: one loaded shortcut set, and what a key press types through it.
//
//   Tmap map;
//   map.load(dm, base.set2shortcuts);          // none: mapid stays 0 and nothing is typed
//   const Ttranslation t = translatekey(map, fieldcharset, keycodefor(...));
//   if (t.kind == Ttranslation::typed) insert(t.character);
//
// A field translates within the key press: a match replaces the field's selection and the
// key goes no further; nothing waits for a later event.
#pragma once

#include "charinput/keycodes.h"

#include <QList>
#include <QString>

class TVdatamodule;

class Tmap {
public:
    struct Tkey {
        quint8 code = 0; // CHARINPUT's low byte
        quint8 shift = 0;
        quint8 ctrl = 0;
        quint8 alt = 0;
    };

    QString name;          // NAME of the loaded set
    QList<Tkey> keys;      // in the order the set's shortcuts were stored
    QList<quint8> outputs; // CHAROUTPUT's low byte, at the position of its key
    int mapid = 0;         // 0: no set loaded
    int charset = 1;       // CHARSETOUTPUT: the code page of the outputs

    // Fills the set from the database: a set of the logged-in user, its shortcuts in the
    // order they were stored. A set id of 0, another user's set or one that is gone
    // leaves it empty with mapid 0. Shortcuts whose output stands for no character in
    // the set's charset are left out.
    void load(TVdatamodule& dm, int id);
    void clear();

    // The output code of the first shortcut for exactly this key and these modifiers, 0
    // when there is none.
    quint8 lookup(quint8 code, quint8 shift, quint8 ctrl, quint8 alt) const;
    void append(const Tkey& key, quint8 output);
};

// Where a key press is translated: a text field takes every character key, the writing
// mode of a learning session only the letters A to Z.
enum class Tinputmode { field, writing };

struct Ttranslation {
    enum Kind {
        none,    // not a shortcut: the key types what it always types
        typed,   // the key types character instead
        missing, // the shortcut's character cannot be stored in the field: nothing is typed
    };
    Kind kind = none;
    QString character;
};

// What key types through map into a field whose text is stored in fieldcharset. Keys of
// code 20 and below (Backspace, Tab, Enter, ...) are never translated.
Ttranslation translatekey(const Tmap& map, int fieldcharset, const Tkeycode& key,
                          Tinputmode mode = Tinputmode::field);

// "The character "Ä" of the set of shortcuts cannot be stored in RUSSIAN_CHARSET !"
QString missingcharactermessage(const QString& character, const QString& charsetname);

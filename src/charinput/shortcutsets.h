// Shortcut sets in the database (LXMAPPING, LXSHORTCUTS) and the rules of the dialogs that
// edit them. Every statement names the logged-in user: a set is reached only through its
// owner, whatever id a caller passes. Writers return true when they failed (the failure
// has been reported, as executequery does).
#pragma once

#include <QList>
#include <QString>

class TVdatamodule;

// A shortcut set (LXMAPPING row).
struct TMappingChoice {
    int id = 0;
    QString name;
    int charsetoutput = 0;
};

// The shortcut sets of the logged-in user, by name.
QList<TMappingChoice> usermappings(TVdatamodule& dm);
// One shortcut set of the logged-in user; false when it has none of that id.
bool getmapping(TVdatamodule& dm, int id, TMappingChoice& m);

// A new set of the logged-in user with an empty name and charset 1; its id, 0 on failure.
int addmapping(TVdatamodule& dm);
bool savemapping(TVdatamodule& dm, int id, const QString& name, int charset);
// Removes the set and its shortcuts, all or nothing.
bool deletemapping(TVdatamodule& dm, int id);

// One shortcut (LXSHORTCUTS row).
struct Tshortcut {
    int id = 0;
    int input = 0;  // key code (CHARINPUT)
    int output = 0; // character code in the set's charset (CHAROUTPUT)
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

// The shortcuts of a set of the logged-in user, by key code.
QList<Tshortcut> mappingshortcuts(TVdatamodule& dm, int mapid);
bool addshortcut(TVdatamodule& dm, int mapid, const Tshortcut& s);
bool updateshortcut(TVdatamodule& dm, int mapid, const Tshortcut& s);
bool deleteshortcut(TVdatamodule& dm, int mapid, int shortcutid);

// --- the dialogs' rules

// NAME holds 80 bytes as stored.
constexpr int mappingnamebytes = 80;
// The message for a name the set editor cannot store, "" when it can.
QString checkmappingname(const QString& name);
// The charset's name as the shortcut dialogs show it (a number not in the table: the
// first name, ANSI_CHARSET).
QString mappingcharsetname(const TVdatamodule& dm, int charset);
// The message for an output sign that is not one printable character stored as one byte
// (1..255) in charset, "" when it is; *code is then its code.
QString checkoutputsign(const TVdatamodule& dm, const QString& text, int charset, int* code);

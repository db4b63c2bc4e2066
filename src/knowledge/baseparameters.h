// TBaseParameters: a base's display parameters, one record per base (LXBASES).
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct TBaseFont {
    QString name;      // face
    int charset = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int size = 0;      // points
    int color = 0;     // 0x00BBGGRR
};

struct TBaseParameters {
    bool isnew = false;     // not stored yet
    bool modified = false;  // the base dialog was confirmed since loading
    int id = 0;
    QString name;
    int user = 0;
    int folder = 0;

    QString set1name;
    TBaseFont set1font;
    QString set2name;
    TBaseFont set2font;
    TBaseFont transcriptionfont;
    int transcriptionbackground = 0;
    int notebackground = 0;
    TBaseFont notefont;     // charset unused
    int set1background = 0;
    int set2background = 0;
    bool set1transparent = false;
    bool set2transparent = false;
    int set1shortcuts = 0;  // LXMAPPING.ID, 0 for none
    int set2shortcuts = 0;
};

// Fills every parameter field with the defaults of a new base; the flags, id, user and
// folder are left as they are. The default face, charset and style come from the
// program (the data module's defaultfontname, defaultcharset and style flags).
void setdefaultbaseparameters(TBaseParameters& p, const QString& fontname, int charset,
                              bool bold, bool italic, bool underline);

class TVdatamodule;

// Reads a base of the logged-in user from LXBASES. When the base has a row, every
// parameter is taken from it and p.id is set to id; otherwise every parameter gets its
// default and the flags, id, user and folder are left as they were.
void getbaseparameters(TVdatamodule& dm, TBaseParameters& p, int id);
// The same into the data module's current-base parameters.
void getcurrentbaseparameters(TVdatamodule& dm, int id);

// Writes p with p.user and p.folder. id < 1 inserts a new row and stores its id in p.id;
// otherwise the row id of the logged-in user is updated. Returns the base id, or 0 when
// the statement failed (it has been reported) or changed no row (no base id of the
// logged-in user).
int savebaseparameters(TVdatamodule& dm, TBaseParameters& p, int id);

// Ownership: every statement that reaches a base, its elements or its options by ID
// limits itself to the logged-in user's bases, so that another user's ID changes and
// reads nothing.
// The condition "<column> IN (the logged-in user's bases)", with one placeholder that
// takes dm.currentuserid.
QString ownbasecondition(const QString& column = QStringLiteral("BASEID"));
// Whether the base belongs to the logged-in user.
bool isownbase(TVdatamodule& dm, int baseid);

// What the element editor, the manager, the summaries and the searches need of a base.
struct TBaseSets {
    QString name;
    QString set1name;
    QString set2name;
    QString set1fontname;
    QString set2fontname;
    int set1charset = 0;
    int set2charset = 0;
    int set1shortcuts = 0;
    int set2shortcuts = 0;
    QString transcriptionfontname;
    int transcriptioncharset = 0;
};
// Fills s from the base id of the logged-in user; false (s unchanged) when there is none.
bool getbasesets(TVdatamodule& dm, int id, TBaseSets& s);

// --- the base dialog's rules

// "Tahoma, 20pt [bold] ANSI_CHARSET": face, size, styles, then the charset's name
// (DEFAULT_CHARSET for a number not in the table).
QString fontlabel(const TBaseFont& f, const QStringList& charsetnames,
                  const QList<int>& charsetnumbers);
QString fontlabel(const TBaseFont& f, const TVdatamodule& dm);
// The same without the charset: the description's font keeps none.
QString fontfacelabel(const TBaseFont& f);

// The message for the first empty name (checked as typed), or an empty text.
QString checkbasenames(const QString& name, const QString& set1name, const QString& set2name);

// The charsets of the table that a font face offers (DEFAULT_CHARSET always), in table order.
QList<int> charsetsforface(const TVdatamodule& dm, const QString& face);

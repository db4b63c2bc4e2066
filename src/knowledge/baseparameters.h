// TBaseParameters: a base's display parameters, one record per base (LXBASES).
#pragma once

#include <QString>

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

// Reads a base's parameters from LXBASES. When the base has a row, every parameter is
// taken from it and p.id is set to id; otherwise every parameter gets its default and
// the flags, id, user and folder are left as they were.
void getbaseparameters(TVdatamodule& dm, TBaseParameters& p, int id);
// The same into the data module's current-base parameters.
void getcurrentbaseparameters(TVdatamodule& dm, int id);

// The program-wide look kept in vorel.ini: the home page's background picture, the info
// panel colours and whether hover hints and the help screen at start-up are shown. Each
// change goes to the data module's copy and to the file at once.
#pragma once

#include <QImage>
#include <QString>

class TVdatamodule;

constexpr int defaultinfofontcolor = 13209;      // RGB 153, 51, 0
constexpr int defaultinfobackground = 13105149;  // RGB 253, 247, 199

// A stored colour: "0" (black is stored so), "-" or anything that is not a whole number
// reads as the default.
int colorsettingvalue(const QString& value, int fallback);

// Whether BACKGROUND names a picture of the learner's ("0" and "-" mean the built-in one).
bool iscustombackground(const QString& value);
// The file-name part of a path: the text after the last folder separator ("/" or "\").
QString backgroundname(const QString& path);

// What the GENERAL page shows when the dialog opens. Reading it also takes HINT into
// dm.hintsdisabled, so that the box and the hints agree.
struct Tgeneralpage {
    QString backgroundname; // empty: the built-in picture (no name, no "set default...")
    bool showhints = true;
    bool showtips = true;
    int infofontcolor = defaultinfofontcolor;
    int infobackground = defaultinfobackground;
};
Tgeneralpage preparegeneralpage(TVdatamodule& dm);

// The background chosen in the settings.
enum class Tbackgroundresult {
    missing,    // no such file: nothing stored
    unreadable, // not a bitmap: the path is stored all the same (the start-up loader may read it)
    loaded,     // image holds the picture as a 32-bit image; the path is stored
};
struct Tbackground {
    Tbackgroundresult result = Tbackgroundresult::missing;
    QImage image;
};
Tbackground choosebackground(TVdatamodule& dm, const QString& path);
// "set default...": the built-in picture from the next start on.
void setdefaultbackground(TVdatamodule& dm);

// The info colours: the data module's copy and the file. "set default..." stores "-" and
// takes the default.
enum class Tinfocolor { font, background };
void setinfocolor(TVdatamodule& dm, Tinfocolor which, int color);
void setdefaultinfocolor(TVdatamodule& dm, Tinfocolor which);
int infocolor(const TVdatamodule& dm, Tinfocolor which);

// The two boxes: showing is the opposite of the stored flag ("1": off).
void setshowhints(TVdatamodule& dm, bool show);
void setshowtips(TVdatamodule& dm, bool show);

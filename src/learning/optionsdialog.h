// What the learning options dialog and its two record editors do, without widgets: the
// dialog's working copies of one direction's options, its actions with their questions,
// the condition lines its grids show, and the limits of the editors' arrows.
#pragma once

#include "learning/learningoptions.h"

#include <QList>
#include <QString>
#include <QStringList>

class TVdatamodule;

// A piece of a condition line: fixed words (navy) or a variable part (red).
struct Tconditionpart {
    QString text;
    bool variable = false;
    bool operator==(const Tconditionpart&) const = default;
};

// One line of a conditions grid: the condition, the arrow with its delay, the outcome.
struct Tconditionline {
    bool heading = false;  // "if first answer = ... and": no arrow, opens no editor
    bool indented = false; // a second-answer line under its heading
    QList<Tconditionpart> condition;
    int delay = -1; // days written over the arrow; -1: no arrow
    QList<Tconditionpart> outcome;
    QString text() const; // all parts joined, the arrow as " -> n days -> "
};

// "1 day", "n days".
QString delaytext(int days);
// An output stage as the grids write it: its stage name, or "remembered" beyond the stages.
QString outputstagetext(int stage, int countofstages);

// A learning table entry: first and second answer, and which table.
struct Tlearningentry {
    int first = 0;
    int second = 0;
    bool oneanswer = false;
    bool valid = false;
};

class Tlearningoptionsmodel {
public:
    // Copies the data module's current records of direction (0 or 1).
    Tlearningoptionsmodel(TVdatamodule& dm, int direction);

    int direction() const { return direction_; }
    Tlearningoptions learning;
    Tretainingoptions retaining;

    // The actions; each asks its question first. True when something changed.
    bool countofanswersup();
    bool countofanswersdown();
    void toggleonlysuccessive();
    bool stagesup();
    bool stagesdown();
    bool loadlearningdefaults();
    bool loadretainingdefaults();
    // File choosers and files; errors are shown. True when the copies changed (also in
    // part, when a file broke off after some values).
    bool loadfromfile();
    bool savetofile();
    // OK: asks, stores both records of the current base and direction in one transaction
    // and copies them into the data module. True when the dialog may close with OK;
    // false when the user cancelled or storing failed (it was reported).
    bool confirm();

    QList<Tconditionline> learninglines() const;
    QList<Tconditionline> retaininglines() const;
    // What a line of the learning grid edits; not valid for a heading or past the end.
    Tlearningentry learningentryatline(int line) const;
    // The retaining record (0-based) a line edits, -1 past the end.
    int retainingrecordatline(int line) const;

    // The texts the data module names the marks with.
    const QStringList& marknames() const { return marknames_; }

private:
    bool ask(const QString& question);

    TVdatamodule& dm_;
    int direction_;
    QStringList marknames_;
};

// --- the record editors' arrows (MAXDELAY: learningoptions.h)
int delayup(int delay);
// learningeditor: the learning editor leaves a 0 at 0, the retaining editor makes it 1.
int delaydown(int delay, bool learningeditor);
// Up to countofstages + 1, which means remembered.
int outputstageup(int stage, int countofstages);
int outputstagedown(int stage);
int repetitionsup(int repetitions);
int repetitionsdown(int repetitions);
// The output stage as an editor shows it: "Remembered" beyond the stages when the editor
// opened with it, "remembered" once the up arrow reached it.
QString editoroutputstagetext(int stage, int countofstages, bool asopened);

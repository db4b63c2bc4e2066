// The element editor's rules without widgets: the advanced page (the learning state of
// one direction, what it shows and how its buttons change it) and the checks of OK
// (empty texts, characters a set's code page lacks, texts too long for their columns).
#pragma once

#include "knowledge/myelements.h"

#include <QDate>
#include <QString>

class TVdatamodule;

// The bounds of one direction: the options of the edited base.
struct Teditorlimits {
    int countofanswers = 2; // learning options
    int countofstages = 4;  // retaining options
};
// The limits of both directions of a base, from its stored options.
void loadeditorlimits(TVdatamodule& dm, int baseid, Teditorlimits limits[2]);

// "-", "LEARNING", "RETAINING", "REMEMBERED".
QString elementstatusname(int status);

// What the advanced page shows for one direction.
struct Tdirectionview {
    QString status;
    bool progressshown = false;      // status 1 (learning progress) or 2 (stage progress)
    int progress = 0;                // percent
    bool stageprogressshown = false; // status 2
    QString required;                // "repetition in session: " and the count required
    bool successive = false;
    bool stageshown = false; // status 2
    QString stage;           // a stage of 0 shown as stage 1
    bool nextactivityshown = false;
    QString nextactivity;     // "IN 3  DAY(S) "
    QString nextactivitydate; // "(" + short date + ")"
    QString repetition;
};

// Brings direction d of the record within its limits: a current repetition or a stage
// count out of range is brought into it, a retaining direction without a stage gets
// stage I due today. The page shows a direction so; a stored value that the learner does
// not change on the page is written back as it was read.
void settledirection(Myelement& e, int d, const Teditorlimits& limits, int today);
// What the page shows for direction d: the direction as settledirection would leave
// it. The record itself is not changed.
Tdirectionview refreshdirection(const Myelement& e, int d, const Teditorlimits& limits, int today);

// The advanced page's buttons.
enum class Teditoraction {
    statusup,
    statusdown,
    progressup,
    progressdown,
    requiredup,
    requireddown,
    togglesuccessive,
    stageup,
    stagedown,
    nextactivityup,
    nextactivitydown,
    repetitionup,
    repetitiondown,
};
// Changes direction d of the record as the page shows it (settled): the values the
// change alters are taken into the record, the others stay as they were.
void applyeditoraction(Myelement& e, int d, Teditoraction action, const Teditorlimits& limits,
                       int today);
// A day chosen in the calendar (a day number above 1): that day when it is today or
// later, otherwise today; taken as applyeditoraction takes a change.
void setcalendarday(Myelement& e, int d, int day, const Teditorlimits& limits, int today);

// --- OK

// The texts as typed, and the sets' names and charsets they are stored in.
struct Teditortexts {
    QString element1;
    QString element2;
    QString transcription;
    QString sound;
    QByteArray description; // RTF as it will be stored ("" for none)
};
struct Teditorsets {
    QString set1name;
    QString set2name;
    int set1charset = 0;
    int set2charset = 0;
    int transcriptioncharset = 0;
};

// The message for an empty set 1 or set 2 text (checked trimmed, set 1 first), else "".
QString checkelementtexts(const Teditortexts& t, const Teditorsets& s);

// Encodes the texts into e (element texts trimmed, the transcription as typed, the sound
// path trimmed, the description). missing: the characters each code page lacks, as a
// message for the user ("" when every character can be stored). toolong: the message
// for the first text longer than its column, "" when all fit.
void encodeelementtexts(const Teditortexts& t, const Teditorsets& s, Myelement& e, QString* missing,
                        QString* toolong);

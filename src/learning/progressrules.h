// An element's learning state in one direction and the rules that move it: the
// scheduling rule run on every assessed answer, the manual corrections of a session,
// the progress figures. Pure functions of their arguments: no database, no widgets.
#pragma once

#include "learning/learningoptions.h"

#include <QByteArray>
#include <QString>

// Element status per direction.
enum Telementstatus {
    STATUSNEW = 0,
    STATUSLEARNING = 1,
    STATUSRETAINING = 2,
    STATUSREMEMBERED = 3
};

// One element of a running session in one direction.
struct Tlearningelement {
    int answers = 0;                         // answers committed in the current phase
    bool loaded = false;                     // the state below has been read from the database
    QString direction = QStringLiteral("1"); // column suffix: "1" direction 0, "2" direction 1
    bool passed = false; // completed its learning phase or retaining stage in this session
    int id = 0;
    int orderid = 0;

    QByteArray question;    // in the question set's code page
    QByteArray answer;      // in the answer set's code page
    QByteArray description; // rich text
    QByteArray transcription;
    QString sound; // path

    int status = STATUSNEW;
    int loadedstatus = STATUSNEW; // as read from the database; fixed for the session
    int rightcount = 0;           // net right answers in the learning phase, this session
    int stage = 0;
    double nextactivity = 0; // day number; 0 when not set
    int repetition = 0;      // carried unchanged
    int retaincount = 0;     // right answers counted in the current repetition
    int retainrequired = 0;  // right answers the repetition requires
    bool retainsuccessive = false;
    int countofanswers = 0; // copy of the direction's count of answers
    int successiverun = 0;  // right answers since the last wrong one
    int firstanswer = 2;
    int secondanswer = 2;
};

// The direction number (0 or 1) of a record, from its column suffix; -1 when invalid.
int elementdirection(const Tlearningelement& e);

// --- the progress value stored in INITIALVALUE: flag * 64 + required * 8 + counted
int packprogress(int counted, int required, bool successive);
void unpackprogress(int packed, int& counted, int& required, bool& successive);

// Steps after reading a row: e holds the stored columns (status in status and
// loadedstatus, CURRENTREPETITION in rightcount, stage, nextactivity, repetition,
// firstanswer, secondanswer); packed is INITIALVALUE. Moves a learning element's
// answer count into answers, clears a new element, settles a retaining element's
// stage and progress against the current options, and sets loaded.
void settleloadedstate(Tlearningelement& e, int packed, const Tlearningoptions& learning,
                       const Tretainingoptions& retaining);

// The value stored in CURRENTREPETITION: answers while learning, rightcount otherwise.
int storedcurrentrepetition(const Tlearningelement& e);

// The scheduling rule: the state after answering with mark (0..4) on day today.
// Choosing another mark for the same answer is computed again from the same before
// state, so only the last mark chosen counts. A mark outside 0..4 changes nothing.
Tlearningelement markelement(const Tlearningelement& before, int mark,
                             const Tlearningoptions& learning, const Tretainingoptions& retaining,
                             int today);

// --- manual corrections of an after state (the session's correction arrows)
void sessionprogressdown(Tlearningelement& after);
// before: the state before the answer (its stage is the one a retaining pass leaves).
void sessionprogressup(const Tlearningelement& before, Tlearningelement& after,
                       const Tlearningoptions& learning, const Tretainingoptions& retaining,
                       int today);
void nextstageup(Tlearningelement& after, const Tretainingoptions& retaining);
void nextstagedown(Tlearningelement& after, const Tretainingoptions& retaining, int today);
void nextactivityup(Tlearningelement& after, int today);
void nextactivitydown(Tlearningelement& after, int today);
// A day chosen in the calendar: that day when it is today or later, otherwise today.
void setnextactivityday(Tlearningelement& after, int day, int today);
// F5: remembered at once.
void markremembered(Tlearningelement& after);

// --- progress shown for an element, whole percents 0..100
int sessionprogress(const Tlearningelement& e);
int totalprogress(const Tlearningelement& e, const Tretainingoptions& retaining);

// Whether an element in the retaining phase is due on day today.
bool isdue(int status, double nextactivity, int today);

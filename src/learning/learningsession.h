// Tlearningsession: one running learning session without its widgets. It builds the
// queue of elements, cycles through it in groups, takes in new material one element at a
// time, counts the committed answers, keeps the history, and at the end stores the states
// of the elements answered in this session in one transaction. The rules of the typed
// answer and the texts of the progress display and status line are here too; the view
// is learning/ui/Ulearning.
#pragma once

#include "learning/progressrules.h"
#include "learning/sessionplan.h"

#include <QHash>
#include <QList>
#include <QString>

class TVdatamodule;

// One committed answer, as the history dialog lists it.
struct Chistoryitem {
    QByteArray question; // in the question set's code page
    QByteArray answer;   // in the answer set's code page
    QString typedanswer;
    double when = 0; // date-time
    int mark = 0;
};

class Tlearningsession {
public:
    QString direction = QStringLiteral("1"); // column suffix: "1" direction 0, "2" direction 1
    int kind = SESSIONNEW;
    bool addingnew = false; // new elements are still being taken in
    QList<Tlearningelement> queue;    // still in play, in order
    QList<Tlearningelement> donelist; // passed and left, in the order they left
    int position = 0;                 // index in the queue of the element shown
    int steps = 0;                    // elements shown since the cycle last jumped back
    int sessiontotal = 0;             // elements taken into the session
    int answers = 0, right = 0, wrong = 0;
    double start = 0; // date-time
    int baseid = 0;
    int elementsingroup = 20; // G, the length of a repetitions cycle
    QList<Chistoryitem> history;

    int directionnumber() const { return direction == QLatin1String("2") ? 1 : 0; }

    // Builds the queue for base b (everything else starts afresh): the selection in its
    // order when selected is not empty; otherwise by kind: the first new element, every
    // element in the learning phase, or every element due on day today, in ORDERID order.
    void build(TVdatamodule& dm, int base, int directionnumber, int kind,
               const QList<int>& selected, int group, int today, double now);

    // The record at the position; nullptr when the position names none.
    Tlearningelement* current();
    // Reads the record at the position the first time it is shown (texts, state). A
    // failing read throws FbError.
    void loadcurrent(TVdatamodule& dm);

    // Commits an answer: after is the shown element's after-state, mark the mark chosen.
    // Counts the answer (the record's, the session's, right or wrong), records it in the
    // history and puts after in the queue at the position.
    void commit(Tlearningelement after, int mark, const QString& typedanswer, double now);

    // Moves on to the next element after a committed answer: takes in the next new
    // element while adding new material, otherwise moves along the cycle, dropping a
    // record that passed into the donelist. False when no element is left. A failing read
    // of the next new element throws FbError.
    bool takenext(TVdatamodule& dm);

    // STOP: no more new material.
    void stop() { addingnew = false; }

    // Elements that passed and left the queue.
    int learned() const { return sessiontotal - int(queue.size()); }
    // Answers committed for element id in this session.
    int answeredinsession(int id) const { return answered_.value(id); }

    // What a save writes: every record of the donelist, then every record of the queue
    // that received an answer in this session (loaded ones only).
    QList<Tlearningelement> recordstostore() const;

private:
    Tlearningelement newrecord(int id, int orderid) const;
    // The first new element after ORDERID order (all when first); false when none.
    bool nextnew(TVdatamodule& dm, bool first, int order, int& id, int& orderid) const;

    QHash<int, int> answered_;
};

// Stores every record of recordstostore() in one transaction. True when all were
// written; false (the failure was reported, nothing was changed) otherwise.
bool storesession(TVdatamodule& dm, const Tlearningsession& s);

// --- the typed answer (writing mode)

// Whether c may be typed into an answer: no control characters.
bool typablecharacter(QChar c);
// Backspace: a text longer than the answer is cut to its length; then everything from
// the first character that differs from the answer is cut; when nothing was cut, the last
// character goes. An empty text stays empty.
QString typedbackspace(const QString& typed, const QString& answer);
// The mark chosen when the answer is shown: "very bad" when a typed answer differs from
// the answer, "very good" otherwise.
int preselectedmark(bool writing, const QString& typed, const QString& answer);
// The mark of a key 1..5 ("1" very good .. "5" very bad); -1 for any other key code.
int markforkey(int key);

// --- the progress display and the status line

// "Current stage: II  Progress:" ("-" for stage 0).
QString currentstagetext(const Tlearningelement& before);
// Whether the after-state has passed as far as the display goes: the next-stage panel
// shows only then.
bool progressshowsnext(const Tlearningelement& after);

struct Tprogressview {
    int totalprogress = 0;   // VItotalprogress
    int sessionprogress = 0; // VIcurrentprogress
    QString currentstage;    // VLcurrentstage
    bool nextstage = false;  // VPnextstage shown
    QString stage;           // VLstage
    bool date = false;       // VPnextstagedate shown
    int days = 0;            // VLnextactivity
    QString datetext;        // VLnextactivitydate: "(" short date ")"

    // shortdateformat: the locale's short date format (QLocale::dateFormat).
    static Tprogressview compute(const Tlearningelement& before, const Tlearningelement& after,
                                 const Tretainingoptions& retaining, int today,
                                 const QString& shortdateformat);
};

// " Answering mode   ||   Learned 3 / 10   ||   Current set of shortcuts: none".
// shortcutset: the name of the set in use for the answer's set, empty for none.
QString sessionstatusline(bool answerphase, int learned, int total, const QString& shortcutset);

/*
 * Runs one learning session over a queue of element records. build fills the queue from the
 * database by session kind or from a selection. For each element shown, loadcurrent reads its
 * state once, commit writes the after-state back and counts the answer, and takenext either takes
 * in the next new element or moves around the cycle, sending passed records to the donelist.
 * storesession then writes what recordstostore picks, in one transaction. The free functions hold
 * the typed-answer rules and the texts and values of the progress panel and status line.
 */
#include "learning/learningsession.h"

#include "app/Udatamodule.h"
#include "app/lxdatetime.h"
#include "app/prompter.h"
#include "learning/elementstate.h"
#include "mainwindow/viewertext.h"

#include <QDate>
#include <algorithm>
#include <cmath>

namespace {

// A mark matching neither this pair nor wrongmark's raises only the answer counts in commit, not
// right or wrong.
bool rightmark(int mark) {
    return mark == MARKVERYGOOD || mark == MARKGOOD;
}

bool wrongmark(int mark) {
    return mark == MARKBAD || mark == MARKVERYBAD;
}

} // namespace

// The record carries only the column suffix, ID and ORDERID and stays unloaded until loadcurrent
// reads it, so recordstostore skips it until then.
Tlearningelement Tlearningsession::newrecord(int id, int orderid) const {
    Tlearningelement e;
    e.direction = direction;
    e.id = id;
    e.orderid = orderid;
    return e;
}

bool Tlearningsession::nextnew(TVdatamodule& dm, bool first, int order, int& id,
                               int& orderid) const {
    // The first row only: the base's ORDERID index walks to it without reading the rest.
    QString sql = QStringLiteral("SELECT FIRST 1 ID,ORDERID FROM LXELEMENTS WHERE BASEID=? AND "
                                 "STATUS%1=0")
                      .arg(direction);
    SqlParams params{baseid};
    // With first false, only rows past the given ORDERID qualify, so repeated calls walk the new
    // elements one at a time in ORDERID order.
    if (!first) {
        sql += QStringLiteral(" AND ORDERID>?");
        params << order;
    }
    sql += QStringLiteral(" ORDER BY ORDERID");
    TMyDataSet& q = dm.sharedquery3;
    q.open(sql, params);
    const bool found = !q.eof();
    if (found) {
        id = q.field("ID").asinteger();
        orderid = q.field("ORDERID").asinteger();
    }
    // The shared query is closed whether or not a row came, leaving it free for other callers.
    q.close();
    return found;
}

void Tlearningsession::build(TVdatamodule& dm, int base, int directionnumber, int sessionkind,
                             const QList<int>& selected, int group, int today, double now) {
    // Direction number 1 gives the suffix "2" and any other number gives "1"; the suffix is
    // appended to the STATUS and NEXTACTIVITY column names.
    direction = directionnumber == 1 ? QStringLiteral("2") : QStringLiteral("1");
    kind = sessionkind;
    baseid = base;
    // A group below 1 is raised to 1, so the cycle length in takenext is always positive.
    elementsingroup = std::max(group, 1);
    queue.clear();
    donelist.clear();
    history.clear();
    answered_.clear();
    position = steps = sessiontotal = answers = right = wrong = 0;
    addingnew = false;
    start = now;

    if (!selected.isEmpty()) {
        // Selected IDs enter with ORDERID 0 in the caller's order, and addingnew stays false
        // whatever the kind.
        for (int id : selected) queue.append(newrecord(id, 0));
    } else if (kind == SESSIONNEW) {
        int id = 0, orderid = 0;
        // addingnew is set only when a new element exists; with none the queue stays empty and
        // takenext returns false.
        if (nextnew(dm, true, 0, id, orderid)) {
            queue.append(newrecord(id, orderid));
            addingnew = true;
        }
    } else {
        QString sql = QStringLiteral("SELECT ID,ORDERID FROM LXELEMENTS WHERE BASEID=? AND STATUS") +
                      direction;
        SqlParams params{base};
        // Repetitions take status-2 elements whose next activity is today or earlier; any other
        // kind takes every status-1 element.
        if (kind == SESSIONREPETITIONS) {
            sql += QStringLiteral("=2 AND NEXTACTIVITY") + direction + QStringLiteral("<=?");
            params << today;
        } else {
            sql += QStringLiteral("=1");
        }
        sql += QStringLiteral(" ORDER BY ORDERID");
        FbStatement q(dm.database, sql);
        q.open(params);
        while (q.fetch())
            queue.append(newrecord(static_cast<int>(q.toint64(0)), static_cast<int>(q.toint64(1))));
        q.close();
    }
    // takenext raises this for each new element taken in, and learned() subtracts the queue size
    // from it.
    sessiontotal = int(queue.size());
}

Tlearningelement* Tlearningsession::current() {
    if (position < 0 || position >= queue.size()) return nullptr;
    return &queue[position];
}

void Tlearningsession::loadcurrent(TVdatamodule& dm) {
    Tlearningelement* e = current();
    if (e && !e->loaded) loadelementstate(dm, *e);
}

// after comes by value: the history takes its texts, its answer counter is raised, and it replaces
// the record at the position only if one is there.
void Tlearningsession::commit(Tlearningelement after, int mark, const QString& typedanswer,
                              double now) {
    history.append({after.question, after.answer, typedanswer, now, mark});
    ++after.answers;
    ++answers;
    if (rightmark(mark)) ++right;
    if (wrongmark(mark)) ++wrong;
    ++answered_[after.id];
    if (Tlearningelement* e = current()) *e = after;
}

bool Tlearningsession::takenext(TVdatamodule& dm) {
    if (queue.isEmpty()) return false;
    // While adding, the shown record is the last one; it goes to the donelist only if it passed,
    // otherwise it stays for the cycle.
    if (addingnew) {
        const int order = queue.last().orderid;
        if (queue.last().passed) donelist.append(queue.takeLast());
        int id = 0, orderid = 0;
        if (nextnew(dm, false, order, id, orderid)) {
            queue.append(newrecord(id, orderid));
            ++sessiontotal;
            position = int(queue.size()) - 1;
            return true;
        }
        // No new element is left, so the cycle below continues from the current position.
        addingnew = false;
    }
    // The cycle. A position past the end (its record left) counts as past the end.
    if (position >= 0 && position < queue.size() && queue[position].passed)
        donelist.append(queue.takeAt(position));
    else
        ++position;
    if (queue.isEmpty()) return false;
    // A removal at the end or a step past the last record wraps the cycle to the first record.
    if (position < 0 || position >= queue.size()) position = 0;
    // Example: G 2, five records, position 1: once steps reaches 3, the position goes back three
    // places, to 0, then 4, then 3.
    ++steps;
    const int g = elementsingroup;
    if (steps > g && queue.size() > g) {
        // Back over the last G + 1 positions, from the first record round to the last.
        for (int i = 0; i <= g; ++i) {
            --position;
            if (position < 0) position = int(queue.size()) - 1;
        }
        steps = 0;
    }
    return true;
}

// Donelist records come first in the order they left, then queue records in queue order; unloaded
// records are never stored.
QList<Tlearningelement> Tlearningsession::recordstostore() const {
    QList<Tlearningelement> records;
    for (const Tlearningelement& e : donelist)
        if (e.loaded) records << e;
    for (const Tlearningelement& e : queue)
        if (e.loaded && answered_.value(e.id) > 0) records << e;
    return records;
}

bool storesession(TVdatamodule& dm, const Tlearningsession& s) {
    try {
        FbTransaction tra(dm.database);
        Telementstatewriter writer(dm);
        // An element removed meanwhile (by another copy of the program) has no row left
        // to write: the others are saved all the same.
        for (const Tlearningelement& e : s.recordstostore())
            if (!writer.store(e) && writer.failed()) return false; // reported; rolled back
        tra.commit();
        return true;
    } catch (const FbError& e) {
        dm.showprompt(false, QStringLiteral("Executing query error - ") + e.message());
        return false;
    }
}

// --- the typed answer

bool typablecharacter(QChar c) {
    return c.category() != QChar::Other_Control && !c.isNull();
}

// Example with answer "house": "hoxse" becomes "ho", "hou" becomes "ho", and "houses" becomes
// "house", because the cut to length already changed the text.
QString typedbackspace(const QString& typed, const QString& answer) {
    if (typed.isEmpty()) return typed;
    QString t = typed.size() > answer.size() ? typed.left(answer.size()) : typed;
    const qsizetype wrong = firstwrongcharacter(t, answer);
    if (wrong >= 0) t.truncate(wrong);
    if (t.size() == typed.size()) t.chop(1);
    return t;
}

int preselectedmark(bool writing, const QString& typed, const QString& answer) {
    return writing && typed != answer ? MARKVERYBAD : MARKVERYGOOD;
}

int markforkey(int key) {
    // '1' gives 0 and '5' gives 4, mark indexes counted from 0.
    return key >= '1' && key <= '5' ? key - '1' : -1;
}

// --- the progress display

QString currentstagetext(const Tlearningelement& before) {
    return QStringLiteral("Current stage: ") +
           (before.stage == 0 ? QStringLiteral("-") : stagename(before.stage)) +
           QStringLiteral("  Progress:");
}

bool progressshowsnext(const Tlearningelement& after) {
    if (after.status <= STATUSLEARNING)
        return after.rightcount >= std::max(after.countofanswers, 1);
    // An element repeated in its retaining phase (or a remembered one) until it passes.
    if (after.loadedstatus >= STATUSRETAINING && !after.passed)
        return after.retaincount >= after.retainrequired;
    return true;
}

Tprogressview Tprogressview::compute(const Tlearningelement& before, const Tlearningelement& after,
                                     const Tretainingoptions& retaining, int today,
                                     const QString& shortdateformat) {
    Tprogressview v;
    v.currentstage = currentstagetext(before);
    v.totalprogress = ::totalprogress(after, retaining);
    v.sessionprogress = ::sessionprogress(after);
    v.nextstage = progressshowsnext(after);
    // With the panel hidden, stage, date, days and datetext keep their defaults.
    if (!v.nextstage) return v;
    v.stage = after.status == STATUSRETAINING    ? stagename(after.stage)
              : after.status == STATUSREMEMBERED ? QStringLiteral("remembered")
                                                 : QStringLiteral("-");
    v.date = after.status == STATUSRETAINING;
    if (v.date) {
        // Whole days; a next activity of 0 is today.
        const double next = after.nextactivity == 0 ? today : after.nextactivity;
        // The day is floored and held between today and 3000000, so days is never negative.
        // Example: today 45000 and next activity 45003.7 give days 3.
        const int day = static_cast<int>(std::clamp(std::floor(next), double(today), 3000000.0));
        v.days = day - today;
        v.datetext =
            QStringLiteral("(") + fromdaynumber(day).toString(shortdateformat) + QStringLiteral(")");
    }
    return v;
}

QString sessionstatusline(bool answerphase, int learned, int total, const QString& shortcutset) {
    return (answerphase ? QStringLiteral(" Assessing mode | ")
                        : QStringLiteral(" Answering mode   ||   ")) +
           QStringLiteral("Learned ") + QString::number(learned) + QStringLiteral(" / ") +
           QString::number(total) + QStringLiteral("   ||   Current set of shortcuts: ") +
           (shortcutset.isEmpty() ? QStringLiteral("none") : shortcutset);
}

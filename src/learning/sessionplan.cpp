/*
 * Reads and stores a base's session settings in LXBASES, turns element counts into what the start
 * dialog shows, and fills the selection list for one kind of session. The counts come from
 * SummaryCounts and countelementsbystatus rather than from the element rows. readstartsettings and
 * readmoreoptions both use the data module's sharedquery1, each opening and closing it within the
 * call. loadsessionsettings runs both reads and copies their results into the data module.
 * fillselection builds a statement whose column names end in the direction's suffix.
 */
#include "learning/sessionplan.h"

#include "app/Udatamodule.h"
#include "mainwindow/homelogic.h"

#include <algorithm>

namespace {

QString n(int v) {
    return QString::number(v);
}

} // namespace

// Any direction but 1 counts as 0. The per-status count is asked with -1 for the total and 0 for
// the elements to learn.
Tsessioncounts countelements(TVdatamodule& dm, int base, int direction, int today) {
    // From the counts the database keeps per base, direction, status and due day: a few
    // rows instead of every element of a large base.
    const int d = direction == 1 ? 1 : 0;
    const SummaryCounts s = SummaryCounts::read(dm, base, today);
    Tsessioncounts c;
    c.total = countelementsbystatus(dm, base, d, -1);
    c.tolearn = countelementsbystatus(dm, base, d, 0);
    c.outstanding = s.learning[d];
    c.today = s.due[d];
    c.remembered = s.learned[d];
    return c;
}

Tstartview Tstartview::compute(const Tsessioncounts& c) {
    Tstartview v;
    v.outstanding = c.outstanding != 0;
    v.repetitions = c.today != 0;
    v.newmaterial = c.tolearn != 0;
    // The focus goes to the first kind that has elements, in this order: outstanding, repetitions,
    // new. For example, outstanding 0, today 3 and tolearn 5 give repetitions.
    if (v.outstanding)
        v.focus = Tstartfocus::outstanding;
    else if (v.repetitions)
        v.focus = Tstartfocus::repetitions;
    else if (v.newmaterial)
        v.focus = Tstartfocus::newmaterial;
    v.info = QStringLiteral(" Total: ") + n(c.total) + QStringLiteral(" | To learn: ") +
             n(c.tolearn) + QStringLiteral(" | Outstanding elements: ") + n(c.outstanding) +
             QStringLiteral(" | Today repetitions: ") + n(c.today);
    // This test comes first, so a base with total 0 and remembered 0 gets the "All material"
    // message rather than the "no material" one.
    if (c.remembered == c.total)
        v.message = QStringLiteral(
            "All material in the base was remembered at chosen learning direction !");
    else if (v.focus == Tstartfocus::none)
        v.message = QStringLiteral(
            "There is no material to learn for today at chosen learning direction !");
    return v;
}

Tstartsettings readstartsettings(TVdatamodule& dm, int base) {
    Tstartsettings s;
    TMyDataSet& q = dm.sharedquery1;
    q.open(QStringLiteral("SELECT LEARNINGDIRECTION,WRITING,ONLYSELECTEDITEMS FROM LXBASES "
                          "WHERE ID=? AND USERID=?"),
           {base, dm.currentuserid});
    // When no row matches, for example a base that is not the current user's, the defaults of
    // Tstartsettings are returned.
    if (!q.eof()) {
        s.direction = q.field("LEARNINGDIRECTION").asinteger() == 1 ? 1 : 0;
        s.writing = q.field("WRITING").asflag();
        s.onlyselected = q.field("ONLYSELECTEDITEMS").asflag();
    }
    q.close();
    return s;
}

bool storestartsettings(TVdatamodule& dm, int base, const Tstartsettings& s) {
    // executequery's result is negated, so it is read as true when the statement failed.
    return !dm.executequery(
        QStringLiteral("UPDATE LXBASES SET LEARNINGDIRECTION=?,WRITING=?,ONLYSELECTEDITEMS=? "
                       "WHERE ID=? AND USERID=?"),
        {s.direction == 1 ? 1 : 0, s.writing ? 1 : 0, s.onlyselected ? 1 : 0, base,
         dm.currentuserid});
}

int readlearningdirection(TVdatamodule& dm, int base) {
    return readstartsettings(dm, base).direction;
}

int clampelementsingroup(int stored) {
    return std::clamp(stored, MINELEMENTSINGROUP, MAXELEMENTSINGROUP);
}

Tmoreoptions readmoreoptions(TVdatamodule& dm, int base) {
    Tmoreoptions o;
    TMyDataSet& q = dm.sharedquery1;
    q.open(QStringLiteral(
               "SELECT ERRORSOUND,ERRORFONTCOLOR,ELEMENTSINGROUP FROM LXBASES WHERE ID=? AND "
               "USERID=?"),
           {base, dm.currentuserid});
    if (!q.eof()) {
        o.errorsound = q.field("ERRORSOUND").asflag();
        o.errorfontcolor = q.field("ERRORFONTCOLOR").asinteger();
        // The group size is clamped both here and when storing, so a stored 0 reads as 1 and 300
        // reads as 255.
        o.elementsingroup = clampelementsingroup(q.field("ELEMENTSINGROUP").asinteger());
    }
    q.close();
    return o;
}

bool storemoreoptions(TVdatamodule& dm, int base, const Tmoreoptions& o) {
    return !dm.executequery(
        QStringLiteral("UPDATE LXBASES SET ERRORSOUND=?,ERRORFONTCOLOR=?,ELEMENTSINGROUP=? "
                       "WHERE ID=? AND USERID=?"),
        {o.errorsound ? 1 : 0, o.errorfontcolor, clampelementsingroup(o.elementsingroup), base,
         dm.currentuserid});
}

void loadsessionsettings(TVdatamodule& dm, int base, int kind) {
    // sessionkind is set before the reads, and the six settings then overwrite the data module's
    // values.
    dm.sessionkind = kind;
    const Tstartsettings s = readstartsettings(dm, base);
    const Tmoreoptions o = readmoreoptions(dm, base);
    dm.learningdirection = s.direction;
    dm.writingmode = s.writing;
    dm.onlyselecteditems = s.onlyselected;
    dm.errorsound = o.errorsound;
    dm.errorfontcolor = o.errorfontcolor;
    dm.elementsingroup = o.elementsingroup;
}

void fillselection(Myselectedelements& list, TVdatamodule& dm, int base, int direction, int kind,
                   int today) {
    // Suffix "2" for direction 1 and "1" otherwise selects the STATUS and NEXTACTIVITY columns of
    // that direction.
    const QString d = direction == 1 ? QStringLiteral("2") : QStringLiteral("1");
    QString sql =
        QStringLiteral("SELECT ID,ELEMENT1,ELEMENT2 FROM LXELEMENTS WHERE BASEID=? AND STATUS") + d;
    SqlParams params{base};
    // Repetitions take status 2 due on or before today, with today bound after base. Outstanding
    // takes status 1. Any other kind, including SESSIONNEW, takes status 0.
    if (kind == SESSIONREPETITIONS) {
        sql += QStringLiteral("=2 AND NEXTACTIVITY") + d + QStringLiteral("<=?");
        params << today;
    } else {
        sql += kind == SESSIONOUTSTANDING ? QStringLiteral("=1") : QStringLiteral("=0");
    }
    sql += QStringLiteral(" ORDER BY ORDERID");
    FbStatement q(dm.database, sql);
    q.open(params);
    list.read(q);
    q.close();
}

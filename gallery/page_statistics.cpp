// Gallery pages of the statistics: every page and both summaries, at sizes from 640 x 400
// to 1920 x 1080, with no elements, one, and a million (figures handed in), long set names
// in a narrow window and ten thousand logged sessions.
#include "gallery.h"

#include "app/lxdatetime.h"
#include "knowledge/samplebases.h"
#include "mainwindow/ui/Umyform.h"
#include "statistics/ui/Udifficultelements.h"
#include "statistics/ui/Ufrepetitions.h"
#include "statistics/ui/Uformanalyseprogress.h"
#include "statistics/ui/Ugeneralsummary.h"
#include "statistics/ui/Umanagergeneralsummary.h"
#include "statistics/ui/Ushowelements.h"
#include "statistics/ui/Usessions.h"
#include "statistics/ui/Usummary.h"
#include "statistics/ui/statisticsviews.h"
#include "support/testdatabase.h"

#include <QTabWidget>

namespace {

// A base of the gallery user with these set names, made current.
TVdatamodule& currentbase(const QString& name, const QString& set1, const QString& set2) {
    TVdatamodule& dm = gallerydatabase().dm();
    // Looks the base up by user and name; an empty result gives 0.
    dm.sharedquery1.open("SELECT ID FROM LXBASES WHERE USERID=? AND NAME=?", {dm.currentuserid, name});
    int base = dm.sharedquery1.eof() ? 0 : dm.sharedquery1.field("ID").asinteger();
    dm.sharedquery1.close();
    // Inserted only when missing, so each name gives one base per user and later pages reuse it,
    // with fixed font sizes and font names.
    if (base == 0)
        base = dm.executeinsert("INSERT INTO LXBASES(USERID,PARENTFOLDERID,NAME,SET1NAME,SET2NAME,"
                                "SET1FONTSIZE,SET2FONTSIZE,SET1FONTNAME,SET2FONTNAME) "
                                "VALUES(?,0,?,?,?,11,11,'DejaVu Sans','DejaVu Sans')",
                                {dm.currentuserid, name, set1, set2});
    // Unlike the other helpers, this always assigns and reloads, since plainbase and longnames
    // switch back and forth between two bases.
    dm.currentbaseid = base;
    dm.loadcurrentbase();
    return dm;
}

TVdatamodule& plainbase() {
    return currentbase("Words", "English", "German");
}

TVdatamodule& longnames() {
    return currentbase("Long names", "English as spoken in the northern counties",
                       "Deutsch, wie man es im Süden spricht");
}

// The first sample base, with elements learning, due over the coming weeks, learned and
// repeated many times, and a few sessions logged.
TVdatamodule& samplebase() {
    TVdatamodule& dm = gallerydatabase().dm();
    static int base = 0;
    if (base == 0) {
        // Recording the highest id first means that ids above it belong only to the bases
        // createsamplebases adds, and MIN then picks the first of them.
        const int before = dm.getmaxid("LXBASES");
        createsamplebases(dm, dm.currentuserid);
        dm.sharedquery1.open("SELECT MIN(ID) AS B FROM LXBASES WHERE USERID=? AND ID>?",
                             {dm.currentuserid, before});
        base = dm.sharedquery1.field("B").asinteger();
        dm.sharedquery1.close();
        const int t = Clock::today();
        // Orders 1 to 6 (six elements) become status 1 in direction 1 only.
        dm.executequery("UPDATE LXELEMENTS SET STATUS1=1 WHERE BASEID=? AND ORDERID BETWEEN 1 AND 6", {base});
        // Orders 7 to 90 (84 elements) get status 2 in both directions, with due dates spread over
        // 0 to 36 and 0 to 10 days; for example order 40 is due today + 3 and today + 7.
        dm.executequery("UPDATE LXELEMENTS SET STATUS1=2,NEXTACTIVITY1=CAST(? AS INTEGER)+MOD(ORDERID,37),"
                        "STATUS2=2,NEXTACTIVITY2=CAST(? AS INTEGER)+MOD(ORDERID,11) WHERE BASEID=? AND ORDERID BETWEEN 7 AND 90",
                        {t, t, base});
        // Orders 91 to 120 (30 elements) get status 3 in both directions.
        dm.executequery("UPDATE LXELEMENTS SET STATUS1=3,STATUS2=3 WHERE BASEID=? AND ORDERID BETWEEN 91 AND 120",
                        {base});
        // Every seventh order gets REPETITION1 from 11 to 19 and REPETITION2 from 10 to 13; for
        // example order 14 gets 11 + 5 = 16 and 10 + 2 = 12.
        dm.executequery("UPDATE LXELEMENTS SET REPETITION1=11+MOD(ORDERID,9),REPETITION2=10+MOD(ORDERID,4) "
                        "WHERE BASEID=? AND MOD(ORDERID,7)=0",
                        {base});
        // Twelve log rows with direction alternating 0 and 1: learned 5 to 16, time 0.01 + 0.003
        // i, repetitions 40 to 51, efficiency 0 to 99 and dates from t - 12 + 0.3 up to t - 1 +
        // 0.3.
        for (int i = 0; i < 12; ++i)
            dm.executeinsert("INSERT INTO LXLOGS(DIRECTION,USERID,BASEID,LEARNINGELEMENTS,LEARNEDELEMENTS,"
                             "LEARNINGTIME,TOTALREPETITIONS,EFFICIENCY,SESSIONDATE) VALUES(?,?,?,?,?,?,?,?,?)",
                             {i % 2, dm.currentuserid, base, 20, 5 + i, 0.01 + i * 0.003, 40 + i,
                              i * 9, t - 12 + i + 0.3});
    }
    // Reloaded on every call, since the other helpers in this file switch dm to their own bases.
    dm.currentbaseid = base;
    dm.loadcurrentbase();
    return dm;
}

// Integer arithmetic in qint64, multiplying before dividing. For a million: in repetition 400000
// and 300000, learned 100000 and 90909, due 20000, outstanding 50000, repetitions 4000000. For one
// element all counts round to 0 except 4 repetitions. For zero elements the time and session
// figures are also forced to 0.
Tgeneralfigures generalfigures(qint64 elements) {
    Tgeneralfigures f;
    f.counts.total = elements;
    for (int d = 0; d < 2; ++d) {
        f.counts.inrepetition[d] = elements * (40 - 10 * d) / 100;
        f.counts.learned[d] = elements / (10 + d);
        f.counts.due[d] = elements / 50;
        f.counts.outstanding[d] = elements * 5 / 100;
        f.counts.repetitions[d] = elements * 4;
        f.totaltime[d] = elements ? 12.3456 - 5 * d : 0;
        f.sessions[d] = elements ? 1234 - 100 * d : 0;
    }
    return f;
}

QWidget* general(qint64 elements, QSize size, TVdatamodule& dm) {
    auto* w = new TVFgeneralsummary(dm);
    w->resize(size);
    w->Refill(); // the set names; then the figures handed in
    w->showfigures(generalfigures(elements));
    return w;
}

QWidget* pie(qint64 elements, QSize size, TVdatamodule& dm) {
    auto* w = new TVformanalyseprogress(dm);
    w->resize(size);
    w->Refill();
    const Tgeneralfigures g = generalfigures(elements);
    // The third value of each slice comes from tolearn for that direction.
    const Tpiefigures f[2] = {{g.counts.inrepetition[0], g.counts.learned[0], g.counts.tolearn(0)},
                              {g.counts.inrepetition[1], g.counts.learned[1], g.counts.tolearn(1)}};
    w->showfigures(f);
    return w;
}

QWidget* repetitions(qint64 elements, QSize size, TVdatamodule& dm) {
    auto* w = new TVFrepetitions(dm);
    w->resize(size);
    w->Refill();
    Trepetitionplan plan;
    for (int d = 0; d < 2; ++d)
        for (int r = 0; r < plandays; ++r) {
            // The modulo gives 0 to 12, so a day holds at most 12/130 of the elements; for a
            // million, d = 0 and r = 1 give 7, so the count is 53846. The maximum tracks the
            // largest day per direction.
            plan.counts[d][r] = elements * ((r * 7 + d * 3) % 13) / 130;
            plan.maximum[d] = std::max(plan.maximum[d], plan.counts[d][r]);
        }
    // With one element every day rounds down to 0, so day 0 of direction 0 is set to 1 by hand,
    // along with its maximum.
    if (elements == 1) plan.counts[0][0] = plan.maximum[0] = 1;
    w->setplan(plan, Clock::today());
    return w;
}

QWidget* sessions(int rows, QSize size, TVdatamodule& dm) {
    auto* w = new TVFsessions(dm);
    w->resize(size);
    w->Refill();
    for (int d = 0; d < 2; ++d) {
        QList<Tsessionrow> list;
        for (int i = 0; i < rows; ++i)
            list.append({20 + i % 30, 5 + i % 20, 0.001 * (i % 90) + d * 0.02, 40 + i % 70,
                         i == 0 ? 100 : (i * 37 + d * 11) % 101, Clock::today() - rows + i + 0.25 * (i % 4)});
        // One list per direction, each built the same way but with a small offset by d.
        w->setrows(d, list);
    }
    return w;
}

} // namespace

GALLERYPAGE(statisticsgeneral0, "statistics - general, no elements, 640x400") {
    return general(0, {640, 400}, plainbase());
}
GALLERYPAGE(statisticsgeneral1, "statistics - general, one element, 1200x800") {
    return general(1, {1200, 800}, plainbase());
}
GALLERYPAGE(statisticsgeneralmillion, "statistics - general, a million, 1920x1080") {
    return general(1000000, {1920, 1080}, plainbase());
}
GALLERYPAGE(statisticsgenerallong, "statistics - general, long set names, 640x400") {
    // The largest figures at the smallest size, with the long set names.
    return general(1000000, {640, 400}, longnames());
}
GALLERYPAGE(statisticsgeneralsample, "statistics - general, sample base, 1200x800") {
    // No figures are handed in, so only what Refill reads from the sample base is shown.
    auto* w = new TVFgeneralsummary(samplebase());
    w->resize(1200, 800);
    w->Refill();
    return w;
}

GALLERYPAGE(statisticspie0, "statistics - pie, no elements, 640x400") {
    return pie(0, {640, 400}, plainbase());
}
GALLERYPAGE(statisticspie1, "statistics - pie, one element, 1200x800") {
    auto* w = new TVformanalyseprogress(plainbase());
    w->resize(1200, 800);
    w->Refill();
    // Built by hand because generalfigures(1) gives 0 for both in-repetition and learned counts;
    // here direction 0 has one element to learn and direction 1 one in repetition.
    const Tpiefigures f[2] = {{0, 0, 1}, {1, 0, 0}};
    w->showfigures(f);
    return w;
}
GALLERYPAGE(statisticspiemillion, "statistics - pie, a million, 1920x1080") {
    return pie(1000000, {1920, 1080}, plainbase());
}
GALLERYPAGE(statisticspieodd, "statistics - pie, one in a million, 1200x800") {
    auto* w = new TVformanalyseprogress(plainbase());
    w->resize(1200, 800);
    w->Refill();
    // Each direction sums to a million, with one slice holding a single element.
    const Tpiefigures f[2] = {{1, 0, 999999}, {0, 999999, 1}};
    w->showfigures(f);
    return w;
}
GALLERYPAGE(statisticspielong, "statistics - pie, long set names, 640x400") {
    // With 3 elements: in repetition 3 * 40 / 100 = 1 and 3 * 30 / 100 = 0, learned 3 / 10 = 0 and
    // 3 / 11 = 0.
    return pie(3, {640, 400}, longnames());
}

GALLERYPAGE(statisticsrepetitions0, "statistics - repetitions, no elements, 640x400") {
    return repetitions(0, {640, 400}, plainbase());
}
GALLERYPAGE(statisticsrepetitions1, "statistics - repetitions, one element, 1200x800") {
    return repetitions(1, {1200, 800}, plainbase());
}
GALLERYPAGE(statisticsrepetitionsmillion, "statistics - repetitions, a million, 1920x1080") {
    return repetitions(1000000, {1920, 1080}, plainbase());
}
GALLERYPAGE(statisticsrepetitionssample, "statistics - repetitions, sample base, 1200x800") {
    auto* w = new TVFrepetitions(samplebase());
    w->resize(1200, 800);
    w->Refill();
    return w;
}

GALLERYPAGE(statisticssessions0, "statistics - sessions, none, 640x400") {
    return sessions(0, {640, 400}, plainbase());
}
GALLERYPAGE(statisticssessionsmany, "statistics - sessions, 10,000, 1200x800") {
    return sessions(10000, {1200, 800}, plainbase());
}
GALLERYPAGE(statisticssessionslong, "statistics - sessions, long set names, 640x400") {
    return sessions(10000, {640, 400}, longnames());
}
GALLERYPAGE(statisticssessionssample, "statistics - sessions, sample base, 1920x1080") {
    auto* w = new TVFsessions(samplebase());
    w->resize(1920, 1080);
    w->Refill();
    return w;
}

GALLERYPAGE(statisticsdifficult, "statistics - difficult elements, sample base, 1200x800") {
    auto* w = new TVFdifficultelements(samplebase());
    w->resize(1200, 800);
    w->Refill();
    return w;
}
GALLERYPAGE(statisticsdifficultnarrow, "statistics - difficult elements, 640x400") {
    auto* w = new TVFdifficultelements(samplebase());
    w->resize(640, 400);
    w->Refill();
    return w;
}
GALLERYPAGE(statisticsdifficult0, "statistics - difficult elements, none, 640x400") {
    auto* w = new TVFdifficultelements(plainbase());
    w->resize(640, 400);
    w->Refill();
    return w;
}

GALLERYPAGE(statisticsshowelements, "statistics - show elements") {
    TVdatamodule& dm = samplebase();
    auto* d = new TVFshowelements(dm);
    // The statement is built for the current sample base, with today's date.
    d->setstatement(dayelementsstatement(dm.currentbaseid, 0, 0, Clock::today()));
    return d;
}

GALLERYPAGE(statisticsyourbases, "statistics - your bases") {
    TVdatamodule& dm = samplebase();
    auto* d = new TUFsummary(dm);
    d->prepare(dm.currentbaseid);
    return d;
}
GALLERYPAGE(statisticsyourbasesmillion, "statistics - your bases, a million") {
    TVdatamodule& dm = plainbase();
    auto* d = new TUFsummary(dm);
    QList<Tbasesummaryrow> rows;
    const char* names[] = {"Animals", "A base with a very long name that does not fit into its row at all",
                           "Verbs", "Words", "Zoo"};
    for (int i = 0; i < 5; ++i) {
        Tbasesummaryrow r;
        r.id = 1000 + i;
        r.name = names[i];
        r.set1name = i == 1 ? "English as spoken in the northern counties" : "English";
        r.set2name = i == 1 ? "Deutsch, wie man es im Süden spricht" : "German";
        // The row at i = 3 ("Words") gets a million elements, 54321 for today and 999999 learned;
        // the others get small values from i.
        r.total = i == 3 ? 1000000 : i * 17;
        r.today[0] = i == 3 ? 54321 : i % 2;
        r.learned[0] = i == 3 ? 999999 : i;
        r.learned[1] = i * 2;
        rows.append(r);
    }
    // 1003 is 1000 + 3, the id of the "Words" row.
    d->setrows(rows, 1003);
    return d;
}

GALLERYPAGE(statisticsmanagersummary, "statistics - manager summary") {
    TVdatamodule& dm = samplebase();
    auto* d = new TVFmanagergeneralsummary(dm);
    d->prepare(dm.currentbaseid);
    return d;
}

GALLERYPAGE(statisticsmainwindow, "statistics - main window, general, 1920x1080") {
    TVdatamodule& dm = samplebase();
    const int base = dm.currentbaseid;
    auto* w = new TVFmainform(dm);
    w->resize(1920, 1080);
    w->show();
    w->makebasecurrent(base);
    // Both tab widgets are found by object name, so these strings must match the names set on them
    // in the main form.
    w->findChild<QTabWidget*>("Vpagecontroladministration")->setCurrentIndex(TVstatisticsviews::general);
    w->findChild<QTabWidget*>("Vpagecontrolright")->setCurrentIndex(2);
    // Set on the shared dm, as on the main window page.
    dm.exitconfirmed = true;
    return w;
}

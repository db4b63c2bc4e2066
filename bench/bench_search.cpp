// The searches on 1,000,000 elements in 20 bases of one user (one of 100,000) and two
// bases of another user, the database on disk (BENCH_ELEMENTS=N for a smaller database):
//  (a) quick search: a match 10,000 positions on (target: under 50 ms); no match (target:
//      at most 1.5 times a bare COUNT with the same condition),
//  (b) full search of all bases with about 100 matches (target: under 1 s on an idle
//      machine, at most 1.5 times the bare statement over all users' elements), and no
//      row of the other user.
#include "search/textsearch.h"
#include "support/benchfigure.h"
#include "support/testdatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {

int idat(TVdatamodule& dm, int base, int orderid) {
    TMyDataSet q(dm.database);
    q.open(QStringLiteral("SELECT ID FROM LXELEMENTS WHERE BASEID=? AND ORDERID=?"), {base, orderid});
    const int id = q.field("ID").asinteger();
    q.close();
    return id;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    TestDatabase t;
    TVdatamodule& dm = t.dm();
    const Tmanybases m = makemanybases(t);
    // About 100 matches of "zebra" spread over the user's bases, and 20 in the foreign ones.
    for (int i = 0; i < 100; ++i)
        dm.executequery(QStringLiteral("UPDATE LXELEMENTS SET ELEMENT1=ELEMENT1||' Zebra' WHERE "
                                       "BASEID=? AND ORDERID=?"),
                        {m.bases[i % m.bases.size()], 10 + 97 * i});
    for (int i = 0; i < 20; ++i)
        dm.executequery(QStringLiteral("UPDATE LXELEMENTS SET ELEMENT1=ELEMENT1||' zebra' WHERE "
                                       "BASEID=? AND ORDERID=?"),
                        {m.foreign[i % 2], 5 + 31 * i});
    // One match of "okapi" in the big base 10,000 positions after its first element.
    dm.executequery(QStringLiteral("UPDATE LXELEMENTS SET ELEMENT2='an okapi' WHERE BASEID=? AND "
                                   "ORDERID=10001"),
                    {m.big});
    const QString dbfile = t.folder().databasefile();
    const int first = idat(dm, m.big, 1);
    const int target = idat(dm, m.big, 10001);

    // (a) Quick search.
    int found = 0;
    const Figure quick = measure([&] {
        Tquicksearch q(dm, m.big, first);
        found = q.find(QStringLiteral("OKAPI"), 2, 0, true);
    });
    line("(a) quick search, a match 10,000 positions on", quick);
    std::printf("    found the right element: %s (target: under 50 ms)\n", found == target ? "yes" : "NO");
    const Figure none = measure([&] {
        Tquicksearch q(dm, m.big, first);
        found = q.find(QStringLiteral("gnu"), 1, 0, true);
    });
    const QByteArray count =
        QByteArray("SELECT COUNT(*) FROM LXELEMENTS WHERE BASEID=? AND ORDERID>? AND ") +
        searchcondition(1).replace(QStringLiteral("?"), QStringLiteral("'%GNU%'")).toLatin1();
    const Figure barecount =
        measurebare([&](int) { return barereadrows(dbfile, count.constData(), {double(m.big), 1}); });
    line("(a) quick search, no match", none);
    line("    bare COUNT with the same condition", barecount);
    ratio("    quick search / bare", none, barecount, "target <= 1.5");
    std::printf("    nothing found: %s\n", found == 0 ? "yes" : "NO");

    // (b) Full search of all bases.
    QList<Citem> items;
    const Figure full = measure([&] { items = fullsearch(dm, 0, 1, QStringLiteral("zebra")); });
    const char* bare =
        "SELECT ID,BASEID,ELEMENT1,ELEMENT2,(SELECT NAME FROM LXBASES WHERE "
        "LXBASES.ID=LXELEMENTS.BASEID) AS NAME,(SELECT SET1FONTNAME FROM LXBASES WHERE "
        "LXBASES.ID=LXELEMENTS.BASEID) AS SET1FONTNAME,(SELECT SET2FONTNAME FROM LXBASES WHERE "
        "LXBASES.ID=LXELEMENTS.BASEID) AS SET2FONTNAME,(SELECT SET1CHARSET FROM LXBASES WHERE "
        "LXBASES.ID=LXELEMENTS.BASEID) AS SET1CHARSET,(SELECT SET2CHARSET FROM LXBASES WHERE "
        "LXBASES.ID=LXELEMENTS.BASEID) AS SET2CHARSET FROM LXELEMENTS WHERE UPPER(ELEMENT1) "
        "LIKE '%ZEBRA%' ORDER BY BASEID,ORDERID";
    int barerows = 0;
    const Figure barefull = measurebare([&](int) { return barereadrows(dbfile, bare, {}, &barerows); });
    int foreign = 0;
    for (const Citem& c : items) foreign += m.foreign.contains(c.baseid);
    line("(b) full search of all bases", full);
    line("    the bare statement (all users)", barefull);
    ratio("    full search / bare", full, barefull, "target <= 1.5");
    std::printf("    matches %lld (bare: %d, with the other user's), foreign rows %d\n",
                static_cast<long long>(items.size()), barerows, foreign);
    std::printf("peak memory %.0f MB\n", peakmemorymb());
    return 0;
}

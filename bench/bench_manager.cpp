// The element manager on 1,000,000 elements in 20 bases of one user (the displayed one of
// 100,000) and two bases of another user, the database on disk (BENCH_ELEMENTS=N for a
// smaller database):
//  (a) MANAGER opened on the 100,000-element base, tree and first screen painted (target:
//      at most 1.5 times a bare API read of its ID, ELEMENT1, ELEMENT2 in ORDERID order),
//  (b) reorder, move, copy and clear of 10,000 checked elements, each one transaction
//      (target: at most 1.5 times a bare API loop of the same statements).
// Each figure: the first call and the best of three by the wall clock, and the least CPU
// time of the process (the embedded engine runs in it).
#include "knowledge/ui/Uorganizer.h"
#include "mainwindow/ui/Udrawgrid.h"
#include "support/benchfigure.h"
#include "support/testdatabase.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <vector>

namespace {

// Checks every tenth element of the list from offset on, 10,000 in all.
void checktenthousand(Torganizer& o, int offset) {
    o.list().setall(false);
    for (int i = offset, n = 0; i < o.list().count() && n < 10000; i += 10, ++n) o.list().toggle(i);
}

std::vector<std::vector<double>> idrows(const QList<int>& ids, int base) {
    std::vector<std::vector<double>> rows;
    for (int id : ids) rows.push_back({double(id), double(base)});
    return rows;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TestDatabase t;
    TVdatamodule& dm = t.dm();
    const Tmanybases m = makemanybases(t);
    const QString dbfile = t.folder().databasefile();
    dm.currentbaseid = m.big;
    dm.loadcurrentbase();

    // (a) The page opened on the big base until painted.
    TVorganizer view(dm);
    view.resize(900, 600);
    view.show();
    QApplication::processEvents();
    const Figure open = measure([&](int) {
        view.open();
        view.repaint();
        view.VDGgrid->viewport()->repaint();
        QApplication::processEvents();
    });
    int rows = 0;
    const Figure bareopen = measurebare([&](int) {
        return barereadrows(dbfile,
                     "SELECT ID,ELEMENT1,ELEMENT2 FROM LXELEMENTS WHERE BASEID=? ORDER BY ORDERID",
                     {double(m.big)}, &rows);
    });
    line("(a) MANAGER on the big base, painted", open);
    line("    bare read of its rows", bareopen);
    ratio("    manager / bare", open, bareopen, "target <= 1.5");
    std::printf("    rows %d, rows measured by the grid %d\n", rows, view.VDGgrid->measuredrows());

    Torganizer o(dm);
    o.open(m.big);
    const int n = o.list().count();

    // (b) Reorder: 10,000 checked elements dropped on the first row.
    const Figure reorder = measure([&](int) { o.reorder(0); }, 3,
                                   [&](int run) { checktenthousand(o, run); });
    std::vector<std::vector<double>> numbered;
    const Figure barereorder = measurebare(
        [&](int) {
            return bareexecuteloop(dbfile,
                                   "UPDATE LXELEMENTS SET ORDERID=ORDERID+? WHERE BASEID=? AND "
                                   "ORDERID>=?",
                                   {{10000, double(m.big), -1e9}}) +
                   bareexecuteloop(dbfile, "UPDATE LXELEMENTS SET ORDERID=? WHERE ID=? AND BASEID=?",
                                   numbered);
        },
        3, [&](int run) {
            o.open(m.big);
            numbered.clear();
            int k = -20000 * (run + 1);
            for (int i = run + 3; i < n && numbered.size() < 10000; i += 10)
                numbered.push_back({double(k++), double(o.list().items()[i].id), double(m.big)});
        });
    line("(b) reorder of 10,000 checked elements", reorder);
    line("    bare loop of the same statements", barereorder);
    ratio("    reorder / bare", reorder, barereorder, "target <= 1.5");

    // Clear of one direction.
    o.open(m.big);
    o.choosedirection = [](const TBaseSets&) { return 0; };
    ScriptedPrompter prompts;
    const Figure clear = measure([&](int) { o.clearlearning(); }, 3, [&](int run) {
        checktenthousand(o, run);
        prompts.answers = {true};
    });
    const Figure bareclear = measurebare([&](int run) {
        QList<int> ids;
        for (int i = run + 3; i < n && ids.size() < 10000; i += 10) ids << o.list().items()[i].id;
        return bareexecuteloop(dbfile,
                        "UPDATE LXELEMENTS SET STATUS1=0,CURRENTREPETITION1=0,STAGE1=0,"
                        "NEXTACTIVITY1=0,REPETITION1=0,INITIALVALUE1=0,FIRSTANSWER1=0,"
                        "SECONDANSWER1=0 WHERE ID=? AND BASEID=?",
                        idrows(ids, m.big));
    });
    line("(b) clear of 10,000 checked elements", clear);
    line("    bare loop of the same statement", bareclear);
    ratio("    clear / bare", clear, bareclear, "target <= 1.5");

    // Copy and move onto the other bases.
    o.choosemove = [](int) { return Tmovechoice{Tmovechoice::copy, false}; };
    const Figure copy = measure([&](int run) { o.dropon(o.tree().findbase(m.bases[1 + run])); },
                                3, [&](int run) {
                                    o.open(m.big);
                                    checktenthousand(o, run);
                                });
    const Figure barecopy = measurebare([&](int run) {
        QList<int> ids;
        for (int i = run + 5; i < n && ids.size() < 10000; i += 10) ids << o.list().items()[i].id;
        const int first = newelementids(dm, int(ids.size()));
        std::vector<std::vector<double>> values;
        for (int i = 0; i < ids.size(); ++i)
            values.push_back({double(first + i), double(1000000 + i), double(m.bases[4 + run]),
                              double(ids[i]), double(m.big)});
        return bareexecuteloop(
            dbfile,
            "INSERT INTO LXELEMENTS(ID,ORDERID,BASEID,ELEMENT1,ELEMENT2,TRANSCRIPTION,SOUND,"
            "DESCRIPTION,STATUS1,CURRENTREPETITION1,STAGE1,NEXTACTIVITY1,REPETITION1,INITIALVALUE1,"
            "FIRSTANSWER1,SECONDANSWER1,STATUS2,CURRENTREPETITION2,STAGE2,NEXTACTIVITY2,REPETITION2,"
            "INITIALVALUE2,FIRSTANSWER2,SECONDANSWER2) SELECT CAST(? AS INTEGER),CAST(? AS "
            "INTEGER),CAST(? AS INTEGER),ELEMENT1,ELEMENT2,TRANSCRIPTION,SOUND,DESCRIPTION,STATUS1,"
            "CURRENTREPETITION1,STAGE1,NEXTACTIVITY1,REPETITION1,INITIALVALUE1,FIRSTANSWER1,"
            "SECONDANSWER1,STATUS2,CURRENTREPETITION2,STAGE2,NEXTACTIVITY2,REPETITION2,"
            "INITIALVALUE2,FIRSTANSWER2,SECONDANSWER2 FROM LXELEMENTS WHERE ID=? AND BASEID=?",
            values);
    });
    line("(b) copy of 10,000 checked elements", copy);
    line("    bare loop of the same statement", barecopy);
    ratio("    copy / bare", copy, barecopy, "target <= 1.5");

    o.choosemove = [](int) { return Tmovechoice{Tmovechoice::move, false}; };
    const Figure move = measure([&](int run) { o.dropon(o.tree().findbase(m.bases[7 + run])); },
                                3, [&](int run) {
                                    o.open(m.big);
                                    checktenthousand(o, run);
                                });
    std::vector<std::vector<double>> values;
    const Figure baremove = measurebare(
        [&](int) {
            return bareexecuteloop(dbfile,
                            "UPDATE LXELEMENTS SET ID=?,ORDERID=?,BASEID=? WHERE ID=? AND BASEID=?",
                            values);
        },
        3, [&](int run) {
            o.open(m.big);
            QList<int> ids;
            for (int i = run + 5; i < o.list().count() && ids.size() < 10000; i += 10)
                ids << o.list().items()[i].id;
            const int first = newelementids(dm, int(ids.size()));
            values.clear();
            for (int i = 0; i < ids.size(); ++i)
                values.push_back({double(first + i), double(1000000 + i),
                                  double(m.bases[10 + run]), double(ids[i]), double(m.big)});
        });
    line("(b) move of 10,000 checked elements", move);
    line("    bare loop of the same statement", baremove);
    ratio("    move / bare", move, baremove, "target <= 1.5");
    std::printf("peak memory %.0f MB\n", peakmemorymb());
    return 0;
}

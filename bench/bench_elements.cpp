// The element cursor over a large base: opening it and moving through it.
#include "knowledge/myelements.h"
#include "support/testdatabase.h"

#include <cstdio>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The element count comes from the first argument, 100,000 when none is given.
    const int count = argc > 1 ? QByteArray(argv[1]).toInt() : 100000;
    TestDatabase t;
    TVdatamodule& dm = t.dm();
    dm.currentuserid = t.adduser("bench");
    // Two bases: the second gets a single element, so the cursor over the first must keep it out
    // of its list.
    int bases[2];
    for (int& b : bases)
        b = dm.executeinsert("INSERT INTO LXBASES(USERID,PARENTFOLDERID,NAME) VALUES(?,0,?)",
                             {dm.currentuserid, "bench"});

    QElapsedTimer timer;
    timer.start();
    {
        FbTransaction tra(dm.database);
        FbStatement insert(
            dm.database,
            QStringLiteral("INSERT INTO LXELEMENTS(ID,BASEID,ORDERID,ELEMENT1,ELEMENT2,"
                           "DESCRIPTION,STATUS1,STATUS2) VALUES(?,?,?,?,?,?,0,0)"));
        const QByteArray description = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 "
                                       "Tahoma;}}\\fs20 An example.\\par}";
        // ORDERID runs opposite to ID: with 100,000 elements, ID 1 gets order 100,000 and ID
        // 100,000 gets order 1, so order and id sequence differ.
        for (int i = 1; i <= count; ++i)
            insert.execute({i, bases[0], count - i + 1, "word " + QByteArray::number(i),
                            "Wort " + QByteArray::number(i), description});
        // ID count + 1 is the only row in the second base.
        insert.execute({count + 1, bases[1], 1, QByteArray("other"), QByteArray("andere"), QByteArray()});
        tra.commit();
    }
    // timer.restart() returns the milliseconds since the last start and restarts the timer, so
    // each printed figure covers only the step just before it.
    std::printf("filled %d elements: %lld ms\n", count, static_cast<long long>(timer.restart()));

    MyElements cursor(dm);
    cursor.open(bases[0]);
    std::printf("open (list of %d ids, first row): %lld ms\n", cursor.count(),
                static_cast<long long>(timer.restart()));

    const int moves = 2000;
    for (int i = 0; i < moves; ++i)
        cursor.next();
    const qint64 nextms = timer.restart();
    std::printf("next x%d: %lld ms (%.3f ms per move)\n", moves, static_cast<long long>(nextms),
                double(nextms) / moves);

    QRandomGenerator random(1);
    // Rows are taken as 1-based here: bounded(n) yields 0 to n - 1, and adding 1 gives 1 to n.
    for (int i = 0; i < moves; ++i)
        cursor.gotorow(random.bounded(cursor.count()) + 1);
    const qint64 gotoms = timer.restart();
    std::printf("gotorow (random) x%d: %lld ms (%.3f ms per move)\n", moves,
                static_cast<long long>(gotoms), double(gotoms) / moves);

    for (int i = 0; i < 100; ++i)
        cursor.gotoid(random.bounded(count) + 1);
    std::printf("gotoid (random) x100: %lld ms\n", static_cast<long long>(timer.restart()));

    // The last row is read, changed and written back; the same changed copy is then appended as a
    // new element.
    cursor.last();
    Myelement e = cursor.current();
    e.element1 = "changed";
    cursor.update(e);
    std::printf("update current row: %lld ms\n", static_cast<long long>(timer.restart()));
    cursor.append(e);
    std::printf("append (new id, order, reload list): %lld ms\n",
                static_cast<long long>(timer.restart()));
    newelementid(dm);
    std::printf("new id (from the sequence): %lld ms\n", static_cast<long long>(timer.restart()));
    newelementorder(dm, bases[0]);
    std::printf("new order in the large base: %lld ms\n", static_cast<long long>(timer.restart()));
    cursor.remove();
    std::printf("remove current row: %lld ms\n", static_cast<long long>(timer.restart()));
    return 0;
}

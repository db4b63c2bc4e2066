// The element cursor over a large base: opening it, moving through it, jumping to rows
// and elements, and changing rows through it.
#include "knowledge/myelements.h"
#include "support/testdatabase.h"

#include <cstdio>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? QByteArray(argv[1]).toInt() : 100000;
    TestDatabase t;
    TVdatamodule& dm = t.dm();
    dm.currentuserid = t.adduser("bench");
    int bases[2];
    for (int& b : bases)
        b = dm.executeinsert("INSERT INTO LXBASES(USERID,PARENTFOLDERID,NAME) VALUES(?,0,?)",
                             {dm.currentuserid, "bench"});

    QElapsedTimer timer;
    timer.start();
    // Milliseconds since the last call, to the microsecond.
    const auto lap = [&timer] {
        const double ms = timer.nsecsElapsed() / 1e6;
        timer.restart();
        return ms;
    };
    {
        FbTransaction tra(dm.database);
        FbStatement insert(
            dm.database,
            QStringLiteral("INSERT INTO LXELEMENTS(ID,BASEID,ORDERID,ELEMENT1,ELEMENT2,"
                           "DESCRIPTION,STATUS1,STATUS2) VALUES(?,?,?,?,?,?,0,0)"));
        const QByteArray description = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 "
                                       "Tahoma;}}\\fs20 An example.\\par}";
        for (int i = 1; i <= count; ++i)
            insert.execute({i, bases[0], count - i + 1, "word " + QByteArray::number(i),
                            "Wort " + QByteArray::number(i), description});
        insert.execute({count + 1, bases[1], 1, QByteArray("other"), QByteArray("andere"), QByteArray()});
        tra.commit();
    }
    std::printf("filled %d elements: %.3f ms\n", count, lap());

    MyElements cursor(dm);
    cursor.open(bases[0]);
    std::printf("open (count and first row of %d): %.3f ms\n", cursor.count(),
                lap());

    const int moves = 2000;
    for (int i = 0; i < moves; ++i)
        cursor.next();
    const double nextms = lap();
    std::printf("next x%d: %.3f ms (%.3f ms per move)\n", moves, nextms, nextms / moves);

    QRandomGenerator random(1);
    for (int i = 0; i < moves; ++i)
        cursor.gotorow(random.bounded(cursor.count()) + 1);
    const double gotoms = lap();
    std::printf("gotorow (random) x%d: %.3f ms (%.3f ms per move)\n", moves,
                gotoms, gotoms / moves);

    for (int i = 0; i < 100; ++i)
        cursor.gotoid(random.bounded(count) + 1);
    std::printf("gotoid (random) x100: %.3f ms\n", lap());

    cursor.last();
    Myelement e = cursor.current();
    e.element1 = "changed";
    cursor.update(e);
    std::printf("update current row: %.3f ms\n", lap());
    cursor.append(e);
    std::printf("append (new id, order, its row number): %.3f ms\n",
                lap());
    newelementid(dm);
    std::printf("new id (from the sequence): %.3f ms\n", lap());
    newelementorder(dm, bases[0]);
    std::printf("new order in the large base: %.3f ms\n", lap());
    cursor.remove();
    std::printf("remove current row: %.3f ms\n", lap());
    return 0;
}

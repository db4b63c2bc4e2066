// The bottom line's hint lists.
#include "mainwindow/bottomhints.h"
#include "support/testdatabase.h"

#include <QTest>

class TestBottomHints : public QObject {
    Q_OBJECT

private slots:
    void readsthefile() {
        TestFolder folder;
        folder.writefile("lxhints.ini",
                         "1;;first\n1;;  second  \r\n2;;manager\n6;;no such list\nx;;not a number\n"
                         "3;;   \n1;;third;;with separator\nno separator\n");
        BottomHints h;
        h.load(folder.file("lxhints.ini"));
        QCOMPARE(h.list(1), QStringList({"first", "second", "third;;with separator"}));
        QCOMPARE(h.list(2), QStringList{"manager"});
        QVERIFY(h.list(3).isEmpty());
        QVERIFY(!h.isempty());
        BottomHints none;
        none.load(folder.file("absent.ini"));
        QVERIFY(none.isempty());
    }

    void rotatesandkeepsinsidethelists() {
        TestFolder folder;
        folder.writefile("lxhints.ini", "2;;a\n2;;b\n");
        BottomHints h;
        h.load(folder.file("lxhints.ini"));
        h.setposition(1, "4");
        h.setposition(2, "1");
        h.setposition(3, "word"); // a word starts the list again
        h.setposition(4, "-3");
        QCOMPARE(h.position(3), 0);
        QCOMPARE(h.position(4), 0);

        QCOMPARE(h.next(1), QString()); // only list 2 has hints
        QCOMPARE(h.next(2), QString("b"));
        QCOMPARE(h.next(2), QString("a")); // after the last, the first
        QCOMPARE(h.current(), QString("a"));
        QCOMPARE(h.next(0), QString());
        QCOMPARE(h.current(), QString()); // context 0 has no list

        h.setposition(2, "9"); // beyond the list, e.g. a shortened file
        h.next(1);
        h.next(2);
        QCOMPARE(h.position(2), 1);
        h.setposition(2, "9");
        QCOMPARE(h.current(), QString("a")); // shown again without reading past the list
        h.next(5);
        QCOMPARE(h.current(), QString()); // an empty list

        h.shown = false;
        QCOMPARE(h.next(2), QString());
        QCOMPARE(h.position(2), 2); // still moves on
        h.shown = true;
        QCOMPARE(h.current(), QString("b"));
    }
};

QTEST_GUILESS_MAIN(TestBottomHints)
#include "tst_bottomhints.moc"

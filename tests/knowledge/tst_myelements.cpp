// Elements: identifiers and order of new rows, storing and reading all values, the
// column limits, and the main window's cursor.
#include "knowledge/myelements.h"
#include "knowledge/rtf.h"
#include "support/testdatabase.h"

#include <QTest>
#include <QTextDocument>

namespace {

Myelement sample(const QByteArray& e1) {
    Myelement e;
    e.element1 = e1;
    e.element2 = "it's \x93quoted\x94";
    e.transcription = "  [h\xe6'l\xe6\xa6] ";
    e.sound = QStringLiteral(" /home/ana/Kl\u00e4nge/it's.wav  ");
    e.description =
        "{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}\\f0 It's\\par\r\n\\b x\\b0}";
    e.state[0] = {1, 2, 3, 45678.25, 70000, 0x4B};
    e.state[1] = {2, 4, 5, 45679.5, 32767, 0x7F};
    return e;
}

Myelement trimmed(Myelement e) {
    e.transcription = e.transcription.trimmed();
    e.sound = e.sound.trimmed();
    return e;
}

int countrows(TVdatamodule& dm, const QString& where, const SqlParams& params = {}) {
    TMyDataSet q(dm.database);
    q.open(QStringLiteral("SELECT COUNT(*) AS N FROM LXELEMENTS WHERE ") + where, params);
    const int n = q.field("N").asinteger();
    q.close();
    return n;
}

void insertraw(TVdatamodule& dm, int id, int baseid, int orderid, const QByteArray& e1) {
    QVERIFY(!dm.executequery(
        QStringLiteral(
            "INSERT INTO LXELEMENTS(ID,BASEID,ORDERID,ELEMENT1,ELEMENT2) VALUES(?,?,?,?,?)"),
        {id, baseid, orderid, e1, e1 + "-2"}));
}

// Logs a user in who owns the given bases.
void ownbases(TestDatabase& t, std::initializer_list<int> bases) {
    t.dm().currentuserid = t.adduser("ann");
    for (int b : bases) QCOMPARE(t.addbase(t.dm().currentuserid, b), b);
}


// A base of n elements whose ORDERIDs come in groups of equal values (the cursor orders
// those by ID) and with gaps, interleaved with another base's elements; IDs run against
// the order. Returns nothing; read the order with inorder().
void fillbase(TVdatamodule& dm, int base, int other, int n) {
    FbTransaction tra(dm.database);
    FbStatement insert(dm.database, QStringLiteral("INSERT INTO LXELEMENTS(ID,BASEID,ORDERID,ELEMENT1,"
                                                   "ELEMENT2,STATUS1,STATUS2) VALUES(?,?,?,?,?,0,0)"));
    for (int i = 1; i <= n; ++i) {
        const int order = (i * 7919) % (n / 3) * 3; // about three elements per ORDERID
        insert.execute({100000 - i * 11, base, order, "e" + QByteArray::number(i), QByteArray("x")});
        if (i % 10 == 0)
            insert.execute({200000 + i, other, order, QByteArray("other"), QByteArray("x")});
    }
    tra.commit();
}

// The base's element IDs in the cursor's order, read whole.
QList<int> inorder(TVdatamodule& dm, int base) {
    QList<int> ids;
    TMyDataSet q(dm.database);
    q.open(QStringLiteral("SELECT ID FROM LXELEMENTS WHERE BASEID=? ORDER BY ORDERID, ID"), {base});
    for (; !q.eof(); q.next()) ids << q.field("ID").asinteger();
    q.close();
    return ids;
}

// The cursor stands where the whole list says: its row holds the element of that row.
#define CHECKAT(c, ids, n)                                                                  \
    do {                                                                                   \
        QCOMPARE((c).count(), int((ids).size()));                                          \
        QCOMPARE((c).recno(), (n));                                                        \
        QCOMPARE((c).currentid(), (ids).value((n) - 1));                                   \
        Myelement e_;                                                                      \
        QVERIFY(loadelement(dm, e_, (c).currentid()) || dm.currentuserid == 0);            \
    } while (false)

} // namespace

class TestMyElements : public QObject {
    Q_OBJECT

private slots:
    void newidsandorders() {
        TestDatabase t;
        TVdatamodule& dm = t.dm();
        ownbases(t, {7, 9});
        QCOMPARE(newelementorder(dm, 7), 1);
        QCOMPARE(addelement(dm, 7, sample("a")), 1);
        QCOMPARE(addelement(dm, 7, sample("b")), 2);
        insertraw(dm, 100, 9, 50, "other base");
        insertraw(dm, 50, 7, 7, "seventh");
        // The ID is table-wide (above every ID written, whoever chose it), the order per
        // base.
        QCOMPARE(addelement(dm, 7, sample("c")), 101);
        TMyDataSet q(dm.database);
        q.open(QStringLiteral(
                   "SELECT BASEID,ORDERID,FIRSTANSWER1,SECONDANSWER2 FROM LXELEMENTS WHERE ID=?"),
               {101});
        QCOMPARE(q.field("BASEID").asinteger(), 7);
        QCOMPARE(q.field("ORDERID").asinteger(), 8);
        QVERIFY(q.field("FIRSTANSWER1").isnull());
        QVERIFY(q.field("SECONDANSWER2").isnull());
        q.close();
        QCOMPARE(newelementorder(dm, 9), 51);
        QCOMPARE(newelementorder(dm, 8), 1);
        // An ID is handed out once, even when it was never used; blocks are consecutive.
        QCOMPARE(newelementid(dm), 102);
        QCOMPARE(newelementids(dm, 10), 103);
        QCOMPARE(addelement(dm, 9, sample("d")), 113);
    }

    void storesandreadsallvalues() {
        TestDatabase t;
        TVdatamodule& dm = t.dm();
        ownbases(t, {3});
        const Myelement first = sample("caf\xe9 & 'cr\xe8me'");
        const int id = addelement(dm, 3, first);
        QVERIFY(id > 0);
        Myelement read;
        QVERIFY(loadelement(dm, read, id));
        QCOMPARE(read, trimmed(first));

        Myelement second;
        second.element1 = QByteArray(512, '\xe4');
        second.element2 = "''";
        second.description = "{\\rtf1 {\\i new}}";
        second.state[0] = {3, 0, 10, 0, 1, 8};
        second.state[1] = {0, 1, 0, 1.5, 0, 0};
        QVERIFY(saveelement(dm, second, id));
        QVERIFY(loadelement(dm, read, id));
        QCOMPARE(read, second);

        // No such row: the record is left alone.
        QVERIFY(!loadelement(dm, read, id + 1));
        QCOMPARE(read, second);
    }

    void textlongerthanitscolumnisrefused_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("width");
        QTest::newRow("element 1") << 0 << 512;
        QTest::newRow("element 2") << 1 << 512;
        QTest::newRow("transcription") << 2 << 255;
        QTest::newRow("description") << 3 << 2048;
    }

    void textlongerthanitscolumnisrefused() {
        QFETCH(int, field);
        QFETCH(int, width);
        TestDatabase t;
        TVdatamodule& dm = t.dm();
        ownbases(t, {1});
        ScriptedPrompter prompts;
        const auto withtext = [&](int length) {
            Myelement e = sample("kept");
            QByteArray text(length, 'x');
            if (field == 3) text = "{\\rtf1 " + QByteArray(length - 8, 'd') + '}';
            QByteArray* targets[] = {&e.element1, &e.element2, &e.transcription, &e.description};
            *targets[field] = text;
            return e;
        };
        const int id = addelement(dm, 1, sample("kept"));

        const Myelement whole = withtext(width);
        QVERIFY(saveelement(dm, whole, id));
        Myelement read;
        QVERIFY(loadelement(dm, read, id));
        QCOMPARE(read, trimmed(whole));
        QVERIFY(prompts.shown.isEmpty());

        Myelement toolong = withtext(width + 1);
        toolong.sound = QStringLiteral("changed");
        toolong.state[1].repetition = 1;
        QVERIFY(!saveelement(dm, toolong, id));
        QCOMPARE(prompts.shown.size(), 1);
        QVERIFY(prompts.shown[0].startsWith(
            QStringLiteral("Executing query error - UPDATE LXELEMENTS")));
        QVERIFY(loadelement(dm, read, id));
        QCOMPARE(read, trimmed(whole)); // nothing else changed

        QCOMPARE(addelement(dm, 1, toolong), 0);
        QCOMPARE(prompts.shown.size(), 2);
        QCOMPARE(countrows(dm, QStringLiteral("BASEID=?"), {1}), 1);
    }

    void blankdescriptionisstoredempty() {
        TestDatabase t;
        TVdatamodule& dm = t.dm();
        ownbases(t, {1});
        QTextDocument doc;
        doc.setPlainText(QStringLiteral("  \n\t\n \u00a0 "));
        const QByteArray blank[] = {documenttortf(doc), "{\\rtf1\\ansi \\par\\par }", " ",
                                    QByteArray()};
        for (const QByteArray& rtf : blank) {
            Myelement e = sample("x");
            e.description = rtf;
            const int id = addelement(dm, 1, e);
            QCOMPARE(countrows(dm, QStringLiteral("ID=? AND DESCRIPTION=''"), {id}), 1);
            e.description = "{\\rtf1 x}";
            QVERIFY(saveelement(dm, e, id));
            e.description = rtf;
            QVERIFY(saveelement(dm, e, id));
            QCOMPARE(countrows(dm, QStringLiteral("ID=? AND DESCRIPTION=''"), {id}), 1);
        }
    }

    void cursormoves() {
        TestDatabase t;
        TVdatamodule& dm = t.dm();
        // Inserted out of order: the cursor follows ORDERID.
        const int orders[] = {30, 10, 20, 50, 40};
        for (int i = 0; i < 5; ++i)
            insertraw(dm, i + 1, 4, orders[i], "e" + QByteArray::number(orders[i]));
        insertraw(dm, 9, 5, 1, "other base");

        MyElements c(dm);
        c.open(4);
        const int inorder[] = {2, 3, 1, 5, 4};
        for (int n = 1; n <= 5; ++n) QCOMPARE(c.rownumber(inorder[n - 1]), n);
        QCOMPARE(c.count(), 5);
        QCOMPARE(c.recno(), 1);
        QCOMPARE(c.element1text(), QByteArray("e10"));
        QCOMPARE(c.element2text(), QByteArray("e10-2"));
        QCOMPARE(c.currentorderid(), 10);
        QVERIFY(c.isfirst() && !c.islast() && !c.isempty());
        QCOMPARE(c.scrollbinding(), (Myscrollbinding{1, 5, 1, true}));

        QVERIFY(c.prior()); // already first
        QCOMPARE(c.recno(), 1);
        QVERIFY(c.next());
        QCOMPARE(c.currentid(), 3);
        QCOMPARE(c.current().element1, QByteArray("e20"));
        QVERIFY(c.last());
        QVERIFY(c.islast() && !c.isfirst());
        QCOMPARE(c.element1text(), QByteArray("e50"));
        QVERIFY(c.next()); // already last
        QCOMPARE(c.recno(), 5);
        QVERIFY(c.gotorow(3));
        QCOMPARE(c.currentid(), 1);
        QCOMPARE(c.scrollbinding(), (Myscrollbinding{1, 5, 3, true}));
        QVERIFY(c.gotorow(99));
        QCOMPARE(c.recno(), 5);
        QVERIFY(c.gotoid(3));
        QCOMPARE(c.recno(), 2);
        QVERIFY(!c.gotoid(9)); // another base's element
        QCOMPARE(c.recno(), 2);
        QVERIFY(c.first());
        QCOMPARE(c.element1text(), QByteArray("e10"));

        // Moves read rows, not the list: a row added behind the cursor's back shows only
        // after refresh(), which keeps the current element.
        insertraw(dm, 20, 4, 5, "e5");
        QVERIFY(c.gotorow(2));
        QCOMPARE(c.count(), 5);
        c.refresh();
        QCOMPARE(c.count(), 6);
        QCOMPARE(c.currentid(), 3);
        QCOMPARE(c.recno(), 3);
    }

    void cursorwithoutelements() {
        TestDatabase t;
        TVdatamodule& dm = t.dm();
        insertraw(dm, 1, 5, 1, "x");
        MyElements c(dm);
        for (int base : {0, 4}) {
            c.open(base);
            const QByteArray text = base == 0 ? "SELECT BASE !" : "<base is empty!>";
            QCOMPARE(c.element1text(), text);
            QCOMPARE(c.element2text(), text);
            QCOMPARE(c.transcriptiontext(), QByteArray());
            QCOMPARE(c.soundtext(), QString());
            QCOMPARE(c.count(), 0);
            QCOMPARE(c.recno(), 0);
            QCOMPARE(c.currentid(), 0);
            QVERIFY(c.isfirst() && c.islast() && c.isempty());
            QCOMPARE(c.scrollbinding(), (Myscrollbinding{1, 1, 1, false}));
            QVERIFY(!c.next() && !c.prior() && !c.first() && !c.last() && !c.gotorow(1));
            QVERIFY(!c.update(sample("y")) && !c.remove());
            QCOMPARE(c.current(), Myelement());
        }
        c.open(0);
        QVERIFY(!c.append(sample("y")));
        QCOMPARE(countrows(dm, QStringLiteral("1=1")), 1);
    }

    void changesthroughthecursor() {
        TestDatabase t;
        TVdatamodule& dm = t.dm();
        ownbases(t, {6});
        MyElements c(dm);
        c.open(6);
        QVERIFY(c.append(sample("one")));
        QVERIFY(c.append(sample("two")));
        QVERIFY(c.append(sample("three")));
        QCOMPARE(c.recno(), 3);
        QCOMPARE(c.element1text(), QByteArray("three"));

        QVERIFY(c.gotorow(2));
        Myelement e = c.current();
        e.element1 = "TWO";
        e.state[0].status = 2;
        QVERIFY(c.update(e));
        QCOMPARE(c.current(), e);
        Myelement read;
        QVERIFY(loadelement(dm, read, c.currentid()));
        QCOMPARE(read, e);

        QVERIFY(c.remove());
        QCOMPARE(c.recno(), 2);
        QCOMPARE(c.element1text(), QByteArray("three"));
        QVERIFY(c.remove()); // the last row: the cursor moves to the new last
        QCOMPARE(c.recno(), 1);
        QCOMPARE(c.element1text(), QByteArray("one"));
        QVERIFY(c.remove());
        QVERIFY(c.isempty());
        QCOMPARE(c.element1text(), QByteArray("<base is empty!>"));
        QCOMPARE(countrows(dm, QStringLiteral("BASEID=?"), {6}), 0);
    }

    // Every move over a base of 1,000 elements lands on the row the whole ordered list
    // gives, before and after rows are added, removed and renumbered behind its back.
    void cursorfollowstheorderexactly() {
        TestDatabase t;
        TVdatamodule& dm = t.dm();
        ownbases(t, {4, 5});
        fillbase(dm, 4, 5, 1000);
        QList<int> ids = inorder(dm, 4);
        QCOMPARE(ids.size(), 1000);

        MyElements c(dm);
        c.open(4);
        CHECKAT(c, ids, 1);
        // peek() reads, without moving, the element that the next move lands on.
        Myelement ahead;
        QVERIFY(!c.peek(false, ahead));
        for (int n = 2; n <= 1000; ++n) {
            QVERIFY(c.peek(true, ahead));
            QVERIFY(c.next());
            QCOMPARE(c.currentid(), ids[n - 1]);
            QCOMPARE(ahead.element1, c.current().element1);
        }
        CHECKAT(c, ids, 1000);
        QVERIFY(c.islast());
        QVERIFY(!c.peek(true, ahead));
        CHECKAT(c, ids, 1000);
        for (int n = 999; n >= 1; --n) {
            QVERIFY(c.peek(false, ahead));
            QVERIFY(c.prior());
            QCOMPARE(c.currentid(), ids[n - 1]);
            QCOMPARE(ahead.element1, c.current().element1);
        }
        CHECKAT(c, ids, 1);
        QVERIFY(c.last());
        CHECKAT(c, ids, 1000);
        QVERIFY(c.first());
        CHECKAT(c, ids, 1);

        // Rows by number (the scroll bar), from either end and from where the cursor is.
        const auto jumps = [&] {
            for (int n : {2, 999, 500, 501, 498, 1, 1000, 333, 334, 3, 700, 650, 999, 2, 0, 5000}) {
                QVERIFY(c.gotorow(n));
                CHECKAT(c, ids, std::clamp(n, 1, int(ids.size())));
            }
            // Elements by ID (the search), and their row numbers.
            for (int n : {1, 2, 250, 777, int(ids.size()) - 1, int(ids.size())}) {
                QCOMPARE(c.rownumber(ids[n - 1]), n);
                QVERIFY(c.gotoid(ids[n - 1]));
                CHECKAT(c, ids, n);
            }
        };
        jumps();
        QVERIFY(!c.gotoid(200010)); // the other base's
        QCOMPARE(c.rownumber(200010), 0);

        // Added behind the cursor's back: in the middle, sharing an ORDERID, at both ends.
        QVERIFY(c.gotorow(600));
        const int kept = c.currentid();
        insertraw(dm, 5, 4, 300, "shares 300");
        insertraw(dm, 99999999, 4, 300, "shares 300 too");
        insertraw(dm, 7, 4, -5, "before all");
        insertraw(dm, 8, 4, 1000000, "after all");
        // Removed: some before the cursor, the first and the last.
        ids = inorder(dm, 4);
        for (int id : {ids[0], ids[10], ids[11], ids[400], ids.last()})
            QVERIFY(!dm.executequery(QStringLiteral("DELETE FROM LXELEMENTS WHERE ID=?"), {id}));
        // A reorder as the manager does it: room made at k, the chosen elements put there.
        ids = inorder(dm, 4);
        const int k = 900;
        QVERIFY(!dm.executequery(
            QStringLiteral("UPDATE LXELEMENTS SET ORDERID=ORDERID+3 WHERE BASEID=? AND ORDERID>=?"),
            {4, k}));
        const int moved[] = {ids[5], kept, ids[990]};
        for (int i = 0; i < 3; ++i)
            QVERIFY(!dm.executequery(QStringLiteral("UPDATE LXELEMENTS SET ORDERID=? WHERE ID=?"),
                                     {k + i, moved[i]}));
        ids = inorder(dm, 4);
        c.refresh();
        QCOMPARE(c.currentid(), kept);
        CHECKAT(c, ids, int(ids.indexOf(kept)) + 1);
        QVERIFY(c.next());
        CHECKAT(c, ids, int(ids.indexOf(kept)) + 2);
        jumps();
        QVERIFY(c.first());
        for (int n = 2; n <= ids.size(); ++n) {
            QVERIFY(c.next());
            QCOMPARE(c.currentid(), ids[n - 1]);
        }

        // The current element removed elsewhere: the same row number.
        QVERIFY(c.gotorow(50));
        QVERIFY(!dm.executequery(QStringLiteral("DELETE FROM LXELEMENTS WHERE ID=?"), {c.currentid()}));
        ids = inorder(dm, 4);
        c.refresh();
        CHECKAT(c, ids, 50);

        // Changes through the cursor keep it exact too.
        QVERIFY(c.remove());
        ids = inorder(dm, 4);
        CHECKAT(c, ids, 50);
        QVERIFY(c.last());
        QVERIFY(c.remove());
        ids = inorder(dm, 4);
        CHECKAT(c, ids, int(ids.size()));
        QVERIFY(c.gotorow(10));
        QVERIFY(c.append(sample("new")));
        ids = inorder(dm, 4);
        CHECKAT(c, ids, int(ids.size()));
        QCOMPARE(c.current().element1, QByteArray("new"));
    }

    // More elements of one ORDERID than the cursor reads ahead at once (an import into a
    // base that had elements gives such runs).
    void cursorthroughalongrunofoneorderid() {
        TestDatabase t;
        TVdatamodule& dm = t.dm();
        ownbases(t, {4});
        for (int i = 1; i <= 150; ++i) insertraw(dm, 1000 - i, 4, i % 50 == 0 ? i : 60, "x");
        const QList<int> ids = inorder(dm, 4);
        MyElements c(dm);
        c.open(4);
        for (int n = 2; n <= 150; ++n) {
            QVERIFY(c.next());
            QCOMPARE(c.currentid(), ids[n - 1]);
        }
        CHECKAT(c, ids, 150);
        for (int n = 149; n >= 1; --n) {
            QVERIFY(c.prior());
            QCOMPARE(c.currentid(), ids[n - 1]);
        }
        for (int n : {75, 149, 2, 100}) {
            QVERIFY(c.gotorow(n));
            CHECKAT(c, ids, n);
            QCOMPARE(c.rownumber(ids[n - 1]), n);
        }
    }

    // The element peek() read serves the next move to it: as read, within the time it is
    // kept, unless the cursor went anywhere else meanwhile (the home page steps to its own
    // row again when it shows after another page changed elements).
    void peekedelementservesthenextmove_data() {
        QTest::addColumn<int>("keep");
        QTest::addColumn<QString>("between");
        QTest::addColumn<bool>("forward");
        QTest::addColumn<QByteArray>("shown");
        QTest::newRow("kept, forward") << 60000 << "" << true << QByteArray("three");
        QTest::newRow("kept, backward") << 60000 << "" << false << QByteArray("one");
        QTest::newRow("too old") << 0 << "" << true << QByteArray("changed");
        QTest::newRow("the row read again") << 60000 << "gotorow" << true << QByteArray("changed");
        QTest::newRow("the row written") << 60000 << "update" << true << QByteArray("changed");
        QTest::newRow("peeked the other way")
            << 60000 << "peekback" << true << QByteArray("changed");
        QTest::newRow("base read anew") << 60000 << "refresh" << true << QByteArray("changed");
    }
    void peekedelementservesthenextmove() {
        QFETCH(int, keep);
        QFETCH(QString, between);
        QFETCH(bool, forward);
        QFETCH(QByteArray, shown);
        TestDatabase t;
        TVdatamodule& dm = t.dm();
        ownbases(t, {6});
        insertraw(dm, 11, 6, 1, "one");
        insertraw(dm, 12, 6, 2, "two");
        insertraw(dm, 13, 6, 3, "three");
        MyElements c(dm);
        c.peekkeep = keep;
        c.open(6);
        QVERIFY(c.gotorow(2));
        Myelement e;
        QVERIFY(c.peek(forward, e));
        QCOMPARE(e.element1, shown == "changed" ? QByteArray("three") : shown);
        const int target = forward ? 3 : 1;
        const QList<int> ids = inorder(dm, 6);
        // Another copy of the program changes the element peeked at.
        QCOMPARE(
            dm.executeupdate(QStringLiteral("UPDATE LXELEMENTS SET ELEMENT1='changed' WHERE ID=?"),
                             {ids[target - 1]}),
            1);
        if (between == "gotorow") QVERIFY(c.gotorow(2));
        if (between == "update") QVERIFY(c.update(c.current()));
        if (between == "peekback") QVERIFY(c.peek(!forward, e));
        if (between == "refresh") c.refresh();
        QVERIFY(forward ? c.next() : c.prior());
        CHECKAT(c, ids, target);
        QCOMPARE(c.element1text(), shown);
        QCOMPARE(c.current().element2, shown == "changed" ? QByteArray("three-2") : shown + "-2");
    }

    void cursoroveroneelement() {
        TestDatabase t;
        TVdatamodule& dm = t.dm();
        ownbases(t, {4});
        insertraw(dm, 3, 4, 8, "only");
        MyElements c(dm);
        c.open(4);
        const QList<int> ids{3};
        CHECKAT(c, ids, 1);
        QVERIFY(c.isfirst() && c.islast() && !c.isempty());
        QCOMPARE(c.scrollbinding(), (Myscrollbinding{1, 1, 1, true}));
        QVERIFY(c.next() && c.prior() && c.first() && c.last() && c.gotorow(7) && c.gotoid(3));
        CHECKAT(c, ids, 1);
        QVERIFY(c.remove());
        QVERIFY(c.isempty());
        QCOMPARE(c.count(), 0);
        QCOMPARE(c.element1text(), QByteArray("<base is empty!>"));
        QVERIFY(c.append(sample("again")));
        QCOMPARE(c.recno(), 1);
        QCOMPARE(c.count(), 1);
        QCOMPARE(c.element1text(), QByteArray("again"));
    }
};

QTEST_MAIN(TestMyElements)
#include "tst_myelements.moc"

// The element manager's rules: reorder, move and copy, clear, remove, each all or nothing
// and only on the logged-in user's bases.
#include "knowledge/organizer.h"
#include "support/elementbases.h"
#include "support/elementcountcheck.h"

#include <QtTest>

namespace {

// A user's base "words" with e1..e6 (in a folder "f" beside an empty base "empty"),
// displayed by a manager.
struct Fixture {
    // The support bases object is declared before the manager because members are built in
    // declaration order and the manager at the field below is built from its data module.
    Telementbases b;
    int folder = 0;
    int base = 0;
    int empty = 0;
    // IDs of e1..e6 as returned by addnumbered, in the order they were added.
    QList<int> e;
    // Built from b.dm(), so it relies on b already existing; moving this field above b would hand
    // it an unbuilt data module.
    Torganizer o{b.dm()};

    // The folder and both bases are created before the elements, and open() comes last so the
    // manager reads all the numbered elements already stored.
    explicit Fixture(int count = 6) {
        folder = b.addfolder(QStringLiteral("f"));
        base = b.addbase(QStringLiteral("words"), 238, 238, folder);
        empty = b.addbase(QStringLiteral("empty"));
        e = b.addnumbered(base, "e", count);
        o.open(base);
    }
    // Each listed row must toggle successfully; a failing QVERIFY returns from this helper and
    // records the failure, but the calling test keeps running.
    void check(const QList<int>& rows) {
        for (int row : rows) QVERIFY(o.list().toggle(row));
    }
    // The displayed rows' ELEMENT1 bytes, read as Latin-1, in list order; comparing these with the
    // stored texts shows whether the list follows the database.
    QStringList listtexts() const {
        QStringList l;
        for (const Myselecteditem& item : o.list().items()) l << QString::fromLatin1(item.element1);
        return l;
    }
    // Indices of the rows whose selected flag is set, scanned from row 0, so the result is
    // ascending.
    QList<int> checkedrows() const {
        QList<int> rows;
        for (int i = 0; i < o.list().count(); ++i)
            if (o.list().items()[i].selected) rows << i;
        return rows;
    }
    // Breadth-first search from the root for the first node whose label starts with the given
    // text; a prefix is used because base labels carry a count suffix such as "words (6)". A
    // shallower match wins over a deeper one, and nullptr comes back when nothing matches.
    TBaseNode* node(const QString& labelstart) {
        QList<TBaseNode*> todo{o.tree().root()};
        while (!todo.isEmpty()) {
            TBaseNode* n = todo.takeFirst();
            if (n->label.startsWith(labelstart)) return n;
            for (const auto& c : n->children) todo << c.get();
        }
        return nullptr;
    }
};

// Assignments for both learning-state column sets with different values in each, so after a clear
// of one set the untouched set can still be recognised.
const QString stateset = QStringLiteral(
    "STATUS1=2,CURRENTREPETITION1=3,STAGE1=4,NEXTACTIVITY1=45000.5,REPETITION1=5,"
    "INITIALVALUE1=6,FIRSTANSWER1=1,SECONDANSWER1=4,STATUS2=1,CURRENTREPETITION2=7,STAGE2=8,"
    "NEXTACTIVITY2=45001.25,REPETITION2=9,INITIALVALUE2=10,FIRSTANSWER2=3,SECONDANSWER2=0");

// Reads the given columns of one element and returns each as the hex of its bytes, or NULL, joined
// by spaces; hex makes the comparison byte-exact for non-Latin text. An unknown ID gives an empty
// string.
QString values(TVdatamodule& dm, int id, const QString& columns) {
    FbStatement q(dm.database, QStringLiteral("SELECT ") + columns +
                                   QStringLiteral(" FROM LXELEMENTS WHERE ID=?"));
    q.open({id});
    QStringList l;
    if (q.fetch())
        for (int i = 0; i < q.columncount(); ++i)
            l << (q.isnull(i) ? QStringLiteral("NULL") : QString::fromLatin1(q.tobytes(i).toHex()));
    q.close();
    return l.join(QLatin1Char(' '));
}

// Columns a move or copy must carry over: the five text columns first, then the sixteen state
// columns, which is why the clearing lambda in movecopy rewrites every value from index 5 on.
const QString copied = QStringLiteral(
    "ELEMENT1,ELEMENT2,TRANSCRIPTION,SOUND,DESCRIPTION,STATUS1,CURRENTREPETITION1,STAGE1,"
    "NEXTACTIVITY1,REPETITION1,INITIALVALUE1,FIRSTANSWER1,SECONDANSWER1,STATUS2,"
    "CURRENTREPETITION2,STAGE2,NEXTACTIVITY2,REPETITION2,INITIALVALUE2,FIRSTANSWER2,"
    "SECONDANSWER2");
// The eight set-1 state columns; eight zeros in clear() stand for a fully cleared set.
const QString state1 = QStringLiteral(
    "STATUS1,CURRENTREPETITION1,STAGE1,NEXTACTIVITY1,REPETITION1,INITIALVALUE1,FIRSTANSWER1,"
    "SECONDANSWER1");
const QString state2 = QStringLiteral(
    "STATUS2,CURRENTREPETITION2,STAGE2,NEXTACTIVITY2,REPETITION2,INITIALVALUE2,FIRSTANSWER2,"
    "SECONDANSWER2");
const QString texts = QStringLiteral("ELEMENT1,ELEMENT2,TRANSCRIPTION,SOUND,DESCRIPTION");

// The largest element ID before a move or copy, so the test can show the new rows got fresh IDs
// above it.
int maxid(TVdatamodule& dm) {
    FbStatement q(dm.database, QStringLiteral("SELECT MAX(ID) FROM LXELEMENTS"));
    q.open();
    q.fetch();
    const int id = int(q.toint64(0));
    q.close();
    return id;
}


// Runs one of the commands by name (a drop goes onto the empty base, a reorder on row 0).
bool runcommand(Fixture& f, const QString& command) {
    // Each branch hands back the manager's own result, so callers can require false when a command
    // must fail.
    if (command == "remove") return f.o.remove();
    if (command == "clear") return f.o.clearlearning();
    if (command == "reorder") return f.o.reorder(0);
    // Move and copy share one path: the chosen action comes from the choosemove callback the test
    // installs.
    if (command == "move" || command == "copy") return f.o.dropon(f.o.tree().findbase(f.empty));
    if (command == "edit") return f.o.edit(1);
    // Aborts the test run on an unknown command; the return only satisfies the compiler.
    qFatal("no command %s", qPrintable(command));
    return false;
}

} // namespace

class TestOrganizer : public QObject {
    Q_OBJECT

private slots:
    // The expected rows follow one rule: the checked elements take ORDERID values from the target
    // row's value up, and the target and later unchecked rows shift by the number checked. For
    // example, e5 and e6 onto e2 take 2 and 3 while e2..e4 move to 4..6. With no unchecked row at
    // or after the drop row, the checked ones go after the largest ORDERID, as in e2 and e4 below
    // the last row taking 7 and 8.
    void reorder_data() {
        QTest::addColumn<QList<int>>("checked");
        QTest::addColumn<int>("droprow");
        QTest::addColumn<bool>("folderselected");
        QTest::addColumn<QString>("order");
        QTest::addColumn<QList<int>>("orderids");
        QTest::newRow("e5, e6 onto e2") << QList<int>{4, 5} << 1 << false << "e1 e5 e6 e2 e3 e4"
                                        << QList<int>{1, 2, 3, 4, 5, 6};
        QTest::newRow("e1 onto e4, a gap at 1")
            << QList<int>{0} << 3 << false << "e2 e3 e1 e4 e5 e6" << QList<int>{2, 3, 4, 5, 6, 7};
        QTest::newRow("the last checked row onto itself")
            << QList<int>{5} << 5 << false << "e1 e2 e3 e4 e5 e6" << QList<int>{1, 2, 3, 4, 5, 7};
        QTest::newRow("all checked") << QList<int>{0, 1, 2, 3, 4, 5} << 2 << false
                                     << "e1 e2 e3 e4 e5 e6" << QList<int>{7, 8, 9, 10, 11, 12};
        QTest::newRow("below the last row") << QList<int>{1, 3} << 6 << false
                                            << "e1 e3 e5 e6 e2 e4" << QList<int>{1, 3, 5, 6, 7, 8};
        QTest::newRow("a checked drop row, the next unchecked one is the target")
            << QList<int>{0, 2, 3} << 2 << false << "e2 e1 e3 e4 e5 e6"
            << QList<int>{2, 5, 6, 7, 8, 9};
        QTest::newRow("a folder selected") << QList<int>{4, 5} << 0 << true << "e5 e6 e1 e2 e3 e4"
                                           << QList<int>{1, 2, 3, 4, 5, 6};
    }
    void reorder() {
        QFETCH(QList<int>, checked);
        QFETCH(int, droprow);
        QFETCH(bool, folderselected);
        QFETCH(QString, order);
        QFETCH(QList<int>, orderids);
        Fixture f;
        if (folderselected) {
            // Selecting a folder returns false and leaves the base on display, so the reorder
            // still applies to "words".
            QVERIFY(!f.o.selectnode(f.node(QStringLiteral("f"))));
            QCOMPARE(f.o.displayedbase(), f.base);
        }
        f.check(checked);
        QVERIFY(f.o.reorder(droprow));
        QCOMPARE(f.b.texts(f.base).join(' '), order);
        QCOMPARE(f.b.orderids(f.base), orderids);
        // The list follows the stored order; the checks stay on the same elements.
        QCOMPARE(f.listtexts().join(' '), order);
        // The checks survive the reorder: the same number of rows stays selected, including the
        // row reported by movedrow().
        QCOMPARE(f.o.list().selectedcount(), checked.size());
        QCOMPARE(f.o.list().items()[f.o.movedrow()].selected, true);
        QVERIFY(f.b.prompts.shown.isEmpty());
    }

    void reordernothingchecked() {
        Fixture f;
        const QStringList before = f.b.allrows();
        // With nothing checked the reorder reports false and every stored row stays as it was.
        QVERIFY(!f.o.reorder(2));
        QCOMPARE(f.b.allrows(), before);
    }

    void movecopy_data() {
        QTest::addColumn<int>("action");
        QTest::addColumn<bool>("clear");
        // The action is kept as an int in the data table and cast back to Taction in the callback.
        QTest::newRow("move") << int(Tmovechoice::move) << false;
        QTest::newRow("move, clearing") << int(Tmovechoice::move) << true;
        QTest::newRow("copy") << int(Tmovechoice::copy) << false;
        QTest::newRow("copy, clearing") << int(Tmovechoice::copy) << true;
    }
    void movecopy() {
        QFETCH(int, action);
        QFETCH(bool, clear);
        Telementbases b;
        const int base = b.addbase(QStringLiteral("words"), 204, 238);
        const int target = b.addbase(QStringLiteral("empty"));
        const int other = b.addbase(QStringLiteral("other"));
        b.addnumbered(other, "o", 3);
        // Elements of "other" are added before e1..e3, so the check on its count below shows a
        // move or copy leaves an unrelated base alone.
        const QList<int> e = b.addnumbered(base, "e", 3);
        // One element with a cp1251 text holding apostrophes, a transcription, a sound and
        // an RTF description, and a learning state; e3 keeps its NULL answers.
        TVdatamodule& dm = b.dm();
        const QByteArray russian = "\xc4\xee\xec 'it''s' \xe4\xee\xec";
        const QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 it's \\b bold\\b0\\par}";
        // executequery's result is expected to be false on success throughout these tests, hence
        // the negation. The doubled apostrophe and the quotes in the sound path and RTF text make
        // sure quoting survives the copy.
        QVERIFY(!dm.executequery(QStringLiteral("UPDATE LXELEMENTS SET ELEMENT1=?,TRANSCRIPTION=?,"
                                               "SOUND=?,DESCRIPTION=?,") +
                                    stateset + QStringLiteral(" WHERE ID=?"),
                                {russian, QByteArray("'t'"), QStringLiteral("/x/it's.wav"), rtf, e[0]}));
        // NULL in three of e3's state columns shows a plain copy keeps NULL rather than writing a
        // value.
        QVERIFY(!dm.executequery(QStringLiteral("UPDATE LXELEMENTS SET FIRSTANSWER1=NULL,"
                                               "SECONDANSWER2=NULL,NEXTACTIVITY1=NULL WHERE ID=?"),
                                {e[2]}));
        const QString v0 = values(dm, e[0], copied);
        const QString v2 = values(dm, e[2], copied);
        // Taken after all setup so every row the move or copy inserts must have a larger ID.
        const int largest = maxid(dm);

        Torganizer o(dm);
        o.open(base);
        o.list().toggle(0);
        o.list().toggle(2);
        int asked = 0;
        // The callback receives the number of checked elements and answers with the test's action
        // and clear flag.
        o.choosemove = [&](int count) {
            asked = count;
            return Tmovechoice{Tmovechoice::Taction(action), clear};
        };
        TBaseNode* node = o.tree().findbase(target);
        QVERIFY(o.isdroptarget(node));
        // The displayed base's own node is refused as a drop target.
        QVERIFY(!o.isdroptarget(o.tree().findbase(base)));
        QVERIFY(o.dropon(node));
        QCOMPARE(asked, 2);

        const QList<int> moved = b.ids(target);
        QCOMPARE(moved.size(), 2);
        // Moved rows are stored as new rows in the target with ORDERID 1 and 2, in list order, and
        // with IDs above the earlier maximum.
        QCOMPARE(b.orderids(target), (QList<int>{1, 2}));
        QVERIFY(moved[0] > largest && moved[1] > moved[0]);
        // With clearing, every state value from column 5 on becomes the hex of "0", including e3's
        // NULLs; the five text columns stay as they were.
        auto cleared = [&](const QString& v) {
            QStringList l = v.split(' ');
            for (int i = 5; i < l.size(); ++i) l[i] = QString::fromLatin1(QByteArray("0").toHex());
            return l.join(' ');
        };
        QCOMPARE(values(dm, moved[0], copied), clear ? cleared(v0) : v0);
        QCOMPARE(values(dm, moved[1], copied), clear ? cleared(v2) : v2);
        // A move leaves only the unchecked e2 in the source and its list; a copy keeps all three
        // source rows unchanged with their two checks.
        if (action == Tmovechoice::move) {
            QCOMPARE(b.texts(base), QStringList{"e2"});
            QCOMPARE(o.list().count(), 1);
        } else {
            QCOMPARE(b.ids(base), e);
            QCOMPARE(values(dm, e[0], copied), v0);
            QCOMPARE(o.list().count(), 3);
            QCOMPARE(o.list().selectedcount(), 2);
        }
        // The kept count of each base must match its actual number of elements after the
        // operation.
        QCOMPARE(b.keptcount(base), b.ids(base).size());
        QCOMPARE(b.keptcount(target), 2);
        QCOMPARE(b.keptcount(other), 3);
        // An empty result means the stored counts agree with the rows; otherwise it carries the
        // message shown on failure.
        const QString differ = elementcountsdiffer(dm, {base, target, other}, 46000);
        QVERIFY2(differ.isEmpty(), qPrintable(differ));
        // Tree labels are refreshed to "name (count)" after the drop.
        QCOMPARE(o.tree().findbase(target)->label, QStringLiteral("empty (2)"));
        QCOMPARE(o.tree().findbase(base)->label,
                 QStringLiteral("words (%1)").arg(action == Tmovechoice::move ? 1 : 3));
        QVERIFY(b.prompts.shown.isEmpty());
    }

    void movecancelled() {
        Fixture f;
        f.check({1});
        const QStringList before = f.b.allrows();
        // Cancel returns false even with the clear flag set, and nothing is written.
        f.o.choosemove = [](int) { return Tmovechoice{Tmovechoice::cancel, true}; };
        QVERIFY(!f.o.dropon(f.o.tree().findbase(f.empty)));
        // Nothing checked: no dialog, nothing done.
        f.o.list().setall(false);
        // The aborting callback proves no dialog is opened when nothing is checked.
        f.o.choosemove = [](int) {
            qFatal("asked with nothing checked");
            return Tmovechoice{};
        };
        QVERIFY(!f.o.dropon(f.o.tree().findbase(f.empty)));
        QCOMPARE(f.b.allrows(), before);
        QVERIFY(f.b.prompts.shown.isEmpty());
    }

    void clear_data() {
        QTest::addColumn<int>("direction");
        // Direction 0 clears the set-1 columns and direction 1 the set-2 columns, as the checks
        // below expect.
        QTest::newRow("set 1 to set 2") << 0;
        QTest::newRow("set 2 to set 1") << 1;
    }
    void clear() {
        QFETCH(int, direction);
        Fixture f(3);
        TVdatamodule& dm = f.b.dm();
        // All three elements get both state sets and the same transcription; the prompts are shown
        // if the update fails.
        QVERIFY2(!dm.executequery(QStringLiteral("UPDATE LXELEMENTS SET ") + stateset +
                                    QStringLiteral(",TRANSCRIPTION='t' WHERE BASEID=?"),
                                {f.base}), qPrintable(f.b.prompts.shown.join("|")));
        const QString full1 = values(dm, f.e[0], state1);
        const QString full2 = values(dm, f.e[0], state2);
        const QString unchanged = values(dm, f.e[1], copied);
        // Opened again so the list reads the rows just updated.
        f.o.open(f.base);
        f.check({0, 2});
        // One scripted Yes answers the confirmation question.
        f.b.prompts.answers = {true};
        TBaseSets asked;
        // The callback records the base's sets it was offered and returns the direction under
        // test.
        f.o.choosedirection = [&](const TBaseSets& sets) {
            asked = sets;
            return direction;
        };
        QVERIFY(f.o.clearlearning());
        QCOMPARE(f.b.prompts.questions,
                 QStringList{"Do you really want to remove learning information selected items (2) ?"});
        QCOMPARE(asked.name, QStringLiteral("words"));
        const QString zero = QStringList(8, QString::fromLatin1(QByteArray("0").toHex())).join(' ');
        for (int id : {f.e[0], f.e[2]}) {
            QCOMPARE(values(dm, id, direction == 0 ? state1 : state2), zero);
            QCOMPARE(values(dm, id, direction == 0 ? state2 : state1), direction == 0 ? full2 : full1);
            // Apart from ELEMENT1, the cleared elements' text columns must still equal the
            // unchecked e2's, so a clear touches no text.
            QCOMPARE(values(dm, id, texts), values(dm, f.e[1], texts).replace(
                                                QString::fromLatin1(QByteArray("e2").toHex()),
                                                QString::fromLatin1(QByteArray(id == f.e[0] ? "e1" : "e3").toHex())));
        }
        QCOMPARE(values(dm, f.e[1], copied), unchanged);
        // Rows 0 and 2 stay checked after the clear.
        QCOMPARE(f.checkedrows(), (QList<int>{0, 2}));
    }

    void clearcancelled() {
        Fixture f(3);
        f.check({1});
        const QStringList before = f.b.allrows();
        // Returning -1 from the direction chooser cancels after the question was answered Yes.
        f.o.choosedirection = [](const TBaseSets&) { return -1; };
        f.b.prompts.answers = {true};
        QVERIFY(!f.o.clearlearning());
        // With the question answered No, the direction chooser must never be called.
        f.o.choosedirection = [](const TBaseSets&) {
            qFatal("asked after Cancel");
            return 0;
        };
        f.b.prompts.answers = {false};
        QVERIFY(!f.o.clearlearning());
        QCOMPARE(f.b.allrows(), before);
    }

    void remove_data() {
        QTest::addColumn<bool>("ok");
        QTest::newRow("OK") << true;
        QTest::newRow("Cancel") << false;
    }
    void remove() {
        QFETCH(bool, ok);
        Fixture f;
        f.check({1, 4});
        f.b.prompts.answers = {ok};
        // The result follows the answer: Yes removes rows 1 and 4 (e2 and e5), No keeps all six.
        QCOMPARE(f.o.remove(), ok);
        QCOMPARE(f.b.prompts.questions,
                 QStringList{"Do you really want to remove selected items (2) ?"});
        const QString left = ok ? "e1 e3 e4 e6" : "e1 e2 e3 e4 e5 e6";
        QCOMPARE(f.b.texts(f.base).join(' '), left);
        QCOMPARE(f.listtexts().join(' '), left);
        QCOMPARE(f.b.keptcount(f.base), ok ? 4 : 6);
        QCOMPARE(f.o.tree().findbase(f.base)->label, QStringLiteral("words (%1)").arg(ok ? 4 : 6));
    }

    // Remove and clear with nothing checked say so and ask nothing.
    void nothingchecked() {
        Fixture f;
        const QStringList before = f.b.allrows();
        QVERIFY(!f.o.remove());
        QVERIFY(!f.o.clearlearning());
        QCOMPARE(f.b.prompts.shown, (QStringList{"Select item(s) !", "Select item(s) !"}));
        QVERIFY(f.b.prompts.questions.isEmpty());
        QCOMPARE(f.b.allrows(), before);
    }

    // A statement failing at the third checked element: nothing is written, the learner
    // is told, the list and its checks stay as they were.
    void failurewritesnothing_data() {
        QTest::addColumn<QString>("command");
        // Each command runs with e2..e5 checked, so e4 is the third checked element.
        for (const char* c : {"remove", "clear", "reorder", "move", "copy"})
            QTest::newRow(c) << QString::fromLatin1(c);
    }
    void failurewritesnothing() {
        QFETCH(QString, command);
        Fixture f;
        TVdatamodule& dm = f.b.dm();
        // Gives STATUS1 a known value of 1 in every element, so clearing set 1 (direction 0 below)
        // changes it on e4 and the trigger fires.
        dm.executequery(QStringLiteral("UPDATE LXELEMENTS SET STATUS1=1 WHERE BASEID=?"), {f.base});
        dm.database.execute(QStringLiteral("CREATE EXCEPTION LXTESTFAILURE 'test failure'"));
        // The trigger raises on e4 for a delete, an insert, or an update changing ORDERID, STATUS1
        // or BASEID, which covers remove, copy, move, reorder and clear.
        dm.database.execute(QStringLiteral(
            "CREATE TRIGGER LXTESTFAIL FOR LXELEMENTS BEFORE INSERT OR UPDATE OR DELETE AS "
            "BEGIN IF ((DELETING AND OLD.ELEMENT1='e4') OR (NOT DELETING AND NEW.ELEMENT1='e4' "
            "AND (INSERTING OR NEW.ORDERID<>OLD.ORDERID OR NEW.STATUS1<>OLD.STATUS1 OR "
            "NEW.BASEID<>OLD.BASEID))) THEN EXCEPTION LXTESTFAILURE; END"));
        // Opened again so the list holds the rows as they are after the update.
        f.o.open(f.base);
        f.check({1, 2, 3, 4});
        const QStringList before = f.b.allrows();
        f.b.prompts.answers = {true};
        f.o.choosedirection = [](const TBaseSets&) { return 0; };
        f.o.choosemove = [&](int) {
            return Tmovechoice{command == "move" ? Tmovechoice::move : Tmovechoice::copy, false};
        };
        QVERIFY(!runcommand(f, command));
        // All rows, the kept counts, the list and its checks must match the state before the
        // command.
        QCOMPARE(f.b.allrows(), before);
        QCOMPARE(f.b.keptcount(f.base), 6);
        QCOMPARE(f.b.keptcount(f.empty), 0);
        QCOMPARE(f.listtexts().join(' '), QStringLiteral("e1 e2 e3 e4 e5 e6"));
        QCOMPARE(f.checkedrows(), (QList<int>{1, 2, 3, 4}));
        QVERIFY(!f.b.prompts.shown.isEmpty());
        QVERIFY(f.b.prompts.shown.last().startsWith("Executing query error - "));
        QVERIFY(f.b.prompts.shown.last().contains("Nothing has been changed"));
    }

    // A checked element removed meanwhile by another copy of the program: nothing is
    // written, the learner is told, the list is read again.
    void elementgonemeanwhile_data() { failurewritesnothing_data(); }
    void elementgonemeanwhile() {
        QFETCH(QString, command);
        Fixture f;
        f.check({1, 2, 3});
        // e4 is deleted behind the manager's back while it is still listed and checked.
        f.b.dm().executequery(QStringLiteral("DELETE FROM LXELEMENTS WHERE ID=?"), {f.e[3]});
        const QStringList before = f.b.allrows();
        f.b.prompts.answers = {true};
        f.o.choosedirection = [](const TBaseSets&) { return 1; };
        f.o.choosemove = [&](int) {
            return Tmovechoice{command == "move" ? Tmovechoice::move : Tmovechoice::copy, true};
        };
        QVERIFY(!runcommand(f, command));
        QCOMPARE(f.b.allrows(), before);
        QVERIFY(f.b.prompts.shown.last().startsWith("The elements have been changed meanwhile"));
        // The tree is read again, the list no longer shows e4, and no checks remain.
        QVERIFY(f.o.treereloaded());
        QCOMPARE(f.listtexts().join(' '), QStringLiteral("e1 e2 e3 e5 e6"));
        QCOMPARE(f.o.list().selectedcount(), 0);
    }

    // The displayed base or the target handed to another user (or removed) meanwhile:
    // nothing is written, the learner is told and the tree is read again.
    void otherusersbase_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("targetgone");
        // Only move and copy have a target, so only they get a target-gone row; edit is tried on
        // the displayed base only.
        for (const char* c : {"remove", "clear", "reorder", "move", "copy", "edit"})
            QTest::newRow(c) << QString::fromLatin1(c) << false;
        QTest::newRow("move, target") << "move" << true;
        QTest::newRow("copy, target") << "copy" << true;
    }
    void otherusersbase() {
        QFETCH(QString, command);
        QFETCH(bool, targetgone);
        Fixture f;
        const int bob = f.b.adduser(QStringLiteral("bob"));
        // A base owned by bob, never shown to the logged-in user.
        const int bobs = f.b.addbase(QStringLiteral("bob's"), 238, 238, 0, bob);
        f.b.addnumbered(bobs, "b", 2);
        f.check({1, 2});
        // Hands either the target or the displayed base to bob before the command runs.
        f.b.dm().executequery(QStringLiteral("UPDATE LXBASES SET USERID=? WHERE ID=?"),
                              {bob, targetgone ? f.empty : f.base});
        const QStringList before = f.b.allrows();
        f.b.prompts.answers = {true};
        f.o.choosedirection = [](const TBaseSets&) { return 0; };
        f.o.choosemove = [&](int) {
            return Tmovechoice{command == "move" ? Tmovechoice::move : Tmovechoice::copy, true};
        };
        // The edit callback changes the text, so any edit that went ahead would show up in the row
        // comparison.
        f.o.editelement = [](Myelement& e, int) {
            e.element1 = "changed";
            return true;
        };
        QVERIFY(!runcommand(f, command));
        QCOMPARE(f.b.allrows(), before);
        QVERIFY(f.o.treereloaded());
        QVERIFY(f.b.prompts.shown.last().startsWith("The base doesn't exist any more"));
        // After the reload the handed base is gone from the tree, and bob's base is still not
        // shown.
        QVERIFY(!f.o.tree().findbase(targetgone ? f.empty : f.base));
        QVERIFY(!f.o.tree().findbase(bobs));
    }

    // Edit works on the displayed base's element, with a folder selected too.
    void edit() {
        Fixture f(3);
        // A folder is selected first; the edit must still go to the displayed base's element.
        QVERIFY(!f.o.selectnode(f.node(QStringLiteral("f"))));
        int editedbase = 0;
        f.o.editelement = [&](Myelement& e, int baseid) {
            editedbase = baseid;
            e.element1 = "edited";
            return true;
        };
        QVERIFY(f.o.edit(1));
        QCOMPARE(editedbase, f.base);
        QCOMPARE(f.b.texts(f.base).join(' '), QStringLiteral("e1 edited e3"));
        QCOMPARE(f.listtexts().join(' '), QStringLiteral("e1 edited e3"));
        // An edit with no row returns false and shows the message below.
        QVERIFY(!f.o.edit(-1));
        QCOMPARE(f.b.prompts.shown, QStringList{"You have to select the element !"});
    }

    // Selecting bases and folders; after a found element in another base, the previous
    // base can be selected again.
    void selecting() {
        Fixture f(3);
        // "empty" gets four elements here, so switching to it shows a different list.
        const QList<int> other = f.b.addnumbered(f.empty, "x", 4);
        // Opened again so the manager reads the new elements.
        f.o.open(f.base);
        f.check({0});
        QCOMPARE(f.o.statustext(), QStringLiteral("selected elements: 1"));
        // Selecting the folder returns false and keeps the check on e1.
        QVERIFY(!f.o.selectnode(f.node(QStringLiteral("f"))));
        QCOMPARE(f.o.list().selectedcount(), 1);
        // Selecting another base returns true and shows its elements with no checks.
        QVERIFY(f.o.selectnode(f.o.tree().findbase(f.empty)));
        QCOMPARE(f.o.statustext(), QStringLiteral("selected elements: 0"));
        QCOMPARE(f.listtexts().join(' '), QStringLiteral("x1 x2 x3 x4"));
        // showfound returns the found element's row (e3 is row 2) and makes its base both
        // displayed and selected in the tree.
        QCOMPARE(f.o.showfound(f.base, f.e[2]), 2);
        QCOMPARE(f.o.displayedbase(), f.base);
        QCOMPARE(f.o.tree().selected(), f.o.tree().findbase(f.base));
        QVERIFY(f.o.selectnode(f.o.tree().findbase(f.empty)));
        QCOMPARE(f.o.showfound(f.empty, other[3]), 3);
        // Reselecting the previous base after a found element must show its list again.
        QVERIFY(f.o.selectnode(f.o.tree().findbase(f.base)));
        QCOMPARE(f.listtexts().join(' '), QStringLiteral("e1 e2 e3"));
    }
};

QTEST_MAIN(TestOrganizer)
#include "tst_organizer.moc"

// The folder and base tree of the base manager: building, editing, drag and drop, OK, Cancel.
#include "knowledge/basetree.h"
#include "support/testdatabase.h"

#include <QTest>

namespace {

// "ALL BASES{Alpha (1), Languages{German words (3)}}": labels in tree order.
QString dump(const TBaseNode* n) {
    // Each node prints its label, followed by its children's dumps in braces when it has any. An
    // empty folder and a base therefore look alike apart from the "(n)" in a base label.
    QStringList children;
    for (const auto& c : n->children)
        children << dump(c.get());
    return children.isEmpty() ? n->label : n->label + "{" + children.join(", ") + "}";
}

// A depth-first search on the exact label that returns the first match in tree order, or null.
// Base labels include the element count, as in "Alpha (1)". The const_cast lets callers pass the
// match to the tree's mutating calls.
TBaseNode* find(const TBaseNode* n, const QString& label) {
    if (n->label == label) return const_cast<TBaseNode*>(n);
    for (const auto& c : n->children)
        if (TBaseNode* f = find(c.get(), label)) return f;
    return nullptr;
}

// Every stored row of the tables the tree writes, to prove that nothing changed.
QStringList storedrows(TVdatamodule& dm) {
    // Reads every row of the three tables, for all users. Each row becomes its columns joined by
    // '|', ordered by ID, so two snapshots are equal only if no stored row changed.
    QStringList rows;
    for (const char* sql :
         {"SELECT ID,USERID,PARENTFOLDERID,FOLDERNAME FROM LXSTRUCTURE ORDER BY ID",
          "SELECT ID,USERID,PARENTFOLDERID,NAME,SET1NAME,SET1FONTSIZE FROM LXBASES ORDER BY ID",
          "SELECT ID,BASEID FROM LXELEMENTS ORDER BY ID"}) {
        FbStatement st(dm.database, QString::fromLatin1(sql));
        st.open();
        while (st.fetch()) {
            QStringList row;
            for (int i = 0; i < st.columncount(); ++i)
                row << QString::fromUtf8(st.tobytes(i));
            rows << row.join('|');
        }
    }
    return rows;
}

// A stored tree for one user:
//   Languages / Romance / Italian (0), Languages / German words (3), Alpha (1), Zoo (empty),
//   Lost (0) whose folder is gone, Orphan folder{Inside (0)} whose parent is gone;
// and another user's folder and base that must never show.
struct Seeded {
    TestDatabase t;
    int u = 0;
    int other = 0;
    QHash<QString, int> ids; // folder and base ids by name

    Seeded() {
        TVdatamodule& dm = t.dm();
        u = t.adduser("ann");
        other = t.adduser("bob");
        dm.currentuserid = u;
        // Each folder is created before anything that needs its id from ids. The parents 99998 and
        // 99999 match no row, which makes the orphan cases.
        folder("Languages", 0);
        folder("Romance", ids["Languages"]);
        folder("Zoo", 0);
        folder("Orphan folder", 99998);
        base("German words", ids["Languages"], 3);
        base("Italian", ids["Romance"], 0);
        base("Alpha", 0, 1);
        base("Lost", 99999, 0);
        base("Inside", ids["Orphan folder"], 0);
        // Bob's rows pass his id explicitly; the default user 0 in folder and base stands for ann.
        folder("Bob's folder", 0, other);
        base("Bob's base", 0, 2, other);
    }
    void folder(const QString& name, int parent, int user = 0) {
        // The id returned by executeinsert is kept under the folder's name for later lookups.
        ids[name] = t.dm().executeinsert(
            "INSERT INTO LXSTRUCTURE(USERID,PARENTFOLDERID,FOLDERNAME) VALUES(?,?,?)",
            {user ? user : u, parent, name});
    }
    void base(const QString& name, int parent, int elements, int user = 0) {
        TBaseParameters p;
        // The defaults fill the record, so only the name, the set 1 name, the owner and the folder
        // differ between the seeded bases.
        setdefaultbaseparameters(p, "Tahoma", 0, false, false, false);
        p.name = name;
        p.set1name = name + " 1";
        p.user = user ? user : u;
        p.folder = parent;
        const int id = savebaseparameters(t.dm(), p, 0);
        ids[name] = id;
        // Each element gets an id one above the table's current maximum and an ORDERID counting
        // from 1; the count then shows as "(n)" in the base's label.
        for (int i = 0; i < elements; ++i)
            t.dm().executequery("INSERT INTO LXELEMENTS(ID,BASEID,ORDERID) VALUES(?,?,?)",
                                {t.dm().getmaxid("LXELEMENTS") + 1, id, i + 1});
    }
    TVdatamodule& dm() { return t.dm(); }
    // Loads a second tree straight from the database with nothing selected, so what was stored can
    // be compared with the dialog's tree.
    QString stored() {
        TBaseTree fresh(dm());
        fresh.loadtree(0);
        return dump(fresh.root());
    }
};

// Children are sorted by label, with folders and bases mixed. Lost, whose folder is gone, and
// Orphan folder, whose parent is gone, both sit under the root. Bob's rows do not appear.
const QString seededtree =
    "ALL BASES{Alpha (1), Languages{German words (3), Romance{Italian (0)}}, Lost (0), "
    "Orphan folder{Inside (0)}, Zoo}";

} // namespace

class TestBaseTree : public QObject {
    Q_OBJECT

private slots:
    void buildsthetreefromstoredrows() {
        Seeded s;
        TBaseTree tree(s.dm());
        // Selecting by base id is expected to expand the selected node's ancestors, up to and
        // including the root.
        tree.loadtree(s.ids["Italian"]);
        QCOMPARE(dump(tree.root()), seededtree);
        QCOMPARE(tree.selected()->label, "Italian (0)");
        QVERIFY(find(tree.root(), "Romance")->expanded && tree.root()->expanded);
        QVERIFY(!tree.structurechanged() && !tree.baseremoved());
        // One record per base, loaded with its parameters and bound to its node.
        QCOMPARE(tree.workinglist().size(), size_t(5));
        const TBaseNode* german = find(tree.root(), "German words (3)");
        QCOMPARE(german->key, s.ids["German words"]);
        QCOMPARE(german->record->set1name, "German words 1");
        QVERIFY(!german->record->isnew && !german->record->modified);

        // A base that is not the user's, or none, selects the root.
        for (int current : {0, s.ids["Bob's base"]}) {
            tree.loadtree(current);
            QVERIFY(tree.selected()->isroot());
        }
    }

    void foldersareaddedrenamedandremoved() {
        Seeded s;
        TBaseTree tree(s.dm());
        tree.loadtree(s.ids["German words"]);
        // Beside the selected base, then beside the selected folder, then under the root.
        QCOMPARE(tree.addfolder("Baltic")->parent->label, "Languages");
        // Adding a folder is enough to set structurechanged.
        QVERIFY(tree.structurechanged());
        QCOMPARE(tree.addfolder("Celtic")->parent->label, "Languages");
        tree.select(tree.root());
        QCOMPARE(tree.addfolder("B's folder")->parent, tree.root());
        QCOMPARE(tree.selected()->key, 0);

        // Renaming re-sorts the siblings, so the expected order puts Aromance first.
        tree.renamefolder(find(tree.root(), "Romance"), "Aromance");
        QCOMPARE(dump(find(tree.root(), "Languages")),
                 "Languages{Aromance{Italian (0)}, Baltic, Celtic, German words (3)}");

        // Removing a folder asks, then moves its whole content to the root; no base goes.
        ScriptedPrompter prompts;
        tree.select(find(tree.root(), "Languages"));
        // With no scripted answer, the question counts as declined, so nothing is removed.
        QVERIFY(!tree.removeselected());
        QCOMPARE(prompts.questions, QStringList{"Are you sure ?"});
        prompts.answers = {true};
        QVERIFY(tree.removeselected());
        // Aromance, Baltic, Celtic and German words now sit directly under the root, sorted among
        // its other children.
        QCOMPARE(dump(tree.root()),
                 "ALL BASES{Alpha (1), Aromance{Italian (0)}, B's folder, Baltic, Celtic, "
                 "German words (3), Lost (0), Orphan folder{Inside (0)}, Zoo}");
        QVERIFY(tree.selected()->isroot());
        QCOMPARE(tree.basenodes().size(), 5);
        QVERIFY(!tree.baseremoved());

        // Stored: folder names with apostrophes, new folder ids, bases keep their folders.
        tree.select(find(tree.root(), "Italian (0)"));
        // Save returns the id of the selected base.
        QCOMPARE(tree.save(), std::optional<int>(s.ids["Italian"]));
        QCOMPARE(s.stored(), dump(tree.root()));
        // Even the renamed existing folder ends up with a key above every seeded id, so saving is
        // expected to write the folders as new rows.
        QVERIFY(find(tree.root(), "Aromance")->key > s.ids["Bob's folder"]);
    }

    void guardsofeditandremove() {
        Seeded s;
        TBaseTree tree(s.dm());
        ScriptedPrompter prompts;
        tree.loadtree(0);
        tree.select(tree.root());
        // Editing and removing are refused for the root, for no selection and for an empty tree,
        // and each refusal shows one message; prompts.shown lists them in pairs in that order.
        QVERIFY(!tree.editablenode());
        QVERIFY(!tree.removeselected());
        tree.select(nullptr);
        QVERIFY(!tree.editablenode());
        QVERIFY(!tree.removeselected());
        // Carl has no folders or bases, so his tree holds only the root.
        s.dm().currentuserid = s.t.adduser("carl"); // nothing stored
        tree.loadtree(0);
        QVERIFY(!tree.editablenode());
        QVERIFY(!tree.removeselected());
        QCOMPARE(prompts.shown,
                 QStringList({"This element cannot be edited !", "This element cannot be removed!",
                              "You have to select an element !", "You have to select an element !",
                              "There are no elements !", "There are no elements !"}));
        // With nothing stored and only the root, save gives -2. This differs from the empty result
        // that save gives when the root is selected in a tree that has other nodes.
        QCOMPARE(tree.save(), std::optional<int>(-2));
    }

    void removingastoredbaseremovesitsquestions() {
        Seeded s;
        TBaseTree tree(s.dm());
        ScriptedPrompter prompts;
        // Making German words the program's active base makes the removal ask a second question.
        s.dm().currentbaseid = s.ids["German words"];
        tree.loadtree(s.dm().currentbaseid);
        const QString stored =
            "Are you sure ? All elements and all information about these elements (progress, "
            "learning etc) from selected base will be removed !";
        const QString active =
            "Do you really want remove base, which is currently active in program ?";
        // Yes to the first question and no to the second cancels the removal, and currentbaseid
        // stays as it was.
        prompts.answers = {true, false};
        QVERIFY(!tree.removeselected());
        QCOMPARE(prompts.questions, QStringList({stored, active}));
        QCOMPARE(s.dm().currentbaseid, s.ids["German words"]);

        prompts.answers = {true, true};
        QVERIFY(tree.removeselected());
        QCOMPARE(s.dm().currentbaseid, 0); // at once, before OK
        QVERIFY(tree.baseremoved());
        QVERIFY(!find(tree.root(), "German words (3)"));
        // The removed base's record leaves the working list, which drops from 5 to 4.
        QCOMPARE(tree.workinglist().size(), size_t(4));

        // A base added in the dialog asks the short question.
        TBaseParameters r = tree.newbaserecord();
        r.name = "Fresh";
        tree.addbase(r);
        prompts.questions.clear();
        prompts.answers = {true};
        // The short question (note its trailing blank) shows that the new base is the one selected
        // and removed.
        QVERIFY(tree.removeselected());
        QCOMPARE(prompts.questions, QStringList{"Are you sure ? "});

        const int elementsbefore = s.dm().getmaxid("LXELEMENTS");
        QCOMPARE(tree.save(), std::optional<int>()); // the root is selected
        tree.select(find(tree.root(), "Alpha (1)"));
        // With Alpha selected, save returns Alpha's id. The removal of German words reaches the
        // database only at this point and takes its elements with it.
        QCOMPARE(tree.save(), std::optional<int>(s.ids["Alpha"]));
        QVERIFY(!s.stored().contains("German words"));
        FbStatement count(s.dm().database, "SELECT COUNT(*) FROM LXELEMENTS WHERE BASEID=?");
        count.open({s.ids["German words"]});
        count.fetch();
        QCOMPARE(count.toint64(0), 0);
        count.close();
        count.open({s.ids["Bob's base"]});
        count.fetch();
        QCOMPARE(count.toint64(0), 2); // another user's base is untouched
        QVERIFY(elementsbefore > 0);
    }

    void dragandrop_data() {
        // Rows name their nodes by label; an empty target stands for no node under the mouse.
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("accept");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("parentafter"); // empty: not moved

        QTest::newRow("base onto folder") << "Alpha (1)"
                                          << "Zoo" << true << " Move the base. "
                                          << "Zoo";
        QTest::newRow("base onto root") << "Italian (0)"
                                        << "ALL BASES" << true << " Move the base. "
                                        << "ALL BASES";
        // Dropping a base onto another base moves it into that base's folder, here Romance.
        QTest::newRow("base onto base joins its folder")
            << "Alpha (1)"
            << "Italian (0)" << true << " Move the base. "
            << "Romance";
        // dragover accepts a drop onto the same node, but drop then changes nothing.
        QTest::newRow("base onto itself") << "Alpha (1)"
                                          << "Alpha (1)" << true << " Move the base. "
                                          << "";
        QTest::newRow("folder onto folder") << "Zoo"
                                            << "Romance" << true << " Move the folder. "
                                            << "Romance";
        QTest::newRow("folder onto root") << "Romance"
                                          << "ALL BASES" << true << " Move the folder. "
                                          << "ALL BASES";
        QTest::newRow("folder onto itself") << "Romance"
                                            << "Romance" << true << " Move the folder. "
                                            << "";
        // dragover accepts this drop, yet drop refuses it, since Languages would become a
        // descendant of itself.
        QTest::newRow("folder into its own subfolder") << "Languages"
                                                       << "Romance" << true << " Move the folder. "
                                                       << "";
        // A folder dropped onto a base, and the root as a source, are both refused with the hint "
        // - ".
        QTest::newRow("folder onto base") << "Zoo"
                                          << "Alpha (1)" << false << " - "
                                          << "";
        QTest::newRow("root") << "ALL BASES"
                              << "Zoo" << false << " - "
                              << "";
        QTest::newRow("nothing under the mouse") << "Alpha (1)"
                                                 << "" << false << " - "
                                                 << "";
    }

    void dragandrop() {
        QFETCH(QString, source);
        QFETCH(QString, target);
        QFETCH(bool, accept);
        QFETCH(QString, hint);
        QFETCH(QString, parentafter);
        Seeded s;
        TBaseTree tree(s.dm());
        tree.loadtree(0);
        TBaseNode* from = find(tree.root(), source);
        TBaseNode* to = target.isEmpty() ? nullptr : find(tree.root(), target);
        // dragover is static and judges only the two nodes. The hints carry leading and trailing
        // blanks.
        const Tdragcheck check = TBaseTree::dragover(from, to);
        QCOMPARE(check.accept, accept);
        QCOMPARE(check.hint, hint);
        const QString before = dump(tree.root());
        // drop returns true exactly when something moved, and only then is structurechanged set.
        QCOMPARE(tree.drop(from, to), !parentafter.isEmpty());
        QCOMPARE(tree.structurechanged(), !parentafter.isEmpty());
        if (parentafter.isEmpty()) {
            QCOMPARE(dump(tree.root()), before);
            return;
        }
        QCOMPARE(from->parent->label, parentafter);
        QVERIFY(from->parent->expanded);
        QCOMPARE(tree.selected(), from);
        // Kept sorted among its new siblings, and stored so.
        QVERIFY(std::is_sorted(from->parent->children.begin(), from->parent->children.end(),
                               [](const auto& a, const auto& b) {
                                   return QString::localeAwareCompare(a->label, b->label) < 0;
                               }));
        // Selecting a base gives save an id to return, so has_value then stands for a successful
        // save.
        tree.select(find(tree.root(), "Alpha (1)"));
        QVERIFY(tree.save().has_value());
        QCOMPARE(s.stored(), dump(tree.root()));
    }

    void okstoresnewandeditedbases() {
        Seeded s;
        TBaseTree tree(s.dm());
        tree.loadtree(0);
        // A into the selected folder, B beside the selected base A.
        tree.select(find(tree.root(), "Zoo"));
        TBaseParameters a = tree.newbaserecord();
        // A record from newbaserecord starts as new and unmodified.
        QVERIFY(a.isnew && !a.modified);
        a.name = "Ape";
        a.set1font.size = 31;
        a.modified = true;
        TBaseNode* nodea = tree.addbase(a);
        // Each unsaved base gets its own negative key, and its record's id equals that key.
        QVERIFY(nodea->key < 0);
        QCOMPARE(nodea->parent->label, "Zoo");
        TBaseParameters b = tree.newbaserecord();
        b.name = "Bee";
        b.set1font.size = 32;
        TBaseNode* nodeb = tree.addbase(b);
        QVERIFY(nodeb->key < 0 && nodeb->key != nodea->key);
        QCOMPARE(nodeb->parent->label, "Zoo");
        QCOMPARE(nodeb->record->id, nodeb->key);

        // Removing a stored base does not disturb the records of the new ones.
        ScriptedPrompter prompts;
        prompts.answers = {true};
        tree.select(find(tree.root(), "Lost (0)"));
        QVERIFY(tree.removeselected());
        TBaseParameters edited = *nodeb->record;
        edited.name = "Bumblebee";
        edited.set1font.size = 33;
        edited.modified = true;
        // setbaserecord relabels the node from the record's name and the element count.
        tree.setbaserecord(nodeb, edited);
        QCOMPARE(nodeb->label, "Bumblebee (0)");
        TBaseNode* german = find(tree.root(), "German words (3)");
        edited = *german->record;
        edited.name = "Deutsch";
        edited.modified = true;
        tree.setbaserecord(german, edited);
        QCOMPARE(german->label, "Deutsch (3)");

        tree.select(nodeb);
        const std::optional<int> result = tree.save();
        // The selected new base comes back with a real id above every seeded id, the same value
        // now held in nodeb->key, and the working list is emptied.
        QVERIFY(result.has_value() && *result > s.ids["Bob's base"]);
        QCOMPARE(*result, nodeb->key);
        QVERIFY(tree.workinglist().empty());
        QCOMPARE(s.stored(), "ALL BASES{Alpha (1), Languages{Deutsch (3), Romance{Italian (0)}}, "
                             "Orphan folder{Inside (0)}, Zoo{Ape (0), Bumblebee (0)}}");
        TBaseParameters back;
        getbaseparameters(s.dm(), back, nodea->key);
        QCOMPARE(back.set1font.size, 31);
        getbaseparameters(s.dm(), back, nodeb->key);
        QCOMPARE(back.set1font.size, 33);
        getbaseparameters(s.dm(), back, german->key);
        // Only the name of German words was edited, so its set 1 name stays as seeded.
        QCOMPARE(back.set1name, "German words 1");
        // Bases whose folder was missing are stored under the root.
        FbStatement st(s.dm().database, "SELECT PARENTFOLDERID FROM LXBASES WHERE ID=?");
        st.open({s.ids["Inside"]});
        // Inside keeps pointing at the new key of Orphan folder, the folder whose own parent was
        // missing.
        QVERIFY(st.fetch() && st.toint64(0) == find(tree.root(), "Orphan folder")->key);
    }

    void cancelwritesnothing() {
        Seeded s;
        // A snapshot of every row, taken before the dialog opens.
        const QStringList before = storedrows(s.dm());
        TBaseTree tree(s.dm());
        ScriptedPrompter prompts;
        // These two yes answers cover the questions asked when Alpha is removed.
        prompts.answers = {true, true};
        tree.loadtree(0);
        tree.addfolder("New");
        tree.addbase(tree.newbaserecord());
        tree.select(find(tree.root(), "Alpha (1)"));
        tree.removeselected();
        tree.drop(find(tree.root(), "Zoo"), find(tree.root(), "Romance"));
        // Cancel returns -1 and drops the working records. None of the added folder, the added
        // base, the removal or the move reaches the database.
        QCOMPARE(tree.cancel(), -1);
        QVERIFY(tree.workinglist().empty());
        QCOMPARE(storedrows(s.dm()), before);
    }

    void afailedsavechangesnothing() {
        Seeded s;
        const QStringList before = storedrows(s.dm());
        TBaseTree tree(s.dm());
        ScriptedPrompter prompts;
        prompts.answers = {true};
        tree.loadtree(0);
        tree.select(find(tree.root(), "Lost (0)"));
        tree.removeselected();
        TBaseParameters r = tree.newbaserecord();
        r.name = "Fresh";
        TBaseNode* fresh = tree.addbase(r);
        // The new base's key is kept to check that a failed save leaves it unchanged.
        const int placeholder = fresh->key;
        // The last folder written (Zoo's new child) cannot be stored.
        tree.select(find(tree.root(), "Zoo"));
        // A 300-character name is expected not to fit FOLDERNAME, so the INSERT of this folder
        // fails during save.
        TBaseNode* bad = tree.addfolder(QString(300, 'x'));
        // The drop makes the long-named folder a child of Zoo.
        tree.drop(bad, find(tree.root(), "Zoo"));
        const QString shown = dump(tree.root());
        tree.select(fresh);
        // The failed save returns an empty result and ends with one final message, after exactly
        // one INSERT error.
        QCOMPARE(tree.save(), std::optional<int>());
        QCOMPARE(prompts.shown.last(),
                 "The changes couldn't be saved. Your bases and folders are unchanged !");
        QVERIFY(prompts.shown.filter("Executing query error - INSERT INTO LXSTRUCTURE").size() ==
                1);
        // Every table matches the first snapshot, so neither the removal of Lost nor any row
        // written earlier in the same save is kept.
        QCOMPARE(storedrows(s.dm()), before);
        // The dialog stays as it was: the new base is still new and can be saved later.
        QCOMPARE(dump(tree.root()), shown);
        QCOMPARE(fresh->key, placeholder);
        QVERIFY(fresh->record->isnew);
        // Once the folder has a short name, the same tree saves and returns a positive id.
        tree.renamefolder(bad, "Fine");
        const std::optional<int> result = tree.save();
        QVERIFY(result.has_value() && *result > 0);
        QCOMPARE(s.stored(), dump(tree.root()));
    }
};

QTEST_GUILESS_MAIN(TestBaseTree)
#include "tst_basetree.moc"

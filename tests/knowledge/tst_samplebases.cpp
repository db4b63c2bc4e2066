// The sample collection of a new user, and the delivered vocabulary it is made from.
#include "app/codepages.h"
#include "knowledge/basetree.h"
#include "knowledge/samplebases.h"
#include "support/testdatabase.h"

#include <QTest>

namespace {

// Runs sql with params and collects every fetched row as a list of its column values, in column
// order; no rows gives an empty list.
QList<QVariantList> rows(TVdatamodule& dm, const QString& sql, const SqlParams& params = {}) {
    QList<QVariantList> r;
    FbStatement st(dm.database, sql);
    st.open(params);
    while (st.fetch()) {
        QVariantList row;
        for (int i = 0; i < st.columncount(); ++i)
            row << st.value(i);
        r << row;
    }
    return r;
}

// Renders a node as its label, followed by its children's renderings in braces when it has any,
// for example "German{learn english 1 (150)}".
QString dump(const TBaseNode* n) {
    QStringList children;
    for (const auto& c : n->children)
        children << dump(c.get());
    return children.isEmpty() ? n->label : n->label + "{" + children.join(", ") + "}";
}

} // namespace

class TestSampleBases : public QObject {
    Q_OBJECT

private slots:
    void deliveredvocabulary() {
        TestDatabase t;
        // Each delivered table LXSAMPLEn, for n from 1 to samplebasecount, must hold at least 150
        // rows; a failure message names n.
        for (int n = 1; n <= samplebasecount; ++n) {
            const auto all =
                rows(t.dm(),
                     QStringLiteral("SELECT ELEMENT1,ELEMENT2,DESCRIPTION FROM LXSAMPLE%1").arg(n));
            QVERIFY2(all.size() >= 150, qPrintable(QString::number(n)));
            int described = 0;
            for (const QVariantList& r : all) {
                // Both words of every row must be present; only the description may be empty.
                QVERIFY(!r[0].toByteArray().isEmpty() && !r[1].toByteArray().isEmpty());
                const QByteArray d = r[2].toByteArray();
                if (d.isEmpty()) continue;
                ++described;
                // A description is RTF, checked loosely: the right header, a closing brace at the
                // end, and as many opening braces as closing ones.
                QVERIFY2(d.startsWith("{\\rtf1\\ansi") && d.endsWith('}'), d.constData());
                QCOMPARE(d.count('{'), d.count('}'));
            }
            // At least one row in five must have a description, so 150 rows need 30.
            QVERIFY(described * 5 >= all.size());
        }
        // German texts are stored in the Western code page.
        const auto girl =
            rows(t.dm(), "SELECT ELEMENT2 FROM LXSAMPLE1 WHERE ELEMENT1=?", {QByteArray("girl")});
        // If there is no row for "girl", the value is empty and the comparison fails rather than
        // crashing.
        QCOMPARE(decodetext(girl.value(0).value(0).toByteArray(), 0),
                 QStringLiteral("das Mädchen"));
    }

    void anewusergetsthesamplebases() {
        TestDatabase t;
        TVdatamodule& dm = t.dm();
        const int u = t.adduser("ann");
        // Elements of other bases up to id 500.
        dm.executequery("INSERT INTO LXELEMENTS(ID,BASEID,ORDERID) VALUES(?,?,?)", {500, 77, 1});
        // Base 77 does not belong to this user, but its element with id 500 raises the largest id,
        // so the new elements must start at 501.
        createsamplebases(dm, u);

        // The user is made current so that the tree below is loaded as this user's.
        dm.currentuserid = u;
        TBaseTree tree(dm);
        tree.loadtree(0);
        // The expected shape is the root, a "Sample bases" folder, a "German" folder inside it,
        // and then one base per table. Each base is named "learn english n" with its element count
        // in parentheses, e.g. "learn english 1 (150)" for a table of 150 rows.
        QString expected = "ALL BASES{Sample bases{German{";
        QList<int> sizes;
        for (int n = 1; n <= samplebasecount; ++n) {
            sizes << rows(dm, QStringLiteral("SELECT ID FROM LXSAMPLE%1").arg(n)).size();
            expected += QStringLiteral("%1learn english %2 (%3)")
                            .arg(n > 1 ? ", " : "")
                            .arg(n)
                            .arg(sizes.last());
        }
        QCOMPARE(dump(tree.root()), expected + "}}}");

        // Element ids run on across all the bases, so nextid is set once and not reset for each
        // base.
        int nextid = 501;
        for (int n = 1; n <= samplebasecount; ++n) {
            // Base nodes come in table order, so node n-1 belongs to LXSAMPLEn.
            const int base = tree.basenodes()[n - 1]->key;
            const auto settings =
                rows(dm,
                     "SELECT USERID,LEARNINGDIRECTION,WRITING,ONLYSELECTEDITEMS,ERRORSOUND,"
                     "ERRORFONTCOLOR,ELEMENTSINGROUP,SET1FONTNAME,NOTEFONTNAME,SET2CHARSET "
                     "FROM LXBASES WHERE ID=?",
                     {base});
            // The stored settings of each new base are compared as raw column values; font names
            // come back as bytes.
            QCOMPARE(settings.value(0), QVariantList({u, 0, 1, 0, 1, 255, 20, QByteArray("Tahoma"),
                                                      QByteArray("Tahoma"), 0}));
            TBaseParameters p;
            getbaseparameters(dm, p, base);
            QCOMPARE(QStringList({p.name, p.set1name, p.set2name}),
                     QStringList({QStringLiteral("learn english %1").arg(n), "English", "German"}));
            QCOMPARE(QList<int>({p.set1font.size, p.set2font.size, p.transcriptionfont.size,
                                 p.notefont.size, p.transcriptionbackground, p.notebackground,
                                 p.set1background}),
                     QList<int>({20, 20, 10, 11, 32768, 13826297, 15921648}));
            QVERIFY(p.set1transparent && p.set2transparent && !p.set1font.bold);

            // Ids continue after the largest, ORDERID 1..n in the delivered order, all new.
            const auto elements =
                rows(dm,
                     "SELECT ID,ORDERID,STATUS1+CURRENTREPETITION1+STAGE1+NEXTACTIVITY1+"
                     "REPETITION1+INITIALVALUE1+FIRSTANSWER1+SECONDANSWER1+STATUS2+"
                     "CURRENTREPETITION2+STAGE2+NEXTACTIVITY2+REPETITION2+INITIALVALUE2+"
                     "FIRSTANSWER2+SECONDANSWER2,TRANSCRIPTION,SOUND,ELEMENT1 "
                     "FROM LXELEMENTS WHERE BASEID=? ORDER BY ORDERID",
                     {base});
            // The delivered rows, ordered by ID, give the order that ORDERID must follow.
            const auto delivered =
                rows(dm, QStringLiteral("SELECT ELEMENT1 FROM LXSAMPLE%1 ORDER BY ID").arg(n));
            QCOMPARE(elements.size(), sizes[n - 1]);
            for (int k = 0; k < elements.size(); ++k) {
                const QVariantList& e = elements[k];
                QCOMPARE(e[0].toInt(), nextid++);
                QCOMPARE(e[1].toInt(), k + 1);
                // The sixteen counters of both directions are summed in SQL and must come to 0.
                QCOMPARE(e[2].toDouble(), 0.0);
                // Transcription and sound are both empty.
                QCOMPARE(e[3].toByteArray() + e[4].toByteArray(), QByteArray());
                QCOMPARE(e[5], delivered[k][0]);
            }
        }
        // The options tables get nothing: the defaults serve until the user stores some.
        QCOMPARE(rows(dm, "SELECT ID FROM LXLEARNINGOPTIONS").size() +
                     rows(dm, "SELECT ID FROM LXRETAININGOPTIONS").size(),
                 0);
    }

    void samplebaseedgecases() {
        TestDatabase t;
        TVdatamodule& dm = t.dm();
        // Messages shown during the test are recorded in prompts.shown, which is checked at the
        // end.
        ScriptedPrompter prompts;
        const int u = t.adduser("ann");
        // An empty sample table gives an empty base; texts with apostrophes pass unchanged.
        dm.executequery("DELETE FROM LXSAMPLE2");
        dm.executequery("DELETE FROM LXSAMPLE3");
        // Table 3 keeps one row whose description is NULL; it must come back as an empty value,
        // not NULL.
        dm.executequery("INSERT INTO LXSAMPLE3(ID,ELEMENT1,ELEMENT2,DESCRIPTION) VALUES(?,?,?,?)",
                        {5, QByteArray("it's"), QByteArray("'s"), QVariant()});
        const int folder = createsamplefolders(dm, u);
        QVERIFY(folder > 0);
        // A base is still created for an empty table, with a positive id and no elements.
        const int empty = createsamplebase(dm, u, folder, 2);
        QVERIFY(empty > 0);
        QCOMPARE(rows(dm, "SELECT ID FROM LXELEMENTS WHERE BASEID=?", {empty}).size(), 0);
        const int quoted = createsamplebase(dm, u, folder, 3);
        QCOMPARE(rows(dm, "SELECT ELEMENT1,ELEMENT2,DESCRIPTION FROM LXELEMENTS WHERE BASEID=?",
                      {quoted}),
                 QList<QVariantList>({{QByteArray("it's"), QByteArray("'s"), QByteArray("")}}));
        // A base that cannot be stored leaves no elements behind.
        dm.executequery("ALTER TABLE LXBASES ADD CHECK (NAME <> 'learn english 1')");
        const int before = dm.getmaxid("LXELEMENTS");
        // Failure returns 0, and the largest element id stays the same, so no element row was left
        // behind.
        QCOMPARE(createsamplebase(dm, u, folder, 1), 0);
        QCOMPARE(dm.getmaxid("LXELEMENTS"), before);
        QCOMPARE(rows(dm, "SELECT ID FROM LXBASES WHERE NAME='learn english 1'").size(), 0);
        // The first message shown is the query error for the base insert.
        QVERIFY(prompts.shown.value(0).startsWith("Executing query error - INSERT INTO LXBASES"));
    }
};

QTEST_GUILESS_MAIN(TestSampleBases)
#include "tst_samplebases.moc"

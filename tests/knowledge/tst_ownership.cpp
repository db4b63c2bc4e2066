// The core functions that reach an element, a base or its options by ID act only for
// the logged-in user: given another user's ID they read nothing, change nothing and
// report failure; given the user's own they work.
#include "knowledge/baseparameters.h"
#include "knowledge/myelements.h"
#include "learning/elementstate.h"
#include "learning/learningoptionsdb.h"
#include "support/testdatabase.h"

#include <QTest>
#include <memory>

namespace {

// Every row of the tables these functions touch.
QStringList everything(TVdatamodule& dm)
{
    QStringList all;
    for (const char* table : {"LXBASES", "LXELEMENTS", "LXLEARNINGOPTIONS", "LXLEARNINGRECORDS",
                              "LXRETAININGOPTIONS", "LXRETAININGRECORDS"}) {
        FbStatement q(dm.database, QStringLiteral("SELECT * FROM ") + table);
        q.open();
        while (q.fetch()) {
            QString row = table;
            for (int i = 0; i < q.columncount(); ++i) row += '|' + QString::fromLatin1(q.tobytes(i));
            all << row;
        }
    }
    all.sort();
    return all;
}

Myelement element(const QByteArray& text)
{
    Myelement e;
    e.element1 = text;
    e.element2 = text + "-2";
    e.state[0] = {2, 0, 1, 46001, 3, 0};
    return e;
}

} // namespace

class TestOwnership : public QObject {
    Q_OBJECT

    // Two users, ann and bob, each with a base, an element and options of direction 0.
    struct Owner {
        int user, base, element;
    } owners_[2];
    std::unique_ptr<TestDatabase> t_;
    Tlearningoptions learning_;
    Tretainingoptions retaining_;

private slots:
    void initTestCase()
    {
        t_ = std::make_unique<TestDatabase>();
        TVdatamodule& dm = t_->dm();
        learning_.countofanswers = 4;
        retaining_.countofstages = 3;
        for (int i = 0; i < 2; ++i) {
            Owner& o = owners_[i];
            o.user = t_->adduser(i == 0 ? "ann" : "bob");
            dm.currentuserid = o.user;
            TBaseParameters p;
            setdefaultbaseparameters(p, "Tahoma", 0, false, false, false);
            p.name = i == 0 ? "ann's" : "bob's";
            p.user = o.user;
            o.base = savebaseparameters(dm, p, 0);
            o.element = addelement(dm, o.base, element(i == 0 ? "mine" : "theirs"));
            QVERIFY(o.base > 0 && o.element > 0);
            QVERIFY(savedirectionoptions(dm, learning_, retaining_, o.base, 0));
        }
    }

    void onlytheownersdata_data()
    {
        QTest::addColumn<QString>("operation");
        for (const char* op : {"loadelement", "saveelement", "addelement", "removeelement", "loadelementstate",
                               "storeelementstate", "loadlearningoptions", "loadretainingoptions",
                               "savelearningoptions", "saveretainingoptions", "savedirectionoptions",
                               "savebaseparameters"})
            QTest::newRow(op) << QString::fromLatin1(op);
    }

    void onlytheownersdata()
    {
        QFETCH(QString, operation);
        TVdatamodule& dm = t_->dm();
        ScriptedPrompter prompts;
        const Tlearningoptions learning = learning_;
        const Tretainingoptions retaining = retaining_;
        dm.currentuserid = owners_[0].user;
        // Everything below runs in one transaction, rolled back at the end: each case
        // starts from the same rows.
        FbTransaction scope(dm.database);
        const QStringList before = everything(dm);

        // The operation on the given owner's IDs: whether it succeeded, and for the reads
        // whether it read that owner's data.
        auto run = [&](const Owner& o) -> bool {
            if (operation == "loadelement") {
                Myelement e;
                return loadelement(dm, e, o.element) && !e.element1.isEmpty();
            }
            if (operation == "saveelement") return saveelement(dm, element("changed"), o.element);
            if (operation == "addelement") return addelement(dm, o.base, element("added")) > 0;
            if (operation == "removeelement") return removeelement(dm, o.element);
            Tlearningelement le;
            le.id = o.element;
            if (operation == "loadelementstate") return loadelementstate(dm, le) && !le.question.isEmpty();
            le.status = 3;
            if (operation == "storeelementstate") return storeelementstate(dm, le);
            if (operation == "loadlearningoptions") return loadlearningoptions(dm, o.base, 0) == learning;
            if (operation == "loadretainingoptions") return loadretainingoptions(dm, o.base, 0) == retaining;
            Tlearningoptions otherlearning = learning;
            otherlearning.countofanswers = 2;
            Tretainingoptions otherretaining = retaining;
            otherretaining.countofstages = 5;
            if (operation == "savelearningoptions") return savelearningoptions(dm, otherlearning, o.base, 0);
            if (operation == "saveretainingoptions") return saveretainingoptions(dm, otherretaining, o.base, 0);
            if (operation == "savedirectionoptions")
                return savedirectionoptions(dm, otherlearning, otherretaining, o.base, 0);
            if (operation == "savebaseparameters") {
                TBaseParameters p;
                setdefaultbaseparameters(p, "Tahoma", 0, false, false, false);
                p.name = "renamed";
                p.user = dm.currentuserid;
                return savebaseparameters(dm, p, o.base) == o.base;
            }
            qFatal("unknown operation");
        };

        QVERIFY(!run(owners_[1]));
        QCOMPARE(everything(dm), before);
        QVERIFY2(prompts.shown.isEmpty(), qPrintable(prompts.shown.join('\n')));
        QVERIFY(run(owners_[0]));
        QVERIFY2(prompts.shown.isEmpty(), qPrintable(prompts.shown.join('\n')));
        if (!operation.startsWith("load")) QVERIFY(everything(dm) != before);
    }

    // Saving a base that does not exist changes no row: that is a failure, not a success.
    void savingnobaseisafailure()
    {
        TestDatabase t;
        TVdatamodule& dm = t.dm();
        ScriptedPrompter prompts;
        dm.currentuserid = t.adduser("ann");
        TBaseParameters p;
        setdefaultbaseparameters(p, "Tahoma", 0, false, false, false);
        p.user = dm.currentuserid;
        QCOMPARE(savebaseparameters(dm, p, 4711), 0);
        const int id = savebaseparameters(dm, p, 0);
        QVERIFY(id > 0);
        QCOMPARE(savebaseparameters(dm, p, id), id);
    }
};

QTEST_GUILESS_MAIN(TestOwnership)
#include "tst_ownership.moc"

// Two copies of the program on one database through a Firebird server (the test server
// of fbserver.sh), each with its own attachment and data module, adding, saving and
// removing elements at the same time: nothing fails or waits, and the kept counts equal
// the elements.
#include "knowledge/myelements.h"
#include "store/elementcounts.h"
#include "support/elementcountcheck.h"
#include "support/testdatabase.h"
#include "support/testserver.h"

#include <QDeadlineTimer>
#include <QColor>
#include <QMutex>
#include <QUrl>
#include <QRandomGenerator>
#include <QSet>
#include <QTest>
#include <QThread>
#include <atomic>
#include <memory>

namespace {

// Records what either copy shows; the copies run on threads of their own.
class SharedPrompter : public Prompter {
public:
    SharedPrompter() { setprompter(this); }
    ~SharedPrompter() override { setprompter(nullptr); }
    bool prompt(bool question, const QString& text) override
    {
        QMutexLocker lock(&mutex_);
        shown_ << text;
        return !question;
    }
    void notice(const QString& title, const QString& text) override { prompt(false, title + ": " + text); }
    QString openfilename(const QString&, const QString&, const QString&, const QString&) override { return {}; }
    QString savefilename(const QString&, const QString&, const QString&, const QString&, const QString&) override
    {
        return {};
    }
    QColor choosecolor(const QColor&) override { return {}; }
    bool openexternal(const QUrl&) override { return false; }
    QStringList shown()
    {
        QMutexLocker lock(&mutex_);
        return shown_;
    }

private:
    QMutex mutex_;
    QStringList shown_;
};

const int today = 46000;

Myelement element(const QByteArray& text)
{
    Myelement e;
    e.element1 = text;
    e.element2 = text + "-2";
    return e;
}

// A state the learner's work gives an element: learning, due on a day near today, or
// remembered, in either direction.
Myelement worked(Myelement e, QRandomGenerator& rng)
{
    for (Myelementstate& s : e.state) {
        s.status = static_cast<int>(rng.bounded(4));
        s.stage = s.status == 2 ? 1 + static_cast<int>(rng.bounded(3)) : 0;
        s.nextactivity = s.status == 2 ? today - 2 + static_cast<int>(rng.bounded(5)) + 0.5 : 0;
    }
    return e;
}

} // namespace

class TestTwoCopies : public QObject {
    Q_OBJECT

    // A program folder whose voreldb.ini names its database through the server, with one
    // user and two bases.
    struct Installation {
        TestFolder folder;
        int user = 0;
        int bases[2] = {0, 0};

        Installation()
        {
            folder.writefile("voreldb.ini", testserverlocation(folder.databasefile()).toUtf8() + "\n");
        }
        // One copy of the program: its own data module and attachment, logged in.
        std::unique_ptr<TVdatamodule> copy()
        {
            auto dm = std::make_unique<TVdatamodule>(folder.path());
            if (!dm->openconnection()) return nullptr;
            if (user == 0) {
                user = dm->executeinsert("INSERT INTO LXUSERS(LOGIN,PASS) VALUES(?,?)", {"ann", "d"});
                for (int& b : bases)
                    b = dm->executeinsert("INSERT INTO LXBASES(USERID,PARENTFOLDERID,NAME) VALUES(?,0,?)",
                                          {user, "base"});
            }
            dm->currentuserid = user;
            return dm;
        }
    };

private slots:
    void initTestCase()
    {
        if (testserverport().isEmpty()) QSKIP("no test server");
    }

    // The second copy adds and saves while the first one's work in the same base is not
    // committed yet: it neither waits for it nor collides with it.
    void secondcopydoesnotwait()
    {
        SharedPrompter prompts;
        Installation place;
        auto first = place.copy();
        auto second = place.copy();
        QVERIFY(first && second);
        const int base = place.bases[0];
        QRandomGenerator rng(3);
        const Myelement learnt = worked(element("mine"), rng);

        FbTransaction work(first->database);
        const int mine = addelement(*first, base, element("mine"));
        QVERIFY(mine > 0);
        QVERIFY(saveelement(*first, learnt, mine));

        std::atomic<int> theirs = 0;
        std::atomic<bool> saved = false;
        std::unique_ptr<QThread> other(QThread::create([&] {
            theirs = addelement(*second, base, element("theirs"));
            saved = theirs > 0 && saveelement(*second, learnt, theirs);
        }));
        other->start();
        const bool finished = other->wait(QDeadlineTimer(5000));
        work.commit();
        other->wait();
        QVERIFY2(finished, "the second copy waited for the first one's transaction");
        QVERIFY2(prompts.shown().isEmpty(), qPrintable(prompts.shown().join('\n')));
        QVERIFY(theirs > 0 && theirs != mine);
        QVERIFY(saved);
        const QString differ = elementcountsdiffer(*first, {base}, today);
        QVERIFY2(differ.isEmpty(), qPrintable(differ));
    }

    void interleavedwork_data()
    {
        // Which base each copy works in, by turn: both in one, each in its own, or both
        // going back and forth between the two.
        QTest::addColumn<QList<int>>("firstbases");
        QTest::addColumn<QList<int>>("secondbases");
        QTest::newRow("one base") << QList<int>{0} << QList<int>{0};
        QTest::newRow("two bases") << QList<int>{0} << QList<int>{1};
        QTest::newRow("back and forth") << QList<int>{0, 1} << QList<int>{1, 0};
    }

    // Both copies at once: add an element, give an earlier one a new state, sometimes
    // remove one, sometimes several changes in one transaction (as a session's save).
    void interleavedwork()
    {
        QFETCH(QList<int>, firstbases);
        QFETCH(QList<int>, secondbases);
        SharedPrompter prompts;
        Installation place;
        std::unique_ptr<TVdatamodule> copies[2] = {place.copy(), place.copy()};
        QVERIFY(copies[0] && copies[1]);
        const QList<int> turns[2] = {firstbases, secondbases};
        constexpr int rounds = 60;
        std::atomic<int> failures = 0;
        QList<int> added[2];

        auto work = [&](int c) {
            TVdatamodule& dm = *copies[c];
            QRandomGenerator rng(11 + c);
            for (int i = 0; i < rounds; ++i) {
                const int base = place.bases[turns[c][i % turns[c].size()]];
                std::unique_ptr<FbTransaction> together;
                if (i % 7 == 3) together = std::make_unique<FbTransaction>(dm.database);
                const int id = addelement(dm, base, element("c" + QByteArray::number(c)));
                if (id == 0) ++failures;
                else added[c] << id;
                const int earlier = added[c][static_cast<int>(rng.bounded(added[c].size()))];
                Myelement e;
                if (!loadelement(dm, e, earlier) || !saveelement(dm, worked(e, rng), earlier)) ++failures;
                if (i % 5 == 4 && added[c].size() > 1) {
                    if (!removeelement(dm, added[c].takeAt(0))) ++failures;
                }
                if (together) {
                    try {
                        together->commit();
                    } catch (const FbError&) {
                        ++failures;
                    }
                }
            }
        };
        std::unique_ptr<QThread> threads[2] = {std::unique_ptr<QThread>(QThread::create(work, 0)),
                                               std::unique_ptr<QThread>(QThread::create(work, 1))};
        for (auto& t : threads) t->start();
        for (auto& t : threads) QVERIFY(t->wait(QDeadlineTimer(120000)));

        QVERIFY2(prompts.shown().isEmpty(), qPrintable(prompts.shown().join('\n')));
        QCOMPARE(failures.load(), 0);
        // Each copy's new IDs increase, and no ID was handed out twice.
        for (const QList<int>& ids : added)
            for (qsizetype i = 1; i < ids.size(); ++i) QVERIFY(ids[i] > ids[i - 1]);
        QSet<int> all(added[0].begin(), added[0].end());
        for (int id : added[1]) QVERIFY(!all.contains(id));

        TVdatamodule& dm = *copies[0];
        const QList<int> bases{place.bases[0], place.bases[1]};
        QString differ = elementcountsdiffer(dm, bases, today);
        QVERIFY2(differ.isEmpty(), qPrintable(differ));
        QVERIFY(foldelementcounts(dm.database));
        differ = elementcountsdiffer(dm, bases, today);
        QVERIFY2(differ.isEmpty(), qPrintable("folded: " + differ));
        QCOMPARE(elementcountrows(dm).split, 0);
    }
};

QTEST_GUILESS_MAIN(TestTwoCopies)
#include "tst_twocopies.moc"

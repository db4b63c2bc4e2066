// Two copies of the program on one database through a Firebird server (a private server
// started for the run by tests/store/fbserver.sh), each on its own attachment and
// thread, against one copy alone doing the same work:
//  (a) adding an element (the element editor's OK on a new element),
//  (b) saving an element with a new learning state (the editor's OK, a session's save),
// in one base shared by both copies and in a base of each; the mean and the worst wait
// of each, the failures (target: none), and whether the kept counts equal the elements
// afterwards (target: yes). Also the home page's six counts after the work, before and
// after the counts are folded.
#include "app/lxdatetime.h"
#include "knowledge/myelements.h"
#include "mainwindow/homelogic.h"
#include "store/elementcounts.h"
#include "support/elementcountcheck.h"
#include "support/testdatabase.h"
#include "support/testserver.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QColor>
#include <QMutex>
#include <QUrl>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <cstdio>
#include <memory>

namespace {

// Answers every prompt with false and keeps its text, writing the first one to stderr; the mutex
// guards shown because both copies prompt from their own threads at once.
class CountingPrompter : public Prompter {
public:
    bool prompt(bool, const QString& text) override
    {
        QMutexLocker lock(&mutex_);
        if (shown.isEmpty()) std::fprintf(stderr, "first message: %s\n", qPrintable(text));
        shown << text;
        return false;
    }
    // Notices go through prompt, so they are counted and locked the same way.
    void notice(const QString&, const QString& text) override { prompt(false, text); }
    // File, colour and link requests get empty or false answers, so nothing waits on a dialog
    // during the run.
    QString openfilename(const QString&, const QString&, const QString&, const QString&) override { return {}; }
    QString savefilename(const QString&, const QString&, const QString&, const QString&, const QString&) override
    {
        return {};
    }
    QColor choosecolor(const QColor&) override { return {}; }
    bool openexternal(const QUrl&) override { return false; }
    QStringList shown;

private:
    QMutex mutex_;
};

// Milliseconds summed with a count and the worst; the mean is total / n, and merging two copies'
// figures of 300 adds each gives n = 600.
struct Times {
    double total = 0, worst = 0;
    int n = 0;
    void add(double ms)
    {
        total += ms;
        worst = std::max(worst, ms);
        ++n;
    }
    void add(const Times& t)
    {
        total += t.total;
        worst = std::max(worst, t.worst);
        n += t.n;
    }
};

struct Result {
    Times adds, saves;
    // Counts adds that return id 0 and saves that return false.
    int failures = 0;
};

// One copy's work: rounds adds, each followed by a save of one of its elements.
Result work(TVdatamodule& dm, int base, int rounds, int seed)
{
    Result r;
    QRandomGenerator rng(seed);
    QList<int> mine;
    for (int i = 0; i < rounds; ++i) {
        Myelement e;
        e.element1 = "word " + QByteArray::number(i);
        e.element2 = "Wort " + QByteArray::number(i);
        QElapsedTimer clock;
        clock.start();
        const int id = addelement(dm, base, e);
        r.adds.add(clock.nsecsElapsed() / 1e6);
        // A failed add is still timed, but has no element to save, so the round ends there.
        if (id == 0) {
            ++r.failures;
            continue;
        }
        mine << id;
        // The saved element is drawn from all elements this copy added so far, not only the
        // newest; in the first round it is the one just added.
        const int target = mine[static_cast<int>(rng.bounded(mine.size()))];
        for (Myelementstate& s : e.state) {
            // Each direction gets a status from 0 to 3; only status 2 gets a next activity, today
            // plus 0 to 2 days, the others 0.
            s.status = static_cast<int>(rng.bounded(4));
            s.nextactivity = s.status == 2 ? Clock::today() + static_cast<int>(rng.bounded(3)) : 0;
        }
        clock.restart();
        // The save is timed whether it succeeds or not.
        if (!saveelement(dm, e, target)) ++r.failures;
        r.saves.add(clock.nsecsElapsed() / 1e6);
    }
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The rounds per copy come from the first argument, 300 without one.
    const int rounds = argc > 1 ? QByteArray(argv[1]).toInt() : 300;
    QTemporaryDir serverdir;
    const QString script = QStringLiteral(LARKSPIRE_SOURCE_DIR "/tests/store/fbserver.sh");
    // The script starts the server with its files in the temporary folder; a non-zero exit ends
    // the bench with 1.
    if (QProcess::execute("bash", {script, "start", serverdir.path()}) != 0) {
        std::fprintf(stderr, "the Firebird server did not start (bash scripts/deps.sh --test installs it)\n");
        return 1;
    }
    qputenv("LARKSPIRE_TEST_SERVER_DIR", QFile::encodeName(serverdir.path()));
    // Everything on the server is closed before the server stops.
    auto run = [&]() -> int {
        CountingPrompter prompts;
        // The prompter is cleared again on each return from run, since it lives only inside it.
        setprompter(&prompts);
        TestFolder folder;
        // The folder's voreldb.ini names the database on the server, so both data modules below
        // reach the same database.
        folder.writefile("voreldb.ini", testserverlocation(folder.databasefile()).toUtf8() + "\n");
        std::unique_ptr<TVdatamodule> copies[2];
        for (auto& c : copies) {
            c = std::make_unique<TVdatamodule>(folder.path());
            if (!c->openconnection()) {
                setprompter(nullptr);
                return 1;
            }
        }
        // The user and three bases are made through the first copy: bases[0] is the shared base,
        // bases[1] and bases[2] the base of each copy.
        const int user = copies[0]->executeinsert("INSERT INTO LXUSERS(LOGIN,PASS) VALUES(?,?)", {"bench", "d"});
        QList<int> bases;
        for (int i = 0; i < 3; ++i)
            bases << copies[0]->executeinsert("INSERT INTO LXBASES(USERID,PARENTFOLDERID,NAME) VALUES(?,0,?)",
                                              {user, "bench"});
        for (auto& c : copies) c->currentuserid = user;

        std::printf("%d adds and %d saves by each copy, through a server on 127.0.0.1\n", rounds, rounds);
        std::printf("%-34s %9s %9s %9s %9s %9s\n", "", "add mean", "add worst", "save mean", "save worst",
                    "failures");
        auto print = [](const char* what, const Times& adds, const Times& saves, int failures) {
            std::printf("%-34s %6.2f ms %6.1f ms %6.2f ms %6.1f ms %9d\n", what, adds.total / adds.n,
                        adds.worst, saves.total / saves.n, saves.worst, failures);
        };
        // The lone run works in bases[0], so the shared run later adds to a base that already
        // holds its elements.
        const Result alone = work(*copies[0], bases[0], rounds, 1);
        print("one copy alone", alone.adds, alone.saves, alone.failures);
        int failures = alone.failures;
        // With twobases 0 both copies work in bases[0]; with 1, copy c works in bases[1 + c].
        for (int twobases = 0; twobases < 2; ++twobases) {
            Result results[2];
            std::unique_ptr<QThread> threads[2];
            for (int c = 0; c < 2; ++c)
                threads[c].reset(QThread::create([&, c] {
                    results[c] = work(*copies[c], bases[twobases ? 1 + c : 0], rounds, 10 + c);
                }));
            for (auto& t : threads) t->start();
            for (auto& t : threads) t->wait();
            Times adds = results[0].adds, saves = results[0].saves;
            adds.add(results[1].adds);
            saves.add(results[1].saves);
            const int f = results[0].failures + results[1].failures;
            failures += f;
            print(twobases ? "two copies at once, a base each" : "two copies at once, one base", adds, saves, f);
        }
        const int today = static_cast<int>(Clock::today());
        // Checks the kept counts of all three bases; an empty text means they equal the elements.
        const QString differ = elementcountsdiffer(*copies[0], bases, today);
        std::printf("messages shown: %lld; kept counts equal the elements: %s\n",
                    static_cast<long long>(prompts.shown.size()), differ.isEmpty() ? "yes" : qPrintable(differ));
        const ElementCountRows unfolded = elementcountrows(*copies[0]);
        // Best of three reads of the home page's counts for bases[0].
        auto sixcounts = [&] {
            double best = 1e18;
            for (int i = 0; i < 3; ++i) {
                QElapsedTimer clock;
                clock.start();
                SummaryCounts::read(*copies[0], bases[0], today);
                best = std::min(best, clock.nsecsElapsed() / 1e6);
            }
            return best;
        };
        const double before = sixcounts();
        QElapsedTimer clock;
        clock.start();
        // Folding is timed once; the counts are then read again over the rows left.
        const bool folded = foldelementcounts(copies[0]->database);
        const double foldms = clock.nsecsElapsed() / 1e6;
        const ElementCountRows after = elementcountrows(*copies[0]);
        std::printf("home page's six counts: %.2f ms over %d count rows; folding them: %.1f ms (%s), "
                    "then %.2f ms over %d rows\n",
                    before, unfolded.rows, foldms, folded ? "done" : "not done", sixcounts(), after.rows);
        setprompter(nullptr);
        // Succeeds only with no failed add or save, equal counts and no message shown in any run.
        return failures == 0 && differ.isEmpty() && prompts.shown.isEmpty() ? 0 : 1;
    };
    const int status = run();
    // The server is stopped whatever run returned.
    QProcess::execute("bash", {script, "stop", serverdir.path()});
    return status;
}

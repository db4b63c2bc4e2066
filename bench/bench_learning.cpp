// Cost of the scheduling rule and of reading and writing element states.
//   bench_learning            prints the cost per answer and per element
#include "learning/elementstate.h"
#include "learning/progressrules.h"
#include "support/testdatabase.h"

#include <cstdio>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <random>
#include <vector>

namespace {

// The day number that all states and marks use; random next activities fall within 30 days either
// side of it.
const int today = 45000;

// Random states such as sessions meet: new, learning and retaining elements.
std::vector<Tlearningelement> randomstates(std::mt19937& rng, int count, const Tlearningoptions& l,
                                           const Tretainingoptions& r) {
    std::uniform_int_distribution<int> status(0, 2), mark(0, 4), stage(1, 4), answers(0, 6),
        packed(0, 127), days(-30, 30);
    std::vector<Tlearningelement> states(count);
    for (Tlearningelement& e : states) {
        e.status = e.loadedstatus = status(rng);
        e.rightcount = answers(rng);
        // Only status 2 gets a stage, drawn from 1 to 4; states 0 and 1 keep stage 0.
        e.stage = e.status == 2 ? stage(rng) : 0;
        e.nextactivity = today + days(rng);
        e.firstanswer = mark(rng);
        e.secondanswer = mark(rng);
        // The other fields are set first, then settleloadedstate gets a random value from 0 to 127
        // and both option sets.
        settleloadedstate(e, packed(rng), l, r);
    }
    return states;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const Tlearningoptions l;
    const Tretainingoptions r;
    // With a fixed seed, each run draws the same states and marks, so checksums can be compared
    // between runs.
    std::mt19937 rng(12345);

    // markelement: 1,000,000 answers over 10,000 random states.
    const int answers = 1'000'000;
    const std::vector<Tlearningelement> states = randomstates(rng, 10'000, l, r);
    // The marks are drawn before the timer starts, so the timed loop measures markelement and not
    // the random generator.
    std::vector<int> marks(answers);
    std::uniform_int_distribution<int> mark(0, 4);
    for (int& m : marks)
        m = mark(rng);
    long long checksum = 0;
    QElapsedTimer timer;
    timer.start();
    // i % states.size() cycles through the 10,000 states, so each is answered 100 times;
    // markelement always starts from the unchanged stored state.
    for (int i = 0; i < answers; ++i) {
        const Tlearningelement after =
            markelement(states[i % states.size()], marks[i], l, r, today);
        // Summing the results keeps their computation from being dropped as unused, and gives a
        // figure to compare between runs.
        checksum += after.stage + after.status + after.passed;
    }
    const qint64 marknanos = timer.nsecsElapsed();
    std::printf("markelement: %d answers in %.1f ms, %.1f ns per answer (checksum %lld)\n", answers,
                marknanos / 1e6, double(marknanos) / answers, checksum);

    // load + store of 1,000 element states in one transaction.
    TestDatabase t;
    TVdatamodule& dm = t.dm();
    const int elements = 1000;
    dm.currentuserid = t.adduser("bench");
    const int base = dm.executeinsert("INSERT INTO LXBASES(USERID,PARENTFOLDERID,NAME) VALUES(?,0,?)",
                                      {dm.currentuserid, "bench"});
    {
        // The elements are filled in one transaction that commits before the timer restarts, so
        // filling is not measured; as in the random states, only status 2 gets a stage.
        FbTransaction fill(dm.database);
        for (int id = 1; id <= elements; ++id)
            dm.executequery(
                "INSERT INTO LXELEMENTS(ID,BASEID,ORDERID,ELEMENT1,ELEMENT2,STATUS1,STAGE1,"
                "NEXTACTIVITY1,INITIALVALUE1) VALUES(?,?,?,?,?,?,?,?,?)",
                {id, base, id, QByteArray("question"), QByteArray("answer"), id % 3,
                 id % 3 == 2 ? 2 : 0, double(today), 72});
        fill.commit();
    }
    timer.restart();
    int stored = 0;
    qint64 loadnanos = 0;
    {
        FbTransaction save(dm.database);
        std::vector<Tlearningelement> session(elements);
        for (int id = 1; id <= elements; ++id) {
            Tlearningelement& e = session[id - 1];
            e.id = id;
            loadelementstate(dm, e);
            // The mark uses the module's first learning and retaining options.
            e = markelement(e, MARKGOOD, dm.learningoptions[0], dm.retainingoptions[0], today);
            ++e.answers;
        }
        // The load figure includes markelement; the store figure is the rest of the total.
        loadnanos = timer.nsecsElapsed();
        for (const Tlearningelement& e : session)
            stored += storeelementstate(dm, e);
        save.commit();
    }
    const qint64 dbnanos = timer.nsecsElapsed();
    std::printf(
        "load+store: %d elements (%d stored) in one transaction in %.1f ms, %.1f us per element "
        "(load %.1f us, store %.1f us)\n",
        elements, stored, dbnanos / 1e6, double(dbnanos) / elements / 1e3,
        double(loadnanos) / elements / 1e3, double(dbnanos - loadnanos) / elements / 1e3);
    // The exit code is 1 unless the summed results of storeelementstate come to exactly 1,000.
    return stored == elements ? 0 : 1;
}

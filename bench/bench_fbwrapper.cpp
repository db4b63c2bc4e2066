// Our database wrapper against a bare use of the Firebird API, in the same run:
// insert 100,000 elements into a base in one transaction, then read them back
// (ID, ORDERID and both texts). Prints both times and their ratio, the read on its own
// (the insert is mostly the engine's work). Each of these rounds on fresh databases;
// both rounds are printed.
// Then what keeping LXELEMENTCOUNTS costs an insert (target: at most 20 %): the
// wrapper's insert with the element count triggers and with them switched off, in pairs
// on fresh databases (the order alternating within the pairs, so that a busy spell of
// the machine falls on both sides), each pair printed, then the medians of the CPU
// times and of the pairs' ratios (on a machine busy with other work the CPU time of the
// process is the steadier figure; the wall clock mostly waits for the disk). Rows
// without a state and rows in varied states, counted one by one (as an element added on
// its own is) and counted in one pass once written (as an import and a copy count
// them: the program's way of inserting many elements); last, elements added each in a
// transaction of its own, as the element editor adds one (2,000 of them).
// --pairs N sets the number of pairs (default 5); --countsonly skips the first part;
// --count N inserts N elements instead of 100,000; --each N adds N one at a time.
#include "app/mydataset.h"
#include "store/elementcounts.h"
#include "store/fbdatabase.h"
#include "support/bigbase.h"
#include "support/testdatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>
#include <firebird/Interface.h>

using namespace Firebird;

namespace {
int count = 100000; // --count N
int eachcount = 2000; // --each N
const char* insertsql = "INSERT INTO LXELEMENTS(ID,BASEID,ORDERID,ELEMENT1,ELEMENT2) VALUES(?,?,?,?,?)";
const char* stateinsertsql = "INSERT INTO LXELEMENTS(ID,BASEID,ORDERID,ELEMENT1,ELEMENT2,STATUS1,NEXTACTIVITY1,"
                             "REPETITION1,STATUS2,NEXTACTIVITY2,REPETITION2) VALUES(?,?,?,?,?,?,?,?,?,?,?)";
const char* selectsql = "SELECT ID,ORDERID,ELEMENT1,ELEMENT2 FROM LXELEMENTS WHERE BASEID=? ORDER BY ORDERID";

QByteArray text(int i, int side)
{
    return QByteArray("element ") + QByteArray::number(i) + (side ? " zweite Seite" : " first side");
}

struct Times {
    double insert = 0, read = 0;
    double insertcpu = 0; // CPU time of the process (the embedded engine runs in it)
};

// How the inserts are counted: not at all (the triggers off), one by one, in one pass;
// each in a transaction of its own, counted or not.
enum class Counting { none, onebyone, block, each, eachuncounted };

// The inserts in one transaction, on their own: one function for each case, so that
// valgrind --tool=callgrind --toggle-collect='*insertall*' counts the instructions of
// each case apart (callgrind_annotate --inclusive=yes). Each stores its case, so that the
// compiler cannot merge two cases whose code is otherwise the same.
volatile Counting lastcase = Counting::none;

template <Counting counting, bool states>
[[gnu::noinline]] void insertall(FbDatabase& db)
{
    lastcase = counting;
    if (counting == Counting::each || counting == Counting::eachuncounted) {
        FbStatement insert(db, QString::fromLatin1(states ? stateinsertsql : insertsql));
        for (int i = 1; i <= eachcount; ++i) {
            FbTransaction one(db);
            if (states)
                insert.execute({i, 1, i, text(i, 0), text(i, 1), i % 4, 46000 + i % 40 + 0.5, i % 7, (i / 4) % 4,
                                46000 + i % 30 + 0.25, i % 5});
            else
                insert.execute({i, 1, i, text(i, 0), text(i, 1)});
            one.commit();
        }
        return;
    }
    FbTransaction tra(db);
    if (counting == Counting::block) countelementslater(db, 1, count);
    if (states) {
        FbStatement insert(db, QString::fromLatin1(stateinsertsql));
        for (int i = 1; i <= count; ++i)
            insert.execute({i, 1, i, text(i, 0), text(i, 1), i % 4, 46000 + i % 40 + 0.5, i % 7, (i / 4) % 4,
                            46000 + i % 30 + 0.25, i % 5});
    } else {
        FbStatement insert(db, QString::fromLatin1(insertsql));
        for (int i = 1; i <= count; ++i) insert.execute({i, 1, i, text(i, 0), text(i, 1)});
    }
    if (counting == Counting::block) countelementsnow(db);
    tra.commit();
}

template <Counting counting>
void insertall(FbDatabase& db, bool states)
{
    states ? insertall<counting, true>(db) : insertall<counting, false>(db);
}

// The wrapper's insert; states gives the elements varied states in both directions,
// counting says how they are counted with the counts on.
Times wrapper(const QString& dbfile, bool counts = true, bool states = false, Counting counting = Counting::onebyone)
{
    Times t;
    FbDatabase db;
    FbConnectOptions o;
    o.location = dbfile;
    db.open(o);
    if (!counts) {
        FbTransaction tra(db);
        for (const char* trigger : {"LXELEMENTS_COUNT_INSERT", "LXELEMENTS_COUNT_DELETE",
                                    "LXELEMENTS_COUNT_UPDATE"})
            FbStatement(db, QStringLiteral("ALTER TRIGGER %1 INACTIVE").arg(QLatin1String(trigger))).execute();
        tra.commit();
    }
    QElapsedTimer clock;
    clock.start();
    const double cpu0 = cputimems();
    if (!counts && counting == Counting::each)
        insertall<Counting::eachuncounted>(db, states);
    else if (!counts)
        insertall<Counting::none>(db, states);
    else if (counting == Counting::block)
        insertall<Counting::block>(db, states);
    else if (counting == Counting::each)
        insertall<Counting::each>(db, states);
    else
        insertall<Counting::onebyone>(db, states);
    t.insert = clock.nsecsElapsed() / 1e6;
    t.insertcpu = cputimems() - cpu0;
    clock.restart();
    TMyDataSet q(db);
    q.open(QString::fromLatin1(selectsql), {1});
    qint64 sum = 0;
    while (!q.eof()) {
        sum += q.field("ID").asinteger() + q.field("ORDERID").asinteger();
        sum += q.field("ELEMENT1").asbytes().size() + q.field("ELEMENT2").asbytes().size();
        q.next();
    }
    q.close();
    t.read = clock.nsecsElapsed() / 1e6;
    if (sum == 0) std::puts("nothing read");
    return t;
}

Times bare(const QString& dbfile)
{
    Times t;
    IMaster* master = fb_get_master_interface();
    ThrowStatusWrapper st(master->getStatus());
    IProvider* prov = master->getDispatcher();
    IXpbBuilder* dpb = master->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
    dpb->insertString(&st, isc_dpb_user_name, "sysdba");
    dpb->insertString(&st, isc_dpb_lc_ctype, "WIN1250");
    IAttachment* att = prov->attachDatabase(&st, dbfile.toUtf8().constData(), dpb->getBufferLength(&st),
                                            dpb->getBuffer(&st));
    const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed,
                                 isc_tpb_rec_version, isc_tpb_wait};
    QElapsedTimer clock;
    clock.start();
    const double cpu0 = cputimems();
    {
        ITransaction* tra = att->startTransaction(&st, sizeof tpb, tpb);
        IStatement* stmt = att->prepare(&st, tra, 0, insertsql, 3, IStatement::PREPARE_PREFETCH_METADATA);
        IMessageMetadata* meta = stmt->getInputMetadata(&st);
        std::vector<unsigned char> buf(meta->getMessageLength(&st));
        unsigned off[5], noff[5];
        for (unsigned k = 0; k < 5; ++k) {
            off[k] = meta->getOffset(&st, k);
            noff[k] = meta->getNullOffset(&st, k);
        }
        for (int i = 1; i <= count; ++i) {
            std::memset(buf.data(), 0, buf.size());
            int ints[3] = {i, 1, i};
            for (int k = 0; k < 3; ++k) std::memcpy(&buf[off[k]], &ints[k], 4);
            for (int k = 0; k < 2; ++k) {
                QByteArray s = text(i, k);
                unsigned short n = static_cast<unsigned short>(s.size());
                std::memcpy(&buf[off[3 + k]], &n, 2);
                std::memcpy(&buf[off[3 + k] + 2], s.constData(), n);
            }
            for (unsigned k = 0; k < 5; ++k) std::memset(&buf[noff[k]], 0, 2);
            stmt->execute(&st, tra, meta, buf.data(), nullptr, nullptr);
        }
        meta->release();
        stmt->free(&st);
        tra->commit(&st);
    }
    t.insert = clock.nsecsElapsed() / 1e6;
    t.insertcpu = cputimems() - cpu0;
    clock.restart();
    {
        const unsigned char rtpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed,
                                      isc_tpb_rec_version, isc_tpb_wait};
        ITransaction* tra = att->startTransaction(&st, sizeof rtpb, rtpb);
        IStatement* stmt = att->prepare(&st, tra, 0, selectsql, 3, IStatement::PREPARE_PREFETCH_METADATA);
        IMessageMetadata* in = stmt->getInputMetadata(&st);
        IMessageMetadata* out = stmt->getOutputMetadata(&st);
        std::vector<unsigned char> inbuf(in->getMessageLength(&st), 0), outbuf(out->getMessageLength(&st));
        int base = 1;
        std::memcpy(&inbuf[in->getOffset(&st, 0)], &base, 4);
        unsigned o[4];
        for (unsigned k = 0; k < 4; ++k) o[k] = out->getOffset(&st, k);
        IResultSet* rs = stmt->openCursor(&st, tra, in, inbuf.data(), out, 0);
        qint64 sum = 0;
        while (rs->fetchNext(&st, outbuf.data()) == IStatus::RESULT_OK) {
            int id, order;
            unsigned short n1, n2;
            std::memcpy(&id, &outbuf[o[0]], 4);
            std::memcpy(&order, &outbuf[o[1]], 4);
            std::memcpy(&n1, &outbuf[o[2]], 2);
            std::memcpy(&n2, &outbuf[o[3]], 2);
            QByteArray e1(reinterpret_cast<const char*>(&outbuf[o[2] + 2]), n1);
            QByteArray e2(reinterpret_cast<const char*>(&outbuf[o[3] + 2]), n2);
            sum += id + order + e1.size() + e2.size();
        }
        rs->close(&st);
        in->release();
        out->release();
        stmt->free(&st);
        tra->commit(&st);
        if (sum == 0) std::puts("nothing read");
    }
    t.read = clock.nsecsElapsed() / 1e6;
    att->detach(&st);
    dpb->dispose();
    prov->release();
    st.dispose();
    return t;
}
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The counts' cost on inserts: pairs of inserts with and without the count triggers.
void countscost(int pairs, bool states, Counting counting)
{
    const char* how = counting == Counting::block ? "in one transaction, counted in one pass once written (an import, a copy)"
                      : counting == Counting::each
                          ? "each in a transaction of its own (as the element editor adds one)"
                          : "in one transaction, one by one";
    std::printf("\nwhat the counts cost %d inserts, %s, %s (%d pairs)\n",
                counting == Counting::each ? eachcount : count,
                states ? "elements in varied states" : "elements without a state", how, pairs);
    std::vector<double> with, without, withcpu, withoutcpu, ratios;
    for (int pair = 1; pair <= pairs; ++pair) {
        TestFolder f1, f2;
        Times w, n;
        if (pair % 2) {
            w = wrapper(f1.databasefile(), true, states, counting);
            n = wrapper(f2.databasefile(), false, states, counting);
        } else {
            n = wrapper(f2.databasefile(), false, states, counting);
            w = wrapper(f1.databasefile(), true, states, counting);
        }
        with.push_back(w.insert);
        without.push_back(n.insert);
        withcpu.push_back(w.insertcpu);
        withoutcpu.push_back(n.insertcpu);
        ratios.push_back(w.insertcpu / n.insertcpu);
        std::printf("  pair %d   with counts %7.0f ms (CPU %6.0f ms)   without %7.0f ms (CPU %6.0f ms)   CPU %+.0f %%\n",
                    pair, w.insert, w.insertcpu, n.insert, n.insertcpu, (w.insertcpu / n.insertcpu - 1) * 100);
    }
    std::printf("  median   with counts %7.0f ms (CPU %6.0f ms)   without %7.0f ms (CPU %6.0f ms)\n", median(with),
                median(withcpu), median(without), median(withoutcpu));
    std::printf("  the counts cost %+.0f %% of the insert's CPU time (median of the pairs; medians' ratio %+.0f %%, "
                "wall clock %+.0f %%; target: at most +20 %%)\n",
                (median(ratios) - 1) * 100, (median(withcpu) / median(withoutcpu) - 1) * 100,
                (median(with) / median(without) - 1) * 100);
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    FbDatabase::prepareenvironment();
    const QStringList args = app.arguments();
    int pairs = 5;
    if (const qsizetype k = args.indexOf(QStringLiteral("--pairs")); k >= 0 && k + 1 < args.size())
        pairs = std::max(1, args[k + 1].toInt());
    if (const qsizetype k = args.indexOf(QStringLiteral("--count")); k >= 0 && k + 1 < args.size())
        count = std::max(1, args[k + 1].toInt());
    if (const qsizetype k = args.indexOf(QStringLiteral("--each")); k >= 0 && k + 1 < args.size())
        eachcount = std::max(1, args[k + 1].toInt());
    if (!args.contains(QStringLiteral("--countsonly"))) {
        std::printf("%d elements           bare API    wrapper    ratio\n", count);
        for (int round = 1; round <= 2; ++round) {
            TestFolder f1, f2;
            const Times b = bare(f1.databasefile());
            const Times w = wrapper(f2.databasefile());
            std::printf("round %d\n", round);
            std::printf("  insert (1 transaction) %8.0f ms %8.0f ms   %.2f\n", b.insert, w.insert, w.insert / b.insert);
            std::printf("    CPU time             %8.0f ms %8.0f ms   %.2f\n", b.insertcpu, w.insertcpu,
                        w.insertcpu / b.insertcpu);
            std::printf("  read back              %8.0f ms %8.0f ms   %.2f\n", b.read, w.read, w.read / b.read);
            std::printf("  total                  %8.0f ms %8.0f ms   %.2f (target: at most 1.30)\n",
                        b.insert + b.read, w.insert + w.read, (w.insert + w.read) / (b.insert + b.read));
        }
    }
    for (const Counting counting : {Counting::block, Counting::onebyone, Counting::each})
        for (const bool states : {false, true}) countscost(pairs, states, counting);
    return 0;
}

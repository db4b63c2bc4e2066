/*
 * Builds and measures the benchmark databases. makebigbase fills one base with generated elements
 * and commits them once; makemanybases and cachedbigbase call it to lay out a database of many
 * bases, or one big base kept on disk between runs. The bare* functions each open their own
 * Firebird attachment through Tbareattachment and prepare a statement. They move integer, double
 * and text values through raw message buffers laid out by the statement's metadata, and return the
 * elapsed milliseconds. The process-wide CPU time and peak memory figures come from getrusage.
 */
#include "support/bigbase.h"

#include "app/Udatamodule.h"
#include "knowledge/myelements.h"
#include "support/testdatabase.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <stdexcept>

#include <cstring>
#include <string>
#include <firebird/Interface.h>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <sys/resource.h>
#include <vector>

using namespace Firebird;

// The LXBASES row is inserted first, with fixed set names and fonts and the current user, so every
// element below can point at its id; the elements get ids first..first+count-1 and ORDERID
// 1..count.
int makebigbase(TVdatamodule& dm, int count, const std::function<Tbigstate(int order)>& state,
                const QString& name, int longtexts) {
    const int base = dm.executeinsert(
        "INSERT INTO "
        "LXBASES(USERID,PARENTFOLDERID,NAME,SET1NAME,SET2NAME,SET1FONTSIZE,SET2FONTSIZE,"
        "SET1FONTNAME,SET2FONTNAME,SET1BKGTRANSPARENT,SET2BKGTRANSPARENT) "
        "VALUES(?,0,?,?,?,20,20,?,?,1,1)",
        {dm.currentuserid, name, "English", "German", "DejaVu Sans", "DejaVu Sans"});
    const QByteArray words[] = {"house",     "garden",       "to go",      "quickly", "the weather",
                                "beautiful", "a cup of tea", "yesterday",  "Haus",    "Garten",
                                "gehen",     "schnell",      "das Wetter", "schön"};
    // A fixed seed makes the texts the same on every run as long as the rng calls keep their
    // order. For each element the description text comes first (every tenth element), then
    // ELEMENT1, then ELEMENT2, since a braced list evaluates its items left to right.
    QRandomGenerator rng(42);
    auto text = [&] {
        // bounded(71) yields 0..70, so the target length is 10..80. Words are appended until it is
        // reached, then the text is cut to it and trimmed, which leaves one character fewer when
        // the cut ends on a space.
        const int length = 10 + static_cast<int>(rng.bounded(71));
        QByteArray t;
        while (t.size() < length)
            t += words[rng.bounded(14)] + ' ';
        return t.left(length).trimmed();
    };
    auto longtext = [&] {
        QByteArray t;
        while (t.size() < 500)
            t += words[rng.bounded(14)] + ' ';
        // Exactly 500 bytes: the first 499 of a text of at least 500, then a non-space so nothing
        // is lost at the end.
        return t.left(499) + 'x';
    };
    // The new elements use one run of ids starting at first, as first + i below shows.
    const int first = newelementids(dm, count);
    FbTransaction tra(dm.database);
    FbStatement insert(
        dm.database,
        "INSERT INTO LXELEMENTS(ID,BASEID,ORDERID,ELEMENT1,ELEMENT2,DESCRIPTION,STATUS1,"
        "STATUS2,STAGE1,STAGE2,NEXTACTIVITY1,NEXTACTIVITY2,REPETITION1,REPETITION2) "
        "VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    for (int i = 0; i < count; ++i) {
        // Elements 0, 10, 20, ... (one in ten) get an RTF description around a bold generated
        // phrase; the rest get an empty one.
        const QByteArray description =
            i % 10 == 0
                ? QByteArray(
                      "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\\f0\\fs22 "
                      "An example: \\b ") +
                      text() + "\\b0 .\\par}"
                : QByteArray("");
        Tbigstate s;
        // state receives the 1-based ORDERID. Fields it leaves at their defaults, like every
        // stage, NEXTACTIVITY and repetition count in the branch below, go in as 0.
        if (state) {
            s = state(i + 1);
        } else {
            // Both directions share the status of the first divisor that matches: i = 0, 7 or 14
            // gives 2; i = 5 or 10 gives 1; i = 11 or 22 gives 3; i = 35 gives 2 and i = 55 gives
            // 1, since 7 and 5 are tested before 11; every other element gets 0.
            const int status = i % 7 == 0 ? 2 : i % 5 == 0 ? 1 : i % 11 == 0 ? 3 : 0;
            s.status[0] = s.status[1] = status;
        }
        // With longtexts 0 no element is long; with longtexts at or above count every element has
        // 500-byte texts in both sets.
        const bool long_ = i < longtexts;
        insert.execute({first + i, base, i + 1, long_ ? longtext() : text(),
                        long_ ? longtext() : text(), description, s.status[0],
                        s.status[1], s.stage[0], s.stage[1], s.next[0], s.next[1],
                        s.repetitions[0], s.repetitions[1]});
    }
    // All count inserts are committed together here.
    tra.commit();
    return base;
}

Tmanybases makemanybases(TestDatabase& t) {
    TVdatamodule& dm = t.dm();
    // The bench user becomes current, and makebigbase writes currentuserid into every LXBASES row
    // it adds.
    dm.currentuserid = t.adduser(QStringLiteral("bench"));
    QElapsedTimer made;
    made.start();
    Tmanybases m;
    // qEnvironmentVariableIntValue gives 0 when the variable is unset or not a number, so both
    // cases fall back to 1,000,000.
    m.total = qEnvironmentVariableIntValue("BENCH_ELEMENTS");
    if (m.total <= 0) m.total = 1000000;
    // A total of 1,000,000 gives a big base of 100,000; a total of 500 gives one of 50.
    const int bigcount = std::min(100000, m.total / 10);
    m.big = makebigbase(dm, bigcount);
    m.bases << m.big;
    // The 19 other bases share the rest by integer division: (1,000,000 - 100,000) / 19 = 47,368
    // each, and 19 × 47,368 = 899,992.
    const int rest = (m.total - bigcount) / 19;
    for (int i = 0; i < 19; ++i) m.bases << makebigbase(dm, rest);
    // makebigbase stamps each base with currentuserid, so the user is switched to "other" for the
    // two foreign bases and then restored.
    const int user = dm.currentuserid;
    dm.currentuserid = t.adduser(QStringLiteral("other"));
    for (int i = 0; i < 2; ++i) m.foreign << makebigbase(dm, 1000);
    dm.currentuserid = user;
    std::printf("database: %d elements in 20 bases of the user (the big one of %d) and 2 "
                "foreign bases of 1,000, made in %.1f s\n",
                m.total, bigcount, made.elapsed() / 1e3);
    return m;
}

double barereadidlist(const QString& dbfile, int baseid, int* rows) {
    // The base id travels as a double; barereadrows writes it as a 4-byte integer unless the
    // parameter's type is SQL_DOUBLE.
    return barereadrows(dbfile, "SELECT ID,ORDERID FROM LXELEMENTS WHERE BASEID=? ORDER BY ORDERID",
                        {double(baseid)}, rows);
}

// As a ThrowStatusWrapper, status_ throws an exception on any failed call made with it, including
// the attach below.
Tbareattachment::Tbareattachment(const QString& dbfile)
    : status_(fb_get_master_interface()->getStatus()) {
    IMaster* master = fb_get_master_interface();
    provider_ = master->getDispatcher();
    // The database parameter block carries the user name and the connection charset; the attach
    // reads both its buffer and its length.
    dpb_ = master->getUtilInterface()->getXpbBuilder(&status_, IXpbBuilder::DPB, nullptr, 0);
    dpb_->insertString(&status_, isc_dpb_user_name, "sysdba");
    dpb_->insertString(&status_, isc_dpb_lc_ctype, "WIN1250");
    attachment = provider_->attachDatabase(&status_, dbfile.toUtf8().constData(),
                                           dpb_->getBufferLength(&status_),
                                           dpb_->getBuffer(&status_));
}

// Releases in reverse order: the attachment first, while the provider is still held, then the
// builder, the provider, and last the status that every earlier call used.
Tbareattachment::~Tbareattachment() {
    if (attachment) attachment->detach(&status_);
    dpb_->dispose();
    provider_->release();
    status_.dispose();
}

double barereadrows(const QString& dbfile, const char* sql, const std::vector<double>& params,
                    int* rows) {
    // The attachment is made before the clock starts, so connecting is not timed; the clock covers
    // starting the transaction, prepare, fetching, copying, closing and commit.
    Tbareattachment bare(dbfile);
    ThrowStatusWrapper& st = bare.status();
    IAttachment* att = bare.attachment;
    // A read-only, read-committed transaction that waits on lock conflicts.
    const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed,
                                 isc_tpb_rec_version, isc_tpb_wait};
    QElapsedTimer clock;
    clock.start();
    ITransaction* tra = att->startTransaction(&st, sizeof tpb, tpb);
    // Dialect 3; the metadata comes with the prepare, so the buffers can be sized right away.
    IStatement* stmt = att->prepare(&st, tra, 0, sql, 3, IStatement::PREPARE_PREFETCH_METADATA);
    IMessageMetadata* in = stmt->getInputMetadata(&st);
    IMessageMetadata* out = stmt->getOutputMetadata(&st);
    // inbuf starts zeroed, so every input null indicator is 0, which means not null; outbuf is
    // overwritten by each fetch.
    std::vector<unsigned char> inbuf(in->getMessageLength(&st), 0),
        outbuf(out->getMessageLength(&st));
    // Parameters beyond params.size() stay zero, and extra entries in params are ignored. The low
    // bit of a Firebird type only marks a nullable column, so it is masked off before comparing.
    for (unsigned i = 0; i < in->getCount(&st) && i < params.size(); ++i) {
        unsigned char* at = &inbuf[in->getOffset(&st, i)];
        if ((in->getType(&st, i) & ~1u) == SQL_DOUBLE) {
            std::memcpy(at, &params[i], 8);
        } else {
            const int v = static_cast<int>(params[i]);
            std::memcpy(at, &v, 4);
        }
    }
    // Offsets and types are read once here rather than for every fetched row.
    const unsigned columns = out->getCount(&st);
    std::vector<unsigned> offsets, types;
    for (unsigned i = 0; i < columns; ++i) {
        offsets.push_back(out->getOffset(&st, i));
        types.push_back(out->getType(&st, i) & ~1u);
    }
    IResultSet* rs = stmt->openCursor(&st, tra, in, inbuf.data(), out, 0);
    std::vector<int> numbers;
    std::vector<std::string> texts;
    while (rs->fetchNext(&st, outbuf.data()) == IStatus::RESULT_OK) {
        for (unsigned i = 0; i < columns; ++i) {
            const unsigned char* at = &outbuf[offsets[i]];
            // A VARCHAR value is a 2-byte length followed by its bytes; every other column is
            // copied as a 4-byte integer.
            if (types[i] == SQL_VARYING) {
                unsigned short length;
                std::memcpy(&length, at, 2);
                texts.emplace_back(reinterpret_cast<const char*>(at + 2), length);
            } else {
                int v;
                std::memcpy(&v, at, 4);
                numbers.push_back(v);
            }
        }
    }
    rs->close(&st);
    in->release();
    out->release();
    stmt->free(&st);
    tra->commit(&st);
    const double ms = clock.nsecsElapsed() / 1e6;
    // Each row adds exactly one entry per column to numbers or texts, so 3 rows of ID, ORDERID
    // give 6 numbers and 6 / 2 = 3 rows. A statement without columns reports 0.
    if (rows) *rows = static_cast<int>(columns ? (numbers.size() + texts.size()) / columns : 0);
    return ms;
}

double bareexecuteloop(const QString& dbfile, const char* sql,
                       const std::vector<std::vector<double>>& rows) {
    Tbareattachment bare(dbfile);
    ThrowStatusWrapper& st = bare.status();
    IAttachment* att = bare.attachment;
    QElapsedTimer clock;
    clock.start();
    // Default transaction parameters; one transaction spans every execution and is committed once.
    ITransaction* tra = att->startTransaction(&st, 0, nullptr);
    IStatement* stmt = att->prepare(&st, tra, 0, sql, 3, IStatement::PREPARE_PREFETCH_METADATA);
    IMessageMetadata* in = stmt->getInputMetadata(&st);
    std::vector<unsigned char> buf(in->getMessageLength(&st), 0);
    const unsigned count = in->getCount(&st);
    for (const std::vector<double>& row : rows) {
        for (unsigned i = 0; i < count && i < row.size(); ++i) {
            unsigned char* at = &buf[in->getOffset(&st, i)];
            // SQL_DOUBLE goes in as 8 bytes, SQL_SHORT as 2 and any other type as a 4-byte
            // integer. Each value written also has its null indicator set to 0, so it is sent as
            // not null.
            switch (in->getType(&st, i) & ~1u) {
            case SQL_DOUBLE: std::memcpy(at, &row[i], 8); break;
            case SQL_SHORT: {
                const short v = static_cast<short>(row[i]);
                std::memcpy(at, &v, 2);
                break;
            }
            default: {
                const int v = static_cast<int>(row[i]);
                std::memcpy(at, &v, 4);
            }
            }
            const short notnull = 0;
            std::memcpy(&buf[in->getNullOffset(&st, i)], &notnull, 2);
        }
        // The buffer is reused across rows, so a row shorter than the parameter count leaves the
        // later parameters as the previous row set them.
        stmt->execute(&st, tra, in, buf.data(), nullptr, nullptr);
    }
    in->release();
    stmt->free(&st);
    tra->commit(&st);
    // The time includes the final commit.
    return clock.nsecsElapsed() / 1e6;
}

double peakmemorymb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    // ru_maxrss is taken as kilobytes, so 2,048 gives 2.0 MB.
    return u.ru_maxrss / 1024.0;
}

double cputimems() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    // User plus system time: 2 s + 1 s and 500,000 + 250,000 µs give 3,000 + 750 = 3,750 ms.
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
           (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

Tcachedbase cachedbigbase(int count, int longtexts) {
    QString root = qEnvironmentVariable("LARKSPIRE_BENCH_BASES");
    if (root.isEmpty()) root = QCoreApplication::applicationDirPath() + QStringLiteral("/bases");
    Tcachedbase c;
    // One folder per count and longtexts, for example base-1000000-0, so bases of different sizes
    // are kept side by side.
    c.folder = QStringLiteral("%1/base-%2-%3").arg(root).arg(count).arg(longtexts);
    QDir dir(c.folder);
    QFile done(dir.filePath(QStringLiteral("built")));
    // The marker file holds "user base" and is written only after a complete build; two positive
    // ids mean the folder is reused as it stands.
    if (done.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> ids = done.readAll().split(' ');
        c.user = ids.value(0).toInt();
        c.base = ids.value(1).toInt();
        if (c.user > 0 && c.base > 0) return c;
        // Closed so the same QFile can be reopened for writing at the end.
        done.close();
    }
    std::fprintf(stderr, "building a base of %d elements in %s (once)...\n", count, qPrintable(c.folder));
    // Whatever an unfinished build left behind is removed before the template database is copied
    // in.
    dir.removeRecursively();
    if (!dir.mkpath(QStringLiteral(".")) ||
        !QFile::copy(QStringLiteral(LARKSPIRE_TEMPLATE_DB), dir.filePath(QStringLiteral("larkspire.fdb"))))
        throw std::runtime_error("cannot make the benchmark folder");
    // Makes the copy readable and writable by its owner, so the database can be filled.
    QFile::setPermissions(dir.filePath(QStringLiteral("larkspire.fdb")), QFile::ReadOwner | QFile::WriteOwner);
    // A voreldb.ini naming the copied database is written before any data module is opened on the
    // folder.
    QFile ini(dir.filePath(QStringLiteral("voreldb.ini")));
    if (!ini.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write voreldb.ini");
    ini.write("larkspire.fdb\n");
    ini.close();
    {
        // The data module lives only in this block, so it is gone before the marker is written,
        // which happens only after makebigbase has committed.
        TVdatamodule dm(c.folder);
        if (!dm.openconnection()) throw std::runtime_error("cannot open the benchmark database");
        // The bench user's PASS is the hex MD5 digest of an empty byte array.
        const QString digest = QString::fromLatin1(
            QCryptographicHash::hash(QByteArray(), QCryptographicHash::Md5).toHex());
        c.user = dm.executeinsert(QStringLiteral("INSERT INTO LXUSERS(LOGIN,PASS) VALUES(?,?)"),
                                  {QStringLiteral("bench"), digest});
        dm.currentuserid = c.user;
        c.base = makebigbase(dm, count, {}, QStringLiteral("Big base"), longtexts);
    }
    if (!done.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot mark the benchmark base");
    // The marker is written last, so an interrupted build leaves none and the next call rebuilds
    // the folder.
    done.write(QByteArray::number(c.user) + ' ' + QByteArray::number(c.base));
    return c;
}

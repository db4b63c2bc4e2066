// Exchange files on a base of 100,000 elements, the database on disk, through the dialogs
// (progress painted) as the learner waits for them:
//  (a) export to an exchange file with every part, and to a two-column text file
//      (target: at most 1.5 times a bare read of the same columns plus a plain file write),
//  (b) import of a 100,000-element exchange file and of a 100,000-element two-column text
//      file into an empty base, each in one transaction, reading and checking the file
//      included (target: at most 1.5 times a bare API insert of the same rows, and under
//      1.9 s),
//  (c) peak memory: how much an export and an import add to the process, for 100,000 and
//      1,000,000 elements (target: an export flat in the base's size, an import at most
//      the file's size more). Each is measured in a process of its own.
// Each figure: the first run and the best by the wall clock, and the least CPU time of the
// process (the embedded engine runs in it), the steadier figure on a busy machine.
// Arguments: --small leaves out the 1,000,000 elements; --memoryonly measures (c) only.
#include "app/Udatamodule.h"
#include "exchange/exchangedb.h"
#include "exchange/exchangetext.h"
#include "exchange/ui/Uexportfullcpp.h"
#include "exchange/ui/Uexporttotext.h"
#include "exchange/ui/Uimportfromtext.h"
#include "exchange/ui/Uimportfull.h"
#include "support/bigbase.h"
#include "support/testdatabase.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

using namespace Firebird;

namespace {

struct Figure {
    double first = 0, best = 1e18, cpu = 1e18;
};

// setup runs before each measured run, off the clock.
template <typename Work, typename Setup> Figure measure(Work&& work, int runs, Setup&& setup) {
    Figure f;
    for (int i = 0; i < runs; ++i) {
        setup();
        QElapsedTimer clock;
        const double cpu0 = cputimems();
        clock.start();
        work();
        const double ms = clock.nsecsElapsed() / 1e6;
        if (i == 0) f.first = ms;
        f.best = std::min(f.best, ms);
        f.cpu = std::min(f.cpu, cputimems() - cpu0);
    }
    return f;
}

template <typename Work> Figure measure(Work&& work, int runs) {
    return measure(work, runs, [] {});
}

// The resident memory of this process now (VmRSS) or at its peak (VmHWM), in megabytes.
// (getrusage's peak would count the parent's memory before the program started.)
double memorymb(const char* which) {
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith(which)) return l.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

void line(const char* what, const Figure& f) {
    std::printf("  %-40s first %8.0f  best %8.0f  CPU %8.0f ms\n", what, f.first, f.best, f.cpu);
}

void ratio(const char* what, const Figure& ours, const Figure& bare) {
    std::printf("  %-40s %.2f by the wall clock, %.2f by CPU (target: at most 1.5)\n", what,
                ours.best / bare.best, ours.cpu / bare.cpu);
}

int newbase(TVdatamodule& dm, const QString& name) {
    return dm.executeinsert("INSERT INTO LXBASES(USERID,PARENTFOLDERID,NAME,SET1NAME,SET2NAME) "
                            "VALUES(?,0,?,'English','German')",
                            {dm.currentuserid, name});
}

void makecurrent(TVdatamodule& dm, int base) {
    dm.currentbaseid = base;
    dm.loadcurrentbase();
}

// A bare read of the columns through the client API, each row's values written to a
// plain file one after another with line ends.
void barereadwrite(const QString& dbfile, const char* sql, int baseid, const QString& path) {
    Tbareattachment a(dbfile);
    ThrowStatusWrapper& st = a.status();
    const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_concurrency, isc_tpb_wait};
    ITransaction* tra = a.attachment->startTransaction(&st, sizeof tpb, tpb);
    IStatement* stmt = a.attachment->prepare(&st, tra, 0, sql, 3, IStatement::PREPARE_PREFETCH_METADATA);
    IMessageMetadata* in = stmt->getInputMetadata(&st);
    IMessageMetadata* out = stmt->getOutputMetadata(&st);
    std::vector<unsigned char> inbuf(in->getMessageLength(&st), 0), outbuf(out->getMessageLength(&st));
    std::memcpy(&inbuf[in->getOffset(&st, 0)], &baseid, 4);
    const unsigned n = out->getCount(&st);
    std::vector<unsigned> offsets(n), nulls(n), types(n);
    for (unsigned k = 0; k < n; ++k) {
        offsets[k] = out->getOffset(&st, k);
        nulls[k] = out->getNullOffset(&st, k);
        types[k] = out->getType(&st, k) & ~1u;
    }
    FILE* f = std::fopen(QFile::encodeName(path).constData(), "wb");
    IResultSet* rs = stmt->openCursor(&st, tra, in, inbuf.data(), out, 0);
    char number[32];
    while (rs->fetchNext(&st, outbuf.data()) == IStatus::RESULT_OK) {
        for (unsigned k = 0; k < n; ++k) {
            short isnull;
            std::memcpy(&isnull, &outbuf[nulls[k]], 2);
            if (!isnull) {
                const unsigned char* p = &outbuf[offsets[k]];
                if (types[k] == SQL_VARYING) {
                    unsigned short len;
                    std::memcpy(&len, p, 2);
                    std::fwrite(p + 2, 1, len, f);
                } else if (types[k] == SQL_DOUBLE) {
                    double d;
                    std::memcpy(&d, p, 8);
                    std::fwrite(number, 1, std::snprintf(number, sizeof number, "%.17g", d), f);
                } else if (types[k] == SQL_SHORT) {
                    short s;
                    std::memcpy(&s, p, 2);
                    std::fwrite(number, 1, std::snprintf(number, sizeof number, "%d", s), f);
                } else {
                    int i;
                    std::memcpy(&i, p, 4);
                    std::fwrite(number, 1, std::snprintf(number, sizeof number, "%d", i), f);
                }
            }
            std::fwrite("\r\n", 1, 2, f);
        }
    }
    std::fclose(f);
    rs->close(&st);
    in->release();
    out->release();
    stmt->free(&st);
    tra->commit(&st);
}

// A bare insert of the elements into the base through the client API, in one
// transaction; the rows are in memory before the clock starts.
void bareinsert(const QString& dbfile, int baseid, const std::vector<Telement>& rows, int firstid) {
    Tbareattachment a(dbfile);
    ThrowStatusWrapper& st = a.status();
    const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_concurrency, isc_tpb_wait};
    ITransaction* tra = a.attachment->startTransaction(&st, sizeof tpb, tpb);
    const char* sql =
        "INSERT INTO LXELEMENTS(ID,ORDERID,BASEID,ELEMENT1,ELEMENT2,TRANSCRIPTION,SOUND,DESCRIPTION,"
        "STATUS1,CURRENTREPETITION1,STAGE1,NEXTACTIVITY1,REPETITION1,INITIALVALUE1,FIRSTANSWER1,"
        "SECONDANSWER1,STATUS2,CURRENTREPETITION2,STAGE2,NEXTACTIVITY2,REPETITION2,INITIALVALUE2,"
        "FIRSTANSWER2,SECONDANSWER2) VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)";
    IStatement* stmt = a.attachment->prepare(&st, tra, 0, sql, 3, IStatement::PREPARE_PREFETCH_METADATA);
    IMessageMetadata* meta = stmt->getInputMetadata(&st);
    std::vector<unsigned char> buf(meta->getMessageLength(&st), 0);
    unsigned offsets[24], types[24];
    for (unsigned k = 0; k < 24; ++k) {
        offsets[k] = meta->getOffset(&st, k);
        types[k] = meta->getType(&st, k) & ~1u;
    }
    auto setint = [&](unsigned k, qint64 v) {
        if (types[k] == SQL_SHORT) {
            const short s = static_cast<short>(v);
            std::memcpy(&buf[offsets[k]], &s, 2);
        } else {
            const int i = static_cast<int>(v);
            std::memcpy(&buf[offsets[k]], &i, 4);
        }
    };
    auto settext = [&](unsigned k, const QByteArray& b) {
        const unsigned short n = static_cast<unsigned short>(b.size());
        std::memcpy(&buf[offsets[k]], &n, 2);
        std::memcpy(&buf[offsets[k] + 2], b.constData(), n);
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        const Telement& e = rows[i];
        setint(0, firstid + static_cast<int>(i));
        setint(1, static_cast<int>(i) + 1);
        setint(2, baseid);
        settext(3, e.element1);
        settext(4, e.element2);
        settext(5, e.transcription);
        settext(6, e.sound);
        settext(7, e.description);
        for (int d = 0; d < 2; ++d) {
            const Telementstate& s = e.state[d];
            const unsigned k = 8 + 8 * d;
            setint(k, s.status);
            setint(k + 1, s.currentrepetition);
            setint(k + 2, s.stage);
            std::memcpy(&buf[offsets[k + 3]], &s.nextactivity, 8);
            setint(k + 4, s.repetition);
            setint(k + 5, s.initialvalue);
            setint(k + 6, s.firstanswer);
            setint(k + 7, s.secondanswer);
        }
        stmt->execute(&st, tra, meta, buf.data(), nullptr, nullptr);
    }
    meta->release();
    stmt->free(&st);
    tra->commit(&st);
}

// The learner's wait for an import through a dialog: reading and checking the file, then
// IMPORT confirmed, progress painted.
// The learner's wait for an import through a dialog, into a new empty base: reading and
// checking the file, then IMPORT confirmed, progress painted.
template <typename Dialog> Figure importfigure(TVdatamodule& dm, const QString& file, int& serial) {
    return measure(
        [&] {
            ScriptedPrompter prompts;
            prompts.answers << true << true;
            Dialog d(dm);
            d.prepare(file);
            d.show();
            QApplication::processEvents();
            if constexpr (std::is_same_v<Dialog, TVFimport>) d.VLBexport->click();
            else d.VLBimport->click();
            if (d.result() != 2)
                std::printf("  the import did not complete: %s\n", qPrintable(prompts.shown.join(" / ")));
        },
        2, [&] { makecurrent(dm, newbase(dm, QStringLiteral("import %1").arg(++serial))); });
}

// Memory: one export or import in this process; prints what it added.
int memorychild(const QStringList& args) {
    // --memory export|import FOLDER BASEID FILE
    const QString what = args.value(2), folder = args.value(3), file = args.value(5);
    const int base = args.value(4).toInt();
    TVdatamodule dm(folder);
    if (!dm.openconnection()) return 1;
    FbStatement u(dm.database, "SELECT USERID FROM LXBASES WHERE ID=?");
    u.open({base});
    u.fetch();
    dm.currentuserid = static_cast<int>(u.toint64(0));
    u.close();
    const double before = memorymb("VmRSS:");
    if (what == "export") {
        const Texchangeoutcome r = exportlkf(dm, base, file, Tlkfoptions(), exportcounts(dm, base).elements);
        if (!r.done) return 2;
    } else {
        const int target = newbase(dm, "import target");
        QByteArray bytes;
        QString error;
        if (!readwholefile(file, bytes, error)) return 2;
        Tlkfcontent content;
        content.parse(bytes, 0);
        if (!importelements(dm, target, Tlkfimportsource(content, Tlkfoptions()), nullptr).done) return 3;
    }
    std::printf("%.1f\n", memorymb("VmHWM:") - before);
    return 0;
}

double memoryof(const QString& what, const QString& folder, int base, const QString& file) {
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(),
            {"--memory", what, folder, QString::number(base), file});
    p.waitForFinished(-1);
    return p.exitCode() == 0 ? p.readAllStandardOutput().trimmed().toDouble() : -1;
}

// (c) memory, in processes of their own.
int memoryfigures(bool million) {
    std::printf("(c) memory an export and an import add\n");
    QList<int> sizes{100000};
    if (million) sizes << 1000000;
    for (int n : sizes) {
        TestFolder folder;
        int base = 0;
        {
            TVdatamodule m(folder.path());
            m.openconnection();
            m.currentuserid = m.executeinsert("INSERT INTO LXUSERS(LOGIN,PASS) VALUES('m','')");
            base = makebigbase(m, n);
            exportlkf(m, base, folder.file("m.lkf"), Tlkfoptions(), n);
        }
        const double exported = memoryof("export", folder.path(), base, folder.file("again.lkf"));
        const double imported = memoryof("import", folder.path(), base, folder.file("m.lkf"));
        std::printf("  %7d elements: export %6.1f MB, import %6.1f MB (file %.1f MB)\n", n, exported,
                    imported, QFileInfo(folder.file("m.lkf")).size() / 1e6);
        std::fflush(stdout);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    FbDatabase::prepareenvironment();
    const QStringList args = app.arguments();
    if (args.value(1) == "--memory") return memorychild(args);
    constexpr int count = 100000;

    TestDatabase t;
    TVdatamodule& dm = t.dm();
    dm.currentuserid = t.adduser("bench");
    const QString dbfile = t.folder().databasefile();
    if (args.contains("--profile")) {
        const int b = makebigbase(dm, count);
        makecurrent(dm, b);
        for (int i = 0; i < 3; ++i) {
            QElapsedTimer c;
            double cpu0 = cputimems();
            c.start();
            exporttext(dm, b, t.folder().file("p.txt"), {1, 2}, count);
            std::printf("core text %lld ms cpu %.0f\n", c.elapsed(), cputimems() - cpu0);
            cpu0 = cputimems();
            c.restart();
            exportlkf(dm, b, t.folder().file("p.lkf"), Tlkfoptions(), count);
            std::printf("core lkf %lld ms cpu %.0f\n", c.elapsed(), cputimems() - cpu0);
        }
        return 0;
    }
    if (args.contains("--memoryonly")) return memoryfigures(!args.contains("--small"));
    std::printf("Exchange files, %d elements (one in ten with a description), database on disk\n", count);
    const int big = makebigbase(dm, count);
    makecurrent(dm, big);
    ScriptedPrompter prompts;

    // (a) exports
    const QString lkf = t.folder().file("big.lkf"), txt = t.folder().file("big.txt");
    TVFexport full(dm);
    full.prepare();
    full.show();
    const Figure exportfull = measure(
        [&] {
            prompts.filenames << lkf;
            full.VLBexport->click();
        },
        3);
    const Figure bareexportfull = measure(
        [&] {
            barereadwrite(dbfile,
                          "SELECT ELEMENT1,ELEMENT2,TRANSCRIPTION,SOUND,DESCRIPTION,STATUS1,CURRENTREPETITION1,"
                          "STAGE1,NEXTACTIVITY1,REPETITION1,INITIALVALUE1,FIRSTANSWER1,SECONDANSWER1,STATUS2,"
                          "CURRENTREPETITION2,STAGE2,NEXTACTIVITY2,REPETITION2,INITIALVALUE2,FIRSTANSWER2,"
                          "SECONDANSWER2 FROM LXELEMENTS WHERE BASEID=? ORDER BY ORDERID",
                          big, t.folder().file("bare.out"));
        },
        3);
    std::unique_ptr<TVFexporttotext> two;
    const Figure exporttwo = measure(
        [&] {
            prompts.filenames << txt;
            two->VLBexport->click();
        },
        3,
        [&] {
            two = std::make_unique<TVFexporttotext>(dm);
            two->prepare();
            QList<Texportheader> columns = two->VLBselectedcolumns->columns();
            for (int i = 2; i < columns.size(); ++i)
                columns[i].included = false;
            two->VLBselectedcolumns->setcolumns(columns);
            two->show();
            QApplication::processEvents();
        });
    const Figure bareexporttwo = measure(
        [&] {
            barereadwrite(dbfile, "SELECT ELEMENT1,ELEMENT2 FROM LXELEMENTS WHERE BASEID=? ORDER BY ORDERID",
                          big, t.folder().file("bare.out"));
        },
        3);
    std::printf("(a) exports (%.1f MB exchange file, %.1f MB text file)\n", QFileInfo(lkf).size() / 1e6,
                QFileInfo(txt).size() / 1e6);
    line("exchange file, every part", exportfull);
    line("bare read and write of the same columns", bareexportfull);
    ratio("exchange file against bare", exportfull, bareexportfull);
    line("text file, set 1 and set 2", exporttwo);
    line("bare read and write of the two columns", bareexporttwo);
    ratio("text file against bare", exporttwo, bareexporttwo);
    std::fflush(stdout);

    // (b) imports into empty bases: the same rows through the bare API in the same run.
    Tlkfcontent content;
    {
        QByteArray bytes;
        QString error;
        readwholefile(lkf, bytes, error);
        content.parse(bytes, 0);
    }
    std::vector<Telement> lkfrows;
    for (qsizetype i = 0; i < content.count(); ++i)
        lkfrows.push_back(content.element(i));
    std::vector<Telement> txtrows;
    for (const Telement& e : lkfrows) {
        Telement two;
        two.element1 = breakstoblanks(e.element1);
        two.element2 = breakstoblanks(e.element2);
        txtrows.push_back(two);
    }
    int serial = 0, target = 0, firstid = 0;
    auto barefigure = [&](const std::vector<Telement>& rows) {
        return measure([&] { bareinsert(dbfile, target, rows, firstid); }, 2,
                       [&] {
                           target = newbase(dm, QStringLiteral("bare %1").arg(++serial));
                           firstid = dm.getmaxid("LXELEMENTS") + 1;
                       });
    };
    const Figure importlkf = importfigure<TVFimport>(dm, lkf, serial);
    const Figure barelkf = barefigure(lkfrows);
    const Figure importtxt = importfigure<TVFimportfromtext>(dm, txt, serial);
    const Figure baretxt = barefigure(txtrows);
    std::printf("(b) imports into an empty base, one transaction each\n");
    line("exchange file, every part", importlkf);
    line("bare insert of the same rows", barelkf);
    ratio("exchange file against bare", importlkf, barelkf);
    line("text file, two columns", importtxt);
    line("bare insert of the same rows", baretxt);
    ratio("text file against bare", importtxt, baretxt);
    std::fflush(stdout);

    return memoryfigures(!args.contains("--small"));
}

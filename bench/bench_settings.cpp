// Settings, backup and restore, and the help screen: what the learner waits for.
//   (a) a hand-made vorel.ini of 50 MB (a million stray entries): the start-up reads of
//       the settings and the write at the program's end;
//   (b) a database of about 1 GB on disk: the backup made while the program is connected,
//       against a plain copy of the same file in the same run (target: at most 1.2 times),
//       and the memory it takes (target: flat); the restore at the next start (target: at
//       most 1.3 times the plain copy);
//   (c) the settings dialog prepared and painted from a 200-key vorel.ini, one change
//       applied, the main window's colours re-applied after it; the help screen with
//       1,000 tips (target: each under 50 ms).
//
//   bench_settings [--size MB] [--database FILE]
//     --size      the size of the database of (b), 1024 by default
//     --database  the database of (b) is kept in FILE after filling, and taken from FILE
//                 when it is there (filling 1 GB takes minutes)
#include "app/Udatamodule.h"
#include "app/settingsfile.h"
#include "knowledge/ui/Uaddbase.h"
#include "mainwindow/ui/Umyform.h"
#include "settings/backup.h"
#include "settings/ui/Ugeneraloptions.h"
#include "settings/ui/Utip.h"
#include "support/bigbase.h"
#include "support/modaldialogs.h"
#include "support/testdatabase.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <unistd.h>

namespace {

double ms(const QElapsedTimer& t)
{
    return t.nsecsElapsed() / 1e6;
}

// The resident memory now, and the peak since the last reset, in MB.
double residentmb(const char* field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(field)) return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

void resetpeakmemory()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly)) f.write("5");
}

void settingsfile()
{
    TestFolder folder;
    const QString path = folder.file(QStringLiteral("vorel.ini"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly)) return;
        QByteArray chunk;
        for (int i = 0; i < 1000; ++i)
            chunk += "<NOTE" + QByteArray::number(i) + ">\nsome text written by hand, line " + QByteArray::number(i) +
                     "\n</NOTE" + QByteArray::number(i) + ">\n";
        while (f.size() < 50 * 1024 * 1024) f.write(chunk);
        f.write("<USERID>\n3\n</USERID>\n<BASEID>\n12\n</BASEID>\n");
    }
    const QStringList keys = {"BACKUP", "USERID", "LASTLOG", "HINT", "TIPS", "INFOFONTCOLOR",
                              "INFOBACKGROUND", "BASEID", "HINT1ID", "HINT2ID", "HINT3ID",
                              "HINT4ID", "HINT5ID", "HINTIDDISABLED", "BACKGROUND"};
    // Wall-clock and CPU time of the process (the steadier figure on a busy machine).
    const auto cpu = [] { return 1000.0 * double(std::clock()) / CLOCKS_PER_SEC; };
    SettingsFile s(path);
    QElapsedTimer t;
    t.start();
    double c = cpu();
    s.read(keys[0]);
    const qint64 first = t.elapsed();
    const double firstcpu = cpu() - c;
    for (const QString& k : keys) s.read(k);
    const qint64 reads = t.elapsed();
    const double readscpu = cpu() - c;
    t.restart();
    c = cpu();
    QList<std::pair<QString, QString>> exit;
    for (int i = 0; i < 8; ++i) exit.append({keys[7 + i], QString::number(i)});
    s.write(exit);
    std::printf("(a) 50 MB vorel.ini: first read %lld ms (CPU %.0f ms), all %lld start-up reads %lld ms "
                "(CPU %.0f ms), the exit write %lld ms (CPU %.0f ms)\n",
                static_cast<long long>(first), firstcpu, static_cast<long long>(keys.size()),
                static_cast<long long>(reads), readscpu, static_cast<long long>(t.elapsed()), cpu() - c);
}

// Fills the database until its file holds about megabytes: elements of a few bases, every
// other one with a description of nearly 2 kilobytes.
void filldatabase(TestDatabase& t, qint64 megabytes)
{
    TVdatamodule& dm = t.dm();
    QRandomGenerator rng(18);
    int base = 0;
    QByteArray description = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\\f0\\fs22 ";
    while (description.size() < 1700) description += "An example sentence with the word in it, \\b bold\\b0 . ";
    description += "\\par}";
    while (QFileInfo(t.folder().databasefile()).size() < megabytes * 1024 * 1024) {
        base = makebigbase(dm, 1); // a base of its own for every 100,000 elements
        int id = dm.getmaxid(QStringLiteral("LXELEMENTS"));
        FbTransaction tra(dm.database);
        FbStatement insert(dm.database,
                           QStringLiteral("INSERT INTO LXELEMENTS(ID,BASEID,ORDERID,ELEMENT1,ELEMENT2,DESCRIPTION,STATUS1,"
                                          "STATUS2,STAGE1,STAGE2,NEXTACTIVITY1,NEXTACTIVITY2,REPETITION1,REPETITION2) "
                                          "VALUES(?,?,?,?,?,?,?,0,1,0,?,0,3,0)"));
        for (int i = 0; i < 100000; ++i) {
            ++id;
            const int status = int(rng.bounded(4));
            insert.execute({id, base, i + 2, QByteArray("word number ") + QByteArray::number(id),
                            QByteArray("Wort Nummer ") + QByteArray::number(id), i % 2 == 0 ? description : QByteArray(),
                            status, status == 2 ? 46000.0 + rng.bounded(40) : 0.0});
        }
        tra.commit();
    }
}

void backupandrestore(qint64 megabytes, const QString& keep)
{
    namespace fs = std::filesystem;
    TestDatabase t;
    ScriptedPrompter prompts;
    TVdatamodule& dm = t.dm();
    dm.currentuserid = t.adduser(QStringLiteral("bench"));
    QElapsedTimer clock;
    clock.start();
    const QString database = t.folder().databasefile();
    if (!keep.isEmpty() && QFileInfo(keep).isFile()) {
        dm.database.close();
        fs::copy_file(keep.toStdString(), database.toStdString(), fs::copy_options::overwrite_existing);
        dm.openconnection();
    } else {
        filldatabase(t, megabytes);
        if (!keep.isEmpty()) fs::copy_file(database.toStdString(), keep.toStdString());
    }
    const double size = QFileInfo(database).size() / 1048576.0;
    std::printf("(b) a database of %.0f MB (filled in %.0f s)\n", size, ms(clock) / 1000);

    QTemporaryDir out(QDir(t.folder().path()).filePath(QStringLiteral("out-XXXXXX")));
    const QString copy = out.filePath(QStringLiteral("plain.fdb"));
    const QString target = out.filePath(QStringLiteral("lark20080105.lkb"));
    // The plain copy (as cp makes it, and made durable with fsync, as any copy that may
    // replace an older file must be), and the backup: first and best of four each. Each
    // starts with nothing waiting to be written, after its earlier file was removed, and
    // the two take turns at going first: none pays for the writes of the other.
    double copyfirst = 0, copybest = 1e18, durablefirst = 0, durablebest = 1e18;
    double backupfirst = 0, backupbest = 1e18, grown = 0;
    const auto plaincopy = [&](int round) {
        clock.restart();
        fs::copy_file(database.toStdString(), copy.toStdString());
        double c = ms(clock);
        if (round == 0) copyfirst = c;
        copybest = std::min(copybest, c);
        {
            QFile synced(copy);
            synced.open(QIODevice::ReadWrite);
            ::fsync(synced.handle());
        }
        c = ms(clock);
        if (round == 0) durablefirst = c;
        durablebest = std::min(durablebest, c);
    };
    const auto backup = [&](int round) {
        resetpeakmemory();
        const double before = residentmb("VmRSS:");
        clock.restart();
        const Tbackupresult r = backupdatabase(dm.database, database, target);
        const double b = ms(clock);
        if (r.outcome != Tbackupoutcome::saved) {
            std::printf("the backup failed: %s\n", qPrintable(r.problem));
            return false;
        }
        grown = std::max(grown, residentmb("VmHWM:") - before);
        if (round == 0) backupfirst = b;
        backupbest = std::min(backupbest, b);
        return true;
    };
    for (int round = 0; round < 4; ++round) {
        fs::remove(copy.toStdString());
        fs::remove(target.toStdString());
        ::sync();
        if (round % 2 == 0) {
            plaincopy(round);
            ::sync();
            if (!backup(round)) return;
        } else {
            if (!backup(round)) return;
            ::sync();
            plaincopy(round);
        }
    }
    std::printf("    plain copy: first %.0f ms, best %.0f ms; made durable (fsync): first %.0f ms, best %.0f ms\n",
                copyfirst, copybest, durablefirst, durablebest);
    std::printf("    backup while connected: first %.0f ms, best %.0f ms (%.2f times the durable copy, %.2f times "
                "the plain one); memory grew by at most %.1f MB\n",
                backupfirst, backupbest, backupbest / durablebest, backupbest / copybest, grown);

    // The restore at the next start: the backup goes in place of the database, made
    // durable as well (the old database is removed once the new one opens), against the
    // plain copy again, taking turns at going first as above.
    dm.database.close();
    double restorefirst = 0, restorebest = 1e18;
    copyfirst = durablefirst = 0;
    copybest = durablebest = 1e18;
    bool restored = true;
    const auto restore = [&](int round) {
        SettingsFile(t.folder().file(QStringLiteral("vorel.ini"))).write(QStringLiteral("BACKUP"), target);
        TVdatamodule next(t.folder().path());
        clock.restart();
        restored = restored && next.openwithrestore() && prompts.shown.isEmpty();
        const double r = ms(clock);
        if (round == 0) restorefirst = r;
        restorebest = std::min(restorebest, r);
    };
    for (int round = 0; round < 4; ++round) {
        fs::remove(copy.toStdString());
        ::sync();
        if (round % 2 == 0) {
            plaincopy(round);
            ::sync();
            restore(round);
        } else {
            restore(round);
            ::sync();
            plaincopy(round);
        }
    }
    std::printf("    restore at the next start: first %.0f ms, best %.0f ms (%.2f times the durable copy, %.2f times "
                "the plain one; the copies: best %.0f ms plain, %.0f ms durable)%s\n",
                restorefirst, restorebest, restorebest / durablebest, restorebest / copybest, copybest, durablebest,
                restored ? "" : " FAILED");
}

void dialogs()
{
    TestDatabase t;
    ScriptedPrompter prompts;
    TVdatamodule& dm = t.dm();
    dm.currentuserid = t.adduser(QStringLiteral("bench"));
    QByteArray ini;
    for (int i = 0; i < 185; ++i)
        ini += "<KEY" + QByteArray::number(i) + ">\nvalue " + QByteArray::number(i) + "\n</KEY" + QByteArray::number(i) + ">\n";
    for (const char* key : {"USERID", "BASEID", "LASTLOG", "HINT", "TIPS", "INFOFONTCOLOR", "INFOBACKGROUND",
                            "HINT1ID", "HINT2ID", "HINT3ID", "HINT4ID", "HINT5ID", "HINTIDDISABLED", "TIPID"})
        ini += QByteArray("<") + key + ">\n1\n</" + key + ">\n";
    ini += "<BACKGROUND>\n/home/bench/sky.bmp\n</BACKGROUND>\n";
    t.folder().writefile(QStringLiteral("vorel.ini"), ini);
    QByteArray tips;
    for (int i = 1; i <= 1000; ++i)
        tips += "Tip number " + QByteArray::number(i) + ": learn a little every day, and mark your answers honestly.\n";
    t.folder().writefile(QStringLiteral("lxtips.ini"), tips);
    QByteArray links;
    for (int i = 1; i <= 9; ++i) links += QByteArray::number(i) + ";;Walk-through " + QByteArray::number(i) + "\n";
    t.folder().writefile(QStringLiteral("lxhelp.ini"), links);

    struct Figure {
        double first = 0, best = 1e18;
        void add(double v, int round)
        {
            if (round == 0) first = v;
            best = std::min(best, v);
        }
    };
    Figure prepare, change, help, roundtrip;
    dm.executeinsert(QStringLiteral("INSERT INTO LXBASES(USERID,PARENTFOLDERID,NAME,SET1NAME,SET2NAME) "
                                    "VALUES(?,0,'Words','English','German')"),
                     {dm.currentuserid});
    dm.tipsdisabled = true;
    TVFmainform w(dm);
    w.resize(1200, 800);
    w.show();
    QApplication::processEvents();
    w.startbasetimer()->stop();
    for (int round = 0; round < 10; ++round) {
        QElapsedTimer clock;
        clock.start();
        {
            // The first round reads the settings file too.
            TVFgeneraloptions d(dm);
            d.prepare();
            d.show();
            QApplication::processEvents();
            prepare.add(ms(clock), round);
            clock.restart();
            prompts.colors = {QColor(round * 20, 40, 80)};
            QTest::mouseClick(d.VSinfofontcolor, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
            QApplication::processEvents();
            change.add(ms(clock), round);
        }
        // Through the main window: open, close with OK, the colours re-applied.
        whendialog<TVFgeneraloptions>([](TVFgeneraloptions* d) { d->VLBok->click(); }, 10000);
        clock.restart();
        w.opensettings();
        QApplication::processEvents();
        roundtrip.add(ms(clock), round);

        clock.restart();
        {
            TVFtip d(dm);
            d.prepare();
            d.show();
            QApplication::processEvents();
            help.add(ms(clock), round);
            d.VLBclose->click();
        }
    }
    dm.exitconfirmed = true;
    std::printf("(c) settings dialog from a 200-key vorel.ini, prepared and painted: first %.1f ms, best %.1f ms\n",
                prepare.first, prepare.best);
    std::printf("    one colour change stored: first %.1f ms, best %.1f ms\n", change.first, change.best);
    std::printf("    SETTINGS, OK and the colours re-applied by the main window: first %.1f ms, best %.1f ms "
                "(includes up to 5 ms of the test's wait for the dialog)\n",
                roundtrip.first, roundtrip.best);
    std::printf("    help screen with 1,000 tips, prepared and painted: first %.1f ms, best %.1f ms\n", help.first,
                help.best);
}

} // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    qint64 megabytes = 1024;
    const QStringList args = QCoreApplication::arguments();
    const qsizetype size = args.indexOf(QStringLiteral("--size"));
    if (size > 0 && size + 1 < args.size()) megabytes = args[size + 1].toLongLong();
    const qsizetype keep = args.indexOf(QStringLiteral("--database"));
    const QString database = keep > 0 && keep + 1 < args.size() ? args[keep + 1] : QString();
    settingsfile();
    dialogs();
    backupandrestore(megabytes, database);
    return 0;
}

// A hand-made vorel.ini of 50 MB (a million stray entries): what the start-up reads of the
// settings cost, and the writes at the program's end.
//   bench_settings            prints the first read, all start-up reads and the exit write
#include "app/settingsfile.h"
#include "support/testdatabase.h"

#include <cstdio>
#include <ctime>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    TestFolder folder;
    const QString path = folder.file(QStringLiteral("vorel.ini"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly)) return 1;
        QByteArray chunk;
        for (int i = 0; i < 1000; ++i)
            chunk += "<NOTE" + QByteArray::number(i) + ">\nsome text written by hand, line " +
                     QByteArray::number(i) + "\n</NOTE" + QByteArray::number(i) + ">\n";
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
    std::printf("50 MB vorel.ini: first read %lld ms (CPU %.0f ms), all %lld start-up reads %lld ms "
                "(CPU %.0f ms), the exit write %lld ms (CPU %.0f ms)\n",
                static_cast<long long>(first), firstcpu, static_cast<long long>(keys.size()),
                static_cast<long long>(reads), readscpu, static_cast<long long>(t.elapsed()), cpu() - c);
    return 0;
}

// The real program from exec to the first element painted, on bases of 10,000, 100,000
// and 1,000,000 elements (target: at most 0.45 s at 100,000 and 0.5 s at 1,000,000,
// the start-base timer's 0.3 s included): the first start and the median of the next
// five. The program runs with its start-up probe (src/app/ui/startupprobe.h), which
// confirms the login dialog and reports the first painting; a copy of build/bin/larkspire
// runs in the folder of each cached base (bench/support/bigbase.h), the user "bench"
// preselected and the big base as the start base. Arguments: the sizes to measure.
#include "app/settingsfile.h"
#include "support/bigbase.h"

#include <algorithm>
#include <cstdio>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <vector>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList sizes = app.arguments().mid(1);
    if (sizes.isEmpty()) sizes = {"10000", "100000", "1000000"};
    const QString program =
        QDir(app.applicationDirPath()).filePath(QStringLiteral("../bin/larkspire"));
    if (!QFileInfo::exists(program)) {
        std::printf("build the program first: %s\n", qPrintable(program));
        return 1;
    }
    for (const QString& size : sizes) {
        const Tcachedbase c = cachedbigbase(size.toInt(), 1000);
        const QString copy = QDir(c.folder).filePath(QStringLiteral("larkspire"));
        QFile::remove(copy);
        if (!QFile::copy(program, copy)) return 1;
        SettingsFile settings(QDir(c.folder).filePath(QStringLiteral("vorel.ini")));
        settings.write({{QStringLiteral("USERID"), QString::number(c.user)},
                        {QStringLiteral("BASEID"), QString::number(c.base)},
                        {QStringLiteral("TIPS"), QStringLiteral("1")}});
        std::vector<double> ms;
        for (int i = 0; i < 6; ++i) {
            QProcess run;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("LARKSPIRE_STARTUP_PROBE"), QStringLiteral("1"));
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            run.setProcessEnvironment(env);
            QElapsedTimer clock;
            clock.start();
            run.start(copy, {});
            bool painted = false;
            while (!painted && run.waitForReadyRead(20000))
                painted = run.readAllStandardOutput().contains("painted");
            const double elapsed = clock.nsecsElapsed() / 1e6;
            run.waitForFinished(20000);
            if (!painted) {
                std::printf("%s elements: the program did not report its first element\n%s\n",
                            qPrintable(size), run.readAllStandardError().constData());
                return 1;
            }
            ms.push_back(elapsed);
        }
        const double first = ms.front();
        std::sort(ms.begin() + 1, ms.end());
        std::printf("%8s elements: exec to the first element painted: first %4.0f ms, median of "
                    "the next five %4.0f ms (fastest %4.0f, slowest %4.0f)\n",
                    qPrintable(size), first, ms[3], ms[1], ms[5]);
        std::fflush(stdout);
    }
    return 0;
}

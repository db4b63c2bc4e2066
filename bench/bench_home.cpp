// The home page as the learner meets it, on bases of 10,000, 100,000 and 1,000,000
// elements (each measured in a process of its own, so that its peak memory is its own):
//  - opening the base until its first element has painted: the first time, and the
//    median of the next five (target: under 50 ms, the same at every size);
//  - 1,000 moves by the arrow keys, each until the viewers have painted (the event loop
//    runs after every move), over texts of 10 to 80 characters (target: 95th percentile
//    under 1 ms) and over texts of 500 characters (target: under 3 ms): first, median,
//    95th percentile, worst. A learner's key presses leave the program idle between two
//    moves, and the program fits the next element's texts then: after each measured move
//    the event loop runs once more, unmeasured, for that work; the CPU time a move counts
//    it too;
//  - the summary line's six counts (target: under 50 ms);
//  - the peak memory of the process (target: under 200 MB).
// The bases are built once and kept (bench/support/bigbase.h: cachedbigbase); the first
// 1,000 elements of each hold texts of 500 characters. Arguments: the sizes to measure.
#include "app/lxdatetime.h"
#include "mainwindow/homelogic.h"
#include "mainwindow/ui/Umyform.h"
#include "support/bigbase.h"
#include "support/testdatabase.h"

#include <algorithm>
#include <cstdio>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <vector>

namespace {

// Counts the paint events of the two viewers.
class Paintcounter : public QObject {
public:
    int painted = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++painted;
        return false;
    }
};

struct Figures {
    double first = 0, median = 0, p95 = 0, worst = 0, cpu = 0;
};

Figures figures(std::vector<double> ms, double cpu) {
    Figures f;
    f.first = ms.front();
    f.cpu = cpu / ms.size();
    std::sort(ms.begin(), ms.end());
    f.median = ms[ms.size() / 2];
    f.p95 = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
    f.worst = ms.back();
    return f;
}

int measure(int count) {
    const Tcachedbase c = cachedbigbase(count, 1000);
    ScriptedPrompter prompts;
    TVdatamodule dm(c.folder);
    if (!dm.openconnection()) return 1;
    dm.currentuserid = c.user;

    TVFmainform w(dm);
    w.resize(1200, 800);
    w.show();
    QApplication::processEvents();
    w.startbasetimer()->stop();
    Paintcounter paints;
    for (const char* name : {"Vviewer1", "Vviewer2"})
        w.findChild<QWidget*>(QString::fromLatin1(name))->installEventFilter(&paints);
    // Runs work, then the event loop until both viewers have painted; milliseconds.
    const auto painted = [&](auto&& work) {
        QElapsedTimer clock;
        clock.start();
        const int before = paints.painted;
        work();
        while (paints.painted < before + 2 && clock.elapsed() < 5000)
            QApplication::processEvents(QEventLoop::AllEvents);
        const double ms = clock.nsecsElapsed() / 1e6;
        QApplication::processEvents(QEventLoop::AllEvents); // the idle time before the next key
        return ms;
    };

    std::vector<double> opens;
    double cpu0 = cputimems();
    for (int i = 0; i < 6; ++i) opens.push_back(painted([&] { w.makebasecurrent(c.base); }));
    const Figures open = figures(opens, cputimems() - cpu0);
    std::vector<double> rest(opens.begin() + 1, opens.end());
    const Figures opennext = figures(rest, 0);

    const auto moves = [&](int fromrow) {
        painted([&] {
            w.elements().gotorow(fromrow);
            w.showcurrentelement();
        });
        std::vector<double> ms;
        const double cpu = cputimems();
        for (int i = 0; i < 1000; ++i) {
            QKeyEvent press(QEvent::KeyPress, i < 500 ? Qt::Key_Right : Qt::Key_Left, Qt::NoModifier);
            ms.push_back(painted([&] { QApplication::sendEvent(&w, &press); }));
        }
        return figures(ms, cputimems() - cpu);
    };
    const Figures ordinary = moves(count / 2);
    const Figures longtexts = moves(1);

    std::vector<double> countms;
    cpu0 = cputimems();
    for (int i = 0; i < 6; ++i) {
        QElapsedTimer clock;
        clock.start();
        SummaryCounts::read(dm, c.base, Clock::today());
        countms.push_back(clock.nsecsElapsed() / 1e6);
    }
    const Figures counts = figures(countms, cputimems() - cpu0);

    std::printf("%d elements\n", count);
    std::printf("  open until painted      first %7.2f ms, median of the next five %6.2f ms "
                "(target: under 50)\n",
                open.first, opennext.median);
    for (const auto& [name, f] : {std::pair("moves, 10-80 characters", ordinary),
                                  std::pair("moves, 500 characters  ", longtexts)})
        std::printf("  %s first %6.2f ms, median %5.2f, p95 %5.2f, worst %6.2f ms; "
                    "CPU %.2f ms a move (with the work ahead)\n",
                    name, f.first, f.median, f.p95, f.worst, f.cpu);
    std::printf("  six summary counts      first %6.2f ms, median %5.2f ms (target: under 50)\n",
                counts.first, counts.median);
    std::printf("  peak memory             %6.1f MB (target: under 200)\n", peakmemorymb());
    std::fflush(stdout);
    dm.exitconfirmed = true;
    return 0;
}

double loadaverage() {
    double load = 0;
    if (FILE* f = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(f, "%lf", &load) != 1) load = 0;
        std::fclose(f);
    }
    return load;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList sizes = app.arguments().mid(1);
    if (sizes.size() == 1) return measure(sizes[0].toInt());
    if (sizes.isEmpty()) sizes = {"10000", "100000", "1000000"};
    std::printf("home page benchmark; load average %.2f on %d cores\n", loadaverage(),
                QThread::idealThreadCount());
    std::fflush(stdout);
    for (const QString& size : sizes) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(app.applicationFilePath(), {size});
        child.waitForFinished(-1);
    }
    std::printf("load average afterwards %.2f\n", loadaverage());
    return 0;
}

/*
 * Drives the start-up benchmark when LARKSPIRE_STARTUP_PROBE is "1". The login dialog's OK is
 * clicked automatically. An application-wide event filter waits for the first paint of "Vviewer1"
 * once a base is current. It then prints "painted" and quits without the exit question.
 */
#include "app/ui/startupprobe.h"

#include "accounts/ui/Ulog.h"
#include "app/Udatamodule.h"
#include "mainwindow/ui/Umyform.h"

#include <cstdio>
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

bool startupprobewanted() {
    return qEnvironmentVariable("LARKSPIRE_STARTUP_PROBE") == QLatin1String("1");
}

bool ProbeAccounts::confirm(TVFlog& log) {
    // The click is queued, so it lands once the dialog's event loop is running.
    QTimer::singleShot(0, log.VLBok, &QAbstractButton::click);
    return DialogAccounts::confirm(log);
}

namespace {

class Tfirstpaint : public QObject {
public:
    explicit Tfirstpaint(TVdatamodule& dm, QObject* parent) : QObject(parent), dm_(dm) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!done_ && event->type() == QEvent::Paint && dm_.currentbaseid != 0 &&
            watched->objectName() == QLatin1String("Vviewer1")) {
            done_ = true;
            // Once this paint has finished.
            QTimer::singleShot(0, this, [this] {
                std::printf("painted\n");
                std::fflush(stdout);
                dm_.exitconfirmed = true;
                QCoreApplication::quit();
            });
        }
        // Returning false lets every event through; the filter only watches.
        return false;
    }

private:
    TVdatamodule& dm_;
    bool done_ = false;
};

} // namespace

void watchfirstelement(TVFmainform& mainform, TVdatamodule& dm) {
    qApp->installEventFilter(new Tfirstpaint(dm, &mainform));
}

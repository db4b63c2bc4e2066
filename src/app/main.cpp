#include "accounts/ui/dialogaccounts.h"
#include "app/singleinstance.h"
#include "app/Udatamodule.h"
#include "app/ui/dialogprompter.h"
#include "app/ui/larkapplication.h"
#include "app/ui/startupprobe.h"
#include "mainwindow/ui/Uhint.h"
#include "mainwindow/ui/Umyform.h"
#include "store/elementcounts.h"
#include "store/fbdatabase.h"

#include <atomic>
#include <QTimer>

int main(int argc, char** argv) {
    FbDatabase::prepareenvironment();
    LarkApplication app(argc, argv);
    // Logging out or a kill ends the program in order: the database is closed cleanly.
    // Before the main loop runs quit() does nothing, so the start-up dialogs (login, new
    // user, the clock question) are closed instead, which cancels them.
    // Once the main window runs, it closes without its exit question.
    static bool mainloop = false;
    static TVdatamodule* running = nullptr;
    static std::atomic<bool> terminating{false};
    FbDatabase::setterminationhandler([] {
        terminating = true;
        QMetaObject::invokeMethod(
            qApp,
            [] {
                if (!mainloop) {
                    QApplication::closeAllWindows();
                    return;
                }
                if (running) running->exitconfirmed = true;
                QCoreApplication::quit();
            },
            Qt::QueuedConnection);
    });
    DialogPrompter dialogs;
    setprompter(&dialogs);

    const QString programdir = QCoreApplication::applicationDirPath();
    SingleInstance instance(programdir);
    if (!instance.acquire()) {
        prompter().notice(QStringLiteral("Larkspire"),
                          QStringLiteral("You can start only one copy of program !"));
        return 0;
    }

    TVdatamodule dm(programdir);
    // The database engine starts on another thread while the login dialog is built.
    dm.openahead();
    DialogAccounts accountdialogs;
    ProbeAccounts probe; // the start-up benchmark's, only when asked for
    AccountsHook& accounts = startupprobewanted() ? probe : accountdialogs;
    accounts.prepare(dm);
    if (!dm.create(accounts) || terminating) return 0;
    bindhints(dm);

    TVFmainform mainform(dm);
    if (startupprobewanted()) watchfirstelement(mainform, dm);
    mainform.show();
    // Counts left in many rows by earlier runs (and by other copies) become one row each,
    // while the start base waits for its timer.
    QTimer::singleShot(0, &dm, [&dm] { foldelementcounts(dm.database); });
    running = &dm;
    mainloop = true;
    return app.exec();
}

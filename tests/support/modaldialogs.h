// Driving modal dialogs in tests: a dialog opened with exec() by the code under test is
// handed to an action as soon as it is the active modal window.
//
//   whendialog<TVformnewuser>([](TVformnewuser* d) { d->VEuser->setText("Anna"); d->VLBok->click(); });
//   login.Vadduser->... (code that calls exec() on a TVformnewuser)
#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>

// Runs action once on the next modal dialog of type T. The action should end the dialog
// (or arrange for that). Gives up with a warning after timeoutms.
template <typename T>
void whendialog(std::function<void(T*)> action, int timeoutms = 10000)
{
    auto* timer = new QTimer(qApp);
    timer->setInterval(5);
    auto waited = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, action, waited, timeoutms] {
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
            dialog && dialog->isVisible()) {
            timer->stop();
            timer->deleteLater();
            action(dialog);
            return;
        }
        if ((*waited += timer->interval()) > timeoutms) {
            qWarning("whendialog: no %s appeared", T::staticMetaObject.className());
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
}


// The application object: also the program's general error report. A failing read
// that nobody caught stops the operation in progress and shows the server's message.
#pragma once

#include <QApplication>

class LarkApplication : public QApplication {
    Q_OBJECT
public:
    LarkApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

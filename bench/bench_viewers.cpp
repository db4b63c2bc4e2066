// Fitting a viewer's text: the font shrinks one point at a time, wrapping again each time.
#include "mainwindow/viewertext.h"

#include <cstdio>
#include <QElapsedTimer>
#include <QGuiApplication>

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString text = QStringLiteral("Lorem ipsum dolor sit amet, consectetur adipiscing elit ")
                             .repeated(10)
                             .left(512);
    for (int start : {20, 72, 200}) {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSize(start);
        QElapsedTimer timer;
        timer.start();
        const int rounds = 20;
        int size = 0;
        for (int i = 0; i < rounds; ++i)
            size = fittext(text, font, 600, 150, false).font.pointSize();
        std::printf("512 characters from %d pt into 600 x 150: %d pt, %.2f ms per fit\n", start,
                    size, double(timer.elapsed()) / rounds);
    }
    return 0;
}

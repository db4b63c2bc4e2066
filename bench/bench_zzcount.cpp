/*
 * Times fittext on one fixed 512-character text fitted from 20 points into 600 x 150, after one
 * untimed warm-up call, and prints the mean per call beside the three external counters averaged
 * over the 200 timed calls.
 */
#include "mainwindow/viewertext.h"
#include <cstdio>
#include <QElapsedTimer>
#include <QGuiApplication>
extern qint64 tmeasure, testim; extern int measurecount;
int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QString text = QStringLiteral("Lorem ipsum dolor sit amet, consectetur adipiscing elit ").repeated(10).left(512);
    QFont font(QStringLiteral("DejaVu Sans")); font.setPointSize(20);
    fittext(text, font, 600, 150, false);
    // The counters are zeroed after the warm-up call, so the printed averages cover only the timed
    // calls; tmeasure and testim are divided by 200e6, as nanoseconds giving milliseconds per
    // call.
    tmeasure=testim=measurecount=0;
    QElapsedTimer t; t.start();
    for (int i = 0; i < 200; ++i) fittext(text, font, 600, 150, false);
    std::printf("%.3f ms; measure %.3f ms (%d), estimate %.3f ms\n", t.elapsed() / 200.0, tmeasure/200e6, measurecount/200, testim/200e6);
}

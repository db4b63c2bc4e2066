// Fitting a viewer's text (fittext): texts of 20, 80 and 512 characters from 20 points
// into a box of 600 x 150, 200 different texts of each length: the first fit, the
// median and the 95th percentile.
#include "mainwindow/viewertext.h"

#include <algorithm>
#include <cstdio>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <vector>

int main(int argc, char** argv) {
    // Offscreen is set only when no platform is given, so a run can still choose a real one.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList words = {"house", "garden", "to go", "quickly", "the weather", "beautiful",
                               "a cup of tea", "yesterday", "Haus", "Garten", "gehen", "schnell",
                               "das Wetter", "sch\u00f6n"};
    // The fixed seed 7 gives the same 600 texts on every run.
    QRandomGenerator rng(7);
    for (int length : {20, 80, 512}) {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSize(20);
        std::vector<double> ms;
        int size = 0;
        for (int i = 0; i < 200; ++i) {
            QString text;
            while (text.size() < length) text += words[rng.bounded(int(words.size()))] + u' ';
            // Words are appended until the text reaches the length, then cut to it exactly, so a
            // text may end mid-word or on a space.
            text = text.left(length);
            QElapsedTimer clock;
            clock.start();
            // size keeps only the last fit's point size, which the line prints.
            size = fittext(text, font, 600, 150, false).font.pointSize();
            ms.push_back(clock.nsecsElapsed() / 1e6);
        }
        // first is taken before the sort reorders the times; with 200 fits the median is ms[100]
        // and p95 is ms[190].
        const double first = ms.front();
        std::sort(ms.begin(), ms.end());
        std::printf("%3d characters from 20 pt into 600 x 150 (last: %d pt): first %.3f ms, "
                    "median %.3f ms, p95 %.3f ms\n",
                    length, size, first, ms[ms.size() / 2], ms[ms.size() * 95 / 100]);
    }
    return 0;
}

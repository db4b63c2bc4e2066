// Loading a description into a visible rich-text field, as the element editor and the home
// page do: RTF with 16,000 format runs, and a file of about 5 MB. Painting included.
#include "knowledge/rtf.h"

#include <cstdio>
#include <QApplication>
#include <QElapsedTimer>
#include <QTextEdit>

namespace {

// runs runs of about runlength characters each, bold and colour changing from run to run,
// a paragraph every 40 runs.
QByteArray manyruns(int runs, int runlength) {
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 DejaVu Sans;}"
                     "{\\f1\\fnil\\fcharset204 DejaVu Serif;}}"
                     "{\\colortbl;\\red200\\green0\\blue0;\\red0\\green0\\blue200;}\\f0\\fs20 ";
    const QByteArray word = QByteArray("word ").repeated(runlength / 5 + 1).left(runlength);
    for (int i = 0; i < runs; ++i) {
        rtf += (i % 2 ? "\\b" : "\\b0");
        rtf += "\\cf" + QByteArray::number(i % 3);
        rtf += (i % 7 == 0 ? "\\f1 \\'cf\\'f0\\'e8 " : "\\f0 ");
        rtf += word;
        if (i % 40 == 39) rtf += "\\par ";
    }
    return rtf + '}';
}

// Loads rtf into the field and lets it paint; milliseconds.
double load(QTextEdit& field, const QByteArray& rtf) {
    QElapsedTimer timer;
    timer.start();
    rtftodocument(rtf, *field.document());
    field.viewport()->repaint();
    QApplication::processEvents();
    return double(timer.nsecsElapsed()) / 1e6;
}

void measure(QTextEdit& field, const char* what, const QByteArray& rtf, int rounds) {
    double first = 0;
    double best = 1e18;
    for (int i = 0; i < rounds; ++i) {
        const double ms = load(field, rtf);
        if (i == 0) first = ms;
        best = std::min(best, ms);
    }
    QElapsedTimer timer;
    timer.start();
    const QByteArray written = documenttortf(*field.document());
    const double writems = double(timer.nsecsElapsed()) / 1e6;
    std::printf("%s (%.1f MB): load and paint %.0f ms first, %.0f ms best of %d; "
                "write %.0f ms (%.1f MB)\n",
                what, double(rtf.size()) / 1e6, first, best, rounds, writems,
                double(written.size()) / 1e6);
}

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextEdit field;
    field.resize(400, 300);
    field.show();
    QApplication::processEvents();
    measure(field, "16,000 runs", manyruns(16000, 12), 3);
    measure(field, "5 MB", manyruns(100000, 40), 1);
    return 0;
}

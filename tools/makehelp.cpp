// lxmakehelp: writes the manual help/help.pdf from its text source (Markdown) through
// Qt's PDF writer.
//   lxmakehelp <manual.md> <help.pdf>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>

#include <cstdio>

int main(int argc, char** argv)
{
    // A QGuiApplication rather than a core one, because fonts and painting into the PDF need it.
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    // Exit code 2 marks wrong usage, and 1 marks a file that could not be read or written.
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: lxmakehelp <manual.md> <help.pdf>\n");
        return 2;
    }
    QFile source(args[1]);
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "lxmakehelp: cannot read %s\n", qPrintable(args[1]));
        return 1;
    }
    QTextDocument manual;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(10);
    manual.setDefaultFont(font);
    // Heading levels 1 and 2 share one colour and level 3 gets another, through the default
    // stylesheet set before the Markdown is loaded.
    manual.setDefaultStyleSheet(QStringLiteral("h1 { color: #993300; } h2 { color: #993300; } "
                                               "h3 { color: #333366; }"));
    // The source is taken as UTF-8.
    manual.setMarkdown(QString::fromUtf8(source.readAll()));

    // Written beside the target and renamed over it: a broken build leaves no half manual.
    QSaveFile out(args[2]);
    if (!out.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "lxmakehelp: cannot write %s\n", qPrintable(args[2]));
        return 1;
    }
    {
        // The writer lives in its own block, so it is destroyed before commit renames the file.
        QPdfWriter pdf(&out);
        pdf.setTitle(QStringLiteral("Larkspire manual"));
        pdf.setCreator(QStringLiteral("Larkspire"));
        // A4 portrait with 18 mm margins left and right and 16 mm at the top and bottom.
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(18, 16, 18, 16), QPageLayout::Millimeter));
        manual.print(&pdf);
    }
    // commit reports a failed write or rename, and the target keeps its earlier contents in that
    // case.
    if (!out.commit()) {
        std::fprintf(stderr, "lxmakehelp: cannot write %s\n", qPrintable(args[2]));
        return 1;
    }
    return 0;
}

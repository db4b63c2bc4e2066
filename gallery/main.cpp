// The gallery window: the list of pages on the left, the chosen page on the right (a
// dialog page opens as its own window). With --png DIR every page is rendered to a PNG.
#include "gallery.h"

#include "knowledge/samplebases.h"
#include "support/testdatabase.h"

#include <cstdio>
#include <memory>
#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMap>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>

namespace {

// A function-local static is built on first call, so GALLERYPAGE registrars running before main in
// other files can insert into it whatever order those files are initialized in. QMap keeps its
// keys sorted, which gives the pages their name order.
QMap<QString, Tgallerybuilder>& pages() {
    static QMap<QString, Tgallerybuilder> all;
    return all;
}

// Each character that is not a letter or digit becomes '-': "chrome: tab strips" gives
// "chrome--tab-strips.png".
QString filename(QString name) {
    for (QChar& c : name)
        if (!c.isLetterOrNumber()) c = QLatin1Char('-');
    return name + QStringLiteral(".png");
}

int renderall(const QString& folder) {
    QDir().mkpath(folder);
    int failures = 0;
    for (auto it = pages().cbegin(); it != pages().cend(); ++it) {
        // Each page is built, shown and given one round of events so it is laid out before grab;
        // the unique_ptr deletes it before the next page is built.
        std::unique_ptr<QWidget> widget(it.value()());
        widget->show();
        QApplication::processEvents();
        const QString file = QDir(folder).filePath(filename(it.key()));
        if (!widget->grab().save(file)) {
            std::fprintf(stderr, "could not write %s\n", qPrintable(file));
            ++failures;
        } else {
            std::printf("%s\n", qPrintable(file));
        }
        widget->hide();
    }
    // Exit code 1 if any PNG could not be saved, else 0.
    return failures == 0 ? 0 : 1;
}

} // namespace

void addgallerypage(const QString& name, Tgallerybuilder build) {
    pages().insert(name, std::move(build));
}

TestDatabase& gallerydatabase() {
    static std::unique_ptr<TestDatabase> database;
    // Created on first use and kept until the program ends; the gallery user is added and made
    // current only then.
    if (!database) {
        database = std::make_unique<TestDatabase>();
        database->dm().currentuserid = database->adduser(QStringLiteral("gallery"));
    }
    return *database;
}

int galleryfirstbase() {
    TVdatamodule& dm = gallerydatabase().dm();
    auto firstbase = [&] {
        dm.sharedquery1.open("SELECT MIN(ID) AS B FROM LXBASES WHERE USERID=?", {dm.currentuserid});
        const int base = dm.sharedquery1.field("B").asinteger();
        dm.sharedquery1.close();
        return base;
    };
    int base = firstbase();
    // A result of 0 is taken as no base for the user yet, so the sample bases are created and the
    // query is run again.
    if (base == 0) {
        createsamplebases(dm, dm.currentuserid);
        base = firstbase();
    }
    return base;
}

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const qsizetype png = arguments.indexOf(QStringLiteral("--png"));
    if (png >= 0) {
        // --png with no folder after it is a usage error with exit code 2.
        if (png + 1 >= arguments.size()) {
            std::fprintf(stderr, "usage: larkgallery [--png DIR]\n");
            return 2;
        }
        return renderall(arguments[png + 1]);
    }

    QWidget window;
    window.setWindowTitle(QStringLiteral("Larkspire gallery"));
    auto* list = new QListWidget(&window);
    list->addItems(pages().keys());
    list->setFixedWidth(200);
    auto* area = new QScrollArea(&window);
    // Not resizable, so each page keeps its own size and the area scrolls instead.
    area->setWidgetResizable(false);
    auto* layout = new QHBoxLayout(&window);
    layout->addWidget(list);
    layout->addWidget(area, 1);
    QPointer<QWidget> opened;
    QObject::connect(list, &QListWidget::currentTextChanged, &window, [&](const QString& name) {
        // opened is a QPointer, so a dialog page the user already closed (deleted on close) leaves
        // it null and this delete does nothing. The previous panel is taken out of the area and
        // deleted as well.
        delete opened.data();
        delete area->takeWidget();
        QWidget* widget = pages().value(name)();
        // Top-level widgets open as their own window and are deleted when closed; all other pages
        // go into the scroll area.
        if (widget->isWindow()) {
            widget->setAttribute(Qt::WA_DeleteOnClose);
            opened = widget;
            widget->show();
        } else {
            area->setWidget(widget);
        }
    });
    window.resize(1100, 760);
    window.show();
    return app.exec();
}

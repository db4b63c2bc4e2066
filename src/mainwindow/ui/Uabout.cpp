/*
 * Builds the about box at a fixed size, placing picture, name, version and text by absolute
 * geometry in the chrome body, with an OK button in the bottom strip that accepts the dialog.
 */
#include "mainwindow/ui/Uabout.h"

#include "mainwindow/ui/homeart.h"

#include <QCoreApplication>
#include <QLabel>

TVFabout::TVFabout(TVdatamodule& dm, QWidget* parent) : TVchromedialog(dm, parent) {
    setObjectName(QStringLiteral("TVFabout"));
    settitle(QStringLiteral("ABOUT"));
    // The fixed size matches the hand-set geometries below; no layout moves the labels.
    setFixedSize(330, 190);

    auto* picture = new QLabel(body());
    picture->setObjectName(QStringLiteral("VIprogram"));
    picture->setPixmap(programpicture(64));
    picture->setGeometry(16, 16, 64, 64);

    auto* name = new QLabel(QStringLiteral("Larkspire"), body());
    name->setObjectName(QStringLiteral("VLname"));
    name->setFont(sizedfont(font(), 14, true));
    name->setGeometry(96, 18, 200, 26);

    auto* version = new QLabel(versiontext(), body());
    version->setObjectName(QStringLiteral("VLversion"));
    version->setGeometry(96, 48, 200, 18);

    auto* about =
        new QLabel(QStringLiteral("Vocabulary and phrases learned by spaced repetition."), body());
    about->setObjectName(QStringLiteral("VLabouttext"));
    about->setWordWrap(true);
    about->setGeometry(96, 70, 200, 36);

    auto* ok = addbutton(QStringLiteral("VLBok"), QStringLiteral("OK"), 73);
    connect(ok, &TVlistboxbutton::clicked, this, &QDialog::accept);
}

QString TVFabout::versiontext() {
    // QStringLiteral needs a literal, so LARKSPIRE_VERSION must expand to a string literal at
    // build time.
    return QStringLiteral("Version ") + QStringLiteral(LARKSPIRE_VERSION);
}

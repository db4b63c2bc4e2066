/*
 * Runs the folder name dialog: a captioned line edit in the chrome body, with OK and Cancel
 * buttons from the chrome. OK, or Return in the field, goes through VLBokClick, which refuses an
 * empty name with a prompt and otherwise accepts; Cancel rejects. The caller presets the text with
 * setfoldername before exec and reads it back with foldername after an accept.
 */
#include "knowledge/ui/Uaddfolder.h"

#include "app/Udatamodule.h"
#include "mainwindow/ui/Ufieldlimit.h"

#include <QLabel>
#include <QLineEdit>

TVaddfolder::TVaddfolder(TVdatamodule& dm, QWidget* parent) : TVchromedialog(dm, parent), dm_(dm) {
    setObjectName(QStringLiteral("TVaddfolder"));
    settitle(QStringLiteral("ADD FOLDER"));
    setFont(sizedfont(font(), 8));
    setFixedSize(300, 130);

    VLfoldername = new QLabel(QStringLiteral("Folder name"), body());
    VLfoldername->setObjectName(QStringLiteral("VLfoldername"));
    VLfoldername->setGeometry(10, 10, 270, 16);
    VEfoldername = new QLineEdit(body());
    VEfoldername->setObjectName(QStringLiteral("VEfoldername"));
    limitstoredbytes(VEfoldername, 255); // FOLDERNAME holds no more
    VEfoldername->setGeometry(10, 28, 268, 22);
    sethoverhint(VEfoldername, QStringLiteral("ENTER NAME"), QStringLiteral("Enter folder name."));
    // Return takes the same path as OK, so the empty-name check also guards it.
    connect(VEfoldername, &QLineEdit::returnPressed, this, &TVaddfolder::VLBokClick);

    VLBok = addbutton(QStringLiteral("VLBok"), QStringLiteral("OK"), 73);
    connect(VLBok, &QAbstractButton::clicked, this, &TVaddfolder::VLBokClick);
    VLBcancel = addbutton(QStringLiteral("VLBcancel"), QStringLiteral("Cancel"), 73);
    connect(VLBcancel, &QAbstractButton::clicked, this, &QDialog::reject);
    VEfoldername->setFocus();
}

QString TVaddfolder::foldername() const {
    return VEfoldername->text();
}

void TVaddfolder::setfoldername(const QString& name) {
    VEfoldername->setText(name);
}

void TVaddfolder::VLBokClick() {
    // Only a fully empty text is refused; the text is not trimmed, so a name of spaces is
    // accepted.
    if (VEfoldername->text().isEmpty()) {
        dm_.showprompt(false, QStringLiteral("Field 'Folder name' cannot be empty"));
        return;
    }
    accept();
}

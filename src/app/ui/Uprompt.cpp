/*
 * Builds the fixed-size message dialog: an icon for a question or an information, a word-wrapped
 * text and the OK and Cancel buttons.
 */
#include "app/ui/Uprompt.h"

#include <QLabel>

TVformprompt::TVformprompt(bool question, const QString& text, QWidget* parent)
    : TVchromedialog(parent) {
    setObjectName(QStringLiteral("TVformprompt"));
    settitle(QStringLiteral("Larkspire"));
    setFixedSize(335, 130);

    VIpicture = new QLabel(body());
    VIpicture->setObjectName(QStringLiteral("VIpicture"));
    VIpicture->setPixmap(
        chromepicture(question ? QStringLiteral("question") : QStringLiteral("information")));
    VIpicture->setGeometry(4, 6, 32, 32);

    VLtext = new QLabel(text, body());
    VLtext->setObjectName(QStringLiteral("VLtext"));
    VLtext->setWordWrap(true);
    VLtext->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    VLtext->setGeometry(40, 6, 282, 59);

    VLBok = addbutton(QStringLiteral("VLBok"), QStringLiteral("OK"), 27);
    connect(VLBok, &QAbstractButton::clicked, this, &QDialog::accept);
    VLBcancel = addbutton(QStringLiteral("VLBcancel"), QStringLiteral("Cancel"), 73);
    // OK accepts and Cancel rejects, so exec() returns Accepted only through OK. Hiding Cancel for
    // an information leaves OK, or closing the window, as the only way out.
    connect(VLBcancel, &QAbstractButton::clicked, this, &QDialog::reject);
    VLBcancel->setHidden(!question);
    // OK starts with the keyboard focus.
    VLBok->setFocus();
}

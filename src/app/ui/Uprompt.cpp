#include "app/ui/Uprompt.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TVformprompt::TVformprompt(bool question, const QString& text, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TVformprompt"));
    setWindowTitle(QStringLiteral("Larkspire"));
    setModal(true);
    setFixedSize(335, 130);

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("VIpicture"));
    picture->setPixmap(style()
                           ->standardIcon(question ? QStyle::SP_MessageBoxQuestion
                                                   : QStyle::SP_MessageBoxInformation)
                           .pixmap(32, 32));
    VLtext = new QLabel(text, this);
    VLtext->setObjectName(QStringLiteral("VLtext"));
    VLtext->setWordWrap(true);

    VLBok = new QPushButton(QStringLiteral("OK"), this);
    VLBok->setObjectName(QStringLiteral("VLBok"));
    VLBok->setDefault(true);
    connect(VLBok, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(VLBok);
    if (question) {
        VLBcancel = new QPushButton(QStringLiteral("Cancel"), this);
        VLBcancel->setObjectName(QStringLiteral("VLBcancel"));
        connect(VLBcancel, &QPushButton::clicked, this, &QDialog::reject);
        buttons->addWidget(VLBcancel);
    }
    buttons->addStretch();

    auto* top = new QHBoxLayout;
    top->addWidget(picture, 0, Qt::AlignTop);
    top->addWidget(VLtext, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);
}

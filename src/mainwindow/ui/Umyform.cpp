#include "mainwindow/ui/Umyform.h"

#include "app/Udatamodule.h"

#include <QCloseEvent>
#include <QLabel>
#include <QVBoxLayout>

TVFmainform::TVFmainform(TVdatamodule& dm, QWidget* parent) : QWidget(parent), dm_(dm)
{
    setObjectName(QStringLiteral("TVFmainform"));
    setWindowTitle(QStringLiteral("Larkspire"));
    resize(1000, 700);
    auto* label = new QLabel(QStringLiteral("Larkspire"), this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
}

void TVFmainform::closeEvent(QCloseEvent* event)
{
    dm_.writeexitsettings({0, 0, 0, 0, 0}, false);
    event->accept();
}

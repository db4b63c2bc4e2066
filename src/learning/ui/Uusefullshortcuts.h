// TVFusefullshortcuts: "USEFUL SHORTCUTS", the keys of a learning session.
#pragma once

#include "mainwindow/ui/Uchrome.h"

class TVFusefullshortcuts : public TVchromedialog {
    Q_OBJECT
public:
    explicit TVFusefullshortcuts(TVdatamodule& dm, QWidget* parent = nullptr);

    // The list as it is drawn: a section heading has an empty function.
    struct Tline {
        QString key;
        QString function;
    };
    static const QList<Tline>& lines();

    QWidget* VDGshortcuts = nullptr;
    TVlistboxbutton* VLBok = nullptr;
};

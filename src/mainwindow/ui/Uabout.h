// The about box.
#pragma once

#include "mainwindow/ui/Uchrome.h"

class TVFabout : public TVchromedialog {
    Q_OBJECT
public:
    explicit TVFabout(TVdatamodule& dm, QWidget* parent = nullptr);
    // "Version " and the program's version.
    static QString versiontext();
};

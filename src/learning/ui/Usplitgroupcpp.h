// TVFsplitgroup: "SPLIT", the number of elements in a repetitions cycle for the rest of
// the running session (1 to 200).
#pragma once

#include "mainwindow/ui/Uchrome.h"

class QLabel;

class TVFsplitgroup : public TVchromedialog {
    Q_OBJECT
public:
    TVFsplitgroup(TVdatamodule& dm, int elementsingroup, QWidget* parent = nullptr);

    int elementsingroup() const { return VIelementsingroup->value(); }

    QLabel* VLelementsingroup = nullptr;
    TVsmallarrows* VIelementsingroup = nullptr;
    TVlistboxbutton* VLBok = nullptr;
    TVlistboxbutton* VLBcancel = nullptr;
};

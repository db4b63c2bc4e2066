// TVFhistory: "HISTORY", the answers of the running session, one row each.
#pragma once

#include "learning/learningsession.h"
#include "mainwindow/ui/Uchrome.h"

class QListWidget;

class TVFhistory : public TVchromedialog {
    Q_OBJECT
public:
    // direction: the session's (0 asks set 1 and expects set 2).
    TVFhistory(TVdatamodule& dm, const QList<Chistoryitem>& history, int direction,
               QWidget* parent = nullptr);

    // The red first line of a row: the time, " ans: " and the mark's name.
    static QString infoline(const TVdatamodule& dm, const Chistoryitem& item);

    QListWidget* VDGhistory = nullptr;
    TVlistboxbutton* VLBok = nullptr;
};

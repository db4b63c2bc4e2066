// TVFlearningsummary: the end of a learning session ("SUMMARY"). Preparing it shows the
// session's figures and writes its log row; SAVE CURRENT LEARNING SESSION or DON'T SAVE
// decides whether the answered elements are stored.
#pragma once

#include "learning/sessionsummary.h"
#include "mainwindow/ui/Uchrome.h"

#include <functional>

class QLabel;

class TVFlearningsummary : public TVchromedialog {
    Q_OBJECT
public:
    explicit TVFlearningsummary(TVdatamodule& dm, QWidget* parent = nullptr);

    // Shows the figures and, when the session has committed answers, writes the log row
    // of base and direction dated now.
    void prepare(const Tsummaryfigures& figures, int base, int direction, double now);

    // Run by SAVE CURRENT LEARNING SESSION: the dialog closes (accepted) only when it
    // returns true; otherwise it says that nothing was saved and stays open.
    std::function<bool()> save;

    QLabel* VLlearningelements = nullptr;
    QLabel* VLlearnedelements = nullptr;
    TVprogressbar* VIprogressbar = nullptr;
    QLabel* VLtime = nullptr;
    QLabel* VLtotalrepetitions = nullptr;
    TVprogressbar* VIefficiency = nullptr;
    TVlistboxbutton* VLBsave = nullptr;
    TVlistboxbutton* VLBcancel = nullptr;

private:
    void VLBsaveClick();

    TVdatamodule& dm_;
};

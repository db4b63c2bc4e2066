// TVFmanagergeneralsummary: the general summary of one base as a dialog, opened by the
// base manager's detailed-information link. The time and sessions are the logged-in
// user's own.
#pragma once

#include "mainwindow/ui/Uchrome.h"

class TVFgeneralsummary;

class TVFmanagergeneralsummary : public TVchromedialog {
    Q_OBJECT
public:
    explicit TVFmanagergeneralsummary(TVdatamodule& dm, QWidget* parent = nullptr);
    // Reads the base's names and figures; a base that is not the user's shows zeros.
    void prepare(int base);

    TVFgeneralsummary* summary() const { return summary_; }
    TVlistboxbutton* VLBok = nullptr;

private:
    TVdatamodule& dm_;
    TVFgeneralsummary* summary_;
};

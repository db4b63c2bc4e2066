// TVForganizermoveelements: "COPY/MOVE SELECTED ELEMENTS", asked when checked elements
// are dropped on another base: MOVE, COPY or cancel, and whether to clear their learning
// parameters.
#pragma once

#include "knowledge/organizer.h"
#include "mainwindow/ui/Uchrome.h"

class QLabel;

class TVForganizermoveelements : public TVchromedialog {
    Q_OBJECT
public:
    TVForganizermoveelements(TVdatamodule& dm, int count, QWidget* parent = nullptr);

    Tmovechoice choice() const;

    QLabel* VLselectedelements = nullptr;
    TVtickbox* VIclearlearningoptions = nullptr;
    TVlistboxbutton* VLBmove = nullptr;
    TVlistboxbutton* VLBcopy = nullptr;
    TVlistboxbutton* VLBcancel = nullptr;

private:
    Tmovechoice::Taction action_ = Tmovechoice::cancel;
};

// TVFlearningprogressclear: "CLEARING LEARNING INFORMATION", the choice of the learning
// direction whose learning state the manager clears. direction() is 0 (set 1 to set 2)
// or 1 (set 2 to set 1) after a confirmed "Clear...", -1 otherwise.
#pragma once

#include "knowledge/baseparameters.h"
#include "mainwindow/ui/Uchrome.h"

class TVFlearningprogressclear : public TVchromedialog {
    Q_OBJECT
public:
    TVFlearningprogressclear(TVdatamodule& dm, const TBaseSets& sets, QWidget* parent = nullptr);

    int direction() const { return direction_; }

    TVlistboxbutton* VLBclearset1set2 = nullptr;
    TVlistboxbutton* VLBclearset2set1 = nullptr;
    TVlistboxbutton* VLBcancel = nullptr;

private:
    void clear(int direction);

    TVdatamodule& dm_;
    int direction_ = -1;
};

// TVFlearningmoreoptions: "MORE LEARNING OPTIONS", the base's error sound, error colour
// and group size, and the way to the algorithm options of each direction.
#pragma once

#include "learning/sessionplan.h"
#include "mainwindow/ui/Uchrome.h"

#include <functional>

class QLabel;
class TVcolorswatch;

class TVFlearningmoreoptions : public TVchromedialog {
    Q_OBJECT
public:
    explicit TVFlearningmoreoptions(TVdatamodule& dm, QWidget* parent = nullptr);

    const Tmoreoptions& options() const { return options_; }

    // --- seams
    // The system colour dialog on color; false when cancelled.
    std::function<bool(QWidget* parent, int& color)> choosecolor;
    // The options dialog of a direction of the current base.
    std::function<void(QWidget* parent, int direction)> advanced;

    TVtickbox* VIerrorsound = nullptr;
    TVcolorswatch* VSerrorfontcolor = nullptr;
    QLabel* VLelementsingroup = nullptr;
    TVsmallarrows* VIelementsingroup = nullptr;
    TVlistboxbutton* VLBset1set2advanced = nullptr;
    TVlistboxbutton* VLBset2set1advanced = nullptr;
    TVlistboxbutton* VLBok = nullptr;
    TVlistboxbutton* VLBcancel = nullptr;

private:
    void VLBokClick();

    TVdatamodule& dm_;
    Tmoreoptions options_;
};

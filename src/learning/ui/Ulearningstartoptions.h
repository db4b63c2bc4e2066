// TVFlearningstartoptions: "LEARNING OPTIONS", the start of a learning session. It shows
// the counts of the current base in the chosen direction and starts new material,
// outstanding material or today's repetitions, optionally of a hand-picked selection.
// Accepted means a session was chosen: the data module then holds its settings.
#pragma once

#include "learning/sessionplan.h"
#include "mainwindow/ui/Uchrome.h"

class QLabel;

class TVFlearningstartoptions : public TVchromedialog {
    Q_OBJECT
public:
    explicit TVFlearningstartoptions(TVdatamodule& dm, QWidget* parent = nullptr);

    int direction() const { return settings_.direction; }
    const Tsessioncounts& counts() const { return counts_; }
    const Tstartview& view() const { return view_; }

    // Switches the direction and counts again.
    void switchdirection();
    // A start button: kind is SESSIONNEW, SESSIONOUTSTANDING or SESSIONREPETITIONS.
    void startsession(int kind);

    QLabel* VLset1description = nullptr;
    TVpicturebutton* VIlearningdirection = nullptr;
    QLabel* VLset2description = nullptr;
    TVtickbox* VIwriting = nullptr;
    TVtickbox* VIonlyselecteditems = nullptr;
    QLabel* VLinfo = nullptr;
    QLabel* VLallinfo = nullptr;
    TVlistboxbutton* VLBadvanced = nullptr;
    TVlistboxbutton* VLBoutstanding = nullptr;
    TVlistboxbutton* VLBrepetitions = nullptr;
    TVlistboxbutton* VLBnewmaterial = nullptr;
    TVlistboxbutton* VLBcancel = nullptr;

private:
    void recount();

    TVdatamodule& dm_;
    Tstartsettings settings_;
    Tsessioncounts counts_;
    Tstartview view_;
};

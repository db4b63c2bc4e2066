// TVFexport ("EXPORT"): writes the current base to an exchange file with the chosen parts.
// The dialog stays open after an export.
#pragma once

#include "exchange/ui/exchangewidgets.h"

class TVFexport : public TVexchangedialog {
    Q_OBJECT
public:
    explicit TVFexport(TVdatamodule& dm, QWidget* parent = nullptr);

    // Fills the dialog for the current base: set names, the count, the options (those
    // the base has nothing for start cleared).
    void prepare();
    Tlkfoptions options() const;

    QLabel* VLelementstoexport = nullptr;
    TVtickbox* VIfullinformation = nullptr;
    TVtickbox* VIset1name = nullptr;
    TVtickbox* VIset2name = nullptr;
    TVtickbox* VIdescription = nullptr;
    TVtickbox* VItranscription = nullptr;
    TVtickbox* VIsound = nullptr;
    TVtickbox* VIlearningprogress = nullptr;
    TVtickbox* VIbaseparameters = nullptr;
    QLabel* VLset1name = nullptr;
    QLabel* VLset2name = nullptr;
    QLabel* VLstatus = nullptr; // where the last export went
    TVlistboxbutton* VLBexport = nullptr;
    TVlistboxbutton* VLBcancel = nullptr;

private:
    void setoptions(const Tlkfoptions& o);
    void VIfullinformationClick();
    void VLBexportClick();

    qsizetype count_ = 0;
};

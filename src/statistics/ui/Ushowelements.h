// TVFshowelements: "SHOW ELEMENTS", the elements a statement returns (ID, ELEMENT1,
// ELEMENT2), each with its set 1 text over its set 2 text in the current base's fonts.
#pragma once

#include "mainwindow/ui/Uchrome.h"
#include "statistics/elementlists.h"
#include "statistics/ui/statisticsparts.h"

class TVFshowelements : public TVchromedialog {
    Q_OBJECT
public:
    explicit TVFshowelements(TVdatamodule& dm, QWidget* parent = nullptr);
    // Empties the list and reads the statement's rows. Throws FbError when the read fails.
    void setstatement(const Tboundstatement& statement);

    const QList<Tshowelement>& rows() const { return rows_; }

    TVdrawgrid* VDGgrid = nullptr;
    TVlistboxbutton* VLBok = nullptr;

private:
    TVdatamodule& dm_;
    Telementtexts texts_;
    QList<Tshowelement> rows_;
};

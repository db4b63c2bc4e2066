// TVFexporttotext ("EXPORT TO TEXT FILE"): writes the current base's elements to a text
// file, one line for each included column, in the order of the column list.
#pragma once

#include "exchange/ui/exchangewidgets.h"

#include <QCache>

class TVFexporttotext : public TVexchangedialog {
    Q_OBJECT
public:
    explicit TVFexporttotext(TVdatamodule& dm, QWidget* parent = nullptr);

    // Fills the dialog for the current base: the column list (description, transcription
    // and sound included only when some element has one) and the element list.
    void prepare();

    QLabel* VLelementstoexport = nullptr;
    TVcolumnlist* VLBselectedcolumns = nullptr;
    QLabel* Label4 = nullptr;
    TVpreviewgrid* VDGgrid = nullptr;
    TVlistboxbutton* VLBexport = nullptr;
    TVlistboxbutton* VLBcancel = nullptr;

private:
    const Ttextelement& element(int row);
    void VLBexportClick();

    int baseid_ = 0;
    QList<int> ids_;
    QCache<int, Ttextelement> cache_{2000};
};

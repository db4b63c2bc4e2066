// TVFimportfromtext ("IMPORT FROM TEXT FILE"): reads a text file whose elements take k
// consecutive lines each, lets the learner say which fields the lines hold and in which
// order, and on IMPORT replaces the elements of the current base with the file's
// (closing with the result importedresult).
#pragma once

#include "exchange/ui/exchangewidgets.h"

class TVFimportfromtext : public TVexchangedialog {
    Q_OBJECT
public:
    static constexpr int importedresult = 2;

    explicit TVFimportfromtext(TVdatamodule& dm, QWidget* parent = nullptr);

    // Reads the file. False when it cannot be read (or its byte-order mark does not fit
    // its bytes): the learner has been told, and the dialog is not to be shown.
    bool prepare(const QString& filename);
    const Ttextfile& file() const { return file_; }

    TVcolumnlist* VLBselectedcolumns = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* VLelementstoexport = nullptr; // the count or what is wrong
    TVpreviewgrid* VDGgrid = nullptr;
    TVlistboxbutton* VLBimport = nullptr;
    TVlistboxbutton* VLBcancel = nullptr;

private:
    void columnschanged();
    QFont fieldfont(int column) const;
    int fieldcharset(int column) const;
    void VLBimportClick();

    Ttextfile file_;
};

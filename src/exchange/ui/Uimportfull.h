// TVFimport ("IMPORT"): reads an exchange file, shows what it holds and, on IMPORT,
// replaces the elements of the current base with the file's (closing with the result
// importedresult). An unreadable file disables IMPORT and says where and why.
#pragma once

#include "exchange/ui/exchangewidgets.h"

class TVFimport : public TVexchangedialog {
    Q_OBJECT
public:
    // exec() after a completed import.
    static constexpr int importedresult = 2;

    explicit TVFimport(TVdatamodule& dm, QWidget* parent = nullptr);

    // Reads and checks the file. False when it cannot be read at all: the learner has
    // been told, and the dialog is not to be shown.
    bool prepare(const QString& filename);
    Tlkfoptions options() const;
    const Tlkfcontent& content() const { return content_; }

    QLabel* VLimport = nullptr;
    TVtickbox* VIset1name = nullptr;
    TVtickbox* VIset2name = nullptr;
    TVtickbox* VIdescription = nullptr;
    TVtickbox* VItranscription = nullptr;
    TVtickbox* VIsound = nullptr;
    TVtickbox* VIlearningprogress = nullptr;
    TVtickbox* VIbaseparameters = nullptr;
    QLabel* VLset1name = nullptr;
    QLabel* VLset2name = nullptr;
    QLabel* VLbasename = nullptr;
    QLabel* VLset1nameb = nullptr;
    QLabel* VLset2nameb = nullptr;
    QLabel* VLelementstoimport = nullptr;
    QLabel* VLerror = nullptr; // the line and the reason of an unreadable file
    TVpreviewgrid* VDGgrid = nullptr;
    TVlistboxbutton* VLBexport = nullptr; // "IMPORT"
    TVlistboxbutton* VLBcancel = nullptr;

private:
    void showfile();
    void setpreviewfonts();
    void VLBexportClick();

    Tlkfcontent content_;
    QList<Toptionrow> rows_; // description, transcription, sound, progress, base parameters
    QFont font1_, font2_;
    int charset1_ = 0, charset2_ = 0;
};

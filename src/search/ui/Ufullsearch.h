// TVFfullsearch: the full search, every element of one base or of all the user's bases
// whose set 1 (or set 2) text contains a text, with its base's name and fonts. Opened by
// the manager (which may go to a found element: foundelement(), foundbase() after OK)
// and by the learning session (no "GO TO SELECTED ELEMENT" there).
#pragma once

#include "knowledge/baseparameters.h"
#include "mainwindow/ui/Uchrome.h"
#include "charinput/tmap.h"
#include "search/textsearch.h"

#include <memory>

class QLabel;
class QLineEdit;
class TVrowgrid;
class TVsetchoice;

class TVFfullsearch : public TVchromedialog {
    Q_OBJECT
public:
    // baseid: the base to search (0: none, only all bases can be searched); frommanager:
    // opened by the manager rather than the learning session.
    TVFfullsearch(TVdatamodule& dm, int baseid, bool frommanager, QWidget* parent = nullptr);
    ~TVFfullsearch() override;

    void searchclick();
    void gotoclick();
    int foundelement() const { return foundelement_; }
    int foundbase() const { return foundbase_; }
    const QList<Citem>& results() const { return results_; }
    bool onlyincurrentbase() const;

    QLineEdit* VEsearchingstring = nullptr;
    TVpicturebutton* VIinsertsymbol1 = nullptr;
    TVlistboxbutton* VIsearch = nullptr;
    TVsetchoice* setchoice = nullptr;
    TVtickbox* VIonlyincurrentbase = nullptr;
    QLabel* VLsearchonlyincurrentbase = nullptr;
    QWidget* VPshortcuts = nullptr;
    TVrowgrid* VDGresults = nullptr;
    QLabel* VLhint = nullptr;
    TVlistboxbutton* VLBgotoelement = nullptr;
    TVlistboxbutton* VLBcancel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Set labels and the text box's font for the chosen set and limit; empties the results.
    void showsets();
    void setresults(const QList<Citem>& results, bool allbases);

    TVdatamodule& dm_;
    int baseid_;
    TBaseSets sets_;
    Tmap maps_[2]; // the given base's shortcut sets
    QList<Citem> results_;
    std::unique_ptr<class Tresultrows> rows_;
    int foundelement_ = 0;
    int foundbase_ = 0;
};

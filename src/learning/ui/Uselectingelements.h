// TVFselectingelements: "SELECT ELEMENTS TO LEARNING", the list of elements a session
// could take, each with its check box; at most 400 can be chosen.
#pragma once

#include "learning/sessionplan.h"
#include "mainwindow/ui/Uchrome.h"

class QLabel;
class QListView;

class TVFselectingelements : public TVchromedialog {
    Q_OBJECT
public:
    // Works on list directly; direction decides which text is the question.
    TVFselectingelements(TVdatamodule& dm, Myselectedelements& list, int direction,
                         QWidget* parent = nullptr);

    // The press in the check-box column of row i.
    void toggle(int row);
    bool showanswers() const;

    static constexpr int checkcolumn = 20;

    QListView* VDGgrid = nullptr;
    TVtickbox* VIshowanswers = nullptr;
    QLabel* VLselectedelementscount = nullptr;
    TVlistboxbutton* VLBok = nullptr;
    TVlistboxbutton* VLBcancel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showcount();
    void VLBokClick();

    TVdatamodule& dm_;
    Myselectedelements& list_;
    class Tselectionmodel* model_ = nullptr;
};

// The base of the two record editors: the condition rows, "after" (delay) and "output
// stage:" with their arrows and limits, OK and CANCEL.
#pragma once

#include "learning/ui/Ulerningoptions.h"

class QGridLayout;

class TVrecordeditor : public TVchromedialog {
    Q_OBJECT
public:
    int outputstage() const { return outputstage_; }
    int delay() const { return delay_; }

    TVhintlabel* VLdelay = nullptr;
    TVsmallarrows* VIdelayarrows = nullptr;
    TVhintlabel* VLoutputstage = nullptr;
    TVsmallarrows* VIoutputstagearrows = nullptr;
    TVlistboxbutton* VLBok = nullptr;
    TVlistboxbutton* VLBcancel = nullptr;

protected:
    // learningeditor: the learning editor's delay arrow leaves a 0 at 0.
    TVrecordeditor(TVdatamodule& dm, int outputstage, int delay, int countofstages,
                   bool learningeditor, QWidget* parent);

    QGridLayout* grid() const { return grid_; }
    // "caption" followed by value in red; returns the value's label.
    QLabel* addconditionrow(int row, const QString& caption, const QString& value,
                            const QString& objectname);
    // "caption", the value (bold), its arrows (buttons named arrowsname + "up"/"down") and
    // an optional unit.
    TVhintlabel* addvaluerow(int row, const QString& caption, const QString& valuename,
                             const QString& arrowsname, const QString& unit,
                             TVsmallarrows*& arrows);
    // The delay and output stage rows from row on; returns the next free row.
    int addstagerows(int row);
    void addokcancel(const QString& okhint, const QString& cancelhint);
    virtual void showvalues();

private:
    QGridLayout* grid_;
    int outputstage_;
    int delay_;
    int countofstages_;
    bool learningeditor_;
    bool asopened_ = true;
};

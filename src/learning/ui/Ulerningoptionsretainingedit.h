// TVFlearningoptionsretainingedit: one retaining record (output stage, delay, repetitions,
// only successive answers).
#pragma once

#include "learning/ui/recordeditrows.h"

class TVFlearningoptionsretainingedit : public TVrecordeditor {
    Q_OBJECT
public:
    // record: 0-based index of the record in r; countofstages: the dialog's count.
    TVFlearningoptionsretainingedit(TVdatamodule& dm, const Tretainingoptions& r, int record,
                                    int countofstages, QWidget* parent = nullptr);

    int repetitions() const { return repetitions_; }
    bool onlysuccessive() const;

    QLabel* VLcondition = nullptr;
    TVhintlabel* VLrepetition = nullptr;
    TVsmallarrows* VIrepetitionarrows = nullptr;
    TVtickbox* VIonlysuccessiveanswers = nullptr;

protected:
    void showvalues() override;

private:
    int repetitions_;
};

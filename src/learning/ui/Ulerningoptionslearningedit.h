// TVFlearningoptionslearningedit: one entry of the learning table (output stage and delay).
#pragma once

#include "learning/ui/recordeditrows.h"

class TVFlearningoptionslearningedit : public TVrecordeditor {
    Q_OBJECT
public:
    // countofstages: the dialog's count of retaining stages; entry: the answers the entry
    // belongs to and whether it is the one-answer table.
    TVFlearningoptionslearningedit(TVdatamodule& dm, int outputstage, int delay, int countofstages,
                                   const Tlearningentry& entry, QWidget* parent = nullptr);

    QLabel* VLfirstanswer = nullptr;
    QLabel* VLsecondanswer = nullptr; // two-answer table only
};

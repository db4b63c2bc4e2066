/*
 * Builds the editor for one learning-table entry: the answer condition rows come first, then the
 * stage and delay rows shared through TVrecordeditor, then the Ok/Cancel pair.
 */
#include "learning/ui/Ulerningoptionslearningedit.h"

#include "app/Udatamodule.h"

#include <QGridLayout>

TVFlearningoptionslearningedit::TVFlearningoptionslearningedit(TVdatamodule& dm, int outputstage,
                                                               int delay, int countofstages,
                                                               const Tlearningentry& entry,
                                                               QWidget* parent)
    : TVrecordeditor(dm, outputstage, delay, countofstages, true, parent) {
    setObjectName(QStringLiteral("TVFlearningoptionslearningedit"));
    settitle(QStringLiteral("LEARNING OPTIONS - EDIT RECORD"));
    // The one-answer table has no second condition row, so the dialog is 24 pixels shorter (190
    // against 214).
    setFixedSize(340, entry.oneanswer ? 190 : 214);

    int r = 0;
    VLfirstanswer =
        addconditionrow(r++, QStringLiteral("If first answer = "), dm.marknames.value(entry.first),
                        QStringLiteral("VLfirstanswer"));
    if (!entry.oneanswer)
        VLsecondanswer =
            addconditionrow(r++, QStringLiteral("and second answer = "),
                            dm.marknames.value(entry.second), QStringLiteral("VLsecondanswer"));
    // addstagerows starts after the condition rows and returns the next free row, where the
    // stretch pushes all rows up.
    r = addstagerows(r);
    grid()->setRowStretch(r, 1);
    addokcancel(QStringLiteral("Ok"), QStringLiteral("Cancel"));
    showvalues();
}

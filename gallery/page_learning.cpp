// Gallery pages of the learning options dialog and its record editors.
#include "gallery.h"

#include "learning/ui/Ulerningoptions.h"
#include "learning/ui/Ulerningoptionslearningedit.h"
#include "learning/ui/Ulerningoptionsretainingedit.h"
#include "support/testdatabase.h"

#include <QTabWidget>

GALLERYPAGE(learningoptions, "learning options: learning") {
    // The second argument is 0 here and 1 on the next page, where row 1 is also selected.
    return new TVFlearningoptions(gallerydatabase().dm(), 0);
}

GALLERYPAGE(learningoptionsone, "learning options: one answer") {
    TVdatamodule& dm = gallerydatabase().dm();
    // Entry 1 is reset to a default Tlearningoptions before one field is changed. Because dm is
    // shared, the change stays for later pages in the same run.
    dm.learningoptions[1] = Tlearningoptions();
    dm.learningoptions[1].countofanswers = 1;
    auto* dialog = new TVFlearningoptions(dm, 1);
    // The row selected is the same index as the entry changed above.
    dialog->VDGlearningoptions->setCurrentRow(1);
    return dialog;
}

GALLERYPAGE(learningoptionsretaining, "learning options: retaining") {
    auto* dialog = new TVFlearningoptions(gallerydatabase().dm(), 0);
    // Index 1 is the second tab; row 15 is selected on it.
    dialog->VPCoptions->setCurrentIndex(1);
    dialog->VDGretainingoptions->setCurrentRow(15);
    return dialog;
}

GALLERYPAGE(learningoptionslearningedit, "learning options: learning record") {
    // Aggregate initialisation, so the four values fill Tlearningentry's fields in declaration
    // order.
    Tlearningentry entry{1, 3, false, true};
    return new TVFlearningoptionslearningedit(gallerydatabase().dm(), 3, 4, 4, entry);
}

GALLERYPAGE(learningoptionsretainingedit, "learning options: retaining record") {
    return new TVFlearningoptionsretainingedit(gallerydatabase().dm(), Tretainingoptions(), 15, 4);
}

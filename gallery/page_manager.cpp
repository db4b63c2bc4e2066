// Gallery pages of the element manager and the searches, on the gallery user's sample
// bases (one of them in a folder).
#include "gallery.h"

#include "knowledge/ui/Ulearningprogressclear.h"
#include "knowledge/ui/Uorganizer.h"
#include "knowledge/ui/Uorganizermoveelements.h"
#include "mainwindow/ui/Udrawgrid.h"
#include "search/ui/Ufullsearch.h"
#include "search/ui/Uquicksearch.h"
#include "support/testdatabase.h"

#include <QLineEdit>

namespace {

// The gallery user's first sample base, made current.
TVdatamodule& managerdatabase() {
    TVdatamodule& dm = gallerydatabase().dm();
    // The base is read on every call, while the folder work below runs only once.
    const int base = galleryfirstbase();
    // Set before the insert, so the folder is made at most once per run and is shared by every
    // page in this file.
    static bool folder = false;
    if (!folder) {
        folder = true;
        // executeinsert returns the new folder's id, which the update below uses as the parent.
        const int f = dm.executeinsert(
            "INSERT INTO LXSTRUCTURE(USERID,PARENTFOLDERID,FOLDERNAME) VALUES(?,0,?)",
            {dm.currentuserid, QStringLiteral("Phrases")});
        // The user's base with the highest id at this moment is moved into the folder, so which
        // base that is depends on which bases exist when the first manager page opens.
        dm.executequery("UPDATE LXBASES SET PARENTFOLDERID=? WHERE ID=(SELECT MAX(ID) FROM "
                        "LXBASES WHERE USERID=?)",
                        {f, dm.currentuserid});
    }
    // Reloading only on a change keeps repeated pages from reloading the same base.
    if (dm.currentbaseid != base) {
        dm.currentbaseid = base;
        dm.loadcurrentbase();
    }
    return dm;
}

} // namespace

GALLERYPAGE(manager, "manager") {
    TVdatamodule& dm = managerdatabase();
    auto* w = new TVorganizer(dm);
    w->resize(900, 560);
    w->show();
    w->open();
    // Each of rows 1, 2 and 5 is toggled once, and row 5 then becomes the current row.
    for (int row : {1, 2, 5})
        w->toggle(row);
    w->VDGgrid->setcurrentrow(5);
    return w;
}

GALLERYPAGE(managermove, "manager - copy or move") {
    return new TVForganizermoveelements(managerdatabase(), 3);
}

GALLERYPAGE(managerclear, "manager - clearing learning information") {
    TVdatamodule& dm = managerdatabase();
    TBaseSets sets;
    // The sets are read for the base that managerdatabase has just made current.
    getbasesets(dm, dm.currentbaseid, sets);
    return new TVFlearningprogressclear(dm, sets);
}

GALLERYPAGE(quicksearch, "search - quick") {
    TVdatamodule& dm = managerdatabase();
    auto* d = new TVFquicksearch(dm, 0);
    d->VEsearchingstring->setText(QStringLiteral("the"));
    return d;
}

GALLERYPAGE(fullsearchmanager, "search - full, all bases") {
    TVdatamodule& dm = managerdatabase();
    // The two full-search pages differ only in the base id and flag passed here, and in the search
    // text.
    auto* d = new TVFfullsearch(dm, 0, true);
    d->VEsearchingstring->setText(QStringLiteral("ing"));
    // Declared before searchclick, so it is alive for the whole call, and it goes out of scope
    // when the page function returns.
    ScriptedPrompter prompts; // the "OK" notice
    d->searchclick();
    // Row 1 is selected only after searchclick has filled the results.
    d->VDGresults->setcurrentrow(1);
    return d;
}

GALLERYPAGE(fullsearchsession, "search - full, from a session") {
    TVdatamodule& dm = managerdatabase();
    auto* d = new TVFfullsearch(dm, dm.currentbaseid, false);
    d->VEsearchingstring->setText(QStringLiteral("a"));
    ScriptedPrompter prompts;
    d->searchclick();
    return d;
}

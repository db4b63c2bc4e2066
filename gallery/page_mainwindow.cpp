// The main window on the sample bases of a new user.
#include "gallery.h"
#include "knowledge/samplebases.h"
#include "mainwindow/ui/Uabout.h"
#include "mainwindow/ui/Umyform.h"
#include "support/testdatabase.h"

#include <QTimer>

GALLERYPAGE(mainwindow, "main window") {
    TVdatamodule& dm = gallerydatabase().dm();
    // MIN gives one row even when the user has no bases; the code takes a result of 0 as "no
    // base".
    dm.sharedquery1.open("SELECT MIN(ID) AS B FROM LXBASES WHERE USERID=?", {dm.currentuserid});
    int base = dm.sharedquery1.field("B").asinteger();
    dm.sharedquery1.close();
    if (base == 0) {
        // Sample bases are created only when the user has none; the same query then runs again to
        // get the lowest id among them.
        createsamplebases(dm, dm.currentuserid);
        dm.sharedquery1.open("SELECT MIN(ID) AS B FROM LXBASES WHERE USERID=?", {dm.currentuserid});
        base = dm.sharedquery1.field("B").asinteger();
        dm.sharedquery1.close();
    }
    auto* w = new TVFmainform(dm);
    w->resize(1100, 720);
    w->show();
    w->startbasetimer()->stop(); // no help screen over the page
    w->makebasecurrent(base);
    // QList::value returns 0 when there are fewer than five ids instead of failing.
    w->showelement(w->elements().ids().value(4));
    // Elements are shown in order until one has a non-empty description, so the window ends on the
    // first described element, or on the last element when none has one.
    for (int id : w->elements().ids()) {
        w->showelement(id);
        if (!w->elements().current().description.isEmpty()) break;
    }
    dm.exitconfirmed = true;
    return w;
}

GALLERYPAGE(mainwindowabout, "main window - about") {
    return new TVFabout(gallerydatabase().dm());
}

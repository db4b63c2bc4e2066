// Gallery pages of a learning session: the start dialog and its two sub-dialogs, the
// session view in both phases, its small dialogs and the summary.
#include "gallery.h"

#include "app/lxdatetime.h"
#include "learning/ui/Ucalendar.h"
#include "learning/ui/Uformlearningmoreoptions.h"
#include "learning/ui/Uhistory.h"
#include "learning/ui/Ulearning.h"
#include "learning/ui/Ulearningstartoptions.h"
#include "learning/ui/Ulearningsummary.h"
#include "learning/ui/Uselectingelements.h"
#include "learning/ui/Usplitgroupcpp.h"
#include "learning/ui/Uusefullshortcuts.h"
#include "mainwindow/ui/soundplayer.h"
#include "support/testdatabase.h"

#include <QKeyEvent>
#include <QLabel>

namespace {

// The gallery user's first sample base, made current; a few of its elements are put
// into the learning phase and a few made due, so that every count shows.
TVdatamodule& sessiondatabase() {
    TVdatamodule& dm = gallerydatabase().dm();
    const int base = galleryfirstbase();
    // Set before the updates, so the database changes run once per run; later calls only make the
    // base current.
    static bool prepared = false;
    if (!prepared) {
        prepared = true;
        // BETWEEN is inclusive, so orders 3 to 6 are four elements and 7 to 14 below are eight;
        // only the columns ending in 1 are changed.
        dm.executequery("UPDATE LXELEMENTS SET STATUS1=1,CURRENTREPETITION1=1 WHERE BASEID=? AND "
                        "ORDERID BETWEEN 3 AND 6",
                        {base});
        // NEXTACTIVITY1 gets today's date as a bound parameter, so the eight elements are due on
        // the day the gallery runs.
        dm.executequery("UPDATE LXELEMENTS SET STATUS1=2,STAGE1=2,NEXTACTIVITY1=?,INITIALVALUE1=72 "
                        "WHERE BASEID=? AND ORDERID BETWEEN 7 AND 14",
                        {Clock::today(), base});
    }
    if (dm.currentbaseid != base) {
        dm.currentbaseid = base;
        dm.loadcurrentbase();
    }
    return dm;
}

TVFlearning* session(bool writing, bool answer) {
    TVdatamodule& dm = sessiondatabase();
    // All these fields are set on the shared dm before the view is built and started, and they
    // stay set for later pages in the same run.
    dm.sessionkind = SESSIONREPETITIONS;
    dm.learningdirection = 0;
    dm.writingmode = writing;
    dm.onlyselecteditems = false;
    dm.errorsound = false;
    dm.errorfontcolor = 255;
    dm.elementsingroup = 20;
    // The player is created first because the view takes it by reference; setParent then makes the
    // view delete it.
    auto* player = new Tsoundplayer(dm);
    auto* view = new TVFlearning(dm, *player);
    player->setParent(view);
    view->resize(1000, 640);
    view->show();
    // start runs after show, on the view as it will be displayed.
    view->start();
    if (writing) {
        // A typed answer with a wrong letter.
        const QString typed = "Hz";
        for (QChar c : typed) {
            // Each event carries key code 0 and the character only as its text.
            QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            view->keyhandler(&key);
        }
    }
    // Only the answer pages go on past the question.
    if (answer) view->nextclick();
    return view;
}

} // namespace

GALLERYPAGE(sessionstart, "session: start options") {
    return new TVFlearningstartoptions(sessiondatabase());
}

GALLERYPAGE(sessionselect, "session: selecting elements") {
    TVdatamodule& dm = sessiondatabase();
    // Static, so the list still exists after this function returns while the dialog is open.
    static Myselectedelements list(MAXSELECTED);
    fillselection(list, dm, dm.currentbaseid, 0, SESSIONNEW, Clock::today());
    // Elements 1 and 3 are toggled after the fill, on top of what fillselection chose.
    list.toggle(1);
    list.toggle(3);
    auto* dialog = new TVFselectingelements(dm, list, 0);
    dialog->VIshowanswers->setticked(true);
    // The signal is emitted by hand after setticked, so anything connected to tickchanged runs
    // with true.
    emit dialog->VIshowanswers->tickchanged(true);
    return dialog;
}

GALLERYPAGE(sessionmore, "session: more options") {
    return new TVFlearningmoreoptions(sessiondatabase());
}

GALLERYPAGE(sessionquestion, "session: question") {
    return session(false, false);
}

GALLERYPAGE(sessionanswer, "session: answer") {
    TVFlearning* view = session(false, true);
    // The mark is chosen after nextclick has moved the view on to the answer.
    view->choosemark(1);

    return view;
}

GALLERYPAGE(sessionwriting, "session: writing") {
    return session(true, false);
}

GALLERYPAGE(sessionwritinganswer, "session: writing, answer with corrections") {
    TVFlearning* view = session(true, true);
    // An F2 key press with no text, passed through the same keyhandler as the typed letters.
    QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    view->keyhandler(&f2);
    return view;
}

GALLERYPAGE(sessioncalendar, "session: calendar") {
    // Three days after today.
    return new TVFcalendar(sessiondatabase(), Clock::today() + 3);
}

GALLERYPAGE(sessionhistory, "session: history") {
    TVdatamodule& dm = sessiondatabase();
    QList<Chistoryitem> items;
    // The three items are at now minus 0.01, now minus 0.005 and now, so they are in ascending
    // time order.
    const double now = Clock::nowvalue();
    items.append({"the house", "das Haus", "das Haus", now - 0.01, 0});
    items.append({"the garden", "der Garten", "der Gartn", now - 0.005, 3});
    // The third item has an empty third text.
    items.append({"to go quickly along the long road to the village", "schnell die lange "
                  "Strasse zum Dorf entlang gehen", "", now, 2});
    return new TVFhistory(dm, items, 0);
}

GALLERYPAGE(sessionshortcuts, "session: useful shortcuts") {
    return new TVFusefullshortcuts(sessiondatabase());
}

GALLERYPAGE(sessionsplit, "session: split") {
    return new TVFsplitgroup(sessiondatabase(), 20);
}

GALLERYPAGE(sessionsummary, "session: summary") {
    auto* summary = new TVFlearningsummary(sessiondatabase());
    Tsummaryfigures f;
    f.learning = 10;
    f.learned = 4;
    // 1.5 / 24 is 0.0625.
    f.duration = 1.5 / 24;
    f.repetitions = 0; // no log row from the gallery
    f.right = 3;
    f.wrong = 1;
    summary->prepare(f, 0, 0, Clock::nowvalue());
    // Both are set after prepare, so prepare cannot overwrite them.
    summary->VLtotalrepetitions->setNum(5);
    summary->VIefficiency->setvalue(75);
    return summary;
}

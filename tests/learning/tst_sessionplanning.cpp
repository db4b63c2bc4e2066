// Planning a session: the start dialog's counts, buttons and messages, the settings it
// stores and reads back, the selection dialog and the more-options dialog.
#include "app/lxdatetime.h"
#include "knowledge/ui/Uaddbase.h"
#include "learning/ui/Uformlearningmoreoptions.h"
#include "learning/ui/Ulearningstartoptions.h"
#include "learning/ui/Ulerningoptions.h"
#include "learning/ui/Uselectingelements.h"
#include "support/learningbase.h"
#include "support/modaldialogs.h"

#include <QLabel>
#include <QListView>
#include <QTest>

namespace {

// A fixed moment that init sets as the clock before every test, so Clock::today() and the day
// numbers that addstates derives from it are the same in every run.
const QDateTime noon(QDate(2024, 3, 15), QTime(12, 0));

// One element per word; each word's two letters are the states of directions 0 and 1:
// n new, l learning, y due yesterday, t due today, m due tomorrow, r remembered.
void addstates(Tlearningbase& b, const QString& elements) {
    // Day numbers are taken relative to today: y is one day before, t is today, m is one day
    // after, and r is nine days before.
    const int today = Clock::today();
    // Maps one letter to a stored state. Any other letter, including 'n', returns the
    // default-constructed Tstoredstate.
    auto state = [&](QChar c) -> Tstoredstate {
        switch (c.toLatin1()) {
        case 'l': return {1, 0, 0, 0, 1};
        case 'y': return {2, 2, double(today - 1), 72, 2};
        case 't': return {2, 2, double(today), 72, 2};
        case 'm': return {2, 2, double(today + 1), 72, 2};
        case 'r': return {3, 5, double(today - 9), 72, 2};
        default: return {};
        }
    };
    // Splitting with SkipEmptyParts makes an empty string add no elements, which gives the "an
    // empty base" row. Each word's first letter sets direction 0 and its second sets direction 1,
    // so every word needs at least two characters.
    for (const QString& e : elements.split(' ', Qt::SkipEmptyParts)) b.add(state(e[0]), state(e[1]));
}

// Lists the start buttons that are not hidden, always in the order outstanding, repetitions, new.
// When all three are hidden it returns an empty string, which matches the "buttons" column of the
// rows where nothing can start.
QString shownbuttons(TVFlearningstartoptions& d) {
    QStringList shown;
    if (!d.VLBoutstanding->isHidden()) shown << "outstanding";
    if (!d.VLBrepetitions->isHidden()) shown << "repetitions";
    if (!d.VLBnewmaterial->isHidden()) shown << "new";
    return shown.join(' ');
}

// Adds a BEFORE UPDATE trigger on the named table that raises the new exception, so every UPDATE
// of that table fails from then on. This drives the dialogs' error paths.
void failupdatesof(TVdatamodule& dm, const QString& table) {
    dm.database.execute("CREATE EXCEPTION LXTESTREFUSED 'refused by the test'");
    dm.database.execute(QString("CREATE TRIGGER LXTESTREFUSE FOR %1 BEFORE UPDATE AS BEGIN "
                                "EXCEPTION LXTESTREFUSED; END")
                            .arg(table));
}

} // namespace

class TestSessionPlanning : public QObject {
    Q_OBJECT

private slots:
    // cleanup hands Clock a null QDateTime, so the fixed noon does not stay set after a test.
    void init() { Clock::setnow(noon); }
    void cleanup() { Clock::setnow(QDateTime()); }

    // Each row gives the element letters, the direction stored in LXBASES, the expected info line,
    // the visible buttons, the name of the focused widget and the text of the bottom message.
    void startdialog_data() {
        QTest::addColumn<QString>("elements");
        QTest::addColumn<int>("direction");
        QTest::addColumn<QString>("info");
        QTest::addColumn<QString>("buttons");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("message");
        const QString nothing =
            "There is no material to learn for today at chosen learning direction !";
        const QString remembered =
            "All material in the base was remembered at chosen learning direction !";
        // In direction 0, y and t both count as today repetitions (2) but only y counts as
        // outstanding (1). m is not counted, and only nn counts as to learn. Focus goes to the
        // first visible button.
        QTest::newRow("due yesterday and today count, tomorrow not")
            << "yn tn mn nn ln" << 0
            << " Total: 5 | To learn: 1 | Outstanding elements: 1 | Today repetitions: 2"
            << "outstanding repetitions new" << "VLBoutstanding" << "";
        // Every second letter is n, so in direction 1 all five elements are to learn and only the
        // new-material button shows.
        QTest::newRow("the other direction counts its own columns")
            << "yn tn mn nn ln" << 1
            << " Total: 5 | To learn: 5 | Outstanding elements: 0 | Today repetitions: 0"
            << "new" << "VLBnewmaterial" << "";
        QTest::newRow("repetitions take the focus without outstanding ones")
            << "tn nn" << 0
            << " Total: 2 | To learn: 1 | Outstanding elements: 0 | Today repetitions: 1"
            << "repetitions new" << "VLBrepetitions" << "";
        // An m and an r leave nothing due today, yet not everything is remembered. The result is
        // the "nothing" message, no buttons, and Cancel takes focus.
        QTest::newRow("nothing for today")
            << "mn rn" << 0
            << " Total: 2 | To learn: 0 | Outstanding elements: 0 | Today repetitions: 0" << ""
            << "VLBcancel" << nothing;
        QTest::newRow("all remembered") << "rn rn" << 0
                                        << " Total: 2 | To learn: 0 | Outstanding elements: 0 | "
                                           "Today repetitions: 0"
                                        << "" << "VLBcancel" << remembered;
        QTest::newRow("remembered only the other way")
            << "nr nr" << 0
            << " Total: 2 | To learn: 2 | Outstanding elements: 0 | Today repetitions: 0"
            << "new" << "VLBnewmaterial" << "";
        // An empty base gets the "remembered" message, not the "nothing" one.
        QTest::newRow("an empty base") << "" << 0
                                       << " Total: 0 | To learn: 0 | Outstanding elements: 0 | "
                                          "Today repetitions: 0"
                                       << "" << "VLBcancel" << remembered;
    }

    void startdialog() {
        QFETCH(QString, elements);
        QFETCH(int, direction);
        Tlearningbase b;
        addstates(b, elements);
        // The direction is written before the dialog is built, so the dialog has to read it from
        // the base during construction.
        b.dm().executequery("UPDATE LXBASES SET LEARNINGDIRECTION=? WHERE ID=?",
                            {direction, b.base});
        TVFlearningstartoptions d(b.dm());
        d.show();
        QCOMPARE(d.direction(), direction);
        QCOMPARE(d.VIlearningdirection->pair(), direction);
        QCOMPARE(d.VLset1description->text(), QString("English (Set 1)"));
        QCOMPARE(d.VLset2description->text(), QString("German (Set 2)"));
        QTEST(d.VLinfo->text(), "info");
        QTEST(shownbuttons(d), "buttons");
        QTEST(d.focusWidget()->objectName(), "focus");
        QTEST(d.VLallinfo->text(), "message");
    }

    // Ticking options must not recount, while switching direction must. The second "tn" element,
    // added after construction, shows up in the counts only after a switch.
    void switchingrecountsticksdonot() {
        Tlearningbase b;
        addstates(b, "tn");
        TVFlearningstartoptions d(b.dm());
        QCOMPARE(d.counts().today, 1);
        addstates(b, "tn");
        QTest::mouseClick(d.VIwriting, Qt::LeftButton);
        QTest::mouseClick(d.VIonlyselecteditems, Qt::LeftButton);
        QCOMPARE(d.counts().today, 1); // not counted again
        // A press on the set 2 label switches to direction 1, where both elements are new, so
        // tolearn becomes 2.
        QTest::mousePress(d.VLset2description, Qt::LeftButton);
        QCOMPARE(d.direction(), 1);
        QCOMPARE(d.counts().tolearn, 2);
        QTest::mouseClick(d.VIlearningdirection, Qt::LeftButton);
        QCOMPARE(d.direction(), 0);
        QCOMPARE(d.counts().today, 2);
        d.VLBcancel->click();
        QCOMPARE(d.result(), int(QDialog::Rejected));
        // Nothing was stored.
        QCOMPARE(readstartsettings(b.dm(), b.base).writing, false);
    }

    void startingstoresandreadsthesettingsback() {
        Tlearningbase b;
        addstates(b, "nn ll");
        TVdatamodule& dm = b.dm();
        // Out-of-range values are stored on purpose: direction 7 reads back as 0, and
        // ELEMENTSINGROUP 300 ends up as 255 in the data module.
        dm.executequery("UPDATE LXBASES SET LEARNINGDIRECTION=7,ERRORSOUND=1,ERRORFONTCOLOR=123,"
                        "ELEMENTSINGROUP=300 WHERE ID=?",
                        {b.base});
        dm.selectedids = {99};
        TVFlearningstartoptions d(dm);
        QCOMPARE(d.direction(), 0); // 7 reads as 0
        d.VIwriting->setticked(true);
        // The signal is emitted by hand, because setticked alone does not emit tickchanged.
        emit d.VIwriting->tickchanged(true);
        d.VLBoutstanding->click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(dm.sessionkind, int(SESSIONOUTSTANDING));
        QCOMPARE(dm.learningdirection, 0);
        QVERIFY(dm.writingmode);
        QVERIFY(!dm.onlyselecteditems);
        QVERIFY(dm.errorsound);
        QCOMPARE(dm.errorfontcolor, 123);
        QCOMPARE(dm.elementsingroup, 255);
        // Only-selected is off, so the preset id 99 is cleared on start.
        QVERIFY(dm.selectedids.isEmpty());
        const Tstartsettings stored = readstartsettings(dm, b.base);
        QCOMPARE(stored.direction, 0);
        QVERIFY(stored.writing);
        QVERIFY(b.prompts.shown.isEmpty());

        // Direction 1 with repetitions.
        addstates(b, "nt");
        TVFlearningstartoptions again(dm);
        QVERIFY(again.VIwriting->ticked());
        again.switchdirection();
        again.VLBrepetitions->click();
        QCOMPARE(dm.sessionkind, int(SESSIONREPETITIONS));
        QCOMPARE(dm.learningdirection, 1);
        QCOMPARE(readlearningdirection(dm, b.base), 1);
    }

    void anotherusersbaseisneitherreadnorwritten() {
        Tlearningbase b;
        TVdatamodule& dm = b.dm();
        dm.executequery("UPDATE LXBASES SET WRITING=1 WHERE ID=?", {b.base});
        // Acting as another user, the read does not see WRITING=1, and the store succeeds without
        // changing the owner's row. That row still reads direction 0 with writing on.
        dm.currentuserid = b.t.adduser("other");
        QVERIFY(!readstartsettings(dm, b.base).writing);
        QVERIFY(storestartsettings(dm, b.base, {1, false, false}));
        dm.currentuserid = b.user;
        const Tstartsettings s = readstartsettings(dm, b.base);
        QCOMPARE(s.direction, 0);
        QVERIFY(s.writing);
    }

    void afailedupdatestartsnothing() {
        Tlearningbase b;
        addstates(b, "nn");
        // Every UPDATE of LXBASES now fails, so starting cannot store its settings. The dialog
        // must stay open with result 0 and show the query error as its first prompt.
        failupdatesof(b.dm(), "LXBASES");
        TVFlearningstartoptions d(b.dm());
        d.show();
        d.VLBnewmaterial->click();
        QVERIFY(d.isVisible());
        QCOMPARE(d.result(), 0);
        QVERIFY(b.prompts.shown.value(0).startsWith("Executing query error - UPDATE LXBASES"));
        d.reject();
    }

    void aselectionchoosesthesession() {
        Tlearningbase b;
        addstates(b, "nn tn nn nn");
        TVdatamodule& dm = b.dm();
        TVFlearningstartoptions d(dm);
        d.show();
        QTest::mouseClick(d.VIonlyselecteditems, Qt::LeftButton);
        // Cancelled: the start dialog stays open and nothing starts.
        whendialog<TVFselectingelements>([](TVFselectingelements* s) {
            // Three rows appear because, in direction 0, "tn" is not new material and is left out.
            QCOMPARE(s->VDGgrid->model()->rowCount(), 3); // the new ones
            // Toggling a row and then cancelling keeps the start dialog open without a result, and
            // the choice is not kept.
            s->toggle(0);
            s->VLBcancel->click();
        });
        d.VLBnewmaterial->click();
        QVERIFY(d.isVisible());
        QCOMPARE(d.result(), 0);
        // Chosen: the ids in list order.
        whendialog<TVFselectingelements>([](TVFselectingelements* s) {
            // The choice is made in the order row 2, then row 0, but selectedids keeps list order.
            // It is compared with a list filled afresh the same way.
            s->toggle(2);
            s->toggle(0);
            s->VLBok->click();
        });
        d.VLBnewmaterial->click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QVERIFY(dm.onlyselecteditems);
        Myselectedelements list(MAXSELECTED);
        fillselection(list, dm, b.base, 0, SESSIONNEW, Clock::today());
        QCOMPARE(dm.selectedids, (QList<int>{list.items()[0].id, list.items()[2].id}));
    }

    void selectionlimits() {
        Tlearningbase b;
        // 401 new elements is one more than the limit, so the limit edge can be reached.
        b.add(401, Tstoredstate{});
        Myselectedelements list(MAXSELECTED);
        fillselection(list, b.dm(), b.base, 0, SESSIONNEW, Clock::today());
        QCOMPARE(list.count(), 401);
        TVFselectingelements s(b.dm(), list, 0);
        s.show();
        // OK with nothing chosen says so and stays open.
        s.VLBok->click();
        QCOMPARE(b.prompts.shown.takeFirst(), QString("You have to select some elements !"));
        QVERIFY(s.isVisible());
        for (int i = 0; i < 400; ++i) s.toggle(i);
        QCOMPARE(s.VLselectedelementscount->text(), QString("selected elements: 400"));
        // Toggling the 401st row while 400 are chosen shows the limit message and leaves the row
        // unselected. Deselecting row 7 frees a slot for it.
        s.toggle(400);
        QCOMPARE(b.prompts.shown, QStringList{"You can't select more than 400 items !"});
        QVERIFY(!list.items()[400].selected);
        s.toggle(7); // deselect, then the 401st works
        s.toggle(400);
        QVERIFY(list.items()[400].selected);
        QCOMPARE(list.selectedcount(), 400);
        QCOMPARE(list.selectedids().size(), 400);
        QCOMPARE(list.selectedids().last(), list.items()[400].id);
        // A press in the check-box column toggles its row.
        const QModelIndex top = s.VDGgrid->model()->index(0, 0);
        // Waits until the view has laid out, so that the centre of row 0's rectangle hits row 0
        // before pixel positions are used.
        QTRY_VERIFY(s.VDGgrid->indexAt(s.VDGgrid->visualRect(top).center()) == top);
        const QRect first = s.VDGgrid->visualRect(top);
        // A press 5 pixels inside row 0's top-left corner lands in the check-box column and
        // deselects row 0.
        QTest::mousePress(s.VDGgrid->viewport(), Qt::LeftButton, {}, first.topLeft() + QPoint(5, 5));
        QVERIFY(!list.items()[0].selected);
        s.VLBok->click();
        QCOMPARE(s.result(), int(QDialog::Accepted));
    }

    void moreoptions() {
        Tlearningbase b;
        TVdatamodule& dm = b.dm();
        dm.executequery("UPDATE LXBASES SET ELEMENTSINGROUP=2,ERRORFONTCOLOR=255 WHERE ID=?",
                        {b.base});
        {
            TVFlearningmoreoptions d(dm);
            QCOMPARE(d.VLelementsingroup->text(), QString("2"));
            // Three down clicks from 2 stop at 1, which is the lower bound.
            for (int i = 0; i < 3; ++i) QTest::mouseClick(d.VIelementsingroup->downbutton(), Qt::LeftButton);
            QCOMPARE(d.VLelementsingroup->text(), QString("1"));
            // The colour chooser is replaced. Returning false stands for a cancelled choice, and
            // the colour stays 255.
            d.choosecolor = [](QWidget*, int&) { return false; }; // cancelled
            QTest::mouseClick(d.VSerrorfontcolor, Qt::LeftButton);
            QCOMPARE(d.options().errorfontcolor, 255);
            d.VLBcancel->click();
            // Cancel stores nothing, so the base still holds 2.
            QCOMPARE(readmoreoptions(dm, b.base).elementsingroup, 2);
        }
        {
            TVFlearningmoreoptions d(dm);
            // 260 up clicks stop at 255, the upper bound.
            for (int i = 0; i < 260; ++i) QTest::mouseClick(d.VIelementsingroup->upbutton(), Qt::LeftButton);
            QCOMPARE(d.VLelementsingroup->text(), QString("255"));
            d.choosecolor = [](QWidget*, int& c) {
                c = 0x00ff00;
                return true;
            };
            QTest::mouseClick(d.VSerrorfontcolor, Qt::LeftButton);
            QTest::mouseClick(d.VIerrorsound, Qt::LeftButton);
            int opened = -1;
            // The advanced hook is replaced, so the set 2 to set 1 button only reports its
            // direction, which is 1.
            d.advanced = [&](QWidget*, int direction) { opened = direction; };
            d.VLBset2set1advanced->click();
            QCOMPARE(opened, 1);
            d.VLBok->click();
            QCOMPARE(d.result(), int(QDialog::Accepted));
        }
        const Tmoreoptions stored = readmoreoptions(dm, b.base);
        QCOMPARE(stored.elementsingroup, 255);
        QCOMPARE(stored.errorfontcolor, 0x00ff00);
        QVERIFY(stored.errorsound);
        // The data module's copies wait for the next start.
        QVERIFY(!dm.errorsound);
        // The real Advanced... opens the options dialog of its direction.
        TVFlearningmoreoptions d(dm);
        int direction = -1;
        whendialog<TVFlearningoptions>([&](TVFlearningoptions* o) {
            direction = o->model().direction();
            o->VLBcancel->click();
        });
        // Set 1 to set 2 opens the options dialog for direction 0.
        d.VLBset1set2advanced->click();
        QCOMPARE(direction, 0);
    }

    void moreoptionsfailedupdatestaysopen() {
        Tlearningbase b;
        failupdatesof(b.dm(), "LXBASES");
        TVFlearningmoreoptions d(b.dm());
        d.show();
        // OK under a failing update leaves the dialog visible and shows exactly one prompt.
        d.VLBok->click();
        QVERIFY(d.isVisible());
        QCOMPARE(b.prompts.shown.size(), 1);
        d.reject();
    }
};

// QTEST_MAIN creates a full application object, which the widgets here need.
QTEST_MAIN(TestSessionPlanning)
#include "tst_sessionplanning.moc"

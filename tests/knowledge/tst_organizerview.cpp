// The manager on the MANAGER page of the main window, used with the mouse: checks,
// a drag onto another base, "search..", and HOME's quick search.
#include "knowledge/ui/Uorganizer.h"
#include "knowledge/ui/Uorganizermoveelements.h"
#include "accounts/ui/accountsfields.h"
#include "mainwindow/ui/Udrawgrid.h"
#include "mainwindow/ui/Umyform.h"
#include "search/ui/Ufullsearch.h"
#include "search/ui/Uquicksearch.h"
#include "support/elementbases.h"
#include "support/modaldialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

namespace {

// A shown main window over two bases: "current" with c1..c4 and "other" with o1..o3.
struct Fixture {
    Telementbases b;
    int current = 0;
    int other = 0;
    // Declared after b, so b's data module exists when the window is built.
    TVFmainform w{b.dm()};

    Fixture() {
        current = b.addbase(QStringLiteral("current"));
        other = b.addbase(QStringLiteral("other"));
        b.addnumbered(current, "c", 4);
        b.addnumbered(other, "o", 3);
        w.resize(1000, 700);
        w.show();
        w.startbasetimer()->stop();
        w.makebasecurrent(current);
    }
    // Members are destroyed after this body in reverse order, so the flag is set while the window
    // still exists.
    ~Fixture() { b.dm().exitconfirmed = true; }
    TVorganizer* manager() {
        // Tab 1 of the right page control is the MANAGER page; home() switches back to tab 0.
        w.findChild<QTabWidget*>(QStringLiteral("Vpagecontrolright"))->setCurrentIndex(1);
        return w.organizer();
    }
    void home() { w.findChild<QTabWidget*>(QStringLiteral("Vpagecontrolright"))->setCurrentIndex(0); }
};

// The event's own button is always the left one; the buttons argument gives the held state,
// NoButton on release. sendEvent delivers the event at once.
void mouse(QWidget* target, QEvent::Type type, const QPoint& local, const QPoint& global,
           Qt::MouseButtons buttons) {
    QMouseEvent e(type, local, global, Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &e);
}

// A click in the check column of a row.
void clickcheck(TVorganizer* m, int row) {
    QWidget* view = m->VDGgrid->viewport();
    // x = 8 lands in the check column at the left of the row, y on the row's centre.
    const QPoint at(8, m->VDGgrid->rowrect(row).center().y());
    mouse(view, QEvent::MouseButtonPress, at, view->mapToGlobal(at), Qt::LeftButton);
    mouse(view, QEvent::MouseButtonRelease, at, view->mapToGlobal(at), Qt::NoButton);
}

// Presses on a row's text and releases at a global point, moving on the way.
void drag(TVorganizer* m, int row, const QPoint& globalend) {
    QWidget* view = m->VDGgrid->viewport();
    // x = 80 presses on the row's text rather than its check column.
    const QPoint at(80, m->VDGgrid->rowrect(row).center().y());
    mouse(view, QEvent::MouseButtonPress, at, view->mapToGlobal(at), Qt::LeftButton);
    // A first small move before the jump to the end point gives the grid motion before the
    // release.
    const QPoint further = at + QPoint(0, 8);
    mouse(view, QEvent::MouseMove, further, view->mapToGlobal(further), Qt::LeftButton);
    // The end point is mapped into viewport coordinates and may lie outside the grid, such as over
    // the tree.
    const QPoint end = view->mapFromGlobal(globalend);
    mouse(view, QEvent::MouseMove, end, globalend, Qt::LeftButton);
    mouse(view, QEvent::MouseButtonRelease, end, globalend, Qt::NoButton);
}

// Global centre of a base's item in the tree view, used as a drag end point.
QPoint treepoint(TVorganizer* m, int base) {
    QTreeWidgetItem* item = m->itemof(m->organizer().tree().findbase(base));
    return m->Vtreeview->viewport()->mapToGlobal(m->Vtreeview->visualItemRect(item).center());
}

} // namespace

class TestOrganizerView : public QObject {
    Q_OBJECT

private slots:
    // The other base's elements checked and copied onto the current base: the tree's
    // labels follow, and HOME shows the new count.
    void copyontocurrentbase() {
        Fixture f;
        QVERIFY(f.w.summaryline().startsWith(QStringLiteral(" Element 1/4")));
        TVorganizer* m = f.manager();
        QVERIFY(m && m->isVisible());
        QCOMPARE(m->organizer().displayedbase(), f.current);
        m->Vtreeview->setCurrentItem(m->itemof(m->organizer().tree().findbase(f.other)));
        QCOMPARE(m->organizer().displayedbase(), f.other);
        QCOMPARE(m->VDGgrid->rowcount(), 3);
        clickcheck(m, 0);
        clickcheck(m, 2);
        QVERIFY(f.w.bottomlinetext().endsWith(QStringLiteral("selected elements: 2")));
        // A drop on the displayed base's own node does nothing.
        drag(m, 0, treepoint(m, f.other));
        QCOMPARE(f.b.keptcount(f.other), 3);
        int count = 0;
        // Runs when the move dialog opens: reads the shown count of checked elements and chooses
        // Copy.
        whendialog<TVForganizermoveelements>([&](TVForganizermoveelements* d) {
            count = d->VLselectedelements->text().toInt();
            d->VLBcopy->click();
        });
        drag(m, 2, treepoint(m, f.current));
        QCOMPARE(count, 2);
        // The copies are appended after the base's own elements, in row order.
        QCOMPARE(f.b.texts(f.current).join(' '), QStringLiteral("c1 c2 c3 c4 o1 o3"));
        QCOMPARE(m->itemof(m->organizer().tree().findbase(f.current))->text(0),
                 QStringLiteral("current (6)"));
        f.home();
        QVERIFY(f.w.summaryline().startsWith(QStringLiteral(" Element 1/6")));
        QVERIFY(f.b.prompts.shown.isEmpty());
    }

    // Dragging two checked rows within the grid onto the first row.
    void reorderbydragging() {
        Fixture f;
        TVorganizer* m = f.manager();
        clickcheck(m, 2);
        clickcheck(m, 3);
        // x = 60 over the first row's text is where the checked rows are dropped.
        const QPoint first = m->VDGgrid->viewport()->mapToGlobal(
            QPoint(60, m->VDGgrid->rowrect(0).center().y()));
        drag(m, 3, first);
        QCOMPARE(f.b.texts(f.current).join(' '), QStringLiteral("c3 c4 c1 c2"));
        // After the drop the current row is 0 and no insertion marker remains.
        QCOMPARE(m->VDGgrid->currentrow(), 0);
        QCOMPARE(m->VDGgrid->insertionrow(), -1);
        f.home();
        QCOMPARE(f.w.elements().currentid(), f.b.ids(f.current).first());
    }

    // "search.." and GO TO SELECTED ELEMENT: the found element's base is selected in
    // the tree and its row focused.
    void searchgoto() {
        Fixture f;
        TVorganizer* m = f.manager();
        whendialog<TVFfullsearch>([&](TVFfullsearch* d) {
            // The search starts ticked for the current base only; clicking untick it so "O3" is
            // searched in every base.
            QVERIFY(d->VIonlyincurrentbase->ticked());
            QTest::mouseClick(d->VIonlyincurrentbase, Qt::LeftButton);
            d->VEsearchingstring->setText(QStringLiteral("O3"));
            d->VIsearch->click();
            d->VDGresults->setcurrentrow(0);
            d->VLBgotoelement->click();
        });
        // The button's clicked signal is emitted directly, opening the search dialog handled
        // above.
        m->VLsearch->clicked();
        QCOMPARE(m->organizer().displayedbase(), f.other);
        QCOMPARE(m->Vtreeview->currentItem()->text(0), QStringLiteral("other (3)"));
        // o3 is row 2 of "other", and going to it shows that base with no checks.
        QCOMPARE(m->VDGgrid->currentrow(), 2);
        QVERIFY(f.w.bottomlinetext().endsWith(QStringLiteral("selected elements: 0")));
        QCOMPARE(f.b.prompts.shown, QStringList{"OK"});
    }

    // HOME's search button: FORWARD shows each match.
    void quicksearchfromhome() {
        Fixture f;
        const QList<int> ids = f.b.ids(f.current);
        QList<int> shown;
        whendialog<TVFquicksearch>([&](TVFquicksearch* d) {
            d->VEsearchingstring->setText(QStringLiteral("c"));
            d->VLBforward->click();
            // Each FORWARD moves the current element to the next match after the current one, so
            // the first two presses show c2 and c3.
            shown << f.w.elements().currentid();
            d->VLBforward->click();
            shown << f.w.elements().currentid();
            d->VLBcancel->click();
        });
        f.w.findChild<QToolButton*>(QStringLiteral("VTBsearch"))->click();
        QCOMPARE(shown, (QList<int>{ids[1], ids[2]}));
        QCOMPARE(f.w.elements().currentid(), ids[2]);
    }
};

QTEST_MAIN(TestOrganizerView)
#include "tst_organizerview.moc"

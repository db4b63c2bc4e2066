// Where dialogs open: every dialog has its owner's window as parent and opens centred over
// it (or where its owner puts it), and keeps its centre when it changes size.
#include "accounts/ui/Ulog.h"
#include "accounts/ui/Unewuser.h"
#include "accounts/ui/accountsfields.h"
#include "app/ui/dialogprompter.h"
#include "app/ui/Uprompt.h"
#include "knowledge/ui/Uaddbase.h"
#include "knowledge/ui/Uaddfolder.h"
#include "knowledge/ui/Ueditelement.h"
#include "knowledge/ui/Ufontchooser.h"
#include "knowledge/ui/Uinitsaples.h"
#include "knowledge/ui/Umanagebases.h"
#include "mainwindow/ui/Uabout.h"
#include "mainwindow/ui/Umyform.h"
#include "support/modaldialogs.h"
#include "support/testdatabase.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

namespace {

// "centred" when the dialog's parent lies in the owner window and the dialog is centred
// over that window, or as near as the screen's work area allows.
QString placement(const QWidget* dialog, const QWidget* owner) {
    if (!dialog->parentWidget()) return QStringLiteral("no parent");
    if (dialog->parentWidget()->window() != owner)
        return QStringLiteral("parent ") + dialog->parentWidget()->window()->objectName();
    const QRect shown = dialog->frameGeometry();
    const QPoint off = shown.center() - owner->frameGeometry().center();
    const QRect area = owner->screen()->availableGeometry();
    const bool centred = std::abs(off.x()) <= 1 && std::abs(off.y()) <= 1;
    const bool nearest = area.contains(shown) && !area.contains(shown.translated(-off));
    if (centred || nearest) return QStringLiteral("centred");
    return QStringLiteral("off by %1,%2").arg(off.x()).arg(off.y());
}

// Records the placement of the next dialog of type T, then runs then on it.
template <typename T>
void expect(QStringList& seen, QWidget* owner, std::function<void(T*)> then) {
    whendialog<T>([&seen, owner, then](T* d) {
        seen << QString::fromLatin1(T::staticMetaObject.className()) + QStringLiteral(": ") +
                    placement(d, owner);
        then(d);
    });
}

// A user with one base of three elements.
struct Program {
    TestDatabase t;
    DialogPrompter dialogs; // real message dialogs
    int base = 0;
    Program() {
        setprompter(&dialogs);
        TVdatamodule& dm = t.dm();
        dm.currentuserid = t.adduser("anna");
        base = dm.executeinsert("INSERT INTO LXBASES(USERID,PARENTFOLDERID,NAME,SET1NAME,"
                                "SET2NAME,SET1FONTSIZE,SET2FONTSIZE) VALUES(?,0,?,?,?,20,20)",
                                {dm.currentuserid, "Words", "English", "German"});
        for (int i = 1; i <= 3; ++i)
            dm.executequery("INSERT INTO LXELEMENTS(ID,BASEID,ORDERID,ELEMENT1,ELEMENT2) "
                            "VALUES(?,?,?,?,?)",
                            {i, base, i, QByteArray("word"), QByteArray("Wort")});
    }
    ~Program() { setprompter(nullptr); }
};

} // namespace

class TestPlacement : public QObject {
    Q_OBJECT

private slots:
    // The dialog base: centred over its owner's window, on the screen without one, inside
    // the work area near an edge, where its owner moved it, and keeping its centre.
    void chromedialog() {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QWidget owner;
        owner.setObjectName("owner");
        owner.setGeometry(area.left() + 300, area.top() + 200, 600, 400);
        auto* inner = new QWidget(&owner);
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));

        TVchromedialog dialog(inner); // a control's dialog belongs to its window
        dialog.setFixedSize(200, 100);
        dialog.show();
        QCOMPARE(placement(&dialog, &owner), QString("centred"));
        dialog.setFixedSize(200, 160); // a row shown
        QCOMPARE(placement(&dialog, &owner), QString("centred"));
        dialog.hide();
        owner.move(area.left() + 100, area.top() + 50);
        dialog.show(); // placed again at each showing
        QCOMPARE(placement(&dialog, &owner), QString("centred"));
        dialog.hide();

        owner.move(area.right() - 100, area.bottom() - 50); // mostly off the work area
        dialog.show();
        QVERIFY(area.contains(dialog.frameGeometry()));
        dialog.hide();

        TVchromedialog moved(&owner);
        moved.setFixedSize(100, 50);
        moved.move(area.topLeft() + QPoint(7, 9));
        moved.show();
        QCOMPARE(moved.pos(), area.topLeft() + QPoint(7, 9));

        TVchromedialog alone;
        alone.setFixedSize(200, 100);
        alone.show();
        QCOMPARE(alone.frameGeometry().center(), area.center());
    }

    // A prompt belongs to the open modal dialog, even while no window is active (a window
    // manager activates a new window a moment after it shows).
    void promptbelongstotheopendialog() {
        DialogPrompter dialogs;
        TVchromedialog owner;
        owner.setObjectName("owner");
        owner.setFixedSize(400, 300);
        QStringList seen;
        QTimer::singleShot(0, &owner, [&] {
            QApplication::setActiveWindow(nullptr);
            expect<TVformprompt>(seen, &owner, [](TVformprompt* d) { d->VLBok->click(); });
            dialogs.prompt(false, "Wrong password - enter again !");
            owner.accept();
        });
        owner.exec();
        QCOMPARE(seen, QStringList{"TVformprompt: centred"});
    }

    // Start-up: the wrong-password prompt over the login dialog; the new-user dialog and the
    // sample-bases window over it; the open user list at its field.
    void login() {
        Program p;
        TVdatamodule& dm = p.t.dm();
        QStringList seen;
        TVFlog log(dm);
        log.setObjectName("login");
        QTimer::singleShot(0, &log, [&] {
            log.VDBCBuser->showPopup();
            QWidget* list = log.VDBCBuser->view()->window();
            const QRect field(log.VDBCBuser->mapToGlobal(QPoint(0, 0)), log.VDBCBuser->size());
            const QRect shown = list->frameGeometry();
            seen << QString("user list at its field: %1")
                        .arg(shown.left() <= field.right() && shown.right() >= field.left() &&
                             shown.top() <= field.bottom() + 1 && shown.bottom() >= field.top() - 1);
            log.VDBCBuser->hidePopup();

            expect<TVformprompt>(seen, &log, [](TVformprompt* d) { d->VLBok->click(); });
            log.VEpassword->setText("wrong");
            log.VLBok->click();

            expect<TVformnewuser>(seen, &log, [&seen](TVformnewuser* d) {
                expect<TVFinitsamples>(seen, d, [](TVFinitsamples*) {}); // it ends by itself
                d->VEuser->setText("bob");
                d->VLBok->click();
            });
            QTest::mouseClick(log.Vadduser, Qt::LeftButton);
            log.reject();
        });
        log.exec();
        QCOMPARE(seen, QStringList({"user list at its field: 1", "TVformprompt: centred",
                                    "TVformnewuser: centred", "TVFinitsamples: centred"}));
    }

    // The main window's dialogs: messages, the about box, the element editor (which keeps
    // its centre when a row opens), the base manager below the ribbon and the dialogs it
    // opens over itself.
    void mainwindow() {
        Program p;
        TVdatamodule& dm = p.t.dm();
        dm.tipsdisabled = true; // the help screen at start-up is placed by tests of its own
        TVFmainform w(dm);
        w.setObjectName("main");
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTRY_COMPARE(dm.currentbaseid, p.base); // the start base
        QStringList seen;

        expect<TVformprompt>(seen, &w, [](TVformprompt* d) { d->VLBcancel->click(); });
        w.removeelementcommand(); // the question, answered Cancel
        expect<TVFabout>(seen, &w, [](TVFabout* d) { d->reject(); });
        w.showabout();

        expect<TVFeditelements>(seen, &w, [&seen, &w](TVFeditelements* d) {
            QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2),
                                Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            const QSize before = d->size();
            QApplication::sendEvent(d->findChild<QLabel*>("VLtranscription"), &release);
            seen << QString("editor grew: %1, %2").arg(d->size() != before).arg(placement(d, &w));
            d->VLBcancel->click();
        });
        w.editelementcommand();

        whendialog<TVformmanagebases>([&seen, &w](TVformmanagebases* m) {
            const QWidget* ribbon = w.findChild<QWidget*>("VIribbon");
            seen << QString("manager of the main window: %1, below the ribbon: %2")
                        .arg(m->parentWidget() == &w)
                        .arg(m->pos() ==
                             ribbon->mapToGlobal(QPoint(ribbon->x(), ribbon->height() + 1)));
            expect<TVaddbase>(seen, m, [&seen](TVaddbase* b) {
                expect<TVfontchooser>(seen, b, [](TVfontchooser* f) { f->reject(); });
                b->VIset1defaultfont->click();
                b->reject();
            });
            m->VLBnewbase->click();
            expect<TVaddfolder>(seen, m, [](TVaddfolder* f) { f->reject(); });
            m->VLBnewfolder->click();
            m->VLBcancel->click();
        });
        QTest::mousePress(w.findChild<QWidget*>("VIribbon"), Qt::LeftButton);

        QCOMPARE(seen, QStringList({"TVformprompt: centred", "TVFabout: centred",
                                    "TVFeditelements: centred", "editor grew: 1, centred",
                                    "manager of the main window: 1, below the ribbon: 1",
                                    "TVaddbase: centred", "TVfontchooser: centred",
                                    "TVaddfolder: centred"}));
        dm.exitconfirmed = true;
    }
};

QTEST_MAIN(TestPlacement)
#include "tst_placement.moc"

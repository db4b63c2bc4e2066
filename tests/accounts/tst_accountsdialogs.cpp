// The accounts dialogs driven headless: start-up, login, new user, the users dialog and
// the password checks that guard changes to other accounts.
#include "accounts/ui/Uchangepassword.h"
#include "accounts/ui/Ulog.h"
#include "accounts/ui/Unewuser.h"
#include "accounts/ui/Upasswordcheck.h"
#include "accounts/ui/Uuseredit.h"
#include "accounts/ui/Uusers.h"
#include "accounts/ui/accountsfields.h"
#include "accounts/ui/dialogaccounts.h"
#include "accounts/users.h"
#include "knowledge/samplebases.h"
#include "knowledge/ui/Uinitsaples.h"
#include "support/modaldialogs.h"
#include "support/testdatabase.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace {

// The exact texts the dialogs pass to the prompter. Tests compare prompts.shown against them word
// for word, so a change of wording in a dialog must be made here too.
const QString wrongpassword = "Wrong password - enter again !";
const QString emptyname = "The field \"User\" can't be empty !";
const QString taken = "User of this name already exists. Please choose another name.";
const QString mismatch = "The password was not correctly confirmed. Please ensure the password "
                         "and confirmation match exactly.";
const QString admin = "s3cret"; // the connection password of the test folders below

// A data module on a fresh database whose voreldb.ini names the administrator's password.
struct Accounts {
    TestDatabase t;
    // Collects the messages the dialogs show in shown and the questions they ask in questions. It
    // answers questions from answers, which a test sets before the click that asks.
    ScriptedPrompter prompts;
    // Line one names the database file, line two the connection's user, and line three the
    // administrator's password, which the password checks accept besides the user's own.
    Accounts() { t.folder().writefile("voreldb.ini", "larkspire.fdb\nsysdba\n" + admin.toUtf8() + "\n"); }
    TVdatamodule& dm() { return t.dm(); }
    // Returns the new user's id. An empty password means the user logs in with an empty field, as
    // the login row "empty password" shows.
    int add(const QString& login, const QString& password = {})
    {
        return createuser(dm(), login, password);
    }
};

// Types text key by key (any characters), as a user would.
void type(QLineEdit* edit, const QString& text)
{
    // Each character goes out as a KeyPress with key code 0 and the character as its text.
    // Characters with no Qt::Key, such as the two-byte one in namesarelimitedtothecolumn,
    // therefore arrive as typed input and meet the field's length limit.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &press);
    }
}

// Answers the next password check with password (or cancels it when password is null).
void answercheck(const QString& password)
{
    // Must be called before the click that opens the check; the lambda then fills in the dialog
    // that opens. A null password cancels, while an empty one is typed and submitted.
    whendialog<TVFpasswordcheck>([password](TVFpasswordcheck* d) {
        if (password.isNull()) {
            d->VLBcancel->click();
            return;
        }
        d->VEpassword->setText(password);
        d->VLBok->click();
        if (d->isVisible()) d->VLBcancel->click(); // refused: give up
    });
}

QStringList gridnames(TVFusers& users)
{
    // Logins in the grid's order, read from column 0.
    QStringList names;
    for (int row = 0; row < users.VDGgrid->rowCount(); ++row)
        names << users.VDGgrid->item(row, 0)->text();
    return names;
}

bool selectrow(TVFusers& users, const QString& login)
{
    // Compares exactly, so case matters. Selects the first match and returns false when there is
    // none, which callers wrap in QVERIFY.
    for (int row = 0; row < users.VDGgrid->rowCount(); ++row)
        if (users.VDGgrid->item(row, 0)->text() == login) {
            users.VDGgrid->selectRow(row);
            return true;
        }
    return false;
}

int basesof(TVdatamodule& dm, int user)
{
    // Counts the LXBASES rows of user, through the data module's own connection.
    TMyDataSet q(dm.database);
    q.open("SELECT COUNT(*) AS N FROM LXBASES WHERE USERID=?", {user});
    return q.field("N").asinteger();
}

} // namespace

// Each slot ending in _data fills rows for the slot of the same name without it, which QTest runs
// once per row. Every test builds its own Accounts or TestFolder.
class TestAccountsDialogs : public QObject {
    Q_OBJECT

private slots:
    void firststart_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("a user is created") << true;
        QTest::newRow("cancelled") << false;
    }

    void firststart()
    {
        QFETCH(bool, confirm);
        TestFolder folder;
        ScriptedPrompter prompts;
        // A fresh folder has no user yet, so dm.create asks for a first one through TVformnewuser
        // rather than the login.
        TVdatamodule dm(folder.path());
        whendialog<TVformnewuser>([confirm](TVformnewuser* d) {
            if (!confirm) {
                d->VLBcancel->click();
                return;
            }
            d->VEuser->setText("Anna");
            d->VLBok->click();
        });
        DialogAccounts accounts;
        // create succeeds only when the new user was confirmed; cancelling asks the program to
        // exit instead.
        QCOMPARE(dm.create(accounts), confirm);
        QCOMPARE(dm.exitrequested, !confirm);
        const int anna = confirm ? finduser(dm, "Anna") : 0;
        QCOMPARE(dm.currentuserid, anna);
        // The USERID setting holds the logged-in id, 0 after a cancel.
        QCOMPARE(dm.readsetting("USERID"), QString::number(anna));
        QVERIFY(prompts.shown.isEmpty());
        if (!confirm) return;
        QVERIFY(passwordmatches(dm, anna, "")); // no password asked
        QCOMPARE(basesof(dm, anna), samplebasecount); // the sample bases came with the user
    }

    // A new user and the sample bases are one action: until the last base is stored,
    // nothing of it is visible to anyone (a run killed half-way leaves nothing); bases
    // that cannot be stored leave a user without any of them, and say so.
    void newuserandsamplesareoneaction_data()
    {
        QTest::addColumn<bool>("samplesfail");
        QTest::newRow("stored together") << false;
        QTest::newRow("a sample base fails") << true;
    }

    void newuserandsamplesareoneaction()
    {
        QFETCH(bool, samplesfail);
        Accounts a;
        TVdatamodule& dm = a.dm();
        // With LXSAMPLE3 gone the sample bases cannot all be built, which takes the all-or-nothing
        // path.
        if (samplesfail) QVERIFY(!dm.executequery("DROP TABLE LXSAMPLE3"));
        // Another attachment looks while the sample bases are being created.
        FbDatabase other;
        // A second attachment, apart from the data module's, looks at the file as another program
        // would.
        FbConnectOptions o;
        o.location = a.t.folder().databasefile();
        other.open(o);
        QList<int> seen; // users and bases the other attachment sees, at two bases done
        QTimer probe;
        // Runs from the 5 ms timer while the modal samples dialog's event loop is busy. It queries
        // once, at the first tick that finds progress 66; after that the non-empty seen stops
        // later ticks.
        connect(&probe, &QTimer::timeout, [&] {
            auto* w = qobject_cast<TVFinitsamples*>(QApplication::activeModalWidget());
            if (!w || w->progress() != 66 || !seen.isEmpty()) return;
            FbStatement q(other, "SELECT (SELECT COUNT(*) FROM LXUSERS), (SELECT COUNT(*) FROM LXBASES) "
                                 "FROM RDB$DATABASE");
            q.open();
            q.fetch();
            seen << int(q.toint64(0)) << int(q.toint64(1));
        });
        probe.start(5);
        TVformnewuser d(dm);
        d.VEuser->setText("Bob");
        d.VLBok->click();
        // Both counts are 0: at two bases done, not even the new user was visible from outside.
        QCOMPARE(seen, QList<int>({0, 0}));
        QCOMPARE(d.result(), int(QDialog::Accepted));
        const int bob = finduser(dm, "Bob");
        QCOMPARE(d.newuserid(), bob);
        QVERIFY(bob > 0);
        QCOMPARE(basesof(dm, bob), samplesfail ? 0 : samplebasecount);
        TMyDataSet folders(dm.database);
        folders.open("SELECT COUNT(*) AS N FROM LXSTRUCTURE WHERE USERID=?", {bob});
        // Two LXSTRUCTURE rows come with a full set of sample bases, and none when they fail.
        QCOMPARE(folders.field("N").asinteger(), samplesfail ? 0 : 2);
        folders.close();
        if (samplesfail)
            QVERIFY(a.prompts.shown.contains("The sample bases couldn't be created, none of them was stored !"));
        else
            QVERIFY(a.prompts.shown.isEmpty());
    }

    void startlogsinthestoreduser_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("loggedin");
        QTest::addColumn<bool>("prepared"); // the dialog built before the database opened
        QTest::newRow("right password") << "b" << true << false;
        QTest::newRow("cancelled") << QString() << false << false;
        QTest::newRow("right password, dialog built ahead") << "b" << true << true;
        QTest::newRow("cancelled, dialog built ahead") << QString() << false << true;
    }

    void startlogsinthestoreduser()
    {
        QFETCH(QString, password);
        QFETCH(bool, loggedin);
        QFETCH(bool, prepared);
        TestFolder folder;
        ScriptedPrompter prompts;
        TVdatamodule dm(folder.path());
        QVERIFY(dm.openconnection());
        createuser(dm, "Anna", "a");
        const int bob = createuser(dm, "Bob", "b");
        // Bob is stored as the last user, so the login opens on Bob though Anna comes first in the
        // list.
        dm.writesetting("USERID", QString::number(bob));
        // Closed so that create opens the connection itself, as at start-up.
        dm.database.close();

        QString preselected;
        QStringList listed;
        whendialog<TVFlog>([&](TVFlog* d) {
            preselected = d->VDBCBuser->currentText();
            for (int i = 0; i < d->VDBCBuser->count(); ++i) listed << d->VDBCBuser->itemText(i);
            if (password.isNull()) {
                d->VLBcancel->click();
                return;
            }
            d->VEpassword->setText(password);
            d->VLBok->click();
        });
        DialogAccounts accounts;
        // prepare builds the login before create opens the database; the outcome must not depend
        // on that.
        if (prepared) accounts.prepare(dm);
        QCOMPARE(dm.create(accounts), loggedin);
        QCOMPARE(preselected, QString("Bob"));
        QCOMPARE(listed, QStringList({"Anna", "Bob"}));
        QCOMPARE(dm.currentuserid, loggedin ? bob : 0);
        QVERIFY(prompts.shown.isEmpty());
    }

    void login_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("right") << "Anna" << "a1" << true;
        QTest::newRow("wrong") << "Anna" << "a2" << false;
        QTest::newRow("empty for a password") << "Anna" << "" << false;
        QTest::newRow("empty password") << "Ewa" << "" << true;
        QTest::newRow("other case: own password") << "anna" << "b2" << true;
        QTest::newRow("other case: the other's password") << "anna" << "a1" << false;
        QTest::newRow("apostrophe") << "O'Brien" << "it's" << true;
    }

    void login()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(bool, accepted);
        Accounts a;
        QMap<QString, int> ids;
        // "Anna" and "anna" are two users with their own passwords. Logins match case-sensitively,
        // so "anna" with Anna's password is refused.
        for (const auto& [name, pass] : QList<std::pair<QString, QString>>{
                 {"Anna", "a1"}, {"anna", "b2"}, {"Ewa", ""}, {"O'Brien", "it's"}})
            ids[name] = a.add(name, pass);

        TVFlog log(a.dm());
        log.show();
        QStringList names;
        for (int i = 0; i < log.VDBCBuser->count(); ++i) names << log.VDBCBuser->itemText(i);
        // The list is in binary order, capitals first: "anna", added second, comes after
        // "O'Brien".
        QCOMPARE(names, QStringList({"Anna", "Ewa", "O'Brien", "anna"}));
        log.VDBCBuser->setCurrentText(user);
        type(log.VEpassword, password);
        // Return in the password field submits the dialog.
        QTest::keyClick(log.VEpassword, Qt::Key_Return);

        QCOMPARE(log.result() == QDialog::Accepted, accepted);
        // The current user changes only on acceptance.
        QCOMPARE(a.dm().currentuserid, accepted ? ids[user] : 0);
        // A refusal shows the wrong-password message once; an acceptance shows nothing.
        QCOMPARE(a.prompts.shown, accepted ? QStringList() : QStringList{wrongpassword});
        if (!accepted) {
            QVERIFY(log.isVisible()); // another attempt
            // After a refusal the typed password is selected and has focus, so the next attempt
            // overwrites it.
            QCOMPARE(log.VEpassword->selectedText(), password);
            QCOMPARE(log.focusWidget(), log.VEpassword);
        }
    }

    // Every name in the open list stays readable, the highlighted one too: dark text on a
    // light row.
    void loginlistisreadable()
    {
        Accounts a;
        a.add("Anna");
        a.add("Ewa");
        a.add("Zoe");
        TVFlog log(a.dm());
        log.show();
        QVERIFY(QTest::qWaitForWindowExposed(&log));
        log.VDBCBuser->showPopup();
        QAbstractItemView* list = log.VDBCBuser->view();
        QTRY_VERIFY(list->isVisible());
        for (int row = 0; row < 3; ++row) {
            const QModelIndex index = list->model()->index(row, 0);
            // Both the current index and the selection are set, so the row is painted as
            // highlighted.
            list->setCurrentIndex(index);
            list->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
            // Lets the view repaint before its pixels are grabbed.
            QApplication::processEvents();
            const QImage seen = list->viewport()->grab(list->visualRect(index)).toImage();
            int dark = 0;
            int grey = 0; // the highlight
            for (int y = 0; y < seen.height(); ++y)
                for (int x = 0; x < seen.width(); ++x) {
                    // A gray level under 100 counts as text; more than 10 such pixels means the
                    // name is drawn dark.
                    dark += qGray(seen.pixel(x, y)) < 100;
                    // Only the exact colour (224,224,224) counts. More of it than one pixel row's
                    // width means the row is painted in the light grey highlight.
                    grey += seen.pixel(x, y) == qRgb(224, 224, 224);
                }
            QVERIFY2(dark > 10, qPrintable(log.VDBCBuser->itemText(row)));
            QVERIFY2(grey > seen.width(), qPrintable(log.VDBCBuser->itemText(row)));
        }
        log.VDBCBuser->hidePopup();
    }

    void loginaddsanewuser()
    {
        Accounts a;
        a.add("Anna");
        a.add("Zoe");
        TVFlog log(a.dm());
        log.preselect();
        log.show();
        whendialog<TVformnewuser>([](TVformnewuser* d) {
            d->VEuser->setText("Mike's");
            d->VLBok->click();
        });
        // Vadduser opens TVformnewuser, answered above with a name holding an apostrophe.
        QTest::mouseClick(log.Vadduser, Qt::LeftButton);
        QCOMPARE(log.VDBCBuser->count(), 3);
        QCOMPARE(log.VDBCBuser->currentText(), QString("Mike's"));
        // The new name takes its sorted place between Anna and Zoe, at index 1, and is selected.
        QCOMPARE(log.VDBCBuser->itemText(1), QString("Mike's"));
        // Mike's was created without a password, so the empty field logs in.
        log.VLBok->click(); // empty password
        QCOMPARE(log.result(), int(QDialog::Accepted));
        QCOMPARE(a.dm().currentuserid, finduser(a.dm(), "Mike's"));
    }

    void forgottenpasswordneedstheadministrator_data()
    {
        QTest::addColumn<QString>("given"); // the password given to the check
        QTest::addColumn<bool>("changed");
        QTest::newRow("administrator's password") << admin << true;
        QTest::newRow("the user's own password") << "old" << false;
        QTest::newRow("cancelled") << QString() << false;
    }

    void forgottenpasswordneedstheadministrator()
    {
        QFETCH(QString, given);
        QFETCH(bool, changed);
        Accounts a;
        const int anna = a.add("Anna", "old");
        TVFlog log(a.dm());
        log.preselect();
        log.show();
        // The check opened by the forgotten-password link accepts the administrator's password
        // from voreldb.ini; the user's own old password is refused.
        answercheck(given);
        if (changed)
            whendialog<TVFchangepassword>([](TVFchangepassword* d) {
                d->VEpassword->setText("new");
                d->VEconfirmpassword->setText("new");
                d->VLBok->click();
            });
        QTest::mouseClick(log.VLsetpassword, Qt::LeftButton);
        QVERIFY(log.isVisible()); // the login goes on
        QCOMPARE(passwordmatches(a.dm(), anna, "new"), changed);
        QCOMPARE(passwordmatches(a.dm(), anna, "old"), !changed);
        // Refused means a password was given but not taken; a cancel shows no message.
        const bool refused = !given.isNull() && !changed;
        QCOMPARE(a.prompts.shown, refused ? QStringList{wrongpassword} : QStringList());
    }

    // Without an administrator's password the forgotten-password link says how to set one
    // and does nothing else; another user's account asks only for that user's password.
    void noadministratorpasswordset()
    {
        Accounts a;
        // Overwrites the ini with only the database line, so no administrator's password is set.
        a.t.folder().writefile("voreldb.ini", "larkspire.fdb\n");
        const int anna = a.add("Anna", "old");
        QStringList opened;
        QTimer watch; // cancels any dialog that opens, and notes it
        connect(&watch, &QTimer::timeout, [&] {
            // Notes the objectName of any modal dialog, and for a password check its explanation
            // too, then rejects it.
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                opened << d->objectName();
                if (auto* check = qobject_cast<TVFpasswordcheck*>(d)) opened << check->VLexplanation->text();
                d->reject();
            }
        });
        watch.start(5);
        TVFlog log(a.dm());
        log.preselect();
        log.show();
        QTest::mouseClick(log.VLsetpassword, Qt::LeftButton);
        // No dialog opened: the link only shows the message below.
        QCOMPARE(opened, QStringList());
        QCOMPARE(a.prompts.shown,
                 QStringList{"No administrator's password is set: write one as the third line of the file " +
                             a.t.folder().file("voreldb.ini") +
                             " (the second line, the connection's user name, may stay empty) !"});
        QVERIFY(passwordmatches(a.dm(), anna, "old"));

        // Logged in as Me, so Anna is another user. Changing her password asks only for her own,
        // with no mention of the administrator.
        a.dm().currentuserid = a.add("Me", "mine");
        TVFusers users(a.dm());
        users.show();
        QVERIFY(selectrow(users, "Anna"));
        users.VLBsetpassword->click();
        QCOMPARE(opened, QStringList({"TVFpasswordcheck", "Enter the password of the user Anna."}));
    }

    void newuserchecksintheirorder_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QString>("message"); // empty: created
        // The rows fix the order of the checks: an empty name first, then a taken name, then the
        // confirmation.
        QTest::newRow("empty name before everything") << "" << "x" << "y" << emptyname;
        QTest::newRow("taken before a mismatch") << "O'Brien" << "x" << "y" << taken;
        QTest::newRow("mismatch") << "Bob" << "x" << "y" << mismatch;
        // Names that differ only in case are distinct, so "o'brien" is free beside "O'Brien".
        QTest::newRow("other case is another name") << "o'brien" << "x" << "x" << "";
        // With an empty password the confirmation is ignored, even when it holds text.
        QTest::newRow("empty password needs no confirmation") << "Bob" << "" << "z" << "";
        QTest::newRow("apostrophe") << "D'Arcy" << "p" << "p" << "";
    }

    void newuserchecksintheirorder()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, confirmation);
        QFETCH(QString, message);
        Accounts a;
        a.add("O'Brien");
        TVformnewuser d(a.dm());
        d.show();
        d.VEuser->setText(user);
        d.VEpassword->setText(password);
        d.VEconfirmpassword->setText(confirmation);
        // Focus starts in the password field, so the dialog's move of focus to the user field can
        // be seen.
        d.VEpassword->setFocus();
        d.VLBok->click();
        if (message.isEmpty()) {
            QCOMPARE(d.result(), int(QDialog::Accepted));
            QCOMPARE(d.newuserid(), finduser(a.dm(), user));
            QVERIFY(passwordmatches(a.dm(), d.newuserid(), password));
            QVERIFY(a.prompts.shown.isEmpty());
        } else {
            QVERIFY(d.isVisible());
            QCOMPARE(a.prompts.shown, QStringList{message});
            // Each refusal, the mismatch included, puts focus back on the user field.
            QCOMPARE(d.focusWidget(), d.VEuser);
            // Only O'Brien exists: a refused dialog wrote nothing.
            QCOMPARE(listusers(a.dm()).size(), 1);
        }
    }

    void namesarelimitedtothecolumn_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("kept");
        // The limit counts 100 bytes of UTF-8: 120 ASCII characters keep 100, and 60 two-byte
        // characters keep 50.
        QTest::newRow("ascii") << QString(120, 'x') << 100;
        QTest::newRow("two bytes a character") << QString(60, QChar(0x017C)) << 50;
    }

    void namesarelimitedtothecolumn()
    {
        QFETCH(QString, typed);
        QFETCH(int, kept);
        Accounts a;
        const int anna = a.add("Anna");
        TVformnewuser newuser(a.dm());
        TVFuseredit edit(a.dm(), anna, "Anna");
        // The edit dialog opens with Anna in the field; it is cleared so only typed text remains.
        edit.VEuser->clear();
        type(newuser.VEuser, typed);
        // With "E" in front, ASCII keeps "E" and 99 x. Two-byte text keeps "E" (1 byte) and 49
        // characters (98 bytes), since a 50th would make 101.
        type(edit.VEuser, "E" + typed);
        QCOMPARE(newuser.VEuser->text(), typed.left(kept));
        QCOMPARE(edit.VEuser->text(), ("E" + typed).left(kept));
        newuser.VLBok->click();
        QCOMPARE(newuser.result(), int(QDialog::Accepted));
        // The stored login equals the cut text, so the database takes exactly what the field
        // allowed.
        QCOMPARE(userlogin(a.dm(), newuser.newuserid()), typed.left(kept));
        edit.VLBok->click();
        QCOMPARE(edit.result(), int(QDialog::Accepted));
        QCOMPARE(userlogin(a.dm(), anna), ("E" + typed).left(kept));
    }

    // A write the database refuses keeps the dialog open.
    void afailedwritekeepsthedialogopen()
    {
        Accounts a;
        const int anna = a.add("Anna");
        // The exception and trigger make every insert or update of LXUSERS fail inside the server.
        a.dm().database.execute("CREATE EXCEPTION NOWRITE 'refused'");
        a.dm().database.execute(
            "CREATE TRIGGER LXUSERS_NOWRITE FOR LXUSERS BEFORE INSERT OR UPDATE AS "
            "BEGIN EXCEPTION NOWRITE; END");

        TVformnewuser newuser(a.dm());
        newuser.show();
        newuser.VEuser->setText("Bob");
        newuser.VLBok->click();
        QVERIFY(newuser.isVisible());
        // newuserid stays 0 when no user was stored.
        QCOMPARE(newuser.newuserid(), 0);

        TVFuseredit edit(a.dm(), anna, "Anna");
        edit.show();
        edit.VEuser->setText("Bob");
        edit.VLBok->click();
        QVERIFY(edit.isVisible());

        TVFchangepassword change(a.dm(), anna);
        change.show();
        // An empty password needs no confirmation, so the click goes straight to the refused
        // write.
        change.VLBok->click();
        QVERIFY(change.isVisible());

        // One message per failed dialog, each starting with the query error prefix.
        QCOMPARE(a.prompts.shown.size(), 3);
        for (const QString& shown : a.prompts.shown)
            QVERIFY2(shown.startsWith("Executing query error - "), qPrintable(shown));
        // A users dialog built afresh reads the table: only Anna, so neither Bob nor the rename
        // got through.
        QCOMPARE(gridnames(*std::make_unique<TVFusers>(a.dm())), QStringList{"Anna"});
    }

    void editusermessages_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << "" << emptyname;
        QTest::newRow("taken") << "Bob" << taken;
        // Keeping one's own name is not counted as taken.
        QTest::newRow("own name") << "Anna" << "";
        // "bob" is allowed beside "Bob": uniqueness is case-sensitive.
        QTest::newRow("other case") << "bob" << "";
        QTest::newRow("apostrophe") << "Ann'a" << "";
    }

    void editusermessages()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        Accounts a;
        const int anna = a.add("Anna");
        a.add("Bob");
        TVFuseredit edit(a.dm(), anna, "Anna");
        edit.show();
        QCOMPARE(edit.VEuser->text(), QString("Anna"));
        edit.VEuser->setText(name);
        edit.VLBok->click();
        QCOMPARE(a.prompts.shown, message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(edit.result() == QDialog::Accepted, message.isEmpty());
        QCOMPARE(userlogin(a.dm(), anna), message.isEmpty() ? name : QString("Anna"));
    }

    void setpasswordconfirmation()
    {
        Accounts a;
        const int anna = a.add("Anna", "old");
        TVFchangepassword change(a.dm(), anna);
        change.show();
        change.VEpassword->setText("new");
        // Differs from "new" only in case, which counts as a mismatch.
        change.VEconfirmpassword->setText("New");
        change.VEconfirmpassword->setFocus();
        change.VLBok->click();
        QCOMPARE(a.prompts.shown, QStringList{mismatch});
        // Unlike the new-user dialog, a mismatch here returns focus to the password field.
        QCOMPARE(change.focusWidget(), change.VEpassword);
        QVERIFY(passwordmatches(a.dm(), anna, "old"));
        change.VEpassword->clear(); // an empty password needs no confirmation
        // The confirmation still holds "New" and is ignored.
        change.VLBok->click();
        QCOMPARE(change.result(), int(QDialog::Accepted));
        QVERIFY(passwordmatches(a.dm(), anna, ""));
    }

    void usersdialoglistsandselectstheloggedinuser()
    {
        Accounts a;
        a.add("b");
        a.dm().currentuserid = a.add("C");
        a.add("a");
        TVFusers users(a.dm());
        users.show();
        // Binary order again: "C" comes before "a" and "b".
        QCOMPARE(gridnames(users), QStringList({"C", "a", "b"}));
        // The logged-in user C is selected on opening, though it is not the first row.
        QCOMPARE(users.selecteduser()->login, QString("C"));
        // Column 0 fills the grid's width less 25 pixels.
        QCOMPARE(users.VDGgrid->columnWidth(0), users.VDGgrid->width() - 25);
        const QList<std::tuple<TVlistboxbutton*, QString, QString>> hints = {
            {users.Vuseradd, "ADD USER", "Add new user."},
            {users.VLBuseredit, "EDIT USER", "Edit user."},
            {users.VLBuserdelete, "DELETE USER", "Remove user from base."},
            {users.VLBsetpassword, "SET PASSWORD", "Change password for selected user."},
            {users.VLBok, "OK", "Ok"}};
        // Each button's caption doubles as its hint caption, with a separate hint text.
        for (const auto& [button, caption, text] : hints) {
            QCOMPARE(button->text(), caption);
            QCOMPARE(button->hintcaption(), caption);
            QCOMPARE(button->hinttext(), text);
        }
    }

    void usersdialogadds()
    {
        Accounts a;
        a.dm().currentuserid = a.add("Me");
        TVFusers users(a.dm());
        users.show();
        whendialog<TVformnewuser>([](TVformnewuser* d) {
            d->VEuser->setText("Anna");
            d->VLBok->click();
        });
        users.Vuseradd->click();
        // The grid is refilled after the add, in the same order.
        QCOMPARE(gridnames(users), QStringList({"Anna", "Me"}));
    }

    // Changing another user's account needs that user's password or the administrator's;
    // one's own password needs the current one; renaming oneself needs nothing.
    void changesareguarded_data()
    {
        QTest::addColumn<QString>("action"); // "rename", "password" or "delete"
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("given");  // null: no check expected
        QTest::addColumn<bool>("done");
        QTest::newRow("rename other, its password") << "rename" << "O'Brien" << "theirs" << true;
        QTest::newRow("rename other, administrator") << "rename" << "O'Brien" << admin << true;
        QTest::newRow("rename other, my password") << "rename" << "O'Brien" << "mine" << false;
        // An empty given answer cancels the check.
        QTest::newRow("rename other, cancelled") << "rename" << "O'Brien" << "" << false;
        QTest::newRow("rename myself") << "rename" << "Me" << QString() << true;
        QTest::newRow("password of other, its own") << "password" << "O'Brien" << "theirs" << true;
        QTest::newRow("password of other, administrator") << "password" << "O'Brien" << admin << true;
        QTest::newRow("password of other, wrong") << "password" << "O'Brien" << "mine" << false;
        QTest::newRow("my password, current") << "password" << "Me" << "mine" << true;
        // For one's own password only the current one counts; the administrator's is refused.
        QTest::newRow("my password, administrator") << "password" << "Me" << admin << false;
        QTest::newRow("delete, its password") << "delete" << "O'Brien" << "theirs" << true;
        QTest::newRow("delete, administrator") << "delete" << "O'Brien" << admin << true;
        QTest::newRow("delete, wrong") << "delete" << "O'Brien" << "mine" << false;
    }

    void changesareguarded()
    {
        QFETCH(QString, action);
        QFETCH(QString, target);
        QFETCH(QString, given);
        QFETCH(bool, done);
        Accounts a;
        TVdatamodule& dm = a.dm();
        dm.currentuserid = a.add("Me", "mine");
        // Renaming or changing "Me" targets the logged-in user; any other target is created with
        // the password "theirs".
        const int id = target == "Me" ? dm.currentuserid : a.add(target, "theirs");
        // Target and Me get one base each, so a delete can be seen to take only the target's.
        dm.executeinsert("INSERT INTO LXBASES(USERID,NAME) VALUES(?,'b')", {id});
        dm.executeinsert("INSERT INTO LXBASES(USERID,NAME) VALUES(?,'b')", {dm.currentuserid});
        TVFusers users(dm);
        users.show();
        QVERIFY(selectrow(users, target));

        bool checked = false;
        // No handler is set when no check is expected; checked then shows whether one opened.
        if (!given.isNull())
            whendialog<TVFpasswordcheck>([&](TVFpasswordcheck* d) {
                checked = true;
                if (given.isEmpty()) {
                    d->VLBcancel->click();
                    return;
                }
                d->VEpassword->setText(given);
                d->VLBok->click();
                // When refused, cancel rather than try again.
                if (d->isVisible()) d->VLBcancel->click();
            });
        if (action == "rename") {
            if (done)
                whendialog<TVFuseredit>([](TVFuseredit* d) {
                    d->VEuser->setText("New'name");
                    d->VLBok->click();
                });
            users.VLBuseredit->click();
            QCOMPARE(userlogin(dm, id), done ? QString("New'name") : target);
            // The selection follows the renamed user, and the grid shows the new name.
            QCOMPARE(users.selecteduser()->login, userlogin(dm, id));
            QVERIFY(gridnames(users).contains(userlogin(dm, id)));
        } else if (action == "password") {
            if (done)
                whendialog<TVFchangepassword>([](TVFchangepassword* d) {
                    d->VEpassword->setText("p");
                    d->VEconfirmpassword->setText("p");
                    d->VLBok->click();
                });
            users.VLBsetpassword->click();
            QCOMPARE(passwordmatches(dm, id, "p"), done);
        } else {
            // Confirms the delete question, which comes before any password check.
            a.prompts.answers = {true};
            users.VLBuserdelete->click();
            QCOMPARE(a.prompts.questions,
                     QStringList{"Do you really want to delete the user " + target + " ?"});
            // finduser gives 0 once the user is gone.
            QCOMPARE(finduser(dm, target), done ? 0 : id);
            QCOMPARE(basesof(dm, id), done ? 0 : 1);
            QCOMPARE(basesof(dm, dm.currentuserid), 1);
            QCOMPARE(gridnames(users).contains(target), !done);
        }
        QCOMPARE(checked, !given.isNull());
        // A cancel (empty given) or no check at all shows no wrong-password message.
        const bool refused = !given.isEmpty() && !done;
        QCOMPARE(a.prompts.shown.contains(wrongpassword), refused);
    }

    void deletingasksfirst()
    {
        Accounts a;
        TVdatamodule& dm = a.dm();
        dm.currentuserid = a.add("Me");
        const int other = a.add("Other");
        TVFusers users(dm);
        users.show();
        QVERIFY(selectrow(users, "Other"));
        // Answers no to the delete question.
        a.prompts.answers = {false};
        users.VLBuserdelete->click(); // cancelled: no password asked, nothing deleted
        QCOMPARE(a.prompts.questions.size(), 1);
        QCOMPARE(finduser(dm, "Other"), other);
    }

    void loggedinusercannotbedeleted()
    {
        Accounts a;
        TVdatamodule& dm = a.dm();
        dm.currentuserid = a.add("Me");
        a.add("Other");
        TVFusers users(dm);
        users.show();
        // The dialog opens on the logged-in user.
        QCOMPARE(users.selecteduser()->id, dm.currentuserid);
        users.VLBuserdelete->click();
        QCOMPARE(a.prompts.shown,
                 QStringList{"Can't delete the user, because you have logged in under this name !"});
        // The refusal comes before any question.
        QVERIFY(a.prompts.questions.isEmpty());
        QCOMPARE(finduser(dm, "Me"), dm.currentuserid);
    }

    void okcleansuporphans()
    {
        Accounts a;
        TVdatamodule& dm = a.dm();
        dm.currentuserid = a.add("Me");
        // User 999 does not exist, so this base has no owner.
        dm.executeinsert("INSERT INTO LXBASES(USERID,NAME) VALUES(?,'orphan')", {999});
        dm.executeinsert("INSERT INTO LXBASES(USERID,NAME) VALUES(?,'mine')", {dm.currentuserid});
        TVFusers users(dm);
        users.show();
        users.VLBok->click();
        QCOMPARE(users.result(), int(QDialog::Accepted));
        // OK removed the ownerless base and kept the logged-in user's.
        QCOMPARE(basesof(dm, 999), 0);
        QCOMPARE(basesof(dm, dm.currentuserid), 1);
    }

    void passwordsshowasstars()
    {
        Accounts a;
        TVFchangepassword change(a.dm(), a.add("Anna"));
        change.show();
        QCOMPARE(change.VEpassword->echoMode(), QLineEdit::Password);
        // The style's password character must be "*", not the platform's default.
        QCOMPARE(change.VEpassword->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter,
                                                        nullptr, change.VEpassword),
                 int('*'));
    }
};

// Creates the application the widgets need and runs every private slot in order.
QTEST_MAIN(TestAccountsDialogs)
#include "tst_accountsdialogs.moc"

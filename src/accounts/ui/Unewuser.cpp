/*
 * Dialog that creates a user from a login and an optional password, entered twice. VLBokClick
 * checks the fields with newuserproblem, then creates the user and runs the sample-base setup
 * inside one FbTransaction, committing only when both succeed. If the samples fail or the commit
 * throws, the transaction goes out of scope uncommitted and the user is created again on its own.
 * The id of whichever creation succeeds is kept for newuserid(), and the dialog is accepted.
 */
#include "accounts/ui/Unewuser.h"

#include "accounts/defaultfont.h"
#include "accounts/ui/accountsfields.h"
#include "accounts/users.h"
#include "app/Udatamodule.h"
#include "knowledge/ui/Uinitsaples.h"
#include "store/fbdatabase.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

TVformnewuser::TVformnewuser(TVdatamodule& dm, QWidget* parent)
    : TVchromedialog(dm, parent, Ttitlestyle::large), dm_(dm)
{
    setObjectName(QStringLiteral("TVformnewuser"));
    setFont(accountsfont());
    settitle(QStringLiteral("ADD NEW USER"));
    setFixedSize(320, 285);
    // Same recording as in the login dialog, so opening this dialog on its own still sets the new
    // bases' font.
    recorddefaultfont(dm, font());

    VLexplanation = new QLabel(
        QStringLiteral("Enter user name. If you want, you can enter password also."), body());
    VLexplanation->setObjectName(QStringLiteral("VLexplanation"));
    VLexplanation->setWordWrap(true);
    VEuser = new QLineEdit(body());
    VEuser->setObjectName(QStringLiteral("VEuser"));
    makeloginfield(VEuser);
    VEpassword = new QLineEdit(body());
    VEpassword->setObjectName(QStringLiteral("VEpassword"));
    makepasswordfield(VEpassword);
    VEconfirmpassword = new QLineEdit(body());
    VEconfirmpassword->setObjectName(QStringLiteral("VEconfirmpassword"));
    makepasswordfield(VEconfirmpassword);
    // Return in any of the three fields submits, as OK does.
    for (QLineEdit* edit : {VEuser, VEpassword, VEconfirmpassword})
        connect(edit, &QLineEdit::returnPressed, this, &TVformnewuser::VLBokClick);

    auto* layout = new QFormLayout(body());
    layout->setContentsMargins(10, 10, 10, 8);
    layout->setRowWrapPolicy(QFormLayout::WrapAllRows);
    layout->addRow(VLexplanation);
    layout->addRow(QStringLiteral("User:"), VEuser);
    layout->addRow(QStringLiteral("Password:"), VEpassword);
    layout->addRow(QStringLiteral("Confirm password:"), VEconfirmpassword);

    VLBok = addbutton(QStringLiteral("VLBok"), QStringLiteral("OK"), 73);
    connect(VLBok, &QAbstractButton::clicked, this, &TVformnewuser::VLBokClick);
    VLBcancel = addbutton(QStringLiteral("VLBcancel"), QStringLiteral("Cancel"), 73);
    connect(VLBcancel, &QAbstractButton::clicked, this, &QDialog::reject);
    VEuser->setFocus();
}

void TVformnewuser::VLBokClick()
{
    const QString login = VEuser->text();
    const QString problem =
        newuserproblem(dm_, login, VEpassword->text(), VEconfirmpassword->text());
    if (!problem.isEmpty()) {
        dm_.showprompt(false, problem);
        VEuser->setFocus();
        return;
    }
    // Every new user starts with the sample bases: the user and the bases are stored in
    // one transaction, so that a run killed half-way leaves neither.
    int id = 0;
    bool samples = false;
    {
        FbTransaction transaction(dm_.database);
        id = createuser(dm_, login, VEpassword->text());
        // Returning here leaves the scope with the transaction uncommitted and skips the sample
        // setup.
        if (id == 0) {
            VEuser->setFocus();
            return;
        }
        samples = runinitsamples(dm_, id, this);
        if (samples) {
            try {
                transaction.commit();
            } catch (const FbError& e) {
                dm_.showprompt(false, QStringLiteral("Executing query error - ") + e.message());
                // A failed commit is handled like failed samples: the user is created again,
                // alone, below.
                samples = false;
            }
        }
    }
    // Sample bases that could not be stored (that was said) take the user with them;
    // the user is then created alone.
    if (!samples) id = createuser(dm_, login, VEpassword->text());
    // A 0 id from either creation keeps the dialog open, and newuserid_ stays 0.
    if (id == 0) {
        VEuser->setFocus();
        return;
    }
    newuserid_ = id;
    accept();
}

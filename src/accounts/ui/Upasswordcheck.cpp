/*
 * Password prompt for account changes, together with askcredential, which decides whether the
 * prompt is needed at all. askcredential returns true at once for Credential::none. It shows
 * credentialunavailable's message and returns false when that message is non-empty, and otherwise
 * runs TVFpasswordcheck modally. The dialog checks each entry with credentialaccepted and accepts
 * only on a match; a wrong password keeps it open with the text selected.
 */
#include "accounts/ui/Upasswordcheck.h"

#include "accounts/ui/accountsfields.h"
#include "app/Udatamodule.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// Wording by credential: own password, administrator, and for any other value the user's password.
// The administrator's password is added to that last case only when dm reports one is set.
QString credentialexplanation(TVdatamodule& dm, Credential credential, int userid)
{
    switch (credential) {
    case Credential::ownpassword: return QStringLiteral("Enter your current password.");
    case Credential::administrator:
        return QStringLiteral("Enter the database administrator's password to set a new "
                              "password for the user %1.")
            .arg(userlogin(dm, userid));
    default:
        if (!dm.administratorpasswordset())
            return QStringLiteral("Enter the password of the user %1.").arg(userlogin(dm, userid));
        return QStringLiteral("Enter the password of the user %1 or the database "
                              "administrator's password.")
            .arg(userlogin(dm, userid));
    }
}

} // namespace

TVFpasswordcheck::TVFpasswordcheck(TVdatamodule& dm, Credential credential, int userid,
                                   QWidget* parent, const QString& explanation)
    : TVchromedialog(dm, parent), dm_(dm), credential_(credential), userid_(userid)
{
    setObjectName(QStringLiteral("TVFpasswordcheck"));
    setFont(accountsfont());
    settitle(QStringLiteral("PASSWORD"));
    setFixedSize(300, 170);

    // A caller's explanation wins; askcredential passes none, so its prompts always use
    // credentialexplanation.
    VLexplanation = new QLabel(explanation.isEmpty() ? credentialexplanation(dm, credential, userid)
                                                     : explanation,
                               body());
    VLexplanation->setObjectName(QStringLiteral("VLexplanation"));
    VLexplanation->setWordWrap(true);
    VEpassword = new QLineEdit(body());
    VEpassword->setObjectName(QStringLiteral("VEpassword"));
    makepasswordfield(VEpassword);
    connect(VEpassword, &QLineEdit::returnPressed, this, &TVFpasswordcheck::VLBokClick);

    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(10, 8, 10, 8);
    layout->addWidget(VLexplanation);
    layout->addWidget(new QLabel(QStringLiteral("Password:"), body()));
    layout->addWidget(VEpassword);
    layout->addStretch();

    VLBok = addbutton(QStringLiteral("VLBok"), QStringLiteral("OK"), 73);
    connect(VLBok, &QAbstractButton::clicked, this, &TVFpasswordcheck::VLBokClick);
    VLBcancel = addbutton(QStringLiteral("VLBcancel"), QStringLiteral("Cancel"), 73);
    connect(VLBcancel, &QAbstractButton::clicked, this, &QDialog::reject);
    VEpassword->setFocus();
}

void TVFpasswordcheck::VLBokClick()
{
    if (credentialaccepted(dm_, credential_, userid_, VEpassword->text())) {
        accept();
        return;
    }
    dm_.showprompt(false, QStringLiteral("Wrong password - enter again !"));
    VEpassword->selectAll();
    VEpassword->setFocus();
}

bool askcredential(TVdatamodule& dm, Credential credential, int userid, QWidget* parent)
{
    if (credential == Credential::none) return true;
    // A non-empty message means the credential cannot be asked for now, so the change is refused
    // without opening the dialog.
    const QString unavailable = credentialunavailable(dm, credential);
    if (!unavailable.isEmpty()) {
        dm.showprompt(false, unavailable);
        return false;
    }
    TVFpasswordcheck check(dm, credential, userid, parent);
    // Cancel, Escape or closing the window all reject, giving false.
    return check.exec() == QDialog::Accepted;
}

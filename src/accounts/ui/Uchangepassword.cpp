/*
 * Dialog that takes a new password twice and stores it for the user id given at construction. OK,
 * or Return in the confirm field, runs VLBokClick: passwordproblem checks the pair and
 * setuserpassword stores it. Only a stored password accepts the dialog; any failure keeps it open
 * with focus back on the first field.
 */
#include "accounts/ui/Uchangepassword.h"

#include "accounts/ui/accountsfields.h"
#include "accounts/users.h"
#include "app/Udatamodule.h"

#include <QFormLayout>
#include <QLineEdit>

TVFchangepassword::TVFchangepassword(TVdatamodule& dm, int userid, QWidget* parent)
    : TVchromedialog(dm, parent), dm_(dm), userid_(userid)
{
    setObjectName(QStringLiteral("TVFchangepassword"));
    setFont(accountsfont());
    settitle(QStringLiteral("SET PASSWORD"));
    setFixedSize(300, 175);

    VEpassword = new QLineEdit(body());
    VEpassword->setObjectName(QStringLiteral("VEpassword"));
    makepasswordfield(VEpassword);
    VEconfirmpassword = new QLineEdit(body());
    VEconfirmpassword->setObjectName(QStringLiteral("VEconfirmpassword"));
    makepasswordfield(VEconfirmpassword);
    connect(VEconfirmpassword, &QLineEdit::returnPressed, this, &TVFchangepassword::VLBokClick);

    auto* layout = new QFormLayout(body());
    layout->setContentsMargins(10, 12, 10, 8);
    layout->setRowWrapPolicy(QFormLayout::WrapAllRows);
    layout->addRow(QStringLiteral("Password:"), VEpassword);
    layout->addRow(QStringLiteral("Confirm password:"), VEconfirmpassword);

    VLBok = addbutton(QStringLiteral("VLBok"), QStringLiteral("OK"), 73);
    connect(VLBok, &QAbstractButton::clicked, this, &TVFchangepassword::VLBokClick);
    VLBcancel = addbutton(QStringLiteral("VLBcancel"), QStringLiteral("CANCEL"), 73);
    connect(VLBcancel, &QAbstractButton::clicked, this, &QDialog::reject);
    VEpassword->setFocus();
}

void TVFchangepassword::VLBokClick()
{
    const QString problem = passwordproblem(VEpassword->text(), VEconfirmpassword->text());
    // A problem is shown here and also blocks the store, because the condition below tests problem
    // before calling setuserpassword.
    if (!problem.isEmpty()) dm_.showprompt(false, problem);
    // A failed store shows no prompt in this method; it only keeps the dialog open and refocuses.
    if (problem.isEmpty() && setuserpassword(dm_, userid_, VEpassword->text())) {
        accept();
        return;
    }
    VEpassword->setFocus();
}

/*
 * Dialog that renames the user with the given id, starting from that user's current login. OK or
 * Return checks the name with renameproblem, shows any problem, and stores the name with
 * renameuser. Only a stored name accepts the dialog, after which login() gives the field's text.
 */
#include "accounts/ui/Uuseredit.h"

#include "accounts/ui/accountsfields.h"
#include "accounts/users.h"
#include "app/Udatamodule.h"

#include <QFormLayout>
#include <QLineEdit>

TVFuseredit::TVFuseredit(TVdatamodule& dm, int userid, const QString& login, QWidget* parent)
    : TVchromedialog(dm, parent), dm_(dm), userid_(userid)
{
    setObjectName(QStringLiteral("TVFuseredit"));
    setFont(accountsfont());
    settitle(QStringLiteral("EDIT LOGIN"));
    setFixedSize(300, 130);

    VEuser = new QLineEdit(login, body());
    VEuser->setObjectName(QStringLiteral("VEuser"));
    makeloginfield(VEuser);
    connect(VEuser, &QLineEdit::returnPressed, this, &TVFuseredit::VLBokClick);

    auto* layout = new QFormLayout(body());
    layout->setContentsMargins(10, 12, 10, 8);
    layout->setRowWrapPolicy(QFormLayout::WrapAllRows);
    layout->addRow(QStringLiteral("User:"), VEuser);

    VLBok = addbutton(QStringLiteral("VLBok"), QStringLiteral("OK"), 73);
    connect(VLBok, &QAbstractButton::clicked, this, &TVFuseredit::VLBokClick);
    VLBcancel = addbutton(QStringLiteral("VLBcancel"), QStringLiteral("CANCEL"), 73);
    connect(VLBcancel, &QAbstractButton::clicked, this, &QDialog::reject);
    VEuser->setFocus();
}

QString TVFuseredit::login() const
{
    // Reads the field live, so before OK it returns whatever is typed, not a stored name.
    return VEuser->text();
}

void TVFuseredit::VLBokClick()
{
    const QString problem = renameproblem(dm_, userid_, VEuser->text());
    if (!problem.isEmpty()) dm_.showprompt(false, problem);
    // The problem check short-circuits the store, and a refused store stays silent here and only
    // refocuses the field.
    if (problem.isEmpty() && renameuser(dm_, userid_, VEuser->text())) {
        accept();
        return;
    }
    VEuser->setFocus();
}

#include "accounts/ui/dialogaccounts.h"

#include "accounts/ui/Ulog.h"
#include "accounts/ui/Unewuser.h"

int DialogAccounts::createfirstuser(TVdatamodule& dm)
{
    TVformnewuser newuser(dm);
    return newuser.exec() == QDialog::Accepted ? newuser.newuserid() : 0;
}

bool DialogAccounts::login(TVdatamodule& dm)
{
    TVFlog log(dm);
    log.preselect();
    return log.exec() == QDialog::Accepted;
}

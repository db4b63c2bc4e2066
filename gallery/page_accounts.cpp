// Gallery pages of the accounts dialogs.
#include "gallery.h"

#include "accounts/ui/Uchangepassword.h"
#include "accounts/ui/Ulog.h"
#include "accounts/ui/Unewuser.h"
#include "accounts/ui/Upasswordcheck.h"
#include "accounts/ui/Uuseredit.h"
#include "accounts/ui/Uusers.h"
#include "accounts/users.h"
#include "support/testdatabase.h"

namespace {

// The gallery's database with a few more users than the logged-in "gallery".
TVdatamodule& accountsdm()
{
    TVdatamodule& dm = gallerydatabase().dm();
    // Each extra user is created only when finduser returns 0, so building these pages again adds
    // no duplicates. The names include two that differ only in case and one with an apostrophe.
    for (const char* name : {"Anna", "anna", "O'Brien", "Zbigniew"})
        if (finduser(dm, name) == 0) createuser(dm, name, QString());
    return dm;
}

} // namespace

GALLERYPAGE(accountslog, "accounts: login")
{
    auto* log = new TVFlog(accountsdm());
    log->preselect();
    return log;
}

GALLERYPAGE(accountsnewuser, "accounts: new user")
{
    return new TVformnewuser(accountsdm());
}

GALLERYPAGE(accountsusers, "accounts: users")
{
    return new TVFusers(accountsdm());
}

GALLERYPAGE(accountsuseredit, "accounts: edit user")
{
    TVdatamodule& dm = accountsdm();
    // O'Brien's id is looked up after accountsdm has made sure the user exists.
    return new TVFuseredit(dm, finduser(dm, "O'Brien"), QStringLiteral("O'Brien"));
}

GALLERYPAGE(accountschangepassword, "accounts: set password")
{
    TVdatamodule& dm = accountsdm();
    // The dialog is opened for the logged-in gallery user's id.
    return new TVFchangepassword(dm, dm.currentuserid);
}

GALLERYPAGE(accountspasswordcheck, "accounts: password check")
{
    TVdatamodule& dm = accountsdm();
    return new TVFpasswordcheck(dm, Credential::accountoradministrator, finduser(dm, "Anna"));
}

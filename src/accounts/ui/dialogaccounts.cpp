/*
 * Runs the start-up account dialogs: the new-user form, whose new id it returns (0 when
 * cancelled), or the login dialog that prepare() may build ahead.
 */
#include "accounts/ui/dialogaccounts.h"

#include "accounts/ui/Ulog.h"
#include "accounts/ui/Unewuser.h"

int DialogAccounts::createfirstuser(TVdatamodule& dm)
{
    TVformnewuser newuser(dm);
    return newuser.exec() == QDialog::Accepted ? newuser.newuserid() : 0;
}

DialogAccounts::DialogAccounts() = default;
DialogAccounts::~DialogAccounts() = default;

void DialogAccounts::prepare(TVdatamodule& dm)
{
    prepared_ = std::make_unique<TVFlog>(dm);
}

bool DialogAccounts::login(TVdatamodule& dm)
{
    // The prepared dialog is moved out, so it serves one login only; a later call builds a fresh
    // one.
    const std::unique_ptr<TVFlog> log = prepared_ ? std::move(prepared_) : std::make_unique<TVFlog>(dm);
    log->preselect();
    return confirm(*log);
}

bool DialogAccounts::confirm(TVFlog& log)
{
    return log.exec() == QDialog::Accepted;
}

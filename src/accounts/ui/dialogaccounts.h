// The start-up login of the running program: the new-user dialog when there is no user
// yet, the login dialog otherwise.
#pragma once

#include "app/accountshook.h"

#include <memory>

class TVFlog;

class DialogAccounts : public AccountsHook {
public:
    DialogAccounts();
    ~DialogAccounts() override;
    // Builds the login dialog, which login() then fills and shows.
    void prepare(TVdatamodule& dm) override;
    int createfirstuser(TVdatamodule& dm) override;
    bool login(TVdatamodule& dm) override;

protected:
    // Shows the login dialog; true when a user logged in.
    virtual bool confirm(TVFlog& log);

private:
    std::unique_ptr<TVFlog> prepared_;
};

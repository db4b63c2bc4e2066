// The start-up login of the running program: the new-user dialog when there is no user
// yet, the login dialog otherwise.
#pragma once

#include "app/accountshook.h"

class DialogAccounts : public AccountsHook {
public:
    int createfirstuser(TVdatamodule& dm) override;
    bool login(TVdatamodule& dm) override;
};

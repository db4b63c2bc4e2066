// How start-up logs a user in: the accounts dialogs implement this.
#pragma once

class TVdatamodule;

class AccountsHook {
public:
    virtual ~AccountsHook() = default;
    // Called before the database is open, while its engine starts: may build what login()
    // shows, reading nothing from the database yet.
    virtual void prepare(TVdatamodule&) {}
    // No user exists yet: create the first one. Returns the new user's id (the data
    // module logs that user in and writes USERID), 0 when nobody was created.
    virtual int createfirstuser(TVdatamodule& dm) = 0;
    // Users exist: let one log in (preselecting the one stored under USERID). True
    // when a user logged in; the hook sets currentuserid and writes USERID.
    virtual bool login(TVdatamodule& dm) = 0;
};


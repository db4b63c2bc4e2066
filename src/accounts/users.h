// User accounts: the LXUSERS queries, the checks of the accounts dialogs and what
// their OK buttons write. Every name travels as a bound parameter; names are compared
// exactly, so "Anna" and "anna" are two users.
#pragma once

#include <QList>
#include <QString>

class TVdatamodule;

// One entry of the users dialog's list.
struct Cuser {
    int id = 0;
    QString login;
};

// The LOGIN column holds 100 bytes of stored text.
constexpr int maxloginlength = 100;
bool loginfits(const QString& login);

// The stored form of a password: the MD5 digest of its text (UTF-8 bytes) as 32
// lower-case hexadecimal characters. The empty password has the digest of the empty text.
QString passworddigest(const QString& password);

// Every user ordered by name.
QList<Cuser> listusers(TVdatamodule& dm);
// The id of the user with exactly this name, 0 when there is none.
int finduser(TVdatamodule& dm, const QString& login);
// The name of a user, empty when there is none.
QString userlogin(TVdatamodule& dm, int id);
// The user the login dialog starts with: the one stored under USERID, else the first
// by name; 0 when there are no users.
int preselecteduser(TVdatamodule& dm);
// Whether password is the user's password (false for an unknown user).
bool passwordmatches(TVdatamodule& dm, int id, const QString& password);

// Logs the named user in when the password is right: sets currentuserid, writes
// USERID and returns the id. Returns 0 (and changes nothing) otherwise.
int trylogin(TVdatamodule& dm, const QString& login, const QString& password);

// The checks of the dialogs' OK buttons, in their order. Each returns the message to
// show, or an empty text when the input may be stored.
QString newuserproblem(TVdatamodule& dm, const QString& login, const QString& password,
                       const QString& confirmation);
QString renameproblem(TVdatamodule& dm, int id, const QString& login);
QString passwordproblem(const QString& password, const QString& confirmation);
QString deleteuserproblem(const TVdatamodule& dm, int id);

// Writes; each failure is reported by the data module. createuser returns the new
// user's id (0 on failure); the others return true when the change was stored.
int createuser(TVdatamodule& dm, const QString& login, const QString& password);
bool renameuser(TVdatamodule& dm, int id, const QString& login);
bool setuserpassword(TVdatamodule& dm, int id, const QString& password);
// Deletes the user with everything the user owns (folders, bases, elements, options,
// logs, shortcut sets) in one transaction: all of it goes, or nothing does.
bool deleteuser(TVdatamodule& dm, int id);

// Who may change an account. Changing another user's account needs that user's
// password or the database administrator's; setting one's own password needs the
// current one; a forgotten password is set only with the administrator's password.
enum class AccountAction { rename, setpassword, remove, forgottenpassword };
enum class Credential { none, ownpassword, accountoradministrator, administrator };
Credential credentialfor(const TVdatamodule& dm, AccountAction action, int id);
// Only an administrator's password that the installation has set works (see
// TVdatamodule::isadministratorpassword). When the credential needs one and none is set,
// the sentence that says so and how to set one; otherwise "".
QString credentialunavailable(const TVdatamodule& dm, Credential credential);
bool credentialaccepted(TVdatamodule& dm, Credential credential, int id, const QString& password);

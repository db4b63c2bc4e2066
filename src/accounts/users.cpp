/*
 * Implements the user-account operations on LXUSERS. Reads open a TMyDataSet, take one field or
 * walk the rows, then close it; writes go through the data module's execute methods, which report
 * their own errors. Passwords are stored and compared only as passworddigest() output, and the
 * check functions give the dialogs a message before they call the writes.
 */
#include "accounts/users.h"

#include "app/Udatamodule.h"
#include "app/mydataset.h"
#include "store/dbtext.h"

#include <QCryptographicHash>

namespace {

int countusers(TVdatamodule& dm, const QString& sql, const SqlParams& params)
{
    TMyDataSet q(dm.database);
    q.open(sql, params);
    const int count = q.field("COUNTID").asinteger();
    q.close();
    return count;
}

const QString emptyname = QStringLiteral("The field \"User\" can't be empty !");
const QString nametaken =
    QStringLiteral("User of this name already exists. Please choose another name.");

} // namespace

bool loginfits(const QString& login)
{
    return dbtextfits(login, maxloginlength);
}

QString passworddigest(const QString& password)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Md5).toHex());
}

QList<Cuser> listusers(TVdatamodule& dm)
{
    QList<Cuser> users;
    TMyDataSet q(dm.database);
    q.open(QStringLiteral("SELECT ID,LOGIN FROM LXUSERS ORDER BY LOGIN"));
    while (!q.eof()) {
        users.append({q.field("ID").asinteger(), q.field("LOGIN").asstring()});
        q.next();
    }
    q.close();
    return users;
}

int finduser(TVdatamodule& dm, const QString& login)
{
    TMyDataSet q(dm.database);
    q.open(QStringLiteral("SELECT ID FROM LXUSERS WHERE LOGIN=?"), {login});
    const int id = q.eof() ? 0 : q.field("ID").asinteger();
    q.close();
    return id;
}

QString userlogin(TVdatamodule& dm, int id)
{
    TMyDataSet q(dm.database);
    q.open(QStringLiteral("SELECT LOGIN FROM LXUSERS WHERE ID=?"), {id});
    const QString login = q.eof() ? QString() : q.field("LOGIN").asstring();
    q.close();
    return login;
}

int preselecteduser(TVdatamodule& dm)
{
    // A missing or non-numeric USERID reads as 0 through toInt(), which matches no listed user and
    // so falls to the first user by name, as does a stored id 7 whose user was deleted.
    const int stored = dm.readsetting(QStringLiteral("USERID")).toInt();
    const QList<Cuser> users = listusers(dm);
    for (const Cuser& u : users)
        if (u.id == stored) return stored;
    return users.isEmpty() ? 0 : users.first().id;
}

bool passwordmatches(TVdatamodule& dm, int id, const QString& password)
{
    TMyDataSet q(dm.database);
    q.open(QStringLiteral("SELECT PASS FROM LXUSERS WHERE ID=?"), {id});
    const bool found = !q.eof();
    const QString stored = found ? q.field("PASS").asstring() : QString();
    q.close();
    // An unknown id and a stored digest that differs both give false; the typed password is
    // digested first because only digests are stored.
    return found && stored == passworddigest(password);
}

int trylogin(TVdatamodule& dm, const QString& login, const QString& password)
{
    const int id = finduser(dm, login);
    if (id == 0 || !passwordmatches(dm, id, password)) return 0;
    dm.currentuserid = id;
    dm.writesetting(QStringLiteral("USERID"), QString::number(id));
    return id;
}

QString newuserproblem(TVdatamodule& dm, const QString& login, const QString& password,
                       const QString& confirmation)
{
    // The checks run in a fixed order and stop at the first problem: empty name, then a taken
    // name, then the password confirmation.
    if (login.isEmpty()) return emptyname;
    if (countusers(dm, QStringLiteral("SELECT COUNT(ID) AS COUNTID FROM LXUSERS WHERE LOGIN=?"),
                   {login}) > 0)
        return nametaken;
    return passwordproblem(password, confirmation);
}

QString renameproblem(TVdatamodule& dm, int id, const QString& login)
{
    if (login.isEmpty()) return emptyname;
    // The ID<>? condition leaves the user's own row out, so keeping one's current name is not
    // reported as taken.
    if (countusers(dm,
                   QStringLiteral(
                       "SELECT COUNT(ID) AS COUNTID FROM LXUSERS WHERE LOGIN=? AND ID<>?"),
                   {login, id}) > 0)
        return nametaken;
    return {};
}

QString passwordproblem(const QString& password, const QString& confirmation)
{
    // An empty password is accepted whatever the confirmation holds; only a non-empty password
    // must equal it exactly.
    if (!password.isEmpty() && password != confirmation)
        return QStringLiteral("The password was not correctly confirmed. Please ensure the "
                              "password and confirmation match exactly.");
    return {};
}

QString deleteuserproblem(const TVdatamodule& dm, int id)
{
    if (id == dm.currentuserid)
        return QStringLiteral(
            "Can't delete the user, because you have logged in under this name !");
    return {};
}

int createuser(TVdatamodule& dm, const QString& login, const QString& password)
{
    return dm.executeinsert(QStringLiteral("INSERT INTO LXUSERS (LOGIN,PASS) VALUES(?,?)"),
                            {login, passworddigest(password)});
}

bool renameuser(TVdatamodule& dm, int id, const QString& login)
{
    return !dm.executequery(QStringLiteral("UPDATE LXUSERS SET LOGIN=? WHERE ID=?"), {login, id});
}

bool setuserpassword(TVdatamodule& dm, int id, const QString& password)
{
    return !dm.executequery(QStringLiteral("UPDATE LXUSERS SET PASS=? WHERE ID=?"),
                            {passworddigest(password), id});
}

bool deleteuser(TVdatamodule& dm, int id)
{
    try {
        FbTransaction transaction(dm.database);
        // The || stops at the first failing step, so later deletes are skipped. The cleanup starts
        // at its second statement, leaving out the LXBASES sweep because the user's bases were
        // just deleted directly, and removes what hung off them.
        const bool failed =
            dm.executequery(QStringLiteral("DELETE FROM LXUSERS WHERE ID=?"), {id}) ||
            dm.executequery(QStringLiteral("DELETE FROM LXBASES WHERE USERID=?"), {id}) ||
            dm.runorphancleanup(2);
        if (!failed) {
            transaction.commit();
            return true;
        }
    } catch (const FbError& e) {
        dm.showprompt(false, e.message());
    }
    dm.showprompt(false, QStringLiteral("The user wasn't deleted, nothing was changed !"));
    return false;
}

Credential credentialfor(const TVdatamodule& dm, AccountAction action, int id)
{
    // A forgotten password needs the administrator even for the current user; any other action on
    // another user's account takes that user's password or the administrator's.
    if (action == AccountAction::forgottenpassword) return Credential::administrator;
    if (id != dm.currentuserid) return Credential::accountoradministrator;
    // For the logged-in user, renaming needs nothing, setting the password needs the current one,
    // and any other action such as remove falls to the default.
    switch (action) {
    case AccountAction::rename: return Credential::none;
    case AccountAction::setpassword: return Credential::ownpassword;
    default: return Credential::accountoradministrator;
    }
}

QString credentialunavailable(const TVdatamodule& dm, Credential credential)
{
    // Only the administrator credential depends on the settings file; for every other credential,
    // and whenever the third line holds a password, the result is empty.
    if (credential != Credential::administrator || dm.administratorpasswordset()) return {};
    return QStringLiteral("No administrator's password is set: write one as the third line of "
                          "the file %1 (the second line, the connection's user name, may stay "
                          "empty) !")
        .arg(dm.databasesettingspath());
}

bool credentialaccepted(TVdatamodule& dm, Credential credential, int id, const QString& password)
{
    switch (credential) {
    case Credential::none: return true;
    case Credential::ownpassword: return passwordmatches(dm, id, password);
    case Credential::administrator: return dm.isadministratorpassword(password);
    case Credential::accountoradministrator:
        return passwordmatches(dm, id, password) || dm.isadministratorpassword(password);
    }
    return false;
}

/*
 * Reads and writes the logged-in user's shortcut sets and their shortcuts, and checks the values
 * that the set and shortcut dialogs let a user type. Reads open a TMyDataSet on dm.database and
 * copy its rows into plain structs. Writes go through dm.executequery or dm.executeinsert, and
 * every statement is passed dm.currentuserid. Statements on LXSHORTCUTS append ownsets, so a
 * shortcut is reached only through a set that this user owns. deletemapping wraps its two deletes
 * in one transaction.
 */
#include "charinput/shortcutsets.h"

#include "app/Udatamodule.h"
#include "charinput/charcodes.h"
#include "store/dbtext.h"

namespace {

// The condition that keeps LXSHORTCUTS statements inside the logged-in user's sets.
const QString ownsets = QStringLiteral("MAPID IN (SELECT ID FROM LXMAPPING WHERE USERID=?)");

} // namespace

QList<TMappingChoice> usermappings(TVdatamodule& dm) {
    QList<TMappingChoice> r;
    TMyDataSet q(dm.database);
    q.open(QStringLiteral(
               "SELECT ID,NAME,CHARSETOUTPUT FROM LXMAPPING WHERE USERID=? ORDER BY NAME,ID"),
           {dm.currentuserid});
    while (!q.eof()) {
        r.append({q.field("ID").asinteger(), q.field("NAME").asstring(),
                  q.field("CHARSETOUTPUT").asinteger()});
        q.next();
    }
    q.close();
    return r;
}

bool getmapping(TVdatamodule& dm, int id, TMappingChoice& m) {
    TMyDataSet q(dm.database);
    q.open(QStringLiteral("SELECT NAME,CHARSETOUTPUT FROM LXMAPPING WHERE ID=? AND USERID=?"),
           {id, dm.currentuserid});
    // No row means the id is absent or belongs to another user's set.
    if (q.eof()) return false;
    m = {id, q.field("NAME").asstring(), q.field("CHARSETOUTPUT").asinteger()};
    q.close();
    return true;
}

int addmapping(TVdatamodule& dm) {
    return dm.executeinsert(
        QStringLiteral("INSERT INTO LXMAPPING(USERID,NAME,CHARSETOUTPUT) VALUES(?,?,?)"),
        {dm.currentuserid, QString(), 1});
}

bool savemapping(TVdatamodule& dm, int id, const QString& name, int charset) {
    // Because USERID is in the WHERE clause, the id of another user's set changes no row.
    return dm.executequery(
        QStringLiteral("UPDATE LXMAPPING SET NAME=?,CHARSETOUTPUT=? WHERE ID=? AND USERID=?"),
        {name, charset, id, dm.currentuserid});
}

bool deletemapping(TVdatamodule& dm, int id) {
    try {
        FbTransaction transaction(dm.database);
        // The shortcuts first: they are reached through their set's owner.
        bool failed =
            dm.executequery(QStringLiteral("DELETE FROM LXSHORTCUTS WHERE MAPID=? AND ") + ownsets,
                            {id, dm.currentuserid});
        // This short-circuits: when deleting the shortcuts failed, the set is not deleted and
        // nothing is committed.
        failed = failed ||
                 dm.executequery(QStringLiteral("DELETE FROM LXMAPPING WHERE ID=? AND USERID=?"),
                                 {id, dm.currentuserid});
        // The transaction is committed only when both deletes succeeded.
        if (!failed) transaction.commit();
        // Returns true on failure, like the other writers.
        return failed;
    } catch (const FbError& e) {
        // The commit itself failed; executequery reported every statement's failure.
        dm.showprompt(false, QStringLiteral("Executing query error - ") + e.message());
        return true;
    }
}

QList<Tshortcut> mappingshortcuts(TVdatamodule& dm, int mapid) {
    QList<Tshortcut> r;
    TMyDataSet q(dm.database);
    // Lists the set's shortcuts by key code, with equal keys in id order; the id of another user's
    // set gives an empty list.
    q.open(QStringLiteral("SELECT CHARINPUT,CHAROUTPUT,ID,WITHALT,WITHCTRL,WITHSHIFT FROM "
                          "LXSHORTCUTS WHERE MAPID=? AND ") +
               ownsets + QStringLiteral(" ORDER BY CHARINPUT,ID"),
           {mapid, dm.currentuserid});
    while (!q.eof()) {
        Tshortcut s;
        s.id = q.field("ID").asinteger();
        s.input = q.field("CHARINPUT").asinteger();
        s.output = q.field("CHAROUTPUT").asinteger();
        s.shift = q.field("WITHSHIFT").asflag();
        s.ctrl = q.field("WITHCTRL").asflag();
        s.alt = q.field("WITHALT").asflag();
        r.append(s);
        q.next();
    }
    q.close();
    return r;
}

// MAPID comes from the selected LXMAPPING row, so when mapid is not one of the user's sets the
// SELECT yields no row and nothing is inserted. The CASTs give each parameter in the select list
// an integer type.
bool addshortcut(TVdatamodule& dm, int mapid, const Tshortcut& s) {
    // Inserted only into a set of the logged-in user.
    return dm.executequery(
        QStringLiteral("INSERT INTO LXSHORTCUTS(MAPID,WITHSHIFT,WITHCTRL,WITHALT,CHARINPUT,"
                       "CHAROUTPUT) SELECT ID,CAST(? AS INTEGER),CAST(? AS INTEGER),"
                       "CAST(? AS INTEGER),CAST(? AS INTEGER),CAST(? AS INTEGER) FROM LXMAPPING "
                       "WHERE ID=? AND USERID=?"),
        {int(s.shift), int(s.ctrl), int(s.alt), s.input, s.output, mapid, dm.currentuserid});
}

bool updateshortcut(TVdatamodule& dm, int mapid, const Tshortcut& s) {
    // A shortcut is changed only when its id, its set and the set's owner all match; otherwise no
    // row is touched.
    return dm.executequery(
        QStringLiteral("UPDATE LXSHORTCUTS SET WITHSHIFT=?,WITHCTRL=?,WITHALT=?,CHARINPUT=?,"
                       "CHAROUTPUT=? WHERE ID=? AND MAPID=? AND ") +
            ownsets,
        {int(s.shift), int(s.ctrl), int(s.alt), s.input, s.output, s.id, mapid, dm.currentuserid});
}

bool deleteshortcut(TVdatamodule& dm, int mapid, int shortcutid) {
    // As with the update, a shortcut outside the user's sets is not deleted.
    return dm.executequery(QStringLiteral("DELETE FROM LXSHORTCUTS WHERE ID=? AND MAPID=? AND ") +
                               ownsets,
                           {shortcutid, mapid, dm.currentuserid});
}

QString checkmappingname(const QString& name) {
    if (name.isEmpty()) return QStringLiteral("Field 'NAME' cannot be empty !");
    // The limit counts stored bytes, not characters. For example, 50 characters that dbtext stores
    // in two bytes each make 100 bytes, which is over the 80 allowed by mappingnamebytes.
    const qsizetype bytes = dbtext(name).size();
    if (bytes > mappingnamebytes)
        return QStringLiteral("Field 'NAME' is too long: %1 bytes, at most %2 can be stored !")
            .arg(bytes)
            .arg(mappingnamebytes);
    return {};
}

QString mappingcharsetname(const TVdatamodule& dm, int charset) {
    // charsetnumbers and charsetnames are read as parallel lists, so a number's name sits at the
    // same index; a number that is not listed falls back to the first name.
    const qsizetype i = dm.charsetnumbers.indexOf(charset);
    return i >= 0 ? dm.charsetnames.value(i) : dm.charsetnames.value(0);
}

QString checkoutputsign(const TVdatamodule& dm, const QString& text, int charset, int* code) {
    if (text.isEmpty()) return QStringLiteral("Output sign cannot be empty !");
    // singlebytecode gives 0 for anything that is not one storable, printable, single-byte
    // character, so 0 is the only failure test needed here.
    const int c = singlebytecode(text, charset);
    if (c == 0)
        return QStringLiteral("The output sign \"%1\" is not one character of %2 !")
            .arg(text, mappingcharsetname(dm, charset));
    // code may be null when only the message is wanted.
    if (code) *code = c;
    return {};
}

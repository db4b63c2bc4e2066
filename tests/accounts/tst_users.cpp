// Accounts: password digests, the default font, login, the checks of the accounts
// dialogs, and creating, renaming and deleting users.
#include "accounts/defaultfont.h"
#include "accounts/users.h"
#include "knowledge/baseparameters.h"
#include "support/testdatabase.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QTest>

namespace {

// Locates one row a user owns: the table, the column compared with key, and that key. rowsof
// counts the matches, so 1 means the row is there and 0 means it was removed.
struct OwnedRow {
    QString table;
    QString keycolumn;
    int key;
};

// One row in every table that hangs off a user; returns where to find each of them.
QList<OwnedRow> giveuserdata(TVdatamodule& dm, int user, int elementid)
{
    // The value executeinsert returns is stored as the key of an ID column, so these checks rely
    // on it being the new row's id.
    const int folder = dm.executeinsert(
        "INSERT INTO LXSTRUCTURE(USERID,PARENTFOLDERID,FOLDERNAME) VALUES(?,0,'f')", {user});
    const int base = dm.executeinsert(
        "INSERT INTO LXBASES(USERID,PARENTFOLDERID,NAME) VALUES(?,?,'b')", {user, folder});
    // The element's ID comes from the caller, so two users built with different elementid values,
    // such as 1 and 2, don't collide on it.
    dm.executequery("INSERT INTO LXELEMENTS(ID,BASEID,ORDERID) VALUES(?,?,1)", {elementid, base});
    const int learning = dm.executeinsert(
        "INSERT INTO LXLEARNINGOPTIONS(BASEID,DIRECTION,COUNTOFANSWERS) VALUES(?,0,3)", {base});
    // The record rows are found through their options row, because the list below keys them on
    // LEARNINGOPTIONSID and RETAININGOPTIONSID rather than on an id of their own.
    dm.executequery("INSERT INTO LXLEARNINGRECORDS(LEARNINGOPTIONSID,NUMBER) VALUES(?,1)",
                    {learning});
    const int retaining = dm.executeinsert(
        "INSERT INTO LXRETAININGOPTIONS(BASEID,DIRECTION,COUNTOFSTAGES) VALUES(?,0,2)", {base});
    dm.executequery("INSERT INTO LXRETAININGRECORDS(RETAININGOPTIONSID,NUMBER) VALUES(?,1)",
                    {retaining});
    const int log = dm.executeinsert(
        "INSERT INTO LXLOGS(DIRECTION,USERID,BASEID,SESSIONDATE) VALUES(0,?,?,1)", {user, base});
    const int map =
        dm.executeinsert("INSERT INTO LXMAPPING(USERID,NAME,CHARSETOUTPUT) VALUES(?,'m',0)", {user});
    const int shortcut = dm.executeinsert(
        "INSERT INTO LXSHORTCUTS(MAPID,CHARINPUT,CHAROUTPUT) VALUES(?,65,97)", {map});
    // The user's own row comes first, and callers pass first().key to deleteuser as the user's id.
    return {{"LXUSERS", "ID", user},
            {"LXSTRUCTURE", "ID", folder},
            {"LXBASES", "ID", base},
            {"LXELEMENTS", "ID", elementid},
            {"LXLEARNINGOPTIONS", "ID", learning},
            {"LXLEARNINGRECORDS", "LEARNINGOPTIONSID", learning},
            {"LXRETAININGOPTIONS", "ID", retaining},
            {"LXRETAININGRECORDS", "RETAININGOPTIONSID", retaining},
            {"LXLOGS", "ID", log},
            {"LXMAPPING", "ID", map},
            {"LXSHORTCUTS", "ID", shortcut}};
}

// Table and column names can't be bound parameters, so they are spliced into the text with arg.
// Only the key is bound.
int rowsof(TVdatamodule& dm, const OwnedRow& r)
{
    TMyDataSet q(dm.database);
    q.open(QStringLiteral("SELECT COUNT(*) AS N FROM %1 WHERE %2=?").arg(r.table, r.keycolumn),
           {r.key});
    return q.field("N").asinteger();
}

// Keeps the tests' setup calls short. It returns whatever createuser returns, which the tests
// treat as the new user's id.
int adduser(TVdatamodule& dm, const QString& login, const QString& password)
{
    return createuser(dm, login, password);
}

} // namespace

// Each slot with a _data twin runs once per row that the twin adds, with QFETCH reading that row's
// columns. Most slots build their own TestDatabase, so no state carries over between rows or
// tests.
class TestUsers : public QObject {
    Q_OBJECT

private slots:
    void digest_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("digest");
        // The empty password gets a digest like any other. The "leading zero" row's digest begins
        // with 0, which checks that leading zeros are kept in the hex text.
        QTest::newRow("empty") << "" << "d41d8cd98f00b204e9800998ecf8427e";
        QTest::newRow("abc") << "abc" << "900150983cd24fb0d6963f7d28e17f72";
        QTest::newRow("rfc 1321") << "message digest" << "f96b697d7cb7938d525a2f31aaf161d0";
        QTest::newRow("leading zero") << "a" << "0cc175b9c0f1b6a831c399e269772661";
        QTest::newRow("non-ascii") << QStringLiteral("zażółć") << "884c73f2b5319ab2bbda84aacb14ec68";
    }

    void digest()
    {
        QFETCH(QString, password);
        QFETCH(QString, digest);
        // The comparison is exact text, so both the case and the length of the hex string matter.
        QCOMPARE(passworddigest(password), digest);
    }

    void charsetforlocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("charset");
        // Several locales share a value, as pl_PL and cs_CZ both expect 238. en_US, de_DE and "C"
        // expect 0.
        const QList<std::pair<const char*, int>> table = {
            {"pl_PL", 238}, {"cs_CZ", 238}, {"ru_RU", 204}, {"uk_UA", 204}, {"el_GR", 161},
            {"tr_TR", 162}, {"he_IL", 177}, {"ar_EG", 178}, {"lt_LT", 186}, {"lv_LV", 186},
            {"et_EE", 186}, {"th_TH", 222}, {"ja_JP", 128}, {"ko_KR", 129}, {"zh_CN", 134},
            {"zh_TW", 136}, {"vi_VN", 163}, {"en_US", 0},   {"de_DE", 0},   {"C", 0}};
        // Each row is named after its locale, so a failure names the locale that gave the wrong
        // value.
        for (const auto& [name, charset] : table) QTest::newRow(name) << name << charset;
    }

    void charsetforlocale()
    {
        QFETCH(QString, locale);
        QFETCH(int, charset);
        // The leading :: reaches the free function, which the slot of the same name would
        // otherwise hide.
        QCOMPARE(::charsetforlocale(QLocale(locale)), charset);
    }

    // The default face is an installed face of its own (no generic alias), with a bold
    // style, and no installed face offers more charsets of the table.
    void defaultfontisrecorded()
    {
        // The face is chosen before any database exists, so the choice can't depend on what dm
        // holds.
        const QString face = defaultfontface();
        TestDatabase t;
        TVdatamodule& dm = t.dm();
        // A family counts as having bold when at least one of its styles weighs DemiBold or more.
        auto hasbold = [](const QString& family) {
            for (const QString& style : QFontDatabase::styles(family))
                if (QFontDatabase::weight(family, style) >= QFont::DemiBold) return true;
            return false;
        };
        QVERIFY2(QFontDatabase::families().contains(face), qPrintable(face));
        // QFontInfo reports the family actually resolved. Equality shows that the face is matched
        // by itself and not by a substitute.
        QCOMPARE(QFontInfo(QFont(face)).family(), face);
        QVERIFY2(hasbold(face), qPrintable(face));
        // The default face's count of charsets is the ceiling. Only families that are public and
        // have bold are measured against it.
        const qsizetype offered = charsetsforface(dm, face).size();
        for (const QString& family : QFontDatabase::families())
            if (hasbold(family) && !QFontDatabase::isPrivateFamily(family))
                QVERIFY2(charsetsforface(dm, family).size() <= offered,
                         qPrintable(family + " offers more than " + face));

        // All three flags start true, so the check below shows that recorddefaultfont clears them
        // rather than leaving them untouched.
        dm.defaultbold = dm.defaultitalic = dm.defaultunderline = true;
        QFont font(face, 8);
        recorddefaultfont(dm, font);
        QCOMPARE(dm.defaultfontname, font.family());
        // The charset is expected to come from the system locale, not from the font passed in.
        QCOMPARE(dm.defaultcharset, ::charsetforlocale(QLocale::system()));
        QVERIFY(!dm.defaultbold && !dm.defaultitalic && !dm.defaultunderline);
    }

    void login_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("expected"); // the user logged in, empty for none
        QTest::newRow("right") << "Anna" << "a1" << "Anna";
        QTest::newRow("wrong") << "Anna" << "b2" << "";
        QTest::newRow("empty for a password") << "Anna" << "" << "";
        // Ewa's empty password must log in with an empty entry and nothing else.
        QTest::newRow("empty password") << "Ewa" << "" << "Ewa";
        QTest::newRow("password for an empty one") << "Ewa" << "x" << "";
        // "anna" and "Anna" are separate users with their own passwords, so a login must match the
        // name's case exactly.
        QTest::newRow("other case, own password") << "anna" << "b2" << "anna";
        QTest::newRow("other case, other password") << "anna" << "a1" << "";
        QTest::newRow("apostrophe") << "O'Brien" << "it's" << "O'Brien";
        QTest::newRow("unknown") << "Nobody" << "" << "";
    }

    void login()
    {
        QFETCH(QString, login);
        QFETCH(QString, password);
        QFETCH(QString, expected);
        TestDatabase t;
        TVdatamodule& dm = t.dm();
        QMap<QString, int> ids;
        // Seeds four users: two names that differ only in case, one with an empty password, and
        // one with apostrophes in both the name and the password.
        for (const auto& [name, pass] : QList<std::pair<QString, QString>>{
                 {"Anna", "a1"}, {"anna", "b2"}, {"Ewa", ""}, {"O'Brien", "it's"}})
            ids[name] = adduser(dm, name, pass);
        // No id may be 0, because 0 stands for "nobody logged in" in the comparisons below.
        QVERIFY(!ids.values().contains(0));
        // USERID starts at 0. After the attempt it must equal the returned id, which is the user's
        // id on success and 0 on failure.
        dm.writesetting("USERID", "0");

        const int id = trylogin(dm, login, password);
        QCOMPARE(id, expected.isEmpty() ? 0 : ids[expected]);
        QCOMPARE(dm.currentuserid, id);
        QCOMPARE(dm.readsetting("USERID"), QString::number(id));
    }

    void preselection()
    {
        TestDatabase t;
        TVdatamodule& dm = t.dm();
        // With no users at all, nobody is preselected.
        QCOMPARE(preselecteduser(dm), 0);
        const int zoe = adduser(dm, "Zoe", "");
        const int adam = adduser(dm, "Adam", "");
        QCOMPARE(preselecteduser(dm), adam); // nothing stored: the first by name
        dm.writesetting("USERID", QString::number(zoe));
        QCOMPARE(preselecteduser(dm), zoe);
        dm.writesetting("USERID", "999"); // a user deleted since
        QCOMPARE(preselecteduser(dm), adam);
    }

    void checksintheirorder_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QString>("message");
        const QString empty = "The field \"User\" can't be empty !";
        const QString taken = "User of this name already exists. Please choose another name.";
        const QString mismatch = "The password was not correctly confirmed. Please ensure the "
                                 "password and confirmation match exactly.";
        // The name is checked first: the empty name is reported even though the password and
        // confirmation differ.
        QTest::newRow("empty name first") << "" << "x" << "y" << empty;
        QTest::newRow("taken before mismatch") << "Anna" << "x" << "y" << taken;
        QTest::newRow("apostrophe taken") << "O'Brien" << "" << "" << taken;
        QTest::newRow("mismatch") << "anna" << "x" << "y" << mismatch;
        // An empty password needs no confirmation, so the mismatching "z" passes.
        QTest::newRow("empty password needs no confirmation") << "anna" << "" << "z" << "";
        QTest::newRow("confirmed") << "Bob" << "x" << "x" << "";
        // The leading space is kept, so " Anna" doesn't clash with the existing "Anna".
        QTest::newRow("spaces kept") << " Anna" << "" << "" << "";
    }

    void checksintheirorder()
    {
        QFETCH(QString, login);
        QFETCH(QString, password);
        QFETCH(QString, confirmation);
        QFETCH(QString, message);
        TestDatabase t;
        adduser(t.dm(), "Anna", "");
        adduser(t.dm(), "O'Brien", "");
        QCOMPARE(newuserproblem(t.dm(), login, password, confirmation), message);
    }

    void renamechecks()
    {
        TestDatabase t;
        TVdatamodule& dm = t.dm();
        const int anna = adduser(dm, "Anna", "");
        adduser(dm, "Bob", "");
        QCOMPARE(renameproblem(dm, anna, ""), QString("The field \"User\" can't be empty !"));
        QCOMPARE(renameproblem(dm, anna, "Bob"),
                 QString("User of this name already exists. Please choose another name."));
        QCOMPARE(renameproblem(dm, anna, "Anna"), QString()); // its own name
        // "bob" differs from "Bob" only in case and is accepted, so the clash check is
        // case-sensitive.
        QCOMPARE(renameproblem(dm, anna, "bob"), QString());
    }

    void apostropheuserlifecycle()
    {
        // The prompter records every message shown. The empty list at the end proves the whole
        // lifecycle ran without a prompt.
        ScriptedPrompter prompts;
        TestDatabase t;
        TVdatamodule& dm = t.dm();
        const int id = createuser(dm, "O'Neil", "p'w");
        QVERIFY(id > 0);
        QCOMPARE(finduser(dm, "O'Neil"), id);
        // Lookup is case-sensitive: the lower-case name finds nobody.
        QCOMPARE(finduser(dm, "o'neil"), 0);
        QVERIFY(passwordmatches(dm, id, "p'w"));
        QVERIFY(renameuser(dm, id, "D'Arcy"));
        QCOMPARE(userlogin(dm, id), QString("D'Arcy"));
        QCOMPARE(finduser(dm, "O'Neil"), 0);
        // The password can be cleared, after which only the empty password matches.
        QVERIFY(setuserpassword(dm, id, ""));
        QVERIFY(passwordmatches(dm, id, ""));
        QVERIFY(deleteuser(dm, id));
        QCOMPARE(finduser(dm, "D'Arcy"), 0);
        QVERIFY(listusers(dm).isEmpty());
        QVERIFY(prompts.shown.isEmpty());
    }

    void listisorderedbyname()
    {
        TestDatabase t;
        // Names are added out of order, and one is upper case, so the listing's order can't come
        // from insertion.
        for (const char* name : {"b", "C", "a"}) adduser(t.dm(), name, "");
        QStringList names;
        for (const Cuser& u : listusers(t.dm())) names << u.login;
        QCOMPARE(names, QStringList({"C", "a", "b"})); // the database's order: bytes
    }

    void namelength()
    {
        // 100 is the largest length that fits. With U+017C taking two bytes each, the two rows
        // below show that the limit counts bytes, not characters.
        QVERIFY(loginfits(QString(100, 'x')));
        QVERIFY(!loginfits(QString(101, 'x')));
        QVERIFY(loginfits(QString(50, QChar(0x017C))));  // 100 bytes
        QVERIFY(!loginfits(QString(51, QChar(0x017C)))); // 102 bytes
        TestDatabase t;
        ScriptedPrompter prompts;
        // A name at the exact limit is stored without any prompt being needed to shorten it.
        QVERIFY(createuser(t.dm(), QString(100, 'x'), "") > 0);
        QVERIFY(createuser(t.dm(), QString(50, QChar(0x017C)), "") > 0);
    }

    void deletingremoveseverythingtheuserowns()
    {
        ScriptedPrompter prompts;
        TestDatabase t;
        TVdatamodule& dm = t.dm();
        // Distinct element ids, 1 and 2, let both users own an element side by side.
        const QList<OwnedRow> gone = giveuserdata(dm, adduser(dm, "Gone", ""), 1);
        const QList<OwnedRow> kept = giveuserdata(dm, adduser(dm, "Kept", ""), 2);
        // Before deleting, each of the 22 rows exists exactly once, so a 0 afterwards can only
        // come from the delete.
        for (const OwnedRow& r : gone + kept) QVERIFY2(rowsof(dm, r) == 1, qPrintable(r.table));

        QVERIFY(deleteuser(dm, gone.first().key));
        for (const OwnedRow& r : gone) QVERIFY2(rowsof(dm, r) == 0, qPrintable(r.table));
        // The other user's rows all survive, so the clean-up is limited to the deleted user's
        // keys.
        for (const OwnedRow& r : kept) QVERIFY2(rowsof(dm, r) == 1, qPrintable(r.table));
        QVERIFY(prompts.shown.isEmpty());
    }

    void afaileddeletechangesnothing()
    {
        ScriptedPrompter prompts;
        TestDatabase t;
        TVdatamodule& dm = t.dm();
        const QList<OwnedRow> rows = giveuserdata(dm, adduser(dm, "Anna", ""), 1);
        // The last clean-up statement fails: the user and every row stay.
        dm.database.execute("DROP TABLE LXSTRUCTURE");
        QVERIFY(!deleteuser(dm, rows.first().key));
        // LXSTRUCTURE is gone and can't be counted, so it is skipped.
        for (const OwnedRow& r : rows)
            if (r.table != "LXSTRUCTURE") QVERIFY2(rowsof(dm, r) == 1, qPrintable(r.table));
        // Exactly two prompts appear: the failing statement's error, then the summary saying
        // nothing changed.
        QCOMPARE(prompts.shown.size(), 2);
        // Only the start of the error text is compared, up to the statement that failed.
        QVERIFY(prompts.shown[0].startsWith("Executing query error - DELETE FROM LXSTRUCTURE"));
        QCOMPARE(prompts.shown[1], QString("The user wasn't deleted, nothing was changed !"));
    }

    void loggedinusercannotbedeleted()
    {
        TestDatabase t;
        TVdatamodule& dm = t.dm();
        // The current user is set directly, without logging in.
        dm.currentuserid = adduser(dm, "Anna", "");
        const int other = adduser(dm, "Bob", "");
        QCOMPARE(deleteuserproblem(dm, dm.currentuserid),
                 QString("Can't delete the user, because you have logged in under this name !"));
        QCOMPARE(deleteuserproblem(dm, other), QString());
    }

    void credentials_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<bool>("own");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("accepted");
        using A = AccountAction;
        // Matches the third line written to voreldb.ini in credentials().
        const QString admin = "s3cret";
        struct Row {
            const char* name;
            A action;
            bool own;
            QString password;
            bool accepted;
        };
        const QList<Row> rows = {
            {"rename own: nothing asked", A::rename, true, "whatever", true},
            {"own password: current one", A::setpassword, true, "mine", true},
            {"own password: wrong", A::setpassword, true, "theirs", false},
            {"own password: not the administrator's", A::setpassword, true, admin, false},
            {"other: its password", A::rename, false, "theirs", true},
            {"other: administrator", A::remove, false, admin, true},
            {"other: mine is not enough", A::setpassword, false, "mine", false},
            {"other: the default is not the administrator's", A::remove, false, "quidnolph", false},
            {"forgotten: administrator", A::forgottenpassword, false, admin, true},
            {"forgotten: the account's own is not enough", A::forgottenpassword, false, "theirs",
             false},
        };
        // The action travels as an int because the column is declared int. credentials() casts it
        // back to AccountAction.
        for (const Row& r : rows)
            QTest::newRow(r.name) << int(r.action) << r.own << r.password << r.accepted;
    }

    void credentials()
    {
        QFETCH(int, action);
        QFETCH(bool, own);
        QFETCH(QString, password);
        QFETCH(bool, accepted);
        TestDatabase t;
        TVdatamodule& dm = t.dm();
        // The third line holds the administrator's password. The first line is the database
        // location and the second is the connection's user name.
        t.folder().writefile("voreldb.ini", "larkspire.fdb\nsysdba\ns3cret\n");
        dm.currentuserid = adduser(dm, "Me", "mine");
        const int other = adduser(dm, "Them", "theirs");
        // own picks the logged-in user's own account, otherwise the other user's.
        const int target = own ? dm.currentuserid : other;
        // credentialfor decides which kind of password the action asks for, and credentialaccepted
        // checks the typed one against it for the target account.
        const Credential c = credentialfor(dm, AccountAction(action), target);
        QCOMPARE(credentialaccepted(dm, c, target, password), accepted);
    }

    // Only a password the installation wrote on the third line of voreldb.ini is the
    // administrator's: without one, no password is, not even the connection's default.
    void nobuiltinadministratorpassword_data()
    {
        // Each ini lacks a usable third line: it is missing, or it holds only spaces.
        QTest::addColumn<QByteArray>("ini");
        QTest::newRow("location only") << QByteArray("larkspire.fdb\n");
        QTest::newRow("user name, no password") << QByteArray("larkspire.fdb\nsysdba\n");
        QTest::newRow("empty third line") << QByteArray("larkspire.fdb\n\n  \n");
    }

    void nobuiltinadministratorpassword()
    {
        QFETCH(QByteArray, ini);
        TestDatabase t;
        TVdatamodule& dm = t.dm();
        t.folder().writefile("voreldb.ini", ini);
        dm.currentuserid = adduser(dm, "Me", "mine");
        const int other = adduser(dm, "Them", "theirs");
        QVERIFY(!dm.administratorpasswordset());
        // The empty string is tried as well, so an empty or blank third line can't act as a
        // password.
        for (const QString& tried : {QString("quidnolph"), QString("masterkey"), QString()}) {
            QVERIFY2(!dm.isadministratorpassword(tried), qPrintable(tried));
            for (const AccountAction a : {AccountAction::remove, AccountAction::forgottenpassword})
                QVERIFY(!credentialaccepted(dm, credentialfor(dm, a, other), other, tried));
        }
        // The other user's own password still opens that account.
        QVERIFY(credentialaccepted(dm, credentialfor(dm, AccountAction::remove, other), other, "theirs"));
        // The forgotten-password path says how to set one.
        QCOMPARE(credentialunavailable(dm, Credential::administrator),
                 "No administrator's password is set: write one as the third line of the file " +
                     t.folder().file("voreldb.ini") +
                     " (the second line, the connection's user name, may stay empty) !");
        // This kind of credential has no unavailable message, since the account's own password
        // remains a way in.
        QCOMPARE(credentialunavailable(dm, Credential::accountoradministrator), QString());

        // The same dm reports a password once the file is rewritten, so the file is consulted when
        // each call is made. An empty second line is allowed.
        t.folder().writefile("voreldb.ini", "larkspire.fdb\n\ns3cret\n");
        QVERIFY(dm.administratorpasswordset());
        QCOMPARE(credentialunavailable(dm, Credential::administrator), QString());
    }
};

// QTEST_MAIN supplies main. The moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestUsers)
#include "tst_users.moc"

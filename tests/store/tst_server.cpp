// A database reached through a real Firebird server on 127.0.0.1 (started for the tests by
// fbserver.sh, whose folder LARKSPIRE_TEST_SERVER_DIR names).
#include "app/accountshook.h"
#include "app/codepages.h"
#include "support/testdatabase.h"
#include "support/testserver.h"

#include <QTest>

namespace {
class NoLogin : public AccountsHook {
public:
    int createfirstuser(TVdatamodule&) override { return 0; }
    bool login(TVdatamodule&) override { return false; }
};
} // namespace

class TestServer : public QObject {
    Q_OBJECT

    static QString location(const TestFolder& folder)
    {
        return testserverlocation(folder.databasefile());
    }

private slots:
    void initTestCase()
    {
        if (testserverport().isEmpty()) QSKIP("no test server");
    }

    void opensthroughtheserver()
    {
        TestFolder folder;
        folder.writefile("voreldb.ini", location(folder).toUtf8() + "\n");
        ScriptedPrompter prompts;
        TVdatamodule dm(folder.path());
        QVERIFY2(dm.openconnection(), qPrintable(prompts.shown.join('\n')));
        const int id = dm.executeinsert("INSERT INTO LXUSERS(LOGIN,PASS) VALUES(?,?)", {"über", "d"});
        QVERIFY(id > 0);
        const QByteArray russian = encodetext(QStringLiteral("ёжик"), 204);
        QVERIFY(!dm.executequery("INSERT INTO LXELEMENTS(ID,BASEID,ORDERID,ELEMENT1) VALUES(1,1,1,?)", {russian}));
        dm.sharedquery1.open("SELECT ELEMENT1 FROM LXELEMENTS WHERE ID=1");
        QCOMPARE(dm.sharedquery1.field("ELEMENT1").asbytes(), russian);
        dm.sharedquery1.open("SELECT LOGIN FROM LXUSERS WHERE ID=?", {id});
        QCOMPARE(dm.sharedquery1.field("LOGIN").asstring(), QString("über"));
        dm.sharedquery1.close();
        QVERIFY(prompts.shown.isEmpty());
    }

    void wrongpasswordsayswhy()
    {
        TestFolder folder;
        folder.writefile("voreldb.ini", location(folder).toUtf8() + "\nsysdba\nwrong\n");
        ScriptedPrompter prompts;
        NoLogin accounts; // never reached: the connection fails first
        TVdatamodule dm(folder.path());
        QVERIFY(!dm.create(accounts));
        QCOMPARE(prompts.shown.size(), 1);
        QVERIFY2(prompts.shown[0].contains(location(folder)) && prompts.shown[0].contains("password"),
                 qPrintable(prompts.shown[0]));
    }
};

QTEST_GUILESS_MAIN(TestServer)
#include "tst_server.moc"

// vorel.ini: three-line entries, read and written by key.
#include "app/settingsfile.h"
#include "support/testdatabase.h"

#include <QDir>
#include <QTest>
#include <unistd.h>

class TestSettingsFile : public QObject {
    Q_OBJECT

private slots:
    void readsandwrites()
    {
        TestFolder folder;
        SettingsFile s(folder.file("vorel.ini"));
        QCOMPARE(s.read("BASEID"), QString("0")); // no file yet
        QVERIFY(s.write("BASEID", "12"));
        QVERIFY(s.write("TIPS", "1"));
        QVERIFY(s.write("BASEID", "13")); // replaced, moved to the end
        QCOMPARE(s.read("baseid"), QString("13"));
        QCOMPARE(s.read("TIPS"), QString("1"));
        QCOMPARE(s.read("MISSING"), QString("0"));
        QCOMPARE(folder.readfile("vorel.ini"), QByteArray("<TIPS>\n1\n</TIPS>\n<BASEID>\n13\n</BASEID>\n"));
    }

    void handeditedfiles_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QByteArray>("afterwrite"); // file after writing key = "9"

        QTest::newRow("lower-case tag") << QByteArray("<baseid>\n5\n</baseid>\n") << "BASEID" << "5"
                                        << QByteArray("<BASEID>\n9\n</BASEID>\n");
        QTest::newRow("empty value") << QByteArray("<HINT>\n\n</HINT>\n") << "HINT" << ""
                                     << QByteArray("<HINT>\n9\n</HINT>\n");
        QTest::newRow("windows line ends") << QByteArray("<TIPS>\r\n1\r\n</TIPS>\r\n<X>\r\n2\r\n</X>\r\n") << "X"
                                           << "2" << QByteArray("<TIPS>\n1\n</TIPS>\n<X>\n9\n</X>\n");
        QTest::newRow("truncated after tag") << QByteArray("<A>\n1\n</A>\n<BASEID>") << "BASEID" << ""
                                             << QByteArray("<A>\n1\n</A>\n<BASEID>\n9\n</BASEID>\n");
        QTest::newRow("truncated after value") << QByteArray("<BASEID>\n7") << "BASEID" << "7"
                                               << QByteArray("<BASEID>\n9\n</BASEID>\n");
        // One entry per key: a read takes the last copy, a write removes every copy.
        QTest::newRow("last entry wins") << QByteArray("<K>\n1\n</K>\n<A>\n5\n</A>\n<k>\n2\n</k>\n") << "K" << "2"
                                         << QByteArray("<A>\n5\n</A>\n<K>\n9\n</K>\n");
        // A tag without its value line takes nothing of the entry below it.
        QTest::newRow("bare tag") << QByteArray("<BASEID>\n<USERID>\n5\n</USERID>\n") << "BASEID" << ""
                                  << QByteArray("<USERID>\n5\n</USERID>\n<BASEID>\n9\n</BASEID>\n");
        QTest::newRow("bare tag, read below") << QByteArray("<BASEID>\n<USERID>\n5\n</USERID>\n") << "USERID" << "5"
                                              << QByteArray("<BASEID>\n<USERID>\n9\n</USERID>\n");
        QTest::newRow("no closing tag") << QByteArray("<BASEID>\n7\n<USERID>\n5\n</USERID>\n") << "BASEID" << "7"
                                        << QByteArray("<USERID>\n5\n</USERID>\n<BASEID>\n9\n</BASEID>\n");
        QTest::newRow("value without tags") << QByteArray("<A>\n\n</A>\n") << "A" << ""
                                            << QByteArray("<A>\n9\n</A>\n");
    }

    void handeditedfiles()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        QFETCH(QByteArray, afterwrite);
        TestFolder folder;
        folder.writefile("vorel.ini", content);
        SettingsFile s(folder.file("vorel.ini"));
        QCOMPARE(s.read(key), expected);
        QVERIFY(s.write(key, "9"));
        QCOMPARE(folder.readfile("vorel.ini"), afterwrite);
    }

    // The file is read once and kept: a change on disk during the run is not seen, and
    // a large hand-made file is not read again for every key.
    void readonce()
    {
        TestFolder folder;
        folder.writefile("vorel.ini", "<A>\n1\n</A>\n");
        SettingsFile s(folder.file("vorel.ini"));
        QCOMPARE(s.read("A"), QString("1"));
        folder.writefile("vorel.ini", "<A>\n2\n</A>\n<B>\n3\n</B>\n");
        QCOMPARE(s.read("A"), QString("1"));
        QCOMPARE(s.read("B"), QString("0"));
        QVERIFY(s.write("C", "4"));
        QCOMPARE(folder.readfile("vorel.ini"), QByteArray("<A>\n1\n</A>\n<C>\n4\n</C>\n"));
    }

    // A file that cannot be written says why; what is read stays what the file holds.
    void failedwrite()
    {
        TestFolder folder;
        QVERIFY(QDir(folder.path()).mkdir("vorel.ini")); // not a file: nobody can write it
        SettingsFile s(folder.file("vorel.ini"));
        QVERIFY(!s.write("A", "2"));
        QVERIFY2(!s.error().isEmpty(), qPrintable(s.error()));
        QCOMPARE(s.read("A"), QString("0"));
    }

    void unwritablefolderkeepsoldfile()
    {
        if (geteuid() == 0) QSKIP("root writes anywhere");
        TestFolder folder;
        folder.writefile("vorel.ini", "<A>\n1\n</A>\n");
        QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner);
        SettingsFile s(folder.file("vorel.ini"));
        QVERIFY(!s.write("A", "2"));
        QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(s.read("A"), QString("1"));
    }
};

QTEST_GUILESS_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"

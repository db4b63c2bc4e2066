// The delivery of the program's files beside it: a learner's database and voreldb.ini are
// never replaced, and voreldb.ini, which may hold the administrator's password, is
// readable by its owner only.
#include "support/testdatabase.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

class TestDeliver : public QObject {
    Q_OBJECT

    static void deliver(const QString& bindir)
    {
        QProcess cmake;
        cmake.start(QStringLiteral(LARKSPIRE_CMAKE_COMMAND),
                    {"-DTEMPLATE_DB=" LARKSPIRE_TEMPLATE_DB, "-DBIN_DIR=" + bindir,
                     "-DDELIVERED_DIR=" LARKSPIRE_SOURCE_DIR "/delivered",
                     "-P", LARKSPIRE_SOURCE_DIR "/src/store/deliver.cmake"});
        QVERIFY(cmake.waitForFinished(60000));
        QVERIFY2(cmake.exitCode() == 0, cmake.readAllStandardError().constData());
    }

private slots:
    void deliversonceandprivately()
    {
        QTemporaryDir dir;
        const QString bin = dir.filePath("bin");
        deliver(bin);
        const QString ini = bin + "/voreldb.ini";
        QVERIFY(QFile::exists(bin + "/larkspire.fdb"));
        const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                          QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
        QCOMPARE(QFile::permissions(ini) & others, QFile::Permissions());
        QVERIFY(QFile::permissions(ini) & QFile::ReadOwner);

        // A second delivery keeps what the installation has made of its files.
        QFile f(ini);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("larkspire.fdb\nsysdba\nsecret\n");
        f.close();
        QFile db(bin + "/larkspire.fdb");
        QVERIFY(db.resize(12345));
        deliver(bin);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("larkspire.fdb\nsysdba\nsecret\n"));
        QCOMPARE(QFileInfo(bin + "/larkspire.fdb").size(), 12345);
    }
};

QTEST_GUILESS_MAIN(TestDeliver)
#include "tst_deliver.moc"

// Encoding typed text into a set's code page: what the code page lacks is named and
// stored as "?", and everything else is kept.
#include "app/codepages.h"

#include <QTest>

class TestCodepages : public QObject {
    Q_OBJECT

private slots:
    // Each row gives a charset number, the typed text, what the encoded bytes decode back to, and
    // the characters reported missing; in the "western" row "ʊ" occurs twice but is named once, so
    // each missing character is listed only once, in the order it first appears.
    void encodesandnamesmissing_data() {
        QTest::addColumn<int>("charset");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("missing");
        QTest::newRow("western") << 0 << QStringLiteral("[haʊs] café ʊ ŋ")
                                 << QStringLiteral("[ha?s] café ? ?") << QStringLiteral("ʊŋ");
        QTest::newRow("cyrillic") << 204 << QStringLiteral("ёж über ж")
                                  << QStringLiteral("ёж ?ber ж") << QStringLiteral("ü");
        QTest::newRow("japanese") << 128 << QStringLiteral("日本 ж ä 語")
                                  << QStringLiteral("日本 ж ? 語") << QStringLiteral("ä");
        // A "?" already in the text is stored as it is, so after decoding it looks the same as a
        // replaced character; only the missing list tells the two apart.
        QTest::newRow("question mark")
            << 0 << QStringLiteral("why? ☺") << QStringLiteral("why? ?") << QStringLiteral("☺");
        // The emoji takes two UTF-16 units, yet it becomes a single "?" and is named whole in the
        // missing list.
        QTest::newRow("surrogates")
            << 238 << QStringLiteral("a😀ł") << QStringLiteral("a?ł") << QStringLiteral("😀");
    }

    void encodesandnamesmissing() {
        QFETCH(int, charset);
        QFETCH(QString, text);
        QFETCH(QString, stored);
        QFETCH(QString, missing);
        QString lacking;
        // encodetext fills lacking through the pointer while it converts, and decoding the bytes
        // with the same charset shows what was actually stored.
        const QByteArray bytes = encodetext(text, charset, &lacking);
        QCOMPARE(lacking, missing);
        QCOMPARE(decodetext(bytes, charset), stored);
    }
};

QTEST_MAIN(TestCodepages)
#include "tst_codepages.moc"

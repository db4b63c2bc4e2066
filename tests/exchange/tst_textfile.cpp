// Text files of elements on their own: the column list, how lines are split and taken,
// the encodings the import recognises, and what the export puts on a line.
#include "app/codepages.h"
#include "exchange/columnlist.h"
#include "exchange/textfile.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>

namespace {

// The ids in list order, so an arrangement of columns can be compared as one list.
QList<int> ids(const QList<Texportheader>& list) {
    QList<int> r;
    for (const Texportheader& h : list)
        r << h.id;
    return r;
}

// A parse failure is only logged; the tests then see it through a count or encoding that differs
// from what they expect.
Ttextfile textfile(const QByteArray& bytes) {
    Ttextfile f;
    QString error;
    if (!f.parse(bytes, QStringLiteral("x.txt"), error)) qWarning("%s", qPrintable(error));
    return f;
}

// Writes the byte-order mark, then each UTF-16 code unit in the chosen byte order. A character
// outside the BMP is already two QChars and goes out as its surrogate pair.
QByteArray utf16(const QString& text, bool little) {
    QByteArray b = little ? QByteArray("\xff\xfe") : QByteArray("\xfe\xff");
    for (QChar c : text) {
        const char lo = char(c.unicode() & 0xFF), hi = char(c.unicode() >> 8);
        b.append(little ? lo : hi).append(little ? hi : lo);
    }
    return b;
}

} // namespace

class TestTextFile : public QObject {
    Q_OBJECT

private slots:
    void columnlist() {
        QList<Texportheader> list = firstcolumnlist(QStringLiteral("English"), QStringLiteral("Polish"));
        QCOMPARE(list[0].caption, QStringLiteral("(SET 1)English"));
        QCOMPARE(list[1].caption, QStringLiteral("(SET 2)Polish"));
        QCOMPARE(list[4].caption, QStringLiteral("SOUND"));
        // All five columns start included.
        QCOMPARE(includedcount(list), 5);

        // A drop exchanges the two rows: the first on the third gives 3, 2, 1, 4, 5.
        QVERIFY(dropcolumn(list, 0, 2));
        QCOMPARE(ids(list), (QList<int>{3, 2, 1, 4, 5}));
        QCOMPARE(list[2].caption, QStringLiteral("(SET 1)English"));
        // Refused: a drop on its own row, a negative row, and row 5 as either end when there are
        // only five rows (0 to 4). The list must stay as it was.
        for (auto [from, to] : {std::pair{1, 1}, {-1, 2}, {2, 5}, {5, 0}})
            QVERIFY(!dropcolumn(list, from, to));
        QCOMPARE(ids(list), (QList<int>{3, 2, 1, 4, 5}));

        // Rows 0 and 3 hold ids 3 and 4 after the drop, so the included ids left are 2, 1, 5 in
        // row order.
        list[0].included = false;
        list[3].included = false;
        QCOMPARE(includedcount(list), 3);
        QCOMPARE(includedcolumns(list), (QList<int>{2, 1, 5}));
        QCOMPARE(shortcolumncaption(textcolumndescription), QStringLiteral("DESC."));
    }

    void counttext_data() {
        QTest::addColumn<int>("k");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("text");
        // k is the number of columns and lines the number of lines. With no column the text asks
        // for columns whatever the line count.
        QTest::newRow("no column") << 0 << 6 << "SELECT HEADERS !";
        QTest::newRow("empty file") << 2 << 0 << "0";
        // Six lines over two columns make three elements.
        QTest::newRow("six lines, two columns") << 2 << 6 << "3";
        // Seven lines do not divide by two (or three), so the count is refused instead of rounded
        // down.
        QTest::newRow("seven lines, two columns") << 2 << 7 << "ERROR - NOT ENOUGH ROWS IN TEXT FILE !";
        QTest::newRow("seven lines, three columns") << 3 << 7 << "ERROR - NOT ENOUGH ROWS IN TEXT FILE !";
        QTest::newRow("seven lines, one column") << 1 << 7 << "7";
    }

    void counttext() {
        QFETCH(int, k);
        QFETCH(int, lines);
        QFETCH(QString, text);
        QCOMPARE(importcounttext(k, lines), text);
    }

    void lines_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QList<QByteArray>>("lines");
        const QList<QByteArray> abc{"a", "", " b ", "c"};
        // Each of CR LF, LF and CR ends a line, and a final break adds no empty line.
        QTest::newRow("CR LF") << QByteArray("a\r\n\r\n b \r\nc\r\n") << abc;
        QTest::newRow("CR LF, no final break") << QByteArray("a\r\n\r\n b \r\nc") << abc;
        QTest::newRow("LF") << QByteArray("a\n\n b \nc\n") << abc;
        QTest::newRow("CR") << QByteArray("a\r\r b \rc") << abc;
        // "\n\r" is two breaks (LF, then CR), which is where the empty second line comes from;
        // "\r\n" is one.
        QTest::newRow("mixed") << QByteArray("a\n\r b \r\nc\r") << abc;
        QTest::newRow("an empty line at the end counts")
            << QByteArray("a\r\n\r\n") << QList<QByteArray>{"a", ""};
        QTest::newRow("empty") << QByteArray() << QList<QByteArray>{};
        // A single break is one empty line, while no bytes at all give no lines.
        QTest::newRow("only a break") << QByteArray("\r\n") << QList<QByteArray>{""};
    }

    void lines() {
        QFETCH(QByteArray, bytes);
        QFETCH(QList<QByteArray>, lines);
        const Ttextfile f = textfile(bytes);
        // Plain ASCII without a byte-order mark stays 8-bit.
        QCOMPARE(f.encoding(), Ttextencoding::bytes);
        QCOMPARE(f.count(), lines.size());
        for (qsizetype i = 0; i < lines.size(); ++i)
            QCOMPARE(f.bytesline(i), lines[i]);
        // The same lines in UTF-16.
        const Ttextfile u = textfile(utf16(QString::fromLatin1(bytes), true));
        QCOMPARE(u.count(), lines.size());
        for (qsizetype i = 0; i < lines.size(); ++i)
            QCOMPARE(u.textline(i, 0), QString::fromLatin1(lines[i]));
    }

    void encodings_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("encoding");
        const QString text = QStringLiteral("дом\r\nhouse\r\nżółw\r\n");
        // Charset 204 is the one set 1 uses below. Every "?" is dropped from the encoded bytes.
        QTest::newRow("8-bit") << encodetext(text, 204).replace("?", "") << int(Ttextencoding::bytes);
        QTest::newRow("UTF-8 with a mark") << "\xef\xbb\xbf" + text.toUtf8() << int(Ttextencoding::utf8);
        // Valid UTF-8 with non-ASCII bytes is recognised as UTF-8 even without a mark. The ASCII
        // row shows that pure ASCII is not.
        QTest::newRow("UTF-8 without a mark") << text.toUtf8() << int(Ttextencoding::utf8);
        QTest::newRow("UTF-16 little-endian") << utf16(text, true) << int(Ttextencoding::utf16le);
        QTest::newRow("UTF-16 big-endian") << utf16(text, false) << int(Ttextencoding::utf16be);
        QTest::newRow("ASCII") << QByteArray("a\r\nb\r\nc\r\n") << int(Ttextencoding::bytes);
    }

    // Each field goes to its set's code page; what a code page lacks is named once, with
    // the first line that holds it, and stored as "?".
    void encodings() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, encoding);
        const Ttextfile f = textfile(bytes);
        QCOMPARE(int(f.encoding()), encoding);
        // Three columns over three lines give one element. The first charset (204) is the one set
        // 1 text is encoded in, as the check on element1 shows; set 2 text here is plain ASCII.
        const Ttextelements elements(f, {textcolumnset1, textcolumnset2, textcolumnsound}, 204, 0,
                                     0, 238);
        if (encoding == int(Ttextencoding::bytes)) {
            // 8-bit text is taken byte for byte.
            QCOMPARE(elements.element(0).element1, f.bytesline(0));
            QVERIFY(elements.missingcharacters().isEmpty());
            return;
        }
        QCOMPARE(elements.count(), 1);
        const Telement e = elements.element(0);
        QCOMPARE(e.element1, encodetext(QStringLiteral("дом"), 204));
        QCOMPARE(e.element2, QByteArray("house"));
        QCOMPARE(e.sound, QStringLiteral("żółw").toUtf8());
        QVERIFY(elements.missingcharacters().isEmpty());

        // All of it in English sets: д, о, м are missing as set 1 text, ż and ł (not ó) as
        // set 2 text.
        const Ttextelements other(f, {textcolumnset1, textcolumnsound, textcolumnset2}, 0, 0, 0,
                                  238);
        // The two "?" stand for ż and ł; ó has a byte in this code page and stays.
        QCOMPARE(other.element(0).element2, QByteArray("?\xf3?w"));
        const QList<Tmissingcharacter> missing = other.missingcharacters();
        QCOMPARE(missing.size(), 5);
        QCOMPARE(missing[0].character, QStringLiteral("д"));
        QCOMPARE(missing[0].line, 1);
        QCOMPARE(missing[3].character, QStringLiteral("ż"));
        QCOMPARE(missing[3].line, 3);
        const QString question = missingcharactersquestion(missing);
        QVERIFY(question.startsWith(QStringLiteral("Do you really want to import data ?")));
        QVERIFY(question.contains(QStringLiteral("ż (line 3)")));
    }

    // 8-bit descriptions and sound paths: UTF-8 when valid, else the default code page;
    // stored as UTF-8 either way.
    void eightbitplaintexts() {
        const Ttextfile f = textfile("Pi\xb9tek\r\nPi\xc4\x85tek\r\n");
        QCOMPARE(f.encoding(), Ttextencoding::bytes);
        // One column makes each line its own element, so two lines give two elements.
        const Ttextelements e(f, {textcolumnsound}, 0, 0, 0, 238);
        QCOMPARE(e.count(), 2);
        QCOMPARE(e.element(0).sound, QStringLiteral("Piątek").toUtf8());
        QCOMPARE(e.element(1).sound, QStringLiteral("Piątek").toUtf8());
        const Ttextelements d(f, {textcolumndescription}, 0, 0, 0, 238);
        QCOMPARE(d.element(0).description, QStringLiteral("Piątek").toUtf8());
    }

    void badmark_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("error");
        QTest::newRow("UTF-8 mark, Latin-1 line")
            << QByteArray("\xef\xbb\xbf" "a\r\nb\r\nc\xe9\r\nd\r\n")
            << "The file x.txt begins with a UTF-8 byte-order mark, but line 3 is not UTF-8 text !";
        QByteArray lone = utf16(QStringLiteral("a\r\nb\r\n"), true);
        // 0xD800 in little-endian order is a high surrogate, and it is followed by 'x' instead of
        // a low surrogate, on the third line.
        lone += QByteArray("\x00\xd8", 2) + QByteArray("x\0", 2);
        QTest::newRow("UTF-16 mark, lone surrogate")
            << lone << "The file x.txt begins with a UTF-16 byte-order mark, but line 3 is not UTF-16 text !";
        QTest::newRow("UTF-16 mark, odd length")
            << utf16(QStringLiteral("a\r\nb"), true) + "x"
            << "The file x.txt begins with a UTF-16 byte-order mark, but line 2 is not UTF-16 text !";
    }

    void badmark() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, error);
        Ttextfile f;
        QString why;
        QVERIFY(!f.parse(bytes, QStringLiteral("x.txt"), why));
        QCOMPARE(why, error);
    }

    // Line r belongs to element r div k and holds the field at position r mod k.
    void elementsfromlines() {
        const Ttextfile f = textfile("1a\r\n1b\r\n2a\r\n2b\r\n3a\r\n3b\r\n");
        const Ttextelements straight(f, {textcolumnset1, textcolumnset2}, 0, 0, 0, 0);
        QCOMPARE(straight.count(), 3);
        QCOMPARE(straight.element(2).element1, QByteArray("3a"));
        QCOMPARE(straight.element(2).element2, QByteArray("3b"));
        QCOMPARE(straight.elementline(2), 5);
        // The column order decides which field each position fills: the first line of each group
        // now goes to set 2.
        const Ttextelements swapped(f, {textcolumnset2, textcolumnset1}, 0, 0, 0, 0);
        QCOMPARE(swapped.element(0).element2, QByteArray("1a"));
        const Ttextelements three(f, {textcolumnset1, textcolumnset2, textcolumntranscription}, 0, 0, 0, 0);
        QCOMPARE(three.count(), 2);
        QCOMPARE(three.element(1).element1, QByteArray("2b"));
        QCOMPARE(three.element(1).transcription, QByteArray("3b"));
        const Ttextfile odd = textfile("a\r\nb\r\nc\r\n");
        // Three lines do not divide into groups of two, so no element is made at all, not even
        // one.
        const Ttextelements misfit(odd, {1, 2}, 0, 0, 0, 0);
        QCOMPARE(misfit.count(), 0);
    }

    // Each value on one line: breaks become one blank; a description is its plain text.
    void exportvalues() {
        Ttextelement e;
        e.element1 = "two\r\nlines\nand\rmore";
        e.element2 = " it's \"quoted\" ";
        e.description = "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset238 Arial;}}\\f0 Pierwszy\\par "
                        "drugi \\'b9\\par\\par trzeci\\par}";
        e.sound = "/d/\xc5\xbc.wav";
        // CR LF, LF and CR each become one blank, keeping the value on one export line.
        QCOMPARE(textexportvalue(e, textcolumnset1, 0), QByteArray("two lines and more"));
        // Quotes and outer blanks pass through unchanged, with no quoting or trimming.
        QCOMPARE(textexportvalue(e, textcolumnset2, 0), QByteArray(" it's \"quoted\" "));
        // The RTF control words are dropped. Each \par becomes one blank, so \par\par gives two,
        // and \'b9 becomes that byte under charset 238.
        QCOMPARE(textexportvalue(e, textcolumndescription, 238),
                 QByteArray("Pierwszy drugi \xb9  trzeci"));
        QCOMPARE(textexportvalue(e, textcolumnsound, 0), e.sound);
        QCOMPARE(textexportvalue(e, textcolumntranscription, 0), QByteArray());
        QByteArray out;
        // Each chosen value is followed by CR LF, in the order of the column list, not the
        // element's field order.
        appendtextelement(out, e, {textcolumnsound, textcolumnset2}, 0);
        QCOMPARE(out, e.sound + "\r\n it's \"quoted\" \r\n");
        // An empty column list appends nothing, so the two line ends from the first call are all
        // there is.
        appendtextelement(out, e, {}, 0);
        QCOMPARE(out.count("\r\n"), 2);
    }

    // Any bytes: no crash, no hang; the lines found cover the file.
    void survivesdamage() {
        // Mixes a UTF-8 mark mid-file, UTF-16 bytes, UTF-8 Cyrillic and a trailing "\xd8\x00\xdc",
        // so the damage hits every way of decoding.
        QByteArray sample = "one\r\nein\r\n\xef\xbb\xbf\r\n" + utf16(QStringLiteral("żółw\r\n"), true) +
                            QStringLiteral("дом\r\n").toUtf8() + "\xd8\x00\xdc";
        QRandomGenerator random(16);
        QList<QByteArray> damaged;
        for (int round = 0; round < 3000; ++round) {
            QByteArray d = sample;
            for (int k = 0; k < 6 && !d.isEmpty(); ++k) {
                const qsizetype at = random.bounded(d.size());
                // One change in three removes up to five bytes; the others overwrite one byte with
                // any value.
                if (random.bounded(3) == 0) d.remove(at, random.bounded(1 + std::min<qsizetype>(5, d.size() - at)));
                else d[at] = char(random.bounded(256));
            }
            // Every third file gets a mark in front: FF FE on odd rounds, the UTF-8 mark on even
            // ones, so the mark checks see damaged bodies.
            if (round % 3 == 0) d.prepend(round % 2 ? "\xff\xfe" : "\xef\xbb\xbf");
            damaged << d;
        }
        QElapsedTimer timer;
        timer.start();
        for (const QByteArray& d : std::as_const(damaged)) {
            Ttextfile f;
            QString error;
            if (!f.parse(d, QStringLiteral("x"), error)) {
                // A rejected file's message always names a line.
                QVERIFY(error.contains(QStringLiteral("line")));
                continue;
            }
            // All five column ids, with set charsets 204 and 238, so every field kind is decoded
            // from damaged lines.
            const Ttextelements e(f, {1, 2, 3, 4, 5}, 204, 238, 0, 0);
            for (qsizetype i = 0; i < e.count(); ++i)
                (void)e.element(i);
            (void)e.missingcharacters();
            for (qsizetype i = 0; i < f.count(); ++i)
                (void)f.textline(i, 238);
        }
        QVERIFY2(timer.elapsed() < 30000, "damaged files should not take long");
    }
};

QTEST_MAIN(TestTextFile)
#include "tst_textfile.moc"

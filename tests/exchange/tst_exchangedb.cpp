// Exchange files against the database: a base out and back in through both formats,
// byte for byte; the all-or-nothing import; whose shortcut sets a header may name; what
// happens without a current base or with a file that cannot be written.
#include "app/codepages.h"
#include "exchange/columnlist.h"
#include "exchange/exchangedb.h"
#include "exchange/exchangetext.h"
#include "knowledge/myelements.h"
#include "knowledge/rtf.h"
#include "support/elementcountcheck.h"
#include "support/testdatabase.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QTextDocument>

namespace {

// The five text columns come first, then the sixteen learning-state columns, eight per direction.
// A Row holds its values in this same order.
const QStringList textcolumns = {"ELEMENT1", "ELEMENT2", "TRANSCRIPTION", "SOUND", "DESCRIPTION"};
const QStringList statecolumns = {
    "STATUS1", "CURRENTREPETITION1", "STAGE1", "NEXTACTIVITY1", "REPETITION1", "INITIALVALUE1",
    "FIRSTANSWER1", "SECONDANSWER1", "STATUS2", "CURRENTREPETITION2", "STAGE2", "NEXTACTIVITY2",
    "REPETITION2", "INITIALVALUE2", "FIRSTANSWER2", "SECONDANSWER2"};

// An element as 21 column values (texts, then the learning state); a null QVariant is NULL.
using Row = QVariantList;

// Texts default to empty bytes and the state to zeros. State positions 3 and 11, NEXTACTIVITY1 and
// NEXTACTIVITY2, get 0.0, because readrows and asread treat these two as the only fractional
// columns.
Row row(const QVariant& e1, const QVariant& e2, const QVariant& tr = QByteArray(),
        const QVariant& so = QByteArray(), const QVariant& de = QByteArray()) {
    Row r{e1, e2, tr, so, de};
    for (int i = 0; i < 16; ++i)
        r << QVariant(i % 8 == 3 ? QVariant(0.0) : QVariant(0));
    return r;
}

// A base of the user with the given set charsets; the session settings stay NULL.
int makebase(TVdatamodule& dm, const QString& name, int set1charset = 0, int set2charset = 0) {
    // Returns the new base's id. The set names, fonts, sizes and note color are fixed values, so
    // the round trip can check that they arrive in the target base.
    return dm.executeinsert(
        QStringLiteral("INSERT INTO LXBASES(USERID,PARENTFOLDERID,NAME,SET1NAME,SET2NAME,SET1FONTNAME,"
                       "SET2FONTNAME,SET1CHARSET,SET2CHARSET,SET1FONTSIZE,SET2FONTSIZE,"
                       "TRANSCRIPTIONFONTNAME,NOTECOLOR,SET1BKGTRANSPARENT) "
                       "VALUES(?,0,?,?,?,'Tahoma','Arial',?,?,20,18,'Doulos SIL',?,1)"),
        {dm.currentuserid, name, QStringLiteral("Russian \u0436"), QStringLiteral("Polish"),
         set1charset, set2charset, 13826297});
}

// Ids count up from firstid, but ORDERID counts down from rows.size() to 1, so the first row given
// sorts last. For three rows the ids are 1000, 1001 and 1002 with orders 3, 2 and 1. All rows go
// in one transaction, committed at the end.
void insertrows(TVdatamodule& dm, int baseid, const QList<Row>& rows, int firstid = 1000) {
    const QString sql = QStringLiteral("INSERT INTO LXELEMENTS(ID,BASEID,ORDERID,") +
                        (textcolumns + statecolumns).join(u',') + QStringLiteral(") VALUES(?,?,?") +
                        QStringLiteral(",?").repeated(21) + QStringLiteral(")");
    FbTransaction tra(dm.database);
    for (int i = 0; i < rows.size(); ++i)
        QVERIFY(!dm.executequery(sql, SqlParams{firstid + i, baseid, rows.size() - i} + rows[i]));
    tra.commit();
}

// The base's elements in ORDERID order as they read back: NULL as '' and 0.
QList<Row> readrows(TVdatamodule& dm, int baseid, QList<int>* orders = nullptr) {
    QList<Row> rows;
    // Column 0 is ORDERID, columns 1 to 5 are the texts read as raw bytes, and columns 6 to 21 are
    // the state.
    FbStatement q(dm.database, QStringLiteral("SELECT ORDERID,") + (textcolumns + statecolumns).join(u',') +
                                   QStringLiteral(" FROM LXELEMENTS WHERE BASEID=? ORDER BY ORDERID"));
    q.open({baseid});
    while (q.fetch()) {
        if (orders) *orders << int(q.toint64(0));
        Row r;
        for (int i = 1; i <= 5; ++i)
            r << q.tobytes(i);
        for (int i = 6; i < 22; ++i)
            r << ((i - 6) % 8 == 3 ? QVariant(q.todouble(i)) : QVariant(int(q.toint64(i))));
        rows << r;
    }
    return rows;
}

// What a row reads back as after a round trip: NULL as '' and 0.
Row asread(Row r) {
    // Here i % 8 == 0 with i at least 5 picks indexes 8 and 16, the same NEXTACTIVITY places that
    // (i - 5) % 8 == 3 picks below.
    for (int i = 0; i < r.size(); ++i)
        if (r[i].isNull()) r[i] = i < 5 ? QVariant(QByteArray()) : i % 8 == 0 ? QVariant(0.0) : QVariant(0);
    for (int i = 0; i < 5; ++i)
        r[i] = r[i].typeId() == QMetaType::QString ? r[i].toString().toUtf8() : r[i].toByteArray();
    for (int i = 5; i < r.size(); ++i)
        r[i] = (i - 5) % 8 == 3 ? QVariant(r[i].toDouble()) : QVariant(r[i].toInt());
    return r;
}

// The element counts of a base: (direction, status, due day) -> elements.
QMap<QString, int> counts(TVdatamodule& dm, int baseid) {
    // The due row in failsasawhole, with STATUS1 2 and NEXTACTIVITY1 45000.5, appears as key
    // 0/2/45001. Groups that sum to 0 are left out, so an emptied base gives an empty map.
    QMap<QString, int> m;
    FbStatement q(dm.database, QStringLiteral("SELECT DIRECTION,STATUS,DUEDAY,SUM(ELEMENTS) FROM "
                                              "LXELEMENTCOUNTS WHERE BASEID=? GROUP BY 1,2,3"));
    q.open({baseid});
    while (q.fetch())
        if (q.toint64(3) != 0)
            m.insert(QStringLiteral("%1/%2/%3").arg(q.toint64(0)).arg(q.toint64(1)).arg(q.toint64(2)),
                     int(q.toint64(3)));
    return m;
}

QByteArray readfile(const QString& path) {
    QFile f(path);
    // A file that cannot be opened reads as the text <missing>, which no expected content matches,
    // not even an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

Tlkfcontent readlkf(const QString& path, int defaultcharset = 0) {
    Tlkfcontent c;
    // The whole file is parsed at once, and readable() and errortext() tell whether that worked.
    c.parse(readfile(path), defaultcharset);
    return c;
}

// These are default-constructed options. lkfroundtrip needs every part back, so the defaults must
// choose every part for both export and import.
const Tlkfoptions everything;

} // namespace

class TestExchangeDb : public QObject {
    Q_OBJECT

private slots:
    // Each row lists the source base's elements and its two set charsets.
    void lkfroundtrip_data() {
        QTest::addColumn<QList<Row>>("rows");
        QTest::addColumn<int>("charset1");
        QTest::addColumn<int>("charset2");
        QByteArray all;
        // Every byte from 0x20 up, 224 in all, fills the set texts and the description, while the
        // sound stays empty.
        for (int b = 0x20; b <= 0xFF; ++b)
            all.append(char(b));
        QTest::newRow("Russian and Polish")
            << QList<Row>{row(encodetext(QStringLiteral("Съешь же ещё"), 204),
                              encodetext(QStringLiteral("Zażółć gęślą jaźń"), 238),
                              encodetext(QStringLiteral("[sjeʃ]"), 0))}
            << 204 << 238;
        QTest::newRow("bytes 0x20 to 0xFF") << QList<Row>{row(all, all, all.left(255), QByteArray(), all)}
                                            << 238 << 238;
        // Texts are NULL or empty, and state indexes 6, 9, 12, 15 and 18 are set to NULL. All must
        // come back as '' and 0.
        Row nulls = row(QVariant(), QByteArray(), QVariant(), QVariant(), QVariant());
        for (int i = 5; i < 21; ++i)
            if (i % 3 == 0) nulls[i] = QVariant();
        QTest::newRow("empty and NULL") << QList<Row>{nulls, row(QByteArray(), QVariant())} << 0 << 0;
        // Leading and trailing blanks and apostrophes must pass through the file format unchanged.
        QTest::newRow("apostrophes and outer blanks")
            << QList<Row>{row("  it's  ", "'", " ' ", QStringLiteral(" /home/it's/ä.wav "), "''")}
            << 0 << 0;
        // An RTF description spread over lines with mixed CRLF and LF and with blank lines. The
        // file must carry it without losing or adding a line end.
        QTest::newRow("multi-line RTF")
            << QList<Row>{row("a", "b", QByteArray(), QByteArray(),
                              "{\\rtf1\\ansi\r\n{\\fonttbl{\\f0 Arial;}}\\f0 one\\par\r\nused\\par\n"
                              "two\\par\r\n}\r\n"),
                          row("c", "d", QByteArray(), QByteArray(), "{\\rtf1 x\\par\r\n\r\n\r\ny}")}
            << 0 << 0;
        Row state = row("s", "t");
        // The values sit at the ends of the 16-bit and 32-bit ranges. The two doubles fall on
        // NEXTACTIVITY1 and NEXTACTIVITY2.
        const QVariantList values{2, 1, 3, 39427.5, 70000, 75, -4, 9, 3, 0, 9, 45000.0625, 32767, -32768, 2147483647, -2147483647 - 1};
        for (int i = 0; i < 16; ++i)
            state[5 + i] = values[i];
        QTest::newRow("learning state at the limits") << QList<Row>{state} << 0 << 0;
    }

    // Every byte of every text and every state value as read comes back, whatever the
    // locale's decimal separator; the elements come in file order with new ids.
    void lkfroundtrip() {
        QFETCH(QList<Row>, rows);
        QFETCH(int, charset1);
        QFETCH(int, charset2);
        TestDatabase t;
        TVdatamodule& dm = t.dm();
        dm.currentuserid = t.adduser("ana");
        const int source = makebase(dm, QStringLiteral("Source's \u0436"), charset1, charset2);
        const int target = makebase(dm, QStringLiteral("Target"));
        insertrows(dm, source, rows);
        // The target already holds an element with id 5000. Afterwards only the file's elements
        // are found, so the import replaces what was there.
        insertrows(dm, target, {row("old", "alt")}, 5000);

        const QLocale before;
        // A German locale writes decimals with a comma, so exporting and parsing under it proves
        // that the fractions survive. The old locale is restored before the checks, so a failing
        // check cannot leave it set for later tests.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const QString path = t.folder().file("base.lkf");
        const Texchangeoutcome out = exportlkf(dm, source, path, everything, rows.size());
        QVERIFY2(out.done, qPrintable(out.error));
        const Tlkfcontent c = readlkf(path);
        QLocale::setDefault(before);
        QVERIFY2(c.readable(), qPrintable(c.errortext()));
        QVERIFY(c.headercomplete());
        QCOMPARE(c.count(), rows.size());

        // Passing the header brings the source's base parameters along. importelements returns
        // done or an error text.
        const Texchangeoutcome in =
            importelements(dm, target, Tlkfimportsource(c, everything), &c.header());
        QVERIFY2(in.done, qPrintable(in.error));
        QList<int> orders;
        const QList<Row> back = readrows(dm, target, &orders);
        QCOMPARE(back.size(), rows.size());
        for (int i = 0; i < rows.size(); ++i) {
            // ORDERID is renumbered from 1 in file order.
            QCOMPARE(orders[i], i + 1);
            // The source's rows were inserted in reverse order.
            QCOMPARE(back[i], asread(rows[rows.size() - 1 - i]));
        }
        dm.sharedquery1.open("SELECT MIN(ID) AS M FROM LXELEMENTS WHERE BASEID=?", {target});
        // The source's ids run from 1000 to 1000 + n - 1, so a minimum of at least 1000 + n shows
        // that the target got fresh ids and not copies.
        QVERIFY(dm.sharedquery1.field("M").asinteger() >= 1000 + rows.size());
        dm.sharedquery1.close();
        // Compares the element counts of both bases as of day 45000. An empty answer means they
        // agree.
        const QString differ = elementcountsdiffer(dm, {source, target}, 45000);
        QVERIFY2(differ.isEmpty(), qPrintable(differ));

        // The base parameters came along, NULL session settings as 0.
        TBaseSets s;
        QVERIFY(getbasesets(dm, target, s));
        QCOMPARE(s.name, QStringLiteral("Source's \u0436"));
        QCOMPARE(s.set1name, QStringLiteral("Russian \u0436"));
        QCOMPARE(s.set1charset, charset1);
        QCOMPARE(s.set2charset, charset2);
        QCOMPARE(s.transcriptionfontname, QStringLiteral("Doulos SIL"));
        dm.sharedquery1.open("SELECT NOTECOLOR,SET1BKGTRANSPARENT,ELEMENTSINGROUP,LEARNINGDIRECTION "
                             "FROM LXBASES WHERE ID=?",
                             {target});
        QCOMPARE(dm.sharedquery1.field("NOTECOLOR").asinteger(), 13826297);
        QCOMPARE(dm.sharedquery1.field("SET1BKGTRANSPARENT").asinteger(), 1);
        QVERIFY(!dm.sharedquery1.field("ELEMENTSINGROUP").isnull());
        QCOMPARE(dm.sharedquery1.field("ELEMENTSINGROUP").asinteger(), 0);
        dm.sharedquery1.close();
    }

    // The options: what an export starts with, what an unchosen part writes, and what an
    // import of a file without parts does.
    void options() {
        TestDatabase t;
        TVdatamodule& dm = t.dm();
        dm.currentuserid = t.adduser("ana");
        const int base = makebase(dm, "B");
        Row withstate = row("a", "b", QByteArray(" "), QByteArray(), QByteArray());
        withstate[5] = 2;
        withstate[8] = 39427.5;
        insertrows(dm, base, {withstate, row("c", "d", QByteArray(), QVariant(), QByteArray("{x}"))});
        // Counts what an export could write: a description of {x} counts, a transcription of one
        // blank does not, and a NULL sound counts as nothing.
        const Texportcounts n = exportcounts(dm, base);
        QCOMPARE(n.elements, 2);
        QCOMPARE(n.descriptions, 1);
        QCOMPARE(n.transcriptions, 0); // a blank is no transcription
        QCOMPARE(n.sounds, 0);

        const QString path = t.folder().file("b.lkf");
        QVERIFY(exportlkf(dm, base, path, {false, false, false, false, false}, 2).done);
        // With no option chosen, only the set blocks are written, with CRLF line ends, in ORDERID
        // order. c and d come first because insertrows gave the second row the lower order.
        QCOMPARE(readfile(path), QByteArray("<S1>\r\nc\r\n</S1>\r\n<S2>\r\nd\r\n</S2>\r\n"
                                            "<S1>\r\na\r\n</S1>\r\n<S2>\r\nb\r\n</S2>\r\n"));

        // Progress and description in the file, imported with them unchosen.
        QVERIFY(exportlkf(dm, base, path, {true, false, false, true, false}, 2).done);
        const Tlkfcontent c = readlkf(path);
        QCOMPARE(c.present(), (Tlkfoptions{true, false, false, true, false}));
        // The elements come back as bare set texts with zero state.
        QVERIFY(importelements(dm, base, Tlkfimportsource(c, {false, false, false, false, false}), nullptr).done);
        const QList<Row> back = readrows(dm, base);
        QCOMPARE(back[1], asread(row("a", "b")));
        QCOMPARE(back[0], asread(row("c", "d")));

        // An empty base with no options gives an empty file, which empties a base.
        const int empty = makebase(dm, "E");
        QVERIFY(exportlkf(dm, empty, path, {false, false, false, false, false}, 0).done);
        QCOMPARE(readfile(path), QByteArray());
        const Tlkfcontent none = readlkf(path);
        QVERIFY(none.readable());
        QVERIFY(importelements(dm, base, Tlkfimportsource(none, everything), nullptr).done);
        QVERIFY(readrows(dm, base).isEmpty());
        // The counts go with the elements, so none remain.
        QVERIFY(counts(dm, base).isEmpty());
    }

    // Each case breaks the third element, or the header, of a three-element file, and the error
    // must start with the given message.
    void failsasawhole_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("message");
        QTest::newRow("text too long")
            << "long" << "Cannot import element 3 (line 13): the set 1 text takes 513 bytes, but at most 512 fit. Nothing was imported !";
        // 40000 is the thirteenth state value, REPETITION2, and it needs more than 16 bits.
        QTest::newRow("state out of range")
            << "range" << "Cannot import element 3 (line 13): the learning progress value REPETITION2 is 40000, outside -32768 to 32767. Nothing was imported !";
        QTest::newRow("header name too long")
            << "header" << "The base parameters cannot be imported: NAME takes 256 bytes, but at most 255 fit. Nothing was imported !";
        QTest::newRow("refused by the database")
            << "database" << "The import failed at element 3 (line 13): ";
        // A cancel gives no message. The callback refuses only the final report, at 100 percent.
        QTest::newRow("cancelled at the last element") << "cancel" << QString();
    }

    // An import that fails anywhere, down to its last element, changes nothing: neither
    // the elements, nor their counts, nor the base.
    void failsasawhole() {
        QFETCH(QString, how);
        QFETCH(QString, message);
        TestDatabase t;
        TVdatamodule& dm = t.dm();
        dm.currentuserid = t.adduser("ana");
        const int base = makebase(dm, "B");
        Row due = row("due", "x");
        due[5] = 2;
        due[8] = 45000.5;
        insertrows(dm, base, {due, row("new", "y")});
        const QList<Row> rowsbefore = readrows(dm, base);
        const QMap<QString, int> countsbefore = counts(dm, base);
        // due has STATUS1 2 and NEXTACTIVITY1 45000.5, counted under direction 0, status 2 and day
        // 45001.
        QCOMPARE(countsbefore.value("0/2/45001"), 1);

        QByteArray third = "<S1>\r\nlast\r\n</S1>\r\n";
        if (how == "long") third = "<S1>\r\n" + QByteArray(513, 'x') + "\r\n</S1>\r\n";
        if (how == "range") third += "<LE>\r\n0;0;0;0;0;0;0;0;0;0;0;0;40000;0;0;0;\r\n</LE>\r\n";
        if (how == "database") {
            // The trigger refuses only the element whose set 1 text is 'last', so the two before
            // it reach the database and must be undone.
            dm.database.execute("CREATE EXCEPTION LXTESTREFUSED 'refused for the test'");
            dm.database.execute("CREATE TRIGGER LXTESTREFUSE FOR LXELEMENTS BEFORE INSERT AS BEGIN "
                                "IF (NEW.ELEMENT1 = 'last') THEN EXCEPTION LXTESTREFUSED; END");
        }
        // Element one's LE line has empty fields between semicolons, and the parse must still
        // succeed.
        QByteArray file = "<S1>\r\none\r\n</S1>\r\n<LE>\r\n2;0;1;45100;0;0;;;3;0;0;0;0;0;;;\r\n</LE>\r\n"
                          "<S1>\r\ntwo\r\n</S1>\r\n<S2>\r\nzwei\r\n</S2>\r\n" + third;
        if (how == "header") {
            // Every header column is written empty except NAME, which gets 256 bytes, one more
            // than fits.
            QByteArray h = "<BASE>\r\n";
            for (const Tlkfcolumn& c : lkfheadercolumns())
                h += QByteArray("<") + c.name + ">\r\n" +
                     (QByteArrayView(c.name) == "NAME" ? QByteArray(256, 'n') : QByteArray()) +
                     "\r\n</" + c.name + ">\r\n";
            file = h + "</BASE>\r\n" + file;
        }
        Tlkfcontent c;
        c.parse(file, 0);
        QVERIFY2(c.readable(), qPrintable(c.errortext()));
        QCOMPARE(c.count(), 3);
        int calls = 0;
        // Counts the progress reports. Only in the cancel case does it answer false, at 100
        // percent.
        const Tprogress progress = [&](int percent) {
            ++calls;
            return !(how == "cancel" && percent == 100);
        };
        const Texchangeoutcome r = importelements(dm, base, Tlkfimportsource(c, everything),
                                                  how == "header" ? &c.header() : nullptr, progress);
        QVERIFY(!r.done);
        QCOMPARE(r.cancelled, how == "cancel");
        QVERIFY2(r.error.startsWith(message), qPrintable(r.error));
        if (how == "database") QVERIFY(r.error.contains("refused for the test"));
        // The header is checked before any element, so that failure comes with no progress report
        // at all.
        QCOMPARE(calls > 0, how != "header");
        // All three checks compare with the state read before the import.
        QCOMPARE(readrows(dm, base), rowsbefore);
        QCOMPARE(counts(dm, base), countsbefore);
        TBaseSets s;
        QVERIFY(getbasesets(dm, base, s));
        QCOMPARE(s.name, QStringLiteral("B"));
    }

    // Another copy of the program adding elements while an import writes: the import's
    // ids were taken as one block beforehand, so neither collides with the other.
    void anothercopyaddsduringimport() {
        TestDatabase t;
        TVdatamodule& dm = t.dm();
        dm.currentuserid = t.adduser("ana");
        const int base = makebase(dm, "B");
        const int elsewhere = makebase(dm, "C");
        // A second data module on the same database, opened the way another copy of the program
        // would open it.
        TVdatamodule other(t.folder().path());
        QVERIFY(other.openconnection());
        other.currentuserid = dm.currentuserid;

        QByteArray file;
        for (int i = 0; i < 50; ++i)
            file += "<S1>\r\nword" + QByteArray::number(i) + "\r\n</S1>\r\n";
        Tlkfcontent c;
        c.parse(file, 0);
        QCOMPARE(c.count(), 50);
        QList<int> added;
        const Tprogress progress = [&](int percent) {
            // This fires at 20, 40, 60 and 80 percent and adds one element to the other base each
            // time. The count of 4 below needs each of these reported once.
            if (percent > 10 && percent < 100 && percent % 20 == 0) {
                Myelement e;
                e.element1 = "added " + QByteArray::number(percent);
                added << addelement(other, elsewhere, e);
            }
            return true;
        };
        const Texchangeoutcome r = importelements(dm, base, Tlkfimportsource(c, everything), nullptr, progress);
        QVERIFY2(r.done, qPrintable(r.error));
        QCOMPARE(added.size(), 4);
        QVERIFY(!added.contains(0));
        QCOMPARE(readrows(dm, base).size(), 50);
        // 54 rows, the 50 imported plus the 4 added, with 54 distinct ids, so no id was handed out
        // twice.
        FbStatement q(dm.database, QStringLiteral("SELECT COUNT(*),COUNT(DISTINCT ID) FROM LXELEMENTS "
                                                  "WHERE BASEID IN (?,?)"));
        q.open({base, elsewhere});
        QVERIFY(q.fetch());
        QCOMPARE(q.toint64(0), 54);
        QCOMPARE(q.toint64(1), 54);
    }

    // A header's shortcut sets are kept only when they are the learner's own.
    void shortcutownership() {
        TestDatabase t;
        TVdatamodule& dm = t.dm();
        const int other = t.adduser("bob");
        dm.currentuserid = t.adduser("ana");
        // executeinsert returns the new row's id. One set belongs to ana and the other to bob.
        const int own = dm.executeinsert("INSERT INTO LXMAPPING(USERID,NAME,CHARSETOUTPUT) VALUES(?,?,0)",
                                         {dm.currentuserid, QStringLiteral("mine")});
        const int foreign = dm.executeinsert("INSERT INTO LXMAPPING(USERID,NAME,CHARSETOUTPUT) VALUES(?,?,0)",
                                             {other, QStringLiteral("bob's")});
        const int base = makebase(dm, "B");
        Tlkfheader h;
        h.texts[0] = "Imported";
        // Header numbers are found by column name. texts[0] becomes the base name, as the check
        // for Imported shows.
        h.numbers[lkfheaderindex("SET1DEFAULTSHORTCUTSID")] = own;
        h.numbers[lkfheaderindex("SET2DEFAULTSHORTCUTSID")] = foreign;
        Tlkfcontent none;
        // An empty file imports no elements but still applies the header.
        none.parse(QByteArray(), 0);
        QVERIFY(importelements(dm, base, Tlkfimportsource(none, everything), &h).done);
        TBaseSets s;
        QVERIFY(getbasesets(dm, base, s));
        QCOMPARE(s.name, QStringLiteral("Imported"));
        QCOMPARE(s.set1shortcuts, own);
        // Bob's set id is replaced by 0, not kept.
        QCOMPARE(s.set2shortcuts, 0);
    }

    // Without a current base, or with someone else's, nothing is read or written.
    void nocurrentbase() {
        TestDatabase t;
        TVdatamodule& dm = t.dm();
        dm.currentuserid = t.adduser("bob");
        const int bobs = makebase(dm, "Bob's");
        insertrows(dm, bobs, {row("a", "b")});
        dm.currentuserid = t.adduser("ana");
        const QString path = t.folder().file("x.lkf");
        Tlkfcontent none;
        none.parse(QByteArray(), 0);
        // Base 0 and another user's base are both refused with the same message by both exports
        // and by the import, and no file is created.
        for (int base : {0, bobs}) {
            QCOMPARE(exportlkf(dm, base, path, everything, 0).error, nobasemessage());
            QCOMPARE(exporttext(dm, base, path, {1, 2}, 0).error, nobasemessage());
            QCOMPARE(importelements(dm, base, Tlkfimportsource(none, everything), nullptr).error,
                     nobasemessage());
        }
        QVERIFY(!QFile::exists(path));
        QCOMPARE(readrows(dm, bobs).size(), 1);
        QVERIFY(nobasemessage().startsWith("There is no active base !"));
    }

    // A file that cannot be written says so and why; a cancelled export leaves the old
    // file as it was.
    void exportfailures() {
        TestDatabase t;
        TVdatamodule& dm = t.dm();
        dm.currentuserid = t.adduser("ana");
        const int base = makebase(dm, "B");
        QList<Row> rows;
        for (int i = 0; i < 300; ++i)
            rows << row(QByteArray::number(i), "x");
        insertrows(dm, base, rows);

        // In a folder that does not exist, the export fails with the file name followed by a
        // reason.
        const QString missing = t.folder().file("no such folder/b.lkf");
        const Texchangeoutcome r = exportlkf(dm, base, missing, everything, 300);
        QVERIFY(!r.done);
        QVERIFY2(r.error.startsWith("The file " + missing + " cannot be written: "), qPrintable(r.error));

        const QString path = t.folder().file("b.txt");
        t.folder().writefile("b.txt", "old contents");
        // Answers false from 50 percent on, which cancels the export.
        const Tprogress stop = [](int percent) { return percent < 50; };
        const Texchangeoutcome c = exporttext(dm, base, path, {1, 2}, 300, stop);
        // A cancel is neither done nor an error.
        QVERIFY(c.cancelled && !c.done && c.error.isEmpty());
        QCOMPARE(readfile(path), QByteArray("old contents"));
        // Only one file matching b.txt*, hidden ones included, is left, so the cancelled export
        // leaves nothing beside the old file.
        QCOMPARE(QDir(t.folder().path()).entryList({"b.txt*"}, QDir::Files | QDir::Hidden).size(), 1);
        QVERIFY(exportlkf(dm, base, path, everything, 300, stop).cancelled);
        QCOMPARE(readfile(path), QByteArray("old contents"));

        QByteArray bytes;
        QString error;
        QVERIFY(!readwholefile(t.folder().file("nothing.lkf"), bytes, error));
        QVERIFY2(error.startsWith("The file " + t.folder().file("nothing.lkf") + " cannot be read: "),
                 qPrintable(error));
        // A folder path cannot be read as a file either.
        QVERIFY(!readwholefile(t.folder().path(), bytes, error));
    }

    // Text export then import gives back the set texts, transcription and sound path
    // byte for byte, and the description's plain text on one line.
    void textroundtrip() {
        TestDatabase t;
        TVdatamodule& dm = t.dm();
        dm.currentuserid = t.adduser("ana");
        dm.defaultcharset = 238;
        const int base = makebase(dm, "B", 204, 238);
        QTextDocument document;
        document.setPlainText(QStringLiteral("Pierwszy akapit\nDrugi, żółty"));
        // Two paragraphs stored as RTF. The text export writes their plain text joined by a blank.
        const QByteArray description = documenttortf(document);
        const QList<Row> rows{
            row(encodetext(QStringLiteral("  Съешь  "), 204), "it's \"x\"", "[a\xe6]",
                QStringLiteral("/home/ana/dźwięk.wav"), description),
            row(QByteArray(), "\xb9\xe6", QByteArray(), QVariant(), QVariant()),
        };
        insertrows(dm, base, rows);
        const QString path = t.folder().file("b.txt");
        // Columns are written in this order, not the table's, and the import below is given the
        // same list to put each value back.
        const QList<int> columns{textcolumnsound, textcolumnset1, textcolumnset2,
                                 textcolumntranscription, textcolumndescription};
        QVERIFY(exporttext(dm, base, path, columns, 2).done);
        const QByteArray bytes = readfile(path);
        // Ten CRLFs for two elements of five columns each.
        QCOMPARE(bytes.count("\r\n"), 10);
        QVERIFY(bytes.contains("\r\nPierwszy akapit Drugi, \xbf\xf3\xb3ty\r\n"));

        Ttextfile f;
        QString error;
        QVERIFY(f.parse(bytes, path, error));
        const Ttextelements elements(f, columns, 204, 238, 0, dm.defaultcharset);
        QCOMPARE(elements.count(), 2);
        QVERIFY(importelements(dm, base, Ttextimportsource(elements), nullptr).done);
        const QList<Row> back = readrows(dm, base);
        for (int i = 0; i < 2; ++i) {
            // The export follows ORDERID, which reverses the inserted rows, so back[i] matches
            // rows[1 - i].
            const Row want = asread(rows[1 - i]);
            for (int k = 0; k < 4; ++k)
                QCOMPARE(back[i][k], want[k]);
            // Only the description's plain text survives, paragraphs joined by a blank. The second
            // element had no description.
            QCOMPARE(rtftoplaintext(back[i][4].toByteArray()),
                     i == 1 ? QStringLiteral("Pierwszy akapit Drugi, żółty") : QString());
            // The text format carries no learning state, so every state value comes back as 0.
            for (int k = 5; k < 21; ++k)
                QCOMPARE(back[i][k].toDouble(), 0.0);
        }
    }

    // A Unicode file lands in each set's code page.
    void unicodetextintosets() {
        TestDatabase t;
        TVdatamodule& dm = t.dm();
        dm.currentuserid = t.adduser("ana");
        const int base = makebase(dm, "B", 204, 238);
        Ttextfile f;
        QString error;
        // The UTF-8 byte order mark marks the file as Unicode, and each line holds one column
        // value of the single element.
        QVERIFY(f.parse("\xef\xbb\xbf" + QStringLiteral("дом\r\nżółw\r\nnote ü\r\n").toUtf8(), "u.txt", error));
        const Ttextelements elements(f, {textcolumnset1, textcolumnset2, textcolumndescription}, 204, 238, 0, 0);
        // Every character exists in the code page of its set, so none is reported missing.
        QVERIFY(elements.missingcharacters().isEmpty());
        QVERIFY(importelements(dm, base, Ttextimportsource(elements), nullptr).done);
        const QList<Row> back = readrows(dm, base);
        // Set 1 text is stored in charset 204 and set 2 text in 238, the two charsets given to
        // Ttextelements.
        QCOMPARE(back[0][0].toByteArray(), encodetext(QStringLiteral("дом"), 204));
        QCOMPARE(back[0][1].toByteArray(), encodetext(QStringLiteral("żółw"), 238));
        QCOMPARE(rtftoplaintext(back[0][4].toByteArray()), QStringLiteral("note ü"));
    }
};

QTEST_MAIN(TestExchangeDb)
#include "tst_exchangedb.moc"

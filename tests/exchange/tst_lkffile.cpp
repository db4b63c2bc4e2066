// The exchange file on its own: what the writer puts down, and what the reader makes of
// files written by hand (header tags in any case, sections in some elements only, every
// kind of line end, damaged files).
#include "exchange/lkffile.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTest>

namespace {

// Each call parses into a fresh Tlkfcontent and returns it by value, so no state carries from one
// case to the next. The default charset 238 is the one namesandpaths passes explicitly.
Tlkfcontent parsed(const QByteArray& bytes, int charset = 238) {
    Tlkfcontent c;
    c.parse(bytes, charset);
    return c;
}

// A complete header in the file's order, each value as given (default: the tag's number).
QByteArray headerlines(const QHash<QByteArray, QByteArray>& values = {}, bool lowercase = false) {
    QByteArray h = "<BASE>\r\n";
    // Counts only the non-text columns, so each number column defaults to its 1-based place among
    // them. For example, ELEMENTSINGROUP gets 37 and LEARNINGDIRECTION gets 32, which header_data
    // and header rely on.
    int n = 0;
    for (const Tlkfcolumn& c : lkfheadercolumns()) {
        QByteArray tag = c.name;
        if (lowercase) tag = tag.toLower();
        // The default argument is built before the lookup, so ++n runs for every number column
        // even when values overrides it. Overriding one column therefore never shifts the numbers
        // of the columns after it.
        const QByteArray value = values.value(c.name, c.kind == Tlkfkind::text
                                                          ? QByteArray("text ") + c.name
                                                          : QByteArray::number(++n));
        // Each tag takes three CR LF lines (open, value, close). With <BASE> and </BASE> this
        // gives the 2 + 44 * 3 line ends checked in writesthedocumentedlayout.
        h += "<" + tag + ">\r\n" + value + "\r\n</" + tag + ">\r\n";
    }
    return h + "</BASE>\r\n";
}

} // namespace

class TestLkfFile : public QObject {
    Q_OBJECT

private slots:
    // The writer's bytes, checked against a file written out by hand.
    void writesthedocumentedlayout() {
        // The two blanks in element2, the apostrophe, the CR LF inside the RTF and the empty
        // transcription must all reach the file unchanged.
        Telement e;
        e.element1 = "it's";
        e.element2 = "  two  ";
        e.description = "{\\rtf1 a\\par\r\nb}";
        e.transcription = "";
        e.sound = "/s/\xc3\xa4.wav";
        // Each state writes eight values, so the progress line holds sixteen. state[0] fills the
        // first eight, and its 0 in the ninth field lets both answers print as 0.
        e.state[0] = {2, 1, 3, 39427.5, 4, 75, 0, 0, 0};
        // 0xC0 in the ninth field is why state[1]'s last two of its eight values come out empty
        // (";;;" at the end of the expected <LE> line).
        e.state[1] = {0, 0, 0, 0, 0, 0, 0, 0, 0xC0}; // both answers NULL
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        Tlkfwriter w(out);
        w.writeelement(e, {true, true, true, true, true});
        // A default element with only the fifth option still writes its <S1> and <S2> sections
        // with empty lines. The fifth option (baseparameters in header) adds no section to an
        // element.
        w.writeelement(Telement(), {false, false, false, false, true});
        QVERIFY(w.flush());
        // Sections come in the order S1, S2, DE, TR, SO, LE. An empty value is still an empty line
        // between its tags, and a value's own CR LF stands as is.
        QCOMPARE(out.data(), QByteArray("<S1>\r\nit's\r\n</S1>\r\n"
                                        "<S2>\r\n  two  \r\n</S2>\r\n"
                                        "<DE>\r\n{\\rtf1 a\\par\r\nb}\r\n</DE>\r\n"
                                        "<TR>\r\n\r\n</TR>\r\n"
                                        "<SO>\r\n/s/\xc3\xa4.wav\r\n</SO>\r\n"
                                        "<LE>\r\n2;1;3;39427.5;4;75;0;0;0;0;0;0;0;0;;;\r\n</LE>\r\n"
                                        "<S1>\r\n\r\n</S1>\r\n<S2>\r\n\r\n</S2>\r\n"));

        QBuffer h;
        h.open(QIODevice::WriteOnly);
        Tlkfwriter hw(h);
        // Only the first header value is set; every other tag must still be written with an empty
        // value line, as the checks on SET1NAME and ELEMENTSINGROUP show.
        std::array<QByteArray, lkfheadersize> values;
        values[0] = "Base";
        hw.writeheader(values);
        hw.flush();
        QVERIFY(h.data().startsWith("<BASE>\r\n<NAME>\r\nBase\r\n</NAME>\r\n<SET1NAME>\r\n\r\n</SET1NAME>\r\n"));
        QVERIFY(h.data().endsWith("<ELEMENTSINGROUP>\r\n\r\n</ELEMENTSINGROUP>\r\n</BASE>\r\n"));
        QCOMPARE(h.data().count("\r\n"), 2 + 44 * 3);
    }

    void dates_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("half day") << 39427.5 << QByteArray("39427.5");
        QTest::newRow("whole") << 45000.0 << QByteArray("45000");
        QTest::newRow("a time") << 45000.123456789 << QByteArray("45000.123456789");
        // 0.1 + 0.2 has no shorter decimal that reads back to the same double, so all seventeen
        // digits must be written.
        QTest::newRow("no shorter form") << 0.1 + 0.2 << QByteArray("0.30000000000000004");
    }

    // Dates keep every bit, whatever the locale's decimal separator.
    void dates() {
        QFETCH(double, value);
        QFETCH(QByteArray, text);
        // A default-constructed QLocale copies the current default, so `before` can be set back
        // afterwards.
        const QLocale before;
        // German uses a comma as its decimal separator, so a writer that followed the locale would
        // print "39427,5", which the reader rejects (see "date with a comma").
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        Telement e;
        e.state[1].nextactivity = value;
        const QByteArray line = lkfprogressline(e);
        // Restored before any QCOMPARE: a failing comparison returns at once and would otherwise
        // leave German as the default for the tests after this one.
        QLocale::setDefault(before);
        // nextactivity of state[1] is the twelfth value: eight from state[0], then state[1]'s
        // first three zeros, then the date, then its last four values.
        QCOMPARE(line, "0;0;0;0;0;0;0;0;0;0;0;" + text + ";0;0;0;0;");
        const Tlkfcontent c = parsed("<S1>\r\na\r\n</S1>\r\n<LE>\r\n" + line + "\r\n</LE>\r\n");
        QVERIFY(c.readable());
        // An exact double comparison: the text read back must give the very same bits.
        QCOMPARE(c.element(0).state[1].nextactivity, value);
    }

    // Files written by hand after the documented format.
    void reads_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QList<QByteArray>>("set1");
        QTest::addColumn<QList<QByteArray>>("set2");

        // Two elements, each with set 1 and set 2. The variants below change only the line ends,
        // the final break, and what surrounds the elements.
        const QByteArray two = "<S1>\r\none\r\n</S1>\r\n<S2>\r\neins\r\n</S2>\r\n"
                               "<S1>\r\ntwo\r\n</S1>\r\n<S2>\r\nzwei\r\n</S2>\r\n";
        const QList<QByteArray> s1{"one", "two"}, s2{"eins", "zwei"};
        QTest::newRow("CR LF") << two << s1 << s2;
        QTest::newRow("CR LF, no final break") << two.chopped(2) << s1 << s2;
        QByteArray lf = two;
        lf.replace("\r\n", "\n");
        QTest::newRow("LF") << lf << s1 << s2;
        QTest::newRow("LF, no final break") << lf.chopped(1) << s1 << s2;
        QByteArray cr = two;
        cr.replace("\r\n", "\r");
        QTest::newRow("CR") << cr << s1 << s2;
        QTest::newRow("CR, no final break") << cr.chopped(1) << s1 << s2;
        // One trailing blank line is accepted. Two are rejected (see "two blank lines at the end"
        // in unreadable_data).
        QTest::newRow("one blank line after the last element") << two + "\r\n" << s1 << s2;
        // An empty file is readable and holds no elements.
        QTest::newRow("empty file") << QByteArray() << QList<QByteArray>() << QList<QByteArray>();
        // An element may start with <S2>; its set 1 then reads as empty.
        QTest::newRow("set 2 only") << QByteArray("<S2>\r\nx\r\n</S2>\r\n<S2>\r\ny\r\n</S2>\r\n")
                                    << QList<QByteArray>{"", ""} << QList<QByteArray>{"x", "y"};
        // A closing tag straight after its opening tag gives an empty value.
        QTest::newRow("value on no line") << QByteArray("<S1>\r\n</S1>\r\n<S2>\r\nb\r\n</S2>\r\n")
                                          << QList<QByteArray>{""} << QList<QByteArray>{"b"};
        QTest::newRow("header after the elements")
            << two + headerlines() << s1 << s2;
        // The header lines inside a value are left out of it: the value keeps only the lines
        // around them, joined by the file's CR LF.
        QTest::newRow("header inside a value")
            << "<S1>\r\na\r\n" + headerlines() + "b\r\n</S1>\r\n<S2>\r\nc\r\n</S2>\r\n"
            << QList<QByteArray>{"a\r\nb"} << QList<QByteArray>{"c"};
    }

    void reads() {
        QFETCH(QByteArray, file);
        QFETCH(QList<QByteArray>, set1);
        QFETCH(QList<QByteArray>, set2);
        const Tlkfcontent c = parsed(file);
        QVERIFY2(c.readable(), qPrintable(c.errortext()));
        // Both lists have one entry per element, so the loop indexes them up to c.count().
        QCOMPARE(c.count(), set1.size());
        for (qsizetype i = 0; i < c.count(); ++i) {
            QCOMPARE(c.element(i).element1, set1[i]);
            QCOMPARE(c.element(i).element2, set2[i]);
        }
    }

    // A value over several lines comes back with its line ends as they stand in the file,
    // blanks included.
    void keepslineendsandblanks() {
        // The value mixes CR LF, LF and CR and ends in its own CR LF. Only the break just before
        // </DE> belongs to the file layout, so the value keeps that final CR LF.
        const QByteArray description = "{\\rtf1\\ansi \\par\r\nused\\par\nnext\rlast }\r\n";
        const Tlkfcontent c = parsed("<S1>\r\n  a b  \r\n</S1>\r\n<S2>\r\n\tx\r\n</S2>\r\n<DE>\r\n" +
                                     description + "\r\n</DE>\r\n<TR>\r\n \r\n</TR>\r\n");
        QVERIFY(c.readable());
        const Telement e = c.element(0);
        QCOMPARE(e.element1, QByteArray("  a b  "));
        QCOMPARE(e.element2, QByteArray("\tx"));
        QCOMPARE(e.description, description);
        // A single blank is a value in its own right, not an empty one.
        QCOMPARE(e.transcription, QByteArray(" "));
    }

    // The options a file offers follow the sections it holds anywhere, in any case.
    void sectionspresent() {
        // DE comes only in the second element and a lower-case <so> in the third. present() still
        // reports the third option even though the lower-case tag makes the file unreadable.
        const Tlkfcontent c = parsed("<S1>\r\na\r\n</S1>\r\n<S2>\r\nb\r\n</S2>\r\n"
                                     "<S1>\r\nc\r\n</S1>\r\n<S2>\r\nd\r\n</S2>\r\n<DE>\r\n{x}\r\n</DE>\r\n"
                                     "<S1>\r\ne\r\n</S1>\r\n<so>\r\nx\r\n</so>\r\n");
        QVERIFY2(!c.readable(), "a lower-case <so> is no element section");
        QCOMPARE(c.present(), (Tlkfoptions{true, false, true, false, false}));

        const Tlkfcontent d = parsed("<S1>\r\na\r\n</S1>\r\n<S2>\r\nb\r\n</S2>\r\n"
                                     "<S1>\r\nc\r\n</S1>\r\n<S2>\r\nd\r\n</S2>\r\n<DE>\r\n{x}\r\n</DE>\r\n");
        QVERIFY(d.readable());
        // Without the <so> section, the only option reported is the one DE sets.
        QCOMPARE(d.present(), (Tlkfoptions{true, false, false, false, false}));
        QCOMPARE(d.count(), 2);
        // An element that has no <DE> section reads with an empty description.
        QCOMPARE(d.element(0).description, QByteArray());
        QCOMPARE(d.element(1).description, QByteArray("{x}"));
        // The second element's <S1> is the seventh line: three lines for S1, three for S2, then
        // its own <S1>.
        QCOMPARE(d.elementline(1), 7);
    }

    void unreadable_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("reason");
        // The error names the line of the unclosed opening tag (4), not the end of the file.
        QTest::newRow("missing </S2>")
            << QByteArray("<S1>\r\na\r\n</S1>\r\n<S2>\r\nb\r\n<S1>\r\nc\r\n</S1>\r\n<S2>\r\nd\r\n")
            << 4 << "\"<S2>\" has no closing \"</S2>\"";
        QTest::newRow("cut off in a description")
            << QByteArray("<S1>\r\na\r\n</S1>\r\n<DE>\r\n{\\rtf1 x") << 4
            << "\"<DE>\" has no closing \"</DE>\"";
        QTest::newRow("stray line")
            << QByteArray("<S1>\r\na\r\n</S1>\r\nstray\r\n<S1>\r\nb\r\n</S1>\r\n") << 4
            << "\"stray\" begins no part of an element";
        QTest::newRow("lower-case element tag")
            << QByteArray("<s1>\r\na\r\n</s1>\r\n") << 1 << "\"<s1>\" begins no part of an element";
        QTest::newRow("two blank lines at the end")
            << QByteArray("<S1>\r\na\r\n</S1>\r\n\r\n\r\n") << 4 << "\"\" begins no part of an element";
        // Without </BASE> the header is not taken as a header, so its first line is the one
        // reported.
        QTest::newRow("header without its end")
            << QByteArray("<BASE>\r\n<NAME>\r\nx\r\n</NAME>\r\n<S1>\r\na\r\n</S1>\r\n") << 1
            << "\"<BASE>\" begins no part of an element";
        // Progress errors name the value line (5), not the <LE> line.
        QTest::newRow("progress not a number")
            << QByteArray("<S1>\r\na\r\n</S1>\r\n<LE>\r\n0;0;x;0;\r\n</LE>\r\n") << 5
            << "\"x\" in the learning progress is not a number";
        QTest::newRow("date with a comma")
            << QByteArray("<S1>\r\na\r\n</S1>\r\n<LE>\r\n2;1;1;39427,5;\r\n</LE>\r\n") << 5
            << "\"39427,5\" in the learning progress is not a number";
        QTest::newRow("date that is no number")
            << QByteArray("<S1>\r\na\r\n</S1>\r\n<LE>\r\n2;1;1;nan;\r\n</LE>\r\n") << 5
            << "\"nan\" in the learning progress is not a number";
        // "1;" seventeen times gives seventeen values, one more than the sixteen that two states
        // write.
        QTest::newRow("seventeen values")
            << QByteArray("<S1>\r\na\r\n</S1>\r\n<LE>\r\n" + QByteArray("1;").repeated(17) +
                          "\r\n</LE>\r\n")
            << 5 << "the learning progress has more than sixteen values";
    }

    void unreadable() {
        QFETCH(QByteArray, file);
        QFETCH(int, line);
        QFETCH(QString, reason);
        const Tlkfcontent c = parsed(file);
        QVERIFY(!c.readable());
        // A failed parse keeps no elements, even those read before the error.
        QCOMPARE(c.count(), 0);
        QCOMPARE(c.errorline(), line);
        QCOMPARE(c.errorreason(), reason);
        // errortext is "Line N: reason." built from the two parts checked above.
        QCOMPARE(c.errortext(), QStringLiteral("Line %1: %2.").arg(line).arg(reason));
    }

    // A short or empty progress line counts the values it lacks as 0.
    void shortprogress() {
        // The first progress line has only two values, and the second element's progress line is
        // empty.
        const Tlkfcontent c = parsed("<S1>\r\na\r\n</S1>\r\n<LE>\r\n2;1;\r\n</LE>\r\n"
                                     "<S1>\r\nb\r\n</S1>\r\n<LE>\r\n\r\n</LE>\r\n");
        QVERIFY(c.readable());
        Telementstate s;
        // The first two progress values go to status and currentrepetition of state[0]; everything
        // else stays at its default.
        s.status = 2;
        s.currentrepetition = 1;
        QCOMPARE(c.element(0).state[0], s);
        QCOMPARE(c.element(0).state[1], Telementstate());
        QCOMPARE(c.element(1).state[0], Telementstate());
    }

    void header_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<QString>("problem");
        QTest::newRow("upper case") << headerlines() << true << QString();
        QTest::newRow("lower case") << headerlines({}, true) << true << QString();
        QByteArray last = headerlines();
        // Cuts the ELEMENTSINGROUP value and its closing tag, leaving the opening tag straight
        // before </BASE>. The replace relies on headerlines giving that tag the number 37.
        last.replace("<ELEMENTSINGROUP>\r\n37\r\n</ELEMENTSINGROUP>\r\n", "<ELEMENTSINGROUP>\r\n");
        QTest::newRow("a tag just before </BASE>")
            << last << false << "The base parameters lack a value for <ELEMENTSINGROUP>.";
        QByteArray missing = headerlines();
        // Renaming only the opening tag leaves <WRITING> without a value that the reader
        // recognises.
        missing.replace("<WRITING>\r\n", "<WRITTEN>\r\n");
        QTest::newRow("a tag missing") << missing << false
                                       << "The base parameters lack a value for <WRITING>.";
        QTest::newRow("a bad number")
            << headerlines({{"SET1CHARSET", "ab"}}) << false
            << "The base parameter <SET1CHARSET> is not a number: \"ab\".";
        // 4294967296 is 2^32, one past what 32 bits can hold.
        QTest::newRow("beyond 32 bits")
            << headerlines({{"NOTECOLOR", "4294967296"}}) << false
            << "The base parameter <NOTECOLOR> is not a number: \"4294967296\".";
        QTest::newRow("empty numbers read as 0")
            << headerlines({{"LEARNINGDIRECTION", ""}, {"ELEMENTSINGROUP", ""}}) << true << QString();
    }

    // The header's values; an incomplete header is reported and left empty.
    void header() {
        QFETCH(QByteArray, file);
        QFETCH(bool, complete);
        QFETCH(QString, problem);
        // A header problem never makes the file unreadable: the element after it still reads, and
        // the problem is reported only through headercomplete and headerproblem.
        const Tlkfcontent c = parsed(file + "<S1>\r\na\r\n</S1>\r\n<S2>\r\nb\r\n</S2>\r\n");
        QVERIFY2(c.readable(), qPrintable(c.errortext()));
        QCOMPARE(c.count(), 1);
        QVERIFY(c.present().baseparameters);
        QCOMPARE(c.headercomplete(), complete);
        QCOMPARE(c.headerproblem(), problem);
        if (!complete) {
            // An incomplete header keeps none of its values, not even those that read correctly.
            QCOMPARE(c.header().text("NAME"), QString());
            return;
        }
        QCOMPARE(c.header().text("NAME"), QStringLiteral("text NAME"));
        QCOMPARE(c.header().text("NOTEFONTNAME"), QStringLiteral("text NOTEFONTNAME"));
        QCOMPARE(c.header().number("SET1CHARSET"), 1);
        QCOMPARE(c.header().number("SET1FONTBOLD"), 1); // flags as 0 or 1
        QCOMPARE(c.header().number("SET1FONTSIZE"), 2);
        // headerlines gives LEARNINGDIRECTION the number 32, unless the case blanks it, and an
        // empty number reads as 0.
        QCOMPARE(c.header().number("LEARNINGDIRECTION"), file.contains("<LEARNINGDIRECTION>\r\n\r\n") ? 0 : 32);
    }

    // Names are UTF-8 when they are valid UTF-8, otherwise in the default charset's
    // code page; sound paths likewise, stored as UTF-8.
    void namesandpaths() {
        // The two names differ in bytes, yet both must read as the same text. NAME is valid UTF-8;
        // SET1NAME is not, so it goes through the code page of charset 238 passed below.
        const QByteArray file = headerlines({{"NAME", "Pol\xc5\x9b"}, {"SET1NAME", "Pol\x9c"}}) +
                                "<S1>\r\na\r\n</S1>\r\n<SO>\r\n/d/\x9c.wav\r\n</SO>\r\n"
                                "<S1>\r\nb\r\n</S1>\r\n<SO>\r\n/d/\xc5\x9b.wav\r\n</SO>\r\n";
        const Tlkfcontent c = parsed(file, 238);
        QVERIFY(c.readable());
        QCOMPARE(c.header().text("NAME"), QStringLiteral("Pol\u015b"));
        QCOMPARE(c.header().text("SET1NAME"), QStringLiteral("Pol\u015b"));
        // Sound paths come back as UTF-8 whichever way they were written in the file.
        QCOMPARE(c.element(0).sound, QByteArray("/d/\xc5\x9b.wav"));
        QCOMPARE(c.element(1).sound, QByteArray("/d/\xc5\x9b.wav"));
    }

    // Damaged files of every kind: no crash, no hang, and whatever is readable reads.
    void survivesdamage() {
        QByteArray sample = headerlines() + "<S1>\r\nit's\r\n</S1>\r\n<S2>\r\nzwei\r\n</S2>\r\n"
                                       "<DE>\r\n{\\rtf1 a\\par\r\nb}\r\n</DE>\r\n<TR>\r\nx\r\n</TR>\r\n"
                                       "<SO>\r\n/a.wav\r\n</SO>\r\n<LE>\r\n2;1;3;39427.5;4;75;;;0;0;0;0;0;0;;;\r\n</LE>\r\n";
        // Appends the elements a second time (from the first <S1>), so the sample holds two full
        // elements after the header.
        sample += sample.mid(sample.indexOf("<S1>"));
        // A fixed seed makes the same damaged files on every run, so a failure can be repeated.
        QRandomGenerator random(16);
        QList<QByteArray> damaged;
        // Every seventh offset gives both a truncated file and one that starts in the middle.
        for (qsizetype cut = 0; cut < sample.size(); cut += 7)
            damaged << sample.left(cut) << sample.mid(cut);
        // Characters that build tags, line ends, separators and numbers, so substitutions often
        // make almost-valid syntax rather than noise. The final '\0' is excluded by the size - 1
        // below.
        const char pick[] = "<>/\r\n;SDETROLBA0123456789-.e ";
        for (int round = 0; round < 3000; ++round) {
            QByteArray d = sample;
            // Between one and eight changes per damaged file.
            const int changes = 1 + static_cast<int>(random.bounded(8));
            for (int k = 0; k < changes && !d.isEmpty(); ++k) {
                const qsizetype at = random.bounded(d.size());
                switch (random.bounded(4)) {
                case 0: d[at] = char(random.bounded(256)); break;
                case 1: d[at] = pick[random.bounded(int(sizeof pick) - 1)]; break;
                // Removes up to 40 bytes, never running past the end of the data.
                case 2: d.remove(at, random.bounded(1 + std::min<qsizetype>(40, d.size() - at))); break;
                // Inserts a copy of up to 30 bytes taken from elsewhere in the same data, which
                // duplicates tags and values.
                default: d.insert(at, d.mid(random.bounded(d.size()), random.bounded(30))); break;
                }
            }
            damaged << d;
        }
        QElapsedTimer timer;
        timer.start();
        int readable = 0;
        for (const QByteArray& d : std::as_const(damaged)) {
            const Tlkfcontent c = parsed(d);
            if (!c.readable()) {
                // Every rejection must still name a line from 1 up and give a reason.
                QVERIFY(c.errorline() >= 1);
                QVERIFY(!c.errorreason().isEmpty());
                continue;
            }
            ++readable;
            for (qsizetype i = 0; i < c.count(); ++i) {
                (void)c.element(i);
                QVERIFY(c.elementline(i) >= 1);
            }
        }
        // Proves the damage leaves many files readable, so the element checks above actually run.
        QVERIFY(readable > 100);
        // Thirty seconds for all the files together catches a parse that hangs or takes far too
        // long.
        QVERIFY2(timer.elapsed() < 30000, "damaged files should not take long");
    }
};

QTEST_MAIN(TestLkfFile)
#include "tst_lkffile.moc"

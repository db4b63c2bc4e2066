// Descriptions: reading word-processor RTF, writing our own, and surviving damage.
#include "knowledge/rtf.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <cctype>

namespace {

// One line per run: text, face, size, style letters, colour ("auto" when none), and the
// charset when asked for.
QStringList describe(const QTextDocument& doc, bool withcharset = true) {
    // Every block first adds an alignment marker when it is centred, right-aligned or justified;
    // left-aligned blocks add none. Then one line per fragment follows, and "<par>" goes after
    // each block but the last, so a document of two blocks gives one "<par>".
    QStringList runs;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        QString align;
        const Qt::Alignment a = b.blockFormat().alignment();
        // Centre is tested before right and justify, so a block carrying several of these flags
        // reports only the first one that matches.
        if (a & Qt::AlignHCenter)
            align = QStringLiteral("center");
        else if (a & Qt::AlignRight)
            align = QStringLiteral("right");
        else if (a & Qt::AlignJustify)
            align = QStringLiteral("justify");
        if (!align.isEmpty()) runs << QStringLiteral("<%1>").arg(align);
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            QString style;
            // Any weight from DemiBold up counts as b, so a semi-bold run reads the same as a bold
            // one.
            if (f.fontWeight() >= QFont::DemiBold) style += u'b';
            if (f.fontItalic()) style += u'i';
            if (f.fontUnderline()) style += u'u';
            if (f.fontStrikeOut()) style += u's';
            // Only a run with no foreground brush reads as auto. A brush that is set gives its
            // #rrggbb name even when it is black, which is why writeseditordocument expects
            // #000000 for its black run.
            const QString color = f.foreground().style() == Qt::NoBrush
                                      ? QStringLiteral("auto")
                                      : f.foreground().color().name();
            // The two-string arg fills in the text and the first font family, which is empty when
            // there is none. Then come the point size, the style and the colour. A size of 11.0
            // prints as 11, giving for example "bold/Calibri/11/b/auto/0".
            QString line = QStringLiteral("%1/%2/%3/%4/%5")
                               .arg(it.fragment().text(), f.fontFamilies().toStringList().value(0))
                               .arg(f.fontPointSize())
                               .arg(style, color);
            if (f.background().style() != Qt::NoBrush)
                line += QStringLiteral("/on ") + f.background().color().name();
            // A run without the charset property prints 0, because an empty QVariant converts to
            // 0. Tests that compare our own output pass false here, since the writer may change
            // charsets.
            if (withcharset) line += u'/' + QString::number(f.property(rtfcharsetproperty).toInt());
            runs << line;
        }
        if (b.next().isValid()) runs << QStringLiteral("<par>");
    }
    return runs;
}

// The text of rtf read both ways, into doc and as plain text; they must agree.
QString readtext(const QByteArray& rtf, QTextDocument& doc) {
    // A false return means rtftodocument did not take the bytes as RTF. Otherwise the plain text
    // is returned only when the plain-text reader agrees with the document, so one comparison
    // checks both readers.
    if (!rtftodocument(rtf, doc)) return QStringLiteral("<not RTF>");
    const QString plain = rtftoplaintext(rtf);
    return plain == doc.toPlainText() ? plain : QStringLiteral("<plain text differs: %1>").arg(plain);
}

// One test input: the row name, the raw RTF bytes and the plain text that both readers must
// produce.
struct Sample {
    const char* name;
    QByteArray rtf;
    QString plain;
};

// As word processors write them.
QList<Sample> samples() {
    // In the first sample the trailing \0 only ends the C string, so the QByteArray stops before
    // it. In the second, \bin6 is followed by the six raw bytes "}{a\}\r", whose braces must be
    // skipped as data, and the hex picture data after them is dropped along with the \pict group.
    // A \par just before the closing brace adds no empty block, as the expectations of the first
    // and the nested samples show.
    return {
        {"wordpad",
         "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat\\deflang1033{\\fonttbl{"
         "\\f0\\fnil\\fcharset0 "
         "Calibri;}{\\f1\\fnil\\fcharset204 Times New Roman;}}\r\n"
         "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green77\\blue187;}\r\n"
         "{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 \r\n"
         "\\pard\\sa200\\sl276\\slmult1\\f0\\fs22\\lang9 Plain \\b bold\\b0  \\i italic\\i0  "
         "\\ul under\\ulnone\\par\r\n"
         "\\cf1 red "
         "\\cf2\\f1\\lang1049\\'cf\\'f0\\'e8\\'e2\\'e5\\'f2\\cf0\\f0\\lang9\\par\r\n}\r\n\0",
         QStringLiteral("Plain bold italic under\nred Привет")},
        {"word",
         "{\\rtf1\\adeflang1025\\ansi\\ansicpg1250\\uc1\\adeff0\\deff0\\stshfdbch0\\stshfloch37"
         "\\deflang1045\\deflangfe1045\\themelang1045{\\fonttbl{\\f0\\fbidi \\froman\\fcharset238"
         "\\fprq2{\\*\\panose 02020603050405020304}Times New Roman;}{\\f37\\fbidi \\fswiss"
         "\\fcharset238\\fprq2{\\*\\panose 020f0502020204030204}Calibri;}\r\n"
         "{\\f41\\fbidi \\froman\\fcharset204\\fprq2 Times New Roman Cyr;}}\r\n"
         "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue255;}\r\n"
         "{\\stylesheet{\\ql \\li0\\ri0\\widctlpar\\rtlch\\fcs1 \\af0\\afs22 \\ltrch\\fcs0 \\fs22"
         "\\lang1045 \\snext0 \\sqformat \\spriority0 Normal;}}\r\n"
         "{\\*\\rsidtbl \\rsid1603812}{\\info{\\author Jan}{\\operator Jan}{\\creatim\\yr2019\\mo3"
         "\\dy4\\hr10\\min2}}\\paperw11906\\paperh16838\\margl1417\\margr1417\r\n"
         "\\pard\\plain \\ltrpar\\ql \\li0\\ri0\\sa160\\sl259\\slmult1\\widctlpar\\rtlch\\fcs1 "
         "\\af0"
         "\\afs22\\alang1025 \\ltrch\\fcs0 \\f37\\fs22\\lang1045\\langfe1045 {\\rtlch\\fcs1 \\af0 "
         "\\ltrch\\fcs0 \\insrsid1603812 Za\\'bf\\'f3\\'b3\\'e6 g\\'ea\\'9cl\\'b9 ja\\'9f\\'f1}"
         "{\\rtlch\\fcs1 \\af0 \\ltrch\\fcs0 \\b\\cf2\\insrsid1603812 \\u8364\\'80 \\u945\\'3f}"
         "{\\*\\bkmkstart x}{\\*\\bkmkend x}{\\pict{\\*\\picprop{\\sp{\\sn shapeType}{\\sv 75}}}"
         "\\wmetafile8\\picw100\\pich100\\bin6 }{a\\}\r\n0100090000037800}{\\rtlch\\fcs1 \\af0 "
         "\\ltrch\\fcs0 \\par }}",
         QStringLiteral("Zażółć gęślą jaźń€ α")},
        {"textedit",
         "{\\rtf1\\ansi\\ansicpg1252\\cocoartf2639\n\\cocoatextscaling0\\cocoaplatform0"
         "{\\fonttbl\\f0\\fswiss\\fcharset0 Helvetica;\\f1\\fnil\\fcharset0 Menlo-Regular;}\n"
         "{\\colortbl;\\red255\\green255\\blue255;\\red220\\green40\\blue40;}\n"
         "{\\*\\expandedcolortbl;;\\csgenericrgb\\c86275\\c15686\\c15686;}\n"
         "\\paperw11900\\paperh16840\\margl1440\\margr1440\\vieww11520\\viewh8400\\viewkind0\n"
         "\\pard\\tx566\\tx1133\\pardirnatural\\partightenfactor0\n\n"
         "\\f0\\fs24 \\cf0 caf\\'e9 \\\n"
         "{\\field{\\*\\fldinst{HYPERLINK \"http://x.org/\"}}{\\fldrslt \\cf2 link}}\\\n\n"
         "\\f1\\i\\fs20 code\\tab x}",
         QStringLiteral("café \nlink\ncode\tx")},
        {"nested",
         "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}{\\f1\\fnil"
         "\\fcharset128 MS Gothic;}{\\f2\\fnil\\fcharset161 Arial Greek;}}"
         "{\\f1 \\'93\\'fa\\'96\\'7b}{\\b outer {\\i inner {\\plain flat} back}}"
         "{\\uc2\\u26085\\'93\\'fa}{\\f2\\'e1\\'e2\\'e3}\\par\\par}",
         QStringLiteral("日本outer inner flat back日αβγ\n")},
        {"special",
         "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\foo123\\bar-5 a\\~b\\emdash c\\ldblquote "
         "q\\rdblquote{\\*\\unknowndest hidden}{\\v invisible}\\line d\\{\\}\\\\e\\qc\\par}",
         QStringLiteral("a b—c“q”\nd{}\\e")},
    };
}

} // namespace

class TestRtf : public QObject {
    Q_OBJECT

private slots:
    // Rows pair samples() with runs[] by position. A new sample therefore needs its run list added
    // at the same index, or runs[i] reads past the array.
    void readssamples_data() {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QStringList>("runs");
        const QList<Sample> all = samples();
        // Sizes are in half-points, so \fs22 gives 11 and a run with no \fs gets 12; colour index
        // 0 is the empty first table entry and reads as auto. In the nested sample \plain drops
        // bold and italic only inside its own group, so " back" is bi again once that group
        // closes. In the special sample \~ stays U+00A0 and \line stays U+2028 in the runs, while
        // toPlainText shows a space and a newline, and the \qc just before \par centres that
        // paragraph.
        const QStringList runs[] = {
            {"Plain /Calibri/11//auto/0", "bold/Calibri/11/b/auto/0", " /Calibri/11//auto/0",
             "italic/Calibri/11/i/auto/0", " /Calibri/11//auto/0", "under/Calibri/11/u/auto/0",
             "<par>", "red /Calibri/11//#ff0000/0", "Привет/Times New Roman/11//#004dbb/204"},
            {"Zażółć gęślą jaźń/Calibri/11//auto/238", "€ α/Calibri/11/b/#0000ff/238"},
            {"café /Helvetica/12//auto/0", "<par>", "link/Helvetica/12//#dc2828/0", "<par>",
             "code\tx/Menlo-Regular/10/i/auto/0"},
            {"日本/MS Gothic/12//auto/128", "outer /Times New Roman/12/b/auto/0",
             "inner /Times New Roman/12/bi/auto/0", "flat/Times New Roman/12//auto/0",
             " back/Times New Roman/12/bi/auto/0", "日/Times New Roman/12//auto/0",
             "αβγ/Arial Greek/12//auto/161", "<par>"},
            {"<center>", QStringLiteral("a\u00a0b—c“q”\u2028d{}\\e/Arial/12//auto/0")},
        };
        for (qsizetype i = 0; i < all.size(); ++i)
            QTest::newRow(all[i].name) << all[i].rtf << all[i].plain << runs[i];
    }

    // Word-processor documents read to their text and formats; the plain-text helper
    // gives the same text as the document.
    void readssamples() {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, plain);
        QFETCH(QStringList, runs);
        QTextDocument doc;
        // readtext must match first, so a sample that both readers decode alike is then checked
        // run by run, charsets included.
        QCOMPARE(readtext(rtf, doc), plain);
        QCOMPARE(describe(doc), runs);
    }

    // Our writer's output reads back to the same document (a run whose text its font's
    // code page cannot hold may move to a charset that can), and writing that again gives
    // the same bytes.
    void writesandreadsback_data() {
        QTest::addColumn<QByteArray>("rtf");
        for (const Sample& s : samples())
            QTest::newRow(s.name) << s.rtf;
    }

    void writesandreadsback() {
        QFETCH(QByteArray, rtf);
        QTextDocument first;
        // The return value goes unchecked here because every sample reads; the round trip proper
        // starts from our own output.
        rtftodocument(rtf, first);
        const QByteArray ours = documenttortf(first);
        QTextDocument second;
        QVERIFY(rtftodocument(ours, second));
        // Charsets are left out of the comparison because the writer may move a run to a charset
        // that can hold its text.
        QCOMPARE(describe(second, false), describe(first, false));
        // Writing the re-read document must reproduce the same bytes exactly, so the writer's
        // output is stable over a second round.
        QCOMPARE(documenttortf(second), ours);
        // Every output byte must be printable ASCII, with no CR, LF or tab. Whether char is signed
        // or not, a byte from 0x7F up fails one of the two tests. On failure the whole output is
        // printed.
        for (char c : ours)
            QVERIFY2(c >= 0x20 && c < 0x7F, ours.constData());
    }

    // A document as the editor makes it: typed text without charsets, fonts and colours
    // chosen, characters no single code page holds.
    void writeseditordocument() {
        QTextDocument doc;
        // Runs inserted with an empty format carry no face or size, so after the round trip they
        // must come back in this default font and size.
        doc.setDefaultFont(QFont(QStringLiteral("Tahoma"), 10));
        QTextCursor c(&doc);
        // The writer must escape the braces and the backslash, and the tab must come back as a
        // tab.
        c.insertText(QStringLiteral("Der {Hund} \\ bellt\t"));
        QTextCharFormat f;
        f.setFontFamilies({QStringLiteral("Times New Roman")});
        f.setFontPointSize(14);
        f.setFontWeight(QFont::Bold);
        f.setForeground(QColor(0x80, 0, 0x80));
        c.insertText(QStringLiteral("собака"), f);
        f.setFontItalic(true);
        f.setFontUnderline(true);
        f.setFontStrikeOut(true);
        f.setForeground(QColor(0, 0, 0));
        // Greek, Japanese, an emoji beyond U+FFFF and Polish capitals share no single code page.
        // They can only come back intact through the escapes the writer chooses for each
        // character.
        c.insertText(QStringLiteral("ελληνικά 日本 😀 ŁÓDŹ"), f);
        QTextBlockFormat centered;
        centered.setAlignment(Qt::AlignHCenter);
        // insertBlock gives the new block the centred format. So the first block stays unaligned,
        // the empty second block is centred and the third is plain again, which matches the
        // "<par>", "<center>", "<par>" order below.
        c.insertBlock(centered, QTextCharFormat());
        c.insertBlock(QTextBlockFormat(), QTextCharFormat());
        // U+2028 and the no-break space must be kept as they are, not turned into a newline and a
        // space, since describe shows them raw.
        c.insertText(QStringLiteral("1\u2028-2 café\u00a0x"));

        const QByteArray rtf = documenttortf(doc);
        // The output is a single line: there is no newline byte anywhere, even between paragraphs.
        QVERIFY(!rtf.contains('\n'));
        // The Cyrillic run gets a Windows Cyrillic font entry even though the editor never set a
        // charset.
        QVERIFY(rtf.contains("\\fcharset204 Times New Roman;"));
        QVERIFY(rtf.contains("\\'f1")); // "с" in windows-1251
        QTextDocument back;
        QVERIFY(rtftodocument(rtf, back));
        QCOMPARE(back.toPlainText(), doc.toPlainText());
        // Runs without a face or size take the document's default font.
        const QStringList expected = {
            "Der {Hund} \\ bellt\t/Tahoma/10//auto",
            QStringLiteral("собака/Times New Roman/14/b/#800080"),
            QStringLiteral("ελληνικά 日本 😀 ŁÓDŹ/Times New Roman/14/bius/#000000"),
            "<par>",
            "<center>",
            "<par>",
            QStringLiteral("1\u2028-2 café\u00a0x/Tahoma/10//auto")};
        // Charsets are omitted because the writer picked them; faces, sizes, styles and colours
        // must survive exactly.
        QCOMPARE(describe(back, false), expected);
        QCOMPARE(rtftoplaintext(rtf), doc.toPlainText());
    }

    // readable is what rtftodocument returns. Even when it returns false, the document is filled
    // with the bytes as plain text. Valid UTF-8 decodes as UTF-8, other bytes as a single-byte
    // code page, and CR LF becomes one newline. Empty input counts as readable and gives no text,
    // and a "{" without \rtf is not RTF.
    void nonrtfisplaintext_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("plain");
        QTest::addColumn<bool>("readable");
        QTest::newRow("empty") << QByteArray() << QString() << true;
        QTest::newRow("utf8") << QByteArray("plain \xc3\xa9 text") << QStringLiteral("plain é text")
                              << false;
        QTest::newRow("ansi") << QByteArray("caf\xe9\r\nnext") << QStringLiteral("café\nnext")
                              << false;
        QTest::newRow("brace") << QByteArray("{not rtf}") << QStringLiteral("{not rtf}") << false;
        QTest::newRow("truncated")
            << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Hello \\b wor")
            << QStringLiteral("Hello wor") << true;
        // Text after the group that closes the document, here "b{", is ignored.
        QTest::newRow("extra braces")
            << QByteArray("{\\rtf1 a}}}b{") << QStringLiteral("a") << true;
        QTest::newRow("huge numbers")
            << QByteArray("{\\rtf1\\fs99999999999999999999 a\\u-99999999999 ?b\\cf2147483647 c"
                          "\\f-2147483648 d\\bin999999999999 ijk}")
            << QStringLiteral("a\uFFFDbcd") << true;
        // Input that ends inside the font table is still readable and gives empty text.
        QTest::newRow("open font table")
            << QByteArray("{\\rtf1{\\fonttbl{\\f0 Ari") << QString() << true;
    }

    void nonrtfisplaintext() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, plain);
        QFETCH(bool, readable);
        QTextDocument doc;
        // All three results must hold together: the return value, the document text and the output
        // of the plain-text reader.
        QCOMPARE(rtftodocument(bytes, doc), readable);
        QCOMPARE(doc.toPlainText(), plain);
        QCOMPARE(rtftoplaintext(bytes), plain);
    }

    // \uN with a value that is no character, or half of a surrogate pair on its own,
    // reads as U+FFFD; pairs make the character beyond U+FFFF.
    void unicodeescapes_data() {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("plain");
        QTest::newRow("pair") << QByteArray("{\\rtf1 a\\u-10179?\\u-8704?b}")
                              << QStringLiteral("a\U0001F600b");
        // The pair still joins when the low half sits in a nested group with other formatting.
        QTest::newRow("pair across groups")
            << QByteArray("{\\rtf1 \\u-10179?{\\b\\u-8704?}}") << QStringLiteral("\U0001F600");
        QTest::newRow("lone high") << QByteArray("{\\rtf1 a\\u-10179?b}") << QStringLiteral("a\uFFFDb");
        // Written as the positive 55357, the high half behaves the same as -10179.
        QTest::newRow("lone high at the end") << QByteArray("{\\rtf1 a\\u55357?}")
                                              << QStringLiteral("a\uFFFD");
        // A high half still waiting when a paragraph ends is written out as U+FFFD before the
        // break.
        QTest::newRow("high before a paragraph")
            << QByteArray("{\\rtf1 \\u-10179?\\par x}") << QStringLiteral("\uFFFD\nx");
        // The first high half finds another high half after it rather than a low one. Only it
        // becomes U+FFFD, and the second pairs normally.
        QTest::newRow("two highs") << QByteArray("{\\rtf1 \\u-10179?\\u-10179?\\u-8704?}")
                                   << QStringLiteral("\uFFFD\U0001F600");
        QTest::newRow("lone low") << QByteArray("{\\rtf1 a\\u-8704?b}") << QStringLiteral("a\uFFFDb");
        // 65535 is U+FFFF, -2 is U+FFFE and 64976 is U+FDD0, all of them noncharacters.
        QTest::newRow("noncharacters") << QByteArray("{\\rtf1 \\u65535?\\u-2?\\u64976?}")
                                       << QStringLiteral("\uFFFD\uFFFD\uFFFD");
        // Values above 65535 are taken directly as code points: 128512 is U+1F600, while 1114112
        // lies past U+10FFFF and becomes U+FFFD.
        QTest::newRow("beyond U+FFFF") << QByteArray("{\\rtf1 \\u128512?\\u1114112?}")
                                       << QStringLiteral("\U0001F600\uFFFD");
    }

    void unicodeescapes() {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, plain);
        QTextDocument doc;
        QCOMPARE(readtext(rtf, doc), plain);
        // No lone surrogate may reach the document, whatever the escapes.
        QVERIFY(doc.toPlainText().isValidUtf16());
    }

    // The background of text, as word processors write it, is read and written back.
    void readsandwritesthebackground_data() {
        // Colour 1 is yellow and colour 2 green. The three rows spell the same background with
        // \highlight, \cb and \chcbpat. Index 0 switches it off, closing a group restores the
        // outer state, and \plain in the last row leaves e without a background.
        QTest::addColumn<QByteArray>("rtf");
        const QByteArray head = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}"
                                "{\\colortbl;\\red255\\green255\\blue0;\\red0\\green255\\blue0;}\\f0 ";
        QTest::newRow("highlight") << head + "a\\highlight1 b\\highlight0 c{\\highlight2 d}e}";
        QTest::newRow("cb") << head + "a\\cb1 b\\cb0 c{\\cb2 d}e}";
        QTest::newRow("chcbpat") << head + "a\\chcbpat1 b\\chcbpat0 c{\\chcbpat2 d}{\\plain e}}";
    }

    void readsandwritesthebackground() {
        QFETCH(QByteArray, rtf);
        QTextDocument doc;
        QVERIFY(rtftodocument(rtf, doc));
        const QStringList expected = {"a/Arial/12//auto", "b/Arial/12//auto/on #ffff00",
                                      "c/Arial/12//auto", "d/Arial/12//auto/on #00ff00",
                                      "e/Arial/12//auto"};
        QCOMPARE(describe(doc, false), expected);
        const QByteArray ours = documenttortf(doc);
        // Whatever spelling was read, the writer's output must use \highlight.
        QVERIFY2(ours.contains("\\highlight"), ours.constData());
        QTextDocument back;
        QVERIFY(rtftodocument(ours, back));
        QCOMPARE(describe(back, false), expected);
    }

    // Every run names its font, the first one too: a reader that ignores \deff still
    // decodes each run in its own code page.
    void writesthefontofeveryrun() {
        QTextDocument doc;
        doc.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 10));
        QTextCursor c(&doc);
        QTextCharFormat russian;
        russian.setProperty(rtfcharsetproperty, 204);
        c.insertText(QStringLiteral("Привет "), russian);
        QTextCharFormat bold = russian;
        bold.setFontWeight(QFont::Bold);
        c.insertText(QStringLiteral("мир"), bold);
        c.insertText(QStringLiteral(" and\tmore"), QTextCharFormat());
        c.insertBlock();
        c.insertText(QStringLiteral("Ελλάδα"), QTextCharFormat());
        c.insertBlock();
        c.insertText(QStringLiteral("dos {x} \\ y"), russian);
        const QByteArray rtf = documenttortf(doc);
        QVERIFY2(rtf.contains("\\fcharset204"), rtf.constData());

        // After the tables, every stretch of formatting words before text holds a \fN,
        // and so does the start of the body.
        const qsizetype body = rtf.indexOf("}}") + 2;
        // indexOf returns -1 when no "}}" is found, which makes body 1, so this check catches
        // output that has no tables.
        QVERIFY(body > 2);
        const QByteArray text = rtf.mid(body);
        bool formatting = true; // the start of the body counts as a change
        bool font = false;
        int runs = 0;
        for (qsizetype i = 0; i < text.size();) {
            const char ch = text[i];
            bool istext = false;
            // A backslash followed by a non-letter is a control symbol standing for text: \'hh
            // spans four bytes and the others two.
            if (ch == '\\' && i + 1 < text.size() && !std::isalpha(uchar(text[i + 1]))) {
                istext = true; // \'hh, \{, \}, \\, \~
                i += text[i + 1] == '\'' ? 4 : 2;
            } else if (ch == '\\') {
                // A control word is its letters, then an optional numeric parameter that may be
                // negative, then at most one space delimiter; all of this is skipped together.
                qsizetype j = i + 1;
                while (j < text.size() && std::isalpha(uchar(text[j])))
                    ++j;
                const QByteArray word = text.mid(i + 1, j - i - 1);
                while (j < text.size() && (std::isdigit(uchar(text[j])) || text[j] == '-'))
                    ++j;
                if (j < text.size() && text[j] == ' ') ++j;
                if (word == "u" || word == "tab" || word == "line") {
                    istext = true;
                } else {
                    formatting = true;
                    if (word == "f") font = true;
                }
                i = j;
            } else {
                // Every other byte except a closing brace counts as text.
                istext = ch != '}';
                ++i;
            }
            // The first text after a stretch of formatting words needs an \f among them. On
            // failure, the output up to that point is printed.
            if (istext && formatting) {
                QVERIFY2(font, text.left(i).constData());
                ++runs;
                formatting = font = false;
            }
        }
        // There are five stretches: "Привет ", "мир", " and\tmore" (the \tab inside it is text),
        // then "Ελλάδα" and "dos …", each of these two after a \par.
        QCOMPARE(runs, 5);
        QTextDocument back;
        QVERIFY(rtftodocument(rtf, back));
        QCOMPARE(back.toPlainText(), doc.toPlainText());
    }

    // Loading leaves nothing on the undo stack: undo takes back only what was typed.
    void loadingisnotundone() {
        QTextEdit editor;
        // The editor is shown so that the simulated key presses reach it.
        editor.show();
        const QByteArray rtf = samples().first().rtf;
        QVERIFY(rtftodocument(rtf, *editor.document()));
        const QString loaded = editor.toPlainText();
        // Right after loading nothing can be undone, so the load itself is not an undo step.
        QVERIFY(!editor.document()->isUndoAvailable());
        editor.moveCursor(QTextCursor::End);
        QTest::keyClicks(&editor, "typed");
        QCOMPARE(editor.toPlainText(), loaded + "typed");
        // A single undo takes back all five typed characters.
        editor.undo();
        QCOMPARE(editor.toPlainText(), loaded);
        // Further undos find nothing more to take back and leave the loaded text in place.
        for (int i = 0; i < 5; ++i)
            editor.undo();
        QCOMPARE(editor.toPlainText(), loaded);
    }

    // Damaged input of every kind is read without crashing, quickly.
    void survivesdamage() {
        QList<QByteArray> inputs;
        for (const Sample& s : samples())
            inputs << s.rtf;
        inputs << QByteArray("{\\rtf1 a\\uc99999999\\u66 cdef\\uc-5\\u67 g}")
               << QByteArray("{\\rtf1\\'") << QByteArray("{\\rtf1\\'4") << QByteArray("{\\rtf1\\")
               << QByteArray("{\\rtf1\\u") << QByteArray("{\\rtf1{\\colortbl\\red999;}\\cf1 x}")
               << "{\\rtf1 " + QByteArray(200000, '{') + "deep" + QByteArray(200000, '}')
               << "{\\rtf1 " + QByteArray(100000, '}')
               << "{\\rtf1" + QByteArray("\\b").repeated(50000)
               << QByteArray("{\\rtf1\\ansicpg1250{\\fonttbl{\\f0\\fcharset128 x;}}\\f0\\'93}");
        // A fixed seed makes the damaged set the same on every run, so a failure can be
        // reproduced.
        QRandomGenerator random(7);
        QList<QByteArray> damaged;
        for (const QByteArray& in : std::as_const(inputs)) {
            // Every third prefix of each input is added, but only for inputs under 5000 bytes. The
            // large crafted inputs get no prefixes at all, because the size test is part of the
            // loop condition.
            for (qsizetype cut = 0; cut < in.size() && in.size() < 5000; cut += 3)
                damaged << in.left(cut);
            // Each input gets fifty mutated copies, each with up to eight byte replacements. Three
            // times in four the new byte comes from the 19 listed syntax characters (bounded(19)
            // never reaches the array's terminating NUL); otherwise it is any byte.
            for (int round = 0; round < 50; ++round) {
                QByteArray d = in;
                for (int k = 0; k < 8 && !d.isEmpty(); ++k) {
                    const qsizetype at = random.bounded(d.size());
                    const char pick[] = "{}\\'*0123456789- ;u";
                    d[at] = random.bounded(4) == 0 ? char(random.bounded(256))
                                                   : pick[random.bounded(19)];
                }
                damaged << d;
            }
        }
        QElapsedTimer timer;
        timer.start();
        // Results are not checked. Each damaged input must only pass through both readers and the
        // writer, and the writer works on whatever the reader left in the document.
        for (const QByteArray& d : std::as_const(damaged)) {
            QTextDocument doc;
            rtftodocument(d, doc);
            (void)rtftoplaintext(d);
            (void)documenttortf(doc);
        }
        // The whole damaged set must finish within 60 seconds.
        QVERIFY2(timer.elapsed() < 60000, "damaged input should not take long");
    }
};

QTEST_MAIN(TestRtf)
#include "tst_rtf.moc"

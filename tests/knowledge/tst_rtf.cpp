// Descriptions: reading word-processor RTF, writing our own, and surviving damage.
#include "knowledge/rtf.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// One line per run: text, face, size, style letters, colour ("auto" when none), and the
// charset when asked for.
QStringList describe(const QTextDocument& doc, bool withcharset = true) {
    QStringList runs;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        QString align;
        const Qt::Alignment a = b.blockFormat().alignment();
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
            if (f.fontWeight() >= QFont::DemiBold) style += u'b';
            if (f.fontItalic()) style += u'i';
            if (f.fontUnderline()) style += u'u';
            if (f.fontStrikeOut()) style += u's';
            const QString color = f.foreground().style() == Qt::NoBrush
                                      ? QStringLiteral("auto")
                                      : f.foreground().color().name();
            QString line = QStringLiteral("%1/%2/%3/%4/%5")
                               .arg(it.fragment().text(), f.fontFamilies().toStringList().value(0))
                               .arg(f.fontPointSize())
                               .arg(style, color);
            if (withcharset) line += u'/' + QString::number(f.property(rtfcharsetproperty).toInt());
            runs << line;
        }
        if (b.next().isValid()) runs << QStringLiteral("<par>");
    }
    return runs;
}

struct Sample {
    const char* name;
    QByteArray rtf;
    QString plain;
};

// As word processors write them.
QList<Sample> samples() {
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
    void readssamples_data() {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QStringList>("runs");
        const QList<Sample> all = samples();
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
        QVERIFY(rtftodocument(rtf, doc));
        QCOMPARE(doc.toPlainText(), plain);
        QCOMPARE(rtftoplaintext(rtf), plain);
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
        rtftodocument(rtf, first);
        const QByteArray ours = documenttortf(first);
        QTextDocument second;
        QVERIFY(rtftodocument(ours, second));
        QCOMPARE(describe(second, false), describe(first, false));
        QCOMPARE(documenttortf(second), ours);
        for (char c : ours)
            QVERIFY2(c >= 0x20 && c < 0x7F, ours.constData());
    }

    // A document as the editor makes it: typed text without charsets, fonts and colours
    // chosen, characters no single code page holds.
    void writeseditordocument() {
        QTextDocument doc;
        doc.setDefaultFont(QFont(QStringLiteral("Tahoma"), 10));
        QTextCursor c(&doc);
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
        c.insertText(QStringLiteral("ελληνικά 日本 😀 ŁÓDŹ"), f);
        QTextBlockFormat centered;
        centered.setAlignment(Qt::AlignHCenter);
        c.insertBlock(centered, QTextCharFormat());
        c.insertBlock(QTextBlockFormat(), QTextCharFormat());
        c.insertText(QStringLiteral("1\u2028-2 café\u00a0x"));

        const QByteArray rtf = documenttortf(doc);
        QVERIFY(!rtf.contains('\n'));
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
        QCOMPARE(describe(back, false), expected);
        QCOMPARE(rtftoplaintext(rtf), doc.toPlainText());
    }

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
        QTest::newRow("extra braces")
            << QByteArray("{\\rtf1 a}}}b{") << QStringLiteral("a") << true;
        QTest::newRow("huge numbers")
            << QByteArray("{\\rtf1\\fs99999999999999999999 a\\u-99999999999 ?b\\cf2147483647 c"
                          "\\f-2147483648 d\\bin999999999999 ijk}")
            << QStringLiteral("abcd") << true;
        QTest::newRow("open font table")
            << QByteArray("{\\rtf1{\\fonttbl{\\f0 Ari") << QString() << true;
    }

    void nonrtfisplaintext() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, plain);
        QFETCH(bool, readable);
        QTextDocument doc;
        QCOMPARE(rtftodocument(bytes, doc), readable);
        QCOMPARE(doc.toPlainText(), plain);
        QCOMPARE(rtftoplaintext(bytes), plain);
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
        QRandomGenerator random(7);
        QList<QByteArray> damaged;
        for (const QByteArray& in : std::as_const(inputs)) {
            for (qsizetype cut = 0; cut < in.size() && in.size() < 5000; cut += 3)
                damaged << in.left(cut);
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
        for (const QByteArray& d : std::as_const(damaged)) {
            QTextDocument doc;
            rtftodocument(d, doc);
            (void)rtftoplaintext(d);
            (void)documenttortf(doc);
        }
        QVERIFY2(timer.elapsed() < 60000, "damaged input should not take long");
    }
};

QTEST_MAIN(TestRtf)
#include "tst_rtf.moc"

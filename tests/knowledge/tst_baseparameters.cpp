// A base's parameters: defaults, load and store, the small reads and the dialog's rules.
#include "knowledge/baseparameters.h"
#include "support/testdatabase.h"

#include <QDir>
#include <QTest>

// Registers TBaseFont with Qt's metatype system so that fontlabels_data can put it in a QTest data
// column and QFETCH can read it back.
Q_DECLARE_METATYPE(TBaseFont)

namespace {

// Every field of a record as text, so that a failed comparison names the field.
QStringList fields(const TBaseParameters& p) {
    // Formats one font as a single tagged line (name, charset, the three style flags, size and
    // color), so a mismatch names both the font and the attribute.
    auto font = [](const char* n, const TBaseFont& f) {
        return QStringLiteral("%1: %2 cs%3 b%4 i%5 u%6 %7pt c%8")
            .arg(QLatin1String(n), f.name)
            .arg(f.charset)
            .arg(f.bold)
            .arg(f.italic)
            .arg(f.underline)
            .arg(f.size)
            .arg(f.color);
    };
    // Builds eight lines in a fixed order, so QCOMPARE on two such lists reports the first line
    // that differs instead of a bare inequality.
    return {QStringLiteral("id %1 user %2 folder %3").arg(p.id).arg(p.user).arg(p.folder),
            "names: " + p.name + "|" + p.set1name + "|" + p.set2name,
            font("set1", p.set1font),
            font("set2", p.set2font),
            font("transcription", p.transcriptionfont),
            font("note", p.notefont),
            QStringLiteral("backgrounds %1 %2 %3 %4")
                .arg(p.transcriptionbackground)
                .arg(p.notebackground)
                .arg(p.set1background)
                .arg(p.set2background),
            QStringLiteral("transparent %1 %2 shortcuts %3 %4")
                .arg(p.set1transparent)
                .arg(p.set2transparent)
                .arg(p.set1shortcuts)
                .arg(p.set2shortcuts)};
}

// A record with a different value in every field.
TBaseParameters everyfield(int user, int seed) {
    // Starts from a default-constructed record, so id keeps its default and a save with id 0 has
    // to fill it in.
    TBaseParameters p;
    p.user = user;
    // The folder moves with the seed, so records built from different seeds differ here too; seed
    // 1 gives folder 8.
    p.folder = 7 + seed;
    // The apostrophe here, and the umlaut two lines down, put characters into the stored text that
    // must survive quoting and non-ASCII encoding on a round trip.
    p.name = QStringLiteral("Tom's base %1").arg(seed);
    p.set1name = QStringLiteral("English %1").arg(seed);
    p.set2name = QStringLiteral("Deutsch ä %1").arg(seed);
    // v is a running counter that each font advances three times. For seed 1, set1font gets name
    // "Face 101", size 102 % 90 = 12 and color 103, and the next font continues at 104.
    int v = seed * 100;
    for (TBaseFont* f : {&p.set1font, &p.set2font, &p.transcriptionfont, &p.notefont}) {
        f->name = QStringLiteral("Face %1").arg(++v);
        // The charset reads v without advancing it, so set1font of seed 1 gets 200 + 101 % 50 =
        // 201.
        f->charset = (f == &p.notefont) ? 0 : 200 + v % 50; // the note font keeps no charset
        f->size = ++v % 90;
        f->color = ++v;
        // The style flags come from the color value, so the fonts get different mixes. For color
        // 103, bold is 1, italic is 51 % 2 = 1 and underline is 34 % 2 = 0.
        f->bold = v % 2;
        f->italic = (v / 2) % 2;
        f->underline = (v / 3) % 2;
    }
    // After the four fonts, v is seed*100 + 12, so the four backgrounds and the two shortcut
    // values are the next six distinct integers (113 to 118 for seed 1).
    p.transcriptionbackground = ++v;
    p.notebackground = ++v;
    p.set1background = ++v;
    p.set2background = ++v;
    // The two transparency flags are always opposite, and they swap between odd and even seeds, so
    // an update from seed 1 to seed 2 changes both of them.
    p.set1transparent = seed % 2;
    p.set2transparent = !(seed % 2);
    p.set1shortcuts = ++v;
    p.set2shortcuts = ++v;
    return p;
}

// Runs one query through the data module's shared query and returns its column V as an integer, or
// -1 when no row comes back. Callers must alias the selected column AS V. The query is closed so
// the next call can open it again.
int readint(TVdatamodule& dm, const QString& sql, const SqlParams& params) {
    dm.sharedquery2.open(sql, params);
    const int v = dm.sharedquery2.eof() ? -1 : dm.sharedquery2.field("V").asinteger();
    dm.sharedquery2.close();
    return v;
}

} // namespace

class TestBaseParameters : public QObject {
    Q_OBJECT

private slots:
    // Three kinds of id are expected to give the same defaults: 0, an id with no row, and the id
    // of a row that another user owns.
    void defaultsforanewbase() {
        TestDatabase t;
        TVdatamodule& dm = t.dm();
        dm.currentuserid = t.adduser("ann");
        // The data module's default font name and charset are set here so that the expected
        // default fonts can be checked against them.
        dm.defaultfontname = "Tahoma";
        dm.defaultcharset = 238;
        // Another user's base reads like no base at all.
        TBaseParameters other = everyfield(dm.currentuserid + 1, 1);
        // A save with id 0 creates a new row, and the test expects the new row's id to be
        // positive.
        const int othersid = savebaseparameters(dm, other, 0);
        QVERIFY(othersid > 0);

        for (int id : {0, 12345, othersid}) {
            TBaseParameters p;
            // Values are set in id and user beforehand so the test can check that
            // getbaseparameters leaves both fields unchanged when no row of the current user
            // matches.
            p.id = 5;
            p.user = 3;
            getbaseparameters(dm, p, id);
            QCOMPARE(p.id, 5); // untouched
            QCOMPARE(p.user, 3);
            QCOMPARE(p.name, "my base");
            QCOMPARE(p.set1name, "Set 1");
            QCOMPARE(p.set2name, "Set 2");
            QCOMPARE(p.set1font.name, "Tahoma");
            QCOMPARE(p.set1font.charset, 238);
            QCOMPARE(p.transcriptionfont.charset, 238);
            // The four sizes are listed in the order set1, set2, transcription, note.
            QCOMPARE(QList<int>({p.set1font.size, p.set2font.size, p.transcriptionfont.size,
                                 p.notefont.size}),
                     QList<int>({20, 20, 10, 11}));
            QCOMPARE(p.transcriptionbackground, 32768);
            QCOMPARE(p.notebackground, 13826297);
            QCOMPARE(p.set1background, 15921648);
            QVERIFY(p.set1transparent && p.set2transparent);
            QCOMPARE(p.set1shortcuts + p.set2shortcuts, 0);
        }
    }

    void storeandloadeveryparameter() {
        TestDatabase t;
        TVdatamodule& dm = t.dm();
        dm.currentuserid = t.adduser("ann");
        TBaseParameters p = everyfield(dm.currentuserid, 1);
        // Id 0 means insert, and the new id is expected both as the return value and in p.id.
        const int id = savebaseparameters(dm, p, 0);
        QVERIFY(id > 0);
        QCOMPARE(p.id, id);
        TBaseParameters back;
        getbaseparameters(dm, back, id);
        // User and folder are copied over before the comparison, so these two fields are left out
        // of it; the folder is then checked on its own against PARENTFOLDERID.
        back.user = p.user;
        back.folder = p.folder;
        QCOMPARE(fields(back), fields(p));
        QCOMPARE(readint(dm, "SELECT PARENTFOLDERID AS V FROM LXBASES WHERE ID=?", {id}), p.folder);
        // A new base starts with groups of 20 and errors in red.
        QCOMPARE(readint(dm, "SELECT ELEMENTSINGROUP AS V FROM LXBASES WHERE ID=?", {id}), 20);
        QCOMPARE(readint(dm, "SELECT ERRORFONTCOLOR AS V FROM LXBASES WHERE ID=?", {id}), 255);

        // Updating writes every field to the same row and keeps the session settings.
        TBaseParameters changed = everyfield(dm.currentuserid, 2);
        // A name made of one blank is stored and read back unchanged, just as namechecks lets
        // blanks pass.
        changed.name = " ";
        // A save with an existing id is an update and returns that same id.
        QCOMPARE(savebaseparameters(dm, changed, id), id);
        getbaseparameters(dm, back, id);
        back.user = changed.user;
        back.folder = changed.folder;
        // changed.id is still 0 from everyfield, so it gets the row's id before the field lists
        // are compared.
        changed.id = id;
        QCOMPARE(fields(back), fields(changed));
        // A single row in LXBASES shows that the update did not insert a second one.
        QCOMPARE(readint(dm, "SELECT COUNT(*) AS V FROM LXBASES", {}), 1);
        QCOMPARE(readint(dm, "SELECT ELEMENTSINGROUP AS V FROM LXBASES WHERE ID=?", {id}), 20);

        // A failing update says so and leaves the row as it was.
        ScriptedPrompter prompts;
        // The messages shown while prompts lives are collected in prompts.shown, and the first one
        // is expected to be the database error of the UPDATE.
        TBaseParameters toolong = everyfield(dm.currentuserid, 3);
        // A 300-character name is expected not to fit the column, so the UPDATE fails and the save
        // returns 0.
        toolong.name = QString(300, 'x');
        QCOMPARE(savebaseparameters(dm, toolong, id), 0);
        QVERIFY(prompts.shown.value(0).startsWith("Executing query error - UPDATE LXBASES"));
        getbaseparameters(dm, back, id);
        // The row still holds the blank name and the seed-2 set name written by the earlier
        // update.
        QCOMPARE(back.name, " ");
        QCOMPARE(back.set1name, changed.set1name);

        // Another user's base is not updated, and that is a failure.
        dm.currentuserid = t.adduser("bob");
        // With bob as the current user, the save aims at ann's row and is expected to return 0.
        // Ann is made current again before the row is read back.
        QCOMPARE(savebaseparameters(dm, toolong = everyfield(dm.currentuserid, 4), id), 0);
        dm.currentuserid = p.user;
        getbaseparameters(dm, back, id);
        QCOMPARE(back.name, " ");
    }

    void basesets() {
        TestDatabase t;
        TVdatamodule& dm = t.dm();
        dm.currentuserid = t.adduser("ann");
        TBaseParameters p = everyfield(dm.currentuserid, 1);
        const int id = savebaseparameters(dm, p, 0);
        TBaseSets s;
        s.name = "unchanged";
        // No row has id + 1, so getbasesets returns false and, as the name "unchanged" shows,
        // leaves s as it was.
        QVERIFY(!getbasesets(dm, id + 1, s));
        QCOMPARE(s.name, "unchanged");
        QVERIFY(getbasesets(dm, id, s));
        // TBaseSets is expected to carry the names, font names, charsets and shortcuts of the
        // stored record.
        QCOMPARE(QStringList({s.name, s.set1name, s.set2name, s.set1fontname, s.set2fontname,
                              s.transcriptionfontname}),
                 QStringList({p.name, p.set1name, p.set2name, p.set1font.name, p.set2font.name,
                              p.transcriptionfont.name}));
        QCOMPARE(QList<int>({s.set1charset, s.set2charset, s.transcriptioncharset, s.set1shortcuts,
                             s.set2shortcuts}),
                 QList<int>({p.set1font.charset, p.set2font.charset, p.transcriptionfont.charset,
                             p.set1shortcuts, p.set2shortcuts}));
        dm.currentuserid = t.adduser("bob");
        QVERIFY(!getbasesets(dm, id, s));
    }

    void fontlabels_data() {
        // Each row gives the font as name, charset, bold, italic, underline, size and a trailing
        // 0. The expected label is the name, the size, each set style in brackets, then a charset
        // name; 99 falls back to DEFAULT_CHARSET.
        QTest::addColumn<TBaseFont>("font");
        QTest::addColumn<QString>("label");
        QTest::newRow("plain") << TBaseFont{"Tahoma", 0, false, false, false, 20, 0}
                               << "Tahoma, 20pt ANSI_CHARSET";
        QTest::newRow("all styles") << TBaseFont{"Arial", 238, true, true, true, 11, 0}
                                    << "Arial, 11pt [bold] [Italic] [Underline] EASTEUROPE_CHARSET";
        QTest::newRow("italic only") << TBaseFont{"Arial", 204, false, true, false, 9, 0}
                                     << "Arial, 9pt [Italic] RUSSIAN_CHARSET";
        QTest::newRow("unknown charset")
            << TBaseFont{"Arial", 99, false, false, false, 9, 0} << "Arial, 9pt DEFAULT_CHARSET";
    }

    void fontlabels() {
        QFETCH(TBaseFont, font);
        QFETCH(QString, label);
        // A bare data module on the temp directory, with no TestDatabase, is enough for fontlabel
        // here.
        TVdatamodule dm(QDir::tempPath());
        QCOMPARE(fontlabel(font, dm), label);
    }

    void namechecks_data() {
        // The names are checked in the order base name, set 1, set 2, and only the first empty one
        // is reported. A blank counts as given, and an empty message means every check passed.
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("message");
        QTest::newRow("all given") << QStringList{"b", "e", "g"} << "";
        QTest::newRow("blanks pass") << QStringList{" ", " ", " "} << "";
        QTest::newRow("base name first")
            << QStringList{"", "", ""} << "Field 'Base name' cannot be empty";
        QTest::newRow("set 1") << QStringList{"b", "", ""}
                               << "Field 'Set 1 - name' cannot be empty";
        QTest::newRow("set 2") << QStringList{"b", "e", ""}
                               << "Field 'Set 2 - name' cannot be empty";
    }

    void namechecks() {
        QFETCH(QStringList, names);
        QFETCH(QString, message);
        QCOMPARE(checkbasenames(names[0], names[1], names[2]), message);
    }
};

QTEST_GUILESS_MAIN(TestBaseParameters)
#include "tst_baseparameters.moc"

// Shortcut sets in the database: loading a set (order, foreign rows), what a key types
// through it, writing sets all or nothing, and two users who never reach each other's
// sets.
#include "app/Udatamodule.h"
#include "charinput/shortcutsets.h"
#include "charinput/tmap.h"
#include "support/testdatabase.h"

#include <QTest>

namespace {

// A set of the logged-in user with the given shortcuts (input, output, shift, ctrl, alt).
int makeset(TVdatamodule& dm, const QString& name, int charset, const QList<Tshortcut>& shortcuts) {
    // addmapping returns the new set's id, or 0. savemapping and addshortcut return true when they
    // fail, so any failure makes makeset answer 0. The set belongs to dm.currentuserid, so callers
    // set that first.
    const int id = addmapping(dm);
    if (id == 0 || savemapping(dm, id, name, charset)) return 0;
    for (const Tshortcut& s : shortcuts)
        if (addshortcut(dm, id, s)) return 0;
    return id;
}

// The query must name its result column N, and only its first row is read.
int count(TVdatamodule& dm, const QString& sql, const SqlParams& params = {}) {
    TMyDataSet q(dm.database);
    q.open(sql, params);
    const int n = q.field("N").asinteger();
    q.close();
    return n;
}

// The id stays 0 for a shortcut not yet stored, and the flags default to no modifiers.
Tshortcut shortcut(int input, int output, bool shift = false, bool ctrl = false, bool alt = false) {
    return {0, input, output, shift, ctrl, alt};
}

} // namespace

class TestShortcutsets : public QObject {
    Q_OBJECT

private slots:
    // load reads the set's name, charset and shortcuts. lookup takes a key and the Shift, Ctrl and
    // Alt states and returns the output byte, or 0 when nothing matches.
    void loadsinstoredorder() {
        TestDatabase t;
        TVdatamodule& dm = t.dm();
        dm.currentuserid = t.adduser("ann");
        // Two shortcuts for Shift+A: the one stored first wins.
        const int id = makeset(dm, "German", 0,
                               {shortcut('O', 0xF6, false, true, true), shortcut('A', 0xC4, true),
                                shortcut('A', 0xC5, true)});
        Tmap m;
        m.load(dm, id);
        QCOMPARE(m.mapid, id);
        QCOMPARE(m.name, "German");
        QCOMPARE(m.charset, 0);
        // A size of 3 shows the duplicate Shift+A row is stored, not merged, yet lookup still
        // answers 0xC4.
        QCOMPARE(m.keys.size(), 3);
        QCOMPARE(m.lookup('A', 1, 0, 0), quint8(0xC4));
        QCOMPARE(m.lookup('O', 0, 1, 1), quint8(0xF6));
        QCOMPARE(m.lookup('O', 0, 0, 0), quint8(0)); // without its modifiers: no match
        // Id 0 unloads the set and clears mapid and keys. An id with no set behaves the same way.
        m.load(dm, 0);
        QCOMPARE(m.mapid, 0);
        QVERIFY(m.keys.isEmpty());
        m.load(dm, id + 100); // a set that is gone
        QCOMPARE(m.mapid, 0);
    }

    // Rows written elsewhere may hold wider numbers. Input 256+'B' and output 512+0xC4 load as
    // their low bytes, B and 0xC4. Any nonzero flag, such as 7 or -1, counts as set, and NULL
    // counts as clear.
    void loadsforeignrowsbythelowbyte() {
        TestDatabase t;
        TVdatamodule& dm = t.dm();
        dm.currentuserid = t.adduser("ann");
        const int id = makeset(dm, "Foreign", 0, {});
        const QString insert = "INSERT INTO LXSHORTCUTS(MAPID,CHARINPUT,CHAROUTPUT,WITHSHIFT,"
                               "WITHCTRL,WITHALT) VALUES(?,?,?,?,?,?)";
        dm.executequery(insert, {id, 256 + 'B', 512 + 0xC4, 7, QVariant(), -1}); // B, Ä
        dm.executequery(insert, {id, 'C', 0x81, 0, 0, 0});        // undefined in cp1252
        dm.executequery(insert, {id, 'D', 0, 0, 0, 0});           // no character
        dm.executequery(insert, {id, QVariant(), 0xE9, 0, 0, 0}); // no key
        Tmap m;
        m.load(dm, id);
        // Of the four rows only two become keys, and the C row types nothing.
        QCOMPARE(m.keys.size(), 2);
        QCOMPARE(m.lookup('B', 1, 0, 1), quint8(0xC4));
        QCOMPARE(m.lookup('C', 0, 0, 0), quint8(0));
    }

    // Each row presses one key against the map built in translates and names the expected kind and
    // character. mode is field or writing, and fieldcharset is the charset the typed character has
    // to fit.
    void translates_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("fieldcharset");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("character");
        const int field = int(Tinputmode::field), writing = int(Tinputmode::writing);
        const int none = Ttranslation::none, typed = Ttranslation::typed,
                  missing = Ttranslation::missing;
        QTest::newRow("Shift+A") << int('A') << true << field << 0 << typed << QStringLiteral("Ä");
        QTest::newRow("A alone") << int('A') << false << field << 0 << none << QStringLiteral("");
        // Backspace, Tab and Enter are in the map, yet they come back as none and keep their
        // editing role.
        QTest::newRow("Backspace") << 8 << false << field << 0 << none << QStringLiteral("");
        QTest::newRow("Tab") << 9 << false << field << 0 << none << QStringLiteral("");
        QTest::newRow("Enter") << 13 << false << field << 0 << none << QStringLiteral("");
        QTest::newRow("digit in a field")
            << int('1') << false << field << 0 << typed << QStringLiteral("é");
        // Writing mode drops digits and the 186 key but keeps letters, so only Shift+A still types
        // there.
        QTest::newRow("digit in writing mode")
            << int('1') << false << writing << 0 << none << QStringLiteral("");
        QTest::newRow("; in writing mode")
            << 186 << false << writing << 0 << none << QStringLiteral("");
        QTest::newRow("letter in writing mode")
            << int('A') << true << writing << 0 << typed << QStringLiteral("Ä");
        // Charset 204 has no Ä, so the kind is missing, yet the result still names the character
        // the set would type.
        QTest::newRow("field lacks the character")
            << int('A') << true << field << 204 << missing << QStringLiteral("Ä");
        QTest::newRow("writing mode, answer lacks it")
            << int('A') << true << writing << 204 << missing << QStringLiteral("Ä");
    }

    void translates() {
        QFETCH(int, code);
        QFETCH(bool, shift);
        QFETCH(int, mode);
        QFETCH(int, fieldcharset);
        QFETCH(int, kind);
        QFETCH(QString, character);
        Tmap m;
        m.mapid = 1;
        m.charset = 0;
        // The outputs are bytes of the map's charset 0: 0xC4 comes back as Ä and 0xE9 as é, as the
        // expected characters show.
        m.append({'A', 1, 0, 0}, 0xC4);
        m.append({'1', 0, 0, 0}, 0xE9);
        for (quint8 c : {8, 9, 13})
            m.append({c, 0, 0, 0}, 0xE9);
        m.append({186, 0, 0, 0}, 0xA7);
        Tkeycode k;
        k.code = code;
        k.shift = shift;
        // The character always comes from the map's charset, and fieldcharset only decides between
        // typed and missing.
        const Ttranslation r = translatekey(m, fieldcharset, k, Tinputmode(mode));
        QCOMPARE(int(r.kind), kind);
        QCOMPARE(r.character, character);
        // A set that is not loaded types nothing of its own.
        m.mapid = 0;
        QCOMPARE(int(translatekey(m, fieldcharset, k, Tinputmode(mode)).kind),
                 int(Ttranslation::none));
    }

    void namesandsigns() {
        TestDatabase t;
        TVdatamodule& dm = t.dm();
        dm.currentuserid = t.adduser("ann");
        // A name may take 80 bytes, counted in UTF-8. 80 x's pass, 81 fail with the byte count in
        // the message, and 40 ł's at two bytes each just fit.
        QCOMPARE(checkmappingname(""), "Field 'NAME' cannot be empty !");
        QVERIFY(checkmappingname(QString(80, 'x')).isEmpty());
        QVERIFY(checkmappingname(QString(81, 'x')).contains("81 bytes"));
        QVERIFY(checkmappingname(QString(40, QChar(0x0142))).isEmpty()); // 80 bytes
        QVERIFY(!checkmappingname(QString(41, QChar(0x0142))).isEmpty());
        const QString apostrophe = QString("Tom's ") + QString(74, 'x'); // 80 bytes
        // The apostrophe and all 80 bytes must come back unchanged through getmapping.
        const int id = makeset(dm, apostrophe, 238, {});
        QVERIFY(id > 0);
        TMappingChoice m;
        QVERIFY(getmapping(dm, id, m));
        QCOMPARE(m.name, apostrophe);
        QCOMPARE(m.charsetoutput, 238);
        // The column holds no more: the check keeps the editor from a failing statement.
        ScriptedPrompter prompts;
        // An 81-byte name makes savemapping return true, its failure value, and the stored name
        // stays as it was.
        QVERIFY(savemapping(dm, id, apostrophe + "x", 238));
        QVERIFY(getmapping(dm, id, m));
        QCOMPARE(m.name, apostrophe);

        // checkoutputsign answers an empty string when the sign is one byte of the charset and
        // writes that byte to code, 0xB3 for ł in 238. Otherwise it answers a message.
        int code = 0;
        QVERIFY(checkoutputsign(dm, "ł", 238, &code).isEmpty());
        QCOMPARE(code, 0xB3);
        QCOMPARE(checkoutputsign(dm, "", 238, &code), "Output sign cannot be empty !");
        QCOMPARE(checkoutputsign(dm, "ж", 238, &code),
                 "The output sign \"ж\" is not one character of EASTEUROPE_CHARSET !");
        QVERIFY(!checkoutputsign(dm, "日", 128, &code).isEmpty()); // two bytes
        // A control character is refused even though it is one byte of charset 0.
        QVERIFY(!checkoutputsign(dm, "\t", 0, &code).isEmpty());
    }

    // deletemapping returns false on success and removes the set with all its shortcuts, while the
    // other set keeps its own.
    void deleteisallornothing() {
        TestDatabase t;
        TVdatamodule& dm = t.dm();
        ScriptedPrompter prompts;
        dm.currentuserid = t.adduser("ann");
        const int kept = makeset(dm, "Kept", 0, {shortcut('A', 0xC4)});
        const int gone = makeset(dm, "Gone", 0, {shortcut('A', 0xC4), shortcut('B', 0xC5)});
        QVERIFY(!deletemapping(dm, gone));
        QCOMPARE(count(dm, "SELECT COUNT(*) AS N FROM LXMAPPING"), 1);
        QCOMPARE(count(dm, "SELECT COUNT(*) AS N FROM LXSHORTCUTS WHERE MAPID=?", {kept}), 1);
        QCOMPARE(count(dm, "SELECT COUNT(*) AS N FROM LXSHORTCUTS"), 1);

        // The set's row cannot go: its shortcuts stay too.
        QVERIFY(!dm.executequery("CREATE EXCEPTION LXKEEP 'kept'"));
        QVERIFY(!dm.executequery("CREATE TRIGGER LXMAPPING_KEEP FOR LXMAPPING BEFORE DELETE AS "
                                 "BEGIN EXCEPTION LXKEEP; END"));
        QVERIFY(deletemapping(dm, kept));
        // The database error reaches the user as a prompt beginning with this text.
        QVERIFY(prompts.shown.last().startsWith("Executing query error - "));
        QCOMPARE(count(dm, "SELECT COUNT(*) AS N FROM LXSHORTCUTS WHERE MAPID=?", {kept}), 1);
        QCOMPARE(count(dm, "SELECT COUNT(*) AS N FROM LXMAPPING WHERE ID=?", {kept}), 1);
    }

    // Reads and writes go by dm.currentuserid: Bob sees only his own set, and Ann's set id gets
    // him nothing.
    void usersneverreacheachothers() {
        TestDatabase t;
        TVdatamodule& dm = t.dm();
        ScriptedPrompter prompts;
        const int ann = t.adduser("ann");
        const int bob = t.adduser("bob");
        dm.currentuserid = ann;
        const int anns = makeset(dm, "Ann's", 0, {shortcut('A', 0xC4, true)});
        const int annshortcut = mappingshortcuts(dm, anns).value(0).id;
        dm.currentuserid = bob;
        const int bobs = makeset(dm, "Bob's", 238, {});

        QCOMPARE(usermappings(dm).size(), 1);
        QCOMPARE(usermappings(dm).value(0).id, bobs);
        TMappingChoice m;
        QVERIFY(!getmapping(dm, anns, m));
        Tmap map;
        map.load(dm, anns);
        QCOMPARE(map.mapid, 0);
        QVERIFY(mappingshortcuts(dm, anns).isEmpty());
        // Writes that name Ann's set or shortcut change nothing.
        savemapping(dm, anns, "Bob was here", 204);
        addshortcut(dm, anns, shortcut('B', 0xC5));
        updateshortcut(dm, anns, {annshortcut, 'Z', 0xC5, false, false, false});
        deleteshortcut(dm, anns, annshortcut);
        deleteshortcut(dm, bobs, annshortcut);
        deletemapping(dm, anns);

        dm.currentuserid = ann;
        QVERIFY(getmapping(dm, anns, m));
        QCOMPARE(m.name, "Ann's");
        QCOMPARE(m.charsetoutput, 0);
        const QList<Tshortcut> s = mappingshortcuts(dm, anns);
        QCOMPARE(s.size(), 1);
        QCOMPARE(s[0].input, int('A'));
        QCOMPARE(s[0].output, 0xC4);
        QVERIFY(prompts.shown.isEmpty());
    }

    // loadcurrentbase fills set1map and set2map from the base's shortcut set ids, and it loads a
    // set only when the current user owns it.
    void currentbaseloadsitssets() {
        TestDatabase t;
        TVdatamodule& dm = t.dm();
        const int ann = t.adduser("ann");
        const int bob = t.adduser("bob");
        dm.currentuserid = bob;
        const int bobs = makeset(dm, "Bob's", 0, {shortcut('A', 0xC4, true)});
        dm.currentuserid = ann;
        const int anns = makeset(dm, "Ann's", 0, {shortcut('A', 0xC4, true)});
        TBaseParameters p;
        // Id 0 asks for the parameters of a new base. savebaseparameters with id 0 stores a new
        // base, and its result becomes the current base id.
        getbaseparameters(dm, p, 0);
        p.user = ann;
        p.set1shortcuts = bobs; // another user's set types plainly
        p.set2shortcuts = anns;
        dm.currentbaseid = savebaseparameters(dm, p, 0);
        dm.loadcurrentbase();
        QCOMPARE(dm.set1map.mapid, 0);
        QCOMPARE(dm.set2map.mapid, anns);
        QCOMPARE(dm.set2map.name, "Ann's");
        // A deleted set loads as none.
        QVERIFY(!deletemapping(dm, anns));
        dm.loadcurrentbase();
        QCOMPARE(dm.set2map.mapid, 0);
    }
};

QTEST_GUILESS_MAIN(TestShortcutsets)
#include "tst_shortcutsets.moc"

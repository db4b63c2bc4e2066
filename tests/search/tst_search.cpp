// Finding elements by their texts: which texts match (case, code pages, wildcards, bad
// input), the quick search's walk in list order, the full search over the user's bases,
// and both dialogs.
#include "charinput/shortcutsets.h"
#include "mainwindow/ui/Udrawgrid.h"
#include "search/textsearch.h"
#include "search/ui/Ufullsearch.h"
#include "search/ui/Uquicksearch.h"
#include "search/ui/Usearchpieces.h"
#include "support/elementbases.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

class TestSearch : public QObject {
    Q_OBJECT

private slots:
    // Typed text, the searched set's charset, the stored bytes, found?
    void matches_data() {
        // Each row types one text into a base whose two sets both use the row's charset, and
        // stores the same bytes in both sets of one element; found means exactly that element is
        // the only hit.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("charset");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<bool>("found");
        // The typed text is found inside a longer stored text, and ASCII letters match regardless
        // of case in both directions.
        QTest::newRow("abc in ABC") << "abc" << 238 << QByteArray("xABCx") << true;
        QTest::newRow("abc in Abc") << "abc" << 238 << QByteArray("Abc") << true;
        QTest::newRow("ABC in abc") << "ABC" << 238 << QByteArray("abc") << true;
        QTest::newRow("abd in abc") << "abd" << 238 << QByteArray("abc") << false;
        // In the code-page rows the accented and Cyrillic letters match only in the same case, so
        // non-ASCII case is not folded; "дом" finds "Дом дом" only through its second word.
        QTest::newRow("č in č (cp1250)") << "č" << 238 << QByteArray("m\xe8k") << true;
        QTest::newRow("č in Č (cp1250)") << "č" << 238 << QByteArray("m\xc8k") << false;
        QTest::newRow("Č in č (cp1250)") << "Č" << 238 << QByteArray("m\xe8k") << false;
        QTest::newRow("дом in Дом дом (cp1251)") << "дом" << 204 << QByteArray("\xc4\xee\xec \xe4\xee\xec") << true;
        QTest::newRow("дом in ДОМ (cp1251)") << "дом" << 204 << QByteArray("\xc4\xce\xcc") << false;
        QTest::newRow("Дом in Дом (cp1251)") << "Дом" << 204 << QByteArray("\xc4\xee\xec") << true;
        // These rows show that %, _ and a backslash are compared literally: "50%" must not find
        // "500", and "a_b" must not find "axb".
        QTest::newRow("50% in 50%") << "50%" << 238 << QByteArray("at 50% off") << true;
        QTest::newRow("50% in 500") << "50%" << 238 << QByteArray("500") << false;
        QTest::newRow("a_b in a_b") << "a_b" << 238 << QByteArray("a_b") << true;
        QTest::newRow("a_b in axb") << "a_b" << 238 << QByteArray("axb") << false;
        QTest::newRow("a\\b in a\\b") << "a\\b" << 238 << QByteArray("a\\b") << true;
        // A quote in the typed text matches one quote in the stored text, and a doubled quote is
        // not collapsed, so "it''s" misses "it's".
        QTest::newRow("it's in it's") << "it's" << 238 << QByteArray("IT'S here") << true;
        QTest::newRow("it''s in it's") << "it''s" << 238 << QByteArray("it's") << false;
        // A letter the set's code page cannot hold must not turn into a "?" that then matches a
        // stored "?".
        QTest::newRow("ж, missing in cp1250, in ?") << "ж" << 238 << QByteArray("a?b") << false;
        // With charset 0 a national letter is still found in the stored byte that this row names.
        QTest::newRow("a national letter in ASCII") << "é" << 0 << QByteArray("caf\xe9") << true;
        // 513 typed characters never fit in 512 stored bytes, while 512 lowercase characters do
        // find 512 uppercase ones, so the whole length is compared without regard to case.
        QTest::newRow("longer than the column") << QString(513, 'a') << 238 << QByteArray(512, 'a') << false;
        QTest::newRow("as long as the column") << QString(512, 'a') << 238 << QByteArray(512, 'A') << true;
    }
    void matches() {
        QFETCH(QString, typed);
        QFETCH(int, charset);
        QFETCH(QByteArray, stored);
        QFETCH(bool, found);
        // One element that does not match is placed on each side of the tested one, so a hit on
        // the first or last row cannot pass the id check.
        Telementbases b;
        // The same charset is given to both sets, so each pass of the set loop below decodes the
        // stored bytes the same way.
        const int base = b.addbase(QStringLiteral("b"), charset, charset);
        b.add(base, "nothing", "nothing");
        const int id = b.add(base, stored, stored);
        b.add(base, "nothing", "nothing");
        // The stored text is in both columns, so set 1 and set 2 must give the same answer, both
        // from the full search and from the quick search.
        for (int set : {1, 2}) {
            const QList<Citem> items = fullsearch(b.dm(), base, set, typed);
            QCOMPARE(items.size(), found ? 1 : 0);
            if (found) QCOMPARE(items[0].id, id);
            // A fresh quick search for each set starts at id 0, before any element, and find
            // returns 0 when nothing matches.
            Tquicksearch quick(b.dm(), base, 0);
            QCOMPARE(quick.find(typed, set, charset, true), found ? id : 0);
        }
        // Misses such as the too-long text or the missing letter stay silent and never raise a
        // prompt.
        QVERIFY(b.prompts.shown.isEmpty());
    }

    void emptytext_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("blanks") << "   \t ";
    }
    void emptytext() {
        QFETCH(QString, text);
        // Only spaces and tabs count as empty; " a " has blanks around a letter and is accepted,
        // with an empty QString meaning no complaint.
        QCOMPARE(checksearchtext(text), QStringLiteral("Searching text can't be empty !"));
        QCOMPARE(checksearchtext(QStringLiteral(" a ")), QString());
    }

    // Positions that do not follow the identifiers: FORWARD visits every match in list
    // order, then finds nothing and keeps its position; BACKWARD the reverse.
    void quickwalk() {
        Telementbases b;
        const int base = b.addbase(QStringLiteral("b"));
        // e[i] is the element named w(i+1), so e[7] is w8.
        const QList<int> e = b.addnumbered(base, "w", 8);
        // Positions: w8 w3 w5 w1 w7 w2 w6 w4; matches: w1, w3, w4, w6, w8 ("x" in them).
        const QList<int> position{4, 6, 2, 8, 3, 7, 5, 1};
        // Worked through: w1 goes to place 4 and w8 to place 1, which gives the list order in the
        // comment above.
        for (int i = 0; i < 8; ++i) b.setorder(e[i], position[i]);
        // Two elements sharing a place (3): w5 and w9, which matches.
        const int w9 = b.add(base, "w9 x");
        b.setorder(w9, 3);
        // Indices 0, 2, 3, 5 and 7 are w1, w3, w4, w6 and w8. Only ELEMENT1 gets the " x", so
        // these elements match in set 1 only.
        for (int i : {0, 2, 3, 5, 7})
            b.dm().executequery(QStringLiteral("UPDATE LXELEMENTS SET ELEMENT1=ELEMENT1||' x' WHERE ID=?"),
                                {e[i]});
        // List order: w8 w3 (w5 w9) w1 w7 w2 w6 w4.
        const QList<int> forward{e[7], e[2], w9, e[0], e[5], e[3]};
        // The search starts on w8, itself a match; forward.mid(1) shows that the starting element
        // is never returned.
        Tquicksearch q(b.dm(), base, e[7]);
        QList<int> seen;
        // An uppercase "X" still finds the lowercase "x". The loop ends at the first 0, that is,
        // the first miss.
        for (int id; (id = q.find(QStringLiteral("X"), 1, 238, true)) != 0;) seen << id;
        QCOMPARE(seen, forward.mid(1));
        // After the miss the position stays on w4, the last hit, so the backward walk starts from
        // there.
        QCOMPARE(q.positionid(), e[3]);
        seen.clear();
        // Backward from w4 visits w6, w1, w9, w3 and w8, then returns 0 and stays on w8.
        for (int id; (id = q.find(QStringLiteral("x"), 1, 238, false)) != 0;) seen << id;
        QList<int> backward = forward;
        std::reverse(backward.begin(), backward.end());
        QCOMPARE(seen, backward.mid(1));
        QCOMPARE(q.positionid(), e[7]);
        // Starting on a non-matching element in the middle (w7, place 5).
        for (bool forward : {true, false}) {
            Tquicksearch middle(b.dm(), base, e[6]);
            // w7 sits at place 5. The next match forward is w6 at place 7, because w2 at place 6
            // lacks "x"; the next match backward is w1 at place 4.
            QCOMPARE(middle.find(QStringLiteral("x"), 1, 238, forward), forward ? e[5] : e[0]);
            // On w5, which shares its place with w9: w9 comes after it, w3 before.
            Tquicksearch shared(b.dm(), base, e[4]);
            QCOMPARE(shared.find(QStringLiteral("x"), 1, 238, forward), forward ? w9 : e[2]);
        }
    }

    // The dialog: every find shown, then "Search string not found !" with the position
    // kept; blanks refused; the text stays.
    void quickdialog() {
        Telementbases b;
        TVdatamodule& dm = b.dm();
        const int base = b.addbase(QStringLiteral("b"));
        const QList<int> e = b.addnumbered(base, "w", 5);
        // The dialog works on the current base, so the base is selected and loaded before the
        // dialog is built.
        dm.currentbaseid = base;
        dm.loadcurrentbase();
        // The dialog starts on w1, so forward clicks can only show w2 to w5.
        TVFquicksearch d(dm, e[0]);
        QList<int> shown;
        connect(&d, &TVFquicksearch::found, this, [&](int id) { shown << id; });
        d.VEsearchingstring->setText(QStringLiteral("W"));
        // Four clicks find w2 to w5. The fifth finds nothing and gives the single prompt checked
        // below.
        for (int i = 0; i < 5; ++i) d.VLBforward->click();
        QCOMPARE(shown, e.mid(1));
        QCOMPARE(b.prompts.shown, QStringList{"Search string not found !"});
        d.VLBbackward->click();
        // Backward after the miss lands on w4, which proves the position stayed on w5.
        QCOMPARE(shown.last(), e[3]);
        QCOMPARE(d.VEsearchingstring->text(), QStringLiteral("W"));
        // The text stays selected after a search, so the next keystroke replaces it.
        QCOMPARE(d.VEsearchingstring->selectedText(), QStringLiteral("W"));
        d.VEsearchingstring->setText(QStringLiteral("  "));
        d.VLBforward->click();
        QCOMPARE(b.prompts.shown.last(), QStringLiteral("Searching text can't be empty !"));
        // The blank text was refused before any search: only the four forward finds and the one
        // backward find were emitted.
        QCOMPARE(shown.size(), 5);
        // Set 2 ("x" in every element) and its labels.
        QVERIFY(d.setchoice->VLset2->text().endsWith(QStringLiteral(" (set 2)")));
        // Ticking set 2 unticks set 1, so the two boxes act as one choice.
        QTest::mouseClick(d.setchoice->VIset2, Qt::LeftButton);
        QCOMPARE(d.set(), 2);
        QVERIFY(!d.setchoice->VIset1->ticked());
        d.VEsearchingstring->setText(QStringLiteral("x"));
        d.VLBforward->click();
        // Forward from w4 in set 2 reaches w5, the only element after it.
        QCOMPARE(shown.last(), e[4]);
        // The panel stays hidden because this base names no shortcut set for set 2.
        QVERIFY(d.VPshortcuts->isHidden());
    }

    // A set with a shortcut set types through it in both dialogs; the panel names it.
    void shortcuts() {
        Telementbases b;
        TVdatamodule& dm = b.dm();
        // Set 1 uses charset 238 and set 2 uses charset 0; the shortcut set is tied to set 2 only.
        const int base = b.addbase(QStringLiteral("b"), 238, 0);
        const int id = addmapping(dm);
        savemapping(dm, id, QStringLiteral("German letters"), 0);
        // The set gets one shortcut, on key 'A'; the test expects Shift+A to type U+00C4 through
        // it.
        addshortcut(dm, id, {0, 'A', 0xC4, true, false, false});
        // This column attaches the shortcut set to set 2 of this base, which is what makes the
        // panel appear once set 2 is chosen.
        dm.executequery(QStringLiteral("UPDATE LXBASES SET SET2DEFAULTSHORTCUTSID=? WHERE ID=?"),
                        {id, base});
        // The set-2 text starts with the byte that the typed character must match under set 2's
        // charset.
        const int found = b.add(base, "x", "\xc4rger");
        dm.currentbaseid = base;
        dm.loadcurrentbase();
        auto shifta = [](QWidget* w) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::ShiftModifier, 38, 0, 0,
                            QStringLiteral("A"));
            // sendEvent delivers the key press synchronously to the line edit, where the shortcut
            // set replaces the plain "A".
            QApplication::sendEvent(w, &press);
        };
        TVFquicksearch q(dm, 0);
        // Set 1 has no shortcut set, so the panel starts hidden.
        QVERIFY(q.VPshortcuts->isHidden());
        QTest::mouseClick(q.setchoice->VIset2, Qt::LeftButton);
        QVERIFY(!q.VPshortcuts->isHidden());
        QCOMPARE(q.VPshortcuts->findChild<QLabel*>(QStringLiteral("VLshortcuts"))->text(),
                 QStringLiteral("current shortcuts: German letters"));
        shifta(q.VEsearchingstring);
        QCOMPARE(q.VEsearchingstring->text(), QStringLiteral("\u00c4"));
        QList<int> shown;
        connect(&q, &TVFquicksearch::found, this, [&](int e) { shown << e; });
        q.VLBforward->click();
        QCOMPARE(shown, QList<int>{found});
        // The full-search dialog also routes keys through set 2's shortcut set, and its search
        // finds the one element.
        TVFfullsearch f(dm, base, true);
        QTest::mouseClick(f.setchoice->VIset2, Qt::LeftButton);
        QVERIFY(!f.VPshortcuts->isHidden());
        shifta(f.VEsearchingstring);
        QCOMPARE(f.VEsearchingstring->text(), QStringLiteral("\u00c4"));
        f.searchclick();
        QCOMPARE(f.results().size(), 1);
    }

    // Two users: only the logged-in user's bases, by base, then by position.
    void fullsearchownbases() {
        Telementbases b;
        const int bob = b.adduser(QStringLiteral("bob"));
        // bob owns this base, while the other bases belong to the logged-in user, so its element
        // must never appear.
        const int bobs = b.addbase(QStringLiteral("bob's"), 238, 238, 0, bob);
        const int first = b.addbase(QStringLiteral("first"));
        const int second = b.addbase(QStringLiteral("second"), 204, 238);
        b.add(bobs, "match bob");
        const int s1 = b.add(second, "match s1");
        const int f1 = b.add(first, "match f1");
        const int f2 = b.add(first, "match f2");
        b.add(first, "other");
        // Moving f1 to place 5 puts it after f2, so the order within a base comes from the
        // position, not from the order of adding.
        b.setorder(f1, 5);
        // Base 0 searches all of the user's bases. The expected order puts the first base before
        // the second, and each base's elements in position order.
        const QList<Citem> items = fullsearch(b.dm(), 0, 1, QStringLiteral("MATCH"));
        QList<int> ids;
        for (const Citem& c : items) ids << c.id;
        QCOMPARE(ids, (QList<int>{f2, f1, s1}));
        // Each result carries its base's name, id and set-1 charset, here the 204 that was given
        // to the second base.
        QCOMPARE(items[2].name, QStringLiteral("second"));
        QCOMPARE(items[2].baseid, second);
        QCOMPARE(items[2].set1charset, 204);
        // bob's base by its ID finds nothing either.
        QVERIFY(fullsearch(b.dm(), bobs, 1, QStringLiteral("match")).isEmpty());
        QCOMPARE(fullsearch(b.dm(), first, 1, QStringLiteral("match")).size(), 2);
    }

    // From the manager with a folder selected: the limit is off and cannot be switched
    // on, the rows carry base names; a set or limit switch empties the results;
    // "GO TO SELECTED ELEMENT" returns the element and its base.
    void fulldialog() {
        Telementbases b;
        TVdatamodule& dm = b.dm();
        const int base = b.addbase(QStringLiteral("first"));
        const int other = b.addbase(QStringLiteral("second"));
        const QList<int> e = b.addnumbered(base, "m", 3);
        const QList<int> o = b.addnumbered(other, "m", 2);
        {
            // Base 0 with true is the manager case: the limit box is off and disabled, and the
            // goto button shows.
            TVFfullsearch d(dm, 0, true);
            QVERIFY(!d.VIonlyincurrentbase->ticked());
            QVERIFY(!d.VIonlyincurrentbase->isEnabled());
            QVERIFY(d.VLBgotoelement->isVisibleTo(&d));
            QCOMPARE(d.setchoice->VLset1->text(), QStringLiteral("Set 1"));
            d.VEsearchingstring->setText(QStringLiteral("m"));
            // With no row chosen, goto only prompts and does not close the dialog.
            d.VLBgotoelement->click();
            QCOMPARE(b.prompts.shown.last(), QStringLiteral("You have to select element !"));
            // Return in the text field runs the search, which ends with an "OK" prompt.
            QTest::keyClick(d.VEsearchingstring, Qt::Key_Return);
            QCOMPARE(b.prompts.shown.last(), QStringLiteral("OK"));
            // 3 + 2 = 5 hits across both bases, one grid row each.
            QCOMPARE(d.results().size(), 5);
            QCOMPARE(d.VDGresults->rowcount(), 5);
            // Rows run m1, m2 and m3 of the first base, then the second base, so row 3 is o[0].
            d.VDGresults->setcurrentrow(3);
            d.VLBgotoelement->click();
            QCOMPARE(d.result(), int(QDialog::Accepted));
            QCOMPARE(d.foundelement(), o[0]);
            QCOMPARE(d.foundbase(), other);
        }
        {
            // With a base given and false, the search is limited to that base, and the goto button
            // is not shown.
            TVFfullsearch d(dm, base, false);
            QVERIFY(d.VIonlyincurrentbase->ticked());
            QVERIFY(!d.VLBgotoelement->isVisibleTo(&d));
            QCOMPARE(d.VLsearchonlyincurrentbase->text(),
                     QStringLiteral("Search only in current active base (first):"));
            // While limited to one base, the set label carries that base's set name; without the
            // limit it reads just "Set 1".
            QCOMPARE(d.setchoice->VLset1->text(), QStringLiteral("English (set 1)"));
            d.VEsearchingstring->setText(QStringLiteral("m"));
            d.searchclick();
            QCOMPARE(d.results().size(), 3);
            QTest::mouseClick(d.setchoice->VIset2, Qt::LeftButton);
            // Switching sets drops the old hits from both the result list and the grid.
            QVERIFY(d.results().isEmpty());
            QCOMPARE(d.VDGresults->rowcount(), 0);
            QTest::mouseClick(d.setchoice->VIset1, Qt::LeftButton);
            d.searchclick();
            QCOMPARE(d.results().size(), 3);
            // Unticking the limit also empties the results, and the next search covers both bases:
            // 3 + 2 = 5.
            QTest::mouseClick(d.VIonlyincurrentbase, Qt::LeftButton);
            QVERIFY(d.results().isEmpty());
            QCOMPARE(d.setchoice->VLset1->text(), QStringLiteral("Set 1"));
            d.searchclick();
            QCOMPARE(d.results().size(), 5);
            d.VEsearchingstring->setText(QStringLiteral(" "));
            d.searchclick();
            QCOMPARE(b.prompts.shown.last(), QStringLiteral("Searching text can't be empty !"));
            // The refused blank search leaves the previous five results in place.
            QCOMPARE(d.results().size(), 5);
        }
        // The element ids themselves are not checked; creating the three elements is what matters.
        Q_UNUSED(e);
    }
};

QTEST_MAIN(TestSearch)
#include "tst_search.moc"

// The base manager, the base and folder dialogs and the sample-bases window, headless.
#include "knowledge/samplebases.h"
#include "knowledge/ui/Uaddbase.h"
#include "knowledge/ui/Uaddfolder.h"
#include "knowledge/ui/Ufontchooser.h"
#include "knowledge/ui/Uinitsaples.h"
#include "knowledge/ui/Umanagebases.h"
#include "support/testdatabase.h"

#include "accounts/ui/accountsfields.h"

#include <QApplication>
#include <QComboBox>
#include <QFontDialog>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace {

// Clicks a widget in the middle, as the mouse would.
void click(QWidget* w) {
    // The click lands in the middle of the widget's own rectangle, where a label or button reacts
    // to it.
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

// Types text key by key (any characters), as a user would.
void type(QWidget* edit, const QString& text) {
    for (const QChar c : text) {
        // A key press that carries only text (key code 0) goes through the edit's own input
        // handling, so any byte limit on typed input applies, unlike setText.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &press);
    }
}

// Starts from what getbaseparameters gives for id 0, then sets all three names, so no name check
// fails until a test clears one.
TBaseParameters sampledbase(TVdatamodule& dm) {
    TBaseParameters r;
    getbaseparameters(dm, r, 0);
    r.name = "Words";
    r.set1name = "English";
    r.set2name = "Polish";
    return r;
}

// A user with the sample bases and the base manager showing them.
struct Openmanager {
    // Members are built in declaration order, so the database exists before the manager is
    // constructed on its data module.
    TestDatabase t;
    ScriptedPrompter prompts;
    TVformmanagebases d{t.dm()};
    Openmanager() {
        TVdatamodule& dm = t.dm();
        dm.currentuserid = t.adduser("ann");
        // The manager is loaded and shown only after the user and sample bases exist, so the tree
        // holds them.
        createsamplebases(dm, dm.currentuserid);
        d.loadtree(0);
        d.show();
    }
};

} // namespace

class TestBaseDialogs : public QObject {
    Q_OBJECT

private slots:
    void folderdialog() {
        TestDatabase t;
        ScriptedPrompter prompts;
        TVaddfolder d(t.dm());
        QCOMPARE(d.windowTitle(), "ADD FOLDER");
        d.show();
        // The field's hover hint comes and goes with the mouse.
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QApplication::sendEvent(d.VEfoldername, &enter);
        QVERIFY(TVhints::instance().pending());
        QCOMPARE(d.VEfoldername->accessibleName(), "ENTER NAME");
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(d.VEfoldername, &leave);
        QVERIFY(!TVhints::instance().pending());
        // Return on an empty field raises the message and the dialog stays open.
        QTest::keyClick(d.VEfoldername, Qt::Key_Return);
        QCOMPARE(prompts.shown, QStringList{"Field 'Folder name' cannot be empty"});
        QVERIFY(d.isVisible());
        // Taken as typed: a single blank is a name.
        QTest::keyClicks(d.VEfoldername, " ");
        click(d.VLBok);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.foldername(), " ");
    }

    void basedialogchecksnames_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("message");
        QTest::newRow("base") << "VEbasename"
                              << "Field 'Base name' cannot be empty";
        QTest::newRow("set 1") << "VEset1name"
                               << "Field 'Set 1 - name' cannot be empty";
        QTest::newRow("set 2") << "VEset2name"
                               << "Field 'Set 2 - name' cannot be empty";
    }

    void basedialogchecksnames() {
        QFETCH(QString, field);
        QFETCH(QString, message);
        TestDatabase t;
        ScriptedPrompter prompts;
        TBaseParameters r = sampledbase(t.dm());
        const TBaseParameters before = r;
        TVaddbase d(t.dm(), r);
        d.show();
        // Clearing one of the three fields is enough for OK to be refused with that field's
        // message.
        d.findChild<QLineEdit*>(field)->clear();
        click(d.VLBok);
        QCOMPARE(prompts.shown, QStringList{message});
        QVERIFY(d.isVisible());
        // A refused OK writes nothing back: r is neither marked modified nor renamed.
        QVERIFY(!r.modified);
        QCOMPARE(r.name, before.name);
    }

    // Names go into 255-byte columns as UTF-8: the fields take no more bytes than that,
    // typed or pasted, and say so; what they take is stored by the tree's save.
    void namesarelimitedbybytes_data() {
        QTest::addColumn<QString>("field");
        QTest::newRow("folder") << "VEfoldername";
        QTest::newRow("base") << "VEbasename";
        QTest::newRow("set 1") << "VEset1name";
        QTest::newRow("set 2") << "VEset2name";
    }

    void namesarelimitedbybytes() {
        QFETCH(QString, field);
        TestDatabase t;
        TVdatamodule& dm = t.dm();
        dm.currentuserid = t.adduser("ann");
        TBaseParameters r = sampledbase(dm);
        TVaddfolder folder(dm);
        TVaddbase base(dm, r);
        QLineEdit* edit = field == "VEfoldername" ? folder.VEfoldername
                                                  : base.findChild<QLineEdit*>(field);
        QVERIFY(edit);
        edit->clear();
        // 200 "ä" are 400 bytes. 127 of them are 254 bytes, and a 128th would make 256, so typing
        // stops at 127.
        const QString umlauts(200, QChar(0xE4)); // "ä": two bytes each
        type(edit, umlauts);
        QCOMPARE(edit->text(), QString(127, QChar(0xE4)));
        // One ASCII byte brings the total to exactly 255 bytes, in 128 characters.
        edit->insert("x");
        QCOMPARE(edit->text().size(), 128); // one byte still fits
        edit->clear();
        // Inserting text that would not fit is refused as a whole, not cut to the part that fits.
        edit->insert(umlauts); // a paste that does not fit is refused
        QCOMPARE(edit->text(), QString());
        // 255 one-byte characters fill the limit exactly.
        edit->insert(QString(255, 'a'));
        QCOMPARE(edit->text().size(), 255);
        edit->clear();
        QVERIFY2(edit->placeholderText().startsWith("At most 255 bytes"), qPrintable(edit->placeholderText()));

        // The longest name the field takes is stored.
        edit->clear();
        // Three bytes each: 86 would be 258 bytes, so the field keeps 85, exactly 255 bytes.
        type(edit, QString(86, QChar(0x4E2D))); // three bytes each
        const QString name = edit->text();
        QCOMPARE(name, QString(85, QChar(0x4E2D)));
        TBaseTree tree(dm);
        tree.loadtree(0);
        // Only the field under test gets the long name; the others get short names, so any save
        // failure comes from this one.
        QVERIFY(tree.addfolder(field == "VEfoldername" ? name : "f"));
        TBaseParameters record = tree.newbaserecord();
        record.name = field == "VEbasename" ? name : "b";
        record.set1name = field == "VEset1name" ? name : "s1";
        record.set2name = field == "VEset2name" ? name : "s2";
        QVERIFY(tree.addbase(record));
        ScriptedPrompter prompts;
        // Saving must succeed and show no message, so a name of 255 UTF-8 bytes fits the database
        // column.
        QVERIFY(tree.save().has_value());
        QVERIFY2(prompts.shown.isEmpty(), qPrintable(prompts.shown.join('\n')));
    }

    void basedialogeditsthewholerecord() {
        TestDatabase t;
        TVdatamodule& dm = t.dm();
        dm.currentuserid = t.adduser("ann");
        // The new mapping's output charset 238 is what the shortcut warnings below compare with
        // each set's font charset.
        const int polish =
            dm.executeinsert("INSERT INTO LXMAPPING(USERID,NAME,CHARSETOUTPUT) VALUES(?,?,?)",
                             {dm.currentuserid, "Polish letters", 238});
        TBaseParameters r = sampledbase(dm);
        // The second field is the charset (0), which the label shows as ANSI_CHARSET; 20 is the
        // size.
        r.set1font = {"Tahoma", 0, false, false, false, 20, 0};
        TVaddbase d(dm, r);
        d.settitle("EDIT BASE");
        QCOMPARE(d.windowTitle(), "EDIT BASE");
        QCOMPARE(d.VEset2name->text(), "Polish");
        QCOMPARE(d.VLset1font->text(), "Tahoma, 20pt ANSI_CHARSET");
        // The description font has no charset, and its label shows none.
        QCOMPARE(d.VLnotefont->text(), QString("%1, %2pt").arg(r.notefont.name).arg(r.notefont.size));
        // 240 is the height of the plain view and 554 that of the advanced view.
        QCOMPARE(d.height(), 240);
        d.show();
        click(d.VLadvencedview2);
        QVERIFY(d.advancedview());
        QCOMPARE(d.height(), 554);
        QCOMPARE(d.VLadvencedview2->text(), "ON");

        // Colours and fonts come through the choosers.
        d.choosecolor = [](QWidget*, int& color) {
            color = color == 0 ? 255 : 0x00FF00;
            return true;
        };
        // withcharset is true only for the set fonts. The description font keeps charset 0, and
        // the dialog keeps the previous colour whatever the chooser sets.
        d.choosefont = [](QWidget*, TBaseFont& f, bool withcharset) {
            f.name = "Courier";
            f.size = 14;
            f.bold = f.italic = true;
            if (withcharset) f.charset = 238;
            f.color = 4242; // a chooser cannot change the colour
            return true;
        };
        click(d.VSset1fontcolor);
        click(d.VSnotecolor);
        // Unticks set 1's transparency; set 2's stays on, as checked after OK.
        click(d.VIcheckboxset1bkgtransparent);
        click(d.VIset1defaultfont);
        QCOMPARE(d.VLset1font->text(), "Courier, 14pt [bold] [Italic] EASTEUROPE_CHARSET");
        click(d.VInotefont);
        QCOMPARE(d.VLnotefont->text(), "Courier, 14pt [bold] [Italic]");

        // Shortcut sets: the warning shows while the set's output charset differs.
        QStringList faces; // each chooser opens for its set's face
        // Records the font face each mapping chooser opens with and always picks the charset 238
        // mapping.
        d.choosemapping = [&](QWidget*, const QString& face) {
            faces << face;
            return polish;
        };
        const QString add = "VLset2shortcutsadd";
        QVERIFY(d.VLset2incompatibility->isHidden());
        // Set 2's font charset differs from 238, so the warning shows and the add link hides once
        // shortcuts are set.
        emit d.findChild<TVlinklabel*>(add)->clicked();
        QVERIFY(!d.VLset2incompatibility->isHidden());
        QVERIFY(d.findChild<QLabel*>(add)->isHidden());
        // Disabling removes set 2's shortcuts again, which hides the warning and leaves
        // set2shortcuts at 0.
        emit d.findChild<TVlinklabel*>("VLset2shortcutsdisable")->clicked();
        QVERIFY(d.VLset2incompatibility->isHidden());
        emit d.findChild<TVlinklabel*>("VLset1shortcutsadd")->clicked();
        QVERIFY(d.VLset1incompatibility->isHidden()); // the set 1 font is now charset 238
        // Set 2's face first. Set 1's chooser opens on Courier because the font chosen earlier is
        // already in effect.
        QCOMPARE(faces, QStringList({"Tahoma", "Courier"}));

        click(d.VLBok);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QVERIFY(r.modified);
        QCOMPARE(r.set1font.color, 255);
        QCOMPARE(r.notebackground, 0x00FF00);
        QCOMPARE(r.set1font.name, "Courier");
        QCOMPARE(r.set1font.charset, 238);
        QCOMPARE(r.notefont.name, "Courier");
        QCOMPARE(r.notefont.charset, 0);
        QCOMPARE(r.notefont.color, 0);
        QVERIFY(!r.set1transparent && r.set2transparent);
        QCOMPARE(r.set1shortcuts, polish);
        QCOMPARE(r.set2shortcuts, 0);
    }

    void basedialogcancelleavestherecord() {
        TestDatabase t;
        TBaseParameters r = sampledbase(t.dm());
        TVaddbase d(t.dm(), r);
        d.show();
        d.VEbasename->setText("Changed");
        d.choosecolor = [](QWidget*, int& color) { return (color = 7), true; };
        click(d.VSset2bkgcolor);
        // Closing by the title strip rejects the dialog. Neither the typed name nor the chosen
        // colour 7 reaches r, which keeps its original background value 15921648.
        click(d.titlestrip()->closebutton());
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QCOMPARE(r.name, "Words");
        QCOMPARE(r.set2background, 15921648);
        QVERIFY(!r.modified);
    }

    // The chooser opens on the font's own style: a regular font stays regular.
    void fontchooserkeepsthestyle_data() {
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::newRow("regular") << false << false;
        QTest::newRow("bold") << true << false;
        QTest::newRow("italic") << false << true;
        QTest::newRow("bold italic") << true << true;
    }

    void fontchooserkeepsthestyle() {
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        TestDatabase t;
        // Two faces, so the style is kept for a sans and a serif family alike.
        for (const QString face : {"DejaVu Sans", "DejaVu Serif"}) {
            TVfontchooser chooser(t.dm(), TBaseFont{face, 0, bold, italic, false, 14, 0}, true);
            const TBaseFont chosen = chooser.chosenfont();
            QCOMPARE(chosen.name, face);
            QCOMPARE(chosen.bold, bold);
            QCOMPARE(chosen.italic, italic);
            QCOMPARE(chosen.size, 14);
        }
    }

    void fontchooserlistsonlythecharsetsoftheface() {
        TestDatabase t;
        // Charset 161, not bold, italic, size 12.
        const TBaseFont f{"DejaVu Sans", 161, false, true, false, 12, 0};
        TVfontchooser chooser(t.dm(), f, true);
        const QList<int> listed = chooser.listedcharsets();
        const QString face = chooser.VFDfont->currentFont().family();
        QCOMPARE(listed, charsetsforface(t.dm(), face));
        QVERIFY(listed.contains(1));
        // For every known charset, the list must agree with fontsupportscharset for the face the
        // chooser shows.
        for (int n : t.dm().charsetnumbers)
            QCOMPARE(listed.contains(n), t.dm().fontsupportscharset(face, n));
        const TBaseFont chosen = chooser.chosenfont();
        QVERIFY(chosen.italic && !chosen.bold);
        // The font's own charset when the face offers it, else 0 when offered, else the first one
        // listed.
        QCOMPARE(chosen.charset, listed.contains(161) ? 161 : listed.contains(0) ? 0 : listed[0]);
        // Without charsets (as for the description font) the combo is hidden and the font's
        // charset is passed through untouched.
        TVfontchooser note(t.dm(), f, false);
        QVERIFY(note.VCBcharset->isHidden());
        QCOMPARE(note.chosenfont().charset, 161); // kept as it was

        // A generic alias offers what the face drawn in its place offers.
        for (const QString alias : {"Sans Serif", "Serif", "Monospace"}) {
            TVfontchooser chooser(t.dm(), TBaseFont{alias, 0, false, false, false, 12, 0}, true);
            // QFontInfo resolves an alias to the family actually drawn, and the list must match
            // that family's charsets.
            const QString drawn = QFontInfo(QFont(chooser.VFDfont->currentFont().family())).family();
            QCOMPARE(chooser.listedcharsets(), charsetsforface(t.dm(), drawn));
        }
    }

    void basemanager() {
        Openmanager m;
        TVdatamodule& dm = m.t.dm();
        ScriptedPrompter& prompts = m.prompts;
        TVformmanagebases& d = m.d;
        QCOMPARE(d.windowTitle(), "BASE MANAGER");
        QCOMPARE(d.VLhint->text(), "Hint: You can drag elements.");
        QCOMPARE(d.Vtreeview->topLevelItem(0)->text(0), "ALL BASES");
        // The root is no base, so the details panel stays hidden.
        QVERIFY(d.VPshowdetailedinfo->isHidden()); // the root is selected

        // A stored base shows the enabled link; the link reaches the summary seam.
        TBaseNode* first = d.tree().basenodes()[0];
        d.Vtreeview->setCurrentItem(d.itemof(first));
        QCOMPARE(d.tree().selected(), first);
        QVERIFY(!d.VPshowdetailedinfo->isHidden() && d.VLshowdetailedinfo->isEnabled());
        QCOMPARE(d.VLshowdetailedinfo->text(),
                 "Click here to see detailed information about selected base...");
        int shown = 0;
        // The summary seam only records the id it is asked for, so the test can check it is the
        // selected base's key.
        d.showbasesummary = [&](int id) { shown = id; };
        click(d.VLshowdetailedinfo);
        QCOMPARE(shown, first->key);

        // Add base beside the selected one; a new base's link is disabled.
        d.editbase = [](const QString& title, TBaseParameters& r) {
            if (title != "ADD BASE") return false;
            r.name = "Zebra";
            r.modified = true;
            return true;
        };
        click(d.VLBnewbase);
        TBaseNode* zebra = d.tree().selected();
        QCOMPARE(zebra->label, "Zebra (0)");
        QCOMPARE(d.Vtreeview->currentItem()->text(0), "Zebra (0)");
        QVERIFY(!d.VLshowdetailedinfo->isEnabled());
        QCOMPARE(d.VLshowdetailedinfo->text(),
                 "It's a newly added base. Detailed information are not available yet.");
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QApplication::sendEvent(d.VLshowdetailedinfo, &enter);
        // The new base's link is disabled, so hovering must not underline it as a live link.
        QVERIFY(!d.VLshowdetailedinfo->font().underline());

        // Add and rename a folder through the folder seam.
        d.askfoldername = [](const QString& title, QString& name) {
            name = title == "ADD FOLDER" ? "Animals" : name + " too";
            return true;
        };
        click(d.VLBnewfolder);
        click(d.VLBedit);
        QCOMPARE(d.Vtreeview->currentItem()->text(0), "Animals too");

        // A drop moves and leaves its hint.
        d.Vtreeview->dropped(zebra, d.tree().selected());
        QCOMPARE(d.VLhint->text(), "Hint: You can drag elements ");
        QCOMPARE(zebra->parent->label, "Animals too");

        // OK without a base selected stays open; a double click on a base is OK.
        QCOMPARE(d.tree().selected(), zebra);
        // Selecting the folder means OK has no base to return, so it is refused with a message.
        d.Vtreeview->setCurrentItem(d.itemof(zebra->parent));
        click(d.VLBok);
        QCOMPARE(prompts.shown.value(0), "You have to select the base !");
        QVERIFY(d.isVisible());
        // A double click on a base accepts the dialog.
        emit d.Vtreeview->itemDoubleClicked(d.itemof(zebra), 0);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        // A positive result is a stored id, and the stored record holds the name given in the
        // seam.
        QVERIFY(d.baseresult() > 0);
        TBaseParameters stored;
        getbaseparameters(dm, stored, d.baseresult());
        QCOMPARE(stored.name, "Zebra");
    }

    // A drag that ends without a drop leaves the hint text, not a drag hint; the link
    // below the tree shows its whole text.
    void basemanagerdragwithoutdrop() {
        Openmanager m;
        TVformmanagebases& d = m.d;
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QTreeWidgetItem* item = d.itemof(d.tree().basenodes()[0]);
        d.Vtreeview->scrollToItem(item);
        const QPoint at = d.Vtreeview->visualItemRect(item).center();
        // Where the platform runs the drag in a loop of its own, Escape ends it.
        QTimer::singleShot(200, d.Vtreeview, [&] { QTest::keyClick(d.Vtreeview, Qt::Key_Escape); });
        QTest::mousePress(d.Vtreeview->viewport(), Qt::LeftButton, {}, at);
        // Moves far enough to start a drag, then releases without a drop target.
        QTest::mouseMove(d.Vtreeview->viewport(), at + QPoint(0, 60));
        QTest::mouseMove(d.Vtreeview->viewport(), at + QPoint(0, 80));
        QTest::mouseRelease(d.Vtreeview->viewport(), Qt::LeftButton, {}, at + QPoint(0, 80));
        // QTRY_COMPARE waits, since the hint may change only after the drag's event handling
        // finishes.
        QTRY_COMPARE(d.VLhint->text(), "Hint: You can drag elements ");

        d.editbase = [](const QString&, TBaseParameters& r) {
            r.name = "Zebra";
            return true;
        };
        click(d.VLBnewbase);
        QApplication::processEvents();
        const QLabel* link = d.VLshowdetailedinfo;
        QCOMPARE(link->text(), "It's a newly added base. Detailed information are not available yet.");
        const QRect room = link->contentsRect();
        // Measures the text with the label's own alignment and word wrap inside its contents
        // rectangle, so clipped text would need more width or height than is available.
        const QRect needed = link->fontMetrics().boundingRect(
            room, int(link->alignment()) | (link->wordWrap() ? Qt::TextWordWrap : 0), link->text());
        QVERIFY2(needed.width() <= room.width() && needed.height() <= room.height(),
                 qPrintable(QString("%1x%2 in %3x%4")
                                .arg(needed.width()).arg(needed.height())
                                .arg(room.width()).arg(room.height())));
    }

    void basemanagercancelwritesnothing() {
        TestDatabase t;
        TVdatamodule& dm = t.dm();
        dm.currentuserid = t.adduser("ann");
        createsamplebases(dm, dm.currentuserid);
        dm.currentbaseid = getmaxidofuser(dm);
        ScriptedPrompter prompts;
        // Two yes answers for the questions the removal asks.
        prompts.answers = {true, true};
        TVformmanagebases d(dm);
        d.loadtree(dm.currentbaseid);
        d.show();
        // The current base is the user's newest one, so removing it clears currentbaseid at once,
        // before any save.
        click(d.VLBremoveelement);
        QCOMPARE(dm.currentbaseid, 0); // removing the current base says so at once
        click(d.VLBcancel);
        QCOMPARE(d.baseresult(), -1);
        QCOMPARE(d.result(), int(QDialog::Rejected));
        // A fresh tree from the database still shows all three sample bases, so cancelling wrote
        // nothing.
        TBaseTree again(dm);
        again.loadtree(0);
        QCOMPARE(again.basenodes().size(), 3);
    }

    void samplebaseswindow() {
        TestDatabase t;
        TVdatamodule& dm = t.dm();
        const int u = t.adduser("ann");
        TVFinitsamples w(dm);
        QCOMPARE(QList<int>({w.VTstart->interval(), w.VT1->interval(), w.VT2->interval(),
                             w.VT3->interval(), w.VTend->interval()}),
                 QList<int>({200, 50, 50, 500, 200}));
        // The bar's fixed size.
        QCOMPARE(w.VIprogressbar->size(), QSize(357, 14));
        QVERIFY(w.titlestrip()->closebutton()->isHidden());
        QList<int> seen;
        // Each step is painted: the bar is sampled as the chain runs.
        QTimer probe;
        // Every 10 ms it records the progress when it has changed and presses Escape, which must
        // not end the chain early.
        connect(&probe, &QTimer::timeout, [&] {
            if (seen.isEmpty() || seen.last() != w.progress()) seen << w.progress();
            QTest::keyClick(&w, Qt::Key_Escape); // cannot be cancelled
        });
        probe.start(10);
        // prepare is called before exec, so the chain starts when the dialog runs.
        w.prepare(u);
        QCOMPARE(w.exec(), int(QDialog::Accepted));
        // Each step's value is seen, so each was painted before the next began: 0, 33, 66, 100.
        QCOMPARE(seen, QList<int>({0, 33, 66, 100}));
        dm.currentuserid = u;
        TBaseTree tree(dm);
        tree.loadtree(0);
        // Three sample bases, the third named "learn english 3".
        QCOMPARE(tree.basenodes().size(), 3);
        QCOMPARE(tree.basenodes()[2]->record->name, "learn english 3");
    }

private:
    static int getmaxidofuser(TVdatamodule& dm) {
        // Highest base id of the current user; basemanagercancelwritesnothing takes it as the
        // current base.
        dm.sharedquery2.open("SELECT MAX(ID) AS M FROM LXBASES WHERE USERID=?", {dm.currentuserid});
        const int id = dm.sharedquery2.field("M").asinteger();
        // Closed right after the read, since the query object is shared through the data module.
        dm.sharedquery2.close();
        return id;
    }
};

QTEST_MAIN(TestBaseDialogs)
#include "tst_basedialogs.moc"

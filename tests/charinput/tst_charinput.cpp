// Typing through shortcut sets in the element editor, the symbol chooser under a field,
// the character table, and the dialogs that keep the sets: from " click here..." in the
// base dialog to Shift+A typing "Ä".
#include "accounts/ui/accountsfields.h"
#include "app/Udatamodule.h"
#include "charinput/charcodes.h"
#include "charinput/shortcutsets.h"
#include "charinput/ui/charinputfield.h"
#include "charinput/ui/Uaddsymbol.h"
#include "charinput/ui/Umapping.h"
#include "charinput/ui/Ushortcuts.h"
#include "charinput/ui/Ushortcutsedit.h"
#include "charinput/ui/Ushowcharset.h"
#include "knowledge/baseparameters.h"
#include "knowledge/ui/Uaddbase.h"
#include "knowledge/ui/Ueditelement.h"
#include "support/modaldialogs.h"
#include "support/testdatabase.h"

#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// xkb keycodes (evdev code + 8) of the US keys the tests press.
quint32 usscancode(QChar letter) {
    // Lowercases first so "Shift+a" and "a" press the same physical key; digits and the three US
    // letter rows map to consecutive codes, so 'a' is 38 + 0 = 38, 'l' is 38 + 8 = 46 and 'v' is
    // 52 + 3 = 55.
    static const QString row1 = u"qwertyuiop"_s, row2 = u"asdfghjkl"_s, row3 = u"zxcvbnm"_s;
    const QChar c = letter.toLower();
    // '1' to '9' give 10 to 18, and '0' comes after '9' on the row, so it gives 19.
    if (c.isDigit()) return c == u'0' ? 19 : 10 + (c.unicode() - '1');
    if (row1.contains(c)) return 24 + quint32(row1.indexOf(c));
    if (row2.contains(c)) return 38 + quint32(row2.indexOf(c));
    if (row3.contains(c)) return 52 + quint32(row3.indexOf(c));
    // Any other character has no key here and gets 0.
    return 0;
}

void sendkey(QWidget* w, int key, Qt::KeyboardModifiers mods, quint32 scancode,
             const QString& text) {
    // The press and the release carry the same key, modifiers, scancode and text; sendEvent
    // delivers them at once, so the widget has handled both before this returns.
    QKeyEvent press(QEvent::KeyPress, key, mods, scancode, 0, 0, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, scancode, 0, 0, text);
    QApplication::sendEvent(w, &release);
}

// Types a script into w, tokens separated by blanks: "x", "1", "Shift+a", "Ctrl+Alt+o",
// "AltGr+l", "BS" (Backspace), "PASTE:text" (Ctrl+V with text on the clipboard) and
// "IME:text" (text committed by an input method).
void typescript(QWidget* w, const QString& script) {
    // Blanks only separate tokens and repeated blanks are skipped, so a PASTE or IME text cannot
    // itself contain a blank.
    for (const QString& token : script.split(u' ', Qt::SkipEmptyParts)) {
        if (token == u"BS"_s) {
            // Backspace is sent with its own scancode, 22, and a backspace character as text, so a
            // shortcut whose input code is 8 can see it.
            sendkey(w, Qt::Key_Backspace, {}, 22, u"\b"_s);
        } else if (token.startsWith(u"PASTE:"_s)) {
            // mid(6) drops the "PASTE:" prefix; the text goes on the clipboard before the Ctrl+V
            // that pastes it.
            QGuiApplication::clipboard()->setText(token.mid(6));
            sendkey(w, Qt::Key_V, Qt::ControlModifier, usscancode(u'v'), u"\x16"_s);
        } else if (token.startsWith(u"IME:"_s)) {
            // Only an input method event is sent, with no key press, so the committed text never
            // passes through key handling.
            QInputMethodEvent e;
            e.setCommitString(token.mid(4));
            QApplication::sendEvent(w, &e);
        } else {
            // The last part is the key and the rest are modifiers, so "Ctrl+Alt+o" gives parts
            // Ctrl and Alt and the key 'o'.
            QStringList parts = token.split(u'+');
            const QChar c = parts.takeLast().at(0);
            Qt::KeyboardModifiers mods;
            // Any modifier name other than Shift, Ctrl or Alt, such as AltGr, becomes
            // GroupSwitchModifier.
            for (const QString& m : parts)
                mods |= m == u"Shift"_s  ? Qt::ShiftModifier
                        : m == u"Ctrl"_s ? Qt::ControlModifier
                        : m == u"Alt"_s  ? Qt::AltModifier
                                         : Qt::GroupSwitchModifier;
            const bool shift = mods.testFlag(Qt::ShiftModifier);
            // Only letters and digits get a meaningful Qt key: 'o' gives Key_A + 14, and '1' gives
            // Key_0 + 1.
            const int key = c.isLetter() ? Qt::Key_A + (c.toUpper().unicode() - 'A')
                                         : Qt::Key_0 + (c.unicode() - '0');
            // What the layout types: nothing under Ctrl or Alt here.
            const QString text =
                mods & (Qt::ControlModifier | Qt::AltModifier | Qt::GroupSwitchModifier)
                    ? QString()
                    : QString(shift ? c.toUpper() : c);
            // For "Shift+a" this sends Key_A with Shift, scancode 38 and text "A"; for "AltGr+l"
            // it sends Key_L with GroupSwitch, scancode 46 and empty text.
            sendkey(w, key, mods, usscancode(c), text);
        }
    }
}

// Counts the dialogs of type T shown while it lives, and closes each at once.
template <typename T> struct Tdialogguard : QObject {
    // Counts every Show of a T, including dialogs closed at once, so a test can check that none
    // opened.
    int shown = 0;
    // The filter sits on the application, so it sees the Show events of every object for as long
    // as the guard lives.
    Tdialogguard() { qApp->installEventFilter(this); }
    ~Tdialogguard() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show)
            if (auto* d = qobject_cast<T*>(watched)) {
                ++shown;
                // The reject is queued so it runs once the dialog's own event loop is going; a
                // direct call during Show would come too early.
                QMetaObject::invokeMethod(d, &QDialog::reject, Qt::QueuedConnection);
            }
        // Returns false so the Show event still reaches the dialog.
        return false;
    }
};

QString textof(QWidget* w) {
    // Callers pass only a QLineEdit or a QPlainTextEdit; any widget that is not a line edit is
    // read as a plain text edit.
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    return static_cast<QPlainTextEdit*>(w)->toPlainText();
}

// Ann's base: set 1 Russian (charset 204) typing through "Polish letters" (charset
// 238), set 2 German (charset 0) through "German letters".
struct Fixture {
    TestDatabase t;
    // Bound to the database of t, which is declared first and so is built before this reference.
    TVdatamodule& dm = t.dm();
    // Records the messages shown and the questions asked, and gives back the scripted answers for
    // the tests to inspect.
    ScriptedPrompter prompts;
    int ann = 0;
    int polish = 0;
    int german = 0;
    int base = 0;

    Fixture() {
        // The current user is set before the sets are made, so both sets belong to ann.
        ann = dm.currentuserid = t.adduser(u"ann"_s);
        // Each entry is the id, the input code, the output code, then the Shift flag and the two
        // flags that a Ctrl+Alt or AltGr press needs; the S entry is what the "AltGr is Ctrl+Alt"
        // row expects to type "§".
        polish = makeset(u"Polish letters"_s, 238,
                         {{0, 'S', 0xA7, false, true, true}, {0, 'L', 0xB3, false, true, true}});
        // Two entries share Shift+A, and the editor rows expect "Ä" from it; one entry has input
        // code 8, the code Backspace sends, and one is on the digit 1 with no modifiers.
        german = makeset(u"German letters"_s, 0,
                         {{0, 'A', 0xC4, true, false, false},
                          {0, 'A', 0xC5, true, false, false},
                          {0, 'O', 0xF6, false, true, true},
                          {0, '1', 0xE9, false, false, false},
                          {0, 8, 0xE9, false, false, false}});
        // Read with id 0 and saved with id 0, so the result is a new base whose id is kept in
        // base.
        TBaseParameters p;
        getbaseparameters(dm, p, 0);
        p.user = dm.currentuserid;
        p.set1name = u"Russian"_s;
        p.set2name = u"German"_s;
        p.set1font.name = p.set2font.name = u"DejaVu Sans"_s;
        // Set 1 is stored in charset 204 but types through a set made for charset 238, so some of
        // that set's outputs cannot be stored in the set 1 field.
        p.set1font.charset = 204;
        p.set2font.charset = 0;
        p.set1shortcuts = polish;
        p.set2shortcuts = german;
        base = savebaseparameters(dm, p, 0);
    }

    int makeset(const QString& name, int charset, const QList<Tshortcut>& shortcuts) {
        // A set is a new mapping row that gets its name and charset, then one row for each
        // shortcut; the mapping id is returned.
        const int id = addmapping(dm);
        savemapping(dm, id, name, charset);
        for (const Tshortcut& s : shortcuts)
            addshortcut(dm, id, s);
        return id;
    }
};

} // namespace

class TestCharinput : public QObject {
    Q_OBJECT

private slots:
    void editortypesthroughitssets_data() {
        QTest::addColumn<int>("set");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // Shift+A in the German set types "Ä"; the Polish set on field 1 has no Shift+A, so the
        // same keys give a plain "A" there.
        QTest::newRow("set 2: Shift+A") << 2 << u"Shift+a"_s << u"Ä"_s << QString();
        QTest::newRow("set 1 has another set: Shift+A") << 1 << u"Shift+a"_s << u"A"_s << QString();
        QTest::newRow("A alone") << 2 << u"a"_s << u"a"_s << QString();
        QTest::newRow("Ctrl+Alt shortcut, then a plain key")
            << 2 << u"Ctrl+Alt+o x"_s << u"öx"_s << QString();
        // No shortcut matches Ctrl+Alt+q and the key itself carries no text, so only the following
        // x is typed.
        QTest::newRow("a combination that types nothing, then a plain key")
            << 2 << u"Ctrl+Alt+q x"_s << u"x"_s << QString();
        // The German set has a shortcut on code 8, yet Backspace still deletes the y.
        QTest::newRow("Backspace with a shortcut on its code")
            << 2 << u"x y BS"_s << u"x"_s << QString();
        QTest::newRow("digit shortcut in the editor") << 2 << u"1"_s << u"é"_s << QString();
        QTest::newRow("AltGr is Ctrl+Alt") << 1 << u"AltGr+s"_s << u"§"_s << QString();
        // The shortcut on AltGr+l gives "ł", which RUSSIAN_CHARSET cannot hold: nothing is
        // inserted, a message names the character, and the following x is still typed.
        QTest::newRow("a character the field cannot store")
            << 1 << u"AltGr+l x"_s << u"x"_s
            << u"The character \"ł\" of the set of shortcuts cannot be stored in "
               "RUSSIAN_CHARSET !"_s;
        // Pasted and committed text skip the shortcuts, so "A" stays "A".
        QTest::newRow("paste") << 2 << u"PASTE:A"_s << u"A"_s << QString();
        QTest::newRow("input method") << 2 << u"IME:A"_s << u"A"_s << QString();
    }

    void editortypesthroughitssets() {
        QFETCH(int, set);
        QFETCH(QString, keys);
        QFETCH(QString, text);
        QFETCH(QString, message);
        Fixture f;
        Myelement e;
        TVFeditelements d(f.dm);
        d.setelement(e, true, f.base, true);
        // The set column picks the field: set 1 types through the Polish set and set 2 through the
        // German set.
        QPlainTextEdit* field = set == 1 ? d.VMfirstelement : d.VMsecondelement;
        typescript(field, keys);
        QCOMPARE(textof(field), text);
        // value(0) gives an empty string when no message was shown, which matches the rows that
        // expect none.
        QCOMPARE(f.prompts.shown.value(0), message);
        // Typing into one field must leave the other one empty.
        QCOMPARE(textof(set == 1 ? d.VMsecondelement : d.VMfirstelement), QString());
        // The panels name the sets.
        QCOMPARE(d.VLshortcuts1->text(), u"current shortcuts: Polish letters"_s);
        QVERIFY(!d.VPshortcuts2->isHidden());
    }

    void writingmodetranslatesletters() {
        Fixture f;
        Tmap german;
        german.load(f.dm, f.german);
        QLineEdit answer;
        const auto typed = [&](const QString& keys) {
            // The session's key handler: what each press adds to the typed answer.
            struct Collector : QObject {
                TVdatamodule& dm;
                const Tmap& map;
                QString answer;
                Collector(TVdatamodule& d, const Tmap& m) : dm(d), map(m) {}
                bool eventFilter(QObject*, QEvent* e) override {
                    if (e->type() != QEvent::KeyPress) return false;
                    auto* key = static_cast<QKeyEvent*>(e);
                    QString typed;
                    // writingmodekey returns true when it has written the output into typed;
                    // otherwise the key's own text is used, so plain keys still count.
                    answer += writingmodekey(dm, map, 0, key, &typed) ? typed : key->text();
                    // Every key press is consumed, so the line edit itself stays empty and only
                    // the collector's answer holds the result; key releases pass through.
                    return true;
                }
            } collector(f.dm, german);
            answer.installEventFilter(&collector);
            typescript(&answer, keys);
            answer.removeEventFilter(&collector);
            return collector.answer;
        };
        QCOMPARE(typed(u"Shift+a b"_s), u"Äb"_s);
        // Only the German set's letter shortcuts work in this mode.
        QCOMPARE(typed(u"1"_s), u"1"_s); // a digit shortcut has no effect here
    }

    void noseteditortypesplainly() {
        Fixture f;
        // The base names a set that is gone, and one of another user.
        const int bob = f.t.adduser(u"bob"_s);
        // The current user is switched to bob only while his set is made, so the set belongs to
        // another user than the base.
        f.dm.currentuserid = bob;
        const int bobs = f.makeset(u"Bob's"_s, 0, {{0, 'A', 0xC4, true, false, false}});
        f.dm.currentuserid = f.ann;
        TBaseParameters p;
        getbaseparameters(f.dm, p, f.base);
        p.set1shortcuts = bobs;
        // The German set is deleted, so the base's set 2 now points at a set that no longer
        // exists.
        deletemapping(f.dm, f.german);
        savebaseparameters(f.dm, p, f.base);
        Myelement e;
        TVFeditelements d(f.dm);
        d.setelement(e, true, f.base, true);
        typescript(d.VMfirstelement, u"Shift+a"_s);
        typescript(d.VMsecondelement, u"Shift+a"_s);
        // Neither a foreign set nor a missing one translates keys: both fields type a plain "A",
        // both panels are hidden and no message is shown.
        QCOMPARE(textof(d.VMfirstelement), u"A"_s);
        QCOMPARE(textof(d.VMsecondelement), u"A"_s);
        QVERIFY(d.VPshortcuts1->isHidden());
        QVERIFY(d.VPshortcuts2->isHidden());
        QVERIFY(f.prompts.shown.isEmpty());
    }

    void chooserinsertsintoitsfield_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("text");
        // The chooser replaces the selected "cd": the first button types "!", giving "ab!ef", and
        // the last types "ÿ"; the other rows leave "abcdef" unchanged.
        QTest::newRow("first code") << u"first"_s << u"ab!ef"_s;
        QTest::newRow("last code") << u"last"_s << u"abÿef"_s;
        QTest::newRow("undefined code") << u"undefined"_s << u"abcdef"_s;
        QTest::newRow("CANCEL") << u"cancel"_s << u"abcdef"_s;
        QTest::newRow("right button") << u"right"_s << u"abcdef"_s;
        QTest::newRow("focus loss") << u"focus"_s << u"abcdef"_s;
    }

    void chooserinsertsintoitsfield() {
        QFETCH(QString, action);
        QFETCH(QString, text);
        QWidget window;
        auto* field = new QLineEdit(u"abcdef"_s, &window);
        field->setGeometry(40, 40, 200, 24);
        window.resize(300, 200);
        // A shown, active window is needed, because focus loss closes the chooser and focus is
        // expected back on the field afterwards.
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        field->setFocus();
        field->setSelection(2, 2); // "cd"
        bool ran = false;
        // The callback runs while insertsymbol is still showing the chooser, which is why ran is
        // checked only after that call returns.
        whendialog<TVFaddsymbol>([&](TVFaddsymbol* c) {
            ran = true;
            // There is one button for each code from 33 to 255, 223 in all, so the button for a
            // code sits at index code - 33; 0x81 is at index 96.
            QCOMPARE(c->buttons.size(), 223);
            // The chooser is the field's 200 pixels plus 30, and sits 15 pixels left of the field
            // and 3 below it, so it spills 15 pixels past each side.
            QCOMPARE(c->width(), 230);
            const QPoint below = field->mapToGlobal(QPoint(-15, field->height() + 3));
            QCOMPARE(c->pos(), below);
            if (action == u"first"_s) {
                QCOMPARE(c->buttons.first()->text(), u"!"_s);
                c->buttons.first()->click();
            } else if (action == u"last"_s) {
                c->buttons.last()->click();
            } else if (action == u"undefined"_s) {
                QAbstractButton* b = c->buttons[0x81 - 33];
                QVERIFY(!b->isEnabled());
                QVERIFY(b->text().isEmpty());
                // The click on a disabled button does nothing, so the chooser stays open until
                // CANCEL.
                QTest::mouseClick(b, Qt::LeftButton);
                QVERIFY(c->isVisible());
                emit c->VLcancel->clicked();
            } else if (action == u"cancel"_s) {
                emit c->VLcancel->clicked();
            } else if (action == u"right"_s) {
                // A right button press closes the chooser without inserting anything.
                QTest::mousePress(c->buttons[10], Qt::RightButton);
            } else {
                // A deactivate event sent to the chooser stands for losing focus, and closes it
                // without inserting.
                QEvent deactivate(QEvent::WindowDeactivate);
                QApplication::sendEvent(c, &deactivate);
            }
        });
        insertsymbol(field, u"DejaVu Sans"_s, 0);
        QVERIFY(ran);
        QCOMPARE(field->text(), text);
        // Focus must return to the field, unless no window has focus at all.
        QVERIFY(field->hasFocus() || !QGuiApplication::focusWindow());
    }

    void chooserstaysinsidetheworkarea() {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        TVFaddsymbol c;
        c.prepare(u"DejaVu Sans"_s, 0);
        // A field at the bottom right corner: the chooser goes above it, inside the area.
        const int fieldtop = area.bottom() - 30;
        // The anchor point is 3 pixels above the bottom of the area, so the chooser cannot fit
        // below; it goes above, ending one pixel over the field's top.
        c.place(QPoint(area.right() - 100, area.bottom() - 3), 400, fieldtop);
        QVERIFY(area.contains(c.geometry()));
        QCOMPARE(c.geometry().bottom(), fieldtop - 1);
        // Wider than the area: as wide as the area.
        c.place(QPoint(area.left() - 50, area.top() + 10), area.width() + 200, area.top());
        QCOMPARE(c.width(), area.width());
        QVERIFY(area.contains(c.geometry()));
    }

    void editorinsertbuttonsopenunderthefield() {
        Fixture f;
        Myelement e;
        TVFeditelements d(f.dm);
        d.setelement(e, true, f.base, true);
        d.show();
        d.VMsecondelement->setPlainText(u"xy"_s);
        QRect chooser;
        whendialog<TVFaddsymbol>([&](TVFaddsymbol* c) {
            chooser = c->geometry();
            // 0xC4 - 33 gives button 163.
            c->buttons[0xC4 - 33]->click();
        });
        d.VIinsertsymbol2->click();
        QCOMPARE(d.VMsecondelement->toPlainText(), u"xyÄ"_s); // caret put at the end
        QVERIFY(d.VMsecondelement->hasFocus() || !QGuiApplication::focusWindow());
        // These are the same placement rules as for a line edit: 30 pixels wider than the field
        // and 15 pixels to its left.
        QCOMPARE(chooser.width(), d.VMsecondelement->width() + 30);
        QCOMPARE(chooser.x(), d.VMsecondelement->mapToGlobal(QPoint(0, 0)).x() - 15);
    }

    void charactertable() {
        Fixture f;
        TVFshowcharset d(f.dm);
        d.prepare(u"DejaVu Sans"_s, 0);
        d.show();
        QCOMPARE(d.windowTitle(), u"AVAILABLE CHARS IN CURRENTLY SELECTED FONT"_s);
        TVcharsetarea* a = d.VPBcharset;
        QCOMPARE(a->width(), 527);
        // Cells are 22 pixels square in rows of 24 codes starting at 33: 56 = 33 + 23 is the last
        // cell of row 0, 57 starts row 1, and 255 is (255 - 33) / 24 = 9 rows down, at y 198.
        QCOMPARE(a->cell(33), QRect(0, 0, 22, 22));
        QCOMPARE(a->cell(56), QRect(23 * 22, 0, 22, 22));
        QCOMPARE(a->cell(57), QRect(0, 22, 22, 22));
        QCOMPARE(a->cell(255).y(), 9 * 22);
        const QImage image = a->grab().toImage();
        const auto inked = [&](int code) {
            // Two pixels are trimmed at the top left and three at the bottom right so the grid
            // lines are not counted as ink; a pixel counts as ink when its gray is below 128.
            const QRect c = a->cell(code).adjusted(2, 2, -3, -3);
            for (int y = c.top(); y <= c.bottom(); ++y)
                for (int x = c.left(); x <= c.right(); ++x)
                    if (qGray(image.pixel(x, y)) < 128) return true;
            return false;
        };
        QVERIFY(inked('A'));
        QVERIFY(inked(0xC4));
        QVERIFY(!inked(0x81)); // no character in cp1252: an empty cell
    }

    void shortcuteditortakeskeypresses() {
        Fixture f;
        TVFshortcutedit d(f.dm);
        d.setshortcut({}, 0, u"DejaVu Sans"_s);
        TVkeycodeedit* in = d.VEinputsign;
        // The code comes from the key's position, not its text: scancode 10 is the 1 key, so "&"
        // gives 49 and shows "1".
        sendkey(in, Qt::Key_Ampersand, {}, 10, u"&"_s); // AZERTY: the 1 key
        QCOMPARE(in->code(), 49);
        QCOMPARE(in->text(), u"1"_s);
        // A Cyrillic letter on scancode 38 is read as the A key, giving 65 and "A".
        sendkey(in, 0x0424, {}, 38, u"ф"_s); // Russian: the A key
        QCOMPARE(in->code(), 65);
        QCOMPARE(in->text(), u"A"_s);
        // The keypad 1 gets its own code, 97, not the 49 of the main row.
        sendkey(in, Qt::Key_1, Qt::KeypadModifier, 87, u"1"_s);
        QCOMPARE(in->code(), 97);
        // Tab and input method text leave the code as it was.
        sendkey(in, Qt::Key_Tab, {}, 23, u"\t"_s); // not taken
        QCOMPARE(in->code(), 97);
        QInputMethodEvent ime;
        ime.setCommitString(u"a"_s);
        QApplication::sendEvent(in, &ime);
        QCOMPARE(in->code(), 97);
        // Backspace clears the key: code 0 and empty text.
        sendkey(in, Qt::Key_Backspace, {}, 22, u"\b"_s);
        QCOMPARE(in->code(), 0);
        QVERIFY(in->text().isEmpty());
    }

    void shortcuteditorchecks() {
        Fixture f;
        TVFshortcutedit d(f.dm);
        // The id 7 and charset 238 are kept through the edit; the checks run in order, so each OK
        // shows the next message.
        d.setshortcut({7, 0, 0, false, false, false}, 238, u"DejaVu Sans"_s);
        d.show();
        d.VLBok->click();
        QCOMPARE(f.prompts.shown.value(0), u"Sign cannot be empty !"_s);
        // Shift+L records the L key, so the input code read back later is 'L'.
        sendkey(d.VEinputsign, Qt::Key_L, Qt::ShiftModifier, 46, u"L"_s);
        d.VLBok->click();
        QCOMPARE(f.prompts.shown.value(1), u"Output sign cannot be empty !"_s);
        d.VEoutputsign->setText(u"ж"_s);
        d.VLBok->click();
        QCOMPARE(f.prompts.shown.value(2),
                 u"The output sign \"ж\" is not one character of EASTEUROPE_CHARSET !"_s);
        // A refused OK keeps the editor open.
        QVERIFY(d.isVisible());
        // The chooser sets the output character.
        whendialog<TVFaddsymbol>([](TVFaddsymbol* c) { c->buttons[0xA3 - 33]->click(); });
        d.VIinsertsymbol->click();
        QCOMPARE(d.VEoutputsign->text(), u"Ł"_s);
        // Clicking the Ctrl image sets only the ctrl flag read back below.
        QTest::mouseClick(d.VIctrl, Qt::LeftButton);
        d.VLBok->click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        const Tshortcut s = d.shortcut();
        QCOMPARE(s.id, 7);
        QCOMPARE(s.input, int('L'));
        QCOMPARE(s.output, 0xA3);
        QVERIFY(!s.shift && s.ctrl && !s.alt);
    }

    void seteditor() {
        Fixture f;
        TVFshortcuts d(f.dm);
        d.setmapping(f.german, u"German letters"_s, 238, u"DejaVu Sans"_s);
        d.show();
        // One row for each of the German set's five shortcuts.
        QCOMPARE(d.VDGtabshortcuts->rowCount(), 5);
        QCOMPARE(d.VDBCBcharsets->count(), 18);
        // The charset given to setmapping, 238, selects EASTEUROPE_CHARSET in the list.
        QCOMPARE(d.VDBCBcharsets->currentText(), u"EASTEUROPE_CHARSET"_s);
        QCOMPARE(d.VDBCBcharsets->itemText(0), u"ANSI_CHARSET"_s);
        // Picking a charset the face does not offer says so; the pick is kept.
        const int japanese = d.VDBCBcharsets->findText(u"SHIFTJIS_CHARSET"_s);
        d.VDBCBcharsets->setCurrentIndex(japanese);
        // setCurrentIndex does not emit activated, so the signal is sent by hand as a user's pick
        // would send it.
        emit d.VDBCBcharsets->activated(japanese);
        // The charset stays the one picked, 128, even though the font does not offer it.
        QCOMPARE(d.charset(), 128);
        QCOMPARE(d.VLcharsetisnotavailable->text(),
                 u"Currently selected charset is not available for current font (DejaVu Sans) "
                 "for output sign. Select other font or change charset !"_s);

        // Edit and Delete without a selected row do nothing.
        d.VDGtabshortcuts->clearSelection();
        {
            // The guard's scope covers only these two clicks, so shown counts just the editors
            // they open.
            Tdialogguard<TVFshortcutedit> editors;
            d.VLBedit->click();
            d.VLBdelete->click();
            QCOMPARE(editors.shown, 0);
            QVERIFY(f.prompts.questions.isEmpty());
        }

        // Delete removes the selected row after the question.
        const QList<Tshortcut> before = d.shortcuts();
        d.VDGtabshortcuts->selectRow(2);
        f.prompts.answers = {true};
        // The question's answer is true, so row 2 goes and the list drops from five shortcuts to
        // four.
        d.VLBdelete->click();
        QCOMPARE(f.prompts.questions,
                 QStringList{u"Are you sure you want to delete the record ?"_s});
        QCOMPARE(d.shortcuts().size(), 4);
        for (const Tshortcut& s : d.shortcuts())
            QVERIFY(s.id != before[2].id);

        // The name: empty is refused, the editor stays open; the field holds 80 bytes.
        d.VEmapname->clear();
        d.VLBok->click();
        QCOMPARE(f.prompts.shown.last(), u"Field 'NAME' cannot be empty !"_s);
        QVERIFY(d.isVisible());
        // The name keeps at most 80 characters, so 81 "x" become 80.
        d.VEmapname->setText(QString(81, u'x'));
        QCOMPARE(d.VEmapname->text(), QString(80, u'x'));
        d.VEmapname->clear();
        // The limit counts bytes, so 41 two-byte "ł" leave 40.
        for (int i = 0; i < 41; ++i) // 2 bytes each
            sendkey(d.VEmapname, Qt::Key_L, Qt::GroupSwitchModifier, 46, u"ł"_s);
        QCOMPARE(d.VEmapname->text(), QString(40, QChar(0x0142)));
        d.VLBok->click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
    }

    void emptyseteditor() {
        Fixture f;
        const int id = addmapping(f.dm);
        TVFshortcuts d(f.dm);
        // A new set with no shortcuts and charset 1: the grid is hidden until a row exists.
        d.setmapping(id, QString(), 1, u"DejaVu Sans"_s);
        QVERIFY(d.VPgrid->isHidden());
        QCOMPARE(d.VDBCBcharsets->currentIndex(), -1); // DEFAULT_CHARSET is not in the list
        QCOMPARE(d.charset(), 1);
        // The label then shows the current font instead of the not-available warning.
        QCOMPARE(d.VLcharsetisnotavailable->text(), u"Current font: DejaVu Sans"_s);
        whendialog<TVFshortcutedit>([](TVFshortcutedit* e) {
            sendkey(e->VEinputsign, Qt::Key_E, {}, 26, u"e"_s);
            e->VEoutputsign->setText(u"€"_s);
            e->VLBok->click();
        });
        // The add editor types "e" and "€", so the grid appears with one row whose output is
        // stored as 0x80.
        d.VLBadd->click();
        QVERIFY(!d.VPgrid->isHidden());
        QCOMPARE(d.shortcuts().size(), 1);
        QCOMPARE(d.shortcuts()[0].output, 0x80);
    }

    void listofsets() {
        Fixture f;
        // Reads the row count of a table straight from the database, apart from the dialogs.
        const auto count = [&](const QString& table) {
            TMyDataSet q(f.dm.database);
            q.open(u"SELECT COUNT(*) AS N FROM "_s + table);
            return q.field("N").asinteger();
        };
        // A cancelled ADD leaves no row, whatever was added inside.
        {
            TVFmapping d(f.dm, u"DejaVu Sans"_s);
            // The fixture's two sets; together they hold 2 + 5 = 7 shortcuts.
            QCOMPARE(d.mappings().size(), 2);
            whendialog<TVFshortcuts>([](TVFshortcuts* s) {
                // The nested handler is set before VLBadd opens the shortcut editor, so it runs
                // inside the set editor's own handler.
                whendialog<TVFshortcutedit>([](TVFshortcutedit* e) {
                    sendkey(e->VEinputsign, Qt::Key_E, {}, 26, u"e"_s);
                    e->VEoutputsign->setText(u"€"_s);
                    e->VLBok->click();
                });
                s->VLBadd->click();
                // The set editor shows one shortcut; cancelling it must still leave 2 sets and 7
                // shortcuts.
                QCOMPARE(s->shortcuts().size(), 1);
                s->VLBcancel->click();
            });
            d.VLBadd->click();
            QCOMPARE(d.mappings().size(), 2);
            QCOMPARE(count(u"LXMAPPING"_s), 2);
            QCOMPARE(count(u"LXSHORTCUTS"_s), 7);
        }
        // DELETE asks, then removes the set with its shortcuts.
        {
            TVFmapping d(f.dm, u"DejaVu Sans"_s);
            d.selectmapping(f.polish);
            // The first DELETE gets no and keeps the set; the second gets yes and removes the
            // Polish set with its 2 shortcuts, leaving 1 set and 5 shortcuts.
            f.prompts.answers = {false, true};
            d.VLBdelete->click();
            QCOMPARE(count(u"LXMAPPING"_s), 2);
            d.VLBdelete->click();
            QCOMPARE(count(u"LXMAPPING"_s), 1);
            QCOMPARE(count(u"LXSHORTCUTS"_s), 5);
            QCOMPARE(d.mappings().size(), 1);
        }
        // An ADD whose insert fails opens no set editor.
        {
            // The exception and the before-insert trigger make each insert into LXMAPPING fail, so
            // ADD cannot create its row.
            QVERIFY(!f.dm.executequery(u"CREATE EXCEPTION LXNOADD 'no'"_s));
            QVERIFY(!f.dm.executequery(u"CREATE TRIGGER LXMAPPING_NOADD FOR LXMAPPING BEFORE "
                                       "INSERT AS BEGIN EXCEPTION LXNOADD; END"_s));
            TVFmapping d(f.dm, u"DejaVu Sans"_s);
            Tdialogguard<TVFshortcuts> editors;
            d.VLBadd->click();
            QCOMPARE(editors.shown, 0);
            // ADD shows the query error instead of opening a set editor.
            QVERIFY(f.prompts.shown.last().startsWith(u"Executing query error - "_s));
        }
    }

    void okwithanemptylistchoosesnothing() {
        TestDatabase t;
        t.dm().currentuserid = t.adduser(u"zoe"_s);
        whendialog<TVFmapping>([](TVFmapping* d) { d->VLBok->click(); });
        // A user with no sets presses OK with nothing selected, and choose gives -1.
        QCOMPARE(TVFmapping::choose(t.dm(), nullptr, u"DejaVu Sans"_s), -1);
    }

    // The way a new learner goes: the base dialog's " click here..." beside set 2, ADD,
    // a shortcut Shift+A giving "Ä" picked with the insert-character image, OK, OK, OK;
    // then Shift+A in the element editor's set 2 field types "Ä".
    void fromthebasedialogtotheeditor() {
        TestDatabase t;
        ScriptedPrompter prompts;
        TVdatamodule& dm = t.dm();
        dm.currentuserid = t.adduser(u"ann"_s);
        TBaseParameters r;
        getbaseparameters(dm, r, 0);
        r.user = dm.currentuserid;
        r.set1font.charset = 0;
        r.set2font.charset = 0;
        TVaddbase base(dm, r);
        base.setadvancedview(true);
        base.show();

        // Each nested handler is set up before the click that opens its dialog: the set list, then
        // the set editor, then the shortcut editor, then the chooser.
        whendialog<TVFmapping>([](TVFmapping* m) {
            whendialog<TVFshortcuts>([](TVFshortcuts* s) {
                QCOMPARE(s->windowTitle(), u"EDIT SET OF SHORTCUTS"_s);
                s->VEmapname->setText(u"German letters"_s);
                const int ansi = s->VDBCBcharsets->findText(u"ANSI_CHARSET"_s);
                s->VDBCBcharsets->setCurrentIndex(ansi);
                // The combo is set and activated is emitted by hand, as a user's pick would do.
                emit s->VDBCBcharsets->activated(ansi);
                whendialog<TVFshortcutedit>([](TVFshortcutedit* e) {
                    QCOMPARE(e->windowTitle(), u"ADD SHORTCUT"_s);
                    // Clicking the Shift image sets the shortcut's Shift flag, separate from the
                    // Shift held while the key is pressed.
                    QTest::mouseClick(e->VIshift, Qt::LeftButton);
                    sendkey(e->VEinputsign, Qt::Key_A, Qt::ShiftModifier, 38, u"A"_s);
                    whendialog<TVFaddsymbol>(
                        [](TVFaddsymbol* c) { c->buttons[0xC4 - 33]->click(); });
                    e->VIinsertsymbol->click();
                    e->VLBok->click();
                });
                s->VLBadd->click();
                s->VLBok->click();
            });
            m->VLBadd->click();
            // The new set is the only one in the list.
            QCOMPARE(m->mappings().size(), 1);
            m->VLBok->click();
        });
        // The link beside set 2 is found by its object name and clicked through its clicked
        // signal.
        emit base.findChild<TVlinklabel*>(u"VLset2shortcutsadd"_s)->clicked();
        base.VLBok->click();
        // After the base dialog's OK, r is marked modified and holds the new set as set 2.
        QVERIFY(r.modified);
        QVERIFY(r.set2shortcuts > 0);
        // Saved with id 0, so the result is a new base, and the editor below reads that id.
        const int id = savebaseparameters(dm, r, 0);

        Myelement e;
        TVFeditelements editor(dm);
        editor.setelement(e, true, id, true);
        typescript(editor.VMsecondelement, u"Shift+a a"_s);
        // Shift+A goes through the new set, the plain a does not.
        QCOMPARE(editor.VMsecondelement->toPlainText(), u"Äa"_s);
        QCOMPARE(editor.VLshortcuts2->text(), u"current shortcuts: German letters"_s);
        QVERIFY(prompts.shown.isEmpty());
    }

    void basedialogmagnifiersshowthetable() {
        Fixture f;
        TBaseParameters r;
        getbaseparameters(f.dm, r, f.base);
        TVaddbase base(f.dm, r);
        base.setadvancedview(true);
        int shown = -1;
        whendialog<TVFshowcharset>([&](TVFshowcharset* d) {
            shown = d->VPBcharset->charset();
            d->VLBok->click();
        });
        // The magnifier of set 1 opens the table in the charset of set 1, 204 in the fixture.
        base.VIset1charsetpreview->click();
        QCOMPARE(shown, 204);
    }
};

// Builds the application the widget tests need and runs every private slot of TestCharinput, each
// _data slot first feeding the rows of its test.
QTEST_MAIN(TestCharinput)
#include "tst_charinput.moc"

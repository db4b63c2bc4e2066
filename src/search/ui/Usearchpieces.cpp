/*
 * Widgets and helpers shared by both search dialogs: the two-tick set choice, the symbol button,
 * the shortcut panel, the text box and the checks on it. TVsetchoice resets both ticks on every
 * change so that the chosen set alone stays ticked, and it emits setchanged only when that set
 * differs. useshortcuts ties a text box to a shortcut map and shows the panel only for a map with
 * keys. takesearchtext and isenterin give both dialogs the same way of starting a search.
 */
#include "search/ui/Usearchpieces.h"

#include "app/Udatamodule.h"
#include "charinput/ui/charinputfield.h"
#include "search/textsearch.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

TVsetchoice::TVsetchoice(QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    auto add = [&](TVtickbox*& tick, QLabel*& label, int set) {
        tick = new TVtickbox(this);
        tick->setObjectName(QStringLiteral("VIset%1").arg(set));
        tick->sethint(QStringLiteral("SET%1").arg(set),
                      QStringLiteral("Search only in set %1.").arg(set));
        label = new QLabel(this);
        label->setObjectName(QStringLiteral("VLset%1").arg(set));
        row->addWidget(tick);
        row->addWidget(label);
        row->addSpacing(12);
        // Any tick change, including an untick, goes to choose, which then sets both ticks again.
        connect(tick, &TVtickbox::tickchanged, this, [this, set] { choose(set); });
    };
    add(VIset1, VLset1, 1);
    add(VIset2, VLset2, 2);
    row->addStretch(1);
    VIset1->setticked(true);
}

void TVsetchoice::choose(int set) {
    // A click on the ticked image leaves it ticked: one set is always chosen.
    VIset1->setticked(set == 1);
    VIset2->setticked(set == 2);
    // A repeated choice refreshes the ticks but emits nothing, so a listener such as showsets does
    // not clear the results.
    if (set == set_) return;
    set_ = set;
    emit setchanged(set);
}

void TVsetchoice::settexts(const QString& set1, const QString& set2) {
    VLset1->setText(set1);
    VLset2->setText(set2);
}

TVpicturebutton* insertsymbolbutton(QWidget* parent) {
    auto* b = new TVpicturebutton(symbolpicture(false), symbolpicture(true), parent);
    b->setObjectName(QStringLiteral("VIinsertsymbol1"));
    b->sethint(QStringLiteral("INSERT CHAR"),
               QStringLiteral("Show available chars in current font and insert selected one."));
    return b;
}

QWidget* shortcutspanel(QWidget* parent) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(QStringLiteral("VPshortcuts"));
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(QStringLiteral("current shortcuts: "), panel);
    label->setObjectName(QStringLiteral("VLshortcuts"));
    row->addWidget(label);
    sethoverhint(panel, QStringLiteral("SET OF SHORTCUTS"),
                 QStringLiteral("Currently used set of shortcuts."));
    panel->hide();
    return panel;
}

void useshortcuts(TVdatamodule& dm, QLineEdit* field, QWidget* panel, const Tmap* map,
                  int charset) {
    TVcharinputfilter::install(dm, field, map, charset);
    // The label is found by the name shortcutspanel gave it; a panel without that label keeps its
    // text. map is read here and below, so it must not be null.
    if (auto* label = panel->findChild<QLabel*>(QStringLiteral("VLshortcuts")))
        label->setText(QStringLiteral("current shortcuts: ") + map->name);
    // A map with no keys hides the whole panel.
    panel->setVisible(!map->keys.isEmpty());
}

QLineEdit* searchfield(QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QStringLiteral("VEsearchingstring"));
    sethoverhint(e, QStringLiteral("TEXT"), QStringLiteral("Text to find."));
    return e;
}

bool takesearchtext(TVdatamodule& dm, QLineEdit* field, QString& text) {
    hidehint();
    // The text is left selected, so typing after a search replaces it.
    field->selectAll();
    text = field->text();
    const QString problem = checksearchtext(text);
    if (problem.isEmpty()) return true;
    dm.showprompt(false, problem);
    return false;
}

bool isenterin(const QLineEdit* field, const QObject* watched, const QEvent* event) {
    if (watched != field || event->type() != QEvent::KeyPress) return false;
    // Both the main Return key and the keypad Enter count.
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

QFont setfont(const QString& face, int points, const QFont& fallback) {
    // A blank face falls back to the given font. Either way the point size is then set, for
    // example to the dialogs' 10.
    QFont f = face.trimmed().isEmpty() ? fallback : QFont(face);
    f.setPointSize(points);
    return f;
}

// Gallery pages of the character input: the list of shortcut sets, the set editor, the
// shortcut editor, the character table in three charsets, the symbol chooser and the
// element editor typing through two sets.
#include "gallery.h"

#include "app/Udatamodule.h"
#include "charinput/shortcutsets.h"
#include "charinput/ui/Uaddsymbol.h"
#include "charinput/ui/Umapping.h"
#include "charinput/ui/Ushortcuts.h"
#include "charinput/ui/Ushortcutsedit.h"
#include "charinput/ui/Ushowcharset.h"
#include "knowledge/baseparameters.h"
#include "knowledge/ui/Ueditelement.h"
#include "support/testdatabase.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

// Ids of the two shortcut sets; 0 means not yet created.
struct Tgallerysets {
    int german = 0;
    int polish = 0;
};

// Two shortcut sets of the gallery user: German letters and Polish letters.
const Tgallerysets& gallerysets() {
    // Static, and filled only while german is 0, so the sets and their shortcuts are added once
    // per run however many pages ask for them.
    static Tgallerysets sets;
    if (sets.german == 0) {
        TVdatamodule& dm = gallerydatabase().dm();
        // addmapping returns the new set's id; savemapping then gives that set its name and
        // charset number.
        sets.german = addmapping(dm);
        savemapping(dm, sets.german, QStringLiteral("German letters"), 0);
        // Each row is an input key, the output character code and the shift, ctrl and alt flags,
        // and becomes one shortcut of the German set.
        const struct {
            int input, output;
            bool shift, ctrl, alt;
        } german[] = {{'A', 0xE4, false, true, true},  {'A', 0xC4, true, false, false},
                      {'O', 0xF6, false, true, true},  {'U', 0xFC, false, true, true},
                      {'S', 0xDF, false, true, true},  {'E', 0x80, false, true, true},
                      {186, 0xA7, false, false, false}};
        for (const auto& g : german)
            addshortcut(dm, sets.german, {0, g.input, g.output, g.shift, g.ctrl, g.alt});
        // The Polish set holds a single shortcut.
        sets.polish = addmapping(dm);
        savemapping(dm, sets.polish, QStringLiteral("Polish letters"), 238);
        addshortcut(dm, sets.polish, {0, 'L', 0xB3, false, true, true});
    }
    return sets;
}

} // namespace

GALLERYPAGE(charinputmapping, "charinput: sets of shortcuts") {
    TVdatamodule& dm = gallerydatabase().dm();
    // Called only so that the two sets exist before the list is built.
    gallerysets();
    return new TVFmapping(dm, QStringLiteral("DejaVu Sans"));
}

GALLERYPAGE(charinputshortcuts, "charinput: edit set of shortcuts") {
    TVdatamodule& dm = gallerydatabase().dm();
    auto* d = new TVFshortcuts(dm);
    d->setmapping(gallerysets().german, QStringLiteral("German letters"), 0,
                  QStringLiteral("DejaVu Sans"));
    return d;
}

GALLERYPAGE(charinputshortcutsnew, "charinput: edit set of shortcuts, new set") {
    TVdatamodule& dm = gallerydatabase().dm();
    auto* d = new TVFshortcuts(dm);
    // Id 0 with an empty name is what this page passes for a new set.
    d->setmapping(0, QString(), 1, QStringLiteral("DejaVu Sans"));
    return d;
}

GALLERYPAGE(charinputshortcutedit, "charinput: add shortcut") {
    TVdatamodule& dm = gallerydatabase().dm();
    auto* d = new TVFshortcutedit(dm);
    // A single shortcut with shift and neither ctrl nor alt.
    d->setshortcut({0, 'A', 0xC4, true, false, false}, 0, QStringLiteral("DejaVu Sans"));
    return d;
}

GALLERYPAGE(charinputtable1252, "charinput: character table, western") {
    auto* d = new TVFshowcharset(gallerydatabase().dm());
    d->prepare(QStringLiteral("DejaVu Sans"), 0);
    return d;
}

GALLERYPAGE(charinputtable1251, "charinput: character table, cyrillic") {
    auto* d = new TVFshowcharset(gallerydatabase().dm());
    d->prepare(QStringLiteral("DejaVu Serif"), 204);
    return d;
}

GALLERYPAGE(charinputtablesjis, "charinput: character table, shift-jis") {
    auto* d = new TVFshowcharset(gallerydatabase().dm());
    d->prepare(QStringLiteral("DejaVu Sans"), 128);
    return d;
}

GALLERYPAGE(charinputchooser, "charinput: symbol chooser") {
    auto* d = new TVFaddsymbol;
    d->prepare(QStringLiteral("DejaVu Sans"), 238);
    // Placed 40 and 60 pixels in from the top-left of the primary screen's available area; the
    // last argument is 30 pixels below that area's top.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    d->place(area.topLeft() + QPoint(40, 60), 480, area.top() + 30);
    return d;
}

GALLERYPAGE(charinputeditor, "charinput: element editor with shortcuts") {
    TVdatamodule& dm = gallerydatabase().dm();
    // The base is made once per run and its id kept in this static, so reopening the page reuses
    // it.
    static int base = 0;
    if (base == 0) {
        TBaseParameters p;
        // Starts from what getbaseparameters fills in for id 0, then sets the user, the names and
        // charsets, the Polish set for set 1 and the German set for set 2.
        getbaseparameters(dm, p, 0);
        p.user = dm.currentuserid;
        p.name = QStringLiteral("gallery shortcuts");
        p.set1name = QStringLiteral("Polish");
        p.set2name = QStringLiteral("German");
        p.set1font.charset = 238;
        p.set2font.charset = 0;
        p.set1shortcuts = gallerysets().polish;
        p.set2shortcuts = gallerysets().german;
        // The id savebaseparameters returns is kept, so later builds skip this block.
        base = savebaseparameters(dm, p, 0);
    }
    // Static, so the same element object outlives each dialog it is given to.
    static Myelement e;
    auto* d = new TVFeditelements(dm);
    d->setelement(e, true, base, true);
    return d;
}

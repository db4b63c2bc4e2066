/*
 * Builds the quick search dialog over the current base and drives one Tquicksearch, whose position
 * starts at the shown element. showset gives the text box the chosen set's font and the data
 * module's shortcut map for that set. search reads the text, picks the set's code page and asks
 * the Tquicksearch for the next or previous match. Each match is emitted as found and becomes the
 * start of the following search, so repeated clicks walk through the base.
 */
#include "search/ui/Uquicksearch.h"

#include "app/Udatamodule.h"
#include "charinput/ui/charinputfield.h"
#include "search/ui/Usearchpieces.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

TVFquicksearch::TVFquicksearch(TVdatamodule& dm, int startid, QWidget* parent)
    : TVchromedialog(dm, parent), dm_(dm), search_(dm, dm.currentbaseid, startid) {
    setObjectName(QStringLiteral("TVFquicksearch"));
    settitle(QStringLiteral("SEARCH"));
    setFont(sizedfont(font(), 8));
    setFixedSize(400, 180);

    auto* grid = new QGridLayout(body());
    grid->setContentsMargins(12, 8, 12, 6);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(6);
    VLnote = new QLabel(QStringLiteral("Search in current base (search is case sensitive with "
                                       "non-english characters)."),
                        body());
    VLnote->setObjectName(QStringLiteral("VLnote"));
    VLnote->setWordWrap(true);
    grid->addWidget(VLnote, 0, 0, 1, 3);
    VEsearchingstring = searchfield(body());
    VEsearchingstring->installEventFilter(this);
    grid->addWidget(VEsearchingstring, 1, 0, 1, 2);
    VIinsertsymbol1 = insertsymbolbutton(body());
    connect(VIinsertsymbol1, &QAbstractButton::clicked, this, [this] {
        hidehint();
        // Font and code page of the set chosen at the moment of the click.
        const TBaseFont& f = set() == 2 ? dm_.currentbase.set2font : dm_.currentbase.set1font;
        insertsymbol(VEsearchingstring, f.name, f.charset);
    });
    grid->addWidget(VIinsertsymbol1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Search in:"), body()), 2, 0);
    setchoice = new TVsetchoice(body());
    setchoice->settexts(dm.currentbase.set1name + QStringLiteral(" (set 1)"),
                        dm.currentbase.set2name + QStringLiteral(" (set 2)"));
    grid->addWidget(setchoice, 2, 1, 1, 2);
    VPshortcuts = shortcutspanel(body());
    grid->addWidget(VPshortcuts, 3, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(4, 1);
    connect(setchoice, &TVsetchoice::setchanged, this, &TVFquicksearch::showset);

    VLBcancel = addbutton(QStringLiteral("VLBcancel"), QStringLiteral("CLOSE"), 73);
    VLBcancel->sethint(QStringLiteral("CLOSE"), QStringLiteral("Close the window."));
    VLBbackward = addbutton(QStringLiteral("VLBbackward"), QStringLiteral("BACKWARD"), 85);
    VLBbackward->sethint(QStringLiteral("BACKWARD"), QStringLiteral("Search backward."));
    VLBforward = addbutton(QStringLiteral("VLBforward"), QStringLiteral("FORWARD"), 85);
    VLBforward->sethint(QStringLiteral("FORWARD"), QStringLiteral("Search forward."));
    connect(VLBforward, &QAbstractButton::clicked, this, &TVFquicksearch::forwardclick);
    connect(VLBbackward, &QAbstractButton::clicked, this, &TVFquicksearch::backwardclick);
    connect(VLBcancel, &QAbstractButton::clicked, this, &QDialog::reject);
    // Applies set 1's font and shortcuts, matching the set the choice starts with. Later changes
    // arrive through setchanged.
    showset(1);
    VEsearchingstring->setFocus();
}

int TVFquicksearch::set() const {
    return setchoice->set();
}

void TVFquicksearch::showset(int set) {
    const TBaseFont& f = set == 2 ? dm_.currentbase.set2font : dm_.currentbase.set1font;
    VEsearchingstring->setFont(setfont(f.name, 10, font()));
    // The shortcut maps come from the data module's current base, not from maps loaded by the
    // dialog as in the full search.
    useshortcuts(dm_, VEsearchingstring, VPshortcuts, set == 2 ? &dm_.set2map : &dm_.set1map,
                 f.charset);
}

void TVFquicksearch::forwardclick() {
    search(true);
}

void TVFquicksearch::backwardclick() {
    search(false);
}

void TVFquicksearch::search(bool forward) {
    QString text;
    if (!takesearchtext(dm_, VEsearchingstring, text)) return;
    const int set = setchoice->set();
    // The code page must be the searched set's, so that the pattern's bytes compare with that
    // column's stored bytes.
    const int charset =
        set == 2 ? dm_.currentbase.set2font.charset : dm_.currentbase.set1font.charset;
    const int id = search_.find(text, set, charset, forward);
    // With no match, the position in search_ stays where it was and a prompt tells the user.
    if (id == 0) {
        dm_.showprompt(false, QStringLiteral("Search string not found !"));
        return;
    }
    // The dialog stays open, and the next click continues from this element.
    emit found(id);
}

bool TVFquicksearch::eventFilter(QObject* watched, QEvent* event) {
    // Enter in the text box searches forward.
    if (isenterin(VEsearchingstring, watched, event)) {
        forwardclick();
        return true;
    }
    return TVchromedialog::eventFilter(watched, event);
}

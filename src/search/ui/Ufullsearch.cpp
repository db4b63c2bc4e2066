/*
 * Builds the full search dialog and shows its results in a row grid. The chosen base's sets, fonts
 * and shortcut maps are read once at construction. showsets relabels the set choice, refits the
 * text box and clears the results whenever the set or the limit changes. searchclick runs
 * fullsearch for the chosen base or for all bases and hands the list to Tresultrows, which draws
 * each element as wrapped text pieces. gotoclick records the current row's element and base and
 * accepts the dialog.
 */
#include "search/ui/Ufullsearch.h"

#include "app/codepages.h"
#include "app/Udatamodule.h"
#include "charinput/ui/charinputfield.h"
#include "mainwindow/ui/Udrawgrid.h"
#include "learning/ui/textpieces.h"
#include "search/ui/Usearchpieces.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

namespace {
// Point size of the element texts and of the search text box.
constexpr int textpoints = 10;
}

// The result rows: "Base: " and the base's name when all bases were searched, then the
// two texts in their base's fonts, wrapped to the column (the grid less 25 pixels).
class Tresultrows : public Tgridmodel {
public:
    // Holds a reference to items, not a copy. setresults passes results_, which must stay
    // unchanged while this model is installed.
    Tresultrows(const QList<Citem>& items, bool allbases, const QFont& font)
        : items_(items), allbases_(allbases), font_(font) {}

    int rowcount() const override { return int(items_.size()); }

    // Height of the wrapped pieces plus 3 pixels above and 3 below: pieces 32 pixels high give a
    // row of 38.
    int rowheight(int row, int width) const override {
        return textpiecesheight(pieces(row), textwidth(width)) + 6;
    }

    void paintrow(QPainter& p, int row, const QRect& r, bool current) const override {
        // The current row is light grey and the others white. A faint line closes each row at its
        // bottom.
        p.fillRect(r, current ? QColor(224, 224, 224) : Qt::white);
        p.setPen(QColor(230, 230, 230));
        p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
        // The text starts 3 pixels in and wraps at the same width rowheight used, so the drawn
        // text fits the height the grid gave the row.
        drawtextpieces(p, QRect(r.left() + 3, r.top() + 3, textwidth(r.width()), r.height()),
                       pieces(row));
    }

private:
    // The column is the grid less 25 pixels (the viewport less the scroll bar's 16 and 9
    // more); texts wrap 2 pixels short of it.
    static int textwidth(int width) { return std::max(20, width - 9 - 2); }
    // Builds up to three pieces per row. The base line comes first, in red, only when all bases
    // were searched. Then come the set 1 text in black and the set 2 text in navy. Each text is
    // decoded from its base's code page and drawn in its base's font, or in the dialog's font when
    // that face is blank.
    QList<Ttextpiece> pieces(int row) const {
        const Citem& c = items_[row];
        QList<Ttextpiece> l;
        if (allbases_) l.append({QStringLiteral("Base: ") + c.name, font_, QColor(200, 0, 0)});
        l.append({decodetext(c.element1, c.set1charset), setfont(c.set1fontname, textpoints, font_),
                  Qt::black});
        l.append({decodetext(c.element2, c.set2charset), setfont(c.set2fontname, textpoints, font_),
                  QColor(0, 0, 128)});
        return l;
    }

    const QList<Citem>& items_;
    bool allbases_;
    QFont font_;
};

TVFfullsearch::TVFfullsearch(TVdatamodule& dm, int baseid, bool frommanager, QWidget* parent)
    : TVchromedialog(dm, parent), dm_(dm), baseid_(baseid) {
    setObjectName(QStringLiteral("TVFfullsearch"));
    settitle(QStringLiteral("SEARCH"));
    setFont(sizedfont(font(), 8));
    setFixedSize(480, 540);
    // A base whose sets can't be read is treated as none, so only all bases can then be searched.
    if (baseid_ != 0 && !getbasesets(dm, baseid_, sets_)) baseid_ = 0;
    if (baseid_ != 0) {
        // The shortcut maps are loaded only when there is a base; otherwise they are left as
        // constructed.
        maps_[0].load(dm, sets_.set1shortcuts);
        maps_[1].load(dm, sets_.set2shortcuts);
    }

    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(10, 8, 10, 6);
    layout->setSpacing(6);
    auto* top = new QHBoxLayout;
    VEsearchingstring = searchfield(body());
    VEsearchingstring->installEventFilter(this);
    top->addWidget(VEsearchingstring, 1);
    VIinsertsymbol1 = insertsymbolbutton(body());
    connect(VIinsertsymbol1, &QAbstractButton::clicked, this, [this] {
        hidehint();
        // The symbol table uses the font and code page of the set chosen at the moment of the
        // click.
        const bool two = setchoice->set() == 2;
        insertsymbol(VEsearchingstring, two ? sets_.set2fontname : sets_.set1fontname,
                     two ? sets_.set2charset : sets_.set1charset);
    });
    top->addWidget(VIinsertsymbol1);
    VIsearch = new TVlistboxbutton(QStringLiteral("VIsearch"), QStringLiteral("SEARCH"),
                                   QSize(73, 25), body());
    VIsearch->sethint(QStringLiteral("SEARCH"), QStringLiteral("Search."));
    top->addWidget(VIsearch);
    layout->addLayout(top);

    auto* setrow = new QHBoxLayout;
    setrow->addWidget(new QLabel(QStringLiteral("Search in:"), body()));
    setchoice = new TVsetchoice(body());
    setrow->addWidget(setchoice, 1);
    layout->addLayout(setrow);

    auto* limitrow = new QHBoxLayout;
    VLsearchonlyincurrentbase = new QLabel(body());
    VLsearchonlyincurrentbase->setObjectName(QStringLiteral("VLsearchonlyincurrentbase"));
    // With no base, the label names none.
    const QString name = baseid_ != 0 ? sets_.name : QString();
    VLsearchonlyincurrentbase->setText(
        frommanager ? QStringLiteral("Search only in current selected base (") + name +
                          QStringLiteral("):")
                    : QStringLiteral("Search only in current active base (") + name +
                          QStringLiteral("):"));
    limitrow->addWidget(VLsearchonlyincurrentbase);
    VIonlyincurrentbase = new TVtickbox(body());
    VIonlyincurrentbase->setObjectName(QStringLiteral("VIonlyincurrentbase"));
    VIonlyincurrentbase->sethint(QStringLiteral("SEARCH ONLY IN CURRENT BASE"),
                                 QStringLiteral("Search only in currently selected base."));
    // The limit starts ticked when there is a base, and can't be changed when there isn't one.
    VIonlyincurrentbase->setticked(baseid_ != 0);
    VIonlyincurrentbase->setEnabled(baseid_ != 0);
    VLsearchonlyincurrentbase->setEnabled(baseid_ != 0);
    limitrow->addWidget(VIonlyincurrentbase);
    limitrow->addStretch(1);
    layout->addLayout(limitrow);
    VPshortcuts = shortcutspanel(body());
    layout->addWidget(VPshortcuts);

    VDGresults = new TVrowgrid(QStringLiteral("VDGresults"), body());
    sethoverhint(VDGresults->viewport(), QStringLiteral("RESULTS"), QStringLiteral("Search results."));
    layout->addWidget(VDGresults, 1);
    VLhint = new QLabel(QStringLiteral("Search is case sensitive with non-english characters."),
                        body());
    VLhint->setObjectName(QStringLiteral("VLhint"));
    layout->addWidget(VLhint);

    VLBcancel = addbutton(QStringLiteral("VLBcancel"), QStringLiteral("CLOSE"), 73);
    VLBcancel->sethint(QStringLiteral("CLOSE"), QStringLiteral("Close the window."));
    VLBgotoelement = addbutton(QStringLiteral("VLBgotoelement"),
                               QStringLiteral("GO TO SELECTED ELEMENT"), 170);
    VLBgotoelement->sethint(QStringLiteral("GO TO SELECTED ELEMENT"),
                            QStringLiteral("Show selected element in manager."));
    // Only the manager can go to a found element.
    VLBgotoelement->setVisible(frommanager);

    connect(VIsearch, &QAbstractButton::clicked, this, &TVFfullsearch::searchclick);
    connect(VLBgotoelement, &QAbstractButton::clicked, this, &TVFfullsearch::gotoclick);
    connect(VLBcancel, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(setchoice, &TVsetchoice::setchanged, this, &TVFfullsearch::showsets);
    connect(VIonlyincurrentbase, &TVtickbox::tickchanged, this, &TVFfullsearch::showsets);
    setresults({}, false);
    showsets();
    VEsearchingstring->setFocus();
}

TVFfullsearch::~TVFfullsearch() {
    // The grid is a child widget, destroyed after members such as rows_. Detaching the model here
    // keeps the grid from holding a destroyed one.
    VDGresults->setmodel(nullptr);
}

bool TVFfullsearch::onlyincurrentbase() const {
    // Both a base and the tick are needed. With baseid_ 0 the tick box is disabled, whatever its
    // state.
    return baseid_ != 0 && VIonlyincurrentbase->ticked();
}

void TVFfullsearch::showsets() {
    const bool limited = onlyincurrentbase();
    if (limited)
        setchoice->settexts(sets_.set1name + QStringLiteral(" (set 1)"),
                            sets_.set2name + QStringLiteral(" (set 2)"));
    else
        setchoice->settexts(QStringLiteral("Set 1"), QStringLiteral("Set 2"));
    // With no base, the text box gets the dialog's font at 10 points.
    const QString face = baseid_ == 0 ? QString()
                         : setchoice->set() == 2 ? sets_.set2fontname
                                                 : sets_.set1fontname;
    VEsearchingstring->setFont(setfont(face, textpoints, font()));
    const bool two = setchoice->set() == 2;
    useshortcuts(dm_, VEsearchingstring, VPshortcuts, &maps_[two ? 1 : 0],
                 two ? sets_.set2charset : sets_.set1charset);
    // Results found under another set or limit are dropped, so the rows always match the current
    // choice.
    setresults({}, false);
}

void TVFfullsearch::setresults(const QList<Citem>& results, bool allbases) {
    // The old model is detached before results_ is replaced, because it reads results_ by
    // reference.
    VDGresults->setmodel(nullptr);
    results_ = results;
    rows_ = std::make_unique<Tresultrows>(results_, allbases, font());
    VDGresults->setmodel(rows_.get());
}

void TVFfullsearch::searchclick() {
    QString text;
    if (!takesearchtext(dm_, VEsearchingstring, text)) return;
    const bool limited = onlyincurrentbase();
    // With the limit off, every base is searched and each row also shows its base's name.
    setresults(fullsearch(dm_, limited ? baseid_ : 0, setchoice->set(), text), !limited);
    dm_.showprompt(false, QStringLiteral("OK"));
    VEsearchingstring->setFocus();
}

void TVFfullsearch::gotoclick() {
    hidehint();
    const int row = VDGresults->currentrow();
    // With no results or no current row, nothing is chosen and the dialog stays open.
    if (results_.isEmpty() || row < 0 || row >= results_.size()) {
        dm_.showprompt(false, QStringLiteral("You have to select element !"));
        return;
    }
    // The caller reads these through foundelement and foundbase after the dialog is accepted.
    foundelement_ = results_[row].id;
    foundbase_ = results_[row].baseid;
    accept();
}

bool TVFfullsearch::eventFilter(QObject* watched, QEvent* event) {
    // Enter in the text box starts the search.
    if (isenterin(VEsearchingstring, watched, event)) {
        searchclick();
        // Returning true consumes the key, so the text box never receives it.
        return true;
    }
    return TVchromedialog::eventFilter(watched, event);
}

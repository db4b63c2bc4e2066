/*
 * A dialog for a base's Tmoreoptions: error sound, error text colour and elements per group. The
 * options are read once in the constructor into options_. Each control writes straight into
 * options_ through its signal, so Cancel discards the copy and only OK stores it. Choosing a
 * colour and opening a direction's advanced options both go through the std::function seams
 * choosecolor and advanced. The constructor assigns them real dialogs, callers may replace them,
 * and each is tested for emptiness before it is called.
 */
#include "learning/ui/Uformlearningmoreoptions.h"

#include "app/Udatamodule.h"
#include "app/lxcolor.h"
#include "knowledge/ui/Uaddbase.h"
#include "learning/ui/Ulerningoptions.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QLabel>

TVFlearningmoreoptions::TVFlearningmoreoptions(TVdatamodule& dm, QWidget* parent)
    : TVchromedialog(dm, parent), dm_(dm), options_(readmoreoptions(dm, dm.currentbaseid)) {
    setObjectName(QStringLiteral("TVFlearningmoreoptions"));
    settitle(QStringLiteral("MORE LEARNING OPTIONS"));
    setFont(sizedfont(font(), 8));
    setFixedSize(470, 330);

    // The stored int colour is converted to QColor for the chooser and back afterwards; an invalid
    // QColor means the user cancelled, so color is left untouched and false is returned.
    choosecolor = [](QWidget* parent, int& color) {
        const QColor c = QColorDialog::getColor(tocolor(color), parent);
        if (!c.isValid()) return false;
        color = fromcolor(c);
        return true;
    };
    // Opens the per-direction TVFlearningoptions dialog modally on dm_; its exec result is not
    // used here.
    advanced = [this](QWidget* parent, int direction) {
        TVFlearningoptions options(dm_, direction, parent);
        options.exec();
    };

    // The grid lives in the chrome dialog's body(): labels in column 0, controls in column 1, and
    // column 2 stretches to take up spare width.
    auto* grid = new QGridLayout(body());
    grid->setContentsMargins(16, 12, 16, 10);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(8);

    auto* errorsound = new QLabel(QStringLiteral("Error sound"), body());
    const QString soundhint =
        QStringLiteral("Error sound is generated if error occurs while writing the answer.");
    sethoverhint(errorsound, QStringLiteral("ERROR SOUND"), soundhint);
    grid->addWidget(errorsound, 0, 0);
    VIerrorsound = new TVtickbox(body());
    VIerrorsound->setObjectName(QStringLiteral("VIerrorsound"));
    VIerrorsound->sethint(QStringLiteral("ERROR SOUND"), soundhint);
    VIerrorsound->setticked(options_.errorsound);
    grid->addWidget(VIerrorsound, 0, 1, Qt::AlignLeft);
    // Ticking or unticking updates options_ at once; nothing is written until OK.
    connect(VIerrorsound, &TVtickbox::tickchanged, this,
            [this](bool ticked) { options_.errorsound = ticked; });

    auto* errorcolor = new QLabel(QStringLiteral("Error color"), body());
    const QString colorhint =
        QStringLiteral("Color of text if error occurs while writing the answer.");
    sethoverhint(errorcolor, QStringLiteral("ERROR COLOR"), colorhint);
    grid->addWidget(errorcolor, 1, 0);
    VSerrorfontcolor = new TVcolorswatch(QStringLiteral("VSerrorfontcolor"), body());
    VSerrorfontcolor->setcolor(options_.errorfontcolor);
    sethoverhint(VSerrorfontcolor, QStringLiteral("ERROR COLOR"), colorhint);
    grid->addWidget(VSerrorfontcolor, 1, 1, Qt::AlignLeft);
    // The chooser works on a local copy, so options_ and the swatch change only when it returns
    // true; an empty choosecolor makes the click do nothing.
    connect(VSerrorfontcolor, &TVcolorswatch::clicked, this, [this] {
        hidehint();
        int color = options_.errorfontcolor;
        if (choosecolor && choosecolor(this, color)) {
            options_.errorfontcolor = color;
            VSerrorfontcolor->setcolor(color);
        }
    });

    auto* group = new QLabel(QStringLiteral("Elements in group:"), body());
    const QString grouphint =
        QStringLiteral("Number of repetitions in one \u201crepetitions cycle\u201d. Small groups "
                       "are easier to remember but larger are remembered better.");
    sethoverhint(group, QStringLiteral("ELEMENTS IN GROUP"), grouphint);
    grid->addWidget(group, 2, 0);
    auto* groupvalue = new QHBoxLayout;
    VLelementsingroup = new QLabel(body());
    VLelementsingroup->setObjectName(QStringLiteral("VLelementsingroup"));
    QFont bold = VLelementsingroup->font();
    bold.setBold(true);
    VLelementsingroup->setFont(bold);
    VLelementsingroup->setMinimumWidth(28);
    sethoverhint(VLelementsingroup, QStringLiteral("ELEMENTS IN GROUP"), grouphint);
    groupvalue->addWidget(VLelementsingroup);
    VIelementsingroup = new TVsmallarrows(body());
    VIelementsingroup->upbutton()->setObjectName(QStringLiteral("VIelementsingroupup"));
    VIelementsingroup->downbutton()->setObjectName(QStringLiteral("VIelementsingroupdown"));
    const QString change = QStringLiteral("CHANGE"), changetext = QStringLiteral("Change.");
    VIelementsingroup->sethints(change, changetext, change, changetext);
    // The arrows are limited to MINELEMENTSINGROUP..MAXELEMENTSINGROUP before the stored value is
    // applied.
    VIelementsingroup->setrange(MINELEMENTSINGROUP, MAXELEMENTSINGROUP);
    VIelementsingroup->setvalue(options_.elementsingroup);
    groupvalue->addWidget(VIelementsingroup);
    groupvalue->addStretch();
    grid->addLayout(groupvalue, 2, 1);
    // Copies the arrows' value into options_ and shows it in the bold label. It is also run once
    // at construction so that options_ and the label match what the arrows hold, not the raw
    // stored number.
    auto showgroup = [this] {
        options_.elementsingroup = VIelementsingroup->value();
        VLelementsingroup->setNum(options_.elementsingroup);
    };
    connect(VIelementsingroup, &TVsmallarrows::valuechanged, this, showgroup);
    showgroup();

    auto* line = new QFrame(body());
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("color: silver"));
    grid->addWidget(line, 3, 0, 1, 3);
    auto* note = new QLabel(QStringLiteral("Below are the advanced options for the learning "
                                           "process set automatically by the program. Usually, "
                                           "it is not necessary to change them."),
                            body());
    note->setWordWrap(true);
    note->setObjectName(QStringLiteral("VLnote"));
    grid->addWidget(note, 4, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Learning direction:"), body()), 5, 0, 1, 3);

    const TBaseParameters& b = dm.currentbase;
    const QString advancedhint = QStringLiteral("Advanced options for displayed learning direction.");
    // One row per learning direction: d 0 is Set 1 to Set 2 and d 1 the reverse. The arrow image
    // is picture 2*d of VILdirections, so index 0 or 2.
    for (int d = 0; d < 2; ++d) {
        auto* row = new QHBoxLayout;
        row->setSpacing(6);
        auto* set1 = new QLabel(b.set1name + QStringLiteral(" (Set 1)"), body());
        auto* arrow = new QLabel(body());
        arrow->setPixmap(imagelist(Timageset::VILdirections).picture(2 * d));
        auto* set2 = new QLabel(b.set2name + QStringLiteral(" (Set 2)"), body());
        row->addWidget(set1);
        row->addWidget(arrow);
        row->addWidget(set2);
        row->addStretch();
        // The object name of the button encodes its direction, matching the member it is stored in
        // below.
        auto* button = new TVlistboxbutton(
            d == 0 ? QStringLiteral("VLBset1set2advanced") : QStringLiteral("VLBset2set1advanced"),
            QStringLiteral("Advanced..."), QSize(100, 23), body());
        button->sethint(QStringLiteral("ADVANCED\u2026"), advancedhint);
        row->addWidget(button);
        // Rows 6 and 7 each span all three columns.
        grid->addLayout(row, 6 + d, 0, 1, 3);
        // d is captured by value, so each button opens the advanced options of its own direction;
        // nothing happens when the advanced seam is empty.
        connect(button, &QAbstractButton::clicked, this, [this, d] {
            hidehint();
            if (advanced) advanced(this, d);
        });
        (d == 0 ? VLBset1set2advanced : VLBset2set1advanced) = button;
    }
    grid->setColumnStretch(2, 1);
    // The empty row 8 absorbs extra height, so the rows above stay packed at the top.
    grid->setRowStretch(8, 1);

    VLBok = addbutton(QStringLiteral("VLBok"), QStringLiteral("OK"), 73);
    VLBok->sethint(QStringLiteral("OK"), QStringLiteral("Ok."));
    connect(VLBok, &QAbstractButton::clicked, this, &TVFlearningmoreoptions::VLBokClick);
    VLBcancel = addbutton(QStringLiteral("VLBcancel"), QStringLiteral("CANCEL"), 73);
    VLBcancel->sethint(QStringLiteral("CANCEL"), QStringLiteral("Cancel."));
    connect(VLBcancel, &QAbstractButton::clicked, this, &QDialog::reject);
    // Focus starts on OK.
    VLBok->setFocus();
}

// OK hides any hint, then stores options_ for the current base.
void TVFlearningmoreoptions::VLBokClick() {
    hidehint();
    // A failed update is reported there; the dialog stays open.
    if (storemoreoptions(dm_, dm_.currentbaseid, options_)) accept();
}

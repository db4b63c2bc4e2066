/*
 * Shows the start dialog for a learning session on the current base. The constructor reads the
 * stored start settings into settings_, builds the direction row, the writing and selection tick
 * boxes, the info labels and the start buttons, and then calls recount. recount counts the base's
 * elements for settings_.direction and today and turns the counts into a Tstartview. That view
 * fills both info labels, shows or hides each start button and picks the focused one. A start
 * button runs startsession, which may first ask for a hand-picked selection, then stores the
 * settings, loads the session settings and accepts.
 */
#include "learning/ui/Ulearningstartoptions.h"

#include "app/Udatamodule.h"
#include "app/lxdatetime.h"
#include "learning/ui/Uformlearningmoreoptions.h"
#include "learning/ui/Uselectingelements.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <functional>

namespace {

// A set name that switches the direction when clicked.
class Tdirectionlabel : public QLabel {
public:
    Tdirectionlabel(const QString& name, QWidget* parent, std::function<void()> onpress)
        : QLabel(parent), onpress_(std::move(onpress)) {
        setObjectName(name);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // Only a left press with a callback does anything: it hides the hover hint and runs the
    // callback. The press is never handed to QLabel's own handler, whatever the button.
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && onpress_) {
            hidehint();
            onpress_();
        }
    }

private:
    std::function<void()> onpress_;
};

} // namespace

TVFlearningstartoptions::TVFlearningstartoptions(TVdatamodule& dm, QWidget* parent)
    : TVchromedialog(dm, parent), dm_(dm), settings_(readstartsettings(dm, dm.currentbaseid)) {
    setObjectName(QStringLiteral("TVFlearningstartoptions"));
    settitle(QStringLiteral("LEARNING OPTIONS"));
    setFont(sizedfont(font(), 8));
    setFixedSize(600, 250);

    auto* grid = new QGridLayout(body());
    grid->setContentsMargins(16, 12, 16, 8);
    grid->setVerticalSpacing(8);

    const QString directioncaption = QStringLiteral("CHANGE LEARNING DIRECTION");
    const QString directionhint =
        QStringLiteral("Change learning direction (into your native language or into the language "
                       "you are learning).");
    auto* directions = new QHBoxLayout;
    directions->setSpacing(10);
    const TBaseParameters& b = dm.currentbase;
    QFont bold = font();
    bold.setBold(true);
    bold.setPointSize(10);
    // Both set names and the picture between them call switchdirection, so clicking any of the
    // three flips the direction.
    VLset1description = new Tdirectionlabel(QStringLiteral("VLset1description"), body(),
                                            [this] { switchdirection(); });
    VLset1description->setText(b.set1name + QStringLiteral(" (Set 1)"));
    VLset1description->setFont(bold);
    sethoverhint(VLset1description, directioncaption, directionhint);
    // The picture starts at pair 0; recount at the end of the constructor sets it to the stored
    // direction.
    VIlearningdirection = new TVpicturebutton(Timageset::VILdirections, 0, body());
    VIlearningdirection->setObjectName(QStringLiteral("VIlearningdirection"));
    VIlearningdirection->sethint(directioncaption, directionhint);
    connect(VIlearningdirection, &QAbstractButton::clicked, this,
            &TVFlearningstartoptions::switchdirection);
    VLset2description = new Tdirectionlabel(QStringLiteral("VLset2description"), body(),
                                            [this] { switchdirection(); });
    VLset2description->setText(b.set2name + QStringLiteral(" (Set 2)"));
    VLset2description->setFont(bold);
    sethoverhint(VLset2description, directioncaption, directionhint);
    directions->addStretch();
    directions->addWidget(VLset1description);
    directions->addWidget(VIlearningdirection);
    directions->addWidget(VLset2description);
    directions->addStretch();
    grid->addLayout(directions, 0, 0, 1, 4);

    // box is a reference to a member pointer, so each call also sets that member. The tick box
    // sits right-aligned in column 0 and its caption spans columns 1 and 2, both with the same
    // hint.
    auto tickrow = [&](TVtickbox*& box, const QString& name, const QString& caption,
                       const QString& hintcaption, const QString& hint, bool ticked, int row) {
        box = new TVtickbox(body());
        box->setObjectName(name);
        box->sethint(hintcaption, hint);
        box->setticked(ticked);
        grid->addWidget(box, row, 0, Qt::AlignRight);
        auto* label = new QLabel(caption, body());
        sethoverhint(label, hintcaption, hint);
        grid->addWidget(label, row, 1, 1, 2);
    };
    tickrow(VIwriting, QStringLiteral("VIwriting"), QStringLiteral("Writing"),
            QStringLiteral("WRITING MODE"), QStringLiteral("Mark if you want to write answers."),
            settings_.writing, 1);
    tickrow(VIonlyselecteditems, QStringLiteral("VIonlyselecteditems"),
            QStringLiteral("Only selected words or sentences"), QStringLiteral("ONLY SELECTED ITEM."),
            QStringLiteral("Mark if you want to select elements to learn."), settings_.onlyselected,
            2);
    // Ticks only change settings_. They reach the store only through storestartsettings in
    // startsession, so CANCEL leaves the stored settings as they were.
    connect(VIwriting, &TVtickbox::tickchanged, this, [this](bool t) { settings_.writing = t; });
    connect(VIonlyselecteditems, &TVtickbox::tickchanged, this,
            [this](bool t) { settings_.onlyselected = t; });
    // More... spans rows 1 and 2 in column 3, beside the two tick rows.
    VLBadvanced = new TVlistboxbutton(QStringLiteral("VLBadvanced"), QStringLiteral("More..."),
                                      QSize(80, 23), body());
    VLBadvanced->sethint(QStringLiteral("MORE OPTIONS"), QStringLiteral("More learning options."));
    grid->addWidget(VLBadvanced, 1, 3, 2, 1, Qt::AlignRight | Qt::AlignVCenter);
    // The more-options dialog runs modally; its result is ignored and the counts are not
    // recomputed after it closes.
    connect(VLBadvanced, &QAbstractButton::clicked, this, [this] {
        hidehint();
        TVFlearningmoreoptions more(dm_, this);
        more.exec();
    });

    VLinfo = new QLabel(body());
    VLinfo->setObjectName(QStringLiteral("VLinfo"));
    VLinfo->setFrameShape(QFrame::StyledPanel);
    // Auto-fill is needed for the white Window colour below to be painted as the panel's
    // background.
    VLinfo->setAutoFillBackground(true);
    QPalette infopalette = VLinfo->palette();
    infopalette.setColor(QPalette::Window, Qt::white);
    VLinfo->setPalette(infopalette);
    VLinfo->setMinimumHeight(22);
    sethoverhint(VLinfo, QStringLiteral("INFO PANEL"),
                 QStringLiteral("Number of elements in the base, elements to learn, outstanding "
                                "elements and today repetitions at chosen learning direction."));
    grid->addWidget(VLinfo, 3, 0, 1, 4);
    VLallinfo = new QLabel(body());
    VLallinfo->setObjectName(QStringLiteral("VLallinfo"));
    QPalette red = VLallinfo->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    VLallinfo->setPalette(red);
    VLallinfo->setAlignment(Qt::AlignCenter);
    grid->addWidget(VLallinfo, 4, 0, 1, 4);
    // Column 2 takes the spare width and row 5, below the last content row, takes the spare
    // height, keeping the rows packed at the top.
    grid->setColumnMinimumWidth(0, 30);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(5, 1);

    VLBcancel = addbutton(QStringLiteral("VLBcancel"), QStringLiteral("CANCEL"), 73);
    VLBcancel->sethint(QStringLiteral("CANCEL"), QStringLiteral("Cancel."));
    connect(VLBcancel, &QAbstractButton::clicked, this, &QDialog::reject);
    VLBnewmaterial = addbutton(QStringLiteral("VLBnewmaterial"), QStringLiteral("NEW MATERIAL"), 120);
    VLBnewmaterial->sethint(QStringLiteral("NEW MATERIAL"),
                            QStringLiteral("Go to learn a new material."));
    connect(VLBnewmaterial, &QAbstractButton::clicked, this, [this] { startsession(SESSIONNEW); });
    VLBrepetitions = addbutton(QStringLiteral("VLBrepetitions"), QStringLiteral("REPETITIONS"), 110);
    VLBrepetitions->sethint(QStringLiteral("REPETITIONS"),
                            QStringLiteral("Go to learn today repetitions."));
    connect(VLBrepetitions, &QAbstractButton::clicked, this,
            [this] { startsession(SESSIONREPETITIONS); });
    VLBoutstanding =
        addbutton(QStringLiteral("VLBoutstanding"), QStringLiteral("OUTSTANDING MATERIAL"), 160);
    VLBoutstanding->sethint(QStringLiteral("OUTSTANDING"),
                            QStringLiteral("Go to learn outstanding elements."));
    connect(VLBoutstanding, &QAbstractButton::clicked, this,
            [this] { startsession(SESSIONOUTSTANDING); });

    // recount runs last because it reads and changes the direction picture, both info labels and
    // all four footer buttons, which must exist by now.
    recount();
}

void TVFlearningstartoptions::recount() {
    VIlearningdirection->setpair(settings_.direction);
    counts_ = countelements(dm_, dm_.currentbaseid, settings_.direction, Clock::today());
    view_ = Tstartview::compute(counts_);
    VLinfo->setText(view_.info);
    VLallinfo->setText(view_.message);
    // Visibility and focus follow the view alone, so they change with every direction switch.
    VLBoutstanding->setVisible(view_.outstanding);
    VLBrepetitions->setVisible(view_.repetitions);
    VLBnewmaterial->setVisible(view_.newmaterial);
    switch (view_.focus) {
    case Tstartfocus::outstanding: VLBoutstanding->setFocus(); break;
    case Tstartfocus::repetitions: VLBrepetitions->setFocus(); break;
    case Tstartfocus::newmaterial: VLBnewmaterial->setFocus(); break;
    // When the view names no session kind, Cancel takes the focus.
    case Tstartfocus::none: VLBcancel->setFocus(); break;
    }
}

void TVFlearningstartoptions::switchdirection() {
    // 1 - direction maps 0 to 1 and 1 to 0.
    settings_.direction = 1 - settings_.direction;
    recount();
}

void TVFlearningstartoptions::startsession(int kind) {
    hidehint();
    const int base = dm_.currentbaseid;
    QList<int> selected;
    // With only selected items ticked, the candidate elements for this kind, direction and today
    // fill a list built with MAXSELECTED, and the user picks from it.
    if (settings_.onlyselected) {
        Myselectedelements list(MAXSELECTED);
        fillselection(list, dm_, base, settings_.direction, kind, Clock::today());
        TVFselectingelements selection(dm_, list, settings_.direction, this);
        // Cancelling the selection or picking nothing returns before anything is stored, leaving
        // this dialog open.
        if (selection.exec() != QDialog::Accepted || list.selectedcount() == 0) return;
        selected = list.selectedids();
    }
    // A failed update is reported there; nothing starts and the dialog stays open.
    if (!storestartsettings(dm_, base, settings_)) return;
    // Settings are stored first, then the session settings for this kind are loaded, and then the
    // selection is handed over. accept comes last, so whoever opened the dialog finds the data
    // module ready. selected is empty when only selected items is off, which replaces any earlier
    // selection.
    loadsessionsettings(dm_, base, kind);
    dm_.selectedids = selected;
    accept();
}

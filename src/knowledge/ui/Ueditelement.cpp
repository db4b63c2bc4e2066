/*
 * Edits one element record in a two-tab dialog: the EDIT tab holds the two set texts, the
 * transcription, the sound path and a rich description, and the ADVANCED tab holds the learning
 * state of each direction in two columns. setelement must run before exec: it copies the record
 * into working_, loads the base's sets, limits and shortcut maps, and fills the fields. The arrow
 * buttons and the calendar change only working_, through applyeditoraction and setcalendarday, and
 * showdirection then redraws a column from refreshdirection. OK checks and encodes the texts into
 * a copy of working_ and writes it to the caller's record only when it accepts; edit wraps the
 * whole sequence. Font, date, sound and character map behaviour come from std::function members
 * that the constructor gives defaults and that can be replaced.
 */
#include "knowledge/ui/Ueditelement.h"

#include "app/codepages.h"
#include "app/lxcolor.h"
#include "app/lxdatetime.h"
#include "app/prompter.h"
#include "app/Udatamodule.h"
#include "charinput/ui/charinputfield.h"
#include "knowledge/rtf.h"
#include "knowledge/ui/Ufontchooser.h"
#include "mainwindow/ui/mediaplayer.h"

#include <QCalendarWidget>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

constexpr int dialogwidth = 560;
constexpr int fullheight = 543; // both rows shown
constexpr int rowheight = 27;   // each hidden row takes this off

// The caption and text shared by the hints of every small arrow button in the advanced columns.
const QString changecaption = QStringLiteral("CHANGE");
const QString changetext = QStringLiteral("Change.");

// The colour toolbar, 0x00BBGGRR.
constexpr int toolbarcolors[16] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080,
                                   0x808000, 0x808080, 0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF,
                                   0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};

// Outline colour for the painted buttons, using the hover shade when hover is true.
QColor outline(bool hover) {
    return QColor(hover ? lxcolors::buttonoutlinehover : lxcolors::buttonoutline);
}

// The switch of a row: a plus while hidden, a minus while shown.
QPixmap switchpicture(bool plus, bool hover) {
    // Draws an 11 by 11 filled and outlined box with a bar from x 3 to 7 at y 5; for plus a second
    // bar at x 5 from y 3 to 7 crosses it.
    QPixmap pm(11, 11);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.fillRect(0, 0, 11, 11, QColor(hover ? lxcolors::buttonfillhover : lxcolors::buttonfill));
    outlinerect(p, 0, 0, 11, 11, outline(hover));
    p.setPen(QColor(60, 60, 90));
    p.drawLine(3, 5, 7, 5);
    if (plus) p.drawLine(5, 3, 5, 7);
    return pm;
}

QPixmap playpicture(bool hover) {
    // An 18 by 18 antialiased triangle pointing right, drawn a brighter green when hovered.
    QPixmap pm(18, 18);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(outline(hover));
    p.setBrush(hover ? QColor(40, 150, 40) : QColor(60, 120, 60));
    const QPointF triangle[] = {{5, 3}, {15, 9}, {5, 15}};
    p.drawPolygon(triangle, 3);
    return pm;
}

QPixmap colorpicture(int bbggrr, bool hover) {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    outlinerect(p, 0, 0, 16, 16, outline(hover));
    // A hovered swatch gets a second outline one pixel inside the first.
    if (hover) outlinerect(p, 1, 1, 15, 15, outline(true));
    // The 12 by 12 fill starts at (2, 2), leaving a two-pixel border for the outlines.
    p.fillRect(2, 2, 12, 12, tocolor(bbggrr));
    return pm;
}

// An empty objectname leaves the label unnamed; bold changes only this label's own font.
QLabel* label(const QString& objectname, const QString& text, QWidget* parent, bool bold = false) {
    auto* l = new QLabel(text, parent);
    if (!objectname.isEmpty()) l->setObjectName(objectname);
    if (bold) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

// Both buttons of the pair share the same CHANGE caption and text; only their object names differ.
TVsmallarrows* arrows(const QString& up, const QString& down, QWidget* parent) {
    auto* a = new TVsmallarrows(parent);
    a->upbutton()->setObjectName(up);
    a->downbutton()->setObjectName(down);
    a->sethints(changecaption, changetext, changecaption, changetext);
    return a;
}

// Moves each widget into a new row widget laid out left to right with no margins and 6 pixels
// between widgets. With stretch a trailing stretch keeps them packed to the left; the line helper
// in buildcolumn depends on that stretch being the last item of the layout.
QWidget* row(QWidget* parent, std::initializer_list<QWidget*> widgets, bool stretch = true) {
    auto* w = new QWidget(parent);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(6);
    for (QWidget* x : widgets) {
        x->setParent(w);
        h->addWidget(x);
    }
    if (stretch) h->addStretch(1);
    return w;
}

// The default calendar: a month calendar in a pop-up next to the image.
int calendarday(QWidget* near, int day) {
    // Runs a modal popup calendar just right of near, preselected on the given day number. A click
    // or activation on a date accepts the popup and returns that date's day number; closing it any
    // other way returns 0. The popup lives on the stack and owns the calendar and layout.
    QDialog popup(near, Qt::Popup);
    auto* layout = new QVBoxLayout(&popup);
    layout->setContentsMargins(1, 1, 1, 1);
    auto* calendar = new QCalendarWidget(&popup);
    calendar->setObjectName(QStringLiteral("VMcalendar"));
    calendar->setSelectedDate(fromdaynumber(day));
    layout->addWidget(calendar);
    QObject::connect(calendar, &QCalendarWidget::activated, &popup, &QDialog::accept);
    QObject::connect(calendar, &QCalendarWidget::clicked, &popup, &QDialog::accept);
    popup.adjustSize();
    popup.move(near->mapToGlobal(QPoint(near->width() + 2, 0)));
    if (popup.exec() != QDialog::Accepted) return 0;
    return todaynumber(calendar->selectedDate());
}

bool startsystemcharmap() {
    // Tries the listed character map programs in order and stops at the first that is found on the
    // search path and starts detached; false when none starts.
    for (const char* program : {"gucharmap", "kcharselect", "gnome-characters", "charmap"}) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(program));
        if (!path.isEmpty() && QProcess::startDetached(path, {})) return true;
    }
    return false;
}

} // namespace

// ------------------------------------------------------------------ TVprogressbar

// ------------------------------------------------------------------ the dialog

TVFeditelements::TVFeditelements(TVdatamodule& dm, QWidget* parent)
    : TVchromedialog(dm, parent), dm_(dm) {
    setObjectName(QStringLiteral("TVFeditelements"));
    settitle(QStringLiteral("EDIT ELEMENT"));
    setFont(sizedfont(font(), 8));

    // Default seams, replaceable before setelement or exec. The font chooser is always asked with
    // charset selection on.
    choosefont = [this](QWidget* parent, TBaseFont& font) {
        return TVfontchooser::choose(dm_, parent, font, true);
    };
    choosedate = calendarday;
    // The media player is made on the first play and kept in player_ for later plays. If none can
    // be made the user is told and the call returns false; the failure callback set once here
    // reports errors that come after play has started.
    playsound = [this](const QString& path) {
        if (!player_) {
            player_ = newmediaplayer();
            if (!player_) {
                dm_.showprompt(false, QStringLiteral("Programm cannot play the sound !"));
                return false;
            }
            player_->failed = [this] {
                dm_.showprompt(false, QStringLiteral("Programm cannot play the sound !"));
            };
        }
        player_->setsource(path);
        // A source that fails to load returns false, and playthesound then shows its own prompt as
        // well.
        if (player_->haserror()) return false;
        player_->play();
        return true;
    };
    startcharmap = startsystemcharmap;

    auto* body = new QVBoxLayout(this->body());
    body->setContentsMargins(6, 6, 6, 6);
    body->setSpacing(0);
    // VPtabs is a fixed 30-pixel strip above the tab widget; buildtabstrip is given both and
    // builds the strip for the element editor.
    VPtabs = new QWidget(this->body());
    VPtabs->setObjectName(QStringLiteral("VPtabs"));
    VPtabs->setFixedHeight(30);
    VPCpages = new QTabWidget(this->body());
    VPCpages->setObjectName(QStringLiteral("VPCpages"));
    // Only the tab widget's font is bold, so the tab titles are bold.
    QFont tabfont = VPCpages->font();
    tabfont.setBold(true);
    VPCpages->setFont(tabfont);
    VTSedit = buildeditpage();
    VTSadvanced = buildadvancedpage();
    // Each page gets the dialog's own 8-point font set explicitly, so the page contents do not
    // inherit the bold tab font once addTab reparents them.
    for (QWidget* page : {VTSedit, VTSadvanced})
        page->setFont(font());
    VPCpages->addTab(VTSedit, QStringLiteral("EDIT"));
    VPCpages->addTab(VTSadvanced, QStringLiteral("ADVANCED"));
    body->addWidget(VPtabs);
    body->addWidget(VPCpages, 1);
    buildtabstrip(VPCpages, VPtabs, Tstripkind::elementeditor);

    VLBok = addbutton(QStringLiteral("VLBok"), QStringLiteral("OK"), 73);
    VLBok->sethint(QStringLiteral("OK"), QStringLiteral("Ok."));
    connect(VLBok, &QAbstractButton::clicked, this, &TVFeditelements::VLBokClick);
    VLBcancel = addbutton(QStringLiteral("VLBcancel"), QStringLiteral("CANCEL"), 73);
    VLBcancel->sethint(QStringLiteral("CANCEL"), QStringLiteral("Cancel."));
    connect(VLBcancel, &QAbstractButton::clicked, this, &QDialog::reject);

    // Sizing from dm_'s shown flags here makes the height match the visible rows even before
    // setelement runs.
    showrows();
}

TVFeditelements::~TVFeditelements() = default;

QWidget* TVFeditelements::buildeditpage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("VTSedit"));
    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(8, 6, 8, 6);
    v->setSpacing(3);

    // Each set text is a 46-pixel plain text field; Tab moves focus rather than inserting a tab,
    // and long words wrap anywhere.
    const auto memo = [page](const QString& name, const QString& text) {
        auto* m = new QPlainTextEdit(page);
        m->setObjectName(name);
        m->setFixedHeight(46);
        m->setTabChangesFocus(true);
        m->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        sethoverhint(m, QStringLiteral("ENTER TEXT"), text);
        return m;
    };
    const auto symbolbutton = [page](const QString& name, const QString& text) {
        auto* b = new TVpicturebutton(symbolpicture(false), symbolpicture(true), page);
        b->setObjectName(name);
        b->sethint(QStringLiteral("INSERT CHAR"), text);
        return b;
    };
    // Returns the shortcut panel and hands its label back through l, so setelement can later write
    // the set's shortcut name into it.
    const auto shortcutspanel = [page](const QString& panelname, const QString& labelname,
                                       QLabel*& l) {
        l = label(labelname, QString(), page);
        sethoverhint(l, QStringLiteral("SET OF SHORTCUTS"),
                     QStringLiteral("Currently used set of shortcuts."));
        QWidget* p = row(page, {l}, false);
        p->setObjectName(panelname);
        return p;
    };
    const QString symboltext =
        QStringLiteral("Show available chars in current font and insert selected one.");

    VLfirsttitle = label(QStringLiteral("VLfirsttitle"), QString(), page, true);
    VIinsertsymbol1 = symbolbutton(QStringLiteral("VIinsertsymbol1"), symboltext);
    VPshortcuts1 = shortcutspanel(QStringLiteral("VPshortcuts1"), QStringLiteral("VLshortcuts1"),
                                  VLshortcuts1);
    // Each set's header row holds its bold title, the shortcut panel, then the insert-symbol
    // button.
    v->addWidget(row(page, {VLfirsttitle, VPshortcuts1, VIinsertsymbol1}));
    VMfirstelement =
        memo(QStringLiteral("VMfirstelement"), QStringLiteral("Enter the word or sentence."));
    v->addWidget(VMfirstelement);

    VLsecondtitle = label(QStringLiteral("VLsecondtitle"), QString(), page, true);
    VIinsertsymbol2 = symbolbutton(QStringLiteral("VIinsertsymbol2"), symboltext);
    VPshortcuts2 = shortcutspanel(QStringLiteral("VPshortcuts2"), QStringLiteral("VLshortcuts2"),
                                  VLshortcuts2);
    v->addWidget(row(page, {VLsecondtitle, VPshortcuts2, VIinsertsymbol2}));
    VMsecondelement = memo(QStringLiteral("VMsecondelement"),
                           QStringLiteral("Enter the translation of the word or sentence."));
    v->addWidget(VMsecondelement);

    // Transcription: the switch line, then the row that hides.
    VItranscription =
        new TVpicturebutton(switchpicture(true, false), switchpicture(true, true), page);
    VItranscription->setObjectName(QStringLiteral("VItranscription"));
    VItranscription->sethint(QStringLiteral("SHOW TRANSCRIPTION"),
                             QStringLiteral("Click to show/hide transcription."));
    VLtranscription =
        label(QStringLiteral("VLtranscription"), QStringLiteral("Transcription"), page, true);
    VLtranscription->setCursor(Qt::PointingHandCursor);
    sethoverhint(VLtranscription, QStringLiteral("SHOW TRANSCRIPTION"),
                 QStringLiteral("Click to show/hide transcription."));
    // Clicks on this label reach eventFilter, which toggles the same row as the switch button.
    VLtranscription->installEventFilter(this);
    v->addWidget(row(page, {VItranscription, VLtranscription}));
    VEtranscription = new QLineEdit(page);
    VEtranscription->setObjectName(QStringLiteral("VEtranscription"));
    sethoverhint(VEtranscription, QStringLiteral("ENTER TRANSCRIPTON"),
                 QStringLiteral("Enter transcripton of the word or sentence."));
    VIinsertsymbol3 = symbolbutton(
        QStringLiteral("VIinsertsymbol3"),
        QStringLiteral("Show available chars in current font and insert selected one into "
                       "transcription."));
    VPtranscription = row(page, {VEtranscription, VIinsertsymbol3}, false);
    VPtranscription->setObjectName(QStringLiteral("VPtranscription"));
    // The row is 3 pixels less than rowheight, the amount showrows takes off the dialog height for
    // each hidden row.
    VPtranscription->setFixedHeight(rowheight - 3);
    v->addWidget(VPtranscription);

    // Sound: the switch line, then the row that hides.
    VIsound = new TVpicturebutton(switchpicture(true, false), switchpicture(true, true), page);
    VIsound->setObjectName(QStringLiteral("VIsound"));
    VIsound->sethint(QStringLiteral("SHOW PATH TO THE SOUND"),
                     QStringLiteral("Click to show/hide the path to the sound."));
    VLsound = label(QStringLiteral("VLsound"), QStringLiteral("Sound"), page, true);
    VLsound->setCursor(Qt::PointingHandCursor);
    sethoverhint(VLsound, QStringLiteral("SHOW PATH TO THE SOUND"),
                 QStringLiteral("Click to show/hide the path to the sound."));
    VLsound->installEventFilter(this);
    v->addWidget(row(page, {VIsound, VLsound}));
    VEsound = new QLineEdit(page);
    VEsound->setObjectName(QStringLiteral("VEsound"));
    sethoverhint(VEsound, QStringLiteral("ENTER THE PATH"),
                 QStringLiteral("Enter the path to the sound."));
    VLBsetsoundpath = new TVlistboxbutton(QStringLiteral("VLBsetsoundpath"), QStringLiteral("..."),
                                          QSize(27, 21), page);
    VLBsetsoundpath->sethint(QStringLiteral("CHANGE THE PATH"),
                             QStringLiteral("Change the path to the sound."));
    VIplaysound = new TVpicturebutton(playpicture(false), playpicture(true), page);
    VIplaysound->setObjectName(QStringLiteral("VIplaysound"));
    VIplaysound->sethint(QStringLiteral("PLAY"), QStringLiteral("Play the sound"));
    VPsound = row(page, {VEsound, VLBsetsoundpath, VIplaysound}, false);
    VPsound->setObjectName(QStringLiteral("VPsound"));
    VPsound->setFixedHeight(rowheight - 3);
    v->addWidget(VPsound);

    // Description: its tools, then the field.
    auto* tools = new QWidget(page);
    auto* h = new QHBoxLayout(tools);
    h->setContentsMargins(0, 4, 0, 0);
    h->setSpacing(2);
    h->addWidget(label(QString(), QStringLiteral("Description"), tools, true));
    h->addSpacing(8);
    VIchoosefont = new TVpicturebutton(Timageset::VILfont, 0, tools);
    VIchoosefont->setObjectName(QStringLiteral("VIchoosefont"));
    VIchoosefont->sethint(
        QStringLiteral("CHANGE FONT"),
        QStringLiteral("Change current font (name, size, style) in ‘Description’ field. "));
    h->addWidget(VIchoosefont);
    h->addSpacing(4);
    // One colour button for each of the 16 toolbar entries; its click merges that colour into the
    // description's current format through colordescription.
    for (int i = 0; i < 16; ++i) {
        auto* b = new TVpicturebutton(colorpicture(toolbarcolors[i], false),
                                      colorpicture(toolbarcolors[i], true), tools);
        b->setObjectName(QStringLiteral("VTBcolor%1").arg(i));
        b->sethint(QStringLiteral("CHANGE COLOR"),
                   QStringLiteral("Change current font color (or selected text color) in "
                                  "‘Description’ field."));
        connect(b, &QAbstractButton::clicked, this,
                [this, i] { colordescription(toolbarcolors[i]); });
        VTBcolors << b;
        h->addWidget(b);
    }
    h->addStretch(1);
    VIinsertsymbol4 = symbolbutton(QStringLiteral("VIinsertsymbol4"),
                                   QStringLiteral("Show all available chars."));
    h->addWidget(VIinsertsymbol4);
    v->addWidget(tools);
    VREdescription = new QTextEdit(page);
    VREdescription->setObjectName(QStringLiteral("VREdescription"));
    VREdescription->setTabChangesFocus(true);
    sethoverhint(VREdescription, QStringLiteral("DESCRIPTION"),
                 QStringLiteral("Additional description."));
    v->addWidget(VREdescription, 1);

    // The shortcut panels show only for a set that has a set of shortcuts.
    VPshortcuts1->hide();
    VPshortcuts2->hide();
    // The key filter keeps Enter out of the two set texts, which eventFilter treats as one line
    // each.
    for (QPlainTextEdit* m : {VMfirstelement, VMsecondelement})
        m->installEventFilter(this);

    // The switches flip flags that live in dm_, not in the dialog, so whether the transcription
    // and sound rows show carries over to later editors that use the same data module.
    connect(VItranscription, &QAbstractButton::clicked, this,
            [this] { togglerow(dm_.transcriptionshown); });
    connect(VIsound, &QAbstractButton::clicked, this, [this] { togglerow(dm_.soundshown); });
    connect(VLBsetsoundpath, &QAbstractButton::clicked, this, &TVFeditelements::choosesoundpath);
    connect(VIplaysound, &QAbstractButton::clicked, this, &TVFeditelements::playthesound);
    // The insert buttons read base_ at click time, so they use the faces and charsets loaded by
    // the latest setelement.
    connect(VIinsertsymbol1, &QAbstractButton::clicked, this,
            [this] { insertsymbol(VMfirstelement, base_.set1fontname, base_.set1charset); });
    connect(VIinsertsymbol2, &QAbstractButton::clicked, this,
            [this] { insertsymbol(VMsecondelement, base_.set2fontname, base_.set2charset); });
    connect(VIinsertsymbol3, &QAbstractButton::clicked, this, [this] {
        insertsymbol(VEtranscription, base_.transcriptionfontname, base_.transcriptioncharset);
    });
    connect(VIinsertsymbol4, &QAbstractButton::clicked, this, &TVFeditelements::insertcharmap);
    connect(VIchoosefont, &QAbstractButton::clicked, this, &TVFeditelements::choosedescriptionfont);
    return page;
}

QWidget* TVFeditelements::buildadvancedpage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("VTSadvanced"));
    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(8, 8, 8, 8);
    v->setSpacing(8);
    // The advanced page is a wrapped intro over two equal columns, direction 0 on the left and
    // direction 1 on the right.
    auto* intro = label(QString(),
                        QStringLiteral("There are the advanced options for the edited element set "
                                       "automatically by the program. Usually, it is not necessary "
                                       "to change them."),
                        page);
    intro->setWordWrap(true);
    v->addWidget(intro);
    auto* columns = new QHBoxLayout;
    columns->setSpacing(10);
    columns->addWidget(buildcolumn(0, page), 1);
    columns->addWidget(buildcolumn(1, page), 1);
    v->addLayout(columns);
    v->addStretch(1);
    return page;
}

QWidget* TVFeditelements::buildcolumn(int d, QWidget* parent) {
    const QString n = QString::number(d);
    // Builds object names with the direction digit in the middle; for d = 1, name("VIstatus",
    // "up") gives "VIstatus1up".
    const auto name = [&n](const char* before, const char* after = "") {
        return QString::fromLatin1(before) + n + QString::fromLatin1(after);
    };
    Tdirectioncontrols& c = direction[d];
    auto* column = new QWidget(parent);
    auto* v = new QVBoxLayout(column);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(6);
    // A line of the column: its row label (or the room for one), then the widgets.
    const auto line = [column](const QString& caption, std::initializer_list<QWidget*> widgets) {
        auto* caption_ = label(QString(), caption, column);
        caption_->setFixedWidth(104);
        QWidget* r = row(column, {caption_});
        for (QWidget* w : widgets) {
            w->setParent(r);
            static_cast<QHBoxLayout*>(r->layout())->insertWidget(r->layout()->count() - 1, w);
        }
        return r;
    };

    // Column 0 shows set 1 to set 2 and column 1 the reverse; setelement writes the title texts.
    c.title = label(d == 0 ? QStringLiteral("VLset1set2title") : QStringLiteral("VLset2set1title"),
                    QString(), column, true);
    sethoverhint(c.title, QStringLiteral("SETTINGS FOR DISPLAYED LEARNING DIRECTION"),
                 QStringLiteral("Settings for currently edited element for displayed learning "
                                "direction."));
    v->addWidget(c.title);

    c.status = label(name("VLstatus"), QString(), column, true);
    sethoverhint(c.status, QStringLiteral("STATUS"),
                 QStringLiteral("Status of currently edited element ( none, learning, retaining "
                                "or remembered )."));
    c.statusarrows = arrows(name("VIstatus", "up"), name("VIstatus", "down"), column);
    v->addWidget(line(QStringLiteral("Status:"), {c.status, c.statusarrows}));

    // The progress bar is made without a parent; line reparents it into its row.
    c.progress = new TVprogressbar(name("VIcurrentprogress"));
    sethoverhint(c.progress, QStringLiteral("PROGRESS"),
                 QStringLiteral("Progress bar showing current progress in learning currently "
                                "edited element."));
    c.progressarrows =
        arrows(name("VIcurrentprogress", "up"), name("VIcurrentprogress", "down"), column);
    c.progresspanel = line(QStringLiteral("Current progress:"), {c.progress, c.progressarrows});
    c.progresspanel->setObjectName(name("VPcurrentprogress"));
    v->addWidget(c.progresspanel);

    c.required = label(name("VLcurrentstagerepetition"), QString(), column);
    sethoverhint(c.required, QStringLiteral("NUMBER OF RIGHT ANSWER"),
                 QStringLiteral("Number of right answers (very good or good answer) in learning "
                                "session (retaining mode) to pass current element."));
    c.requiredarrows =
        arrows(name("VIcurrentrepetition", "up"), name("VIcurrentrepetition", "down"), column);
    c.successive = new TVtickbox(column);
    c.successive->setObjectName(name("VIonlysuccessiveanswers"));
    c.successive->sethint(QStringLiteral("ONLY SUCCESSIVE ANSWERS"),
                          QStringLiteral("Only successive right answers will be taken into "
                                         "consideration by ranking element."));
    // The required-answers line and the successive tick are grouped in one panel so showdirection
    // can hide or show them together.
    c.stageprogresspanel = new QWidget(column);
    c.stageprogresspanel->setObjectName(name("VPcurrentstageprogress"));
    auto* sv = new QVBoxLayout(c.stageprogresspanel);
    sv->setContentsMargins(0, 0, 0, 0);
    sv->setSpacing(4);
    sv->addWidget(line(QString(), {c.required, c.requiredarrows}));
    sv->addWidget(
        line(QString(),
             {label(QString(), QStringLiteral("only successive answers:"), column), c.successive}));
    v->addWidget(c.stageprogresspanel);

    c.stage = label(name("VLstage"), QString(), column, true);
    sethoverhint(c.stage, QStringLiteral("STAGE"),
                 QStringLiteral("Stage – index informing of retaining progress."));
    c.stagearrows = arrows(name("VIstage", "up"), name("VIstage", "down"), column);
    c.stagepanel = line(QStringLiteral("Stage:"), {c.stage, c.stagearrows});
    c.stagepanel->setObjectName(name("VPstage"));
    v->addWidget(c.stagepanel);

    c.next = label(name("VLnextactivity"), QString(), column, true);
    sethoverhint(c.next, QStringLiteral("NEXT ACTIVITY"), QStringLiteral("Next activity."));
    c.nextdate = label(name("VLnextactivity", "date"), QString(), column);
    sethoverhint(c.nextdate, QStringLiteral("DATE OF NEXT ACTIVITY"),
                 QStringLiteral("Date of the next repetition of currently edited element."));
    c.nextarrows = arrows(name("VInextactivity", "up"), name("VInextactivity", "down"), column);
    c.calendar = new TVpicturebutton(Timageset::VILcalender, 0, column);
    c.calendar->setObjectName(name("VIcalender"));
    c.calendar->sethint(QStringLiteral("CHANGE DATE OF NEXT ACTIVITY"),
                        QStringLiteral("Click to change date of the next repetition of currently "
                                       "edited element."));
    // The next activity line and its date line share one panel for the same reason.
    c.nextpanel = new QWidget(column);
    c.nextpanel->setObjectName(name("VPnextactivity"));
    auto* nv = new QVBoxLayout(c.nextpanel);
    nv->setContentsMargins(0, 0, 0, 0);
    nv->setSpacing(2);
    nv->addWidget(line(QStringLiteral("Next activity:"), {c.next, c.nextarrows, c.calendar}));
    nv->addWidget(line(QString(), {c.nextdate}));
    v->addWidget(c.nextpanel);

    c.repetition = label(name("VLrepetition"), QString(), column, true);
    sethoverhint(c.repetition, QStringLiteral("REPETITION"),
                 QStringLiteral("Total number of repetitions of currently edited element."));
    c.repetitionarrows = arrows(name("VLrepetition", "up"), name("VLrepetition", "down"), column);
    v->addWidget(line(QStringLiteral("Repetition:"), {c.repetition, c.repetitionarrows}));
    v->addStretch(1);

    using A = Teditoraction;
    // Connects both arrows of a pair to act with this column's direction and the given up or down
    // action.
    const auto on = [this, d](TVsmallarrows* a, A up, A down) {
        connect(a, &TVsmallarrows::up, this, [this, d, up] { act(d, up); });
        connect(a, &TVsmallarrows::down, this, [this, d, down] { act(d, down); });
    };
    on(c.statusarrows, A::statusup, A::statusdown);
    on(c.progressarrows, A::progressup, A::progressdown);
    on(c.requiredarrows, A::requiredup, A::requireddown);
    on(c.stagearrows, A::stageup, A::stagedown);
    on(c.nextarrows, A::nextactivityup, A::nextactivitydown);
    on(c.repetitionarrows, A::repetitionup, A::repetitiondown);
    connect(c.successive, &TVtickbox::tickchanged, this,
            [this, d] { act(d, A::togglesuccessive); });
    // The calendar opens on the stored next activity day when it is above 0, otherwise on today;
    // with no date chooser the day passed on is 0. setcalendarday applies the day within this
    // direction's limits, and only this column is redrawn.
    connect(c.calendar, &QAbstractButton::clicked, this, [this, d] {
        const Myelementstate& s = working_.state[d];
        const int today = Clock::today();
        const int shown = s.nextactivity > 0 ? static_cast<int>(s.nextactivity) : today;
        const int day = choosedate ? choosedate(direction[d].calendar, shown) : 0;
        setcalendarday(working_, d, day, limits_[d], today);
        showdirection(d);
    });
    return column;
}

void TVFeditelements::setelement(Myelement& record, bool isnew, int baseid, bool advanced) {
    // record_ keeps the caller's record for OK; every edit goes to the working_ copy, so Cancel
    // leaves the record as it was.
    record_ = &record;
    working_ = record;
    baseid_ = baseid;

    TBaseSets s;
    getbasesets(dm_, baseid, s);
    base_ = s;
    // sets_ carries the set names and charsets that checkelementtexts and encodeelementtexts use
    // when OK is pressed.
    sets_ = {s.set1name, s.set2name, s.set1charset, s.set2charset, s.transcriptioncharset};
    loadeditorlimits(dm_, baseid, limits_);

    // The texts of each set type through the set's shortcuts.
    maps_[0].load(dm_, s.set1shortcuts);
    maps_[1].load(dm_, s.set2shortcuts);
    // The two set fields get input filters with their set's shortcut map and charset; the
    // transcription field gets none.
    TVcharinputfilter::install(dm_, VMfirstelement, &maps_[0], s.set1charset);
    TVcharinputfilter::install(dm_, VMsecondelement, &maps_[1], s.set2charset);
    for (auto [panel, label, m] : {std::tuple{VPshortcuts1, VLshortcuts1, &maps_[0]},
                                   std::tuple{VPshortcuts2, VLshortcuts2, &maps_[1]}}) {
        // The label names the loaded map; the panel shows only for a map id other than 0.
        label->setText(QStringLiteral("current shortcuts: ") + m->name);
        panel->setVisible(m->mapid != 0);
    }

    VLfirsttitle->setText(s.set1name);
    VLsecondtitle->setText(s.set2name);
    // Sets a field to the set's font family when one is named, and always to 10 points.
    const auto face = [](QWidget* w, const QString& name) {
        QFont f = w->font();
        if (!name.isEmpty()) f.setFamily(name);
        f.setPointSize(10);
        w->setFont(f);
    };
    face(VMfirstelement, s.set1fontname);
    face(VMsecondelement, s.set2fontname);
    face(VEtranscription, s.transcriptionfontname);
    // With sets named A and B, column 0 reads " A (Set 1) -> B (Set 2)" and column 1 " B (Set 2)
    // -> A (Set 1)".
    direction[0].title->setText(QStringLiteral(" ") + s.set1name + QStringLiteral(" (Set 1) -> ") +
                                s.set2name + QStringLiteral(" (Set 2)"));
    direction[1].title->setText(QStringLiteral(" ") + s.set2name + QStringLiteral(" (Set 2) -> ") +
                                s.set1name + QStringLiteral(" (Set 1)"));

    VREdescription->clear();
    // For a new element the text fields keep what they held, which in a freshly built dialog is
    // empty.
    if (!isnew) {
        // Stored texts are decoded with each set's own charset before display.
        VMfirstelement->setPlainText(decodetext(record.element1, s.set1charset));
        VMsecondelement->setPlainText(decodetext(record.element2, s.set2charset));
        VEtranscription->setText(decodetext(record.transcription, s.transcriptioncharset));
        VEsound->setText(record.sound);
        rtftodocument(record.description, *VREdescription->document());
        if (VREdescription->toPlainText().trimmed().isEmpty()) {
            // An empty description starts in the base's note font.
            TBaseParameters base;
            getbaseparameters(dm_, base, baseid);
            QFont note(base.notefont.name);
            // Sizes below 1 become 1 and negative colours become 0, so a base without a proper
            // note font still gives a usable format.
            note.setPointSize(std::max(base.notefont.size, 1));
            note.setBold(base.notefont.bold);
            note.setItalic(base.notefont.italic);
            note.setUnderline(base.notefont.underline);
            VREdescription->document()->setDefaultFont(note);
            QTextCharFormat f;
            f.setFont(note);
            f.setForeground(tocolor(std::max(base.notefont.color, 0)));
            VREdescription->setCurrentCharFormat(f);
        }
    }
    // The ADVANCED tab stays visible but its controls are disabled unless advanced is true.
    VTSadvanced->setEnabled(advanced);
    // Rows, both columns and the first tab are refreshed from the newly loaded state, with focus
    // in the first set text.
    showrows();
    showdirection(0);
    showdirection(1);
    VPCpages->setCurrentIndex(0);
    VMfirstelement->setFocus();
}

bool TVFeditelements::edit(TVdatamodule& dm, QWidget* parent, Myelement& record, bool isnew,
                           int baseid, bool advanced) {
    // The dialog lives only for this call; true means OK accepted it and the record has already
    // been overwritten.
    TVFeditelements dialog(dm, parent);
    dialog.setelement(record, isnew, baseid, advanced);
    return dialog.exec() == QDialog::Accepted;
}

// Hides any hint, flips the given flag in dm_ and lays out the rows and height again.
void TVFeditelements::togglerow(bool& shown) {
    hidehint();
    shown = !shown;
    showrows();
}

void TVFeditelements::showrows() {
    const bool transcription = dm_.transcriptionshown;
    const bool sound = dm_.soundshown;
    // A row that hides takes the focus away from its field.
    if ((!transcription && VEtranscription->hasFocus()) || (!sound && VEsound->hasFocus()))
        VMfirstelement->setFocus();
    VPtranscription->setVisible(transcription);
    VPsound->setVisible(sound);
    // The switch shows a plus while its row is hidden and a minus while it is shown.
    VItranscription->setpictures(switchpicture(!transcription, false),
                                 switchpicture(!transcription, true));
    VIsound->setpictures(switchpicture(!sound, false), switchpicture(!sound, true));
    // Both rows shown gives 543 pixels, one hidden 516, both hidden 489.
    setFixedSize(dialogwidth,
                 fullheight - (transcription ? 0 : rowheight) - (sound ? 0 : rowheight));
}

void TVFeditelements::showdirection(int d) {
    // Every text and panel visibility comes from refreshdirection, worked out from working_, this
    // direction's limits and today; this method only copies that view into the controls.
    const Tdirectionview v = refreshdirection(working_, d, limits_[d], Clock::today());
    Tdirectioncontrols& c = direction[d];
    c.status->setText(v.status);
    c.progresspanel->setVisible(v.progressshown);
    c.progress->setvalue(v.progress);
    c.stageprogresspanel->setVisible(v.stageprogressshown);
    c.required->setText(v.required);
    c.successive->setticked(v.successive);
    c.stagepanel->setVisible(v.stageshown);
    c.stage->setText(v.stage);
    c.nextpanel->setVisible(v.nextactivityshown);
    c.next->setText(v.nextactivity);
    c.nextdate->setText(v.nextactivitydate);
    c.repetition->setText(v.repetition);
}

void TVFeditelements::act(int d, Teditoraction action) {
    // The action changes working_ within direction d's limits; both columns are then redrawn from
    // working_, so any change to the other direction's state shows as well.
    applyeditoraction(working_, d, action, limits_[d], Clock::today());
    showdirection(d);
    showdirection(1 - d);
}

bool TVFeditelements::eventFilter(QObject* watched, QEvent* event) {
    // A release on either label toggles its row, and the event still goes on to the base filter.
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == VLtranscription) togglerow(dm_.transcriptionshown);
        if (watched == VLsound) togglerow(dm_.soundshown);
    }
    if (event->type() == QEvent::KeyPress &&
        (watched == VMfirstelement || watched == VMsecondelement)) {
        // The texts are one line each: Enter does not break them.
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Returning true swallows the key, so Return and Enter never reach the set text fields.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) return true;
    }
    return TVchromedialog::eventFilter(watched, event);
}

void TVFeditelements::insertcharmap() {
    hidehint();
    // No character map seam, or one that reports failure, gives the user a prompt.
    if (!startcharmap || !startcharmap())
        dm_.showprompt(false, QStringLiteral("The character map program of the system wasn't "
                                             "found !"));
}

void TVFeditelements::choosesoundpath() {
    hidehint();
    // Only WAV files are offered; an empty result means the file dialog was cancelled and the
    // field is left as it was.
    const QString path =
        prompter().openfilename(QString(), QStringLiteral("*.wav"), QStringLiteral("WAV"));
    // A chosen path is stored as an absolute path.
    if (!path.isEmpty()) VEsound->setText(QFileInfo(path).absoluteFilePath());
}

void TVFeditelements::playthesound() {
    hidehint();
    // The path is trimmed, then checked for being empty and for naming an existing file before
    // playback is tried.
    const QString path = VEsound->text().trimmed();
    if (path.isEmpty()) {
        dm_.showprompt(false, QStringLiteral("You have to write path to the sound!"));
        return;
    }
    if (!QFileInfo(path).isFile()) {
        dm_.showprompt(false, QStringLiteral("The path to the sound is improper !"));
        return;
    }
    if (!playsound || !playsound(path))
        dm_.showprompt(false, QStringLiteral("Programm cannot play the sound !"));
}

void TVFeditelements::choosedescriptionfont() {
    hidehint();
    // The chooser starts from the current character format, falling back to the document's default
    // family and size where the format has none.
    const QTextCharFormat current = VREdescription->currentCharFormat();
    const QFont fallback = VREdescription->document()->defaultFont();
    TBaseFont f;
    f.name = current.fontFamilies().toStringList().value(0, fallback.family());
    f.size = current.fontPointSize() > 0 ? qRound(current.fontPointSize()) : fallback.pointSize();
    // DemiBold or heavier counts as bold.
    f.bold = current.fontWeight() >= QFont::DemiBold;
    f.italic = current.fontItalic();
    f.underline = current.fontUnderline();
    // A format with no foreground brush gives colour 0.
    f.color =
        current.foreground().style() == Qt::NoBrush ? 0 : fromcolor(current.foreground().color());
    bool known = false;
    f.charset = current.property(rtfcharsetproperty).toInt(&known);
    if (!known) f.charset = 1; // DEFAULT_CHARSET: the description picks one that holds the text
    // A cancelled or missing chooser leaves the description unchanged.
    if (!choosefont || !choosefont(this, f)) return;
    QTextCharFormat chosen;
    chosen.setFontFamilies({f.name});
    // The merged format carries every chosen attribute, with sizes below 1 raised to 1 and
    // negative colours set to 0.
    chosen.setFontPointSize(std::max(f.size, 1));
    chosen.setFontWeight(f.bold ? QFont::Bold : QFont::Normal);
    chosen.setFontItalic(f.italic);
    chosen.setFontUnderline(f.underline);
    chosen.setForeground(tocolor(std::max(f.color, 0)));
    // The charset goes back into the same RTF property it was read from, so it survives into
    // documenttortf.
    chosen.setProperty(rtfcharsetproperty, f.charset);
    // Merging applies to the selection if there is one, otherwise to the text typed next.
    VREdescription->mergeCurrentCharFormat(chosen);
    VREdescription->setFocus();
}

void TVFeditelements::colordescription(int bbggrr) {
    QTextCharFormat f;
    f.setForeground(tocolor(bbggrr));
    // Only the foreground is set, so merging leaves the font of the selection or next typed text
    // alone.
    VREdescription->mergeCurrentCharFormat(f);
    VREdescription->setFocus();
}

void TVFeditelements::VLBokClick() {
    hidehint();
    Teditortexts t;
    t.element1 = VMfirstelement->toPlainText();
    t.element2 = VMsecondelement->toPlainText();
    t.transcription = VEtranscription->text();
    t.sound = VEsound->text();
    // A non-empty result is the message for a required text that is empty; focus then goes to the
    // first set text if it is blank, otherwise to the second.
    const QString empty = checkelementtexts(t, sets_);
    if (!empty.isEmpty()) {
        dm_.showprompt(false, empty);
        (t.element1.trimmed().isEmpty() ? VMfirstelement : VMsecondelement)->setFocus();
        return;
    }
    // A description with only whitespace is stored as empty bytes rather than as RTF of a blank
    // document.
    t.description = VREdescription->toPlainText().trimmed().isEmpty()
                        ? QByteArray("")
                        : documenttortf(*VREdescription->document());
    // Texts are encoded into a copy of working_, so any refusal below leaves both working_ and the
    // caller's record unchanged.
    Myelement result = working_;
    QString missing, toolong;
    encodeelementtexts(t, sets_, result, &missing, &toolong);
    // A too-long text blocks OK outright, with no way to go on.
    if (!toolong.isEmpty()) {
        dm_.showprompt(false, toolong);
        return;
    }
    // A missing message is shown as a question, and saving goes on only if showprompt returns
    // true.
    if (!missing.isEmpty() && !dm_.showprompt(true, missing)) return;
    // record_ is null when setelement never ran; the dialog then still accepts but writes nothing.
    if (record_) *record_ = result;
    accept();
}

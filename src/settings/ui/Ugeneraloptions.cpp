/*
 * Builds and runs the fixed-size settings dialog with three tab pages: look, exchange and
 * administration. Each control's handler writes its change through dm_ right away, so OK only
 * accepts. prepare() must run before the dialog is shown; it copies the stored settings into the
 * controls that the constructor built. The first showEvent centres the window. Background and
 * colour handlers keep the controls in step with what they stored. Restore goes through
 * availability, confirmation, permission and file checks before it ends the dialog with
 * resultrestart.
 */
#include "settings/ui/Ugeneraloptions.h"

#include "accounts/ui/accountsfields.h"
#include "accounts/ui/Upasswordcheck.h"
#include "accounts/ui/Uusers.h"
#include "accounts/users.h"
#include "app/lxcolor.h"
#include "app/prompter.h"
#include "app/Udatamodule.h"
#include "knowledge/ui/Uaddbase.h"
#include "settings/backup.h"
#include "settings/looksettings.h"
#include "settings/ui/Ubackupprogress.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Shown by both backup and restore when backupdatabasefile() returns an empty path.
const QString unavailabletext = QStringLiteral("This option is unavailable !");

// Plain text format keeps captions from being read as rich text; the bold variant keeps the
// label's own point size.
QLabel* textlabel(const QString& text, QWidget* parent, bool bold = false)
{
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    if (bold) l->setFont(sizedfont(l->font(), l->font().pointSize(), true));
    return l;
}

// Creates a link label and attaches its hover hint in one step, so every link on the pages gets a
// caption and a hint.
TVlinklabel* link(const QString& name, const QString& text, QWidget* parent, const QString& caption,
                  const QString& hint)
{
    auto* l = new TVlinklabel(name, text, parent);
    sethoverhint(l, caption, hint);
    return l;
}

// Same as link() for buttons: the button is created at the given fixed size and its hint is set.
TVlistboxbutton* pagebutton(const QString& name, const QString& caption, QSize size, QWidget* parent,
                            const QString& hintcaption, const QString& hint)
{
    auto* b = new TVlistboxbutton(name, caption, size, parent);
    b->sethint(hintcaption, hint);
    return b;
}

// A bold text link, underlined while the mouse is over it.
void makebold(QLabel* l)
{
    // QLabel holds its font by value, so a copy is made bold and set back.
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
}

} // namespace

// The pages are built and added before buildtabstrip(), which receives the filled page control and
// the 30-pixel strip holder placed above it.
TVFgeneraloptions::TVFgeneraloptions(TVdatamodule& dm, QWidget* parent)
    : TVchromedialog(dm, parent), dm_(dm)
{
    setObjectName(QStringLiteral("TVFgeneraloptions"));
    settitle(QStringLiteral("GENERAL OPTIONS"));
    setFont(sizedfont(font(), 8));
    setFixedSize(440, 330);

    auto* body = new QVBoxLayout(this->body());
    body->setContentsMargins(6, 6, 6, 6);
    body->setSpacing(0);
    VPtabs = new QWidget(this->body());
    VPtabs->setObjectName(QStringLiteral("VPtabs"));
    VPtabs->setFixedHeight(30);
    Vpagecontrol = new QTabWidget(this->body());
    Vpagecontrol->setObjectName(QStringLiteral("Vpagecontrol"));
    Vpagecontrol->setFont(sizedfont(font(), 8, true));
    Vpagecontrol->addTab(buildgeneralpage(), QStringLiteral("GENERAL"));
    Vpagecontrol->addTab(buildexchangepage(), QStringLiteral("IMPORT / EXPORT"));
    Vpagecontrol->addTab(buildadministrationpage(), QStringLiteral("ADMINISTRATION"));
    body->addWidget(VPtabs);
    body->addWidget(Vpagecontrol, 1);
    buildtabstrip(Vpagecontrol, VPtabs, Tstripkind::settings);

    // OK only accepts, because every setting was already stored when its control changed.
    VLBok = addbutton(QStringLiteral("VLBok"), QStringLiteral("OK"), 73);
    VLBok->sethint(QStringLiteral("OK"), QStringLiteral("Ok."));
    connect(VLBok, &QAbstractButton::clicked, this, &QDialog::accept);
    VLBok->setFocus();
}

// Grid rows are 0 for the background button and name, 1 for its default link, 2 for the colour
// heading, 3–4 for the colours, 5 for a gap, 6–7 for the tick boxes and 8 for the stretch. Column
// 0 is a 16-pixel indent, so the colour captions in column 1 sit under the heading.
QWidget* TVFgeneraloptions::buildgeneralpage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("VTSgeneral"));
    page->setFont(font());
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(16, 14, 16, 10);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(8);
    grid->setColumnMinimumWidth(0, 16);

    grid->addWidget(textlabel(QStringLiteral("Background image:"), page), 0, 0, 1, 2);
    VLBbackgroundimage = pagebutton(QStringLiteral("VLBbackgroundimage"), QStringLiteral("..."), {28, 21}, page,
                                    QStringLiteral("CHANGE"), QStringLiteral("Change background image."));
    connect(VLBbackgroundimage, &QAbstractButton::clicked, this, &TVFgeneraloptions::VLBbackgroundimageClick);
    grid->addWidget(VLBbackgroundimage, 0, 2, Qt::AlignLeft);
    // Starts empty; prepare() fills it through showbackgroundname(), which also hides it when no
    // image name is stored.
    VLbackgroundname = textlabel(QString(), page);
    VLbackgroundname->setObjectName(QStringLiteral("VLbackgroundname"));
    VLbackgroundname->setMaximumWidth(180);
    sethoverhint(VLbackgroundname, QStringLiteral("The path"),
                 QStringLiteral("The path to the chosen background image."));
    grid->addWidget(VLbackgroundname, 0, 3);
    VLbackgroundimagedefault =
        link(QStringLiteral("VLbackgroundimagedefault"), QStringLiteral("set default..."), page,
             QStringLiteral("SET DEFAULT"), QStringLiteral("Set default background image."));
    connect(VLbackgroundimagedefault, &TVlinklabel::clicked, this,
            &TVFgeneraloptions::VLbackgroundimagedefaultClick);
    grid->addWidget(VLbackgroundimagedefault, 1, 3);
    // The page keeps its rows where they are when the link comes and goes.
    grid->setRowMinimumHeight(1, VLbackgroundimagedefault->sizeHint().height());

    grid->addWidget(textlabel(QStringLiteral("Info panel color"), page, true), 2, 0, 1, 4);
    // One swatch and default link per row. Each lambda captures the swatch pointer, so one pair of
    // handlers serves both colours. The pair is returned so std::tie can store both widgets in
    // their members.
    const auto colorrow = [&](int row, const QString& caption, const QString& swatchname,
                              const QString& linkname, const QString& what) {
        grid->addWidget(textlabel(caption, page), row, 1);
        auto* swatch = new TVcolorswatch(swatchname, page);
        swatch->setFixedSize(20, 20);
        sethoverhint(swatch, QStringLiteral("CHANGE"), QStringLiteral("Change %1 of info and description panel.").arg(what));
        // changeinfocolor() picks the setting by comparing the pointer with VSinfofontcolor, which
        // std::tie assigns before the dialog can be clicked.
        connect(swatch, &TVcolorswatch::clicked, this, [this, swatch] { changeinfocolor(swatch); });
        grid->addWidget(swatch, row, 2, Qt::AlignLeft);
        auto* l = link(linkname, QStringLiteral("set default..."), page, QStringLiteral("SET DEFAULT"),
                       QStringLiteral("Set default %1 of info and description panel.").arg(what));
        connect(l, &TVlinklabel::clicked, this, [this, swatch] { setdefaultinfocolorClick(swatch); });
        grid->addWidget(l, row, 3);
        return std::pair{swatch, l};
    };
    std::tie(VSinfofontcolor, VLinfofontcolordefault) =
        colorrow(3, QStringLiteral("Font color:"), QStringLiteral("VSinfofontcolor"),
                 QStringLiteral("VLinfofontcolordefault"), QStringLiteral("font color"));
    std::tie(VSinfobackground, VLinfobackgrounddefault) =
        colorrow(4, QStringLiteral("Background color:"), QStringLiteral("VSinfobackground"),
                 QStringLiteral("VLinfobackgrounddefault"), QStringLiteral("background color"));

    // An empty 8-pixel row separates the colours from the tick boxes.
    grid->setRowMinimumHeight(5, 8);
    const auto tickrow = [&](int row, const QString& caption, const QString& name,
                             const QString& hintcaption, const QString& hint) {
        grid->addWidget(textlabel(caption, page), row, 0, 1, 2);
        auto* box = new TVtickbox(page);
        box->setObjectName(name);
        box->sethint(hintcaption, hint);
        grid->addWidget(box, row, 2, Qt::AlignLeft);
        return box;
    };
    VIshowhint = tickrow(6, QStringLiteral("Show hints:"), QStringLiteral("VIshowhint"), QStringLiteral("SHOW HINTS"),
                         QStringLiteral("The hint is shown when the mouse cursor hovers over element ( "
                                        "button, table etc.) ."));
    VIshowtips = tickrow(7, QStringLiteral("Show help screen at startup:"), QStringLiteral("VIshowtips"),
                         QStringLiteral("SHOW HELP"), QStringLiteral("Show help screen at startup."));
    // Each tick is stored at once through dm_; the hint is hidden first so it does not stay over
    // the changed box.
    connect(VIshowhint, &TVtickbox::tickchanged, this, [this](bool ticked) {
        hidehint();
        setshowhints(dm_, ticked);
    });
    connect(VIshowtips, &TVtickbox::tickchanged, this, [this](bool ticked) {
        hidehint();
        setshowtips(dm_, ticked);
    });
    // Column 3 takes the spare width and row 8 the spare height, keeping all rows packed at the
    // top left.
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(8, 1);
    return page;
}

// The doors to the exchange dialogs. Each Click below is where its dialog is opened.
QWidget* TVFgeneraloptions::buildexchangepage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("VTSimportexport"));
    page->setFont(font());
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(16, 14, 16, 10);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(10);
    grid->addWidget(textlabel(QStringLiteral("Active base:"), page), 0, 0);
    // Empty until prepare() writes the current base's name into it.
    VLactivebase = textlabel(QString(), page, true);
    VLactivebase->setObjectName(QStringLiteral("VLactivebase"));
    grid->addWidget(VLactivebase, 0, 1, 1, 2);
    VLBexport = pagebutton(QStringLiteral("VLBexport"), QStringLiteral("Export..."), {100, 25}, page,
                           QStringLiteral("EXPORT"), QStringLiteral("Export the active base to file."));
    VLBimport = pagebutton(QStringLiteral("VLBimport"), QStringLiteral("Import..."), {100, 25}, page,
                           QStringLiteral("IMPORT"),
                           QStringLiteral("Import data from the file to the active base."));
    grid->addWidget(VLBexport, 1, 0);
    grid->addWidget(VLBimport, 1, 1, Qt::AlignLeft);
    VLexporttotext = link(QStringLiteral("VLexporttotext"), QStringLiteral("Export to text file..."), page,
                          QStringLiteral("EXPORT TO TEXT FILE"), QStringLiteral("Export the active base to text file."));
    VLimportfromtext =
        link(QStringLiteral("VLimportfromtext"), QStringLiteral("Import from text file..."), page,
             QStringLiteral("IMPORT FROM TEXT FILE"),
             QStringLiteral("Import data from the text file to the active base."));
    makebold(VLexporttotext);
    makebold(VLimportfromtext);
    grid->addWidget(VLexporttotext, 2, 0, 1, 3);
    grid->addWidget(VLimportfromtext, 3, 0, 1, 3);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(4, 1);
    // All four exchange controls lead to exchangenotavailable().
    connect(VLBexport, &QAbstractButton::clicked, this, &TVFgeneraloptions::VLBexportClick);
    connect(VLBimport, &QAbstractButton::clicked, this, &TVFgeneraloptions::VLBimportClick);
    connect(VLexporttotext, &TVlinklabel::clicked, this, &TVFgeneraloptions::VLexporttotextClick);
    connect(VLimportfromtext, &TVlinklabel::clicked, this, &TVFgeneraloptions::VLimportfromtextClick);
    return page;
}

// A single left-aligned column of three equal 170×25 buttons, with a stretch below that keeps them
// at the top.
QWidget* TVFgeneraloptions::buildadministrationpage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("VTSadministration"));
    page->setFont(font());
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(16, 18, 16, 10);
    column->setSpacing(10);
    VLBbackupbase = pagebutton(QStringLiteral("VLBbackupbase"), QStringLiteral("Backup database ..."), {170, 25},
                               page, QStringLiteral("BACKUP DATABASE"), QStringLiteral("Make backup of all bases."));
    VLBrestorebase = pagebutton(QStringLiteral("VLBrestorebase"), QStringLiteral("Restore database ..."), {170, 25},
                                page, QStringLiteral("RESTORE DATABASE"), QStringLiteral("Restore all bases from file."));
    VLBusers = pagebutton(QStringLiteral("VLBusers"), QStringLiteral("Users ..."), {170, 25}, page,
                          QStringLiteral("USERS"), QStringLiteral("Manage users."));
    for (TVlistboxbutton* b : {VLBbackupbase, VLBrestorebase, VLBusers}) column->addWidget(b, 0, Qt::AlignLeft);
    column->addStretch(1);
    connect(VLBbackupbase, &QAbstractButton::clicked, this, &TVFgeneraloptions::VLBbackupbaseClick);
    connect(VLBrestorebase, &QAbstractButton::clicked, this, &TVFgeneraloptions::VLBrestorebaseClick);
    connect(VLBusers, &QAbstractButton::clicked, this, &TVFgeneraloptions::VLBusersClick);
    return page;
}

// The call order is construct, then prepare(), then exec(). The values come from one
// preparegeneralpage() snapshot.
void TVFgeneraloptions::prepare()
{
    const Tgeneralpage page = preparegeneralpage(dm_);
    showbackgroundname(page.backgroundname);
    VIshowhint->setticked(page.showhints);
    VIshowtips->setticked(page.showtips);
    VSinfofontcolor->setcolor(page.infofontcolor);
    VSinfobackground->setcolor(page.infobackground);
    // A zero currentbaseid leaves the label blank instead of showing the name of currentbase.
    VLactivebase->setText(dm_.currentbaseid ? dm_.currentbase.name : QString());
}

void TVFgeneraloptions::showEvent(QShowEvent* event)
{
    TVchromedialog::showEvent(event);
    // placed_ makes only the first show centre the window; later shows keep wherever it was moved.
    if (placed_) return;
    placed_ = true;
    // Centred on the screen of the window it belongs to.
    QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    // The screen can be null, which skips the move. Example: a 1920×1040 available area at 0,0 has
    // centre (959,519), and the 440×330 rect has centre (219,164), so the dialog moves to
    // (740,355).
    if (screen) move(screen->availableGeometry().center() - rect().center());
}

// An empty name hides both the path label and the "set default..." link, so the link is only
// offered while an image is set. The minimum height of row 1 keeps the rows from shifting when the
// link hides.
void TVFgeneraloptions::showbackgroundname(const QString& name)
{
    VLbackgroundname->setText(name);
    VLbackgroundname->setVisible(!name.isEmpty());
    VLbackgroundimagedefault->setVisible(!name.isEmpty());
}

// --- GENERAL

void TVFgeneraloptions::VLBbackgroundimageClick()
{
    hidehint();
    // Offers only .bmp files and starts in the program folder; a cancelled dialog returns an empty
    // path.
    const QString path = prompter().openfilename(QStringLiteral("Load image"), QStringLiteral("Images (*.bmp)"),
                                                 QStringLiteral("bmp"), dm_.programdir());
    if (path.isEmpty()) return;
    const Tbackground chosen = choosebackground(dm_, path);
    // A missing file returns without touching the label. An unreadable file and a loaded image
    // both go on to show the file's name.
    switch (chosen.result) {
    case Tbackgroundresult::missing:
        dm_.showprompt(false, QStringLiteral("The image file %1 doesn't exist !").arg(path));
        return;
    case Tbackgroundresult::unreadable:
        dm_.showprompt(false, QStringLiteral("Error reading image file !"));
        break;
    case Tbackgroundresult::loaded:
        // The picture is emitted so HOME changes at once. When a session is running, the user is
        // also told that the rest of the program needs a restart.
        emit backgroundchanged(chosen.image);
        if (dm_.sessionrunning)
            dm_.showprompt(false, QStringLiteral("You have to restart Larkspire in order to set background in "
                                                 "the entrie program !"));
        break;
    }
    showbackgroundname(backgroundname(path));
}

void TVFgeneraloptions::VLbackgroundimagedefaultClick()
{
    hidehint();
    // The default is stored, the restart notice is shown, and clearing the name hides the name
    // label and this link.
    setdefaultbackground(dm_);
    dm_.showprompt(false, QStringLiteral("You have to restart program in order to reset background"));
    showbackgroundname(QString());
}

void TVFgeneraloptions::changeinfocolor(TVcolorswatch* swatch)
{
    hidehint();
    // Colours are stored as int and converted with tocolor/fromcolor. A cancelled colour dialog
    // gives an invalid QColor, and then nothing is stored or repainted.
    const QColor chosen = prompter().choosecolor(tocolor(swatch->color()));
    if (!chosen.isValid()) return;
    const int color = fromcolor(chosen);
    // The swatch pointer decides the setting: VSinfofontcolor means font colour, and any other
    // swatch means background.
    setinfocolor(dm_, swatch == VSinfofontcolor ? Tinfocolor::font : Tinfocolor::background, color);
    swatch->setcolor(color);
}

void TVFgeneraloptions::setdefaultinfocolorClick(TVcolorswatch* swatch)
{
    hidehint();
    const Tinfocolor which = swatch == VSinfofontcolor ? Tinfocolor::font : Tinfocolor::background;
    setdefaultinfocolor(dm_, which);
    // The swatch is refreshed from the stored value read back by infocolor(), so it shows whatever
    // setdefaultinfocolor() wrote.
    swatch->setcolor(infocolor(dm_, which));
}

// --- IMPORT / EXPORT: the exchange dialogs open here. An import that completes sets
// importcompleted_ (the caller then reloads the current base).

void TVFgeneraloptions::VLBexportClick()
{
    exchangenotavailable();
}

void TVFgeneraloptions::VLBimportClick()
{
    exchangenotavailable();
}

void TVFgeneraloptions::VLexporttotextClick()
{
    exchangenotavailable();
}

void TVFgeneraloptions::VLimportfromtextClick()
{
    exchangenotavailable();
}

// The one handler shared by the four exchange controls: it hides the hint, then shows a notice.
void TVFgeneraloptions::exchangenotavailable()
{
    hidehint();
    dm_.showprompt(false, QStringLiteral("This part of Larkspire is not available in this version yet."));
}

// --- ADMINISTRATION

void TVFgeneraloptions::VLBbackupbaseClick()
{
    hidehint();
    // An empty database file path means no backup can be made here, and the user gets the
    // unavailable notice.
    const QString databasefile = backupdatabasefile(dm_);
    if (databasefile.isEmpty()) {
        dm_.showprompt(false, unavailabletext);
        return;
    }
    const QString target =
        prompter().savefilename(QStringLiteral("Save backup of base"), QStringLiteral("Larkspire backup (*.lkb)"),
                                QStringLiteral("lkb"), QDir::homePath(), proposedbackupname());
    if (target.isEmpty()) return;
    // The backup runs with this dialog as its parent.
    runbackup(dm_, databasefile, target, this);
}

// Restoring replaces every user's work: with other users in the database it needs the
// administrator's password.
bool TVFgeneraloptions::restoreallowed()
{
    // A sole user may restore without any password prompt.
    if (!otherusersexist(dm_)) return true;
    // With other users but no administrator password stored, the restore is refused. The notice
    // appends credentialunavailable()'s text for the administrator credential.
    if (!dm_.administratorpasswordset()) {
        dm_.showprompt(false, QStringLiteral("Other users keep their work in this database too, so "
                                             "restoring a backup needs the administrator's password. ") +
                                  credentialunavailable(dm_, Credential::administrator));
        return false;
    }
    // A modal password check for the administrator; only Accepted lets the restore go on.
    TVFpasswordcheck check(dm_, Credential::administrator, dm_.currentuserid, this,
                           QStringLiteral("Other users keep their work in this database too: enter the "
                                          "database administrator's password to restore a backup."));
    return check.exec() == QDialog::Accepted;
}

void TVFgeneraloptions::VLBrestorebaseClick()
{
    hidehint();
    // The same availability test as backup, made before anything is asked of the user.
    if (backupdatabasefile(dm_).isEmpty()) {
        dm_.showprompt(false, unavailabletext);
        return;
    }
    // The confirmation comes before the password check and the file choice, so a "no" costs
    // nothing further. Returning on false keeps the dialog open.
    if (!dm_.showprompt(true, QStringLiteral("Do you really want to restore backuped copy ? Selecting OK will "
                                             "delete all newly entered data ! (You need to restart the "
                                             "application to restore database)")))
        return;
    if (!restoreallowed()) return;
    const QString path = prompter().openfilename(QStringLiteral("Restore base"), QStringLiteral("Larkspire files (*.lkb)"),
                                                 QStringLiteral("lkb"), QDir::homePath());
    if (path.isEmpty()) return;
    // restorerefusal() returns an empty string when the chosen file may be restored; otherwise its
    // text is shown and the restore stops.
    const QString refusal = restorerefusal(path);
    if (!refusal.isEmpty()) {
        dm_.showprompt(false, refusal);
        return;
    }
    // The path is made absolute before it is handed on. A false result leaves the dialog open with
    // nothing changed.
    if (!requestrestore(dm_, QFileInfo(path).absoluteFilePath())) return;
    // resultrestart ends exec(), and the caller then closes the main window.
    done(resultrestart);
}

void TVFgeneraloptions::VLBusersClick()
{
    hidehint();
    // The users dialog runs modally as a child of this one; its result is not used.
    TVFusers users(dm_, this);
    users.exec();
}

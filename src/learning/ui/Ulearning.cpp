/*
 * The learning-mode widget that runs one Tlearningsession. start() builds the session and takes
 * its first element, and each element then passes through a question phase and an answer phase.
 * before_ holds the element as loaded and after_ holds the result of the chosen mark plus any
 * manual corrections. commit() gives after_ to the session and takes the next element; when none
 * is left, the single-shot VTend timer runs endsession(), which shows the summary and emits
 * finished. The flags running_, ending_ and busy_ gate commands and keys, and busy_ is raised
 * around modal dialogs and sounds.
 */
#include "learning/ui/Ulearning.h"

#include "app/Udatamodule.h"
#include "app/codepages.h"
#include "app/lxcolor.h"
#include "app/lxdatetime.h"
#include "charinput/charcodes.h"
#include "charinput/ui/Uaddsymbol.h"
#include "charinput/ui/charinputfield.h"
#include "knowledge/rtf.h"
#include "knowledge/ui/Ueditelement.h"
#include "learning/ui/Ucalendar.h"
#include "learning/ui/Uhistory.h"
#include "learning/ui/Ulearningsummary.h"
#include "learning/ui/Usplitgroupcpp.h"
#include "learning/ui/sessionpictures.h"
#include "learning/ui/Uusefullshortcuts.h"
#include "mainwindow/ui/Uchrome.h"
#include "mainwindow/ui/Uviewers.h"
#include "mainwindow/ui/homeart.h"
#include "mainwindow/ui/soundplayer.h"
#include "search/ui/Ufullsearch.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace {

const QString notavailabletext =
    QStringLiteral("This part of Larkspire is not available in this version yet.");
const QString changecaption = QStringLiteral("CHANGE");
const QString changetext = QStringLiteral("Change.");
// Index m runs from "VERY GOOD" at 0 to "VERY BAD" at 4; object names use 5 - m, so VSmark5 is the
// very good frame.
const char* const marktitles[5] = {"VERY GOOD", "GOOD", "AVERAGE", "BAD", "VERY BAD"};

// The viewers' page: the home page's picture behind them, and the description area's
// two-line shadow.
class Tsessionpage : public QWidget {
public:
    explicit Tsessionpage(QWidget* parent) : QWidget(parent) {}
    // Clearing scaled_ forces the next paint to rescale the new picture.
    void setpicture(const QPixmap& picture) {
        picture_ = picture;
        scaled_ = QPixmap();
        update();
    }
    std::function<void()> onresize;
    QWidget* shadowed = nullptr;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // The scaled pixmap is cached and rebuilt only when the page size changes. With no picture
        // set, the home page background is generated at the page's size. A set picture is
        // stretched to fill the page, ignoring its aspect ratio.
        if (scaled_.size() != size())
            scaled_ = picture_.isNull() ? homebackground(size())
                                        : picture_.scaled(size(), Qt::IgnoreAspectRatio,
                                                          Qt::SmoothTransformation);
        p.drawPixmap(0, 0, scaled_);
        // The shadow follows the description frame's geometry and is drawn only while that frame
        // is visible.
        if (shadowed && shadowed->isVisible()) drawpanelshadow(p, shadowed->geometry());
    }
    void resizeEvent(QResizeEvent*) override {
        if (onresize) onresize();
    }

private:
    QPixmap picture_;
    QPixmap scaled_;
};

// A text link of the top panel ("edit..", "history...").
class Tlinklabel : public QLabel {
public:
    Tlinklabel(const QString& name, const QString& text, QWidget* parent,
               std::function<void()> action)
        : QLabel(text, parent), action_(std::move(action)) {
        setObjectName(name);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // Only left-button presses run the action, and the press is not passed on to QLabel.
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) return;
        hidehint();
        if (action_) action_();
    }
    // Hovering underlines the link and leaving removes the underline; the font is changed rather
    // than the style sheet.
    void enterEvent(QEnterEvent* e) override {
        QLabel::enterEvent(e);
        underline(true);
    }
    void leaveEvent(QEvent* e) override {
        QLabel::leaveEvent(e);
        underline(false);
    }

private:
    void underline(bool on) {
        QFont f = font();
        f.setUnderline(on);
        setFont(f);
    }
    std::function<void()> action_;
};

// Small up/down arrows whose buttons are named after the widget with "up" and "down" appended,
// each carrying the shared "CHANGE" hint.
TVsmallarrows* arrows(QWidget* parent, const QString& name) {
    auto* a = new TVsmallarrows(parent);
    a->setObjectName(name);
    a->upbutton()->setObjectName(name + QStringLiteral("up"));
    a->downbutton()->setObjectName(name + QStringLiteral("down"));
    a->sethints(changecaption, changetext, changecaption, changetext);
    return a;
}

QLabel* label(const QString& name, const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

} // namespace

TVFlearning::TVFlearning(TVdatamodule& dm, Tsoundplayer& sound, QWidget* parent)
    : QWidget(parent), dm_(dm), sound_(sound) {
    setObjectName(QStringLiteral("TVFlearning"));
    setFont(sizedfont(font(), 8));
    // Seams for the date chooser and the element editor, set here to the real dialogs; callers may
    // replace them and both are tested before use.
    choosedate = [this](QWidget* near, int day) { return TVFcalendar::choose(dm_, near, day); };
    editelement = [this](Myelement& e) {
        return TVFeditelements::edit(dm_, this, e, false, dm_.currentbaseid, false);
    };

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildtop();
    buildclient();
    buildbottom();
    // From top to bottom: status panel, client page (which takes all spare height), mark frames,
    // then the toolbar.
    layout->addWidget(VPtop);
    layout->addWidget(VPclient, 1);
    layout->addWidget(VPmarks);
    layout->addWidget(VPtoolbar);

    // A single-shot 100 ms timer lets endsession run after the key or click handler that finished
    // the session has returned.
    VTend = new QTimer(this);
    VTend->setObjectName(QStringLiteral("VTend"));
    VTend->setSingleShot(true);
    VTend->setInterval(100);
    connect(VTend, &QTimer::timeout, this, &TVFlearning::endsession);
}

TVFlearning::~TVFlearning() = default;

// ---------------------------------------------------------------------------------
// Construction

void TVFlearning::buildtop() {
    VPtop = new QWidget(this);
    VPtop->setObjectName(QStringLiteral("VPtop"));
    VPtop->setAutoFillBackground(true);
    QPalette pal = VPtop->palette();
    pal.setColor(QPalette::Window, QColor(lxcolors::tabfiller));
    VPtop->setPalette(pal);
    VPtop->setFixedHeight(44);
    auto* row = new QHBoxLayout(VPtop);
    row->setContentsMargins(12, 4, 12, 4);
    row->setSpacing(8);

    VLcurrentstage = label(QStringLiteral("VLcurrentstage"), QString(), VPtop);
    row->addWidget(VLcurrentstage);
    auto* bars = new QVBoxLayout;
    bars->setSpacing(3);
    VItotalprogress = new TVprogressbar(QStringLiteral("VItotalprogress"), VPtop);
    sethoverhint(VItotalprogress, QStringLiteral("PROGRESS"),
                 QStringLiteral("Progress bar showing progress in learning process of the "
                                "displayed element."));
    VIcurrentprogress = new TVprogressbar(QStringLiteral("VIcurrentprogress"), VPtop);
    sethoverhint(VIcurrentprogress, QStringLiteral("CURRENT PROGRESS"),
                 QStringLiteral("Progress bar showing progress in current learning session of "
                                "the displayed element."));
    bars->addWidget(VItotalprogress);
    bars->addWidget(VIcurrentprogress);
    row->addLayout(bars);
    VIcurrentprogressarrows = arrows(VPtop, QStringLiteral("VIcurrentprogress"));
    row->addWidget(VIcurrentprogressarrows, 0, Qt::AlignBottom);
    // Corrections change only after_ and only in the answer phase; sessionprogressup also gets
    // before_ and the options of the current direction.
    connect(VIcurrentprogressarrows, &TVsmallarrows::up, this, [this] {
        correction([this](Tlearningelement& a) {
            const int d = direction();
            sessionprogressup(before_, a, dm_.learningoptions[d], dm_.retainingoptions[d],
                              Clock::today());
        });
    });
    connect(VIcurrentprogressarrows, &TVsmallarrows::down, this,
            [this] { correction([](Tlearningelement& a) { sessionprogressdown(a); }); });
    row->addSpacing(16);

    VPnextstage = new QWidget(VPtop);
    VPnextstage->setObjectName(QStringLiteral("VPnextstage"));
    auto* stage = new QHBoxLayout(VPnextstage);
    stage->setContentsMargins(0, 0, 0, 0);
    stage->setSpacing(6);
    const QString stagecaption = QStringLiteral("NEXT STAGE");
    const QString stagehint =
        QStringLiteral("Next stage in retaining process for currently displayed element.");
    auto* stagelabel = new QLabel(QStringLiteral("Next stage:"), VPnextstage);
    sethoverhint(stagelabel, stagecaption, stagehint);
    VLstage = label(QStringLiteral("VLstage"), QString(), VPnextstage);
    QFont bold = VLstage->font();
    bold.setBold(true);
    VLstage->setFont(bold);
    sethoverhint(VLstage, stagecaption, stagehint);
    VIstagearrows = arrows(VPnextstage, QStringLiteral("VIstage"));
    stage->addWidget(stagelabel);
    stage->addWidget(VLstage);
    stage->addWidget(VIstagearrows);
    // The stage label is wide enough for "remembered", so changing its text does not shift the
    // widgets beside it.
    VLstage->setMinimumWidth(QFontMetrics(bold).horizontalAdvance(QStringLiteral("remembered")) + 4);
    row->addWidget(VPnextstage);
    connect(VIstagearrows, &TVsmallarrows::up, this, [this] {
        correction([this](Tlearningelement& a) { nextstageup(a, dm_.retainingoptions[direction()]); });
    });
    connect(VIstagearrows, &TVsmallarrows::down, this, [this] {
        correction([this](Tlearningelement& a) {
            nextstagedown(a, dm_.retainingoptions[direction()], Clock::today());
        });
    });

    VPnextstagedate = new QWidget(VPtop);
    VPnextstagedate->setObjectName(QStringLiteral("VPnextstagedate"));
    auto* date = new QHBoxLayout(VPnextstagedate);
    date->setContentsMargins(8, 0, 0, 0);
    date->setSpacing(6);
    auto* nextlabel = new QLabel(QStringLiteral("Next activity:"), VPnextstagedate);
    sethoverhint(nextlabel, QStringLiteral("NEXT ACTIVITY"), QStringLiteral("Next activity."));
    VLnextactivity = label(QStringLiteral("VLnextactivity"), QString(), VPnextstagedate);
    VLnextactivity->setFont(bold);
    sethoverhint(VLnextactivity, QStringLiteral("NEXT ACTIVITY"), QStringLiteral("Next activity."));
    auto* days = new QLabel(QStringLiteral("day (s)"), VPnextstagedate);
    VLnextactivitydate = label(QStringLiteral("VLnextactivitydate"), QString(), VPnextstagedate);
    sethoverhint(VLnextactivitydate, QStringLiteral("DATE OF NEXT ACTIVITY"),
                 QStringLiteral("Date of the next repetition of currently displayed element."));
    VInextactivityarrows = arrows(VPnextstagedate, QStringLiteral("VInextactivity"));
    VIcalendar = new TVpicturebutton(Timageset::VILcalender, 0, VPnextstagedate);
    VIcalendar->setObjectName(QStringLiteral("VIcalendar"));
    VIcalendar->sethint(QStringLiteral("CHANGE DATE OF NEXT ACTIVITY"),
                        QStringLiteral("Click to change date of the next repetition of currently "
                                       "displayed element."));
    date->addWidget(nextlabel);
    date->addWidget(VLnextactivity);
    date->addWidget(days);
    date->addWidget(VLnextactivitydate);
    date->addWidget(VInextactivityarrows);
    date->addWidget(VIcalendar);
    // Minimum widths sized for a four-digit day count and a bracketed date keep the row steady as
    // the values change.
    VLnextactivity->setMinimumWidth(QFontMetrics(bold).horizontalAdvance(QStringLiteral("0000")));
    VLnextactivitydate->setMinimumWidth(
        QFontMetrics(VLnextactivitydate->font()).horizontalAdvance(QStringLiteral("(00/00/0000)")) + 4);
    row->addWidget(VPnextstagedate);
    // The panels and arrows come and go without moving what stands beside them.
    for (QWidget* w : std::initializer_list<QWidget*>{VPnextstage, VPnextstagedate, VIstagearrows,
                                                      VInextactivityarrows, VIcalendar,
                                                      VIcurrentprogressarrows}) {
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
    }
    connect(VInextactivityarrows, &TVsmallarrows::up, this, [this] {
        correction([](Tlearningelement& a) { nextactivityup(a, Clock::today()); });
    });
    connect(VInextactivityarrows, &TVsmallarrows::down, this, [this] {
        correction([](Tlearningelement& a) { nextactivitydown(a, Clock::today()); });
    });
    connect(VIcalendar, &QAbstractButton::clicked, this, &TVFlearning::calendarclick);
    row->addStretch(1);

    auto* links = new QGridLayout;
    links->setHorizontalSpacing(12);
    links->setVerticalSpacing(2);
    row->addLayout(links);
    // The links fill a two-row grid column by column. Link n goes to row n % 2 and column n / 2,
    // so edit and search share the first column and history and shortcuts the second.
    auto link = [&](QLabel*& target, const QString& name, const QString& text,
                    const QString& caption, const QString& hint, std::function<void()> action) {
        target = new Tlinklabel(name, text, VPtop, std::move(action));
        sethoverhint(target, caption, hint);
        const int n = links->count();
        links->addWidget(target, n % 2, n / 2);
    };
    link(VLedit, QStringLiteral("VLedit"), QStringLiteral("edit.."), QStringLiteral("EDIT"),
         QStringLiteral("Edit currently displayed element."), [this] { editclick(); });
    link(VLsearch, QStringLiteral("VLsearch"), QStringLiteral("search.."), QStringLiteral("SEARCH"),
         QStringLiteral("Find the specified text in your bases."), [this] { searchclick(); });
    link(VLhistory, QStringLiteral("VLhistory"), QStringLiteral("history..."),
         QStringLiteral("HISTORY"), QStringLiteral("History of your answers."),
         [this] { historyclick(); });
    link(VLusefulshortcuts, QStringLiteral("VLusefulshortcuts"), QStringLiteral("useful shortcuts..."),
         QStringLiteral("USEFUL SHORTCUTS"), QStringLiteral("Useful shortcuts in learning mode."),
         [this] { shortcutsclick(); });
}

void TVFlearning::buildclient() {
    auto* page = new Tsessionpage(this);
    VPclient = page;
    VPclient->setObjectName(QStringLiteral("VPclient"));
    // A resize relays out the viewers and redraws the current phase. showphase only redisplays, so
    // mark_ and after_ are kept. The redraw is skipped while F6 holds the hint view, so that view
    // is not overwritten.
    page->onresize = [this] {
        layoutviewers();
        // Drawn again in its phase; the chosen mark and corrections stay.
        if (running_ && !session_.queue.isEmpty() && !f6down_) showphase();
    };
    Vviewer1 = new MyWindow(dm_, VPclient, 10, 300, 30, 100, 1);
    Vviewer1->setObjectName(QStringLiteral("Vviewer1"));
    Vviewer2 = new MyWindow(dm_, VPclient, 10, 300, 200, 100, 2);
    Vviewer2->setObjectName(QStringLiteral("Vviewer2"));
    Vtranscription = new MyTranscription(dm_, VPclient, QString(), 10, 300, 140, 40);
    Vtranscription->setObjectName(QStringLiteral("Vtranscription"));

    VPdescription = new QFrame(VPclient);
    VPdescription->setObjectName(QStringLiteral("VPdescription"));
    VPdescription->setFrameShape(QFrame::Box);
    auto* d = new QVBoxLayout(VPdescription);
    d->setContentsMargins(1, 1, 1, 1);
    VREdescription = new QTextEdit(VPdescription);
    VREdescription->setObjectName(QStringLiteral("VREdescription"));
    VREdescription->setReadOnly(true);
    VREdescription->setFrameShape(QFrame::NoFrame);
    VREdescription->setFocusPolicy(Qt::NoFocus);
    sethoverhint(VREdescription->viewport(), QStringLiteral("DESCRIPTION"),
                 QStringLiteral("Additional description for currently displayed element."));
    setaccessiblehint(VREdescription, QStringLiteral("DESCRIPTION"),
                      QStringLiteral("Additional description for currently displayed element."));
    d->addWidget(VREdescription);
    // The description frame stays hidden until an answer with a non-empty description is shown.
    VPdescription->hide();
    page->shadowed = VPdescription;
}

void TVFlearning::buildbottom() {
    VPmarks = new QWidget(this);
    VPmarks->setObjectName(QStringLiteral("VPmarks"));
    VPmarks->setAutoFillBackground(true);
    QPalette pal = VPmarks->palette();
    pal.setColor(QPalette::Window, QColor(lxcolors::tabfiller));
    VPmarks->setPalette(pal);
    VPmarks->setFixedHeight(44);
    auto* marks = new QHBoxLayout(VPmarks);
    marks->setContentsMargins(12, 6, 12, 6);
    marks->setSpacing(8);
    marks->addStretch();
    // One clickable frame per mark. The widget filters the frames' events for hover hints and
    // clicks, and the label passes mouse events through so presses reach the frame.
    for (int m = 0; m < MARKCOUNT; ++m) {
        auto* shape = new QFrame(VPmarks);
        shape->setObjectName(QStringLiteral("VSmark%1").arg(5 - m));
        shape->setFixedSize(100, 30);
        shape->setCursor(Qt::PointingHandCursor);
        shape->installEventFilter(this);
        auto* text = new QLabel(QString::fromLatin1(marktitles[m]), shape);
        text->setObjectName(QStringLiteral("VLmark%1").arg(5 - m));
        text->setAlignment(Qt::AlignCenter);
        text->setGeometry(0, 0, 100, 30);
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
        QFont f = text->font();
        f.setBold(true);
        text->setFont(f);
        setaccessiblehint(shape, QStringLiteral("MARK"), QStringLiteral("Assess your answer"));
        VSmark[m] = shape;
        VLmark[m] = text;
        marks->addWidget(shape);
    }
    VLanswerhint = label(QStringLiteral("VLanswerhint"), QString(), VPmarks);
    VLanswerhint->setAlignment(Qt::AlignCenter);
    marks->addWidget(VLanswerhint, 1);
    marks->addStretch();

    VPtoolbar = new QWidget(this);
    VPtoolbar->setObjectName(QStringLiteral("VPtoolbar"));
    VPtoolbar->setAutoFillBackground(true);
    VPtoolbar->setPalette(pal);
    VPtoolbar->setFixedHeight(40);
    auto* tools = new QHBoxLayout(VPtoolbar);
    tools->setContentsMargins(12, 4, 12, 6);
    tools->setSpacing(8);
    VIplaysound = new TVpicturebutton(sessionpicture(Tsessionpicture::sound, false),
                                      sessionpicture(Tsessionpicture::sound, true), VPtoolbar);
    VIplaysound->setObjectName(QStringLiteral("VIplaysound"));
    VIplaysound->sethint(QStringLiteral("PLAY"), QStringLiteral("Play the sound."));
    connect(VIplaysound, &QAbstractButton::clicked, this, &TVFlearning::playsoundclick);
    VIinsertsymbol =
        new TVpicturebutton(sessionpicture(Tsessionpicture::character, false),
                            sessionpicture(Tsessionpicture::character, true), VPtoolbar);
    VIinsertsymbol->setObjectName(QStringLiteral("VIinsertsymbol"));
    VIinsertsymbol->sethint(
        QStringLiteral("INSERT A FOREIGN CHARACTER OR SYMBOL"),
        QStringLiteral("Show available chars in current font and insert selected one. You can "
                       "also define shortcuts for often used foreign characteres ( see Edit Base "
                       "in Bases manager)."));
    connect(VIinsertsymbol, &QAbstractButton::clicked, this, &TVFlearning::insertsymbolclick);
    VLhint = label(QStringLiteral("VLhint"), QString(), VPtoolbar);
    QFont hintfont = VLhint->font();
    hintfont.setBold(true);
    hintfont.setPointSize(10);
    VLhint->setFont(hintfont);
    QPalette red = VLhint->palette();
    red.setColor(QPalette::WindowText, QColor(200, 0, 0));
    VLhint->setPalette(red);
    // The red hint label appears only while F6 is held.
    VLhint->hide();
    tools->addWidget(VIplaysound);
    tools->addWidget(VIinsertsymbol);
    tools->addWidget(VLhint);
    tools->addStretch();

    auto button = [&](const QString& name, const QString& caption, int width) {
        auto* b = new TVlistboxbutton(name, caption, QSize(width, 25), VPtoolbar);
        // Toolbar buttons never take focus, so Space and Enter reach keyhandler instead of
        // pressing a focused button.
        b->setFocusPolicy(Qt::NoFocus);
        tools->addWidget(b);
        return b;
    };
    VLBstop = button(QStringLiteral("VLBstop"), QStringLiteral("STOP"), 80);
    VLBstop->sethint(QStringLiteral("STOP"), QStringLiteral("Stop adding new material to learn. "
                                                            "Start repeating so far added material."));
    connect(VLBstop, &QAbstractButton::clicked, this, &TVFlearning::stopclick);
    VLBsplit = button(QStringLiteral("VLBsplit"), QStringLiteral("SPLIT"), 80);
    VLBsplit->sethint(QStringLiteral("SPLIT"),
                      QStringLiteral("Change the number of repetitions in one \u201crepetitions "
                                     "cycle\u201d. Small groups are easier to remember but larger "
                                     "are remembered better."));
    connect(VLBsplit, &QAbstractButton::clicked, this, &TVFlearning::splitclick);
    VLBnext = button(QStringLiteral("VLBnext"), QStringLiteral("ANSWER"), 110);
    connect(VLBnext, &QAbstractButton::clicked, this, &TVFlearning::nextclick);
    tools->addSpacing(20);
    VLBexit = button(QStringLiteral("VLBexit"), QStringLiteral("EXIT"), 80);
    VLBexit->sethint(QStringLiteral("EXIT"), QStringLiteral("Stop the learning process."));
    connect(VLBexit, &QAbstractButton::clicked, this, [this] { exitcommand(); });
}

void TVFlearning::setbackground(const QPixmap& picture) {
    // VPclient is the Tsessionpage created in buildclient, which makes the downcast valid.
    static_cast<Tsessionpage*>(VPclient)->setpicture(picture);
}

// ---------------------------------------------------------------------------------
// The session

bool TVFlearning::start() {
    hidehint();
    // A pending VTend from a previous session is cancelled before anything is reset.
    VTend->stop();
    // Colours of the description area: the base's.
    QPalette p = VREdescription->palette();
    // Negative stored colours are raised to 0 before conversion.
    p.setColor(QPalette::Base, tocolor(std::max(dm_.currentbase.notebackground, 0)));
    p.setColor(QPalette::Text, tocolor(std::max(dm_.currentbase.notefont.color, 0)));
    VREdescription->setPalette(p);
    arrowsshown_ = false;
    mark_ = MARKVERYGOOD;
    typed_.clear();
    phase_ = Tphase::question;
    f6down_ = false;
    ending_ = false;
    busy_ = false;
    // Writing mode and the error sound are copied per session, so F8 toggles only the session's
    // copy.
    writing_ = dm_.writingmode;
    errorsound_ = dm_.errorsound;
    Vviewer1->seterrorcolor(dm_.errorfontcolor);
    Vviewer2->seterrorcolor(dm_.errorfontcolor);
    Vviewer1->redrawtitle();
    Vviewer2->redrawtitle();
    VLhint->hide();

    const int today = Clock::today();
    try {
        // The session is restricted to the selected ids only when onlyselecteditems is set;
        // otherwise an empty list is passed.
        session_.build(dm_, dm_.currentbaseid, dm_.learningdirection, dm_.sessionkind,
                       dm_.onlyselecteditems ? dm_.selectedids : QList<int>(),
                       dm_.elementsingroup, today, Clock::nowvalue());
    } catch (const FbError& e) {
        // On failure the session is reset to empty, so the empty-queue branch below reports it and
        // emits finished.
        session_ = Tlearningsession();
        dm_.showprompt(false, e.message());
    }
    if (session_.queue.isEmpty()) {
        // The counts the start dialog showed may have gone stale meanwhile.
        dm_.showprompt(false, QStringLiteral("There is no material to learn for today at chosen "
                                             "learning direction !"));
        // Listeners get finished even when no session ran, and start returns false.
        emit finished(direction());
        return false;
    }
    // running_ is set before the first element is taken, so resizes and keys already treat the
    // session as live.
    running_ = true;
    layoutviewers();
    try {
        takeelement();
    } catch (const FbError& e) {
        // A failed first read still returns true: the session is running and will end through
        // VTend after the message.
        endafterfailure(e.message());
        return true;
    }
    showquestion();
    return true;
}

void TVFlearning::takeelement() {
    session_.loadcurrent(dm_);
    // before_ and after_ both start as copies of the current element; with no current element they
    // keep their old values.
    if (Tlearningelement* e = session_.current()) before_ = after_ = *e;
}

void TVFlearning::endafterfailure(const QString& message) {
    dm_.showprompt(false, QStringLiteral("The element cannot be read:\n") + message);
    ending_ = true;
    VTend->start();
}

void TVFlearning::commit() {
    if (!running_ || ending_ || phase_ != Tphase::answer) return;
    // The answer is recorded with the current mark_ and typed_ before the next element is
    // requested.
    session_.commit(after_, mark_, typed_, Clock::nowvalue());
    bool more = false;
    try {
        more = session_.takenext(dm_);
        if (more) takeelement();
    } catch (const FbError& e) {
        endafterfailure(e.message());
        return;
    }
    if (!more) {
        // The summary comes once this handler has finished; until then nothing acts.
        ending_ = true;
        VTend->start();
        updatestatus();
        return;
    }
    // The next element starts with nothing typed and "very good" preselected.
    typed_.clear();
    mark_ = MARKVERYGOOD;
    showquestion();
}

void TVFlearning::endsession() {
    // The running_ check makes a second call a no-op, for example a VTend timeout after
    // exitcommand has already ended the session.
    if (!running_) return;
    ending_ = true;
    hidehint();
    const double now = Clock::nowvalue();
    // The figures are taken before the summary opens, so the duration stops at this moment.
    const Tsummaryfigures figures = Tsummaryfigures::of(session_, now);
    emit hintcontext(5);
    busy_ = true;
    {
        TVFlearningsummary summary(dm_, window());
        summary.prepare(figures, session_.baseid, direction(), now);
        // A session with no answers stores nothing and counts as saved; otherwise the summary's
        // save reports storesession's result.
        summary.save = [this] { return session_.answers == 0 || storesession(dm_, session_); };
        summary.exec();
    }
    busy_ = false;
    // Keys stay blocked by busy_ while the summary is open; running_ is cleared only after it
    // closes.
    running_ = false;
    emit finished(direction());
}

bool TVFlearning::exitcommand() {
    if (!running_ || ending_ || busy_) return false;
    hidehint();
    busy_ = true;
    // busy_ blocks keys and commands during the confirmation prompt.
    const bool ok =
        dm_.showprompt(true, QStringLiteral("Do you really want to stop learning process ?"));
    busy_ = false;
    // The state is checked again after the prompt, because its modal loop may have let the session
    // end meanwhile.
    if (!ok || ending_ || !running_) return false;
    // The pending VTend is cancelled before the session is ended directly.
    VTend->stop();
    endsession();
    return true;
}

// ---------------------------------------------------------------------------------
// Showing

QString TVFlearning::questiontext() const {
    const TBaseParameters& b = dm_.currentbase;
    // In direction 1 the question comes from set 2, so it is decoded with set 2's charset.
    return decodetext(before_.question, direction() == 1 ? b.set2font.charset : b.set1font.charset);
}

int TVFlearning::answercharset() const {
    const TBaseParameters& b = dm_.currentbase;
    return direction() == 1 ? b.set1font.charset : b.set2font.charset;
}

const Tmap& TVFlearning::answermap() const {
    return direction() == 1 ? dm_.set1map : dm_.set2map;
}

QString TVFlearning::answerface() const {
    const TBaseParameters& b = dm_.currentbase;
    return direction() == 1 ? b.set1font.name : b.set2font.name;
}

QString TVFlearning::answertext() const {
    return decodetext(before_.answer, answercharset());
}

MyWindow* TVFlearning::questionviewer() const {
    return direction() == 1 ? Vviewer2 : Vviewer1;
}

MyWindow* TVFlearning::answerviewer() const {
    return direction() == 1 ? Vviewer1 : Vviewer2;
}

void TVFlearning::layoutviewers() {
    const int W = VPclient->width();
    const int H = VPclient->height();
    // The viewers get 90% of the width, or about 57% when the description is shown. With W 1000
    // that is 900 or 567, starting at x 50.
    const int width = std::max(20, descriptionshown_ ? W - W / 10 - W / 3 : W - W / 10);
    // With H 600: viewer 1 at y 35 and 150 high, transcription at y 188 and 150 high, viewer 2 at
    // y 300 and 275 high. The description frame sits at x 660, y 18, and is 323 by 558.
    Vviewer1->place(W / 20, width, H / 20 + 5, std::max(10, H / 4));
    Vtranscription->place(W / 20, width, H / 20 + H / 4 + 8, std::max(10, H / 4));
    Vviewer2->place(W / 20, width, H / 2, std::max(10, H / 2 - 25));
    VPdescription->setGeometry(2 * W / 3 - 6, std::max(0, H / 20 - 12), std::max(20, W / 3 - 10),
                               std::max(20, H - H / 20 - 12));
    VPclient->update();
}

bool TVFlearning::soundpath(QString* path) const {
    // A blank or whitespace-only sound field means the element has no sound.
    const QString p = before_.sound.trimmed();
    if (path) *path = p;
    return !p.isEmpty();
}

// showanswer(true) redraws the answer without recomputing mark_ or after_.
void TVFlearning::showphase() {
    if (phase_ == Tphase::answer)
        showanswer(true);
    else
        showquestion();
}

void TVFlearning::showquestion() {
    phase_ = Tphase::question;
    descriptionshown_ = false;
    VPdescription->hide();
    // The question phase hides the marks and the STOP and SPLIT buttons below.
    for (QFrame* shape : VSmark) shape->hide();
    VPtoolbar->show();
    VLanswerhint->setText(writing_ ? QStringLiteral("WRITE THE ANSWER.")
                                   : QStringLiteral("Click the 'ANSWER' button ( or press 'ENTER' "
                                                    "on the keyboard ) to see the right answer."));
    VLanswerhint->show();
    VLBnext->setText(QStringLiteral("ANSWER"));
    VLBnext->sethint(QStringLiteral("ANSWER"),
                     QStringLiteral("Check my answer and show the correct one."));
    VLBstop->hide();
    VLBsplit->hide();
    layoutviewers();
    MyWindow* question = questionviewer();
    question->showall();
    question->setelementtext(before_.question);
    MyWindow* answer = answerviewer();
    // In writing mode the answer viewer shows the typed text checked against the answer, and
    // symbols can be inserted; otherwise the answer is hidden.
    if (writing_) {
        answer->showall();
        showtyped();
        VIinsertsymbol->show();
    } else {
        answer->hideall();
        VIinsertsymbol->hide();
    }
    Vtranscription->settext(QString());
    // Writing: the sound would give the answer away before it is typed.
    soundbutton_ = !writing_ && soundpath(nullptr);
    VIplaysound->setVisible(soundbutton_);
    showarrows();
    updateprogress();
    updatestatus();
}

void TVFlearning::showtyped() {
    answerviewer()->settext(typed_, answertext());
}

void TVFlearning::showanswer(bool redisplay) {
    phase_ = Tphase::answer;
    VLanswerhint->hide();
    VIinsertsymbol->hide();
    for (QFrame* shape : VSmark) shape->show();
    Vtranscription->setelementtext(before_.transcription.trimmed());
    descriptionshown_ = false;
    // The RTF is first tested for any plain text; the frame is shown only if the loaded document
    // also has visible text.
    if (!rtftoplaintext(before_.description).trimmed().isEmpty()) {
        rtftodocument(before_.description, *VREdescription->document());
        descriptionshown_ = !VREdescription->toPlainText().trimmed().isEmpty();
    }
    VPdescription->setVisible(descriptionshown_);
    layoutviewers();
    Vviewer1->showall();
    Vviewer2->showall();
    questionviewer()->setelementtext(before_.question);
    answerviewer()->setelementtext(before_.answer);
    // On first show the mark is preselected by comparing typed_ with the answer, and after_ is
    // computed from before_. A redisplay keeps both.
    if (!redisplay) {
        mark_ = preselectedmark(writing_, typed_, answertext());
        const int d = direction();
        after_ = markelement(before_, mark_, dm_.learningoptions[d], dm_.retainingoptions[d],
                             Clock::today());
    }
    VIplaysound->setVisible(soundbutton_);
    VLBnext->setText(QStringLiteral("NEXT"));
    VLBnext->sethint(QStringLiteral("NEXT"), QStringLiteral("Go to learn the next element."));
    // STOP is offered while new material is still being added, SPLIT otherwise.
    VLBstop->setVisible(session_.addingnew);
    VLBsplit->setVisible(!session_.addingnew);
    drawmarks();
    showarrows();
    updateprogress();
    updatestatus();
}

void TVFlearning::answerkey() {
    if (phase_ != Tphase::question) return;
    showanswer(false);
    if (!writing_) {
        // Without writing mode the sound is only offered as a button. In writing mode it plays at
        // once, and the button is shown only if the file exists and playback started.
        soundbutton_ = soundpath(nullptr);
    } else {
        // The element's sound once the answer shows, when its file is there.
        QString path;
        soundbutton_ = soundpath(&path) && QFileInfo(path).isFile() && sound_.play(path);
    }
    VIplaysound->setVisible(soundbutton_);
}

void TVFlearning::drawmarks() {
    for (int m = 0; m < MARKCOUNT; ++m) {
        const bool chosen = m == mark_;
        QPalette p = VSmark[m]->palette();
        // The chosen mark gets a pale yellow fill and black text; the others white with grey text.
        p.setColor(QPalette::Window, chosen ? QColor(255, 255, 204) : QColor(Qt::white));
        VSmark[m]->setAutoFillBackground(true);
        VSmark[m]->setPalette(p);
        VSmark[m]->setFrameShape(QFrame::Box);
        QPalette t = VLmark[m]->palette();
        t.setColor(QPalette::WindowText, chosen ? QColor(Qt::black) : QColor(128, 128, 128));
        VLmark[m]->setPalette(t);
    }
}

void TVFlearning::showarrows() {
    // The correction arrows and calendar need both the F2 toggle and the answer phase.
    const bool on = arrowsshown_ && phase_ == Tphase::answer;
    VIcurrentprogressarrows->setVisible(on);
    VIstagearrows->setVisible(on);
    VInextactivityarrows->setVisible(on);
    VIcalendar->setVisible(on);
}

void TVFlearning::updateprogress() {
    // Everything in the top panel is derived from before_ and after_ with the locale's short date
    // format.
    const Tprogressview v = Tprogressview::compute(
        before_, after_, dm_.retainingoptions[direction()], Clock::today(),
        QLocale::system().dateFormat(QLocale::ShortFormat));
    VLcurrentstage->setText(v.currentstage);
    VItotalprogress->setvalue(v.totalprogress);
    VIcurrentprogress->setvalue(v.sessionprogress);
    VPnextstage->setVisible(v.nextstage);
    VLstage->setText(v.stage);
    VPnextstagedate->setVisible(v.date);
    VLnextactivity->setNum(v.days);
    VLnextactivitydate->setText(v.datetext);
}

QString TVFlearning::statusline() const {
    const Tmap& map = answermap();
    // The answer map's name is included only when a map is set (mapid not 0).
    return sessionstatusline(phase_ == Tphase::answer, session_.learned(), session_.sessiontotal,
                             map.mapid != 0 ? map.name : QString());
}

void TVFlearning::updatestatus() {
    emit statuschanged(statusline());
}

// ---------------------------------------------------------------------------------
// Commands

void TVFlearning::nextclick() {
    hidehint();
    if (!running_ || ending_ || busy_) return;
    // In the question phase the button reveals the answer; in the answer phase it commits and
    // moves on.
    if (phase_ == Tphase::question)
        answerkey();
    else
        commit();
}

void TVFlearning::choosemark(int mark) {
    // Out-of-range marks and calls outside the answer phase are ignored.
    if (!running_ || ending_ || phase_ != Tphase::answer || mark < 0 || mark >= MARKCOUNT)
        return;
    mark_ = mark;
    const int d = direction();
    // Again from the state before the answer: only the last mark chosen counts.
    after_ = markelement(before_, mark_, dm_.learningoptions[d], dm_.retainingoptions[d],
                         Clock::today());
    drawmarks();
    updateprogress();
}

void TVFlearning::correction(const std::function<void(Tlearningelement&)>& change) {
    hidehint();
    if (!running_ || ending_ || phase_ != Tphase::answer) return;
    change(after_);
    updateprogress();
}

void TVFlearning::calendarclick() {
    if (!running_ || ending_ || phase_ != Tphase::answer || !choosedate) return;
    hidehint();
    const int today = Clock::today();
    // A next activity of 0 opens the calendar on today; otherwise the fractional day value is
    // floored to its day.
    const int shown =
        after_.nextactivity == 0 ? today : static_cast<int>(std::floor(after_.nextactivity));
    busy_ = true;
    const int day = choosedate(VIcalendar, shown);
    busy_ = false;
    // A day of 0 means the calendar was cancelled; the correction runs immediately, so capturing
    // day and today by reference is fine.
    if (day > 0) correction([&](Tlearningelement& a) { setnextactivityday(a, day, today); });
}

void TVFlearning::stopclick() {
    hidehint();
    if (!running_ || ending_) return;
    session_.stop();
    VLBstop->hide();
    // After stopping, SPLIT takes STOP's place, but only while the answer is shown.
    VLBsplit->setVisible(phase_ == Tphase::answer);
}

int TVFlearning::rundialog(QDialog& dialog) {
    hidehint();
    // busy_ is held for the whole modal run, so keyhandler swallows key presses meant for the
    // learning view.
    busy_ = true;
    const int result = dialog.exec();
    busy_ = false;
    return result;
}

void TVFlearning::splitclick() {
    if (!running_ || ending_) return;
    TVFsplitgroup split(dm_, session_.elementsingroup, this);
    // The new group size is applied to the running session only.
    if (rundialog(split) == QDialog::Accepted) session_.elementsingroup = split.elementsingroup();
}

void TVFlearning::playsoundclick() {
    hidehint();
    QString path;
    // Nothing happens when the element has no sound; busy_ is held during playback.
    if (!soundpath(&path)) return;
    busy_ = true;
    sound_.play(path);
    busy_ = false;
}

void TVFlearning::editclick() {
    if (!running_ || ending_ || !editelement) return;
    Tlearningelement* record = session_.current();
    if (!record) return;
    hidehint();
    const int id = record->id;
    Myelement e;
    busy_ = true;
    bool changed = false;
    try {
        // Load, edit and save run in order and stop at the first false. A reload after saving
        // fetches the texts as stored.
        if (loadelement(dm_, e, id) && editelement(e) && saveelement(dm_, e, id)) {
            // The texts as stored now; the learning state stays the session's.
            changed = loadelement(dm_, e, id);
        }
    } catch (const FbError& error) {
        dm_.showprompt(false, error.message());
    }
    busy_ = false;
    if (!changed) return;
    const bool reverse = direction() == 1;
    // The session's record, before_ and after_ all get the new texts, with element1 and element2
    // swapped for direction 1; the learning fields are not touched.
    for (Tlearningelement* r : {record, &before_, &after_}) {
        r->question = reverse ? e.element2 : e.element1;
        r->answer = reverse ? e.element1 : e.element2;
        r->description = e.description;
        r->transcription = e.transcription;
        r->sound = e.sound;
    }
    emit elementschanged();
    // showanswer(false) recomputes the mark and after_ from before_ against the edited answer.
    if (phase_ == Tphase::answer)
        showanswer(false);
    else
        showquestion();
}

void TVFlearning::searchclick() {
    if (!running_) return;
    TVFfullsearch search(dm_, dm_.currentbaseid, false, this);
    rundialog(search);
}

void TVFlearning::historyclick() {
    if (!running_) return;
    TVFhistory history(dm_, session_.history, direction(), this);
    rundialog(history);
}

void TVFlearning::shortcutsclick() {
    if (!running_) return;
    TVFusefullshortcuts shortcuts(dm_, this);
    rundialog(shortcuts);
    // The status line is rebuilt after the shortcuts dialog closes; it includes the answer map's
    // name.
    updatestatus();
}

void TVFlearning::insertsymbolclick() {
    hidehint();
    if (!running_ || ending_ || busy_ || !writing_ || phase_ != Tphase::question) return;
    // The chooser a quarter of the view in from its top left corner, half the view wide.
    const QPoint topleft = mapToGlobal(QPoint(width() / 4, height() / 4));
    busy_ = true;
    const int code = TVFaddsymbol::choose(window(), answerface(), answercharset(), topleft,
                                          width() / 2, topleft.y());
    busy_ = false;
    // -1 means nothing was chosen; otherwise the code is turned into a character through the
    // answer's charset.
    if (code != -1) typecharacters(bytecharacter(answercharset(), code));
}

void TVFlearning::notavailable() {
    hidehint();
    busy_ = true;
    dm_.showprompt(false, notavailabletext);
    busy_ = false;
}

// ---------------------------------------------------------------------------------
// Keys

void TVFlearning::typecharacters(const QString& text) {
    bool changed = false;
    // Characters that are not typable are dropped; if none remain, nothing is redrawn and no sound
    // plays.
    for (const QChar c : text) {
        if (!typablecharacter(c)) continue;
        typed_ += c;
        changed = true;
    }
    if (!changed) return;
    // The viewer redraws the typed text against the answer; a true result triggers the error sound
    // when F8 has not switched it off.
    const bool wrong = answerviewer()->settext(typed_, answertext());
    if (wrong && errorsound_) {
        // Only the program's own error sound, from its folder.
        busy_ = true;
        sound_.play(QDir(dm_.programdir()).filePath(QStringLiteral("error.wav")));
        busy_ = false;
    }
}

void TVFlearning::backspace() {
    typed_ = typedbackspace(typed_, answertext());
    showtyped();
}

void TVFlearning::f6(bool down) {
    // Repeated downs or ups of the same state are ignored.
    if (down == f6down_) return;
    f6down_ = down;
    if (down) {
        // While F6 is held in the question phase the correct answer is shown as a hint; in the
        // answer phase the typed answer is shown instead.
        VLhint->setText(phase_ == Tphase::question ? QStringLiteral("HINT")
                                                   : QStringLiteral("YOUR ANSWER"));
        VLhint->show();
        MyWindow* answer = answerviewer();
        answer->showall();
        if (phase_ == Tphase::question)
            answer->setelementtext(before_.answer);
        else
            answer->settext(typed_);
        return;
    }
    VLhint->hide();
    // Releasing F6 redraws the current phase without recomputing the mark.
    showphase();
}

bool TVFlearning::keyhandler(QKeyEvent* event) {
    if (!running_) return false;
    // After the last answer nothing acts until the summary, and sub-dialogs have the keys.
    if (ending_ || busy_) return event->type() == QEvent::KeyPress;
    const int key = event->key();
    if (event->type() == QEvent::KeyRelease) {
        // Auto-repeat releases are ignored, so holding F6 does not flicker the hint.
        if (key != Qt::Key_F6 || event->isAutoRepeat()) return false;
        f6(false);
        return true;
    }
    if (event->type() != QEvent::KeyPress) return false;
    hidehint();
    switch (key) {
    case Qt::Key_F2:
        if (phase_ == Tphase::answer) {
            arrowsshown_ = !arrowsshown_;
            showarrows();
        }
        return true;
    case Qt::Key_F5:
        // F5 marks the element remembered as a correction, only in the answer phase.
        if (phase_ == Tphase::answer) correction([](Tlearningelement& a) { markremembered(a); });
        return true;
    case Qt::Key_F6:
        if (!event->isAutoRepeat()) f6(true);
        return true;
    case Qt::Key_F7:
        playsoundclick();
        return true;
    case Qt::Key_F8:
        errorsound_ = !errorsound_;
        return true;
    default:
        break;
    }
    // While F6 is held, every other key press is swallowed.
    if (f6down_) return true;
    if (phase_ == Tphase::question) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            answerkey();
            return true;
        }
        if (!writing_) return false;
        if (key == Qt::Key_Backspace) {
            backspace();
            return true;
        }
        // A letter key through the answer set's shortcuts.
        QString mapped;
        busy_ = true; // a character the answer cannot hold is said in a message
        const bool shortcut = writingmodekey(dm_, answermap(), answercharset(), event, &mapped);
        busy_ = false;
        if (shortcut) {
            typecharacters(mapped);
            return true;
        }
        // Control and Meta combinations are passed on for other shortcuts; keys with no text are
        // not typed.
        if (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) return false;
        if (event->text().isEmpty()) return false;
        typecharacters(event->text());
        return true;
    }
    // The answer phase.
    if (key == Qt::Key_Space) {
        commit();
        return true;
    }
    if (const int m = markforkey(key); m >= 0) {
        choosemark(m);
        return true;
    }
    if (key == Qt::Key_Left || key == Qt::Key_Right) {
        // Left and Right move one mark and stop at the ends: from mark 0, Left stays at 0.
        choosemark(std::clamp(mark_ + (key == Qt::Key_Left ? -1 : 1), 0, MARKCOUNT - 1));
        return true;
    }
    return false;
}

bool TVFlearning::eventFilter(QObject* watched, QEvent* event) {
    // Hover over a mark frame shows its hint, and leaving or hiding removes it. A press chooses
    // that mark and is consumed, and all other events go on to the base filter.
    for (int m = 0; m < MARKCOUNT; ++m) {
        if (watched != VSmark[m]) continue;
        if (event->type() == QEvent::Enter)
            showhint(VSmark[m], QStringLiteral("MARK"), QStringLiteral("Assess your answer"));
        else if (event->type() == QEvent::Leave || event->type() == QEvent::Hide)
            hidehint();
        else if (event->type() == QEvent::MouseButtonPress) {
            hidehint();
            choosemark(m);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

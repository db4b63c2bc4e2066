/*
 * Builds and runs the program's main window: a frameless window with a title strip, a stacked area
 * whose left page holds a learning session and whose right page holds the HOME, MANAGER and
 * STATISTICS tabs, and a bottom line with rotating hints. The constructor and the build methods
 * only create widgets. The first show adds the tab strips and viewers, then picks a start base
 * that a 300 ms single-shot timer makes current, while preparestartbase reads ahead in the
 * meantime. Every move, edit or base change ends in showcurrentelement, which refreshes panels,
 * buttons, scroll bar and bottom line; once viewer 2 has painted, the neighbouring element and its
 * description are prepared ahead. An application-wide event filter routes keys to F1, the running
 * session or the HOME keys, and closeEvent asks for confirmation and saves the hint positions.
 */
#include "mainwindow/ui/Umyform.h"

#include "app/codepages.h"
#include "app/lxcolor.h"
#include "app/lxdatetime.h"
#include "app/Udatamodule.h"
#include "knowledge/rtf.h"
#include "knowledge/ui/Ueditelement.h"
#include "knowledge/ui/Umanagebases.h"
#include "knowledge/ui/Uorganizer.h"
#include "learning/ui/Ulearning.h"
#include "learning/ui/Ulearningstartoptions.h"
#include "mainwindow/infopanel.h"
#include "mainwindow/ui/homeart.h"
#include "mainwindow/ui/soundplayer.h"
#include "mainwindow/ui/Uabout.h"
#include "mainwindow/ui/Uchrome.h"
#include "mainwindow/ui/Uviewers.h"
#include "search/ui/Uquicksearch.h"
#include "statistics/ui/Usummary.h"
#include "statistics/ui/statisticsviews.h"
#include "settings/ui/Ugeneraloptions.h"
#include "settings/ui/Utip.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QSizeGrip>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Height in pixels of the tool-button panel along the HOME page's bottom; layoutpanels and
// viewerplaces subtract it from the page height.
constexpr int toolpanelheight = 62;
// Fixed height of the info panel; the description panel starts just below it.
constexpr int infopanelheight = 206;
// Fixed height shared by the link strip, the main tab strip and the statistics tab strip.
constexpr int strippanelheight = 28;
// Height of the bottom line; Tbottomline paints at this height and its slot and the HINT label are
// fixed to it.
constexpr int bottomlineheight = 20;

// The prompt text that notavailable() shows.
const QString notavailabletext =
    QStringLiteral("This part of Larkspire is not available in this version yet.");

// Creates a label owned by its parent and gives it an object name.
QLabel* namedlabel(const QString& name, const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

// A label that acts on a mouse press (the ribbon pictures, text links, set captions).
class Tpresslabel : public QLabel {
public:
    using QLabel::QLabel;
    // Called on a left-button press; while it is empty a press does nothing.
    std::function<void()> onpress;
    // When set, the font is underlined while the mouse is over the label; when clear, enter and
    // leave leave the font alone.
    bool underlineonhover = false;

protected:
    // Acts on the press, not on the release, and only for the left button; other buttons do
    // nothing here.
    void mousePressEvent(QMouseEvent* e) override {
        if (onpress && e->button() == Qt::LeftButton) onpress();
    }
    // Enter and leave only toggle the underline; the hover hint comes from sethoverhint, not from
    // these overrides.
    void enterEvent(QEnterEvent*) override { underline(true); }
    void leaveEvent(QEvent*) override { underline(false); }

private:
    // Changes the label's font in place, so a font set later by the caller (for example bold)
    // keeps its weight and only gains or loses the underline.
    void underline(bool on) {
        if (!underlineonhover) return;
        QFont f = font();
        f.setUnderline(on);
        setFont(f);
    }
};

// A pressable label with a hover hint and a pointing-hand cursor; the caller sets onpress and, for
// text links, underlineonhover.
Tpresslabel* presslabel(const QString& name, const QString& text, QWidget* parent,
                        const QString& caption, const QString& hint) {
    auto* l = new Tpresslabel(text, parent);
    l->setObjectName(name);
    sethoverhint(l, caption, hint);
    l->setCursor(Qt::PointingHandCursor);
    return l;
}

// Holds one widget that fills it, outside any layout: a new text or picture in the widget
// does not make the layouts around it lay out again (a move changes the element number
// and the summary line), since the slot's own size does not depend on it.
class Tquietslot : public QWidget {
public:
    // The slot starts empty; until hold() is called its size hints are invalid QSize values.
    explicit Tquietslot(QWidget* parent) : QWidget(parent) {}
    // Copies the held widget's size policy and limits so the surrounding layout treats the slot as
    // if it were that widget. The held widget must be a child of the slot; it is only positioned
    // by resizeEvent, so it takes its place at the slot's first resize.
    void hold(QWidget* w) {
        held_ = w;
        setSizePolicy(w->sizePolicy());
        setMinimumSize(w->minimumSize());
        setMaximumSize(w->maximumSize());
    }
    // Forwards the held widget's hint, but since the held widget is not in a layout its changes do
    // not trigger a relayout of the slot's parent.
    QSize sizeHint() const override { return held_ ? held_->sizeHint() : QSize(); }
    QSize minimumSizeHint() const override { return held_ ? held_->minimumSizeHint() : QSize(); }

protected:
    // Keeps the held widget covering the whole slot.
    void resizeEvent(QResizeEvent*) override {
        if (held_) held_->setGeometry(rect());
    }

private:
    // Not owned by the slot beyond the Qt parent–child relation the caller set up.
    QWidget* held_ = nullptr;
};

// A label that shows the hint pop-up while the mouse rests on it.
QLabel* hintlabel(const QString& name, const QString& text, QWidget* parent, const QString& caption,
                  const QString& hint) {
    // A plain named label plus the hover hint, which is also its accessible name and description.
    QLabel* l = namedlabel(name, text, parent);
    sethoverhint(l, caption, hint);
    return l;
}

// Builds one HOME tool button: a 24×24 icon, flat until hovered, never taking keyboard focus; an
// empty text makes it icon-only, otherwise the text stands beside the icon.
QToolButton* toolbutton(const QString& name, const QString& text, Thomeicon icon, QWidget* parent,
                        const QString& caption, const QString& hint) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setIcon(homeicon(icon));
    b->setIconSize(QSize(24, 24));
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    // Only LEARN is given a text in buildhome, so it is the only button with a text beside its
    // icon.
    b->setToolButtonStyle(text.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
    sethoverhint(b, caption, hint);
    return b;
}

} // namespace

// The bottom line: painted from its text, so that a new element number repaints only
// the start of the line.
class Tbottomline : public QLabel {
public:
    using QLabel::QLabel;
    // The painter compares the new text with what it holds and returns the area that changed; only
    // that area is repainted, and an empty area means nothing repaints. The width is at least 1 so
    // a widget not yet laid out still gives the painter a valid size.
    void setline(const QString& text, const QFont& font) {
        const QRect changed =
            painter_.set(QSize(std::max(1, width()), bottomlineheight), text, font);
        if (!changed.isEmpty()) update(changed);
    }

protected:
    // Repaints just the area Qt asks for, which after setline is the changed area.
    void paintEvent(QPaintEvent* event) override {
        QPainter p(this);
        painter_.paint(p, event->rect());
    }

private:
    // Holds the current text, font and size of the line between setline calls.
    Tbottomlinepainter painter_;
};

// The HOME page: the background picture with the viewers, panels and their shadows.
class Thomepage : public QWidget {
public:
    // Opaque painting lets Qt skip painting what lies behind the page, since paintEvent covers
    // every pixel.
    explicit Thomepage(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_OpaquePaintEvent); // the built-in background has no transparency
    }
    // A null picture selects the built-in background. Clearing scaled_ makes the next paintEvent
    // rescale, since its size no longer matches.
    void setpicture(const QPixmap& picture) {
        picture_ = picture;
        builtin_ = picture.isNull();
        scaled_ = QPixmap();
        // Nothing behind the page needs painting unless the picture lets it show through.
        setAttribute(Qt::WA_OpaquePaintEvent, builtin_ || !picture.hasAlphaChannel());
        // Repaints the whole page with the new picture.
        update();
    }
    // Null while the built-in background is used; startsession hands it to the session page.
    const QPixmap& picture() const { return picture_; }
    // Set by buildhome to layoutpanels, so the manually placed panels and viewers follow every
    // resize.
    std::function<void()> onresize;
    // Widgets that get a drop shadow; buildinfopanel adds the info and description panels.
    QList<QWidget*> shadowed;

    // The picture the page paints under the child's area (at the page's origin), when that
    // is all it paints there; null when it paints more (a picture that lets the window
    // show through, a panel's shadow or another child beneath the area).
    const QPixmap* backdropunder(const QWidget* child) const {
        // Returns null before the first paint (scaled_ is null), after a resize not yet painted
        // (size mismatch), for a picture with transparency and for a widget that is not a direct
        // child.
        if (scaled_.isNull() || scaled_.size() != size() || scaled_.hasAlphaChannel() ||
            !testAttribute(Qt::WA_OpaquePaintEvent) || child->parentWidget() != this)
            return nullptr;
        // The area is in page coordinates, the same as scaled_ since it is drawn at the page's
        // origin.
        const QRect area = child->geometry();
        // Children earlier in the list lie below the given child, so any visible earlier sibling
        // overlapping its area means the page does not paint alone there; later siblings lie above
        // and are not checked.
        for (const QObject* o : children()) {
            if (o == child) break;
            const auto* w = qobject_cast<const QWidget*>(o);
            if (w && w->isVisible() && w->geometry().intersects(area)) return nullptr;
        }
        // A panel shadow crossing the area also means more than the picture is painted there.
        for (const QWidget* w : shadowed)
            if (w->isVisible() && shadowof(w->geometry()).intersects(area)) return nullptr;
        // Here only the scaled picture lies under the child, so it may paint that picture itself.
        return &scaled_;
    }

protected:
    // The scaled picture is rebuilt only when the page size changes; every other repaint copies
    // from it.
    void paintEvent(QPaintEvent* event) override {
        QPainter p(this);
        if (scaled_.size() != size()) {
            scaled_ =
                builtin_ ? homebackground(size())
                         : picture_.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
        // A move repaints only the page under the viewers' texts.
        for (const QRect& area : event->region()) p.drawPixmap(area, scaled_, area);
        // Thin shadows 2 and 4 pixels right of and below the panels.
        for (QWidget* w : shadowed) {
            // Each visible panel's shadow is drawn only when the repainted region touches it, so a
            // repaint under the viewers' texts skips the shadows.
            const QRect r = w->geometry();
            if (w->isVisible() && event->region().intersects(shadowof(r))) drawpanelshadow(p, r);
        }
    }
    // Forwards to onresize so layoutpanels runs after the page gets its new size.
    void resizeEvent(QResizeEvent*) override {
        if (onresize) onresize();
    }

private:
    // Two strips two pixels thick: one below the panel, one to its right. For r from (0,0) to
    // (99,49) the bottom strip spans x 2..103, y 51..53 and the right strip x 101..103, y 2..53.
    static QRegion shadowof(const QRect& r) {
        return QRegion(QRect(QPoint(r.left() + 2, r.bottom() + 2),
                             QPoint(r.right() + 4, r.bottom() + 4))) +
               QRect(QPoint(r.right() + 2, r.top() + 2), QPoint(r.right() + 4, r.bottom() + 4));
    }

    // The picture as given; null when the built-in background is used.
    QPixmap picture_;
    // The picture at the page's current size, built lazily in paintEvent.
    QPixmap scaled_;
    // True while no user picture is set; setpicture updates it from the picture's nullness.
    bool builtin_ = true;
};

// ---------------------------------------------------------------------------------

TVFmainform::TVFmainform(TVdatamodule& dm, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), dm_(dm), elements_(dm) {
    // The object names here and below match the widget names that other code and style rules may
    // look up.
    setObjectName(QStringLiteral("TVFmainform"));
    setWindowTitle(QStringLiteral("Larkspire"));
    setWindowIcon(QIcon(programpicture(64)));
    // Binds the hint system to this data module first, so every hover hint created below obeys its
    // hintsdisabled flag.
    bindhints(dm_);
    // The sound player belongs to the form; startsession also passes it to the learning session.
    sound_ = new Tsoundplayer(dm_, this);

    // Top to bottom: the title strip, the client area taking all spare height, and the bottom line
    // added by the end of the constructor.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    buildtitlebar();
    outer->addWidget(Vheadpanel);

    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("Vclient"));
    outer->addWidget(client_, 1);
    // Shown only while no base is current; the main panel covers it otherwise.
    Label1 = namedlabel(
        QStringLiteral("Label1"),
        QStringLiteral("The base has not been chosen. You can choose or create new base by using "
                       "option 'select base'  (top menu)."),
        client_);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    Label1->setFont(sizedfont(font(), 11));

    // Holds the page stack; hidden until a base becomes current.
    Vmainpanel = new QWidget(client_);
    // Label1 lies behind the main panel, both filling the client area.
    auto* clientlayout = new QGridLayout(client_);
    clientlayout->setContentsMargins(0, 0, 0, 0);
    Label1->setContentsMargins(40, 0, 40, 0);
    // Label1 and Vmainpanel share grid cell (0, 0); the main panel is added second and so lies on
    // top, and hiding it reveals the label.
    clientlayout->addWidget(Label1, 0, 0);
    clientlayout->addWidget(Vmainpanel, 0, 0);
    Vmainpanel->setObjectName(QStringLiteral("Vmainpanel"));
    auto* mainlayout = new QVBoxLayout(Vmainpanel);
    mainlayout->setContentsMargins(0, 0, 0, 0);
    Vmainpagecontrol = new QStackedWidget(Vmainpanel);
    Vmainpagecontrol->setObjectName(QStringLiteral("Vmainpagecontrol"));
    mainlayout->addWidget(Vmainpagecontrol);

    // The left page holds the learning session created by startsession; the right page holds the
    // tabs and is shown at start.
    Vtabsheetleft = new QWidget;
    Vtabsheetleft->setObjectName(QStringLiteral("Vtabsheetleft"));
    Vtabsheetright = new QWidget;
    Vtabsheetright->setObjectName(QStringLiteral("Vtabsheetright"));
    Vmainpagecontrol->addWidget(Vtabsheetleft);
    Vmainpagecontrol->addWidget(Vtabsheetright);
    Vmainpagecontrol->setCurrentWidget(Vtabsheetright);

    // The right-hand page: links and the HOME / MANAGER / STATISTICS strip above the pages.
    auto* right = new QVBoxLayout(Vtabsheetright);
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(0);
    auto* toprow = new QHBoxLayout;
    toprow->setSpacing(0);
    // The SETTINGS, HELP and ABOUT links on the left of the top row, on the tab filler colour.
    auto* links = new QWidget(Vtabsheetright);
    links->setObjectName(QStringLiteral("VPlinks"));
    links->setFixedHeight(strippanelheight);
    links->setAutoFillBackground(true);
    QPalette lp = links->palette();
    lp.setColor(QPalette::Window, QColor(lxcolors::tabfiller));
    links->setPalette(lp);
    auto* linkrow = new QHBoxLayout(links);
    linkrow->setContentsMargins(10, 0, 10, 1);
    linkrow->setSpacing(6);
    // Each link is an icon label and a text label running the same action; the icon is chosen by
    // its name: VIabout gets the quick-info icon, VIhelp the learn icon and any other the edit
    // icon. The icon takes iconhint, the text label takes hint.
    auto addlink = [&](const QString& labelname, const QString& iconname, const QString& text,
                       bool bold, const QString& caption, const QString& hint,
                       const QString& iconhint, std::function<void()> action) {
        auto* icon = presslabel(iconname, QString(), links, caption, iconhint);
        icon->setPixmap(homeicon(iconname == QLatin1String("VIabout")  ? Thomeicon::quickinfo
                                 : iconname == QLatin1String("VIhelp") ? Thomeicon::learn
                                                                       : Thomeicon::edit)
                            .pixmap(16, 16));
        icon->onpress = action;
        auto* label = presslabel(labelname, text, links, caption, hint);
        QFont f = label->font();
        f.setBold(bold);
        label->setFont(f);
        label->underlineonhover = true;
        label->onpress = action;
        linkrow->addWidget(icon);
        linkrow->addWidget(label);
        linkrow->addSpacing(8);
    };
    // SETTINGS opens the general options dialog.
    addlink(QStringLiteral("VLsettings"), QStringLiteral("VIsettings"), QStringLiteral("SETTINGS"),
            true, QStringLiteral("Settings"),
            QStringLiteral("General settings (background image, colors etc.), import and export "
                           "bases, make backup, "
                           "restore base."),
            QStringLiteral("General settings (background imgage, colors etc.), import and export "
                           "bases, make backup, "
                           "restore base."),
            [this] { opensettings(); });
    // HELP opens the same help screen as F1.
    addlink(QStringLiteral("VLhelp"), QStringLiteral("VIhelp"), QStringLiteral("HELP (F1)"), true,
            QStringLiteral("HELP"), QStringLiteral("General help"), QStringLiteral("General help"),
            [this] { showhelpscreen(); });
    addlink(QStringLiteral("VLabout"), QStringLiteral("VIabout"), QStringLiteral("ABOUT..."), false,
            QStringLiteral("ABOUT"),
            QStringLiteral("Display program information, version number and copyright."),
            QStringLiteral("Display program information, version number and copyright."),
            [this] { showabout(); });
    // The stretch keeps the links packed at the left of their strip.
    linkrow->addStretch();
    toprow->addWidget(links);
    // The area where firstshow builds the HOME / MANAGER / STATISTICS strip; it takes the rest of
    // the top row.
    strippanel_ = new QWidget(Vtabsheetright);
    strippanel_->setObjectName(QStringLiteral("VPstripright"));
    strippanel_->setFixedHeight(strippanelheight);
    toprow->addWidget(strippanel_, 1);
    right->addLayout(toprow);

    // Document mode; the visible tabs are the strip built into strippanel_ in firstshow.
    Vpagecontrolright = new QTabWidget(Vtabsheetright);
    Vpagecontrolright->setObjectName(QStringLiteral("Vpagecontrolright"));
    Vpagecontrolright->setDocumentMode(true);
    VTShome = new QWidget;
    VTShome->setObjectName(QStringLiteral("VTShome"));
    VTSorganizer = new QWidget;
    VTSorganizer->setObjectName(QStringLiteral("VTSorganizer"));
    VTSadministration = new QWidget;
    VTSadministration->setObjectName(QStringLiteral("VTSadministration"));
    // The tab order gives indexes 0 HOME, 1 MANAGER, 2 STATISTICS, which pagechanged receives.
    Vpagecontrolright->addTab(VTShome, QStringLiteral("HOME"));
    Vpagecontrolright->addTab(VTSorganizer, QStringLiteral("MANAGER"));
    Vpagecontrolright->addTab(VTSadministration, QStringLiteral("STATISTICS"));
    right->addWidget(Vpagecontrolright, 1);

    // STATISTICS: its own strip over five pages.
    auto* admin = new QVBoxLayout(VTSadministration);
    // STATISTICS has its own strip area above its tab widget, filled in firstshow.
    admin->setContentsMargins(0, 0, 0, 0);
    admin->setSpacing(0);
    adminstrippanel_ = new QWidget(VTSadministration);
    adminstrippanel_->setObjectName(QStringLiteral("VPstripadministration"));
    adminstrippanel_->setFixedHeight(strippanelheight);
    admin->addWidget(adminstrippanel_);
    Vpagecontroladministration = new QTabWidget(VTSadministration);
    Vpagecontroladministration->setObjectName(QStringLiteral("Vpagecontroladministration"));
    Vpagecontroladministration->setDocumentMode(true);
    // Object name and caption of each statistics page; their order must match the titles list in
    // statisticspagechanged, which picks a title by page index.
    const QList<std::pair<QString, QString>> statpages = {
        {"VTSsessions", "SESSIONS"},
        {"VTSdifficultelements", "DIFFICULT ELEMENTS"},
        {"VTSrepetitions", "REPETITIONS"},
        {"VTSanalyseprogress", "PIE DIAGRAM"},
        {"VTSgeneralsummary", "GENERAL"}};
    // Each page fills its background; TVstatisticsviews is given the tab widget and fills its
    // pages.
    for (const auto& [name, caption] : statpages) {
        auto* page = new QWidget;
        page->setObjectName(name);
        page->setAutoFillBackground(true);
        Vpagecontroladministration->addTab(page, caption);
    }
    admin->addWidget(Vpagecontroladministration, 1);
    statistics_ = new TVstatisticsviews(dm_, Vpagecontroladministration, this);
    // The manager page paints its own background until the organizer fills it.
    VTSorganizer->setAutoFillBackground(true);

    // The HOME page is built before the bottom line, and the bottom line is added to the outer
    // layout last so it sits below the client area.
    buildhome(VTShome);
    buildbottom();
    outer->addWidget(VPbottomlinehint);

    // Tab changes route to pagechanged and statisticspagechanged; statisticspagechanged ignores
    // changes while STATISTICS is not the current page.
    connect(Vpagecontrolright, &QTabWidget::currentChanged, this, &TVFmainform::pagechanged);
    connect(Vpagecontroladministration, &QTabWidget::currentChanged, this,
            &TVFmainform::statisticspagechanged);

    // Waits 300 ms after the first show before making the start base current; firstshow starts it
    // and startbasetimeout runs when it ends.
    VTstartbase = new QTimer(this);
    VTstartbase->setObjectName(QStringLiteral("VTstartbase"));
    VTstartbase->setSingleShot(true);
    VTstartbase->setInterval(300);
    connect(VTstartbase, &QTimer::timeout, this, &TVFmainform::startbasetimeout);

    // Creation: no base is current yet; the window covers the work area.
    infodirection_ = 0;
    // Starting from true means the first showcurrentelement, with no base, flips it to false and
    // so runs layoutpanels.
    panelsshown_ = true;
    // No base is current until makebasecurrent opens one.
    dm_.currentbaseid = 0;
    // Hiding the main panel lets Label1 show.
    Vmainpanel->hide();
    // Fills the primary screen's work area, then asks for the maximized state.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);

    // Bottom-line hints and their stored positions.
    const QString hintfile = QDir(dm_.programdir()).filePath(QStringLiteral("lxhints.ini"));
    // Reads the bottom-line hints from lxhints.ini in the program folder.
    hints_.load(hintfile);
    // Only with hints loaded: restores each list's position (lists 1 to listcount, from settings
    // HINT1ID, HINT2ID and so on) and hides the hint row when HINTIDDISABLED is exactly "1".
    if (!hints_.isempty()) {
        for (int c = 1; c <= BottomHints::listcount; ++c)
            hints_.setposition(c, dm_.readsetting(QStringLiteral("HINT%1ID").arg(c)));
        if (dm_.readsetting(QStringLiteral("HINTIDDISABLED")) == QLatin1String("1"))
            hints_.shown = false;
    }

    // Colours the info and description panels from the data module's settings.
    applyinfocolors();
    // Watches every object's events in the application, so keys reach eventFilter before the
    // focused widget; closeEvent and the destructor remove the filter.
    qApp->installEventFilter(this);
}

// Removing a filter that closeEvent already removed does nothing.
TVFmainform::~TVFmainform() {
    qApp->removeEventFilter(this);
}

// ---------------------------------------------------------------------------------
// Construction of the parts

void TVFmainform::buildtitlebar() {
    // The large title strip with its own close button plus maximize and minimize picture buttons
    // taken from Vimagelist1.
    Vheadpanel = new TVtitlestrip(Ttitlestyle::large, this);
    Vheadpanel->setObjectName(QStringLiteral("Vheadpanel"));
    Vheadpanel->closebutton()->setObjectName(QStringLiteral("VIclose"));
    VImaximize =
        Vheadpanel->addpicturebutton(QStringLiteral("VImaximize"), Timageset::Vimagelist1, 2);
    VIminimize =
        Vheadpanel->addpicturebutton(QStringLiteral("VIminimize"), Timageset::Vimagelist1, 3);
    // During a session close() is called at once and closeEvent asks the session; otherwise the
    // prompt is asked here and exitconfirmed is set so closeEvent does not ask a second time.
    connect(Vheadpanel, &TVtitlestrip::closeclicked, this, [this] {
        hidehint();
        if (dm_.sessionrunning) {
            close(); // the session's own exit runs from closeEvent
            return;
        }
        if (dm_.showprompt(true, QStringLiteral("Are you sure you want to exit ?"))) {
            dm_.exitconfirmed = true;
            close();
        }
    });
    // VImaximize toggles between maximized and normal and switches its picture pair.
    connect(VImaximize, &TVpicturebutton::clicked, this, &TVFmainform::togglemaximized);
    connect(VIminimize, &TVpicturebutton::clicked, this, [this] { showMinimized(); });

    // The ribbon picture, its right end and its button share one hint and all open the base
    // manager.
    const QString ribboncaption = QStringLiteral("SELECT BASE");
    const QString ribbontext = QStringLiteral("Set, create and manage bases");
    // The ribbon's pixmap is drawn later by drawribbon, in firstshow.
    auto* ribbon =
        presslabel(QStringLiteral("VIribbon"), QString(), Vheadpanel, ribboncaption, ribbontext);
    ribbon->onpress = [this] { openbasemanager(); };
    VIribbon = ribbon;
    auto* ribbonright = presslabel(QStringLiteral("VIribbonright"), QString(), Vheadpanel,
                                   ribboncaption, ribbontext);
    ribbonright->setPixmap(chromepicture(QStringLiteral("ribbonright")));
    ribbonright->onpress = [this] { openbasemanager(); };
    VIribbonright = ribbonright;
    // The button reacts to pressed, not clicked, like the labels acting on press.
    VIribbonbutton = new TVpicturebutton(Timageset::Vimagelist4, 0, Vheadpanel);
    VIribbonbutton->setObjectName(QStringLiteral("VIribbonbutton"));
    VIribbonbutton->sethint(ribboncaption, ribbontext);
    connect(VIribbonbutton, &TVpicturebutton::pressed, this, [this] { openbasemanager(); });

    // The base label ignores the mouse, so presses reach the title strip beneath it; drawbaselabel
    // shows it once a base is current.
    VIbaselabel = namedlabel(QStringLiteral("VIbaselabel"), QString(), Vheadpanel);
    VIbaselabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    VIbaselabel->hide();
}

// The HOME page is one Thomepage filling the tab; panels, tool buttons and viewers are its
// children placed by layoutpanels, not by a layout.
void TVFmainform::buildhome(QWidget* page) {
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    home_ = new Thomepage(page);
    home_->setObjectName(QStringLiteral("Vhomeimage"));
    layout->addWidget(home_);
    // Every resize of the page places the panels and viewers again.
    home_->onresize = [this] { layoutpanels(); };

    // The info and description panels are created before the tool panel and the viewers, so they
    // come earlier in the page's child list, which backdropunder checks.
    buildinfopanel(home_);

    // The tool-button panel along the bottom, with the scroll bar.
    VPtoolbuttons = new QWidget(home_);
    // Placed along the bottom of the page by layoutpanels, toolpanelheight pixels high.
    VPtoolbuttons->setObjectName(QStringLiteral("VPtoolbuttons"));
    auto* tools = new QVBoxLayout(VPtoolbuttons);
    tools->setContentsMargins(8, 2, 8, 4);
    tools->setSpacing(2);
    // The scroll bar picks the element by row; its range and value are set by setbuttons, and a
    // user move goes to scrollbarmoved.
    Vscrollbar = new TVscrollbar(Qt::Horizontal, VPtoolbuttons);
    Vscrollbar->setObjectName(QStringLiteral("Vscrollbar"));
    Vscrollbar->setFocusPolicy(Qt::NoFocus);
    connect(Vscrollbar, &QScrollBar::valueChanged, this, &TVFmainform::scrollbarmoved);
    tools->addWidget(Vscrollbar);
    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    // LEARN is the only tool button with a text, made bold below.
    VTBlearn = toolbutton(QStringLiteral("VTBlearn"), QStringLiteral("LEARN"), Thomeicon::learn,
                          VPtoolbuttons, QStringLiteral("LEARN"), QStringLiteral("Go to learn."));
    QFont bold = VTBlearn->font();
    bold.setBold(true);
    VTBlearn->setFont(bold);
    VTBplayelement =
        toolbutton(QStringLiteral("VTBplayelement"), QString(), Thomeicon::play, VPtoolbuttons,
                   QStringLiteral("PLAY SOUND"), QStringLiteral("Play sound"));
    VTBpreviouselement = toolbutton(
        QStringLiteral("VTBpreviouselement"), QString(), Thomeicon::previous, VPtoolbuttons,
        QStringLiteral("PREVIOUS ELEMENT"), QStringLiteral("Go to previous element."));
    VTBnextelement =
        toolbutton(QStringLiteral("VTBnextelement"), QString(), Thomeicon::next, VPtoolbuttons,
                   QStringLiteral("NEXT ELEMENT"), QStringLiteral("Go to next element."));
    VTBsearch = toolbutton(QStringLiteral("VTBsearch"), QString(), Thomeicon::search, VPtoolbuttons,
                           QStringLiteral("SEARCH"),
                           QStringLiteral("Find the specified text in current base."));
    VTBremoveelement = toolbutton(QStringLiteral("VTBremoveelement"), QString(), Thomeicon::remove,
                                  VPtoolbuttons, QStringLiteral("REMOVE"),
                                  QStringLiteral("Remove currently displayed element from base."));
    VTBaddelement = toolbutton(QStringLiteral("VTBaddelement"), QString(), Thomeicon::add,
                               VPtoolbuttons, QStringLiteral("ADD ELEMENT"),
                               QStringLiteral("Add new element to current base."));
    VTBeditelement =
        toolbutton(QStringLiteral("VTBeditelement"), QString(), Thomeicon::edit, VPtoolbuttons,
                   QStringLiteral("EDIT"), QStringLiteral("Edit currently displayed element."));
    VTBquickinfo =
        toolbutton(QStringLiteral("VTBquickinfo"), QString(), Thomeicon::quickinfo, VPtoolbuttons,
                   QStringLiteral("QUICK INFO"), QStringLiteral("Quick info about your bases."));
    // LEARN and PLAY on the left, previous and next after a stretch, then the element commands,
    // and QUICK INFO at the far right.
    row->addWidget(VTBlearn);
    row->addSpacing(16);
    row->addWidget(VTBplayelement);
    row->addStretch();
    row->addWidget(VTBpreviouselement);
    row->addWidget(VTBnextelement);
    row->addSpacing(16);
    row->addWidget(VTBsearch);
    row->addWidget(VTBremoveelement);
    row->addWidget(VTBaddelement);
    row->addWidget(VTBeditelement);
    row->addStretch();
    row->addWidget(VTBquickinfo);
    tools->addLayout(row);

    connect(VTBlearn, &QToolButton::clicked, this, &TVFmainform::learncommand);
    connect(VTBplayelement, &QToolButton::clicked, this, &TVFmainform::playsoundcommand);
    // The element view is redrawn only when prior() or next() reports a move.
    connect(VTBpreviouselement, &QToolButton::clicked, this, [this] {
        if (elements_.prior()) showcurrentelement();
    });
    connect(VTBnextelement, &QToolButton::clicked, this, [this] {
        if (elements_.next()) showcurrentelement();
    });
    connect(VTBsearch, &QToolButton::clicked, this, &TVFmainform::quicksearchcommand);
    connect(VTBremoveelement, &QToolButton::clicked, this, &TVFmainform::removeelementcommand);
    connect(VTBaddelement, &QToolButton::clicked, this, &TVFmainform::addelementcommand);
    connect(VTBeditelement, &QToolButton::clicked, this, &TVFmainform::editelementcommand);
    connect(VTBquickinfo, &QToolButton::clicked, this, &TVFmainform::quickinfo);
}

void TVFmainform::buildinfopanel(QWidget* parent) {
    // An outer widget whose one-pixel margin shows its grey window colour as a frame around
    // VPoptionspanel.
    Vinfopanel = new QWidget(parent);
    Vinfopanel->setObjectName(QStringLiteral("Vinfopanel"));
    auto* frame = new QVBoxLayout(Vinfopanel);
    frame->setContentsMargins(1, 1, 1, 1);
    VPoptionspanel = new QWidget(Vinfopanel);
    VPoptionspanel->setObjectName(QStringLiteral("VPoptionspanel"));
    VPoptionspanel->setAutoFillBackground(true);
    frame->addWidget(VPoptionspanel);
    auto* v = new QVBoxLayout(VPoptionspanel);
    v->setContentsMargins(0, 0, 0, 6);
    v->setSpacing(4);

    // The strip holding the INFO PANEL title; it takes the info colours in applyinfocolors.
    VPoptionspaneltop = new QWidget(VPoptionspanel);
    VPoptionspaneltop->setObjectName(QStringLiteral("VPoptionspaneltop"));
    VPoptionspaneltop->setAutoFillBackground(true);
    auto* top = new QHBoxLayout(VPoptionspaneltop);
    top->setContentsMargins(8, 3, 8, 3);
    VLinfopanel =
        hintlabel(QStringLiteral("VLinfopanel"), QStringLiteral("INFO PANEL"), VPoptionspaneltop,
                  QStringLiteral("INFO PANEL"),
                  QStringLiteral("Information concerning learning process for currently displayed "
                                 "word or sentence."));
    VLinfopanel->setFont(sizedfont(font(), 9, true));
    top->addWidget(VLinfopanel);
    top->addStretch();
    v->addWidget(VPoptionspaneltop);

    // The two set-name captions and the arrow between them share one hint and all switch the
    // direction the panel describes.
    const QString dircaption = QStringLiteral("SHOW INFORMATION");
    const QString dirtext = QStringLiteral(
        "Click to show information about learning progress for choosen learning direction.");
    auto* dirrow = new QHBoxLayout;
    dirrow->setContentsMargins(8, 0, 8, 0);
    auto* c1 = presslabel(QStringLiteral("VLinfocaption1"), QString(), VPoptionspanel, dircaption,
                          dirtext);
    auto* c2 = presslabel(QStringLiteral("VLinfocaption2"), QString(), VPoptionspanel, dircaption,
                          dirtext);
    // A press on either caption switches the direction, the same as the arrow.
    c1->onpress = [this] { switchinfodirection(); };
    c2->onpress = [this] { switchinfodirection(); };
    c1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    c1->setTextFormat(Qt::PlainText); // set names as typed
    c2->setTextFormat(Qt::PlainText);
    VLinfocaption1 = c1;
    VLinfocaption2 = c2;
    // Shows picture pair 0 or 1 of VILdirections; refreshinfo sets it from infodirection_.
    VIdirection = new TVpicturebutton(Timageset::VILdirections, 0, VPoptionspanel);
    VIdirection->setObjectName(QStringLiteral("VIdirection"));
    VIdirection->sethint(dircaption, dirtext);
    connect(VIdirection, &TVpicturebutton::clicked, this, &TVFmainform::switchinfodirection);
    // Both captions use a bold 9-point font; the layout gives each half of the row's spare width.
    QFont captionfont = sizedfont(font(), 9, true);
    VLinfocaption1->setFont(captionfont);
    VLinfocaption2->setFont(captionfont);
    dirrow->addWidget(VLinfocaption1, 1);
    dirrow->addWidget(VIdirection);
    dirrow->addWidget(VLinfocaption2, 1);
    v->addLayout(dirrow);

    // The element number changes with every move; inside a Tquietslot the new text does not
    // relayout the panel.
    auto* infoslot = new Tquietslot(VPoptionspanel);
    VLinfolabel = hintlabel(QStringLiteral("VLinfolabel"), QString(), infoslot,
                            QStringLiteral("NUMBER OF ELEMENT"),
                            QStringLiteral("Number of displayed element in current base."));
    VLinfolabel->setAlignment(Qt::AlignCenter);
    // Its height is the font's; its width the panel's, whatever the number.
    VLinfolabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // With the width ignored and the height fixed to one text line, the label's size never depends
    // on the number it shows.
    VLinfolabel->setFixedHeight(QFontMetrics(VLinfolabel->font()).height());
    infoslot->hold(VLinfolabel);
    v->addWidget(infoslot);

    // Two columns: a caption and its bold value.
    auto* grid = new QGridLayout;
    grid->setContentsMargins(10, 0, 10, 0);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(3);
    // Creates row r: a caption label named name plus "caption" and a bold value label named name,
    // both with the same hint; the value label is returned so refreshinfo can fill it.
    auto pair = [&](int r, const QString& caption, const QString& name, const QString& hcaption,
                    const QString& htext) {
        auto* l =
            hintlabel(name + QStringLiteral("caption"), caption, VPoptionspanel, hcaption, htext);
        auto* value = hintlabel(name, QString(), VPoptionspanel, hcaption, htext);
        QFont f = value->font();
        f.setBold(true);
        value->setFont(f);
        grid->addWidget(l, r, 0);
        grid->addWidget(value, r, 1);
        return static_cast<QLabel*>(value);
    };
    // Row 0: the element's status for the chosen direction.
    VLinfostatus =
        pair(0, QStringLiteral("Status:"), QStringLiteral("VLinfostatus"), QStringLiteral("STATUS"),
             QStringLiteral("Status of currently displayed element ( none, learning, retaining or "
                            "remembered )."));
    // Row 1: the current stage.
    VLinfocurrentstage = pair(1, QStringLiteral("Current stage:"),
                              QStringLiteral("VLinfocurrentstage"), QStringLiteral("STAGE"),
                              QStringLiteral("Stage – index informing of retaining progress."));
    // Row 2: the date of the next repetition.
    VLinfonextactivity =
        pair(2, QStringLiteral("Next activity:"), QStringLiteral("VLinfonextactivity"),
             QStringLiteral("NEXT ACTIVITY"),
             QStringLiteral("Date of the next repetition of currently displayed element."));
    // Row 3: the number of repetitions.
    VLinforepetition =
        pair(3, QStringLiteral("Repetiton:"), QStringLiteral("VLinforepetition"),
             QStringLiteral("REPETITION"),
             QStringLiteral("Total number of repetitions of currently displayed element."));
    // Row 4 holds only the progress caption, spanning both columns; the bar itself is in a row of
    // its own below.
    auto* progresscaption = hintlabel(
        QStringLiteral("VLinfoprogresscaption"), QStringLiteral("Progress:"), VPoptionspanel,
        QStringLiteral("PROGRESS"),
        QStringLiteral("Progress bar showing progress in learning currently displayed element."));
    grid->addWidget(progresscaption, 4, 0, 1, 2);
    v->addLayout(grid);
    auto* barrow = new QHBoxLayout;
    barrow->setContentsMargins(10, 0, 10, 0);
    // With its width limits removed the bar follows the panel's width.
    VIprogressbar = new TVprogressbar(QStringLiteral("VIprogressbar"), VPoptionspanel);
    VIprogressbar->setMinimumWidth(0);
    VIprogressbar->setMaximumWidth(QWIDGETSIZE_MAX);
    sethoverhint(
        VIprogressbar, QStringLiteral("PROGRESS"),
        QStringLiteral("Progress bar showing progress in learning currently displayed element."));
    barrow->addWidget(VIprogressbar);
    v->addLayout(barrow);
    v->addStretch();

    // A sibling of the info panel on the HOME page, with the same one-pixel grey frame.
    Vdescriptionpanel = new QWidget(parent);
    Vdescriptionpanel->setObjectName(QStringLiteral("Vdescriptionpanel"));
    auto* dframe = new QVBoxLayout(Vdescriptionpanel);
    dframe->setContentsMargins(1, 1, 1, 1);
    VPdescription = new QWidget(Vdescriptionpanel);
    VPdescription->setObjectName(QStringLiteral("VPdescription"));
    VPdescription->setAutoFillBackground(true);
    dframe->addWidget(VPdescription);
    auto* d = new QVBoxLayout(VPdescription);
    d->setContentsMargins(8, 4, 8, 8);
    VLdescription =
        hintlabel(QStringLiteral("VLdescription"), QStringLiteral("Descritpion"), VPdescription,
                  QStringLiteral("DESCRIPTION"),
                  QStringLiteral("Additional description for currently displayed element."));
    VLdescription->setFont(sizedfont(font(), 9, true));
    d->addWidget(VLdescription);
    // Read-only, frameless; its viewport's presses are watched by eventFilter, which moves focus
    // back to the HOME page.
    VREdescription = new QTextEdit(VPdescription);
    VREdescription->setObjectName(QStringLiteral("VREdescription"));
    VREdescription->setReadOnly(true);
    VREdescription->setFrameShape(QFrame::NoFrame);
    VREdescription->viewport()->installEventFilter(this);
    // The hint goes on the viewport, which receives the mouse events, and the accessible texts on
    // the edit itself.
    sethoverhint(VREdescription->viewport(), QStringLiteral("DESCRIPTION"),
                 QStringLiteral("Additional description for currently displayed element."));
    setaccessiblehint(VREdescription, QStringLiteral("DESCRIPTION"),
                      QStringLiteral("Additional description for currently displayed element."));
    d->addWidget(VREdescription, 1);
    {
        // (A document the text edit made itself would be deleted when another one takes
        // its place.)
        auto* shown = new QTextDocument(this);
        // Two documents owned by the form: the one shown and the one prepared ahead;
        // showdescription swaps them.
        descriptionahead_ = new QTextDocument(this);
        // Undo is off since the documents are read-only, and both start with the edit's default
        // font.
        for (QTextDocument* doc : {shown, descriptionahead_}) {
            doc->setUndoRedoEnabled(false);
            doc->setDefaultFont(VREdescription->document()->defaultFont());
        }
        VREdescription->setDocument(shown);
        // The ahead document is laid out for the viewport, so it is ready to show without a new
        // layout when it is swapped in.
        descriptionahead_->documentLayout()->setPaintDevice(VREdescription->viewport());
    }

    // Both panels get the grey frame colour and are added to the page's shadow list.
    for (QWidget* w : {Vinfopanel, Vdescriptionpanel}) {
        w->setAutoFillBackground(true);
        QPalette p = w->palette();
        p.setColor(QPalette::Window, QColor(111, 112, 116));
        w->setPalette(p);
        home_->shadowed << w;
    }
}

void TVFmainform::buildbottom() {
    // Two rows: the hint row, hidden until displayhint shows it, above the bottom line.
    VPbottomlinehint = new QWidget(this);
    VPbottomlinehint->setObjectName(QStringLiteral("VPbottomlinehint"));
    auto* v = new QVBoxLayout(VPbottomlinehint);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    // The hint row on a pale background, with the hint text, a next-hint arrow and a close button.
    VPtopbottomhint = new QWidget(VPbottomlinehint);
    VPtopbottomhint->setObjectName(QStringLiteral("VPtopbottomhint"));
    VPtopbottomhint->setAutoFillBackground(true);
    QPalette hp = VPtopbottomhint->palette();
    hp.setColor(QPalette::Window, QColor(255, 251, 229));
    VPtopbottomhint->setPalette(hp);
    auto* h = new QHBoxLayout(VPtopbottomhint);
    h->setContentsMargins(10, 3, 6, 3);
    VLbottomhint = namedlabel(QStringLiteral("VLbottomhint"), QString(), VPtopbottomhint);
    VLbottomhint->setWordWrap(true);
    VLbottomhint->setTextFormat(Qt::PlainText); // the hint file's texts are shown as typed
    h->addWidget(VLbottomhint, 1);
    VInexthint = new TVpicturebutton(Timageset::VIsmallarrows, 1, VPtopbottomhint);
    VInexthint->setObjectName(QStringLiteral("VInexthint"));
    VInexthint->sethint(QStringLiteral("NEXT HINT"), QStringLiteral("Next hint."));
    VIhintclose = new TVpicturebutton(Timageset::Vimagelist5, 0, VPtopbottomhint);
    VIhintclose->setObjectName(QStringLiteral("VIhintclose"));
    VIhintclose->sethint(QStringLiteral("CLOSE HINT"), QStringLiteral("Close hint."));
    h->addWidget(VInexthint, 0, Qt::AlignTop);
    h->addWidget(VIhintclose, 0, Qt::AlignTop);
    // The arrow advances within the current hint list, not to another context.
    connect(VInexthint, &TVpicturebutton::clicked, this,
            [this] { showbottomhint(hints_.context()); });
    // Closing keeps the hints off until the HINT label is pressed; closeEvent saves the off state.
    connect(VIhintclose, &TVpicturebutton::clicked, this, [this] {
        hints_.shown = false;
        VPtopbottomhint->hide();
        VPshowbottomhint->show();
    });
    v->addWidget(VPtopbottomhint);

    // The bottom line: the summary text, the HINT label while hints are closed, and the size grip.
    VPbottomline = new QWidget(VPbottomlinehint);
    VPbottomline->setObjectName(QStringLiteral("VPbottomline"));
    VPbottomline->setFixedHeight(bottomlineheight);
    auto* line = new QHBoxLayout(VPbottomline);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);
    // The text changes on every move; the quiet slot keeps that from relaying out the row.
    auto* bottomslot = new Tquietslot(VPbottomline);
    VIbottomline = new Tbottomline(bottomslot);
    VIbottomline->setObjectName(QStringLiteral("VIbottomline"));
    VIbottomline->setMinimumWidth(1);
    VIbottomline->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    VIbottomline->setFixedHeight(bottomlineheight);
    bottomslot->hold(VIbottomline);
    line->addWidget(bottomslot, 1);
    // A 40-pixel label shown only while hints are closed; pressing it turns them back on and shows
    // the current hint.
    auto* showhintbutton = new Tpresslabel(QStringLiteral("HINT"), VPbottomline);
    showhintbutton->setObjectName(QStringLiteral("VPshowbottomhint"));
    sethoverhint(showhintbutton, QStringLiteral("SHOW HINT"), QStringLiteral("Show hint."));
    showhintbutton->setFont(sizedfont(font(), 7, true));
    showhintbutton->setAlignment(Qt::AlignCenter);
    showhintbutton->setFixedSize(40, bottomlineheight);
    showhintbutton->setAutoFillBackground(true);
    QPalette sp = showhintbutton->palette();
    sp.setColor(QPalette::Window, QColor(lxcolors::buttonfillhover));
    showhintbutton->setPalette(sp);
    showhintbutton->onpress = [this] {
        hints_.shown = true;
        displayhint();
    };
    VPshowbottomhint = showhintbutton;
    VPshowbottomhint->hide();
    line->addWidget(VPshowbottomhint);
    // The frameless window has no border to drag, so the grip in the bottom-right corner resizes
    // it.
    auto* grip = new QSizeGrip(VPbottomline);
    grip->setObjectName(QStringLiteral("VIresizeform"));
    line->addWidget(grip, 0, Qt::AlignBottom | Qt::AlignRight);
    v->addWidget(VPbottomline);
    // displayhint decides whether the hint row or the HINT label shows.
    VPtopbottomhint->hide();
}

// ---------------------------------------------------------------------------------
// Showing

void TVFmainform::showEvent(QShowEvent* event) {
    // The base class runs first; firstshow runs only on the first show, not on a show after
    // minimizing.
    QWidget::showEvent(event);
    if (!firstshown_) {
        firstshown_ = true;
        firstshow();
    }
}

// When an exit was already requested the window closes from the event loop, after the show has
// finished.
void TVFmainform::firstshow() {
    if (dm_.exitrequested) {
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    VPtopbottomhint->hide();
    // The tab strips are built once the window shows.
    buildtabstrip(Vpagecontrolright, strippanel_, Tstripkind::mainwindow);
    buildtabstrip(Vpagecontroladministration, adminstrippanel_, Tstripkind::statistics);
    drawribbon();

    // Sizes of at least 300 high and 400 wide, for a page not yet laid out; for w 1000 and h 600
    // viewer 1 starts at x 50 and y 30 with width 900 and height 150. These are only starting
    // places: the showcurrentelement below runs layoutpanels, which places the viewers.
    const int h = std::max(home_->height(), 300);
    const int w = std::max(home_->width(), 400);
    viewer1_ = new MyWindow(dm_, home_, w / 20, w - w / 10, h / 20, h / 4, 1);
    // The viewer asks the page, at paint time, whether it can paint the page picture under itself.
    viewer1_->pagebackdrop = [this] { return home_->backdropunder(viewer1_); };
    viewer1_->setObjectName(QStringLiteral("Vviewer1"));
    viewer2_ = new MyWindow(dm_, home_, w / 20, w - w / 10, h / 2, h / 4, 2);
    viewer2_->pagebackdrop = [this] { return home_->backdropunder(viewer2_); };
    viewer2_->setObjectName(QStringLiteral("Vviewer2"));
    // Only viewer 2 reports its painting; that report starts the ahead preparation.
    connect(viewer2_, &MyWindow::painted, this, &TVFmainform::viewerpainted);
    transcription_ =
        new MyTranscription(dm_, home_, QString(), w / 20, w - w / 10, h / 20 + h / 4 + 8, h / 4);
    transcription_->setObjectName(QStringLiteral("Vtranscription"));
    showcurrentelement();

    // The stored BASEID setting picks the base to open; a result of 0 or less opens none.
    startbase_ = choosestartbase(dm_, dm_.readsetting(QStringLiteral("BASEID")));
    // The ribbon stays disabled until the timer opens the base; preparestartbase is posted at 0
    // ms, so it runs before the 300 ms timeout.
    if (startbase_ > 0) {
        VIribbon->setEnabled(false);
        VIribbonright->setEnabled(false);
        VIribbonbutton->setEnabled(false);
        VTstartbase->start();
        QTimer::singleShot(0, this, &TVFmainform::preparestartbase);
    }
    // Context 1 is the HOME list; the manager uses 2, statistics 3 and a session 4.
    showbottomhint(1);
}

// Does nothing once the timer has ended, or with no start base.
void TVFmainform::preparestartbase() {
    // While the start base waits for its timer, read what opening it reads and load the
    // fonts its panels show in, so that it shows sooner when the timer ends: the database
    // then has its pages and tables at hand, and the fonts are loaded. Nothing read is
    // kept: the base is read afresh when it opens.
    if (startbase_ <= 0 || !VTstartbase->isActive()) return;
    // Reads the base's parameters, its elements and today's counts only to warm them up; all three
    // results are dropped.
    TBaseParameters base;
    getbaseparameters(dm_, base, startbase_);
    MyElements first(dm_);
    first.open(startbase_);
    SummaryCounts::read(dm_, startbase_, Clock::today());
    QList<QFont> fonts;
    for (const QWidget* panel : {Vinfopanel, Vdescriptionpanel})
        for (const QWidget* w : panel->findChildren<QWidget*>())
            if (!fonts.contains(w->font())) fonts.append(w->font());
    // leading() is called only to make each font load; its value is unused.
    for (const QFont& f : fonts) QFontMetricsF(f).leading();
    // An empty base has no first element to fit ahead.
    if (first.count() == 0) return;
    // Kept until startbasetimeout; prefitstartbase and resizeEvent use it while it is set.
    startfirst_ = Tstartfirst{base, first.current().element1, first.current().element2};
    prefitstartbase();
    // Laying out the description loads the fonts it is written in.
    if (!first.current().description.isEmpty()) {
        QTextDocument description;
        description.setDefaultFont(VREdescription->document()->defaultFont());
        rtftodocument(first.current().description, description);
        description.setTextWidth(std::max(1, VREdescription->viewport()->width()));
        description.size();
    }
}

// Runs only while the first element is known, the timer still runs and the viewers exist.
void TVFmainform::prefitstartbase() {
    if (!startfirst_ || !VTstartbase->isActive() || !viewer1_) return;
    // The page is hidden until the base opens and has not been laid out: a hidden widget
    // is laid out as it will show when it is rendered (here nothing is painted: the
    // region lies outside it). Once the base opens, the home page's hint line shows above
    // the bottom line when there are hints: the page is laid out with it (shown and hidden
    // again before anything paints).
    const bool hintline = hints_.shown && !hints_.list(1).isEmpty() && VPtopbottomhint->isHidden();
    if (hintline) VPtopbottomhint->show();
    // Rendering a region outside the page into a one-pixel image makes Qt lay out the hidden page
    // without painting anything.
    QImage none(1, 1, QImage::Format_ARGB32_Premultiplied);
    home_->render(&none, QPoint(), QRegion(-1, -1, 1, 1));
    if (hintline) VPtopbottomhint->hide();
    // Places are computed with the panels shown, since the base has at least one element.
    const Tviewerplaces at = viewerplaces(home_->width(), home_->height(), true);
    // Each viewer fits its text for the size it will have once the base opens.
    viewer1_->fitahead(startfirst_->element1, startfirst_->base, at.viewer1.size());
    viewer2_->fitahead(startfirst_->element2, startfirst_->base, at.viewer2.size());
}

// Clearing startfirst_ first stops resizeEvent from posting more prefits.
void TVFmainform::startbasetimeout() {
    startfirst_.reset();
    makebasecurrent(startbase_);
    applyinfocolors();
    VIribbon->setEnabled(true);
    VIribbonright->setEnabled(true);
    VIribbonbutton->setEnabled(true);
    // The help screen opens after the start base unless tips are disabled in the data module.
    if (!dm_.tipsdisabled) showhelpscreen();
}

void TVFmainform::makebasecurrent(int r) {
    // The background picture is loaded once, on the first call, not at construction.
    if (!backgroundloaded_) {
        backgroundloaded_ = true;
        loadbackground();
    }
    // -1 rechecks the current base: if its row in LXBASES is gone, the form returns to the no-base
    // state; if it still exists it is reloaded and its counts read again.
    if (r == -1) {
        if (dm_.currentbaseid != 0) {
            dm_.sharedquery1.open(QStringLiteral("SELECT ID FROM LXBASES WHERE ID=?"),
                                  {dm_.currentbaseid});
            const bool exists = !dm_.sharedquery1.eof();
            dm_.sharedquery1.close();
            if (!exists) {
                dm_.currentbaseid = 0;
                elements_.open(0);
                Vmainpanel->hide();
                Label1->show();
                drawbaselabel();
            }
        }
        if (dm_.currentbaseid != 0) {
            dm_.loadcurrentbase();
            drawbaselabel();
            recount();
        }
        return;
    }
    // Other results of zero or less, including -2, change nothing.
    if (r == -2 || r <= 0) return;

    // Opens the base's elements and loads its parameters, then shows the main panel over Label1.
    elements_.open(r);
    dm_.currentbaseid = r;
    dm_.loadcurrentbase();
    Vmainpanel->show();
    Label1->hide();
    drawbaselabel();
    dm_.sharedquery1.open(QStringLiteral("SELECT LEARNINGDIRECTION FROM LXBASES WHERE ID=?"), {r});
    // A stored learning direction of 1 selects direction 1; any other value selects 0.
    infodirection_ = dm_.sharedquery1.field("LEARNINGDIRECTION").asinteger() == 1 ? 1 : 0;
    dm_.sharedquery1.close();
    // The viewers exist only after the first show.
    if (viewer1_) {
        viewer1_->redrawtitle();
        viewer2_->redrawtitle();
    }
    // Places are computed before the element is shown, then the counts, the element and an open
    // statistics page are refreshed.
    layoutpanels();
    recount();
    showcurrentelement();
    refillstatistics(); // the settings dialog reloads the base after an import
}

void TVFmainform::showcurrentelement() {
    // A base counts only when both the data module and the element list have one.
    const bool hasbase = dm_.currentbaseid != 0 && elements_.baseid() != 0;
    const bool wereshown = panelsshown_;
    // The info and description panels show only for a base with elements; otherwise the
    // description is cleared.
    panelsshown_ = hasbase && elements_.count() > 0;
    showdescription(panelsshown_ ? elements_.current().description : QByteArray());
    Vinfopanel->setVisible(panelsshown_);
    Vdescriptionpanel->setVisible(panelsshown_);
    // Laying out repaints the whole page: only when the viewers' width changes.
    if (panelsshown_ != wereshown) layoutpanels();

    // The viewers and the transcription exist only after the first show.
    if (viewer1_) {
        viewer1_->setelementtext(elements_.element1text());
        viewer2_->setelementtext(elements_.element2text());
        transcription_->setelementtext(elements_.transcriptiontext());
    }
    // setbuttons runs before drawsummary since the summary reads the scroll bar's value and
    // maximum that setbuttons sets.
    setbuttons();
    refreshinfo();
    drawsummary();
    // Once this element is painted, the one a further move in the same direction brings.
    aheadforward_ = elements_.recno() >= aheadfrom_;
    aheadfrom_ = elements_.recno();
    // Consumed by fitahead after viewer 2 next paints.
    aheadwanted_ = viewer1_ && panelsshown_;
}

// Queued, so fitahead runs after the current paint has finished.
void TVFmainform::viewerpainted() {
    // Posted from within the paint: it runs after the painting is on the screen.
    if (aheadwanted_) QMetaObject::invokeMethod(this, &TVFmainform::fitahead, Qt::QueuedConnection);
}

// Runs at most once per showcurrentelement, since it clears the flag first; it does nothing during
// a session or while viewer 1 is hidden.
void TVFmainform::fitahead() {
    if (!aheadwanted_) return;
    aheadwanted_ = false;
    if (!viewer1_ || !viewer1_->isVisible() || dm_.sessionrunning) return;
    Myelement e;
    // When peek yields no neighbour, nothing is prepared.
    if (!elements_.peek(aheadforward_, e)) return;
    viewer1_->fitahead(e.element1);
    viewer2_->fitahead(e.element2);
    // The description is parsed ahead only when it is not empty and differs from the one already
    // prepared.
    if (!e.description.isEmpty() && e.description != descriptionaheadrtf_) {
        readdescription(e.description, *descriptionahead_);
        descriptionaheadrtf_ = e.description;
    }
}

// The default font is set before parsing so text without its own font uses the edit's font.
void TVFmainform::readdescription(const QByteArray& rtf, QTextDocument& doc) {
    doc.setDefaultFont(VREdescription->document()->defaultFont());
    rtftodocument(rtf, doc);
}

void TVFmainform::showdescription(const QByteArray& rtf) {
    // The same text as shown changes nothing.
    if (rtf == descriptionshownrtf_) return;
    QTextDocument* shown = VREdescription->document();
    if (rtf.isEmpty()) {
        VREdescription->clear();
    } else if (rtf == descriptionaheadrtf_) {
        descriptionahead_->setDefaultFont(shown->defaultFont());
        VREdescription->setDocument(descriptionahead_);
        descriptionahead_ = shown; // now holding the description shown before
        // The document now kept ahead is laid out for the viewport, like the one made in
        // buildinfopanel.
        descriptionahead_->documentLayout()->setPaintDevice(VREdescription->viewport());
        descriptionaheadrtf_ = descriptionshownrtf_;
    } else {
        // Any other text is parsed into the shown document.
        readdescription(rtf, *shown);
    }
    descriptionshownrtf_ = rtf;
}

// Used by the quick search's found signal; ignored while setbuttons is setting the scroll bar.
void TVFmainform::showelement(int id) {
    if (settingscrollbar_) return;
    if (elements_.gotoid(id)) showcurrentelement();
}

// The buttons are worked out from whether there is a base, the element count (0 without a base),
// the zero-based row and the sound text; buttons_ also gates the HOME keys in homekey.
void TVFmainform::setbuttons() {
    const bool hasbase = dm_.currentbaseid != 0;
    buttons_ = HomeButtons::compute(hasbase, hasbase ? elements_.count() : 0, elements_.recno() - 1,
                                    elements_.soundtext());
    VTBpreviouselement->setEnabled(buttons_.previous);
    VTBnextelement->setEnabled(buttons_.next);
    VTBremoveelement->setEnabled(buttons_.remove);
    VTBsearch->setEnabled(buttons_.search);
    VTBeditelement->setEnabled(buttons_.edit);
    VTBplayelement->setEnabled(buttons_.play);
    VTBaddelement->setEnabled(buttons_.add);

    const Myscrollbinding b = elements_.scrollbinding();
    // setRange and setValue emit valueChanged; the flag stops scrollbarmoved from moving the
    // element back while it is set.
    settingscrollbar_ = true;
    Vscrollbar->setRange(b.minimum, b.maximum);
    Vscrollbar->setValue(b.position);
    Vscrollbar->setEnabled(b.enabled);
    // A page step of a twentieth of the range, at least 1: a maximum of 100 gives 5, a maximum of
    // 10 gives 1.
    Vscrollbar->setPageStep(std::max(1, b.maximum / 20));
    settingscrollbar_ = false;
}

// Moves only when the value names another row and gotorow succeeds.
void TVFmainform::scrollbarmoved(int value) {
    if (settingscrollbar_) return;
    if (elements_.count() > 0 && value != elements_.recno() && elements_.gotorow(value))
        showcurrentelement();
}

// Fills the info panel for the chosen direction: that direction's state of the current element,
// the stage count from that direction's retaining options, and today's date.
void TVFmainform::refreshinfo() {
    const TBaseParameters& b = dm_.currentbase;
    VLinfocaption1->setText(b.set1name);
    VLinfocaption2->setText(b.set2name);
    VIdirection->setpair(infodirection_);
    VLinfolabel->setText(infonumber(elements_.recno()));
    const Infopaneltexts t =
        Infopaneltexts::compute(elements_.current().state[infodirection_],
                                dm_.retainingoptions[infodirection_].countofstages, Clock::today());
    VLinfostatus->setText(t.status);
    VLinfocurrentstage->setText(t.stage);
    VLinfonextactivity->setText(t.nextactivity);
    VLinforepetition->setText(t.repetition);
    progress_ = t.progress;
    // The progress value is kept in progress_ as well as shown by the bar.
    VIprogressbar->setvalue(progress_);
}

// Toggles 0 and 1, then refills only the info panel.
void TVFmainform::switchinfodirection() {
    infodirection_ = 1 - infodirection_;
    refreshinfo();
}

// Without a base the counts are all empty ones.
void TVFmainform::recount() {
    counts_ = dm_.currentbaseid ? SummaryCounts::read(dm_, dm_.currentbaseid, Clock::today())
                                : SummaryCounts();
    drawsummary();
}

QString TVFmainform::summaryline() const {
    // The scroll bar keeps a range of 1 to 1 for an empty base: it has no element 1.
    const bool empty = elements_.count() == 0;
    // For an empty base both numbers are 0 rather than the scroll bar's 1 and 1.
    return summarytext(empty ? 0 : Vscrollbar->value(), empty ? 0 : Vscrollbar->maximum(),
                       dm_.currentbase.set1name, dm_.currentbase.set2name, counts_);
}

QString TVFmainform::bottomlinetext() const {
    // During a session the session's own status fills the line.
    if (dm_.sessionrunning) return sessionstatus_;
    // On the manager page with a status, the title and the status are separated by six spaces.
    if (Vpagecontrolright->currentWidget() == VTSorganizer && !managerstatus_.isEmpty())
        return bottomtitle_ + QStringLiteral("      ") + managerstatus_;
    // Any other non-HOME page shows its title; HOME and a page without a title show the summary
    // when a base is current, else nothing.
    if (Vpagecontrolright->currentWidget() != VTShome && !bottomtitle_.isEmpty())
        return bottomtitle_;
    return dm_.currentbaseid != 0 ? summaryline() : QString();
}

void TVFmainform::drawsummary() {
    // Always in an 8-point version of the form's font.
    VIbottomline->setline(bottomlinetext(), sizedfont(font(), 8));
}

void TVFmainform::drawribbon() {
    // The ribbon is drawn as high as its right-end picture so the two join.
    const int height = chromepicture(QStringLiteral("ribbonright")).height();
    const QPixmap ribbon = ::drawribbon(QStringLiteral("Select base"), font(), height);
    VIribbon->setPixmap(ribbon);
    // The ribbon sits at (8, 4), the right end just after it and the button 5 pixels further: a
    // ribbon 120 wide ends at x 127, so the right end starts at 128 and, if 20 wide, the button
    // sits at 153.
    VIribbon->setGeometry(8, 4, ribbon.width(), ribbon.height());
    VIribbonright->setGeometry(VIribbon->geometry().right() + 1, 4, VIribbonright->pixmap().width(),
                               VIribbonright->pixmap().height());
    VIribbonbutton->move(VIribbonright->geometry().right() + 1 + 5, 4);
}

void TVFmainform::drawbaselabel() {
    // Hidden without a base or while the main panel is hidden.
    if (!Vmainpanel->isVisible() || dm_.currentbaseid == 0) {
        VIbaselabel->hide();
        return;
    }
    QPixmap background = chromepicture(QStringLiteral("titlelarge"));
    // Drawn on the large title picture so it blends with the strip.
    const QPixmap label = ::drawbaselabel(QStringLiteral("Current base: ") + dm_.currentbase.name,
                                          font(), background);
    VIbaselabel->setPixmap(label);
    // Centred horizontally on the title strip, 4 pixels from its top; resizeEvent calls this again
    // to keep it centred.
    VIbaselabel->setGeometry((Vheadpanel->width() - label.width()) / 2, 4, label.width(),
                             label.height());
    VIbaselabel->show();
    // Raised above the strip's other children.
    VIbaselabel->raise();
}

void TVFmainform::applyinfocolors() {
    // The stored info colours are converted by tocolor.
    const QColor back = tocolor(dm_.infobackground);
    const QColor text = tocolor(dm_.infofontcolor);
    // Window colours the panels; Base colours the text edit's background.
    for (QWidget* w : {VPoptionspanel, VPoptionspaneltop, VPdescription,
                       static_cast<QWidget*>(VREdescription)}) {
        QPalette p = w->palette();
        p.setColor(QPalette::Window, back);
        p.setColor(QPalette::Base, back);
        w->setPalette(p);
    }
    // Only labels inside VPoptionspanel take the text colour; VLdescription sits in VPdescription
    // and keeps its own.
    for (QLabel* l : VPoptionspanel->findChildren<QLabel*>()) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, text);
        l->setPalette(p);
    }
    QPalette bar = VIprogressbar->palette();
    bar.setColor(QPalette::WindowText, text);
    VIprogressbar->setPalette(bar);
}

void TVFmainform::loadbackground() {
    // A setting of "0" or "-", or a path that is no file, keeps the built-in background.
    const QString file = dm_.readsetting(QStringLiteral("BACKGROUND")).trimmed();
    if (file == QLatin1String("0") || file == QLatin1String("-") || !QFileInfo(file).isFile())
        return;
    QImageReader reader(file);
    const QString suffix = QFileInfo(file).suffix().toLower();
    // JPEG files are read with the format set and quality 100.
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg")) {
        reader.setFormat("jpeg");
        reader.setQuality(100);
    }
    const QImage image = reader.read();
    // An unreadable picture leaves the page unchanged.
    if (image.isNull()) return;
    home_->setpicture(QPixmap::fromImage(image));
    // The viewers are told the picture changed, since it may let the window show through.
    for (MyWindow* viewer : {viewer1_, viewer2_})
        if (viewer) viewer->updateopaque();
}

TVFmainform::Tviewerplaces TVFmainform::viewerplaces(int W, int H, bool panels) const {
    // The viewers are W - W/10 wide, less another third when the panels show. For W 1200 and H 800
    // with panels: width 680, the first place (60, 40), the second just below it at y 248, the
    // third at y 400 and 313 high (400 - 62 - 25).
    const int V = panels ? W - W / 10 - W / 3 : W - W / 10;
    return {QRect(W / 20, H / 20, V, H / 4), QRect(W / 20, H / 20 + H / 4 + 8, V, H / 4),
            QRect(W / 20, H / 2, V, std::max(1, H / 2 - toolpanelheight - 25))};
}

void TVFmainform::layoutpanels() {
    // Called by the page's resize, which can happen before buildhome has set home_.
    if (!home_) return;
    const int W = home_->width();
    const int H = home_->height();
    // The tool panel spans the page's bottom toolpanelheight pixels.
    VPtoolbuttons->setGeometry(0, H - toolpanelheight, W, toolpanelheight);
    if (viewer1_) {
        const Tviewerplaces at = viewerplaces(W, H, panelsshown_);
        // place takes x, width, y and height in that order.
        const auto place = [](auto* w, const QRect& r) { w->place(r.x(), r.width(), r.y(), r.height()); };
        place(viewer1_, at.viewer1);
        place(transcription_, at.transcription);
        place(viewer2_, at.viewer2);
    }
    // The panels take the right third: for W 1200 and H 800 the info panel starts at x 794 and y
    // 23 and is 390 wide; the description starts at y 249 and is 464 high, never less than 20.
    // Hidden panels are placed too.
    Vinfopanel->setGeometry(2 * W / 3 - 6, H / 20 - 17, W / 3 - 10, infopanelheight);
    const int dtop = infopanelheight + H / 20 + 3;
    Vdescriptionpanel->setGeometry(2 * W / 3 - 6, dtop, W / 3 - 10,
                                   std::max(20, H - toolpanelheight - 25 - dtop));
    // Repaints the whole page, including the panels' shadows.
    home_->update();
}

void TVFmainform::resizeEvent(QResizeEvent* event) {
    // While the start base waits, its fit is redone for the new size after the resize has been
    // handled.
    QWidget::resizeEvent(event);
    // (A window manager maximizes the window after it first shows.)
    if (startfirst_)
        QMetaObject::invokeMethod(this, &TVFmainform::prefitstartbase, Qt::QueuedConnection);
    // The base label is centred again, the bottom line redrawn at the new width and the hint row
    // rechecked.
    drawbaselabel();
    drawsummary();
    displayhint();
}

// ---------------------------------------------------------------------------------
// Pages

void TVFmainform::pagechanged(int index) {
    // Any tab change hides a hover hint.
    hidehint();
    QWidget* page = Vpagecontrolright->widget(index);
    // HOME is finished by showhome, which eventFilter runs on the page's Show event.
    if (page == VTShome) return; // its show event does the rest
    // The ribbon is shown only on HOME.
    VIribbon->hide();
    VIribbonright->hide();
    VIribbonbutton->hide();
    // The manager page opens the organizer, sets its title and shows hint list 2.
    if (page == VTSorganizer) {
        showmanager();
        bottomtitle_ = QStringLiteral(" Manager");
        showbottomhint(2);
    } else {
        // STATISTICS refills for the sub-page already chosen.
        statisticspagechanged(Vpagecontroladministration->currentIndex());
    }
    drawsummary();
}

void TVFmainform::statisticspagechanged(int index) {
    // Does nothing while STATISTICS is not the current main tab.
    if (Vpagecontrolright->currentWidget() != VTSadministration) return;
    static const QStringList titles = {
        QStringLiteral(" Sessions"), QStringLiteral(" Difficult elements"),
        QStringLiteral(" Repetitions"), QStringLiteral(" Pie diagram"),
        QStringLiteral(" General summary")};
    // The title follows the page order set in the constructor; an index outside the list, such as
    // -1, gives an empty title.
    bottomtitle_ = titles.value(index);
    showbottomhint(3);
    drawsummary();
    // The title and hint list 3 are set before the page is filled.
    statistics_->showpage(index);
}

void TVFmainform::refillstatistics() {
    // Only the visible statistics page is refilled; another one is filled when its page is shown.
    if (Vpagecontrolright->currentWidget() == VTSadministration) statistics_->refillcurrent();
}

void TVFmainform::quickinfo() {
    TUFsummary summary(dm_, this);
    summary.prepare(dm_.currentbaseid);
    // A chosen base with a positive id becomes current.
    if (rundialog(summary) == TUFsummary::resultchange && summary.chosenid() > 0)
        makebasecurrent(summary.chosenid());
}

void TVFmainform::showhome() {
    // The ribbon returns and the page title is cleared so the bottom line shows the summary.
    VIribbon->show();
    VIribbonright->show();
    VIribbonbutton->show();
    bottomtitle_.clear();
    // After a session or the organizer changed elements the base is read anew at its first
    // element; otherwise the element is resynced to the scroll bar's row, except while setbuttons
    // is setting it.
    if (refreshneeded_) {
        elements_.open(elements_.baseid()); // read anew, at the first element
        refreshneeded_ = false;
        recount();
        showcurrentelement();
    } else if (!settingscrollbar_) {
        if (elements_.count() > 0) elements_.gotorow(Vscrollbar->value());
        showcurrentelement();
    }
    // Hint list 1, then the panels are placed again and the base label redrawn.
    showbottomhint(1);
    layoutpanels();
    drawbaselabel();
    // Turns the HOME keys on; the page's Hide event turns them off.
    dm_.homekeysactive = true;
}

// ---------------------------------------------------------------------------------
// Bottom-line hints

void TVFmainform::showbottomhint(int context) {
    // Advances hint list context to its next hint and makes it current.
    hints_.next(context);
    displayhint();
}

void TVFmainform::displayhint() {
    // Hints may be asked for before buildbottom has made the row.
    if (!VPtopbottomhint) return;
    const int c = hints_.context();
    const bool nolist = c < 1 || c > BottomHints::listcount || hints_.list(c).isEmpty();
    // Without a visible main panel or a valid non-empty list for the context, neither the row nor
    // the HINT label shows.
    if (!Vmainpanel->isVisible() || nolist) {
        VPtopbottomhint->hide();
        VPshowbottomhint->hide();
        return;
    }
    const QString text = hints_.current().trimmed();
    // An empty hint or closed hints leave only the HINT label.
    if (text.isEmpty() || !hints_.shown) {
        VPtopbottomhint->hide();
        VPshowbottomhint->show();
        return;
    }
    VLbottomhint->setText(QStringLiteral("hint: ") + text);
    VPshowbottomhint->hide();
    VPtopbottomhint->show();
}

// ---------------------------------------------------------------------------------
// Commands

int TVFmainform::rundialog(QDialog& dialog) {
    const bool keys = dm_.homekeysactive;
    dm_.homekeysactive = false;
    hidehint();
    const int result = dialog.exec();
    dm_.homekeysactive = keys;
    return result;
}

// The same key handling as rundialog, around a plain prompt.
void TVFmainform::notavailable() {
    hidehint();
    const bool keys = dm_.homekeysactive;
    dm_.homekeysactive = false;
    dm_.showprompt(false, notavailabletext);
    dm_.homekeysactive = keys;
}

void TVFmainform::openbasemanager() {
    hidehint();
    // Loaded with the current base selected in its tree.
    TVformmanagebases manager(dm_, this);
    manager.loadtree(dm_.currentbaseid);
    // Just below the ribbon, at its left end.
    manager.move(VIribbon->mapToGlobal(QPoint(VIribbon->x(), VIribbon->height() + 1)));
    rundialog(manager);
    // The manager's result decides, by makebasecurrent's rules: a positive id opens that base, -1
    // rechecks the current one, other values change nothing.
    makebasecurrent(manager.baseresult());
    // Colours are reapplied after the dialog.
    applyinfocolors();
}

// Runs the element editor for the current base, with the HOME keys off and hover hints hidden;
// returns whether it saved.
bool TVFmainform::runeditor(Myelement& record, bool isnew) {
    const bool keys = dm_.homekeysactive;
    dm_.homekeysactive = false;
    hidehint();
    const bool ok = TVFeditelements::edit(dm_, this, record, isnew, dm_.currentbaseid, true);
    dm_.homekeysactive = keys;
    return ok;
}

void TVFmainform::addelementcommand() {
    // Without a base nothing happens.
    if (dm_.currentbaseid == 0) return;
    Myelement e;
    if (runeditor(e, true)) elements_.append(e);
    // Read anew (another copy may have added too), at the last element.
    elements_.open(elements_.baseid());
    elements_.last();
    showcurrentelement();
    recount();
    showbottomhint(1);
}

void TVFmainform::editelementcommand() {
    // An empty element list has nothing to edit.
    if (elements_.isempty()) return;
    Myelement e = elements_.current();
    // The element is refreshed and counts reread whether or not the editor saved.
    if (runeditor(e, false)) elements_.update(e);
    showcurrentelement();
    recount();
}

void TVFmainform::removeelementcommand() {
    if (elements_.isempty()) return;
    hidehint();
    // Removes only after the user confirms.
    if (!dm_.showprompt(
            true, QStringLiteral("Do you really want to remove currently displayed element ?")))
        return;
    elements_.remove();
    showcurrentelement();
    recount();
}

void TVFmainform::playsoundcommand() {
    // Plays the current element's sound text.
    hidehint();
    sound_->play(elements_.soundtext());
}

void TVFmainform::learncommand() {
    hidehint();
    // Without a base or elements the user is told so and no session starts.
    if (dm_.currentbaseid == 0 || elements_.count() == 0) {
        dm_.showprompt(false,
                       QStringLiteral("There is no elements in the currently active base ! "));
        return;
    }
    TVFlearningstartoptions start(dm_, this);
    // Only an accepted start dialog starts the session.
    if (rundialog(start) == QDialog::Accepted) startsession();
}

void TVFmainform::startsession() {
    // The ribbon is hidden for the session; showhome shows it again.
    VIribbon->hide();
    VIribbonright->hide();
    VIribbonbutton->hide();
    // The session page is created once and reused by later sessions.
    if (!session_) {
        session_ = new TVFlearning(dm_, *sound_, Vtabsheetleft);
        auto* layout = new QVBoxLayout(Vtabsheetleft);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(session_);
        connect(session_, &TVFlearning::finished, this, &TVFmainform::sessionfinished);
        // The session's status replaces the bottom line's text while it runs.
        connect(session_, &TVFlearning::statuschanged, this, [this](const QString& text) {
            sessionstatus_ = text;
            drawsummary();
        });
        // The session picks the hint list to show, and any change it makes to elements makes the
        // next HOME show read the base anew.
        connect(session_, &TVFlearning::hintcontext, this, &TVFmainform::showbottomhint);
        connect(session_, &TVFlearning::elementschanged, this, &TVFmainform::setrefreshneeded);
    }
    // The session gets the page picture each time, null for the built-in background.
    session_->setbackground(home_->picture());
    sessionstatus_.clear();
    // sessionrunning is set before the page switch, so the key filter and the bottom line already
    // act for the session.
    dm_.sessionrunning = true;
    Vmainpagecontrol->setCurrentWidget(Vtabsheetleft);
    // Hint list 4 is shown before the session starts.
    showbottomhint(4);
    session_->start();
}

void TVFmainform::sessionfinished(int direction) {
    // The direction the session used becomes the info panel's: 1 stays 1, any other value gives 0.
    dm_.sessionrunning = false;
    infodirection_ = direction == 1 ? 1 : 0;
    // Set before the page switch, so showhome, run by the page's Show event, reads the base anew.
    refreshneeded_ = true;
    // Showing the right-hand page shows HOME again, which reads the base anew.
    Vmainpagecontrol->setCurrentWidget(Vtabsheetright);
    if (Vpagecontrolright->currentWidget() != VTShome) Vpagecontrolright->setCurrentWidget(VTShome);
    drawsummary();
}

void TVFmainform::quicksearchcommand() {
    // An empty element list has nothing to search.
    if (elements_.isempty()) return;
    TVFquicksearch search(dm_, elements_.currentid(), this);
    // A found element is shown through showelement while the dialog stays open.
    connect(&search, &TVFquicksearch::found, this, &TVFmainform::showelement);
    rundialog(search);
}

// The manager is created on the first showing of its page and opened again on every one.
void TVFmainform::showmanager() {
    // The organizer fills the manager page and reports its status and element changes to the form.
    if (!organizer_) {
        organizer_ = new TVorganizer(dm_, VTSorganizer);
        auto* layout = new QVBoxLayout(VTSorganizer);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(organizer_);
        organizer_->show();
        connect(organizer_, &TVorganizer::statuschanged, this, [this](const QString& text) {
            managerstatus_ = text;
            drawsummary();
        });
        connect(organizer_, &TVorganizer::elementschanged, this, &TVFmainform::setrefreshneeded);
    }
    // Every showing of the page opens the organizer again.
    organizer_->open();
}

void TVFmainform::opensettings() {
    TVFgeneraloptions settings(dm_, this);
    // A new background is applied at once, while the dialog is still open.
    connect(&settings, &TVFgeneraloptions::backgroundchanged, this,
            [this](const QImage& picture) { home_->setpicture(QPixmap::fromImage(picture)); });
    settings.prepare();
    const int result = rundialog(settings);
    // After a change or an import the current base is reloaded; otherwise only its counts are
    // reread.
    if ((result == TVFgeneraloptions::resultchanged || settings.importcompleted()) &&
        dm_.currentbaseid > 0)
        makebasecurrent(dm_.currentbaseid);
    else
        recount();
    applyinfocolors();
    // A restore asks for a restart: the window closes without asking.
    if (result == TVFgeneraloptions::resultrestart) {
        // A restore was requested: the next start puts the backup in place.
        dm_.exitconfirmed = true;
        close();
    }
}

void TVFmainform::showhelpscreen() {
    // The pointer to the dialog on the stack blocks a second help screen while one is open, for
    // example from F1, and is cleared before the dialog goes away.
    if (helpscreen_) return;
    TVFtip help(dm_, this);
    helpscreen_ = &help;
    help.prepare();
    rundialog(help);
    helpscreen_ = nullptr;
}

void TVFmainform::showabout() {
    TVFabout about(dm_, this);
    rundialog(about);
}

void TVFmainform::togglemaximized() {
    hidehint();
    // The normal bounds saved before maximizing are restored; the button shows picture pair 1 when
    // normal and 2 when maximized.
    if (isMaximized()) {
        showNormal();
        setGeometry(normalbounds_);
        VImaximize->setpair(1);
    } else {
        normalbounds_ = geometry();
        showMaximized();
        VImaximize->setpair(2);
    }
}

// ---------------------------------------------------------------------------------
// Keys and closing

bool TVFmainform::homekey(int key) {
    // Every listed key is consumed even when its button is disabled; other keys return false and
    // go on to their widget.
    switch (key) {
    case Qt::Key_Left:
        if (buttons_.previous && elements_.prior()) showcurrentelement();
        return true;
    case Qt::Key_Right:
        if (buttons_.next && elements_.next()) showcurrentelement();
        return true;
    // Home and End jump to the first and last element, gated by the previous and next buttons.
    case Qt::Key_Home:
        if (buttons_.previous && elements_.first()) showcurrentelement();
        return true;
    case Qt::Key_End:
        if (buttons_.next && elements_.last()) showcurrentelement();
        return true;
    // Insert adds, Return or Enter edit, Delete removes, each only while its button is enabled.
    case Qt::Key_Insert:
        if (buttons_.add) addelementcommand();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (buttons_.edit) editelementcommand();
        return true;
    case Qt::Key_Delete:
        if (buttons_.remove) removeelementcommand();
        return true;
    default:
        return false;
    }
}

bool TVFmainform::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses to widgets of this window count, and only while no modal dialog runs.
    if (event->type() == QEvent::KeyPress && QApplication::activeModalWidget() == nullptr) {
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && w->window() == this) {
            auto* key = static_cast<QKeyEvent*>(event);
            // F1 opens help in any state, even during a session.
            if (key->key() == Qt::Key_F1) {
                showhelpscreen();
                return true;
            }
            // A running session gets the key first.
            if (dm_.sessionrunning && session_ && session_->keyhandler(key)) return true;
            // The HOME keys need the keys to be on, no session, the HOME page, a current base and
            // no modifier.
            if (dm_.homekeysactive && !dm_.sessionrunning &&
                Vpagecontrolright->currentWidget() == VTShome && Vmainpanel->isVisible() &&
                key->modifiers() == Qt::NoModifier && homekey(key->key()))
                return true;
        }
    }
    // Key releases go only to a running session, under the same window and dialog conditions.
    if (event->type() == QEvent::KeyRelease && dm_.sessionrunning && session_ &&
        QApplication::activeModalWidget() == nullptr) {
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && w->window() == this && session_->keyhandler(static_cast<QKeyEvent*>(event)))
            return true;
    }
    // The HOME page's Show and Hide events arrive through the application-wide filter.
    if (watched == VTShome && event->type() == QEvent::Show) showhome();
    if (watched == VTShome && event->type() == QEvent::Hide) dm_.homekeysactive = false;
    // A press in the description moves focus to the HOME page, so the text edit does not keep it.
    if (watched == VREdescription->viewport() && event->type() == QEvent::MouseButtonPress) {
        VTShome->setFocus();
    }
    // The event is never consumed here; it goes on to its target.
    return QWidget::eventFilter(watched, event);
}

void TVFmainform::closeEvent(QCloseEvent* event) {
    // Asks only when the exit is neither confirmed nor requested; during a session the session's
    // exit command asks and shows its summary.
    if (!dm_.exitconfirmed && !dm_.exitrequested) {
        hidehint();
        // In a session its own EXIT asks; its summary comes before the window closes.
        const bool confirmed =
            dm_.sessionrunning && session_
                ? session_->exitcommand()
                : dm_.showprompt(true, QStringLiteral("Are you sure you want to exit ?"));
        // A refusal keeps the window open.
        if (!confirmed) {
            event->ignore();
            return;
        }
        dm_.exitconfirmed = true;
    }
    // The filter is removed before the settings are written, so no more keys are routed.
    qApp->removeEventFilter(this);
    hidehint();
    // Saves the position of each hint list 1 to listcount and whether hints are closed.
    QList<int> positions;
    for (int c = 1; c <= BottomHints::listcount; ++c)
        positions << hints_.position(c);
    dm_.writeexitsettings(positions, !hints_.shown);
    event->accept();
}

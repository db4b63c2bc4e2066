/*
 * Builds drawn tab strips that stand in for a QTabWidget's hidden tab bar. buildtabstrip hides the
 * bar, deletes any strip built before on the panel and creates a TVtabstrip over the panel. The
 * strip makes one TVtab per page and lines them up packed left or right, placing them again
 * whenever the panel is resized. A tab paints itself from the page control's current index and the
 * mouse, shows its caption's hover text through the shared hint, and a left click makes its page
 * current through the strip.
 */
#include "mainwindow/ui/Utabstrip.h"

#include "mainwindow/ui/Uhint.h"

#include <QEvent>
#include <QFrame>
#include <QMouseEvent>
#include <QPainter>
#include <QTabBar>
#include <QTabWidget>

// Only the main window's strip packs right; every other kind packs left.
Ttabpacking strippacking(Tstripkind kind) {
    return kind == Tstripkind::mainwindow ? Ttabpacking::right : Ttabpacking::left;
}

// Function-local statics, so the returned references stay valid for the whole run; kinds without a
// table get the empty one, whose lookups give an empty text and so no hint.
const QHash<QString, QString>& tabhinttexts(Tstripkind kind) {
    static const QHash<QString, QString> mainwindow = {
        {QStringLiteral("HOME"), QStringLiteral("Start page")},
        {QStringLiteral("MANAGER"),
         QStringLiteral("Organize (copy, move, remove etc) your elements in your bases.")},
        {QStringLiteral("STATISTICS"),
         QStringLiteral("Check statistics concerning your learning progress")},
    };
    static const QHash<QString, QString> statistics = {
        {QStringLiteral("GENERAL"),
         QStringLiteral("General information about currently active base.")},
        {QStringLiteral("PIE DIAGRAM"),
         QStringLiteral("Charts represented count of repetitions, learned elements etc. in "
                        "currently active base.")},
        {QStringLiteral("REPETITIONS"), QStringLiteral("Tables showing planned repetitions.")},
        {QStringLiteral("DIFFICULT ELEMENTS"),
         QStringLiteral("Tables showing elements difficult to remember.")},
        {QStringLiteral("SESSIONS"),
         QStringLiteral("Tables showing statistics of your learning sessions.")},
    };
    static const QHash<QString, QString> settings = {
        {QStringLiteral("GENERAL"), QStringLiteral("General settings.")},
        {QStringLiteral("IMPORT / EXPORT"), QStringLiteral("Import, export creators.")},
        {QStringLiteral("ADMINISTRATION"),
         QStringLiteral("Backup, restore database. Manage user accounts.")},
    };
    static const QHash<QString, QString> none;
    switch (kind) {
    case Tstripkind::mainwindow:
        return mainwindow;
    case Tstripkind::statistics:
        return statistics;
    case Tstripkind::settings:
        return settings;
    default:
        return none;
    }
}

// --- a tab

TVtab::TVtab(TVtabstrip* strip, int page, const QString& caption, QWidget* parent)
    : QWidget(parent), strip_(strip), page_(page), caption_(caption) {
    setObjectName(QStringLiteral("VItab%1").arg(page));
    setAccessibleName(caption);
    setAccessibleDescription(strip->hinttext(caption));
}

// Active follows the page control, not a stored flag: a page change made elsewhere shows once the
// tabs repaint. With the page control gone a tab is only hovered or resting.
Ttabstate TVtab::state() const {
    const QTabWidget* pages = strip_->pagecontrol();
    if (pages && pages->currentIndex() == page_) return Ttabstate::active;
    return hovered_ ? Ttabstate::hovered : Ttabstate::resting;
}

void TVtab::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QTabWidget* pages = strip_->pagecontrol();
    drawtab(p, rect(), caption_, pages ? pages->font() : font(), state(), strip_->packing());
}

void TVtab::enterEvent(QEnterEvent*) {
    hovered_ = true;
    update();
    const QString text = strip_->hinttext(caption_);
    if (text.isEmpty()) return;
    const QPoint topleft = mapToGlobal(QPoint(0, 0));
    // The hint gets the tab's global left edge and two y values 5 pixels outside it: a tab at
    // global y 100 and 24 high passes 95 and 129.
    showhintat(topleft.x(), topleft.y() - 5, topleft.y() + height() + 5, caption_, text);
}

void TVtab::leaveEvent(QEvent*) {
    hovered_ = false;
    // Hides only when entering could have shown a hint, matching enterEvent's early return on an
    // empty text.
    if (!strip_->hinttext(caption_).isEmpty()) hidehint();
    update();
}

void TVtab::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    hidehint();
    strip_->activate(page_);
}

// --- the strip

TVtabstrip::TVtabstrip(QTabWidget* pagecontrol, QWidget* panel, Ttabpacking packing,
                       const QHash<QString, QString>& hinttexts)
    : QWidget(panel), pagecontrol_(pagecontrol), packing_(packing), hinttexts_(hinttexts) {
    setObjectName(QStringLiteral("TVtabstrip"));
    // Walking backwards and prepending leaves tabs_ in page order 0, 1, …, count-1.
    for (int i = pagecontrol->count() - 1; i >= 0; --i)
        tabs_.prepend(new TVtab(this, i, pagecontrol->tabText(i), this));
    // Watching the panel's resizes keeps the strip covering it and the tabs packed against the
    // right edge.
    panel->installEventFilter(this);
    // Repaints every tab when the page changes from anywhere, not only through activate().
    connect(pagecontrol, &QTabWidget::currentChanged, this, [this] {
        for (TVtab* tab : std::as_const(tabs_))
            tab->update();
    });
    placetabs();
}

QRect TVtabstrip::tabsarea() const {
    if (tabs_.isEmpty()) return {};
    // Empty when there are no tabs.
    return QRect(tabs_.first()->geometry().topLeft(), tabs_.last()->geometry().bottomRight());
}

void TVtabstrip::activate(int page) {
    // pagecontrol_ is a QPointer, so after the page control is deleted this only repaints.
    if (pagecontrol_) pagecontrol_->setCurrentIndex(page);
    for (TVtab* tab : std::as_const(tabs_))
        tab->update();
}

void TVtabstrip::placetabs() {
    QWidget* panel = parentWidget();
    setGeometry(panel->rect());
    // Each tab is its caption's advance plus 12 pixels. Captions of 40 and 60 on a 300-wide strip
    // packed right give a total of 124, so the tabs sit at x 176 (52 wide) and 228 (72 wide).
    const QFontMetrics fm(pagecontrol_ ? pagecontrol_->font() : font());
    int total = 0;
    for (TVtab* tab : std::as_const(tabs_))
        total += fm.horizontalAdvance(tab->caption()) + 12;
    int x = packing_ == Ttabpacking::left ? 0 : width() - total;
    for (TVtab* tab : std::as_const(tabs_)) {
        const int w = fm.horizontalAdvance(tab->caption()) + 12;
        tab->setGeometry(x, 0, w, height());
        x += w;
    }
    update();
}

bool TVtabstrip::eventFilter(QObject* watched, QEvent* event) {
    // The event still goes on, so the panel handles its own resize as well.
    if (watched == parentWidget() && event->type() == QEvent::Resize) placetabs();
    return QWidget::eventFilter(watched, event);
}

void TVtabstrip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(lxcolors::tabpanel));
    // The filler leaves the bottom row, so a panel-coloured line runs along the strip.
    p.fillRect(QRect(0, 0, width(), height() - 1), QColor(lxcolors::tabfiller));
}

TVtabstrip* buildtabstrip(QTabWidget* pagecontrol, QWidget* panel, Tstripkind kind) {
    // Either pointer missing: nothing is hidden or built and null is returned.
    if (!pagecontrol || !panel) return nullptr;
    pagecontrol->tabBar()->hide();
    if (auto* frame = qobject_cast<QFrame*>(panel)) frame->setFrameShape(QFrame::NoFrame);
    // Direct children only, so strips on panels nested inside this one stay.
    for (TVtabstrip* old : panel->findChildren<TVtabstrip*>(Qt::FindDirectChildrenOnly))
        delete old;
    auto* strip = new TVtabstrip(pagecontrol, panel, strippacking(kind), tabhinttexts(kind));
    strip->show();
    return strip;
}

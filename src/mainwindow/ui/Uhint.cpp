/*
 * Shows delayed hint pop-ups. One TVhints object, made on first use, records the place and text of
 * the latest request and starts a 1.5-second timer. When it fires, showpending lays the hint out
 * on a work area (layouthint, placebelow) and shows the single TVhintpopup window. hidehint stops
 * the timer and hides the pop-up. Both do nothing while the bound data module has hints disabled.
 * The free functions forward to that object, and sethoverhint attaches an event filter that drives
 * showing and hiding from a plain widget's events.
 */
#include "mainwindow/ui/Uhint.h"

#include "app/Udatamodule.h"
#include "mainwindow/ui/lxdraw.h"
#include "mainwindow/wraptext.h"

#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QTimer>

QFont hintcaptionfont() {
    return sizedfont(QApplication::font(), 12, true);
}

QFont hinttextfont() {
    return sizedfont(QApplication::font(), 10);
}

Thintlayout layouthint(int x, int toplimit, int bottomlimit, const QString& caption,
                       const QString& text, const QRect& workarea) {
    Thintlayout result;
    // 180 pixels is the minimum width. A caption that nearly fills it widens the window: a caption
    // 200 wide gives 202.
    int width = 180;
    const QFontMetrics captionmetrics(hintcaptionfont());
    const int cw = captionmetrics.horizontalAdvance(caption);
    const int ch = captionmetrics.height();
    if (cw >= width - 2) width = cw + 2;

    const QFontMetrics textmetrics(hinttextfont());
    // The text wraps 2 pixels narrower than the window, for the 1-pixel frame on each side that
    // paintEvent draws.
    const Twrappedtext wrapped = wraptext(text, width - 2, textmetrics);
    const int th = wrapped.height;
    // The height adds 10 pixels to the caption and text heights.
    const int height = ch + th + 10;

    result.window = QRect(placebelow(x, toplimit, bottomlimit, QSize(width, height), workarea, 5),
                          QSize(width, height));
    result.captionheight = ch;
    result.lineheight = textmetrics.height();
    result.lines = wrapped.lines;
    return result;
}

QPoint placebelow(int x, int toplimit, int bottomlimit, QSize size, const QRect& workarea,
                  int rightmargin) {
    const int arearight = workarea.x() + workarea.width();
    const int areabottom = workarea.y() + workarea.height();
    // Pulls the window left so its right edge stays the margin inside the area. Example: area 0 to
    // 1920, x 1800, width 180, margin 5: 1985 is past 1920, so x becomes 1735. The left edge then
    // wins over this.
    if (x + size.width() + rightmargin > arearight) x = arearight - size.width() - rightmargin;
    x = std::max(x, workarea.x());
    const int roombelow = areabottom - bottomlimit - 1;
    // Goes below bottomlimit when there is room, otherwise ends at toplimit, above it.
    int top = roombelow < size.height() ? toplimit - size.height() : bottomlimit;
    // Room neither below nor above: as far up as the work area lets it.
    if (top < workarea.y()) top = std::max(workarea.y(), areabottom - size.height());
    return QPoint(x, top);
}

// --- the pop-up window

TVhintpopup::TVhintpopup()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowDoesNotAcceptFocus) {
    setObjectName(QStringLiteral("TVhintpopup"));
    // Shown without activation, so the control under the mouse keeps the focus.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
}

void TVhintpopup::sethint(const QString& caption, const Thintlayout& layout) {
    caption_ = caption;
    layout_ = layout;
    setAccessibleName(caption);
    setAccessibleDescription(layout.lines.join(QLatin1Char(' ')));
    setGeometry(layout.window);
    update();
}

void TVhintpopup::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(lxcolors::hintframe));
    // The text picture sits 1 pixel inside each edge.
    const QRect picture = rect().adjusted(1, 1, -1, -1);
    for (int row = 0; row < picture.height(); ++row)
        p.fillRect(QRect(picture.x(), picture.y() + row, picture.width(), 1),
                   QColor(lxcolors::hintgradient(row)));
    p.setClipRect(picture);
    p.translate(picture.topLeft());
    p.setPen(QColor(lxcolors::hinttext));
    p.setFont(hintcaptionfont());
    // Text is drawn at its baseline, so the caption sits at the font's ascent. The text lines
    // follow below captionheight, one lineheight apart.
    p.drawText(QPoint(1, QFontMetrics(p.font()).ascent()), caption_);
    p.setFont(hinttextfont());
    const int ascent = QFontMetrics(p.font()).ascent();
    for (int i = 0; i < layout_.lines.size(); ++i)
        p.drawText(QPoint(1, layout_.captionheight + i * layout_.lineheight + ascent),
                   layout_.lines[i]);
}

void TVhintpopup::enterEvent(QEnterEvent*) {
    // Moving the mouse onto the pop-up hides it.
    hide();
}

// --- the hint state

TVhints& TVhints::instance() {
    static TVhints* hints = nullptr;
    if (!hints) {
        hints = new TVhints;
        // The pop-up is a window: it must go before the application object does.
        qAddPostRoutine([] {
            delete hints;
            // Cleared so that no later call reaches the deleted object.
            hints = nullptr;
        });
    }
    return *hints;
}

TVhints::TVhints() {
    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Vhinttimer"));
    // Not set single-shot: showpending stops it, so each start shows at most one hint.
    timer_->setInterval(1500);
    connect(timer_, &QTimer::timeout, this, &TVhints::showpending);
}

TVhints::~TVhints() {
    // The pop-up has no parent, so it is deleted here and not by the object tree.
    delete popup_.data();
}

void TVhints::bind(TVdatamodule* dm) {
    dm_ = dm;
}

bool TVhints::disabled() const {
    // With no data module bound, hints are always enabled.
    return dm_ && dm_->hintsdisabled;
}

bool TVhints::pending() const {
    return timer_->isActive();
}

void TVhints::showhint(QWidget* control, const QString& caption, const QString& text) {
    if (!control) return;
    const QPoint topleft = control->mapToGlobal(QPoint(0, 0));
    // The limits lie 5 pixels above and below the control, so the pop-up opens just below it, or
    // above it when there is no room.
    showhintat(topleft.x(), topleft.y() - 5, topleft.y() + control->height() + 5, caption, text);
}

void TVhints::showhintat(int x, int toplimit, int bottomlimit, const QString& caption,
                         const QString& text) {
    if (disabled()) return;
    if (!popup_) popup_ = new TVhintpopup;
    x_ = x;
    top_ = toplimit;
    bottom_ = bottomlimit;
    caption_ = caption;
    text_ = text;
    // Restarting the timer drops any earlier pending hint: only the latest request shows, after a
    // full 1.5 seconds.
    timer_->start();
}

void TVhints::hidehint() {
    if (disabled()) return;
    timer_->stop();
    if (popup_) popup_->hide();
}

void TVhints::showpending() {
    timer_->stop();
    if (!popup_) popup_ = new TVhintpopup;
    // A non-empty workarea_ overrides the screen. Otherwise the screen under the hint's corner is
    // used, then the primary screen, and with no screen at all the area stays empty.
    QRect area = workarea_;
    if (area.isEmpty()) {
        QScreen* screen = QGuiApplication::screenAt(QPoint(x_, bottom_));
        if (!screen) screen = QGuiApplication::primaryScreen();
        if (screen) area = screen->availableGeometry();
    }
    popup_->sethint(caption_, layouthint(x_, top_, bottom_, caption_, text_, area));
    popup_->show();
}

void showhint(QWidget* control, const QString& caption, const QString& text) {
    TVhints::instance().showhint(control, caption, text);
}

void showhintat(int x, int toplimit, int bottomlimit, const QString& caption, const QString& text) {
    TVhints::instance().showhintat(x, toplimit, bottomlimit, caption, text);
}

void hidehint() {
    TVhints::instance().hidehint();
}

void bindhints(TVdatamodule& dm) {
    TVhints::instance().bind(&dm);
}

void setaccessiblehint(QWidget* control, const QString& caption, const QString& text) {
    if (!control) return;
    control->setAccessibleName(caption);
    control->setAccessibleDescription(text);
}

// --- hover hints for plain widgets

namespace {

class Thoverhint : public QObject {
public:
    Thoverhint(QWidget* widget, const QString& caption, const QString& text)
        : QObject(widget), caption_(caption), text_(text) {}

    void set(const QString& caption, const QString& text) {
        caption_ = caption;
        text_ = text;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Enter:
            showhint(static_cast<QWidget*>(watched), caption_, text_);
            break;
        case QEvent::Leave:
        case QEvent::MouseButtonPress:
        case QEvent::Hide:
            hidehint();
            break;
        default:
            break;
        }
        // Returning false lets the widget still handle every event itself.
        return false;
    }

private:
    QString caption_, text_;
};

} // namespace

void sethoverhint(QWidget* widget, const QString& caption, const QString& text) {
    setaccessiblehint(widget, caption, text);
    // A filter already on the widget just takes the new texts, so repeated calls never stack
    // filters. A new filter is parented to the widget and goes with it.
    for (QObject* child : widget->children()) {
        if (auto* existing = dynamic_cast<Thoverhint*>(child)) {
            existing->set(caption, text);
            return;
        }
    }
    widget->installEventFilter(new Thoverhint(widget, caption, text));
}

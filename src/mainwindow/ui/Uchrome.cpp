/*
 * Provides the owner-drawn controls and the frameless dialog frame that the program's windows are
 * built from. Thintsource holds a caption and text for each control and shows or hides the shared
 * hint on enter, leave, press and hide, so a button hidden under the mouse leaves no hint behind.
 * TVchromedialog stacks a title strip, a coloured middle holding the framed body, and a bottom
 * strip made by the first addbutton. It centres itself over its owner when shown and keeps Qt's
 * idea of the window position in step with the real one. TVpicturebutton draws a pair from an
 * image set or two pixmaps, TVtickbox derives from it, and TVsmallarrows holds two of them;
 * TVprogressbar and TVscrollbar skip repaints when nothing visible changes.
 */
#include "mainwindow/ui/Uchrome.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>
#include <QStyleOptionSlider>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

// --- hints of chrome controls

void Thintsource::sethint(QWidget* self, const QString& caption, const QString& text) {
    // Besides being stored, the caption and text are passed on to setaccessiblehint for the
    // widget.
    caption_ = caption;
    text_ = text;
    setaccessiblehint(self, caption, text);
}

void Thintsource::hintenter(QWidget* self) const {
    if (hashint()) showhint(self, caption_, text_);
}

void Thintsource::hintleave() const {
    if (hashint()) hidehint();
}

// --- owner-drawn button

TVlistboxbutton::TVlistboxbutton(const QString& caption, QWidget* parent)
    : QAbstractButton(parent) {
    setText(caption);
    setAccessibleName(caption);
    // Strong focus lets Tab and a click focus the button, so keyPressEvent sees Return.
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    // A click first hides the hint, then the form acts on it.
    connect(this, &QAbstractButton::pressed, this, [this] { hintleave(); });
}

TVlistboxbutton::TVlistboxbutton(const QString& objectname, const QString& caption, QSize size,
                                 QWidget* parent)
    : TVlistboxbutton(caption, parent) {
    setObjectName(objectname);
    setFont(buttonfont());
    setFixedSize(size);
}

QFont TVlistboxbutton::buttonfont() {
    return sizedfont(QApplication::font(), 8, true);
}

QSize TVlistboxbutton::sizeHint() const {
    // The width is the text's advance plus 24 pixels of padding, and the height is 25, like the
    // buttons addbutton makes; buttons given a fixed size ignore this.
    return QSize(fontMetrics().horizontalAdvance(text()) + 24, 25);
}

void TVlistboxbutton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The hover look is drawn only while the button is enabled, so a disabled button under the
    // mouse stays plain.
    drawlistboxbutton(p, rect(), text(), font(), hovermark_ && isEnabled(), hasFocus(), isEnabled());
}

void TVlistboxbutton::enterEvent(QEnterEvent* event) {
    hintenter(this);
    hovermark_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void TVlistboxbutton::leaveEvent(QEvent* event) {
    hintleave();
    hovermark_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

// A window closing under the mouse (Escape, a key) leaves no hint behind.
void TVlistboxbutton::hideEvent(QHideEvent* event) {
    // Only a hovered button hides the hint, so hiding other buttons leaves another control's hint
    // alone.
    if (hovermark_) hintleave();
    hovermark_ = false;
    QAbstractButton::hideEvent(event);
}

void TVlistboxbutton::keyPressEvent(QKeyEvent* event) {
    // Return or Enter clicks; auto-repeat is ignored, so a held key clicks once.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        !event->isAutoRepeat()) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

// --- picture button

TVpicturebutton::TVpicturebutton(Timageset set, int pair, QWidget* parent)
    : QAbstractButton(parent), set_(set), pair_(pair) {
    setFocusPolicy(Qt::NoFocus);
    resizetopicture();
}

TVpicturebutton::TVpicturebutton(const QPixmap& normal, const QPixmap& hover, QWidget* parent)
    : QAbstractButton(parent), useset_(false), normal_(normal), hover_(hover) {
    setFocusPolicy(Qt::NoFocus);
    resizetopicture();
}

void TVpicturebutton::setpair(int pair) {
    pair_ = pair;
    update();
}

void TVpicturebutton::setimageset(Timageset set) {
    useset_ = true;
    set_ = set;
    resizetopicture();
    update();
}

void TVpicturebutton::setpictures(const QPixmap& normal, const QPixmap& hover) {
    useset_ = false;
    normal_ = normal;
    hover_ = hover;
    resizetopicture();
    update();
}

QPixmap TVpicturebutton::currentpicture() const {
    // Each pair takes two pictures, normal then hover, so pair 1 hovered is picture 3.
    if (useset_) return imagelist(set_).picture(2 * pair_ + (hovered_ ? 1 : 0));
    // Without a hover picture, the normal one shows under the mouse too.
    return hovered_ && !hover_.isNull() ? hover_ : normal_;
}

QSize TVpicturebutton::sizeHint() const {
    return useset_ ? imagelist(set_).size() : normal_.size();
}

void TVpicturebutton::resizetopicture() {
    const QSize size = sizeHint();
    if (size.isValid()) resize(size);
}

void TVpicturebutton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawPixmap(0, 0, currentpicture());
}

void TVpicturebutton::enterEvent(QEnterEvent* event) {
    hintenter(this);
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void TVpicturebutton::leaveEvent(QEvent* event) {
    hintleave();
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void TVpicturebutton::hideEvent(QHideEvent* event) {
    if (hovered_) hintleave();
    hovered_ = false;
    QAbstractButton::hideEvent(event);
}

void TVpicturebutton::mousePressEvent(QMouseEvent* event) {
    // The hint is hidden before the base class acts on the press.
    hintleave();
    QAbstractButton::mousePressEvent(event);
}

// --- tick box

TVtickbox::TVtickbox(QWidget* parent) : TVpicturebutton(Timageset::VILmark, 0, parent) {}

void TVtickbox::setticked(bool ticked) {
    setpair(ticked ? 1 : 0);
}

void TVtickbox::mousePressEvent(QMouseEvent* event) {
    // Ticking on press, with an empty release handler, means the base class never emits clicked
    // from the mouse; tickchanged is the signal to use.
    if (event->button() != Qt::LeftButton) return;
    hintleave();
    setticked(!ticked());
    emit tickchanged(ticked());
}

void TVtickbox::mouseReleaseEvent(QMouseEvent*) {}

void TVtickbox::keyPressEvent(QKeyEvent* event) {
    // Space toggles at once; other keys go to the base class.
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        setticked(!ticked());
        emit tickchanged(ticked());
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

// --- small arrows

TVsmallarrows::TVsmallarrows(QWidget* parent, bool darkbackground) : QWidget(parent) {
    const Timageset set = darkbackground ? Timageset::VIsmallarrowsbk : Timageset::VIsmallarrows;
    up_ = new TVpicturebutton(set, 0, this);
    down_ = new TVpicturebutton(set, 1, this);
    const QSize size = imagelist(set).size();
    up_->move(0, 0);
    // down sits directly under up, so the widget is one picture wide and two pictures tall.
    down_->move(0, size.height());
    setFixedSize(size.width(), 2 * size.height());
    connect(up_, &QAbstractButton::clicked, this, [this] { step(1); });
    connect(down_, &QAbstractButton::clicked, this, [this] { step(-1); });
}

void TVsmallarrows::sethints(const QString& upcaption, const QString& uptext,
                             const QString& downcaption, const QString& downtext) {
    up_->sethint(upcaption, uptext);
    down_->sethint(downcaption, downtext);
}

void TVsmallarrows::setrange(int minimum, int maximum) {
    ranged_ = true;
    minimum_ = minimum;
    // maximum never falls below minimum, so setrange(5, 2) gives a range of 5 to 5; the current
    // value is pulled into the range.
    maximum_ = std::max(minimum, maximum);
    value_ = std::clamp(value_, minimum_, maximum_);
}

void TVsmallarrows::setvalue(int value) {
    // Before any setrange, the value is kept as given.
    value_ = ranged_ ? std::clamp(value, minimum_, maximum_) : value;
}

void TVsmallarrows::step(int delta) {
    // up or down is emitted on every click, even at a limit; valuechanged is emitted only when a
    // ranged value actually moves. For example, at 3 in a range of 0 to 3, a click up emits up
    // alone.
    if (delta > 0)
        emit up();
    else
        emit down();
    if (!ranged_) return;
    const int next = std::clamp(value_ + delta, minimum_, maximum_);
    if (next == value_) return;
    value_ = next;
    emit valuechanged(value_);
}

// --- title strip

int TVtitlestrip::stripheight(Ttitlestyle style) {
    return style == Ttitlestyle::dialog ? 22 : 33;
}

TVtitlestrip::TVtitlestrip(Ttitlestyle style, QWidget* parent) : QWidget(parent), style_(style) {
    setObjectName(QStringLiteral("VItopbackground"));
    setFixedHeight(stripheight(style));
    background_ = chromepicture(style == Ttitlestyle::dialog ? QStringLiteral("titledialog")
                                                             : QStringLiteral("titlelarge"));
    close_ = new TVpicturebutton(
        style == Ttitlestyle::dialog ? Timageset::Vimagelist5 : Timageset::Vimagelist1, 0, this);
    close_->setObjectName(QStringLiteral("VIclose"));
    close_->setAccessibleName(QStringLiteral("Close"));
    connect(close_, &QAbstractButton::clicked, this, &TVtitlestrip::closeclicked);

    buttons_ = new QHBoxLayout(this);
    buttons_->setContentsMargins(0, 0, style == Ttitlestyle::dialog ? 3 : 4, 0);
    buttons_->setSpacing(style == Ttitlestyle::dialog ? 2 : 0);
    // The stretch comes first and pushes the buttons to the right edge.
    buttons_->addStretch(1);
    buttons_->addWidget(close_, 0, Qt::AlignVCenter);
}

void TVtitlestrip::settitle(const QString& title) {
    title_ = title;
    update();
}

TVpicturebutton* TVtitlestrip::addpicturebutton(const QString& objectname, Timageset set,
                                                int pair) {
    auto* button = new TVpicturebutton(set, pair, this);
    button->setObjectName(objectname);
    // Index 1 is just after the stretch, so each added button lands to the left of those added
    // before it, and close stays rightmost.
    buttons_->insertWidget(1, button, 0, Qt::AlignVCenter);
    return button;
}

void TVtitlestrip::setbackground(const QPixmap& background) {
    background_ = background;
    update();
}

void TVtitlestrip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (background_.isNull())
        p.fillRect(rect(), QColor(lxcolors::windowside));
    else
        p.drawPixmap(rect(), background_);
    QFont font = sizedfont(this->font(), style_ == Ttitlestyle::dialog ? 8 : 10, true);
    p.setFont(font);
    p.setPen(QColor(52, 60, 72));
    const QFontMetrics fm(font);
    // The text box is centred vertically, and drawText takes the baseline: with a height of 22 and
    // a font 14 high, the text's top is at 4 and its baseline at 4 plus the ascent.
    p.drawText(QPoint(8, (height() - fm.height()) / 2 + fm.ascent()), title_);
}

void TVtitlestrip::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // A maximized (or full-screen) window is not dragged.
    if (window()->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return;
    // The platform's own move works everywhere it is offered, Wayland included.
    QWindow* handle = window()->windowHandle();
    // When the system move starts, the window system does the dragging; otherwise the strip tracks
    // the mouse itself.
    if (handle && handle->startSystemMove()) return;
    dragging_ = true;
    presspoint_ = event->position().toPoint();
}

void TVtitlestrip::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_ || !(event->buttons() & Qt::LeftButton)) return;
    // presspoint_ is never updated: moving the window carries the strip with it, bringing the
    // mouse back to presspoint_ in the strip's coordinates, so each delta is the motion since the
    // last move.
    const QPoint delta = event->position().toPoint() - presspoint_;
    if (!delta.isNull()) window()->move(window()->pos() + delta);
}

void TVtitlestrip::mouseReleaseEvent(QMouseEvent*) {
    dragging_ = false;
}

// --- dialog base

namespace {

// A plain area painted in one colour.
class Tfilledarea : public QWidget {
public:
    Tfilledarea(QRgb color, QWidget* parent) : QWidget(parent), color_(color) {}

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(color_)); }

private:
    QRgb color_;
};

// The framed message area: a 1-pixel frame, a white line and the light inner panel.
class Tbodyarea : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        outlinerect(p, 0, 0, width(), height(), QColor(lxcolors::bodyframe));
        // An inset of 2 leaves the 1-pixel frame and one white line around the panel.
        p.fillRect(rect().adjusted(2, 2, -2, -2), QColor(lxcolors::bodypanel));
    }
};

// The button strip: its background picture stretched across.
class Tbottomstrip : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // The picture is fetched at each paint; if chromepicture gives a null pixmap, the side
        // colour is used instead.
        const QPixmap background = chromepicture(QStringLiteral("bottomstrip"));
        if (background.isNull())
            p.fillRect(rect(), QColor(lxcolors::windowside));
        else
            p.drawPixmap(rect(), background);
    }
};

} // namespace

TVchromedialog::TVchromedialog(QWidget* parent, Ttitlestyle style)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setModal(true);
    auto* outer = new QVBoxLayout(this);
    // The 3-pixel margin leaves the windowborder colour, painted by paintEvent, showing as the
    // outer border.
    outer->setContentsMargins(3, 3, 3, 3);
    outer->setSpacing(0);
    title_ = new TVtitlestrip(style, this);
    connect(title_, &TVtitlestrip::closeclicked, this, &QDialog::reject);
    outer->addWidget(title_);

    middle_ = new Tfilledarea(lxcolors::windowside, this);
    auto* sides = new QHBoxLayout(middle_);
    sides->setContentsMargins(4, 0, 4, 0);
    sides->setSpacing(0);
    body_ = new Tbodyarea(middle_);
    body_->setObjectName(QStringLiteral("VPbody"));
    sides->addWidget(body_);
    // Stretch 1 gives all spare height to the middle; the bottom strip is appended below it later.
    outer->addWidget(middle_, 1);
}

TVchromedialog::TVchromedialog(TVdatamodule& dm, QWidget* parent, Ttitlestyle style)
    : TVchromedialog(parent, style) {
    bindhints(dm);
}

void TVchromedialog::settitle(const QString& title) {
    title_->settitle(title);
    setWindowTitle(title);
}

QWidget* TVchromedialog::bottomstrip() {
    // The strip is made on first use, so a dialog without buttons has no bottom strip.
    if (!bottom_) {
        bottom_ = new Tbottomstrip(this);
        bottom_->setObjectName(QStringLiteral("VPbottom"));
        bottom_->setFixedHeight(37);
        bottombuttons_ = new QHBoxLayout(bottom_);
        bottombuttons_->setContentsMargins(6, 6, 6, 6);
        bottombuttons_->setSpacing(6);
        bottombuttons_->addStretch(1);
        // layout() is the QVBoxLayout made in the constructor; the strip goes below the middle
        // area.
        static_cast<QVBoxLayout*>(layout())->addWidget(bottom_);
    }
    return bottom_;
}

TVlistboxbutton* TVchromedialog::addbutton(const QString& objectname, const QString& caption,
                                           int width) {
    bottomstrip();
    auto* button = new TVlistboxbutton(objectname, caption, QSize(width, 25), bottom_);
    bottombuttons_->insertWidget(1, button, 0, Qt::AlignVCenter);
    return button;
}

void TVchromedialog::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), QColor(lxcolors::windowborder));
}

QPoint TVchromedialog::centredover(const QWidget* owner, QSize size, const QScreen* fallback) {
    const QWidget* window = owner ? owner->window() : nullptr;
    // A hidden owner is not centred on; the screen's work area is used instead.
    if (window && !window->isVisible()) window = nullptr;
    const QScreen* screen = window ? window->screen() : fallback;
    if (!screen) screen = QGuiApplication::primaryScreen();
    // Screens are tried in turn: the owner's, then fallback, then the primary screen; with none of
    // these, a 1024 by 768 area is used.
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const QPoint centre = window ? window->frameGeometry().center() : area.center();
    QRect r(QPoint(0, 0), size);
    r.moveCenter(centre);
    // Inside the work area, its top-left corner first.
    r.moveLeft(std::max(area.left(), std::min(r.left(), area.right() + 1 - r.width())));
    r.moveTop(std::max(area.top(), std::min(r.top(), area.bottom() + 1 - r.height())));
    return r.topLeft();
}

void TVchromedialog::showEvent(QShowEvent* event) {
    // Qt's own placement guesses a window frame (borderless windows have none) and leaves
    // the dialog 10 pixels left and 40 above the centre; an owner's move() is kept.
    const bool place = !event->spontaneous() && !testAttribute(Qt::WA_Moved);
    if (place) move(centredover(parentWidget(), size(), screen()));
    QDialog::showEvent(event);
    // move() above marks the dialog as moved; clearing the mark lets the next showing centre it
    // again, instead of taking it for the owner's placement.
    if (place) setAttribute(Qt::WA_Moved, false); // placed again at the next showing
    // Three resyncs run at 50, 200 and 600 ms after showing; with this as their context, they are
    // dropped if the dialog is gone.
    for (int ms : {50, 200, 600})
        QTimer::singleShot(ms, this, &TVchromedialog::resyncposition);
}

// Under a window manager that puts windows in frames, Qt 6.4 can lose the position of a
// window that has just been mapped: the window shows where it was put, but Qt takes it
// for 0,0, and lists, prompts and a resize then open at the screen's top-left corner.
// Setting the position again brings Qt's view back in line.
void TVchromedialog::resyncposition() {
    QWindow* handle = windowHandle();
    if (handle && isVisible() && handle->position() != pos()) handle->setPosition(pos());
}

bool TVchromedialog::event(QEvent* event) {
    // Each activation resyncs as well, not only the timed calls after showing.
    if (event->type() == QEvent::WindowActivate) resyncposition();
    return QDialog::event(event);
}

void TVchromedialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // A dialog that grows or shrinks while it shows keeps its centre.
    const QSize old = event->oldSize();
    if (isVisible() && old.isValid() && old != size()) {
        const bool moved = testAttribute(Qt::WA_Moved); // by its owner, or not
        // Growing from 300 by 200 to 400 by 260 moves the dialog by -50, -30, so its centre stays
        // in place.
        move(pos() + QPoint((old.width() - width()) / 2, (old.height() - height()) / 2));
        // move() marks the dialog as moved; the earlier mark is put back so that a resize does not
        // count as placement by the owner.
        setAttribute(Qt::WA_Moved, moved);
    }
}

TVprogressbar::TVprogressbar(const QString& objectname, QWidget* parent) : QWidget(parent) {
    setObjectName(objectname);
    setFixedSize(100, 14);
}

void TVprogressbar::setvalue(int value) {
    // Browsing sets the bar at every element: the same value needs no painting.
    const int clamped = std::clamp(value, 0, 100);
    // A value of 150 is kept as 100, and a repeat of the value already shown returns here.
    if (clamped == value_) return;
    value_ = clamped;
    update();
}

void TVprogressbar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    drawpercentbar(0, 0, width(), value_, p);
}

TVscrollbar::TVscrollbar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent) {}

TVscrollbar::Tlook TVscrollbar::look() const {
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    // The look is what the user sees: the slider rectangle, whether the value is at the minimum or
    // the maximum, and whether the bar is enabled.
    return Tlook{style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, this),
                 value() == minimum(), value() == maximum(), isEnabled()};
}

void TVscrollbar::sliderChange(SliderChange change) {
    // The handle is dragged: the base class follows it as it always does.
    if (isSliderDown()) {
        QScrollBar::sliderChange(change);
        return;
    }
    const Tlook now = look();
    // When nothing visible has changed, the base class is skipped, and its repaint with it.
    if (now == shown_) return;
    shown_ = now;
    QScrollBar::sliderChange(change);
}

void TVscrollbar::paintEvent(QPaintEvent* event) {
    // The look is recorded at each paint, so the next sliderChange compares against what was last
    // drawn.
    shown_ = look();
    QScrollBar::paintEvent(event);
}

#include "mainwindow/ui/Uviewers.h"

#include "app/codepages.h"
#include "app/lxcolor.h"
#include "app/Udatamodule.h"
#include "mainwindow/viewertext.h"

#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cstring>

namespace {

// Right and bottom room for the two shadows.
constexpr int shadowroom = 4;

// True when the area r of device holds the pixels of copy.
bool sameimage(const QImage& device, const QRect& r, const QImage& copy) {
    if (copy.isNull() || copy.size() != r.size() || copy.format() != device.format()) return false;
    const int bytes = device.depth() / 8;
    for (int y = 0; y < r.height(); ++y)
        if (std::memcmp(device.constScanLine(r.top() + y) + r.left() * bytes, copy.constScanLine(y),
                        size_t(r.width()) * bytes) != 0)
            return false;
    return true;
}

} // namespace

MyWindow::MyWindow(TVdatamodule& dm, QWidget* page, int left, int width, int top, int height,
                   int set)
    : QWidget(page), dm_(dm), set_(set == 2 ? 2 : 1), errorcolor_(tocolor(255)) {
    place(left, width, top, height);
}

void MyWindow::place(int left, int width, int top, int height) {
    box_ = QRect(left, top, std::max(width, 0), std::max(height, 0));
    setGeometry(left, top - viewertitleheight, box_.width() + shadowroom,
                viewertitleheight + box_.height() + shadowroom + 1);
    expected_.clear();
    updateopaque();
    update();
}

void MyWindow::redrawtitle() {
    update(0, 0, width(), viewertitleheight);
}

bool MyWindow::settext(const QString& text, const QString& expected) {
    text_ = text;
    expected_ = expected;
    updateopaque();
    update(textrect()); // the title strip and the frame stay as they are
    return !expected.isEmpty() && !text.isEmpty() && firstwrongcharacter(text, expected) >= 0;
}

QString MyWindow::decoded(const QByteArray& bytes) const {
    return decoded(bytes, dm_.currentbase);
}

QString MyWindow::decoded(const QByteArray& bytes, const TBaseParameters& base) const {
    const TBaseFont& f = set_ == 2 ? base.set2font : base.set1font;
    return decodetext(bytes, f.charset);
}

void MyWindow::setelementtext(const QByteArray& bytes) {
    settext(decoded(bytes));
}

void MyWindow::fitahead(const QByteArray& bytes) {
    const Tviewerstyle style = setviewerstyle(dm_.currentbase, set_);
    const QSize size = textsize();
    Tfit& f = fitentry(decoded(bytes), false, style);
    // A transparent text is painted over what the page showed under it the last time.
    if (deviceformat_ == QImage::Format_Invalid || f.text.isEmpty() || size.isEmpty() ||
        (style.transparent && backdrop_.isNull()))
        return;
    const qreal ratio = devicePixelRatioF();
    if (madefor(f, style) && f.picture.format() == deviceformat_ &&
        f.picture.devicePixelRatio() == ratio)
        return;
    if (style.transparent) {
        f.picture = backdrop_.copy();
        f.backdrop = backdrop_;
    } else {
        f.picture = QImage(size * ratio, deviceformat_);
        f.backdrop = QImage();
    }
    f.picture.setDevicePixelRatio(ratio);
    // The widget's resolution, so that the font has the same pixel size on the picture.
    f.picture.setDotsPerMeterX(qRound(logicalDpiX() / 0.0254));
    f.picture.setDotsPerMeterY(qRound(logicalDpiY() / 0.0254));
    f.color = style.color;
    f.background = style.background;
    f.transparent = style.transparent;
    QPainter p(&f.picture);
    paintviewertext(p, size, f.text, QString(), style, errorcolor_, &f.fit);
}

void MyWindow::fitahead(const QByteArray& bytes, const TBaseParameters& base, QSize box) {
    const QSize size = textsize(box);
    if (size.isEmpty()) return;
    fitentry(decoded(bytes, base), false, setviewerstyle(base, set_), size);
}

bool MyWindow::madefor(const Tfit& f, const Tviewerstyle& style) const {
    return !f.picture.isNull() && f.color == style.color && f.transparent == style.transparent &&
           (style.transparent ? f.backdrop.cacheKey() == backdrop_.cacheKey()
                              : f.background == style.background);
}

void MyWindow::seterrorcolor(int bbggrr) {
    errorcolor_ = tocolor(std::max(bbggrr, 0));
    if (!expected_.isEmpty()) update();
}

const Tfittedtext& MyWindow::fitted(const Tviewerstyle& style) const {
    return fitentry(text_, !expected_.isEmpty(), style).fit;
}

MyWindow::Tfit& MyWindow::fitentry(const QString& text, bool comparing,
                                   const Tviewerstyle& style, QSize size) const {
    const auto same = [&](const Tfit& f) {
        return f.text == text && f.comparing == comparing && f.font == style.font && f.size == size;
    };
    auto at = std::find_if(fits_.begin(), fits_.end(), same);
    if (at == fits_.end()) {
        // Enough for the text shown, the ones either side of it and a few more.
        constexpr size_t kept = 4;
        if (fits_.size() == kept) fits_.pop_back();
        ++fitsmade_;
        fits_.insert(fits_.begin(),
                     Tfit{text, comparing, style.font, size,
                          fittext(text, style.font, size.width(), size.height(), comparing, this),
                          QImage(), QColor(), QColor(), false, QImage()});
    } else if (at != fits_.begin()) {
        std::rotate(fits_.begin(), at, at + 1);
    }
    return fits_.front();
}

const QImage* MyWindow::pictureof(const Tfit& f, const Tviewerstyle& style, const QImage* device,
                                  bool overbackdrop) const {
    if (!device || f.comparing || !madefor(f, style) || (style.transparent && !overbackdrop))
        return nullptr;
    if (f.picture.format() != device->format() ||
        f.picture.devicePixelRatio() != device->devicePixelRatio() ||
        f.picture.size() != textsize() * device->devicePixelRatio() ||
        f.picture.dotsPerMeterY() != qRound(logicalDpiY() / 0.0254))
        return nullptr;
    return &f.picture;
}

QFont MyWindow::fittedfont() const {
    return fitted(setviewerstyle(dm_.currentbase, set_)).font;
}

QString MyWindow::setname() const {
    return set_ == 2 ? dm_.currentbase.set2name : dm_.currentbase.set1name;
}

QRect MyWindow::textrect() const {
    return QRect(QPoint(1, viewertitleheight + 1), textsize());
}

void MyWindow::updateopaque() {
    setAttribute(Qt::WA_OpaquePaintEvent, pagebackdrop && pagebackdrop());
}

void MyWindow::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    // The page's picture, when that is all the page paints under the viewer: the viewer
    // paints it itself and the page is not painted under it.
    const QPixmap* page = pagebackdrop ? pagebackdrop() : nullptr;
    const bool opaque = testAttribute(Qt::WA_OpaquePaintEvent);
    if (opaque && !page) {
        // The page changed under the viewer: painted through it again at once.
        setAttribute(Qt::WA_OpaquePaintEvent, false);
        update();
    }
    const Tviewerstyle style = setviewerstyle(dm_.currentbase, set_);
    const Tfit& f = fitentry(text_, !expected_.isEmpty(), style);
    const QPaintDevice* target = p.paintEngine() ? p.paintEngine()->paintDevice() : nullptr;
    const QImage* device = target && target->devType() == QInternal::Image
                               ? static_cast<const QImage*>(target)
                               : nullptr;
    const QTransform totext =
        QTransform::fromTranslate(1, viewertitleheight + 1) * p.deviceTransform();
    const QRect ondevice =
        totext.mapRect(QRectF(QPointF(0, 0), QSizeF(textsize()))).toAlignedRect();
    // A transparent text area repainted whole lies over what the page paints under it:
    // kept, since pictures made ahead are painted over it.
    const bool keepbackdrop = device && style.transparent && device->rect().contains(ondevice) &&
                              device->depth() % 8 == 0 &&
                              QRegion(textrect()).subtracted(event->region()).isEmpty();
    // While the page's picture and the place stay the same, so does the backdrop.
    const qint64 key = page ? page->cacheKey() : 0;
    bool overbackdrop = keepbackdrop && key != 0 && key == backdropkeyseen_ &&
                        ondevice == backdropondevice_ && pos() == backdropat_ &&
                        !backdrop_.isNull();
    const QImage* picture = pictureof(f, style, device, overbackdrop);
    if (opaque && page) {
        QRegion under = event->region();
        if (picture) under -= textrect();
        for (const QRect& r : under)
            p.drawPixmap(r, *page, r.translated(pos()));
    }
    // A new text repaints only the text area.
    if (!textrect().contains(event->rect())) {
        const QWidget* parent = parentWidget();
        paintviewertitle(p, box_.width(), setname(), (parent ? parent->font() : font()).family());
        p.save();
        p.translate(0, viewertitleheight);
        paintviewerframe(p, box_.width(), box_.height());
        p.restore();
    }
    p.translate(1, viewertitleheight + 1);
    // The text area ends a row above the bottom frame line: give that row the background
    // too, so that no stripe of the page shows inside the frame.
    if (!style.transparent) p.fillRect(0, box_.height() - 2, box_.width() - 2, 1, style.background);
    if (device) deviceformat_ = device->format();
    if (keepbackdrop && !overbackdrop) {
        // Compared with what it was when the page cannot name it.
        overbackdrop = sameimage(*device, ondevice, backdrop_);
        if (!overbackdrop) {
            backdrop_ = device->copy(ondevice);
            backdrop_.setDevicePixelRatio(device->devicePixelRatio());
        }
        picture = pictureof(f, style, device, overbackdrop);
    }
    if (keepbackdrop) {
        backdropkeyseen_ = key;
        backdropondevice_ = ondevice;
        backdropat_ = pos();
    }
    if (picture) {
        p.drawImage(0, 0, *picture);
        ++picturesshown_;
    } else {
        paintviewertext(p, textsize(), text_, expected_, style, errorcolor_, &f.fit);
    }
    emit painted();
}

// ------------------------------------------------------------------ MyTranscription

MyTranscription::MyTranscription(TVdatamodule& dm, QWidget* page, const QString& text, int left,
                                 int width, int top, int height)
    : QLabel(page), dm_(dm), rect_(left, top, width, height), text_(text) {
    setWordWrap(true);
    setAutoFillBackground(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextFormat(Qt::PlainText);
    redraw();
}

void MyTranscription::settext(const QString& text) {
    text_ = text;
    redraw();
}

void MyTranscription::setelementtext(const QByteArray& bytes) {
    settext(decodetext(bytes, dm_.currentbase.transcriptionfont.charset));
}

void MyTranscription::place(int left, int width, int top, int height) {
    rect_ = QRect(left, top, width, height);
    redraw();
}

void MyTranscription::redraw() {
    const TBaseParameters& base = dm_.currentbase;
    const Tviewerstyle style =
        viewerstyle(base.transcriptionfont, base.transcriptionbackground, false);
    const QString shown = QLatin1Char(' ') + text_;
    // Browsing mostly shows one transcription after another alike (often none): nothing
    // to do then.
    const Tlook look{shown, style.font, style.color, style.background, rect_};
    if (look == shown_) return;
    shown_ = look;
    setFont(style.font);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, style.background);
    pal.setColor(QPalette::WindowText, style.color);
    setPalette(pal);

    const QFontMetrics metrics(style.font, this);
    // A strip with no width still gets one line per whole text rather than a division
    // by zero.
    const int width = std::max(rect_.width(), 1);
    const int lines = metrics.horizontalAdvance(shown) / width + 1;
    setGeometry(rect_.left(), rect_.top(), rect_.width(), metrics.height() * lines + 2);
    setText(shown);
    setVisible(!text_.trimmed().isEmpty());
}

#include "mainwindow/ui/Uviewers.h"

#include "app/codepages.h"
#include "app/lxcolor.h"
#include "app/Udatamodule.h"
#include "mainwindow/viewertext.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace {

// Right and bottom room for the two shadows.
constexpr int shadowroom = 4;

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
    update();
}

void MyWindow::redrawtitle() {
    update(0, 0, width(), viewertitleheight);
}

bool MyWindow::settext(const QString& text, const QString& expected) {
    text_ = text;
    expected_ = expected;
    update(textrect()); // the title strip and the frame stay as they are
    return !expected.isEmpty() && !text.isEmpty() && firstwrongcharacter(text, expected) >= 0;
}

QString MyWindow::decoded(const QByteArray& bytes) const {
    const TBaseFont& f = set_ == 2 ? dm_.currentbase.set2font : dm_.currentbase.set1font;
    return decodetext(bytes, f.charset);
}

void MyWindow::setelementtext(const QByteArray& bytes) {
    settext(decoded(bytes));
}

void MyWindow::fitahead(const QByteArray& bytes) {
    fitted(decoded(bytes), false, setviewerstyle(dm_.currentbase, set_));
}

void MyWindow::seterrorcolor(int bbggrr) {
    errorcolor_ = tocolor(std::max(bbggrr, 0));
    if (!expected_.isEmpty()) update();
}

const Tfittedtext& MyWindow::fitted(const Tviewerstyle& style) const {
    return fitted(text_, !expected_.isEmpty(), style);
}

const Tfittedtext& MyWindow::fitted(const QString& text, bool comparing,
                                    const Tviewerstyle& style) const {
    const QSize size = textsize();
    const auto same = [&](const Tfit& f) {
        return f.text == text && f.comparing == comparing && f.font == style.font && f.size == size;
    };
    auto at = std::find_if(fits_.begin(), fits_.end(), same);
    if (at == fits_.end()) {
        // Enough for the text shown, the ones either side of it and a few more.
        constexpr size_t kept = 4;
        if (fits_.size() == kept) fits_.pop_back();
        fits_.insert(fits_.begin(),
                     Tfit{text, comparing, style.font, size,
                          fittext(text, style.font, size.width(), size.height(), comparing, this)});
    } else if (at != fits_.begin()) {
        std::rotate(fits_.begin(), at, at + 1);
    }
    return fits_.front().fit;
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

void MyWindow::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    // A new text repaints only the text area.
    if (!textrect().contains(event->rect())) {
        const QWidget* page = parentWidget();
        paintviewertitle(p, box_.width(), setname(), (page ? page->font() : font()).family());
        p.save();
        p.translate(0, viewertitleheight);
        paintviewerframe(p, box_.width(), box_.height());
        p.restore();
    }
    p.translate(1, viewertitleheight + 1);
    const Tviewerstyle style = setviewerstyle(dm_.currentbase, set_);
    // The text area ends a row above the bottom frame line: give that row the background
    // too, so that no stripe of the page shows inside the frame.
    if (!style.transparent) p.fillRect(0, box_.height() - 2, box_.width() - 2, 1, style.background);
    paintviewertext(p, textsize(), text_, expected_, style, errorcolor_, &fitted(style));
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
    setFont(style.font);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, style.background);
    pal.setColor(QPalette::WindowText, style.color);
    setPalette(pal);

    const QString shown = QLatin1Char(' ') + text_;
    const QFontMetrics metrics(style.font, this);
    // A strip with no width still gets one line per whole text rather than a division
    // by zero.
    const int width = std::max(rect_.width(), 1);
    const int lines = metrics.horizontalAdvance(shown) / width + 1;
    setGeometry(rect_.left(), rect_.top(), rect_.width(), metrics.height() * lines + 2);
    setText(shown);
    setVisible(!text_.trimmed().isEmpty());
}

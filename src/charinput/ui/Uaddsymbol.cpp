/*
 * A frameless popup that shows one button per byte code 33 to 255 of a charset, drawn in a given
 * font face, and returns the code the user clicks. choose builds it on the stack, prepare creates
 * the buttons, place fixes its size and position, and exec runs it modally. Every way of leaving
 * goes through choosecode(-1), which records -1 and rejects: the CANCEL link, a right click on the
 * buttons, the window losing activation, or the program becoming inactive. arrange and
 * heightforwidth use the same layout formula, so the height set in place matches the layout that
 * resizeEvent produces.
 */
#include "charinput/ui/Uaddsymbol.h"

#include "accounts/ui/accountsfields.h"
#include "charinput/charcodes.h"
#include "charinput/ui/charinputfield.h"
#include "mainwindow/ui/Uhint.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QToolButton>

namespace {

constexpr int firstcode = 33;
constexpr int lastcode = 255;
constexpr int buttonsize = 20;
constexpr int frame = 2;  // the grey frame
constexpr int margin = 6; // frame and padding around the contents
constexpr int gap = 4;

} // namespace

TVFaddsymbol::TVFaddsymbol(QWidget* parent) : QDialog(parent, Qt::Popup | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("TVFaddsymbol"));
    setAutoFillBackground(true);
    Vbuttongroup = new QWidget(this);
    Vbuttongroup->setObjectName(QStringLiteral("Vbuttongroup"));
    Vbuttongroup->installEventFilter(this);
    VLhint = new QLabel(QStringLiteral("if you don't see characters you want to use change font "
                                       "charset ( Base Manager > Edit base > Advanced view > "
                                       "Change font  )."),
                        this);
    VLhint->setObjectName(QStringLiteral("VLhint"));
    VLhint->setWordWrap(true);
    VLcancel = new TVlinklabel(QStringLiteral("VLcancel"), QStringLiteral("CANCEL"), this);
    QFont bold = VLcancel->font();
    bold.setBold(true);
    VLcancel->setFont(bold);
    VLcancel->adjustSize();
    connect(VLcancel, &TVlinklabel::clicked, this, [this] { choosecode(-1); });
    // Leaving the program for another one is a loss of focus too.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                // The visibility check means a state change after a choice has closed the dialog
                // cannot overwrite the chosen code with -1.
                if (state != Qt::ApplicationActive && isVisible()) choosecode(-1);
            });
}

void TVFaddsymbol::prepare(const QString& face, int charset) {
    // Deleting the previous buttons lets prepare run again for another face or charset.
    qDeleteAll(buttons);
    buttons.clear();
    Vbuttongroup->setFont(charsetfont(face, 8));
    for (int code = firstcode; code <= lastcode; ++code) {
        auto* b = new QToolButton(Vbuttongroup);
        b->setObjectName(QStringLiteral("Vsymbol%1").arg(code));
        b->setFixedSize(buttonsize, buttonsize);
        // Buttons take focus only through Tab, not when clicked.
        b->setFocusPolicy(Qt::TabFocus);
        const QString character = bytecharacter(charset, code);
        // A code with no character still gets a disabled button, so button i always sits in the
        // cell of code 33 + i.
        if (character.isEmpty()) {
            b->setEnabled(false);
        } else {
            // "&" would mark a mnemonic.
            b->setText(character == QLatin1String("&") ? QStringLiteral("&&") : character);
            connect(b, &QToolButton::clicked, this, [this, code] { choosecode(code); });
        }
        buttons << b;
    }
    arrange();
}

int TVFaddsymbol::heightforwidth(int width) const {
    // The inner width never drops below one button, so columns is at least 1.
    const int inner = std::max(width - 2 * margin, buttonsize);
    const int columns = std::max(inner / buttonsize, 1);
    // For example, width 200 gives inner 188, 9 columns and (223 + 8) / 9 = 25 rows, so the
    // buttons take 500 pixels before the hint and CANCEL.
    const int rows = (lastcode - firstcode + 1 + columns - 1) / columns;
    return margin + rows * buttonsize + gap + VLhint->heightForWidth(inner) + gap +
           VLcancel->sizeHint().height() + margin;
}

void TVFaddsymbol::arrange() {
    const int inner = std::max(width() - 2 * margin, buttonsize);
    const int columns = std::max(inner / buttonsize, 1);
    // This counts the buttons actually created, which after prepare equals the 223 that
    // heightforwidth assumes.
    const int rows = (int(buttons.size()) + columns - 1) / columns;
    Vbuttongroup->setGeometry(margin, margin, columns * buttonsize, rows * buttonsize);
    for (int i = 0; i < buttons.size(); ++i)
        buttons[i]->move((i % columns) * buttonsize, (i / columns) * buttonsize);
    const int hinttop = margin + rows * buttonsize + gap;
    const int hintheight = VLhint->heightForWidth(inner);
    VLhint->setGeometry(margin, hinttop, inner, hintheight);
    const QSize cancel = VLcancel->sizeHint();
    // CANCEL is right-aligned, one gap below the hint.
    VLcancel->setGeometry(width() - margin - cancel.width(), hinttop + hintheight + gap,
                          cancel.width(), cancel.height());
}

void TVFaddsymbol::place(QPoint topleft, int width, int toplimit) {
    QRect area;
    if (QScreen* s = QGuiApplication::screenAt(topleft))
        area = s->availableGeometry();
    else if (QScreen* s = QGuiApplication::primaryScreen())
        area = s->availableGeometry();
    // The width is narrowed to the screen's available width, then widened to at least 2 * margin +
    // buttonsize = 32 so that one column fits.
    if (area.isValid()) width = std::min(width, area.width());
    width = std::max(width, 2 * margin + buttonsize);
    const QSize size(width, heightforwidth(width));
    setFixedSize(size);
    // Without any screen the popup is moved to topleft as given; otherwise placebelow picks the
    // point from topleft, toplimit and the area.
    move(area.isValid() ? placebelow(topleft.x(), toplimit, topleft.y(), size, area) : topleft);
}

int TVFaddsymbol::choose(QWidget* parent, const QString& face, int charset, QPoint topleft,
                         int width, int toplimit) {
    TVFaddsymbol chooser(parent);
    chooser.prepare(face, charset);
    chooser.place(topleft, width, toplimit);
    chooser.exec();
    // The chooser is destroyed on return, so its code is read first.
    return chooser.code();
}

void TVFaddsymbol::choosecode(int code) {
    code_ = code;
    // Any code of 0 or more counts as a choice; -1 means no choice.
    if (code >= 0)
        accept();
    else
        reject();
}

bool TVFaddsymbol::event(QEvent* event) {
    // This fires only while visible, so a deactivation after accept has hidden the dialog leaves
    // the chosen code alone.
    if (event->type() == QEvent::WindowDeactivate && isVisible()) choosecode(-1);
    return QDialog::event(event);
}

bool TVFaddsymbol::eventFilter(QObject* watched, QEvent* event) {
    // The right button anywhere on the group (its buttons pass it on) means no choice.
    if (watched == Vbuttongroup && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        choosecode(-1);
        // The press is consumed, so the group does not handle it any further.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TVFaddsymbol::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The whole area is filled first, then the four 2-pixel frame bands are drawn over its edges.
    p.fillRect(rect(), palette().window());
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(128, 128, 128));
    const QRect r = rect();
    p.drawRect(QRect(r.left(), r.top(), r.width(), frame));
    // QRect::bottom() is the last pixel row, so bottom - frame + 1 starts the band frame rows up;
    // for example, height 100 gives bottom 99 and a band over rows 98 and 99.
    p.drawRect(QRect(r.left(), r.bottom() - frame + 1, r.width(), frame));
    p.drawRect(QRect(r.left(), r.top(), frame, r.height()));
    p.drawRect(QRect(r.right() - frame + 1, r.top(), frame, r.height()));
}

void TVFaddsymbol::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Each resize lays out the buttons, the hint and CANCEL again for the new width.
    arrange();
}

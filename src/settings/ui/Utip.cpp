/*
 * Lays out the help window by absolute positions instead of layouts. A caption is followed by a
 * fixed slot per tutorial link and a lower block made of the manual link, the tip heading, the
 * bulb and the tip text. prepare() reads the tips and links from the program folder. It hides
 * unused link slots, then moves the lower block up and shortens the window by the room they leave,
 * measured from the positions saved in "basetop". The next and previous buttons cycle through the
 * tips, and done() stores the shown tip under TIPID.
 */
#include "settings/ui/Utip.h"

#include "accounts/ui/accountsfields.h"
#include "app/prompter.h"
#include "app/Udatamodule.h"
#include "settings/looksettings.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

constexpr int dialogwidth = 480;
constexpr int firstlinktop = 34;
// The lower block starts 12 pixels below the last link slot. With nine slots: 34 + 9 × 15 + 12 =
// 181.
constexpr int lowertop = firstlinktop + maxhelplinks * TVFtip::linkstep + 12;

// The bulb beside the tip.
QPixmap bulbpicture()
{
    // A 40×48 picture is painted at pixel ratio 2, so all coordinates below are logical units and
    // the bulb stays sharp on high-density screens.
    const qreal ratio = 2;
    QPixmap pixmap(QSize(40, 48) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Rays.
    p.setPen(QPen(QColor(240, 190, 40), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(20, 1), QPointF(20, 5));
    p.drawLine(QPointF(4, 8), QPointF(7, 11));
    p.drawLine(QPointF(36, 8), QPointF(33, 11));
    p.drawLine(QPointF(1, 22), QPointF(5, 22));
    p.drawLine(QPointF(39, 22), QPointF(35, 22));
    // Glass.
    QRadialGradient glass(QPointF(16, 17), 16);
    glass.setColorAt(0, QColor(255, 255, 225));
    glass.setColorAt(0.6, QColor(255, 226, 90));
    glass.setColorAt(1, QColor(235, 170, 30));
    QPainterPath bulb;
    bulb.addEllipse(QPointF(20, 21), 12, 12);
    QPainterPath neck;
    neck.moveTo(13, 29);
    neck.lineTo(15, 36);
    neck.lineTo(25, 36);
    neck.lineTo(27, 29);
    neck.closeSubpath();
    p.setPen(QPen(QColor(170, 120, 20), 1));
    p.setBrush(glass);
    // Uniting the circle and the neck gives a single outline with no seam where they meet.
    p.drawPath(bulb.united(neck));
    // Base.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(130, 130, 140));
    p.drawRoundedRect(QRectF(15, 37, 10, 3), 1, 1);
    p.setBrush(QColor(100, 100, 110));
    p.drawRoundedRect(QRectF(15.5, 41, 9, 3), 1, 1);
    p.setBrush(QColor(80, 80, 90));
    p.drawRoundedRect(QRectF(17, 45, 6, 2), 1, 1);
    return pixmap;
}

QLabel* caption(const QString& text, QWidget* parent, int x, int y)
{
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    l->setFont(sizedfont(parent->font(), 9, true));
    // With no layout, each caption is placed at x,y and sized to its text by adjustSize().
    l->move(x, y);
    l->adjustSize();
    return l;
}

// Like caption(), this creates the label with plain text and a bold font, but leaves the size and
// position to the caller.
TVlinklabel* boldlink(const QString& name, const QString& text, QWidget* parent)
{
    auto* l = new TVlinklabel(name, text, parent);
    l->setTextFormat(Qt::PlainText);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

TVFtip::TVFtip(TVdatamodule& dm, QWidget* parent) : TVchromedialog(dm, parent), dm_(dm)
{
    setObjectName(QStringLiteral("TVFtip"));
    settitle(QStringLiteral("HELP"));
    setFont(sizedfont(font(), 8));
    setFixedSize(dialogwidth, fullheight);
    QWidget* b = body();
    b->setFont(font());

    caption(QStringLiteral("ONLINE VIDEO TUTORIALS"), b, 14, 10);
    // Slot i sits at 34 + i × 15 and stays hidden until prepare() gives it a title. The lambda
    // passes the 1-based number i + 1 to openlink().
    for (int i = 0; i < maxhelplinks; ++i) {
        VL[i] = boldlink(QStringLiteral("VL%1").arg(i + 1), QString(), b);
        VL[i]->setGeometry(28, firstlinktop + i * linkstep, dialogwidth - 70, linkstep);
        VL[i]->hide();
        connect(VL[i], &TVlinklabel::clicked, this, [this, i] { openlink(i + 1); });
    }

    // lowerpart_ collects every widget below the links so prepare() can move them together.
    lowerpart_ << caption(QStringLiteral("OFFLINE MANUAL"), b, 14, lowertop);
    VLhelp = boldlink(QStringLiteral("VLhelp"), QStringLiteral("HELP (PDF)"), b);
    VLhelp->move(28, lowertop + 22);
    VLhelp->adjustSize();
    connect(VLhelp, &TVlinklabel::clicked, this, &TVFtip::openmanual);
    lowerpart_ << VLhelp;
    lowerpart_ << caption(QStringLiteral("DID YOU KNOW..."), b, 14, lowertop + 52);
    VIbulb = new QLabel(b);
    VIbulb->setObjectName(QStringLiteral("VIbulb"));
    VIbulb->setPixmap(bulbpicture());
    VIbulb->setGeometry(14, lowertop + 76, 40, 48);
    lowerpart_ << VIbulb;
    VLtip = new QLabel(b);
    VLtip->setObjectName(QStringLiteral("VLtip"));
    VLtip->setTextFormat(Qt::PlainText);
    VLtip->setWordWrap(true);
    VLtip->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    VLtip->setFont(sizedfont(font(), 9));
    VLtip->setGeometry(64, lowertop + 76, dialogwidth - 64 - 28, 88);
    lowerpart_ << VLtip;

    // Each widget keeps its full-height top, so prepare() always shifts from the same base and
    // repeated calls do not drift.
    for (QWidget* w : lowerpart_) w->setProperty("basetop", w->y());

    VLBclose = addbutton(QStringLiteral("VLBclose"), QStringLiteral("CLOSE"), 73);
    VLBclose->sethint(QStringLiteral("CLOSE"), QStringLiteral("Close."));
    connect(VLBclose, &QAbstractButton::clicked, this, &QDialog::accept);
    VLBnexttip = addbutton(QStringLiteral("VLBnexttip"), QStringLiteral("NEXT TIP"), 80);
    VLBnexttip->sethint(QStringLiteral("NEXT TIP"), QStringLiteral("Show next tip."));
    connect(VLBnexttip, &QAbstractButton::clicked, this, [this] {
        // This wraps to the first tip. With 5 tips, tip 5 gives 5 % 5 + 1 = 1, tip 2 gives 3, and
        // tip_ 0 gives 1.
        if (!tips_.isEmpty()) showtip(tip_ % int(tips_.size()) + 1);
    });
    VLBprevioustip = addbutton(QStringLiteral("VLBprevioustip"), QStringLiteral("PREVIOUS TIP"), 96);
    VLBprevioustip->sethint(QStringLiteral("PREVIOUS TIP"), QStringLiteral("Show previous tip."));
    connect(VLBprevioustip, &QAbstractButton::clicked, this, [this] {
        // This wraps to the last tip: tip 1, and tip_ 0 as well, both go to tips_.size().
        if (!tips_.isEmpty()) showtip(tip_ > 1 ? tip_ - 1 : int(tips_.size()));
    });
    // The box at the left end of the button strip, left of the buttons.
    auto* strip = static_cast<QHBoxLayout*>(bottomstrip()->layout());
    VIshowtips = new TVtickbox(bottomstrip());
    VIshowtips->setObjectName(QStringLiteral("VIshowtips"));
    VIshowtips->sethint(QStringLiteral("SHOW TIPS AT STARTUP"), QStringLiteral("Show tips at startup."));
    auto* boxcaption = new QLabel(QStringLiteral("Show this screen at startup"), bottomstrip());
    boxcaption->setFont(font());
    // Positions 0 and 1 put the box, then its caption, ahead of the buttons already in the strip.
    strip->insertWidget(0, VIshowtips, 0, Qt::AlignVCenter);
    strip->insertWidget(1, boxcaption, 0, Qt::AlignVCenter);
    // Unticking is stored at once, and the user is told where to switch it back on.
    connect(VIshowtips, &TVtickbox::tickchanged, this, [this](bool ticked) {
        hidehint();
        setshowtips(dm_, ticked);
        if (!ticked)
            dm_.showprompt(false, QStringLiteral("You can later activate help screen on startup in settings window."));
    });

    VLBclose->setFocus();
}

void TVFtip::prepare()
{
    const QString folder = dm_.programdir();
    tips_ = readtips(QDir(folder).filePath(QStringLiteral("lxtips.ini")));
    // firsttipnumber() gets the stored TIPID and the tip count. The tick shows the inverse of
    // tipsdisabled.
    showtip(firsttipnumber(dm_.readsetting(QStringLiteral("TIPID")), int(tips_.size())));
    VIshowtips->setticked(!dm_.tipsdisabled);

    links_ = readhelplinks(QDir(folder).filePath(QStringLiteral("lxhelp.ini")));
    // Slot i is shown with "number. title" only while i is below the number of links read; the
    // others stay hidden.
    for (int i = 0; i < maxhelplinks; ++i) {
        const bool filled = i < links_.size();
        if (filled) VL[i]->setText(QStringLiteral("%1. %2").arg(i + 1).arg(links_[i].title));
        VL[i]->setVisible(filled);
    }
    // No gap for links that are not there (a missing file keeps the window as it is).
    const int shift = links_.isEmpty() ? 0 : int(maxhelplinks - links_.size()) * linkstep;
    for (QWidget* w : lowerpart_) w->move(w->x(), w->property("basetop").toInt() - shift);
    setFixedSize(dialogwidth, fullheight - shift);
}

void TVFtip::showtip(int number)
{
    tip_ = number;
    // Number 0 clears the text. QStringList::value() also returns an empty string for an
    // out-of-range number.
    VLtip->setText(number > 0 ? tips_.value(number - 1) : QString());
}

void TVFtip::openlink(int i)
{
    hidehint();
    // i is 1-based; linknr() maps it to the tutorial number, and the address combines that number
    // with the TUTORIALSITE setting. An invalid URL opens nothing.
    const QUrl address = tutorialaddress(dm_.readsetting(QStringLiteral("TUTORIALSITE")), linknr(i), dm_.programdir());
    if (address.isValid()) openexternal(address);
}

void TVFtip::openmanual()
{
    hidehint();
    // The manual opens only if it exists as a file; otherwise the click does nothing.
    const QString manual = helpmanualpath(dm_.programdir());
    if (QFileInfo(manual).isFile()) openexternal(QUrl::fromLocalFile(manual));
}

// Both tutorial links and the manual open through here. The message names the local path for a
// file and the full address otherwise.
void TVFtip::openexternal(const QUrl& address)
{
    // Where the system has no program for it, the learner can still open it by hand.
    if (!prompter().openexternal(address))
        dm_.showprompt(false, QStringLiteral("No program on this computer opens %1 !")
                                  .arg(address.isLocalFile() ? address.toLocalFile() : address.toString()));
}

void TVFtip::done(int result)
{
    // Stored as a decimal string before the base class finishes closing; 0 when no tips were read.
    dm_.writesetting(QStringLiteral("TIPID"), QString::number(tip_));
    TVchromedialog::done(result);
}

/*
 * Shows a font's characters for one charset in a modal table. showtable builds the dialog, prepare
 * passes face and charset to the paint area, and exec blocks until OK. The area keeps only the
 * charset; its own font carries the face. Each paint walks every code from charsettablefirst to
 * charsettablelast and places it with cell().
 */
#include "charinput/ui/Ushowcharset.h"

#include "charinput/charcodes.h"
#include "charinput/ui/charinputfield.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr int areawidth = 527; // 24 columns
constexpr int arearows = 10;

} // namespace

TVcharsetarea::TVcharsetarea(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("VPBcharset"));
    // The area promises to paint every pixel itself, so paintEvent must fill the whole rect first
    // or old content would show through.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TVcharsetarea::setcharset(const QString& face, int charset) {
    // The font is set on the widget itself and read back with font() in paintEvent; update()
    // repaints with the new charset.
    setFont(charsetfont(face, 8));
    charset_ = charset;
    update();
}

QRect TVcharsetarea::cell(int code) const {
    // Cells run left to right and wrap after the column count. With 24 columns, code
    // charsettablefirst + 25 lands in column 1 of row 1: one cell right and one cell down from the
    // corner.
    const int columns = charsettablecolumns(width());
    const int i = code - charsettablefirst;
    return QRect((i % columns) * charsettablecell, (i / columns) * charsettablecell,
                 charsettablecell, charsettablecell);
}

void TVcharsetarea::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setFont(font());
    for (int code = charsettablefirst; code <= charsettablelast; ++code) {
        const QRect c = cell(code);
        p.setPen(QColor(0xEA, 0xEA, 0xEA));
        // The frame is drawn before the empty check, so codes with no character still keep the
        // grid whole.
        p.drawRect(c.x(), c.y(), 19, 19); // a 20 x 20 frame
        const QString character = bytecharacter(charset_, code);
        if (character.isEmpty()) continue;
        p.setPen(Qt::black);
        // Centred on the point 10 pixels in from the cell's corner.
        p.drawText(QRect(c.x(), c.y(), 20, 20), Qt::AlignCenter, character);
    }
}

TVFshowcharset::TVFshowcharset(TVdatamodule& dm, QWidget* parent) : TVchromedialog(dm, parent) {
    setObjectName(QStringLiteral("TVFshowcharset"));
    settitle(QStringLiteral("AVAILABLE CHARS IN CURRENTLY SELECTED FONT"));
    setFont(sizedfont(font(), 8));
    auto* v = new QVBoxLayout(body());
    v->setContentsMargins(10, 8, 10, 6);
    v->setSpacing(6);
    VLabove = new QLabel(QStringLiteral("The field below contains set of characters available "
                                        "with currently chosen font and charset. "),
                         body());
    VLabove->setObjectName(QStringLiteral("VLabove"));
    VLabove->setWordWrap(true);
    v->addWidget(VLabove);
    VPBcharset = new TVcharsetarea(body());
    // Ten rows of 24 columns give 240 cells; the height is exactly those rows.
    VPBcharset->setFixedSize(areawidth, arearows * charsettablecell);
    v->addWidget(VPBcharset);
    VLbelow = new QLabel(QStringLiteral("Hint: If you don't see characters you want to use, "
                                        "change font charset   ( Base Manager > Edit base > "
                                        "Advanced view > Change font  )."),
                         body());
    VLbelow->setObjectName(QStringLiteral("VLbelow"));
    VLbelow->setWordWrap(true);
    v->addWidget(VLbelow);
    v->addStretch(1);
    VLBok = addbutton(QStringLiteral("VLBok"), QStringLiteral("OK"), 73);
    VLBok->sethint(QStringLiteral("OK"), QStringLiteral("Ok."));
    connect(VLBok, &QAbstractButton::clicked, this, &QDialog::accept);
    // The dialog is 30 pixels wider than the area; the layout's left and right margins take 20 of
    // them.
    setFixedSize(areawidth + 30, 370);
    VLBok->setFocus();
}

void TVFshowcharset::prepare(const QString& face, int charset) {
    VPBcharset->setcharset(face, charset);
}

void TVFshowcharset::showtable(TVdatamodule& dm, QWidget* parent, const QString& face,
                               int charset) {
    // Any open hint is hidden before the modal dialog takes over.
    hidehint();
    TVFshowcharset d(dm, parent);
    // The charset is set before exec, so the first paint already shows it.
    d.prepare(face, charset);
    d.exec();
}

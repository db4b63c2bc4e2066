/*
 * Shows a fixed table of session keys. lines() builds the rows once, and a private widget paints
 * them under KEY and FUNCTION heads, while the dialog takes its height from that widget's size
 * hint. A row with an empty function is drawn as a section heading, and a row whose key is "-" is
 * drawn as a thin line.
 */
#include "learning/ui/Uusefullshortcuts.h"

#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr int rowheight = 18;
constexpr int keycolumn = 110;
const QString separator = QStringLiteral("-");

// The list under its column heads; "-" draws the thin line before the common tail.
class Tshortcutlist : public QWidget {
public:
    using QWidget::QWidget;

    QSize sizeHint() const override {
        // One row per line plus the head row, plus 8 pixels; the 17 lines give 18 * 18 + 8 = 332.
        return {360, rowheight * int(TVFusefullshortcuts::lines().size() + 1) + 8};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        QFont bold = font();
        bold.setBold(true);
        int y = 2;
        // Draws one vertically centred row at the current y, clipped to the width left from x.
        auto text = [&](int x, const QString& s, const QFont& f, QColor c) {
            p.setFont(f);
            p.setPen(c);
            p.drawText(QRect(x, y, width() - x - 4, rowheight), Qt::AlignVCenter, s);
        };
        // The head band is 2 pixels taller than a row, and y steps past it by that same amount.
        p.fillRect(0, 0, width(), rowheight + 2, QColor(234, 234, 234));
        text(8, QStringLiteral("KEY"), bold, Qt::black);
        text(keycolumn, QStringLiteral("FUNCTION"), bold, Qt::black);
        y += rowheight + 2;
        for (const TVFusefullshortcuts::Tline& line : TVFusefullshortcuts::lines()) {
            // The separator test comes first because its function is empty too and would otherwise
            // be drawn as a heading.
            if (line.key == separator) {
                p.setPen(QColor(192, 192, 192)); // silver
                p.drawLine(8, y + rowheight / 2, width() - 8, y + rowheight / 2);
            } else if (line.function.isEmpty()) {
                text(8, line.key, bold, QColor(0, 0, 128));
            } else {
                // Keys under a heading are indented to 16 and drawn bold in black, while headings
                // sit at 8 in navy.
                text(16, line.key, bold, Qt::black);
                text(keycolumn, line.function, font(), Qt::black);
            }
            y += rowheight;
        }
    }
};

} // namespace

const QList<TVFusefullshortcuts::Tline>& TVFusefullshortcuts::lines() {
    // Built on the first call and kept for the rest of the run; the widget's size hint and its
    // painting read the same list.
    static const QList<Tline> all = {
        {"ANSERING MODE", ""},
        {"ENTER", "Check my answer and show the correct one."},
        {"BACKSPACE", "Remove wrong text."},
        {"F6", "Show the correct answer."},
        {"ASSESSING MODE", ""},
        {"SPACE", "Go to learn the next element."},
        {"1", "Your answer = very good."},
        {"2", "Your answer = good."},
        {"3", "Your answer = average."},
        {"4", "Your answer = bad."},
        {"5", "Your answer = very bad."},
        {"F2", "Turn on / off advanced view."},
        {"F5", "Set as remembered."},
        {"F6", "Show your answer."},
        {separator, ""},
        {"F7", "Play sound."},
        {"F8", "Turn on/off error sound."},
    };
    return all;
}

TVFusefullshortcuts::TVFusefullshortcuts(TVdatamodule& dm, QWidget* parent)
    : TVchromedialog(dm, parent) {
    setObjectName(QStringLiteral("TVFusefullshortcuts"));
    settitle(QStringLiteral("USEFUL SHORTCUTS"));
    setFont(sizedfont(font(), 8));
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(10, 10, 10, 10);
    VDGshortcuts = new Tshortcutlist(body());
    VDGshortcuts->setObjectName(QStringLiteral("VDGshortcuts"));
    // The list gets the dialog's 8-point font, so its rows are painted in the same type.
    VDGshortcuts->setFont(font());
    layout->addWidget(VDGshortcuts);
    VLBok = addbutton(QStringLiteral("VLBok"), QStringLiteral("OK"), 73);
    connect(VLBok, &QAbstractButton::clicked, this, &QDialog::accept);
    // The height adds fixed extra pixels (22 + 37 + 40) to the list's hint; with the 332 hint this
    // gives 431.
    setFixedSize(400, VDGshortcuts->sizeHint().height() + 22 + 37 + 40);
    VLBok->setFocus();
}

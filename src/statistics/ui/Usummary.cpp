/*
 * Builds the YOUR BASES dialog: two grids, one per learning direction, that list the same bases,
 * each row with three lines: the name, the set names around a direction arrow, and three counts
 * under their headings. The grids are kept in step, so that choosing or scrolling a row in one
 * does the same in the other, and syncing_ stops the echo. prepare reads the rows for today and
 * marks the current base. A double-click closes with resultchange and chosenid_ set, OK closes
 * with resultok, and reject closes with resultclose.
 */
#include "statistics/ui/Usummary.h"

#include "app/Udatamodule.h"
#include "app/lxdatetime.h"
#include "statistics/ui/statisticsparts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

// The height of one of a row's three lines.
int lineheight(const QFont& font) {
    // The sample text has both ascenders and descenders, so the box covers every line's glyphs,
    // plus 4 pixels of spacing.
    return QFontMetrics(font).boundingRect(QStringLiteral("YyjA")).height() + 4;
}

QFont rowfont(bool bold = false) {
    return statisticsfont(8, bold);
}

int rowheight() {
    // Three bold lines plus 4, never under 50. Example: a 12-pixel box gives 16-pixel lines, and 3
    // × 16 + 4 = 52.
    return std::max(50, 3 * lineheight(rowfont(true)) + 4);
}

} // namespace

TUFsummary::TUFsummary(TVdatamodule& dm, QWidget* parent) : TVchromedialog(dm, parent), dm_(dm) {
    setObjectName(QStringLiteral("TUFsummary"));
    settitle(QStringLiteral("YOUR BASES"));
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(8, 8, 8, 6);
    layout->setSpacing(4);
    auto* columns = new QHBoxLayout;
    columns->setSpacing(12);
    for (int d = 0; d < 2; ++d) {
        const QString n = QString::number(d + 1);
        auto* column = new QVBoxLayout;
        column->setSpacing(0);
        auto* headings = new QGridLayout;
        headings->setSpacing(0);
        headings->setContentsMargins(0, 0, 25, 0);
        QLabel* name = makeheading(QStringLiteral("VLnameofthebase") + n,
                                   QStringLiteral("NAME OF THE BASE"), body());
        sethoverhint(name, QStringLiteral("NAME OF THE BASE"), QStringLiteral("The name of the base."));
        QLabel* direction = makeheading(QStringLiteral("VLlearningdirection") + n,
                                        QStringLiteral("LEARNING DIRECTION"), body());
        sethoverhint(direction, QStringLiteral("LEARNING DIRECTION"), QStringLiteral("Learning direction."));
        headings->addWidget(name, 0, 0, 1, 3);
        headings->addWidget(direction, 1, 0, 1, 3);
        const struct {
            const char* name;
            const char* caption;
            const char* hintcaption;
            const char* hint;
        } cells[3] = {
            {"VLtotalelements", "TOTAL ELEMENTS", "TOTAL ELEMENTS", "The number of all elements in the base."},
            {"VLtodayrepetitions", "TODAY REPETITIONS", "TODAY REPETIONS",
             "The number of elements you should repeat today."},
            {"VLlearnedelements", "LEARNED ELEMENTS", "LEARNED ELEMENTS",
             "The number of all learned elements in the base."},
        };
        for (int i = 0; i < 3; ++i) {
            cellheadings_[d][i] = makeheading(QString::fromLatin1(cells[i].name) + n,
                                              QString::fromLatin1(cells[i].caption), body());
            sethoverhint(cellheadings_[d][i], QString::fromLatin1(cells[i].hintcaption),
                         QString::fromLatin1(cells[i].hint));
            headings->addWidget(cellheadings_[d][i], 2, i);
            headings->setColumnStretch(i, 1);
        }
        column->addLayout(headings);
        grids_[d] = new TVdrawgrid(d == 0 ? QStringLiteral("VDGgridset1set2")
                                          : QStringLiteral("VDGgridset2set1"),
                                   body());
        grids_[d]->setfixedrowheight(rowheight());
        grids_[d]->paintrow = [this, d](QPainter& p, int row, const QRect& rect, bool selected) {
            paintrow(d, p, row, rect, selected);
        };
        sethoverhint(grids_[d]->viewport(), QStringLiteral("YOUR BASES"), QStringLiteral("All your bases."));
        column->addWidget(grids_[d], 1);
        columns->addLayout(column, 1);
    }
    // Public aliases of the two grids.
    VDGgridset1set2 = grids_[0];
    VDGgridset2set1 = grids_[1];
    layout->addLayout(columns, 1);
    auto* hint = new QLabel(QStringLiteral("Hint: Double click a record to change active base."), body());
    hint->setObjectName(QStringLiteral("VLhint"));
    hint->setFont(statisticsfont(8));
    layout->addWidget(hint);

    // A row chosen or scrolled in one grid is chosen and scrolled in the other.
    for (int d = 0; d < 2; ++d) {
        TVdrawgrid* other = grids_[1 - d];
        connect(grids_[d], &TVdrawgrid::currentrowchanged, this, [this, other](int row) {
            // syncing_ is set while the other grid is moved, so its signal does not move this grid
            // back; a negative row is not copied.
            if (syncing_ || row < 0) return;
            syncing_ = true;
            other->setcurrentrow(row);
            syncing_ = false;
        });
        connect(grids_[d], &TVdrawgrid::toprowchanged, this, [this, other](int top) {
            if (syncing_) return;
            syncing_ = true;
            other->settoprow(top);
            syncing_ = false;
        });
        // A double-click in either grid chooses the row.
        connect(grids_[d], &TVdrawgrid::rowdoubleclicked, this, &TUFsummary::choose);
    }

    VLBok = addbutton(QStringLiteral("VLBok"), QStringLiteral("OK"), 73);
    VLBok->sethint(QStringLiteral("OK"), QStringLiteral("Ok."));
    // done(resultok) rather than accept, so the caller can tell OK from a change of base.
    connect(VLBok, &QAbstractButton::clicked, this, [this] { done(resultok); });
    setFixedSize(760, 520);
}

void TUFsummary::prepare(int currentbase) {
    setrows(readbasessummary(dm_, Clock::today()), currentbase);
}

void TUFsummary::setrows(const QList<Tbasesummaryrow>& rows, int currentbase) {
    currentid_ = currentbase;
    // chosenid_ is reset, so a reopened dialog does not report an earlier choice.
    chosenid_ = 0;
    rows_ = rows;
    currentrow_ = -1;
    // If the current base is not listed, currentrow_ stays -1 and no row is selected; with
    // duplicate ids, the last match wins.
    for (qsizetype i = 0; i < rows_.size(); ++i)
        if (rows_[i].id == currentbase) currentrow_ = int(i);
    for (TVdrawgrid* g : grids_) g->setrowcount(int(rows_.size()));
    // Only the first grid is set directly here.
    if (currentrow_ >= 0) grids_[0]->setcurrentrow(currentrow_);
}

void TUFsummary::showEvent(QShowEvent* event) {
    TVchromedialog::showEvent(event);
    // Now that the grids have their size, the current base's row is scrolled into view.
    if (currentrow_ >= 0) grids_[0]->setcurrentrow(currentrow_);
}

void TUFsummary::choose(int row) {
    // Rows outside the list are ignored.
    if (row < 0 || row >= rows_.size()) return;
    const int id = rows_[row].id;
    // The list holds the user's bases only; the base may have gone since it was read.
    if (id <= 0 || !ownsbase(dm_, id)) return;
    chosenid_ = id;
    // chosenid_ holds an id only on this path; every other way of closing leaves it 0, as setrows
    // set it.
    done(resultchange);
}

void TUFsummary::reject() {
    // The hover hint is hidden before the dialog closes.
    hidehint();
    done(resultclose);
}

void TUFsummary::paintrow(int direction, QPainter& p, int row, const QRect& rect, bool selected) {
    if (row >= rows_.size()) return;
    const Tbasesummaryrow& b = rows_[row];
    drawrowbox(p, rect, selected, row == rows_.size() - 1);
    const QFont font = rowfont();
    const int h = lineheight(font);
    const int left = rect.left(), width = rect.width(), top = rect.top();
    const QColor separator = selected ? QColor(0xC4, 0xC4, 0xC4) : QColor(0xE0, 0xE0, 0xE0);
    // Two 1-pixel lines, h and 2h below the top plus 2, divide the three lines of the row; they
    // are darker on a selected row.
    p.fillRect(QRect(left + 1, top + 2 + h, width - 2, 1), separator);
    p.fillRect(QRect(left + 1, top + 2 + 2 * h, width - 2, 1), separator);

    // Line 1: the base's name in navy.
    p.setFont(rowfont(true));
    QFontMetrics fm(p.font());
    p.setPen(QColor(0, 0, 128));
    // The name is elided to the width less 16 and centred.
    const QString name = fm.elidedText(b.name, Qt::ElideRight, width - 16);
    p.drawText(left + (width - fm.horizontalAdvance(name)) / 2, top + 3 + fm.ascent(), name);

    // Line 2: set 1, the red arrow of the direction, set 2, centred as one group.
    p.setFont(font);
    fm = QFontMetrics(font);
    // Each set name gets half of what is left after 16 pixels of margin and a 30-pixel gap.
    // Example: a width of 300 gives (300 − 46) / 2 = 127 pixels per name.
    const int room = std::max(0, (width - 16 - 30) / 2);
    const QString s1 = fm.elidedText(b.set1name, Qt::ElideRight, room);
    const QString s2 = fm.elidedText(b.set2name, Qt::ElideRight, room);
    const int w1 = fm.horizontalAdvance(s1), w2 = fm.horizontalAdvance(s2);
    // s1, the 30-pixel gap and s2 are centred as one group, and the arrow is drawn inside the gap.
    const int x = left + (width - (w1 + w2 + 30)) / 2;
    const int y2 = top + 3 + h;
    p.setPen(Qt::black);
    p.drawText(x, y2 + fm.ascent(), s1);
    p.drawText(x + w1 + 30, y2 + fm.ascent(), s2);
    const int ay = y2 + fm.height() / 2;
    // The arrow is 18 pixels long and starts 7 pixels after s1, which leaves 5 pixels before s2.
    const int ax1 = x + w1 + 7, ax2 = ax1 + 18;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(Qt::red, 1.5));
    p.drawLine(ax1, ay, ax2, ay);
    // Direction 0 points right, with the tip at ax2 and the barbs 4 pixels back to the left;
    // direction 1 points left, with the tip at ax1.
    const int tip = direction == 0 ? ax2 : ax1, back = direction == 0 ? -4 : 4;
    p.drawLine(tip, ay, tip + back, ay - 4);
    p.drawLine(tip, ay, tip + back, ay + 4);
    p.restore();

    // Line 3: total, today and learned, each centred under its heading.
    const int y3 = top + 3 + 2 * h;
    const qint64 values[3] = {b.total, b.today[direction], b.learned[direction]};
    // The same mapping as on the sessions page: a heading's page x less the viewport's page x
    // gives the cell's offset in the row.
    const int origin = grids_[direction]->viewport()->mapTo(this, QPoint(0, 0)).x();
    for (int i = 0; i < 3; ++i) {
        const QLabel* heading = cellheadings_[direction][i];
        const int cx = left + heading->mapTo(this, QPoint(0, 0)).x() - origin;
        const int cw = heading->width();
        // The second and third cells get a vertical line at their left edge, from the third line
        // to just above the row's bottom.
        if (i > 0) p.fillRect(QRect(cx, top + 3 + 2 * h, 1, rect.height() - 4 - 2 * h), separator);
        // Only today's repetitions, and only when nonzero, are drawn bold, underlined and red.
        const bool alert = i == 1 && values[i] != 0;
        QFont f = rowfont(alert);
        f.setUnderline(alert);
        p.setFont(f);
        p.setPen(alert ? QColor(Qt::red) : QColor(Qt::black));
        const QFontMetrics vm(f);
        const QString v = QString::number(values[i]);
        p.drawText(cx + (cw - vm.horizontalAdvance(v)) / 2, y3 + vm.ascent(), v);
    }

    // The base that was current when the dialog opened: a small grey triangle at each end.
    if (b.id == currentid_) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x90, 0x90, 0x90));
        const int cy = top + rect.height() / 2;
        const QPointF lefttri[] = {{left + 2.0, cy - 6.0}, {left + 8.0, double(cy)}, {left + 2.0, cy + 6.0}};
        const QPointF righttri[] = {{left + width - 3.0, cy - 6.0}, {left + width - 9.0, double(cy)},
                                    {left + width - 3.0, cy + 6.0}};
        p.drawPolygon(lefttri, 3);
        p.drawPolygon(righttri, 3);
        p.restore();
    }
}

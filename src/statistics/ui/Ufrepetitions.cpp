/*
 * Builds the repetitions page as two columns, one per learning direction, each with a header, DATE
 * and ELEMENTS headings, a drawn grid of plandays rows and a VIEW link. Refill reads the plan for
 * the current base and today, and setplan stores it, widens the DATE headings and gives each grid
 * its row count. The grids then paint rows on demand through paintrow, which reads only plan_,
 * today_ and the heading widths. The VIEW link opens the element list for the day of the selected
 * row.
 */
#include "statistics/ui/Ufrepetitions.h"

#include "accounts/ui/accountsfields.h"
#include "app/Udatamodule.h"
#include "app/lxdatetime.h"
#include "mainwindow/ui/Uchrome.h"
#include "statistics/elementlists.h"
#include "statistics/statisticstexts.h"
#include "statistics/ui/Ushowelements.h"
#include "statistics/ui/statisticsparts.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// Fixed height of every row in both grids, in pixels.
constexpr int rowheight = 22;
constexpr int datewidth = 90; // the DATE heading, unless a date needs more

} // namespace

TVFrepetitions::TVFrepetitions(TVdatamodule& dm, QWidget* parent) : QWidget(parent), dm_(dm) {
    setObjectName(QStringLiteral("TVFrepetitions"));
    fillbodypanel(this);

    auto* columns = new QHBoxLayout(this);
    columns->setContentsMargins(12, 12, 12, 8);
    columns->setSpacing(16);
    const QString tablehint = QStringLiteral("Tables showing planned repetitions.");
    for (int d = 0; d < 2; ++d) {
        auto* column = new QVBoxLayout;
        column->setSpacing(0);
        headers_[d] = new TVdirectionheader(d, this);
        headers_[d]->sethint(QStringLiteral("LEARNING DIRECTION"),
                             QStringLiteral("Table showing planned repetitions for this learning "
                                            "direction is displayed below."));
        column->addWidget(headers_[d]);
        column->addSpacing(6);
        auto* headings = new QHBoxLayout;
        headings->setSpacing(0);
        // The 25-pixel right margin lines the headings up with the part of the grid that rows are
        // painted in, as on the other statistics pages.
        headings->setContentsMargins(0, 0, 25, 0);
        dateheadings_[d] = makeheading(d == 0 ? QStringLiteral("VLdate1") : QStringLiteral("VLdate2"),
                                       QStringLiteral("DATE"), this);
        // Only a starting width; fitdateheadings may widen both headings once a plan is set.
        dateheadings_[d]->setFixedWidth(datewidth);
        elementheadings_[d] = makeheading(d == 0 ? QStringLiteral("VLelements") : QStringLiteral("Label2"),
                                          QStringLiteral("ELEMENTS TO REPETITION"), this);
        headings->addWidget(dateheadings_[d]);
        headings->addWidget(elementheadings_[d], 1);
        column->addLayout(headings);

        grids_[d] = new TVdrawgrid(d == 0 ? QStringLiteral("VDGrepetitions12")
                                          : QStringLiteral("VDGrepetitions21"),
                                   this);
        grids_[d]->setfixedrowheight(rowheight);
        // d is captured by value, so each grid paints the counts of its own direction.
        grids_[d]->paintrow = [this, d](QPainter& p, int row, const QRect& rect, bool selected) {
            paintrow(d, p, row, rect, selected);
        };
        // The same hint is set on both headings and on the grid's viewport, so it shows wherever
        // the pointer is over the table.
        for (QWidget* w : {static_cast<QWidget*>(dateheadings_[d]),
                           static_cast<QWidget*>(elementheadings_[d]), grids_[d]->viewport()})
            sethoverhint(w, QStringLiteral("TABLE"), tablehint);
        column->addWidget(grids_[d], 1);
        column->addSpacing(4);

        TVlinklabel* view = makegridlink(d == 0 ? QStringLiteral("VLviewelements1")
                                                : QStringLiteral("VLviewelements2"),
                                         QStringLiteral("VIEW ..."), this);
        sethoverhint(view, QStringLiteral("VIEW..."),
                     QStringLiteral("Show elements for currently selected date."));
        // The captured d picks which grid's current row is listed.
        connect(view, &TVlinklabel::clicked, this, [this, d] { viewelementsclick(d); });
        (d == 0 ? VLviewelements1 : VLviewelements2) = view;
        column->addWidget(view, 0, Qt::AlignLeft);
        columns->addLayout(column, 1);
    }
}

void TVFrepetitions::Refill() {
    setheadernames(headers_, dm_.currentbase.set1name, dm_.currentbase.set2name);
    const int today = Clock::today();
    Trepetitionplan plan;
    // The plan is read into a local first, so a failed read never leaves a partly replaced plan_.
    try {
        plan = readrepetitionplan(dm_, dm_.currentbaseid, today);
    } catch (...) {
        // On failure the grids are emptied with an empty plan, still dated today, and the
        // exception goes on to the caller.
        setplan({}, today);
        throw;
    }
    setplan(plan, today);
}

void TVFrepetitions::setplan(const Trepetitionplan& plan, int today) {
    // today_ must be stored before the headings are fitted, because fitdateheadings measures the
    // dates from it.
    plan_ = plan;
    today_ = today;
    fitdateheadings();
    // Every grid gets plandays rows, whatever the counts are; a day with no elements still has a
    // row, showing 0.
    for (TVdrawgrid* g : grids_) g->setrowcount(plandays);
}

void TVFrepetitions::fitdateheadings() {
    // The DATE heading is widened to the longest date (plus 4 pixels).
    const QFontMetrics fm(statisticsfont(8));
    int width = datewidth;
    // Example: if the widest date measures 100 pixels, the width becomes 104; if every date is
    // narrower than 86, it stays at 90.
    for (int r = 0; r < plandays; ++r)
        width = std::max(width, fm.horizontalAdvance(daytext(today_ + r)) + 4);
    // Both directions get the same width, so the two columns stay alike.
    for (QLabel* h : dateheadings_) h->setFixedWidth(width);
}

void TVFrepetitions::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Rows are placed from the heading widths, which change as the page is resized, so both grids
    // repaint.
    for (TVdrawgrid* g : grids_) g->viewport()->update();
}

void TVFrepetitions::paintrow(int direction, QPainter& p, int row, const QRect& rect, bool selected) {
    drawrowbox(p, rect, selected, row == plandays - 1);
    p.setFont(statisticsfont(8));
    p.setPen(Qt::black);
    const QFontMetrics fm(p.font());
    // The date is centred on this direction's DATE heading, so it stays under the heading after
    // fitdateheadings widens it.
    const int dw = dateheadings_[direction]->width();
    const QString date = daytext(today_ + row);
    // Example: a 90-pixel heading and a 60-pixel date put the text 15 pixels in from the row's
    // left edge; the baseline sits the ascent plus 3 pixels below the top.
    p.drawText(rect.left() + (dw - fm.horizontalAdvance(date)) / 2, rect.top() + 3 + fm.ascent(), date);
    // The bar starts 4 pixels right of the date column and stops 4 pixels short of the row's right
    // edge, hence the width less dw less 8; its caption is the day's count.
    drawcaptionbar(rect.left() + dw + 4, rect.top() + 4, rect.width() - dw - 8,
                   plan_.percent(direction, row), p, QString::number(plan_.counts[direction][row]));
}

void TVFrepetitions::viewelementsclick(int direction) {
    hidehint();
    // Nothing happens when no row, or a row outside the plan, is selected.
    const int row = grids_[direction]->currentrow();
    if (row < 0 || row >= plandays) return;
    // A day with no elements gets a prompt instead of an empty dialog.
    if (plan_.counts[direction][row] == 0) {
        dm_.showprompt(false, QStringLiteral("No elements !"));
        return;
    }
    // Today is taken anew: the page may have been open since yesterday.
    TVFshowelements dialog(dm_, this);
    // The row index is the day's offset from today, the same offset that labels the row.
    dialog.setstatement(dayelementsstatement(dm_.currentbaseid, direction, row, Clock::today()));
    dialog.exec();
}

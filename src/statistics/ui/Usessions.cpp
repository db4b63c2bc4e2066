/*
 * Builds the sessions page: per direction, a header, four column headings over an EFFICIENCY
 * heading, a drawn grid with one 50-pixel row per session, and a CLEAR LOGS link. Refill reads the
 * logs of both directions before showing either; on failure it empties both tables and rethrows.
 * paintrow places each cell by measuring where its heading sits, so the cells follow the headings'
 * stretched widths. CLEAR LOGS empties a table only when clearlogs reports that it cleared.
 */
#include "statistics/ui/Usessions.h"

#include "accounts/ui/accountsfields.h"
#include "app/Udatamodule.h"
#include "mainwindow/ui/Uchrome.h"
#include "statistics/statisticstexts.h"
#include "statistics/ui/statisticsparts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// Room for the 20-pixel cells and the efficiency bar below them.
constexpr int rowheight = 50;

} // namespace

TVFsessions::TVFsessions(TVdatamodule& dm, QWidget* parent) : QWidget(parent), dm_(dm) {
    setObjectName(QStringLiteral("TVFsessions"));
    fillbodypanel(this);

    auto* columns = new QHBoxLayout(this);
    columns->setContentsMargins(12, 12, 12, 8);
    columns->setSpacing(16);
    for (int d = 0; d < 2; ++d) {
        // n is 1-based for the heading names, while the CLEAR LOGS names use d, 0 or 1.
        const QString n = QString::number(d + 1);
        auto* column = new QVBoxLayout;
        column->setSpacing(0);
        headers_[d] = new TVdirectionheader(d, this);
        headers_[d]->sethint(QStringLiteral("LEARNING DIRECTION"),
                             QStringLiteral("Table showing parameters for your learning sessions for "
                                            "this learning direction is displayed below."));
        column->addWidget(headers_[d]);
        column->addSpacing(6);

        // The headings stand over the grid's column (the grid less its 25 pixels).
        auto* headings = new QGridLayout;
        headings->setSpacing(0);
        headings->setContentsMargins(0, 0, 25, 0);
        // The stretches 36, 22, 28 and 14 add up to 100, so DATE, for example, takes 36 % of the
        // headings' width.
        const struct {
            const char* name;
            const char* caption;
            const char* hintcaption;
            const char* hint;
            int stretch;
        } texts[] = {
            {"VLdate", "DATE", "DATE", "Date of your learning session.", 36},
            {"VLtime", "TIME OF SESSION", "TIME OF SESSIONS", "The time of  your learning session.", 22},
            {"VLlearninglearned", "LEARN/LEARNED ELEMENTS", "LEARN/LEARNED ELEMENTS",
             "The number of learned elements and count of elements to learn in learning session.", 28},
            {"VLrepetition", "REPETIT.", "REPETIT.", "The number of repeated elements in learning session.",
             14},
        };
        for (int i = 0; i < 4; ++i) {
            headings_[d][i] = makeheading(QString::fromLatin1(texts[i].name) + n,
                                          QString::fromLatin1(texts[i].caption), this);
            sethoverhint(headings_[d][i], QString::fromLatin1(texts[i].hintcaption),
                         QString::fromLatin1(texts[i].hint));
            headings->addWidget(headings_[d][i], 0, i);
            headings->setColumnStretch(i, texts[i].stretch);
        }
        // The EFFICIENCY heading spans all four columns on the second line; its width sets the
        // bar's length in paintrow.
        headings_[d][4] = makeheading(QStringLiteral("VLefficiency") + n, QStringLiteral("EFFICIENCY"), this);
        sethoverhint(headings_[d][4], QStringLiteral("EFFICIENCY"),
                     QStringLiteral("The ratio of correct answers to wrong ones in learning session."));
        headings->addWidget(headings_[d][4], 1, 0, 1, 4);
        column->addLayout(headings);

        grids_[d] = new TVdrawgrid(d == 0 ? QStringLiteral("VDGgridset1set2")
                                          : QStringLiteral("VDGgridset2set1"),
                                   this);
        grids_[d]->setfixedrowheight(rowheight);
        grids_[d]->paintrow = [this, d](QPainter& p, int row, const QRect& rect, bool selected) {
            paintrow(d, p, row, rect, selected);
        };
        sethoverhint(grids_[d]->viewport(), QStringLiteral("SESSIONS"),
                     QStringLiteral("Tables showing parameters for your learning sessions."));
        column->addWidget(grids_[d], 1);
        column->addSpacing(4);

        TVlinklabel* clear = makegridlink(QStringLiteral("VLclearlogs") + QString::number(d),
                                          QStringLiteral("CLEAR LOGS"), this);
        sethoverhint(clear, QStringLiteral("CLEAR LOGS"),
                     QStringLiteral("Clear all logs for currently chosen base and appropriate "
                                    "learning direction."));
        connect(clear, &TVlinklabel::clicked, this, [this, d] { clearlogsclick(d); });
        (d == 0 ? VLclearlogs0 : VLclearlogs1) = clear;
        column->addWidget(clear, 0, Qt::AlignLeft);
        columns->addLayout(column, 1);
    }
}

void TVFsessions::Refill() {
    setheadernames(headers_, dm_.currentbase.set1name, dm_.currentbase.set2name);
    QList<Tsessionrow> read[2];
    try {
        // Both directions are read into locals, so neither table changes unless both reads
        // succeed.
        for (int d = 0; d < 2; ++d) read[d] = readsessionlog(dm_, dm_.currentbaseid, d);
    } catch (...) {
        // On failure both tables are emptied before the exception goes on.
        for (int d = 0; d < 2; ++d) setrows(d, {});
        throw;
    }
    for (int d = 0; d < 2; ++d) setrows(d, std::move(read[d]));
}

void TVFsessions::setrows(int direction, QList<Tsessionrow> rows) {
    rows_[direction] = std::move(rows);
    // The grid's row count follows the list; paintrow also checks the row against the list.
    grids_[direction]->setrowcount(int(rows_[direction].size()));
}

void TVFsessions::clearlogsclick(int direction) {
    hidehint();
    // The last argument tells clearlogs whether the table has rows; only the result
    // Tclearlogs::cleared empties the table, and any other result leaves it as it is.
    if (clearlogs(dm_, dm_.currentbaseid, direction, !rows_[direction].isEmpty()) ==
        Tclearlogs::cleared)
        setrows(direction, {});
}

void TVFsessions::paintrow(int direction, QPainter& p, int row, const QRect& rect, bool selected) {
    const QList<Tsessionrow>& rows = rows_[direction];
    // Rows past the end of the list are not painted.
    if (row >= rows.size()) return;
    const Tsessionrow& s = rows[row];
    drawrowbox(p, rect, selected, row == rows.size() - 1);

    // The upper 20 pixels: one cell under each heading, neighbours sharing their lines.
    const QString texts[4] = {sessiondatetext(s.sessiondate), sessiontimetext(s.learningtime),
                              QString::number(s.learningelements) + QLatin1Char('/') +
                                  QString::number(s.learnedelements),
                              QString::number(s.totalrepetitions)};
    p.setFont(statisticsfont(8));
    const QFontMetrics fm(p.font());
    // Subtracting the viewport's x from a heading's x, both in page coordinates, gives the
    // heading's offset in the row. Example: viewport at 20 and heading at 110 put the cell 90
    // pixels right of the row's left.
    const int origin = grids_[direction]->viewport()->mapTo(this, QPoint(0, 0)).x();
    for (int i = 0; i < 4; ++i) {
        const QLabel* heading = headings_[direction][i];
        const int x = rect.left() + heading->mapTo(this, QPoint(0, 0)).x() - origin;
        const int w = heading->width();
        outlinerect(p, x, rect.top(), x + w + 1, rect.top() + 20, QColor(0xA0, 0xA0, 0xA0));
        p.setPen(Qt::black);
        // The text is elided to the heading width less 2, never below 0, and then centred in the
        // cell.
        const QString t = fm.elidedText(texts[i], Qt::ElideRight, std::max(0, w - 2));
        p.drawText(x + (w - fm.horizontalAdvance(t)) / 2, rect.top() + 3 + fm.ascent(), t);
    }
    p.setPen(Qt::black);
    // The bar starts 2 pixels in and 23 pixels down, just below the 20-pixel cells, and is 3
    // pixels narrower than the EFFICIENCY heading.
    drawlargepercentbar(rect.left() + 2, rect.top() + 23, headings_[direction][4]->width() - 3,
                        s.efficiency, p);
}

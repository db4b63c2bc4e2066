/*
 * Builds the general summary page: for each learning direction, a header over a two-column grid of
 * nine rows, with a caption panel and a value panel in each row, all taken from the rows table.
 * fillfor first names the headers, then reads every figure for a base at once. It shows them all,
 * or on a failed read blanks the values and rethrows. Refill is fillfor for the current base.
 * showfigures fills rows by index in the order of the rows table, so the table and showfigures
 * must change together.
 */
#include "statistics/ui/Ugeneralsummary.h"

#include "app/Udatamodule.h"
#include "app/lxdatetime.h"
#include "mainwindow/ui/Uchrome.h"
#include "statistics/statisticstexts.h"
#include "statistics/ui/statisticsparts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The texts of one row; the row's position in the table is the index showfigures fills.
struct Trowtexts {
    const char* name;    // the value panels are VP<name>0 and VP<name>1
    const char* caption; // the caption panel
    const char* hintcaption;
    const char* hinttext;
};

// The order is binding: showfigures fills rows 0 to 5 from a list of counts, then row 6 with the
// time, row 7 with repetitions and row 8 with sessions.
const Trowtexts rows[TVFgeneralsummary::rowcount] = {
    {"totalelements", "Total elements:", "TOTAL ELEMENTS",
     "The number of all elements in currently chosen base."},
    {"torepetition", "To repetition:", "TO REPETITIONS",
     "The number of all elements in currently chosen base to repetitions."},
    {"learned", "Learned:", "LEARNED", "The number of all learned elements in currently chosen base."},
    {"tolearn", "To learn:", "TO LEARN", "The number of all elements in currently chosen base to learn."},
    {"todayrepetitions", "Today repetitions:", "TODAY REPETIONS",
     "The number of elements you should repeat today."},
    {"outstandingelements", "Outstanding elements:", "OUTSTANDING ELEMENTS",
     "The number of elements from pervious sessions of which you should complete learning "
     "process."},
    {"totaltime", "Total time:", "TOTAL TIME",
     "The time of all your learning sessions for currently chosen base."},
    {"totalrepetitions", "Total repetitions:", "TOTAL REPETITIONS",
     "The number of all repetitions you have done for currently chosen base."},
    {"sessions", "Sessions:", "SESSIONS",
     "The number of all your learning sessions for currently chosen base."},
};

// Makes a caption panel (value false: size 8, right-aligned, grey) or a value panel (value true:
// bold size 9, centred, white with navy text).
QLabel* panel(const QString& name, const QString& text, bool value, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setFont(statisticsfont(value ? 9 : 8, value));
    l->setMinimumHeight(24);
    // A set minimum width of 1 stops the label's text from forcing the grid column wider, so the
    // column stretch alone shares the width.
    l->setMinimumWidth(1);
    l->setAlignment(value ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignVCenter);
    l->setStyleSheet(value ? QStringLiteral("QLabel { background: white; border: 1px solid #b4b4b4; "
                                            "color: #000080; padding: 0 4px; }")
                           : QStringLiteral("QLabel { background: #f0f0f0; border: 1px solid #d0d0d0; "
                                            "color: #303030; padding: 0 6px; }"));
    return l;
}

} // namespace

TVFgeneralsummary::TVFgeneralsummary(TVdatamodule& dm, QWidget* parent)
    : QWidget(parent), dm_(dm) {
    setObjectName(QStringLiteral("TVFgeneralsummary"));
    fillbodypanel(this);

    auto* columns = new QHBoxLayout(this);
    columns->setContentsMargins(12, 12, 12, 12);
    columns->setSpacing(16);
    for (int d = 0; d < 2; ++d) {
        auto* column = new QVBoxLayout;
        column->setSpacing(6);
        headers_[d] = new TVdirectionheader(d, this);
        headers_[d]->sethint(QStringLiteral("LEARNING DIRECTION"),
                             QStringLiteral("Parameters for this learning direction are displayed below."));
        column->addWidget(headers_[d]);
        auto* grid = new QGridLayout;
        grid->setHorizontalSpacing(4);
        grid->setVerticalSpacing(4);
        // Names are built per row and direction; for example, row "learned" in direction 1 gives
        // VPcaptionlearned1 and VPlearned1.
        for (int r = 0; r < rowcount; ++r) {
            const QString name = QString::fromLatin1(rows[r].name);
            QLabel* caption = panel(QStringLiteral("VPcaption") + name + QString::number(d),
                                    QString::fromLatin1(rows[r].caption), false, this);
            values_[r][d] = panel(QStringLiteral("VP") + name + QString::number(d), QString(), true, this);
            // The caption and the value share the row's hint.
            for (QLabel* l : {caption, values_[r][d]})
                sethoverhint(l, QString::fromLatin1(rows[r].hintcaption),
                             QString::fromLatin1(rows[r].hinttext));
            grid->addWidget(caption, r, 0);
            grid->addWidget(values_[r][d], r, 1);
        }
        // Even halves: a long total time ("12 day(s) 08:17:40") fits in a 640-pixel window.
        grid->setColumnStretch(0, 1);
        grid->setColumnStretch(1, 1);
        column->addLayout(grid);
        // The stretch below the grid keeps the rows at the top of the column.
        column->addStretch(1);
        columns->addLayout(column, 1);
    }
}

void TVFgeneralsummary::Refill() {
    fillfor(dm_.currentbaseid, dm_.currentbase.set1name, dm_.currentbase.set2name);
}

void TVFgeneralsummary::fillfor(int base, const QString& set1name, const QString& set2name) {
    // The headers are named before the read, so they show the new names even when the read fails.
    setheadernames(headers_, set1name, set2name);
    Tgeneralfigures f;
    try {
        // Every figure is read before any is shown: a failed read leaves the page blank.
        f = readgeneralfigures(dm_, base, Clock::today());
    } catch (...) {
        // On failure the values are cleared, the headers keep the new names, and the exception
        // goes on to the caller.
        blank();
        throw;
    }
    showfigures(f);
}

void TVFgeneralsummary::blank() {
    // Only the texts are cleared; the panels stay in place.
    for (auto& row : values_)
        for (QLabel* l : row) l->clear();
}

void TVFgeneralsummary::showfigures(const Tgeneralfigures& f) {
    const Tstatuscounts& c = f.counts;
    for (int d = 0; d < 2; ++d) {
        // total is the same for both directions; the other five are per direction, and tolearn is
        // computed by a call rather than read from a field.
        const qint64 numbers[] = {c.total, c.inrepetition[d], c.learned[d], c.tolearn(d),
                                  c.due[d], c.outstanding[d]};
        // Indices 0 to 5 follow the rows table: total, to repetition, learned, to learn, today's
        // repetitions, outstanding.
        for (int r = 0; r < 6; ++r) values_[r][d]->setText(QString::number(numbers[r]));
        // Row 6 is text from totaltimetext, not a plain number.
        values_[6][d]->setText(totaltimetext(f.totaltime[d]));
        values_[7][d]->setText(QString::number(c.repetitions[d]));
        values_[8][d]->setText(QString::number(f.sessions[d]));
    }
}

/*
 * Builds the progress page: for each direction a header, a pie chart label and a three-line legend
 * whose squares use the pie colours. Refill reads the general figures, turns them into one
 * Tpiefigures per direction and passes them to showfigures. showfigures stores them in figures_,
 * writes the legend texts and redraws both charts. Each chart label also redraws itself from
 * figures_ after every resize, so the last figures shown are what any later size draws. chart
 * returns the pixmap currently shown.
 */
#include "statistics/ui/Uformanalyseprogress.h"

#include "app/Udatamodule.h"
#include "app/lxdatetime.h"
#include "mainwindow/ui/Uchrome.h"
#include "statistics/statisticsfigures.h"
#include "statistics/ui/statisticsparts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// A chart image that never asks for room of its own: the layout gives it its size, and
// every new size draws the chart again.
class Tchartlabel : public QLabel {
public:
    using QLabel::QLabel;
    // Called after every resize, and only when set; the constructor sets it for each chart.
    std::function<void()> resized;
    // A small hint with a zero minimum keeps the pixmap on the label from asking the layout for
    // more room.
    QSize sizeHint() const override { return {100, 100}; }
    QSize minimumSizeHint() const override { return {0, 0}; }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        if (resized) resized();
    }
};

// One entry per pie part, in slice order (in repetition, learned, to learn): the object names by
// direction, the hover hint and the prefix of the legend text.
const struct {
    const char* label[2];
    const char* shape[2];
    const char* hintcaption;
    const char* hint;
    const char* text;
} parts[3] = {
    {{"VLrepetitions1", "VLrepetitions2"}, {"Shape4", "Shape7"}, "REPETITIONS",
     "Elements in currently chosen base to repetitions.", "Repetitions - "},
    {{"VLlearned1", "VLlearned2"}, {"Shape5", "Shape8"}, "LEARNED",
     "Learned elements in currently chosen base.", "Learned - "},
    {{"VLtolearn1", "VLtolearn2"}, {"Shape6", "Shape9"}, "TO LEARN",
     "Elements in currently chosen base to learn.", "To learn - "},
};

} // namespace

TVformanalyseprogress::TVformanalyseprogress(TVdatamodule& dm, QWidget* parent)
    : QWidget(parent), dm_(dm) {
    setObjectName(QStringLiteral("TVformanalyseprogress"));
    fillbodypanel(this);

    const QColor colors[3] = {piecolors::inrepetition, piecolors::learned, piecolors::tolearn};
    auto* columns = new QHBoxLayout(this);
    columns->setContentsMargins(12, 12, 12, 12);
    columns->setSpacing(16);
    for (int d = 0; d < 2; ++d) {
        auto* column = new QVBoxLayout;
        column->setSpacing(6);
        headers_[d] = new TVdirectionheader(d, this);
        headers_[d]->sethint(QStringLiteral("LEARNING DIRECTION"),
                             QStringLiteral("Chart for this learning direction is displayed below."));
        column->addWidget(headers_[d]);
        auto* chart = new Tchartlabel(this);
        // The callback reaches the label through charts_[d] and draws figures_[d], so it always
        // uses the figures last stored.
        chart->resized = [this, d] {
            charts_[d]->setPixmap(QPixmap::fromImage(drawpiechart(charts_[d]->size(), figures_[d])));
        };
        charts_[d] = chart;
        charts_[d]->setObjectName(d == 0 ? QStringLiteral("VIchartset1set2")
                                         : QStringLiteral("VIchartset2set1"));
        charts_[d]->setAlignment(Qt::AlignCenter);
        // Ignored in both directions lets the column give the chart whatever room is left, and the
        // stretch factor 1 below gives it the spare height.
        charts_[d]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        sethoverhint(charts_[d], QStringLiteral("CHART"),
                     QStringLiteral("Chart represented graphically count of repetitions, learned "
                                    "elements and elements to learn in currently active base."));
        column->addWidget(charts_[d], 1);
        auto* legend = new QGridLayout;
        legend->setHorizontalSpacing(8);
        legend->setVerticalSpacing(4);
        for (int i = 0; i < 3; ++i) {
            auto* square = new QLabel(this);
            square->setObjectName(QString::fromLatin1(parts[i].shape[d]));
            square->setFixedSize(16, 16);
            // The square is filled with the part's colour name, the same colour as its slice in
            // the chart.
            square->setStyleSheet(QStringLiteral("QLabel { background: %1; border: 1px solid black; }")
                                      .arg(colors[i].name()));
            legend_[d][i] = new QLabel(this);
            legend_[d][i]->setObjectName(QString::fromLatin1(parts[i].label[d]));
            legend_[d][i]->setFont(statisticsfont(9, true));
            for (QLabel* l : {square, legend_[d][i]})
                sethoverhint(l, QString::fromLatin1(parts[i].hintcaption),
                             QString::fromLatin1(parts[i].hint));
            legend->addWidget(square, i, 0);
            legend->addWidget(legend_[d][i], i, 1);
        }
        // Only the text column stretches. The stretches on both sides of legendrow centre the
        // legend under the chart.
        legend->setColumnStretch(1, 1);
        auto* legendrow = new QHBoxLayout;
        legendrow->addStretch(1);
        legendrow->addLayout(legend);
        legendrow->addStretch(1);
        column->addLayout(legendrow);
        columns->addLayout(column, 1);
    }
}

void TVformanalyseprogress::Refill() {
    setheadernames(headers_, dm_.currentbase.set1name, dm_.currentbase.set2name);
    Tpiefigures figures[2];
    try {
        // Only the three pie counts per direction are kept from the figures read.
        const Tgeneralfigures f = readgeneralfigures(dm_, dm_.currentbaseid, Clock::today());
        for (int d = 0; d < 2; ++d)
            figures[d] = {f.counts.inrepetition[d], f.counts.learned[d], f.counts.tolearn(d)};
    } catch (...) {
        showfigures(figures, true);
        throw;
    }
    showfigures(figures);
}

void TVformanalyseprogress::showfigures(const Tpiefigures (&figures)[2], bool blank) {
    for (int d = 0; d < 2; ++d) {
        figures_[d] = figures[d];
        // counts follows the order of parts, so counts[i] pairs with parts[i].text, giving a text
        // such as "Learned - 42".
        const qint64 counts[3] = {figures[d].inrepetition, figures[d].learned, figures[d].tolearn};
        for (int i = 0; i < 3; ++i)
            legend_[d][i]->setText(blank ? QString()
                                         : QString::fromLatin1(parts[i].text) + QString::number(counts[i]));
    }
    drawcharts();
}

void TVformanalyseprogress::drawcharts() {
    for (int d = 0; d < 2; ++d)
        charts_[d]->setPixmap(QPixmap::fromImage(drawpiechart(charts_[d]->size(), figures_[d])));
}

QImage TVformanalyseprogress::chart(int direction) const {
    // The image is whatever was drawn at the label's size on the last redraw.
    return charts_[direction]->pixmap().toImage();
}

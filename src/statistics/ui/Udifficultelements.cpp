/*
 * Builds the difficult elements page as two columns side by side, one per direction. Each column
 * holds a direction header, a row of two headings and a TVdrawgrid. The grids hold no data: their
 * rowheight and paintrow callbacks read lists_[d] and texts_, so Refill must reset each grid's row
 * count whenever lists_ changes. The REPETITIONS heading's width sets the count column that both
 * callbacks leave beside the texts.
 */
#include "statistics/ui/Udifficultelements.h"

#include "app/Udatamodule.h"
#include "mainwindow/ui/Uchrome.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

TVFdifficultelements::TVFdifficultelements(TVdatamodule& dm, QWidget* parent)
    : QWidget(parent), dm_(dm), texts_(std::make_unique<Telementtexts>(dm.currentbase)) {
    setObjectName(QStringLiteral("TVFdifficultelements"));
    fillbodypanel(this);

    auto* columns = new QHBoxLayout(this);
    columns->setContentsMargins(12, 12, 12, 12);
    columns->setSpacing(16);
    for (int d = 0; d < 2; ++d) {
        auto* column = new QVBoxLayout;
        column->setSpacing(0);
        headers_[d] = new TVdirectionheader(d, this);
        headers_[d]->sethint(QStringLiteral("LEARNING DIRECTION"),
                             QStringLiteral("Table showing elements difficult to remember for this "
                                            "learning direction is displayed below."));
        column->addWidget(headers_[d]);
        column->addSpacing(6);
        auto* headings = new QHBoxLayout;
        headings->setSpacing(0);
        headings->setContentsMargins(0, 0, 25, 0);
        repetitionheadings_[d] = makeheading(
            d == 0 ? QStringLiteral("VLrepetitions1") : QStringLiteral("VLrepetitions2"),
            QStringLiteral("REPETITIONS"), this);
        // This fixed width is the count column of every row, because rowheight and paintrow both
        // read this heading's width.
        repetitionheadings_[d]->setFixedWidth(90);
        QLabel* elements = makeheading(d == 0 ? QStringLiteral("VLelements") : QStringLiteral("Label2"),
                                       QStringLiteral("ELEMENTS"), this);
        headings->addWidget(repetitionheadings_[d]);
        headings->addWidget(elements, 1);
        column->addLayout(headings);

        grids_[d] = new TVdrawgrid(d == 0 ? QStringLiteral("VDGrepetitions12")
                                          : QStringLiteral("VDGrepetitions21"),
                                   this);
        // The 2 pixels are the divider line and the gap before the texts. The 6 gives the 3-pixel
        // top offset used in paintrow and as much again below.
        grids_[d]->rowheight = [this, d](int row, int width) {
            const Myrepetitionitem& e = lists_[d].items()[row];
            const int textwidth = width - repetitionheadings_[d]->width() - 2;
            return texts_->height(e.element1, e.element2, textwidth) + 6;
        };
        grids_[d]->paintrow = [this, d](QPainter& p, int row, const QRect& rect, bool selected) {
            paintrow(d, p, row, rect, selected);
        };
        for (QWidget* w : {static_cast<QWidget*>(repetitionheadings_[d]), static_cast<QWidget*>(elements),
                           grids_[d]->viewport()})
            sethoverhint(w, QStringLiteral("DIFFICULT ELEMENTS"),
                         QStringLiteral("Tables showing elements difficult to remember."));
        column->addWidget(grids_[d], 1);
        columns->addLayout(column, 1);
    }
}

void TVFdifficultelements::Refill() {
    setheadernames(headers_, dm_.currentbase.set1name, dm_.currentbase.set2name);
    // The current base's fonts (the base may have changed since the last showing).
    texts_ = std::make_unique<Telementtexts>(dm_.currentbase);
    // Both directions are read into locals and moved in only when both reads succeed. On any
    // exception, both lists and grid row counts are emptied before the error is rethrown, so no
    // grid counts more rows than its list holds.
    Myrepetitionelements read[2];
    try {
        for (int d = 0; d < 2; ++d) read[d].load(dm_, dm_.currentbaseid, d);
    } catch (...) {
        for (int d = 0; d < 2; ++d) {
            lists_[d].clear();
            grids_[d]->setrowcount(0);
        }
        throw;
    }
    for (int d = 0; d < 2; ++d) {
        lists_[d] = std::move(read[d]);
        grids_[d]->setrowcount(int(lists_[d].count()));
    }
}

void TVFdifficultelements::paintrow(int direction, QPainter& p, int row, const QRect& rect,
                                    bool selected) {
    const QList<Myrepetitionitem>& items = lists_[direction].items();
    // A row beyond the list draws nothing.
    if (row >= items.size()) return;
    const Myrepetitionitem& e = items[row];
    // The last flag is true only for the list's final item.
    drawrowbox(p, rect, selected, row == items.size() - 1);
    const int w0 = repetitionheadings_[direction]->width();
    // The count in red, its right edge at the middle of the REPETITIONS heading.
    p.setFont(statisticsfont(9, true));
    p.setPen(Qt::red);
    const QFontMetrics fm(p.font());
    const QString count = QString::number(e.repetitions);
    // The x position subtracts the text's advance from the heading's middle, so the count ends
    // there. The baseline centres the font's height vertically in the row.
    p.drawText(rect.left() + w0 / 2 - fm.horizontalAdvance(count),
               rect.top() + (rect.height() - fm.height()) / 2 + fm.ascent(), count);
    // A one-pixel light grey line separates the count column from the texts.
    p.fillRect(QRect(rect.left() + w0, rect.top(), 1, rect.height()), QColor(0xE0, 0xE0, 0xE0));
    // The texts start 2 pixels past that line and 3 pixels below the row top, in the same width
    // that rowheight measured.
    texts_->draw(p, rect.left() + w0 + 2, rect.top() + 3, rect.width() - w0 - 2, e.element1,
                 e.element2);
}

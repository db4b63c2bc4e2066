/*
 * Lists elements in a grid whose rows vary in height. The grid asks rowheight for each row, which
 * texts_ measures from the row's two texts at the given width, and paintrow draws with the same
 * texts_, so the measured and the drawn heights agree. setstatement replaces the rows with those
 * the statement returns.
 */
#include "statistics/ui/Ushowelements.h"

#include "app/Udatamodule.h"

#include <QPainter>
#include <QVBoxLayout>

TVFshowelements::TVFshowelements(TVdatamodule& dm, QWidget* parent)
    : TVchromedialog(dm, parent), dm_(dm), texts_(dm.currentbase) {
    setObjectName(QStringLiteral("TVFshowelements"));
    settitle(QStringLiteral("SHOW ELEMENTS"));
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(8, 8, 8, 8);
    VDGgrid = new TVdrawgrid(QStringLiteral("VDGgrid"), body());
    VDGgrid->rowheight = [this](int row, int width) {
        const Tshowelement& e = rows_[row];
        // Measured for the width less 2, the same width the text is drawn in, plus 6: 3 pixels
        // above the text and 3 below.
        return texts_.height(e.element1, e.element2, width - 2) + 6;
    };
    VDGgrid->paintrow = [this](QPainter& p, int row, const QRect& rect, bool selected) {
        const Tshowelement& e = rows_[row];
        drawrowbox(p, rect, selected, row == rows_.size() - 1, QColor(0xE0, 0xE0, 0xE0));
        texts_.draw(p, rect.left() + 2, rect.top() + 3, rect.width() - 2, e.element1, e.element2);
    };
    layout->addWidget(VDGgrid);
    VLBok = addbutton(QStringLiteral("VLBok"), QStringLiteral("OK"), 73);
    VLBok->sethint(QStringLiteral("OK"), QStringLiteral("Ok."));
    connect(VLBok, &QAbstractButton::clicked, this, &QDialog::accept);
    setFixedSize(520, 560);
}

void TVFshowelements::setstatement(const Tboundstatement& statement) {
    rows_.clear();
    // The count goes to 0 before the load, so if loadshowelements throws the grid is left empty,
    // matching the cleared rows_.
    VDGgrid->setrowcount(0);
    rows_ = loadshowelements(dm_, statement);
    VDGgrid->setrowcount(int(rows_.size()));
}

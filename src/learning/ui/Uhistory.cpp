/*
 * A dialog listing the running session's answers, one list row per Chistoryitem. A custom delegate
 * draws each row as four coloured text pieces: the info line, the question, the correct answer and
 * what was typed. The pieces are built once in the constructor, with the question and answer
 * decoded in the charset of their set as chosen by direction, and handed to the delegate. The
 * QListWidget only holds empty items, so the delegate looks its content up by row index. A legend
 * in the same four colours sits under the list.
 */
#include "learning/ui/Uhistory.h"

#include "app/Udatamodule.h"
#include "app/codepages.h"
#include "app/lxdatetime.h"
#include "learning/ui/textpieces.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

const QColor infocolor(255, 0, 0);
const QColor querycolor(0, 0, 0);
const QColor answercolor(0, 0, 128);   // navy
const QColor typedcolor(255, 193, 96); // 6341119 as 0x00BBGGRR

class Thistorydelegate : public QStyledItemDelegate {
public:
    // The delegate takes the prepared rows by move and is parented to the list, which owns it.
    Thistorydelegate(QListWidget* list, QList<QList<Ttextpiece>> rows)
        : QStyledItemDelegate(list), rows_(std::move(rows)) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // Text width is the item's width, at least 100, less 8 for the 4 px side margins that
        // paint() removes. For example, a 300 px item wraps its text at 292 px.
        const int width = std::max(option.rect.width(), 100) - 8;
        // The 6 extra pixels are the 3 px top and bottom margins used by paint(); a row index with
        // no prepared pieces yields an empty list and a height of 6.
        return {width, textpiecesheight(rows_.value(index.row()), width) + 6};
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // Selected rows get a light grey fill and others white; a pale line along the bottom edge
        // separates rows.
        p->fillRect(option.rect, option.state & QStyle::State_Selected ? QColor(224, 224, 224)
                                                                       : QColor(Qt::white));
        p->setPen(QColor(230, 230, 230));
        p->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        drawtextpieces(*p, option.rect.adjusted(4, 3, -4, -3), rows_.value(index.row()));
    }

private:
    QList<QList<Ttextpiece>> rows_;
};

QLabel* legend(const QString& text, QColor color, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, color);
    l->setPalette(p);
    return l;
}

} // namespace

// Only the time of day is shown, in the system locale's short format; an unknown mark gives an
// empty name from marknames.value.
QString TVFhistory::infoline(const TVdatamodule& dm, const Chistoryitem& item) {
    return QLocale::system().toString(fromdatetimevalue(item.when).time(), QLocale::ShortFormat) +
           QStringLiteral(" ans: ") + dm.marknames.value(item.mark);
}

TVFhistory::TVFhistory(TVdatamodule& dm, const QList<Chistoryitem>& history, int direction,
                       QWidget* parent)
    : TVchromedialog(dm, parent) {
    setObjectName(QStringLiteral("TVFhistory"));
    settitle(QStringLiteral("HISTORY"));
    setFont(sizedfont(font(), 8));
    setFixedSize(460, 480);

    // Direction 1 asks set 2 and answers in set 1; any other direction asks set 1 and answers in
    // set 2.
    const TBaseFont& questionfont = direction == 1 ? dm.currentbase.set2font : dm.currentbase.set1font;
    const TBaseFont& answerfont = direction == 1 ? dm.currentbase.set1font : dm.currentbase.set2font;
    QFont info = font();
    QList<QList<Ttextpiece>> rows;
    for (const Chistoryitem& item : history) {
        // The question and answer are decoded from their set's charset, while the typed answer is
        // used as stored.
        rows.append({{infoline(dm, item), info, infocolor},
                     {decodetext(item.question, questionfont.charset), listfont(questionfont),
                      querycolor},
                     {decodetext(item.answer, answerfont.charset), listfont(answerfont),
                      answercolor},
                     {item.typedanswer, listfont(answerfont), typedcolor}});
    }

    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(8, 8, 8, 6);
    VDGhistory = new QListWidget(body());
    VDGhistory->setObjectName(QStringLiteral("VDGhistory"));
    VDGhistory->setItemDelegate(new Thistorydelegate(VDGhistory, rows));
    // Adjust relays items out when the list is resized, so sizeHint is asked again for the new
    // width and wrapped rows get their new height.
    VDGhistory->setResizeMode(QListView::Adjust);
    VDGhistory->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    VDGhistory->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // One blank item per prepared row; the delegate paints row i from rows[i].
    for (qsizetype i = 0; i < rows.size(); ++i) VDGhistory->addItem(QString());
    sethoverhint(VDGhistory->viewport(), QStringLiteral("HISTORY"),
                 QStringLiteral("History of your answers."));
    setaccessiblehint(VDGhistory, QStringLiteral("HISTORY"),
                      QStringLiteral("History of your answers."));
    layout->addWidget(VDGhistory, 1);
    auto* legends = new QHBoxLayout;
    legends->setSpacing(16);
    legends->addWidget(legend(QStringLiteral("Info"), infocolor, body()));
    legends->addWidget(legend(QStringLiteral("Query"), querycolor, body()));
    legends->addWidget(legend(QStringLiteral("Answer"), answercolor, body()));
    legends->addWidget(legend(QStringLiteral("Your answer"), typedcolor, body()));
    legends->addStretch();
    layout->addLayout(legends);

    VLBok = addbutton(QStringLiteral("VLBok"), QStringLiteral("OK"), 73);
    connect(VLBok, &QAbstractButton::clicked, this, &QDialog::accept);
    // Answers are listed in session order, so scrolling to the bottom shows the most recent one;
    // an empty history skips the scroll.
    if (!rows.isEmpty()) VDGhistory->scrollToBottom();
    VLBok->setFocus();
}

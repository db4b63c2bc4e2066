/*
 * Shows the end-of-session summary. The constructor lays out captioned bold value labels and two
 * progress bars in a two-column grid, plus the save and don't-save buttons. prepare fills every
 * value from a Tsummaryfigures and writes the log row at once, before either button can be
 * pressed. The save button runs the caller-supplied save callback and accepts only on success;
 * DON'T SAVE rejects.
 */
#include "learning/ui/Ulearningsummary.h"

#include "app/Udatamodule.h"

#include <QGridLayout>
#include <QLabel>
#include <QLocale>

TVFlearningsummary::TVFlearningsummary(TVdatamodule& dm, QWidget* parent)
    : TVchromedialog(dm, parent), dm_(dm) {
    setObjectName(QStringLiteral("TVFlearningsummary"));
    settitle(QStringLiteral("SUMMARY"));
    setFont(sizedfont(font(), 9));
    setFixedSize(400, 250);

    auto* grid = new QGridLayout(body());
    grid->setContentsMargins(24, 16, 24, 12);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(10);
    int row = 0;
    // line puts the caption in column 0 and the value in column 1 of the current row, then moves
    // to the next row. The value gets the hint again only when it is a QLabel; bar has already
    // given a progress bar its hint.
    auto line = [&](const QString& caption, QWidget* value, const QString& hintcaption,
                    const QString& hint) {
        auto* label = new QLabel(caption, body());
        sethoverhint(label, hintcaption, hint);
        grid->addWidget(label, row, 0);
        grid->addWidget(value, row++, 1, Qt::AlignLeft | Qt::AlignVCenter);
        if (qobject_cast<QLabel*>(value)) sethoverhint(value, hintcaption, hint);
    };
    auto value = [&](const QString& name) {
        auto* l = new QLabel(body());
        l->setObjectName(name);
        QFont bold = l->font();
        bold.setBold(true);
        l->setFont(bold);
        return l;
    };
    auto bar = [&](const QString& name, const QString& hintcaption, const QString& hint) {
        auto* b = new TVprogressbar(name, body());
        b->setFixedSize(180, 16);
        sethoverhint(b, hintcaption, hint);
        return b;
    };

    VLlearningelements = value(QStringLiteral("VLlearningelements"));
    line(QStringLiteral("Learning elements:"), VLlearningelements,
         QStringLiteral("LEARNING ELEMENTS"),
         QStringLiteral("The number of elements learning in this learning session."));
    VLlearnedelements = value(QStringLiteral("VLlearnedelements"));
    line(QStringLiteral("Learned elements:"), VLlearnedelements, QStringLiteral("LEARNED ELEMENTS"),
         QStringLiteral("The number of elements learned in this learning session."));
    const QString infobar = QStringLiteral("Info bar showing the number of learned elements in "
                                           "relationship to the number of learning elements.");
    VIprogressbar = bar(QStringLiteral("VIprogressbar"), QStringLiteral("INFO BAR"), infobar);
    // The progress bar takes a row of its own in column 1 with no caption, directly under the
    // learned count.
    grid->addWidget(VIprogressbar, row++, 1, Qt::AlignLeft);
    VLtime = value(QStringLiteral("VLtime"));
    line(QStringLiteral("Time:"), VLtime, QStringLiteral("TIME"),
         QStringLiteral("Time of learning session."));
    VLtotalrepetitions = value(QStringLiteral("VLtotalrepetitions"));
    line(QStringLiteral("Total repetitions:"), VLtotalrepetitions,
         QStringLiteral("TOTAL REPETITIONS"),
         QStringLiteral("Number of all repetitions during the learning session."));
    const QString efficiency = QStringLiteral("The ratio of correct answers to wrong ones.");
    VIefficiency = bar(QStringLiteral("VIefficiency"), QStringLiteral("EFFICIENCY"), efficiency);
    line(QStringLiteral("Efficiency"), VIefficiency, QStringLiteral("EFFICIENCY"), efficiency);
    // The stretch goes on the row after the last line, keeping the lines at the top.
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(1, 1);

    VLBsave = addbutton(QStringLiteral("VLBsave"), QStringLiteral("SAVE CURRENT LEARNING SESSION"),
                        230);
    VLBsave->sethint(QStringLiteral("SAVE CURRENT LEARNING SESSIONS"),
                     QStringLiteral("Current learning sessions ( your right, wrong answers etc) "
                                    "will be saved in the base."));
    connect(VLBsave, &QAbstractButton::clicked, this, &TVFlearningsummary::VLBsaveClick);
    VLBcancel = addbutton(QStringLiteral("VLBcancel"), QStringLiteral("DON'T SAVE"), 110);
    VLBcancel->sethint(QStringLiteral("DON\u2019T SAVE"),
                       QStringLiteral("Current learning sessions ( your right, wrong answers etc) "
                                      "won't be saved in the base."));
    connect(VLBcancel, &QAbstractButton::clicked, this, &QDialog::reject);
    VLBsave->setFocus();
}

void TVFlearningsummary::prepare(const Tsummaryfigures& figures, int base, int direction,
                                 double now) {
    VLlearningelements->setNum(figures.learning);
    VLlearnedelements->setNum(figures.learned);
    // learnedshare and efficiency are computed by Tsummaryfigures; the bars only show them.
    VIprogressbar->setvalue(figures.learnedshare());
    // The duration is formatted with the system locale's long time format.
    VLtime->setText(durationtext(figures.duration, QLocale::system().timeFormat(QLocale::LongFormat)));
    VLtotalrepetitions->setNum(figures.repetitions);
    VIefficiency->setvalue(figures.efficiency());
    // writelogrow is called on every prepare, before the user has chosen whether to save.
    writelogrow(dm_, base, direction, figures, now);
}

void TVFlearningsummary::VLBsaveClick() {
    hidehint();
    // An unset save callback counts as success. When save returns false, a prompt says nothing was
    // stored and the dialog stays open, so the user can try again or choose DON'T SAVE.
    if (!save || save()) {
        accept();
        return;
    }
    dm_.showprompt(false, QStringLiteral("The learning session could not be saved, so nothing of "
                                         "it has been stored. Try SAVE CURRENT LEARNING SESSION "
                                         "again or choose DON'T SAVE."));
}

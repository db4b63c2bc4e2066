/*
 * Builds the editor for one retaining record, read from a Tretainingoptions by its index. The base
 * TVrecordeditor holds the output stage and delay, and this class adds the repetitions count, kept
 * in repetitions_ and changed by the small arrows, plus the only-successive tick box. showvalues
 * redraws the base values and the count after each change. Callers read the results back through
 * repetitions() and onlysuccessive().
 */
#include "learning/ui/Ulerningoptionsretainingedit.h"

#include "app/Udatamodule.h"

#include <QGridLayout>

TVFlearningoptionsretainingedit::TVFlearningoptionsretainingedit(TVdatamodule& dm,
                                                                 const Tretainingoptions& r,
                                                                 int record, int countofstages,
                                                                 QWidget* parent)
    : TVrecordeditor(dm, r.outputstage[record], r.delay[record], countofstages, false, parent),
      repetitions_(r.repetitions[record]) {
    setObjectName(QStringLiteral("TVFlearningoptionsretainingedit"));
    settitle(QStringLiteral("RETAINING OPTIONS - EDIT RECORD"));
    setFixedSize(390, 240);

    // The index packs stage and answer as record = (stage - 1) * MARKCOUNT + answer, so the stage
    // shown is 1-based and the answer 0-based; for example, record MARKCOUNT + 2 gives stage 2 and
    // answer 2.
    const int stage = record / MARKCOUNT + 1;
    const int answer = record % MARKCOUNT;
    const QString red = QStringLiteral("<font color=\"#ff0000\">%1</font>");
    // The mark name is HTML-escaped because the font tags make the label render its text as rich
    // text.
    VLcondition = new QLabel(QStringLiteral("If current stage = ") + red.arg(stagename(stage)) +
                                 QStringLiteral(" and current answer = ") +
                                 red.arg(dm.marknames.value(answer).toHtmlEscaped()),
                             body());
    VLcondition->setObjectName(QStringLiteral("VLcondition"));
    grid()->addWidget(VLcondition, 0, 0, 1, 5);

    // Row 0 holds the condition, so the stage rows start at row 1; the returned row is where the
    // repetition row goes.
    int row = addstagerows(1);
    VLrepetition =
        addvaluerow(row++, QStringLiteral("repetition in session:"), QStringLiteral("VLrepetition"),
                    QStringLiteral("VIrepetition"), QString(), VIrepetitionarrows);
    VLrepetition->sethint(QStringLiteral("REPETITIONS IN SESSION"),
                          QStringLiteral("Number of right answers (very good or good answer) in "
                                         "retaining session to pass current element."));
    // Each arrow press replaces the count with the result of repetitionsup or repetitionsdown,
    // then redraws it.
    connect(VIrepetitionarrows, &TVsmallarrows::up, this, [this] {
        repetitions_ = repetitionsup(repetitions_);
        showvalues();
    });
    connect(VIrepetitionarrows, &TVsmallarrows::down, this, [this] {
        repetitions_ = repetitionsdown(repetitions_);
        showvalues();
    });

    grid()->addWidget(new QLabel(QStringLiteral("only successive answers:"), body()), row, 0);
    VIonlysuccessiveanswers = new TVtickbox(body());
    VIonlysuccessiveanswers->setObjectName(QStringLiteral("VIonlysuccessiveanswers"));
    VIonlysuccessiveanswers->setticked(r.onlysuccessive[record]);
    VIonlysuccessiveanswers->sethint(QStringLiteral("ONLY SUCCESSIVE ANSWERS"),
                                     QStringLiteral("Only successive right answers will be taken "
                                                    "into consideration by ranking element."));
    grid()->addWidget(VIonlysuccessiveanswers, row++, 1, Qt::AlignLeft);
    grid()->setRowStretch(row, 1);

    addokcancel(QStringLiteral("Ok."), QStringLiteral("Cancel."));
    showvalues();
}

bool TVFlearningoptionsretainingedit::onlysuccessive() const {
    return VIonlysuccessiveanswers->ticked();
}

void TVFlearningoptionsretainingedit::showvalues() {
    // The base redraws stage and delay first; the count label is the only value this class adds.
    TVrecordeditor::showvalues();
    VLrepetition->setNum(repetitions_);
}

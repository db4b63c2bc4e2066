/*
 * Builds the dialog asked when checked elements are dropped on another base: MOVE, COPY or CANCEL,
 * and whether to clear the elements' learning parameters. The count passed in is shown as the
 * number of selected elements. MOVE and COPY store their action in action_ and then accept, while
 * CANCEL rejects. choice() is read once the dialog has closed; it reports the stored action only
 * when the dialog was accepted, and it reads the tick box in every case.
 */
#include "knowledge/ui/Uorganizermoveelements.h"

#include <QGridLayout>
#include <QLabel>

TVForganizermoveelements::TVForganizermoveelements(TVdatamodule& dm, int count, QWidget* parent)
    : TVchromedialog(dm, parent) {
    setObjectName(QStringLiteral("TVForganizermoveelements"));
    settitle(QStringLiteral("COPY/MOVE SELECTED ELEMENTS"));
    setFont(sizedfont(font(), 8));
    setFixedSize(330, 150);

    auto* grid = new QGridLayout(body());
    grid->setContentsMargins(16, 14, 16, 10);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(10);
    grid->addWidget(new QLabel(QStringLiteral("Selected elements:"), body()), 0, 0);
    VLselectedelements = new QLabel(QString::number(count), body());
    VLselectedelements->setObjectName(QStringLiteral("VLselectedelements"));
    QFont bold = VLselectedelements->font();
    bold.setBold(true);
    VLselectedelements->setFont(bold);
    sethoverhint(VLselectedelements, QStringLiteral("SELECTED ELEMENTS"),
                 QStringLiteral("Count of selected elements."));
    grid->addWidget(VLselectedelements, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Clear learning parameters:"), body()), 1, 0);
    VIclearlearningoptions = new TVtickbox(body());
    VIclearlearningoptions->setObjectName(QStringLiteral("VIclearlearningoptions"));
    VIclearlearningoptions->sethint(
        QStringLiteral("CLEAR LEARING PARAMETERS"),
        QStringLiteral("Clear learning parameters ( date the next repetition, count of "
                       "repetitions etc. ) for currently copied/moved elements."));
    grid->addWidget(VIclearlearningoptions, 1, 1, Qt::AlignLeft);
    // The empty column 2 and row 2 take all spare space, which keeps the labels and the tick box
    // packed at the top left of the fixed-size body.
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(2, 1);

    VLBcancel = addbutton(QStringLiteral("VLBcancel"), QStringLiteral("CANCEL"), 73);
    VLBcancel->sethint(QStringLiteral("CANCEL"), QStringLiteral("Cancel."));
    VLBcopy = addbutton(QStringLiteral("VLBcopy"), QStringLiteral("COPY"), 73);
    VLBcopy->sethint(QStringLiteral("COPY"), QStringLiteral("Copy selected elements into chosen base."));
    VLBmove = addbutton(QStringLiteral("VLBmove"), QStringLiteral("MOVE"), 73);
    VLBmove->sethint(QStringLiteral("MOVE"), QStringLiteral("Move selected elements into chosen base."));
    // action_ must be set before accept(), because choice() takes it only when result() is
    // Accepted.
    connect(VLBmove, &QAbstractButton::clicked, this, [this] {
        action_ = Tmovechoice::move;
        accept();
    });
    connect(VLBcopy, &QAbstractButton::clicked, this, [this] {
        action_ = Tmovechoice::copy;
        accept();
    });
    connect(VLBcancel, &QAbstractButton::clicked, this, &QDialog::reject);
    // Focus starts on CANCEL rather than on either of the two actions.
    VLBcancel->setFocus();
}

Tmovechoice TVForganizermoveelements::choice() const {
    Tmovechoice c;
    // A rejected or closed dialog leaves c.action at Tmovechoice's own default, whatever action_
    // holds.
    if (result() == QDialog::Accepted) c.action = action_;
    // The tick is reported even when the dialog was cancelled, so callers must check the action
    // first.
    c.clear = VIclearlearningoptions->ticked();
    return c;
}

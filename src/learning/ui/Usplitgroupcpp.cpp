/*
 * Asks for the number of elements in a group. A bold label mirrors the value held by the small
 * arrows, whose range runs from MINELEMENTSINGROUP to MAXSPLITGROUP. OK or Cancel closes the
 * dialog, and the value stays readable through elementsingroup().
 */
#include "learning/ui/Usplitgroupcpp.h"

#include "learning/sessionplan.h"

#include <QGridLayout>
#include <QLabel>

TVFsplitgroup::TVFsplitgroup(TVdatamodule& dm, int elementsingroup, QWidget* parent)
    : TVchromedialog(dm, parent) {
    setObjectName(QStringLiteral("TVFsplitgroup"));
    settitle(QStringLiteral("SPLIT"));
    setFont(sizedfont(font(), 8));
    setFixedSize(330, 190);

    auto* grid = new QGridLayout(body());
    grid->setContentsMargins(16, 14, 16, 10);
    grid->setHorizontalSpacing(8);
    auto* caption = new QLabel(QStringLiteral("Elements in group:"), body());
    grid->addWidget(caption, 0, 0);
    VLelementsingroup = new QLabel(body());
    VLelementsingroup->setObjectName(QStringLiteral("VLelementsingroup"));
    QFont bold = VLelementsingroup->font();
    bold.setBold(true);
    VLelementsingroup->setFont(bold);
    VLelementsingroup->setMinimumWidth(30);
    grid->addWidget(VLelementsingroup, 0, 1);
    VIelementsingroup = new TVsmallarrows(body());
    VIelementsingroup->upbutton()->setObjectName(QStringLiteral("VIelementsingroupup"));
    VIelementsingroup->downbutton()->setObjectName(QStringLiteral("VIelementsingroupdown"));
    const QString change = QStringLiteral("CHANGE"), changetext = QStringLiteral("Change.");
    VIelementsingroup->sethints(change, changetext, change, changetext);
    // The range is set on the arrows before the starting value is passed in.
    VIelementsingroup->setrange(MINELEMENTSINGROUP, MAXSPLITGROUP);
    VIelementsingroup->setvalue(elementsingroup);
    grid->addWidget(VIelementsingroup, 0, 2, Qt::AlignLeft);
    // Column 3 takes the spare width, so the caption, value and arrows stay packed at the left;
    // the note spans all four columns.
    grid->setColumnStretch(3, 1);
    auto* note = new QLabel(
        QStringLiteral("Elements in group - number of repetitions in one \u201crepetitions "
                       "cycle\u201d. Small groups are easier to remember but larger are "
                       "remembered better."),
        body());
    note->setObjectName(QStringLiteral("VLnote"));
    note->setWordWrap(true);
    grid->addWidget(note, 1, 0, 1, 4);
    // Row 2 stretches, so the value row and the note stay at the top.
    grid->setRowStretch(2, 1);
    // The label copies the arrows' value on each change; the direct call fills it before any
    // change.
    auto show = [this] { VLelementsingroup->setNum(VIelementsingroup->value()); };
    connect(VIelementsingroup, &TVsmallarrows::valuechanged, this, show);
    show();

    VLBok = addbutton(QStringLiteral("VLBok"), QStringLiteral("OK"), 73);
    VLBok->sethint(QStringLiteral("OK"), QStringLiteral("Ok."));
    // OK accepts without any check, since the arrows keep the value in range.
    connect(VLBok, &QAbstractButton::clicked, this, &QDialog::accept);
    VLBcancel = addbutton(QStringLiteral("VLBcancel"), QStringLiteral("CANCEL"), 73);
    VLBcancel->sethint(QStringLiteral("CANCEL"), QStringLiteral("Cancel."));
    connect(VLBcancel, &QAbstractButton::clicked, this, &QDialog::reject);
    // Focus starts on OK, so Enter confirms the shown value.
    VLBok->setFocus();
}

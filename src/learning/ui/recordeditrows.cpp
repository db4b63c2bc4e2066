/*
 * Lays out the rows shared by the record editors in a grid on the chrome dialog's body: caption in
 * column 0, value in 1, arrows in 2, unit in 3, with column 4 stretching to take spare width. The
 * delay and output stage values live in delay_ and outputstage_. Each arrow click passes the old
 * value through delayup, delaydown, outputstageup or outputstagedown and then calls showvalues to
 * repaint both rows. Subclasses must call addstagerows before anything calls showvalues, since
 * showvalues writes to VLdelay and VLoutputstage, which start as null.
 */
#include "learning/ui/recordeditrows.h"

#include <QGridLayout>

TVrecordeditor::TVrecordeditor(TVdatamodule& dm, int outputstage, int delay, int countofstages,
                               bool learningeditor, QWidget* parent)
    : TVchromedialog(dm, parent), grid_(new QGridLayout(body())), outputstage_(outputstage),
      delay_(delay), countofstages_(countofstages), learningeditor_(learningeditor) {
    grid_->setContentsMargins(12, 10, 12, 10);
    grid_->setHorizontalSpacing(6);
    // Column 4 gets nothing from these helpers; its stretch keeps columns 0 to 3 at their natural
    // widths, packed to the left.
    grid_->setColumnStretch(4, 1);
}

QLabel* TVrecordeditor::addconditionrow(int row, const QString& caption, const QString& value,
                                        const QString& objectname) {
    grid_->addWidget(new QLabel(caption, body()), row, 0);
    auto* label = new QLabel(value, body());
    label->setObjectName(objectname);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, Qt::red);
    label->setPalette(pal);
    // The value spans columns 1 and 2, the two columns a value row splits between its value and
    // its arrows.
    grid_->addWidget(label, row, 1, 1, 2);
    return label;
}

TVhintlabel* TVrecordeditor::addvaluerow(int row, const QString& caption, const QString& valuename,
                                         const QString& arrowsname, const QString& unit,
                                         TVsmallarrows*& arrows) {
    grid_->addWidget(new QLabel(caption, body()), row, 0);
    auto* value = new TVhintlabel(QString(), body());
    value->setObjectName(valuename);
    QFont bold = value->font();
    bold.setBold(true);
    value->setFont(bold);
    // The floor of 95 pixels keeps column 1, and with it the arrows column, from shrinking under a
    // short value.
    value->setMinimumWidth(95);
    grid_->addWidget(value, row, 1);
    // arrows is the caller's pointer, set here so that addstagerows can connect to the arrows once
    // this returns.
    arrows = new TVsmallarrows(body());
    arrows->upbutton()->setObjectName(arrowsname + QStringLiteral("up"));
    arrows->downbutton()->setObjectName(arrowsname + QStringLiteral("down"));
    const QString change = QStringLiteral("CHANGE"), changetext = QStringLiteral("Change.");
    arrows->sethints(change, changetext, change, changetext);
    grid_->addWidget(arrows, row, 2);
    if (!unit.isEmpty()) grid_->addWidget(new QLabel(unit, body()), row, 3);
    return value;
}

int TVrecordeditor::addstagerows(int row) {
    VLdelay = addvaluerow(row++, QStringLiteral("after"), QStringLiteral("VLdelay"),
                          QStringLiteral("VIdelay"), QStringLiteral("day (s)"), VIdelayarrows);
    VLdelay->sethint(
        QStringLiteral("AFTER"),
        QStringLiteral("The time after which the next stage (output stage) can be launched."));
    VLoutputstage =
        addvaluerow(row++, QStringLiteral("output stage:"), QStringLiteral("VLoutputstage"),
                    QStringLiteral("VIoutputstage"), QString(), VIoutputstagearrows);
    VLoutputstage->sethint(
        QStringLiteral("OUTPUT STAGE"),
        QStringLiteral("The next stage for processed element for currently defined conditions."));
    connect(VIdelayarrows, &TVsmallarrows::up, this, [this] {
        delay_ = delayup(delay_);
        showvalues();
    });
    connect(VIdelayarrows, &TVsmallarrows::down, this, [this] {
        delay_ = delaydown(delay_, learningeditor_);
        showvalues();
    });
    connect(VIoutputstagearrows, &TVsmallarrows::up, this, [this] {
        outputstage_ = outputstageup(outputstage_, countofstages_);
        // Any change of output stage clears asopened_, which editoroutputstagetext receives, so
        // the text may differ from the one shown when the editor opened; nothing sets it back to
        // true.
        asopened_ = false;
        showvalues();
    });
    connect(VIoutputstagearrows, &TVsmallarrows::down, this, [this] {
        outputstage_ = outputstagedown(outputstage_);
        asopened_ = false;
        showvalues();
    });
    return row;
}

void TVrecordeditor::addokcancel(const QString& okhint, const QString& cancelhint) {
    VLBok = addbutton(QStringLiteral("VLBok"), QStringLiteral("OK"), 73);
    VLBok->sethint(QStringLiteral("OK"), okhint);
    connect(VLBok, &QAbstractButton::clicked, this, &QDialog::accept);
    // addbutton inserts each button just after the strip's stretch, so CANCEL, added second, sits
    // to the left of OK.
    VLBcancel = addbutton(QStringLiteral("VLBcancel"), QStringLiteral("CANCEL"), 73);
    VLBcancel->sethint(QStringLiteral("CANCEL"), cancelhint);
    connect(VLBcancel, &QAbstractButton::clicked, this, &QDialog::reject);
    // With focus on OK, Return clicks it and accepts the dialog.
    VLBok->setFocus();
}

void TVrecordeditor::showvalues() {
    VLdelay->setNum(delay_);
    VLoutputstage->setText(editoroutputstagetext(outputstage_, countofstages_, asopened_));
}

/*
 * Shows a modal progress window while backupdatabase copies, passing step as the copy's progress
 * hook. step updates the bar and runs pending events, so Cancel, Escape or the close image can set
 * cancelled_; from then on step returns false. runbackup then hides the window and shows the
 * outcome.
 */
#include "settings/ui/Ubackupprogress.h"

#include "app/Udatamodule.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

TVFbackupprogress::TVFbackupprogress(TVdatamodule& dm, const QString& target, QWidget* parent)
    : TVchromedialog(dm, parent)
{
    setObjectName(QStringLiteral("TVFbackupprogress"));
    settitle(QStringLiteral("BACKUP"));
    setFont(sizedfont(font(), 8));
    setFixedSize(340, 140);

    VLfile = new QLabel(QStringLiteral("Saving the backup to %1").arg(target), body());
    VLfile->setObjectName(QStringLiteral("VLfile"));
    VLfile->setTextFormat(Qt::PlainText);
    VLfile->setWordWrap(true);
    VIprogress = new TVprogressbar(QStringLiteral("VIprogress"), body());
    VIprogress->setFixedWidth(300);
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(12, 10, 12, 10);
    layout->addWidget(VLfile);
    layout->addWidget(VIprogress);
    layout->addStretch();

    VLBcancel = addbutton(QStringLiteral("VLBcancel"), QStringLiteral("Cancel"), 73);
    VLBcancel->sethint(QStringLiteral("CANCEL"), QStringLiteral("Stop the backup; nothing is written."));
    // Only a flag is set; the copy sees it at its next progress call.
    connect(VLBcancel, &QAbstractButton::clicked, this, [this] { cancelled_ = true; });
}

bool TVFbackupprogress::step(qint64 copied, qint64 total)
{
    // Percent from bytes: 48 MiB of 192 MiB gives 25. With a total of 0 the bar shows 0.
    VIprogress->setvalue(total > 0 ? int(copied * 100 / total) : 0);
    QApplication::processEvents();
    return !cancelled_;
}

Tbackupresult runbackup(TVdatamodule& dm, const QString& databasefile, const QString& target,
                        QWidget* parent)
{
    TVFbackupprogress progress(dm, target, parent);
    progress.setModal(true);
    progress.show();
    // Lets the window paint before the copy takes over the thread.
    QApplication::processEvents();
    const Tbackupresult result = backupdatabase(
        dm.database, databasefile, target,
        [&progress](qint64 copied, qint64 total) { return progress.step(copied, total); });
    progress.hide();
    const QString report = backupreport(result, target);
    // After Cancel the report is empty and nothing is shown.
    if (!report.isEmpty()) dm.showprompt(false, report);
    return result;
}

/*
 * Shows TVFgeneralsummary inside a fixed-size dialog with an OK button that accepts. prepare must
 * be called before the dialog is shown: it looks up the base's names for the title and headers,
 * then fills the summary for that base.
 */
#include "statistics/ui/Umanagergeneralsummary.h"

#include "knowledge/baseparameters.h"
#include "statistics/ui/Ugeneralsummary.h"

#include <QVBoxLayout>

TVFmanagergeneralsummary::TVFmanagergeneralsummary(TVdatamodule& dm, QWidget* parent)
    : TVchromedialog(dm, parent), dm_(dm) {
    setObjectName(QStringLiteral("TVFmanagergeneralsummary"));
    settitle(QStringLiteral("Selected base: "));
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    summary_ = new TVFgeneralsummary(dm, body());
    layout->addWidget(summary_);
    VLBok = addbutton(QStringLiteral("VLBok"), QStringLiteral("OK"), 73);
    VLBok->sethint(QStringLiteral("OK"), QStringLiteral("Ok."));
    connect(VLBok, &QAbstractButton::clicked, this, &QDialog::accept);
    setFixedSize(680, 420);
}

void TVFmanagergeneralsummary::prepare(int base) {
    TBaseSets sets;
    // When the lookup fails, id 0 is passed on instead of the requested base, and the names are
    // whatever sets holds.
    if (!getbasesets(dm_, base, sets)) base = 0; // not the user's: nothing to show
    settitle(QStringLiteral("Selected base: ") + sets.name);
    // fillfor can throw; by then the title is already set.
    summary_->fillfor(base, sets.set1name, sets.set2name);
}

/*
 * Lists the sets from usermappings in a two-column grid (name and charset name) and lets the user
 * pick one with OK, or add, edit and delete sets through TVFshortcuts. Each change is written to
 * the data module right away and followed by reload, which re-reads the whole list and rebuilds
 * every row, so mappings_ and the grid rows stay index-aligned. choose builds the dialog, runs it
 * modally and returns the chosen set's id, or -1 when cancelled.
 */
#include "charinput/ui/Umapping.h"

#include "app/Udatamodule.h"
#include "charinput/ui/gridforms.h"
#include "charinput/ui/Ushortcuts.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

TVFmapping::TVFmapping(TVdatamodule& dm, const QString& face, QWidget* parent)
    : TVchromedialog(dm, parent), dm_(dm), face_(face) {
    setObjectName(QStringLiteral("TVFmapping"));
    settitle(QStringLiteral("SETS OF SHORTCUTS"));
    setFont(sizedfont(font(), 8));
    // Starts as "no choice", so chosen() reports id -1 if it is read without OK having been
    // pressed.
    chosen_.id = -1;

    auto* h = new QHBoxLayout(body());
    h->setContentsMargins(12, 10, 12, 8);
    h->setSpacing(10);
    VDGmappings = new QTableWidget(0, 2, body());
    VDGmappings->setObjectName(QStringLiteral("VDGmappings"));
    VDGmappings->setHorizontalHeaderLabels(
        {QStringLiteral("Name"), QStringLiteral("Defined for charset")});
    setuprowgrid(VDGmappings);
    VDGmappings->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    VDGmappings->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    VDGmappings->setColumnWidth(1, 150);
    sethoverhint(VDGmappings, QStringLiteral("SETS OF SHORTCUTS"),
                 QStringLiteral("Defined sets of shortcuts."));
    h->addWidget(VDGmappings, 1);

    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(6);
    const auto button = [&](const QString& name, const QString& caption, const QString& hint) {
        return sidebutton(buttons, body(), name, caption, caption, hint);
    };
    VLBadd = button(QStringLiteral("VLBadd"), QStringLiteral("ADD"),
                    QStringLiteral("Define new set of shortcuts."));
    VLBedit = button(QStringLiteral("VLBedit"), QStringLiteral("EDIT"),
                     QStringLiteral("Change selected set of shortcuts."));
    VLBdelete = button(QStringLiteral("VLBdelete"), QStringLiteral("DELETE"),
                       QStringLiteral("Delete selected set of shortcuts."));
    buttons->addStretch(1);
    h->addLayout(buttons);

    VLBok = addbutton(QStringLiteral("VLBok"), QStringLiteral("OK"), 73);
    VLBok->sethint(QStringLiteral("OK"), QStringLiteral("Ok"));
    VLBcancel = addbutton(QStringLiteral("VLBcancel"), QStringLiteral("CANCEL"), 73);
    VLBcancel->sethint(QStringLiteral("CANCEL"), QStringLiteral("Cancel."));

    connect(VLBok, &QAbstractButton::clicked, this, &TVFmapping::VLBokClick);
    connect(VLBcancel, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(VLBadd, &QAbstractButton::clicked, this, &TVFmapping::VLBaddClick);
    connect(VLBedit, &QAbstractButton::clicked, this, &TVFmapping::VLBeditClick);
    connect(VLBdelete, &QAbstractButton::clicked, this, &TVFmapping::VLBdeleteClick);
    connect(VDGmappings, &QTableWidget::cellDoubleClicked, this, &TVFmapping::VLBeditClick);

    // With nothing selected yet, the kept row clamps to 0, so the first set starts selected unless
    // a set's id equals 0.
    reload(0);
    setFixedSize(440, 300);
    VLBok->setFocus();
}

// The old row index is kept and clamped to the new list, then overridden by the row whose id is
// selectid. Example: with three rows and row 2 selected, deleting one leaves two rows, so 2 clamps
// to 1 and the last row stays selected.
void TVFmapping::reload(int selectid) {
    const int keep = selectedrow(VDGmappings);
    mappings_ = usermappings(dm_);
    VDGmappings->setRowCount(int(mappings_.size()));
    // For an empty list the range is [0, 0]; the result goes unused because selectRow is skipped
    // below.
    int select = std::clamp(keep, 0, std::max(int(mappings_.size()) - 1, 0));
    for (int r = 0; r < mappings_.size(); ++r) {
        const TMappingChoice& m = mappings_[r];
        VDGmappings->setItem(r, 0, new QTableWidgetItem(m.name));
        VDGmappings->setItem(r, 1, new QTableWidgetItem(mappingcharsetname(dm_, m.charsetoutput)));
        // No break, so if several rows carry selectid the last of them is selected.
        if (m.id == selectid) select = r;
    }
    if (!mappings_.isEmpty()) VDGmappings->selectRow(select);
}

void TVFmapping::selectmapping(int id) {
    reload(id);
}

// The set is created in storage before editing, so shortcuts added in TVFshortcuts can be stored
// under its id at once; on cancel it is deleted again, taking those shortcuts' set with it.
void TVFmapping::VLBaddClick() {
    hidehint();
    const int id = addmapping(dm_);
    if (id == 0) return; // reported; there is no set to edit
    QString name;
    int charset = 1;
    if (TVFshortcuts::edit(dm_, this, id, name, charset, face_)) {
        savemapping(dm_, id, name, charset);
        reload(id);
    } else {
        deletemapping(dm_, id);
        reload(0);
    }
}

// Reloads even after Cancel, because shortcuts changed inside TVFshortcuts are already stored;
// only the name and charset depend on OK.
void TVFmapping::VLBeditClick() {
    hidehint();
    const int row = selectedrow(VDGmappings);
    if (row < 0 || row >= mappings_.size()) return;
    const TMappingChoice m = mappings_[row];
    QString name = m.name;
    int charset = m.charsetoutput;
    if (TVFshortcuts::edit(dm_, this, m.id, name, charset, face_))
        savemapping(dm_, m.id, name, charset);
    reload(m.id);
}

// After deleting, reload(0) keeps the same row index, clamped to the shorter list.
void TVFmapping::VLBdeleteClick() {
    hidehint();
    const int row = selectedrow(VDGmappings);
    if (row < 0 || row >= mappings_.size()) return;
    if (!dm_.showprompt(true, QStringLiteral("Are you sure you want to delete the record ?")))
        return;
    deletemapping(dm_, mappings_[row].id);
    reload(0);
}

void TVFmapping::VLBokClick() {
    hidehint();
    const int row = selectedrow(VDGmappings);
    // With no valid selection, including an empty list, chosen_ becomes id -1, which choose
    // returns.
    chosen_ = row >= 0 && row < mappings_.size() ? mappings_[row] : TMappingChoice{-1, {}, 0};
    accept();
}

// Returns -1 both on Cancel and on OK with no set selected.
int TVFmapping::choose(TVdatamodule& dm, QWidget* parent, const QString& face) {
    hidehint();
    TVFmapping d(dm, face, parent);
    if (d.exec() != QDialog::Accepted) return -1;
    return d.chosen().id;
}

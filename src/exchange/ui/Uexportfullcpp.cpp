/*
 * Builds the dialog that exports the current base to an exchange file and keeps its tick boxes in
 * step with a Tlkfoptions value. options() reads the five optional boxes, and setoptions() writes
 * them back and derives the FULL INFORMATION tick from them, so every tick change passes through
 * that pair. prepare() must run before the dialog is shown: it fills in the set names and the
 * element count and presets the options from what the base holds. The export button hands the
 * options and the count from prepare() to exportlkf under a progress run.
 */
#include "exchange/ui/Uexportfullcpp.h"

#include "app/Udatamodule.h"

#include <QDir>

namespace {
const QString selectcaption = QStringLiteral("SELECT");
const QString selecttext = QStringLiteral("Select appropriate elements that you want to export.");
} // namespace

TVFexport::TVFexport(TVdatamodule& dm, QWidget* parent) : TVexchangedialog(dm, parent) {
    setObjectName(QStringLiteral("TVFexport"));
    settitle(QStringLiteral("EXPORT"));
    setFont(sizedfont(font(), 8));
    setFixedSize(360, 330);

    VLelementstoexport = new QLabel(body());
    VLelementstoexport->setObjectName(QStringLiteral("VLelementstoexport"));
    VLelementstoexport->setFont(sizedfont(font(), 8, true));
    VLelementstoexport->setGeometry(14, 10, 320, 18);

    // Rows stack 26 pixels apart from y = 40; after the eight rows y is 248, and the status label
    // is placed there.
    int y = 40;
    auto row = [&](const QString& name, const QString& caption, int indent = 0) {
        const Toptionrow r = makeoptionrow(body(), name, caption, QPoint(14 + indent, y), 320 - indent);
        y += 26;
        // Any tick change rewrites all the boxes from options(), which recomputes the FULL
        // INFORMATION tick from the five parts.
        connect(r.box, &TVtickbox::tickchanged, this, [this] { setoptions(options()); });
        return r;
    };
    const Toptionrow full = row(QStringLiteral("VIfullinformation"), QStringLiteral("FULL INFORMATION"));
    full.label->setFont(sizedfont(font(), 8, true));
    VIfullinformation = full.box;
    // FULL INFORMATION drops the handler that row() gave it and uses its own click handler
    // instead.
    disconnect(VIfullinformation, &TVtickbox::tickchanged, this, nullptr);
    connect(VIfullinformation, &TVtickbox::tickchanged, this, &TVFexport::VIfullinformationClick);
    const Toptionrow set1 = row(QStringLiteral("VIset1name"), QString(), 20);
    const Toptionrow set2 = row(QStringLiteral("VIset2name"), QString(), 20);
    VIset1name = set1.box;
    VIset2name = set2.box;
    VLset1name = set1.label;
    VLset2name = set2.label;
    VIdescription = row(QStringLiteral("VIdescription"), QStringLiteral("Description"), 20).box;
    VItranscription = row(QStringLiteral("VItranscription"), QStringLiteral("Transcription"), 20).box;
    VIsound = row(QStringLiteral("VIsound"), QStringLiteral("Sound (paths)"), 20).box;
    VIlearningprogress = row(QStringLiteral("VIlearningprogress"), QStringLiteral("Learning progress"), 20).box;
    VIbaseparameters = row(QStringLiteral("VIbaseparameters"),
                           QStringLiteral("Base parameters (name,color,charset etc.)"), 20).box;
    // The set texts are always written.
    for (TVtickbox* b : {VIset1name, VIset2name}) {
        b->sethint(selectcaption, QStringLiteral("This elements cannot be unselected."));
        sethoverhint(b == VIset1name ? VLset1name : VLset2name, selectcaption,
                     QStringLiteral("This elements cannot be unselected."));
        // The set boxes lose the common handler and tick themselves again on every change, so the
        // set texts cannot be cleared.
        disconnect(b, &TVtickbox::tickchanged, this, nullptr);
        connect(b, &TVtickbox::tickchanged, b, [b] { b->setticked(true); });
    }
    for (TVtickbox* b : {VIfullinformation, VIdescription, VItranscription, VIsound,
                         VIlearningprogress, VIbaseparameters}) {
        b->sethint(selectcaption, selecttext);
        // The label is looked up by the box's name with its first two letters replaced by "VL",
        // for instance VLdescription; the hint is set only when such a label exists.
        if (auto* l = body()->findChild<QLabel*>(QStringLiteral("VL") + b->objectName().mid(2)))
            sethoverhint(l, selectcaption, selecttext);
    }

    VLstatus = new QLabel(body());
    VLstatus->setObjectName(QStringLiteral("VLstatus"));
    VLstatus->setGeometry(14, y + 2, 320, 30);
    VLstatus->setWordWrap(true);
    VLstatus->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    VLBexport = addbutton(QStringLiteral("VLBexport"), QStringLiteral("EXPORT"), 73);
    VLBexport->sethint(QStringLiteral("EXPORT"), QStringLiteral("Export the active base to file"));
    connect(VLBexport, &QAbstractButton::clicked, this, &TVFexport::VLBexportClick);
    VLBcancel = addbutton(QStringLiteral("VLBcancel"), QStringLiteral("Cancel"), 73);
    VLBcancel->sethint(QStringLiteral("CANCEL"), QStringLiteral("Cancel"));
    connect(VLBcancel, &QAbstractButton::clicked, this, &TVFexport::reject);
}

void TVFexport::prepare() {
    VLset1name->setText(dm_.currentbase.set1name + QStringLiteral(" (Set 1)"));
    VLset2name->setText(dm_.currentbase.set2name + QStringLiteral(" (Set 2)"));
    VIset1name->setticked(true);
    VIset2name->setticked(true);
    // The count is kept in count_ and later passed to the export as its element count.
    const Texportcounts n = exportcounts(dm_, dm_.currentbaseid);
    count_ = n.elements;
    VLelementstoexport->setText(QStringLiteral("Elements to export: ") + QString::number(n.elements));
    // Learning progress and base parameters keep their default tick; the other three start cleared
    // when the base has nothing of that kind.
    Tlkfoptions o;
    o.description = n.descriptions > 0;
    o.transcription = n.transcriptions > 0;
    o.sound = n.sounds > 0;
    // setoptions ticks FULL INFORMATION only when all five parts end up chosen.
    setoptions(o);
}

Tlkfoptions TVFexport::options() const {
    return {VIdescription->ticked(), VItranscription->ticked(), VIsound->ticked(),
            VIlearningprogress->ticked(), VIbaseparameters->ticked()};
}

void TVFexport::setoptions(const Tlkfoptions& o) {
    VIdescription->setticked(o.description);
    VItranscription->setticked(o.transcription);
    VIsound->setticked(o.sound);
    VIlearningprogress->setticked(o.learningprogress);
    VIbaseparameters->setticked(o.baseparameters);
    VIfullinformation->setticked(fullinformation(o));
}

void TVFexport::VIfullinformationClick() {
    Tlkfoptions o = options();
    // choosefullinformation derives the new parts from the current ones; setoptions then shows
    // them and recomputes the FULL INFORMATION tick.
    choosefullinformation(o);
    setoptions(o);
}

void TVFexport::VLBexportClick() {
    const int base = dm_.currentbaseid;
    // The base is checked first, so that no save dialog appears for a base that is not the user's
    // own.
    if (!isownbase(dm_, base)) {
        dm_.showprompt(false, nobasemessage());
        return;
    }
    const QString path = choosesavefile(QStringLiteral("Save base"),
                                        QStringLiteral("Larkspire files (*.lkf)"), QStringLiteral("lkf"),
                                        proposedfilename(dm_.currentbase.name, QStringLiteral("lkf")));
    // An empty path means the save dialog was cancelled, and nothing is written.
    if (path.isEmpty()) return;
    // The options are taken once, at the click, and the export works with that copy.
    const Tlkfoptions o = options();
    const Texchangeoutcome r = runwithprogress(
        [&](const Tprogress& progress) { return exportlkf(dm_, base, path, o, count_, progress); },
        VLBcancel);
    if (!r.error.isEmpty()) dm_.showprompt(false, r.error);
    // After a finished export the status shows the path with native separators; otherwise it is
    // cleared. The dialog stays open either way.
    VLstatus->setText(r.done ? QStringLiteral("Exported to %1").arg(QDir::toNativeSeparators(path))
                             : QString());
}

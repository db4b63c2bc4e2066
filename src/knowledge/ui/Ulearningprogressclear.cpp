/*
 * Builds the dialog that picks which of the two learning directions to clear, and records the
 * choice only after a yes/no confirmation. The constructor lays out two matching rows, each with a
 * "Clear..." button wired to clear() with its own direction index. clear() asks the data module to
 * confirm, stores the index in direction_ and accepts the dialog. Cancel, or a declined prompt,
 * leaves direction_ at -1, so the caller reads direction() after exec() to learn what was chosen,
 * if anything.
 */
#include "knowledge/ui/Ulearningprogressclear.h"

#include "app/Udatamodule.h"

#include <QGridLayout>
#include <QLabel>

TVFlearningprogressclear::TVFlearningprogressclear(TVdatamodule& dm, const TBaseSets& sets,
                                                   QWidget* parent)
    : TVchromedialog(dm, parent), dm_(dm) {
    setObjectName(QStringLiteral("TVFlearningprogressclear"));
    settitle(QStringLiteral("CLEARING LEARNING INFORMATION"));
    setFont(sizedfont(font(), 8));
    setFixedSize(440, 170);

    auto* grid = new QGridLayout(body());
    grid->setContentsMargins(16, 12, 16, 10);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(8);
    grid->addWidget(new QLabel(QStringLiteral("Learning direction:"), body()), 0, 0, 1, 5);
    const QString hintcaption = QStringLiteral("CLEAR\u2026");
    const QString hinttext = QStringLiteral(
        "Clear learning parameters ( date the next repetition, count of repetitions etc. ) for "
        "currently displayed learning direction.");
    // Both rows name set 1 on the left and set 2 on the right; the arrow shows the way.
    auto row = [&](int r, const QString& name, int d) {
        auto* b = new TVlistboxbutton(name, QStringLiteral("Clear..."), QSize(80, 25), body());
        b->sethint(hintcaption, hinttext);
        grid->addWidget(b, r, 0);
        grid->addWidget(new QLabel(sets.set1name + QStringLiteral(" (Set 1)"), body()), r, 1);
        auto* arrow = new QLabel(body());
        // The arrow is picture 2*d of the directions image list: direction 0 shows picture 0 and
        // direction 1 shows picture 2.
        arrow->setPixmap(imagelist(Timageset::VILdirections).picture(2 * d));
        grid->addWidget(arrow, r, 2);
        grid->addWidget(new QLabel(sets.set2name + QStringLiteral(" (Set 2)"), body()), r, 3);
        // d is captured by value so that each button keeps its own direction after the lambda and
        // the constructor have returned.
        connect(b, &QAbstractButton::clicked, this, [this, d] { clear(d); });
        return b;
    };
    VLBclearset1set2 = row(1, QStringLiteral("VLBclearset1set2"), 0);
    VLBclearset2set1 = row(2, QStringLiteral("VLBclearset2set1"), 1);
    // Column 4 and row 3 hold nothing, so stretching them keeps the two rows packed at the top
    // left.
    grid->setColumnStretch(4, 1);
    grid->setRowStretch(3, 1);

    VLBcancel = addbutton(QStringLiteral("VLBcancel"), QStringLiteral("CANCEL"), 73);
    VLBcancel->sethint(QStringLiteral("CANCEL"), QStringLiteral("Cancel"));
    connect(VLBcancel, &QAbstractButton::clicked, this, &QDialog::reject);
    VLBcancel->setFocus();
}

void TVFlearningprogressclear::clear(int direction) {
    hidehint();
    // A declined prompt returns here with direction_ unchanged and the dialog still open, so the
    // user can pick again or cancel.
    if (!dm_.showprompt(true, QStringLiteral("Are you sure ?"))) return;
    // direction_ is set only here, just before accept(), so a rejected dialog always reports -1.
    direction_ = direction;
    accept();
}

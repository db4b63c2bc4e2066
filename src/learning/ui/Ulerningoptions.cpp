/*
 * Builds the two-page options dialog for the learning and retaining algorithm of one direction,
 * with every value kept in model_. Each page has a count with up/down arrows, a conditions grid,
 * and LOAD DEFAULT VALUES and EDIT buttons; the learning page adds the only-successive tick box. A
 * control changes model_ and, when the model reports a change, refresh copies model_ back into the
 * count labels, the tick box and both grids. TVconditiongrid keeps its own copy of the condition
 * lines, and Tconditiondelegate paints each row from that copy rather than from the item text. OK
 * stores through model_.confirm; the file buttons save or load model_.
 */
#include "learning/ui/Ulerningoptions.h"

#include "app/Udatamodule.h"
#include "learning/ui/Ulerningoptionslearningedit.h"
#include "learning/ui/Ulerningoptionsretainingedit.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Variable parts of a condition are drawn red and fixed parts navy; tree connectors and the delay
// arrow are grey.
const QColor fixedcolor(0, 0, 128);    // navy
const QColor variablecolor(255, 0, 0); // red
const QColor connectorcolor(160, 160, 160);
const QColor selectedrow(224, 224, 224);

const QString changecaption = QStringLiteral("CHANGE");
const QString changetext = QStringLiteral("Change.");

// Draws parts from x on the line centred at y; returns where the next part starts.
int drawparts(QPainter& p, int x, int y, const QList<Tconditionpart>& parts) {
    const QFontMetrics fm(p.font());
    for (const Tconditionpart& part : parts) {
        p.setPen(part.variable ? variablecolor : fixedcolor);
        // The baseline centres the text's height on y: with height 12, ascent 9 and y 20, the
        // baseline is 20 - 6 + 9 = 23, so the text spans 14 to 26.
        p.drawText(x, y - fm.height() / 2 + fm.ascent(), part.text);
        // Parts are drawn edge to edge with no gap between them.
        x += fm.horizontalAdvance(part.text);
    }
    return x;
}

class Tconditiondelegate : public QStyledItemDelegate {
public:
    explicit Tconditiondelegate(TVconditiongrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    // Every row has the same height, rowheight, matching the grid's uniform item sizes; the width
    // of 100 does not depend on the text.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return {100, TVconditiongrid::rowheight};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // Painting reads the grid's lines, not the item text; a row with no matching line is left
        // unpainted.
        const QList<Tconditionline>& lines = grid_->lines();
        const int row = index.row();
        if (row < 0 || row >= lines.size()) return;
        const Tconditionline& line = lines[row];
        // The last indented line of a run is the one followed by a non-indented line or by none.
        // For the lines heading, indented, indented, heading, row 1 draws its connector to the
        // bottom and row 2 stops it at the middle, forming an L.
        const bool lastindented =
            line.indented && (row + 1 >= lines.size() || !lines[row + 1].indented);
        QPainter& p = *painter;
        p.save();
        const QRect r = option.rect;
        p.fillRect(r, option.state & QStyle::State_Selected ? selectedrow : QColor(Qt::white));
        p.setFont(TVconditiongrid::linefont());
        // Connectors, text and the arrow are all centred 14 px below the row's top, not at the
        // row's middle.
        const int mid = r.top() + 14;
        int x = r.left() + 4;
        if (line.indented) {
            // The tree connector from the heading above.
            p.setPen(connectorcolor);
            p.drawLine(x + 6, r.top(), x + 6, lastindented ? mid : r.bottom());
            p.drawLine(x + 6, mid, x + 16, mid);
            x += 20;
        } else if (line.heading) {
            p.setPen(connectorcolor);
            p.drawLine(x + 6, mid + 4, x + 6, r.bottom());
        }
        x = drawparts(p, x, mid, line.condition);
        // A negative delay means no arrow. Zero or more draws an arrow of arrowlength with a
        // two-stroke head, with the delay above it.
        if (line.delay >= 0) {
            x += 6;
            const int end = x + TVconditiongrid::arrowlength;
            p.setPen(connectorcolor);
            p.drawLine(x, mid, end, mid);
            p.drawLine(end - 5, mid - 3, end, mid);
            p.drawLine(end - 5, mid + 3, end, mid);
            // The delay above the arrow's middle.
            const QString number = QString::number(line.delay);
            // As many leading characters are cut from delaytext as the number has, and the rest is
            // drawn navy as the unit after the red number.
            const QString unit = delaytext(line.delay).mid(number.size());
            const QFontMetrics fm(p.font());
            const int width = fm.horizontalAdvance(number + unit);
            // The delay text is centred over the arrow; text wider than arrowlength starts left of
            // the arrow's start.
            int tx = x + (TVconditiongrid::arrowlength - width) / 2;
            const int ty = r.top() + 1 + fm.ascent();
            p.setPen(variablecolor);
            p.drawText(tx, ty, number);
            tx += fm.horizontalAdvance(number);
            p.setPen(fixedcolor);
            p.drawText(tx, ty, unit);
            // The outcome starts 2 px after the arrow's tip.
            x = end + 2;
        }
        drawparts(p, x, mid, line.outcome);
        p.restore();
    }

private:
    TVconditiongrid* grid_;
};

// The pages' type: the tab captions are bold, the pages are not.
QFont regularfont() {
    QFont f;
    // Bold is cleared explicitly so the page does not take the bold font set on the tab widget.
    f.setBold(false);
    return f;
}

QLabel* caption(const QString& text, QWidget* parent) {
    return new QLabel(text, parent);
}

// An up/down pair named after the value it changes.
TVsmallarrows* arrowsfor(QWidget* parent, const QString& upname, const QString& downname) {
    auto* arrows = new TVsmallarrows(parent);
    arrows->upbutton()->setObjectName(upname);
    arrows->downbutton()->setObjectName(downname);
    arrows->sethints(changecaption, changetext, changecaption, changetext);
    return arrows;
}

QHBoxLayout* row(std::initializer_list<QWidget*> widgets, int labelwidth = 0) {
    auto* layout = new QHBoxLayout;
    layout->setSpacing(6);
    bool first = true;
    for (QWidget* w : widgets) {
        // Only the first widget, the caption, gets labelwidth, so with 170 on every row the values
        // line up. The trailing stretch keeps the row to the left.
        if (first && labelwidth > 0) w->setFixedWidth(labelwidth);
        first = false;
        layout->addWidget(w);
    }
    layout->addStretch(1);
    return layout;
}

} // namespace

// Entering starts the hover hint for this label and leaving ends it, each before the QLabel
// handling.
void TVhintlabel::enterEvent(QEnterEvent* event) {
    hintenter(this);
    QLabel::enterEvent(event);
}

void TVhintlabel::leaveEvent(QEvent* event) {
    hintleave();
    QLabel::leaveEvent(event);
}

TVconditiongrid::TVconditiongrid(QWidget* parent) : QListWidget(parent) {
    // The delegate paints every row; single selection without editing makes the grid a row picker
    // for EDIT.
    setItemDelegate(new Tconditiondelegate(this));
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFrameShape(QFrame::Box);
    QPalette pal = palette();
    pal.setColor(QPalette::Base, Qt::white);
    setPalette(pal);
}

QFont TVconditiongrid::linefont() {
    QFont f;
    f.setPointSize(7);
    f.setBold(false);
    return f;
}

void TVconditiongrid::setlines(const QList<Tconditionline>& lines) {
    // The current row is kept across a refresh if it still exists; otherwise nothing is current.
    // lines_ is replaced before the items are rebuilt because the delegate paints from it.
    const int current = currentRow();
    lines_ = lines;
    clear();
    for (const Tconditionline& line : lines)
        addItem(line.text());
    if (current >= 0 && current < count()) setCurrentRow(current);
}

void TVconditiongrid::enterEvent(QEnterEvent* event) {
    hintenter(this);
    QListWidget::enterEvent(event);
}

void TVconditiongrid::leaveEvent(QEvent* event) {
    hintleave();
    QListWidget::leaveEvent(event);
}

void TVconditiongrid::mousePressEvent(QMouseEvent* event) {
    // A press hides the hint before the list handles the selection.
    hidehint();
    QListWidget::mousePressEvent(event);
}

TVFlearningoptions::TVFlearningoptions(TVdatamodule& dm, int direction, QWidget* parent)
    : TVchromedialog(dm, parent), dm_(dm), model_(dm, direction) {
    setObjectName(QStringLiteral("TVFlearningoptions"));
    settitle(QStringLiteral("OPTIONS"));
    setFixedSize(640, 600);

    auto* body = new QVBoxLayout(this->body());
    body->setContentsMargins(6, 6, 6, 6);
    body->setSpacing(0);
    // VPtabs is a separate 30 px strip above the tab widget. buildtabstrip is called only after
    // both pages are added, and it is given the tab widget and the strip.
    VPtabs = new QWidget(this->body());
    VPtabs->setObjectName(QStringLiteral("VPtabs"));
    VPtabs->setFixedHeight(30);
    VPCoptions = new QTabWidget(this->body());
    VPCoptions->setObjectName(QStringLiteral("VPCoptions"));
    QFont tabfont = VPCoptions->font();
    tabfont.setBold(true);
    VPCoptions->setFont(tabfont);
    VPCoptions->addTab(buildlearningpage(), QStringLiteral("LEARNING OPTIONS"));
    VPCoptions->addTab(buildretainingpage(), QStringLiteral("RETAINING OPTIONS"));
    body->addWidget(VPtabs);
    body->addWidget(VPCoptions, 1);
    buildtabstrip(VPCoptions, VPtabs, Tstripkind::learningoptions);

    VLBok = addbutton(QStringLiteral("VLBok"), QStringLiteral("OK"), 73);
    VLBok->sethint(QStringLiteral("OK"), QStringLiteral("Ok."));
    connect(VLBok, &QAbstractButton::clicked, this, &TVFlearningoptions::VLBokClick);
    VLBcancel = addbutton(QStringLiteral("VLBcancel"), QStringLiteral("CANCEL"), 73);
    VLBcancel->sethint(QStringLiteral("CANCEL"), QStringLiteral("Cancel."));
    connect(VLBcancel, &QAbstractButton::clicked, this, &QDialog::reject);
    VLBsavetofile =
        addbutton(QStringLiteral("VLBsavetofile"), QStringLiteral("SAVE TO FILE ..."), 120);
    VLBsavetofile->sethint(
        QStringLiteral("SAVE TO FILE"),
        QStringLiteral(
            "Save parameters of algorithm applied to learning and retaining process to file."));
    // Saving to file leaves the values as they are, so only loading calls refresh.
    connect(VLBsavetofile, &QAbstractButton::clicked, this, [this] { model_.savetofile(); });
    VLBloadfromfile =
        addbutton(QStringLiteral("VLBloadfromfile"), QStringLiteral("LOAD FROM FILE..."), 120);
    VLBloadfromfile->sethint(
        QStringLiteral("LOAD FROM FILE"),
        QStringLiteral(
            "Load parameters of algorithm applied to learning and retaining process from file."));
    connect(VLBloadfromfile, &QAbstractButton::clicked, this, [this] {
        model_.loadfromfile();
        refresh();
    });

    // One refresh after both pages exist fills every count, tick and grid from model_.
    refresh();
    VLBok->setFocus();
}

namespace {

// A count shown in bold beside its caption, with its hint.
TVhintlabel* countlabel(QWidget* page, const QString& name, const QString& hintcaption,
                        const QString& hinttext) {
    // The text starts empty; refresh sets the count.
    auto* label = new TVhintlabel(QString(), page);
    label->setObjectName(name);
    label->sethint(hintcaption, hinttext);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->setFixedWidth(20);
    return label;
}

struct Tconditionsblock {
    TVconditiongrid* grid;
    TVlistboxbutton* edit;
    TVlistboxbutton* defaults;
};

// "Conditions:", the grid, and under it "LOAD DEFAULT VALUES" and "EDIT"; kind is
// "learning" or "retaining".
Tconditionsblock addconditions(QWidget* page, QVBoxLayout* layout, const QString& kind) {
    // Object names are built from kind: with "learning" they are VDGlearningoptions,
    // VLBlearningedit and VLBloadlearningdefaultoptions, matching the members they are stored in.
    Tconditionsblock b;
    b.grid = new TVconditiongrid(page);
    b.grid->setObjectName(QStringLiteral("VDG%1options").arg(kind));
    b.grid->sethint(QStringLiteral("CONDITIONS"),
                    QStringLiteral("Defined algorithm applied to %1 process.").arg(kind));
    b.edit = new TVlistboxbutton(QStringLiteral("VLB%1edit").arg(kind), QStringLiteral("EDIT"),
                                 QSize(73, 25), page);
    b.edit->sethint(QStringLiteral("EDIT"), QStringLiteral("Edit selected item."));
    b.defaults = new TVlistboxbutton(QStringLiteral("VLBload%1defaultoptions").arg(kind),
                                     QStringLiteral("LOAD DEFAULT VALUES"), QSize(150, 25), page);
    b.defaults->sethint(
        QStringLiteral("LOAD DEFAULT VALUES"),
        QStringLiteral("Load default parameters of algorithm applied to %1  process.").arg(kind));
    layout->addSpacing(6);
    layout->addWidget(caption(QStringLiteral("Conditions:"), page));
    layout->addWidget(b.grid, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(b.defaults);
    buttons->addStretch(1);
    buttons->addWidget(b.edit);
    layout->addLayout(buttons);
    return b;
}

QWidget* newpage(const QString& name, QVBoxLayout*& layout) {
    // The page has no parent here; addTab in the constructor reparents it into the tab widget.
    // layout is an out-parameter that receives the page's vertical layout.
    auto* page = new QWidget;
    page->setObjectName(name);
    page->setFont(regularfont());
    layout = new QVBoxLayout(page);
    layout->setContentsMargins(10, 10, 10, 10);
    return page;
}

} // namespace

QWidget* TVFlearningoptions::buildlearningpage() {
    QVBoxLayout* layout = nullptr;
    QWidget* page = newpage(QStringLiteral("VTSlearningoptions"), layout);
    VLcountofcorrectanswers = countlabel(
        page, QStringLiteral("VLcountofcorrectanswers"), QStringLiteral("COUNT OF RIGHT ANSWERS"),
        QStringLiteral("Number of right answers (very good or good answer) in learning "
                       "session to pass current element."));
    auto* arrows =
        arrowsfor(page, QStringLiteral("VIcorrectanswerup"), QStringLiteral("VIcorrectanswerdown"));
    VIcorrectanswerup = arrows->upbutton();
    VIcorrectanswerdown = arrows->downbutton();
    // The model returns whether the count changed, and refresh runs only then.
    connect(arrows, &TVsmallarrows::up, this, [this] {
        if (model_.countofanswersup()) refresh();
    });
    connect(arrows, &TVsmallarrows::down, this, [this] {
        if (model_.countofanswersdown()) refresh();
    });

    VIonlysuccessiveanswers = new TVtickbox(page);
    VIonlysuccessiveanswers->setObjectName(QStringLiteral("VIonlysuccessiveanswers"));
    VIonlysuccessiveanswers->sethint(QStringLiteral("ONLY SUCCESSIVE ANSWERS"),
                                     QStringLiteral("Only successive right answers will be taken "
                                                    "into consideration by ranking element."));
    // The new tick is ignored; the model toggles its own value and refresh sets the tick from it.
    connect(VIonlysuccessiveanswers, &TVtickbox::tickchanged, this, [this] {
        model_.toggleonlysuccessive();
        refresh();
    });
    layout->addLayout(row({caption(QStringLiteral("Count of correct answers:"), page),
                           VLcountofcorrectanswers, arrows},
                          170));
    layout->addLayout(row(
        {caption(QStringLiteral("Only successive answers:"), page), VIonlysuccessiveanswers}, 170));

    const Tconditionsblock b = addconditions(page, layout, QStringLiteral("learning"));
    VDGlearningoptions = b.grid;
    VLBlearningedit = b.edit;
    VLBloadlearningdefaultoptions = b.defaults;
    // Double-clicking a row and pressing EDIT open the same editor for the current row.
    connect(VDGlearningoptions, &QListWidget::itemDoubleClicked, this,
            &TVFlearningoptions::VLBlearningeditClick);
    connect(VLBlearningedit, &QAbstractButton::clicked, this,
            &TVFlearningoptions::VLBlearningeditClick);
    connect(VLBloadlearningdefaultoptions, &QAbstractButton::clicked, this, [this] {
        if (model_.loadlearningdefaults()) refresh();
    });
    return page;
}

QWidget* TVFlearningoptions::buildretainingpage() {
    QVBoxLayout* layout = nullptr;
    QWidget* page = newpage(QStringLiteral("VTSretainingoptions"), layout);
    VLcountofretainstages =
        countlabel(page, QStringLiteral("VLcountofretainstages"), QStringLiteral("COUNT OF STAGES"),
                   QStringLiteral("Count of stages of retaining process."));
    auto* arrows = arrowsfor(page, QStringLiteral("VLcountofretainstagesup"),
                             QStringLiteral("VLcountofretainstagesdown"));
    VLcountofretainstagesup = arrows->upbutton();
    VLcountofretainstagesdown = arrows->downbutton();
    connect(arrows, &TVsmallarrows::up, this, [this] {
        if (model_.stagesup()) refresh();
    });
    connect(arrows, &TVsmallarrows::down, this, [this] {
        if (model_.stagesdown()) refresh();
    });
    layout->addLayout(row(
        {caption(QStringLiteral("Count of stages:"), page), VLcountofretainstages, arrows}, 170));

    const Tconditionsblock b = addconditions(page, layout, QStringLiteral("retaining"));
    VDGretainingoptions = b.grid;
    VLBretainingedit = b.edit;
    VLBloadretainingdefaultoptions = b.defaults;
    connect(VDGretainingoptions, &QListWidget::itemDoubleClicked, this,
            &TVFlearningoptions::VLBretainingeditClick);
    connect(VLBretainingedit, &QAbstractButton::clicked, this,
            &TVFlearningoptions::VLBretainingeditClick);
    connect(VLBloadretainingdefaultoptions, &QAbstractButton::clicked, this, [this] {
        if (model_.loadretainingdefaults()) refresh();
    });
    return page;
}

void TVFlearningoptions::refresh() {
    // Every visible value is rewritten from model_, and both grids get fresh lines while keeping
    // their current rows.
    VLcountofcorrectanswers->setNum(model_.learning.countofanswers);
    VIonlysuccessiveanswers->setticked(model_.learning.onlysuccessive);
    VDGlearningoptions->setlines(model_.learninglines());
    VLcountofretainstages->setNum(model_.retaining.countofstages);
    VDGretainingoptions->setlines(model_.retaininglines());
}

void TVFlearningoptions::VLBlearningeditClick() {
    hidehint();
    const Tlearningentry entry = model_.learningentryatline(VDGlearningoptions->currentRow());
    // A line that the model maps to no valid entry ends the edit with nothing changed.
    if (!entry.valid) return;
    Tlearningoptions& l = model_.learning;
    // The two-answer arrays hold five entries per first answer: first 2 and second 3 give 5 * 2 +
    // 3 = 13. The one-answer arrays are indexed by first alone.
    const int e = 5 * entry.first + entry.second;
    // stage and delay are references into model_.learning, so accepting writes the edited values
    // straight back.
    int& stage = entry.oneanswer ? l.outputstage1[entry.first] : l.outputstage2[e];
    int& delay = entry.oneanswer ? l.delay1[entry.first] : l.delay2[e];
    TVFlearningoptionslearningedit editor(dm_, stage, delay, model_.retaining.countofstages, entry,
                                          this);
    if (editor.exec() == QDialog::Accepted) {
        stage = editor.outputstage();
        delay = editor.delay();
        refresh();
    }
    // The grid gets the focus back whether the edit was accepted or not.
    VDGlearningoptions->setFocus();
}

void TVFlearningoptions::VLBretainingeditClick() {
    hidehint();
    // A negative record index means the current line has no retaining record, and no editor opens.
    const int k = model_.retainingrecordatline(VDGretainingoptions->currentRow());
    if (k < 0) return;
    Tretainingoptions& r = model_.retaining;
    TVFlearningoptionsretainingedit editor(dm_, r, k, r.countofstages, this);
    if (editor.exec() == QDialog::Accepted) {
        // All four values of record k are copied from the editor only when it is accepted.
        r.outputstage[k] = editor.outputstage();
        r.delay[k] = editor.delay();
        r.repetitions[k] = editor.repetitions();
        r.onlysuccessive[k] = editor.onlysuccessive();
        refresh();
    }
    VDGretainingoptions->setFocus();
}

void TVFlearningoptions::VLBokClick() {
    hidehint();
    // A failed store was reported; the dialog stays open with the user's values.
    if (model_.confirm()) accept();
}

/*
 * Edits one shortcut set: its name in a line edit, its output charset in a combo box and its
 * shortcuts in a five-column grid drawn by a custom delegate. setmapping must run before exec; it
 * sets the set id, the preview fonts and the charset, then fills the grid through reload. Add,
 * edit and delete go through TVFshortcutedit and the data module at once and then re-read the grid
 * from storage, while the name and charset are only handed back by edit after OK, for the caller
 * to store. The charset picked here also drives the delegate, the availability message and the
 * character-table preview.
 */
#include "charinput/ui/Ushortcuts.h"

#include "app/Udatamodule.h"
#include "charinput/charcodes.h"
#include "charinput/keycodes.h"
#include "charinput/ui/charinputfield.h"
#include "charinput/ui/gridforms.h"
#include "charinput/ui/Ushortcutsedit.h"
#include "charinput/ui/Ushowcharset.h"
#include "mainwindow/ui/Ufieldlimit.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

// Minimum pixel widths of the Shift, Ctrl, Alt, Sign and Output char. columns; the constructor
// widens any column whose header label needs more.
constexpr int columnwidths[5] = {30, 30, 30, 35, 65};

// The grid's cells: tick boxes for the three modifiers, the key in the program's default
// font, the output character in the preview font and the set's charset; texts 15 pixels
// right and 5 below the cell's corner.
class TVshortcutcells : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Set by setmapping from the data module's default font name at 8 points.
    QFont keyfont;
    // The preview face at 8 points, or the grid's own font when no face is given.
    QFont outputfont;
    // Kept equal to the dialog's charset_ by setcharset, so the output column is drawn in the
    // set's current charset.
    int charset = 1;

    // Cells hold their value under Qt::UserRole with no display text, so every cell is drawn here.
    // Columns 0 to 2 get a 12-pixel tick box centred in the cell, ticked when the value is
    // nonzero. Example: a 30 x 20 cell at (0, 0) puts the box at (9, 4). Column 3 shows
    // keycodetext of the key code; column 4 shows bytecharacter of the output code in the set's
    // charset.
    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const QRect r = option.rect;
        const bool selected = option.state.testFlag(QStyle::State_Selected);
        p->fillRect(r, selected ? QColor(lxcolors::buttonfillhover) : QColor(Qt::white));
        const int value = index.data(Qt::UserRole).toInt();
        if (index.column() < 3) {
            drawtickbox(*p, r.x() + (r.width() - 12) / 2, r.y() + (r.height() - 12) / 2,
                        value != 0);
            return;
        }
        const bool key = index.column() == 3;
        p->setFont(key ? keyfont : outputfont);
        p->setPen(Qt::black);
        const QString text = key ? keycodetext(value) : bytecharacter(charset, value);
        p->drawText(QRect(r.x() + 15, r.y() + 5, r.width() - 15, r.height() - 5),
                    Qt::AlignLeft | Qt::AlignTop, text);
    }
};

// Shared by the grid and its header, so the same hint appears over both.
const QString shortcutshint = QStringLiteral("Defined shortcuts - Table show which character and "
                                             "additional key you have to press to insert output "
                                             "character.");

} // namespace

TVFshortcuts::TVFshortcuts(TVdatamodule& dm, QWidget* parent)
    : TVchromedialog(dm, parent), dm_(dm) {
    setObjectName(QStringLiteral("TVFshortcuts"));
    settitle(QStringLiteral("EDIT SET OF SHORTCUTS"));
    setFont(sizedfont(font(), 8));

    auto* v = new QVBoxLayout(body());
    v->setContentsMargins(12, 10, 12, 8);
    v->setSpacing(6);
    const auto caption = [this](const QString& text) {
        auto* l = new QLabel(text, body());
        // A fixed caption width lines up the fields of the Name and Charset rows.
        l->setFixedWidth(56);
        return l;
    };
    // Lays out one row of widgets side by side; stretch pushes them to the left.
    const auto line = [&](std::initializer_list<QWidget*> widgets, bool stretch) {
        auto* h = new QHBoxLayout;
        h->setSpacing(4);
        for (QWidget* w : widgets)
            h->addWidget(w);
        if (stretch) h->addStretch(1);
        v->addLayout(h);
    };

    VEmapname = new QLineEdit(body());
    VEmapname->setObjectName(QStringLiteral("VEmapname"));
    limitstoredbytes(VEmapname, mappingnamebytes, false);
    sethoverhint(VEmapname, QStringLiteral("ENTER TEXT"),
                 QStringLiteral("Enter new set of shortcuts name."));
    line({caption(QStringLiteral("Name:")), VEmapname}, false);

    const QString charsethint =
        QStringLiteral("Select charset. All available chars which can be used by the chosen "
                       "charset are visible after clicking the magnifying glass icon.");
    VDBCBcharsets = new QComboBox(body());
    VDBCBcharsets->setObjectName(QStringLiteral("VDBCBcharsets"));
    VDBCBcharsets->setFixedWidth(190);
    QStringList names;
    // DEFAULT_CHARSET is left out of the list and shown instead through the placeholder text;
    // sorting by name means a list index does not match a charset number, so the activated handler
    // looks the number up by text.
    for (const QString& n : dm.charsetnames)
        if (n != QLatin1String("DEFAULT_CHARSET")) names << n;
    names.sort();
    VDBCBcharsets->addItems(names);
    sethoverhint(VDBCBcharsets, QStringLiteral("SELECT CHARSET"), charsethint);
    VIselectcharset = new TVpicturebutton(Timageset::VILarrowdowngrayborder, 0, body());
    VIselectcharset->setObjectName(QStringLiteral("VIselectcharset"));
    VIselectcharset->sethint(QStringLiteral("SELECT CHARSET"), charsethint);
    VIset1charsetpreview =
        new TVpicturebutton(magnifierpicture(false), magnifierpicture(true), body());
    VIset1charsetpreview->setObjectName(QStringLiteral("VIset1charsetpreview"));
    VIset1charsetpreview->sethint(QStringLiteral("SHOW CHARSETS"),
                                  QStringLiteral("Show available characters with currently "
                                                 "chosen charset."));
    line(
        {caption(QStringLiteral("Charset:")), VDBCBcharsets, VIselectcharset, VIset1charsetpreview},
        true);

    VLcharsetisnotavailable = new QLabel(body());
    VLcharsetisnotavailable->setObjectName(QStringLiteral("VLcharsetisnotavailable"));
    VLcharsetisnotavailable->setWordWrap(true);
    // Keeps room for the availability message, which wraps when the charset is missing from the
    // font.
    VLcharsetisnotavailable->setMinimumHeight(28);
    VLcharsetisnotavailable->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    v->addWidget(VLcharsetisnotavailable);

    // The grid and, beside it, its buttons.
    auto* lower = new QHBoxLayout;
    lower->setSpacing(10);
    VPgrid = new QWidget(body());
    VPgrid->setObjectName(QStringLiteral("VPgrid"));
    auto* gv = new QVBoxLayout(VPgrid);
    gv->setContentsMargins(0, 0, 0, 0);
    VDGtabshortcuts = new QTableWidget(0, 5, VPgrid);
    VDGtabshortcuts->setObjectName(QStringLiteral("VDGtabshortcuts"));
    VDGtabshortcuts->setHorizontalHeaderLabels({QStringLiteral("Shift"), QStringLiteral("Ctrl"),
                                                QStringLiteral("Alt"), QStringLiteral("Sign"),
                                                QStringLiteral("Output char.")});
    setuprowgrid(VDGtabshortcuts);
    VDGtabshortcuts->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    int gridwidth = 0;
    const QFontMetrics header(VDGtabshortcuts->horizontalHeader()->font());
    for (int c = 0; c < 5; ++c) {
        // At least as wide as its label.
        const int label =
            header.horizontalAdvance(VDGtabshortcuts->horizontalHeaderItem(c)->text()) + 10;
        const int w = std::max(columnwidths[c], label);
        VDGtabshortcuts->setColumnWidth(c, w);
        gridwidth += w;
    }
    // Columns plus the frame on both sides plus the vertical scroll bar, which is always shown, so
    // all five columns fit and the horizontal bar can stay off.
    VDGtabshortcuts->setFixedWidth(
        gridwidth + 2 * VDGtabshortcuts->frameWidth() +
        VDGtabshortcuts->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    VDGtabshortcuts->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    VDGtabshortcuts->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    VDGtabshortcuts->setShowGrid(true);
    // The delegate is parented to the grid; setmapping and setcharset reach it again through
    // itemDelegate with a static_cast, which relies on this being the grid's delegate.
    VDGtabshortcuts->setItemDelegate(new TVshortcutcells(VDGtabshortcuts));
    sethoverhint(VDGtabshortcuts, QStringLiteral("SHORTCUTS"), shortcutshint);
    sethoverhint(VDGtabshortcuts->horizontalHeader(), QStringLiteral("SHORTCUTS"), shortcutshint);
    gv->addWidget(VDGtabshortcuts);
    // Hidden without shortcuts, it keeps its room: the buttons beside it stay in place.
    QSizePolicy keep = VPgrid->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    VPgrid->setSizePolicy(keep);
    lower->addWidget(VPgrid);

    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(6);
    const auto button = [&](const QString& name, const QString& text, const QString& caption,
                            const QString& hint) {
        return sidebutton(buttons, body(), name, text, caption, hint);
    };
    VLBadd = button(QStringLiteral("VLBadd"), QStringLiteral("Add"), QStringLiteral("ADD"),
                    QStringLiteral("Define new shortcut."));
    VLBedit = button(QStringLiteral("VLBedit"), QStringLiteral("Edit"), QStringLiteral("EDIT"),
                     QStringLiteral("Change shortcut."));
    VLBdelete = button(QStringLiteral("VLBdelete"), QStringLiteral("Delete"),
                       QStringLiteral("DELETE"), QStringLiteral("Delete selected shortcut."));
    buttons->addStretch(1);
    lower->addLayout(buttons);
    lower->addStretch(1);
    v->addLayout(lower, 1);

    VLBok = addbutton(QStringLiteral("VLBok"), QStringLiteral("OK"), 73);
    VLBok->sethint(QStringLiteral("OK"), QStringLiteral("Ok."));
    VLBcancel = addbutton(QStringLiteral("VLBcancel"), QStringLiteral("Cancel"), 73);
    VLBcancel->sethint(QStringLiteral("CANCEL"), QStringLiteral("Cancel."));

    connect(VLBok, &QAbstractButton::clicked, this, &TVFshortcuts::VLBokClick);
    connect(VLBcancel, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(VLBadd, &QAbstractButton::clicked, this, &TVFshortcuts::VLBaddClick);
    connect(VLBedit, &QAbstractButton::clicked, this, &TVFshortcuts::VLBeditClick);
    connect(VLBdelete, &QAbstractButton::clicked, this, &TVFshortcuts::VLBdeleteClick);
    connect(VDGtabshortcuts, &QTableWidget::cellDoubleClicked, this, &TVFshortcuts::VLBeditClick);
    // Only user picks arrive here; a negative number from charsetnumber means the name is unknown
    // and the charset stays as it was.
    connect(VDBCBcharsets, &QComboBox::activated, this, [this](int index) {
        const int n = dm_.charsetnumber(VDBCBcharsets->itemText(index));
        if (n >= 0) setcharset(n);
    });
    // The arrow button only opens the same combo box's list.
    connect(VIselectcharset, &QAbstractButton::clicked, this, [this] {
        hidehint();
        VDBCBcharsets->showPopup();
    });
    connect(VIset1charsetpreview, &QAbstractButton::clicked, this,
            [this] { TVFshowcharset::showtable(dm_, this, face_, charset_); });

    setFixedSize(400, 400);
}

// Order matters: face_ must be set before setcharset, whose availability message names the font,
// and the delegate fonts before reload fills the grid. A set id of 0 or below always starts with
// charset 1.
void TVFshortcuts::setmapping(int id, const QString& name, int charset, const QString& face) {
    id_ = id;
    face_ = face;
    VEmapname->setText(name);
    auto* cells = static_cast<TVshortcutcells*>(VDGtabshortcuts->itemDelegate());
    cells->keyfont = sizedfont(QFont(dm_.defaultfontname), 8);
    // An empty face falls back to the grid's font for the output column.
    cells->outputfont = face.isEmpty() ? VDGtabshortcuts->font() : charsetfont(face, 8);
    setcharset(id > 0 ? charset : 1);
    reload();
    VEmapname->setFocus();
}

QString TVFshortcuts::name() const {
    return VEmapname->text();
}

void TVFshortcuts::setcharset(int charset) {
    charset_ = charset;
    // A set's charset that the list does not hold (DEFAULT_CHARSET, that of every new
    // set) shows as the list's empty text and stays until another is picked.
    const int row = VDBCBcharsets->findText(mappingcharsetname(dm_, charset));
    VDBCBcharsets->setPlaceholderText(QStringLiteral("DEFAULT_CHARSET"));
    // Index -1 leaves the box empty so the placeholder shows; a charset other than 1 whose name is
    // not listed also gives -1 from findText.
    VDBCBcharsets->setCurrentIndex(charset == 1 ? -1 : row);
    VLcharsetisnotavailable->setText(
        dm_.fontsupportscharset(face_, charset)
            ? QStringLiteral("Current font: ") + face_
            : QStringLiteral("Currently selected charset is not available for current font (") +
                  face_ +
                  QStringLiteral(") for output sign. Select other font or change charset !"));
    static_cast<TVshortcutcells*>(VDGtabshortcuts->itemDelegate())->charset = charset;
    // The items themselves do not change, only how the delegate draws the output column, so a
    // repaint is enough.
    VDGtabshortcuts->viewport()->update();
}

// Re-reads the set's shortcuts from storage; with id_ 0 the grid is emptied. The previously
// selected row index is kept and clamped to the new length.
void TVFshortcuts::reload() {
    const int keep = selectedrow(VDGtabshortcuts);
    shortcuts_ = id_ > 0 ? mappingshortcuts(dm_, id_) : QList<Tshortcut>();
    VDGtabshortcuts->setRowCount(int(shortcuts_.size()));
    for (int r = 0; r < shortcuts_.size(); ++r) {
        const Tshortcut& s = shortcuts_[r];
        // The order must match the columns: three modifiers, then key, then output; the delegate
        // reads each value by column.
        const int values[5] = {s.shift, s.ctrl, s.alt, s.input, s.output};
        for (int c = 0; c < 5; ++c) {
            auto* item = new QTableWidgetItem;
            item->setData(Qt::UserRole, values[c]);
            VDGtabshortcuts->setItem(r, c, item);
        }
    }
    // Hidden while empty; its retained size keeps the buttons beside it in place.
    VPgrid->setVisible(!shortcuts_.isEmpty());
    if (!shortcuts_.isEmpty())
        VDGtabshortcuts->selectRow(std::clamp(keep, 0, int(shortcuts_.size()) - 1));
}

// A default Tshortcut is handed to the editor; on OK it is stored under this set at once.
void TVFshortcuts::VLBaddClick() {
    Tshortcut s;
    if (!TVFshortcutedit::edit(dm_, this, s, charset_, face_)) return;
    addshortcut(dm_, id_, s);
    reload();
}

void TVFshortcuts::VLBeditClick() {
    const int row = selectedrow(VDGtabshortcuts);
    if (row < 0 || row >= shortcuts_.size()) return;
    // A copy of the row, so the shortcut keeps its id for updateshortcut.
    Tshortcut s = shortcuts_[row];
    if (!TVFshortcutedit::edit(dm_, this, s, charset_, face_)) return;
    updateshortcut(dm_, id_, s);
    reload();
}

void TVFshortcuts::VLBdeleteClick() {
    hidehint();
    const int row = selectedrow(VDGtabshortcuts);
    if (row < 0 || row >= shortcuts_.size()) return;
    if (!dm_.showprompt(true, QStringLiteral("Are you sure you want to delete the record ?")))
        return;
    // Deleted by the shortcut's own id; reload then selects the same row index, clamped.
    deleteshortcut(dm_, id_, shortcuts_[row].id);
    reload();
}

void TVFshortcuts::VLBokClick() {
    hidehint();
    // A non-empty result is the message to show; the dialog stays open with the name field
    // focused.
    const QString problem = checkmappingname(VEmapname->text());
    if (!problem.isEmpty()) {
        dm_.showprompt(false, problem);
        VEmapname->setFocus();
        return;
    }
    accept();
}

// The caller's name and charset are only overwritten after OK; on Cancel they keep the values
// passed in.
bool TVFshortcuts::edit(TVdatamodule& dm, QWidget* parent, int id, QString& name, int& charset,
                        const QString& face) {
    hidehint();
    TVFshortcuts d(dm, parent);
    d.setmapping(id, name, charset, face);
    if (d.exec() != QDialog::Accepted) return false;
    name = d.name();
    charset = d.charset();
    return true;
}

/*
 * Builds and runs the dialog that edits a base's name, the two set names, the fonts, colours and
 * transparency, and the character-shortcut sets of both sets, on a TBaseParameters record taken by
 * reference. The constructor installs the chooser callbacks, builds the form, then loads the
 * record into the widgets and into working copies of the four fonts and the two shortcut panels.
 * Font and shortcut choices change only these copies and their labels, and colours live in the
 * swatches. Rows marked advanced are shown or hidden together by setadvancedview, which also
 * resizes the dialog. Only VLBokClick, once the names pass checkbasenames, writes everything back
 * into the record, sets modified and accepts; Cancel leaves the record as it was.
 */
#include "knowledge/ui/Uaddbase.h"

#include "accounts/ui/accountsfields.h"
#include "app/lxcolor.h"
#include "app/Udatamodule.h"
#include "charinput/ui/charinputfield.h"
#include "charinput/ui/Umapping.h"
#include "charinput/ui/Ushowcharset.h"
#include "knowledge/ui/Ufontchooser.h"
#include "mainwindow/ui/Ufieldlimit.h"

#include <QColorDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// Fixed dialog size: one width for both views, and one height with the advanced rows hidden and
// one with them shown.
constexpr int dialogwidth = 610;
constexpr int heightoff = 240;
constexpr int heighton = 554;

// A small picture with text on it, normal or under the mouse.
QPixmap textpicture(QSize size, const QString& text, bool hover) {
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(hover ? lxcolors::buttonoutlinehover : lxcolors::buttonoutline));
    p.setBrush(QColor(hover ? lxcolors::buttonfillhover : lxcolors::buttonfill));
    // The half-pixel offset and the one pixel taken off the width and height keep the antialiased
    // one-pixel outline inside the pixmap.
    p.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 3, 3);
    QFont f = p.font();
    // The letters get half the picture height, so the 16-pixel sample picture used below has
    // 8-pixel text.
    f.setPixelSize(size.height() / 2);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(60, 60, 90));
    p.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter, text);
    return pm;
}

QLabel* rowcaption(const QString& text, QWidget* parent, int width, bool bold) {
    auto* l = new QLabel(text, parent);
    // The fixed width keeps the caption and field columns aligned across all rows, even when the
    // caption text is empty.
    l->setFixedWidth(width);
    if (bold) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

} // namespace

// --- colour swatch

TVcolorswatch::TVcolorswatch(const QString& objectname, QWidget* parent) : QWidget(parent) {
    setObjectName(objectname);
    // Fixed 34×18 click target. The colour is kept as the int form that tocolor and fromcolor
    // convert.
    setFixedSize(34, 18);
    setCursor(Qt::PointingHandCursor);
}

void TVcolorswatch::setcolor(int color) {
    color_ = color;
    // update schedules a repaint so that the new colour shows.
    update();
}

void TVcolorswatch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    outlinerect(p, 0, 0, width(), height(), QColor(lxcolors::buttonoutline));
    // The fill is inset by 2 pixels so that the outline drawn first stays visible around the
    // colour.
    p.fillRect(rect().adjusted(2, 2, -2, -2), tocolor(color_));
}

void TVcolorswatch::mouseReleaseEvent(QMouseEvent* event) {
    // Emits only when the left button is released inside the swatch, so a press that is dragged
    // out and released elsewhere opens no colour dialog.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

// --- the base dialog

TVaddbase::TVaddbase(TVdatamodule& dm, TBaseParameters& record, QWidget* parent)
    : TVchromedialog(dm, parent), dm_(dm), record_(record) {
    setObjectName(QStringLiteral("TVaddbase"));
    settitle(QStringLiteral("ADD BASE"));
    setFont(sizedfont(font(), 8));

    // All choosers are reached through these callbacks. choosecolor changes color only when a
    // valid colour is picked, and returns false when the colour dialog is cancelled.
    choosecolor = [](QWidget* parent, int& color) {
        const QColor c = QColorDialog::getColor(tocolor(color), parent);
        if (!c.isValid()) return false;
        color = fromcolor(c);
        return true;
    };
    choosefont = [this](QWidget* parent, TBaseFont& font, bool withcharset) {
        return TVfontchooser::choose(dm_, parent, font, withcharset);
    };
    // Its result is read by choosemappingfor: a negative value leaves the panel unchanged, 0
    // clears it, and a positive id is looked up.
    choosemapping = [this](QWidget* parent, const QString& face) {
        return TVFmapping::choose(dm_, parent, face);
    };
    showcharset = [this](const QString& face, int charset) {
        TVFshowcharset::showtable(dm_, this, face, charset);
    };

    // The form must exist before the loading below, which writes into the widgets it creates.
    buildform();

    // Opening: the names, colours and transparency, and working copies of the fonts and
    // shortcut sets.
    VEbasename->setText(record.name);
    VEset1name->setText(record.set1name);
    VEset2name->setText(record.set2name);
    VSset1fontcolor->setcolor(record.set1font.color);
    VSset1bkgcolor->setcolor(record.set1background);
    VSset2fontcolor->setcolor(record.set2font.color);
    VSset2bkgcolor->setcolor(record.set2background);
    VStranscriptionfontcolor->setcolor(record.transcriptionfont.color);
    VStransciptionbackgroundcolor->setcolor(record.transcriptionbackground);
    VSnotecolor->setcolor(record.notebackground);
    VSnotefontcolor->setcolor(record.notefont.color);
    VIcheckboxset1bkgtransparent->setticked(record.set1transparent);
    VIcheckboxset2bkgtransparent->setticked(record.set2transparent);
    // The fonts are copied into members so that a cancelled dialog leaves the record's fonts
    // untouched. Their colours are held by the swatches above and only taken back on OK.
    set1font_ = record.set1font;
    set2font_ = record.set2font;
    transcriptionfont_ = record.transcriptionfont;
    notefont_ = record.notefont;
    // panel points at the member panel, so a mapping that getmapping reads goes straight into
    // set1shortcuts_ or set2shortcuts_. An empty mapping has id 0 and shows as no set chosen.
    for (auto [panel, id] : {std::pair{&set1shortcuts_, record.set1shortcuts},
                             std::pair{&set2shortcuts_, record.set2shortcuts}}) {
        // A set that is gone (or not the user's) reads as none.
        if (id == 0 || !getmapping(dm_, id, panel->mapping)) panel->mapping = TMappingChoice{};
    }
    refreshfontlabels();
    refreshshortcuts(set1shortcuts_, set1font_);
    refreshshortcuts(set2shortcuts_, set2font_);
    // Opens in the simple view. Because the dialog is not visible yet, setadvancedview only sizes
    // it and does not move it.
    setadvancedview(false);
    VEbasename->setFocus();
}

void TVaddbase::buildform() {
    // Rows are added to body() from top to bottom, so the order of the calls below is the order on
    // screen.
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(10, 6, 10, 4);
    layout->setSpacing(2);
    // Fixed caption and field widths make every row's widgets start at the same horizontal
    // position.
    const int captionwidth = 118;
    const int fieldwidth = 62;

    // A row: caption (bold section name or empty), field label, then widgets.
    // A row without a field label (fieldwidth < 0) starts its widgets in that column.
    auto addrow = [&](const QString& caption, const QString& field, QList<QWidget*> widgets,
                      bool advanced, bool stretch = true, bool withfield = true) {
        // Each row is a widget of its own so that an advanced row can be hidden as a whole. The
        // widgets passed in are reparented into it.
        auto* row = new QWidget(body());
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(6);
        h->addWidget(rowcaption(caption, row, captionwidth, true));
        if (withfield) h->addWidget(rowcaption(field, row, fieldwidth, false));
        for (QWidget* w : widgets) {
            w->setParent(row);
            h->addWidget(w);
        }
        if (stretch) h->addStretch(0);
        layout->addWidget(row);
        // Rows flagged advanced are collected here for setadvancedview.
        if (advanced) advancedrows_ << row;
        return row;
    };
    auto guidance = [&](const QString& text) {
        auto* l = new QLabel(text, body());
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, QColor(110, 110, 110));
        l->setPalette(pal);
        // Guidance rows skip the field column, so the grey text starts right after the empty
        // caption, and they get 4 pixels of space below.
        addrow({}, {}, {l}, false, true, false)->setContentsMargins(0, 0, 0, 4);
    };
    auto edit = [&](const QString& name, const QString& caption, const QString& hint) {
        auto* e = new QLineEdit(body());
        e->setObjectName(name);
        limitstoredbytes(e, 255); // the column's size
        e->setFixedWidth(300);
        sethoverhint(e, caption, hint);
        return e;
    };
    auto fontlabelwidget = [&](const QString& name, const QString& hint) {
        auto* l = new QLabel(body());
        l->setObjectName(name);
        l->setFrameShape(QFrame::StyledPanel);
        l->setFixedHeight(20);
        l->setMinimumWidth(300);
        l->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        sethoverhint(l, QStringLiteral("CHOSEN FONT"), hint);
        return l;
    };
    auto swatch = [&](const QString& name, const QString& caption, const QString& hint) {
        auto* s = new TVcolorswatch(name, body());
        sethoverhint(s, caption, hint);
        // Every swatch opens the colour dialog through changecolor with itself, so a chosen colour
        // stays only in the swatch until OK reads it.
        connect(s, &TVcolorswatch::clicked, this, [this, s] { changecolor(s); });
        return s;
    };
    auto fontbutton = [&](const QString& name, const QString& hint) {
        auto* b = new TVpicturebutton(Timageset::VILfont, 0, body());
        b->setObjectName(name);
        b->sethint(QStringLiteral("CHANGE FONT"), hint);
        return b;
    };
    auto previewbutton = [&](const QString& name, const QString& hint) {
        auto* b = new TVpicturebutton(magnifierpicture(false), magnifierpicture(true), body());
        b->setObjectName(name);
        b->sethint(QStringLiteral("SHOW CHARSETS"), hint);
        return b;
    };
    auto tickbox = [&](const QString& name, const QString& hint) {
        auto* t = new TVtickbox(body());
        t->setObjectName(name);
        t->sethint(QStringLiteral("SET WINDOW TRANSPARENT"), hint);
        return t;
    };
    auto small = [&](const QString& text) { return new QLabel(text, body()); };

    // Base and the two sets' names.
    VEbasename = edit(QStringLiteral("VEbasename"), QStringLiteral("ENTER NAME"),
                      QStringLiteral("Enter base name."));
    addrow(QStringLiteral("Base"), QStringLiteral("name"), {VEbasename}, false);
    guidance(QStringLiteral("Enter the name of your base. (For example: Learning German)"));

    // A set's shortcut panel and the warning below it.
    auto shortcutrow = [&](Tshortcutpanel& p, const QString& panelname, const QString& warningname,
                           const QString& prefix) {
        // The panel holds the state text and then either the sample picture with the "click here"
        // link (no set chosen) or the edit and disable links (a set chosen). refreshshortcuts
        // switches between the two.
        p.panel = new QWidget(body());
        p.panel->setObjectName(panelname);
        auto* h = new QHBoxLayout(p.panel);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(0);
        p.text = new QLabel(p.panel);
        p.sample = new QLabel(p.panel);
        p.sample->setPixmap(textpicture({44, 16}, QStringLiteral("ą ę ś"), false));
        p.add = new TVlinklabel(prefix + QStringLiteral("shortcutsadd"),
                                QStringLiteral(" click here..."), p.panel);
        p.edit = new TVlinklabel(prefix + QStringLiteral("shortcutsedit"),
                                 QStringLiteral(" <edit>"), p.panel);
        p.disable = new TVlinklabel(prefix + QStringLiteral("shortcutsdisable"),
                                    QStringLiteral(" <disable>"), p.panel);
        for (QWidget* w :
             std::initializer_list<QWidget*>{p.text, p.sample, p.add, p.edit, p.disable})
            h->addWidget(w);
        h->addStretch(1);
        // The panel row is advanced. The warning row below is not flagged, so setadvancedview's
        // loop never touches it, and refreshshortcuts decides its visibility instead.
        addrow({}, {}, {p.panel}, true, true, false);
        p.warning = new QLabel(QStringLiteral("Charset is inconsistent with selected definded "
                                              "shortcuts -select others or define new shortcuts."),
                               body());
        p.warning->setObjectName(warningname);
        p.warning->setWordWrap(true);
        QPalette pal = p.warning->palette();
        pal.setColor(QPalette::WindowText, QColor(200, 0, 0));
        p.warning->setPalette(pal);
        // The row is kept, not just the label, so that refreshshortcuts can hide the whole row and
        // it takes no space.
        p.warningrow = addrow({}, {}, {p.warning}, false, false, false);
    };

    // The rows of set n: name, font, background and shortcuts. ordinal: "first" or "second".
    struct Tsetrows {
        QLineEdit* name;
        QLabel* font;
        TVcolorswatch* fontcolor;
        TVpicturebutton* fontbutton;
        TVpicturebutton* preview;
        TVcolorswatch* background;
        TVtickbox* transparent;
    };
    auto setrows = [&](int n, const QString& ordinal, const QString& example, const QString& guide,
                       Tshortcutpanel& shortcuts) {
        // set is "set1" or "set2". Object names such as VEset1name and VSset1bkgcolor are built
        // from it.
        const QString set = QStringLiteral("set%1").arg(n);
        Tsetrows r;
        r.name = edit(QStringLiteral("VE%1name").arg(set), QStringLiteral("ENTER NAME"),
                      QStringLiteral("Name of the %1 set of words (sentences). For example %2.")
                          .arg(ordinal, example));
        addrow(QStringLiteral("Set %1").arg(n), QStringLiteral("name"), {r.name}, false);
        guidance(guide);
        r.font = fontlabelwidget(
            QStringLiteral("VL%1font").arg(set),
            QStringLiteral("Currently chosen font of the %1 set window.").arg(ordinal));
        r.fontcolor =
            swatch(QStringLiteral("VS%1fontcolor").arg(set), QStringLiteral("CHANGE COLOR"),
                   QStringLiteral("Font color of the %1 set window.").arg(ordinal));
        r.fontbutton =
            fontbutton(QStringLiteral("VI%1defaultfont").arg(set),
                       QStringLiteral("Change current font (name, size, style) of the %1 "
                                      "set window.")
                           .arg(ordinal));
        r.preview = previewbutton(QStringLiteral("VI%1charsetpreview").arg(set),
                                  QStringLiteral("Show available characters with currently chosen "
                                                 "font and charset for %1 set.")
                                      .arg(ordinal));
        // This row gets no stretch, so the expanding font label takes the row's spare width.
        addrow({}, QStringLiteral("font"), {r.font, r.fontcolor, r.fontbutton, r.preview}, true,
               false);
        r.background = swatch(
            QStringLiteral("VS%1bkgcolor").arg(set), QStringLiteral("BACKGROUND COLOR"),
            QStringLiteral("Set background color of the window of the %1 set.").arg(ordinal));
        r.transparent =
            tickbox(QStringLiteral("VIcheckbox%1bkgtransparent").arg(set),
                    QStringLiteral("Set window with %1 set transpartent.").arg(ordinal));
        addrow({}, QStringLiteral("bgd color"),
               {r.background, small(QStringLiteral("   transparent")), r.transparent}, true);
        // The prefix makes the link names VLset1shortcutsadd, VLset1shortcutsedit and so on.
        shortcutrow(shortcuts, QStringLiteral("VP%1info1").arg(set),
                    QStringLiteral("VL%1incompatibility").arg(set), QStringLiteral("VL") + set);
        return r;
    };
    // Set 1's rows are built before set 2's, and the returned widgets go into the members that the
    // rest of the dialog uses.
    Tsetrows set1 = setrows(1, QStringLiteral("first"), QStringLiteral("English"),
                            QStringLiteral("You may enter the name of the language you are "
                                           "learning. (For example German)."),
                            set1shortcuts_);
    VEset1name = set1.name;
    VLset1font = set1.font;
    VSset1fontcolor = set1.fontcolor;
    VIset1defaultfont = set1.fontbutton;
    VIset1charsetpreview = set1.preview;
    VSset1bkgcolor = set1.background;
    VIcheckboxset1bkgtransparent = set1.transparent;
    VPset1info1 = set1shortcuts_.panel;
    VLset1incompatibility = set1shortcuts_.warning;
    Tsetrows set2 = setrows(2, QStringLiteral("second"), QStringLiteral("German"),
                            QStringLiteral("You may enter the name of your native language. (For "
                                           "example English)."),
                            set2shortcuts_);
    VEset2name = set2.name;
    VLset2font = set2.font;
    VSset2fontcolor = set2.fontcolor;
    VIset2defaultfont = set2.fontbutton;
    VIset2charsetpreview = set2.preview;
    VSset2bkgcolor = set2.background;
    VIcheckboxset2bkgtransparent = set2.transparent;
    VPset2info1 = set2shortcuts_.panel;
    VLset2incompatibility = set2shortcuts_.warning;

    // Transcription.
    VLtranscriptionfont =
        fontlabelwidget(QStringLiteral("VLtranscriptionfont"),
                        QStringLiteral("Currently chosen font of the transcription window."));
    VStranscriptionfontcolor =
        swatch(QStringLiteral("VStranscriptionfontcolor"), QStringLiteral("CHANGE COLOR"),
               QStringLiteral("Font color of transcription window."));
    VItranscriptionfont = fontbutton(QStringLiteral("VItranscriptionfont"),
                                     QStringLiteral("Change current font (name, size, style) of "
                                                    "transcription window."));
    VItranscriptioncharsetpreview =
        previewbutton(QStringLiteral("VItranscriptioncharsetpreview"),
                      QStringLiteral("Show available characters with currently chosen font and "
                                     "charset for transcription."));
    addrow(QStringLiteral("Transcription"), QStringLiteral("font"),
           {VLtranscriptionfont, VStranscriptionfontcolor, VItranscriptionfont,
            VItranscriptioncharsetpreview},
           true, false);
    VStransciptionbackgroundcolor =
        swatch(QStringLiteral("VStransciptionbackgroundcolor"), QStringLiteral("BACKGROUND COLOR"),
               QStringLiteral("Set background color of the transcription window."));
    addrow({}, QStringLiteral("bgd color"), {VStransciptionbackgroundcolor}, true);

    // Description.
    VLnotefont = fontlabelwidget(
        QStringLiteral("VLnotefont"),
        QStringLiteral("Currently chosen default font for the description window."));
    VSnotefontcolor = swatch(QStringLiteral("VSnotefontcolor"), QStringLiteral("CHANGE COLOR"),
                             QStringLiteral("Default Font color of description window."));
    VInotefont = fontbutton(QStringLiteral("VInotefont"),
                            QStringLiteral("Change default font (name, size, style) for "
                                           "description window."));
    // The 22-pixel spacer takes the place of the charset preview button that the description row
    // lacks, which keeps the columns in line with the rows above.
    auto* notespacer = new QWidget(body());
    notespacer->setFixedSize(22, 22);
    addrow(QStringLiteral("Description"), QStringLiteral("font"),
           {VLnotefont, VSnotefontcolor, VInotefont, notespacer}, true, false);
    VSnotecolor =
        swatch(QStringLiteral("VSnotecolor"), QStringLiteral("BACKGROUND COLOR"),
               QStringLiteral("Set default background color for the description window."));
    QWidget* noterow = addrow({}, QStringLiteral("bgd color"), {VSnotecolor}, true);
    // "(default parameters)" stands under the Description caption.
    auto* defaults = static_cast<QLabel*>(noterow->layout()->itemAt(0)->widget());
    defaults->setText(QStringLiteral("(default parameters)"));
    // Plain dialog font, which undoes the bold that rowcaption gives captions.
    defaults->setFont(font());

    // The stretch pushes the advanced-view toggle to the bottom of the body.
    layout->addStretch(1);
    auto* toggle = new QWidget(body());
    auto* th = new QHBoxLayout(toggle);
    th->setContentsMargins(0, 0, 0, 0);
    th->setSpacing(4);
    VLadvencedview1 = new TVlinklabel(QStringLiteral("VLadvencedview1"),
                                      QStringLiteral("ADVANCED VIEW:"), toggle);
    VLadvencedview2 =
        new TVlinklabel(QStringLiteral("VLadvencedview2"), QStringLiteral("OFF"), toggle);
    QFont bold = VLadvencedview1->font();
    bold.setBold(true);
    VLadvencedview1->setFont(bold);
    VLadvencedview2->setFont(bold);
    th->addWidget(VLadvencedview1);
    th->addWidget(VLadvencedview2);
    th->addStretch(1);
    layout->addWidget(toggle);
    // Clicking either half of the toggle flips the view.
    for (auto* l :
         {static_cast<TVlinklabel*>(VLadvencedview1), static_cast<TVlinklabel*>(VLadvencedview2)})
        connect(l, &TVlinklabel::clicked, this, [this] { setadvancedview(!advanced_); });

    // Actions.
    connect(VIset1defaultfont, &QAbstractButton::clicked, this,
            [this] { changefont(set1font_, true); });
    connect(VIset2defaultfont, &QAbstractButton::clicked, this,
            [this] { changefont(set2font_, true); });
    connect(VItranscriptionfont, &QAbstractButton::clicked, this,
            [this] { changefont(transcriptionfont_, true); });
    connect(VInotefont, &QAbstractButton::clicked, this, [this] { changefont(notefont_, false); });
    connect(VIset1charsetpreview, &QAbstractButton::clicked, this,
            [this] { showcharset(set1font_.name, set1font_.charset); });
    connect(VIset2charsetpreview, &QAbstractButton::clicked, this,
            [this] { showcharset(set2font_.name, set2font_.charset); });
    connect(VItranscriptioncharsetpreview, &QAbstractButton::clicked, this,
            [this] { showcharset(transcriptionfont_.name, transcriptionfont_.charset); });
    // p and f point at the members, so each panel's links act on the panel and font of their own
    // set.
    for (auto [p, f] :
         {std::pair{&set1shortcuts_, &set1font_}, std::pair{&set2shortcuts_, &set2font_}}) {
        connect(p->add, &TVlinklabel::clicked, this, [this, p, f] { choosemappingfor(*p, *f); });
        connect(p->edit, &TVlinklabel::clicked, this, [this, p, f] { choosemappingfor(*p, *f); });
        // Disable clears only the working mapping. The record gets its mapping id when OK is
        // clicked.
        connect(p->disable, &TVlinklabel::clicked, this, [this, p, f] {
            p->mapping = TMappingChoice{};
            refreshshortcuts(*p, *f);
        });
    }

    VLBok = addbutton(QStringLiteral("VLBok"), QStringLiteral("OK"), 73);
    connect(VLBok, &QAbstractButton::clicked, this, &TVaddbase::VLBokClick);
    VLBcancel = addbutton(QStringLiteral("VLBcancel"), QStringLiteral("Cancel"), 73);
    // Cancel only rejects the dialog; record is never written on this path.
    connect(VLBcancel, &QAbstractButton::clicked, this, &QDialog::reject);
}

void TVaddbase::setadvancedview(bool on) {
    // advanced_ must be set first, because refreshshortcuts below reads it to decide whether a
    // warning row is shown.
    advanced_ = on;
    for (QWidget* w : advancedrows_)
        w->setVisible(on);
    VLadvencedview2->setText(on ? QStringLiteral("ON") : QStringLiteral("OFF"));
    refreshshortcuts(set1shortcuts_, set1font_);
    refreshshortcuts(set2shortcuts_, set2font_);
    // For example, the simple view is 610×240 and the advanced view 610×554.
    setFixedSize(dialogwidth, on ? heighton : heightoff);
    // Re-centred on the screen after a toggle; it opens centred over its owner.
    if (QScreen* s = screen(); s && isVisible())
        move(s->availableGeometry().center() - rect().center());
}

void TVaddbase::refreshfontlabels() {
    // The labels show the working copies, so they reflect choices that are not yet in the record.
    VLset1font->setText(fontlabel(set1font_, dm_));
    VLset2font->setText(fontlabel(set2font_, dm_));
    VLtranscriptionfont->setText(fontlabel(transcriptionfont_, dm_));
    // The description font keeps no charset (its chooser offers none): none is shown.
    VLnotefont->setText(fontfacelabel(notefont_));
}

void TVaddbase::refreshshortcuts(Tshortcutpanel& p, const TBaseFont& font) {
    // A mapping id of 0 means that no shortcut set is chosen.
    const bool chosen = p.mapping.id != 0;
    p.text->setText(chosen ? QStringLiteral("Set of shortcuts: ") + p.mapping.name
                           : QStringLiteral("If you want add shortcuts for some special charakters "
                                            "like: "));
    p.sample->setVisible(!chosen);
    p.add->setVisible(!chosen);
    p.edit->setVisible(chosen);
    p.disable->setVisible(chosen);
    // The warning appears only when a set is chosen and the charset it outputs differs from the
    // font's charset. It never appears with no set chosen.
    const bool inconsistent = chosen && p.mapping.charsetoutput != font.charset;
    p.warning->setVisible(inconsistent);
    // The label follows the mismatch alone, but its row also needs the advanced view, so in the
    // simple view the warning takes no space.
    p.warningrow->setVisible(advanced_ && inconsistent);
}

void TVaddbase::changefont(TBaseFont& font, bool withcharset) {
    hidehint();
    // The chooser edits a copy: when it is cancelled, the function returns before anything
    // changes.
    TBaseFont chosen = font;
    if (!choosefont(this, chosen, withcharset)) return;
    // Fields are copied one by one so that the colour, which is held by its swatch until OK, is
    // never taken from the chooser, and the charset only when it was offered.
    font.name = chosen.name;
    font.size = chosen.size;
    font.bold = chosen.bold;
    font.italic = chosen.italic;
    font.underline = chosen.underline;
    if (withcharset) font.charset = chosen.charset;
    refreshfontlabels();
    // Comparing addresses tells which set's font changed. Only the set fonts can affect a shortcut
    // warning.
    if (&font == &set1font_) refreshshortcuts(set1shortcuts_, set1font_);
    if (&font == &set2font_) refreshshortcuts(set2shortcuts_, set2font_);
}

void TVaddbase::changecolor(TVcolorswatch* swatch) {
    int color = swatch->color();
    // The swatch keeps its colour when the colour dialog is cancelled.
    if (choosecolor(this, color)) swatch->setcolor(color);
}

void TVaddbase::choosemappingfor(Tshortcutpanel& p, TBaseFont& font) {
    const int id = choosemapping(this, font.name);
    // A negative id means the chooser was cancelled, and the panel stays as it was.
    if (id < 0) return;
    TMappingChoice m;
    // An id of 0, or an id that getmapping cannot read, clears the panel to no set.
    if (id == 0 || !getmapping(dm_, id, m)) m = TMappingChoice{};
    p.mapping = m;
    refreshshortcuts(p, font);
}

void TVaddbase::VLBokClick() {
    const QString problem =
        checkbasenames(VEbasename->text(), VEset1name->text(), VEset2name->text());
    // A non-empty problem text is shown, and the dialog stays open with nothing written to record.
    if (!problem.isEmpty()) {
        dm_.showprompt(false, problem);
        return;
    }
    TBaseParameters& r = record_;
    r.name = VEbasename->text();
    r.set1name = VEset1name->text();
    r.set2name = VEset2name->text();
    // Each working font is copied whole, then its colour is replaced by its swatch's value,
    // because changefont never changes the copies' colours.
    r.set1font = set1font_;
    r.set1font.color = VSset1fontcolor->color();
    r.set2font = set2font_;
    r.set2font.color = VSset2fontcolor->color();
    r.transcriptionfont = transcriptionfont_;
    r.transcriptionfont.color = VStranscriptionfontcolor->color();
    r.notefont = notefont_;
    r.notefont.color = VSnotefontcolor->color();
    r.set1background = VSset1bkgcolor->color();
    r.set2background = VSset2bkgcolor->color();
    r.transcriptionbackground = VStransciptionbackgroundcolor->color();
    r.notebackground = VSnotecolor->color();
    r.set1transparent = VIcheckboxset1bkgtransparent->ticked();
    r.set2transparent = VIcheckboxset2bkgtransparent->ticked();
    // The panels' mapping ids are stored, which is 0 for a set without shortcuts.
    r.set1shortcuts = set1shortcuts_.mapping.id;
    r.set2shortcuts = set2shortcuts_.mapping.id;
    // The modified flag marks the record as changed for the code that opened the dialog.
    r.modified = true;
    accept();
}

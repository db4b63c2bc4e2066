/*
 * Embeds the platform's non-native font dialog as a plain widget and, for fonts that keep a
 * charset, adds a charset list under it. The constructor presets the dialog from the TBaseFont.
 * With a charset list, it fills the list from the current family and refills it each time the
 * dialog's current font changes. fillcharsets keeps the earlier charset when the new face lists
 * it. choose runs the dialog modally and copies chosenfont back only on OK. chosenfont starts from
 * the stored font, so fields the dialog does not touch, such as the colour, stay as they were.
 */
#include "knowledge/ui/Ufontchooser.h"

#include "app/Udatamodule.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QLabel>
#include <QVBoxLayout>

#include <climits>

namespace {

// The face's own name for a style (DejaVu Sans calls its regular style "Book"): the font
// dialog finds the style by name, and would otherwise take the first of its list. Among
// the styles of that weight and slant the plainest (nearest weight, shortest name).
QString stylename(const QString& family, bool bold, bool italic) {
    QString best;
    int bestscore = INT_MAX;
    for (const QString& style : QFontDatabase::styles(family)) {
        const int weight = QFontDatabase::weight(family, style);
        // A style counts as bold only when its weight is DemiBold or heavier, and its slant must
        // match italic exactly.
        if ((weight >= QFont::DemiBold) != bold || QFontDatabase::italic(family, style) != italic)
            continue;
        // Weight distance dominates and name length only breaks ties: at equal weight "Book"
        // scores 4 and "Regular" scores 7, so "Book" wins.
        const int score =
            std::abs(weight - (bold ? QFont::Bold : QFont::Normal)) * 100 + int(style.size());
        if (score < bestscore) {
            bestscore = score;
            best = style;
        }
    }
    // Empty when the family has no style of that weight and slant.
    return best;
}

} // namespace

TVfontchooser::TVfontchooser(TVdatamodule& dm, const TBaseFont& font, bool withcharset,
                             QWidget* parent)
    : TVchromedialog(dm, parent), dm_(dm), font_(font), withcharset_(withcharset) {
    setObjectName(QStringLiteral("TVfontchooser"));
    settitle(QStringLiteral("FONT"));
    setFont(sizedfont(this->font(), 8));
    setFixedSize(480, withcharset ? 470 : 430);

    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(6, 6, 6, 6);
    VFDfont = new QFontDialog(body());
    VFDfont->setObjectName(QStringLiteral("VFDfont"));
    // Qt::Widget makes the dialog live inside the body instead of opening as its own window;
    // NoButtons leaves OK and Cancel to the chooser's own buttons.
    VFDfont->setWindowFlags(Qt::Widget);
    VFDfont->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    QFont preset(font.name);
    // A size of 0 or less keeps the face's default point size.
    if (font.size > 0) preset.setPointSize(font.size);
    preset.setBold(font.bold);
    preset.setItalic(font.italic);
    preset.setUnderline(font.underline);
    preset.setStyleName(stylename(font.name, font.bold, font.italic));
    VFDfont->setCurrentFont(preset);
    layout->addWidget(VFDfont, 1);

    auto* row = new QHBoxLayout;
    VLcharset = new QLabel(QStringLiteral("Charset:"), body());
    VLcharset->setObjectName(QStringLiteral("VLcharset"));
    VCBcharset = new QComboBox(body());
    VCBcharset->setObjectName(QStringLiteral("VCBcharset"));
    row->addWidget(VLcharset);
    row->addWidget(VCBcharset, 1);
    layout->addLayout(row);
    VLcharset->setVisible(withcharset);
    VCBcharset->setVisible(withcharset);
    if (withcharset) {
        // The list is still empty here, so fillcharsets starts from the stored charset.
        fillcharsets(VFDfont->currentFont().family());
        setcharset(font.charset);
        connect(VFDfont, &QFontDialog::currentFontChanged, this,
                [this](const QFont& f) { fillcharsets(f.family()); });
    }

    VLBok = addbutton(QStringLiteral("VLBok"), QStringLiteral("OK"), 73);
    connect(VLBok, &QAbstractButton::clicked, this, &QDialog::accept);
    VLBcancel = addbutton(QStringLiteral("VLBcancel"), QStringLiteral("Cancel"), 73);
    connect(VLBcancel, &QAbstractButton::clicked, this, &QDialog::reject);
}

void TVfontchooser::fillcharsets(const QString& face) {
    // The selection being replaced, or the stored charset on the first fill when nothing is
    // selected yet.
    const int before =
        VCBcharset->currentIndex() >= 0 ? VCBcharset->currentData().toInt() : font_.charset;
    VCBcharset->clear();
    for (int n : charsetsforface(dm_, face)) {
        // A charset number missing from charsetnumbers gets index -1, and value() then yields an
        // empty name for it.
        const qsizetype i = dm_.charsetnumbers.indexOf(n);
        VCBcharset->addItem(dm_.charsetnames.value(i), n);
    }
    // Keep the charset when the new face offers it; otherwise the Western one, or the first.
    setcharset(before);
    // If the earlier charset is not listed, charset 0 is tried; if that is absent too, setcharset
    // has already left the first entry selected.
    if (VCBcharset->currentData().toInt() != before) setcharset(0);
}

void TVfontchooser::setcharset(int charset) {
    const int i = VCBcharset->findData(charset);
    // An unlisted charset selects the first entry, and an empty list leaves no selection.
    VCBcharset->setCurrentIndex(i >= 0 ? i : 0);
}

QList<int> TVfontchooser::listedcharsets() const {
    QList<int> r;
    for (int i = 0; i < VCBcharset->count(); ++i)
        r << VCBcharset->itemData(i).toInt();
    return r;
}

TBaseFont TVfontchooser::chosenfont() const {
    TBaseFont f = font_;
    const QFont q = VFDfont->currentFont();
    f.name = q.family();
    // A font sized in pixels reports pointSize -1, so the stored size is kept.
    if (q.pointSize() > 0) f.size = q.pointSize();
    f.bold = q.bold();
    f.italic = q.italic();
    f.underline = q.underline();
    // Without a charset list, or with an empty one, the stored charset stays.
    if (withcharset_ && VCBcharset->currentIndex() >= 0)
        f.charset = VCBcharset->currentData().toInt();
    return f;
}

bool TVfontchooser::choose(TVdatamodule& dm, QWidget* parent, TBaseFont& font, bool withcharset) {
    TVfontchooser chooser(dm, font, withcharset, parent);
    // On Cancel the caller's font is left unchanged.
    if (chooser.exec() != QDialog::Accepted) return false;
    font = chooser.chosenfont();
    return true;
}

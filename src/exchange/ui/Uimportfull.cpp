/*
 * Builds and runs the exchange-file import dialog. prepare reads the file, lets content_ parse it
 * with the default charset, and calls showfile. showfile ticks and enables the option rows for the
 * parts the file holds, shows the names and the count or the error, and installs the preview
 * closures. setpreviewfonts takes fonts and charsets from the file's header when base parameters
 * are ticked and the header is complete, and from the current base otherwise. It runs from
 * showfile and on every change of the base-parameters box. VLBexportClick imports with the ticked
 * options and passes the header only when base parameters are ticked.
 */
#include "exchange/ui/Uimportfull.h"

#include "app/Udatamodule.h"
#include "app/codepages.h"
#include "exchange/exchangetext.h"

#include <QPainter>

namespace {
const QString selectcaption = QStringLiteral("SELECT");
const QString selecttext = QStringLiteral("Select appropriate elements that you want to export. ");

QLabel* caption(const QString& text, QWidget* parent, QRect at) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(at);
    return l;
}

// Measures text word-wrapped into width; both the height closure and the paint closure use it, so
// they agree on every row. The width is at least 1, the 2^20 height leaves the text unlimited
// room, and empty text is measured as a space so an empty field still takes one line.
int wrappedheight(const QFont& font, const QString& text, int width) {
    return QFontMetrics(font)
        .boundingRect(QRect(0, 0, std::max(width, 1), 1 << 20), Qt::TextWordWrap | Qt::TextWrapAnywhere,
                      text.isEmpty() ? QStringLiteral(" ") : text)
        .height();
}
} // namespace

TVFimport::TVFimport(TVdatamodule& dm, QWidget* parent) : TVexchangedialog(dm, parent) {
    setObjectName(QStringLiteral("TVFimport"));
    settitle(QStringLiteral("IMPORT"));
    setFont(sizedfont(font(), 8));
    setFixedSize(660, 460);
    const QFont bold = sizedfont(font(), 8, true);

    VLimport = caption(QStringLiteral("IMPORT:"), body(), QRect(14, 10, 240, 18));
    VLimport->setObjectName(QStringLiteral("VLimport"));
    VLimport->setFont(bold);
    sethoverhint(VLimport, selectcaption, selecttext);

    int y = 34;
    // Each call places its option row 26 px below the previous one, because y is captured by
    // reference and advanced here, and gives the row the shared SELECT hint.
    auto row = [&](const QString& name, const QString& text) {
        const Toptionrow r = makeoptionrow(body(), name, text, QPoint(14, y), 268);
        y += 26;
        r.box->sethint(selectcaption, selecttext);
        sethoverhint(r.label, selectcaption, selecttext);
        return r;
    };
    const Toptionrow set1 = row(QStringLiteral("VIset1name"), QString());
    const Toptionrow set2 = row(QStringLiteral("VIset2name"), QString());
    VIset1name = set1.box;
    VIset2name = set2.box;
    VLset1name = set1.label;
    VLset2name = set2.label;
    // Set 1 and set 2 rows are always imported: they start ticked, and any tickchanged sets the
    // tick back to true.
    for (const Toptionrow& r : {set1, set2}) {
        r.box->sethint(selectcaption, QStringLiteral("This elements cannot be unselected."));
        sethoverhint(r.label, selectcaption, QStringLiteral("This elements cannot be unselected."));
        r.box->setticked(true);
        TVtickbox* b = r.box;
        connect(b, &TVtickbox::tickchanged, b, [b] { b->setticked(true); });
    }
    // rows_ must keep this order, because the indices below and the offered[] array in showfile
    // rely on it.
    rows_ << row(QStringLiteral("VIdescription"), QStringLiteral("Description"))
          << row(QStringLiteral("VItranscription"), QStringLiteral("Transcription"))
          << row(QStringLiteral("VIsound"), QStringLiteral("Sound (paths)"))
          << row(QStringLiteral("VIlearningprogress"), QStringLiteral("Learning progress"))
          << row(QStringLiteral("VIbaseparameters"),
                 QStringLiteral("Base parameters (name,color,charset etc.)"));
    VIdescription = rows_[0].box;
    VItranscription = rows_[1].box;
    VIsound = rows_[2].box;
    VIlearningprogress = rows_[3].box;
    VIbaseparameters = rows_[4].box;
    // Ticking base parameters switches the preview between the header's fonts and charsets and
    // those of the current base.
    connect(VIbaseparameters, &TVtickbox::tickchanged, this, [this] {
        setpreviewfonts();
        VDGgrid->refresh();
    });

    y += 8;
    // Each entry creates one caption and value pair, and writes the value label into its member
    // through the pointer.
    const struct {
        QString text;
        QLabel** label;
        const char* name;
        QString hintcaption, hinttext;
    } names[] = {
        {QStringLiteral("Base:"), &VLbasename, "VLbasename", QStringLiteral("BASE"),
         QStringLiteral("Name of currently active base.")},
        {QStringLiteral("Set 1:"), &VLset1nameb, "VLset1nameb", QStringLiteral("SET 1"),
         QStringLiteral("Name of set 1 of currently active base.")},
        {QStringLiteral("Set 2:"), &VLset2nameb, "VLset2nameb", QStringLiteral("SET 2"),
         QStringLiteral("Name of set 2 of currently active base.")},
    };
    for (const auto& n : names) {
        // The left caption is not kept; only the value label is stored in the member.
        caption(n.text, body(), QRect(14, y, 50, 18));
        *n.label = caption(QString(), body(), QRect(66, y, 200, 18));
        (*n.label)->setObjectName(QLatin1String(n.name));
        (*n.label)->setFont(bold);
        sethoverhint(*n.label, n.hintcaption, n.hinttext);
        y += 20;
    }
    y += 6;
    caption(QStringLiteral("Elements to import:"), body(), QRect(14, y, 110, 18));
    VLelementstoimport = caption(QString(), body(), QRect(14, y + 18, 255, 18));
    VLelementstoimport->setObjectName(QStringLiteral("VLelementstoimport"));
    VLelementstoimport->setFont(bold);
    sethoverhint(VLelementstoimport, QStringLiteral("ELEMENTS TO IMPORT"),
                 QStringLiteral("Number of elements to import in loaded file."));
    // Word-wrapped and 70 px tall, so a long reason for an unreadable file fits below the count.
    VLerror = caption(QString(), body(), QRect(14, y + 40, 255, 70));
    VLerror->setObjectName(QStringLiteral("VLerror"));
    VLerror->setWordWrap(true);
    VLerror->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    caption(QStringLiteral("Preview:"), body(), QRect(294, 10, 200, 18));
    VDGgrid = new TVpreviewgrid(45, body());
    VDGgrid->setGeometry(294, 28, 346, 360);
    sethoverhint(VDGgrid, QStringLiteral("PREVIEW"), QStringLiteral("Preview of the loaded file"));

    VLBexport = addbutton(QStringLiteral("VLBexport"), QStringLiteral("IMPORT"), 73);
    VLBexport->sethint(QStringLiteral("IMPORT"),
                       QStringLiteral("Import the loaded file into currently active base."));
    connect(VLBexport, &QAbstractButton::clicked, this, &TVFimport::VLBexportClick);
    VLBcancel = addbutton(QStringLiteral("VLBcancel"), QStringLiteral("Cancel"), 73);
    VLBcancel->sethint(QStringLiteral("CANCEL"), QStringLiteral("Cancel."));
    connect(VLBcancel, &QAbstractButton::clicked, this, &TVFimport::reject);
}

bool TVFimport::prepare(const QString& filename) {
    QByteArray bytes;
    QString error;
    if (!readwholefile(filename, bytes, error)) {
        dm_.showprompt(false, error);
        return false;
    }
    content_.parse(bytes, dm_.defaultcharset);
    showfile();
    return true;
}

Tlkfoptions TVFimport::options() const {
    return {VIdescription->ticked(), VItranscription->ticked(), VIsound->ticked(),
            VIlearningprogress->ticked(), VIbaseparameters->ticked()};
}

void TVFimport::showfile() {
    const Tlkfoptions& present = content_.present();
    // A row is ticked and enabled only when the file holds that part; base parameters also need a
    // complete header.
    const bool offered[] = {present.description, present.transcription, present.sound,
                            present.learningprogress,
                            present.baseparameters && content_.headercomplete()};
    for (int i = 0; i < rows_.size(); ++i) {
        rows_[i].box->setticked(offered[i]);
        rows_[i].setenabled(offered[i]);
    }
    // The names the file brings, else those of the base it goes into.
    const bool header = content_.headercomplete();
    const Tlkfheader& h = content_.header();
    const QString set1 = header ? h.text("SET1NAME") : dm_.currentbase.set1name;
    const QString set2 = header ? h.text("SET2NAME") : dm_.currentbase.set2name;
    VLbasename->setText(header ? h.text("NAME") : dm_.currentbase.name);
    VLset1nameb->setText(set1);
    VLset2nameb->setText(set2);
    VLset1name->setText(set1 + QStringLiteral(" (set 1)"));
    VLset2name->setText(set2 + QStringLiteral(" (set 2)"));

    // Both labels share one palette: black for a readable file, red otherwise.
    QPalette red = VLelementstoimport->palette();
    red.setColor(QPalette::WindowText, content_.readable() ? QColor(Qt::black) : QColor(Qt::red));
    VLelementstoimport->setPalette(red);
    VLerror->setPalette(red);
    if (content_.readable()) {
        VLelementstoimport->setText(QString::number(content_.count()));
        // When the file has base parameters but its header is incomplete, the header problem and a
        // note are shown; otherwise the error text is cleared.
        VLerror->setText(present.baseparameters && !header
                             ? content_.headerproblem() +
                                   QStringLiteral(" The base parameters cannot be imported.")
                             : QString());
    } else {
        VLelementstoimport->setText(QStringLiteral("ERROR - Cannot read data !"));
        VLerror->setText(content_.errortext());
    }
    // IMPORT is enabled only for a readable file; VLBexportClick checks this again.
    VLBexport->setEnabled(content_.readable());

    setpreviewfonts();
    VDGgrid->setrows(
        static_cast<int>(content_.count()),
        [this](int row, int width) {
            // The row height is the two texts wrapped at width - 6 (3 px on each side) in their
            // own fonts, plus 6. For example, two one-line texts of 16 px give 38.
            const Telement e = content_.element(row);
            return wrappedheight(font1_, decodetext(e.element1, charset1_), width - 6) +
                   wrappedheight(font2_, decodetext(e.element2, charset2_), width - 6) + 6;
        },
        [this](QPainter& p, int row, const QRect& cell, bool current) {
            const Telement e = content_.element(row);
            p.fillRect(cell, current ? QColor(224, 224, 224) : QColor(Qt::white));
            const QString t1 = decodetext(e.element1, charset1_);
            const QString t2 = decodetext(e.element2, charset2_);
            const int flags = Qt::TextWordWrap | Qt::TextWrapAnywhere | Qt::AlignLeft | Qt::AlignTop;
            // h1 uses the same measure as the height closure, so the set 2 text starts exactly
            // below the set 1 text.
            const int h1 = wrappedheight(font1_, t1, cell.width() - 6);
            p.setFont(font1_);
            p.setPen(Qt::black);
            p.drawText(QRect(cell.left() + 3, cell.top() + 2, cell.width() - 6, h1), flags, t1);
            p.setFont(font2_);
            p.setPen(QColor(0, 0, 128));
            p.drawText(QRect(cell.left() + 3, cell.top() + 2 + h1, cell.width() - 6,
                             cell.height() - h1 - 2),
                       flags, t2);
            p.setPen(QColor(224, 224, 224));
            p.drawLine(cell.bottomLeft(), cell.bottomRight());
        });
}

void TVFimport::setpreviewfonts() {
    // When base parameters are unticked, the preview shows the current base's fonts, even if the
    // file's header is complete.
    const bool header = VIbaseparameters->ticked() && content_.headercomplete();
    const Tlkfheader& h = content_.header();
    const TBaseParameters& b = dm_.currentbase;
    font1_ = font2_ = VDGgrid->font();
    font1_.setFamily(header ? h.text("SET1FONTNAME") : b.set1font.name);
    font2_.setFamily(header ? h.text("SET2FONTNAME") : b.set2font.name);
    charset1_ = header ? static_cast<int>(h.number("SET1CHARSET")) : b.set1font.charset;
    charset2_ = header ? static_cast<int>(h.number("SET2CHARSET")) : b.set2font.charset;
}

void TVFimport::VLBexportClick() {
    // Nothing happens for an unreadable file, even though the button is then disabled anyway.
    if (!content_.readable()) return;
    const int base = dm_.currentbaseid;
    if (!isownbase(dm_, base)) {
        dm_.showprompt(false, nobasemessage());
        return;
    }
    if (!dm_.showprompt(true, QStringLiteral("Do you really want to import data ? (All elements in "
                                             "current base will be erased !)")))
        return;
    // The options are read once, so the source and the decision to pass a header agree.
    const Tlkfoptions o = options();
    const Tlkfimportsource source(content_, o);
    const Texchangeoutcome r = runwithprogress(
        [&](const Tprogress& progress) {
            // The header goes to importelements only when base parameters are ticked; otherwise
            // nullptr leaves the base parameters as they are.
            return importelements(dm_, base, source, o.baseparameters ? &content_.header() : nullptr,
                                  progress);
        },
        VLBcancel);
    // On success the dialog closes with importedresult. Otherwise it stays open and shows the
    // error only when one is given.
    if (r.done) {
        done(importedresult);
        return;
    }
    if (!r.error.isEmpty()) dm_.showprompt(false, r.error);
}

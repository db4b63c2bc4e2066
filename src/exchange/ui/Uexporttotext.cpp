/*
 * Builds the dialog that exports the current base's elements to a text file. It offers a column
 * list to choose and order the fields, and a preview that draws each element as the file will hold
 * it. prepare() must run before the dialog is shown: it records the base id and element ids,
 * presets the included columns, clears the element cache and installs the grid's row height and
 * painter. The painter gets elements through element(), which caches them by id, and draws the
 * values textexportvalue will write.
 */
#include "exchange/ui/Uexporttotext.h"

#include "app/Udatamodule.h"
#include "app/codepages.h"

#include <QPainter>

TVFexporttotext::TVFexporttotext(TVdatamodule& dm, QWidget* parent) : TVexchangedialog(dm, parent) {
    setObjectName(QStringLiteral("TVFexporttotext"));
    settitle(QStringLiteral("EXPORT TO TEXT FILE"));
    setFont(sizedfont(font(), 8));
    setFixedSize(660, 440);

    VLelementstoexport = new QLabel(body());
    VLelementstoexport->setObjectName(QStringLiteral("VLelementstoexport"));
    VLelementstoexport->setFont(sizedfont(font(), 8, true));
    VLelementstoexport->setGeometry(14, 10, 250, 18);
    sethoverhint(VLelementstoexport, QStringLiteral("NUMBER OF ELEMETS"),
                 QStringLiteral("Number of elements to export."));

    VLBselectedcolumns = new TVcolumnlist(body());
    // Tall enough for five rows plus one pixel of frame.
    VLBselectedcolumns->setGeometry(14, 36, 250, 5 * TVcolumnlist::rowheight + 1);
    sethoverhint(VLBselectedcolumns, QStringLiteral("SELECT"),
                 QStringLiteral("Select appropriate elements that you want to export."));
    // A change of inclusion or order only repaints the preview, because its row height and painter
    // read the column list again each time.
    connect(VLBselectedcolumns, &TVcolumnlist::changed, this, [this] { VDGgrid->refresh(); });

    Label4 = new QLabel(QStringLiteral("You can change the order of row in file by dragging headers "
                                       "( and change their visibility)."),
                        body());
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setWordWrap(true);
    Label4->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label4->setGeometry(14, 154, 250, 44);

    auto* preview = new QLabel(QStringLiteral("Preview:"), body());
    preview->setGeometry(286, 10, 200, 18);
    VDGgrid = new TVpreviewgrid(35, body());
    VDGgrid->setGeometry(286, 28, 354, 340);
    sethoverhint(VDGgrid, QStringLiteral("PREVIEW"), QStringLiteral("Preview of the output text file."));

    VLBexport = addbutton(QStringLiteral("VLBexport"), QStringLiteral("EXPORT"), 73);
    VLBexport->sethint(QStringLiteral("EXPORT"), QStringLiteral("Export to file."));
    connect(VLBexport, &QAbstractButton::clicked, this, &TVFexporttotext::VLBexportClick);
    VLBcancel = addbutton(QStringLiteral("VLBcancel"), QStringLiteral("Cancel"), 73);
    VLBcancel->sethint(QStringLiteral("CANCEL"), QStringLiteral("Cancel"));
    connect(VLBcancel, &QAbstractButton::clicked, this, &TVFexporttotext::reject);
}

void TVFexporttotext::prepare() {
    // The base id is kept so that the export uses the base the dialog was prepared for.
    baseid_ = dm_.currentbaseid;
    const TBaseParameters& b = dm_.currentbase;
    QList<Texportheader> columns = firstcolumnlist(b.set1name, b.set2name);
    const Texportcounts n = exportcounts(dm_, baseid_);
    // Columns 2 to 4 start included only when the base has any descriptions, transcriptions or
    // sounds.
    columns[2].included = n.descriptions > 0;
    columns[3].included = n.transcriptions > 0;
    columns[4].included = n.sounds > 0;
    VLBselectedcolumns->setcolumns(columns);
    ids_ = baseelementids(dm_, baseid_);
    // The cache is emptied so that elements read before this prepare() are read again.
    cache_.clear();
    VLelementstoexport->setText(QStringLiteral("Elements to export: ") + QString::number(ids_.size()));

    VDGgrid->setrows(
        static_cast<int>(ids_.size()),
        [this](int, int) {
            const int k = includedcount(VLBselectedcolumns->columns());
            // Each included field takes 18 pixels, plus 3 for the frame, so three fields give 57;
            // with none a row is 1 pixel high and the painter draws nothing.
            return k == 0 ? 1 : 18 * k + 3;
        },
        [this](QPainter& p, int row, const QRect& cell, bool current) {
            const QList<int> columns = includedcolumns(VLBselectedcolumns->columns());
            if (columns.isEmpty()) return;
            p.fillRect(cell, current ? QColor(224, 224, 224) : QColor(Qt::white));
            p.setPen(QColor(224, 224, 224));
            p.drawRect(cell.adjusted(0, 0, -1, -1));
            const Ttextelement& e = element(row);
            const TBaseParameters& b = dm_.currentbase;
            for (int i = 0; i < columns.size(); ++i) {
                // The value the file will get is computed and then decoded only for display, in
                // the code page of its column; the sound path is decoded as UTF-8.
                const QByteArray value = textexportvalue(e, columns[i], dm_.defaultcharset);
                QString text;
                switch (columns[i]) {
                case textcolumnset1: text = decodetext(value, b.set1font.charset); break;
                case textcolumnset2: text = decodetext(value, b.set2font.charset); break;
                case textcolumntranscription:
                    text = decodetext(value, b.transcriptionfont.charset);
                    break;
                case textcolumnsound: text = QString::fromUtf8(value); break;
                default: text = decodetext(value, dm_.defaultcharset); break;
                }
                // The text of field i starts 5 pixels below the row top plus 18 per earlier field;
                // its separator lies 15 pixels lower, black under the last field and grey between
                // the others.
                const int y = cell.top() + 5 + 18 * i;
                p.setPen(Qt::black);
                p.drawText(QRect(cell.left() + 3, y, cell.width() - 6, 15),
                           Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
                p.setPen(i + 1 == columns.size() ? QColor(Qt::black) : QColor(144, 144, 144));
                p.drawLine(cell.left(), y + 15, cell.right(), y + 15);
            }
        });
}

const Ttextelement& TVFexporttotext::element(int row) {
    const int id = ids_[row];
    // An element is read from the data module only the first time its id is painted; later paints
    // take it from the cache.
    if (Ttextelement* e = cache_.object(id)) return *e;
    auto* e = new Ttextelement(readtextelement(dm_, id));
    cache_.insert(id, e);
    return *e;
}

void TVFexporttotext::VLBexportClick() {
    if (ids_.isEmpty()) {
        dm_.showprompt(false, QStringLiteral("There are no elements to export !"));
        return;
    }
    if (!isownbase(dm_, baseid_)) {
        dm_.showprompt(false, nobasemessage());
        return;
    }
    const QString path = choosesavefile(QStringLiteral("Save to text file"),
                                        QStringLiteral("Text files (*.txt)"), QStringLiteral("txt"),
                                        proposedfilename(dm_.currentbase.name, QStringLiteral("txt")));
    // Cancelling the save dialog closes this dialog as well.
    if (path.isEmpty()) {
        done(1);
        return;
    }
    const QList<int> columns = includedcolumns(VLBselectedcolumns->columns());
    const Texchangeoutcome r = runwithprogress(
        [&](const Tprogress& progress) {
            return exporttext(dm_, baseid_, path, columns, ids_.size(), progress);
        },
        VLBcancel);
    // A finished export closes the dialog, while a failed one leaves it open and shows any error.
    if (r.done) {
        done(1);
        return;
    }
    if (!r.error.isEmpty()) dm_.showprompt(false, r.error);
}

/*
 * Builds and runs the text-file import dialog. prepare reads and parses the file into file_,
 * starts the column list with only its first two columns included, and gives the preview grid two
 * closures that show the file's lines in groups of k rows, where k is the number of included
 * columns. Every change in the column list goes through columnschanged, which updates the count
 * label and repaints the grid. VLBimportClick checks the line count and the target base, asks
 * about missing characters and about erasing the base, then runs importelements under the progress
 * bar and closes with importedresult when it succeeds.
 */
#include "exchange/ui/Uimportfromtext.h"

#include "app/Udatamodule.h"
#include "exchange/exchangetext.h"

#include <QPainter>

TVFimportfromtext::TVFimportfromtext(TVdatamodule& dm, QWidget* parent)
    : TVexchangedialog(dm, parent) {
    setObjectName(QStringLiteral("TVFimportfromtext"));
    settitle(QStringLiteral("IMPORT FROM TEXT FILE"));
    setFont(sizedfont(font(), 8));
    setFixedSize(660, 440);

    VLBselectedcolumns = new TVcolumnlist(body());
    // The list is five rows tall, plus one pixel for the bottom edge of the last row's frame.
    VLBselectedcolumns->setGeometry(14, 14, 250, 5 * TVcolumnlist::rowheight + 1);
    sethoverhint(VLBselectedcolumns, QStringLiteral("SELECT"),
                 QStringLiteral("Select appropriate elements that you want to import."));
    connect(VLBselectedcolumns, &TVcolumnlist::changed, this, &TVFimportfromtext::columnschanged);

    Label4 = new QLabel(QStringLiteral("You can change the order of row in file by dragging headers "
                                       "( and change their visibility)."),
                        body());
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setWordWrap(true);
    Label4->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label4->setGeometry(14, 132, 250, 44);

    Label2 = new QLabel(QStringLiteral("Elements to import:"), body());
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(14, 186, 250, 18);
    sethoverhint(Label2, QStringLiteral("ELEMENTS TO IMPORT"),
                 QStringLiteral("Number of elements to import in loaded file."));
    VLelementstoexport = new QLabel(body());
    VLelementstoexport->setObjectName(QStringLiteral("VLelementstoexport"));
    QFont red(QStringLiteral("Tahoma"));
    red.setPixelSize(13);
    red.setBold(true);
    VLelementstoexport->setFont(red);
    QPalette p = VLelementstoexport->palette();
    p.setColor(QPalette::WindowText, Qt::red);
    VLelementstoexport->setPalette(p);
    VLelementstoexport->setWordWrap(true);
    VLelementstoexport->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    VLelementstoexport->setGeometry(14, 206, 250, 40);

    auto* preview = new QLabel(QStringLiteral("Preview:"), body());
    preview->setGeometry(286, 10, 200, 18);
    VDGgrid = new TVpreviewgrid(35, body());
    VDGgrid->setGeometry(286, 28, 354, 340);
    sethoverhint(VDGgrid, QStringLiteral("PREVIEW"), QStringLiteral("Preview of the loaded file."));

    VLBimport = addbutton(QStringLiteral("VLBimport"), QStringLiteral("IMPORT"), 73);
    VLBimport->sethint(QStringLiteral("IMPORT"),
                       QStringLiteral("Import the loaded file into currently active base."));
    connect(VLBimport, &QAbstractButton::clicked, this, &TVFimportfromtext::VLBimportClick);
    VLBcancel = addbutton(QStringLiteral("VLBcancel"), QStringLiteral("Cancel"), 73);
    VLBcancel->sethint(QStringLiteral("CANCEL"), QStringLiteral("Cancel."));
    connect(VLBcancel, &QAbstractButton::clicked, this, &TVFimportfromtext::reject);
}

bool TVFimportfromtext::prepare(const QString& filename) {
    QByteArray bytes;
    QString error;
    // The || short-circuits, so error holds either the read failure or, once the file is read, the
    // parse failure; both go to the same prompt.
    if (!readwholefile(filename, bytes, error) || !file_.parse(bytes, filename, error)) {
        dm_.showprompt(false, error);
        return false;
    }
    QList<Ttexportheader> columns =
        firstcolumnlist(dm_.currentbase.set1name, dm_.currentbase.set2name);
    // Only the first two columns start out included; the learner ticks the others.
    for (int i = 2; i < columns.size(); ++i)
        columns[i].included = false;
    VLBselectedcolumns->setcolumns(columns);

    // Each grid row is one line of the file, and k consecutive lines form one element.
    VDGgrid->setrows(
        static_cast<int>(file_.count()),
        [this](int row, int) {
            // The first line of each group is 30 px tall, leaving room for the element number
            // above its text; the other lines are 18 px. For example, with k = 3, rows 0, 3 and 6
            // are 30 px. With nothing included, every row is 1 px.
            const int k = includedcount(VLBselectedcolumns->columns());
            if (k == 0) return 1;
            return row % k == 0 ? 30 : 18;
        },
        [this](QPainter& painter, int row, const QRect& cell, bool current) {
            // Line row is shown as field columns[row % k]. For example, with k = 3, row 7 is the
            // second included field of element 7 / 3 + 1 = 3.
            const QList<int> columns = includedcolumns(VLBselectedcolumns->columns());
            const int k = static_cast<int>(columns.size());
            if (k == 0) return;
            const bool first = row % k == 0;
            const int column = columns[row % k];
            painter.fillRect(cell, current ? QColor(224, 224, 224) : QColor(Qt::white));
            painter.setPen(QColor(224, 224, 224));
            painter.drawRect(cell.adjusted(0, 0, -1, -1));
            // The grey 40 px strip on the left holds the element number and the short caption of
            // the field.
            painter.fillRect(QRect(cell.left(), cell.top(), 40, cell.height()), QColor(208, 208, 208));
            // On a group's first line the text sits 15 px down, below the number; on the other
            // lines it sits 5 px down.
            const int texttop = cell.top() + (first ? 15 : 5);
            if (first) {
                painter.setPen(Qt::black);
                painter.drawLine(cell.topLeft(), cell.topRight());
                painter.setPen(QColor(0, 0, 128));
                painter.drawText(QRect(cell.left() + 2, cell.top() + 3, 38, 13),
                                 Qt::AlignLeft | Qt::AlignTop, QString::number(row / k + 1));
            }
            painter.setPen(Qt::white);
            painter.drawText(QRect(cell.left() + 2, texttop, 38, 14), Qt::AlignLeft | Qt::AlignTop,
                             shortcolumncaption(column));
            QString text;
            // Unicode files, and the three fields with a font of their own, are decoded with that
            // font's charset, where a negative value becomes 0. Other fields of a non-Unicode file
            // use the data module's default charset.
            if (file_.isunicode() || fieldcharset(column) >= 0)
                text = file_.textline(row, std::max(fieldcharset(column), 0));
            else
                text = plaintextfromfile(file_.bytesline(row), dm_.defaultcharset);
            painter.setFont(fieldfont(column));
            painter.setPen(Qt::black);
            painter.drawText(QRect(cell.left() + 42, texttop - 1, cell.width() - 44, 17),
                             Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
        });
    columnschanged();
    return true;
}

// Gives the charset of the base's font for set 1, set 2 or transcription. Any other column gets
// -1, which sends the preview to the default charset.
int TVFimportfromtext::fieldcharset(int column) const {
    const TBaseParameters& b = dm_.currentbase;
    switch (column) {
    case textcolumnset1: return b.set1font.charset;
    case textcolumnset2: return b.set2font.charset;
    case textcolumntranscription: return b.transcriptionfont.charset;
    default: return -1;
    }
}

// Starts from the grid's font so the size stays the same; only the family changes, and only for
// the three fields that have a font.
QFont TVFimportfromtext::fieldfont(int column) const {
    const TBaseParameters& b = dm_.currentbase;
    QFont f = VDGgrid->font();
    switch (column) {
    case textcolumnset1: f.setFamily(b.set1font.name); break;
    case textcolumnset2: f.setFamily(b.set2font.name); break;
    case textcolumntranscription: f.setFamily(b.transcriptionfont.name); break;
    default: break;
    }
    return f;
}

void TVFimportfromtext::columnschanged() {
    // Runs after every column change and once at the end of prepare, so the label always matches
    // the current selection.
    VLelementstoexport->setText(
        importcounttext(includedcount(VLBselectedcolumns->columns()), file_.count()));
    VDGgrid->refresh();
}

void TVFimportfromtext::VLBimportClick() {
    const QList<int> columns = includedcolumns(VLBselectedcolumns->columns());
    const int k = static_cast<int>(columns.size());
    // When the file's line count does not fit the included columns, the prompt shows the same text
    // as the count label and nothing is imported.
    if (!importcountfits(k, file_.count())) {
        dm_.showprompt(false, importcounttext(k, file_.count()));
        return;
    }
    const int base = dm_.currentbaseid;
    // The import goes only into a base that isownbase accepts.
    if (!isownbase(dm_, base)) {
        dm_.showprompt(false, nobasemessage());
        return;
    }
    const TBaseParameters& b = dm_.currentbase;
    // The elements are read from the file with the included columns in list order, using the
    // charsets of the base's fonts, and the default charset for the rest.
    const Ttextelements elements(file_, columns, b.set1font.charset, b.set2font.charset,
                                 b.transcriptionfont.charset, dm_.defaultcharset);
    const QList<Tmissingcharacter> missing = elements.missingcharacters();
    // If the learner declines the missing-characters question, the dialog stops before the erase
    // question.
    if (!missing.isEmpty() && !dm_.showprompt(true, missingcharactersquestion(missing))) return;
    if (!dm_.showprompt(true, QStringLiteral("Do you really want to import data ? (All elements in "
                                             "current base will be erased !)")))
        return;
    const Ttextimportsource source(elements);
    // No header is passed, so base parameters are never changed by a text import. VLBcancel stays
    // usable to request cancellation.
    const Texchangeoutcome r = runwithprogress(
        [&](const Tprogress& progress) { return importelements(dm_, base, source, nullptr, progress); },
        VLBcancel);
    // On success the dialog closes with importedresult. After a failure or a cancel it stays open
    // and shows the error only when one is given.
    if (r.done) {
        done(importedresult);
        return;
    }
    if (!r.error.isEmpty()) dm_.showprompt(false, r.error);
}

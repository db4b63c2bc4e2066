// The exchange files and the database: what the export dialogs read, the exports
// themselves, and the one import routine that both imports use.
//
// Exports stream the base's elements from one cursor into a QSaveFile: a failed or
// cancelled export leaves any earlier file as it was. An import checks every value
// first, then replaces the base's elements in one transaction: all or nothing.
#pragma once

#include "exchange/lkffile.h"
#include "exchange/textfile.h"
#include "knowledge/baseparameters.h"

#include <QList>
#include <QString>

#include <functional>

class TVdatamodule;

// Told the share of the work done (0 to 100); returning false cancels.
using Tprogress = std::function<bool(int percent)>;

struct Texchangeoutcome {
    bool done = false;      // the file was written, or the import committed
    bool cancelled = false; // stopped by the learner; nothing changed
    QString error;          // what went wrong (nothing changed either)
};

// "There is no active base ! ..." for exchange actions without a current base.
QString nobasemessage();
// The file name an export offers for a base: its name with path separators and control
// characters turned into "_", without leading dots, and the suffix.
QString proposedfilename(const QString& basename, const QString& suffix);

// The number of the base's elements, and of those with a description, a transcription
// and a sound path that is not empty.
struct Texportcounts {
    qsizetype elements = 0;
    qsizetype descriptions = 0;
    qsizetype transcriptions = 0;
    qsizetype sounds = 0;
};
Texportcounts exportcounts(TVdatamodule& dm, int baseid);

// Writes the base to an exchange file with the chosen parts. total: the number of
// elements expected, for the progress.
Texchangeoutcome exportlkf(TVdatamodule& dm, int baseid, const QString& path,
                           const Tlkfoptions& options, qsizetype total,
                           const Tprogress& progress = {});
// Writes the base's elements to a text file, one line for each of the columns (ids of
// columnlist.h, in order).
Texchangeoutcome exporttext(TVdatamodule& dm, int baseid, const QString& path,
                            const QList<int>& columns, qsizetype total,
                            const Tprogress& progress = {});

// The base's element ids in ORDERID order, and one element's texts (for previews).
QList<int> baseelementids(TVdatamodule& dm, int baseid);
Ttextelement readtextelement(TVdatamodule& dm, int id);

// --- import

// The elements an import writes, in order.
class Timportsource {
public:
    virtual ~Timportsource() = default;
    virtual qsizetype count() const = 0;
    virtual Telement element(qsizetype i) const = 0;
    // How a message names element i: "element 12 (line 140)".
    virtual QString where(qsizetype i) const = 0;
};

// An exchange file's elements with the chosen options: an unchosen description,
// transcription or sound path is empty, without "Learning progress" every state is 0.
class Tlkfimportsource : public Timportsource {
public:
    Tlkfimportsource(const Tlkfcontent& content, const Tlkfoptions& chosen)
        : content_(content), chosen_(chosen) {}
    qsizetype count() const override { return content_.count(); }
    Telement element(qsizetype i) const override;
    QString where(qsizetype i) const override;

private:
    const Tlkfcontent& content_;
    Tlkfoptions chosen_;
};

// A text file's elements; no learning progress.
class Ttextimportsource : public Timportsource {
public:
    explicit Ttextimportsource(const Ttextelements& elements) : elements_(elements) {}
    qsizetype count() const override { return elements_.count(); }
    Telement element(qsizetype i) const override { return elements_.element(i); }
    QString where(qsizetype i) const override;

private:
    const Ttextelements& elements_;
};

// Why an element cannot be stored ("the set 1 text takes 530 bytes, but at most 512
// fit"), or an empty text.
QString checkimportelement(const Telement& e);
// The same for a header's values.
QString checkimportheader(const Tlkfheader& header);

// Replaces every element of the base (one of the logged-in user's) with the source's
// elements, in order (ORDERID 1 to n, new ids), and with a header also the base's
// parameters (shortcut sets that are not the user's become 0). Every value is checked
// before anything is written; everything happens in one transaction.
Texchangeoutcome importelements(TVdatamodule& dm, int baseid, const Timportsource& source,
                                const Tlkfheader* header, const Tprogress& progress = {});

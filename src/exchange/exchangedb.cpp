/*
 * Moves a base's elements between the database and files. Both exports go through writeexport,
 * which opens a QSaveFile, runs the writer inside one database transaction and commits the file
 * only when the writer finished. importelements first checks every value of the source with
 * checkimportelement and checkimportheader. Then, in one transaction, it rewrites the base
 * parameters, deletes the base's elements and inserts the new ones under a fresh block of ids.
 * Tprogressstep turns row counts into percentages: 0 to 100 for exports, and 0 to 10 then 10 to
 * 100 for the two import passes; a false from the progress callback cancels.
 */
#include "exchange/exchangedb.h"

#include "app/Udatamodule.h"
#include "charinput/shortcutsets.h"
#include "exchange/exchangetext.h"
#include "knowledge/baseparameters.h"
#include "knowledge/myelements.h"
#include "store/dbtext.h"
#include "store/elementcounts.h"

#include <QSaveFile>

#include <cmath>

namespace {

// The 21 columns of an element in one fixed order: five texts, then eight state values for
// direction 1 and eight for direction 2. rowelement reads them by position, and the import's
// INSERT fills them in this order.
const QString elementcolumns = QStringLiteral(
    "ELEMENT1,ELEMENT2,TRANSCRIPTION,SOUND,DESCRIPTION,"
    "STATUS1,CURRENTREPETITION1,STAGE1,NEXTACTIVITY1,REPETITION1,INITIALVALUE1,FIRSTANSWER1,"
    "SECONDANSWER1,STATUS2,CURRENTREPETITION2,STAGE2,NEXTACTIVITY2,REPETITION2,INITIALVALUE2,"
    "FIRSTANSWER2,SECONDANSWER2");

// The learning-state columns in the order of the learning-progress line, with the range
// of their column type (the dates, values 3 and 11, are doubles).
struct Statecolumn {
    const char* name;
    qint64 minimum, maximum;
};
constexpr qint64 smallmin = -32768, smallmax = 32767, intmin = INT32_MIN, intmax = INT32_MAX;
// Indexed as 8 * direction + place, the same order as integervalues. The NEXTACTIVITY entries'
// range of 0 to 0 is never used, because the date is checked separately.
constexpr Statecolumn statecolumns[16] = {
    {"STATUS1", smallmin, smallmax},      {"CURRENTREPETITION1", smallmin, smallmax},
    {"STAGE1", smallmin, smallmax},       {"NEXTACTIVITY1", 0, 0},
    {"REPETITION1", intmin, intmax},      {"INITIALVALUE1", smallmin, smallmax},
    {"FIRSTANSWER1", intmin, intmax},     {"SECONDANSWER1", intmin, intmax},
    {"STATUS2", smallmin, smallmax},      {"CURRENTREPETITION2", smallmin, smallmax},
    {"STAGE2", smallmin, smallmax},       {"NEXTACTIVITY2", 0, 0},
    {"REPETITION2", smallmin, smallmax},  {"INITIALVALUE2", smallmin, smallmax},
    {"FIRSTANSWER2", intmin, intmax},     {"SECONDANSWER2", intmin, intmax},
};

// The integer values of a direction in line order (the date's place holds 0).
std::array<qint64, 8> integervalues(const Telementstate& s) {
    // Place 3 holds 0 only so the indexes match statecolumns; the real date is nextactivity.
    return {s.status,     s.currentrepetition, s.stage,       0,
            s.repetition, s.initialvalue,      s.firstanswer, s.secondanswer};
}

// Calls the progress when its share changes; remembers a cancel.
class Tprogressstep {
public:
    // progress is held by reference and must outlive the step object.
    Tprogressstep(const Tprogress& progress, qsizetype total, int from, int to)
        : progress_(progress), total_(total), from_(from), to_(to) {}
    bool step(qsizetype done) {
        // Without a callback nothing can cancel, and every step succeeds.
        if (!progress_) return true;
        // For the import's writing pass (10 to 100) with 200 elements, done 50 gives 10 + 90 * 50
        // / 200 = 32 after integer division. A done past total counts as total, and a total of 0
        // stays at from.
        const int percent =
            from_ + static_cast<int>(total_ > 0 ? (to_ - from_) * std::min(done, total_) / total_ : 0);
        // The callback runs only when the percentage moves, not for every row.
        if (percent != last_) {
            last_ = percent;
            if (!progress_(percent)) cancelled_ = true;
        }
        // Once cancelled, every later step returns false, even when the percentage no longer
        // changes.
        return !cancelled_;
    }
    bool cancelled() const { return cancelled_; }

private:
    const Tprogress& progress_;
    qsizetype total_;
    int from_, to_;
    int last_ = -1;
    bool cancelled_ = false;
};

Texchangeoutcome failed(const QString& error) {
    Texchangeoutcome r;
    r.error = error;
    return r;
}

Texchangeoutcome cancelled() {
    Texchangeoutcome r;
    r.cancelled = true;
    return r;
}

QString writeerror(const QString& path, const QString& why) {
    return QStringLiteral("The file %1 cannot be written: %2 !").arg(path, why);
}

// Element i of a cursor over elementcolumns.
void rowelement(const FbStatement& q, Telement& e) {
    // Columns 0 to 4 are the texts. Direction d's values start at 5 + 8 * d, so NEXTACTIVITY2 is
    // column 16.
    e.element1 = q.tobytes(0);
    e.element2 = q.tobytes(1);
    e.transcription = q.tobytes(2);
    e.sound = q.tobytes(3);
    e.description = q.tobytes(4);
    for (int d = 0; d < 2; ++d) {
        Telementstate& s = e.state[d];
        s.nulls = 0;
        qint64* fields[8] = {&s.status,     &s.currentrepetition, &s.stage,       nullptr,
                             &s.repetition, &s.initialvalue,      &s.firstanswer, &s.secondanswer};
        for (int k = 0; k < 8; ++k) {
            const int column = 5 + 8 * d + k;
            // Bit k of nulls records that place k was NULL in the database; the value is still
            // read into its field.
            if (q.isnull(column)) s.nulls |= 1u << k;
            if (k == 3) s.nextactivity = q.todouble(column);
            else *fields[k] = q.toint64(column);
        }
    }
}

// Opens the export file, runs write, commits the file. write returns false when it
// was cancelled.
template <typename Write>
Texchangeoutcome writeexport(TVdatamodule& dm, int baseid, const QString& path, Write write) {
    // Nothing is opened when the base is not the current user's own.
    if (!isownbase(dm, baseid)) return failed(nobasemessage());
    QSaveFile f(path);
    // QSaveFile writes to a temporary file, so the target stays untouched until commit.
    if (!f.open(QIODevice::WriteOnly)) return failed(writeerror(path, f.errorString()));
    {
        // One snapshot for everything the file holds.
        FbTransaction tra(dm.database);
        if (!write(f)) {
            // Cancelling discards the temporary file, leaving any earlier file at path as it was;
            // the transaction ends without commit.
            f.cancelWriting();
            return cancelled();
        }
        tra.commit();
    }
    // A failed write leaves the save file in an error state and commit refuses it, so an
    // incomplete file never replaces the target.
    if (f.error() != QFileDevice::NoError || !f.commit())
        return failed(writeerror(path, f.errorString()));
    Texchangeoutcome r;
    r.done = true;
    return r;
}

} // namespace

QString nobasemessage() {
    return QStringLiteral("There is no active base ! Choose a base in the base manager first.");
}

QString proposedfilename(const QString& basename, const QString& suffix) {
    // Example: " .my/base " with suffix "lkf" trims to ".my/base", becomes ".my_base" and loses
    // the leading dot, giving "my_base.lkf". A name made only of dots or spaces becomes
    // "base.lkf".
    QString name = basename.trimmed();
    for (QChar& c : name)
        if (c == u'/' || c == u'\\' || c.unicode() < 0x20) c = u'_';
    while (name.startsWith(u'.'))
        name.remove(0, 1);
    if (name.isEmpty()) name = QStringLiteral("base");
    return name + u'.' + suffix;
}

Texportcounts exportcounts(TVdatamodule& dm, int baseid) {
    Texportcounts c;
    FbStatement q(dm.database,
                  QStringLiteral("SELECT COUNT(ID),COUNT(NULLIF(DESCRIPTION,'')),"
                                 "COUNT(NULLIF(TRANSCRIPTION,'')),COUNT(NULLIF(SOUND,'')) "
                                 "FROM LXELEMENTS WHERE BASEID=?"));
    q.open({baseid});
    // If no row comes back, all counts keep their Texportcounts defaults.
    if (q.fetch()) {
        c.elements = q.toint64(0);
        c.descriptions = q.toint64(1);
        c.transcriptions = q.toint64(2);
        c.sounds = q.toint64(3);
    }
    return c;
}

Texchangeoutcome exportlkf(TVdatamodule& dm, int baseid, const QString& path,
                           const Tlkfoptions& options, qsizetype total, const Tprogress& progress) {
    return writeexport(dm, baseid, path, [&](QSaveFile& f) {
        Tlkfwriter w(f);
        if (options.baseparameters) {
            QStringList names;
            for (const Tlkfcolumn& c : lkfheadercolumns())
                names << QLatin1String(c.name);
            FbStatement h(dm.database, QStringLiteral("SELECT ") + names.join(u',') +
                                           QStringLiteral(" FROM LXBASES WHERE ID=? AND USERID=?"));
            // The header row is read with the current user's id, so another user's base yields
            // empty header values.
            h.open({baseid, dm.currentuserid});
            std::array<QByteArray, lkfheadersize> values;
            if (h.fetch())
                for (int i = 0; i < lkfheadersize; ++i)
                    values[i] = h.tobytes(i);
            // The header cursor is closed before the element cursor opens.
            h.close();
            w.writeheader(values);
        }
        Tprogressstep steps(progress, total, 0, 100);
        FbStatement q(dm.database, QStringLiteral("SELECT ") + elementcolumns +
                                       QStringLiteral(" FROM LXELEMENTS WHERE BASEID=? "
                                                      "ORDER BY ORDERID"));
        q.open({baseid});
        Telement e;
        qsizetype n = 0;
        // Once the writer reports a failure, no more rows are written; the loop ends and the
        // lambda still returns true.
        while (!w.failed() && q.fetch()) {
            rowelement(q, e);
            w.writeelement(e, options);
            if (!steps.step(++n)) return false;
        }
        w.flush();
        return true;
    });
}

Texchangeoutcome exporttext(TVdatamodule& dm, int baseid, const QString& path,
                            const QList<int>& columns, qsizetype total,
                            const Tprogress& progress) {
    return writeexport(dm, baseid, path, [&](QSaveFile& f) {
        Tprogressstep steps(progress, total, 0, 100);
        FbStatement q(dm.database,
                      QStringLiteral("SELECT ELEMENT1,ELEMENT2,DESCRIPTION,TRANSCRIPTION,SOUND "
                                     "FROM LXELEMENTS WHERE BASEID=? ORDER BY ORDERID"));
        q.open({baseid});
        QByteArray buffer;
        Ttextelement e;
        qsizetype n = 0;
        bool ok = true;
        while (ok && q.fetch()) {
            e.element1 = q.tobytes(0);
            e.element2 = q.tobytes(1);
            e.description = q.tobytes(2);
            e.transcription = q.tobytes(3);
            e.sound = q.tobytes(4);
            // columns picks and orders the fields of each element's lines.
            appendtextelement(buffer, e, columns, dm.defaultcharset);
            // Lines gather in memory and are written in blocks of about 256 KiB; a short write
            // stops the loop.
            if (buffer.size() >= 256 * 1024) {
                ok = f.write(buffer) == buffer.size();
                buffer.clear();
            }
            if (!steps.step(++n)) return false;
        }
        if (ok && !buffer.isEmpty()) f.write(buffer);
        return true;
    });
}

QList<int> baseelementids(TVdatamodule& dm, int baseid) {
    QList<int> ids;
    FbStatement q(dm.database,
                  QStringLiteral("SELECT ID FROM LXELEMENTS WHERE BASEID=? ORDER BY ORDERID"));
    q.open({baseid});
    // Ids come in ORDERID order, the same order the exports write.
    while (q.fetch())
        ids << static_cast<int>(q.toint64(0));
    return ids;
}

Ttextelement readtextelement(TVdatamodule& dm, int id) {
    Ttextelement e;
    // The data module's shared query is closed again before returning, so it is free for its next
    // use; an unknown id leaves e empty.
    TMyDataSet& q = dm.sharedquery2;
    q.open(QStringLiteral("SELECT ELEMENT1,ELEMENT2,DESCRIPTION,TRANSCRIPTION,SOUND "
                          "FROM LXELEMENTS WHERE ID=?"),
           {id});
    if (!q.eof()) {
        e.element1 = q.field("ELEMENT1").asbytes();
        e.element2 = q.field("ELEMENT2").asbytes();
        e.description = q.field("DESCRIPTION").asbytes();
        e.transcription = q.field("TRANSCRIPTION").asbytes();
        e.sound = q.field("SOUND").asbytes();
    }
    q.close();
    return e;
}

// ------------------------------------------------------------------ import

Telement Tlkfimportsource::element(qsizetype i) const {
    Telement e = content_.element(i);
    // Parts the user did not choose are dropped here, so the checks and the insert both see the
    // element as it will be stored.
    if (!chosen_.description) e.description.clear();
    if (!chosen_.transcription) e.transcription.clear();
    if (!chosen_.sound) e.sound.clear();
    // Without learning progress, both directions go back to a default Telementstate.
    if (!chosen_.learningprogress) e.state[0] = e.state[1] = Telementstate();
    return e;
}

QString Tlkfimportsource::where(qsizetype i) const {
    // Elements are numbered from 1 in messages, together with their line from the file content.
    return QStringLiteral("element %1 (line %2)").arg(i + 1).arg(content_.elementline(i));
}

QString Ttextimportsource::where(qsizetype i) const {
    return QStringLiteral("element %1 (line %2)").arg(i + 1).arg(elements_.elementline(i));
}

QString checkimportelement(const Telement& e) {
    const struct {
        const QByteArray& value;
        int limit;
        const char* name;
    } texts[] = {
        {e.element1, elementlimits::element1, "the set 1 text"},
        {e.element2, elementlimits::element2, "the set 2 text"},
        {e.transcription, elementlimits::transcription, "the transcription"},
        {e.sound, elementlimits::sound, "the sound path"},
        {e.description, elementlimits::description, "the description"},
    };
    // The first text over its byte limit is reported, checked in the order set 1, set 2,
    // transcription, sound, description.
    for (const auto& t : texts)
        if (t.value.size() > t.limit)
            return QStringLiteral("%1 takes %2 bytes, but at most %3 fit")
                .arg(QLatin1String(t.name))
                .arg(t.value.size())
                .arg(t.limit);
    for (int d = 0; d < 2; ++d) {
        const std::array<qint64, 8> values = integervalues(e.state[d]);
        for (int k = 0; k < 8; ++k) {
            const Statecolumn& c = statecolumns[8 * d + k];
            if (k == 3) {
                // NaN and infinities are refused as dates; any finite double passes.
                if (!std::isfinite(e.state[d].nextactivity))
                    return QStringLiteral("%1 is not a date").arg(QLatin1String(c.name));
                continue;
            }
            if (values[k] < c.minimum || values[k] > c.maximum)
                return QStringLiteral("the learning progress value %1 is %2, outside %3 to %4")
                    .arg(QLatin1String(c.name))
                    .arg(values[k])
                    .arg(c.minimum)
                    .arg(c.maximum);
        }
    }
    // An empty string means the element can be stored as it is.
    return QString();
}

QString checkimportheader(const Tlkfheader& header) {
    for (int i = 0; i < lkfheadersize; ++i) {
        const Tlkfcolumn& c = lkfheadercolumns()[i];
        // Numeric header columns get no range check here.
        if (c.kind != Tlkfkind::text) continue;
        // The size is measured on dbtext's result and compared with the name limit.
        const qsizetype bytes = dbtext(header.texts[i]).size();
        if (bytes > elementlimits::name)
            return QStringLiteral("%1 takes %2 bytes, but at most %3 fit")
                .arg(QLatin1String(c.name))
                .arg(bytes)
                .arg(elementlimits::name);
    }
    return QString();
}

Texchangeoutcome importelements(TVdatamodule& dm, int baseid, const Timportsource& source,
                                const Tlkfheader* header, const Tprogress& progress) {
    if (!isownbase(dm, baseid)) return failed(nobasemessage());
    const QString nothing = QStringLiteral(" Nothing was imported !");
    const qsizetype n = source.count();

    // Every value is checked before anything is written.
    if (header) {
        const QString why = checkimportheader(*header);
        if (!why.isEmpty())
            return failed(QStringLiteral("The base parameters cannot be imported: %1.").arg(why) +
                          nothing);
    }
    // Checking fills the first 10 percent of the progress; a cancel here returns before any
    // database statement runs.
    Tprogressstep checking(progress, n, 0, 10);
    for (qsizetype i = 0; i < n; ++i) {
        const QString why = checkimportelement(source.element(i));
        if (!why.isEmpty())
            return failed(QStringLiteral("Cannot import %1: %2.").arg(source.where(i), why) + nothing);
        if (!checking.step(i + 1)) return cancelled();
    }
    // Ids and order numbers are written as int, so more than INT32_MAX elements cannot be
    // numbered.
    if (n > INT32_MAX) return failed(QStringLiteral("The file holds too many elements.") + nothing);

    // at holds the index of the element being inserted, so an error message can name it; -1 means
    // no element is involved.
    qsizetype at = -1;
    try {
        FbTransaction tra(dm.database);
        if (header) {
            QStringList sets;
            SqlParams values;
            for (int i = 0; i < lkfheadersize; ++i) {
                const Tlkfcolumn& c = lkfheadercolumns()[i];
                sets << QLatin1String(c.name) + QStringLiteral("=?");
                if (c.kind == Tlkfkind::text) {
                    values << header->texts[i];
                    continue;
                }
                qint64 x = header->numbers[i];
                // A shortcut set of another user (or installation) is not taken over.
                const QByteArrayView name(c.name);
                TMappingChoice m;
                if (name.endsWith("DEFAULTSHORTCUTSID") && x != 0 &&
                    !getmapping(dm, static_cast<int>(x), m))
                    x = 0;
                values << x;
            }
            FbStatement update(dm.database, QStringLiteral("UPDATE LXBASES SET ") + sets.join(u',') +
                                                QStringLiteral(" WHERE ID=? AND USERID=?"));
            // The WHERE placeholders follow the SET ones, so baseid and the user id are appended
            // last.
            update.execute(values << baseid << dm.currentuserid);
        }
        // The base's old elements are deleted before any new one is inserted, in the same
        // transaction as the inserts.
        FbStatement(dm.database, QStringLiteral("DELETE FROM LXELEMENTS WHERE BASEID=?"))
            .execute({baseid});
        // One block of new ids from the sequence: another copy adding at the same moment
        // takes other numbers.
        const qint64 first = n > 0 ? newelementids(dm, static_cast<int>(n)) : 0;
        // The block from first to first + n - 1 must stay within int: with n = 3, first may be at
        // most INT32_MAX - 2.
        if (n > 0 && (first <= 0 || first > qint64(INT32_MAX) - n + 1))
            return failed(QStringLiteral("There are no element identifiers left.") + nothing);
        // The 3 leading placeholders plus 21 for elementcolumns make 24, the count reserved for
        // values below.
        FbStatement insert(dm.database, QStringLiteral("INSERT INTO LXELEMENTS(ID,ORDERID,BASEID,") +
                                            elementcolumns + QStringLiteral(") VALUES(?,?,?") +
                                            QStringLiteral(",?").repeated(21) + QStringLiteral(")"));
        // Counted in one pass once written (much cheaper than one by one).
        if (n > 0) countelementslater(dm.database, first, first + n - 1);
        Tprogressstep writing(progress, n, 10, 100);
        SqlParams values;
        values.reserve(24);
        for (at = 0; at < n; ++at) {
            const Telement e = source.element(at);
            values.clear();
            // ORDERID runs from 1 to n in source order.
            values << static_cast<int>(first + at) << static_cast<int>(at + 1) << baseid
                   << e.element1 << e.element2 << e.transcription << e.sound << e.description;
            for (const Telementstate& s : e.state)
                values << s.status << s.currentrepetition << s.stage << s.nextactivity
                       << s.repetition << s.initialvalue << s.firstanswer << s.secondanswer;
            insert.execute(values);
            // A cancel returns without committing the transaction.
            if (!writing.step(at + 1)) return cancelled();
        }
        // Reset so that a failure in the count or the commit is reported without an element's
        // place.
        at = -1;
        countelementsnow(dm.database);
        tra.commit();
    } catch (const FbError& e) {
        // An FbError from anywhere in the transaction ends up here; the message names an element
        // only while one was being inserted.
        const QString place = at >= 0 ? QStringLiteral(" at ") + source.where(at) : QString();
        return failed(QStringLiteral("The import failed%1: %2").arg(place, e.message().trimmed()) +
                      nothing);
    }
    Texchangeoutcome r;
    r.done = true;
    return r;
}

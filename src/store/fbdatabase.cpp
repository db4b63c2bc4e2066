/*
 * Wraps the Firebird client interfaces in three classes that share state through FbDatabase. The
 * database holds the attachment and, while FbTransaction objects live, one explicit transaction
 * with a nesting depth and a failed flag. Each FbStatement prepares against that attachment and
 * runs in the explicit transaction when there is one, else in a short transaction of its own.
 * Client exceptions are caught in guarded() and rethrown as FbError with the formatted status
 * text, and values move through raw message buffers at offsets the statement metadata reports. A
 * dlopen override at the end makes the engine's ICU probing fail fast when ICU is already loaded.
 */
#include "store/fbdatabase.h"

#include "store/dbtext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cmath>
#include <cstring>
#include <dlfcn.h>
#include <firebird/Interface.h>
#include <link.h>
#include <string>
#include <string_view>
#include <thread>
#include <unistd.h>

using namespace Firebird;

namespace {

// Loads the client library on the first call, after prepareenvironment() has set FIREBIRD_LOCK.
// The function-local static makes this run once even when two threads call it, and the code here
// reaches the library through it.
IMaster* master()
{
    static IMaster* m = [] {
        FbDatabase::prepareenvironment();
        return fb_get_master_interface();
    }();
    return m;
}

// Owns one IStatus for the duration of a call and turns an error into FbError.
class Status {
public:
    // The wrapper throws FbException as soon as a call given &st reports an error; guarded() turns
    // that into FbError.
    Status() : raw_(master()->getStatus()), wrapper_(raw_) {}
    ~Status() { raw_->dispose(); }
    // Overloading unary & lets calls write &st where the API expects a status wrapper pointer.
    ThrowStatusWrapper* operator&() { return &wrapper_; }

private:
    IStatus* raw_;
    ThrowStatusWrapper wrapper_;
};

[[noreturn]] void rethrow(const FbException& e)
{
    // The message is formatted into a fixed 2048-byte buffer, so a longer one is cut to fit. It is
    // decoded with the local 8-bit encoding and trimmed of its trailing line break.
    char buffer[2048];
    master()->getUtilInterface()->formatStatus(buffer, sizeof buffer, e.getStatus());
    throw FbError(QString::fromLocal8Bit(buffer).trimmed());
}

// Runs f and turns an FbException into FbError, while other exceptions pass through unchanged. The
// return type follows f, so the same wrapper serves void calls and calls returning a pointer or a
// count.
template <typename F> auto guarded(F&& f) -> decltype(f())
{
    try {
        return f();
    } catch (const FbException& e) {
        rethrow(e);
    }
}

// Builds a version-3 transaction parameter block. snapshotnowait gives concurrency isolation that
// fails at once on a lock conflict; every other value falls to read committed.
std::vector<unsigned char> transactionparameters(bool readonly, FbDatabase::Isolation isolation)
{
    const unsigned char access = readonly ? isc_tpb_read : isc_tpb_write;
    if (isolation == FbDatabase::Isolation::snapshotnowait)
        return {isc_tpb_version3, access, isc_tpb_concurrency, isc_tpb_nowait};
    // Read committed, record versions, waiting on locks.
    return {isc_tpb_version3, access, isc_tpb_read_committed, isc_tpb_rec_version, isc_tpb_wait};
}

// User and password go in as UTF-8, the character set as given, and the dialect as an integer. The
// caller owns the returned builder and disposes of it.
IXpbBuilder* databaseparameters(ThrowStatusWrapper* st, const FbConnectOptions& o)
{
    IXpbBuilder* dpb = master()->getUtilInterface()->getXpbBuilder(st, IXpbBuilder::DPB, nullptr, 0);
    dpb->insertString(st, isc_dpb_user_name, o.user.toUtf8().constData());
    dpb->insertString(st, isc_dpb_password, o.password.toUtf8().constData());
    dpb->insertString(st, isc_dpb_lc_ctype, o.charset.constData());
    dpb->insertInt(st, isc_dpb_sql_dialect, o.dialect);
    return dpb;
}

// The engine's own truncation text, so that a too-long parameter rejected during binding gives the
// same message as the engine.
const char* tooLongText = "arithmetic exception, numeric overflow, or string truncation\n"
                          "-string right truncation";

} // namespace

FbError::FbError(const QString& message) : std::runtime_error(message.toStdString()) {}

// ---------------------------------------------------------------------------------

namespace {

// The location is encoded as a file name. The builder and the provider are released on both the
// failing and the succeeding path, and the caller owns the returned attachment.
IAttachment* attach(const FbConnectOptions& options)
{
    return guarded([&] {
        Status st;
        IXpbBuilder* dpb = databaseparameters(&st, options);
        IProvider* provider = master()->getDispatcher();
        IAttachment* attachment = nullptr;
        try {
            attachment = provider->attachDatabase(&st, QFile::encodeName(options.location).constData(),
                                                  dpb->getBufferLength(&st), dpb->getBuffer(&st));
        } catch (...) {
            dpb->dispose();
            provider->release();
            throw;
        }
        dpb->dispose();
        provider->release();
        return attachment;
    });
}

// Never throws: if detaching fails, the attachment is only released, so the handle is given up
// either way.
void detach(IAttachment* attachment) noexcept
{
    try {
        Status st;
        attachment->detach(&st);
    } catch (const FbException&) {
        attachment->release();
    }
}

bool sameoptions(const FbConnectOptions& a, const FbConnectOptions& b)
{
    // Every field counts, the password included, so an attachment opened ahead is reused only for
    // exactly the same login.
    return a.location == b.location && a.user == b.user && a.password == b.password &&
           a.charset == b.charset && a.dialect == b.dialect;
}

} // namespace

// State of one background open. It lives on the heap so that the thread's pointer to it stays
// valid until takeahead() has joined the thread.
struct FbDatabase::Ahead {
    FbConnectOptions options;
    IAttachment* attachment = nullptr; // written by the thread, read after joining it
    std::thread thread;
};

FbDatabase::FbDatabase() = default;

FbDatabase::~FbDatabase()
{
    close();
}

void FbDatabase::prepareenvironment()
{
    // An outside setting of FIREBIRD_LOCK wins. Otherwise XDG_RUNTIME_DIR is used when it is set
    // and writable, else a temp folder named with the user ID. The folder is made owner-only
    // before the variable points at it.
    if (qEnvironmentVariableIsSet("FIREBIRD_LOCK")) return;
    // A lock folder of our own: the system-wide default may belong to another user.
    QString base = QString::fromLocal8Bit(qgetenv("XDG_RUNTIME_DIR"));
    QString dir = base.isEmpty() || !QFileInfo(base).isWritable()
                      ? QDir::tempPath() + QStringLiteral("/larkspire-firebird-%1").arg(getuid())
                      : base + QStringLiteral("/larkspire-firebird");
    QDir().mkpath(dir);
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("FIREBIRD_LOCK", QFile::encodeName(dir));
}

namespace {
void (*terminationhandler)() = nullptr;

int shutdowncallback(const int reason, const int mask, void*)
{
    // Only the confirmation phase of a shutdown caused by a signal, with a handler set, is taken
    // over. Returning nonzero there keeps the engine running, while 0 leaves the client's handling
    // unchanged.
    if (mask == fb_shut_confirmation && reason == fb_shutrsn_signal && terminationhandler) {
        terminationhandler();
        return 1; // the program ends by itself
    }
    return 0;
}
} // namespace

void FbDatabase::setterminationhandler(void (*handler)())
{
    master(); // loads the client library first
    // The handler is stored before the callback is registered, so a signal arriving right after
    // registration already finds it.
    terminationhandler = handler;
    ISC_STATUS_ARRAY status;
    fb_shutdown_callback(status, shutdowncallback, fb_shut_confirmation, nullptr);
}

void FbDatabase::open(const FbConnectOptions& options)
{
    // takeahead() must run before close(), because close() would detach the background attachment.
    // With matching options that attachment is kept; otherwise attach() opens synchronously after
    // close(), and its FbError leaves the database closed.
    IAttachment* ahead = takeahead(&options);
    close();
    attachment_ = ahead ? ahead : attach(options);
}

void FbDatabase::openahead(const FbConnectOptions& options)
{
    // Any earlier background open is joined and its attachment detached first. The thread gets the
    // raw Ahead pointer, and ahead_ keeps that object alive until the join.
    takeahead(nullptr);
    master(); // the client library is loaded here, not by two threads at once
    ahead_ = std::make_unique<Ahead>();
    ahead_->options = options;
    ahead_->thread = std::thread([a = ahead_.get()] {
        try {
            a->attachment = attach(a->options);
        } catch (...) {
            a->attachment = nullptr; // open() opens again and reports the failure
        }
    });
}

IAttachment* FbDatabase::takeahead(const FbConnectOptions* options)
{
    if (!ahead_) return nullptr;
    // The join comes before the result is read, so the attachment field is read only after its
    // writer has finished. Example: openahead(A) then open(B) detaches A's attachment and returns
    // null, so open attaches B.
    ahead_->thread.join();
    IAttachment* attachment = ahead_->attachment;
    const bool same = options && sameoptions(*options, ahead_->options);
    ahead_.reset();
    if (attachment && !same) {
        detach(attachment);
        attachment = nullptr;
    }
    return attachment;
}

void FbDatabase::create(const FbConnectOptions& options, int pagesize, bool syncwrites)
{
    // Creates the file and detaches straight away, leaving this object unchanged. syncwrites false
    // turns forced writes off, and the database charset is set to the connection charset. On
    // failure a half-made attachment is released rather than detached.
    guarded([&] {
        Status st;
        IXpbBuilder* dpb = databaseparameters(&st, options);
        dpb->insertInt(&st, isc_dpb_page_size, pagesize);
        if (!syncwrites) dpb->insertInt(&st, isc_dpb_force_write, 0);
        dpb->insertString(&st, isc_dpb_set_db_charset, options.charset.constData());
        IProvider* provider = master()->getDispatcher();
        IAttachment* att = nullptr;
        try {
            att = provider->createDatabase(&st, QFile::encodeName(options.location).constData(),
                                           dpb->getBufferLength(&st), dpb->getBuffer(&st));
            att->detach(&st);
        } catch (...) {
            if (att) att->release();
            dpb->dispose();
            provider->release();
            throw;
        }
        dpb->dispose();
        provider->release();
    });
}

void FbDatabase::close()
{
    // A still-running explicit transaction is rolled back and the depth reset, then any background
    // open is discarded before the attachment is detached.
    if (transaction_) {
        rollbacktransaction(transaction_);
        transaction_ = nullptr;
        transactiondepth_ = 0;
    }
    takeahead(nullptr);
    if (!attachment_) return;
    detach(attachment_);
    attachment_ = nullptr;
}

ITransaction* FbDatabase::starttransaction(bool readonly, Isolation isolation)
{
    // The caller owns the returned transaction and ends it through committransaction() or
    // rollbacktransaction().
    if (!attachment_) throw FbError(QStringLiteral("The database is not open"));
    return guarded([&] {
        Status st;
        auto tpb = transactionparameters(readonly, isolation);
        return attachment_->startTransaction(&st, static_cast<unsigned>(tpb.size()), tpb.data());
    });
}

void FbDatabase::committransaction(ITransaction* tra)
{
    guarded([&] {
        Status st;
        try {
            // A failed commit is followed by a rollback so that the handle is not left behind; the
            // error is then rethrown as FbError.
            tra->commit(&st);
        } catch (const FbException&) {
            rollbacktransaction(tra);
            throw;
        }
    });
}

void FbDatabase::rollbacktransaction(ITransaction* tra) noexcept
{
    // Never throws: on a failed rollback the handle is only released, so it is given up either
    // way.
    try {
        Status st;
        tra->rollback(&st);
    } catch (const FbException&) {
        tra->release();
    }
}

qint64 FbDatabase::execute(const QString& sql, const SqlParams& params)
{
    // A fresh statement is prepared for each call. It runs in the explicit transaction when there
    // is one, or in its own transaction that commits at once.
    FbStatement statement(*this, sql);
    statement.execute(params);
    return statement.affectedrows();
}

// ---------------------------------------------------------------------------------

FbTransaction::FbTransaction(FbDatabase& db, FbDatabase::Isolation isolation) : db_(db)
{
    // Only the first object starts the database transaction and clears the failed flag; nested
    // objects just raise the depth. Example: outer takes depth 0 to 1 and is outermost, inner
    // takes 1 to 2, and both share one ITransaction.
    if (db_.transactiondepth_ == 0) {
        db_.transaction_ = db_.starttransaction(false, isolation);
        db_.transactionfailed_ = false;
        outermost_ = true;
    }
    ++db_.transactiondepth_;
}

FbTransaction::~FbTransaction()
{
    // Leaving the scope without commit() counts as a rollback, which for a nested object marks the
    // whole transaction failed.
    if (!done_) rollback();
}

void FbTransaction::commit()
{
    // A nested commit only lowers the depth. The outermost one unhooks the transaction from the
    // database before ending it, so statements that run afterwards get transactions of their own.
    if (done_) return;
    done_ = true;
    --db_.transactiondepth_;
    if (!outermost_) return;
    ITransaction* tra = db_.transaction_;
    db_.transaction_ = nullptr;
    // Example: inner is destroyed without commit(), which sets the flag; outer.commit() then rolls
    // everything back and throws FbError.
    if (db_.transactionfailed_) {
        FbDatabase::rollbacktransaction(tra);
        throw FbError(QStringLiteral("The changes were rolled back because a part of them failed"));
    }
    FbDatabase::committransaction(tra);
}

void FbTransaction::rollback()
{
    if (done_) return;
    done_ = true;
    --db_.transactiondepth_;
    // A nested object cannot end the shared transaction, so it only marks it failed for the
    // outermost commit() to act on.
    if (!outermost_) {
        db_.transactionfailed_ = true;
        return;
    }
    ITransaction* tra = db_.transaction_;
    db_.transaction_ = nullptr;
    // tra is null when close() has already rolled the transaction back.
    if (tra) FbDatabase::rollbacktransaction(tra);
}

// ---------------------------------------------------------------------------------

struct FbStatement::Column {
    QByteArray name; // upper case alias
    // type, scale, length and charset describe the value. offset and nulloffset are byte
    // positions, inside the in or out buffer, of the value and of its 16-bit null indicator.
    unsigned type = 0;
    int scale = 0;
    unsigned length = 0;
    unsigned offset = 0;
    unsigned nulloffset = 0;
    unsigned charset = 0;
};

namespace {

// read() and write() copy through memcpy, so message offsets need no particular alignment.
template <typename T> T read(const unsigned char* p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <typename T> void write(unsigned char* p, T v)
{
    std::memcpy(p, &v, sizeof v);
}

// Gives powers of ten for the exponent of a numeric scale; n of zero or less gives 1. Example:
// scale -2 uses pow10(2) = 100.
double pow10(int n)
{
    double r = 1;
    for (int i = 0; i < n; ++i) r *= 10;
    return r;
}

} // namespace

FbStatement::FbStatement(FbDatabase& db, const QString& sql) : db_(db), sql_(sql)
{
    // The statement is prepared at once, so a bad statement text throws FbError from the
    // constructor.
    prepare();
}

FbStatement::~FbStatement()
{
    // The cursor is closed and any transaction of its own ended before the metadata and the
    // statement are let go. A failing free falls back to release.
    close();
    if (inmeta_) inmeta_->release();
    if (outmeta_) outmeta_->release();
    if (statement_) {
        try {
            Status st;
            statement_->free(&st);
        } catch (const FbException&) {
            statement_->release();
        }
    }
}

void FbStatement::prepare()
{
    if (!db_.isopen()) throw FbError(QStringLiteral("The database is not open"));
    bool own = false;
    // The statement is prepared under the explicit transaction when one runs. Otherwise it uses a
    // read-only transaction of its own, committed after success and rolled back after failure.
    ITransaction* tra = transactionforstatement(own, true);
    // Copies each field's description and sizes the buffer to the whole message, zero-filled. A
    // statement without parameters or results gets no columns and an empty buffer.
    auto loadcolumns = [](ThrowStatusWrapper* st, IMessageMetadata* meta, std::vector<Column>& cols,
                          std::vector<unsigned char>& buffer) {
        unsigned n = meta->getCount(st);
        cols.resize(n);
        for (unsigned i = 0; i < n; ++i) {
            Column& c = cols[i];
            const char* alias = meta->getAlias(st, i);
            c.name = QByteArray(alias ? alias : "").trimmed().toUpper();
            c.type = meta->getType(st, i);
            c.scale = meta->getScale(st, i);
            c.length = meta->getLength(st, i);
            c.offset = meta->getOffset(st, i);
            c.nulloffset = meta->getNullOffset(st, i);
            c.charset = meta->getCharSet(st, i);
        }
        buffer.assign(meta->getMessageLength(st), 0);
    };
    try {
        guarded([&] {
            Status st;
            QByteArray text = sql_.toUtf8();
            statement_ = db_.attachment()->prepare(&st, tra, text.size(), text.constData(), 3,
                                                   IStatement::PREPARE_PREFETCH_METADATA);
            inmeta_ = statement_->getInputMetadata(&st);
            outmeta_ = statement_->getOutputMetadata(&st);
            loadcolumns(&st, inmeta_, incolumns_, inbuffer_);
            loadcolumns(&st, outmeta_, outcolumns_, outbuffer_);
        });
    } catch (...) {
        if (own) finishowntransaction(false);
        throw;
    }
    if (own) finishowntransaction(true);
}

// An own transaction is kept in owntransaction_ so that finishowntransaction(), close() and blob
// binding find it. It is read-only for prepare and cursors and writable for execute.
ITransaction* FbStatement::transactionforstatement(bool& own, bool readonly)
{
    if (ITransaction* tra = db_.activetransaction()) {
        own = false;
        return tra;
    }
    own = true;
    owntransaction_ = db_.starttransaction(readonly);
    return owntransaction_;
}

void FbStatement::finishowntransaction(bool commit) noexcept
{
    // owntransaction_ is cleared before the transaction ends, so a second call does nothing.
    // Commit errors are caught because this is noexcept and runs from close() and the destructor.
    if (!owntransaction_) return;
    ITransaction* tra = owntransaction_;
    owntransaction_ = nullptr;
    if (commit) {
        try {
            FbDatabase::committransaction(tra);
        } catch (const FbError&) {
        }
    } else {
        FbDatabase::rollbacktransaction(tra);
    }
}

int FbStatement::parametercount() const
{
    return static_cast<int>(incolumns_.size());
}

void FbStatement::bindparams(const SqlParams& params)
{
    // The value count must equal the prepared parameter count. The buffer is zeroed before each
    // bind so that no bytes of earlier values remain.
    if (params.size() != static_cast<qsizetype>(incolumns_.size()))
        throw FbError(QStringLiteral("The statement takes %1 values, %2 were given")
                          .arg(incolumns_.size())
                          .arg(params.size()));
    std::fill(inbuffer_.begin(), inbuffer_.end(), 0);
    for (size_t i = 0; i < incolumns_.size(); ++i) {
        const Column& c = incolumns_[i];
        const QVariant& v = params[static_cast<qsizetype>(i)];
        unsigned char* p = inbuffer_.data() + c.offset;
        // A null QByteArray or QString is bound as empty text, not as SQL NULL. Only other null
        // variants give NULL, with indicator -1.
        const bool null = v.isNull() && v.typeId() != QMetaType::QByteArray &&
                          v.typeId() != QMetaType::QString;
        write<short>(inbuffer_.data() + c.nulloffset, null ? -1 : 0);
        if (null) continue;

        // QByteArray gives its own bytes, QString goes through dbtext(), and floating values get
        // 17 significant digits so they survive the round trip. Anything else becomes the Latin-1
        // of its string form.
        auto asbytes = [&]() -> QByteArray {
            switch (v.typeId()) {
            case QMetaType::QByteArray:
                return v.toByteArray();
            case QMetaType::QString:
                return dbtext(v.toString());
            case QMetaType::Double:
            case QMetaType::Float:
                return QByteArray::number(v.toDouble(), 'g', 17);
            default:
                return v.toString().toLatin1();
            }
        };
        // Floating values are rounded to the nearest integer, so 2.5 gives 3, and booleans give 0
        // or 1. Anything else must convert to an integer, or FbError names the text.
        auto asint = [&]() -> qint64 {
            bool ok = true;
            qint64 r;
            if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
                double d = v.toDouble();
                r = static_cast<qint64>(std::llround(d));
            } else if (v.typeId() == QMetaType::Bool) {
                r = v.toBool() ? 1 : 0;
            } else {
                r = v.toLongLong(&ok);
            }
            if (!ok) throw FbError(QStringLiteral("conversion error from string \"%1\"").arg(v.toString()));
            return r;
        };
        // For a negative scale the stored integer is the value times 10^-scale, rounded, and it is
        // taken from the variant's double form. Example: 3.25 bound to scale -2 gives 325.
        auto scaled = [&](qint64 x) -> qint64 {
            return c.scale < 0 ? static_cast<qint64>(std::llround(v.toDouble() * pow10(-c.scale))) : x;
        };

        switch (c.type) {
        case SQL_SHORT: {
            qint64 x = scaled(asint());
            // The range check comes after scaling; for example 40000 for a SMALLINT throws the
            // engine's overflow text.
            if (x < -32768 || x > 32767) throw FbError(QString::fromLatin1("arithmetic exception, numeric overflow, or string truncation\n-numeric value is out of range"));
            write<short>(p, static_cast<short>(x));
            break;
        }
        case SQL_LONG: {
            qint64 x = scaled(asint());
            if (x < INT32_MIN || x > INT32_MAX) throw FbError(QString::fromLatin1("arithmetic exception, numeric overflow, or string truncation\n-numeric value is out of range"));
            write<qint32>(p, static_cast<qint32>(x));
            break;
        }
        case SQL_INT64:
            // 64-bit values are written without a range check.
            write<qint64>(p, scaled(asint()));
            break;
        case SQL_DOUBLE:
        case SQL_D_FLOAT: {
            bool ok = true;
            double d = v.toDouble(&ok);
            if (!ok) throw FbError(QStringLiteral("conversion error from string \"%1\"").arg(v.toString()));
            write<double>(p, d);
            break;
        }
        case SQL_FLOAT: {
            bool ok = true;
            float f = static_cast<float>(v.toDouble(&ok));
            if (!ok) throw FbError(QStringLiteral("conversion error from string \"%1\"").arg(v.toString()));
            write<float>(p, f);
            break;
        }
        case SQL_BOOLEAN:
            *p = asint() ? 1 : 0;
            break;
        case SQL_VARYING: {
            QByteArray b = asbytes();
            // The length is checked in bytes after conversion to text. It is followed by a 2-byte
            // length prefix, then the bytes.
            if (static_cast<unsigned>(b.size()) > c.length) throw FbError(QString::fromLatin1(tooLongText));
            write<unsigned short>(p, static_cast<unsigned short>(b.size()));
            std::memcpy(p + 2, b.constData(), static_cast<size_t>(b.size()));
            break;
        }
        case SQL_TEXT: {
            QByteArray b = asbytes();
            if (static_cast<unsigned>(b.size()) > c.length) throw FbError(QString::fromLatin1(tooLongText));
            // Padded with spaces to the declared length; tobytes() strips trailing spaces again on
            // reading.
            std::memset(p, ' ', c.length);
            std::memcpy(p, b.constData(), static_cast<size_t>(b.size()));
            break;
        }
        case SQL_BLOB: {
            // The bytes go into a new blob in segments of at most 32000 bytes, and only the blob
            // ID enters the message. Example: 70000 bytes go as 32000, 32000 and 6000.
            QByteArray b = asbytes();
            guarded([&] {
                Status st;
                // bindparams() runs after transactionforstatement(), so one of the two
                // transactions is set. The blob is created in the transaction the statement runs
                // in.
                ITransaction* tra = db_.activetransaction() ? db_.activetransaction() : owntransaction_;
                ISC_QUAD id;
                IBlob* blob = db_.attachment()->createBlob(&st, tra, &id, 0, nullptr);
                qsizetype done = 0;
                while (done < b.size()) {
                    unsigned chunk = static_cast<unsigned>(std::min<qsizetype>(b.size() - done, 32000));
                    blob->putSegment(&st, chunk, b.constData() + done);
                    done += chunk;
                }
                blob->close(&st);
                write<ISC_QUAD>(p, id);
            });
            break;
        }
        default:
            throw FbError(QStringLiteral("Unsupported parameter type %1").arg(c.type));
        }
    }
}

void FbStatement::execute(const SqlParams& params)
{
    // Any open cursor is closed first, which commits that cursor's own transaction. Outside an
    // FbTransaction each call then commits on its own.
    close();
    affected_ = 0;
    bool own = false;
    ITransaction* tra = transactionforstatement(own, false);
    try {
        bindparams(params);
        guarded([&] {
            Status st;
            statement_->execute(&st, tra, inmeta_, inbuffer_.data(), outmeta_,
                                outbuffer_.empty() ? nullptr : outbuffer_.data());
            affected_ = static_cast<qint64>(statement_->getAffectedRecords(&st));
        });
        // The output of a singleton statement is already in outbuffer_, so it becomes the current
        // row without a fetch.
        hasrow_ = !outcolumns_.empty();
    } catch (...) {
        hasrow_ = false;
        if (own) finishowntransaction(false);
        throw;
    }
    if (own) {
        ITransaction* t = owntransaction_;
        owntransaction_ = nullptr;
        // Unlike a commit in close(), a failure of this commit reaches the caller as FbError.
        FbDatabase::committransaction(t);
    }
}

void FbStatement::open(const SqlParams& params)
{
    close();
    bool own = false;
    // The cursor keeps its read-only transaction open between fetches until fetch() reaches the
    // end or close() runs. The output buffer is given at each fetch, not here.
    ITransaction* tra = transactionforstatement(own, true);
    try {
        bindparams(params);
        guarded([&] {
            Status st;
            cursor_ = statement_->openCursor(&st, tra, inmeta_, inbuffer_.data(), outmeta_, 0);
        });
    } catch (...) {
        if (own) finishowntransaction(false);
        throw;
    }
}

bool FbStatement::fetch()
{
    if (!cursor_) {
        hasrow_ = false;
        return false;
    }
    int r = guarded([&] {
        Status st;
        // fetchNext fills outbuffer_ in place. At the end the cursor is closed, and hasrow_ stays
        // false so the value readers report NULL.
        return cursor_->fetchNext(&st, outbuffer_.data());
    });
    hasrow_ = r == IStatus::RESULT_OK;
    if (!hasrow_) close();
    return hasrow_;
}

void FbStatement::close()
{
    // Keep the values of the last row (close() after the end still lets callers read it
    // only while hasrow_ is set, which fetch() clears).
    if (cursor_) {
        try {
            Status st;
            cursor_->close(&st);
        } catch (const FbException&) {
            cursor_->release();
        }
        cursor_ = nullptr;
    }
    // Does nothing without an own transaction, so close() costs little before each execute or
    // open.
    finishowntransaction(true);
}

int FbStatement::columncount() const
{
    return static_cast<int>(outcolumns_.size());
}

int FbStatement::columnindex(QByteArrayView name) const
{
    // Linear search: the first match wins when two columns share an alias.
    for (size_t i = 0; i < outcolumns_.size(); ++i)
        if (outcolumns_[i].name.compare(name, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    return -1;
}

QByteArray FbStatement::columnname(int i) const
{
    return outcolumns_.at(static_cast<size_t>(i)).name;
}

bool FbStatement::isnull(int i) const
{
    const Column& c = outcolumns_.at(static_cast<size_t>(i));
    // Each value reader starts here, so reading before execute() or fetch(), or after the end,
    // gives NULL and zero rather than stale bytes.
    return !hasrow_ || read<short>(outbuffer_.data() + c.nulloffset) != 0;
}

double FbStatement::todouble(int i) const
{
    if (isnull(i)) return 0;
    const Column& c = outcolumns_.at(static_cast<size_t>(i));
    const unsigned char* p = outbuffer_.data() + c.offset;
    // Scaled integers are divided by 10^-scale: 1234 stored with scale -2 gives 12.34. Text and
    // blob columns are parsed after trimming, and text that does not parse gives 0.
    auto unscale = [&](qint64 x) { return c.scale < 0 ? x / pow10(-c.scale) : static_cast<double>(x); };
    switch (c.type) {
    case SQL_SHORT:
        return unscale(read<short>(p));
    case SQL_LONG:
        return unscale(read<qint32>(p));
    case SQL_INT64:
        return unscale(read<qint64>(p));
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return read<double>(p);
    case SQL_FLOAT:
        return read<float>(p);
    case SQL_BOOLEAN:
        return *p ? 1 : 0;
    default: {
        bool ok = false;
        double d = tobytes(i).trimmed().toDouble(&ok);
        return ok ? d : 0;
    }
    }
}

qint64 FbStatement::toint64(int i) const
{
    if (isnull(i)) return 0;
    const Column& c = outcolumns_.at(static_cast<size_t>(i));
    const unsigned char* p = outbuffer_.data() + c.offset;
    if (c.scale == 0) {
        switch (c.type) {
        case SQL_SHORT:
            return read<short>(p);
        case SQL_LONG:
            return read<qint32>(p);
        case SQL_INT64:
            return read<qint64>(p);
        default:
            break;
        }
    }
    if (c.type == SQL_VARYING || c.type == SQL_TEXT || c.type == SQL_BLOB) {
        bool ok = false;
        qint64 x = tobytes(i).trimmed().toLongLong(&ok);
        return ok ? x : 0;
    }
    return static_cast<qint64>(std::trunc(todouble(i)));
}

QByteArray FbStatement::tobytes(int i) const
{
    if (isnull(i)) return QByteArray();
    const Column& c = outcolumns_.at(static_cast<size_t>(i));
    const unsigned char* p = outbuffer_.data() + c.offset;
    switch (c.type) {
    case SQL_VARYING: {
        unsigned short n = read<unsigned short>(p);
        return QByteArray(reinterpret_cast<const char*>(p + 2), n);
    }
    case SQL_TEXT: {
        // Trailing spaces are stripped, including any that belonged to the stored text.
        QByteArray b(reinterpret_cast<const char*>(p), c.length);
        qsizetype n = b.size();
        while (n > 0 && b.at(n - 1) == ' ') --n;
        b.truncate(n);
        return b;
    }
    case SQL_BLOB: {
        ISC_QUAD id = read<ISC_QUAD>(p);
        // With no active or own transaction, a short read-only one is started and committed just
        // for this read. That is the case for an execute() result outside an FbTransaction, whose
        // own transaction has already committed.
        ITransaction* tra = db_.activetransaction() ? db_.activetransaction() : owntransaction_;
        bool temporary = false;
        if (!tra) {
            tra = db_.starttransaction(true);
            temporary = true;
        }
        QByteArray result;
        try {
            guarded([&] {
                Status st;
                IBlob* blob = db_.attachment()->openBlob(&st, tra, &id, 0, nullptr);
                char chunk[16384];
                for (;;) {
                    unsigned got = 0;
                    // Reads in 16384-byte pieces: RESULT_SEGMENT marks part of a longer segment,
                    // and any other result stops the loop.
                    int r = blob->getSegment(&st, sizeof chunk, chunk, &got);
                    if (r == IStatus::RESULT_OK || r == IStatus::RESULT_SEGMENT)
                        result.append(chunk, got);
                    else
                        break;
                }
                blob->close(&st);
            });
        } catch (...) {
            if (temporary) FbDatabase::rollbacktransaction(tra);
            throw;
        }
        if (temporary) FbDatabase::committransaction(tra);
        return result;
    }
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
    case SQL_FLOAT:
        // Floating values are written with 15 significant digits, and so are scaled integers,
        // through their double value.
        return QByteArray::number(todouble(i), 'g', 15);
    default:
        if (c.scale < 0) return QByteArray::number(todouble(i), 'g', 15);
        return QByteArray::number(toint64(i));
    }
}

QVariant FbStatement::value(int i) const
{
    // Unscaled integers become qint64, scaled and floating values double, and everything else
    // bytes; NULL gives an invalid QVariant.
    if (isnull(i)) return QVariant();
    const Column& c = outcolumns_.at(static_cast<size_t>(i));
    switch (c.type) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        if (c.scale == 0) return QVariant::fromValue(toint64(i));
        return todouble(i);
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
    case SQL_FLOAT:
        return todouble(i);
    default:
        return tobytes(i);
    }
}

// ------------------------------------------------------------ the engine's ICU search

// The embedded engine looks for the ICU library by name, version after version from 4.0
// upwards, three spellings each ("libicuuc.so.7.2", "libicuuc.so.7_2", "libicuuc.so.72"),
// until one opens. That is about 240 names, each looked for in every system library
// folder: 25 to 35 ms of every start, before the login can list its users. Qt has already
// loaded the system's ICU into this process, and that is the one the engine ends with.
// So while a library of the same family (common or i18n) is loaded, a bare ICU name that
// is not the loaded library's fails at once, after one failed open so that dlerror() still
// says why. The loaded library's own name, and every other name, load as they would.
namespace {

using Dlopen = void* (*)(const char*, int) noexcept;

Dlopen nextdlopen()
{
    // Looks up, once, the dlopen that follows this one in symbol order, so that the calls below
    // reach the C library's function rather than recursing.
    static const Dlopen next = reinterpret_cast<Dlopen>(dlsym(RTLD_NEXT, "dlopen"));
    return next;
}

struct IcuQuery {
    std::string_view wanted;
    std::string_view family; // "libicuuc.so." or "libicui18n.so.", what the version follows
    bool familyloaded = false;
    bool wantedloaded = false;
};

// Called for each loaded object; returning 0 keeps the walk going through all of them. A name
// without a slash gives rfind npos, and npos + 1 wraps to 0, so the whole name is compared.
int visitloaded(dl_phdr_info* info, size_t, void* data)
{
    auto* query = static_cast<IcuQuery*>(data);
    const std::string_view path(info->dlpi_name ? info->dlpi_name : "");
    const std::string_view name = path.substr(path.rfind('/') + 1);
    if (name.starts_with(query->family)) query->familyloaded = true;
    if (name == query->wanted) query->wantedloaded = true;
    return 0;
}

// Whether file is a bare ICU name other than the loaded library's of its family.
[[gnu::noinline]] bool othericu(const char* file) noexcept
{
    // A name with a slash is a path rather than a search and is never intercepted. Names outside
    // both families end the check before the loaded objects are walked.
    if (std::strchr(file, '/')) return false;
    IcuQuery query{file, {}};
    for (std::string_view family : {std::string_view("libicuuc.so."),
                                    std::string_view("libicui18n.so.")}) {
        if (query.wanted.starts_with(family)) query.family = family;
    }
    if (query.family.empty()) return false;
    dl_iterate_phdr(visitloaded, &query);
    return query.familyloaded && !query.wantedloaded;
}

[[gnu::noinline]] void* failopen(const char* file, int mode) noexcept
{
    // "/dev/null/..." is never a file: one open that fails, and a message.
    const std::string missing = std::string("/dev/null/") + file;
    // Goes through the next dlopen, so the failure sets dlerror() the way a real failed open
    // would.
    return nextdlopen()(missing.c_str(), mode);
}

} // namespace

// Every other call goes on unchanged as a tail call, so that the library loader still
// sees the library asking as the caller (it searches that library's own run path).
extern "C" void* dlopen(const char* file, int mode) noexcept
{
    // Replaces dlopen for the whole process. A null file, which asks for the main program's
    // handle, goes straight through.
    if (file && othericu(file)) return failopen(file, mode);
    return nextdlopen()(file, mode);
}

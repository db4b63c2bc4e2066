// A thin wrapper over Firebird's object-oriented client API.
//
// One FbDatabase is one attachment. Statements run in their own short transaction
// that commits right after them, unless an FbTransaction is alive on the database:
// then every statement joins it, and all of them commit or roll back together.
//
// Values are always bound as parameters ("?" in the statement text). A parameter is a
// QVariant: an integer, a double, a QByteArray (8-bit text passed byte for byte), a
// QString (plain text, see dbtext.h) or a null QVariant (SQL NULL).
#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <memory>
#include <stdexcept>
#include <vector>

namespace Firebird {
class IAttachment;
class ITransaction;
class IStatement;
class IResultSet;
class IMessageMetadata;
} // namespace Firebird

using SqlParams = QVariantList;

// A failure reported by the server or by the client library, with its own message.
class FbError : public std::runtime_error {
public:
    explicit FbError(const QString& message);
    QString message() const { return QString::fromUtf8(what()); }
};

struct FbConnectOptions {
    QString location;                 // a file path, or "host:path" / "host/port:path"
    QString user = QStringLiteral("sysdba");
    QString password = QStringLiteral("quidnolph");
    QByteArray charset = "WIN1250";   // connection character set
    int dialect = 3;
};

class FbDatabase {
public:
    FbDatabase();
    ~FbDatabase();
    FbDatabase(const FbDatabase&) = delete;
    FbDatabase& operator=(const FbDatabase&) = delete;

    // Opens the attachment; throws FbError with the server's message on failure.
    void open(const FbConnectOptions& options);
    // Starts opening the attachment on a thread of its own and returns at once, so that the
    // engine's start (most of the first open in a process) runs while the program gets its
    // windows ready. open() with the same options waits for it and keeps its attachment;
    // with other options, or when it failed, open() opens as usual (and reports as usual).
    void openahead(const FbConnectOptions& options);
    // Creates a new, empty database file (used by the database builder and by tests).
    // syncwrites false leaves writing to disk to the system (for scratch databases only).
    static void create(const FbConnectOptions& options, int pagesize = 8192, bool syncwrites = true);
    void close();
    bool isopen() const { return attachment_ != nullptr; }

    // Runs one statement that returns no rows; returns the number of rows it inserted,
    // updated or deleted.
    qint64 execute(const QString& sql, const SqlParams& params = {});

    // Before the first call into the client library: points FIREBIRD_LOCK at a private
    // per-user folder unless the environment already names one.
    static void prepareenvironment();

    // The client library catches SIGINT and SIGTERM and would shut its engine down under
    // the running program. Instead, handler is called (on another thread) and the engine
    // keeps running, so that the program can end in order and close its attachment.
    static void setterminationhandler(void (*handler)());

    Firebird::IAttachment* attachment() const { return attachment_; }

    // Used by FbStatement and FbTransaction.
    Firebird::ITransaction* activetransaction() const { return transaction_; }
    // isolation: read committed, waiting on locks (the default), or a snapshot that
    // fails at once on a lock (housekeeping that must never wait for a learner's work).
    enum class Isolation { readcommitted, snapshotnowait };
    Firebird::ITransaction* starttransaction(bool readonly = false,
                                             Isolation isolation = Isolation::readcommitted);
    static void committransaction(Firebird::ITransaction* tra);
    static void rollbacktransaction(Firebird::ITransaction* tra) noexcept;

private:
    friend class FbTransaction;
    struct Ahead;
    // The attachment opened ahead when its options are these, else none (it is closed).
    Firebird::IAttachment* takeahead(const FbConnectOptions* options);
    std::unique_ptr<Ahead> ahead_;
    Firebird::IAttachment* attachment_ = nullptr;
    Firebird::ITransaction* transaction_ = nullptr; // the explicit transaction, if any
    int transactiondepth_ = 0;
    bool transactionfailed_ = false;
};

// All-or-nothing work: statements run on the database while this object lives share
// one transaction. commit() makes them permanent; leaving the scope without commit()
// (an exception, an early return) rolls all of them back. Nested objects join the
// outermost one; only the outermost commits, and a nested one left without commit()
// makes the outermost roll back.
class FbTransaction {
public:
    // The isolation counts only for the outermost object.
    explicit FbTransaction(FbDatabase& db,
                           FbDatabase::Isolation isolation = FbDatabase::Isolation::readcommitted);
    ~FbTransaction();
    FbTransaction(const FbTransaction&) = delete;
    FbTransaction& operator=(const FbTransaction&) = delete;

    void commit();
    void rollback();
    bool active() const { return !done_; }

private:
    FbDatabase& db_;
    bool outermost_ = false;
    bool done_ = false;
};

// A prepared statement. Prepare once, then execute or open it as often as needed
// with new parameters. A cursor that runs outside an FbTransaction holds a read
// transaction of its own until it is closed or reaches its end.
class FbStatement {
public:
    FbStatement(FbDatabase& db, const QString& sql);
    ~FbStatement();
    FbStatement(const FbStatement&) = delete;
    FbStatement& operator=(const FbStatement&) = delete;

    const QString& sql() const { return sql_; }
    int parametercount() const;

    // Runs a statement that returns at most one row (INSERT ... RETURNING, EXECUTE
    // PROCEDURE); its values are then readable as the current row.
    void execute(const SqlParams& params = {});
    // The rows the last execute() inserted, updated or deleted.
    qint64 affectedrows() const { return affected_; }

    // Opens a cursor; fetch() moves to the next row and returns false at the end.
    void open(const SqlParams& params = {});
    bool fetch();
    void close();
    bool isopen() const { return cursor_ != nullptr; }

    int columncount() const;
    // The column whose name or alias equals name (ignoring case), -1 if none.
    int columnindex(QByteArrayView name) const;
    QByteArray columnname(int i) const;

    bool isnull(int i) const;
    qint64 toint64(int i) const;
    double todouble(int i) const;
    QByteArray tobytes(int i) const; // text as stored; numbers in decimal
    QVariant value(int i) const;

private:
    struct Column;
    void bindparams(const SqlParams& params);
    void prepare();
    Firebird::ITransaction* transactionforstatement(bool& own, bool readonly);
    void finishowntransaction(bool commit) noexcept;

    FbDatabase& db_;
    QString sql_;
    Firebird::IStatement* statement_ = nullptr;
    Firebird::IMessageMetadata* inmeta_ = nullptr;
    Firebird::IMessageMetadata* outmeta_ = nullptr;
    Firebird::IResultSet* cursor_ = nullptr;
    Firebird::ITransaction* owntransaction_ = nullptr;
    std::vector<unsigned char> inbuffer_;
    std::vector<unsigned char> outbuffer_;
    std::vector<Column> incolumns_;
    std::vector<Column> outcolumns_;
    bool hasrow_ = false;
    qint64 affected_ = 0;
};

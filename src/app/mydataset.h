// TMyDataSet: one reusable read query of the data module.
//
//   q.open("SELECT ID,NAME FROM LXBASES WHERE USERID=?", {userid});
//   while (!q.eof()) { int id = q.field("ID").asinteger(); ...; q.next(); }
//   q.close();
//
// A failing read throws FbError; it is not reported here (the program's general
// error report shows it). Reopening with the same statement text reuses the prepared
// statement.
#pragma once

#include "store/fbdatabase.h"

#include <memory>

class TMyField {
public:
    TMyField(const FbStatement* st, int index) : st_(st), index_(index) {}
    bool isnull() const { return st_->isnull(index_); }
    int asinteger() const { return static_cast<int>(st_->toint64(index_)); }
    qint64 asint64() const { return st_->toint64(index_); }
    double asfloat() const { return st_->todouble(index_); }
    bool asflag() const { return st_->toint64(index_) != 0; }
    // The stored bytes (element texts: decode them in their set's code page).
    QByteArray asbytes() const { return st_->tobytes(index_); }
    // Plain text (names, paths), decoded as the program stores it.
    QString asstring() const;

private:
    const FbStatement* st_;
    int index_;
};

class TMyDataSet {
public:
    explicit TMyDataSet(FbDatabase& db) : db_(db) {}

    void open(const QString& sql, const SqlParams& params = {});
    bool eof() const { return eof_; }
    void next();
    void close();
    bool active() const { return statement_ && statement_->isopen(); }

    // A column of the current row by name or alias, ignoring case. NULL reads as 0 or
    // as empty text. An unknown name throws FbError.
    TMyField field(QByteArrayView name) const;

private:
    FbDatabase& db_;
    std::unique_ptr<FbStatement> statement_;
    bool eof_ = true;
};

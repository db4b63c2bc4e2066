/*
 * Runs read queries through one prepared FbStatement, which is kept while the SQL text stays the
 * same, and tracks the end of the rows after each fetch. Fields read the statement's current row
 * by column index.
 */
#include "app/mydataset.h"

#include "store/dbtext.h"

QString TMyField::asstring() const
{
    return fromdbtext(st_->tobytes(index_));
}

void TMyDataSet::open(const QString& sql, const SqlParams& params)
{
    close();
    if (!statement_ || statement_->sql() != sql) {
        statement_.reset();
        statement_ = std::make_unique<FbStatement>(db_, sql);
    }
    statement_->open(params);
    // The first fetch sets eof_, so an empty result reads as eof at once.
    eof_ = !statement_->fetch();
}

void TMyDataSet::next()
{
    if (eof_) return;
    eof_ = !statement_->fetch();
}

void TMyDataSet::close()
{
    if (statement_) statement_->close();
    eof_ = true;
}

TMyField TMyDataSet::field(QByteArrayView name) const
{
    const int i = statement_ ? statement_->columnindex(name) : -1;
    if (i < 0) throw FbError(QStringLiteral("Field '%1' not found").arg(QString::fromLatin1(name)));
    return TMyField(statement_.get(), i);
}

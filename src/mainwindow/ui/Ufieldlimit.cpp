/*
 * Limits a line edit to a number of stored bytes. setMaxLength gives a first cap in characters,
 * and a validator refuses any text that dbtextfits reports as over the byte count.
 */
#include "mainwindow/ui/Ufieldlimit.h"

#include "store/dbtext.h"

#include <QLineEdit>
#include <QValidator>

namespace {

class Tbytelimitvalidator : public QValidator {
public:
    Tbytelimitvalidator(int bytes, QObject* parent) : QValidator(parent), bytes_(bytes) {}
    State validate(QString& input, int&) const override
    {
        // Invalid rather than Intermediate makes the edit refuse the keystroke or paste outright.
        return dbtextfits(input, bytes_) ? Acceptable : Invalid;
    }

private:
    int bytes_;
};

} // namespace

void limitstoredbytes(QLineEdit* edit, int bytes, bool sayso)
{
    edit->setMaxLength(bytes); // no character takes less than a byte
    edit->setValidator(new Tbytelimitvalidator(bytes, edit));
    if (sayso) edit->setPlaceholderText(limitedfieldtext(bytes));
}

QString limitedfieldtext(int bytes)
{
    return QStringLiteral("At most %1 bytes; a letter such as ä takes 2").arg(bytes);
}

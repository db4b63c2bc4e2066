#include "app/ui/dialogprompter.h"

#include "app/ui/Uprompt.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

bool DialogPrompter::prompt(bool question, const QString& text)
{
    TVformprompt dialog(question, text, QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
}

void DialogPrompter::notice(const QString& title, const QString& text)
{
    QMessageBox::warning(QApplication::activeWindow(), title, text);
}

namespace {
QString choosefile(QFileDialog::AcceptMode mode, const QString& caption, const QString& filter,
                   const QString& defaultsuffix)
{
    QFileDialog dialog(QApplication::activeWindow(), caption, QString(), filter);
    dialog.setAcceptMode(mode);
    dialog.setDefaultSuffix(defaultsuffix);
    if (mode == QFileDialog::AcceptOpen) dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}
} // namespace

QString DialogPrompter::openfilename(const QString& caption, const QString& filter, const QString& defaultsuffix)
{
    return choosefile(QFileDialog::AcceptOpen, caption, filter, defaultsuffix);
}

QString DialogPrompter::savefilename(const QString& caption, const QString& filter, const QString& defaultsuffix)
{
    return choosefile(QFileDialog::AcceptSave, caption, filter, defaultsuffix);
}

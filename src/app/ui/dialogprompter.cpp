/*
 * Implements Prompter with Qt widgets: the program's own prompt dialog, a warning message box,
 * QFileDialog-based file choosers, the colour dialog and QDesktopServices. Every dialog is given
 * promptowner() as its parent, so it opens over the window the user is working in.
 */
#include "app/ui/dialogprompter.h"

#include "app/ui/Uprompt.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QUrl>

namespace {

// The window a prompt belongs to: the open modal dialog, else the active window, else the
// first window showing. (Under a window manager a window that has just opened is not
// active yet; a prompt without an owner would open away from it.)
QWidget* promptowner()
{
    // An open modal dialog comes first, because a prompt raised from it must stand above it.
    if (QWidget* w = QApplication::activeModalWidget()) return w;
    if (QWidget* w = QApplication::activeWindow()) return w;
    // Only visible plain windows and dialogs count, so tool windows, popups and hidden widgets are
    // skipped.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog))
            return w;
    return nullptr;
}

} // namespace

bool DialogPrompter::prompt(bool question, const QString& text)
{
    TVformprompt dialog(question, text, promptowner());
    // Any close other than OK, the window's close button among them, gives Rejected and so false.
    return dialog.exec() == QDialog::Accepted;
}

void DialogPrompter::notice(const QString& title, const QString& text)
{
    QMessageBox::warning(promptowner(), title, text);
}

namespace {
QString choosefile(QFileDialog::AcceptMode mode, const QString& caption, const QString& filter,
                   const QString& defaultsuffix, const QString& startfolder,
                   const QString& proposedname)
{
    QFileDialog dialog(promptowner(), caption, startfolder, filter);
    dialog.setAcceptMode(mode);
    dialog.setDefaultSuffix(defaultsuffix);
    // Open mode accepts only an existing file. Save mode allows new names, and defaultsuffix is
    // added when the typed name has none.
    if (mode == QFileDialog::AcceptOpen) dialog.setFileMode(QFileDialog::ExistingFile);
    if (!proposedname.isEmpty()) dialog.selectFile(proposedname);
    // A cancelled dialog, or one accepted with no selection, returns an empty string, which
    // callers read as cancel.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}
} // namespace

QString DialogPrompter::openfilename(const QString& caption, const QString& filter,
                                     const QString& defaultsuffix, const QString& startfolder)
{
    return choosefile(QFileDialog::AcceptOpen, caption, filter, defaultsuffix, startfolder, QString());
}

QString DialogPrompter::savefilename(const QString& caption, const QString& filter,
                                     const QString& defaultsuffix, const QString& startfolder,
                                     const QString& proposedname)
{
    return choosefile(QFileDialog::AcceptSave, caption, filter, defaultsuffix, startfolder, proposedname);
}

QColor DialogPrompter::choosecolor(const QColor& initial)
{
    // QColorDialog returns an invalid colour on cancel, which is what Prompter expects for cancel.
    return QColorDialog::getColor(initial, promptowner());
}

bool DialogPrompter::openexternal(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

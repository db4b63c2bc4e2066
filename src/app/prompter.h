// Everything that asks the user something goes through the Prompter: the message
// dialog (showprompt), the simple boxes shown before the data module exists, the file
// choosers and the colour chooser; and whatever is handed to the system to open. The
// program installs the dialog-based one; tests install a scripted one.
#pragma once

#include <QColor>
#include <QString>

class QUrl;

class Prompter {
public:
    virtual ~Prompter() = default;
    // The message dialog: an information ("OK") or a question ("OK", "Cancel").
    // True only when "OK" was chosen.
    virtual bool prompt(bool question, const QString& text) = 0;
    // A simple system message box with a title and an OK button.
    virtual void notice(const QString& title, const QString& text) = 0;
    // File choosers; an empty result means the user cancelled. startfolder: where the
    // chooser opens (empty: where it opened last); proposedname: the file name it offers.
    virtual QString openfilename(const QString& caption, const QString& filter,
                                 const QString& defaultsuffix,
                                 const QString& startfolder = QString()) = 0;
    virtual QString savefilename(const QString& caption, const QString& filter,
                                 const QString& defaultsuffix,
                                 const QString& startfolder = QString(),
                                 const QString& proposedname = QString()) = 0;
    // The colour chooser, starting at initial; an invalid colour means the user cancelled.
    virtual QColor choosecolor(const QColor& initial) = 0;
    // Hands a file or web address to the system's handler for it. False when the
    // system has none or it fails to start.
    virtual bool openexternal(const QUrl& url) = 0;
};

// The installed prompter. Until one is installed, prompts are written to stderr and
// answered with Cancel, choosers return nothing and nothing is opened.
Prompter& prompter();
// Installs p (not owned); nullptr goes back to the default.
void setprompter(Prompter* p);

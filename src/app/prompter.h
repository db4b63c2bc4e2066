// Everything that asks the user something goes through the Prompter: the message
// dialog (showprompt), the simple boxes shown before the data module exists, and the
// file choosers. The program installs the dialog-based one; tests install a scripted one.
#pragma once

#include <QString>

class Prompter {
public:
    virtual ~Prompter() = default;
    // The message dialog: an information ("OK") or a question ("OK", "Cancel").
    // True only when "OK" was chosen.
    virtual bool prompt(bool question, const QString& text) = 0;
    // A simple system message box with a title and an OK button.
    virtual void notice(const QString& title, const QString& text) = 0;
    // File choosers; an empty result means the user cancelled.
    virtual QString openfilename(const QString& caption, const QString& filter,
                                 const QString& defaultsuffix) = 0;
    virtual QString savefilename(const QString& caption, const QString& filter,
                                 const QString& defaultsuffix) = 0;
};

// The installed prompter. Until one is installed, prompts are written to stderr and
// answered with Cancel, and file choosers return nothing.
Prompter& prompter();
// Installs p (not owned); nullptr goes back to the default.
void setprompter(Prompter* p);

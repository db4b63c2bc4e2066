// The Prompter of the running program: real dialogs.
#pragma once

#include "app/prompter.h"

// The overrides carry no default arguments. The defaults of openfilename and savefilename
// therefore apply only when these are called through a Prompter reference, such as the one
// prompter() returns.
class DialogPrompter : public Prompter {
public:
    bool prompt(bool question, const QString& text) override;
    void notice(const QString& title, const QString& text) override;
    QString openfilename(const QString& caption, const QString& filter, const QString& defaultsuffix,
                         const QString& startfolder) override;
    QString savefilename(const QString& caption, const QString& filter, const QString& defaultsuffix,
                         const QString& startfolder, const QString& proposedname) override;
    QColor choosecolor(const QColor& initial) override;
    bool openexternal(const QUrl& url) override;
};

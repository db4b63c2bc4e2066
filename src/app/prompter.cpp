/*
 * Keeps the process-wide Prompter pointer and a fallback that writes to stderr. prompter() picks
 * between them at each call, so installing or clearing a prompter takes effect on the next prompt.
 */
#include "app/prompter.h"

#include <cstdio>

namespace {
class StderrPrompter : public Prompter {
public:
    bool prompt(bool, const QString& text) override
    {
        std::fprintf(stderr, "%s\n", qPrintable(text));
        // Every prompt answers as Cancel, so a question asked without dialogs never goes ahead.
        return false;
    }
    void notice(const QString& title, const QString& text) override
    {
        std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(text));
    }
    QString openfilename(const QString&, const QString&, const QString&, const QString&) override
    {
        return {};
    }
    QString savefilename(const QString&, const QString&, const QString&, const QString&,
                         const QString&) override
    {
        return {};
    }
    QColor choosecolor(const QColor&) override { return {}; }
    bool openexternal(const QUrl&) override { return false; }
};

StderrPrompter fallback;
Prompter* installed = nullptr;
} // namespace

Prompter& prompter()
{
    return installed ? *installed : fallback;
}

void setprompter(Prompter* p)
{
    installed = p;
}

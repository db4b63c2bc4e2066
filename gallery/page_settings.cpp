// Gallery pages of the settings dialog, the backup progress window and the help screen.
#include "gallery.h"

#include "settings/ui/Ubackupprogress.h"
#include "settings/ui/Ugeneraloptions.h"
#include "settings/ui/Utip.h"
#include "support/testdatabase.h"

#include <QFile>
#include <QTabWidget>

namespace {

TVFgeneraloptions* settingspage(int page)
{
    TVdatamodule& dm = gallerydatabase().dm();
    // Written before the dialog exists, so the setting is already stored when prepare runs.
    dm.writesetting(QStringLiteral("BACKGROUND"), QStringLiteral("/home/gallery/pictures/mountains.bmp"));
    auto* d = new TVFgeneraloptions(dm);
    d->prepare();
    // Indexes 0, 1 and 2 are used by the three settings pages below.
    d->Vpagecontrol->setCurrentIndex(page);
    return d;
}

// The help screen on the delivered tips and walk-throughs, or on links of our own.
TVFtip* helpscreen(const QByteArray& links)
{
    TestDatabase& db = gallerydatabase();
    // The source-directory macro and the literal are joined at compile time into one path.
    QFile tips(QStringLiteral(LARKSPIRE_SOURCE_DIR "/delivered/lxtips.ini"));
    QFile help(QStringLiteral(LARKSPIRE_SOURCE_DIR "/delivered/lxhelp.ini"));
    // The result of open is not used; a file that did not open gives an empty readAll, and that
    // empty content is written.
    tips.open(QIODevice::ReadOnly);
    help.open(QIODevice::ReadOnly);
    db.folder().writefile(QStringLiteral("lxtips.ini"), tips.readAll());
    // An empty links array selects the delivered help file; any other content replaces it.
    db.folder().writefile(QStringLiteral("lxhelp.ini"), links.isEmpty() ? help.readAll() : links);
    // TIPID is written before the dialog is created and prepared.
    db.dm().writesetting(QStringLiteral("TIPID"), QStringLiteral("2"));
    auto* d = new TVFtip(db.dm());
    d->prepare();
    return d;
}

} // namespace

GALLERYPAGE(settingsgeneral, "settings: general")
{
    return settingspage(0);
}

GALLERYPAGE(settingsexchange, "settings: import - export")
{
    return settingspage(1);
}

GALLERYPAGE(settingsadministration, "settings: administration")
{
    return settingspage(2);
}

GALLERYPAGE(settingsbackup, "settings: backup progress")
{
    auto* d = new TVFbackupprogress(gallerydatabase().dm(), QStringLiteral("/home/gallery/lark20080105.lkb"));
    // One step of 37 out of 100.
    d->step(37, 100);
    return d;
}

GALLERYPAGE(settingshelp, "settings: help screen")
{
    return helpscreen(QByteArray());
}

GALLERYPAGE(settingshelpnine, "settings: help screen, nine links")
{
    QByteArray links;
    // Nine lines of the form "3;;Walk-through number 3", numbered 1 to 9.
    for (int i = 1; i <= 9; ++i) links += QByteArray::number(i) + ";;Walk-through number " + QByteArray::number(i) + "\n";
    return helpscreen(links);
}

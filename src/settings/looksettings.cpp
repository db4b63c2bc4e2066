/*
 * Reads and writes the look settings. Each setter changes the data module's field and writes the
 * matching key at once, and the readers turn stored text into values, using defaults where needed.
 * preparegeneralpage gathers these values for the GENERAL page and also refreshes dm.hintsdisabled
 * from HINT.
 */
#include "settings/looksettings.h"

#include "app/Udatamodule.h"

#include <QFileInfo>
#include <QImageReader>

int colorsettingvalue(const QString& value, int fallback)
{
    const QString v = value.trimmed();
    // "0" is checked before parsing because black is stored as 0 and must read as the fallback.
    // For example, " 255 " gives 255, while "-" and "abc" give the fallback.
    if (v == QLatin1String("0")) return fallback;
    bool ok = false;
    const int color = v.toInt(&ok);
    return ok ? color : fallback;
}

bool iscustombackground(const QString& value)
{
    const QString v = value.trimmed();
    return !v.isEmpty() && v != QLatin1String("0") && v != QLatin1String("-");
}

QString backgroundname(const QString& path)
{
    // Both separators are searched and the later one wins, so C:\pics/a.bmp gives a.bmp. With
    // neither separator, cut is -1 and the whole path is returned.
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

Tgeneralpage preparegeneralpage(TVdatamodule& dm)
{
    Tgeneralpage page;
    const QString background = dm.readsetting(QStringLiteral("BACKGROUND"));
    // The trimmed value is used, so a name stored with surrounding spaces is shown without them.
    if (iscustombackground(background)) page.backgroundname = backgroundname(background.trimmed());
    // Anything but exactly "1" leaves hints on, including a missing setting.
    dm.hintsdisabled = dm.readsetting(QStringLiteral("HINT")) == QLatin1String("1");
    page.showhints = !dm.hintsdisabled;
    page.showtips = !dm.tipsdisabled;
    page.infofontcolor = dm.infofontcolor;
    page.infobackground = dm.infobackground;
    return page;
}

Tbackground choosebackground(TVdatamodule& dm, const QString& path)
{
    Tbackground r;
    // A path that is not a regular file returns missing and writes nothing.
    if (!QFileInfo(path).isFile()) return r;
    // A bitmap and nothing else: a file of another kind is refused even when Qt could
    // read it, as its name promises a bitmap.
    QImageReader reader(path, "bmp");
    reader.setDecideFormatFromContent(false);
    const QImage image = reader.read();
    if (image.isNull()) {
        r.result = Tbackgroundresult::unreadable;
    } else {
        r.result = Tbackgroundresult::loaded;
        // The image is converted to RGB32, so each loaded picture has the same format whatever the
        // bitmap's depth.
        r.image = image.convertToFormat(QImage::Format_RGB32);
    }
    // The path is stored for both loaded and unreadable files.
    dm.writesetting(QStringLiteral("BACKGROUND"), path);
    return r;
}

void setdefaultbackground(TVdatamodule& dm)
{
    dm.writesetting(QStringLiteral("BACKGROUND"), QStringLiteral("-"));
}

namespace {
int& infocolorref(TVdatamodule& dm, Tinfocolor which)
{
    // Returns a reference, so one setter can write either field.
    return which == Tinfocolor::font ? dm.infofontcolor : dm.infobackground;
}
QString infocolorkey(Tinfocolor which)
{
    return which == Tinfocolor::font ? QStringLiteral("INFOFONTCOLOR") : QStringLiteral("INFOBACKGROUND");
}
} // namespace

void setinfocolor(TVdatamodule& dm, Tinfocolor which, int color)
{
    infocolorref(dm, which) = color;
    dm.writesetting(infocolorkey(which), QString::number(color));
}

void setdefaultinfocolor(TVdatamodule& dm, Tinfocolor which)
{
    // The field takes the default constant, while the file gets "-", which colorsettingvalue reads
    // as the default.
    infocolorref(dm, which) = which == Tinfocolor::font ? defaultinfofontcolor : defaultinfobackground;
    dm.writesetting(infocolorkey(which), QStringLiteral("-"));
}

int infocolor(const TVdatamodule& dm, Tinfocolor which)
{
    return which == Tinfocolor::font ? dm.infofontcolor : dm.infobackground;
}

void setshowhints(TVdatamodule& dm, bool show)
{
    dm.hintsdisabled = !show;
    // The key stores the opposite of show, so "1" turns hints off.
    dm.writesetting(QStringLiteral("HINT"), show ? QStringLiteral("0") : QStringLiteral("1"));
}

void setshowtips(TVdatamodule& dm, bool show)
{
    dm.tipsdisabled = !show;
    dm.writesetting(QStringLiteral("TIPS"), show ? QStringLiteral("0") : QStringLiteral("1"));
}

// Gallery pages of the exchange dialogs: export and import of the exchange file, text
// export and text import, each on a small English-German base.
#include "gallery.h"

#include "app/Udatamodule.h"
#include "app/codepages.h"
#include "exchange/ui/Uexportfullcpp.h"
#include "exchange/ui/Uexporttotext.h"
#include "exchange/ui/Uimportfromtext.h"
#include "exchange/ui/Uimportfull.h"
#include "knowledge/baseparameters.h"
#include "knowledge/myelements.h"
#include "support/testdatabase.h"

#include <QTemporaryDir>

namespace {

// The gallery user's exchange base, made current.
TVdatamodule& exchangebase() {
    // dm is fetched before the static check because it is needed both for the one-time setup and
    // for the switch to this base on every call.
    TVdatamodule& dm = gallerydatabase().dm();
    // Function-local static: the base and its five elements are created once per run, and later
    // calls only make the base current.
    static int base = 0;
    if (base == 0) {
        TBaseParameters p;
        getbaseparameters(dm, p, 0);
        p.user = dm.currentuserid;
        p.name = QStringLiteral("Travel words");
        p.set1name = QStringLiteral("English");
        p.set2name = QStringLiteral("German");
        // The base is saved first because each addelement call below needs its id.
        base = savebaseparameters(dm, p, 0);
        // The second texts are written as UTF-8 bytes and split into two adjacent literals where a
        // hex escape would otherwise swallow the letter that follows it.
        const char* words[][3] = {{"the station", "der Bahnhof", "[\x88ste\xc9\xaan]"},
                                  {"the ticket", "die Fahrkarte", ""},
                                  {"to arrive", "ankommen", ""},
                                  {"Where is the nearest bus stop, please?",
                                   "Wo ist bitte die n\xc3\xa4" "chste Bushaltestelle?", ""},
                                  {"the luggage", "das Gep\xc3\xa4" "ck", ""}};
        for (const auto& w : words) {
            Myelement e;
            e.element1 = w[0];
            // fromUtf8 matches how the literals above are written; encodetext then gets 0 as its
            // second argument, as in the elements pages.
            e.element2 = encodetext(QString::fromUtf8(w[1]), 0);
            e.description = "{\\rtf1 A word of the station.\\par}";
            addelement(dm, base, e);
        }
    }
    // Switching only when the id differs avoids reloading on every page; loadcurrentbase must
    // follow the assignment so that what dm has loaded matches currentbaseid.
    if (dm.currentbaseid != base) {
        dm.currentbaseid = base;
        dm.loadcurrentbase();
    }
    return dm;
}

QString galleryfile(const QString& name, const QByteArray& content) {
    // Static, so the directory and every file written here last until the program exits, while the
    // dialogs that got these paths are still open; a local QTemporaryDir would remove the files
    // when this function returned.
    static QTemporaryDir dir;
    QFile f(dir.filePath(name));
    // When open fails nothing is written, but the path is still returned to the caller.
    if (f.open(QIODevice::WriteOnly)) f.write(content);
    return f.fileName();
}

QByteArray samplefile() {
    // Every line ends in CRLF: one BASE block with a tag per header column, then an S1, S2 and LE
    // block for each pair.
    QByteArray file = "<BASE>\r\n";
    const QHash<QByteArray, QByteArray> values{{"NAME", "Kitchen"},
                                               {"SET1NAME", "English"},
                                               {"SET2NAME", "Polish"},
                                               {"SET1FONTNAME", "DejaVu Serif"},
                                               {"SET2FONTNAME", "DejaVu Sans"},
                                               {"SET2CHARSET", "238"}};
    // Tags follow the names and order of lkfheadercolumns; a column missing from values gets an
    // empty line, because QHash::value returns a default-constructed QByteArray.
    for (const Tlkfcolumn& c : lkfheadercolumns())
        file += QByteArray("<") + c.name + ">\r\n" + values.value(c.name) + "\r\n</" + c.name + ">\r\n";
    file += "</BASE>\r\n";
    // The second texts are raw byte literals written into the file unconverted, with no fromUtf8
    // step as in the base above.
    const QByteArray pairs[][2] = {{"the spoon", "\xb3y\xbfka"},
                                   {"the fork", "widelec"},
                                   {"the kettle", "czajnik"},
                                   {"Could you pass me the salt, please?", "Czy mo\xbf" "esz poda\xe6 mi s\xf3l?"}};
    for (const auto& p : pairs)
        file += "<S1>\r\n" + p[0] + "\r\n</S1>\r\n<S2>\r\n" + p[1] + "\r\n</S2>\r\n<LE>\r\n0;0;0;0;0;0;;;0;0;0;0;0;0;;;\r\n</LE>\r\n";
    return file;
}

} // namespace

GALLERYPAGE(exchangeexport, "exchange: export") {
    auto* d = new TVFexport(exchangebase());
    d->prepare();
    return d;
}

GALLERYPAGE(exchangeimport, "exchange: import") {
    auto* d = new TVFimport(exchangebase());
    // galleryfile writes the sample first and returns its path, so the file exists before prepare
    // reads it.
    d->prepare(galleryfile(QStringLiteral("kitchen.lkf"), samplefile()));
    d->VDGgrid->setFocus();
    return d;
}

GALLERYPAGE(exchangeimportunreadable, "exchange: import, unreadable file") {
    QByteArray broken = samplefile();
    // The tail of the file is "</LE>\r\n" (7 bytes) after a 30-byte values line, so chopping 30
    // bytes removes the closing tag and all but "0;0;0;0" of the last values line.
    broken.chop(30);
    auto* d = new TVFimport(exchangebase());
    d->prepare(galleryfile(QStringLiteral("broken.lkf"), broken));
    return d;
}

GALLERYPAGE(exchangeexporttext, "exchange: export to text") {
    auto* d = new TVFexporttotext(exchangebase());
    d->prepare();
    return d;
}

GALLERYPAGE(exchangeimporttext, "exchange: import from text") {
    auto* d = new TVFimportfromtext(exchangebase());
    // Seven lines in first-second order, so "a plate" has no second line after it; the "\xf6"
    // escape is split from "ffel" for the same hex-escape reason as above.
    d->prepare(galleryfile(QStringLiteral("words.txt"),
                           "the spoon\r\nder L\xf6" "ffel\r\nthe fork\r\ndie Gabel\r\nthe kettle\r\n"
                           "der Wasserkocher\r\na plate\r\n"));
    return d;
}

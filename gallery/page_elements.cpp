// Gallery pages of the elements: the element editor on both pages and the text viewers.
#include "gallery.h"

#include "app/codepages.h"
#include "app/lxdatetime.h"
#include "app/Udatamodule.h"
#include "knowledge/baseparameters.h"
#include "knowledge/ui/Ueditelement.h"
#include "mainwindow/ui/Uviewers.h"
#include "support/testdatabase.h"

#include <QTabWidget>

namespace {

// A base of the gallery user: English and German in two faces.
int elementsbase() {
    // The function-local static keeps the id that savebaseparameters returns, so the base row is
    // written once per run and every later call, from any of the three pages below, reuses it. A
    // value of 0 means the base is not made yet, so a 0 returned by the save would make the next
    // call try again.
    static int base = 0;
    if (base == 0) {
        TVdatamodule& dm = gallerydatabase().dm();
        TBaseParameters p;
        // Reading with id 0 fills p with what getbaseparameters gives for a new base; only the
        // fields assigned below differ from that.
        getbaseparameters(dm, p, 0);
        p.user = dm.currentuserid;
        p.name = QStringLiteral("gallery words");
        p.set1name = QStringLiteral("English");
        p.set2name = QStringLiteral("German");
        p.set1font.name = QStringLiteral("DejaVu Serif");
        p.set1font.size = 28;
        p.set1font.color = 0x000080;
        p.set2font.size = 22;
        p.set2font.bold = true;
        p.set2font.color = 0x800000;
        p.set1background = 0xFFFFFF;
        p.set2background = 0xE0F0FF;
        p.set1transparent = false;
        p.set2transparent = true;
        base = savebaseparameters(dm, p, 0);
    }
    return base;
}

Myelement galleryelement() {
    Myelement e;
    e.element1 = "the house";
    // Only the second text goes through encodetext, with 0 as its second argument; the first text
    // and the transcription are assigned as they are.
    e.element2 = encodetext(QStringLiteral("das Haus"), 0);
    e.transcription = "[haUs]";
    // The description is RTF markup kept as a plain string, with each backslash doubled in the C++
    // literal.
    e.description = "{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil\\fcharset0 DejaVu Sans;}}{\\colortbl;"
                    "\\red128\\green0\\blue0;}\\f0\\fs20 {\\b Example:}\\par The house is "
                    "{\\cf1\\i small}.\\par}";
    e.state[0] = {1, 1, 0, 0, 4, 0};
    // The fourth value is computed from today's date, so it stays five days ahead on every run;
    // the last value is 2 * 8 + 1 = 17.
    e.state[1] = {2, 0, 3, Clock::today() + 5.0, 9, 2 * 8 + 1};
    return e;
}

TVFeditelements* editor(int page) {
    TVdatamodule& dm = gallerydatabase().dm();
    // Built on the first call only and shared by both editor pages.
    static Myelement e = galleryelement();
    auto* d = new TVFeditelements(dm);
    // Taking the base id from elementsbase means opening either editor page also creates that base
    // on first use.
    d->setelement(e, false, elementsbase(), true);
    d->VPCpages->setCurrentIndex(page);
    return d;
}

} // namespace

GALLERYPAGE(editelement, "elements: element editor") {
    return editor(0);
}

GALLERYPAGE(editelementadvanced, "elements: element editor, advanced page") {
    return editor(1);
}

GALLERYPAGE(viewers, "elements: text viewers") {
    TVdatamodule& dm = gallerydatabase().dm();
    // This runs before any viewer is built, since the viewers are given dm and not the base id.
    getcurrentbaseparameters(dm, elementsbase());
    auto* page = new QWidget;
    page->resize(620, 420);
    QPalette pal = page->palette();
    pal.setColor(QPalette::Window, QColor(120, 150, 190));
    page->setPalette(pal);
    // Without auto-fill Qt does not paint the palette's Window colour behind the child viewers.
    page->setAutoFillBackground(true);
    auto* one = new MyWindow(dm, page, 30, 560, 40, 110, 1);
    one->setelementtext("the house by the river, with a small garden in front of it");
    auto* transcription =
        new MyTranscription(dm, page, QStringLiteral("[ðə haʊs]"), 30, 560, 160, 30);
    // The widget is still kept: its parent is page, which owns it and deletes it with itself.
    Q_UNUSED(transcription);
    auto* two = new MyWindow(dm, page, 30, 560, 230, 150, 2);
    // The two strings differ in a single letter.
    two->settext(QStringLiteral("das Hous am Fluss"), QStringLiteral("das Haus am Fluss"));
    return page;
}

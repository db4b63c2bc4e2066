// Gallery pages of the knowledge base dialogs: the base manager, the base dialog in both
// views, the folder dialog, the font chooser and the sample-bases window.
#include "gallery.h"

#include "app/Udatamodule.h"
#include "knowledge/samplebases.h"
#include "knowledge/ui/Uaddbase.h"
#include "knowledge/ui/Uaddfolder.h"
#include "knowledge/ui/Ufontchooser.h"
#include "knowledge/ui/Uinitsaples.h"
#include "knowledge/ui/Umanagebases.h"
#include "support/testdatabase.h"

namespace {

// The gallery user with the sample collection, a folder of its own and a shortcut set.
TVdatamodule& basesdm() {
    TVdatamodule& dm = gallerydatabase().dm();
    static bool seeded = false;
    if (!seeded) {
        seeded = true;
        createsamplebases(dm, dm.currentuserid);
        dm.executeinsert("INSERT INTO LXSTRUCTURE(USERID,PARENTFOLDERID,FOLDERNAME) VALUES(?,?,?)",
                         {dm.currentuserid, 0, "Tom's words"});
        dm.executeinsert("INSERT INTO LXMAPPING(USERID,NAME,CHARSETOUTPUT) VALUES(?,?,?)",
                         {dm.currentuserid, "Polish letters", 238});
    }
    return dm;
}

TBaseParameters& galleryrecord() {
    static TBaseParameters r;
    static bool loaded = false;
    if (!loaded) {
        loaded = true;
        getbaseparameters(basesdm(), r, 0);
        r.name = "learn english 4";
        r.set1name = "English";
        r.set2name = "German";
        r.set1font.bold = true;
        r.set2shortcuts = usermappings(basesdm()).value(0).id;
    }
    return r;
}

} // namespace

GALLERYPAGE(basemanager, "bases: base manager") {
    auto* d = new TVformmanagebases(basesdm());
    d->loadtree(0);
    d->tree().select(d->tree().basenodes().value(1));
    d->refreshview();
    return d;
}

GALLERYPAGE(addbase, "bases: add base") {
    return new TVaddbase(basesdm(), galleryrecord());
}

GALLERYPAGE(addbaseadvanced, "bases: add base, advanced view") {
    auto* d = new TVaddbase(basesdm(), galleryrecord());
    d->settitle("EDIT BASE");
    d->setadvancedview(true);
    return d;
}

GALLERYPAGE(addfolder, "bases: add folder") {
    auto* d = new TVaddfolder(basesdm());
    d->setfoldername("Tom's words");
    return d;
}

GALLERYPAGE(fontchooser, "bases: font chooser") {
    return new TVfontchooser(basesdm(), galleryrecord().set1font, true);
}

GALLERYPAGE(initsamples, "bases: sample bases") {
    auto* d = new TVFinitsamples(basesdm());
    d->drawbar(66); // the chain is not started here
    return d;
}

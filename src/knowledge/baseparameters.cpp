#include "knowledge/baseparameters.h"

#include "app/Udatamodule.h"

void setdefaultbaseparameters(TBaseParameters& p, const QString& fontname, int charset, bool bold,
                              bool italic, bool underline)
{
    auto font = [&](TBaseFont& f, int size) {
        f.name = fontname;
        f.charset = charset;
        f.bold = bold;
        f.italic = italic;
        f.underline = underline;
        f.size = size;
        f.color = 0;
    };
    p.name = QStringLiteral("my base");
    p.set1name = QStringLiteral("Set 1");
    p.set2name = QStringLiteral("Set 2");
    font(p.set1font, 20);
    font(p.set2font, 20);
    font(p.transcriptionfont, 10);
    font(p.notefont, 11);
    p.notefont.charset = 0;
    p.transcriptionbackground = 32768;
    p.notebackground = 13826297;
    p.set1background = 15921648;
    p.set2background = 15921648;
    p.set1transparent = true;
    p.set2transparent = true;
    p.set1shortcuts = 0;
    p.set2shortcuts = 0;
}

void getbaseparameters(TVdatamodule& dm, TBaseParameters& p, int id)
{
    TMyDataSet& q = dm.sharedquery1;
    q.open(QStringLiteral(
               "SELECT NAME,SET1NAME,SET1FONTNAME,SET1CHARSET,SET1FONTSIZE,SET1FONTCOLOR,SET1FONTBOLD,"
               "SET1FONTITALICS,SET1FONTUNDERSTROKE,SET2NAME,SET2FONTNAME,SET2CHARSET,SET2FONTSIZE,"
               "SET2FONTCOLOR,SET2FONTBOLD,SET2FONTITALICS,SET2FONTUNDERSTROKE,TRANSCRIPTIONFONTSIZE,"
               "TRANSCRIPTIONFONTCOLOR,TRANSCRIPTIONBACKGROUNDCOLOR,TRANSCRIPTIONCHARSET,"
               "TRANSCRIPTIONFONTNAME,TRANSCRIPTIONFONTBOLD,TRANSCRIPTIONFONTITALICS,"
               "TRANSCRIPTIONFONTUNDERSTROKE,NOTECOLOR,NOTEFONTNAME,NOTEFONTSIZE,NOTEFONTBOLD,"
               "NOTEFONTITALICS,NOTEFONTUNDERSTROKE,NOTEFONTCOLOR,SET1DEFAULTSHORTCUTSID,"
               "SET2DEFAULTSHORTCUTSID,SET1BKGCOLOR,SET2BKGCOLOR,SET1BKGTRANSPARENT,SET2BKGTRANSPARENT "
               "FROM LXBASES WHERE ID=?"),
           {id});
    if (q.eof()) {
        q.close();
        setdefaultbaseparameters(p, dm.defaultfontname, dm.defaultcharset, dm.defaultbold,
                                 dm.defaultitalic, dm.defaultunderline);
        return;
    }
    auto font = [&](TBaseFont& f, const char* prefix, bool withcharset) {
        const QByteArray pre(prefix);
        f.name = q.field(pre + "FONTNAME").asstring();
        if (withcharset) f.charset = q.field(pre + "CHARSET").asinteger();
        f.size = q.field(pre + "FONTSIZE").asinteger();
        f.color = q.field(pre + "FONTCOLOR").asinteger();
        f.bold = q.field(pre + "FONTBOLD").asflag();
        f.italic = q.field(pre + "FONTITALICS").asflag();
        f.underline = q.field(pre + "FONTUNDERSTROKE").asflag();
    };
    p.name = q.field("NAME").asstring();
    p.set1name = q.field("SET1NAME").asstring();
    p.set2name = q.field("SET2NAME").asstring();
    font(p.set1font, "SET1", true);
    font(p.set2font, "SET2", true);
    font(p.transcriptionfont, "TRANSCRIPTION", true);
    font(p.notefont, "NOTE", false);
    p.transcriptionbackground = q.field("TRANSCRIPTIONBACKGROUNDCOLOR").asinteger();
    p.notebackground = q.field("NOTECOLOR").asinteger();
    p.set1shortcuts = q.field("SET1DEFAULTSHORTCUTSID").asinteger();
    p.set2shortcuts = q.field("SET2DEFAULTSHORTCUTSID").asinteger();
    p.set1background = q.field("SET1BKGCOLOR").asinteger();
    p.set2background = q.field("SET2BKGCOLOR").asinteger();
    p.set1transparent = q.field("SET1BKGTRANSPARENT").asflag();
    p.set2transparent = q.field("SET2BKGTRANSPARENT").asflag();
    p.id = id;
    q.close();
}

void getcurrentbaseparameters(TVdatamodule& dm, int id)
{
    getbaseparameters(dm, dm.currentbase, id);
}

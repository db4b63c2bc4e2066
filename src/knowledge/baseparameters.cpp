/*
 * Reads, writes and checks the display parameters of a base, which are kept as one LXBASES row per
 * base; every read and update matches a row by its ID together with the logged-in user's ID.
 * getbaseparameters fills a TBaseParameters from that row or, when no row matches, from
 * setdefaultbaseparameters. savebaseparameters turns the record into column/value pairs through
 * basecolumns, then inserts or updates them in a single statement. The remaining helpers serve
 * other readers: ownership conditions for SQL, the smaller set of fields read by getbasesets, font
 * captions, name checks and the charsets a face offers.
 */
#include "knowledge/baseparameters.h"

#include "app/Udatamodule.h"

#include <utility>
#include <vector>

void setdefaultbaseparameters(TBaseParameters& p, const QString& fontname, int charset, bool bold,
                              bool italic, bool underline)
{
    // Every font gets the same face, charset and styles, and its colour starts at 0; only the
    // point size differs between the four fonts.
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
    // The note font is read and written without a charset column, so its charset is fixed at 0
    // rather than taken from the program's default.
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
    // The data module's sharedquery1 is used here instead of a local query, and both exits below
    // close it.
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
               "FROM LXBASES WHERE ID=? AND USERID=?"),
           {id, dm.currentuserid});
    // When no row has this ID for this user, every parameter takes the program defaults from the
    // data module, and p.id is left unchanged.
    if (q.eof()) {
        q.close();
        setdefaultbaseparameters(p, dm.defaultfontname, dm.defaultcharset, dm.defaultbold,
                                 dm.defaultitalic, dm.defaultunderline);
        return;
    }
    // Each column name is the prefix plus a fixed suffix, so "SET1" + "FONTSIZE" gives
    // SET1FONTSIZE. The note font is read without a charset because the SELECT has no NOTECHARSET
    // column.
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
    // NOTECOLOR holds the note background. The note font's own colour comes from NOTEFONTCOLOR
    // through the lambda above.
    p.transcriptionbackground = q.field("TRANSCRIPTIONBACKGROUNDCOLOR").asinteger();
    p.notebackground = q.field("NOTECOLOR").asinteger();
    p.set1shortcuts = q.field("SET1DEFAULTSHORTCUTSID").asinteger();
    p.set2shortcuts = q.field("SET2DEFAULTSHORTCUTSID").asinteger();
    p.set1background = q.field("SET1BKGCOLOR").asinteger();
    p.set2background = q.field("SET2BKGCOLOR").asinteger();
    p.set1transparent = q.field("SET1BKGTRANSPARENT").asflag();
    p.set2transparent = q.field("SET2BKGTRANSPARENT").asflag();
    // p.id is set only on this path, after a row was found.
    p.id = id;
    q.close();
}

void getcurrentbaseparameters(TVdatamodule& dm, int id)
{
    getbaseparameters(dm, dm.currentbase, id);
}

namespace {

using Tcolumns = std::vector<std::pair<const char*, QVariant>>;

// The stored columns of a record, in the order of the INSERT's column list.
Tcolumns basecolumns(const TBaseParameters& p)
{
    // Flags are stored as the integers 1 and 0.
    auto flag = [](bool b) { return QVariant(b ? 1 : 0); };
    Tcolumns c = {
        {"USERID", p.user},       {"PARENTFOLDERID", p.folder}, {"NAME", p.name},
        {"SET1NAME", p.set1name}, {"SET2NAME", p.set2name},
    };
    auto font = [&](const TBaseFont& f, const char* color, const char* name, const char* charset,
                    const char* size, const char* bold, const char* italic, const char* underline) {
        c.emplace_back(color, f.color);
        c.emplace_back(name, f.name);
        // A null charset column name leaves the charset out; only the note font passes nullptr
        // here.
        if (charset) c.emplace_back(charset, f.charset);
        c.emplace_back(size, f.size);
        c.emplace_back(bold, flag(f.bold));
        c.emplace_back(italic, flag(f.italic));
        c.emplace_back(underline, flag(f.underline));
    };
    font(p.set1font, "SET1FONTCOLOR", "SET1FONTNAME", "SET1CHARSET", "SET1FONTSIZE", "SET1FONTBOLD",
         "SET1FONTITALICS", "SET1FONTUNDERSTROKE");
    font(p.set2font, "SET2FONTCOLOR", "SET2FONTNAME", "SET2CHARSET", "SET2FONTSIZE", "SET2FONTBOLD",
         "SET2FONTITALICS", "SET2FONTUNDERSTROKE");
    // The transcription font is listed by hand because its columns follow a different order from
    // the lambda's: size comes before charset and name.
    c.emplace_back("TRANSCRIPTIONFONTCOLOR", p.transcriptionfont.color);
    c.emplace_back("TRANSCRIPTIONFONTSIZE", p.transcriptionfont.size);
    c.emplace_back("TRANSCRIPTIONCHARSET", p.transcriptionfont.charset);
    c.emplace_back("TRANSCRIPTIONFONTNAME", p.transcriptionfont.name);
    c.emplace_back("TRANSCRIPTIONFONTBOLD", flag(p.transcriptionfont.bold));
    c.emplace_back("TRANSCRIPTIONFONTITALICS", flag(p.transcriptionfont.italic));
    c.emplace_back("TRANSCRIPTIONFONTUNDERSTROKE", flag(p.transcriptionfont.underline));
    c.emplace_back("TRANSCRIPTIONBACKGROUNDCOLOR", p.transcriptionbackground);
    c.emplace_back("NOTECOLOR", p.notebackground);
    font(p.notefont, "NOTEFONTCOLOR", "NOTEFONTNAME", nullptr, "NOTEFONTSIZE", "NOTEFONTBOLD",
         "NOTEFONTITALICS", "NOTEFONTUNDERSTROKE");
    c.emplace_back("SET1DEFAULTSHORTCUTSID", p.set1shortcuts);
    c.emplace_back("SET2DEFAULTSHORTCUTSID", p.set2shortcuts);
    c.emplace_back("SET1BKGCOLOR", p.set1background);
    c.emplace_back("SET2BKGCOLOR", p.set2background);
    c.emplace_back("SET1BKGTRANSPARENT", flag(p.set1transparent));
    c.emplace_back("SET2BKGTRANSPARENT", flag(p.set2transparent));
    return c;
}

} // namespace

int savebaseparameters(TVdatamodule& dm, TBaseParameters& p, int id)
{
    // Each pair gives one column name and one value at the same index, so names and values stay
    // aligned for both the INSERT and the UPDATE.
    const Tcolumns columns = basecolumns(p);
    QStringList names;
    SqlParams values;
    for (const auto& [name, value] : columns) {
        names << QString::fromLatin1(name);
        values << value;
    }
    // An id below 1 means the base is not stored yet; TBaseTree::save passes 0 for new records.
    if (id < 1) {
        // The session settings are not part of the record. A new base starts with groups
        // of 20 elements and errors drawn in red, as the sample bases do; a group of 0
        // elements would make its first session useless.
        names << QStringLiteral("ELEMENTSINGROUP") << QStringLiteral("ERRORFONTCOLOR");
        values << 20 << 255;
        QStringList marks;
        // One placeholder is added for each column name, including the two session columns
        // appended above.
        for (qsizetype i = 0; i < names.size(); ++i)
            marks << QStringLiteral("?");
        const int newid = dm.executeinsert(
            QStringLiteral("INSERT INTO LXBASES(") + names.join(QLatin1Char(',')) +
                QStringLiteral(") VALUES(") + marks.join(QLatin1Char(',')) + QStringLiteral(")"),
            values);
        // p.id changes only when the insert returns a positive id; newid is returned whatever its
        // value.
        if (newid > 0) p.id = newid;
        return newid;
    }
    // One statement, so that a failure leaves the row as it was.
    values << id << dm.currentuserid;
    // Joining with "=?," and adding a final "=?" gives
    // "USERID=?,PARENTFOLDERID=?,...,SET2BKGTRANSPARENT=?". The id and the user ID appended to
    // values fill the two WHERE placeholders, which come last. Any row count other than 1 returns
    // 0: either no row of this user has that ID, or the statement failed.
    if (dm.executeupdate(QStringLiteral("UPDATE LXBASES SET ") + names.join(QStringLiteral("=?,")) +
                             QStringLiteral("=? WHERE ID=? AND USERID=?"),
                         values) != 1)
        return 0;
    return id;
}

QString ownbasecondition(const QString& column)
{
    // For example, ownbasecondition() gives "BASEID IN (SELECT ID FROM LXBASES WHERE USERID=?)".
    // The caller must bind dm.currentuserid at that placeholder's position among its own
    // parameters.
    return column + QStringLiteral(" IN (SELECT ID FROM LXBASES WHERE USERID=?)");
}

bool isownbase(TVdatamodule& dm, int baseid)
{
    // A local query on dm.database is used here, so the data module's sharedquery1 is not touched.
    TMyDataSet q(dm.database);
    q.open(QStringLiteral("SELECT ID FROM LXBASES WHERE ID=? AND USERID=?"), {baseid, dm.currentuserid});
    const bool own = !q.eof();
    q.close();
    return own;
}

bool getbasesets(TVdatamodule& dm, int id, TBaseSets& s)
{
    TMyDataSet q(dm.database);
    q.open(QStringLiteral(
               "SELECT NAME,SET1NAME,SET2NAME,SET1FONTNAME,SET2FONTNAME,SET1CHARSET,SET2CHARSET,"
               "SET1DEFAULTSHORTCUTSID,SET2DEFAULTSHORTCUTSID,TRANSCRIPTIONFONTNAME,"
               "TRANSCRIPTIONCHARSET FROM LXBASES WHERE ID=? AND USERID=?"),
           {id, dm.currentuserid});
    if (q.eof()) return false;
    s.name = q.field("NAME").asstring();
    s.set1name = q.field("SET1NAME").asstring();
    s.set2name = q.field("SET2NAME").asstring();
    s.set1fontname = q.field("SET1FONTNAME").asstring();
    s.set2fontname = q.field("SET2FONTNAME").asstring();
    s.set1charset = q.field("SET1CHARSET").asinteger();
    s.set2charset = q.field("SET2CHARSET").asinteger();
    s.set1shortcuts = q.field("SET1DEFAULTSHORTCUTSID").asinteger();
    s.set2shortcuts = q.field("SET2DEFAULTSHORTCUTSID").asinteger();
    s.transcriptionfontname = q.field("TRANSCRIPTIONFONTNAME").asstring();
    s.transcriptioncharset = q.field("TRANSCRIPTIONCHARSET").asinteger();
    q.close();
    return true;
}

QString fontfacelabel(const TBaseFont& f)
{
    // For example, face Tahoma at size 20 with bold and italic set gives "Tahoma, 20pt [bold]
    // [Italic]".
    QString s = f.name + QStringLiteral(", ") + QString::number(f.size) + QStringLiteral("pt");
    if (f.bold) s += QStringLiteral(" [bold]");
    if (f.italic) s += QStringLiteral(" [Italic]");
    if (f.underline) s += QStringLiteral(" [Underline]");
    return s;
}

QString fontlabel(const TBaseFont& f, const QStringList& charsetnames,
                  const QList<int>& charsetnumbers)
{
    // indexOf gives -1 for a charset missing from the number table. The size check also covers a
    // name table shorter than the number table. Example: with numbers {0, 1} and a charset of 1,
    // the second name is used.
    const qsizetype i = charsetnumbers.indexOf(f.charset);
    return fontfacelabel(f) + QLatin1Char(' ') +
           (i >= 0 && i < charsetnames.size() ? charsetnames[i]
                                              : QStringLiteral("DEFAULT_CHARSET"));
}

QString fontlabel(const TBaseFont& f, const TVdatamodule& dm)
{
    return fontlabel(f, dm.charsetnames, dm.charsetnumbers);
}

QString checkbasenames(const QString& name, const QString& set1name, const QString& set2name)
{
    // The fields are checked in this order, so only the first empty one is reported; an empty
    // return means all three names are filled.
    if (name.isEmpty()) return QStringLiteral("Field 'Base name' cannot be empty");
    if (set1name.isEmpty()) return QStringLiteral("Field 'Set 1 - name' cannot be empty");
    if (set2name.isEmpty()) return QStringLiteral("Field 'Set 2 - name' cannot be empty");
    return {};
}

QList<int> charsetsforface(const TVdatamodule& dm, const QString& face)
{
    QList<int> r;
    // The charsets keep their table order, and a charset is listed only when
    // dm.fontsupportscharset accepts it for this face.
    for (int n : dm.charsetnumbers)
        if (dm.fontsupportscharset(face, n)) r << n;
    return r;
}

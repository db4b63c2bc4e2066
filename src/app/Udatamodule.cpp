#include "app/Udatamodule.h"

#include "app/accountshook.h"
#include "app/dblocation.h"
#include "app/lxdatetime.h"
#include "app/prompter.h"
#include "learning/learningoptionsdb.h"
#include "store/dbtext.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTextStream>
#include <filesystem>

namespace {

const char* const databasesettingsfile = "voreldb.ini";

struct DatabaseSettings {
    bool found = false;
    QString location;
    QString user = QStringLiteral("sysdba");
    QString password = QStringLiteral("quidnolph");
};

// voreldb.ini: the database location on the first line; optionally the user name and
// the password of the connection on the second and third.
DatabaseSettings readdatabasesettings(const QString& programdir)
{
    DatabaseSettings s;
    QFile f(QDir(programdir).filePath(QLatin1String(databasesettingsfile)));
    if (!f.open(QIODevice::ReadOnly)) return s;
    s.found = true;
    QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    for (QString& l : lines) l = l.trimmed();
    if (!lines.isEmpty()) s.location = lines[0];
    if (lines.size() > 1 && !lines[1].isEmpty()) s.user = lines[1];
    if (lines.size() > 2 && !lines[2].isEmpty()) s.password = lines[2];
    return s;
}

int colorsetting(const QString& value, int fallback)
{
    if (value == QLatin1String("0")) return fallback;
    bool ok = false;
    int v = value.trimmed().toInt(&ok);
    return ok ? v : fallback;
}

} // namespace

TVdatamodule::TVdatamodule(const QString& programdir, QObject* parent)
    : QObject(parent), programdir_(programdir),
      settings_(QDir(programdir).filePath(QStringLiteral("vorel.ini")))
{
    colornames = {"black", "maroon", "green", "olive", "navy",   "purple", "teal",   "gray",   "silver",
                  "red",   "lime",   "yellow", "blue", "fuchsia", "aqua",  "white", "default"};
    const int rgb[16][3] = {{0, 0, 0},     {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
                            {0, 0, 128},   {128, 0, 128}, {0, 128, 128}, {128, 128, 128},
                            {192, 192, 192}, {255, 0, 0}, {0, 255, 0},   {255, 255, 0},
                            {0, 0, 255},   {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
    for (const auto& c : rgb) colorvalues << (c[0] | (c[1] << 8) | (c[2] << 16));
    charsetnames = {"ANSI_CHARSET",     "DEFAULT_CHARSET",   "SYMBOL_CHARSET",     "MAC_CHARSET",
                    "SHIFTJIS_CHARSET", "HANGEUL_CHARSET",   "JOHAB_CHARSET",      "GB2312_CHARSET",
                    "CHINESEBIG5_CHARSET", "GREEK_CHARSET",  "TURKISH_CHARSET",    "VIETNAMESE_CHARSET",
                    "HEBREW_CHARSET",   "ARABIC_CHARSET",    "BALTIC_CHARSET",     "RUSSIAN_CHARSET",
                    "THAI_CHARSET",     "EASTEUROPE_CHARSET", "OEM_CHARSET"};
    charsetnumbers = {0, 1, 2, 77, 128, 129, 130, 134, 136, 161, 162, 163, 177, 178, 186, 204, 222, 238, 255};
    marknames = {"very good", "good", "average", "bad", "very bad"};
    setdefaultbaseparameters(currentbase, defaultfontname, defaultcharset, defaultbold,
                             defaultitalic, defaultunderline);
}

TVdatamodule::~TVdatamodule()
{
    sharedquery1.close();
    sharedquery2.close();
    sharedquery3.close();
}

bool TVdatamodule::create(AccountsHook& accounts)
{
    exitconfirmed = false;
    currentbaseid = 0;
    exitrequested = false;

    restorebackup();
    if (!openconnection()) {
        exitrequested = true;
        return false;
    }

    try {
        sharedquery1.open(QStringLiteral("SELECT ID FROM LXUSERS"));
        const bool nousers = sharedquery1.eof();
        sharedquery1.close();
        if (nousers) {
            if (const int id = accounts.createfirstuser(*this)) {
                currentuserid = id;
                writesetting(QStringLiteral("USERID"), QString::number(currentuserid));
            } else {
                exitrequested = true;
            }
        } else if (!accounts.login(*this)) {
            exitrequested = true;
        }
    } catch (const FbError& e) {
        prompter().notice(QStringLiteral("Larkspire"),
                          QStringLiteral("The database cannot be read:\n%1").arg(e.message()));
        exitrequested = true;
    }

    clockcheck();
    if (exitrequested) return false;

    setdefaultbaseparameters(currentbase, defaultfontname, defaultcharset, defaultbold,
                             defaultitalic, defaultunderline);
    readlooksettings();
    return true;
}

void TVdatamodule::restorebackup()
{
    const QString backup = readsetting(QStringLiteral("BACKUP"));
    if (backup == QLatin1String("0")) return;
    if (QFile::exists(backup)) {
        const DatabaseSettings s = readdatabasesettings(programdir_);
        if (!s.location.isEmpty() && !isserverlocation(s.location)) {
            namespace fs = std::filesystem;
            const fs::path target = QFile::encodeName(resolvedblocation(s.location, programdir_).localfile).toStdString();
            const fs::path partial = target.string() + ".restoring";
            std::error_code ec;
            // Copy beside the database first and then rename over it, so that a failed
            // copy leaves the database as it was.
            fs::copy_file(QFile::encodeName(backup).toStdString(), partial,
                          fs::copy_options::overwrite_existing, ec);
            if (!ec) fs::rename(partial, target, ec);
            if (ec) {
                std::error_code ignored;
                fs::remove(partial, ignored);
                prompter().notice(QStringLiteral("Larkspire"), QStringLiteral("Error Nr %1:").arg(ec.value()));
                prompter().notice(QStringLiteral("Larkspire"), QString::fromStdString(ec.message()));
            }
        }
    }
    writesetting(QStringLiteral("BACKUP"), QStringLiteral("0"));
}

bool TVdatamodule::openconnection()
{
    const DatabaseSettings s = readdatabasesettings(programdir_);
    if (!s.found) {
        prompter().notice(QStringLiteral("Larkspire"), QStringLiteral("The file voreldb.ini wasn't found !"));
        return false;
    }
    if (s.location.isEmpty()) {
        prompter().notice(QStringLiteral("Larkspire"),
                          QStringLiteral("The file voreldb.ini doesn't name a database !"));
        return false;
    }
    const DbLocation loc = resolvedblocation(s.location, programdir_);
    if (!loc.server && !QFile::exists(loc.localfile)) {
        prompter().notice(QStringLiteral("Larkspire"),
                          QStringLiteral("The database %1 wasn't found !").arg(loc.localfile));
        return false;
    }
    FbConnectOptions o;
    o.location = loc.location;
    o.user = s.user;
    o.password = s.password;
    try {
        database.open(o);
    } catch (const FbError& e) {
        prompter().notice(QStringLiteral("Larkspire"),
                          QStringLiteral("The database %1 cannot be opened:\n%2").arg(loc.location, e.message()));
        return false;
    }
    return true;
}

void TVdatamodule::clockcheck()
{
    QString last = readsetting(QStringLiteral("LASTLOG")).trimmed();
    last.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    double lastlog = last.toDouble(&ok);
    if (!ok) lastlog = 0;
    if (exitrequested || lastlog == 0 || Clock::nowvalue() >= lastlog) return;
    if (!showprompt(true, QStringLiteral("Larkspire detected that the time was moved back. It may cause some "
                                         "serious problems in working of the program. Do you really want to "
                                         "continue ?")))
        exitrequested = true;
}

void TVdatamodule::readlooksettings()
{
    hintsdisabled = readsetting(QStringLiteral("HINT")) == QLatin1String("1");
    tipsdisabled = readsetting(QStringLiteral("TIPS")) == QLatin1String("1");
    infofontcolor = colorsetting(readsetting(QStringLiteral("INFOFONTCOLOR")), 13209);
    infobackground = colorsetting(readsetting(QStringLiteral("INFOBACKGROUND")), 13105149);
}

bool TVdatamodule::isadministratorpassword(const QString& password) const
{
    const DatabaseSettings s = readdatabasesettings(programdir_);
    return s.found && s.password == password;
}

QString TVdatamodule::readsetting(const QString& key) const
{
    return settings_.read(key);
}

void TVdatamodule::writesetting(const QString& key, const QString& value)
{
    if (!settings_.write(key, value))
        qWarning("Larkspire: cannot write %s", qPrintable(settings_.path()));
}

bool TVdatamodule::executequery(const QString& sql, const SqlParams& params)
{
    try {
        database.execute(sql, params);
        return false;
    } catch (const FbError& e) {
        lasterror_ = e.message();
        showprompt(false, QStringLiteral("Executing query error - ") + sql);
        return true;
    }
}

QString TVdatamodule::inserttablename(const QString& sql)
{
    const QString upper = sql.toUpper();
    const qsizetype into = upper.indexOf(QLatin1String("INTO"));
    if (into < 0) return {};
    QString rest = upper.mid(into + 5).trimmed();
    qsizetype end = 0;
    while (end < rest.size() && rest[end] != QLatin1Char(' ') && rest[end] != QLatin1Char('(') &&
           !rest[end].isSpace())
        ++end;
    return rest.left(end);
}

int TVdatamodule::executeinsert(const QString& sql, const SqlParams& params)
{
    const QString table = inserttablename(sql);
    static const QRegularExpression selectform(QStringLiteral("\\bSELECT\\b"),
                                               QRegularExpression::CaseInsensitiveOption);
    try {
        FbTransaction tra(database);
        qint64 id = 0;
        if (selectform.match(sql).hasMatch()) {
            // INSERT ... SELECT may add several rows: the newest has the largest ID.
            database.execute(sql, params);
            FbStatement max(database, QStringLiteral("SELECT MAX(ID) AS MAXID FROM ") + table);
            max.open();
            if (max.fetch()) id = max.toint64(0);
            max.close();
        } else {
            FbStatement insert(database, sql + QStringLiteral(" RETURNING ID"));
            insert.execute(params);
            id = insert.toint64(0);
        }
        tra.commit();
        return static_cast<int>(id);
    } catch (const FbError& e) {
        lasterror_ = e.message();
        showprompt(false, QStringLiteral("Executing query error - ") + sql);
        return 0;
    }
}

int TVdatamodule::getmaxid(const QString& table)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*$"));
    if (!identifier.match(table).hasMatch()) return 0;
    sharedquery3.open(QStringLiteral("SELECT MAX(ID) AS MAXID FROM ") + table);
    const int id = sharedquery3.field("MAXID").asinteger();
    sharedquery3.close();
    return id;
}

QString TVdatamodule::quotetext(const QString& text)
{
    QString r = text;
    for (qsizetype i = r.size() - 1; i >= 0; --i)
        if (r[i] == QLatin1Char('\'')) r.insert(i, QLatin1Char('\''));
    return r;
}

QString TVdatamodule::floattosql(double value)
{
    QString s = QString::number(value, 'g', 15);
    const qsizetype comma = s.indexOf(QLatin1Char(','));
    if (comma >= 0) s[comma] = QLatin1Char('.');
    return s;
}

const QStringList& TVdatamodule::orphancleanupstatements()
{
    static const QStringList statements = {
        "DELETE FROM LXBASES WHERE USERID NOT IN (SELECT ID FROM LXUSERS)",
        "DELETE FROM LXELEMENTS WHERE BASEID NOT IN (SELECT ID FROM LXBASES)",
        "DELETE FROM LXLEARNINGOPTIONS WHERE BASEID NOT IN (SELECT ID FROM LXBASES)",
        "DELETE FROM LXLEARNINGRECORDS WHERE LEARNINGOPTIONSID NOT IN (SELECT ID FROM LXLEARNINGOPTIONS)",
        "DELETE FROM LXLOGS WHERE BASEID NOT IN (SELECT ID FROM LXBASES)",
        "DELETE FROM LXLOGS WHERE USERID NOT IN (SELECT ID FROM LXUSERS)",
        "DELETE FROM LXMAPPING WHERE USERID NOT IN (SELECT ID FROM LXUSERS)",
        "DELETE FROM LXSHORTCUTS WHERE MAPID NOT IN (SELECT ID FROM LXMAPPING)",
        "DELETE FROM LXRETAININGOPTIONS WHERE BASEID NOT IN (SELECT ID FROM LXBASES)",
        "DELETE FROM LXRETAININGRECORDS WHERE RETAININGOPTIONSID NOT IN (SELECT ID FROM LXRETAININGOPTIONS)",
        "DELETE FROM LXSTRUCTURE WHERE USERID NOT IN (SELECT ID FROM LXUSERS)",
    };
    return statements;
}

bool TVdatamodule::runorphancleanup(int from)
{
    bool failed = false;
    const QStringList& all = orphancleanupstatements();
    for (qsizetype i = std::max(1, from) - 1; i < all.size(); ++i) failed |= executequery(all[i]);
    return failed;
}

bool TVdatamodule::showprompt(bool question, const QString& text)
{
    return prompter().prompt(question, text);
}

int TVdatamodule::charsetnumber(const QString& name) const
{
    const qsizetype i = charsetnames.indexOf(name);
    return i < 0 ? -1 : charsetnumbers[i];
}

bool TVdatamodule::fontsupportscharset(const QString& face, int charset) const
{
    if (charset == 1) return true;
    if (!charsetnumbers.contains(charset)) return false;
    QFontDatabase::WritingSystem ws;
    switch (charset) {
    case 2: ws = QFontDatabase::Symbol; break;
    case 128: ws = QFontDatabase::Japanese; break;
    case 129:
    case 130: ws = QFontDatabase::Korean; break;
    case 134: ws = QFontDatabase::SimplifiedChinese; break;
    case 136: ws = QFontDatabase::TraditionalChinese; break;
    case 161: ws = QFontDatabase::Greek; break;
    case 163: ws = QFontDatabase::Vietnamese; break;
    case 177: ws = QFontDatabase::Hebrew; break;
    case 178: ws = QFontDatabase::Arabic; break;
    case 204: ws = QFontDatabase::Cyrillic; break;
    case 222: ws = QFontDatabase::Thai; break;
    default: ws = QFontDatabase::Latin; break; // ANSI, MAC, Turkish, Baltic, East Europe, OEM
    }
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
    return QFontDatabase::writingSystems(face).contains(ws);
}

void TVdatamodule::loadcurrentbase()
{
    getbaseparameters(*this, currentbase, currentbaseid);
    for (int direction = 0; direction < 2; ++direction) {
        learningoptions[direction] = loadlearningoptions(*this, currentbaseid, direction);
        retainingoptions[direction] = loadretainingoptions(*this, currentbaseid, direction);
    }
    set1map.load(*this, currentbase.set1shortcuts);
    set2map.load(*this, currentbase.set2shortcuts);
}

void TVdatamodule::writeexitsettings(const QList<int>& hintpositions, bool hintsoff)
{
    if (exitrequested) return;
    writesetting(QStringLiteral("BASEID"), QString::number(currentbaseid));
    writesetting(QStringLiteral("LASTLOG"), floattosql(Clock::nowvalue()));
    for (int i = 0; i < 5; ++i)
        writesetting(QStringLiteral("HINT%1ID").arg(i + 1),
                     QString::number(i < hintpositions.size() ? hintpositions[i] : 0));
    writesetting(QStringLiteral("HINTIDDISABLED"), hintsoff ? QStringLiteral("1") : QStringLiteral("0"));
}

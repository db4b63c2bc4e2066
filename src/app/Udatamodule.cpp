/*
 * Holds the database connection and the settings, and runs start-up. create() opens the database,
 * first restoring a requested backup, then asks the AccountsHook for a first user or a login,
 * checks the clock against the last exit and loads the look settings; exitrequested records any
 * refusal and later blocks writeexitsettings(). The connection's location, user and password come
 * from voreldb.ini, reread on each call that needs them, while other settings go through
 * settings_. The execute helpers turn an FbError into a prompt plus lasterror_ and signal failure
 * by their return value rather than by throwing.
 */
#include "app/Udatamodule.h"

#include "app/accountshook.h"
#include "app/databaserestore.h"
#include "app/dblocation.h"
#include "app/fontfaces.h"
#include "app/lxdatetime.h"
#include "app/prompter.h"
#include "learning/learningoptionsdb.h"
#include "learning/sessionplan.h"
#include "settings/backup.h"
#include "settings/looksettings.h"
#include "store/dbtext.h"
#include "store/schemaupgrade.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

#include <cmath>
#include <memory>

namespace {

const char* const databasesettingsfile = "voreldb.ini";

struct DatabaseSettings {
    bool found = false;
    QString location;
    QString user = FbConnectOptions().user;
    QString password = FbConnectOptions().password; // the server's default, for the connection only
    // The administrator's password: only the one the installation wrote on the third
    // line, never the default above.
    QString administratorpassword;
};

// voreldb.ini: the database location on the first line; optionally the user name and
// the password of the connection on the second and third. The password of the third
// line is also the administrator's password of the accounts dialogs.
DatabaseSettings readdatabasesettings(const QString& programdir)
{
    DatabaseSettings s;
    QFile f(QDir(programdir).filePath(QLatin1String(databasesettingsfile)));
    if (!f.open(QIODevice::ReadOnly)) return s;
    s.found = true;
    // Splitting on '\n' and trimming each line also drops a '\r' left by Windows line ends; an
    // empty file gives one empty line, so found is true with no location.
    QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    for (QString& l : lines) l = l.trimmed();
    if (!lines.isEmpty()) s.location = lines[0];
    // An empty second or third line keeps the server default, so a file holding only a location
    // connects with the defaults and leaves administratorpassword empty.
    if (lines.size() > 1 && !lines[1].isEmpty()) s.user = lines[1];
    if (lines.size() > 2 && !lines[2].isEmpty()) s.password = s.administratorpassword = lines[2];
    return s;
}

} // namespace

TVdatamodule::TVdatamodule(const QString& programdir, QObject* parent)
    : QObject(parent), programdir_(programdir),
      settings_(QDir(programdir).filePath(QStringLiteral("vorel.ini")))
{
    // colornames has seventeen entries against sixteen rows of rgb, so "default" gets no value in
    // colorvalues.
    colornames = {"black", "maroon", "green", "olive", "navy",   "purple", "teal",   "gray",   "silver",
                  "red",   "lime",   "yellow", "blue", "fuchsia", "aqua",  "white", "default"};
    const int rgb[16][3] = {{0, 0, 0},     {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
                            {0, 0, 128},   {128, 0, 128}, {0, 128, 128}, {128, 128, 128},
                            {192, 192, 192}, {255, 0, 0}, {0, 255, 0},   {255, 255, 0},
                            {0, 0, 255},   {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
    // Each colour is packed with red in the low byte and blue in the high one: maroon {128, 0, 0}
    // gives 128, navy {0, 0, 128} gives 128 << 16 = 8388608.
    for (const auto& c : rgb) colorvalues << (c[0] | (c[1] << 8) | (c[2] << 16));
    charsetnames = {"ANSI_CHARSET",     "DEFAULT_CHARSET",   "SYMBOL_CHARSET",     "MAC_CHARSET",
                    "SHIFTJIS_CHARSET", "HANGEUL_CHARSET",   "JOHAB_CHARSET",      "GB2312_CHARSET",
                    "CHINESEBIG5_CHARSET", "GREEK_CHARSET",  "TURKISH_CHARSET",    "VIETNAMESE_CHARSET",
                    "HEBREW_CHARSET",   "ARABIC_CHARSET",    "BALTIC_CHARSET",     "RUSSIAN_CHARSET",
                    "THAI_CHARSET",     "EASTEUROPE_CHARSET", "OEM_CHARSET"};
    charsetnumbers = charsettablenumbers();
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
    // Reset before anything else, since every failure path below only ever sets exitrequested to
    // true.
    exitconfirmed = false;
    currentbaseid = 0;
    exitrequested = false;

    if (!openwithrestore()) {
        exitrequested = true;
        return false;
    }

    try {
        sharedquery1.open(QStringLiteral("SELECT ID FROM LXUSERS"));
        // An empty LXUSERS means a fresh database: the hook must create the first user, who is
        // then logged in and remembered under USERID with no password prompt.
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

    // clockcheck() returns at once when exitrequested is set, so calling it before the early
    // return costs nothing; on a clean start it may itself set exitrequested.
    clockcheck();
    if (exitrequested) return false;

    setdefaultbaseparameters(currentbase, defaultfontname, defaultcharset, defaultbold,
                             defaultitalic, defaultunderline);
    readlooksettings();
    return true;
}

std::unique_ptr<Tdatabaserestore> TVdatamodule::restorebackup()
{
    const QString backup = readsetting(QStringLiteral("BACKUP"));
    // BACKUP holds "0" when no restore is waiting; any other value is used as the path of the
    // backup to restore.
    if (backup == QLatin1String("0")) return {};
    // The request goes first: one that stayed would replace the database at every start.
    if (!settings_.write(QStringLiteral("BACKUP"), QStringLiteral("0"))) {
        settingswarned_ = true;
        prompter().notice(QStringLiteral("Larkspire"),
                          QStringLiteral("The backup %1 was not restored, because the settings file %2 "
                                         "cannot be written (%3) and the restore would be repeated at "
                                         "every start. The database stays as it was !")
                              .arg(backup, settings_.path(), settings_.error()));
        return {};
    }
    const DatabaseSettings s = readdatabasesettings(programdir_);
    // No message here: openconnection() runs the same checks afterwards and reports the missing
    // file or location.
    if (!s.found || s.location.isEmpty()) return {}; // opening the connection says what is wrong
    if (isserverlocation(s.location)) {
        prompter().notice(QStringLiteral("Larkspire"),
                          QStringLiteral("The backup %1 was not restored, because the database is "
                                         "reached through a server (%2): only a database file on "
                                         "this computer can be replaced. The database stays as it was !")
                              .arg(backup, s.location));
        return {};
    }
    // replace() swaps in the backup; the object is returned so openwithrestore() can call keep()
    // or undo() once it knows whether the database opens.
    auto restore = std::make_unique<Tdatabaserestore>(
        backup, resolvedblocation(s.location, programdir_).localfile);
    if (!restore->replace()) {
        prompter().notice(QStringLiteral("Larkspire"), restore->problem());
        return {};
    }
    return restore;
}

bool TVdatamodule::openwithrestore()
{
    const std::unique_ptr<Tdatabaserestore> restore = restorebackup();
    if (!restore) return openconnection();
    QString problem;
    // The restored file is tried first, and keep() is called only after it opened and passed the
    // schema check.
    if (tryopen(problem)) {
        restore->keep();
        return true;
    }
    // When the restored file can't be opened, the old one is put back and opened as usual; if even
    // putting it back fails, start-up stops with both problems shown.
    if (!restore->undo()) {
        prompter().notice(QStringLiteral("Larkspire"),
                          QStringLiteral("The restored database cannot be opened (%1). %2")
                              .arg(problem, restore->problem()));
        return false;
    }
    prompter().notice(QStringLiteral("Larkspire"),
                      QStringLiteral("The backup was not restored, because the restored database "
                                     "cannot be opened (%1). The old database was put back !")
                          .arg(problem));
    return openconnection();
}

bool TVdatamodule::openconnection()
{
    QString problem;
    if (tryopen(problem)) return true;
    prompter().notice(QStringLiteral("Larkspire"), problem);
    return false;
}

// Rereads voreldb.ini and fails with a message in problem when the file, its location line or a
// local database file is missing; a server location is not checked for existence here.
bool TVdatamodule::connectoptions(FbConnectOptions& o, DbLocation& loc, QString& problem) const
{
    const DatabaseSettings s = readdatabasesettings(programdir_);
    if (!s.found) {
        problem = QStringLiteral("The file voreldb.ini wasn't found !");
        return false;
    }
    if (s.location.isEmpty()) {
        problem = QStringLiteral("The file voreldb.ini doesn't name a database !");
        return false;
    }
    loc = resolvedblocation(s.location, programdir_);
    if (!loc.server && !QFile::exists(loc.localfile)) {
        problem = QStringLiteral("The database %1 wasn't found !").arg(loc.localfile);
        return false;
    }
    o.location = loc.location;
    o.user = s.user;
    o.password = s.password;
    return true;
}

void TVdatamodule::openahead()
{
    // Only when create() will open the same database as it is now: no backup waits to
    // replace it, and it is a file on this computer (a server has no engine to start here).
    if (readsetting(QStringLiteral("BACKUP")) != QLatin1String("0")) return;
    FbConnectOptions o;
    DbLocation loc;
    QString problem;
    // A failing connectoptions() shows nothing here; create() reports the same problem when it
    // opens.
    if (connectoptions(o, loc, problem) && !loc.server) database.openahead(o);
}

// Expects problem to be empty on entry, because the final check treats any text in it as a
// refusal. On success the connection stays open; on a refused schema it is closed again.
bool TVdatamodule::tryopen(QString& problem)
{
    FbConnectOptions o;
    DbLocation loc;
    if (!connectoptions(o, loc, problem)) return false;
    try {
        database.open(o);
    } catch (const FbError& e) {
        problem = QStringLiteral("The database %1 cannot be opened:\n%2").arg(loc.location, e.message());
        return false;
    }
    if (!loc.server) {
        // A run that ended during a backup left the database in backup state.
        try {
            endleftbackupstate(database, loc.localfile);
        } catch (const FbError& e) {
            prompter().notice(QStringLiteral("Larkspire"),
                              QStringLiteral("The database was left in backup state by an earlier run "
                                             "and cannot leave it: %1")
                                  .arg(e.message()));
        }
    }
    // A database of an earlier version is brought up to date (all or nothing); one of a
    // later version is refused.
    const Tschemaupgrade upgrade = upgradeschema(database);
    // Only the newer and failed outcomes put text in problem; any other outcome leaves it empty
    // and the connection open.
    if (upgrade.outcome == Tschemaupgrade::newer)
        problem = QStringLiteral("The database %1 was made by a newer version of Larkspire (schema %2; this "
                                 "version knows schema %3 and earlier). It was not changed; open it with "
                                 "the newer version !")
                      .arg(loc.location)
                      .arg(upgrade.found)
                      .arg(upgrade.target);
    else if (upgrade.outcome == Tschemaupgrade::failed)
        problem = QStringLiteral("The database %1 could not be brought up to date for this version of Larkspire "
                                 "(from schema %2 to %3). Nothing in it was changed:\n%4")
                      .arg(loc.location)
                      .arg(upgrade.found)
                      .arg(upgrade.target)
                      .arg(upgrade.error);
    if (!problem.isEmpty()) {
        database.close();
        return false;
    }
    return true;
}

void TVdatamodule::clockcheck()
{
    // LASTLOG is written by writeexitsettings() through floattosql(); a comma is turned into a dot
    // so a value stored as "45000,5" still parses.
    QString last = readsetting(QStringLiteral("LASTLOG")).trimmed();
    last.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    double lastlog = last.toDouble(&ok);
    // Missing, unparsable or infinite text becomes 0, which skips the check, as does a requested
    // exit; only a current time earlier than the last exit asks whether to go on.
    if (!ok || !std::isfinite(lastlog)) lastlog = 0;
    if (exitrequested || lastlog == 0 || Clock::nowvalue() >= lastlog) return;
    if (!showprompt(true, QStringLiteral("Larkspire detected that the time was moved back. It may cause some "
                                         "serious problems in working of the program. Do you really want to "
                                         "continue ?")))
        exitrequested = true;
}

void TVdatamodule::readlooksettings()
{
    // Only the exact text "1" disables hints or tips; a missing entry leaves them on.
    hintsdisabled = readsetting(QStringLiteral("HINT")) == QLatin1String("1");
    tipsdisabled = readsetting(QStringLiteral("TIPS")) == QLatin1String("1");
    infofontcolor = colorsettingvalue(readsetting(QStringLiteral("INFOFONTCOLOR")), defaultinfofontcolor);
    infobackground = colorsettingvalue(readsetting(QStringLiteral("INFOBACKGROUND")), defaultinfobackground);
}

bool TVdatamodule::isadministratorpassword(const QString& password) const
{
    // The file is reread on each call, so an edit of its third line takes effect without a
    // restart; an empty set password never matches, not even an empty input.
    const QString set = readdatabasesettings(programdir_).administratorpassword;
    return !set.isEmpty() && set == password;
}

bool TVdatamodule::administratorpasswordset() const
{
    return !readdatabasesettings(programdir_).administratorpassword.isEmpty();
}

QString TVdatamodule::databaselocation() const
{
    return readdatabasesettings(programdir_).location;
}

QString TVdatamodule::databasesettingspath() const
{
    return QDir(programdir_).filePath(QLatin1String(databasesettingsfile));
}

QString TVdatamodule::readsetting(const QString& key) const
{
    return settings_.read(key);
}

bool TVdatamodule::writesetting(const QString& key, const QString& value)
{
    return writesettings({{key, value}});
}

bool TVdatamodule::writesettings(const QList<std::pair<QString, QString>>& entries)
{
    if (settings_.write(entries)) return true;
    // Said once a run: every later write fails the same way.
    if (!settingswarned_) {
        settingswarned_ = true;
        showprompt(false, QStringLiteral("The settings cannot be saved in the file %1 (%2): the last "
                                         "user, the current base and the time of the last exit will "
                                         "not be remembered !")
                              .arg(settings_.path(), settings_.error()));
    }
    return false;
}

bool TVdatamodule::executequery(const QString& sql, const SqlParams& params)
{
    // Returns true on failure, the reverse of a success flag: renameuser() and setuserpassword()
    // negate it, deleteuser() chains it with ||.
    return executeupdate(sql, params) < 0;
}

int TVdatamodule::executeupdate(const QString& sql, const SqlParams& params)
{
    try {
        // The engine's count of affected rows; -1 is kept for a caught FbError, after lasterror_
        // has its text and the failing SQL was shown.
        return static_cast<int>(database.execute(sql, params));
    } catch (const FbError& e) {
        lasterror_ = e.message();
        showprompt(false, QStringLiteral("Executing query error - ") + sql);
        return -1;
    }
}

// Takes the word after the first "INTO" of the upper-cased text: for "INSERT INTO LXUSERS
// (LOGIN,PASS) VALUES(?,?)", mid(into + 5) gives "LXUSERS (LOGIN,PASS)...", and the scan stops at
// the space, giving "LXUSERS"; without INTO the result is empty.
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
        // A plain insert gets its id by appending RETURNING ID; the SELECT form instead reads the
        // table's largest ID, within the same transaction as the insert.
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
        // As in executeupdate(), the error text goes to lasterror_ and the SQL is shown; 0 is
        // returned in place of an id, which createuser() passes on as its failure value.
        lasterror_ = e.message();
        showprompt(false, QStringLiteral("Executing query error - ") + sql);
        return 0;
    }
}

int TVdatamodule::getmaxid(const QString& table)
{
    // The table name is pasted into the SQL text, so only a plain identifier is accepted:
    // "LXUSERS" passes, while "LX USERS" or "LXUSERS;" return 0 with no query run.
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
    // Walking backwards keeps each insertion from shifting the characters still to be visited;
    // "it's" becomes "it''s".
    for (qsizetype i = r.size() - 1; i >= 0; --i)
        if (r[i] == QLatin1Char('\'')) r.insert(i, QLatin1Char('\''));
    return r;
}

QString TVdatamodule::floattosql(double value)
{
    // Fifteen significant digits in 'g' form, so 45000.123456 stays "45000.123456"; any comma
    // becomes a dot so the text reads as an SQL number.
    QString s = QString::number(value, 'g', 15);
    const qsizetype comma = s.indexOf(QLatin1Char(','));
    if (comma >= 0) s[comma] = QLatin1Char('.');
    return s;
}

const QStringList& TVdatamodule::orphancleanupstatements()
{
    // Ordered parents before children: each statement removes rows whose owner an earlier one may
    // just have removed, such as bases of missing users, then elements of missing bases, then
    // learning records of missing learning options.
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
    // from is 1-based and anything below 1 counts as 1; from = 2 starts at index 1, the LXELEMENTS
    // statement. Every remaining statement runs even after one fails, and the result is true if
    // any failed.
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
    // charsetnames and charsetnumbers are read as parallel lists, so a name's index picks its
    // number; an unknown name gives -1.
    return i < 0 ? -1 : charsetnumbers[i];
}

bool TVdatamodule::fontsupportscharset(const QString& face, int charset) const
{
    return charsetnumbers.contains(charset) && faceofferscharset(face, charset);
}

void TVdatamodule::loadcurrentbase()
{
    getbaseparameters(*this, currentbase, currentbaseid);
    for (int direction = 0; direction < 2; ++direction) {
        learningoptions[direction] = loadlearningoptions(*this, currentbaseid, direction);
        retainingoptions[direction] = loadretainingoptions(*this, currentbaseid, direction);
    }
    learningdirection = readlearningdirection(*this, currentbaseid);
    set1map.load(*this, currentbase.set1shortcuts);
    set2map.load(*this, currentbase.set2shortcuts);
}

void TVdatamodule::writeexitsettings(const QList<int>& hintpositions, bool hintsoff)
{
    // A run that ended with a refused login, a failed open or a clock refusal writes nothing, so
    // the base and last exit time of the previous good run stay.
    if (exitrequested) return;
    QList<std::pair<QString, QString>> entries = {
        {QStringLiteral("BASEID"), QString::number(currentbaseid)},
        {QStringLiteral("LASTLOG"), floattosql(Clock::nowvalue())}};
    // Five entries are always written, HINT1ID to HINT5ID, with positions beyond hintpositions
    // written as 0; everything goes in one writesettings() call, so a failure warns only once.
    for (int i = 0; i < 5; ++i)
        entries.append({QStringLiteral("HINT%1ID").arg(i + 1),
                        QString::number(i < hintpositions.size() ? hintpositions[i] : 0)});
    entries.append({QStringLiteral("HINTIDDISABLED"), hintsoff ? QStringLiteral("1") : QStringLiteral("0")});
    writesettings(entries);
}

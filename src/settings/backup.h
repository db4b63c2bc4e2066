// Backup and restore of the whole database.
//
// A backup is a copy of the database file (".lkb", itself a plain database file) made
// while the program stays connected: the database is put in backup state (changes go to
// its ".delta" file meanwhile), the file is copied to a temporary file beside the
// target, the backup state ends, the copy is fixed up with Firebird's nbackup and opened,
// and only then does it take the target's name. Failure or Cancel leaves no partial file
// and an older target as it was.
//
// A restore is only requested here: the file is checked (a scratch copy of it is opened
// and must hold the program's tables) and stored under BACKUP; the next start-up puts it
// in the database's place (TVdatamodule::openwithrestore).
#pragma once

#include <QDate>
#include <QString>

#include <functional>

class FbDatabase;
class TVdatamodule;

// "lark" + year, month and day + ".lkb": lark20080105.lkb for 5 January 2008.
QString backupfilename(const QDate& day);
// The name the backup chooser proposes: today's (Clock).
QString proposedbackupname();

// Backup and restore work on a database file reached directly: the location (the first
// line of voreldb.ini) is not empty and names no server. The database file of such a
// location, "" when it has none.
bool backupavailable(const QString& location);
QString backupdatabasefile(const QString& location, const QString& programdir);
// The database file of the running program, "" when backup and restore are unavailable.
QString backupdatabasefile(const TVdatamodule& dm);

// The outcome of a backup.
enum class Tbackupoutcome { saved, cancelled, failed };
struct Tbackupresult {
    Tbackupoutcome outcome = Tbackupoutcome::failed;
    QString problem; // failed: why, as part of a sentence
};

// Told how far the copy is (bytes copied, bytes in all) after each piece; returning
// false cancels the backup.
using Tbackupprogress = std::function<bool(qint64 copied, qint64 total)>;

// Copies the database file that live is connected to into target (see above).
Tbackupresult backupdatabase(FbDatabase& live, const QString& databasefile, const QString& target,
                             const Tbackupprogress& progress = {});
// The sentence for the learner about a backup's outcome ("" after Cancel).
QString backupreport(const Tbackupresult& result, const QString& target);

// Firebird's nbackup program, "" when it is not installed.
QString nbackupprogram();
// Ends the backup state of a copy made while its database was in backup state
// (nbackup -F). False, with why, when it cannot.
bool fixupcopy(const QString& path, QString* why = nullptr);

// A backup state left behind by a run that ended during a backup: ended (its changes
// are merged back). True when there was one. Throws FbError when it cannot be ended.
bool endleftbackupstate(FbDatabase& db);
// The same for the database file on this computer, read only when its ".delta" file
// shows that the state may be left.
bool endleftbackupstate(FbDatabase& db, const QString& databasefile);

// --- restore

// Whether users other than the logged-in one keep their work in the database.
bool otherusersexist(TVdatamodule& dm);
// Why path cannot be restored, as a sentence for the learner; "" when it can.
QString restorerefusal(const QString& path);
// Stores path under BACKUP for the next start. False (the learner is told) when the
// settings file cannot be written: nothing will be restored.
bool requestrestore(TVdatamodule& dm, const QString& path);

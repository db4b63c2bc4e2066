// TVdatamodule: the one object every window reaches. It owns the database connection,
// the shared query objects, the SQL and settings helpers and the state of the session
// (who is logged in, which base is current).
#pragma once

#include "app/dblocation.h"
#include "app/mydataset.h"
#include "app/settingsfile.h"
#include "charinput/tmap.h"
#include "knowledge/baseparameters.h"
#include "learning/learningoptions.h"
#include "store/fbdatabase.h"

#include <QList>
#include <QObject>
#include <QStringList>

#include <memory>
#include <utility>

class AccountsHook;
class Tdatabaserestore;

class TVdatamodule : public QObject {
    Q_OBJECT
public:
    // programdir: the folder of voreldb.ini, vorel.ini and the delivered files.
    explicit TVdatamodule(const QString& programdir, QObject* parent = nullptr);
    ~TVdatamodule() override;

    // The creation sequence: restore a pending backup, open the connection, log a user
    // in, check the clock, read the look settings. False when the program must end
    // (exitrequested is then set; nothing was written to the settings but BACKUP).
    bool create(AccountsHook& accounts);

    // Opens the connection named by voreldb.ini. False (after saying why) when the
    // file is missing or the database cannot be opened.
    bool openconnection();
    // Starts opening the database on another thread, for create() to take over, so that
    // the engine starts while the windows get ready. Does nothing when create() would open
    // something else first (a backup to restore) or the database is a server's.
    void openahead();
    // The start-up restore and the connection: when BACKUP names a file, the database
    // file is replaced by it (see Tdatabaserestore: checked first, the old one put back
    // when the new one does not open, every failure said), BACKUP is reset, then the
    // connection is opened. False when no database could be opened.
    bool openwithrestore();

    // --- settings file (vorel.ini), read once and kept in memory
    QString readsetting(const QString& key) const;
    // False when the file cannot be written; the learner is told once a run, with the
    // file and the system's reason.
    bool writesetting(const QString& key, const QString& value);
    bool writesettings(const QList<std::pair<QString, QString>>& entries);

    // --- SQL helpers. Values are bound to the "?" placeholders in order.
    // Runs one statement that returns no rows. False on success; true on failure,
    // after showing "Executing query error - " and the statement.
    bool executequery(const QString& sql, const SqlParams& params = {});
    // Runs an UPDATE or DELETE and returns the number of rows it changed; -1 on failure,
    // reported as executequery reports it.
    int executeupdate(const QString& sql, const SqlParams& params = {});
    // Runs an INSERT and returns the identifier of the new row, 0 on failure.
    int executeinsert(const QString& sql, const SqlParams& params = {});
    // Largest ID of a table, 0 when it is empty.
    int getmaxid(const QString& table);
    static QString quotetext(const QString& text);
    static QString floattosql(double value);
    // The table an INSERT statement writes to (the word after INTO), upper case.
    static QString inserttablename(const QString& sql);
    // The eleven statements that remove rows whose parent has gone, in their order.
    static const QStringList& orphancleanupstatements();
    // Runs statements from..11; true when any of them failed (each failure is reported).
    bool runorphancleanup(int from = 1);

    // --- dialogs and fonts
    bool showprompt(bool question, const QString& text);
    bool fontsupportscharset(const QString& face, int charset) const;
    int charsetnumber(const QString& name) const; // -1 when not a charset name

    // Loads everything that depends on the current base.
    void loadcurrentbase();

    // Program end: BASEID, LASTLOG, the five hint positions and HINTIDDISABLED.
    void writeexitsettings(const QList<int>& hintpositions, bool hintsoff);

    const QString& programdir() const { return programdir_; }
    // Whether password is the administrator's password: the password on the third line
    // of voreldb.ini. Without one there is no administrator's password and nothing is.
    bool isadministratorpassword(const QString& password) const;
    bool administratorpasswordset() const;
    QString databasesettingspath() const; // voreldb.ini
    // The database location: the first line of voreldb.ini, "" when it is missing.
    QString databaselocation() const;
    // The message of the last failed statement (the server's words).
    const QString& lasterror() const { return lasterror_; }

    FbDatabase database;
    TMyDataSet sharedquery1{database};
    TMyDataSet sharedquery2{database};
    TMyDataSet sharedquery3{database};
    // The read of a shortcut set (Tmap::load), kept prepared: sets load whenever a base
    // becomes current or an editor opens.
    TMyDataSet mapquery{database};

    int currentuserid = 0;
    int currentbaseid = 0;
    TBaseParameters currentbase; // parameters of the current base
    // Algorithm options of the current base, by direction (0: set 1 -> set 2).
    Tlearningoptions learningoptions[2];
    Tretainingoptions retainingoptions[2];
    // Shortcut sets of the current base's set 1 and set 2 (mapid 0: none).
    Tmap set1map;
    Tmap set2map;

    // The next learning session, as the learning start dialog chose it (learningdirection
    // also follows the base made current).
    int sessionkind = 0; // 0 new material, 1 outstanding, 2 repetitions
    int learningdirection = 0;
    bool writingmode = false;
    bool onlyselecteditems = false;
    bool errorsound = false;
    int errorfontcolor = 255; // 0x00BBGGRR
    int elementsingroup = 20;
    QList<int> selectedids; // the selection, in list order

    bool exitrequested = false;
    bool exitconfirmed = false;
    bool sessionrunning = false;
    bool homekeysactive = false;
    bool hintsdisabled = false;
    bool tipsdisabled = false;
    // The element editor's transcription and sound rows: shown or not, for the run.
    bool transcriptionshown = false;
    bool soundshown = false;
    int infofontcolor = 13209;
    int infobackground = 13105149;

    // Font of new bases (recorded by the login dialogs).
    QString defaultfontname = QStringLiteral("Tahoma");
    int defaultcharset = 0;
    bool defaultbold = false;
    bool defaultitalic = false;
    bool defaultunderline = false;

    QStringList colornames;  // 16 colours and "default"
    QList<int> colorvalues;  // 16 values, 0x00BBGGRR
    QStringList charsetnames;
    QList<int> charsetnumbers;
    QStringList marknames;

private:
    std::unique_ptr<Tdatabaserestore> restorebackup();
    bool tryopen(QString& problem);
    bool connectoptions(FbConnectOptions& options, DbLocation& location, QString& problem) const;
    void clockcheck();
    void readlooksettings();

    QString programdir_;
    SettingsFile settings_;
    bool settingswarned_ = false;
    QString lasterror_;
};

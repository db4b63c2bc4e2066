/*
 * Backs up the live database by copying its file while the database is held in backup state, and
 * records a restore request for the next start. backupdatabase checks the target against the
 * database and its .delta file, opens the database file, creates a hidden temporary file beside
 * the target, begins backup state through Tbackupstate, copies with copypieces, ends the state,
 * flushes, runs nbackup -F on the copy through fixupcopy, checks that the copy opens, and only
 * then renames it to the target. Tpartfile and Tfd clean up on each early return, so a failed or
 * cancelled backup removes the temporary file and leaves an existing target as it was.
 * endleftbackupstate ends a backup state left by a run that stopped during a copy.
 */
#include "settings/backup.h"

#include "app/databaserestore.h"
#include "app/dblocation.h"
#include "app/lxdatetime.h"
#include "app/Udatamodule.h"
#include "store/fbdatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

QString backupfilename(const QDate& day)
{
    // Each field is zero-padded, so 5 January 2008 gives lark20080105.lkb; the year is padded to
    // four digits, so year 987 would give 0987.
    return QStringLiteral("lark%1%2%3.lkb")
        .arg(day.year(), 4, 10, QLatin1Char('0'))
        .arg(day.month(), 2, 10, QLatin1Char('0'))
        .arg(day.day(), 2, 10, QLatin1Char('0'));
}

QString proposedbackupname()
{
    return backupfilename(Clock::now().date());
}

bool backupavailable(const QString& location)
{
    // A location of only spaces counts as empty; for the rest, the server check decides.
    return !location.trimmed().isEmpty() && !isserverlocation(location);
}

QString backupdatabasefile(const QString& location, const QString& programdir)
{
    // Returning an empty name here lets callers treat "" as unavailable without calling
    // backupavailable again.
    if (!backupavailable(location)) return {};
    return resolvedblocation(location, programdir).localfile;
}

QString backupdatabasefile(const TVdatamodule& dm)
{
    return backupdatabasefile(dm.databaselocation(), dm.programdir());
}

namespace {

QString systemreason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QByteArray nativename(const QString& path)
{
    return QFile::encodeName(path);
}

// The path a name will have once its folder's links are resolved (the file itself need
// not exist).
QString resolvedpath(const QString& path)
{
    const QFileInfo info(path);
    // An existing file is resolved fully, the file itself included. Otherwise only its folder is
    // resolved and the name is appended. When even the folder does not exist, the plain absolute
    // path is used.
    if (info.exists()) return info.canonicalFilePath();
    const QString folder = info.absoluteDir().canonicalPath();
    return folder.isEmpty() ? info.absoluteFilePath() : QDir(folder).filePath(info.fileName());
}

// Whether two names lead to one file (links included).
bool samefile(const QString& a, const QString& b)
{
    struct stat sa {};
    struct stat sb {};
    // Device and inode numbers identify the file whichever name or link leads to it. When either
    // name cannot be stat'ed, for example a target that does not exist yet, the resolved paths are
    // compared instead.
    if (::stat(nativename(a).constData(), &sa) == 0 && ::stat(nativename(b).constData(), &sb) == 0)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    return resolvedpath(a) == resolvedpath(b);
}

// The backup state of the database, ended whatever happens.
class Tbackupstate {
public:
    explicit Tbackupstate(FbDatabase& db) : db_(db) {}
    // The destructor ends the state on every early return from backupdatabase, so a cancelled or
    // failed copy does not leave the database in backup state. Its error is dropped then.
    ~Tbackupstate() { end(); }
    void begin()
    {
        db_.execute(QStringLiteral("ALTER DATABASE BEGIN BACKUP"));
        // on_ is set only after the statement succeeded, so a begin that throws leaves nothing for
        // end to undo.
        on_ = true;
    }
    bool end()
    {
        if (!on_) return true;
        // on_ is cleared before the attempt, so a failed END BACKUP is not tried again by the
        // destructor.
        on_ = false;
        try {
            db_.execute(QStringLiteral("ALTER DATABASE END BACKUP"));
            return true;
        } catch (const FbError& e) {
            error_ = e.message().trimmed();
            return false;
        }
    }
    const QString& error() const { return error_; }

private:
    FbDatabase& db_;
    bool on_ = false;
    QString error_;
};

// A file descriptor closed when it goes.
class Tfd {
public:
    explicit Tfd(int fd = -1) : fd_(fd) {}
    ~Tfd() { close(); }
    Tfd(const Tfd&) = delete;
    Tfd& operator=(const Tfd&) = delete;
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    int close()
    {
        int r = 0;
        // The result is 0 when nothing was open. The descriptor is forgotten even when ::close
        // fails, so it is never closed twice.
        if (fd_ >= 0) r = ::close(fd_);
        fd_ = -1;
        return r;
    }

private:
    int fd_;
};

// The temporary file beside the target, removed unless it was kept.
class Tpartfile {
public:
    ~Tpartfile()
    {
        // A non-empty path means the file was created and not renamed. keep() clears the path
        // after the rename, so the finished backup is not removed.
        if (!path_.isEmpty()) ::unlink(nativename(path_).constData());
    }
    // Creates it; -1 (errno set) when it cannot be.
    int create(const QString& target)
    {
        const QFileInfo info(target);
        // For the target /home/a/x.lkb this gives /home/a/.x.lkb.part-XXXXXX. The file is hidden
        // and sits in the target's folder, so the final rename stays on one file system.
        QByteArray name = nativename(info.absolutePath() + QStringLiteral("/.") + info.fileName() +
                                     QStringLiteral(".part-XXXXXX"));
        // mkostemp replaces the six X in place with unique characters and creates the file
        // exclusively. The name is kept only when that worked.
        const int fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd >= 0) path_ = QFile::decodeName(name);
        return fd;
    }
    const QString& path() const { return path_; }
    void keep() { path_.clear(); }

private:
    QString path_;
};

// Copies in to out piece by piece, telling progress after each piece. 0 when done,
// an errno value on failure, -1 when cancelled.
int copypieces(int in, int out, qint64 total, const Tbackupprogress& progress)
{
    // copy_file_range is asked for at most 16 MiB per call, so progress is told about every 16
    // MiB. The fallback path below reads 1 MiB at a time.
    constexpr size_t piece = 16 * 1024 * 1024;
    qint64 copied = 0;
    bool kernelcopy = true;
    std::vector<char> buffer;
    for (;;) {
        ssize_t n = -1;
        if (kernelcopy) {
            n = ::copy_file_range(in, nullptr, out, nullptr, piece, 0);
            // These errors mean the kernel copy does not work for this pair of files. Both paths
            // pass no offsets and so use and advance the descriptors' own file offsets. The read
            // and write path therefore goes on exactly where the kernel copy stopped.
            if (n < 0 && (errno == EXDEV || errno == ENOSYS || errno == EINVAL ||
                          errno == EOPNOTSUPP || errno == EBADF)) {
                // Not on these file systems: plain reads and writes from here on.
                kernelcopy = false;
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return errno;
        } else {
            if (buffer.empty()) buffer.resize(1024 * 1024);
            n = ::read(in, buffer.data(), buffer.size());
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return errno;
            // write may take fewer bytes than asked for, so the loop writes the rest of the piece
            // before the next read.
            for (ssize_t written = 0; written < n;) {
                const ssize_t w = ::write(out, buffer.data() + written, size_t(n - written));
                if (w < 0 && errno == EINTR) continue;
                if (w < 0) return errno;
                written += w;
            }
        }
        // A zero return from either path means the end of the database file.
        if (n == 0) return 0;
        copied += n;
        // total comes from fstat before the copy. If the file turns out larger, copied is passed
        // as total, so the share never goes above 100%.
        if (progress && !progress(copied, std::max(total, copied))) return -1;
    }
}

Tbackupresult failed(const QString& problem)
{
    return {Tbackupoutcome::failed, problem};
}

} // namespace

QString nbackupprogram()
{
    // The PATH search comes first; the fixed folders are searched only when it finds nothing.
    QString found = QStandardPaths::findExecutable(QStringLiteral("nbackup"));
    if (found.isEmpty())
        found = QStandardPaths::findExecutable(
            QStringLiteral("nbackup"),
            {QStringLiteral("/usr/bin"), QStringLiteral("/usr/sbin"), QStringLiteral("/opt/firebird/bin")});
    return found;
}

bool fixupcopy(const QString& path, QString* why)
{
    const auto fail = [why](const QString& text) {
        if (why) *why = text;
        return false;
    };
    const QString program = nbackupprogram();
    if (program.isEmpty())
        return fail(QStringLiteral("Firebird's nbackup program wasn't found (it comes with the "
                                   "package firebird3.0-utils)"));
    // An argument list, no shell; an absolute path can never be taken for an option.
    QProcess nbackup;
    nbackup.setProcessChannelMode(QProcess::MergedChannels);
    nbackup.start(program, {QStringLiteral("-F"), QFileInfo(path).absoluteFilePath()});
    // Waits at most 30 s for nbackup to start.
    if (!nbackup.waitForStarted(30000))
        return fail(QStringLiteral("nbackup could not be started (%1)").arg(nbackup.errorString()));
    // Waits at most 10 minutes for it to finish. A run that takes longer is killed and waited on
    // for up to 5 s more.
    if (!nbackup.waitForFinished(600000)) {
        nbackup.kill();
        nbackup.waitForFinished(5000);
        return fail(QStringLiteral("nbackup did not finish"));
    }
    if (nbackup.exitStatus() != QProcess::NormalExit || nbackup.exitCode() != 0) {
        // The channels were merged, so this holds both standard output and standard error.
        // simplified folds the lines into one so they fit into the sentence.
        const QString said = QString::fromLocal8Bit(nbackup.readAll()).simplified();
        return fail(QStringLiteral("nbackup could not fix up the copy (%1)")
                        .arg(said.isEmpty() ? QStringLiteral("exit code %1").arg(nbackup.exitCode()) : said));
    }
    return true;
}

Tbackupresult backupdatabase(FbDatabase& live, const QString& databasefile, const QString& target,
                             const Tbackupprogress& progress)
{
    // The target is checked before anything is opened, so a wrong choice changes nothing. samefile
    // also catches a link that leads to the database.
    if (samefile(target, databasefile))
        return failed(QStringLiteral("it is the database itself"));
    // The second test catches a .delta file that does not exist yet, by comparing resolved names.
    if (samefile(target, databasefile + QStringLiteral(".delta")) ||
        resolvedpath(target) == resolvedpath(databasefile) + QStringLiteral(".delta"))
        return failed(QStringLiteral("it is the file that keeps the database's changes during a backup"));
    if (QFileInfo(target).isDir()) return failed(QStringLiteral("it is a folder"));
    if (live.activetransaction())
        return failed(QStringLiteral("a change to the database is still in progress"));

    // The database file is opened before backup state begins. fstat on this descriptor later gives
    // the size used for progress.
    Tfd in(::open(nativename(databasefile).constData(), O_RDONLY | O_CLOEXEC));
    if (!in.valid())
        return failed(QStringLiteral("the database %1 cannot be read (%2)").arg(databasefile, systemreason(errno)));
    Tpartfile part;
    // A failed create gives -1, which Tfd treats as invalid, and errno still holds mkostemp's
    // reason for the message.
    Tfd out(part.create(target));
    if (!out.valid()) return failed(systemreason(errno));

    {
        // The inner block bounds the backup state. Leaving it through any return ends the state
        // through the destructor, before the copy is flushed or checked.
        Tbackupstate state(live);
        try {
            state.begin();
        } catch (const FbError& e) {
            return failed(QStringLiteral("the database cannot be put in backup state (%1)").arg(e.message().trimmed()));
        }
        // Now the database file stands still: every change goes to its ".delta" file.
        struct stat st {};
        // total is 0 when fstat fails. The first progress call lets Cancel stop the backup before
        // any byte is copied.
        const qint64 total = ::fstat(in.get(), &st) == 0 ? qint64(st.st_size) : 0;
        if (progress && !progress(0, total)) return {Tbackupoutcome::cancelled, {}};
        const int copied = copypieces(in.get(), out.get(), total, progress);
        // copypieces returns -1 for Cancel and a positive errno value for a failure.
        if (copied < 0) return {Tbackupoutcome::cancelled, {}};
        if (copied > 0) return failed(systemreason(copied));
        // end() reports failure instead of throwing, so its reason reaches the learner. The
        // destructor then finds nothing left to end.
        if (!state.end())
            return failed(QStringLiteral("the database cannot leave its backup state (%1); it will "
                                         "at the next start")
                              .arg(state.error()));
    }
    // The copy's data must be on disk and its descriptor closed before nbackup opens the file.
    if (::fsync(out.get()) != 0 || out.close() != 0) return failed(systemreason(errno));

    QString why;
    // The copy was taken in backup state and keeps that state until nbackup -F clears it. Only
    // after that is it opened as a database.
    if (!fixupcopy(part.path(), &why)) return failed(why);
    if (!isprogramdatabase(part.path(), &why, Tdatabasecheck::quick))
        return failed(QStringLiteral("the copy does not open as a database of Larkspire (%1)").arg(why));
    // rename replaces an existing target in one step, so the target's name holds either the old
    // backup or the new one, never a partial copy.
    if (::rename(nativename(part.path()).constData(), nativename(target).constData()) != 0)
        return failed(systemreason(errno));
    // After the rename the temporary name is gone; keep() stops Tpartfile's destructor from
    // unlinking it.
    part.keep();
    // The new name lasts a crash too.
    Tfd folder(::open(nativename(QFileInfo(target).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // Syncing the folder makes the new directory entry durable. A failure here does not fail the
    // backup.
    if (folder.valid()) ::fsync(folder.get());
    return {Tbackupoutcome::saved, {}};
}

QString backupreport(const Tbackupresult& result, const QString& target)
{
    switch (result.outcome) {
    case Tbackupoutcome::saved:
        return QStringLiteral("The backup of the database was saved to the file %1 .").arg(target);
    case Tbackupoutcome::failed:
        return QStringLiteral("The backup couldn't be saved to the file %1, because %2 ! Nothing was "
                              "written.")
            .arg(target, result.problem);
    // Cancel gives an empty sentence, which runbackup takes to mean there is nothing to tell.
    case Tbackupoutcome::cancelled: break;
    }
    return {};
}

bool endleftbackupstate(FbDatabase& db)
{
    int state = 0;
    {
        FbStatement q(db, QStringLiteral("SELECT MON$BACKUP_STATE FROM MON$DATABASE"));
        q.open();
        // When no row comes back, state stays 0 and counts as no backup state.
        if (q.fetch()) state = int(q.toint64(0));
    }
    // 1: the database file stands still and changes go to the ".delta" file.
    if (state != 1) return false;
    // Throws FbError when END BACKUP fails; the caller must handle it.
    db.execute(QStringLiteral("ALTER DATABASE END BACKUP"));
    return true;
}

bool endleftbackupstate(FbDatabase& db, const QString& databasefile)
{
    // The state lasts as long as the database's ".delta" file lies beside it (beside the
    // file a link leads to, where Firebird keeps it). Without one the state is not read:
    // reading it takes a snapshot of the monitoring tables, the dearest step of opening.
    const QString delta = QStringLiteral(".delta");
    // canonicalFilePath is empty when the file does not exist, and then only the .delta beside the
    // given name is checked.
    const QString canonical = QFileInfo(databasefile).canonicalFilePath();
    if (!QFile::exists(databasefile + delta) &&
        (canonical.isEmpty() || !QFile::exists(canonical + delta)))
        return false;
    return endleftbackupstate(db);
}

bool otherusersexist(TVdatamodule& dm)
{
    // The parameter is the logged-in user's id. FIRST 1 stops at the first other user found.
    FbStatement q(dm.database, QStringLiteral("SELECT FIRST 1 ID FROM LXUSERS WHERE ID<>?"));
    q.open({dm.currentuserid});
    return q.fetch();
}

QString restorerefusal(const QString& path)
{
    QString why;
    // why becomes the reason placed after "because" in the sentence.
    if (isrestorabledatabase(path, &why)) return {};
    return QStringLiteral("The file %1 can't be restored, because %2 !").arg(path, why);
}

bool requestrestore(TVdatamodule& dm, const QString& path)
{
    // The path is only stored here; the file is put in place at the next start.
    if (dm.writesetting(QStringLiteral("BACKUP"), path)) return true;
    dm.showprompt(false, QStringLiteral("The backup %1 will not be restored, because the settings "
                                        "file cannot be written. Larkspire goes on with the database "
                                        "as it is !")
                             .arg(path));
    return false;
}

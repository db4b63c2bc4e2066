#include "app/databaserestore.h"

#include "store/fbdatabase.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The tables every database of the program has had from the start; newer ones are added
// by the upgrade at start-up, so an older backup lacks them and is still a database of
// the program.
const QStringList& programtables()
{
    static const QStringList tables = {
        "LXUSERS",         "LXSTRUCTURE",       "LXBASES",           "LXELEMENTS",
        "LXLEARNINGOPTIONS", "LXLEARNINGRECORDS", "LXRETAININGOPTIONS", "LXRETAININGRECORDS",
        "LXLOGS",          "LXMAPPING",         "LXSHORTCUTS"};
    return tables;
}

fs::path nativepath(const QString& path)
{
    return fs::path(QFile::encodeName(path).toStdString());
}

QString systemerror(const std::error_code& ec)
{
    return QStringLiteral("Error Nr %1: %2").arg(ec.value()).arg(QString::fromStdString(ec.message()));
}

bool fail(QString* why, const QString& text)
{
    if (why) *why = text;
    return false;
}

// Writes what the system holds of a file, or of a folder's list of names, to the disk.
void syncpath(const fs::path& path, std::error_code& ec)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) ec.assign(errno, std::generic_category());
    if (fd >= 0) ::close(fd);
}

// A name beside path that no file has yet: path.old, path.old2, ...
QString freename(const QString& path, const QString& suffix)
{
    QString name = path + suffix;
    for (int n = 2; QFileInfo::exists(name) || QFileInfo(name).isSymLink(); ++n)
        name = path + suffix + QString::number(n);
    return name;
}

} // namespace

bool isprogramdatabase(const QString& path, QString* why, Tdatabasecheck check)
{
    if (!QFileInfo(path).isFile()) return fail(why, QStringLiteral("it is not a file"));
    FbDatabase db;
    FbConnectOptions o;
    o.location = path;
    try {
        db.open(o);
    } catch (const FbError& e) {
        return fail(why, QStringLiteral("it cannot be opened as a database: %1").arg(e.message().trimmed()));
    }
    try {
        QStringList present;
        {
            FbStatement q(db, QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
                                             "WHERE RDB$SYSTEM_FLAG = 0"));
            q.open();
            while (q.fetch()) present << QString::fromUtf8(q.tobytes(0)).toUpper();
        }
        QStringList missing;
        for (const QString& t : programtables())
            if (!present.contains(t)) missing << t;
        if (!missing.isEmpty())
            return fail(why, QStringLiteral("it lacks the table(s) %1 of Larkspire").arg(missing.join(QStringLiteral(", "))));
        // A file cut short: pages the database lists lie beyond its end.
        {
            FbStatement q(db, QStringLiteral("SELECT (SELECT MAX(RDB$PAGE_NUMBER) FROM RDB$PAGES), "
                                             "MON$PAGES FROM MON$DATABASE"));
            q.open();
            if (q.fetch() && q.toint64(0) >= q.toint64(1))
                return fail(why, QStringLiteral("it is incomplete: it ends at page %1 of at least %2")
                                     .arg(q.toint64(1))
                                     .arg(q.toint64(0) + 1));
        }
        // Each table is read, so that a damaged file is found now and not after it has
        // taken the database's place.
        for (const QString& t : programtables()) {
            FbStatement q(db, check == Tdatabasecheck::full ? QStringLiteral("SELECT COUNT(*) FROM ") + t
                                                            : QStringLiteral("SELECT FIRST 1 1 FROM ") + t);
            q.open();
            q.fetch();
        }
    } catch (const FbError& e) {
        return fail(why, QStringLiteral("it cannot be read: %1").arg(e.message().trimmed()));
    }
    return true;
}

bool isrestorabledatabase(const QString& path, QString* why)
{
    if (!QFileInfo(path).isFile())
        return fail(why, QFileInfo::exists(path) ? QStringLiteral("it is not a file")
                                                 : QStringLiteral("the file wasn't found"));
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return fail(why, QStringLiteral("no scratch copy can be made: %1").arg(scratch.errorString()));
    const QString copy = scratch.filePath(QStringLiteral("check.fdb"));
    std::error_code ec;
    fs::copy_file(nativepath(path), nativepath(copy), ec);
    if (!ec)
        fs::permissions(nativepath(copy), fs::perms::owner_read | fs::perms::owner_write,
                        fs::perm_options::add, ec);
    if (ec) return fail(why, QStringLiteral("it cannot be copied (%1)").arg(systemerror(ec)));
    return isprogramdatabase(copy, why);
}

Tdatabaserestore::Tdatabaserestore(QString backup, QString target)
    : backup_(std::move(backup)), target_(std::move(target))
{
}

Tdatabaserestore::~Tdatabaserestore()
{
    if (replaced_) undo();
}

bool Tdatabaserestore::replace()
{
    problem_.clear();
    const auto refuse = [this](const QString& reason) {
        problem_ = QStringLiteral("The backup %1 was not restored, because %2. The database stays "
                                  "as it was !")
                       .arg(backup_, reason);
        return false;
    };
    if (!QFileInfo::exists(backup_)) return refuse(QStringLiteral("the file wasn't found"));
    const bool hadtarget = QFileInfo::exists(target_);
    if (hadtarget && !QFileInfo(target_).isFile())
        return refuse(QStringLiteral("the database %1 is not a file").arg(target_));

    // The copy is checked where it will be used, in the database's own folder.
    const QString scratch = freename(target_, QStringLiteral(".restoring"));
    std::error_code ec;
    const auto dropscratch = [&] {
        std::error_code ignored;
        fs::remove(nativepath(scratch), ignored);
    };
    fs::copy_file(nativepath(backup_), nativepath(scratch), ec);
    // A backup kept read-only gives a read-only copy, which the database engine would not
    // open for writing.
    if (!ec)
        fs::permissions(nativepath(scratch), fs::perms::owner_read | fs::perms::owner_write,
                        fs::perm_options::add, ec);
    // On the disk before it takes the database's place: after a crash the database is
    // the old one or the whole new one.
    if (!ec) syncpath(nativepath(scratch), ec);
    if (ec) {
        dropscratch();
        return refuse(QStringLiteral("it cannot be copied beside the database (%1)").arg(systemerror(ec)));
    }
    QString why;
    if (!isprogramdatabase(scratch, &why, Tdatabasecheck::quick)) {
        dropscratch();
        return refuse(QStringLiteral("it is not a Larkspire database: %1").arg(why));
    }
    if (hadtarget) {
        fs::permissions(nativepath(scratch), fs::status(nativepath(target_)).permissions(),
                        fs::perm_options::replace, ec);
        if (ec) {
            dropscratch();
            return refuse(QStringLiteral("the database's permissions cannot be given to it (%1)")
                              .arg(systemerror(ec)));
        }
        // The old database stays under a second name until the new one has opened; a
        // hard link keeps it without copying and leaves the database's name in place all
        // the time.
        kept_ = freename(target_, QStringLiteral(".old"));
        fs::create_hard_link(nativepath(target_), nativepath(kept_), ec);
        if (ec) {
            ec.clear();
            fs::copy_file(nativepath(target_), nativepath(kept_), ec);
        }
        if (ec) {
            std::error_code ignored;
            fs::remove(nativepath(kept_), ignored);
            kept_.clear();
            dropscratch();
            return refuse(QStringLiteral("the database cannot be kept beside it (%1)").arg(systemerror(ec)));
        }
    }
    fs::rename(nativepath(scratch), nativepath(target_), ec);
    if (!ec) {
        std::error_code ignored; // the rename is done; a folder that cannot be synced keeps it all the same
        syncpath(nativepath(target_).parent_path(), ignored);
    }
    if (ec) {
        std::error_code ignored;
        if (!kept_.isEmpty()) fs::remove(nativepath(kept_), ignored);
        kept_.clear();
        dropscratch();
        return refuse(QStringLiteral("it cannot take the database's place (%1)").arg(systemerror(ec)));
    }
    replaced_ = true;
    return true;
}

void Tdatabaserestore::keep()
{
    if (!replaced_) return;
    replaced_ = false;
    std::error_code ignored;
    if (!kept_.isEmpty()) fs::remove(nativepath(kept_), ignored);
}

bool Tdatabaserestore::undo()
{
    if (!replaced_) return true;
    replaced_ = false;
    std::error_code ec;
    if (kept_.isEmpty())
        fs::remove(nativepath(target_), ec);
    else
        fs::rename(nativepath(kept_), nativepath(target_), ec);
    if (ec) {
        problem_ = QStringLiteral("The old database cannot be put back (%1): it is kept as %2 !")
                       .arg(systemerror(ec), kept_);
        return false;
    }
    return true;
}

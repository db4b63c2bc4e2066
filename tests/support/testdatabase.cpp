/*
 * Gives tests a temporary folder holding a copy of the template database, a data module opened on
 * it, a prompter that records what it is shown and answers from scripted lists, and a clock fixed
 * at a given moment. TestFolder copies the template and writes a voreldb.ini that names the local
 * file. TestDatabase opens its module on that folder, and ScriptedPrompter and FixedClock install
 * themselves when built and clear themselves when destroyed.
 */
#include "support/testdatabase.h"

#include "app/lxdatetime.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTest>
#include <stdexcept>

TestFolder::TestFolder()
{
    // Any failure throws, so a folder never exists without its database copy.
    if (!dir_.isValid()) throw std::runtime_error("cannot create a temporary folder");
    if (!QFile::copy(QStringLiteral(LARKSPIRE_TEMPLATE_DB), databasefile()))
        throw std::runtime_error("cannot copy the template database " LARKSPIRE_TEMPLATE_DB);
    // Makes the copy readable and writable by its owner, so the database can be written even when
    // the template file is read-only.
    QFile::setPermissions(databasefile(), QFile::ReadOwner | QFile::WriteOwner);
    // By default the ini names the database file by relative name. Server tests overwrite this
    // with a server location.
    writefile(QStringLiteral("voreldb.ini"), "larkspire.fdb\n");
}

void TestFolder::writefile(const QString& name, const QByteArray& content) const
{
    QFile f(file(name));
    // Truncate makes a second write replace the earlier content instead of overwriting only its
    // start.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw std::runtime_error("cannot write test file");
    f.write(content);
}

QByteArray TestFolder::readfile(const QString& name) const
{
    QFile f(file(name));
    // A missing or unreadable file yields an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// dm_ is built from folder_.path(), so folder_ must already be constructed when this initialiser
// runs.
TestDatabase::TestDatabase() : dm_(std::make_unique<TVdatamodule>(folder_.path()))
{
    if (!dm_->openconnection()) throw std::runtime_error("cannot open the test database");
}

int TestDatabase::adduser(const QString& login)
{
    // The stored PASS is the hex MD5 digest of an empty byte array.
    const QString digest =
        QString::fromLatin1(QCryptographicHash::hash(QByteArray(), QCryptographicHash::Md5).toHex());
    return dm_->executeinsert(QStringLiteral("INSERT INTO LXUSERS(LOGIN,PASS) VALUES(?,?)"), {login, digest});
}

int TestDatabase::addbase(int user, int id)
{
    // With an explicit id, executequery returns true on failure, so this yields 0 on failure and
    // the given id on success. Otherwise executeinsert returns the new row's id.
    if (id > 0)
        return dm_->executequery(QStringLiteral("INSERT INTO LXBASES(ID,USERID,PARENTFOLDERID,NAME) VALUES(?,?,0,?)"),
                                 {id, user, QStringLiteral("base %1").arg(id)})
                   ? 0
                   : id;
    return dm_->executeinsert(QStringLiteral("INSERT INTO LXBASES(USERID,PARENTFOLDERID,NAME) VALUES(?,0,?)"),
                              {user, QStringLiteral("base")});
}

ScriptedPrompter::ScriptedPrompter() : previous_(&prompter())
{
    setprompter(this);
}

ScriptedPrompter::~ScriptedPrompter()
{
    setprompter(nullptr);
}

bool ScriptedPrompter::prompt(bool question, const QString& text)
{
    // Every text is recorded, and questions are recorded a second time. A notice-style prompt
    // always returns true, while questions take the scripted answers in order and return false
    // once none are left.
    shown << text;
    if (question) questions << text;
    if (!question) return true;
    return answers.isEmpty() ? false : answers.takeFirst();
}

void ScriptedPrompter::notice(const QString& title, const QString& text)
{
    shown << title + QStringLiteral(": ") + text;
}

QString ScriptedPrompter::openfilename(const QString& caption, const QString& filter,
                                       const QString& defaultsuffix, const QString& startfolder)
{
    // The first field tells a save dialog (true) from an open dialog (false). Both choosers hand
    // out the scripted file names in order, then an empty string.
    choosers.append({false, caption, filter, defaultsuffix, startfolder, QString()});
    return filenames.isEmpty() ? QString() : filenames.takeFirst();
}

QString ScriptedPrompter::savefilename(const QString& caption, const QString& filter,
                                       const QString& defaultsuffix, const QString& startfolder,
                                       const QString& proposedname)
{
    choosers.append({true, caption, filter, defaultsuffix, startfolder, proposedname});
    return filenames.isEmpty() ? QString() : filenames.takeFirst();
}

QColor ScriptedPrompter::choosecolor(const QColor& initial)
{
    // Records the colour offered and returns the next scripted one, or an invalid QColor once the
    // list is empty.
    colorsoffered << initial;
    return colors.isEmpty() ? QColor() : colors.takeFirst();
}

bool ScriptedPrompter::openexternal(const QUrl& url)
{
    opened << url.toString();
    // openworks decides whether opening the URL counts as having worked.
    return openworks;
}

FixedClock::FixedClock(const QDateTime& now)
{
    // The clock stays fixed at now until this object is destroyed.
    Clock::setnow(now);
}

FixedClock::~FixedClock()
{
    // A null QDateTime is passed back to Clock when the fixed clock goes away.
    Clock::setnow(QDateTime());
}

// Putting a backup in the place of the database file, without ever losing the database:
// the backup is first copied beside the database and that copy is opened and searched
// for the program's tables; only then does it replace the database, whose old file stays
// beside it until the new one has opened, and comes back on any failure.
//
//   Tdatabaserestore r(backup, databasefile);
//   if (!r.replace()) say(r.problem());              // nothing was changed
//   else if (!open()) { r.undo(); say(...); }         // the old database is back
//   else r.keep();                                   // the old file goes
#pragma once

#include <QString>

// How far a database file is read to tell whether it is sound.
enum class Tdatabasecheck {
    full,  // every row of the program's tables (a damaged file is found before it is used)
    quick, // the tables, their first rows and the database's own page list against the
           // file's length: for a file checked in full before, or just made from a sound one
};

// Whether the database file at path opens and holds the program's tables. why: what is
// wrong when it does not. The file is opened as it stands (it may be written to).
bool isprogramdatabase(const QString& path, QString* why = nullptr,
                       Tdatabasecheck check = Tdatabasecheck::full);

// Whether the file at path can be restored: a scratch copy of it, in a temporary
// folder, is a database of the program. The file itself is only read.
bool isrestorabledatabase(const QString& path, QString* why = nullptr);

class Tdatabaserestore {
public:
    Tdatabaserestore(QString backup, QString target);
    // An undecided replacement is undone.
    ~Tdatabaserestore();
    Tdatabaserestore(const Tdatabaserestore&) = delete;
    Tdatabaserestore& operator=(const Tdatabaserestore&) = delete;

    // Checks a copy of the backup made beside the target (quickly: the file was checked in
    // full when the restore was requested) and puts it in the target's place, with the
    // target's permissions; the old file is kept as keptfile(). False, with problem() set
    // and the target as it was, when anything fails.
    bool replace();
    // The new database has opened: the old file is removed.
    void keep();
    // Puts the old database back in place of the new one. False (problem() says why)
    // when it cannot; the old file then stays where keptfile() names it.
    bool undo();

    // What went wrong, as a sentence for the learner ("" when nothing did).
    const QString& problem() const { return problem_; }
    // Where the old database is kept while the new one is tried.
    const QString& keptfile() const { return kept_; }

private:
    QString backup_;
    QString target_;
    QString kept_;
    QString problem_;
    bool replaced_ = false;
};

// Test fixtures shared by every test.
#pragma once

#include "app/Udatamodule.h"
#include "app/prompter.h"

#include <QList>
#include <QStringList>
#include <QUrl>
#include <QTemporaryDir>
#include <memory>

// A program folder of its own in a temporary directory, holding a fresh copy of the
// delivered database and a voreldb.ini naming it.
class TestFolder {
public:
    TestFolder();
    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.filePath(name); }
    QString databasefile() const { return file(QStringLiteral("larkspire.fdb")); }
    void writefile(const QString& name, const QByteArray& content) const;
    QByteArray readfile(const QString& name) const;

private:
    QTemporaryDir dir_;
};

// A data module on a TestFolder with its connection open and nobody logged in yet.
// Use adduser() and set currentuserid as the test needs.
class TestDatabase {
public:
    TestDatabase();
    TVdatamodule& dm() { return *dm_; }
    const TestFolder& folder() const { return folder_; }
    // Inserts a user (password digest of "") and returns its id.
    int adduser(const QString& login);
    // Inserts a base of the user, with the given id when id > 0 (pick ids no other base
    // of the test gets from the table's own numbering), and returns its id.
    int addbase(int user, int id = 0);

private:
    TestFolder folder_;
    std::unique_ptr<TVdatamodule> dm_;
};

// Answers prompts from a script and records what was shown. Installs itself for its
// lifetime. Unscripted questions are answered with Cancel.
class ScriptedPrompter : public Prompter {
public:
    ScriptedPrompter();
    ~ScriptedPrompter() override;

    bool prompt(bool question, const QString& text) override;
    void notice(const QString& title, const QString& text) override;
    QString openfilename(const QString& caption, const QString& filter, const QString& defaultsuffix,
                         const QString& startfolder) override;
    QString savefilename(const QString& caption, const QString& filter, const QString& defaultsuffix,
                         const QString& startfolder, const QString& proposedname) override;
    QColor choosecolor(const QColor& initial) override;
    bool openexternal(const QUrl& url) override;

    // What a file chooser was opened with.
    struct Chooser {
        bool save = false;
        QString caption, filter, defaultsuffix, startfolder, proposedname;
    };

    QList<bool> answers;     // next answers to prompt(), taken from the front
    QStringList filenames;   // next file chooser results, taken from the front
    QList<QColor> colors;    // next colour chooser results (none left: cancelled)
    QStringList shown;       // every text shown, in order (notices as "title: text")
    QStringList questions;   // the texts of prompt(question = true)
    QList<Chooser> choosers; // every file chooser opened, in order
    QList<QColor> colorsoffered; // the colour each colour chooser started at
    QStringList opened;      // every address handed to the system, in order
    bool openworks = true;   // what openexternal answers

private:
    Prompter* previous_;
};

// Sets Clock's "now" for its lifetime.
class FixedClock {
public:
    explicit FixedClock(const QDateTime& now);
    ~FixedClock();
};

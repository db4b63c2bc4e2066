// TVFbackupprogress: the window shown while a backup copies the database, with the
// share copied so far and "Cancel".
#pragma once

#include "mainwindow/ui/Uchrome.h"
#include "settings/backup.h"

class QLabel;

class TVFbackupprogress : public TVchromedialog {
    Q_OBJECT
public:
    TVFbackupprogress(TVdatamodule& dm, const QString& target, QWidget* parent = nullptr);

    // The backup's progress hook: shows how far the copy is, lets the window take the
    // learner's clicks, and answers false once "Cancel" was pressed.
    bool step(qint64 copied, qint64 total);
    bool cancelled() const { return cancelled_; }

    QLabel* VLfile = nullptr;
    TVprogressbar* VIprogress = nullptr;
    TVlistboxbutton* VLBcancel = nullptr;

    // The close image and Escape cancel too; the window stays until the copy has stopped.
    void reject() override { cancelled_ = true; }

private:
    bool cancelled_ = false;
};

// Runs the backup of the database into target behind the progress window and tells
// the learner its outcome (nothing after Cancel).
Tbackupresult runbackup(TVdatamodule& dm, const QString& databasefile, const QString& target,
                        QWidget* parent);

/*
 * Plays sound files through one media player, made on the first play and reused for every later
 * one. Failures go to the data module's prompt and to the failed signal. reported_ is cleared on
 * each play so that each attempt reports at most once.
 */
#include "mainwindow/ui/soundplayer.h"

#include "app/Udatamodule.h"
#include "mainwindow/ui/mediaplayer.h"

#include <QFileInfo>

Tsoundplayer::Tsoundplayer(TVdatamodule& dm, QObject* parent) : QObject(parent), dm_(dm)
{
    setObjectName(QStringLiteral("Vmediaplayer"));
}

Tsoundplayer::~Tsoundplayer() = default;

bool Tsoundplayer::ensureplayer()
{
    if (player_) return true;
    player_ = newmediaplayer();
    if (!player_) return false;
    // The player is owned by this object, so the callback that uses this goes with it.
    player_->failed = [this] {
        if (reported_) return; // one message per attempt
        player_->stop();
        report();
    };
    return true;
}

void Tsoundplayer::report()
{
    reported_ = true;
    emit failed();
    dm_.showprompt(false, QStringLiteral("Program cannot play the sound !"));
}

bool Tsoundplayer::play(const QString& path)
{
    const QString file = path.trimmed();
    if (file.isEmpty()) return false;
    if (!QFileInfo(file).isFile()) {
        dm_.showprompt(false, QStringLiteral("The path to the sound is improper !"));
        return false;
    }
    // Cleared before ensureplayer() so that a module that cannot be loaded is reported as well.
    reported_ = false;
    if (!ensureplayer()) {
        report();
        return false;
    }
    // Ends any sound still playing before its source is replaced.
    player_->stop();
    player_->setsource(QFileInfo(file).absoluteFilePath());
    player_->play();
    return true;
}

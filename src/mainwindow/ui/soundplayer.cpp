#include "mainwindow/ui/soundplayer.h"

#include "app/Udatamodule.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>

Tsoundplayer::Tsoundplayer(TVdatamodule& dm, QObject* parent) : QObject(parent), dm_(dm) {}

void Tsoundplayer::ensureplayer() {
    if (player_) return;
    player_ = new QMediaPlayer(this);
    player_->setObjectName(QStringLiteral("Vmediaplayer"));
    output_ = new QAudioOutput(this);
    player_->setAudioOutput(output_);
    connect(player_, &QMediaPlayer::errorOccurred, this,
            [this](QMediaPlayer::Error error, const QString&) {
                if (error == QMediaPlayer::NoError || reported_) return;
                reported_ = true; // one message per attempt
                player_->stop();
                emit failed();
                dm_.showprompt(false, QStringLiteral("Program cannot play the sound !"));
            });
    connect(player_, &QMediaPlayer::mediaStatusChanged, this,
            [this](QMediaPlayer::MediaStatus status) {
                if (status == QMediaPlayer::InvalidMedia && !reported_) {
                    reported_ = true;
                    emit failed();
                    dm_.showprompt(false, QStringLiteral("Program cannot play the sound !"));
                }
            });
}

bool Tsoundplayer::play(const QString& path) {
    const QString file = path.trimmed();
    if (file.isEmpty()) return false;
    if (!QFileInfo(file).isFile()) {
        dm_.showprompt(false, QStringLiteral("The path to the sound is improper !"));
        return false;
    }
    ensureplayer();
    reported_ = false;
    player_->stop();
    player_->setSource(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()));
    player_->play();
    return true;
}

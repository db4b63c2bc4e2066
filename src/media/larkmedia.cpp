// The media module: the player of sound files on Qt Multimedia (see
// mainwindow/ui/mediaplayer.h). Only this module links Qt Multimedia.
#include "mainwindow/ui/mediaplayer.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>

namespace {

// A Tmediaplayer built on one QMediaPlayer that plays through its own QAudioOutput; failures reach
// the failed callback, which is called only when it is set.
class Qtmediaplayer final : public Tmediaplayer {
public:
    Qtmediaplayer()
    {
        player_.setAudioOutput(&output_);
        // Failures are reported by two routes: a playback error other than NoError, and a media
        // status of InvalidMedia. One bad file may therefore call failed twice. Both connections
        // use player_ as their context, so they end when the player is destroyed.
        QObject::connect(&player_, &QMediaPlayer::errorOccurred, &player_,
                         [this](QMediaPlayer::Error error, const QString&) {
                             if (error != QMediaPlayer::NoError && failed) failed();
                         });
        QObject::connect(&player_, &QMediaPlayer::mediaStatusChanged, &player_,
                         [this](QMediaPlayer::MediaStatus status) {
                             if (status == QMediaPlayer::InvalidMedia && failed) failed();
                         });
    }

    void setsource(const QString& file) override
    {
        // The argument is a local path, which is turned into a file URL.
        player_.setSource(QUrl::fromLocalFile(file));
    }
    void play() override { player_.play(); }
    void stop() override { player_.stop(); }
    bool haserror() const override { return player_.error() != QMediaPlayer::NoError; }

private:
    QAudioOutput output_;
    QMediaPlayer player_; // after its output: destroyed first
};

} // namespace

// Exported with C linkage so that it can be looked up by name. The caller takes the player created
// with new.
extern "C" Q_DECL_EXPORT Tmediaplayer* larkspire_newmediaplayer()
{
    return new Qtmediaplayer;
}

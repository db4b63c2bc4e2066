// Plays an element's sound file and says when it cannot.
#pragma once

#include <QObject>
#include <QPointer>

class QMediaPlayer;
class QAudioOutput;
class TVdatamodule;

class Tsoundplayer : public QObject {
    Q_OBJECT
public:
    explicit Tsoundplayer(TVdatamodule& dm, QObject* parent = nullptr);

    // Plays the file at path (trimmed). An empty path does nothing; a file that does not
    // exist gives "The path to the sound is improper !"; a file the player cannot open or
    // play gives "Program cannot play the sound !" (when the player reports it).
    // Returns true when playing was started.
    bool play(const QString& path);
    QMediaPlayer* player() const { return player_; }

signals:
    void failed();

private:
    void ensureplayer();

    TVdatamodule& dm_;
    QMediaPlayer* player_ = nullptr;
    QAudioOutput* output_ = nullptr;
    bool reported_ = false;
};

// Plays an element's sound file and says when it cannot: the main window's hidden media
// player ("Vmediaplayer"), which the learning page plays through as well.
#pragma once

#include <memory>
#include <QObject>

class TVdatamodule;
class Tmediaplayer;

class Tsoundplayer : public QObject {
    Q_OBJECT
public:
    explicit Tsoundplayer(TVdatamodule& dm, QObject* parent = nullptr);
    ~Tsoundplayer() override;

    // Plays the file at path (trimmed). An empty path does nothing; a file that does not
    // exist gives "The path to the sound is improper !"; a file the player cannot open or
    // play gives "Program cannot play the sound !" (when the player reports it, and when
    // the media module cannot be loaded). Returns true when playing was started.
    bool play(const QString& path);

signals:
    void failed();

private:
    bool ensureplayer();
    void report();

    TVdatamodule& dm_;
    std::unique_ptr<Tmediaplayer> player_;
    bool reported_ = false;
};

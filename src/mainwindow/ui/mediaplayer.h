// A player of sound files, made by the media module (larkmedia.so, beside the program).
// The module is built on Qt Multimedia, which brings the system's audio libraries with
// it; the program loads it the first time it plays a sound, so that none of them is
// loaded while the program starts.
#pragma once

#include <functional>
#include <memory>
#include <QString>

class Tmediaplayer {
public:
    virtual ~Tmediaplayer() = default;

    // Takes the file to play (an absolute path) and reports at once when the player cannot
    // open it: haserror() is then true.
    virtual void setsource(const QString& file) = 0;
    virtual void play() = 0;
    virtual void stop() = 0;
    virtual bool haserror() const = 0;

    // Called on the main thread when the player reports an error or finds the file is no
    // sound it can play (during setsource() or later, while it plays).
    std::function<void()> failed;
};

// What the media module exports: a new player, owned by the caller.
extern "C" {
using Tnewmediaplayer = Tmediaplayer* (*)();
}
inline constexpr const char* mediamoduleentry = "larkspire_newmediaplayer";

// A new player, or nullptr when the media module cannot be loaded (the reason goes to the
// program's log). The module is looked for beside the program, then in the build's bin
// folder (where the tests and the benchmarks find it).
std::unique_ptr<Tmediaplayer> newmediaplayer();

#pragma once
// The sound services that G and Sfx play through: a clip made from a named sound asset, the channel of
// one play, and the volume/pan transform of a play. G holds one implementation (G::audio): the runtime's
// sound device in the game, a recording fake in tests, so the sound and music rules can be checked
// without a device and without timing.
#include <functional>
#include <memory>
#include <string>

namespace Data {

class GAudio {
  public:
    // Volume (may exceed 1) and pan (-1 left to 1 right) of one play.
    struct Transform {
        double volume = 1;
        double pan = 0;
    };

    // One play of a clip.
    class Channel {
      public:
        virtual ~Channel() = default;
        // Milliseconds played so far.
        virtual double position() const = 0;
        virtual void stop() = 0;
        virtual void setTransform(const Transform& transform) = 0;
        // fn runs once, on the main thread between frames, when the play reaches its end.
        // Returns an id for removeCompleteListener.
        virtual int addCompleteListener(std::function<void()> fn) = 0;
        virtual void removeCompleteListener(int id) = 0;
    };

    // One instance of a sound asset.
    class Clip {
      public:
        virtual ~Clip() = default;
        // Starts a play at startMs; loops counts the plays after the first (0 and 1 both play once).
        // Null when no channel can be had.
        virtual std::shared_ptr<Channel> play(double startMs, int loops, const Transform& transform) = 0;
        // Length of the clip in milliseconds.
        virtual double length() const = 0;
    };

    virtual ~GAudio() = default;
    // A new instance of the named sound asset: a battle clip ("mp3_000" to "mp3_105"), a music track
    // ("01.mp3" to "17.mp3") or a library sound ("sfx_click"). Null when no such asset exists.
    virtual std::shared_ptr<Clip> clip(const std::string& name) = 0;
};

}  // namespace Data

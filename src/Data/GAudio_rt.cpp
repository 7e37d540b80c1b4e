// The game's sound device behind G::audio: the runtime's Sound, SoundChannel and SoundMixer.
#include "Data/G.h"
#include "Data/G_Assets.h"
#include "Data/Global.h"
#include "rt/media/Sound.h"
#include "rt/media/SoundChannel.h"

namespace Data {

namespace {

// Each play gets its own wrapper, so comparing GAudio::Channel pointers, as the listener in
// G::AttachBGM does, tells one play from another.
class RtChannel : public GAudio::Channel {
  public:
    explicit RtChannel(std::shared_ptr<rt::SoundChannel> channel) : channel_(std::move(channel)) {}

    double position() const override { return channel_->position(); }
    void stop() override { channel_->stop(); }
    void setTransform(const GAudio::Transform& t) override {
        channel_->setSoundTransform(rt::SoundTransform(t.volume, t.pan));
    }
    int addCompleteListener(std::function<void()> fn) override {
        // The event argument is dropped because fn takes none. The id handed back is the one the
        // runtime gave for channel_, so it has meaning only for removeCompleteListener on this
        // same wrapper.
        return channel_->addEventListener(rt::Event::SOUND_COMPLETE,
                                          [fn = std::move(fn)](rt::Event&) { fn(); });
    }
    void removeCompleteListener(int id) override { channel_->removeEventListener(id); }

  private:
    std::shared_ptr<rt::SoundChannel> channel_;
};

class RtClip : public GAudio::Clip {
  public:
    explicit RtClip(std::shared_ptr<rt::Sound> sound) : sound_(std::move(sound)) {}

    std::shared_ptr<GAudio::Channel> play(double startMs, int loops, const GAudio::Transform& t) override {
        auto channel = sound_->play(startMs, loops, rt::SoundTransform(t.volume, t.pan));
        // A refused play stays null instead of being wrapped: StartBGMWithRetries and AttachBGM
        // test the channel for null, and a wrapper round nothing would pass that test and then
        // fail at its first position() or stop().
        if (!channel) return nullptr;
        return std::make_shared<RtChannel>(std::move(channel));
    }
    double length() const override { return sound_->length(); }

  private:
    std::shared_ptr<rt::Sound> sound_;
};

class RtAudio : public GAudio {
  public:
    std::shared_ptr<Clip> clip(const std::string& name) override {
        std::shared_ptr<rt::Sound> sound;
        // The registry is asked first, then the music table; a name found in neither, such as
        // "sfx_click", is looked up in the runtime's library.
        if (G_Assets::isSound(name)) {
            sound = std::make_shared<rt::Sound>(G_Assets::contentPath(name));
        } else if (const EmbeddedFile* track = Global::bgmFilesEmbedded.find(name)) {
            sound = std::make_shared<rt::Sound>(track->path);
        } else {
            sound = rt::Sound::fromLibrary(name);
        }
        return std::make_shared<RtClip>(std::move(sound));
    }
};

}  // namespace

std::shared_ptr<GAudio> G::MakeRuntimeAudio() {
    return std::make_shared<RtAudio>();
}

}  // namespace Data

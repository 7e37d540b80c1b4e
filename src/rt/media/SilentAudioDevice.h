#pragma once
// The audio device of headless runs and of machines without sound: plays nothing, but keeps time.
// A channel counts as playing until its clip's playing time has passed on the runtime clock (the
// virtual clock in headless runs), and the latest plays are recorded so tests can see what would have
// sounded.
#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "rt/media/AudioDevice.h"

namespace rt {

class SilentAudioDevice : public AudioDevice {
  public:
    struct Play {
        std::string path;
        int channel = 0;
        double startMs = 0;
        int plays = 1;
        SoundTransform transform;
        double atMs = 0;  // runtime clock when it started
    };

    std::shared_ptr<AudioClip> load(const std::string& path) override;
    bool start(int channel, const std::shared_ptr<AudioClip>& clip, double startMs, int plays,
               const SoundTransform& transform) override;
    void setTransform(int channel, const SoundTransform& transform) override;
    void stop(int channel) override;
    bool isPlaying(int channel) override;
    const char* name() const override { return "silent"; }

    // The starts in order, at least the latest kKeptPlays of them (older ones are dropped, so that
    // what the record holds stays bounded however long the game plays).
    static constexpr std::size_t kKeptPlays = 64;
    const std::vector<Play>& plays() const { return plays_; }
    // The transform a channel plays with now (as last set).
    SoundTransform transformOf(int channel) const;
    int stopCount() const { return stops_; }

  private:
    struct Voice {
        bool active = false;
        double endsAt = 0;
        SoundTransform transform;
    };
    std::array<Voice, kChannels> voices_{};
    std::vector<Play> plays_;
    int stops_ = 0;
};

}  // namespace rt

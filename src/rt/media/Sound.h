#pragma once
// A sound file of the content pack: a clip or a music track. Decoded on first use by the current
// audio device and shared by every play of this Sound.
//
// The path is relative to the content folder (or absolute). When the named file is missing, the same
// name with another sound extension (.ogg, .wav, .mp3) is used, so the game may keep naming its
// tracks "01.mp3" whatever the pack encodes them in. Library sound classes live in the pack's
// "sound" folder under their class name.
#include <cstdint>
#include <memory>
#include <string>

#include "rt/media/SoundTransform.h"
#include "rt/system/Event.h"

namespace rt {

class AudioClip;
class SoundChannel;

class Sound : public EventDispatcher {
  public:
    explicit Sound(std::string path);
    ~Sound() override;

    // The library sound class of that name ("sfx_click" -> sound/sfx_click.*).
    static std::shared_ptr<Sound> fromLibrary(const std::string& className);

    // Playing time in milliseconds; 0 when the file is missing or cannot be decoded.
    double length();
    // Plays from startMs; loops is the number of times it is played (0 and 1 both play once).
    // Null when all the mixer's channels are busy.
    std::shared_ptr<SoundChannel> play(double startMs = 0, int loops = 0,
                                       const SoundTransform& transform = {});

    // The file the sound reads (after the extension fallback), "" when none was found.
    const std::string& file() const { return file_; }
    const std::string& path() const { return path_; }

    // True the first time a path is asked about in this process: a missing or damaged sound file is
    // reported once, however often it is asked for.
    static bool reportOnce(const std::string& path);

  private:
    const std::shared_ptr<AudioClip>& clip();

    std::string path_;
    std::string file_;
    std::shared_ptr<AudioClip> clip_;
    std::uint64_t clipDevice_ = 0;  // the device generation the clip was decoded by
};

}  // namespace rt

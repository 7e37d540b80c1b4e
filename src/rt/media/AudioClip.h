#pragma once
// A sound file decoded (or measured) by an audio device, shared by the Sound objects of that file.
#include <string>

namespace rt {

class AudioClip {
  public:
    AudioClip(std::string path, double lengthMs) : path(std::move(path)), lengthMs(lengthMs) {}
    virtual ~AudioClip() = default;
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string path;
    const double lengthMs;  // 0 when the file could not be read
};

}  // namespace rt

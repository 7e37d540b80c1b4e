#pragma once
// Reads the playing time of a sound file from its headers, without decoding it. The silent audio
// device uses it so that headless runs see the same lengths as the window backend.
#include <string>

namespace rt {

class SoundFileInfo {
  public:
    // Length in milliseconds of a WAV (PCM) or Ogg Vorbis file; 0 when the file is missing, damaged
    // or of another kind.
    static double lengthMs(const std::string& path);
};

}  // namespace rt

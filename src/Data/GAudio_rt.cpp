// The game's sound device behind G::audio.
#include "Data/G.h"

namespace Data {

namespace {

// Knows no sound assets: every clip is missing, so sound effects and music stay silent.
class SilentAudio : public GAudio {
  public:
    std::shared_ptr<Clip> clip(const std::string&) override { return nullptr; }
};

}  // namespace

std::shared_ptr<GAudio> G::MakeRuntimeAudio() {
    return std::make_shared<SilentAudio>();
}

}  // namespace Data

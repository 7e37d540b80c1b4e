#pragma once
// No window, no audio output: a virtual clock moved on by one frame's time per frame, input only
// from the script, frames only to screenshots (what would be shown is counted all the same).
#include "rt/backend/Backend.h"
#include "rt/media/AudioDevice.h"

namespace rt {

class HeadlessBackend : public Backend {
  public:
    bool isHeadless() const override { return true; }
    bool available(std::string&) const override { return true; }
    void startClock() override;
    bool open(Stage&, std::string&) override { return true; }
    std::unique_ptr<AudioDevice> makeAudioDevice(std::string&) override { return nullptr; }
    void waitForFrame(double frameRate) override;
    void pollInput(InputRouter&) override {}
    bool quitRequested() const override { return false; }
    bool visible() const override { return true; }
    void present(const BitmapData& frame, const Rectangle& changed) override;
    Presented presented() const override { return presented_; }
    void close() override {}

  private:
    Presented presented_;
};

}  // namespace rt

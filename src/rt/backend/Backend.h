#pragma once
// What the frame runner needs from the machine: a clock to pace frames by, real input, a place to
// show frames and an audio device. The window backend (SdlBackend) and the headless one
// (HeadlessBackend) run the same game code; the game cannot tell them apart.
#include <cstdint>
#include <memory>
#include <string>

#include "rt/geom/Rectangle.h"
#include "rt/media/AudioDevice.h"

namespace rt {

class AudioDevice;
class BitmapData;
class InputRouter;
class Stage;

class Backend {
  public:
    virtual ~Backend() = default;

    virtual bool isHeadless() const = 0;
    // Whether this machine can run the backend at all (the window one needs a display); false with a
    // one-line reason. Asked before any device is opened.
    virtual bool available(std::string& why) const = 0;
    // Puts the runtime clock in the backend's mode (real or virtual). Called before the runtime is set up.
    virtual void startClock() = 0;
    // Opens the window (nothing headless); false with a reason when it cannot.
    virtual bool open(Stage& stage, std::string& error) = 0;
    // The sound device to use; null for the silent one, with why set when a device was wanted but
    // none could be opened.
    virtual std::unique_ptr<AudioDevice> makeAudioDevice(std::string& why) = 0;
    // Waits until the next frame is due at frameRate frames per second: a real wait (that ends early
    // when the window is closed or the application is activated) or one step of the virtual clock.
    virtual void waitForFrame(double frameRate) = 0;
    // Delivers the input that arrived since the last frame.
    virtual void pollInput(InputRouter& router) = 0;
    // The window was closed.
    virtual bool quitRequested() const = 0;
    // Whether any of the window can be seen. Frames nobody can see are neither drawn nor shown (the
    // game still runs them); a headless run is always "visible", as its screenshots are.
    virtual bool visible() const = 0;
    // Shows a rendered frame of the stage's size. Only the pixels in changed (whole pixels, within the
    // frame) can differ from the frame shown before: the window is sent that part alone, and nothing
    // when it is empty. A frame of another size than the one before comes with changed covering it.
    virtual void present(const BitmapData& frame, const Rectangle& changed) = 0;
    // What was sent to the window so far: the frames that changed something and the pixels sent.
    struct Presented {
        int frames = 0;
        std::int64_t pixels = 0;
        Rectangle last;  // the part of the window the last of them sent
    };
    virtual Presented presented() const { return {}; }
    // The screen the game runs on, once open: its size in pixels and its density in dots per inch.
    // Zero for what the backend does not know (a headless run knows nothing and keeps the runtime's
    // fixed values, so its runs are reproducible).
    struct Display {
        int width = 0, height = 0;
        double dpi = 0;
    };
    virtual Display display() const { return {}; }
    virtual void close() = 0;
};

}  // namespace rt

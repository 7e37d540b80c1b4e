#pragma once
// The window backend: an SDL2 window showing the 960 x 640 stage scaled to fit (keeping its shape),
// resizable; mouse, touch and keyboard input; SDL2_mixer sound; frames paced by the stage's frame
// rate on the real clock (not by the display's refresh). On an X display frames go straight into the
// window's own pixels (shared memory with the X server) and only their changed rectangles are sent; a
// renderer (SDL_RENDER_DRIVER names one, or the display offers no such pixels) draws a streaming
// texture, of which only the changed part is uploaded.
#include <cstdint>
#include <vector>

#include "rt/backend/Backend.h"
#include "rt/backend/WindowVisibility.h"

union SDL_Event;
struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace rt {

class SdlBackend : public Backend {
  public:
    SdlBackend();
    ~SdlBackend() override;

    bool isHeadless() const override { return false; }
    // Needs a display: DISPLAY or WAYLAND_DISPLAY, unless SDL_VIDEODRIVER names a driver.
    bool available(std::string& why) const override;
    void startClock() override;
    bool open(Stage& stage, std::string& error) override;
    std::unique_ptr<AudioDevice> makeAudioDevice(std::string& why) override;
    void waitForFrame(double frameRate) override;
    void pollInput(InputRouter& router) override;
    bool quitRequested() const override { return quit_; }
    bool visible() const override { return window_ && visibility_.visible(); }
    void present(const BitmapData& frame, const Rectangle& changed) override;
    Presented presented() const override { return presented_; }
    // Whether frames go into the window's own pixels (no renderer).
    bool showsInWindowPixels() const { return window_ && !renderer_; }
    SDL_Window* window() const { return window_; }
    void close() override;
    // The desktop the window opened on: its size and its density (0 when SDL cannot tell).
    Display display() const override;

    // The stage a window of outW x outH pixels holds when the stage follows the window (scale mode
    // noScale): the window's size, but never taller than wide (the game is played in landscape; a
    // window made narrower than tall shows a square stage with bands above and below), and within the
    // stage's smallest and largest size (Stage::sizeForWindow).
    static void followedStageSize(int outW, int outH, int& stageW, int& stageH);
    static constexpr int kMinWindowWidth = 480, kMinWindowHeight = 320;

    // Window pixels to stage coordinates, for the current window size.
    struct View {
        double offsetX = 0, offsetY = 0, scale = 1;
    };
    static View fitStage(int stageW, int stageH, int outW, int outH);
    // Why no window can be opened with these environment values (null when unset): "" when one can.
    static std::string displayProblem(const char* display, const char* waylandDisplay,
                                      const char* videoDriver);

  private:
    void pump();  // moves SDL's queued events into pending_, noting quit and activation changes
    void handle(const SDL_Event& e, InputRouter& router);
    void toStage(double winX, double winY, double& x, double& y) const;
    void showTexture();  // draws the last frame into the window through the renderer
    // Puts the part of the last frame (in its pixels) into the window's own pixels and sends it; the
    // whole window when its size changed or the frame is scaled to fit. False when the window has no
    // pixels of its own to give.
    bool showInWindowPixels(const Rectangle& part);
    bool openRenderer(std::string& error);
    void showAgain();  // the whole last frame again (the window was uncovered or resized)
    bool outputSize(int& w, int& h) const;  // the window's size in pixels

    void count(const Rectangle& sent);
    void followWindow();  // a stage in scale mode noScale takes the window's new size

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    Stage* stage_ = nullptr;
    int stageW_ = 960;
    int stageH_ = 640;
    int textureW_ = 0, textureH_ = 0;
    std::vector<SDL_Event> pending_;
    bool quit_ = false;
    bool wakeUp_ = false;  // an event that should not wait for a slow frame (activation)
    bool mouseDown_ = false;
    bool focused_ = true;
    bool minimized_ = false;
    WindowVisibility visibility_;
    double nextFrameAt_ = -1;  // real clock ms
    bool videoStarted_ = false;
    bool hasFrame_ = false;
    std::vector<std::uint32_t> shown_;  // the pixels of the frame the window shows, shownW_ per row
    int shownW_ = 0, shownH_ = 0;
    bool wholeWindow_ = true;  // the window's own pixels must all be filled again (new, resized, uncovered)
    Presented presented_;
};

}  // namespace rt

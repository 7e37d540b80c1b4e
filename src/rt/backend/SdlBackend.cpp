#include "rt/backend/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "rt/backend/FramePacing.h"
#include "rt/backend/InputRouter.h"
#include "rt/device/UrlOpener.h"
#include "rt/display/BitmapData.h"
#include "rt/display/Stage.h"
#include "rt/display/StageText.h"
#include "rt/input/SdlKeyMap.h"
#include "rt/media/SdlAudioDevice.h"
#include "rt/system/Clock.h"
#include "rt/system/Log.h"
#include "rt/system/Quote.h"

namespace rt {

SdlBackend::SdlBackend() = default;

SdlBackend::~SdlBackend() {
    close();
}

void SdlBackend::startClock() {
    Clock::setVirtual(false);
}

SdlBackend::View SdlBackend::fitStage(int stageW, int stageH, int outW, int outH) {
    View v;
    if (stageW <= 0 || stageH <= 0 || outW <= 0 || outH <= 0) return v;
    v.scale = std::min(double(outW) / stageW, double(outH) / stageH);
    v.offsetX = (outW - stageW * v.scale) / 2;
    v.offsetY = (outH - stageH * v.scale) / 2;
    return v;
}

namespace {

bool isSet(const char* value) {
    return value && *value;
}

}  // namespace

std::string SdlBackend::displayProblem(const char* display, const char* waylandDisplay,
                                       const char* videoDriver) {
    if (isSet(display) || isSet(waylandDisplay) || isSet(videoDriver)) return "";
    return "no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not set); "
           "run with --headless --frames N to play without one";
}

bool SdlBackend::available(std::string& why) const {
    why = displayProblem(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"),
                         std::getenv("SDL_VIDEODRIVER"));
    return why.empty();
}

bool SdlBackend::open(Stage& stage, std::string& error) {
    stage_ = &stage;
    stageW_ = stage.stageWidth();
    stageH_ = stage.stageHeight();
    // Touches are handled as touches; SDL must not also turn them into mouse events, nor the mouse
    // into touches (the router makes the mouse the primary touch point itself).
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");  // frames follow the stage's frame rate, not the display
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // With only an X display named, SDL would go on to try Wayland and the console when the X server
    // cannot be reached (printing the Wayland library's complaints) and settle on its invisible
    // off-screen driver. Asking for X alone makes an unreachable display an error instead. A driver
    // named in SDL_VIDEODRIVER still wins over this hint.
    const char* display = std::getenv("DISPLAY");
    if (isSet(display) && !isSet(std::getenv("WAYLAND_DISPLAY"))) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    auto where = [&] { return isSet(display) ? " " + quoteForMessage(display) : std::string(); };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = "cannot open a window on display" + where() + ": " + SDL_GetError() +
                "; run with --headless --frames N to play without one";
        return false;
    }
    videoStarted_ = true;
    // The drivers that draw nowhere are used only when asked for by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!isSet(std::getenv("SDL_VIDEODRIVER")) && driver &&
        (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
        error =
            "no display could be reached" + where() + "; run with --headless --frames N to play without one";
        return false;
    }
    window_ = SDL_CreateWindow("Tollvane", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, stageW_, stageH_,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    // On an X display the window's own pixels are shared with the server and only the rectangles
    // that changed are sent: a renderer would send the whole window each frame, through OpenGL on a
    // software rasteriser where there is no graphics card (most of an idle screen's cost). The drivers
    // that draw into memory have no better way either. A renderer named in SDL_RENDER_DRIVER is used
    // as asked.
    const bool ownPixels = driver && !isSet(std::getenv("SDL_RENDER_DRIVER")) &&
                           (std::strcmp(driver, "x11") == 0 || std::strcmp(driver, "dummy") == 0 ||
                            std::strcmp(driver, "offscreen") == 0);
    if (ownPixels) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!(ownPixels && SDL_GetWindowSurface(window_)) && !openRenderer(error)) return false;
    wholeWindow_ = true;
    SDL_SetWindowMinimumSize(window_, kMinWindowWidth, kMinWindowHeight);
    SDL_StopTextInput();
    UrlOpener::setLaunching(true);
    return true;
}

bool SdlBackend::openRenderer(std::string& error) {
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        error = std::string("cannot draw into the window: ") + SDL_GetError();
        return false;
    }
    texture_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, stageW_, stageH_);
    if (!texture_) {
        error = std::string("cannot make the frame texture: ") + SDL_GetError();
        return false;
    }
    textureW_ = stageW_;
    textureH_ = stageH_;
    return true;
}

std::unique_ptr<AudioDevice> SdlBackend::makeAudioDevice(std::string& why) {
    return SdlAudioDevice::open(why);
}

SdlBackend::Display SdlBackend::display() const {
    Display d;
    if (!window_) return d;
    const int index = SDL_GetWindowDisplayIndex(window_);
    if (index < 0) return d;
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(index, &mode) == 0) {
        d.width = mode.w;
        d.height = mode.h;
    }
    float ddpi = 0;
    if (SDL_GetDisplayDPI(index, &ddpi, nullptr, nullptr) == 0 && std::isfinite(ddpi) && ddpi > 0)
        d.dpi = ddpi;
    return d;
}

void SdlBackend::followedStageSize(int outW, int outH, int& stageW, int& stageH) {
    const Stage::Size size = Stage::sizeForWindow(outW, outH);
    stageW = size.width;
    stageH = size.height;
}

bool SdlBackend::outputSize(int& w, int& h) const {
    w = h = 0;
    if (renderer_) return SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && w > 0 && h > 0;
    if (!window_) return false;
    SDL_GetWindowSizeInPixels(window_, &w, &h);
    return w > 0 && h > 0;
}

void SdlBackend::followWindow() {
    if (!stage_ || !window_ || stage_->scaleMode != "noScale") return;
    int outW = 0, outH = 0;
    if (!outputSize(outW, outH)) return;
    int w = 0, h = 0;
    followedStageSize(outW, outH, w, h);
    if (w == stage_->stageWidth() && h == stage_->stageHeight()) return;
    stage_->setStageSize(w, h);
    stageW_ = w;
    stageH_ = h;
}

void SdlBackend::close() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    stage_ = nullptr;
    textureW_ = textureH_ = 0;
    shown_.clear();
    shownW_ = shownH_ = 0;
    hasFrame_ = false;
    visibility_ = WindowVisibility();
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    videoStarted_ = false;
}

void SdlBackend::pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) quit_ = true;
        if (e.type == SDL_WINDOWEVENT &&
            (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_RESTORED ||
             e.window.event == SDL_WINDOWEVENT_SHOWN))
            wakeUp_ = true;
        // While frames are slow (in the background) a window uncovered again gets the last frame redrawn;
        // a window of a new size has new pixels of its own to fill.
        if (e.type == SDL_WINDOWEVENT &&
            (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
            wholeWindow_ = true;
            if (hasFrame_) showAgain();
        }
        pending_.push_back(e);
    }
}

void SdlBackend::waitForFrame(double frameRate) {
    double frameMs = FramePacing::frameMs(frameRate);
    double now = Clock::elapsed();
    if (nextFrameAt_ < 0) nextFrameAt_ = now;
    nextFrameAt_ += frameMs;
    // A frame that is late by more than a frame starts the schedule afresh instead of hurrying.
    if (nextFrameAt_ < now - frameMs) nextFrameAt_ = now;
    wakeUp_ = false;
    for (;;) {
        pump();
        if (quit_ || wakeUp_) {
            nextFrameAt_ = Clock::elapsed();
            return;
        }
        double left = nextFrameAt_ - Clock::elapsed();
        if (left <= 0) return;
        // Sleep until the frame is due or an event arrives, whichever is first.
        SDL_WaitEventTimeout(nullptr, std::max(1, static_cast<int>(std::ceil(std::min(left, 100.0)))));
    }
}

void SdlBackend::toStage(double winX, double winY, double& x, double& y) const {
    int winW = 0, winH = 0, outW = 0, outH = 0;
    SDL_GetWindowSize(window_, &winW, &winH);
    outputSize(outW, outH);
    // Window coordinates to renderer pixels (they differ on high-density screens), then to the stage.
    double px = winW > 0 ? winX * outW / winW : winX;
    double py = winH > 0 ? winY * outH / winH : winY;
    View v = fitStage(stageW_, stageH_, outW, outH);
    x = (px - v.offsetX) / v.scale;
    y = (py - v.offsetY) / v.scale;
}

void SdlBackend::pollInput(InputRouter& router) {
    pump();
    // A stage that follows the window takes its size before the input of this frame is placed on it.
    followWindow();
    std::vector<SDL_Event> events;
    events.swap(pending_);
    for (const SDL_Event& e : events) handle(e, router);

    // Text entry follows the focused native text field.
    auto entry = StageText::focused();
    if (entry && !SDL_IsTextInputActive()) {
        SDL_StartTextInput();
    } else if (!entry && SDL_IsTextInputActive()) {
        SDL_StopTextInput();
    }
}

void SdlBackend::handle(const SDL_Event& e, InputRouter& router) {
    double x = 0, y = 0;
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            toStage(e.button.x, e.button.y, x, y);
            mouseDown_ = true;
            router.touchBegin(0, x, y);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_)
                break;
            toStage(e.button.x, e.button.y, x, y);
            mouseDown_ = false;
            router.touchEnd(0, x, y);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            toStage(e.motion.x, e.motion.y, x, y);
            if (mouseDown_)
                router.touchMove(0, x, y);
            else
                router.hover(x, y);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int winW = 0, winH = 0;
            SDL_GetWindowSize(window_, &winW, &winH);
            toStage(e.tfinger.x * winW, e.tfinger.y * winH, x, y);
            // Finger ids are large numbers; the mouse keeps touch point 0.
            int id = 1 + static_cast<int>(static_cast<std::uint64_t>(e.tfinger.fingerId) % 1000000);
            if (e.type == SDL_FINGERDOWN) router.touchBegin(id, x, y);
            if (e.type == SDL_FINGERMOTION) router.touchMove(id, x, y);
            if (e.type == SDL_FINGERUP) router.touchEnd(id, x, y);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            int code = SdlKeyMap::toKeyCode(e.key.keysym.sym);
            if (code == 0) break;
            unsigned charCode = 0;
            SDL_Keycode sym = e.key.keysym.sym;
            if (sym >= 32 && sym < 127) {
                charCode = static_cast<unsigned>(sym);
                if ((e.key.keysym.mod & KMOD_SHIFT) && sym >= 'a' && sym <= 'z') charCode -= 32;
            } else if (code == 13 || code == 8 || code == 9 || code == 27) {
                charCode = static_cast<unsigned>(code);
            }
            router.key(code, e.type == SDL_KEYDOWN, charCode);
            break;
        }
        case SDL_TEXTINPUT:
            if (auto entry = StageText::focused()) entry->handleTextInput(e.text.text);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    focused_ = false;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    focused_ = true;
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    minimized_ = true;
                    visibility_.note(WindowVisibility::Notice::Minimized);
                    break;
                case SDL_WINDOWEVENT_HIDDEN:
                    minimized_ = true;
                    visibility_.note(WindowVisibility::Notice::Hidden);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    minimized_ = false;
                    visibility_.note(WindowVisibility::Notice::Restored);
                    break;
                case SDL_WINDOWEVENT_SHOWN:
                    minimized_ = false;
                    visibility_.note(WindowVisibility::Notice::Shown);
                    break;
                case SDL_WINDOWEVENT_MAXIMIZED:
                    visibility_.note(WindowVisibility::Notice::Maximized);
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    visibility_.note(WindowVisibility::Notice::Exposed);
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    followWindow();
                    router.resize(e.window.data1, e.window.data2);
                    break;
                default:
                    break;
            }
            router.setActive(focused_ && !minimized_);
            break;
        default:
            break;
    }
}

void SdlBackend::present(const BitmapData& frame, const Rectangle& changed) {
    if (!window_ || frame.disposed()) return;
    const int w = frame.width(), h = frame.height();
    Rectangle part;
    if (!changed.isEmpty()) {
        const double x0 = std::floor(changed.x), y0 = std::floor(changed.y);
        part = Rectangle(x0, y0, std::ceil(changed.right()) - x0, std::ceil(changed.bottom()) - y0)
                   .intersection(frame.rect());
    }
    if (w != shownW_ || h != shownH_) {
        shown_.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0xFF000000u);
        shownW_ = w;
        shownH_ = h;
        part = frame.rect();
    }
    if (part.isEmpty()) return;
    const int x0 = static_cast<int>(part.x), y0 = static_cast<int>(part.y);
    const int pw = static_cast<int>(part.width), ph = static_cast<int>(part.height);
    const std::uint32_t* source = frame.pixels();
    const std::size_t sourceRow = static_cast<std::size_t>(frame.stride()) / sizeof(std::uint32_t);
    for (int y = y0; y < y0 + ph; ++y)
        std::memcpy(&shown_[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + x0],
                    source + static_cast<std::size_t>(y) * sourceRow + x0, static_cast<std::size_t>(pw) * 4);
    hasFrame_ = true;
    if (!renderer_) {
        showInWindowPixels(part);
        return;
    }
    if (!texture_) return;
    SDL_Rect rect{x0, y0, pw, ph};
    if (w != textureW_ || h != textureH_) {
        // The stage changed size: a texture of the new size.
        SDL_Texture* texture =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        if (!texture) return;
        SDL_DestroyTexture(texture_);
        texture_ = texture;
        textureW_ = w;
        textureH_ = h;
        rect = SDL_Rect{0, 0, w, h};
    }
    SDL_UpdateTexture(texture_, &rect,
                      &shown_[static_cast<std::size_t>(rect.y) * static_cast<std::size_t>(w) + rect.x],
                      w * static_cast<int>(sizeof(std::uint32_t)));
    showTexture();
}

void SdlBackend::showAgain() {
    if (renderer_)
        showTexture();
    else
        showInWindowPixels(Rectangle(0, 0, shownW_, shownH_));
}

void SdlBackend::count(const Rectangle& sent) {
    ++presented_.frames;
    presented_.pixels += static_cast<std::int64_t>(sent.width) * static_cast<std::int64_t>(sent.height);
    presented_.last = sent;
}

bool SdlBackend::showInWindowPixels(const Rectangle& part) {
    SDL_Surface* window = SDL_GetWindowSurface(window_);
    if (!window || shown_.empty()) return false;
    // The frame is read in the window's own format where its bytes are laid out alike (the alpha byte
    // aside): then putting it in the window is a plain copy of rows.
    const Uint32 windowFormat = window->format->format;
    const bool alike = windowFormat == SDL_PIXELFORMAT_RGB888 || windowFormat == SDL_PIXELFORMAT_ARGB8888;
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormatFrom(
        shown_.data(), shownW_, shownH_, 32, shownW_ * static_cast<int>(sizeof(std::uint32_t)),
        alike ? windowFormat : Uint32{SDL_PIXELFORMAT_ARGB8888});
    if (!frame) return false;
    SDL_SetSurfaceBlendMode(frame, SDL_BLENDMODE_NONE);
    bool done = false;
    Rectangle sent;
    if (window->w == shownW_ && window->h == shownH_) {
        SDL_Rect from = wholeWindow_ ? SDL_Rect{0, 0, shownW_, shownH_}
                                     : SDL_Rect{static_cast<int>(part.x), static_cast<int>(part.y),
                                                static_cast<int>(part.width), static_cast<int>(part.height)};
        SDL_Rect to = from;
        done = SDL_BlitSurface(frame, &from, window, &to) == 0 &&
               SDL_UpdateWindowSurfaceRects(window_, &from, 1) == 0;
        sent = Rectangle(from.x, from.y, from.w, from.h);
    } else {
        // A window of another size shows the frame scaled to fit, smoothed, with black bands: all of it
        // is sent again.
        const View v = fitStage(shownW_, shownH_, window->w, window->h);
        SDL_Rect dest{static_cast<int>(std::lround(v.offsetX)), static_cast<int>(std::lround(v.offsetY)),
                      static_cast<int>(std::lround(shownW_ * v.scale)),
                      static_cast<int>(std::lround(shownH_ * v.scale))};
        SDL_FillRect(window, nullptr, SDL_MapRGB(window->format, 0, 0, 0));
        const int scaled = alike ? SDL_SoftStretchLinear(frame, nullptr, window, &dest)
                                 : SDL_BlitScaled(frame, nullptr, window, &dest);
        done = scaled == 0 && SDL_UpdateWindowSurface(window_) == 0;
        sent = Rectangle(0, 0, window->w, window->h);
    }
    SDL_FreeSurface(frame);
    if (!done) return false;
    wholeWindow_ = false;
    count(sent);
    return true;
}

void SdlBackend::showTexture() {
    if (!renderer_ || !texture_) return;
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    View v = fitStage(textureW_, textureH_, outW, outH);
    SDL_Rect dest{static_cast<int>(std::lround(v.offsetX)), static_cast<int>(std::lround(v.offsetY)),
                  static_cast<int>(std::lround(textureW_ * v.scale)),
                  static_cast<int>(std::lround(textureH_ * v.scale))};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, &dest);
    SDL_RenderPresent(renderer_);
    count(Rectangle(0, 0, outW, outH));
}

}  // namespace rt

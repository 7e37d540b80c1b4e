// The window backend on SDL's dummy video driver, which keeps a window's pixels in memory, and on an
// X server of its own: what a frame sends to the window, and what the window then shows.
#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "XServerPixels.h"
#include "rt/backend/SdlBackend.h"
#include "rt/display/BitmapData.h"
#include "rt/display/Stage.h"

namespace {

constexpr std::uint32_t kBlue = 0xFF336699, kRed = 0xFFCC2211, kGreen = 0xFF22AA33;

class DummyWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::unsetenv("SDL_RENDER_DRIVER");
    }
    void TearDown() override {
        backend.close();
        ::unsetenv("SDL_VIDEODRIVER");
        ::unsetenv("SDL_RENDER_DRIVER");
    }
    void open() {
        std::string error;
        ASSERT_TRUE(backend.open(stage, error)) << error;
    }
    // The colour the window shows at (x, y), without alpha.
    std::uint32_t windowPixel(int x, int y) {
        SDL_Surface* s = SDL_GetWindowSurface(backend.window());
        if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return 0xDEADBEEF;
        std::uint32_t p = 0;
        std::memcpy(&p, static_cast<const unsigned char*>(s->pixels) + y * s->pitch + x * 4, 4);
        Uint8 r = 0, g = 0, b = 0;
        SDL_GetRGB(p, s->format, &r, &g, &b);
        return (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | b;
    }

    rt::Stage stage{480, 320};
    rt::SdlBackend backend;
    rt::BitmapData frame{480, 320, false, kBlue};
};

TEST_F(DummyWindow, AFrameSendsOnlyItsChangedPartAndAnUnchangedFrameSendsNothing) {
    open();
    ASSERT_TRUE(backend.showsInWindowPixels());
    backend.present(frame, frame.rect());
    EXPECT_EQ(backend.presented().frames, 1);
    EXPECT_EQ(backend.presented().pixels, 480 * 320);
    EXPECT_EQ(windowPixel(5, 5), kBlue & 0xFFFFFF);

    frame.fillRect(rt::Rectangle(10, 20, 5, 6), kRed);
    backend.present(frame, rt::Rectangle(10, 20, 5, 6));
    EXPECT_EQ(backend.presented().frames, 2);
    EXPECT_EQ(backend.presented().pixels, 480 * 320 + 5 * 6);
    EXPECT_TRUE(backend.presented().last.equals(rt::Rectangle(10, 20, 5, 6)));
    EXPECT_EQ(windowPixel(12, 22), kRed & 0xFFFFFF);
    EXPECT_EQ(windowPixel(15, 22), kBlue & 0xFFFFFF);

    // Nothing changed: nothing is sent, and the window keeps what it shows.
    frame.fillRect(rt::Rectangle(100, 100, 1, 1), kGreen);
    backend.present(frame, rt::Rectangle());
    EXPECT_EQ(backend.presented().frames, 2);
    EXPECT_EQ(windowPixel(100, 100), kBlue & 0xFFFFFF);
}

TEST_F(DummyWindow, AResizedWindowIsFilledWholeWithTheFrameScaledToFit) {
    open();
    frame.fillRect(rt::Rectangle(0, 0, 240, 320), kRed);
    backend.present(frame, frame.rect());
    // Twice as wide: the frame keeps its shape, centred between black bands, and is sent whole again
    // although no new frame came.
    SDL_SetWindowSize(backend.window(), 960, 320);
    backend.waitForFrame(1000);
    EXPECT_EQ(backend.presented().frames, 2);
    EXPECT_TRUE(backend.presented().last.equals(rt::Rectangle(0, 0, 960, 320)));
    EXPECT_EQ(windowPixel(100, 160), 0u);
    EXPECT_EQ(windowPixel(300, 160), kRed & 0xFFFFFF);
    EXPECT_EQ(windowPixel(600, 160), kBlue & 0xFFFFFF);
    EXPECT_EQ(windowPixel(900, 160), 0u);
    // Later changes send the whole window too (the scaled frame's smoothing spans the part's edges).
    frame.fillRect(rt::Rectangle(300, 100, 4, 4), kGreen);
    backend.present(frame, rt::Rectangle(300, 100, 4, 4));
    EXPECT_EQ(backend.presented().frames, 3);
    EXPECT_EQ(backend.presented().pixels, 480 * 320 + 2 * 960 * 320);
}

TEST_F(DummyWindow, ANamedRendererDrawsTheWholeWindowButOnlyForAChange) {
    ::setenv("SDL_RENDER_DRIVER", "software", 1);
    open();
    EXPECT_FALSE(backend.showsInWindowPixels());
    backend.present(frame, frame.rect());
    EXPECT_EQ(backend.presented().frames, 1);
    backend.present(frame, rt::Rectangle());
    EXPECT_EQ(backend.presented().frames, 1);
    frame.fillRect(rt::Rectangle(10, 20, 5, 6), kRed);
    backend.present(frame, rt::Rectangle(10, 20, 5, 6));
    EXPECT_EQ(backend.presented().frames, 2);
    EXPECT_EQ(backend.presented().pixels, 2 * 480 * 320);
}

}  // namespace

namespace {

// The path of program in PATH, or "".
std::string onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        const std::size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::string candidate = dirs.substr(start, end - start) + "/" + program;
        if (end > start && ::access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return "";
}

// A window on an X server of its own (Xvfb on a display number of its own choice, never one in use):
// what the server shows is read back.
class VirtualDisplay : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::string xvfb = onPath("Xvfb");
        if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed";
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        server_ = ::fork();
        ASSERT_GE(server_, 0);
        if (server_ == 0) {
            ::close(fds[0]);
            const int quiet = ::open("/dev/null", O_WRONLY);
            ::dup2(quiet, 1);
            ::dup2(quiet, 2);
            const std::string fd = std::to_string(fds[1]);
            ::execl(xvfb.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x800x24",
                    "-nolisten", "tcp", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        std::string number;
        pollfd wait{fds[0], POLLIN, 0};
        char c = 0;
        while (::poll(&wait, 1, 20000) > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        ::close(fds[0]);
        ASSERT_FALSE(number.empty()) << "Xvfb gave no display number";
        ::setenv("DISPLAY", (":" + number).c_str(), 1);
        for (const char* name :
             {"WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "SDL_RENDER_DRIVER", "SDL_FRAMEBUFFER_ACCELERATION"})
            ::unsetenv(name);
        x_ = std::make_unique<XServerPixels>();
        ASSERT_TRUE(x_->connected());
    }
    void TearDown() override {
        backend.close();
        x_.reset();
        if (server_ > 0) {
            ::kill(server_, SIGTERM);
            ::waitpid(server_, nullptr, 0);
        }
    }
    // The colour the X server shows at (x, y) of the window, without alpha.
    std::uint32_t shownAt(int x, int y) {
        int wx = 0, wy = 0;
        SDL_GetWindowPosition(backend.window(), &wx, &wy);
        return x_->at(wx + x, wy + y);
    }

    rt::Stage stage{480, 320};
    rt::SdlBackend backend;
    rt::BitmapData frame{480, 320, false, kBlue};
    pid_t server_ = -1;
    std::unique_ptr<XServerPixels> x_;
};

TEST_F(VirtualDisplay, TheWindowShowsTheFrameAndIsSentOnlyWhatChanged) {
    std::string error;
    ASSERT_TRUE(backend.open(stage, error)) << error;
    EXPECT_TRUE(backend.showsInWindowPixels());
    // The window's first notices (shown, uncovered) come before any frame.
    for (int i = 0; i < 20; ++i) backend.waitForFrame(100);
    backend.present(frame, frame.rect());
    EXPECT_EQ(backend.presented().frames, 1);
    EXPECT_EQ(shownAt(5, 5), kBlue & 0xFFFFFF);

    frame.fillRect(rt::Rectangle(10, 20, 5, 6), kRed);
    frame.fillRect(rt::Rectangle(100, 100, 1, 1), kGreen);  // drawn, but not named as changed
    backend.present(frame, rt::Rectangle(10, 20, 5, 6));
    EXPECT_EQ(backend.presented().frames, 2);
    EXPECT_EQ(backend.presented().pixels, 480 * 320 + 5 * 6);
    EXPECT_EQ(shownAt(12, 22), kRed & 0xFFFFFF);
    EXPECT_EQ(shownAt(15, 22), kBlue & 0xFFFFFF);
    EXPECT_EQ(shownAt(100, 100), kBlue & 0xFFFFFF);

    backend.present(frame, rt::Rectangle());
    EXPECT_EQ(backend.presented().frames, 2);
}

}  // namespace

// The window backend on SDL's dummy video driver, which keeps a window's pixels in memory: what a
// frame sends to the window, and what the window then holds.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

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

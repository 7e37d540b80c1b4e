// The art symbols of the battle HUD ship in the content pack next to the executable, and each reads as
// a symbol with the frames the HUD takes from it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "rt/display/MovieClip.h"
#include "rt/display/SymbolClass.h"
#include "rt/display/SymbolLibrary.h"

namespace {

namespace fs = std::filesystem;

const fs::path kArt = fs::path(TOLLVANE_BINARY_DIR) / "content" / "art";

class HudArt : public ::testing::Test {
  protected:
    void SetUp() override { rt::SymbolLibrary::setArtDir(kArt.string()); }
    void TearDown() override { rt::SymbolLibrary::setArtDir(""); }
};

TEST_F(HudArt, EverySymbolShipsWithItsFrames) {
    struct Case {
        const char* name;
        const char* label;  // the run the HUD rasterises; empty for a one-picture symbol
        int pictures;       // pictures of the run at least
    };
    for (const Case& c :
         {Case{"hp_bars", "bounds", 11}, Case{"hp_bars_back", "bounds", 1}, Case{"player_label", "bmps", 64},
          Case{"command_label", "bmps", 6}, Case{"button_hire_en", "bounds", 6},
          Case{"button_hire_b5", "bounds", 6}, Case{"button_play", "", 1}, Case{"black", "", 1},
          Case{"box_resume_button", "", 1}, Case{"box_quit_button", "", 1}, Case{"box_restart_button", "", 1},
          Case{"box_surrender_button", "", 1}, Case{"box_cancelquit_button", "", 1}}) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(fs::exists(kArt / (std::string(c.name) + ".svg")));
        auto cls = rt::SymbolLibrary::find(c.name);
        ASSERT_TRUE(cls);
        auto clip = cls->createMovieClip();
        ASSERT_TRUE(clip);
        EXPECT_GT(clip->width(), 2);
        EXPECT_GT(clip->height(), 2);
        if (*c.label == 0) continue;
        clip->gotoAndStop(std::string(c.label));
        ASSERT_EQ(clip->currentLabel(), c.label);
        // The run goes on frame by frame up to its empty end frame.
        int n = 0;
        for (;;) {
            if (clip->height() <= 2) break;
            ++n;
            const int before = clip->currentFrame();
            clip->nextFrame();
            if (clip->currentFrame() == before) break;
        }
        EXPECT_GE(n, c.pictures);
    }
}

}  // namespace

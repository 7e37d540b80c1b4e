// The device profile from the model identifier and the screen density, the tint filters the screens
// share, and the orientation rules that keep the game in landscape.
#include <gtest/gtest.h>

#include <memory>

#include "Data/G.h"
#include "Game/world/World.h"
#include "app/shell/MainTimeline.h"
#include "rt/device/Capabilities.h"
#include "rt/display/Stage.h"
#include "rt/display/StageOrientation.h"
#include "rt/filters/ColorMatrixFilter.h"

namespace {

using Data::G;
using Tollvane_fla::MainTimeline;

// A row holds the system text to feed in and the results expected from it; dpi is the density
// after the profile has run, which differs from the screen's own only where the model overrides
// it.
struct ProfileCase {
    const char* os;
    double dpi;
    bool ipad;
    double pic_r, bg_r0, ren_r;
    int mapC;
    bool gm_q;
};

class Profile : public ::testing::TestWithParam<ProfileCase> {
  protected:
    // The density is shared by the whole process, so each case puts 326 back for the tests that
    // follow.
    void TearDown() override { rt::Capabilities::setScreenDPI(326); }
};

TEST_P(Profile, TheModelDecidesDensityScalesAndQualityFlags) {
    const ProfileCase& c = GetParam();
    // 200 is a marker: rows that expect 200 show the screen's density was kept, while 163 and 326
    // can only come from the model.
    rt::Capabilities::setScreenDPI(200);
    MainTimeline m;
    m.os = c.os;
    const std::string os = c.os;
    const auto space = os.rfind(' ');
    // The model is the text after the last space, "iPhone OS 6.1 iPad2,6" giving "iPad2,6".
    // Without a space it is empty, so "iPad2,5" keeps the density of 200 yet still gets the
    // tablet's scales, which follow from the full text.
    m.device = space == std::string::npos ? "" : os.substr(space + 1);
    m.DeviceProfile();
    EXPECT_DOUBLE_EQ(m.dpi, c.dpi) << c.os;
    EXPECT_EQ(m.ipad, c.ipad) << c.os;
    EXPECT_DOUBLE_EQ(G::pic_r, c.pic_r) << c.os;
    EXPECT_DOUBLE_EQ(G::bg_r0, c.bg_r0) << c.os;
    EXPECT_DOUBLE_EQ(G::ren_r, c.ren_r) << c.os;
    EXPECT_TRUE(G::draw_ren);
    EXPECT_EQ(Game::World::mapC_, c.mapC) << c.os;
    EXPECT_EQ(m.gm_q, c.gm_q) << c.os;
    EXPECT_FALSE(m.cl_q || m.gs_q || m.hl_q);
    EXPECT_FALSE(m.run_on_Mac);
}

INSTANTIATE_TEST_SUITE_P(
    Models, Profile,
    ::testing::Values(ProfileCase{"iPhone OS 6.1 iPad2,6", 163, true, 1.414, 3, 2, 33, false},
                      ProfileCase{"iPhone OS 7.0 iPad4,4", 326, true, 1, 2, 1, 11, true},
                      ProfileCase{"iPhone OS 7.0 iPad3,4", 200, true, 1, 2, 1.414, 11, false},
                      ProfileCase{"iPhone OS 7.0 iPad3,2", 200, true, 1, 2, 1.414, 22, false},
                      ProfileCase{"iPhone OS 6.0 iPhone3,1", 200, false, 2, 4, 2, 8, false},
                      ProfileCase{"iPhone OS 8.0 iPhone7,2", 200, false, 1, 2, 1, 11, true},
                      // No space: no model, but the text rules still apply.
                      ProfileCase{"iPad2,5", 200, true, 1.414, 3, 2, 33, false},
                      ProfileCase{"Linux 6.1.0 x86_64", 200, false, 1, 2, 1, 11, true}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// One pixel through a filter.
std::uint32_t through(const std::shared_ptr<rt::ColorMatrixFilter>& filter, std::uint32_t argb) {
    // The filter works in place, so it gets a copy and the changed copy is the result.
    std::uint32_t pixel = argb;
    filter->apply(&pixel, 1, 1, 4);
    return pixel;
}

TEST(Tints, WhiteAndTransparentPixelsThroughTheScreensFilters) {
    MainTimeline m;
    m.SetUpTints();
    // Premultiplied ARGB: opaque white, and nothing.
    EXPECT_EQ(through(m.darkColorMatrix, 0xFFFFFFFF), 0xFF000000u);
    // Each colour channel falls to 0.6 of 255, which is 153 or 0x99, while alpha stays full.
    EXPECT_EQ(through(m.dimColorMatrix, 0xFFFFFFFF), 0xFF999999u);
    // Here alpha itself drops to about 153, and premultiplied white then has the same value in its
    // colour channels; blue is compared with alpha exactly, alpha with a tolerance of one step.
    const std::uint32_t faded = through(m.transColorMatrix, 0xFFFFFFFF);
    EXPECT_NEAR(static_cast<int>(faded >> 24), 153, 1);
    EXPECT_EQ(faded & 0xFF, faded >> 24) << "white at alpha 0.6";
    // A constant added by one of these matrices would tint the empty parts of a picture, so
    // nothing must stay nothing.
    for (const auto& f : {m.darkColorMatrix, m.dim3ColorMatrix, m.dimColorMatrix, m.redColorMatrix,
                          m.redColorMatrix2, m.transColorMatrix, m.enemyheroColorMatrix})
        EXPECT_EQ(through(f, 0x00000000), 0x00000000u);
    // Four rows of five factors: 0, 6, 12 and 18 are the places where red, green, blue and alpha
    // scale themselves.
    ASSERT_EQ(m.enemyheroMatrix.size(), 20u);
    EXPECT_DOUBLE_EQ(m.enemyheroMatrix[0], 0.7);
    EXPECT_DOUBLE_EQ(m.enemyheroMatrix[6], 0.6);
    EXPECT_DOUBLE_EQ(m.enemyheroMatrix[12], 0.5);
    EXPECT_DOUBLE_EQ(m.enemyheroMatrix[18], 0.7);
}

// A turn is accepted only between the two landscape positions. On a screen of 640 x 960 at DEFAULT
// those are the rotated ones, on one of 1024 x 768 they are DEFAULT and UPSIDE_DOWN.
struct OrientationCase {
    const char* what;
    int screenW, screenH;   // the device's full screen as held at start
    const char* start;      // the stage's orientation at start
    const char* afterInit;  // the orientation Init sets
    const char* turnTo;     // a turn of the device afterwards
    bool turned;
};

TEST(Orientation, TheGameStaysInLandscapeOnEveryDevice) {
    using O = rt::StageOrientation;
    const OrientationCase cases[] = {
        {"a phone held upright", 640, 960, O::DEFAULT, O::ROTATED_RIGHT, O::ROTATED_LEFT, true},
        {"a phone turned upright again", 640, 960, O::DEFAULT, O::ROTATED_RIGHT, O::UPSIDE_DOWN, false},
        {"a phone held sideways", 960, 640, O::ROTATED_LEFT, O::ROTATED_LEFT, O::ROTATED_RIGHT, true},
        {"a landscape tablet held as made", 1024, 768, O::DEFAULT, O::DEFAULT, O::UPSIDE_DOWN, true},
        {"a landscape tablet turned upright", 1024, 768, O::DEFAULT, O::DEFAULT, O::ROTATED_LEFT, false},
        {"a desktop screen", 1920, 1080, O::DEFAULT, O::DEFAULT, O::ROTATED_RIGHT, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MainTimeline m;
        m.stage = std::make_shared<rt::Stage>(960, 640);
        // Size and orientation must be in place before Init, whose choice depends on both: from
        // DEFAULT, 640 x 960 ends at ROTATED_RIGHT but 1024 x 768 stays.
        m.stage->fullScreenWidth = c.screenW;
        m.stage->fullScreenHeight = c.screenH;
        m.stage->setOrientation(c.start);
        m.Init();
        EXPECT_EQ(m.stage->orientation(), c.afterInit);
        EXPECT_EQ(m.stage->deviceOrientationChange(c.turnTo), c.turned);
        // Called while the timeline and its stage still exist; both end with this pass.
        m.StopOrientationListener();
    }
}

TEST(Orientation, TheLengthOfAVector) {
    EXPECT_DOUBLE_EQ(MainTimeline::GetLength(3, 4), 5);
}

}  // namespace

// The full-screen story effects: which overlays each effect code shows with which alpha, the
// switches they set, and the pictures made on demand.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Storys/Story.h"
#include "support/Golden.h"
#include "world_render/RenderFixture.h"

namespace world_render {
namespace {

// Draws the world once at a chosen story effect count and compares the overlays left in G::obm
// with the expected pictures, alphas, places and scales. The fixture fills some slots of
// World::bmp with plain pictures and leaves 4, 6 and 7 empty for the drawing to make. The tests
// set world.storyEffect and the switches, call overlays(), then read its result or the globals
// that the drawing changed. Slots outlast a single picture, so a test that wants one made anew
// empties it first. A slot reference holds only until a higher index lengthens the list.
std::shared_ptr<rt::BitmapData>& slot(int i) {
    if (static_cast<int>(World::bmp.size()) <= i) World::bmp.resize(static_cast<std::size_t>(i) + 1);
    return World::bmp[static_cast<std::size_t>(i)];
}

class EffectsTest : public RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        // World::bmp is class-wide, so a title, flash or blink picture from an earlier test would
        // otherwise be found here and reused.
        World::bmp.clear();
        // The plain pictures are 48 x 32, a tenth of the 480 x 320 screen each way, so a scale of
        // 10 covers it exactly.
        slot(0) = std::make_shared<rt::BitmapData>(48, 32, false, 0xFF000000);
        slot(1) = std::make_shared<rt::BitmapData>(48, 32, false, 0xFFFFFFFF);
        slot(5) = std::make_shared<rt::BitmapData>(48, 32, true, 0x25C9A100);
        std::shared_ptr<rt::BitmapData>* clears[] = {&World::clear1Bm, &World::clear2Bm, &World::clear3Bm,
                                                     &World::clear4Bm, &World::clear5Bm};
        // The widths run from 100 to 104; the placement test relies on the first being 100 when it
        // centres the mark.
        for (int i = 0; i < 5; ++i)
            *clears[i] = std::make_shared<rt::BitmapData>(100 + i, 40, true, 0xFF00FF00);
        World::blinktext = "The gate has fallen";
        World::blinkhtml = false;
        World::blinkcolor = 0xFFFFFF;
        savedLang = Data::Global::lang;
        savedStory = Data::Global::storyChosen;
        savedStoryMode = Data::Global::storyMode;
    }
    void TearDown() override {
        // The list holds addresses, so reset() empties the World members themselves and not copies
        // of them.
        for (auto* p :
             {&World::clear1Bm, &World::clear2Bm, &World::clear3Bm, &World::clear4Bm, &World::clear5Bm})
            p->reset();
        World::blinktext.clear();
        Data::Global::lang = savedLang;
        Data::Global::storyChosen = savedStory;
        Data::Global::storyMode = savedStoryMode;
        RenderTest::TearDown();
    }

    // The overlays of one picture as (picture name, alpha), bottom first.
    std::vector<std::pair<std::string, double>> overlays() {
        newPicture();
        world.DrawOnStage();
        // Built after the drawing, because slots 4, 6 and 7 may only have been filled by it. Slots
        // still empty share the null key, of which the map keeps the first entry.
        const std::map<const rt::BitmapData*, std::string> names = {{slot(0).get(), "black"},
                                                                    {slot(1).get(), "white"},
                                                                    {slot(4).get(), "title"},
                                                                    {slot(5).get(), "yellow"},
                                                                    {slot(6).get(), "red"},
                                                                    {slot(7).get(), "blink"},
                                                                    {World::clear1Bm.get(), "clear1"},
                                                                    {World::clear2Bm.get(), "clear2"},
                                                                    {World::clear5Bm.get(), "clear5"}};
        std::vector<std::pair<std::string, double>> out;
        // Only the first obm_i entries belong to this picture; the pool itself can be longer.
        for (int i = 0; i < G::obm_i; ++i) {
            const auto found = names.find(G::obm[static_cast<std::size_t>(i)]->bitmapData().get());
            // An unknown picture becomes "?", so it shows up as a wrong name in the comparison and
            // still counts as an overlay.
            out.emplace_back(found == names.end() ? "?" : found->second,
                             G::obm[static_cast<std::size_t>(i)]->alpha());
        }
        return out;
    }

    // Optional, so that a language that was not set is put back as not set, which differs from an
    // empty one.
    std::optional<std::string> savedLang;
    std::shared_ptr<Storys::Story> savedStory;
    bool savedStoryMode = false;
};

TEST_F(EffectsTest, EachCodeShowsItsOverlaysAndSetsItsSwitches) {
    using O = std::vector<std::pair<std::string, double>>;
    struct Case {
        int e;
        bool dark, yellow;  // before
        O shown;
        bool darkAfter, yellowAfter;
    };
    // In the title card rows the last two digits act as a tick count n: the middle band and title
    // have alpha n / 15 up to 1, the black bands (n - 10) / 15. At 4012 that gives 12 / 15 = 0.8
    // and 2 / 15; at 4016 the title is held at 1 and the bands reach 6 / 15.
    const Case cases[] = {
        {0, false, false, {}, false, false},
        {2500, false, false, {}, false, false},
        {0, true, true, {{"black", 1}, {"yellow", 1}}, true, true},
        // Slow fade to black: nothing at its start, black through dark once it ends.
        {1015, false, false, {{"black", 0}}, false, false},
        {1001, false, false, {{"black", 14 / 15.0}}, true, false},
        // Slow fade from black: the cover of this picture still shows, then dark is gone.
        {10, true, false, {{"black", 1}, {"black", 10 / 15.0}}, false, false},
        {3001, false, true, {{"yellow", 1}, {"black", 14 / 15.0}}, true, false},
        {2005, true, false, {{"black", 1}, {"black", 5 / 15.0}}, false, false},
        {3103, false, false, {{"black", 0.4}}, false, false},
        {3101, false, false, {{"black", 0.8}}, true, false},
        {2102, false, false, {{"black", 0.4}}, false, false},
        // Title card: the middle band and the title first, the black bands ten ticks later.
        {4016,
         false,
         false,
         {{"black", 6 / 15.0}, {"white", 1}, {"black", 6 / 15.0}, {"title", 1}},
         false,
         false},
        {4008, false, false, {{"white", 8 / 15.0}, {"title", 8 / 15.0}}, false, false},
        {4012,
         false,
         false,
         {{"black", 2 / 15.0}, {"white", 0.8}, {"black", 2 / 15.0}, {"title", 0.8}},
         false,
         false},
        {5024, false, false, {{"clear1", 1}}, false, false},
        {5025, false, false, {{"clear2", 1}}, false, false},
        {5100, false, false, {{"clear5", 1}}, false, false},
        // Flash: black, then red, then white over it, fading out in turn.
        {6001, false, false, {{"black", 1}, {"red", 0.2}}, true, false},
        {6003, false, false, {{"black", 1}, {"red", 0.6}}, false, false},
        {6012, false, false, {{"red", 1}, {"white", 1}}, false, false},
        {6018, false, false, {{"red", 1}, {"white", 0.4}}, false, false},
        {6022, false, false, {{"red", 0.6}}, false, false},
        {7100, false, false, {{"blink", 1}}, false, false},
    };
    for (const Case& c : cases) {
        // Drawing changes the switches, so every row sets all three values again and does not
        // depend on the row before it.
        world.storyEffect = c.e;
        world.dark = c.dark;
        world.yellowEffect = c.yellow;
        const auto shown = overlays();
        // An assertion, since the loop below indexes both lists by the same i and would run past
        // the shorter one.
        ASSERT_EQ(shown.size(), c.shown.size()) << c.e;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i].first, c.shown[i].first) << c.e << " #" << i;
            EXPECT_NEAR(shown[i].second, c.shown[i].second, 1e-9) << c.e << " #" << i;
        }
        EXPECT_EQ(world.dark, c.darkAfter) << c.e;
        EXPECT_EQ(world.yellowEffect, c.yellowAfter) << c.e;
        EXPECT_EQ(world.storyEffect, c.e);  // the count is the world tick's
    }
}

TEST_F(EffectsTest, OverlaysCoverTheScreenOrTheirBand) {
    // With dark set, the full-screen cover comes first and pushes the three bands to places 1 to
    // 3.
    world.dark = true;
    world.storyEffect = 4012;
    overlays();
    struct Place {
        double y, scaleY;
    };
    // The cover is 1% larger than the screen. The bands split the height of 320 into 0.3, 0.4 and
    // 0.3, so they start at 0, 96 and 224 and are scaled by 3, 4 and 3; only their width has the
    // extra 1%.
    const Place places[] = {
        {0, 320 * 1.01 / 32}, {0, 320 * 0.3 / 32}, {320 * 0.3, 320 * 0.4 / 32}, {320 * 0.7, 320 * 0.3 / 32}};
    for (int i = 0; i < 4; ++i) {
        const rt::Bitmap& b = *G::obm[static_cast<std::size_t>(i)];
        EXPECT_DOUBLE_EQ(b.x(), 0) << i;
        EXPECT_DOUBLE_EQ(b.y(), places[i].y) << i;
        EXPECT_DOUBLE_EQ(b.scaleX(), 480 * 1.01 / 48) << i;
        EXPECT_DOUBLE_EQ(b.scaleY(), places[i].scaleY) << i;
        EXPECT_DOUBLE_EQ(b.rotation(), 0) << i;
    }
    // The clear mark keeps its size across displays and stands centred at the top.
    World::stageW = 960;
    World::stageH = 540;
    // Without the cover the mark is the first overlay, which is why it is read from place 0 below.
    world.dark = false;
    world.storyEffect = 5010;
    overlays();
    const rt::Bitmap& mark = *G::obm[0];
    EXPECT_DOUBLE_EQ(mark.scaleX(), 1);
    EXPECT_DOUBLE_EQ(mark.x(), 480 - 50);
    EXPECT_DOUBLE_EQ(mark.y(), 5);
}

// The pictures made on demand stay until the world tick drops them for a new effect.
TEST_F(EffectsTest, TitleFlashAndBlinkPicturesAreMadeOnceFromTheirTexts) {
    auto story = std::make_shared<Storys::Story>();
    story->storyname = std::map<std::string, std::string>{{"en", "The Long Road"}, {"b5", "b5 Road"}};
    Data::Global::storyChosen = story;
    Data::Global::lang = "en";
    world.storyEffect = 4030;
    overlays();
    // A copy of the pointer, not a reference to the slot: it keeps the first picture alive, so the
    // later comparison cannot match a new picture that happens to reuse its address.
    const auto title = slot(4);
    ASSERT_TRUE(title);
    EXPECT_GT(golden::inkPixels(*title), 20);
    EXPECT_LE(title->width(), 480 * 0.8);
    overlays();
    EXPECT_EQ(slot(4), title);
    // A missing story leaves the card without a title, not the battle without a picture.
    slot(4) = nullptr;
    Data::Global::storyChosen = nullptr;
    EXPECT_NO_THROW(overlays());
    // The slot must still hold a picture, only a blank one, as it is dereferenced here.
    EXPECT_EQ(golden::inkPixels(*slot(4)), 0);

    world.storyEffect = 6010;
    overlays();
    ASSERT_TRUE(slot(6));
    EXPECT_EQ(slot(6)->width(), 48);
    EXPECT_EQ(slot(6)->height(), 32);
    EXPECT_EQ(slot(6)->getPixel32(3, 3), 0xFFFF0000u);

    // The blink line: a box twice as high for a notice that shows long; placed by the mode.
    world.storyEffect = 7100;
    overlays();
    EXPECT_EQ(G::gts, 32);
    ASSERT_TRUE(slot(7));
    EXPECT_DOUBLE_EQ(G::obm[0]->y(), 320 * 0.35);
    // Emptied so that the second notice gets its own picture; the first one would be kept and the
    // text size of 64 never set.
    slot(7) = nullptr;
    world.storyEffect = 7300;
    Data::Global::storyMode = true;
    overlays();
    EXPECT_EQ(G::gts, 64);
    EXPECT_DOUBLE_EQ(G::obm[0]->y(), 320 * 5 / 540.0);
    EXPECT_DOUBLE_EQ(G::obm[0]->x(), 240 - slot(7)->width() * 0.5);
}

// With no overlays to hand out, the drawing must still update dark and yellowEffect. The steps
// build on each other: the first turns dark on, which gives the second something to turn off, and
// the third swaps yellow for dark.
TEST_F(EffectsTest, SwitchesChangeEvenWhenTheOverlayPoolIsUsedUp) {
    G::obm.clear();
    world.storyEffect = 1001;
    overlays();
    EXPECT_TRUE(world.dark);
    world.storyEffect = 10;
    overlays();
    EXPECT_FALSE(world.dark);
    world.yellowEffect = true;
    world.storyEffect = 3001;
    overlays();
    EXPECT_FALSE(world.yellowEffect);
    EXPECT_TRUE(world.dark);
}

}  // namespace
}  // namespace world_render

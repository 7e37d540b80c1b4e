// Characters placed on the stage through the display pool: limb by limb or from their rendered
// pictures, with shadow, blinking and HP bar, and the pool's limits.
#include "Data/DisplayPool.h"
#include "char_draw/DrawFixture.h"
#include "support/Golden.h"

namespace char_draw {
namespace {

class StageDrawTest : public DrawTest {
  protected:
    void SetUp() override {
        DrawTest::SetUp();
        makePool();
        makeMarkers();
    }
};

// Limb by limb and from the rendered pictures, the stage shows the same characters.
TEST_F(StageDrawTest, BothStageFormsShowTheCharacters) {
    const int stand = frameOf(*hero, "STAND"), run = frameOf(*hero, "RUN");
    view(0.4, 400, 240);
    auto place = [&](bool combined) {
        G::bm_i = 0;
        std::vector<ObjH*> cs = {&character(200, 500, stand, 0, 0), &character(500, 500, run, 1),
                                 &character(800, 500, run)};
        cs[2]->y = -80;
        for (ObjH* c : cs) combined ? c->DrawCombinedOnStage() : c->DrawOnStage();
        return composePool(400, 240);
    };
    auto limbs = place(true);
    EXPECT_TRUE(golden::matches(*limbs, "char_draw", "stage_limbs"));
    auto pictures = place(false);
    EXPECT_TRUE(golden::matches(*pictures, "char_draw", "stage_pictures"));
}

// On the stage a character also blinks while invC2 runs, and never while getting up.
TEST_F(StageDrawTest, StageBlinkingRules) {
    const int stand = frameOf(*hero, "STAND");
    struct Case {
        int invC, invC2, dig6, ai;
        bool body;
    } cases[] = {{0, 0, 4, 0, true},
                 {0, 5, 1, 0, true},
                 {0, 5, 4, 0, false},
                 {-1, 0, 4, 0, false},
                 {-1, 0, 4, C::_getup, true}};
    for (const Case& c : cases) {
        G::bm_i = 0;
        ObjH& h = character(150, 250, stand);
        h.invC = c.invC;
        h.invC2 = c.invC2;
        h.ai = c.ai;
        World::dig6 = c.dig6;
        world.playingDrama = true;  // no HP bar: the count is shadow plus limbs
        h.DrawCombinedOnStage();
        EXPECT_EQ(G::bm_i > 1, c.body) << c.invC << " " << c.invC2 << " " << c.dig6 << " " << c.ai;
    }
}

// Off the view below: shadow and HP bar, no body; a hidden side label pulses again.
TEST_F(StageDrawTest, BelowTheViewShadowAndBarOnly) {
    const int stand = frameOf(*hero, "STAND");
    const Frame& f = *hero->frame[static_cast<std::size_t>(stand)];
    ObjH& h = character(150, 320 - f.dby1 + 1, stand);
    h.LabelBig = -1;
    h.DrawCombinedOnStage();
    EXPECT_TRUE(ObjH::skipDrawF);
    EXPECT_EQ(h.LabelBig, 40 - 1);  // set to 40, then the label's first pulse step
    ASSERT_GE(G::bm_i, 2);
    EXPECT_EQ(G::bm[0]->bitmapData(), Global::shadowBm);
    EXPECT_EQ(G::bm[1]->bitmapData(), (*G::player_label_bmps)[1]);  // the side label follows the shadow
    EXPECT_EQ(G::bm[2]->bitmapData(), (*G::hp_bars_bmps)[9]);       // then the bar
    // A clone keeps its hidden label.
    G::bm_i = 0;
    ObjH& clone = character(150, 320 - f.dby1 + 1, stand);
    clone.LabelBig = -1;
    clone.cloneParent = &h;
    clone.DrawCombinedOnStage();
    EXPECT_EQ(clone.LabelBig, -1);
}

// With one pool bitmap left before the cap, the shadow takes it; nothing else is placed and nothing
// breaks.
TEST_F(StageDrawTest, AFullPoolSkipsTheRest) {
    const int stand = frameOf(*hero, "STAND");
    const int cap = Data::kDisplayPoolCap;
    G::bm_i = cap - 1;
    ObjH& h = character(150, 250, stand);
    h.DrawCombinedOnStage();
    EXPECT_EQ(G::bm_i, cap);
    EXPECT_EQ(G::bm[static_cast<std::size_t>(cap) - 1]->bitmapData(), Global::shadowBm);
    h.DrawOnStage();
    EXPECT_EQ(G::bm_i, cap);
}

// A pool of the size made at set-up grows for a frame that places more: nothing is dropped.
TEST_F(StageDrawTest, APoolUsedUpBeforeItsCapGrows) {
    const int stand = frameOf(*hero, "STAND");
    G::bm_i = G::bm_len - 1;
    G::bm_dropped = 0;
    ObjH& h = character(150, 250, stand);
    h.DrawCombinedOnStage();
    EXPECT_GT(G::bm_i, G::bm_len);
    EXPECT_EQ(G::bm[static_cast<std::size_t>(G::bm_len) - 1]->bitmapData(), Global::shadowBm);
    EXPECT_GE(G::bm.size(), static_cast<std::size_t>(G::bm_i));
    EXPECT_EQ(G::bm_dropped, 0);
}

// A split frame whose lower picture lies on top places the upper limbs first.
TEST_F(StageDrawTest, LowerOnTopComesAfterTheUpperLimbs) {
    const int run = frameOf(*hero, "RUN");
    Frame& f = *hero->frame[static_cast<std::size_t>(run)];
    ASSERT_TRUE(f.ULseparate);
    ASSERT_TRUE(f.uz && f.lz);
    world.playingDrama = true;
    for (bool bottom : {true, false}) {
        f.lowAtBottom = bottom;
        G::bm_i = 0;
        ObjH& h = character(150, 250, run);
        h.DrawCombinedOnStage();
        // Shadow, then the halves in stacking order.
        const int first = 1;
        const int lowerCount = static_cast<int>(f.lz->size());
        const int upperCount = static_cast<int>(f.uz->size());
        ASSERT_EQ(G::bm_i, 1 + lowerCount + upperCount);
        const int lowerStart = bottom ? first : first + upperCount;
        const auto& z = (*f.lz)[0];
        auto pic = hero->DrawnPicture(*z, "0");
        ASSERT_TRUE(pic);
        EXPECT_EQ(G::bm[static_cast<std::size_t>(lowerStart)]->bitmapData(), pic->bitmap) << bottom;
    }
}

}  // namespace
}  // namespace char_draw

// Items drawn on the content pack's item sprite: their own and borrowed pictures, shadows, and the
// buildings' earnings labels and durability bars, into scene bitmaps and on the stage.
#include "Data/ActionGroup.h"
#include "Data/LP.h"
#include "char_draw/DrawFixture.h"
#include "support/Golden.h"

namespace char_draw {
namespace {

constexpr int kSword = 0, kArrow = 5, kCastle = 20, kMine = 21, kCamp = 22, kGate = 23;

class ItemDrawTest : public DrawTest {
  protected:
    ObjI& itemOf(int group, double x, double z, int ai = C::_sky) {
        ObjI& i = world.NewObjI("i" + std::to_string(count++), item);
        i.SetA(group, C::_basic, ai);
        i.ite_type = item->actionGroup[static_cast<std::size_t>(group)]->type;
        i.x = x;
        i.z = z;
        i.y = 0;
        i.inObj = true;
        i.bt_team = -1;
        i.shadowR = item->shadowR;
        return i;
    }
    ObjI& building(int group, double x, double z, int dura, int dura0, int team = 1) {
        ObjI& b = itemOf(group, x, z);
        b.dura = dura;
        b.dura0 = dura0;
        b.bt_team = team;
        return b;
    }
    // Whether a pool placement of this frame used a picture of the bar strip.
    static int barLayers() {
        int n = 0;
        for (int i = 0; i < G::bm_i; ++i)
            for (const auto& p : *G::hp_bars_bmps)
                if (G::bm[static_cast<std::size_t>(i)]->bitmapData() == p) ++n;
        return n;
    }
};

// Weapons, an arrow, a mirrored and a turned sword, at full and half size, with their shadows.
TEST_F(ItemDrawTest, ItemsWithShadowsAtFullAndHalfSize) {
    auto full = canvas(480, 200), half = canvas(240, 100);
    std::vector<ObjI*> items = {&itemOf(kSword, 60, 120, C::_ground), &itemOf(kSword, 240, 170, C::_ground),
                                &itemOf(kSword, 270, 150), &itemOf(kArrow, 350, 150),
                                &itemOf(kSword, 420, 150)};
    items[1]->facing = 1;
    items[2]->y = -40;
    items[2]->o = 45;
    items[4]->scale = 1.5;
    items[4]->landY = -30;
    items[4]->y = -30;
    for (ObjI* i : items) {
        i->Draw(*full);
        EXPECT_NE(i->rp, nullptr);
        i->DrawH(*half);
        EXPECT_NE(i->rp, nullptr);
    }
    EXPECT_TRUE(golden::matches(*full, "char_draw", "items"));
    EXPECT_TRUE(golden::matches(*half, "char_draw", "items_half"));
}

// Durability bars of buildings in the three ranges, and the earnings label in its period.
TEST_F(ItemDrawTest, BuildingBarsAndEarnings) {
    world.scale = 0.5;
    world.sclX2 = 1920;
    world.sclY2 = 1280;
    world.clock = 330 * 3 + 10;
    auto scene = canvas(960, 640);
    building(kMine, 200, 600, 300, 600).Draw(*scene);
    building(kCamp, 600, 600, 900, 600).Draw(*scene);
    building(kGate, 1000, 600, 1500, 600).Draw(*scene);
    building(kCastle, 1700, 600, 2000, 2000, 2).Draw(*scene);
    EXPECT_TRUE(golden::matches(*scene, "char_draw", "buildings"));
    // And on the stage.
    makePool();
    makeMarkers();
    building(kMine, 200, 600, 300, 600).DrawCombinedOnStage();
    building(kCamp, 600, 600, 900, 600).DrawCombinedOnStage();
    building(kCastle, 1700, 600, 4500, 2000, 2).DrawCombinedOnStage();
    EXPECT_TRUE(golden::matches(*composePool(960, 640), "char_draw", "buildings_stage"));
}

// Display-list bar layers by durability.
TEST_F(ItemDrawTest, StageBarLayersByDurability) {
    makePool();
    makeMarkers();
    struct Case {
        int dura, dura0;
        std::vector<int> frames;  // bar frames after the background
    } cases[] = {{0, 600, {}},        {300, 600, {0}},     {600, 600, {0}},
                 {1200, 600, {0, 5}}, {1500, 600, {5, 6}}, {3000, 600, {7, 8}}};
    for (const Case& c : cases) {
        G::bm_i = 0;
        world.clock = 5;
        ObjI& b = building(kCamp, 200, 300, c.dura, c.dura0);
        b.DrawCombinedOnStage();
        std::vector<int> got;
        bool background = false;
        for (int i = 0; i < G::bm_i; ++i)
            for (int k = 0; k < static_cast<int>(G::hp_bars_bmps->size()); ++k)
                if (G::bm[static_cast<std::size_t>(i)]->bitmapData() ==
                    (*G::hp_bars_bmps)[static_cast<std::size_t>(k)]) {
                    if (k == 10)
                        background = true;
                    else
                        got.push_back(k);
                }
        EXPECT_TRUE(background) << c.dura;
        EXPECT_EQ(got, c.frames) << c.dura;
    }
}

// A fallen castle (no normal durability) draws no bar in any form instead of dividing by zero.
TEST_F(ItemDrawTest, FallenCastleHasNoBar) {
    makePool();
    makeMarkers();
    world.scale = 0.5;
    world.sclX2 = 1920;
    world.sclY2 = 1280;
    for (int dura : {0, 50}) {
        G::bm_i = 0;
        ObjI& c = building(kCastle, 900, 600, dura, 0, 1);
        c.DrawCombinedOnStage();
        EXPECT_EQ(barLayers(), 0) << dura;
        auto with = canvas(960, 640), without = canvas(960, 640);
        c.Draw(*with);
        c.ite_type = C::_itemType_flag;  // the same picture without the building parts
        c.Draw(*without);
        EXPECT_EQ(golden::differentPixels(*with, *without), 0) << dura;
    }
}

// Earnings labels: shown in the first 50 ticks of each period after the first, never for a
// team-0 building under the fixed-money rule, and only for amounts the table holds.
TEST_F(ItemDrawTest, EarningsLabelTimingAndTable) {
    makePool();
    makeMarkers();
    auto earns = [] {
        int n = 0;
        for (int i = 0; i < G::bm_i; ++i)
            for (const auto& p : *G::earn_bmps)
                if (G::bm[static_cast<std::size_t>(i)]->bitmapData() == p) ++n;
        return n;
    };
    struct Case {
        int clock, team, earn;
        bool fixMoney;
        int labels;
    } cases[] = {{10, 1, 3, false, 0},   {331, 1, 3, false, 1},  {379, 1, 3, false, 1}, {380, 1, 3, false, 0},
                 {340, 0, 3, false, 1},  {340, 0, 3, true, 0},   {340, 2, 3, true, 1},  {340, 3, 9, false, 1},
                 {340, 3, 12, false, 0}, {340, 1, -20, false, 0}};
    for (const Case& c : cases) {
        G::bm_i = 0;
        world.clock = c.clock;
        World::bt_mine_earn = c.earn;
        Global::player_fix_money = c.fixMoney;
        building(kMine, 200, 300, 300, 600, c.team).DrawCombinedOnStage();
        EXPECT_EQ(earns(), c.labels) << c.clock << " " << c.team << " " << c.earn;
        auto scene = canvas(480, 320);
        building(kMine, 200, 300, 300, 600, c.team).Draw(*scene);  // text of any amount: no table
    }
}

// A borrowed item picture ignores the item's size and takes the frame's adjustment of this draw
// only; it is drawn at the size it was rendered at.
TEST_F(ItemDrawTest, BorrowedItemPicture) {
    const int own = item->actionGroup[kSword]->action[0][C::_ground]->frameIndex;
    const int borrower = item->actionGroup[kSword]->action[0][C::_sky]->frameIndex;
    Frame& lender = *item->frame[static_cast<std::size_t>(own)];
    Frame& b = *item->frame[static_cast<std::size_t>(borrower)];
    b.ref = &lender;
    b.lp1 = nullptr;
    b.r = lender.r * 0.5;
    b.dbx1 = lender.dbx1;
    b.dbx2 = lender.dbx2;
    b.dby1 = lender.dby1;
    b.dby2 = lender.dby2;
    auto a = canvas(200, 200), c = canvas(200, 200);
    ObjI& plain = itemOf(kSword, 100, 150, C::_ground);
    plain.inObj = false;  // no shadow
    ObjI& lent = itemOf(kSword, 100, 150, C::_sky);
    lent.inObj = false;
    lent.scale = 3;  // not applied to a borrowed picture
    lent.f = &b;
    lent.fi = borrower;
    lent.Draw(*c);
    plain.Draw(*a);
    EXPECT_LT(golden::differentPixels(*a, *c), 10);
    EXPECT_EQ(ObjI::lp, nullptr);
    b.lp1 = std::make_shared<Data::LP>();
    b.lp1->dpx = 30;
    lent.Draw(*c);
    EXPECT_NE(ObjI::lp, nullptr);
    b.lp1 = nullptr;
    auto again = canvas(200, 200);
    lent.Draw(*again);
    EXPECT_EQ(ObjI::lp, nullptr);
    EXPECT_LT(golden::differentPixels(*a, *again), 10);
}

// Shadows: none when held, standing on something, not in the object list, or a flag or building;
// blasts use the blast shadow.
TEST_F(ItemDrawTest, ShadowRules) {
    ObjI& carrier = itemOf(kSword, 0, 0);
    struct Case {
        int group;
        bool held, onOther, inObj;
        bool shadow;
    } cases[] = {{kSword, false, false, true, true}, {kSword, true, false, true, false},
                 {kSword, false, true, true, false}, {kSword, false, false, false, false},
                 {kArrow, false, false, true, true}, {kCastle, false, false, true, false}};
    for (const Case& c : cases) {
        makePool();
        ObjI& i = itemOf(c.group, 200, 200);
        i.inObj = c.inObj;
        i.hdr = c.held ? &carrier : nullptr;
        i.standOn = c.onOther ? &carrier : nullptr;
        i.DrawCombinedOnStage();
        const bool first = G::bm_i > 0 && G::bm[0]->bitmapData() == Global::shadowBm;
        EXPECT_EQ(first, c.shadow) << c.group << c.held << c.onOther << c.inObj;
    }
}

}  // namespace
}  // namespace char_draw

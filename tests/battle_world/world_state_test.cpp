// The battle world's construction: display size, screen-effect pictures, the battle's damage scales
// and card timers, and the spare drawing world that must leave a running battle alone.
#include "Data/G.h"
#include "Game/C.h"
#include "Game/characters/ObjH.h"
#include "battle_world/WorldFixture.h"
#include "rt/display/BitmapData.h"

namespace battle_world {
namespace {

// The order inside the constructor shows in the picture size. The pictures are a tenth of the old
// 960 by 640, so 96 by 64; had the new size been stored first, they would be 192 by 108.
TEST_F(WorldTest, ConstructionTakesTheDisplaySizeAfterMakingItsPictures) {
    World::stageW = 960;
    World::stageH = 640;
    World battle(1920, 1080);
    EXPECT_EQ(World::stageW, 1920);
    EXPECT_EQ(World::stageH, 1080);
    EXPECT_EQ(battle.sw, 1920u);
    ASSERT_GT(World::bmp.size(), 5u);
    for (std::size_t slot : {0u, 1u, 2u, 5u}) {
        ASSERT_TRUE(World::bmp[slot]) << slot;
        EXPECT_EQ(World::bmp[slot]->width(), 96) << slot;
        EXPECT_EQ(World::bmp[slot]->height(), 64) << slot;
    }
    EXPECT_EQ(battle.sclX2, 99999);
    EXPECT_EQ(battle.right, 999999);
    EXPECT_EQ(battle.winTeam, -2);

    World spare(1000, 1000, World::Spare{});
    // The Spare tag keeps the passed 1000 by 1000 out of the shared display size.
    EXPECT_EQ(World::stageW, 1920);
    EXPECT_EQ(World::stageH, 1080);
}

// Only the tag makes a world a spare, not its size. The scale of 1.9 and the timer of 77 are
// planted beforehand, so the checks pass only if the constructor really sets them up anew.
TEST_F(WorldTest, ABattleInAWindowOfTheSpareWorldsSizeIsSetUpAsAnyOther) {
    Global::playing_mode = C::mode_story;
    Global::gamesetup_card = -1;
    World::hac = 1.9;
    Global::card_timer = 77;
    World battle(1000, 1000);
    EXPECT_EQ(World::stageW, 1000);
    EXPECT_EQ(World::stageH, 1000);
    EXPECT_DOUBLE_EQ(World::hac, World::hac0 * Global::hp_mult);
    EXPECT_EQ(Global::card_timer, -1);
}

TEST_F(WorldTest, DamageScalesAndCardsOfTheBattle) {
    // The factor x is the enemy's attack multiplier. In mode 1, cat is 5/13 * 1.5, about 0.58, and
    // cah is 5/6 * 1.5 = 1.25. Story mode takes tac halfway between 5/13 and 1, which is 9/13, and
    // multiplies everything by m. Battle mode ignores both factors.
    const double cac = 5.0 / 13, cah = 5.0 / 6, x = 1.5;
    struct Case {
        int mode;
        double hac, tac, cat, cah;
    };
    const double m = Global::hp_mult;
    const Case cases[] = {
        {1, 1, cac, cac * x, cah * x},
        {C::mode_story, m, (cac + 1) / 2 * m, (cac + 1) / 2 * m * x, m * x},
        {C::mode_battle, 1, 1, 1, 1},
    };
    const double savedX = Global::enemy_attack_x;
    Global::enemy_attack_x = x;
    for (const Case& c : cases) {
        // The mode has to be set before the world is made, because the constructor reads it to
        // choose the scales.
        Global::playing_mode = c.mode;
        World battle(960, 640);
        EXPECT_DOUBLE_EQ(World::hac, c.hac) << c.mode;
        EXPECT_DOUBLE_EQ(World::tac, c.tac) << c.mode;
        EXPECT_DOUBLE_EQ(World::cat, c.cat) << c.mode;
        EXPECT_DOUBLE_EQ(World::cah, c.cah) << c.mode;
    }
    Global::enemy_attack_x = savedX;

    struct CardCase {
        int card, counter, timer;
        bool shown;
    };
    // No card gives a timer of -1, while cards 6 and 8 start at 0, so the two values must not be
    // mixed up. Card 6 also starts with its counter at 1.
    const CardCase cards[] = {
        {-1, 0, -1, false}, {6, 1, 0, true}, {8, 0, 0, false}, {17, 0, 7920, true}, {18, 0, 5940, true},
    };
    for (const CardCase& c : cards) {
        Global::gamesetup_card = c.card;
        World battle(960, 640);
        EXPECT_EQ(Global::card_counter, c.counter) << c.card;
        EXPECT_EQ(Global::card_timer, c.timer) << c.card;
        EXPECT_EQ(Global::card_show_inuse, c.shown) << c.card;
    }
    Global::has_drain_effect = false;
}

TEST_F(WorldTest, SpareWorldLeavesTheRunningBattleAlone) {
    Global::playing_mode = C::mode_story;
    Global::gamesetup_card = 17;
    World battle(960, 640);
    // The battle has run a while.
    Global::card_timer = 1234;
    // A fresh set-up for card 17 would give a timer of 7920 and a counter of 0, so these values
    // reveal any second set-up.
    Global::card_counter = 3;
    World::dig24 = 7;
    World::skipEff = 9;
    World::last_command_ai = ObjH::cmd_Come;
    Data::G::fs = 2;
    const double hac = World::hac, cat = World::cat;
    const auto notice = std::make_shared<rt::BitmapData>(4, 4);
    // Resizing keeps the battle's own pictures and makes room for slot 7.
    World::bmp.resize(8);
    World::bmp[7] = notice;
    Global::playing_mode = C::mode_battle;  // a mode that would change every damage scale

    World& spare = World::DummyWorld();
    // Later calls return the same world; the fixture's TearDown drops it, so it does not carry
    // over to the next test.
    EXPECT_EQ(&spare, &World::DummyWorld());
    EXPECT_EQ(spare.scale, 1);
    EXPECT_EQ(spare.sclX2, 99999);
    EXPECT_EQ(Global::card_timer, 1234);
    EXPECT_EQ(Global::card_counter, 3);
    EXPECT_EQ(World::dig24, 7);
    EXPECT_EQ(World::skipEff, 9);
    EXPECT_EQ(World::last_command_ai, ObjH::cmd_Come);
    EXPECT_EQ(Data::G::fs, 2);
    EXPECT_EQ(World::hac, hac);
    EXPECT_EQ(World::cat, cat);
    EXPECT_EQ(World::bmp[7], notice);
    EXPECT_EQ(World::stageW, 960);
    World::last_command_ai = ObjH::cmd_KeepClose;
}

TEST_F(WorldTest, EffectFramesFoundByName) {
    SpriteBuilder g("global");
    // Six frames, so that the expected indices 2 and 5 cannot be confused with the action numbers
    // 0 to 2.
    for (int k = 0; k < 6; ++k) g.frame();
    g.action(0, C::_basic, 0, &*g.spt->frame[2], "HIT");
    g.action(0, C::_basic, 1, &*g.spt->frame[4], "DUST");
    g.action(0, C::_basic, 2, &*g.spt->frame[5], "DUST");  // a later one of the same name wins
    Global::sptHash["global"] = g.spt;
    const int hit = World::hitF, dust = World::dustF;
    // Cleared first, so that the check after the call proves the call itself set it.
    World::effectFrameIsInit = false;
    World::InitEffectFrame();
    EXPECT_TRUE(World::effectFrameIsInit);
    EXPECT_EQ(World::hitF, 2);
    EXPECT_EQ(World::dustF, 5);
    World::hitF = hit;
    World::dustF = dust;
    // The sprite table is about to be put back, so the lookup made from this test's sprite must
    // not count as done.
    World::effectFrameIsInit = false;
}

}  // namespace
}  // namespace battle_world

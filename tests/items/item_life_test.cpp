// Movable items tick by tick: a thrown weapon lands, lies, blinks and is removed; items taken,
// carried and let go; items that break; the hit pause.
#include <algorithm>

#include "items/ItemFixture.h"

namespace items {
namespace {

// The test has two phases: a run up to the tick of the landing, then a count of every tick until
// the sword is deleted. Both loops have an upper bound, so a sword that stays in the air or is not
// removed fails the checks instead of hanging the run.
TEST_F(ItemTest, ThrownWeaponLandsBlinksAndIsDeleted) {
    ObjH& thrower = character(800);
    ObjI& sword = item(kSword, C::_throw, 1000, -100);
    sword.aOwner = &thrower;
    sword.aTeam = 0;
    sword.vx = 12;

    int landedAt = 0;
    // The loop stops on the first tick that shows _drop, so the values checked below are those of
    // the landing tick itself, before friction or the change of owner can alter them.
    for (int t = 1; t <= 20 && !landedAt; ++t) {
        tick();
        if (sword.ai == C::_drop) landedAt = t;
    }
    ASSERT_GT(landedAt, 0);
    // The landing: its hurt sound, 30 durability, a puff of dust, flat on the ground, slowed.
    EXPECT_TRUE(queued(kSwordSfx));
    EXPECT_EQ(sword.dura, 30);
    EXPECT_EQ(effects(), 1);
    EXPECT_EQ(sword.y, 0);
    EXPECT_EQ(sword.o, 0);
    EXPECT_DOUBLE_EQ(sword.vx, 8);
    // Still the thrower's while the landing plays ...
    EXPECT_EQ(sword.aTeam, 0);
    EXPECT_EQ(sword.aOwner, &thrower);

    // ... then nobody's; it carries the pick-up box while it lies; blinks from its 40th tick on the
    // ground and is gone on its 99th.
    int groundTicks = 0, blinkFrom = 0;
    // Stays true only if every _drop tick still has team 0; one wrong tick turns it false for
    // good.
    bool ownedWhileLanding = true;
    while (!sword.deleted && groundTicks < 200) {
        tick();
        ++groundTicks;
        // The tick that deletes the sword is already counted, which makes the total 99, but its
        // state is not examined.
        if (sword.deleted) break;
        if (sword.ai == C::_drop) ownedWhileLanding = ownedWhileLanding && sword.aTeam == 0;
        // Keeps the first tick with invC at -60; later blinking ticks do not overwrite it.
        if (sword.invC == -60 && !blinkFrom) blinkFrom = groundTicks;
        // The first 20 ticks are left out because the landing is still playing then. An item that
        // is nobody's has team -1 and is its own aOwner, not a null one.
        if (sword.ai == C::_ground && groundTicks > 20) {
            EXPECT_EQ(sword.aTeam, -1);
            EXPECT_EQ(sword.team, -1);
            EXPECT_EQ(sword.aOwner, &sword);
            EXPECT_TRUE(sword.useAb);
            ASSERT_TRUE(sword.ab);
            EXPECT_EQ(sword.ab->ref, 77);
            EXPECT_EQ(sword.ab->x1, -30);
        }
    }
    EXPECT_TRUE(ownedWhileLanding);
    EXPECT_EQ(blinkFrom, 40);
    EXPECT_EQ(groundTicks, 99);
    EXPECT_FALSE(in(world.obj, &sword));
    EXPECT_FALSE(in(world.objZ, &sword));
}

TEST_F(ItemTest, FrictionSlowsAnItemOnlyOnceItRestsOnTheGround) {
    ObjI& sword = item(kSword, C::_ground);
    sword.vx = 5;
    sword.vz = -2;
    // Friction moves each speed toward 0 by its own step: vx goes from 5 to 3.4 and vz from -2 to
    // -0.95. On the next tick the remaining 0.95 is less than the step of 1.05, so vz stops at 0
    // instead of turning round to 0.1.
    tick();
    EXPECT_DOUBLE_EQ(sword.vx, 5 - 1.6);
    EXPECT_DOUBLE_EQ(sword.vz, -2 + 1.05);
    tick();
    EXPECT_DOUBLE_EQ(sword.vz, 0);  // closer to 0 than one step
}

// One row of the landing table. duraLost is a positive loss, start minus end, and sound says
// whether kSwordSfx is queued at some point during the 30 ticks.
struct LandingCase {
    const char* name;
    int group;
    int state;
    double y;
    int duraLost;
    bool sound;
};

class LandingTest : public ItemTest, public ::testing::WithParamInterface<LandingCase> {};

TEST_P(LandingTest, WhatALandingCosts) {
    const LandingCase& c = GetParam();
    ObjI& it = item(c.group, c.state, 1000, c.y);
    const int before = it.dura;
    bool heard = false;
    for (int t = 0; t < 30; ++t) {
        tick();
        // Asked after each tick and remembered, so the result does not depend on the sound still
        // being queued at the end.
        heard = heard || queued(kSwordSfx);
    }
    EXPECT_EQ(before - it.dura, c.duraLost);
    EXPECT_EQ(heard, c.sound);
    // Thirty ticks are enough to come down even from -150, so neither airborne state may remain.
    EXPECT_NE(it.ai, C::_sky);
    EXPECT_NE(it.ai, C::_throw);
}

INSTANTIATE_TEST_SUITE_P(Items, LandingTest,
                         ::testing::Values(LandingCase{"thrown", kSword, C::_throw, -100, 30, true},
                                           LandingCase{"falling", kSword, C::_sky, -100, 30, true},
                                           // Lying on something that went away: it falls and lands again.
                                           LandingCase{"support gone", kSword, C::_ground, -150, 30, true},
                                           LandingCase{"obstacle: no wear", kCrate, C::_throw, -100, 0, true},
                                           LandingCase{"already lying", kSword, C::_ground, 0, 0, false}),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameter name, so "obstacle: no wear" becomes "obstacle__no_wear".
                             // Names must still differ after the replacement. The cast is needed
                             // because isalnum is undefined for negative char values.
                             std::replace_if(
                                 n.begin(), n.end(),
                                 [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
                             return n;
                         });

TEST_F(ItemTest, AHeldItemFollowsItsHolderAndHitsOnlyWhileItRuns) {
    ObjH& holder = character(1000);
    ObjI& sword = item(kSword, C::_held, 1000, -100);
    // Holding is a link in both directions, hdr on the item and ite on the holder; a test that
    // sets only one side describes an item already let go.
    sword.hdr = &holder;
    holder.ite = &sword;
    holder.brkin = 5;
    sword.useAb = true;
    holder.ati = C::_basic;
    holder.ai = C::_run;
    tick();
    EXPECT_EQ(sword.y, -100);  // no physics: the holder places it
    EXPECT_TRUE(sword.useAb);
    EXPECT_EQ(sword.brkin, 5);
    EXPECT_EQ(sword.ai, C::_held);
    // Only the holder's state changes here, so the attack going off on the next tick comes from
    // the holder no longer running.
    holder.ai = C::_stand;
    tick();
    EXPECT_FALSE(sword.useAb);
}

struct LetGoCase {
    const char* name;
    bool deleteHolder;
    int pose;
};

class LetGoTest : public ItemTest, public ::testing::WithParamInterface<LetGoCase> {};

TEST_P(LetGoTest, AnItemLetGoIsFreeOnItsNextTickAndFalls) {
    const LetGoCase& c = GetParam();
    ObjH& holder = character(1000, 300, 1);
    ObjI& sword = item(kSword, c.pose, 1000, -100, 300, 0, 1);
    sword.hdr = &holder;
    holder.ite = &sword;
    sword.aOwner = &holder;
    sword.aTeam = 1;
    sword.useAb = true;
    // One entry in each of the paired lists, so that the empty check below proves the release
    // clears old entries.
    sword.aedList = {&holder};
    sword.aedListT = {0};
    // With the link intact the pose must survive a tick; this shows that the release below is
    // caused by the change that follows.
    tick();
    ASSERT_EQ(sword.ai, c.pose);
    // Each way breaks one side only. A deleted holder still points at the sword, and a holder that
    // dropped it is still named in sword.hdr, so the item has to notice either case by itself.
    if (c.deleteHolder)
        holder.deleted = true;
    else
        holder.ite = nullptr;
    tick();
    EXPECT_EQ(sword.hdr, nullptr);
    EXPECT_EQ(sword.team, -1);
    EXPECT_EQ(sword.aTeam, -1);
    EXPECT_EQ(sword.aOwner, &sword);
    EXPECT_FALSE(sword.useAb);
    EXPECT_TRUE(sword.aedList.empty());
    EXPECT_EQ(sword.ai, C::_sky);
    // Twenty ticks bring it down from -100, but whether the landing is still playing is left open,
    // hence the two accepted states.
    for (int t = 0; t < 20; ++t) tick();
    EXPECT_EQ(sword.y, 0);
    EXPECT_TRUE(sword.ai == C::_drop || sword.ai == C::_ground);
}

INSTANTIATE_TEST_SUITE_P(Items, LetGoTest,
                         ::testing::Values(LetGoCase{"dropped_held", false, C::_held},
                                           LetGoCase{"holder_gone_held", true, C::_held},
                                           LetGoCase{"dropped_45", false, C::_45},
                                           LetGoCase{"holder_gone_90", true, C::_90}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ItemTest, ABrokenItemFallsToPiecesAndLeavesItsHolderEmptyHanded) {
    ObjH& holder = character(1000);
    ObjI& sword = item(kSword, C::_held, 1000, -100);
    sword.hdr = &holder;
    holder.ite = &sword;
    sword.dura = 0;
    tick();
    EXPECT_TRUE(sword.deleted);
    EXPECT_EQ(holder.ite, nullptr);
    EXPECT_TRUE(queued(kSwordBreakSfx));
    EXPECT_EQ(effects(), 3);  // two pieces and the dust
    EXPECT_FALSE(in(world.obj, &sword));
    EXPECT_FALSE(in(world.objZ, &sword));
}

TEST_F(ItemTest, AHitPauseFreezesTheItem) {
    ObjI& sword = item(kSword, C::_sky, 1000, -300);
    sword.stun = 3;
    // The pause of 3 uses up three ticks without any fall; the first step of gravity, 7, arrives
    // on the fourth.
    for (int t = 0; t < 3; ++t) {
        tick();
        EXPECT_EQ(sword.vy, 0) << "tick " << t + 1;
    }
    tick();
    EXPECT_EQ(sword.vy, 7);
}

TEST_F(ItemTest, AnObstacleWhoseLifeEndsWhileLandingBreaksIntoPieces) {
    ObjI& crate = item(kCrate, C::_drop);
    // A lifeTime of 3 survives one tick and ends on the second; the 2 given to the lying crate
    // below ends on its first.
    crate.lifeTime = 3;
    tick();
    EXPECT_FALSE(crate.deleted);
    tick();
    EXPECT_TRUE(crate.deleted);
    EXPECT_EQ(effects(), 2);  // one piece and the dust

    ObjI& lying = item(kCrate, C::_ground);
    lying.lifeTime = 2;
    tick();
    EXPECT_TRUE(lying.deleted);
    EXPECT_EQ(effects(), 2);  // on the ground it just goes
}

TEST_F(ItemTest, AnItemWithoutLifeTimeLiesForever) {
    ObjI& sword = item(kSword, C::_ground);
    // Zero means no limit rather than already expired: 500 ticks go well past the 99 after which
    // the thrown sword was gone, and invC at 0 shows it is not blinking either.
    sword.lifeTime = 0;
    for (int t = 0; t < 500; ++t) tick();
    EXPECT_FALSE(sword.deleted);
    EXPECT_EQ(sword.invC, 0);
}

TEST_F(ItemTest, AStateWithoutHandlerIsLoggedAndTheTickGoesOn) {
    // An effect item has only its one state.
    auto& g = sprite.s.group(20);
    g.type = C::_itemType_effect;
    g.ite_gr = 0;
    Frame& a = sprite.fr(1, false);
    Frame& b = sprite.fr(1, true);
    sprite.s.action(20, C::_basic, C::_ground, &a, "odd");
    (void)b;
    ObjI& e = item(20, C::_ground);
    // An effect item joins only the depth list, so code that walks world.obj does not meet it.
    EXPECT_FALSE(in(world.obj, &e));
    EXPECT_TRUE(in(world.objZ, &e));
    tick();
    tick();
    EXPECT_EQ(e.fi, b.index);  // the frame still advances
}

}  // namespace
}  // namespace items

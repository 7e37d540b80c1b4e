// The end of a living character's tick: the guard breaker's release, a stun's held-back action, hits
// growing old, the per-tick contact fields, the counters and the displacement of the tick.
#include "character_defeat/DefeatFixture.h"

namespace character_defeat {
namespace {

using UpkeepTest = DefeatTest;

// The break counts as fresh from brkin 121 upward; 120 is already too old. A deleted breaker is
// left untouched even at 150. In all three cases the victim lets go of the breaker.
TEST_F(UpkeepTest, TheGuardBreakerMayHitAgainOnlyWhileTheBreakIsFresh) {
    struct Case {
        int brkin;
        bool breakerDeleted;
        bool released;
    };
    for (const Case c : {Case{121, false, true}, Case{120, false, false}, Case{150, true, false}}) {
        SCOPED_TRACE(c.brkin);
        ObjH& victim = character("hero_a", 0);
        ObjH& breaker = character("foe_a", 1);
        ObjH& other = character("foe_b", 0);
        // The victim is listed twice to show that one release takes out one entry.
        breaker.aedList = {&other, &victim, &victim};
        breaker.aedListT = {10, 11, 12};
        breaker.aEnd = true;
        breaker.deleted = c.breakerDeleted;
        victim.brkOwn = &breaker;
        victim.brkin = c.brkin;

        victim.ReleaseBreakOwner();

        EXPECT_EQ(victim.brkOwn, nullptr);
        if (c.released) {
            EXPECT_EQ(breaker.aedList, (std::vector<Obj*>{&other, &victim}));
            // Both lists are parallel, hit object and time of hit, so the same index must go from
            // each. The first entry of the victim, at index 1, is removed, which leaves the times
            // 10 and 12.
            EXPECT_EQ(breaker.aedListT, (std::vector<int>{10, 12}));
            // The cleared end mark is what lets the breaker's attack hit again.
            EXPECT_FALSE(breaker.aEnd);
        } else {
            EXPECT_EQ(breaker.aedList.size(), 3u);
            EXPECT_TRUE(breaker.aEnd);
        }
    }
}

TEST_F(UpkeepTest, AStunEndingStartsItsHeldBackAction) {
    ObjH& h = character("hero_a", 0);
    // One tick of stun is left, so this upkeep ends it and the stored action starts in the same
    // call.
    h.stun = 1;
    h.stunAgi = C::_nor;
    h.stunAti = C::_basic;
    h.stunAi = C::_walk;
    h.EndOfTickUpkeep();
    EXPECT_EQ(h.ai, C::_walk);
    // -1 stands for no action held back; without the reset the walk could be started again by a
    // later stun.
    EXPECT_EQ(h.stunAi, -1);
    EXPECT_EQ(h.stun, 0);

    ObjH& still = character("hero_b", 0);
    still.stun = 1;
    still.EndOfTickUpkeep();
    EXPECT_EQ(still.ai, C::_stand);
}

TEST_F(UpkeepTest, OneHitAgesOutPerTickOnceMoreThan20TicksOld) {
    ObjH& h = character("hero_a", 0);
    ObjH& a = character("foe_a", 1);
    ObjH& b = character("foe_b", 1);
    ObjH& c = character("foe_c", 1);
    h.aedList = {&a, &b, &c};
    h.aedListT = {100, 101, 102};
    std::vector<int> releasedAt;
    // The world clock itself is the loop variable, since the age of a hit is the clock minus its
    // time.
    for (world.clock = 119; world.clock <= 125; ++world.clock) {
        const std::size_t before = h.aedList.size();
        // Set again before each tick, so that a false afterwards can only come from the release.
        h.aEnd = true;
        h.EndOfTickUpkeep();
        if (h.aedList.size() < before) {
            releasedAt.push_back(world.clock);
            EXPECT_FALSE(h.aEnd);
        }
    }
    // The hit at 100 goes at 121, when it is 21 ticks old; at 120 it is exactly 20 and stays. The
    // other two follow one tick apart, and from 124 on the list is empty.
    EXPECT_EQ(releasedAt, (std::vector<int>{121, 122, 123}));
}

TEST_F(UpkeepTest, AHeldOrRidingCharacterKeepsItsFallAndGuardAndIsNotRepelable) {
    ObjH& h = character("hero_a", 0);
    ObjH& holder = character("foe_a", 1);
    // cau names the holder. While it is set, fall and guard stand still.
    h.cau = &holder;
    h.fall = 5;
    h.g0 = 77;
    h.EndOfTickUpkeep();
    EXPECT_EQ(h.fall, 5);
    EXPECT_EQ(h.g0, 77);
    EXPECT_FALSE(h.repelable);

    ObjH& rider = character("hero_b", 0);
    ObjH& mount = character("hero_c", 0);
    rider.rid = &mount;
    rider.fall = 5;
    rider.EndOfTickUpkeep();
    // Unlike a held character, a rider still has its fall run down by one a tick; the two share
    // just the missing repelable mark.
    EXPECT_EQ(rider.fall, 4);
    EXPECT_FALSE(rider.repelable);

    ObjH& free = character("hero_d", 0);
    free.EndOfTickUpkeep();
    EXPECT_TRUE(free.repelable);
}

TEST_F(UpkeepTest, CountersRunTowardTheirRestValues) {
    ObjH& h = character("hero_a", 0);
    h.invC = -3;
    h.brk0 = 2;
    h.brk = 4;
    h.hsd = 2;
    h.stucking = 0;
    h.ite_td = 5;
    // Three ticks are one more than hsd needs, which shows that it stops at 0. stucking has no
    // such stop and goes on to -3, invC climbs from -3 to 0, and ite_td is set to 999 instead of
    // being counted down.
    for (int k = 0; k < 3; ++k) h.EndOfTickUpkeep();
    EXPECT_EQ(h.invC, 0);
    EXPECT_EQ(h.brk, 2);
    EXPECT_EQ(h.hsd, 0);
    EXPECT_EQ(h.stucking, -3);
    EXPECT_EQ(h.ite_td, 999);

    ObjH& g = character("hero_b", 0);
    // The positive invC runs down to 0, so both signs move toward the same rest value.
    g.invC = 3;
    g.hsd = 2;
    g.SetA(C::_nor, C::_hurt, C::_lie);  // a hurt character keeps its hsd
    for (int k = 0; k < 3; ++k) g.EndOfTickUpkeep();
    EXPECT_EQ(g.invC, 0);
    EXPECT_EQ(g.hsd, 2);
}

TEST_F(UpkeepTest, TheTicksDisplacementMovesTheCharacterAndItsHeldItemOnly) {
    ObjH& h = character("hero_a", 0, -1, 100, 200);
    Obj& held = world.NewObj("item1", nullptr);
    // Item and character must name each other: h.ite alone does not make the item move along.
    held.hdr = &h;
    h.ite = &held;
    h.ax = 5;
    h.az = -2;
    h.EndOfTickUpkeep();
    EXPECT_EQ(h.x, 105);
    EXPECT_EQ(h.z, 198);
    // The displacement is used up by the tick; left standing, it would move the character again on
    // the next one.
    EXPECT_EQ(h.ax, 0);
    // The item receives the displacement itself, not a new position.
    EXPECT_EQ(held.ax, 5);
    EXPECT_EQ(held.az, -2);

    ObjH& g = character("hero_b", 0);
    ObjH& carrier = character("hero_c", 0);
    Obj& notOurs = world.NewObj("item2", nullptr);
    // g lists the item as its own, but the item names another holder, so it gets no displacement.
    notOurs.hdr = &carrier;
    g.ite = &notOurs;
    g.ax = 5;
    g.EndOfTickUpkeep();
    EXPECT_EQ(notOurs.ax, 0);
}

TEST_F(UpkeepTest, StandingOnNothingDropsTheGroundHeight) {
    ObjH& h = character("hero_a", 0);
    ObjH& block = character("foe_a", 1);
    h.standOn = &block;
    h.landY = -40;
    h.standedBy = {&block};
    h.EndOfTickUpkeep();
    // The object stood on moves to standOn0 and the current field is emptied, ready for the
    // contacts of the next tick.
    EXPECT_EQ(h.standOn0, &block);
    EXPECT_EQ(h.standOn, nullptr);
    EXPECT_EQ(h.landY, -40);
    EXPECT_TRUE(h.standedBy.empty());
    h.EndOfTickUpkeep();
    // The height lasts one tick longer than the contact: it falls to 0 in the upkeep that already
    // starts with standOn empty.
    EXPECT_EQ(h.landY, 0);
}

}  // namespace
}  // namespace character_defeat

// Leaving the object list and the versus rules' re-spawn: beside the commander or the nearest hero
// of the team, at a go point, or booked in the team's queue; and a mount waiting for its rider.
#include <cmath>

#include "Data/G.h"
#include "character_defeat/DefeatFixture.h"
#include "rt/system/Log.h"

namespace character_defeat {
namespace {

// Fells characters with Global::vsMode on, calls LeaveObjList or RunFallen on them by hand, and
// reads the outcome from the character, its slot and the world. One RunFallen call on a soldier
// ends in one of three ways here: the soldier is back in play, it is booked for a later attempt,
// or its dieCounter moves on by one. fallenSoldier binds a slot with reserves before the fall,
// because a re-spawn is paid from that slot.
class VersusRespawnTest : public DefeatTest {
  protected:
    void SetUp() override {
        DefeatTest::SetUp();
        Global::vsMode = true;
    }

    // A fallen soldier of the team with re-spawns left in its slot.
    ObjH& fallenSoldier(int team, double x = 1000, double z = 500) {
        ObjH& s = character("hero_d", team, -1, x, z, true);
        ManList& own = slot(team, &s, -1);
        // Two reserves let a test tell a paid re-spawn, which leaves 1, from a refused one, which
        // leaves 2.
        own.reserved_remain = 2;
        fell(s);
        return s;
    }
};

TEST_F(VersusRespawnTest, AFallenEnemyLeavesTheObjectListLateOnlyWhileBackupsWait) {
    ObjH& foe = character("foe_a", 1);
    world.objComputerBackup.push_back(&character("foe_b", 1));
    fell(foe);
    // With foe_b waiting in objComputerBackup, the fallen enemy is still listed at a count of 184
    // and leaves at 185.
    foe.dieCounter = 184;
    foe.LeaveObjList();
    EXPECT_TRUE(foe.inObj);
    foe.dieCounter = 185;
    foe.LeaveObjList();
    EXPECT_FALSE(foe.inObj);

    ObjH& parent = character("foe_c", 1);
    ObjH& clone = character("foe_c", 1);
    clone.cloneParent = &parent;
    ObjH& ours = character("hero_a", 0);
    // The backup list is still filled here, yet a clone and a character of team 0 leave at their
    // first call: the long wait covers neither.
    for (ObjH* h : {&clone, &ours}) {
        fell(*h);
        h->LeaveObjList();
        EXPECT_FALSE(h->inObj);
    }
}

TEST_F(VersusRespawnTest, TheCommanderIsChosenOverANearerHeroAndTiesGoToTheLaterEntry) {
    ObjH& s = fallenSoldier(0, 1000, 500);
    ObjH& commander = character("hero_a", 0, -1, 9000, 500);
    // This hero is only 50 away against 8000 for the commander, so a choice by distance alone
    // would fail the check.
    character("hero_b", 0, -1, 1050, 500);
    s.commanderObj = &commander;
    s.RunFallen();
    EXPECT_EQ(s.rebornNearHero, &commander);
    EXPECT_LE(std::abs(s.x - 9000), 160);
    EXPECT_LE(std::abs(s.z - 500), 80);

    // Far from the first ones: two heroes at the same distance.
    ObjH& t = fallenSoldier(0, 20000, 500);
    // Both heroes are 120 away from t at 20000 and the earlier ones more than 10000, so the order
    // of entry alone decides.
    character("hero_a", 0, -1, 20120, 500);
    ObjH& later = character("hero_b", 0, -1, 19880, 500);
    t.RunFallen();
    EXPECT_EQ(t.rebornNearHero, &later);
    EXPECT_EQ(t.commanderObj, &later);
}

TEST_F(VersusRespawnTest, ARespawnRestoresTheCharacterAndDropsItIn) {
    ObjH& hero = character("hero_a", 0, -1, 2000, 400);
    ObjH& s = fallenSoldier(0);
    ObjH& mount = character("hero_c", 0);
    mount.type = Spt::HORSE;
    mount.dieCounter = 200;
    s.ownHorse = &mount;
    s.mp = 0;
    // RunFallen moves Global::rp on, so the start index is kept to find the two table values it
    // used.
    const int rp = Global::rp;

    s.RunFallen();

    EXPECT_EQ(Global::rp, rp + 2);
    // A table value between 0 and 1 scatters x by up to 160 to either side of the hero, and the
    // next one scatters z by up to 80: 0.75 gives +80 in x or +40 in z, and 0.5 gives no shift.
    EXPECT_EQ(s.x, Global::r[static_cast<std::size_t>(rp)] * 320 - 160 + 2000);
    EXPECT_EQ(s.z, Global::r[static_cast<std::size_t>(rp + 1)] * 160 - 80 + 400);
    EXPECT_EQ(s.ix, static_cast<int>(s.x));
    EXPECT_EQ(s.ml->reserved_remain, 1);
    EXPECT_EQ(s.hp, s.mHp);
    EXPECT_EQ(s.mp, s.mMp);
    EXPECT_EQ(s.invC, -5);
    EXPECT_EQ(s.dieCounter, 0);
    EXPECT_FALSE(s.die);
    EXPECT_EQ(s.y, -500.0);
    EXPECT_EQ(s.ai, C::_jump);
    EXPECT_TRUE(s.inObj);
    EXPECT_EQ(world.obj.back(), &s);
    // The owner's return lifts the fallen mount from 200 straight to 300, the count from which the
    // last test shows a waiting mount coming back.
    EXPECT_EQ(mount.dieCounter, 300);
    EXPECT_EQ(s.commanderObj, &hero);
    EXPECT_TRUE(log().empty());  // no defeat line for a character that comes straight back
}

TEST_F(VersusRespawnTest, AStayOrderComesBackAtTheGoPoint) {
    ObjH& hero = character("hero_a", 0, -1, 5000, 400);
    ObjH& s = fallenSoldier(0);
    // With this order the go point replaces the hero as the place of return, though the hero at
    // 5000 still becomes the commander.
    s.goAI = ObjH::cmd_Stay;
    s.gox = 300;
    s.goz = 600;
    s.RunFallen();
    EXPECT_LE(std::abs(s.x - 300), 160);
    EXPECT_LE(std::abs(s.z - 600), 80);
    EXPECT_EQ(s.commanderObj, &hero);
}

TEST_F(VersusRespawnTest, WithNoHeroOnTheFieldAttemptsAreQueued24TicksApart) {
    // A queue time in the past must not give a booking in the past: the first attempt counts from
    // the clock, giving clock + 24 rather than clock - 76, and the second adds 24 to that booking.
    world.rebornQueueTime[0] = world.clock - 100;
    ObjH& a = fallenSoldier(0);
    ObjH& b = fallenSoldier(0);
    a.RunFallen();
    b.RunFallen();
    EXPECT_EQ(a.rebornTime, world.clock + 24);
    EXPECT_EQ(b.rebornTime, world.clock + 48);
    EXPECT_EQ(world.rebornQueueTime[0], world.clock + 48);
    EXPECT_EQ(a.dieCounter, 151);
    EXPECT_TRUE(log().empty());

    // Until the booked time the defeat report runs for the 151 still held.
    a.RunFallen();
    EXPECT_EQ(a.dieCounter, 152);
    EXPECT_EQ(log().size(), 1u);
}

TEST_F(VersusRespawnTest, ATeamWithoutAQueueIsNotBookedAndLeavesADebugLine) {
    ObjH& s = fallenSoldier(5);
    // A copy, so that a write to the queue times during RunFallen shows up in the comparison.
    const auto before = world.rebornQueueTime;
    rt::Log::Capture capture;
    s.RunFallen();
    EXPECT_EQ(world.rebornQueueTime, before);
    EXPECT_EQ(s.rebornTime, world.clock + 24);
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_TRUE(capture.contains("team 5"));
}

TEST_F(VersusRespawnTest, NoRespawnWithoutReservesOrAfterAWin) {
    // With a hero on the field, the refusals below come from the empty reserve and from the win,
    // not from a missing place to return to.
    ObjH& hero = character("hero_a", 0, -1, 2000);
    (void)hero;
    ObjH& spent = fallenSoldier(0);
    spent.ml->reserved_remain = 0;
    spent.RunFallen();
    EXPECT_EQ(spent.dieCounter, 152);

    world.winWaitC = 30;
    ObjH& late = fallenSoldier(0);
    late.RunFallen();
    EXPECT_EQ(late.dieCounter, 152);
    EXPECT_EQ(late.ml->reserved_remain, 2);
}

TEST_F(VersusRespawnTest, AMountCountsOnlyWhileItsOwnerStandsWalksOrRuns) {
    ObjH& owner = character("hero_a", 0);
    ObjH& mount = character("hero_c", 0);
    mount.type = Spt::HORSE;
    mount.wasHorse = true;
    mount.horseOwner = &owner;
    fell(mount);
    // One short of the return: the attack holds the count at 299, walking lifts it to 300, and the
    // call after that puts the mount back under its owner with the count at 0.
    mount.dieCounter = 299;
    owner.SetA(C::_nor, C::_attack, C::_attack1);
    mount.RunFallen();
    EXPECT_EQ(mount.dieCounter, 299);
    owner.SetA(C::_nor, C::_basic, C::_walk);
    mount.RunFallen();
    EXPECT_EQ(mount.dieCounter, 300);
    mount.RunFallen();
    EXPECT_EQ(mount.dieCounter, 0);
    EXPECT_EQ(owner.rid, &mount);

    // A mount whose owner is down goes on to the defeat report, which only counts on.
    ObjH& other = character("hero_c", 0);
    other.wasHorse = true;
    other.horseOwner = &owner;
    owner.hp = 0;
    fell(other);
    other.RunFallen();
    EXPECT_EQ(other.dieCounter, 152);
}

}  // namespace
}  // namespace character_defeat

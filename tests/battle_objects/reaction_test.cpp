// Hit reactions, falls and break-falls, and the elemental states: the actions a character goes
// through after a hit, driven tick by tick through its handlers.
#include <utility>
#include <vector>

#include "Data/Body.h"
#include "Game/characters/ObjH.h"
#include "battle_objects/BattleFixture.h"

namespace battle_objects {
namespace {

using Step = std::pair<int, int>;  // action type, action number

// Downward speed gained in each airborne tick of this fixture. The landing speeds the fall tests
// rely on, 37 and 48, hold only for this value.
constexpr int kReactionGravity = 7;

// A fighter sprite: the normal group with standing, landing and every hurt action the reactions
// play (one frame each; hit3 lasts three ticks), and a catching group with a stand only.
std::shared_ptr<Spt> fighterSprite() {
    // A duration of 2 means three ticks, because tick moves on when the raised dur exceeds the
    // duration. The ground and air frames are shared by many actions, so changing one changes the
    // timing of all of them. hit2 is left out on purpose of the lists below: a test needs a hurt
    // action that no group has.
    SpriteBuilder s("fighter");
    Frame& ground = s.frame();
    ground.last = true;
    ground.duration = 2;
    Frame& air = s.frame(-1, false, 0);
    air.last = true;
    air.duration = 2;
    // The lie outlasts every run here, so a run that ends lying has not yet got up.
    Frame& lie = s.frame();
    lie.last = true;
    lie.duration = 100;
    s.action(0, C::_basic, C::_stand, &ground, "stand");
    s.action(0, C::_basic, C::_final_land, &ground, "final_land");
    for (int n : {C::_hit1, C::_hit3, C::_stepback, C::_breakguard, C::_dizzy})
        s.action(0, C::_hurt, n, &ground);
    s.action(0, C::_hurt, C::_lie, &lie, "lie");
    for (int n : {C::_fall1, C::_fall2, C::_fall3, C::_fall4, C::_fall5, C::_fall6, C::_fall_back1,
                  C::_fall_back2, C::_fall_spin1, C::_fall_spin2, C::_breakfall, C::_breakguard_sky,
                  C::_fall_ice, C::_fall_fire, C::_fall_thunder})
        s.action(0, C::_hurt, n, &air);
    // This second group has hit1 but neither hit3 nor the falls, so tests can see a reaction stay
    // in the group as well as one that has to go back to the normal group.
    s.action(2, C::_basic, C::_stand, &ground, "cat_stand");
    s.action(2, C::_hurt, C::_hit1, &ground, "cat_hit1");
    return s.spt;
}

class ReactionTest : public BattleTest {
  protected:
    void SetUp() override {
        BattleTest::SetUp();
        // The random numbers, the draw position rp and the difficulty are shared by all
        // characters, not held by one. Resetting them here gives each test the same draws from the
        // start, which the tests that count draws or expect particular ice pieces depend on.
        Data::Global::GenerateRandomNumbers();
        Data::Global::rp = 0;
        Data::Global::storyMode = false;
        ObjH::diff = 0;
    }

    // By default the computer controls the fighter; con 0 makes it a player's, which matters for
    // the break-fall keys. Each call builds its own sprite, so a test can change a sprite value
    // without touching another fighter. normalAg is set by hand because it is the group that
    // reactions fall back on.
    ObjH& fighter(int con = -1) {
        ObjH& h = world.NewObjH("h", fighterSprite(), "com", 1, con);
        h.normalAg = h.spt->actionGroup[C::_nor].get();
        h.SetA(C::_nor, C::_basic, C::_stand);
        h.y = 0;
        return h;
    }

    // The parts of the character tick the reactions rely on: the deferred stun action, the queue,
    // falling under gravity while off the ground, the handler, the queued action or the frame
    // advance, and the countdowns.
    void tick(ObjH& h) {
        // A deferred action starts once the stun is below 2, not at 0. It is taken before the
        // handler is called, so the handler already runs for the new action.
        if (h.stun < 2 && h.stunAi != -1) {
            h.SetA(h.stunAgi, h.stunAti, h.stunAi);
            h.stunAi = -1;
        }
        // The queue starts each tick with the current group and type, so a handler that sets just
        // nextAi stays within them. The value -1 means nothing is queued.
        h.nextAgi = h.agi;
        h.nextAti = h.ati;
        h.nextAi = -1;
        if (h.f && !h.f->onGround) {
            // Gravity comes before the move here, the reverse of the order that the Physics tests
            // show. From vy -40 at y 0 the first tick therefore moves by -33.
            h.vy += kReactionGravity;
            h.y += h.vy;
        }
        h.x += h.vx;
        h.z += h.vz;
        h.CallHandler();
        // A queued action takes the place of the frame advance, so dur does not count up in that
        // tick.
        if (h.nextAi != -1) {
            h.SetA(h.nextAgi, h.nextAti, h.nextAi);
        } else if (h.f && ++h.dur > h.f->duration) {
            h.dur = 0;
            if (h.a && h.a->nextAi != -1) h.SetA(h.a->nextAgi, h.a->nextAti, h.a->nextAi);
        }
        // The countdowns run after the handler, which thus sees each value before it drops. The
        // counters stop at zero; invC may be negative and moves toward zero from either side.
        for (int* c : {&h.stun, &h.selfStun, &h.brkin, &h.invC2, &h.ice, &h.float_, &h.fall, &h.dizzy})
            if (*c > 0) --*c;
        if (h.invC > 0) --h.invC;
        if (h.invC < 0) ++h.invC;
        ++world.clock;
    }

    // Ticks until the action has stayed the same for `settle` ticks (or `limit` ticks passed) and
    // returns every action taken, the starting one first.
    std::vector<Step> run(ObjH& h, int limit = 60) {
        // The loop plays all `limit` ticks even when the action settles early, so the character's
        // final state is the one after that many ticks. Neighbouring equal steps are merged: an
        // action that restarts itself does not show up twice, nor does one entered and left within
        // a single tick.
        std::vector<Step> seen{{h.ati, h.ai}};
        for (int t = 0; t < limit; ++t) {
            tick(h);
            if (Step now{h.ati, h.ai}; now != seen.back()) seen.push_back(now);
        }
        return seen;
    }

    // The queue is not emptied by tick, so this counts from the start of the test or from the last
    // clear.
    int soundsOf(int id) const {
        int n = 0;
        for (const auto& s : world.sfxQueue) n += s.id == id;
        return n;
    }
};

// ---- Hit reactions ------------------------------------------------------------------------------

TEST_F(ReactionTest, AHeavyHitLeavesTheCharacterDizzyUntilItStandsAgain) {
    ObjH& h = fighter();
    // Dizziness drops by one a tick and hit3 lasts three ticks, so some of the six is still left
    // when hit3 ends and the dizzy action has something to wait for.
    h.dizzy = 6;
    h.ToActionHit(C::_hit3);
    EXPECT_EQ(h.fAgi, C::_nor);
    const std::vector<Step> want{{C::_hurt, C::_hit3}, {C::_hurt, C::_dizzy}, {C::_basic, C::_stand}};
    EXPECT_EQ(run(h, 20), want);
    EXPECT_EQ(h.fall, 0);
    EXPECT_EQ(h.brk, h.brk0);
}

// The handler is called directly, without tick, so no countdown mixes into the numbers. A value of
// 60 is cut to 45 and the fall counter is held at 200. At zero the fall counter is cleared and the
// stand is queued.
TEST_F(ReactionTest, DizzinessIsClampedAndHoldsTheFallCounter) {
    ObjH& h = fighter();
    h.SetA(C::_nor, C::_hurt, C::_dizzy);
    h.dizzy = 60;
    h.nextAi = -1;
    h.A_dizzy();
    EXPECT_EQ(h.dizzy, 45);
    EXPECT_EQ(h.fall, 200);
    EXPECT_EQ(h.nextAi, -1);
    h.dizzy = 0;
    h.A_dizzy();
    EXPECT_EQ(h.fall, 0);
    EXPECT_EQ(h.nextAti, C::_basic);
    EXPECT_EQ(h.nextAi, C::_stand);
}

TEST_F(ReactionTest, TheHurtGroupIsTheCurrentOneElseTheNormalOneElseNone) {
    struct Case {
        const char* what;
        int startGroup;
        bool holding;
        int hurt;
        int wantAgi, wantAi;  // -1: nothing changes
    };
    const Case cases[] = {
        {"normal group", C::_nor, false, C::_hit1, C::_nor, C::_hit1},
        {"catching, holding someone", C::_cat, true, C::_hit1, C::_cat, C::_hit1},
        {"catching, empty-handed", C::_cat, false, C::_hit1, C::_nor, C::_hit1},
        {"catching group lacks it", C::_cat, true, C::_hit3, C::_nor, C::_hit3},
        {"no group has it", C::_nor, false, C::_hit2, -1, -1},
    };
    for (const auto& c : cases) {
        World w;
        ObjH& h = w.NewObjH("h", fighterSprite());
        ObjH& other = w.NewObjH("o", fighterSprite());
        h.normalAg = h.spt->actionGroup[C::_nor].get();
        h.SetA(c.startGroup, C::_basic, C::_stand);
        if (c.holding) h.cat = &other;
        // A marker value: when no group has the action, the call must leave even the fall counter
        // alone.
        h.fall = 7;
        h.ToActionHit(c.hurt);
        // The catching group is kept only while someone is held and the group has the action.
        // Otherwise the normal group is used, and fAgi records the group chosen.
        if (c.wantAgi < 0) {
            EXPECT_EQ(h.agi, c.startGroup) << c.what;
            EXPECT_EQ(h.ati, C::_basic) << c.what;
            EXPECT_EQ(h.fall, 7) << c.what;
        } else {
            EXPECT_EQ(h.agi, c.wantAgi) << c.what;
            EXPECT_EQ(h.fAgi, c.wantAgi) << c.what;
            EXPECT_EQ(h.ati, C::_hurt) << c.what;
            EXPECT_EQ(h.ai, c.wantAi) << c.what;
        }
    }
}

TEST_F(ReactionTest, AHitOnACaughtCharacterStopsItWhereItIs) {
    ObjH& h = fighter();
    ObjH& catcher = fighter();
    // Being caught is a link from both sides, cau on the victim and cat on the catcher, so the
    // test sets both.
    h.cau = &catcher;
    catcher.cat = &h;
    h.vx = 12;
    h.vy = -3;
    h.vz = 4;
    // The caught character does not play hit1, though its sprite has it; it keeps standing and
    // loses its speed on all three axes.
    h.ToActionHit(C::_hit1);
    EXPECT_EQ(h.ati, C::_basic);
    EXPECT_EQ(h.ai, C::_stand);
    EXPECT_EQ(h.vx, 0);
    EXPECT_EQ(h.vy, 0);
    EXPECT_EQ(h.vz, 0);
}

TEST_F(ReactionTest, AGuardedHitPushesBackAndReactsWhenTheStunEnds) {
    struct Case {
        int facing;
        double vx, wantVx;
    };
    // The push is at least 20 away from the facing side, which is to the right for facing 1. A
    // speed of -30 becomes 20, while 35 is already faster backward and stays.
    const Case cases[] = {{1, -30, 20}, {1, 35, 35}, {0, 30, -20}, {0, -50, -50}};
    for (const auto& c : cases) {
        ObjH& h = fighter();
        h.facing = c.facing;
        h.vx = c.vx;
        h.ToActionGuard(C::_stepback);
        EXPECT_EQ(h.vx, c.wantVx) << c.facing << " " << c.vx;
    }

    ObjH& h = fighter();
    h.stun = 4;
    h.ToActionGuard(C::_stepback);
    EXPECT_EQ(h.ai, C::_stand);  // nothing changes while the guard holds
    std::vector<Step> seen{{h.ati, h.ai}};
    int switchedAt = -1;
    // Stun 4 is 3, 2 and 1 after the ticks 0, 1 and 2, so the deferred step back starts at the
    // beginning of tick 3.
    for (int t = 0; t < 6; ++t) {
        tick(h);
        if (Step now{h.ati, h.ai}; now != seen.back()) {
            seen.push_back(now);
            if (switchedAt < 0) switchedAt = t;
        }
    }
    const std::vector<Step> want{{C::_basic, C::_stand}, {C::_hurt, C::_stepback}};
    EXPECT_EQ(seen, want);
    EXPECT_EQ(switchedAt, 3);  // stun 4 -> 1 after three ticks
}

TEST_F(ReactionTest, AKnockDownFreesACaughtVictimAndUnseatsARider) {
    ObjH& h = fighter();
    ObjH& catcher = fighter();
    h.cau = &catcher;
    catcher.cat = &h;
    // The catch is undone on both sides at once, but the fall itself waits in stunAi. The fall
    // counter is already raised, before the fall action begins.
    h.ToActionFall(C::_fall1);
    EXPECT_EQ(catcher.cat, nullptr);
    EXPECT_EQ(h.cau, nullptr);
    EXPECT_EQ(h.ai, C::_stand);  // deferred until the stun ends
    EXPECT_EQ(h.stunAi, C::_fall1);
    EXPECT_EQ(h.fall, World::fallhit3 + 1);

    ObjH& rider = fighter();
    ObjH& mount = fighter();
    Obj& sword = world.NewObj("sword", standardSprite());
    rider.rid = &mount;
    rider.ite = &sword;
    sword.hdr = &rider;
    // A rider without a catcher falls at once. It loses its mount and its item, and the item's
    // link back to its holder is cleared as well, so neither side is left pointing at the other.
    rider.ToActionFall(C::_fall1);
    EXPECT_EQ(rider.rid, nullptr);
    EXPECT_EQ(rider.ite, nullptr);
    EXPECT_EQ(sword.hdr, nullptr);
    EXPECT_EQ(rider.ai, C::_fall1);

    // A lying character only bounces.
    ObjH& lying = fighter();
    lying.SetA(C::_nor, C::_hurt, C::_lie);
    lying.ToActionFall(C::_fall1);
    EXPECT_EQ(lying.ai, C::_fall5);
    EXPECT_EQ(lying.fall, 0);
}

// Backward speeds of 20 and 30 both become a slide of 45 in the broken-guard action. The slow
// forward 3 is kept and leads to an ordinary landing.
TEST_F(ReactionTest, AGuardBrokenInTheAirLandsSlidingOrOnItsFeet) {
    struct Case {
        int facing;
        double vx;
        int wantAti, wantAi;
        double wantVx;
    };
    const Case cases[] = {
        {0, -20, C::_hurt, C::_breakguard, -45},
        {1, 30, C::_hurt, C::_breakguard, 45},
        {0, 3, C::_basic, C::_final_land, 3},
    };
    for (const auto& c : cases) {
        ObjH& h = fighter();
        h.SetA(C::_nor, C::_hurt, C::_breakguard_sky);
        h.facing = c.facing;
        h.vx = c.vx;
        // Gravity raises vy from 10 to 17 before the move, so y goes from -5 to 12 and the handler
        // finds the character at the ground in this same tick.
        h.y = -5;  // lands within the next tick
        h.vy = 10;
        tick(h);
        EXPECT_EQ((Step{h.ati, h.ai}), (Step{c.wantAti, c.wantAi})) << c.vx;
        EXPECT_EQ(h.vx, c.wantVx) << c.vx;
        EXPECT_EQ(soundsOf(Data::G::sfxRun2), 1) << c.vx;
        // All cases share one world; without clearing, the second case would count two landing
        // sounds.
        world.sfxQueue.clear();
    }
}

// ---- Falling and break-fall ---------------------------------------------------------------------

TEST_F(ReactionTest, AKnockDownFliesThroughTheFallFramesAndLiesDown) {
    ObjH& h = fighter();
    h.ToActionFall(C::_fall1);
    h.vy = -40;  // lands at vy 37: no bounce; the landing tick lies down instead of taking _fall4
    h.vx = 10;
    // The landing comes on the eleventh tick: after ten the height is -15, and the step of 37
    // carries it past the ground. The remaining nine ticks are too few for the long lie to end.
    const std::vector<Step> want{
        {C::_hurt, C::_fall1}, {C::_hurt, C::_fall2}, {C::_hurt, C::_fall3}, {C::_hurt, C::_lie}};
    EXPECT_EQ(run(h, 20), want);
    EXPECT_EQ(h.fall, 0);
    // A lying character rests one unit above the ground line, since y grows downward.
    EXPECT_EQ(h.y, h.landY - 1);
    EXPECT_EQ(soundsOf(Data::G::sfxFall), 1);
}

TEST_F(ReactionTest, AHardLandingBouncesOnceIntoTheSecondFall) {
    ObjH& h = fighter();
    h.ToActionFall(C::_fall_back1);
    // The height is still -13 after thirteen ticks; the fourteenth moves by 48 and lands. That is
    // above the limit of 40, so a bounce follows.
    h.vy = -50;  // lands at vy 48
    const auto seen = run(h, 30);
    const std::vector<Step> want{{C::_hurt, C::_fall_back1}, {C::_hurt, C::_fall_back2},
                                 {C::_hurt, C::_fall3},      {C::_hurt, C::_fall4},
                                 {C::_hurt, C::_fall5},      {C::_hurt, C::_fall6}};
    // Coming down from the bounce is left to the landing test of jumps.
    ASSERT_GE(seen.size(), want.size());
    // Just the first six steps are compared. The size check before this keeps the end iterator
    // inside the list.
    EXPECT_EQ(std::vector<Step>(seen.begin(), seen.begin() + static_cast<long>(want.size())), want);
}

// A landing at 41 bounces with vy -30 and a stun of 3, while one at exactly 40 lies down and keeps
// its vy. The second spinning fall bounces even at vy 0. On lying down the sideways speed is also
// reduced: 24 becomes 22 and -40 becomes -30.
TEST_F(ReactionTest, TheLandingSpeedDecidesBetweenBounceAndLying) {
    struct Case {
        int action;
        double vy, vx;
        int wantAi;
        double wantVy, wantVx;
        int wantStun;
    };
    const Case cases[] = {
        {C::_fall2, 41, 0, C::_fall5, -30, 0, 3},     {C::_fall2, 40, 0, C::_lie, 40, 0, 0},
        {C::_fall_spin2, 0, 0, C::_fall5, -30, 0, 3}, {C::_fall3, 10, -40, C::_lie, 10, -30, 0},
        {C::_fall3, 10, 24, C::_lie, 10, 22, 0},
    };
    for (const auto& c : cases) {
        ObjH& h = fighter();
        h.SetA(C::_nor, C::_hurt, c.action);
        h.y = 0;
        h.vy = c.vy;
        h.vx = c.vx;
        // Clearing the queue first makes the value found after the call the choice of CheckFall5
        // itself.
        h.nextAi = -1;
        h.CheckFall5();
        EXPECT_EQ(h.nextAi, c.wantAi) << c.action << " " << c.vy;
        EXPECT_EQ(h.vy, c.wantVy) << c.vy;
        EXPECT_EQ(h.vx, c.wantVx) << c.vx;
        EXPECT_EQ(h.stun, c.wantStun) << c.vy;
    }
}

TEST_F(ReactionTest, LandingInvincibilityNeedsAProtectedCharacterWithoutNegativeInvincibility) {
    Data::Global::vsMode = true;
    ObjH::diff = 1;
    struct Case {
        int invC;
        double vy;
        int want;
    };
    // Lying down gives 40 and a bounce gives 60, so the longer way to the ground is covered
    // longer. A negative invC is left as it is, and the soldier below gets nothing from the same
    // landing.
    const Case cases[] = {{0, 10, 40}, {0, 50, 60}, {-10, 10, -10}};
    for (const auto& c : cases) {
        ObjH& h = fighter();
        h.hp = 100;
        h.SetA(C::_nor, C::_hurt, C::_fall3);
        h.invC = c.invC;
        h.vy = c.vy;
        h.CheckFall5();
        EXPECT_EQ(h.invC, c.want) << c.invC << " " << c.vy;
    }
    ObjH& soldier = fighter();
    soldier.isSoldier = true;
    soldier.hp = 100;
    soldier.SetA(C::_nor, C::_hurt, C::_fall3);
    soldier.vy = 10;
    soldier.CheckFall5();
    EXPECT_EQ(soldier.invC, 0);
}

TEST_F(ReactionTest, ABreakFallRecoversInTheAirAndConsumesTheKeys) {
    ObjH& h = fighter(0);
    h.ToActionFall(C::_fall1);
    h.vy = -60;
    h.vx = 30;  // facing right, flying forward
    h.fire = 2;
    h.useAb = true;
    h.spt->st_rate = 0.5;
    h.st = 30;
    // The fall counter has to drop below the break-fall bound before the jump key is heard.
    std::vector<Step> seen{{h.ati, h.ai}};
    // The key is given again in each tick because the early ones refuse it: the fall counter
    // starts at fallhit3 + 1 and loses one a tick. The limit of 14 ends the loop should the
    // break-fall never come.
    for (int t = 0; t < 14 && h.ai != C::_breakfall; ++t) {
        h.keyS1 = "j";
        tick(h);
        if (Step now{h.ati, h.ai}; now != seen.back()) seen.push_back(now);
    }
    const std::vector<Step> want{
        {C::_hurt, C::_fall1}, {C::_hurt, C::_fall2}, {C::_hurt, C::_fall3}, {C::_hurt, C::_breakfall}};
    EXPECT_EQ(seen, want);
    EXPECT_LT(h.fall, World::allowBreakFall);
    // The forward 30 has turned into 15 backward, and the upward speed must be at least as strong
    // as bfVy.
    EXPECT_EQ(h.vx, -15);
    EXPECT_LE(h.vy, ObjH::bfVy);
    EXPECT_EQ(h.fire, 0);
    EXPECT_FALSE(h.useAb);
    EXPECT_EQ(h.st, 0);
    // A dash at the end of the key record marks the keys as used, so the same press cannot serve a
    // second move.
    EXPECT_EQ(h.keyS_r.back(), '-');
    EXPECT_EQ(soundsOf(Data::G::sfxJump), 1);
}

TEST_F(ReactionTest, TheBreakFallKeysAndItsBounds) {
    struct Case {
        const char* what;
        int con;
        int fall, stun;
        const char *s1, *s2, *s3;
        bool fires, consumes;
    };
    // A fall counter of 100 allows the break-fall and 170 does not, and a single tick of stun is
    // enough to refuse it. The three-key sequence works for a player but not for the computer,
    // whereas doubled keys work for the computer.
    const Case cases[] = {
        {"jump key", 0, 100, 0, "j", "", "", true, true},
        {"doubled keys", -1, 100, 0, "d", "dd", "", true, true},
        {"three keys by a player", 0, 100, 0, "l", "ul", "rul", true, true},
        {"three keys by the computer", -1, 100, 0, "l", "ul", "rul", false, false},
        {"fall too high", 0, 170, 0, "j", "", "", false, false},
        {"stunned", 0, 100, 1, "j", "", "", false, false},
    };
    for (const auto& c : cases) {
        ObjH& h = fighter(c.con);
        h.SetA(C::_nor, C::_hurt, C::_fall2);
        h.fall = c.fall;
        h.stun = c.stun;
        h.keyS1 = c.s1;
        h.keyS2 = c.s2;
        h.keyS3 = c.s3;
        h.keyL[7] = world.clock;
        h.nextAi = -1;
        // The record is filled with keys that are not a dash, so any use of the keys changes it
        // and the comparison with the copy shows it.
        h.keyS_r = "uuuuuuuuuu";
        const std::string before = h.keyS_r;
        h.CheckBreakFall();
        EXPECT_EQ(h.nextAi == C::_breakfall, c.fires) << c.what;
        EXPECT_EQ(h.keyS_r != before, c.consumes) << c.what;
    }

    // Up turns the backward push into a diagonal one.
    ObjH& h = fighter(0);
    h.SetA(C::_nor, C::_hurt, C::_fall2);
    h.vx = 30;
    h.keyS1 = "j";
    h.pU = true;
    h.CheckBreakFall();
    // The backward 15 is split as a diagonal: 0.7 of it, 10.5, goes across and 0.35 of it, 5.25,
    // goes into the depth.
    EXPECT_DOUBLE_EQ(h.vx, -10.5);
    EXPECT_DOUBLE_EQ(h.vz, -5.25);

    // Without a break-fall action the keys are still consumed.
    SpriteBuilder b;
    Frame& air = b.frame(-1, false, 0);
    b.action(0, C::_basic, C::_stand, &air);
    b.action(0, C::_hurt, C::_fall2, &air);
    ObjH& plain = world.NewObjH("plain", b.spt, "com", 1, 0);
    plain.normalAg = plain.spt->actionGroup[0].get();
    plain.SetA(C::_nor, C::_hurt, C::_fall2);
    plain.hp = 10;
    plain.keyS1 = "j";
    plain.nextAi = -1;
    // The key is used up even though the sprite offers no action to play, and nothing is queued in
    // place of the missing one.
    plain.CheckBreakFall();
    EXPECT_EQ(plain.nextAi, -1);
    EXPECT_EQ(plain.keyS_r.back(), '-');
}

TEST_F(ReactionTest, AFloatingCharacterIsHeldUpAndCannotBreakFallWhenHighlyFloating) {
    ObjH& h = fighter(0);
    h.SetA(C::_nor, C::_hurt, C::_fall2);
    h.y = -100;
    h.vy = 0;
    h.float_ = 30;
    h.keyS1 = "j";
    h.nextAi = -1;
    // Calling the handler without tick keeps gravity out, so the -14 is entirely the handler's
    // lift. The same jump key works in the test before this one, where float_ is not set; here it
    // is refused.
    h.A_fall1_4();
    EXPECT_EQ(h.vy, -14);
    EXPECT_NE(h.nextAi, C::_breakfall);
}

// ---- Elemental states ---------------------------------------------------------------------------

TEST_F(ReactionTest, AFrozenCharacterShattersOnTheNextHit) {
    ObjH& h = fighter();
    h.ToActionIce();
    EXPECT_EQ(h.ice, 80);
    // Five ticks take the ice from 80 to 75, far from breaking out by itself, so it is the hit
    // that shatters it.
    EXPECT_EQ(run(h, 5), (std::vector<Step>{{C::_hurt, C::_fall_ice}}));  // still frozen

    const int drawsBefore = Data::Global::rp;
    // The side is shared by all characters and SetUp does not reset it. It has to be read before
    // the hit for the expected directions to be worked out.
    const double firstDir = ObjH::dir;
    h.ToActionHit(C::_hit1);
    EXPECT_EQ((Step{h.ati, h.ai}), (Step{C::_hurt, C::_hit1}));
    EXPECT_EQ(h.ice, 50);
    EXPECT_EQ(soundsOf(Data::G::sfxIce2), 1);
    EXPECT_EQ(Data::Global::rp - drawsBefore, 36);  // three draws for each of twelve pieces
    ASSERT_EQ(world.objZ.size(), 12u);
    // Frames: two small and two high pieces of each of the three, drifting to alternate sides.
    const int wantFi[12] = {0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2};
    for (std::size_t k = 0; k < 12; ++k) {
        const Obj& piece = *world.objZ[k];
        EXPECT_EQ(piece.fi, World::icePieceF + wantFi[k]) << k;
        // The side flips with each piece, so even pieces go the first way and odd ones the other.
        // For k 6, the remainder by four is 2: a high piece of the second kind, on the first side.
        const double side = k % 2 == 0 ? firstDir : -firstDir;
        EXPECT_GT(piece.vo * side, 0) << k;
        const bool high = k % 4 >= 2;
        EXPECT_LT(piece.vy, high ? -40 : -20) << k;
        EXPECT_EQ(piece.landY, h.landY) << k;
    }
    EXPECT_EQ(ObjH::dir, firstDir);  // flipped twelve times
}

TEST_F(ReactionTest, TheIceBreaksOutByItselfWithAHop) {
    ObjH& h = fighter();
    h.ToActionIce();
    // Shortened from 80 so that the countdown runs out within the six ticks.
    h.ice = 3;
    const auto seen = run(h, 6);
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[0], (Step{C::_hurt, C::_fall_ice}));
    EXPECT_EQ(seen[1], (Step{C::_hurt, C::_fall1}));
    EXPECT_EQ(world.objZ.size(), 12u);

    // A frozen character that dies breaks out at once, lying down when it has no fall actions.
    ObjH& dying = fighter();
    dying.ToActionIce();
    dying.hp = -5;
    dying.have_fall_action = false;
    dying.nextAi = -1;
    // The ice is still at its full value here, so the early end comes from the negative hp alone.
    // The missing fall actions change only what is queued: the pieces still hop up at -40 and the
    // ice is set to 30, as after a shattering hit.
    dying.A_fall_ice();
    EXPECT_EQ(dying.hp, 0);
    EXPECT_EQ(dying.vy, -40);
    EXPECT_EQ(dying.nextAi, C::_lie);
    EXPECT_EQ(dying.ice, 30);
}

TEST_F(ReactionTest, AFreezeIsShortWhenTheCharacterIsAlreadyIcedBurningOrBattered) {
    struct Case {
        const char* what;
        int ice, fire, invC2, hsd;
        int wantIce;
    };
    // Each row after the first sets one condition alone, and any one of them is enough to cut the
    // freeze from 80 to 10. The short value replaces what was there: ice 20 becomes 10 and is not
    // added to.
    const Case cases[] = {
        {"fresh", 0, 0, 0, 0, 80},     {"just broken out", 20, 0, 0, 0, 10}, {"burning", 0, 3, 0, 0, 10},
        {"protected", 0, 0, 5, 0, 10}, {"many hits", 0, 0, 0, 221, 10},
    };
    for (const auto& c : cases) {
        ObjH& h = fighter();
        h.ice = c.ice;
        h.fire = c.fire;
        h.invC2 = c.invC2;
        h.hsd = c.hsd;
        h.ToActionIce();
        EXPECT_EQ(h.ice, c.wantIce) << c.what;
        EXPECT_EQ(h.fire, c.fire) << c.what;  // the ice does not put a fire out
        EXPECT_EQ(h.ai, C::_fall_ice) << c.what;
    }
}

TEST_F(ReactionTest, ABurningCharacterFallsUntilItLandsAndThenLies) {
    ObjH& h = fighter();
    h.y = -100;
    h.vy = -10;
    // The call starts the burning fall at once and raises the fall counter, as a knock-down does.
    // The burn lasts until the landing, which clears it together with useAb.
    h.ToActionFire(3);
    EXPECT_EQ(h.fire, 3);
    EXPECT_EQ(h.fall, World::fallhit3 + 1);
    const std::vector<Step> want{{C::_hurt, C::_fall_fire}, {C::_hurt, C::_lie}};
    EXPECT_EQ(run(h, 20), want);
    EXPECT_EQ(h.fire, 0);
    EXPECT_FALSE(h.useAb);

    h.SetA(C::_nor, C::_basic, C::_stand);
    h.fire = 3;
    // A new burn does not overwrite a higher level, so 2 after 3 leaves 3.
    h.ToActionFire(2);
    EXPECT_EQ(h.fire, 3);  // the stronger burn stays
}

TEST_F(ReactionTest, ABurnOrShockSpreadAtLevelZeroEndsAtOnce) {
    // A burning character at level 1 passes on level 0: nothing left to spread.
    for (bool thunder : {false, true}) {
        ObjH& h = fighter();
        h.fall = 5;
        if (thunder)
            h.ToActionThunder(0);
        else
            h.ToActionFire(0);
        // The run lists the starting action first, so a single stand means that the call itself
        // did not leave the character in a burning or shocked fall.
        EXPECT_EQ(run(h, 10), (std::vector<Step>{{C::_basic, C::_stand}})) << thunder;
        EXPECT_EQ(h.fire, 0);
        EXPECT_EQ(h.thunder, 0);
        EXPECT_EQ(h.fall, 0);
    }
    // Should a burning fall lose its burn some other way, it still comes down and lies.
    for (int action : {C::_fall_fire, C::_fall_thunder}) {
        ObjH& h = fighter();
        // The action is entered directly, so no burn or shock level is ever set. The handler must
        // still notice the landing; otherwise the character would stay in this fall.
        h.SetA(C::_nor, C::_hurt, action);
        h.y = -30;
        const auto seen = run(h, 20);
        EXPECT_EQ(seen.back(), (Step{C::_hurt, C::_lie})) << action;
    }
}

TEST_F(ReactionTest, AShockedBodyBecomesAnAttackAndTiltsWithItsFall) {
    SpriteBuilder b;
    Frame& air = b.frame(-1, false, 0);
    // The body's box is given here so that the checks at the end can find the same numbers, -30,
    // -200 and -20, in the attack box.
    air.body.push_back(std::make_shared<Data::Body>(Data::Body{1, 0, -30, 40, -200, 0, 20, -20}));
    b.action(0, C::_basic, C::_stand, &air);
    b.action(0, C::_hurt, C::_fall_thunder, &air);
    ObjH& h = world.NewObjH("h", b.spt);
    h.normalAg = h.spt->actionGroup[0].get();
    h.SetA(C::_nor, C::_basic, C::_stand);
    h.facing = 0;
    h.vx = 5;
    h.y = -300;
    h.ToActionThunder(3);
    EXPECT_EQ(h.facing, 1);  // looks back toward the blow
    // The tilt goes in steps with the vertical speed, from none while rising at -20 to -45 when
    // falling at 35. The handler is called without tick, so each vy reaches it just as written.
    const int tilts[][2] = {{-20, 0}, {0, -15}, {20, -30}, {35, -45}};
    for (const auto& t : tilts) {
        h.vy = t[0];
        h.nextAi = -1;
        h.A_fall_thunder();
        EXPECT_EQ(h.o, t[1]) << t[0];
    }
    EXPECT_TRUE(h.useAb);
    EXPECT_EQ(h.ab->x1, -30);
    EXPECT_EQ(h.ab->y1, -200);
    EXPECT_EQ(h.ab->z2, -20);
}

TEST_F(ReactionTest, AnElementalHitOnACaughtCharacterFreesItInPlace) {
    ObjH& h = fighter();
    ObjH& catcher = fighter();
    h.cau = &catcher;
    catcher.cat = &h;
    // Unlike a knock-down, which leaves its fall waiting in stunAi, this queues nothing for later:
    // the character is free and stands, with only the fall counter raised.
    h.ToActionFire(3);
    EXPECT_EQ(catcher.cat, nullptr);
    EXPECT_EQ(h.cau, nullptr);
    EXPECT_EQ(h.ai, C::_stand);
    EXPECT_EQ(h.stunAi, -1);
    EXPECT_EQ(h.fall, World::fallhit3 + 1);

    struct Case {
        int hsd, invC;
        double hp;
        int want;
    };
    // The 40 ticks need three things together: hsd above 220, invC not below -40, and enough hp,
    // where 2 suffices and 1.5 does not. Each other row misses exactly one of them and keeps its
    // invC.
    const Case cases[] = {{221, -41, 10, -41}, {221, -40, 2, 40}, {220, 0, 10, 0}, {221, 0, 1.5, 0}};
    for (const auto& c : cases) {
        ObjH& v = fighter();
        v.hsd = c.hsd;
        v.invC = c.invC;
        v.hp = c.hp;
        v.ToActionThunder(3);
        EXPECT_EQ(v.invC, c.want) << c.hsd << " " << c.invC << " " << c.hp;
    }
}

TEST_F(ReactionTest, AnIceArmouredCharacterChipsOnEveryReaction) {
    ObjH& h = fighter();
    h.sfxGuard = World::sfxTypeIceGuard;
    const int drawsBefore = Data::Global::rp;
    h.ToActionHit(C::_hit1);
    EXPECT_EQ(world.objZ.size(), 2u);
    // Two chips at four draws each make eight. The kinds expected below come from the first draws
    // after SetUp's reset, so an additional draw anywhere earlier in the reaction would change
    // them.
    EXPECT_EQ(Data::Global::rp - drawsBefore, 8);  // a kind draw and three more for each chip
    EXPECT_EQ(world.objZ[0]->fi, World::icePieceF + 1);
    EXPECT_EQ(world.objZ[1]->fi, World::icePieceF + 2);
    // Chipping is silent, unlike the shattering of a frozen character, which plays this sound
    // once.
    EXPECT_EQ(soundsOf(Data::G::sfxIce2), 0);
}

}  // namespace
}  // namespace battle_objects

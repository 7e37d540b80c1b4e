// Attacks: the combo chain and its key windows, ground attacks by direction, the guard stance, the
// spin, the rider's potion scoop, and the attacks made out of a dash or a jump with their landing.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Data/AttackingInfo.h"
#include "Game/characters/ObjH.h"
#include "battle_objects/BattleFixture.h"

namespace battle_objects {
namespace {

constexpr int kLandY = 500;

// In tick() a frame entered with dur 0 is left when dur exceeds duration, so it lasts duration + 1
// ticks: a duration of 2 is left on the third. Frames of one action must be made one after
// another, since tick() reaches the next one by adding 1 to the frame index.
Frame& timedFrame(SpriteBuilder& s, int duration, bool window = false, bool last = false,
                  bool onGround = true, int footY = 0) {
    Frame& fr = s.frame(-1, onGround, footY);
    fr.duration = duration;
    fr.allowKeyTrigger = window;
    fr.last = last;
    return fr;
}

// An attack of three frames: wind-up (windUpTicks - 1 as duration), the combo window, recovery.
Action& comboAttack(SpriteBuilder& s, int ai, const std::string& name, int windUpDuration) {
    // The first frame is kept because the action starts there. The other two are reached by index,
    // and the last flag on the third ends the walk and sends the fighter to standing.
    Frame& first = timedFrame(s, windUpDuration);
    timedFrame(s, 2, true);
    timedFrame(s, 1, false, true);
    Action& act = s.action(C::_nor, C::_attack, ai, &first, name);
    act.nextAgi = C::_nor;
    act.nextAti = C::_basic;
    act.nextAi = C::_stand;
    return act;
}

// An airborne attack of one long frame that lands into (basic, landAi) by its own landing rule, or
// by the movement's landing test when landAi is -1.
Action& airAttack(SpriteBuilder& s, int ai, const std::string& name, int landAi) {
    // Forty ticks is longer than the falls in these tests, so the action ends by landing and not
    // by running out of frames. The feet are 30 below the position.
    Frame& fr = timedFrame(s, 40, false, true, false, 30);
    Action& act = s.action(C::_nor, C::_attack, ai, &fr, name);
    act.landAgi = landAi >= 0 ? C::_nor : -1;
    act.landAti = landAi >= 0 ? C::_basic : -1;
    act.landAi = landAi;
    return act;
}

// Both slots end up holding the same pointer, which is how the tests express that one attack
// serves two numbers. The source slot must already be filled, so call this after the action is
// made. Slots opened by the resize are null, meaning the attack is missing.
void share(SpriteBuilder& s, int agi, int from, int to) {
    auto& list = s.group(agi).action[C::_attack];
    if (static_cast<int>(list.size()) <= to) list.resize(static_cast<std::size_t>(to) + 1, nullptr);
    list[static_cast<std::size_t>(to)] = list[static_cast<std::size_t>(from)];
}

// A fighter: stand, dash and jump, the four combo attacks, directional ground attacks, dash and
// jump attacks (down forms share the plain form's record), and a guard group with the guard stance
// whose only attack is the jump attack. windUp is the duration of attack 1's first frame.
std::shared_ptr<Spt> fighter(int windUp = 1) {
    SpriteBuilder s("fighter");
    s.action(C::_nor, C::_basic, C::_stand, &timedFrame(s, 3, false, true), "stand");
    s.action(C::_nor, C::_basic, C::_dash, &timedFrame(s, 40, false, true), "dash");
    s.action(C::_nor, C::_basic, C::_jump, &timedFrame(s, 40, false, true, false, 30), "jump");
    s.action(C::_nor, C::_basic, C::_jump_land, &timedFrame(s, 2, false, true), "jump_land");
    s.action(C::_nor, C::_basic, C::_dash_land, &timedFrame(s, 2, false, true), "dash_land");
    s.action(C::_nor, C::_basic, C::_rotate_end, &timedFrame(s, 2, false, true), "rotate_end");
    comboAttack(s, C::_attack1, "attack1", windUp);
    comboAttack(s, C::_attack2, "attack2", 1);
    comboAttack(s, C::_attack3, "attack3", 1);
    // Its single frame is both a key window and the last frame, so a press that does not chain
    // here cannot be blamed on timing.
    Action& a4 = s.action(C::_nor, C::_attack, C::_attack4, &timedFrame(s, 2, true, true), "attack4");
    a4.nextAgi = C::_nor;
    a4.nextAti = C::_basic;
    a4.nextAi = C::_stand;
    s.action(C::_nor, C::_attack, C::_up_attack, &timedFrame(s, 2, false, true), "up_attack");
    s.action(C::_nor, C::_attack, C::_down_attack, &timedFrame(s, 2, false, true), "down_attack");
    s.action(C::_nor, C::_attack, C::_forward_attack, &timedFrame(s, 2, false, true), "forward_attack");
    s.action(C::_nor, C::_attack, C::_rotate, &timedFrame(s, 1, false, true), "rotate");
    airAttack(s, C::_jump_attack, "jump_attack", C::_jump_land);
    airAttack(s, C::_jump_forward_attack, "jump_forward_attack", -1);
    share(s, C::_nor, C::_jump_attack, C::_jump_down_attack);
    airAttack(s, C::_dash_attack, "dash_attack", C::_dash_land);
    airAttack(s, C::_dash_forward_attack, "dash_forward_attack", -1);
    airAttack(s, C::_dash_back_attack, "dash_back_attack", -1);
    share(s, C::_nor, C::_dash_attack, C::_dash_down_attack);
    s.action(C::_gua, C::_basic, C::_stand, &timedFrame(s, 3, false, true), "guard_stand");
    s.action(C::_gua, C::_basic, C::_basic_guard, &timedFrame(s, 2, false, true), "guard");
    // The only attack defined in the guard group. Asking this group for another attack therefore
    // exercises the fallback to the normal group.
    s.action(C::_gua, C::_attack, C::_jump_attack, &timedFrame(s, 40, false, true, false, 30),
             "guard_jump_attack");
    return s.spt;
}

class AttackTest : public BattleTest {
  protected:
    // The default argument is evaluated on each call, so each hero made without a sprite gets a
    // new one, and actions added to it do not reach another hero. The hero starts standing with
    // its position on the ground line at 500.
    ObjH& hero(std::shared_ptr<Spt> sprite = fighter()) {
        ObjH& h = world.NewObjH("hero", std::move(sprite));
        h.SetA(C::_nor, C::_basic, C::_stand);
        h.landY = kLandY;
        h.y = kLandY;
        return h;
    }

    // A player key recorded for this tick, the way the world's key synchronisation records it.
    void press(ObjH& h, const std::string& letter, int held = 0) {
        // Dropping the oldest character and appending one keeps the history at a constant length.
        // The letter must be a single character, or keyS_r would grow out of step with keyS_l and
        // keyL.
        h.keyS_r = h.keyS_r.substr(1) + letter;
        // keyS_l is the same history with left and right swapped, so a press of l is stored as l
        // in keyS_r and as r in keyS_l. Other letters are equal in both.
        const char mirrored = letter == "l" ? 'r' : letter == "r" ? 'l' : letter[0];
        h.keyS_l = h.keyS_l.substr(1) + mirrored;
        // The times shift together with the letters, so entry 9 is the tick of the newest key.
        for (int k = 0; k < 9; ++k)
            h.keyL[static_cast<std::size_t>(k)] = h.keyL[static_cast<std::size_t>(k) + 1];
        h.keyL[9] = world.clock;
        h.keyP = held;
        h.SetKeyP();
        h.SetKeyS();
        // SetKeyS() has just rebuilt the strings. Leaving the flag set would make the next noKey()
        // rebuild them again and skip its timeout check.
        h.keyS_changed = false;
    }

    // The key step of a tick without a new key.
    void noKey(ObjH& h) {
        // A pending change, such as a press consumed on the previous tick, rebuilds the key
        // strings. The timeout check runs only on ticks without such a change.
        if (h.keyS_changed) {
            h.SetKeyS();
            h.keyS_changed = false;
        } else {
            h.CheckKeySTimeout();
        }
    }

    // One tick of the character: the handler (and, for the moves whose own handlers live
    // elsewhere, the attack test each calls), the queued action or the frame advance; the body
    // falls by vy.
    void tick(ObjH& h) {
        // Queues the current group and type with no number. The handler and the attack tests read
        // a number other than -1 as an action already chosen, and the tests that call a check
        // directly prepare the same three fields.
        h.nextAgi = h.agi;
        h.nextAti = h.ati;
        h.nextAi = -1;
        h.CallHandler();
        // Runs only if the handler queued nothing, so an action chosen by the handler is not
        // replaced by an attack.
        if (h.nextAi == -1 && h.ati == C::_basic) {
            if (h.ai == C::_stand) h.CheckAttack();
            if (h.ai == C::_dash) h.CheckDashAttack();
            if (h.ai == C::_jump) h.CheckJumpAttack();
        }
        // A queued action takes effect on this tick and replaces the frame advance, so the new
        // action's dur is first raised on the following tick.
        if (h.nextAi != -1) {
            h.SetA(h.nextAgi, h.nextAti, h.nextAi);
        } else if (++h.dur > h.f->duration) {
            h.dur = 0;
            if (!h.f->last) {
                ++h.fi;
                h.f = h.spt->frame[static_cast<std::size_t>(h.fi)].get();
            } else if (h.a->nextAi >= 0) {
                h.SetA(h.a->nextAgi, h.a->nextAti, h.a->nextAi);
            } else {
                // An action with no successor starts again from its beginning, which lets
                // standing, guarding and similar states go on until something is queued.
                h.SetA(h.agi, h.ati, h.ai);
            }
        }
        // The fall is added after the handler has run, so a body that crosses the ground on this
        // tick is noticed by the handler on the next one. The landing ticks expected below depend
        // on this order.
        h.y += h.vy;
    }

    // Runs the ticks, pressing attack on the given ones, and lists the actions entered in order.
    std::vector<std::string> play(ObjH& h, int ticks, const std::set<int>& attackTicks) {
        // The list opens with the action the hero is already in, so expected sequences begin with
        // stand.
        std::vector<std::string> seen{h.a->name};
        for (int t = 0; t < ticks; ++t) {
            world.clock = t;
            if (attackTicks.count(t))
                press(h, "a");
            else
                noKey(h);
            const Action* before = h.a;
            tick(h);
            // The action records are compared by address, so an action that restarts itself adds
            // no entry.
            if (h.a != before) seen.push_back(h.a->name);
        }
        return seen;
    }

    int sfxCount(int id) const {
        int n = 0;
        for (const auto& r : world.sfxQueue) n += r.id == id;
        return n;
    }
};

using Names = std::vector<std::string>;

TEST_F(AttackTest, ComboChainsOnPressesInsideItsKeyWindows) {
    struct Case {
        const char* what;
        int windUp;
        std::set<int> presses;
        int ticks;
        Names expected;
    };
    // With a wind-up of one: attack 1 starts on tick 0, its window is ticks 3-5, its recovery 6-7;
    // each chained attack's window begins three ticks after it starts.
    const Case cases[] = {
        {"a press in every window",
         1,
         {0, 3, 6, 9},
         16,
         {"stand", "attack1", "attack2", "attack3", "attack4", "stand"}},
        {"a press during the wind-up is kept until the window",
         1,
         {0, 1},
         14,
         {"stand", "attack1", "attack2", "stand"}},
        {"a press made 20 ticks before the window has gone stale",
         20,
         {0, 1},
         30,
         {"stand", "attack1", "stand"}},
        {"a press in the recovery starts attack 1 afresh from standing",
         1,
         {0, 6},
         10,
         {"stand", "attack1", "stand", "attack1"}},
        {"one press chains once", 1, {0, 3}, 14, {"stand", "attack1", "attack2", "stand"}},
    };
    // With presses on 0, 3, 6 and 9 each attack starts on the tick of its press, because each
    // window opens three ticks after the attack began. Attack 4 starts on 9 and gives way to
    // standing on 12. For the press on tick 6, attack 1 ends on tick 7 and the kept press starts
    // it again on 8, inside the ten ticks played.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ObjH& h = hero(fighter(c.windUp));
        EXPECT_EQ(play(h, c.ticks, c.presses), c.expected);
    }
}

TEST_F(AttackTest, AttackFourNeverChains) {
    ObjH& h = hero();
    h.SetA(C::_nor, C::_attack, C::_attack4);  // its only frame is a key window
    world.clock = 10;
    press(h, "a");
    tick(h);
    EXPECT_EQ(h.ai, C::_attack4);
    // A consumed press leaves '-' as the newest character, so an 'a' at the end shows that nothing
    // took it.
    EXPECT_EQ(h.keyS_r.back(), 'a') << "the press stays unconsumed";
}

TEST_F(AttackTest, CatcherChainsIntoTheCatchingGroupsFirstAttack) {
    auto sprite = fighter();
    // Pointing a new builder at an existing sprite adds frames and actions to that sprite. Other
    // tests here extend the fighter in the same way.
    SpriteBuilder s;
    s.spt = sprite;
    s.action(C::_cat, C::_attack, C::_attack1, &timedFrame(s, 2, false, true), "cat_attack1");
    ObjH& h = hero(sprite);
    ObjH& victim = world.NewObjH("victim", fighter());
    h.cat = &victim;
    // The press on tick 0 still starts the normal attack 1, even with a victim held. The one on
    // tick 3, inside the window, goes to the catching group instead of attack 2.
    EXPECT_EQ(play(h, 4, {0, 3}), (Names{"stand", "attack1", "cat_attack1"}));
    EXPECT_EQ(h.agi, C::_cat);
}

TEST_F(AttackTest, GroundAttackFollowsTheHeldDirection) {
    struct Case {
        const char* what;
        int facing;
        bool pU, pD, pL, pR;
        bool fromGuard;
        int wantAgi, wantAi, wantFacing;
    };
    // Facing 0 is right and 1 is left, so the same held left key is backward in the second row and
    // forward in the third. In the last row up is held, yet the fallback to the normal group gives
    // attack 1 and not the up attack.
    const Case cases[] = {
        {"no direction", 0, false, false, false, false, false, C::_nor, C::_attack1, 0},
        {"backward turns and gives attack 1", 0, false, false, true, false, false, C::_nor, C::_attack1, 1},
        {"forward", 1, false, false, true, false, false, C::_nor, C::_forward_attack, 1},
        {"down wins over up", 0, true, true, false, false, false, C::_nor, C::_down_attack, 0},
        {"up", 0, true, false, false, false, false, C::_nor, C::_up_attack, 0},
        {"up out of a guard group without attacks", 0, true, false, false, false, true, C::_nor, C::_attack1,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ObjH& h = hero();
        if (c.fromGuard) h.SetA(C::_gua, C::_basic, C::_basic_guard);
        world.clock = 50;
        press(h, "a");
        // Facing and the direction flags are written after press(), which is given no held keys
        // and calls SetKeyP(), so the check meets exactly the directions of the row.
        h.facing = c.facing;
        h.pU = c.pU;
        h.pD = c.pD;
        h.pL = c.pL;
        h.pR = c.pR;
        h.nextAgi = h.agi;
        h.nextAti = h.ati;
        h.nextAi = -1;
        ASSERT_TRUE(h.CheckAttack());
        EXPECT_EQ(h.nextAgi, c.wantAgi);
        EXPECT_EQ(h.nextAti, C::_attack);
        EXPECT_EQ(h.nextAi, c.wantAi);
        EXPECT_EQ(h.facing, c.wantFacing);
        EXPECT_EQ(h.keyS_r.back(), '-') << "the press is consumed";
    }
}

TEST_F(AttackTest, FailedAttackTestLeavesTheQueueAsItFoundIt) {
    // A group without the wanted attack: the caller's next test (a jump, say) queues its own number
    // of the current type, which must not have turned into the attack type.
    SpriteBuilder s;
    s.action(C::_nor, C::_basic, C::_stand, &timedFrame(s, 3, false, true), "stand");
    // The normal group does have an attack, just not attack 1, which is the one wanted when no
    // direction is held. The refusal must therefore come from testing the wanted slot and not from
    // the group having no attacks.
    s.action(C::_nor, C::_attack, C::_up_attack, &timedFrame(s, 2, false, true), "up_attack");
    ObjH& h = hero(s.spt);
    press(h, "a");
    h.nextAgi = h.agi;
    h.nextAti = h.ati;
    h.nextAi = -1;
    EXPECT_FALSE(h.CheckAttack());
    EXPECT_EQ(h.nextAgi, C::_nor);
    EXPECT_EQ(h.nextAti, C::_basic);
    EXPECT_EQ(h.nextAi, -1);
    EXPECT_EQ(h.keyS_r.back(), 'a') << "the press stays for other tests";
}

TEST_F(AttackTest, AttackPressTest) {
    struct Case {
        const char* keyS1;
        const char* keyS2;
        const char* keyS3;
        bool pressed;
    };
    // The attack letter counts as the newest key or as the one before it when a direction follows,
    // as in au and ar. It does not count when the guard key follows, as in ag, nor when the recent
    // keys match one of the sprite's special sequences.
    const Case cases[] = {
        {"a", "", "", true},   {"A", "", "", false},      {"u", "au", "", true},
        {"a", "ua", "", true}, {"a", "ga", "dua", false},  // "dua" is a special sequence of the sprite
        {"r", "ar", "", true}, {"g", "ag", "", false},
    };
    ObjH& h = hero();
    h.uks = {"dua"};
    for (const auto& c : cases) {
        // The strings are set directly, without a history behind them. All four are written in
        // each round because the hero is shared and would otherwise keep those of the previous
        // row.
        h.keyS1 = c.keyS1;
        h.keyS2 = c.keyS2;
        h.keyS3 = c.keyS3;
        h.keyS4 = "";
        EXPECT_EQ(h.AttackPressed(), c.pressed) << c.keyS1 << " " << c.keyS2 << " " << c.keyS3;
    }
}

TEST_F(AttackTest, GuardLastsFifteenTicksAfterTheKeyIsLetGo) {
    ObjH& h = hero();
    h.SetA(C::_gua, C::_basic, C::_basic_guard);
    h.lastGuard = 100;
    h.keyP = 0;
    int endedAt = -1;
    // The world clock itself is the loop counter. The key was last held at 100, so the guard still
    // stands on 114 and ends on 115. If it never ended, endedAt would stay -1 and the test would
    // fail.
    for (world.clock = 100; world.clock < 130 && endedAt < 0; ++world.clock) {
        tick(h);
        if (h.ai != C::_basic_guard) endedAt = world.clock;
    }
    EXPECT_EQ(endedAt, 115);
    EXPECT_EQ(h.agi, C::_gua);
    EXPECT_EQ(h.ai, C::_stand);
}

TEST_F(AttackTest, SpinRepeatsOnceByItselfAndOnceMoreOnTheGuardKey) {
    ObjH& h = hero();
    ObjH& victim = world.NewObjH("victim", fighter());
    h.cat = &victim;
    h.mp = 5;  // 25 before the start paid 20
    // SetA() enters the spin directly, so the repeat counter and the points left after paying for
    // the start are set by hand.
    h.rotateC = ObjH::rotateC0;
    h.SetA(C::_nor, C::_attack, C::_rotate);
    tick(h);
    tick(h);  // last tick: the automatic repeat
    EXPECT_EQ(h.ai, C::_rotate);
    // A dur of 0 tells a restarted spin from one still playing, since the action number is the
    // same in both cases. The frame's duration is 1, so each spin takes two ticks.
    EXPECT_EQ(h.dur, 0);
    EXPECT_EQ(h.rotateC, 0);
    EXPECT_EQ(h.mp, 0) << "the automatic repeat is paid but never below 0";
    // The guard key asks for a third spin, which needs more than 20 points.
    world.clock = 2;
    press(h, "g");
    tick(h);
    tick(h);
    EXPECT_EQ(h.ai, C::_rotate_end);

    ObjH& rich = hero();
    rich.cat = &victim;
    // Enough points to show the cost of each repeat: the automatic one leaves 80 and the one on
    // the guard key leaves 60. The third spin then ends although the points would pay for another.
    rich.mp = 100;
    rich.rotateC = ObjH::rotateC0;
    rich.SetA(C::_nor, C::_attack, C::_rotate);
    tick(rich);
    tick(rich);  // automatic repeat
    world.clock = 20;
    press(rich, "g");
    tick(rich);
    tick(rich);  // the guard key's repeat
    EXPECT_EQ(rich.ai, C::_rotate);
    EXPECT_DOUBLE_EQ(rich.mp, 60);
    press(rich, "g");
    tick(rich);
    tick(rich);
    EXPECT_EQ(rich.ai, C::_rotate_end) << "three spins at most";
}

TEST_F(AttackTest, RiderScoopsAPotionTwoThirdsOfTheWayToIt) {
    ObjH& h = hero();
    SpriteBuilder s;
    s.spt = h.spt;
    Frame& reach = timedFrame(s, 4, false, true);
    reach.attack.push_back(std::make_shared<Data::Box>());
    s.action(C::_rid, C::_attack, C::_down_attack, &reach, "rid_down_attack");
    s.action(C::_rid, C::_basic, C::_stand, &reach, "rid_stand");
    ObjH& mount = world.NewObjH("mount", fighter());
    Obj& potion = world.NewObj("potion", nullptr);
    potion.ite_type = C::_itemType_potion;
    // The offsets are chosen so that two thirds of them is not a whole number. From 100 to 131
    // gives 120.67 and so 120, from 0 to -10 gives -6.67 and so -6, where rounding down would give
    // -7, and from 300 to 301 stays at 300.
    potion.ix = 131;
    potion.iy = -10;
    potion.iz = 301;
    h.rid = &mount;
    h.ite_t = &potion;
    h.ix = 100;
    h.iy = 0;
    h.iz = 300;
    h.SetA(C::_rid, C::_attack, C::_down_attack);
    h.CallHandler();
    ASSERT_EQ(h.aList.size(), 1u);
    const Data::AttackingInfo& hit = h.aList[0];
    EXPECT_EQ(hit.a1, Data::Global::atk_pick);
    EXPECT_EQ(hit.o, &potion);
    EXPECT_EQ(hit.hx, 120);
    EXPECT_EQ(hit.hy, -6);  // truncated toward zero
    EXPECT_EQ(hit.hz, 300);
    EXPECT_EQ(hit.a2, -1);

    // The list is not emptied between the two calls, so a size of 1 means that the call on foot
    // added no pick-up.
    h.rid = nullptr;  // on foot it is an ordinary attack
    h.CallHandler();
    EXPECT_EQ(h.aList.size(), 1u);
}

TEST_F(AttackTest, DashAttackTakesItsFormFromMotionAndKeys) {
    struct Case {
        const char* what;
        double vx;
        int facing;
        bool pU, pD, pL, pR;
        int wantAi, wantFacing;
    };
    // The form depends on the held key compared with the motion, and the motion counts at a speed
    // of 12 but not at 5. The fighter has no upward dash attack, yet its number is still queued.
    // Down gives the plain number because both slots hold the same record.
    const Case cases[] = {
        {"along the motion", 12, 0, false, false, false, true, C::_dash_forward_attack, 0},
        {"against the motion turns", 12, 0, false, false, true, false, C::_dash_back_attack, 1},
        {"leftward along the motion", -12, 1, false, false, true, false, C::_dash_forward_attack, 1},
        {"speed 5 is no motion", 5, 0, false, false, false, true, C::_dash_attack, 0},
        {"down shares the plain form", 12, 0, false, true, false, false, C::_dash_attack, 0},
        {"up has no form and stays up", 12, 0, true, false, false, false, C::_dash_up_attack, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ObjH& h = hero();
        h.SetA(C::_nor, C::_basic, C::_dash);
        press(h, "a");
        h.vx = c.vx;
        h.facing = c.facing;
        h.pU = c.pU;
        h.pD = c.pD;
        h.pL = c.pL;
        h.pR = c.pR;
        h.nextAgi = h.agi;
        h.nextAti = h.ati;
        h.nextAi = -1;
        ASSERT_TRUE(h.CheckDashAttack());
        EXPECT_EQ(h.nextAgi, C::_nor);
        EXPECT_EQ(h.nextAti, C::_attack);
        EXPECT_EQ(h.nextAi, c.wantAi);
        EXPECT_EQ(h.facing, c.wantFacing);
    }
}

TEST_F(AttackTest, DashAttackFlysAndLandsIntoTheDashLanding) {
    ObjH& h = hero();
    h.SetA(C::_nor, C::_basic, C::_dash);
    h.vx = 12;
    h.vy = -2;  // a dash is in the air from its start, rising
    // The attack starts on tick 0, rises for three ticks and then falls 10 per tick.
    std::vector<std::string> seen{h.a->name};
    // The position goes from 500 to 498, 488 and 478 on ticks 0 to 2, then to 488, 498 and 508 on
    // ticks 3 to 5. Tick 6 is the first to start at or below 500, so it lands: y is set to 500 and
    // the fall of 10 is added after that.
    for (int t = 0; t < 12; ++t) {
        world.clock = t;
        if (t == 0)
            press(h, "a");
        else
            noKey(h);
        if (t == 1) h.vy = -10;
        if (t == 3) h.vy = 10;
        const Action* before = h.a;
        tick(h);
        if (h.a != before) seen.push_back(h.a->name);
        if (h.ai == C::_dash_land && h.ati == C::_basic) {
            EXPECT_EQ(t, 6) << "lands on the first tick it starts on or below the ground";
            break;
        }
    }
    EXPECT_EQ(seen, (Names{"dash", "dash_attack", "dash_land"}));
    EXPECT_EQ(h.y, kLandY + h.vy) << "set on the ground, then this tick's fall";
    EXPECT_EQ(sfxCount(Data::G::sfxRun2), 1);
}

TEST_F(AttackTest, DashAttackFromAGroupWithoutOneUsesTheNormalGroups) {
    ObjH& h = hero();
    h.SetA(C::_gua, C::_basic, C::_basic_guard);
    press(h, "a");
    // With no motion and no held direction the plain form is wanted, which the guard group lacks.
    h.vx = 0;
    h.nextAgi = h.agi;
    h.nextAti = h.ati;
    h.nextAi = -1;
    ASSERT_TRUE(h.CheckDashAttack());
    EXPECT_EQ(h.nextAgi, C::_nor);
    EXPECT_EQ(h.nextAti, C::_attack);
    EXPECT_EQ(h.nextAi, C::_dash_attack);
}

TEST_F(AttackTest, DashAttackMayReuseTheJumpAttack) {
    SpriteBuilder s;
    s.spt = fighter();
    // Replaces the fighter's own dash attack record with the jump attack's. The check must then
    // queue the jump attack's number, since the handler is chosen by number.
    share(s, C::_nor, C::_jump_attack, C::_dash_attack);
    ObjH& h = hero(s.spt);
    h.SetA(C::_nor, C::_basic, C::_dash);
    press(h, "a");
    h.vx = 12;
    h.nextAgi = h.agi;
    h.nextAti = h.ati;
    h.nextAi = -1;
    ASSERT_TRUE(h.CheckDashAttack());
    EXPECT_EQ(h.nextAi, C::_jump_attack) << "so the jump attack's landing runs";
}

TEST_F(AttackTest, BackwardDashAttackTestsTheChosenSlot) {
    // The guard group has dash and jump attacks but no backward one; the normal group has it.
    SpriteBuilder s;
    // One frame serves all the actions here because the test looks at which slot is chosen and
    // never plays them.
    Frame& fr = timedFrame(s, 3, false, true);
    s.action(C::_nor, C::_basic, C::_stand, &fr, "stand");
    s.action(C::_nor, C::_attack, C::_dash_back_attack, &fr, "dash_back_attack");
    s.action(C::_gua, C::_basic, C::_stand, &fr, "guard_stand");
    s.action(C::_gua, C::_attack, C::_dash_attack, &fr, "guard_dash_attack");
    s.action(C::_gua, C::_attack, C::_jump_attack, &fr, "guard_jump_attack");
    ObjH& h = hero(s.spt);
    h.SetA(C::_gua, C::_basic, C::_stand);
    press(h, "a");
    h.vx = -12;  // sliding backward while facing right
    h.nextAgi = h.agi;
    h.nextAti = h.ati;
    h.nextAi = -1;
    ASSERT_TRUE(h.CheckDashBackAttack());
    EXPECT_EQ(h.nextAgi, C::_nor);
    EXPECT_EQ(h.nextAti, C::_attack);
    EXPECT_EQ(h.nextAi, C::_dash_back_attack);
    EXPECT_EQ(h.keyS_r.back(), '-');

    // A sprite with neither: no attack, the queue and the keys stay.
    SpriteBuilder bare;
    Frame& one = timedFrame(bare, 3, false, true);
    bare.action(C::_nor, C::_basic, C::_stand, &one, "stand");
    bare.action(C::_nor, C::_attack, C::_jump_attack, &one, "jump_attack");
    ObjH& b = hero(bare.spt);
    press(b, "a");
    b.vx = -12;
    b.nextAgi = b.agi;
    b.nextAti = b.ati;
    b.nextAi = -1;
    EXPECT_FALSE(b.CheckDashBackAttack());
    EXPECT_EQ(b.nextAti, C::_basic);
    EXPECT_EQ(b.nextAi, -1);
    EXPECT_EQ(b.keyS_r.back(), 'a');
}

TEST_F(AttackTest, RunAttackOrPotionPickUpOnTheRun) {
    struct Case {
        const char* what;
        bool potion, heavy, runAttack, runAttackIsAttack1;
        bool fired;
        int wantAti, wantAi;
        const char* historyEnd;
    };
    const Case cases[] = {
        {"potion in reach: stoop for it", true, false, true, false, true, C::_basic, C::_pick_item, "a-"},
        {"no run attack anywhere", false, false, false, false, false, C::_basic, -1, "-a"},
        {"run attack, keys consumed twice", false, false, true, false, true, C::_attack, C::_run_attack,
         "--"},
        {"run attack sharing attack 1", false, false, true, true, true, C::_attack, C::_attack1, "--"},
        {"heavy object in hand", false, true, true, false, true, C::_attack, C::_forward_attack, "--"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SpriteBuilder s;
        s.spt = fighter();
        if (c.runAttack) {
            s.action(C::_nor, C::_attack, C::_run_attack, &timedFrame(s, 3, false, true), "run_attack");
            // The run attack slot is overwritten with attack 1's record, so the number to be
            // queued is attack 1's.
            if (c.runAttackIsAttack1) share(s, C::_nor, C::_attack1, C::_run_attack);
        }
        ObjH& h = hero(s.spt);
        Obj& thing = world.NewObj("thing", nullptr);
        // One object plays both parts: linked through ite_t it is a potion within reach, through
        // ite a heavy object in hand. In the other rows it stays unlinked.
        thing.ite_type = c.heavy ? C::_itemType_heavy : C::_itemType_potion;
        if (c.potion) h.ite_t = &thing;
        if (c.heavy) h.ite = &thing;
        // The rows share one world and sfxCount() counts the whole queue, so sounds of an earlier
        // row have to go first.
        world.sfxQueue.clear();
        world.clock = 40;
        // After these two presses the history ends in -a. Consuming a press appends '-', so once
        // gives a- and twice gives --, which tells the potion row from the attack rows.
        press(h, "-");
        press(h, "a");
        h.vx = 20;
        h.vz = 8;
        h.nextAgi = h.agi;
        h.nextAti = h.ati;
        h.nextAi = -1;
        EXPECT_EQ(h.CheckRunAttack(), c.fired);
        EXPECT_EQ(h.nextAti, c.wantAti);
        EXPECT_EQ(h.nextAi, c.wantAi);
        EXPECT_EQ(h.keyS_r.substr(8), c.historyEnd);
        // Stooping for the potion cuts both speeds to a quarter, from 20 to 5 and from 8 to 2. The
        // attacks leave them alone.
        EXPECT_EQ(h.vx, c.potion ? 5 : 20);
        EXPECT_EQ(h.vz, c.potion ? 2 : 8);
        EXPECT_EQ(sfxCount(Data::G::sfxRun_stop), c.potion ? 1 : 0);
    }
}

TEST_F(AttackTest, JumpAttackTurnsToTheHeldSideAndLandsOnItsOwnLanding) {
    struct Case {
        const char* what;
        bool mount;
        int facing;
        bool pD, pL, pR;
        int wantAi, wantFacing;
    };
    const Case cases[] = {
        {"right held while facing left turns and goes forward", false, 1, false, false, true,
         C::_jump_forward_attack, 0},
        {"a mount does not turn", true, 1, false, false, true, C::_jump_attack, 1},
        {"down shares the plain form", false, 0, true, false, false, C::_jump_attack, 0},
        {"no key", false, 0, false, false, false, C::_jump_attack, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ObjH& h = hero();
        h.wasHorse = c.mount;
        h.SetA(C::_nor, C::_basic, C::_jump);
        press(h, "a");
        h.facing = c.facing;
        h.pD = c.pD;
        h.pL = c.pL;
        h.pR = c.pR;
        h.nextAgi = h.agi;
        h.nextAti = h.ati;
        h.nextAi = -1;
        ASSERT_TRUE(h.CheckJumpAttack());
        EXPECT_EQ(h.nextAti, C::_attack);
        EXPECT_EQ(h.nextAi, c.wantAi);
        EXPECT_EQ(h.facing, c.wantFacing);
    }

    // The whole jump: the attack on the way down lands at once into the jump landing, its feet
    // footY below its position.
    ObjH& h = hero();
    h.SetA(C::_nor, C::_basic, C::_jump);
    // The feet start at 475, 25 above the ground, and fall 5 per tick. After ticks 0 to 4 the
    // position is 470 and the feet are at 500, so the handler lands the jump on tick 5.
    h.y = kLandY - 30 - 25;
    h.vy = 5;
    std::vector<std::string> seen{h.a->name};
    for (int t = 0; t < 10 && h.ai != C::_jump_land; ++t) {
        world.clock = t;
        if (t == 1)
            press(h, "a");
        else
            noKey(h);
        const Action* before = h.a;
        tick(h);
        if (h.a != before) seen.push_back(h.a->name);
        if (h.ai == C::_jump_land) {
            EXPECT_EQ(t, 5) << "lands on the tick its feet reach the ground";
        }
    }
    EXPECT_EQ(seen, (Names{"jump", "jump_attack", "jump_land"}));
    EXPECT_EQ(h.lfooty, 30);
    EXPECT_EQ(sfxCount(Data::G::sfxRun2), 1);
}

TEST_F(AttackTest, RidingGroupAirHandlersQueueNothing) {
    ObjH& h = hero();
    SpriteBuilder s;
    s.spt = h.spt;
    Frame& fr = timedFrame(s, 5, true, true, false, 30);
    for (int n : {C::_jump_attack, C::_jump_up_attack, C::_dash_up_attack, C::_dash_forward_attack})
        s.action(C::_rid, C::_attack, n, &fr, "rid");
    for (int n : {C::_jump_attack, C::_jump_up_attack, C::_dash_up_attack, C::_dash_forward_attack}) {
        h.SetA(C::_rid, C::_attack, n);
        // On foot this height would land an air attack at once. In the riding group the handler
        // must leave the queue empty.
        h.y = kLandY + 100;  // well past the ground
        h.vy = 5;
        h.nextAi = -1;
        h.CallHandler();
        EXPECT_EQ(h.nextAi, -1) << n;
    }
}

TEST_F(AttackTest, RiderRunAttackRestartsOnlyWhileTheMountRuns) {
    ObjH& h = hero();
    SpriteBuilder s;
    s.spt = h.spt;
    // The single frame is a key window, so the press can be answered on the first handler call
    // after SetA().
    s.action(C::_rid, C::_attack, C::_rid_run_attack, &timedFrame(s, 5, true, true), "rid_run_attack");
    ObjH& mount = world.NewObjH("mount", fighter());
    h.rid = &mount;
    struct Case {
        int mountAti, mountAi;
        int want;
    };
    const Case cases[] = {
        {C::_basic, C::_run, C::_rid_run_attack},
        {C::_attack, C::_run_attack, C::_rid_run_attack},
        {C::_basic, C::_stand, -1},
        {C::_basic, C::_walk, -1},
    };
    for (const auto& c : cases) {
        // The mount's type and number are written directly, without SetA(), because the fighter
        // sprite it uses has no run or walk action.
        mount.ati = c.mountAti;
        mount.ai = c.mountAi;
        h.SetA(C::_rid, C::_attack, C::_rid_run_attack);
        world.clock += 20;
        press(h, "a");
        h.nextAgi = h.agi;
        h.nextAti = h.ati;
        h.nextAi = -1;
        h.CallHandler();
        EXPECT_EQ(h.nextAi, c.want) << c.mountAti << "/" << c.mountAi;
        EXPECT_EQ(h.nextAgi, C::_rid);
    }
}

}  // namespace
}  // namespace battle_objects

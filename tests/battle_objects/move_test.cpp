// Movement: standing, walking and running, the guard and spin tests. A character is driven by its
// keys the way the world feeds a player's keys, and its tick is played step by step: keys, physics,
// handler, then the queued action or the frame advance.
#include <algorithm>
#include <string>
#include <vector>

#include "Game/characters/ObjH.h"
#include "battle_objects/BattleFixture.h"
#include "battle_objects/TickDriver.h"

namespace battle_objects {
namespace {

// A duration of n holds the frame for n + 1 ticks, so {3} lasts four and the default lasts one.
struct FrameSpec {
    int duration = 0;
    bool onGround = true;
    bool keyTrigger = false;
};

// Adds an action whose frames follow each other in the sprite; after its last frame it goes on to
// nextAi of the same group and type, or starts again when nextAi is -1.
Action& addAction(SpriteBuilder& s, int agi, int ati, int ai, const std::string& name,
                  std::vector<FrameSpec> frames, int nextAi = -1) {
    // An action stores its first frame and the rest follow by index, so all its frames must be
    // made in one go. The pointer stays valid while more are added, because the sprite holds each
    // frame by pointer.
    Frame* first = nullptr;
    for (std::size_t k = 0; k < frames.size(); ++k) {
        Frame& fr = s.frame(-1, frames[k].onGround, 0);
        fr.duration = frames[k].duration;
        fr.allowKeyTrigger = frames[k].keyTrigger;
        fr.last = k + 1 == frames.size();
        if (!first) first = &fr;
    }
    Action& act = s.action(agi, ati, ai, first, name);
    // Left at -1, the action keeps the links the builder gave it, which suits states that last
    // until a handler queues something else.
    if (nextAi != -1) {
        act.nextAgi = agi;
        act.nextAti = ati;
        act.nextAi = nextAi;
    }
    return act;
}

// One-tick frames that repeat, so a standing, moving or airborne state has no length of its own
// and ends when keys, landing or stamina end it.
const FrameSpec kGround{0, true};
const FrameSpec kAir{0, false};

// Every movement action in the normal group; a guard group and a heavy-object group with the spin.
std::shared_ptr<Spt> moveSprite(double stRate = 0) {
    // With the default rate of 0, jumps, dashes and rolls leave stamina alone, though a run still
    // costs 2.5 a tick. Tests about cost pass a rate.
    SpriteBuilder s("mover");
    s.spt->st_rate = stRate;
    for (int g : {C::_nor, C::_gua}) {
        addAction(s, g, C::_basic, C::_stand, "stand", {kGround});
        addAction(s, g, C::_basic, C::_walk, "walk", {kGround});
        addAction(s, g, C::_basic, C::_run, "run", {kGround});
        addAction(s, g, C::_basic, C::_basic_guard, "guard", {kGround});
    }
    // From here on the actions exist in the normal group and not in the guard group, which is why
    // a landing out of guard has to use the normal one.
    addAction(s, C::_nor, C::_basic, C::_run_stop, "run_stop", {{3}}, C::_stand);
    addAction(s, C::_nor, C::_basic, C::_jump_start, "jump_start", {{2}}, C::_stand);
    addAction(s, C::_nor, C::_basic, C::_jump_forward_start, "jump_forward_start", {{2}}, C::_stand);
    addAction(s, C::_nor, C::_basic, C::_jump, "jump", {kAir});
    addAction(s, C::_nor, C::_basic, C::_jump_forward, "jump_forward", {kAir});
    addAction(s, C::_nor, C::_basic, C::_jump_land, "jump_land", {{2}}, C::_stand);
    addAction(s, C::_nor, C::_basic, C::_dash_start, "dash_start", {{2}}, C::_stand);
    addAction(s, C::_nor, C::_basic, C::_dash, "dash", {kAir});
    addAction(s, C::_nor, C::_basic, C::_dash_back, "dash_back", {kAir});
    addAction(s, C::_nor, C::_basic, C::_dash_land, "dash_land", {{2}}, C::_stand);
    addAction(s, C::_nor, C::_basic, C::_roll, "roll", {{3, true, true}, {1}}, C::_stand);
    addAction(s, C::_nor, C::_basic, C::_sky_roll, "sky_roll", {kAir});
    addAction(s, C::_nor, C::_basic, C::_somersault, "somersault", {kAir});
    addAction(s, C::_nor, C::_basic, C::_somersault2, "somersault2", {kAir});
    addAction(s, C::_nor, C::_basic, C::_final_land, "final_land", {{2}}, C::_stand);
    addAction(s, C::_nor, C::_basic, C::_rotate_end, "rotate_end", {{2, true, true}}, C::_stand);
    addAction(s, C::_nor, C::_basic, C::_kneel, "kneel", {kGround});
    addAction(s, C::_nor, C::_hurt, C::_fall1, "fall1", {kAir});
    addAction(s, C::_nor, C::_hurt, C::_lie, "lie", {kGround});
    addAction(s, C::_nor, C::_hurt, C::_getup, "getup", {{3}});
    addAction(s, C::_nor, C::_attack, C::_up_attack, "up_attack", {{3}});
    // The catch and heavy groups have just what the landing and spin tests need. The heavy group
    // has no jump, so the landing test starts it from its stand.
    addAction(s, C::_cat, C::_basic, C::_jump, "catch_jump", {kAir});
    addAction(s, C::_cat, C::_basic, C::_jump_land, "catch_jump_land", {{2}});
    addAction(s, C::_hea, C::_basic, C::_jump_land, "heavy_jump_land", {{2}});
    addAction(s, C::_hea, C::_basic, C::_stand, "heavy_stand", {kGround});
    addAction(s, C::_hea, C::_attack, C::_rotate, "rotate", {{3}});
    return s.spt;
}

class MoveTest : public BattleTest {
  protected:
    // A player's character standing at (400, 0, 300) in the normal group.
    ObjH& player(std::shared_ptr<Spt> spt = moveSprite(), int con = 0) {
        // The two group pointers refer into the sprite passed in. A test that changes the sprite's
        // rate, speed or type does so before or through the same shared object.
        ObjH& h = world.NewObjH("p", spt, "p", 1, con);
        h.normalAg = spt->actionGroup[C::_nor].get();
        h.guardAg = spt->actionGroup[C::_gua].get();
        h.SetA(C::_nor, C::_basic, C::_stand);
        h.Obj::Run();
        return h;
    }
    // Key strings as SetKeyS leaves them, with the three keys typed at tick `at`.
    void typed(ObjH& h, const std::string& s1, const std::string& s2, const std::string& s3 = "",
               const std::string& s4 = "", int at = -1) {
        h.keyS1 = s1;
        h.keyS2 = s2;
        h.keyS3 = s3;
        h.keyS4 = s4;
        // Every key time is set alike, so `at` gives the age of the whole sequence. The default of
        // -1 stands for the present clock.
        h.keyL.fill(at == -1 ? world.clock : at);
    }
    // Needed before each direct call of a handler or key test: requests are read from nextAi, and
    // one left by an earlier call would look like a new one.
    void queueNothing(ObjH& h) {
        h.nextAgi = h.agi;
        h.nextAti = h.ati;
        h.nextAi = -1;
    }
    int sounds(int id) const {
        int n = 0;
        for (const auto& r : world.sfxQueue) n += r.id == id ? 1 : 0;
        return n;
    }
};

// ---- Standing, walking, running ---------------------------------------------------------------------

TEST_F(MoveTest, DoubleTapRunsAndBackStops) {
    ObjH& h = player();
    Driver d{world, h};
    d.tick("r");
    d.tick("r");  // "rr": the run is queued and taken at once
    d.ticks(4);
    EXPECT_DOUBLE_EQ(h.x, 400 + 24 * 3);  // the run moves from its second tick on
    // The character faces right, so left is backward. This tick still runs and pays, which makes
    // five paid run ticks: 500 - 12.5 = 487.5.
    d.held = C::_kL;
    d.tick();  // backward held: the run stops
    EXPECT_EQ(h.runstopTime, world.clock);
    d.held = 0;
    d.ticks(4);
    EXPECT_EQ(d.runs(), "stand run*5 run_stop*4 stand");
    // Five run ticks at 2.5 stamina each; after the stop the character slides under friction.
    EXPECT_DOUBLE_EQ(h.st, 500 - 5 * 2.5);
    // Five full steps of 24, then friction takes 1.6 off the speed each tick: 22.4, 20.8, 19.2.
    EXPECT_NEAR(h.x, 400 + 24 * 5 + 22.4 + 20.8 + 19.2, 1e-9);
    EXPECT_EQ(sounds(Data::G::sfxRun_stop), 1);
}

TEST_F(MoveTest, TurnRunTurnsAndRunsInOneTick) {
    ObjH& h = player();
    Driver d{world, h};
    d.tick("l");
    d.tick("l");
    EXPECT_EQ(h.facing, 1);
    EXPECT_EQ(d.runs(), "stand run");
    d.ticks(2);
    // Two ticks give one step of 24, because the first run tick sets the speed and the movement
    // shows from the next one.
    EXPECT_DOUBLE_EQ(h.x, 400 - 24);
}

TEST_F(MoveTest, WalkingMovesByDisplacement) {
    struct Case {
        int held;
        double dx, dz;
    };
    // A walk covers 16 a tick sideways and 8 in depth. With both held each is multiplied by 0.7,
    // which gives 11.2 and 5.6. Once the key is released nothing is left to slide on.
    const Case cases[] = {
        {C::_kR, 16, 0},
        {C::_kL, -16, 0},
        {C::_kU, 0, -8},
        {C::_kR | C::_kD, 16 * 0.7, 8 * 0.7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.held);
        ObjH& h = player();
        Driver d{world, h};
        d.held = c.held;
        d.tick();  // the stand queues the walk
        d.tick();
        EXPECT_NEAR(h.x, 400 + c.dx, 1e-9);
        EXPECT_NEAR(h.z, 300 + c.dz, 1e-9);
        d.held = 0;
        d.tick();
        EXPECT_EQ(d.runs(), "walk*2 stand");
    }
}

TEST_F(MoveTest, RunNeedsStaminaAndFreshSequences) {
    struct Case {
        int con;
        double st;
        const char* s2;
        const char* s3;
        int age;  // ticks since the first of the three keys
        bool runs;
    };
    // The limits sit between neighbouring rows: 50 stamina is enough and 49 is not, and a
    // three-key sequence may be 14 ticks old but not 15. The computer may use the double tap but
    // not the three-key form.
    const Case cases[] = {
        {0, 49, "rr", "", 0, false},      {0, 50, "rr", "", 0, true},       {0, 500, "ur", "rur", 14, true},
        {0, 500, "ur", "rur", 15, false}, {-1, 500, "ur", "rur", 0, false}, {-1, 500, "rr", "", 0, true},
    };
    world.clock = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.s2) + "/" + c.s3 + " con " + std::to_string(c.con));
        ObjH& h = player(moveSprite(), c.con);
        h.st = c.st;
        queueNothing(h);
        typed(h, "r", c.s2, c.s3, "", world.clock - c.age);
        EXPECT_EQ(h.CheckRun(), c.runs);
        EXPECT_EQ(h.nextAi, c.runs ? C::_run : -1);
    }
}

TEST_F(MoveTest, RunStaminaCostAndStopAtZero) {
    ObjH& h = player(moveSprite(0.4));
    h.SetA(C::_nor, C::_basic, C::_run);
    struct Case {
        bool item;
        double stq;
        double cost;
    };
    // At a rate of 0.4 a running tick costs 3.5. With an item it is divided by the carrying
    // factor, 3.5 / 0.5 = 7.
    Obj& item = world.NewObj("item", standardSprite());
    // A carrying factor of 0 would make the cost infinite: carrying then costs nothing extra.
    for (const auto& c : {Case{false, 0.5, 3.5}, Case{true, 0.5, 7}, Case{true, 0, 3.5}}) {
        h.ite = c.item ? &item : nullptr;
        h.STQ = c.stq;
        h.st = 100;
        h.st_s = 9;
        queueNothing(h);
        h.A_run();
        EXPECT_DOUBLE_EQ(h.st, 100 - c.cost);
        EXPECT_EQ(h.st_s, 0);
        EXPECT_EQ(h.nextAi, -1);
    }
    h.ite = nullptr;
    // Less than one tick's cost is left, so stamina stops at 0 instead of going negative, and the
    // run ends in the same call.
    h.st = 2;
    queueNothing(h);
    h.A_run();
    EXPECT_EQ(h.st, 0);
    EXPECT_EQ(h.nextAi, C::_run_stop);
}

TEST_F(MoveTest, BackWhileTypingBackJumpKeepsRunning) {
    ObjH& h = player();
    h.SetA(C::_nor, C::_basic, C::_run);
    h.pL = true;
    // Backward stays held throughout. With one of these pairs typed the run goes on or gives way
    // to another action, but does not stop. Once the strings are empty the same held key stops it.
    for (const char* s2 : {"lj", "jl", "gl"}) {
        queueNothing(h);
        typed(h, "j", s2);
        h.A_run();
        EXPECT_NE(h.nextAi, C::_run_stop) << s2;
    }
    queueNothing(h);
    typed(h, "", "");
    h.A_run();
    EXPECT_EQ(h.nextAi, C::_run_stop);
}

// A riderless mount stops its run at once; whether it rears up (get-up) or just stops is drawn from
// the battle's shared table, so every machine of a match sees the same.
TEST_F(MoveTest, RiderlessMountRunStopDrawsFromTheSharedTable) {
    // The random table and its read position are shared by the whole program, so they are saved
    // here and put back at the end.
    const std::vector<double> savedR = Data::Global::r;
    const int savedRp = Data::Global::rp;
    // The split is at 0.5: 0.2 and 0.4999 give the get-up, 0.7 and 0.5 the plain stop.
    Data::Global::r = {0.2, 0.7, 0.4999, 0.5};
    Data::Global::rp = 0;
    auto spt = moveSprite();
    spt->type = Spt::HORSE;
    ObjH& m = world.NewObjH("m", spt);
    m.wasHorse = true;
    m.HQ = 1;
    m.SetA(C::_nor, C::_basic, C::_run);
    std::vector<int> chosen;
    for (int k = 0; k < 4; ++k) {
        queueNothing(m);
        m.A_run();
        // Adding 1000 to requests that are not of the hurt type keeps the two kinds apart even if
        // their action numbers were equal.
        chosen.push_back(m.nextAti == C::_hurt ? m.nextAi : m.nextAi + 1000);
    }
    EXPECT_EQ(chosen, (std::vector<int>{C::_getup, 1000 + C::_run_stop, C::_getup, 1000 + C::_run_stop}));
    // One value is drawn per call. The same number after the ridden run below shows that it drew
    // none, which matters because a draw made by one machine alone would shift all later ones.
    EXPECT_EQ(Data::Global::rp, 4);
    // With a rider it ends the run with its rearing attack and draws nothing.
    ObjH& rider = world.NewObjH("r", moveSprite());
    m.rod = &rider;
    rider.rid = &m;
    m.pL = true;  // facing right, backward held
    queueNothing(m);
    m.A_run();
    EXPECT_EQ(m.nextAti, C::_attack);
    EXPECT_EQ(m.nextAi, C::_up_attack);
    EXPECT_EQ(Data::Global::rp, 4);
    Data::Global::r = savedR;
    Data::Global::rp = savedRp;
}

TEST_F(MoveTest, RiderlessOwnedMountKneelsAndDies) {
    auto spt = moveSprite();
    spt->type = Spt::HORSE;
    ObjH& m = world.NewObjH("m", spt);
    ObjH& owner = world.NewObjH("o", moveSprite());
    m.wasHorse = true;
    // It is an owned mount with no rider, and that alone ends it: 50 HP become 0 in one tick with
    // no hit involved.
    m.horseOwner = &owner;
    m.hp = 50;
    m.SetA(C::_nor, C::_basic, C::_stand);
    Driver d{world, m};
    d.tick();
    EXPECT_EQ(m.hp, 0);
    // The kneel it queues gives way, in the same tick, to the zero-HP collapse of a mount.
    EXPECT_EQ(d.runs(), "roll");
    EXPECT_TRUE(m.die);
}

TEST_F(MoveTest, GuardHoldsAndReleases) {
    ObjH& h = player();
    Driver d{world, h};
    d.held = C::_kG;
    d.tick();
    EXPECT_EQ(h.agi, C::_gua);
    EXPECT_EQ(h.lastGuard, world.clock);
    const int guardAt = world.clock;
    struct Case {
        int after;
        int held;
        bool released;
    };
    // With no direction held the guard lasts through tick 14 and is released at 15. A held
    // direction stretches this to 44 and 45. The queued release is never applied, so each row
    // starts from the guard group again.
    const Case cases[] = {
        {10, 0, false},      {14, 0, false},      {15, 0, true},
        {30, C::_kR, false}, {44, C::_kU, false}, {45, C::_kR, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.after);
        world.clock = guardAt + c.after;
        h.keyP = 0;
        h.pU = (c.held & C::_kU) != 0;
        h.pR = (c.held & C::_kR) != 0;
        queueNothing(h);
        EXPECT_EQ(h.CheckReleaseGuard(), c.released);
        EXPECT_EQ(h.nextAgi, c.released ? C::_nor : C::_gua);
    }
}

TEST_F(MoveTest, FreshGuardDoesNotWalk) {
    ObjH& h = player();
    h.SetA(C::_gua, C::_basic, C::_stand);
    world.clock = 100;
    h.pR = true;
    // The right key is held in both rounds. Five ticks after raising the guard it is still
    // ignored, and at six it starts the walk.
    for (int after : {5, 6}) {
        h.lastGuard = world.clock - after;
        queueNothing(h);
        h.A_stand();
        EXPECT_EQ(h.nextAi, after == 5 ? -1 : C::_walk) << after;
    }
}

TEST_F(MoveTest, SpinNeedsTwentyOneMagicInTheHeavyGroup) {
    ObjH& h = player();
    h.SetA(C::_hea, C::_basic, C::_stand);
    // The spin costs 20 but needs more than that: exactly 20 is refused, and 21 leaves the 1
    // checked below.
    for (double mp : {20.0, 21.0}) {
        h.mp = mp;
        queueNothing(h);
        typed(h, "g", "gg");
        EXPECT_EQ(h.CheckRotate(), mp > 20);
    }
    EXPECT_EQ(h.mp, 1);
    EXPECT_EQ(h.nextAti, C::_attack);
    EXPECT_EQ(h.nextAi, C::_rotate);
    // The normal group has no spin.
    h.SetA(C::_nor, C::_basic, C::_stand);
    // Magic is plentiful and the typed gg is still in place, so the group is the one thing left
    // that can refuse the spin.
    h.mp = 100;
    queueNothing(h);
    EXPECT_FALSE(h.CheckRotate());
}

TEST_F(MoveTest, MountTurnsAtTheEndOfItsTurnFrameUnlessItsRiderIsBusy) {
    auto spt = moveSprite();
    spt->type = Spt::HORSE;
    ObjH& m = world.NewObjH("m", spt);
    ObjH& rider = world.NewObjH("r", moveSprite());
    m.wasHorse = true;
    m.rod = &rider;
    rider.rid = &m;
    // The turn frame lasts three ticks and the mount turns on the last of them. A rider in the
    // middle of an attack keeps it facing as before.
    for (int riderAti : {C::_basic, C::_attack}) {
        rider.ati = riderAti;
        m.SetA(C::_nor, C::_basic, C::_rotate_end);
        m.facing = 0;
        Driver d{world, m};
        d.ticks(3);
        EXPECT_EQ(m.facing, riderAti == C::_basic ? 1 : 0) << riderAti;
    }
}

TEST_F(MoveTest, DramaRunGoesAtAFixedSpeedAndStopsOnBack) {
    auto spt = moveSprite();
    spt->runSpeedX = 40;  // not used by the drama run
    ObjH& h = player(spt);
    h.SetA(C::_nor, C::_basic, C::_run);
    world.clock = 30;
    // Up with the run gives the diagonal factor: 16.8 forward and -8.4 in depth, from a fixed 24
    // and 12 and not from the sprite's 40.
    h.pU = true;
    queueNothing(h);
    h.A_run_drama_loop();
    EXPECT_NEAR(h.vx, 24 * 0.7, 1e-9);
    EXPECT_NEAR(h.vz, -12 * 0.7, 1e-9);
    EXPECT_EQ(h.nextAi, -1);
    h.pU = false;
    h.pL = true;
    // Nothing was queued by the first call, so the -1 checked above still stands and a stop seen
    // now comes from this call.
    h.A_run_drama_loop();
    EXPECT_EQ(h.nextAi, C::_run_stop);
    EXPECT_EQ(h.runstopTime, 30);
}

// ---- Dashing ----------------------------------------------------------------------------------------

// Runs (double tap) and presses jump on the fourth tick of the run; the dash launches three ticks
// later, at the last tick of the dash start.
void dashFromRun(Driver& d) {
    // By its last tick this has shown stand once, run three times, dash_start three times and dash
    // once. Tests that use it count their own ticks from there.
    d.tick("r");
    d.tick("r");
    d.ticks(2);
    d.tick("j");
    d.ticks(3);
}

TEST_F(MoveTest, JumpWhileRunningDashes) {
    ObjH& h = player();
    Driver d{world, h};
    dashFromRun(d);
    // Launched and moved in the same tick, after the start slid on at a third of the run speed.
    EXPECT_NEAR(h.x, 400 + 24 * 2 + 8 + 6.4 + 4.8 + 60, 1e-9);
    EXPECT_EQ(h.y, -46);
    // The launch speed of -46 is used twice, once in the launch tick and once in the first of
    // these. After that 7 is added each tick: -39, -32 and so on, up to 52, which brings -53 to
    // -1.
    const std::vector<double> heights = {-92,  -131, -163, -188, -206, -217, -221, -218,
                                         -208, -191, -167, -136, -98,  -53,  -1};
    for (double expected : heights) {
        const double x0 = h.x;
        d.tick();
        EXPECT_EQ(h.y, expected);
        EXPECT_NEAR(h.x - x0, 60, 1e-9);
    }
    EXPECT_EQ(d.runs(), "stand run*3 dash_start*3 dash*16");
    EXPECT_EQ(sounds(Data::G::sfxJump), 1);
}

TEST_F(MoveTest, PushingBackInADashTurnsWithoutSlowing) {
    ObjH& h = player();
    Driver d{world, h};
    dashFromRun(d);
    // Left is backward here. The character turns and changes action but keeps flying to the right,
    // and the key, held for a second tick, does not turn it back.
    d.held = C::_kL;
    d.tick();
    EXPECT_EQ(h.facing, 1);
    EXPECT_EQ(d.trace.back(), "dash_back");
    const double x0 = h.x;
    d.tick();
    EXPECT_NEAR(h.x - x0, 60, 1e-9);
    EXPECT_EQ(d.trace.back(), "dash_back");
}

TEST_F(MoveTest, DashFromRunCostsAndFallsBackToForwardJump) {
    struct Case {
        bool mount;
        double stRate, st;
        const char* s2;
        int queued;  // -1: the test does not fire
        double stAfter;
        const char* history;
    };
    // At a rate of 1 a dash costs 150 and is allowed from 100 upwards: 400 leaves 250, and 100 is
    // cut off at 0. At 99 it becomes a forward jump. A mount needs 500 at any rate tried here and
    // jumps instead of dashing, and when refused it keeps its stamina, speed and key.
    const Case cases[] = {
        {false, 1, 99, "", C::_jump_forward_start, 0, "--------j-"},
        {false, 1, 100, "", C::_dash_start, 0, "--------j-"},
        {false, 1, 400, "", C::_dash_start, 250, "--------j-"},
        {false, 0, 0, "", C::_dash_start, 0, "--------j-"},
        {false, 0, 500, "ja", C::_dash_start, 500, "------ja-a"},
        {true, 0, 499, "", -1, 499, "---------j"},
        {true, 0, 500, "", C::_jump_forward_start, 0, "--------j-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.st) + (c.mount ? " mount" : ""));
        auto spt = moveSprite(c.stRate);
        if (c.mount) spt->type = Spt::HORSE;
        ObjH& h = world.NewObjH("h", spt);
        h.SetA(C::_nor, C::_basic, C::_run);
        h.st = c.st;
        h.vx = 24;
        // When the test fires, the jump key is used up: a dash follows it in the history and the
        // oldest entry drops out. For jump then attack, the attack stays as the latest key behind
        // that dash.
        h.keyS_r = std::string(c.s2).empty() ? "---------j" : "--------ja";
        queueNothing(h);
        typed(h, std::string(c.s2).empty() ? "j" : "a", c.s2);
        EXPECT_EQ(h.CheckDash(), c.queued != -1);
        EXPECT_EQ(h.nextAi, c.queued);
        EXPECT_EQ(h.st, c.stAfter);
        // Firing cuts the speed to a third, 24 to 8, for the slide before take-off.
        EXPECT_EQ(h.vx, c.queued != -1 ? 8 : 24);
        EXPECT_EQ(h.keyS_r, c.history);
    }
}

TEST_F(MoveTest, DashOutOfALandingFollowsKeysThenLandingSpeed) {
    struct Case {
        int facing;
        double landVx;
        int held;
        const char* s1;
        int queued;
        int facingAfter;
        double vx, vz;
    };
    // Typed directions come first: rr dashes forward even with a landing speed of -5. With jump
    // alone, a backward landing speed of 5 gives a back dash while one of 2 is ignored. A held
    // direction turns the character. Up takes a tenth off the 60 and gives a quarter of the
    // remaining 54 as depth.
    const Case cases[] = {
        {0, -5, 0, "j", C::_dash_back, 0, -60, 0},   {0, -2, 0, "j", C::_dash, 0, 60, 0},
        {1, 5, 0, "j", C::_dash_back, 1, 60, 0},     {1, 2, C::_kR, "j", C::_dash, 0, 60, 0},
        {0, -5, 0, "r", C::_dash, 0, 60, 0},         {0, 9, 0, "l", C::_dash_back, 0, -60, 0},
        {0, 0, C::_kU, "j", C::_dash, 0, 54, -13.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.s1) + " landVx " + std::to_string(c.landVx));
        ObjH& h = player();
        h.SetA(C::_nor, C::_basic, C::_jump_land);
        h.facing = c.facing;
        h.landVx = c.landVx;
        h.keyP = c.held;
        h.SetKeyP();
        queueNothing(h);
        typed(h, c.s1, std::string(c.s1) == "j" ? "" : std::string(c.s1) + c.s1);
        ASSERT_TRUE(h.CheckDashAfterLand());
        EXPECT_EQ(h.nextAi, c.queued);
        EXPECT_EQ(h.facing, c.facingAfter);
        EXPECT_NEAR(h.vx, c.vx, 1e-9);
        EXPECT_NEAR(h.vz, c.vz, 1e-9);
        // The launch already moves the character, so height and speed agree after the call without
        // any physics step.
        EXPECT_EQ(h.vy, -46);
        EXPECT_EQ(h.y, -46);  // moved at once
    }
}

TEST_F(MoveTest, SecondJumpAsTheDashStartsMakesASkyRoll) {
    // Up and down pressed as the roll starts are two adjustments, one after the other: each slows the
    // roll by 0.9 and gives it depth, so with both (as a drama's walk can leave them, one set after the
    // other) it slows twice and down, the later, sets the depth.
    struct Case {
        const char* what;
        bool up, down;
        double vx, vz;
    };
    // Depth is a quarter of the slowed speed: 60 becomes 54 with 13.5. With both keys 54 becomes
    // 48.6, and the depth is worked out again from that as 12.15.
    const Case cases[] = {
        {"no direction", false, false, 60, 0},
        {"up", true, false, 54, -13.5},
        {"down", false, true, 54, 13.5},
        {"up and down", true, true, 48.6, 12.15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ObjH& h = player();
        Driver d{world, h};
        d.tick("r");
        d.tick("r");
        d.ticks(2);
        d.tick("j");
        d.ticks(2);
        // Set straight on the character, not through the driver's held keys, just before the tick
        // in which the dash would launch.
        h.pU = c.up;
        h.pD = c.down;
        d.tick("j");
        EXPECT_EQ(d.trace.back(), "sky_roll");
        EXPECT_NEAR(h.vx, c.vx, 1e-9);
        EXPECT_NEAR(h.vz, c.vz, 1e-9);
        EXPECT_EQ(h.vy, -46);
        EXPECT_EQ(h.y, -46);
        EXPECT_EQ(h.keyS_r.back(), '-');  // the second jump is used up
    }
}

// ---- Jumping and landing ----------------------------------------------------------------------------

TEST_F(MoveTest, StraightJumpRisesFallsAndLands) {
    ObjH& h = player();
    Driver d{world, h};
    d.tick("j");
    d.ticks(2);
    // The first value is the launch tick itself. The speed then runs from -59 to 60 in steps of 7.
    // The next step of 67 would carry -50 to 17, below the ground, so the landing sets 0.
    const std::vector<double> heights = {-59,  -118, -170, -215, -253, -284, -308, -325, -335, -338,
                                         -334, -323, -305, -280, -248, -209, -163, -110, -50,  0};
    for (double expected : heights) {
        d.tick();
        EXPECT_EQ(h.y, expected) << world.clock;
        EXPECT_EQ(h.x, 400);
    }
    d.ticks(3);
    EXPECT_EQ(d.runs(), "jump_start*3 jump*19 jump_land*3 stand");
    EXPECT_EQ(sounds(Data::G::sfxJump), 1);
    EXPECT_EQ(sounds(Data::G::sfxRun2), 1);
}

TEST_F(MoveTest, JumpLaunchTakesItsDirectionFromStartAndLaunchKeys) {
    struct Case {
        int facing;
        int heldAtPress, heldAtLaunch;
        const char* action;
        int facingAfter;
        double vx, vz;
    };
    // Full speed is 28 sideways and 14 in depth, each multiplied by 0.7 when both are held: 19.6
    // and 9.8.
    const Case cases[] = {
        {0, 0, 0, "jump", 0, 0, 0},
        {0, C::_kR | C::_kU, C::_kR | C::_kU, "jump_forward", 0, 19.6, -9.8},
        {0, C::_kU, C::_kU, "jump_forward", 0, 0, -14},
        {1, C::_kR, C::_kL, "jump_forward", 0, 28, 0},  // the forward start keeps its direction
        {0, 0, C::_kL, "jump_forward", 1, -28, 0},      // a plain start takes the launch keys
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.heldAtPress) + "/" + std::to_string(c.heldAtLaunch));
        ObjH& h = player();
        h.facing = c.facing;
        Driver d{world, h};
        d.held = c.heldAtPress;
        d.tick("j");
        d.ticks(2);
        // Changing the keys this late tells the two kinds of start apart: the press fixed the
        // direction of a forward start, while a plain one is still open until this tick.
        d.held = c.heldAtLaunch;
        d.tick();
        EXPECT_EQ(d.trace.back(), c.action);
        EXPECT_EQ(h.facing, c.facingAfter);
        EXPECT_NEAR(h.vx, c.vx, 1e-9);
        EXPECT_NEAR(h.vz, c.vz, 1e-9);
        EXPECT_EQ(h.vy, -59);
        EXPECT_NEAR(h.x, 400 + c.vx, 1e-9);  // moved in the launch tick
        EXPECT_NEAR(h.z, 300 + c.vz, 1e-9);
    }
}

TEST_F(MoveTest, AirControlWhileComingDown) {
    ObjH& h = player();
    Driver d{world, h};
    d.tick("j");
    d.ticks(3);  // launched straight up
    // The jump has no sideways speed of its own, so all that shows up below comes from this key.
    // The limit of 14 is half the speed of a forward jump.
    d.held = C::_kR;
    std::vector<double> speeds;
    for (int k = 0; k < 14; ++k) {
        d.tick();
        speeds.push_back(h.vx);
    }
    // Rising (8 ticks): no control; falling: +2.8 a tick until the speed reaches 14.
    const std::vector<double> expected = {0, 0, 0, 0, 0, 0, 0, 0, 2.8, 5.6, 8.4, 11.2, 14, 14};
    ASSERT_EQ(speeds.size(), expected.size());
    for (std::size_t k = 0; k < speeds.size(); ++k) EXPECT_NEAR(speeds[k], expected[k], 1e-9) << k;
}

TEST_F(MoveTest, JumpTestTellsDashesFromJumps) {
    struct Case {
        double stRate, st;
        const char* s1;
        const char* s2;
        const char* s3;
        int age;
        int queued;
        double stAfter;
    };
    world.clock = 100;
    // When jump ends the sequence it has to be quick: 9 ticks old still dashes, 12 is a plain
    // jump. With the direction last, 12 is still in time. At a rate of 1 a jump takes 100 and a
    // dash 150. With 99 left the dash becomes a forward jump and stamina ends at 0.
    const Case cases[] = {
        {1, 500, "j", "rj", "rrj", 12, C::_jump_start, 400},  // too slow for a dash
        {1, 500, "j", "rj", "rrj", 9, C::_dash_start, 350},
        {1, 500, "r", "jr", "rjr", 12, C::_dash_start, 350},
        {1, 99, "r", "jr", "rjr", 0, C::_jump_forward_start, 0},
        {1, 0, "j", "", "", 0, C::_jump_start, 0},  // no stamina needed
        {0, 500, "a", "ja", "", 0, C::_jump_start, 500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.s3) + " " + std::to_string(c.age));
        ObjH& h = player(moveSprite(c.stRate));
        h.st = c.st;
        queueNothing(h);
        typed(h, c.s1, c.s2, c.s3, "", world.clock - c.age);
        EXPECT_TRUE(h.CheckJump());
        EXPECT_EQ(h.nextAi, c.queued);
        EXPECT_EQ(h.st, c.stAfter);
    }
}

TEST_F(MoveTest, LandingGroupFollowsWhatIsStillHeld) {
    struct Case {
        int agi;
        bool holding;
        int group;
    };
    // A character still holding its victim or heavy object lands in that group. One that has lost
    // it goes back to the normal group, as does a guarding one.
    const Case cases[] = {
        {C::_cat, true, C::_cat},  {C::_cat, false, C::_nor}, {C::_hea, true, C::_hea},
        {C::_hea, false, C::_nor}, {C::_gua, false, C::_nor},  // no landing of its own
    };
    Obj& other = world.NewObj("other", standardSprite());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.agi);
        ObjH& h = player();
        // Each group starts from an action it has: the catch group owns a jump, the others a
        // stand.
        h.SetA(c.agi, C::_basic, c.agi == C::_cat ? C::_jump : C::_stand);
        h.cat = c.agi == C::_cat && c.holding ? &other : nullptr;
        h.ite = c.agi == C::_hea && c.holding ? &other : nullptr;
        queueNothing(h);
        h.vy = -3;
        EXPECT_FALSE(h.IfLandSetATo(C::_basic, C::_jump_land));  // still rising
        EXPECT_EQ(h.nextAi, -1);
        // Downward speed with y below the ground is what counts as a landing. The call then puts y
        // back to 0 and queues the landing.
        h.vy = 12;
        h.y = 5;
        EXPECT_TRUE(h.IfLandSetATo(C::_basic, C::_jump_land));
        EXPECT_EQ(h.y, 0);
        EXPECT_EQ(h.nextAgi, c.group);
        EXPECT_EQ(h.nextAi, C::_jump_land);
    }
}

TEST_F(MoveTest, KilledInTheAirFallsInsteadOfLanding) {
    for (bool hasFall : {true, false}) {
        ObjH& h = player();
        h.SetA(C::_nor, C::_basic, C::_jump);
        // The sprite has a fall action in both rounds, so the flag alone decides between falling
        // and lying. Either way the negative HP is raised to 0 and no jump landing is queued.
        h.have_fall_action = hasFall;
        h.hp = -3;
        h.vy = 20;
        queueNothing(h);
        h.A_jump();
        EXPECT_EQ(h.hp, 0);
        EXPECT_EQ(h.nextAti, C::_hurt);
        EXPECT_EQ(h.nextAi, hasFall ? C::_fall1 : C::_lie);
    }
}

TEST_F(MoveTest, MountLandingAtAGallopRunsOn) {
    auto spt = moveSprite();
    spt->type = Spt::HORSE;
    ObjH& m = world.NewObjH("m", spt);
    m.wasHorse = true;
    m.SetA(C::_nor, C::_basic, C::_jump_land);
    m.pR = true;
    // The landing frame lasts three ticks and dur counts from 0, so 2 is the last. A held
    // direction there turns the landing into a run at 24. Without one the landing ends by its own
    // link to the stand.
    m.dur = 2;  // last tick of the landing
    queueNothing(m);
    m.A_jump_land();
    EXPECT_EQ(m.vx, 24);
    EXPECT_EQ(m.nextAi, C::_run);
    m.pR = false;
    m.vx = 0;
    queueNothing(m);
    m.A_jump_land();
    EXPECT_EQ(m.vx, 0);
    EXPECT_EQ(m.nextAi, -1);
}

TEST_F(MoveTest, DashLandsIntoItsLanding) {
    ObjH& h = player();
    Driver d{world, h};
    dashFromRun(d);
    // Fifteen more ticks in the air, three of landing and one of standing.
    d.ticks(19);
    EXPECT_EQ(d.runs(), "stand run*3 dash_start*3 dash*16 dash_land*3 stand");
    EXPECT_EQ(h.y, 0);
    // The speed at touchdown is kept for the key tests of the landing, which choose a forward or
    // backward dash or flip by it.
    EXPECT_EQ(h.landVx, 60);
    EXPECT_EQ(sounds(Data::G::sfxRun2), 1);
}

TEST_F(MoveTest, JumpAfterLandingDashes) {
    ObjH& h = player();
    Driver d{world, h};
    d.tick("j");
    // Two ticks finish the start, nineteen are in the air and one lands.
    d.ticks(22);  // landed: the first tick of the landing
    d.ticks(2);
    d.tick("j");  // last tick of the landing
    EXPECT_EQ(d.trace.back(), "dash");
    // The straight jump landed with no sideways speed, so jump alone dashes the way the character
    // faces.
    EXPECT_EQ(h.vx, 60);
    EXPECT_EQ(h.y, -46);
}

// ---- Rolls, sky rolls and somersaults ---------------------------------------------------------------

TEST_F(MoveTest, BackFlipOutOfADashLandingBouncesOnceThenLands) {
    ObjH& h = player();
    Driver d{world, h};
    dashFromRun(d);
    d.ticks(17);  // landed; first two ticks of the dash landing
    // The landing still has one tick to go after the first of these, so the pair is complete just
    // before the stand would take over.
    d.tick("l");
    d.tick("l");  // "ll" on the landing's last tick
    EXPECT_EQ(d.trace.back(), "somersault");
    EXPECT_NEAR(h.vx, -36.4, 1e-9);
    EXPECT_EQ(h.y, -27);
    // The flip leaves at -27 and gains 7 a tick. After -18 the next step of 36 would pass the
    // ground, and that is where it bounces.
    const std::vector<double> heights = {-54, -74, -87, -93, -92, -84, -69, -47, -18};
    for (double expected : heights) {
        const double x0 = h.x;
        d.tick();
        EXPECT_EQ(h.y, expected);
        EXPECT_NEAR(h.x - x0, -36.4, 1e-9);
    }
    d.tick();  // touches down and bounces
    EXPECT_EQ(d.trace.back(), "somersault2");
    EXPECT_EQ(h.y, -27);
    EXPECT_NEAR(h.vx, -36.4, 1e-9);
    // Nine more ticks of the second flip, three of the final landing, then the stand. The second
    // touchdown does not bounce again.
    d.ticks(13);
    EXPECT_EQ(h.y, 0);
    EXPECT_EQ(d.runs(),
              "stand run*3 dash_start*3 dash*16 dash_land*3 somersault*10 somersault2*10 final_land*3 stand");
    EXPECT_EQ(sounds(Data::G::sfxJump), 3);  // dash, flip, bounce
    EXPECT_EQ(sounds(Data::G::sfxRun2), 2);  // dash landing, final landing
}

TEST_F(MoveTest, FlipDirectionFromLandingSpeedAndKeys) {
    struct Case {
        double stRate, st;
        double landVx;
        int held;
        const char* s1;
        const char* s2;
        int queued;  // -1: no flip
        double vx, vz, stAfter;
    };
    // A landing speed of -4 with jump alone flips back and -2 rolls forward. Held or typed
    // directions override it, as in the rows with 60 and ll, or -10 and rr. Up reduces the back
    // flip to 0.7 of 36.4, with half as much depth, and the forward roll to 54. From 100 stamina
    // upwards the move is allowed, and what its cost exceeds is cut off at 0: 150 ends at 0.
    const Case cases[] = {
        {0, 500, -4, 0, "j", "", C::_somersault, -36.4, 0, 500},
        {0, 500, -2, 0, "j", "", C::_sky_roll, 60, 0, 500},
        {0, 500, -4, C::_kR, "j", "", C::_sky_roll, 60, 0, 500},
        {0, 500, 60, 0, "l", "ll", C::_somersault, -36.4, 0, 500},
        {0, 500, -10, 0, "r", "rr", C::_sky_roll, 60, 0, 500},
        {0, 500, -4, C::_kU, "j", "", C::_somersault, -25.48, -12.74, 500},
        {0, 500, 0, C::_kU, "j", "", C::_sky_roll, 54, -13.5, 500},
        // Out of a landing up wins: down held and up typed last give the up roll alone.
        {0, 500, 0, C::_kD, "u", "ju", C::_sky_roll, 54, -13.5, 500},
        {0, 500, 0, 0, "g", "", -1, 0, 0, 500},
        {1, 150, 0, 0, "j", "", C::_sky_roll, 60, 0, 0},  // needs 100, costs 200
        {1, 99, 0, 0, "j", "", -1, 0, 0, 99},
        {1, 100, -4, 0, "j", "", C::_somersault, -36.4, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.s1) + c.s2 + " landVx " + std::to_string(c.landVx));
        ObjH& h = player(moveSprite(c.stRate));
        h.SetA(C::_nor, C::_basic, C::_dash_land);
        h.st = c.st;
        h.landVx = c.landVx;
        h.keyP = c.held;
        h.SetKeyP();
        queueNothing(h);
        typed(h, c.s1, c.s2);
        EXPECT_EQ(h.CheckSomerSault(), c.queued != -1);
        EXPECT_EQ(h.nextAi, c.queued);
        EXPECT_NEAR(h.vx, c.vx, 1e-9);
        EXPECT_NEAR(h.vz, c.vz, 1e-9);
        EXPECT_NEAR(h.x, 400 + c.vx, 1e-9);  // moved at once
        EXPECT_EQ(h.st, c.stAfter);
    }
}

TEST_F(MoveTest, GuardDuringARunRolls) {
    ObjH& h = player();
    Driver d{world, h};
    d.tick("r");
    d.tick("r");
    d.tick();
    d.tick("g");
    const double x0 = h.x;
    d.ticks(4);  // the rolling frame: the roll's own run speed on top of the slide
    // The roll moves the character 24 a tick for four ticks while the run's speed still slides on
    // beneath it, 96 + 86.4. In the closing frame the slide alone is left.
    EXPECT_NEAR(h.x - x0, 4 * 24 + 24 + 22.4 + 20.8 + 19.2, 1e-9);
    const double x1 = h.x;
    d.ticks(2);
    EXPECT_NEAR(h.x - x1, 17.6 + 16, 1e-9);
    EXPECT_EQ(d.runs(), "stand run*2 roll*6 stand");
}

TEST_F(MoveTest, RollNeedsAFreshGuardPressAndFreeHands) {
    struct Case {
        const char* what;
        int lastGuardAgo;  // ticks before the guard press
        bool item, caught;
        int dizzy;
        bool rolls;
    };
    // A guard raised in the very tick of the press blocks the roll, and so does anything in the
    // hands. The sign of dizzy matters: -1 blocks, 5 does not. A refused roll costs nothing.
    const Case cases[] = {
        {"plain", 1, false, false, 0, true},           {"press raised a guard", 0, false, false, 0, false},
        {"holding an item", 1, true, false, 0, false}, {"holding a victim", 1, false, true, 0, false},
        {"dizzy pending", 1, false, false, -1, false}, {"dizzy counting", 1, false, false, 5, true},
    };
    Obj& other = world.NewObj("other", standardSprite());
    world.clock = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ObjH& h = player(moveSprite(1));
        h.SetA(C::_nor, C::_basic, C::_run);
        h.st = 100;
        h.lastGuard = world.clock - c.lastGuardAgo;
        h.ite = c.item ? &other : nullptr;
        h.cat = c.caught ? &other : nullptr;
        h.dizzy = c.dizzy;
        queueNothing(h);
        typed(h, "g", "");
        EXPECT_EQ(h.CheckRoll(), c.rolls);
        EXPECT_EQ(h.nextAi, c.rolls ? C::_roll : -1);
        EXPECT_EQ(h.st, c.rolls ? 0 : 100);
    }
}

TEST_F(MoveTest, RollAfterLandingTurnsToTheHeldDirection) {
    ObjH& h = player();
    h.SetA(C::_nor, C::_basic, C::_jump_land);
    world.clock = 50;
    h.lastGuard = 10;
    // Left is held while the typed keys end in r, and the roll goes left: the held direction wins
    // over the typed one.
    h.pL = true;
    queueNothing(h);
    typed(h, "r", "gr");
    EXPECT_TRUE(h.CheckRollAfterLand());
    EXPECT_EQ(h.nextAi, C::_roll);
    EXPECT_EQ(h.facing, 1);
}

TEST_F(MoveTest, RollingPastAPotionPicksItUp) {
    const int savedPick = Data::Global::atk_pick;
    Data::Global::atk_pick = 7;
    for (int itemType : {C::_itemType_potion, C::_itemType_heavy}) {
        ObjH& h = player();
        Obj& item = world.NewObj("item", standardSprite());
        item.ite_type = itemType;
        h.SetA(C::_nor, C::_basic, C::_roll);
        h.ite_t = &item;
        queueNothing(h);
        typed(h, "a", "");
        h.A_roll();
        if (itemType == C::_itemType_potion) {
            ASSERT_EQ(h.aList.size(), 1u);
            EXPECT_EQ(h.aList[0].a1, 7);
            EXPECT_EQ(h.aList[0].o, &item);
            EXPECT_EQ(h.aList[0].a2, -1);
        } else {
            EXPECT_TRUE(h.aList.empty());
        }
        // The roll handler moves the character by itself, with no physics step here, and does so
        // whether or not the item could be picked up.
        EXPECT_EQ(h.x, 424);
    }
    Data::Global::atk_pick = savedPick;
}

TEST_F(MoveTest, RollEndSettlesItsProtection) {
    struct Case {
        int whenDone, invC;
        double hp;
        int invCAfter;
    };
    // A positive reward replaces what is there, even a larger 80. A negative one gives way to a
    // value further from zero, so -40 stays. With no reward the old 5 is cleared, and with 1 HP
    // nothing is granted.
    const Case cases[] = {
        {60, 10, 100, 60},    {60, 10, 1, 0},       {60, 80, 100, 60},
        {-30, -10, 100, -30}, {-30, -40, 100, -40}, {0, 5, 100, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.whenDone) + " " + std::to_string(c.invC));
        ObjH& h = player();
        h.SetA(C::_nor, C::_basic, C::_roll);
        // Index and frame pointer have to move together, since the handler runs on the frame and
        // the sprite is looked up by the index.
        h.fi += 1;  // the frame after the rolling one
        h.f = h.spt->frame[static_cast<std::size_t>(h.fi)].get();
        h.invCwhenDoneRoll = c.whenDone;
        h.invC2whenDoneRoll = 40;
        h.invC = c.invC;
        h.hp = c.hp;
        h.hsd = 3;
        h.useAb = true;
        h.A_roll();
        EXPECT_EQ(h.invC, c.invCAfter);
        EXPECT_EQ(h.invCwhenDoneRoll, 0);
        EXPECT_EQ(h.invC2, c.hp > 1.5 ? 40 : 0);
        EXPECT_EQ(h.hsd, 0);
        EXPECT_FALSE(h.useAb);
    }
}

}  // namespace
}  // namespace battle_objects

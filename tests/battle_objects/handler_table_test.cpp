// The action handler table: which handler each action runs, the handler step's log lines, and the
// data-driven handler of custom actions.
#include "Data/Pt.h"
#include "Game/characters/ObjH.h"
#include "battle_objects/BattleFixture.h"

namespace battle_objects {
namespace {

// A character whose handler entries a test can point at a probe.
class ProbeH : public ObjH {
  public:
    using ObjH::ObjH;
    int calls = 0;
    // Entries of the handler table are pointed at this method, so the count tells whether the
    // handler step really called one.
    void Probe() { ++calls; }
};

// The first index into funcs is the action type, the second the action number. 27, 37 and 19
// handlers make the 83. A list is longer than its count where numbers have no handler: the basic
// list has 31 places, and its four empty ones are 2, 3, 5 and 6. A null entry is therefore normal,
// and a caller must check for it.
TEST_F(BattleTest, TheHandlerTableHasItsEightyThreeRows) {
    ObjH& h = world.NewObjH("h", standardSprite());
    // Stops the test at once on a wrong number of lists, because the lines below index into funcs
    // without a check.
    ASSERT_EQ(h.funcs.size(), 3u);
    auto count = [](const std::vector<ObjH::Handler>& list) {
        int n = 0;
        for (auto fn : list) n += fn != nullptr;
        return n;
    };
    EXPECT_EQ(count(h.funcs[C::_basic]), 27);
    EXPECT_EQ(count(h.funcs[C::_hurt]), 37);
    EXPECT_EQ(count(h.funcs[C::_attack]), 19);
    EXPECT_EQ(h.funcs[C::_basic].size(), 31u);
    EXPECT_EQ(h.funcs[C::_hurt].size(), 58u);
    EXPECT_EQ(h.funcs[C::_attack].size(), 19u);

    struct Row {
        int ati, ai;
        ObjH::Handler want;
    };
    const Row rows[] = {
        {C::_basic, C::_stand, &ObjH::A_stand},
        {C::_basic, C::_walk, &ObjH::A_walk},
        {C::_basic, 2, nullptr},
        {C::_basic, 3, nullptr},
        {C::_basic, C::_run, &ObjH::A_run},
        {C::_basic, 5, nullptr},
        {C::_basic, 6, nullptr},
        {C::_basic, C::_rid_turn, &ObjH::A_run_stop},  // riding groups share the number
        {C::_basic, C::_rid_get_on, &ObjH::A_rotate_end},
        {C::_basic, C::_kneel, &ObjH::A_kneel},
        {C::_attack, C::_attack1, &ObjH::A_attack1},
        {C::_attack, C::_rid_catch_attack, &ObjH::A_jump_attack},
        {C::_attack, C::_rid_run_forward_attack, &ObjH::A_dash_forward_attack},
        {C::_attack, C::_back_attack, &ObjH::A_back_attack},
        {C::_hurt, C::_hit1, &ObjH::A_hit1},
        {C::_hurt, C::_fall1, &ObjH::A_fall1_4},
        {C::_hurt, C::_fall2, &ObjH::A_fall1_4},
        {C::_hurt, C::_fall3, &ObjH::A_fall1_4},
        {C::_hurt, C::_fall4, &ObjH::A_fall1_4},
        {C::_hurt, C::_fall5, &ObjH::A_fall5},
        {C::_hurt, 14, nullptr},
        {C::_hurt, 15, nullptr},
        {C::_hurt, C::_fall_back1, &ObjH::A_fall_back1_2},
        {C::_hurt, C::_fall_back2, &ObjH::A_fall_back1_2},
        {C::_hurt, 18, nullptr},
        {C::_hurt, 25, nullptr},
        {C::_hurt, C::_fall_spin1, &ObjH::A_fall_spin1},
        {C::_hurt, C::_lie, &ObjH::A_lie},
        {C::_hurt, C::_lie_roll_up, &ObjH::A_lie_roll},
        {C::_hurt, C::_lie_roll_down, &ObjH::A_lie_roll},
        {C::_hurt, 48, nullptr},
        {C::_hurt, 54, nullptr},
        {C::_hurt, C::_fall_thunder, &ObjH::A_fall_thunder},
    };
    for (const auto& r : rows) {
        EXPECT_TRUE(h.funcs[static_cast<std::size_t>(r.ati)][static_cast<std::size_t>(r.ai)] == r.want)
            << "type " << r.ati << " number " << r.ai;
    }
}

TEST_F(BattleTest, TheHandlerStepRunsTheHandlerOrLogsItsAbsence) {
    SpriteBuilder b;
    Frame& fr = b.frame();
    b.action(0, C::_basic, C::_stand, &fr);
    // The attack list has 19 places, so number 19 is the first one past its end, while hurt number
    // 14 lies inside its list but is empty. Types 0 to 2 have lists, so type 4 is past the lists
    // themselves. The handler step must handle all three without reading out of range.
    b.action(0, C::_attack, 19, &fr);
    b.action(0, C::_hurt, 14, &fr);
    b.action(0, 3, 0, &fr);
    b.action(0, 4, 0, &fr);
    // Built directly, since world.NewObjH makes a plain ObjH, which has no call counter.
    ProbeH h("h", &world);
    h.Bind(b.spt);
    // Replaces the filled entries and leaves the empty ones null, so that the rows for a missing
    // handler still find nothing. The cast to a base-class member pointer holds as long as the
    // handler is called on a ProbeH, as it is here.
    for (auto& list : h.funcs)
        for (auto& fn : list)
            if (fn) fn = static_cast<ObjH::Handler>(&ProbeH::Probe);
    struct Case {
        int ati, ai;
        const char* wantLine;
        int wantCalls;
    };
    const Case cases[] = {
        {C::_basic, C::_stand, "", 1},
        {C::_attack, 19, "43541- Function 19 of 2 undefined!", 0},
        {C::_hurt, 14, "43541- Function 14 of 1 undefined!", 0},
        {C::_custom, 0, "", 0},  // custom actions never look at the table
        {4, 0, "48534- Function of 4 undefined!", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.ati) + "/" + std::to_string(c.ai));
        h.SetA(0, c.ati, c.ai);
        ASSERT_EQ(h.ati, c.ati);
        h.calls = 0;
        // The capture starts after SetA, so lines logged while switching the action do not count.
        rt::Log::Capture log;
        h.CallHandler();
        EXPECT_EQ(h.calls, c.wantCalls);
        if (*c.wantLine) {
            EXPECT_EQ(log.lines(), std::vector<std::string>{c.wantLine});
        } else {
            EXPECT_TRUE(log.lines().empty());
        }
    }
    h.ReleaseAll();
}

// A character in a custom action of its own sprite whose first frame the case sets up.
struct CustomRig {
    // The rig keeps the builder because fr and act refer to parts the builder made; h comes from
    // the world. One frame serves all three actions, so a change through fr also shows in stand
    // and jump.
    SpriteBuilder b;
    Frame* fr;
    Data::Action* act;
    ObjH* h;
    CustomRig(World& world, int agi = 0) {
        fr = &b.frame();
        b.action(0, C::_basic, C::_stand, fr);
        b.action(0, C::_basic, C::_jump, fr);
        act = &b.action(agi, C::_custom, 0, fr, "special");
        // The air steering cases rest on this value: it is their s of 10.
        b.spt->jumpSpeedX = 10;
        h = &world.NewObjH("h", b.spt);
    }
};

// Without MP the move goes on to the action's next one, but not before the frame marked last; with
// mp at 1 it continues even on that frame. nextAi is set to -1 before each call, so -1 afterwards
// means that no change was asked for.
TEST_F(BattleTest, AnMpBurningMoveEndsOnlyOnItsLastFrame) {
    for (bool last : {false, true}) {
        CustomRig r(world);
        r.act->mpBurn = 5;
        r.act->nextAgi = 0;
        r.act->nextAti = C::_basic;
        r.act->nextAi = C::_walk;
        r.fr->last = last;
        r.h->SetA(0, C::_custom, 0);
        r.h->nextAi = -1;
        r.h->mp = 0;
        r.h->A_Custom();
        EXPECT_EQ(r.h->nextAi, last ? C::_walk : -1);
        r.h->mp = 1;  // with MP left it goes on
        r.h->nextAi = -1;
        r.h->A_Custom();
        EXPECT_EQ(r.h->nextAi, -1);
    }
}

// A frame with a catch point, nobody caught and no attack box ends the move: at y 0 with stand, at
// y -50, which is up in the air, with jump. A caught character or an attack box on the frame is
// enough to keep it going.
TEST_F(BattleTest, AnEmptyCatchLetsGoToStandOrJump) {
    struct Case {
        double y;
        bool caught;
        bool attack;
        int wantAi;
    };
    const Case cases[] = {{0, false, false, C::_stand},
                          {-50, false, false, C::_jump},
                          {0, true, false, -1},
                          {-50, false, true, -1}};
    for (const auto& c : cases) {
        CustomRig r(world, C::_cat);
        r.fr->cat = std::make_shared<Data::Pt>();
        if (c.attack) r.fr->attack.push_back(std::make_shared<Data::Box>());
        ObjH& other = world.NewObjH("v", r.b.spt);
        r.h->SetA(C::_cat, C::_custom, 0);
        r.h->nextAi = -1;
        r.h->y = c.y;
        r.h->cat = c.caught ? &other : nullptr;
        r.h->A_Custom();
        EXPECT_EQ(r.h->nextAi, c.wantAi) << "y " << c.y;
        if (c.wantAi != -1) {
            EXPECT_EQ(r.h->nextAgi, C::_nor);
            EXPECT_EQ(r.h->nextAti, C::_basic);
        }
    }
}

// The speed comes from the frame and takes its sign from the facing. Up turns 10 across into 7
// across and -5 deep; Down keeps the 10 and adds 3.5 deep. The key against the facing asks for the
// action's next one, yet the speed is still set in that same call, so vx is 10 or -10 there too.
TEST_F(BattleTest, ARunLikeMoveFollowsTheFrameSpeedAndTheKeys) {
    struct Case {
        const char* what;
        int facing;
        bool pU, pD, pL, pR;
        int fSpec;
        double wantVx, wantVz;
        int wantNextAi;
    };
    const Case cases[] = {
        {"facing right", 0, false, false, false, false, 0, 10, 0, -1},
        {"facing left", 1, false, false, false, false, 0, -10, 0, -1},
        {"left, up", 1, true, false, false, false, 0, -7, -5, -1},
        {"left, down", 1, false, true, false, false, 0, -10, 3.5, -1},
        {"up wins over down", 0, true, true, false, false, 0, 7, -5, -1},
        {"no depth frame ignores up", 0, true, false, false, false, C::_fSpec_notDz, 10, 0, -1},
        {"backward ends it facing right", 0, false, false, true, false, 0, 10, 0, C::_walk},
        {"backward ends it facing left", 1, false, false, false, true, 0, -10, 0, C::_walk},
        {"forward goes on", 1, false, false, true, false, 0, -10, 0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CustomRig r(world);
        r.fr->vx = 10;
        r.fr->fSpec = c.fSpec;
        r.act->special = C::_spec_runVx;
        r.act->nextAgi = 0;
        r.act->nextAti = C::_basic;
        r.act->nextAi = C::_walk;
        r.h->SetA(0, C::_custom, 0);
        r.h->nextAi = -1;
        r.h->facing = c.facing;
        r.h->pU = c.pU;
        r.h->pD = c.pD;
        r.h->pL = c.pL;
        r.h->pR = c.pR;
        r.h->A_Custom();
        EXPECT_DOUBLE_EQ(r.h->vx, c.wantVx);
        EXPECT_DOUBLE_EQ(r.h->vz, c.wantVz);
        EXPECT_EQ(r.h->nextAi, c.wantNextAi);
    }
}

TEST_F(BattleTest, AirSteeringByKeysAndTowardATarget) {
    struct Case {
        const char* what;
        int con;
        bool target;
        double tgdx, tgdz;
        double vx0, vz0;
        bool pL, pR, pU, pD;
        double wantVx, wantVz;
    };
    // s = 10 (jump speed 10 x rate 1), sz = 7.
    const Case cases[] = {
        {"right below the limit passes it", 0, false, 0, 0, 9.5, 0, false, true, false, false, 10.5, 0},
        {"right at the limit", 0, false, 0, 0, 10, 0, false, true, false, false, 10, 0},
        {"right wins over left", 0, false, 0, 0, 0, 0, true, true, false, false, 1, 0},
        {"left", 0, false, 0, 0, 0, 0, true, false, false, false, -1, 0},
        {"down wins over up", 0, false, 0, 0, 0, 0, false, false, true, true, 0, 0.7},
        {"up at the limit", 0, false, 0, 0, 0, -7, false, false, true, false, 0, -7},
        {"player with a target steers by keys", 0, true, 100, 0, 0, 0, true, false, false, false, -1, 0},
        {"computer without a target steers by keys", -1, false, 0, 0, 0, 0, false, true, false, false, 1, 0},
        {"target far right", -1, true, 100, 0, 0, 0, false, false, false, false, 10, 0},
        {"target at exactly 7s", -1, true, 70, 0, 0, 0, false, false, false, false, 10, 0},
        {"target near", -1, true, 35, -14, 0, 0, false, false, false, false, 5, -2},
        {"target far left and deep", -1, true, -80, 100, 0, 0, false, false, false, false, -10, 7},
        {"target distance is truncated", -1, true, 35.9, 0, 0, 0, false, false, false, false, 5, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CustomRig r(world);
        r.act->special = C::_spec_jumpDxy;
        ObjH& target = world.NewObjH("t", r.b.spt);
        r.h->con = c.con;
        r.h->SetA(0, C::_custom, 0);
        r.h->x = 100;
        r.h->z = 300;
        // The case gives its distance through the two positions; no distance field of the
        // character is set, so the handler has to work it out from them.
        target.x = 100 + c.tgdx;
        target.z = 300 + c.tgdz;
        r.h->tg = c.target ? &target : nullptr;
        r.h->vx = c.vx0;
        r.h->vz = c.vz0;
        r.h->pL = c.pL;
        r.h->pR = c.pR;
        r.h->pU = c.pU;
        r.h->pD = c.pD;
        r.h->A_Custom();
        EXPECT_NEAR(r.h->vx, c.wantVx, 1e-12);
        EXPECT_NEAR(r.h->vz, c.wantVz, 1e-12);
    }
}

// Deleting the target must clear the pointer held by the other character, because A_Custom steers
// by tg whenever it is set for computer control.
TEST_F(BattleTest, ATargetLeavingPlayIsNoLongerSteeredTo) {
    CustomRig r(world);
    ObjH& target = world.NewObjH("t", r.b.spt);
    r.h->tg = &target;
    world.Delete(target);
    EXPECT_EQ(r.h->tg, nullptr);
}

}  // namespace
}  // namespace battle_objects

// Drama control: a character walks to its mark by pressing keys, is put there when the player skips,
// waits for a named state, or acts at once on an action word or an action name.
#include <memory>
#include <string>
#include <vector>

#include "Game/characters/ObjH.h"
#include "Storys/DramaA.h"
#include "battle_objects/BattleFixture.h"
#include "battle_objects/TickDriver.h"

namespace battle_objects {
namespace {

using Storys::DramaA;

// Builds an action of one frame, which is also its last. With nextAi left at -1 no follow-up is
// linked; otherwise the follow-up lies in the same group and action type, so only its index is
// given.
Action& addAction(SpriteBuilder& s, int agi, int ati, int ai, const std::string& name, int duration = 0,
                  int nextAi = -1) {
    Frame& fr = s.frame();
    fr.duration = duration;
    fr.last = true;
    Action& act = s.action(agi, ati, ai, &fr, name);
    if (nextAi != -1) {
        act.nextAgi = agi;
        act.nextAti = ati;
        act.nextAi = nextAi;
    }
    return act;
}

// walkSpeedX 16 and runSpeedX 24 (the defaults): the run combination is written beyond 960, braking
// starts within 360.
std::shared_ptr<Spt> actorSprite() {
    SpriteBuilder s("actor");
    s.spt->type = Spt::HUMAN;
    s.spt->mSt = 5000;
    addAction(s, C::_nor, C::_basic, C::_stand, "stand");
    addAction(s, C::_nor, C::_basic, C::_walk, "walk");
    addAction(s, C::_nor, C::_basic, C::_run, "run");
    // The one action here with a duration and a follow-up: after its frame of 3 the brake leads
    // back to stand, from where the actor can walk the rest of the way.
    addAction(s, C::_nor, C::_basic, C::_run_stop, "run_stop", 3, C::_stand);
    addAction(s, C::_nor, C::_basic, C::_sky_roll, "SKY_ROLL");
    addAction(s, C::_nor, C::_basic, C::_somersault, "SOMERSAULT");
    addAction(s, C::_nor, C::_hurt, C::_fall1, "fall1");
    addAction(s, C::_nor, C::_hurt, C::_breakguard, "BREAKGUARD");
    addAction(s, C::_nor, C::_hurt, C::_dizzy, "dizzy");
    addAction(s, C::_gua, C::_basic, C::_stand, "guard_stand");
    // "bow" twice in the basic list of group 0, then in its attack list, then in group 2's custom
    // list; "nod" twice in one list only.
    addAction(s, C::_nor, C::_basic, 2, "bow");
    addAction(s, C::_nor, C::_basic, 3, "bow");
    addAction(s, C::_nor, C::_attack, 5, "bow");
    addAction(s, C::_cat, C::_custom, 1, "bow");
    addAction(s, C::_nor, C::_custom, 2, "nod");
    addAction(s, C::_nor, C::_custom, 4, "nod");
    // The two rates differ from each other and from 1, so a launch speed scaled by the wrong rate,
    // or by none, gives a different number in the flip test.
    s.group(C::_nor).speedXRate = 0.5;
    s.group(C::_nor).speedYRate = 2;
    return s.spt;
}

// Gives each test a fresh actor standing at (1000, 500), facing right. Tests that loop over cases
// share that one actor, so they must put back by hand whatever an earlier case changed.
class DramaTest : public BattleTest {
  protected:
    void SetUp() override {
        BattleTest::SetUp();
        h = &world.NewObjH("actor", actorSprite(), "actor", 3, -1);
        h->SetA(C::_nor, C::_basic, C::_stand);
        h->x = 1000;
        h->z = 500;
        // The qualified call runs the base tick alone, without the character's own tick, once the
        // position is set.
        h->Obj::Run();
        world.clock = 100;
    }
    // Hands the move to the actor and plays one call.
    void play(DramaA& m) {
        // The character keeps only the address of the move, so the move must live as long as it is
        // being played. DramaAI sets the pointer to null when the move is complete, which is how
        // the tests tell done from still going.
        h->dramaA = &m;
        h->DramaAI();
    }
    // One tick of a drama as the character tick plays it: drama control in place of the key step,
    // then physics, the handler, the facing from the held keys, the queued action or the frame
    // advance, the displacement and the base tick.
    void dramaTick() {
        world.clock += 1;
        // The queue starts as the current group and type with index -1, meaning nothing is queued.
        // Without this reset a request from the last tick would be taken up again.
        h->nextAgi = h->agi;
        h->nextAti = h->ati;
        h->nextAi = -1;
        if (h->dramaA) h->DramaAI();
        h->Physics();
        h->CallHandler();
        // Held keys turn the character only if no action is queued and the current one allows
        // turning. With both keys held left wins, because it is tested last.
        if (h->nextAi == -1 && h->a && h->a->allowTurnFace) {
            if (h->pR) h->facing = 0;
            if (h->pL) h->facing = 1;
        }
        Driver d(world, *h);
        if (h->nextAi != -1)
            h->SetA(h->nextAgi, h->nextAti, h->nextAi);
        else
            d.advance();
        // ax and az hold the displacement of this tick alone. They are added before the base tick
        // and then zeroed, or the same shift would be applied again in the next tick.
        h->x += h->ax;
        h->z += h->az;
        h->ax = h->az = 0;
        h->Obj::Run();
    }
    std::string action() const { return h->a ? h->a->name : "?"; }
    // Counts over the whole queue, so a test that wants the sounds of one case must clear the
    // queue before it.
    int sounds(int id) const {
        int n = 0;
        for (const auto& r : world.sfxQueue) n += r.id == id ? 1 : 0;
        return n;
    }

    ObjH* h = nullptr;
};

// ---- Walking ------------------------------------------------------------------------------------

TEST_F(DramaTest, WalkKeysAcrossAndInDepth) {
    // Each row gives a mark, seen from (1000, 500), and the keys one call must hold down. The
    // limits are tested from both sides: 1961 is 961 away and starts a run, while 1960 is exactly
    // 960, 40 run steps of 24, and does not.
    struct Case {
        const char* name;
        int targetX, targetZ, facing;
        bool running;
        bool pL, pR, pU, pD;
        // The letters are relative to the facing, not to the screen: a mark far to the left gives
        // "rr" when facing left and "ll" when facing right. Empty means no run combination.
        const char* keyS2;
    } cases[] = {
        {"far ahead: run forward", 1961, 500, 0, false, false, true, false, false, "rr"},
        {"far behind the back: turning run", 1961, 500, 1, false, false, true, false, false, "ll"},
        {"40 run steps: walk only", 1960, 500, 0, false, false, true, false, false, ""},
        {"far left, facing left", 39, 500, 1, false, true, false, false, false, "rr"},
        {"far left, facing right", 39, 500, 0, false, true, false, false, false, "ll"},
        {"one step right", 1017, 500, 0, false, false, true, false, false, ""},
        {"deeper", 1000, 509, 0, false, false, false, false, true, ""},
        {"nearer", 1000, 491, 0, false, false, false, true, false, ""},
        // A run goes on without a key and is braked within 15 run steps by the key against it.
        {"running, far", 1800, 500, 0, true, false, false, false, false, ""},
        {"running, 15 run steps: no brake", 1360, 500, 0, true, false, false, false, false, ""},
        {"running, within 15 run steps", 1359, 500, 0, true, true, false, false, false, ""},
        {"running left, within", 642, 500, 1, true, false, true, false, false, ""},
        // Running, the depth tolerance is half a run step.
        {"running, 12 deeper", 1800, 512, 0, true, false, false, false, false, ""},
        {"running, 13 deeper", 1800, 513, 0, true, false, false, false, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both the exact and the whole-number position are reset, since play runs no base tick
        // that could bring them into line.
        h->x = h->ix = 1000;
        h->z = h->iz = 500;
        h->facing = c.facing;
        h->SetA(C::_nor, C::_basic, c.running ? C::_run : C::_stand);
        DramaA m;
        m.x = c.targetX;
        m.z = c.targetZ;
        play(m);
        EXPECT_EQ(h->pL, c.pL);
        EXPECT_EQ(h->pR, c.pR);
        EXPECT_EQ(h->pU, c.pU);
        EXPECT_EQ(h->pD, c.pD);
        EXPECT_EQ(h->keyS2, c.keyS2);
        // Each mark lies just out of reach in at least one direction, such as 17 across with a
        // walk step of 16, or 9 in depth, so no case may complete.
        EXPECT_EQ(h->dramaA, &m) << "not there yet";
    }
}

TEST_F(DramaTest, AMarkWithinOneStepCompletesInTheSameTickAndTakesTheFacing) {
    // The fraction shows that the character is set on the mark, not moved by a step: 1000.5 plus
    // 16 would be 1016.5, but exactly 1016 is expected. The depth of 508 is 8 away, still within
    // reach.
    h->x = 1000.5;
    h->facing = 0;
    h->keyS1 = "a";
    h->keyP = C::_kA;
    DramaA m;
    m.x = 1016;
    m.z = 508;
    m.f = 1;
    m.wac = "never";  // a walk ignores the wait condition
    play(m);
    EXPECT_EQ(h->dramaA, nullptr);
    EXPECT_EQ(h->ix, 1016);
    EXPECT_EQ(h->x, 1016);
    EXPECT_EQ(h->iz, 508);
    EXPECT_EQ(h->facing, 1);
    EXPECT_EQ(h->keyS1, "") << "the tick's input is cleared";
    EXPECT_EQ(h->keyP, 0);
}

TEST_F(DramaTest, AnObstacleMakesTheWalkerJump) {
    // The obstacle mark is used up by the jump: it goes back to 0, so one obstacle gives one jump,
    // and the walk stays in progress.
    h->obsx = 3;
    DramaA m;
    m.x = 1500;
    m.z = 500;
    play(m);
    EXPECT_EQ(h->keyS1, "j");
    EXPECT_EQ(h->obsx, 0);
    EXPECT_EQ(h->dramaA, &m);
}

TEST_F(DramaTest, SkippingPutsTheWalkerOnItsMark) {
    struct Case {
        const char* name;
        // Larger y is lower on the screen, and -1 means no height. The ground line only ever moves
        // down to the mark: from 40 a height of 20 leaves it at 40, and 60 takes it to 60.
        int y, landYBefore;
        double wantY;
        int wantLandY;
    } cases[] = {
        {"no height: on the ground line 0", -1, 40, 0, 40},
        {"a height above the ground line", 20, 40, 20, 40},
        {"a height below the ground line lowers it", 60, 40, 60, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With this flag set, a mark 2900 away is reached in a single call and without any key.
        // The run, the speeds and the left facing set below all have to be undone by it.
        world.drama_hit_a = true;
        h->SetA(C::_nor, C::_basic, C::_run);
        h->x = 100;
        h->y = -30;
        h->landY = c.landYBefore;
        h->vx = h->vy = h->vz = 5;
        h->facing = 1;
        DramaA m;
        m.x = 3000;
        m.z = 900;
        m.y = c.y;
        m.f = 0;
        play(m);
        EXPECT_EQ(h->dramaA, nullptr);
        EXPECT_EQ(h->ix, 3000);
        EXPECT_EQ(h->iz, 900);
        EXPECT_EQ(h->y, c.wantY);
        EXPECT_EQ(h->iy, static_cast<int>(c.wantY));
        EXPECT_EQ(h->landY, c.wantLandY);
        EXPECT_EQ(h->facing, 0);
        EXPECT_EQ(action(), "stand");
        EXPECT_EQ(h->vx, 0);
        EXPECT_EQ(h->vy, 0);
        EXPECT_EQ(h->vz, 0);
        EXPECT_FALSE(h->pL || h->pR || h->pU || h->pD);
        EXPECT_EQ(h->keyS2, "");
    }
}

// Played tick by tick, a far mark is reached by running, braking and walking the rest.
TEST_F(DramaTest, AWalkRunsBrakesAndArrives) {
    DramaA m;
    m.x = 2600;
    m.z = 560;
    m.f = 1;
    h->dramaA = &m;
    std::vector<std::string> trace;
    // The limit keeps a walk that never arrives from hanging the test. It is ample: even at
    // walking speed the 1600 to the mark take 100 ticks.
    for (int t = 0; t < 200 && h->dramaA; ++t) {
        dramaTick();
        // Adds a name only when the action changes, so the trace holds the order of actions and
        // not one entry per tick.
        if (trace.empty() || trace.back() != action()) trace.push_back(action());
    }
    EXPECT_EQ(h->dramaA, nullptr);
    EXPECT_EQ(h->ix, 2600);
    EXPECT_EQ(h->iz, 560);
    EXPECT_EQ(h->facing, 1);
    // Must stop the test on failure, since the lines below index into the trace. The third entry
    // stands for whatever follows the brake.
    ASSERT_GE(trace.size(), 3u);
    EXPECT_EQ(trace[0], "run");
    EXPECT_EQ(trace[1], "run_stop");
}

// ---- Waiting ------------------------------------------------------------------------------------

TEST_F(DramaTest, AWaitEndsOnTheNamedActionTheKeyFrameOrTheCreationFrame) {
    DramaA byName;
    byName.wac = "fall1";
    byName.ac = "dizzy";  // a wait performs nothing
    byName.f = 1;
    h->dizzy = 7;
    play(byName);
    EXPECT_EQ(h->dramaA, &byName);
    EXPECT_EQ(action(), "stand");
    // A pending wait leaves dizzy alone, whereas a move without a wait or a mark clears it.
    EXPECT_EQ(h->dizzy, 7);
    h->SetA(C::_nor, C::_hurt, C::_fall1);
    play(byName);
    EXPECT_EQ(h->dramaA, nullptr);
    EXPECT_EQ(h->facing, 0) << "a wait leaves the facing";

    DramaA key;
    key.wac = "K";
    play(key);
    EXPECT_EQ(h->dramaA, &key);
    // "K" is not compared with an action name: it is met once the current frame allows a key
    // trigger.
    h->f->allowKeyTrigger = true;
    play(key);
    EXPECT_EQ(h->dramaA, nullptr);

    DramaA creation;
    creation.wac = "CREOBJ";
    play(creation);
    // The frame still allows the key trigger from the step before, and that must not end this
    // wait. Only a creation entry on the frame does.
    EXPECT_EQ(h->dramaA, &creation);
    h->f->cre.emplace();
    play(creation);
    EXPECT_EQ(h->dramaA, nullptr);
}

// ---- Acting -------------------------------------------------------------------------------------

TEST_F(DramaTest, ActionWordsAct) {
    // Each row lists the full state after one word, so side effects show up too. Values a word
    // leaves alone stay at those set in the loop: 50, 9, 5, 5 and 77. The hp column stands for all
    // three health values.
    struct Case {
        const char* word;
        const char* wantAction;  // null: unchanged
        double hp, vy;
        int invC, brk, brkin, dizzy, lastGuard;
    } cases[] = {
        {"hp1", nullptr, 1, 0, 9, 5, 5, 0, 77},           {"hp0", nullptr, 0, 0, 9, 5, 5, 0, 77},
        {"fall", "fall1", 50, -30, 9, 5, 5, 0, 77},       {"inv", nullptr, 50, 0, -50, 5, 5, 0, 77},
        {"inv50", nullptr, 50, 0, 50, 5, 5, 0, 77},       {"inv0", nullptr, 50, 0, 0, 5, 5, 0, 77},
        {"brk0", nullptr, 50, 0, 9, 0, 0, 0, 77},         {"brknow", nullptr, 50, 0, 9, 360, 5, 0, 77},
        {"guard", "guard_stand", 50, 0, 9, 5, 5, 0, 100}, {"dizzy", "dizzy", 50, 0, 9, 5, 5, 300, 77},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        h->SetA(C::_nor, C::_basic, C::_stand);
        h->hp = h->mHp = h->mHpRed = 50;
        h->vy = 0;
        h->invC = 9;
        h->brk = h->brkin = 5;
        // Starts above zero because the words clear it: the table expects 0 everywhere except for
        // "dizzy", which sets 300.
        h->dizzy = 12;
        h->lastGuard = 77;
        h->x = 1000;
        DramaA m;
        m.ac = c.word;
        m.x = 4000;  // with an action word the mark does not move the character
        play(m);
        EXPECT_EQ(h->dramaA, nullptr);
        EXPECT_EQ(action(), c.wantAction ? c.wantAction : "stand");
        EXPECT_EQ(h->hp, c.hp);
        EXPECT_EQ(h->mHp, c.hp);
        EXPECT_EQ(h->mHpRed, c.hp);
        EXPECT_EQ(h->vy, c.vy);
        EXPECT_EQ(h->invC, c.invC);
        EXPECT_EQ(h->brk, c.brk);
        EXPECT_EQ(h->brkin, c.brkin);
        EXPECT_EQ(h->dizzy, c.dizzy);
        EXPECT_EQ(h->lastGuard, c.lastGuard);
        EXPECT_EQ(h->x, 1000);
    }
}

TEST_F(DramaTest, AnEmptyMoveCompletesAtOnceWithItsSideControllerAndFacing) {
    struct Case {
        // -2 keeps the team, since -1 is itself a valid value there; for the controller and the
        // facing -1 means keep.
        int t, c, f;
        int wantTeam, wantCon, wantFacing;
    } cases[] = {
        {-2, -1, -1, 3, -1, 0},  // keeps everything
        {-1, 0, 1, -1, 0, 1},    // no team is a team to join
        {2, -1, 0, 2, -1, 0},
    };
    for (const Case& c : cases) {
        h->team = h->aTeam = 3;
        h->con = -1;
        h->facing = 0;
        h->dizzy = 40;
        DramaA m;
        m.t = c.t;
        m.c = c.c;
        m.f = c.f;
        play(m);
        EXPECT_EQ(h->dramaA, nullptr);
        EXPECT_EQ(h->team, c.wantTeam);
        EXPECT_EQ(h->aTeam, c.wantTeam);
        EXPECT_EQ(h->con, c.wantCon);
        EXPECT_EQ(h->facing, c.wantFacing);
        EXPECT_EQ(h->dizzy, 0);
    }
}

TEST_F(DramaTest, AnActionByNameEndsInTheLastActionTypeThatHasIt) {
    DramaA m;
    m.ac = "bow";
    play(m);
    EXPECT_EQ(h->dramaA, nullptr);
    EXPECT_EQ(h->agi, C::_cat);
    EXPECT_EQ(h->ati, C::_custom);
    // A find in a later action type replaces an earlier one: basic 2, then attack 5, then custom 1
    // of the other group, which also changes the character's group.
    EXPECT_EQ(h->ai, 1);

    DramaA nod;
    nod.ac = "nod";
    play(nod);
    EXPECT_EQ(h->agi, C::_nor);
    EXPECT_EQ(h->ati, C::_custom);
    // The actor is in the other group by now, so the search covers all groups and not just the
    // current one.
    EXPECT_EQ(h->ai, 2) << "within one action type the first counts";
}

TEST_F(DramaTest, AnActionByNamePutsTheCharacterOnTheMark) {
    h->SetA(C::_gua, C::_basic, C::_stand);
    h->lastGuard = 90;
    h->landY = 10;
    h->vx = h->vy = h->vz = 4;
    DramaA m;
    // The name is unknown on purpose: the mark, the stop and the facing are applied whether or not
    // an action is found.
    m.ac = "no such action";
    m.x = 1500;
    m.z = 700;
    m.y = 30;
    m.f = 1;
    play(m);
    EXPECT_EQ(h->dramaA, nullptr);
    EXPECT_EQ(h->ix, 1500);
    EXPECT_EQ(h->iz, 700);
    EXPECT_EQ(h->iy, 30);
    EXPECT_EQ(h->landY, 30);
    EXPECT_EQ(h->vx, 0);
    EXPECT_EQ(h->vy, 0);
    EXPECT_EQ(h->vz, 0);
    EXPECT_EQ(h->facing, 1);
    EXPECT_EQ(h->lastGuard, 0) << "a character in its guard group drops its fresh guard";
    EXPECT_EQ(action(), "guard_stand") << "an unknown name changes no action";
}

TEST_F(DramaTest, NamedFlipsAndTheGuardBreakLaunch) {
    // The sign of vx follows the facing: the guard break and the somersault throw the character
    // backwards, the sky roll forwards. For the sky roll 60 * 0.5 gives 30 across and -46 * 2
    // gives -92 up.
    struct Case {
        const char* name;
        int facing;
        double vx, vy;
        int jumpSounds;
    } cases[] = {
        // Group 0 has speedXRate 0.5 and speedYRate 2; jumpSpeedX 28, dashSpeedX 60, dashSpeedY -46.
        {"BREAKGUARD", 0, -20, 0, 0},    {"BREAKGUARD", 1, 20, 0, 0}, {"SOMERSAULT", 0, -18.2, -27, 1},
        {"SOMERSAULT", 1, 18.2, -27, 1}, {"SKY_ROLL", 0, 30, -92, 1}, {"SKY_ROLL", 1, -30, -92, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " facing " + std::to_string(c.facing));
        world.sfxQueue.clear();
        // Puts each case in a tick of its own, as the cases share one world.
        world.clock += 1;
        h->SetA(C::_nor, C::_basic, C::_stand);
        h->vx = h->vy = 0;
        h->facing = c.facing;
        DramaA m;
        m.ac = c.name;
        play(m);
        EXPECT_EQ(action(), c.name);
        EXPECT_DOUBLE_EQ(h->vx, c.vx);
        EXPECT_DOUBLE_EQ(h->vy, c.vy);
        EXPECT_EQ(sounds(Data::G::sfxJump), c.jumpSounds);
    }
}

TEST_F(DramaTest, TheFixedSpeedRunStaysAfterTheDrama) {
    DramaA m;
    m.ac = "run_fixed_speed";
    play(m);
    EXPECT_EQ(h->dramaA, nullptr);
    // Guards the index on the next line, which would read past the end of a shorter table.
    ASSERT_GT(h->funcs[C::_basic].size(), static_cast<std::size_t>(C::_run));
    // The word swaps the handler in the character's own table instead of starting an action. That
    // is why the effect outlasts the move: any later run goes through the new handler.
    EXPECT_EQ(h->funcs[C::_basic][C::_run], &ObjH::A_run_drama_loop);
    h->SetA(C::_nor, C::_basic, C::_run);
    h->facing = 1;
    h->CallHandler();
    // Negative because the actor faces left. The group's rate of 0.5 does not show in the result.
    EXPECT_EQ(h->vx, -24) << "the drama run's own speed, whatever the sprite's";
}

}  // namespace
}  // namespace battle_objects

// Lying, the turn and rolls out of it, getting up with its invincibility, and death: the actions a
// downed character goes through, driven tick by tick through its handlers.
#include <utility>
#include <vector>

#include "Game/ObjH.h"
#include "Game/Obj_pending.h"
#include "battle_objects/BattleFixture.h"

namespace battle_objects {
namespace {

using Step = std::pair<int, int>;  // action type, action number

constexpr int kGravity = 7;

// A sprite with falling, a lie of two frames (three ticks each), the get-up back to standing, the
// two lie rolls (a moving frame, then a closing one) and the basic roll. withTurn adds the turn.
std::shared_ptr<Spt> lyingSprite(bool withTurn = true, bool withFall = true) {
    SpriteBuilder s("lier");
    s.spt->runSpeedX = 20;
    s.spt->walkSpeedX = 10;
    s.spt->st_rate = 1;
    Frame& ground = s.frame();
    ground.last = true;
    ground.duration = 2;
    Frame& air = s.frame(-1, false, 0);
    air.last = true;
    air.duration = 2;
    Frame& lie1 = s.frame();
    lie1.duration = 2;
    Frame& lie2 = s.frame();
    lie2.duration = 2;
    lie2.last = true;
    Frame& rollMove = s.frame();
    rollMove.duration = 1;
    rollMove.allowKeyTrigger = true;
    Frame& rollEnd = s.frame();
    rollEnd.duration = 0;
    rollEnd.last = true;
    s.action(0, C::_basic, C::_stand, &ground, "stand");
    if (withFall)
        for (int n : {C::_fall1, C::_fall2, C::_fall3, C::_fall4}) s.action(0, C::_hurt, n, &air);
    s.action(0, C::_hurt, C::_lie, &lie1, "lie");
    for (int n : {C::_getup, C::_lie_hit}) {
        Action& act = s.action(0, C::_hurt, n, &ground);
        act.nextAgi = C::_nor;
        act.nextAti = C::_basic;
        act.nextAi = C::_stand;
    }
    std::vector<std::pair<int, int>> rolls{
        {C::_hurt, C::_lie_roll_up}, {C::_hurt, C::_lie_roll_down}, {C::_basic, C::_roll}};
    if (withTurn) rolls.emplace_back(C::_hurt, C::_lie_turn);
    for (auto [t, n] : rolls) {
        Action& act = s.action(0, t, n, &rollMove);
        act.nextAgi = C::_nor;
        act.nextAti = C::_basic;
        act.nextAi = C::_stand;
    }
    return s.spt;
}

class LyingTest : public BattleTest {
  protected:
    void SetUp() override {
        BattleTest::SetUp();
        Data::Global::GenerateRandomNumbers();
        Data::Global::rp = 0;
        Data::Global::storyMode = false;
        ObjH::diff = 0;
        world.clock = 100;
    }
    void TearDown() override {
        Data::Global::storyMode = false;
        ObjH::diff = 0;
        BattleTest::TearDown();
    }

    ObjH& lier(int con = -1, std::shared_ptr<Spt> sprite = lyingSprite()) {
        ObjH& h = world.NewObjH("h", std::move(sprite), "com", 1, con);
        h.normalAg = h.spt->actionGroup[C::_nor].get();
        h.SetA(C::_nor, C::_basic, C::_stand);
        h.y = 0;
        h.hp = h.mHp = 100;
        h.mSt = 500;
        h.st = 500;
        world.AddObjToObj(h);
        return h;
    }

    ObjH& lying(int con = -1) {
        ObjH& h = lier(con);
        h.SetA(C::_nor, C::_hurt, C::_lie);
        return h;
    }

    // The parts of the character tick the handlers rely on: the queue, falling under gravity while
    // off the ground, the handler, the queued action or the frame advance (to the next frame, or
    // after the last one the action's next action), and the countdowns.
    void tick(ObjH& h) {
        h.nextAgi = h.agi;
        h.nextAti = h.ati;
        h.nextAi = -1;
        if (h.f && !h.f->onGround) {
            h.vy += kGravity;
            h.y += h.vy;
        }
        h.CallHandler();
        if (h.nextAi != -1) {
            h.SetA(h.nextAgi, h.nextAti, h.nextAi);
        } else if (h.f && ++h.dur > h.f->duration) {
            h.dur = 0;
            if (!h.f->last) {
                h.fi += 1;
                h.f = h.spt->frame[static_cast<std::size_t>(h.fi)].get();
            } else if (h.a && h.a->nextAi != -1) {
                h.SetA(h.a->nextAgi, h.a->nextAti, h.a->nextAi);
            }
        }
        for (int* c : {&h.stun, &h.selfStun, &h.fall, &h.dizzy})
            if (*c > 0) --*c;
        if (h.invC > 0) --h.invC;
        if (h.invC < 0) ++h.invC;
        ++world.clock;
    }

    // Ticks `limit` times and returns every action taken, the starting one first.
    std::vector<Step> run(ObjH& h, int limit) {
        std::vector<Step> seen{{h.ati, h.ai}};
        for (int t = 0; t < limit; ++t) {
            tick(h);
            if (Step now{h.ati, h.ai}; now != seen.back()) seen.push_back(now);
        }
        return seen;
    }

    // Ticks until the character takes action (t, n); false when it never does within `limit`.
    bool runUntil(ObjH& h, int t, int n, int limit = 40) {
        for (int k = 0; k < limit; ++k) {
            tick(h);
            if (h.ati == t && h.ai == n) return true;
        }
        return false;
    }

    int soundsOf(int id) const {
        int n = 0;
        for (const auto& s : world.sfxQueue) n += s.id == id;
        return n;
    }
};

// ---- Lying and getting up -----------------------------------------------------------------------

TEST_F(LyingTest, AKnockedDownCharacterLiesThenGetsUpWithTheInvincibilityOfItsController) {
    struct Case {
        int con;
        int diff;
        int invCAtGetUp;  // after the get-up tick's own countdown step
    };
    // The computer is briefly protected; a player at difficulty 1 or more gets a negative sign.
    for (const Case c : {Case{-1, 0, 9}, Case{-1, 2, 9}, Case{0, 0, 0}, Case{0, 1, -29}, Case{0, 3, -29}}) {
        SCOPED_TRACE(testing::Message() << "con " << c.con << " diff " << c.diff);
        world.sfxQueue.clear();
        ObjH::diff = c.diff;
        ObjH& h = lier(c.con);
        h.y = -30;
        h.vy = 0;
        h.SetA(C::_nor, C::_hurt, C::_fall1);
        ASSERT_TRUE(runUntil(h, C::_hurt, C::_lie));
        EXPECT_EQ(h.y, -1);
        EXPECT_EQ(h.invC, 0);
        ASSERT_TRUE(runUntil(h, C::_hurt, C::_getup));
        EXPECT_EQ(h.invC, c.invCAtGetUp);
        EXPECT_EQ(h.hsd, 0);
        EXPECT_EQ(soundsOf(Data::G::sfxRun_stop), 1);
        const std::vector<Step> rest{{C::_hurt, C::_getup}, {C::_basic, C::_stand}};
        EXPECT_EQ(run(h, 4), rest);
    }
}

TEST_F(LyingTest, TheLieLastsItsFramesAndRegainsStaminaUncapped) {
    ObjH& h = lying();
    h.st = h.mSt - 1;
    tick(h);
    EXPECT_EQ(h.st, h.mSt + 1);
    // Two frames of three ticks: the get-up is queued on the sixth tick.
    h.SetA(C::_nor, C::_hurt, C::_lie);
    for (int k = 0; k < 5; ++k) tick(h);
    EXPECT_EQ(h.ai, C::_lie);
    EXPECT_EQ(run(h, 4),
              (std::vector<Step>{{C::_hurt, C::_lie}, {C::_hurt, C::_getup}, {C::_basic, C::_stand}}));
}

TEST_F(LyingTest, GetUpInvincibilityByMatchControllerAndDifficulty) {
    struct Case {
        bool story;
        int con;
        int diff;
        bool clone;
        bool soldier;
        int before;
        int after;
    };
    const Case cases[] = {
        {false, -1, 0, false, false, 0, 10},   {false, -1, 0, true, false, 5, 0},
        {false, -1, 0, false, true, 5, 5},     {false, 0, 0, false, false, 7, 0},
        {false, 0, 0, false, false, -7, -7},   {false, 0, 1, false, false, -29, -30},
        {false, 0, 1, false, false, -40, -40}, {true, 0, 1, false, false, -50, -50},
        {true, 0, 1, false, false, 5, -30},    {true, 0, 2, false, false, 5, -60},
        {true, 0, 3, false, false, -89, -90},  {true, -1, 0, false, false, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "story " << c.story << " con " << c.con << " diff " << c.diff
                                        << " before " << c.before);
        Data::Global::storyMode = c.story;
        ObjH::diff = c.diff;
        ObjH& h = lier(c.con);
        ObjH& parent = lier(c.con);
        if (c.clone) h.cloneParent = &parent;
        h.isSoldier = c.soldier;
        h.invC = c.before;
        h.GetUpInvc();
        EXPECT_EQ(h.invC, c.after);
    }
}

TEST_F(LyingTest, ACharacterAboutToDieGetsNoGetUpInvincibility) {
    ObjH& h = lier(-1);
    h.hp = 1.5;
    h.GetUpInvc();
    EXPECT_EQ(h.invC, 0);
}

// ---- Acting out of lying ------------------------------------------------------------------------

TEST_F(LyingTest, LyingKeysChooseTheTurnOrARoll) {
    struct Case {
        const char* s1;
        const char* s2;
        const char* s3;
        Step want;
        int facing;
    };
    const Case cases[] = {
        {"j", "uu", "", {C::_hurt, C::_lie_turn}, 0},  // the turn comes first
        {"u", "uu", "", {C::_hurt, C::_lie_roll_up}, 0}, {"d", "dd", "", {C::_hurt, C::_lie_roll_down}, 0},
        {"l", "ll", "", {C::_basic, C::_roll}, 1},  // backward: turned, then rolls forward
        {"r", "rr", "", {C::_basic, C::_roll}, 0},       {"l", "ul", "lul", {C::_basic, C::_roll}, 1},
        {"r", "dr", "rdr", {C::_basic, C::_roll}, 0},    {"a", "aa", "", {C::_hurt, C::_lie}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.s1 << " " << c.s2 << " " << c.s3);
        ObjH& h = lying(0);
        h.keyS1 = c.s1;
        h.keyS2 = c.s2;
        h.keyS3 = c.s3;
        h.keyL[7] = world.clock;
        tick(h);
        EXPECT_EQ((Step{h.ati, h.ai}), c.want);
        EXPECT_EQ(h.facing, c.facing);
    }
}

TEST_F(LyingTest, JumpWithoutATurnActionDoesNothingAndTriesNoRoll) {
    ObjH& h = lier(0, lyingSprite(false));
    h.SetA(C::_nor, C::_hurt, C::_lie);
    h.keyS1 = "j";
    h.keyS2 = "uu";
    tick(h);
    EXPECT_EQ(h.ai, C::_lie);
    EXPECT_EQ(h.st, h.mSt);
}

TEST_F(LyingTest, APendingDizzyIgnoresTheKeysButStillGetsUp) {
    ObjH& h = lying();
    h.dizzy = -5;
    h.st = 100;
    h.keyS2 = "uu";
    const std::vector<Step> want{{C::_hurt, C::_lie}, {C::_hurt, C::_getup}, {C::_basic, C::_stand}};
    EXPECT_EQ(run(h, 10), want);
    EXPECT_EQ(h.st, 112);
}

TEST_F(LyingTest, ARollUpMovesDiagonallyCostsStaminaAndProtectsWhenItEnds) {
    struct Case {
        int con;
        int invCAfter;  // after the end tick's countdown step
    };
    for (const Case c : {Case{-1, 9}, Case{0, -59}}) {
        SCOPED_TRACE(testing::Message() << "con " << c.con);
        ObjH& h = lying(c.con);
        h.st = 100;
        h.keyS1 = "u";
        h.keyS2 = "uu";
        h.x = 1000;
        h.z = 500;
        tick(h);
        ASSERT_EQ(h.ai, C::_lie_roll_up);
        EXPECT_EQ(h.st, 0);
        EXPECT_EQ(h.st_s, 0);
        h.keyS1 = h.keyS2 = "";
        h.pR = true;
        // Two moving ticks, then the closing frame applies the earned protection.
        const std::vector<Step> want{{C::_hurt, C::_lie_roll_up}, {C::_basic, C::_stand}};
        EXPECT_EQ(run(h, 3), want);
        EXPECT_DOUBLE_EQ(h.x, 1000 + 2 * 0.7 * 20);
        EXPECT_DOUBLE_EQ(h.z, 500 - 2 * 0.7 * 0.5 * 10);
        EXPECT_EQ(h.invC, c.invCAfter);
        EXPECT_EQ(h.invCwhenDoneRoll, 0);
    }
}

TEST_F(LyingTest, ARollDownWithNoDirectionHeldMovesOnlyDown) {
    ObjH& h = lying(0);
    h.keyS2 = "dd";
    h.z = 500;
    tick(h);
    ASSERT_EQ(h.ai, C::_lie_roll_down);
    h.keyS2 = "";
    tick(h);
    EXPECT_DOUBLE_EQ(h.z, 500 + 0.5 * 10);
    EXPECT_DOUBLE_EQ(h.x, 400);
}

TEST_F(LyingTest, ARollingCharacterPicksUpATouchedPotionWithTheAttackKey) {
    Data::Global::atk_pick = 7;
    ObjH& h = lying(0);
    h.keyS2 = "uu";
    tick(h);
    ASSERT_EQ(h.ai, C::_lie_roll_up);
    Obj& potion = world.NewObj("p", nullptr);
    potion.ite_type = C::_itemType_potion;
    h.ite_t = &potion;
    h.keyS2 = "au";
    h.ix = 11;
    h.iy = 22;
    h.iz = 33;
    h.CallHandler();
    ASSERT_EQ(h.aList.size(), 1U);
    EXPECT_EQ(h.aList[0].a1, 7);
    EXPECT_EQ(h.aList[0].o, &potion);
    EXPECT_EQ(h.aList[0].x1, 11);
    EXPECT_EQ(h.aList[0].x2, 11);
    EXPECT_EQ(h.aList[0].hx, 11);
    EXPECT_EQ(h.aList[0].hy, 22);
    EXPECT_EQ(h.aList[0].hz, 33);
    EXPECT_EQ(h.aList[0].a2, -1);
    potion.deleted = true;
    h.CallHandler();
    EXPECT_EQ(h.aList.size(), 1U);
}

}  // namespace
}  // namespace battle_objects

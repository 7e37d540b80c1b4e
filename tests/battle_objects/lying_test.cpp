// Lying, the turn and rolls out of it, getting up with its invincibility, and death: the actions a
// downed character goes through, driven tick by tick through its handlers.
#include <algorithm>
#include <utility>
#include <vector>

#include "Game/characters/ObjH.h"
#include "NetworkData/ManList.h"
#include "battle_objects/BattleFixture.h"

namespace battle_objects {
namespace {

using Step = std::pair<int, int>;  // action type, action number

// Added to vy on every airborne tick before y moves. y grows downwards, so a body at rest at y =
// -30 goes to -23, then -9, and would reach 12 on its third tick, past the ground at 0.
constexpr int kGravity = 7;

// A sprite with falling, a lie of two frames (three ticks each), the get-up back to standing, the
// two lie rolls (a moving frame, then a closing one) and the basic roll. withTurn adds the turn.
std::shared_ptr<Spt> lyingSprite(bool withTurn = true, bool withFall = true) {
    // Frames are numbered in the order they are made here: ground 0, air 1, the lie 2 and 3, the
    // roll 4 and 5. mortalSprite takes frame 0 as the ground and a death test expects index 3 for
    // the last lying frame, so a new frame belongs at the end.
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
    // tick() leaves a frame once ++dur exceeds its duration, so a frame is held for duration + 1
    // ticks: two moving ticks here, then one closing tick for the frame of duration 0.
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
    // The lie rolls are hurt actions and the ordinary roll is a basic one, yet all of them, and
    // the turn, start on the same moving frame. A flag changed on that frame changes for each of
    // them.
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
    // These values are static and outlive a test, so each test starts from known ones: no story
    // mode, difficulty 0, and the shared random table read from its first entry.
    void SetUp() override {
        BattleTest::SetUp();
        Data::Global::GenerateRandomNumbers();
        Data::Global::rp = 0;
        Data::Global::storyMode = false;
        ObjH::diff = 0;
        world.clock = 100;
    }
    // Runs even when an ASSERT has ended the test body early, so a case that switched story mode
    // or difficulty on does not pass it to the next test.
    void TearDown() override {
        Data::Global::storyMode = false;
        ObjH::diff = 0;
        BattleTest::TearDown();
    }

    // The default sprite is built anew on each call, so every such character has its own and a
    // test may edit its frames or actions without touching another's. The character stands on the
    // ground with 100 HP and full stamina.
    ObjH& lier(int con = -1, std::shared_ptr<Spt> sprite = lyingSprite()) {
        ObjH& h = world.NewObjH("h", std::move(sprite), "com", 1, con);
        // The group has to be read through h.spt: the sprite argument was moved from in the line
        // above and no longer holds anything.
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
        // A nextAi of -1 means that nothing is queued. Group and type start as the current ones,
        // so a handler that writes nextAi alone stays within them.
        h.nextAgi = h.agi;
        h.nextAti = h.ati;
        h.nextAi = -1;
        // The fall comes before the handler, which therefore sees the new y and can queue the
        // landing in the same tick. Whether gravity applies is decided by the frame shown at the
        // start of the tick.
        if (h.f && !h.f->onGround) {
            h.vy += kGravity;
            h.y += h.vy;
        }
        h.CallHandler();
        // A queued action replaces the frame advance of this tick, so the new action begins with
        // none of its first frame's time used.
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
        // The countdowns follow the handler, so a value it sets is already one step nearer to zero
        // when tick() returns: 10 reads 9 and -30 reads -29. These four stop at zero from above,
        // and a negative dizzy stays as it is, while invC moves towards zero from either side.
        for (int* c : {&h.stun, &h.selfStun, &h.fall, &h.dizzy})
            if (*c > 0) --*c;
        if (h.invC > 0) --h.invC;
        if (h.invC < 0) ++h.invC;
        ++world.clock;
    }

    // Ticks `limit` times and returns every action taken, the starting one first.
    std::vector<Step> run(ObjH& h, int limit) {
        // Consecutive ticks in one action fold into a single entry, so the list shows the order of
        // actions and not their length. An action that restarts itself leaves no trace.
        std::vector<Step> seen{{h.ati, h.ai}};
        for (int t = 0; t < limit; ++t) {
            tick(h);
            if (Step now{h.ati, h.ai}; now != seen.back()) seen.push_back(now);
        }
        return seen;
    }

    // Ticks until the character takes action (t, n); false when it never does within `limit`.
    bool runUntil(ObjH& h, int t, int n, int limit = 40) {
        // The tick comes before the test, so a character already in the wanted action is still
        // ticked at least once.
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
        // All cases share one world, and its sound queue keeps earlier requests. Without the
        // clear, the count of one stop sound below would grow with each case.
        world.sfxQueue.clear();
        ObjH::diff = c.diff;
        ObjH& h = lier(c.con);
        h.y = -30;
        h.vy = 0;
        h.SetA(C::_nor, C::_hurt, C::_fall1);
        ASSERT_TRUE(runUntil(h, C::_hurt, C::_lie));
        // Landing settles the body at -1, not at 0 and not at the depth the last falling step
        // reached.
        EXPECT_EQ(h.y, -1);
        EXPECT_EQ(h.invC, 0);
        ASSERT_TRUE(runUntil(h, C::_hurt, C::_getup));
        EXPECT_EQ(h.invC, c.invCAtGetUp);
        EXPECT_EQ(h.hsd, 0);
        EXPECT_EQ(soundsOf(Data::G::sfxRun_stop), 1);
        const std::vector<Step> rest{{C::_hurt, C::_getup}, {C::_basic, C::_stand}};
        // runUntil has already taken the get-up. Its frame holds for three ticks, so standing
        // follows within the four ticks run here.
        EXPECT_EQ(run(h, 4), rest);
    }
}

TEST_F(LyingTest, TheLieLastsItsFramesAndRegainsStaminaUncapped) {
    ObjH& h = lying();
    // Lying adds 2 a tick while stamina is below its maximum and does not clip the sum: 499
    // becomes 501 with a maximum of 500.
    h.st = h.mSt - 1;
    tick(h);
    EXPECT_EQ(h.st, h.mSt + 1);
    // Two frames of three ticks: the get-up is queued on the sixth tick.
    h.SetA(C::_nor, C::_hurt, C::_lie);
    // SetA restarts the lie, so the tick spent above does not count. These five leave it lying,
    // the first tick of run() is the sixth and takes the get-up, and standing comes on the ninth.
    for (int k = 0; k < 5; ++k) tick(h);
    EXPECT_EQ(h.ai, C::_lie);
    EXPECT_EQ(run(h, 4),
              (std::vector<Step>{{C::_hurt, C::_lie}, {C::_hurt, C::_getup}, {C::_basic, C::_stand}}));
}

// Outside story mode the computer gets 10, its clones 0, and a soldier keeps what it had. A
// player's positive value is dropped at difficulty 0 and becomes -30 at difficulty 1. In story
// mode a player gets -30 per difficulty level, so 5 becomes -60 at level 2, and the computer gets
// 0. A negative value already further from zero stays: -40 is not cut to -30.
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
    // The boundary itself counts as dying: this character would get 10 with 100 HP, and gets
    // nothing with 1.5.
    h.hp = 1.5;
    h.GetUpInvc();
    EXPECT_EQ(h.invC, 0);
}

// ---- Acting out of lying ------------------------------------------------------------------------

TEST_F(LyingTest, LyingKeysChooseTheTurnOrARoll) {
    // The strings hold the latest one, two and three keys, newest last, as in l, ul, lul. The
    // first row pairs j with uu, which satisfies the turn and the roll up at once, and the turn
    // wins. The attack keys of the last row match neither, so the character stays down.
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

TEST_F(LyingTest, TheTurnDashesOutOnKeyFramesOnlyFacingTheHeldDirection) {
    struct Case {
        bool keyFrame;
        bool dash;
        bool pL;
        int nextAti;
        int facing;
    };
    // Without a dash in the group the landing tests are tried instead (none fires here).
    for (const Case c : {Case{true, true, true, C::_basic, 1}, Case{false, true, true, C::_hurt, 0},
                         Case{true, false, true, C::_hurt, 0}}) {
        SCOPED_TRACE(testing::Message() << "key frame " << c.keyFrame << " dash " << c.dash);
        ObjH& h = lier(0);
        if (c.dash) {
            // This refers into the character's own sprite, so the added entry is gone with the
            // next case. Reusing the stand action is enough, since the test looks at what is
            // queued and never plays the dash.
            auto& basic = h.spt->actionGroup[0]->action[C::_basic];
            basic.resize(C::_dash + 1, nullptr);
            basic[C::_dash] = basic[C::_stand];
        }
        h.SetA(C::_nor, C::_hurt, C::_lie_turn);
        h.f->allowKeyTrigger = c.keyFrame;
        h.keyS1 = "j";
        h.pL = c.pL;
        // The handler is called without tick(), which would apply the request at once. Here it
        // stays readable: _basic when the dash was queued, or the current type, _hurt, when
        // nothing was. The held left key turns the character in the case that dashes and in no
        // other.
        h.nextAti = h.ati;
        h.nextAi = -1;
        h.CallHandler();
        EXPECT_EQ(h.nextAti, c.nextAti);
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
    // Stamina starts at its maximum, where lying adds nothing, so an unchanged 500 shows that no
    // roll was paid for.
    EXPECT_EQ(h.st, h.mSt);
}

TEST_F(LyingTest, APendingDizzyIgnoresTheKeysButStillGetsUp) {
    ObjH& h = lying();
    h.dizzy = -5;
    h.st = 100;
    h.keyS2 = "uu";
    const std::vector<Step> want{{C::_hurt, C::_lie}, {C::_hurt, C::_getup}, {C::_basic, C::_stand}};
    EXPECT_EQ(run(h, 10), want);
    // Six lying ticks add 2 each, 100 + 12. The get-up and standing ticks of this run add nothing.
    EXPECT_EQ(h.st, 112);
}

TEST_F(LyingTest, ARollUpMovesDiagonallyCostsStaminaAndProtectsWhenItEnds) {
    struct Case {
        int con;
        int invCAfter;  // after the end tick's countdown step
    };
    // The roll earns 10 for the computer and -60 for the player, each one step nearer to zero
    // after the countdown. Difficulty is 0 here, at which a player's plain get-up earns nothing.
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
        // The typed keys go away so that the roll is steered by the held right key alone. The tick
        // that took the roll has not moved yet; the next two move 14 in x and 3.5 in z each, to
        // 1028 and 493.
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
    // With no sideways key there is no diagonal factor of 0.7: one moving tick adds the full half
    // of the walking speed, 500 to 505.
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
    // A direct handler call keeps the roll from being advanced by tick(). The pick-up becomes one
    // entry in the character's own list, with the integer position used for both x bounds and for
    // the hit point.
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
    // ite_t still points at the potion after this, so the handler has to look at the deleted flag
    // itself. If it did not, the second call would add a second entry.
    potion.deleted = true;
    h.CallHandler();
    EXPECT_EQ(h.aList.size(), 1U);
}

// ---- Death ---------------------------------------------------------------------------------------

// A sprite for dying: the lying sprite with the run, the roll and the riding group's get-on.
std::shared_ptr<Spt> mortalSprite(bool withFall = true, std::int32_t type = Spt::HUMAN,
                                  std::string id = "m") {
    auto spt = lyingSprite(true, withFall);
    SpriteBuilder s;
    // Swapping the builder's own sprite for the existing one makes the calls below add to the
    // lying sprite, with its frames and actions kept.
    s.spt = spt;
    s.spt->type = type;
    s.spt->id = std::move(id);
    s.spt->name = "Beast";
    Frame* ground = spt->frame[0].get();
    s.action(0, C::_basic, C::_run, ground, "run");
    s.action(C::_rid, C::_basic, C::_rid_get_on, ground, "get_on");
    return spt;
}

class DeathTest : public LyingTest {
  protected:
    void TearDown() override {
        Data::Global::vsMode = false;
        LyingTest::TearDown();
    }

    ObjH& mortal(bool withFall = true) {
        ObjH& h = lier(-1, mortalSprite(withFall));
        // The flag must agree with the sprite: the zero-HP test queues a fall when it is set and
        // the lie when it is not.
        h.have_fall_action = withFall;
        h.mp = h.mMp = 50;
        return h;
    }

    // The zero-HP test as standing runs it, then the queued action.
    void checkHP0(ObjH& h) {
        h.nextAgi = h.agi;
        h.nextAti = h.ati;
        h.nextAi = -1;
        h.CheckHP0();
        if (h.nextAi != -1) h.SetA(h.nextAgi, h.nextAti, h.nextAi);
    }

    // A soldier of team 1 in a versus match whose player slot still has reserves.
    void makeVersusSoldier(ObjH& h) {
        Data::Global::vsMode = true;
        h.isSoldier = true;
        h.team = 1;
        // One slot serves every soldier of a test, so reserves changed through one are changed for
        // all, and each call here puts them back to 3.
        h.ml = &slot_;
        h.ml->reserved_remain = 3;
    }

    NetworkData::ManList slot_;
};

TEST_F(DeathTest, ACharacterWithFallActionsFallsLiesAndDiesWithItsClones) {
    ObjH& h = mortal();
    ObjH& falling = mortal();
    ObjH& lyingClone = mortal();
    falling.cloneParent = &h;
    lyingClone.cloneParent = &h;
    lyingClone.SetA(C::_nor, C::_hurt, C::_lie);
    h.hp = -3;
    checkHP0(h);
    EXPECT_EQ(h.hp, 0);
    EXPECT_EQ((Step{h.ati, h.ai}), (Step{C::_hurt, C::_fall1}));
    const std::vector<Step> down{{C::_hurt, C::_fall1}, {C::_hurt, C::_lie}};
    // The character dies standing at y = 0, so the first airborne tick already carries it below
    // the ground and it lies down at once.
    EXPECT_EQ(run(h, 1), down);
    tick(h);
    EXPECT_EQ(h.dieCounter, 119);
    EXPECT_TRUE(h.die);
    EXPECT_EQ(h.mp, 0);
    EXPECT_EQ(h.st, 0);
    // The clones outlive the first lying tick and die on the next, when the counter reaches 120.
    // They are not ticked in this test, so the HP, action and speed checked below were all given
    // to them by the handler of h.
    EXPECT_EQ(falling.hp, 100);
    tick(h);
    EXPECT_EQ(h.dieCounter, 120);
    EXPECT_EQ(h.invC, -29);  // -30, then the tick's countdown
    EXPECT_EQ(falling.hp, 0);
    EXPECT_EQ((Step{falling.ati, falling.ai}), (Step{C::_hurt, C::_fall1}));
    EXPECT_EQ(falling.vy, -30);
    EXPECT_EQ(lyingClone.hp, 0);
    EXPECT_EQ((Step{lyingClone.ati, lyingClone.ai}), (Step{C::_hurt, C::_lie}));
    EXPECT_EQ(lyingClone.vy, 0);
    // The dead never get up: they keep the last lying frame.
    EXPECT_EQ(run(h, 30), (std::vector<Step>{{C::_hurt, C::_lie}}));
    // Index 3 is the second lying frame. The counter goes on by one a tick meanwhile, 120 + 30 =
    // 150.
    EXPECT_EQ(h.fi, 3);
    EXPECT_EQ(h.dieCounter, 150);
}

TEST_F(DeathTest, ACharacterWithoutFallActionsLiesAndCountsUntilTheLastLyingFrame) {
    ObjH& h = mortal(false);
    h.hp = 0;
    checkHP0(h);
    EXPECT_EQ((Step{h.ati, h.ai}), (Step{C::_hurt, C::_lie}));
    // The three ticks of the first lying frame count 1, 2, 3. The first tick on the last frame
    // jumps to 119, and counting goes on from there.
    const int want[] = {1, 2, 3, 119, 120, 121};
    for (int counter : want) {
        tick(h);
        EXPECT_EQ(h.dieCounter, counter);
    }
}

TEST_F(DeathTest, AnIceArmouredCharacterShattersOnce) {
    ObjH& h = mortal();
    h.sfxGuard = World::sfxTypeIceGuard;
    h.SetA(C::_nor, C::_hurt, C::_lie);
    h.hp = 0;
    // The two lists are added up, so the count holds whichever of them the pieces join. It is
    // taken before the tick that shatters the character.
    const std::size_t before = world.objT.size() + world.objZ.size();
    tick(h);
    EXPECT_EQ(h.dieCounter, 151);
    const std::size_t pieces = world.objT.size() + world.objZ.size() - before;
    EXPECT_GT(pieces, 0U);
    for (int k = 0; k < 5; ++k) tick(h);
    EXPECT_EQ(h.dieCounter, 156);
    EXPECT_EQ(world.objT.size() + world.objZ.size() - before, pieces);
}

TEST_F(DeathTest, VersusSoldiersOfATeamAreQueued24TicksApartOncePerDeath) {
    world.clock = 500;
    ObjH& a = mortal(false);
    ObjH& b = mortal(false);
    for (ObjH* h : {&a, &b}) {
        makeVersusSoldier(*h);
        h->hp = 0;
        checkHP0(*h);
    }
    // Both die on the same tick.
    a.CallHandler();
    b.CallHandler();
    // Calling the handlers directly leaves the clock at 500 for both. The first soldier gets 500 +
    // 24, the second queues 24 behind it, and the team's entry keeps the latest time given out.
    EXPECT_EQ(a.rebornTime, 524);
    EXPECT_EQ(b.rebornTime, 548);
    EXPECT_EQ(world.rebornQueueTime[1], 548);
    // Lying dead for several ticks before the last lying frame takes no further places.
    for (int k = 0; k < 8; ++k) tick(a);
    EXPECT_GE(a.dieCounter, 120);
    EXPECT_EQ(a.rebornTime, 524);
    EXPECT_EQ(world.rebornQueueTime[1], 548);
}

TEST_F(DeathTest, NoReSpawnPlaceWithoutReservesOrOnceAResultIsPending) {
    for (const bool pendingWin : {false, true}) {
        SCOPED_TRACE(pendingWin ? "result pending" : "no reserves");
        world.clock = 500;
        // The cases share one world, so the queue is emptied before each and a place taken in one
        // case cannot show up in the next.
        world.rebornQueueTime = {};
        ObjH& h = mortal();
        makeVersusSoldier(h);
        if (pendingWin)
            world.winWaitC = 30;
        else
            h.ml->reserved_remain = 0;
        h.hp = 0;
        checkHP0(h);
        // One tick falls and three lie, which takes the death counter through 119 and 120 to 121,
        // past the point where a soldier with reserves would have its place.
        for (int k = 0; k < 4; ++k) tick(h);
        EXPECT_EQ(h.rebornTime, 0);
        EXPECT_EQ(world.rebornQueueTime[1], 0);
        world.winWaitC = 0;
    }
}

// ---- Mounts -------------------------------------------------------------------------------------

TEST_F(DeathTest, AMountWithNoHPLeftCollapsesAndLeavesTheObjectList) {
    struct Case {
        bool story;
        const char* id;
        bool owned;
        bool fightsOn;
    };
    // A mount fights on when three things hold together: story mode, an owner, and one of the two
    // monster ids. Each of the other rows breaks one of them. Either way it collapses into the
    // roll, loses its rider and has its speed and keys cleared. One that fights on becomes a HUMAN
    // with full HP and its sprite's name, and the others die and leave the list.
    const Case cases[] = {
        {true, "horse_monster", true, true},   {true, "horse_triceratops", true, true},
        {false, "horse_monster", true, false}, {true, "horse_monster", false, false},
        {true, "horse", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " story " << c.story << " owned " << c.owned);
        Data::Global::storyMode = c.story;
        ObjH& owner = mortal();
        ObjH& mount = lier(-1, mortalSprite(true, Spt::HORSE, c.id));
        mount.type = Spt::HORSE;
        mount.rod = &owner;
        mount.vx = 5;
        mount.pR = true;
        mount.keyS2 = "rr";
        if (c.owned) mount.horseOwner = &owner;
        mount.hp = -1;
        checkHP0(mount);
        EXPECT_EQ((Step{mount.ati, mount.ai}), (Step{C::_basic, C::_roll}));
        EXPECT_EQ(mount.rod, nullptr);
        EXPECT_EQ(mount.vx, 0);
        EXPECT_FALSE(mount.pR);
        EXPECT_EQ(mount.keyS2, "");
        const bool listed = std::find(world.obj.begin(), world.obj.end(), &mount) != world.obj.end();
        EXPECT_EQ(listed, c.fightsOn);
        EXPECT_EQ(mount.die, !c.fightsOn);
        EXPECT_EQ(mount.type, c.fightsOn ? Spt::HUMAN : Spt::HORSE);
        EXPECT_EQ(mount.hp, c.fightsOn ? 100 : 0);
        if (c.fightsOn) {
            EXPECT_EQ(mount.displayName, "Beast");
        }
    }
}

TEST_F(DeathTest, ADeadMountStillAroundRunsOff) {
    ObjH& owner = mortal();
    ObjH& mount = lier(-1, mortalSprite(true, Spt::HORSE));
    mount.type = Spt::HORSE;
    mount.die = true;
    mount.hp = 0;
    mount.rod = &owner;
    // With die already set the mount is not collapsed again: it drops its rider and runs away
    // under a protection of -50. mortalSprite includes a run for this.
    checkHP0(mount);
    EXPECT_EQ((Step{mount.ati, mount.ai}), (Step{C::_nor, C::_run}));
    EXPECT_EQ(mount.invC, -50);
    EXPECT_EQ(mount.rod, nullptr);
}

TEST_F(DeathTest, AReSpawnedMountComesBackBeneathItsOwnerWhoClimbsOn) {
    ObjH& owner = mortal();
    ObjH& mount = lier(-1, mortalSprite(true, Spt::HORSE));
    mount.horseOwner = &owner;
    mount.type = Spt::HORSE;
    mount.hp = 0;
    mount.mMp = 40;
    // The mount has to die first, which takes it off the object list. The count of one further
    // down then shows that coming back puts it there again, and once.
    checkHP0(mount);
    ASSERT_TRUE(mount.die);
    owner.x = 812.75;
    owner.z = 455.5;
    owner.y = -12.5;
    owner.facing = 1;
    owner.team = 2;
    mount.dieCounter = 160;
    mount.HorseRebornBeneathOwner();
    EXPECT_EQ(mount.x, 812.75);
    EXPECT_EQ(mount.z, 455.5);
    EXPECT_EQ(mount.y, -12.5);
    // The integer position is cut towards zero, not rounded down: 812.75 gives 812 and -12.5 gives
    // -12.
    EXPECT_EQ(mount.ix, 812);
    EXPECT_EQ(mount.iz, 455);
    EXPECT_EQ(mount.iy, -12);
    EXPECT_EQ(mount.facing, 1);
    EXPECT_EQ(mount.invC, -30);
    EXPECT_EQ(mount.hp, mount.mHp);
    EXPECT_EQ(mount.mp, 40);
    EXPECT_EQ(mount.st, mount.mSt);
    EXPECT_FALSE(mount.die);
    EXPECT_EQ(mount.dieCounter, 0);
    EXPECT_EQ(mount.team, 2);
    EXPECT_EQ(mount.aTeam, 2);
    // Both ends of the link are set, the mount's rider and the rider's mount. The actions are
    // already taken when the call returns, since nothing ticks either character afterwards.
    EXPECT_EQ(mount.rod, &owner);
    EXPECT_EQ(owner.rid, &mount);
    EXPECT_EQ(std::count(world.obj.begin(), world.obj.end(), &mount), 1);
    EXPECT_EQ((Step{mount.ati, mount.ai}), (Step{C::_basic, C::_stand}));
    EXPECT_EQ(owner.agi, C::_rid);
    EXPECT_EQ((Step{owner.ati, owner.ai}), (Step{C::_basic, C::_rid_get_on}));
}

}  // namespace
}  // namespace battle_objects

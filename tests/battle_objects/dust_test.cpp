// Dust and burn smoke: how often a character makes a puff, where the puffs land and how many draws
// of the shared random table they take.
#include <functional>
#include <string>
#include <vector>

#include "Game/characters/ObjH.h"
#include "battle_objects/BattleFixture.h"

namespace battle_objects {
namespace {

constexpr int kDustF = 5;
constexpr int kSmokeF = 7;

struct Puff {
    int fi, x, z, y;
    bool operator==(const Puff&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Puff& p) {
    return os << "{fi " << p.fi << ", x " << p.x << ", z " << p.z << ", y " << p.y << "}";
}

class DustTest : public BattleTest {
  protected:
    void SetUp() override {
        BattleTest::SetUp();
        savedTable_ = Data::Global::r;
        savedRp_ = Data::Global::rp;
        // Draws that are exact in binary, so the expected points need no rounding: the rest of the
        // table is 0.5.
        Data::Global::r.assign(Data::Global::randomTableSize, 0.5);
        Data::Global::r[0] = 0.25;
        Data::Global::r[1] = 0.5;
        Data::Global::r[2] = 0.75;
        Data::Global::r[3] = 0.0;
        Data::Global::rp = 0;
        World::dustF = kDustF;
        World::burnSmokeF = kSmokeF;
        world.clock = 1;
    }
    void TearDown() override {
        Data::Global::r = savedTable_;
        Data::Global::rp = savedRp_;
        World::dustF = 0;
        World::burnSmokeF = 0;
        BattleTest::TearDown();
    }

    // A character at (100, 20) standing 40 above ground 0, moving by (4.25, -3, 1.5) per tick.
    ObjH& character(int facing = 0) {
        ObjH& h = world.NewObjH("h", standardSprite());
        h.ix = 100;
        h.iy = -40;
        h.iz = 20;
        h.landY = 0;
        h.vx = 4.25;
        h.vy = -3;
        h.vz = 1.5;
        h.facing = facing;
        return h;
    }

    // The puffs made so far, in order; every one is drawn facing right in depth order.
    std::vector<Puff> puffs() const {
        std::vector<Puff> out;
        for (const Obj* e : world.objZ) {
            EXPECT_EQ(e->facing, 0);
            out.push_back(Puff{e->fi, e->ix, e->iz, e->iy});
        }
        EXPECT_TRUE(world.objT.empty());
        return out;
    }

  private:
    std::vector<double> savedTable_;
    int savedRp_ = 0;
};

TEST_F(DustTest, SteadyDustMakesOnePuffEveryNinthTick) {
    ObjH& h = character(1);
    std::vector<int> puffTicks;
    for (int k = 0; k < 18; ++k, ++world.clock) {
        const std::size_t before = world.objZ.size();
        h.MakeDust();
        if (world.objZ.size() != before) puffTicks.push_back(world.clock);
    }
    EXPECT_EQ(puffTicks, (std::vector<int>{9, 18}));
    EXPECT_EQ(h.dust, 0);
    EXPECT_EQ(h.lastDustTime, 18);
    EXPECT_EQ(puffs(), (std::vector<Puff>{{kDustF, 100, 22, 0}, {kDustF, 100, 22, 0}}));
    EXPECT_EQ(Data::Global::rp, 0);  // dust takes no draws
}

TEST_F(DustTest, AtMostOneDustPuffPerTick) {
    ObjH& h = character();
    h.MakeDustNow();
    h.MakeDustNow();  // a second request in the same tick, e.g. a launch after a frame impulse
    EXPECT_EQ(world.objZ.size(), 1u);

    // Steady dust whose ninth call falls in the tick of a puff waits for the next tick.
    for (int k = 0; k < ObjH::dustLimit + 1; ++k) h.MakeDust();
    EXPECT_EQ(world.objZ.size(), 1u);
    EXPECT_EQ(h.dust, ObjH::dustLimit + 1);
    ++world.clock;
    h.MakeDust();
    EXPECT_EQ(world.objZ.size(), 2u);
    EXPECT_EQ(h.dust, 0);

    // A launch resets the steady count.
    ++world.clock;
    for (int k = 0; k < 5; ++k, ++world.clock) h.MakeDust();
    h.MakeDustNow();
    EXPECT_EQ(h.dust, 0);
    EXPECT_EQ(world.objZ.size(), 3u);
}

TEST_F(DustTest, WithoutSteadyDustLaunchesAndLandingsStillMakeDust) {
    ObjH& h = character();
    h.disableDust = true;
    for (int k = 0; k < 20; ++k, ++world.clock) h.MakeDust();
    EXPECT_TRUE(world.objZ.empty());
    EXPECT_EQ(h.dust, 0);
    h.MakeDustNow();
    EXPECT_EQ(puffs(), (std::vector<Puff>{{kDustF, 100, 22, 0}}));
}

TEST_F(DustTest, DinoDustIsThreePuffsOnTheGroundOncePerTick) {
    ObjH& h = character();
    h.MakeDinoDust();
    h.MakeDinoDust();
    EXPECT_EQ(puffs(), (std::vector<Puff>{{kDustF, 100, 22, 0}, {kDustF, 20, 22, 0}, {kDustF, 180, 22, 0}}));
    EXPECT_EQ(h.lastDustTime, world.clock);
}

TEST_F(DustTest, SteadySmokeEveryThirdTickAndNeverForSoldiers) {
    ObjH& h = character();
    std::vector<int> puffTicks;
    for (int k = 0; k < 9; ++k, ++world.clock) {
        const std::size_t before = world.objZ.size();
        h.MakeBurnSmoke();
        if (world.objZ.size() != before) puffTicks.push_back(world.clock);
    }
    EXPECT_EQ(puffTicks, (std::vector<int>{3, 6, 9}));
    EXPECT_EQ(Data::Global::rp, 6);  // two draws per puff
    // The first puff: 35 right of the next position, scattered by r1 0.25 (-30) and r2 0.5 (0).
    ASSERT_FALSE(world.objZ.empty());
    EXPECT_EQ(puffs().front(), (Puff{kSmokeF, 109, 23, -43}));

    // Smoke and steady dust share one counter.
    ObjH& s = character();
    s.dust = ObjH::smokeLimit;
    s.MakeDust();
    EXPECT_EQ(s.dust, ObjH::smokeLimit + 1);

    ObjH& soldier = character();
    soldier.isSoldier = true;
    soldier.dust = 4;
    const std::size_t before = world.objZ.size();
    for (int k = 0; k < 9; ++k, ++world.clock) {
        soldier.MakeBurnSmoke();
        soldier.MakeBurnSmoke3();
    }
    EXPECT_EQ(world.objZ.size(), before);
    EXPECT_EQ(Data::Global::rp, 6);
    EXPECT_EQ(soldier.dust, 4);
    soldier.MakeBurnSmoke3Land();  // still puts out its count
    EXPECT_EQ(soldier.dust, 0);
    EXPECT_EQ(world.objZ.size(), before);
}

// Bursts from the draws 0.25, 0.5, 0.75, 0 (scatter -15, 0, +15, -30), at depth 20 + 1.5 + 2.
TEST_F(DustTest, SmokeBurstsLieAroundTheCharacter) {
    struct Case {
        std::string what;
        std::function<void(ObjH&)> make;
        int facing;
        std::vector<Puff> want;
    };
    const std::vector<Case> cases = {
        // Around the next position 104.25: right and left at 75 above, the top at 150 above iy.
        {"burst",
         [](ObjH& h) { h.MakeBurnSmoke3(); },
         0,
         {{kSmokeF, 149, 23, -115}, {kSmokeF, 104, 23, -190}, {kSmokeF, 59, 23, -115}}},
        // Around 108.5, two moves ahead, measured from the ground; the last one 120 behind.
        {"landing facing right",
         [](ObjH& h) { h.MakeBurnSmoke3Land(); },
         0,
         {{kSmokeF, 153, 23, -75},
          {kSmokeF, 48, 23, -75},
          {kSmokeF, 123, 23, -100},
          {kSmokeF, -41, 23, -100}}},
        {"landing facing left",
         [](ObjH& h) { h.MakeBurnSmoke3Land(); },
         1,
         {{kSmokeF, 153, 23, -75},
          {kSmokeF, 48, 23, -75},
          {kSmokeF, 123, 23, -100},
          {kSmokeF, 198, 23, -100}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world.objZ.clear();
        Data::Global::rp = 0;
        ObjH& h = character(c.facing);
        h.dust = 2;
        c.make(h);
        EXPECT_EQ(puffs(), c.want);
        EXPECT_EQ(Data::Global::rp, static_cast<int>(c.want.size()));  // one draw per puff
        EXPECT_EQ(h.dust, 0);
    }
}

TEST_F(DustTest, PuffsGoWhereTheDrawingSettingsSay) {
    World::dustZ = false;
    ObjH& h = character();
    h.MakeDustNow();
    h.MakeBurnSmoke3();
    World::dustZ = true;
    EXPECT_TRUE(world.objZ.empty());
    ASSERT_EQ(world.objT.size(), 4u);
    EXPECT_EQ(world.objT[0]->fi, kDustF);
    EXPECT_EQ(world.objT[3]->fi, kSmokeF);
}

}  // namespace
}  // namespace battle_objects

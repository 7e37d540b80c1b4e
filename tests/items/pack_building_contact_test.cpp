// The content pack's mines and camps among fighters, through the world's own tick: a hero who keeps
// walking into one is led round it and does not shove it across the stage, and a hero who strikes it
// from its middle, a little off its line in depth (where soldiers who come to take it end up), wears
// it down.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "Data/GameContent.h"
#include "Game/C.h"
#include "Game/items/ObjI.h"
#include "battle_duel/DuelWorld.h"
#include "battle_objects/BattleFixture.h"

namespace items {
namespace {

using Data::GameContent;
using Data::Global;
using Game::C;
using Game::ObjH;
using Game::ObjI;
using Game::World;

class PackBuildingContactTest : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        battle_objects::resetStatics();
        hero = GameContent::heroId(1);
        stage = battle_duel::loadPack({hero, GameContent::heroId(2), "global", "item"});
        ASSERT_NE(stage, nullptr);
        Global::GenerateIteHash();
        battle_duel::seedTable(3);
        World::dig6 = 0;
    }
    void TearDown() override {
        ObjH::wobj = nullptr;
        ObjH::wobjZ = nullptr;
        Global::iteHash.clear();
        testsupport::resetLoadedData();
        battle_objects::resetStatics();
    }

    // The building, ownerless as a stage puts it, between the two heroes; both heroes are played by
    // keys (nobody else moves), and the second waits far off.
    ObjI& building(battle_duel::Duel& d) {
        d.b->x = d.world.right - 100;
        ObjI* b = d.world.AddObjI(Global::iteHash.at(GetParam()), C::_sky, d.world.right / 2,
                                  static_cast<int>(d.world.topy2) + 300, 0, 0, -1);
        EXPECT_NE(b, nullptr);
        b->bt_team = -1;
        return *b;
    }

    static void place(Game::Obj& o, double x, double z) {
        o.x = x;
        o.z = z;
        o.ix = static_cast<int>(x);
        o.iz = static_cast<int>(z);
    }

    std::string hero;
    std::shared_ptr<Data::Bg> stage;
};

TEST_P(PackBuildingContactTest, AHeroWalkingIntoItDoesNotShoveItAside) {
    battle_duel::Duel d(stage, hero, GameContent::heroId(2), 0, 1);
    ObjI& b = building(d);
    const double x0 = b.x, z0 = b.z;
    place(*d.a, b.x - 500, b.z);
    d.feed(*d.a, "", C::_kR);
    double closest = 1e9;
    for (int t = 0; t < 300; ++t) {
        d.tick();
        if (std::abs(d.a->x - b.x) < 50) closest = std::min(closest, std::abs(d.a->z - b.z));
    }
    EXPECT_LT(std::abs(b.x - x0), 1.0) << "the building was shoved across";
    EXPECT_LT(std::abs(b.z - z0), 1.0);
    // The building stands fast; the hero is led round it.
    EXPECT_GT(d.a->x, b.x + 100);
    EXPECT_GE(closest, 60) << "the hero walked through it";
}

TEST_P(PackBuildingContactTest, AHeroStrikingItFromItsMiddleWearsItDown) {
    battle_duel::Duel d(stage, hero, GameContent::heroId(2), 0, 1);
    ObjI& b = building(d);
    place(*d.a, b.x, b.z + 45);
    d.a->facing = 1;
    for (int t = 0; t < 240; ++t) {
        if (t % 12 == 0) d.feed(*d.a, "a", 0);
        d.tick();
    }
    EXPECT_LT(b.dura, b.dura0) << "no stroke reached it";
}

INSTANTIATE_TEST_SUITE_P(Buildings, PackBuildingContactTest, ::testing::Values("goldmine", "camp"));

}  // namespace
}  // namespace items

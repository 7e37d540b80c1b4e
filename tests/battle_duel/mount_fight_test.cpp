// The content pack's two story beasts in a fight, through the world's own tick: a hero riding one
// against a hero on foot, and the beast that fights on by itself once its rider is thrown, both under
// computer control. Every action the battle asks of the beast is in the pack: the fight writes no
// "is null" or "undefined" line about a missing action of the beast to the debug log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Data/GameContent.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "battle_duel/DuelWorld.h"
#include "battle_objects/BattleFixture.h"
#include "rt/system/Log.h"

namespace battle_duel {
namespace {

using Data::GameContent;
using Game::C;

// The lines of the debug log that name an action the sprite of that name lacks.
std::vector<std::string> missingActions(const rt::Log::Capture& log, const std::string& sprite) {
    std::vector<std::string> out;
    for (const std::string& line : log.lines())
        if (line.find(" is null in spt " + sprite + ".") != std::string::npos ||
            line.find(" undefined in spt " + sprite + ".") != std::string::npos)
            out.push_back(line);
    return out;
}

struct Beast {
    const char* mount;
    int rider;  // the hero who rides it in the roster
};

class MountFightTest : public ::testing::TestWithParam<Beast> {
  protected:
    void SetUp() override {
        battle_objects::resetStatics();
        rider = GameContent::heroId(GetParam().rider);
        foe = GameContent::heroId(1);
        stage = loadPack({rider, foe, GetParam().mount, "global", "item"});
        ASSERT_NE(stage, nullptr);
        ObjH::diff = 2;
        ObjH::diff01 = 0.2;
        ObjH::diff02 = 0.4;
        ObjH::diff30_add1 = 61;
    }
    void TearDown() override {
        ObjH::wobj = nullptr;
        ObjH::wobjZ = nullptr;
        ObjH::diff = 0;
        ObjH::diff01 = ObjH::diff02 = ObjH::diff30_add1 = 0;
        Global::storyMode = false;
        testsupport::resetLoadedData();
        battle_objects::resetStatics();
    }

    // The rider gets on the beast where it stands, as a story's scene seats a rider.
    ObjH* seat(Duel& d) {
        ObjH* beast = d.world.CreateObjH(GetParam().mount, d.a->team, -1, -1, static_cast<int>(d.a->x),
                                         static_cast<int>(d.a->z), 0, "");
        if (!beast) return nullptr;
        beast->y = beast->landY - beast->foot;
        d.a->rid = beast;
        beast->rod = d.a;
        beast->team = beast->aTeam = d.a->team;
        d.a->ownHorse = beast;
        beast->horseOwner = d.a;
        d.a->SetA(C::_rid, C::_basic, C::_stand);
        return beast;
    }

    std::string rider, foe;
    std::shared_ptr<Data::Bg> stage;
};

TEST_P(MountFightTest, TheRiddenBeastAndTheBeastOnItsOwnFindEveryActionTheyAreGiven) {
    Global::storyMode = true;
    for (int seed : {11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22}) {
        seedTable(seed);
        Duel d(stage, rider, foe);
        ObjH* beast = seat(d);
        ASSERT_NE(beast, nullptr);
        rt::Log::Capture log;
        // The foe stands up to it all along.
        auto tick = [&d] {
            if (d.b->hp < d.b->mHp / 2) d.b->hp = d.b->mHp;
            d.tick();
        };
        // Ridden into the fight.
        for (int t = 0; t < 1500; ++t) tick();
        // The rider is thrown (the beast's own fall throws it off) and the beast fights on by itself.
        if (beast->rod) beast->rod->rid = nullptr;
        beast->rod = nullptr;
        d.a->SetA(C::_nor, C::_basic, C::_stand);
        beast->hp = 0;
        bool onItsOwn = false;
        for (int t = 0; t < 2500; ++t) {
            tick();
            onItsOwn = onItsOwn || beast->type == Data::Spt::HUMAN;
        }
        EXPECT_TRUE(onItsOwn) << "the thrown beast did not fight on, seed " << seed;
        EXPECT_EQ(missingActions(log, beast->spt->name), std::vector<std::string>{}) << "seed " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(Beasts, MountFightTest,
                         ::testing::Values(Beast{"horse_monster", 15}, Beast{"horse_triceratops", 17}),
                         [](const auto& info) { return std::string(info.param.mount); });

}  // namespace
}  // namespace battle_duel

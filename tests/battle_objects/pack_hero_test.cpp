// A hero of the generated content pack, driven by keys tick by tick: the moves the handlers select
// exist in the pack's sprite and chain the way a player sees them.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>

#include "Data/Attack.h"
#include "Data/DataFile.h"
#include "Data/GameContent.h"
#include "Data/Global.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "battle_objects/BattleFixture.h"
#include "battle_objects/TickDriver.h"
#include "support/LoadedData.h"

namespace battle_objects {
namespace {

namespace fs = std::filesystem;
using Data::DataFile;
using Data::GameContent;
using Data::Global;
using Data::Spt;
using Game::C;

const fs::path kHeroPack = fs::path(TOLLVANE_BINARY_DIR) / "content";

class PackHero : public BattleTest {
  protected:
    void SetUp() override {
        BattleTest::SetUp();
        testsupport::resetLoadedData();
        rt::ByteArray global = DataFile::ReadFile(kHeroPack / GameContent::kGlobalDatPath);
        Global::LoadGlobalDatFromCompressedBytes(global);
        Spt::RegisterRequiredClasses();
        const std::string rel = GameContent::sptPath(GameContent::heroId(1));
        rt::ByteArray bytes = DataFile::ReadFile(kHeroPack / rel);
        spt = Spt::LoadFromCompressedBytes(bytes, rel);
    }
    void TearDown() override {
        testsupport::resetLoadedData();
        BattleTest::TearDown();
    }

    // The hero standing on the ground, in a player's hands.
    ObjH& hero() {
        ObjH& h = world.NewObjH("hero", spt, "hero", 1, 0);
        h.landY = 300;
        h.y = h.landY - h.foot;
        h.SetA(C::_nor, C::_basic, C::_stand);
        h.Obj::Run();
        return h;
    }

    // The actions entered, in order, without repeats.
    static std::vector<std::string> entered(const Driver& d) {
        std::vector<std::string> out;
        for (const std::string& a : d.trace)
            if (out.empty() || out.back() != a) out.push_back(a);
        return out;
    }
    // True when want appears in got in this order (other actions may come between).
    static bool inOrder(const std::vector<std::string>& got, std::initializer_list<const char*> want) {
        auto it = got.begin();
        for (const char* w : want) {
            it = std::find(it, got.end(), w);
            if (it == got.end()) return false;
            ++it;
        }
        return true;
    }
    static std::string show(const std::vector<std::string>& v) {
        std::string s;
        for (const auto& a : v) s += (s.empty() ? "" : " ") + a;
        return s;
    }

    std::shared_ptr<Spt> spt;
};

TEST_F(PackHero, RunsJumpsAndComesBackToStand) {
    struct Step {
        const char* keys;  // keys pressed in the tick
        int held;          // key bits held in it
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::initializer_list<const char*> want;
    };
    const Case cases[] = {
        {"a double tap runs, the back key stops",
         {{"r", 0}, {"r", 0}, {"", 0}, {"", 0}, {"", C::_kL}},
         {"RUN", "RUN_STOP", "STAND"}},
        {"jump and land", {{"j", 0}}, {"JUMP_START", "JUMP", "JUMP_LAND", "STAND"}},
        {"a held direction walks, letting go stands",
         {{"", C::_kR}, {"", C::_kR}, {"", C::_kR}},
         {"WALK", "STAND"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ObjH& h = hero();
        Driver d{world, h};
        for (const Step& step : c.steps) {
            d.held = step.held;
            d.tick(step.keys);
        }
        d.held = 0;
        d.ticks(80);
        const auto got = entered(d);
        EXPECT_TRUE(inOrder(got, c.want)) << show(got);
        world.Delete(h);
    }
}

TEST_F(PackHero, TheAttackKeyStartsTheFirstHitAndTheHeroRecovers) {
    ObjH& h = hero();
    Driver d{world, h};
    d.tick("a");
    d.ticks(60);
    const auto got = entered(d);
    EXPECT_TRUE(inOrder(got, {"ATTACK1", "STAND"})) << show(got);
}

TEST_F(PackHero, AKnockDownEndsLyingAndGettingUp) {
    ObjH& h = hero();
    h.ToActionFall(C::_fall1);  // a strong hit knocks the hero up and over
    ASSERT_EQ(h.a->name, "FALL1");
    h.vy = -10;
    h.y -= 1;
    Driver d{world, h};
    d.ticks(300);
    const auto got = entered(d);
    EXPECT_TRUE(inOrder(got, {"FALL2", "LIE", "GETUP", "STAND"})) << show(got);
}

// The guard key held puts the hero behind his crossed arms, which guard against blows from the front
// (any guard value turns a blow into a guarded one, a tenth of its harm) and not from behind.
TEST_F(PackHero, TheGuardKeyHeldGuardsAgainstBlowsFromTheFrontOnly) {
    ObjH& h = hero();
    h.CalcGuard();
    EXPECT_EQ(h.g0, 0) << "standing unguarded";
    Driver d{world, h};
    d.held = C::_kG;
    d.ticks(10);
    ASSERT_EQ(h.agi, C::_gua);
    h.CalcGuard();
    EXPECT_GT(h.g0, 0) << h.a->name;
    EXPECT_EQ(h.g1, 0) << h.a->name;
}

// A fighter kneeling for help joins the hero who walks up to him: his held-out hand reaches the
// hero's body whether the hero stands on his line in depth or a step before or behind it, and not a
// hero passing far in front of him or beside him out of reach.
TEST_F(PackHero, AFighterKneelingForHelpReachesTheHeroWhoWalksUpToHim) {
    ObjH& help = world.NewObjH("help", spt, "help", 0, -1);
    help.aTeam = 1;
    help.landY = 300;
    help.y = help.landY - help.foot;
    help.x = 1000;
    help.z = 900;
    help.SetA(C::_nor, C::_basic, C::_kneel);
    Driver kneel{world, help};
    kneel.ticks(60);  // down on his knees, holding out his hand
    ASSERT_EQ(help.a->name, "KNEEL");
    ObjH& h = hero();
    h.team = h.aTeam = 0;  // the player's hero
    struct Case {
        double dx, dz;
        bool joins;
    } cases[] = {{60, 0, true},    {60, 60, true},   {60, -60, true},   {40, 120, true},
                 {40, -120, true}, {60, 300, false}, {60, -300, false}, {400, 0, false}};
    for (const Case& c : cases) {
        h.x = help.x + c.dx;
        h.z = help.z + c.dz;
        h.facing = 1;
        for (ObjH* o : {&help, &h}) {
            o->ix = static_cast<int>(o->x);
            o->iy = static_cast<int>(o->y);
            o->iz = static_cast<int>(o->z);
            o->aList.clear();
            o->aedList.clear();
        }
        world.CheckAttackBody(h, help);
        bool hired = false;
        for (const auto& a : help.aList)
            if (a.o == &h && a.a1 >= 0 && static_cast<std::size_t>(a.a1) < Global::attack.size() &&
                Global::attack[static_cast<std::size_t>(a.a1)]->effect == Data::Attack::effectBeHired)
                hired = true;
        EXPECT_EQ(hired, c.joins) << "hero " << c.dx << " across and " << c.dz << " in depth from him";
    }
}

}  // namespace
}  // namespace battle_objects

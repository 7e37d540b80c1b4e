// The test player at the army battle's hire bar. The bar holds a button for each kind the side can
// hire and then the auto-hire toggle; the side's hero troops come after those kinds in its troop list
// but have no button. When a hero has spent all his lives, a tap meant for him would land on the
// toggle and switch automatic hiring off, for the rest of the battle and for the battles after it.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "BattleLoopDriver.h"
#include "BattleSimOptions.h"
#include "Data/Bt_troop.h"
#include "Game/C.h"
#include "Game/world/World.h"
#include "TestPlayer.h"

namespace {

namespace fs = std::filesystem;
using Game::World;

TEST(ArmyHireBar, TheTestPlayerLeavesAutomaticHiringOnWhenAHeroHasNoLivesLeft) {
    const std::string save = (fs::path(TOLLVANE_FIXTURES_DIR) / "e2e_saves" / "after_three_duels").string();
    const std::string content = (fs::path(TOLLVANE_BINARY_DIR) / "content").string();
    const auto options = battlesim::BattleSimOptions::parse({"--mode", "battle", "--act", "0", "--stage", "0",
                                                             "--seed", "3", "--save", save, "--content-dir",
                                                             content, "--loop", "--ticks", "600"});
    World::bt_autohire = true;
    testplay::TestPlayer player(3);
    battlesim::BattleLoopDriver driver(options);
    driver.setPlayer([&player](rt::InputRouter& input, const Tollvane_fla::MainTimeline& game) {
        player.play(input, game);
    });
    // Once the battle is under way, every hero of the player's side has spent his lives, and the
    // money would pay for a refill.
    int heroTroops = 0, framesOff = 0;
    driver.setWatcher([&heroTroops, &framesOff](const Tollvane_fla::MainTimeline&) {
        if (!World::bt_autohire) ++framesOff;
        if (World::bt_troop.empty() || World::bt_money.empty()) return;
        for (const auto& t : World::bt_troop[0]) {
            if (!t || t->troop_type != Game::C::_troopType_hero) continue;
            if (t->num + t->reserved != 0) ++heroTroops;
            t->num = 0;
            t->reserved = 0;
        }
        World::bt_money[0] = 1000;
    });
    std::ostringstream out, err;
    ASSERT_EQ(driver.run(out, err), 0) << err.str();
    ASSERT_GT(heroTroops, 0) << "the battle has no hero troop on the player's side";
    EXPECT_EQ(framesOff, 0) << "a tap for a hero troop switched automatic hiring off";
    EXPECT_TRUE(World::bt_autohire);
}

}  // namespace

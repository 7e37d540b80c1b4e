// The HUD of a crowded army battle stays over the fighters. A frame of such a battle places more
// pictures than the battle's main picture pool was made with, so the pool grows while it is drawn; the
// pictures it grows by must go under the overlay pool (the mini-map, the hire bar) and the HUD's
// texts, as the pool's first pictures do. The HUD itself is partly see-through: the mini-map's ground
// is a light grey veil, the battle log has a dark backing and a hire button the money does not
// reach is faded, so fighters behind them show, darkened.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>

#include "BattleLoopDriver.h"
#include "BattleSimOptions.h"
#include "Data/G.h"
#include "Game/world/World.h"
#include "rt/display/Bitmap.h"
#include "rt/display/DisplayObjectContainer.h"
#include "rt/display/Png.h"
#include "support/Golden.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Data::G;

// Where the two pools lie on the stage: the highest place of a main-pool picture and the lowest of an
// overlay-pool picture (both -1 when a picture is off the stage).
struct PoolPlaces {
    int mainTop = -1, overlayBottom = -1;
    bool allOnStage = true;
};

PoolPlaces poolPlaces() {
    PoolPlaces p;
    if (G::obm.empty() || !G::obm[0] || !G::obm[0]->parent()) return PoolPlaces{-1, -1, false};
    const rt::DisplayObjectContainer* stage = G::obm[0]->parent();
    p.overlayBottom = stage->numChildren();
    for (const auto& b : G::bm) {
        if (!b || b->parent() != stage) {
            p.allOnStage = false;
            continue;
        }
        p.mainTop = std::max(p.mainTop, stage->getChildIndex(b.get()));
    }
    for (const auto& b : G::obm) {
        if (!b || b->parent() != stage) {
            p.allOnStage = false;
            continue;
        }
        p.overlayBottom = std::min(p.overlayBottom, stage->getChildIndex(b.get()));
    }
    return p;
}

TEST(CrowdedArmyBattle, TheHudStaysOverTheFightersWhenThePicturePoolGrows) {
    TempDir dir("crowded_army_hud");
    const std::string content = (fs::path(TOLLVANE_BINARY_DIR) / "content").string();
    constexpr int kShot = 250;
    // The last army battle of the campaign, four armies, every one of them with the money to hire
    // whatever it runs out of: by the picture's frame the field is full.
    const auto options = battlesim::BattleSimOptions::parse(
        {"--mode", "battle", "--act", "6", "--stage", "15", "--seed", "1", "--content-dir", content, "--loop",
         "--frames", std::to_string(kShot), "--shots", (dir / "shots").string(), "--shot-every",
         std::to_string(kShot)});
    battlesim::BattleLoopDriver driver(options);
    int frame = 0, grownFrames = 0, misplacedFrames = 0, placedAtShot = 0;
    driver.setWatcher([&](const Tollvane_fla::MainTimeline&) {
        ++frame;
        for (auto& money : Game::World::bt_money) money = 5000;
        if (frame == kShot) placedAtShot = G::bm_i;
        if (static_cast<int>(G::bm.size()) <= G::bm_len) return;
        ++grownFrames;
        const PoolPlaces p = poolPlaces();
        if (!p.allOnStage || p.mainTop >= p.overlayBottom) ++misplacedFrames;
    });
    std::ostringstream out, err;
    ASSERT_EQ(driver.run(out, err), 0) << err.str();
    ASSERT_GT(grownFrames, 0) << "no frame placed more pictures than the pool was made with";
    EXPECT_EQ(misplacedFrames, 0) << "grown pictures lay over the overlay pool";
    EXPECT_GT(placedAtShot, G::bm_len) << "the pictured frame fills more than the pool's first pictures";

    // The battle screen: fighters under the mini-map, the money, the clock, the log and the hire bar.
    const auto shot =
        rt::Png::readFile((dir / "shots" / ("frame-00" + std::to_string(kShot) + ".png")).string());
    ASSERT_TRUE(shot);
    EXPECT_TRUE(golden::matches(*shot, "battle_loop", "army_crowded_en"));
}

}  // namespace

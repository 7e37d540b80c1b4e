// The soldiers the first two duels set against a new player fight as heroes do: over their heads the
// foe's tag, under their feet an HP bar, and their fall counts as a hero killed on the summary. In a
// duel a soldier gets no markers, so each of these duels has the stage rule that makes its soldier
// count as a hero.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "BattleLoopDriver.h"
#include "BattleSimOptions.h"
#include "Data/G.h"
#include "Data/GamePlay.h"
#include "Data/Global.h"
#include "Game/characters/ObjH.h"
#include "Game/world/World.h"
#include "NetworkData/ManList.h"
#include "rt/display/Bitmap.h"

namespace {

namespace fs = std::filesystem;
using Data::G;
using Data::Global;

struct FirstDuel {
    int stage;
    const char* foe;  // the soldier's sprite id
};

class FirstDuels : public ::testing::TestWithParam<FirstDuel> {};

// Shown pool pictures whose picture is one of the given list's entries at the given indices.
int shownPictures(const std::optional<Data::G::BitmapList>& list, std::initializer_list<std::size_t> at) {
    if (!list) return 0;
    int n = 0;
    for (const auto& b : G::bm) {
        if (!b || !b->visible() || !b->bitmapData()) continue;
        for (std::size_t i : at)
            if (i < list->size() && b->bitmapData() == (*list)[i]) ++n;
    }
    return n;
}

TEST_P(FirstDuels, TheSoldierShowsItsTagAndHpBarAndFallsAsAHero) {
    const FirstDuel duel = GetParam();
    const std::string content = (fs::path(TOLLVANE_BINARY_DIR) / "content").string();
    const auto options = battlesim::BattleSimOptions::parse({"--mode", "duel", "--act", "0", "--stage",
                                                             std::to_string(duel.stage), "--seed", "1",
                                                             "--content-dir", content, "--loop"});
    battlesim::BattleLoopDriver driver(options);
    int framesWithFoe = 0, framesCountedSoldier = 0, framesTagged = 0, framesWithBothBars = 0;
    driver.setWatcher([&](const Tollvane_fla::MainTimeline&) {
        if (!Data::GamePlay::world) return;
        const Game::ObjH* foe = nullptr;
        for (const auto& slot : Global::manlist)
            if (slot && slot->exist && slot->team == 1 && slot->mlo && slot->mlo->spt &&
                slot->mlo->spt->id == duel.foe)
                foe = slot->mlo;
        if (!foe || foe->hp <= 0) return;
        ++framesWithFoe;
        if (foe->isSoldier) ++framesCountedSoldier;
        // A foe's tag, where it stands or pinned to an edge of the screen; and a bar's backing for the
        // player's hero and for the foe.
        if (shownPictures(G::player_label_bmps, {4, 12, 20, 28}) > 0) ++framesTagged;
        if (shownPictures(G::hp_bars_bmps, {9}) == 2) ++framesWithBothBars;
    });
    std::ostringstream out, err;
    ASSERT_EQ(driver.run(out, err), 0) << err.str();
    ASSERT_TRUE(driver.result().summaryReached) << out.str();
    EXPECT_EQ(driver.result().winner, "0") << out.str();
    ASSERT_GT(framesWithFoe, 100);
    EXPECT_EQ(framesCountedSoldier, 0);
    // Most frames: the labels blink while a fighter is down.
    EXPECT_GT(framesTagged, framesWithFoe * 3 / 4);
    EXPECT_GT(framesWithBothBars, framesWithFoe * 3 / 4);

    ASSERT_EQ(Global::summary.size(), 2u);
    const auto& player = Global::summary[0];
    EXPECT_EQ(player.team, 0);
    EXPECT_EQ(player.herokill, 1) << "the soldier's fall counts as a hero killed";
    EXPECT_EQ(player.soldierkill, 0);
}

INSTANTIATE_TEST_SUITE_P(ActOne, FirstDuels,
                         ::testing::Values(FirstDuel{0, "z_axeman"}, FirstDuel{1, "z_wrestler"}),
                         [](const auto& info) { return std::string(info.param.foe).substr(2); });

}  // namespace

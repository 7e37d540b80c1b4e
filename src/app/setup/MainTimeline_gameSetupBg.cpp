// MainTimeline: the stage being prepared, as the set-up screen and the world map name it by
// playing_act, playing_mode and playing_round: the heroes the computer fields there and the
// background the battle is fought on.
#include <algorithm>
#include <cmath>
#include <string>

#include "Data/Global.h"
#include "Game/C.h"
#include "app/shell/MainTimeline.h"
#include "rt/system/Random.h"

namespace Tollvane_fla {

using Data::Global;

void MainTimeline::GenHeroUsedByComputerList() {
    gamesetup_hero_used_by_computer.clear();
    const Data::StageEntry* entry = Global::FindStageEntry(playing_act, playing_mode, playing_round);
    if (!entry) return;  // a stage the table does not hold fields nobody
    for (std::string id : entry->enemy_ids) {
        // "__" and one character after an id name the level it is fielded at.
        if (id.size() >= 5 && id.compare(id.size() - 3, 2, "__") == 0) id.resize(id.size() - 3);
        gamesetup_hero_used_by_computer[id] = true;
    }
}

void MainTimeline::SetPlayingBg() {
    const Data::StageEntry* entry = Global::FindStageEntry(playing_act, playing_mode, playing_round);
    if (!entry || !entry->firstBg()) return;
    Global::playing_bg = *entry->firstBg();
    if (playing_mode != Game::C::mode_training) return;

    // Training draws among the training backgrounds of every act up to this one, avoiding the ones
    // used in recent battles while it can.
    std::vector<std::string> pool;
    for (int a = 0; a <= playing_act && a < static_cast<int>(Global::training_bg.size()); ++a)
        for (const auto& bg : Global::training_bg[static_cast<std::size_t>(a)]) pool.push_back(bg);
    if (pool.empty()) return;
    for (int k = 0; k < 200; ++k) {
        const auto pick =
            static_cast<std::size_t>(std::floor(static_cast<double>(pool.size()) * rt::Random::random()));
        Global::playing_bg = pool[std::min(pick, pool.size() - 1)];
        const int* age = Global::recent_bg.find(Global::playing_bg);
        if (!age || *age <= 0) break;
    }
}

}  // namespace Tollvane_fla

namespace Tollvane_fla {

void MainTimeline::AddRecentBg(const std::string& bg) {
    // How many battles a background stays recent grows with the act: later acts have more to choose.
    static const int kMemory[] = {5, 10, 13, 17, 19, 21};
    const int m = playing_act >= 0 && playing_act < 6 ? kMemory[playing_act] : 22;
    std::vector<std::string> aged;
    for (auto& [id, age] : Global::recent_bg) {
        if (age <= 0) continue;
        if (++age > m) aged.push_back(id);
    }
    for (const auto& id : aged) Global::recent_bg.erase(id);
    Global::recent_bg.set(bg, 1);
}

}  // namespace Tollvane_fla

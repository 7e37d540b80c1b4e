// Global: stage levels and the levels of heroes. Levels are counted in thousandths (1000 is level
// 1). A stage's level is worked out from the player's best heroes the first time it is asked for,
// cached, and afterwards only raised: it never falls more than four levels below the highest level
// worked out since, so old stages keep up with the player.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Data/Global.h"
#include "Game/C.h"
#include "rt/system/Log.h"
#include "rt/value/Number.h"

namespace Data {

namespace {

constexpr int kActs = 40;
constexpr int kModes = 16;
constexpr int kStages = 64;

// The level codes of the owned heroes, highest first.
std::vector<int> ownedCodes() {
    std::vector<int> codes;
    for (const auto& [id, rec] : Global::pow)
        if (rec && rec->i >= 1 && rec->state == "a") codes.push_back(rec->c);
    if (!codes.empty()) Global::SortIntegerArrayDesc(codes, 0, static_cast<int>(codes.size()) - 1);
    return codes;
}

// The cache row of an act and mode, made on demand; true in `made` when it had to be made.
std::vector<int>& cacheRow(int act, int mode, bool& made) {
    auto& acts = Global::stage_lv;
    if (acts.size() <= static_cast<std::size_t>(act)) {
        acts.resize(static_cast<std::size_t>(act) + 1);
        made = true;
    }
    auto& modes = acts[static_cast<std::size_t>(act)];
    if (modes.size() <= static_cast<std::size_t>(mode)) {
        modes.resize(static_cast<std::size_t>(mode) + 1);
        made = true;
    }
    return modes[static_cast<std::size_t>(mode)];
}

int& cacheEntry(std::vector<int>& row, int stage) {
    if (row.size() <= static_cast<std::size_t>(stage)) row.resize(static_cast<std::size_t>(stage) + 1, 0);
    return row[static_cast<std::size_t>(stage)];
}

}  // namespace

int Global::CalcStageLevel(int act, int mode, int stage) {
    const std::vector<int> codes = ownedCodes();
    static const double kWeight[10] = {1, 1, 1, 1, 1, 1, 0.6, 0.3, 0.2, 0.1};
    double sum = 0, weights = 0;
    for (std::size_t k = 0; k < codes.size() && k < 10; ++k) {
        sum += kWeight[k] * codes[k];
        weights += kWeight[k];
    }
    // A profile without any owned hero has nothing to weigh; the heroes' part then counts as 0 and
    // the level stays at the highest one reached.
    const double heroes = weights > 0 ? 2 * sum / weights : 0;
    const double actPart = std::min(static_cast<double>(act) / 15 * 1000, 400.0);
    double base = (heroes + last_lv + actPart) / 3;

    if (mode == Game::C::mode_tournament) {
        static const double kAdd[] = {0, 0, 150, 250, 500, 750, 1000};
        base += kAdd[std::clamp(act, 0, 6)];
    } else if (mode == Game::C::mode_story) {
        static const double kAdd[] = {0, 0, 500, 1000, 2000, 3000, 4000};
        base += kAdd[std::clamp(act, 0, 6)];
    }

    static const double kThreshold[] = {1, 1, 1, 0.8, 0.7, 0.65, 0.6};
    const double b = kThreshold[std::clamp(act, 0, 6)];
    if (lv_last_adjust > b) lv_adjust += (lv_last_adjust - b) * 0.5;
    lv_last_adjust = 0;
    if (lv_adjust > 0) lv_adjust = 0;
    // The first duel of an act from act 2 on starts eased.
    if (mode == Game::C::mode_duel && stage == 0 && act >= 2) {
        static const double kCap[] = {0, 0, -0.5, -1, -1.5, -2};
        const double cap = kCap[std::min(act, 5)];
        if (lv_adjust > cap) lv_adjust = cap;
    }
    const double result = std::max(base, static_cast<double>(last_lv));
    last_lv = rt::toInt32(result);
    SaveStageLevelAdjust(so);
    return rt::toInt32(rt::roundHalfUp(result));
}

int Global::GetStageLevel(int act, int mode, int stage) {
    if (act < 0 || act >= kActs || mode < 0 || mode >= kModes || stage < 0 || stage >= kStages) {
        rt::trace("GetStageLevel: no stage at act " + std::to_string(act) + " mode " + std::to_string(mode) +
                  " stage " + std::to_string(stage));
        return 0;
    }
    bool changed = false;
    if (cacheEntry(cacheRow(act, mode, changed), stage) == 0) {
        const int v = CalcStageLevel(act, mode, stage);
        cacheEntry(cacheRow(act, mode, changed), stage) = v;
        // A story stage worked out in a later act lifts the same stage of every earlier act.
        if (mode == Game::C::mode_story) {
            for (int n = act - 1; n >= 0; --n) {
                int& earlier = cacheEntry(cacheRow(n, mode, changed), stage);
                const int floorV = v - 300 * (act - n);
                if (earlier == 0 || earlier < floorV) earlier = floorV;
            }
        }
        changed = true;
    }
    // Looked up after the back-fill, which may have grown the table.
    int& level = cacheEntry(cacheRow(act, mode, changed), stage);
    if (level < last_lv - 4000) {
        level = last_lv - 4000;
        SaveStageLevel(so);
    } else if (changed) {
        SaveStageLevel(so);
    }
    return level;
}

std::string Global::LevelString(int act, int mode, int stage) {
    return std::to_string(static_cast<int>(std::floor(GetStageLevel(act, mode, stage) / 1000.0)));
}

int Global::AverageLevel() {
    const std::vector<int> codes = ownedCodes();
    const std::size_t n = std::min<std::size_t>(6, codes.size());
    if (n == 0) return 0;
    double sum = 0;
    for (std::size_t k = 0; k < n; ++k) sum += codes[k];
    return rt::toInt32(rt::roundHalfUp(sum / static_cast<double>(n) / 1000));
}

int Global::NewHeroLevel() {
    int lower = 0;
    if (act_reached == 3)
        lower = 1;
    else if (act_reached == 4)
        lower = 2;
    else if (act_reached == 5)
        lower = 3;
    else if (act_reached >= 6)
        lower = 4;
    return std::max(2, AverageLevel() - lower);
}

void Global::CountHeroNo() {
    int n = 0;
    for (const auto& [id, rec] : pow)
        if (rec && rec->state == "a") ++n;
    hero_no = n;
}

int Global::LevelAddForChar(const std::string& id) {
    // No character gets an extra level; a level suffix ("__3", "__0") names the same character.
    if (id.size() > 4 && (id.ends_with("__3") || id.ends_with("__0"))) {
        [[maybe_unused]] const std::string base = id.substr(0, id.size() - 3);
    }
    return 0;
}

void Global::CharRelationSetup() {
    cr.clear();
    for (const auto& row : crt) {
        if (row.empty()) continue;
        auto& related = cr[row[0]];
        related.clear();  // a later row of the same character replaces the earlier one
        for (std::size_t k = 1; k < row.size(); ++k) related[row[k]] = true;
    }
}

}  // namespace Data

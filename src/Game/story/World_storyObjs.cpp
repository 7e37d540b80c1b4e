// The second half of a bar's start: its story objects come on with the reserves of their groups,
// the go-on arrow shows when the area opens by more than a screen, the bar's bounds apply, and the
// bar is retired so that the next one waits until this one is cleared.
#include <cmath>
#include <string>

#include "Data/G.h"
#include "Data/Global.h"
#include "Data/Spt.h"
#include "Game/world/World.h"
#include "Storys/StoryBar.h"
#include "Storys/StoryObj.h"
#include "rt/value/Number.h"

namespace Game {

namespace {

using Data::Global;

constexpr int kUnset = Storys::StoryBar::unsetLimit;
constexpr double kScreenWidth = 960;

// Copies of the object for the players there are: one without a ratio, else the ratio's shares.
int copiesOf(const Storys::StoryObj& so, double humans) {
    if (!so.ratio) return 1;
    int n = 0;
    for (double r : *so.ratio) n = rt::toInt32(n + std::floor(r * humans));
    return n > 0 ? n : 0;
}

}  // namespace

void World::StartBarObjects() {
    grpReserved_total = grpReserved_total_begin = 0;
    if (!curBar) return;
    Storys::StoryBar& bar = *curBar;
    EnsureStoryGroups();

    if (bar.obj) {
        const auto& list = *bar.obj;
        for (const auto& so : list)
            if (so && so->bossGrp >= 0 && so->bossGrp < storyGroups)
                grpForBoss[static_cast<std::size_t>(so->bossGrp)] = true;
        for (const auto& so : list) {
            if (!so) continue;
            // Its reserve needs its sprite: one that is not loaded is left out of the bar.
            const std::string first = so->id && !so->id->empty() ? so->id->front() : std::string();
            const auto found = Global::sptHash.find(first);
            if (found == Global::sptHash.end() || !found->second) {
                Data::G::logOrTrace("Error! 2093152 Sprite: '" + first + "' undefined.");
                continue;
            }
            const int sn = copiesOf(*so, human_num);
            if (!so->toHire && so->grp >= 0 && so->grp < storyGroups)
                grpReserved[static_cast<std::size_t>(so->grp)] +=
                    (so->times * sn - sn) * found->second->soldierQ;
            for (int k = 0; k < sn; ++k) AddStoryObj(*so);
        }
        enemy_exist = true;
        CheckEnemyAlive();
        grpReserved_total_begin = grpReserved_total;
    }

    // The go-on arrow, when the bar opens the area by more than a screen.
    const int L = bar.left, R = bar.right;
    const bool opensLeft = L != kUnset && L < left - kScreenWidth;
    const bool opensRight = R != kUnset && R > right + kScreenWidth;
    if (opensLeft && opensRight) {
        bar_tl = left - L;
        bar_tr = R - right;
        // One arrow: towards the wider opening, the right one when they are alike.
        goGoGoRight = bar_tr >= bar_tl;
        goGoGoLeft = !goGoGoRight;
    } else if (opensLeft) {
        goGoGoLeft = true;
        goGoGoRight = false;
    } else if (opensRight) {
        goGoGoLeft = false;
        goGoGoRight = true;
    }
    if (opensLeft || opensRight) goGoGo = goGoGoStart;

    if (L != kUnset) {
        if (bar.bg) {
            leftTarget = left = leftFrom = L;
        } else {
            leftFrom = left;
            leftTarget = L;
            if (playingDrama) left = leftFrom = L;
        }
    }
    if (R != kUnset) {
        if (bar.bg) {
            rightTarget = right = rightFrom = R;
        } else {
            rightFrom = right;
            rightTarget = R;
            if (playingDrama) right = rightFrom = R;
        }
    }
    if (bar.bot != kUnset) {
        boty2 = bar.bot - 60;
        bgh2 = bar.bot;
    }

    prevBar = curBar;
    curBar = nullptr;
}

}  // namespace Game

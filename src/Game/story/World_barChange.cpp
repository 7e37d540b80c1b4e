// The story phases of the tick: the play area's bounds eased as the enemies' reserves are used up,
// enemies and the walk holding the story back, the next bar prepared when nothing holds it, and the
// first half of its start: music, background, the party moved to the bar's start point, the camera
// told to jump, the previous scene's left-overs cleared.
#include <string>

#include "Data/G.h"
#include "Data/Global.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/characters/ObjH.h"
#include "Game/world/World.h"
#include "Storys/Story.h"
#include "Storys/StoryBar.h"
#include "Storys/StoryBg.h"
#include "Storys/StoryObj.h"
#include "rt/value/Number.h"

namespace Game {

namespace {

using Data::G;
using Data::Global;

bool missionOrTraining() {
    return Global::playing_mode == C::mode_mission || Global::playing_mode == C::mode_training;
}

// The bound allowed now: from the bar's start towards its target in step with the reserves used up,
// a quarter of the way while none is used.
int allowedBound(int from, int target, int begin, int total) {
    if (begin <= 0) return target;
    const double share = (1.33 * begin - total) / (1.33 * begin);
    return rt::toInt32(from + (target - from) * share);
}

}  // namespace

void World::RunStory() {
    if (!Global::storyMode) return;
    CountRecruits();
    EaseBarBounds();
    if (winWaitC != 0)
        RunWinWait(false);
    else
        CheckStoryDefeat();
    StoryEffectCountdown();
    if (EnemyAndWalk()) return;
    if (StorySkip()) return;
    if (DramaStep()) return;
    ChangeBar();
}

void World::EaseBarBounds() {
    const int begin = grpReserved_total_begin, total = grpReserved_total;
    leftTarget2 = allowedBound(leftFrom, leftTarget, begin, total);
    if (leftTarget < left) {
        left = leftTarget2;
    } else if (!missionOrTraining() || sclX > left + 500) {
        // In missions the area opens only while the camera has caught up with it.
        left = leftTarget2 > left + 7 ? left + 7 : leftTarget2;
    }
    rightTarget2 = allowedBound(rightFrom, rightTarget, begin, total);
    if (right < rightTarget)
        right = rightTarget2;
    else
        right = rightTarget2 < right - 7 ? right - 7 : rightTarget2;
}

bool World::EnemyAndWalk() {
    if (enemy_exist) {
        if (goGoGo > 0) --goGoGo;
        if (need_check_enemy) {
            CheckEnemyAlive();
            CheckBossEffect();
            need_check_enemy = false;
        }
        return true;
    }
    if (storyWalk == 0) return false;
    if (goGoGo > 0) --goGoGo;
    storyWalk += storyWalk > 0 ? -1 : 1;
    if (storyWalk == 1000 || storyWalk == -1000) storyWalk = 0;
    if (storyWalk == 0) {
        inputIgnored = false;
        goGoGo = 0;
    }
    return true;
}

void World::ChangeBar() {
    // Bars change behind a steady screen (none, closed, black) or under the thunder only.
    if (!(storyEffect % 1000 == 0 || storyEffect > 9999)) return;

    if (!curBar) {
        if (prevBar && prevBar->obj) ++passed_num_bar_with_enemy;
        const Storys::Story* story = Global::storyChosen.get();
        const std::size_t count = story ? story->bar.size() : 0;
        curBar = bar_i >= 0 && static_cast<std::size_t>(bar_i) < count
                     ? story->bar[static_cast<std::size_t>(bar_i)].get()
                     : nullptr;
        if (missionOrTraining() && static_cast<long long>(bar_i) == static_cast<long long>(count) - 2)
            G::AddGameLog(Word("Thisislastwave"), 1);
        inputIgnored = playingDrama;
        if (curBar) BarStartCommands(*curBar, bar_i);
        EnsureStoryGroups();
        for (int g = storyGroups - 1; g >= 0; --g) {
            grpReserved[static_cast<std::size_t>(g)] = 0;
            grpForBoss[static_cast<std::size_t>(g)] = false;
            grpAlive[static_cast<std::size_t>(g)] = false;
        }
        ClearStoryO();
    }
    if (!curBar) return;
    ++bar_i;
    total_dragon = 0;
    StartBar();
}

void World::StartBar() {
    if (!curBar) return;
    const Storys::StoryBar& bar = *curBar;
    if (bar.bgm && !(Global::music == *bar.bgm && Global::musicC)) G::PlayBGM(*bar.bgm, 0);

    if (bar.bg) {
        const Storys::StoryBg& at = *bar.bg;
        const auto* stage = Global::bg.find(at.bgId.value_or(""));
        SetBg(stage ? *stage : nullptr);
        for (std::vector<Obj*>* list : {&objZ, &objZ_backup}) {
            for (std::size_t i = list->size(); i-- > 0;) {
                Obj& o = *(*list)[i];
                if (o.team != 0 || o.con == -2 || o.con == -3) continue;
                o.x = o.ix = at.x;
                o.y = o.iy = at.y;
                o.z = o.iz = at.z;
                o.facing = at.facing;
                if (auto* h = dynamic_cast<ObjH*>(&o);
                    h && h->type == Data::Spt::HUMAN && h->storyO && h->storyO->toHire)
                    h->goAI = ObjH::cmd_KeepClose;
                if (o.hp <= 0.25 * o.mHp) o.hp = 0.25 * o.mHp;
                o.mp = o.mMp;
                // The character's own update brings it back to life.
                if (o.dieCounter > 0) o.dieCounter = 9999;
            }
        }
        sclX = NotDefined;
        RemoveSubStageObj();
    }
    StartBarObjects();
}

}  // namespace Game

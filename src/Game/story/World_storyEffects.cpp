// Story effects: one screen effect at a time as a code, a range and a remaining count (shutters,
// fades, the title, the clear count, a blink, a blinking notice, the curse of thunder). A bar starts
// its effect by name; the tick counts it down, lets the player cut it short, and ends it.
#include <string>

#include "Data/ActionGroup.h"
#include "Data/G.h"
#include "Data/Global.h"
#include "Data/Spt.h"
#include "Game/characters/ObjH.h"
#include "Game/items/ObjI.h"
#include "Game/world/World.h"
#include "rt/value/Number.h"

namespace Game {

namespace {

using Data::G;
using Data::Global;

void dropPicture(std::size_t slot) {
    if (World::bmp.size() > slot) World::bmp[slot] = nullptr;
}

std::string upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// The effect counts only while the bar's walk has 30 ticks or fewer left.
bool walkNearlyDone(int walk) {
    return walk >= 0 ? walk % 1000 <= 30 : (-walk) % 1000 <= 30;
}

constexpr int kThunderStart = 10500, kThunderStrike = 10499;

int thunderCycleEnd() {
    if (Global::diff == 3) return 10200;
    if (Global::diff == 2) return 10260;
    return 10290;
}

}  // namespace

void World::StartStoryEffect(const std::string& name) {
    if (name == "shutterOpen") {
        storyEffect = effectdur;
        CheckCleanSptCache(bar_i);
    } else if (name == "shutterClose") {
        storyEffect = effectdur + 1000;
        AutoGetPuppetPotion();
    } else if (name == "fadeFromBlack") {
        storyEffect = effectdur + 2000;
        CheckCleanSptCache(bar_i);
    } else if (name == "fadeToBlack") {
        storyEffect = effectdur + 3000;
        AutoGetPuppetPotion();
    } else if (name == "fadeFromBlackFast") {
        storyEffect = effectdurfast + 2100;
        CheckCleanSptCache(bar_i);
    } else if (name == "fadeToBlackFast") {
        storyEffect = effectdurfast + 3100;
        AutoGetPuppetPotion();
    } else if (name == "showTitle" || name == "showTitleYellow") {
        storyEffect = 4120;
        inputIgnored = true;
        if (name == "showTitleYellow") yellowEffect = true;
    } else if (name == "clearCount") {
        storyEffect = 5125;
    } else if (name == "blink") {
        storyEffect = 6025;
    } else if (name == "cavalry_coming") {
        storyEffect = 7159;
        blinktext = Word("cavalry_coming");
        blinkcolor = 0xFFFFFF;
        blinkhtml = false;
    } else if (name == "curse_of_thunder") {
        storyEffect = kThunderStart;
    } else if (name == "storyend") {
        StoryEnd();
    }
}

void World::NoticeCountdown() {
    if (storyEffect < 7000 || storyEffect > 7999) return;
    --storyEffect;
    if (storyEffect <= 7000) {
        dropPicture(7);
        storyEffect = 0;
    }
}

void World::StoryEffectCountdown() {
    // Steady states (none, shutter closed, black) and codes past the thunder never count.
    if (storyEffect < 0 || storyEffect % 1000 == 0 || storyEffect >= 11000) return;

    if (storyEffect <= 10000) {
        if (walkNearlyDone(storyWalk)) {
            --storyEffect;
            const int e = storyEffect;
            if (e == 0 || e == 2000 || e == 2100) quickSkip = false;
            if (e == 4000) dropPicture(4);
            if (e == 6000) dropPicture(6);
            if (e == 7000) dropPicture(7);
            if (e == 2000 || e == 2100 || e == 3100 || e == 4000 || e == 5000 || e == 6000 || e == 7000)
                storyEffect = 0;
        }
        if (drama_hit_a || drama_hit_g || quickSkip) {
            const int rest = storyEffect % 100;
            if (storyEffect > 4015 && storyEffect < 5000)
                storyEffect = 4015;  // the title keeps its last 15 ticks
            else if (rest > 9)
                storyEffect -= 4;
            else if (rest > 0)
                storyEffect = storyEffect - rest + 1;
        }
        return;
    }

    // The curse of thunder: strikes the player's side once a cycle, for the rest of the stage.
    --storyEffect;
    if (storyEffect == thunderCycleEnd()) storyEffect = kThunderStart;
    if (storyEffect != kThunderStrike) return;
    tempObj = nullptr;
    const auto found = Global::sptHash.find("item");
    tempSpt = found == Global::sptHash.end() ? nullptr : found->second;
    PlaySfxEntry(G::sfxEle1);
    if (!tempSpt) return;
    int group = -1;
    for (std::size_t i = 0; i < tempSpt->actionGroup.size(); ++i) {
        if (tempSpt->actionGroup[i] && upper(tempSpt->actionGroup[i]->name) == "AUTO_THUNDER") {
            group = static_cast<int>(i);
            break;
        }
    }
    if (group < 0) return;
    for (std::size_t i = objZ.size(); i-- > 0;) {
        const auto* h = dynamic_cast<const ObjH*>(objZ[i]);
        if (!h || h->type != Data::Spt::HUMAN || h->team != 0) continue;
        ObjI* bolt = AddObjI(group, 2, rt::toInt32(h->x), rt::toInt32(h->z), 0, 1 - h->facing, -1);
        tempObj = bolt;
        if (!bolt) continue;
        bolt->con = -1;
        bolt->aTeam = 1;
        bolt->team = 1;
    }
}

}  // namespace Game

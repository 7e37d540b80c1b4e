#include "StallWatch.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "Data/Global.h"
#include "Data/Spt.h"
#include "Game/characters/ObjH.h"
#include "Game/world/World.h"
#include "NetworkData/ManList.h"

namespace testplay {

void StallWatch::look(const Game::World& world) {
    // Only battle time counts: a scene of the story or the wait after the result starts the stretch
    // afresh.
    if (world.playingDrama || world.winWaitC > 0) {
        stillFrom_ = world.clock;
        counted_ = false;
        hp_.clear();
        lastClock_ = world.clock;
        return;
    }
    if (world.clock == lastClock_) return;
    lastClock_ = world.clock;
    bool hurt = false;
    for (const Game::Obj* o : world.obj) {
        const auto* h = dynamic_cast<const Game::ObjH*>(o);
        if (!h || !h->inObj) continue;
        auto [it, fresh] = hp_.try_emplace(h, h->hp);
        if (!fresh) {
            if (h->hp < it->second - 1e-9) hurt = true;
            it->second = h->hp;
        }
    }
    if (stillFrom_ < 0 || hurt) {
        stillFrom_ = world.clock;
        counted_ = false;
        return;
    }
    const int still = world.clock - stillFrom_;
    longest_ = std::max(longest_, still);
    if (still >= kStallTicks && !counted_) {
        counted_ = true;
        ++stalls_;
        if (firstFrom_ < 0) {
            firstFrom_ = stillFrom_;
            scene_ = describe(world);
        }
    }
}

std::string StallWatch::describe(const Game::World& world) {
    // The heroes of the match's slots first, then the others: the first few are enough to see where
    // the fight stands.
    constexpr int kShown = 8;
    std::vector<const Game::ObjH*> slotHeroes;
    for (const auto& slot : Data::Global::manlist)
        if (slot && slot->mlo) slotHeroes.push_back(slot->mlo);
    auto isSlotHero = [&slotHeroes](const Game::ObjH* h) {
        return std::find(slotHeroes.begin(), slotHeroes.end(), h) != slotHeroes.end();
    };
    std::string out;
    int shown = 0, more = 0;
    // The fighters on the world list, the slot heroes first.
    for (const bool heroes : {true, false}) {
        for (const Game::Obj* o : world.obj) {
            const auto* h = dynamic_cast<const Game::ObjH*>(o);
            if (!h || !h->inObj || h->type != Data::Spt::HUMAN) continue;
            if (isSlotHero(h) != heroes) continue;
            if (shown == kShown) {
                ++more;
                continue;
            }
            ++shown;
            char line[200];
            std::snprintf(line, sizeof line,
                          "%s%s team %d at x=%.0f z=%.0f facing %s hp %.0f/%.0f action %d/%d",
                          out.empty() ? "" : "; ", h->spt->id.c_str(), h->team, h->x, h->z,
                          h->facing == 0 ? "right" : "left", h->hp, h->mHp, h->ati, h->ai);
            out += line;
        }
    }
    if (more > 0) out += "; and " + std::to_string(more) + " more";
    return out;
}

}  // namespace testplay

/*
 * Measures three kinds of deadlock in a battle from one look at the world per frame: nobody losing
 * HP, the objective losing none, and no side getting weaker over a sliding window. Each kind keeps
 * the tick its current stretch began and a flag that it was counted, so a long stretch adds one to
 * its count while its length goes on growing. Scenes and the wait after the result reset all
 * three. The first stretch of each kind also leaves a text of where everyone stood.
 */
#include "StallWatch.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "Data/Global.h"
#include "Data/Spt.h"
#include "Game/C.h"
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
        // Forgetting the old HP keeps a change made during the scene from passing for a blow: the
        // next look only stores new starting values.
        hp_.clear();
        lastClock_ = world.clock;
        lookAtObjectives(world, true);
        lookForStandOff(world, true);
        return;
    }
    // A frame in which the battle clock stood still adds no game time, so nothing is compared.
    if (world.clock == lastClock_) return;
    lastClock_ = world.clock;
    lookAtObjectives(world, false);
    // This runs before the falls of this look are added to fallen_, so a sample carries the falls
    // known up to the look before.
    lookForStandOff(world, false);
    bool hurt = false;
    for (const Game::Obj* o : world.obj) {
        const auto* h = dynamic_cast<const Game::ObjH*>(o);
        if (!h || !h->inObj) continue;
        // A character seen for the first time has nothing to compare with and only gets his
        // starting value.
        auto [it, fresh] = hp_.try_emplace(h, h->hp);
        if (!fresh) {
            if (h->hp < it->second - 1e-9) hurt = true;
            // A soldier of a mission's stretch comes back on his feet after he fell: his fall counts.
            if (it->second > 0 && h->hp <= 0) ++fallen_[h->team];
            // Stored after a gain too, so a loss is measured from the latest HP: 50, then 60, then
            // 58 is a blow although 58 is above 50.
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
    // A stretch begun at tick 1000 is counted at the first look from tick 2818 on, and not again
    // until a loss of HP clears the flag.
    if (still >= kStallTicks && !counted_) {
        counted_ = true;
        ++stalls_;
        if (firstFrom_ < 0) {
            firstFrom_ = stillFrom_;
            scene_ = describe(world);
        }
    }
}

bool StallWatch::isObjective(const Game::Obj& o, int playerTeam) {
    // Written as !(hp > 0) so that a value that is not a number is turned away as well.
    if (!o.inObj || o.team == playerTeam || !(o.hp > 0)) return false;
    if (o.ite_type == Game::C::_itemType_castle) return true;
    // The share matters for large fighters and the fixed 1 HP for small ones: of 500 HP the limit
    // is 5, of 50 it is still 1.
    return o.type == Data::Spt::HUMAN && !o.isSoldier && (o.hp <= 1 || o.hp <= o.mHp * 0.01);
}

void StallWatch::lookAtObjectives(const Game::World& world, bool fresh) {
    int playerTeam = 0;
    if (!Data::Global::manlist.empty() && Data::Global::manlist.front() && Data::Global::manlist.front()->mlo)
        playerTeam = Data::Global::manlist.front()->mlo->team;
    bool any = false, hurt = false;
    std::unordered_map<const Game::Obj*, double> now;
    for (const Game::Obj* o : world.obj) {
        if (!o || !isObjective(*o, playerTeam)) continue;
        any = true;
        now[o] = o->hp;
        // An objective that has just appeared has no earlier HP, so it neither counts as hurt nor
        // restarts a running stretch.
        auto it = objectiveHp_.find(o);
        if (it != objectiveHp_.end() && o->hp < it->second - 1e-9) hurt = true;
    }
    // A foe who fell from the objectives by a blow (out of the battle, or below his last HP) was hurt.
    for (const auto& [o, hp] : objectiveHp_)
        if (!now.count(o)) hurt = true;
    // Replaced only after both comparisons, and during scenes too, so the next look compares with
    // the HP of this one.
    objectiveHp_ = std::move(now);
    if (fresh || !any || hurt || objectiveFrom_ < 0) {
        // After a scene or a time without objectives the start is -1, and the first look that
        // finds one again starts the stretch at its own tick.
        objectiveFrom_ = any && !fresh ? world.clock : -1;
        objectiveCounted_ = false;
        return;
    }
    const int still = world.clock - objectiveFrom_;
    objectiveLongest_ = std::max(objectiveLongest_, still);
    if (still >= kObjectiveStallTicks && !objectiveCounted_) {
        objectiveCounted_ = true;
        ++objectiveStalls_;
        if (objectiveFirstFrom_ < 0) {
            objectiveFirstFrom_ = objectiveFrom_;
            objectiveScene_ = describeObjectives(world, playerTeam) + "; " + describe(world);
        }
    }
}

void StallWatch::lookForStandOff(const Game::World& world, bool fresh) {
    constexpr int kEvery = 30;  // ticks between two looks, a second
    if (fresh) {
        // fallen_ is left alone here, because only the difference between two samples is ever
        // used.
        samples_.clear();
        standOffFrom_ = -1;
        standOffCounted_ = false;
        return;
    }
    if (!samples_.empty() && world.clock - samples_.back().clock < kEvery) return;
    Sample now;
    now.clock = world.clock;
    now.fallen = fallen_;
    for (const Game::Obj* o : world.obj) {
        if (!o || !o->inObj || !(o->hp > 0) || o->team < 0) continue;
        if (o->type != Data::Spt::HUMAN && o->ite_type != Game::C::_itemType_castle) continue;
        now.fighters[o] = {o->team, o->hp, o->mHp};
    }
    samples_.push_back(std::move(now));
    while (samples_.size() > 1 && samples_[1].clock <= world.clock - kStandOffTicks) samples_.pop_front();
    // The front is now the youngest sample at least three minutes old. At tick 6000 the limit is
    // 545: with samples at 510, 540 and 570, the one at 510 goes and 540 stays in front, 5460
    // ticks back.
    const Sample& then = samples_.front();
    if (world.clock - then.clock < kStandOffTicks) return;  // not three minutes of it yet
    // Per team, the HP then and now of the fighters that stood then.
    struct Side {
        double then = 0, now = 0, most = 0;
        bool fell = false;
    };
    std::unordered_map<int, Side> sides;
    const auto fallenOf = [](const Sample& s, int team) {
        const auto it = s.fallen.find(team);
        return it == s.fallen.end() ? 0 : it->second;
    };
    const auto& present = samples_.back().fighters;
    // Only those who stood in the old sample are summed, so newcomers cannot hide what a side has
    // lost.
    for (const auto& [o, f] : then.fighters) {
        Side& side = sides[f.team];
        side.then += f.hp;
        side.most += f.mHp;
        const auto it = present.find(o);
        // The fall count catches a soldier who fell and rose again between the samples: he is
        // present in both, perhaps with full HP.
        if (it == present.end() || fallenOf(samples_.back(), f.team) > fallenOf(then, f.team))
            side.fell = true;
        else
            side.now += it->second.hp;
    }
    // A stand-off takes two sides: a hero alone on the stage (between two stretches of a mission)
    // stands off nobody.
    bool down = sides.size() < 2;
    // One weakened side is enough to rule out a stand-off. For a side whose most is 2000 HP, 20
    // may be missing: from 500 down to 485 still holds, down to 479 does not.
    for (const auto& [team, side] : sides)
        if (side.fell || side.now < side.then - 0.01 * side.most) down = true;
    if (down) {
        standOffFrom_ = -1;
        standOffCounted_ = false;
        return;
    }
    // The start is dated back to the old sample, so a stand-off is already at least three minutes
    // long when found; that is why no length is tested before it is counted.
    if (standOffFrom_ < 0) standOffFrom_ = then.clock;
    standOffLongest_ = std::max(standOffLongest_, world.clock - standOffFrom_);
    if (!standOffCounted_) {
        standOffCounted_ = true;
        ++standOffs_;
        if (standOffFirstFrom_ < 0) {
            standOffFirstFrom_ = standOffFrom_;
            standOffScene_ = describe(world);
        }
    }
}

std::string StallWatch::describeObjectives(const Game::World& world, int playerTeam) {
    std::string out = "objective:";
    for (const Game::Obj* o : world.obj) {
        if (!o || !isObjective(*o, playerTeam)) continue;
        char line[160];
        // The size limit cuts a long line short rather than writing past the buffer.
        std::snprintf(line, sizeof line, " %s team %d at x=%.0f z=%.0f hp %.0f/%.0f",
                      o->spt ? o->spt->id.c_str() : "?", o->team, o->x, o->z, o->hp, o->mHp);
        out += line;
    }
    return out;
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
        // The list is walked twice and the test on isSlotHero lets each fighter through in just
        // one of the walks, so nobody is listed or counted twice.
        for (const Game::Obj* o : world.obj) {
            const auto* h = dynamic_cast<const Game::ObjH*>(o);
            if (!h || !h->inObj || h->type != Data::Spt::HUMAN) continue;
            if (isSlotHero(h) != heroes) continue;
            // Those past the limit are only counted: eleven fighters give eight entries and "; and
            // 3 more".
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

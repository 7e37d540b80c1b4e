#include "ArmyCrowd.h"

#include <algorithm>
#include <cstdlib>

#include "Data/Bt_troop.h"
#include "Data/G.h"
#include "Data/GamePlay.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/items/ObjI.h"
#include "Game/objects/Obj.h"
#include "Game/world/World.h"
#include "rt/system/Log.h"

namespace bench {

using Data::GamePlay;
using Game::World;

namespace {

// A reserve no battle of a benchmark uses up.
constexpr int kEndlessReserve = 1'000'000;
// Characters hired beyond the count asked for.
constexpr int kCharactersToSpare = 10;
// More troops in play than the computer ever hires up to.
constexpr int kHiresHeldOff = 1'000;

}  // namespace

int CharactersInPlay() {
    int n = 0;
    if (GamePlay::world)
        for (const Game::Obj* o : GamePlay::world->obj)
            if (o && o->type == Data::Spt::HUMAN && o->hp > 0) ++n;
    return n;
}

int ObjectsInPlay() {
    return GamePlay::world ? static_cast<int>(GamePlay::world->obj.size()) : 0;
}

ArmyCrowd::ArmyCrowd()
    : soldiersBefore_(World::bt_soldier_onfield_num),
      reserveBefore_(World::bt_soldier_num),
      autoHireBefore_(World::bt_autohire) {
    World::bt_soldier_num = kEndlessReserve;
    holdOffOtherHires();
}

ArmyCrowd::~ArmyCrowd() {
    World::bt_soldier_onfield_num = soldiersBefore_;
    World::bt_soldier_num = reserveBefore_;
    World::bt_autohire = autoHireBefore_;
}

// The crowd is the benchmark's: no hire, wave or automatic hire of the game adds to it between its
// own hires (the computer hires while fewer than six of its troops are in play).
void ArmyCrowd::holdOffOtherHires() {
    World::bt_soldier_onfield_num = 0;
    World::bt_autohire = false;
    for (int& hired : World::bt_hired_no) hired = kHiresHeldOff;
}

int ArmyCrowd::hireUpTo(int wanted, bool characters) {
    const auto count = [characters] { return characters ? CharactersInPlay() : ObjectsInPlay(); };
    World* world = GamePlay::world.get();
    if (!world) return 0;
    for (double& money : World::bt_money) money = 1e6;
    int now = count();
    for (std::size_t side = 0; side < World::bt_troop.size() && side < World::bt_hire_id.size(); ++side) {
        for (std::size_t i = 0; i < World::bt_hire_id[side].size() && now < wanted; ++i) {
            if (i >= World::bt_troop[side].size()) break;
            const Data::Bt_troop* entry = World::bt_troop[side][i].get();
            if (!entry || entry->num != 0 || entry->reserved != 0) continue;
            // No more than the count needs, so that the crowd stays where it was asked to be; the
            // characters, who fall and come back all the time, with a few more to spare (the sides
            // have only so many troops to hire).
            const int needed = wanted - now + (characters ? kCharactersToSpare : 0);
            World::bt_soldier_onfield_num = std::min(kSoldiersPerHire, needed);
            world->TryHireTroop(static_cast<int>(side), static_cast<int>(i), false);
            if (entry->num > 0) ++hires_;
            now = count();
        }
    }
    holdOffOtherHires();
    // A crowd this size takes a castle down within a few thousand ticks, which would end the battle
    // the steps are meant to measure: every castle stands at its full durability again.
    for (Game::ObjI* castle : World::bt_castle_obj)
        if (castle && castle->dura0 > 0) castle->dura = castle->dura0;
    // The fallen of a troop come back one a tick instead of one every four seconds.
    for (const auto& sideTroops : World::bt_troop)
        for (const auto& entry : sideTroops)
            if (entry && entry->troop_type == Game::C::_troopType_soldier) entry->reborn_period = 1;
    return now;
}

void ArmyCrowd::note() {
    const int objects = ObjectsInPlay(), characters = CharactersInPlay();
    ++steps_;
    objectsSum_ += objects;
    charactersSum_ += characters;
    objectsFewest_ = std::min(objectsFewest_, objects);
    objectsMost_ = std::max(objectsMost_, objects);
    charactersFewest_ = std::min(charactersFewest_, characters);
    charactersMost_ = std::max(charactersMost_, characters);
}

void ArmyCrowd::report(benchmark::State& state) const {
    if (steps_ == 0) return;
    const double n = static_cast<double>(steps_);
    state.counters["objects_fewest"] = objectsFewest_;
    state.counters["objects_mean"] = objectsSum_ / n;
    state.counters["objects_most"] = objectsMost_;
    state.counters["characters_fewest"] = charactersFewest_;
    state.counters["characters_mean"] = charactersSum_ / n;
    state.counters["characters_most"] = charactersMost_;
    state.counters["hires"] = hires_;
}

DroppedPictureLog::DroppedPictureLog() {
    previous_ = rt::Log::setSink([this](const std::string& line) {
        // "...; N pictures of this frame are not shown"
        const auto at = line.find("pictures of this frame are not shown");
        if (at == std::string::npos) return;
        const auto semi = line.rfind("; ", at);
        if (semi != std::string::npos) count_ += std::atoi(line.c_str() + semi + 2);
    });
}

DroppedPictureLog::~DroppedPictureLog() {
    rt::Log::setSink(previous_);
}

int DroppedPictureLog::take() {
    Data::G::bm_dropReported = false;
    const int n = count_;
    count_ = 0;
    return n;
}

}  // namespace bench

// ObjH: the fallen branch of the tick: leaving the live-object list, the dispatch on the rules of
// the match, and the versus rules' re-spawn beside a hero of the team and a mount's wait for its
// rider.
#include <cmath>
#include <cstdlib>

#include "Data/G.h"
#include "Data/Global.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/characters/ObjH.h"
#include "Game/world/World.h"
#include "NetworkData/ManList.h"
#include "rt/value/Number.h"

namespace Game {

using Data::Global;

// These statics are one copy shared by all characters. A value holds only until another method
// writes it, so none may be relied on across a call that uses the same field.
int ObjH::ii = 0;
int ObjH::tempi = 0;
int ObjH::tempj = 0;
int ObjH::tempi2 = 0;
Obj* ObjH::oo = nullptr;
ObjH* ObjH::ooh = nullptr;
ObjH* ObjH::tempO = nullptr;
std::optional<std::string> ObjH::temps;
std::optional<std::string> ObjH::temps2;
double ObjH::rr = 0;
std::string ObjH::quietBossSpriteId;
std::array<std::string, 3> ObjH::mountedHeroSpriteIds;

// Leaving the list comes first because the versus branch may add the character back within the
// same call. The first mode flag that is set decides the branch.
void ObjH::RunFallen() {
    LeaveObjList();
    if (Global::vsMode)
        RunVsFallen();
    else if (Global::storyMode)
        RunStoryFallen();
    else if (Global::battleMode)
        RunArmyFallen();
}

void ObjH::LeaveObjList() {
    // Does nothing once the character is out of the list, so it can run on every fallen tick.
    if (!inObj || !world) return;
    // A fallen enemy whose side still sends backups stays hittable a little longer.
    const bool lingers =
        dieCounter < 185 && Global::vsMode && team > 0 && !world->objComputerBackup.empty() && !cloneParent;
    if (lingers) return;
    TracePhase("leave obj");
    world->RemoveObjFromObj(*this);
}

// The first step that returns true ends the tick. VsReborn also returns false while its waiting
// time runs, so the later steps can be reached with reserves left.
void ObjH::RunVsFallen() {
    if (VsReborn()) return;
    if (MountWaitsForRider()) return;
    VsDefeat();
}

// The commander wins at any distance; otherwise the nearest hero by |dx| + |dz| does. On a tie the
// hero later in the list stays, as the walk runs backwards and needs a strictly smaller distance.
bool ObjH::FindRebornHero() {
    rebornNearHero = nullptr;
    rebornShortestDist = 999999;
    if (!wobj) return false;
    for (ii = static_cast<int>(wobj->size()) - 1; ii >= 0; --ii) {
        if (ii >= static_cast<int>(wobj->size())) continue;
        oo = (*wobj)[static_cast<std::size_t>(ii)];
        auto* hero = dynamic_cast<ObjH*>(oo);
        if (!hero || hero->team != team || hero == this || hero->type != Data::Spt::HUMAN || hero->isSoldier)
            continue;
        if (hero == commanderObj) {
            rebornNearHero = hero;
            break;
        }
        rebornDist = rt::toInt32(std::abs(x - hero->x) + std::abs(z - hero->z));
        if (rebornDist < rebornShortestDist) {
            rebornShortestDist = rebornDist;
            rebornNearHero = hero;
        }
    }
    oo = nullptr;
    return rebornNearHero != nullptr;
}

// Needs a successful FindRebornHero first, since rebornNearHero is read unchecked. The random
// draws must stay in the order x, then z, to keep the shared sequence the same.
void ObjH::PlaceBesideRebornHero() {
    if (!commanderObj || commanderObj->die) commanderObj = rebornNearHero;
    const bool toGoPoint = goAI == cmd_Stay || goAI == cmd_GoThere;
    const double baseX = toGoPoint ? gox : rebornNearHero->x;
    const double baseZ = toGoPoint ? goz : rebornNearHero->z;
    x = Global::NextRandom() * 320 - 160 + baseX;
    ix = rt::toInt32(x);
    z = Global::NextRandom() * 160 - 80 + baseZ;
    iz = rt::toInt32(z);
}

// True means the tick is dealt with, even if the character was only queued.
bool ObjH::VsReborn() {
    if (!ml || ml->reserved_remain <= 0 || !world || world->winWaitC != 0 || world->clock <= rebornTime)
        return false;
    World& w = *world;
    if (!FindRebornHero()) {
        // No hero of the team on the field: try again later, the team's attempts 24 ticks apart.
        if (team < 0 || team >= static_cast<int>(w.rebornQueueTime.size())) {
            Data::G::logOrTrace("Re-spawn queue: no queue for team " + std::to_string(team) + " of " + id);
            rebornTime = w.clock + 24;
            return true;
        }
        // At clock 1000 with an old queue time of 900, the first attempt gets 1024 and the next
        // one 1048.
        int& queued = w.rebornQueueTime[static_cast<std::size_t>(team)];
        if (queued < w.clock)
            queued = w.clock + 24;
        else
            queued += 24;
        rebornTime = queued;
        return true;
    }
    PlaceBesideRebornHero();
    ml->reserved_remain -= 1;
    hp = mHp;
    mp = mMp;
    st = mSt;
    invC = -5;
    dieCounter = 0;
    die = false;
    // Starts high above the floor, as up is negative, in the jump action, so the character drops
    // in.
    iy = -500;
    y = -500.0;
    SetA(C::_nor, C::_basic, C::_jump);
    w.AddObjToObj(*this);
    // At 300 the horse needs just one more ready tick to pass the limit in MountWaitsForRider.
    if (ownHorse && ownHorse->dieCounter > 0) ownHorse->dieCounter = 300;
    return true;
}

// Compares action and group numbers by order, so renumbering those constants changes who counts as
// ready.
bool ObjH::MountOwnerReady() const {
    return horseOwner && horseOwner->ai <= C::_run && horseOwner->agi <= C::_gua &&
           horseOwner->ati == C::_basic;
}

bool ObjH::MountWaitsForRider() {
    // Without a living owner there is nothing to wait for, and RunVsFallen goes on to the defeat.
    if (!horseOwner || horseOwner->hp <= 0) return false;
    if (MountOwnerReady()) {
        // Counts only ticks on which the owner is ready; otherwise the wait stands still.
        dieCounter += 1;
        if (dieCounter > 300) HorseRebornBeneathOwner();
    }
    return true;
}

}  // namespace Game

// ObjH: the character tick. Run tests the death counter and runs either the living branch (control,
// regeneration, keys and links, physics, creation points, combos, army commands, the action handler,
// the dizzy counter, the frame advance, the upkeep) or the fallen branch under the rules of the
// match (versus, story or army battle). Each phase runs only when its test holds; the order is fixed,
// since later phases read what earlier ones left (the queued action above all).
#include "Data/Action.h"
#include "Data/Frame.h"
#include "Data/G.h"
#include "Data/Global.h"
#include "Data/Spt.h"
#include "Game/ObjH.h"
#include "Game/Obj_pending.h"
#include "Game/World.h"
#include "Storys/StoryObj.h"

namespace Game {

int ObjH::ii = 0;
int ObjH::tempi = 0;
Obj* ObjH::oo = nullptr;
ObjH* ObjH::ooh = nullptr;
double ObjH::rr = 0;
std::optional<std::string> ObjH::temps;
std::vector<std::string>* ObjH::phaseTrace = nullptr;
// No key letter or sequence ever holds this character.
const std::string ObjH::noKeys(1, '\0');
std::string ObjH::linkedItemSpriteId;
std::string ObjH::comboExemptSpriteId;

namespace {

// The death counter of the defeat tick; the fallen branch runs from here on.
constexpr int kDefeatTick = 151;
// A fallen enemy whose side still has computer backups stays in the live list until this count.
constexpr int kStayInObjUntil = 185;

}  // namespace

void ObjH::TracePhase(const char* name) {
    if (phaseTrace) phaseTrace->emplace_back(name);
}

void ObjH::Run() {
    // A character outside a world is not in play.
    if (!world) return;
    if (dieCounter == kDefeatTick && type == Data::Spt::HUMAN && !cloneParent) {
        TracePhase("defeat bookkeeping");
        DefeatBookkeeping();
    }
    if (dieCounter >= kDefeatTick)
        RunFallen();
    else
        RunLiving();
}

void ObjH::RunLiving() {
    TracePhase("control");
    ControlHandOff();
    if (hp > 0) {
        TracePhase("regeneration");
        Regenerate();
    }
    TracePhase("queue reset");
    ResetQueuedAction();
    TracePhase("key intake");
    KeyIntake();
    TracePhase("link upkeep");
    LinkUpkeep();
    // A stunned or held character stands still: no movement, spawning, combos, orders, handler or
    // animation; only the upkeep runs.
    if (stun == 0 && selfStun == 0 && !cau) {
        if (!rid) {
            // A rider is placed by its mount.
            TracePhase("physics");
            Physics();
        }
        if (dur == 0 && f && f->cre) {
            TracePhase("creation points");
            SpawnFromCreationPoints();
        }
        if (nextAi == -1 && a && a->a_keyTgr) {
            TracePhase("combos");
            KeyTriggerCombos();
        }
        if (nextAi == -1 && con >= 0 && type == Data::Spt::HUMAN) {
            TracePhase("army commands");
            ArmyCommands();
        }
        if (nextAi == -1) {
            TracePhase("handler");
            CallHandler();
        }
        TracePhase("dizzy");
        DizzyCounter();
        TracePhase("frame advance");
        FrameAdvance();
        if (brkOwn) {
            TracePhase("break owner");
            ReleaseBreakOwner();
        }
    }
    TracePhase("upkeep");
    EndOfTickUpkeep();
}

void ObjH::RunFallen() {
    // Out of the live list, so it takes no part in collisions and hits; it keeps being ticked.
    if (inObj && !(dieCounter < kStayInObjUntil && Data::Global::vsMode && team > 0 &&
                   !world->objComputerBackup.empty() && !cloneParent)) {
        TracePhase("leave obj");
        world->RemoveObjFromObj(*this);
    }
    if (Data::Global::vsMode)
        RunFallenVersus();
    else if (Data::Global::storyMode)
        RunFallenStory();
    else if (Data::Global::battleMode)
        RunFallenArmy();
}

void ObjH::RunFallenVersus() {
    if (ml && pending::ReservedRemain(*ml) > 0 && world->winWaitC == 0 && world->clock > rebornTime) {
        TracePhase("versus reborn");
        VersusReborn();
        return;
    }
    if (horseOwner && horseOwner->hp > 0) {
        TracePhase("mount waits");
        MountWaitsForRider();
        return;
    }
    // Only a character's own defeat is reported, once; everything else just counts on.
    if (!(dieCounter == kDefeatTick && type == Data::Spt::HUMAN && !cloneParent && !wasHorse)) {
        dieCounter += 1;
        return;
    }
    TracePhase("defeat line");
    ComposeDefeatLine();
    if (team >= 1 && !world->objComputerBackup.empty()) {
        TracePhase("computer backup");
        ComputerBackupEnters();
    }
    if (team == 0 && !world->mliOurBackup.empty()) {
        TracePhase("team backup");
        TeamBackupTakesSlot();
    } else if (team == 0 && con >= 0) {
        TracePhase("take-over");
        PlayerTakesOverAlly();
    }
    TracePhase("team-mates");
    DefeatEffectsOnTeamMates();
    if (temps) {
        Data::G::AddGameLog(*temps, 1);
        temps.reset();
    }
    dieCounter += 1;
}

void ObjH::RunFallenStory() {
    if (horseOwner) {
        TracePhase("story mount");
        StoryMountUpkeep();
    } else if (dieCounter == 9999) {
        TracePhase("revival");
        ReviveInPlace();
    } else {
        const bool hired = storyO && storyO->toHire;
        if (ownHorse && !hired) {
            // A rider whose own mount still waits for it stays down until the mount lets go.
            if (ownHorse->horseOwner == this) return;
            ownHorse = nullptr;
        }
        if (storyO) {
            TracePhase("story record");
            if (storyO->toHire)
                HiredLives();
            else
                StoryCharacterDefeat();
        }
        if (con < 0 && !storyO && !recy) {
            TracePhase("parking");
            ParkForReuse();
        }
    }
    if (team == 0 && !(storyO && storyO->toHire) && !wasHorse && dieCounter == kDefeatTick) {
        TracePhase("story defeat");
        StoryTeamDefeat();
    }
}

void ObjH::RunFallenArmy() {
    if (horseOwner) {
        TracePhase("army mount");
        ArmyMountWaitsForOwner();
        return;
    }
    TracePhase("troop check");
    if (!ArmyTroopCheck()) return;
    if (dieCounter == kDefeatTick) {
        TracePhase("troop loss");
        ArmyTroopLoss();
    } else {
        TracePhase("troop reborn");
        ArmyTroopReborn();
    }
}

}  // namespace Game

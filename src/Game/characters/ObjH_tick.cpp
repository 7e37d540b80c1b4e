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
#include "Game/characters/ObjH.h"
#include "Game/world/World.h"
#include "Storys/StoryObj.h"

namespace Game {

std::vector<std::string>* ObjH::phaseTrace = nullptr;
// No key letter or sequence ever holds this character.
const std::string ObjH::noKeys(1, '\0');
std::string ObjH::linkedItemSpriteId;
std::string ObjH::comboExemptSpriteId;

namespace {

// The death counter of the defeat tick; the fallen branch runs from here on.
constexpr int kDefeatTick = 151;

}  // namespace

void ObjH::RecordPhase(const char* name) {
    phaseTrace->emplace_back(name);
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

}  // namespace Game

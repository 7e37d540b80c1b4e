// ObjI: binding to the item sprite, the kind's behaviour values, the handler table, the action
// switch and leaving play.
#include "Game/items/ObjI.h"

#include "Data/Action.h"
#include "Data/ActionGroup.h"
#include "Data/Frame.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/effects/ObjE.h"
#include "Game/characters/ObjH.h"
#include "Game/world/World.h"

namespace Game {

int ObjI::tgx = 0;
int ObjI::tgz = 0;
ObjI* ObjI::newObjI = nullptr;
Data::LP* ObjI::lp = nullptr;
int ObjI::tempi = 0;

void ObjI::SetSpt(std::shared_ptr<Data::Spt> sprite) {
    Obj::SetSpt(std::move(sprite));
    // Without a sprite, shadowR keeps its earlier value.
    if (spt) shadowR = spt->shadowR;
}

// With no action group set, the item keeps its earlier values and handler table.
void ObjI::setAGProperties() {
    if (!ag) return;
    const Data::ActionGroup& g = *ag;
    sfxHurt = g.ite_sfx1;
    sfxGuard = g.ite_sfx1;
    sfxBreak = g.ite_sfx2;
    weight = g.ite_weight;
    ite_type = g.type;
    standable = g.ite_standable;
    reboundable = g.ite_reboundable;
    landBreak = g.ite_landBreak;
    blastBreak = g.ite_blastBreak;
    hitable = g.ite_hitable;
    obstacle = g.ite_obstacle;
    blend = g.ite_screen ? std::optional<std::string>("screen") : std::nullopt;
    // dura0 stays at the full value while dura falls, and BreakAway refills dura from it.
    dura = dura0 = g.ite_dura;
    duraFull = g.ite_dura;
    duraD = g.ite_duraD;
    lifeTime = MLifeTime = g.ite_lifeTime;
    ite_gr = g.ite_gr;
    ite_vo = g.ite_vo;
    ite_lo = g.ite_lo;
    // Must follow the ite_type assignment, because the table is chosen by it.
    AssignFunc();
}

void ObjI::AssignFunc() {
    // Indexed by the state number alone: the action type plays no part.
    if (ite_type == C::_itemType_blast) {
        // The position is the state number, so reordering entries changes behaviour: state 2 runs
        // A_bla_sky here but A_hea_sky in the last table.
        funcs = {&ObjI::A_bla_explodeGround, &ObjI::A_bla_explodeAttack, &ObjI::A_bla_sky,
                 &ObjI::A_bla_breakGround,   &ObjI::A_bla_breakAttack,   &ObjI::A_bla_breakHit};
    } else if (ite_type == C::_itemType_effect) {
        // States 0 and 1 have no handler and the table ends at 2, so an index needs a range and
        // null check before the call.
        funcs = {nullptr, nullptr, &ObjI::A_bla_effect};
    } else {
        funcs = {&ObjI::A_ground, &ObjI::A_drop, &ObjI::A_hea_sky, &ObjI::A_throw,
                 &ObjI::A_held,   &ObjI::A_45,   &ObjI::A_90};
    }
}

void ObjI::SetA(int agi_, int ati_, int ai_) {
    Obj::SetA(agi_, ati_, ai_);
    ResetRepelW();
}

void ObjI::CheckClearAedList() {
    if (!f) return;
    // The victims already hit are kept while the same attack goes on. Bla_HitLand sets useAb to
    // false first, so a frame without attack boxes clears them.
    if (!f->newAttack && (!f->attack.empty() || useAb)) return;
    if (!aedList.empty()) {
        aedList.clear();
        aedListT.clear();
    }
    // An item whose life has run out keeps its attack ended.
    if (lifeTime != 1) aEnd = false;
}

// Handlers must stop after calling this, as the links and handler table are gone; A_bla_sky tests
// deleted after Boomerang for that reason.
void ObjI::Delete() {
    Obj::Delete();
    if (world) {
        world->RemoveObjFromObjAndObjZ(*this, -1);
        world->ClearLinksTo(*this);
    }
    ReleaseAll();
}

void ObjI::ReleaseAll() {
    attachO = nullptr;
    attachO2 = nullptr;
    standedO = nullptr;
    aFunc = nullptr;
    body = nullptr;
    cre = nullptr;
    newAb = nullptr;
    newB = nullptr;
    piece = nullptr;
    newObj = nullptr;
    attachBody = nullptr;
    aOwnerH = nullptr;
    funcs.clear();
    // newObjI and lp are static, so releasing one item resets them for every item.
    newObjI = nullptr;
    lp = nullptr;
    Obj::ReleaseAll();
}

}  // namespace Game

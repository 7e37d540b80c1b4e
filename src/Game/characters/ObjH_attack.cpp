// ObjH: attacks. Ground attacks and the combo chain, the guard stance, the spin while holding
// something, the rider's potion scoop, and the attacks made out of a dash, a jump or a run with the
// landing of the airborne ones. Handlers and tests only queue the next action (nextAgi, nextAti,
// nextAi); the character tick starts it.
#include "Data/Action.h"
#include "Data/ActionGroup.h"
#include "Data/AttackingInfo.h"
#include "Data/Frame.h"
#include "Data/G.h"
#include "Data/Global.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/characters/ObjH.h"
#include "Game/characters/ObjH_move.h"
#include "Game/world/World.h"
#include "rt/value/Number.h"

namespace Game {

namespace {

// The record in attack slot n of a group; null when the group or the slot is absent.
const Data::Action* attackAt(const Data::ActionGroup* group, int n) {
    if (!group || C::_attack >= static_cast<int>(group->action.size())) return nullptr;
    const auto& list = group->action[C::_attack];
    return n >= 0 && n < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(n)] : nullptr;
}

bool hasAttack(const Data::ActionGroup* group, int n) {
    return attackAt(group, n) != nullptr;
}

// A mount carrying its rider at speed: the states in which the rider attacks from the run.
bool mountRunning(const Obj& mount, bool withRunAttack) {
    if (mount.ati == C::_basic)
        return mount.ai == C::_run || mount.ai == C::_jump_forward_start || mount.ai == C::_jump_forward;
    return withRunAttack && mount.ati == C::_attack && mount.ai == C::_run_attack;
}

}  // namespace

bool ObjH::AttackPressed() const {
    if (move::KeysAre(keyS1, "a") && !HasUks(keyS3) && !HasUks(keyS4)) return true;
    return move::KeysAre(keyS2, "au") || move::KeysAre(keyS2, "ad") || move::KeysAre(keyS2, "al") ||
           move::KeysAre(keyS2, "ar");
}

void ObjH::TurnToHeldSide() {
    if (wasHorse) return;
    if (pL)
        facing = 1;
    else if (pR)
        facing = 0;
}

bool ObjH::ForwardHeld() const {
    return (facing == 0 && pR) || (facing == 1 && pL);
}

bool ObjH::BackwardHeld() const {
    return (facing == 1 && pR) || (facing == 0 && pL);
}

bool ObjH::FoldsOnto(int n, int b) const {
    return attackAt(ag, n) == attackAt(ag, b);
}

void ObjH::FoldOnto(int b) {
    if (FoldsOnto(nextAi, b)) nextAi = b;
}

void ObjH::QueueAttack(int n) {
    nextAti = C::_attack;
    nextAi = n;
}

// ---- Ground attacks --------------------------------------------------------------------------------

bool ObjH::CheckAttack() {
    if (!AttackPressed()) return false;

    if (rid && mountRunning(*rid, true)) {
        if (move::KeysAre(keyS3, "dua")) return false;
        InsertDummyKeyS();
        QueueAttack(move::KeysAre(keyS2, "ga") ? C::_down_attack
                    : ForwardHeld()            ? C::_rid_run_forward_attack
                                               : C::_rid_run_attack);
        return true;
    }

    if (type == Data::Spt::HORSE) {
        if (move::KeysAre(keyS3, "dua") && hasAttack(ag, C::_up_attack) && (!rod || !rod->cat)) {
            QueueAttack(C::_up_attack);
            InsertDummyKeyS();
            return true;
        }
        if (!hasAttack(ag, C::_attack1)) return false;
        if (ati == C::_basic && (ai == C::_stand || ai == C::_walk)) {
            QueueAttack(C::_attack1);
            InsertDummyKeyS();
            return true;
        }
        return false;
    }

    if (rid && move::KeysAre(keyS3, "dua")) return false;

    if (ite_t && ite_t != standOn && !rid && !cat && !ite &&
        (heavyAg || ite_t->ite_type == C::_itemType_potion)) {
        PlayAt(Data::G::sfxRun_stop);
        nextAi = C::_pick_item;
        InsertDummyKeyS();
        return true;
    }

    if (ite && ite->ite_type == C::_itemType_heavy) {
        QueueAttack(C::_forward_attack);  // the heavy-object group's forward attack
        InsertDummyKeyS();
        return true;
    }

    int n = C::_attack1;
    if (rid) {
        if (move::KeysAre(keyS2, "ga"))
            n = C::_down_attack;
        else if (BackwardHeld())
            n = C::_back_attack;
    } else if (ForwardHeld()) {
        n = C::_forward_attack;
    } else if (pD) {
        n = C::_down_attack;
    } else if (pU) {
        n = C::_up_attack;
    } else {
        TurnToHeldSide();
    }

    const int keptAgi = nextAgi, keptAti = nextAti;
    QueueAttack(n);
    if (!hasAttack(ag, n)) {
        if (agi == C::_gua) {
            nextAgi = C::_nor;  // out of guard with the normal group's attack
        } else {
            // Nothing queued: a move the caller tests next must not inherit the attack type.
            nextAgi = keptAgi;
            nextAti = keptAti;
            nextAi = -1;
            return false;
        }
    }
    if (FoldsOnto(n, C::_attack1) && !(rid && n == C::_down_attack)) {
        TurnToHeldSide();
        nextAi = C::_attack1;
    }
    InsertDummyKeyS();
    return true;
}

void ObjH::ChainAttack(int next) {
    if (!f || !f->allowKeyTrigger || !AttackPressed()) return;
    if (rid && move::KeysAre(keyS2, "ga")) {
        QueueAttack(C::_down_attack);
    } else {
        TurnToHeldSide();
        if (cat && agi != C::_cat && catchAg && !rid) {
            // Someone caught during the combo: carry on with the catching group's first attack.
            nextAgi = C::_cat;
            QueueAttack(C::_attack1);
        } else {
            QueueAttack(next);
        }
    }
    InsertDummyKeyS();
}

void ObjH::A_attack1() {
    ChainAttack(C::_attack2);
}

void ObjH::A_attack2() {
    ChainAttack(C::_attack3);
}

void ObjH::A_attack3() {
    ChainAttack(C::_attack4);
}

// These attacks play their frames and end by their own next action.
void ObjH::A_attack4() {}
void ObjH::A_up_attack() {}
void ObjH::A_forward_attack() {}
void ObjH::A_run_attack() {}
void ObjH::A_back_attack() {}

void ObjH::A_basic_guard() {
    if (LastTickOfLastFrame()) --dur;  // the last frame stays on screen
    if (CheckAttack()) return;
    const int clock = world ? world->clock : 0;
    // A guard lasts at least this many ticks, and as long as the key is held.
    constexpr int kShortestGuard = 15;
    if ((keyP & C::_kG) != C::_kG && clock >= lastGuard + kShortestGuard) nextAi = C::_stand;
}

void ObjH::A_rotate() {
    constexpr double kSpinCost = 20;
    const bool holding = cat || ite;
    if (LastTickOfLastFrame()) {
        if (rotateC > 0 && holding) {
            // The automatic repeat is paid even when the points do not cover it.
            mp -= kSpinCost;
            if (mp < 0) mp = 0;
            --rotateC;
            QueueAttack(C::_rotate);
        } else if (move::KeysAre(keyS1, "g") && mp > kSpinCost && rotateC > rotateCmin && holding) {
            mp -= kSpinCost;
            --rotateC;
            InsertDummyKeyS();
            QueueAttack(C::_rotate);
        } else {
            nextAti = C::_basic;
            nextAi = C::_rotate_end;
        }
        return;
    }
    // The spinner drifts with the direction keys at half walking speed, never sideways against its
    // facing.
    xx = 0;
    zz = 0;
    const double s = spt && ag ? spt->walkSpeedX * ag->speedXRate : 0;
    if (pR && facing == 0)
        xx = s;
    else if (pL && facing == 1)
        xx = -s;
    if (pU)
        zz = -s * zDiv;
    else if (pD)
        zz = s * zDiv;
    if (xx != 0 && zz != 0) {
        xx *= diaDiv;
        zz *= diaDiv;
    }
    x += xx * 0.5;
    z += zz * 0.5;
}

void ObjH::A_down_attack() {
    // Only a rider reaching down for a potion; on foot the action just plays.
    if (!rid || !ite_t || ite_t->deleted || ite_t->ite_type != C::_itemType_potion) return;
    if (!f || f->attack.empty()) return;
    // The hit point lies two thirds of the way from the rider to the potion.
    Data::AttackingInfo hit;
    hit.a1 = Data::Global::atk_pick;
    hit.o = ite_t;
    hit.x1 = ix;
    hit.x2 = ix;
    hit.hx = rt::toInt32((ix + 2.0 * ite_t->ix) / 3);
    hit.hy = rt::toInt32((iy + 2.0 * ite_t->iy) / 3);
    hit.hz = rt::toInt32((iz + 2.0 * ite_t->iz) / 3);
    hit.a2 = -1;
    aList.push_back(hit);
}

// ---- Attacks out of motion -------------------------------------------------------------------------

bool ObjH::TurnAlongOrAgainstMotion(int along, int against) {
    const bool isAlong = (vx > 5 && pR) || (vx < -5 && pL);
    const bool isAgainst = (vx < -5 && pR) || (vx > 5 && pL);
    if (!isAlong && !isAgainst) return false;
    // This turn applies to mounts too.
    facing = pL ? 1 : 0;
    nextAi = isAlong ? along : against;
    return true;
}

bool ObjH::CheckDashAttack() {
    if (!AttackPressed()) return false;
    if (!hasAttack(ag, C::_dash_attack)) {
        if (!hasAttack(normalAg, C::_dash_attack)) return false;
        nextAgi = C::_nor;
    }
    QueueAttack(C::_dash_attack);
    if (!TurnAlongOrAgainstMotion(C::_dash_forward_attack, C::_dash_back_attack)) {
        if (pD)
            nextAi = C::_dash_down_attack;
        else if (pU)
            nextAi = C::_dash_up_attack;
    }
    // A sprite may reuse its dash attack for the directions, and its jump attack as its dash attack.
    FoldOnto(C::_dash_attack);
    FoldOnto(C::_jump_attack);
    InsertDummyKeyS();
    return true;
}

bool ObjH::CheckDashBackAttack() {
    if (!AttackPressed()) return false;
    const int keptAgi = nextAgi, keptAti = nextAti, keptAi = nextAi;
    QueueAttack(C::_dash_back_attack);
    TurnAlongOrAgainstMotion(C::_dash_forward_attack, C::_dash_back_attack);
    FoldOnto(C::_dash_attack);
    FoldOnto(C::_jump_attack);
    if (!hasAttack(ag, nextAi)) {
        if (!hasAttack(normalAg, nextAi)) {
            // Nothing queued: a move the caller tests next must not inherit the attack.
            nextAgi = keptAgi;
            nextAti = keptAti;
            nextAi = keptAi;
            return false;
        }
        nextAgi = C::_nor;
    }
    InsertDummyKeyS();
    return true;
}

bool ObjH::CheckJumpAttack() {
    if (!AttackPressed()) return false;
    if (!hasAttack(ag, C::_jump_attack)) {
        if (!hasAttack(normalAg, C::_jump_attack)) return false;
        nextAgi = C::_nor;
    }
    QueueAttack(C::_jump_attack);
    TurnToHeldSide();
    if (ForwardHeld())
        nextAi = C::_jump_forward_attack;
    else if (pD)
        nextAi = C::_jump_down_attack;
    else if (pU)
        nextAi = C::_jump_up_attack;
    FoldOnto(C::_jump_attack);
    InsertDummyKeyS();
    return true;
}

bool ObjH::CheckRunAttack() {
    if (!AttackPressed()) return false;

    if (ite && ite->ite_type == C::_itemType_heavy) {
        if (!TryGotoAction(C::_attack, C::_forward_attack)) return false;
        InsertDummyKeyS();
        return true;
    }

    if (type != Data::Spt::HORSE) {
        if (ite_t && ite_t->ite_type == C::_itemType_potion && !rid && !cat && !ite) {
            // Stoop for the potion on the run.
            MakeDust();
            vx *= 0.25;
            vz *= 0.25;
            PlayAt(Data::G::sfxRun_stop);
            nextAi = C::_pick_item;
            InsertDummyKeyS();
            return true;
        }
        if (!TryGotoAction(C::_attack, C::_run_attack)) return false;
        InsertDummyKeyS();
        FoldOnto(C::_attack1);
        return true;
    }

    if (move::KeysAre(keyS3, "dua") && hasAttack(ag, C::_up_attack) && (!rod || !rod->cat)) {
        QueueAttack(C::_up_attack);
        InsertDummyKeyS();
        return true;
    }
    if (!hasAttack(ag, C::_run_attack)) return false;
    QueueAttack(C::_run_attack);
    InsertDummyKeyS();
    return true;
}

void ObjH::LandAirAttack(int landAction, bool ownLanding) {
    if (ownLanding && a && a->landAi != -1) {
        if (!f) return;
        lfooty = f->onGround ? 0 : f->footY;
        if (!(vy >= 0 && y + lfooty >= landY)) return;
        y = landY - lfooty;
        nextAgi = a->landAgi;
        nextAti = a->landAti;
        nextAi = a->landAi;
        MakeDustNow();
    } else if (!IfLandSetATo(C::_basic, landAction)) {
        return;
    }
    PlayAt(Data::G::sfxRun2);
}

void ObjH::A_dash_attack() {
    if (agi != C::_rid) {
        LandAirAttack(C::_dash_land, true);
        return;
    }
    // In the riding group this slot is the rider's run attack, which chains while the mount runs.
    if (!f || !f->allowKeyTrigger || !AttackPressed() || !rid) return;
    if (!mountRunning(*rid, true)) return;
    nextAi = move::KeysAre(keyS2, "ga") ? C::_down_attack : C::_rid_run_attack;
    InsertDummyKeyS();
}

void ObjH::A_dash_up_attack() {
    if (agi != C::_rid) LandAirAttack(C::_dash_land, false);
}

void ObjH::A_dash_down_attack() {
    if (agi != C::_rid) LandAirAttack(C::_dash_land, false);
}

void ObjH::A_dash_forward_attack() {
    if (agi != C::_rid) LandAirAttack(C::_dash_land, false);
}

void ObjH::A_dash_back_attack() {
    LandAirAttack(C::_dash_land, false);
}

void ObjH::A_jump_attack() {
    if (agi != C::_rid) LandAirAttack(C::_jump_land, true);
}

void ObjH::A_jump_up_attack() {
    if (agi != C::_rid) LandAirAttack(C::_jump_land, false);
}

void ObjH::A_jump_down_attack() {
    if (agi != C::_rid) LandAirAttack(C::_jump_land, false);
}

void ObjH::A_jump_forward_attack() {
    if (agi != C::_rid) LandAirAttack(C::_jump_land, false);
}

}  // namespace Game

// ObjH: standing, walking and running, the guard and spin tests these handlers run, and the small
// helpers every movement handler shares (stamina costs, fresh key sequences, the action's last tick).
#include "Game/characters/ObjH_move.h"

#include <string>

#include "Data/Action.h"
#include "Data/ActionGroup.h"
#include "Data/Frame.h"
#include "Data/G.h"
#include "Data/Global.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/characters/ObjH.h"
#include "Game/world/World.h"

namespace Game {

bool move::HasAction(const Data::ActionGroup* group, int t, int n) {
    if (!group || t < 0 || n < 0 || t >= static_cast<int>(group->action.size())) return false;
    const auto& list = group->action[static_cast<std::size_t>(t)];
    return n < static_cast<int>(list.size()) && list[static_cast<std::size_t>(n)] != nullptr;
}

// ---- Shared helpers -------------------------------------------------------------------------------

void ObjH::PaySt(double cost) {
    st -= cost;
    st_s = 0;
    if (st < 0) st = 0;
}

double ObjH::StRate() const {
    return spt ? spt->st_rate : 0;
}

bool ObjH::FreshKeySequence() const {
    const int clock = world ? world->clock : 0;
    // Computer control types whole sequences at once; only a player's keys have ages.
    if (con >= 0 && keyL[7] > clock - move::kKeyWindow) return true;
    const auto* rider = dynamic_cast<const ObjH*>(rod);
    return wasHorse && rider && rider->con >= 0 && rider->keyL[7] > clock - move::kKeyWindow;
}

bool ObjH::LastTickOfAction() const {
    return f && f->last && dur == f->duration;
}

void ObjH::HoldLastFrame() {
    if (LastTickOfAction()) dur -= 1;
}

void ObjH::PlaySfxHere(int id) {
    if (world) world->PlaySfx(id, ix, iy, iz, !quiet);
}

// ---- Handlers -------------------------------------------------------------------------------------

void ObjH::A_stand() {
    if (type == Data::Spt::HORSE && !rod) {
        // A mount left without its rider and owned by someone goes away kneeling.
        if (horseOwner) hp = 0;
        nextAti = C::_basic;
        nextAi = C::_kneel;
    }
    CheckHP0();
    if (CheckRun() || CheckJump() || CheckAttack() || CheckReleaseGuard() || CheckGuard() || CheckRotate())
        return;
    const int clock = world ? world->clock : 0;
    // A fresh guard is not broken by the direction keys pressed with it.
    if (!(agi == C::_gua && clock <= lastGuard + 5)) {
        if (nextAi == -1 && (pU || pD || pL || pR) && move::HasAction(ag, C::_basic, C::_walk))
            nextAi = C::_walk;
    }
    if ((facing == 0 && vx < -7) || (facing == 1 && vx > 7)) MakeDust();
}

void ObjH::A_walk() {
    if (CheckRun() || CheckJump() || CheckAttack() || CheckReleaseGuard() || CheckGuard() || CheckRotate())
        return;
    if (!pU && !pD && !pL && !pR) {
        nextAi = C::_stand;
        return;
    }
    const double speed = (spt ? spt->walkSpeedX : 0) * (ag ? ag->speedXRate : 1);
    xx = pR ? speed : pL ? -speed : 0;
    zz = pU ? -speed * zDiv : pD ? speed * zDiv : 0;
    if (xx != 0 && zz != 0) {
        xx *= diaDiv;
        zz *= diaDiv;
    }
    if (wasHorse && ((facing == 0 && pL) || (facing == 1 && pR))) {
        // A mount backs up slowly and turns once its rider has pushed back long enough.
        xx /= 3;
        zz /= 3;
        if (!rod || ridTurnC > ridTurnL) {
            nextAti = C::_basic;
            nextAi = C::_rotate_end;
        }
    }
    ax += xx;
    az += zz;
}

void ObjH::Run_Displace() {
    const double speed = (spt ? spt->runSpeedX : 0) * (ag ? ag->speedXRate : 1);
    xx = facing == 1 ? -speed : speed;
    zz = pU ? -speed * zDiv : pD ? speed * zDiv : 0;
    if (xx != 0 && zz != 0) {
        xx *= diaDiv;
        zz *= diaDiv;
    }
    vx = xx;
    vz = zz;
}

void ObjH::A_run() {
    if (!wasHorse) {
        double cost = 2.5 + 2.5 * StRate();
        // Carrying costs more; a factor of 0 or less would make the cost infinite or NaN.
        if (ite && STQ > 0) cost /= STQ;
        PaySt(cost);
    } else if (die && invC >= 0) {
        dieCounter = 151;
        return;
    }
    MakeDust();
    Run_Displace();

    bool stop = st <= 0;
    if (!stop) {
        // Keep running while a combination begun from the run is being typed.
        const bool typing = move::KeysAre(keyS2, "lj") || move::KeysAre(keyS2, "jl") ||
                            move::KeysAre(keyS2, "gl") || move::KeysAre(keyS3, "gla") ||
                            move::KeysAre(keyS3, "glj") || move::KeysAre(keyS4, "gla-") ||
                            move::KeysAre(keyS4, "glj-");
        if (!typing) {
            const bool back = (facing == 0 && pL) || (facing == 1 && pR);
            stop = back || (wasHorse && !rod && !die);
        }
    }
    if (!stop) {
        if (CheckDash() || CheckRunAttack()) return;
        const bool fired = (agi == C::_gua || con >= 0) ? CheckRoll() : CheckGuard();
        if (!fired) CheckRotate();
        return;
    }
    StopRun(true);
}

void ObjH::StopRun(bool mountRule) {
    if (!move::HasAction(ag, ati, C::_run_stop)) nextAgi = C::_nor;
    nextAi = C::_run_stop;
    if (mountRule && wasHorse && HQ > 0) {
        if (rod) {
            nextAti = C::_attack;
            nextAi = C::_up_attack;
        } else if (Data::Global::NextRandom() < 0.5) {
            // Drawn from the battle's shared table, so every machine of a match picks the same.
            nextAti = C::_hurt;
            nextAi = C::_getup;
        }
    }
    runstopTime = world ? world->clock : 0;
    PlaySfxHere(Data::G::sfxRun_stop);
    MakeDustNow();
}

void ObjH::A_run_stop() {
    MakeDust();
    const int clock = world ? world->clock : 0;
    // A jump right after stopping is read as the dash the player meant.
    const bool fired = clock < runstopTime + 3 ? CheckDash() : CheckJump();
    if (!fired) CheckAttack();
}

void ObjH::A_run_drama_loop() {
    MakeDust();
    constexpr double speed = 24;
    xx = facing == 1 ? -speed : speed;
    zz = pU ? -speed * zDiv : pD ? speed * zDiv : 0;
    if (xx != 0 && zz != 0) {
        xx *= diaDiv;
        zz *= diaDiv;
    }
    vx = xx;
    vz = zz;
    if ((facing == 0 && pL) || (facing == 1 && pR)) StopRun(false);
}

void ObjH::A_rotate_end() {
    rotateC = rotateC0;
    if (!wasHorse) return;
    const double step = (spt ? spt->walkSpeedX : 0) * (ag ? ag->speedXRate : 1) / 3;
    xx = pR ? step : pL ? -step : 0;
    ax += xx;
    // A mount's turn: it faces the other way at the end of the turn frame, unless its rider is
    // busy attacking or hurt.
    if (f && f->allowKeyTrigger && dur == f->duration) {
        if (!(rod && rod->ati != C::_basic)) facing = 1 - facing;
    }
}

// ---- Tests ----------------------------------------------------------------------------------------

bool ObjH::CheckRun() {
    if (!move::HasAction(ag, C::_basic, C::_run)) return false;
    if (type == Data::Spt::HUMAN && st < 50) return false;
    const bool forward = move::KeysAre(keyS2, "rr") ||
                         ((move::KeysAre(keyS3, "rur") || move::KeysAre(keyS3, "rdr")) && FreshKeySequence());
    const bool turn =
        !forward && (move::KeysAre(keyS2, "ll") ||
                     ((move::KeysAre(keyS3, "lul") || move::KeysAre(keyS3, "ldl")) && FreshKeySequence()));
    if (!forward && !turn) return false;
    if (turn) {
        if (wasHorse) {
            if (rod && !(rod->ati == C::_basic &&
                         (rod->ai <= C::_walk || rod->ai == C::_basic_guard || rod->ai == C::_basic_catch)))
                return false;
            InsertDummyKeyS();
            nextAti = C::_basic;
            nextAi = C::_rotate_end;
            return true;
        }
        InsertDummyKeyS();
        facing = 1 - facing;
        nextAi = C::_run;
        return true;
    }
    InsertDummyKeyS();
    nextAi = C::_run;
    if (move::KeysAre(keyS3, "grr") || move::KeysAre(keyS4, "grur") ||
        (move::KeysAre(keyS4, "grdr") && agi == C::_nor && move::HasAction(ag, C::_basic, C::_basic_guard) &&
         move::HasAction(guardAg, ati, C::_run)))
        nextAgi = C::_gua;
    return true;
}

bool ObjH::CheckGuard() {
    if (!(keyP & C::_kG)) return false;
    if (agi == C::_nor && guardAg) {
        if (!move::HasAction(guardAg, ati, ai)) return false;
        nextAgi = C::_gua;
        nextAi = ai;
    } else {
        if (!move::HasAction(ag, C::_basic, C::_basic_guard)) return false;
        nextAti = C::_basic;
        nextAi = C::_basic_guard;
    }
    lastGuard = world ? world->clock : 0;
    return true;
}

bool ObjH::CheckReleaseGuard() {
    if (agi != C::_gua || (keyP & C::_kG)) return false;
    const int clock = world ? world->clock : 0;
    if (clock < lastGuard + 45 && (pU || pD || pL || pR)) return false;
    if (clock < lastGuard + 15) return false;
    nextAgi = C::_nor;
    if (nextAi == -1) nextAi = ai;
    return true;
}

bool ObjH::CheckRotate() {
    if (nextAi != -1 || agi == C::_nor || agi == C::_gua || agi == C::_rid) return false;
    if (!move::HasAction(ag, C::_attack, C::_rotate)) return false;
    if (ati == C::_basic && ai == C::_rotate_end) return false;
    if (!move::KeysAre(keyS2, "gg") || !(mp > 20)) return false;
    mp -= 20;
    rotateC = rotateC0;
    InsertDummyKeyS();
    nextAti = C::_attack;
    nextAi = C::_rotate;
    return true;
}

}  // namespace Game

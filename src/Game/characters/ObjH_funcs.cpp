// ObjH: the action handler table, the handler step of the tick, and the handler of custom actions.
#include <string>

#include "Data/Action.h"
#include "Data/ActionGroup.h"
#include "Data/Frame.h"
#include "Data/G.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/characters/ObjH.h"
#include "Game/world/World.h"
#include "rt/value/Number.h"

namespace Game {

namespace {

// Grows the list up to the number and fills the gaps with nullptr, which CallHandler reports as
// undefined. The number must not be negative, since it is used as an index unchecked.
void put(std::vector<ObjH::Handler>& list, int number, ObjH::Handler handler) {
    if (static_cast<int>(list.size()) <= number) list.resize(static_cast<std::size_t>(number) + 1, nullptr);
    list[static_cast<std::size_t>(number)] = handler;
}

}  // namespace

// Rebuilds the table from scratch: the outer index is the action type, the inner one the action
// number. The three type constants must lie in 0 to 2. The references stay valid because only the
// inner lists grow after the assign. Custom actions have no entry, as CallHandler sends them to
// A_Custom.
void ObjH::AssignFunc() {
    funcs.assign(3, {});
    auto& basic = funcs[C::_basic];
    auto& hurt = funcs[C::_hurt];
    auto& attack = funcs[C::_attack];
    put(basic, C::_stand, &ObjH::A_stand);
    put(basic, C::_walk, &ObjH::A_walk);
    put(basic, C::_run, &ObjH::A_run);
    put(basic, C::_run_stop, &ObjH::A_run_stop);
    put(basic, C::_jump_start, &ObjH::A_jump_start);
    put(basic, C::_jump_forward_start, &ObjH::A_jump_forward_start);
    put(basic, C::_jump, &ObjH::A_jump);
    put(basic, C::_jump_forward, &ObjH::A_jump_forward);
    put(basic, C::_jump_land, &ObjH::A_jump_land);
    put(basic, C::_dash_start, &ObjH::A_dash_start);
    put(basic, C::_dash_back_start, &ObjH::A_dash_back_start);
    put(basic, C::_dash, &ObjH::A_dash);
    put(basic, C::_dash_back, &ObjH::A_dash_back);
    put(basic, C::_dash_air, &ObjH::A_dash_air);
    put(basic, C::_dash_air_back, &ObjH::A_dash_air_back);
    put(basic, C::_dash_land, &ObjH::A_dash_land);
    put(basic, C::_roll, &ObjH::A_roll);
    put(basic, C::_sky_roll, &ObjH::A_sky_roll);
    put(basic, C::_somersault, &ObjH::A_somersault);
    put(basic, C::_somersault2, &ObjH::A_somersault2);
    put(basic, C::_rotate_end, &ObjH::A_rotate_end);
    put(basic, C::_final_land, &ObjH::A_final_land);
    put(basic, C::_basic_guard, &ObjH::A_basic_guard);
    put(basic, C::_basic_catch, &ObjH::A_basic_catch);
    put(basic, C::_pick_item, &ObjH::A_pick_item);
    put(basic, C::_picked_item, &ObjH::A_picked_item);
    put(basic, C::_kneel, &ObjH::A_kneel);
    put(attack, C::_attack1, &ObjH::A_attack1);
    put(attack, C::_attack2, &ObjH::A_attack2);
    put(attack, C::_attack3, &ObjH::A_attack3);
    put(attack, C::_attack4, &ObjH::A_attack4);
    put(attack, C::_up_attack, &ObjH::A_up_attack);
    put(attack, C::_down_attack, &ObjH::A_down_attack);
    put(attack, C::_forward_attack, &ObjH::A_forward_attack);
    put(attack, C::_jump_attack, &ObjH::A_jump_attack);
    put(attack, C::_jump_up_attack, &ObjH::A_jump_up_attack);
    put(attack, C::_jump_down_attack, &ObjH::A_jump_down_attack);
    put(attack, C::_jump_forward_attack, &ObjH::A_jump_forward_attack);
    put(attack, C::_dash_attack, &ObjH::A_dash_attack);
    put(attack, C::_dash_up_attack, &ObjH::A_dash_up_attack);
    put(attack, C::_dash_down_attack, &ObjH::A_dash_down_attack);
    put(attack, C::_dash_forward_attack, &ObjH::A_dash_forward_attack);
    put(attack, C::_dash_back_attack, &ObjH::A_dash_back_attack);
    put(attack, C::_run_attack, &ObjH::A_run_attack);
    put(attack, C::_rotate, &ObjH::A_rotate);
    put(attack, C::_back_attack, &ObjH::A_back_attack);
    put(hurt, C::_hit1, &ObjH::A_hit1);
    put(hurt, C::_hit2, &ObjH::A_hit2);
    put(hurt, C::_hit3, &ObjH::A_hit3);
    put(hurt, C::_hit1_back, &ObjH::A_hit1_back);
    put(hurt, C::_hit2_back, &ObjH::A_hit2_back);
    put(hurt, C::_hit3_back, &ObjH::A_hit3_back);
    // Four poses share one handler, which picks among them by falling speed and so can move from
    // one to another.
    put(hurt, C::_fall1, &ObjH::A_fall1_4);
    put(hurt, C::_fall2, &ObjH::A_fall1_4);
    put(hurt, C::_fall3, &ObjH::A_fall1_4);
    put(hurt, C::_fall4, &ObjH::A_fall1_4);
    put(hurt, C::_fall5, &ObjH::A_fall5);
    put(hurt, C::_fall6, &ObjH::A_fall6);
    // This handler and those of _fall8 and _fall_hit_wall are empty, but registering them keeps
    // CallHandler from logging these actions as undefined.
    put(hurt, C::_fall7, &ObjH::A_fall7);
    put(hurt, C::_fall8, &ObjH::A_fall8);
    put(hurt, C::_fall_back1, &ObjH::A_fall_back1_2);
    put(hurt, C::_fall_back2, &ObjH::A_fall_back1_2);
    put(hurt, C::_fall_spin1, &ObjH::A_fall_spin1);
    put(hurt, C::_fall_spin2, &ObjH::A_fall_spin2);
    put(hurt, C::_fall_spin3, &ObjH::A_fall_spin3);
    // A hurt action although it is a recovery: CheckBreakFall queues it under _hurt, and its
    // handler leaves for the basic _jump_land.
    put(hurt, C::_breakfall, &ObjH::A_breakfall);
    put(hurt, C::_lie, &ObjH::A_lie);
    put(hurt, C::_getup, &ObjH::A_getup);
    put(hurt, C::_lie_roll_up, &ObjH::A_lie_roll);
    put(hurt, C::_lie_roll_down, &ObjH::A_lie_roll);
    put(hurt, C::_lie_turn, &ObjH::A_lie_turn);
    put(hurt, C::_lie_hit, &ObjH::A_lie_hit);
    put(hurt, C::_breakguard, &ObjH::A_breakguard);
    put(hurt, C::_breakguard_sky, &ObjH::A_breakguard_sky);
    put(hurt, C::_stepback, &ObjH::A_stepback);
    put(hurt, C::_dizzy, &ObjH::A_dizzy);
    put(hurt, C::_caught, &ObjH::A_caught);
    put(hurt, C::_caught_struggle, &ObjH::A_caught_struggle);
    put(hurt, C::_caught_hit, &ObjH::A_caught_hit);
    put(hurt, C::_fall_hit_wall, &ObjH::A_fall_hit_wall);
    put(hurt, C::_fall_ice, &ObjH::A_fall_ice);
    // The burning and shocked falls have their own handlers but share CheckBreakFall and
    // CheckFall5 with the plain falls, so a change there affects them too.
    put(hurt, C::_fall_fire, &ObjH::A_fall_fire);
    put(hurt, C::_fall_thunder, &ObjH::A_fall_thunder);
}

// Finds the handler by type and then by number. An unknown type or number is logged and the tick
// goes on without a handler. A custom action leaves atiA and aFunc as the last lookup set them.
void ObjH::CallHandler() {
    if (ati == C::_custom) {
        A_Custom();
        return;
    }
    atiA = ati >= 0 && ati < static_cast<int>(funcs.size()) ? &funcs[static_cast<std::size_t>(ati)] : nullptr;
    if (!atiA) {
        // Cleared so that no handler of an earlier action remains in aFunc.
        aFunc = nullptr;
        Data::G::logOrTrace("48534- Function of " + std::to_string(ati) + " undefined!");
        return;
    }
    aFunc = ai >= 0 && ai < static_cast<int>(atiA->size()) ? (*atiA)[static_cast<std::size_t>(ai)] : nullptr;
    if (!aFunc) {
        Data::G::logOrTrace("43541- Function " + std::to_string(ai) + " of " + std::to_string(ati) +
                            " undefined!");
        return;
    }
    (this->*aFunc)();
}

// Handles all custom actions, driven by the data of the action and its current frame. The two
// early endings return before any steering or landing; after them come movement, targeting and,
// last, the landing, which can therefore replace an exit queued by the run.
void ObjH::A_Custom() {
    if (!a || !f) return;
    const Data::Action& act = *a;
    const Data::Frame& fr = *f;

    // Out of MP, an MP-burning move ends after its last frame.
    if (act.mpBurn > 0 && mp <= 0 && fr.last) {
        // The last-frame flag holds from that frame's first tick, so the exit is queued as soon as
        // the frame is up. If nextAi is -1 nothing is queued, and ChainAction picks the follow-up
        // when the frame runs out.
        nextAgi = act.nextAgi;
        nextAti = act.nextAti;
        nextAi = act.nextAi;
        return;
    }
    // A catch that caught nobody lets go.
    if (agi == C::_cat && fr.cat && fr.attack.empty() && !cat) {
        nextAgi = C::_nor;
        nextAti = C::_basic;
        // Heights grow downward, so y at or past landY means standing on the ground.
        nextAi = y >= landY ? C::_stand : C::_jump;
        return;
    }

    if (fr.vx != 0 && act.special == C::_spec_runVx) {
        zz = 0;
        // The frame speed is written for facing right and mirrored for facing 1: a frame vx of 10
        // gives -10.
        xx = facing == 1 ? -fr.vx : fr.vx;
        // Holding the key opposite to the facing ends the run early, provided the action names a
        // successor. The speed below is still applied in this tick.
        const bool backward = facing == 1 ? pR : pL;
        if (backward && act.nextAi != -1) {
            nextAgi = act.nextAgi;
            nextAti = act.nextAti;
            nextAi = act.nextAi;
        }
        // Up slows the run across, down slows it in depth.
        if (fr.fSpec != C::_fSpec_notDz) {
            // With a frame vx of 10, up gives a zz of -10 * zDiv and scales xx by diaDiv, while
            // down leaves xx whole and gives 10 * zDiv * diaDiv. Up wins if both are held.
            if (pU) {
                zz = -(fr.vx * zDiv);
                xx *= diaDiv;
            } else if (pD) {
                zz = fr.vx * zDiv * diaDiv;
            }
        }
        // Both speeds are overwritten on every tick of the run, so a push from elsewhere does not
        // build up.
        vx = xx;
        vz = zz;
        MakeDust();
    } else if (act.special == C::_spec_jumpDxy && spt && ag) {
        const double s = spt->jumpSpeedX * ag->speedXRate;
        const double sz = s * diaDiv;
        // Keys steer when con is not negative or there is no target; otherwise the character homes
        // in on tg.
        if (con >= 0 || !tg) {
            // The limit is tested before adding, so one step may pass it.
            if (pR) {
                // With s at 10 and vx at 9.5, one more step gives 10.5 and then the adding stops.
                // Without a key the speed is left as it is.
                if (vx < s) vx += s / 10;
            } else if (pL) {
                if (vx > -s) vx -= s / 10;
            }
            if (pD) {
                if (vz < sz) vz += sz / 10;
            } else if (pU) {
                if (vz > -sz) vz -= sz / 10;
            }
        } else {
            // These are members that AiDefend also reads to choose its turning direction, so this
            // overwrites the values it will see unless they are refreshed first.
            tgdx = rt::toInt32(tg->x - x);
            tgdz = rt::toInt32(tg->z - z);
            // Aims at a seventh of the remaining distance, capped at s. With s at 10, a gap of 100
            // gives 10 and a gap of 35 gives 5, so the approach slows down near the target.
            vx = tgdx > 7 * s ? s : tgdx < -7 * s ? -s : tgdx / 7.0;
            vz = tgdz > 7 * sz ? sz : tgdz < -7 * sz ? -sz : tgdz / 7.0;
        }
    }

    if (fr.fSpec == C::_fSpec_findTg && con >= 0) FindTg();

    // A landAi of -1 means the action has no landing, and IfLandSetATo is then not called.
    if (act.landAi != -1 && IfLandSetATo(act.landAti, act.landAi)) {
        // IfLandSetATo is given only a type and a number, so the group of the landing action is
        // set here.
        nextAgi = act.landAgi;
        if (world) world->PlaySfx(Data::G::sfxRun2, ix, iy, iz, !quiet);
        // Skips the counter that MakeDust waits for, but stays silent if the run above has already
        // made a puff in this tick.
        MakeDustNow();
        CheckClearAedList();
    }
}

}  // namespace Game

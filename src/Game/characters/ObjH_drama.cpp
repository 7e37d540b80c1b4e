// ObjH: drama control. While a story drama plays, a character with a move walks to its mark by
// pressing keys as a player would, acts at once, or waits until it reaches a named state.
#include <string>

#include "Data/Action.h"
#include "Data/ActionGroup.h"
#include "Data/Frame.h"
#include "Data/G.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/characters/ObjH.h"
#include "Game/world/World.h"
#include "Storys/DramaA.h"
#include "rt/value/Number.h"

namespace Game {

void ObjH::DramaAI() {
    if (!dramaA) return;
    // The drama owns the move; letting go of it below only clears the link.
    const Storys::DramaA& m = *dramaA;
    ReleaseAllKeys();
    if (m.c != -1) con = m.c;
    if (m.t != -2) aTeam = team = m.t;
    if (m.x != -1 && !m.ac)
        DramaWalk(m);
    else if (m.wac)
        DramaWait(m);
    else
        DramaAct(m);
}

void ObjH::DramaWalk(const Storys::DramaA& m) {
    const double w = spt ? spt->walkSpeedX : 0;
    const double v = spt ? spt->runSpeedX : 0;
    // Across. The run combination is written as the key strings read it: "rr" runs forward.
    if (m.x > x + w) {
        pR = true;
        if (m.x > x + 40 * v) keyS2 = facing == 0 ? "rr" : "ll";
    } else if (m.x < x - w) {
        pL = true;
        if (m.x < x - 40 * v) keyS2 = facing == 1 ? "rr" : "ll";
    } else {
        x = ix = m.x;
        if (m.f != -1) facing = m.f;
    }
    // A run goes on without a held key and stops on the key against the facing.
    const bool running = ati == C::_basic && ai == C::_run;
    if (running) {
        pL = pR = false;
        if (m.x > x - 15 * v && m.x < x + 15 * v) {
            if (facing == 1)
                pR = true;
            else
                pL = true;
        }
    }
    const double d = (running ? v : w) * zDiv;
    if (m.z > z + d)
        pD = true;
    else if (m.z < z - d)
        pU = true;
    else
        z = iz = m.z;

    if (world && world->drama_hit_a) {
        // The player skips the walk: the character is put on its mark at once.
        pU = pD = pL = pR = false;
        z = iz = m.z;
        x = ix = m.x;
        if (m.y != -1) {
            y = iy = m.y;
            if (y > landY) landY = rt::toInt32(y);
        } else {
            y = iy = 0;
        }
        if (m.f != -1) facing = m.f;
        SetA(C::_nor, C::_basic, C::_stand);
        vx = vy = vz = 0;
        keyS2.clear();
        keyS1.clear();
    }

    if (ix == m.x && iz == m.z) {
        dramaA = nullptr;
    } else if (obsx != 0) {
        keyS1 = "j";  // over the obstacle that stopped it
        obsx = 0;
    }
}

void ObjH::DramaWait(const Storys::DramaA& m) {
    const std::string& state = *m.wac;
    const bool reached = (a && a->name == state) || (state == "K" && f && f->allowKeyTrigger) ||
                         (state == "CREOBJ" && f && f->cre);
    if (reached) dramaA = nullptr;
}

void ObjH::DramaAct(const Storys::DramaA& m) {
    dizzy = 0;
    if (m.ac) {
        const std::string& word = *m.ac;
        if (word == "hp1") {
            hp = mHp = mHpRed = 1;
        } else if (word == "hp0") {
            hp = mHp = mHpRed = 0;
        } else if (word == "fall") {
            SetA(C::_nor, C::_hurt, C::_fall1);
            vy = -30;
        } else if (word == "inv") {
            invC = -50;
        } else if (word == "inv50") {
            invC = 50;
        } else if (word == "inv0") {
            invC = 0;
        } else if (word == "brk0") {
            brk = 0;
            brkin = 0;
        } else if (word == "brknow") {
            brk = 2 * World::brkGuard;
        } else if (word == "guard") {
            SetA(C::_gua, C::_basic, C::_stand);
            lastGuard = world ? world->clock : 0;
        } else if (word == "dizzy") {
            dizzy = 300;
            SetA(C::_nor, C::_hurt, C::_dizzy);
        } else if (word == "run_fixed_speed") {
            // Kept after the drama: the table is the character's own.
            if (funcs.size() <= static_cast<std::size_t>(C::_basic)) funcs.resize(C::_basic + 1);
            auto& basic = funcs[C::_basic];
            if (basic.size() <= static_cast<std::size_t>(C::_run)) basic.resize(C::_run + 1, nullptr);
            basic[C::_run] = &ObjH::A_run_drama_loop;
        } else {
            DramaActionByName(m, word);
        }
    }
    if (m.f != -1) facing = m.f;
    dramaA = nullptr;
}

void ObjH::DramaActionByName(const Storys::DramaA& m, const std::string& name) {
    if (agi == C::_gua) lastGuard = 0;
    if (m.x != -1) {
        z = iz = m.z;
        x = ix = m.x;
        if (m.y != -1) {
            y = iy = m.y;
            if (y > landY) landY = rt::toInt32(y);
        }
        vx = vy = vz = 0;
    }
    if (!spt) return;
    // Every action type that has an action of the name gets it in turn (the first of that type);
    // the last one found stays in force.
    const auto& groups = spt->actionGroup;
    for (std::size_t gi = 0; gi < groups.size(); ++gi) {
        const Data::ActionGroup* g = groups[gi].get();
        if (!g) continue;
        for (std::size_t ti = 0; ti < 4 && ti < g->action.size(); ++ti) {
            const auto& list = g->action[ti];
            for (std::size_t k = 0; k < list.size(); ++k) {
                if (!list[k] || list[k]->name != name) continue;
                SetA(static_cast<int>(gi), static_cast<int>(ti), static_cast<int>(k));
                const double r = g->speedXRate, q = g->speedYRate;
                if (name == "BREAKGUARD") {
                    vx = facing == 1 ? 20 : -20;  // pushed backward
                } else if (name == "SOMERSAULT") {
                    const double s = 1.3 * spt->jumpSpeedX * r;
                    vx = facing == 1 ? s : -s;  // backward
                    vy = -27;
                    MakeDustNow();
                    PlaySfxHere(Data::G::sfxJump);
                } else if (name == "SKY_ROLL") {
                    const double s = spt->dashSpeedX * r;
                    vx = facing == 1 ? -s : s;  // forward
                    vy = spt->dashSpeedY * q;
                    MakeDustNow();
                    PlaySfxHere(Data::G::sfxJump);
                }
                break;
            }
        }
    }
}

}  // namespace Game

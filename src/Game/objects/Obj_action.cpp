// Obj: action selection. Every change of action goes through SetA; a request the sprite cannot
// satisfy takes the fallback action (group 0, type 0, action 0) and writes one debug-log line.
#include <string>

#include "Data/Action.h"
#include "Data/ActionGroup.h"
#include "Data/Frame.h"
#include "Data/G.h"
#include "Data/Global.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/objects/Obj.h"
#include "Game/world/World.h"
#include "NetworkData/ManList.h"

namespace Game {

namespace {

std::string numbers(int agi, int ati) {
    return "ag[" + std::to_string(agi) + "]'s aArray[" + std::to_string(ati) + "]";
}

template <class T>
T* entry(const std::vector<T*>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)]
                                                               : nullptr;
}

}  // namespace

void Obj::TakeFallbackAction() {
    agi = ati = ai = 0;
    ag = nullptr;
    tempA = nullptr;
    a = nullptr;
    f = nullptr;
    fi = -1;
    dur = 0;
    stunAi = -1;
    // Every sprite meant for objects has this action. One that lacks it leaves the object without
    // an action (no frame) rather than crash; the base tick and the handlers skip such an object.
    if (!spt || spt->actionGroup.empty() || !spt->actionGroup[0]) return;
    ag = spt->actionGroup[0].get();
    if (ag->action.empty()) return;
    tempA = &ag->action[0];
    a = entry(*tempA, 0);
    if (!a) return;
    f = a->frame;
    fi = a->frameIndex;
}

void Obj::ThrownVictimRule(int reqAti, int reqAi) {
    if (!(aOwner != this && aTeam != team && spt && spt->type == Data::Spt::HUMAN)) return;
    const bool leaving = !(ati == C::_hurt && reqAti == C::_hurt && reqAi != C::_lie);
    if (!leaving) return;
    if (reqAi == C::_lie && hp > 0 && ab && ab->ref == Data::Global::atk_catcheeThrown && aOwner) {
        Obj& thrower = *aOwner;
        const double S = thrower.str;
        const double s = str;
        double E = S;
        if (S > 2 * s) {
            E = 2 * s + (S - 2 * s) * 0.125;
            if (E > 3 * s) E = 3 * s + (E - 3 * s) / 100;
        } else if (S < 0.5 * s) {
            E = 0.5 * s + (0.5 * s - S) / -10;
        }
        if (Data::Global::battleMode && thrower.bt_team >= 0 && bt_team >= 0 && world) {
            // A team without a level entry, or with level 0, counts as level 1: reading it as
            // nothing would turn hp into NaN or infinity.
            auto level = [this](int t) {
                const double v = t < static_cast<int>(world->bt_atk_def.size())
                                     ? world->bt_atk_def[static_cast<std::size_t>(t)]
                                     : 1.0;
                return v == 0 || v != v ? 1.0 : v;
            };
            E = E * level(thrower.bt_team) / level(bt_team);
        }
        effStr = E;
        hp -= 30 * E;
        if (thrower.ml) thrower.ml->hpattack += 30;
        if (hp <= 0) {
            hp = 0;
            if (world) world->Killed(thrower, *this);
        }
    }
    if (fire == 0) {
        aTeam = team;
        useAb = false;
        aOwner = this;
    }
}

void Obj::SetA(int reqAgi, int reqAti, int reqAi) {
    lastF = f;
    const std::string name = spt ? spt->name : std::string();
    bool checkFrame = false;
    ag = spt && reqAgi >= 0 && reqAgi < static_cast<int>(spt->actionGroup.size())
             ? spt->actionGroup[static_cast<std::size_t>(reqAgi)].get()
             : nullptr;
    if (!ag) {
        Data::G::logOrTrace("ag (" + std::to_string(reqAgi) + ") undefined in spt " + name + ".");
        TakeFallbackAction();
    } else {
        agi = reqAgi;
        tempA = reqAti >= 0 && reqAti < static_cast<int>(ag->action.size())
                    ? &ag->action[static_cast<std::size_t>(reqAti)]
                    : nullptr;
        if (!tempA) {
            Data::G::logOrTrace(numbers(reqAgi, reqAti) + " is null in spt " + name + ".");
            TakeFallbackAction();
        } else {
            ThrownVictimRule(reqAti, reqAi);
            ati = reqAti;
            a = entry(*tempA, reqAi);
            if (!a) {
                Data::G::logOrTrace(numbers(reqAgi, reqAti) + "'s a[" + std::to_string(reqAi) +
                                    "] is null in spt " + name + ".");
                TakeFallbackAction();
            } else {
                ai = reqAi;
                f = a->frame;
                fi = a->frameIndex;
                dur = 0;
                stunAi = -1;
                checkFrame = true;
            }
        }
    }

    if (checkFrame) {
        int nAgi = reqAgi, nAti = reqAti, nAi = reqAi;
        if (!f) {
            Data::G::logOrTrace(numbers(nAgi, nAti) + "'s a[" + std::to_string(nAi) +
                                "]'s f is null in spt " + name + ".");
            TakeFallbackAction();
            nAgi = nAti = nAi = 0;
        }
        if (fi == -1) {
            Data::G::logOrTrace(numbers(nAgi, nAti) + "'s a[" + std::to_string(nAi) + "]'s fi is -1 in spt " +
                                name + ".");
            TakeFallbackAction();
        }
        if (f && f->sfx >= 0 && world) world->PlaySfx(f->sfx, ix, iy, iz, !quiet);
    }

    // Feet kept on the ground: an airborne frame's y is footY above the feet, a grounded one's is
    // at the feet.
    if (f) {
        if (lastF) {
            if (lastF->onGround && !f->onGround) {
                y -= f->footY;
                if (y > landY - f->footY) y = landY - f->footY;
            } else if (!lastF->onGround && f->onGround) {
                y += lastF->footY;
                if (y > landY) y = landY;
            }
        }
        if (!f->onGround && y + f->footY > landY) y = landY - f->footY;
    }

    CheckClearAedList();
}

}  // namespace Game

// ObjH: the attack steps of computer control. They type attack keys when the target is in reach and
// try the moves of the current action's key-trigger table (special attacks whose reach the sprite
// gives, healing oneself, one's commander or a friend); the character tick then finds the typed
// combo like a player's and pays its costs.
#include <cmath>

#include "Data/A_KeyTgr.h"
#include "Data/Action.h"
#include "Data/ActionGroup.h"
#include "Data/Frame.h"
#include "Data/Global.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/characters/ObjH.h"
#include "Game/world/World.h"

namespace Game {

namespace {

double draw() {
    return Data::Global::NextRandom();
}

// The action at (group, type, number) of the sprite; null when the sprite has none there.
Data::Action* spriteAction(const Data::Spt* spt, int agi, int ati, int ai) {
    if (!spt || agi < 0 || agi >= static_cast<int>(spt->actionGroup.size())) return nullptr;
    const auto& group = spt->actionGroup[static_cast<std::size_t>(agi)];
    if (!group || ati < 0 || ati >= static_cast<int>(group->action.size())) return nullptr;
    const auto& list = group->action[static_cast<std::size_t>(ati)];
    if (ai < 0 || ai >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<std::size_t>(ai)];
}

bool between(double low, double v, double high) {
    return low < v && v < high;
}

}  // namespace

Data::Action* ObjH::aa = nullptr;

bool ObjH::AiKeepsItem() const {
    const bool rightInFront = faceTg && tgdzA <= 99 && tgdxA <= 249;
    return st >= 50 && !rightInFront && f && f->onGround && tgdxA + tgdzA <= 700 + STQ * 2000;
}

void ObjH::AiAttackMelee() {
    if (!tg) return;
    const int clock = world ? world->clock : 0;
    // In a duel no one is hit while down or shielded, except in the opening ticks.
    const int mode = Data::Global::playing_mode;
    if ((mode == C::mode_duel || mode == C::mode_tournament) && !AiTargetHittable(15) && clock > 200) return;
    if (!(draw() < 0.5)) return;

    if (rid) {
        if (tgdzA < 170 && tgdxA < 750 && (faceTg || tg->ati == C::_hurt)) {
            std::string keys = "a";
            if (draw() < HGQ / 7)
                keys = "ga";
            else if (tg->ati == C::_hurt && tgdxA < 400 && draw() < HGQ)
                keys = "ga";
            AiInsertKey(keys);
            if (draw() < 0.4 || tg->rid || cat)
                AiHoldFacing();
            else
                AiReleaseLR();
        }
        if (draw() < 0.4 || tgdxA > 400 || cat || !faceTg) AiAttackMove();
        return;
    }

    if (ite) {
        if (draw() < 0.33 && !AiKeepsItem()) {
            AiInsertKey("a");
            if (draw() < 0.5) AiInsertKey("g");
        }
        return;
    }

    if (faceTg) {
        if (y < landY) {
            AiInsertKey("a");
        } else {
            // Holding guard against an attacking target, it stays behind its guard unless stunned.
            const bool mayAct =
                (keyP & C::_kG) == 0 || stun > 0 || (tg->ati != C::_attack && tg->ati != C::_custom);
            const bool running = ati == C::_basic && ai == C::_run;
            const bool inReach = tgdxA < meleeDx || (running && tgdxA < meleeDx + 170);
            const bool inFront = (tgdx >= -9 && facing == 0) || (tgdx <= 9 && facing == 1);
            if (mayAct && tgdzA < meleeDz && inReach && inFront) AiInsertKey("a");
        }
    }
    if (draw() < 0.4) AiAttackMove();
}

void ObjH::AiAttackRange() {
    const bool inFront = (tgdx >= 1 && facing == 0) || (tgdx < 0 && facing == 1);
    if (rid) {
        if (draw() < 0.5 && tgdzA < 60 && tgdxA < 900 && inFront) AiInsertKey("a");
        if (!AiAttackMove()) AiAttackMove();
        return;
    }
    if (ite) {
        if (draw() < 0.33 && !AiKeepsItem()) AiInsertKey("a");
        return;
    }
    if (!(draw() < 0.5)) return;
    if (!(tgdxA >= 400 && AiRunning())) {
        if ((y < landY || (tgdzA < 60 && tgdxA < 900)) && inFront) AiInsertKey("a");
    }
    if (draw() < 0.33) AiAttackMove();
}

bool ObjH::AiAttackMove() {
    if (!a || !a->a_keyTgr || a->a_keyTgr->empty()) return false;
    const auto& triggers = *a->a_keyTgr;
    const double r = std::floor(draw() * static_cast<double>(triggers.size()));
    // A draw outside the table (none filled) picks nothing.
    if (!(r >= 0 && r < static_cast<double>(triggers.size()))) return false;
    const Data::A_KeyTgr* t = triggers[static_cast<std::size_t>(r)].get();
    if (!t) return false;
    aa = spriteAction(spt.get(), t->agi, t->ati, t->ai);

    const bool affordable = mp >= t->mp && mMp2 >= t->mp && t->hp / 1000.0 * mHpRed <= hp - 1;
    if (t->pollhp == 0) {
        if (!aa || !affordable || !between(aa->aiz1, tgdz, aa->aiz2)) return false;
        if (facing == 1) {
            if (!between(aa->aix1b, tgdx, aa->aix2b)) return false;
            AiInsertKey(t->kr);
        } else {
            if (!between(aa->aix1, tgdx, aa->aix2)) return false;
            AiInsertKey(t->k);
        }
        return true;
    }
    if (t->pollhp < 0) {
        // Healing oneself uses the keys as typed facing right, whatever the facing.
        if (!aa || !affordable) return false;
        if ((hp_add == 0 && hp < mHpRed * t->pollhp / -100.0) ||
            (between(aa->aiz1, tgdz, aa->aiz2) && between(aa->aix1, tgdx, aa->aix2))) {
            AiInsertKey(t->k);
            return true;
        }
        return false;
    }

    // Healing others is tried at most once every 30 ticks.
    const int clock = world ? world->clock : 0;
    if (clock < pollWait) return false;
    pollWait = clock + 30;
    const std::string& keys = facing == 1 ? t->kr : t->k;
    const Obj* boss = commanderObj;
    if ((hp_add == 0 && hp < t->pollhp * mHpRed / 100.0) ||
        (boss && boss->hp < boss->mHpRed * t->pollhp / 100.0)) {
        AiInsertKey(keys);
        return false;
    }
    // The friend must stand within the move's reach, which a missing action does not give.
    if (!aa || !world) return false;
    const auto& objs = world->obj;
    for (std::size_t k = objs.size(); k-- > 0;) {
        const Obj* o = objs[k];
        if (!o || o == this || o->type != Data::Spt::HUMAN || o->team != team) continue;
        if (!between(ix - aa->aix1, o->ix, ix + aa->aix1) || !between(iz - aa->aiz1, o->iz, iz + aa->aiz1))
            continue;
        if (o->hp_add != 0 || !(o->hp < o->mHpRed * t->pollhp / 100.0) || !(o->hp > 0)) continue;
        AiInsertKey(keys);
        return true;
    }
    return false;
}

}  // namespace Game

// ObjH: the decision of computer control. Each decision keeps the go point up to date, may look
// for a new target, and then runs the steps that type this tick's keys.

#include <cmath>

#include "Data/Global.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/characters/ObjH.h"
#include "Game/world/World.h"
#include "rt/value/Number.h"

namespace Game {

std::vector<Obj*>* ObjH::wobj = nullptr;
bool ObjH::tgDash = false;
bool ObjH::faceTg = false;

namespace {

// Reach of a character: its own, grown by its mount factor while it rides.
int Reach(const Obj& o) {
    return rt::toInt32(o.RQ + (o.rid ? o.RQ * o.HQ : 0.0));
}

}  // namespace

void ObjH::AI() {
    // Commander. In army battles the soldiers keep their orders whoever gave them; elsewhere a
    // commander counts while it lives.
    if (Data::Global::battleMode)
        hasCommander = true;
    else
        hasCommander = commanderObj && !commanderObj->die;

    // Go point.
    if (!hasCommander || goAI == cmd_FreeMove) {
        // Left alone, a character stays free until it gets a new order. The offsets to the go
        // point keep the values they last had.
        gox = ix;
        goz = iz;
        gor = bt_region;
        approachGoPoint = false;
        goAI = cmd_FreeMove;
    } else {
        // The go point follows the commander under these orders; without a commander object it
        // stays where it is.
        if ((goAI == cmd_KeepClose || goAI == cmd_Come) && commanderObj) {
            gox = rt::toInt32(commanderObj->x);
            goz = rt::toInt32(commanderObj->z);
            gor = commanderObj->bt_region;
        }
        const int left = world ? world->left : 0;
        const int right = world ? world->right : 0;
        if (gox < left + 190 && x < left + 200)
            gox = left + 600;
        else if (gox > right - 190 && x > right - 200)
            gox = right - 600;
        godx = rt::toInt32(gox - x);
        godxA = std::abs(godx);
        godz = rt::toInt32(goz - z);
        godzA = std::abs(godz);
        if (!approachGoPoint) approachGoPoint = godxA > 1800 || (godxA > 1200 && !rid) || godzA > 500;
    }

    // Whether to search: often without a target, seldom with one.
    bool search = false;
    if (!tg && diff01 < Data::Global::NextRandom()) {
        search = true;
    } else {
        search = diff30_add1 * Data::Global::NextRandom() < 2;
    }
    if (search) AiSearchTarget();

    if (tg) {
        tgdx = rt::toInt32(tg->x - x);
        tgdz = rt::toInt32(tg->z - z);
        tgdxA = std::abs(tgdx);
        tgdzA = std::abs(tgdz);
        tgdxzA = tgdxA + tgdzA;

        // The go point first, unless the target lies on the way (a gate close by always counts).
        if (approachGoPoint && (tg->ite_type != C::_itemType_gate || tgdxA > 400)) {
            const int k = goAI == cmd_KeepClose ? 300 : 0;
            const int l = goAI == cmd_KeepClose ? 200 : 0;
            if (godzA > 700 || tgdxA > godxA + k || tgdzA > godzA + l) {
                ApproachGoPoint();
                return;
            }
        }

        if (tg->type != Data::Spt::HUMAN) {
            if (tg->type == Data::Spt::HORSE)
                AiApproachHorse();
            else if (tg->ite_type < C::_itemType_blast)
                AiApproachItem();
            else if (tg->ite_type == C::_itemType_castle)
                AiApproachCastle();
            else if (tg->ite_type > C::_itemType_castle)
                AiApproachCamp();
            // Anything else stays the target and gets no keys until the next search.
            return;
        }

        faceTg = (tgdx < -19 && facing == 1) || (tgdx >= -19 && facing == 0);
        tgRQ = Reach(*tg);
        myRQ = Reach(*this);

        // A caught victim stays a target with no HP left.
        if (tg->hp > 0 || tg == cat) {
            if (ati == C::_hurt)
                aiAtk = false;
            else if (ite)
                aiAtk = AiApproachWithItem();
            else
                aiAtk = AiApproach ? (this->*AiApproach)() : false;
            // A non-soldier rushing in from close by.
            tgDash = tg && !(tg->isSoldier || (-30 < tg->vx && tg->vx < 30) || tgdxA > 800 || tgdzA > 400);
            if (aiAtk && (!tgDash || y < landY || ai == C::_run) && AiAttack) (this->*AiAttack)();
            AiDefend();
            return;
        }
        tg = nullptr;
        return;
    }

    // No target.
    if (hasPollHp && Data::Global::NextRandom() < 0.2 && AiAttackMove()) return;
    if (hasCommander) {
        if (bt_region == gor) {
            if (godz > 400)
                AiHoldDown();
            else if (godz < -400)
                AiHoldUp();
        }
        if (approachGoPoint)
            ApproachGoPoint();
        else
            AiFollowCommanderWhenNoTarget();
        return;
    }
    AiReleaseLR();
    AiReleaseUD();
}

}  // namespace Game

// ObjH: the approach steps of computer control towards targets that are not fighting characters: a
// mount to get on, an item to pick up, an enemy castle, mine, camp, gate or fence; and the approach
// of a character carrying an item towards a human target. Getting on, picking up and attacking
// happen through the keys typed here and the character's own handlers.
#include "Data/Global.h"
#include "Game/C.h"
#include "Game/characters/ObjH.h"
#include "Game/items/ObjI.h"
#include "Game/world/World.h"
#include "rt/value/Number.h"

namespace Game {

namespace {

double draw() {
    return Data::Global::NextRandom();
}

}  // namespace

void ObjH::AiRunCheck(bool right, bool mount) {
    if (ai == C::_run) return;
    if (!mount && !(tgdxA > 600)) return;
    if (draw() < 0.8 && (tgdzA < tgdxA / 1.5 || (mount && tgdzA < 60))) AiDoubleTap(right);
}

void ObjH::AiApproachHorse() {
    if (!tg) return;
    if (rid || tg->rod) {
        tg = nullptr;
        return;
    }
    if (AiTargetFar()) {
        AiApproachRegion(tg->bt_region);
        return;
    }
    if (!(draw() < 0.33)) return;
    AiReleaseLR();
    if (tgdx < 1) {
        if (tgdx < -200) AiHoldLeft();
        AiRunCheck(false, true);
    } else {
        if (tgdx > 200) AiHoldRight();
        AiRunCheck(true, true);
    }
    AiAlignDepth(20);
}

void ObjH::AiApproachItem() {
    if (!tg) return;
    if (ite || tg->hdr) {
        tg = nullptr;
        return;
    }
    if (AiTargetFar()) {
        AiApproachRegion(tg->bt_region);
        return;
    }
    if (!(draw() < 0.33)) return;
    AiReleaseLR();
    if (tgdx < 1) {
        if (tgdx < -60) AiHoldLeft();
        AiRunCheck(false, false);
    } else {
        if (tgdx > 60) AiHoldRight();
        AiRunCheck(true, false);
    }
    AiAlignDepth(20);
    // Within reach: a standing or walking character picks the item up; a running one stops first.
    if (ite_t && ai < C::_pick_item && ati == C::_basic) {
        if (ai == C::_run)
            AiHoldBack();
        else if (ai < C::_run)
            AiInsertKey("a");
    }
}

bool ObjH::AiApproachWithItem() {
    if (!tg) return false;
    if (AiTargetFar()) return AiApproachRegion(tg->bt_region);
    if (draw() < 0.33) {
        if (tgdx >= 31) {
            AiHoldRight();
            if (st > 300 && tgdx < 400 && tgdzA < tgdxA / 1.5) AiDoubleTap(true);
        } else if (tgdx < -30) {
            AiHoldLeft();
            if (st > 300 && tgdx >= -399 && tgdzA < tgdxA / 1.5) AiDoubleTap(false);
        } else {
            AiReleaseLR();
        }
        // An able target that out-ranges the character is not lined up with.
        if (!(AiOutRanged() && tg->mp >= 50 && tg->ati != C::_hurt && diff < 3)) AiAlignDepth(45);
        if (AiRunning() && tgdzA >= 181 && tgdxA < 230) AiHoldBack();
        if (draw() < 0.04 && tgdxA < 550 && tgdzA < 170) AiInsertKey("j");
    }
    return true;
}

void ObjH::AiApproachCastle() {
    if (!tg) return;
    if (tg->team == team) {
        tg = nullptr;
        return;
    }
    if (AiTargetFar()) {
        AiApproachRegion(tg->bt_region);
        return;
    }
    // Aim at the castle's front: its gate side, slanting back with the depth, and its front row.
    const bool castleFacesLeft = tg->facing == 1;
    if (castleFacesLeft) {
        if (tgdz < 0) tgdx = rt::toInt32(tgdx + tgdz * -1.315);
        tgdx += 100;
    } else {
        if (tgdz < 0) tgdx = rt::toInt32(tgdx + tgdz * 1.315);
        tgdx -= 100;
    }
    tgdz = tgdz <= -601 ? tgdz + 600 : 0;
    tgdxA = tgdx < 0 ? -tgdx : tgdx;
    tgdzA = tgdz < 0 ? -tgdz : tgdz;

    if (!(draw() < 0.33)) return;
    AiReleaseLR();
    if (castleFacesLeft) {
        AiHoldRight();
        if (ai != C::_run && tgdx > 600 && draw() < 0.8 && tgdzA < tgdxA / 1.5) AiDoubleTap(true);
    } else {
        AiHoldLeft();
        if (ai != C::_run && tgdx < -600 && draw() < 0.8 && tgdzA < tgdxA / 1.5) AiDoubleTap(false);
    }
    AiAlignDepth(20);
    if (rid && ((tgdx > 0 && facing == 1) || (tgdx < 0 && facing == 0))) {
        AiDoubleTap(tgdx >= 1);
        return;
    }
    if ((obsx != 0 && tgdxA <= 549) || (tgdxA < meleeDx && tgdzA < 30) ||
        (rid && tgdxA < meleeDx * 3 && tgdzA <= 29)) {
        AiInsertKey("a");
        obsx = 0;
        return;
    }
    if (rid) return;
    if (tgdzA > 29 && draw() < 0.05) AiInsertKey("j");
}

void ObjH::AiApproachCamp() {
    if (!tg) return;
    if (tg->team == team) {
        tg = nullptr;
        return;
    }
    if (AiTargetFar()) {
        AiApproachRegion(tg->bt_region);
        return;
    }
    // Buildings are wide: the distance across counts half again.
    tgdx = rt::toInt32(tgdx * 1.5);
    tgdxA = rt::toInt32(tgdxA * 1.5);
    if (!(draw() < 0.33)) return;
    AiAlignDepth(20);
    AiReleaseLR();

    // A gate or fence on the near side of the building it belongs to gives way to that building
    // when the building lies between the character and its way (or it moves freely).
    if (tg->ite_type == C::_itemType_gate || tg->ite_type == C::_itemType_fence) {
        const auto* gate = dynamic_cast<const ObjI*>(tg);
        if (Obj* owner = gate && gate->attachO && !gate->attachO->deleted ? gate->attachO : nullptr) {
            const bool free = goAI == cmd_FreeMove;
            if (tgdx >= 1 && owner->x < x && (free || gox < x))
                tg = owner;
            else if (tgdx < 0 && x < owner->x && (free || x < gox))
                tg = owner;
        }
    }

    // Across. A ranged character on the building's line keeps a shooting distance: it closes in
    // from beyond the far limit, backs off inside the near one and stays put between them.
    const int n = tgdx;
    const bool targetLeft = tgdx < 1;
    const bool keepsDistance = rn && tgdzA <= 199;
    const int farLimit = tg->ite_type == C::_itemType_gate ? 250 : 450;
    const int nearLimit = tg->ite_type == C::_itemType_gate ? 149 : 349;
    if (!keepsDistance) {
        if (targetLeft && n < -60)
            AiHoldLeft();
        else if (!targetLeft && n > 60)
            AiHoldRight();
    } else if (targetLeft) {
        if (n < -farLimit) {
            AiHoldLeft();
        } else if (n >= -nearLimit) {
            AiHoldRight();
            return;
        }
    } else {
        if (n > farLimit) {
            AiHoldRight();
        } else if (n <= nearLimit) {
            AiHoldLeft();
            return;
        }
    }
    AiRunCheck(!targetLeft, false);

    const bool facesAway = (tgdx > 0 && facing == 1) || (tgdx < 0 && facing == 0);
    if (!facesAway) {
        if (tgdxA < meleeDx + 325 && tgdzA < 148) {
            AiInsertKey("a");
            return;
        }
        if (rid) return;
        if (tgdzA > 129 && draw() < 0.05) AiInsertKey("j");
        return;
    }
    if (rid)
        AiDoubleTap(tgdx >= 1);
    else if (tgdx > 0)
        AiHoldRight();
    else if (tgdx < 0)
        AiHoldLeft();
}

}  // namespace Game

// ObjH: the approach steps of computer control against a human target, for melee and ranged
// characters, on foot and riding, with the key patterns every step shares. A step never moves the
// character: it holds or releases direction keys and types keys into the character's key buffer, so
// the character's own tick acts on them as on a player's. Every draw comes from the battle's shared
// random table, in the order written here, so the same world gives the same keys on every machine.
#include "Data/Bg.h"
#include "Data/Global.h"
#include "Game/C.h"
#include "Game/characters/ObjH.h"
#include "Game/world/World.h"

namespace Game {

namespace {

double draw() {
    return Data::Global::NextRandom();
}

// a / b > k for a distance a and a non-negative b; a distance over no depth at all counts as
// infinitely flat, none over none as not flat.
bool ratioAbove(int a, int b, double k) {
    if (b == 0) return a > 0;
    // The cast keeps the fraction: 500 over 180 is 2.78 and passes a k of 2.5, while integer
    // division would give 2 and fail.
    return static_cast<double>(a) / b > k;
}

}  // namespace

// ---- Shared key patterns ------------------------------------------------------------------------

void ObjH::AiHoldRight() {
    // Each hold clears its opposite, so the pair is never down together. The keys then stay as set
    // until another pattern changes them, so a step that skips a direction keeps the earlier
    // choice.
    pR = true;
    pL = false;
}

void ObjH::AiHoldLeft() {
    pL = true;
    pR = false;
}

void ObjH::AiReleaseLR() {
    pL = pR = false;
}

void ObjH::AiHoldUp() {
    pU = true;
    pD = false;
}

void ObjH::AiHoldDown() {
    pD = true;
    pU = false;
}

void ObjH::AiReleaseUD() {
    pU = pD = false;
}

void ObjH::AiHoldFacing() {
    if (facing == 1)
        AiHoldLeft();
    else
        AiHoldRight();
}

void ObjH::AiHoldBack() {
    if (facing == 1)
        AiHoldRight();
    else
        AiHoldLeft();
}

void ObjH::AiDoubleTap(bool right) {
    // Only the key buffer is touched here; pL and pR stay as they are, so callers pair this with a
    // hold of the same side.
    AiInsertKey(right ? "rr" : "ll");
}

void ObjH::AiMoveOffLine() {
    const Data::Bg* stage = world ? world->bg.get() : nullptr;
    // Up needs more than 200 of room above and a target lower down, or a place within 200 of the
    // bottom edge. Everything else goes down, also when no stage is known.
    if (stage && ((z > stage->topY2 + 200 && tgdz > 0) || z > stage->botY2 - 200))
        AiHoldUp();
    else
        AiHoldDown();
}

void ObjH::AiAlignDepth(int margin) {
    // The margin is a dead band that stops the character from jittering around the target's depth:
    // with 45, a tgdz of 46 holds down and 45 releases both keys.
    if (tgdz > margin)
        AiHoldDown();
    else if (tgdz < -margin)
        AiHoldUp();
    else
        AiReleaseUD();
}

bool ObjH::AiRunning() const {
    // While riding, the mount's action decides, not the rider's own.
    const Obj* mover = rid ? rid : this;
    return mover->ati == C::_basic && mover->ai == C::_run;
}

bool ObjH::AiOutRanged() const {
    // True only when the target's reach is the longer one and it stands at least 900 away. Both
    // reaches must be refreshed before the step runs, as AI() does.
    return !(myRQ >= tgRQ || tgdxA < 900);
}

bool ObjH::AiTargetFar() const {
    // Another region alone is not enough: a target there but within 1200 sideways and 800 in depth
    // is still approached directly.
    return tg && tg->bt_region != bt_region && (tgdxA > 1200 || tgdzA > 800);
}

bool ObjH::AiTargetHittable(int margin) const {
    // Reads tg without a null check, so callers must have tested it first.
    const bool lying = tg->ati == C::_hurt && tg->ai == C::_lie;
    return !lying && tg->invC >= -margin && invC <= margin && tg->invC2 < margin + 1;
}

bool ObjH::AiFleeLeft() const {
    const int left = world ? world->left : 0, right = world ? world->right : 0;
    // Away from the target by default, but a bound wins. With the target on the right and only 500
    // of room on the left, this gives false and the character goes right, towards the target.
    return (x > left + 700 && tgdx > 0) || x > right - 700;
}

bool ObjH::AiMountObstacle() {
    // Needs a mount. The sign of obsx picks the side, and true tells the riding steps to skip
    // their turn and keep-going choices for this call.
    if (rid->obsx == 0) return false;
    const bool right = rid->obsx > 0;
    if (right)
        AiHoldRight();
    else
        AiHoldLeft();
    AiDoubleTap(right);
    // Clearing the mark makes one obstacle give one double tap instead of a new one at each call.
    rid->obsx = 0;
    return true;
}

// ---- Melee ---------------------------------------------------------------------------------------

bool ObjH::AiApproachMelee() {
    if (!tg) return false;
    if (AiTargetFar()) return AiApproachRegion(tg->bt_region);
    if (rid) return AiApproachMeleeRiding();

    // About two calls in three end here with the held keys unchanged. They still return true, so
    // AI() may go on to the attack step.
    if (!(draw() < 0.33)) return true;
    const int left = world ? world->left : 0, right = world ? world->right : 0;
    const int clock = world ? world->clock : 0;

    // A target it may not hit (lying, or shielded by invincibility) near a bound or on the left is
    // not crowded: the character backs away off its line, and holds off attacking.
    const bool cornered = tg->x > right - 300 || tg->x < left + 300 || tgdx < tg->RQ;
    // Through tick 200 this branch stays closed, the same opening span that AiAttackMelee exempts
    // from its duel check.
    if (cornered && ati == C::_basic && !AiTargetHittable(5) && clock > 200) {
        const bool toLeft = AiFleeLeft();
        if (toLeft)
            AiHoldLeft();
        else
            AiHoldRight();
        // The draw stands last so that it is taken only when the other tests pass. Moving it
        // forward would use up an extra number of the shared table and shift all later decisions.
        if (st > 300 && ai != C::_run && draw() < 0.4) AiDoubleTap(!toLeft);
        AiMoveOffLine();
        return false;
    }

    // Within 200 the character only turns round: at tgdx 150 it holds right if it faces left, and
    // releases if it already faces right.
    if (tgdx > 200 || (tgdx > 20 && facing == 1)) {
        AiHoldRight();
        if (st > 300 && (tgdx > 900 || draw() < 0.03)) AiDoubleTap(true);
    } else if (tgdx < -200 || (tgdx < -20 && facing == 0)) {
        AiHoldLeft();
        if (st > 300 && (tgdx < -900 || draw() < 0.03)) AiDoubleTap(false);
    } else {
        AiReleaseLR();
    }
    // A soldier 1500 or more away leaves the up and down keys as they were.
    if (!(isSoldier && tgdxA > 1499)) {
        // Against a longer reach with mp to spend, it does not line up in depth: it leaves the
        // line at long range and otherwise holds its depth.
        if (AiOutRanged() && tg->mp >= 50 && tg->ati != C::_hurt && diff < 3) {
            if (tgdxA > 1000 && tgdzA < 280)
                AiMoveOffLine();
            else
                AiReleaseUD();
        } else {
            AiAlignDepth(45);
        }
    }
    // Must follow the left/right choice above, since it overrides it: a runner about to pass the
    // target at another depth brakes.
    if (AiRunning() && tgdzA >= 181 && tgdxA < 230) AiHoldBack();
    bool jump = draw() < 0.04;
    // The second chance is drawn only if the first fails, and before the action is checked. A
    // runner with enough st thus passes about 0.04 + 0.96 * 0.2 = 23% of the time.
    if (!jump) jump = draw() < 0.2 && ai == C::_run && st > stDashDeducted;
    if (jump && tgdxA < 850 && tgdzA < 270) AiInsertKey("j");
    return true;
}

bool ObjH::AiApproachMeleeRiding() {
    const int left = world ? world->left : 0, right = world ? world->right : 0;
    if (faceTg) {
        // The bound counts before the target's side: within 200 of the left bound the rider holds
        // right even with the target at tgdx -500.
        if (tgdx > 200 || x < left + 200) {
            AiHoldRight();
            if (ratioAbove(tgdxA, tgdzA, 2.5) && draw() < 0.2) AiDoubleTap(true);
        } else if (tgdx < -200 || x > right - 200) {
            AiHoldLeft();
            if (ratioAbove(tgdxA, tgdzA, 2.5) && draw() < 0.2) AiDoubleTap(false);
        } else {
            AiReleaseLR();
        }
        if (!(isSoldier && tgdxA > 1499)) {
            if (tgDash) {
                AiMoveOffLine();
            } else if (AiOutRanged() && tg->mp >= 50 && tg->ati != C::_hurt && diff < 2) {
                if (tgdxA > 1000 && tgdzA < 280)
                    AiMoveOffLine();
                else
                    AiReleaseUD();
            } else {
                AiAlignDepth(45);
            }
        }
        if (!isSoldier && rid->ai == C::_run && draw() < 0.1 && draw() < 0.1) AiInsertKey("j");
        return true;
    }

    if (!AiMountObstacle()) {
        // Turning a mount round takes a run: far away, near a bound, far off in depth or passing a
        // target that faces the other way.
        const bool turn = tgdxA > 1200 || x < left + 200 || x > right - 200 ||
                          (tgdzA > 300 && tgdxA < tgdzA) || (facing != tg->facing && tgdxA > 700);
        // False keeps AI() from attacking during the turn. Once the mount is in _rotate_end, the
        // turn is not ordered again.
        if (rid->ai != C::_rotate_end && turn) {
            AiDoubleTap(tgdx >= 0);
            if (tgdx >= 0)
                AiHoldRight();
            else
                AiHoldLeft();
            return false;
        }
        const bool jumped = !isSoldier && rid->ai == C::_run && tg->facing == facing && draw() < 0.03;
        if (jumped) {
            AiInsertKey("j");
        } else {
            // The target is behind here, so the rider first gains distance: facing right with the
            // target at tgdx -500 and level in depth, it rides on until a turn condition holds, at
            // the latest beyond 1200.
            AiHoldFacing();
            if (rid->ati == C::_basic && rid->ai == C::_walk) AiDoubleTap(facing == 0);
        }
    }
    if (ati == C::_basic && diff < 2) {
        if (tg->ati != C::_hurt && (tg->facing == facing || tg->ati != C::_basic)) {
            if (tgdxA < 1000 && tgdzA < 350)
                AiMoveOffLine();
            else
                AiReleaseUD();
        }
    } else {
        AiAlignDepth(45);
    }
    return true;
}

// ---- Ranged --------------------------------------------------------------------------------------

bool ObjH::AiApproachRange() {
    if (!tg) return false;
    if (AiTargetFar()) return AiApproachRegion(tg->bt_region);
    if (rid) return AiApproachRangeRiding();

    if (!(draw() < 0.33)) return true;
    const int clock = world ? world->clock : 0;

    // escTg carries the flight over several calls: the end of this method sets it, and it lasts
    // until one of the conditions below clears it.
    if (escTg && ati == C::_basic && tg->ai != C::_dash_attack && diff <= 2) {
        const bool toLeft = AiFleeLeft();
        if (toLeft)
            AiHoldLeft();
        else
            AiHoldRight();
        if (st > 300 && ai != C::_run && draw() < 0.5) AiDoubleTap(!toLeft);
        if (draw() < 0.2) {
            if (myRQ < tgRQ)
                AiMoveOffLine();
            else if (tgdxA > tgdzA * 0.5)
                AiAlignDepth(20);
        }
        if (draw() < 0.2 && ai == C::_run) AiInsertKey("j");
        if (tgdxA > 900 || st < 100 || withFriend || tg->ati == C::_hurt) escTg = false;
        return true;
    }

    // Keeping its distance: alone it stays farther off than beside a friend.
    const int t1 = withFriend ? 450 : 700, t2 = withFriend ? 1200 : 3000, t3 = withFriend ? 800 : 1600;
    // At tgdx 600, facing right, a lone character releases the keys because 600 is within 700,
    // while one beside a friend walks on because it is beyond 450.
    if (tgdx > t1 || (tgdx > 20 && facing == 1)) {
        AiHoldRight();
        if (st > 300 && (tgdx > t2 || draw() < 0.03)) AiDoubleTap(true);
    } else if (tgdx < -t1 || (tgdx < -20 && facing == 0)) {
        AiHoldLeft();
        if (st > 300 && (tgdx < -t2 || draw() < 0.03)) AiDoubleTap(false);
    } else {
        AiReleaseLR();
    }
    if (AiRunning() && tgdxA > 350 && tgdxA < t3) AiHoldBack();
    if (draw() < 0.04 && tgdxA < 850 && tgdzA < 270) AiInsertKey("j");
    // Depth below 150 is tested first, so the division never meets a zero. At 300 sideways and 200
    // deep the ratio is 1.5 and counts as close; at 400 and 200 it is 2 and does not.
    const bool close =
        tg->ati != C::_hurt && tgdxA <= 400 && (tgdzA < 150 || static_cast<double>(tgdxA) / tgdzA < 2);
    if (!close || withFriend) AiAlignDepth(tgdxA <= 400 && tg->ati != C::_hurt && diff < 3 ? 250 : 45);
    if (close && !withFriend) {
        // Flight can start only in the first half of each 6000 ticks: clock 7000 leaves 1000 and
        // sets it, 4000 only moves off the line. The flag takes effect from the next call.
        if (st > 200 && clock % 6000 < 3000)
            escTg = true;
        else
            AiMoveOffLine();
    }
    return true;
}

bool ObjH::AiApproachRangeRiding() {
    const int left = world ? world->left : 0, right = world ? world->right : 0;
    // A target within 400 goes to the second half even when faced, so the rider passes it instead
    // of stopping in front of it.
    if (faceTg && tgdxA > 400) {
        if (tgdx >= 851) {
            AiHoldRight();
            // Unlike in the melee step, the bound does not choose the direction; it only allows
            // the double tap at less than 2500.
            if ((tgdx > 2500 || x < left + 200) && ratioAbove(tgdxA, tgdzA, 2.5) && draw() < 0.2)
                AiDoubleTap(true);
        } else if (tgdx < -850) {
            AiHoldLeft();
            if ((tgdx < -2500 || x > right - 200) && ratioAbove(tgdxA, tgdzA, 2.5) && draw() < 0.2)
                AiDoubleTap(false);
        } else {
            AiReleaseLR();
        }
        // Rein in at shooting distance.
        if (rid->ati == C::_basic && rid->ai == C::_run && tgdxA > 600 && tgdxA < 1600) AiHoldBack();
        if (!(isSoldier && tgdxA > 1499)) {
            if (AiOutRanged() && tg->mp >= 50 && tg->ati != C::_hurt && diff < 3) {
                if (tgdxA > 1000 && tgdzA < 280)
                    AiMoveOffLine();
                else
                    AiReleaseUD();
            } else {
                AiAlignDepth(45);
            }
        }
        if (rid->ai == C::_run && draw() < 0.1 && draw() < 0.1) AiInsertKey("j");
        return true;
    }

    if (!AiMountObstacle()) {
        const bool turn = tgdxA > 1200 || x < left + 200 || x > right - 200 || (tgdzA > 300 && tgdxA > 500) ||
                          (facing != tg->facing && tgdxA > 700);
        if (rid->ai != C::_rotate_end && turn) {
            AiDoubleTap(tgdx >= 0);
            if (tgdx >= 0)
                AiHoldRight();
            else
                AiHoldLeft();
            return false;
        }
        const bool jumped = rid->ai == C::_run && tg->facing == facing && draw() < 0.03;
        if (jumped) {
            AiInsertKey("j");
        } else {
            AiHoldFacing();
            if (rid->ati == C::_basic && rid->ai == C::_walk) AiDoubleTap(facing == 0);
        }
    }
    if (!(isSoldier && tgdxA > 1499)) {
        if (ati == C::_basic || tgdxA < 401) {
            // A hurt target changes nothing here, so the depth keys keep their last state.
            if (tg->ati != C::_hurt) {
                if (tgdxA < 1000 && tgdzA < 350)
                    AiMoveOffLine();
                else
                    AiReleaseUD();
            }
        } else {
            AiAlignDepth(45);
        }
    }
    return true;
}

}  // namespace Game

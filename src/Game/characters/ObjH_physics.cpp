// ObjH: the character's own physics (frame impulse, motion, gravity, ground friction, landing) and
// its guard values.
#include <cmath>

#include "Data/Action.h"
#include "Data/ActionGroup.h"
#include "Data/Body.h"
#include "Data/Frame.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/characters/ObjH.h"
#include "Game/world/World.h"

namespace Game {

namespace {

// Raises v toward the impulse, never slowing a faster motion in the same direction.
void raiseToward(double& v, double impulse) {
    if (impulse > 0 && v < impulse) v = impulse;
    if (impulse < 0 && v > impulse) v = impulse;
}

// Brakes v toward 0 by step, stopping rather than overshooting.
void brake(double& v, double step) {
    if (v > 0)
        v = v < step ? 0 : v - step;
    else if (v < 0)
        v = v > -step ? 0 : v + step;
}

}  // namespace

void ObjH::Physics() {
    // A character without a frame or world is not in play and does not move.
    if (!f || !world) return;
    const Data::Frame& fr = *f;

    // The impulse of a frame is given once, on its first tick, so a frame held for several ticks
    // does not accelerate the character further.
    if (dur == 0 && stunAi == -1 && nextAi == -1) {
        const bool runVx = a && a->special == C::_spec_runVx;
        if (fr.vx != 0 && !runVx) {
            if (fr.vx > 10 && type != Data::Spt::HORSE) MakeDustNow();
            const double s = facing == 0 ? 1 : -1;
            if (fr.fSpec == C::_fSpec_notDz || (!pU && !pD)) {
                zz = 0;
                xx = s * fr.vx;
            } else {
                // Moving diagonally: a frame that also lifts the character is a dash.
                const bool dash = fr.vy < 0;
                const double dia = dash ? diaDivDash : diaDiv;
                const double zDia = dash ? zDiaDivDash : zDiaDiv;
                xx = s * fr.vx * dia;
                zz = std::abs(fr.vx * zDia);
                if (pU) zz = -zz;
            }
            raiseToward(vx, xx);
            raiseToward(vz, zz);
        }
        if (fr.vy > 0 && vy < fr.vy) vy = fr.vy;
        if (fr.vy < 0) {
            if (vy > fr.vy) vy = fr.vy;
            // Taking off while moving backward fast: the part beyond 10 is halved.
            if (facing == 1 && vx > 10)
                vx = 10 + (vx - 10) * 0.5;
            else if (facing == 0 && vx < -10)
                vx = -10 + (vx + 10) * 0.5;
        }
        if (fr.fSpec == C::_fSpec_halfDx) {
            vx *= 0.5;
            vz *= 0.5;
        } else if (fr.fSpec == C::_fSpec_stopVxy) {
            vx = 0;
            vz = 0;
        }
    }

    // A rider is placed on its mount by the mount instead.
    if (rid) return;
    ax += vx;
    az += vz;
    y += vy;
    for (Obj* o : standedBy) {
        standedO = o;
        // Objects on a rising character rise with it; a falling one leaves them to their own fall.
        if (o && vy < 0) o->y += vy;
    }
    if (y + foot < landY) vy += world->gravity;
    if (y + foot == landY && fr.fSpec != C::_fSpec_noFriction) {
        brake(vx, world->friction);
        brake(vz, world->frictionZ);
    }
    if (y + foot >= landY) {
        // Exactly on the ground afterwards, which is what the ground tests compare with.
        y = landY - foot;
        if (vy > 0) {
            if (fr.onGround)
                vy = 0;
            else
                landVx = vx;  // vy stays positive: the landing handlers see the landing
            vx /= 3;
            vz /= 3;
        }
    }
}

void ObjH::CalcGuard() {
    g0 = ag ? ag->shield0 : 0;
    g1 = ag ? ag->shield1 : 0;
    if (!f || f->UseDefBody || f->body.empty()) return;
    cgB = f->body.front().get();
    if (!cgB) return;
    // A body's own guard only ever raises the group's.
    if (cgB->g0 > g0) g0 = cgB->g0;
    if (cgB->g1 > g1) g1 = cgB->g1;
}

}  // namespace Game

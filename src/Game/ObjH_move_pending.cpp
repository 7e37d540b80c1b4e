// Stand-ins for operations the movement handlers call that other moves provide: the character's
// physics, the death check and the attack tests. Each does the least: the attack tests never fire,
// and the physics only moves the character by its velocities, pulls it down, brakes it on the
// ground and lands it. The work that builds each owner replaces its stand-in here.
#include "Data/Frame.h"
#include "Game/C.h"
#include "Game/ObjH.h"
#include "Game/World.h"

namespace Game {

void ObjH::Physics() {
    if (rid) return;
    ax += vx;
    az += vz;
    y += vy;
    for (Obj* o : standedBy)
        if (vy < 0) o->y += vy;
    const double g = world ? world->gravity : 7;
    const double fr = world ? world->friction : 1.6;
    const double frZ = world ? world->frictionZ : 1.05;
    if (y + foot < landY) vy += g;
    if (y + foot == landY && !(f && f->fSpec == C::_fSpec_noFriction)) {
        auto brake = [](double& v, double by) {
            if (v > 0)
                v = v < by ? 0 : v - by;
            else if (v < 0)
                v = v > -by ? 0 : v + by;
        };
        brake(vx, fr);
        brake(vz, frZ);
    }
    if (y + foot >= landY) {
        y = landY - foot;
        if (vy > 0) {
            if (f && f->onGround)
                vy = 0;
            else
                landVx = vx;
            vx /= 3;
            vz /= 3;
        }
    }
}

void ObjH::CheckHP0() {}
bool ObjH::CheckAttack() {
    return false;
}
bool ObjH::CheckRunAttack() {
    return false;
}
bool ObjH::CheckDashAttack() {
    return false;
}
bool ObjH::CheckDashBackAttack() {
    return false;
}
bool ObjH::CheckJumpAttack() {
    return false;
}

}  // namespace Game

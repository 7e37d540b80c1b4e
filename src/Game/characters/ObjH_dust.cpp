// ObjH: dust and burn smoke. A character throws up a dust puff when it runs, slides, jumps, dashes
// or lands, and gives off smoke while it burns. Each puff is a one-shot effect of the shared effect
// sprite, drawn just in front of the character (2 nearer in depth).
//
// The limits keep the effect list small: at most one dust puff per battle tick, steady dust only on
// every ninth call and steady smoke on every third. One counter, `dust`, serves both and every puff
// resets it. The smoke's scatter comes from the battle's shared random table, one draw per puff
// (two for the steady puff), so every machine of a match consumes the table in step.
#include "Data/Global.h"
#include "Game/characters/ObjH.h"
#include "Game/world/World.h"
#include "rt/value/Number.h"

namespace Game {
namespace {

// One puff of frame fi at the stage point (fractional coordinates are truncated toward zero).
void Puff(World& world, int fi, double x, double z, double y) {
    world.AddObjT(fi, rt::toInt32(x), rt::toInt32(z), rt::toInt32(y), 0, 1, World::dustBlend, World::dustZ,
                  false);
}

// The scatter of a burst puff: ±30 around its place.
double Scatter30() {
    return Data::Global::NextRandom() * 60 - 30;
}

}  // namespace

void ObjH::MakeDust() {
    if (disableDust || !world) return;
    dust += 1;
    if (world->clock != lastDustTime && dust > dustLimit) {
        lastDustTime = world->clock;
        dust = 0;
        Puff(*world, World::dustF, ix, iz + 2, landY);
    }
}

void ObjH::MakeDustNow() {
    // A launch or landing always kicks up dust, even for a character without steady dust.
    if (!world || world->clock == lastDustTime) return;
    lastDustTime = world->clock;
    dust = 0;
    Puff(*world, World::dustF, ix, iz + 2, landY);
}

void ObjH::MakeDinoDust() {
    if (!world || world->clock == lastDustTime) return;
    lastDustTime = world->clock;
    dust = 0;
    for (int dx : {0, -80, 80}) Puff(*world, World::dustF, ix + dx, iz + 2, landY);
}

void ObjH::MakeBurnSmoke() {
    if (isSoldier || !world) return;
    dust += 1;
    if (world->clock != lastSmokeTime && dust > smokeLimit) {
        lastSmokeTime = world->clock;
        dust = 0;
        const double r1 = Data::Global::NextRandom();
        const double r2 = Data::Global::NextRandom();
        // Where the character will be after its next move, 35 to the right whatever its facing.
        Puff(*world, World::burnSmokeF, vx + ix + 35 + (r1 * 120 - 60), vz + iz + 2,
             vy + iy + (r2 * 100 - 50));
    }
}

void ObjH::MakeBurnSmoke3() {
    if (isSoldier) return;
    dust = 0;
    const double x = vx + ix;
    const double z = vz + iz + 2;
    // Right, top, left: the draws are taken in this order even without a world.
    const double right = x + 60 + Scatter30();
    const double top = x + Scatter30();
    const double left = x - 60 + Scatter30();
    if (!world) return;
    Puff(*world, World::burnSmokeF, right, z, iy - 75);
    Puff(*world, World::burnSmokeF, top, z, iy - 150);
    Puff(*world, World::burnSmokeF, left, z, iy - 75);
}

void ObjH::MakeBurnSmoke3Land() {
    dust = 0;
    if (isSoldier) return;
    // Two moves ahead, with heights measured from the ground.
    const double x = 2 * vx + ix;
    const double z = vz + iz + 2;
    const int behind = facing == 0 ? -120 : 120;
    const double right = x + 60 + Scatter30();
    const double left = x - 60 + Scatter30();
    const double top = x + Scatter30();
    const double back = x + behind + Scatter30();
    if (!world) return;
    Puff(*world, World::burnSmokeF, right, z, landY - 75);
    Puff(*world, World::burnSmokeF, left, z, landY - 75);
    Puff(*world, World::burnSmokeF, top, z, landY - 100);
    Puff(*world, World::burnSmokeF, back, z, landY - 100);
}

}  // namespace Game

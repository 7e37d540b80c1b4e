#include "Game/world/WorldHash.h"

#include <bit>
#include <cstring>
#include <limits>

#include "Data/Global.h"
#include "Game/objects/Obj.h"
#include "Game/effects/ObjE.h"
#include "Game/characters/ObjH.h"
#include "Game/world/World.h"

namespace Game {

void Fnv1a64::bytes(const void* p, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (std::size_t k = 0; k < n; ++k) {
        h ^= b[k];
        h *= prime;
    }
}

void Fnv1a64::u64(std::uint64_t v) {
    // Little-endian byte order whatever the machine, so the hash is the same everywhere.
    unsigned char b[8];
    for (int k = 0; k < 8; ++k) b[k] = static_cast<unsigned char>(v >> (8 * k));
    bytes(b, sizeof b);
}

void Fnv1a64::f64(double v) {
    // Every NaN hashes alike; 0 and -0 stay apart, as they can lead to different facings.
    if (v != v) v = std::numeric_limits<double>::quiet_NaN();
    u64(std::bit_cast<std::uint64_t>(v));
}

void Fnv1a64::str(std::string_view s) {
    u64(s.size());
    bytes(s.data(), s.size());
}

namespace {

// The kind of a scene object: the most derived class of the world's arenas it belongs to.
int KindOf(const Obj& o) {
    if (dynamic_cast<const ObjH*>(&o)) return 1;
    if (dynamic_cast<const ObjE*>(&o)) return 2;
    return 0;
}

}  // namespace

std::uint64_t HashObj(std::uint64_t seed, const Obj& o) {
    Fnv1a64 f;
    f.h = seed;
    f.str(o.id);
    f.i32(KindOf(o));
    f.i32(o.team);
    f.i32((o.deleted ? 1 : 0) | (o.die ? 2 : 0) | (o.inObj ? 4 : 0) | (o.inObjZ ? 8 : 0) | (o.recy ? 16 : 0));
    for (double v : {o.x, o.y, o.z, o.vx, o.vy, o.vz}) f.f64(v);
    for (int v : {o.agi, o.ati, o.ai, o.fi, o.dur, o.facing}) f.i32(v);
    for (double v : {o.hp, o.mp, o.st, o.mHp}) f.f64(v);
    for (int v : {o.stun, o.selfStun, o.fall, o.brk, o.dizzy, o.invC, o.invC2, o.dieCounter, o.ice, o.fire,
                  o.thunder, o.effect, o.effectC})
        f.i32(v);
    if (const auto* h = dynamic_cast<const ObjH*>(&o)) {
        f.i32(h->keyP);
        f.str(h->keyS);
        for (int v : {h->nextAgi, h->nextAti, h->nextAi, h->gox, h->goz, h->commanding}) f.i32(v);
    }
    return f.h;
}

std::uint64_t WorldHash(const World& world) {
    Fnv1a64 f;
    f.i32(world.clock);
    f.i32(Data::Global::rp);
    f.u64(world.registry().size());
    for (const Obj* o : world.registry()) f.h = HashObj(f.h, *o);
    return f.h;
}

}  // namespace Game

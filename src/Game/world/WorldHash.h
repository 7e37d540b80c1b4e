#pragma once
// The battle's state hash: one number that changes whenever anything a tick decides changes.
// Two runs of the same battle (same set-up, random table and key records) give the same hash on
// every tick, on every machine and in every build; tests compare it tick by tick and pin golden
// values of fixed battles with it.
#include <cstdint>
#include <string_view>

namespace Game {

class World;
class Obj;

// FNV-1a 64 over the world clock, the random table's read position and, for every object in
// registry order, its id, kind, team, position and speed (the bits of the doubles), action group,
// type and number, frame index, HP, MP and state counters.
std::uint64_t WorldHash(const World& world);

// The part of the hash one object contributes, folded into h.
std::uint64_t HashObj(std::uint64_t h, const Obj& o);

// FNV-1a 64 steps, for callers that fold in values of their own.
struct Fnv1a64 {
    static constexpr std::uint64_t offset = 0xcbf29ce484222325ULL;
    static constexpr std::uint64_t prime = 0x100000001b3ULL;
    std::uint64_t h = offset;

    void bytes(const void* p, std::size_t n);
    void u64(std::uint64_t v);
    void i32(std::int32_t v) { u64(static_cast<std::uint64_t>(static_cast<std::uint32_t>(v))); }
    void f64(double v);
    void str(std::string_view s);
};

}  // namespace Game

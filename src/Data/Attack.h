/*
 * Holds one attack as plain values with usable defaults, so a fresh object already has a box and
 * hit values. The visit template hands the fields to a visitor under fixed names. The two copy
 * methods differ in reach: CopyRefAttributes overwrites part of an existing attack, while AttackWN
 * replaces the whole of it.
 */
#pragma once
// One attack definition of the global attack table: its box and the hit values combat applies.
#include <cstdint>
#include <optional>
#include <string>

namespace Data {

// Declared, not included, because AttackWithName derives from Attack and its header includes this
// one.
class AttackWithName;

class Attack {
  public:
    static constexpr const char* kAlias = "Data.Attack";

    static constexpr std::int32_t effectNormal = 0;
    static constexpr std::int32_t effectAttackToCatch = 1;
    static constexpr std::int32_t effectCatch = 2;
    static constexpr std::int32_t effectRide = 3;
    static constexpr std::int32_t effectCanBePicked = 4;
    static constexpr std::int32_t effectPick = 5;
    static constexpr std::int32_t effectCanBeStanded = 6;
    static constexpr std::int32_t effectAttackItemOnly = 7;
    static constexpr std::int32_t effectAttackNonBlastOnly = 8;
    static constexpr std::int32_t effectOmbrelCircle = 9;
    static constexpr std::int32_t effectHeal = 100;
    static constexpr std::int32_t effectBeHired = 200;
    // Values for the type field. A new Attack starts as 0, typeSword, and CopyRefAttributes leaves
    // the target's kind alone.
    static constexpr std::int32_t typeSword = 0;
    static constexpr std::int32_t typeFist = 1;

    std::string name = "no name";
    std::int32_t i = -1;
    std::int32_t l = 1;
    std::int32_t j = 0;
    std::int32_t x1 = 0;
    std::int32_t x2 = 150;
    std::int32_t y1 = 0;
    std::int32_t y2 = 150;
    std::int32_t z1 = 60;
    std::int32_t z2 = 0;
    std::int32_t hp = 30;
    std::int32_t fall = 60;
    std::int32_t dizzy = 30;
    std::int32_t brk = 0;
    std::int32_t effect = 0;
    std::int32_t type = 0;
    std::int32_t stun = 4;
    std::int32_t selfStun = 2;
    double vx = 10;
    double vy = 0;
    double vz = 0;
    double dx = 0;
    // Not taken over by CopyRefAttributes, although dx is: the target combines the other attack's
    // dx with its own flag.
    bool dxMirror = false;
    bool aaa = true;
    std::int32_t ref = -1;
    // Being optional, it keeps an absent name apart from an empty one.
    std::optional<std::string> refName;

    template <class V>
    void visit(V& v) {
        v("name", name);
        v("i", i);
        v("l", l);
        v("j", j);
        v("x1", x1);
        v("x2", x2);
        v("y1", y1);
        v("y2", y2);
        v("z1", z1);
        v("z2", z2);
        v("hp", hp);
        v("fall", fall);
        v("dizzy", dizzy);
        v("brk", brk);
        v("effect", effect);
        v("type", type);
        v("stun", stun);
        v("selfStun", selfStun);
        v("vx", vx);
        v("vy", vy);
        v("vz", vz);
        v("dx", dx);
        v("dxMirror", dxMirror);
        v("aaa", aaa);
        v("ref", ref);
        v("refName", refName);
    }

    // Takes the hit values (not the box, kind, mirror flag, names or indices) of another attack.
    static void CopyRefAttributes(Attack& to, const Attack& from);
    // Becomes an exact copy of the given record, names included.
    void AttackWN(const AttackWithName& from);
};

}  // namespace Data

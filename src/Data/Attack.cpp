/*
 * Copies attack values in two ways: a chosen set of hit values field by field, or, through a slice
 * of the derived record, everything Attack holds.
 */
#include "Data/Attack.h"

#include "Data/AttackWithName.h"

namespace Data {

void Attack::CopyRefAttributes(Attack& to, const Attack& from) {
    to.hp = from.hp;
    to.fall = from.fall;
    to.brk = from.brk;
    to.dizzy = from.dizzy;
    to.effect = from.effect;
    to.stun = from.stun;
    to.selfStun = from.selfStun;
    to.vx = from.vx;
    to.vy = from.vy;
    to.vz = from.vz;
    to.dx = from.dx;
    to.aaa = from.aaa;
}

void Attack::AttackWN(const AttackWithName& from) {
    *this = static_cast<const Attack&>(from);
}

}  // namespace Data

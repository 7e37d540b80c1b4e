/*
 * Fills a box from another box or from a global attack. A box hands on its stored refName as it
 * is, while an attack's name is looked up afresh in Global::attack.
 */
#include "Data/Box.h"

#include "Data/Attack.h"
#include "Data/Global.h"

namespace Data {

void Box::CopyBoxAttributes(Box& to, const Box& from) {
    to.l = from.l;
    to.j = from.j;
    to.x1 = from.x1;
    to.x2 = from.x2;
    to.y1 = from.y1;
    to.y2 = from.y2;
    to.z1 = from.z1;
    to.z2 = from.z2;
    to.ref = from.ref;
    to.refName = from.refName;
}

void Box::CopyAttackAttributes(Box& to, const Attack& from) {
    to.l = from.l;
    to.j = from.j;
    to.x1 = from.x1;
    to.x2 = from.x2;
    to.y1 = from.y1;
    to.y2 = from.y2;
    to.z1 = from.z1;
    to.z2 = from.z2;
    // Must be set before the check below, which tests and indexes with to.ref, not from.ref.
    to.ref = from.ref;
    // The name follows the global table; an index outside it names nothing.
    if (to.ref < 0 || static_cast<std::size_t>(to.ref) >= Global::attack.size() || !Global::attack[to.ref])
        to.refName.reset();
    else
        to.refName = Global::attack[to.ref]->name;
}

}  // namespace Data

/*
 * Copies seven fields between points; the target keeps its position, joint anchor and ref.
 */
#include "Data/Pt.h"

namespace Data {

void Pt::CopyRefAttributes(Pt& to, const Pt& from) {
    to.facing = from.facing;
    to.vx = from.vx;
    to.vy = from.vy;
    to.vz = from.vz;
    to.int1 = from.int1;
    to.int2 = from.int2;
    to.int3 = from.int3;
}

}  // namespace Data

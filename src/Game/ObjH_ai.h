#pragma once
// Key patterns shared by the computer-control sources of ObjH (ObjH_ai.cpp, ObjH_target.cpp,
// ObjH_goPoint.cpp). Computer control only ever holds, releases and types keys, as a pad would.
#include "Data/Global.h"
#include "Game/ObjH.h"

namespace Game::ai {

// The next value of the battle's shared random table.
inline double Draw() {
    return Data::Global::NextRandom();
}

inline void HoldRight(ObjH& h) {
    h.pR = true;
    h.pL = false;
}
inline void HoldLeft(ObjH& h) {
    h.pL = true;
    h.pR = false;
}
inline void ReleaseLeftRight(ObjH& h) {
    h.pL = h.pR = false;
}
inline void HoldDown(ObjH& h) {
    h.pD = true;
    h.pU = false;
}
inline void HoldUp(ObjH& h) {
    h.pU = true;
    h.pD = false;
}
inline void ReleaseUpDown(ObjH& h) {
    h.pU = h.pD = false;
}
// The key against the facing: it stops a run.
inline void PressOpposite(ObjH& h) {
    if (h.facing == 1)
        HoldRight(h);
    else
        HoldLeft(h);
}

}  // namespace Game::ai

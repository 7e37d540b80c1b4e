// Stand-ins for operations the movement handlers call that other moves provide: the death check
// and the attack tests. Each does the least: the attack tests never fire. The work that builds
// each owner replaces its stand-in here.
#include "Game/ObjH.h"

namespace Game {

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

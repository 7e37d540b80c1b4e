// ObjH: construction.
#include "Game/characters/ObjH.h"

namespace Game {

ObjH::ObjH(std::string id_, World* world_, std::string displayName_, int team_, int con_, int cid_)
    : Obj(std::move(id_), world_, std::move(displayName_), team_, con_, cid_) {
    // The table is built once and kept when the character is reused.
    AssignFunc();
}

}  // namespace Game

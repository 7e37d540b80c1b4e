// World: the arena of background pieces.
#include "Game/objects/ObjBg.h"
#include "Game/world/World.h"
#include "rt/display/BitmapData.h"

namespace Game {

ObjBg& World::NewObjBg(std::shared_ptr<rt::BitmapData> bm) {
    arenaObjBg_.push_back(std::make_unique<ObjBg>(std::string(), this, std::move(bm)));
    ObjBg& o = *arenaObjBg_.back();
    registry_.push_back(&o);
    return o;
}

}  // namespace Game

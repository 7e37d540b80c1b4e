// World: the reuse list of characters.
#include "Game/characters/ObjH.h"
#include "Game/world/World.h"

namespace Game {

void World::AddObjToObjRecy(ObjH& o) {
    // Out of play first, so no other object keeps a link to a character that starts a new life.
    ClearLinksTo(o);
    o.Reset();
    objRecy.push_back(&o);
}

ObjH* World::TakeRecycled(const std::shared_ptr<Data::Spt>& sprite, bool asNew) {
    if (objRecy.empty() || !sprite) return nullptr;
    auto* o = dynamic_cast<ObjH*>(objRecy.front());
    if (!o) return nullptr;
    if (asNew) o->Reset();
    o->SetSpt(sprite);
    o->recy = false;
    o->deleted = false;
    if (asNew) {
        o->displayName.clear();
        o->GenNameBitmap();
    }
    objRecy.erase(objRecy.begin());
    AddObjToObj(*o);
    if (!o->inObjZ) {
        objZ.push_back(o);
        o->inObjZ = true;
    }
    objHash[o->id] = o;
    return o;
}

}  // namespace Game

// World: making one-shot effects of the shared effect sprite.
#include <algorithm>
#include <new>

#include "Data/Frame.h"
#include "Data/Global.h"
#include "Data/Spt.h"
#include "Game/effects/ObjE.h"
#include "Game/world/World.h"

namespace Game {

namespace {

bool listed(const std::vector<Obj*>& list, const Obj* o) {
    return std::find(list.begin(), list.end(), o) != list.end();
}

}  // namespace

void World::EffectEnded(ObjE& e) {
    endedEffects_.push_back(&e);
}

ObjE& World::NewObjE(std::shared_ptr<Data::Spt> sprite, double scale_, std::optional<std::string> blend) {
    // The oldest ended effect that no list holds any more (one of objT waits there until the world
    // tick drops it) is made anew in place; the arena and the registry keep their entry for it.
    ObjE* e = nullptr;
    for (auto it = endedEffects_.begin(); it != endedEffects_.end(); ++it) {
        ObjE* c = *it;
        if (listed(objT, c) || listed(objZ, c) || listed(obj, c)) continue;
        endedEffects_.erase(it);
        c->~ObjE();
        e = new (c) ObjE("", this, scale_, std::move(blend));
        break;
    }
    if (!e) {
        arenaObjE_.push_back(std::make_unique<ObjE>("", this, scale_, std::move(blend)));
        e = arenaObjE_.back().get();
        registry_.push_back(e);
    }
    e->Bind(std::move(sprite));
    e->MakePictureCaches();
    return *e;
}

ObjE* World::AddObjT(int fi, int x, int z, int y, int facing, double scale_, const std::string* blend,
                     bool intoObjZ, bool noRepeat) {
    if (noRepeat) {
        if (fi == lotfi && x == lotx && z == lotz && y == loty) return nullptr;
        lotfi = fi;
        lotx = x;
        lotz = z;
        loty = y;
    }
    // Without an effect sprite (damaged or missing data) the effect is still made: it has no frame,
    // draws nothing and ends in its first tick, so its maker's settings and draws stay as they are.
    const auto found = Data::Global::sptHash.find("global");
    ObjE& e = NewObjE(found != Data::Global::sptHash.end() ? found->second : nullptr, scale_,
                      blend ? std::optional<std::string>(*blend) : std::nullopt);
    if (intoObjZ) {
        objZ.push_back(&e);
        e.inObjZ = true;
    } else {
        objT.push_back(&e);
    }
    e.x = e.ix = x;
    e.y = e.iy = y;
    e.z = e.iz = z;
    e.facing = facing;
    e.startFi = e.fi = fi;
    e.f = e.spt && fi >= 0 && fi < static_cast<int>(e.spt->frame.size())
              ? e.spt->frame[static_cast<std::size_t>(fi)].get()
              : nullptr;
    if (e.f && e.f->allowKeyTrigger) e.wontSkip = true;
    return &e;
}

}  // namespace Game

// Stand-ins for what computer control's approach steps use of subsystems not built yet: the
// building link of gates and fences.
#include <map>

#include "Game/objects/Obj.h"
#include "Game/characters/ObjH.h"
#include "Game/Obj_pending.h"

namespace Game {

namespace pending {

namespace {

// Looked up only, never walked, so the order of the keys decides nothing.
std::map<const Obj*, Obj*>& attachLinks() {
    static std::map<const Obj*, Obj*> links;
    return links;
}

}  // namespace

Obj* ItemAttachO(const Obj& item) {
    const auto found = attachLinks().find(&item);
    if (found == attachLinks().end() || !found->second || found->second->deleted) return nullptr;
    return found->second;
}

void SetItemAttachO(const Obj& item, Obj* owner) {
    attachLinks()[&item] = owner;
}

void ClearItemAttachO() {
    attachLinks().clear();
}

}  // namespace pending

}  // namespace Game

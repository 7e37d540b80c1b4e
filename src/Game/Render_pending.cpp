// Stand-ins for what the world renderer calls in neighbouring work that is not here yet: the
// standing stacks and the body-part character renderer.
// Each does the least; the work that builds the owner replaces it.
#include <memory>

#include "Game/Obj.h"
#include "Game/ObjH.h"
#include "Game/World.h"

namespace Game {

// The real one walks the stack depth first in the list's depth order and guards against a stack
// that loops back on itself; here the depth is only bounded.
void World::DrawCombinedOnStageStandedBy(const std::vector<Obj*>& list) {
    static int depth = 0;
    if (depth > 64) return;
    ++depth;
    for (Obj* q : list) {
        if (!q) continue;
        q->DrawCombinedOnStage();
        if (!q->standedBy.empty()) DrawCombinedOnStageStandedBy(q->standedBy);
    }
    --depth;
}

// The real one draws the character's body parts as separate pooled pictures; until then the
// character is drawn whole.
void ObjH::DrawOnStage() {
    DrawCombinedOnStage();
}

}  // namespace Game

// Stand-ins for what the world renderer calls in neighbouring work that is not here yet: the
// body-part character renderer.
// Each does the least; the work that builds the owner replaces it.
#include <memory>

#include "Game/Obj.h"
#include "Game/ObjH.h"
#include "Game/World.h"

namespace Game {

// The real one draws the character's body parts as separate pooled pictures; until then the
// character is drawn whole.
void ObjH::DrawOnStage() {
    DrawCombinedOnStage();
}

}  // namespace Game

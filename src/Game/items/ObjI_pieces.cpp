// ObjI: the break-up of an item into debris. Each kind of piece of the item's group is thrown out
// its number of times, alternately to either side, with speeds and spin drawn from the battle's
// random table; a puff of dust follows. The debris only looks: it is never touched.
#include "Data/ActionGroup.h"
#include "Data/Body.h"
#include "Data/Frame.h"
#include "Data/Global.h"
#include "Data/Piece.h"
#include "Game/effects/ObjE.h"
#include "Game/items/ObjI.h"
#include "Game/world/World.h"
#include "rt/value/Number.h"

namespace Game {

void ObjI::CreatePieces() {
    if (!ag || ag->piece.empty() || !world) return;
    PlayOwn(sfxBreak);

    // The pieces start from the middle of the item's body.
    if (f && !f->body.empty() && f->body[0]) {
        const int cx = f->body[0]->cx;
        px = facing == 1 ? x - cx : x + cx;
    } else {
        px = x;
    }

    for (pi = 0; pi < static_cast<int>(ag->piece.size()); ++pi) {
        piece = ag->piece[static_cast<std::size_t>(pi)].get();
        if (!piece) continue;
        const Data::Piece& p = *piece;
        for (pj = 0; pj < p.num; ++pj) {
            newObj = world->AddObjT(p.fi, rt::toInt32(px), rt::toInt32(z), rt::toInt32(y), facing, 1, nullptr,
                                    true, false);
            if (!newObj) continue;
            ObjE& e = *newObj;
            e.gravitable = true;
            e.vy = p.vy2 + Data::Global::NextRandom() * (p.vy1 - p.vy2);
            e.vx = dir * (p.vx1 + Data::Global::NextRandom() * (p.vx2 - p.vx1));
            e.vo = dir * (p.vo1 + Data::Global::NextRandom() * (p.vo2 - p.vo1));
            // A head start, so the debris is already apart when first drawn.
            e.y += 2 * e.vy;
            e.x += 8 * e.vx;
            e.o = rt::toInt32(e.o + 5 * e.vo);
            e.landY = landY;  // lands where the item stood
            dir = -dir;
        }
    }
    piece = nullptr;
    newObj = nullptr;

    world->AddObjT(World::dustF, rt::toInt32(px), rt::toInt32(z + 2), rt::toInt32(y), 0, 1, World::dustBlend,
                   World::dustZ, false);
}

}  // namespace Game

// World: extra lives of the story characters waiting to be hired, and the puppet potions that give a
// whole side lives or health.
#include "Data/Frame.h"
#include "Data/Global.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/effects/ObjE.h"
#include "Game/characters/ObjH.h"
#include "Game/items/ObjI.h"
#include "Game/world/World.h"
#include "Storys/StoryObj.h"
#include "rt/value/Number.h"

namespace Game {

namespace {

// A count may land on exactly 30 as an ordinary gain. Only a sum of 31 or more is cut back to 30,
// and that overflow is paid out as full health instead.
constexpr int kMostLives = 30;

ObjH* sideCharacter(Obj* o, int team) {
    auto* c = dynamic_cast<ObjH*>(o);
    return c && c->type == Data::Spt::HUMAN && c->team == team ? c : nullptr;
}

bool waitsToBeHired(const ObjH& c) {
    return c.storyO && c.storyO->toHire;
}

}  // namespace

// A character with no frame or a grounded one gets the effect at height -150; one in the air gets
// it at its own iy. The created effect stays in tobje, so each call replaces the one before.
void World::PlaceAt(const ObjH& c, int frame, bool magic) {
    const int y = !c.f || c.f->onGround ? -150 : c.iy;
    tobje = magic ? AddObjT(frame, c.ix, c.iz, y, 0, 1.0, &magicBlend, magicZ, false)
                  : AddObjT(frame, c.ix, c.iz, y, 0, 1.0, nullptr, false, false);
}

void World::PlusLifesAfterDead(int team) {
    for (int k = static_cast<int>(objZ.size()) - 1; k >= 0; --k) {
        // The size is read afresh on each step, so an index that no longer fits a shrunken list is
        // skipped.
        if (k >= static_cast<int>(objZ.size())) continue;
        ObjH* c = sideCharacter(objZ[static_cast<std::size_t>(k)], team);
        if (!c || !waitsToBeHired(*c)) continue;
        // Zero lives become one before the gain is added, so a soldier at 0 ends with 6, not 5.
        if (c->horseLife == 0) {
            c->horseLife = 1;
            const int mode = Data::Global::playing_mode;
            if (mode == C::mode_mission || mode == C::mode_training) {
                // Brought back into view: a character far to the right is placed 600 units into the
                // view (its middle when the view is narrower), one beyond the left bound just inside.
                double inView = sclX + 600;
                if (sclX2 > sclX && inView >= sclX2) inView = (sclX + sclX2) / 2;
                if (c->ix > inView) c->ix = rt::toInt32(inView);
                // The left bound is applied last and therefore wins when the two limits conflict.
                if (c->ix < left + 200) c->ix = left + 200;
                c->x = c->ix;
            }
        }
        int gain = 3;
        // The soldier test comes first, so a soldier whose id is also in pow still gains 5. A
        // character without a sprite keeps the default 3.
        if (c->spt && c->spt->isSoldier)
            gain = 5;
        else if (c->spt && Data::Global::pow.contains(c->spt->id))
            gain = 1;  // the player's own characters gain least
        c->horseLife += gain;
        // 27 + 3 = 30 shows the plain gain; 28 + 3 = 31 goes to the other branch, which caps the
        // count and refills hp.
        if (c->horseLife < kMostLives + 1) {
            PlaceAt(*c, gain == 5 ? plusfiveF : gain == 3 ? plusthreeF : plusoneF, false);
        } else {
            c->horseLife = kMostLives;
            c->hp = c->mHp;
            PlaceAt(*c, magicF, true);
        }
        c->GenNameBitmap();
    }
}

void World::GetPotionPuppet(const ObjI* potion, int team) {
    for (int k = static_cast<int>(objZ.size()) - 1; k >= 0; --k) {
        if (k >= static_cast<int>(objZ.size())) continue;
        ObjH* c = sideCharacter(objZ[static_cast<std::size_t>(k)], team);
        if (!c || !waitsToBeHired(*c)) continue;
        if (c->horseLife == 0) c->horseLife = 1;
        // A null potion counts as one life. The effect below is plusoneF whatever dura was, and
        // unlike PlusLifesAfterDead nobody is moved.
        c->horseLife += potion ? potion->dura : 1;
        if (c->horseLife < kMostLives + 1) {
            PlaceAt(*c, plusoneF, false);
        } else {
            c->horseLife = kMostLives;
            c->hp = c->mHp;
            PlaceAt(*c, magicF, true);
        }
        c->GenNameBitmap();
    }
}

void World::GetPotionPuppetHp(const ObjI& potion, int team) {
    for (int k = static_cast<int>(objZ.size()) - 1; k >= 0; --k) {
        if (k >= static_cast<int>(objZ.size())) continue;
        ObjH* c = sideCharacter(objZ[static_cast<std::size_t>(k)], team);
        // Characters need not be waiting for hire here: clones and those with con of 0 or more are
        // left out, the rest of the side is reached.
        if (!c || c->cloneParent || c->con >= 0) continue;
        if (c->dieCounter == 0) {
            const int d = potion.dura;
            if (d < 26) {
                c->hp_add += d;
            } else {
                // Up to 25 points go through hp_add; the excess raises hp at once. With dura 75
                // and mHpRed 500 that is 50 * 500 / 500 = 50 hp, plus 25 in hp_add. The cap at mHp
                // covers only the immediate part.
                c->hp += (d - 25) * c->mHpRed / 500;
                if (c->hp > c->mHp) c->hp = c->mHp;
                c->hp_add += 25;
            }
            PlaceAt(*c, magicF, true);
        }
        c->GenNameBitmap();
    }
}

}  // namespace Game

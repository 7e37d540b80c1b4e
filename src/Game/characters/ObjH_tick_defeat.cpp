// ObjH: the bookkeeping of the defeat tick: the count of defeated enemies and the potion that the
// stage's rule drops every so many of them, the potion of a versus match when the player's side
// loses a character, and the shift of the playable area of missions and training.
#include <string>

#include "Data/G.h"
#include "Data/Global.h"
#include "Game/C.h"
#include "Game/characters/ObjH.h"
#include "Game/items/ObjI.h"
#include "Game/world/World.h"
#include "NetworkData/ManList.h"
#include "rt/value/Number.h"

namespace Game {

namespace {

// The blue potion while the hero of the first slot has more than half of its HP, else the red one.
const char* potionForHero(const ObjH& hero) {
    return hero.mHp * 0.5 < hero.hp ? "potion_blue" : "potion_red";
}

}  // namespace

void ObjH::DefeatBookkeeping() {
    const auto& slots = Data::Global::manlist;
    ObjH* hero = !slots.empty() && slots[0] ? slots[0]->mlo : nullptr;
    if (team > 0) {
        world->enemyKilledCount += 1;
        const int every = Data::Global::get_potion_every_defeat;
        if (every > 0 && world->enemyKilledCount % every == 0 && hero) {
            if (con < 0)
                DropPotion(potionForHero(*hero));
            else
                DropPotion(world->mliOurBackup.empty() ? "potion_red" : "potion_blue");
        }
    }
    if (team == 0 && Data::Global::playing_mode == C::mode_vs) {
        rr = Data::Global::NextRandom();
        if (hero) DropPotion(potionForHero(*hero));
    }
    const int mode = Data::Global::playing_mode;
    if (x < world->left + 250 && (mode == C::mode_mission || mode == C::mode_training)) {
        if (world->left > 1000) world->left -= 1000;
        if (world->right > world->sclX2 + 1000) world->right -= 1000;
    }
}

void ObjH::DropPotion(const std::string& itemName) {
    const auto found = Data::Global::iteHash.find(itemName);
    if (found == Data::Global::iteHash.end()) {
        Data::G::logOrTrace("Item " + itemName + " undefined.");
        return;
    }
    newObjI = world->AddObjI(found->second, C::_ground, rt::toInt32(x), rt::toInt32(z), rt::toInt32(y), 0, 1);
}

}  // namespace Game

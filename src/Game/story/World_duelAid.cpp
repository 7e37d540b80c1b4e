// Duels of the first five acts help a player who is losing: while the player's character is low on
// HP, the hits of the player's side weigh more and the computer's hits against it less, one step a
// tick, up to limits that depend on the act and on how low the HP is.
#include "Data/Global.h"
#include "Game/C.h"
#include "Game/objects/Obj.h"
#include "Game/world/World.h"

namespace Game {

namespace {

struct ActAid {
    double limitA, limitB;  // first band: below 60 % up to A, below 35 % up to B
    double raise1, lower1;  // first factors: hac and tac up, cat and cah down
    double limitC;          // second band: below 15 %
    double raise2, lowerCat2, lowerCah2;
};

constexpr ActAid kActs[] = {
    {1.1, 1.2, 1.15, 0.7, 1.35, 1.15, 0.4, 0.3},      {1.1, 1.2, 1.1, 0.9, 1.3, 1.1, 0.9, 0.9},
    {1.07, 1.1, 1.08, 0.92, 1.2, 1.08, 0.92, 0.92},   {1.05, 1.1, 1.06, 0.95, 1.18, 1.06, 0.95, 0.95},
    {1.02, 1.05, 1.03, 0.97, 1.08, 1.03, 0.97, 0.97},
};

}  // namespace

void World::DuelAid() {
    const int act = Data::Global::playing_act;
    if (Data::Global::playing_mode != C::mode_duel || act > 4 || act < 0) return;
    const Obj* player = nullptr;
    for (std::size_t i = objZ.size(); i-- > 0;) {
        if (objZ[i]->con >= 0) {
            player = objZ[i];
            break;
        }
    }
    if (!player) return;
    const ActAid& a = kActs[act];
    const double hp = player->hp, mHp = player->mHp;
    if ((hp < 0.6 * mHp && hac < a.limitA) || (hp < 0.35 * mHp && hac < a.limitB)) {
        hac *= a.raise1;
        tac *= a.raise1;
        cat *= a.lower1;
        cah *= a.lower1;
    } else if (hp < 0.15 * mHp && hac < a.limitC) {
        hac *= a.raise2;
        tac *= a.raise2;
        cat *= a.lowerCat2;
        cah *= a.lowerCah2;
    } else if (act == 0 && Data::Global::playing_round <= 1 && hp < 0.08 * mHp && cah > 0) {
        // The last resort of the first act: the computer's hits no longer hurt.
        hac *= 1.15;
        tac *= 1.15;
        cat = 0;
        cah = 0;
    }
}

}  // namespace Game

// The green army's turn in army battles: it asks to be bought again after selling itself to red,
// and it turns when red outbids an old alliance or when the player dominates the battle (red's or
// orange's castle beaten down while the other enemy is gone).
#include <string>
#include <vector>

#include "Data/G.h"
#include "Data/Global.h"
#include "Game/items/ObjI.h"
#include "Game/world/World.h"

namespace Game {

namespace {

constexpr int kRed = 1, kGreen = 2, kOrange = 3;

bool exists(int side) {
    return side >= 0 && static_cast<std::size_t>(side) < World::bt_exist.size() &&
           World::bt_exist[static_cast<std::size_t>(side)];
}

// The side's castle stands at less than 60 % of its full durability.
bool castleLow(int side) {
    const ObjI* castle = static_cast<std::size_t>(side) < World::bt_castle_obj.size()
                             ? World::bt_castle_obj[static_cast<std::size_t>(side)]
                             : nullptr;
    return castle && castle->dura < 0.6 * castle->duraFull;
}

double money(int side) {
    return static_cast<std::size_t>(side) < World::bt_money.size()
               ? World::bt_money[static_cast<std::size_t>(side)]
               : 0;
}

}  // namespace

void World::GreenArmyTurn() {
    if (!Data::Global::battleMode || bt_ally_green < 10 || !exists(kGreen)) return;
    if (!exists(kRed) && !exists(kOrange)) {
        bt_ally_green = 0;
        return;
    }
    if (bt_ally_green == 13) {
        bt_ally_green = 14;
        const std::string text = Word("greenask900");
        AlertPush(7165, text, 0xFFFFFF, true, false);
        Data::G::AddGameLog(text, 1);
        return;
    }
    tempi = 0;
    if ((exists(kRed) && castleLow(kRed) && !exists(kOrange)) ||
        (exists(kOrange) && castleLow(kOrange) && !exists(kRed)))
        tempi = 1;
    const bool dominating = tempi == 1;
    bool turn = false;
    switch (bt_ally_green) {
        case 12:
            // Red outbids an alliance more than two minutes old.
            turn = (bt_ally_time < clock - 3960 && money(kRed) > 300) || dominating;
            break;
        case 11:
        case 21:
        case 22:
            turn = dominating;
            break;
        default:
            break;
    }
    if (turn) GreenTurn();
}

}  // namespace Game

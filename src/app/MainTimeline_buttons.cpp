// The battle page's money texts and the notices of the stage's alliance and money rules.
#include <string>
#include <vector>

#include "Data/Global.h"
#include "Game/World.h"
#include "app/MainTimeline.h"

namespace Tollvane_fla {

using Data::Global;

// The list follows the team count, and a count other than 2, 3 or 4 gives an empty list.
// battle3ArmyOrder matters for three teams only.
std::vector<MainTimeline::TextPlace> MainTimeline::MoneyTextPlaces(int battleTeamNo, int battle3ArmyOrder) {
    switch (battleTeamNo) {
        case 2:
            return {{4310, false, 0.23}, {4311, true, 0.23}};
        case 3:
            // Order 1 swaps the first two codes while the places keep their own values: 4311 goes
            // with false and 0.145, 4310 with true and 0.45.
            if (battle3ArmyOrder == 1)
                return {{4311, false, 0.145}, {4310, true, 0.45}, {4312, false, 0.645}};
            return {{4310, false, 0.145}, {4311, true, 0.45}, {4312, false, 0.645}};
        case 4:
            return {{4310, false, 0.145}, {4311, true, 0.145}, {4312, false, 0.635}, {4313, true, 0.635}};
        default:
            return {};
    }
}

void MainTimeline::QueueRuleNotices(Game::World& world) const {
    // A key without a word yields an empty text, and its notice is still pushed.
    const auto word = [](const char* key) { return Global::GetWord(key).value_or(""); };
    const auto push = [&world](int code, const std::string& text) {
        world.AlertPush(code, text, 0xffffff, true, false);
    };
    switch (Global::enemy_team_ally) {
        // The one value here that queues two notices, allygreen ahead of ally_now4.
        case 1212:
            push(7159, word("allygreen"));
            push(7159, word("ally_now4"));
            break;
        case 12:
            push(7159, word("ally_now3"));
            break;
        case 1232:
            push(7159, word("ally_now4"));
            break;
        case 123:
            push(7159, word("ally_now5"));
            break;
        default:
            break;
    }
    // A playing_bg shorter than seven characters does not throw, since substr starts at 0; it just
    // fails the comparison and selects ally_soon4_.
    if (Global::enemy_will_ally_at_middle)
        push(7159, word(Global::playing_bg.substr(0, 7) == "battle3" ? "ally_soon3_" : "ally_soon4_"));
    if (Global::you_can_ally_green) push(7159, word("you_can_ally_green"));
    if (Global::player_fix_money) push(7245, langtext["player_fix_money_s"]);
}

}  // namespace Tollvane_fla

// Army battles on whole minutes of the battle clock: the effects of the cards that act by the
// clock, the enemy armies' growth that stage rules ask for, the warnings that time runs out, and the
// alliance of two enemy armies in the middle of the battle.
#include <string>

#include "Data/G.h"
#include "Data/Global.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/objects/Obj.h"
#include "Game/world/World.h"

namespace Game {

namespace {

using Data::G;
using Data::Global;

// Ticks in a minute, 33 to the second. The larger tick counts below are multiples of it: 3960 is
// two minutes, 5940 three, 7920 four.
constexpr int kMinute = 1980;
constexpr int kRed = 1;

template <class T>
T entry(const std::vector<T>& v, int i, T fallback) {
    return i >= 0 && static_cast<std::size_t>(i) < v.size() ? v[static_cast<std::size_t>(i)] : fallback;
}

// An army that takes part and fights against the player's side.
bool enemyArmy(int side) {
    return entry(World::bt_exist, side, false) && entry(World::bt_team, side, 0) != 0;
}

std::string cardText(int card) {
    const std::string c = std::to_string(card);
    return World::Word("fontcard") + World::Word("card_" + c) + "]</font> " +
           World::Word("card_desc_" + c + "_s");
}

}  // namespace

// Acts only when the clock is an exact multiple of a minute, so a tick without a call loses that
// minute's events. Tick 0 passes too, which is why the events that must not come at the start test
// clock > 0 themselves.
void World::MinuteEvents() {
    if (!Global::battleMode || clock % kMinute != 0) return;
    auto notice = [this](const std::string& text, int code, bool html, bool log) {
        AlertPush(code, text, 0xFFFFFF, html, false);
        if (log) G::AddGameLog(text, 1);
    };
    // With enemy_up_ad at 4, the growth and the alliance both fall on tick 15840; last_hire_t then
    // keeps the sound from being played twice.
    auto hireSoundOnce = [this] {
        if (last_hire_t == clock) return;
        PlaySfxEntry(G::sfxHireTroop);
        last_hire_t = clock;
    };

    if (Global::card_timer < 1) {
        if (Global::gamesetup_card == C::card_17) {
            notice(cardText(C::card_17), 7099, true, true);
            PlaySfxEntry(G::sfxDizzy);
            for (std::size_t i = objZ.size(); i-- > 0;) {
                Obj& o = *objZ[i];
                // The army's present side decides, not its number: soldiers of army 2 are spared
                // while bt_team[2] is 0, as after an alliance with the player.
                if (o.type == Data::Spt::HUMAN && o.bt_team > 0 && entry(bt_team, o.bt_team, 0) != 0)
                    o.dizzy = -990;
            }
            Global::card_timer = 7920;
        } else if (Global::gamesetup_card == C::card_18 && clock > 0 && clock % 5940 == 0 &&
                   entry(bt_exist, 0, false)) {
            if (!bt_money.empty()) bt_money[0] += 120;
            PlaySfxEntry(G::sfxMoney);
            notice(cardText(C::card_18), 7099, true, true);
            Global::card_timer = 5940;
        }
    }

    // The test for 1 or more must come first, since a setting of 0 would make the remainder a
    // division by zero. A setting of 3 gives growth at ticks 5940, 11880 and so on.
    if (Global::enemy_up_ad >= 1 && clock > 0 && clock % (kMinute * Global::enemy_up_ad) == 0) {
        for (int t = 0; t < Global::battleTeamNo; ++t)
            if (enemyArmy(t) && static_cast<std::size_t>(t) < bt_atk_def.size())
                bt_atk_def[static_cast<std::size_t>(t)] += 0.1;
        notice(Word("enemy_up_ad"), 7099, false, true);
        hireSoundOnce();
        showAD = showAD0;
    }

    if (Global::enemy_up_money >= 1 && clock > 0 && clock % (kMinute * Global::enemy_up_money) == 0) {
        for (int t = 0; t < Global::battleTeamNo; ++t)
            if (enemyArmy(t) && static_cast<std::size_t>(t) < bt_money.size())
                bt_money[static_cast<std::size_t>(t)] += 200;
        PlaySfxEntry(G::sfxMoney);
        notice(Word("enemy_up_money"), 7099, false, true);
    }

    // Both warnings need an exact match on a whole minute, so they come when bt_tl is itself a
    // multiple of 1980: a limit of 19800 warns at ticks 9900 and 15840.
    const long long left = static_cast<long long>(Global::bt_tl) - clock;
    if (left == 3960) notice(Word("2minshurry"), 7099, true, false);
    if (left == 9900) notice(Word("5minshurry"), 7099, true, false);

    if (!Global::enemy_will_ally_at_middle) return;
    // Red allies with green in a battle of three armies, with orange in one of four.
    int ally = -1;
    // Tested anew each minute, so a partner's loss between the notice at tick 11880 and the pact
    // at 15840 calls the alliance off.
    if (Global::battleTeamNo == 3 && !entry(bt_lose, 1, false) && !entry(bt_lose, 2, false))
        ally = 2;
    else if (Global::battleTeamNo == 4 && !entry(bt_lose, 1, false) && !entry(bt_lose, 3, false))
        ally = 3;
    if (ally < 0) return;
    const std::string n = std::to_string(ally + 1);
    if (clock == 11880) {
        notice(Word("ally_soon" + n), 7159, true, false);
    } else if (clock == 15840) {
        tempi = ally;
        tempj = kRed;
        notice(Word("ally_now" + n), 7159, true, true);
        if (static_cast<std::size_t>(ally) < bt_team.size()) bt_team[static_cast<std::size_t>(ally)] = kRed;
        // The objects' own bt_team stays as it was, so the census goes on counting the two armies
        // apart.
        auto join = [ally](Obj& o) {
            if (o.team == ally) o.team = kRed;
            if (o.aTeam == ally) o.aTeam = kRed;
        };
        for (std::size_t i = objZ.size(); i-- > 0;) {
            Obj& o = *objZ[i];
            join(o);
            if (o.rod) join(*o.rod);
        }
        hireSoundOnce();
    }
}

}  // namespace Game

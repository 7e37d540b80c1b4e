// World: the Green side as the player's ally. The player buys the alliance; Green may later turn to
// Red (for Red's money, or out of fear of a dominant player) and be bought back. The state lives in
// bt_ally_green:
//   0 nothing pending; 1 the player may buy Green once; 11 and 21 the player may buy Green;
//   12 allied (bought from 11); 13 Green has just turned to Red for money; 14 Green asks $900 to
//   ally again; 22 allied (bought from 21, or from the start).
#include <string>
#include <vector>

#include "Data/G.h"
#include "Data/Global.h"
#include "Game/objects/Obj.h"
#include "Game/effects/Sfx.h"
#include "Game/world/World.h"

namespace Game {

namespace {

using Data::G;
using Data::Global;

constexpr int kRed = 1, kGreen = 2, kOrange = 3;

template <class T>
T at(const std::vector<T>& v, int side, T fallback) {
    return side >= 0 && side < static_cast<int>(v.size()) ? v[static_cast<std::size_t>(side)] : fallback;
}

void addMoney(int side, double amount) {
    if (side >= 0 && side < static_cast<int>(World::bt_money.size()))
        World::bt_money[static_cast<std::size_t>(side)] += amount;
}

std::string word(const std::string& key) {
    return Global::GetWord(key).value_or("null");
}

}  // namespace

void World::MoveGreenSide(int team) {
    if (static_cast<int>(bt_team.size()) > kGreen) bt_team[kGreen] = team;
    for (auto k = objZ.size(); k-- > 0;) {
        Obj* o = objZ[k];
        if (!o) continue;
        if (o->bt_team == kGreen) {
            o->team = o->aTeam = team;
            if (o->rod) o->rod->team = o->rod->aTeam = team;
        }
        // Projectiles and blasts in flight change sides with their shooters.
        if (o->aOwner && o->aOwner->bt_team == kGreen) o->team = o->aTeam = team;
    }
    PlayHireSound();
}

void World::AllyGreen() {
    bt_ally_time = clock;
    addMoney(0, -bt_ally_money);
    addMoney(kGreen, bt_ally_money);
    const auto id = static_cast<std::size_t>(G::sfxMoney);
    if (id < G::sfx.size() && G::sfx[id]) G::sfx[id]->Play(Global::soundVol, 0);
    switch (bt_ally_green) {
        case 1:
        case 14:
            bt_ally_green = 0;
            break;
        case 11:
            bt_ally_green = 12;
            break;
        case 21:
            bt_ally_green = 22;
            break;
        default:
            break;
    }
    const std::string text = word("allygreen");
    AlertPush(7159, text, 0x99FF99, true, false);
    G::AddGameLog(text, 1);
    MoveGreenSide(0);
}

void World::GreenTurn() {
    const bool red = at(bt_exist, kRed, false);
    switch (bt_ally_green) {
        case 11:
            bt_ally_green = 0;
            temps = red ? "greenafraid" : "greenafraid3";
            break;
        case 12:
            // Red buys Green only with more than $300.
            if (at(bt_money, kRed, 0.0) > 300) {
                bt_ally_green = 13;
                temps = "greenturn300";
                bt_ally_money = 900;
                addMoney(kRed, -300);
                addMoney(kGreen, 300);
            } else {
                bt_ally_green = 0;
                temps = red ? "greenrebel" : "greenrebel3";
            }
            break;
        case 21:
        case 22:
            bt_ally_green = 0;
            if (at(bt_team, kGreen, -1) == 0)
                temps = red ? "greenrebel" : "greenrebel3";
            else
                temps = red ? "greenafraid" : "greenafraid3";
            break;
        default:
            break;
    }
    const std::string text = word(temps);
    AlertPush(7245, text, 0xFFFFFF, true, false);
    G::AddGameLog(text, 1);
    const int partner = red ? kRed : at(bt_exist, kOrange, false) ? kOrange : kRed;
    MoveGreenSide(at(bt_team, partner, partner));
}

}  // namespace Game

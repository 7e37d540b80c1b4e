// MainTimeline: play time, experience and the summary rows. Heroes earn experience by the time
// actually played: a hero's share of the battle's active time (updates in which a player was giving
// input) is its own presence time over the presence time of its whole team, so idling earns nothing
// and a hero that joined late earns its part.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "Data/G.h"
#include "Data/GamePlay.h"
#include "Data/Global.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/characters/ObjH.h"
#include "Game/world/World.h"
#include "NetworkData/ManList.h"
#include "app/shell/MainTimeline.h"
#include "rt/display/Bitmap.h"
#include "rt/display/TextField.h"
#include "rt/system/Random.h"
#include "rt/value/Number.h"

namespace Tollvane_fla {

using Data::Global;
using Game::C;
using Game::World;

namespace {

// The returned pointer is borrowed: Global::manlist keeps ownership. An index out of range and an
// empty entry both come back as null, so callers test the result before use.
NetworkData::ManList* slotAt(int k) {
    if (k < 0 || static_cast<std::size_t>(k) >= Global::manlist.size()) return nullptr;
    return Global::manlist[static_cast<std::size_t>(k)].get();
}

// Taking the smaller of the two keeps the loops inside the list when manlist_i runs ahead of it.
int slotCount() {
    return std::min(Data::GamePlay::manlist_i, static_cast<int>(Global::manlist.size()));
}

// The hero record of a slot's character when the player owns it.
std::shared_ptr<Data::HeroRecord> ownedRecord(const NetworkData::ManList& slot) {
    auto* rec = Global::pow.find(slot.charid);
    // An entry in any state other than "a" is treated like a missing one. A change made through
    // the returned pointer lands in the stored record.
    if (!rec || !*rec || (*rec)->state != "a") return nullptr;
    return *rec;
}

// "3+1" for a hero that rose from level 3 by one; withLowLevel false leaves out a start level of 1
// or less ("+1").
std::string riseLabel(int from, int to, bool withLowLevel) {
    // The condition groups as (withLowLevel || from > 1), so a rise from 1 to 3 with withLowLevel
    // false shows just the rise sign and 2.
    std::string label = withLowLevel || from > 1 ? std::to_string(from) : std::string();
    return label + LangText::kRise + std::to_string(to - from);
}

}  // namespace

// e is the hero's experience so far, s the stage's, t the credited time and f the battle factor.
// With e = s = 5000, t = 3300 and f = 1 the result is 500; with e = 7000 the power is 0.45 squared
// and the result 101.
int MainTimeline::CalcExpGained(int e, int s, double t, double f) {
    const bool below = e < s;
    // Below the stage the exponent is negative, so 0.7 enlarges the gain (about 1.43 times at 2000
    // below); above it 0.45 shrinks it. Both give 1 at e == s, so there is no jump where the base
    // changes.
    const double base = below ? 0.7 : 0.45;
    const double span = below ? 2000 : 1000;
    double g = t / 6600 * std::pow(base, (static_cast<double>(e) - s) / span) * 1000 * f;
    // These minimums come after f has been applied, so a lost battle does not lower them. They
    // need more than 495 of credited time; exactly 495 is not enough.
    if (t > 495 && e < 4000) {
        // A newcomer whose total would stay under 2000 is lifted to at least 2050, whatever the
        // formula gave.
        if (e < 2000 && e + g < 2000) g = 2050 - e + 100 * rt::Random::random();
        const double least = e < 3000 ? 500 : 330;
        if (g < least) g = least + 80 * rt::Random::random();
    }
    // The steps build on each other, so their order matters: 6700 becomes 4700 here and 4450 in
    // the next.
    if (g > 2700) g = 2700 + (g - 2700) * 0.5;
    if (g > 4200) g = 4200 + (g - 4200) * 0.5;
    if (g > 4950) g = 4900 + 100 * rt::Random::random();
    // Written as a negation so that NaN, which fails every comparison, also ends as 0.
    if (!(g > 0)) return 0;
    return rt::toInt32(g);
}

void MainTimeline::GamePlayPlayTime() {
    for (int k = 0; k < slotCount(); ++k) {
        ml = slotAt(k);
        if (!ml || !ml->mlo) continue;
        tempObjH = ml->mlo;
        if (tempObjH->team == 0 && tempObjH->hp > 0 && tempObjH->inObj) {
            // The countdown is shared: two heroes under player control use it up twice as fast.
            if (tempObjH->con >= 0 && World::player_c > 0) {
                // GamePlayKeyEvents sets player_c to 33 on a press, earlier in the same update, so
                // with one controlled hero a single press credits 33 updates.
                --World::player_c;
                ++World::player_time;
            }
            // Presence counts with or without input; only player_time depends on it.
            ++ml->time;
        }
    }
    tempObjH = nullptr;
    ml = nullptr;
}

// Experience is added to the records on each call, so this must run once per battle. The payout
// comes before the rows, which read the new exp and levels.
void MainTimeline::GamePlaySummaryRows() {
    const World* world = Data::GamePlay::world.get();
    const int clock = world ? world->clock : 0;
    const int winTeam = world ? world->winTeam : -1;
    if (clock > 990) Global::SetNextBeatTime(0);

    if (auto it = ui_bm.find(99); it != ui_bm.end() && it->second) it->second->setVisible(false);
    for (int slot : {4321, 4319})
        if (auto it = ui_texts.find(slot); it != ui_texts.end() && it->second) it->second->setVisible(false);

    // This sum also takes in heroes the payout skips, such as those without an owned record; their
    // share goes to nobody.
    int teamTime = 0;
    for (int k = 0; k < slotCount(); ++k)
        if (auto* slot = slotAt(k); slot && slot->shownUp && slot->team == 0) teamTime += slot->time;

    const int mode = Global::playing_mode;
    double factor = 1.0;
    if (mode == C::mode_vs || mode == C::mode_duel || mode == C::mode_tournament) factor *= 1.5;
    if (mode == C::mode_training && winTeam == 0) factor *= 3;
    if (winTeam != 0) {
        static const double kLost[] = {0.8, 0.7, 0.65, 0.6, 0.55, 0.5, 0.45};
        // Acts past the table use its last entry. A duel lost in act 2 gives 1.5 * 0.65 = 0.975.
        factor *= kLost[std::clamp(Global::playing_act, 0, 6)];
    }

    levelUpList.clear();
    const int stageExp = rt::toInt32(Global::playing_lv * 1000);
    for (int k = 0; k < slotCount(); ++k) {
        auto* slot = slotAt(k);
        // A slot without a character in the world earns nothing.
        if (!slot || !slot->shownUp || slot->team != 0 || !slot->mlo) continue;
        auto rec = ownedRecord(*slot);
        if (!rec) continue;
        // With player_time 1200, a slot time of 300 and a team time of 900, the hero is credited
        // 400.
        slot->eff_time =
            teamTime == 0 ? 0 : rt::toInt32(static_cast<double>(World::player_time) * slot->time / teamTime);
        slot->exp = CalcExpGained(rec->c, stageExp, slot->eff_time, factor);
        rec->c += slot->exp;
        // slot->level keeps the old level, because the summary rows compare it with the new one.
        rec->lv = Global::LevelOfCode(rec->c);
        if (slot->level < rec->lv)
            levelUpList.push_back({slot->charid, riseLabel(slot->level, rec->lv, false)});
    }
    // One save after the loop covers all heroes; if it fails the rows are still built.
    if (!Global::SavePow_C(so)) end_of_battle_saved = false;

    Global::summary.clear();
    for (int k = 0; k < slotCount(); ++k) {
        auto* slot = slotAt(k);
        if (!slot || !slot->shownUp || !slot->mlo) continue;
        if ((mode == C::mode_training || mode == C::mode_mission || mode == C::mode_story) && slot->team != 0)
            continue;
        const Game::ObjH* hero = slot->mlo;
        const int heroTeam = hero->team;
        const double heroHp = hero->hp;

        Global::SummaryRow row;
        row.team = slot->team;
        row.spt_id = hero->spt ? hero->spt->id : slot->charid;
        if (k == 0)
            row.t = langtext["player"];
        else if (slot->team == 0)
            row.t = langtext["teammate"];
        else if (Global::battleMode && heroTeam == 0)
            row.t = langtext["ally"];
        else
            row.t = langtext["enemy"];
        row.id = slot->id_string.value_or(std::string());
        row.hpattack = slot->hpattack;
        row.herokill = slot->herokill;
        row.soldierkill = slot->soldierkill;
        if (Global::battleMode) {
            // In battle mode all teams above 0 form one side, so team 2 wins when winTeam is 1. A
            // winTeam of -1 makes everyone lose.
            const bool sideWon = (heroTeam == 0 && winTeam == 0) || (heroTeam > 0 && winTeam > 0);
            row.status = !sideWon                               ? langtext["lose"]
                         : heroHp > 0 || mode == C::mode_battle ? langtext["win"]
                                                                : langtext["die"];
        } else {
            row.status = heroTeam != winTeam ? langtext["lose"]
                         : heroHp > 0        ? langtext["win"]
                                             : langtext["die"];
        }
        row.exp = slot->team == 0 ? rt::Value(slot->exp) : rt::Value("---");
        row.lv = rt::Value(slot->level);
        if (slot->team == 0)
            if (auto* rec = Global::pow.find(slot->charid); rec && *rec && slot->level < (*rec)->lv)
                row.lv = rt::Value(riseLabel(slot->level, (*rec)->lv, true));
        Global::summary.push_back(std::move(row));
    }
}

}  // namespace Tollvane_fla

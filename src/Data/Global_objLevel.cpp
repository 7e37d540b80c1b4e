// Global: a battle character's stats for its level, the card of the match on the player's heroes and
// the stage's enemy rules for HP and MP.
#include <algorithm>
#include <cmath>

#include "Data/G.h"
#include "Data/GameContent.h"
#include "Data/Global.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/objects/Obj.h"
#include "rt/value/Number.h"

namespace Data {

using Game::C;

namespace {

constexpr double kGrowth = 1.177502;
// Soldiers' and weak heroes' base HP under the stage rule that gives enemy soldiers 500 HP.
constexpr int kSoldierBaseHp = 500;
constexpr int kHeroBaseHp = 350;
// MP pool of every character, and the MP gain of unlimited MP.
constexpr int kMpPool = 500;
constexpr double kUnlimitedMp = 99999999;
constexpr int kFullMpTicks = 3960;

const HeroRecord* heroRecord(const Game::Obj& o) {
    if (!o.spt) return nullptr;
    const auto* found = Global::pow.find(o.spt->id);
    return found ? found->get() : nullptr;
}

bool isHero(const HeroRecord* r, int n) {
    return r && r->i == n;
}

// The floor on a hero's maximum HP, as a multiple of its recoverable HP; 0 for none.
double hpFloor(const Game::Obj& o, const HeroRecord& r, bool enemySide) {
    const bool variantA = r.i == 19 && o.app == "a";
    if (r.i == 20) return 0;
    if (r.i == 6) return enemySide ? 2 : 1.5;
    if (r.stars == 3) return 0;
    if (variantA) return 0;
    if (enemySide) {
        if (r.stars == 4 || r.i == 9) return 1.5;
    } else {
        if (r.stars == 4 || r.i == 9) return 0;
    }
    if (r.stars == 5 || r.i == 19) return enemySide ? 2 : 1.5;
    if (r.stars == 6) return enemySide ? 3 : 2;
    return 0;
}

void cardLine(const Game::Obj& o, int card, bool sharedMpText) {
    auto word = [](const std::string& key) { return Global::GetWord(key).value_or(""); };
    std::string line = word("fontcard") + word("card_" + std::to_string(card)) + "]</font> " +
                       word("font" + std::to_string(o.team)) +
                       Global::GetWordSN(o.spt ? o.spt->id : std::string()).value_or("") + word("fontc") +
                       " ";
    if (sharedMpText)
        line += word("card_12_" + GameContent::heroId(3) + "_" + GameContent::heroId(14));
    else
        line += word("card_desc_" + std::to_string(card) + "_s");
    G::AddGameLog(line);
}

}  // namespace

void Global::CalcObjLevel(Game::Obj& o, double lv, int pct) {
    if (!o.spt) {
        G::logOrTrace("error spt==null");
        return;
    }
    const double e = std::pow(kGrowth, lv - 1);
    const HeroRecord* r = heroRecord(o);

    // Under the rule that gives enemy soldiers 500 HP, every soldier (and any other character weaker
    // than that) starts from 500. A hero starts from at least 350: a hero that happens to be flagged as
    // a soldier keeps a stronger base of its own rather than being cut down to 350.
    double H = 0;
    if (!r) {
        double base = o.spt->mHp;
        if (enemy_soldier_hp_500 && (o.isSoldier || base < kSoldierBaseHp)) base = kSoldierBaseHp;
        H = std::floor(base * e * hp_mult);
    } else {
        double base = r->hp0;
        if (enemy_soldier_hp_500 && (o.isSoldier || base < kHeroBaseHp))
            base = std::max<double>(base, kHeroBaseHp);
        H = std::floor(e * base * hp_mult);
    }
    if ((o.isSoldier || o.commanderObj) && enemy_soldier_hp_x != 1) H = rt::toInt32(H * enemy_soldier_hp_x);
    const double M = rt::toInt32(pct * H / 100);

    // The share of HP and MP left stays the same; a character without a maximum yet starts full.
    o.hp = o.mHp != 0 ? o.hp * M / o.mHp : M;
    o.mHp = M;
    o.mHpRed = pct <= 100 ? M : M * 100 / pct;
    o.mp = o.mMp != 0 ? o.mp * kMpPool / o.mMp : kMpPool;
    o.mMp = kMpPool;
    o.str = e;
    o.enemyHpApplied = false;  // mHp is new: the enemy HP factor applies to it once
    SetStrDef(o);

    const bool training = playing_mode == C::mode_training;
    const bool playerSide = o.team == 0 || (o.team >= 1 && training);
    const bool enemySide =
        !playerSide && o.team >= 1 &&
        (playing_mode == C::mode_battle || playing_mode == C::mode_tournament || playing_mode == C::mode_vs);
    if (playerSide || enemySide) {
        if (r) {
            const double k = hpFloor(o, *r, enemySide);
            if (k > 0 && o.mHp < k * o.mHpRed) o.mHp = k * o.mHpRed;
        }
        o.hp = o.mHp;
    }
    if (enemy_soldier_hp_500) {
        o.isSoldier = false;
        if (o.classlevel < 0) o.classlevel = 0;
    }
}

void Global::SetStrDef(Game::Obj& o) {
    o.x_str = 1;
    o.x_def = 1;
    o.mp_add = 0;
    const HeroRecord* r = heroRecord(o);
    const int card = gamesetup_card;
    if (r && o.team == 0) {
        const bool played = o.con >= 0;
        switch (card) {
            case C::card_0:
            case C::card_1:
            case C::card_2:
            case C::card_3:
                if (!played) break;
                if (card == C::card_0) o.x_str = 1.2;
                if (card == C::card_1) o.x_str = 1.4;
                if (card == C::card_2) o.x_def = 1.2;
                if (card == C::card_3) o.x_def = 1.4;
                cardLine(o, card, false);
                break;
            case C::card_12:
                if (!played) break;
                if (isHero(r, 3) || isHero(r, 14)) {
                    o.mpu = std::max(o.mpu, kFullMpTicks);
                    cardLine(o, card, true);
                } else {
                    o.mp_add = kUnlimitedMp;
                    cardLine(o, card, false);
                }
                break;
            case C::card_11:
            case C::card_16:
                if (played) cardLine(o, card, false);
                break;
            case C::card_5:
                o.x_str = 1.25;
                o.x_def = 1.25;
                break;
            default:
                break;
        }
    }
    if (enemy_unlimited_mp && o.team >= 1) o.mp_add = kUnlimitedMp;
    // Once per level set-up: a controller change calls this again and must not raise it further.
    if (o.team >= 1 && enemy_hp_x > 1 && !o.enemyHpApplied) {
        o.mHp = o.mHp * enemy_hp_x;
        o.hp = o.mHp;
        o.enemyHpApplied = true;
    }
}

}  // namespace Data

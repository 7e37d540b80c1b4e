// Global: the hero power table. Only the level codes are stored; each hero's HP, shown HP, MP and
// strength are worked out from its code and its base values.
#include <cmath>
#include <stdexcept>

#include "Data/GameContent.h"
#include "Data/Global.h"
#include "Game/characters/ObjH.h"
#include "rt/system/Log.h"
#include "rt/value/Number.h"

namespace Data {

namespace {

// Growth per level of the real values and of the HP the screens show.
constexpr double kGrowth = 1.177502;
constexpr double kShownGrowth = 1.028696;

int tens(double value) {
    return rt::toInt32(std::floor(value / 10) * 10);
}

}  // namespace

void Global::CalcPow(const std::string& key) {
    const auto* found = pow.find(key);
    if (!found || !*found) return;
    HeroRecord& p = **found;
    const int level = LevelOfCode(p.c);
    const int experience = p.c > 0 ? p.c % 1000 : 0;
    const double grow = std::pow(kGrowth, level - 1);
    const int hp = tens(grow * p.hp0);
    const int shownHp = tens(std::pow(kShownGrowth, level - 1) * p.hp0);
    const int mp = p.mp0 + (level - 1) * 5;
    const int strength = tens(grow * p.str0);
    if (p.c > 0) {
        p.lv = level;
        p.exp = experience;
        if (p.state == "l") {
            rt::trace("Global " + key + " has c=" + std::to_string(p.c) + " but state==\"l\"");
            throw std::runtime_error("Global Something went wrong... shouldn't set to pow[].state to \"a\" ");
        }
    }
    p.hp = hp;
    p.fake_hp = shownHp;
    p.mp = mp;
    p.str = strength;
}

void Global::InitPow() {
    // An inconsistent record stops the pass there: the later records keep their values.
    try {
        for (const auto& [key, record] : pow) CalcPow(key);
    } catch (const std::runtime_error& e) {
        rt::trace(e.what());
    }
}

void Global::InitHeroRoles() {
    using Game::ObjH;
    ObjH::linkedItemSpriteId = GameContent::kLinkedItemHero;
    ObjH::comboExemptSpriteId = GameContent::kComboExemptHero;
    ObjH::quietBossSpriteId = GameContent::kQuietBossHero;
    ObjH::altLookSpriteId = GameContent::kAltLookHero;
    for (std::size_t k = 0; k < ObjH::pairedSpriteIds.size(); ++k)
        ObjH::pairedSpriteIds[k] = GameContent::kPairedHeroes[k];
    for (std::size_t k = 0; k < ObjH::mountedHeroSpriteIds.size(); ++k)
        ObjH::mountedHeroSpriteIds[k] = GameContent::kMountedHeroes[k];
}

}  // namespace Data

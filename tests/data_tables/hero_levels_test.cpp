// The hero power table and a battle character's stats for its level: growth by level, the HP floor
// of strong heroes by side, the stage's enemy HP rules and the cards of the match.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

#include "Data/G.h"
#include "Data/GameContent.h"
#include "Data/Global.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/characters/ObjH.h"
#include "Game/objects/Obj.h"
#include "rt/system/Log.h"

using Data::GameContent;
using Data::Global;
using Game::C;

namespace {

class HeroLevels : public ::testing::Test {
  protected:
    void SetUp() override {
        Global::init();
        Data::G::gameLogs.clear();
        Data::G::gameLog.clear();
    }
    void TearDown() override { Global::init(); }

    // A character of the sprite id with the sprite's own HP, as the sprite set-up leaves it.
    Game::Obj& character(const std::string& spriteId, int spriteHp, int team, int con = -1) {
        auto spt = std::make_shared<Data::Spt>();
        spt->id = spriteId;
        spt->mHp = spriteHp;
        objects_.push_back(std::make_unique<Game::Obj>("o", nullptr, "com", team, con));
        Game::Obj& o = *objects_.back();
        o.spt = spt;
        o.hp = o.mHp = spriteHp;
        o.mHpRed = spriteHp;
        o.mp = o.mMp = 500;
        return o;
    }

    std::vector<std::unique_ptr<Game::Obj>> objects_;
};

TEST_F(HeroLevels, PowerValuesFollowTheLevelCode) {
    Data::HeroRecord& p = *Global::pow[GameContent::heroId(1)];
    struct Case {
        int c;
        int lv, exp, hp, shown, mp;
    };
    const Case cases[] = {
        {1000, 1, 0, 500, 500, 500},
        {5432, 5, 432, 960, 550, 520},
        {1005000, 5, 0, 960, 550, 520},  // the millions are ignored
    };
    for (const Case& c : cases) {
        p.c = c.c;
        p.state = "a";
        Global::CalcPow(GameContent::heroId(1));
        EXPECT_EQ(p.lv, c.lv) << c.c;
        EXPECT_EQ(p.exp, c.exp) << c.c;
        EXPECT_EQ(p.hp, c.hp) << c.c;
        EXPECT_EQ(p.fake_hp, c.shown) << c.c;
        EXPECT_EQ(p.mp, c.mp) << c.c;
        EXPECT_EQ(p.str, c.hp) << c.c;  // hero 1's strength base equals its HP base
    }
    // A locked hero gets the values below level 1.
    Data::HeroRecord& locked = *Global::pow[GameContent::heroId(2)];
    locked.c = 0;
    locked.state = "l";
    Global::CalcPow(GameContent::heroId(2));
    EXPECT_EQ(locked.hp, 460);  // floor(550 / 1.177502 / 10) * 10
    EXPECT_EQ(locked.mp, 495);
}

TEST_F(HeroLevels, ACodeOnALockedHeroStopsThePassThere) {
    Data::HeroRecord& bad = *Global::pow[GameContent::heroId(3)];
    bad.c = 3000;
    bad.state = "l";
    EXPECT_THROW(Global::CalcPow(GameContent::heroId(3)), std::runtime_error);
    rt::Log::Capture log;
    Global::InitPow();
    EXPECT_EQ(Global::pow[GameContent::heroId(1)]->hp, 500);  // before it: recomputed
    EXPECT_EQ(Global::pow[GameContent::heroId(4)]->hp, 0);    // after it: left as it was
    bool said = false;
    for (const auto& line : log.lines()) said = said || line.find("but state==\"l\"") != std::string::npos;
    EXPECT_TRUE(said);
}

TEST_F(HeroLevels, LevelScalingOfHeroesAndOthers) {
    Global::playing_mode = C::mode_story;
    struct Case {
        const char* what;
        std::string sprite;
        int spriteHp, team;
        double lv;
        int pct;
        double mHp, mHpRed;
    };
    const Case cases[] = {
        {"hero of base 600 at level 1", GameContent::heroId(6), 999, -1, 1, 100, 720, 720},
        {"non-hero of 400 at level 3, 150 %", "z_x", 400, -1, 3, 150, 997, 997 * 100.0 / 150},
    };
    for (const Case& c : cases) {
        Game::Obj& o = character(c.sprite, c.spriteHp, c.team);
        Global::CalcObjLevel(o, c.lv, c.pct);
        EXPECT_DOUBLE_EQ(o.mHp, c.mHp) << c.what;
        EXPECT_DOUBLE_EQ(o.mHpRed, c.mHpRed) << c.what;
        EXPECT_DOUBLE_EQ(o.str, std::pow(1.177502, c.lv - 1)) << c.what;
        EXPECT_DOUBLE_EQ(o.mMp, 500) << c.what;
    }
    // The share of HP left stays; a maximum of 0 before counts as full.
    Game::Obj& half = character("z_x", 400, -1);
    half.hp = 200;
    Global::CalcObjLevel(half, 3, 100);
    EXPECT_DOUBLE_EQ(half.hp, half.mHp / 2);
    Game::Obj& empty = character("z_x", 400, -1);
    empty.mHp = 0;
    empty.mMp = 0;
    Global::CalcObjLevel(empty, 1, 100);
    EXPECT_DOUBLE_EQ(empty.hp, empty.mHp);
    EXPECT_TRUE(std::isfinite(empty.mp));
    EXPECT_DOUBLE_EQ(empty.mp, 500);
}

TEST_F(HeroLevels, StrongHeroesGetAFloorOnTheirMaximumHpBySide) {
    struct Case {
        int mode, hero, team;
        double floor;  // mHp over mHpRed
    };
    const Case cases[] = {
        {C::mode_battle, 22, 1, 3},  {C::mode_battle, 22, 0, 2},  {C::mode_battle, 8, 1, 2},
        {C::mode_battle, 8, 0, 1.5}, {C::mode_battle, 5, 1, 1.5}, {C::mode_battle, 5, 0, 1},
        {C::mode_battle, 6, 1, 2},   {C::mode_battle, 6, 0, 1.5}, {C::mode_battle, 20, 1, 1},
        {C::mode_battle, 1, 1, 1},   {C::mode_story, 22, 1, 1},   {C::mode_training, 22, 2, 2},
    };
    for (const Case& c : cases) {
        Global::playing_mode = c.mode;
        Game::Obj& o = character(GameContent::heroId(c.hero), 500, c.team);
        o.hp = 1;
        Global::CalcObjLevel(o, 1, 100);
        EXPECT_DOUBLE_EQ(o.mHp, c.floor * o.mHpRed) << "hero " << c.hero << " team " << c.team;
        if (c.team == 0 || c.mode != C::mode_story) {
            EXPECT_DOUBLE_EQ(o.hp, o.mHp) << "hero " << c.hero;
        }
    }
}

TEST_F(HeroLevels, EnemyHpRules) {
    Global::playing_mode = C::mode_story;
    // The enemy HP factor: 1000 becomes 1500, once, however often the controller changes.
    Global::enemy_hp_x = 1.5;
    Game::Obj& foe = character("z_x", 1000, 1);
    Global::CalcObjLevel(foe, 1, 100);
    const double once = std::floor(1000 * Global::hp_mult) * 1.5;
    EXPECT_DOUBLE_EQ(foe.mHp, once);
    EXPECT_DOUBLE_EQ(foe.hp, once);
    foe.con = 0;
    Global::SetStrDef(foe);
    foe.con = -1;
    Global::SetStrDef(foe);
    EXPECT_DOUBLE_EQ(foe.mHp, once);
    // A new level set-up starts from its own maximum again.
    Global::CalcObjLevel(foe, 1, 100);
    EXPECT_DOUBLE_EQ(foe.mHp, once);
    // Below 1 the factor does nothing.
    Global::enemy_hp_x = 0.5;
    Game::Obj& weak = character("z_x", 1000, 1);
    Global::CalcObjLevel(weak, 1, 100);
    EXPECT_DOUBLE_EQ(weak.mHp, std::floor(1000 * Global::hp_mult));
    Global::enemy_hp_x = 1;

    // Enemy soldiers of 500 HP: every soldier and every weaker character starts from 500, a stronger
    // non-soldier keeps its own; a hero flagged as a soldier keeps at least 350 (its own when more);
    // afterwards none counts as a soldier.
    Global::enemy_soldier_hp_500 = true;
    struct Case {
        const char* what;
        std::string sprite;
        int spriteHp;
        bool soldier;
        double base;
    };
    const Case cases[] = {
        {"weak soldier", "z_x", 200, true, 500},
        {"strong soldier", "z_x", 800, true, 500},
        {"weak non-soldier", "z_x", 300, false, 500},
        {"strong non-soldier", "z_x", 800, false, 800},
        {"hero flagged as soldier keeps its own base", GameContent::heroId(6), 0, true, 600},
    };
    for (const Case& c : cases) {
        Game::Obj& o = character(c.sprite, c.spriteHp, -1);
        o.isSoldier = c.soldier;
        o.classlevel = -1000;
        Global::CalcObjLevel(o, 1, 100);
        EXPECT_DOUBLE_EQ(o.mHp, std::floor(c.base * Global::hp_mult)) << c.what;
        EXPECT_FALSE(o.isSoldier) << c.what;
        EXPECT_EQ(o.classlevel, 0) << c.what;
    }
    Global::enemy_soldier_hp_500 = false;
}

TEST_F(HeroLevels, CardsOnThePlayersHeroes) {
    Global::playing_mode = C::mode_story;
    Global::lang = std::string("en");
    struct Case {
        int card, con;
        double xStr, xDef, mpAdd;
        bool line;
    };
    const Case cases[] = {
        {0, 0, 1.2, 1, 0, true},       {1, 0, 1.4, 1, 0, true}, {2, 0, 1, 1.2, 0, true},
        {3, 0, 1, 1.4, 0, true},       {0, -1, 1, 1, 0, false}, {5, -1, 1.25, 1.25, 0, false},
        {12, 0, 1, 1, 99999999, true}, {16, 0, 1, 1, 0, true},  {-1, 0, 1, 1, 0, false},
    };
    for (const Case& c : cases) {
        Global::gamesetup_card = c.card;
        Data::G::gameLogs.clear();
        const std::size_t before = Data::G::gameLogs.size();
        Game::Obj& o = character(GameContent::heroId(1), 500, 0, c.con);
        Global::SetStrDef(o);
        EXPECT_DOUBLE_EQ(o.x_str, c.xStr) << c.card;
        EXPECT_DOUBLE_EQ(o.x_def, c.xDef) << c.card;
        EXPECT_DOUBLE_EQ(o.mp_add, c.mpAdd) << c.card;
        EXPECT_EQ(Data::G::gameLogs.size() > before, c.line) << c.card;
    }
    // Card 12 on the two heroes who cannot use unlimited MP fills their MP longer instead.
    Global::gamesetup_card = 12;
    Game::Obj& special = character(GameContent::heroId(3), 500, 0, 0);
    Global::SetStrDef(special);
    EXPECT_EQ(special.mp_add, 0);
    EXPECT_EQ(special.mpu, 3960);
    // Cards touch only the player's side; unlimited MP of the enemies is a stage rule.
    Game::Obj& foe = character(GameContent::heroId(1), 500, 1, 0);
    Global::SetStrDef(foe);
    EXPECT_DOUBLE_EQ(foe.x_str, 1);
    Global::enemy_unlimited_mp = true;
    Global::SetStrDef(foe);
    EXPECT_DOUBLE_EQ(foe.mp_add, 99999999);
    Global::enemy_unlimited_mp = false;
    Global::gamesetup_card = -1;
}

TEST_F(HeroLevels, RosterRolesAreSetWithTheHeroTable) {
    EXPECT_EQ(Game::ObjH::linkedItemSpriteId, GameContent::kLinkedItemHero);
    EXPECT_EQ(Game::ObjH::comboExemptSpriteId, GameContent::kComboExemptHero);
    EXPECT_EQ(Game::ObjH::quietBossSpriteId, GameContent::kQuietBossHero);
    EXPECT_EQ(Game::ObjH::altLookSpriteId, GameContent::kAltLookHero);
    EXPECT_EQ(Game::ObjH::pairedSpriteIds[1], std::string(GameContent::kPairedHeroes[1]));
    EXPECT_EQ(Game::ObjH::mountedHeroSpriteIds[2], std::string(GameContent::kMountedHeroes[2]));
    for (const auto id : GameContent::kMountedHeroes) EXPECT_TRUE(Global::pow.contains(std::string(id)));
}

}  // namespace

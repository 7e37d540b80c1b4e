// The starting position of an army battle: battle type and teams, the armies' troop strings, the
// buildings and flags given to their armies, and the commanders' hero troops.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Data/Bg.h"
#include "Data/Bt_troop.h"
#include "Data/G.h"
#include "Data/GamePlay.h"
#include "Data/Global.h"
#include "Data/Spt.h"
#include "Game/characters/ObjH.h"
#include "Game/items/ObjI.h"
#include "NetworkData/ManList.h"
#include "army/ArmyFixture.h"
#include "rt/display/TextField.h"

namespace {

using namespace Game;
using Data::G;
using Data::GamePlay;
using Data::Global;

// Much of the state these tests touch is static in Global and World, so it outlives a test. The
// stage list and the slot list are saved and put back, while the World lists are reset to literal
// values in TearDown. A test that changes another static has to rely on SetUp setting it again.
class ArmySetup : public army::ArmyTest {
  protected:
    void SetUp() override {
        ArmyTest::SetUp();
        G::log_text = std::make_shared<rt::TextField>();
        savedStages_ = Global::stage_setting;
        savedManlist_ = Global::manlist;
        // The world belongs to the fixture, so this shared pointer gets a deleter that does
        // nothing. With the default deleter, dropping the last reference would delete an object
        // that was not allocated for it.
        worldRef_ = std::shared_ptr<World>(&world, [](World*) {});
        GamePlay::world = worldRef_;
        Global::playing_act = 0;
        Global::playing_mode = 4;
        Global::playing_round = 0;
        Global::playing_bg = "battle2fixture";
        Global::playing_lv = 2;
        Global::enemy_team_ally = -1;
        Global::gamesetup_card = 0;
        Global::enemy_castle_hp = 1;
        Global::you_can_ally_green = false;
        Global::green_cheat = 0;
        Global::gamesetup_hero = {"hero"};
        // A table filled with one value makes the outcome of each draw known in advance, and rp at
        // 0 lets a test read off how many draws a set-up has used.
        Global::r.assign(5000, 0.5);
        Global::rp = 0;
        world.bg->id = "battle2fixture";
        world.bg->battleteamno = 2;
        // Army 0 gets three money signs, four foot troops and a mounted one. Army 1 gets the
        // final-blow star, two troops at the start and two ambush groups, each headed by its
        // number after a colon.
        setTroops({"$$$iiaaHc", "*ia:220iaHc:205iaHc"});
        Global::manlist.clear();
        for (int i = 0; i < 24; ++i) {
            auto s = std::make_shared<NetworkData::ManList>();
            s->i = i;
            Global::manlist.push_back(s);
        }
    }
    void TearDown() override {
        Global::stage_setting = savedStages_;
        Global::manlist = savedManlist_;
        // The static pointer has to let go of the world here, because the world ends with the
        // fixture and the next test brings its own.
        GamePlay::world.reset();
        GamePlay::temptroop.reset();
        G::log_text.reset();
        // Back to the world's start values, four sides each.
        for (auto* v : {&World::bt_q, &World::bt_rand_q}) v->assign(4, 0.0);
        for (auto* v : {&World::bt_tg, &World::bt_tg0, &World::bt_af, &World::bt_tr, &World::bt_tr0}) v->assign(4, -1);
        World::bt_at.clear();
        World::bt_reg_q.assign(4, std::vector<double>(12, 0.0));
        World::bt_half.clear();
        World::bt_finalblow.clear();
        World::bt_castle_obj.assign(4, nullptr);
        World::bt_kill.clear();
        Global::battleType = 1111;
        Global::battleTeamNo = 4;
        // The base class is torn down last, in the reverse order of SetUp.
        ArmyTest::TearDown();
    }
    // The entry lands at act 0, mode 4, stage 0, the place that playing_act, playing_mode and
    // playing_round point to in SetUp. If one of those changes, the four empty modes in front of
    // it must change too.
    void setTroops(std::vector<std::string> troops) {
        Data::StageEntry e;
        e.troops = std::move(troops);
        e.bg_ids = std::vector<std::string>{"battle2fixture"};
        Global::stage_setting = {{{}, {}, {}, {}, {e}}};
    }
    // A player slot of the army with its hero at the origin.
    ObjH& slot(int i, int army, int con) {
        auto& s = *Global::manlist[static_cast<std::size_t>(i)];
        s.exist = true;
        s.team = army;
        s.con = con;
        ObjH* h = world.CreateObjH("hero", -1, con, 0, 0, 0, 0, "");
        h->bt_team = army;
        h->displayName = "Hero" + std::to_string(i);
        s.mlo = h;
        return *h;
    }
    // The object gets the same current and start position, and the same current, starting and full
    // durability, so a test can tell from the numbers what set-up changed. The order of calls
    // matters where two buildings are equally near, since the list order then decides.
    ObjI& building(int kind, int army, int x, int z, int facing = 0, int dura0 = 1000) {
        ObjI& b = world.NewObjI("b", itemSprite_, "b", -1, -1);
        b.x = b.ix = x;
        b.z = b.iz = z;
        b.facing = facing;
        b.ite_type = kind;
        b.bt_team = army;
        b.dura0 = b.dura = dura0;
        b.duraFull = dura0;
        // The building must be in the depth list exactly once, whether or not creating it already
        // put it there.
        if (std::find(world.objZ.begin(), world.objZ.end(), &b) == world.objZ.end()) world.objZ.push_back(&b);
        return b;
    }
    // Turns the mixed list of numbers and troops into plain strings that compare in one go. A
    // number stays as it is; a troop becomes id, mount after a slash, price after @ and troop id
    // after #, so a mounted one at 100 reads z_cavalry01/h@100#-1.
    static std::vector<std::string> ambushText(int army) {
        std::vector<std::string> out;
        for (const auto& e : World::bt_ambush_troop[static_cast<std::size_t>(army)]) {
            // get_if gives null when the entry is not a number, and only then is it read as a
            // troop. Should the list ever hold a third kind of entry, std::get would throw.
            if (const int* n = std::get_if<int>(&e)) {
                out.push_back(std::to_string(*n));
            } else {
                const auto& t = std::get<std::shared_ptr<Data::Bt_troop>>(e);
                out.push_back(t->spt_id + (t->h.empty() ? "" : "/" + t->h) + "@" +
                              std::to_string(t->refill_price) + "#" + std::to_string(t->id));
            }
        }
        return out;
    }

    // Twelve separate frame objects, numbered 0 to 11. Frame 7 can therefore be recognised by its
    // address, and frame 14 does not exist.
    std::shared_ptr<Data::Spt> itemSprite_ = [] {
        auto s = std::make_shared<Data::Spt>();
        s->type = Data::Spt::ITEM;
        for (int k = 0; k < 12; ++k) s->frame.push_back(std::make_shared<Data::Frame>());
        return s;
    }();

  private:
    std::vector<std::vector<std::vector<Data::StageEntry>>> savedStages_;
    std::vector<std::shared_ptr<NetworkData::ManList>> savedManlist_;
    std::shared_ptr<World> worldRef_;
};

TEST_F(ArmySetup, TroopStringsGiveMoneyHireListsTroopsAndAmbushes) {
    GamePlay::Init_BattleMode();
    // An army starts from 50 and each money sign adds 50, so three of them give 50 + 150 = 200.
    EXPECT_EQ(World::bt_money[0], 200);
    EXPECT_EQ(World::bt_hire_id[0], (std::vector<std::string>{"z_infantry01", "z_infantry01", "z_archer01",
                                                              "z_archer01", "z_cavalry01"}));
    EXPECT_EQ(World::bt_hire_price[0], (std::vector<int>{50, 50, 50, 50, 100}));
    // The H applies to the one troop after it: only the cavalry has a mount.
    EXPECT_EQ(World::bt_hire_h[0], (std::vector<std::string>{"", "", "", "", "h"}));
    // Troops before the first colon are created at once and numbered from 0 in string order. The
    // size is asserted because the loop below indexes five entries.
    ASSERT_EQ(World::bt_troop[0].size(), 5u);
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(World::bt_troop[0][static_cast<std::size_t>(k)]->id, k);
        EXPECT_EQ(World::bt_troop[0][static_cast<std::size_t>(k)]->troop_type, C::_troopType_soldier);
    }
    EXPECT_EQ(World::bt_troop[0][4]->refill_price, 100);
    EXPECT_TRUE(World::bt_ambush_troop[0].empty());
    EXPECT_FALSE(World::bt_ambush[0]);
    EXPECT_FALSE(World::bt_finalblow[0]);

    EXPECT_EQ(World::bt_money[1], 50);
    EXPECT_TRUE(World::bt_finalblow[1]);
    // Only the letters before the first colon reach the hire list; the ambush troops are left out
    // of it.
    EXPECT_EQ(World::bt_hire_id[1], (std::vector<std::string>{"z_infantry01", "z_archer01"}));
    // Each number stands in front of the troops of its own group. Ambush troops carry the id -1,
    // unlike the numbered starting troops.
    EXPECT_EQ(ambushText(1), (std::vector<std::string>{"220", "z_infantry01@50#-1", "z_archer01@50#-1",
                                                       "z_cavalry01/h@100#-1", "205", "z_infantry01@50#-1",
                                                       "z_archer01@50#-1", "z_cavalry01/h@100#-1"}));
    EXPECT_TRUE(World::bt_ambush[1]);
}

// Digits count only after a colon, so the 12 in 12ab is skipped. In a:1:2b no troop stands between
// the two numbers, and the digits run on across the second colon to 12. In bb:95bb:95bb troops do
// stand between, and the second 95 starts afresh.
TEST_F(ArmySetup, OtherTroopStrings) {
    struct Case {
        const char* s;
        std::vector<std::string> hire;
        std::vector<std::string> ambush;
    } cases[] = {
        {"bb:95bb:95bb",
         {"z_bandit01", "z_bandit01"},
         {"95", "z_bandit01@40#-1", "z_bandit01@40#-1", "95", "z_bandit01@40#-1", "z_bandit01@40#-1"}},
        {"12ab", {"z_archer01", "z_bandit01"}, {}},
        {"a:1:2b", {"z_archer01"}, {"12", "z_bandit01@40#-1"}},
        {"", {}, {}},
    };
    // The cases share one world, so each set-up must also replace the lists of the one before: the
    // last, empty string has to clear what a:1:2b left.
    for (const Case& c : cases) {
        setTroops({c.s, ""});
        GamePlay::Init_BattleMode();
        EXPECT_EQ(World::bt_hire_id[0], c.hire) << c.s;
        EXPECT_EQ(ambushText(0), c.ambush) << c.s;
        EXPECT_EQ(World::bt_money[0], 50) << c.s;
    }
}

// 99999999999 does not fit a 32-bit int. The whole string is then dropped, including the two
// infantry in front of the bad number, while the other army is still read: $b gives 50 + 50 = 100.
TEST_F(ArmySetup, DamagedTroopStringIsRejectedWithTheStageNamed) {
    setTroops({"ii:99999999999i", "$b"});
    GamePlay::Init_BattleMode();
    EXPECT_TRUE(World::bt_troop[0].empty());
    EXPECT_TRUE(World::bt_ambush_troop[0].empty());
    EXPECT_EQ(World::bt_money[0], 50);
    EXPECT_EQ(World::bt_money[1], 100);
    EXPECT_NE(G::log_text->text().find("act 0 mode 4 stage 0 (battle2fixture)"), std::string::npos)
        << G::log_text->text();
    // A missing stage entry leaves every army without troops and says which stage.
    Global::stage_setting.clear();
    // A fresh log, so that the text searched for below can only come from the second set-up.
    G::log_text = std::make_shared<rt::TextField>();
    GamePlay::Init_BattleMode();
    EXPECT_TRUE(World::bt_troop[0].empty());
    EXPECT_NE(G::log_text->text().find("no stage entry"), std::string::npos);
}

// The alliance code counts only as far as the stage has armies: 1212 pairs armies 0 and 2 against
// 1 and 3 on battle4 (type 22), yet on battle2s it leaves a plain 11. Armies beyond the stage's
// count get team 31, and an id without a known number, such as village, is set up for four.
TEST_F(ArmySetup, BattleTypeByStageAndAlliance) {
    struct Case {
        const char* id;
        int ally;
        int type, teamNo, order;
        std::vector<int> teams;
    } cases[] = {
        {"battle2s", 1212, 11, 2, 0, {0, 1, 31, 31}}, {"battle3m", 12, 12, 3, 0, {0, 1, 1, 31}},
        {"battle3m", 5, 111, 3, 0, {0, 1, 2, 31}},    {"battle3sw1", 5, 111, 3, 1, {0, 1, 2, 31}},
        {"battle4", 1232, 121, 4, 0, {0, 1, 2, 1}},   {"battle4g", 123, 13, 4, 0, {0, 1, 1, 1}},
        {"battle4", 1212, 22, 4, 0, {0, 1, 0, 1}},    {"battle4", 5, 1111, 4, 0, {0, 1, 2, 3}},
        {"village", 5, 1111, 4, 0, {0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        world.bg->id = c.id;
        Global::enemy_team_ally = c.ally;
        setTroops({"", "", "", ""});
        GamePlay::Init_BattleMode();
        EXPECT_EQ(Global::battleType, c.type) << c.id << " " << c.ally;
        EXPECT_EQ(Global::battleTeamNo, c.teamNo) << c.id;
        EXPECT_EQ(Global::battle3ArmyOrder, c.order) << c.id;
        EXPECT_EQ(World::bt_team, c.teams) << c.id;
        for (int a = 0; a < 4; ++a)
            EXPECT_EQ(World::bt_exist[static_cast<std::size_t>(a)], a < c.teamNo) << c.id;
    }
}

// Horses and armies draw from the same table, so one draw more or less shifts whatever follows.
// Two armies and two horses make 2 + 3 * 2 = 8.
TEST_F(ArmySetup, ArmyStateDrawsOneRandomPerArmyAndThreePerHorse) {
    for (std::size_t k = 0; k < 5000; ++k) Global::r[k] = static_cast<double>(k % 10) / 10;
    Global::gamesetup_card = C::card_14;
    GamePlay::Init_BattleMode();
    EXPECT_EQ(World::bt_rand_q[0], 0);
    EXPECT_EQ(World::bt_rand_q[1], 2);
    EXPECT_EQ(Global::rp, 2 + 3 * 2);
    EXPECT_EQ(world.bt_atk_def[0], 1.3);
    EXPECT_EQ(world.bt_atk_def[1], 1);
    EXPECT_EQ(World::bt_at[0], world.GetRegionFromPoint(200, 500));
    EXPECT_EQ(World::bt_tg[1], -1);
    EXPECT_EQ(World::bt_soldier_lev, 3);
    int horses = 0;
    // The depth list holds objects of different kinds, so the cast filters out the characters
    // before the sprite is looked at.
    for (Obj* o : world.objZ)
        if (auto* h = dynamic_cast<ObjH*>(o); h && h->spt && h->spt->id == "horse") ++horses;
    EXPECT_EQ(horses, 2);
}

// Positions are chosen so that each link has one right answer. For a castle, a flag must stand
// behind it: the flag at 1100 is nearer to the castle at 1000 than the one at 800, but lies in
// front and is passed over. Facing 1 turns this round, so the flag at 3300 is behind the castle at
// 3000.
TEST_F(ArmySetup, BuildingsAndFlagsJoinTheirArmies) {
    Global::enemy_castle_hp = 1.5;
    Global::gamesetup_card = C::card_15;
    ObjI& ownCastle = building(C::_itemType_castle, 0, 1000, 500, 0);
    ObjI& enemyCastle = building(C::_itemType_castle, 1, 3000, 500, 1);
    ObjI& flagBehindOwn = building(C::_itemType_flag, 0, 800, 500);
    ObjI& flagAhead = building(C::_itemType_flag, 0, 1100, 500);
    ObjI& flagBehindEnemy = building(C::_itemType_flag, 1, 3300, 500);
    ObjI& mine = building(C::_itemType_mine, -1, 2000, 500);
    ObjI& flagA = building(C::_itemType_flag, -1, 2100, 500);
    ObjI& flagB = building(C::_itemType_flag, -1, 1900, 500);
    ObjI& gate = building(C::_itemType_gate, -1, 2950, 500);
    gate.fi = 2;
    ObjI& lonely = building(C::_itemType_fence, 7, 2000, 500);
    lonely.fi = 9;
    ObjI& farGate = building(C::_itemType_gate, -1, 3100, 500);
    farGate.fi = 9;
    GamePlay::Init_BattleMode();

    // Both castles begin at 1000. The enemy's is multiplied by the 1.5 set above, and the own one
    // is expected to be tripled under card_15.
    EXPECT_EQ(ownCastle.dura, 3000);
    EXPECT_EQ(enemyCastle.dura, 1500);
    EXPECT_EQ(enemyCastle.duraFull, 1500);
    EXPECT_EQ(ownCastle.flagObj, &flagBehindOwn);
    EXPECT_EQ(enemyCastle.flagObj, &flagBehindEnemy);
    EXPECT_EQ(mine.flagObj, &flagA);  // equally near: the first in the depth list
    EXPECT_NE(ownCastle.flagObj, &flagAhead);
    EXPECT_EQ(World::bt_castle_obj[0], &ownCastle);
    EXPECT_EQ(World::bt_castle_obj[1], &enemyCastle);
    EXPECT_EQ(enemyCastle.team, 1);
    // The gate at 2950 is 50 from the enemy castle, so it joins that castle and takes over its
    // army. Its old frame is kept in attachf, and its new frame is 2 + 5 = 7.
    EXPECT_EQ(gate.attachO, &enemyCastle);
    EXPECT_EQ(gate.bt_team, 1);
    EXPECT_EQ(gate.team, 1);
    EXPECT_EQ(gate.attachf, 2);
    EXPECT_EQ(gate.fi, 2 + 3 + 2);
    EXPECT_EQ(gate.f, itemSprite_->frame[7].get());
    (void)flagB;
    // An army number outside the four and a frame past the sprite's list are reported, not used.
    EXPECT_NE(G::log_text->text().find("unknown army 7"), std::string::npos) << G::log_text->text();
    // The fence stands on the neutral mine and joins it, so the mine's army -1 replaces the
    // unusable 7, and its frame moves by 1 only.
    EXPECT_EQ(lonely.attachO, &mine);
    EXPECT_EQ(lonely.bt_team, -1);
    EXPECT_EQ(lonely.fi, 10);
    // The army is taken over even when the picture cannot be: 9 + 5 = 14 is past the last frame,
    // 11, so the gate stays at 9.
    EXPECT_EQ(farGate.bt_team, 1);
    EXPECT_EQ(farGate.fi, 9);
    EXPECT_NE(G::log_text->text().find("gate frame 14 missing"), std::string::npos) << G::log_text->text();
    // The castle link goes when the castle leaves play.
    world.ClearLinksTo(ownCastle);
    EXPECT_EQ(World::bt_castle_obj[0], nullptr);
}

// Slots 0 and 1 are played heroes of army 0, and slot 12 leads army 1 without a human. Slot 5
// exists but has a commander and is given no hero here, so it must not add a troop.
TEST_F(ArmySetup, HeroTroopsOfTheSlots) {
    Global::gamesetup_card = C::card_13;
    Global::gamesetup_hero = {"hero", "hero"};
    ObjH& h0 = slot(0, 0, 0);
    ObjH& h1 = slot(1, 0, 1);
    ObjH& h12 = slot(12, 1, -1);
    Global::manlist[5]->exist = true;
    Global::manlist[5]->commander = 3;
    GamePlay::Init_BattleMode();

    // Five soldiers from the troop string plus two heroes. Hero troops come after the soldiers, so
    // the first one has id 5.
    ASSERT_EQ(World::bt_troop[0].size(), 5u + 2u);
    const auto& t0 = World::bt_troop[0][5];
    EXPECT_EQ(t0->troop_type, C::_troopType_hero);
    EXPECT_EQ(t0->id, 5);
    EXPECT_EQ(t0->num, 1);
    EXPECT_EQ(t0->reserved, 23);
    EXPECT_EQ(t0->refill_price, 100);
    EXPECT_EQ(t0->displayName, "Hero0");
    EXPECT_EQ(t0->con, 0);
    EXPECT_EQ(t0->obj_list, (std::vector<Obj*>{&h0}));
    // Troop and hero point at each other: the troop lists the hero, and the hero holds a plain
    // pointer to the troop.
    EXPECT_EQ(h0.bt_troop, t0.get());
    EXPECT_EQ(World::bt_troop[1].back()->reserved, 2);
    EXPECT_EQ(GamePlay::temptroop, World::bt_troop[1].back());

    // Start points: army 0 on the left half faces right 700 on, army 1 on the right faces left.
    EXPECT_EQ(h0.ix, 200);
    // The current position is the start point moved 700 the way the hero faces: 200 + 700 = 900
    // and 1800 - 700 = 1100.
    EXPECT_EQ(h0.x, 900);
    EXPECT_EQ(h0.facing, 0);
    EXPECT_EQ(h12.ix, 1800);
    EXPECT_EQ(h12.x, 1100);
    EXPECT_EQ(h12.facing, 1);
    EXPECT_EQ(h0.commanderObj, &h0);
    // The second hero of an army follows the first, while an army's first hero is its own
    // commander.
    EXPECT_EQ(h1.commanderObj, &h0);
    EXPECT_EQ(h12.commanderObj, &h12);
    EXPECT_TRUE(h12.listenAllHuman);
    EXPECT_FALSE(h0.listenAllHuman);
    EXPECT_TRUE(World::bt_with_human[0]);
    EXPECT_FALSE(World::bt_with_human[1]);
    EXPECT_EQ(Global::battleLocalTeam, 0);
    EXPECT_EQ(Global::manlist[0]->charid, "hero");
    EXPECT_EQ(Global::manlist[0]->number, 1);
    EXPECT_EQ(h0.invC, -120);
    EXPECT_EQ(h0.half_i, 2);
    EXPECT_EQ(h1.half_i, 1);

    // Slot 0 rides whatever its sprite; the others only with hasHorse.
    ASSERT_NE(h0.rid, nullptr);
    EXPECT_EQ(h0.rid->rod, &h0);
    EXPECT_EQ(h0.rid->invC, -120);
    EXPECT_EQ(h0.agi, C::_rid);
    EXPECT_EQ(h1.rid, nullptr);
    EXPECT_EQ(h12.rid, nullptr);
    for (const auto& s : Global::manlist) EXPECT_TRUE(s->mlos.empty());
}

}  // namespace

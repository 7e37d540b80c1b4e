// Hits on items and battle buildings (wear, castle protection, ambush, holder guard), kills and
// their rewards, castle falls and building captures.
#include <memory>
#include <string>
#include <vector>

#include "Data/Bt_troop.h"
#include "Data/HeroRecord.h"
#include "NetworkData/ManList.h"
#include "combat/CombatFixture.h"

namespace combat_test {
namespace {

// Sets up four sides whose team number equals their index, each with 500 money, and side 0 as the
// local one. Hits are fed straight to the item-hit step, without any box contact, and kills
// straight to Killed, so the tests here build no frames. Act 2, round 3 is the default because
// castles of the local side are protected early on; the test of that protection sets the act and
// round itself.
class Buildings : public CombatTest {
  protected:
    void SetUp() override {
        CombatTest::SetUp();
        // Two tests overwrite the random table and its read position, so both are kept here and
        // put back in TearDown.
        savedR = Global::r;
        savedRp = Global::rp;
        World::bt_money = {500, 500, 500, 500};
        World::bt_exist = {true, true, true, true};
        World::bt_lose = {false, false, false, false};
        World::bt_team = {0, 1, 2, 3};
        World::bt_kill = {0, 0, 0, 0};
        World::bt_ambush = {false, false, false, false};
        World::bt_ambush_troop = {{}, {}, {}, {}};
        World::bt_hire_id = {{}, {}, {}, {}};
        World::bt_hire_price = {{}, {}, {}, {}};
        World::bt_hire_h = {{}, {}, {}, {}};
        World::bt_troop = {{}, {}, {}, {}};
        world.bt_atk_def = {1, 1, 1, 1};
        Global::battleMode = true;
        Global::battleLocalTeam = 0;
        Global::battleTeamNo = 4;
        Global::playing_act = 2;
        Global::playing_round = 3;
        Global::playing_mode = C::mode_battle;
        Global::enemy_die_join_remain = false;
        Global::event_enemy_earn_when_someone_out = false;
        Global::player_fix_money = false;
        ref100 = attack(100, 60);
    }
    void TearDown() override {
        Global::r = savedR;
        Global::rp = savedRp;
        Global::pow.clear();
        Global::battleMode = false;
        Global::battleLocalTeam = -1;
        Global::enemy_die_join_remain = false;
        Global::event_enemy_earn_when_someone_out = false;
        Global::player_fix_money = false;
        World::bt_money.clear();
        World::bt_exist.clear();
        World::bt_lose.clear();
        World::bt_team.clear();
        World::bt_kill.clear();
        World::bt_ambush.clear();
        World::bt_ambush_troop.clear();
        World::bt_hire_id.clear();
        World::bt_hire_price.clear();
        World::bt_hire_h.clear();
        World::bt_troop.clear();
        CombatTest::TearDown();
    }
    ObjI& building(int kind, int side, int dura = 1000) {
        // A side of -1 means unowned; it would be an invalid index, so the team is borrowed from
        // side 0 and only bt_team says that nobody holds the building.
        ObjI& b = item("b", 1000, 300, World::bt_team[static_cast<std::size_t>(side < 0 ? 0 : side)], kind);
        b.bt_team = side;
        b.dura = b.dura0 = dura;
        b.mapC = 1;
        // A castle's fall has to find the army and its buildings through the world's lists; hero()
        // does not add to them, so tests push their soldiers themselves.
        world.obj.push_back(&b);
        world.objZ.push_back(&b);
        return b;
    }
    // con 0 stands for a player and -1 for the computer; a side of -1 gives a fighter with no
    // team.
    ObjH& hero(int side, int con = -1) {
        ObjH& h = man("h" + std::to_string(side), 900, 300,
                      side < 0 ? -1 : World::bt_team[static_cast<std::size_t>(side)]);
        h.bt_team = side;
        h.aTeam = h.team;
        h.con = con;
        return h;
    }
    // One hit of attack ref by a on the item.
    void hit(Obj& a, ObjI& b, int ref, int hx = 5) {
        world.attacker = &a;
        world.victim = &b;
        world.a1 = &atk(ref);
        world.a2 = nullptr;
        world.victimG = 0;
        world.vhdr = b.hdr;
        world.ainfo.hx = hx;
        world.AttackItemVictim();
    }
    int ref100 = -1;
    std::vector<double> savedR;
    int savedRp = 0;
};

TEST_F(Buildings, WearByAttackerAndKind) {
    struct Row {
        const char* name;
        int kind, side, con;
        int dura;
    };
    // The attack does 100 damage: a player wears an enemy camp by only 40 of it (1000 to 960), a
    // computer by all of it, and a blast item loses nothing.
    const Row rows[] = {
        {"player on enemy camp", C::_itemType_camp, 1, 0, 960},
        {"computer on enemy camp", C::_itemType_camp, 1, -1, 900},
        {"player on gate", C::_itemType_gate, 1, 0, 900},
        {"ordinary item", C::_itemType_heavy, -1, 0, 900},
        {"blast item", C::_itemType_blast, -1, 0, 1000},
    };
    for (const Row& r : rows) {
        ObjI& b = building(r.kind, r.side);
        ObjH& a = hero(0, r.con);
        hit(a, b, ref100, 0);  // no spark, still damage
        EXPECT_EQ(b.dura, r.dura) << r.name;
    }
}

TEST_F(Buildings, LocalCastleInFirstRoundsNeverFalls) {
    Global::playing_act = 0;
    Global::playing_round = 1;
    // With 30 left, a hit of 100 would bring the castle down; protection holds it at 1 instead.
    ObjI& castle = building(C::_itemType_castle, 0, 30);
    ObjH& a = hero(1);
    hit(a, castle, ref100);
    EXPECT_EQ(castle.dura, 1);
    EXPECT_FALSE(World::bt_lose[0]);
    EXPECT_EQ(a.invading, 0);
}

TEST_F(Buildings, CastleAttackedNoticeOnceWhileRecent) {
    ObjI& castle = building(C::_itemType_castle, 0);
    ObjH& a = hero(1);
    hit(a, castle, ref100);
    hit(a, castle, ref100);
    ASSERT_EQ(world.alertT.size(), 1u);
    EXPECT_EQ(world.alertT[0], 7099);
}

TEST_F(Buildings, OwnSideOrSidelessAttackerCannotTakeABuilding) {
    ObjI& mine = building(C::_itemType_mine, 1, 50);
    ObjH& own = hero(1);
    // 50 less 100 would be a capture, but the durability stops at 1; the sideless attacker below
    // then strikes a mine that any damage would finish.
    hit(own, mine, ref100);
    EXPECT_EQ(mine.dura, 1);
    ObjH& nobody = hero(-1);
    hit(nobody, mine, ref100);
    EXPECT_EQ(mine.dura, 1);
    EXPECT_EQ(mine.bt_team, 1);
}

TEST_F(Buildings, AmbushCodeLaneAndPlace) {
    world.right = 2000;
    world.boty2 = 600;
    World::bt_ambush[1] = true;
    World::bt_ambush_troop[1] = {250};
    ObjI& upper = building(C::_itemType_fence, 1, 10);
    // Only z separates the two fences: at 100 the hit must leave the code in the list, at 400,
    // with boty2 at 600, it must start the wave.
    upper.z = 100;
    ObjH& a = hero(0, 0);
    hit(a, upper, ref100);
    EXPECT_EQ(World::bt_ambush_troop[1].size(), 1u) << "the upper lane does not trigger";
    EXPECT_NE(world.last_ambush, world.clock);
    ObjI& lower = building(C::_itemType_fence, 1, 10);
    lower.z = 400;
    hit(a, lower, ref100);
    EXPECT_TRUE(World::bt_ambush_troop[1].empty()) << "the wave's code is taken";
    EXPECT_EQ(world.last_ambush, world.clock);
    EXPECT_FALSE(World::bt_ambush[1]);
}

TEST_F(Buildings, HitOnAHeldItemBreaksTheHoldersGuardAndDisarms) {
    ObjH& holder = hero(2);
    ObjI& sword = building(C::_itemType_weapon, -1);
    holder.ite = &sword;
    sword.hdr = &holder;
    holder.brkin0 = 1;
    ObjH& a = hero(1);
    // The attacker's 4 is below the holder's stun of 9, so a result of 9 shows that it was raised
    // to the holder's value.
    a.selfStun = 4;
    holder.stun = 9;
    hit(a, sword, ref100);
    EXPECT_EQ(holder.ite, nullptr);
    EXPECT_EQ(sword.hdr, nullptr);
    EXPECT_EQ(holder.brkin, World::brkStart2);
    EXPECT_EQ(a.selfStun, 9);
}

TEST_F(Buildings, CastleLootCapsAtTwoHundredForThePlayer) {
    World::bt_money = {0, 350, 0, 0};
    ObjI& c1 = building(C::_itemType_castle, 1, 10);
    // A player takes at most 200 of the 350 and leaves 150; a computer side, below, takes it all.
    hit(hero(0, 0), c1, ref100);
    EXPECT_EQ(World::bt_money[0], 200);
    EXPECT_EQ(World::bt_money[1], 150);
    EXPECT_TRUE(World::bt_lose[1]);
    EXPECT_EQ(c1.bt_team, -1);
    EXPECT_EQ(c1.mapC, -1);

    // The money is set again because the first fall moved it, and a new castle is needed since the
    // first now belongs to nobody. bt_lose[1] is still true and does not stop the loot.
    World::bt_money = {0, 350, 0, 0};
    ObjI& c2 = building(C::_itemType_castle, 1, 10);
    hit(hero(2), c2, ref100);
    EXPECT_EQ(World::bt_money[2], 350);
    EXPECT_EQ(World::bt_money[1], 0);
}

TEST_F(Buildings, CastleLootNeverNegative) {
    // A side in debt yields 0, so neither balance changes; without the lower bound the winner
    // would pay 40.
    World::bt_money = {0, -40, 0, 0};
    ObjI& c = building(C::_itemType_castle, 1, 10);
    hit(hero(2), c, ref100);
    EXPECT_EQ(World::bt_money[2], 0);
    EXPECT_EQ(World::bt_money[1], -40);
}

TEST_F(Buildings, CastleFallKillsTheArmyAndNeutralisesItsBuildings) {
    ObjH& soldier = hero(1);
    world.obj.push_back(&soldier);
    ObjI& camp = building(C::_itemType_camp, 1);
    ObjI& castle = building(C::_itemType_castle, 1, 10);
    hit(hero(0, 0), castle, ref100);
    EXPECT_EQ(soldier.hp, 0);
    EXPECT_LE(soldier.vy, -30);
    EXPECT_EQ(camp.bt_team, -1);
    EXPECT_EQ(camp.team, -1);
    EXPECT_EQ(world.storyEffect, 7099);  // shown at once
}

TEST_F(Buildings, ForcesJoinByThePreDrawnTable) {
    Global::enemy_die_join_remain = true;
    for (const double r : {0.4, 0.6}) {
        Global::r.assign(Global::randomTableSize, r);
        Global::rp = 0;
        World::bt_lose = {false, false, false, false};
        world.bt_atk_def = {1, 2, 1, 1};
        World::bt_hire_id = {{}, {"x"}, {"y"}, {"z"}};
        ObjH& soldier = hero(1);
        world.objZ.push_back(&soldier);
        ObjI& castle = building(C::_itemType_castle, 1, 10);
        hit(hero(0, 0), castle, ref100);
        // The castle falls to the player, so the draw is between the computer sides 2 and 3: 0.4
        // picks the first, 0.6 the second.
        const int j = r < 0.5 ? 2 : 3;
        EXPECT_EQ(soldier.bt_team, j) << r;
        EXPECT_EQ(soldier.team, j) << r;
        EXPECT_EQ(World::bt_hire_id[static_cast<std::size_t>(j)].back(), "x") << r;
        // The receiving side ends at the mean of its own 1 and the fallen side's 2.
        EXPECT_EQ(world.bt_atk_def[static_cast<std::size_t>(j)], 1.5) << r;
        EXPECT_EQ(world.storyEffect, 7264) << r;
    }
}

TEST_F(Buildings, AttackersOwnSideTakesTheForces) {
    Global::enemy_die_join_remain = true;
    // A draw of 0.1 would point to side 2 by the split above, so ending at 3 shows that a computer
    // attacker's own side comes first.
    Global::r.assign(Global::randomTableSize, 0.1);
    Global::rp = 0;
    ObjH& soldier = hero(1);
    world.objZ.push_back(&soldier);
    ObjI& castle = building(C::_itemType_castle, 1, 10);
    hit(hero(3), castle, ref100);
    EXPECT_EQ(soldier.bt_team, 3);
}

TEST_F(Buildings, CaptureOfMinesAndCamps) {
    Global::player_fix_money = true;
    World::bt_money = {0, 0, 0, 0};
    ObjI& mine = building(C::_itemType_mine, -1, 10);
    mine.team = -1;
    hit(hero(0, 0), mine, ref100);
    EXPECT_EQ(mine.bt_team, 0);
    // With the money fixed, the player's side gains nothing from a mine and the message shows no
    // sum; a computer side, below, still gets 50.
    EXPECT_EQ(World::bt_money[0], 0);
    EXPECT_EQ(world.temps.find('$'), std::string::npos);
    EXPECT_FALSE(world.alertT.empty());  // waits its turn

    ObjI& mine2 = building(C::_itemType_mine, -1, 10);
    hit(hero(2), mine2, ref100);
    EXPECT_EQ(World::bt_money[2], 50);
    EXPECT_NE(world.temps.find("$50"), std::string::npos);
}

TEST_F(Buildings, LosingACampShiftsTheBalanceEasingWhenTaking) {
    Global::playing_act = 0;
    World::hac = World::tac = 1;
    World::cat = World::cah = 1;
    ObjI& camp = building(C::_itemType_camp, 0, 10);
    hit(hero(1), camp, ref100);
    EXPECT_DOUBLE_EQ(World::hac, 1.05);
    EXPECT_DOUBLE_EQ(World::cat, 0.95);
    EXPECT_DOUBLE_EQ(World::cah, 0.9);
    ObjI& camp2 = building(C::_itemType_camp, 1, 10);
    hit(hero(0, 0), camp2, ref100);
    EXPECT_DOUBLE_EQ(World::hac, 1.05);  // not above 1.2: unchanged
    // Taking a camp eases the factors by division, which does not fully undo a loss: 0.95 / 0.97
    // is about 0.979, not 1.
    EXPECT_DOUBLE_EQ(World::cat, 0.95 / 0.97);
    EXPECT_DOUBLE_EQ(World::cah, 0.9 / 0.92);
}

// --- kills
TEST_F(Buildings, CloneKillCreditsTheParentAndEveryFiftiethGivesTheBonus) {
    NetworkData::ManList slotRecord;
    Data::Bt_troop troopRecord;
    auto* slot = &slotRecord;
    auto* troop = &troopRecord;
    ObjH& parent = hero(0, 0);
    parent.ml = slot;
    parent.bt_troop = troop;
    parent.hp = 100;
    ObjH& clone = hero(0, 0);
    // Both counts start at 0, the parent's own and that of side 0, so they reach fifty on the same
    // kill.
    clone.cloneParent = &parent;
    troop->reserved = 29;
    for (int k = 1; k <= 50; ++k) {
        ObjH& v = hero(1);
        v.isSoldier = true;
        world.Killed(clone, v);
        if (k == 49) {
            EXPECT_EQ(World::bt_money[0], 500);
        }
    }
    EXPECT_EQ(slot->soldierkill, 50);
    EXPECT_EQ(troop->reserved, 29);
    EXPECT_DOUBLE_EQ(parent.hp, 900);
    EXPECT_EQ(parent.invC, -60);
    // 50 personal + 50 for the army's 50th kill.
    EXPECT_EQ(World::bt_money[0], 600);
    EXPECT_DOUBLE_EQ(world.bt_atk_def[0], 1.2);
}

TEST_F(Buildings, ArmyBonusStopsAfterTheThousandthKill) {
    // The kill makes it 1000, which still pays 50; the later 1049 becomes 1050, also a multiple of
    // fifty, but past the limit.
    World::bt_kill[1] = 999;
    ObjH& k = hero(1);
    world.Killed(k, hero(0));
    EXPECT_EQ(World::bt_money[1], 550);
    World::bt_kill[1] = 1049;
    world.Killed(k, hero(0));
    EXPECT_EQ(World::bt_money[1], 550);
}

TEST_F(Buildings, StealingNeverTakesMoreThanTheSideHas) {
    Global::gamesetup_card = C::card_19;
    World::bt_money = {0, 100, 12, 0};
    ObjH& k = hero(0, 0);
    // The richer side loses 20 when it has that much: 100 becomes 80. With 12 against 5, below,
    // the theft is cut to 12 and gives 17.
    world.Killed(k, hero(1));
    EXPECT_EQ(World::bt_money[0], 20);
    EXPECT_EQ(World::bt_money[1], 80);
    world.Killed(k, hero(2));
    EXPECT_EQ(World::bt_money[0], 20);  // not poorer than side 2 any more: nothing
    World::bt_money = {5, 0, 12, 0};
    world.Killed(k, hero(2));
    EXPECT_EQ(World::bt_money[2], 0);
    EXPECT_EQ(World::bt_money[0], 17);
}

TEST_F(Buildings, PlayerHeroDeathInAMissionHasNoFloor) {
    Global::playing_act = 0;
    Global::playing_mode = C::mode_mission;
    Global::battleMode = false;
    // Starts well under 1, so that a lower bound anywhere above 0.35 would show.
    World::cat = 0.5;
    ObjH& v = hero(0);
    Global::pow.set(v.spt->id, std::make_shared<Data::HeroRecord>());
    world.Killed(hero(1), v);
    EXPECT_DOUBLE_EQ(World::cat, 0.35);
    EXPECT_EQ(v.invC, -100);
}

}  // namespace
}  // namespace combat_test

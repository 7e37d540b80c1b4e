// What one ordinary hit does to the victim's numbers (damage, combo limit, fall and stun counters,
// the kill) and to its velocity.
#include <cmath>
#include <limits>

#include "Storys/StoryObj.h"
#include "combat/CombatFixture.h"

namespace combat_test {
namespace {

// Hits are queued by hand in the attacker's aList and run through ImplementAttack, so no contact
// test is involved and the bodies may stand 100 apart. The tests then compare damage, the counters
// hsd, fall and stun, and the velocity given to the victim. Table tests build a new World per row
// because counters left from one hit change the result of the next. Attacks are referred to by
// index through atk, and a change to one lasts for the rest of the test.
class Victim : public CombatTest {
  protected:
    void SetUp() override {
        CombatTest::SetUp();
        addBody(body);
        a50 = attack(50, 60, 20);
    }
    // Applies one queued hit of attack ref from a to v through hit application.
    void hit(ObjH& a, ObjH& v, int ref, int a2 = -1) {
        // An attacker remembers whom it has struck, and the same attack does not strike that
        // victim twice. Clearing both lists and aEnd afterwards lets one attacker hit again within
        // a test. An a2 of -1 means that no opposing attack is involved.
        a.aList.clear();
        a.aList.emplace_back(ref, &v, 0, 0, 0, 0, 0, a2);
        world.ImplementAttack(a);
        a.aedList.clear();
        a.aedListT.clear();
        a.aEnd = false;
    }
    // An attacker on the left facing right, a victim facing it (so its front guard counts).
    ObjH& attackerAt(const std::string& id, int team = 1) { return man(id, 0, 300, team, &body, 0); }
    ObjH& victimAt(int team = 2) { return man("v", 100, 300, team, &body, 1); }

    Frame& body = frame();
    int a50 = -1;
};

TEST_F(Victim, ComboLimitOverFourHitsInOneTick) {
    ObjH& v = victimAt();
    // The counter before the hit decides. The third hit finds 100 and does the full 50, the fourth
    // finds 150, which is over 120, and does 25. That reduced hit raises the counter by 190, not
    // 50.
    const int expectedHp[] = {950, 900, 850, 825};
    const int expectedHsd[] = {50, 100, 150, 340};
    for (int k = 0; k < 4; ++k) {
        ObjH& a = attackerAt("a" + std::to_string(k));
        hit(a, v, a50);
        EXPECT_EQ(v.hp, expectedHp[k]) << k;
        EXPECT_EQ(v.hsd, expectedHsd[k]) << k;
    }
}

TEST_F(Victim, ComboLimitTable) {
    struct Row {
        int hsdBefore;
        bool soldier;
        int damage;
        int hsdAfter;
        int stunAfter;
        int invC;
    };
    // A = 50 unguarded, stun raised to a1.stun - 1 = 9 first.
    const Row rows[] = {
        {120, false, 50, 170, 9, 0}, {121, false, 25, 311, 4, 0}, {221, false, 12, 411, 4, 0},
        {321, false, 8, 571, 0, 0},  {451, false, 6, 701, 0, 0},  {1501, false, 0, 50, 0, 60},
        {1501, true, 6, 1751, 0, 0},
    };
    atk(a50).stun = 10;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.hsdBefore);
        World w;
        ObjH& a = w.NewObjH("a", sprite, "a", 1);
        ObjH& v = w.NewObjH("v", sprite, "v", 2);
        put(a, 0, 300, &body, 0);
        put(v, 100, 300, &body, 1);
        v.hp = v.mHp = 1000;
        v.hsd = r.hsdBefore;
        v.isSoldier = r.soldier;
        a.aList.emplace_back(a50, &v, 0, 0, 0, 0, 0, -1);
        w.ImplementAttack(a);
        EXPECT_EQ(1000 - v.hp, r.damage);
        EXPECT_EQ(v.hsd, r.hsdAfter);
        EXPECT_EQ(v.stun, r.stunAfter);
        EXPECT_EQ(v.invC, r.invC);
        // The invincibility of the combo limit also cancels this hit's knock-back.
        EXPECT_EQ(v.vx, r.invC ? 0 : 20);
    }
}

TEST_F(Victim, GuardedHitDoesATenth) {
    ObjH& a = attackerAt("a");
    ObjH& v = victimAt();
    v.g0 = 1;
    hit(a, v, a50);
    EXPECT_EQ(v.hp, 995);
    // The counter grows by the reduced damage, so guarded hits bring the combo limit on much more
    // slowly.
    EXPECT_EQ(v.hsd, 5);
    EXPECT_EQ(v.lastGuard, world.clock);
    EXPECT_EQ(v.vx, 10);  // half the push
}

TEST_F(Victim, StrengthFactorSoftClampAndArmyLevels) {
    struct Row {
        const char* name;
        double ownerStr, victimDef;
        bool army;
        double ownerLevel, victimLevel;
        double E;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A strength ratio of 5 is softened to 4.1 and one of 0.1 raised to 0.235. Army levels divide,
    // 1.5 / 1.2 = 1.25. A defence of 0 or not a number must still give a finite factor, 13.6 in
    // both rows.
    const Row rows[] = {
        {"plain", 1, 1, false, 1, 1, 1},
        {"strong", 5, 1, false, 1, 1, 4.1},
        {"weak", 0.1, 1, false, 1, 1, 0.235},
        {"army levels as numbers", 1, 1, true, 1.5, 1.2, 1.25},
        {"army level 0 counts as 1", 1, 1, true, 1.5, 0, 1.5},
        {"defence 0 still hurts", 1, 0, false, 1, 1, 13.6},
        {"defence not a number still hurts", 1, nan, false, 1, 1, 13.6},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        World w;
        ObjH& a = w.NewObjH("a", sprite, "a", 1);
        ObjH& v = w.NewObjH("v", sprite, "v", 2);
        put(a, 0, 300, &body, 0);
        put(v, 100, 300, &body, 1);
        // The highest factor does 13.6 * 50 = 680 damage, so the victim survives every row and the
        // kill rules stay out of it.
        v.hp = v.mHp = 10000;
        a.str = r.ownerStr;
        v.x_def = r.victimDef;
        Global::battleMode = r.army;
        a.bt_team = 0;
        v.bt_team = 1;
        // The list is indexed by bt_team: entry 0 is the attacker's army level and entry 1 the
        // victim's.
        w.bt_atk_def = {r.ownerLevel, r.victimLevel};
        a.aList.emplace_back(a50, &v, 0, 0, 0, 0, 0, -1);
        w.ImplementAttack(a);
        EXPECT_NEAR(w.effStr, r.E, 1e-12);
        // The tolerance of 1 leaves room for a dropped fraction, as in 0.235 * 50 = 11.75.
        EXPECT_NEAR(w.hpDeducted, r.E * 50, 1);
        EXPECT_GT(w.hpDeducted, 0);
    }
    // The switch is shared by all tests, so it is turned off here even if an army row is ever put
    // last.
    Global::battleMode = false;
}

TEST_F(Victim, FallCounterAndItsCaps) {
    struct Row {
        int fallBefore, a1Fall;
        bool protectedVictim;
        int fallAfter;
    };
    // A victim starting at 110 is stopped at 180 instead of reaching 210, so one hit does not
    // carry it past the light reactions. One starting at 160 may pass that mark and reach 220, and
    // from 200 the sum of 300 is cut to 240. A protected victim gains 60 from a hit worth 100.
    const Row rows[] = {
        {100, 60, false, 160},  {110, 100, false, 180}, {160, 60, false, 220},
        {200, 100, false, 240}, {0, 150, false, 150},   {0, 100, true, 60},
    };
    for (const Row& r : rows) {
        // Both inputs are packed into one number so that a failing row can be told apart: 110 and
        // 100 print as 110100.
        SCOPED_TRACE(r.fallBefore * 1000 + r.a1Fall);
        World w;
        const int ref = attack(10, r.a1Fall, 0);
        ObjH& a = w.NewObjH("a", sprite, "a", 1);
        ObjH& v = w.NewObjH("v", sprite, "v", 2);
        put(a, 0, 300, &body, 0);
        put(v, 100, 300, &body, 1);
        v.hp = v.mHp = 1000;
        v.fall = r.fallBefore;
        if (r.protectedVictim) {
            // Protection needs the class lead and the attack action here, and the attacker keeps
            // its default class.
            v.classlevel = 100;
            v.ati = C::_attack;
        }
        a.aList.emplace_back(ref, &v, 0, 0, 0, 0, 0, -1);
        w.ImplementAttack(a);
        EXPECT_EQ(w.hero_victim_protect, r.protectedVictim);
        EXPECT_EQ(v.fall, r.fallAfter);
    }
}

TEST_F(Victim, DamageScaleByClassAndStory) {
    struct Row {
        const char* name;
        bool story;
        int diff;
        int victimTeam;
        double hpFraction;
        int victimClass, ownerClass;
        int damage;
    };
    // The base damage is 50. Low HP reduces it for a story hero on team 0, to 30 at 20 %, but not
    // for a story enemy. Outside the story a much higher class protects the victim by a step that
    // depends on HP and difficulty, and a much higher attacker class on easy raises the damage to
    // 65.
    const Row rows[] = {
        {"story hero at 20 % on team 0", true, 2, 0, 0.2, 0, 0, 30},
        {"story hero at 40 %", true, 2, 0, 0.4, 0, 0, 50},
        {"story enemy at 20 %", true, 2, 2, 0.2, 0, 0, 50},
        {"far stronger victim at 10 %", false, 2, 2, 0.1, 900, 0, 30},
        {"far stronger victim at 30 %", false, 2, 2, 0.3, 900, 0, 40},
        {"far stronger victim, easy, at 30 %", false, 1, 2, 0.3, 900, 0, 30},
        {"far stronger attacker, easy", false, 1, 2, 1, 0, 900, 65},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Each row sets both switches, so no row depends on the one before it.
        Global::storyMode = r.story;
        Global::diff = r.diff;
        World w;
        ObjH& a = w.NewObjH("a", sprite, "a", 1);
        ObjH& v = w.NewObjH("v", sprite, "v", r.victimTeam);
        put(a, 0, 300, &body, 0);
        put(v, 100, 300, &body, 1);
        v.mHp = 1000;
        v.hp = 1000 * r.hpFraction;
        v.classlevel = r.victimClass;
        a.classlevel = r.ownerClass;
        a.aList.emplace_back(a50, &v, 0, 0, 0, 0, 0, -1);
        w.ImplementAttack(a);
        EXPECT_EQ(w.hpDeducted, r.damage);
    }
}

TEST_F(Victim, KillsAndTheStoryBoss) {
    ObjH& a = attackerAt("a");
    ObjH& v = victimAt();
    v.hp = 10;
    v.g0 = 1;
    v.brkin0 = 0;
    // A guarded hit does a tenth, so 500 leaves 50, enough to kill at 10 HP through the guard. The
    // raised value also stays for the boss hits below.
    atk(a50).hp = 500;  // guarded: 50
    hit(a, v, a50);
    EXPECT_EQ(v.hp, 0);
    EXPECT_EQ(v.fall, World::fallUpLim);
    EXPECT_EQ(v.brkin, World::brkStart);
    EXPECT_EQ(world.victimG, 0);  // the reaction treats the killing blow as unguarded

    Storys::StoryObj record;
    // The group number indexes grpForBoss, where entry 2 is the one set to true. That makes this
    // character a boss who is kept at 1 HP.
    record.grp = 2;
    world.grpForBoss = {false, false, true, false, false, false};
    ObjH& boss = man("boss", 100, 300, 2, &body, 1);
    boss.storyO = &record;
    boss.hp = 10;
    // The log is shared, so it is emptied first and the count covers these two hits alone.
    Data::G::gameLogs.clear();
    hit(a, boss, a50);
    EXPECT_EQ(boss.hp, 1);
    EXPECT_TRUE(boss.lhw);
    EXPECT_FALSE(boss.outerBound);
    hit(a, boss, a50);
    EXPECT_EQ(boss.hp, 1);
    EXPECT_EQ(Data::G::gameLogs.size(), 1U);  // the near-death line is given once

    // On team 0 the same boss falls to a computer attacker.
    boss.team = 0;
    boss.hp = 10;
    hit(a, boss, a50);
    EXPECT_EQ(boss.hp, 0);
}

TEST_F(Victim, GuardedHitMeetingASuperAttackOnlyStuns) {
    // Kept as the game has it: the victim's stun becomes a1.stun capped at 2 (not a1.stun - 1).
    const int super = attack(50, 500, 0);
    atk(a50).stun = 6;
    ObjH& a = attackerAt("a");
    ObjH& v = victimAt();
    v.g0 = 1;
    hit(a, v, a50, super);
    EXPECT_EQ(v.stun, 2);
    EXPECT_EQ(v.hp, 1000);
    EXPECT_EQ(v.brk, 0);
}

TEST_F(Victim, VerticalPushByKnockDown) {
    struct Row {
        int fallBefore;
        int a1Fall;
        int vyAfter;
        bool fallActions = true;
    };
    // evy -30. Lifted from fall 180 on (the reaction still counts exactly 180 as a light hit); the
    // fall counter is raised by the hit first. A figure without fall actions is never lifted.
    const Row rows[] = {{0, 60, 0}, {120, 60, -30}, {179, 1, -30}, {100, 60, 0}, {120, 60, 0, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.fallBefore);
        World w;
        const int ref = attack(10, r.a1Fall, 0);
        atk(ref).vy = -30;
        ObjH& a = w.NewObjH("a", sprite, "a", 1);
        ObjH& v = w.NewObjH("v", sprite, "v", 2);
        put(a, 0, 300, &body, 0);
        put(v, 100, 300, &body, 1);
        v.hp = v.mHp = 1000;
        // The sum after the hit decides: 120 + 60 = 180 and 179 + 1 = 180 both lift, while 100 +
        // 60 = 160 does not.
        v.fall = r.fallBefore;
        v.have_fall_action = r.fallActions;
        a.aList.emplace_back(ref, &v, 0, 0, 0, 0, 0, -1);
        w.ImplementAttack(a);
        EXPECT_EQ(v.vy, r.vyAfter);
    }
}

TEST_F(Victim, DepthPushBeyondTheDeadZone) {
    struct Row {
        int dz;
        bool mounted;
        double vz;
    };
    // The push follows the side on which the victim stands. On foot a depth difference of 15 is
    // still inside the dead zone and 25 is outside, while for a mounted attacker 15 is already
    // enough.
    const Row rows[] = {{15, false, 0}, {25, false, 8}, {-25, false, -8}, {15, true, 8}, {-15, true, -8}};
    const int ref = attack(10, 10, 0);
    atk(ref).vz = 8;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.dz);
        World w;
        ObjH& a = w.NewObjH("a", sprite, "a", 1);
        ObjH& v = w.NewObjH("v", sprite, "v", 2);
        ObjH& horse = w.NewObjH("h", sprite, "h", 1);
        put(a, 0, 300, &body, 0);
        put(v, 100, 300 + r.dz, &body, 1);
        v.hp = v.mHp = 1000;
        // The horse exists in every row, so riding it is the difference being tested.
        if (r.mounted) a.rid = &horse;
        a.aList.emplace_back(ref, &v, 0, 0, 0, 0, 0, -1);
        w.ImplementAttack(a);
        EXPECT_EQ(v.vz, r.vz);
    }
}

TEST_F(Victim, DrainAndCardRules) {
    Global::has_drain_effect = true;
    Global::enemy_drain_blood = true;
    ObjH& enemy = attackerAt("e", 1);
    // Half of the maximum HP leaves room for the gain to show.
    enemy.hp = 500;
    ObjH& hero = victimAt(0);
    hero.con = 0;
    hit(enemy, hero, a50);
    EXPECT_EQ(enemy.hp, 550);  // 1000 / 500 * 50 * 0.5

    // The enemy drain is switched off so that the second half tests the player's own gain, which
    // is a fifth of the scaled damage: 2 * 50 / 5 = 20.
    Global::enemy_drain_blood = false;
    Global::player_hp_lose_if_no_hit_for_7s = true;
    Global::gamesetup_card = C::card_16;
    ObjH& player = man("p", 0, 300, 0, &body, 0);
    player.con = 0;
    player.hp = 500;
    ObjH& foe = man("f", 100, 300, 1, &body, 1);
    hit(player, foe, a50);
    EXPECT_EQ(Global::time_count, 231);
    EXPECT_EQ(player.hp, 520);  // 1000 / 500 * 50 / 5
}

}  // namespace
}  // namespace combat_test

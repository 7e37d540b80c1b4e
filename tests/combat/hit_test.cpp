// Hit application: the order of an attacker's queued hits, the filters, the knock-back vector and
// direction, the guard value, the wear of attacking items and blasts turned back, the already-hit
// bookkeeping and a charging attacker's bounce.
#include <cmath>
#include <limits>

#include "Data/Action.h"
#include "combat/CombatFixture.h"

namespace combat_test {
namespace {

// Queue entries are written by hand, so the spans in x1 and x2 need not match where the objects
// stand; ImplementAttack orders, filters and applies them. Results are read from aedList, from the
// victims, and from the World fields that still hold the last hit's context after the call.
class Hit : public CombatTest {
  protected:
    void SetUp() override {
        CombatTest::SetUp();
        punch = attack(50, 60, 20);
        addBody(body);
    }
    // x1 and x2 are the span along x by which hits are ordered. a2 is the attack with which the
    // victim meets the hit, and -1 means that there is none.
    static void queue(Obj& attacker, int a1, Obj& victim, int x1 = 0, int x2 = 0, int a2 = -1) {
        attacker.aList.emplace_back(a1, &victim, x1, x2, 0, 0, 0, a2);
    }
    int punch = -1;
    Frame& body = frame();
    Frame& strike = frame();
};

TEST_F(Hit, NearestFirstAlongTheAttackersFacing) {
    for (int facing = 0; facing < 2; ++facing) {
        SCOPED_TRACE(facing);
        World w;
        ObjH& a = w.NewObjH("a", sprite, "a", 1);
        put(a, 0, 300, &strike, facing);
        ObjH& far = w.NewObjH("far", sprite, "far", 2);
        ObjH& near = w.NewObjH("near", sprite, "near", 2);
        ObjH& mid = w.NewObjH("mid", sprite, "mid", 2);
        // All stand at the same x, so the order can come from the queued spans alone. They are
        // queued far, near, mid, which is neither the expected order nor its reverse.
        for (ObjH* v : {&far, &near, &mid}) put(*v, 0, 300, &body, 0);
        if (facing == 0) {
            queue(a, punch, far, 300, 380);
            queue(a, punch, near, 100, 180);
            queue(a, punch, mid, 200, 280);
        } else {
            queue(a, punch, far, -380, -300);
            queue(a, punch, near, -180, -100);
            queue(a, punch, mid, -280, -200);
        }
        w.ImplementAttack(a);
        EXPECT_EQ(a.aedList, (std::vector<Obj*>{&near, &mid, &far}));
    }
}

// v2 is queued first, yet v1 at 100 is nearer and uses up the single place, which sets aEnd. In
// the second part a victim of weight 3 fills all three places by being recorded three times in
// aedList, so v2 is again spared.
TEST_F(Hit, AttackManyLimitsTheVictimsAndHeavyVictimsCountThrice) {
    strike.attackMany = 1;
    ObjH& a = man("a", 0, 300, 1, &strike);
    ObjH& v1 = man("v1", 100, 300, 2, &body);
    ObjH& v2 = man("v2", 200, 300, 2, &body);
    queue(a, punch, v2, 200, 280);
    queue(a, punch, v1, 100, 180);
    world.ImplementAttack(a);
    EXPECT_TRUE(a.aEnd);
    EXPECT_LT(v1.hp, 1000);
    EXPECT_EQ(v2.hp, 1000);

    Frame& three = frame();
    three.attackMany = 3;
    ObjH& b = man("b", 0, 300, 1, &three);
    ObjH& heavy = man("heavy", 100, 300, 2, &body);
    heavy.weight = 3;
    queue(b, punch, heavy, 100, 180);
    queue(b, punch, v2, 200, 280);
    world.ImplementAttack(b);
    EXPECT_EQ(b.aedList.size(), 3U);
    EXPECT_EQ(b.aedListT, (std::vector<int>{world.clock, world.clock, world.clock}));
    EXPECT_TRUE(b.aEnd);
    EXPECT_EQ(v2.hp, 1000);
}

TEST_F(Hit, ItemOnlyAttacksPassCharactersBy) {
    const int itemOnly = attack(50, 60, 20, Attack::effectAttackItemOnly);
    ObjH& a = man("a", 0, 300, 1, &strike);
    ObjH& v = man("v", 100, 300, 2, &body);
    ObjI& blast = item("blast", 100, 300, 2, C::_itemType_blast, &body);
    queue(a, itemOnly, v);
    queue(a, itemOnly, blast);
    world.ImplementAttack(a);
    EXPECT_EQ(a.aedList, (std::vector<Obj*>{&blast}));
    EXPECT_EQ(v.hp, 1000);
}

TEST_F(Hit, KnockBackVectorDirectionAndLyingVictims) {
    struct Row {
        const char* name;
        double vx, vy, weight;
        int facing0;
        bool lying;
        double evx, evy;
        int aFacing;
    };
    // Sideways the push is divided by the weight, with 0 taken as 1, so weight 3 gives 20 / 3. The
    // vertical figures fit vy * 2 / (weight + 1): -20 at weight 1, -10 at 3 and -40 at 0. A lying
    // victim takes half of both. aFacing follows the push, so a negative vx from an attacker
    // facing right gives 1.
    const Row rows[] = {
        {"plain", 20, -20, 1, 0, false, 20, -20, 0},
        {"weight 3", 20, -20, 3, 0, false, 20.0 / 3, -10, 0},
        {"lying takes half", 20, -20, 1, 0, true, 10, -10, 0},
        {"facing left pushes left", 20, -20, 1, 1, false, -20, -20, 1},
        {"backwards attack", -20, 0, 1, 0, false, -20, 0, 1},
        {"weight 0 divides as 1", 20, -20, 0, 0, false, 20, -40, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        World w;
        const int ref = attack(10, 10, r.vx);
        atk(ref).vy = r.vy;
        ObjH& a = w.NewObjH("a", sprite, "a", 1);
        ObjH& v = w.NewObjH("v", sprite, "v", 2);
        put(a, 0, 300, &strike, r.facing0);
        put(v, 100, 300, &body, 0);
        v.hp = v.mHp = 1000;
        v.weight = r.weight;
        if (r.lying) {
            v.ati = C::_hurt;
            v.ai = C::_lie;
        }
        queue(a, ref, v);
        w.ImplementAttack(a);
        EXPECT_TRUE(std::isfinite(w.evx));
        EXPECT_DOUBLE_EQ(std::abs(w.evx), std::abs(r.evx));
        EXPECT_DOUBLE_EQ(w.evy, r.evy);
        EXPECT_EQ(w.aFacing, r.aFacing);
        EXPECT_EQ(w.victimInLieAct, r.lying);
        EXPECT_EQ(w.victimInFallAct, r.lying);
        EXPECT_DOUBLE_EQ(v.vx, r.evx);  // a victim at rest takes the push
    }
}

TEST_F(Hit, GuardValueByDirectionBreakAndClash) {
    const int strong = attack(50, 300, 20);
    atk(strong).brk = 50;
    const int weak = attack(50, 60, 20);
    const int super = attack(50, 500, 20);
    struct Row {
        const char* name;
        int victimFacing;  // the attacker stands left of the victim, facing right
        int brkin0;
        int a1, a2;
        double g;
        int backAdd;
    };
    // The victim stands to the right, so facing 1 looks at the attacker and selects g0, 2; facing
    // 0 selects g1, 0.5, with backAdd 3. A broken guard gives 0. Meeting the hit with an attack of
    // its own gives 1, but strong against weak brings that down to 0, while the super attack earns
    // the 1 even with the guard broken.
    const Row rows[] = {
        {"from the front", 1, 0, punch, -1, 2, 0},
        {"from behind", 0, 0, punch, -1, 0.5, 3},
        {"guard already broken", 1, 1, punch, -1, 0, 0},
        {"plain clash", 1, 0, punch, weak, 1, 0},
        {"strong attack through a weaker clash", 1, 0, strong, weak, 0, 0},
        {"broken guard meeting a super attack", 1, 1, punch, super, 1, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        World w;
        ObjH& a = w.NewObjH("a", sprite, "a", 1);
        ObjH& v = w.NewObjH("v", sprite, "v", 2);
        put(a, 0, 300, &strike, 0);
        put(v, 100, 300, &body, r.victimFacing);
        v.g0 = 2;
        v.g1 = 0.5;
        v.brkin0 = r.brkin0;
        v.sfxGuard = 77;
        a.aList.emplace_back(r.a1, &v, 0, 0, 0, 0, 0, r.a2);
        w.ImplementAttack(a);
        EXPECT_DOUBLE_EQ(w.victimG, r.g);
        EXPECT_EQ(w.backAdd, r.backAdd);
        if (r.g > 0) {
            EXPECT_EQ(w.sfxType, 77);
        }
    }
}

// Positive vy points down. The victim faces the attacker with g0 1, so the 30 is dropped to 0 and
// not merely reduced.
TEST_F(Hit, AGuardedHitNeverPushesDown) {
    const int down = attack(50, 60, 20);
    atk(down).vy = 30;
    ObjH& a = man("a", 0, 300, 1, &strike);
    ObjH& v = man("v", 100, 300, 2, &body, 1);
    v.g0 = 1;
    queue(a, down, v);
    world.ImplementAttack(a);
    EXPECT_EQ(world.evy, 0);
    EXPECT_EQ(v.vy, 0);
}

TEST_F(Hit, BlastWearsDownAndEndsWithItsDurability) {
    struct Row {
        int dura;
        double victimGuard;
        int duraAfter;
        bool ended;
    };
    // A hit takes duraD off: 30 - 10 leaves 20 and the blast goes on. From 10 nothing is left and
    // the attack ends, with dura at 1 after a plain hit and at 0 after a guarded one.
    const Row rows[] = {{30, 0, 20, false}, {10, 0, 1, true}, {10, 1, 0, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.dura);
        World w;
        Frame& f = frame();
        // Three places for one victim of default weight, so it is the durability and not the
        // victim limit that sets aEnd.
        f.attackMany = 3;
        ObjI& blast = w.NewObjI("blast", itemSprite, "blast", 1);
        put(blast, 0, 300, &f, 0);
        blast.ite_type = C::_itemType_blast;
        blast.useAb = true;
        blast.dura = r.dura;
        blast.duraD = 10;
        ObjH& v = w.NewObjH("v", sprite, "v", 2);
        put(v, 100, 300, &body, 1);
        v.hp = v.mHp = 1000;
        v.g0 = r.victimGuard;
        queue(blast, punch, v);
        w.ImplementAttack(blast);
        EXPECT_EQ(blast.dura, r.duraAfter);
        EXPECT_EQ(blast.aEnd, r.ended);
    }
}

TEST_F(Hit, ASuperAttackTurnsAReboundableBlastBack) {
    const int super = attack(50, 500, 20);
    Frame& f = frame();
    ObjI& blast = item("blast", 100, 300, 2, C::_itemType_blast, &f, 1);
    blast.useAb = true;
    blast.reboundable = true;
    blast.dura = 30;
    blast.duraD = 10;
    blast.vx = -30;
    blast.landY = 0;
    // The blast itself serves as a marker in the list: it must be gone afterwards, which shows
    // that the list was emptied before hero was recorded.
    blast.aedList.push_back(&blast);
    ObjH& hero = man("hero", 50, 300, 1, &body, 0);
    hero.aTeam = 1;
    blast.aList.emplace_back(punch, &hero, 0, 0, 0, 0, 0, super);
    world.ImplementAttack(blast);
    EXPECT_EQ(blast.aOwner, &hero);
    EXPECT_EQ(blast.team, 1);
    EXPECT_EQ(blast.aTeam, 1);
    EXPECT_EQ(blast.facing, 0);
    EXPECT_EQ(blast.vx, 30);
    // 100 + 2 * 30: the blast ends up further along its new direction by twice its new speed.
    EXPECT_EQ(blast.x, 160);
    EXPECT_FALSE(blast.aEnd);
    // Re-armed; this hit is then recorded as its first of the new side.
    EXPECT_EQ(blast.aedList, (std::vector<Obj*>{&hero}));
    EXPECT_EQ(blast.dura, 1);
}

TEST_F(Hit, ChargingAttackerBouncesOff) {
    Data::Action charge("charge");
    charge.special = C::_spec_reboundVx;
    ObjH& a = man("a", 0, 300, 1, &strike);
    ObjH& v = man("v", 100, 300, 2, &body, 1);
    a.a = &charge;
    a.vx = 80;
    queue(a, punch, v);
    world.ImplementAttack(a);
    // Half the speed, reversed: 80 becomes -40, together with an upward vy.
    EXPECT_EQ(a.vx, -40);
    EXPECT_EQ(a.vy, -50);

    // Holding right it keeps going, at half speed.
    ObjH& b = man("b", 0, 300, 1, &strike);
    b.a = &charge;
    b.vx = 50;
    b.pR = true;
    queue(b, punch, v);
    world.ImplementAttack(b);
    EXPECT_EQ(b.vx, 25);
    EXPECT_EQ(b.vy, -40);
}

TEST_F(Hit, AVictimAlreadyHitByAnEndedAttackEndsTheCallButClashesStillApply) {
    const int kick = attack(40);
    ObjH& a = man("a", 0, 300, 1, &strike);
    ObjH& v = man("v", 100, 300, 2, &body);
    a.aEnd = true;
    queue(a, punch, v, 100, 180);
    // The nearer entry, from 100 to 180, has no clash and ends the call, so this one with a2 set
    // isn't reached. On b the same kind of entry comes alone and is applied.
    a.aList.emplace_back(punch, &v, 200, 280, 0, 0, 0, kick);
    world.ImplementAttack(a);
    EXPECT_EQ(v.hp, 1000);
    EXPECT_TRUE(a.aedList.empty());

    ObjH& b = man("b", 0, 300, 1, &strike);
    b.aEnd = true;
    b.aList.emplace_back(punch, &v, 100, 180, 0, 0, 0, kick);
    world.ImplementAttack(b);
    EXPECT_EQ(b.aedList.size(), 1U);
}

TEST_F(Hit, TheHitContextForgetsAnObjectThatLeavesPlay) {
    ObjH& a = man("a", 0, 300, 1, &strike);
    ObjH& v = man("v", 100, 300, 2, &body);
    queue(a, punch, v);
    world.ImplementAttack(a);
    ASSERT_EQ(world.victim, &v);
    // The context outlives the call as pointers, so an object leaving play has to be taken out of
    // it or they would dangle. Removing the victim must leave the attacker in place; removing the
    // attacker must also clear aList.
    world.ClearLinksTo(v);
    EXPECT_EQ(world.victim, nullptr);
    EXPECT_EQ(world.ainfo.o, nullptr);
    EXPECT_EQ(world.attacker, &a);
    world.ClearLinksTo(a);
    EXPECT_EQ(world.attacker, nullptr);
    EXPECT_EQ(world.aList, nullptr);
}

TEST_F(Hit, DamagedQueueEntriesAreSkipped) {
    ObjH& a = man("a", 0, 300, 1, &strike);
    ObjH& v = man("v", 100, 300, 2, &body);
    // 999 names no registered attack and the next entry has no victim; both have to be stepped
    // over so that the valid third entry still lands.
    queue(a, 999, v);
    a.aList.emplace_back(punch, nullptr, 0, 0, 0, 0, 0, -1);
    queue(a, punch, v);
    world.ImplementAttack(a);
    EXPECT_EQ(a.aedList.size(), 1U);
}

}  // namespace
}  // namespace combat_test

// The attacks that touch rather than strike: potions and items picked up, catching, mounting,
// healing, hiring and the floating circle.
#include <cmath>

#include "battle_objects/BattleFixture.h"
#include "combat/CombatFixture.h"

namespace combat_test {
namespace {

// Each test puts an entry on the acting object's aList, lets ImplementAttack resolve it and reads
// the changes off both objects. The acting side can be an item or a neutral character, with the
// one that touched it as the entry's target. Links such as ite and hdr run both ways, so the
// assertions look at both ends.
class Effects : public CombatTest {
  protected:
    void SetUp() override {
        CombatTest::SetUp();
        addBody(body);
        offer = attack(0, 0, 0, Attack::effectCanBePicked);
        Global::atk_pick = attack(0, 0, 0, Attack::effectPick);
        battle_objects::SpriteBuilder b;
        // One frame serves all the actions, because the tests check which group and action a
        // character ends up in and not how it looks. A pick-up, for example, is expected to end in
        // _hea and _picked_item.
        Frame& f = b.frame();
        b.action(C::_nor, C::_basic, C::_stand, &f, "stand");
        b.action(C::_nor, C::_hurt, C::_getup, &f, "getup");
        b.action(C::_cat, C::_basic, C::_stand, &f, "catch stand");
        b.action(C::_hea, C::_basic, C::_picked_item, &f, "picked");
        b.action(C::_rid, C::_basic, C::_stand, &f, "ride stand");
        b.action(C::_rid, C::_basic, C::_rid_get_on, &f, "get on");
        b.action(C::_rid, C::_basic, C::_basic_catch, &f, "ride catch");
        full = b.spt;
    }
    ObjI& potion(int kind, int dura) {
        ObjI& p = item("potion", 100, 300, -1, C::_itemType_potion, &body);
        p.sfxGuard = kind;
        p.dura = dura;
        return p;
    }
    // hp, mHp and mHpRed start equal, so a potion has nothing to restore until a test lowers hp. A
    // con of 0 stands for a player, the default -1 for a computer character.
    ObjH& fullMan(const std::string& id, int team, int con = -1) {
        ObjH& h = world.NewObjH(id, full, id, team, con);
        put(h, 100, 300, &body, 0);
        h.hp = h.mHp = h.mHpRed = 1000;
        return h;
    }
    // The potion offers itself to the toucher; the pick, when queued, is applied too.
    void touch(ObjI& item, ObjH& toucher) {
        // The item is the attacker here and the toucher its target. Resolving the offer puts an
        // atk_pick entry on the taker's own list, and drinking happens when that list is resolved
        // in turn.
        item.aList.emplace_back(offer, &toucher, 0, 0, 0, 0, 0, -1);
        world.ImplementAttack(item);
        item.aList.clear();
    }
    Frame& body = frame();
    int offer = -1;
    std::shared_ptr<Spt> full;
};

TEST_F(Effects, HpPotionIsTakenOnlyWhenItHelps) {
    ObjI& p = potion(C::_potion_HP, 60);
    ObjH& hero = fullMan("hero", 0, 0);
    touch(p, hero);
    EXPECT_TRUE(hero.aList.empty());  // full HP: left on the ground

    hero.hp = 500;
    touch(p, hero);
    ASSERT_EQ(hero.aList.size(), 1U);
    EXPECT_EQ(hero.aList[0].a1, Global::atk_pick);
    EXPECT_EQ(hero.aList[0].o, &p);

    ObjH& soldier = fullMan("s", 1);
    soldier.hp = 100;
    touch(p, soldier);
    EXPECT_TRUE(soldier.aList.empty());  // computer characters leave potions alone

    // A horse carrying a player touches it: the rider takes it.
    ObjH& horse = fullMan("horse", 0);
    ObjH& rider = fullMan("rider", 0, 0);
    rider.hp = 400;
    horse.rod = &rider;
    touch(p, horse);
    EXPECT_TRUE(horse.aList.empty());
    EXPECT_EQ(rider.aList.size(), 1U);
}

// With 60 left, health jumps from 500 to 570 and another 25 goes into hp_add; with 20 left nothing
// is immediate and all 20 goes into hp_add. The MP potion takes mp from 0 to the full 300, puts
// its 90 into mpu and leaves health alone.
TEST_F(Effects, PotionStrengths) {
    struct Row {
        int kind, dura;
        double hp;
        int hpAdd;
        double mp;
        int mpu;
    };
    const Row rows[] = {
        {C::_potion_HP, 60, 570, 25, 0, 0},
        {C::_potion_HP, 20, 500, 20, 0, 0},
        {C::_potion_MP, 90, 500, 0, 300, 90},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.dura);
        World w;
        ObjI& p = w.NewObjI("p", itemSprite, "p", -1);
        p.ite_type = C::_itemType_potion;
        p.sfxGuard = r.kind;
        p.dura = r.dura;
        ObjH& hero = w.NewObjH("hero", full, "hero", 0, 0);
        hero.hp = 500;
        hero.mHp = hero.mHpRed = 1000;
        hero.mp = 0;
        hero.mMp = 300;
        hero.aList.emplace_back(Global::atk_pick, &p, 0, 0, 0, 0, 0, -1);
        w.ImplementAttack(hero);
        EXPECT_DOUBLE_EQ(hero.hp, r.hp);
        EXPECT_EQ(hero.hp_add, r.hpAdd);
        EXPECT_DOUBLE_EQ(hero.mp, r.mp);
        EXPECT_EQ(hero.mpu, r.mpu);
        EXPECT_EQ(p.dura, 0);
        EXPECT_EQ(p.repair, 1);
        EXPECT_EQ(hero.ite, nullptr);  // drunk, not carried
    }
}

// It is the ImplementAttack(a) call between the two touches that empties the potion; the first
// touch only queues the pick. b has the same 500 health as a, so its health can't be why it gets
// nothing.
TEST_F(Effects, AUsedPotionServesNoSecondTaker) {
    ObjI& p = potion(C::_potion_HP, 60);
    ObjH& a = fullMan("a", 0, 0);
    ObjH& b = fullMan("b", 0, 0);
    a.hp = b.hp = 500;
    touch(p, a);
    world.ImplementAttack(a);
    touch(p, b);
    EXPECT_TRUE(b.aList.empty());
}

TEST_F(Effects, PickingUpAWeapon) {
    ObjI& sword = item("sword", 100, 300, -1, C::_itemType_weapon, &body);
    ObjI& old = item("old", 100, 300, -1, C::_itemType_weapon, &body);
    ObjH& hero = fullMan("hero", 0, 0);
    // ite and hdr are two ends of one link and are set together. The pick must also clear old.hdr,
    // or the replaced weapon would still name hero as its holder.
    hero.ite = &old;
    old.hdr = &hero;
    hero.str = 2;
    hero.brk0 = 5;
    hero.brk = 40;
    hero.brkin = 9;
    hero.aList.emplace_back(Global::atk_pick, &sword, 0, 0, 0, 0, 0, -1);
    world.ImplementAttack(hero);
    EXPECT_EQ(hero.ite, &sword);
    EXPECT_EQ(sword.hdr, &hero);
    EXPECT_EQ(old.hdr, nullptr);
    EXPECT_EQ(sword.str, 2);
    EXPECT_EQ(hero.brk, 5);
    EXPECT_EQ(hero.brkin, 0);
    EXPECT_EQ(hero.agi, C::_hea);
    EXPECT_EQ(hero.ai, C::_picked_item);
}

TEST_F(Effects, CatchLinksBothAndFreezesThem) {
    Global::atk_catch = attack(0, 0, 0, Attack::effectCatch);
    ObjH& c = fullMan("c", 1);
    ObjH& v = fullMan("v", 2);
    v.have_fall_action = true;
    v.fall = 100;
    v.useAb = true;
    c.aList.emplace_back(Global::atk_catch, &v, 0, 0, 0, 0, 0, -1);
    world.ImplementAttack(c);
    EXPECT_EQ(c.cat, &v);
    EXPECT_EQ(v.cau, &c);
    EXPECT_EQ(c.agi, C::_cat);
    // The freeze is kept in a different field on each side: stun for the victim, selfStun for the
    // catcher.
    EXPECT_EQ(v.stun, 2);
    EXPECT_EQ(c.selfStun, 2);
    EXPECT_EQ(v.fall, 0);
    EXPECT_EQ(v.brkin, World::brkStart3);
    EXPECT_FALSE(v.useAb);
}

TEST_F(Effects, MountingFromAJumpLandsInTheRidingStance) {
    Global::atk_ride = attack(0, 0, 0, Attack::effectRide);
    // Positive vy is downward. At 8, above the 5 compared with below, the rider goes straight to
    // _stand; at 0 it starts with _rid_get_on.
    for (double vy : {8.0, 0.0}) {
        SCOPED_TRACE(vy);
        World w;
        ObjH& r = w.NewObjH("r", full, "r", 1);
        ObjH& m = w.NewObjH("m", full, "m", -1);
        r.vy = vy;
        r.facing = 1;
        r.str = 1.5;
        r.aList.emplace_back(Global::atk_ride, &m, 0, 0, 0, 0, 0, -1);
        w.ImplementAttack(r);
        EXPECT_EQ(r.agi, C::_rid);
        EXPECT_EQ(r.ai, vy > 5 ? C::_stand : C::_rid_get_on);
        EXPECT_EQ(r.rid, &m);
        EXPECT_EQ(m.rod, &r);
        EXPECT_EQ(m.facing, 1);
        EXPECT_EQ(m.team, 1);
        EXPECT_EQ(m.aTeam, 1);
        EXPECT_EQ(m.str, 1.5);
        EXPECT_EQ(m.ai, C::_getup);
    }
}

TEST_F(Effects, HealTopsUpToTheTargetOrGivesMp) {
    const int heal = attack(40, 80, 0, Attack::effectHeal);
    struct Row {
        const char* name;
        double hp, mHpRed;
        int hpAdd;
    };
    // The target lies at 800, which is 80 per cent of the 1000 in mHpRed: from 799 just 1 is
    // added, from 100 the full 40. With mHpRed 0 a division by it would not be finite, which is
    // why hp is also checked for infinity and NaN.
    const Row rows[] = {
        {"just under the target", 799, 1000, 1},
        {"far under the target", 100, 1000, 40},
        {"no regeneration base", -10, 0, 40},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        World w;
        ObjI& spell = w.NewObjI("spell", itemSprite, "spell", 1);
        ObjH& v = w.NewObjH("v", full, "v", 1);
        ObjH& caster = w.NewObjH("caster", full, "caster", 1);
        spell.brkOwn = &caster;
        v.hp = r.hp;
        v.mHp = 1000;
        v.mHpRed = r.mHpRed;
        spell.aList.emplace_back(heal, &v, 0, 0, 0, 0, 0, -1);
        w.ImplementAttack(spell);
        EXPECT_EQ(v.hp_add, r.hpAdd);
        EXPECT_TRUE(std::isfinite(v.hp));
        EXPECT_EQ(spell.aedList, (std::vector<Obj*>{&v}));
        // The time stored beside the victim lies 40 ticks ahead, whereas an ordinary hit stores
        // the current clock.
        EXPECT_EQ(spell.aedListT, (std::vector<int>{w.clock + 40}));
    }

    // At the target: MP instead, for the caster itself and the caster's clones.
    ObjI& spell = item("spell", 0, 300, 1, C::_itemType_effect);
    ObjH& caster = fullMan("caster", 1);
    ObjH& clone = fullMan("clone", 1);
    // cloneParent is what ties the clone to the caster. Both are at 1000 health, past the target,
    // so the heal turns into MP: 60 for the caster and 100 for the clone.
    clone.cloneParent = &caster;
    spell.brkOwn = &caster;
    spell.aList.emplace_back(heal, &caster, 0, 0, 0, 0, 0, -1);
    spell.aList.emplace_back(heal, &clone, 0, 0, 0, 0, 0, -1);
    world.ImplementAttack(spell);
    EXPECT_EQ(caster.mp_add, 60);
    EXPECT_EQ(clone.mp_add, 100);
    EXPECT_EQ(caster.hp_add, 0);
}

TEST_F(Effects, FloatingCircleLiftsTheFirstVictimsOfItsFrame) {
    const int lift = attack(40, 0, 0, Attack::effectOmbrelCircle);
    Frame& f = frame();
    f.attackMany = 3;
    ObjI& circle = item("circle", 0, 300, 1, C::_itemType_effect, &f);
    circle.dura = 10;
    circle.duraD = 4;
    ObjH& a = fullMan("a", 2);
    ObjH& b = fullMan("b", 2);
    ObjH& c = fullMan("c", 2);
    ObjH& floating = fullMan("floating", 2);
    floating.float_ = 10;
    // floating has the lowest x1 and takes the first of the three places allowed by attackMany,
    // although it is neither lifted nor hurt. a and b fill the other two.
    circle.aList.emplace_back(lift, &floating, 0, 0, 0, 0, 0, -1);
    circle.aList.emplace_back(lift, &a, 1, 1, 0, 0, 0, -1);
    circle.aList.emplace_back(lift, &b, 2, 2, 0, 0, 0, -1);
    circle.aList.emplace_back(lift, &c, 3, 3, 0, 0, 0, -1);
    a.vx = 30;
    world.ImplementAttack(circle);
    EXPECT_EQ(floating.hp, 1000);
    EXPECT_EQ(a.float_, 75);
    EXPECT_EQ(a.vx, 10);
    EXPECT_EQ(a.vy, -50);
    EXPECT_EQ(a.hp, 960);
    EXPECT_EQ(a.hsd, 100);
    EXPECT_EQ(b.float_, 75);
    EXPECT_EQ(c.float_, 0);  // the fourth of the frame's hits
    // a and b cost duraD each, 10 - 4 - 4 = 2; floating costs nothing.
    EXPECT_EQ(circle.dura, 2);
}

TEST_F(Effects, HiringRevealsTheCommandButtonOnce) {
    const int hire = attack(0, 0, 0, Attack::effectBeHired);
    // Data::G keeps its values between rounds. The first hire shows the button and starts the
    // counter at 60; the second finds it already shown and must leave the counter alone.
    for (int round = 0; round < 2; ++round) {
        ObjH& neutral = fullMan("n" + std::to_string(round), 3);
        ObjH& player = fullMan("p" + std::to_string(round), 0, 0);
        neutral.aList.emplace_back(hire, &player, 0, 0, 0, 0, 0, -1);
        world.ImplementAttack(neutral);
        EXPECT_EQ(neutral.team, 0);
        EXPECT_EQ(neutral.aTeam, 0);
        EXPECT_EQ(neutral.commanderObj, &player);
        EXPECT_EQ(neutral.LabelBig, 40);
        EXPECT_FALSE(Data::G::keyC_hide);
        EXPECT_EQ(Data::G::keyC_counter, round == 0 ? 60 : 42);
        // 42 is a marker: had the second hire restarted the counter, it would read 60.
        Data::G::keyC_counter = 42;
    }
}

}  // namespace
}  // namespace combat_test

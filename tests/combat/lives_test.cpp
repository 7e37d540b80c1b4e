// Extra lives of the story characters waiting to be hired, and the puppet potions.
#include "Data/HeroRecord.h"
#include "Storys/StoryObj.h"
#include "battle_objects/BattleFixture.h"
#include "combat/CombatFixture.h"

namespace combat_test {
namespace {

// These tests build a small side by hand, call the world's life and potion methods directly, and
// compare lives, HP and the effect object left in world.tobje. Members are linked to a story
// record by pointer, so changing a record changes each character that points to it. Characters
// start with no lives and with HP far below the maximum, which makes a gain or a heal visible.
class Lives : public CombatTest {
  protected:
    void SetUp() override {
        CombatTest::SetUp();
        // The four effect frames get different numbers so that world.tobje->fi tells which effect
        // was shown.
        World::plusoneF = 11;
        World::plusthreeF = 13;
        World::plusfiveF = 15;
        World::magicF = 20;
        hireable.toHire = true;
    }
    // A character of the side in the depth list.
    ObjH& member(const std::string& id, int team, Storys::StoryObj* record,
                 const std::string& spriteId = "x") {
        // The tests need a separate sprite per member: one test marks a single sprite as a
        // soldier's and gives another its own id, and neither may reach the rest.
        auto s = battle_objects::standardSprite();
        s->id = spriteId;
        ObjH& h = world.NewObjH(id, s, id, team);
        h.storyO = record;
        h.hp = 100;
        h.mHp = h.mHpRed = 1000;
        world.objZ.push_back(&h);
        return h;
    }
    Storys::StoryObj hireable;
    Storys::StoryObj plain;
};

TEST_F(Lives, LivesAfterADeathByKindOfCharacter) {
    // The key matches the sprite id of "own", not its character id. That character goes from 5 to
    // 6, while a stranger gains 3 and a soldier 5 on a starting count of one.
    Global::pow.set("mine", std::make_shared<Data::HeroRecord>());
    ObjH& stranger = member("stranger", 0, &hireable);
    ObjH& own = member("own", 0, &hireable, "mine");
    ObjH& soldier = member("soldier", 0, &hireable);
    soldier.spt->isSoldier = true;
    ObjH& notHired = member("plain", 0, &plain);
    ObjH& noRecord = member("none", 0, nullptr);
    ObjH& enemy = member("enemy", 1, &hireable);
    own.horseLife = 5;
    world.PlusLifesAfterDead(0);
    EXPECT_EQ(stranger.horseLife, 4);  // no lives yet counts as one
    EXPECT_EQ(own.horseLife, 6);
    EXPECT_EQ(soldier.horseLife, 6);
    EXPECT_EQ(notHired.horseLife, 0);
    EXPECT_EQ(noRecord.horseLife, 0);
    EXPECT_EQ(enemy.horseLife, 0);
}

TEST_F(Lives, ThirtyAtMostWithAFullHealInstead) {
    ObjH& c = member("c", 0, &hireable);
    // A stranger's gain of 3 just reaches 30 here, so HP stays at 100. The second call finds no
    // room left and fills HP to 1000 instead.
    c.horseLife = 27;
    world.PlusLifesAfterDead(0);
    EXPECT_EQ(c.horseLife, 30);
    EXPECT_EQ(c.hp, 100);
    ASSERT_NE(world.tobje, nullptr);
    EXPECT_EQ(world.tobje->fi, World::plusthreeF);
    world.PlusLifesAfterDead(0);
    EXPECT_EQ(c.horseLife, 30);
    EXPECT_EQ(c.hp, 1000);
    EXPECT_EQ(world.tobje->fi, World::magicF);
}

TEST_F(Lives, PuppetPotions) {
    ObjH& c = member("c", 0, &hireable);
    // With no potion the gain is one: no lives counts as one, so the result is 2. A potion adds
    // its dura, 2 + 5 = 7.
    world.GetPotionPuppet(nullptr, 0);
    EXPECT_EQ(c.horseLife, 2);
    ObjI& strong = world.NewObjI("p", itemSprite, "p", -1);
    strong.dura = 5;
    world.GetPotionPuppet(&strong, 0);
    EXPECT_EQ(c.horseLife, 7);
    EXPECT_EQ(world.tobje->fi, World::plusoneF);
}

TEST_F(Lives, PuppetHealthPotionHealsComputerCharactersOnly) {
    ObjH& c = member("c", 0, nullptr);
    ObjH& player = member("p", 0, nullptr);
    player.con = 0;
    ObjH& clone = member("clone", 0, nullptr);
    clone.cloneParent = &c;
    ObjI& weak = world.NewObjI("w", itemSprite, "w", -1);
    weak.dura = 25;
    world.GetPotionPuppetHp(weak, 0);
    EXPECT_EQ(c.hp_add, 25);
    EXPECT_EQ(c.hp, 100);
    ObjI& strong = world.NewObjI("s", itemSprite, "s", -1);
    // hp_add stops at 50. From 25, a dura of 40 would give 65, and the 15 left over become HP at
    // once, scaled by maximum HP / 500: 100 + 30 = 130.
    strong.dura = 40;
    world.GetPotionPuppetHp(strong, 0);
    EXPECT_EQ(c.hp, 130);  // 15 * 1000 / 500
    EXPECT_EQ(c.hp_add, 50);
    EXPECT_EQ(player.hp_add, 0);
    EXPECT_EQ(clone.hp_add, 0);
}

TEST_F(Lives, AFirstLifeInMissionPlayBringsTheCharacterIntoView) {
    struct Row {
        const char* name;
        int mode;
        double sclX, sclX2;
        int left;
        int ix;
        int ixAfter;
    };
    const Row rows[] = {
        {"far right", C::mode_mission, 1000, 1960, 0, 5000, 1600},
        {"far right of a narrow view", C::mode_training, 1000, 1400, 0, 5000, 1200},
        {"already in view", C::mode_mission, 1000, 1960, 0, 1500, 1500},
        {"beyond the left bound", C::mode_mission, 0, 960, 300, 100, 500},
        {"story play stays put", C::mode_story, 1000, 1960, 0, 5000, 5000},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Global::playing_mode = r.mode;
        // A fresh world per row gives a character without lives, so each row tests a first life.
        World w;
        ObjH& c = w.NewObjH("c", sprite, "c", 0);
        c.storyO = &hireable;
        w.objZ.push_back(&c);
        w.sclX = r.sclX;
        w.sclX2 = r.sclX2;
        w.left = r.left;
        c.ix = r.ix;
        c.x = r.ix;
        w.PlusLifesAfterDead(0);
        EXPECT_EQ(c.ix, r.ixAfter);
        EXPECT_EQ(c.x, r.ixAfter);
        if (r.mode != C::mode_story) {
            EXPECT_GE(c.ix, r.left + 200);
            // A character brought in from beyond the right edge must land strictly between both
            // edges, even in the view that is just 400 wide.
            if (r.ix > r.sclX2) {
                EXPECT_GT(c.x, r.sclX);
                EXPECT_LT(c.x, r.sclX2);
            }
        }
    }
}

}  // namespace
}  // namespace combat_test

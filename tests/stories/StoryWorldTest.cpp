// Story staging in the world: story objects and drama actors placed, groups and bosses counted,
// the cast put away for a drama and brought back, the drama keys and presses.
#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Data/Bg.h"
#include "Game/characters/ObjH.h"
#include "Game/items/ObjI.h"
#include "NetworkData/ManList.h"
#include "Storys/Story.h"
#include "battle_objects/BattleFixture.h"
#include "rt/input/KeyboardEvent.h"
#include "rt/value/Xml.h"

namespace battle_objects {
namespace {

using Storys::DramaObj;
using Storys::StoryObj;

// Builds the smallest sprite these tests can stage: standing, kneeling, riding, falling and lying.
// The fall and the lying action share one frame. The result is a shared pointer, so the sprite
// outlives the local builder.
std::shared_ptr<Spt> storySprite(const std::string& id, int type = Spt::HUMAN, bool soldier = false) {
    SpriteBuilder s(id + "_name");
    Frame& stand = s.frame();
    Frame& kneel = s.frame();
    Frame& ride = s.frame();
    Frame& lie = s.frame(-1, true, 12);
    s.action(C::_nor, C::_basic, C::_stand, &stand, "Stand");
    s.action(C::_nor, C::_basic, C::_kneel, &kneel, "kneel");
    s.action(C::_nor, C::_hurt, C::_fall1, &lie, "fall1");
    s.action(C::_nor, C::_hurt, C::_lie, &lie, "lie");
    s.action(C::_rid, C::_basic, C::_stand, &ride, "ride");
    // The id is what the tests compare and use as the key in sptHash. The name given to the
    // builder differs from it.
    s.spt->id = id;
    s.spt->type = type;
    s.spt->mHp = 500;
    s.spt->isSoldier = soldier;
    return s.spt;
}

// One item sprite with three action groups, each a different item. A drama actor picks its group
// by name through ite, and letter case does not matter: Stone finds STONE and lantern finds
// LANTERN, group 1.
std::shared_ptr<Spt> itemSprite() {
    SpriteBuilder s("item");
    Frame& f = s.frame();
    for (int g = 0; g < 3; ++g) s.action(g, C::_basic, 2, &f, "held");
    s.spt->actionGroup[0]->name = "STONE";
    s.spt->actionGroup[1]->name = "LANTERN";
    s.spt->actionGroup[2]->name = "POTION";
    s.spt->id = "item";
    s.spt->type = Spt::ITEM;
    return s.spt;
}

// A record for AddStoryObj with its candidate sprites in order of preference. A bossGrp of -1
// means that the record depends on no boss group. The world keeps the address of the record it
// places, so a test must hold the record in a variable that lives as long as the character.
StoryObj Rec(std::vector<std::string> ids, int grp = 0, int bossGrp = -1) {
    StoryObj r;
    r.id = std::move(ids);
    r.grp = grp;
    r.bossGrp = bossGrp;
    r.x = 500;
    r.z = 300;
    return r;
}

class StoryWorld : public BattleTest {
  protected:
    void SetUp() override {
        BattleTest::SetUp();
        // The tables in Data::Global and Data::G are shared by the whole test program. They are
        // emptied before each test as well as after it, so entries left by other tests cannot
        // change which sprite is chosen.
        clear();
        world.left = 0;
        world.right = 3000;
        world.sclX = 0;
        world.sclX2 = 960;
        world.bg = std::make_shared<Data::Bg>();
        world.bg->topY2 = 100;
        world.bg->botY2 = 700;
        for (const char* id : {"keeper", "ferry", "smith", "mule"})
            Data::Global::sptHash[id] = storySprite(id, std::string(id) == "mule" ? Spt::HORSE : Spt::HUMAN);
        // The one soldier among the sprites, which KillSoldiersObj has to tell apart from hired
        // heroes.
        Data::Global::sptHash["pike"] = storySprite("pike", Spt::HUMAN, true);
        Data::Global::sptHash["item"] = itemSprite();
    }
    void TearDown() override {
        clear();
        BattleTest::TearDown();
    }
    static void clear() {
        Data::Global::sptHash.clear();
        Data::Global::manlist.clear();
        Data::Global::pow = {};
        Data::Global::r.clear();
        Data::Global::rp = 0;
        Data::G::keyC_hide = false;
        Data::G::keyC_counter = 0;
    }
    // Creates a character straight in the world, without a story record. A con of -1 makes it
    // computer-controlled, and a con of 0 or more a player's. Both hp values are set to 500, so
    // the numbers in the tests do not depend on how creation fills them.
    ObjH& Make(const std::string& sprite, int team, int con = -1) {
        ObjH* c = world.CreateObjH(sprite, team, con, -1, 100, 300, 0, "");
        EXPECT_NE(c, nullptr);
        c->mHp = 500;
        c->hp = 500;
        return *c;
    }
    // Gives the sprite id of what AddStoryObj appended to objZ, or an empty string if the list did
    // not grow. A placed character stays in the world, so repeated calls in one test build on each
    // other.
    std::string PlacedSprite(StoryObj& rec) {
        const std::size_t before = world.objZ.size();
        world.AddStoryObj(rec);
        if (world.objZ.size() == before) return "";
        return world.objZ.back()->spt->id;
    }
    // Lists are compared by id rather than by pointer, which makes a wrong order readable in the
    // failure message.
    std::vector<std::string> Ids(const std::vector<Obj*>& list) {
        std::vector<std::string> out;
        for (const Obj* o : list) out.push_back(o->id);
        return out;
    }
    // The code is put into world.kc as well as into the event, while Shift travels only in the
    // event.
    void Key(int code, bool shift = false) {
        world.kc = code;
        rt::KeyboardEvent e(rt::KeyboardEvent::KEY_DOWN, code);
        e.shiftKey = shift;
        world.DramaControl(e);
    }
};

TEST_F(StoryWorld, ChoosesTheFirstCandidateNotAlreadyFighting) {
    StoryObj rec = Rec({"keeper", "ferry", "smith"});
    EXPECT_EQ(PlacedSprite(rec), "keeper");

    Make("keeper", 0);
    EXPECT_EQ(PlacedSprite(rec), "ferry");
    Make("ferry", 0);
    EXPECT_EQ(PlacedSprite(rec), "smith");
    Make("smith", 0);
    // With all three on the player's side the last candidate is taken although it is present, so a
    // record with known sprites is still placed.
    EXPECT_EQ(PlacedSprite(rec), "smith");  // the last one in any case
}

TEST_F(StoryWorld, BossesOfTheBarAndPlayersHeroesArePresent) {
    // An enemy of a boss group of the bar counts as present too; a player's hero that is down does not.
    world.grpForBoss = {false, false, true, false, false, false};
    // Group 2 is the one marked true in grpForBoss, so this enemy keeper blocks the candidate
    // keeper.
    StoryObj boss = Rec({"keeper"}, 2);
    world.AddStoryObj(boss);
    auto slot = std::make_shared<NetworkData::ManList>();
    slot->exist = true;
    slot->team = 0;
    ObjH& hero = Make("ferry", 0);
    // The hero is taken out of both lists, so ferry can count as present only through the slot's
    // mlo pointer below.
    world.RemoveObjFromObjAndObjZ(hero, -1);
    slot->mlo = &hero;
    Data::Global::manlist = {slot};
    StoryObj rec2 = Rec({"keeper", "ferry", "smith"});
    // keeper is blocked by the boss and ferry by the hero, which leaves smith.
    EXPECT_EQ(PlacedSprite(rec2), "smith");
    // A running dieCounter marks the hero as down, so ferry becomes free again even though mlo
    // still points at it.
    hero.dieCounter = 5;
    EXPECT_EQ(PlacedSprite(rec2), "ferry");
}

TEST_F(StoryWorld, PlacesNothingForAGoneBossGroupOrAnUnknownSprite) {
    rt::Log::Capture cap;
    // Group 3 is not alive, so the record is skipped until grpAlive[3] is set further down.
    StoryObj dependent = Rec({"keeper"}, 0, 3);
    EXPECT_EQ(PlacedSprite(dependent), "");
    // There are six groups, 0 to 5. A number past the end is treated like a group that is gone.
    StoryObj outOfRange = Rec({"keeper"}, 0, 9);
    EXPECT_EQ(PlacedSprite(outOfRange), "");
    // The first candidate not present is chosen before its sprite is looked up. An unknown name
    // therefore places nothing and does not fall through to keeper.
    StoryObj unknown = Rec({"nobody", "keeper"});
    EXPECT_EQ(PlacedSprite(unknown), "");
    EXPECT_EQ(cap.lines().back(), "Error! 2093152 Sprite: 'nobody' undefined.");
    StoryObj empty;
    EXPECT_EQ(PlacedSprite(empty), "");

    world.grpAlive[3] = true;
    EXPECT_EQ(PlacedSprite(dependent), "keeper");
    // Placing a character marks its own group alive at once, without waiting for CheckEnemyAlive.
    EXPECT_TRUE(world.grpAlive[0]);
    // The character points at the caller's record itself, not at a copy, so the record must
    // outlive it.
    EXPECT_EQ(world.objZ.back()->storyO, &dependent);
    EXPECT_EQ(world.objZ.back()->team, 1);
}

TEST_F(StoryWorld, ReusesAWaitingCharacterUnderItsOldId) {
    ObjH& old = Make("smith", 1);
    const std::string oldId = old.id;
    // Moves the character to the list of those waiting for reuse. AddStoryObj takes it from there,
    // so the registry does not grow.
    world.AddObjToObjRecy(old);
    const std::size_t made = world.registry().size();
    StoryObj rec = Rec({"keeper"}, 4);
    world.AddStoryObj(rec);
    EXPECT_EQ(world.registry().size(), made);
    EXPECT_TRUE(world.objRecy.empty());
    ASSERT_EQ(world.objZ.size(), 1u);
    EXPECT_EQ(world.objZ[0], &old);
    // The id stays while the sprite changes from smith to keeper. The entry in objHash therefore
    // remains valid under the old key.
    EXPECT_EQ(old.id, oldId);
    EXPECT_EQ(old.spt->id, "keeper");
    EXPECT_TRUE(old.inObj);
    EXPECT_FALSE(old.recy);
    EXPECT_EQ(world.objHash.at(oldId), &old);
}

TEST_F(StoryWorld, GroupsAndBosses) {
    StoryObj boss = Rec({"keeper"}, 1);
    // The guard is in group 2 and depends on boss group 1, the group of the keeper above.
    StoryObj guard = Rec({"ferry"}, 2, 1);
    world.AddStoryObj(boss);
    world.AddStoryObj(guard);
    ObjH& b = *dynamic_cast<ObjH*>(world.objZ[0]);
    ObjH& g = *dynamic_cast<ObjH*>(world.objZ[1]);
    world.grpReserved = {0, 0, 7, 0, 2, 0};
    // Works out grpAlive from the characters that are there and adds up the reserves: 7 + 2 = 9.
    world.CheckEnemyAlive();
    EXPECT_TRUE(world.enemy_exist);
    EXPECT_EQ(world.grpAlive, (std::vector<bool>{false, true, true, false, false, false}));
    EXPECT_EQ(world.grpReserved_total, 9);

    // The boss falls and is cut loose: outside the story mode its followers lose only their reserve.
    b.hp = 0;
    // A character without a story record no longer stands for its group, so group 1 goes false on
    // the next count.
    b.storyO = nullptr;
    world.CheckEnemyAlive();
    EXPECT_FALSE(world.grpAlive[1]);
    g.hp = 200;
    world.CheckBossEffect();
    // Only the reserve of the guard's group drops, from 7 to 0; the guard itself keeps its 200 hp.
    EXPECT_EQ(world.grpReserved[2], 0);
    EXPECT_DOUBLE_EQ(g.hp, 200);

    Data::Global::playing_mode = C::mode_story;
    // Starts from a downward speed to show that the fall sets vy instead of adding to it: the
    // result is -30, not -25.
    g.vy = 5;
    world.CheckBossEffect();
    EXPECT_DOUBLE_EQ(g.hp, 0);
    EXPECT_EQ(g.ai, C::_fall1);
    EXPECT_DOUBLE_EQ(g.vy, -30);

    // Cut loose and dead: no enemy left.
    world.ClearStoryO();
    // Clearing the records takes the guard out of the enemy count as well, so every group ends
    // false.
    EXPECT_EQ(g.storyO, nullptr);
    world.CheckEnemyAlive();
    EXPECT_FALSE(world.enemy_exist);
    EXPECT_EQ(world.grpAlive, std::vector<bool>(6, false));
}

TEST_F(StoryWorld, DramaActorsMountsAndItems) {
    DramaObj mule;
    mule.s = "mule";
    mule.id = "m";
    mule.x = 300;
    // The mount has to be staged before its rider, because rid is looked up among the actors
    // already there.
    world.AddDramaObj(mule);
    DramaObj stone;
    stone.s = "item";
    stone.ite = "Stone";
    stone.id = "s";
    world.AddDramaObj(stone);

    DramaObj rider;
    rider.s = "keeper";
    rider.id = "k";
    rider.rid = "m";
    rider.t = 1;
    rider.x = 300;
    rider.y = -5;
    rider.z = 320;
    rider.a = "b";
    world.AddDramaObj(rider);
    ObjH& k = *dynamic_cast<ObjH*>(world.objZ.back());
    EXPECT_EQ(k.dramaId, "k");
    // The rider sets no c and ends with -2. The lamp further down sets none either, but being an
    // item it gets -3.
    EXPECT_EQ(k.con, -2);
    EXPECT_TRUE(k.outerBound);
    EXPECT_EQ(k.iy, -5);
    EXPECT_EQ(k.iz, 320);
    ASSERT_EQ(k.rid, world.objZ[0]);
    EXPECT_EQ(world.objZ[0]->rod, &k);
    // The mount was staged with no team of its own and takes over the rider's team 1.
    EXPECT_EQ(world.objZ[0]->team, 1);
    EXPECT_EQ(k.agi, C::_rid);

    DramaObj walker = rider;
    walker.id = "w";
    // A rid that names something other than a mount is ignored: the actor is still staged, only on
    // foot.
    walker.rid = "s";  // an item, not a mount
    world.AddDramaObj(walker);
    EXPECT_EQ(world.objZ.back()->rid, nullptr);

    DramaObj lamp;
    lamp.s = "item";
    lamp.ite = "lantern";
    lamp.id = "l";
    lamp.att = "k";
    lamp.x = 310;
    lamp.y = -40;
    lamp.z = 318;
    lamp.t = 2;
    world.AddDramaObj(lamp);
    auto* item = dynamic_cast<ObjI*>(world.objZ.back());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->agi, 1);
    EXPECT_EQ(item->con, -3);
    EXPECT_EQ(item->team, 2);
    EXPECT_EQ(item->attachO2, &k);
    // The offset is the item's position minus that of the actor it is attached to: 310 - 300 = 10
    // for x and 318 - 320 = -2 for z.
    EXPECT_EQ(item->attachx, 10);
    EXPECT_EQ(item->attachz, -2);

    rt::Log::Capture cap;
    const std::size_t count = world.objZ.size();
    DramaObj nothing;
    nothing.s = "item";
    // No group of the item sprite has this name, so nothing is placed and nothing is logged. An
    // unknown sprite, as with ghost below, does log an error.
    nothing.ite = "anvil";
    world.AddDramaObj(nothing);
    DramaObj ghost;
    ghost.s = "ghost";
    world.AddDramaObj(ghost);
    EXPECT_EQ(world.objZ.size(), count);
    EXPECT_EQ(cap.lines(), (std::vector<std::string>{"Error! 20932427 Sprite: 'ghost' undefined."}));
}

TEST_F(StoryWorld, ADramaStartsTalksAndEndsAndTheCastComesBack) {
    std::ifstream in(std::string(TOLLVANE_FIXTURES_DIR) + "/stories/lantern_road.xml");
    std::stringstream text;
    text << in.rdbuf();
    Storys::Story story;
    story.storyid = "tale01";
    story.LoadStoryBody(rt::Xml::parse(text.str()).root);
    ASSERT_EQ(story.bar.size(), 3u);
    // The drama in the fixture names these two sprites. Without them its actors would be reported
    // as undefined and not staged.
    Data::Global::sptHash["lanternkeeper"] = storySprite("lanternkeeper");
    Data::Global::sptHash["ferryman"] = storySprite("ferryman");

    // Bar 0: the cast, with a player's hero, a mount and a piece of scenery.
    ObjH& hero = Make("smith", 0, 0);
    ObjH& mount = Make("mule", 0);
    mount.type = Spt::HORSE;
    // Hurt, with invC running and no life left, so each of the three values must change when the
    // cast comes back.
    mount.hp = 10;
    mount.invC = 30;
    mount.horseLife = 0;
    // NewObj does not enter the object in the world's lists, so the next lines add it to objZ and
    // obj by hand.
    Obj& scenery = world.NewObj("bgpiece", Data::Global::sptHash.at("keeper"));
    scenery.type = Spt::OBJBG;
    world.objZ.push_back(&scenery);
    world.AddObjToObj(scenery);
    world.grpAlive[1] = true;
    for (const auto& rec : *story.bar[0]->obj) world.AddStoryObj(*rec);
    // The order is noted before the drama starts, as it is what the return of the cast is measured
    // against.
    const std::vector<std::string> castZ = Ids(world.objZ);
    const std::vector<std::string> cast = Ids(world.obj);
    // Hero, mount, scenery and the two records of bar 0.
    ASSERT_EQ(cast.size(), 5u);

    // Bar 1: the drama starts: everyone but the scenery leaves the stage, the actors come.
    world.BarStartCommands(*story.bar[1], 1);
    EXPECT_TRUE(world.obj_are_backuped);
    EXPECT_TRUE(world.playingDrama);
    EXPECT_EQ(world.storyEffect, World::effectdur + 2000);
    EXPECT_FALSE(hero.inObj);
    ASSERT_EQ(world.objZ.size(), 3u);
    EXPECT_EQ(world.objZ[0]->id, "bgpiece");
    EXPECT_EQ(world.objZ[1]->dramaId, "keeper");
    // The lamp is attached to the keeper, which must therefore come before it in the drama's list.
    EXPECT_EQ(dynamic_cast<ObjI*>(world.objZ[2])->attachO2, world.objZ[1]);

    // It talks: the first action is a line, and a press during the drama is recorded as attack.
    const Storys::DramaAction& first = *(*story.bar[1]->drama->a)[0];
    ASSERT_TRUE(first.t);
    EXPECT_EQ(first.t->s, "lanternkeeper");
    auto slot = std::make_shared<NetworkData::ManList>();
    slot->exist = true;
    Data::Global::manlist = {slot};
    world.playingDrama = true;
    world.DramaHitA();
    ASSERT_GT(slot->keys.size(), 0u);
    EXPECT_EQ(slot->keys.ks(0), "a");

    // Bar 2 ends it: the actors go, the cast comes back in its order, the mount refreshed.
    Data::G::keyC_hide = false;
    world.BarStartCommands(*story.bar[2], 2);
    EXPECT_FALSE(world.obj_are_backuped);
    // The scenery never left; the others come back behind it in their former order.
    std::vector<std::string> expectZ{"bgpiece"};
    for (const std::string& id : castZ)
        if (id != "bgpiece") expectZ.push_back(id);
    EXPECT_EQ(Ids(world.objZ), expectZ);
    std::vector<std::string> back = Ids(world.obj);
    // Only the number is compared for obj, not the order. The count below makes sure that the
    // scenery, which never left, is not added a second time.
    EXPECT_EQ(back.size(), cast.size());
    EXPECT_EQ(std::count(back.begin(), back.end(), "bgpiece"), 1);
    EXPECT_TRUE(world.objZ_backup.empty());
    EXPECT_TRUE(world.obj_backup.empty());
    EXPECT_DOUBLE_EQ(mount.hp, mount.mHp);
    EXPECT_EQ(mount.invC, 0);
    EXPECT_EQ(mount.horseLife, 1);
    EXPECT_TRUE(hero.inObj && hero.inObjZ);
    // An actor left over from the drama would still carry its dramaId.
    for (const Obj* o : world.objZ) EXPECT_FALSE(o->dramaId) << o->id;
    // The computer teammate (the mule is no human) does not show the command button.
    EXPECT_TRUE(Data::G::keyC_hide);
}

TEST_F(StoryWorld, BackupAndRestoreMisuseOnlyTrace) {
    rt::Log::Capture cap;
    Make("keeper", 0);
    world.BackupObj();
    Make("ferry", 0);
    world.BackupObj();
    // The second backup logs an error but still puts ferry away with keeper, so neither is lost
    // when the cast is restored.
    EXPECT_EQ(world.obj_backup.size(), 2u);
    world.RestoreBackupObj();
    world.RestoreBackupObj();
    EXPECT_EQ(cap.lines(),
              (std::vector<std::string>{"error! obj are already backuped!!",
                                        "error! trying to restore obj while no objs already backuped!!"}));
    EXPECT_EQ(world.objZ.size(), 2u);
    EXPECT_FALSE(Data::G::keyC_hide);  // a computer-controlled teammate is on the player's side
}

TEST_F(StoryWorld, PlayerSideAdjustments) {
    StoryObj hired = Rec({"pike"});
    hired.toHire = true;
    ObjH& a = Make("keeper", 0);
    ObjH& b = Make("ferry", 0);
    ObjH& soldier = Make("pike", 0);
    // storyO points at the local record above. It is declared before the characters get it and
    // lives until the test ends.
    soldier.storyO = &hired;
    ObjH& heroHired = Make("smith", 0);
    // Hired like the pike, but its sprite is no soldier, so KillSoldiersObj must leave it alone.
    heroHired.storyO = &hired;
    ObjH& puppet = Make("keeper", 0);
    // A cloneParent makes this character a puppet: healing passes it by, and it goes when the
    // computer teammates are removed.
    puppet.cloneParent = &a;
    ObjH& enemy = Make("keeper", 1);
    a.hp = 350;
    b.hp = 150;
    puppet.hp = 10;
    enemy.hp = 10;
    world.StartAddHalfHp();
    EXPECT_DOUBLE_EQ(a.hp, 350);
    // Raises hp to at least half of mHp and does not add half: 150 becomes 250, not 400, and 350
    // is left as it was.
    EXPECT_DOUBLE_EQ(b.hp, 250);
    EXPECT_DOUBLE_EQ(puppet.hp, 10);
    EXPECT_DOUBLE_EQ(enemy.hp, 10);
    world.StartFullHp();
    EXPECT_DOUBLE_EQ(a.hp, 500);
    EXPECT_DOUBLE_EQ(enemy.hp, 10);
    world.Min_2_Lives();
    // Only the hired character gets two lives; a plain teammate stays at 0.
    EXPECT_EQ(heroHired.horseLife, 2);
    EXPECT_EQ(a.horseLife, 0);

    world.KillSoldiersObj();
    EXPECT_FALSE(soldier.inObjZ);
    EXPECT_TRUE(soldier.deleted);
    EXPECT_TRUE(heroHired.inObjZ);
    EXPECT_TRUE(puppet.inObjZ);
    // Despite the name, a and b stay although they are computer-controlled too. Those removed here
    // are the hired hero and the puppet.
    world.KillAllComTeammatesObj();
    EXPECT_FALSE(heroHired.inObjZ);
    EXPECT_FALSE(puppet.inObjZ);
    EXPECT_TRUE(a.inObjZ && b.inObjZ && enemy.inObjZ);
}

TEST_F(StoryWorld, PuppetPotionsAndLeftOvers) {
    ObjI* puppetPotion = world.AddObjI(2, 2, 100, 300, 0, 0, -1);
    ObjI* hpPotion = world.AddObjI(2, 2, 100, 300, 0, 0, -1);
    for (ObjI* p : {puppetPotion, hpPotion}) {
        p->ite_type = C::_itemType_potion;
        // Two uses are left, so a dura of 0 below shows that the puppet potion is used up
        // completely and not just once.
        p->dura = 2;
    }
    puppetPotion->sfxGuard = C::_potion_puppet;
    puppetPotion->sfxBreak = 17;
    hpPotion->sfxGuard = 1;
    world.sfxQueue.clear();
    world.AutoGetPuppetPotion();
    EXPECT_EQ(puppetPotion->dura, 0);
    EXPECT_EQ(hpPotion->dura, 2);

    // Left-overs: a loose item, a riderless mount, a kneeling computer ally go; a held item, a
    // ridden mount and an enemy stay.
    ObjH& holder = Make("keeper", 1);
    ObjI* held = world.AddObjI(0, 2, 0, 0, 0, 0, -1);
    // Having a holder is what keeps the item. The potions on the ground have none.
    held->hdr = &holder;
    ObjH& loneMount = Make("mule", 0);
    loneMount.type = Spt::HORSE;
    ObjH& riddenMount = Make("mule", 0);
    riddenMount.type = Spt::HORSE;
    // The same sprite, team and type as the mount above; the rider alone makes the difference.
    riddenMount.rod = &holder;
    ObjH& kneeling = Make("ferry", 0);
    // The pose decides here: a computer ally goes because it kneels.
    kneeling.SetA(C::_nor, C::_basic, C::_kneel);
    world.RemoveSubStageObj();
    EXPECT_TRUE(puppetPotion->deleted);
    EXPECT_TRUE(loneMount.deleted);
    EXPECT_TRUE(kneeling.deleted);
    EXPECT_FALSE(held->deleted);
    EXPECT_FALSE(riddenMount.deleted);
    EXPECT_FALSE(holder.deleted);
}

TEST_F(StoryWorld, DramaKeysChooseMoveAndDump) {
    // A character without a drama id, which the drama keys must not choose or move.
    ObjH& other = Make("keeper", 0);
    (void)other;
    DramaObj d1;
    d1.s = "keeper";
    d1.id = "alpha";
    d1.x = 100;
    d1.z = 300;
    DramaObj d2 = d1;
    d2.s = "ferry";
    d2.id = "beta";
    d2.t = 1;
    d2.a = "c";
    world.AddDramaObj(d1);
    world.AddDramaObj(d2);
    // References to the objects, not places in objZ: the keys below sort that list, so an index
    // would soon mean another actor.
    Obj& alpha = *world.objZ[1];
    Obj& beta = *world.objZ[2];

    // With no drama playing nothing happens and objZ keeps its order.
    Key(39);
    EXPECT_DOUBLE_EQ(alpha.x, 100);
    EXPECT_EQ(world.objZ[0], &other);

    // The drama keys act only while this is set, which is why the same key did nothing above.
    world.playingDrama = true;
    rt::Log::Capture cap;
    Key(39, true);  // none chosen: every actor moves, Shift steps by 40
    EXPECT_DOUBLE_EQ(alpha.x, 140);
    EXPECT_DOUBLE_EQ(beta.x, 140);
    Key(106);  // highest index actor after the sort by drama id, descending
    // Sorting by drama id in descending order puts beta before alpha, so the first choice is alpha
    // at the end of objZ.
    ASSERT_EQ(world.drch, world.objZ.back());
    const Obj* first = world.drch;
    Key(106);
    EXPECT_NE(world.drch, first);
    // Steps through the actors in the opposite direction to 106, so one press undoes the last one.
    Key(111);
    EXPECT_EQ(world.drch, first);
    Key(38);
    // Without Shift a step is 2, so z goes from 300 to 298. Only the chosen actor moves.
    EXPECT_DOUBLE_EQ(first->z, 298);
    Key(221);
    // The key goes on to the next action of the sprite, from standing to kneeling.
    EXPECT_EQ(first->ai, C::_kneel);
    Key(109);
    EXPECT_EQ(first->facing, 1);
    Key(8);
    EXPECT_EQ(world.drch, nullptr);
    // The choice is held both as a pointer and as a drama id, and both must be cleared together.
    EXPECT_FALSE(world.drch_id);
    Key(109);  // nothing chosen: no turn
    EXPECT_EQ(first->facing, 1);

    // A new capture, so the line count below covers the dump alone.
    rt::Log::Capture dump;
    // The dump writes ix and iz, not x and z: alpha was moved to z 298 but is written with 300.
    alpha.ix = 140;
    alpha.iz = 300;
    beta.ix = 140;
    beta.iz = 300;
    Key(187);
    const std::vector<std::string> lines = dump.lines();
    const std::string sep(30, '-');
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[0], sep);
    EXPECT_EQ(lines[2], sep);
    // Team 0 and an unset appearance are left out of an actor's line, whereas ferry below has both
    // a and t.
    EXPECT_EQ(lines[3], "<o><s>keeper</s><id>alpha</id><f>1</f><x>140</x><z>300</z><c>-2</c></o>");
    EXPECT_EQ(lines[4],
              "<o><s>ferry</s><id>beta</id><f>0</f><x>140</x><z>300</z><c>-2</c><a>c</a><t>1</t></o>");
    EXPECT_EQ(lines[5], sep);
    EXPECT_EQ(lines[6], "<a>");
    EXPECT_EQ(lines[7], "<a><id>alpha</id><f>1</f><ac>kneel</ac><x>140</x><z>300</z><c>-2</c></a>");
    EXPECT_EQ(lines[8], "<a><id>beta</id><f>0</f><x>140</x><z>300</z><c>-2</c></a>");  // "Stand" is left out
    EXPECT_EQ(lines[9], "</a>");
    EXPECT_EQ(lines[10], sep);
}

TEST_F(StoryWorld, DramaPressesAreKeyLettersOfTheLocalSlots) {
    std::vector<std::shared_ptr<NetworkData::ManList>> slots;
    for (int k = 0; k < 6; ++k) {
        // Slot 4 belongs to this machine but does not exist, so it must stay without keys.
        slots.push_back(std::make_shared<NetworkData::ManList>());
        slots.back()->exist = k != 4;
    }
    Data::Global::manlist = slots;
    // Three slots belong to each machine: cid 1 covers 3 to 5, and cid 2 would start at 6.
    Data::Global::cid = 1;  // this machine's slots are 3 to 5
    world.clock = 10;
    world.latency = 3;
    world.DramaHitA();
    world.DramaHitG();
    // A press is stored for the tick clock + latency, here 10 + 3 = 13. Two presses in the same
    // tick are joined in order.
    EXPECT_EQ(slots[3]->keys.ks(13), "ag");
    EXPECT_TRUE(slots[4]->keys.empty());
    EXPECT_EQ(slots[5]->keys.ks(13), "ag");
    EXPECT_TRUE(slots[0]->keys.empty());
    // A tick's record never holds more than 8 letters.
    for (int k = 0; k < 10; ++k) world.DramaHitA();
    // The record already held ag, so only six of the ten presses fit and the rest are dropped.
    EXPECT_EQ(slots[3]->keys.ks(13), "agaaaaaa");
    // Slots this machine should have but the list lacks are left out.
    Data::Global::cid = 2;
    // The slots would be 6 to 8 in a list of six. The call only has to return without reading past
    // the end.
    world.DramaHitA();
}

}  // namespace
}  // namespace battle_objects

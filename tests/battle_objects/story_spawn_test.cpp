// A story character taking the state of its story record: side, place, life, level, name,
// appearance and mount.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "BattleFixture.h"
#include "Data/Bg.h"
#include "Data/HeroRecord.h"
#include "Game/characters/ObjH.h"
#include "Storys/StoryObj.h"

namespace battle_objects {
namespace {

using Storys::StoryObj;

// A sprite with the stand and kneel actions and a riding group.
std::shared_ptr<Spt> storySprite(const std::string& id, int mHp = 500, bool soldier = false) {
    // The display name is the id plus "_name", which is why the label cases expect "hero_name"
    // when a record gives no name of its own.
    SpriteBuilder s(id + "_name");
    Frame& stand = s.frame();
    Frame& kneel = s.frame();
    Frame& ride = s.frame();
    // Stand and kneel are both needed: a character for hire ends up kneeling and the others
    // standing. The ride action sits in the riding group, which a mounted character switches to.
    s.action(C::_nor, C::_basic, C::_stand, &stand, "stand");
    s.action(C::_nor, C::_basic, C::_kneel, &kneel, "kneel");
    s.action(C::_rid, C::_basic, C::_stand, &ride, "ride");
    s.spt->id = id;
    s.spt->mHp = mHp;
    s.spt->isSoldier = soldier;
    return s.spt;
}

// Each test fills a story record, passes it to spawn and checks the character that comes out. The
// sprite tables, the random table and the counters are static, so they outlive a test; the fixture
// empties them on both sides of it and gives the stage fixed bounds that the expected places are
// worked out from.
class StorySpawnTest : public BattleTest {
  protected:
    void SetUp() override {
        BattleTest::SetUp();
        // Runs after the base set-up, so whatever that leaves in these statics is dropped. The
        // random table is therefore empty unless a test fills it, and each draw then counts as 0.
        clearStatics();
        world.left = 1000;
        world.right = 3000;
        world.sclX = 5000;
        world.sclX2 = 6000;
        world.bg = std::make_shared<Data::Bg>();
        world.bg->topY2 = 100;
        world.bg->botY2 = 700;
        // Indexed by the record's grp: group 0 is ordinary and group 1 is a boss group. A test
        // asks for boss treatment by setting grp to 1.
        world.grpForBoss = {false, true};
        // The mount sprites that the record's h codes lead to: "o" and "p" give the horse, "ot"
        // the triceratops and "om" the monster. They are looked up by id in sptHash, so a missing
        // entry means no mount.
        for (const char* id : {"horse", "horse_triceratops", "horse_monster"}) {
            auto m = storySprite(id);
            m->type = Spt::HORSE;
            Data::Global::sptHash[id] = m;
        }
    }
    void TearDown() override {
        clearStatics();
        BattleTest::TearDown();
    }
    // rp is the read position in r, so the two are reset together; a leftover position would shift
    // the draws of the next test and break its check of how many were used.
    static void clearStatics() {
        Data::Global::sptHash.clear();
        Data::Global::pow = {};
        Data::Global::r.clear();
        Data::Global::rp = 0;
        Data::Global::act_reached = 0;
        Data::Global::storyLevel = 0;
        Data::Global::lv_adjust = 0;
        ObjH::diff = 0;
        ObjH::altLookSpriteId.clear();
        ObjH::pairedSpriteIds = {};
    }

    // A character of the sprite bound to the record, brought to the state of the record.
    ObjH& spawn(StoryObj& rec, bool staging, std::shared_ptr<Spt> sprite = storySprite("hero")) {
        // A default argument is evaluated at each call, so two plain spawns share the id "hero"
        // but not the sprite object. The character's own id comes from the registry size, which
        // keeps several spawns in one test apart as the registry grows.
        ObjH& o = world.NewObjH("s" + std::to_string(world.registry().size()), std::move(sprite));
        // The record has to be bound before the call, because side, place, name and mount are read
        // through it. With no record bound the character is not entered in objHash.
        o.storyO = &rec;
        o.StoryObjReborn(staging);
        return o;
    }
};

TEST_F(StorySpawnTest, PlacesAlongXBySideRecordAndMode) {
    struct Case {
        const char* what;
        bool toHire;
        int facing, x, x1;
        bool staging;
        int mode;
        double wantX;
        int wantFacing;
    };
    // An entering character starts 350 outside the bound on its side and adds x: facing 1 gives
    // 3000 + 350 + 0 = 3350, facing 0 gives 1000 - 350 + 1 = 651. Staging adds x1 in place of x,
    // so 1000 - 350 + 200 = 850. One for hire adds x to the bound itself, 3000 - 100 = 2900, and
    // in a mission to the view edge, 5000 - 100 = 4900. The last two rows hit upper limits, 10000
    // for a re-spawn and 16000 for staging.
    const std::vector<Case> cases = {
        {"x 0 enters past the right bound", false, 1, 0, 0, false, C::mode_story, 3350, 1},
        {"x 1 enters past the left bound", false, 0, 1, 0, false, C::mode_story, 651, 0},
        {"staging takes x1", false, 0, 1, 200, true, C::mode_story, 850, 0},
        {"the tick ignores x1", false, 0, 1, 200, false, C::mode_story, 651, 0},
        {"hire-able from the right bound", true, 1, -100, 0, false, C::mode_story, 2900, 1},
        {"hire-able from the left bound", true, 0, 300, 0, false, C::mode_story, 1300, 0},
        {"hire-able in a mission from the view", true, 1, -100, 0, false, C::mode_mission, 4900, 1},
        {"a mission re-spawn stays near the view", false, 0, 20000, 0, false, C::mode_mission, 10000, 0},
        {"a mission staging may be farther", false, 0, 20000, 0, true, C::mode_training, 16000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before the spawn, since the mode decides the place: the same record for hire gives
        // 2900 in a story and 4900 in a mission.
        Data::Global::playing_mode = c.mode;
        StoryObj rec;
        rec.toHire = c.toHire;
        rec.facing = c.facing;
        rec.x = c.x;
        rec.x1 = c.x1;
        rec.z = 400;
        ObjH& o = spawn(rec, c.staging);
        EXPECT_DOUBLE_EQ(o.x, c.wantX);
        EXPECT_EQ(o.ix, static_cast<int>(c.wantX));
        EXPECT_EQ(o.facing, c.wantFacing);
        // The two team fields differ for a character for hire: team is 0, while aTeam stays 1 as
        // for an opponent.
        EXPECT_EQ(o.team, c.toHire ? 0 : 1);
        EXPECT_EQ(o.aTeam, 1);
        // Marks those that start beyond the stage bounds and still have to walk in; one for hire
        // is placed from the bound inwards.
        EXPECT_EQ(o.outerBound, !c.toHire);
        EXPECT_EQ(o.con, -1);
        EXPECT_EQ(world.objHash.at(o.id), &o);
    }
}

TEST_F(StorySpawnTest, RandomSideAndDepthComeFromTheSharedTable) {
    // The draws are used in order: 0.7 picks the side, 0.25 the depth, and 0.1 and 0.9 go to the
    // depths of the two later spawns, whose side is given and takes no draw.
    Data::Global::r = {0.7, 0.25, 0.1, 0.9};
    StoryObj rec;
    // A facing of -99 asks for a random side.
    rec.facing = -99;
    ObjH& o = spawn(rec, true);
    EXPECT_EQ(o.facing, 1);
    EXPECT_DOUBLE_EQ(o.x, 3350);
    // A random depth on a band from 100 to 700 lies between 300 and 500.
    EXPECT_DOUBLE_EQ(o.z, 0.25 * 200 + 300);
    EXPECT_EQ(o.iz, 350);
    EXPECT_EQ(Data::Global::rp, 2);

    // A given depth and range: z + r * zr, kept inside the band.
    rec.facing = 0;
    rec.z = 650;
    rec.zr = 100;
    ObjH& near = spawn(rec, true);
    EXPECT_DOUBLE_EQ(near.z, 660);
    // The fourth draw gives 650 + 0.9 * 100 = 740, past the lower edge of the band, so the depth
    // is cut to 700.
    ObjH& clamped = spawn(rec, true);
    EXPECT_DOUBLE_EQ(clamped.z, 700);
}

// With an empty table both draws count as 0: side 0, x at 1000 - 350 + 0 = 650 and depth at 0 *
// 200 + 300 = 300.
TEST_F(StorySpawnTest, WithoutARandomTableThePlaceIsStillANumber) {
    StoryObj rec;
    rec.facing = -99;
    ObjH& o = spawn(rec, true);
    EXPECT_EQ(o.facing, 0);
    EXPECT_DOUBLE_EQ(o.x, 650);
    EXPECT_DOUBLE_EQ(o.z, 300);
}

TEST_F(StorySpawnTest, BossHpBoostOfWeakSprites) {
    struct Case {
        int spriteHp;
        int diff;
        double wantHp;
    };
    // The level set-up works the maximum out again from the sprite's HP (times the HP factor 1.2 at
    // level 1), so the easy settings' 1.33 before it does not carry over; the boost comes after it.
    const std::vector<Case> cases = {
        {300, 2, 720}, {150, 2, 540}, {400, 2, 480}, {1000, 0, 1200}, {300, 1, 720}, {0, 2, 0},
    };
    // At diff 2, a sprite of 300 HP gets 300 * 1.2 = 360 and is doubled to 720, one of 150 gets
    // 180 and is tripled to 540, and one of 400 stays at 480. Both modes must give the same
    // figures.
    for (int mode : {C::mode_story, C::mode_mission}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(mode) + " " + std::to_string(c.spriteHp));
            Data::Global::playing_mode = mode;
            ObjH::diff = c.diff;
            StoryObj rec;
            rec.grp = 1;
            rec.z = 400;
            ObjH& o = spawn(rec, true, storySprite("boss", c.spriteHp));
            // Current, maximum and red HP must all take the boost, so that the character starts at
            // full health.
            EXPECT_NEAR(o.hp, c.wantHp, 1e-9);
            EXPECT_NEAR(o.mHp, c.wantHp, 1e-9);
            EXPECT_NEAR(o.mHpRed, c.wantHp, 1e-9);
            EXPECT_TRUE(std::isfinite(o.hp));
        }
    }
    // Outside a boss group there is no boost.
    StoryObj rec;
    rec.z = 400;
    ObjH& o = spawn(rec, true, storySprite("weak", 300));
    EXPECT_DOUBLE_EQ(o.hp, 360);
}

TEST_F(StorySpawnTest, NameLabels) {
    struct Case {
        bool toHire, soldier;
        int times, grp;
        std::optional<std::string> n;
        const char* want;
    };
    // A soldier has no name of its own, so its label is the count, shown from 2 up, or "BOSS" in a
    // boss group. Other sprites show the count from 3 up: 2 gives plain "hero_name". The count
    // belongs to characters for hire; the rest ignore times. A name in the record replaces the
    // sprite's.
    const std::vector<Case> cases = {
        {true, true, 1, 0, std::nullopt, ""},
        {true, true, 2, 0, std::nullopt, "x 2"},
        {true, true, 3, 0, std::nullopt, "x 3"},
        {true, false, 2, 0, std::nullopt, "hero_name"},
        {true, false, 3, 0, std::nullopt, "hero_name x 3"},
        {true, false, 3, 0, "Ann", "Ann x 3"},
        {false, false, 3, 0, std::nullopt, "hero_name"},
        {false, true, 3, 0, std::nullopt, ""},
        {false, true, 3, 1, std::nullopt, "BOSS"},
        {false, false, 3, 1, "Ann", "Ann"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.want);
        StoryObj rec;
        rec.toHire = c.toHire;
        rec.times = c.times;
        rec.grp = c.grp;
        rec.n = c.n;
        rec.z = 400;
        ObjH& o = spawn(rec, true, storySprite("hero", 500, c.soldier));
        EXPECT_EQ(o.displayName, c.want);
        // For a character for hire this field carries the record's times, not anything about a
        // mount.
        EXPECT_EQ(o.horseLife, c.toHire ? c.times : 0);
        EXPECT_EQ(o.ai, c.toHire ? C::_kneel : C::_stand);
        EXPECT_EQ(o.invC, c.toHire ? -120 : 0);
        EXPECT_EQ(o.LabelBig, c.toHire ? 52800 : 100);
        // A soldier's appearance by side, another sprite's "0".
        EXPECT_EQ(o.app, !c.soldier ? "0" : c.toHire ? "a" : "b");
    }
}

TEST_F(StorySpawnTest, MagicPointsAndRecordFlags) {
    StoryObj rec;
    rec.z = 400;
    rec.mmp = 3000;
    rec.mp = 700;
    rec.allowsom = false;
    ObjH& o = spawn(rec, true);
    EXPECT_DOUBLE_EQ(o.mMp, 3000);
    // Current points start at the maximum of 3000, not at the record's mp; that 700 goes to mMp2
    // instead.
    EXPECT_DOUBLE_EQ(o.mp, 3000);
    EXPECT_DOUBLE_EQ(o.mp_add, 99999999);
    EXPECT_DOUBLE_EQ(o.mMp2, 700);
    EXPECT_FALSE(o.allowsom);

    StoryObj plain;
    plain.z = 400;
    ObjH& p = spawn(plain, true);
    EXPECT_DOUBLE_EQ(p.mMp, 500);
    EXPECT_DOUBLE_EQ(p.mp, 500);
    EXPECT_DOUBLE_EQ(p.mp_add, 0);
    EXPECT_TRUE(p.allowsom);
}

TEST_F(StorySpawnTest, TwinOfAHeroOnThePlayersSideLooksDifferent) {
    Data::Global::pow["hero"] = std::make_shared<Data::HeroRecord>();
    ObjH& hero = world.NewObjH("p1", storySprite("hero"));
    hero.team = 0;
    // The hero is put into objZ by hand so that it counts as being in play beside the spawned
    // character.
    world.objZ.push_back(&hero);

    StoryObj rec;
    rec.z = 400;
    EXPECT_EQ(spawn(rec, true).app, "d");
    // A given appearance is kept.
    rec.a = "c";
    EXPECT_EQ(spawn(rec, true).app, "c");
    // A sprite outside the hero table is not checked.
    rec.a.reset();
    Data::Global::pow = {};
    EXPECT_EQ(spawn(rec, true).app, "0");
    // Nor is a twin on the other side.
    Data::Global::pow["hero"] = std::make_shared<Data::HeroRecord>();
    // Spawned characters are on team 1 themselves, so the ones left over from earlier steps do not
    // count as twins; the look changes just for a twin on team 0.
    hero.team = 1;
    EXPECT_EQ(spawn(rec, true).app, "0");
}

TEST_F(StorySpawnTest, AlternateLookAndPairedSprites) {
    ObjH::altLookSpriteId = "alt";
    ObjH::pairedSpriteIds = {"formA", "formB"};
    for (const char* id : {"alt", "formA", "formB"})
        Data::Global::pow[id] = std::make_shared<Data::HeroRecord>();
    ObjH& alt = world.NewObjH("p1", storySprite("alt"));
    alt.team = 0;
    ObjH& formA = world.NewObjH("p2", storySprite("formA"));
    formA.team = 0;
    world.objZ = {&alt, &formA};

    StoryObj rec;
    rec.z = 400;
    rec.a = "a";
    // The alternate look overrides the "a" given by the record, whereas an ordinary twin keeps a
    // given appearance.
    EXPECT_EQ(spawn(rec, true, storySprite("alt")).app, "e");
    rec.a.reset();
    // formB itself is not in play; its pair partner formA is, and that counts as a twin.
    EXPECT_EQ(spawn(rec, true, storySprite("formB")).app, "d");
}

TEST_F(StorySpawnTest, MountedStoryCharacter) {
    Data::Global::playing_mode = C::mode_story;
    world.clock = 500;
    StoryObj rec;
    rec.z = 400;
    rec.x = 1;
    rec.h = "ot";
    ObjH& o = spawn(rec, true);
    ASSERT_NE(o.newHorse, nullptr);
    ObjH& m = *o.newHorse;
    EXPECT_EQ(m.spt->id, "horse_triceratops");
    EXPECT_EQ(world.total_dragon, 1);
    EXPECT_EQ(world.last_dragon_time, 500);
    // "ot" is an owned mount.
    EXPECT_EQ(o.ownHorse, &m);
    EXPECT_EQ(m.horseOwner, &o);
    EXPECT_EQ(m.app, "a");
    EXPECT_TRUE(m.outerBound);
    // Rider and mount point at each other through rid and rod, and both directions must be set.
    // Ownership is a separate pair of links, which a lent mount leaves empty.
    EXPECT_EQ(o.rid, &m);
    EXPECT_EQ(m.rod, &o);
    EXPECT_DOUBLE_EQ(m.x, o.x);
    EXPECT_DOUBLE_EQ(m.z, o.z);
    EXPECT_EQ(m.facing, o.facing);
    EXPECT_EQ(m.team, 1);
    EXPECT_EQ(m.aTeam, 1);
    EXPECT_EQ(m.agi, C::_nor);
    EXPECT_EQ(o.agi, C::_rid);
    EXPECT_EQ(world.objHash.at(m.id), &m);
    EXPECT_TRUE(m.inObj && m.inObjZ);

    // "p" is a plain mount that is not owned.
    StoryObj lent;
    lent.z = 400;
    lent.h = "p";
    ObjH& l = spawn(lent, true);
    ASSERT_NE(l.newHorse, nullptr);
    EXPECT_EQ(l.newHorse->spt->id, "horse");
    EXPECT_EQ(l.ownHorse, nullptr);
    EXPECT_FALSE(l.newHorse->outerBound);
    // A plain mount does not count as a special one, so the total stays at the one triceratops.
    EXPECT_EQ(world.total_dragon, 1);

    // A hire-able character never rides.
    StoryObj hire;
    hire.z = 400;
    hire.h = "o";
    hire.toHire = true;
    EXPECT_EQ(spawn(hire, true).rid, nullptr);
}

TEST_F(StorySpawnTest, MissionRespawnLimitsSpecialMounts) {
    Data::Global::playing_mode = C::mode_mission;
    // Far more than 660 ticks have passed, so the first refusal comes from no special mount having
    // been staged yet, not from the waiting time.
    world.clock = 100000;
    StoryObj rec;
    rec.z = 400;
    rec.h = "om";
    // The first special mount of the match brought back by the tick is a plain horse, owned.
    ObjH& first = spawn(rec, false);
    ASSERT_NE(first.newHorse, nullptr);
    EXPECT_EQ(first.newHorse->spt->id, "horse");
    EXPECT_EQ(first.ownHorse, first.newHorse);
    EXPECT_EQ(world.last_dragon_time, 0);

    // Once staged, a special mount may come back after 660 / count ticks.
    ObjH& staged = spawn(rec, true);
    EXPECT_EQ(staged.newHorse->spt->id, "horse_monster");
    EXPECT_EQ(world.total_dragon, 1);
    // The count is 1, so the wait is 660 / 1 = 660 ticks from the staging: 659 is too early and
    // 660 is enough. The refused spawn in between must not restart the wait, and a re-spawn does
    // not raise the count.
    world.clock += 659;
    EXPECT_EQ(spawn(rec, false).newHorse->spt->id, "horse");
    world.clock += 1;
    EXPECT_EQ(spawn(rec, false).newHorse->spt->id, "horse_monster");
    EXPECT_EQ(world.total_dragon, 1);
}

TEST_F(StorySpawnTest, MountIsTakenFromTheReuseList) {
    ObjH& old = world.NewObjH("old", storySprite("villager"));
    world.AddObjToObjRecy(old);
    StoryObj rec;
    rec.z = 400;
    rec.h = "o";
    ObjH& o = spawn(rec, true);
    // The mount is the recycled object itself: it keeps the id "old", takes the horse sprite,
    // leaves the reuse list and goes to the end of the lists in play.
    EXPECT_EQ(o.newHorse, &old);
    EXPECT_EQ(old.spt->id, "horse");
    EXPECT_TRUE(world.objRecy.empty());
    EXPECT_EQ(world.obj.back(), &old);
    EXPECT_EQ(world.objZ.back(), &old);
    EXPECT_EQ(world.objHash.at("old"), &old);
    EXPECT_EQ(old.rod, &o);

    // A character leaving play leaves no entry behind in the table of objects by id.
    world.Delete(old);
    EXPECT_EQ(world.objHash.count("old"), 0u);
    // Deleting the mount must also clear the rider's link, or the rider would keep a pointer to an
    // object out of play.
    EXPECT_EQ(o.rid, nullptr);
}

TEST_F(StorySpawnTest, MissingRecordOrMountSpriteIsLoggedNotFatal) {
    ObjH& bare = world.NewObjH("bare", storySprite("hero"));
    bare.StoryObjReborn(true);
    EXPECT_EQ(world.objHash.count("bare"), 0u);

    // The character is still spawned when its mount's sprite is unknown; it simply goes on foot.
    Data::Global::sptHash.erase("horse_monster");
    StoryObj rec;
    rec.z = 400;
    rec.h = "om";
    ObjH& o = spawn(rec, true);
    EXPECT_EQ(o.newHorse, nullptr);
    EXPECT_EQ(o.rid, nullptr);
}

}  // namespace
}  // namespace battle_objects

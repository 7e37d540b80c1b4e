// Character set-up and lifecycle: what binding a sprite, an appearance and a level gives a
// character, and how reuse, deletion and release leave it and the characters linked to it.
#include <algorithm>
#include <cmath>
#include <limits>

#include "Game/characters/ObjH.h"
#include "battle_objects/BattleFixture.h"

namespace battle_objects {
namespace {

// The standard sprite with extra groups and actions a case asks for.
struct SetupSprite {
    // The smallest sprite used here: one frame and a stand action. Cases add to it before creating
    // the character, since groups and actions are looked up when the sprite is bound.
    SpriteBuilder b;
    SetupSprite() {
        Frame& stand = b.frame();
        b.action(0, C::_basic, C::_stand, &stand, "stand");
    }
    // Valid because the constructor has already made a frame. Extra actions can share it, as these
    // cases check only which actions exist.
    Frame& anyFrame() { return *b.spt->frame.front(); }
};

TEST_F(BattleTest, AFreshCharacterHasNoRecentKeyAndItsFirstArmyHalf) {
    ObjH& h = world.NewObjH("h", standardSprite());
    // The same value is expected again after recycling, so -100 is the resting state of each key
    // time.
    for (int t : h.keyL) EXPECT_EQ(t, -100);
    EXPECT_EQ(h.half_i, 1);
    EXPECT_EQ(h.nextAi, -1);
    EXPECT_EQ(h.gos, -1);
    EXPECT_TRUE(h.allowsom);
    // NaN is unequal even to itself, so an equality check could not pass here.
    EXPECT_TRUE(std::isnan(h.hpRate));
    // The character holds plain pointers to groups the sprite owns; a group the sprite lacks gives
    // null.
    EXPECT_EQ(h.normalAg, h.spt->actionGroup[C::_nor].get());
    EXPECT_EQ(h.catchAg, h.spt->actionGroup[C::_cat].get());
    EXPECT_EQ(h.guardAg, nullptr);  // the sprite has no group 1
    EXPECT_EQ(h.rideAg, nullptr);
}

// A heavy group is bound only if it also has the picked-item action; the group alone leaves
// heavyAg null. A mount gets 3 lives, or 2 in battle mode.
TEST_F(BattleTest, SetSptBindsGroupsFallActionAndMountState) {
    struct Case {
        const char* what;
        bool heavyGroup, heavyHasPicked, fall1;
        int sptType;
        bool battleMode;
        bool wantHeavy, wantFall, wantHorse;
        int wantLife;
    };
    const Case cases[] = {
        {"plain", false, false, false, Spt::HUMAN, false, false, false, false, 0},
        {"heavy group with picked item", true, true, false, Spt::HUMAN, false, true, false, false, 0},
        {"heavy group without picked item", true, false, false, Spt::HUMAN, false, false, false, false, 0},
        {"fall action", false, false, true, Spt::HUMAN, false, false, true, false, 0},
        {"mount", false, false, true, Spt::HORSE, false, false, true, true, 3},
        {"mount in battle mode", false, false, true, Spt::HORSE, true, false, true, true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The mode must be set before the character is created, because horseLife is decided
        // during binding.
        Data::Global::battleMode = c.battleMode;
        // A new sprite for each row keeps the groups and actions of one case out of the next.
        SetupSprite s;
        s.b.spt->type = c.sptType;
        if (c.heavyGroup) {
            s.b.action(C::_hea, C::_basic, C::_stand, &s.anyFrame(), "heavy_stand");
            if (c.heavyHasPicked) s.b.action(C::_hea, C::_basic, C::_picked_item, &s.anyFrame(), "picked");
        }
        if (c.fall1) s.b.action(0, C::_hurt, C::_fall1, &s.anyFrame(), "fall1");
        ObjH& h = world.NewObjH(c.what, s.b.spt);
        EXPECT_EQ(h.heavyAg != nullptr, c.wantHeavy);
        EXPECT_EQ(h.have_fall_action, c.wantFall);
        EXPECT_EQ(h.wasHorse, c.wantHorse);
        EXPECT_EQ(h.horseLife, c.wantLife);
    }
}

// Only the sprite's id differs between the rounds, so it alone decides between ranged and melee
// steps.
TEST_F(BattleTest, SetSptChoosesRangedOrMeleeComputerSteps) {
    for (const char* id : {"z_archer01", "z_woman01", "z_dagger01", "z_infantry01", "NoID"}) {
        SCOPED_TRACE(id);
        SetupSprite s;
        s.b.spt->id = id;
        s.b.spt->sfxHurt = 12;
        s.b.spt->guardSfx = 5;
        s.b.spt->shadowR = 1.5;
        ObjH& h = world.NewObjH(id, s.b.spt);
        const bool ranged = std::string(id) != "z_infantry01" && std::string(id) != "NoID";
        EXPECT_EQ(h.rn, ranged);
        // Both fields hold pointers to member functions, so comparing them shows which step is
        // bound without running it.
        EXPECT_TRUE(h.AiApproach == (ranged ? &ObjH::AiApproachRange : &ObjH::AiApproachMelee));
        EXPECT_TRUE(h.AiAttack == (ranged ? &ObjH::AiAttackRange : &ObjH::AiAttackMelee));
        EXPECT_EQ(h.sfxHurt, 12);
        EXPECT_EQ(h.sfxGuard, 5);
        EXPECT_EQ(h.shadowR, 1.5);
    }
}

// Anything under 1 becomes 1, so 0.5 is raised, while 7.5 is kept with its fraction. NaN needs
// care: every ordered comparison with it is false, so a bare "less than 1" test would let it
// through.
TEST_F(BattleTest, SetLevelNeverStoresALevelBelowOne) {
    const struct {
        double level, want;
    } cases[] = {{0, 1}, {-3, 1},    {0.5, 1},
                 {1, 1}, {7.5, 7.5}, {std::numeric_limits<double>::quiet_NaN(), 1}};
    ObjH& h = world.NewObjH("h", standardSprite());
    for (const auto& c : cases) {
        h.SetLevel(c.level);
        EXPECT_EQ(h.lv, c.want) << "level " << c.level;
        // lvCheck has to follow the corrected level, not the argument.
        EXPECT_EQ(h.lvCheck, c.want);
    }
}

TEST_F(BattleTest, AppearanceCachesAreSharedAndSurviveTheSpriteEmptyingThem) {
    auto spt = standardSprite();
    ObjH& a = world.NewObjH("a", spt);
    ObjH& b = world.NewObjH("b", spt);
    EXPECT_EQ(a.app, "0");
    // Creating a character already makes the table for its starting appearance "0".
    EXPECT_EQ(spt->renderedPic.count("0"), 1u);

    a.SetApp("blue");
    b.SetApp("blue");
    for (auto* table : {&spt->renderedPic, &spt->renderedPic_2, &spt->renderedPicH, &spt->renderedPic_2H})
        EXPECT_EQ(table->count("blue"), 1u);
    // A count of 1 only shows that the entry exists. Equal addresses show that both characters use
    // the same table, so what one renders the other can use.
    EXPECT_EQ(&a.rPA(), &b.rPA());
    EXPECT_EQ(&a.rPA_2H(), &spt->renderedPic_2H.at("blue"));
    a.rPA().push_back(nullptr);
    EXPECT_EQ(b.rPA().size(), 1u);

    // The sprite may empty its caches at any time; the characters then use the new tables.
    spt->ClearBitmapCache();
    // The accessor must look the table up again after a clear. A reference kept from before would
    // not lead to the sprite's new table.
    EXPECT_TRUE(a.rPA().empty());
    a.rPAH().push_back(nullptr);
    // The at call throws when the key is missing, so this also proves that the accessor put the
    // entry back into the sprite.
    EXPECT_EQ(spt->renderedPicH.at("blue").size(), 1u);
}

// Two characters linked to a third in every way one character can be linked to another.
struct Linked {
    ObjH& h;
    ObjH& mount;
    ObjH& other;
    // NewObjH does not list a character in play, so the constructor adds all three to obj and objZ
    // itself. Otherwise the later removal checks would pass without anything being removed.
    explicit Linked(World& w)
        : h(w.NewObjH("h", standardSprite())),
          mount(w.NewObjH("mount", standardSprite())),
          other(w.NewObjH("other", standardSprite())) {
        for (Obj* o : {static_cast<Obj*>(&h), static_cast<Obj*>(&mount), static_cast<Obj*>(&other)}) {
            w.obj.push_back(o);
            w.objZ.push_back(o);
        }
        h.rid = &mount;
        mount.rod = &h;
        h.ownHorse = &mount;
        mount.horseOwner = &h;
        // These links point at h from outside and must be cut when h leaves play, or they would
        // lead to a character that is gone or living another life.
        other.tg = other.tgh = &h;
        other.rebornNearHero = &h;
        other.standedO = &h;
        // These are h's own outgoing links, which the tests check separately.
        h.tg = h.tgh = h.tgi = &other;
        h.standedO = &other;
        h.commanderObj = &other;
    }
    // Covers only the links held by the other two characters.
    void expectNobodyPointsToH() const {
        EXPECT_EQ(mount.rod, nullptr);
        EXPECT_EQ(mount.horseOwner, nullptr);
        EXPECT_EQ(other.tg, nullptr);
        EXPECT_EQ(other.tgh, nullptr);
        EXPECT_EQ(other.rebornNearHero, nullptr);
        EXPECT_EQ(other.standedO, nullptr);
    }
};

// Each field is first given a value unlike its reset value, so a reset that is skipped shows up. A
// new field that must not leak into the next life belongs in both halves of this test.
TEST_F(BattleTest, ARecycledCharacterStartsFresh) {
    Linked l(world);
    ObjH& h = l.h;
    h.x = 1234;
    h.hp = 77;
    h.keyS_r = "--------ra";
    h.stucking = 4;
    h.dizzy = -1;
    h.st_s = 9;
    h.hp_add = 3;
    h.pollWait = 5;
    h.outerBound = h.quiet = h.disableDust = h.die = h.useAb = true;
    h.invC = -40;
    h.dieCounter = 30;
    h.vx = h.vy = h.vz = 8;
    h.mpu = 2;
    h.aOwner = &l.other;
    h.keyP = 12;
    h.keyS = "-----rrajj";
    h.keyS1 = "j";
    h.keyS5 = "rrajj";
    h.keyL.fill(50);
    h.obsx = 3;
    h.horseLife = 2;
    h.classlevel = 4;
    h.commanding = 2;
    h.commandcounter = 40;
    h.goAI = ObjH::cmd_GoThere;
    h.listenAllHuman = true;
    h.psz = 3;
    h.LabelBig = 1;
    h.bt_team = 2;
    h.bt_region = 5;
    h.gos = 3;
    // Set to false because recycling must restore true, the opposite of the other flags here.
    h.have_fall_action = false;
    h.wasHorse = h.lhw = true;
    h.nextAgi = h.nextAti = h.nextAi = 4;

    world.AddObjToObjRecy(h);

    EXPECT_EQ(world.objRecy, std::vector<Obj*>{&h});
    EXPECT_EQ(std::count(world.obj.begin(), world.obj.end(), &h), 0);
    EXPECT_EQ(std::count(world.objZ.begin(), world.objZ.end(), &h), 0);
    l.expectNobodyPointsToH();
    EXPECT_EQ(h.rid, nullptr);
    EXPECT_EQ(h.ownHorse, nullptr);
    EXPECT_EQ(h.tg, nullptr);
    EXPECT_EQ(h.tgh, nullptr);
    EXPECT_EQ(h.tgi, nullptr);
    EXPECT_EQ(h.standedO, nullptr);
    EXPECT_EQ(h.commanderObj, nullptr);
    // The reset owner is the character itself, not null.
    EXPECT_EQ(h.aOwner, &h);

    EXPECT_EQ(h.stucking, 0);
    EXPECT_EQ(h.dizzy, 0);
    EXPECT_EQ(h.st_s, 0);
    EXPECT_EQ(h.hp_add, 0);
    EXPECT_EQ(h.pollWait, 0);
    // One flag left set makes the whole expression true and fails the check.
    EXPECT_FALSE(h.outerBound || h.quiet || h.disableDust || h.die || h.useAb || h.wasHorse || h.lhw ||
                 h.listenAllHuman);
    EXPECT_EQ(h.invC, 0);
    EXPECT_EQ(h.dieCounter, 0);
    EXPECT_EQ(h.vx, 0);
    EXPECT_EQ(h.vy, 0);
    EXPECT_EQ(h.vz, 0);
    EXPECT_EQ(h.mpu, 0);
    EXPECT_EQ(h.keyP, 0);
    EXPECT_EQ(h.keyS, "----------");
    // The joined text is empty only if all five strings are.
    EXPECT_EQ(h.keyS1 + h.keyS2 + h.keyS3 + h.keyS4 + h.keyS5, "");
    for (int t : h.keyL) EXPECT_EQ(t, -100);
    EXPECT_EQ(h.obsx, 0);
    EXPECT_EQ(h.horseLife, 0);
    EXPECT_EQ(h.classlevel, 0);
    EXPECT_EQ(h.commanding, 0);
    EXPECT_EQ(h.commandcounter, 0);
    EXPECT_EQ(h.goAI, ObjH::cmd_KeepClose);
    EXPECT_EQ(h.psz, 0);
    EXPECT_EQ(h.LabelBig, 0);
    // A newly made character has 1 here; recycling leaves 2.
    EXPECT_EQ(h.half_i, 2);
    EXPECT_EQ(h.bt_team, -1);
    EXPECT_EQ(h.bt_region, 0);
    EXPECT_EQ(h.gos, -1);
    EXPECT_TRUE(h.have_fall_action);
    // Recycling leaves 0 in all three, whereas a newly made character has -1 in nextAi.
    EXPECT_EQ(h.nextAgi, 0);
    EXPECT_EQ(h.nextAti, 0);
    EXPECT_EQ(h.nextAi, 0);
    // What the next life sets for itself is kept.
    EXPECT_EQ(h.x, 1234);
    EXPECT_EQ(h.hp, 77);
    EXPECT_EQ(h.keyS_r, "--------ra");
    // Recycling keeps the sprite bound, while Delete drops it.
    EXPECT_NE(h.spt, nullptr);

    // Put up for reuse twice, it is listed once.
    world.AddObjToObjRecy(h);
    EXPECT_EQ(world.objRecy, std::vector<Obj*>{&h});
}

// Delete goes further than recycling: besides unlisting the character and cutting links in both
// directions, it drops the world, the sprite, the groups and the handler table.
TEST_F(BattleTest, DeleteTakesTheCharacterOutOfPlayAndReleasesIt) {
    Linked l(world);
    l.h.Delete();
    EXPECT_TRUE(l.h.deleted);
    EXPECT_EQ(std::count(world.obj.begin(), world.obj.end(), &l.h), 0);
    EXPECT_EQ(std::count(world.objZ.begin(), world.objZ.end(), &l.h), 0);
    l.expectNobodyPointsToH();
    EXPECT_EQ(l.h.world, nullptr);
    EXPECT_EQ(l.h.spt, nullptr);
    EXPECT_EQ(l.h.normalAg, nullptr);
    EXPECT_EQ(l.h.ownHorse, nullptr);
    EXPECT_EQ(l.h.tgi, nullptr);
    EXPECT_TRUE(l.h.funcs.empty());
    // Only h leaves; the two characters once linked to it stay in play.
    EXPECT_EQ(world.obj.size(), 2u);

    // A released character's handler step logs instead of running anything.
    rt::Log::Capture log;
    // The action is set by hand so that the logged line does not depend on what Delete left there.
    // With funcs empty the lookup finds no handler, and exactly one line is expected.
    l.h.ati = C::_basic;
    l.h.ai = C::_stand;
    l.h.CallHandler();
    EXPECT_EQ(log.lines(), std::vector<std::string>{"48534- Function of 0 undefined!"});
}

TEST_F(BattleTest, DeleteWithoutAWorldOnlyMarksAndReleases) {
    ObjH& h = world.NewObjH("h", standardSprite());
    world.obj.push_back(&h);
    // The lists are reached through this pointer. With it null, Delete still marks the character
    // and drops its sprite, but the entry in world.obj stays and whoever owns the list has to
    // remove it.
    h.world = nullptr;
    h.Delete();
    EXPECT_TRUE(h.deleted);
    EXPECT_EQ(h.spt, nullptr);
    EXPECT_EQ(world.obj, std::vector<Obj*>{&h});
}

}  // namespace
}  // namespace battle_objects

// The fallen branch in an army battle: troop losses at the defeat, the local hero's log line and
// notice, the hand-over of a used-up troop's orders, and the troop's re-spawn beside a team-mate or
// at the best castle or camp.
#include <algorithm>
#include <cmath>

#include "Game/items/ObjI.h"
#include "character_defeat/DefeatFixture.h"

namespace character_defeat {
namespace {

// Matches by address, so another character built from the same sprite id does not count as found.
bool listed(const std::vector<Obj*>& list, const Obj& o) {
    return std::find(list.begin(), list.end(), &o) != list.end();
}

// Puts the shared defeat fixture into an army battle in which army 0 is the local one. A test
// builds a troop first, ties characters to it with member(), lets them fall and then calls
// RunFallen() by hand, one call standing for one tick.
class ArmyDefeatTest : public DefeatTest {
  protected:
    void SetUp() override {
        DefeatTest::SetUp();
        Global::battleMode = true;
        Global::battleLocalTeam = 0;
    }

    // Files the troop under its army in World::bt_troop and also hands it back. The world list
    // shares ownership, which matters because characters keep a bare pointer to their troop.
    std::shared_ptr<Data::Bt_troop> troop(int type, int num, int reserved, int armyTeam = 0) {
        auto t = std::make_shared<Data::Bt_troop>();
        t->troop_type = type;
        t->num = num;
        t->reserved = reserved;
        // The return times expected below depend on this value: a hero's return sets born_time to
        // the clock plus 132.
        t->reborn_period = 132;
        // Grows the outer list up to the army's index. A first troop for army 1 therefore leaves
        // an empty entry for army 0, and the push below stays in range.
        if (static_cast<int>(World::bt_troop.size()) <= armyTeam)
            World::bt_troop.resize(static_cast<std::size_t>(armyTeam) + 1);
        World::bt_troop[static_cast<std::size_t>(armyTeam)].push_back(t);
        return t;
    }

    // Ties a character to a troop in both directions: the character gets a bare pointer to the
    // troop, and the troop takes over the character's sprite. With several members the sprite of
    // the last one stays. A troop of any type but hero makes its members soldiers.
    ObjH& member(const std::shared_ptr<Data::Bt_troop>& t, const std::string& sptId, int team, int con = -1,
                 double x = 1000, double z = 500) {
        ObjH& h = character(sptId, team, con, x, z, t->troop_type != C::_troopType_hero);
        h.bt_troop = t.get();
        h.bt_team = team;
        t->spt = h.spt;
        return h;
    }

    // Builds a castle or camp by hand and lists it in world.obj. The registry size goes into the
    // name, so sites made one after another get different names. Both team fields take the army's
    // number.
    Obj& site(int itemType, int armyTeam, double x, double z, int region, int facing = 0) {
        Game::ObjI& s = world.NewObjI("site" + std::to_string(world.registry().size()), nullptr);
        s.type = Spt::ITEM;
        s.ite_type = itemType;
        s.dura0 = 100;
        s.bt_team = armyTeam;
        s.team = armyTeam;
        s.bt_region = region;
        s.x = x;
        s.z = z;
        s.facing = facing;
        world.obj.push_back(&s);
        return s;
    }
};

TEST_F(ArmyDefeatTest, NothingHappensOutsideAnArmyBattle) {
    Global::battleMode = false;
    ObjH& h = character("foe_a", 1);
    fell(h);
    h.RunFallen();
    // A counter still at 151 shows that the step did not even count on; a defeat that has been
    // handled leaves 152 in the tests below.
    EXPECT_EQ(h.dieCounter, 151);
    EXPECT_TRUE(listed(world.objZ, h));
}

TEST_F(ArmyDefeatTest, AComputerCharacterOfALostArmyIsRemovedOnceAPlayersNever) {
    // Indexed by army: army 0 is still fighting, army 1 has lost.
    World::bt_lose = {false, true};
    auto t = troop(C::_troopType_soldier, 3, 0, 1);
    ObjH& computer = member(t, "foe_a", 1);
    // con 0 makes this member a player's character; the computer's member above keeps the default
    // of -1. Nothing else that matters differs between the two.
    ObjH& player = member(t, "foe_b", 1, 0);
    for (ObjH* h : {&computer, &player}) fell(*h);
    computer.RunFallen();
    player.RunFallen();
    EXPECT_TRUE(computer.recy);
    EXPECT_TRUE(listed(world.objRecy, computer));
    EXPECT_FALSE(listed(world.objZ, computer));
    EXPECT_FALSE(player.recy);
    EXPECT_TRUE(listed(world.objZ, player));
    // Neither fall was taken off the troop, neither the removed member nor the player's.
    EXPECT_EQ(t->num, 3);
}

// With 1 in the field and 4 in reserve the fall brings num to 0, but the troop is not used up. The
// hired count therefore stays, and the soldier keeps its troop and its place in objZ, since the
// later return works on this same object.
TEST_F(ArmyDefeatTest, ASoldierOfATroopWithReserveWaitsForItsReturn) {
    auto t = troop(C::_troopType_soldier, 1, 4);
    World::bt_hire_id = {{"a"}};
    World::bt_hired_no = {1};
    ObjH& s = member(t, "hero_d", 0);
    fell(s);
    s.RunFallen();
    EXPECT_EQ(t->num, 0);
    EXPECT_EQ(World::bt_hired_no[0], 1);
    EXPECT_EQ(s.dieCounter, 152);
    EXPECT_TRUE(listed(world.objZ, s));
    EXPECT_EQ(s.bt_troop, t.get());
}

// Three troops are hired. The fall brings the first to 0 in the field and 0 in reserve, the third
// stood at that from the start, and the second still has 2 members.
TEST_F(ArmyDefeatTest, TheLastMemberOfAUsedUpTroopIsCountedOutAndRecycled) {
    auto used = troop(C::_troopType_soldier, 1, 0);
    auto alive = troop(C::_troopType_soldier, 2, 0);
    auto spent = troop(C::_troopType_soldier, 0, 0);
    World::bt_hire_id = {{"a", "b", "c"}};
    World::bt_hired_no = {3};
    ObjH& s = member(used, "hero_d", 0);
    fell(s);
    s.RunFallen();
    // The count goes from 3 to 1, not to 2: the troop that was already spent is left out as well,
    // so this is more than taking one off for the present fall.
    EXPECT_EQ(World::bt_hired_no[0], 1);
    EXPECT_TRUE(s.recy);
    EXPECT_FALSE(listed(world.objZ, s));
    EXPECT_TRUE(listed(world.objRecy, s));
    // A recycled character must not keep the link to its old troop, and its death counter starts
    // again from 0.
    EXPECT_EQ(s.bt_troop, nullptr);
    EXPECT_EQ(s.dieCounter, 0);
    (void)alive;
    (void)spent;
}

// The fallen member has half_i 2 and its two comrades have 1. One comrade takes over the 2
// together with the last command's place and range, while the KeepClose command reaches it as
// Come.
TEST_F(ArmyDefeatTest, TheMainGroupsOrdersPassToOneComradeAsAComeOrder) {
    World::last_command_ai = ObjH::cmd_KeepClose;
    World::last_command_x = 700;
    World::last_command_y = 450;
    World::last_command_r = 3;
    auto t = troop(C::_troopType_soldier, 3, 0);
    ObjH& fallen = member(t, "hero_d", 0);
    fallen.half_i = 2;
    ObjH& first = member(t, "hero_d", 0);
    first.half_i = 1;
    ObjH& last = member(t, "hero_d", 0);
    last.half_i = 1;
    auto other = troop(C::_troopType_soldier, 1, 0);
    // Created after both comrades, so it would be the one picked if the choice went by the latest
    // character without looking at the troop.
    ObjH& stranger = member(other, "hero_d", 0);
    stranger.half_i = 1;
    fell(fallen);
    fallen.RunFallen();
    // Of two equal comrades the one created later is chosen; the earlier one keeps half_i 1.
    EXPECT_EQ(last.half_i, 2);
    EXPECT_EQ(last.goAI, ObjH::cmd_Come);
    EXPECT_EQ(last.gox, 700);
    EXPECT_EQ(last.goz, 450);
    EXPECT_EQ(last.gor, 3);
    EXPECT_EQ(first.half_i, 1);
    EXPECT_EQ(stranger.half_i, 1);
}

TEST_F(ArmyDefeatTest, TheLocalHeroLossIsLoggedAndShownAndItsReturnTimed) {
    struct Case {
        // With a life in reserve the notice is set although storyEffect is 5. Without one, the
        // same 5 leaves the notice and the effect alone, while 7001 lets the notice through. The
        // notice for used-up lives ends in a full stop that the log line lacks.
        int reserved;
        int storyEffect;
        std::string line;
        std::string notice;  // empty: not set
    };
    const Case cases[] = {
        {1, 5, "Ann is beaten. Revive in 3s", "Ann is beaten. Revive in 3s"},
        {0, 7001, "Ann all lives used up. Return in 20s", "Ann all lives used up. Return in 20s."},
        {0, 5, "Ann all lives used up. Return in 20s", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Log and notice outlive a pass, so both are emptied before the next case is judged.
        Data::G::ClearGameLog();
        World::blinktext.clear();
        world.storyEffect = c.storyEffect;
        auto t = troop(C::_troopType_hero, 1, c.reserved);
        ObjH& hero = member(t, "hero_a", 0, 0);
        fell(hero);
        hero.RunFallen();
        // ASSERT leaves the test when the log is empty, which keeps the read of entry 0 below
        // within bounds.
        ASSERT_EQ(log().size(), 1u);
        EXPECT_EQ(log()[0], c.line);
        EXPECT_EQ(World::blinktext, c.notice);
        // A notice that was set also turns storyEffect into 7034; without one the case's own value
        // must survive.
        EXPECT_EQ(world.storyEffect, c.notice.empty() ? c.storyEffect : 7034);
        // The same 99 ticks are set with and without a life left, though the lines promise 3s and
        // 20s. The longer wait is therefore not part of born_time; it shows when the return itself
        // is decided.
        EXPECT_EQ(t->born_time, world.clock + 99);
        EXPECT_EQ(hero.dieCounter, 152);
    }
}

// The hero belongs to army 1 while the local team is 0. Its timer must still run, or it could not
// come back.
TEST_F(ArmyDefeatTest, AnotherArmysHeroWritesNothingButIsTimed) {
    auto t = troop(C::_troopType_hero, 1, 1, 1);
    ObjH& hero = member(t, "foe_a", 1);
    fell(hero);
    hero.RunFallen();
    EXPECT_TRUE(log().empty());
    EXPECT_EQ(t->born_time, world.clock + 99);
}

// Follows one whole wait. The fall at clock F sets born_time to F + 99, and the hero returns on
// the first tick past it, F + 100. The mate stands 2000 away from the fall, so landing near it
// cannot come from staying in place.
TEST_F(ArmyDefeatTest, AHeroWithALifeLeftCountsDownAndReturnsBesideItsTeamMate) {
    auto t = troop(C::_troopType_hero, 1, 1);
    ObjH& hero = member(t, "hero_a", 0, 0, 1000, 500);
    hero.cid = 4;
    ObjH& mate = character("hero_b", 0, 0, 3000, 600);
    mate.cid = 4;
    const int fall = world.clock;
    fell(hero);
    hero.RunFallen();
    std::vector<std::string> notices;
    for (int k = 1; k <= 100 && hero.dieCounter != 0; ++k) {
        world.clock = fall + k;
        // Effect and notice are wiped before each tick, so a text found afterwards was written by
        // that very tick.
        world.storyEffect = 0;
        World::blinktext.clear();
        hero.RunFallen();
        // Repeats of the same text are folded into one entry, which leaves just the changes of the
        // countdown. The test for an empty list comes first because back() needs an element.
        if (!World::blinktext.empty() && (notices.empty() || notices.back() != World::blinktext))
            notices.push_back(World::blinktext);
        // At k = 69 there are 99 - 69 = 30 ticks left, the first tick on which the notice is no
        // longer written.
        if (k == 69) {
            EXPECT_TRUE(World::blinktext.empty());  // the last 30 ticks are not refreshed
        }
    }
    EXPECT_EQ(notices, (std::vector<std::string>{"Ann is beaten. Revive in 3s", "Ann is beaten. Revive in 2s",
                                                 "Ann is beaten. Revive in 1s"}));
    // The loop ends at 100 at the latest, so this line alone does not prove a return; the counter
    // at 0 on the next line does.
    EXPECT_EQ(world.clock, fall + 100);
    EXPECT_EQ(hero.dieCounter, 0);
    EXPECT_EQ(hero.hp, hero.mHp);
    EXPECT_EQ(hero.invC, -120);
    EXPECT_EQ(hero.y, -500);
    EXPECT_LE(std::abs(hero.x - 3000), 160);
    EXPECT_LE(std::abs(hero.z - 600), 80);
    // The life moves from the reserve into the field: num goes from 0 back to 1 and reserved from
    // 1 to 0.
    EXPECT_EQ(t->num, 1);
    EXPECT_EQ(t->reserved, 0);
    EXPECT_EQ(t->born_time, world.clock + 132);
    EXPECT_TRUE(hero.inObj);
}

TEST_F(ArmyDefeatTest, AHeroWithoutLivesReturnsLaterAtPartOfItsHp) {
    for (bool own : {true, false}) {
        SCOPED_TRACE(own);
        // The second pass runs without ownHero() and must not find an entry from the first one.
        Global::pow = {};
        if (own) ownHero("hero_a");
        Data::G::ClearGameLog();
        auto t = troop(C::_troopType_hero, 0, 0);
        // 562 ticks past born_time is enough for a hero without lives. Together with the 99 ticks
        // set at the fall that makes 661, just over 660, or 20 seconds at the 33 ticks a second
        // that 99 ticks for 3s imply.
        t->born_time = world.clock - 562;
        ObjH& hero = member(t, "hero_a", 0, -1);
        hero.mHpRed = 91;
        fell(hero);
        // Starting at 152 skips the handling of the defeat itself, so the log can hold nothing but
        // the line about the return.
        hero.dieCounter = 152;
        hero.RunFallen();
        EXPECT_EQ(hero.dieCounter, 0);
        // A third of mHpRed 91 is 30.33, and the own hero gets the next whole number, 31. The hero
        // without the own mark comes back with 100.
        EXPECT_EQ(hero.hp, own ? 31 : 100);
        // Much shorter than the -120 a hero gets when it returns by spending a life.
        EXPECT_EQ(hero.invC, -5);
        ASSERT_EQ(log().size(), 1u);
        EXPECT_EQ(log()[0], "Ann returned without fully healed");
    }
}

TEST_F(ArmyDefeatTest, ASoldierWithoutReserveWaitsAndReturnsWithTheArmysOrders) {
    World::last_command_ai_half = ObjH::cmd_KeepClose;
    World::last_command_x_half = 640;
    auto t = troop(C::_troopType_soldier, 0, 0);
    ObjH& s = member(t, "hero_d", 0);
    s.half_i = 1;
    fell(s);
    s.dieCounter = 152;
    // However long it waits, a soldier whose troop has no reserve stays down. The later return at
    // the same clock shows that the reserve decides, not the time.
    world.clock += 5000;
    s.RunFallen();
    EXPECT_EQ(s.dieCounter, 152);
    t->reserved = 1;
    s.RunFallen();
    EXPECT_EQ(s.dieCounter, 0);
    // With half_i 1 the soldier follows the commands kept in the fields ending in _half. As at a
    // hand-over, KeepClose arrives as Come.
    EXPECT_EQ(s.goAI, ObjH::cmd_Come);
    EXPECT_EQ(s.gox, 640);
    // No team-mate and no site: back where it fell.
    EXPECT_EQ(s.x, 1000);
}

// The lowest score wins: 925 beats 1500 and 17500, so the castle in the soldier's own region is
// chosen although it is the farthest site. The enemy camp lies right at the place of the fall and
// still does not count.
TEST_F(ArmyDefeatTest, TheBestSiteScoresByDistanceRegionAndArmy) {
    struct Case {
        const char* name;
        int chosen;  // index of the site chosen, -1 none
    };
    auto t = troop(C::_troopType_soldier, 0, 5);
    ObjH& s = member(t, "hero_d", 0, -1, 1000, 500);
    s.bt_region = 1;
    fell(s);
    s.dieCounter = 152;
    // Own castle elsewhere: (5000 - 1500) * 5 = 17500. Own camp elsewhere: 3000 - 1500 = 1500.
    // Own castle in the region: (20000 - 1500) / 20 = 925.
    Obj& farCastle = site(C::_itemType_castle, 0, 6000, 500, 2);
    Obj& camp = site(C::_itemType_camp, 0, 4000, 500, 2);
    Obj& regionCastle = site(C::_itemType_castle, 0, 21000, 500, 1, 1);
    Obj& enemyCamp = site(C::_itemType_camp, 1, 1000, 500, 1);
    (void)farCastle;
    (void)camp;
    (void)enemyCamp;
    // The position in the random table is noted before the call, so that the test can afterwards
    // read the same two numbers the return used, the first for x and the second for z.
    const int rp = Global::rp;
    s.RunFallen();
    EXPECT_EQ(s.rebornCastle, &regionCastle);
    const double r1 = Global::r[static_cast<std::size_t>(rp)];
    const double r2 = Global::r[static_cast<std::size_t>(rp + 1)];
    // A castle facing left puts the member 460 to its right, 280 to 360 deeper.
    EXPECT_EQ(s.x, (r1 * 160 - 80) + 21000 + 460);
    // With both draws at 0.5 the spread is zero and the soldier lands at x 21460, z 820. The
    // comparison is exact, so regrouping the terms of the expected sums could break it in the last
    // digit.
    EXPECT_EQ(s.z, (r2 * 80 - 40) + 500 + 320);
    // Beside a site the soldier is put straight on the ground, not dropped from -500 as beside a
    // team-mate.
    EXPECT_EQ(s.y, 0);
}

TEST_F(ArmyDefeatTest, AMountedHeroReturnsOnANewMount) {
    ObjH::mountedHeroSpriteIds = {"", "", "hero_a"};
    auto beast = heroSprite("horse_triceratops");
    beast->type = Spt::HORSE;
    // The mount's sprite has to be in the hash before the fall, since the returning hero's mount
    // is built from it.
    Global::sptHash["horse_triceratops"] = beast;
    auto t = troop(C::_troopType_hero, 0, 1);
    ObjH& hero = member(t, "hero_a", 0, -1, 1234.5, 456.7);
    hero.facing = 1;
    hero.str = 1.5;
    fell(hero);
    hero.dieCounter = 152;
    hero.RunFallen();
    // Both pointers are asserted, not just expected, because the lines below read through them.
    ASSERT_NE(hero.rid, nullptr);
    auto* mount = dynamic_cast<ObjH*>(hero.rid);
    ASSERT_NE(mount, nullptr);
    EXPECT_EQ(mount->spt, beast);
    // Rider and mount must point at each other: rid leads to the mount and rod leads back.
    EXPECT_EQ(mount->rod, &hero);
    // No team-mate or site exists, so the hero returns where it fell, and the whole-number
    // position drops the fraction of 1234.5.
    EXPECT_EQ(mount->ix, 1234);
    EXPECT_EQ(mount->facing, 1);
    EXPECT_EQ(mount->team, 0);
    EXPECT_EQ(mount->invC, -120);
    EXPECT_EQ(mount->str, 1.5);
    EXPECT_EQ(hero.agi, C::_rid);
    EXPECT_EQ(hero.ai, C::_stand);
    // The static helper pointer must be empty again once the mount is made.
    EXPECT_EQ(ObjH::ooh, nullptr);
}

}  // namespace
}  // namespace character_defeat

// The target searches: the enemy, mount or item that computer control picks, and the nearest
// enemy that FindTg gives a player's attack.
#include <memory>
#include <string>
#include <vector>

#include "Data/Bg_region.h"
#include "battle_objects/AiFixture.h"

namespace battle_objects {
namespace {

using Data::Spt;

// Places a searcher among characters, mounts, items and buildings, runs one search and checks the
// target it ends with. The helpers append to world.obj, which the search walks from its end, so
// the order of creation decides who is met first. A test pops an object off that list when it
// should exist, as a carried item or a ridden mount, without being a candidate itself. The draws
// are scripted through the shared random table, and drawsTaken tells how far a search got.
class TargetSearch : public AiTest {
  protected:
    // Regions 0, 1 and 2 side by side along x; 0 and 1 neighbour each other, 2 neighbours nobody
    // (not even itself).
    static void threeRegions() {
        // Region k covers x from k * 10000 to k * 10000 + 9999, so 19900 lies in region 1 and
        // 20000 already in region 2. The list is static, and objects still carry their own
        // bt_region, which the tests set by hand.
        std::vector<std::shared_ptr<Data::Bg_region>> list;
        const bool nearTable[3][3] = {{true, true, false}, {true, true, false}, {false, false, false}};
        for (int k = 0; k < 3; ++k) {
            auto r = std::make_shared<Data::Bg_region>();
            r->x = k * 10000;
            r->x2 = r->x + 9999;
            r->z = 0;
            r->z2 = 2000;
            for (int n = 0; n < 3; ++n) r->near.emplace_back(nearTable[k][n]);
            list.push_back(r);
        }
        Obj::region = list;
    }

    // A searcher that no commander holds back: it moves freely.
    Probe& freeSearcher(double x = 1000, double z = 500) {
        // The searcher is on team 1, so characters created with team 2 are its enemies and those
        // with team 1 its friends.
        Probe& h = probe(x, z, 1);
        h.goAI = ObjH::cmd_FreeMove;
        return h;
    }

    // One search of the decision: the searcher has no target and its first draw starts it.
    static Obj* search(ObjH& h, std::initializer_list<double> later = {}) {
        // The first draw of 0.9999 starts the search, and the values in later go to the mounts and
        // items in the order they are met.
        std::vector<double> d{0.9999};
        d.insert(d.end(), later);
        // The rest of the table is filled high, so a draw that a test did not script fails the
        // mount and item checks instead of passing by chance.
        Data::Global::r.assign(Data::Global::randomTableSize, 0.9999);
        for (std::size_t k = 0; k < d.size(); ++k) Data::Global::r[k] = d[k];
        // Back to the start of the table, so that the scripted values are the ones read and
        // drawsTaken counts from this search.
        Data::Global::rp = 0;
        // A target kept from an earlier search would stop a new one from starting.
        h.tg = nullptr;
        h.AI();
        return h.tg;
    }
};

// ---- Who counts as a target ---------------------------------------------------------------------

TEST_F(TargetSearch, OnlyStandingCharactersAndStandingBuildingsAreFought) {
    struct Case {
        const char* name;
        int type, iteType, durability;
        bool kneeling;
        bool want;
    };
    // A building is a target while it has durability left, so a castle at 0 is out, and a flag is
    // none even with 5. A kneeling character is left alone.
    const Case cases[] = {
        {"character", Spt::HUMAN, 0, 0, false, true},
        {"kneeling character", Spt::HUMAN, 0, 0, true, false},
        {"castle", Spt::ITEM, C::_itemType_castle, 5, false, true},
        {"fallen castle", Spt::ITEM, C::_itemType_castle, 0, false, false},
        {"fence", Spt::ITEM, C::_itemType_fence, 1, false, true},
        {"flag", Spt::ITEM, C::_itemType_flag, 5, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.obj.clear();
        ObjH& me = freeSearcher();
        me.ite = &thing(Spt::ITEM, C::_itemType_heavy, 0, 0);  // carrying: enemies only
        // Takes the carried item off the list again; it stays reachable through ite but is no
        // candidate.
        world.obj.pop_back();
        Obj* t = nullptr;
        if (c.type == Spt::HUMAN) {
            ObjH& e = character(1300, 500, 2, "enemy");
            if (c.kneeling) {
                e.ati = C::_basic;
                e.ai = C::_kneel;
            }
            t = &e;
        } else {
            t = &building(c.iteType, 1300, 500, 2, c.durability);
        }
        EXPECT_EQ(search(me), c.want ? t : nullptr);

        // The same for a player's search.
        me.con = 0;
        me.FindTg();
        EXPECT_EQ(me.tg, c.want ? t : nullptr);
    }
}

TEST_F(TargetSearch, FriendsAreNoTargetsButOneNearbyIsNoted) {
    struct Case {
        const char* name;
        bool riding;
        double friendDx;
        bool want;
    };
    // The limit of 600 is exclusive, the same on foot and riding, and holds to either side.
    const Case cases[] = {
        {"on foot, friend 599 away", false, 599, true},
        {"on foot, friend 600 away", false, 600, false},
        {"riding, friend 599 away", true, -599, true},
        {"riding, friend 600 away", true, -600, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.obj.clear();
        ObjH& me = freeSearcher();
        Obj& mount = thing(Spt::HORSE, 0, 1000, 500);
        world.obj.pop_back();
        if (c.riding) me.rid = &mount;
        character(1000 + c.friendDx, 500, 1, "friend");
        // A friend is noted in withFriend while the search itself comes back empty, so the flag
        // does not depend on finding a target.
        EXPECT_EQ(search(me), nullptr);
        EXPECT_EQ(me.withFriend, c.want);
    }
}

TEST_F(TargetSearch, CharactersOfNoTeamAreEnemiesToTheSearchButOneSideToFindTg) {
    // Both have team -1. The computer's search does not take two such characters for friends,
    // while FindTg treats equal team numbers as one side.
    Probe& me = probe(1000, 500, -1);
    me.goAI = ObjH::cmd_FreeMove;
    ObjH& other = character(1200, 500, -1, "other");
    EXPECT_EQ(search(me), &other);
    // The search before has left a target, so this also shows that FindTg clears an old one when
    // it finds nobody.
    me.FindTg();
    EXPECT_EQ(me.tg, nullptr);
}

// ---- Costs --------------------------------------------------------------------------------------

TEST_F(TargetSearch, TheNearestEnemyWinsAndTheFirstMetOfEqualCosts) {
    ObjH& me = freeSearcher(1000, 500);
    // The cost is the distance along x plus the distance in depth: 200 + 200 = 400 here, the same
    // as the 400 straight ahead. On a tie the one met first is kept.
    ObjH& diagonal = character(1200, 700, 2, "diagonal");  // 400
    ObjH& ahead = character(1400, 500, 2, "ahead");        // 400, met first (later in the list)
    character(2000, 500, 2, "far");
    EXPECT_EQ(search(me), &ahead);
    // Removes the far enemy and the one ahead, which leaves the diagonal one.
    world.obj.pop_back();
    world.obj.pop_back();
    EXPECT_EQ(search(me), &diagonal);
    me.FindTg();
    EXPECT_EQ(me.tg, &diagonal);
}

TEST_F(TargetSearch, AnEnemyThatJustHitOurCastleCostsAFortieth) {
    struct Case {
        const char* name;
        int invading;
        int ticksAgo;
        bool wantRaider;
    };
    // The raider is 1000 + 500 = 1500 away, and a fortieth of that is just under the 30 + 10 = 40
    // of the close enemy. The discount needs a hit on the searcher's own castle, battle team 3,
    // less than 300 ticks old.
    const Case cases[] = {
        {"hit our castle 299 ticks ago", 3, 299, true},
        {"hit our castle 300 ticks ago", 3, 300, false},
        {"hit another castle", 4, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.obj.clear();
        ObjH& me = freeSearcher();
        me.bt_team = 3;
        ObjH& raider = character(2000, 1000, 2, "raider");  // 1500 / 40 = 37
        ObjH& close = character(1030, 510, 2, "close");     // 40
        raider.invading = c.invading;
        raider.invadingClock = world.clock - c.ticksAgo;
        EXPECT_EQ(search(me), c.wantRaider ? static_cast<Obj*>(&raider) : &close);
        // A player's search knows no raiders.
        me.FindTg();
        EXPECT_EQ(me.tg, &close);
    }
}

// A character of no battle team has no castle: an enemy that hit none (its mark is -1) is no raider
// to it, even early in a battle.
TEST_F(TargetSearch, NoBattleTeamMeansNoRaiders) {
    // At clock 100 a mark set at any tick from 0 on is under 300 ticks old, so the age cannot rule
    // out the unmarked enemy. Were its -1 taken to match the searcher's -1, it would cost 1000 /
    // 40 = 25 and beat the raider at 300.
    world.clock = 100;
    ObjH& me = freeSearcher();
    ASSERT_EQ(me.bt_team, -1);
    ObjH& unmarked = character(2000, 500, 2, "unmarked");  // no castle hit: 1000
    ObjH& raider = character(1300, 500, 2, "raider");      // hit team 4's castle: 300
    raider.invading = 4;
    raider.invadingClock = 90;
    ASSERT_EQ(unmarked.invading, -1);
    EXPECT_EQ(search(me), &raider);
    // Nor does a friend far away count as near.
    character(7000, 500, 1, "friend");
    search(me);
    EXPECT_FALSE(me.withFriend);
}

// ---- Regions ------------------------------------------------------------------------------------

TEST_F(TargetSearch, EnemiesOutsideTheNeighbouringRegionsCountOnlyWhenMovingFreely) {
    struct Case {
        const char* name;
        int order;
        double nearDx;  // enemy in the character's region
        bool wantFar;
    };
    // The far enemy is 100 away, which counts as 400 across the region border. It loses to an
    // enemy at 300 and wins against one at 500. Under an order it is skipped outright, even with
    // the other one 900 away.
    const Case cases[] = {
        {"ordered: far region skipped", ObjH::cmd_Stay, 900, false},
        {"free: four times the distance loses", ObjH::cmd_FreeMove, 300, false},
        {"free: four times the distance wins", ObjH::cmd_FreeMove, 500, true},
    };
    threeRegions();
    // Widens the stage so that the places around x 20000 lie inside it.
    world.right = 100000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.obj.clear();
        Probe& me = probe(19900, 500, 1);  // region 1
        me.bt_region = 1;
        me.goAI = c.order;
        // The go point is where the character stands, which keeps both enemies within the go
        // point's limit and leaves the regions to decide.
        me.gox = 19900;
        me.goz = 500;
        ObjH& boss = character(19900, 500, 1, "boss");
        boss.bt_region = 1;
        me.commanderObj = &boss;
        ObjH& far = character(20000, 500, 2, "far");  // region 2: 100 away, cost 400
        far.bt_region = 2;
        ObjH& close = character(19900 - c.nearDx, 500, 2, "close");
        close.bt_region = 1;
        EXPECT_EQ(search(me), c.wantFar ? static_cast<Obj*>(&far) : &close);
        // A player's search always keeps to the neighbouring regions.
        me.FindTg();
        EXPECT_EQ(me.tg, &close);
    }
}

TEST_F(TargetSearch, FindTgLeavesNoTargetWithoutAnEnemyInANeighbouringRegion) {
    threeRegions();
    Probe& me = probe(19900, 500, 1);
    me.bt_region = 1;
    ObjH& far = character(20000, 500, 2, "far");
    far.bt_region = 2;
    // Starts with the unreachable enemy as the target, so the check fails if FindTg merely keeps
    // what it had.
    me.tg = &far;
    me.FindTg();
    EXPECT_EQ(me.tg, nullptr);
}

// A stage without regions gives every object the one catch-all region, so the search works as on a
// single open field.
TEST_F(TargetSearch, AStageWithoutRegionsIsOneOpenField) {
    for (bool emptyList : {false, true}) {
        SCOPED_TRACE(emptyList ? "empty region list" : "no region list");
        world.obj.clear();
        // No list at all and a list without entries are two different states of the static, and
        // both must end in the catch-all region.
        if (emptyList)
            Obj::region.emplace();
        else
            Obj::region.reset();
        Probe& me = probe(1000, 500, 1);
        ObjH& boss = character(1000, 500, 1, "boss");
        me.commanderObj = &boss;
        // An ordered searcher is used on purpose: one that moves freely would take the enemy at
        // four times the distance even if the regions did not match, and would hide the failure.
        me.goAI = ObjH::cmd_KeepClose;
        ObjH& enemy = character(1500, 500, 2, "enemy");
        EXPECT_EQ(search(me), &enemy);
        me.FindTg();
        EXPECT_EQ(me.tg, &enemy);
    }
}

TEST_F(TargetSearch, ARegionIndexWithoutARecordHasNoNeighbours) {
    threeRegions();
    Probe& me = probe(1000, 500, 1);
    // The list has entries 0 to 2, so index 7 has no record. It must be treated as a region
    // without neighbours and not be read past the end of the list.
    me.bt_region = 7;
    ObjH& boss = character(1000, 500, 1, "boss");
    me.commanderObj = &boss;
    // Under an order a region that is no neighbour is skipped; a free mover would still find this
    // enemy at a higher cost.
    me.goAI = ObjH::cmd_Stay;
    me.gox = 1000;
    me.goz = 500;
    character(1500, 500, 2, "enemy");
    EXPECT_EQ(search(me), nullptr);
    me.FindTg();
    EXPECT_EQ(me.tg, nullptr);
}

TEST_F(TargetSearch, CatchAllRegionCoversEveryPointAndNeighboursOnlyItself) {
    const auto list = World::CatchAllRegions();
    ASSERT_EQ(list.size(), 1u);
    const Data::Bg_region& r = *list[0];
    EXPECT_EQ(r.x, -9999);
    EXPECT_EQ(r.z, -9999);
    EXPECT_EQ(r.x2, 999999);
    EXPECT_EQ(r.z2, 999999);
    // Width and height are fixed at the same figure as the far edges; they are not the difference
    // between the edges.
    EXPECT_EQ(r.w, 999999);
    EXPECT_EQ(r.h, 999999);
    EXPECT_EQ(r.mx, 100);
    EXPECT_EQ(r.mz, 100);
    ASSERT_EQ(r.near.size(), 12u);
    ASSERT_EQ(r.to1.size(), 12u);
    ASSERT_EQ(r.to2.size(), 12u);
    for (std::size_t k = 0; k < 12; ++k) {
        // The one region has index 0, so entry 0 makes it its own neighbour; without that even
        // objects in the same region would be skipped.
        EXPECT_EQ(r.near[k].toBoolean(), k == 0);
        EXPECT_EQ(r.to1[k].toNumber(), -1);
        EXPECT_EQ(r.to2[k].toNumber(), -1);
    }
}

// ---- The go point -------------------------------------------------------------------------------

TEST_F(TargetSearch, EnemiesFarBeyondTheGoPointAreLeftAlone) {
    // The limit beyond the go point is 1200 on foot and 1800 riding, both exclusive. An enemy at
    // 6250 is 6250 - 5000 = 1250 beyond, which tells the two apart.
    struct Case {
        const char* name;
        bool riding;
        double enemyX;
        bool want;
    };
    // The character stands 100 from its go point at 5000; the enemies are on the far side.
    const Case cases[] = {
        {"on foot, 1250 beyond", false, 6250, false}, {"riding, 1250 beyond", true, 6250, true},
        {"on foot, 1199 beyond", false, 6199, true},  {"riding, 1800 beyond", true, 6800, false},
        {"riding, 1799 beyond", true, 6799, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.obj.clear();
        // Only 100 from the go point, so the enemies are all farther from it than the character
        // and the limit applies to them.
        Probe& me = probe(4900, 500, 1);
        ObjH& boss = character(5000, 500, 1, "boss");
        me.commanderObj = &boss;
        me.goAI = ObjH::cmd_Stay;
        me.gox = 5000;
        me.goz = 500;
        Obj& mount = thing(Spt::HORSE, 0, 4900, 500);
        world.obj.pop_back();
        if (c.riding) me.rid = &mount;
        ObjH& enemy = character(c.enemyX, 500, 2, "enemy");
        EXPECT_EQ(search(me), c.want ? &enemy : nullptr);
    }
}

TEST_F(TargetSearch, AnEnemyCloserToTheGoPointThanTheCharacterIsAlwaysACandidate) {
    Probe& me = probe(9000, 500, 1);  // 4000 from its go point
    ObjH& boss = character(5000, 500, 1, "boss");
    me.commanderObj = &boss;
    me.goAI = ObjH::cmd_Stay;
    me.gox = 5000;
    me.goz = 500;
    // At 2000 it is past the 1200 limit for a character on foot, but the character is 4000 away
    // itself, so chasing this enemy brings it closer to its go point.
    ObjH& enemy = character(7000, 500, 2, "enemy");  // 2000 from the go point
    me.approachGoPoint = true;
    EXPECT_EQ(search(me), &enemy);
}

// ---- Mounts and items ---------------------------------------------------------------------------

TEST_F(TargetSearch, AMountIsTakenWhenItIsCheaperThanTheEnemyAndItsDrawPasses) {
    // The draw has to be below 0.4, so 0.4 itself fails. The first draw starts the search and the
    // second belongs to the mount. A soldier skips mounts before drawing, hence one draw, while a
    // ridden mount is turned down with its draw already spent.
    struct Case {
        const char* name;
        double draw;
        double enemyDx;
        bool soldier;
        bool ridden;
        bool wantMount;
        int taken;
    };
    // The mount is 100 away: 100 x 0.4 = 40.
    const Case cases[] = {
        {"draw below the mount factor", 0.39, 300, false, false, true, 2},
        {"draw at the mount factor", 0.4, 300, false, false, false, 2},
        {"enemy cheaper than the mount", 0.1, 39, false, false, false, 2},
        {"soldiers take no mounts", 0.1, 300, true, false, false, 1},
        {"a ridden mount", 0.1, 300, false, true, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.obj.clear();
        ObjH& me = freeSearcher(1000, 500);
        me.isSoldier = c.soldier;
        ObjH& enemy = character(1000 + c.enemyDx, 500, 2, "enemy");
        enemy.RQ = 10;  // too short a reach to stand on the character's line
        Obj& mount = thing(Spt::HORSE, 0, 1100, 500);
        ObjH& rider = character(0, 0, 2, "rider");
        world.obj.pop_back();
        if (c.ridden) mount.rod = &rider;
        Obj* got = search(me, {c.draw});
        EXPECT_EQ(got, c.wantMount ? &mount : static_cast<Obj*>(&enemy));
        // tgh notes the mount whenever its draw passes, even if the enemy at 39 then beats its
        // cost of 40 and becomes the target.
        EXPECT_EQ(me.tgh, c.soldier || c.draw >= 0.4 || c.ridden ? nullptr : &mount);
        EXPECT_EQ(drawsTaken(), c.taken);
    }
}

TEST_F(TargetSearch, AnItemIsTakenWhenCheaperAndLyingNearTheEnemy) {
    // The item is 200 away and costs 100, less than the enemy in each row, so the distance between
    // item and enemy decides. It is 300 + 300 = 600 in the first row, 1100 + 300 = 1400 in the
    // second, which is too far, and 1399 in the third.
    struct Case {
        const char* name;
        double itemX;
        double enemyX;
        bool wantItem;
    };
    // Items cost half their distance; the enemy lies 300 in depth away.
    const Case cases[] = {
        {"item near the enemy", 1200, 1500, true},
        {"item 1400 from the enemy", 1200, 2300, false},
        {"item 1399 from the enemy", 1200, 2299, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.obj.clear();
        ObjH& me = freeSearcher(1000, 500);
        // An item is considered only by a character with a heavy group; which group it is does not
        // matter here.
        me.heavyAg = me.normalAg;
        ObjH& enemy = character(c.enemyX, 800, 2, "enemy");
        Obj& stone = thing(Spt::ITEM, C::_itemType_heavy, c.itemX, 500);
        EXPECT_EQ(search(me, {0.1}), c.wantItem ? &stone : static_cast<Obj*>(&enemy));
        // The item is noted even when it lies too far from the enemy to be taken, so that limit
        // belongs to the final choice and not to the noting.
        EXPECT_EQ(me.tgi, &stone);
    }
}

// The number of draws shows where an item drops out: the kind of item, the footing and the missing
// heavy group are checked before its draw, and a holder after it.
TEST_F(TargetSearch, SomeItemsAreNeverPickedUp) {
    struct Case {
        const char* name;
        int iteType;
        bool standingOnSomething, noHeavyGroup, held;
        int taken;
    };
    const Case cases[] = {
        {"potion", C::_itemType_potion, false, false, false, 1},
        {"while standing on something", C::_itemType_heavy, true, false, false, 1},
        {"without a heavy group", C::_itemType_heavy, false, true, false, 1},
        {"held by someone", C::_itemType_heavy, false, false, true, 2},
        {"blast", C::_itemType_blast, false, false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.obj.clear();
        ObjH& me = freeSearcher(1000, 500);
        Obj& stone = thing(Spt::ITEM, c.iteType, 1200, 500);
        Obj& floor = thing(Spt::ITEM, C::_itemType_heavy, 0, 0);
        // The floor and the holder come off the list, so the stone is the one candidate left.
        world.obj.pop_back();
        ObjH& holder = character(0, 0, 2, "holder");
        world.obj.pop_back();
        if (c.standingOnSomething) me.standOn = &floor;
        if (c.held) stone.hdr = &holder;
        if (!c.noHeavyGroup)
            me.heavyAg = me.normalAg;  // any group will do
        else
            me.heavyAg = nullptr;
        EXPECT_EQ(search(me, {0.1}), nullptr);
        EXPECT_EQ(me.tgi, nullptr);
        EXPECT_EQ(drawsTaken(), c.taken);
    }
}

// The mount wins although it costs 2000 * 0.4 = 800 against 5 for the item; without an enemy the
// two costs are not compared.
TEST_F(TargetSearch, WithoutAnEnemyAMountComesBeforeAnItem) {
    ObjH& me = freeSearcher(1000, 500);
    me.heavyAg = me.normalAg;
    Obj& stone = thing(Spt::ITEM, C::_itemType_heavy, 1010, 500);  // cost 5
    Obj& mount = thing(Spt::HORSE, 0, 3000, 500);                  // cost 800
    // The list is walked from its end: the mount draws first.
    EXPECT_EQ(search(me, {0.1, 0.1}), &mount);
    EXPECT_EQ(me.tgi, &stone);
    // The mount's draw of 0.9 fails and the item's 0.1 passes. The mount noted by the search
    // before must not carry over, or it would win again.
    EXPECT_EQ(search(me, {0.9, 0.1}), &stone);
}

TEST_F(TargetSearch, AnEnemyOnTheLineWithinItsReachShutsOutLaterMountsAndItems) {
    struct Case {
        const char* name;
        double enemyDz;
        int enemyReach;
        bool sameLine;
    };
    // The enemy must be less than 250 deep and its reach must exceed the distance. In the first
    // row that is 300 + 249 = 549 against 700; in the last, 300 + 100 = 400 is not covered by a
    // reach of 400.
    const Case cases[] = {
        {"on the line, within reach", 249, 700, true},
        {"250 deep", 250, 700, false},
        {"beyond its reach", 100, 400, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.obj.clear();
        ObjH& me = freeSearcher(1000, 500);
        me.heavyAg = me.normalAg;
        Obj& mount = thing(Spt::HORSE, 0, 1010, 500);                // met last: cost 4
        ObjH& enemy = character(1300, 500 + c.enemyDz, 2, "enemy");  // met first
        enemy.RQ = c.enemyReach;
        Obj* got = search(me, {0.1});
        EXPECT_EQ(me.sameLine, c.sameLine);
        // The mount would cost 10 * 0.4 = 4 and win easily, so getting the enemy shows that the
        // mount was passed over.
        EXPECT_EQ(got, c.sameLine ? static_cast<Obj*>(&enemy) : &mount);
        // One draw means that the mount was skipped before its draw.
        EXPECT_EQ(drawsTaken(), c.sameLine ? 1 : 2);
    }
}

TEST_F(TargetSearch, RidingOrCarryingTheSearchLooksForEnemiesOnly) {
    ObjH& me = freeSearcher(1000, 500);
    me.heavyAg = me.normalAg;
    Obj& ridden = thing(Spt::HORSE, 0, 1000, 500);
    world.obj.pop_back();
    me.rid = &ridden;
    ObjH& enemy = character(3000, 500, 2, "enemy");
    // The mount and the item are 10 away and their draws of 0.1 would pass, while the enemy is
    // 2000 away; a search that looked at them would not end with the enemy.
    thing(Spt::HORSE, 0, 1010, 500);
    thing(Spt::ITEM, C::_itemType_heavy, 1010, 500);
    Obj& earlierMount = thing(Spt::HORSE, 0, 0, 0);
    world.obj.pop_back();
    me.tgh = &earlierMount;
    EXPECT_EQ(search(me, {0.1, 0.1}), &enemy);
    EXPECT_EQ(drawsTaken(), 1);
    EXPECT_EQ(me.tgh, &earlierMount);  // the mount and item results stay as they were
}

TEST_F(TargetSearch, AReleasedWorldTakesItsPublishedObjectListAlong) {
    auto other = std::make_unique<World>();
    // wobj is a plain pointer into the other world, so destroying that world has to clear it, or
    // it would point at freed memory.
    ObjH::wobj = &other->obj;
    other.reset();
    EXPECT_EQ(ObjH::wobj, nullptr);
    // Another world's release leaves the published list alone.
    ObjH::wobj = &world.obj;
    // A release has to compare the published address with its own list before clearing it;
    // otherwise this temporary world would take away the list of the one still in use.
    World().ReleaseAll();
    EXPECT_EQ(ObjH::wobj, &world.obj);
}

}  // namespace
}  // namespace battle_objects

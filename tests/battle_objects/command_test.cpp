// A commanding hero's orders to its soldiers (come, move freely, go there) with the standing orders
// for later hires and the go-point markers, and computer control's routing through army regions.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "BattleFixture.h"
#include "Data/Bg.h"
#include "Data/Bg_keypoint.h"
#include "Data/Bg_region.h"
#include "Game/characters/ObjH.h"

namespace battle_objects {
namespace {

constexpr int KeepClose = ObjH::cmd_KeepClose, Come = ObjH::cmd_Come, Stay = ObjH::cmd_Stay,
              GoThere = ObjH::cmd_GoThere, FreeMove = ObjH::cmd_FreeMove,
              GoThereThenFree = ObjH::cmd_GoThereThenFree;

std::shared_ptr<Spt> soldierSprite() {
    SpriteBuilder s("soldier");
    Frame& stand = s.frame();
    Frame& run = s.frame();
    Frame& kneel = s.frame();
    s.action(C::_nor, C::_basic, C::_stand, &stand, "stand");
    s.action(C::_nor, C::_basic, C::_run, &run, "run");
    s.action(C::_nor, C::_basic, C::_kneel, &kneel, "kneel");
    s.spt->type = Spt::HUMAN;
    return s.spt;
}

void setStanding(int ai, int x, int z, int r, bool half) {
    (half ? World::last_command_ai_half : World::last_command_ai) = ai;
    (half ? World::last_command_x_half : World::last_command_x) = x;
    (half ? World::last_command_y_half : World::last_command_y) = z;
    (half ? World::last_command_r_half : World::last_command_r) = r;
}

struct Standing {
    int ai, x, z, r;
};
Standing standing(bool half) {
    return half ? Standing{World::last_command_ai_half, World::last_command_x_half,
                           World::last_command_y_half, World::last_command_r_half}
                : Standing{World::last_command_ai, World::last_command_x, World::last_command_y,
                           World::last_command_r};
}

class CommandTest : public BattleTest {
  protected:
    void SetUp() override {
        BattleTest::SetUp();
        savedTable_ = Data::Global::r;
        savedRp_ = Data::Global::rp;
        Data::Global::r.assign(Data::Global::randomTableSize, 0.0);
        Data::Global::rp = 0;
        clearOrders();
        world.left = 0;
        world.right = 4000;
        sprite_ = soldierSprite();
        hero = &add("hero", 0, 0);
        hero->x = hero->ix = 1000;
        hero->z = hero->iz = 400;
        ObjH::wobjZ = &world.objZ;
    }
    void TearDown() override {
        ObjH::wobjZ = nullptr;
        clearOrders();
        Data::Global::r = savedTable_;
        Data::Global::rp = savedRp_;
        BattleTest::TearDown();
    }
    static void clearOrders() {
        setStanding(0, 0, 0, 0, false);
        setStanding(0, 0, 0, 0, true);
        World::gopointF = 0;
        Data::G::keyC_whole = 1;
        Data::G::command_label_x = Data::G::command_label_z = 0;
    }

    // A character of team 0 in the depth list, standing.
    ObjH& add(const std::string& id, int con, int half) {
        ObjH& o = world.NewObjH(id, sprite_, id, 0, con);
        o.SetA(C::_nor, C::_basic, C::_stand);
        o.hp = 100;
        o.half_i = half;
        world.objZ.push_back(&o);
        return o;
    }
    // A soldier of the hero, with a command it had before the order.
    ObjH& soldier(const std::string& id, int half = 2) {
        ObjH& s = add(id, -1, half);
        s.commanderObj = hero;
        s.goAI = GoThereThenFree;
        s.gox = 1;
        s.goz = 2;
        s.gor = 7;
        return s;
    }
    std::vector<Obj*> markers() const {
        std::vector<Obj*> out;
        for (Obj* e : world.objT)
            if (!e->deleted && e->fi == World::gopointF) out.push_back(e);
        return out;
    }

    ObjH* hero = nullptr;
    std::shared_ptr<Spt> sprite_;
    std::vector<double> savedTable_;
    int savedRp_ = 0;
};

// ---- The three orders against both halves -----------------------------------------------------

enum class Order { Come, Move, Go };

struct OrderCase {
    const char* name;
    Order order;
    int whole;       // G::keyC_whole
    int halfBefore;  // command of the half-1 record before the order
    // Expected command and go point of a half-2 and a half-1 soldier after the order.
    int half2Ai, half2X, half2Z, half2R;
    int half1Ai, half1X, half1Z, half1R;
    // Expected standing orders (command, x, z, region), first record and half-1 record.
    Standing first, half1;
};

// Before each case: soldiers on GoThereThenFree at (1, 2) in region 7; the first record
// (Stay, 10, 20, r3), the half-1 record (halfBefore, 30, 40, r4). The orders are given at (1500, 600),
// which lies in region 1 of the map.
const OrderCase kOrders[] = {
    // Come: the soldiers walk to the hero and keep close once there; the region stays.
    {"come whole army",
     Order::Come,
     1,
     Stay,
     Come,
     1500,
     600,
     7,
     Come,
     1500,
     600,
     7,
     {KeepClose, 10, 20, 3},
     {KeepClose, 30, 40, 4}},
    // Only half 2 is called: half 1, following before, is set free and takes that at once.
    {"come half 2, half 1 was keeping close",
     Order::Come,
     2,
     KeepClose,
     Come,
     1500,
     600,
     7,
     FreeMove,
     30,
     40,
     4,
     {KeepClose, 10, 20, 3},
     {FreeMove, 30, 40, 4}},
    {"come half 2, half 1 was coming",
     Order::Come,
     2,
     Come,
     Come,
     1500,
     600,
     7,
     FreeMove,
     30,
     40,
     4,
     {KeepClose, 10, 20, 3},
     {FreeMove, 30, 40, 4}},
    // A half 1 that holds a point keeps holding it, and its soldiers go back to it.
    {"come half 2, half 1 was staying",
     Order::Come,
     2,
     Stay,
     Come,
     1500,
     600,
     7,
     Stay,
     30,
     40,
     4,
     {KeepClose, 10, 20, 3},
     {Stay, 30, 40, 4}},
    // Free move: go points untouched.
    {"move whole army",
     Order::Move,
     1,
     Stay,
     FreeMove,
     1,
     2,
     7,
     FreeMove,
     1,
     2,
     7,
     {FreeMove, 10, 20, 3},
     {FreeMove, 30, 40, 4}},
    // Half 1 is not touched at all, not even given its record back.
    {"move half 2",
     Order::Move,
     2,
     Stay,
     FreeMove,
     1,
     2,
     7,
     GoThereThenFree,
     1,
     2,
     7,
     {FreeMove, 10, 20, 3},
     {Stay, 30, 40, 4}},
    // Go there: the soldiers on the field walk there; later hires hold the point at once.
    {"go whole army",
     Order::Go,
     1,
     KeepClose,
     GoThere,
     1500,
     600,
     1,
     GoThere,
     1500,
     600,
     1,
     {Stay, 1500, 600, 1},
     {Stay, 1500, 600, 1}},
    // Half 1 goes back to its own standing order, whatever it is (here: go there then free).
    {"go half 2",
     Order::Go,
     2,
     GoThereThenFree,
     GoThere,
     1500,
     600,
     1,
     GoThereThenFree,
     30,
     40,
     4,
     {Stay, 1500, 600, 1},
     {GoThereThenFree, 30, 40, 4}},
};

TEST_F(CommandTest, EachOrderAgainstBothHalvesAndTheStandingOrders) {
    Obj::region = std::vector<std::shared_ptr<Data::Bg_region>>{};
    for (auto [x, z, x2, z2] : {std::array{0, 0, 999, 1600}, std::array{1000, 0, 1999, 1600}}) {
        auto r = std::make_shared<Data::Bg_region>();
        r->x = x, r->z = z, r->x2 = x2, r->z2 = z2;
        Obj::region->push_back(r);
    }
    World::region = *Obj::region;  // the world's lookup reads the same list
    ObjH& second = soldier("second", 2);
    ObjH& first = soldier("first", 1);
    for (const OrderCase& c : kOrders) {
        SCOPED_TRACE(c.name);
        for (ObjH* s : {&second, &first}) {
            s->goAI = GoThereThenFree;
            s->gox = 1, s->goz = 2, s->gor = 7;
        }
        setStanding(Stay, 10, 20, 3, false);
        setStanding(c.halfBefore, 30, 40, 4, true);
        Data::G::keyC_whole = c.whole;
        switch (c.order) {
            case Order::Come:
                hero->CommandCome(1500, 600);
                break;
            case Order::Move:
                hero->CommandMove();
                break;
            case Order::Go:
                hero->CommandGo(1500, 600);
                break;
        }
        EXPECT_EQ(second.goAI, c.half2Ai);
        EXPECT_EQ(second.gox, c.half2X);
        EXPECT_EQ(second.goz, c.half2Z);
        EXPECT_EQ(second.gor, c.half2R);
        EXPECT_EQ(first.goAI, c.half1Ai);
        EXPECT_EQ(first.gox, c.half1X);
        EXPECT_EQ(first.goz, c.half1Z);
        EXPECT_EQ(first.gor, c.half1R);
        for (bool half : {false, true}) {
            const Standing want = half ? c.half1 : c.first;
            const Standing got = standing(half);
            EXPECT_EQ(got.ai, want.ai) << (half ? "half-1 record" : "first record");
            EXPECT_EQ(got.x, want.x) << (half ? "half-1 record" : "first record");
            EXPECT_EQ(got.z, want.z) << (half ? "half-1 record" : "first record");
            EXPECT_EQ(got.r, want.r) << (half ? "half-1 record" : "first record");
        }
    }
}

// ---- Who an order reaches -----------------------------------------------------------------------

TEST_F(CommandTest, OnlyTheHerosOwnComputerSoldiersThatCanHearAreAddressed) {
    ObjH& plain = soldier("plain");
    ObjH& kneeling = soldier("kneeling");
    kneeling.SetA(C::_nor, C::_basic, C::_kneel);
    ObjH& players = soldier("players");
    players.con = 1;
    ObjH& enemy = soldier("enemy");
    enemy.team = 1;
    ObjH& otherHero = add("otherHero", 1, 1);
    ObjH& others = soldier("others");
    others.commanderObj = &otherHero;
    ObjH& listening = soldier("listening");
    listening.commanderObj = &otherHero;
    listening.listenAllHuman = true;
    ObjH& dead = soldier("dead");
    dead.hp = 0;
    ObjH& mount = soldier("mount");
    mount.type = Spt::HORSE;
    // Entries that are not characters are passed over.
    Obj& prop = world.NewObj("prop", sprite_, "prop", 0);
    world.objZ.push_back(&prop);
    world.objZ.push_back(nullptr);
    const int before = otherHero.goAI;

    hero->CommandMove();

    EXPECT_EQ(plain.goAI, FreeMove);
    EXPECT_EQ(listening.goAI, FreeMove);
    EXPECT_EQ(listening.commanderObj, hero) << "a soldier that listens to every hero takes the last one";
    for (ObjH* s : {&kneeling, &players, &enemy, &others, &dead, &mount}) {
        SCOPED_TRACE(s->id);
        EXPECT_EQ(s->goAI, GoThereThenFree);
    }
    EXPECT_EQ(others.commanderObj, &otherHero);
    EXPECT_EQ(otherHero.goAI, before);
    EXPECT_EQ(hero->goAI, KeepClose) << "the hero does not order itself";
}

TEST_F(CommandTest, BattleModeGoesByArmyAndTroopAndReachesTheDead) {
    Data::Global::battleMode = true;
    hero->bt_team = 2;
    ObjH& dead = soldier("dead");
    dead.bt_team = 2;
    dead.hp = 0;
    ObjH& sameTeamOtherArmy = soldier("otherArmy");
    sameTeamOtherArmy.bt_team = 3;
    ObjH& otherTeamSameArmy = soldier("otherTeam");
    otherTeamSameArmy.team = 1;
    otherTeamSameArmy.bt_team = 2;

    hero->CommandGo(2000, 500);

    EXPECT_EQ(dead.goAI, GoThere) << "in battle mode the dead keep receiving orders";
    EXPECT_EQ(sameTeamOtherArmy.goAI, GoThereThenFree);
    EXPECT_EQ(otherTeamSameArmy.goAI, GoThere) << "the army decides, not the team";
}

// The fault mended: in battle mode computer control holds that a soldier has a commander even when its
// commander object is gone. An order never reads through that missing link; such a soldier obeys only
// when it listens to every hero, like any soldier without a commander.
TEST_F(CommandTest, ASoldierWhoseCommanderIsGoneIsTreatedAsHavingNone) {
    Data::Global::battleMode = true;
    ObjH& formerHero = add("formerHero", 1, 1);
    ObjH& orphan = soldier("orphan");
    orphan.commanderObj = &formerHero;
    orphan.hasCommander = true;
    ObjH& listening = soldier("listening");
    listening.commanderObj = &formerHero;
    listening.hasCommander = true;
    listening.listenAllHuman = true;
    world.Delete(formerHero);
    ASSERT_EQ(orphan.commanderObj, nullptr);
    ASSERT_EQ(listening.commanderObj, nullptr);

    for (int round = 0; round < 3; ++round) {
        hero->CommandCome(hero->ix, hero->iz);
        hero->CommandMove();
        hero->CommandGo(2500, 300);
    }

    EXPECT_EQ(orphan.goAI, GoThereThenFree);
    EXPECT_EQ(orphan.commanderObj, nullptr);
    EXPECT_EQ(listening.goAI, GoThere);
    EXPECT_EQ(listening.commanderObj, hero);
}

// ---- Markers and the go point -------------------------------------------------------------------

TEST_F(CommandTest, ComeAndGoReplaceTheSidesMarkerMoveLeavesIt) {
    World::gopointF = 6;
    ObjH& enemyHero = add("enemyHero", 1, 1);
    enemyHero.team = 1;
    enemyHero.CommandGo(3000, 100);
    ASSERT_EQ(markers().size(), 1u);
    Obj* enemyMarker = markers()[0];

    hero->CommandCome(1000, 400);
    ASSERT_EQ(markers().size(), 2u);
    Obj* come = markers()[1];
    EXPECT_EQ(come->team, 0);
    EXPECT_EQ(come->ix, 1000);
    EXPECT_EQ(come->iz, 405) << "drawn just in front of the point";
    EXPECT_EQ(come->iy, 0);

    hero->CommandGo(2200, 800);
    EXPECT_TRUE(come->deleted);
    ASSERT_EQ(markers().size(), 2u);
    Obj* go = markers()[1];
    EXPECT_EQ(go->ix, 2200);
    EXPECT_EQ(go->iz, 805);
    EXPECT_EQ(Data::G::command_label_x, 2200);
    EXPECT_EQ(Data::G::command_label_z, 800);

    hero->CommandMove();
    EXPECT_FALSE(go->deleted);
    EXPECT_FALSE(enemyMarker->deleted) << "another side's marker stays";
    for (Obj* e : world.objT) EXPECT_FALSE(e->inObjZ);
}

TEST_F(CommandTest, TheGoPointIsKeptInsideTheStageAndTakesItsRegion) {
    auto stage = std::make_shared<Data::Bg>();
    stage->w = 2000;
    stage->topY2 = 200;
    stage->botY2 = 900;
    auto r0 = std::make_shared<Data::Bg_region>();
    r0->w = 1999, r0->h = 1600;
    auto r1 = std::make_shared<Data::Bg_region>();
    r1->x = 2000, r1->w = 2000, r1->h = 1600;
    stage->region = {r0, r1};
    world.SetBg(stage);
    ObjH& s = soldier("s");

    hero->CommandGo(9000, 50);

    EXPECT_EQ(s.gox, 4000);
    EXPECT_EQ(s.goz, 200);
    EXPECT_EQ(s.gor, 1);
    EXPECT_EQ(World::last_command_r, 1);
}

TEST_F(CommandTest, AGoPointOnAStageWithoutRegionsLiesInRegionZero) {
    ObjH& s = soldier("s");
    hero->CommandGo(1200, 300);
    EXPECT_EQ(s.gor, 0);
    EXPECT_EQ(s.goAI, GoThere);
}

// ---- Region routing -----------------------------------------------------------------------------

class RoutingTest : public CommandTest {
  protected:
    void SetUp() override {
        CommandTest::SetUp();
        walker = &soldier("walker");
        walker->x = 500;
        walker->z = 500;
        walker->st = 1000;
    }
    // Three regions side by side. From region 0 the route to region 2 passes key point 0, then key
    // point 1 (the same place unless given); from region 1 it goes to key point 1.
    void threeRegions(int kp0x, int kp0z, int kp1x = -1, int kp1z = -1) {
        if (kp1x == -1) kp1x = kp0x, kp1z = kp0z;
        Obj::region = std::vector<std::shared_ptr<Data::Bg_region>>{};
        for (int k = 0; k < 3; ++k) {
            auto r = std::make_shared<Data::Bg_region>();
            r->x = k * 1000, r->x2 = k * 1000 + 999, r->z2 = 1600;
            Obj::region->push_back(r);
        }
        (*Obj::region)[0]->to1 = {rt::Value(), rt::Value(0), rt::Value(0)};
        (*Obj::region)[0]->to2 = {rt::Value(), rt::Value(1), rt::Value(1)};
        (*Obj::region)[1]->to1 = {rt::Value(0), rt::Value(), rt::Value(1)};
        (*Obj::region)[1]->to2 = {rt::Value(0), rt::Value(), rt::Value(1)};
        Obj::keypoint = std::vector<std::shared_ptr<Data::Bg_keypoint>>{};
        for (auto [x, z] : {std::pair{kp0x, kp0z}, std::pair{kp1x, kp1z}}) {
            auto p = std::make_shared<Data::Bg_keypoint>();
            p->x = x, p->z = z;
            Obj::keypoint->push_back(p);
        }
    }
    ObjH* walker = nullptr;
};

TEST_F(RoutingTest, AWayPointCloseOnBothAxesIsPassedForTheNextOne) {
    struct Case {
        int dx, dz, wantX;
    } cases[] = {{499, 499, 2500}, {-499, -499, 2500}, {500, 0, 1000}, {0, 500, 500}, {-500, 499, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dz));
        threeRegions(500 + c.dx, 500 + c.dz, 2500, 500);
        EXPECT_FALSE(walker->AiApproachRegion(2));
        EXPECT_EQ(ObjH::kp1.x, c.wantX);
    }
}

TEST_F(RoutingTest, TheOffsetsAreKeptEvenWhenThePaceDrawFails) {
    threeRegions(1500, 1000);
    walker->x = 500.9;
    Data::Global::r[0] = 0.33;
    walker->pU = walker->pL = true;
    const std::string history = walker->keyS_r;
    walker->AiApproachRegion(2);
    EXPECT_EQ(walker->tgdx, 999);
    EXPECT_EQ(walker->tgdz, 500);
    EXPECT_EQ(walker->tgdxA, 999);
    EXPECT_EQ(walker->tgdzA, 500);
    EXPECT_TRUE(walker->pU && walker->pL && !walker->pD && !walker->pR) << "no key changes";
    EXPECT_EQ(walker->keyS_r, history);
    EXPECT_EQ(Data::Global::rp, 1);
}

TEST_F(RoutingTest, HorizontalKeysByOffsetAndFacing) {
    struct Case {
        int tgdx, facing;
        bool pL, pR;
    } cases[] = {
        {201, 0, false, true}, {200, 0, false, false}, {200, 1, false, true},  {21, 1, false, true},
        {20, 1, false, false}, {21, 0, false, false},  {-201, 1, true, false}, {-200, 1, false, false},
        {-21, 0, true, false}, {-20, 0, false, false}, {0, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("tgdx " + std::to_string(c.tgdx) + " facing " + std::to_string(c.facing));
        threeRegions(1500 + c.tgdx, 500);
        walker->x = 1500;
        walker->facing = c.facing;
        walker->pL = walker->pR = true;
        Data::Global::rp = 0;
        Data::Global::r[1] = 0.5;  // no run started at random
        walker->AiApproachRegion(2);
        EXPECT_EQ(walker->pL, c.pL);
        EXPECT_EQ(walker->pR, c.pR);
    }
}

TEST_F(RoutingTest, RunsAtFarWayPointsOrAtRandomAndSwingsAnItemWhenTired) {
    struct Case {
        const char* name;
        int tgdx;
        double st;
        bool holdsItem, running;
        double second;      // the second draw
        const char* typed;  // letters added to the history (as seen facing right)
    } cases[] = {
        {"far right", 901, 301, false, false, 0.5, "rr"},
        {"far left", -901, 301, false, false, 0.5, "ll"},
        {"not far, lucky draw", 800, 301, false, false, 0.02, "rr"},
        {"not far, unlucky draw", 800, 301, false, false, 0.03, ""},
        {"already running", 2000, 1000, false, true, 0.0, ""},
        {"tired, holding an item", 2000, 300, true, false, 0.0, "a"},
        {"tired, empty-handed", 2000, 300, false, false, 0.0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        threeRegions(1500 + c.tgdx, 500);
        walker->x = 1500;
        walker->st = c.st;
        walker->ite = c.holdsItem ? hero : nullptr;
        walker->SetA(C::_nor, C::_basic, c.running ? C::_run : C::_stand);
        walker->keyS_r = "----------";
        Data::Global::rp = 0;
        Data::Global::r[1] = c.second;
        walker->AiApproachRegion(2);
        const std::string typed = c.typed;
        EXPECT_EQ(walker->keyS_r, std::string(10 - typed.size(), '-') + typed);
    }
    walker->ite = nullptr;
}

TEST_F(RoutingTest, ARunIsBrakedWhenTheWayPointLiesMostlyInDepth) {
    struct Case {
        int tgdx, tgdz, facing;
        bool pL, pR;
    } cases[] = {
        {100, 181, 0, true, false},  // would walk nowhere across; the run is stopped
        {-100, 181, 1, false, true}, {229, 300, 1, false, true},
        {230, 300, 0, false, true},  // far enough across: keeps heading there
        {100, 180, 1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.tgdx) + "," + std::to_string(c.tgdz));
        threeRegions(1500 + c.tgdx, 500 + c.tgdz);
        walker->x = 1500;
        walker->facing = c.facing;
        walker->SetA(C::_nor, C::_basic, C::_run);
        Data::Global::rp = 0;
        walker->AiApproachRegion(2);
        EXPECT_EQ(walker->pL, c.pL);
        EXPECT_EQ(walker->pR, c.pR);
    }
}

TEST_F(RoutingTest, VerticalKeysFollowTheDepthUnlessStuckOrMostlySideways) {
    struct Case {
        int tgdx, tgdz, stucking;
        bool pU, pD;  // both held before
    } cases[] = {
        {600, 300, 0, false, true},  {600, -300, 0, true, false},
        {749, 300, 0, false, true},  {750, 300, 0, true, true},  // 2.5: mostly sideways, kept
        {900, 0, 0, true, true},                                 // no depth at all: kept
        {600, 300, 1, false, false},                             // stuck
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.tgdx) + "," + std::to_string(c.tgdz));
        threeRegions(1500 + c.tgdx, 500 + c.tgdz);
        walker->x = 1500;
        walker->stucking = c.stucking;
        walker->pU = walker->pD = true;
        Data::Global::rp = 0;
        walker->AiApproachRegion(2);
        EXPECT_EQ(walker->pU, c.pU);
        EXPECT_EQ(walker->pD, c.pD);
    }
}

// The fault mended: a stage without regions once sent the routing through a missing table. Such a
// stage is one region holding everything, with nothing to route: no key, draw or offset changes.
TEST_F(RoutingTest, AStageWithoutRegionsRoutesNothing) {
    for (bool emptyTable : {false, true}) {
        SCOPED_TRACE(emptyTable ? "empty region table" : "no region table");
        Obj::region.reset();
        Obj::keypoint.reset();
        if (emptyTable) {
            Obj::region.emplace();
            Obj::keypoint.emplace();
        }
        walker->bt_region = 3;
        walker->pR = walker->pU = true;
        walker->tgdx = 77;
        Data::Global::rp = 0;
        EXPECT_FALSE(walker->AiApproachRegion(1));
        EXPECT_TRUE(walker->pR && walker->pU && !walker->pL && !walker->pD);
        EXPECT_EQ(walker->tgdx, 77);
        EXPECT_EQ(Data::Global::rp, 0);
    }
}

TEST_F(RoutingTest, AStaleRegionRoutesFromRegionZeroAndABrokenRouteStopsNothing) {
    threeRegions(1500, 500);
    // A region index left from another stage: the route starts in region 0.
    walker->bt_region = 9;
    walker->x = 500;
    walker->AiApproachRegion(2);
    EXPECT_EQ(walker->tgdx, 1000);

    // Route entries that name no key point: no way-point, keys kept.
    walker->bt_region = 0;
    (*Obj::region)[0]->to1 = {rt::Value(), rt::Value(0), rt::Value(7)};
    walker->pR = true;
    walker->tgdx = 5;
    walker->AiApproachRegion(2);
    EXPECT_EQ(walker->tgdx, 5);
    (*Obj::region)[0]->to1 = {rt::Value(), rt::Value(0), rt::Value::null()};
    walker->AiApproachRegion(2);
    EXPECT_EQ(walker->tgdx, 5);
    EXPECT_FALSE(walker->AiApproachRegion(5)) << "a destination beyond the table";
    EXPECT_EQ(walker->tgdx, 5);
    EXPECT_TRUE(walker->pR);

    // A close first way-point without a second one is kept.
    threeRegions(600, 500, 2500, 500);
    (*Obj::region)[0]->to2 = {};
    walker->AiApproachRegion(2);
    EXPECT_EQ(ObjH::kp1.x, 600);
    EXPECT_EQ(walker->tgdx, 100);
}

// Routing across regions: a walker steered by the routing alone reaches the region of its goal.
TEST_F(RoutingTest, AWalkerFollowsTheRouteAcrossRegions) {
    threeRegions(1000, 800, 2500, 300);
    Data::Global::r.assign(Data::Global::randomTableSize, 0.1);
    walker->x = 200;
    walker->z = 200;
    walker->st = 0;
    walker->bt_region = 0;
    std::vector<int> regions;
    for (int t = 0; t < 400 && walker->bt_region != 2; ++t) {
        walker->AiApproachRegion(2);
        walker->x += walker->pR ? 16 : walker->pL ? -16 : 0;
        walker->z += walker->pD ? 8 : walker->pU ? -8 : 0;
        walker->Obj::Run();
        if (regions.empty() || regions.back() != walker->bt_region) regions.push_back(walker->bt_region);
    }
    EXPECT_EQ(regions, (std::vector<int>{0, 1, 2}));
}

}  // namespace
}  // namespace battle_objects

// The region order of a computer army: its main region and place on the invasion path, the walk
// from its home outward (home danger, fighting where it stands, falling back, advancing, attacking
// or waiting), the split rules and the roaming of the only computer army.
#include <optional>
#include <tuple>
#include <vector>

#include "ControlFixture.h"

namespace army {
namespace {

// Each table row sets up side 1's battle in shared static state, runs the walk and reads the order
// back from that state. FindMainRegion settles where the army stands (bt_at). PathWalk then turns
// that place, the path and the strengths per region into a region, a waypoint, a split flag and a
// home danger flag, and leaves the command and target point in the world. The state outlives a
// row, so prepare rewrites the battle inputs before the walk. Tests that call PathWalk alone rely
// on the bt_at they set themselves.
constexpr int kGo = ObjH::cmd_GoThere;
// Expected together with a region's centre (wp from 100 up), where the army is to fight. The
// waiting rows expect kGo with a key point instead, and kFree appears only where the sole computer
// army roams.
constexpr int kGoFree = ObjH::cmd_GoThereThenFree;
constexpr int kFree = ObjH::cmd_FreeMove;

// Side 1 attacks side 0 along regions 5 (its home), 4, 3, 2, 1, 0. Its troops stand in its main
// region with strength q; the key point where it waits before region r is 10 + r.
struct WalkCase {
    // The tables fill this struct with designated initialisers, which C++ accepts only in
    // declaration order, so moving a field can stop rows from compiling.
    const char* name;
    int diff = 2;
    bool smart = false;
    int main = 5;    // side 1's main region
    double q = 100;  // side 1's strength
    // Side 0's total strength, which the rows with a single computer army measure q against: 201
    // is above twice 100 and roams, 51 is above half and splits, 50 is not.
    double q0 = 100;
    std::vector<std::tuple<int, int, double>> regionQ{};  // side, region, strength
    // Indexed by side; sides with the same number are allies. With {0, 1, 1, 3}, side 2's 20 at
    // home stand with side 1 against side 0's 10.
    std::array<int, 4> alliance{0, 1, 2, 3};
    // Speaks of side 0 alone. Side 2 is human-led in every row, which lets a row bring in a
    // human-led enemy while the target is a computer side.
    bool targetHuman = false;
    bool targetGone = false;
    // The default lies between the two time limits: past tick 1800, before which anything next is
    // attacked, and short of 7920, from which waiting keeps the split.
    int clock = 5000;
    // Order weight already on its way. From 40 up it holds an advance back, but not the defence of
    // the home.
    double cn = 0;
    std::optional<int> ownCastle{100};  // durability of 100; none: no castle
    std::optional<int> theirCastle{100};
    int comNo = 2;
    // The split flag before the walk. Setting it shows whether an order clears the split or leaves
    // it alone; with false on both sides of the walk the two look the same.
    bool halfBefore = false;
    // The order: the region it leads into (-1 none), the waypoint, the command, the region fought
    // over; the split and home danger after it.
    int tr = -1;
    // 100 + r stands for the centre of region r and 10 + r for the key point before region r, so
    // 105 is the middle of the home and 13 the wait before region 3.
    int wp = -1;
    int command = 0;
    int gos = -1;
    bool half = false;
    bool homeDanger = false;
};

// Many rows come in pairs on either side of a limit. An army of 100 attacks what stands next to it
// below a factor of 1.3, 2 or 3 for difficulty 1, 2 or 3, so at difficulty 2 it attacks 199 and
// waits for 200. At difficulty 2 a castle of 76 calls for defence, since 76 x 1.3 = 98.8 is under
// 100, while 77 gives 100.1 and does not. Rows without a tr expect no order at all.
const WalkCase kWalks[] = {
    // Home danger, at position 0 only.
    {.name = "difficulty 3: any enemy at home",
     .diff = 3,
     .main = 3,
     .regionQ = {{0, 5, 1}},
     .tr = 5,
     .wp = 105,
     .command = kGoFree,
     .gos = 5,
     .homeDanger = true},
    {.name = "difficulty 3: allies at home outweigh the enemy",
     .diff = 3,
     .main = 3,
     .regionQ = {{0, 5, 10}, {2, 5, 20}},
     .alliance = {0, 1, 1, 3}},
    {.name = "difficulty 2: 400 at home is not enough", .main = 3, .q = 1000, .regionQ = {{0, 5, 400}}},
    {.name = "difficulty 2: 401 at home",
     .main = 3,
     .q = 1000,
     .regionQ = {{0, 5, 401}},
     .tr = 5,
     .wp = 105,
     .command = kGoFree,
     .gos = 5,
     .homeDanger = true},
    {.name = "difficulty 2: the castle below 1/1.3",
     .main = 3,
     .ownCastle = 76,
     .tr = 5,
     .wp = 105,
     .command = kGoFree,
     .gos = 5,
     .homeDanger = true},
    {.name = "difficulty 2: the castle at 77", .main = 3, .ownCastle = 77},
    {.name = "difficulty 1: the castle below two thirds",
     .diff = 1,
     .main = 3,
     .ownCastle = 66,
     .tr = 5,
     .wp = 105,
     .command = kGoFree,
     .gos = 5,
     .homeDanger = true},
    {.name = "difficulty 1: the castle at 67", .diff = 1, .main = 3, .ownCastle = 67},
    {.name = "no castle: only the enemies at home count", .main = 3, .ownCastle = std::nullopt},
    {.name = "home danger with smart defence and the stronger castle: split",
     .diff = 3,
     .smart = true,
     .main = 3,
     .regionQ = {{0, 5, 1}},
     .theirCastle = 90,
     .tr = 5,
     .wp = 105,
     .command = kGoFree,
     .gos = 5,
     .half = true,
     .homeDanger = true},
    {.name = "home danger from a human-led side while attacking a computer side: no split",
     .diff = 3,
     .smart = true,
     .main = 3,
     .regionQ = {{2, 5, 1}},
     .theirCastle = 90,
     .halfBefore = true,
     .tr = 5,
     .wp = 105,
     .command = kGoFree,
     .gos = 5,
     .homeDanger = true},
    {.name = "home danger without the target's castle: no split",
     .diff = 3,
     .smart = true,
     .main = 3,
     .regionQ = {{0, 5, 1}},
     .theirCastle = std::nullopt,
     .halfBefore = true,
     .tr = 5,
     .wp = 105,
     .command = kGoFree,
     .gos = 5,
     .homeDanger = true},
    // Where the army stands, and strong enemies near home or behind it.
    {.name = "enemies where the army stands",
     .main = 3,
     .regionQ = {{0, 3, 1}},
     .tr = 3,
     .wp = 103,
     .command = kGoFree,
     .gos = 3},
    {.name = "strong enemies in the region next to home",
     .main = 3,
     .regionQ = {{0, 4, 143}},
     .tr = 4,
     .wp = 104,
     .command = kGoFree,
     .gos = 4},
    {.name = "enemies next to home not strong enough", .main = 3, .regionQ = {{0, 4, 142}}},
    {.name = "a human-led side next to home counts double",
     .main = 3,
     .regionQ = {{0, 4, 51}},
     .targetHuman = true,
     .tr = 4,
     .wp = 104,
     .command = kGoFree,
     .gos = 4},
    {.name = "near home with smart defence and a castle above nine tenths of the target's: split",
     .smart = true,
     .main = 3,
     .regionQ = {{0, 4, 143}},
     .theirCastle = 111,
     .tr = 4,
     .wp = 104,
     .command = kGoFree,
     .gos = 4,
     .half = true},
    {.name = "near home at nine tenths: the split stays as it was",
     .smart = true,
     .main = 3,
     .regionQ = {{0, 4, 143}},
     .ownCastle = 90,
     .halfBefore = true,
     .tr = 4,
     .wp = 104,
     .command = kGoFree,
     .gos = 4,
     .half = true},
    {.name = "near home, a human-led side while the target is a computer side: no split",
     .smart = true,
     .main = 3,
     .regionQ = {{2, 4, 51}},
     .halfBefore = true,
     .tr = 4,
     .wp = 104,
     .command = kGoFree,
     .gos = 4},
    {.name = "strong enemies behind the army",
     .smart = true,
     .main = 1,
     .regionQ = {{0, 3, 143}},
     .tr = 3,
     .wp = 103,
     .command = kGoFree,
     .gos = 3,
     .half = true},
    {.name = "at the end of its path the army does not fall back", .main = 0, .regionQ = {{0, 3, 143}}},
    // Enemies ahead.
    {.name = "enemies three regions ahead: one forward, waiting before the next",
     .regionQ = {{0, 2, 10}},
     .tr = 4,
     .wp = 13,
     .command = kGo,
     .gos = 2},
    {.name = "difficulty 1: 130 next is not attacked by 100",
     .diff = 1,
     .main = 4,
     .regionQ = {{0, 3, 130}},
     .tr = 4,
     .wp = 13,
     .command = kGo,
     .gos = 3},
    {.name = "difficulty 1: 129 next is attacked",
     .diff = 1,
     .main = 4,
     .regionQ = {{0, 3, 129}},
     .tr = 3,
     .wp = 103,
     .command = kGoFree,
     .gos = 3},
    {.name = "difficulty 2: 199 next is attacked",
     .main = 4,
     .regionQ = {{0, 3, 199}},
     .tr = 3,
     .wp = 103,
     .command = kGoFree,
     .gos = 3},
    {.name = "difficulty 2: 200 next is waited for",
     .main = 4,
     .regionQ = {{0, 3, 200}},
     .tr = 4,
     .wp = 13,
     .command = kGo,
     .gos = 3},
    {.name = "difficulty 3: 299 next is attacked",
     .diff = 3,
     .main = 4,
     .regionQ = {{0, 3, 299}},
     .tr = 3,
     .wp = 103,
     .command = kGoFree,
     .gos = 3},
    {.name = "difficulty 3: 300 next is waited for",
     .diff = 3,
     .main = 4,
     .regionQ = {{0, 3, 300}},
     .tr = 4,
     .wp = 13,
     .command = kGo,
     .gos = 3},
    {.name = "before tick 1800 anything next is attacked",
     .main = 4,
     .regionQ = {{0, 3, 1000}},
     .clock = 1799,
     .tr = 3,
     .wp = 103,
     .command = kGoFree,
     .gos = 3},
    {.name = "fewer than 50 next are attacked",
     .main = 4,
     .q = 10,
     .regionQ = {{0, 3, 49}},
     .tr = 3,
     .wp = 103,
     .command = kGoFree,
     .gos = 3},
    {.name = "a target that is gone: attacked",
     .main = 4,
     .regionQ = {{3, 3, 1000}},
     .targetGone = true,
     .tr = 3,
     .wp = 103,
     .command = kGoFree,
     .gos = 3},
    {.name = "after tick 7920 waiting keeps the split",
     .main = 4,
     .regionQ = {{0, 3, 1000}},
     .clock = 7920,
     .halfBefore = true,
     .tr = 4,
     .wp = 13,
     .command = kGo,
     .gos = 3,
     .half = true},
    {.name = "before tick 7920 waiting joins the halves",
     .main = 4,
     .regionQ = {{0, 3, 1000}},
     .clock = 7919,
     .halfBefore = true,
     .tr = 4,
     .wp = 13,
     .command = kGo,
     .gos = 3},
    {.name = "40 of order weight on its way holds the advance back", .regionQ = {{0, 2, 10}}, .cn = 40},
    {.name = "39 does not", .regionQ = {{0, 2, 10}}, .cn = 39, .tr = 4, .wp = 13, .command = kGo, .gos = 2},
    {.name = "but not the home defence",
     .diff = 3,
     .main = 3,
     .regionQ = {{0, 5, 1}},
     .cn = 40,
     .tr = 5,
     .wp = 105,
     .command = kGoFree,
     .gos = 5,
     .homeDanger = true},
    // The only computer army.
    {.name = "the only computer army above twice the player's roams",
     .main = 3,
     .q = 201,
     .regionQ = {{0, 3, 1}},
     .comNo = 1,
     .tr = 3,
     .wp = 103,
     .command = kFree,
     .gos = 3,
     .half = true},
    {.name = "above half the player's it splits",
     .main = 3,
     .q = 51,
     .regionQ = {{0, 3, 1}},
     .comNo = 1,
     .tr = 3,
     .wp = 103,
     .command = kGoFree,
     .gos = 3,
     .half = true},
    {.name = "at half the player's it does not",
     .main = 3,
     .q = 50,
     .regionQ = {{0, 3, 1}},
     .comNo = 1,
     .tr = 3,
     .wp = 103,
     .command = kGoFree,
     .gos = 3},
    {.name = "defending its home it does not",
     .diff = 3,
     .main = 3,
     .q = 201,
     .regionQ = {{0, 5, 1}},
     .comNo = 1,
     .tr = 5,
     .wp = 105,
     .command = kGoFree,
     .gos = 5,
     .homeDanger = true},
};

class PathWalk : public ControlTest {
  protected:
    void SetUp() override {
        ControlTest::SetUp();
        // Region r lies at position 5 - r, so position 0 is the home and a higher position is
        // nearer the target. prepare leaves the path alone; a test that needs another one sets it
        // itself.
        setPath(1, 0, {5, 4, 3, 2, 1, 0});
    }
    // Side 1 has chosen side 0; its troops stand in region main.
    void prepare(const WalkCase& c) {
        Global::diff = c.diff;
        Global::smart_defense = c.smart;
        // Wiped before the strengths below go in, or troops of the previous row would still stand
        // in their regions. The 12 columns leave room for region 11, which the stage does not
        // have.
        World::bt_reg_q.assign(4, std::vector<double>(12, 0));
        for (std::size_t t = 0; t < 4; ++t) World::bt_team[t] = c.alliance[t];
        regQ(1, c.main) = c.q;
        for (const auto& [side, region, q] : c.regionQ) regQ(side, region) = q;
        // Totals per side, kept apart from the strengths per region above. Enemy troops listed in
        // regionQ do not add to them, so a row can place 1000 next to the army and leave side 0's
        // total at 100.
        World::bt_q = {c.q0, c.q, 100, 100};
        World::bt_with_human = {c.targetHuman, false, true, false};
        World::bt_exist = {!c.targetGone, true, true, true};
        // Already the region FindMainRegion will pick, because side 1's troops stand there alone.
        // A change of region would reset the order weight, and the rows with a cn of 40 or 39
        // would test nothing.
        World::bt_at[1] = c.main;
        World::bt_tg[1] = 0;
        // -1 means no order. A walk that finds nothing to do leaves both as they are, which is
        // what the rows without an order check.
        World::bt_tr[1] = World::bt_wp[1] = -1;
        World::bt_cn[1] = c.cn;
        World::bt_half[1] = c.halfBefore;
        World::bt_com_no = c.comNo;
        // Cleared first, so that a row without a castle does not inherit the one of the row
        // before.
        World::bt_castle_obj = {nullptr, nullptr, nullptr, nullptr};
        if (c.ownCastle) castle(1, *c.ownCastle);
        if (c.theirCastle) castle(0, *c.theirCastle);
        world.clock = c.clock;
        // Command and gos_i are reset so that values left by the row before cannot pass for this
        // row's order.
        world.command_i = -1;
        world.gos_i = -7;
    }
};

TEST_F(PathWalk, TheFirstRegionCallingForActionDecidesTheOrder) {
    for (const WalkCase& c : kWalks) {
        SCOPED_TRACE(c.name);
        prepare(c);

        // Has to come first: the walk takes the army's place on the path from the main region.
        world.FindMainRegion(1);
        world.PathWalk(1);

        EXPECT_EQ(World::bt_tr[1], c.tr);
        EXPECT_EQ(World::bt_wp[1], c.wp);
        EXPECT_EQ(World::bt_half[1], c.half);
        // prepare does not reset this flag, so a peaceful row after one with home danger also
        // checks that it is cleared again. It is one flag for all sides and speaks of the side
        // walked last.
        EXPECT_EQ(World::bt_home_danger, c.homeDanger);
        // Without an order the command and target point carry no meaning, so they are not
        // compared.
        if (c.tr == -1) continue;
        EXPECT_EQ(world.command_i, c.command);
        EXPECT_EQ(world.gos_i, c.gos);
        // The target point: a region's centre, or the waiting key point; and the region holding it.
        const bool centre = c.wp >= 100;
        // 105 gives x = 5 x 1000 + 499 = 5499 and z = 499; key point 13 gives x = 1307 and z = 53.
        const int wantX = centre ? (c.wp - 100) * 1000 + 499 : (c.wp * 100 + 7);
        const int wantZ = centre ? 499 : 40 + c.wp;
        EXPECT_EQ(world.tempX, wantX);
        EXPECT_EQ(world.tempZ, wantZ);
        // Looked up from the point and not taken from bt_tr, since a waiting point need not lie in
        // the region the order leads into: with wp 13 the order leads into region 4.
        EXPECT_EQ(world.tempR, world.GetRegionFromPoint(wantX, wantZ));
    }
}

// All rows start with a weight of 30, below the 40 that would hold the advance back, so an order
// is given and the weight afterwards shows whether it was restarted. In the last row side 0 is
// gone and side 3's troops are the ones ahead, and the 30 stays.
TEST_F(PathWalk, AnOrderRestartsTheOrderWeightUnlessItWaitsOnAGoneSide) {
    struct Case {
        const char* name;
        std::vector<std::tuple<int, int, double>> regionQ;
        int main;
        bool targetGone;
        double cn;
    } cases[] = {
        {"a region order", {{0, 3, 1}}, 3, false, 0},
        {"a waiting order toward a living side", {{0, 2, 10}}, 5, false, 0},
        {"a waiting order toward a gone side", {{3, 2, 10}}, 5, true, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WalkCase w{
            .name = c.name, .main = c.main, .regionQ = c.regionQ, .targetGone = c.targetGone, .cn = 30};
        prepare(w);
        world.PathWalk(1);
        // Without this check the last row would also pass when no order was given, as the weight
        // would stay at 30 then too.
        EXPECT_NE(World::bt_tr[1], -1);
        EXPECT_EQ(World::bt_cn[1], c.cn);
    }
}

TEST_F(PathWalk, TheArmysPlaceOnThePath) {
    struct Case {
        const char* name;
        std::vector<int> path;
        int main;
        // Zero-based position in the path, counted from home. On a path of one region, position 0
        // is the home and the end at once.
        int order;
        bool end, outOfPath;
    } cases[] = {
        {"at home", {5, 4, 3}, 5, 0, false, false},
        {"in the middle", {5, 4, 3}, 4, 1, false, false},
        {"at the end", {5, 4, 3}, 3, 2, true, false},
        {"off the path: treated as at home", {5, 4, 3}, 1, 0, false, true},
        {"a path through its region twice: the later place", {5, 4, 5, 3}, 5, 2, false, false},
        {"a path of one region", {5}, 5, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setPath(1, 0, c.path);
        World::bt_at[1] = c.main;
        World::bt_tg[1] = 0;
        // A position beyond every path below, so the expected value has to come from the walk.
        World::bt_at_order[1] = 9;
        world.PathWalk(1);
        EXPECT_EQ(World::bt_at_order[1], c.order);
        EXPECT_EQ(World::bt_at_path_end[1], c.end);
        EXPECT_EQ(World::bt_out_of_path, c.outOfPath);
    }
}

// Region 0 is not on this path, so the walk counts from home. The army waits as it would from
// home, but the split flag goes from false to true, whereas a waiting order given on the path at
// the same tick 5000 leaves it false.
TEST_F(PathWalk, OffThePathWaitingAgainstAComputerSideSplits) {
    setPath(1, 0, {5, 4, 3, 2});
    WalkCase c{.name = "off the path", .main = 0, .regionQ = {{0, 3, 10}}};
    prepare(c);
    world.PathWalk(1);
    EXPECT_TRUE(World::bt_out_of_path);
    // Enemies at position 2, two ahead of home: one region forward, waiting before region 3.
    EXPECT_EQ(World::bt_tr[1], 4);
    EXPECT_EQ(World::bt_wp[1], 13);
    EXPECT_TRUE(World::bt_half[1]);
}

// Moving to another main region resets the order weight to 0. Staying put keeps the 25, and a side
// without troops keeps both its old region and its weight.
TEST_F(PathWalk, TheMainRegionIsWhereTheSideCountsMost) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, double>> regionQ;
        int before, main;
        bool cnKept;
    } cases[] = {
        {"the strongest region", {{2, 10}, {4, 30}, {7, 20}}, 0, 4, false},
        {"equal strengths: the highest region", {{2, 30}, {7, 30}}, 0, 7, false},
        {"strength compared with the whole number of the best", {{2, 30.5}, {7, 30.2}}, 0, 2, false},
        {"no troops anywhere: kept", {}, 3, 3, true},
        {"the same region: the order weight is kept", {{3, 5}}, 3, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World::bt_reg_q[1].assign(12, 0);
        for (const auto& [region, q] : c.regionQ) regQ(1, region) = q;
        World::bt_at[1] = c.before;
        World::bt_cn[1] = 25;
        world.FindMainRegion(1);
        EXPECT_EQ(World::bt_at[1], c.main);
        EXPECT_EQ(World::bt_cn[1], c.cnKept ? 25 : 0);
    }
}

TEST_F(PathWalk, MissingPathsAndPlacesGiveNoOrder) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas can capture nothing; they reach the plan
        // through World's static members.
        void (*spoil)();
    } cases[] = {
        {"an empty path", [] { setPath(1, 0, {}); }},
        {"no plan for the side", [] { World::team_ai[1].reset(); }},
        {"no plans at all", [] { World::team_ai.clear(); }},
        {"a path through a region the stage lacks",
         [] {
             setPath(1, 0, {5, 11});
         }},
        {"no waiting point before the region", [] { World::team_ai[1]->wait_pt.clear(); }},
        {"a waiting point the stage lacks", [] { World::team_ai[1]->wait_pt[3] = rt::Value(77); }},
        {"a waiting point that is no number", [] { World::team_ai[1]->wait_pt[3] = rt::Value("x"); }},
    };
    // Copying the list copies pointers, not the plans behind them. Restoring it undoes a reset
    // entry or a cleared list, but not a change inside a plan, so side 1 also gets a freshly built
    // plan for each row.
    const auto plans = World::team_ai;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World::team_ai = plans;
        auto fresh = plan(1);
        // Indexed by region: entry 3 holds key point 13, the one this walk needs, which is why the
        // rows below spoil entry 3.
        for (int r = 0; r < kRegions; ++r) fresh->wait_pt.emplace_back(10 + r);
        fresh->invade_order.assign(4, values({}));
        // Put in place before setPath, which is given only side numbers and so has to find the
        // plan through the world.
        World::team_ai[1] = fresh;
        setPath(1, 0, {5, 4, 3, 2});
        // Enemies three regions ahead call for a wait before region 3; region 11 (off the stage)
        // would be attacked. No castles either.
        WalkCase w{.name = c.name,
                   .regionQ = {{0, 2, 10}, {0, 11, 10}},
                   .ownCastle = std::nullopt,
                   .theirCastle = std::nullopt};
        prepare(w);
        c.spoil();
        world.FindMainRegion(1);
        world.PathWalk(1);
        // Still the -1 from prepare: the walk has to give up without a half-written order, such as
        // a region with no waypoint.
        EXPECT_EQ(World::bt_tr[1], -1);
        EXPECT_EQ(World::bt_wp[1], -1);
        EXPECT_FALSE(World::bt_home_danger);
    }
}

}  // namespace
}  // namespace army

// Which side a computer army invades: the least defended path, living allies passed over, gone
// sides weighed by whoever stands on their path, the pull of a dominant human-led side, a much
// weaker previous target kept, and the split when turning away from a human-led target.
#include <array>
#include <tuple>
#include <vector>

#include "ControlFixture.h"

namespace army {
namespace {

struct TargetCase {
    const char* name;
    std::array<int, 4> alliance{0, 1, 2, 3};
    std::array<bool, 4> exist{true, true, true, true};
    std::array<bool, 4> human{false, false, false, false};
    std::array<double, 4> q{100, 100, 100, 100};
    std::vector<std::tuple<int, int, double>> regionQ{};  // side, region, strength
    int before = -1;                                      // the previous pass's target
    bool smart = false;
    bool halfBefore = false;
    int target;
    bool half = false;
};

// Side 1 decides. Its paths: toward side 0 through regions 5, 4, 3; toward side 2 through 5, 2;
// toward side 3 through 5, 1.
const TargetCase kTargets[] = {
    {.name = "the least defended path", .regionQ = {{0, 4, 30}, {2, 2, 20}, {3, 1, 10}}, .target = 3},
    {.name = "equal paths: the lowest side", .regionQ = {{0, 4, 10}, {2, 2, 10}, {3, 1, 10}}, .target = 0},
    {.name = "a living side's path counts only its own troops",
     .regionQ = {{2, 4, 50}, {0, 4, 5}, {2, 2, 10}, {3, 1, 8}},
     .target = 0},
    {.name = "a living ally is no candidate",
     .alliance = {0, 1, 1, 3},
     .regionQ = {{0, 4, 10}, {3, 1, 20}},
     .target = 0},
    {.name = "a gone ally with enemies at its end is weighed with every side's troops, allies too",
     .alliance = {0, 1, 1, 3},
     .exist = {true, true, false, true},
     .regionQ = {{0, 2, 3}, {2, 5, 2}, {0, 4, 10}, {3, 1, 20}},
     .target = 2},
    {.name = "a gone side with nobody at its end is dropped",
     .exist = {true, true, false, true},
     .regionQ = {{0, 4, 10}, {3, 1, 20}},
     .target = 0},
    {.name = "no path below 9999: no target",
     .regionQ = {{0, 4, 9999}, {2, 2, 10000}, {3, 1, 9999}},
     .target = -1},
    {.name = "a human-led side above 1.7 times the weakest and the army",
     .human = {true, false, false, false},
     .q = {171, 100, 100, 101},
     .regionQ = {{0, 4, 50}, {2, 2, 10}, {3, 1, 1}},
     .target = 0},
    {.name = "exactly 1.7 times draws nobody",
     .human = {true, false, false, false},
     .q = {170, 100, 100, 101},
     .regionQ = {{0, 4, 50}, {2, 2, 10}, {3, 1, 1}},
     .target = 3},
    {.name = "not 1.7 times the army itself",
     .human = {true, false, false, false},
     .q = {171, 110, 100, 101},
     .regionQ = {{0, 4, 50}, {2, 2, 10}, {3, 1, 1}},
     .target = 3},
    {.name = "a computer side that dominates draws nobody",
     .q = {171, 100, 100, 101},
     .regionQ = {{0, 4, 50}, {2, 2, 10}, {3, 1, 1}},
     .target = 3},
    {.name = "drawn to a human-led side after another, with smart defence: split",
     .human = {true, false, true, false},
     .q = {171, 100, 100, 101},
     .regionQ = {{0, 4, 50}, {2, 2, 10}, {3, 1, 1}},
     .before = 2,
     .smart = true,
     .target = 0,
     .half = true},
    {.name = "a previous target under a third of the army's strength is kept",
     .human = {true, false, false, false},
     .q = {1000, 301, 100, 100},
     .regionQ = {{0, 4, 50}, {2, 2, 10}, {3, 1, 1}},
     .before = 2,
     .target = 2},
    {.name = "a previous target at exactly a third is not kept",
     .q = {100, 300, 100, 100},
     .regionQ = {{0, 4, 50}, {2, 2, 10}, {3, 1, 1}},
     .before = 2,
     .target = 3},
    {.name = "turning away from a human-led target with smart defence: split",
     .human = {true, false, false, false},
     .regionQ = {{0, 4, 50}, {2, 2, 10}, {3, 1, 1}},
     .before = 0,
     .smart = true,
     .target = 3,
     .half = true},
    {.name = "the same without smart defence",
     .human = {true, false, false, false},
     .regionQ = {{0, 4, 50}, {2, 2, 10}, {3, 1, 1}},
     .before = 0,
     .target = 3},
    {.name = "a split already made stays",
     .regionQ = {{3, 1, 1}},
     .halfBefore = true,
     .target = 0,
     .half = true},
};

TEST_F(ControlTest, TheTargetIsTheLeastDefendedPathWithItsCorrections) {
    for (const TargetCase& c : kTargets) {
        SCOPED_TRACE(c.name);
        setPath(1, 0, {5, 4, 3});
        setPath(1, 2, {5, 2});
        setPath(1, 3, {5, 1});
        World::bt_reg_q.assign(4, std::vector<double>(12, 0));
        for (const auto& [side, region, q] : c.regionQ) regQ(side, region) = q;
        for (std::size_t t = 0; t < 4; ++t) {
            World::bt_team[t] = c.alliance[t];
            World::bt_exist[t] = c.exist[t];
            World::bt_with_human[t] = c.human[t];
            World::bt_q[t] = c.q[t];
        }
        World::bt_tg[1] = World::bt_af[1] = -1;
        World::bt_tg0[1] = c.before;
        World::bt_half[1] = c.halfBefore;
        Global::smart_defense = c.smart;

        world.ChooseTargetTeam(1);

        EXPECT_EQ(World::bt_tg[1], c.target);
        EXPECT_EQ(World::bt_half[1], c.half);
    }
}

TEST_F(ControlTest, TheStrongestCandidateIsRemembered) {
    setPath(1, 0, {5, 4});
    setPath(1, 2, {5, 2});
    setPath(1, 3, {5, 1});
    World::bt_q = {50, 100, 80.5, 80.7};
    world.ChooseTargetTeam(1);
    // The best so far is kept as a whole number: 80.7 beats the 80 kept of 80.5.
    EXPECT_EQ(World::bt_af[1], 3);

    World::bt_q = {0, 100, 0, 0};
    World::bt_af[1] = -1;
    world.ChooseTargetTeam(1);
    EXPECT_EQ(World::bt_af[1], -1);
}

TEST_F(ControlTest, ASideWithoutAPathIsNeverMarchedOn) {
    // Side 1's plan has paths toward nobody: no target, nothing read before the first region.
    World::bt_q = {100, 100, 100, 100};
    world.ChooseTargetTeam(1);
    EXPECT_EQ(World::bt_tg[1], -1);
    EXPECT_EQ(World::bt_af[1], 0);

    // Nor toward a gone side whose path is empty.
    World::bt_exist[2] = false;
    setPath(1, 0, {5, 4});
    regQ(0, 4) = 20;
    World::bt_af[1] = -1;
    world.ChooseTargetTeam(1);
    EXPECT_EQ(World::bt_tg[1], 0);

    // A plan missing altogether is the same.
    World::team_ai[1].reset();
    World::bt_tg[1] = -1;
    world.ChooseTargetTeam(1);
    EXPECT_EQ(World::bt_tg[1], -1);
}

}  // namespace
}  // namespace army

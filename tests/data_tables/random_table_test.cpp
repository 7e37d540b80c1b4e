// The pre-drawn random table: its check values and its shared read position.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "Data/Global.h"
#include "rt/system/Random.h"

using Data::Global;

namespace {

std::vector<double> firstEntries(int seed1, int seed2, int n) {
    Global::randomseed1 = seed1;
    Global::randomseed2 = seed2;
    Global::GenerateRandomNumbers();
    return std::vector<double>(Global::r.begin(), Global::r.begin() + n);
}

struct SeedCase {
    int seed1;
    int seed2;
    std::vector<double> expected;
};

class RandomTableSeeds : public ::testing::TestWithParam<SeedCase> {};

TEST_P(RandomTableSeeds, FirstEntriesMatchTheCheckValues) {
    const SeedCase& c = GetParam();
    std::vector<double> got = firstEntries(c.seed1, c.seed2, static_cast<int>(c.expected.size()));
    for (std::size_t k = 0; k < c.expected.size(); ++k)
        EXPECT_DOUBLE_EQ(got[k], c.expected[k]) << "entry " << k;
}

INSTANTIATE_TEST_SUITE_P(CheckValues, RandomTableSeeds,
                         ::testing::Values(
                             // The first half turns negative at the fifth step; a logical shift
                             // would give 0.4221 as the eighth entry.
                             SeedCase{1, 1, {0.5641, 0.3686, 0.9024, 0.1613, 0.3875, 0.5436, 0.6274, 0.858}},
                             SeedCase{123, 123, {0.385, 0.2831, 0.441, 0.9088, 0.5607, 0.3417}},
                             // A state of 0 stays 0; the outputs come from the other half alone.
                             SeedCase{0, 5, {0, 0.1025, 0.0654, 0.1207, 0.0938, 0.0946}}));

// The loader seeds both halves from the platform's random numbers. A platform draw below 1/10000
// would give a half the state 0, which it keeps: its table never reaches 0.28, and the computer's
// control, which runs on draws above a half, would never act for the whole run.
TEST(RandomTable, TheLoadersSeedingNeverLeavesAHalfAtZero) {
    std::uint64_t platformSeed = 1;
    for (;; ++platformSeed) {
        rt::Random::seed(platformSeed);
        if (rt::Random::random() * 10000 < 1) break;
    }
    rt::Random::seed(platformSeed);
    Global::SeedRandomTable();
    ASSERT_EQ(Global::r.size(), 5000u);
    EXPECT_GT(*std::max_element(Global::r.begin(), Global::r.end()), 0.9);
    EXPECT_GT(std::count_if(Global::r.begin(), Global::r.end(), [](double d) { return d > 0.5; }), 2000);

    // Any other draw seeds as it always did, so every table and battle stays as it was.
    rt::Random::seed(platformSeed + 1);
    const int seed1 = static_cast<int>(rt::Random::random() * 10000);
    const int seed2 = static_cast<int>(rt::Random::random() * 10000);
    ASSERT_GT(seed1, 0);
    ASSERT_GT(seed2, 0);
    const std::vector<double> expected = firstEntries(seed1, seed2, 5000);
    rt::Random::seed(platformSeed + 1);
    Global::SeedRandomTable();
    EXPECT_EQ(Global::r, expected);
}

TEST(RandomTable, TableHasFiveThousandFourDecimalEntriesBelowOne) {
    firstEntries(4711, 9000, 1);
    ASSERT_EQ(Global::r.size(), 5000u);
    for (double d : Global::r) {
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
        const double k = d * 10000;
        ASSERT_NEAR(k, std::round(k), 1e-6);
    }
}

TEST(RandomTable, StateOfOneHalfGoesNegativeAndStaysSigned) {
    Global::randomseed1 = 1;
    Global::randomseed2 = 1;
    for (int k = 0; k < 5; ++k) Global::RandGetUint();
    EXPECT_LT(Global::randomseed1, 0);
}

TEST(RandomTable, DoublesStayStrictlyInsideZeroAndOne) {
    Global::randomseed1 = 0;
    Global::randomseed2 = 0;
    EXPECT_GT(Global::RandGetDouble(), 0.0);  // u = 0
    EXPECT_EQ(Global::randomu, 0u);
}

TEST(RandomTable, SecondGenerationGoesOnFromTheStatesLeft) {
    std::vector<double> first = firstEntries(123, 123, 5000);
    Global::GenerateRandomNumbers();
    EXPECT_NE(std::vector<double>(Global::r.begin(), Global::r.begin() + 6),
              std::vector<double>(first.begin(), first.begin() + 6));
}

TEST(RandomTable, ReadsWrapAroundAfterFiveThousand) {
    firstEntries(123, 123, 1);
    Global::rp = 0;
    const double first = Global::Randm();
    for (int k = 1; k < 5000; ++k) Global::NextRandom();
    EXPECT_EQ(Global::rp, 5000);
    EXPECT_DOUBLE_EQ(Global::NextRandom(), first);
}

TEST(RandomTable, ReadPositionNeverOverflows) {
    firstEntries(123, 123, 1);
    Global::rp = INT_MAX - 1;  // far beyond any battle, yet reads go on in sequence
    const double expected1 = Global::r[static_cast<std::size_t>((INT_MAX - 1) % 5000)];
    EXPECT_DOUBLE_EQ(Global::NextRandom(), expected1);
    EXPECT_GE(Global::rp, 0);
    for (int k = 0; k < 10; ++k) {
        const int p = Global::rp;
        EXPECT_DOUBLE_EQ(Global::NextRandom(), Global::r[static_cast<std::size_t>(p % 5000)]);
        EXPECT_GE(Global::rp, 0);
    }
}

TEST(RandomTable, WrapKeepsTheSequence) {
    firstEntries(123, 123, 1);
    // Reading straight through the wrap point takes the same entries as reading through 5000.
    Global::rp = 2147480000 - 3;  // the wrap point is a multiple of 5000
    std::vector<double> got;
    for (int k = 0; k < 6; ++k) got.push_back(Global::NextRandom());
    std::vector<double> expected;
    for (int p = 4997; p < 5003; ++p) expected.push_back(Global::r[static_cast<std::size_t>(p % 5000)]);
    EXPECT_EQ(got, expected);
}

TEST(RandomTable, EmptyTableReadsNotANumber) {
    Global::r.clear();
    Global::rp = 7;
    EXPECT_TRUE(std::isnan(Global::Randm()));
    EXPECT_EQ(Global::rp, 8);
}

}  // namespace

// Time sources and the uniform generator: reproducible in virtual mode and per seed.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "rt/system/Clock.h"
#include "rt/system/Date.h"
#include "rt/system/Random.h"

namespace {

// Drives the static clock and random generator and reads them back. The clock tests pick virtual
// or real mode, feed milliseconds to advance and compare getTimer, now and Date, which follow the
// same time. Mode and start date outlive a test, so the fixture restores both after it. The random
// tests need no fixture, since they seed the generator before they draw.
class ClockTest : public ::testing::Test {
  protected:
    void TearDown() override {
        rt::Clock::setVirtualStartDate(rt::Clock::kDefaultVirtualDate);
        rt::Clock::init();
    }
};

TEST_F(ClockTest, VirtualClockMovesOnlyWhenAdvanced) {
    rt::Clock::setVirtual(true);
    EXPECT_EQ(rt::getTimer(), 0);
    EXPECT_EQ(rt::Clock::now(), rt::Clock::kDefaultVirtualDate);
    // Map frames of 16.998 ms: the counter shows whole ms while the fractions add up (not 3 * 17).
    for (int i = 0; i < 3; ++i) rt::Clock::advance(16.998);
    // 3 * 16.998 is 50.994, shown as 50; cutting every step to 16 would give 48. The second read
    // shows that reading does not move the clock.
    EXPECT_EQ(rt::getTimer(), 50);
    EXPECT_EQ(rt::getTimer(), 50);
    // Negative and NaN steps are dropped, so time can neither run back nor become NaN.
    rt::Clock::advance(-5);
    rt::Clock::advance(NAN);
    EXPECT_EQ(rt::getTimer(), 50);
    EXPECT_DOUBLE_EQ(rt::Clock::now(), rt::Clock::kDefaultVirtualDate + 3 * 16.998);
    EXPECT_DOUBLE_EQ(rt::Date().time(), std::trunc(rt::Clock::now()));
}

TEST_F(ClockTest, VirtualStartDateIsSettableAndRunsRepeat) {
    rt::Clock::setVirtualStartDate(315532800000.0);
    std::vector<double> first, second;
    for (auto* run : {&first, &second}) {
        // Switching to virtual mode again restarts the counter and the date; otherwise the second
        // run would go on from 84.99 ms.
        rt::Clock::setVirtual(true);
        for (int i = 0; i < 5; ++i) {
            rt::Clock::advance(16.998);
            run->push_back(rt::getTimer());
            run->push_back(rt::Clock::now());
        }
    }
    EXPECT_EQ(first, second);
    EXPECT_EQ(first[1], 315532800000.0 + 16.998);
}

TEST_F(ClockTest, RealClockNeverGoesBackward) {
    rt::Clock::init();
    EXPECT_FALSE(rt::Clock::isVirtual());
    rt::Clock::advance(100000);  // ignored in real mode
    std::int32_t last = rt::getTimer();
    EXPECT_LT(last, 100000);
    for (int i = 0; i < 1000; ++i) {
        std::int32_t now = rt::getTimer();
        EXPECT_GE(now, last);
        last = now;
    }
    EXPECT_GT(rt::Clock::now(), 1.6e12);  // a real calendar date
}

TEST(RandomTest, SameSeedGivesTheSameSequence) {
    for (std::uint64_t seed : {0ull, 1ull, 42ull, 0xFFFFFFFFFFFFFFFFull}) {
        rt::Random::seed(seed);
        std::vector<double> a;
        for (int i = 0; i < 100; ++i) a.push_back(rt::Random::random());
        rt::Random::seed(seed);
        for (int i = 0; i < 100; ++i) EXPECT_EQ(rt::Random::random(), a[static_cast<std::size_t>(i)]);
    }
    // A generator that ignored its seed would pass the loop above, so two seeds must also differ.
    rt::Random::seed(1);
    double one = rt::Random::random();
    rt::Random::seed(2);
    EXPECT_NE(rt::Random::random(), one);
}

TEST(RandomTest, UniformInTheHalfOpenUnitInterval) {
    rt::Random::seed(7);
    // The player id draws its first digit as floor(random * 8) + 1: every digit must turn up evenly.
    std::vector<int> buckets(8, 0);
    const int n = 80000;
    for (int i = 0; i < n; ++i) {
        double r = rt::Random::random();
        // Stops the test before r is used as an index: 1.0 would give bucket 8, one past the end.
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
        ++buckets[static_cast<std::size_t>(std::floor(r * 8))];
    }
    for (int count : buckets) EXPECT_NEAR(count, n / 8, n / 80);  // within 10 % (about 9 sigma)
}

}  // namespace

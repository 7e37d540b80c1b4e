// Leaving the foreground and coming back: which battles come back paused, held keys reported as
// released, the stage slowed and restored, and the come-back reminders pushed out from that moment.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>

#include "Data/GamePlay.h"
#include "Data/Global.h"
#include "Game/world/World.h"
#include "app/shell/MainTimeline.h"
#include "rt/device/Notifications.h"
#include "rt/display/Stage.h"
#include "rt/storage/Paths.h"
#include "rt/system/Clock.h"
#include "support/TempDir.h"

namespace {

using Data::GamePlay;
using Tollvane_fla::MainTimeline;

// One row: the state set up before Deactivate, then the two pause fields expected after it. drama
// and winWaitC are applied just when world is true, since without a world there is nothing to hold
// them.
struct DeactivateCase {
    const char* what;
    int page;
    bool world, drama;
    int winWaitC;
    bool paused, surrendered;
    int quitStep;       // gamepaused_and_quit before
    bool pausedAfter;   // gamepaused after
    int quitStepAfter;  // gamepaused_and_quit after
};

class Deactivation : public ::testing::TestWithParam<DeactivateCase> {
  protected:
    // GamePlay::world outlives a single test, so it is dropped here. The row with world false
    // counts on finding none, as the test body does not clear it.
    void TearDown() override { GamePlay::world.reset(); }
};

TEST_P(Deactivation, PausesOnlyABattleThatIsRunning) {
    const DeactivateCase& c = GetParam();
    MainTimeline m;
    m.page = c.page;
    m.gamepaused = c.paused;
    m.surrendered = c.surrendered;
    m.gamepaused_and_quit = c.quitStep;
    if (c.world) {
        GamePlay::world = std::make_shared<Game::World>();
        GamePlay::world->playingDrama = c.drama;
        GamePlay::world->winWaitC = c.winWaitC;
    }
    m.Deactivate();
    EXPECT_TRUE(m.game_deactivated);
    EXPECT_EQ(m.gamepaused, c.pausedAfter) << c.what;
    EXPECT_EQ(m.gamepaused_and_quit, c.quitStepAfter) << c.what;
    // Activate runs on the state Deactivate left, so the check below it shows that a pause set on
    // leaving survives the return.
    m.Activate();
    EXPECT_FALSE(m.game_deactivated);
    // Coming back does not resume: the player does.
    EXPECT_EQ(m.gamepaused, c.pausedAfter) << c.what;
}

constexpr int kPlay = MainTimeline::c_play;

// The step before is 2 or 3 in each row, so a reset to 0 can be told from a step left alone: the
// running battle goes from 3 to 0, while the open pause menu stays at 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, Deactivation,
    ::testing::Values(
        DeactivateCase{"a running battle", kPlay, true, false, 0, false, false, 3, true, 0},
        DeactivateCase{"a battle still setting up", kPlay, false, false, 0, false, false, 3, true, 0},
        DeactivateCase{"a drama", kPlay, true, true, 0, false, false, 3, false, 3},
        DeactivateCase{"a decided battle", kPlay, true, false, 5, false, false, 3, false, 3},
        // The pause menu keeps its step.
        DeactivateCase{"the pause menu", kPlay, true, false, 0, true, false, 2, true, 2},
        DeactivateCase{"a surrender", kPlay, true, false, 0, false, true, 3, false, 3},
        DeactivateCase{"another page", MainTimeline::c_summary, true, false, 0, false, false, 3, false, 3}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(Activation, HeldKeysAreReleasedAndPendingPressesDropped) {
    MainTimeline m;
    m.OnKeyDown(80);
    // Key 27 is down and up again before Deactivate, so its press is still waiting to be taken
    // although the key is no longer held. Key 80 covers the other half, a key still held.
    m.OnKeyDown(27);
    m.OnKeyUp(27);
    m.Deactivate();
    EXPECT_TRUE(m.keyPressed.empty());
    EXPECT_FALSE(m.keyDown[80]);
    EXPECT_TRUE(m.keyUp[80]);
    // A key pressed again after coming back is a new press.
    m.Activate();
    m.OnKeyDown(80);
    // This holds because Deactivate cleared keyDown[80]. Were the key still marked as held, the
    // second OnKeyDown would count as a repeat and TakeKey would return false.
    EXPECT_TRUE(m.TakeKey(80));
}

TEST(Activation, TheStageSlowsToANearStopInTheBackgroundAndComesBackToTheGameRate) {
    MainTimeline m;
    m.stage = std::make_shared<rt::Stage>(960, 640);
    m.Deactivate();
    // 0.1 frames a second is one frame in ten seconds; 30.303 is one in about 33 ms.
    EXPECT_DOUBLE_EQ(m.stage->frameRate, 0.1);
    m.Activate();
    EXPECT_DOUBLE_EQ(m.stage->frameRate, 30.303);
}

TEST(Activation, TheComeBackRemindersAreDueFromTheLastChange) {
    TempDir dir("comeback");
    rt::Paths::setDataDir(dir.str());
    rt::Clock::setVirtual(true);
    rt::Notifications::reset();
    MainTimeline m;
    m.DeviceServicesCreated = true;
    m.langtext.FillEn(false);
    m.Deactivate();
    // The hour between the two handlers separates their due times: reminders left over from
    // Deactivate would be 3600 s too early, or would raise the count above five.
    rt::Clock::advance(3600 * 1000.0);
    m.Activate();
    const double now = std::floor(rt::Clock::now() / 1000);
    const auto pending = rt::Notifications::pending();
    // An assertion, not an expectation, because the loop indexes five entries and must not run on
    // a shorter list.
    ASSERT_EQ(pending.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        const auto& n = pending[static_cast<std::size_t>(i)];
        EXPECT_EQ(n.id, 8192 + i);
        // 864000 s is ten days and the shift doubles it each time, so ids 8192 to 8196 fall due
        // after 10, 20, 40, 80 and 160 days.
        EXPECT_DOUBLE_EQ(n.timeSeconds, now + 864000.0 * (1 << i)) << "measured from the activation";
        EXPECT_EQ(n.badge, 1);
        EXPECT_EQ(n.title, m.langtext["game_title"]);
        EXPECT_EQ(n.message, m.langtext["comeback_notification"]);
    }
    rt::Notifications::reset();
    rt::Clock::setVirtual(false);
    rt::Paths::setDataDir("");
}

TEST(Activation, WithoutTheDeviceServicesNoReminderIsScheduled) {
    // The pending list is shared by the whole process, so it is emptied first;
    // DeviceServicesCreated keeps its default here.
    rt::Notifications::reset();
    MainTimeline m;
    m.Deactivate();
    m.Activate();
    EXPECT_TRUE(rt::Notifications::pending().empty());
}

// The reminders each handler leaves pending, by id and due time, starting from a training reminder the
// battle loop scheduled four hours ahead; the training date decides whether it stays.
struct ReminderCase {
    const char* what;
    bool activate;        // Activate, else Deactivate
    bool services;        // the device-services extension exists
    // In milliseconds, negative for a date already past, whereas reminders are scheduled in
    // seconds.
    double trainingInMs;  // the training date, from now
    bool trainingReminderKept;
};

class Reminders : public ::testing::TestWithParam<ReminderCase> {
  protected:
    void SetUp() override {
        rt::Paths::setDataDir(dir.str());
        // The virtual clock moves just when advanced, so the due times worked out in the test and
        // in the handler can be compared exactly.
        rt::Clock::setVirtual(true);
        rt::Notifications::reset();
    }
    void TearDown() override {
        // The training date is global too and would otherwise carry over into the next test.
        Data::Global::training_date = {};
        rt::Notifications::reset();
        rt::Clock::setVirtual(false);
        rt::Paths::setDataDir("");
    }
    // As a member it exists before SetUp reads its path and until TearDown has pointed the data
    // directory elsewhere.
    TempDir dir{"reminders"};
};

TEST_P(Reminders, EachHandlerLeavesTheRemindersThePartGives) {
    const ReminderCase& c = GetParam();
    MainTimeline m;
    m.DeviceServicesCreated = c.services;
    m.langtext.FillEn(false);
    const double now = std::floor(rt::Clock::now() / 1000);
    rt::Notifications::schedule(4096, now + 14400, "Tollvane", "training");
    // Set apart from the reminder, which is due in 14400 s (four hours) in each row, so a
    // difference in the outcome comes from the date and not from the due time.
    Data::Global::training_date.time = rt::Clock::now() + c.trainingInMs;
    if (c.activate)
        m.Activate();
    else
        m.Deactivate();

    // id -> due time in seconds since 1970
    std::map<int, double> expected;
    if (c.trainingReminderKept) expected[4096] = now + 14400;
    if (c.services)
        for (int i = 0; i < 5; ++i) expected[8192 + i] = now + 864000.0 * (1 << i);
    std::map<int, double> pending;
    for (const auto& n : rt::Notifications::pending()) pending[n.id] = n.timeSeconds;
    // Comparing whole maps also catches a reminder under an unexpected id. With services and a
    // kept training reminder, six entries must match.
    EXPECT_EQ(pending, expected) << c.what;
}

// The rows at 2000 ms and 500 ms bracket the point where a training counts as come. The last row
// has a date an hour past, yet keeps its reminder, since without the services the handler leaves
// the list alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, Reminders,
    ::testing::Values(ReminderCase{"deactivate, training in four hours", false, true, 4 * 3600e3, true},
                      ReminderCase{"activate, training in four hours", true, true, 4 * 3600e3, true},
                      ReminderCase{"activate, training in two seconds", true, true, 2000, true},
                      ReminderCase{"activate, training in half a second counts as come", true, true, 500,
                                   false},
                      ReminderCase{"deactivate, training an hour ago", false, true, -3600e3, false},
                      ReminderCase{"no device services: nothing is touched", true, false, -3600e3, true}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace

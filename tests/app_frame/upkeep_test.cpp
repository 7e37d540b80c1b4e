// The frame handler's server upkeep and referral rewards off the battle page, with a server that
// cannot be reached: what is sent on which frames, what each page frame does in which order, and a
// reward that reaches the store with the friend's new step in one flush.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Data/G.h"
#include "Data/Global.h"
#include "_common/HTTP.h"
#include "app/shell/MainTimeline.h"
#include "rt/display/Stage.h"
#include "rt/storage/Paths.h"
#include "rt/storage/SharedObject.h"
#include "rt/system/Clock.h"
#include "rt/system/Date.h"
#include "rt/system/Scheduler.h"
#include "support/TempDir.h"

namespace {

using _common::HTTP;
using Data::Global;
using Tollvane_fla::MainTimeline;

class Upkeep : public ::testing::Test {
  protected:
    void SetUp() override {
        rt::Paths::setDataDir(dir.str());
        rt::SharedObject::resetCache();
        rt::Clock::setVirtual(true);
        rt::Scheduler::clear();
        Global::init();
        Data::G::init();
        HTTP::Reset();
        Global::so = rt::SharedObject::getLocal("tollvane");
        m.so = Global::so;
        m.stage = std::make_shared<rt::Stage>(960, 640);
        m.fcount = 5;
        m.page = MainTimeline::c_options;
        m.page_run = [](const MainTimeline::Page&) {};
    }
    void TearDown() override {
        HTTP::Reset();
        rt::Scheduler::clear();
        rt::Clock::setVirtualStartDate(rt::Clock::kDefaultVirtualDate);
        rt::Clock::setVirtual(false);
        rt::SharedObject::resetCache();
        rt::Paths::setDataDir("");
    }
    // Frames 33 ms apart for that long, as the runner runs them: queued work (the faults of the
    // requests), then the frame.
    void play(double ms) {
        for (double t = 0; t < ms; t += 33) {
            rt::Clock::advance(33);
            rt::Scheduler::runPending();
            m.onEnterFrame();
        }
    }

    TempDir dir{"upkeep"};
    MainTimeline m;
};

// Sends of each kind (the account, the name, the friend's code, the heartbeat) after playing so long.
struct SendCase {
    const char* what;
    bool account;  // the player has an invite code
    bool nameChanged;
    bool codeWaiting;  // a friend's code is being submitted
    double playMs;
    int account_sends, name_sends, code_sends, beat_sends;
};

class UpkeepSends : public Upkeep, public ::testing::WithParamInterface<SendCase> {};

TEST_P(UpkeepSends, RequestsFollowTheResendRuleWhileTheServerCannotBeReached) {
    const SendCase& c = GetParam();
    Global::invite_code = c.account ? "AB12CD" : "";
    Global::name_changed = c.nameChanged;
    Global::by_code_submitting = c.codeWaiting ? "ZZ99ZZ" : "";
    play(c.playMs);
    EXPECT_EQ(HTTP::trial[HTTP::request_invite_code], c.account_sends) << c.what;
    EXPECT_EQ(HTTP::trial[HTTP::request_name_change], c.name_sends) << c.what;
    EXPECT_EQ(HTTP::trial[HTTP::submit_by_code], c.code_sends) << c.what;
    EXPECT_EQ(HTTP::trial[HTTP::heart_beat], c.beat_sends) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, UpkeepSends,
                         ::testing::Values(
                             // Before the account exists only its request goes out, again every 20 s.
                             SendCase{"no account yet", false, true, true, 45000, 3, 0, 0, 0},
                             // The name goes with the due heartbeat, and both wait 20 s, then 40 s, after a
                             // fault: not a request on every frame.
                             SendCase{"a new name, 10 s", true, true, false, 10000, 0, 1, 0, 1},
                             SendCase{"a new name, 25 s", true, true, false, 25000, 0, 2, 0, 2},
                             SendCase{"a new name, 55 s", true, true, false, 55000, 0, 2, 0, 2},
                             SendCase{"a new name, 65 s", true, true, false, 65000, 0, 3, 0, 3},
                             SendCase{"no new name", true, false, false, 25000, 0, 0, 0, 2},
                             SendCase{"a friend's code", true, false, true, 25000, 0, 0, 2, 2}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(Upkeep, AFailedFriendsCodeReasonIsKeptOnlyOnTheCodePage) {
    Global::invite_code = "AB12CD";
    for (int p : {MainTimeline::c_askcode, MainTimeline::c_gamemap}) {
        Global::by_code_failed_reason = "no such code";
        m.SetPage(p);
        play(33);
        EXPECT_EQ(Global::by_code_failed_reason.empty(), p != MainTimeline::c_askcode) << p;
    }
}

// What a map frame has done by the time its screen runs: the clock, the upkeep and the rewards.
TEST_F(Upkeep, AMapFrameRunsTheUpkeepAndTheRewardsBeforeItsScreen) {
    Global::invite_code = "AB12CD";
    Global::referrals["cF1"] = {"Friend", 1, "F1", 0};
    Global::referral_num = 1;
    Global::referral_list_updated = true;
    std::vector<std::string> seen;
    m.page_run = [&](const MainTimeline::Page& p) {
        seen.push_back(std::string(p.name) + (Global::now_date ? " clock" : "") +
                       (HTTP::trial[HTTP::heart_beat] > 0 ? " upkeep" : "") +
                       (!m.gethero_hero_id.empty() ? " reward" : ""));
    };
    Global::now_date.reset();
    m.SetPage(MainTimeline::c_gamemap);
    play(33);
    EXPECT_EQ(seen, std::vector<std::string>{"World map clock upkeep reward"});
}

TEST_F(Upkeep, AReferralRewardAndTheFriendsNewStepReachTheStoreInOneFlush) {
    Global::invite_code = "AB12CD";
    Global::referrals["cF1"] = {"Friend", 3, "F1", 0};
    Global::referral_num = 1;
    Global::referral_list_updated = true;
    int flushes = 0;
    rt::SharedObject::setFlushHook([&](rt::SharedObject::FlushStep step) {
        if (step == rt::SharedObject::FlushStep::Renamed) ++flushes;
    });
    m.SetPage(MainTimeline::c_gamemap);
    play(33);
    rt::SharedObject::setFlushHook({});
    ASSERT_FALSE(m.gethero_hero_id.empty());
    EXPECT_EQ(Global::referrals["cF1"].u, 1) << "the 3-star reward first";
    EXPECT_EQ(flushes, 1);
    EXPECT_NE(m.gethero_reason.find("Friend"), std::string::npos);

    // On disk: the hero owned and the step handed out, together.
    rt::SharedObject::resetCache();
    auto disk = rt::SharedObject::getLocal("tollvane");
    const auto rec = Global::pow[m.gethero_hero_id];
    ASSERT_TRUE(rec);
    EXPECT_EQ(disk->data.get("pow_c").at(static_cast<std::size_t>(rec->i - 1)).toInt(), rec->c);
    EXPECT_EQ(disk->data.get("referrals").get("cF1").get("u").toInt(), 1);

    // The next reward waits for the pop-up to close; then the 4-star one follows.
    play(33);
    EXPECT_EQ(Global::referrals["cF1"].u, 1);
    m.gethero_hero_id.clear();
    play(33);
    EXPECT_EQ(Global::referrals["cF1"].u, 3);
}

TEST_F(Upkeep, NoRewardLeftStopsTheScanUntilTheServerReportsAChangedList) {
    Global::invite_code = "AB12CD";
    Global::referrals["cF1"] = {"Friend", 0, "F1", 0};
    Global::referral_num = 1;
    Global::referral_list_updated = true;
    m.SetPage(MainTimeline::c_gamemap);
    play(33);
    EXPECT_TRUE(m.gethero_hero_id.empty());
    EXPECT_FALSE(Global::referral_list_updated);
}

// The daily check runs on the one-frame step into a battle: battles started on two calendar days count
// two days, a second battle on the same day counts nothing, and the count reaches the store.
TEST_F(Upkeep, BattlesStartedOnTwoCalendarDaysCountTwoDays) {
    Global::invite_code = "AB12CD";  // no account request in the way
    m.page_run = nullptr;            // the step into the battle page runs as the game runs it
    rt::Clock::setVirtualStartDate(rt::Date(2026, 2, 12, 8).time());  // 12 March, 08:00 local time
    const auto startBattle = [&] {
        m.playing_act = 0;
        m.playing_mode = 1;
        m.playing_round = 0;
        m.SetPage(MainTimeline::c_to_play);
        m.onEnterFrame();
        ASSERT_EQ(m.page, MainTimeline::c_play);
        m.SetPage(MainTimeline::c_options);
    };
    EXPECT_EQ(Global::total_day, 0);
    startBattle();
    EXPECT_EQ(Global::total_day, 1) << "the first battle ever counts a day";
    rt::Clock::advance(3 * 3600 * 1000.0);  // later the same day
    startBattle();
    EXPECT_EQ(Global::total_day, 1);
    rt::Clock::advance(24 * 3600 * 1000.0);
    startBattle();
    EXPECT_EQ(Global::total_day, 2);

    rt::SharedObject::resetCache();
    auto disk = rt::SharedObject::getLocal("tollvane");
    EXPECT_EQ(disk->data.get("total_day").toInt(), 2);
    const rt::Date saved(disk->data.get("last_play_date").dateValue().time);
    const rt::Date now(rt::Clock::now());
    EXPECT_EQ(saved.date(), now.date());
}

}  // namespace

#pragma once
// A player profile in a fresh data folder, the server client reset, the virtual clock, and a way to
// run frames until the replies that are out have come back.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "Data/Global.h"
#include "_common/HTTP.h"
#include "rt/net/HTTPService.h"
#include "rt/storage/Paths.h"
#include "rt/storage/SharedObject.h"
#include "rt/system/Clock.h"
#include "rt/system/Scheduler.h"
#include "support/GameServer.h"
#include "support/TempDir.h"

namespace game_server_client {

using _common::HTTP;
using Data::Global;
using testsupport::GameServer;

class ClientTest : public ::testing::Test {
  public:
    void SetUp() override {
        rt::Paths::setDataDir(dataDir_.str());
        rt::SharedObject::resetCache();
        rt::Clock::setVirtual(true);
        rt::Scheduler::clear();
        rt::HTTPService::setTimeoutMs(5000);
        HTTP::Reset();
        HTTP::secret = "test secret";
        HTTP::urlbase.clear();
        Global::so = rt::SharedObject::getLocal("server_client_test", "/");
        Global::player_id = "4123456789012345678";
        Global::player_name.clear();
        Global::invite_code.clear();
        Global::by_code.clear();
        Global::by_code_submitting.clear();
        Global::by_code_failed_reason.clear();
        Global::referrals.clear();
        Global::referral_num = 0;
        Global::referral_list_updated = false;
        Global::heart_beat_failed_reason.clear();
        Global::referral_paid.clear();
        Global::name_changed = false;
        Global::update_u = 0;
        Global::get_ver = 0;
        Global::dv = "desktop";
        Global::lang = "en";
    }
    void TearDown() override {
        rt::HTTPService::shutdown();
        rt::Scheduler::clear();
        Global::so.reset();
        rt::SharedObject::resetCache();
        rt::Paths::setDataDir("");
        HTTP::urlbase.clear();
        HTTP::secret.clear();
        rt::HTTPService::setTimeoutMs(60000);
    }

    // One frame: the replies that arrived are handed to the handlers, the virtual clock moves on.
    void frame(double ms = 33) {
        rt::Scheduler::runPending();
        rt::Clock::advance(ms);
    }
    // Runs frames (in real time, since the replies come from another thread) until done() holds or
    // five seconds pass. Returns done().
    bool runUntil(const std::function<bool()>& done) {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < end) {
            frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        frame(0);
        return done();
    }
    // Runs frames until no request is out.
    bool settle() {
        return runUntil(
            [] { return rt::HTTPService::inFlight() == 0 && rt::Scheduler::pendingCount() == 0; });
    }

    TempDir dataDir_{"server_client"};
};

}  // namespace game_server_client

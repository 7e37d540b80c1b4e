// What the client sends and when: the request addresses, one request of a kind at a time, and the
// resend rule's waits.
#include <regex>

#include "game_server_client/ClientFixture.h"

namespace game_server_client {
namespace {

TEST_F(ClientTest, RequestAddressesCarryTheProfileInTheirOrder) {
    Global::player_name = "Ann & Bo ü";
    Global::by_code_submitting = "123456";
    Global::total_min = 12.6;
    Global::total_day = 3;
    Global::total_training = 4;
    Global::total_win = 5;
    Global::total_lose = 6;
    Global::act_reached = 2;
    Global::update_u = 9;
    const std::string id = Global::player_id;
    const std::string r = "&r=1[0-9]{5}[0-9a-f]{1,4}&rr=[0-9]{1,8}$";
    struct Case {
        int kind;
        std::string pattern;
    } cases[] = {
        {HTTP::request_invite_code, "^create\\.php\\?id=" + id + "&o=i&v=1&dv=desktop" + r},
        {HTTP::request_name_change, "^name\\.php\\?id=" + id + "&n=Ann%20%26%20Bo%20%C3%BC" + r},
        {HTTP::submit_by_code, "^by\\.php\\?l=en&id=" + id + "&c=123456" + r},
        {HTTP::heart_beat, "^beat\\.php\\?l=en&id=" + id + "&m=13&td=3&tt=4&tw=5&tl=6&actr=2&u=9" + r},
    };
    for (const Case& c : cases) {
        const std::string path = HTTP::RequestPath(c.kind);
        EXPECT_TRUE(std::regex_match(path, std::regex(c.pattern))) << path;
    }
    EXPECT_EQ(HTTP::RequestPath(7), "");
}

// Text read from the store goes into an address encoded: an id or a language holding query marks
// cannot add or change parameters, and a value of its usual form comes out unchanged.
TEST_F(ClientTest, StoredTextCannotRewriteARequestAddress) {
    Global::invite_code = "4444";
    const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
        {"1234567890123456789", "en", "beat.php?l=en&id=1234567890123456789&m="},
        {"12&o=a#x", "en", "beat.php?l=en&id=12%26o%3Da%23x&m="},
        {"7", "b5&u=1", "beat.php?l=b5%26u%3D1&id=7&m="},
    };
    for (const auto& [id, lang, start] : cases) {
        Global::player_id = id;
        Global::lang = lang;
        const std::string path = HTTP::RequestPath(HTTP::heart_beat);
        EXPECT_EQ(path.substr(0, start.size()), start) << path;
        EXPECT_EQ(path.find('#'), std::string::npos) << path;
    }
    Global::lang = std::string("en");
}

TEST_F(ClientTest, CheckValueIsSixDigitsAndTheSecretsCheckNumber) {
    for (int n = 0; n < 50; ++n) {
        const std::string r = HTTP::MakeCheckValue();
        ASSERT_GE(r.size(), 7u);
        ASSERT_LE(r.size(), 10u);
        EXPECT_EQ(r[0], '1');
        EXPECT_EQ(r.substr(6), HTTP::CheckNumber(r.substr(0, 6), Global::player_id));
    }
    const std::string six = "123456";
    const std::string withSecret = HTTP::CheckNumber(six, Global::player_id);
    HTTP::secret = "another";
    EXPECT_NE(HTTP::CheckNumber(six, Global::player_id), withSecret);
}

TEST_F(ClientTest, NothingButTheAccountRequestGoesOutBeforeTheAccountExists) {
    for (int kind : {HTTP::request_name_change, HTTP::submit_by_code, HTTP::heart_beat}) {
        HTTP::Send(kind);
        EXPECT_EQ(HTTP::connecting.count(kind), 0u) << kind;
        EXPECT_EQ(HTTP::trial.count(kind), 0u) << kind;
    }
    HTTP::Send(HTTP::request_invite_code);
    EXPECT_TRUE(HTTP::connecting[HTTP::request_invite_code]);
    EXPECT_EQ(HTTP::trial[HTTP::request_invite_code], 1);
}

TEST_F(ClientTest, TwoSendsOfAKindInOneFrameSendOneRequest) {
    GameServer server(HTTP::secret);
    HTTP::urlbase = server.urlbase();
    HTTP::Send(HTTP::request_invite_code);
    HTTP::Send(HTTP::request_invite_code);
    EXPECT_EQ(HTTP::trial[HTTP::request_invite_code], 1);
    ASSERT_TRUE(runUntil([] { return !Global::invite_code.empty(); }));
    EXPECT_EQ(server.requests(), std::vector<std::string>{"create.php"});
    EXPECT_EQ(HTTP::trial[HTTP::request_invite_code], 0);
    HTTP::Send(HTTP::request_invite_code);  // answered: the next send counts from 1
    EXPECT_EQ(HTTP::trial[HTTP::request_invite_code], 1);
}

TEST_F(ClientTest, AKindOutsideTheFourIsMarkedOutAndNothingIsSent) {
    Global::invite_code = "4444";
    HTTP::Send(9);
    EXPECT_TRUE(HTTP::connecting[9]);
    EXPECT_EQ(HTTP::send_time[9], rt::getTimer());
    EXPECT_EQ(rt::HTTPService::inFlight(), 0u);
}

// The resend rule: how long after a send a failed or unanswered request goes out again.
TEST_F(ClientTest, ResendWaitsGrowWithTheSendsUpToTheCap) {
    Global::invite_code = "4444";
    struct Case {
        int kind;
        std::vector<int> waits;  // ms after each send at which the next one goes out
    } cases[] = {
        {HTTP::heart_beat, {20000, 40000, 60000, 80000, 100000, 120000, 120000, 120000}},
        {HTTP::submit_by_code, {20000, 40000, 60000}},
        {HTTP::request_invite_code, {20000, 20000, 20000, 20000}},
    };
    for (const Case& c : cases) {
        HTTP::Reset();
        if (c.kind == HTTP::request_invite_code) Global::invite_code.clear();
        Global::by_code_submitting = "5555";
        // No address: every request faults on the next frame, as an unreachable server.
        HTTP::Check_Resend(c.kind);
        for (std::size_t n = 0; n < c.waits.size(); ++n) {
            const std::int32_t sent = HTTP::send_time[c.kind];
            frame(0);  // the fault arrives
            ASSERT_TRUE(HTTP::error[c.kind]);
            const int trial = HTTP::trial[c.kind];
            while (rt::getTimer() - sent <= c.waits[n]) {
                HTTP::Check_Resend(c.kind);
                ASSERT_EQ(HTTP::trial[c.kind], trial)
                    << "kind " << c.kind << " resent early after send " << n;
                frame(500);
            }
            HTTP::Check_Resend(c.kind);
            EXPECT_EQ(HTTP::trial[c.kind], trial + 1) << "kind " << c.kind << " after send " << n;
        }
        Global::invite_code = "4444";
    }
}

TEST_F(ClientTest, AFailedKindIsSentAtOnceBySendAndAfterTheWaitByCheckResend) {
    Global::invite_code = "4444";
    HTTP::Send(HTTP::heart_beat);
    frame(0);
    ASSERT_TRUE(HTTP::error[HTTP::heart_beat]);
    HTTP::Check_Resend(HTTP::heart_beat);
    EXPECT_EQ(HTTP::trial[HTTP::heart_beat], 1);
    HTTP::Send(HTTP::heart_beat);
    EXPECT_EQ(HTTP::trial[HTTP::heart_beat], 2);
    EXPECT_FALSE(HTTP::error[HTTP::heart_beat]);
}

TEST_F(ClientTest, AnUnansweredRequestIsAbandonedAfterTheWaitAndItsLateReplyChangesNoNewerState) {
    GameServer server(HTTP::secret);
    HTTP::urlbase = server.urlbase();
    Global::invite_code = "4444";
    // Both sends go unanswered; the second is held as well, whenever it reaches the server.
    server.inject("beat.php", GameServer::Fault::NoAnswer, 2);
    HTTP::Send(HTTP::heart_beat);
    // Without frames, so that the game's clock stands still: the request may take a while to reach
    // the server on a busy machine, and it must be out before the wait runs out.
    for (int n = 0; n < 250 && server.requests().empty(); ++n)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_EQ(server.requests().size(), 1u);
    frame(20001);
    HTTP::Check_Resend(HTTP::heart_beat);  // abandons the first, sends a second one
    EXPECT_EQ(HTTP::trial[HTTP::heart_beat], 2);
    ASSERT_TRUE(runUntil([&] { return server.requests().size() == 2; }));
    server.releaseHeld();  // both now end in a fault (HTTP 500); the first one is stale
    ASSERT_TRUE(settle());
    EXPECT_TRUE(HTTP::error[HTTP::heart_beat]);
    EXPECT_FALSE(HTTP::connecting[HTTP::heart_beat]);
    EXPECT_EQ(HTTP::trial[HTTP::heart_beat], 2);
}

}  // namespace
}  // namespace game_server_client

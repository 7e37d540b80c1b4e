// The client against the local game server: the whole online life of a profile, and every fault the
// server can make on every request kind, each followed by a good reply that recovers.
#include "game_server_client/ClientFixture.h"

namespace game_server_client {
namespace {

using Fault = GameServer::Fault;

// Sends a kind the way the frame handler does and runs frames until the kind is no longer out.
bool exchange(ClientTest& t, int kind) {
    HTTP::Check_Resend(kind);
    return t.runUntil([kind] { return !HTTP::connecting[kind]; });
}

class ServerTest : public ClientTest {
  protected:
    void SetUp() override {
        ClientTest::SetUp();
        HTTP::urlbase = server_.urlbase();
    }
    void createAccount() {
        ASSERT_TRUE(exchange(*this, HTTP::request_invite_code));
        ASSERT_FALSE(Global::invite_code.empty());
    }
    GameServer server_{"test secret"};
};

TEST_F(ServerTest, AccountNameCodeAndFriendsRoundTrip) {
    createAccount();
    EXPECT_TRUE(server_.hasAccount(Global::player_id));
    EXPECT_EQ(server_.account(Global::player_id).code, Global::invite_code);

    Global::player_name = "Mira [the] bold";
    Global::name_changed = true;
    ASSERT_TRUE(exchange(*this, HTTP::request_name_change));
    EXPECT_EQ(server_.account(Global::player_id).name, "Mira [the] bold");
    EXPECT_FALSE(Global::name_changed);

    // A friend's code: an account of someone else.
    const std::string friendId = server_.addFriend("Host", 2, "0");
    const std::string friendCode = server_.account(friendId).code;
    Global::by_code_submitting = friendCode;
    HTTP::trial[HTTP::submit_by_code] = 0;
    ASSERT_TRUE(exchange(*this, HTTP::submit_by_code));
    EXPECT_EQ(Global::by_code, friendCode);
    EXPECT_EQ(server_.account(Global::player_id).by, friendCode);

    // Two players entered our code; the heartbeat brings them back with the statistics sent.
    server_.addFriend("Ada", 1, Global::invite_code);
    server_.addFriend("Bea", 4, Global::invite_code);
    Global::total_win = 3;
    Global::act_reached = 1;
    ASSERT_TRUE(exchange(*this, HTTP::heart_beat));
    EXPECT_EQ(Global::referral_num, 2);
    EXPECT_TRUE(Global::referral_list_updated);
    EXPECT_EQ(server_.account(Global::player_id).wins, 3);
    EXPECT_EQ(server_.account(Global::player_id).act, 1);
    EXPECT_TRUE(server_.rejectedChecks().empty());

    // What was stored survives a reopening of the store.
    rt::SharedObject::resetCache();
    auto again = rt::SharedObject::getLocal("server_client_test", "/");
    EXPECT_EQ(again->data.get("invite_code").toString(), Global::invite_code);
    EXPECT_EQ(again->data.get("by_code").toString(), friendCode);
    EXPECT_EQ(again->data.get("referral_num").toInt(), 2);
}

TEST_F(ServerTest, ARequestWithTheWrongSecretIsRefusedByTheServer) {
    HTTP::secret = "not the server's";
    ASSERT_TRUE(exchange(*this, HTTP::request_invite_code));
    EXPECT_TRUE(Global::invite_code.empty());
    EXPECT_TRUE(HTTP::error[HTTP::request_invite_code]);
    EXPECT_EQ(server_.rejectedChecks(), std::vector<std::string>{"create.php"});
}

// Every fault on every kind: the kind ends failed or refused, nothing bad is stored, rewards are
// not handed out twice, the store stays readable, and the next good reply recovers.
TEST_F(ServerTest, EveryFaultOnEveryKindRecoversOnTheNextGoodReply) {
    createAccount();
    const std::string code = Global::invite_code;
    server_.addFriend("Ada", 1, code);
    ASSERT_TRUE(exchange(*this, HTTP::heart_beat));
    ASSERT_EQ(Global::referral_num, 1);
    Global::referrals.begin()->second.u = 3;  // a reward step already handed out
    ASSERT_TRUE(Global::SaveReferrals());
    const std::string friendId = server_.addFriend("Host", 2, "0");
    const std::string friendCode = server_.account(friendId).code;
    rt::HTTPService::setTimeoutMs(1500);
    server_.setSlowMs(300);

    const Fault faults[] = {Fault::NoAnswer,    Fault::Slow,      Fault::Http500, Fault::BadXml,
                            Fault::NoSucc,      Fault::Fail,      Fault::Huge,    Fault::RepeatedRf,
                            Fault::MalformedRf, Fault::OutOfRange};
    const char* scripts[] = {"create.php", "name.php", "by.php", "beat.php"};
    for (int kind = 1; kind <= 4; ++kind) {
        for (Fault fault : faults) {
            SCOPED_TRACE(std::string(scripts[kind - 1]) + " fault " + std::to_string(int(fault)));
            Global::by_code.clear();
            Global::by_code_submitting = friendCode;
            Global::name_changed = true;
            server_.inject(scripts[kind - 1], fault);
            HTTP::Reset();
            HTTP::Send(kind);
            ASSERT_TRUE(runUntil([kind] { return !HTTP::connecting[kind]; }));
            EXPECT_EQ(Global::invite_code, code);
            if (kind == HTTP::heart_beat) {
                ASSERT_EQ(Global::referrals.size(), 1u);
                // A friends list with entries out of range or malformed is read entry by entry: the one
                // usable friend of the reply is kept. Any other fault leaves the stored friend alone.
                if (fault == Fault::MalformedRf)
                    EXPECT_EQ(Global::referrals.begin()->first, "c5555");
                else if (fault == Fault::OutOfRange)
                    EXPECT_EQ(Global::referrals.begin()->first, "c4567");
                else
                    EXPECT_EQ(Global::referrals.begin()->second.u, 3);  // one friend, never paid twice
            }
            server_.releaseHeld();
            ASSERT_TRUE(settle());
            // The next good reply recovers the kind.
            if (kind == HTTP::submit_by_code) Global::by_code_submitting = friendCode;
            rt::Clock::advance(130000);  // past every wait of the resend rule
            HTTP::Send(kind);
            ASSERT_TRUE(runUntil([kind] { return !HTTP::connecting[kind]; }));
            EXPECT_FALSE(HTTP::error[kind]);
            if (kind == HTTP::submit_by_code) {
                // The server remembers the first accepted code; a second one is refused, which is an
                // answer too.
                EXPECT_TRUE(Global::by_code == friendCode || !Global::by_code_failed_reason.empty());
            } else {
                EXPECT_EQ(HTTP::trial[kind], 0);
            }
            rt::SharedObject::resetCache();
            auto reread = rt::SharedObject::getLocal("server_client_test", "/");
            EXPECT_EQ(reread->data.get("invite_code").toString(), code);
            Global::so = rt::SharedObject::getLocal("server_client_test", "/");
            if (kind == HTTP::heart_beat) {
                EXPECT_EQ(Global::referrals.begin()->second.u, 3);
            }
        }
    }
}

TEST_F(ClientTest, WithNoAddressEveryRequestFaultsWithoutTouchingTheNetwork) {
    Global::invite_code = "4444";
    for (int kind = 1; kind <= 4; ++kind) {
        HTTP::Send(kind);
        EXPECT_EQ(rt::HTTPService::inFlight(), 0u);
        frame(0);
        EXPECT_TRUE(HTTP::error[kind]) << kind;
    }
}

TEST_F(ClientTest, ARefusedConnectionIsAFault) {
    int port = 0;
    {
        GameServer gone;
        port = gone.port();
    }
    HTTP::urlbase = "http://127.0.0.1:" + std::to_string(port) + "/1.0/";
    HTTP::Send(HTTP::request_invite_code);
    ASSERT_TRUE(runUntil([] { return !HTTP::connecting[HTTP::request_invite_code]; }));
    EXPECT_TRUE(HTTP::error[HTTP::request_invite_code]);
}

}  // namespace
}  // namespace game_server_client

// What the replies do to the profile: the fields each handler sets, the referral table, and the
// replies that are refused whole.
#include "game_server_client/ClientFixture.h"

namespace game_server_client {
namespace {

Global::Referral entry(const std::string& n, int a, const std::string& c, int u) {
    Global::Referral r;
    r.n = n;
    r.a = a;
    r.c = c;
    r.u = u;
    return r;
}

TEST_F(ClientTest, AccountReplyStoresTheCodeAndMakesTheHeartbeatDueLater) {
    HTTP::Send(HTTP::request_invite_code);
    frame(0);  // no address: the fault
    HTTP::connecting[HTTP::request_invite_code] = true;
    HTTP::Invite_Code_Result("<r><succ/><c>123456</c><u>7</u></r>");
    EXPECT_EQ(Global::invite_code, "123456");
    EXPECT_EQ(Global::update_u, 7);
    EXPECT_EQ(HTTP::trial[HTTP::request_invite_code], 0);
    EXPECT_FALSE(HTTP::connecting[HTTP::request_invite_code]);
    EXPECT_EQ(Global::so->data.get("invite_code").toString(), "123456");
    const double due = Global::next_beat_time.time - rt::Clock::now();
    EXPECT_NEAR(due, 1800000.0, 2000.0);
}

TEST_F(ClientTest, HeartbeatReplyBuildsTheFriendsTableKeepingRewardSteps) {
    Global::referrals.set("c4001", entry("Old", 1, "4001", 3));
    Global::referrals.set("c4002", entry("Gone", 2, "4002", 1));
    HTTP::Heart_Beat_Result(
        "<r><succ/><u>2</u><v>12</v>"
        "<rf><n>Ada</n><a>1</a><c>4001</c></rf>"
        "<rf><n>Bea</n><a>2</a><c>004003</c></rf>"
        "<rf><n>Ada again</n><a>3</a><c>4001</c></rf></r>");
    ASSERT_EQ(Global::referrals.size(), 2u);
    EXPECT_EQ(Global::referral_num, 2);
    const Global::Referral* ada = Global::referrals.find("c4001");
    ASSERT_NE(ada, nullptr);
    EXPECT_EQ(*ada, entry("Ada again", 3, "4001", 3));              // the later entry wins, the step stays
    const Global::Referral* bea = Global::referrals.find("c4003");  // leading zeros dropped
    ASSERT_NE(bea, nullptr);
    EXPECT_EQ(bea->u, 0);
    EXPECT_EQ(Global::referrals.find("c4002"), nullptr);  // no longer listed
    EXPECT_TRUE(Global::referral_list_updated);
    EXPECT_EQ(Global::get_ver, 12);
    EXPECT_EQ(Global::update_u, 2);
}

TEST_F(ClientTest, AFriendWhoLeavesAndComesBackIsNotRewardedAgain) {
    Global::referrals.set("c4002", entry("Cy", 2, "4002", 5));
    HTTP::Heart_Beat_Result("<r><succ/><u>1</u><rf><n>Other</n><a>0</a><c>4009</c></rf></r>");
    ASSERT_EQ(Global::referrals.find("c4002"), nullptr);
    HTTP::Heart_Beat_Result("<r><succ/><u>1</u><rf><n>Cy</n><a>2</a><c>4002</c></rf></r>");
    ASSERT_NE(Global::referrals.find("c4002"), nullptr);
    EXPECT_EQ(Global::referrals.find("c4002")->u, 5);
}

TEST_F(ClientTest, HeartbeatWithoutFriendsOrUKeepsTheTableAndReadsUAsZero) {
    Global::referrals.set("c4001", entry("Ada", 1, "4001", 1));
    Global::referral_num = 1;
    Global::update_u = 5;
    HTTP::Heart_Beat_Result("<r><succ/></r>");
    EXPECT_EQ(Global::referrals.size(), 1u);
    EXPECT_EQ(Global::update_u, 0);
    EXPECT_FALSE(Global::referral_list_updated);
}

TEST_F(ClientTest, ReferralCodeRepliesAcceptOrRefuse) {
    Global::invite_code = "4444";
    Global::by_code_submitting = "5555";
    HTTP::Send(HTTP::submit_by_code);
    HTTP::Submit_By_Code_Result("<r><fail>no player has this code</fail></r>");
    EXPECT_EQ(Global::by_code_failed_reason, "no player has this code");
    EXPECT_EQ(Global::by_code_submitting, "");
    EXPECT_EQ(Global::by_code, "");
    EXPECT_EQ(HTTP::trial[HTTP::submit_by_code], 1);  // answered, not failed
    EXPECT_FALSE(HTTP::error[HTTP::submit_by_code]);

    Global::by_code_submitting = "5555";
    HTTP::Send(HTTP::submit_by_code);
    HTTP::Submit_By_Code_Result("<r><succ/><c>5555</c></r>");
    EXPECT_EQ(Global::by_code, "5555");
    EXPECT_EQ(Global::by_code_submitting, "");
    EXPECT_EQ(Global::by_code_failed_reason, "");
    EXPECT_EQ(HTTP::trial[HTTP::submit_by_code], 0);
}

TEST_F(ClientTest, NameReplyWithoutSuccessLeavesTheNameDue) {
    Global::invite_code = "4444";
    Global::name_changed = true;
    HTTP::Send(HTTP::request_name_change);
    HTTP::Name_Change_Result("<r></r>");
    EXPECT_TRUE(HTTP::error[HTTP::request_name_change]);
    EXPECT_FALSE(HTTP::connecting[HTTP::request_name_change]);
    EXPECT_TRUE(Global::name_changed);
    HTTP::Name_Change_Result("<r><succ/></r>");
    EXPECT_FALSE(Global::name_changed);
}

// Replies that are not trusted: each is a fault of its kind and nothing of it is kept.
TEST_F(ClientTest, BadRepliesAreFaultsAndStoreNothing) {
    Global::invite_code = "4444";
    Global::referrals.set("c4001", entry("Ada", 1, "4001", 1));
    Global::update_u = 3;
    Global::get_ver = 4;
    struct Case {
        const char* what;
        int kind;
        std::string reply;
    } cases[] = {
        {"not XML", HTTP::heart_beat, "<r><succ/><u>1"},
        {"an HTML page", HTTP::heart_beat, "<html><body>Bad gateway</body>"},
        {"act out of range", HTTP::heart_beat, "<r><succ/><u>1</u><rf><n>A</n><a>8</a><c>4005</c></rf></r>"},
        {"negative act", HTTP::heart_beat, "<r><succ/><u>1</u><rf><n>A</n><a>-1</a><c>4005</c></rf></r>"},
        {"code with letters", HTTP::heart_beat, "<r><succ/><u>1</u><rf><n>A</n><a>1</a><c>40a5</c></rf></r>"},
        {"code too short", HTTP::heart_beat, "<r><succ/><u>1</u><rf><n>A</n><a>1</a><c>45</c></rf></r>"},
        {"friend without code", HTTP::heart_beat, "<r><succ/><u>1</u><rf><n>A</n><a>1</a></rf></r>"},
        {"name too long", HTTP::heart_beat,
         "<r><succ/><u>1</u><rf><n>" + std::string(21, 'n') + "</n><a>1</a><c>4005</c></rf></r>"},
        {"name with a control character", HTTP::heart_beat,
         "<r><succ/><u>1</u><rf><n>a&#x1;b</n><a>1</a><c>4005</c></rf></r>"},
        {"negative u", HTTP::heart_beat, "<r><succ/><u>-2</u></r>"},
        {"version too large", HTTP::heart_beat, "<r><succ/><u>1</u><v>99999999999</v></r>"},
        {"reply too long", HTTP::heart_beat, "<r><succ/><u>1</u>" + std::string(70000, ' ') + "</r>"},
        {"account code with letters", HTTP::request_invite_code, "<r><succ/><c>12ab</c><u>1</u></r>"},
        {"account without code", HTTP::request_invite_code, "<r><succ/><u>1</u></r>"},
        {"accepted code not a code", HTTP::submit_by_code, "<r><succ/><c>x</c></r>"},
        {"refusal reason too long", HTTP::submit_by_code,
         "<r><fail>" + std::string(300, 'r') + "</fail></r>"},
        {"neither success nor refusal", HTTP::submit_by_code, "<r><c>5555</c></r>"},
    };
    for (const Case& c : cases) {
        Global::by_code_submitting = "5555";
        HTTP::Send(c.kind);
        const int trial = HTTP::trial[c.kind];
        switch (c.kind) {
            case HTTP::heart_beat:
                HTTP::Heart_Beat_Result(c.reply);
                break;
            case HTTP::request_invite_code:
                HTTP::Invite_Code_Result(c.reply);
                break;
            case HTTP::submit_by_code:
                HTTP::Submit_By_Code_Result(c.reply);
                break;
        }
        EXPECT_TRUE(HTTP::error[c.kind]) << c.what;
        EXPECT_FALSE(HTTP::connecting[c.kind]) << c.what;
        EXPECT_EQ(HTTP::trial[c.kind], trial) << c.what;
        EXPECT_EQ(Global::invite_code, "4444") << c.what;
        EXPECT_EQ(Global::by_code, "") << c.what;
        EXPECT_EQ(Global::update_u, 3) << c.what;
        EXPECT_EQ(Global::get_ver, 4) << c.what;
        ASSERT_EQ(Global::referrals.size(), 1u) << c.what;
        EXPECT_EQ(Global::referrals.find("c4001")->n, "Ada") << c.what;
    }
}

}  // namespace
}  // namespace game_server_client

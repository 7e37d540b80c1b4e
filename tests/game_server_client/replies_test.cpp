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

// Each friend of a heartbeat is converted field by field; the rest of the reply is kept whatever one
// friend holds, and only a friend that cannot be keyed (no whole-number code above 0) is left out.
TEST_F(ClientTest, HeartbeatFriendsAreConvertedFieldByField) {
    struct Case {
        const char* what;
        std::string rf;    // the friend's elements
        const char* key;   // its key in the table, "" when left out
        std::string name;  // as stored for the list
        int act;
    } cases[] = {
        {"act beyond the last", "<n>A</n><a>8</a><c>4005</c>", "c4005", "A", 8},
        {"negative act", "<n>A</n><a>-1</a><c>4005</c>", "c4005", "A", -1},
        {"act not a number", "<n>A</n><a>two</a><c>4005</c>", "c4005", "A", 0},
        {"act absent", "<n>A</n><c>4005</c>", "c4005", "A", 0},
        {"act with blanks", "<n>A</n><a> 3 </a><c>4005</c>", "c4005", "A", 3},
        {"name too long is cut", "<n>" + std::string(21, 'n') + "</n><a>1</a><c>4005</c>", "c4005",
         std::string(19, 'n') + "\u2026", 1},
        {"control characters shown as spaces", "<n>a&#x1;b&#xA;c&#0;d</n><a>1</a><c>4005</c>", "c4005",
         "a b c d", 1},
        {"bytes that are not UTF-8", "<n>A\xFF</n><a>1</a><c>4005</c>", "c4005", "A\xEF\xBF\xBD", 1},
        {"name absent", "<a>1</a><c>4005</c>", "c4005", "", 1},
        {"short code", "<n>A</n><a>1</a><c>45</c>", "c45", "A", 1},
        {"code with letters", "<n>A</n><a>1</a><c>40a5</c>", "", "", 0},
        {"code absent", "<n>A</n><a>1</a>", "", "", 0},
        {"code zero", "<n>A</n><a>1</a><c>0</c>", "", "", 0},
    };
    for (const Case& c : cases) {
        Global::referrals = {};
        Global::get_ver = 0;
        Global::referral_list_updated = false;
        HTTP::Send(HTTP::heart_beat);
        HTTP::Heart_Beat_Result("<r><succ/><u>6</u><v>9</v><rf>" + c.rf +
                                "</rf><rf><n>Bea</n><a>2</a><c>4003</c></rf></r>");
        EXPECT_FALSE(HTTP::error[HTTP::heart_beat]) << c.what;
        EXPECT_EQ(Global::update_u, 6) << c.what;
        EXPECT_EQ(Global::get_ver, 9) << c.what;
        EXPECT_TRUE(Global::referral_list_updated) << c.what;
        ASSERT_NE(Global::referrals.find("c4003"), nullptr) << c.what << ": the other friend is kept";
        if (*c.key == 0) {
            EXPECT_EQ(Global::referrals.size(), 1u) << c.what;
            continue;
        }
        const Global::Referral* r = Global::referrals.find(c.key);
        ASSERT_NE(r, nullptr) << c.what;
        EXPECT_EQ(r->n, c.name) << c.what;
        EXPECT_EQ(r->a, c.act) << c.what;
        EXPECT_EQ(Global::referral_num, 2) << c.what;
    }
}

// Numbers of the reply read as whole numbers: absent, not a number or beyond an int read 0.
TEST_F(ClientTest, HeartbeatNumbersReadAsWholeNumbers) {
    const std::vector<std::tuple<std::string, int, int>> cases = {
        {"<u>-2</u><v>3</v>", -2, 3},
        {"<u>x</u><v>99999999999</v>", 0, 0},
        {"<v>12</v>", 0, 12},
    };
    for (const auto& [elements, u, v] : cases) {
        HTTP::Heart_Beat_Result("<r><succ/>" + elements + "</r>");
        EXPECT_EQ(Global::update_u, u) << elements;
        EXPECT_EQ(Global::get_ver, v) << elements;
    }
}

// A refusal's reason reaches the player whatever its length, lines or markup: what cannot be shown is
// shown as the text rule has it (a control character as a space, a byte that is not UTF-8 as U+FFFD),
// nothing after it is lost, and a very long reason is cut.
TEST_F(ClientTest, ARefusalReasonIsShownCleanedAndCut) {
    Global::invite_code = "4444";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"This code is yours.\nAsk a friend for theirs.", "This code is yours.\nAsk a friend for theirs."},
        {"two\r\nlines", "two\nlines"},
        {"bell&#x7;\ttab\x1B[0m", "bell  tab [0m"},
        {"before&#0;after", "before after"},
        {std::string(300, 'r'), std::string(199, 'r') + "\u2026"},
        {std::string(200, 'r'), std::string(200, 'r')},
        {"\xE6\x9C\x89\xFF code", "\xE6\x9C\x89\xEF\xBF\xBD code"},
        {std::string(198, 'r') + "\x01\xFF", std::string(198, 'r') + " \xEF\xBF\xBD"},
        {std::string(199, 'r') + "\xFF\xFF", std::string(199, 'r') + "\u2026"},
        // Markup inside the reason: all its text, in order, as plain text.
        {"<b>bold</b> and <i>x</i>&amp;&lt;script&gt;", "bold and x&<script>"},
        {"<![CDATA[<u>kept</u>]]> <p>as <q>it</q> reads</p>", "<u>kept</u> as it reads"},
        {"<b>two</b> <i>words</i>", "two words"},
    };
    for (const auto& [sent, shown] : cases) {
        Global::by_code_submitting = "5555";
        HTTP::Send(HTTP::submit_by_code);
        const int trial = HTTP::trial[HTTP::submit_by_code];
        HTTP::Submit_By_Code_Result("<r><fail>" + sent + "</fail></r>");
        EXPECT_EQ(Global::by_code_failed_reason, shown) << sent;
        EXPECT_EQ(Global::by_code_submitting, "") << "answered: not sent again";
        EXPECT_FALSE(HTTP::error[HTTP::submit_by_code]);
        EXPECT_EQ(HTTP::trial[HTTP::submit_by_code], trial);
    }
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
        {"reply too long", HTTP::heart_beat, "<r><succ/><u>1</u>" + std::string(70000, ' ') + "</r>"},
        {"account code with letters", HTTP::request_invite_code, "<r><succ/><c>12ab</c><u>1</u></r>"},
        {"account without code", HTTP::request_invite_code, "<r><succ/><u>1</u></r>"},
        {"accepted code not a code", HTTP::submit_by_code, "<r><succ/><c>x</c></r>"},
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

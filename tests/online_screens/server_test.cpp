// The online screens against the local game server: a friend's code typed on the pad is accepted and
// rewarded once, and the reward is still there, and not paid again, after a restart of the game; a
// refusal is told, with the general refusal when its reason leaves nothing to show; a display name
// typed on the keyboard is cleaned, saved and reaches the server.
#include <algorithm>

#include "OnlineFixture.h"
#include "rt/system/Date.h"
#include "support/GameServer.h"
#include "support/Golden.h"

namespace online_screens {
namespace {

using testsupport::GameServer;

class ServerScreens : public OnlineTest {
  protected:
    void SetUp() override {
        OnlineTest::SetUp();
        // The start-up frame found no address and took the fault path: the client starts afresh.
        HTTP::Reset();
        HTTP::urlbase = server.urlbase();
        // Past the first duels, so that the map is the map and not the next duel's set-up.
        Global::stages[0][C::mode_duel] = 4;
    }
    // The account request goes out from the frame handler; its reply brings the invite code.
    void CreateAccount() {
        m->SetPage(MainTimeline::c_options);
        ASSERT_TRUE(FramesUntil([] { return !Global::invite_code.empty(); })) << "no invite code came back";
    }
    // The centre of a key of the number pad: 0 to 9, 99 for delete.
    std::pair<double, double> KeyCentre(int k) const {
        const double cw = m->w0 / 3, rh = m->h0 * 0.25;
        if (k == 0) return {m->x0 + cw, m->y0 + m->h0 - rh / 2};
        if (k == 99) return {m->x0 + cw * 2.5, m->y0 + m->h0 - rh / 2};
        const int i = k - 1;
        return {m->x0 + (i % 3 + 0.5) * cw, m->y0 + m->h0 * 0.5 - (i / 3) * rh + rh / 2};
    }
    int OwnedHeroes() const {
        int n = 0;
        for (const auto& [id, rec] : Global::pow)
            if (rec && rec->state == "a") ++n;
        return n;
    }

    GameServer server{"test secret"};
};

TEST_F(ServerScreens, AFriendsCodeIsRewardedOnceAndTheRewardOutlivesARestart) {
    CreateAccount();
    const std::string friendCode = server.account(server.addFriend("Bo", 2, "")).code;
    Global::player_name = "Ann";
    const int heroesBefore = OwnedHeroes();

    m->ResetAskCode();
    m->SetPage(MainTimeline::c_askcode);
    Frame(2);
    TapButton(2100);  // "Yes, I have"
    Frame(2);
    ASSERT_EQ(m->askcode_state, 1);
    ASSERT_GT(m->w0, 0) << "the number pad is built";
    // A wrong digit, deleted, then the code; confirm stays dimmed and still below four digits.
    for (int k : {7, 99}) {
        auto [x, y] = KeyCentre(k);
        Tap(x, y);
    }
    EXPECT_EQ(m->askcode_code, "");
    TapButton(2100);
    EXPECT_EQ(m->askcode_state, 1) << "confirm does nothing without a code";
    for (char c : friendCode) {
        auto [x, y] = KeyCentre(c - '0');
        Tap(x, y);
    }
    ASSERT_EQ(m->askcode_code, friendCode);
    TapButton(2100);  // confirm
    Frame();
    ASSERT_EQ(m->askcode_state, 2);
    TapButton(2100);  // "I am sure"
    // Sent: the page waits for the answer, or has had it already when the local server was quick.
    ASSERT_TRUE(m->askcode_state == 3 || m->askcode_state == 5) << m->askcode_state;
    // While it waits the code is the one being sent; an answer already in has taken it as the code.
    if (m->askcode_state == 3)
        EXPECT_EQ(Global::by_code_submitting, friendCode);
    else
        EXPECT_EQ(Global::by_code, friendCode);

    ASSERT_TRUE(FramesUntil([&] { return !m->gethero_hero_id.empty(); })) << "no reward shown";
    const std::string hero = m->gethero_hero_id;
    EXPECT_EQ(Global::by_code, friendCode);
    EXPECT_TRUE(Global::gained_3_star_by_entercode);
    EXPECT_EQ(OwnedHeroes(), heroesBefore + 1);
    EXPECT_EQ(server.account(Global::player_id).by, friendCode) << "the server keeps who referred the player";
    // The hero pop-up closes with Enter; the page then goes back to the map.
    m->keyPressed[13] = true;
    ASSERT_TRUE(FramesUntil([&] { return m->page == MainTimeline::c_gamemap; }));

    // A second run of the game reads the same store from disk.
    m.reset();
    rt::SharedObject::resetCache();
    Global::init();
    auto store = rt::SharedObject::getLocal("tollvane");
    Global::LoadGameSaveData(store);
    EXPECT_EQ(Global::by_code, friendCode);
    EXPECT_TRUE(Global::gained_3_star_by_entercode);
    const auto* record = Global::pow.find(hero);
    ASSERT_TRUE(record && *record);
    EXPECT_EQ((*record)->state, "a") << "the hero won is still the player's";
    const int heroesAfterRestart = OwnedHeroes();

    // The acceptance seen again (a late reply on the page) pays nothing more and returns to the map.
    Start();
    Global::player_name = "Ann";
    Global::stages[0][C::mode_duel] = 4;
    m->askcode_state = 3;
    m->SetPage(MainTimeline::c_askcode);
    Frame(2);
    EXPECT_EQ(m->page, MainTimeline::c_gamemap);
    EXPECT_TRUE(m->gethero_hero_id.empty());
    EXPECT_TRUE(m->getcard_card_id.empty());
    EXPECT_EQ(OwnedHeroes(), heroesAfterRestart);
}

TEST_F(ServerScreens, ARefusedCodeIsToldAndPaysNothing) {
    CreateAccount();
    Global::player_name = "Ann";
    m->askcode_state = 2;
    m->askcode_code = "99999";  // nobody's code
    m->SetPage(MainTimeline::c_askcode);
    Frame(2);
    TapButton(2100);
    ASSERT_TRUE(FramesUntil([&] { return !m->alertmsg.empty(); }));
    EXPECT_EQ(m->alertmsg.front(), "no player has this code");
    EXPECT_TRUE(Global::by_code.empty());
    EXPECT_FALSE(Global::gained_3_star_by_entercode);
    EXPECT_TRUE(m->gethero_hero_id.empty());
}

// A refusal whose reason leaves nothing to show (none at all, or only characters that cannot be
// shown) ends the wait as any refusal does: the general refusal comes with its OK button, the code is
// not taken, and OK goes back to the map.
TEST_F(ServerScreens, ARefusalWithNothingToShowGetsTheGeneralRefusal) {
    CreateAccount();
    Global::player_name = "Ann";
    struct Row {
        const char* what;
        const char* fail;
        const char* golden;  // the screen with the refusal, "" when not compared
    };
    const Row rows[] = {
        {"an empty element", "<fail/>", "refused_without_reason_en"},
        {"an element holding nothing", "<fail></fail>", ""},
        {"only a control character", "<fail>&#x1;</fail>", ""},
        {"only blanks, a tab and a character 0", "<fail> &#x9;&#0; </fail>", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        server.setRefusal(r.fail);
        server.inject("by.php", GameServer::Fault::Fail);
        m->askcode_state = 2;
        m->askcode_code = "99999";
        Open(MainTimeline::c_askcode);
        Frame(2);
        TapButton(2100);  // "I am sure"
        ASSERT_TRUE(FramesUntil([&] { return !m->alertmsg.empty(); })) << "still waiting";
        EXPECT_EQ(m->alertmsg.front(), m->langtext["code_refused"]);
        Frame();
        ASSERT_TRUE(m->buttons_bm[7001]) << "no OK button";
        EXPECT_TRUE(m->stage->contains(m->buttons_bm[7001].get()));
        if (*r.golden) {
            EXPECT_TRUE(golden::matches(*Shot(), "online_screens", r.golden));
        }
        TapButton(7001);
        EXPECT_EQ(m->page, MainTimeline::c_gamemap);
        EXPECT_TRUE(m->alertmsg.empty());
        EXPECT_TRUE(Global::by_code.empty());
        EXPECT_FALSE(Global::gained_3_star_by_entercode);
    }
}

// A refusal's reason with what a server should not send (a tab, an escape, a character 0, a byte that
// is not UTF-8): the player reads all of it, each such character a space and each such byte U+FFFD, in
// the message on the screen as in the text it was made from.
TEST_F(ServerScreens, ARefusalShowsAllOfItsTextByOneRule) {
    CreateAccount();
    Global::player_name = "Ann";
    const std::pair<std::string, std::string> rows[] = {
        {"<fail>no\tsuch\x1B[1mcode</fail>", "no such [1mcode"},
        {"<fail>before&#0;after</fail>", "before after"},
        {"<fail>code \xFF refused</fail>", "code \xEF\xBF\xBD refused"},
    };
    for (const auto& [fail, shown] : rows) {
        SCOPED_TRACE(shown);
        server.setRefusal(fail);
        server.inject("by.php", GameServer::Fault::Fail);
        m->askcode_state = 2;
        m->askcode_code = "99999";
        Open(MainTimeline::c_askcode);
        Frame(2);
        TapButton(2100);  // "I am sure"
        ASSERT_TRUE(FramesUntil([&] { return !m->alertmsg.empty(); })) << "still waiting";
        EXPECT_EQ(m->alertmsg.front(), shown);
        Frame();
        const auto message = MainTimeline::SlotOf(m->ui_texts, 7002);
        ASSERT_TRUE(message) << "no message shown";
        EXPECT_EQ(message->text(), shown);
        TapButton(7001);
        EXPECT_TRUE(m->alertmsg.empty());
    }
}

// A refusal with markup inside its reason: the player reads all of its text, the marks written in it
// shown as they are and never taken as markup of the message.
TEST_F(ServerScreens, ARefusalWithMarkupInsideShowsAllItsTextAsPlainText) {
    CreateAccount();
    Global::player_name = "Ann";
    server.setRefusal("<fail><b>bold</b> and <i>x</i>&amp;&lt;script&gt;</fail>");
    server.inject("by.php", GameServer::Fault::Fail);
    m->askcode_state = 2;
    m->askcode_code = "99999";
    Open(MainTimeline::c_askcode);
    Frame(2);
    TapButton(2100);  // "I am sure"
    ASSERT_TRUE(FramesUntil([&] { return !m->alertmsg.empty(); })) << "still waiting";
    EXPECT_EQ(m->alertmsg.front(), "bold and x&<script>");
    Frame();
    const auto message = MainTimeline::SlotOf(m->ui_texts, 7002);
    ASSERT_TRUE(message) << "no message shown";
    EXPECT_EQ(message->text(), "bold and x&<script>");
    EXPECT_TRUE(Global::by_code.empty());
}

TEST_F(ServerScreens, ATypedDisplayNameIsCleanedSavedAndSent) {
    CreateAccount();
    m->SetPage(MainTimeline::c_askname);
    m->ResetDisplayName();
    m->askname_return_page = MainTimeline::c_options;
    m->EnterDisplayName();
    Frame();
    ASSERT_TRUE(m->entername_text);
    EXPECT_TRUE(m->entername_text->hasFocus()) << "the keyboard goes to the entry";
    // Typing goes no further than twenty characters.
    m->entername_text->handleTextInput("Ann [x]/y\\z & friends forever");
    EXPECT_EQ(m->entername_text->text(), "Ann [x]/y\\z & friend");
    m->entername_text->handleKey(13, true);
    m->entername_text->handleKey(13, false);
    EXPECT_EQ(m->entername_state, 1) << "the return key takes the name";
    EXPECT_FALSE(m->entername_text) << "and the entry is gone at once";
    Frame();
    EXPECT_EQ(m->page, MainTimeline::c_options);
    const std::string cleaned = "Ann (x)*y*z & friend";
    EXPECT_EQ(Global::player_name, cleaned);
    EXPECT_EQ(m->so->data.get("player_name").toString(), cleaned) << "saved in the store";
    ASSERT_TRUE(FramesUntil([&] { return server.account(Global::player_id).name == cleaned; }))
        << "the server got: " << server.account(Global::player_id).name;
    EXPECT_TRUE(FramesUntil([] { return !Global::name_changed; })) << "the server's answer confirms it";
}

TEST_F(ServerScreens, FriendsBroughtByTheHeartbeatShowOnTheReferralPages) {
    CreateAccount();
    Global::player_name = "Ann";
    server.addFriend("Bo", 3, Global::invite_code);
    server.addFriend("Cy", 0, Global::invite_code);
    // The heartbeat is due at once after the account; its reply brings the friends back.
    Global::next_beat_time = rt::Date(0).toValue();
    ASSERT_TRUE(FramesUntil([] { return Global::referral_num == 2; }));
    Open(MainTimeline::c_referfriend);
    Frame(2);
    ASSERT_TRUE(m->ui_texts[121]);
    EXPECT_NE(m->ui_texts[121]->text().find('2'), std::string::npos) << m->ui_texts[121]->text();
    // The list link beside the count opens the list.
    auto link = m->ui_texts[122];
    ASSERT_TRUE(link);
    Tap(link->x() + link->width() / 2, link->y() + link->height() / 2);
    ASSERT_EQ(m->page, MainTimeline::c_friendlist);
    Frame(2);
    ASSERT_EQ(m->rf_referrals.size(), 2u);
    std::vector<std::string> names;
    for (const auto& row : m->rf_referrals) names.push_back(row.n + "@" + std::to_string(row.a));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Bo@3", "Cy@0"}));
    TapButton(116);
    EXPECT_EQ(m->page, MainTimeline::c_referfriend);
}

}  // namespace
}  // namespace online_screens

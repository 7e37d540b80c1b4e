// The referral bonus handed out on the map: once per save store, after the drag has ended, as a
// 3-star hero or, when none is left, three cards added to those already waiting; the reward and the
// flag that records it reach the store file together.
#include "Data/HeroRecord.h"
#include "MapFixture.h"

namespace world_map {
namespace {

// The store as a new run of the game would read it from disk.
rt::Value reread() {
    rt::SharedObject::resetCache();
    auto again = rt::SharedObject::getLocal("tollvane");
    return again->data;
}

TEST_F(MapTest, AReferralGivesAThreeStarHeroOnce) {
    progress(0, {{0, C::mode_mission, 1}});
    frames(4);
    Global::CountHeroNo();
    const int owned = Global::hero_no;
    Global::by_code = "FRIEND7";
    frame();
    EXPECT_TRUE(Global::gained_3_star_by_entercode);
    EXPECT_EQ(Global::hero_no, owned + 1);
    frames(3);
    EXPECT_EQ(Global::hero_no, owned + 1) << "given once";
    const rt::Value saved = reread();
    EXPECT_TRUE(saved.get("gained_3_star_by_entercode").toBoolean());
    EXPECT_TRUE(saved.get("pow_c").isArray());
}

TEST_F(MapTest, TheBonusWaitsWhileAFingerDragsTheMap) {
    progress(0, {{0, C::mode_mission, 1}});
    frames(4);
    app.tx[3] = 300;
    app.ty[3] = 300;
    app.td[3] = 0;
    app.tt[3] = static_cast<unsigned>(rt::getTimer());
    frame();
    app.tx[3] = 290;
    frame();
    // The server's acceptance arrives while the finger moves the map.
    Global::by_code = "FRIEND7";
    for (int x : {280, 240, 200}) {
        app.tx[3] = x;
        app.tt[3] = static_cast<unsigned>(rt::getTimer());
        frame();
        EXPECT_FALSE(Global::gained_3_star_by_entercode) << x;
    }
    app.td[3] = -1;
    frames(3);
    EXPECT_TRUE(Global::gained_3_star_by_entercode);
}

TEST_F(MapTest, WithEveryThreeStarHeroOwnedThreeCardsJoinThoseWaiting) {
    for (const auto& [id, rec] : Global::pow)
        if (rec && rec->stars == 3) rec->state = "a";
    Global::by_code = "FRIEND7";
    app.getcard_card_id = {7};
    app.MapReferralBonus();
    ASSERT_EQ(app.getcard_card_id.size(), 4u);
    EXPECT_EQ(app.getcard_card_id[0], 7) << "the card already waiting stays first";
    ASSERT_EQ(app.alertmsg.size(), 1u);
    EXPECT_EQ(app.alertmsg[0], app.langtext["get_all_3_star_hero_already"]);
    EXPECT_TRUE(Global::gained_3_star_by_entercode);
    // The three cards and the flag are on disk together.
    const rt::Value saved = reread();
    EXPECT_TRUE(saved.get("gained_3_star_by_entercode").toBoolean());
    int held = 0;
    const rt::Value cards = saved.get("cards_num");
    ASSERT_TRUE(cards.isArray());
    for (const auto& n : cards.array()->dense) held += n.toInt();
    int expected = 0;
    for (int n : Global::cards_num) expected += n;
    EXPECT_EQ(held, expected);
    // A second call gives nothing.
    app.MapReferralBonus();
    EXPECT_EQ(app.getcard_card_id.size(), 4u);
}

// The map and the code page pay one bonus by one rule: with every 3-star hero owned, the notice and
// three new cards after whatever cards were already waiting, each drawn card held in the store.
TEST_F(MapTest, TheMapAndTheCodePagePayTheSameThreeCards) {
    struct Case {
        const char* path;
        std::vector<int> waiting;
    } cases[] = {{"map", {}},  {"map", {7}},  {"map", {7, 8, 9}},
                 {"code", {}}, {"code", {7}}, {"code", {7, 8, 9}}};
    for (const auto& [id, rec] : Global::pow)
        if (rec && rec->stars == 3) rec->state = "a";
    for (const Case& c : cases) {
        Global::by_code = "4007";
        Global::gained_3_star_by_entercode = false;
        app.getcard_card_id = c.waiting;
        app.alertmsg.clear();
        int before = 0;
        for (int n : Global::cards_num) before += n;
        if (std::string(c.path) == "map") {
            app.MapReferralBonus();
        } else {
            app.askcode_state = 3;
            app.AskCodeReward();
            EXPECT_EQ(app.askcode_state, 5);
        }
        const std::string what =
            std::string(c.path) + " with " + std::to_string(c.waiting.size()) + " waiting";
        ASSERT_EQ(app.getcard_card_id.size(), c.waiting.size() + 3) << what;
        EXPECT_TRUE(std::equal(c.waiting.begin(), c.waiting.end(), app.getcard_card_id.begin())) << what;
        int after = 0;
        for (int n : Global::cards_num) after += n;
        EXPECT_EQ(after, before + 3) << what;
        ASSERT_EQ(app.alertmsg.size(), 1u) << what;
        EXPECT_EQ(app.alertmsg[0], app.langtext["get_all_3_star_hero_already"]) << what;
        EXPECT_TRUE(Global::gained_3_star_by_entercode) << what;
    }
}

}  // namespace
}  // namespace world_map

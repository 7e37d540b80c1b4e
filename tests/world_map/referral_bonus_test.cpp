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
    Global::by_code = "FRIEND7";
    frame();
    ASSERT_FALSE(app.gethero_hero_id.empty());
    EXPECT_EQ(app.gethero_reason, app.langtext["being_referred_bonus"]);
    EXPECT_TRUE(Global::gained_3_star_by_entercode);
    const std::string hero = app.gethero_hero_id;
    // The hero pop-up stand-in or the real one lets it go; no second bonus follows.
    app.gethero_hero_id.clear();
    frames(3);
    EXPECT_TRUE(app.gethero_hero_id.empty());
    const rt::Value saved = reread();
    EXPECT_TRUE(saved.get("gained_3_star_by_entercode").toBoolean());
    EXPECT_TRUE(saved.get("pow_c").isArray());
}

TEST_F(MapTest, WithEveryThreeStarHeroOwnedThreeCardsJoinThoseWaiting) {
    progress(0, {{0, C::mode_mission, 1}});
    for (const auto& [id, rec] : Global::pow)
        if (rec && rec->stars == 3) rec->state = "a";
    frames(4);
    app.getcard_card_id = {7};
    app.alertmsg.clear();
    Global::by_code = "FRIEND7";
    // While the finger drags the map the bonus waits.
    app.tx[3] = 300;
    app.ty[3] = 300;
    app.td[3] = 0;
    app.tt[3] = static_cast<unsigned>(rt::getTimer());
    frame();
    app.tx[3] = 200;
    app.tt[3] = static_cast<unsigned>(rt::getTimer());
    frame();
    // Cards waiting keep the map under a pop-up: no drag, so the bonus comes now.
    ASSERT_EQ(app.getcard_card_id.size(), 4u);
    EXPECT_EQ(app.getcard_card_id[0], 7) << "the card already waiting stays first";
    EXPECT_TRUE(Global::gained_3_star_by_entercode);
    const rt::Value saved = reread();
    EXPECT_TRUE(saved.get("gained_3_star_by_entercode").toBoolean());
    EXPECT_TRUE(saved.get("cards_num").isArray());
}

}  // namespace
}  // namespace world_map

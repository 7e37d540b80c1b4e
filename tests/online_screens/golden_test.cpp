// The online screens and the banners as a player sees them, in English and traditional Chinese
// (golden pictures): the friend's-code entry with a code typed, refer-a-friend with three friends,
// how referrals work, the friends list in two columns, the display-name entry, and both banners.
#include "support/Golden.h"

#include "OnlineFixture.h"

namespace online_screens {
namespace {

class OnlineGolden : public OnlineTest, public ::testing::WithParamInterface<std::string> {
  protected:
    void SetUp() override {
        OnlineTest::SetUp();
        Start(GetParam());
        Global::player_name = "Ann";
        Global::invite_code = "104729";
    }
    std::string Name(const std::string& screen) const { return screen + "_" + GetParam(); }
    static void Friends(std::initializer_list<Global::Referral> list) {
        rt::OrderedMap<std::string, Global::Referral> table;
        for (const auto& r : list) table["c" + r.c] = r;
        Global::referrals = table;
        Global::referral_num = static_cast<int>(list.size());
    }
};

TEST_P(OnlineGolden, FriendsCodeBeingTyped) {
    m->askcode_state = 1;
    m->askcode_code = "20481";
    m->SetPage(MainTimeline::c_askcode);
    Frame(2);
    EXPECT_TRUE(golden::matches(*Shot(), "online_screens", Name("code_entry")));
}

TEST_P(OnlineGolden, ReferAFriendWithThreeFriends) {
    Friends({{"Bo", 2, "2001", 1}, {"Cy", 0, "2002", 0}, {"", 5, "2003", 3}});
    m->SetPage(MainTimeline::c_referfriend);
    Frame(2);
    EXPECT_TRUE(golden::matches(*Shot(), "online_screens", Name("refer_friend")));
}

TEST_P(OnlineGolden, HowReferralsWork) {
    m->SetPage(MainTimeline::c_referhowitworks);
    Frame(2);
    EXPECT_TRUE(golden::matches(*Shot(), "online_screens", Name("how_it_works")));
}

TEST_P(OnlineGolden, FriendsListInTwoColumns) {
    Friends({{"Bo", 2, "2001", 1},
             {"Cy", 0, "2002", 0},
             {"", 5, "2003", 3},
             {"A name far too long for its cell in the table", 7, "2004", 5},
             {"Dee", 3, "2005", 3},
             {"Eli", 1, "2006", 1},
             {"Fay", 6, "2007", 5}});
    m->SetPage(MainTimeline::c_friendlist);
    Frame(2);
    EXPECT_TRUE(golden::matches(*Shot(), "online_screens", Name("friends_list")));
}

TEST_P(OnlineGolden, DisplayNameEntry) {
    m->SetPage(MainTimeline::c_askname);
    m->ResetDisplayName();
    m->askname_return_page = MainTimeline::c_options;
    m->EnterDisplayName();
    Frame(2);
    EXPECT_TRUE(golden::matches(*Shot(), "online_screens", Name("display_name")));
}

TEST_P(OnlineGolden, RateAndReferralBanners) {
    // Both banners at the strip's size of a 960 x 640 stage, the rate banner above the referral one.
    auto both = std::make_shared<rt::BitmapData>(960, 128, false, 0xFF000000);
    auto rate = m->GenRateBanner(960, 64);
    auto referral = m->GenReferralBanner(960, 64);
    rt::Matrix below;
    below.translate(0, 64);
    both->draw(*rate);
    both->draw(*referral, &below);
    EXPECT_TRUE(golden::matches(*both, "online_screens", Name("banners")));
}

INSTANTIATE_TEST_SUITE_P(Languages, OnlineGolden, ::testing::Values("en", "b5"));

}  // namespace
}  // namespace online_screens

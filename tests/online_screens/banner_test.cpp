// The banner strip and its banners: the strip's height on each screen size, which pages carry it and
// which banner they show, the gate that keeps banners away early in the game, and the banners' taps.
#include <filesystem>
#include <fstream>

#include "OnlineFixture.h"
#include "rt/device/UrlOpener.h"
#include "rt/system/Log.h"

namespace online_screens {
namespace {

TEST(BannerStrip, HeightFollowsTheScreenSize) {
    struct Row {
        int w, h;
        bool tablet, android;
        int strip;
    };
    for (const Row& r :
         {Row{960, 640, false, false, 64}, Row{1136, 640, false, false, 64}, Row{1024, 768, false, false, 66},
          Row{2048, 1536, false, false, 132}, Row{1334, 750, false, false, 75},
          Row{1334, 750, true, false, 85}, Row{1334, 750, false, true, 88},
          Row{1920, 1080, false, false, 128}, Row{320, 480, false, false, 50},
          Row{768, 1024, false, false, 66}, Row{640, 1136, false, false, 100}}) {
        SCOPED_TRACE(std::to_string(r.w) + " x " + std::to_string(r.h));
        EXPECT_EQ(MainTimeline::AdStripHeight(r.w, r.h, r.tablet, r.android), r.strip);
    }
}

TEST_F(OnlineTest, PagesWithAStripShowTheirBannerOnceTheGameIsUnderWay) {
    // Early in the game no banner shows, but the pages with a strip leave it free.
    m->SetPage(MainTimeline::c_options);
    Frame();
    EXPECT_EQ(m->stageH, 576);
    EXPECT_FALSE(m->showing_rate_ad);
    EXPECT_FALSE(m->rate_ad_bm && m->stage->contains(m->rate_ad_bm));

    BannersDue();
    struct Row {
        int page;
        int stageH;
        bool rate, referral;
    };
    for (const Row& r :
         {Row{MainTimeline::c_options, 576, true, false}, Row{MainTimeline::c_cardlist, 576, false, true},
          Row{MainTimeline::c_referhowitworks, 640, false, false},
          Row{MainTimeline::c_options, 576, true, false}}) {
        SCOPED_TRACE("page " + std::to_string(r.page));
        m->SetPage(r.page);
        Frame();
        EXPECT_EQ(m->stageH, r.stageH);
        EXPECT_EQ(m->showing_rate_ad, r.rate);
        EXPECT_EQ(m->showing_referral_ad, r.referral);
        const bool rateUp = m->rate_ad_bm && m->stage->contains(m->rate_ad_bm);
        const bool referralUp = m->referral_ad_bm && m->stage->contains(m->referral_ad_bm);
        EXPECT_EQ(rateUp, r.rate);
        EXPECT_EQ(referralUp, r.referral);
        auto shown = r.rate ? m->rate_ad_bm : r.referral ? m->referral_ad_bm : nullptr;
        if (shown) {
            EXPECT_EQ(shown->y(), 576);
            EXPECT_EQ(shown->height(), 64);
            EXPECT_EQ(m->stage->getChildIndex(shown), m->stage->numChildren() - 1) << "on top of the page";
        }
    }
}

TEST_F(OnlineTest, ABannerTapIsTheBannersAndAPendingPopUpHidesIt) {
    BannersDue();
    rt::UrlOpener::setLaunching(false);
    Global::store_url = "https://store.example/tollvane";
    m->SetPage(MainTimeline::c_options);
    Frame();
    ASSERT_TRUE(m->rate_ad_bm);
    // A pop-up pending hides the banner, and a tap on the strip then does nothing.
    m->alertmsg.push_back("hello");
    Frame();
    EXPECT_FALSE(m->rate_ad_bm->visible());
    m->alertmsg.clear();
    Frame();
    EXPECT_TRUE(m->rate_ad_bm->visible());
    // A touch exactly on the strip's top edge is not a tap; one below it opens the rating page.
    Tap(100, 576);
    EXPECT_TRUE(m->urlReq.empty());
    Tap(100, 600);
    EXPECT_EQ(m->urlReq, "https://store.example/tollvane");
    Global::store_url.clear();
    EXPECT_EQ(m->page, MainTimeline::c_options) << "the page stays";

    // The referral banner leads to the page that explains referrals and drops the set-up's choice.
    m->SetPage(MainTimeline::c_cardlist);
    m->gamesetup_card = 3;
    Frame();
    ASSERT_TRUE(m->showing_referral_ad);
    Tap(900, 620);
    EXPECT_EQ(m->page, MainTimeline::c_referhowitworks);
    EXPECT_EQ(m->gamesetup_card, -1);
    EXPECT_FALSE(m->showing_referral_ad);
}

// A tap on the rating banner opens the one store address setting; unset (as by default), it opens
// and records nothing and says so in the debug log.
TEST_F(OnlineTest, TheRatingBannerOpensTheStoreSettingAndUnsetNothing) {
    BannersDue();
    rt::UrlOpener::setLaunching(false);
    const auto recorded = [&] {
        std::ifstream in(std::filesystem::path(dir.str()) / rt::UrlOpener::fileName());
        std::string all, line;
        while (std::getline(in, line)) all += line + "\n";
        return all;
    };
    m->SetPage(MainTimeline::c_options);
    for (const std::string url : {"", "https://store.example/tollvane"}) {
        SCOPED_TRACE("'" + url + "'");
        std::filesystem::remove(std::filesystem::path(dir.str()) / rt::UrlOpener::fileName());
        Global::store_url = url;
        m->urlReq = "stale";
        Frame();
        ASSERT_TRUE(m->rate_ad_bm && m->rate_ad_bm->visible());
        rt::Log::Capture log;
        Tap(100, 600);
        EXPECT_EQ(m->urlReq, url);
        EXPECT_EQ(recorded(), url.empty() ? "" : url + "\n");
        EXPECT_EQ(log.contains("TOLLVANE_STORE_URL"), url.empty());
    }
    Global::store_url.clear();
}

TEST_F(OnlineTest, TheReferralBannerIsDrawnAgainOnceTheCodeAndTheNameExist) {
    BannersDue();
    m->SetPage(MainTimeline::c_cardlist);
    Frame();
    ASSERT_TRUE(m->referral_ad_bmp);
    EXPECT_TRUE(m->referral_banner_without_code);
    const auto before = m->referral_ad_bmp;
    Global::invite_code = "104729";
    Frame();
    EXPECT_EQ(m->referral_ad_bmp, before) << "no name yet";
    Global::player_name = "Ann";
    Frame();
    EXPECT_NE(m->referral_ad_bmp, before);
    EXPECT_FALSE(m->referral_banner_without_code);
}

}  // namespace
}  // namespace online_screens

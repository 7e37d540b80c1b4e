// The page switch and the alert queue.
#include "Storys/Story.h"
#include "ToolkitFixture.h"

namespace screen_toolkit {
namespace {

using Tollvane_fla::MainTimeline;

class Pages : public ToolkitTest {};

// A switch has to do its whole job whatever page it starts from, so one row goes from c_options to
// c_options: choosing the current page again still clears the touch point and sets the bar height.
TEST_F(Pages, SwitchResetsTheTouchPointAndLaysOutTheTopBar) {
    // The top bar takes its height from what the banner strip leaves: 640 - 64 on the pages that
    // carry the strip, the whole 640 on the others.
    struct Row {
        int from, to;
        double border;
    };
    for (const Row& r :
         {Row{MainTimeline::c_gamemap, MainTimeline::c_herolist, 72},  // ceil(576 x 0.125)
          Row{MainTimeline::c_options, MainTimeline::c_options, 72},
          Row{MainTimeline::c_summary, MainTimeline::c_gamemap, 72},
          Row{MainTimeline::c_gamemap, MainTimeline::c_referfriend, 80}}) {  // ceil(640 x 0.125)
        SCOPED_TRACE(std::to_string(r.from) + " -> " + std::to_string(r.to));
        // The page is assigned directly so that the SetPage call below is the only switch under
        // test. The touch point starts away from (0, 0) and the bar height at 0, so values left by
        // the previous row cannot satisfy the checks.
        app.page = r.from;
        app.touchx = 500;
        app.touchy = 330;
        app.gamemap_border_h = 0;
        app.SetPage(r.to);
        EXPECT_EQ(app.page, r.to);
        EXPECT_EQ(app.touchx, 0);
        EXPECT_EQ(app.touchy, 0);
        EXPECT_EQ(app.gamemap_border_h, r.border);
        // After a switch one of the two flags is set and the other is not: show_rate_ad on
        // c_options, show_referral_ad on the other targets tried here.
        EXPECT_EQ(app.show_rate_ad, r.to == MainTimeline::c_options);
        EXPECT_EQ(app.show_referral_ad, r.to != MainTimeline::c_options);
    }
}

// The press begins before the switch and its release is first seen after it. SetPage moves the
// touch point to (0, 0), outside the button, so the unfinished press must end without firing.
TEST_F(Pages, SwitchedAwayPressDoesNotFireOnTheNewPage) {
    app.AddButton(1, "tk_button", 20, 10);
    place(1, 480, 320);
    down(500, 330);
    edges();
    app.CheckPressButton(1);  // pressed on the old page
    up();
    app.SetPage(MainTimeline::c_gamemap);
    // A tap released one frame after its press would otherwise fire when the shrink ends, at f = 3
    // here, so eight frames run well past that moment.
    for (int f = 0; f < 8; ++f) {
        edges();
        EXPECT_FALSE(app.CheckPressButton(1)) << f;
    }
}

TEST_F(Pages, TitleAndMapResets) {
    app.released = true;
    app.SetPage(MainTimeline::c_cover);
    EXPECT_FALSE(app.released);

    // The c_cover switch has just cleared released, so it is set again to show that the c_gamemap
    // switch leaves it alone.
    app.released = true;
    app.Training_story_restart = std::make_shared<Storys::Story>();
    app.stage->color = 0x123456;
    app.SetPage(MainTimeline::c_gamemap);
    EXPECT_TRUE(app.released);
    EXPECT_FALSE(app.Training_story_restart);
    EXPECT_EQ(app.stage->color, 0u);

    // Only the target page differs from the case above: c_gamemap drops the stored story,
    // c_herolist must keep it.
    app.Training_story_restart = std::make_shared<Storys::Story>();
    app.SetPage(MainTimeline::c_herolist);
    EXPECT_TRUE(app.Training_story_restart);
}

TEST_F(Pages, ShowingBannerGoesWhereNoStripIsShown) {
    app.page = MainTimeline::c_options;
    app.showing_rate_ad = true;
    app.SetPage(MainTimeline::c_gamemap);
    EXPECT_FALSE(app.showing_rate_ad);
    // The switch to c_gamemap sets show_referral_ad, but that is a separate flag from
    // showing_referral_ad, which has to stay false.
    EXPECT_FALSE(app.showing_referral_ad);
}

// The queue stores what it is given: a repeated message is not merged, a leading "!" is not
// stripped, and an empty message still takes a place.
TEST_F(Pages, AlertsQueueOldestFirst) {
    app.AddAlert("Stage 3 unlocked!");
    app.AddAlert("!It seems like you don't have Twitter installed in this device.");
    app.AddAlert("Stage 3 unlocked!");
    app.AddAlert("");
    ASSERT_EQ(app.alertmsg.size(), 4u);
    EXPECT_EQ(app.alertmsg[0], "Stage 3 unlocked!");
    EXPECT_EQ(app.alertmsg[1], "!It seems like you don't have Twitter installed in this device.");
    EXPECT_EQ(app.alertmsg[2], "Stage 3 unlocked!");
    EXPECT_EQ(app.alertmsg[3], "");

    // Messages survive page changes; forgetting the pop-up's widgets leaves the queue alone.
    app.SetPage(MainTimeline::c_summary);
    app.alertbox = std::make_shared<rt::Bitmap>();
    app.alerttext = std::make_shared<rt::TextField>();
    app.ClearAlert();
    EXPECT_FALSE(app.alertbox);
    EXPECT_FALSE(app.alerttext);
    EXPECT_FALSE(app.alertbut);
    EXPECT_EQ(app.alertmsg.size(), 4u);
}

}  // namespace
}  // namespace screen_toolkit

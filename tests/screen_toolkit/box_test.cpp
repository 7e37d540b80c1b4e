// Boxes, the top bar and the busy indicator with the content pack's art: their sizes, the top bar's
// buttons and labels in both languages, and the busy circle's turn.
#include <cmath>

#include "PackArtFixture.h"
#include "rt/display/MovieClip.h"
#include "rt/system/Log.h"

namespace screen_toolkit {
namespace {

// Adds nothing to PackArtTest but a group name. Each test gets a new fixture and so a new app, but
// the values in Data::Global are static and outlive a test, so tests that change them have to put
// them back.
class Boxes : public PackArtTest {};

TEST_F(Boxes, BoxSizesAndEdgeThickness) {
    // Fractional sizes are cut, not rounded: 100.7 gives a width of 100.
    app.GenBoxBmp(100.7, 50.2);
    ASSERT_TRUE(app.box_bmp);
    EXPECT_EQ(app.box_bmp->width(), 100);
    EXPECT_EQ(app.box_bmp->height(), 50);
    // The edges are ceil(2.5 % of the stage height) thick: 16 pixels on a 640-high stage, 20 on 768.
    struct Row {
        int stageH;
        double t;
    };
    // The second row shows the rounding up: 0.025 * 768 is 19.2, which nearest rounding would make
    // 19. The box stays 300 x 200 in both rows, so a change in thickness can come only from the
    // stage height.
    for (const Row& r : {Row{640, 16}, Row{768, 20}}) {
        SCOPED_TRACE(r.stageH);
        app.stageH = r.stageH;
        rt::BitmapData target(300, 200, false, 0xFF000000);
        app.GenBoxBmpOnBmp(300, 200, target);
        // The drawing call leaves the box's parts in temp_mc, so they can be measured by name
        // afterwards. Here c8 runs along the full width and c6 along the full height.
        auto top = app.temp_mc->getChildByName("c8");
        auto right = app.temp_mc->getChildByName("c6");
        ASSERT_TRUE(top && right);
        EXPECT_NEAR(top->height(), r.t, 1e-6);
        EXPECT_NEAR(top->width(), 300, 1e-6);
        EXPECT_NEAR(right->width(), r.t, 1e-6);
        EXPECT_NEAR(right->height(), 200, 1e-6);
        // Every edge lies inside the box.
        for (const char* part : {"c2", "c4", "c6", "c8", "c1", "c3", "c7", "c9"}) {
            auto p = app.temp_mc->getChildByName(part);
            ASSERT_TRUE(p);
            // Measured in the coordinates of temp_mc, where the box spans 0 to 300 by 0 to 200.
            // The 0.01 of slack absorbs floating-point error from scaling.
            const auto b = p->getBounds(app.temp_mc.get());
            EXPECT_GE(b.x, -0.01) << part;
            EXPECT_GE(b.y, -0.01) << part;
            EXPECT_LE(b.x + b.width, 300.01) << part;
            EXPECT_LE(b.y + b.height, 200.01) << part;
        }
    }
}

TEST_F(Boxes, DrawRectOutlinesAndFills) {
    struct Row {
        unsigned fill;
        std::uint32_t inside;
    };
    // A fill of 123 means no fill and leaves the background showing. 0 is a real colour and paints
    // black, so it can't be used to ask for an outline alone.
    for (const Row& r : {Row{123, 0xFF336699u}, Row{0, 0xFF000000u}, Row{0xeeeeff, 0xFFEEEEFFu}}) {
        rt::BitmapData bd(40, 30, false, 0xFF336699);
        // The rectangle covers x 5 to 35 and y 5 to 25, so (20, 15) is its middle and (20, 5) lies
        // on its top edge.
        app.DrawRect(bd, 5, 5, 30, 20, 0x808080, 1, r.fill);
        EXPECT_EQ(bd.getPixel32(20, 15), r.inside);
        EXPECT_NE(bd.getPixel32(20, 5), 0xFF336699u);  // the outline
    }
}

TEST_F(Boxes, TitleMeasures) {
    app.gamemap_border_h = 80;
    // 57.6 is 72 % of the border height of 80, and 11.2 is half of the 22.4 left over, which
    // centres the title. At 50 the expected share is 85 %, so the height is not a fixed fraction
    // of the border.
    EXPECT_DOUBLE_EQ(app.TopTitleH(), 57.6);
    EXPECT_DOUBLE_EQ(app.TopTitleY(), 11.2);
    app.gamemap_border_h = 50;
    EXPECT_DOUBLE_EQ(app.TopTitleH(), 42.5);
}

TEST_F(Boxes, BoxGolden) {
    rt::BitmapData bd(320, 200, false, 0xFF000000);
    app.GenBoxBmpOnBmp(320, 200, bd);
    EXPECT_TRUE(golden::matches(bd, "screen_toolkit", "box"));
}

TEST_F(Boxes, MissingArtLeavesSlotsEmptyWithOneLogLine) {
    // Replaces the pack art chosen in SetUp with the small test set, in which the busy circle
    // can't be found either.
    rt::SymbolLibrary::setArtDir(std::string(TOLLVANE_FIXTURES_DIR) + "/screen_toolkit/art");
    rt::Log::Capture capture;
    // Screens ask for their art again each frame, so a missing symbol must be reported once and
    // not once per call; five rounds would otherwise give five lines.
    for (int frame = 0; frame < 5; ++frame) {
        app.AddButton(40, "no_such_symbol", 10, 10);
        app.ShowRotateCircle(777, 50, 55);
        app.DrawTopBar();
    }
    const auto lines = capture.lines();
    EXPECT_TRUE(app.buttons_bm.find(40) == app.buttons_bm.end());
    EXPECT_TRUE(app.ui_bm.find(777) == app.ui_bm.end());
    int mentions = 0;
    for (const auto& l : lines)
        if (l.find("no_such_symbol") != std::string::npos) ++mentions;
    EXPECT_EQ(mentions, 1);
    int circle = 0;
    for (const auto& l : lines)
        if (l.find("loading_circle") != std::string::npos) ++circle;
    EXPECT_EQ(circle, 1);
}

class TopBar : public PackArtTest {};

TEST_F(TopBar, GoldenInBothLanguages) {
    for (const char* lang : {"en", "b5"}) {
        SCOPED_TRACE(lang);
        useLanguage(lang);
        // Both languages share one app, so the buttons and labels of the first are dropped before
        // the second is drawn.
        app.ButtonsClear();
        app.UITextClear();
        app.DrawTopBar();
        EXPECT_TRUE(golden::matches(*shot(), "screen_toolkit", std::string("top_bar_") + lang));
    }
}

TEST_F(TopBar, ButtonsOpenTheirPagesOnlyWhenNothingHoldsTheScreen) {
    useLanguage("en");
    struct Row {
        const char* what;
        int button;
        std::function<void(Tollvane_fla::MainTimeline&)> set;
        int page;
    };
    // The last four rows press button 0, which opens the hero list in the first row, so staying on
    // the map can be put down to the blocking state alone.
    const Row rows[] = {
        {"heroes", 0, [](Tollvane_fla::MainTimeline&) {}, Tollvane_fla::MainTimeline::c_herolist},
        {"cards", 1, [](Tollvane_fla::MainTimeline&) {}, Tollvane_fla::MainTimeline::c_cardlist},
        {"options", 3, [](Tollvane_fla::MainTimeline&) {}, Tollvane_fla::MainTimeline::c_options},
        {"friends without an invite code", 2,
         [](Tollvane_fla::MainTimeline&) { Data::Global::invite_code.clear(); },
         Tollvane_fla::MainTimeline::c_referfriend},
        {"friends with an invite code and no friend's code", 2,
         [](Tollvane_fla::MainTimeline&) { Data::Global::invite_code = "ABCD"; },
         Tollvane_fla::MainTimeline::c_askcode},
        {"friends with a friend's code entered", 2,
         [](Tollvane_fla::MainTimeline&) {
             Data::Global::invite_code = "ABCD";
             Data::Global::by_code = "WXYZ";
         },
         Tollvane_fla::MainTimeline::c_referfriend},
        {"an alert is queued", 0, [](Tollvane_fla::MainTimeline& t) { t.AddAlert("x"); },
         Tollvane_fla::MainTimeline::c_gamemap},
        {"a hero is pending", 0, [](Tollvane_fla::MainTimeline& t) { t.gethero_hero_id = "h"; },
         Tollvane_fla::MainTimeline::c_gamemap},
        {"the intro runs", 0, [](Tollvane_fla::MainTimeline& t) { t.intro = 1; },
         Tollvane_fla::MainTimeline::c_gamemap},
        {"the prompt is up", 0, [](Tollvane_fla::MainTimeline& t) { t.new_ver_showing = true; },
         Tollvane_fla::MainTimeline::c_gamemap},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // The rows share one app and the static globals, so whatever an earlier row set is undone
        // here. Resetting the touch also makes the next press count as a new edge.
        app.page = Tollvane_fla::MainTimeline::c_gamemap;
        app.alertmsg.clear();
        app.gethero_hero_id.clear();
        app.intro = 0;
        app.new_ver_showing = false;
        Data::Global::invite_code.clear();
        Data::Global::by_code.clear();
        Data::Global::fastskip = 0;
        resetTouch();
        // This first draw places the buttons, which centreOf needs. The row's state is set after
        // it and before the tap, so the second draw is the one that meets both the press and the
        // block.
        app.DrawTopBar();
        r.set(app);
        const auto [x, y] = centreOf(r.button);
        tapFrame(x, y);
        app.DrawTopBar();
        EXPECT_EQ(app.page, r.page);
        // The bar was drawn either way.
        for (int i = 0; i < 4; ++i) EXPECT_TRUE(onStage(app.ui_texts[i]));
    }
}

TEST_F(TopBar, FastSkipOpensTheHeroListWithoutATouch) {
    useLanguage("en");
    app.page = Tollvane_fla::MainTimeline::c_gamemap;
    Data::Global::fastskip = 20;
    // No finger is down: a fastskip of 20 is enough to open the list, and the step moves it on to
    // 21.
    app.DrawTopBar();
    EXPECT_EQ(app.page, Tollvane_fla::MainTimeline::c_herolist);
    EXPECT_EQ(Data::Global::fastskip, 21);
    // Static, so a value left here would carry over into later tests.
    Data::Global::fastskip = 0;
}

TEST_F(TopBar, HideTopBarHidesWhatIsThere) {
    useLanguage("en");
    app.DrawTopBar();
    // Hiding keeps the slots and merely makes them invisible, so they can still be looked up
    // below, and the next DrawTopBar shows them again.
    app.HideTopBar();
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(app.buttons_bm[i]->visible());
        EXPECT_FALSE(app.ui_texts[i]->visible());
    }
    app.DrawTopBar();
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(app.buttons_bm[i]->visible());
}

class Busy : public PackArtTest {};

TEST_F(Busy, TurnsInStepsOfThirtyDegreesAboutItsCentre) {
    app.loading_circle_count = 0;
    std::vector<int> shown;
    for (int f = 0; f < 12; ++f) {
        app.ShowRotateCircle(777, 50, 55);
        // The angle is read back from the matrix as atan2(b, a) and rounded to whole degrees.
        const auto& m = app.ui_bm[777]->matrix();
        shown.push_back(static_cast<int>(std::lround(std::atan2(m.b, m.a) * 180 / std::acos(-1.0))));
    }
    // Twelve calls add 5 each. The angle is the new count rounded down to a multiple of 30: calls
    // 1 to 5 reach 25 and show 0, calls 6 to 11 run from 30 to 55 and show 30, and call 12 reaches
    // 60.
    EXPECT_EQ(app.loading_circle_count, 60);
    EXPECT_EQ(shown, (std::vector<int>{0, 0, 0, 0, 0, 30, 30, 30, 30, 30, 30, 60}));
    // The centre stands at (50 %, 55 %) of the stage, and the circle is 8 % of the stage high.
    const auto& bd = app.ui_bmp[777];
    EXPECT_NEAR(bd->height(), 0.08 * 640, 1.5);
    const auto& bm = app.ui_bm[777];
    // Sends the bitmap's own middle through the matrix. After the turns it must still land on 0.5
    // * 960 = 480 and 0.55 * 640 = 352; a turn about the corner would move it.
    const auto c = bm->matrix().transformPoint(rt::Point(bd->width() / 2.0, bd->height() / 2.0));
    EXPECT_NEAR(c.x, 480, 1e-6);
    EXPECT_NEAR(c.y, 352, 1e-6);
    app.HideRotateCircle(777);
    EXPECT_TRUE(app.ui_bm.find(777) == app.ui_bm.end());
    EXPECT_EQ(app.stage->numChildren(), 0);
}

TEST_F(Busy, GoldenOfBothLooks) {
    // The picture depends on this counter, so it is fixed first. From 25 the first call reaches 30
    // and draws its circle turned by 30 degrees. Separate slots keep both looks on the stage for
    // one shot.
    app.loading_circle_count = 25;
    app.ShowRotateCircle(777, 30, 50);
    app.ShowRotateCircleW(778, 70, 50);
    EXPECT_TRUE(golden::matches(*shot(), "screen_toolkit", "busy"));
}

}  // namespace
}  // namespace screen_toolkit

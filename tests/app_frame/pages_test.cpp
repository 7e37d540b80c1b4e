// The frame handler off the battle page: every page the game has is dispatched to its screen's run
// function, one a frame; the one-frame step into a battle; and the placeholder that a page shows
// while its screen is missing, which names the page and goes back.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "Data/Global.h"
#include "app/shell/MainTimeline.h"
#include "rt/display/Stage.h"
#include "rt/display/TextField.h"
#include "rt/system/Clock.h"

namespace {

using Data::Global;
using Tollvane_fla::MainTimeline;

// Every page id but the battle's, as the game names them.
const std::vector<int> kScreenPages = {
    MainTimeline::c_gamemap,    MainTimeline::c_gamesetup,   MainTimeline::c_herolist,
    MainTimeline::c_cardlist,   MainTimeline::c_options,     MainTimeline::c_cover,
    MainTimeline::c_to_play,    MainTimeline::c_summary,     MainTimeline::c_askname,
    MainTimeline::c_askcode,    MainTimeline::c_referfriend, MainTimeline::c_referhowitworks,
    MainTimeline::c_friendlist, MainTimeline::c_tutorial,
};

class PageFrames : public ::testing::Test {
  protected:
    void SetUp() override {
        rt::Clock::setVirtual(true);
        m.stage = std::make_shared<rt::Stage>(960, 640);
        m.fcount = 5;  // past the start-up frames
    }
    void TearDown() override { rt::Clock::setVirtual(false); }

    MainTimeline m;
};

TEST(PageTable, EveryPageHasOneEntryAndTheBattlePageNone) {
    std::set<int> seen;
    for (const auto& entry : MainTimeline::Pages()) {
        EXPECT_TRUE(seen.insert(entry.id).second) << "page " << entry.id << " twice";
        EXPECT_NE(entry.run, nullptr) << entry.name;
        EXPECT_STRNE(entry.name, "") << entry.id;
    }
    EXPECT_EQ(seen, std::set<int>(kScreenPages.begin(), kScreenPages.end()));
    EXPECT_EQ(MainTimeline::FindPage(MainTimeline::c_play), nullptr);
    EXPECT_EQ(MainTimeline::FindPage(999), nullptr);
}

// A frame script: the page is switched before each frame, and each frame runs that page's entry once,
// after the clock was taken for it.
TEST_F(PageFrames, AFrameScriptThroughEveryPageRunsEachPagesEntryOnce) {
    std::vector<int> ran;
    m.page_run = [&](const MainTimeline::Page& entry) {
        EXPECT_TRUE(Global::now_date.has_value()) << entry.name << ": the clock is taken first";
        ran.push_back(entry.id);
    };
    for (int p : kScreenPages) {
        Global::now_date.reset();
        m.SetPage(p);
        m.onEnterFrame();
    }
    EXPECT_EQ(ran, kScreenPages);
    // A page id no screen has runs nothing.
    ran.clear();
    m.page = 999;
    m.onEnterFrame();
    EXPECT_TRUE(ran.empty());
}

TEST_F(PageFrames, TheReferralScreensReturnToTheMap) {
    for (int p : {MainTimeline::c_referfriend, MainTimeline::c_referhowitworks}) {
        m.referfriend_return_page = MainTimeline::c_options;
        m.page_run = [](const MainTimeline::Page&) {};
        m.SetPage(p);
        m.onEnterFrame();
        EXPECT_EQ(m.referfriend_return_page, MainTimeline::c_gamemap) << p;
    }
}

TEST_F(PageFrames, TheStepIntoABattleLastsOneFrame) {
    m.playing_act = 0;
    m.playing_mode = 1;
    m.playing_round = 0;
    m.SetPage(MainTimeline::c_to_play);
    m.onEnterFrame();
    EXPECT_EQ(m.page, MainTimeline::c_play);
    EXPECT_EQ(m.loading_state, 1);
}

// The text lines the placeholder shows.
std::vector<std::string> placeholderTexts(const MainTimeline& m) {
    std::vector<std::string> texts;
    auto* sprite = m.placeholder ? dynamic_cast<rt::DisplayObjectContainer*>(m.placeholder.get()) : nullptr;
    if (!sprite) return texts;
    for (int i = 0; i < sprite->numChildren(); ++i)
        if (auto* field = dynamic_cast<rt::TextField*>(sprite->getChildAt(i).get()))
            texts.push_back(field->text());
    return texts;
}

void tap(MainTimeline& m) {
    m.onDown(480, 320);
    m.onUp(480, 320);
}

// Until its screen is built, a page shows a placeholder that names it; a tap goes back to the page
// before.
TEST_F(PageFrames, APlaceholderNamesItsPageAndATapGoesBack) {
    m.page = MainTimeline::c_options;
    m.SetPage(MainTimeline::c_friendlist);
    m.onEnterFrame();
    ASSERT_EQ(m.placeholder_page, MainTimeline::c_friendlist);
    EXPECT_TRUE(m.stage->contains(m.placeholder));
    EXPECT_EQ(placeholderTexts(m).at(0), "Friends");

    tap(m);
    m.onEnterFrame();
    EXPECT_EQ(m.page, MainTimeline::c_options);
    EXPECT_FALSE(m.released) << "the tap is taken, not left for the next page";
    EXPECT_FALSE(m.stage->contains(m.placeholder)) << "the placeholder is gone";
}

TEST_F(PageFrames, APlaceholderNeverLeadsBackIntoAFinishedBattle) {
    m.page = MainTimeline::c_play;
    m.SetPage(MainTimeline::c_askname);
    m.onEnterFrame();
    tap(m);
    m.onEnterFrame();
    EXPECT_EQ(m.page, MainTimeline::c_gamemap);
}

}  // namespace

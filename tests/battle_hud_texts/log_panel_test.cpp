// The battle log panel over a whole showing: fade-in, opaque, held before tick 495, fade-out and
// clearing; renewed by new lines; suspended during dramas; placed under the status lines.
#include "battle_hud_texts/HudTextsFixture.h"

namespace battle_hud_texts {
namespace {

class LogPanel : public HudBattle {
  protected:
    void SetUp() override {
        HudBattle::SetUp();
        SetUpMatch(C::mode_duel, 0, 0);
        G::ClearGameLog();
        log = text(4321);
        ASSERT_TRUE(log);
    }
    // One update of the panel, as the loop calls it.
    void update() {
        if (G::gameLogc > 0) mt->GamePlayLogPanel();
    }
    std::shared_ptr<rt::Bitmap> box() { return mt->ui_bm[99]; }

    std::shared_ptr<rt::TextField> log;
};

TEST_F(LogPanel, AShowingFadesInStaysFadesOutAndClearsTheLog) {
    world->clock = 600;
    G::AddGameLog("First line", 1);
    ASSERT_EQ(G::gameLogc, G::gameLogc0);
    std::vector<double> alpha;
    for (int u = 0; u < 300; ++u) {
        update();
        alpha.push_back(log->alpha());
        if (u == 0) {
            EXPECT_NE(log->text().find("First line"), std::string::npos) << log->text();
        }
    }
    EXPECT_DOUBLE_EQ(alpha[0], 0.1);
    EXPECT_DOUBLE_EQ(alpha[8], 0.9);
    EXPECT_DOUBLE_EQ(alpha[9], 1);
    EXPECT_DOUBLE_EQ(alpha[269], 1);
    EXPECT_DOUBLE_EQ(alpha[270], 29.0 / 30);
    EXPECT_DOUBLE_EQ(alpha[298], 1.0 / 30);
    // The clearing update: the text goes, the log is empty, the panel rests.
    EXPECT_FALSE(log->visible());
    EXPECT_EQ(G::gameLogc, 0);
    EXPECT_EQ(G::gameLog, "");
    EXPECT_TRUE(G::gameLogs.empty());
    // The box follows the text at a quarter of its opacity.
    ASSERT_TRUE(box());
    EXPECT_DOUBLE_EQ(box()->alpha(), log->alpha() * 0.25);
}

TEST_F(LogPanel, BeforeTick495TheLogHoldsAtFullOpacity) {
    world->clock = 100;
    G::AddGameLog("Rules", 1);
    for (int u = 0; u < 400; ++u) update();
    EXPECT_EQ(G::gameLogc, 30);
    EXPECT_DOUBLE_EQ(log->alpha(), 1);
    EXPECT_TRUE(log->visible());
    world->clock = 495;
    update();
    EXPECT_EQ(G::gameLogc, 29);
    EXPECT_DOUBLE_EQ(log->alpha(), 29.0 / 30);
}

TEST_F(LogPanel, NewLinesRenewTheShowingWithoutASecondFadeIn) {
    world->clock = 600;
    G::AddGameLog("One", 1);
    for (int u = 0; u < 5; ++u) update();
    G::AddGameLog("Two", 1);  // while fading in: the count goes on
    EXPECT_EQ(G::gameLogc, G::gameLogc0 - 5);
    update();
    EXPECT_NE(log->text().find("Two"), std::string::npos) << log->text();
    for (int u = 0; u < 280; ++u) update();
    ASSERT_LT(log->alpha(), 1);
    G::AddGameLog("Three", 1);  // while fading out: back to opaque at once
    EXPECT_EQ(G::gameLogc, G::gameLogc0 - 10);
    update();
    EXPECT_DOUBLE_EQ(log->alpha(), 1);
}

TEST_F(LogPanel, ADramaHidesThePanelAndStopsItsCount) {
    world->clock = 600;
    G::AddGameLog("Line", 1);
    for (int u = 0; u < 20; ++u) update();
    const int count = G::gameLogc;
    mt->drama_count = 4;
    for (int u = 0; u < 10; ++u) update();
    EXPECT_EQ(G::gameLogc, count);
    EXPECT_FALSE(log->visible());
    EXPECT_FALSE(box()->visible());
    mt->drama_count = 0;
    update();
    EXPECT_TRUE(log->visible());
    EXPECT_TRUE(box()->visible());
    EXPECT_DOUBLE_EQ(log->alpha(), 1);
}

TEST_F(LogPanel, TheLogSitsBelowTheStatusLinesWithItsBoxUnderIt) {
    world->clock = 600;
    mt->textlog_y = 40;
    mt->text4319_h = 0;
    mt->text4320_h = 0;
    G::AddGameLog("Line", 1);
    update();
    EXPECT_DOUBLE_EQ(log->y(), 40);
    mt->text4319_h = 12;
    mt->text4320_h = 9;
    update();
    EXPECT_DOUBLE_EQ(log->y(), 61);
    EXPECT_DOUBLE_EQ(box()->y(), 61);
    EXPECT_NEAR(box()->width(), log->width(), 1e-6);
    EXPECT_NEAR(box()->height(), log->height(), 1e-6);
    EXPECT_EQ(mt->stage->getChildIndex(log), mt->stage->numChildren() - 1);
    EXPECT_EQ(mt->stage->getChildIndex(box()), mt->stage->numChildren() - 2);
}

}  // namespace
}  // namespace battle_hud_texts

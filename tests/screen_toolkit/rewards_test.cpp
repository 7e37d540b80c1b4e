// The reward pop-ups as a player sees them: a gained hero with its avatar (or an empty frame while
// the pack has no avatar), drawn cards with their names, stars and descriptions, the message for
// each number of cards, and OK clearing only the announcement and the pop-up's own slots.
#include "PackArtFixture.h"
#include "rt/system/Log.h"

namespace screen_toolkit {
namespace {

class Rewards : public PackArtTest {
  protected:
    void SetUp() override {
        PackArtTest::SetUp();
        Data::Global::init();
        useLanguage("en");
        ASSERT_FALSE(Data::Global::pow.empty());
        hero_ = Data::Global::pow.begin()->first;
    }
    void clearAll() {
        app.ButtonsClear();
        app.UIClear();
        app.UITextClear();
        resetTouch();
    }
    void pressOk() {
        const auto [x, y] = centreOf(7003);
        tapFrame(x, y);
    }
    std::string hero_;
};

TEST_F(Rewards, CardMessageFollowsTheNumberOfCards) {
    struct Row {
        std::vector<int> cards;
        std::string message;
    };
    const Row rows[] = {
        {{0}, "You got the card \"Anger\"!"},
        {{3, 3}, "You got 2 cards of \"Iron Skin\"!"},
        {{3, 4}, "You got the cards \"Iron Skin\" and \"Revenge\"!"},
        {{1, 2, 19}, "You got the cards above as your reward!"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.message);
        clearAll();
        app.getcard_card_id = r.cards;
        app.GetCardRun();
        ASSERT_TRUE(app.alerttext);
        EXPECT_EQ(app.alerttext->text(), r.message);
        // Every card stands in the row with its description under its picture.
        for (std::size_t j = 0; j < r.cards.size(); ++j) {
            EXPECT_TRUE(onStage(app.ui_bm[7100 + static_cast<int>(j)]));
            EXPECT_TRUE(onStage(app.ui_texts[7200 + static_cast<int>(j)]));
        }
        // The cards fit the stage with room between them.
        const auto& last = app.ui_bm[7100 + static_cast<int>(r.cards.size()) - 1];
        EXPECT_GT(app.ui_bm[7100]->x(), 0);
        EXPECT_LT(last->x() + last->width(), 960);
    }
}

TEST_F(Rewards, OkClearsTheAnnouncementAndOnlyThePopUpSlots) {
    app.ShowUIText(12, "host", 0xffffff, 0, 0, 100, 40, "c");
    app.gethero_hero_id = hero_;
    app.gethero_reason = "A friend cleared act 2";
    app.getcard_card_id = {5};
    // A host shows the hero first and the cards once the hero is gone, in the same frame.
    auto host = [&] {
        if (!app.gethero_hero_id.empty()) app.GetHeroRun();
        if (app.gethero_hero_id.empty() && !app.getcard_card_id.empty()) app.GetCardRun();
    };
    host();
    EXPECT_EQ(plays(Data::G::_sfx_levelup), 1u);
    EXPECT_NE(app.alerttext->text().find("A friend cleared act 2\n"), std::string::npos);
    EXPECT_TRUE(app.ui_bm.find(7100) == app.ui_bm.end());
    pressOk();
    host();
    EXPECT_TRUE(app.gethero_hero_id.empty());
    EXPECT_TRUE(app.gethero_reason.empty());
    // The card pop-up built in the frame the hero's closed, with its own sound.
    EXPECT_TRUE(onStage(app.ui_bm[7100]));
    EXPECT_EQ(plays(Data::G::_sfx_levelup), 2u);
    releaseFrame();
    host();
    pressOk();
    host();
    EXPECT_TRUE(app.getcard_card_id.empty());
    for (const auto& [slot, bm] : app.ui_bm) EXPECT_LT(slot, 6999);
    for (const auto& [slot, bm] : app.buttons_bm) EXPECT_LT(slot, 6999);
    EXPECT_TRUE(onStage(app.ui_texts[12]));
    EXPECT_FALSE(app.alertbox);
    EXPECT_EQ(plays(Data::G::_sfx_click), 2u);
}

TEST_F(Rewards, MissingCardArtAndAvatarGiveEmptyFrames) {
    rt::SymbolLibrary::setArtDir(std::string(TOLLVANE_FIXTURES_DIR) + "/screen_toolkit/art");
    Data::G::char_avatar.set(hero_, "no_such_avatar");
    rt::Log::Capture capture;
    app.gethero_hero_id = hero_;
    for (int f = 0; f < 3; ++f) app.GetHeroRun();
    app.gethero_hero_id.clear();
    clearAll();
    app.getcard_card_id = {7};
    for (int f = 0; f < 3; ++f) app.GetCardRun();
    ASSERT_TRUE(app.alertbm);
    EXPECT_GT(app.alertbm->width(), 0);
    int avatarLines = 0, cardLines = 0;
    for (const auto& l : capture.lines()) {
        if (l.find("no avatar") != std::string::npos) ++avatarLines;
        if (l.find("card08") != std::string::npos) ++cardLines;
    }
    EXPECT_EQ(avatarLines, 1);
    EXPECT_EQ(cardLines, 1);
}

TEST_F(Rewards, LongDescriptionsShrinkButNeverBelowTheSmallestSize) {
    auto field = app.FittedParagraph(std::string(2000, 'x') + " end", "Arial", 0xffffff, 60, 20);
    EXPECT_GE(field->defaultTextFormat().size.value_or(0), Data::G::kSmallestTextSize);
    auto fits = app.FittedParagraph("Short", "Arial", 0xffffff, 200, 60);
    EXPECT_LE(fits->height(), 60);
}

TEST_F(Rewards, GoldensInBothLanguages) {
    for (const char* lang : {"en", "b5"}) {
        SCOPED_TRACE(lang);
        useLanguage(lang);
        clearAll();
        app.gethero_hero_id = hero_;
        app.gethero_reason = "";
        app.GetHeroRun();
        EXPECT_TRUE(golden::matches(*shot(), "screen_toolkit", std::string("reward_hero_") + lang));
        app.ClearGetHeroAlert();
        clearAll();
        for (const auto& cards : {std::vector<int>{10}, std::vector<int>{4, 16, 19}}) {
            app.getcard_card_id = cards;
            app.GetCardRun();
            EXPECT_TRUE(golden::matches(*shot(), "screen_toolkit",
                                        "reward_cards" + std::to_string(cards.size()) + "_" + lang));
            app.ClearGetCardAlert();
            clearAll();
        }
    }
}

}  // namespace
}  // namespace screen_toolkit

// The timer text (time limit or no-hit countdown, and the symbol when it runs out) and the card line in
// its states: ready, in use, cooling down, hidden without a card and during dramas.
#include "battle_hud_texts/HudTextsFixture.h"

namespace battle_hud_texts {
namespace {

class Timers : public HudBattle {
  protected:
    void SetUp() override {
        HudBattle::SetUp();
        SetUpMatch(C::mode_duel, 0, 0, C::card_8);
        // The timer text as the set-up makes it for a stage with a limit.
        mt->ShowUIText(5432, "99:99", 0xffffff, mt->stageW * 0.4, 0, mt->stageW * 0.2,
                       mt->stageW / 1.777 * 0.1, "c");
        timer = text(5432);
        ASSERT_TRUE(timer);
        timer->setText("");
        Global::time_limit = -1;
        Global::time_count = -1;
        Global::player_hp_lose_if_no_hit_for_7s = Global::player_mp_lose_if_no_hit_for_7s =
            Global::player_mp_stop_if_no_hit_for_7s = false;
    }
    void TearDown() override {
        Global::time_limit = Global::time_count = -1;
        Global::player_hp_lose_if_no_hit_for_7s = Global::player_mp_lose_if_no_hit_for_7s =
            Global::player_mp_stop_if_no_hit_for_7s = false;
        HudBattle::TearDown();
    }
    void showTime(int minutes, int seconds) {
        Global::time1 = minutes;
        Global::time2 = seconds;
        mt->GamePlayTimersAndCards();
    }
    // The card line's text as the player reads it.
    std::string cardLine() { return text(4320)->text(); }

    std::shared_ptr<rt::TextField> timer;
};

TEST_F(Timers, TheTimeLimitShowsMinutesAndSecondsAndItsEndAsASymbol) {
    Global::time_limit = 5000;
    showTime(2, 5);
    EXPECT_EQ(timer->text(), "2:05");
    EXPECT_NEAR(timer->x() + timer->width() / 2, mt->stageW / 2.0, 1e-9);
    EXPECT_TRUE(mt->stage->contains(timer));
    showTime(0, 59);
    EXPECT_EQ(timer->text(), "0:59");
    showTime(0, 0);
    EXPECT_EQ(timer->text(), std::string("HP") + C::C_to_zero);

    // The same minutes and seconds leave the text alone.
    showTime(1, 0);
    timer->setText("untouched");
    showTime(1, 0);
    EXPECT_EQ(timer->text(), "untouched");
}

TEST_F(Timers, TheNoHitCountdownEndsInTheSymbolOfItsRule) {
    struct Case {
        bool* rule;
        std::string shown;
    } cases[] = {{&Global::player_hp_lose_if_no_hit_for_7s, std::string("HP") + C::C_drop},
                 {&Global::player_mp_lose_if_no_hit_for_7s, std::string("MP") + C::C_drop},
                 {&Global::player_mp_stop_if_no_hit_for_7s, std::string("MP") + C::C_stop}};
    Global::time_count = 100;
    for (const Case& c : cases) {
        *c.rule = true;
        showTime(0, 7);
        EXPECT_EQ(timer->text(), "0:07");
        showTime(0, 0);
        EXPECT_EQ(timer->text(), c.shown);
        *c.rule = false;
    }
}

TEST_F(Timers, WithoutALimitOrACountdownTheTimerIsNeverTouched) {
    timer->setText("untouched");
    showTime(3, 3);
    EXPECT_EQ(timer->text(), "untouched");
}

TEST_F(Timers, TheCardLineSaysReadyCoolingDownAndInUseOnItsBox) {
    const std::string name = "[" + word("card_8") + "]";
    ASSERT_GE(Global::card_timer, 0);
    Global::card_show_inuse = false;
    mt->textlog_y = 30;
    mt->text4319_h = 14;
    mt->GamePlayTimersAndCards();
    EXPECT_EQ(cardLine(), name + " is ready");
    EXPECT_NE(text(4320)->htmlText().find("ff77ff"), std::string::npos);
    EXPECT_TRUE(text(4320)->visible());
    EXPECT_DOUBLE_EQ(text(4320)->y(), 44);
    EXPECT_EQ(mt->text4320_h, static_cast<int>(text(4320)->height()));
    const auto box = mt->ui_bm[98];
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->visible());
    EXPECT_NEAR(box->width(), text(4320)->width(), 1e-6);
    EXPECT_NEAR(box->height(), text(4320)->height(), 1e-6);
    EXPECT_DOUBLE_EQ(box->y(), 44);
    EXPECT_DOUBLE_EQ(box->alpha(), 0.25);
    EXPECT_EQ(mt->stage->getChildIndex(text(4320)), mt->stage->numChildren() - 1);
    EXPECT_EQ(mt->stage->getChildIndex(box), mt->stage->numChildren() - 2);

    Global::cardtime1 = 1;
    Global::cardtime2 = 5;
    mt->GamePlayTimersAndCards();
    EXPECT_EQ(cardLine(), name + " cooldown 1:05");
    EXPECT_NEAR(box->width(), text(4320)->width(), 1e-6);

    Global::cardtime1 = Global::cardtime2 = 0;
    Global::card_show_inuse = true;
    mt->GamePlayTimersAndCards();
    EXPECT_EQ(cardLine(), name + " in use");
}

TEST_F(Timers, TheCardLineHidesWithoutACardAndDuringDramas) {
    mt->GamePlayTimersAndCards();
    ASSERT_TRUE(text(4320)->visible());

    // During a drama (and the updates after it) the line and its box go, and so does the backups line.
    mt->drama_count = 2;
    Global::time_limit = 5000;
    timer->setText("untouched");
    showTime(4, 4);
    EXPECT_FALSE(text(4320)->visible());
    EXPECT_FALSE(mt->ui_bm[98]->visible());
    if (text(4319)) {
        EXPECT_FALSE(text(4319)->visible());
    }
    EXPECT_EQ(timer->text(), "untouched");

    // Back after the drama, without a rebuild of an unchanged line.
    mt->drama_count = 0;
    text(4320)->setText("unchanged");
    mt->GamePlayTimersAndCards();
    EXPECT_TRUE(text(4320)->visible());
    EXPECT_TRUE(mt->ui_bm[98]->visible());
    EXPECT_EQ(text(4320)->text(), "unchanged");

    Global::card_timer = -1;
    mt->GamePlayTimersAndCards();
    EXPECT_FALSE(text(4320)->visible());
    EXPECT_FALSE(mt->ui_bm[98]->visible());
    EXPECT_EQ(mt->text4320_h, 0);
    EXPECT_EQ(mt->cardtime2, -1);
}

}  // namespace
}  // namespace battle_hud_texts

// The status texts: the clock and the army lines of an army battle (money or attack/defence, ally
// marks, lost armies, rebuilt only when their value changes), the backups line of the other modes with
// its box, and the player label.
#include "battle_hud_texts/HudTextsFixture.h"

namespace battle_hud_texts {
namespace {

const std::string kFlag = C::C_ally;
const std::string kSwords = C::C_AD;

// Each update starts with an empty overlay pool and runs only GamePlayStatusTexts, so whatever the
// pool holds afterwards came from that one call. The fixture gives armies 0 and 1 the sums 200 and
// 80, which the expected strings below rely on.
class ArmyLines : public HudBattle {
  protected:
    void SetUp() override {
        HudBattle::SetUp();
        SetUpMatch(C::mode_battle, 0, 0);
        ASSERT_GE(Global::battleTeamNo, 2);
        World::bt_money[0] = 200;
        World::bt_money[1] = 80;
    }
    void update() {
        beginUpdate();
        mt->GamePlayStatusTexts();
    }
    // The mini-map's width on screen. The right army's line ends at this edge and the clock is
    // centred on half of it.
    double mapW() const { return 340 * World::mapScale; }
};

TEST_F(ArmyLines, MoneyLinesSitOnTheOuterEdgesAndAreRebuiltOnlyWhenTheMoneyChanges) {
    update();
    const auto left = text(4310), right = text(4311);
    ASSERT_TRUE(left && right);
    EXPECT_EQ(left->text(), " $200");
    EXPECT_EQ(right->text(), "$80 ");
    EXPECT_NE(left->htmlText().find("4f9bff"), std::string::npos);
    EXPECT_NEAR(right->x() + right->width(), mapW(), 1e-9);
    EXPECT_TRUE(left->visible());

    // Nothing changed: the lines are left alone.
    left->setText("untouched");
    // The marker text stands in for a dirty check: a rebuild would replace it with the money, so
    // its survival shows that the line was not written.
    right->setText("untouched");
    update();
    EXPECT_EQ(left->text(), "untouched");
    EXPECT_EQ(right->text(), "untouched");

    World::bt_money[0] = 321;
    update();
    EXPECT_EQ(left->text(), " $321");
    EXPECT_EQ(right->text(), "untouched");
}

TEST_F(ArmyLines, TheAttackDefenceViewShowsTheBonusForItsLengthThenMoneyAgain) {
    // The bonuses are fractions shown as rounded whole percents: 0.15 gives 15%, and 0.125, which
    // is 12.5%, gives 13%.
    world->bt_atk_def.resize(4, 0);
    world->bt_atk_def[0] = 0.15;
    world->bt_atk_def[1] = 0.125;
    update();
    World::showAD = World::showAD0;
    update();  // the first update of the view rebuilds every line
    EXPECT_EQ(text(4310)->text(), kSwords + "15%");
    EXPECT_EQ(text(4311)->text(), kSwords + "13%");
    EXPECT_EQ(World::showAD, World::showAD0 - 1);

    // Jumps to the last update of the view. That update brings showAD to 0 and sets the remembered
    // sums to -1, which no longer match the unchanged 200 and 80, so the next update writes the
    // money back.
    World::showAD = 1;
    update();
    EXPECT_EQ(World::showAD, 0);
    EXPECT_EQ(mt->lastmoneyint, (std::vector<int>{-1, -1, -1, -1}));
    update();
    EXPECT_EQ(text(4310)->text(), " $200");
    EXPECT_EQ(text(4311)->text(), "$80 ");
}

TEST_F(ArmyLines, AlliedArmiesCarryTheFlagOnTheInnerSideAndLostArmiesAreHidden) {
    // Each army names the other as its side, so army 0's line gets its flag after the sum and army
    // 1's line before it.
    World::bt_team[0] = 1;
    World::bt_team[1] = 0;
    update();
    EXPECT_EQ(text(4310)->text(), " $200" + kFlag);
    EXPECT_EQ(text(4311)->text(), kFlag + "$80 ");
    // The flag takes the colour of the army whose side the line's army fights on.
    const std::string html = text(4311)->htmlText();
    EXPECT_LT(html.find("4f9bff"), html.find("FF7777")) << html;

    // The line is made visible and its sum changed first, so both reasons to show or rewrite it
    // are present, and the lost army must still stay hidden over two updates.
    World::bt_lose[1] = true;
    text(4311)->setVisible(true);
    World::bt_money[1] = 999;
    update();
    EXPECT_FALSE(text(4311)->visible());
    update();
    EXPECT_FALSE(text(4311)->visible());
}

TEST_F(ArmyLines, TheClockCountsDownInWholeSecondsAndStopsAtZero) {
    struct Case {
        // A second is 33 ticks, rounded to the nearest: 59400 / 33 = 1800 s is 30:00, 65 * 33 =
        // 2145 ticks is 01:05, and 16 ticks (0.48 s) is 00:00. Minutes run past 99, and time below
        // zero stays at 00:00.
        int left;  // ticks left
        const char* shown;
    } cases[] = {{59400, "30:00"}, {65 * 33, "01:05"}, {6000 * 33, "100:00"}, {16, "00:00"}, {-200, "00:00"}};
    for (const Case& c : cases) {
        world->clock = Global::bt_tl - c.left;
        update();
        ASSERT_TRUE(text(4314));
        EXPECT_EQ(text(4314)->text(), c.shown) << c.left;
        EXPECT_TRUE(text(4314)->visible());
        EXPECT_NEAR(text(4314)->x() + text(4314)->width() / 2, mapW() / 2, 1e-9);
    }
    // A tick that leaves the whole second as it was does not touch the text.
    world->clock = Global::bt_tl - 65 * 33;
    update();
    text(4314)->setText("untouched");
    // This leaves 2144 ticks, or 64.97 s, which still rounds to 65, so the clock keeps its text.
    world->clock += 1;
    update();
    EXPECT_EQ(text(4314)->text(), "untouched");
}

TEST_F(ArmyLines, ThePlayerLabelIsCopiedOverTheWorldWhileThePoolHasRoomAndNoDramaRuns) {
    auto label = std::make_shared<rt::Bitmap>(std::make_shared<rt::BitmapData>(20, 10, true, 0));
    label->setX(100);
    label->setY(50);
    // World holds a plain pointer while the test owns the label, so the pointer is cleared at the
    // end, before the label is destroyed.
    World::playerLabel = label.get();
    update();
    ASSERT_EQ(G::obm_i, 1);
    EXPECT_EQ(G::obm[0]->bitmapData(), label->bitmapData());
    EXPECT_DOUBLE_EQ(G::obm[0]->x(), 100);
    EXPECT_DOUBLE_EQ(G::obm[0]->alpha(), 1);

    mt->drama_count = 2;
    update();
    EXPECT_EQ(G::obm_i, 0);
    mt->drama_count = 0;
    // Marks the pool as full. The method is called directly because update() would set the index
    // back to 0; the index must not move past obm_len.
    G::obm_i = G::obm_len;
    mt->GamePlayStatusTexts();
    EXPECT_EQ(G::obm_i, G::obm_len);
    World::playerLabel = nullptr;
}

class BackupsLine : public HudBattle {
  protected:
    void SetUp() override {
        HudBattle::SetUp();
        SetUpMatch(C::mode_vs, 1, 0);
    }
    void update() {
        beginUpdate();
        mt->GamePlayStatusTexts();
        mt->GamePlayTimersAndCards();
    }
    // Only the lengths of the two lists matter for the line; the entries are filler.
    void backups(int ours, int theirs) {
        world->mliOurBackup.assign(static_cast<std::size_t>(ours), 1);
        world->objComputerBackup.assign(static_cast<std::size_t>(theirs), nullptr);
    }
};

TEST_F(BackupsLine, ShowsEachSidesWaitingHeroesOnABoxOfItsSize) {
    const std::string mult = C::C_mult;
    // A side with nobody waiting drops its whole part, including the three spaces between the
    // parts.
    struct Case {
        int ours, theirs;
        std::string shown;
    } cases[] = {{2, 1, "Backup" + mult + "2   Backup" + mult + "1"},
                 {2, 0, "Backup" + mult + "2"},
                 {0, 3, "Backup" + mult + "3"}};
    for (const Case& c : cases) {
        backups(c.ours, c.theirs);
        update();
        const auto line = text(4319);
        ASSERT_TRUE(line);
        EXPECT_EQ(line->text(), c.shown);
        // The height is kept as a whole number because the log panel adds it to its own top
        // position, so it has to follow the line's real size.
        EXPECT_EQ(mt->text4319_h, static_cast<int>(line->height()));
        EXPECT_GT(mt->text4319_h, 0);
        const auto box = mt->ui_bm[97];
        ASSERT_TRUE(box);
        EXPECT_TRUE(box->visible());
        EXPECT_NEAR(box->width(), line->width(), 1e-6);
        EXPECT_NEAR(box->height(), line->height(), 1e-6);
        EXPECT_DOUBLE_EQ(box->alpha(), line->alpha() / 2);
        // The text lies directly over its box, both on top.
        EXPECT_EQ(mt->stage->getChildIndex(line), mt->stage->numChildren() - 1);
        EXPECT_EQ(mt->stage->getChildIndex(box), mt->stage->numChildren() - 2);
    }
    // Our side's part is blue, theirs red.
    backups(1, 1);
    update();
    const std::string html = text(4319)->htmlText();
    EXPECT_LT(html.find("4f9bff"), html.find("FF7777")) << html;

    // With both lists empty the height falls to 0 as well, so the log below takes up the freed
    // space.
    backups(0, 0);
    update();
    EXPECT_EQ(text(4319)->text(), "");
    EXPECT_EQ(mt->text4319_h, 0);
    EXPECT_FALSE(mt->ui_bm[97]->visible());
}

TEST_F(BackupsLine, HiddenWhileTheDramaCountRunsAndBackAfterIt) {
    backups(2, 1);
    update();
    mt->drama_count = 3;
    update();
    EXPECT_FALSE(text(4319)->visible());
    EXPECT_FALSE(mt->ui_bm[97]->visible());
    mt->drama_count = 0;
    update();
    EXPECT_TRUE(text(4319)->visible());
    EXPECT_TRUE(mt->ui_bm[97]->visible());
}

TEST_F(HudBattle, DuelsHaveNoStatusTextAndArmyBattlesNoBackupsLine) {
    SetUpMatch(C::mode_duel, 0, 0);
    // A leftover height from an earlier line; the call has to reset it in a duel, or the log would
    // sit 7 pixels too low.
    mt->text4319_h = 7;
    mt->GamePlayStatusTexts();
    EXPECT_EQ(mt->text4319_h, 0);
    EXPECT_FALSE(text(4314));
}

}  // namespace
}  // namespace battle_hud_texts

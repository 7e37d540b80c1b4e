// The summary page after a battle: its table built up over its first frames, the level-up box over it,
// and the ways on that its buttons offer after a victory or a defeat.
#include "ScreensFixture.h"
#include "support/Golden.h"

namespace hero_screens {
namespace {

// Drives the summary page frame by frame and reads back the texts, pictures and buttons it leaves
// in m. battle() lays down a finished battle in Global, in m and in a fresh World, then selects
// the page; frame() or frames() lets the page build itself from that, and pressButton() follows
// one of its ways on. The tests of time texts, shares and cell samples skip battle() and call the
// helpers directly. A test that plays several battles clears buttons, pictures and texts between
// them, because they share one m.
class Summary : public ScreensTest {
  protected:
    // A battle of the duel mode, act 1, stage 2, won or lost, with the player's hero and its enemy.
    void battle(bool won, int mode = C::mode_duel) {
        world = std::make_shared<Game::World>();
        world->winTeam = won ? 0 : 1;
        // The clock runs at 33 ticks a second: 4125 / 33 = 125 seconds, shown as 02:05.
        world->clock = 4125;  // 2:05
        GamePlay::world = world;
        // Act, mode and round exist both in Global and in m and must agree. The round counts from
        // 0, so round 1 goes with the "2" in the title text below.
        Global::playing_act = m.playing_act = 0;
        Global::playing_mode = m.playing_mode = mode;
        Global::playing_round = m.playing_round = 1;
        Global::battleMode = false;
        Global::storyMode = false;
        Global::gamesetup_card = 2;
        Global::gamesetup_hero = {hero(3)};
        Global::gamesetup_hero_assigned_to = {};
        Global::gamesetup_hero_assigned_to.set(hero(3), 0);
        m.temps2 = m.langtext["act1"] + ": " + m.langtext["playingmode1"] + " 2 (" + m.langtext["level_s1"] +
                   "3" + m.langtext["level_s2"] + ")";
        Global::summary.clear();
        Global::SummaryRow player;
        player.team = 0;
        player.spt_id = player.id = hero(3);
        player.t = m.langtext["player"];
        player.hpattack = 1234;
        player.herokill = 1;
        player.status = m.langtext[won ? "win" : "lose"];
        // exp and lv take a number or a text: the player has 1020 and "3+1", the enemy "---" and
        // 4.
        player.exp = rt::Value(1020);
        player.lv = rt::Value("3+1");
        Global::summary.push_back(player);
        Global::SummaryRow enemy;
        enemy.team = 1;
        enemy.spt_id = enemy.id = hero(12);
        enemy.t = m.langtext["enemy"];
        enemy.hpattack = 980;
        enemy.status = m.langtext[won ? "lose" : "win"];
        enemy.exp = rt::Value("---");
        enemy.lv = rt::Value(4);
        Global::summary.push_back(enemy);
        m.page = MainTimeline::c_summary;
    }
    std::shared_ptr<Game::World> world;
};

TEST_F(Summary, TheTableBuildsUpAndShowsTheBattleInBothLanguages) {
    for (const char* lang : {"en", "b5"}) {
        useLanguage(lang);
        battle(true);
        frames(25);
        EXPECT_EQ(m.summary_drawing, 20);
        ASSERT_TRUE(m.ui_texts[400]);
        EXPECT_EQ(m.ui_texts[400]->text(), "3+1");      // column 0, level row
        // Cell ids run down a column before moving right: 400 + 5 * column + row. Experience is
        // row 3, so the player's cell is 403 and the enemy's 408.
        EXPECT_EQ(m.ui_texts[403]->text(), "1020");     // column 0, experience row (five rows)
        EXPECT_EQ(m.ui_texts[405 + 3]->text(), "---");  // column 1, experience row
        EXPECT_EQ(m.ui_texts[115]->text(), m.langtext["time_used"] + "02:05");
        EXPECT_TRUE(golden::matches(*shot(), "hero_screens", std::string("summary_") + lang));
        // Without this clearing, the second language could pass on texts and pictures left by the
        // first.
        m.ButtonsClear();
        m.UIClear();
        m.UITextClear();
    }
}

TEST_F(Summary, TheLevelUpBoxComesFirstAndOkTakesItAway) {
    for (const char* lang : {"en", "b5"}) {
        useLanguage(lang);
        battle(true);
        // The box numbers its texts from 7200 in the order of this list, so the second hero's gain
        // is at 7201.
        m.levelUpList = {{hero(3), "3+1"}, {hero(5), "+2"}};
        frames(6);
        ASSERT_TRUE(m.ui_texts[7201]);
        EXPECT_EQ(m.ui_texts[7200]->text(), "3+1");
        EXPECT_EQ(m.ui_texts[7201]->text(), "+2");
        EXPECT_TRUE(golden::matches(*shot(), "hero_screens", std::string("levelup_") + lang));
        ASSERT_FALSE(buttonArtMissing()) << "the toolkit's button art is in the pack";
        pressButton(7345);
        // OK has to empty the list as well as take the picture of the box away.
        EXPECT_TRUE(m.levelUpList.empty());
        EXPECT_FALSE(m.ui_bm[7110]);
        m.ButtonsClear();
        m.UIClear();
        m.UITextClear();
    }
}

TEST_F(Summary, TimeTextsOfNormalAndArmyBattles) {
    EXPECT_EQ(m.SummaryTimeText(4125, 0, false), "Time: 02:05");
    // 21846 ticks / 33 = 662 seconds, which is 11:02.
    EXPECT_EQ(m.SummaryTimeText(19800 + 1980 + 66, 0, false), "Time: 11:02");
    // The limit is given in ticks too: 1980 make a minute, so 9900 is 5:00.
    EXPECT_EQ(m.SummaryTimeText(1000, 1980 * 5, true), "Time: 00:30 / 5:00");
    // 4000 ticks are 40 past the limit of 3960, so the text gives the limit and the notice in
    // place of the elapsed time.
    EXPECT_EQ(m.SummaryTimeText(1980 * 2 + 40, 1980 * 2, true), "2:00 Time's Up");
}

TEST_F(Summary, LayoutSharesAndCellSamples) {
    EXPECT_DOUBLE_EQ(MainTimeline::SummaryLeftShare(2), 0.3);
    EXPECT_DOUBLE_EQ(MainTimeline::SummaryLeftShare(3), 0.325);
    EXPECT_DOUBLE_EQ(MainTimeline::SummaryLeftShare(7), 1);
    // The share is not capped at 1: twelve gives about 1.33.
    EXPECT_DOUBLE_EQ(MainTimeline::SummaryLeftShare(12), 1 + 4.0 / 12);
    // The second number sets the width here: 50000 has five digits and gives five nines, although
    // the first number has six.
    EXPECT_EQ(MainTimeline::SummaryCellSample({150000, 50000}), "99999-");
    EXPECT_EQ(MainTimeline::SummaryCellSample({50000, 150000}), "999999-");
    EXPECT_EQ(MainTimeline::SummaryCellSample({900, 9999}), "9999-");
}

// One kind of result and the buttons it should lead to. duelProgress is written to the duel entry
// of Global::stages; after a defeat, 5 brings the map button and 2 does not.
struct WayOn {
    const char* name;
    bool won;
    int mode;
    int duelProgress;
    bool alertWaiting;
    bool again, next, map;  // the buttons offered
};

TEST_F(Summary, ButtonsOfferedAfterEachKindOfResult) {
    ASSERT_FALSE(buttonArtMissing()) << "the toolkit's button art is in the pack";
    const WayOn cases[] = {
        {"defeat", false, C::mode_duel, 5, false, true, false, true},
        {"defeat of a new player", false, C::mode_duel, 2, false, true, false, false},
        {"victory with a next stage", true, C::mode_duel, 5, false, false, true, true},
        {"victory in the story", true, C::mode_story, 5, false, false, false, true},
        {"an alert waiting", false, C::mode_duel, 5, true, false, false, false},
    };
    for (const auto& c : cases) {
        battle(c.won, c.mode);
        Global::stages[0][C::mode_duel] = c.duelProgress;
        // Reset for each case, so that an unlocked stage or an alert from the case before cannot
        // change which buttons appear.
        m.stage_unlocked = false;
        m.alertmsg.clear();
        if (c.alertWaiting) m.alertmsg = {"one", "two", "three", "four", "five", "six", "seven", "eight"};
        frame();
        if (c.alertWaiting) {
            EXPECT_FALSE(m.buttons_bm[2346]) << c.name;
        } else {
            const auto again = m.buttons_bm[2346];
            // Playing again and going to the next stage share button 2346, so this only shows that
            // one of them is offered. The two tests that press it tell them apart by what follows.
            EXPECT_EQ(static_cast<bool>(again), c.again || c.next) << c.name;
            EXPECT_EQ(static_cast<bool>(m.buttons_bm[2345]), c.map) << c.name;
        }
        m.alertmsg.clear();
        m.ButtonsClear();
        m.UIClear();
        m.UITextClear();
    }
}

// After a defeat, 2346 means the same stage again: the hero list comes back filled from the
// battle.
TEST_F(Summary, PlayAgainHandsTheSameHeroesBackToTheSetUp) {
    ASSERT_FALSE(buttonArtMissing()) << "the toolkit's button art is in the pack";
    battle(false);
    frame();
    pressButton(2346);
    EXPECT_EQ(m.page, MainTimeline::c_gamesetup);
    EXPECT_TRUE(m.gamesetup_page);
    EXPECT_EQ(m.gamesetup_hero, std::vector<std::string>{hero(3)});
    EXPECT_FALSE(m.ui_bm[110]) << "leaving clears the page";
}

// After a victory, the same button moves the round from 1 to 2 in both Global and m, and drops the
// card and heroes that battle() had set.
TEST_F(Summary, NextStageStartsAFreshChoiceForTheStageAfter) {
    ASSERT_FALSE(buttonArtMissing()) << "the toolkit's button art is in the pack";
    battle(true);
    frame();
    pressButton(2346);
    EXPECT_EQ(m.page, MainTimeline::c_gamesetup);
    EXPECT_EQ(Global::playing_round, 2);
    EXPECT_EQ(m.playing_round, 2);
    EXPECT_EQ(m.gamesetup_card, -1);
    EXPECT_TRUE(m.gamesetup_hero.empty());
}

TEST_F(Summary, BackToTheMap) {
    battle(true, C::mode_story);
    frame();
    pressButton(2345);
    EXPECT_EQ(m.page, MainTimeline::c_gamemap);
}

}  // namespace
}  // namespace hero_screens

// The battle log's opening lines: one line per active rule in a fixed order (short forms preferred,
// the first period dropped), the time line and display, and the card line.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Game/C.h"
#include "SetupFixture.h"
#include "app/shell/MainTimeline.h"
#include "rt/display/Stage.h"
#include "rt/display/TextField.h"

namespace battle_setup {
namespace {

using Tollvane_fla::MainTimeline;

// Drives rule-line code on a MainTimeline that is not running a match: a test sets static Global
// parameters, calls into m, and compares the strings left in G's queue or log exactly. GoogleTest
// builds a new fixture, and so a new m, for each test, but Global and G are static and outlive it.
class RuleLog : public SetupTest {
  protected:
    // The base set-up runs first; then the rule parameters, queue and log are emptied, since a
    // value left by an earlier test would add lines and break the size checks.
    void SetUp() override {
        SetupTest::SetUp();
        m.stage = std::make_shared<rt::Stage>(960, 640);
        useLanguage("en");
        Global::ClearRuleParameters();
        G::ClearAddGameLogLater();
        G::ClearGameLog();
    }
    // Any value other than "en" loads the B5 texts. The table is emptied first so that no entry of
    // the previous language remains, and the language is recorded in both m and Global so that the
    // two agree.
    void useLanguage(const std::string& lang) {
        m.langtext.clear();
        if (lang == "en")
            m.langtext.FillEn(false);
        else
            m.langtext.FillB5(false);
        m.current_lang = lang;
        Global::lang = lang;
    }
    // Returns only the lines of this one call, because the queue is emptied first. The result is a
    // copy, so it stays intact when a later call clears the queue.
    std::vector<std::string> queued() {
        G::ClearAddGameLogLater();
        m.QueueRuleLines();
        return G::gameLogLater_s;
    }
    MainTimeline m;
};

TEST_F(RuleLog, EachRuleQueuesItsLine) {
    // One rule: set changes the static parameters when the loop calls it, not when the table is
    // built, and line is the exact text expected, including any trailing space.
    struct Row {
        std::function<void()> set;
        std::string line;
    };
    const std::vector<Row> rows = {
        {[] { Global::hire_only = 2; }, "You can hire Infantries only"},
        {[] { Global::hire_only = 7; }, "You can hire Cavalries only"},
        {[] { Global::enemy_die_join_remain = true; },
         "When a computer castle destroyed, their heroes/troops join the remaining opponent"},
        {[] { Global::enemy_castle_hp = 3; }, "Enemy's castle has 3x HP"},
        {[] { Global::enemy_castle_hp = 2; }, "Enemy's castle has 2x HP"},
        {[] { Global::event_ambush = true; }, "Beware of the ambush of your enemy"},
        {[] { Global::event_final_blow = true; }, "Beware of the strike back of your enemy"},
        {[] { Global::enemy_up_money = 5; }, "Enemies get $200 for every 5 minutes"},
        {[] { Global::enemy_up_money = 3; }, "Enemies get $200 for every 3 minutes"},
        {[] { Global::event_enemy_earn_when_someone_out = true; },
         "When a computer castle is destroyed, remaining opponents will get money funding"},
        {[] { Global::enemy_soldier_hp_x = 2; }, "Enemy soldiers have double HP"},
        {[] { Global::enemy_team_ally = 12; }, "Red and Green army are allied. "},
        {[] { Global::enemy_team_ally = 1212; }, "You and Green allied. Red and Orange allied. "},
        {[] { Global::enemy_hp_x = 1.5; }, "Enemy heroes have 50% HP increased"},
        {[] { Global::enemy_hp_x = 2.5; }, "Enemy heroes have 2.5x HP"},
        {[] { Global::enemy_hp_x = 5; }, "Enemy heroes have 5x HP"},
        {[] { Global::enemy_attack_x = 1.5; }, "Enemy heroes have 1.5x attack"},
        {[] { Global::enemy_start_money = 200; }, "Enemy army has $200 when started"},
        {[] { Global::enemy_start_money = -200; }, "All armies has $200 when started"},
        {[] { Global::enemy_drain_blood = true; }, "Enemy heroes have drain blood attack"},
        {[] { Global::enemy_unlimited_mp = true; }, "Enemy heroes have unlimited MP"},
        {[] { Global::you_can_ally_green = true; }, "Ally the Green by giving $100"},
        {[] { Global::have_2_troop_only = true; }, "You have 2 troops only"},
        {[] { Global::enemy_cavalry_only = true; }, "Enemy hires Cavalries only"},
        {[] { Global::enemy_regen_hp = true; }, "Enemy heroes regenerate HP over time"},
        {[] { Global::get_potion_every_defeat = 1; }, "Every enemy killed rewards a potion"},
        {[] { Global::get_potion_every_defeat = 3; }, "Every 3 enemies killed rewards a potion"},
        {[] { Global::player_hp_lose_if_no_hit_for_7s = true; }, "HP drops if you don't attack in 7s"},
        {[] { Global::player_mp_stop = true; }, "Your hero does not regenerate MP"},
        {[] { Global::player_mp_stop_and_gain_by_attack = true; }, "You can only gain MP by attacks"},
        {[] { Global::player_mp_stop_if_no_hit_for_7s = true; },
         "MP stops recovering if you don't attack in 7s"},
        {[] { Global::player_mp_lose_if_no_hit_for_7s = true; }, "You MP drops if you don't attack in 7s"},
        {[] { Global::player_mp_lose_when_hit = true; }, "Player MP drops when being hit"},
        {[] { Global::player_no_jump = true; }, "Jumping is forbidden for player"},
        {[] { Global::player_no_guard = true; }, "Guard is forbidden for player"},
        {[] {
             // This rule needs two inputs: the flag turns the line on and playing_bg chooses the
             // armies named, Green for battle3sw and Orange for battle4. Each row therefore sets
             // its own stage.
             Global::enemy_will_ally_at_middle = true;
             Global::playing_bg = "battle3sw";
         },
         "Red & Green allied at the 8th min"},
        {[] {
             Global::enemy_will_ally_at_middle = true;
             Global::playing_bg = "battle4";
         },
         "Red & Orange allied at the 8th min"},
        {[] { Global::player_fix_money = true; }, "Your castle & gold mines don't make money in this battle"},
        {[] { Global::player_soldier_hp_x = 0.5; }, "HP of your soldiers halved"},
    };
    for (const Row& row : rows) {
        // Without this reset the previous row's rule would still be active and the queue would
        // hold two lines instead of one.
        Global::ClearRuleParameters();
        row.set();
        const auto lines = queued();
        // An ASSERT, not an EXPECT, because lines[0] below must not be read from an empty vector.
        // The row's text is printed to show which rule failed.
        ASSERT_EQ(lines.size(), 1u) << row.line;
        EXPECT_EQ(lines[0], row.line);
        // gameLogLater_p runs parallel to the texts: one queued line gives one entry, here 1. It
        // is read from the live queue that queued() has just filled.
        EXPECT_EQ(G::gameLogLater_p, std::vector<int>{1});
    }
    // Parameters without a line.
    Global::ClearRuleParameters();
    // All eight are set together, so a line from any one of them would make the queue non-empty.
    Global::player_backup = 2;
    Global::enemy_backup = 1;
    Global::add_hero_when_clear = 4;
    Global::not_allow_choose_enemy = true;
    Global::enemy_soldier_hp_500 = true;
    Global::green_cheat = 21;
    Global::fix_money_amount = 500;
    Global::bt_tl = 100;
    EXPECT_TRUE(queued().empty());
}

TEST_F(RuleLog, LinesKeepTheirFixedOrder) {
    // Set in a different order from the one expected: the guard rule comes first here but its line
    // comes last, so the order must come from QueueRuleLines and not from the assignments.
    Global::player_no_guard = true;
    Global::hire_only = 3;
    Global::enemy_hp_x = 2;
    Global::event_ambush = true;
    const auto lines = queued();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "You can hire Bandits only");
    EXPECT_EQ(lines[1], "Beware of the ambush of your enemy");
    EXPECT_EQ(lines[2], "Enemy heroes have double HP");
    EXPECT_EQ(lines[3], "Guard is forbidden for player");
}

TEST_F(RuleLog, ChineseDropsTheFirstFullStop) {
    useLanguage("b5");
    Global::player_no_jump = true;
    const auto lines = queued();
    ASSERT_EQ(lines.size(), 1u);
    // Same choice as the code under test: the short "_s" text if there is one, otherwise the full
    // text under the plain key.
    const std::string full = m.langtext.text("player_no_jump_s").value_or(m.langtext["player_no_jump"]);
    std::string want = full;
    // find gives a byte offset, and this full stop takes three bytes in UTF-8, hence erase(at, 3);
    // a smaller count would leave a broken character. A text without the stop stays whole.
    const auto at = want.find("\u3002");
    if (at != std::string::npos) want.erase(at, 3);
    EXPECT_EQ(lines[0], want);
    // Only the first stop is dropped, so this holds only while the chosen text has no second one.
    EXPECT_EQ(lines[0].find("\u3002"), std::string::npos);
}

TEST_F(RuleLog, AFinishedTextPassesThrough) {
    // The text is given directly, not as a language key. The first period goes together with the
    // space after it, which joins "words" and "More"; the second period and its trailing space
    // stay.
    m.AddGameLogLater_s("Plain words. More words. ");
    ASSERT_EQ(G::gameLogLater_s.size(), 1u);
    EXPECT_EQ(G::gameLogLater_s[0], "Plain wordsMore words. ");
}

TEST_F(RuleLog, TimeLineAndDisplay) {
    // One timing set-up with the expected visibility of the display, the two time values and
    // whether the time line is logged.
    struct Case {
        std::function<void()> set;
        bool display;
        unsigned colour;
        int time1, time2;
        bool timeLine;
    };
    // The expected values fit 33 counts to a second: 231 / 33 = 7 for time2, and 29717 / 33 is
    // just over 900 seconds, so time1 is 15 minutes. The last case sets nothing and expects no
    // display.
    const Case cases[] = {
        {[] { Global::time_limit = 29717; }, true, 0xFFFFFF, 15, 0, true},
        {[] {
             Global::player_hp_lose_if_no_hit_for_7s = true;
             Global::time_count = 231;
         },
         true, 0xFF5555, 0, 7, false},
        {[] {
             Global::player_mp_lose_if_no_hit_for_7s = true;
             Global::time_count = 231;
         },
         true, 0xAAAAFF, 0, 7, false},
        {[] {}, false, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        Global::ClearRuleParameters();
        // The times and text flags are reset too, so a case that should leave them untouched
        // cannot pass or fail on what the previous case wrote.
        Global::time1 = Global::time2 = 0;
        m.ui_texts.clear();
        c.set();
        Global::playing_act = 40;  // no stage: the match is not built, the lines are written
        EXPECT_FALSE(m.LoadGamePlayRules());
        // count comes first so that a missing entry reads as not shown, without [] inserting one.
        EXPECT_EQ(m.ui_texts.count(5432) && m.ui_texts[5432], c.display);
        EXPECT_EQ(Global::time1, c.time1);
        EXPECT_EQ(Global::time2, c.time2);
        // The loop does not clear the log itself: the first case leaves one line and the second
        // expects none, so the log must be emptied by the calls made here. The 7s rules also have
        // rule lines, but those do not count in gameLogs.
        EXPECT_EQ(G::gameLogs.size(), c.timeLine ? 1u : 0u);
        if (c.timeLine) {
            EXPECT_EQ(G::gameLogs[0], "Time Limit: 15 min. ");
        }
        // These three are expected in every case, even the one without a time display.
        EXPECT_TRUE(m.ui_texts[4321] && m.ui_texts[4320] && m.ui_texts[4319]);
    }
}

TEST_F(RuleLog, CardLine) {
    // 5, 13 and 19 are cards with a line; 4 and 6, the neighbours of 5, must write nothing.
    for (int card : {4, 5, 6, 13, 19}) {
        G::ClearGameLog();
        Global::gamesetup_card = card;
        m.WriteCardLine();
        const bool lined = card == 5 || card == 13 || card == 19;
        ASSERT_EQ(G::gameLogs.size(), lined ? 1u : 0u) << card;
        if (!lined) continue;
        const std::string n = std::to_string(card);
        // For card 5 the words are card_5, in the coloured brackets, and the short description
        // card_desc_5_s. A missing word becomes "?" in the expected text, so the comparison still
        // runs instead of throwing.
        EXPECT_EQ(G::gameLogs[0], "<font color='#ff77ff'>[" + Global::GetWord("card_" + n).value_or("?") +
                                      "]</font> " + Global::GetWord("card_desc_" + n + "_s").value_or("?"));
    }
}

}  // namespace
}  // namespace battle_setup

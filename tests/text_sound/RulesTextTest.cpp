// The stage rules text of the set-up screen: the mode's rule text and one sentence per active rule.
#include <functional>

#include "Game/C.h"
#include "TextSoundFixture.h"
#include "app/shell/MainTimeline.h"

using Data::Global;
using Game::C;
using Tollvane_fla::MainTimeline;

namespace {

// Each test sets the playing fields of a MainTimeline and the rule values in Global, then compares
// the whole result of GenRulesText(). Comparing the full string also fixes the order of the
// sentences, the spaces between them and the singular and plural forms. Rule values are static, so
// they carry over from one call to the next until Global::init() clears them.
class RulesTextTest : public TextSoundTest {};

struct Scenario {
    const char* name;
    const char* lang;
    int act;
    int mode;  // the screen's and Global's playing mode
    // The background's name decides the number of armies in the text: "battle3m2g" gives 3,
    // "battle2s" gives 2 and "battle4g" gives 4.
    const char* bg;
    // Sets the scenario's rules in Global. It runs last before the text is made, so Global::init()
    // can't wipe its values.
    std::function<void()> rules;
    std::string expected;  // with the texts written out
};

TEST_F(RulesTextTest, Scenarios) {
    // Whether the mode text comes first depends on act, mode and rule. A duel shows it in act 0
    // but not in act 1, and a team fight in act 2 shows it before the castle rule but drops it
    // before the longer HP rule. Time limits are stored at 1980 units to the minute: 5940 reads as
    // 3 min and 39600 as 20 min.
    const Scenario scenarios[] = {
        {"mission without rules", "en", 1, C::mode_mission, "story01", [] {},
         "Defeat every enemy to complete the mission. "},
        {"duel in act 1 with double enemy HP", "en", 1, C::mode_duel, "story01",
         [] { Global::enemy_hp_x = 2; }, "Enemy hero has double HP. "},
        {"duel in act 0 keeps the mode text", "en", 0, C::mode_duel, "story01",
         [] { Global::enemy_hp_x = 2; }, "Defeat every enemy hero to win. Enemy hero has double HP. "},
        {"three armies with an ambush", "en", 1, C::mode_battle, "battle3m2g",
         [] { Global::event_ambush = true; }, "A battle of 3 armies. Beware: your enemy will ambush you. "},
        {"army battle in act 0", "en", 0, C::mode_battle, "battle2s",
         [] {
             // The three values give two sentences: 5 is printed as the name of the troop, and the
             // fixed money puts its amount, $500, into a sentence of its own.
             Global::hire_only = 5;
             Global::player_fix_money = true;
             Global::fix_money_amount = 500;
         },
         "A battle of 2 armies. Destroy the enemy castles to win. Your castle and gold mines earn money to "
         "hire "
         "troops. You can hire Archers only. You have $500 only: your castle and gold mines make no money. "},
        {"time limit in English", "en", 0, C::mode_mission, "story01", [] { Global::time_limit = 5940; },
         "Defeat every enemy to complete the mission. Time Limit: 3 min. "},
        {"time limit in Chinese", "b5", 1, C::mode_mission, "story01", [] { Global::time_limit = 5940; },
         "擊倒所有敵人便可完成任務。戰鬥時限 3分鐘。"},
        {"army time limit", "en", 1, C::mode_mission, "story01", [] { Global::bt_tl = 39600; },
         "Defeat every enemy to complete the mission. Time Limit: 20 min. "},
        {"one backup of two heroes", "en", 1, C::mode_mission, "story01",
         [] {
             // The heroes on the field are the total less the backups, 2 − 1 = 1, so both halves
             // use the singular.
             Global::player_backup = 1;
             Global::playing_hero_no = 2;
         },
         "Defeat every enemy to complete the mission. You have 1 hero on field, 1 hero backup. "},
        {"two backups of five heroes", "en", 1, C::mode_mission, "story01",
         [] {
             // Here 5 − 2 = 3 on the field and 2 in reserve, so both halves use the plural.
             Global::player_backup = 2;
             Global::playing_hero_no = 5;
         },
         "Defeat every enemy to complete the mission. You have 3 heroes on field, 2 heroes backup. "},
        {"team fight in act 2, short rule", "en", 2, C::mode_vs, "story01",
         [] { Global::enemy_castle_hp = 2; }, "The last team standing wins. Enemy's castle has 2x HP. "},
        {"team fight in act 2, long rule", "en", 2, C::mode_vs, "story01", [] { Global::enemy_hp_x = 1.5; },
         "Enemy heroes have 50% HP increased. "},
        {"team fight in act 3", "en", 3, C::mode_vs, "story01", [] { Global::enemy_castle_hp = 2; },
         "Enemy's castle has 2x HP. "},
        {"tournament keeps the mode text", "en", 2, C::mode_tournament, "story01",
         [] { Global::enemy_hp_x = 3; },
         "Defeat your opponents one after another. Enemy heroes have 3x HP. "},
        {"alliances and money in the army's order", "en", 2, C::mode_battle, "battle4g",
         [] {
             Global::enemy_team_ally = 1212;
             // The negative amount gives the sentence about all armies, and it is printed without
             // its sign: -200 becomes $200.
             Global::enemy_start_money = -200;
             Global::enemy_will_ally_at_middle = true;
             Global::not_allow_choose_enemy = true;
         },
         "A battle of 4 armies. You and Green allied. Red and Orange allied. All armies has $200 when "
         "started. Red "
         "and Orange army will ally at the 8th minute. You cannot choose the heroes of the enemy armies. "},
        {"a hero for clearing, in Chinese", "b5", 1, C::mode_duel, "story01",
         [] {
             // The reward for clearing is set first but printed last: the order comes from
             // GenRulesText(), not from the assignments.
             Global::add_hero_when_clear = 4;
             Global::get_potion_every_defeat = 2;
         },
         "每擊倒兩名敵人可獲得一瓶藥水。破關可獲得一名4星英雄。"},
        {"player rules in order", "en", 1, C::mode_mission, "story01",
         [] {
             // The assignments run in exactly the reverse of the expected order. The 5 and the 3
             // are printed as the minutes between two raises.
             Global::player_no_guard = true;
             Global::player_mp_stop = true;
             Global::enemy_up_money = 5;
             Global::enemy_up_ad = 3;
         },
         "Defeat every enemy to complete the mission. Enemy army's Attack/Defense +10% for every 3 minutes. "
         "Enemies get $200 for every 5 minutes. Your hero does not regenerate MP. Guard is forbidden for "
         "player. "},
    };
    for (const Scenario& s : scenarios) {
        SCOPED_TRACE(s.name);
        // Clears the rules of the scenario before. It has to precede SetLang(), which writes the
        // word table's language into Global.
        Global::init();
        MainTimeline mt;
        mt.SetLang(s.lang);
        mt.playing_act = s.act;
        mt.playing_mode = s.mode;
        // The mode is held both by the screen and by Global, and the two must agree.
        Global::playing_mode = s.mode;
        Global::playing_bg = s.bg;
        s.rules();
        EXPECT_EQ(mt.GenRulesText(), s.expected);
    }
}

TEST_F(RulesTextTest, EnemyBackupsCountTheStagesEnemies) {
    // A mission stage with at least two enemy heroes.
    int act = -1, round = -1;
    std::size_t n = 0;
    // The condition on act ends the outer loop after a hit, as the break below leaves only the
    // inner one.
    for (std::size_t a = 0; a < Global::stage_setting.size() && act < 0; ++a) {
        const auto& modes = Global::stage_setting[a];
        // An act whose list is too short to have missions is skipped, or the index on the next
        // line would run past its end.
        if (modes.size() <= static_cast<std::size_t>(C::mode_mission)) continue;
        const auto& rounds = modes[C::mode_mission];
        for (std::size_t r = 0; r < rounds.size(); ++r) {
            // Three ids are needed so that at least one enemy is left on the field when two are
            // backups.
            if (rounds[r].has(5) && rounds[r].enemy_ids.size() >= 3) {
                act = static_cast<int>(a);
                round = static_cast<int>(r);
                n = rounds[r].enemy_ids.size();
                break;
            }
        }
    }
    // Without a matching stage act and round would still be -1 and n would be 0, so the test stops
    // here.
    ASSERT_GE(act, 0);
    MainTimeline mt;
    mt.SetLang("en");
    mt.playing_act = act;
    mt.playing_mode = C::mode_mission;
    mt.playing_round = round;
    Global::playing_mode = C::mode_mission;
    for (int backups : {1, 2}) {
        Global::enemy_backup = backups;
        // With three enemies and two backups this expects "1 on field, 2 backups. ". Only the word
        // for the backups changes with the number.
        EXPECT_EQ(mt.GenRulesText(), mt.langtext["rule2"] + "Enemy heroes: " + std::to_string(n - backups) +
                                         " on field, " + std::to_string(backups) +
                                         (backups >= 2 ? " backups. " : " backup. "));
    }
    // A stage the table does not have counts no enemies rather than reading past the table.
    mt.playing_round = 999;
    // No enemies less one backup gives the -1 in the text.
    Global::enemy_backup = 1;
    EXPECT_EQ(mt.GenRulesText(), mt.langtext["rule2"] + "Enemy heroes: -1 on field, 1 backup. ");
}

// GenRulesText() also leaves a count in tempi. It is called here for that effect alone, with no
// backup rule set by the test, and the text it returns is not looked at.
TEST_F(RulesTextTest, ThePlayerCountIsKeptEvenWithoutTheRule) {
    MainTimeline mt;
    mt.SetLang("en");
    mt.playing_mode = C::mode_mission;
    Global::playing_hero_no = 3;
    mt.GenRulesText();
    EXPECT_EQ(mt.tempi, 4);  // 3 − (−1)
}

}  // namespace

// MainTimeline: the opening lines of the battle log (time limit, active stage rules, the card in use)
// and the rest of loading state 5, which builds the match.
#include <cmath>
#include <string>

#include "Data/G.h"
#include "Data/GamePlay.h"
#include "Data/Global.h"
#include "Game/C.h"
#include "Game/world/World.h"
#include "app/shell/MainTimeline.h"
#include "rt/display/Stage.h"
#include "rt/display/StageQuality.h"
#include "rt/display/TextField.h"

namespace Tollvane_fla {

namespace {

using Data::G;
using Data::Global;

// Removes the first occurrence of mark from text.
void dropFirst(std::string& text, const std::string& mark) {
    const auto at = text.find(mark);
    if (at != std::string::npos) text.erase(at, mark.size());
}

std::string numberText(double v) {
    // Whole values are written without a fraction, as the language keys expect ("enemy_hp_x2").
    if (v == std::floor(v)) return std::to_string(static_cast<long long>(v));
    std::string s = std::to_string(v);
    while (!s.empty() && s.back() == '0') s.pop_back();
    return s;
}

}  // namespace

namespace {

// The short form of a screen text ("<key>_s"), else the text itself, else the key.
std::string shortText(const LangText& langtext, const std::string& key) {
    if (auto s = langtext.text(key + "_s")) return *s;
    if (auto t = langtext.text(key)) return *t;
    // Finished text may be passed in place of a key, as QueueRuleLines does for the hire rule. It
    // matches no entry and comes back unchanged.
    return key;
}

}  // namespace

// Queues a rule line without its first full stop. The English mark includes the space after it, so
// a stop that ends the text stays. The text is left in the member temps, which the next call
// overwrites.
void MainTimeline::AddGameLogLater_s(const std::string& key) {
    temps = shortText(langtext, key);
    dropFirst(temps, current_lang == "en" ? ". " : "\u3002");
    G::AddGameLogLater(temps, 1);
}

void MainTimeline::AddGameLogLater_s_with_dot(const std::string& key) {
    temps = shortText(langtext, key);
    G::AddGameLogLater(temps, 1);
}

// Prepares the log, the clock and the opening lines, then has GamePlay::Init build the match.
// loading_state moves on to 6 only when that succeeds; on failure the method returns false with
// the money and log state below untouched.
bool MainTimeline::LoadGamePlayRules() {
    if (stage) stage->quality = rt::StageQuality::HIGH;
    G::ClearGameLog();

    MakeLogFields();
    const double W = stageW;

    time1 = time2 = 0;
    Global::cardtime1 = Global::cardtime2 = 0;
    cardtime1 = 0;
    cardtime2 = -1;

    // These rules need the clock even on a stage without a time limit; it then starts from
    // time_count instead.
    const bool noHitRule = Global::player_hp_lose_if_no_hit_for_7s ||
                           Global::player_mp_stop_if_no_hit_for_7s || Global::player_mp_lose_if_no_hit_for_7s;
    if (Global::time_limit > 0 || noHitRule) {
        // A time limit takes precedence over the no-hit rules, so the clock is white when both
        // apply. Without a limit, the rule that costs hp decides the colour before the two mp
        // rules.
        const unsigned colour = Global::time_limit > 0                    ? 0xFFFFFF
                                : Global::player_hp_lose_if_no_hit_for_7s ? 0xFF5555
                                                                          : 0xAAAAFF;
        ShowUIText(5432, "99:99", colour, W * 0.4, 0, W * 0.2, W / 1.777 * 0.1, "c");
        const int n = Global::time_limit > 0 ? Global::time_limit : Global::time_count;
        // Splits n into whole parts of 1980 and the remainder into parts of 33, so time2 stays
        // within 0 to 59 for a non-negative n. For n = 4000, time1 is 2, the remainder is 40 and
        // time2 is 1.
        Global::time1 = static_cast<int>(std::floor(n / 1980.0));
        Global::time2 = static_cast<int>(std::floor((n - Global::time1 * 1980) / 33.0));
        if (ui_texts[5432]) ui_texts[5432]->setText("");
    }

    WriteOpeningLines();

    // Without a stage object the timeline's own stageW and stageH stand in for its size.
    const bool built = Data::GamePlay::Init(stage ? stage->stageWidth() : stageW,
                                            stage ? stage->stageHeight() : stageH, stage);
    if (!built) return false;

    loading_state = 6;
    lasttime = 0;
    lastmoneystr.assign(4, std::string());
    lastmoneyint.assign(4, 0);
    moneyalign.assign(4, 0);
    // A 1 marks an army whose money text stands at the right edge. The entries must agree with the
    // right flags of MoneyTextPlaces, index 0 being slot 4310: with three armies and
    // battle3ArmyOrder 1, slot 4310 is the one on the right, hence {1, 0, 0, 0}.
    switch (Global::battleTeamNo) {
        case 2:
            moneyalign = {0, 1, 0, 0};
            break;
        case 3:
            moneyalign =
                Global::battle3ArmyOrder == 1 ? std::vector<int>{1, 0, 0, 0} : std::vector<int>{0, 1, 0, 0};
            break;
        case 4:
            moneyalign = {0, 1, 0, 1};
            break;
        default:
            break;
    }
    lastbackupstr.clear();
    lastbattlestr.clear();
    const double logY = ui_texts[4321] ? ui_texts[4321]->y() : 0;
    // PlaceCardLine adds the two heights reset below to this base when it moves the log, so all
    // three have to be set before it runs.
    textlog_y = static_cast<int>(logY + Game::World::mapBottom);
    text4319_h = text4320_h = 0;
    if (!run_on_Mac && stage) stage->quality = rt::StageQuality::LOW;
    return true;
}

void MainTimeline::MakeLogFields() {
    // Sized by a sample line of the screen language, in its font.
    const double W = stageW;
    const double S = (stageW + stageH) / 2.0;
    const double f = current_lang == "b5" ? 0.05 : 0.045;
    const std::string sample =
        current_lang == "b5" ? "\u963F\u723E\u5FB7\u88AB\u64CA\u6557\uFF0C\u963F\u723E\u5FB7\u51FA\u5834"
                             : "Aldric is beaten. Aldric comes in.";
    for (int slot : {4321, 4320}) {
        ShowUIText(slot, sample, 0xFFFFFF, 0, 0, W * 0.5, S * f * 0.66, "l");
        if (ui_texts[slot]) ui_texts[slot]->setText("");
    }
    // Slot 4319 exists only outside army battles.
    if (Global::playing_mode != Game::C::mode_battle) {
        ShowUIText(4319, sample, 0xFFFFFF, 0, 0, W * 0.5, S * f * 0.72, "l");
        if (ui_texts[4319]) ui_texts[4319]->setText("");
    }
}

// The time limit and the card line go straight into the log, while the stage rules are queued for
// later. The queue has to be emptied before QueueRuleLines fills it, or the new rules would be
// lost with the old entries. Minutes are rounded down: a limit of 5000 gives 2.
void MainTimeline::WriteOpeningLines() {
    if (Global::time_limit > 0)
        G::AddGameLog(langtext["time_limit"] +
                          std::to_string(static_cast<int>(std::floor(Global::time_limit / 33.0 / 60.0))) +
                          langtext["time_limit2"],
                      1);
    G::ClearAddGameLogLater();
    QueueRuleLines();
    WriteCardLine();
}

// Queues one line per active stage rule, in the order of the tests. For hire_only, enemy_team_ally
// and get_potion_every_defeat zero is a valid rule and a negative value means none; enemy_up_ad
// and enemy_up_money must be above zero.
void MainTimeline::QueueRuleLines() {
    if (Global::hire_only >= 0)
        AddGameLogLater_s(langtext["hire_only"] + langtext["hire_only" + std::to_string(Global::hire_only)]);
    if (Global::enemy_die_join_remain) AddGameLogLater_s("enemy_die_join_remain");
    if (Global::enemy_castle_hp == 3) AddGameLogLater_s("enemy_castle_hp3");
    if (Global::enemy_castle_hp == 2) AddGameLogLater_s("enemy_castle_hp2");
    if (Global::event_ambush) AddGameLogLater_s("event_ambush");
    if (Global::event_final_blow) AddGameLogLater_s("event_final_blow");
    if (Global::enemy_up_ad > 0) AddGameLogLater_s("enemy_up_ad" + std::to_string(Global::enemy_up_ad));
    if (Global::enemy_up_money > 0)
        AddGameLogLater_s("enemy_up_money" + std::to_string(Global::enemy_up_money));
    if (Global::event_enemy_earn_when_someone_out) AddGameLogLater_s("event_enemy_earn_when_someone_out");
    // Announced although no stage rule sets it: a stage may yet be given the rule.
    if (Global::enemy_soldier_hp_x == 2) AddGameLogLater_s("enemy_soldier_hp_x2");
    // This text keeps its full stops, unlike the other rule lines.
    if (Global::enemy_team_ally >= 0)
        AddGameLogLater_s_with_dot("enemy_team_ally" + std::to_string(Global::enemy_team_ally));
    // Only these factors are announced; any other value of enemy_hp_x adds no line. All six are
    // exact in binary, so comparing with == is sound. The keys keep the decimal point, as in
    // "enemy_hp_x2.5", whereas the attack key below is written "x15".
    for (double x : {1.5, 2.0, 2.5, 3.0, 4.0, 5.0})
        if (Global::enemy_hp_x == x) AddGameLogLater_s("enemy_hp_x" + numberText(x));
    if (Global::enemy_attack_x == 1.5) AddGameLogLater_s("enemy_attack_x15");
    if (Global::enemy_start_money == 200) AddGameLogLater_s("enemy_start_money_200");
    // The negative amount has a key of its own wording, "enemy_all_money_200", not one built from
    // the number.
    if (Global::enemy_start_money == -200) AddGameLogLater_s("enemy_all_money_200");
    if (Global::enemy_drain_blood) AddGameLogLater_s("enemy_drain_blood");
    if (Global::enemy_unlimited_mp) AddGameLogLater_s("enemy_unlimited_mp");
    if (Global::you_can_ally_green) AddGameLogLater_s("you_can_ally_green");
    if (Global::have_2_troop_only) AddGameLogLater_s("have_2_troop_only");
    if (Global::enemy_cavalry_only) AddGameLogLater_s("enemy_cavalry_only");
    if (Global::enemy_regen_hp) AddGameLogLater_s("enemy_regen_hp");
    if (Global::get_potion_every_defeat >= 0)
        AddGameLogLater_s("get_potion_every_defeat" + std::to_string(Global::get_potion_every_defeat));
    if (Global::player_hp_lose_if_no_hit_for_7s) AddGameLogLater_s("player_hp_lose_if_no_hit_for_7s");
    if (Global::player_mp_stop) AddGameLogLater_s("player_mp_stop");
    if (Global::player_mp_stop_and_gain_by_attack) AddGameLogLater_s("player_mp_stop_and_gain_by_attack");
    if (Global::player_mp_stop_if_no_hit_for_7s) AddGameLogLater_s("player_mp_stop_if_no_hit_for_7s");
    if (Global::player_mp_lose_if_no_hit_for_7s) AddGameLogLater_s("player_mp_lose_if_no_hit_for_7s");
    if (Global::player_mp_lose_when_hit) AddGameLogLater_s("player_mp_lose_when_hit");
    if (Global::player_no_jump) AddGameLogLater_s("player_no_jump");
    if (Global::player_no_guard) AddGameLogLater_s("player_no_guard");
    if (Global::enemy_will_ally_at_middle) {
        // The same split by background name as in RuleNotices; the log line and the notice should
        // stay in agreement.
        if (Global::playing_bg.rfind("battle3", 0) == 0)
            AddGameLogLater_s("enemy_will_ally_at_middle");
        else
            AddGameLogLater_s("enemy_will_ally_at_middle4");
    }
    if (Global::player_fix_money) AddGameLogLater_s("player_fix_money");
    // Announced although no stage rule sets it (see above).
    if (Global::player_soldier_hp_x == 0.5) AddGameLogLater_s("player_soldier_hp_x0.5");
}

// Writes a line for these five cards only; with any other card in use the log says nothing. A
// language entry that is missing shows up as the word "null". Card 5, for example, reads "card_5"
// for its name and "card_desc_5_s" for its description.
void MainTimeline::WriteCardLine() {
    const int card = Global::gamesetup_card;
    if (card != Game::C::card_5 && card != Game::C::card_13 && card != Game::C::card_14 &&
        card != Game::C::card_15 && card != Game::C::card_19)
        return;
    const std::string n = std::to_string(card);
    auto word = [](const std::string& key) { return Global::GetWord(key).value_or("null"); };
    G::AddGameLog(word("fontcard") + word("card_" + n) + "]</font> " + word("card_desc_" + n + "_s"), 1);
}

}  // namespace Tollvane_fla

// MainTimeline: the stage rules text of the set-up screen.
#include <cmath>

#include "Data/Global.h"
#include "Game/C.h"
#include "app/shell/MainTimeline.h"
#include "rt/text/Utf8.h"

namespace Tollvane_fla {

namespace {

using Data::Global;
using Game::C;

// Rounds down, so part of a unit is dropped: a limit of 6500 divided by 33 and 60 is 3.28 and
// reads 3.
std::string Num(double v) {
    return std::to_string(static_cast<long long>(std::floor(v)));
}

// The search resumes after the inserted text, so a replacement that contains the searched text
// isn't replaced again. The searched text must not be empty.
void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}

// Enemy heroes of the stage being prepared; none when the indices name no stage.
std::size_t EnemyHeroCount(int act, int mode, int round) {
    const auto& acts = Global::stage_setting;
    if (act < 0 || act >= static_cast<int>(acts.size())) return 0;
    const auto& modes = acts[static_cast<std::size_t>(act)];
    if (mode < 0 || mode >= static_cast<int>(modes.size())) return 0;
    const auto& rounds = modes[static_cast<std::size_t>(mode)];
    if (round < 0 || round >= static_cast<int>(rounds.size())) return 0;
    const auto& entry = rounds[static_cast<std::size_t>(round)];
    // The indices are checked level by level before use, and an entry without field 5 counts no
    // enemies.
    return entry.has(5) ? entry.enemy_ids.size() : 0;
}

}  // namespace

// Gathers two texts: m describes the mode, and r collects the wording of the rules in force. The
// lower part then decides whether m, r or both are returned. It also overwrites the shared member
// tempi.
std::string MainTimeline::GenRulesText() {
    const LangText& t = langtext;
    std::string m = t["rule" + std::to_string(playing_mode)];
    std::string r;

    // A negative value stands for no limit here, while 0 counts as one. The second limit is tested
    // on its own, so both lines can appear together.
    if (Global::time_limit >= 0)
        r += t["time_limit"] + Num(Global::time_limit / 33.0 / 60.0) + t["time_limit2"];
    if (Global::bt_tl != Global::bt_tl0)
        r += t["time_limit"] + Num(Global::bt_tl / 33.0 / 60.0) + t["time_limit2"];
    if (Global::hire_only >= 0) r += t["hire_only"] + t["hire_only" + std::to_string(Global::hire_only)];
    if (Global::enemy_die_join_remain) r += t["enemy_die_join_remain"];
    if (Global::enemy_castle_hp == 3)
        r += t["enemy_castle_hp3"];
    else if (Global::enemy_castle_hp == 2)
        r += t["enemy_castle_hp2"];
    if (Global::event_ambush) r += t["event_ambush"];
    if (Global::event_final_blow) r += t["event_final_blow"];
    if (Global::enemy_up_ad >= 1) r += t["enemy_up_ad" + std::to_string(Global::enemy_up_ad)];
    if (Global::enemy_up_money >= 1) r += t["enemy_up_money" + std::to_string(Global::enemy_up_money)];
    if (Global::event_enemy_earn_when_someone_out) r += t["event_enemy_earn_when_someone_out"];
    if (Global::enemy_soldier_hp_x == 2) r += t["enemy_soldier_hp_x2"];
    if (Global::enemy_backup >= 1) {
        // The count is made signed before subtracting. Five enemies with two back-ups read as 3
        // and 2.
        const long long n = static_cast<long long>(EnemyHeroCount(playing_act, playing_mode, playing_round));
        r += t["enemy_backup"] + std::to_string(n - Global::enemy_backup) + t["enemy_backup2"] +
             std::to_string(Global::enemy_backup) +
             t[Global::enemy_backup >= 2 ? "enemy_backup3" : "enemy_backup4"];
    }
    // With three hero slots and one back-up, tempi is 2, which picks player_backup4 after the 2
    // and player_backup2 after the single back-up.
    tempi = Global::playing_hero_no - Global::player_backup;
    if (Global::player_backup >= 1) {
        r += t["player_backup"] + std::to_string(tempi) +
             t[tempi == 1 ? "player_backup3" : "player_backup4"] + std::to_string(Global::player_backup) +
             t[Global::player_backup >= 2 ? "player_backup1" : "player_backup2"];
    }
    if (Global::enemy_team_ally >= 0) r += t["enemy_team_ally" + std::to_string(Global::enemy_team_ally)];
    const double hp = Global::enemy_hp_x;
    // Exact comparison works because these factors have exact binary values; a factor outside the
    // list, such as 1.2, adds no line.
    if (hp == 1.5)
        r += t["enemy_hp_x1.5"];
    else if (hp == 2)
        r += t["enemy_hp_x2"];
    else if (hp == 2.5)
        r += t["enemy_hp_x2.5"];
    else if (hp == 3)
        r += t["enemy_hp_x3"];
    else if (hp == 4)
        r += t["enemy_hp_x4"];
    else if (hp == 5)
        r += t["enemy_hp_x5"];
    if (Global::enemy_attack_x == 1.5) r += t["enemy_attack_x15"];
    if (Global::enemy_start_money == 200)
        r += t["enemy_start_money_200"];
    else if (Global::enemy_start_money == -200)
        r += t["enemy_all_money_200"];
    if (Global::enemy_drain_blood) r += t["enemy_drain_blood"];
    if (Global::enemy_unlimited_mp) r += t["enemy_unlimited_mp"];
    if (Global::you_can_ally_green) r += t["you_can_ally_green"];
    if (Global::have_2_troop_only) r += t["have_2_troop_only"];
    if (Global::enemy_cavalry_only) r += t["enemy_cavalry_only"];
    if (Global::enemy_regen_hp) r += t["enemy_regen_hp"];
    if (Global::get_potion_every_defeat >= 0)
        r += t["get_potion_every_defeat" + std::to_string(Global::get_potion_every_defeat)];
    if (Global::player_hp_lose_if_no_hit_for_7s) r += t["player_hp_lose_if_no_hit_for_7s"];
    if (Global::player_mp_stop) r += t["player_mp_stop"];
    if (Global::player_mp_stop_and_gain_by_attack) r += t["player_mp_stop_and_gain_by_attack"];
    if (Global::player_mp_stop_if_no_hit_for_7s) r += t["player_mp_stop_if_no_hit_for_7s"];
    if (Global::player_mp_lose_if_no_hit_for_7s) r += t["player_mp_lose_if_no_hit_for_7s"];
    if (Global::player_mp_lose_when_hit) r += t["player_mp_lose_when_hit"];
    if (Global::player_no_jump) r += t["player_no_jump"];
    if (Global::player_no_guard) r += t["player_no_guard"];
    // The first seven characters are enough to tell the battle kinds apart, such as battle3; a
    // shorter name is taken whole.
    const std::string armies = Global::playing_bg.substr(0, 7);
    if (Global::enemy_will_ally_at_middle)
        r += t[armies == "battle3" ? "enemy_will_ally_at_middle" : "enemy_will_ally_at_middle4"];
    if (Global::player_fix_money) r += t["player_fix_money_" + std::to_string(Global::fix_money_amount)];
    if (Global::player_soldier_hp_x == 0.5) r += t["player_soldier_hp_x0.5"];
    if (Global::add_hero_when_clear >= 0)
        r += t["add_hero_when_clear"] + std::to_string(Global::add_hero_when_clear) +
             t["add_hero_when_clear2"];
    if (Global::not_allow_choose_enemy)
        r += t[Global::playing_mode == C::mode_battle ? "not_allow_choose_enemy_battle"
                                                      : "not_allow_choose_enemy"];

    // One hero in an English duel.
    if (current_lang == "en" && playing_mode == C::mode_duel) {
        // The longer phrase has to go first: replacing "heroes" on its own beforehand would leave
        // "hero have". The mode text in m is left untouched.
        ReplaceAll(r, "heroes have", "hero has");
        ReplaceAll(r, "heroes", "hero");
    }

    const bool keepsModeText = playing_mode == C::mode_mission || playing_mode == C::mode_training ||
                               playing_mode == C::mode_story || playing_mode == C::mode_tournament;
    // Once there are rule lines, a mode outside the four above drops its general text from act 1
    // on, or from act 3 on in mode_vs. With an empty r, m stays, so the mode text still shows.
    if (!keepsModeText && !r.empty() && playing_act > 0 && (playing_mode != C::mode_vs || playing_act > 2))
        m.clear();

    // Comes after the clearing so the army line survives it: a battle in act 1 with rules shows
    // the army line followed by the rules.
    if (Global::playing_mode == C::mode_battle && !r.empty()) {
        if (armies == "battle2")
            m = t["battle_2_armies"] + m;
        else if (armies == "battle3")
            m = t["battle_3_armies"] + m;
        else if (armies == "battle4")
            m = t["battle_4_armies"] + m;
    }

    const bool ruleLinesAlone = playing_mode != C::mode_tournament && playing_mode != C::mode_mission &&
                                playing_mode != C::mode_battle && playing_act > 0;
    // Lengths are counted in characters, not bytes, so languages with multi-byte letters are
    // judged alike. With r at 60 characters and m at 40, r is shown alone; with r at 30, m is put
    // in front.
    if (ruleLinesAlone && rt::Utf8::length(r) > rt::Utf8::length(m)) return r;
    return m + r;
}

}  // namespace Tollvane_fla

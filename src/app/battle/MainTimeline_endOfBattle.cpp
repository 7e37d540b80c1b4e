// MainTimeline: the end of a battle. On the update on which the world has settled the result and
// waited it out, the outcome reaches the player's profile: play time and the win, loss and training
// counters, the difficulty adjustment, the stages, modes and acts the win opens, the reward cards and
// hero, the training reminder, the pop-ups and the world map's next choice. Every change goes into the
// save store as it is made, and the whole result reaches the disk in one flush at its end (a stop
// between two flushes would keep a win without the stage it cleared); the update then switches to
// the summary page.
#include <optional>
#include <string>

#include "Data/GamePlay.h"
#include "Data/Global.h"
#include "Game/C.h"
#include "Game/world/World.h"
#include "app/shell/MainTimeline.h"
#include "rt/device/Notifications.h"
#include "rt/system/Clock.h"
#include "rt/system/Date.h"
#include "rt/system/Log.h"

namespace Tollvane_fla {

using Data::Global;
using Game::C;

namespace {

// Progress of a mode in an act; none for an act or mode the table does not hold.
std::optional<int> progressAt(int act, int mode) {
    if (act < 0 || mode < 0 || static_cast<std::size_t>(act) >= Global::stages.size()) return std::nullopt;
    const auto& modes = Global::stages[static_cast<std::size_t>(act)];
    if (static_cast<std::size_t>(mode) >= modes.size()) return std::nullopt;
    return modes[static_cast<std::size_t>(mode)];
}

void setProgress(int act, int mode, int value) {
    if (progressAt(act, mode))
        Global::stages[static_cast<std::size_t>(act)][static_cast<std::size_t>(mode)] = value;
}

// The modes of an act in the campaign table (empty for an act it does not hold).
const std::vector<std::vector<Data::StageEntry>>& actModes(int act) {
    static const std::vector<std::vector<Data::StageEntry>> none;
    if (act < 0 || static_cast<std::size_t>(act) >= Global::stage_setting.size()) return none;
    return Global::stage_setting[static_cast<std::size_t>(act)];
}

int stageCount(int act, int mode) {
    const auto& modes = actModes(act);
    if (mode < 0 || static_cast<std::size_t>(mode) >= modes.size()) return 0;
    return static_cast<int>(modes[static_cast<std::size_t>(mode)].size());
}

}  // namespace

void MainTimeline::GamePlayEndOfBattle() {
    const Game::World* world = Data::GamePlay::world.get();
    const int clock = world ? world->clock : 0;
    const bool won = world && world->winTeam == 0;
    const int act = Global::playing_act, mode = Global::playing_mode, stage = Global::playing_round;
    const int lastAct = gamemap_max_act_no - 1;
    bool saved = true;
    auto keep = [&saved](bool ok) { saved = saved && ok; };
    Global::StoreBatch batch;

    // 1 and 2: reset and the summary's title.
    stage_unlocked = false;
    bool firstClear = false;
    const bool noStageNumber =
        mode == C::mode_tournament || mode == C::mode_training || mode == C::mode_story;
    temps2 = langtext["act" + std::to_string(playing_act + 1)] + ": " +
             langtext["playingmode" + std::to_string(playing_mode)] + " " +
             (noStageNumber ? std::string() : std::to_string(playing_round + 1)) + " (" +
             langtext["level_s1"] + Global::LevelString(gamemap_i, icon_chosen, icon_stage_chosen) +
             langtext["level_s2"] + ")";

    // 3 and 4: play time; the frontier is the furthest act, or every act once the last is reached.
    keep(Global::Add_Total_min(clock, so));
    const bool frontier = act == Global::act_reached || Global::act_reached == lastAct;

    auto drawCard = [this](std::size_t index) {
        if (getcard_card_id.size() <= index) getcard_card_id.resize(index + 1);
        getcard_card_id[index] = Global::GetACard(so);
    };

    if (!won) {
        // A battle of another mode than the duel that ends in its first 495 ticks is not counted.
        if (clock > 495 || mode == C::mode_duel) keep(Global::Lose_add_one(so));
        if (frontier) {
            double step = 0.25, floorAdj = -3;
            if (act <= 2)
                step = 0.4, floorAdj = -5;
            else if (act == 3)
                step = 0.35, floorAdj = -4;
            else if (act == 4)
                step = 0.3, floorAdj = -3.6;
            else if (act == 5)
                step = 0.3, floorAdj = -3.3;
            if (Global::lv_adjust - step < floorAdj) step = Global::lv_adjust - floorAdj;
            Global::lv_adjust -= step;
            Global::lv_last_adjust += step;
            keep(Global::SaveStageLevelAdjust(so));
        }
    } else {
        // 6: a won battle.
        if (frontier) {
            const double step = Global::lv_last_adjust == 0 ? 0.1 : 0.05;
            Global::lv_adjust += step;
            Global::lv_last_adjust -= step;
            if (Global::lv_last_adjust < 0) Global::lv_last_adjust = 0;
            if (Global::lv_adjust > 0) Global::lv_adjust = 0;
            keep(Global::SaveStageLevelAdjust(so));
        }
        keep(Global::Win_add_one(so));

        if (auto progress = progressAt(act, mode); progress && *progress < stage + 2) {
            firstClear = true;
            setProgress(act, mode, stage + 2);
            if (stage < stageCount(act, mode) - 1) {
                // The map opens on the next stage, and so does the stored choice it falls back on.
                icon_stage_chosen = playing_round + 1;
                keep(Global::SetModeAndStage(playing_mode, playing_round + 1));
                if (mode == C::mode_battle) drawCard(0);
            } else if (mode != C::mode_training) {
                icon_chosen = -1;
                AddAlert(langtext["modecleared"] + langtext["playingmode" + std::to_string(mode)] +
                         langtext["modecleared2"]);
                if (mode == C::mode_tournament || mode == C::mode_battle) {
                    drawCard(0);
                } else if (mode == C::mode_story) {
                    if (getcard_card_id.empty()) drawCard(0);
                    if (getcard_card_id.size() < 2) drawCard(1);
                    if (act >= 2 && getcard_card_id.size() < 3) drawCard(2);
                }
            }
            if (Global::add_hero_when_clear >= 1 && Global::CheckHeroLeft_star(Global::add_hero_when_clear)) {
                const std::string drawn =
                    Global::GetHeroWithStar(Global::add_hero_when_clear, so, false, Global::NewHeroLevel());
                // A draw that found nobody left is no gift: no pop-up claims one.
                if (!Global::hero_draw_empty) gethero_hero_id = drawn;
                gethero_reason = "";
            }
        }

        // 7: training.
        if (mode == C::mode_training) {
            keep(Global::Training_add_one(so));
            Global::GetNowTime();
            rt::Date due;
            due.setSeconds(due.seconds() + 14400);
            Global::training_date = due.toValue();
            AddAlert(langtext["trainingwillunlock"]);
            if (DeviceServicesCreated)
                rt::Notifications::schedule(4096, rt::Clock::now() / 1000 + 14400.0, langtext["game_title"],
                                            langtext["training_notification"]);
            if (getcard_card_id.empty()) drawCard(0);
            if (getcard_card_id.size() < 2) drawCard(1);
            if (getcard_card_id.size() < 3) drawCard(2);
            keep(Global::SaveTrainingTime(so));
        }

        const bool wordOrder = langtext.flag("thismodeislocked0");
        const auto modeName = [this](int m) { return langtext["playingmode" + std::to_string(m)]; };

        // 8: the story opens once every other mode of the act is complete.
        if (auto story = progressAt(act, C::mode_story); story && *story <= 0) {
            bool open = false;
            const auto& modes = actModes(act);
            for (int i = 0; i < static_cast<int>(modes.size()); ++i) {
                if (i == C::mode_story || i == C::mode_tutorial || i == C::mode_training) continue;
                if (modes[static_cast<std::size_t>(i)].empty()) continue;
                if (auto p = progressAt(act, i); p && *p < stageCount(act, i) + 1) {
                    open = true;
                    break;
                }
            }
            if (!open) {
                setProgress(act, C::mode_story, 1);
                AddAlert(wordOrder ? modeName(C::mode_story) + langtext["stageunlocked3"]
                                   : langtext["stageunlocked"] + modeName(C::mode_story) +
                                         langtext["stageunlocked4"]);
                icon_chosen = C::mode_story;
                icon_stage_chosen = 0;
                playing_mode = C::mode_story;
                playing_round = 0;
                SetPlayingBg();
                keep(Global::SetModeAndStage(playing_mode, playing_round));
            }
        }

        // 9: stages whose requirement is the stage just won.
        const auto& modes = actModes(act);
        for (int i = 0; i < static_cast<int>(modes.size()); ++i) {
            const auto& list = modes[static_cast<std::size_t>(i)];
            for (int j = 0; j < static_cast<int>(list.size()); ++j) {
                const auto& entry = list[static_cast<std::size_t>(j)];
                if (entry.blank || entry.unlock_mode != mode || entry.unlock_stage != stage + 1) continue;
                const auto p = progressAt(act, i);
                if (p && (*p == j + 1 || *p == 0)) {
                    stage_unlocked = true;
                    if (firstClear) {
                        const std::string n = std::to_string(j + 1);
                        const bool whole = i == C::mode_tournament || j == 0;
                        std::string msg;
                        if (wordOrder)
                            msg = whole ? modeName(i) + langtext["stageunlocked3"]
                                        : langtext["stageunlocked"] + n + langtext["stageunlocked2"] +
                                              modeName(i) + langtext["stageunlocked3"];
                        else
                            msg = whole ? langtext["stageunlocked"] + modeName(i) + langtext["stageunlocked4"]
                                        : langtext["stageunlocked"] + modeName(i) +
                                              langtext["stageunlocked2"] + n + langtext["stageunlocked3"];
                        AddAlert(msg);
                        if (i != C::mode_training) {
                            icon_chosen = i;
                            icon_stage_chosen = j;
                            playing_mode = i;
                            playing_round = j;
                            SetPlayingBg();
                            keep(Global::SetModeAndStage(i, j));
                        }
                    }
                }
                if (p && *p == 0) setProgress(act, i, 1);
            }
        }

        // 10: the story of the furthest act opens the next act; the last act is as far as it goes.
        if (mode == C::mode_story && act >= Global::act_reached && Global::act_reached < lastAct) {
            ++Global::act_reached;
            const std::string msg = Global::act_reached != lastAct
                                        ? langtext["actunlocked"] +
                                              langtext["act" + std::to_string(Global::act_reached + 1)] +
                                              langtext["actunlocked2"]
                                        : langtext["act8_alert"];
            keep(Global::SetModeAndStage(C::mode_duel, 0));
            act_unlocked = true;
            AddAlert(msg);
        }

        // 11.
        keep(Global::SaveStages(so));
    }
    keep(batch.commit());

    end_of_battle_saved = saved;
    if (!saved) ReportUnsavedResult();

    SetPage(c_summary);
    RemoveGamePlayGamePad(false);
    RemoveGamePlayGamePad_bmps(false);
    RemoveHireButtons();
}

void MainTimeline::GamePlayBookResult() {
    // The experience the summary rows store joins the result of the battle's end in one flush.
    Global::StoreBatch batch;
    GamePlayEndOfBattle();
    GamePlaySummaryRows();
    if (!batch.commit() && end_of_battle_saved) {
        end_of_battle_saved = false;
        ReportUnsavedResult();
    }
}

void MainTimeline::ReportUnsavedResult() {
    rt::trace("End of battle: the result could not be saved; see the save store lines above.");
    // The player is told too: the summary and the map show the alert.
    Global::save_failed_unreported = true;
    AlertUnsavedProgress();
}

}  // namespace Tollvane_fla

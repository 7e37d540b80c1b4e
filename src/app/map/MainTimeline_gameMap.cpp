// The world map page: one frame of the map, in its fixed order of steps. The blocks of the steps live
// in the other MainTimeline_map*.cpp files of this folder.
#include <cmath>

#include "Data/G.h"
#include "Data/GameContent.h"
#include "Data/Global.h"
#include "Game/C.h"
#include "app/map/MapLocks.h"
#include "app/shell/MainTimeline.h"
#include "rt/display/Stage.h"

namespace Tollvane_fla {

using Data::G;
using Data::Global;
using Game::C;

bool MainTimeline::MapNoPopup() const {
    return getcard_card_id.empty() && gethero_hero_id.empty() && alertmsg.empty() && intro <= 0;
}

bool MainTimeline::MapNoPopupNorPrompt() const {
    return MapNoPopup() && !new_ver_showing;
}

double MainTimeline::MapNowMs() const {
    return Global::now_date ? Global::now_date->time : 0;
}

long long MainTimeline::MapTrainingSecondsLeft() const {
    return static_cast<long long>(std::floor((Global::training_date.time - MapNowMs()) / 1000));
}

void MainTimeline::MapChoose(int act, int mode, int stage) {
    gamemap_i = act;
    icon_chosen_map = act;
    icon_chosen = mode;
    icon_stage_chosen = stage;
    playing_act = gamemap_i;
    playing_mode = icon_chosen;
    playing_round = icon_stage_chosen;
    SetPlayingBg();
}

void MainTimeline::GameMapRun() {
    MapLocks::MendStoredProgress();
    if (icon_a.empty()) InitMapIconLayout();

    // 1. The update prompt, at most every 15 minutes once the intro is done.
    OpenAskUpdateAppIfDue();

    // 2. A new player plays the first duels one after the other without seeing the map.
    gamesetup_page = false;
    const int firstDuels = MapLocks::Progress(0, C::mode_duel);
    if (firstDuels < 4) {
        NewPlayerSetupChoice(firstDuels);
        return;
    }

    // 3. The map runs at the interface frame rate.
    if (stage && stage->frameRate < uiFrameRate - 1) stage->frameRate = uiFrameRate;

    // 4. A request to page to the act reached and choose its training waits for the pop-ups.
    if (toLastAct && MapNoPopupNorPrompt()) {
        const int a = std::min(Global::act_reached, gamemap_max_act_no - 2);
        if (gamemap_i != a) {
            gamemap_draged_x = (a - gamemap_i) * gamemap_w;
            gamemap_i = a;
            RemoveActText();
            MapChoose(gamemap_i, C::mode_training, 0);
        }
        toLastAct = false;
    }

    // 5. The intro of a player who has not seen it.
    if (!Global::intro_done && intro == 0) intro = 1;

    // 6. The training mode opens again: tell the player once, then page to it.
    if (MapTrainingSecondsLeft() > 0)
        training_was_locked = true;
    else if (training_was_locked && MapNoPopupNorPrompt()) {
        AddAlert(langtext["trainingunlocked"]);
        training_was_locked = false;
        toLastAct = true;
    }

    // 7 and 8. Pictures, layout and the preselection.
    drawing = false;
    MapLayout();

    // 9. The intro shows the first mission.
    if (intro >= 1 &&
        (gamemap_i != 0 || icon_chosen_map != 0 || icon_chosen != C::mode_mission || icon_stage_chosen != 0))
        MapChoose(0, C::mode_mission, 0);

    // 10. The automated walk-through chooses the tutorial.
    if (Global::fastskip == 2) {
        Global::fastskip = 3;
        MapChoose(0, C::mode_tutorial, 0);
    }

    // 11 and 12. Act pictures, mode icons and the title bars over them.
    MapIcons();
    MapBarsToFront();

    // 13 and 14. Top bar, closing message, box, act dots, title and arrows.
    MapTopBlock();
    if (MapFrameBudgetSpent()) return;

    // 15 to 17. Paging by touch, with the referral bonus when nothing moves.
    MapPaging();

    // 18 and 19. The mode pictures and labels.
    MapModePictures();
    if (MapFrameBudgetSpent()) return;

    // 20. The box title and the fight button.
    MapBoxTitle();
    MapFightButton();

    // 21. The box contents: mode text, stage buttons, stage lock or details panel.
    MapModeText();
    MapStageButtons();
    MapStageStep();

    // 22. The caption of the modes without stage buttons.
    MapCaption();

    // 23. Pop-ups, by priority.
    MapPopups();

    // 24 to 26.
    icon_chosen0 = icon_chosen;
    icon_chosen_map0 = icon_chosen_map;
    gamemap_i0 = gamemap_i;
    icon_stage_chosen0 = icon_stage_chosen;
    if (page != c_gamemap) LeaveGameMap();
    touched = false;
    released = false;
}

bool MainTimeline::MapFrameBudgetSpent() {
    if (!drawing) return false;
    if (intro > 0) MapIntroRun();
    return true;
}

void MainTimeline::MapPopups() {
    if (new_ver_showing) AskUpdateAppRun();
    if (!alertmsg.empty() && !new_ver_showing) AlertRun();
    if (alertmsg.empty() && !gethero_hero_id.empty() && !new_ver_showing) GetHeroRun();
    if (alertmsg.empty() && gethero_hero_id.empty() && !getcard_card_id.empty() && !new_ver_showing)
        GetCardRun();
    if (alertmsg.empty() && gethero_hero_id.empty() && getcard_card_id.empty() && !new_ver_showing &&
        intro >= 1)
        MapIntroRun();
}

void MainTimeline::MapIntroRun() {
    IntroRun();
}

}  // namespace Tollvane_fla

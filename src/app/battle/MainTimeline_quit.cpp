// MainTimeline: the confirmation of the way out of a paused battle, and the restart. Cancel (its
// button or Enter) goes back to the menu; confirm (its button or Escape) restarts the stage through
// the set-up screen, or surrenders in an army battle. A restart saves nothing and changes no
// counter or progress.
#include "Data/G.h"
#include "Data/Global.h"
#include "Game/C.h"
#include "app/shell/MainTimeline.h"
#include "app/battle/PauseChoices.h"
#include "app/battle/PauseWidgets.h"
#include "rt/display/Bitmap.h"
#include "rt/display/TextField.h"

namespace Tollvane_fla {

using Data::G;
using Data::Global;
using namespace pause;

namespace pause {

ButtonLook ConfirmButton(int step, bool beginner) {
    // Outside army battles the confirm button keeps the restart picture whatever its label says.
    if (step == kQuitOrRestart) return {"box_restart_button", beginner ? "restart" : "quit"};
    return {"box_surrender_button", "surrender"};
}

std::string ConfirmTitleKey(int step, bool beginner) {
    if (step == kQuitOrRestart) return beginner ? "surerestart" : "surequit";
    return "suresurrender";
}

}  // namespace pause

namespace {

// Places a confirmation button on the row under the title, side by side from the centre line
// (direction +1 right of it, -1 left of it).
void placeUnderTitle(MainTimeline& m, int slot, double direction) {
    const auto button = slotAt(m.buttons_bm, slot);
    raise(m, button, 590);
    const auto title = slotAt(m.ui_texts, kConfirmTitle);
    const double w = button ? button->width() : 0, h = button ? button->height() : 0;
    m.buttons_x[slot] = m.stageW / 2.0 + direction * 0.65 * w;
    m.buttons_y[slot] = (title ? title->y() + title->height() : 0) + 1.1 * h;
    m.PosButton(slot);
}

}  // namespace

void MainTimeline::PauseConfirm() {
    showButton(*this, kPlayButton, false);
    const int step = gamepaused_and_quit;
    const bool beginner = PauseBeginner();

    // The title and buttons are made on the first update of a confirmation and kept until it ends.
    ShowUIText(kConfirmTitle, langtext[ConfirmTitleKey(step, beginner)], 0xffffff, 0.15 * stageW,
               0.42 * stageH, 0.7 * stageW, 0.07 * stageH, "c");
    MakeLabelledButton(*this, kCancelButton, "box_cancelquit_button", 17, 9, "cancel", 0.65, 0.6);
    placeUnderTitle(*this, kCancelButton, +1);
    const ButtonLook confirm = ConfirmButton(step, beginner);
    MakeLabelledButton(*this, kConfirmButton, confirm.symbol, 17, 9, confirm.labelKey, 0.65, 0.6);
    placeUnderTitle(*this, kConfirmButton, -1);

    // Cancel acts as soon as a touch lands on it and is tested first, so one update never takes both.
    if (pressed(*this, kCancelButton, 1.3, G::_sfx_bubble, true) || keyWaiting(*this, kEnter)) {
        clearKey(*this, kEnter);
        CloseConfirmation(*this);
        return;
    }

    // Confirm acts when the touch ends on it.
    if (!pressed(*this, kConfirmButton, 1.3, G::_sfx_bubble, false) && !keyWaiting(*this, kEscape)) return;
    clearKey(*this, kEscape);
    if (step == kQuitOrRestart)
        PauseRestart();
    else if (step == kSurrender)
        Surrender();
}

void MainTimeline::PauseRestart() {
    // A training battle is played again on the same generated story.
    if (Global::playing_mode == Game::C::mode_training) Training_story_restart = Global::storyChosen;

    gamepaused_and_quit = kMenu;
    gamepaused = false;
    ButtonsClear(0, 99999);
    UIClear(0, 99999);
    UITextClear(0, 99999);
    CleanUpG_bm();
    RemoveGamePlayGamePad(false);
    RemoveGamePlayGamePad_bmps(false);
    RemoveHireButtons();

    // The set-up screen starts from the heroes and slots of the abandoned battle.
    gamesetup_hero = Global::gamesetup_hero;
    gamesetup_hero_assigned_to = Global::gamesetup_hero_assigned_to;
    // The set-up screen's list of the heroes the computer plays is rebuilt for the restarted stage.
    GenHeroUsedByComputerList();
    gamesetup_page = true;
    gamesetup_page_removed_ad = true;
    // The tutorial starts its new run at once; every other mode goes back to the set-up screen.
    SetPage(Global::playing_mode == Game::C::mode_tutorial ? c_to_play : c_gamesetup);
    Global::ClearRuleParameters();
    Global::SetRuleParameters(playing_act, playing_mode, playing_round);
}

}  // namespace Tollvane_fla

// The frame handler: the main loop of the game. Each display frame does the touch bookkeeping, follows
// the stage size, and then drives either the battle page (set-up steps, then the paced battle updates)
// or the page of the current screen.
#include <cmath>

#include "Data/G.h"
#include "Data/GamePlay.h"
#include "Data/Global.h"
#include "Game/world/World.h"
#include "app/shell/MainTimeline.h"
#include "rt/display/Stage.h"
#include "rt/display/StageOrientation.h"
#include "rt/display/StageQuality.h"
#include "rt/display/TextField.h"
#include "rt/system/Clock.h"

namespace Tollvane_fla {

using Data::G;
using Data::GamePlay;
using Data::Global;

void MainTimeline::onEnterFrame() {
    // The first frames after start-up only count, so that the stage has settled before anything runs.
    if (fcount <= 4) {
        ++fcount;
        return;
    }
    if (stage) stage->quality = rt::StageQuality::LOW;
    if (game_deactivated) return;
    ApplyTouchEdges();
    // Orientation guard: a landscape game never stays upright.
    if (stage && stageW < stageH)
        stage->setOrientation(vertical_screen_game != verticalScreen ? rt::StageOrientation::ROTATED_RIGHT
                                                                     : rt::StageOrientation::DEFAULT);
    CheckStageSize();
    if (resized) {
        Game::World::ClearBmAndText();
        herolist_desc_font.clear();
        cardlist_desc_font.clear();
        gamemap_border_h = std::ceil(stageH * gamemap_border_h_r);
        CleanReferralAd();
    }
    if (page == c_play)
        PlayPageFrame();
    else
        PageFrame();
    tap_no = 0;
}

void MainTimeline::PageFrame() {
    Global::GetNowTime();
    // A value the store could not keep is told to the player on the next screen that shows alerts.
    AlertUnsavedProgress();
    // A press on a banner is taken before the screen sees it.
    if (BannersEarned()) {
        if (showing_referral_ad)
            ReferralAdCheckPress();
        else if (showing_rate_ad)
            RateAdCheckPress();
    }
    ServerUpkeep();
    if (page == c_gamemap) ReferralRewards();
    RunPage();
    if (BannersEarned()) {
        if (showing_referral_ad) ReferralAdRun();
        if (showing_rate_ad) RateAdRun();
    }
}

void MainTimeline::ToPlayRun() {
    // The transition to the battle page lasts one frame: the rules of the chosen stage are decoded and
    // the set-up starts on the next frame.
    CleanReferralAd();
    CleanRateAd();
    Global::ClearRuleParameters();
    Global::SetRuleParameters(playing_act, playing_mode, playing_round);
    SetPage(c_play);
    loading_state = 1;
    AddRecentBg(Global::playing_bg);
    System_gc();
}

void MainTimeline::ApplyTouchEdges() {
    if (touchcount != 0 && !touchdownexperienced) touchdownexperienced = true;
    if (touch_to_be_up == 2) {
        touch_to_be_up = 0;
        touchcount = 0;
    } else if (touch_to_be_up == 1) {
        touch_to_be_up = 2;
    }
    touchcount0 = touchcount1;
    touchcount1 = touchcount;
}

void MainTimeline::CheckStageSize() {
    if (!stage) return;
    const int w = stage->stageWidth();
    const int h = stage->stageHeight();
    // A mere swap of width and height (the device turned between its landscape sides) is no change.
    if ((last_w == w || last_h == w) && (last_h == h || last_w == h)) {
        resized = false;
        return;
    }
    // The screens lay themselves out again on this frame: the map rebuilds its bars and box, and a
    // battle runs its set-up again for the new size.
    resized = true;
    stageW = w;
    stageH = h;
    if ((stageW < stageH && !vertical_screen_game) || (stageW > stageH && vertical_screen_game))
        std::swap(stageW, stageH);
    const double ratio = static_cast<double>(stageW) / stageH;
    gamemap_border_h_r = ratio >= 1.49 ? 0.11 : 0.12;
    gamemap_box_w_r = ratio >= 1.49 ? stageH * (1 - 1.4 * gamemap_border_h_r) / 1.6 / stageW
                                    : stageH * (1 - 2 * gamemap_border_h_r) / 1.6 / stageW;
    last_w = stageW;
    last_h = stageH;
    const double inches = stageH / dpi;
    shift_up = inches > 1.75 ? (inches - 1.75) / 20 : 0;
    // The banner strip follows the new size: its height, the page's height above it, and its pictures,
    // which are drawn again at the new size (the rate banner's too, so that it never stands off the
    // strip).
    AdSize();
    RemoveChildIfContainsBitmap(ad_square_bm);
    ad_square_bm.reset();
    ad_square_bmp.reset();
    CleanReferralAd();
    CleanRateAd();
}

void MainTimeline::PlayPageFrame() {
    if (resized) {
        // A new stage size: the set-up steps build the HUD again for it.
        RemoveChildIfContainsTextField(loadingtext);
        loadingtext.reset();
        loading_state = 1;
        RemoveGamePlayGamePad(false);
        RemoveGamePlayGamePad_bmps(false);
        RemoveHpBarsBmps();
        UITextClear();
        ButtonsClear();
        UIClear();
    }
    if (setup_failed && loading_state == 0) {
        SetupFailedRun();
        return;
    }
    if (loading_state > 0 || tutorial_p > 0) {
        if (loading_state > 0) LoadGamePlay();
        if (loadingtext && stage) {
            loadingtext->setX((stageW - loadingtext->width()) * 0.5);
            loadingtext->setY((stageH - loadingtext->height()) * 0.5);
            AddChildIfNotContains(loadingtext);
        }
        // An early battle teaches its pages while it loads; it starts once they are closed.
        StartTutorialBlock();
        if (tutorial_p > 0) {
            TutorialRun();
            if (loadingtext) loadingtext->setVisible(false);
            return;
        }
        if (loading_state > 0) {
            released = false;
            return;
        }
        // The set-up finished in this frame: the battle starts at once.
        if (loadingtext) loadingtext->setVisible(false);
        GamePlay::StartBgm();
        ClearTouch();
    }
    PaceBattle();
}

void MainTimeline::RunBattleUpdate() {
    if (battle_update)
        battle_update();
    else
        GamePlayRun();
}

void MainTimeline::PaceBattle() {
    t2 = rt::getTimer();
    // The pacing clock stays between 85 ms and 1 ms behind the counter: a stall is dropped, not caught
    // up, and a frame never runs more than two updates.
    if (t < t2 - 85) t = t2 - 85;
    if (t >= t2) t = t2 - 1;
    // A set-up that failed leaves no world; there is then nothing to run.
    Game::World* world = GamePlay::world.get();
    if (!world) {
        released = false;
        return;
    }
    if (!world->playingDrama) {
        t += framedur + 2;
        // The update about to run does not draw when a second one will follow in this frame.
        G::sk_f = t < t2 && !gamepaused && page == c_play;
        if (page == c_play) RunBattleUpdate();
        world = GamePlay::world.get();
        if (t < t2 && !gamepaused && page == c_play && world) {
            // A late frame: the renderer keeps to its slow-frame drawing for a while.
            if (world->clock > 99) {
                G::fs = 1980;
                G::fs2 = 2310;
            }
            t += framedur + 2;
            G::sk_f = false;
            RunBattleUpdate();
        } else {
            --G::fs;
            --G::fs2;
        }
    } else {
        // Dramas run one update per frame and never catch up.
        t = rt::getTimer();
        G::fs = 0;
        G::fs2 = 0;
        G::sk_f = false;
        if (page == c_play) RunBattleUpdate();
    }
    if (page != c_play && page != c_summary) CleanUpG_bm();
    released = false;
}

}  // namespace Tollvane_fla

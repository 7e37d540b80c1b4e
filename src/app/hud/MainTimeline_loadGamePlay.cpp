// MainTimeline: the battle set-up sequence, one step per display frame so that the loading screen
// keeps drawing while the files load.
#include <string>

#include "Data/G.h"
#include "Data/GamePlay.h"
#include "Data/Global.h"
#include "Game/C.h"
#include "app/map/MapLocks.h"
#include "app/shell/MainTimeline.h"
#include "rt/display/Bitmap.h"
#include "rt/display/Stage.h"
#include "rt/display/StageQuality.h"
#include "rt/display/TextField.h"
#include "rt/system/Clock.h"

namespace Tollvane_fla {

namespace {

using Data::G;
using Data::Global;

void centre(rt::TextField& t, int w, int h) {
    t.setX((w - t.width()) / 2);
    t.setY((h - t.height()) / 2);
}

}  // namespace

bool MainTimeline::LoadGamePlay() {
    if (setup_failed && loading_state == 0) return false;
    if (loading_state == 1) Global::CountTimeStart("loading 1");
    loadingt = static_cast<unsigned>(rt::getTimer());
    const int mode = Global::playing_mode;

    switch (loading_state) {
        case 1: {
            setup_failed = false;
            setup_error.clear();
            gamepaused = false;
            surrendered = false;
            if (loadingtext) {
                // The message of a set-up that stopped before wraps; the percentages do not.
                loadingtext->setWordWrap(false);
            } else {
                Global::CountTimeStart("loadingtext");
                // Made and centred with room for a percentage, then shown without one.
                loadingtext = GenText(35, 11, langtext["loading"] + "888%", langtext["font"], 0xffffff,
                                      std::nullopt, true);
                AddChildIfNotContains(loadingtext);
                centre(*loadingtext, stageW, stageH);
                loadingtext->setText(langtext["loading"]);
                Global::CountTimeEnd("loadingtext");
            }
            loading_state = 2;
            Global::CountTimeEnd("loading 1");
            RemoveGamePlayGamePad(false);
            RemoveGamePlayGamePad_bmps(false);
            RemoveHireButtons();
            for (auto* pool : {&G::bm, &G::obm}) {
                for (auto& b : *pool) {
                    if (!b) continue;
                    b->setVisible(false);
                    b->setBitmapData(nullptr);
                }
            }
            break;
        }
        case 2:
            if (!LoadGamePlayStory()) return StopSetUpOnFile();
            break;
        case 3:
            loading_state = 4;
            if (mode == Game::C::mode_story) {
                Global::AddPrepareSptAndBgToLoadForStory();
            } else if (mode == Game::C::mode_mission || mode == Game::C::mode_training) {
                if (!Global::bgToLoad_hash[Global::playing_bg]) {
                    Global::bgToLoad.push_back(Global::playing_bg);
                    Global::bgToLoad_hash[Global::playing_bg] = true;
                }
            }
            if (loadingtext) {
                loadingtext->setText(langtext["loading"] + std::to_string(Global::loadpercent) + "%");
                loadingtext->setVisible(true);
            }
            break;
        case 4:
            if (Global::loading) {
                Global::Loading();
            } else {
                Global::ClearAllSptBitmapCache();
                System_gc();
                loading_state = 5;
            }
            if (Global::loadFailedFile) return StopSetUpOnFile();
            if (loadingtext) {
                loadingtext->setText(langtext["loading"] + std::to_string(Global::loadpercent) + "%");
                loadingtext->setVisible(true);
            }
            break;
        case 5:
            if (!LoadGamePlayRules()) {
                // A bad stage entry would fail again on every frame and rebuild the world each time: the
                // set-up stops here and says why.
                setup_failed = true;
                setup_error = Data::GamePlay::init_error;
                G::logOrTrace("Battle set-up stopped: " + setup_error);
                loading_state = 0;
                if (stage) stage->quality = run_on_Mac ? rt::StageQuality::HIGH : rt::StageQuality::LOW;
                return false;
            }
            break;
        case 6:
            if (stage) stage->quality = rt::StageQuality::HIGH;
            SetUpG_bm();
            if (!run_on_Mac && stage) stage->quality = rt::StageQuality::LOW;
            loading_state = 7;
            break;
        case 7:
            if (stage) stage->quality = rt::StageQuality::HIGH;
            loading_state = 8;
            LoadGamePlayButtons();
            break;
        case 8:
        case 9:
            if (tutorial_p != 0) break;
            loading_state += 1;
            if (loading_state == 10) {
                loading_state = 0;
                if (loadingtext) loadingtext->setVisible(false);
                touched = false;
                released = false;
            } else if (loading_state == 9) {
                if (loadingtext) loadingtext->setVisible(true);
            }
            break;
        default:
            break;
    }
    return true;
}

bool MainTimeline::StopSetUpOnFile() {
    // A file of the content pack could not be read: the loading screen says which, and the set-up
    // stops (the player goes back from there).
    setup_failed = true;
    const std::string file = Global::loadFailedFile.value_or("");
    setup_error = langtext["load_failed"] + file + langtext["load_failed2"];
    loading_state = 0;
    if (loadingtext) {
        // A file's path makes the message longer than the loading text was made for: it wraps inside
        // the screen rather than run off both edges.
        loadingtext->setWordWrap(true);
        loadingtext->setWidth(0.9 * stageW);
        loadingtext->setText(setup_error);
        loadingtext->setVisible(true);
    }
    return false;
}

void MainTimeline::SetupFailedRun() {
    if (!(touchcount == 1 && touchcount0 == 0)) return;
    touchcount0 = touchcount;
    setup_failed = false;
    if (loadingtext) {
        loadingtext->setVisible(false);
        loadingtext->setWordWrap(false);
    }
    // The map sends a player who has not cleared the first duels straight into the next one, which
    // would stop on the same file again: that player goes back to the title instead, where the
    // message stays until it is closed.
    if (MapLocks::Progress(0, Game::C::mode_duel) < 4) {
        if (Global::loadFailedFile)
            AddAlert("!" + langtext["load_failed"] + *Global::loadFailedFile + langtext["load_failed_end"]);
        ButtonsClear();
        UIClear();
        UITextClear();
        SetPage(c_cover);
        return;
    }
    SetPage(c_gamemap);
}

}  // namespace Tollvane_fla

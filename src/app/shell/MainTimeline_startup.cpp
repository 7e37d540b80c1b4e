// The start-up of the application object: the constructor's constants and the start-up script frame1,
// which gives the shell its starting values, opens the save store, reads the profile, decides the
// device profile and the language, builds the tables and registers the handlers. When it returns the
// game runs on events alone, and the first frame shows the title.
#include <cctype>
#include <cstdlib>
#include <stdexcept>

#include "Data/G.h"
#include "Data/G_Assets.h"
#include "Data/Global.h"
#include "Data/MapGadget.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "_common/HTTP.h"
#include "app/shell/MainTimeline.h"
#include "rt/device/Capabilities.h"
#include "rt/device/Notifications.h"
#include "rt/device/Sharing.h"
#include "rt/display/Shape.h"
#include "rt/display/Sprite.h"
#include "rt/display/Stage.h"
#include "rt/display/StageAlign.h"
#include "rt/display/StageQuality.h"
#include "rt/display/StageScaleMode.h"
#include "rt/media/SoundMixer.h"
#include "rt/storage/SharedObject.h"
#include "rt/system/Clock.h"
#include "rt/system/Log.h"

namespace Tollvane_fla {

using Data::G;
using Data::Global;

MainTimeline::MainTimeline()
    : hit_area(std::make_shared<rt::Sprite>()), hit_area_sprite(std::make_shared<rt::Sprite>()) {}

MainTimeline::~MainTimeline() {
    // The stage may outlive the shell (tests): no handler may call into it afterwards.
    StopListening();
    StopOrientationListener();
}

namespace {

// The last word of the operating-system text: the device's model identifier ("" without a space).
std::string lastWord(const std::string& os) {
    const auto space = os.rfind(' ');
    return space == std::string::npos ? std::string() : os.substr(space + 1);
}

std::string lowerCase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// A stored switch: the stored value as a Boolean, or the default when the key holds nothing.
bool storedSwitch(const std::shared_ptr<rt::SharedObject>& store, const char* key, bool fallback) {
    if (!store) return fallback;
    const rt::Value v = store->data.get(key);
    return v.isUndefined() || v.isNull() ? fallback : v.toBoolean();
}

// The stage census for the debug log: how many stages each act offers in the modes a player picks.
void logStageCensus() {
    int total = 0;
    for (std::size_t act = 0; act < 7; ++act) {
        int n = 0;
        if (act < Global::stage_setting.size()) {
            const auto& modes = Global::stage_setting[act];
            for (int mode : {Game::C::mode_duel, Game::C::mode_mission, Game::C::mode_story,
                             Game::C::mode_battle, Game::C::mode_tournament, Game::C::mode_vs})
                if (static_cast<std::size_t>(mode) < modes.size()) n += static_cast<int>(modes[mode].size());
        }
        Data::G::log("Act " + std::to_string(act + 1) + " has " + std::to_string(n) + " stages.");
        total += n;
    }
    Data::G::log("Total: " + std::to_string(total) + " stages.");
}

}  // namespace

void MainTimeline::frame1() {
    // Sharing and the device services (local notifications) of the platform.
    socialSharing_supported = rt::Sharing::isSupported();
    DeviceServicesCreated = false;
    rt::Notifications::registerForNotifications();
    DeviceServicesCreated = true;
    AutoEnterTest = false;
    G::recording = false;
    android_version = false;

    // The save store, one object shared with Global for the whole run.
    so = rt::SharedObject::getLocal("tollvane");
    Global::so = so;

    gamemap_i = 0;
    Global::CharRelationSetup();
    Global::LoadStoryList();
    Data::MapGadget::OnLoad();

    // The touch catcher covers the stage; the frame handler stretches it on each size change.
    noMouse = false;
    {
        hit_area->graphics().clear();
        hit_area->graphics().beginFill(0xFFFFFF, 1);
        hit_area->graphics().drawRect(0, 0, 128, 128);
        hit_area->graphics().endFill();
        hit_area->setMouseEnabled(false);
        hit_area->setVisible(false);
        hit_area_sprite->hitArea = hit_area;
        if (stage) {
            stage->addChild(hit_area);
            stage->addChild(hit_area_sprite);
        }
    }
    rt::SoundMixer::setAudioPlaybackMode(rt::AudioPlaybackMode::AMBIENT);
    logStageCensus();

    gamemap_max_act_no = 8;
    if (gamemap_i > gamemap_max_act_no - 2) gamemap_i = gamemap_max_act_no - 2;
    playing_act = playing_mode = playing_round = -1;
    playing_lv = -1;
    Training_story_restart.reset();
    framedur = 33;
    askname_return_page = referfriend_return_page = c_gamemap;
    stageTop = 0;

    // The stage size, the long side as the width.
    stageW = stage ? stage->stageWidth() : dev_width;
    stageH = stage ? stage->stageHeight() : dev_height;
    if ((stageW < stageH && !vertical_screen_game) || (stageH < stageW && vertical_screen_game)) {
        tempwh = stageW;
        stageW = stageH;
        stageH = tempwh;
    }

    // Sound switches, from the store when it holds them.
    no_deactivation = false;
    sfx_on = storedSwitch(so, "sfx_on", true);
    music_on = storedSwitch(so, "music_on", true);
    if (G::recording) music_on = false;
    G::music_on = music_on;
    G::sfx_on = sfx_on;
    // The interface sounds, each at the id G declares for it.
    if (G::audio) {
        const std::pair<int, const char*> sounds[] = {{G::_sfx_brick_burst, "sfx_brick_burst"},
                                                      {G::_sfx_click, "sfx_click"},
                                                      {G::_sfx_click2, "sfx_click2"},
                                                      {G::_sfx_levelup, "sfx_levelup"},
                                                      {G::_sfx_bubble, "sfx_bubble"},
                                                      {G::_sfx_chicken_head, "sfx_chicken_head"},
                                                      {G::_sfx_loadgame, "sfx_loadgame"},
                                                      {G::_sfx_resume, "sfx_resume"},
                                                      {G::_sfx_hire, "sfx_hire"}};
        for (const auto& [id, name] : sounds) G::_sfx[id] = G::audio->clip(name);
    }

    ipad = false;
    gc_duration = 20000;
    gc_duration2 = 40000;
    os = rt::Capabilities::os();
    device = lastWord(os);
    Global::dv = device;
    // The game server's address and request secret are settings (none set: nothing goes out), and so
    // is the game's store page (none set: nothing opens).
    _common::HTTP::LoadSettings();
    if (const char* url = std::getenv("TOLLVANE_STORE_URL")) Global::store_url = url;
    DeviceProfile();
    Global::hmat = rt::Matrix(1 / G::pic_r, 0, 0, 1 / G::pic_r, 0, 0);
    Data::Spt::Mrx = rt::Matrix(G::pic_r, 0, 0, G::pic_r, 0, 0);

    // The saved profile.
    Global::LoadGameSaveData(so);
    gamemap_i = Global::act_reached;
    if (Global::act_reached >= gamemap_max_act_no - 1) gamemap_i = gamemap_max_act_no - 2;

    // Touch defaults.
    touchcount1 = touchx = touchy = touch_to_be_up = touchcount = touchcount0 = tap_no = 0;
    released = touched = touchdownexperienced = false;
    tap_x.clear();
    tap_y.clear();
    vertical_screen_game = false;

    page = c_cover;
    sfx_paused = gamesetup_page = gamesetup_page_removed_ad = stage_unlocked = act_unlocked = false;
    if (stage) {
        stage->scaleMode = rt::StageScaleMode::NO_SCALE;
        stage->quality = rt::StageQuality::HIGH;
        stage->align = rt::StageAlign::TOP_LEFT;
    }
    Init();

    // Play-state defaults.
    fcount = 0;
    resized = false;
    gamepaused = gamepausedagain = surrendered = false;
    gamepaused_and_quit = 0;
    loadingtext.reset();
    loading_state = 0;
    lasttime = 0;
    lastmoneystr.clear();
    lastmoneyint.clear();
    moneyalign.clear();
    needflush = false;

    // The language: the stored choice, else the device's first preferred language.
    languageSettings = rt::Capabilities::languages();
    locale = languageSettings.empty() ? std::string() : lowerCase(languageSettings.front());
    SetUpLanguage(locale);

    card_stars = {2, 3, 2, 3, 4, 5, 3, 3, 4, 2, 5, 3, 5, 5, 4, 4, 5, 5, 5, 5};
    drama_count = 0;
    SetUpTints();
    t = t2 = 0;
    loadingt = 0;

    // Input and activation reach the game from here on.
    if (stage) ListenTo(stage);
    game_deactivated = false;
    alertmsg.clear();
    recovery_alerts.clear();
    // A damaged save or settings store is told on the title, before anything else.
    AlertStoreRecovery(so, false);
    AlertStoreRecovery(rt::SharedObject::getLocal("tollvane", "/"), true);
    getcard_card_id.clear();
    gethero_hero_id.clear();
    gethero_reason.clear();
    tutorial_first = 1;
    tutorial_last = 3;
    tutorial_exit = c_gamemap;

    if (++check_run_count > 1)
        throw std::logic_error(
            "Main Code Run twice.  Possibly added frame accidentally.  Please check and remove the redundant "
            "frame(s) at the main Timeline.");
}

}  // namespace Tollvane_fla

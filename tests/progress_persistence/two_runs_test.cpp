// Two runs of the game on one data folder: the first wins a stage (set up through the loader, booked
// by the end of battle) and changes the language and the sound settings as the options screen keeps
// them; the second starts with all of it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "Data/G.h"
#include "Data/G_Assets.h"
#include "Data/GameContent.h"
#include "Data/GamePlay.h"
#include "Data/Global.h"
#include "Game/C.h"
#include "Game/world/World.h"
#include "app/shell/MainTimeline.h"
#include "rt/device/Notifications.h"
#include "rt/display/Stage.h"
#include "rt/storage/Paths.h"
#include "rt/storage/SharedObject.h"
#include "rt/system/Log.h"
#include "rt/system/Random.h"
#include "rt/system/Scheduler.h"
#include "support/TempDir.h"

namespace progress_persistence {
namespace {

using Data::Global;
using Game::C;

// What a run starts with, as the start-up reads it: the profile, then the sound switches and the
// language from the save store.
struct Start {
    int wins = 0;
    int duelProgress = 0;
    bool sfx = true, music = true;
    std::string lang;
};

Start startUp(const std::string& dataDir, Tollvane_fla::MainTimeline& mt) {
    rt::Log::setSink([](const std::string&) {});
    rt::Paths::setDataDir(dataDir);
    rt::Paths::setContentDir((std::filesystem::path(TOLLVANE_BINARY_DIR) / "content").string());
    rt::SharedObject::resetCache();
    rt::Random::seed(9);
    rt::Notifications::reset();
    Data::G_Assets::init();
    Global::init();
    Data::G::init();
    auto store = rt::SharedObject::getLocal("tollvane");
    Global::so = mt.so = store;
    Global::LoadGameSaveData(store);
    Start s;
    if (!store->data.get("sfx_on").isNullish()) s.sfx = store->data.get("sfx_on").toBoolean();
    if (!store->data.get("music_on").isNullish()) s.music = store->data.get("music_on").toBoolean();
    s.lang = store->data.get("current_lang").isNullish() ? "en" : store->data.get("current_lang").toString();
    mt.SetLang(s.lang);
    s.wins = Global::total_win;
    s.duelProgress = Global::stages[0][C::mode_duel];
    return s;
}

// The first run: a duel set up through the loader and won, then the settings changed.
void firstRun(const std::string& dataDir) {
    Tollvane_fla::MainTimeline mt;
    startUp(dataDir, mt);
    mt.stage = std::make_shared<rt::Stage>(Game::World::stageW, Game::World::stageH);
    mt.gamemap_max_act_no = 8;
    mt.DeviceServicesCreated = true;
    Global::playing_act = mt.playing_act = mt.gamemap_i = 0;
    Global::playing_mode = mt.playing_mode = mt.icon_chosen = C::mode_duel;
    Global::playing_round = mt.playing_round = mt.icon_stage_chosen = 0;
    Global::gamesetup_hero = {Data::GameContent::heroId(1)};
    Global::ClearRuleParameters();
    Global::SetRuleParameters(0, C::mode_duel, 0);
    if (const auto* e = Global::FindStageEntry(0, C::mode_duel, 0)) Global::playing_bg = e->firstBg().value_or("");
    mt.loading_state = 1;
    for (int k = 0; mt.loading_state > 0 && k < 5000; ++k) {
        mt.LoadGamePlay();
        rt::Scheduler::runPending();
    }
    if (!Data::GamePlay::world) _exit(3);
    Data::GamePlay::world->winTeam = 0;
    Data::GamePlay::world->winWaitC = 81;
    mt.GamePlayEndOfBattle();
    // The options screen: Chinese, sound effects and music off.
    mt.so->data.set("current_lang", "b5");
    mt.so->data.set("sfx_on", false);
    mt.so->data.set("music_on", false);
    _exit(mt.so->flush() && mt.end_of_battle_saved ? 0 : 4);
}

TEST(TwoRuns, TheSecondStartsWithTheFirstOnesWinAndSettings) {
    TempDir data("two_runs");
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) firstRun(data.str());
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    Tollvane_fla::MainTimeline mt;
    const Start s = startUp(data.str(), mt);
    EXPECT_EQ(s.wins, 1);
    EXPECT_EQ(s.duelProgress, 2) << "the first duel stage is cleared";
    EXPECT_EQ(s.lang, "b5");
    EXPECT_EQ(mt.current_lang, "b5");
    EXPECT_FALSE(s.sfx);
    EXPECT_FALSE(s.music);
    Global::so.reset();
    rt::SharedObject::resetCache();
    rt::Paths::setDataDir("");
    rt::Paths::setContentDir("");
}

}  // namespace
}  // namespace progress_persistence

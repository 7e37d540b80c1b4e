// The set-up sequence on the generated content pack: a duel reaches a ready world in ten steps (the load
// taking its own frames), a bad stage entry stops the set-up once with a clear message, a tutorial page holds
// the countdown, and a restart builds the match anew.
#include <filesystem>
#include <memory>
#include <string>

#include "Data/Bg.h"
#include "Data/GameContent.h"
#include "Data/StageEntry.h"
#include "Game/C.h"
#include "Game/characters/ObjH.h"
#include "Game/world/World.h"
#include "NetworkData/ManList.h"
#include "SetupFixture.h"
#include "app/shell/MainTimeline.h"
#include "rt/display/Bitmap.h"
#include "rt/display/Stage.h"
#include "rt/display/TextField.h"
#include "rt/system/Log.h"
#include "rt/system/Scheduler.h"

namespace battle_setup {
namespace {

namespace fs = std::filesystem;
using Tollvane_fla::MainTimeline;

const std::string kPackStage = "field";

class SetupSequence : public SetupTest {
  protected:
    void SetUp() override {
        SetupTest::SetUp();
        rt::Paths::setContentDir((fs::path(TOLLVANE_BINARY_DIR) / "content").string());
        Global::init();  // the embedded-file tables point into the content folder
        G::init();
        rt::Log::clearRecent();
        own(20);
        // The content pack holds one stage: every stage is fought on it.
        for (auto& act : Global::stage_setting)
            for (auto& mode : act)
                for (auto& e : mode)
                    if (e.bg_ids) e.bg_ids = std::vector<std::string>{kPackStage};
        m.stage = std::make_shared<rt::Stage>(960, 640);
        m.langtext.FillEn(false);
        m.current_lang = "en";
        G::bm.clear();
        G::obm.clear();
    }
    void TearDown() override {
        rt::Paths::setContentDir("");
        SetupTest::TearDown();
    }

    // The match the player chose: act, mode, stage, the player's heroes.
    void choose(int act, int mode, int stage, std::vector<std::string> heroes) {
        Global::playing_act = act;
        Global::playing_mode = mode;
        Global::playing_round = stage;
        Global::playing_lv = 3;
        Global::gamesetup_hero = heroes;
        Global::gamesetup_hero_assigned_to.clear();
        for (std::size_t k = 0; k < heroes.size(); ++k)
            Global::gamesetup_hero_assigned_to[heroes[k]] = static_cast<int>(k);
        if (const Data::StageEntry* e = Global::FindStageEntry(act, mode, stage))
            Global::playing_bg = e->firstBg().value_or("");
        Global::ClearRuleParameters();
        Global::SetRuleParameters(act, mode, stage);
        m.loading_state = 1;
    }

    // One frame of the set-up: a step, then what the runtime completes between frames (decoded
    // pictures).
    bool step() {
        const bool ok = m.LoadGamePlay();
        rt::Scheduler::runPending();
        return ok;
    }
    // Runs the set-up until it ends (or 5000 frames); the number of frames.
    int runSetup() {
        int calls = 0;
        while (m.loading_state > 0 && calls < 5000) {
            step();
            ++calls;
        }
        return calls;
    }
    // Frames until the set-up reaches state (or 5000 frames).
    void stepUntil(int state) {
        for (int calls = 0; m.loading_state != state && calls < 5000; ++calls) step();
    }

    MainTimeline m;
};

TEST_F(SetupSequence, ADuelReachesAReadyWorldInTenStepsBesideTheLoadsFrames) {
    const std::string hero = Data::GameContent::heroId(1);
    choose(0, Game::C::mode_duel, 0, {hero});
    int loadFrames = 0, frames = 0;
    while (m.loading_state > 0 && frames < 5000) {
        loadFrames += m.loading_state == 4;
        step();
        ++frames;
    }
    EXPECT_GT(loadFrames, 1) << "the files load over several frames";
    EXPECT_EQ(frames - loadFrames, 8) << "steps 1 to 3 and 5 to 9";
    EXPECT_EQ(m.loading_state, 0);
    EXPECT_FALSE(m.setup_failed);
    ASSERT_TRUE(Data::GamePlay::world);
    Game::World& w = *Data::GamePlay::world;
    ASSERT_TRUE(w.bg);
    EXPECT_EQ(*w.bg->id, Global::playing_bg);
    EXPECT_EQ(Global::gameMode, "vs");
    EXPECT_TRUE(Global::vsMode);
    EXPECT_EQ(Data::GamePlay::manlist_i, 2);
    ASSERT_EQ(Global::manlist.size(), 24u);
    const auto& me = *Global::manlist[0];
    const auto& foe = *Global::manlist[1];
    ASSERT_TRUE(me.mlo && foe.mlo);
    EXPECT_EQ(me.charid, hero);
    EXPECT_EQ(me.mlo->team, 0);
    EXPECT_EQ(me.mlo->con, 0);
    EXPECT_EQ(me.mlo->LabelBig, 60);
    EXPECT_EQ(foe.mlo->team, 1);
    EXPECT_EQ(foe.mlo->facing, 1);
    EXPECT_EQ(foe.mlo->invC, -40);
    EXPECT_TRUE(me.shownUp && foe.shownUp);
    // The player stands 600 in from the left bound, the enemy 600 in from the right; a duel on a wide
    // stage is fought on its middle 1920.
    int left = w.left, right = w.right;
    if (w.bg->w2 > 1920) {
        left = (w.bg->w2 - 1920) / 2;
        right = left + 1920;
    }
    EXPECT_EQ(me.mlo->ix, left + 600);
    EXPECT_EQ(foe.mlo->ix, right - 600);
    // The pools are on the stage, the loading text hidden, the stage back at low quality.
    EXPECT_EQ(static_cast<int>(G::bm.size()), G::bm_len);
    EXPECT_EQ(static_cast<int>(G::obm.size()), G::obm_len);
    ASSERT_TRUE(m.loadingtext);
    EXPECT_FALSE(m.loadingtext->visible());
    EXPECT_EQ(m.stage->quality, "low");
    EXPECT_EQ(Global::r.size(), 5000u);

    // One update: the keys are known, so the world ticks once.
    const int clock = w.clock;
    Data::GamePlay::Run();
    EXPECT_EQ(w.clock, clock + 1);
}

TEST_F(SetupSequence, ABadStageEntryStopsTheSetUpOnce) {
    choose(0, Game::C::mode_duel, 0, {Data::GameContent::heroId(1)});
    Global::playing_round = 77;  // no such stage
    int calls = 0;
    bool ok = true;
    int loadFrames = 0;
    while (m.loading_state > 0 && calls < 5000) {
        loadFrames += m.loading_state == 4;
        ok = step();
        ++calls;
    }
    EXPECT_EQ(calls, 3 + loadFrames + 1) << "steps 1, 2, 3, the load's frames in 4 and the failing 5";
    EXPECT_FALSE(ok);
    EXPECT_TRUE(m.setup_failed);
    EXPECT_EQ(m.loading_state, 0);
    EXPECT_NE(m.setup_error.find("act 0, mode 1, stage 77"), std::string::npos) << m.setup_error;
    EXPECT_TRUE(rt::Log::recentContains("Battle set-up stopped"));
    // Later frames neither rebuild the world nor move the step.
    const auto world = Data::GamePlay::world;
    EXPECT_FALSE(m.LoadGamePlay());
    EXPECT_EQ(Data::GamePlay::world, world);
    EXPECT_EQ(m.loading_state, 0);
}

TEST_F(SetupSequence, AnArmyStageWithoutAnArmyForEveryEnemyFails) {
    // Act 0's third army battle lists an army per enemy; drop one.
    Data::StageEntry& e = Global::stage_setting[0][Game::C::mode_battle][2];
    ASSERT_TRUE(e.enemy_teams);
    e.enemy_teams->pop_back();
    choose(0, Game::C::mode_battle, 2, {Data::GameContent::heroId(1)});
    runSetup();
    EXPECT_TRUE(m.setup_failed);
    EXPECT_TRUE(rt::Log::recentContains("GamePlay error, [8][4] not found"));
    EXPECT_NE(m.setup_error.find("ml Something went wrong"), std::string::npos);
}

TEST_F(SetupSequence, ATutorialPageHoldsTheCountdown) {
    choose(0, Game::C::mode_duel, 0, {Data::GameContent::heroId(1)});
    stepUntil(8);
    ASSERT_EQ(m.loading_state, 8);
    m.tutorial_p = 2;
    for (int k = 0; k < 5; ++k) m.LoadGamePlay();
    EXPECT_EQ(m.loading_state, 8);
    m.tutorial_p = 0;
    m.LoadGamePlay();
    EXPECT_EQ(m.loading_state, 9);
    EXPECT_TRUE(m.loadingtext->visible());
    m.LoadGamePlay();
    EXPECT_EQ(m.loading_state, 0);
}

TEST_F(SetupSequence, ARestartBuildsTheMatchAnewAndHidesThePools) {
    choose(0, Game::C::mode_duel, 0, {Data::GameContent::heroId(1)});
    runSetup();
    const auto first = Data::GamePlay::world;
    G::bm[3]->setVisible(true);
    const int children = m.stage->numChildren();
    m.loading_state = 1;  // the stage size changed
    m.LoadGamePlay();
    EXPECT_FALSE(G::bm[3]->visible());
    runSetup();
    EXPECT_NE(Data::GamePlay::world, first);
    EXPECT_EQ(m.stage->numChildren(), children) << "the pools are reused, not added again";
}

TEST_F(SetupSequence, ThreePlayerHeroesWithTwoBackups) {
    const std::string h1 = Data::GameContent::heroId(1), h2 = Data::GameContent::heroId(2),
                      h3 = Data::GameContent::heroId(3);
    choose(0, Game::C::mode_duel, 0, {h1, h2, h3});
    Global::player_backup = 2;
    runSetup();
    ASSERT_TRUE(Data::GamePlay::world);
    Game::World& w = *Data::GamePlay::world;
    const int left = w.bg->w2 > 1920 ? (w.bg->w2 - 1920) / 2 : w.left;
    EXPECT_EQ(Global::manlist[0]->mlo->ix, left + 700);
    EXPECT_EQ(Global::manlist[1]->mlo->ix, left + 500);
    EXPECT_EQ(w.mliOurBackup, (std::vector<int>{1, 2}));
    EXPECT_FALSE(Global::manlist[1]->shownUp);
    EXPECT_FALSE(Global::manlist[1]->mlo->inObjZ);
    EXPECT_TRUE(G::keyC_hide);
}

TEST_F(SetupSequence, HeroLevelsCatchUpWithTheMatch) {
    const std::string h1 = Data::GameContent::heroId(1), h2 = Data::GameContent::heroId(2);
    (*Global::pow.find(h1))->c = 12500;
    (*Global::pow.find(h2))->c = 30000;
    choose(0, Game::C::mode_duel, 0, {h1, h2});
    Global::playing_lv = 20;
    Global::act_reached = 0;
    runSetup();
    ASSERT_TRUE(Data::GamePlay::world);
    EXPECT_DOUBLE_EQ(Global::manlist[0]->mlo->lv, 17) << "(6 x 20 + 4 x 12.5) / 10";
    EXPECT_DOUBLE_EQ(Global::manlist[1]->mlo->lv, 30) << "a hero above the match level keeps it";
    EXPECT_EQ(Global::manlist[0]->level, 12) << "the slot keeps the level before the catch-up";
    EXPECT_DOUBLE_EQ(Global::manlist[2]->mlo->lv, 20) << "the enemy takes the match level";
}

TEST_F(SetupSequence, ATournamentKeepsAllButTheFirstEnemyBack) {
    choose(4, Game::C::mode_tournament, 0, {Data::GameContent::heroId(1)});
    Global::playing_lv = 10;
    const auto* e = Global::FindStageEntry(4, Game::C::mode_tournament, 0);
    ASSERT_TRUE(e);
    const int n = static_cast<int>(e->enemy_ids.size());
    runSetup();
    ASSERT_FALSE(m.setup_failed) << m.setup_error;
    Game::World& w = *Data::GamePlay::world;
    EXPECT_EQ(static_cast<int>(w.objComputerBackup.size()), n - 1);
    const int players = static_cast<int>(Global::gamesetup_hero.size());
    for (int i = 0; i < n; ++i) {
        const auto& slot = *Global::manlist[static_cast<std::size_t>(players + i)];
        EXPECT_NEAR(slot.mlo->lv, 10 - 0.9999 + 2.0 * i / n, 1e-9) << i;
        EXPECT_EQ(slot.shownUp, i == 0);
    }
}

TEST_F(SetupSequence, MissionAndTrainingQueueTheirStageOnce) {
    for (int mode : {Game::C::mode_mission, Game::C::mode_training}) {
        Global::bgToLoad.clear();
        Global::bgToLoad_hash.clear();
        for (int run = 0; run < 2; ++run) {
            choose(0, mode, 0, {Data::GameContent::heroId(1)});
            for (int k = 0; k < 3; ++k) step();
        }
        EXPECT_EQ(Global::bgToLoad, std::vector<std::string>{kPackStage}) << mode;
    }
    // Other modes add nothing to what the loader's start queued: the stage entry's own stages.
    Global::bgToLoad.clear();
    choose(0, Game::C::mode_duel, 0, {Data::GameContent::heroId(1)});
    for (int k = 0; k < 3; ++k) step();
    const Data::StageEntry* duel = Global::FindStageEntry(0, Game::C::mode_duel, 0);
    ASSERT_TRUE(duel && duel->bg_ids);
    EXPECT_EQ(Global::bgToLoad, *duel->bg_ids);
}

// A file of the pack that cannot be loaded stops the set-up of a duel while a tutorial page shows:
// the page gives way to the message naming the file, and a tap goes back: to the map, or, for a new
// player whom the map would send straight into the same duel again, to the title, where the message
// waits until it is closed.
TEST_F(SetupSequence, AFileThatCannotBeLoadedIsNamedOnScreenWithAWayBack) {
    struct Row {
        const char* what;
        int duelProgress;  // one more than the first act's duels cleared
        int page;
        bool titleMessage;
    };
    for (const Row& r : {Row{"a new player", 1, MainTimeline::c_cover, true},
                         Row{"past the first duels", 4, MainTimeline::c_gamemap, false}}) {
        SCOPED_TRACE(r.what);
        Global::globalDat.path = "DataFiles/missing.dat";
        Global::globalDatLoaded = false;
        Global::stages[0][Game::C::mode_duel] = r.duelProgress;
        m.alertmsg.clear();
        choose(0, Game::C::mode_duel, 0, {Data::GameContent::heroId(1)});
        m.page = MainTimeline::c_play;
        m.tutorial_first = m.tutorial_p = 1;
        m.tutorial_last = 2;
        for (int frame = 0; frame < 200 && !m.setup_failed; ++frame) {
            m.PlayPageFrame();
            rt::Scheduler::runPending();
        }
        ASSERT_TRUE(m.setup_failed);
        m.PlayPageFrame();
        EXPECT_EQ(m.tutorial_p, 0) << "no tutorial page over the message";
        ASSERT_TRUE(m.loadingtext);
        EXPECT_TRUE(m.loadingtext->visible());
        EXPECT_TRUE(m.stage->contains(m.loadingtext.get()));
        EXPECT_NE(m.loadingtext->text().find("DataFiles/missing.dat"), std::string::npos)
            << m.loadingtext->text();
        EXPECT_NE(m.loadingtext->text().find(m.langtext["load_failed2"]), std::string::npos);
        // Within the screen's width, however long the file's name makes it.
        EXPECT_GE(m.loadingtext->x(), 0);
        EXPECT_LE(m.loadingtext->x() + m.loadingtext->width(), m.stageW);
        // A tap goes back.
        m.touchcount = 1;
        m.touchcount0 = 0;
        m.PlayPageFrame();
        EXPECT_EQ(m.page, r.page);
        if (r.titleMessage) {
            ASSERT_EQ(m.alertmsg.size(), 1u);
            EXPECT_NE(m.alertmsg[0].find("DataFiles/missing.dat"), std::string::npos) << m.alertmsg[0];
        } else {
            EXPECT_TRUE(m.alertmsg.empty());
        }
        m.touchcount = 0;
    }
}

}  // namespace
}  // namespace battle_setup

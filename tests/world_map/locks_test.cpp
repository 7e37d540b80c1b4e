// The locks of the world map over the campaign table: which modes and stages a player can choose and
// fight for, and what the detail box says about a lock, for a few stored progress states.
#include <gtest/gtest.h>

#include "Data/GameContent.h"
#include "Data/Global.h"
#include "Game/C.h"
#include "app/map/MapLocks.h"
#include "app/text/LangText.h"

namespace world_map {
namespace {

using Data::Global;
using Game::C;
using Tollvane_fla::MapLocks;

constexpr int T = C::mode_tutorial, D = C::mode_duel, M = C::mode_mission, S = C::mode_story,
              B = C::mode_battle, R = C::mode_tournament, V = C::mode_vs, X = C::mode_training;

// A stored progress state: the act reached and the progress numbers of some modes, all others 0.
struct State {
    const char* name;
    int actReached;
    std::vector<std::tuple<int, int, int>> progress;  // act, mode, progress
};

void load(const State& s) {
    Global::stages.assign(40, std::vector<int>(16, 0));
    Global::act_reached = s.actReached;
    for (auto [act, mode, p] : s.progress) Global::stages[act][mode] = p;
}

const State kAfterFirstDuels{"after the first duels", 0, {{0, T, 1}, {0, D, 4}, {0, M, 1}}};
const State kMidAct0{"mission 2 of act 0 played", 0, {{0, T, 1}, {0, D, 4}, {0, M, 3}}};
const State kAct1{"act 1 reached",
                  1,
                  {{0, T, 1},
                   {0, D, 4},
                   {0, M, 4},
                   {0, S, 2},
                   {0, B, 4},
                   {0, X, 1},
                   {1, D, 3},
                   {1, M, 2},
                   {1, V, 1},
                   {1, X, 1}}};

// Act 1 as a player met it: four team fights won, the fifth waiting for the fifth duel, which is
// still to be played.
const State kAct1FifthTeamFight{"four team fights of act 1 won",
                                1,
                                {{0, T, 1},
                                 {0, D, 4},
                                 {0, M, 4},
                                 {0, S, 2},
                                 {0, B, 4},
                                 {0, X, 1},
                                 {1, D, 5},
                                 {1, M, 4},
                                 {1, V, 5},
                                 {1, B, 2},
                                 {1, X, 1}}};

class Locks : public ::testing::Test {
  protected:
    void SetUp() override {
        Global::InitStageSetting();
        en.FillEn(false);
    }
    LangText en;
};

TEST_F(Locks, ModesAndStagesOverTheCampaignTable) {
    struct Case {
        const State* state;
        int act, mode, stage;
        bool iconLocked, completed, stageOpen, stageCleared, fightOpen, waitsForAnotherMode;
    };
    const Case cases[] = {
        // A new player: the duels are done, the first mission is open, the battle is not.
        {&kAfterFirstDuels, 0, D, 2, false, true, true, true, true, false},
        {&kAfterFirstDuels, 0, M, 0, false, false, true, false, true, false},
        {&kAfterFirstDuels, 0, M, 1, false, false, false, false, true, false},
        {&kAfterFirstDuels, 0, B, 0, true, false, false, false, false, true},
        {&kAfterFirstDuels, 0, S, 0, true, false, false, false, false, false},
        {&kAfterFirstDuels, 0, T, 3, false, false, false, false, true, false},
        // Acts beyond the act reached stay locked whatever their rows hold.
        {&kAfterFirstDuels, 1, D, 0, true, false, false, false, false, false},
        // Two missions cleared: the battle waits for all three.
        {&kMidAct0, 0, M, 2, false, false, true, false, true, false},
        {&kMidAct0, 0, M, 1, false, false, true, true, true, false},
        {&kMidAct0, 0, B, 0, true, false, false, false, false, true},
        {&kMidAct0, 0, X, 0, true, false, false, false, false, true},
        // Act 1: duels 2 and 3 wait for team fights, whose first is open.
        {&kAct1, 1, D, 0, false, false, true, true, true, false},
        {&kAct1, 1, D, 1, false, false, true, true, false, true},
        {&kAct1, 1, D, 2, false, false, true, false, false, true},
        {&kAct1, 1, V, 0, false, false, true, false, true, false},
        {&kAct1, 1, R, 0, true, false, false, false, false, true},
        {&kAct1, 0, B, 2, false, true, true, true, true, false},
        {&kAct1, 1, X, 0, false, false, true, false, true, false},
    };
    for (const Case& c : cases) {
        load(*c.state);
        SCOPED_TRACE(std::string(c.state->name) + ": act " + std::to_string(c.act) + " mode " +
                     std::to_string(c.mode) + " stage " + std::to_string(c.stage));
        EXPECT_EQ(MapLocks::IconLocked(c.act, c.mode), c.iconLocked);
        EXPECT_EQ(MapLocks::IconCompleted(c.act, c.mode), c.completed);
        EXPECT_EQ(MapLocks::StageOpen(c.act, c.mode, c.stage), c.stageOpen);
        EXPECT_EQ(MapLocks::StageCleared(c.act, c.mode, c.stage), c.stageCleared);
        EXPECT_EQ(MapLocks::FightOpen(c.act, c.mode, c.stage, 0) && c.act <= Global::act_reached,
                  c.fightOpen);
        EXPECT_EQ(MapLocks::StageLockedByPrerequisite(c.act, c.mode, c.stage), c.waitsForAnotherMode);
    }
}

// A stage button shows the lock exactly when its stage cannot be fought, and the stage the box
// chooses for a mode is the newest one that can.
TEST_F(Locks, TheBoxChoosesTheNewestStageThatCanBeFought) {
    struct Case {
        const State* state;
        int act, mode;
        int chosen;                     // the stage the box chooses for the mode
        std::vector<bool> looksLocked;  // per stage from 0
    };
    const Case cases[] = {
        {&kAct1FifthTeamFight, 1, V, 3, {false, false, false, false, true, true}},
        {&kAct1, 1, D, 0, {false, true, true, true}},  // stage 1 is won but waits for a team fight
        {&kMidAct0, 0, M, 2, {false, false, false}},
        {&kMidAct0, 0, B, -1, {true, true, true}},
        {&kAct1, 0, M, 2, {false, false, false}},  // completed: its last stage
    };
    for (const Case& c : cases) {
        load(*c.state);
        SCOPED_TRACE(std::string(c.state->name) + ": act " + std::to_string(c.act) + " mode " +
                     std::to_string(c.mode));
        EXPECT_EQ(MapLocks::NewestOpenStage(c.act, c.mode), c.chosen);
        for (std::size_t j = 0; j < c.looksLocked.size(); ++j)
            EXPECT_EQ(MapLocks::StageLooksLocked(c.act, c.mode, static_cast<int>(j)), c.looksLocked[j])
                << "stage " << j;
        if (c.chosen >= 0) {
            EXPECT_TRUE(MapLocks::FightOpen(c.act, c.mode, c.chosen, 0));
        }
    }
    // Every open stage waiting for another mode: the newest is chosen, so that the box says why.
    load(kAct1);
    Global::stages[1][D] = 3;
    Global::stages[1][V] = 1;
    EXPECT_EQ(MapLocks::NewestOpenStage(1, D), 0);
}

TEST_F(Locks, ThePrerequisiteMustBeExceededNotMet) {
    load(kAct1);
    // Duel 2 of act 1 opens once the first team fight is cleared: progress 2, not 1.
    EXPECT_TRUE(MapLocks::StageLockedByPrerequisite(1, D, 1));
    Global::stages[1][V] = 2;
    EXPECT_FALSE(MapLocks::StageLockedByPrerequisite(1, D, 1));
    EXPECT_TRUE(MapLocks::StageGate(1, D, 1));
}

TEST_F(Locks, TrainingWaitsForItsCoolDown) {
    load(kAct1);
    EXPECT_FALSE(MapLocks::FightOpen(1, X, 0, 1));
    EXPECT_TRUE(MapLocks::FightOpen(1, X, 0, 0));
    EXPECT_TRUE(MapLocks::FightOpen(1, X, 0, -5000));
}

TEST_F(Locks, LockMessagesNameWhatToClear) {
    load(kMidAct0);
    struct Case {
        int act, mode, stage;
        const char* message;
    };
    const Case cases[] = {
        {0, B, -1, "Battle is locked until you clear all stages of Mission."},
        {0, X, -1, "Training is locked until you clear all stages of Mission."},
        {0, S, -1, "Story mode is locked.\nClear the other modes of this act first."},
        {0, M, -1, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(MapLocks::ModeLockMessage(en, c.act, c.mode), c.message);
    load(kAct1);
    EXPECT_EQ(MapLocks::StageLockMessage(en, 1, D, 1),
              "This stage is locked until you clear stage 1 of Team Fight.");
    EXPECT_EQ(MapLocks::StageLockMessage(en, 1, D, 2),
              "This stage is locked until you clear stage 1 of Battle.");
    EXPECT_EQ(MapLocks::StageLockMessage(en, 1, D, 0), "");
}

TEST_F(Locks, CountdownReadsHoursOnlyWhenThereAreAny) {
    const std::pair<long long, const char*> cases[] = {{3725, "1:02:05"},  {3600, "1:00:00"}, {3599, "59:59"},
                                                       {61, "01:01"},      {9, "00:09"},      {1, "00:01"},
                                                       {36000, "10:00:00"}};
    for (auto [s, text] : cases) EXPECT_EQ(MapLocks::CountdownText(s), text) << s;
}

TEST_F(Locks, StoredValuesOutOfRangeReadAsTheFirstValidOne) {
    load(kAct1);
    Global::act_reached = 57;
    Global::mode_to_choose = 12;
    Global::stage_to_choose = -9;
    Global::stages[0][D] = -3;
    EXPECT_TRUE(MapLocks::MendStoredProgress());
    EXPECT_EQ(Global::act_reached, 0);
    EXPECT_EQ(Global::mode_to_choose, -1);
    EXPECT_EQ(Global::stage_to_choose, 0);
    EXPECT_EQ(Global::stages[0][D], 0);
    EXPECT_FALSE(MapLocks::MendStoredProgress());
    // Rows the store lacks read as locked.
    Global::stages.resize(2);
    Global::stages[1].resize(3);
    EXPECT_TRUE(MapLocks::MendStoredProgress());
    EXPECT_EQ(MapLocks::Progress(5, D), 0);
    EXPECT_EQ(MapLocks::Progress(1, X), 0);
    EXPECT_EQ(MapLocks::Progress(-1, D), 0);
    EXPECT_EQ(MapLocks::Progress(0, 99), 0);
}

}  // namespace
}  // namespace world_map

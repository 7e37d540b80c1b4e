// Victory and defeat: who is left at the check of versus matches and army battles, when the check
// runs and how long the wait lasts; the story defeat when the player's side has nobody left, and
// the story's own end.
#include "StoryTickFixture.h"
#include "rt/display/BitmapData.h"

namespace story_tick {
namespace {

// Sets up who is left, calls CheckResult and reads winTeam and winWaitC. A check falls due when
// checkRuleC is 0. winWaitC then goes from 0 to 1 and climbs to 81, where the wait is over; while
// it is not 0, no new result is sought. winTeam is the winning side, -3 while the battle goes on,
// or a negative value when no side has won.
class Victory : public StoryTickTest {
  protected:
    // One tick of the rule counter and the result phase, as the tick runs them.
    void Tick() {
        // Counted before the check, so the tick on which the counter wraps to 0 is the one that
        // decides.
        world.checkRuleC = (world.checkRuleC + 1) % 30;
        world.CheckResult();
    }
    // dura0 is what the tests vary to make a castle stand or not: 0 means fallen.
    ObjI& Castle(int team, int dura0) {
        ObjI* c = world.AddObjI(0, 2, 100, 300, 0, 0, team);
        EXPECT_NE(c, nullptr);
        c->dura0 = dura0;
        return *c;
    }
};

// One match situation and its outcome. wantSfx is -1 where no sound is expected, and such rows
// also stop before the text is compared.
struct VersusCase {
    const char* name;
    std::vector<int> survivorTeams;  // one character of each, alive
    bool computerBackup, playerBackup;
    int mode;
    int wantWinTeam;  // -3: the battle goes on
    const char* wantText;
    int wantSfx;
};

TEST_F(Victory, VersusResultByWhoIsLeft) {
    // Two survivors of one team still win together, but two of no team (-1) do not end the match,
    // while a single one does. Reserves on either side keep it open.
    const VersusCase cases[] = {
        {"two teams alive", {0, 1}, false, false, C::mode_duel, -3, "", -1},
        {"nobody alive", {}, false, false, C::mode_duel, -2, "GameOver", G::sfxGameEnd},
        {"the player's team alone", {0, 0}, false, false, C::mode_duel, 0, "WinStage", G::sfxGameWin},
        {"the player's team alone in a tournament",
         {0},
         false,
         false,
         C::mode_tournament,
         0,
         "WinStage",
         G::sfxGameWinBoss},
        {"the enemy alone", {1}, false, false, C::mode_duel, 1, "GameOver", G::sfxGameEnd},
        {"the player alone, the computer still sends", {0}, true, false, C::mode_duel, -3, "", -1},
        {"the enemy alone, the player still sends", {1}, false, true, C::mode_duel, -3, "", -1},
        {"nobody alive, the computer still sends", {}, true, false, C::mode_duel, -3, "", -1},
        {"a single survivor of no team", {-1}, false, false, C::mode_duel, -1, "GameOver", G::sfxGameEnd},
        {"two survivors of no team", {-1, -1}, false, false, C::mode_duel, -3, "", -1},
    };
    for (const VersusCase& c : cases) {
        SCOPED_TRACE(c.name);
        world.ReleaseAll();
        world.winWaitC = 0;
        // Starts at -2, so a check that goes on must really write -3.
        world.winTeam = -2;
        world.endMessage.clear();
        world.objComputerBackup.clear();
        world.mliOurBackup.clear();
        Global::vsMode = true;
        Global::playing_mode = c.mode;
        Make("bandit", 1).hp = 0;  // the fallen never count
        for (int team : c.survivorTeams) Make("hero", team);
        // Made in every case but listed as a reserve only in some; the rows that are decided show
        // that merely existing does not count.
        ObjH& waiting = world.NewObjH("waiting", Global::sptHash.at("bandit"));
        if (c.computerBackup) world.objComputerBackup.push_back(&waiting);
        if (c.playerBackup) world.mliOurBackup.push_back(0);
        // Sounds add up over the cases, so only the difference is compared.
        const int before = c.wantSfx >= 0 ? plays(c.wantSfx) : 0;

        world.checkRuleC = 0;
        world.CheckResult();
        if (c.wantWinTeam == -3) {
            EXPECT_EQ(world.winWaitC, 0);
            EXPECT_EQ(world.winTeam, -3);
            continue;
        }
        EXPECT_EQ(world.winWaitC, 1);
        EXPECT_EQ(world.winTeam, c.wantWinTeam);
        EXPECT_EQ(world.endMessage, word(c.wantText));
        EXPECT_EQ(plays(c.wantSfx), before + 1);
    }
}

TEST_F(Victory, VersusCensusCountsTeamsReservesAndHumans) {
    Global::vsMode = true;
    Make("hero", 0, 0);
    ObjH& soldier = Make("bandit", 1);
    soldier.isSoldier = true;
    Make("bandit", 1);
    ObjH& clone = Make("bandit", 2);
    // A clone is not counted: team 2 ends with nobody and without a hero.
    clone.cloneParent = &soldier;
    auto slot = std::make_shared<NetworkData::ManList>();
    slot->exist = true;
    slot->team = 1;
    // The human is taken from this slot: team 1 has one, while team 0 has none although its hero's
    // con is 0.
    slot->con = 1;
    slot->reserved_remain = 3;
    Global::manlist = {slot};
    world.checkRuleC = 0;
    world.CheckResult();
    EXPECT_EQ(world.teamNum, (std::vector<int>{1, 2, 0, 0}));
    EXPECT_EQ(world.teamReserved, (std::vector<int>{0, 3, 0, 0}));
    EXPECT_EQ(World::teamHasHuman, (std::vector<bool>{false, true, false, false}));
    EXPECT_TRUE(world.teamHasHero[0] && world.teamHasHero[1]);
    EXPECT_FALSE(world.teamHasHero[2]);
}

// One army battle; castleDura gives each side's castle, with 0 for a fallen one.
struct ArmyCase {
    const char* name;
    bool playerLost;
    std::vector<int> castleDura;  // by team
    int wantWinTeam;
};

TEST_F(Victory, ArmyResultByCastles) {
    const ArmyCase cases[] = {
        {"the player has given up", true, {100, 100, 100}, 1}, {"no castle standing", false, {0, 0, 0}, -2},
        {"only the player's castle", false, {100, 0, 0}, 0},   {"only green's castle", false, {0, 0, 50}, 2},
        {"two castles standing", false, {100, 0, 50}, -3},
    };
    for (const ArmyCase& c : cases) {
        SCOPED_TRACE(c.name);
        world.ReleaseAll();
        world.winWaitC = 0;
        Global::battleMode = true;
        Global::battleTeamNo = 3;
        World::bt_lose = {c.playerLost, false, false};
        // The list holds plain pointers to castles that ReleaseAll has just let go, so it must be
        // emptied before the new ones go in.
        World::bt_castle_obj.clear();
        for (int t = 0; t < 3; ++t)
            World::bt_castle_obj.push_back(&Castle(t, c.castleDura[static_cast<std::size_t>(t)]));
        world.checkRuleC = 0;
        world.CheckResult();
        EXPECT_EQ(world.winTeam, c.wantWinTeam);
        EXPECT_EQ(world.winWaitC, c.wantWinTeam == -3 ? 0 : 1);
    }
}

TEST_F(Victory, DecidedOnlyEveryThirtyTicksThenWaitsEightyOne) {
    Global::vsMode = true;
    Make("hero", 0);
    ObjH& enemy = Make("bandit", 1);
    world.checkRuleC = 0;
    // Sixty ticks pass two checks, and neither may decide while both sides live.
    for (int i = 0; i < 60; ++i) Tick();
    EXPECT_EQ(world.winWaitC, 0);

    world.checkRuleC = 1;  // the enemy falls one tick after a check
    enemy.hp = 0;
    int decided = 0;
    // From 1 the counter needs 28 ticks to reach 29 and one more to wrap to 0, so the fall is
    // noticed on tick 29. The bound of 40 stops the loop if it never is.
    for (int t = 1; world.winWaitC == 0 && t <= 40; ++t) {
        Tick();
        decided = t;
    }
    EXPECT_EQ(decided, 29);
    EXPECT_EQ(world.winWaitC, 1);
    int waited = 0;
    while (world.winWaitC != 81 && waited < 200) {
        Tick();
        ++waited;
    }
    // 79 ticks take the wait from 1 to 81, so it does not move by exactly one on every tick.
    EXPECT_EQ(waited, 79);
    EXPECT_TRUE(world.sentLevelUpMsg);
    EXPECT_TRUE(Global::ac_waiting_uplev);
    enemy.hp = 500;  // nothing is checked again once decided
    // Forty ticks include at least one moment when a check would be due; with the enemy alive
    // again it would have reopened the battle.
    for (int i = 0; i < 40; ++i) Tick();
    EXPECT_EQ(world.winTeam, 0);
    EXPECT_EQ(world.winWaitC, 81);
}

TEST_F(Victory, FastFinishEndsTheVersusWaitButNotTheStoryWait) {
    Global::test_fast_finish_stage = true;
    Global::vsMode = true;
    world.winWaitC = 1;
    world.CheckResult();
    EXPECT_EQ(world.winWaitC, 81);

    Global::vsMode = false;
    Global::storyMode = true;
    // The same setting and starting value as above, but in a story the wait moves by a single
    // tick, from 1 to 2.
    world.winWaitC = 1;
    world.RunWinWait(false);
    EXPECT_EQ(world.winWaitC, 2);
}

TEST_F(Victory, NoMatchKindNoResult) {
    // With no mode switched on, even a running notice is not counted down.
    world.storyEffect = 7050;
    world.CheckResult();
    EXPECT_EQ(world.storyEffect, 7050);
    EXPECT_EQ(world.winWaitC, 0);
}

TEST_F(Victory, TheNoticeCountsDownOutsideStories) {
    Global::battleMode = true;
    World::bmp.assign(8, std::make_shared<rt::BitmapData>(1, 1));
    world.storyEffect = 7003;
    // Away from 0, so no result is looked for and only the notice moves.
    world.checkRuleC = 5;
    world.CheckResult();
    world.CheckResult();
    EXPECT_EQ(world.storyEffect, 7001);
    EXPECT_TRUE(World::bmp[7]);
    // 7001 goes straight to 0, not to rest at 7000, and the notice's slot is emptied in the same
    // call.
    world.CheckResult();
    EXPECT_EQ(world.storyEffect, 0);
    EXPECT_FALSE(World::bmp[7]);
}

TEST_F(Victory, TheEndTurnsTheMusicDown) {
    auto channel = std::make_shared<FakeChannel>();
    G::bgm_soundChannel = channel;
    G::bgm_soundTransform = Data::GAudio::Transform{0.8, 0};
    Global::vsMode = true;
    Make("hero", 0);
    // The hero alone decides the match, and with it the volume falls from 0.8 to 0.2 in a single
    // set.
    world.CheckResult();
    EXPECT_EQ(channel->sets, 1);
    EXPECT_DOUBLE_EQ(channel->last.volume, 0.2);

    // Music already as quiet as that is left alone.
    Global::musicVol = 0.2;
    World::TurnMusicDown();
    EXPECT_EQ(channel->sets, 1);
    G::bgm_soundChannel = nullptr;
    World::TurnMusicDown();  // no channel: nothing to turn down
}

// Story mode on top of the victory setup. need_check_human asks for one look at the player's side:
// CheckStoryDefeat clears it, so a test that calls again raises it again.
class StoryDefeat : public Victory {
  protected:
    void SetUp() override {
        Victory::SetUp();
        Global::storyMode = true;
        world.need_check_human = true;
    }
};

TEST_F(StoryDefeat, NotWhileThePlayerStillHasSomeoneToFight) {
    Make("hero", 0, 0);
    ObjH& ally = Make("ally", 0);
    world.CheckStoryDefeat();
    EXPECT_EQ(world.winWaitC, 0);
    EXPECT_FALSE(world.need_check_human);
    EXPECT_DOUBLE_EQ(ally.hp, 500);

    world.ReleaseAll();
    Make("ally", 0);
    // Only a computer ally stands on the field now, so it is the reserve that prevents the defeat.
    world.mliOurBackup.push_back(0);
    world.need_check_human = true;
    world.CheckStoryDefeat();
    EXPECT_EQ(world.winWaitC, 0);
}

TEST_F(StoryDefeat, LostWhenOnlyComputerAlliesStand) {
    ObjH& hero = Make("hero", 0, 0);
    hero.hp = 0;
    ObjH& ally = Make("ally", 0);
    ObjH& lying = Make("ally", 0);
    // Already lying and at rest: it must lose its HP without being thrown into a fall like the
    // standing ally.
    lying.SetA(C::_nor, C::_hurt, C::_lie);
    lying.vy = 0;
    ObjH& enemy = Make("bandit", 1);
    Global::storyChosen_i = 0;
    Global::diff = 1;
    world.CheckStoryDefeat();
    EXPECT_EQ(world.winWaitC, 1);
    EXPECT_EQ(world.winTeam, -2);
    EXPECT_DOUBLE_EQ(ally.hp, 0);
    EXPECT_EQ(ally.ai, C::_fall1);
    // The standing ally is knocked over with an upward start, while the enemy keeps its full 500
    // HP.
    EXPECT_EQ(ally.vy, -30);
    EXPECT_DOUBLE_EQ(lying.hp, 0);
    EXPECT_EQ(lying.ai, C::_lie);
    EXPECT_DOUBLE_EQ(enemy.hp, 500);
    // The stage number counts from 1, so index 0 reads as \"1\"; difficulty 1 gives the hard text.
    EXPECT_EQ(world.endMessage, word("GameOverStage") + "1" + word("GameOverStage2") + "(" +
                                    word("hard_text") + ") " + word("GameOver"));
    EXPECT_EQ(plays(G::sfxGameEnd), 1);
    EXPECT_FALSE(world.need_check_human);
}

TEST_F(StoryDefeat, DifficultyWordsOfTheEndText) {
    const std::pair<int, const char*> levels[] = {
        {3, "easy_text"}, {2, "normal_text"}, {1, "hard_text"}, {0, "crazy_text"}};
    for (const auto& [diff, key] : levels) {
        Global::diff = diff;
        Global::storyChosen_i = 4;
        // No characters are made here, so the side is empty and every pass is a defeat. The former
        // one set the wait and used up the request, and both must be reset.
        world.winWaitC = 0;
        world.need_check_human = true;
        world.CheckStoryDefeat();
        EXPECT_NE(world.endMessage.find("5"), std::string::npos);
        EXPECT_NE(world.endMessage.find("(" + word(key) + ") "), std::string::npos) << key;
    }
}

TEST_F(StoryDefeat, TheStoryEndWinsAtOnce) {
    world.drama_hit_g = true;
    world.ff = true;
    world.StartStoryEffect("storyend");
    EXPECT_EQ(world.winTeam, 0);
    // No wait is played: the story's end goes to 81 at once, with the messages that otherwise come
    // when the wait is over.
    EXPECT_EQ(world.winWaitC, 81);
    EXPECT_TRUE(world.sentLevelUpMsg);
    EXPECT_TRUE(Global::ac_waiting_uplev);
    EXPECT_FALSE(world.drama_hit_g);
    EXPECT_FALSE(world.ff);
    EXPECT_EQ(plays(G::sfxGameWinBoss), 1);
}

TEST_F(StoryDefeat, RecruitsCountTheirLivesOnceHired) {
    Storys::StoryObj recruit;
    recruit.toHire = true;
    ObjH& a = Make("ally", 0);
    a.storyO = &recruit;
    a.horseLife = 0;  // one life: counts while alive
    ObjH& b = Make("ally", 0);
    b.storyO = &recruit;
    b.horseLife = 3;
    b.hp = 0;  // lives count whatever the HP
    ObjH& kneeling = Make("ally", 0);
    kneeling.storyO = &recruit;
    // Kneeling stands for not yet hired, so this one adds nothing although it is alive.
    kneeling.SetA(C::_nor, C::_basic, C::_kneel);
    ObjH& dead = Make("ally", 0);
    dead.storyO = &recruit;
    dead.hp = 0;
    Make("ally", 0);  // not a recruit
    world.checkRuleC = 0;
    world.CountRecruits();
    ASSERT_FALSE(world.teamNum.empty());
    // One for the first recruit plus three for the second; the kneeling, the dead and the ally who
    // is no recruit add 0.
    EXPECT_EQ(world.teamNum[0], 4);
    // Off the check tick nothing is recounted: the second recruit's loss of two lives would make
    // 2, but the old 4 stays.
    world.checkRuleC = 3;
    b.horseLife = 1;
    world.CountRecruits();
    EXPECT_EQ(world.teamNum[0], 4);
}

}  // namespace
}  // namespace story_tick

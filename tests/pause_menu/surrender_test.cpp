// Surrender in an army battle: the pause menu offers it instead of quitting; confirming it fells the
// player's castle, marks the army beaten and drops its fighters, and the world then ends the battle
// as a defeat. Without a standing castle the player is told the surrender cannot happen.
#include <vector>

#include "Data/Spt.h"
#include "Game/characters/ObjH.h"
#include "Game/items/ObjI.h"
#include "PauseFixture.h"

namespace pause_menu {
namespace {

// Tests begin with army 0, the player's, in the field and its castle standing. The castle pointer
// is only borrowed from the world and is remembered so that a test may empty the slot and fill it
// again.
class Surrender : public PauseTest {
  protected:
    void SetUp() override {
        PauseTest::SetUp();
        setUpBattle(C::mode_battle);
        ASSERT_TRUE(Global::battleMode);
        ASSERT_FALSE(Game::World::bt_castle_obj.empty());
        castle = Game::World::bt_castle_obj[0];
        ASSERT_TRUE(castle);
        ASSERT_GT(castle->dura, 0);
        runTo(40);  // the armies are on the field
    }
    void TearDown() override {
        // A test that stops at an ASSERT while the slot is empty never reaches its own restoring
        // line, so the castle is put back here, before the battle is taken down.
        if (!Game::World::bt_castle_obj.empty()) Game::World::bt_castle_obj[0] = castle;
        PauseTest::TearDown();
    }
    // From the running battle to the surrender's confirmation.
    void toConfirmation() {
        press(27);
        update();
        // The first update pauses the battle and this one brings up the menu, which reads the next
        // Escape as the way out. In an army battle that leads to step 3 instead of 2.
        update();
        ASSERT_TRUE(m.gamepaused);
        press(27);
        update();
        ASSERT_EQ(m.gamepaused_and_quit, 3);
        update();
    }
    void confirm() {
        press(27);
        update();
    }
    // Only living fighters are listed, so after a surrender army 0 gives an empty list. Tests that
    // want to look at the fallen must take the list before confirming.
    std::vector<Game::Obj*> fighters(int army) {
        std::vector<Game::Obj*> out;
        for (Game::Obj* o : world().obj)
            if (o && o->type == Data::Spt::HUMAN && o->hp > 0 && o->bt_team == army) out.push_back(o);
        return out;
    }
    Game::ObjI* castle = nullptr;
};

TEST_F(Surrender, TheMenuOffersSurrenderAndAsksToConfirmIt) {
    toConfirmation();
    EXPECT_EQ(uiText(237), "Are you sure you want to surrender?");
    EXPECT_FALSE(m.surrendered);
    EXPECT_FALSE(Game::World::bt_lose[0]);
    press(13);
    update();
    EXPECT_EQ(m.gamepaused_and_quit, 0) << "Enter cancels";
    EXPECT_TRUE(m.gamepaused);
    EXPECT_GT(castle->dura, 0);
}

TEST_F(Surrender, ABeginnerIsAskedToSurrenderNotToRestart) {
    // Progress 1 would turn the question into a restart at step 2; the surrender step has to
    // ignore it.
    Global::stages[0][static_cast<std::size_t>(C::mode_duel)] = 1;
    toConfirmation();
    EXPECT_EQ(uiText(237), "Are you sure you want to surrender?");
    confirm();
    EXPECT_TRUE(m.surrendered) << "and confirming surrenders";
}

TEST_F(Surrender, ConfirmingFellsTheCastleAndTheWorldEndsTheBattleAsADefeat) {
    const auto ours = fighters(0);
    const auto theirs = fighters(1);
    ASSERT_FALSE(ours.empty());
    ASSERT_FALSE(theirs.empty());
    toConfirmation();
    confirm();
    EXPECT_FALSE(m.gamepaused);
    EXPECT_EQ(m.gamepaused_and_quit, 0);
    EXPECT_TRUE(m.surrendered);
    EXPECT_EQ(castle->dura, 0);
    EXPECT_EQ(castle->repair, 0);
    EXPECT_TRUE(Game::World::bt_lose[0]);
    for (Game::Obj* o : ours) {
        EXPECT_EQ(o->hp, 0);
        // The upward speed is at least 30, not exactly 30, because a fighter already rising faster
        // keeps its own speed.
        EXPECT_LE(o->vy, -30);
    }
    for (Game::Obj* o : theirs) EXPECT_GT(o->hp, 0) << "the other armies are untouched";
    EXPECT_EQ(world().storyEffect, 7245);
    EXPECT_EQ(Game::World::blinktext, "Player surrendered");
    EXPECT_EQ(m.ui_texts.count(237), 0u) << "the confirmation is gone";
    EXPECT_TRUE(visible(1));
    EXPECT_FALSE(visible(2));
    ASSERT_TRUE(m.ui_bm.count(99));
    EXPECT_FALSE(m.ui_bm[99]->visible()) << "the sheet hides but stays in its slot";

    // The battle runs on to its end, which the world decides against the player.
    const int clock = world().clock;
    // The limit of 2000 updates makes a battle that never ends fail at the check below instead of
    // hanging the test.
    for (int k = 0; k < 2000 && world().winWaitC < 81; ++k) update();
    EXPECT_GT(world().clock, clock);
    EXPECT_EQ(world().winWaitC, 81);
    // The player's army is number 0, so a winner above 0 is another army.
    EXPECT_GT(world().winTeam, 0) << "a defeat";

    // Nothing pauses a surrendered battle.
    press(27);
    // A running result count blocks pausing by itself. Setting it to 0 leaves the surrender as the
    // only reason why Escape does nothing.
    world().winWaitC = 0;
    update();
    EXPECT_FALSE(m.gamepaused);
}

TEST_F(Surrender, LyingFightersKeepTheirActionAndFastRisingOnesTheirSpeed) {
    auto ours = fighters(0);
    ASSERT_GE(ours.size(), 2u);
    Game::Obj* lying = ours[0];
    Game::Obj* rising = ours[1];
    toConfirmation();  // the world stands still from here on
    // These states are set only after the world has stopped, since a tick before the surrender
    // could change them.
    lying->ati = C::_hurt;
    lying->ai = C::_lie;
    lying->vy = 0;
    rising->vy = -50;
    confirm();
    EXPECT_EQ(lying->ati, C::_hurt);
    EXPECT_EQ(lying->ai, C::_lie);
    EXPECT_EQ(lying->hp, 0);
    EXPECT_EQ(lying->vy, -30);
    // The new speed works like the smaller of the old one and -30: 0 becomes -30, while -50 stays
    // -50.
    EXPECT_EQ(rising->vy, -50);
    EXPECT_EQ(rising->hp, 0);
}

TEST_F(Surrender, WithoutAStandingCastleThePlayerIsToldAndTheBattleGoesOn) {
    const struct {
        const char* name;
        bool missing;
        int dura, dura0;
    } cases[] = {
        {"no castle", true, 0, 0}, {"castle already down", false, 0, 500}, {"never built", false, 10, 0}};
    // The rows overwrite both numbers, so the real ones are kept to put the castle back after each
    // row.
    const int dura = castle->dura, dura0 = castle->dura0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A castle counts as standing only if it exists and both dura and dura0 are above 0. Each
        // row breaks one of these: no object, dura 0 of 500, and dura 10 with dura0 0.
        Game::World::bt_castle_obj[0] = c.missing ? nullptr : castle;
        castle->dura = c.dura;
        castle->dura0 = c.dura0;
        // Message and effect are wiped so that the ones from the row before cannot satisfy the
        // checks below.
        Game::World::blinktext.clear();
        world().storyEffect = 0;
        toConfirmation();
        confirm();
        EXPECT_FALSE(m.gamepaused);
        EXPECT_EQ(m.gamepaused_and_quit, 0);
        EXPECT_FALSE(m.surrendered);
        EXPECT_FALSE(Game::World::bt_lose[0]);
        EXPECT_EQ(world().storyEffect, 7245);
        EXPECT_EQ(Game::World::blinktext, "You cannot surrender: your army has no castle standing");
        EXPECT_FALSE(fighters(0).empty()) << "nobody was struck down";
        EXPECT_TRUE(visible(1));
        Game::World::bt_castle_obj[0] = castle;
        castle->dura = dura;
        castle->dura0 = dura0;
        update();  // the battle runs again, and can be paused again
        press(27);
        update();
        EXPECT_TRUE(m.gamepaused);
        // Enter resumes, so the next row starts from a running battle again. From a paused one,
        // the first Escape in toConfirmation() would go to the menu instead of pausing.
        press(13);
        update();
        update();
        ASSERT_FALSE(m.gamepaused);
    }
}

}  // namespace
}  // namespace pause_menu

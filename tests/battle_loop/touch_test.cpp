// Touches on the on-screen pad of a real duel: the stick walks the hero, opposite directions cancel,
// buttons press on a new finger only, a second finger on a held key is a double tap, the command
// button gives its command on the lift, a drama keeps the table but sends nothing, and lifted or stuck
// fingers leave the table.
#include <algorithm>

#include "LoopFixture.h"
#include "rt/display/Bitmap.h"

namespace battle_loop {
namespace {

using Touch = LoopTest;

int letters(const std::string& s, char c) {
    return static_cast<int>(std::count(s.begin(), s.end(), c));
}

TEST_F(Touch, HoldingTheStickRightWalksTheHeroRight) {
    StartDuel();
    const double x0 = hero().x;
    const Pt p = Stick(1, 0);
    Begin(1, p.x, p.y);
    for (int k = 0; k < 30; ++k) Update();
    EXPECT_EQ(G::keyR, 1);
    EXPECT_EQ(m->td[1], 1);
    EXPECT_GT(hero().x, x0 + 30) << "the hero walks right while the stick is held right";
    EXPECT_EQ(hero().facing, 0);
    // The pad shows the stick pushed right.
    EXPECT_EQ(m->gamepad_dir_bm->bitmapData(), (*m->gamepad_dir_bmps)[3]);

    // Let go: the hero stops.
    End(1);
    for (int k = 0; k < 10; ++k) Update();
    EXPECT_EQ(m->tx.count(1), 0u);
    const double stopped = hero().x;
    for (int k = 0; k < 10; ++k) Update();
    EXPECT_DOUBLE_EQ(hero().x, stopped);
    EXPECT_EQ(m->gamepad_dir_bm->bitmapData(), (*m->gamepad_dir_bmps)[9]);
}

TEST_F(Touch, HoldingTheStickLeftTurnsAndWalksTheHeroLeft) {
    StartDuel();
    const double x0 = hero().x;
    const Pt p = Stick(-1, 0);
    Begin(1, p.x, p.y);
    for (int k = 0; k < 30; ++k) Update();
    EXPECT_LT(hero().x, x0 - 30);
    EXPECT_EQ(hero().facing, 1);
}

struct Fingers {
    const char* name;
    double ax, ay, bx, by;
    int u, d, l, r;
};

class OppositeDirections : public LoopTest, public ::testing::WithParamInterface<Fingers> {};

TEST_P(OppositeDirections, PressNeitherAndLeaveTheHeroWhereItIs) {
    StartDuel();
    const Fingers f = GetParam();
    const double x0 = hero().x, z0 = hero().z;
    const Pt a = Stick(f.ax, f.ay), b = Stick(f.bx, f.by);
    Begin(1, a.x, a.y);
    Begin(2, b.x, b.y);
    for (int k = 0; k < 20; ++k) Update();
    EXPECT_EQ(G::keyU, f.u);
    EXPECT_EQ(G::keyD, f.d);
    EXPECT_EQ(G::keyL, f.l);
    EXPECT_EQ(G::keyR, f.r);
    if (f.l == 0 && f.r == 0) {
        EXPECT_DOUBLE_EQ(hero().x, x0);
    }
    if (f.u == 0 && f.d == 0) {
        EXPECT_DOUBLE_EQ(hero().z, z0);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, OppositeDirections,
                         ::testing::Values(Fingers{"LeftAndRight", -1, 0, 1, 0, 0, 0, 0, 0},
                                           Fingers{"UpAndDown", 0, -1, 0, 1, 0, 0, 0, 0},
                                           // A diagonal is two directions, not a cancel.
                                           Fingers{"UpLeftAlone", -0.7, -0.7, -0.7, -0.7, 1, 0, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Touch, ATapOnAttackPressesOnceAndReleasesAfterTheLift) {
    StartDuel();
    const int attack = 1 << Game::C::_keyA;
    const Pt a = Attack();
    Begin(1, a.x, a.y);
    std::size_t t = InputTick();
    Update();
    EXPECT_EQ(G::keyA, 1);
    EXPECT_NE(Global::manlist[0]->keys.kp(t) & attack, 0);
    // The press restarts the activity countdown; the play-time accounting at the end of the same
    // update has already counted it down once.
    EXPECT_EQ(Game::World::player_c, 32);

    // Held: no change, no event; the lift still counts in its update and the release follows after.
    Update();
    EXPECT_EQ(G::keyA, 1);
    End(1);
    Update();
    EXPECT_EQ(G::keyA, 1);
    EXPECT_EQ(m->tx.count(1), 0u);
    t = InputTick();
    Update();
    EXPECT_EQ(G::keyA, 0);
    EXPECT_EQ(Global::manlist[0]->keys.kp(t) & attack, 0);
    EXPECT_DOUBLE_EQ(m->gamepad_a_bm->alpha(), m->gamepad_low_alpha);
}

TEST_F(Touch, AFingerThatSlidesOntoAButtonDoesNotPressIt) {
    StartDuel();
    // Above the stick zone and away from every button.
    Begin(1, 480, 20);
    Update();
    const Pt a = Attack();
    Move(1, a.x, a.y);
    for (int k = 0; k < 3; ++k) Update();
    EXPECT_EQ(G::keyA, 0);
    // Sliding into the stick zone steers at once.
    const Pt s = Stick(1, 0);
    Move(1, s.x, s.y);
    Update();
    EXPECT_EQ(G::keyR, 1);
}

TEST_F(Touch, ASecondFingerOnAHeldButtonIsADoubleTap) {
    StartDuel();
    const Pt a = Attack();
    Begin(1, a.x, a.y);
    Update();
    ASSERT_EQ(G::keyA, 1);
    Begin(2, a.x, a.y);  // counted after the held finger
    const std::size_t t = InputTick();
    Update();
    EXPECT_EQ(G::keyA, 2);
    // Press, release, press: the tick records the key held and pressed.
    EXPECT_NE(Global::manlist[0]->keys.kp(t) & (1 << Game::C::_keyA), 0);
    EXPECT_GE(letters(Global::manlist[0]->keys.ks(t), 'a'), 1);
}

TEST_F(Touch, TheGuardDoubleTapEndsReleased) {
    StartDuel();
    const Pt g = Guard();
    Begin(1, g.x, g.y);
    Update();
    ASSERT_EQ(G::keyG, 1);
    Begin(2, g.x, g.y);
    std::size_t t = InputTick();
    Update();
    EXPECT_EQ(G::keyG, 2);
    EXPECT_EQ(Global::manlist[0]->keys.kp(t) & (1 << Game::C::_keyG), 0) << "press, press, release";
    // The next update finds one finger and presses again.
    End(2);
    Update();
    t = InputTick();
    Update();
    EXPECT_EQ(G::keyG, 1);
    EXPECT_NE(Global::manlist[0]->keys.kp(t) & (1 << Game::C::_keyG), 0);
}

TEST_F(Touch, JumpIsOffWhileTheStageForbidsIt) {
    StartDuel();
    Global::player_no_jump = true;
    const Pt j = Jump();
    Begin(1, j.x, j.y);
    Update();
    EXPECT_EQ(G::keyJ, 0);
    Global::player_no_jump = false;
    End(1);
    Update();
    Begin(2, j.x, j.y);
    Update();
    EXPECT_EQ(G::keyJ, 1);
}

TEST_F(Touch, TheCommandButtonGivesItsCommandOnTheLift) {
    StartDuel();
    G::keyC_hide = false;
    m->c_x = 400;
    m->c_y = 20;
    m->c_x2 = 440;
    m->c_y2 = 60;
    const int code = KeyCode(Game::C::_keyC);
    ASSERT_GT(code, 0);
    Begin(1, 420, 40);
    Update();
    EXPECT_EQ(G::keyC, 1);
    EXPECT_EQ(Game::World::player_c, 0) << "holding only lights the button";
    End(1);
    Update();
    EXPECT_EQ(Game::World::player_c, 32);
    EXPECT_EQ(m->tx.count(1), 0u);
    // While the button is hidden the same place is no control at all.
    G::keyC_hide = true;
    Game::World::player_c = 0;
    Begin(2, 420, 40);
    End(2);
    Update();
    EXPECT_EQ(G::keyC, 0);
    EXPECT_EQ(Game::World::player_c, 0);
}

TEST_F(Touch, DuringADramaTouchesAreKeptButSendNothing) {
    StartDuel();
    world().playingDrama = true;
    const double x0 = hero().x;
    const Pt p = Stick(1, 0);
    Begin(1, p.x, p.y);
    Update();
    EXPECT_EQ(G::keyR, 1) << "the touch controls still run";
    EXPECT_EQ(m->td[1], 1) << "and keep the table";
    EXPECT_EQ(Game::World::player_c, 0);
    EXPECT_FALSE(hero().pR);
    EXPECT_GT(m->drama_count, 0);
    EXPECT_DOUBLE_EQ(hero().x, x0);
}

TEST_F(Touch, LiftedAndStuckFingersLeaveTheTable) {
    StartDuel();
    const Pt p = Stick(1, 0);
    Begin(1, p.x, p.y);
    Update();
    ASSERT_EQ(m->td[1], 1);
    // Five seconds without a move event: the finger is taken for stuck and lets go of its key.
    rt::Clock::advance(5001);
    Update();
    EXPECT_EQ(m->tx.count(1), 0u);
    Update();
    EXPECT_EQ(G::keyR, 0);

    // Resting at the left edge is dropped after a second, and within stageW / 80 after two.
    Begin(2, 5, p.y);
    Begin(3, 10, p.y);
    Update();
    rt::Clock::advance(1001);
    Update();
    EXPECT_EQ(m->tx.count(2), 0u);
    EXPECT_EQ(m->tx.count(3), 1u);
    rt::Clock::advance(1000);
    Update();
    EXPECT_EQ(m->tx.count(3), 0u);
}

TEST_F(Touch, AnIdleStickReleasesDownLeftAndRightInEveryUpdateButNotUp) {
    StartDuel();
    ASSERT_NE(m->gamepad_super_n, 0) << "the rule needs the player's hero in the update";
    // The same key codes from another source, pressed just before the update.
    const int kinds[] = {Game::C::_keyU, Game::C::_keyD, Game::C::_keyL, Game::C::_keyR};
    for (const int index : kinds) {
        const std::size_t t = InputTick();
        world().OnKeyDownWithCode(static_cast<unsigned>(KeyCode(index)), false);
        ASSERT_NE(Global::manlist[0]->keys.kp(t) & (1 << index), 0);
        Update();
        const bool held = (Global::manlist[0]->keys.kp(t) & (1 << index)) != 0;
        EXPECT_EQ(held, index == Game::C::_keyU) << "key " << index;
        world().OnKeyUpWithCode(static_cast<unsigned>(KeyCode(index)));
        Update();
    }
}

}  // namespace
}  // namespace battle_loop

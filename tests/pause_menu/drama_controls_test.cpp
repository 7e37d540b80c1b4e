// The drama controls: while a scripted scene plays, the skip and play buttons replace the pause
// button; the guard key or the skip button sends one guard press, and Enter, attack, left, right or
// the play button send one attack press each time they are pressed, however long they are held.
#include <algorithm>

#include "Game/characters/ObjH.h"
#include "PauseFixture.h"

namespace pause_menu {
namespace {

class DramaControls : public PauseTest {
  protected:
    void SetUp() override {
        PauseTest::SetUp();
        setUpBattle(C::mode_duel);
        runTo(12);
        world().playingDrama = true;
        m.drama_count = 4;
        // The key records of the coming ticks are made, so the presses of this update land in one.
        world().FillKeys();
        ASSERT_TRUE(Global::keys);
    }
    // The letters the player's slot has pressed for the coming tick.
    std::string pressedLetters() {
        const auto& slot = *Global::manlist[0];
        const auto t = static_cast<std::size_t>(world().clock + world().latency);
        return slot.keys.ks(t);
    }
    long count(char letter) {
        const std::string s = pressedLetters();
        return std::count(s.begin(), s.end(), letter);
    }
    void step(int n = 1) {
        for (int k = 0; k < n; ++k) m.GamePlayPauseAndDrama();
    }
};

TEST_F(DramaControls, TheDramaButtonsReplaceThePauseButton) {
    step();
    EXPECT_FALSE(visible(1));
    EXPECT_TRUE(visible(3));
    EXPECT_TRUE(visible(4));
    press(27);
    step();
    EXPECT_FALSE(m.gamepaused) << "Escape does not pause a drama";
}

TEST_F(DramaControls, TheGuardKeySkipsWithOneGuardPress) {
    const unsigned g = key(C::_keyG);
    press(g);
    press(27);
    step(3);
    EXPECT_EQ(count('g'), 1);
    EXPECT_FALSE(waiting(g));
    EXPECT_FALSE(waiting(27));
    EXPECT_EQ(count('a'), 0) << "a skip does not also advance";
}

TEST_F(DramaControls, EveryAdvanceKeyActsOncePerPressEvenWhileHeld) {
    const struct {
        const char* name;
        unsigned code;
    } cases[] = {{"Enter", 13}, {"attack", key(C::_keyA)}, {"left", key(C::_keyL)}, {"right", key(C::_keyR)}};
    long presses = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        press(c.code);
        step(4);  // the key stays down for four updates
        ++presses;
        EXPECT_EQ(count('a'), presses);
        EXPECT_FALSE(waiting(c.code)) << "the press is used up";
    }
    EXPECT_EQ(count('l'), 0) << "a direction only advances the scene";
    EXPECT_EQ(count('r'), 0);
}

TEST_F(DramaControls, TheHeroStopsWalkingWhenADramaPlays) {
    Game::ObjH* hero = Global::manlist[0]->mlo;
    ASSERT_TRUE(hero);
    hero->pL = hero->pU = true;
    step();
    EXPECT_FALSE(hero->pL);
    EXPECT_FALSE(hero->pU);
}

TEST_F(DramaControls, AFingerHeldOnThePlayButtonAdvancesOnce) {
    const auto button = m.buttons_bm[4];
    step();  // no touch: the button rests dimmed
    EXPECT_DOUBLE_EQ(button->alpha(), 0.65);
    m.touchx = static_cast<int>(m.buttons_x[4]);
    m.touchy = static_cast<int>(m.buttons_y[4]);
    m.touchcount = 1;
    m.touchcount0 = 0;
    step();
    EXPECT_EQ(count('a'), 1);
    EXPECT_DOUBLE_EQ(button->alpha(), 1);
    EXPECT_EQ(m.touchcount0, 1) << "the press is acknowledged";
    step(5);  // held
    EXPECT_EQ(count('a'), 1);
    m.touchcount = 0;  // lifted
    step();
    EXPECT_DOUBLE_EQ(button->alpha(), 0.65);
    m.touchcount0 = 0;
    m.touchcount = 1;  // a new touch
    step();
    EXPECT_EQ(count('a'), 2);
    m.touchx = 10;  // the finger slides off
    step();
    EXPECT_DOUBLE_EQ(button->alpha(), 0.65);
    EXPECT_EQ(count('a'), 2);
}

TEST_F(DramaControls, WhenTheDramaEndsThePauseButtonWaitsForThePad) {
    world().playingDrama = false;
    m.drama_count = 3;
    step();
    EXPECT_FALSE(visible(1));
    EXPECT_FALSE(visible(3));
    EXPECT_FALSE(visible(4));
    m.drama_count = 0;
    step();
    EXPECT_TRUE(visible(1));
}

// The skip button goes through the screen toolkit's press test: a touch that lands on it skips.
TEST_F(DramaControls, ATouchOnTheSkipButtonSkips) {
    m.touchx = static_cast<int>(m.buttons_x[3]);
    m.touchy = static_cast<int>(m.buttons_y[3]);
    m.touchcount = 1;
    m.touchcount0 = 0;
    step();
    EXPECT_EQ(count('g'), 1);
    step(3);  // held
    EXPECT_EQ(count('g'), 1);
}

}  // namespace
}  // namespace pause_menu

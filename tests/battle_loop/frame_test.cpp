// The battle update on a real duel: the run gate, catch-up updates that step without drawing, the
// order of the phases as the player sees it, the end-of-battle branch, and updates that find no
// world, no player slot, no hero or no key set.
#include "LoopFixture.h"
#include "rt/display/Bitmap.h"
#include "rt/display/BitmapData.h"

namespace battle_loop {
namespace {

using Frame = LoopTest;

TEST_F(Frame, APauseWaitsUntilTheWorldHasRunTwoTicks) {
    StartDuel();
    // The set-up's update ran one tick.
    ASSERT_EQ(world().clock, 1);
    m->gamepaused = true;
    Update();
    EXPECT_EQ(world().clock, 2) << "a pause in the first two ticks does not stop the world";
    Begin(3, Stick(1, 0).x, Stick(1, 0).y);
    for (int k = 0; k < 5; ++k) Update();
    EXPECT_EQ(world().clock, 2) << "a paused update leaves the world alone";
    // Nor does it look at the touch table.
    EXPECT_EQ(m->td[3], 0);
    EXPECT_EQ(G::keyR, 0);

    m->gamepaused = false;
    Update();
    EXPECT_EQ(world().clock, 3);
    EXPECT_EQ(m->td[3], 1) << "the first active update maps the touch made during the pause";
    EXPECT_EQ(G::keyR, 1);
}

TEST_F(Frame, ACatchUpUpdateStepsTheWorldWithoutDrawingIt) {
    StartDuel();
    // Every drawing of the world moves its drawing phase on.
    const int phase = Game::World::drawdig4;
    Update();
    ASSERT_NE(Game::World::drawdig4, phase) << "a normal update draws";

    const int drawnPhase = Game::World::drawdig4;
    const int clock = world().clock;
    G::sk_f = true;
    Update();
    G::sk_f = false;
    EXPECT_EQ(world().clock, clock + 1) << "a catch-up update steps the world";
    EXPECT_EQ(Game::World::drawdig4, drawnPhase) << "but does not draw it";
    EXPECT_EQ(Game::World::playerLabel, nullptr);
}

TEST_F(Frame, TheInputPhasesRunBeforeTheStepAndTheHeroIsHeldOnlyWithinTheUpdate) {
    StartDuel();
    ASSERT_GT(m->gamepad_super_n, 0) << "a pad with special-move buttons takes the hero into the update";
    const Pt a = Attack();
    Begin(1, a.x, a.y);
    const std::size_t t = InputTick();
    Update();
    // The touch set the key before the pad was shown, and the key event went to this update's tick.
    EXPECT_EQ(G::keyA, 1);
    EXPECT_DOUBLE_EQ(m->gamepad_a_bm->alpha(), m->gamepad_hi_alpha);
    EXPECT_NE(Global::manlist[0]->keys.kp(t) & (1 << Game::C::_keyA), 0);
    EXPECT_EQ(m->tempObjH, nullptr);
    EXPECT_EQ(m->ml, nullptr);
    // The next update's preparation keeps the state as the previous one and starts from 0.
    End(1);
    Update();
    EXPECT_EQ(G::keyA0, 1);
}

// Ten pictures shown by the last update; this update draws none of them again.
class FrameResult : public LoopTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FrameResult, OnlyAnUpdateThatDoesNotEndTheBattleTidiesThePools) {
    const bool ends = GetParam();
    StartDuel();
    auto picture = std::make_shared<rt::BitmapData>(2, 2, true, 0);
    for (int k = 0; k < 10; ++k) {
        G::bm[static_cast<std::size_t>(k)]->setBitmapData(picture);
        G::bm[static_cast<std::size_t>(k)]->setVisible(true);
    }
    G::bm_len0 = 10;
    if (ends) world().winWaitC = 81;
    G::sk_f = true;  // nothing drawn: only the tidy-up could hide them
    Update();
    G::sk_f = false;
    for (int k = 0; k < 10; ++k) EXPECT_EQ(G::bm[static_cast<std::size_t>(k)]->visible(), ends) << k;
    EXPECT_EQ(G::bm_len0, ends ? 10 : 0);
}

INSTANTIATE_TEST_SUITE_P(EndsOrNot, FrameResult, ::testing::Bool());

// Updates that find less than a ready match go on without the missing part.
enum class Missing { World, Hero, Slots, KeySet };

class FrameWithout : public LoopTest, public ::testing::WithParamInterface<Missing> {};

TEST_P(FrameWithout, UpdatesGoOnWithoutIt) {
    StartDuel();
    const Pt right = Stick(1, 0);
    Begin(1, right.x, right.y);
    // The characters keep pointers to their slots: the slots live on while the list is empty.
    const auto slots = Global::manlist;
    switch (GetParam()) {
        case Missing::World:
            GamePlay::world.reset();
            break;
        case Missing::Hero:
            Global::manlist[0]->mlo = nullptr;
            break;
        case Missing::Slots:
            Global::manlist.clear();
            break;
        case Missing::KeySet:
            Global::keys.reset();
            break;
    }
    for (int k = 0; k < 5; ++k) Update();
    EXPECT_EQ(m->tempObjH, nullptr);
    if (GetParam() == Missing::World) {
        EXPECT_EQ(m->td[1], 0) << "without a world nothing runs";
    } else {
        EXPECT_EQ(G::keyR, 1) << "the touch controls still read the stick";
        EXPECT_GE(world().clock, 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FrameWithout,
                         ::testing::Values(Missing::World, Missing::Hero, Missing::Slots, Missing::KeySet));

}  // namespace
}  // namespace battle_loop

// The keyboard in a battle whose pad has special-move buttons: the pad releases every direction it
// does not hold, and the keyboard's keys share its codes. A frame script of held keyboard keys walks
// the hero into each edge of the stage and out again; the hero must follow every held direction.
#include <cmath>
#include <string>
#include <vector>

#include "LoopFixture.h"

namespace battle_loop {
namespace {

using Game::C;

class Keyboard : public LoopTest {
  protected:
    void SetUp() override {
        LoopTest::SetUp();
        StartDuel(0, 1);
        ASSERT_GT(m->gamepad_super_n, 0) << "the pad has no special-move buttons";
        // Keyboard keys reach the world on the running battle page only.
        m->page = Tollvane_fla::MainTimeline::c_play;
        m->loading_state = 0;
        // The foe stands still out of the way: nobody's keys drive it.
        foe().con = 1;
        foe().x = world().left + 40;
    }

    // One line of the script: from update `at` on, the keyboard holds (or lets go of) a key.
    struct Line {
        int at;
        int key;  // index in the key set (C::_keyU ...)
        bool down;
    };

    // Plays the script for `updates` updates and returns the hero's position after each.
    struct Pos {
        double x, z;
    };
    std::vector<Pos> Play(const std::vector<Line>& script, int updates) {
        std::vector<Pos> out;
        for (int u = 0; u < updates; ++u) {
            for (const Line& l : script) {
                if (l.at != u) continue;
                const auto code = static_cast<unsigned>(KeyCode(l.key));
                if (l.down)
                    m->OnKeyDown(code);
                else
                    m->OnKeyUp(code);
            }
            Update();
            out.push_back({hero().x, hero().z});
        }
        return out;
    }
};

// Into the right edge and back out with the opposite key.
TEST_F(Keyboard, AHeldDirectionWalksIntoTheEdgeAndTheOppositeOneWalksOut) {
    const double startX = hero().x;
    const auto path = Play({{0, C::_keyR, true}, {200, C::_keyR, false}, {200, C::_keyL, true}}, 260);
    EXPECT_GT(path[60].x, startX + 100) << "holding right did not walk the hero";
    // At the edge the hero stands...
    const double edgeX = path[199].x;
    EXPECT_NEAR(path[180].x, edgeX, 1.0) << "the hero never reached the right edge";
    // ...and holding left walks it away at once.
    EXPECT_LT(path[230].x, edgeX - 60) << "holding left at the right edge did not move the hero";
}

// Into the back edge with up, then down and right held together.
TEST_F(Keyboard, DownAndRightTogetherLeaveTheBackEdge) {
    const auto path = Play({{0, C::_keyU, true},
                            {120, C::_keyU, false},
                            {120, C::_keyD, true},
                            {120, C::_keyR, true},
                            {160, C::_keyD, false},
                            {160, C::_keyR, false}},
                           170);
    const double backZ = path[119].z;
    EXPECT_NEAR(path[100].z, backZ, 0.5) << "holding up never reached the back edge";
    EXPECT_LT(backZ, path[0].z) << "holding up did not walk the hero back";
    EXPECT_GT(path[159].z, backZ + 20) << "holding down at the back edge did not move the hero";
    EXPECT_GT(path[159].x, path[119].x + 60) << "holding right with down did not move the hero";
}

// The keyboard and the pad's stick together: the stick let go does not undo the held key.
TEST_F(Keyboard, LettingGoOfTheStickKeepsTheKeyboardDirection) {
    constexpr int kStick = 1;
    m->OnKeyDown(static_cast<unsigned>(KeyCode(C::_keyR)));
    const Pt p = Stick(1, 0);
    Begin(kStick, p.x, p.y);
    for (int u = 0; u < 10; ++u) Update();
    End(kStick);
    Update();
    const double x0 = hero().x;
    for (int u = 0; u < 30; ++u) Update();
    EXPECT_GT(hero().x, x0 + 50) << "the hero stopped with the stick although the keyboard holds right";
}

}  // namespace
}  // namespace battle_loop

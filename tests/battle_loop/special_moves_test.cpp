// The special-move buttons of a real hero of the content pack: the start-up's move table gives the
// duel's hero its buttons, each showing its icon, and a tap on one starts the move it names.
#include <set>

#include "Data/Action.h"
#include "battle_loop/LoopFixture.h"

namespace battle_loop {
namespace {

using SpecialMoves = LoopTest;

TEST_F(SpecialMoves, TheHerosButtonsComeFromTheMoveTableAndATapStartsTheMove) {
    StartDuel();
    Game::ObjH& h = hero();
    ASSERT_TRUE(h.spt);
    const auto& moves = m->mosb.at(h.spt->id);
    ASSERT_EQ(m->gamepad_super_n, static_cast<int>(moves.size()));
    ASSERT_TRUE(m->gamepad_super_bms);
    ASSERT_EQ(m->gamepad_super_bms->size(), moves.size());
    for (std::size_t k = 0; k < moves.size(); ++k) {
        EXPECT_TRUE((*m->gamepad_super_bms)[k]) << "no button for " << moves[k];
        ASSERT_TRUE(m->gamepad_super_mp[k]) << moves[k];
        EXPECT_EQ(*m->gamepad_super_mp[k], m->moMP.at(h.spt->id)[k])
            << "the trigger costs what the table says";
    }

    // The first move, with MP to spare, once the hero stands ready.
    for (int k = 0; k < 200 && !(h.a && h.a->name == "STAND" && !world().inputIgnored); ++k) Update();
    h.mp = h.mMp;
    const double x = (m->gamepad_super_x[0] + m->gamepad_super_x2[0]) / 2;
    const double y = (m->gamepad_super_y[0] + m->gamepad_super_y2[0]) / 2;
    Begin(5, x, y);
    std::set<std::string> seen;
    for (int k = 0; k < 30; ++k) {
        Update();
        if (h.a) seen.insert(h.a->name);
        if (k == 1) End(5);
    }
    std::string names;
    for (const auto& n : seen) names += n + " ";
    EXPECT_TRUE(seen.contains(moves[0])) << "the tap did not start " << moves[0] << "; seen: " << names;
}

// A tap is a tap however short: a press and a lift that both come in before the next battle update
// (a quick mouse click) start the move on that update, through the shell's own touch handlers; a
// finger that slides onto the button and lifts there presses nothing, as before.
TEST_F(SpecialMoves, ATapShorterThanAFrameStartsTheMove) {
    StartDuel();
    Game::ObjH& h = hero();
    ASSERT_GT(m->gamepad_super_n, 0);
    const std::string move = m->mosb.at(h.spt->id)[0];
    for (int k = 0; k < 200 && !(h.a && h.a->name == "STAND" && !world().inputIgnored); ++k) Update();
    const double x = (m->gamepad_super_x[0] + m->gamepad_super_x2[0]) / 2;
    const double y = (m->gamepad_super_y[0] + m->gamepad_super_y2[0]) / 2;
    auto started = [&](int frames) {
        for (int k = 0; k < frames; ++k) {
            Update();
            if (h.a && h.a->name == move) return true;
        }
        return false;
    };

    // Slid onto the button from above the stick, then lifted there: no press.
    h.mp = h.mMp;
    m->onTouchBegin(3, 480, 20);
    Update();
    m->onTouchMove(3, x, y);
    m->onTouchEnd(3, x, y);
    EXPECT_FALSE(started(20)) << "a finger that slid onto the button started " << move;
    EXPECT_EQ(m->tx.count(3), 0u);

    // Landed and lifted between two updates.
    h.mp = h.mMp;
    m->onTouchBegin(4, x, y);
    m->onTouchEnd(4, x, y);
    EXPECT_TRUE(started(20)) << "the short tap did not start " << move;
    EXPECT_EQ(m->tx.count(4), 0u);
    EXPECT_TRUE(m->tdQuick.empty());
}

}  // namespace
}  // namespace battle_loop

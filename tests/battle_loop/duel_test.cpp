// A whole duel played through the on-screen pad alone: a finger steers the stick toward the enemy and
// another taps the attack button when in reach, update after update, until the world settles the
// result. The player's hero wins.
#include <cmath>

#include "LoopFixture.h"

namespace battle_loop {
namespace {

using Duel = LoopTest;

TEST_F(Duel, APlayerWinsADuelWithPadTouchesAlone) {
    StartDuel();
    constexpr int kStick = 1, kAttack = 2;
    int updates = 0;
    int hits = 0;
    double foeHp = foe().hp;
    for (; updates < 30000 && world().winWaitC < 81; ++updates) {
        const Game::ObjH* h = Global::manlist[0]->mlo;
        const Game::ObjH* f = Global::manlist[1]->mlo;
        if (!h || !f) {
            Update();
            continue;
        }
        if (f->hp < foeHp) ++hits;
        foeHp = f->hp;
        const double dx = f->x - h->x, dz = f->z - h->z;
        const bool facingFoe = (dx >= 0) == (h->facing == 0);
        double sx = 0, sy = 0;
        if (std::abs(dx) > 70 || !facingFoe) sx = dx > 0 ? 1 : -1;
        if (std::abs(dz) > 8) sy = dz > 0 ? 1 : -1;
        if (sx != 0 || sy != 0) {
            const Pt p = Stick(sx, sy);
            if (m->tx.contains(kStick))
                Move(kStick, p.x, p.y);
            else
                Begin(kStick, p.x, p.y);
        } else {
            End(kStick);
        }
        const bool inReach = std::abs(dx) < 120 && std::abs(dz) < 16 && facingFoe;
        if (inReach && updates % 2 == 0) {
            const Pt a = Attack();
            Begin(kAttack, a.x, a.y);
        } else {
            End(kAttack);
        }
        Update();
    }
    EXPECT_EQ(world().winWaitC, 81) << "the duel was not decided in " << updates << " updates";
    EXPECT_GT(hits, 0);
    EXPECT_EQ(world().winTeam, 0) << "the player's hero lost; it hit the enemy " << hits << " times";
}

}  // namespace
}  // namespace battle_loop

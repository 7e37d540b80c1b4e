// Duels on a stage of the generated content pack: computer control against computer control until
// a hero is knocked out, and a player's scripted keys against computer control. A battle is a pure
// function of its seed and keys: the state hash must agree on every tick of every run.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Data/GameContent.h"
#include "Game/C.h"
#include "battle_duel/DuelWorld.h"
#include "battle_objects/BattleFixture.h"

namespace battle_duel {
namespace {

using Data::GameContent;
using Game::C;

class DuelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        battle_objects::resetStatics();
        Global::vsMode = true;
        heroA = GameContent::heroId(1);
        heroB = GameContent::heroId(2);
        stage = loadPack({heroA, heroB, "global", "item"});
        ASSERT_NE(stage, nullptr);
        ObjH::diff = 2;
        ObjH::diff01 = 0.2;
        ObjH::diff02 = 0.4;
        ObjH::diff30_add1 = 61;
        ObjH::mp_recover = 0;
    }
    void TearDown() override {
        ObjH::wobj = nullptr;
        ObjH::wobjZ = nullptr;
        ObjH::diff = 0;
        ObjH::diff01 = ObjH::diff02 = ObjH::diff30_add1 = 0;
        testsupport::resetLoadedData();
        battle_objects::resetStatics();
    }

    struct Fight {
        std::vector<std::uint64_t> hashes;  // after each tick
        int ticks = 0;
        int winner = 0;  // team of the hero left standing; 0 while both stand
    };

    // Two computer-controlled heroes fight until one is knocked out or the limit is reached.
    Fight duel(int seed, int limit) {
        seedTable(seed);
        ObjH::mp_recover = 0;
        Duel d(stage, heroA, heroB);
        Fight f;
        while (f.ticks < limit && !d.over()) {
            d.tick();
            f.hashes.push_back(d.hash());
            ++f.ticks;
        }
        if (d.a->hp > 0 && d.b->hp <= 0) f.winner = d.a->team;
        if (d.b->hp > 0 && d.a->hp <= 0) f.winner = d.b->team;
        return f;
    }

    std::string heroA, heroB;
    std::shared_ptr<Data::Bg> stage;
};

TEST_F(DuelTest, ComputerHeroesFightUntilOneIsKnockedOutTheSameWayOnEveryRun) {
    const int limit = 20000;
    const Fight first = duel(7, limit);
    ASSERT_LT(first.ticks, limit) << "nobody was knocked out";
    EXPECT_NE(first.winner, 0);

    const Fight again = duel(7, limit);
    ASSERT_EQ(again.ticks, first.ticks);
    for (std::size_t t = 0; t < first.hashes.size(); ++t)
        ASSERT_EQ(again.hashes[t], first.hashes[t]) << "tick " << t + 1;
    EXPECT_EQ(again.winner, first.winner);

    // Another seed draws other decisions: the fight takes another course.
    const Fight other = duel(8, limit);
    bool differs = other.ticks != first.ticks;
    for (std::size_t t = 0; !differs && t < first.hashes.size(); ++t)
        differs = other.hashes[t] != first.hashes[t];
    EXPECT_TRUE(differs);
}

// Two worlds fed the same player keys against the same computer hero stay identical, tick by tick.
TEST_F(DuelTest, TwoWorldsFedTheSameKeysStayIdentical) {
    seedTable(11);
    const std::vector<double> table = Global::r;
    // Each world reads the one shared table; the worlds take turns, so each takes its draws from its
    // own copy of the read position.
    int rpA = 0, rpB = 0;
    Duel one(stage, heroA, heroB, 0, -1);
    Duel two(stage, heroA, heroB, 0, -1);
    const std::string pattern[] = {"", "rr", "", "a", "", "a", "", "", "u", "", "j", "", "ll", "", "d", ""};
    for (int t = 0; t < 2000; ++t) {
        const std::string keys = pattern[(t / 7) % 16];
        const int held = (t / 40) % 3 == 0 ? C::_kR : (t / 40) % 3 == 1 ? 0 : C::_kL;
        Global::rp = rpA;
        one.feed(*one.a, t % 7 == 0 ? keys : "", held);
        one.tick();
        rpA = Global::rp;
        Global::rp = rpB;
        two.feed(*two.a, t % 7 == 0 ? keys : "", held);
        two.tick();
        rpB = Global::rp;
        ASSERT_EQ(rpA, rpB) << "tick " << t + 1;
        ASSERT_EQ(one.hash(), two.hash()) << "tick " << t + 1;
    }
    EXPECT_EQ(Global::r, table);
}

}  // namespace
}  // namespace battle_duel

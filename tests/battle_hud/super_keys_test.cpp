// Special-move key feeding: a tap on a move's button types its whole key string into the world's key
// record of player slot 0 in one update, towards the held direction or the facing, only when the hero
// can afford it, once per tap.
#include <string>
#include <vector>

#include "PadFixture.h"

namespace battle_hud {
namespace {

using Data::G;
using Data::Global;

class SuperKeys : public PadTest {
  protected:
    void SetUp() override {
        PadTest::SetUp();
        Global::keys = Global::defaultKeys;
        Global::KeysChanged();
        Global::cid = 0;
        Global::latency = 0;
        world->latency = 0;
        world->clock = 0;
        world->FillKeys0();
        world->FillKeys();
        hero->mp = 200;
        hero->hp = hero->mHp = 500;
        hero->facing = 0;
        app.tempObjH = hero;
        // Button j: the defaults a character without moves of its own gets.
        app.gamepad_super_n = 4;
        app.gamepad_super_keys_r = {"gra", "grj", "gua", "guj"};
        app.gamepad_super_keys_l = {"gla", "glj", "gua", "guj"};
        app.gamepad_super_mp = {100, 100, 100, 100};
        app.gamepad_super_hp = {0, 0, 0, 0};
        Game::World::player_c = 0;
    }
    void TearDown() override {
        Global::keys.reset();
        Global::keysP.reset();
        Global::keysB.reset();
        PadTest::TearDown();
    }

    // A tap on button j that began in this update.
    void Tap(int j) {
        G::keySuper.fill(false);
        G::keySuper0.fill(false);
        G::keySuper[static_cast<std::size_t>(j)] = true;
    }
    std::string Letters() const { return Global::manlist[0]->keys.ks(0); }
    int Mask() const { return Global::manlist[0]->keys.kp(0); }
};

constexpr int kRight = 1 << 3;

TEST_F(SuperKeys, TapTypesTheWholeStringInOneUpdate) {
    Tap(0);
    app.GamePlaySuperKeys();
    EXPECT_EQ(Letters(), "gra");
    EXPECT_EQ(Mask(), 0);  // every key let go again
    EXPECT_EQ(Game::World::player_c, 33);
    // Costs are only checked, not paid.
    EXPECT_EQ(hero->mp, 200);
}

TEST_F(SuperKeys, DirectionComesFromTheHeldKeyElseTheFacing) {
    struct Case {
        const char* name;
        int facing, keyL, keyR;
        const char* letters;
        int mask;
    };
    for (const Case& c : {Case{"facing right", 0, 0, 0, "gra", 0}, Case{"facing left", 1, 0, 0, "gla", 0},
                          Case{"left held, facing right", 0, 1, 0, "gla", 0},
                          Case{"right held, facing left", 1, 0, 1, "gra", kRight},
                          Case{"both held: right wins", 1, 1, 1, "gra", kRight}}) {
        SCOPED_TRACE(c.name);
        world->FillKeys0();
        world->FillKeys();
        hero->facing = c.facing;
        G::keyL = c.keyL;
        G::keyR = c.keyR;
        Tap(0);
        app.GamePlaySuperKeys();
        EXPECT_EQ(Letters(), c.letters);
        // A direction the pad holds stays down after the move (the pad holds it; its release is the
        // pad's own event).
        EXPECT_EQ(Mask() & kRight, c.mask);
    }
}

TEST_F(SuperKeys, SpecialCodesEndTheMove) {
    app.gamepad_super_keys_r[2] = "guA";
    Tap(2);
    app.GamePlaySuperKeys();
    EXPECT_EQ(Letters(), "guA");
}

TEST_F(SuperKeys, AffordabilityDecidesWhetherTheTapCounts) {
    struct Case {
        const char* name;
        double mp, hp;
        int mpNeed, hpNeed;
        bool caught;
        bool fed;
    };
    for (const Case& c : {
             Case{"half a point short of MP", 99.5, 500, 100, 0, false, false},
             Case{"exactly the MP", 100, 500, 100, 0, false, true},
             Case{"under 30 % HP", 100, 149.9, 100, 300, false, false},
             Case{"exactly 30 % HP", 100, 150, 100, 300, false, true},
             Case{"needs a victim, holds none", 100, 500, 100, -10, false, false},
             Case{"needs a victim, holds one", 100, 500, 100, -10, true, true},
             Case{"needs free hands, holds one", 100, 500, 100, -20, true, false},
             Case{"needs free hands, holds none", 100, 500, 100, -20, false, true},
             Case{"no MP maximum, free move", 0, 500, 0, 0, false, true},
         }) {
        SCOPED_TRACE(c.name);
        world->FillKeys0();
        world->FillKeys();
        hero->mp = c.mp;
        hero->hp = c.hp;
        app.gamepad_super_mp[0] = c.mpNeed;
        app.gamepad_super_hp[0] = c.hpNeed;
        hero->cat = c.caught ? hero : nullptr;
        Tap(0);
        app.GamePlaySuperKeys();
        EXPECT_EQ(Letters(), c.fed ? "gra" : "");
    }
    hero->cat = nullptr;
}

TEST_F(SuperKeys, HoldingTheButtonFeedsOnce) {
    Tap(1);
    app.GamePlaySuperKeys();
    EXPECT_EQ(Letters(), "grj");
    // The next update: still held, and held in the previous one.
    G::keySuper0 = G::keySuper;
    app.GamePlaySuperKeys();
    EXPECT_EQ(Letters(), "grj");
}

TEST_F(SuperKeys, TwoTapsShareTheTickUpToEightLetters) {
    G::keySuper.fill(false);
    G::keySuper0.fill(false);
    G::keySuper[0] = G::keySuper[1] = G::keySuper[3] = true;
    app.GamePlaySuperKeys();
    // "gra" + "grj" + "guj": the ninth letter does not fit.
    EXPECT_EQ(Letters(), "gragrjgu");
}

TEST_F(SuperKeys, NothingWithoutTheHero) {
    app.tempObjH = nullptr;
    Tap(0);
    app.GamePlaySuperKeys();
    EXPECT_EQ(Letters(), "");
    EXPECT_EQ(Game::World::player_c, 0);
}

TEST_F(SuperKeys, ButtonsBeyondTheTablesAreSkipped) {
    // More buttons than the tables and the seven button states hold: nothing is read past them.
    app.gamepad_super_n = 12;
    app.gamepad_super_keys_r.resize(2);
    app.gamepad_super_keys_l.resize(2);
    app.gamepad_super_mp = {100, std::nullopt, 100};
    app.gamepad_super_hp = {0, 0};
    G::keySuper.fill(true);
    G::keySuper0.fill(false);
    app.GamePlaySuperKeys();
    // Button 0 only: 1 has no MP figure, 2 no HP figure, the rest nothing at all.
    EXPECT_EQ(Letters(), "gra");
}

}  // namespace
}  // namespace battle_hud

/*
 * Gives each combat test a small battlefield: attacks go into the global table and are named by
 * index, boxes on frames carry that index, and characters and items made by the world are placed
 * showing one of those frames. The shared statics are reset before and after each test, so that
 * none sees what another left. A test adds its attacks first, then the boxes that refer to them,
 * then the fighters, and last calls into the world. Placed objects hold plain pointers to frames,
 * so a frame must outlive them.
 */
#pragma once
// Shared set-up of the combat tests: an attack table built in code, frames with attack and body
// boxes, characters and items placed by hand, and a clean slate of the statics combat reads.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Data/Attack.h"
#include "Data/Body.h"
#include "Data/Box.h"
#include "Data/Frame.h"
#include "Data/G.h"
#include "Data/Global.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/characters/ObjH.h"
#include "Game/items/ObjI.h"
#include "Game/world/World.h"
#include "battle_objects/BattleFixture.h"
#include "support/LoadedData.h"

namespace combat_test {

using namespace Game;
using Data::Attack;
using Data::Body;
using Data::Box;
using Data::Frame;
using Data::Global;
using Data::Spt;

inline void resetCombatStatics() {
    battle_objects::resetStatics();
    testsupport::resetLoadedData();
    Global::atk_catch = Global::atk_ride = Global::atk_pick = -1;
    Global::storyMode = false;
    Global::diff = 2;
    Global::has_drain_effect = false;
    Global::enemy_drain_blood = false;
    Global::player_mp_lose_when_hit = false;
    Global::player_mp_stop_and_gain_by_attack = false;
    Global::player_hp_lose_if_no_hit_for_7s = false;
    Global::player_mp_stop_if_no_hit_for_7s = false;
    Global::player_mp_lose_if_no_hit_for_7s = false;
    Global::gamesetup_card = -1;
    Global::card_counter = 0;
    Global::card_timer = -1;
    Global::time_count = 0;
    World::hac = 1;
    World::tac = World::cat = 1;
    World::cah = 1;
    World::teamHasHuman.clear();
    World::healerSpriteId1.clear();
    World::healerSpriteId2.clear();
    World::healedFamilySpriteIds = {};
    Data::G::keyC_hide = true;
    Data::G::keyC_counter = 0;
}

class CombatTest : public ::testing::Test {
  protected:
    void SetUp() override { resetCombatStatics(); }
    void TearDown() override { resetCombatStatics(); }

    // An attack of the global table; returns its index.
    int attack(int hp = 30, int fall = 60, double vx = 10, int effect = 0) {
        auto a = std::make_shared<Attack>();
        a->hp = hp;
        a->fall = fall;
        a->vx = vx;
        a->effect = effect;
        Global::attack.push_back(a);
        return static_cast<int>(Global::attack.size()) - 1;
    }
    // Returns the table's own entry, so a change made here, such as a new vx, applies to a box
    // already carrying this index.
    Attack& atk(int ref) { return *Global::attack[static_cast<std::size_t>(ref)]; }

    // A frame kept alive by the test.
    Frame& frame() {
        frames.push_back(std::make_shared<Frame>());
        return *frames.back();
    }
    // Box edges are relative to the object and y is negative upwards; an object at x 500 facing
    // right turns 20 to 90 into 520 to 590, and facing left into 410 to 480.
    static void addAttackBox(Frame& f, int ref, int x1, int x2, int y1 = -200, int y2 = 0, int z1 = -30,
                             int z2 = 30) {
        auto b = std::make_shared<Box>();
        b->ref = ref;
        b->x1 = x1;
        b->x2 = x2;
        b->y1 = y1;
        b->y2 = y2;
        b->z1 = z1;
        b->z2 = z2;
        f.attack.push_back(b);
    }
    static Body& addBody(Frame& f, int x1 = -40, int x2 = 40, int y1 = -200, int y2 = 0, int z1 = -30,
                         int z2 = 30) {
        auto b = std::make_shared<Body>();
        b->x1 = x1;
        b->x2 = x2;
        b->y1 = y1;
        b->y2 = y2;
        b->z1 = z1;
        b->z2 = z2;
        // The centre and size describe the default box (-40 to 40 is 80 wide, -200 to 0 is 200
        // high) and stay the same when other edges are passed.
        b->cx = 0;
        b->cy = -100;
        b->w = 80;
        b->h = 200;
        b->t = 60;
        f.body.push_back(b);
        return *b;
    }

    // A character at (x, z) on the ground, showing frame f.
    ObjH& man(const std::string& id, int x, int z, int team, Frame* f = nullptr, int facing = 0) {
        ObjH& h = world.NewObjH(id, sprite, id, team, -1);
        put(h, x, z, f, facing);
        h.hp = h.mHp = h.mHpRed = 1000;
        return h;
    }
    ObjI& item(const std::string& id, int x, int z, int team, int iteType, Frame* f = nullptr,
               int facing = 0) {
        ObjI& i = world.NewObjI(id, itemSprite, id, team, -1);
        put(i, x, z, f, facing);
        i.ite_type = iteType;
        return i;
    }
    // Position and facing are each written to both of their fields so that the pair agrees; f may
    // be null for tests that need no frame.
    static void put(Obj& o, int x, int z, Frame* f, int facing) {
        o.x = o.ix = x;
        o.z = o.iz = z;
        o.y = o.iy = 0;
        o.f = f;
        o.facing = o.facing0 = facing;
        o.repelable = true;
    }

    std::shared_ptr<Spt> sprite = battle_objects::standardSprite();
    std::shared_ptr<Spt> itemSprite = [] {
        auto s = std::make_shared<Spt>();
        s->type = Spt::ITEM;
        return s;
    }();
    std::vector<std::shared_ptr<Frame>> frames;
    // Declared last, so it is destroyed first, while the frames and sprites still exist.
    World world;
};

}  // namespace combat_test

#pragma once
// Shared set-up of the world tick tests: a world at 960 x 640, characters and items placed by hand,
// and every class-wide value the tick reads or writes put back after each test.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Data/Bg.h"
#include "Data/Bg_obs.h"
#include "Data/Bg_obsPt.h"
#include "Data/Global.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/characters/ObjH.h"
#include "Game/items/ObjI.h"
#include "Game/world/World.h"
#include "battle_objects/BattleFixture.h"

namespace world_tick {

using namespace Game;
using battle_objects::SpriteBuilder;
using Data::Global;
using Data::Spt;

// The standard test sprite with a first fall and a run stop besides.
inline std::shared_ptr<Spt> tickSprite() {
    auto spt = battle_objects::standardSprite();
    SpriteBuilder s;
    s.spt = spt;
    Data::Frame& fall = s.frame(-1, false);
    s.action(0, C::_hurt, C::_fall1, &fall, "fall1");
    s.action(0, C::_basic, C::_run, &fall, "run");
    s.action(0, C::_basic, C::_run_stop, &fall, "run_stop");
    return spt;
}

// A convex outline through the corners in order (the inside on the negative side of every edge).
inline std::shared_ptr<Data::Bg_obs> outline(const std::vector<std::pair<int, int>>& corners, int h = 9999,
                                             bool stand = false, const std::vector<int>& kinds = {},
                                             const std::vector<bool>& xOnly = {}) {
    auto o = std::make_shared<Data::Bg_obs>();
    o->h = h;
    o->stand = stand;
    o->x = o->y = 1 << 30;
    o->x2 = o->y2 = -(1 << 30);
    for (std::size_t k = 0; k < corners.size(); ++k) {
        auto p = std::make_shared<Data::Bg_obsPt>();
        p->x = corners[k].first;
        p->y = corners[k].second;
        p->t = k < kinds.size() ? kinds[k] : 0;
        p->xro = k < xOnly.size() && xOnly[k];
        o->AddPt(p);
        o->x = std::min(o->x, p->x);
        o->x2 = std::max(o->x2, p->x);
        o->y = std::min(o->y, p->y);
        o->y2 = std::max(o->y2, p->y);
    }
    return o;
}

// The square from (x1, z1) to (x2, z2), closed, walked so that its inside is on the negative side.
inline std::shared_ptr<Data::Bg_obs> square(int x1, int z1, int x2, int z2, int h = 9999, bool stand = false,
                                            const std::vector<int>& kinds = {},
                                            const std::vector<bool>& xOnly = {}) {
    return outline({{x1, z1}, {x1, z2}, {x2, z2}, {x2, z1}, {x1, z1}}, h, stand, kinds, xOnly);
}

class TickTest : public ::testing::Test {
  protected:
    void SetUp() override {
        battle_objects::resetStatics();
        resetTickStatics();
        world.sw = 960;
        world.sh = 640;
        world.sclX = world.sclCX = World::NotDefined;
        world.scale = 0.5;
        world.left = 0;
        world.right = 4000;
        world.topy2 = 300;
        world.boty2 = 900;
    }
    void TearDown() override {
        ObjH::wobj = nullptr;
        ObjH::wobjZ = nullptr;
        resetTickStatics();
        battle_objects::resetStatics();
    }

    static void resetTickStatics() {
        Global::storyMode = Global::vsMode = Global::battleMode = false;
        Global::playing_mode = 0;
        Global::playing_act = 0;
        Global::time_limit = 0;
        Global::time_count = -1;
        Global::card_timer = -1;
        Global::time1 = Global::time2 = Global::cardtime1 = Global::cardtime2 = 0;
        Global::battleTeamNo = 4;
        Global::bt_tl = 59400;
        Global::autoZoom = true;
        Global::cid = 0;
        Global::manlist.clear();
        World::dig24 = World::dig12 = World::dig6 = World::dig = 0;
        ObjH::hp_recover = ObjH::mp_recover = 0;
        World::bt_ally_green = 0;
        World::bt_castle_obj.assign(4, nullptr);
        World::bt_lose.assign(4, false);
        World::bt_troop.clear();
        World::bt_exist.assign(4, false);
        World::bt_with_human.assign(4, false);
        World::bt_rand_q.assign(4, 0);
        World::bt_tg.assign(4, -1);
        World::bt_tr.assign(4, -1);
        World::bt_wp.assign(4, -1);
        World::bt_com_no = 0;
    }

    // A character of the team at (x, z) standing on the ground, in play; con 0 is this device's
    // first player.
    ObjH& human(int team, int x, int z, int con = -1, int facing = 0) {
        ObjH& h = world.NewObjH("h" + std::to_string(next++), sprite, "com", team, con, con >= 0 ? 0 : -1);
        h.type = Spt::HUMAN;
        h.team = h.bt_team = team;
        h.hp = 100;
        h.facing = facing;
        place(h, x, 0, z);
        h.SetA(0, C::_basic, C::_stand);
        world.AddObjToObj(h);
        world.objZ.push_back(&h);
        h.inObjZ = true;
        return h;
    }

    // An item of the kind, in play.
    ObjI& item(int kind, int team, int x, int z) {
        ObjI& i = world.NewObjI("i" + std::to_string(next++), sprite, "com", team, -1, -1);
        i.type = Spt::ITEM;
        i.ite_type = kind;
        i.team = i.bt_team = team;
        i.hp = 100;
        place(i, x, 0, z);
        world.AddObjToObj(i);
        world.objZ.push_back(&i);
        i.inObjZ = true;
        return i;
    }

    static void place(Obj& o, double x, double y, double z) {
        o.x = x;
        o.y = y;
        o.z = z;
        o.ix = static_cast<int>(x);
        o.iy = static_cast<int>(y);
        o.iz = static_cast<int>(z);
    }

    std::shared_ptr<Spt> sprite = tickSprite();
    World world;
    int next = 0;
};

}  // namespace world_tick

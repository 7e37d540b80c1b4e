#pragma once
// Shared set-up of the item tests: an item sprite built in code (one group per kind the tests
// need, registered as the shared "item" sprite), a known random table, and a tick that runs every
// object of the depth list from the last to the first, as the world tick does.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Data/Body.h"
#include "Data/Global.h"
#include "Data/Piece.h"
#include "Data/Pt.h"
#include "Game/effects/ObjE.h"
#include "Game/characters/ObjH.h"
#include "Game/items/ObjI.h"
#include "battle_objects/BattleFixture.h"

namespace items {

using namespace Game;
using battle_objects::SpriteBuilder;
using Data::Frame;

// Item groups of the test sprite.
enum Group : int {
    kSword = 0,    // weapon, life 100, dura 60, pieces
    kCrate = 1,    // heavy obstacle, life 100
    kArrow = 2,    // blast: steered arrow, no end actions
    kBoomer = 3,   // blast: boomerang
    kGrowing = 4,  // blast: growing ball
    kHoming = 5,   // blast: homing ball
    kBomb = 6,     // blast: explodes on the ground and on its victim
    kShard = 7,    // blast: breaks when hit
    kCastle = 8,
    kMine = 9,
    kGate = 10,
    kFlag = 11,  // flags: the fall explosion and the four team flags share one group's actions
    kFire = 12,  // the fall explosion
    kBat = 13,   // blast: homing bat
    kFlagB = 14,
    kFlagC = 15,
    kFlag0 = 16,
};

constexpr int kSwordSfx = 40, kSwordBreakSfx = 41, kBombSfx = 42, kShardSfx = 43;

struct ItemSprite {
    SpriteBuilder s{"item"};

    Frame& fr(int duration, bool last, bool onGround = true, int fSpec = 0) {
        Frame& f = s.frame(-1, onGround, 0);
        f.duration = duration;
        f.last = last;
        f.fSpec = fSpec;
        return f;
    }
    static void bodyOf(Frame& f, int x1, int x2, int cx = 0) {
        auto b = std::make_shared<Data::Body>();
        b->x1 = x1;
        b->x2 = x2;
        b->y1 = -60;
        b->y2 = 0;
        b->z1 = -20;
        b->z2 = 20;
        b->cx = cx;
        f.body.push_back(b);
    }
    static void attackOf(Frame& f) {
        auto a = std::make_shared<Data::Box>();
        a->x1 = -20;
        a->x2 = 20;
        f.attack.push_back(a);
    }
    static void pieces(Data::ActionGroup& g, std::vector<Data::Piece> list) {
        for (auto& p : list) g.piece.push_back(std::make_shared<Data::Piece>(p));
    }
    // The seven states of a movable item.
    void movable(int agi, int kind, int dura, int life) {
        auto& g = s.group(agi);
        g.type = kind;
        g.ite_dura = dura;
        g.ite_lifeTime = life;
        g.ite_sfx1 = kSwordSfx;
        g.ite_sfx2 = kSwordBreakSfx;
        Frame& ground = fr(30, true);
        bodyOf(ground, -30, 30, 10);
        Frame& drop1 = fr(3, false);
        bodyOf(drop1, -30, 30, 10);
        Frame& drop2 = fr(3, true);
        bodyOf(drop2, -30, 30, 10);
        Frame& sky = fr(3, true, false);
        Frame& thr = fr(2, true, false);
        Frame& held = fr(30, true);
        Frame& p45 = fr(30, true);
        Frame& p90 = fr(30, true);
        s.action(agi, C::_basic, C::_ground, &ground, "ground");
        s.action(agi, C::_basic, C::_drop, &drop1, "drop");
        s.action(agi, C::_basic, C::_sky, &sky, "sky");
        s.action(agi, C::_basic, C::_throw, &thr, "throw");
        s.action(agi, C::_basic, C::_held, &held, "held");
        s.action(agi, C::_basic, C::_45, &p45, "45");
        s.action(agi, C::_basic, C::_90, &p90, "90");
    }
    // A blast whose flight is frames of the given special codes (pairs when paired).
    Data::ActionGroup& blast(int agi, std::vector<int> fSpecs, bool paired, int dura = 10) {
        auto& g = s.group(agi);
        g.type = C::_itemType_blast;
        g.ite_dura = dura;
        g.ite_gr = 0;
        Frame* first = nullptr;
        for (int code : fSpecs) {
            if (paired) {
                Frame& a = fr(2, false, false, code);
                fr(2, true, false, code);
                if (!first) first = &a;
            } else {
                Frame& a = fr(100, true, false, code);
                if (!first) first = &a;
            }
        }
        s.action(agi, C::_basic, C::_bla_sky, first, "fly");
        return g;
    }
    void building(int agi, int kind, int dura) {
        auto& g = s.group(agi);
        g.type = kind;
        g.ite_dura = dura;
        g.ite_gr = 0;  // buildings stand: no gravity, no ground handling
        g.ite_landBreak = false;
        Frame& intact = fr(30, true);
        fr(30, true);  // the ruin, right after it
        s.action(agi, C::_basic, C::_sky, &intact, "stand");
    }
    void flag(int agi) {
        auto& g = s.group(agi);
        g.type = C::_itemType_flag;
        g.ite_dura = 1;
        g.ite_gr = 0;
        g.ite_landBreak = false;
        s.action(agi, C::_basic, C::_sky, &fr(5, true), "wave");
    }

    ItemSprite() {
        s.spt->type = Data::Spt::ITEM;
        movable(kSword, C::_itemType_weapon, 60, 100);
        pieces(s.group(kSword), {{"", -1, 7, 2, 6, -30, -20, 5, 15, 2}});
        movable(kCrate, C::_itemType_heavy, 40, 100);
        s.group(kCrate).ite_obstacle = true;
        pieces(s.group(kCrate), {{"", -1, 8, 1, 1, -10, -10, 0, 0, 1}});

        blast(kArrow, {C::_fSpec_upDownArrows}, false);
        s.group(kArrow).ite_gr = 1;
        pieces(s.group(kArrow), {{"", -1, 9, 1, 1, -5, -5, 0, 0, 1}});
        blast(kBoomer, {C::_fSpec_boomerang}, false);
        blast(kGrowing,
              {C::_fSpec_halvarball, C::_fSpec_halvarball2, C::_fSpec_halvarball3, C::_fSpec_halvarball4},
              true);
        blast(kHoming, {C::_fSpec_chaseball, C::_fSpec_chaseball2, C::_fSpec_chaseball3}, true);
        blast(kBat, {C::_fSpec_chasebat}, false);

        // A bomb: explodes on the ground (flat, two frames, no attack) and on its victim (sticks).
        auto& bomb = blast(kBomb, {0}, false);
        bomb.ite_gr = 1;
        bomb.ite_sfx2 = kBombSfx;
        pieces(bomb, {{"", -1, 10, 1, 1, -5, -5, 0, 0, 1}});
        Frame& g1 = fr(1, false);
        fr(1, true);
        s.action(kBomb, C::_basic, C::_bla_explodeGround, &g1, "boom_ground");
        Frame& v1 = fr(1, false);
        v1.attackMany = -1;
        v1.allowKeyTrigger = true;
        fr(1, true);
        s.action(kBomb, C::_basic, C::_bla_explodeAttack, &v1, "boom_victim");

        // A shard: breaks and tumbles away when hit.
        auto& shard = blast(kShard, {0}, false, 20);
        shard.ite_sfx1 = kShardSfx;
        shard.ite_gr = 1;
        Frame& tumble = fr(5, true, false);
        s.action(kShard, C::_basic, C::_bla_breakHit, &tumble, "tumble");
        s.action(kShard, C::_basic, C::_bla_breakGround, &tumble, "bounce");

        building(kCastle, C::_itemType_castle, 500);
        building(kMine, C::_itemType_mine, 200);
        // A gate: its intact picture, then broken and intact pictures per army team from attachf.
        auto& gate = s.group(kGate);
        gate.type = C::_itemType_gate;
        gate.ite_dura = 50;
        gate.ite_gr = 0;
        gate.ite_landBreak = false;
        gateFirst = static_cast<int>(s.spt->frame.size());
        Frame& gateIntact = fr(30, true);
        fr(30, true);
        for (int k = 0; k < 10; ++k) fr(2000, true);  // the team pictures: long frames
        s.action(kGate, C::_basic, C::_sky, &gateIntact, "gate");

        flag(kFlag);
        flag(kFlagB);
        flag(kFlagC);
        flag(kFlag0);
        auto& fire = s.group(kFire);
        fire.type = C::_itemType_blast;
        fire.ite_dura = 1;
        fire.ite_gr = 0;
        s.action(kFire, C::_basic, C::_bla_sky, &fr(10, true, false), "fire");
    }
    int gateFirst = 0;
};

class ItemTest : public ::testing::Test {
  protected:
    void SetUp() override {
        battle_objects::resetStatics();
        Data::Global::sptHash["item"] = sprite.s.spt;
        Data::Global::iteHash = {{"fire_explode", kFire}, {"flaga", kFlag}, {"flagb", kFlagB},
                                 {"flagc", kFlagC},       {"flagd", kFlag}, {"flag0", kFlag0}};
        Data::Global::atk_canBePicked = 77;
        // A known table: 0.0, 0.1, ..., 0.9, 0.0, ...
        Data::Global::r.assign(5000, 0);
        for (int k = 0; k < 5000; ++k) Data::Global::r[static_cast<std::size_t>(k)] = (k % 10) / 10.0;
        Data::Global::rp = 0;
        Data::Global::player_fix_money = false;
        World::dig6 = 0;
        World::bt_money = {0, 0, 0, 0};
        World::bt_battle_scale = 1;
    }
    void TearDown() override {
        Data::Global::sptHash.erase("item");
        Data::Global::iteHash.clear();
        Data::Global::atk_canBePicked = -1;
        Data::Global::r.clear();
        Data::Global::rp = 0;
        World::bt_money.clear();
        World::dig6 = 0;
        battle_objects::resetStatics();
    }

    // One tick of the objects: every object of the depth list from the last to the first.
    void tick() {
        world.clock += 1;
        World::dig6 = world.clock % 6;
        world.sfxQueue.clear();
        for (int k = static_cast<int>(world.objZ.size()) - 1; k >= 0; --k) {
            if (k >= static_cast<int>(world.objZ.size())) continue;
            if (auto* item = dynamic_cast<ObjI*>(world.objZ[static_cast<std::size_t>(k)])) item->Run();
        }
    }

    ObjI& item(int group, int state, double x = 1000, double y = 0, double z = 300, int facing = 0,
               int team = -1) {
        ObjI* it = world.AddObjI(group, state, static_cast<int>(x), static_cast<int>(z), static_cast<int>(y),
                                 facing, team);
        EXPECT_NE(it, nullptr);
        return *it;
    }
    ObjH& character(double x, double z = 300, int team = 0) {
        ObjH& h = world.NewObjH("h" + std::to_string(world.registry().size()),
                                battle_objects::standardSprite(), "com", team);
        h.SetA(0, C::_basic, C::_stand);
        h.x = x;
        h.z = z;
        world.AddObjToObj(h);
        world.objZ.insert(world.objZ.begin(), &h);  // first: not run by the item tick
        h.inObjZ = true;
        return h;
    }
    bool queued(int sfx) const {
        for (const auto& q : world.sfxQueue)
            if (q.id == sfx) return true;
        return false;
    }
    int effects() const {
        int n = 0;
        for (Obj* o : world.objZ) n += dynamic_cast<ObjE*>(o) ? 1 : 0;
        return n;
    }
    static bool in(const std::vector<Obj*>& list, const Obj* o) {
        return std::find(list.begin(), list.end(), o) != list.end();
    }

    World world;
    ItemSprite sprite;
};

}  // namespace items

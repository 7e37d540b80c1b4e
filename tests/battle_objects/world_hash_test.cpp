// The battle's state hash: equal worlds hash equal tick by tick, and each kind of state a tick
// decides moves the hash.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Data/Global.h"
#include "Game/C.h"
#include "Game/world/WorldHash.h"
#include "battle_objects/BattleFixture.h"
#include "battle_objects/TickDriver.h"

namespace battle_objects {
namespace {

using Data::Global;
using Game::WorldHash;

class WorldHashTest : public BattleTest {
  protected:
    // The standard sprite with every action a single frame, so a driven character loops in place.
    static std::shared_ptr<Spt> loopingSprite() {
        auto spt = standardSprite();
        for (auto& fr : spt->frame) fr->last = true;
        return spt;
    }

    // A character standing on the ground of w.
    static ObjH& standing(World& w, const std::shared_ptr<Spt>& spt, const char* id, double x) {
        ObjH& h = w.NewObjH(id, spt, id, 1, 0);
        h.landY = 300;
        h.x = x;
        h.y = h.landY - h.foot;
        h.SetA(C::_nor, C::_basic, C::_stand);
        h.Obj::Run();
        return h;
    }
};

TEST_F(WorldHashTest, SameKeysGiveSameHashOnEveryTick) {
    auto spt = loopingSprite();
    const char* script[] = {"", "r", "", "rr", "a", "", "", "u", "", ""};
    std::vector<std::uint64_t> runs[2];
    for (auto& hashes : runs) {
        World w;
        Global::rp = 0;
        ObjH& h = standing(w, spt, "hero", 400);
        standing(w, spt, "foe", 600);
        Driver d(w, h);
        for (int t = 0; t < 40; ++t) {
            d.held = t >= 10 && t < 20 ? 1 : 0;
            d.tick(script[t % 10]);
            hashes.push_back(WorldHash(w));
        }
    }
    ASSERT_EQ(runs[0].size(), runs[1].size());
    for (std::size_t t = 0; t < runs[0].size(); ++t) EXPECT_EQ(runs[0][t], runs[1][t]) << "tick " << t;
}

// Each row changes one piece of state a tick decides; every one of them must show in the hash.
TEST_F(WorldHashTest, EveryKindOfStateMovesTheHash) {
    auto spt = standardSprite();
    const std::vector<std::pair<const char*, std::function<void(World&, ObjH&)>>> changes = {
        {"clock", [](World& w, ObjH&) { w.clock += 1; }},
        {"random position", [](World&, ObjH&) { Global::rp += 1; }},
        {"x", [](World&, ObjH& h) { h.x += 0.5; }},
        {"depth", [](World&, ObjH& h) { h.z -= 1; }},
        {"height", [](World&, ObjH& h) { h.y -= 1; }},
        {"speed", [](World&, ObjH& h) { h.vx = 1e-9; }},
        {"negative zero speed", [](World&, ObjH& h) { h.vy = -0.0; }},
        {"team", [](World&, ObjH& h) { h.team = 2; }},
        {"action", [](World&, ObjH& h) { h.SetA(C::_nor, C::_basic, C::_walk); }},
        {"frame tick", [](World&, ObjH& h) { h.dur += 1; }},
        {"HP", [](World&, ObjH& h) { h.hp -= 1; }},
        {"MP", [](World&, ObjH& h) { h.mp += 1; }},
        {"stun", [](World&, ObjH& h) { h.stun = 3; }},
        {"invincibility", [](World&, ObjH& h) { h.invC = 5; }},
        {"fall", [](World&, ObjH& h) { h.fall = 40; }},
        {"held keys", [](World&, ObjH& h) { h.keyP = 4; }},
        {"new object", [&spt](World& w, ObjH&) { w.NewObjH("extra", spt); }},
    };
    for (const auto& [name, change] : changes) {
        World w;
        Global::rp = 7;
        ObjH& h = standing(w, spt, "hero", 400);
        const std::uint64_t before = WorldHash(w);
        EXPECT_EQ(before, WorldHash(w)) << name;
        change(w, h);
        EXPECT_NE(before, WorldHash(w)) << name;
    }
}

TEST_F(WorldHashTest, RegistryOrderCounts) {
    auto spt = standardSprite();
    World a, b;
    standing(a, spt, "one", 400);
    standing(a, spt, "two", 500);
    standing(b, spt, "two", 500);
    standing(b, spt, "one", 400);
    EXPECT_NE(WorldHash(a), WorldHash(b));
}

}  // namespace
}  // namespace battle_objects

// One-shot effects: how the world makes them, how they play their frames once, how they move
// (standing, following, falling) and how they leave the world.
#include <algorithm>
#include <vector>

#include "Data/Frame.h"
#include "Data/RenderedPic.h"
#include "Game/characters/ObjH.h"
#include "battle_effects/EffectFixture.h"
#include "battle_objects/BattleFixture.h"
#include "rt/system/Log.h"

namespace battle_effects {
namespace {

bool listed(const std::vector<Obj*>& list, const Obj* o) {
    return std::find(list.begin(), list.end(), o) != list.end();
}

bool inAnyList(const World& w, const Obj* o) {
    return listed(w.obj, o) || listed(w.objZ, o) || listed(w.objT, o) || listed(w.objRecy, o);
}

// Runs the world's effect steps until the effect has left every list (at most limit ticks) and
// returns the frame index it showed after each tick, -1 for the tick in which it ended.
std::vector<int> playOut(World& w, const ObjE& e, int limit = 50) {
    std::vector<int> shown;
    while (inAnyList(w, &e) && static_cast<int>(shown.size()) < limit) {
        runEffects(w);
        shown.push_back(inAnyList(w, &e) ? e.fi : -1);
    }
    return shown;
}

TEST_F(EffectTest, TheWorldMakesAnEffectOfTheSharedSpriteAtThePoint) {
    auto spt = effectSprite({{}, {0, true}});
    spt->frame[1]->allowKeyTrigger = true;
    const std::string add = "add";
    ObjE* e = world.AddObjT(1, 30, 40, -50, 1, 1.5, &add, false);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->id, "");
    EXPECT_EQ(e->spt, spt);
    EXPECT_EQ(e->team, -1);
    EXPECT_EQ((std::vector<double>{e->x, e->z, e->y}), (std::vector<double>{30, 40, -50}));
    EXPECT_EQ((std::vector<int>{e->ix, e->iz, e->iy}), (std::vector<int>{30, 40, -50}));
    EXPECT_EQ(e->facing, 1);
    EXPECT_EQ(e->startFi, 1);
    EXPECT_EQ(e->fi, 1);
    EXPECT_EQ(e->f, spt->frame[1].get());
    EXPECT_TRUE(e->wontSkip);  // its frame accepts key triggers
    EXPECT_EQ(e->scale, 1.5);
    EXPECT_EQ(e->blend, "add");
    EXPECT_FALSE(e->inObjZ);
    EXPECT_EQ(world.objT, (std::vector<Obj*>{e}));
    EXPECT_TRUE(world.obj.empty());  // never in the object list: no contacts, no hits
    // The sprite's picture caches of appearance "0" are there, shared by every effect.
    EXPECT_TRUE(spt->renderedPic.contains("0"));
    EXPECT_TRUE(spt->renderedPicH.contains("0"));

    ObjE* z = world.AddObjT(0, 0, 0, 0, 0, 1, nullptr, true);
    EXPECT_TRUE(z->inObjZ);
    EXPECT_FALSE(z->blend);
    EXPECT_FALSE(z->wontSkip);
    EXPECT_EQ(world.objZ, (std::vector<Obj*>{z}));
}

TEST_F(EffectTest, TheNoRepeatFlagSkipsAnEffectAtTheSameFrameAndPlace) {
    effectSprite({{0, true}, {0, true}});
    struct Case {
        int fi, x, z, y;
        bool noRepeat;
        bool made;
    };
    const Case cases[] = {
        {0, 10, 20, 30, true, true},   // the first
        {0, 10, 20, 30, true, false},  // the same again
        {0, 10, 20, 30, false, true},  // without the flag: always made, and not remembered
        {0, 10, 20, 30, true, false},  // still the same as the last flagged one
        {1, 10, 20, 30, true, true},   // another frame
        {0, 10, 20, 30, true, true},   // different from the last flagged one again
        {0, 10, 20, 31, true, true},   // another height
        {0, 10, 20, 31, true, false},
    };
    for (const Case& c : cases) {
        const std::size_t before = world.objT.size();
        ObjE* e = world.AddObjT(c.fi, c.x, c.z, c.y, 0, 1, nullptr, false, c.noRepeat);
        EXPECT_EQ(e != nullptr, c.made) << c.fi << " " << c.y;
        EXPECT_EQ(world.objT.size() - before, c.made ? 1u : 0u);
    }
    // Another world keeps its own memory.
    World other;
    EXPECT_NE(other.AddObjT(0, 10, 20, 31, 0, 1, nullptr, false, true), nullptr);
}

// Frame timing: a frame of duration d shows for d + 1 ticks, the run ends after the last frame,
// wherever the effect is listed.
TEST_F(EffectTest, AnEffectPlaysItsFramesOnceAndLeavesTheWorld) {
    effectSprite({{0}, {3}, {1, true}, {5, true}});
    for (bool intoObjZ : {false, true}) {
        SCOPED_TRACE(intoObjZ ? "depth list" : "effect list");
        ObjE& e = *world.AddObjT(0, 100, 200, 0, 0, 1, nullptr, intoObjZ);
        EXPECT_EQ(playOut(world, e), (std::vector<int>{1, 1, 1, 1, 2, 2, -1}));
        EXPECT_TRUE(e.deleted);
        EXPECT_FALSE(e.inObjZ);
        EXPECT_FALSE(inAnyList(world, &e));
    }
    // One that starts on its last frame shows only that one, for its duration + 1 ticks.
    ObjE& e = *world.AddObjT(3, 0, 0, 0, 0, 1, nullptr, false);
    EXPECT_EQ(playOut(world, e), (std::vector<int>{3, 3, 3, 3, 3, -1}));
}

// The three ways of moving, tick by tick.
TEST_F(EffectTest, AStandingEffectDriftsByItsFramesVerticalSpeed) {
    effectSprite({{1, false, -4}, {1, true, 0}});
    ObjE& e = *world.AddObjT(0, 10, 20, 100, 0, 1, nullptr, false);
    std::vector<double> ys;
    for (int k = 0; k < 4; ++k) {
        runEffects(world);
        ys.push_back(e.y);
    }
    // Two ticks on the drifting frame, then two on the still one.
    EXPECT_EQ(ys, (std::vector<double>{96, 92, 92, 92}));
    EXPECT_EQ(e.x, 10);
    EXPECT_EQ(e.z, 20);
}

TEST_F(EffectTest, AFollowingEffectTakesItsHostsPlaceButNotItsDrift) {
    effectSprite({{2, false, -4}, {2, true, -4}});
    Obj& host = world.NewObj("host", nullptr);
    ObjE& e = *world.AddObjT(0, 0, 0, -30, 0, 1, nullptr, false);
    e.followObj = &host;
    std::vector<std::vector<double>> seen;
    for (int k = 0; k < 3; ++k) {
        host.x = 100 + 10 * k;
        host.z = 50 - k;
        host.y = -200;
        runEffects(world);
        seen.push_back({e.x, e.z, e.y});
    }
    EXPECT_EQ(seen, (std::vector<std::vector<double>>{{100, 50, -30}, {110, 49, -30}, {120, 48, -30}}));
    // Its host leaving play cuts the link: the effect stays where the host was last and plays on.
    world.Delete(host);
    EXPECT_EQ(e.followObj, nullptr);
    host.x = 999;
    runEffects(world);
    EXPECT_EQ(e.x, 120);
    EXPECT_FALSE(e.deleted);
    EXPECT_EQ(e.y, -34);  // no host: its frame's drift moves it now
    EXPECT_EQ(playOut(world, e), (std::vector<int>{1, -1}));
    EXPECT_EQ(e.followObj, nullptr);
}

TEST_F(EffectTest, AFallingEffectFliesSpinsAndEndsOnReachingItsGround) {
    // footY 10: the picture's bottom is 10 below the effect's place.
    effectSprite({{0, false, 0, 10}, {0, true, -99, 10}});
    ObjE& e = *world.AddObjT(0, 0, 0, -100, 0, 1, nullptr, true);
    e.gravitable = true;
    e.vx = 3;
    e.vz = -1;
    e.vy = -20;
    e.vo = 12.5;
    e.landY = 0;
    struct Tick {
        double x, z, y, vy;
        int o, fi;
    };
    std::vector<Tick> seen;
    while (!e.deleted && seen.size() < 20) {
        runEffects(world);
        seen.push_back({e.x, e.z, e.y, e.vy, e.o, e.fi});
    }
    // y: -120, -133, -139, -138, -130, -115, -93, -64, -28, 15 (ground: y + 10 >= 0). It moves
    // first and tests after; it waits on its last frame (no drift there) until it lands.
    ASSERT_EQ(seen.size(), 10u);
    EXPECT_EQ(seen[0].y, -120);
    EXPECT_EQ(seen[0].vy, -13);
    EXPECT_EQ(seen[0].o, 12);
    EXPECT_EQ(seen[1].o, 24);  // truncated every tick: 12 + 12.5 -> 24
    EXPECT_EQ(seen[1].fi, 1);
    EXPECT_EQ(seen[8].y, -28);
    EXPECT_EQ(seen[8].fi, 1);
    EXPECT_EQ(seen[9].x, 30);
    EXPECT_EQ(seen[9].z, -10);
    EXPECT_EQ(seen[9].y, 15);
    EXPECT_TRUE(world.objZ.empty());
    EXPECT_FALSE(e.inObjZ);
}

TEST_F(EffectTest, EdgesOfFlight) {
    effectSprite({{5, true, 0, 20}});
    // Landing on the very frame it started with, in its first tick: y + footY reaches landY exactly.
    ObjE& low = *world.AddObjT(0, 0, 0, -25, 0, 1, nullptr, false);
    low.gravitable = true;
    low.vy = 5;
    low.landY = 0;
    runEffects(world);
    EXPECT_TRUE(low.deleted);
    EXPECT_TRUE(world.objT.empty());

    // A spin of half a degree a tick never turns the picture.
    ObjE& slow = *world.AddObjT(0, 0, 0, -10000, 0, 1, nullptr, false);
    slow.gravitable = true;
    slow.vo = 0.5;
    slow.landY = 0;
    for (int k = 0; k < 5; ++k) runEffects(world);
    EXPECT_EQ(slow.o, 0);
    EXPECT_FALSE(slow.deleted);  // a falling effect outlives its last frame
}

// Ending: Delete marks the effect, drops its picture and host, and takes it out of the depth list;
// an effect of the effect list waits there for the world tick.
TEST_F(EffectTest, DeleteEndsAnEffectOfTheEffectListOnceAndTwiceIsHarmless) {
    effectSprite({{9, true}});
    Obj& host = world.NewObj("host", nullptr);
    ObjE& a = *world.AddObjT(0, 0, 0, 0, 0, 1, nullptr, false);
    ObjE& b = *world.AddObjT(0, 0, 0, 0, 0, 1, nullptr, false);
    a.followObj = &host;
    a.rp = std::make_shared<Data::RenderedPic>();
    a.Delete();
    EXPECT_TRUE(a.deleted);
    EXPECT_EQ(a.followObj, nullptr);
    EXPECT_EQ(a.rp, nullptr);
    EXPECT_EQ(world.objT, (std::vector<Obj*>{&a, &b}));
    a.Delete();
    EXPECT_TRUE(a.deleted);
    EXPECT_EQ(world.objT, (std::vector<Obj*>{&a, &b}));
    EXPECT_FALSE(b.deleted);
    runEffects(world);
    EXPECT_EQ(world.objT, (std::vector<Obj*>{&b}));
}

// The effect is taken out of the depth list by identity: ended from outside the world tick's visit
// of it, it is still its own entry that goes, not the one at the index being visited.
TEST_F(EffectTest, DeleteTakesTheEffectsOwnEntryOutOfTheDepthList) {
    effectSprite({{9, true}});
    Obj& a = world.NewObj("a", nullptr);
    Obj& b = world.NewObj("b", nullptr);
    ObjE& e1 = *world.AddObjT(0, 0, 0, 0, 0, 1, nullptr, true);
    ObjE& e2 = *world.AddObjT(0, 0, 0, 0, 0, 1, nullptr, true);
    world.objZ = {&e2, &a, &b, &e1, &a};

    e1.Delete();
    EXPECT_EQ(world.objZ, (std::vector<Obj*>{&e2, &a, &b, &a}));
    EXPECT_FALSE(e1.inObjZ);
    e1.Delete();  // no longer listed: nothing else goes
    EXPECT_EQ(world.objZ, (std::vector<Obj*>{&e2, &a, &b, &a}));

    // Taken out of play by the world: gone from every list once.
    world.Delete(e2);
    EXPECT_EQ(world.objZ, (std::vector<Obj*>{&a, &b, &a}));
    EXPECT_TRUE(e2.deleted);
}

// While the world tick visits the depth list from the last entry to the first, effects that end
// take out their own entries and every other object still runs once.
TEST_F(EffectTest, EffectsEndingDuringTheDepthListVisitLeaveTheOthersRunning) {
    effectSprite({{0, true}, {3, true}});
    ObjE& stays = *world.AddObjT(1, 0, 0, 0, 0, 1, nullptr, true);
    ObjE& ends1 = *world.AddObjT(0, 0, 0, 0, 0, 1, nullptr, true);
    ObjE& ends2 = *world.AddObjT(0, 0, 0, 0, 0, 1, nullptr, true);
    ObjE& stays2 = *world.AddObjT(1, 0, 0, 0, 0, 1, nullptr, true);
    runEffects(world);
    EXPECT_TRUE(ends1.deleted);
    EXPECT_TRUE(ends2.deleted);
    EXPECT_EQ(world.objZ, (std::vector<Obj*>{&stays, &stays2}));
    EXPECT_EQ(stays.dur, 1);
    EXPECT_EQ(stays2.dur, 1);
}

TEST_F(EffectTest, AMissingFrameIsLoggedAndTheEffectEnds) {
    effectSprite({{0}, {0, true}}, "sparks");
    Data::Global::sptHash["global"]->frame[1]->last = false;  // runs past the end of the list
    ObjE& e = *world.AddObjT(0, 0, 0, 0, 0, 1, nullptr, true);
    rt::Log::Capture log;
    runEffects(world);
    EXPECT_EQ(e.fi, 1);
    runEffects(world);
    EXPECT_TRUE(log.contains("Frame not defined [2] in spt sparks"));
    EXPECT_EQ(e.f, nullptr);
    EXPECT_FALSE(e.deleted);
    runEffects(world);  // nothing to show or to time
    EXPECT_TRUE(e.deleted);
    EXPECT_TRUE(world.objZ.empty());

    // Without an effect sprite the effect is still made and ends in its first tick.
    Data::Global::sptHash.clear();
    ObjE* bare = world.AddObjT(4, 0, 0, 0, 0, 1, nullptr, false);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->f, nullptr);
    runEffects(world);
    EXPECT_TRUE(bare->deleted);
    EXPECT_TRUE(world.objT.empty());
}

// The makers in character control: ice pieces fly off a shattering character, fall to its ground
// and are gone; nothing is left pointing at them.
TEST_F(EffectTest, IcePiecesOfAShatteredCharacterFallAndLeaveTheWorld) {
    effectSprite({{1}, {1}, {1, true}, {1}, {1}, {1, true}, {1}, {1}, {1, true}}, "fx");
    Data::Global::GenerateRandomNumbers();
    World::icePieceF = 3;
    ObjH& h = world.NewObjH("h", battle_objects::standardSprite(), "h", 1, 0);
    h.landY = 300;
    h.y = 300;
    h.CreateIcePieces();
    World::icePieceF = 0;
    ASSERT_EQ(world.objZ.size(), 12u);
    std::vector<ObjE*> pieces;
    for (Obj* o : world.objZ) pieces.push_back(static_cast<ObjE*>(o));
    for (ObjE* p : pieces) {
        EXPECT_TRUE(p->gravitable);
        EXPECT_GE(p->startFi, 3);
        EXPECT_LE(p->startFi, 5);
        EXPECT_EQ(p->landY, 300);
    }
    int ticks = 0;
    while (!world.objZ.empty() && ticks < 100) {
        runEffects(world);
        ++ticks;
    }
    EXPECT_TRUE(world.objZ.empty());
    EXPECT_LT(ticks, 100);
    for (ObjE* p : pieces) {
        EXPECT_TRUE(p->deleted);
        EXPECT_FALSE(p->inObjZ);
        EXPECT_GE(p->y + p->f->footY, 300);  // each one ended at its ground line
    }
}

// An effect that ended and left every list is made anew in its place: a long run of puffs keeps
// as many effects as it shows at once, and each new one starts from a clean state.
TEST_F(EffectTest, EndedEffectsAreMadeAnewInPlace) {
    effectSprite({{0, true}, {2, true}});
    for (int k = 0; k < 500; ++k) {
        ObjE& e = *world.AddObjT(0, k, 0, 0, 0, 1, nullptr, k % 2 == 0);
        e.team = 2;
        e.gravitable = true;
        e.vo = 3;
        e.landY = 1000;
        e.Delete();
        runEffects(world);
    }
    EXPECT_LE(world.registry().size(), 2u);
    EXPECT_TRUE(world.objZ.empty());
    EXPECT_TRUE(world.objT.empty());

    // One still waiting in the effect list is not taken; one that left it is, fresh.
    ObjE& waiting = *world.AddObjT(0, 0, 0, 0, 0, 1, nullptr, false);
    waiting.followObj = &waiting;
    waiting.Delete();
    ObjE& other = *world.AddObjT(1, 5, 6, 7, 1, 2, nullptr, false);
    EXPECT_NE(&other, &waiting);
    runEffects(world);  // drops the ended one from objT
    ObjE& fresh = *world.AddObjT(1, 8, 9, 10, 0, 1, nullptr, true);
    EXPECT_EQ(&fresh, &waiting);
    EXPECT_FALSE(fresh.deleted);
    EXPECT_FALSE(fresh.gravitable);
    EXPECT_EQ(fresh.followObj, nullptr);
    EXPECT_EQ(fresh.team, -1);
    EXPECT_EQ(fresh.o, 0);
    EXPECT_EQ(fresh.vo, 0);
    EXPECT_EQ(fresh.dur, 0);
    EXPECT_EQ(fresh.x, 8);
    EXPECT_EQ(fresh.fi, 1);
    EXPECT_TRUE(fresh.inObjZ);
    EXPECT_EQ(world.objZ, (std::vector<Obj*>{&fresh}));
}

}  // namespace
}  // namespace battle_effects

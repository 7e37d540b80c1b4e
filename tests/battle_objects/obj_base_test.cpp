// The scene object base: sprite binding, the base tick's box and region, the hit-list rule, and the
// world's clearing of links when an object leaves play.
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "Data/Bg_region.h"
#include "Game/effects/ObjE.h"
#include "Game/items/ObjI.h"
#include "Game/objects/ObjBg.h"
#include "battle_objects/BattleFixture.h"
#include "rt/value/Number.h"

namespace battle_objects {
namespace {

// The want fields hold what the object must show once it is built. The other values go into the
// sprite, into the arguments of NewObj, or into the global versus flag. In the rows, con 0 stands
// for a player and -1 for the computer, and team -1 means no team.
struct SetSptCase {
    const char* what;
    int spriteType;
    bool soldier;
    bool teamApp;
    int meleeDz;
    int team;
    int con;
    bool vsMode;
    int wantType;
    int wantMeleeDz;
    const char* wantApp;
    bool wantQuiet;
    int wantClasslevel;
};

// Each row builds one object and reads it before any action is set, so the checks see only what
// binding the sprite produced. Melee depth has a floor of 100: 60 and 99 both become 100, while
// 140 passes through.
TEST_F(BattleTest, SetSptCopiesTheSpriteByTheRules) {
    const SetSptCase cases[] = {
        {"player on a mount sprite is a human", Spt::HORSE, false, false, 60, -1, 0, false, Spt::HUMAN, 100,
         "0", false, 0},
        {"computer on a mount sprite is a mount", Spt::HORSE, false, false, 60, -1, -1, false, Spt::HORSE,
         100, "0", false, 0},
        {"melee depth 99 is raised to 100", Spt::HUMAN, false, false, 99, -1, -1, false, Spt::HUMAN, 100, "0",
         false, 0},
        {"melee depth 100 stays", Spt::HUMAN, false, false, 100, -1, -1, false, Spt::HUMAN, 100, "0", false,
         0},
        {"melee depth 140 stays", Spt::HUMAN, false, false, 140, -1, -1, false, Spt::HUMAN, 140, "0", false,
         0},
        {"soldier in a versus match is quiet", Spt::HUMAN, true, false, 60, -1, -1, true, Spt::HUMAN, 100,
         "0", true, -1000},
        {"soldier outside versus is not", Spt::HUMAN, true, false, 60, -1, -1, false, Spt::HUMAN, 100, "0",
         false, 0},
        {"hero in a versus match is not", Spt::HUMAN, false, false, 60, -1, -1, true, Spt::HUMAN, 100, "0",
         false, 0},
        {"team 2 with team looks is c", Spt::HUMAN, false, true, 60, 2, -1, false, Spt::HUMAN, 100, "c",
         false, 0},
        {"team 0 with team looks is a", Spt::HUMAN, false, true, 60, 0, -1, false, Spt::HUMAN, 100, "a",
         false, 0},
        {"no team with team looks is 0", Spt::HUMAN, false, true, 60, -1, -1, false, Spt::HUMAN, 100, "0",
         false, 0},
        {"team 2 without team looks is 0", Spt::HUMAN, false, false, 60, 2, -1, false, Spt::HUMAN, 100, "0",
         false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The flag is global and is read while the object is built, so it must be set before
        // NewObj. Setting it in each row keeps one row's mode from leaking into the next.
        Data::Global::vsMode = c.vsMode;
        auto s = standardSprite();
        s->type = c.spriteType;
        s->isSoldier = c.soldier;
        s->teamApp = c.teamApp;
        s->meleeDz = c.meleeDz;
        // One sprite value feeds two fields: hp and mHpRed both have to start at 700.
        s->mHp = 700;
        s->brk0 = 12;
        Obj& o = world.NewObj("o", s, "name", c.team, c.con);
        EXPECT_EQ(o.type, c.wantType);
        EXPECT_EQ(o.meleeDz, c.wantMeleeDz);
        EXPECT_EQ(o.app, c.wantApp);
        EXPECT_EQ(o.quiet, c.wantQuiet);
        EXPECT_EQ(o.disableDust, c.wantQuiet);
        EXPECT_EQ(o.classlevel, c.wantClasslevel);
        EXPECT_EQ(o.hp, 700);
        EXPECT_EQ(o.mHpRed, 700);
        EXPECT_EQ(o.brk, 12);
        // A new object owns its own attacks and attacks for its own team. The deletion test
        // further down expects a return to this same state.
        EXPECT_EQ(o.aOwner, &o);
        EXPECT_EQ(o.aTeam, c.team);
        EXPECT_EQ(o.f, nullptr);  // no action before the first SetA
    }
}

TEST_F(BattleTest, ClientIdComesFromTheDeviceWhenNotGiven) {
    // The call without a client id falls back to the global 7; in the next one the explicit 3 wins
    // over it.
    Data::Global::cid = 7;
    EXPECT_EQ(world.NewObj("a", standardSprite()).cid, 7);
    EXPECT_EQ(world.NewObj("b", standardSprite(), "com", -1, -1, 3).cid, 3);
}

TEST_F(BattleTest, SpecialKeySequencesAreCollectedOnceInRuleOrder) {
    SpriteBuilder s;
    s.action(0, 0, 0, &s.frame());
    // "llA" is given twice and must appear once, at its first place. "uA" and "aaa" are rules that
    // must not be collected, so the six entries come down to three, unsorted.
    for (const char* k : {"rrJA", "llA", "uA", "llA", "gdA", "aaa"}) s.keyRule(k);
    Obj& o = world.NewObj("o", s.spt);
    EXPECT_EQ(o.uks, (std::vector<std::string>{"rrJA", "llA", "gdA"}));
}

TEST_F(BattleTest, DrawCacheUseNeedsEveryCondition) {
    auto s = standardSprite();
    s->id = "hero";
    // The cache entry is keyed by the sprite's id, so this string must match the one set on the
    // sprite.
    Data::Global::draw_cache.set("hero", true);
    Data::G::draw_ren = true;
    EXPECT_TRUE(world.NewObj("a", s).ren);
    Data::Global::playing_mode = C::mode_duel;
    EXPECT_FALSE(world.NewObj("b", s).ren);
    // The mode is put back so that the next refusal can come only from the sprite type. Each step
    // breaks a single condition.
    Data::Global::playing_mode = 0;
    s->type = Spt::ITEM;
    EXPECT_FALSE(world.NewObj("c", s).ren);
}

// The list goes when the frame starts a new attack, or when it has no attack and useAb is off. An
// attack that merely continues keeps it, so victims already hit stay recorded.
TEST_F(BattleTest, HitListIsClearedOnlyForANewAttackOrNoAttack) {
    struct Case {
        const char* what;
        bool newAttack;
        bool hasAttack;
        bool useAb;
        bool wantCleared;
    };
    const Case cases[] = {
        {"new attack", true, true, true, true},
        {"no attack, box unused", false, false, false, true},
        {"no attack, box in use", false, false, true, false},
        {"same attack goes on", false, true, false, false},
    };
    auto s = standardSprite();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Obj& o = world.NewObj("o", s);
        Obj& victim = world.NewObj("v", s);
        o.SetA(0, 0, 0);
        // The frame is a local that replaces the one chosen by SetA, which lets each row set the
        // attack state directly.
        Frame fr;
        fr.newAttack = c.newAttack;
        if (c.hasAttack) fr.attack.push_back(std::make_shared<Data::Box>());
        o.f = &fr;
        o.useAb = c.useAb;
        // The victim and its number are parallel entries and must be cleared together. aEnd starts
        // as true, so the later check can tell a reset from an untouched flag.
        o.aedList = {&victim};
        o.aedListT = {5};
        o.aEnd = true;
        o.CheckClearAedList();
        EXPECT_EQ(o.aedList.empty(), c.wantCleared);
        EXPECT_EQ(o.aedListT.empty(), c.wantCleared);
        EXPECT_EQ(o.aEnd, !c.wantCleared);
        // The object lives on in the world after this pass, while the frame dies with it, so the
        // pointer must not be left behind.
        o.f = nullptr;
    }
}

TEST_F(BattleTest, RunPlacesTheBoxAtThePreviousPositionAndTruncates) {
    auto s = standardSprite();
    s->frame[0]->bx1 = -20;
    s->frame[0]->bx2 = 30;
    s->frame[0]->by1 = -200;
    s->frame[0]->by2 = 0;
    s->frame[0]->bz1 = -10;
    s->frame[0]->bz2 = 10;
    Obj& o = world.NewObj("o", s);
    o.SetA(0, 0, 0);
    o.ix = 100;
    o.iy = 0;
    o.iz = 300;
    // Facing 1 mirrors the box around ix: the left edge is 100 - 30 = 70 and the right edge is 100
    // + 20 = 120. With facing 0 the offsets are added as they stand.
    o.facing = 1;
    o.x = -7.9;
    o.y = std::numeric_limits<double>::quiet_NaN();
    // This value does not fit in a 32-bit integer, and a plain cast of it would be undefined in
    // C++. The expected result is therefore taken from the conversion helper.
    o.z = 1e12;
    o.brkin = 4;
    // The order inside the tick matters: the box is built from the old ix, iy and iz, and only
    // then are these replaced by the truncated position. Hence the box sits around 100 while ix
    // already reads -7.
    o.Run();
    EXPECT_EQ(o.b, 70);
    EXPECT_EQ(o.bx2, 120);
    EXPECT_EQ(o.by1, -200);
    EXPECT_EQ(o.bz1, 290);
    EXPECT_EQ(o.bz2, 310);
    EXPECT_EQ(o.ix, -7);  // toward zero
    EXPECT_EQ(o.iy, 0);   // NaN gives 0
    EXPECT_EQ(o.iz, rt::toInt32(1e12));
    EXPECT_EQ(o.facing0, 1);
    EXPECT_EQ(o.brkin0, 4);
    o.facing = 0;
    // The second tick shows the delay from the other side: the box now uses the -7 stored by the
    // first one, giving -27 to 23.
    o.Run();
    EXPECT_EQ(o.b, -7 - 20);
    EXPECT_EQ(o.bx2, -7 + 30);
}

TEST_F(BattleTest, RunKeepsTheRegionAtASharedEdgeAndOutsideAll) {
    auto region = [](int x, int z, int x2, int z2) {
        auto r = std::make_shared<Data::Bg_region>();
        r->x = x;
        r->z = z;
        r->x2 = x2;
        r->z2 = z2;
        return r;
    };
    // The two regions share the edge x = 100, and a point on it belongs to both. The table is
    // static, so all objects look into the same one.
    Obj::region =
        std::vector<std::shared_ptr<Data::Bg_region>>{region(0, 0, 100, 100), region(100, 0, 200, 100)};
    struct Step {
        double x, z;
        int wantRegion;
    };
    // The region is found from the position of the previous Run (ix, iz before this Run).
    const Step steps[] = {{150, 50, 0}, {100, 50, 1}, {500, 50, 1}, {50, 50, 1}, {100, 50, 0}, {100, 50, 0}};
    Obj& o = world.NewObj("o", standardSprite());
    o.SetA(0, 0, 0);
    o.x = 50;
    o.z = 50;
    // This tick stores 50,50 as the position that the first step will look up.
    o.Run();
    // Each step checks the lookup of the position before it. The second finds 150 in region 1, the
    // third finds the shared edge 100 and stays in 1, and the fourth finds 500, outside both, and
    // still stays. The fifth finds 50 in region 0, and the last meets the edge again but now stays
    // in 0.
    for (const auto& st : steps) {
        o.x = st.x;
        o.z = st.z;
        o.Run();
        EXPECT_EQ(o.bt_region, st.wantRegion) << "at " << o.ix << "," << o.iz;
    }
    // An index the table does not have is looked up again; the first region holding the point wins.
    o.bt_region = 9;
    // ix is still 100 here, so both regions hold the point. With no valid current region to keep,
    // the search order decides and gives 0.
    o.Run();
    EXPECT_EQ(o.bt_region, 0);
}

TEST_F(BattleTest, AnObjectLeavingPlayIsClearedFromEveryLink) {
    auto s = standardSprite();
    Obj& keeper = world.NewObj("keeper", s, "k", 1);
    Obj& gone = world.NewObj("gone", s, "g", 2);
    Obj& other = world.NewObj("other", s, "o", 1);
    // The play lists are filled by hand, so that Delete has entries to take out and neighbours
    // whose order it must keep.
    for (Obj* o : {&keeper, &gone, &other}) {
        world.obj.push_back(o);
        world.objZ.push_back(o);
    }
    world.objT.push_back(&gone);
    // Pointers to members let one loop set and check every link. A link field added to the object
    // needs an entry here, or this test will not notice that it is left dangling.
    Obj* Obj::*links[] = {&Obj::cat,     &Obj::cau,    &Obj::rid,          &Obj::rod,        &Obj::ite_t,
                          &Obj::ite,     &Obj::hdr,    &Obj::brkOwn,       &Obj::standOn,    &Obj::standOn0,
                          &Obj::flagObj, &Obj::aOwner, &Obj::commanderObj, &Obj::cloneParent};
    for (auto link : links) keeper.*link = &gone;
    for (auto link : links) other.*link = &keeper;  // links to someone else stay
    other.aOwner = &other;
    // The keeper is put in the state of attacking for the other object: owner gone, team 2, box in
    // use. Its own team is 1, which is the value Delete must restore.
    keeper.aTeam = 2;
    keeper.useAb = true;
    keeper.iList = {&gone, &other};
    keeper.standedBy = {&gone};
    // The two lists are matched by index. Removing the middle victim must also remove the 2,
    // leaving 1 and 3, and both entries for the other victim must survive.
    keeper.aedList = {&other, &gone, &other};
    keeper.aedListT = {1, 2, 3};
    keeper.aList = {Data::AttackingInfo(4, &gone), Data::AttackingInfo(5, &other)};
    // This link runs the opposite way, from the leaving object to one that stays, and must be
    // cleared too.
    gone.cat = &keeper;

    world.Delete(gone);

    // The object can still be read after Delete, which marks it and unlinks it.
    EXPECT_TRUE(gone.deleted);
    EXPECT_EQ(world.obj, (std::vector<Obj*>{&keeper, &other}));
    EXPECT_EQ(world.objZ, (std::vector<Obj*>{&keeper, &other}));
    EXPECT_TRUE(world.objT.empty());
    for (auto link : links) {
        // The attack owner falls back to the object itself instead of null, so it is checked
        // separately below.
        if (link == &Obj::aOwner) continue;
        EXPECT_EQ(keeper.*link, nullptr);
        if (link != &Obj::aOwner) {
            EXPECT_EQ(other.*link, &keeper);
        }
    }
    EXPECT_EQ(keeper.aOwner, &keeper);  // its attacks are its own again
    EXPECT_EQ(keeper.aTeam, 1);
    EXPECT_FALSE(keeper.useAb);
    EXPECT_EQ(keeper.iList, (std::vector<Obj*>{&other}));
    EXPECT_TRUE(keeper.standedBy.empty());
    EXPECT_EQ(keeper.aedList, (std::vector<Obj*>{&other, &other}));
    EXPECT_EQ(keeper.aedListT, (std::vector<int>{1, 3}));
    // This must stop the test on a wrong size, because the next line reads the first element.
    ASSERT_EQ(keeper.aList.size(), 1u);
    EXPECT_EQ(keeper.aList[0].a1, 5);
    EXPECT_EQ(gone.cat, nullptr);
}

TEST_F(BattleTest, ReleasingDropsEveryReference) {
    auto s = standardSprite();
    Obj& a = world.NewObj("a", s);
    Obj& b = world.NewObj("b", s);
    a.SetA(0, 0, 0);
    a.cat = &b;
    a.aedList = {&b};
    // Releasing a single object drops its pointers and lists but leaves plain values such as agi
    // alone.
    a.ReleaseAll();
    EXPECT_EQ(a.spt, nullptr);
    EXPECT_EQ(a.world, nullptr);
    EXPECT_EQ(a.f, nullptr);
    EXPECT_EQ(a.ag, nullptr);
    EXPECT_EQ(a.cat, nullptr);
    EXPECT_EQ(a.aOwner, nullptr);
    EXPECT_EQ(a.ab, nullptr);
    EXPECT_TRUE(a.aedList.empty());
    EXPECT_EQ(a.agi, 0);  // other fields keep their values
    world.obj = {&a, &b};
    world.ReleaseAll();
    EXPECT_TRUE(world.registry().empty());
    EXPECT_TRUE(world.obj.empty());
    // The local pointer is the only holder left, which shows that the second object, never
    // released by itself, gave up its sprite as well.
    EXPECT_EQ(s.use_count(), 1);  // the world held no sprite any more
}

// The kind queries give what a dynamic_cast gives, for every kind of scene object and for a kind
// made from a character; objects are constructed bare (no world), which the queries never touch.
TEST(ObjKind, KindQueriesAgreeWithTheDynamicCast) {
    // A kind derived from a character must also be seen as a character, which a comparison of
    // exact types would miss.
    struct ProbeCharacter : Game::ObjH {
        using Game::ObjH::ObjH;
    };
    std::vector<std::unique_ptr<Game::Obj>> objects;
    objects.push_back(std::make_unique<Game::Obj>("plain", nullptr));
    objects.push_back(std::make_unique<Game::ObjH>("character", nullptr));
    objects.push_back(std::make_unique<Game::ObjI>("item", nullptr));
    objects.push_back(std::make_unique<Game::ObjE>("effect", nullptr));
    objects.push_back(std::make_unique<Game::ObjBg>("piece", nullptr, nullptr));
    objects.push_back(std::make_unique<ProbeCharacter>("probe", nullptr));
    for (const auto& owned : objects) {
        Game::Obj* o = owned.get();
        // The const pointer selects the const overloads, which are compared separately.
        const Game::Obj* c = o;
        SCOPED_TRACE(o->id);
        EXPECT_EQ(o->AsObjH(), dynamic_cast<Game::ObjH*>(o));
        EXPECT_EQ(o->AsObjI(), dynamic_cast<Game::ObjI*>(o));
        EXPECT_EQ(c->AsObjH(), dynamic_cast<const Game::ObjH*>(c));
        EXPECT_EQ(c->AsObjI(), dynamic_cast<const Game::ObjI*>(c));
    }
    // The kinds themselves answer for their own kind.
    EXPECT_NE(objects[1]->AsObjH(), nullptr);
    // Agreement alone would also hold if both sides were null, so these checks ask for a real
    // pointer. The indexes follow the order in which the objects were added.
    EXPECT_NE(objects[2]->AsObjI(), nullptr);
    EXPECT_NE(objects[5]->AsObjH(), nullptr);
}

// The fields that the passes over every object read sit together at the start of an object that
// starts on a cache line: the position, the box, the kind and team fields and the links.
TEST(ObjKind, HotFieldsShareTheFirstCacheLines) {
    // Without this alignment an object could start in the middle of a cache line, and the offsets
    // below would say nothing about which lines are touched.
    static_assert(alignof(Game::Obj) == 64);
    Game::ObjH h("character", nullptr);
    const auto* base = reinterpret_cast<const char*>(&h);
    // Offsets are measured on a live object, since offsetof is only guaranteed for standard-layout
    // types.
    auto offset = [base](const void* field) { return reinterpret_cast<const char*>(field) - base; };
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(base) % 64, 0u);
    // The bound of 192 bytes is three lines of 64. It is the start of each field that is compared,
    // counted from the start of the whole character object.
    for (const void* field :
         {static_cast<const void*>(&h.x), static_cast<const void*>(&h.z),
          static_cast<const void*>(&h.bt_region), static_cast<const void*>(&h.team),
          static_cast<const void*>(&h.type), static_cast<const void*>(&h.ite_type),
          static_cast<const void*>(&h.b), static_cast<const void*>(&h.bz2), static_cast<const void*>(&h.iz),
          static_cast<const void*>(&h.psz), static_cast<const void*>(&h.invading),
          static_cast<const void*>(&h.RQ), static_cast<const void*>(&h.hp), static_cast<const void*>(&h.hdr)})
        EXPECT_LT(offset(field), 192);
}

}  // namespace
}  // namespace battle_objects

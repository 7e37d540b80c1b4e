// The object registry: ids across worlds, unknown sprites, mini-map phases, list membership and the
// once-only effects.
#include "Data/ActionGroup.h"
#include "Game/C.h"
#include "Game/effects/ObjE.h"
#include "Game/characters/ObjH.h"
#include "Game/items/ObjI.h"
#include "battle_world/WorldFixture.h"
#include "rt/system/Log.h"

namespace battle_world {
namespace {

// The item sprite: group 0 plain, group 1 a column, group 2 an effect item; each with a ground and
// an air state.
std::shared_ptr<Spt> itemSprite() {
    SpriteBuilder s("item");
    Data::Frame& f = s.frame();
    const int types[] = {0, C::_itemType_column, C::_itemType_effect};
    for (int g = 0; g < 3; ++g) {
        // The three groups share one frame and the same two states, so a test that gets different
        // results from them can only be seeing the group's type.
        s.action(g, C::_basic, C::_ground, &f, "ground");
        s.action(g, C::_basic, C::_sky, &f, "sky");
        s.group(g).type = types[g];
    }
    s.spt->type = Spt::ITEM;
    return s.spt;
}

// The id counter is a static of World, so the test reads its value first and checks ids relative
// to it. The hero takes first, the item first + 1, and the horse in the second world first + 2,
// because the effect made in between uses up no number.
TEST_F(WorldTest, IdsKeepGrowingAcrossWorlds) {
    Global::sptHash["item"] = itemSprite();
    const auto first = World::nextObjID;
    ObjH* a = world.CreateObjH("hero", 0, -1, -1, 100, 200, 1, "A");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->id, std::to_string(first));
    EXPECT_EQ(world.objHash.at(a->id), a);
    EXPECT_EQ(world.newObj, a);
    EXPECT_EQ(a->x, 100);
    EXPECT_EQ(a->iz, 200);
    EXPECT_EQ(a->facing, 1);
    EXPECT_TRUE(a->inObj && a->inObjZ);
    ObjI* item = world.AddObjI(0, C::_ground, 1, 2, 3, 0, 1);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->id, std::to_string(first + 1));
    EXPECT_EQ(world.tempID, item->id);
    // Effects have no id and are not registered.
    ObjE* e = world.AddObjT(0, 1, 2, 3, 0, 1, nullptr, false);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->id, "");
    // The hero and the item; a registered effect would make it three.
    EXPECT_EQ(world.objHash.size(), 2u);

    // The fixture's world is still alive here. The two worlds share the counter but not the
    // registry, so the new one knows the horse's id and not the hero's.
    World next;
    ObjH* b = next.CreateObjH("horse");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->id, std::to_string(first + 2));
    EXPECT_TRUE(next.ObjExists(b->id));
    EXPECT_FALSE(next.ObjExists(a->id));
}

// A refused creation must leave no trace: neither draw list nor registry gains an entry, and the
// counter does not move, so no id is lost.
TEST_F(WorldTest, UnknownSpriteMakesNothing) {
    rt::Log::Capture log;
    const auto first = World::nextObjID;
    EXPECT_EQ(world.CreateObjH("nobody"), nullptr);
    EXPECT_EQ(world.CreateObjI("sword"), nullptr);  // no item sprite loaded
    EXPECT_TRUE(world.obj.empty());
    EXPECT_TRUE(world.objZ.empty());
    EXPECT_TRUE(world.objHash.empty());
    EXPECT_TRUE(world.registry().empty());
    EXPECT_EQ(World::nextObjID, first);
    EXPECT_TRUE(log.contains("Error! Sprite: 'nobody' undefined."));
    // Items look up the one sprite "item", whatever name is asked for, so the log names that and
    // not "sword".
    EXPECT_TRUE(log.contains("Error! Sprite: 'item' undefined."));
}

TEST_F(WorldTest, MiniMapPhasesCycleOverShownObjects) {
    Global::sptHash["item"] = itemSprite();
    // The hash turns an item name into a group of the item sprite; 1 is the column group.
    Global::iteHash["column"] = 1;
    std::vector<int> phases;
    for (int k = 0; k < 12; ++k) phases.push_back(world.CreateObjH(k % 2 ? "hero" : "horse")->mapC);
    // Heroes and horses draw from the same cycle. It runs from 1 to 11 and the twelfth object
    // starts again at 1; 0 is not handed out.
    EXPECT_EQ(phases, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 1}));
    EXPECT_EQ(world.CreateObjH("ghost")->mapC, -1);
    ObjI* column = world.CreateObjI("column", -1, -1, 5, -20, 6);
    ASSERT_TRUE(column);
    // The twelfth character took 1, so 2 here also shows that the ghost, which got -1, did not use
    // up a phase.
    EXPECT_EQ(column->mapC, 2);
    EXPECT_EQ(column->y, -20);
    // The column was made at height -20, off the ground, and so begins in the air state.
    EXPECT_EQ(column->ai, C::_sky);
    EXPECT_EQ(world.CreateObjI("unknown name")->mapC, -1);  // group 0: a plain item
    // This is the column group too, yet it gets no phase when made through AddObjI, so the group
    // alone does not decide it.
    EXPECT_EQ(world.AddObjI(1, C::_ground, 0, 0, 0, 0, -1)->mapC, -1);
}

// An item is kept out of obj either by its group's type (2, the effect item) or by the call used
// to add it. It goes to the end of objZ in all three cases.
TEST_F(WorldTest, ItemsJoinTheListsByKind) {
    Global::sptHash["item"] = itemSprite();
    struct Case {
        int group;
        bool notInObj, wantObj;
    };
    const Case cases[] = {{0, false, true}, {2, false, false}, {0, true, false}};
    for (const Case& c : cases) {
        ObjI* it = c.notInObj ? world.AddObjI_not_inobj(c.group, C::_ground, 0, 0, 0, 0, 1)
                              : world.AddObjI(c.group, C::_ground, 0, 0, 0, 0, 1);
        ASSERT_TRUE(it);
        const bool inObj = std::find(world.obj.begin(), world.obj.end(), it) != world.obj.end();
        EXPECT_EQ(inObj, c.wantObj) << c.group;
        // The flag has to agree with the real membership checked above, since removal relies on
        // lists and flags matching.
        EXPECT_EQ(it->inObj, c.wantObj) << c.group;
        EXPECT_TRUE(it->inObjZ);
        EXPECT_EQ(world.objZ.back(), it);
    }
}

TEST_F(WorldTest, RemovalKeepsListsAndFlagsInStep) {
    ObjH* a = world.CreateObjH("hero");
    ObjH* b = world.CreateObjH("hero");
    ObjH* c = world.CreateObjH("hero");
    // An index that points at another object takes the object passed, not the one there.
    world.RemoveObjFromObjZ(*a, 1);
    // Index 1 held b, but a was passed and a is gone. Trusting the index would have left a and c.
    EXPECT_EQ(world.objZ, (std::vector<Obj*>{b, c}));
    EXPECT_TRUE(a->deleted);
    EXPECT_FALSE(a->inObjZ);
    EXPECT_FALSE(world.ObjExists(a->id));
    EXPECT_TRUE(a->inObj);  // obj is not touched
    EXPECT_EQ(world.obj.size(), 3u);
    // The right index.
    world.RemoveObjFromObjZ(*c, 1);
    // Removing a moved c from index 2 to index 1, which is why 1 is right for it now.
    EXPECT_EQ(world.objZ, (std::vector<Obj*>{b}));
    // Not listed any more: nothing changes but the flag.
    world.RemoveObjFromObjZ(*c);
    EXPECT_EQ(world.objZ, (std::vector<Obj*>{b}));

    // The backups are filled by hand, with b listed twice, to show which entry is removed:
    // dropping the first b would leave c, b instead of b, c.
    world.objZ_backup = {b, c, b};
    world.obj_backup = {b};
    world.RemoveObjFromObjAndObjZ(*b);
    EXPECT_TRUE(world.objZ.empty());
    EXPECT_EQ(world.obj, (std::vector<Obj*>{a, c}));
    EXPECT_FALSE(b->inObj || b->inObjZ);
    EXPECT_EQ(world.objZ_backup, (std::vector<Obj*>{b, c}));  // the last occurrence goes
    EXPECT_TRUE(world.obj_backup.empty());

    a->con = 0;
    a->hp = 100;
    c->con = 0;
    c->hp = 0;
    // The removals emptied objZ, so it is filled again for the count. Both have con 0, but c has
    // no hp left, which leaves one.
    world.objZ = {a, c};
    world.CountHumanNum();
    EXPECT_EQ(world.human_num, 1);
}

TEST_F(WorldTest, OnceOnlyEffectRefusesTheSameOneTwice) {
    EXPECT_TRUE(world.AddObjT(3, 10, 20, 0, 0, 1, nullptr, true, true));
    EXPECT_TRUE(world.AddObjT(3, 10, 20, 0, 0, 1, nullptr, false, false));  // does not disturb
    // The sum covers both lists, so a refused effect that was still put into either of them would
    // show.
    const auto made = world.objT.size() + world.objZ.size();
    EXPECT_EQ(world.AddObjT(3, 10, 20, 0, 0, 1, nullptr, true, true), nullptr);
    EXPECT_EQ(world.objT.size() + world.objZ.size(), made);
    // One step in x is enough to make it a different effect.
    EXPECT_TRUE(world.AddObjT(3, 11, 20, 0, 0, 1, nullptr, true, true));
    // The remembered place starts at x -1 with frame 0.
    World fresh;
    // If the remembered x began at 0, this very first effect at the origin would be taken for a
    // repeat and refused.
    EXPECT_TRUE(fresh.AddObjT(0, 0, 0, 0, 0, 1, nullptr, false, true));
}

}  // namespace
}  // namespace battle_world

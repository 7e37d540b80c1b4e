// Creation points: items spawned in front of the character, their speeds, aim, owner and attack
// box, linked items, and clone points that summon or heal clones.
#include <algorithm>
#include <cmath>
#include <functional>

#include "TickFixture.h"
#include "rt/system/Log.h"

namespace character_tick {
namespace {

// A creator whose stand frame carries the given creation points (and a riding point when asked).
struct Creator {
    SpriteBuilder b;
    // Kept so that a case can still change the frame after the sprite is built, for instance to
    // add a riding point or forbid aiming. It points into the builder's frames.
    Frame* stand;
    // The default id suits most tests; the linked item test passes its own, because there the id
    // decides how the creator behaves.
    explicit Creator(std::vector<Data::Pt> points, std::string id = "creator") {
        b.spt->id = std::move(id);
        stand = &b.frame();
        stand->duration = 9;
        std::vector<std::shared_ptr<Data::Pt>> list;
        // Each point is copied into its own shared object, so creators built from the same table
        // row never share one.
        for (auto& p : points) list.push_back(std::make_shared<Data::Pt>(p));
        stand->cre = list;
        b.action(0, C::_basic, C::_stand, stand, "stand");
        b.action(0, C::_basic, C::_jump, &b.frame(-1, false), "jump");
    }
};

// In these tests facing 1 turns the item against its creator, int1 0 is an item with a body box
// and 1 one without, and int2 is the kind of point: 3 links the item and 4 summons a clone.
Data::Pt point(int x, int y, int z, int facing = 0, int int1 = 0, int int2 = 0) {
    Data::Pt p;
    p.x = x;
    p.y = y;
    p.z = z;
    p.facing = facing;
    p.int1 = int1;
    p.int2 = int2;
    return p;
}

TEST_F(TickTest, CreationPointTable) {
    struct Case {
        const char* name;
        Data::Pt p;
        std::function<void(ObjH&, Creator&)> setup;
        std::function<void(const ObjI&, const ObjH&)> check;
    };
    // vx doubles as a switch: 0 leaves the item's own vx and vz alone and -1 stops it. The vy of
    // -4 applies in all cases, so it shows that the point was read.
    auto speed = [](double vx, double vz) {
        Data::Pt p = point(40, -50, 10);
        p.vx = vx;
        p.vz = vz;
        p.vy = -4;
        return p;
    };
    // The default vx of 20 is an ordinary speed, so a kind is tested on a moving item and not on
    // one of the special vx values.
    auto kind = [](int int2, double vx = 20) {
        Data::Pt p = point(40, -50, 10, 0, 0, int2);
        p.vx = vx;
        return p;
    };
    // Unless a setup changes it, the creator stands at x 1000, z 500 and faces right. Two rows
    // guard limits: from x -1000.7 the item lands at -960, where rounding down would give -961,
    // and a point 30 below the ground still puts the item at y 0.
    const std::vector<Case> cases = {
        {"facing right: in front, same facing", point(40, -50, 10), [](ObjH&, Creator&) {},
         [](const ObjI& it, const ObjH&) {
             // The offsets are added to the creator's place: 1000 + 40 and 500 + 10. Facing left
             // subtracts the x offset instead, which gives 960.
             EXPECT_EQ(it.x, 1040);
             EXPECT_EQ(it.y, -50);
             EXPECT_EQ(it.z, 510);
             EXPECT_EQ(it.facing, 0);
         }},
        {"facing left: mirrored", point(40, -50, 10), [](ObjH& h, Creator&) { h.facing = 1; },
         [](const ObjI& it, const ObjH&) {
             EXPECT_EQ(it.x, 960);
             EXPECT_EQ(it.facing, 1);
         }},
        {"facing left, point facing back", point(40, -50, 10, 1), [](ObjH& h, Creator&) { h.facing = 1; },
         [](const ObjI& it, const ObjH&) { EXPECT_EQ(it.facing, 0); }},
        {"positions are cut toward zero", point(40, -50, 10), [](ObjH& h, Creator&) { h.x = -1000.7; },
         [](const ObjI& it, const ObjH&) { EXPECT_EQ(it.x, -960); }},
        {"no speed keeps the item's own; vy always from the point", speed(0, 5), [](ObjH&, Creator&) {},
         [](const ObjI& it, const ObjH&) {
             // The point asks for vz 5, but a vx of 0 makes both be ignored, and the item keeps
             // its own speed of 0.
             EXPECT_EQ(it.vx, 0);
             EXPECT_EQ(it.vz, 0);
             EXPECT_EQ(it.vy, -4);
         }},
        {"vx -1 stops the item", speed(-1, 5), [](ObjH&, Creator&) {},
         [](const ObjI& it, const ObjH&) {
             // Here -1 is a signal and not a slow flight to the left, and it drops the point's vz
             // of 5 as well.
             EXPECT_EQ(it.vx, 0);
             EXPECT_EQ(it.vz, 0);
             EXPECT_EQ(it.vy, -4);
         }},
        {"forward run adds the creator's speed", speed(20, 1), [](ObjH& h, Creator&) { h.vx = 12; },
         [](const ObjI& it, const ObjH& h) {
             // Run may change the creator's speed, so the sum uses the value after it. The check
             // first makes sure that the creator still moves, or the case would pass with nothing
             // added.
             ASSERT_GT(h.vx, 0);
             EXPECT_DOUBLE_EQ(it.vx, 20 + h.vx);
             EXPECT_EQ(it.vz, 1);
             EXPECT_EQ(it.vz0, 1);
         }},
        {"a backward run adds nothing", speed(20, 0), [](ObjH& h, Creator&) { h.vx = -12; },
         [](const ObjI& it, const ObjH&) { EXPECT_EQ(it.vx, 20); }},
        {"facing left: the item flies left with the run", speed(20, 0),
         [](ObjH& h, Creator&) { h.facing = 1, h.vx = -12; },
         [](const ObjI& it, const ObjH& h) {
             // Forward means the direction the creator faces, so a negative speed counts as a run
             // here and is added to the mirrored -20.
             ASSERT_LT(h.vx, 0);
             EXPECT_DOUBLE_EQ(it.vx, -20 + h.vx);
         }},
        {"a rider adds its mount's speed, not its own", speed(20, 0),
         [this](ObjH& h, Creator& c) {
             // The creator needs a riding point on its frame to ride, and the link is set at both
             // ends: rid on the rider and rod on the mount.
             c.stand->rid = std::make_shared<Data::Pt>();
             ObjH& mount = character(c.b.spt, 0, -1);
             // The mount is never run in this case, so its speed stays exactly 15 and it spawns
             // nothing from the shared sprite. The item gets 20 + 15, and the rider's own 3 is
             // left out.
             mount.vx = 15;
             h.vx = 3;
             h.rid = &mount;
             mount.rod = &h;
         },
         [](const ObjI& it, const ObjH&) { EXPECT_EQ(it.vx, 35); }},
        {"aimed up", speed(20, 1), [](ObjH& h, Creator&) { h.pU = true; },
         [](const ObjI& it, const ObjH&) {
             // Aiming shifts vz by 2.4 and costs 3 of the forward speed: 1 - 2.4 is -1.4 and 20 -
             // 3 is 17. vz0 has to take the aimed value too.
             EXPECT_NEAR(it.vz, -1.4, 1e-9);
             EXPECT_NEAR(it.vx, 17, 1e-9);
             EXPECT_NEAR(it.vz0, -1.4, 1e-9);
         }},
        {"aimed down by the last key", speed(20, 1), [](ObjH& h, Creator&) { h.keyS1 = "d"; },
         [](const ObjI& it, const ObjH&) {
             // The last key in keyS1 aims just like a held direction, here downward: 1 + 2.4.
             EXPECT_NEAR(it.vz, 3.4, 1e-9);
             EXPECT_NEAR(it.vx, 17, 1e-9);
         }},
        {"a frame that forbids aiming", speed(20, 1),
         [](ObjH& h, Creator& c) { h.pU = true, c.stand->fSpec = C::_fSpec_notDz; },
         [](const ObjI& it, const ObjH&) {
             EXPECT_EQ(it.vz, 1);
             EXPECT_EQ(it.vx, 20);
         }},
        {"kind 2 tilts up", kind(2), [](ObjH& h, Creator&) { h.pU = true; },
         [](const ObjI& it, const ObjH&) { EXPECT_EQ(it.o, -8); }},
        {"kind 2 tilts down", kind(2), [](ObjH& h, Creator&) { h.pD = true; },
         [](const ObjI& it, const ObjH&) { EXPECT_EQ(it.o, 8); }},
        {"kind 6 goes deeper", kind(6), [](ObjH& h, Creator&) { h.pU = true; },
         [](const ObjI& it, const ObjH&) { EXPECT_NEAR(it.vz, -5.4, 1e-9); }},
        {"kind 5 is drawn behind", kind(5), [](ObjH&, Creator&) {},
         [](const ObjI& it, const ObjH&) { EXPECT_EQ(it.psz, -148); }},
        {"kind 1 hits every team and owns its attacks", kind(1), [](ObjH& h, Creator&) { h.str = 2.5; },
         [](const ObjI& it, const ObjH& h) {
             // An item that hits every team cannot attack in the creator's name, so it is its own
             // attack owner. brkOwn still leads back to the creator, and the strength still comes
             // from there.
             EXPECT_EQ(it.aTeam, -1);
             EXPECT_EQ(it.aOwner, &it);
             EXPECT_EQ(it.brkOwn, &h);
             EXPECT_EQ(it.str, 2.5);
         }},
        {"a plain item attacks for the creator", kind(0), [](ObjH& h, Creator&) { h.str = 2.5; },
         [](const ObjI& it, const ObjH& h) {
             EXPECT_EQ(it.aTeam, 0);
             EXPECT_EQ(it.aOwner, &h);
             EXPECT_EQ(it.str, 2.5);
         }},
        {"the body box becomes the attack box", point(40, 0, 0, 0, 0), [](ObjH&, Creator&) {},
         [](const ObjI& it, const ObjH&) {
             // The reference and the six limits are those of the item's body box, taken over
             // unchanged. useAb is checked first, since the box matters only when it is switched
             // on.
             EXPECT_TRUE(it.useAb);
             EXPECT_EQ(it.ab->ref, 17);
             EXPECT_EQ(std::vector<int>({it.ab->x1, it.ab->x2, it.ab->y1, it.ab->y2, it.ab->z1, it.ab->z2}),
                       std::vector<int>({-10, 20, -30, 5, -7, 8}));
         }},
        {"no body box: no attack box", point(40, 0, 0, 0, 1), [](ObjH&, Creator&) {},
         [](const ObjI& it, const ObjH&) { EXPECT_FALSE(it.useAb); }},
        {"a ground item is not put below the creator's ground", point(40, 30, 0, 0, 0),
         [](ObjH&, Creator&) {}, [](const ObjI& it, const ObjH&) { EXPECT_EQ(it.y, 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Some setups change the stand frame, so each case builds its own creator.
        Creator creator({c.p});
        ObjH& h = character(creator.b.spt, 0, -1);
        h.x = 1000;
        h.z = 500;
        c.setup(h, creator);
        // Counted after the setup, because items of earlier cases are still in the world. The new
        // item is then the last one in the list.
        const std::size_t before = items().size();
        h.Run();
        const auto made = items();
        // One point must give exactly one item. The check stops the case on failure, since back()
        // would otherwise return an older item or read an empty list.
        ASSERT_EQ(made.size(), before + 1);
        EXPECT_EQ(h.newObjI, made.back());
        c.check(*made.back(), h);
    }
}

// Both points pay out in the first Run, and the second Run adds nothing because the frame is no
// longer on its first tick.
TEST_F(TickTest, PointsSpawnOnlyOnTheFirstTickOfTheFrame) {
    Creator creator({point(40, 0, 0), point(-40, 0, 0)});
    ObjH& h = character(creator.b.spt, 0, -1);
    h.Run();
    EXPECT_EQ(items().size(), 2u);
    h.Run();
    EXPECT_EQ(items().size(), 2u);
    // Setting dur back to 0 alone would make this a first tick again and spawn two more, so the
    // unchanged count is due to the stun.
    h.stun = 2;
    h.dur = 0;
    h.Run();
    EXPECT_EQ(items().size(), 2u);  // a stunned character spawns nothing
}

TEST_F(TickTest, LinkedItemsFormARowOnEachSide) {
    Data::Pt right = point(50, -20, 6, 0, 0, 3);
    Data::Pt left = point(-50, -20, 6, 0, 0, 0);
    // A 3 in int3 links the item just as a 3 in int2 does; this point uses the other field to
    // cover both.
    left.int3 = 3;
    // The order matters: an item is pushed outward when a later one arrives on its side. The
    // second right item moves the first from 50 to 140, a shift of 90, and itself stays at 50.
    Creator creator({right, right, left, point(0, 0, 0, 0, 0, 3)});
    ObjH& h = character(creator.b.spt, 0, -1);
    h.x = 1000;
    h.z = 500;
    h.Run();
    const auto made = items();
    ASSERT_EQ(made.size(), 4u);
    std::vector<int> xs;
    for (ObjI* it : made) {
        EXPECT_EQ(it->attachO2, &h);
        // The comparison counts as 0 for the centred last item, whose point has no offset, and as
        // 1 for the rest. The values are offsets from the creator, so its position of 1000 and 500
        // does not appear.
        EXPECT_EQ(it->attachy, -20 * (it != made[3]));
        EXPECT_EQ(it->attachz, 6 * (it != made[3]));
        xs.push_back(it->attachx);
    }
    // The first right item moved out once for the second; the left one kept its place; a centred
    // item moves nobody.
    EXPECT_EQ(xs, (std::vector<int>{140, 50, -50, 0}));
}

// With two linked items the point still adds a third. With three it spawns nothing and instead
// sets each item's life time back to its full length, with one healing sound and one effect per
// item.
TEST_F(TickTest, TheLinkedItemHeroRefreshesThreeLinkedItems) {
    for (const int existing : {2, 3}) {
        SCOPED_TRACE(existing);
        // The refresh depends on the creator's sprite id being this one, so both must be the same
        // text.
        ObjH::linkedItemSpriteId = "linker";
        Creator creator({point(50, 0, 0, 0, 0, 3)}, "linker");
        ObjH& h = character(creator.b.spt, 0, -1);
        for (int k = 0; k < existing; ++k) {
            ObjI* it = world.AddObjI(0, 0, 0, 0, 0, 0, 0);
            // The link alone makes these hand-made items count as the creator's. A life time of 5
            // out of 100 makes the refresh visible.
            it->attachO2 = &h;
            it->MLifeTime = 100;
            it->lifeTime = 5;
        }
        world.sfxQueue.clear();
        world.objT.clear();
        const std::size_t before = items().size();
        h.Run();
        const std::vector<int> played = sounds();
        if (existing == 3) {
            EXPECT_EQ(items().size(), before);
            for (ObjI* it : items())
                if (it->attachO2 == &h) {
                    EXPECT_EQ(it->lifeTime, 100);
                }
            EXPECT_EQ(std::count(played.begin(), played.end(), G::sfxHeal), 1);
            EXPECT_EQ(world.objT.size(), 3u);
        } else {
            EXPECT_EQ(items().size(), before + 1);
            EXPECT_EQ(std::count(played.begin(), played.end(), G::sfxHeal), 0);
        }
        // The items stay in the world after this pass, so their links to its character are cut
        // before the next one starts.
        for (ObjI* it : items()) it->attachO2 = nullptr;
    }
}

// Spawned items take their sprite from this entry. Without it the point is skipped, and newObjI
// stays null and does not point at a half-made item.
TEST_F(TickTest, WithoutTheItemSpriteNothingIsSpawned) {
    Global::sptHash.erase("item");
    Creator creator({point(40, 0, 0)});
    ObjH& h = character(creator.b.spt, 0, -1);
    h.Run();
    EXPECT_TRUE(items().empty());
    EXPECT_EQ(h.newObjI, nullptr);
}

// --- clone points

std::shared_ptr<Spt> cloneSprite() {
    SpriteBuilder b("clone hero");
    b.spt->id = "clonehero";
    b.action(0, C::_basic, C::_stand, &b.frame(), "stand");
    return b.spt;
}

// The y of -99 is a decoy: a clone is placed at its creator's landY and not at the height of the
// point. int3 names the hero to summon.
Data::Pt clonePoint(int int3 = 1) {
    Data::Pt p = point(60, -99, 20, 0, 0, 4);
    p.int3 = int3;
    return p;
}

// Fallen clones are included, since the parent link is the only test. The result follows the
// registry's order, and the cast gives null for an object that is no ObjH.
std::vector<ObjH*> clonesOf(const World& w, const ObjH& parent) {
    std::vector<ObjH*> out;
    for (Obj* o : w.registry())
        if (o->cloneParent == &parent) out.push_back(dynamic_cast<ObjH*>(o));
    return out;
}

// The creator faces left, so the clone stands at 1000 - 60 and z 500 + 20. It takes over team,
// facing, look and name, but gets level 5 from a creator of level 7 and starts with 20 ticks of
// invincibility.
TEST_F(TickTest, AClonePointSummonsAWeakFollower) {
    Global::sptHash["clonehero"] = cloneSprite();
    World::magicF = 4;
    Creator creator({clonePoint()});
    ObjH& h = character(creator.b.spt, 1, -1);
    h.x = 1000;
    h.z = 500;
    h.facing = 1;
    h.landY = 12;
    h.lv = 7;
    h.app = "c";
    h.bt_team = 2;
    h.displayName = "Boss";
    h.Run();
    const auto clones = clonesOf(world, h);
    ASSERT_EQ(clones.size(), 1u);
    const ObjH& c = *clones.front();
    EXPECT_EQ(c.spt->id, "clonehero");
    EXPECT_EQ(c.team, 1);
    EXPECT_EQ(c.con, -1);
    EXPECT_EQ(c.x, 940);
    EXPECT_EQ(c.z, 520);
    EXPECT_EQ(c.facing, 1);
    EXPECT_EQ(c.y, 12);
    EXPECT_EQ(c.iy, 12);
    EXPECT_EQ(c.invC, -20);
    EXPECT_EQ(c.lv, 5);
    EXPECT_EQ(c.mMp, 100);
    EXPECT_EQ(c.mp, 100);
    // A twentieth of the level's HP: the sprite's 500 at level 5, times the HP factor 1.2.
    const double levelHp = std::floor(500 * std::pow(1.177502, 4) * 1.2);
    // Level 5 means four growth steps: 500 * 1.177502^4 * 1.2 is about 1153.4, cut to 1153, and a
    // twentieth of that is 57.65. The cut comes before the twentieth, so the result keeps its
    // fraction.
    EXPECT_DOUBLE_EQ(c.mHp, levelHp * 0.05);
    EXPECT_DOUBLE_EQ(c.hp, levelHp * 0.05);
    EXPECT_DOUBLE_EQ(c.mHpRed, levelHp * 0.05);
    EXPECT_EQ(c.commanderObj, &h);
    EXPECT_EQ(c.LabelBig, -1);
    EXPECT_EQ(c.app, "c");
    EXPECT_EQ(c.bt_team, 2);
    EXPECT_EQ(c.displayName, "Boss");
    EXPECT_TRUE(G::keyC_hide);  // a computer creator leaves the game pad alone
    ASSERT_EQ(world.objT.size(), 1u);
    EXPECT_EQ(world.objT.front()->fi, 4);
    EXPECT_EQ(world.objT.front()->iy, -150);
    World::magicF = 0;
}

// A new clone is summoned while fewer than two are alive; with two alive the point heals them
// instead. The wanted number includes fallen clones, so one living, one fallen and one new make 3.
TEST_F(TickTest, ClonePointCountTable) {
    Global::sptHash["clonehero"] = cloneSprite();
    struct Case {
        const char* name;
        std::vector<int> clonesHp;  // existing clones' HP
        int wantClones;
        bool heals;
    };
    const Case cases[] = {
        {"no clones: one is summoned", {}, 1, false},
        {"one living clone: a second", {10}, 2, false},
        {"a fallen clone does not count", {10, 0}, 3, false},
        {"two living clones: healed instead", {10, 10}, 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Creator creator({clonePoint()});
        ObjH& h = character(creator.b.spt, 0, -1);
        for (int hp : c.clonesHp) {
            ObjH& old = character(cloneSprite(), 0, -1);
            old.cloneParent = &h;
            old.hp = hp;
            // Starting below 100 makes the refill of the MP budget visible in the healing case.
            old.mp_add = 20;
        }
        world.sfxQueue.clear();
        h.Run();
        const auto clones = clonesOf(world, h);
        EXPECT_EQ(static_cast<int>(clones.size()), c.wantClones);
        const std::vector<int> played = sounds();
        EXPECT_EQ(std::count(played.begin(), played.end(), G::sfxHeal), c.heals ? 1 : 0);
        if (c.heals) {
            for (ObjH* old : clones) {
                EXPECT_EQ(old->hp, old->mHp);
                EXPECT_EQ(old->mp_add, 100);
            }
        }
        // The clones remain registered after the case, so they are detached from this creator
        // before the next case begins.
        for (ObjH* old : clones) old->cloneParent = nullptr;
    }
}

// The MP budget is raised to 100 but never cut: 150 stays 150. The third clone still has 5 HP, yet
// its running dieCounter marks it as fallen, so HP alone does not decide who is healed.
TEST_F(TickTest, HealingSkipsFallenClonesAndNeverLowersTheMpBudget) {
    Global::sptHash["clonehero"] = cloneSprite();
    Creator creator({clonePoint()});
    ObjH& h = character(creator.b.spt, 0, -1);
    ObjH& a = character(cloneSprite(), 0, -1);
    ObjH& b = character(cloneSprite(), 0, -1);
    ObjH& fallen = character(cloneSprite(), 0, -1);
    for (ObjH* c : {&a, &b, &fallen}) {
        c->cloneParent = &h;
        c->hp = 5;
    }
    a.mp_add = 150;
    fallen.dieCounter = 20;
    h.Run();
    EXPECT_EQ(a.hp, a.mHp);
    EXPECT_EQ(a.mp_add, 150);
    EXPECT_EQ(b.mp_add, 100);
    EXPECT_EQ(fallen.hp, 5);
}

// A clone carries its creator's name except for team 0 in story mode, where it is called com, and
// a drama cancels that exception. During a drama its con is -3 in place of -1. The command button
// appears only for the player's creator.
TEST_F(TickTest, CloneNamesControllersAndTheCommandButton) {
    Global::sptHash["clonehero"] = cloneSprite();
    struct Case {
        const char* name;
        bool story, drama;
        int team, con;
        const char* wantName;
        int wantCon;
        bool wantButtonShown;
    };
    const Case cases[] = {
        {"story mode, team 0", true, false, 0, -1, "com", -1, false},
        {"story mode, other team", true, false, 1, -1, "Maker", -1, false},
        {"versus", false, false, 0, -1, "Maker", -1, false},
        {"during a drama", true, true, 0, -1, "Maker", -3, false},
        {"a player's creator", false, false, 0, 0, "Maker", -1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Global::storyMode = c.story;
        world.playingDrama = c.drama;
        world.inputIgnored = false;
        // The button starts hidden with its counter at 0 in each case, so showing it for 60 ticks
        // is a real change and not left over from the case before.
        G::keyC_hide = true;
        G::keyC_counter = 0;
        Creator creator({clonePoint()});
        ObjH& h = character(creator.b.spt, c.team, c.con);
        h.displayName = "Maker";
        h.Run();
        const auto clones = clonesOf(world, h);
        ASSERT_EQ(clones.size(), 1u);
        EXPECT_EQ(clones.front()->displayName, c.wantName);
        EXPECT_EQ(clones.front()->con, c.wantCon);
        EXPECT_EQ(G::keyC_hide, !c.wantButtonShown);
        EXPECT_EQ(G::keyC_counter, c.wantButtonShown ? 60 : 0);
    }
    world.playingDrama = false;
}

TEST_F(TickTest, AClonePointNamingNoHeroSummonsNothing) {
    // The one known clone hero is registered, so the failure comes from the number 7 and not from
    // a missing sprite.
    Global::sptHash["clonehero"] = cloneSprite();
    Creator creator({clonePoint(7)});
    ObjH& h = character(creator.b.spt, 0, -1);
    // The capture must exist before Run, because the message is written during it. An unknown hero
    // number is reported and skipped, and the creator carries on.
    rt::Log::Capture log;
    h.Run();
    EXPECT_TRUE(clonesOf(world, h).empty());
    EXPECT_TRUE(log.contains("Creation point names hero 7"));
}

}  // namespace
}  // namespace character_tick

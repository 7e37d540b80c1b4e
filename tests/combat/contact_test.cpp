// Contact tests of a touching pair: attack boxes against body boxes (hits) and against attack boxes
// (clashes), the owner, team, facing and already-hit rules, and the queued hits they leave.
#include "combat/CombatFixture.h"

namespace combat_test {
namespace {

// The frames are made when the fixture is built, but their boxes wait for SetUp, because the punch
// must be added after the statics are reset. The tests call CheckAttackBody with the victim first,
// then the attacker; its last argument allows a clash of attack boxes. A clash returns false, a
// body scan true, with or without a hit, so the hits themselves are read from each attacker's
// aList.
class Contact : public CombatTest {
  protected:
    void SetUp() override {
        CombatTest::SetUp();
        punch = attack();
        // The attacker's fist reaches 20 to 90 ahead of it; bodies are 80 wide, 200 high, 60 deep.
        addAttackBox(fist, punch, 20, 90);
        addBody(fist);
        addBody(standing);
    }
    Frame& fist = frame();
    Frame& standing = frame();
    int punch = -1;
};

struct BodyCase {
    const char* name;
    int attackerFacing;
    int victimX, victimY, victimZ;
    int attackerTeam, victimTeam;
    bool victimCaught;
    bool hit;
    int x1, x2;  // the victim's body box as queued
};

TEST_F(Contact, AttackBoxAgainstBodyBox) {
    // The attacker at 500 reaches 520 to 590, or 410 to 480 facing left, and 270 to 330 in depth.
    // Edges that only meet do not count: a victim at x 630 starts at 590 and is missed, at 629 it
    // starts at 589 and is hit. In depth, a victim at 360 starts at 330 and is missed by the same
    // rule.
    const BodyCase cases[] = {
        {"overlap ahead", 0, 550, 0, 300, 1, 2, false, true, 510, 590},
        {"x only touching", 0, 630, 0, 300, 1, 2, false, false, 0, 0},
        {"x just inside", 0, 629, 0, 300, 1, 2, false, true, 589, 669},
        {"behind the attacker", 0, 450, 0, 300, 1, 2, false, false, 0, 0},
        {"mirrored when facing left", 1, 450, 0, 300, 1, 2, false, true, 410, 490},
        {"too deep", 0, 550, 0, 360, 1, 2, false, false, 0, 0},
        {"depth inside", 0, 550, 0, 359, 1, 2, false, true, 510, 590},
        {"above the box", 0, 550, -200, 300, 1, 2, false, false, 0, 0},
        {"same team", 0, 550, 0, 300, 1, 1, false, false, 0, 0},
        {"caught teammate", 0, 550, 0, 300, 1, 1, true, true, 510, 590},
        {"no team", 0, 550, 0, 300, 1, -1, false, true, 510, 590},
    };
    for (const BodyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world for each case keeps queued hits and earlier fighters out of the next one.
        World w;
        ObjH& a = w.NewObjH("a", sprite, "a", c.attackerTeam);
        ObjH& v = w.NewObjH("v", sprite, "v", c.victimTeam);
        ObjH& holder = w.NewObjH("h", sprite, "h", 3);
        put(a, 500, 300, &fist, c.attackerFacing);
        put(v, c.victimX, c.victimZ, &standing, 0);
        v.y = v.iy = c.victimY;
        if (c.victimCaught) v.cau = &holder;
        EXPECT_TRUE(w.CheckAttackBody(v, a, false));
        ASSERT_EQ(a.aList.size(), c.hit ? 1U : 0U);
        if (!c.hit) continue;
        const Data::AttackingInfo& h = a.aList[0];
        EXPECT_EQ(h.a1, punch);
        EXPECT_EQ(h.o, &v);
        EXPECT_EQ(h.x1, c.x1);
        EXPECT_EQ(h.x2, c.x2);
        EXPECT_EQ(h.a2, -1);
    }
}

TEST_F(Contact, HitPointLeansTowardsTheVictimAndBuildingsAreStruckNearTheFront) {
    Frame& f = frame();
    addAttackBox(f, punch, 0, 100, -100, 0, -10, 10);
    Frame& body = frame();
    addBody(body, 60, 160, -100, 0, -10, 10);
    ObjH& a = man("a", 0, 300, 1, &f);
    ObjH& v = man("v", 0, 300, 2, &body);
    world.CheckAttackBody(v, a, false);
    ASSERT_EQ(a.aList.size(), 1U);
    // The attack covers 0 to 100 and the body 60 to 160, so they share 60 to 100, with 80 in the
    // middle.
    EXPECT_EQ(a.aList[0].hx, 80);
    EXPECT_EQ(a.aList[0].hy, -50);  // (0.7 * -50 + 1.3 * -50) / 2

    // A castle struck by a box from 300 to 390 of an attacker facing left: a third back from the front.
    Frame& g = frame();
    addAttackBox(g, punch, 10, 100, -100, 0, -10, 10);
    Frame& wall = frame();
    addBody(wall, -200, 200, -300, 0, -50, 50);
    ObjH& b = man("b", 400, 300, 1, &g, 1);
    ObjI& castle = item("castle", 300, 300, 2, C::_itemType_castle, &wall);
    world.CheckAttackBody(castle, b, false);
    ASSERT_EQ(b.aList.size(), 1U);
    // Facing left, the front of the 90 wide overlap is 300; a third of 90 further back gives 330.
    EXPECT_EQ(b.aList[0].hx, 330);
}

TEST_F(Contact, FacingFightersClashAndTheReverseTestIsSkipped) {
    int kick = attack(40);
    Frame& other = frame();
    addAttackBox(other, kick, 20, 90);
    addBody(other);
    ObjH& a = man("a", 500, 300, 1, &fist, 0);
    ObjH& b = man("b", 600, 300, 2, &other, 1);
    // Interact tries the pair both ways. The first test already queues the clash for both sides,
    // so running the second would leave more than one entry in a list.
    world.Interact(b, a);
    ASSERT_EQ(a.aList.size(), 1U);
    ASSERT_EQ(b.aList.size(), 1U);
    EXPECT_EQ(a.aList[0].o, &b);
    EXPECT_EQ(a.aList[0].a1, punch);
    EXPECT_EQ(a.aList[0].a2, kick);
    EXPECT_EQ(b.aList[0].a1, kick);
    EXPECT_EQ(b.aList[0].a2, punch);
    // The boxes meet at 520..590 and 510..580: the hit point is between them.
    EXPECT_EQ(a.aList[0].hx, 550);
}

TEST_F(Contact, SameFacingDoesNotClashUnlessAnAttackPushesBackwards) {
    Frame& other = frame();
    int kick = attack(40);
    // Behind its owner the kick covers 470 to 560 and meets the fist's 520 to 590, so it is the
    // equal facing, not the distance, that prevents a clash.
    addAttackBox(other, kick, -90, 0);
    addBody(other);
    ObjH& a = man("a", 500, 300, 1, &fist, 0);
    ObjH& b = man("b", 560, 300, 2, &other, 0);
    EXPECT_TRUE(world.CheckAttackBody(b, a, true));
    ASSERT_EQ(a.aList.size(), 1U);
    EXPECT_EQ(a.aList[0].a2, -1);  // a body hit, not a clash
    a.aList.clear();
    // A negative vx makes the kick work backwards, where the fist comes from, so the same boxes
    // now clash and no body hit is queued.
    atk(kick).vx = -5;
    EXPECT_FALSE(world.CheckAttackBody(b, a, true));
    ASSERT_EQ(a.aList.size(), 1U);
    EXPECT_EQ(a.aList[0].a2, kick);
}

TEST_F(Contact, OwnProjectilesNeitherClashNorHit) {
    ObjH& thrower = man("t", 500, 300, 1, &fist, 0);
    Frame& arrowF = frame();
    addAttackBox(arrowF, punch, -50, 50);
    addBody(arrowF);
    // Flying for its thrower's side but against the thrower's attack team: only the owner rule
    // keeps the two apart.
    ObjI& arrow = item("arrow", 560, 300, 1, C::_itemType_weapon, &arrowF, 1);
    // The arrow's box covers 510 to 610, so it meets both the fist and the thrower's body, and the
    // differing aTeam takes the team rule out of play.
    arrow.aTeam = 2;
    arrow.aOwner = &thrower;
    world.Interact(arrow, thrower);
    EXPECT_TRUE(thrower.aList.empty());
    EXPECT_TRUE(arrow.aList.empty());
}

TEST_F(Contact, AlreadyStruckVictimStopsTheScanWithoutAHit) {
    ObjH& a = man("a", 500, 300, 1, &fist);
    ObjH& v = man("v", 550, 300, 2, &standing);
    a.aedList.push_back(&v);
    a.aedListT.push_back(0);
    EXPECT_TRUE(world.CheckAttackBody(v, a, false));
    // Has no arguments and works on what the call before left in the world, so it must follow that
    // call.
    EXPECT_FALSE(world.CheckAttackBody2());
    EXPECT_TRUE(a.aList.empty());
}

TEST_F(Contact, InvincibleAndPassThroughBodiesAreReachedOnlyByHelpingAttacks) {
    const int heal = attack(10, 0, 0, Attack::effectHeal);
    Frame& healF = frame();
    addAttackBox(healF, heal, 20, 90);
    for (int variant = 0; variant < 2; ++variant) {
        SCOPED_TRACE(variant == 0 ? "invincible" : "negative g0");
        World w;
        Frame& body = frame();
        addBody(body).g0 = variant == 1 ? -1 : 0;
        ObjH& a = w.NewObjH("a", sprite, "a", 1);
        ObjH& v = w.NewObjH("v", sprite, "v", 2);
        put(a, 500, 300, &fist, 0);
        put(v, 550, 300, &body, 0);
        if (variant == 0) v.invC = 5;
        w.CheckAttackBody(v, a, false);
        EXPECT_TRUE(a.aList.empty());
        // The healing box has the same extents as the fist, so the different outcome comes from
        // the attack and not from its reach. The victim is still of the other team.
        a.f = &healF;
        w.CheckAttackBody(v, a, false);
        EXPECT_EQ(a.aList.size(), 1U);
    }
}

TEST_F(Contact, MountsAreNeverStruckInTheBodyPassAndHeldItemsTakeTheirHoldersTeam) {
    ObjH& a = man("a", 500, 300, 1, &fist);
    ObjH& horse = man("horse", 550, 300, 2, &standing);
    horse.type = Spt::HORSE;
    world.CheckAttackBody(horse, a, false);
    EXPECT_TRUE(a.aList.empty());

    ObjH& mate = man("mate", 600, 300, 1, &standing);
    ObjI& shield = item("shield", 550, 300, 2, C::_itemType_heavy, &standing);
    // The shield's own team 2 would make it a target; held by a member of team 1, it counts as the
    // attacker's side.
    shield.hdr = &mate;
    world.CheckAttackBody(shield, a, false);
    EXPECT_TRUE(a.aList.empty());
}

TEST_F(Contact, OwnBoxAttacksEvenWithoutFrameBoxesAndSkipsTheTargetFilter) {
    const int itemOnly = attack(30, 60, 10, Attack::effectAttackItemOnly);
    Frame& plain = frame();
    addBody(plain);
    ObjH& a = man("a", 500, 300, 1, &plain);
    a.useAb = true;
    // The extents match the frame box added later, so the two halves differ only in where the
    // attack comes from: an own box hits a person with an items-only attack, a frame box does not.
    a.ab->ref = itemOnly;
    a.ab->x1 = 20;
    a.ab->x2 = 90;
    a.ab->y1 = -200;
    a.ab->y2 = 0;
    a.ab->z1 = -30;
    a.ab->z2 = 30;
    ObjH& v = man("v", 550, 300, 2, &standing);
    world.CheckAttackBody(v, a, false);
    EXPECT_EQ(a.aList.size(), 1U);
    // The same attack as a frame box is filtered: it only meets blasts.
    a.aList.clear();
    a.useAb = false;
    addAttackBox(plain, itemOnly, 20, 90);
    world.CheckAttackBody(v, a, false);
    EXPECT_TRUE(a.aList.empty());
}

TEST_F(Contact, TargetFilterByEffect) {
    ObjH& human = man("h", 0, 0, 1);
    ObjI& blast = item("b", 0, 0, 1, C::_itemType_blast);
    ObjI& sword = item("s", 0, 0, 1, C::_itemType_weapon);
    struct Row {
        int effect;
        bool clashPass;
        bool human, blast, sword;
    };
    // effectAttackToCatch has two rows because its answer depends on the pass: in a clash it
    // accepts only the character, in the body pass all three targets.
    const Row rows[] = {
        {Attack::effectNormal, true, true, true, true},
        {Attack::effectCanBePicked, false, true, false, false},
        {Attack::effectHeal, false, true, false, false},
        {Attack::effectBeHired, false, true, false, false},
        {Attack::effectAttackToCatch, true, true, false, false},
        {Attack::effectAttackToCatch, false, true, true, true},
        {Attack::effectAttackItemOnly, false, false, true, false},
        {Attack::effectAttackNonBlastOnly, false, true, false, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.effect);
        Attack a;
        a.effect = r.effect;
        EXPECT_EQ(World::PassesTargetFilter(a, human, r.clashPass), r.human);
        EXPECT_EQ(World::PassesTargetFilter(a, blast, r.clashPass), r.blast);
        EXPECT_EQ(World::PassesTargetFilter(a, sword, r.clashPass), r.sword);
    }
}

TEST_F(Contact, GuardBrokenSideSpendsItsAttackInAClashAndAlreadyStruckSidesQueueNothing) {
    int kick = attack(40);
    Frame& other = frame();
    addAttackBox(other, kick, 20, 90);
    ObjH& a = man("a", 500, 300, 1, &fist, 0);
    ObjH& b = man("b", 600, 300, 2, &other, 1);
    // A broken guard costs the attacker its own entry and ends its attack, yet the opponent still
    // queues a hit. The call returns false as for other clashes, and the body in reach behind the
    // kick is not struck.
    a.brkin0 = 3;
    EXPECT_FALSE(world.CheckAttackBody(b, a, true));
    EXPECT_TRUE(a.aEnd);
    EXPECT_TRUE(a.aList.empty());
    ASSERT_EQ(b.aList.size(), 1U);

    // Both have struck each other already: still a clash, nothing queued.
    World w;
    ObjH& c = w.NewObjH("c", sprite, "c", 1);
    ObjH& d = w.NewObjH("d", sprite, "d", 2);
    put(c, 500, 300, &fist, 0);
    put(d, 600, 300, &other, 1);
    // Each side is on the other's list of those already struck, which suppresses its hit but not
    // the clash, so the result is still false.
    c.aedList.push_back(&d);
    d.aedList.push_back(&c);
    EXPECT_FALSE(w.CheckAttackBody(d, c, true));
    EXPECT_TRUE(c.aList.empty());
    EXPECT_TRUE(d.aList.empty());
}

}  // namespace
}  // namespace combat_test

// Landing on a standable object, catching a character and mounting a free horse: each takes the
// contact over (true) and the catch and ride are queued on the catcher or rider.
#include "combat/CombatFixture.h"

namespace combat_test {
namespace {

// The Check calls are made directly here, without ImplementAttack, so a catch or ride shows up as
// one entry on the actor's aList and is not carried out. atk_catch and atk_ride are set first
// because these entries refer to them.
class Land : public CombatTest {
  protected:
    void SetUp() override {
        CombatTest::SetUp();
        Global::atk_catch = attack(0, 0, 0, Attack::effectCatch);
        Global::atk_ride = attack(0, 0, 0, Attack::effectRide);
    }
    Frame& ground = frame();
};

// y grows downward, so higher means more negative. In the first row iy 5 with vy 5 puts the foot
// at 0 before the move, level with the base, and the platform ignores it. From -110 the foot is
// still above -100, so only landY is set; at -100 it stands. A landY of -150 is higher than -100
// and is kept. An object that stood on the box before stays on it even from -130.
TEST_F(Land, LandingOnAPlatform) {
    struct Row {
        const char* name;
        int iy;
        double vy;
        int landY;
        bool stoodBefore;
        bool taken, stands;
        int landYAfter;
    };
    // The platform's base is at y 0 and its top 100 above (y -100).
    const Row rows[] = {
        {"foot was at the base before its move", 5, 5, 0, false, false, false, 0},
        {"still falling towards the top", -110, 5, 0, false, true, false, -100},
        {"foot reached the top", -100, 5, 0, false, true, true, -100},
        {"already landing on something higher", -100, 5, -150, false, true, false, -150},
        {"stood on it before, foot above the top", -130, 0, 0, true, true, true, -100},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        World w;
        ObjH& o1 = w.NewObjH("o1", sprite, "o1", 1);
        ObjI& box = w.NewObjI("box", itemSprite, "box", 1);
        put(o1, 500, 300, &ground, 0);
        put(box, 500, 300, &ground, 0);
        o1.y = o1.iy = r.iy;
        o1.vy = r.vy;
        o1.landY = r.landY;
        if (r.stoodBefore) o1.standOn0 = &box;
        EXPECT_EQ(w.CheckLand(o1, box, -100, 0), r.taken);
        EXPECT_EQ(o1.standOn == &box, r.stands);
        EXPECT_EQ(o1.landY, r.landYAfter);
        // standedBy is the box's side of the link and has to agree with standOn.
        EXPECT_EQ(box.standedBy.size(), r.stands ? 1U : 0U);
    }
}

TEST_F(Land, ALanderCarriesItsItemAndRider) {
    ObjH& horse = man("horse", 500, 300, 1, &ground);
    ObjH& rider = man("rider", 500, 300, 1, &ground);
    ObjI& spear = item("spear", 500, 300, 1, C::_itemType_weapon, &ground);
    ObjI& box = item("box", 500, 300, 1, C::_itemType_heavy, &ground);
    horse.rod = &rider;
    horse.ite = &spear;
    // Only the horse is lifted to the top; rider and spear get their support through rod and ite.
    horse.y = horse.iy = -100;
    ASSERT_TRUE(world.CheckLand(horse, box, -100, 0));
    EXPECT_EQ(rider.standOn, &box);
    EXPECT_EQ(spear.standOn, &box);
    // The order is part of the check: the item and the rider come before the horse itself.
    EXPECT_EQ(box.standedBy, (std::vector<Obj*>{&spear, &rider, &horse}));
}

// ati and ai together give the victim's state. A positive victimDx places it to the right of the
// catcher, a negative victimDz further back.
struct CatchRow {
    const char* name;
    int victimAti, victimAi, victimInvC, victimBrkin;
    int catcherAi, catcherBrkin, victimTeam;
    int victimDx, victimDz;  // victim position relative to the catcher
    bool left, right, up, down;
    bool caught;
};

// A catch needs a walking or running catcher, an enemy, and a key held towards it: right for dx
// 60, left for -60, up for dz -20, down for 20. A dizzy victim is caught even with invC 5. A
// standing one is refused with invC 3 and needs a brkin above the catcher's, so 5 against 0 works
// and 0 against 0 does not.
TEST_F(Land, CatchingARow) {
    const CatchRow rows[] = {
        {"dizzy enemy, key towards it, even invincible", C::_hurt, C::_dizzy, 5, 0, C::_walk, 0, 2, 60, 0,
         false, true, false, false, true},
        {"guard broken enemy while running", C::_hurt, C::_breakguard, 0, 0, C::_run, 0, 2, -60, 0, true,
         false, false, false, true},
        {"dizzy enemy, key away from it", C::_hurt, C::_dizzy, 0, 0, C::_walk, 0, 2, 60, 0, true, false,
         false, false, false},
        {"dizzy enemy, no key", C::_hurt, C::_dizzy, 0, 0, C::_walk, 0, 2, 60, 0, false, false, false, false,
         false},
        {"dizzy teammate", C::_hurt, C::_dizzy, 0, 0, C::_walk, 0, 1, 60, 0, false, true, false, false,
         false},
        {"catcher standing still", C::_hurt, C::_dizzy, 0, 0, C::_stand, 0, 2, 60, 0, false, true, false,
         false, false},
        {"standing enemy, equal break-in", C::_basic, C::_stand, 0, 0, C::_walk, 0, 2, 60, 0, false, true,
         false, false, false},
        {"standing enemy with the higher break-in", C::_basic, C::_stand, 0, 5, C::_walk, 0, 2, 60, 0, false,
         true, false, false, true},
        {"standing enemy, invincible", C::_basic, C::_stand, 3, 5, C::_walk, 0, 2, 60, 0, false, true, false,
         false, false},
        {"up catches the one further back", C::_hurt, C::_dizzy, 0, 0, C::_walk, 0, 2, 0, -20, false, false,
         true, false, true},
        {"down does not", C::_hurt, C::_dizzy, 0, 0, C::_walk, 0, 2, 0, -20, false, false, false, true,
         false},
        {"down catches the one further front", C::_hurt, C::_dizzy, 0, 0, C::_walk, 0, 2, 0, 20, false, false,
         false, true, true},
    };
    for (const CatchRow& r : rows) {
        SCOPED_TRACE(r.name);
        World w;
        ObjH& c = w.NewObjH("c", sprite, "c", 1);
        ObjH& v = w.NewObjH("v", sprite, "v", r.victimTeam);
        put(c, 500, 300, &ground, 0);
        put(v, 500 + r.victimDx, 300 + r.victimDz, &ground, 0);
        c.agi = C::_nor;
        c.ati = C::_basic;
        c.ai = r.catcherAi;
        c.brkin = r.catcherBrkin;
        c.pL = r.left;
        c.pR = r.right;
        c.pU = r.up;
        c.pD = r.down;
        v.ati = r.victimAti;
        v.ai = r.victimAi;
        v.invC = r.victimInvC;
        v.brkin = r.victimBrkin;
        // Ends the test if the sprite has no catch group, since a refusal could then have that
        // cause and not the one the row names.
        ASSERT_NE(c.catchAg, nullptr);
        EXPECT_EQ(w.CheckCatch(c, v), r.caught);
        ASSERT_EQ(c.aList.size(), r.caught ? 1U : 0U);
        if (!r.caught) continue;
        const Data::AttackingInfo& h = c.aList[0];
        EXPECT_EQ(h.a1, Global::atk_catch);
        EXPECT_EQ(h.o, &v);
        // The contact is a single point at the catcher's own position, x 500 and z 300, even when
        // the victim stands 60 away.
        EXPECT_EQ(h.x1, 500);
        EXPECT_EQ(h.x2, 500);
        EXPECT_EQ(h.hx, 500);
        EXPECT_EQ(h.hz, 300);
        EXPECT_EQ(h.a2, -1);
    }
}

// c looks right from 500 and s stands at 560. With facing 1 the attacking soldier looks at c and
// is refused; turned to 0 it shows its back and is seized. Lying down, it is refused even from
// behind.
TEST_F(Land, WalkingGrabberSeizesSoldiersUnlessTheyAttackItFaceOn) {
    ObjH& c = man("c", 500, 300, 1, &ground, 0);
    ObjH& s = man("s", 560, 300, 2, &ground, 1);
    c.ati = C::_basic;
    c.ai = C::_walk;
    c.pR = true;
    c.walkGrab = true;
    s.isSoldier = true;
    s.ati = C::_attack;
    s.ai = 0;
    EXPECT_FALSE(world.CheckCatch(c, s));
    s.facing = 0;  // now the grabber is behind it
    EXPECT_TRUE(world.CheckCatch(c, s));
    s.ati = C::_hurt;
    s.ai = C::_lie;
    EXPECT_FALSE(world.CheckCatch(c, s));
}

TEST_F(Land, MountingAFreeHorse) {
    struct Row {
        const char* name;
        int ai;
        int con;
        bool soldier, horseOwned, horseRidden;
        int sinceLastRide;
        const char* keys;
        int horseDz;
        bool airborneFrame;
        bool rides;
    };
    // More than 45 ticks must have passed since the last ride: with the clock at 1000, a lastRide
    // of 955 is refused and 954 accepted. A runner or a walking player needs no keys, while a
    // walking computer character needs a double up for a horse further back, at dz -10. A jump
    // counts only on a frame that is off the ground.
    const Row rows[] = {
        {"running", C::_run, -1, false, false, false, 100, "--", 0, false, true},
        {"45 ticks after the last ride", C::_run, -1, false, false, false, 45, "--", 0, false, false},
        {"46 ticks after", C::_run, -1, false, false, false, 46, "--", 0, false, true},
        {"walking player", C::_walk, 0, false, false, false, 100, "--", 0, false, true},
        {"walking computer", C::_walk, -1, false, false, false, 100, "--", -10, false, false},
        {"walking computer after up-up towards it", C::_walk, -1, false, false, false, 100, "uu", -10, false,
         true},
        {"up-up away from it", C::_walk, -1, false, false, false, 100, "uu", 10, false, false},
        {"soldier", C::_run, -1, true, false, false, 100, "--", 0, false, false},
        {"horse with an owner", C::_run, -1, false, true, false, 100, "--", 0, false, false},
        {"horse with a rider", C::_run, -1, false, false, true, 100, "--", 0, false, false},
        {"jumping onto it", C::_jump, -1, false, false, false, 100, "--", 0, true, true},
        {"jump action on a ground frame", C::_jump, -1, false, false, false, 100, "--", 0, false, false},
    };
    Frame& air = frame();
    air.onGround = false;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        World w;
        ObjH& rider = w.NewObjH("r", sprite, "r", 1, r.con);
        ObjH& horse = w.NewObjH("h", sprite, "h", -1);
        ObjH& other = w.NewObjH("o", sprite, "o", 1);
        put(rider, 500, 300, r.airborneFrame ? &air : &ground, 0);
        put(horse, 520, 300 + r.horseDz, &ground, 0);
        horse.type = Spt::HORSE;
        rider.rideAg = rider.catchAg;  // any group will do
        rider.agi = C::_nor;
        rider.ati = C::_basic;
        rider.ai = r.ai;
        rider.isSoldier = r.soldier;
        rider.keyS2 = r.keys;
        w.clock = 1000;
        rider.lastRide = 1000 - r.sinceLastRide;
        // other exists in each row but is linked only where the row asks for an owner or a rider;
        // either link alone is enough for a refusal.
        if (r.horseOwned) horse.horseOwner = &other;
        if (r.horseRidden) horse.rod = &other;
        EXPECT_EQ(w.CheckRide(rider, horse), r.rides);
        ASSERT_EQ(rider.aList.size(), r.rides ? 1U : 0U);
        if (r.rides) {
            EXPECT_EQ(rider.aList[0].a1, Global::atk_ride);
        }
    }
}

}  // namespace
}  // namespace combat_test

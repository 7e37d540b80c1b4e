// Catching, picking up and carrying: the partner follows the point of the holder's current frame,
// is armed, made invincible and thrown by that frame's codes, and the links end on a throw or when
// the partner leaves play.
#include <memory>
#include <string>

#include "Data/Body.h"
#include "Data/Pt.h"
#include "Game/characters/ObjH.h"
#include "battle_objects/BattleFixture.h"

namespace battle_objects {
namespace {

constexpr int kHeld = 5;  // hurt action a caught victim shows; also the basic action of a held item

std::shared_ptr<Data::Pt> point(int x, int y, int z, int ai = kHeld, int facing = 0) {
    auto pt = std::make_shared<Data::Pt>();
    pt->x = x;
    pt->y = y;
    pt->z = z;
    pt->ai = ai;
    pt->facing = facing;
    return pt;
}

// A holder whose stand frame (shown `duration` + 1 ticks) carries the given points.
struct Holder {
    SpriteBuilder s{"holder"};
    Frame* hold = nullptr;

    Holder(std::shared_ptr<Data::Pt> cat, std::shared_ptr<Data::Pt> ite, std::shared_ptr<Data::Pt> rid,
           int duration = 0) {
        hold = &s.frame();
        hold->duration = duration;
        hold->last = true;
        hold->cat = std::move(cat);
        hold->ite = std::move(ite);
        hold->rid = std::move(rid);
        s.action(C::_nor, C::_basic, C::_stand, hold, "hold");
    }
};

// A partner with a stand action and the held pose kHeld as hurt and basic action; the held pose
// has a body box and is on the ground or in the air with foot 30.
std::shared_ptr<Spt> partnerSprite(bool heldOnGround = true) {
    SpriteBuilder s("partner");
    Frame& stand = s.frame();
    Frame& held = s.frame(-1, heldOnGround, 30);
    auto body = std::make_shared<Data::Body>();
    body->x1 = -10;
    body->x2 = 20;
    body->y1 = -50;
    body->y2 = 0;
    body->z1 = -5;
    body->z2 = 5;
    held.body.push_back(body);
    s.action(C::_nor, C::_basic, C::_stand, &stand, "stand");
    s.action(C::_nor, C::_hurt, kHeld, &held, "caught");
    s.action(C::_nor, C::_basic, kHeld, &held, "held");
    s.action(C::_nor, C::_basic, C::_throw, &held, "thrown");
    s.group(C::_nor).ite_atk1 = 11;
    s.group(C::_nor).ite_atk2 = 12;
    return s.spt;
}

class CatchTest : public BattleTest {
  protected:
    void TearDown() override {
        Data::Global::atk_pick = -1;
        BattleTest::TearDown();
    }
    ObjH& holder(Holder& h, int facing = 0) {
        ObjH& o = world.NewObjH("holder", h.s.spt, "com", 1);
        o.SetA(C::_nor, C::_basic, C::_stand);
        o.facing = facing;
        o.x = 500;
        o.y = 0;
        o.z = 300;
        o.landY = 0;
        return o;
    }
    Obj& partner(bool heldOnGround = true) {
        Obj& p = world.NewObj("partner", partnerSprite(heldOnGround), "com", 2);
        p.SetA(C::_nor, C::_basic, C::_stand);
        return p;
    }
    static void link(ObjH& catcher, Obj& victim) {
        catcher.cat = &victim;
        victim.cau = &catcher;
    }
    static void carry(ObjH& h, Obj& item) {
        h.ite = &item;
        item.hdr = &h;
    }
};

TEST_F(CatchTest, CaughtVictimIsHeldAtTheCatchPointThenThrown) {
    Data::Global::atk_catcheeThrown = 7;
    auto pt = point(40, -20, 6, kHeld, 1);
    pt->int1 = 1;
    pt->o = 33.9;
    Holder h(pt, nullptr, nullptr);
    ObjH& catcher = holder(h, 1);
    Obj& victim = partner();
    link(catcher, victim);
    victim.vx = 9;

    catcher.PosCatchee();
    EXPECT_EQ(victim.agi, C::_nor);
    EXPECT_EQ(victim.ati, C::_hurt);
    EXPECT_EQ(victim.ai, kHeld);
    EXPECT_EQ(victim.x, 460);  // 40 to the left of a catcher facing left
    EXPECT_EQ(victim.facing, 0);
    EXPECT_EQ(victim.y, -20);
    EXPECT_EQ(victim.z, 306);
    EXPECT_EQ(victim.ix, 460);
    EXPECT_EQ(victim.vx, 0);
    EXPECT_EQ(victim.o, 33);
    // Armed with its own body as the catcher's attack.
    EXPECT_TRUE(victim.useAb);
    EXPECT_EQ(victim.aOwner, &catcher);
    EXPECT_EQ(victim.aTeam, 1);
    EXPECT_EQ(victim.ab->ref, 7);
    EXPECT_EQ(victim.ab->x1, -10);
    EXPECT_EQ(victim.ab->y1, -50);
    EXPECT_EQ(catcher.cat, &victim);

    // The throw frame: speed 20 up and -15, the catcher holding up.
    pt->int1 = 0;
    pt->vx = 20;
    pt->vy = -15;
    catcher.pU = true;
    catcher.PosCatchee();
    EXPECT_DOUBLE_EQ(victim.vz, -7);
    EXPECT_DOUBLE_EQ(victim.vx, -14);
    EXPECT_EQ(victim.vy, -15);
    EXPECT_EQ(victim.fall, 210);
    EXPECT_EQ(victim.o, 0);
    EXPECT_EQ(catcher.cat, nullptr);
    EXPECT_EQ(victim.cau, nullptr);
}

TEST_F(CatchTest, VictimIsKeptAboveTheCatchersGround) {
    struct Case {
        bool onGround;
        int pointY;
        double expectY;
    };
    for (const Case c :
         {Case{false, 10, -30}, Case{true, 10, 0}, Case{true, -50, -50}, Case{false, -50, -50}}) {
        Holder h(point(0, c.pointY, 0), nullptr, nullptr);
        ObjH& catcher = holder(h);
        Obj& victim = partner(c.onGround);
        link(catcher, victim);
        catcher.PosCatchee();
        EXPECT_EQ(victim.y, c.expectY) << "onGround " << c.onGround << " point y " << c.pointY;
    }
}

TEST_F(CatchTest, FrameCodesActOnceOnTheFirstTickOfTheFrame) {
    Data::Global::atk_catcheeThrown = 7;
    auto pt = point(0, 0, 0);
    pt->int1 = 1;
    pt->int2 = -2;
    Holder h(pt, nullptr, nullptr, 4);  // a duration of 4: shown on ticks 0 to 4
    ObjH& catcher = holder(h);
    Obj& victim = partner();
    link(catcher, victim);

    int armings = 0;
    for (catcher.dur = 0; catcher.dur <= 4; ++catcher.dur) {
        victim.useAb = false;
        victim.invC = 0;
        catcher.PosCatchee();
        if (victim.useAb) {
            ++armings;
            EXPECT_EQ(victim.invC, 6);
        }
    }
    EXPECT_EQ(armings, 1);

    // Disarming forgets the victims hit and gives the victim its own attacks back.
    pt->int1 = -1;
    pt->int2 = 0;
    victim.useAb = true;
    victim.aedList = {&catcher};
    victim.aedListT = {3};
    catcher.dur = 0;
    catcher.PosCatchee();
    EXPECT_FALSE(victim.useAb);
    EXPECT_EQ(victim.aOwner, &victim);
    EXPECT_EQ(victim.aTeam, 2);
    EXPECT_TRUE(victim.aedList.empty());
    EXPECT_TRUE(victim.aedListT.empty());
}

TEST_F(CatchTest, PickUpThenArmAndThrowTheItem) {
    Data::Global::atk_pick = 4;
    // The stoop: on its last tick, on the ground, with a heavy-object group, the pick-up is queued.
    Holder h(nullptr, point(30, -60, 2), nullptr);
    ObjH& picker = holder(h);
    Obj& item = partner();
    picker.heavyAg = picker.ag;
    picker.ite_t = &item;
    picker.ix = 500;
    picker.iz = 300;
    picker.A_pick_item();
    EXPECT_EQ(picker.nextAgi, C::_nor);
    EXPECT_EQ(picker.nextAti, C::_basic);
    EXPECT_EQ(picker.nextAi, C::_picked_item);
    ASSERT_EQ(picker.aList.size(), 1u);
    EXPECT_EQ(picker.aList[0].a1, 4);
    EXPECT_EQ(picker.aList[0].o, &item);
    EXPECT_EQ(picker.aList[0].hx, 500);
    EXPECT_EQ(picker.aList[0].hz, 300);
    EXPECT_EQ(picker.aList[0].a2, -1);

    // Airborne at the end of the stoop: nothing.
    picker.aList.clear();
    picker.nextAi = -1;
    picker.y = -5;
    picker.A_pick_item();
    EXPECT_EQ(picker.nextAi, -1);
    EXPECT_TRUE(picker.aList.empty());
    picker.y = 0;

    // The hit resolution links them; the item then follows the item point.
    carry(picker, item);
    Data::Pt& pt = *h.hold->ite;
    for (int code : {1, 2}) {
        pt.int1 = code;
        picker.PosItem();
        EXPECT_EQ(item.ai, kHeld);
        EXPECT_EQ(item.ati, C::_basic);
        EXPECT_EQ(item.x, 530);
        EXPECT_EQ(item.y, -60);
        EXPECT_EQ(item.z, 302);
        EXPECT_TRUE(item.useAb);
        EXPECT_EQ(item.aOwner, &picker);
        EXPECT_EQ(item.ab->ref, code == 1 ? 11 : 12) << code;
    }

    // Thrown straight with speed 30 and -9: a weight of 2 slows it.
    pt.int1 = 0;
    pt.vx = 30;
    pt.vy = -9;
    item.weight = 2;
    picker.PosItem();
    EXPECT_EQ(item.ai, C::_throw);
    EXPECT_DOUBLE_EQ(item.vy, -6);
    EXPECT_DOUBLE_EQ(item.vx, 15);
    EXPECT_EQ(item.vz, 0);
    EXPECT_EQ(item.fall, 200);
    EXPECT_EQ(item.aTeam, 1);
    EXPECT_EQ(picker.ite, nullptr);
    EXPECT_EQ(item.hdr, nullptr);
}

TEST_F(CatchTest, WeightlessItemIsThrownAtAFiniteSpeed) {
    auto pt = point(0, 0, 0);
    pt->vx = 30;
    pt->vy = -9;
    Holder h(nullptr, pt, nullptr);
    ObjH& picker = holder(h, 1);
    Obj& item = partner();
    item.weight = 0;
    carry(picker, item);
    picker.PosItem();
    EXPECT_DOUBLE_EQ(item.vx, -30);
    EXPECT_DOUBLE_EQ(item.vy, -9);
}

TEST_F(CatchTest, RiderSitsAtTheMountsRidePoint) {
    Holder h(nullptr, nullptr, point(10, -80, 7), 0);
    ObjH& mount = holder(h, 1);
    Holder r(nullptr, nullptr, point(4, 20, 3));
    ObjH& rider = holder(r, 0);
    mount.rod = &rider;
    rider.rid = &mount;
    rider.vy = 4;
    mount.PosRider();
    EXPECT_EQ(rider.facing, 1);
    EXPECT_EQ(rider.x, 494);
    EXPECT_EQ(rider.y, -100);
    EXPECT_EQ(rider.z, 297);
    EXPECT_EQ(rider.vy, 0);
}

TEST_F(CatchTest, LinksEndWhenThePartnerLeavesOrBelongsToAnother) {
    Holder h(point(40, 0, 0), point(30, 0, 0), nullptr);
    ObjH& catcher = holder(h);
    Obj& victim = partner();
    link(catcher, victim);
    world.Delete(victim);
    EXPECT_EQ(catcher.cat, nullptr);

    // A victim now held by someone else is let go.
    ObjH& other = holder(h);
    Obj& second = partner();
    link(catcher, second);
    second.cau = &other;
    second.x = 1;
    catcher.PosCatchee();
    EXPECT_EQ(catcher.cat, nullptr);
    EXPECT_EQ(second.x, 1);

    // So is an item that another holder took; a deleted item leaves no link either.
    Obj& item = partner();
    carry(catcher, item);
    item.hdr = &other;
    catcher.PosItem();
    EXPECT_EQ(catcher.ite, nullptr);
    carry(catcher, item);
    world.Delete(item);
    EXPECT_EQ(catcher.ite, nullptr);
}

TEST_F(CatchTest, RiderWithAVictimPicksTheCatchAttackByDirection) {
    struct Case {
        bool right, down;
        int expect;
    };
    for (const Case c :
         {Case{false, false, C::_rid_catch_attack}, Case{true, false, C::_rid_catch_forward_attack},
          Case{false, true, C::_rid_catch_down_attack}}) {
        Holder h(nullptr, nullptr, nullptr);
        h.s.action(C::_nor, C::_attack, C::_rid_catch_attack, h.hold, "rid_catch_attack");
        ObjH& rider = holder(h);
        rider.keyS1 = "a";
        rider.pR = c.right;
        rider.pD = c.down;
        rider.A_basic_catch();
        EXPECT_EQ(rider.nextAti, C::_attack);
        EXPECT_EQ(rider.nextAi, c.expect);
    }
    // Without the catch attack in the group nothing is queued.
    Holder h(nullptr, nullptr, nullptr);
    ObjH& rider = holder(h);
    rider.keyS1 = "a";
    rider.A_basic_catch();
    EXPECT_EQ(rider.nextAi, -1);
}

TEST_F(CatchTest, KneelHoldsItsLastFrameExceptForAMount) {
    for (bool horse : {false, true}) {
        Holder h(nullptr, nullptr, nullptr, 2);
        ObjH& o = holder(h);
        o.wasHorse = horse;
        o.dur = 2;
        o.A_kneel();
        EXPECT_EQ(o.dur, horse ? 2 : 0);
    }
}

}  // namespace
}  // namespace battle_objects

// Key intake (mounts, players, computer control) and the upkeep of the ride, carry and catch links.
#include "TickFixture.h"

namespace character_tick {
namespace {

// Stand, walk, jump, a riding pose (group 4 stand) and a fall; the frames hold long.
struct LinkSprite {
    SpriteBuilder b;
    Frame* stand;
    Frame* riding;
    // Several actions share the stand frame, so the tests identify an action by its group and
    // index, not by its frame.
    LinkSprite() {
        stand = &b.frame();
        // A frame is current for its duration plus one tick, so 50 keeps the frame advance from
        // ending an action during these short tests.
        stand->duration = 50;
        riding = &b.frame();
        riding->duration = 50;
        // The presence of this point marks the frame as a riding pose; its contents are left at
        // their defaults.
        riding->rid = std::make_shared<Data::Pt>();
        b.action(0, C::_basic, C::_stand, stand, "stand");
        b.action(0, C::_basic, C::_walk, stand, "walk");
        b.action(0, C::_basic, C::_jump, &b.frame(-1, false), "jump");
        b.action(0, C::_hurt, C::_fall2, &b.frame(-1, false), "fall2");
        b.action(0, C::_hurt, C::_hit1, stand, "hit1");
        b.action(C::_rid, C::_basic, C::_stand, riding, "ride");
        b.action(C::_cat, C::_basic, C::_stand, stand, "cat_stand");
        b.action(C::_hea, C::_basic, C::_stand, stand, "hea_stand");
    }
};

struct Ride {
    ObjH* rider;
    ObjH* mount;
};

class LinkTest : public TickTest {
  protected:
    LinkSprite s;
    // Both ends of the link have to be set, and the rider has to be in the riding group. The
    // upkeep ends a link that only one side still holds, so a half-built pair would come apart in
    // its first tick.
    Ride ride() {
        ObjH& rider = character(s.b.spt, 0, 0);
        ObjH& mount = character(s.b.spt, 0, -1);
        mount.type = Spt::HORSE;
        rider.SetA(C::_rid, C::_basic, C::_stand);
        rider.rid = &mount;
        mount.rod = &rider;
        return {&rider, &mount};
    }
};

TEST_F(LinkTest, AMountTakesItsRidersKeys) {
    auto [rider, mount] = ride();
    rider->keyP = C::_kR | C::_kA;
    rider->pR = true;
    rider->keyS = "abcdefghij";
    rider->keyS1 = "j";
    rider->keyS4 = "ghij";
    // A marker value: the intake copies the other key strings from the rider but leaves keyS5
    // alone, so this text must survive both ticks.
    mount->keyS5 = "old";
    mount->stun = 5;  // only the key intake matters here
    mount->Run();
    EXPECT_EQ(mount->keyP, C::_kR | C::_kA);
    EXPECT_TRUE(mount->pR);
    EXPECT_EQ(mount->keyS, "abcdefghij");
    EXPECT_EQ(mount->keyS1, "j");
    EXPECT_EQ(mount->keyS4, "ghij");
    EXPECT_EQ(mount->keyS5, "old");

    // A hurt rider no longer steers. The mount's direction flag is cleared and keyS1 is set to
    // noKeys, while keyP and keyS5 keep their values.
    rider->ati = C::_hurt;
    mount->keyP = 5;
    mount->Run();
    EXPECT_FALSE(mount->pR);
    EXPECT_EQ(mount->keyS1, ObjH::noKeys);
    // The noKeys marker is not an empty string, so code that tests for empty keys will not
    // recognise it.
    EXPECT_NE(mount->keyS1, "");
    EXPECT_EQ(mount->keyP, 5);
    EXPECT_EQ(mount->keyS5, "old");
}

TEST_F(LinkTest, DuringADramaAComputerMountTakesNoKeysAndForgetsItsOwn) {
    auto [rider, mount] = ride();
    // In a drama the computer mount ignores the rider's "a" and also loses its own keys. Here
    // keyS5 is emptied too, unlike when the rider is hurt.
    world.playingDrama = true;
    rider->keyS1 = "a";
    mount->pL = true;
    mount->keyS1 = "d";
    mount->keyS5 = "ddddd";
    mount->stun = 5;
    mount->Run();
    EXPECT_FALSE(mount->pL);
    EXPECT_EQ(mount->keyS1, "");
    EXPECT_EQ(mount->keyS5, "");
}

TEST_F(LinkTest, ComputerKeyStringsLiveFiftyTicks) {
    ObjH& h = character(s.b.spt, 1, -1);
    // The numbered strings are endings of this ten-character history: keyS1 takes the last
    // character, keyS3 the last three and keyS5 the last five.
    h.keyS_r = "-------xyz";
    h.keyS_changed = true;
    world.clock = 100;
    h.aiKL = 60;  // 40 ticks old: rebuilt
    h.Run();
    EXPECT_EQ(h.keyS1, "z");
    EXPECT_EQ(h.keyS2, "yz");
    EXPECT_EQ(h.keyS3, "xyz");
    EXPECT_EQ(h.keyS5, "--xyz");
    EXPECT_FALSE(h.keyS_changed);

    h.keyS_r = "--------aa";
    h.keyS_changed = true;
    // The age is the clock minus aiKL, here 100 - 50 = 50, which is already too old, while 40 was
    // still accepted. The changed flag is cleared either way, so the old history is not picked up
    // later.
    h.aiKL = 50;  // 50 ticks old: not rebuilt, and now expired
    // Expiry removes the G bit from keyP but leaves the L bit set.
    h.keyP = C::_kG | C::_kL;
    h.Run();
    EXPECT_EQ(h.keyS1, "");
    EXPECT_EQ(h.keyS3, "");
    EXPECT_EQ(h.keyP, C::_kL);
    EXPECT_FALSE(h.keyS_changed);
}

TEST_F(LinkTest, AFacingChangeRebuildsAPlayersKeyStrings) {
    ObjH& h = character(s.b.spt, 0, 0);
    h.keyS_r = "---------r";
    h.keyS_l = "---------l";
    // The tenth key is stamped with the current tick, so its age is zero and it cannot count as
    // expired.
    h.keyL[9] = world.clock;
    h.facing = 1;
    // The facing differs from the one remembered, and that alone causes the rebuild, as the test
    // does not set keyS_changed. Facing 1 reads keyS_l, hence the expected "l".
    h.facingb4 = 0;
    h.Run();
    EXPECT_EQ(h.keyS1, "l");
    EXPECT_EQ(h.facingb4, 1);
}

TEST_F(LinkTest, JumpingOffAMount) {
    struct Case {
        const char* name;
        int commanding;
        int mountAi;
        bool jumps;
    };
    const Case cases[] = {
        {"standing rider and mount", 0, C::_stand, true},
        {"while commanding", 1, C::_stand, false},
        {"mount running", 0, C::_run, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto [rider, mount] = ride();
        rider->commanding = c.commanding;
        rider->keyS_r = "---------j";
        rider->keyS_changed = true;
        rider->vx = 5;
        mount->ai = c.mountAi;
        mount->vx = 8;
        world.clock = 40;
        rider->keyL[9] = 40;
        rider->Run();
        // In the rows without a jump the rider must still be mounted; the remaining effects are
        // checked only after a jump.
        EXPECT_EQ(rider->rid == nullptr, c.jumps);
        if (c.jumps) {
            EXPECT_EQ(rider->ai, C::_jump);
            EXPECT_EQ(rider->agi, C::_nor);
            EXPECT_EQ(rider->lastRide, 40);
            // The used key is overwritten in the history, so a later rebuild cannot trigger the
            // same jump again.
            EXPECT_EQ(rider->keyS_r.back(), '-');
            EXPECT_EQ(mount->rod, nullptr);
            EXPECT_EQ(mount->vx, 2);  // quartered on the ground
            EXPECT_EQ(mount->keyS1, ObjH::noKeys);
        }
    }
}

TEST_F(LinkTest, ARidingPoseWithoutAMountEndsInAJump) {
    ObjH& h = character(s.b.spt, 0, 0);
    h.SetA(C::_rid, C::_basic, C::_stand);
    h.Run();
    EXPECT_EQ(h.agi, C::_nor);
    EXPECT_EQ(h.ai, C::_jump);
    ObjH& former = character(s.b.spt, 0, -1);
    // A character marked wasHorse may stay in the riding group without a mount.
    former.wasHorse = true;
    former.SetA(C::_rid, C::_basic, C::_stand);
    former.Run();
    EXPECT_EQ(former.agi, C::_rid);
}

TEST_F(LinkTest, AMountCountsItsRiderLosses) {
    struct Case {
        const char* name;
        bool army, owned;
        const char* sprite;
        int life, wantLife;
        bool dies;
    };
    // Without an owner the mount pays one life for each lost rider and dies on reaching 0. With an
    // owner it pays nothing, but dies if it has no life left already. In an army battle the plain
    // mount is spared and the monster still pays.
    const Case cases[] = {
        {"ownerless mount", false, false, "horse", 3, 2, false},
        {"ownerless mount's last life", false, false, "horse", 1, 0, true},
        {"owned mount", false, true, "horse", 3, 3, false},
        {"owned mount with no life left", false, true, "horse", 0, 0, true},
        {"army battle mount", true, false, "horse", 2, 2, false},
        {"army battle monster", true, false, "horse_monster", 2, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Global::battleMode = c.army;
        auto [rider, mount] = ride();
        // Rider and mount share this sprite, so the id changes for both; the mount's tick reads it
        // to tell a monster from a plain horse.
        s.b.spt->id = c.sprite;
        mount->horseLife = c.life;
        mount->vx = 8;
        mount->stun = 5;  // only the link upkeep matters here
        if (c.owned) mount->horseOwner = rider;
        // Only the rider's end is cut. The mount has to notice that its rider no longer points
        // back, and then clear rod itself.
        rider->rid = nullptr;  // the rider is gone
        mount->Run();
        EXPECT_EQ(mount->rod, nullptr);
        EXPECT_EQ(mount->horseLife, c.wantLife);
        EXPECT_EQ(mount->hp == 0, c.dies);
        mount->horseOwner = nullptr;
    }
    s.b.spt->id = "NoID";
}

TEST_F(LinkTest, ACarrierWithoutItsItemPutsItDown) {
    ObjH& h = character(s.b.spt, 0, -1);
    // The group says that something is carried while ite is null. On the ground this ends in the
    // normal stand.
    h.SetA(C::_hea, C::_basic, C::_stand);
    h.Run();
    EXPECT_EQ(h.agi, C::_nor);
    EXPECT_EQ(h.ai, C::_stand);

    ObjH& g = character(s.b.spt, 0, -1);
    Obj& item = world.NewObj("item", nullptr);
    g.ite = &item;
    item.hdr = &g;
    g.Run();  // not in the carrying group: the carry ends on both sides
    EXPECT_EQ(g.ite, nullptr);
    EXPECT_EQ(item.hdr, nullptr);
}

TEST_F(LinkTest, AVictimWhoseCatcherLetGo) {
    struct Case {
        const char* name;
        int victimAi, brkin;
        // The counter is negative while invincibility lasts and climbs toward zero: it is set to
        // -30, and the same tick's upkeep makes it -29.
        int wantAi, wantStunAi, wantInvC;
    };
    const Case cases[] = {
        // The knock-down of a held character waits for the end of its stun. Its invincibility of
        // 30 ticks has already counted one tick down at the end of this one.
        {"knocked down", C::_hit1, 0, C::_hit1, C::_fall2, -29},
        {"already falling: not knocked down again", C::_fall2, 0, C::_fall2, -1, -29},
        {"a broken guard keeps its invincibility", C::_hit1, 2, C::_hit1, C::_fall2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ObjH& catcher = character(s.b.spt, 1, -1);
        ObjH& victim = character(s.b.spt, 0, -1);
        victim.SetA(0, C::_hurt, c.victimAi);
        victim.cau = &catcher;
        catcher.cat = nullptr;  // let go
        victim.brkin = c.brkin;
        victim.o = 40;
        // This must drop to 0 in every row, whether or not a knock-down is queued.
        victim.stun = 5;  // the handlers of the falls do not run this tick
        victim.Run();
        EXPECT_EQ(victim.cau, nullptr);
        EXPECT_EQ(victim.ai, c.wantAi);
        EXPECT_EQ(victim.stunAi, c.wantStunAi);
        EXPECT_EQ(victim.o, 0);
        EXPECT_EQ(victim.invC, c.wantInvC);
    }
}

TEST_F(LinkTest, AHeldVictimWithABrokenGuardStaysHeldByABasicCatcher) {
    // The catcher needs its own sprite, because a hold depends on a catch point in the current
    // frame and the shared stand frame has none.
    SpriteBuilder cb;
    Frame& hold = cb.frame();
    hold.cat = std::make_shared<Data::Pt>();
    cb.action(0, C::_basic, C::_stand, &hold, "hold");
    ObjH& catcher = character(cb.spt, 1, -1);
    ObjH& victim = character(s.b.spt, 0, -1);
    victim.cau = &catcher;
    catcher.cat = &victim;
    victim.brkin = 3;
    victim.Run();
    EXPECT_EQ(victim.cau, &catcher);
    // Only brkin changes between the two ticks. At 3 the basic action with a catch point keeps its
    // hold; at 0 the same action releases it, and the victim's tick clears both ends.
    victim.brkin = 0;
    victim.Run();
    EXPECT_EQ(victim.cau, nullptr);
    EXPECT_EQ(catcher.cat, nullptr);
}

TEST_F(LinkTest, AVictimThatCannotFallIsStillLetGo) {
    SpriteBuilder b;
    b.action(0, C::_basic, C::_stand, &b.frame(), "stand");  // no fall action at all
    ObjH& catcher = character(s.b.spt, 1, -1);
    ObjH& victim = character(b.spt, 0, -1);
    victim.cau = &catcher;
    catcher.cat = &victim;
    // Both links are intact here, so it is the catcher's frame that ends the hold. The release
    // must still reset o and grant invincibility when the victim has no fall action to enter.
    catcher.SetA(0, C::_basic, C::_stand);  // its frame has no catch point: the hold ended
    victim.o = 40;
    victim.Run();
    EXPECT_EQ(victim.cau, nullptr);
    EXPECT_EQ(catcher.cat, nullptr);
    EXPECT_EQ(victim.o, 0);
    EXPECT_EQ(victim.invC, -29);  // 30 ticks, one of them spent
}

TEST_F(LinkTest, ACatcherWhoseVictimIsGone) {
    ObjH& h = character(s.b.spt, 1, -1);
    h.SetA(C::_cat, C::_basic, C::_stand);
    // A negative y means in the air, so the catcher goes to the normal jump instead of the stand.
    h.y = -100;
    h.vy = -1;
    h.Run();
    EXPECT_EQ(h.agi, C::_nor);
    EXPECT_EQ(h.ai, C::_jump);
}

}  // namespace
}  // namespace character_tick

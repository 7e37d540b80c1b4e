// One character's attack frame strikes another through the tick's contact step: the pair loop
// queues the hit, hit application applies it, and the victim's HP, counters and knock-back come out
// as combat computes them.
#include <string>

#include "battle_objects/BattleFixture.h"
#include "combat/CombatFixture.h"

namespace combat_test {
namespace {

class Scenario : public CombatTest {
  protected:
    void SetUp() override {
        CombatTest::SetUp();
        punch = attack(50, 60, 20);  // stun 4, self-stun 2, dizzy 30
        battle_objects::SpriteBuilder b;
        Frame& stand = b.frame();
        Frame& strike = b.frame();
        for (Frame* f : {&stand, &strike}) {
            addBody(*f);
            f->bx1 = -100;
            f->bx2 = 100;
            f->by1 = -220;
            f->by2 = 0;
            f->bz1 = -40;
            f->bz2 = 40;
        }
        addAttackBox(strike, punch, 20, 90);
        b.action(C::_nor, C::_basic, C::_stand, &stand, "stand");
        b.action(C::_nor, C::_attack, C::_attack1, &strike, "attack1");
        b.spt->mHp = 1000;
        fighter = b.spt;
    }

    ObjH& place(const std::string& id, int team, int x, int facing, int ati, int ai) {
        ObjH& h = world.NewObjH(id, fighter, id, team);
        h.SetA(C::_nor, ati, ai);
        h.x = x;
        h.z = 300;
        h.facing = facing;
        h.repelable = true;  // as the character tick leaves a free character
        world.obj.push_back(&h);
        return h;
    }

    // The contact step of one tick: every object's base update, the pair loop over overlapping
    // bounding boxes (later object first), then hit application from the last object.
    void contactStep() {
        world.clock += 1;
        for (Obj* o : world.obj) o->Obj::Run();
        for (int r1 = static_cast<int>(world.obj.size()) - 1; r1 >= 1; --r1) {
            Obj& o1 = *world.obj[static_cast<std::size_t>(r1)];
            if (o1.hp == 0) continue;
            for (int r2 = r1 - 1; r2 >= 0; --r2) {
                Obj& o2 = *world.obj[static_cast<std::size_t>(r2)];
                if (o2.hp == 0) continue;
                if (o1.b < o2.bx2 && o2.b < o1.bx2 && o1.by1 < o2.by2 && o2.by1 < o1.by2 && o1.bz1 < o2.bz2 &&
                    o2.bz1 < o1.bz2)
                    world.Interact(o1, o2);
            }
        }
        for (int k = static_cast<int>(world.obj.size()) - 1; k >= 0; --k) {
            Obj& o = *world.obj[static_cast<std::size_t>(k)];
            if (o.aList.empty()) continue;
            world.ImplementAttack(o);
            o.aList.clear();
        }
    }

    int punch = -1;
    std::shared_ptr<Spt> fighter;
};

TEST_F(Scenario, AnAttackFrameStrikesAnotherCharacter) {
    struct Row {
        const char* name;
        int victimFacing;
        double g0, g1;
        double hp;
        int hsd;
        double guard;
        int backAdd;
        double vx;
    };
    const Row rows[] = {
        {"facing the attacker, not guarding", 1, 0, 0, 950, 50, 0, 0, 24},
        {"guarding towards the attacker", 1, 1, 0, 995, 5, 1, 0, 14},
        {"guarding the other way, struck from behind", 0, 1, 0, 950, 50, 0, 3, 24},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        resetCombatStatics();
        punch = attack(50, 60, 20);
        world.ReleaseAll();
        ObjH& a = place("a", 1, 500, 0, C::_attack, C::_attack1);
        ObjH& v = place("v", 2, 560, r.victimFacing, C::_basic, C::_stand);
        v.g0 = r.g0;
        v.g1 = r.g1;
        contactStep();

        EXPECT_DOUBLE_EQ(v.hp, r.hp);
        EXPECT_EQ(v.hsd, r.hsd);
        EXPECT_DOUBLE_EQ(world.victimG, r.guard);
        EXPECT_EQ(world.backAdd, r.backAdd);
        EXPECT_EQ(world.ainfo.hx, 557);  // between the fist (520..590) and the body (520..600)
        if (r.guard == 0) {
            EXPECT_EQ(v.fall, 60);
            EXPECT_EQ(v.stun, 3);
            EXPECT_EQ(v.dizzy, 30);
        } else {
            EXPECT_EQ(v.fall, 0);
            EXPECT_EQ(v.stun, 5);  // guarded: a1.stun + 1
            EXPECT_EQ(v.lastGuard, world.clock);
        }
        EXPECT_EQ(a.selfStun, 1);
        EXPECT_EQ(a.aedList, (std::vector<Obj*>{&v}));
        // The push apart of the two bodies (8 units shared evenly) plus the knock-back velocity.
        EXPECT_DOUBLE_EQ(v.ax, 4);
        EXPECT_DOUBLE_EQ(a.ax, -4);
        EXPECT_DOUBLE_EQ(v.vx + v.ax, r.vx);

        // The next tick the same attack frame does not strike again.
        a.ax = v.ax = 0;
        contactStep();
        EXPECT_DOUBLE_EQ(v.hp, r.hp);
    }
}

}  // namespace
}  // namespace combat_test

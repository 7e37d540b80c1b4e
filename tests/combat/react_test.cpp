// How struck characters and mounts react: guard, guard break, hit, fall, spin, ice, fire, thunder,
// the catch grab and the stun hand-over, with the sounds the random draw picks.
#include <algorithm>
#include <string>
#include <vector>

#include "combat/CombatFixture.h"

namespace combat_test {
namespace {

// A character that records the reactions it is given.
class Rec : public ObjH {
  public:
    using ObjH::ObjH;
    // The overrides note the call and do not run the base action, so a reaction leaves the action
    // frame alone and the tests see just the choice made. Fire and thunder also store their number
    // in the victim's field, which the table test clears between rows.
    std::vector<std::string> calls;
    void ToActionHit(int n) override { calls.push_back("hit" + std::to_string(n)); }
    void ToActionFall(int n) override { calls.push_back("fall" + std::to_string(n)); }
    void ToActionGuard(int n) override { calls.push_back("guard" + std::to_string(n)); }
    void ToActionIce() override { calls.push_back("ice"); }
    void ToActionFire(int n) override {
        calls.push_back("fire" + std::to_string(n));
        fire = n;
    }
    void ToActionThunder(int n) override {
        calls.push_back("thunder" + std::to_string(n));
        thunder = n;
    }
};

// The reaction methods are called directly, without hit application before them. SetUp therefore
// fills in by hand the world fields that describe the current hit: attacker, victim, both attacks,
// guard, sound type and contact point. A test then changes the few values it is about and reads
// the recorded calls, the victim's counters and the queued sounds.
class React : public CombatTest {
  protected:
    void SetUp() override {
        CombatTest::SetUp();
        Data::G::sfx_on = true;
        // The random table and its index are shared by the whole program, so they are saved here
        // and put back in TearDown.
        savedR = Global::r;
        savedRp = Global::rp;
        setRandom(0.1);
        ref = attack(30, 60);
        // The fixture owns this victim and the world gets a plain pointer to it, because NewObjH
        // would make an ordinary ObjH that records nothing.
        v = std::make_unique<Rec>("v", &world, "v", 2);
        v->Bind(sprite);
        v->hp = 500;
        v->have_fall_action = true;
        a = &man("a", 0, 300, 1);
        world.attacker = a;
        world.victim = v.get();
        world.a1 = &atk(ref);
        world.a2 = nullptr;
        world.victimG = 0;
        world.sfxType = World::sfxTypeFist;
        world.ainfo.hx = 5;
    }
    void TearDown() override {
        Global::r = savedR;
        Global::rp = savedRp;
        CombatTest::TearDown();
    }
    static void setRandom(double r) {
        // Every entry gets the same value, so a result does not depend on how many draws come
        // before the one under test.
        Global::r.assign(Global::randomTableSize, r);
        Global::rp = 0;
    }
    std::vector<int> sounds() const {
        // The ids keep queue order, so the comparisons check the order of the sounds as well as
        // the choice.
        std::vector<int> ids;
        for (const auto& s : world.sfxQueue) ids.push_back(s.id);
        return ids;
    }

    int ref = -1;
    std::unique_ptr<Rec> v;
    ObjH* a = nullptr;
    std::vector<double> savedR;
    int savedRp = 0;
};

TEST_F(React, HumanReactionTable) {
    struct Row {
        const char* name;
        double victimG;
        int brk, brkin0, fall, sfxType, backAdd;
        bool inFall;
        double vx, vy;
        std::string expect;
    };
    // Both limits are inclusive on the mild side: brk 180 still holds the guard and fall 180 is
    // still a light hit, while 181 breaks or knocks down. With fall 200, a hit from behind turns
    // fall6 into fall16, and a high vx or vy selects the spins fall26 and fall28. A victim already
    // falling gets fall6 even at fall 10.
    const Row rows[] = {
        {"guard holds at 180", 1, 180, 0, 0, World::sfxTypeFist, 0, false, 0, 0, ""},
        {"guard breaks at 181", 1, 181, 0, 0, World::sfxTypeFist, 0, false, 0, 0, "guard45"},
        {"guard already broken", 1, 0, 1, 0, World::sfxTypeFist, 0, false, 0, 0, "guard45"},
        {"light hit", 0, 0, 0, 30, World::sfxTypeFist, 0, false, 0, 0, "hit0"},
        {"light hit from behind, fall 90", 0, 0, 0, 90, World::sfxTypeFist, 3, false, 0, 0, "hit4"},
        {"light hit at exactly 180", 0, 0, 0, 180, World::sfxTypeFist, 0, false, 0, 0, "hit2"},
        {"fall over 180", 0, 0, 0, 181, World::sfxTypeFist, 0, false, 0, 0, "fall6"},
        {"fall from behind", 0, 0, 0, 200, World::sfxTypeFist, 3, false, 0, 0, "fall16"},
        {"hit while falling", 0, 0, 0, 10, World::sfxTypeFist, 0, true, 0, 0, "fall6"},
        {"spin by vx", 0, 0, 0, 200, World::sfxTypeFist, 0, false, 81, 0, "fall26"},
        {"spin by vy", 0, 0, 0, 200, World::sfxTypeFist, 0, false, 0, -90, "fall28"},
        {"ice", 0, 0, 0, 30, World::sfxTypeIce, 0, false, 0, 0, "ice"},
        {"fire", 0, 0, 0, 30, World::sfxTypeFire, 0, false, 0, 0, "fire3"},
        {"thunder heavy", 0, 0, 0, 200, World::sfxTypeThunder, 0, false, 0, 0, "thunder3"},
    };
    for (const Row& r : rows) {
        v->calls.clear();
        v->brk = r.brk;
        v->brkin0 = r.brkin0;
        v->fall = r.fall;
        v->vx = r.vx;
        v->vy = r.vy;
        // The recorder writes these two fields, so without the reset a fire or thunder row would
        // leave its number to the rows after it.
        v->fire = v->thunder = 0;
        v->facing = 1;
        world.victimG = r.victimG;
        world.sfxType = r.sfxType;
        world.backAdd = r.backAdd;
        world.victimInFallAct = r.inFall;
        world.AttackHumanVictim();
        // Just the last call is compared, and an empty string stands for no reaction at all, as
        // when the guard holds.
        const std::string got = v->calls.empty() ? "" : v->calls.back();
        EXPECT_EQ(got, r.expect) << r.name;
    }
}

TEST_F(React, FireMakesTheVictimABurningAttacker) {
    Global::atk_burnOther = 7;
    world.sfxType = World::sfxTypeFire;
    // Team 9 differs from the team of either character, so finding it on the victim proves that it
    // was copied from the attacker.
    a->aTeam = 9;
    world.AttackHumanVictim();
    EXPECT_EQ(v->ab->ref, 7);
    EXPECT_EQ(v->aTeam, 9);
    EXPECT_FALSE(v->useAb);
    EXPECT_EQ(sounds(), (std::vector<int>{Data::G::sfxHit_fist4, Data::G::sfxFire3}));
}

TEST_F(React, HeavyHitLiftsALyingVictimToHalfTheCap) {
    v->fall = 200;
    v->vy = 0;
    // The attack brings no vertical speed of its own, so the -19 comes from the reaction. Negative
    // is upward.
    world.evy = 0;
    world.victimInLieAct = world.victimInFallAct = true;
    world.AttackHumanVictim();
    EXPECT_EQ(v->vy, -19);
}

TEST_F(React, HeroProtectionSkipsLightHitsButNotHit3) {
    world.hero_victim_protect = true;
    v->fall = 90;
    world.AttackHumanVictim();
    EXPECT_TRUE(v->calls.empty());
    // At 90 the protected victim shows nothing. At 150 the light reaction is hit2, and that one is
    // let through.
    v->fall = 150;
    world.AttackHumanVictim();
    EXPECT_EQ(v->calls, (std::vector<std::string>{"hit2"}));
}

TEST_F(React, NoFallActionsAndNoHpLies) {
    // With no fall actions to play, a victim at 0 HP gets hit33 in place of a fall, and invC is
    // set to 30.
    v->have_fall_action = false;
    v->hp = 0;
    world.AttackHumanVictim();
    EXPECT_EQ(v->calls, (std::vector<std::string>{"hit33"}));
    EXPECT_EQ(v->invC, 30);
}

TEST_F(React, GuardBreakTurnsToTheHitDampsVxAndRestoresFacing) {
    world.victimG = 1;
    v->brk = 200;
    // Victim and attacker face the same way, so turning to the hit changes the facing during the
    // reaction. The recorder does not touch facing, so the final 0 shows that the reaction method
    // itself restores it.
    v->facing = 0;
    v->vx = 60;
    world.aFacing = 0;
    world.AttackHumanVictim();
    EXPECT_EQ(v->calls, (std::vector<std::string>{"guard45"}));
    EXPECT_EQ(v->vx, 40);
    EXPECT_EQ(v->facing, 0);
    EXPECT_EQ(v->brkin, World::brkStart);
    EXPECT_EQ(v->brkOwn, a);
}

TEST_F(React, CatchGrabThenStunPassesToTheCatcher) {
    world.a1->effect = Attack::effectAttackToCatch;
    world.a1->type = World::sfxTypeCatch;
    // In the table a fall of 200 knocks the victim down. The grab clears it to 0, so the victim
    // stays on its feet for the catcher.
    v->fall = 200;
    v->stun = 12;
    world.AttackHumanVictim();
    EXPECT_EQ(a->cat, v.get());
    EXPECT_EQ(v->cau, a);
    EXPECT_EQ(v->fall, 0);
    EXPECT_EQ(v->brkin, World::brkStart3);
    // The victim's 12 ticks of stun move to the attacker's selfStun.
    EXPECT_EQ(a->selfStun, 12);
    EXPECT_EQ(sounds(), (std::vector<int>{Data::G::sfxCatch}));
}

TEST_F(React, SwordClashClingsHalfTheTimeButNeverOnAMount) {
    const int sword = attack(30, 60);
    atk(sword).type = World::sfxTypeSword;
    world.a2 = &atk(sword);
    world.sfxType = World::sfxTypeSword;
    world.victimG = 1;
    // The same guarded sword clash runs three times: a draw of 0.4 clings, 0.6 does not, and on a
    // mount even 0.4 gives the plain sound. The queue is not emptied between calls, so all three
    // sounds are compared together.
    setRandom(0.4);
    world.AttackHumanVictim();
    setRandom(0.6);
    world.AttackHumanVictim();
    v->type = Spt::HORSE;
    setRandom(0.4);
    world.AttackHorseVictim();
    EXPECT_EQ(sounds(),
              (std::vector<int>{Data::G::sfxCling, Data::G::sfxSword_ching, Data::G::sfxSword_ching}));
}

TEST_F(React, HorseGuardAndBreak) {
    v->type = Spt::HORSE;
    v->brk = 180;
    world.AttackHorseVictim();
    EXPECT_TRUE(v->calls.empty());
    v->brk = 181;
    // The mount is 50 above its landing height with no vertical speed, and the break gives it
    // defVy. The guard limit is the same 180 as for characters, but the action is guard46.
    v->iy = -50;
    v->landY = 0;
    v->vy = 0;
    world.AttackHorseVictim();
    EXPECT_EQ(v->calls, (std::vector<std::string>{"guard46"}));
    EXPECT_EQ(v->vy, World::defVy);
    EXPECT_EQ(v->brkin, World::brkStart);
}

}  // namespace
}  // namespace combat_test

// The go-point, follow and defence steps of computer control: the keys they hold and type, the
// standing order on arrival, and the recovery keys of a character that is down.
#include <string>
#include <vector>

#include "battle_objects/AiFixture.h"

namespace battle_objects {
namespace {

using Data::Spt;

// The keys a step left: held directions and the letters it typed (as seen facing right).
struct Keys {
    bool l = false, r = false, u = false, d = false;
    std::string typed;
    bool operator==(const Keys&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Keys& k) {
    return os << "{" << (k.l ? "L" : "") << (k.r ? "R" : "") << (k.u ? "U" : "") << (k.d ? "D" : "")
              << " typed \"" << k.typed << "\"}";
}

// Builds a follower with its commander and reads back what a step did to its keys. The tests call
// a step directly, so everything the step reads has to be filled in by follower() beforehand.
class GoPoint : public AiTest {
  protected:
    // A commanded character at (5000, 500) with its go-point offsets set; ai is its action number
    // in the basic list.
    Probe& follower(int godx, int godz, int ai = C::_stand) {
        Probe& p = probe(5000, 500);
        p.real = true;
        ObjH& boss = character(5000 + godx, 500 + godz, 1, "boss");
        p.commanderObj = &boss;
        p.hasCommander = true;
        p.godx = godx;
        // The unsigned distances are stored beside the signed offsets: -601 gives godxA 601. A
        // test that changes godx or godz afterwards must change these too.
        p.godxA = std::abs(godx);
        p.godz = godz;
        p.godzA = std::abs(godz);
        p.ati = C::_basic;
        p.ai = ai;
        return p;
    }
    static Keys keys(const ObjH& h) {
        Keys k{h.pL, h.pR, h.pU, h.pD, ""};
        // Walks back from the end to the last '-', the filler of the key history, and takes what
        // follows. For "--------rr" n goes from 10 to 8 and substr(8) gives "rr"; a history ending
        // in '-' gives "", and one without any '-' comes back whole.
        std::size_t n = h.keyS_r.size();
        while (n > 0 && h.keyS_r[n - 1] != '-') --n;
        k.typed = h.keyS_r.substr(n);
        return k;
    }
    Obj& mount(int ai) {
        Obj& m = thing(Spt::HORSE, 0, 5000, 500);
        // Takes the mount back out of the world's list, which relies on thing() having appended it
        // last. The reference stays in use, so the list must not be what keeps the object alive.
        world.obj.pop_back();
        m.ati = C::_basic;
        m.ai = ai;
        return m;
    }
};

// ---- Walking back to the go point ---------------------------------------------------------------

TEST_F(GoPoint, ApproachGoPointRunsWalksOrStopsByTheDistanceAcross) {
    // Above 600 the direction is typed twice to start a run, unless the run is already on; from
    // 301 to 600 it is just held; at 250 no key changes. For a rider the mount's action counts,
    // not its own: with ai at _run on a walking mount "rr" is still typed. A runner at 400 ends
    // with the key against its facing held, though for the one facing right that key was down
    // already.
    struct Case {
        const char* name;
        int godx;
        int ai;
        bool riding;
        int mountAi;
        int facing;
        Keys want;
    };
    // Left is held before each step: a step that leaves the keys shows it still held.
    const Case cases[] = {
        {"650 right, walking", 650, C::_walk, false, 0, 0, {false, true, false, false, "rr"}},
        {"650 right, running", 650, C::_run, false, 0, 0, {false, true, false, false, ""}},
        {"601 right", 601, C::_stand, false, 0, 0, {false, true, false, false, "rr"}},
        {"600 right", 600, C::_stand, false, 0, 0, {false, true, false, false, ""}},
        {"450 right", 450, C::_stand, false, 0, 0, {false, true, false, false, ""}},
        {"301 right", 301, C::_stand, false, 0, 0, {false, true, false, false, ""}},
        {"250 right: keys stay", 250, C::_stand, false, 0, 0, {true, false, false, false, ""}},
        {"601 left", -601, C::_stand, false, 0, 0, {true, false, false, false, "ll"}},
        {"450 left", -450, C::_stand, false, 0, 0, {true, false, false, false, ""}},
        {"running 400 right, facing right", 400, C::_run, false, 0, 0, {true, false, false, false, ""}},
        {"running 400 right, facing left", 400, C::_run, false, 0, 1, {false, true, false, false, ""}},
        {"riding a running mount, 650 right",
         650,
         C::_stand,
         true,
         C::_run,
         0,
         {false, true, false, false, ""}},
        {"riding a walking mount, 650 right",
         650,
         C::_run,
         true,
         C::_walk,
         0,
         {false, true, false, false, "rr"}},
        {"riding a running mount, 100 right",
         100,
         C::_stand,
         true,
         C::_run,
         0,
         {true, false, false, false, ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.obj.clear();
        Probe& p = follower(c.godx, 0, c.ai);
        p.facing = c.facing;
        if (c.riding) p.rid = &mount(c.mountAi);
        p.pL = true;
        p.ApproachGoPoint();
        EXPECT_EQ(keys(p), c.want);
    }
}

// Depth counts when godzA is above 150 and also above godxA. At 200 across and 200 deep the tie
// goes to the way across, and the held Up is let go. At 150 deep the limit is not passed, so Up
// stays held although the go point lies below.
TEST_F(GoPoint, ApproachGoPointGoesInDepthOnlyWhenThatIsTheLongerWay) {
    struct Case {
        const char* name;
        int godx, godz;
        bool u, d;
    };
    // Up is held before each step.
    const Case cases[] = {
        {"200 across, 200 deep", 200, 200, false, false},
        {"100 across, 151 below", 100, 151, false, true},
        {"100 across, 151 above", 100, -151, true, false},
        {"100 across, 150 below: keys stay", 100, 150, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.obj.clear();
        Probe& p = follower(c.godx, c.godz);
        p.pU = true;
        p.ApproachGoPoint();
        EXPECT_EQ(p.pU, c.u);
        EXPECT_EQ(p.pD, c.d);
    }
}

// Arrival means at most 600 across and at most 300 deep, both limits included and both needed.
// cmd_GoThere then turns into cmd_Stay, cmd_Come into cmd_KeepClose and cmd_GoThereThenFree into
// cmd_FreeMove. cmd_Stay and cmd_KeepClose remain as they are, but the heading-back flag is still
// cleared.
TEST_F(GoPoint, ArrivingAdvancesTheStandingOrder) {
    struct Case {
        const char* name;
        int godx, godz;
        int order;
        int want;
        bool arrived;
    };
    const Case cases[] = {
        {"go there, at 600 and 300", 600, 300, ObjH::cmd_GoThere, ObjH::cmd_Stay, true},
        {"go there, at 601", 601, 0, ObjH::cmd_GoThere, ObjH::cmd_GoThere, false},
        {"go there, at 301 deep", 0, -301, ObjH::cmd_GoThere, ObjH::cmd_GoThere, false},
        {"come", -600, -300, ObjH::cmd_Come, ObjH::cmd_KeepClose, true},
        {"go there, then free", 0, 0, ObjH::cmd_GoThereThenFree, ObjH::cmd_FreeMove, true},
        {"stay", 0, 0, ObjH::cmd_Stay, ObjH::cmd_Stay, true},
        {"keep close", 0, 0, ObjH::cmd_KeepClose, ObjH::cmd_KeepClose, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.obj.clear();
        Probe& p = follower(c.godx, c.godz);
        p.goAI = c.order;
        p.approachGoPoint = true;
        p.ApproachGoPoint();
        EXPECT_EQ(p.goAI, c.want);
        EXPECT_EQ(p.approachGoPoint, !c.arrived);
    }
}

// bt_team is an index into World::bt_cn, and finishing an order lowers that one entry: with
// soldierQ at 4 it goes from 100 to 81. An index of -1, or 5 in a list of three, must leave the
// list as it is.
TEST_F(GoPoint, AFinishedOrderCostsTheBattleTeamItsSoldierValue) {
    struct Case {
        const char* name;
        int btTeam;
        bool byRegion;
        std::vector<double> want;
    };
    const Case cases[] = {
        {"battle team 1 arrives", 1, false, {100, 81, 100}},
        {"no battle team", -1, false, {100, 100, 100}},
        {"battle team beyond the list", 5, false, {100, 100, 100}},
        {"battle team 2 reaches its freeing region", 2, true, {100, 100, 81}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.obj.clear();
        // bt_cn belongs to the class and not to an object, so world.obj.clear() does not reset it.
        // Without the refill, the 81 of one case would carry into the next.
        World::bt_cn = {100, 100, 100};
        // The region case stands 2000 across, far outside the 600 of a normal arrival, so distance
        // cannot be what finishes its order. Instead gor, gos and bt_region agree on 3, which
        // turns cmd_KeepClose into cmd_FreeMove and sets gos to -1.
        Probe& p = follower(c.byRegion ? 2000 : 0, 0);
        p.spt->soldierQ = 4;
        p.bt_team = c.btTeam;
        p.goAI = c.byRegion ? ObjH::cmd_KeepClose : ObjH::cmd_GoThere;
        if (c.byRegion) {
            p.bt_region = 3;
            p.gor = 3;
            p.gos = 3;
        }
        p.ApproachGoPoint();
        EXPECT_EQ(World::bt_cn, c.want);
        if (c.byRegion) {
            EXPECT_EQ(p.goAI, ObjH::cmd_FreeMove);
            EXPECT_EQ(p.gos, -1);
        }
    }
}

// The hasCommander flag decides here: commanderObj still points at the boss 2000 away, yet no key
// is pressed and nothing is typed.
TEST_F(GoPoint, ApproachGoPointWithoutACommanderOnlyStopsHeadingBack) {
    Probe& p = follower(2000, 0);
    p.hasCommander = false;
    p.approachGoPoint = true;
    p.ApproachGoPoint();
    EXPECT_FALSE(p.approachGoPoint);
    EXPECT_EQ(keys(p), Keys{});
}

// The route needs both a gor other than the character's own region, 0 here, and a long way: above
// 1200 across, or deep as in the 801 row. Once it is asked for, the step holds and types nothing
// itself, so the walking and running rules do not act on top of it.
TEST_F(GoPoint, AGoPointFarInAnotherRegionIsReachedByTheRegionRoute) {
    struct Case {
        const char* name;
        int godx, godz;
        int gor;
        bool routed;
    };
    const Case cases[] = {
        {"1201 across, other region", 1201, 0, 2, true},
        {"801 deep, other region", 0, 801, 2, true},
        {"1200 across, other region", 1200, 0, 2, false},
        {"far, same region", 3000, 0, 0, false},
    };
    for (bool follow : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (follow ? ", following" : ", heading back"));
            world.obj.clear();
            Probe& p = follower(c.godx, c.godz);
            p.gor = c.gor;
            if (follow)
                p.AiFollowCommanderWhenNoTarget();
            else
                p.ApproachGoPoint();
            // regionAsked holds the region a route was asked for. It reads -99 when there was no
            // request, which keeps that apart from a request for region 0.
            EXPECT_EQ(p.regionAsked, c.routed ? c.gor : -99);
            if (c.routed) {
                EXPECT_EQ(keys(p), Keys{});
            }
        }
    }
}

// ---- Following ----------------------------------------------------------------------------------

TEST_F(GoPoint, AFollowerStaysNearItsGoPointAndTurnsLikeItsCommander) {
    // At 650 the follower runs, at 200 and 300 it holds the direction, and 199 counts as near.
    // Near the point it lets go of the keys if it stands facing like the commander, and ends with
    // the key against its facing held if it is running. On a standing mount it types the
    // commander's direction twice instead of being turned.
    struct Case {
        const char* name;
        int godx;
        int ai;
        int facing, bossFacing;
        bool riding;
        int mountAi;
        Keys want;
        // One row ends with another facing than it began with: on foot and standing, the character
        // is turned at once from 0 to 1. When it walks or rides, the step leaves the facing as it
        // was.
        int wantFacing;
    };
    // Left is held before each step.
    const Case cases[] = {
        {"650 right", 650, C::_walk, 0, 0, false, 0, {false, true, false, false, "rr"}, 0},
        {"650 right, running", 650, C::_run, 0, 0, false, 0, {false, true, false, false, ""}, 0},
        {"650 left", -650, C::_stand, 0, 0, false, 0, {true, false, false, false, "ll"}, 0},
        {"300 right", 300, C::_stand, 0, 0, false, 0, {false, true, false, false, ""}, 0},
        {"200 left", -200, C::_stand, 0, 0, false, 0, {true, false, false, false, ""}, 0},
        {"199 right, running and facing right",
         199,
         C::_run,
         0,
         0,
         false,
         0,
         {true, false, false, false, ""},
         0},
        {"near, running and facing left", 50, C::_run, 1, 1, false, 0, {false, true, false, false, ""}, 1},
        {"near, facing like the commander", 50, C::_stand, 1, 1, false, 0, {}, 1},
        {"near, standing, facing away", 50, C::_stand, 0, 1, false, 0, {true, false, false, false, ""}, 1},
        {"near, walking, facing away", 50, C::_walk, 0, 1, false, 0, {true, false, false, false, ""}, 0},
        {"near, riding a standing mount",
         50,
         C::_stand,
         0,
         1,
         true,
         C::_stand,
         {false, false, false, false, "ll"},
         0},
        {"near, riding a walking mount", 50, C::_stand, 1, 0, true, C::_walk, {}, 1},
        {"near, riding a running mount",
         50,
         C::_stand,
         1,
         0,
         true,
         C::_run,
         {false, true, false, false, ""},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.obj.clear();
        Probe& p = follower(c.godx, 0, c.ai);
        p.commanderObj->facing = c.bossFacing;
        p.facing = c.facing;
        if (c.riding) p.rid = &mount(c.mountAi);
        p.pL = true;
        p.AiFollowCommanderWhenNoTarget();
        EXPECT_EQ(keys(p), c.want);
        EXPECT_EQ(p.facing, c.wantFacing);
    }
}

// Here the depth must be above 300 and above the distance across. Unlike the step back to the go
// point, which leaves the depth keys alone below its limit, following lets go of the held Down:
// 100 across and 300 deep ends with neither key.
TEST_F(GoPoint, AFollowerGoesInDepthOnlyWhenThatIsTheLongerWay) {
    struct Case {
        int godx, godz;
        bool u, d;
    };
    // Down is held before each step.
    const Case cases[] = {
        {100, 301, false, true},   {100, 300, false, false}, {100, -301, true, false},
        {100, -300, false, false}, {400, 400, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.godz);
        world.obj.clear();
        Probe& p = follower(c.godx, c.godz);
        p.pD = true;
        p.AiFollowCommanderWhenNoTarget();
        EXPECT_EQ(p.pU, c.u);
        EXPECT_EQ(p.pD, c.d);
    }
}

// In an army battle a character may follow the step without a commander object: near its go point
// there is nobody to turn like, so it stands still.
TEST_F(GoPoint, AFollowerWithoutACommanderObjectStandsStill) {
    for (bool riding : {false, true}) {
        SCOPED_TRACE(riding ? "riding" : "on foot");
        world.obj.clear();
        Probe& p = follower(50, 0);
        // hasCommander stays true, so the step still runs, but it must not read a facing through
        // this null pointer. The held left key is let go, and even on a standing mount no double
        // direction is typed.
        p.commanderObj = nullptr;
        p.facing = 1;
        if (riding) p.rid = &mount(C::_stand);
        p.pL = true;
        p.AiFollowCommanderWhenNoTarget();
        EXPECT_EQ(keys(p), Keys{});
        EXPECT_EQ(p.facing, 1);
    }
}

// ---- Defence ------------------------------------------------------------------------------------

TEST_F(GoPoint, ACharacterThatIsDownTypesARecoveryInputNowAndThen) {
    // The first draw decides whether anything is tried, the second which input: below 0.05 "ll",
    // then "rr", "uu", "dd" and "j" in steps of 0.05, so 0.25 gives nothing. With the target
    // nearer than 400 the range reaches up to 0.75, so 0.74 still gives the jump. A character that
    // is hit or getting up uses one draw as well, but does not take the second.
    struct Case {
        const char* name;
        int ai;
        int tgdxzA;
        std::vector<double> first;
        std::string want;
        int taken;
    };
    // At difficulty 2 the first draw must be below 1/8.
    const Case cases[] = {
        {"lying, first draw fails", C::_lie, 1000, {0.125, 0.01}, "", 1},
        {"lying, roll left", C::_lie, 1000, {0.1, 0.0499}, "ll", 2},
        {"lying, roll right", C::_lie, 1000, {0.1, 0.05}, "rr", 2},
        {"lying, up", C::_lie, 1000, {0.1, 0.1}, "uu", 2},
        {"lying, down", C::_lie, 1000, {0.1, 0.15}, "dd", 2},
        {"lying, jump", C::_lie, 1000, {0.1, 0.2}, "j", 2},
        {"lying, nothing", C::_lie, 1000, {0.1, 0.25}, "", 2},
        {"lying, target close: a third", C::_lie, 399, {0.1, 0.74}, "j", 2},
        {"lying, target close: nothing", C::_lie, 399, {0.1, 0.75}, "", 2},
        {"lying, target at 400", C::_lie, 400, {0.1, 0.74}, "", 2},
        {"falling", C::_fall1, 1000, {0.1, 0.0}, "ll", 2},
        {"spinning down", C::_fall_spin3, 1000, {0.1, 0.0}, "ll", 2},
        {"against a wall", C::_fall_hit_wall, 1000, {0.1, 0.0}, "ll", 2},
        {"hit", C::_hit1, 1000, {0.1, 0.0}, "", 1},
        {"getting up", C::_getup, 1000, {0.1, 0.0}, "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.obj.clear();
        ObjH& h = character(5000, 500);
        h.ati = C::_hurt;
        h.ai = c.ai;
        h.tgdxzA = c.tgdxzA;
        // Fills the table with a value close to 1, which fails these chance checks, before the
        // scripted draws go in at the front. An extra draw then cannot start an action by luck,
        // and drawsTaken() shows it.
        Data::Global::r.assign(Data::Global::randomTableSize, 0.9999);
        for (std::size_t k = 0; k < c.first.size(); ++k) Data::Global::r[k] = c.first[k];
        Data::Global::rp = 0;
        h.AiDefend();
        EXPECT_EQ(keys(h).typed, c.want);
        EXPECT_EQ(drawsTaken(), c.taken);
        // Set in the rows that reach the second draw while still falling, and not in those where
        // the character already lies on the ground.
        EXPECT_EQ(h.inFallAct, c.ai != C::_lie && c.taken == 2);
    }
}

TEST_F(GoPoint, SoldiersAndCharactersWithoutRecoveryMovesStayDown) {
    for (bool soldier : {true, false}) {
        world.obj.clear();
        ObjH& h = character(5000, 500);
        h.ati = C::_hurt;
        h.ai = C::_lie;
        h.isSoldier = soldier;
        h.allowsom = soldier;  // one of the two is missing each time
        // Both draws would pass, so it is the missing condition that keeps the keys empty. One
        // draw is used up all the same, and the second is not taken.
        draws({0.0, 0.0});
        h.AiDefend();
        EXPECT_EQ(keys(h).typed, "");
        EXPECT_EQ(drawsTaken(), 1);
    }
}

// Against a rush the first draw guards below 0.3. The next draw, or the first if there is no rush,
// must be below 0.1 at difficulty 2: it then guards if the target attacks, runs or is in a custom
// action, and lets go of the guard if the target stands or walks. If no draw passes, the keys stay
// as they were. At difficulty 1 a draw of 0.2999 passes; at 3 even 0.0 fails.
TEST_F(GoPoint, ACharacterGuardsAgainstARushingOrAttackingTarget) {
    struct Case {
        const char* name;
        int diff;
        bool dash;
        int tgAti, tgAi;
        std::vector<double> first;
        bool guard;
        bool released;  // the guard bit let go
        int taken;
    };
    const Case cases[] = {
        {"rushing, first draw below 0.3", 2, true, C::_basic, C::_stand, {0.2999}, true, false, 1},
        {"rushing, first fails, standing target",
         2,
         true,
         C::_basic,
         C::_stand,
         {0.3, 0.0999},
         false,
         true,
         2},
        {"rushing, both fail", 2, true, C::_basic, C::_stand, {0.3, 0.1}, false, false, 2},
        {"attacking target", 2, false, C::_attack, C::_attack1, {0.0999}, true, false, 1},
        {"custom action target", 2, false, C::_custom, 0, {0.0}, true, false, 1},
        {"running target", 2, false, C::_basic, C::_run, {0.0}, true, false, 1},
        {"attacking target, draw fails", 2, false, C::_attack, C::_attack1, {0.1}, false, false, 1},
        {"difficulty 3: only a rush", 3, false, C::_attack, C::_attack1, {0.0}, false, false, 1},
        {"difficulty 3, rushing", 3, true, C::_attack, C::_attack1, {0.0}, true, false, 1},
        {"difficulty 1, walking target", 1, false, C::_basic, C::_walk, {0.2999}, false, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.obj.clear();
        ObjH::diff = c.diff;
        // diff02 depends on diff and is set by hand beside it: 0.4 at difficulty 2. Both are
        // shared by all characters, so each case sets them anew.
        ObjH::diff02 = c.diff * 0.2;
        ObjH& h = character(5000, 500);
        ObjH& enemy = character(5500, 500, 2, "enemy");
        enemy.ati = c.tgAti;
        enemy.ai = c.tgAi;
        h.tg = &enemy;
        h.tgdx = 500;
        ObjH::tgDash = c.dash;
        h.keyP = C::_kG | C::_kU;  // guard held from before
        Data::Global::r.assign(Data::Global::randomTableSize, 0.9999);
        for (std::size_t k = 0; k < c.first.size(); ++k) Data::Global::r[k] = c.first[k];
        Data::Global::rp = 0;
        h.AiDefend();
        EXPECT_EQ(drawsTaken(), c.taken);
        // The guard bit was on beforehand, so it stays on both when the character guards and when
        // nothing happens. The checks of pR and aiKL below tell the two apart.
        EXPECT_EQ((h.keyP & C::_kG) != 0, !c.released);
        EXPECT_EQ(h.pR, c.guard);  // guarding towards the target in front
        EXPECT_EQ(h.keyP & C::_kU, C::_kU);
        if (c.guard) {
            EXPECT_EQ(h.aiKL, world.clock);
        }
    }
}

// A guard holds the key towards the target if the target is in front and more than 30 across.
// Otherwise both direction keys are let go, since holding the key towards a target behind would
// turn the character around. While running, the keys are left as they are, so both stay held.
TEST_F(GoPoint, AGuardTurnsNoOneAround) {
    struct Case {
        const char* name;
        int tgdx, facing, ai;
        bool l, r;
    };
    // Both keys are held before each guard.
    const Case cases[] = {
        {"target 31 ahead on the right", 31, 0, C::_stand, false, true},
        {"target 30 ahead on the right", 30, 0, C::_stand, false, false},
        {"target behind on the left", -500, 0, C::_stand, false, false},
        {"target 31 ahead on the left", -31, 1, C::_stand, true, false},
        {"target 30 ahead on the left", -30, 1, C::_stand, false, false},
        {"running", 500, 0, C::_run, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.obj.clear();
        ObjH& h = character(5000, 500);
        ObjH& enemy = character(5000 + c.tgdx, 500, 2, "enemy");
        enemy.ati = C::_attack;
        h.tg = &enemy;
        h.tgdx = c.tgdx;
        h.facing = c.facing;
        h.ai = c.ai;
        h.pL = h.pR = true;
        draws({0.0});
        h.AiDefend();
        EXPECT_NE(h.keyP & C::_kG, 0);
        EXPECT_EQ(h.pL, c.l);
        EXPECT_EQ(h.pR, c.r);
    }
}

}  // namespace
}  // namespace battle_objects

// Computer control's approach steps towards mounts, items and buildings, and the approach of a
// character carrying an item: the keys for each situation, and when the target is dropped.
#include <string>

#include "battle_objects/AiStepFixture.h"

namespace battle_objects {
namespace {

// Drives single approach steps through tables, each row giving a scene, its leading random draws,
// a value for further draws, the step to run and one expected line of text. That text lists the
// keys held, the keys typed, the number of draws taken and the step's result. The wrappers below
// turn steps with different results into the same form, so one runner serves every table. kPass is
// low enough for the chance checks here and kFail too high for them; with kPass a row can show
// that a chance was ruled out by the situation and not by luck.
constexpr double kPass = 0.0;
constexpr double kFail = 0.99;

// A step without a result reports the target it leaves.
std::function<std::string(ObjH&)> leavesTarget(void (ObjH::*step)()) {
    // The target is read after the step has run, so a row sees a dropped target as none and a
    // switched one by its new id. The member pointer is captured by value because the returned
    // function outlives this call.
    return [step](ObjH& h) {
        (h.*step)();
        return std::string("tg=") + (h.tg ? h.tg->id : "none");
    };
}

// The castle step also reports the offsets it aimed with and the obstacle mark.
const auto castle = [](ObjH& h) {
    // The offsets belong in the result because the step rewrites them: it aims at a spot in front
    // of the castle rather than at the castle itself.
    h.AiApproachCastle();
    return std::string("tg=") + (h.tg ? h.tg->id : "none") + " tgdx=" + std::to_string(h.tgdx) +
           " tgdz=" + std::to_string(h.tgdz) + " obsx=" + std::to_string(static_cast<int>(h.obsx));
};

const auto horse = leavesTarget(&ObjH::AiApproachHorse);
const auto item = leavesTarget(&ObjH::AiApproachItem);
const auto camp = leavesTarget(&ObjH::AiApproachCamp);
// This step returns whether an attack is allowed, so its rows end in ret instead of a target name.
const auto withItem = withResult(&ObjH::AiApproachWithItem);

// The target is a mount standing dx across and dz deep.
void mountAt(AiScene& s, double dx, double dz) {
    // Turns the scene's existing enemy into the mount, which is why the rows expect the target
    // name foe and not thing.
    s.foe->type = Spt::HORSE;
    s.at(dx, dz);
}

// A castle of the other side that faces left (1) or right (0).
Obj& castleAt(AiScene& s, int facing, double dx, double dz) {
    // The new object becomes the target, as the name thing in the expected results shows. Rows
    // that need another team or facing change it afterwards.
    Obj& c = s.object(C::_itemType_castle, dx, dz);
    c.facing = facing;
    return c;
}

// The first draw decides whether the step acts (0.1 does, 0.33 does not) and the second is the
// chance to run. The second is taken even where the position rules a run out, as in the 200 deep
// row, but not by a character already running. A mount that cannot be used is dropped before any
// draw.
TEST_F(AiStepTest, MountApproach) {
    runTable({
        {"a character already riding drops the mount and types nothing",
         [](AiScene& s) {
             s.ride();
             mountAt(s, 300, 0);
         },
         {},
         kPass,
         horse,
         "held= typed= draws=0 tg=none"},
        {"a mount someone rides is dropped",
         [](AiScene& s) {
             mountAt(s, 300, 0);
             // rod is the rider as seen from the mount, so any value other than null makes the
             // mount taken.
             s.foe->rod = &s.world.NewObjH("other", standardSprite());
         },
         {},
         kPass,
         horse,
         "held= typed= draws=0 tg=none"},
        {"a mount 300 right: walk and run to it",
         [](AiScene& s) { mountAt(s, 300, 0); },
         {0.1, 0.1},
         kFail,
         horse,
         "held=R typed=rr draws=2 tg=foe"},
        {"150 left and a little deeper: no walking, only the run and lining up",
         [](AiScene& s) {
             mountAt(s, -150, 50);
             // The wrong direction key is held beforehand to show that the step lets it go even
             // when it presses no key across.
             s.me->pR = true;
         },
         {0.1, 0.1},
         kFail,
         horse,
         "held=D typed=ll draws=2 tg=foe"},
        {"steep and deeper than 60: no run",
         [](AiScene& s) { mountAt(s, -150, 200); },
         {0.1, 0.1},
         kFail,
         horse,
         "held=D typed= draws=2 tg=foe"},
        {"already running: no run check",
         [](AiScene& s) {
             mountAt(s, 300, 0);
             // The fill value would let a run check pass, so the missing double tap and the single
             // draw prove that the check was not made.
             s.me->ai = C::_run;
         },
         {0.1},
         kPass,
         horse,
         "held=R typed= draws=1 tg=foe"},
        {"the first draw decides whether the step acts",
         [](AiScene& s) { mountAt(s, 300, 0); },
         {0.33},
         kPass,
         horse,
         "held= typed= draws=1 tg=foe"},
    });
}

// Picking up depends on ite_t, the item within reach, and not on distance alone. The run check
// needs more than 600 across: 700 takes a second draw and types rr, while 600 stops at one draw. A
// region change is handled before any draw, so that row shows neither keys nor draws.
TEST_F(AiStepTest, ItemApproach) {
    runTable({
        {"a character holding an item drops the item target",
         [](AiScene& s) {
             s.me->ite = &s.world.NewObj("held", standardSprite());
             s.object(C::_itemType_heavy, 300, 0);
         },
         {},
         kPass,
         item,
         "held= typed= draws=0 tg=none"},
        {"an item someone holds is dropped",
         [](AiScene& s) { s.object(C::_itemType_heavy, 300, 0).hdr = s.foe; },
         {},
         kPass,
         item,
         "held= typed= draws=0 tg=none"},
        {"an item 50 left within reach: no walking, line up and pick it up",
         [](AiScene& s) {
             Obj& it = s.object(C::_itemType_heavy, -50, 100);
             // Marks the item as within reach. Without it the step would only walk, as in the row
             // at -61.
             s.me->ite_t = &it;
             s.me->pL = true;
         },
         {0.1},
         kFail,
         item,
         "held=D typed=a draws=1 tg=thing"},
        {"running onto an item within reach: stop instead of picking up",
         [](AiScene& s) {
             Obj& it = s.object(C::_itemType_heavy, 50, 0);
             s.me->ite_t = &it;
             // A running character is stopped by holding the key against its direction, here left
             // while the item lies to the right, and the pick-up is left for a later decision.
             s.me->ai = C::_run;
         },
         {0.1},
         kFail,
         item,
         "held=L typed= draws=1 tg=thing"},
        {"not yet in reach: walk only",
         [](AiScene& s) { s.object(C::_itemType_heavy, -61, 0); },
         {0.1},
         kPass,
         item,
         "held=L typed= draws=1 tg=thing"},
        {"more than 600 away: run on a draw",
         [](AiScene& s) { s.object(C::_itemType_heavy, 700, 0); },
         {0.1},
         kPass,
         item,
         "held=R typed=rr draws=2 tg=thing"},
        {"600 away: no run check",
         [](AiScene& s) { s.object(C::_itemType_heavy, 600, 0); },
         {0.1},
         kPass,
         item,
         "held=R typed= draws=1 tg=thing"},
        {"a character in its pick-up action types nothing more",
         [](AiScene& s) {
             Obj& it = s.object(C::_itemType_heavy, 20, 0);
             s.me->ite_t = &it;
             // The item is in reach and the fill value is lucky, so only the action already under
             // way keeps the step from typing again.
             s.me->ai = C::_pick_item;
         },
         {0.1},
         kPass,
         item,
         "held= typed= draws=1 tg=thing"},
        {"a far item in another region goes to the region step",
         [](AiScene& s) { s.object(C::_itemType_heavy, 0, 900).bt_region = 3; },
         {},
         kPass,
         item,
         "held= typed= draws=0 tg=thing"},
    });
}

// The first draw decides whether the step acts and the second is the chance to jump. Running in
// takes no draw: at 399 the double tap is typed although the second draw fails. A failed first
// draw types nothing but still returns 1, so an attack may follow; only the region step returns 0.
TEST_F(AiStepTest, ApproachCarryingAnItem) {
    // The carried item is what sends a character to this step. The rows capture the helper by
    // value because their setups are run later by the table runner.
    const auto carrying = [](AiScene& s) { s.me->ite = &s.world.NewObj("held", standardSprite()); };
    runTable({
        {"an able target out-ranging the character is not lined up with",
         [carrying](AiScene& s) {
             carrying(s);
             s.at(1000, 100);
             // The reach of 900 and the 60 magic points together make this an able target. The
             // character then walks across but does not press down for the 100 of depth.
             s.foe->RQ = 900;
             s.foe->mp = 60;
         },
         {0.1},
         kFail,
         withItem,
         "held=R typed= draws=2 ret=1"},
        {"... at difficulty 3 it is",
         [carrying](AiScene& s) {
             carrying(s);
             s.at(1000, 100);
             s.foe->RQ = 900;
             s.foe->mp = 60;
             // The difficulty is a static member and so applies to every character, not just to
             // this one.
             ObjH::diff = 3;
         },
         {0.1},
         kFail,
         withItem,
         "held=RD typed= draws=2 ret=1"},
        {"close: run in and jump on lucky draws",
         [carrying](AiScene& s) {
             carrying(s);
             s.at(300, 100);
         },
         {0.1, 0.03},
         kFail,
         withItem,
         "held=RD typed=rrj draws=2 ret=1"},
        {"399 left: a run; 400 left would not",
         [carrying](AiScene& s) {
             carrying(s);
             s.at(-399, 0);
         },
         {0.1},
         kFail,
         withItem,
         "held=L typed=ll draws=2 ret=1"},
        {"within 30 across: let go",
         [carrying](AiScene& s) {
             carrying(s);
             s.at(-30, 0);
             s.me->pL = true;
         },
         {0.1},
         kFail,
         withItem,
         "held= typed= draws=2 ret=1"},
        {"running past in depth: stop",
         [carrying](AiScene& s) {
             carrying(s);
             s.at(100, 200);
             // With 100 across and 200 deep the character would run past its target, so left is
             // held against the run while down still lines it up.
             s.me->ai = C::_run;
         },
         {0.1},
         kFail,
         withItem,
         "held=LD typed= draws=2 ret=1"},
        {"the first draw decides whether the step acts; it still allows the attack",
         [carrying](AiScene& s) {
             carrying(s);
             s.at(300, 0);
         },
         {0.33},
         kPass,
         withItem,
         "held= typed= draws=1 ret=1"},
        {"a far target in another region: the region step, no attack",
         [carrying](AiScene& s) {
             carrying(s);
             s.at(1201, 0);
             s.foe->bt_region = 1;
         },
         {},
         kPass,
         withItem,
         "held= typed= draws=0 ret=0"},
    });
}

// The aim point is worked out before the first draw. Depth is taken up to 600 and each unit of the
// full depth shifts the aim by 1.315 across, plus a fixed 100. For -1000, -300 facing left: -1000
// + 394.5 + 100 = -505.5, cut to -505. For a depth of -700: 920.5 + 100 = 1020.5, cut to 1020,
// with -100 of depth left. Facing right the shift is subtracted: 500 - 131.5 - 100 = 268.5, cut to
// 268. A first draw of 0.5 fails, so those rows show the offsets without any keys.
TEST_F(AiStepTest, CastleApproach) {
    runTable({
        {"a castle of the character's own team is dropped",
         [](AiScene& s) { castleAt(s, 1, 300, 0).team = s.me->team; },
         {},
         kPass,
         castle,
         "held= typed= draws=0 tg=none tgdx=300 tgdz=0 obsx=0"},
        {"facing left, 300 less deep: aim 394.5 further right (truncated) and 100 more",
         [](AiScene& s) { castleAt(s, 1, -1000, -300); },
         {0.5},
         kPass,
         castle,
         "held= typed= draws=1 tg=thing tgdx=-505 tgdz=0 obsx=0"},
        {"facing left, 700 less deep: a depth offset of -100 is left",
         [](AiScene& s) { castleAt(s, 1, 0, -700); },
         {0.5},
         kPass,
         castle,
         "held= typed= draws=1 tg=thing tgdx=1020 tgdz=-100 obsx=0"},
        {"facing right: aim left of it and come from the right",
         [](AiScene& s) { castleAt(s, 0, 500, -100); },
         {0.1},
         kPass,
         castle,
         "held=L typed= draws=1 tg=thing tgdx=268 tgdz=0 obsx=0"},
        {"far from the front: run to it on a draw",
         [](AiScene& s) { castleAt(s, 1, 800, 0); },
         {0.1, 0.1},
         kFail,
         castle,
         "held=R typed=rr draws=2 tg=thing tgdx=900 tgdz=0 obsx=0"},
        {"blocked by an obstacle within 549 of the front: attack and clear the mark",
         [](AiScene& s) {
             castleAt(s, 1, 400, 0);
             // The mark makes the step attack what blocks the way. It is compared with the shifted
             // offset: 400 + 100 = 500 is near enough and resets the mark to 0, while 450 + 100 =
             // 550 is not and leaves it at 5.
             s.me->obsx = 5;
         },
         {0.1},
         kFail,
         castle,
         "held=R typed=a draws=1 tg=thing tgdx=500 tgdz=0 obsx=0"},
        {"... 550 from it: no attack",
         [](AiScene& s) {
             castleAt(s, 1, 450, 0);
             s.me->obsx = 5;
         },
         {0.1},
         kFail,
         castle,
         "held=R typed= draws=1 tg=thing tgdx=550 tgdz=0 obsx=5"},
        {"in melee reach of the front: attack",
         [](AiScene& s) { castleAt(s, 1, 100, 10); },
         {0.1},
         kFail,
         castle,
         "held=R typed=a draws=1 tg=thing tgdx=200 tgdz=0 obsx=0"},
        {"riding, facing away: turn with a double tap",
         [](AiScene& s) {
             s.ride();
             // Facing left with the front to the right, a rider has to turn before it can attack,
             // so this row types rr and no attack.
             s.me->facing = 1;
             castleAt(s, 1, 400, 0);
         },
         {0.1},
         kFail,
         castle,
         "held=R typed=rr draws=1 tg=thing tgdx=500 tgdz=0 obsx=0"},
        {"riding: attacks from three times the melee reach",
         [](AiScene& s) {
             s.ride();
             // The shifted offset is 600, where the unmounted character above typed no attack even
             // at 550; the longer reach comes from riding.
             castleAt(s, 1, 500, 0);
         },
         {0.1},
         kFail,
         castle,
         "held=R typed=a draws=1 tg=thing tgdx=600 tgdz=0 obsx=0"},
        {"on foot off the front row: line up and jump on a rare draw",
         [](AiScene& s) { castleAt(s, 1, 300, -700); },
         {0.1, kFail, 0.01},
         kFail,
         castle,
         "held=RU typed=j draws=3 tg=thing tgdx=1320 tgdz=-100 obsx=0"},
    });
}

TEST_F(AiStepTest, CampGateAndFenceApproach) {
    // A ranged character facing left towards a gate 170 deep: on the gate's line, out of melee.
    const auto rangedAtGate = [](double dx) {
        return [dx](AiScene& s) {
            s.me->rn = true;
            s.me->facing = 1;
            s.object(C::_itemType_gate, dx, 170);
        };
    };
    // Distances to a gate count one and a half times: 200 becomes 300 and the character walks in,
    // 120 becomes 180 and it keeps its place, 90 becomes 135 and it backs off. Lining up in depth
    // goes on in all three. A melee character walks towards the building and attacks only when it
    // faces it.
    runTable({
        {"a building of the character's own team is dropped",
         [](AiScene& s) { s.object(C::_itemType_fence, 300, 0, s.me->team); },
         {},
         kPass,
         camp,
         "held= typed= draws=0 tg=none"},
        {"ranged, 200 right of a gate: walk in (-300 counts)",
         rangedAtGate(-200),
         {0.1},
         kFail,
         camp,
         "held=LD typed= draws=2 tg=thing"},
        {"ranged, 120 right of a gate: nothing across (-180 counts)",
         rangedAtGate(-120),
         {0.1},
         kFail,
         camp,
         "held=D typed= draws=2 tg=thing"},
        {"ranged, 90 right of a gate: back off (-135 counts)",
         rangedAtGate(-90),
         {0.1},
         kFail,
         camp,
         "held=RD typed= draws=1 tg=thing"},
        {"ranged, another building 300 to the right on its line: stays and shoots",
         [](AiScene& s) {
             // rn marks the character as ranged, which makes it keep a distance instead of closing
             // in.
             s.me->rn = true;
             s.object(402, 300, 0);
         },
         {0.1},
         kFail,
         camp,
         "held= typed=a draws=1 tg=thing"},
        {"ranged, another building 200 to the right on its line: back off",
         [](AiScene& s) {
             s.me->rn = true;
             s.object(402, 200, 0);
         },
         {0.1},
         kFail,
         camp,
         "held=L typed= draws=1 tg=thing"},
        {"melee, facing right with a camp 400 to its left: walk left",
         [](AiScene& s) { s.object(402, -400, 0); },
         {0.1},
         kFail,
         camp,
         "held=L typed= draws=1 tg=thing"},
        {"melee, facing a camp 300 to its right: walk and attack",
         [](AiScene& s) { s.object(402, 300, 0); },
         {0.1},
         kFail,
         camp,
         "held=R typed=a draws=1 tg=thing"},
        {"riding, facing away: turn with a double tap",
         [](AiScene& s) {
             // The same position on foot gives only the held key; riding adds the double tap that
             // turns the mount.
             s.ride();
             s.object(402, -400, 0);
         },
         {0.1},
         kFail,
         camp,
         "held=L typed=ll draws=1 tg=thing"},
        {"far: the run check on the scaled distance",
         [](AiScene& s) { s.object(402, 401, 0); },
         {0.1, 0.1},
         kFail,
         camp,
         "held=R typed=rr draws=2 tg=thing"},
        {"a gate whose building lies behind the character, moving freely: the building becomes the target",
         [](AiScene& s) {
             Obj& owner = s.world.NewObj("owner", standardSprite(), "com", 2);
             owner.ite_type = C::_itemType_castle;
             // The building stands 500 to the left while its gate is 300 to the right, so the two
             // lie on opposite sides of the character.
             owner.x = s.me->x - 500;
             s.gate(C::_itemType_gate, 300, 0, owner);
             // Free movement lets the target switch to the building behind the gate. The keys of
             // this decision are still those for the gate on the right; only the target changes.
             s.me->goAI = ObjH::cmd_FreeMove;
         },
         {0.1},
         kFail,
         camp,
         "held=R typed=a draws=1 tg=owner"},
        {"... not while its go point lies ahead",
         [](AiScene& s) {
             Obj& owner = s.world.NewObj("owner", standardSprite(), "com", 2);
             owner.x = s.me->x - 500;
             s.gate(C::_itemType_gate, 300, 0, owner);
             s.me->goAI = ObjH::cmd_Stay;
             // The go point lies 100 to the right, away from the building, so the gate stays the
             // target. The position is cut to a whole number because gox is an integer.
             s.me->gox = rt::toInt32(s.me->x) + 100;
         },
         {0.1},
         kFail,
         camp,
         "held=R typed=a draws=1 tg=thing"},
    });
}

}  // namespace
}  // namespace battle_objects

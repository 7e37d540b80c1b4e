// Computer control's approach steps against a human target: for melee and ranged characters, on
// foot and riding, the keys held and typed for each situation and draw, and the result that lets
// the attack step run.
#include <memory>

#include "battle_objects/AiStepFixture.h"

namespace battle_objects {
namespace {

// The expected text of these rows ends in ret=, the flag that lets the attack step run. It is 0
// where the character backs off, turns its mount or leaves the target to the region step.
const auto melee = withResult(&ObjH::AiApproachMelee);
const auto ranged = withResult(&ObjH::AiApproachRange);
// The ranged step on foot also reports whether the character flees its target afterwards.
const auto rangedFlee = [](ObjH& h) {
    // The step has to finish before escTg is read, because it can set or clear the flag. Calling
    // it inside the concatenation would leave the order of the two open.
    const bool ret = h.AiApproachRange();
    return std::string("ret=") + (ret ? "1" : "0") + " escTg=" + (h.escTg ? "1" : "0");
};

// As the fallback it makes rows with draws=0 strict: had the step tried a chance, the draw would
// have passed and been counted.
constexpr double kPass = 0.0;   // a draw every chance passes
// As the fallback it lets only the draws listed in the row succeed, so each key that needs luck
// can be traced to one listed number.
constexpr double kFail = 0.99;  // a draw no chance passes

TEST_F(AiStepTest, MeleeOnFootClosesInOrBacksOff) {
    // Each row gives a name, a setup, the draws handed out first, the fallback for further draws,
    // the step and the expected text. The count in draws= includes fallback values: {0.1} with
    // draws=4 means 0.1 followed by three times 0.99. On foot the first draw is the gate: 0.33
    // ends the step at once, while 0.1 lets it go on.
    runTable({
        {"the first draw decides whether the step acts",
         [](AiScene& s) { s.at(1000, 0); },
         {0.33},
         kFail,
         melee,
         "held= typed= draws=1 ret=1"},
        {"far to the right: walk and double tap without a draw",
         [](AiScene& s) { s.at(1000, 0); },
         {0.1},
         kFail,
         melee,
         "held=R typed=rr draws=3 ret=1"},
        {"600 to the right: walk, a tap only on a lucky draw",
         [](AiScene& s) { s.at(600, 0); },
         {0.1, 0.02},
         kFail,
         melee,
         "held=R typed=rr draws=4 ret=1"},
        {"tired: no run",
         [](AiScene& s) {
             // The distance and draws are those of the row before, which types rr. Here R is still
             // held and three draws are still taken, so being tired removes the run and nothing
             // else.
             s.at(1000, 0);
             s.me->st = 300;
         },
         {0.1},
         kFail,
         melee,
         "held=R typed= draws=3 ret=1"},
        {"within 200 facing it: let go across",
         [](AiScene& s) {
             // The direction is set beforehand so that the empty held= proves the step let go.
             // Without it the row would also pass if the step did nothing.
             s.at(150, 0);
             s.me->pR = true;
         },
         {0.1},
         kFail,
         melee,
         "held= typed= draws=3 ret=1"},
        {"just behind the back: turn",
         [](AiScene& s) { s.at(-30, 0); },
         {0.1},
         kFail,
         melee,
         "held=L typed= draws=4 ret=1"},
        {"deeper than 45: line up",
         [](AiScene& s) { s.at(400, 46); },
         {0.1},
         kFail,
         melee,
         "held=RD typed= draws=4 ret=1"},
        {"within 45 in depth: let go of up and down",
         [](AiScene& s) {
             // A depth of 45 still counts as on the line, while 46 in the row before gives D. Up
             // is set beforehand so that its release can be seen.
             s.at(400, -45);
             s.me->pU = true;
         },
         {0.1},
         kFail,
         melee,
         "held=R typed= draws=4 ret=1"},
        {"running 200 across and 200 deep: stop, then turn in depth",
         [](AiScene& s) {
             // The target is to the right, yet L is expected: pressing against the run is what
             // stops it. D comes from the 200 in depth, in the same step.
             s.at(200, 200);
             s.me->ai = C::_run;
         },
         {0.1},
         kFail,
         melee,
         "held=LD typed= draws=3 ret=1"},
        {"a rare jump when close",
         [](AiScene& s) { s.at(400, 0); },
         {0.1, kFail, 0.03},
         kFail,
         melee,
         "held=R typed=j draws=3 ret=1"},
        {"a jump out of the run",
         [](AiScene& s) {
             // Standing, a third draw of 0.03 was enough for the jump. Here the third fails and a
             // fourth of 0.1 brings it, a chance that the standing rows do not show.
             s.at(400, 0);
             s.me->ai = C::_run;
         },
         {0.1, kFail, kFail, 0.1},
         kFail,
         melee,
         "held=R typed=j draws=4 ret=1"},
        {"no jump from 850 away",
         [](AiScene& s) { s.at(850, 0); },
         {0.1, kFail, 0.03},
         kFail,
         melee,
         "held=R typed= draws=3 ret=1"},
        {"a lying target on the left is not crowded after tick 200",
         [](AiScene& s) {
             // Backing off means R, away from the target on the left, and D, off its line. The
             // second draw, 0.3, is low enough for the run, and ret=0 keeps the attack step from
             // following.
             s.at(-300, 0);
             s.foe->ati = C::_hurt;
             s.foe->ai = C::_lie;
         },
         {0.1, 0.3},
         kFail,
         melee,
         "held=RD typed=rr draws=2 ret=0"},
        {"... but is in the first 200 ticks",
         [](AiScene& s) {
             s.at(-300, 0);
             s.foe->ati = C::_hurt;
             s.foe->ai = C::_lie;
             // Tick 200 itself still belongs to the opening phase, so the same lying target is now
             // walked up to with L and ret=1.
             s.world.clock = 200;
         },
         {0.1},
         kFail,
         melee,
         "held=L typed= draws=4 ret=1"},
        {"... and a lying target on the right beyond its reach is closed in on",
         [](AiScene& s) {
             // Lying alone does not make the character back off: 600 to the right gives R and
             // ret=1, where 300 to the left gave RD and ret=0.
             s.at(600, 0);
             s.foe->ati = C::_hurt;
             s.foe->ai = C::_lie;
         },
         {0.1},
         kFail,
         melee,
         "held=R typed= draws=4 ret=1"},
        {"an invincible target near the right bound: back off to the left",
         [](AiScene& s) {
             // The position is changed before the target is placed, so that the offset of 600
             // belongs to the new place. Close to the right bound the way out is L, with D to
             // leave the line and ret=0 to hold back the attack.
             s.me->x = 4500;
             s.at(600, 0);
             s.foe->invC2 = 6;
         },
         {0.1},
         kFail,
         melee,
         "held=LD typed= draws=2 ret=0"},
        {"a target hittable again at invC2 5 is closed in on",
         [](AiScene& s) {
             s.me->x = 4500;
             s.at(600, 0);
             // One less than the 6 of the row before, with all else equal. The pair fixes the
             // limit: 6 makes the character back off, 5 lets it close in.
             s.foe->invC2 = 5;
         },
         {0.1},
         kFail,
         melee,
         "held=R typed= draws=4 ret=1"},
        {"out-ranged by an able target far off: off its line",
         [](AiScene& s) {
             // The target is 100 further up, so D leads away from its line while R still closes
             // the distance across.
             s.at(1100, -100);
             s.foe->RQ = 900;
             s.foe->mp = 50;
         },
         {0.1},
         kFail,
         melee,
         "held=RD typed=rr draws=3 ret=1"},
        {"out-ranged at difficulty 3: line up instead",
         [](AiScene& s) {
             s.at(1100, -100);
             s.foe->RQ = 900;
             s.foe->mp = 50;
             // The difficulty is a static member and outlives this scene. The later rows that
             // expect the character to leave the line depend on it being put back between rows.
             ObjH::diff = 3;
         },
         {0.1},
         kFail,
         melee,
         "held=RU typed=rr draws=3 ret=1"},
        {"out-ranged within 280 deep but nearer than 1000: let go of up and down",
         [](AiScene& s) {
             // At 950 across and 100 deep the character neither leaves the line nor lines up. Up
             // is set beforehand so that held=R shows it being let go.
             s.at(950, -100);
             s.foe->RQ = 900;
             s.foe->mp = 50;
             s.me->pU = true;
         },
         {0.1},
         kFail,
         melee,
         "held=R typed=rr draws=3 ret=1"},
        {"a soldier 1500 away leaves up and down as they were",
         [](AiScene& s) {
             // The target is 300 deeper, so lining up would give D and letting go would give R
             // alone. Held=RU shows that the step did neither.
             s.at(1500, 300);
             s.me->isSoldier = true;
             s.me->pU = true;
         },
         {0.1},
         kFail,
         melee,
         "held=RU typed=rr draws=3 ret=1"},
        {"off the line on a stage: up when deeper than the band's top plus 200 and the target is deeper",
         [](AiScene& s) {
             // With a stage present the step also weighs the room in its depth band. The target is
             // 100 deeper, so U leads away from its line, and there is room above for it.
             s.world.bg = std::make_shared<Data::Bg>();
             s.at(1100, 100);
             s.foe->RQ = 900;
             s.foe->mp = 50;
         },
         {0.1},
         kFail,
         melee,
         "held=RU typed=rr draws=3 ret=1"},
        {"off the line on a stage near its top: down",
         [](AiScene& s) {
             s.world.bg = std::make_shared<Data::Bg>();
             // The target is again 100 deeper, but so near the top there is too little room to go
             // up. The bound outweighs the target's side, so D is expected although the target
             // lies that way.
             s.me->z = 150;
             s.at(1100, 100);
             s.foe->RQ = 900;
             s.foe->mp = 50;
         },
         {0.1},
         kFail,
         melee,
         "held=RD typed=rr draws=3 ret=1"},
        {"off the line on a stage near its bottom: up",
         [](AiScene& s) {
             s.world.bg = std::make_shared<Data::Bg>();
             // The mirrored case: the target is 100 further up and D would lead away from it, but
             // the bottom is close, so U is expected.
             s.me->z = 1450;
             s.at(1100, -100);
             s.foe->RQ = 900;
             s.foe->mp = 50;
         },
         {0.1},
         kFail,
         melee,
         "held=RU typed=rr draws=3 ret=1"},
        {"a far target in another region goes to the region step",
         [](AiScene& s) {
             // No draw is taken although the fallback would pass, so the region check comes before
             // the gate draw. Nothing is held and ret=0 keeps the attack step out.
             s.at(1300, 0);
             s.foe->bt_region = 1;
         },
         {},
         kPass,
         melee,
         "held= typed= draws=0 ret=0"},
        {"a near target in another region is approached",
         [](AiScene& s) {
             // The target is still in another region, and only the distance differs: 1300 was
             // handed to the region step, 1200 is approached as usual.
             s.at(1200, 0);
             s.foe->bt_region = 1;
         },
         {0.1},
         kFail,
         melee,
         "held=R typed=rr draws=3 ret=1"},
    });
}

TEST_F(AiStepTest, MeleeRiding) {
    // Riding has no gate draw. Rows with draws=0 still hold directions and return 1, and the first
    // listed draw already belongs to a run or a jump.
    runTable({
        {"facing the target 600 on its line: ride on, a run on a draw",
         [](AiScene& s) {
             s.ride();
             s.at(600, 0);
         },
         {0.1},
         kFail,
         melee,
         "held=R typed=rr draws=1 ret=1"},
        {"no run on a steep angle",
         [](AiScene& s) {
             s.ride();
             // The slope decides: 240 / 600 = 0.4 is already too steep for a run, so the chance is
             // not even drawn. The row before, with no depth at all, takes its draw and types rr.
             s.at(600, 240);
         },
         {},
         kPass,
         melee,
         "held=RD typed= draws=0 ret=1"},
        {"near the left bound: ride right",
         [](AiScene& s) {
             s.ride();
             // The bound makes the mount press right even though the target is only 100 away. The
             // one draw fails, so no double tap follows.
             s.me->x = 150;
             s.at(100, 0);
         },
         {kFail},
         kFail,
         melee,
         "held=R typed= draws=1 ret=1"},
        {"a target rushing in: off its line",
         [](AiScene& s) {
             s.ride();
             s.at(300, 0);
             // This flag is static like the difficulty, so it too must be put back before the next
             // row. It adds D for a target that is exactly on the line.
             ObjH::tgDash = true;
         },
         {kFail},
         kFail,
         melee,
         "held=RD typed= draws=1 ret=1"},
        {"a running mount jumps on two lucky draws",
         [](AiScene& s) {
             // The call returns the mount, so the run is set on the mount and not on the rider.
             // Both draws of 0.09 have to pass before j is typed.
             s.ride().ai = C::_run;
             s.at(100, 0);
         },
         {0.09, 0.09},
         kFail,
         melee,
         "held= typed=j draws=2 ret=1"},
        {"a soldier's running mount never jumps",
         [](AiScene& s) {
             s.ride().ai = C::_run;
             // The fallback would pass every chance, so draws=0 shows that soldiers are ruled out
             // before the jump is drawn.
             s.me->isSoldier = true;
             s.at(100, 0);
         },
         {},
         kPass,
         melee,
         "held= typed= draws=0 ret=1"},
        {"a mount stopped by an edge of positive value presses right",
         [](AiScene& s) {
             // The rider faces left and the target is on the right, so R alone could still come
             // from the target's side. The next row settles it.
             s.ride().obsx = 3;
             s.me->facing = 1;
             s.at(300, 0);
         },
         {},
         kPass,
         melee,
         "held=R typed=rr draws=0 ret=1"},
        {"a mount stopped by an edge of negative value presses left",
         [](AiScene& s) {
             // The target is on the right, but L and ll are expected: the sign of the edge picks
             // the direction. The depth rule still runs and adds D for the 100 in depth.
             s.ride().obsx = -1;
             s.me->facing = 1;
             s.at(300, 100);
         },
         {},
         kPass,
         melee,
         "held=LD typed=ll draws=0 ret=1"},
        {"facing away from a far target: turn with a double tap and no attack",
         [](AiScene& s) {
             // At 1300 the mount is turned, and ret=0 keeps the rider from attacking with its back
             // to the target. At 300, further down, it rides on instead with ret=1.
             s.ride();
             s.me->facing = 1;
             s.at(1300, 0);
         },
         {},
         kPass,
         melee,
         "held=R typed=rr draws=0 ret=0"},
        {"facing away from a target deep off: turn",
         [](AiScene& s) {
             s.ride();
             s.me->facing = 0;
             // Only 250 across would be near, but 400 in depth is enough to make the mount turn.
             s.at(-250, 400);
         },
         {},
         kPass,
         melee,
         "held=L typed=ll draws=0 ret=0"},
        {"... but not while the mount ends a turn",
         [](AiScene& s) {
             // The situation is the same as before except for the mount's action. It keeps going
             // the way it faces, R, lines up with D and allows the attack.
             s.ride().ai = C::_rotate_end;
             s.me->facing = 0;
             s.at(-250, 400);
         },
         {},
         kPass,
         melee,
         "held=RD typed= draws=0 ret=1"},
        {"facing away from a near target: ride on, tapping while the mount walks",
         [](AiScene& s) {
             s.ride().ai = C::_walk;
             s.me->facing = 1;
             // The target is behind the rider and faces the same way, left. Riding on means L,
             // away from the target, until there is room to come about.
             s.foe->facing = 1;
             s.at(300, 0);
         },
         {},
         kPass,
         melee,
         "held=L typed=ll draws=0 ret=1"},
        {"a running mount jumps past a target facing the same way",
         [](AiScene& s) {
             // Only the mount's run differs from the row before: a single draw of 0.02 now gives a
             // jump, and no direction is held.
             s.ride().ai = C::_run;
             s.me->facing = 1;
             s.foe->facing = 1;
             s.at(300, 0);
         },
         {0.02},
         kFail,
         melee,
         "held= typed=j draws=1 ret=1"},
        {"at difficulty 1 a standing rider leaves the line of a target facing the same way",
         [](AiScene& s) {
             s.ride();
             // L keeps the mount going the way it faces and D takes it off the line, without any
             // draw.
             ObjH::diff = 1;
             s.me->facing = 1;
             s.foe->facing = 1;
             s.at(300, 0);
         },
         {},
         kPass,
         melee,
         "held=LD typed= draws=0 ret=1"},
    });
}

TEST_F(AiStepTest, RangedOnFootKeepsDistanceOrFlees) {
    runTable({
        {"alone with the target 650 right: let go across",
         [](AiScene& s) {
             // Alone, 650 is close enough to stand and shoot, so the direction set beforehand is
             // let go. With a friend near, the next row walks on from the same distance.
             s.at(650, 0);
             s.me->pR = true;
         },
         {0.1},
         kFail,
         rangedFlee,
         "held= typed= draws=2 ret=1 escTg=0"},
        {"with a friend near: walk on beyond 450",
         [](AiScene& s) {
             s.at(650, 0);
             s.me->withFriend = true;
         },
         {0.1},
         kFail,
         rangedFlee,
         "held=R typed= draws=3 ret=1 escTg=0"},
        {"alone and far: run",
         [](AiScene& s) { s.at(3100, 0); },
         {0.1},
         kFail,
         rangedFlee,
         "held=R typed=rr draws=2 ret=1 escTg=0"},
        {"running within 1600: stop",
         [](AiScene& s) {
             // The target is on the right and 1000 is within 1600, so L is pressed against the run
             // to end it.
             s.at(1000, 0);
             s.me->ai = C::_run;
         },
         {0.1},
         kFail,
         rangedFlee,
         "held=L typed= draws=3 ret=1 escTg=0"},
        {"a close un-hurt target with no friend near starts the flight in the first half of the cycle",
         [](AiScene& s) {
             // The flag turns to 1 while nothing is held: this step only starts the flight, and a
             // later step that finds the flag set does the running.
             s.at(300, 100);
             s.me->st = 250;
         },
         {0.1},
         kFail,
         rangedFlee,
         "held= typed= draws=2 ret=1 escTg=1"},
        {"... and in the second half moves off its line",
         [](AiScene& s) {
             s.at(300, 100);
             s.me->st = 250;
             // Nothing but the clock differs from the row before. At 4000 the cycle is in its
             // second half, so D is held and the flag stays 0.
             s.world.clock = 4000;
         },
         {0.1},
         kFail,
         rangedFlee,
         "held=D typed= draws=2 ret=1 escTg=0"},
        {"a close target with a friend near: lined up with margin 250",
         [](AiScene& s) {
             // With a friend near the character stands its ground. A depth of 260 is just over the
             // margin of 250, so it lines up with D and no flight starts.
             s.at(300, 260);
             s.me->withFriend = true;
         },
         {0.1},
         kFail,
         rangedFlee,
         "held=D typed= draws=2 ret=1 escTg=0"},
        {"fleeing at the right bound with the target on the left: flee left",
         [](AiScene& s) {
             // At the right bound there is no way out on that side, so the flight goes left,
             // towards and past the target.
             s.me->x = 4400;
             s.at(-300, 0);
             s.me->escTg = true;
         },
         {0.1, 0.4, kFail, kFail},
         kFail,
         rangedFlee,
         "held=L typed=ll draws=4 ret=1 escTg=1"},
        {"fleeing from a target on the right: left, off its line when out-reached, jumping out of a run",
         [](AiScene& s) {
             s.at(300, 100);
             s.me->escTg = true;
             s.me->ai = C::_run;
             s.foe->RQ = 600;
         },
         {0.1, 0.1, 0.1},
         kFail,
         rangedFlee,
         "held=LD typed=j draws=3 ret=1 escTg=1"},
        {"near the left bound the flight goes right",
         [](AiScene& s) {
             // The target is on the right, which would normally send the character left. So close
             // to the left bound it has to flee past the target with R.
             s.me->x = 600;
             s.at(300, 100);
             s.me->escTg = true;
         },
         {0.1, kFail, 0.1},
         kFail,
         rangedFlee,
         "held=RD typed= draws=4 ret=1 escTg=1"},
        {"the flight ends when the target is hurt",
         [](AiScene& s) {
             s.at(300, 0);
             s.me->escTg = true;
             // The flag is cleared and the same step goes on to keep its distance, which is why L
             // is held although the flight is over.
             s.foe->ati = C::_hurt;
         },
         {0.1},
         kFail,
         rangedFlee,
         "held=L typed= draws=4 ret=1 escTg=0"},
        {"at difficulty 3 no flight: keeping distance instead",
         [](AiScene& s) {
             s.at(300, 0);
             // The flag is still 1 in the result: at this difficulty the step ignores a flight
             // under way but does not clear it.
             s.me->escTg = true;
             ObjH::diff = 3;
         },
         {0.1},
         kFail,
         rangedFlee,
         "held= typed= draws=2 ret=1 escTg=1"},
    });
}

TEST_F(AiStepTest, RangedRiding) {
    runTable({
        {"facing a target 851 right: ride on without a run",
         [](AiScene& s) {
             s.ride();
             // One more than the 850 of the next row, where the direction is let go. Together they
             // show that 850 itself already counts as shooting distance.
             s.at(851, 0);
         },
         {},
         kPass,
         ranged,
         "held=R typed= draws=0 ret=1"},
        {"within 850: let go across",
         [](AiScene& s) {
             s.ride();
             s.at(850, 0);
             s.me->pR = true;
         },
         {},
         kPass,
         ranged,
         "held= typed= draws=0 ret=1"},
        {"within 200 of the left bound: a run on a draw",
         [](AiScene& s) {
             s.ride();
             // At 900 in the open no run would be drawn, since that takes more than 2500. The
             // bound alone opens the chance that 0.1 then passes.
             s.me->x = 150;
             s.at(900, 0);
         },
         {0.1},
         kFail,
         ranged,
         "held=R typed=rr draws=1 ret=1"},
        {"more than 2500 away and flat enough: a run on a draw",
         [](AiScene& s) {
             s.ride();
             // The slope is 1000 / 2600, about 0.385, which is flat enough for the run to be
             // drawn.
             s.at(2600, 1000);
         },
         {0.1},
         kFail,
         ranged,
         "held=RD typed=rr draws=1 ret=1"},
        {"more than 2500 away but steep: no draw",
         [](AiScene& s) {
             s.ride();
             // Here 1040 / 2600 = 0.4, the same slope that rules out the run in the melee step. D
             // is still held to line up.
             s.at(2600, 1040);
         },
         {},
         kPass,
         ranged,
         "held=RD typed= draws=0 ret=1"},
        {"a running mount reins in at shooting distance",
         [](AiScene& s) {
             // L works against the run although the target is on the right. The one draw fails,
             // and the mount is reined in all the same.
             s.ride().ai = C::_run;
             s.at(900, 0);
         },
         {kFail},
         kFail,
         ranged,
         "held=L typed= draws=1 ret=1"},
        {"close or not facing: the riding otherwise-rules, off the line of an un-hurt target",
         [](AiScene& s) {
             s.ride();
             s.at(300, 0);
         },
         {},
         kPass,
         ranged,
         "held=RD typed= draws=0 ret=1"},
        {"a hurt target 300 away: up and down stay",
         [](AiScene& s) {
             s.ride();
             s.at(300, 0);
             // Compared with the row before, the hurt target no longer makes the rider leave its
             // line. Up, set beforehand, stays in held=RU.
             s.foe->ati = C::_hurt;
             s.me->pU = true;
         },
         {},
         kPass,
         ranged,
         "held=RU typed= draws=0 ret=1"},
        {"not in a basic action, facing away 500 off: ride on and line up",
         [](AiScene& s) {
             s.ride();
             // Only the rider's action changes, not the mount's. It rides on to the right with the
             // target behind it, and U follows the 60 in depth.
             s.me->ati = C::_attack;
             s.at(-500, -60);
         },
         {},
         kPass,
         ranged,
         "held=RU typed= draws=0 ret=1"},
        {"facing away 600 deep off and 501 across: turn",
         [](AiScene& s) {
             s.ride();
             s.me->facing = 1;
             s.at(501, 301);
         },
         {},
         kPass,
         ranged,
         "held=R typed=rr draws=0 ret=0"},
        {"a target in another region 1300 away: the region step, no attack",
         [](AiScene& s) {
             s.ride();
             s.at(1300, 0);
             // The region rule holds for riders as well: at 1300 nothing is held, no draw is taken
             // and ret=0.
             s.foe->bt_region = 2;
         },
         {},
         kPass,
         ranged,
         "held= typed= draws=0 ret=0"},
    });
}

}  // namespace
}  // namespace battle_objects

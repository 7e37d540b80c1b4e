// The decision of computer control: the commander and the go point, when a new target is looked
// for, and which steps run against a target of each kind or without one.
#include <string>
#include <vector>

#include "battle_objects/AiFixture.h"

namespace battle_objects {
namespace {

using Data::Spt;

// Runs one AI() decision per scene and compares the state it leaves with the expected go point,
// target, offsets and keys. The scenes use a Probe, whose steps log their names instead of acting,
// so steps() gives the steps that ran, in order; one test takes a plain character because it needs
// the real keys. Table tests empty world.obj before each case, since characters left over from the
// previous case could be found by the target search. A second decision in the same test needs
// calls cleared first, because the log keeps growing. Facing, rush and battle mode are static
// values shared by all characters, not fields of the Probe.
class AiDecision : public AiTest {};

// ---- Commander and go point ---------------------------------------------------------------------

TEST_F(AiDecision, GoPointFollowsALivingCommanderUnderTheFollowingOrders) {
    // Both following orders must give the same result, so the loop builds a new scene for each and
    // SCOPED_TRACE names the order that failed.
    for (int order : {ObjH::cmd_KeepClose, ObjH::cmd_Come}) {
        SCOPED_TRACE(order);
        world.obj.clear();
        Probe& p = probe(1000, 500);
        // The fractions show that the go point is cut to whole numbers, not rounded: 1500.7 gives
        // 1500 and 640.9 gives 640. The offsets then come from the cut values, 1500 - 1000 = 500
        // and 640 - 500 = 140.
        ObjH& boss = character(1500.7, 640.9, 1, "boss");
        boss.bt_region = 0;
        p.commanderObj = &boss;
        p.goAI = order;
        p.AI();
        EXPECT_TRUE(p.hasCommander);
        EXPECT_EQ(p.goAI, order);
        EXPECT_EQ(p.gox, 1500);
        EXPECT_EQ(p.goz, 640);
        EXPECT_EQ(p.godx, 500);
        EXPECT_EQ(p.godz, 140);
        EXPECT_FALSE(p.approachGoPoint);
        EXPECT_EQ(p.steps(), "follow");
    }
}

// The living commander stands at 1500, 640, so a decision that wrongly copied its position would
// show at once. The offsets are still worked out from the ordered point: 2200 - 1000 = 1200 and
// 400 - 500 = -100, with godzA holding the size without the sign.
TEST_F(AiDecision, OtherOrdersKeepTheGoPointWhereTheOrderPutIt) {
    Probe& p = probe(1000, 500);
    ObjH& boss = character(1500, 640, 1, "boss");
    p.commanderObj = &boss;
    p.goAI = ObjH::cmd_Stay;
    p.gox = 2200;
    p.goz = 400;
    p.AI();
    EXPECT_EQ(p.gox, 2200);
    EXPECT_EQ(p.goz, 400);
    EXPECT_EQ(p.godx, 1200);
    EXPECT_EQ(p.godz, -100);
    EXPECT_EQ(p.godzA, 100);
}

// Losing the commander changes the order itself, not just this one decision. The go point falls
// back to the character's own position, cut to whole numbers, and the wish to head back is
// cleared.
TEST_F(AiDecision, ACharacterWhoseCommanderDiedMovesFreelyFromThenOn) {
    Probe& p = probe(1000.6, 500.4);
    ObjH& boss = character(1500, 640, 1, "boss");
    boss.die = true;
    p.commanderObj = &boss;
    p.goAI = ObjH::cmd_Stay;
    p.approachGoPoint = true;
    // 700 is a marker that fits no position in this scene, so finding it afterwards proves that
    // the free-moving decision did not write the offset.
    p.godx = 700;
    p.AI();
    EXPECT_FALSE(p.hasCommander);
    EXPECT_EQ(p.goAI, ObjH::cmd_FreeMove);
    EXPECT_FALSE(p.approachGoPoint);
    EXPECT_EQ(p.gox, 1000);
    EXPECT_EQ(p.goz, 500);
    EXPECT_EQ(p.godx, 700);  // the offsets keep their last values
    // Without a commander and a target: every direction key is let go.
    EXPECT_EQ(p.steps(), "");
    EXPECT_FALSE(p.pL || p.pR || p.pU || p.pD);

    // A living commander later does not bring the old order back.
    ObjH& other = character(3000, 640, 1, "other");
    // The new commander stands at 3000 while the character moves to 1200. A go point of 1200
    // therefore shows that it still tracks the character, even though hasCommander is true again
    // and the follow step runs.
    p.commanderObj = &other;
    p.x = 1200;
    // ix is set along with x so that both hold the same position when the decision reads them.
    p.ix = 1200;
    p.calls.clear();
    p.AI();
    EXPECT_TRUE(p.hasCommander);
    EXPECT_EQ(p.goAI, ObjH::cmd_FreeMove);
    EXPECT_EQ(p.gox, 1200);
    EXPECT_EQ(p.godx, 700);
    EXPECT_EQ(p.steps(), "follow");
}

TEST_F(AiDecision, InBattleModeAnOrderHoldsWithoutACommanderObject) {
    // Battle mode alone makes hasCommander true here, as commanderObj is never set. The order
    // therefore survives, unlike in the test above, and the go point 3000 away is far enough to
    // start heading back.
    Data::Global::battleMode = true;
    Probe& p = probe(1000, 500);
    p.goAI = ObjH::cmd_GoThere;
    p.gox = 4000;
    p.goz = 520;
    p.AI();
    EXPECT_TRUE(p.hasCommander);
    EXPECT_EQ(p.goAI, ObjH::cmd_GoThere);
    EXPECT_EQ(p.godx, 3000);
    EXPECT_TRUE(p.approachGoPoint);
    EXPECT_EQ(p.steps(), "goPoint");
}

// A battle-mode character told to follow whose commander object is gone keeps its go point: there
// is no commander to read a position from.
TEST_F(AiDecision, InBattleModeAFollowerWithoutACommanderObjectKeepsItsGoPoint) {
    Data::Global::battleMode = true;
    for (int order : {ObjH::cmd_KeepClose, ObjH::cmd_Come}) {
        SCOPED_TRACE(order);
        world.obj.clear();
        // A plain character instead of a Probe, so the real follow step runs with a null commander
        // and its effect on the keys and the facing can be checked.
        ObjH& h = character(1000, 500);
        h.goAI = order;
        h.gox = 1100;
        h.goz = 480;
        h.facing = 1;
        // Held beforehand so that the check for released keys has something to release.
        h.pL = true;
        h.AI();
        EXPECT_TRUE(h.hasCommander);
        EXPECT_EQ(h.goAI, order);
        EXPECT_EQ(h.gox, 1100);
        EXPECT_EQ(h.goz, 480);
        EXPECT_EQ(h.godx, 100);
        // Within reach of the go point there is nobody to turn like: it stands still.
        EXPECT_EQ(h.facing, 1);
        EXPECT_FALSE(h.pL || h.pR || h.pU || h.pD);
    }
}

TEST_F(AiDecision, TheGoPointStaysOffTheStageEdges) {
    // gox and x are the go point and the character before the decision; want is the go point after
    // it. The point is moved only when both are near the same bound, and it then lands 600 inside:
    // 1000 + 600 = 1600 on the left, 9000 - 600 = 8400 on the right. With the character 300 from
    // the bound, a point 150 from it is left alone.
    struct Case {
        const char* name;
        int gox;
        double x;
        int want;
    };
    world.left = 1000;
    world.right = 9000;
    const Case cases[] = {
        {"near the left bound while the character is too", 1150, 1100, 1600},
        {"near the left bound, character farther in", 1150, 1300, 1150},
        {"near the right bound while the character is too", 8850, 8900, 8400},
        {"near the right bound, character farther in", 8850, 8700, 8850},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.obj.clear();
        Probe& p = probe(c.x, 500);
        ObjH& boss = character(5000, 500, 1, "boss");
        p.commanderObj = &boss;
        p.goAI = ObjH::cmd_Stay;
        p.gox = c.gox;
        p.goz = 500;
        p.AI();
        EXPECT_EQ(p.gox, c.want);
    }
}

TEST_F(AiDecision, FarFromItsGoPointACharacterHeadsBack) {
    // dx and dz are the offsets from the character to its go point. The rows bracket the limits:
    // on foot the one across lies between 1200 and 1300, riding raises it to somewhere between
    // 1300 and 1900, and the one in depth lies between 500 and 600.
    struct Case {
        const char* name;
        int dx, dz;
        bool riding;
        bool want;
    };
    const Case cases[] = {
        {"1300 across on foot", 1300, 0, false, true},
        {"1300 across riding", 1300, 0, true, false},
        {"1900 across on foot", 1900, 0, false, true},
        {"1900 across riding", 1900, 0, true, true},
        {"1200 across on foot", 1200, 0, false, false},
        {"600 deep", 0, 600, false, true},
        {"500 deep", 0, 500, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.obj.clear();
        Probe& p = probe(3000, 500);
        ObjH& boss = character(5000, 500, 1, "boss");
        Obj& mount = thing(Spt::HORSE, 0, 3000, 500);
        p.commanderObj = &boss;
        // A staying order is used because a following order would overwrite the go point with the
        // commander's position and undo the offsets of the case.
        p.goAI = ObjH::cmd_Stay;
        p.gox = 3000 + c.dx;
        p.goz = 500 + c.dz;
        p.rid = c.riding ? &mount : nullptr;
        p.AI();
        EXPECT_EQ(p.approachGoPoint, c.want);
    }
}

// ---- Whether to look for a new target -----------------------------------------------------------

TEST_F(AiDecision, ANewTargetIsSoughtOftenWithoutOneAndSeldomWithOne) {
    // first holds the leading random draws and taken the number the decision may use up. Without a
    // target, a first draw above 0.2 is enough; otherwise a second draw must be below 2/61, about
    // 0.0328. With a target only that rare draw is made, so 0.03 searches and 0.033 does not.
    struct Case {
        const char* name;
        bool hasTarget;
        std::vector<double> first;
        bool searched;
        int taken;
    };
    const Case cases[] = {
        {"no target, first draw above 0.2", false, {0.3}, true, 1},
        {"no target, first draw 0.2, second below 2/61", false, {0.2, 0.03}, true, 2},
        {"no target, both draws fail", false, {0.1, 0.05}, false, 2},
        {"target, draw below 2/61", true, {0.03}, true, 1},
        {"target, draw above 2/61", true, {0.033}, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.obj.clear();
        Probe& p = probe(1000, 500);
        // The near enemy is 100 away and the far one 1500. A search picks the near one, so a
        // current target that is still the far enemy means that no search took place.
        ObjH& nearEnemy = character(1100, 500, 2, "near");
        ObjH& farEnemy = character(2500, 500, 2, "far");
        p.tg = c.hasTarget ? &farEnemy : nullptr;
        // The random table is filled only after the characters exist, and the read position is
        // reset last, so the decision starts at the first listed draw. The filler 0.9999 cannot
        // pass the 2/61 check by accident.
        Data::Global::r.assign(Data::Global::randomTableSize, 0.9999);
        for (std::size_t k = 0; k < c.first.size(); ++k) Data::Global::r[k] = c.first[k];
        Data::Global::rp = 0;
        p.AI();
        EXPECT_EQ(p.tg, c.searched ? &nearEnemy : c.hasTarget ? &farEnemy : nullptr);
        // Only the decision's own draws: the enemies cost none, and the steps are recorders.
        EXPECT_EQ(drawsTaken(), c.taken);
    }
}

// ---- Against a target ---------------------------------------------------------------------------

TEST_F(AiDecision, TheTargetsOffsetsAndReachesAreWorkedOut) {
    // The fractional positions must still give whole offsets, -300 and 400. tgdxzA is the sum of
    // both sizes, 300 + 400 = 700, not the straight-line distance of 500.
    Probe& p = probe(1000.5, 500.5);
    ObjH& enemy = character(700.25, 900.75, 2, "enemy");
    Obj& mount = thing(Spt::HORSE, 0, 700, 900);
    enemy.RQ = 600;
    // The target's reach is expected to grow by this share: 600 * 1.25 = 750. The character has no
    // such bonus set, and its own reach stays at 500.
    enemy.HQ = 0.25;
    enemy.rid = &mount;
    p.RQ = 500;
    p.facing = 1;
    p.tg = &enemy;
    p.AI();
    EXPECT_EQ(p.tgdx, -300);
    EXPECT_EQ(p.tgdz, 400);
    EXPECT_EQ(p.tgdxA, 300);
    EXPECT_EQ(p.tgdzA, 400);
    EXPECT_EQ(p.tgdxzA, 700);
    EXPECT_EQ(p.tgRQ, 750);
    EXPECT_EQ(p.myRQ, 500);
    EXPECT_TRUE(ObjH::faceTg);
}

TEST_F(AiDecision, FacingTheTargetCountsFrom19BehindOnTheRight) {
    struct Case {
        double dx;
        int facing;
        bool want;
    };
    // Facing 0 is right and 1 is left. The border lies between -19 and -20, so a target slightly
    // behind a character that looks right still counts as faced. At each of these two offsets
    // exactly one facing is true, so the two sides neither overlap nor leave a gap.
    const Case cases[] = {{-19, 0, true}, {-20, 0, false}, {-20, 1, true}, {-19, 1, false}, {300, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        world.obj.clear();
        Probe& p = probe(1000, 500);
        ObjH& enemy = character(1000 + c.dx, 500, 2, "enemy");
        p.facing = c.facing;
        p.tg = &enemy;
        p.AI();
        EXPECT_EQ(ObjH::faceTg, c.want);
    }
}

TEST_F(AiDecision, AgainstAHumanTargetTheStepsRunByState) {
    // The defaults describe a standing character whose approach step answers yes. That answer
    // gates the attack step, while the defend step runs in every row. A rush, meaning a speed of
    // 30 or more either way by a target that is no soldier, also holds back the attack, but not
    // when the character is in the air or running.
    struct Case {
        const char* name;
        bool hurt = false, holding = false, approach = true, airborne = false, running = false;
        double targetVx = 0;
        bool targetSoldier = false;
        std::string want;
    };
    const Case cases[] = {
        {"standing", false, false, true, false, false, 0, false, "approach attack defend"},
        {"approach says no", false, false, false, false, false, 0, false, "approach defend"},
        {"hurt", true, false, true, false, false, 0, false, "defend"},
        {"holding an item", false, true, true, false, false, 0, false, "withItem attack defend"},
        {"target rushes in", false, false, true, false, false, 40, false, "approach defend"},
        {"target rushes in the other way", false, false, true, false, false, -30.5, false, "approach defend"},
        {"target moves slowly", false, false, true, false, false, 29.5, false, "approach attack defend"},
        {"rushing soldier", false, false, true, false, false, 40, true, "approach attack defend"},
        {"target rushes in, character in the air", false, false, true, true, false, 40, false,
         "approach attack defend"},
        {"target rushes in, character running", false, false, true, false, true, 40, false,
         "approach attack defend"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.obj.clear();
        Probe& p = probe(1000, 500);
        ObjH& enemy = character(1500, 600, 2, "enemy");
        Obj& stone = thing(Spt::ITEM, C::_itemType_heavy, 1000, 500);
        // Removes the stone from the list only; the reference stays in use below as the carried
        // item.
        world.obj.pop_back();  // carried, out of the search's way
        enemy.vx = c.targetVx;
        enemy.isSoldier = c.targetSoldier;
        p.tg = &enemy;
        p.approachAnswer = c.approach;
        if (c.hurt) p.ati = C::_hurt;
        if (c.holding) p.ite = &stone;
        if (c.airborne) {
            // Heights grow downwards, so a y of -50 over ground at 0 puts the character in the
            // air.
            p.landY = 0;
            p.y = -50;
        }
        if (c.running) p.ai = C::_run;
        p.AI();
        EXPECT_EQ(p.steps(), c.want);
        // aiAtk follows the approach answer and the hurt state alone. It stays true during a rush,
        // although the attack step is then skipped.
        EXPECT_EQ(p.aiAtk, !c.hurt && c.approach);
        EXPECT_EQ(ObjH::tgDash, !c.targetSoldier && (c.targetVx >= 30 || c.targetVx <= -30));
        EXPECT_EQ(p.tg, &enemy);
    }
}

TEST_F(AiDecision, ARushingTargetFarAwayIsNoRush) {
    // Each round is too far on one axis only: first 401 deep at 500 across, then 801 across at the
    // same depth. A speed of 50 towards the character would otherwise count as a rush.
    for (double dz : {401.0, 0.0}) {
        world.obj.clear();
        Probe& p = probe(1000, 500);
        ObjH& enemy = character(dz == 0 ? 1801 : 1500, 500 + dz, 2, "enemy");
        enemy.vx = -50;
        p.tg = &enemy;
        p.AI();
        EXPECT_FALSE(ObjH::tgDash);
        EXPECT_EQ(p.steps(), "approach attack defend");
    }
}

TEST_F(AiDecision, ADeadTargetIsDroppedUnlessItIsTheCaughtOne) {
    Probe& p = probe(1000, 500);
    ObjH& enemy = character(1100, 500, 2, "enemy");
    // No hit points count as dead even though the die flag is not set. With neither a target nor a
    // commander left, no step runs.
    enemy.hp = 0;
    p.tg = &enemy;
    p.AI();
    EXPECT_EQ(p.tg, nullptr);
    EXPECT_EQ(p.steps(), "");

    p.tg = &enemy;
    // cat marks the caught character. Only this field and the restored target differ from the
    // first decision, so it alone keeps the dead enemy as target.
    p.cat = &enemy;
    p.calls.clear();
    p.AI();
    EXPECT_EQ(p.tg, &enemy);
    EXPECT_EQ(p.steps(), "approach attack defend");
}

TEST_F(AiDecision, ATargetThatIsNoCharacterGetsTheStepOfItsKind) {
    // The kind is chosen by type first and by iteType only for items. Mines, gates and fences
    // share the camp step, while castles have their own.
    struct Case {
        const char* name;
        int type, iteType;
        std::string want;
    };
    const Case cases[] = {
        {"mount", Spt::HORSE, 0, "horse"},
        {"heavy item", Spt::ITEM, C::_itemType_heavy, "item"},
        {"weapon", Spt::ITEM, C::_itemType_weapon, "item"},
        {"castle", Spt::ITEM, C::_itemType_castle, "castle"},
        {"mine", Spt::ITEM, C::_itemType_mine, "camp"},
        {"gate", Spt::ITEM, C::_itemType_gate, "camp"},
        {"fence", Spt::ITEM, C::_itemType_fence, "camp"},
        {"blast", Spt::ITEM, C::_itemType_blast, ""},
        {"flag", Spt::ITEM, C::_itemType_flag, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.obj.clear();
        Probe& p = probe(1000, 500);
        Obj& t = thing(c.type, c.iteType, 1400, 500, 2);
        p.tg = &t;
        p.AI();
        EXPECT_EQ(p.steps(), c.want);
        EXPECT_EQ(p.tg, &t);  // a kind without a step stays the target
    }
}

TEST_F(AiDecision, HeadingBackToTheGoPointComesBeforeAFarTarget) {
    // Offsets are counted from the character at 3000, 500. Heading back wins when the target lies
    // beyond the go point on either axis. Keeping close allows slack of 300 across and 200 in
    // depth, so with the go point at 1500 a target at 1800 is still fought and one at 1801 is not.
    // A gate within 400 is attacked even when the go point is 800 deep; a camp at the same
    // distance is not.
    struct Case {
        const char* name;
        int order;
        int goDx, goDz;  // go point from the character
        int tgType, tgIte;
        double tgDx, tgDz;
        std::string want;
    };
    const Case cases[] = {
        {"target beyond the go point", ObjH::cmd_Stay, 1500, 0, Spt::HUMAN, 0, 1600, 0, "goPoint"},
        {"target before the go point", ObjH::cmd_Stay, 1500, 0, Spt::HUMAN, 0, 1400, 0,
         "approach attack defend"},
        {"target deeper than the go point", ObjH::cmd_Stay, 1500, 0, Spt::HUMAN, 0, 100, 10, "goPoint"},
        {"go point very deep", ObjH::cmd_Stay, 0, 701, Spt::HUMAN, 0, 0, 701, "goPoint"},
        {"keeping close: 300 of slack across", ObjH::cmd_KeepClose, 1500, 0, Spt::HUMAN, 0, 1800, 0,
         "approach attack defend"},
        {"keeping close: beyond the slack across", ObjH::cmd_KeepClose, 1500, 0, Spt::HUMAN, 0, 1801, 0,
         "goPoint"},
        {"keeping close: 200 of slack in depth", ObjH::cmd_KeepClose, 1500, 0, Spt::HUMAN, 0, 0, 200,
         "approach attack defend"},
        {"keeping close: beyond the slack in depth", ObjH::cmd_KeepClose, 1500, 0, Spt::HUMAN, 0, 0, 201,
         "goPoint"},
        {"a gate close by", ObjH::cmd_Stay, 0, 800, Spt::ITEM, C::_itemType_gate, 400, 0, "camp"},
        {"a gate farther", ObjH::cmd_Stay, 0, 800, Spt::ITEM, C::_itemType_gate, 401, 0, "goPoint"},
        {"a camp close by", ObjH::cmd_Stay, 0, 800, Spt::ITEM, C::_itemType_camp, 400, 0, "goPoint"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.obj.clear();
        Probe& p = probe(3000, 500);
        // The commander stands on the go point, so that the following orders put it there too.
        ObjH& boss = character(3000 + c.goDx, 500 + c.goDz, 1, "boss");
        p.commanderObj = &boss;
        p.goAI = c.order;
        p.gox = 3000 + c.goDx;
        p.goz = 500 + c.goDz;
        // Set by hand so that each row starts out already heading back and only the choice between
        // target and go point is tested.
        p.approachGoPoint = true;
        Obj* t = nullptr;
        if (c.tgType == Spt::HUMAN)
            t = &character(3000 + c.tgDx, 500 + c.tgDz, 2, "enemy");
        else
            t = &thing(c.tgType, c.tgIte, 3000 + c.tgDx, 500 + c.tgDz, 2);
        // Empties the list after the target is made. The target object stays valid through its
        // pointer, and no search can replace it.
        world.obj.clear();  // nothing to search among
        p.tg = t;
        p.AI();
        EXPECT_EQ(p.steps(), c.want);
    }
}

// ---- Without a target ---------------------------------------------------------------------------

TEST_F(AiDecision, AHealerWithoutATargetMayTryAMoveFirst) {
    // moveTyped is the answer of the recorded attackMove step. A typed move ends the decision,
    // while an untyped one falls through to following. The draw must be below 0.2, so 0.1999 tries
    // a move and 0.2 does not.
    struct Case {
        const char* name;
        double draw;
        bool moveTyped;
        std::string want;
    };
    const Case cases[] = {
        {"move typed", 0.1999, true, "attackMove"},
        {"move not typed", 0.1, false, "attackMove follow"},
        {"draw fails", 0.2, true, "follow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.obj.clear();
        Probe& p = probe(1000, 500);
        ObjH& boss = character(1100, 500, 1, "boss");
        p.commanderObj = &boss;
        p.hasPollHp = true;
        p.attackMoveAnswer = c.moveTyped;
        // The first draw is above 0.2 and starts the target search at once, which makes the
        // healer's draw the second one. With a low first value the decision would take an extra
        // draw and the count of 2 would no longer hold.
        draws({0.9999, c.draw});  // the search finds nothing and draws nothing
        p.AI();
        EXPECT_EQ(p.steps(), c.want);
        EXPECT_EQ(drawsTaken(), 2);
    }
}

TEST_F(AiDecision, WithoutATargetACommandedCharacterKeepsToItsGoPoint) {
    // goDz places the commander, and so the go point, above or below the character. Beyond 400 in
    // the same region the key towards it is pressed and the opposite one let go; at exactly 400,
    // or in another region, the keys are not touched.
    struct Case {
        const char* name;
        int goDz;
        bool sameRegion;
        bool approach;
        bool wantU, wantD;
        std::string want;
    };
    const Case cases[] = {
        {"far below in its region", 450, true, false, false, true, "follow"},
        {"far above in its region", -450, true, false, true, false, "follow"},
        {"400 below: keys stay", 400, true, false, true, false, "follow"},
        {"far below, other region: keys stay", 450, false, false, true, false, "follow"},
        {"heading back", 450, true, true, false, true, "goPoint"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.obj.clear();
        Probe& p = probe(1000, 500);
        ObjH& boss = character(1000, 500 + c.goDz, 1, "boss");
        boss.bt_region = c.sameRegion ? 0 : 1;
        p.commanderObj = &boss;
        // A distance of 450 would not start heading back by itself, so the last row also shows
        // that a mark set earlier stays in force.
        p.approachGoPoint = c.approach;
        p.pU = true;  // held from an earlier decision
        p.AI();
        EXPECT_EQ(p.steps(), c.want);
        EXPECT_EQ(p.pU, c.wantU);
        EXPECT_EQ(p.pD, c.wantD);
    }
}

}  // namespace
}  // namespace battle_objects

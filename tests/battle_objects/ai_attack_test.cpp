// Computer control's attack steps: when melee and ranged characters type attack keys, on foot,
// riding and carrying; the key-trigger moves (attacks in the data's reach, healing oneself, one's
// commander or a friend); and that a whole sequence of decisions types the same keys on every run.
#include <memory>
#include <string>
#include <vector>

#include "Data/A_KeyTgr.h"
#include "battle_objects/AiStepFixture.h"

namespace battle_objects {
namespace {

// Many rows here expect no keys although this is the fallback. That shows a condition held the
// attack back and not an unlucky draw.
constexpr double kPass = 0.0;
constexpr double kFail = 0.99;

// The two attack steps are judged by their keys and draws alone, so their rows have no ret=. The
// move step below reports whether a move was made, and its rows check that too.
const auto meleeAttack = plain(&ObjH::AiAttackMelee);
const auto rangedAttack = plain(&ObjH::AiAttackRange);
const auto attackMove = withResult(&ObjH::AiAttackMove);

// A trigger of the stand action: keys facing right and left, the action it leads to, its costs and
// its healing threshold.
Data::A_KeyTgr trigger(std::string k, std::string kr, int ai, int mp = 0, int hp = 0, int pollhp = 0) {
    // The sign of the last value selects the kind of healing: -30 is used for healing oneself
    // below 30 % and 50 for healing others below 50 %. With 0 the trigger is a plain attack.
    Data::A_KeyTgr t;
    t.k = std::move(k);
    t.kr = std::move(kr);
    t.agi = C::_nor;
    t.ati = C::_attack;
    t.ai = ai;
    t.mp = mp;
    t.hp = hp;
    t.pollhp = pollhp;
    return t;
}

// Gives the character a sprite whose stand action carries the triggers. Attack 6 reaches 100 to
// 300 ahead and 50 in depth; attack 8, a healing move, reaches friends within 300 across and 100
// deep; attack 7 is missing from the sprite.
void giveMoves(AiScene& s, const std::vector<Data::A_KeyTgr>& triggers) {
    // The stand action and the frame belong to the sprite built here, so all three are handed to
    // the character together. Leaving its former sprite in place would pair the triggers with a
    // sprite that lacks their actions.
    SpriteBuilder b("mover");
    Frame& fr = b.frame();
    Action& stand = b.action(C::_nor, C::_basic, C::_stand, &fr, "stand");
    Action& special = b.action(C::_nor, C::_attack, 6, &fr, "special");
    // The first pair is the reach when facing right, the second its mirror image for facing left.
    // All bounds are open: 200 is in reach, 300 is not, and neither is a depth of 50.
    special.aix1 = 100;
    special.aix2 = 300;
    special.aix1b = -300;
    special.aix2b = -100;
    special.aiz1 = -50;
    special.aiz2 = 50;
    Action& heal = b.action(C::_nor, C::_attack, 8, &fr, "heal");
    // For healing, the two numbers are distances to either side: a friend at (299, -99) is in
    // reach, one at (300, 0) is not.
    heal.aix1 = 300;
    heal.aiz1 = 100;
    // The list has to be created before anything can be added to it. Each trigger is copied into
    // its own shared object, so the caller's temporary list may go away afterwards.
    stand.a_keyTgr.emplace();
    for (const auto& t : triggers) stand.a_keyTgr->push_back(std::make_shared<Data::A_KeyTgr>(t));
    s.me->spt = b.spt;
    s.me->a = &stand;
    s.me->f = &fr;
    // Enough for the costs of 5 and 10 used below. Rows that need less must set it after this
    // helper, or their value would be overwritten.
    s.me->mp = 20;
    // The whole-number position is brought up to date here because friendAt counts its offsets
    // from it. Rows therefore call this helper first.
    s.me->ix = rt::toInt32(s.me->x);
    s.me->iz = rt::toInt32(s.me->z);
}

// A friend of the character's team at (dx, dz) with the given HP out of 100.
ObjH& friendAt(AiScene& s, int dx, int dz, double hp) {
    // The reference is returned so that a row can change the friend afterwards, for example move
    // it to team 2 or give it a running potion.
    ObjH& f = s.world.NewObjH("friend", standardSprite(), "com", s.me->team);
    f.type = Spt::HUMAN;
    f.ix = s.me->ix + dx;
    f.iz = s.me->iz + dz;
    f.hp = hp;
    // With a maximum of 100 the HP can be read as a percentage: 49 is below a healing threshold of
    // 50, and 80 is not.
    f.mHpRed = 100;
    s.world.obj.push_back(&f);
    return f;
}

void lying(ObjH& h) {
    // Both values are needed: a target that is only hurt and one that is hurt and lying are
    // different cases for the steps.
    h.ati = C::_hurt;
    h.ai = C::_lie;
}

TEST_F(AiStepTest, MeleeAttackOnFoot) {
    // After the gate draw passes, a second draw is taken whether or not an attack follows, so
    // draws=2 also appears in rows that type nothing.
    runTable({
        {"in reach and in front: attack",
         [](AiScene& s) { s.at(100, 0); },
         {0.1},
         kFail,
         meleeAttack,
         "held= typed=a draws=2"},
        {"the first draw decides whether the step acts",
         [](AiScene& s) { s.at(100, 0); },
         {0.5},
         kPass,
         meleeAttack,
         "held= typed= draws=1"},
        {"in a duel a lying target is spared after tick 200",
         [](AiScene& s) {
             // The mode is global and outlives the scene. Later rows that expect ordinary fighting
             // depend on it being put back. With draws=0 under a passing fallback, the target is
             // spared before the gate draw.
             Data::Global::playing_mode = C::mode_duel;
             s.at(100, 0);
             lying(*s.foe);
         },
         {},
         kPass,
         meleeAttack,
         "held= typed= draws=0"},
        {"... but not in the first 200 ticks",
         [](AiScene& s) {
             Data::Global::playing_mode = C::mode_duel;
             // Tick 200 still counts as the opening phase, just as in the approach step, so the
             // lying target is attacked.
             s.world.clock = 200;
             s.at(100, 0);
             lying(*s.foe);
         },
         {0.1},
         kFail,
         meleeAttack,
         "held= typed=a draws=2"},
        {"in a tournament a target invincible below -15 is spared",
         [](AiScene& s) {
             Data::Global::playing_mode = C::mode_tournament;
             s.at(100, 0);
             // One beyond the limit of -15. The step ends before the gate draw, as it does for a
             // lying target in a duel.
             s.foe->invC = -16;
         },
         {},
         kPass,
         meleeAttack,
         "held= typed= draws=0"},
        {"in a tournament while the character itself is invincible beyond 15",
         [](AiScene& s) {
             Data::Global::playing_mode = C::mode_tournament;
             s.at(100, 0);
             // Here the limit applies to the character itself and with the opposite sign: 16 is
             // one beyond 15.
             s.me->invC = 16;
         },
         {},
         kPass,
         meleeAttack,
         "held= typed= draws=0"},
        {"outside duels a lying target is attacked",
         [](AiScene& s) {
             // No mode is set, so the lying target gets no protection and the usual two draws are
             // taken.
             s.at(100, 0);
             lying(*s.foe);
         },
         {0.1},
         kFail,
         meleeAttack,
         "held= typed=a draws=2"},
        {"holding guard against an attacking target: stays behind the guard",
         [](AiScene& s) {
             s.at(100, 0);
             // The guard is up before the step runs. As long as the target attacks, the step
             // leaves it up and types no attack, even in reach and with the gate passed.
             s.me->keyP = C::_kG;
             s.foe->ati = C::_attack;
         },
         {0.1},
         kFail,
         meleeAttack,
         "held= typed= guard draws=2"},
        {"... unless stunned",
         [](AiScene& s) {
             s.at(100, 0);
             s.me->keyP = C::_kG;
             // Being stunned lifts the restraint: the attack is typed, and the expected text no
             // longer shows the guard.
             s.me->stun = 1;
             s.foe->ati = C::_custom;
         },
         {0.1},
         kFail,
         meleeAttack,
         "held= typed=a draws=2"},
        {"holding guard against a target that does not attack: attack",
         [](AiScene& s) {
             s.at(100, 0);
             // The target is left in its default action, so there is nothing to guard against and
             // the attack goes out.
             s.me->keyP = C::_kG;
         },
         {0.1},
         kFail,
         meleeAttack,
         "held= typed=a draws=2"},
        {"running: reach grows by 170",
         [](AiScene& s) { s.at(350, 0), void(s.me->ai = C::_run); },
         {0.1},
         kFail,
         meleeAttack,
         "held= typed=a draws=2"},
        {"standing: 350 is out of reach",
         [](AiScene& s) { s.at(350, 0); },
         {0.1},
         kFail,
         meleeAttack,
         "held= typed= draws=2"},
        {"9 behind counts as in front",
         [](AiScene& s) { s.at(-9, 0); },
         {0.1},
         kFail,
         meleeAttack,
         "held= typed=a draws=2"},
        {"10 behind does not",
         [](AiScene& s) { s.at(-10, 0); },
         {0.1},
         kFail,
         meleeAttack,
         "held= typed= draws=2"},
        {"as deep as the depth reach: no attack",
         [](AiScene& s) { s.at(100, 100); },
         {0.1},
         kFail,
         meleeAttack,
         "held= typed= draws=2"},
        {"in the air: attack whatever the distance",
         [](AiScene& s) {
             // On the ground either offset would be out of reach. In the air neither is looked at,
             // and the attack is typed after the usual two draws.
             s.at(800, 300);
             s.me->y = -40;
         },
         {0.1},
         kFail,
         meleeAttack,
         "held= typed=a draws=2"},
        {"not facing the target: no attack",
         [](AiScene& s) {
             s.at(100, 0);
             // The distance of 100 is the one that gives an attack in the first row. Only the
             // direction faced has changed, which puts the target behind.
             s.me->facing = 1;
         },
         {0.1},
         kFail,
         meleeAttack,
         "held= typed= draws=2"},
    });
}

TEST_F(AiStepTest, MeleeAttackRidingAndCarrying) {
    // Each row calls this helper first and then changes what it needs. The other way round, the
    // helper would overwrite the row's own values.
    const auto carrying = [](AiScene& s) {
        s.me->ite = &s.world.NewObj("held", standardSprite());
        // Without a frame the character counts as being in the air and would throw at once, as the
        // last row shows.
        s.me->f = s.me->spt->frame[0].get();  // on the ground
        s.me->st = 100;
    };
    runTable({
        {"riding in reach: attack and push on",
         [](AiScene& s) {
             // Of the draws, 0.1 opens the gate, 0.99 fails the guard-attack, and the third, 0.1,
             // passes for pushing on. So a is typed and R is held.
             s.ride();
             s.at(300, 0);
         },
         {0.1, kFail, 0.1},
         kFail,
         meleeAttack,
         "held=R typed=a draws=4"},
        {"riding at a hurt target close by: guard-attack on a draw below HGQ",
         [](AiScene& s) {
             s.ride();
             s.at(300, 0);
             // The draws are those of the first row, but with the target hurt the third one, 0.1,
             // now passes for a guard-attack. The direction set beforehand is let go, and ga is
             // typed in place of a.
             s.foe->ati = C::_hurt;
             s.me->pR = true;
         },
         {0.1, kFail, 0.1},
         kFail,
         meleeAttack,
         "held= typed=ga draws=5"},
        {"riding: guard-attack on a draw below HGQ / 7",
         [](AiScene& s) {
             s.ride();
             // The target is not hurt, so the smaller chance applies. The 0.05 passes it, and ga
             // is typed without holding a direction.
             s.at(300, 0);
         },
         {0.1, 0.05},
         kFail,
         meleeAttack,
         "held= typed=ga draws=4"},
        {"riding at a target that rides too: always push on",
         [](AiScene& s) {
             s.ride();
             s.at(300, 0);
             // After the gate every draw fails, yet R is held: against another rider, pushing on
             // needs no luck.
             s.foe->rid = &s.world.NewObjH("foeMount", standardSprite());
         },
         {0.1},
         kFail,
         meleeAttack,
         "held=R typed=a draws=4"},
        {"riding, out of reach: no attack keys",
         [](AiScene& s) {
             s.ride();
             // The distance is the only change from the rows above: 300 was in reach of a rider,
             // 750 is not, so nothing is typed or held.
             s.at(750, 0);
         },
         {0.1},
         kFail,
         meleeAttack,
         "held= typed= draws=2"},
        {"carrying, target not right in front and near: keep carrying",
         [carrying](AiScene& s) {
             carrying(s);
             // At 500 the target is too far to hit with the item and too near for a throw. The
             // passing fallback shows that this is a rule and not a failed chance.
             s.at(500, 0);
         },
         {0.1},
         kPass,
         meleeAttack,
         "held= typed= draws=2"},
        {"carrying, target right in front: use the item and guard on a draw",
         [carrying](AiScene& s) {
             carrying(s);
             // The item is used with a, and the last of the three low draws adds the guard, giving
             // ag.
             s.at(100, 0);
         },
         {0.1, 0.1, 0.1},
         kFail,
         meleeAttack,
         "held= typed=ag draws=3"},
        {"carrying, target beyond 700 + STQ x 2000: throw",
         [carrying](AiScene& s) {
             carrying(s);
             // Just past the limit: with an STQ of 0.5 it is 700 + 0.5 x 2000 = 1700, so 1701 is
             // thrown at.
             s.at(1701, 0);
         },
         {0.1, 0.1},
         kFail,
         meleeAttack,
         "held= typed=a draws=3"},
        {"carrying while tired: throw",
         [carrying](AiScene& s) {
             carrying(s);
             // Set after the helper, which would put it back to 100. The target is at 500, where a
             // rested character keeps carrying.
             s.me->st = 49;
             s.at(500, 0);
         },
         {0.1, 0.1},
         kFail,
         meleeAttack,
         "held= typed=a draws=3"},
        {"carrying in the air: throw",
         [carrying](AiScene& s) {
             carrying(s);
             // Set after the helper, since it supplies a ground frame. The missing frame is what
             // makes the step take the character for airborne.
             s.me->f = nullptr;
             s.at(500, 0);
         },
         {0.1, 0.1},
         kFail,
         meleeAttack,
         "held= typed=a draws=3"},
    });
}

TEST_F(AiStepTest, RangedAttack) {
    // Used as in the melee test above: called first in the row, with the ground frame keeping the
    // step from taking the character for airborne.
    const auto carrying = [](AiScene& s) {
        s.me->ite = &s.world.NewObj("held", standardSprite());
        s.me->f = s.me->spt->frame[0].get();
    };
    runTable({
        {"facing right: a target level with it is not in front",
         [](AiScene& s) { s.at(0, 0); },
         {0.1},
         kFail,
         rangedAttack,
         "held= typed= draws=2"},
        {"facing right: a target 1 to the right is",
         [](AiScene& s) { s.at(1, 0); },
         {0.1},
         kFail,
         rangedAttack,
         "held= typed=a draws=2"},
        {"facing left: a target 1 to the left is",
         [](AiScene& s) {
             // In front is strict for the ranged step: an offset of 0 fails and 1 is enough,
             // mirrored here as -1. The melee step is looser and accepts a target up to 9 behind.
             s.me->facing = 1;
             s.at(-1, 0);
         },
         {0.1},
         kFail,
         rangedAttack,
         "held= typed=a draws=2"},
        {"shoots up to 899 on its line",
         [](AiScene& s) { s.at(899, 59); },
         {0.1},
         kFail,
         rangedAttack,
         "held= typed=a draws=2"},
        {"not 60 off its line",
         [](AiScene& s) { s.at(300, 60); },
         {0.1},
         kFail,
         rangedAttack,
         "held= typed= draws=2"},
        {"running at a target 400 away: no shot",
         [](AiScene& s) { s.at(400, 0), void(s.me->ai = C::_run); },
         {0.1},
         kFail,
         rangedAttack,
         "held= typed= draws=2"},
        {"running at a target 399 away: a shot",
         [](AiScene& s) { s.at(399, 0), void(s.me->ai = C::_run); },
         {0.1},
         kFail,
         rangedAttack,
         "held= typed=a draws=2"},
        {"in the air: a shot off the line",
         [](AiScene& s) {
             // Both numbers are past the limits on the ground, 899 across and 59 in depth. In the
             // air the shot is typed all the same.
             s.at(1000, 300);
             s.me->y = -10;
         },
         {0.1},
         kFail,
         rangedAttack,
         "held= typed=a draws=2"},
        {"the first draw decides whether the step acts",
         [](AiScene& s) { s.at(100, 0); },
         {0.5},
         kPass,
         rangedAttack,
         "held= typed= draws=1"},
        {"riding: a shot, then two tries of a move that types nothing",
         [](AiScene& s) {
             s.ride();
             // The move reaches from 100 to 300, so 500 is out of its range. One draw for the gate
             // and one for each of the two tries make draws=3, and only the shot's a is typed.
             s.at(500, 0);
             giveMoves(s, {trigger("dra", "dla", 6, 0, 0, 0)});
         },
         {0.1},
         kPass,
         rangedAttack,
         "held= typed=a draws=3"},
        {"riding: one try when the first types its move",
         [](AiScene& s) {
             s.ride();
             // Now 200 is within the move's reach, so the first try types dra after the shot's a,
             // giving adra. The second try is skipped, which leaves draws=2.
             s.at(200, 0);
             giveMoves(s, {trigger("dra", "dla", 6, 0, 0, 0)});
         },
         {0.1},
         kPass,
         rangedAttack,
         "held= typed=adra draws=2"},
        {"carrying: use the item but never guard",
         [carrying](AiScene& s) {
             // Under a passing fallback the melee step would have a chance to add the guard. Here
             // only the gate draw is taken and g is never typed.
             carrying(s);
             s.at(100, 0);
         },
         {0.1},
         kPass,
         rangedAttack,
         "held= typed=a draws=1"},
        {"carrying, target farther and not in front: keep carrying",
         [carrying](AiScene& s) {
             carrying(s);
             // The gate passes, but at 500 and not right in front the item is kept, and no further
             // draw is taken.
             s.at(500, 0);
         },
         {0.1},
         kPass,
         rangedAttack,
         "held= typed= draws=1"},
    });
}

TEST_F(AiStepTest, KeyTriggerMoves) {
    // The move costs 10 MP, and giveMoves leaves the character 20. Rows about cost lower the value
    // afterwards.
    const auto special = [](AiScene& s) { giveMoves(s, {trigger("dra", "dla", 6, 10, 0, 0)}); };
    runTable({
        {"no key triggers: nothing, no draw",
         [](AiScene& s) { s.at(200, 0); },
         {},
         kPass,
         attackMove,
         "held= typed= draws=0 ret=0"},
        {"an attack in the data's reach facing right: its keys",
         [special](AiScene& s) { special(s), s.at(200, 0); },
         {},
         kPass,
         attackMove,
         "held= typed=dra draws=1 ret=1"},
        {"facing left: the mirrored keys and the left reach",
         [special](AiScene& s) {
             special(s);
             // Facing left selects both the second key string and the second reach pair: -200 lies
             // between -300 and -100, so dla is typed.
             s.me->facing = 1;
             s.at(-200, 0);
         },
         {},
         kPass,
         attackMove,
         "held= typed=dla draws=1 ret=1"},
        {"facing left with the target to the right: out of reach",
         [special](AiScene& s) {
             special(s);
             s.me->facing = 1;
             // An offset of 200 would be in reach facing right. Facing left, the range is -300 to
             // -100, so nothing is typed.
             s.at(200, 0);
         },
         {},
         kPass,
         attackMove,
         "held= typed= draws=1 ret=0"},
        {"reach bounds are open",
         [special](AiScene& s) { special(s), s.at(300, 0); },
         {},
         kPass,
         attackMove,
         "held= typed= draws=1 ret=0"},
        {"depth bounds are open",
         [special](AiScene& s) { special(s), s.at(200, 50); },
         {},
         kPass,
         attackMove,
         "held= typed= draws=1 ret=0"},
        {"too little MP",
         [special](AiScene& s) {
             special(s);
             // One short of the cost of 10. The trigger is drawn before its cost is checked, which
             // is why draws is still 1.
             s.me->mp = 9;
             s.at(200, 0);
         },
         {},
         kPass,
         attackMove,
         "held= typed= draws=1 ret=0"},
        {"an MP ceiling below the cost",
         [special](AiScene& s) {
             special(s);
             // The current MP is still 20, so the ceiling is checked on its own: 9 is below the
             // cost of 10, and the move is refused.
             s.me->mMp2 = 9;
             s.at(200, 0);
         },
         {},
         kPass,
         attackMove,
         "held= typed= draws=1 ret=0"},
        {"an HP cost that would leave less than 1",
         [](AiScene& s) {
             giveMoves(s, {trigger("dra", "dla", 6, 0, 500, 0)});
             // A cost of 500 takes 50 HP, as this row and the next show together. From 50 it would
             // leave 0, so the move is refused.
             s.me->hp = 50;
             s.at(200, 0);
         },
         {},
         kPass,
         attackMove,
         "held= typed= draws=1 ret=0"},
        {"an HP cost that leaves 1",
         [](AiScene& s) {
             giveMoves(s, {trigger("dra", "dla", 6, 0, 500, 0)});
             // One HP more than before: 51 - 50 = 1, the least that may remain, so the move goes
             // ahead.
             s.me->hp = 51;
             s.at(200, 0);
         },
         {},
         kPass,
         attackMove,
         "held= typed=dra draws=1 ret=1"},
        {"a trigger whose action the sprite lacks types nothing",
         [](AiScene& s) {
             // The target is in the middle of the usual reach, so only the missing action can be
             // the reason that no keys are typed.
             giveMoves(s, {trigger("dja", "dja", 7)});
             s.at(200, 0);
         },
         {},
         kPass,
         attackMove,
         "held= typed= draws=1 ret=0"},
        {"the draw picks the trigger",
         [](AiScene& s) {
             // With two triggers, a draw of 0.6 gives 0.6 x 2 = 1.2 and so index 1, the second
             // one. The first would type nothing because the sprite lacks its action.
             giveMoves(s, {trigger("dja", "dja", 7), trigger("uja", "uja", 6)});
             s.at(200, 0);
         },
         {0.6},
         kPass,
         attackMove,
         "held= typed=uja draws=1 ret=1"},
    });
}

TEST_F(AiStepTest, HealingMoves) {
    // Attack 6 has the reach of an ordinary attack, so this trigger can serve in two ways: as
    // healing when HP is low, and otherwise as an attack on a target in reach.
    const auto selfHeal = [](AiScene& s) { giveMoves(s, {trigger("gua", "gua", 6, 5, 0, -30)}); };
    const auto friendHeal = [](AiScene& s) { giveMoves(s, {trigger("gda", "gda", 8, 0, 0, 50)}); };
    runTable({
        {"self-healing below 30 % of HP, facing left too: the right-facing keys",
         [selfHeal](AiScene& s) {
             selfHeal(s);
             // With 29 of 100 HP the threshold is passed, and the reach no longer matters: the
             // target is 900 away.
             s.me->hp = 29;
             s.me->facing = 1;
             s.at(900, 0);
         },
         {},
         kPass,
         attackMove,
         "held= typed=gua draws=1 ret=1"},
        {"at 30 % with the target out of its reach: nothing",
         [selfHeal](AiScene& s) {
             selfHeal(s);
             // Exactly 30 is not below the threshold. The trigger is then judged as an attack, and
             // 900 is far outside its reach.
             s.me->hp = 30;
             s.at(900, 0);
         },
         {},
         kPass,
         attackMove,
         "held= typed= draws=1 ret=0"},
        {"while a potion heals: only the reach test counts",
         [selfHeal](AiScene& s) {
             selfHeal(s);
             s.me->hp = 10;
             // The HP of 10 would call for healing, but the potion already under way rules that
             // out. What remains is the reach test, and it fails at 900.
             s.me->hp_add = 5;
             s.at(900, 0);
         },
         {},
         kPass,
         attackMove,
         "held= typed= draws=1 ret=0"},
        {"healthy with the target in the right-facing reach: used as an attack",
         [selfHeal](AiScene& s) {
             selfHeal(s);
             // The character faces left, yet a target at 200 to the right is in reach: a
             // self-healing trigger uses the right-facing range whichever way the character faces.
             // A plain attack fails in the same position.
             s.me->facing = 1;
             s.at(200, 0);
         },
         {},
         kPass,
         attackMove,
         "held= typed=gua draws=1 ret=1"},
        {"self-healing has its MP cost",
         [selfHeal](AiScene& s) {
             selfHeal(s);
             // One short of the cost of 5, so even 10 HP does not get the move typed.
             s.me->mp = 4;
             s.me->hp = 10;
         },
         {},
         kPass,
         attackMove,
         "held= typed= draws=1 ret=0"},
        {"a hurt friend in reach is healed",
         [friendHeal](AiScene& s) {
             friendHeal(s);
             // One inside both bounds, 300 across and 100 deep, and one below the threshold of 50.
             friendAt(s, 299, -99, 49);
         },
         {},
         kPass,
         attackMove,
         "held= typed=gda draws=1 ret=1"},
        {"healing oneself does not count as a move",
         [friendHeal](AiScene& s) {
             friendHeal(s);
             // The keys are typed although ret=0, so a caller must not take 0 to mean that nothing
             // was typed.
             s.me->hp = 49;
             s.me->facing = 1;
         },
         {},
         kPass,
         attackMove,
         "held= typed=gda draws=1 ret=0"},
        {"healing one's commander neither",
         [friendHeal](AiScene& s) {
             friendHeal(s);
             // The scene's target doubles as the commander here. At 49 HP it is healed, again with
             // keys typed and ret=0.
             s.me->commanderObj = s.foe;
             s.foe->hp = 49;
         },
         {},
         kPass,
         attackMove,
         "held= typed=gda draws=1 ret=0"},
        {"a friend at the edge of the reach is not",
         [friendHeal](AiScene& s) {
             friendHeal(s);
             // The HP is low enough, so only the distance can fail: 300 is the bound itself and no
             // longer within it.
             friendAt(s, 300, 0, 10);
         },
         {},
         kPass,
         attackMove,
         "held= typed= draws=1 ret=0"},
        {"a friend healed by a potion is not",
         [friendHeal](AiScene& s) {
             friendHeal(s);
             // Changed through the returned reference. Close by and at 10 HP the friend would be
             // healed but for the running potion.
             friendAt(s, 10, 0, 10).hp_add = 3;
         },
         {},
         kPass,
         attackMove,
         "held= typed= draws=1 ret=0"},
        {"a dead friend is not",
         [friendHeal](AiScene& s) {
             friendHeal(s);
             // Zero HP is below the threshold too, so the dead have to be ruled out separately.
             friendAt(s, 10, 0, 0);
         },
         {},
         kPass,
         attackMove,
         "held= typed= draws=1 ret=0"},
        {"an enemy is not",
         [friendHeal](AiScene& s) {
             friendHeal(s);
             // The helper puts the new character in the healer's own team, so the team is changed
             // afterwards. Everything else would qualify it for healing.
             friendAt(s, 10, 0, 10).team = 2;
         },
         {},
         kPass,
         attackMove,
         "held= typed= draws=1 ret=0"},
        {"a friend-healing trigger whose action is missing has no reach: nothing",
         [](AiScene& s) {
             // Without the action there are no distances to compare with, so a friend 10 away at
             // 10 HP is still not healed.
             giveMoves(s, {trigger("gda", "gda", 7, 0, 0, 50)});
             friendAt(s, 10, 0, 10);
         },
         {},
         kPass,
         attackMove,
         "held= typed= draws=1 ret=0"},
    });
}

TEST_F(AiStepTest, FriendHealingIsTriedOnceIn30Ticks) {
    // A table row would not do here, since the waiting time has to survive from one step to the
    // next. One scene is therefore used for all three steps.
    AiScene s;
    setDraws({}, kPass);
    giveMoves(s, {trigger("gda", "gda", 8, 0, 0, 50)});
    ObjH& f = friendAt(s, 10, 0, 80);  // healthy: nothing to heal
    s.aim();
    EXPECT_EQ(runStep(s, attackMove), "held= typed= draws=1 ret=0");
    // The wait starts even though nobody needed healing: 1000 + 30 = 1030. A vain search uses up
    // the turn like a successful one.
    EXPECT_EQ(s.me->pollWait, 1030);
    f.hp = 10;
    // One tick before the wait is over. The friend now has 10 HP and is in reach, so only the wait
    // can hold the healing back.
    s.world.clock = 1029;
    EXPECT_EQ(runStep(s, attackMove), "held= typed= draws=1 ret=0");
    // The wait ends on this very tick, not after it. The keys are typed and the next wait runs to
    // 1030 + 30 = 1060.
    s.world.clock = 1030;
    EXPECT_EQ(runStep(s, attackMove), "held= typed=gda draws=1 ret=1");
    EXPECT_EQ(s.me->pollWait, 1060);
}

// A battle's worth of decisions over changing situations, played twice from the same random table:
// every step must type the same keys, hold the same directions and take the same draws.
std::vector<std::string> playSequence() {
    // All of these are global, so the first run would leave its mark on the second. Both seeds are
    // set before the table is generated, so that both runs get the same one.
    Data::Global::randomseed1 = 4242;
    Data::Global::randomseed2 = 777;
    Data::Global::GenerateRandomNumbers();
    Data::Global::rp = 123;
    AiScene s;
    giveMoves(s, {trigger("dra", "dla", 6), trigger("gua", "gua", 6, 0, 0, -30)});
    ObjH& m = s.ride();
    // Riding creates the mount and links it with the rider. The links are undone here because the
    // loop decides for each step whether the character rides.
    s.me->rid = nullptr;
    m.rod = nullptr;
    std::vector<std::string> log;
    for (int t = 0; t < 600; ++t) {
        // The periods used below, such as 5, 11, 13 and 17, differ so that the conditions keep
        // meeting in new combinations. Everything depends on t alone, so both runs see the same
        // situations.
        s.world.clock = 1000 + t * 7;
        s.me->facing = (t / 5) % 2;
        s.me->ai = t % 11 == 0 ? C::_run : C::_stand;
        s.me->rid = t % 13 < 4 ? &m : nullptr;
        m.ai = t % 3 == 0 ? C::_run : C::_walk;
        m.obsx = t % 17 == 0 ? 1 : 0;
        s.me->rn = t % 2 == 1;
        s.me->withFriend = t % 7 == 0;
        // The HP runs from 20 to 99, so for ten steps in every eighty it is below the 30 % at
        // which the second trigger heals.
        s.me->hp = 20 + t % 80;
        // Clears the guard before each decision, so that one held earlier does not suppress later
        // attacks.
        s.me->keyP = 0;
        s.foe->ati = t % 9 == 0 ? C::_hurt : C::_basic;
        s.foe->facing = (t / 3) % 2;
        // The offsets range from -1400 to 1399 across and from -350 to 349 in depth. For t = 1
        // they are 137 - 1400 = -1263 and 53 - 350 = -297.
        s.at(((t * 137) % 2800) - 1400, ((t * 53) % 700) - 350);
        s.me->tg = s.foe;
        s.aim();
        ObjH::tgDash = t % 19 == 0;
        // Odd steps use the ranged pair and even steps the melee pair. Both choices follow the
        // same flag, so an approach is always joined with the attack of its own kind.
        const auto approach = s.me->rn ? &ObjH::AiApproachRange : &ObjH::AiApproachMelee;
        const auto attack = s.me->rn ? &ObjH::AiAttackRange : &ObjH::AiAttackMelee;
        log.push_back(runStep(s, [&](ObjH& h) {
            // The approach result decides whether the attack runs at all. The log line records
            // that choice and the flight flag beside the keys, so two runs that differ only there
            // are still told apart.
            const bool may = (h.*approach)();
            if (may) (h.*attack)();
            return std::string(may ? "atk" : "-") + " esc=" + (h.escTg ? "1" : "0");
        }));
    }
    return log;
}

TEST_F(AiStepTest, SameSituationsGiveTheSameKeysOnEveryRun) {
    const auto first = playSequence();
    const auto second = playSequence();
    // This has to stop the test on failure, because the loop below uses the first log's length to
    // index the second.
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t k = 0; k < first.size(); ++k) EXPECT_EQ(first[k], second[k]) << "decision " << k;
    // The sequence is not trivially empty: the steps typed, held and drew along the way.
    int typedSome = 0, heldSome = 0;
    for (const auto& line : first) {
        // The space after the equals sign shows that the field is empty, since the next field
        // follows directly. Lines without that pattern have at least one key in it.
        if (line.find("typed= ") == std::string::npos) ++typedSome;
        if (line.find("held= ") == std::string::npos) ++heldSome;
    }
    // Two runs that did nothing would also be equal. These lower bounds, out of 600 decisions,
    // make sure the comparison covers steps that really typed and held keys.
    EXPECT_GT(typedSome, 20);
    EXPECT_GT(heldSome, 100);
}

}  // namespace
}  // namespace battle_objects

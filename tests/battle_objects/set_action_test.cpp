// Action selection: the fallbacks and their debug-log lines, sounds, feet kept on the ground, and
// the landing damage of a thrown character.
#include "battle_objects/BattleFixture.h"

namespace battle_objects {
namespace {

// The wanted triple is what the object must hold after SetA, which differs from the asked triple
// whenever a fallback happens.
struct FallbackCase {
    const char* what;
    int agi, ati, ai;
    const char* wantLine;  // "" for none
    int wantAgi, wantAti, wantAi;
    int wantSounds;
};

// The rows share one object, so each starts from whatever action the row before left. A bad
// request does not keep that action: the refused ones end at group 0, type 0, number 0. A missing
// group, list or action falls back without a sound, while an action lacking a usable frame falls
// back with one.
TEST_F(BattleTest, SetAFallsBackWithOneLogLine) {
    SpriteBuilder b("brute");
    Frame& stand = b.frame(3);
    Frame& walk = b.frame(5);
    b.action(0, C::_basic, C::_stand, &stand, "stand");
    b.action(0, C::_basic, C::_walk, &walk, "walk");
    b.action(0, C::_basic, 2, nullptr, "frameless");
    Data::Action& badIndex = b.action(0, C::_basic, 3, &walk, "bad index");
    badIndex.frameIndex = -1;
    b.action(0, C::_hurt, 0, &walk, "hit");
    b.group(1);                    // a group without action lists
    // Slot 2 now exists but holds no group, unlike group 1, which exists but has no lists. The two
    // must log different lines.
    b.spt->actionGroup.resize(3);  // group 2 missing
    // Using number 4 leaves lower numbers of group 3 empty, which gives the hole that the request
    // for number 2 hits. It also makes group 3 the last one, so group 7 lies beyond the list.
    b.action(3, C::_basic, 4, &walk, "far");

    const FallbackCase cases[] = {
        {"the action asked for", 0, C::_basic, C::_walk, "", 0, 0, 1, 1},
        {"same action again", 0, C::_basic, C::_walk, "", 0, 0, 1, 1},
        {"group beyond the list", 7, 0, 0, "ag (7) undefined in spt brute.", 0, 0, 0, 0},
        {"negative group", -1, 0, 0, "ag (-1) undefined in spt brute.", 0, 0, 0, 0},
        {"empty group slot", 2, 0, 0, "ag (2) undefined in spt brute.", 0, 0, 0, 0},
        {"group without lists", 1, 0, 0, "ag[1]'s aArray[0] is null in spt brute.", 0, 0, 0, 0},
        {"type beyond the lists", 0, 3, 0, "ag[0]'s aArray[3] is null in spt brute.", 0, 0, 0, 0},
        {"number beyond the list", 0, C::_hurt, 33, "ag[0]'s aArray[1]'s a[33] is null in spt brute.", 0, 0,
         0, 0},
        {"hole in the list", 3, 0, 2, "ag[3]'s aArray[0]'s a[2] is null in spt brute.", 0, 0, 0, 0},
        {"action without a frame", 0, 0, 2, "ag[0]'s aArray[0]'s a[2]'s f is null in spt brute.", 0, 0, 0, 1},
        {"frame index -1", 0, 0, 3, "ag[0]'s aArray[0]'s a[3]'s fi is -1 in spt brute.", 0, 0, 0, 1},
    };
    Obj& o = world.NewObj("o", b.spt);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both fields get values SetA must overwrite, so the 0 and -1 checked below prove a reset
        // on the fallback paths as well as on the normal one.
        o.dur = 9;
        o.stunAi = 4;
        // Without clearing, sounds of earlier rows would add up and wantSounds could not be a
        // count per call.
        world.sfxQueue.clear();
        rt::Log::Capture log;
        o.SetA(c.agi, c.ati, c.ai);
        const auto lines = log.lines();
        // An empty string starts with its terminator, so this is false for the rows that must log
        // nothing.
        if (*c.wantLine) {
            // This has to be fatal, because the next line indexes the first entry.
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0], c.wantLine);
        } else {
            EXPECT_TRUE(lines.empty());
        }
        EXPECT_EQ(o.agi, c.wantAgi);
        EXPECT_EQ(o.ati, c.wantAti);
        EXPECT_EQ(o.ai, c.wantAi);
        EXPECT_EQ(o.dur, 0);
        EXPECT_EQ(o.stunAi, -1);
        ASSERT_NE(o.f, nullptr);
        // Frame, frame index and group pointer must all describe the action finally chosen, not
        // the one asked for. After asking for group 7, for example, ag has to point at group 0.
        EXPECT_EQ(o.f, o.a->frame);
        EXPECT_EQ(o.fi, o.f->index);
        EXPECT_EQ(o.ag, b.spt->actionGroup[static_cast<std::size_t>(o.agi)].get());
        EXPECT_EQ(static_cast<int>(world.sfxQueue.size()), c.wantSounds);
    }
}

// Being quiet changes the loud flag of a queued sound but does not drop it. Repeating the current
// action still queues its sound, so two calls give two entries.
TEST_F(BattleTest, SetAQueuesTheFrameSoundAtTheObjectSofterWhenQuiet) {
    Obj& o = world.NewObj("o", standardSprite());
    o.ix = 10;
    o.iy = -4;
    o.iz = 300;
    o.SetA(0, 0, C::_stand);
    o.quiet = true;
    o.SetA(0, 0, C::_stand);
    ASSERT_EQ(world.sfxQueue.size(), 2u);
    EXPECT_EQ(world.sfxQueue[0].id, 3);
    EXPECT_EQ(world.sfxQueue[0].x, 10);
    EXPECT_EQ(world.sfxQueue[0].y, -4);
    EXPECT_EQ(world.sfxQueue[0].z, 300);
    EXPECT_TRUE(world.sfxQueue[0].loud);
    EXPECT_FALSE(world.sfxQueue[1].loud);
    // The switch stops new entries only; the two already queued stay, so the size remains 2.
    Data::G::sfx_on = false;
    o.SetA(0, 0, C::_stand);
    EXPECT_EQ(world.sfxQueue.size(), 2u);
}

// Smaller y is higher, and an airborne frame has its feet at y + footY. Going from grounded to
// airborne subtracts 40 and the way back adds 40, with the result held so that the feet never end
// below landY.
TEST_F(BattleTest, SetAKeepsTheFeetOnTheGround) {
    struct Step {
        int ai;
        double yBefore;
        int landY;
        double wantY;
    };
    // jump's frame is airborne with footY 40; stand and walk are grounded.
    const Step steps[] = {
        {C::_jump, 0, 0, -40},                                // grounded -> airborne: y rises by footY
        {C::_stand, -40, 0, 0},                               // airborne -> grounded: back to the feet
        {C::_jump, 0, 0, -40},       {C::_stand, -10, 0, 0},  // clamped to landY
        {C::_walk, -25, 0, -25},                              // same kind: unchanged
        {C::_jump, -100, 0, -140},                            // in the air stays in the air
        {C::_jump, -20, 0, -40},      // airborne to airborne, feet below ground: lifted
        {C::_stand, -300, 50, -260},  // landing above the ground keeps the height
        {C::_jump, 60, 50, 10},       // lift clamp against landY - footY
    };
    Obj& o = world.NewObj("o", standardSprite());
    // The first row expects a grounded start. Every later row takes its starting kind from the
    // action of the row before, so reordering rows changes what they test.
    o.SetA(0, 0, C::_stand);
    for (const auto& st : steps) {
        // Only the action carries over between rows; height and ground are set afresh. Landing
        // from -10 gives -10 + 40 = 30, which is below ground 0 and becomes 0. Landing from -300
        // gives -260, which is above ground 50 and stays.
        o.y = st.yBefore;
        o.landY = st.landY;
        o.SetA(0, 0, st.ai);
        EXPECT_DOUBLE_EQ(o.y, st.wantY) << "to " << st.ai << " from y " << st.yBefore;
    }
}

// One landing: the strengths and actions going in, then the hit points and whether the victim's
// attacks are its own again.
struct ThrowCase {
    const char* what;
    double throwerStr, victimStr;
    int fromAti;
    int toAti, toAi;
    int fire;
    bool battle;
    double hpBefore;
    double wantHp;
    bool wantOwnAttacks;
};

// Even strengths cost 30 hit points, and the strength factor multiplies that: 2.25 gives 67.5. Hit
// points stop at 0, so a victim with 25 ends at 0 and not at -5.
TEST_F(BattleTest, AThrownCharacterTakesLandingDamageOnce) {
    Data::Global::atk_catcheeThrown = 6;
    const ThrowCase cases[] = {
        {"strong thrower: 2 + 2 x 0.125", 4, 1, C::_hurt, C::_hurt, C::_lie, 0, false, 500, 500 - 67.5, true},
        {"very strong thrower reaches 3", 10, 1, C::_hurt, C::_hurt, C::_lie, 0, false, 500, 500 - 90, true},
        {"5 is 3 + 2 / 100", 26, 1, C::_hurt, C::_hurt, C::_lie, 0, false, 500, 500 - 30 * 3.02, true},
        {"weak thrower: 0.5 + 0.3 / -10", 0.2, 1, C::_hurt, C::_hurt, C::_lie, 0, false, 500, 500 - 30 * 0.47,
         true},
        {"even strengths, lie number of another type", 1, 1, C::_basic, C::_basic, C::_lie, 0, false, 500,
         470, true},
        {"battle levels scale it", 1, 1, C::_hurt, C::_hurt, C::_lie, 0, true, 500, 500 - 30 * 2 / 4.0, true},
        {"hurt to hurt keeps the thrower", 4, 1, C::_hurt, C::_hurt, C::_hit1, 0, false, 500, 500, false},
        {"to a non-hurt action: no damage", 4, 1, C::_hurt, C::_basic, C::_stand, 0, false, 500, 500, true},
        {"burning keeps the thrower", 4, 1, C::_hurt, C::_hurt, C::_lie, 2, false, 500, 500 - 67.5, false},
        {"landing kills", 1, 1, C::_hurt, C::_hurt, C::_lie, 0, false, 25, 0, true},
        {"already dead: no damage", 1, 1, C::_hurt, C::_hurt, C::_lie, 0, false, 0, 0, true},
    };
    auto s = standardSprite();
    s->action[4]->frame = s->frame[3].get();  // lie
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Data::Global::battleMode = c.battle;
        // The table counts only in battle mode. There the damage is multiplied by entry 1 and
        // divided by entry 2: 30 * 2 / 4 = 15, leaving 485.
        world.bt_atk_def = {1, 2, 4};
        Obj& thrower = world.NewObj("t", s, "t", 1);
        Obj& victim = world.NewObj("v", s, "v", 2);
        thrower.str = c.throwerStr;
        thrower.bt_team = 1;
        victim.str = c.victimStr;
        victim.bt_team = 2;
        // The starting action is set while the victim still owns its attacks, so this call cannot
        // itself count as the landing.
        victim.SetA(0, c.fromAti, c.fromAti == C::_hurt ? C::_hit1 : C::_stand);
        // These writes make up the thrown state: the thrower owns the victim's attack, and ref 6
        // matches atk_catcheeThrown.
        victim.aOwner = &thrower;
        victim.aTeam = 1;
        victim.useAb = true;
        victim.ab->ref = 6;
        victim.fire = c.fire;
        victim.hp = c.hpBefore;
        victim.SetA(0, c.toAti, c.toAi);
        EXPECT_NEAR(victim.hp, c.wantHp, 1e-9);
        // Owner, team and useAb must change together. They stay with the thrower when the victim
        // goes on to another hurt action that is not lying, or when it burns.
        EXPECT_EQ(victim.aOwner == &victim, c.wantOwnAttacks);
        EXPECT_EQ(victim.aTeam == 2, c.wantOwnAttacks);
        EXPECT_EQ(!victim.useAb, c.wantOwnAttacks);
        // Once its attacks are its own again a second landing does nothing.
        const double hp = victim.hp;
        victim.SetA(0, C::_hurt, C::_lie);
        // Where the thrower still owns the attack, a further landing may hurt again, so those rows
        // are not compared.
        if (c.wantOwnAttacks) {
            EXPECT_EQ(victim.hp, hp);
        }
    }
}

TEST_F(BattleTest, OnlyTheThrowAttackHurtsOnLanding) {
    Data::Global::atk_catcheeThrown = 6;
    auto s = standardSprite();
    Obj& thrower = world.NewObj("t", s, "t", 1);
    Obj& victim = world.NewObj("v", s, "v", 2);
    victim.SetA(0, C::_hurt, C::_hit1);
    victim.aOwner = &thrower;
    victim.aTeam = 1;
    // The ref differs from the 6 set above, so the landing costs nothing. It still ends the
    // thrower's ownership, as the last check shows.
    victim.ab->ref = 2;  // another attack
    victim.hp = 100;
    victim.SetA(0, C::_hurt, C::_lie);
    EXPECT_EQ(victim.hp, 100);
    EXPECT_EQ(victim.aOwner, &victim);
}

}  // namespace
}  // namespace battle_objects

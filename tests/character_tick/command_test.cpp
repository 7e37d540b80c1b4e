// A player hero's army commands, the handler step, the dizzy counter and the turn rule.
#include <functional>

#include "TickFixture.h"
#include "rt/system/Log.h"

namespace character_tick {
namespace {

// Supplies a small sprite and uses it to test four steps of a character's tick: army commands, the
// handler call, the dizzy counter and turning. Each row builds a new character, writes its input
// and counters straight into the fields, runs one tick and compares the fields afterwards. All
// actions share one frame of duration 50, and action 41 has no handler, so changes seen there come
// from the tick itself. The rows of a test share one world, so characters of earlier rows stay in
// its lists.
std::shared_ptr<Spt> commandSprite() {
    SpriteBuilder b;
    Frame& st = b.frame();
    st.duration = 50;
    b.action(0, C::_basic, C::_stand, &st, "stand");
    b.action(0, C::_basic, C::_walk, &st, "walk");
    b.action(0, C::_hurt, C::_dizzy, &st, "dizzy");
    b.action(0, C::_attack, 30, &st, "no handler");
    // A whole action type without handlers, unlike the attack above, where the type is known and
    // only number 30 is not.
    b.action(0, 4, 0, &st, "no handler row");
    b.action(0, C::_basic, 41, &st, "idle");  // no handler: nothing but the tick's own steps
    Action& fixed = b.action(0, C::_basic, 40, &st, "fixed");
    fixed.allowTurnFace = false;
    return b.spt;
}

TEST_F(TickTest, ArmyCommandTable) {
    struct Case {
        const char* name;
        // commanding is 0 with the mode closed, 1 while it waits for an order, 2 for come, 3 for
        // move freely, 5 for stay on the left and 6 for stay on the right.
        int commanding, counter;
        const char* key;
        bool left, right;
        // The count drops by one in a tick without a command, 200 to 199, and in closed mode even
        // below zero, 0 to -1. Going from 1 to 0 puts commanding back to 0. Opening the mode
        // leaves 394 and an order 44, so an order's label is gone far sooner than an open mode.
        int wantCommanding, wantCounter;
        int wantSound;  // queued at the hero, -1 none
        bool bubble;    // the closing sound (played at once, not queued)
    };
    const Case cases[] = {
        {"c opens the mode", 0, 0, "c", false, false, 1, 394, G::sfxCancel, false},
        {"c reopens the mode over an order's label", 2, 30, "c", false, false, 1, 394, G::sfxCancel, false},
        {"c closes an open mode", 1, 200, "c", false, false, 0, -1, -1, true},
        {"down calls the soldiers", 1, 200, "d", false, false, 2, 44, G::sfxCommand_Come, false},
        {"up lets them move freely", 1, 200, "u", false, false, 3, 44, G::sfxCommand_Move, false},
        {"left with left held", 1, 200, "l", true, false, 5, 44, G::sfxCommand_Stay, false},
        {"r with left held still sends them left", 1, 200, "r", true, false, 5, 44, G::sfxCommand_Stay,
         false},
        {"right with right held", 1, 200, "r", false, true, 6, 44, G::sfxCommand_Stay, false},
        {"a side with no side held", 1, 200, "l", false, false, 1, 199, -1, false},
        {"another key", 1, 200, "a", false, false, 1, 199, -1, false},
        {"an order is refused while the mode is closed", 0, 0, "d", false, false, 0, -1, -1, false},
        {"the open mode closes itself", 1, 1, "", false, false, 0, 0, -1, false},
        {"an order's label runs out", 3, 1, "", false, false, 0, 0, -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ObjH& h = character(commandSprite(), 0, 0);
        h.commanding = c.commanding;
        h.commandcounter = c.counter;
        // Ten characters with the newest last; an empty key leaves a dash, which stands for no
        // key.
        h.keyS_r = std::string("---------") + (*c.key ? c.key : "-");
        h.keyL[9] = world.clock;
        // Only the raw history is written here, so the flag is raised for Run to take the key from
        // it; keyP_changed does the same for the held directions.
        h.keyS_changed = true;
        // The held side, not the letter, decides where the soldiers stay: the row with r pressed
        // and left held ends in 5.
        h.keyP = (c.left ? C::_kL : 0) | (c.right ? C::_kR : 0);
        h.keyP_changed = true;
        // The rows share the world's queue, and a sound left by an earlier row would spoil the
        // count of exactly one.
        world.sfxQueue.clear();
        h.Run();
        EXPECT_EQ(h.commanding, c.wantCommanding);
        EXPECT_EQ(h.commandcounter, c.wantCounter);
        const std::vector<int> played = sounds();
        const bool queued = c.wantSound >= 0;
        EXPECT_EQ(std::count(played.begin(), played.end(), c.wantSound), queued ? 1 : 0);
        if (c.wantCommanding >= 2 && c.commanding == 1) {
            EXPECT_EQ(h.keyS1, "-");  // an order eats its key
        }
    }
}

TEST_F(TickTest, ComputerHeroesAndMountsGiveNoOrders) {
    // First a computer hero, then a mount with a player's con, so that each of the two conditions
    // is tested by itself.
    for (const bool mount : {false, true}) {
        ObjH& h = character(commandSprite(), 0, mount ? 0 : -1);
        if (mount) h.type = Spt::HORSE;
        h.commanding = 1;
        h.commandcounter = 200;
        // In a player hero's open mode this key would call the soldiers. Here even the count stays
        // at 200, so the command step is passed over as a whole rather than merely refusing the
        // order.
        h.keyS1 = "d";
        h.keyL[9] = world.clock;
        h.Run();
        EXPECT_EQ(h.commanding, 1) << mount;
        EXPECT_EQ(h.commandcounter, 200) << mount;
    }
}

TEST_F(TickTest, TheHandlerStepLogsAMissingHandlerAndGoesOn) {
    struct Case {
        int ati, ai;
        const char* line;
    };
    const Case cases[] = {
        {C::_attack, 30, "43541- Function 30 of 2 undefined!"},
        {4, 0, "48534- Function of 4 undefined!"},
    };
    for (const auto& c : cases) {
        ObjH& h = character(commandSprite(), 1, -1);
        h.SetA(0, c.ati, c.ai);
        // The capture has to exist before the tick, or the logged line would be missed.
        rt::Log::Capture log;
        tick(h);
        EXPECT_TRUE(log.contains(c.line)) << c.line;
        EXPECT_EQ(h.dur, 1);  // the frame still advances
    }
}

TEST_F(TickTest, DizzyCounterTable) {
    struct Case {
        const char* name;
        // A positive value runs down by one per tick, 5 to 4. A negative one is a debt that is
        // worked off only in the dizzy action: at -20 a standing character first enters that
        // action with the debt unchanged, and a tick spent in it then climbs to -19.
        int dizzy;
        int ati, ai;
        double vy;
        int wantDizzy;
        const char* wantAction;
    };
    const Case cases[] = {
        {"counts down", 5, C::_basic, C::_stand, 0, 4, "stand"},
        {"a debt starts the dizzy action on the ground", -20, C::_basic, C::_stand, 0, -20, "dizzy"},
        {"in the air it waits", -20, C::_basic, C::_stand, 3, -20, "stand"},
        {"in another action it waits", -20, C::_attack, 30, 0, -20, "no handler"},
        {"climbs back while dizzy", -20, C::_hurt, C::_dizzy, 0, -19, "dizzy"},
        {"0 stays", 0, C::_basic, C::_stand, 0, 0, "stand"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ObjH& h = character(commandSprite(), 1, -1);
        h.SetA(0, c.ati, c.ai);
        h.dizzy = c.dizzy;
        h.vy = c.vy;
        h.stun = 0;
        if (c.vy != 0) {
            // Negative y is above the ground, so the row with vertical speed also starts at a
            // height and not on the floor.
            h.y = -300;  // in the air
        }
        h.Run();
        EXPECT_EQ(h.dizzy, c.wantDizzy);
        EXPECT_EQ(h.a->name, c.wantAction);
    }
}

TEST_F(TickTest, TurnRuleTable) {
    struct Case {
        const char* name;
        bool mount;
        int facing;
        bool left, right;
        int action;   // basic action number of the character
        int riderAi;  // -1: no rider
        // ridTurnC counts the ticks in which a mount is pushed against its facing, and the mount
        // does not turn meanwhile: 4 becomes 5. A forward push or a running rider resets it to 0,
        // and an action that forbids turning leaves it as it was.
        int turnCountBefore;
        int wantFacing, wantTurnCount;
    };
    const int idle = 41, fixed = 40;
    const Case cases[] = {
        {"right held faces right", false, 1, false, true, idle, -1, 0, 0, 0},
        {"left held faces left", false, 0, true, false, idle, -1, 0, 1, 0},
        {"nothing held keeps the facing", false, 1, false, false, idle, -1, 0, 1, 0},
        {"an action without turning keeps it", false, 1, false, true, fixed, -1, 0, 1, 0},
        {"a mount pushed backwards counts", true, 0, true, false, idle, -1, 4, 0, 5},
        {"a mount under a walking rider counts", true, 0, true, false, idle, C::_walk, 2, 0, 3},
        {"a mount under a guarding rider counts", true, 0, true, false, idle, C::_basic_guard, 2, 0, 3},
        {"a mount under a running rider does not", true, 0, true, false, idle, C::_run, 2, 0, 0},
        {"a mount pushed forwards does not", true, 0, false, true, idle, -1, 2, 0, 0},
        {"a mount in an action without turning keeps its count", true, 0, true, false, fixed, -1, 2, 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ObjH& h = character(commandSprite(), 1, -1);
        h.SetA(0, C::_basic, c.action);
        h.wasHorse = c.mount;
        h.facing = c.facing;
        h.facingb4 = c.facing;
        h.pL = c.left;
        h.pR = c.right;
        h.ridTurnC = c.turnCountBefore;
        if (c.riderAi >= 0) {
            // A mount takes its rider's direction keys.
            ObjH& rider = character(commandSprite(), 1, -1);
            // Written directly rather than through SetA, since commandSprite builds no running or
            // guarding action; the rider itself is not run here and only lends its state to the
            // mount's tick.
            rider.ati = C::_basic;
            rider.ai = c.riderAi;
            rider.pL = c.left;
            rider.pR = c.right;
            h.rod = &rider;
            rider.rid = &h;
            h.type = Spt::HORSE;
        }
        h.Run();
        EXPECT_EQ(h.facing, c.wantFacing);
        EXPECT_EQ(h.ridTurnC, c.wantTurnCount);
    }
}

}  // namespace
}  // namespace character_tick

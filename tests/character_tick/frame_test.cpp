// The frame advance: frame timing, sounds, self-looping, chaining to the next action and the
// fallbacks after an action's last frame; a frame the sprite lacks.
#include <functional>

#include "TickFixture.h"
#include "rt/system/Log.h"

namespace character_tick {
namespace {

// Frames 0..2 make a self-looping action (durations 0, 3, 1; sounds -1, 7, 8). The character is
// stunned-free, on the ground, with no handler (custom type 3 is left for chaining cases).
struct Timing {
    SpriteBuilder b;
    Action* loop;
    Timing() {
        Frame& f0 = b.frame(-1);
        Frame& f1 = b.frame(7);
        Frame& f2 = b.frame(8);
        f0.duration = 0;
        f1.duration = 3;
        f2.duration = 1;
        f2.last = true;
        loop = &b.action(0, C::_basic, C::_stand, &f0, "loop");
    }
};

TEST_F(TickTest, FrameTimingTable) {
    Timing t;
    ObjH& h = character(t.b.spt, 1, -1);
    h.SetA(0, C::_basic, C::_stand);
    world.sfxQueue.clear();
    struct Row {
        int fi, dur;
        int sound;  // queued in this tick, -1 none
    };
    // A frame of duration D is current for D + 1 ticks; the loop restarts without the first frame's
    // sound (it has none here anyway) and the middle frame's sound plays each time it is entered.
    const std::vector<Row> want = {
        {1, 0, 7},  {1, 1, -1}, {1, 2, -1}, {1, 3, -1}, {2, 0, 8},
        {2, 1, -1}, {0, 0, -1}, {1, 0, 7},  {1, 1, -1},
    };
    for (std::size_t k = 0; k < want.size(); ++k) {
        SCOPED_TRACE("tick " + std::to_string(k + 1));
        world.sfxQueue.clear();
        tick(h);
        EXPECT_EQ(h.fi, want[k].fi);
        EXPECT_EQ(h.dur, want[k].dur);
        const std::vector<int> played = sounds();
        EXPECT_EQ(played, want[k].sound < 0 ? std::vector<int>{} : std::vector<int>{want[k].sound});
    }
}

TEST_F(TickTest, FrameSoundsOfQuietCharactersAreQueuedFar) {
    Timing t;
    ObjH& h = character(t.b.spt, 1, -1);
    h.quiet = true;
    world.sfxQueue.clear();
    tick(h);
    ASSERT_EQ(world.sfxQueue.size(), 1u);
    EXPECT_FALSE(world.sfxQueue.front().loud);
}

TEST_F(TickTest, AMissingNextFrameKeepsTheCurrentOneWithADebugLine) {
    SpriteBuilder b("broken");
    Frame& only = b.frame();
    only.last = false;  // claims a next frame that the sprite does not have
    b.action(0, C::_basic, C::_stand, &only, "stand");
    ObjH& h = character(b.spt, 1, -1);
    for (int k = 0; k < 3; ++k) {
        rt::Log::Capture log;
        tick(h);
        EXPECT_EQ(log.lines(), std::vector<std::string>{"Frame not defined [1] in spt broken"});
        EXPECT_EQ(h.f, &only);
        EXPECT_EQ(h.fi, 0);
        EXPECT_EQ(h.dur, 0);
    }
}

// Chaining after the last frame. Group 0 has stand, jump, catching stance, a custom action and an
// attack; group 2 (catching) has its own stand and jump; group 4 (riding) a stand and a catching
// stance; group 3 (heavy item) a stand; group 5 only a custom action and nothing to fall back to.
struct Chain {
    SpriteBuilder b;
    Frame* last;
    Action* custom;
    Action* attack;
    Chain(bool catchGroup = true) {
        last = &b.frame();
        last->last = true;
        auto act = [this](int g, int t, int n, const char* name, bool loop = false) -> Action& {
            Action& a = b.action(g, t, n, last, name);
            a.selfLoop = loop;
            return a;
        };
        act(0, C::_basic, C::_stand, "stand", true);
        act(0, C::_basic, C::_jump, "jump", true);
        act(0, C::_basic, 12, "twelve", true);
        custom = &act(0, C::_custom, 0, "custom");
        attack = &act(0, C::_attack, 30, "attack");
        if (catchGroup) {
            act(C::_cat, C::_basic, C::_stand, "cat_stand", true);
            act(C::_cat, C::_basic, C::_jump, "cat_jump", true);
            act(C::_cat, C::_attack, 30, "cat_attack");
        }
        act(C::_hea, C::_basic, C::_stand, "hea_stand", true);
        act(C::_hea, C::_attack, 30, "hea_attack");
        act(C::_rid, C::_basic, C::_stand, "rid_stand", true);
        act(C::_rid, C::_basic, C::_basic_catch, "rid_catch", true);
        act(C::_rid, C::_attack, 30, "rid_attack");
        act(5, C::_custom, 0, "lonely custom");
    }
};

TEST_F(TickTest, ChainingAfterTheLastFrameTable) {
    struct Case {
        const char* name;
        int agi, ati, ai;
        bool air, holdsVictim, catchGroup;
        std::function<void(Chain&)> setup;
        const char* want;
    };
    const std::vector<Case> cases = {
        {"custom with a next action", 0, C::_custom, 0, false, false, true,
         [](Chain& c) { c.custom->nextAgi = 0, c.custom->nextAti = C::_basic, c.custom->nextAi = 12; },
         "twelve"},
        {"custom chaining into the catching group without a victim", 0, C::_custom, 0, false, false, true,
         [](Chain& c) { c.custom->nextAgi = C::_cat, c.custom->nextAti = C::_basic, c.custom->nextAi = 12; },
         "twelve"},
        {"custom chaining into the catching group with a victim", 0, C::_custom, 0, false, true, true,
         [](Chain& c) {
             c.custom->nextAgi = C::_cat, c.custom->nextAti = C::_basic, c.custom->nextAi = C::_jump;
         },
         "cat_jump"},
        {"custom ending on the ground", 0, C::_custom, 0, false, false, true, [](Chain&) {}, "stand"},
        {"custom ending in the air", 0, C::_custom, 0, true, false, true, [](Chain&) {}, "jump"},
        {"custom ending in the air in a group without jump or stand", 5, C::_custom, 0, true, false, true,
         [](Chain&) {}, "stand"},
        {"custom holding a victim: catching stance of the catching group", 0, C::_custom, 0, false, true,
         true, [](Chain&) {}, "cat_stand"},
        {"attack with a next action", 0, C::_attack, 30, false, false, true,
         [](Chain& c) { c.attack->nextAgi = 0, c.attack->nextAti = C::_basic, c.attack->nextAi = 12; },
         "twelve"},
        {"attack without a next action, on the ground", 0, C::_attack, 30, false, false, true, [](Chain&) {},
         "stand"},
        {"attack without a next action, in the air", 0, C::_attack, 30, true, false, true, [](Chain&) {},
         "jump"},
        {"catching group without a victim goes back to normal", C::_cat, C::_attack, 30, false, false, true,
         [](Chain&) {}, "stand"},
        {"heavy-item group without an item goes back to normal", C::_hea, C::_attack, 30, true, false, true,
         [](Chain&) {}, "jump"},
        {"holding a victim in the air: the catching jump", 0, C::_attack, 30, true, true, true, [](Chain&) {},
         "cat_jump"},
        {"holding a victim, even with a next action", 0, C::_attack, 30, false, true, true,
         [](Chain& c) { c.attack->nextAgi = 0, c.attack->nextAti = C::_basic, c.attack->nextAi = 12; },
         "cat_stand"},
        {"rider holding a victim: the riding catch", C::_rid, C::_attack, 30, false, true, true,
         [](Chain&) {}, "rid_catch"},
        {"holding a victim with no catching stance anywhere stays", 0, C::_attack, 30, false, true, false,
         [](Chain&) {}, "attack"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Chain chain(c.catchGroup);
        c.setup(chain);
        ObjH& h = character(chain.b.spt, 1, -1);
        ObjH& victim = character(chain.b.spt, 2, -1);
        h.SetA(c.agi, c.ati, c.ai);
        if (c.holdsVictim) {
            h.cat = &victim;
            victim.cau = &h;
        }
        if (c.air) {
            h.y = -200;
            h.vy = -1;
        }
        h.stunAi = -1;
        h.Run();
        ASSERT_NE(h.a, nullptr);
        EXPECT_EQ(h.a->name, c.want);
        EXPECT_EQ(h.dur, 0);
        EXPECT_NE(h.f, nullptr);
    }
}

}  // namespace
}  // namespace character_tick

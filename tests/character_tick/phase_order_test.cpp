// The character tick's entry, the order of its phases and the tests that let each one run.
#include <algorithm>
#include <functional>

#include "TickFixture.h"

namespace character_tick {
namespace {

// A sprite whose stand has an (empty) creation-point list and an (empty) key-trigger table, so every
// phase of the living branch has something to look at; action 5 is a combo's target.
struct FullSprite {
    SpriteBuilder b;
    Frame* stand;
    Frame* special;
    Action* standAct;
    FullSprite() {
        stand = &b.frame();
        // An empty list still counts as present, so the creation-point phase runs without creating
        // anything.
        stand->cre = std::vector<std::shared_ptr<Data::Pt>>{};
        special = &b.frame();
        // The action is kept so that tests can fill its trigger table or take it away.
        standAct = &b.action(0, C::_basic, C::_stand, stand, "stand");
        standAct->a_keyTgr = std::vector<std::shared_ptr<Data::A_KeyTgr>>{};
        b.action(0, C::_basic, C::_jump, &b.frame(-1, false), "jump");
        b.action(0, C::_basic, 5, special, "special");
        // Dizzy and special share a frame, so a test has to look at the action's type and index to
        // tell which of them started.
        b.action(0, C::_hurt, C::_dizzy, special, "dizzy");
    }
    // Adds a key combination that leads to basic action ai in the normal group. The second
    // attribute is the number of keys, so "a" passes 1. The trigger table must exist when this is
    // called, since it is dereferenced without a check.
    void addTrigger(const std::string& k, int ai) {
        auto t = std::make_shared<Data::A_KeyTgr>();
        t->SetAttributes(k, static_cast<int>(k.size()), ai, C::_basic, C::_nor, 0, 0, 0, false, false);
        standAct->a_keyTgr->push_back(t);
    }
};

// The longest trace of a living character. The break owner step appears only when brkOwn is set,
// which is why the shorter lists below lack it.
const Trace kFullLivingTick = {"control", "regeneration",    "queue reset", "key intake",    "link upkeep",
                               "physics", "creation points", "combos",      "army commands", "handler",
                               "dizzy",   "frame advance",   "break owner", "upkeep"};

TEST_F(TickTest, OneLivingTickRunsEveryPhaseInItsOrder) {
    FullSprite s;
    ObjH& h = character(s.b.spt);
    Obj& breaker = world.NewObj("breaker", nullptr);
    h.brkOwn = &breaker;
    EXPECT_EQ(traceOf(h), kFullLivingTick);
}

TEST_F(TickTest, EachLivingPhaseRunsOnlyWhenItsTestHolds) {
    struct Case {
        const char* name;
        std::function<void(ObjH&)> setup;
        Trace want;
    };
    // A stun of either kind removes everything from physics to the frame advance, while
    // regeneration, key intake and link upkeep go on.
    const Trace stillCharacter = {"control",    "regeneration", "queue reset",
                                  "key intake", "link upkeep",  "upkeep"};
    // Each row changes one condition of an otherwise complete tick, so a missing phase can be
    // traced to that condition. With dur at 1, for example, only the creation points disappear,
    // because they belong to a frame's first tick.
    const std::vector<Case> cases = {
        {"no HP left: no regeneration",
         [](ObjH& h) { h.hp = 0; },
         {"control", "queue reset", "key intake", "link upkeep", "physics", "creation points", "combos",
          "army commands", "handler", "dizzy", "frame advance", "upkeep"}},
        {"stunned", [](ObjH& h) { h.stun = 3; }, stillCharacter},
        {"self-stunned", [](ObjH& h) { h.selfStun = 1; }, stillCharacter},
        {"computer character: no army commands",
         [](ObjH& h) { h.con = -1; },
         {"control", "regeneration", "queue reset", "key intake", "link upkeep", "physics", "creation points",
          "combos", "handler", "dizzy", "frame advance", "upkeep"}},
        {"second tick of the frame: no creation points",
         [](ObjH& h) { h.dur = 1; },
         {"control", "regeneration", "queue reset", "key intake", "link upkeep", "physics", "combos",
          "army commands", "handler", "dizzy", "frame advance", "upkeep"}},
        {"action without a key-trigger table",
         [](ObjH& h) { h.a->a_keyTgr.reset(); },
         {"control", "regeneration", "queue reset", "key intake", "link upkeep", "physics", "creation points",
          "army commands", "handler", "dizzy", "frame advance", "upkeep"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new sprite per row keeps a change to its action or frames from reaching the next row.
        FullSprite s;
        ObjH& h = character(s.b.spt);
        c.setup(h);
        EXPECT_EQ(traceOf(h), c.want);
        s.standAct->a_keyTgr = std::vector<std::shared_ptr<Data::A_KeyTgr>>{};
    }
}

TEST_F(TickTest, HeldCharacterAndRiderSkipWhatTheyMust) {
    FullSprite s;
    ObjH& victim = character(s.b.spt);
    ObjH& catcher = character(s.b.spt);
    // The catcher still holds: its frame has a catch point and it is not in a basic action.
    SpriteBuilder cb;
    Frame& hold = cb.frame();
    hold.cat = std::make_shared<Data::Pt>();
    cb.action(0, C::_attack, 0, &hold, "grab");
    // The action has to be set again after binding, because the catcher was created with the other
    // sprite and the grab exists only in this one.
    catcher.Bind(cb.spt);
    catcher.SetA(0, C::_attack, 0);
    victim.cau = &catcher;
    catcher.cat = &victim;
    victim.brkOwn = &catcher;  // not released while held
    // Being held shortens the tick just as a stun does: the victim is not moved by physics and its
    // own action stands still.
    EXPECT_EQ(traceOf(victim),
              (Trace{"control", "regeneration", "queue reset", "key intake", "link upkeep", "upkeep"}));
    EXPECT_EQ(victim.brkOwn, &catcher);

    ObjH& rider = character(s.b.spt);
    ObjH& mount = character(s.b.spt);
    rider.rid = &mount;
    mount.rod = &rider;
    // This changes the frame for every character that uses the sprite, so it comes after the
    // victim's trace has been taken.
    s.stand->rid = std::make_shared<Data::Pt>();  // a riding pose
    const Trace t = traceOf(rider);
    // Riding removes physics but not the frame advance, so a rider's animation continues while it
    // is not moved by its own physics.
    EXPECT_EQ(std::count(t.begin(), t.end(), "physics"), 0);
    EXPECT_EQ(std::count(t.begin(), t.end(), "frame advance"), 1);
}

TEST_F(TickTest, AComboQueuedInTheTickStartsAtOnceAndSkipsCommandsAndHandler) {
    FullSprite s;
    s.addTrigger("a", 5);
    ObjH& h = character(s.b.spt, 0, -1);
    // Written straight into the one-key string, which the combo phase compares with the one-key
    // trigger added above.
    h.keyS1 = "a";
    EXPECT_EQ(traceOf(h),
              (Trace{"control", "regeneration", "queue reset", "key intake", "link upkeep", "physics",
                     "creation points", "combos", "dizzy", "frame advance", "upkeep"}));
    EXPECT_EQ(h.ai, 5);
    EXPECT_EQ(h.f, s.special);
    // A duration of 0 after the tick shows that the special action has only just begun, although
    // the frame advance ran after the combo was found.
    EXPECT_EQ(h.dur, 0);
}

TEST_F(TickTest, TheDizzyCounterStillReplacesAQueuedCombo) {
    FullSprite s;
    s.addTrigger("a", 5);
    ObjH& h = character(s.b.spt, 0, -1);
    h.keyS1 = "a";
    // The dizzy phase comes after the combos, so its action overwrites the one the combo has
    // queued. Swapping the two phases would let the combo win.
    h.dizzy = -10;
    h.Run();
    EXPECT_EQ(h.ati, C::_hurt);
    EXPECT_EQ(h.ai, C::_dizzy);
}

TEST_F(TickTest, FallenCharactersTakeTheRulesOfTheMatch) {
    struct Case {
        const char* name;
        bool vs, story, army;
        int team, con, dieCounter;
        bool clone;
        Trace want;
        // The counter after one tick shows who owns it: versus counts on from 151 to 152, story
        // enemies and army troops are reset to 0, and without rules it stays at 151.
        int wantDieCounter;
    };
    // The rows for the hero and the ally differ only in con, and only the player's character leads
    // to a take-over. A clone at 151 leaves without any bookkeeping, and so does a character
    // already past that tick.
    const std::vector<Case> cases = {
        {"versus, counting on", true, false, false, 1, -1, 160, false, {"leave obj"}, 161},
        {"versus, a clone at its defeat tick", true, false, false, 0, 0, 151, true, {"leave obj"}, 152},
        {"versus, the player's hero falls",
         true,
         false,
         false,
         0,
         0,
         151,
         false,
         {"defeat bookkeeping", "leave obj", "defeat line", "take-over", "team-mates"},
         152},
        {"versus, a computer ally falls",
         true,
         false,
         false,
         0,
         -1,
         151,
         false,
         {"defeat bookkeeping", "leave obj", "defeat line", "team-mates"},
         152},
        {"story, a computer enemy without a record",
         false,
         true,
         false,
         1,
         -1,
         151,
         false,
         {"defeat bookkeeping", "leave obj", "parking"},
         0},
        {"story, the player's hero",
         false,
         true,
         false,
         0,
         0,
         151,
         false,
         {"defeat bookkeeping", "leave obj", "story defeat"},
         152},
        {"army battle",
         false,
         false,
         true,
         1,
         -1,
         151,
         false,
         {"defeat bookkeeping", "leave obj", "troop check"},
         0},
        {"no rules set", false, false, false, 1, -1, 151, false, {"defeat bookkeeping", "leave obj"}, 151},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All three flags are written in every row, so no rule set remains active from the row
        // before.
        Global::vsMode = c.vs;
        Global::storyMode = c.story;
        Global::battleMode = c.army;
        SpriteBuilder b;
        b.action(0, C::_basic, C::_stand, &b.frame());
        ObjH& h = character(b.spt, c.team, c.con);
        ObjH& parent = character(b.spt);
        if (c.clone) h.cloneParent = &parent;
        h.dieCounter = c.dieCounter;
        // Taking the trace also runs the tick, so the checks below see the state after it.
        EXPECT_EQ(traceOf(h), c.want);
        EXPECT_EQ(h.dieCounter, c.wantDieCounter);
        EXPECT_FALSE(h.inObj);
        // The flag and the list must agree: a character with inObj cleared must not remain in the
        // world's live list.
        EXPECT_EQ(std::count(world.obj.begin(), world.obj.end(), &h), 0);
    }
}

TEST_F(TickTest, AFallenEnemyWithComputerBackupsStaysInTheLiveListUntilItsCountReaches185) {
    Global::vsMode = true;
    SpriteBuilder b;
    b.action(0, C::_basic, C::_stand, &b.frame());
    // The first two counts lie inside the waiting period, with 184 its last tick; at 185 the
    // character leaves.
    for (const int count : {151, 184, 185}) {
        // A backup waits each time (the defeat tick sends the first one in).
        ObjH& backup = character(b.spt, 1, -1);
        // Replaces the whole list, so exactly one backup waits whatever the previous round did
        // with its own.
        world.objComputerBackup.assign(1, &backup);
        ObjH& h = character(b.spt, 1, -1);
        h.dieCounter = count;
        h.Run();
        EXPECT_EQ(h.inObj, count < 185) << count;
    }
    world.objComputerBackup.clear();
}

TEST_F(TickTest, TheClosingOfAVersusDefeatWritesItsLineOnce) {
    Global::vsMode = true;
    SpriteBuilder b;
    b.action(0, C::_basic, C::_stand, &b.frame());
    ObjH& h = character(b.spt, 1, -1);
    h.dieCounter = 151;
    // The pending text is static and shared by all characters. If the closing did not empty it,
    // the next defeat would inherit this line.
    ObjH::temps = std::string("pending line");
    h.Run();
    // The defeat report starts its own line; the closing writes it and nothing is left pending.
    EXPECT_EQ(G::gameLogs.size(), 1u);
    EXPECT_FALSE(ObjH::temps.has_value());
}

TEST_F(TickTest, ACharacterWithoutAWorldIsLeftAlone) {
    SpriteBuilder b;
    b.action(0, C::_basic, C::_stand, &b.frame());
    // Built directly with a null world, unlike the characters that the fixture creates.
    Game::ObjH h("loose", nullptr);
    h.Bind(b.spt);
    h.SetA(0, 0, 0);
    h.x = 5;
    // With this speed a tick that reached the physics could move x away from 5, so an unchanged x
    // shows that the tick ended early.
    h.vx = 3;
    h.Run();
    EXPECT_EQ(h.x, 5);
    // No world looks after this object, so the test releases it itself.
    h.ReleaseAll();
}

TEST_F(TickTest, AReleasedWorldWithdrawsItsPublishedObjectList) {
    {
        // The inner scope ends this world's life before the check. Its destruction has to reset
        // the static wobj, which would otherwise still point to the destroyed list.
        World other;
        ObjH::wobj = &other.obj;
    }
    EXPECT_EQ(ObjH::wobj, nullptr);
}

}  // namespace
}  // namespace character_tick

// Key-trigger combos: which trigger fires on which key history, what it costs, and how the
// character faces afterwards.
#include <functional>

#include "Storys/StoryObj.h"
#include "TickFixture.h"

namespace character_tick {
namespace {

// Puts key triggers on a character's standing action, gives the character a key history or a held
// direction, runs one tick and compares the action it ends in. Trig is the short form of a
// trigger, filled by position in the tables, and ComboSprite turns each one into an A_KeyTgr in
// the same order, which matters because the first match wins. ComboTable also checks cost, facing
// and the consumed history, while the last test looks at the scan fields the tick leaves on the
// character.
struct Trig {
    std::string k;
    int kl, agi, ai, mp = 0, hp = 0;
    bool rkt = false, atf = false;
};

// Stand (group 0 and group 1) carries the triggers; group 0 has "special" (5) and "other" (6), the
// catching group "cat_special" (5). Frame 1 allows key triggers.
struct ComboSprite {
    SpriteBuilder b;
    Action* stand;
    Action* guardStand;
    // Both stands get the same frame and the same triggers, so a row can move the character to
    // group 1 and change nothing but the group.
    ComboSprite(const std::vector<Trig>& trigs, bool allowKeyTrigger) {
        // The two exempt-hero rows put this id into comboExemptSpriteId, so the two strings have
        // to stay equal for the look rule to be tested.
        b.spt->id = "combo_hero";
        Frame& st = b.frame();
        st.allowKeyTrigger = allowKeyTrigger;
        st.duration = 9;
        Frame& other = b.frame();
        stand = &b.action(0, C::_basic, C::_stand, &st, "stand");
        guardStand = &b.action(1, C::_basic, C::_stand, &st, "guard stand");
        b.action(0, C::_basic, 5, &other, "special");
        b.action(0, C::_basic, 6, &other, "other");
        b.action(C::_cat, C::_basic, 5, &other, "cat_special");
        std::vector<std::shared_ptr<Data::A_KeyTgr>> list;
        for (const auto& t : trigs) {
            auto r = std::make_shared<Data::A_KeyTgr>();
            // The target action goes in before the target group, the reverse of Trig's field
            // order; both are ints, so the compiler would not notice a swap.
            r->SetAttributes(t.k, t.kl, t.ai, C::_basic, t.agi, t.mp, t.hp, 0, t.rkt, t.atf);
            list.push_back(r);
        }
        stand->a_keyTgr = list;
        guardStand->a_keyTgr = list;
    }
};

TEST_F(TickTest, ComboTable) {
    struct Case {
        const char* name;
        std::vector<Trig> trigs;
        std::function<void(ObjH&)> setup;
        const char* want;  // action after the tick
        // Rows without a check of their own get one that does nothing, so the loop can call it
        // every time; calling an empty std::function would throw.
        std::function<void(const ObjH&)> check = [](const ObjH&) {};
        bool allowKeyTrigger = false;
    };
    // The returned lambda keeps only the pointer, which is enough because the rows pass string
    // literals, and those live as long as the program.
    auto keys1 = [](const char* s) { return [s](ObjH& h) { h.keyS1 = s; }; };
    // Each setup starts from a computer character with 100 HP and 100 MP. An HP cost of 100 takes
    // 10 HP here: a player with 11 HP is left with 1 and fires, while at 10 HP nothing would be
    // left and the trigger is skipped.
    const std::vector<Case> cases = {
        {"one key", {{"a", 1, 0, 5}}, keys1("a"), "special"},
        {"one key typed in upper case", {{"a", 1, 0, 5}}, keys1("A"), "special"},
        {"an upper-case trigger other than R never fires", {{"A", 1, 0, 5}}, keys1("a"), "stand"},
        {"R fires while forward is held",
         {{"R", 1, 0, 5}},
         [](ObjH& h) { h.pR = true, h.facing = 0; },
         "special",
         [](const ObjH& h) { EXPECT_EQ(h.facing, 0); }},
        {"R facing left with left held",
         {{"R", 1, 0, 5}},
         [](ObjH& h) { h.pL = true, h.facing = 1; },
         "special",
         [](const ObjH& h) { EXPECT_EQ(h.facing, 1); }},
        {"R with backward held, even with a turn allowed",
         {{"R", 1, 0, 5, 0, 0, false, true}},
         [](ObjH& h) { h.pL = true, h.facing = 0; },
         "stand"},
        {"R on a history that holds no keys",
         {{"R", 1, 0, 5}},
         [](ObjH& h) { h.keyS1 = ObjH::noKeys, h.pR = true; },
         "special"},
        {"the earlier of two matches", {{"a", 1, 0, 5}, {"a", 1, 0, 6}}, keys1("a"), "special"},
        {"three keys, exactly", {{"dra", 3, 0, 5}}, [](ObjH& h) { h.keyS3 = "dra"; }, "special"},
        {"three keys are not folded", {{"dra", 3, 0, 5}}, [](ObjH& h) { h.keyS3 = "drA"; }, "stand"},
        {"a length outside 1 to 5", {{"a", 6, 0, 5}}, keys1("a"), "stand"},
        {"MP cost equal to MP",
         {{"a", 1, 0, 5, 30}},
         [](ObjH& h) { h.keyS1 = "a", h.mp = 30; },
         "special",
         [](const ObjH& h) { EXPECT_EQ(h.mp, 0); }},
        {"MP cost above MP", {{"a", 1, 0, 5, 30}}, [](ObjH& h) { h.keyS1 = "a", h.mp = 29; }, "stand"},
        {"MP cost above the payable limit",
         {{"a", 1, 0, 5, 30}},
         [](ObjH& h) { h.keyS1 = "a", h.mMp2 = 20; },
         "stand"},
        {"HP cost leaving exactly 1 HP, paid by a player",
         {{"a", 1, 0, 5, 0, 100}},
         [](ObjH& h) { h.keyS1 = "a", h.con = 0, h.hp = 11, h.keyL[8] = h.keyL[9] = 0; },
         "special",
         [](const ObjH& h) { EXPECT_NEAR(h.hp, 1, 1e-9); }},
        {"HP cost above HP - 1 skips even a computer character",
         {{"a", 1, 0, 5, 0, 100}},
         [](ObjH& h) { h.keyS1 = "a", h.hp = 10; },
         "stand"},
        {"a computer character pays MP but no HP",
         {{"a", 1, 0, 5, 20, 100}},
         keys1("a"),
         "special",
         [](const ObjH& h) {
             // The MP is charged, 100 - 20 = 80, while the HP cost of the same trigger is waived.
             EXPECT_EQ(h.mp, 80);
             EXPECT_EQ(h.hp, 100);
         }},
        {"a player of a story boss group pays no HP",
         {{"a", 1, 0, 5, 20, 100}},
         [this](ObjH& h) {
             // con = 0 makes this a player, who would otherwise pay the HP; the story record's
             // group 1 has a true entry in grpForBoss, and that lifts the cost.
             h.keyS1 = "a", h.con = 0, h.keyL[8] = h.keyL[9] = 0;
             Global::storyMode = true;
             world.grpForBoss = {false, true};
             // Static because the character keeps a pointer to it after this lambda has returned.
             static Storys::StoryObj record;
             record.grp = 1;
             h.storyO = &record;
         },
         "special",
         [](const ObjH& h) {
             EXPECT_EQ(h.mp, 80);
             EXPECT_EQ(h.hp, 100);
         }},
        {"a catching target without a victim is skipped",
         {{"a", 1, C::_cat, 5}, {"a", 1, 0, 6}},
         keys1("a"),
         "other"},
        {"a catching target with a victim",
         {{"a", 1, C::_cat, 5}},
         [this](ObjH& h) { h.keyS1 = "a", h.cat = &world.NewObj("victim", nullptr); },
         "cat_special"},
        {"live only on key-trigger frames: refused", {{"a", 1, 0, 5, 0, 0, true}}, keys1("a"), "stand"},
        {"live only on key-trigger frames: allowed",
         {{"a", 1, 0, 5, 0, 0, true}},
         keys1("a"),
         "special",
         [](const ObjH&) {},
         true},
        {"entered backwards, with a turn allowed",
         {{"ra", 2, 0, 5, 0, 0, false, true}},
         [](ObjH& h) { h.keyS2 = "la", h.facing = 0; },
         "special",
         [](const ObjH& h) { EXPECT_EQ(h.facing, 1); }},
        {"entered backwards, without a turn", {{"ra", 2, 0, 5}}, [](ObjH& h) { h.keyS2 = "la"; }, "stand"},
        {"a forward match faces the held side",
         {{"a", 1, 0, 5}},
         [](ObjH& h) { h.keyS1 = "a", h.facing = 0, h.pL = true; },
         "special",
         [](const ObjH& h) { EXPECT_EQ(h.facing, 1); }},
        {"outside the normal group the facing stays",
         {{"a", 1, 0, 5}},
         [](ObjH& h) { h.SetA(1, C::_basic, C::_stand), h.keyS1 = "a", h.facing = 0, h.pL = true; },
         "special",
         [](const ObjH& h) { EXPECT_EQ(h.facing, 0); }},
        {"the exempt hero's look lacks guJ",
         {{"guJ", 3, 0, 5}},
         [](ObjH& h) { ObjH::comboExemptSpriteId = "combo_hero", h.app = "e", h.keyS3 = "guJ"; },
         "stand"},
        {"the exempt hero's other looks keep it",
         {{"guJ", 3, 0, 5}},
         [](ObjH& h) { ObjH::comboExemptSpriteId = "combo_hero", h.app = "b", h.keyS3 = "guJ"; },
         "special"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A row may set this id or story mode, and both are static, so they are put back before
        // the next row builds its character.
        ObjH::comboExemptSpriteId.clear();
        Global::storyMode = false;
        ComboSprite s(c.trigs, c.allowKeyTrigger);
        // con -1 makes a computer character; the rows about a player set con to 0 in their setup.
        ObjH& h = character(s.b.spt, 1, -1);
        // Ten different digits match no trigger and make a shift visible: a fired combo must leave
        // 123456789-, with the first character dropped and a dash added at the end.
        h.keyS_r = "0123456789";
        c.setup(h);
        // Read after setup and before Run, so it holds exactly the history the tick starts from.
        const std::string historyBefore = h.keyS_r;
        h.Run();
        ASSERT_NE(h.a, nullptr);
        EXPECT_EQ(h.a->name, c.want);
        if (std::string(c.want) != "stand") {
            // The keys of a fired combo are consumed.
            EXPECT_EQ(h.keyS_r, historyBefore.substr(1) + "-");
            EXPECT_EQ(h.dur, 0);
        }
        c.check(h);
        // The character stays in the world's lists after its row, so its link to the story record
        // is cut here.
        h.storyO = nullptr;
    }
}

TEST_F(TickTest, TheScanLeavesItsScratchOnTheFiringTrigger) {
    // The first trigger does not match, the second fires, and the third would match as well. Index
    // 1 and action 5 show that the scan stops at the first match; going on would leave 2 and 6.
    ComboSprite s({{"x", 1, 0, 6}, {"a", 1, 0, 5}, {"a", 1, 0, 6}}, false);
    ObjH& h = character(s.b.spt, 1, -1);
    h.keyS1 = "a";
    h.Run();
    EXPECT_EQ(h.atgr_i, 1);
    ASSERT_NE(h.atgr, nullptr);
    EXPECT_EQ(h.atgr->ai, 5);
}

}  // namespace
}  // namespace character_tick

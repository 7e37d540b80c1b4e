// Key state and the key-sequence buffer: held directions, the sequence strings taken from the
// history, typing by computer control, and consuming a combo.
#include "Game/characters/ObjH.h"
#include "battle_objects/BattleFixture.h"

namespace battle_objects {
namespace {

// Each pair cancels by itself: Up, Left and Right together leave Up. The guard and attack bits
// have no effect on the directions. One character runs all the rows, so SetKeyP has to write false
// as well as true.
TEST_F(BattleTest, OppositeDirectionsCancel) {
    struct Case {
        int keyP;
        bool pU, pD, pL, pR;
    };
    const Case cases[] = {
        {0, false, false, false, false},
        {C::_kU, true, false, false, false},
        {C::_kU | C::_kD, false, false, false, false},
        {C::_kU | C::_kL | C::_kR, true, false, false, false},
        {C::_kD | C::_kR | C::_kA, false, true, false, true},
        {C::_kL | C::_kG, false, false, true, false},
    };
    ObjH& h = world.NewObjH("h", standardSprite());
    for (const auto& c : cases) {
        h.keyP = c.keyP;
        h.SetKeyP();
        EXPECT_EQ(h.pU, c.pU) << c.keyP;
        EXPECT_EQ(h.pD, c.pD) << c.keyP;
        EXPECT_EQ(h.pL, c.pL) << c.keyP;
        EXPECT_EQ(h.pR, c.pR) << c.keyP;
    }
}

struct HistoryCase {
    const char* history;  // as seen facing right
    int facing;
    int age9, age8;  // ticks since the newest and the one before
    const char* keyS;
    const char* s1;
    const char* s2;
    const char* s3;
    const char* s4;
    const char* s5;
};

// In keyS an 'r' means forward. keyS1 is the newest key and keyS2 the newest two, each empty once
// a key in it is 15 ticks old. keyS5 is the last five. keyS3 and keyS4 stop short of fresh
// directions at the end: one key for a single 'r' or 'u', two for "dr". So "gaudr" gives keyS3
// "gau" with both keys fresh, "aud" if just the 'r' is, and "udr" if the 'r' is too old.
TEST_F(BattleTest, KeySequencesComeFromTheHistoryOfTheFacing) {
    const HistoryCase cases[] = {
        {"-----dlrra", 0, 3, 20, "-----dlrra", "a", "", "rra", "lrra", "dlrra"},
        {"-----dlrra", 1, 3, 20, "-----drlla", "a", "", "lla", "rlla", "drlla"},
        {"----gllrru", 0, 1, 2, "----gllrru", "u", "ru", "lrr", "llrr", "llrru"},
        {"----gadurr", 0, 1, 2, "----gadurr", "r", "rr", "dur", "adur", "adurr"},
        {"-----gaudr", 0, 1, 2, "-----gaudr", "r", "dr", "gau", "-gau", "gaudr"},
        {"-----gaudl", 1, 1, 2, "-----gaudr", "r", "dr", "gau", "-gau", "gaudr"},
        {"-----gaudr", 0, 1, 15, "-----gaudr", "r", "", "aud", "gaud", "gaudr"},  // lone "r"
        {"-----gaudr", 0, 14, 14, "-----gaudr", "r", "dr", "gau", "-gau", "gaudr"},
        {"-----gaudr", 0, 15, 2, "-----gaudr", "", "", "udr", "audr", "gaudr"},  // 15 ticks: too old
        {"------jdja", 0, 0, 0, "------jdja", "a", "ja", "dja", "jdja", "-jdja"},
        {"----------", 0, 500, 500, "----------", "", "", "---", "----", "-----"},
    };
    ObjH& h = world.NewObjH("h", standardSprite());
    world.clock = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.history) + " facing " + std::to_string(c.facing));
        h.keyS_r = c.history;
        h.keyS_l = c.history;
        // The left history mirrors the right one: l and r change places and other keys stay. Both
        // are filled because the facing picks which one is read.
        for (char& ch : h.keyS_l) ch = ch == 'l' ? 'r' : ch == 'r' ? 'l' : ch;
        h.facing = c.facing;
        // The older keys are dated 200 ticks back, so that the two ages given in the row are the
        // ones that count.
        h.keyL.fill(-100);
        h.keyL[9] = world.clock - c.age9;
        h.keyL[8] = world.clock - c.age8;
        h.SetKeyS();
        EXPECT_EQ(h.keyS, c.keyS);
        EXPECT_EQ(h.keyS1, c.s1);
        EXPECT_EQ(h.keyS2, c.s2);
        EXPECT_EQ(h.keyS3, c.s3);
        EXPECT_EQ(h.keyS4, c.s4);
        EXPECT_EQ(h.keyS5, c.s5);
    }
}

TEST_F(BattleTest, RecentKeysTimeOutOneByOne) {
    ObjH& h = world.NewObjH("h", standardSprite());
    h.keyS_r = "------dlra";
    world.clock = 100;
    h.keyL[8] = 90;
    h.keyL[9] = 95;
    h.SetKeyS();
    EXPECT_EQ(h.keyS2, "ra");
    struct Step {
        int clock;
        const char* s1;
        const char* s2;
    };
    // The keys date from 90 and 95 and last 15 ticks. At 105 the older one expires and empties
    // keyS2, which needs both; at 110 the newer one expires and empties keyS1.
    const Step steps[] = {{104, "a", "ra"}, {105, "a", ""}, {109, "a", ""}, {110, "", ""}};
    for (const auto& st : steps) {
        world.clock = st.clock;
        h.CheckKeySTimeout();
        EXPECT_EQ(h.keyS1, st.s1) << st.clock;
        EXPECT_EQ(h.keyS2, st.s2) << st.clock;
        EXPECT_EQ(h.keyS3, "lra");  // untouched
    }
}

TEST_F(BattleTest, ComputerControlTypesAndPressesKeys) {
    struct Case {
        const char* before;
        const char* typed;
        const char* wantR;
        const char* wantL;
    };
    // Typing appends at the end and drops as many keys from the front, so the history keeps its
    // ten: of twelve typed keys the first two are lost. An empty text leaves the history as it
    // was, but still releases the guard, sets keyS_changed and stamps aiKL.
    const Case cases[] = {
        {"----------", "ra", "--------ra", "--------la"},
        {"----------", "r", "---------r", "---------l"},
        {"abcdefghij", "", "abcdefghij", "abcdefghij"},
        {"----------", "lrlrlrlrlrll", "lrlrlrlrll", "rlrlrlrlrr"},  // more than ten: the last ten
    };
    ObjH& h = world.NewObjH("h", standardSprite());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        h.keyS_r = c.before;
        h.keyS_l = c.before;
        h.keyP = C::_kG | C::_kA;
        h.keyS_changed = false;
        world.clock = 42;
        h.AiInsertKey(c.typed);
        EXPECT_EQ(h.keyS_r, c.wantR);
        EXPECT_EQ(h.keyS_l, c.wantL);
        EXPECT_EQ(h.keyP, C::_kA);  // the guard is released
        EXPECT_TRUE(h.keyS_changed);
        EXPECT_EQ(h.aiKL, 42);
    }
    h.keyP = 0;
    h.keyS_changed = false;
    world.clock = 50;
    // Presses add up in keyP: J stays down when L follows. The argument names a key, _keyJ, and
    // what is stored is its bit, _kJ.
    h.AiPressKey(C::_keyJ);
    h.AiPressKey(C::_keyL);
    EXPECT_EQ(h.keyP, C::_kJ | C::_kL);
    EXPECT_TRUE(h.keyS_changed);
    EXPECT_EQ(h.aiKL, 50);
}

// S appends a '-' and A appends "-a", so the combo no longer ends the history. If the character
// has a rod, the keys go to that rider, provided it is not deleted and its rid points back at this
// mount; otherwise neither history changes, not even the mount's own.
TEST_F(BattleTest, AConsumedComboGoesIntoTheRightHistory) {
    auto s = standardSprite();
    enum Who { Self, Rider, Nobody };
    struct Case {
        const char* what;
        bool hasRider;
        bool riderDeleted;
        bool riderOnIt;
        bool a;  // InsertDummyKeyA instead of InsertDummyKeyS
        Who who;
        const char* want;
        const char* wantL;
    };
    const Case cases[] = {
        {"own history, S", false, false, false, false, Self, "---ddraja-", "---ddlaja-"},
        {"own history, A", false, false, false, true, Self, "--ddraja-a", "--ddlaja-a"},
        {"a mount's goes to its rider", true, false, true, false, Rider, "---ddraja-", "---ddlaja-"},
        {"a mount's A goes to its rider", true, false, true, true, Rider, "--ddraja-a", "--ddlaja-a"},
        {"deleted rider: nothing", true, true, true, false, Nobody, "", ""},
        {"rider on another mount: nothing", true, false, false, true, Nobody, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ObjH& mount = world.NewObjH("m", s);
        ObjH& rider = world.NewObjH("r", s);
        ObjH& other = world.NewObjH("o", s);
        for (ObjH* o : {&mount, &rider}) {
            o->keyS_r = "----ddraja";
            o->keyS_l = "----ddlaja";
            o->keyS_changed = false;
        }
        if (c.hasRider) {
            mount.rod = &rider;
            rider.rid = c.riderOnIt ? static_cast<Obj*>(&mount) : &other;
            rider.deleted = c.riderDeleted;
        }
        if (c.a)
            mount.InsertDummyKeyA();
        else
            mount.InsertDummyKeyS();
        // Null for Nobody, so that the loop below checks both characters as unchanged.
        ObjH* changed = c.who == Self ? &mount : c.who == Rider ? &rider : nullptr;
        for (ObjH* o : {&mount, &rider}) {
            if (o == changed) {
                EXPECT_EQ(o->keyS_r, c.want);
                EXPECT_EQ(o->keyS_l, c.wantL);
                EXPECT_TRUE(o->keyS_changed);
            } else {
                EXPECT_EQ(o->keyS_r, "----ddraja");
                EXPECT_EQ(o->keyS_l, "----ddlaja");
                EXPECT_FALSE(o->keyS_changed);
            }
        }
    }
}

}  // namespace
}  // namespace battle_objects

// Per-tick key records and their lock-step hand-over to the players' characters.
#include <unordered_map>

#include "Game/characters/ObjH.h"
#include "NetworkData/Client.h"
#include "NetworkData/ManList.h"
#include "battle_world/WorldFixture.h"
#include "rt/input/KeyboardEvent.h"

namespace battle_world {
namespace {

using NetworkData::ManList;

// Key codes of player 0: one per key bit (u d l r a j g c).
constexpr int kCodes[8] = {38, 40, 37, 39, 65, 83, 68, 67};

class Keys : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        savedManlist = Global::manlist;
        savedClient = Global::client;
        savedP = Global::keysP;
        savedB = Global::keysB;
        std::unordered_map<int, int> p, b;
        for (int k = 0; k < 8; ++k) {
            p[kCodes[k]] = 0;
            b[kCodes[k]] = k;
        }
        Global::keysP = p;
        Global::keysB = b;
        Global::cid = 0;
        Global::connecting = false;
        Global::latency = 0;
        Global::manlist.clear();
        hero = world.CreateObjH("hero", 0, 0, 0);
        addSlot(0, 0, hero);
    }
    void TearDown() override {
        Global::manlist = savedManlist;
        Global::client = savedClient;
        Global::keysP = savedP;
        Global::keysB = savedB;
        Global::latency = 0;
        Global::connecting = false;
        World::bt_with_human.assign(4, false);
        WorldTest::TearDown();
    }

    ManList& addSlot(int con, int team, ObjH* mlo, int cid = 0) {
        auto s = std::make_shared<ManList>();
        s->exist = true;
        s->con = con;
        s->team = team;
        s->mlo = mlo;
        s->cid = cid;
        Global::manlist.push_back(s);
        return *s;
    }
    void start(int latency, int clock = 0) {
        Global::latency = latency;
        world.latency = 0;
        world.clock = clock;
        world.FillKeys0();
        for (const auto& s : Global::manlist) s->klen = std::min(s->klen, 1);
        world.FillKeys();
    }
    // One tick of the battle step: hand-over, then the tick's own end.
    void tick() {
        ASSERT_TRUE(world.KeySynched());
        ++world.clock;
        world.FillKeys();
    }
    std::string letters(int t, int slot = 0) const {
        return Global::manlist[static_cast<std::size_t>(slot)]->keys.ks(static_cast<std::size_t>(t));
    }
    int mask(int t, int slot = 0) const {
        return Global::manlist[static_cast<std::size_t>(slot)]->keys.kp(static_cast<std::size_t>(t));
    }

    ObjH* hero = nullptr;
    decltype(Global::manlist) savedManlist;
    decltype(Global::client) savedClient;
    decltype(Global::keysP) savedP, savedB;
};

// A script of one record: 'u' 'd' 'l' 'r' 'a' 'j' 'g' 'c' press the key with the pad, the same in
// upper case releases it, 'K'+letter presses it on the keyboard, '*'+letters adds move letters.
struct RecordCase {
    const char* name;
    std::vector<std::string> steps;
    std::string wantLetters;
    int wantMask;
};

int bitOf(char c) {
    const std::string order = "udlrajgc";
    return static_cast<int>(order.find(static_cast<char>(std::tolower(c))));
}

TEST_F(Keys, OneRecordCollectsPressesInOrder) {
    const RecordCase cases[] = {
        {"opposite directions", {"r", "l"}, "rl", 1 << 2},
        {"held key once", {"a", "a"}, "a", 1 << 4},
        {"release then press", {"a", "A", "a"}, "aa", 1 << 4},
        {"release keeps letters", {"j", "J"}, "j", 0},
        {"ninth letter dropped",
         {"a", "A", "a", "A", "a", "A", "a", "A", "a", "A", "a", "A", "a", "A", "a", "A", "a"},
         "aaaaaaaa",
         0},
        {"move letters", {"d", "*AJ"}, "dAJ", 1 << 1},
        {"move letters fill to eight only",
         {"a", "A", "a", "A", "a", "A", "a", "A", "a", "A", "a", "A", "a", "*AJ"},
         "aaaaaaaA",
         1 << 4},
        {"move letters after eight",
         {"a", "A", "a", "A", "a", "A", "a", "A", "a", "A", "a", "A", "a", "A", "a", "*J"},
         "aaaaaaaa",
         1 << 4},
        {"keyboard attack after direction", {"Ka", "Kd"}, "da", (1 << 4) | (1 << 1)},
        {"keyboard guard first", {"Kd", "Kg"}, "gd", (1 << 6) | (1 << 1)},
        {"keyboard three", {"Ka", "Kd", "Kg"}, "gda", (1 << 4) | (1 << 1) | (1 << 6)},
        {"keyboard jump and attack stay", {"Kj", "Ka"}, "ja", (1 << 5) | (1 << 4)},
    };
    for (const RecordCase& c : cases) {
        start(2, 50);
        for (const std::string& step : c.steps) {
            if (step[0] == '*') {
                world.OnKeyDownWithSpecialCode(step.substr(1));
            } else if (step[0] == 'K') {
                world.OnKeyDown(rt::KeyboardEvent(rt::KeyboardEvent::KEY_DOWN, kCodes[bitOf(step[1])]));
            } else if (std::isupper(static_cast<unsigned char>(step[0]))) {
                world.OnKeyUpWithCode(static_cast<unsigned>(kCodes[bitOf(step[0])]));
            } else {
                world.OnKeyDownWithCode(static_cast<unsigned>(kCodes[bitOf(step[0])]));
            }
            ASSERT_LE(letters(52).size(), 8u) << c.name;
        }
        EXPECT_EQ(letters(52), c.wantLetters) << c.name;
        EXPECT_EQ(mask(52), c.wantMask) << c.name;
        EXPECT_EQ(letters(51), "") << c.name;
    }
}

TEST_F(Keys, LatencyDelaysWhatTheCharacterSees) {
    struct Case {
        int latency, clock;
    };
    for (const Case c : {Case{0, 0}, Case{3, 100}}) {
        hero->keyS_r = hero->keyS_l = "----------";
        hero->keyP = 0;
        start(c.latency, c.clock);
        world.OnKeyDownWithCode(kCodes[3]);  // right
        world.OnKeyDownWithCode(kCodes[4]);  // attack
        EXPECT_EQ(letters(c.clock + c.latency), "ra");
        for (int k = 0; k < c.latency; ++k) {
            tick();
            EXPECT_EQ(hero->keyS_r, "----------") << c.latency;
        }
        ASSERT_EQ(world.clock, c.clock + c.latency);
        hero->keyS_changed = hero->keyP_changed = false;
        tick();
        EXPECT_EQ(hero->keyS_r, "--------ra") << c.latency;
        EXPECT_EQ(hero->keyS_l, "--------la") << c.latency;
        EXPECT_EQ(hero->keyP, (1 << 3) | (1 << 4));
        EXPECT_TRUE(hero->keyS_changed && hero->keyP_changed);
        EXPECT_EQ(hero->keyL[8], c.clock + c.latency);
        EXPECT_EQ(hero->keyL[9], c.clock + c.latency);
        // Held keys stay held in the records after it; no new letters.
        hero->keyS_changed = hero->keyP_changed = false;
        tick();
        EXPECT_EQ(hero->keyP, (1 << 3) | (1 << 4));
        EXPECT_FALSE(hero->keyS_changed || hero->keyP_changed);
    }
}

// Only the records from the clock on are read again: a long battle keeps those and a few before the
// clock, and a key held at the start is still held at the end.
TEST_F(Keys, ALongBattleKeepsOnlyTheRecordsStillToBeRead) {
    start(3, 0);
    world.OnKeyDownWithCode(kCodes[3]);  // right, held from tick 3 on
    const ManList& slot = *Global::manlist[0];
    for (int k = 0; k < 20'000; ++k) {
        tick();
        ASSERT_LE(slot.keys.size() - slot.keys.first(), 36u) << "at tick " << world.clock;
    }
    EXPECT_EQ(slot.keys.first(), 20'000u - 32u);
    EXPECT_EQ(slot.keys.size(), 20'004u);
    EXPECT_EQ(hero->keyP, 1 << 3);
    EXPECT_EQ(mask(world.clock + 3), 1 << 3);
}

TEST_F(Keys, RecordsOnlyForPlayersAndTheirSide) {
    ManList& ally = addSlot(-1, 0, nullptr);
    ManList& enemy = addSlot(-1, 1, nullptr);
    ManList& unused = addSlot(1, 0, nullptr);
    unused.exist = false;
    start(4, 10);
    EXPECT_EQ(Global::manlist[0]->klen, 15);
    EXPECT_EQ(ally.klen, 15);
    EXPECT_EQ(enemy.klen, 1);
    EXPECT_EQ(unused.klen, 1);
    // The delay only grows.
    Global::latency = 2;
    world.FillKeys();
    EXPECT_EQ(world.latency, 4);
    // Input for a slot not in use, or for a record never made, is dropped.
    world.clock = 40;
    world.OnKeyDownWithCode(kCodes[0]);
    world.ClearKey();
    EXPECT_EQ(Global::manlist[0]->keys.size(), 15u);
}

TEST_F(Keys, ConnectedPlayWaitsForEveryLivePlayer) {
    Global::connecting = true;
    Global::battleMode = true;
    ObjH* other = world.CreateObjH("hero", 1, 1, 1);
    ManList& remote = addSlot(1, 1, other, 1);
    Global::client = {std::make_shared<NetworkData::Client>(), std::make_shared<NetworkData::Client>()};
    Global::client[1]->online = true;
    start(1, 0);
    remote.klen = 1;                  // the remote records of ticks 1 and on have not arrived
    EXPECT_TRUE(world.KeySynched());  // tick 0 is known for both
    EXPECT_EQ(remote.read, 1);
    world.clock = 1;
    EXPECT_FALSE(world.KeySynched());
    EXPECT_TRUE(world.notSynched);
    EXPECT_EQ(Global::manlist[0]->read, 2);
    // Asking again does not hand the local record over twice.
    EXPECT_FALSE(world.KeySynched());
    EXPECT_EQ(Global::manlist[0]->read, 2);

    // The remote client left: the computer takes its character over.
    Global::client[1]->online = false;
    Global::client[1]->leave_f = 0;
    EXPECT_TRUE(world.KeySynched());
    EXPECT_FALSE(remote.exist);
    EXPECT_EQ(other->con, -1);
    EXPECT_EQ(World::bt_with_human, (std::vector<bool>{true, false, false, false}));
    Global::battleMode = false;
}

TEST_F(Keys, FlipKeyExchangesLeftAndRight) {
    EXPECT_EQ(World::FlipKey("rrja"), "llja");
    EXPECT_EQ(World::FlipKey("lurAJ"), "rulAJ");
}

}  // namespace
}  // namespace battle_world

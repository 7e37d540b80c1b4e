// Key configuration: the key sets kept in the settings store, the lookups from key code to player and
// key, the player names and the network settings.
#include "Game/world/World.h"
#include "HudFixture.h"
#include "NetworkData/Client.h"
#include "NetworkData/ManList.h"

namespace battle_hud {
namespace {

using Data::Global;

class Keys : public HudTest {
  protected:
    // Looks the code up in both maps, player and key. A code missing from either one gives {-1,
    // -1}, so a half-made entry counts as unbound.
    static std::pair<int, int> binding(int code) {
        const auto p = Global::keysP->find(code);
        const auto b = Global::keysB->find(code);
        if (p == Global::keysP->end() || b == Global::keysB->end()) return {-1, -1};
        return {p->second, b->second};
    }
    // Reads the settings store and not Global::keys, so that after Restart() it shows what was
    // really saved.
    static Global::KeyRows storedKeys() {
        Global::KeyRows rows;
        const rt::Value v = store()->data.get("keys");
        for (std::size_t r = 0; r < v.length(); ++r) {
            rows.emplace_back();
            for (std::size_t c = 0; c < v.at(r).length(); ++c) rows.back().push_back(v.at(r).at(c).toInt());
        }
        return rows;
    }
};

TEST_F(Keys, DefaultSetsMapEveryPlayersEightKeys) {
    Global::InitKeys();
    struct Row {
        int code, player, key;
    };
    // Key numbers run from 0 to 7 within a player's set. The rows with -1 are codes that the
    // default lookups must not hold.
    for (const Row& r : {Row{87, 0, 0}, Row{67, 0, 7}, Row{104, 1, 0}, Row{109, 1, 7}, Row{78, 2, 5},
                         Row{77, 2, 6}, Row{188, 2, 7}, Row{72, -1, -1}, Row{1, -1, -1}, Row{80, -1, -1}}) {
        SCOPED_TRACE(r.code);
        EXPECT_EQ(binding(r.code), std::make_pair(r.player, r.key));
    }
}

TEST_F(Keys, RepeatedCodeBelongsToItsFirstPlace) {
    Global::InitKeys();
    Global::KeyRows k = Global::defaultKeys;
    // k[0][3] is code 68. The sets are searched player by player and key by key, so 68 stays with
    // player 0, key 3, and not player 1, key 4; likewise 50 goes to key 2 of player 2 and not to
    // key 5.
    k[1][4] = k[0][3];  // players 0 and 1 share D
    k[2][2] = 50;
    k[2][5] = 50;  // player 2 has one code for left and jump
    Global::keys = k;
    // Assigning the sets does not touch the lookups; KeysChanged() builds them from the new codes.
    Global::KeysChanged();
    EXPECT_EQ(binding(68), std::make_pair(0, 3));
    EXPECT_EQ(binding(50), std::make_pair(2, 2));
    // A code past the usual range still gets its entry.
    (*Global::keys)[1][0] = 400;
    Global::KeysChanged();
    EXPECT_EQ(binding(400), std::make_pair(1, 0));
}

TEST_F(Keys, StoredKeysAreReplacedByTheDefaults) {
    // Three full sets of codes 200 to 213, which differ from the defaults, so that keeping them
    // would show.
    rt::Value other = rt::Value::newArray();
    for (int r = 0; r < 3; ++r) {
        auto row = std::make_shared<rt::Array>();
        for (int c = 0; c < 14; ++c) row->dense.emplace_back(200 + c);
        other.array()->dense.emplace_back(row);
    }
    store()->data.set("keys", other);
    store()->flush();
    Restart();

    Global::InitKeys();
    EXPECT_EQ(*Global::keys, Global::defaultKeys);
    // The second restart drops the cached store, so the comparison proves that InitKeys() saved
    // the defaults and did not just change them in memory.
    Restart();
    EXPECT_EQ(storedKeys(), Global::defaultKeys);

    // Once set, a second key set-up changes nothing, even after an edit.
    Global::InitKeys();
    (*Global::keys)[0][0] = 90;
    Global::InitKeys();
    EXPECT_EQ((*Global::keys)[0][0], 90);
    // The edit to 90 was made without KeysChanged(), and the repeated InitKeys() returns without
    // rebuilding, so the lookup still knows the old code 87.
    EXPECT_EQ(binding(87), std::make_pair(0, 0));
}

TEST_F(Keys, CopyKeysCopiesFourteenCodesPerSet) {
    Global::KeyRows longer = Global::defaultKeys;
    // A fifteenth code, which the copy has to leave out.
    longer[0].push_back(99);
    Global::KeyRows shorter = {{1, 2}, {3}, {}};
    Global::KeyRows target;
    Global::CopyKeys(target, longer);
    ASSERT_EQ(target.size(), 3u);
    EXPECT_EQ(target[0].size(), 14u);
    EXPECT_EQ(target[0], Global::defaultKeys[0]);
    // The target still holds the defaults here. Short rows are filled up with 0, so no code of the
    // earlier copy survives behind the new ones.
    Global::CopyKeys(target, shorter);
    EXPECT_EQ(target[0][1], 2);
    EXPECT_EQ(target[0][2], 0);
    EXPECT_EQ(target[2].size(), 14u);
}

TEST_F(Keys, CKeyReachesTheRecordAsTheEighthKey) {
    // Makes the key lookups and the slots that the world's key handling relies on, so it comes
    // before any key event.
    StartOfBattleLoad();
    Game::World world;
    Global::manlist[0]->exist = true;
    world.FillKeys0();
    world.OnKeyDownWithCode(67);   // player 1's C
    world.OnKeyDownWithCode(188);  // player 3's C: its slot is not in the match
    // Each key is one bit of the record: the eighth key has index 7, and 1 << 7 is 128.
    EXPECT_EQ(Global::manlist[0]->keys.kp(0), 128);
    EXPECT_EQ(Global::manlist[0]->keys.ks(0), "c");
    EXPECT_EQ(Global::manlist[2]->keys.kp(0), 0);
    world.OnKeyUpWithCode(67);
    EXPECT_EQ(Global::manlist[0]->keys.kp(0), 0);
}

TEST_F(Keys, SetPlayerNameRenamesEverywhere) {
    StartOfBattleLoad();
    // The name is held by the player list, the client and the slot, and a rename has to reach all
    // three as well as the store.
    Global::SetPlayerName(1, "Zed");
    EXPECT_EQ((*Global::playerNames)[1], "Zed");
    EXPECT_EQ(Global::client[0]->p[1], "Zed");
    EXPECT_EQ(*Global::manlist[1]->name, "Zed");
    // The test does not flush by itself, so finding the name after this restart shows that the
    // rename was saved.
    Restart();
    EXPECT_EQ(store()->data.get("names").at(1).stringValue(), "Zed");
}

TEST_F(Keys, SetPlayerNameWithoutStoredNamesKeepsItInMemory) {
    StartOfBattleLoad();
    // An undefined value stands for a store without names. The rename must then change the slot
    // but not create the entry.
    store()->data.set("names", rt::Value());
    Global::SetPlayerName(0, "Solo");
    EXPECT_EQ(*Global::manlist[0]->name, "Solo");
    EXPECT_TRUE(store()->data.get("names").isUndefined());
    // Out of range: nothing changes.
    Global::SetPlayerName(3, "None");
    Global::SetPlayerName(-1, "None");
    EXPECT_EQ(Global::playerNames->size(), 3u);
}

TEST_F(Keys, SaveNetworkSettingRenamesDefaultAndDerivedNames) {
    store()->data.set("names", strings({"Player 1", "Someone", "Old P3"}));
    store()->data.set("computerName", rt::Value(std::string("Old")));
    store()->flush();
    StartOfBattleLoad();
    // The first load took the derived third name back to the default.
    EXPECT_EQ(*Global::manlist[2]->name, "Player 3");
    // Loading has changed the stored third name, so the derived form is written again for the save
    // to work on.
    store()->data.set("names", strings({"Player 1", "Someone", "Old P3"}));
    Global::computerName = "New";
    Global::roomPort = 8888;
    // With the computer name now "New", the default "Player 1" becomes "New P1" and the derived
    // "Old P3" becomes "New P3", while "Someone", a name the player chose, is kept.
    Global::SaveNetworkSetting();
    const rt::Value names = store()->data.get("names");
    EXPECT_EQ(names.at(0).stringValue(), "New P1");
    EXPECT_EQ(names.at(1).stringValue(), "Someone");
    EXPECT_EQ(names.at(2).stringValue(), "New P3");
    EXPECT_EQ(store()->data.get("computerName").stringValue(), "New");
    EXPECT_EQ(store()->data.get("roomPort").toInt(), 8888);
    // The test never sets a location, so this is the starting value, saved along with the rest.
    EXPECT_EQ(store()->data.get("location").stringValue(), "00");
}

}  // namespace
}  // namespace battle_hud

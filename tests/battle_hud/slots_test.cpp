// Player slots: the shape of the slot list, the client list and the start state of this device.
#include "HudFixture.h"
#include "NetworkData/Client.h"
#include "NetworkData/ManList.h"

namespace battle_hud {
namespace {

using Data::Global;
using NetworkData::ManList;

class Slots : public HudTest {};

TEST_F(Slots, FreshListHasClientAndComputerSlots) {
    Global::CreateManList();
    ASSERT_EQ(Global::manlist.size(), 24u);
    struct Row {
        int k, cid, con, team;
    };
    // The first twelve slots belong to four clients with three slots each: cid and team are k / 3
    // and con is k % 3, so slot 7 gives client 2, place 1, team 2. From slot 12 on there is no
    // client, cid and con are -1, and the team stays 3.
    for (const Row& r : {Row{0, 0, 0, 0}, Row{2, 0, 2, 0}, Row{7, 2, 1, 2}, Row{11, 3, 2, 3},
                         Row{12, -1, -1, 3}, Row{23, -1, -1, 3}}) {
        const ManList& s = *Global::manlist[static_cast<std::size_t>(r.k)];
        SCOPED_TRACE(r.k);
        EXPECT_EQ(s.i, r.k);
        EXPECT_EQ(s.cid, r.cid);
        EXPECT_EQ(s.con, r.con);
        EXPECT_EQ(s.team, r.team);
    }
    // These starting values differ from what Init leaves: level -1, number 4 and reserved 8 mark a
    // slot that is built but not set up, where Init gives 1, 1 and 0.
    for (const auto& s : Global::manlist) {
        EXPECT_EQ(s->level, -1);
        EXPECT_EQ(s->number, 4);
        EXPECT_EQ(s->reserved, 8);
        EXPECT_EQ(s->charid, "random");
        EXPECT_TRUE(s->rand);
        EXPECT_FALSE(s->exist);
        EXPECT_EQ(s->commander, -1);
        EXPECT_EQ(s->name, std::string());
        EXPECT_TRUE(s->keys.empty());
    }
    // Each build replaces every slot.
    const ManList* before = Global::manlist[0].get();
    Global::CreateManList();
    EXPECT_NE(Global::manlist[0].get(), before);
}

TEST_F(Slots, InitKeepsScoreAndRecordsResetKeyGivesSeparateArrays) {
    ManList s(5, 1, 2, 1, "random", true, false);
    // Two entries go in so that the size of 2 checked after Init shows the record was left alone.
    s.keys.write(0, 1);
    s.keys.write(1, 2);
    s.herokill = 3;
    s.newly_take_over = true;
    s.klen = 2;
    // Init zeroes klen but keeps the key record, the kills and the take-over flag, so emptying the
    // record takes a separate ResetKey.
    s.Init(6, 2, 0, 2, "hero", false, true);
    EXPECT_EQ(s.i, 6);
    EXPECT_EQ(s.level, 1);
    EXPECT_EQ(s.number, 1);
    EXPECT_EQ(s.reserved, 0);
    EXPECT_EQ(s.klen, 0);
    EXPECT_EQ(s.herokill, 3);
    EXPECT_TRUE(s.newly_take_over);
    EXPECT_EQ(s.keys.size(), 2u);

    // Init has just set klen to 0, so it needs a nonzero value here to show that ResetKey leaves
    // it alone.
    s.klen = 4;
    s.ResetKey();
    EXPECT_TRUE(s.keys.empty());
    EXPECT_EQ(s.klen, 4);

    Game::ObjH* hero = reinterpret_cast<Game::ObjH*>(&s);  // only compared, never used
    s.mlo = hero;
    s.rpCheck = {1};
    s.keys.write(0, 1);
    // ReleaseAll empties the keys and drops the name altogether, which is not the same as the
    // empty name of a fresh slot. It must not follow or free mlo, which points at no real hero
    // here.
    s.ReleaseAll();
    EXPECT_TRUE(s.keys.empty());
    EXPECT_FALSE(s.name.has_value());
    EXPECT_EQ(s.mlo, hero);
    EXPECT_EQ(s.rpCheck.size(), 1u);
}

TEST_F(Slots, ClientListIsMadeOnce) {
    Global::CreateClientList();
    Global::client[1]->name = "kept";
    // Unlike CreateManList, a second call must keep the existing clients, or the marker name would
    // be lost.
    Global::CreateClientList();
    ASSERT_EQ(Global::client.size(), 4u);
    EXPECT_EQ(Global::client[1]->name, "kept");
    EXPECT_EQ(Global::client[0]->leave_f, -1);
    EXPECT_FALSE(Global::client[0]->online);
}

TEST_F(Slots, FirstLoadSetsUpTheDeviceLaterLoadsOnlyFreshSlots) {
    store()->data.set("names", strings({"Ann", "Bo", "Cy"}));
    store()->flush();
    // Nonzero values, so that the zeros after the load prove a reset.
    Global::cid = 2;
    Global::latency = 3;
    StartOfBattleLoad();

    EXPECT_EQ(Global::cid, 0);
    EXPECT_EQ(Global::latency, 0);
    EXPECT_EQ(Global::ssf, -1);
    EXPECT_TRUE(Global::manlistNumChanged);
    ASSERT_EQ(Global::client.size(), 4u);
    EXPECT_TRUE(Global::client[0]->online);
    EXPECT_FALSE(Global::client[1]->online);
    EXPECT_EQ(Global::client[0]->p[1], "Bo");
    const std::vector<std::string> expected = {"Ann", "Bo", "Cy"};
    for (std::size_t k = 0; k < 24; ++k) {
        const ManList& s = *Global::manlist[k];
        SCOPED_TRACE(k);
        EXPECT_EQ(s.level, 1);
        EXPECT_EQ(s.number, 1);
        EXPECT_EQ(s.reserved, 0);
        // Slots past the third hold an empty name, not an absent one.
        EXPECT_EQ(s.name, k < 3 ? expected[k] : std::string());
        EXPECT_EQ(s.team, k < 12 ? static_cast<int>(k / 3) : 3);
    }

    // The next battle load: fresh slots without names, the clients and names untouched.
    Global::client[0]->cc = "kept";
    // The level goes back to -1 because only the first load runs the set-up that makes it 1. The
    // names leave the slots but survive in the client and in playerNames.
    StartOfBattleLoad();
    EXPECT_EQ(Global::manlist[0]->name, std::string());
    EXPECT_EQ(Global::manlist[0]->level, -1);
    EXPECT_EQ(Global::client[0]->cc, "kept");
    EXPECT_EQ(Global::client[0]->p[0], "Ann");
    EXPECT_EQ((*Global::playerNames)[0], "Ann");
}

TEST_F(Slots, FirstLoadWithoutStoredNamesUsesDefaults) {
    StartOfBattleLoad();
    EXPECT_EQ(Global::manlist[2]->name, std::string("Player 3"));
    // The defaults are also written to the store, not just to the slots. Their numbers count from
    // 1, so slot 2 is Player 3.
    const rt::Value names = store()->data.get("names");
    ASSERT_TRUE(names.isArray());
    EXPECT_EQ(names.at(0).stringValue(), "Player 1");
}

TEST_F(Slots, NamesDerivedFromTheComputerNameGoBackToDefaults) {
    // The third name would have to be "Desk P3" to count as derived; "Desk P1" in that place is
    // kept.
    store()->data.set("names", strings({"Desk P1", "Desk P2", "Desk P1"}));
    store()->data.set("computerName", rt::Value(std::string("Desk")));
    store()->flush();
    StartOfBattleLoad();
    // Only a name whose suffix matches its own place is taken back.
    EXPECT_EQ(*Global::manlist[0]->name, "Player 1");
    EXPECT_EQ(*Global::manlist[1]->name, "Player 2");
    EXPECT_EQ(*Global::manlist[2]->name, "Desk P1");
    EXPECT_EQ(store()->data.get("names").at(1).stringValue(), "Player 2");
    Restart();
    EXPECT_EQ(store()->data.get("names").at(1).stringValue(), "Player 2");
}

TEST_F(Slots, DamagedStoredNamesFallBackWithoutCrash) {
    // A names entry of the wrong shape: a number where a name should be, too few entries.
    rt::Value names = rt::Value::newArray();
    // The single entry tests the wrong type at place 0 and leaves places 1 and 2 missing. The
    // computer name is a number too.
    names.array()->dense.push_back(rt::Value(5));
    store()->data.set("names", names);
    store()->data.set("computerName", rt::Value(12));
    StartOfBattleLoad();
    EXPECT_EQ((*Global::playerNames)[0], "Player 1");
    EXPECT_EQ((*Global::playerNames)[2], "Player 3");
    EXPECT_EQ(*Global::manlist[1]->name, "Player 2");
}

TEST_F(Slots, ClientNamesReachTheirSlots) {
    Global::CreateManList();
    Global::CreateClientList();
    // Place 2 of client 1 is slot 1 * 3 + 2 = 5. Slot 4 is place 1 of the same client and keeps
    // its empty name.
    Global::client[1]->p[2] = "Far";
    Global::SetManlistNameAccordingToClient();
    EXPECT_EQ(*Global::manlist[5]->name, "Far");
    EXPECT_EQ(*Global::manlist[4]->name, "");
}

}  // namespace
}  // namespace battle_hud

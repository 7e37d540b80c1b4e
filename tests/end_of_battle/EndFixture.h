#pragma once
// Common set-up of the end-of-battle tests: a fresh data folder with the save store open in it, the
// game tables at their starting values, the English screen texts, a world whose result is settled,
// and helpers that end a battle and read keys back from the store file on disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Data/G.h"
#include "Data/G_Assets.h"
#include "Data/GameContent.h"
#include "Data/GamePlay.h"
#include "Data/Global.h"
#include "Data/HeroRecord.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/characters/ObjH.h"
#include "Game/world/World.h"
#include "NetworkData/ManList.h"
#include "app/shell/MainTimeline.h"
#include "rt/device/Notifications.h"
#include "rt/storage/Paths.h"
#include "rt/storage/SharedObject.h"
#include "rt/system/Clock.h"
#include "rt/system/Random.h"
#include "support/TempDir.h"

namespace end_of_battle {

using Data::Global;
using Game::C;
using Game::World;

class EndOfBattleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        rt::Paths::setDataDir(dir.str());
        rt::SharedObject::resetCache();
        rt::Random::seed(7);
        rt::Notifications::reset();
        Data::G_Assets::init();
        Global::init();
        Data::G::init();
        store = rt::SharedObject::getLocal("tollvane");
        Global::so = store;
        mt.so = store;
        mt.langtext.FillEn(false);
        mt.gamemap_max_act_no = 8;
        mt.DeviceServicesCreated = true;
        world = std::make_shared<World>();
        Data::GamePlay::world = world;
        World::player_time = 0;
        World::player_c = 0;
        Global::manlist.clear();
        Data::GamePlay::manlist_i = 0;
    }
    void TearDown() override {
        Global::manlist.clear();
        Data::GamePlay::manlist_i = 0;
        Data::GamePlay::world.reset();
        Global::so.reset();
        rt::SharedObject::resetCache();
        rt::Notifications::reset();
        rt::Paths::setDataDir("");
    }

    // Ends a battle of (act, mode, stage) that lasted clock ticks, as the battle loop does.
    void endBattle(int act, int mode, int stage, bool won, int clock = 600) {
        Global::playing_act = mt.playing_act = mt.gamemap_i = act;
        Global::playing_mode = mt.playing_mode = mt.icon_chosen = mode;
        Global::playing_round = mt.playing_round = mt.icon_stage_chosen = stage;
        world->winTeam = won ? 0 : 1;
        world->clock = clock;
        world->winWaitC = 81;
        mt.GamePlayBookResult();
    }

    // The store as the next run of the game would read it from disk.
    rt::Value onDisk() const { return rt::SharedObject::decode(TempDir::readBytes(store->filePath())); }
    rt::Value onDisk(const std::string& key) const { return onDisk().get(key); }
    int progressOnDisk(int act, int mode) const { return onDisk("stages").at(act).at(mode).toInt(); }

    static std::string hero(int n) { return Data::GameContent::heroId(n); }
    static std::shared_ptr<Data::HeroRecord> record(int n) { return *Global::pow.find(hero(n)); }

    // A player slot whose character stands in the world.
    NetworkData::ManList& addSlot(int team, int heroNo, int con, bool shownUp = true) {
        auto slot = std::make_shared<NetworkData::ManList>();
        slot->team = team;
        slot->charid = hero(heroNo);
        slot->id_string = hero(heroNo);
        slot->shownUp = shownUp;
        slot->con = con;
        auto h = std::make_unique<Game::ObjH>(hero(heroNo), world.get(), "com", team, con, con >= 0 ? 0 : -1);
        h->team = team;
        h->con = con;
        h->hp = 100;
        h->inObj = true;
        h->spt = std::make_shared<Data::Spt>();
        h->spt->id = hero(heroNo);
        slot->mlo = h.get();
        heroes.push_back(std::move(h));
        Global::manlist.push_back(slot);
        Data::GamePlay::manlist_i = static_cast<int>(Global::manlist.size());
        return *slot;
    }

    TempDir dir{"end_of_battle"};
    std::shared_ptr<rt::SharedObject> store;
    std::shared_ptr<World> world;
    std::vector<std::unique_ptr<Game::ObjH>> heroes;
    Tollvane_fla::MainTimeline mt;
};

}  // namespace end_of_battle

#pragma once
// Common set-up of the battle HUD tests: a fresh data folder (so the settings store starts empty or
// as a test writes it), the game tables at their starting values and no slots or clients.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

#include "Data/Global.h"
#include "rt/storage/Paths.h"
#include "rt/storage/SharedObject.h"

namespace battle_hud {

class HudTest : public ::testing::Test {
  protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("tollvane_battle_hud_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::remove_all(dataDir_);
        std::filesystem::create_directories(dataDir_);
        rt::Paths::setDataDir(dataDir_.string());
        rt::SharedObject::resetCache();
        Data::Global::init();
    }

    void TearDown() override {
        Data::Global::manlist.clear();
        Data::Global::client.clear();
        rt::SharedObject::resetCache();
        rt::Paths::setDataDir("");
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }

    static std::shared_ptr<rt::SharedObject> store() { return rt::SharedObject::getLocal("tollvane", "/"); }

    // A new run: the stores are read again from disk and the statics start over.
    void Restart() {
        rt::SharedObject::resetCache();
        Data::Global::init();
    }

    static rt::Value strings(std::initializer_list<const char*> list) {
        rt::Value a = rt::Value::newArray();
        for (const char* s : list) a.array()->dense.push_back(rt::Value(std::string(s)));
        return a;
    }

    // What the loader's start of a battle load does with the slots, the keys and the names.
    static void StartOfBattleLoad() {
        using Data::Global;
        Global::InitKeys();
        Global::CreateManList();
        if (!Global::client.empty()) return;
        Global::CreateClientList();
        auto so = store();
        if (so->data.get("names").isUndefined()) {
            Global::ResetPlayerNames();
        } else {
            Global::CopyNames(so->data.get("names"));
            so->flush();
        }
        Global::NotConnectVariablesInit();
    }

  private:
    std::filesystem::path dataDir_;
};

}  // namespace battle_hud

#pragma once
// Common set-up of the battle set-up tests: a fresh data folder, the game tables, a recording sound
// device, G at its starting values and an owned roster of heroes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "Data/G.h"
#include "Data/G_Assets.h"
#include "Data/GamePlay.h"
#include "Data/Global.h"
#include "Data/HeroRecord.h"
#include "rt/storage/Paths.h"
#include "rt/storage/SharedObject.h"
#include "rt/system/Random.h"

namespace battle_setup {

using Data::G;
using Data::Global;

class SetupTest : public ::testing::Test {
  protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("tollvane_battle_setup_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::remove_all(dataDir_);
        std::filesystem::create_directories(dataDir_);
        rt::Paths::setDataDir(dataDir_.string());
        rt::SharedObject::resetCache();
        rt::Random::seed(11);
        Data::G_Assets::init();
        Global::init();
        G::init();
        Data::GamePlay::world.reset();
    }
    void TearDown() override {
        Data::GamePlay::world.reset();
        rt::SharedObject::resetCache();
        rt::Paths::setDataDir("");
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }

    // Marks the first n heroes of the roster as owned, all others as locked.
    static void own(int n) {
        int k = 0;
        for (auto& [id, rec] : Global::pow) {
            if (!rec) continue;
            rec->state = k < n ? "a" : "l";
            if (k < n) rec->c = 1000;
            ++k;
        }
        Global::hero_no = n;
    }

  private:
    std::filesystem::path dataDir_;
};

}  // namespace battle_setup

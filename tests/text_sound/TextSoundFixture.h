#pragma once
// Common set-up of the sound, text and language tests: a fresh data folder, the game tables, a
// recording sound device and G at its starting values.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "Data/G.h"
#include "Data/G_Assets.h"
#include "Data/GamePlay.h"
#include "Data/Global.h"
#include "FakeAudio.h"
#include "rt/storage/Paths.h"
#include "rt/storage/SharedObject.h"
#include "rt/system/Random.h"

class TextSoundTest : public ::testing::Test {
  protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("tollvane_text_sound_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::remove_all(dataDir_);
        std::filesystem::create_directories(dataDir_);
        rt::Paths::setDataDir(dataDir_.string());
        rt::SharedObject::resetCache();
        rt::Random::seed(7);
        Data::G_Assets::init();
        Data::Global::init();
        audio = std::make_shared<FakeAudio>();
        Data::G::audio = audio;
        Data::G::init();
        Data::GamePlay::world.reset();
    }

    void TearDown() override {
        Data::GamePlay::world.reset();
        Data::G::audio.reset();
        rt::SharedObject::resetCache();
        rt::Paths::setDataDir("");
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }

    // Restarts the process's view of the stores, as a new run would see them.
    void Restart() { rt::SharedObject::resetCache(); }

    std::shared_ptr<FakeAudio> audio;

  private:
    std::filesystem::path dataDir_;
};

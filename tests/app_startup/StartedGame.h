#pragma once
// The application object of a test of the start-up, with the data folder, the store, the clock and the
// device's notifications of a fresh run: its own temporary data folder, a virtual clock, the game's
// tables set up and a 960 x 640 stage, all put back when the test ends.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Data/G.h"
#include "Data/Global.h"
#include "app/shell/MainTimeline.h"
#include "rt/device/Capabilities.h"
#include "rt/device/Notifications.h"
#include "rt/display/Stage.h"
#include "rt/storage/Paths.h"
#include "rt/storage/SharedObject.h"
#include "rt/system/Clock.h"
#include "support/TempDir.h"

class StartedGame : public ::testing::Test {
  protected:
    // tag names the temporary data folder.
    explicit StartedGame(const std::string& tag) : dir(tag) {}

    void SetUp() override {
        rt::Paths::setDataDir(dir.str());
        rt::SharedObject::resetCache();
        rt::Clock::setVirtual(true);
        rt::Notifications::reset();
        Data::Global::init();
        Data::G::init();
        m.stage = std::make_shared<rt::Stage>(960, 640);
    }
    void TearDown() override {
        rt::Capabilities::setLanguages({});
        rt::Notifications::reset();
        rt::Clock::setVirtual(false);
        Data::Global::so.reset();
        rt::SharedObject::resetCache();
        rt::Paths::setDataDir("");
    }

    TempDir dir;
    Tollvane_fla::MainTimeline m;
};

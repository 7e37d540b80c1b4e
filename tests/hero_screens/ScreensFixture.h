#pragma once
// The hero roster, the card collection and the summary on a 960 x 640 headless stage: the game's
// tables, the content pack (art and avatars), English or traditional Chinese screen texts, and a
// driver that runs a page's frames with the shell's touch edges, taps and renders the stage.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "Data/G.h"
#include "Data/G_Assets.h"
#include "Data/GameContent.h"
#include "Data/GamePlay.h"
#include "Data/Global.h"
#include "Data/HeroRecord.h"
#include "Game/C.h"
#include "Game/world/World.h"
#include "app/shell/MainTimeline.h"
#include "rt/display/Bitmap.h"
#include "rt/display/BitmapData.h"
#include "rt/display/Stage.h"
#include "rt/display/SymbolLibrary.h"
#include "rt/display/TextField.h"
#include "rt/storage/Paths.h"
#include "rt/storage/SharedObject.h"
#include "rt/system/Clock.h"
#include "rt/system/Random.h"

namespace hero_screens {

namespace fs = std::filesystem;
using Data::G;
using Data::GamePlay;
using Data::Global;
using Game::C;
using Tollvane_fla::MainTimeline;

class ScreensTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Blinking widgets follow the clock: the virtual one keeps every picture the same.
        rt::Clock::setVirtual(true);
        static std::atomic<int> counter{0};
        dataDir_ = fs::temp_directory_path() /
                   ("tollvane_hero_screens_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        fs::remove_all(dataDir_);
        fs::create_directories(dataDir_);
        rt::Paths::setDataDir(dataDir_.string());
        rt::Paths::setContentDir((fs::path(TOLLVANE_BINARY_DIR) / "content").string());
        rt::SymbolLibrary::clearCache();
        rt::SharedObject::resetCache();
        rt::Random::seed(7);
        Data::G_Assets::init();
        Global::init();
        G::init();
        GamePlay::world.reset();
        G::obm.clear();
        m.stage = std::make_shared<rt::Stage>(960, 640);
        m.stage->color = 0x202830;
        m.stageW = 960;
        m.stageH = 640;
        m.gamemap_border_h_r = 0.11;
        m.gamemap_border_h = 71;
        m.so = rt::SharedObject::getLocal("tollvane");
        m.SetLang("en");
        // Heroes 1 to 8 owned, at growing levels; the others still to be won.
        for (int i = 1; i <= 22; ++i) {
            auto rec = record(i);
            if (!rec) continue;
            rec->state = i <= 8 ? "a" : "l";
            rec->c = i <= 8 ? 1000.0 * i + 250 : 0;
            rec->lv = i <= 8 ? i : 0;
        }
        Global::CountHeroNo();
        Global::stages.assign(8, std::vector<int>(8, 0));
        Global::stages[0][C::mode_duel] = 5;  // past the new-player phase
    }
    void TearDown() override {
        rt::Clock::setVirtual(false);
        GamePlay::world.reset();
        rt::SharedObject::resetCache();
        rt::SymbolLibrary::clearCache();
        rt::Paths::setContentDir("");
        rt::Paths::setDataDir("");
        std::error_code ec;
        fs::remove_all(dataDir_, ec);
    }

    static std::shared_ptr<Data::HeroRecord> record(int n) {
        auto* rec = Global::pow.find(Data::GameContent::heroId(n));
        return rec ? *rec : nullptr;
    }
    static std::string hero(int n) { return Data::GameContent::heroId(n); }

    // One frame of the page's screen, with the shell's touch bookkeeping before it.
    void frame() {
        rt::Clock::advance(33);
        m.touchcount0 = m.touchcount1;
        m.touchcount1 = m.touchcount;
        switch (m.page) {
            case MainTimeline::c_herolist:
                m.HeroListRun();
                break;
            case MainTimeline::c_cardlist:
                m.CardListRun();
                break;
            case MainTimeline::c_summary:
                m.SummaryRun();
                break;
            default:
                break;
        }
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // A tap: pressed for one frame at (x, y), then lifted for one frame.
    void tap(double x, double y) {
        m.touchx = static_cast<int>(x);
        m.touchy = static_cast<int>(y);
        m.touchcount = 1;
        frame();
        m.touchcount = 0;
        frame();
    }
    void tapCentreOf(const std::shared_ptr<rt::DisplayObject>& o) {
        ASSERT_TRUE(o);
        tap(o->x() + o->width() / 2, o->y() + o->height() / 2);
    }
    void pressButton(int slot) {
        ASSERT_TRUE(m.buttons_bm[slot]) << "button " << slot;
        tap(m.buttons_x[slot], m.buttons_y[slot]);
    }
    std::shared_ptr<rt::BitmapData> shot() {
        auto bd = std::make_shared<rt::BitmapData>(960, 640, false, 0xFF000000);
        m.stage->render(*bd);
        return bd;
    }
    void useLanguage(const std::string& lang) { m.SetLang(lang); }
    // The buttons of these screens are the toolkit's shared art; a pack without it has no button to press.
    static bool buttonArtMissing() {
        for (const char* s :
             {"box_choose_button", "box_random_button", "box_unchoose_button", "box_orange_button",
              "box_orange_restart_button", "box_next_stage_button", "button_cross2"})
            if (!rt::SymbolLibrary::find(s)) return true;
        return false;
    }
    // The special moves of a hero, when the start-up tables have none for it: three moves, one with
    // an HP cost and one with a requirement line.
    void giveMoves(const std::string& id) {
        if (m.mosi.count(id)) return;
        m.mosi[id] = {1, 10, 11};
        m.mo_name["en"][id] = {"Chasing Blast", "Big Bang", "Demonic Beam"};
        m.mo_name["b5"][id] = {"\u8ffd\u8e64\u6ce2", "\u9b54\u81e8\u5929\u4e0b", "\u9b54\u5149\u6bba\u70ae"};
        m.mo_req["en"][id] = {"", "", "Requirement: Grabbing"};
        m.mo_req["b5"][id] = {"", "", "\u689d\u4ef6\uff1a\u6293\u4f4f\u6575\u4eba"};
        m.moMP[id] = {45, 200, 125};
        m.moHP[id] = {0, 25, 15};
    }

    MainTimeline m;
    fs::path dataDir_;
};

}  // namespace hero_screens

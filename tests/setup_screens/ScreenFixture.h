#pragma once
// The title, options, tutorial and set-up screens run through the frame handler on a 960 x 640 stage,
// with the content pack and the art symbols, a save store of their own and a clock that moves only
// when a test says so. Taps are a press in one frame and a release in the next, as a finger gives them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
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
#include "rt/system/Scheduler.h"

namespace setup_screens {

namespace fs = std::filesystem;
using Data::G;
using Data::GamePlay;
using Data::Global;
using Game::C;
using Tollvane_fla::MainTimeline;

class ScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        dataDir_ = fs::temp_directory_path() /
                   ("tollvane_setup_screens_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        fs::remove_all(dataDir_);
        fs::create_directories(dataDir_);
        rt::Paths::setDataDir(dataDir_.string());
        rt::Paths::setContentDir((fs::path(TOLLVANE_BINARY_DIR) / "content").string());
        UseArt();
        rt::SharedObject::resetCache();
        rt::Clock::setVirtual(true);
        rt::Random::seed(5);
        Data::G_Assets::init();
        Global::init();
        G::init();
        Global::LoadStoryList();
        GamePlay::world.reset();
        G::bm.clear();
        G::obm.clear();
        G::bm_len0 = G::obm_len0 = 0;
        Start("en-US");
    }

    void TearDown() override {
        rt::SymbolLibrary::setArtDir("");
        GamePlay::world.reset();
        m.reset();
        rt::Clock::setVirtual(false);
        rt::SharedObject::resetCache();
        rt::Paths::setContentDir("");
        rt::Paths::setDataDir("");
        std::error_code ec;
        fs::remove_all(dataDir_, ec);
    }

    // The pack's art; the buttons these screens borrow from the screen toolkit get a plain face
    // of their own here while the pack does not carry them yet, so that they can be pressed.
    void UseArt() {
        const fs::path art = dataDir_ / "art";
        fs::create_directories(art);
        for (const auto& e : fs::directory_iterator(fs::path(TOLLVANE_BINARY_DIR) / "content" / "art"))
            fs::copy_file(e.path(), art / e.path().filename(), fs::copy_options::overwrite_existing);
        for (const char* name : {"box_ok_button", "box_orange_button", "box_orange_short_button",
                                 "button_cross2", "button_cross3"}) {
            const fs::path svg = art / (std::string(name) + ".svg");
            if (fs::exists(svg)) continue;
            std::ofstream(svg) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"80\">"
                                  "<g><rect x=\"2\" y=\"2\" width=\"196\" height=\"76\" rx=\"12\" "
                                  "fill=\"#d07020\" stroke=\"#ffffff\" stroke-width=\"4\"/></g></svg>\n";
        }
        rt::SymbolLibrary::setArtDir(art.string());
    }

    // A start of the application on the same save store: the language comes back from it.
    void Start(const std::string& deviceLanguage) {
        m = std::make_unique<MainTimeline>();
        m->stage = std::make_shared<rt::Stage>(960, 640);
        m->so = rt::SharedObject::getLocal("tollvane", "/");
        Global::so = m->so;
        m->SetUpLanguage(deviceLanguage);
        m->page = MainTimeline::c_cover;
        m->fcount = 5;  // the start-up frames have passed
    }

    // Owns the first n heroes of the roster.
    static void OwnHeroes(int n) {
        for (auto& [id, rec] : Global::pow) {
            if (!rec) continue;
            const bool own = rec->i <= n;
            rec->state = own ? "a" : "l";
            rec->c = own ? 3000 : 0;
            rec->lv = own ? 3 : 0;
        }
        Global::CountHeroNo();
    }
    // Past the new-player phase: the first act's duels won.
    static void PastNewPlayer() {
        Global::stages[0][C::mode_duel] = 4;
        Global::tutorial_done = 10;
        Global::intro_done = true;
    }

    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            rt::Clock::advance(33);
            m->onEnterFrame();
            rt::Scheduler::runPending();  // as the runner does between frames (pictures decode)
        }
    }
    // A press and its release at one point, over two frames.
    void Tap(double x, double y) {
        m->onDown(x, y);
        Frame();
        m->onUp(x, y);
        Frame();
    }
    // A tap on the centre of a display object.
    void TapOn(const std::shared_ptr<rt::DisplayObject>& o) {
        ASSERT_TRUE(o);
        Tap(o->x() + o->width() / 2, o->y() + o->height() / 2);
    }
    // Frames until the page is p (at most n).
    bool FramesUntilPage(int p, int n = 40) {
        for (int i = 0; i < n && m->page != p; ++i) Frame();
        return m->page == p;
    }

    std::shared_ptr<rt::BitmapData> Shot() {
        auto picture = std::make_shared<rt::BitmapData>(960, 640, false, 0xFF000000);
        m->stage->render(*picture);
        return picture;
    }

    std::unique_ptr<MainTimeline> m;
    fs::path dataDir_;
};

}  // namespace setup_screens

#pragma once
// The online screens run through the frame handler on a 960 x 640 stage with the content pack's art,
// a save store in a fresh data folder, the virtual clock and a seeded random source. The server
// client points nowhere unless a test starts the local game server and gives the client its address.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "Data/G.h"
#include "Data/G_Assets.h"
#include "Data/GameContent.h"
#include "Data/Global.h"
#include "Data/HeroRecord.h"
#include "Game/C.h"
#include "_common/HTTP.h"
#include "app/shell/MainTimeline.h"
#include "rt/display/Bitmap.h"
#include "rt/display/BitmapData.h"
#include "rt/display/Stage.h"
#include "rt/display/StageText.h"
#include "rt/display/SymbolLibrary.h"
#include "rt/display/TextField.h"
#include "rt/net/HTTPService.h"
#include "rt/storage/Paths.h"
#include "rt/storage/SharedObject.h"
#include "rt/system/Clock.h"
#include "rt/system/Random.h"
#include "rt/system/Scheduler.h"
#include "support/TempDir.h"

namespace online_screens {

namespace fs = std::filesystem;
using _common::HTTP;
using Data::G;
using Data::Global;
using Game::C;
using Tollvane_fla::MainTimeline;

class OnlineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        rt::Paths::setDataDir(dir.str());
        rt::Paths::setContentDir((fs::path(TOLLVANE_BINARY_DIR) / "content").string());
        rt::SymbolLibrary::setArtDir((fs::path(TOLLVANE_BINARY_DIR) / "content" / "art").string());
        rt::SharedObject::resetCache();
        rt::Clock::setVirtual(true);
        rt::Scheduler::clear();
        rt::Random::seed(7);
        Data::G_Assets::init();
        Global::init();
        G::init();
        Global::LoadStoryList();
        HTTP::Reset();
        HTTP::urlbase.clear();
        HTTP::secret = "test secret";
        rt::HTTPService::setTimeoutMs(5000);
        Start();
        Global::player_id = "4123456789012345678";
        Global::player_name.clear();
        Global::invite_code.clear();
        Global::by_code.clear();
        Global::by_code_submitting.clear();
        Global::by_code_failed_reason.clear();
        Global::gained_3_star_by_entercode = false;
        Global::referrals.clear();
        Global::referral_num = 0;
        Global::name_changed = false;
        Global::intro_done = false;
        Global::stages.assign(40, std::vector<int>(16, 0));
    }
    void TearDown() override {
        rt::HTTPService::shutdown();
        rt::Scheduler::clear();
        if (m) m->EnterName_Text_Remove();
        m.reset();
        Global::so.reset();
        HTTP::urlbase.clear();
        HTTP::secret.clear();
        rt::HTTPService::setTimeoutMs(60000);
        rt::SymbolLibrary::setArtDir("");
        rt::SharedObject::resetCache();
        rt::Paths::setContentDir("");
        rt::Paths::setDataDir("");
        rt::Clock::setVirtual(false);
    }

    // A start of the application on the save store of the data folder.
    void Start(const std::string& lang = "en") {
        m = std::make_unique<MainTimeline>();
        m->stage = std::make_shared<rt::Stage>(960, 640);
        m->stage->color = 0;
        // The desktop's sharing layer records shares, so it reports itself supported.
        m->socialSharing_supported = true;
        m->so = rt::SharedObject::getLocal("tollvane");
        Global::so = m->so;
        m->SetUpLanguage(lang == "b5" ? "zh-TW" : "en-US");
        m->SetLang(lang);
        // No page yet: the first frame only sees the stage size.
        m->page = 0;
        m->fcount = 5;
        Frame();
    }
    // Banners are due: the first act's duels are under way and the intro was seen.
    static void BannersDue() {
        Global::stages[0][C::mode_duel] = 4;
        Global::intro_done = true;
    }

    // One frame: replies that came back are handed over, the clock moves on, the frame handler runs.
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            rt::Scheduler::runPending();
            rt::Clock::advance(33);
            m->onEnterFrame();
        }
    }
    // Opens a page as a screen's own button does: the page before leaves no widget behind.
    void Open(int page) {
        m->ButtonsClear();
        m->UIClear();
        m->UITextClear();
        m->SetPage(page);
    }
    // A press in one frame and its release in the next.
    void Tap(double x, double y) {
        m->onDown(x, y);
        Frame();
        m->onUp(x, y);
        Frame();
    }
    void TapButton(int slot) {
        ASSERT_TRUE(m->buttons_bm[slot]) << "button slot " << slot;
        Tap(m->buttons_x[slot], m->buttons_y[slot]);
    }
    // Frames (in real time, since replies come from the server's thread) until done() or 5 s.
    bool FramesUntil(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < end) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }

    std::shared_ptr<rt::BitmapData> Shot() {
        auto picture = std::make_shared<rt::BitmapData>(960, 640, false, 0xFF000000);
        m->stage->render(*picture);
        rt::StageText::drawOverlays(*m->stage, *picture);
        return picture;
    }

    TempDir dir{"online_screens"};
    std::unique_ptr<MainTimeline> m;
};

}  // namespace online_screens

#pragma once
// The world map on a 960 x 640 stage with the pack's art and pictures, the English screen texts, the
// game tables at their starting values, a save store in a fresh data folder and a recording sound
// device; a finger that goes through the frame handler's touch edge rule once per frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "Data/G.h"
#include "Data/G_Assets.h"
#include "Data/GameContent.h"
#include "Data/Global.h"
#include "Game/C.h"
#include "app/shell/MainTimeline.h"
#include "rt/display/Bitmap.h"
#include "rt/display/BitmapData.h"
#include "rt/display/Stage.h"
#include "rt/display/SymbolLibrary.h"
#include "rt/display/TextField.h"
#include "rt/storage/Paths.h"
#include "rt/storage/SharedObject.h"
#include "rt/system/Clock.h"
#include "rt/system/Date.h"
#include "support/TempDir.h"
#include "text_sound/FakeAudio.h"

namespace world_map {

using Data::Global;
using Game::C;

class MapTest : public ::testing::Test {
  protected:
    void SetUp() override {
        rt::Clock::setVirtual(true);
        rt::Paths::setDataDir(dir.str());
        rt::Paths::setContentDir((std::filesystem::path(TOLLVANE_BINARY_DIR) / "content").string());
        // The pack's art as the game has it: the stage snapshots are generated into it.
        rt::SymbolLibrary::setArtDir(
            (std::filesystem::path(TOLLVANE_BINARY_DIR) / "content" / "art").string());
        rt::SharedObject::resetCache();
        Data::G_Assets::init();
        Global::init();
        Data::G::init();
        Global::LoadStoryList();
        store = rt::SharedObject::getLocal("tollvane");
        Global::so = store;
        app.so = store;
        app.stage = std::make_shared<rt::Stage>(960, 640);
        app.stageW = 960;
        app.stageH = 640;
        app.gamemap_border_h_r = 0.11;
        app.gamemap_box_w_r = 640 * (1 - 1.4 * 0.11) / 1.6 / 960;
        app.langtext.FillEn(false);
        app.current_lang = "en";
        app.page = app.c_gamemap;
        Global::intro_done = true;
        Global::by_code.clear();
        Global::gained_3_star_by_entercode = false;
        Global::GetNowTime();
        Data::G::sfx_on = true;
        Global::soundVol = 1;
        Data::G::sfxchannel.clear();
        for (int id :
             {Data::G::_sfx_brick_burst, Data::G::_sfx_bubble, Data::G::_sfx_click, Data::G::_sfx_click2})
            Data::G::_sfx[id] = audio.clip("sfx" + std::to_string(id));
    }
    void TearDown() override {
        Data::G::sfxchannel.clear();
        Data::G::_sfx.clear();
        Global::so.reset();
        rt::SharedObject::resetCache();
        rt::SymbolLibrary::setArtDir("");
        rt::Paths::setContentDir("");
        rt::Paths::setDataDir("");
        rt::Clock::setVirtual(false);
    }

    // A player past the first duels of act 0, with the given act reached.
    void progress(int actReached, std::initializer_list<std::tuple<int, int, int>> modes) {
        Global::stages.assign(40, std::vector<int>(16, 0));
        Global::stages[0][C::mode_duel] = 4;
        Global::act_reached = actReached;
        for (auto [act, mode, p] : modes) Global::stages[act][mode] = p;
        app.gamemap_i = std::min(actReached, 6);
    }

    // One frame of the map as the frame handler runs it.
    void frame() {
        app.touchcount0 = touchcount1_;
        touchcount1_ = app.touchcount;
        rt::Clock::advance(17);
        Global::GetNowTime();
        app.GameMapRun();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // A tap: down for one frame, up on the next.
    void tap(double x, double y) {
        app.touchx = static_cast<int>(x);
        app.touchy = static_cast<int>(y);
        app.touchcount = 1;
        frame();
        app.touchcount = 0;
        frame();
    }
    // A finger drag through the touch table, dx pixels over n frames, then lifted.
    void drag(double x, double y, double dx, int n) {
        app.tx[5] = static_cast<int>(x);
        app.ty[5] = static_cast<int>(y);
        app.td[5] = 0;
        app.tt[5] = static_cast<unsigned>(rt::getTimer());
        for (int i = 1; i <= n; ++i) {
            frame();
            app.tx[5] = static_cast<int>(x + dx * i / n);
            app.tt[5] = static_cast<unsigned>(rt::getTimer());
        }
        frame();
        app.td[5] = -1;
        frame();
    }
    // The centre of the icon of mode on act.
    std::pair<double, double> iconCentre(int act, int mode) {
        const auto& b = (*app.icon_bms)[static_cast<std::size_t>(act * app.icon_no + mode)];
        return {b->x() + b->width() / 2, b->y() + b->height() / 2};
    }
    // The interface sounds played since the last call, by id.
    std::vector<int> soundsPlayed() {
        std::vector<int> ids;
        for (const auto& p : audio.plays) ids.push_back(std::stoi(p.clip.substr(3)));
        audio.plays.clear();
        return ids;
    }
    std::shared_ptr<rt::BitmapData> shot() {
        auto picture = std::make_shared<rt::BitmapData>(960, 640, false, 0xFF000000);
        app.stage->render(*picture);
        return picture;
    }

    FakeAudio audio;
    TempDir dir{"world_map"};
    std::shared_ptr<rt::SharedObject> store;
    Tollvane_fla::MainTimeline app;

  private:
    int touchcount1_ = 0;
};

}  // namespace world_map

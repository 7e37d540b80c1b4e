#pragma once
// The application object on a 960 x 640 stage with the toolkit's test art, English screen texts and a
// recording sound device behind the interface sounds, plus a finger that goes through the frame
// handler's touch edge rule once per frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Data/G.h"
#include "Data/Global.h"
#include "app/shell/MainTimeline.h"
#include "rt/display/Bitmap.h"
#include "rt/display/BitmapData.h"
#include "rt/display/Stage.h"
#include "rt/display/SymbolLibrary.h"
#include "rt/display/TextField.h"
#include "text_sound/FakeAudio.h"

namespace screen_toolkit {

class ToolkitTest : public ::testing::Test {
  protected:
    void SetUp() override {
        rt::SymbolLibrary::setArtDir(std::string(TOLLVANE_FIXTURES_DIR) + "/screen_toolkit/art");
        app.stage = std::make_shared<rt::Stage>(960, 640);
        app.stageW = 960;
        app.stageH = 640;
        app.langtext.FillEn(false);
        Data::G::sfx_on = true;
        Data::Global::soundVol = 1;
        Data::G::sfxchannel.clear();
        Data::G::_sfx.clear();
        for (int id :
             {Data::G::_sfx_brick_burst, Data::G::_sfx_bubble, Data::G::_sfx_click, Data::G::_sfx_click2})
            Data::G::_sfx[id] = audio.clip("sfx" + std::to_string(id));
    }

    void TearDown() override {
        Data::G::sfxchannel.clear();
        Data::G::_sfx.clear();
        rt::SymbolLibrary::setArtDir("");
    }

    // Plays of the interface sound id.
    std::size_t plays(int id) const { return audio.playsOf("sfx" + std::to_string(id)).size(); }

    // The touch as the input handlers leave it between frames.
    void down(int x, int y) {
        app.touchx = x;
        app.touchy = y;
        app.touchcount = 1;
    }
    void move(int x, int y) {
        app.touchx = x;
        app.touchy = y;
    }
    void up() { app.touchcount = 0; }
    // The frame handler's edge rule: touchcount0 is the count as the frame before saw it.
    void edges() {
        app.touchcount0 = touchcount1_;
        touchcount1_ = app.touchcount;
    }

    // No finger down and no edge pending, as at start-up.
    void resetTouch() {
        app.touchx = app.touchy = 0;
        app.touchcount = app.touchcount0 = 0;
        touchcount1_ = 0;
    }

    // Places button slot i with its centre at (x, y) as a screen does each frame.
    void place(int i, double x, double y) {
        app.buttons_x[i] = x;
        app.buttons_y[i] = y;
        app.PosButton(i);
    }

    bool onStage(const std::shared_ptr<rt::DisplayObject>& object) const {
        return object && app.stage->contains(object);
    }
    bool onTop(const std::shared_ptr<rt::DisplayObject>& object) const {
        return onStage(object) && app.stage->getChildIndex(object) == app.stage->numChildren() - 1;
    }

    Tollvane_fla::MainTimeline app;
    FakeAudio audio;

  private:
    int touchcount1_ = 0;
};

}  // namespace screen_toolkit

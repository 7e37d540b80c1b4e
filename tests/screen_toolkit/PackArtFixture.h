#pragma once
// The toolkit with the content pack's own art and the screen texts of a language, for pictures a
// player would see: boxes, the top bar, busy circles, pop-ups and alerts.
#include <string>

#include "ToolkitFixture.h"
#include "rt/display/SymbolLibrary.h"
#include "support/Golden.h"

namespace screen_toolkit {

class PackArtTest : public ToolkitTest {
  protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        rt::SymbolLibrary::setArtDir(std::string(TOLLVANE_BINARY_DIR) + "/content/art");
        app.gamemap_border_h_r = 0.12;
        app.gamemap_border_h = 77;
        app.stage->color = 0x34404c;
        Data::G::_sfx[Data::G::_sfx_levelup] = audio.clip("sfx" + std::to_string(Data::G::_sfx_levelup));
        Data::G::_sfx[Data::G::_sfx_chicken_head] =
            audio.clip("sfx" + std::to_string(Data::G::_sfx_chicken_head));
    }

    void useLanguage(const std::string& lang) {
        Data::Global::SetLang(lang);
        if (lang == "en")
            app.langtext.FillEn(false);
        else
            app.langtext.FillB5(false);
        app.current_lang = lang;
    }

    std::shared_ptr<rt::BitmapData> shot() {
        auto bd = std::make_shared<rt::BitmapData>(app.stageW, app.stageH, false, 0xFF000000);
        app.stage->render(*bd);
        return bd;
    }

    // A tap at (x, y) over two frames: the press edge, then the release.
    void tapFrame(int x, int y) {
        down(x, y);
        edges();
    }
    void releaseFrame() {
        up();
        edges();
    }

    // The centre of a button slot's display bitmap.
    std::pair<int, int> centreOf(int slot) {
        const auto& bm = app.buttons_bm[slot];
        return {static_cast<int>(bm->x() + bm->width() / 2), static_cast<int>(bm->y() + bm->height() / 2)};
    }
};

}  // namespace screen_toolkit

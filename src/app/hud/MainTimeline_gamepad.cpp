// MainTimeline: the touch game pad of a battle: its pictures, made once per build from the art
// symbols at a capped resolution, its widgets on the stage, hiding around dramas, the rebuild after a
// take-over, and its removal. The battle loop tests touches against what the layout publishes.
#include <cmath>

#include "Data/G.h"
#include "Data/GamePlay.h"
#include "Data/Global.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/characters/ObjH.h"
#include "Game/effects/Sfx.h"
#include "NetworkData/ManList.h"
#include "app/shell/MainTimeline.h"
#include "rt/display/Bitmap.h"
#include "rt/display/BitmapData.h"
#include "rt/display/MovieClip.h"
#include "rt/display/Stage.h"
#include "rt/display/SymbolLibrary.h"
#include "rt/system/Log.h"
#include "rt/value/Number.h"

namespace Tollvane_fla {

using Data::G;
using Data::Global;

namespace {

// The widget lists are walked no further than this.
constexpr std::size_t kMaxListed = 302;

// The ring covers this share of the ring picture's width.
constexpr double kRingShare = 0.7742;

// Returns null, with a line in the debug log, when the symbol is missing, so callers test the clip
// before using it.
std::shared_ptr<rt::MovieClip> newSymbol(const std::string& name) {
    auto cls = rt::SymbolLibrary::find(name);
    auto clip = cls ? cls->createMovieClip() : nullptr;
    if (!clip) rt::trace("Game pad: art symbol " + name + " is missing");
    return clip;
}

// Splits a wanted raster scale into the scale the picture is drawn at (at most cap) and the display
// scale that makes up the rest.
void capScale(double wanted, double cap, double& raster, double& display) {
    // The product raster * display always equals wanted, so the cap costs sharpness but not size.
    // A wanted 2.488 with a cap of 1.244 is drawn at 1.244 and shown at 2.
    if (wanted > cap) {
        raster = cap;
        display = wanted / cap;
    } else {
        raster = wanted;
        display = 1;
    }
}

// Null for a list not built yet as well as for an index past its end.
std::shared_ptr<rt::BitmapData> pictureAt(const std::optional<MainTimeline::Pictures>& list, std::size_t i) {
    return list && i < list->size() ? (*list)[i] : nullptr;
}

std::shared_ptr<rt::Bitmap> newWidget() {
    return std::make_shared<rt::Bitmap>(nullptr, rt::PixelSnapping::Auto, false);
}

void setVisible(const std::shared_ptr<rt::Bitmap>& bm, bool visible) {
    if (bm) bm->setVisible(visible);
}

// True selects the larger raster caps in MakeGamePadPictures: in a duel, or when ren_r is below 2.
bool cappedLow() {
    return Global::playing_mode == Game::C::mode_duel || G::ren_r < 2;
}

NetworkData::ManList* playerSlot() {
    return Global::manlist.empty() ? nullptr : Global::manlist[0].get();
}

}  // namespace

// Brings the pad up to date, building whatever is absent, so it can be called repeatedly. A
// picture list that is set but empty counts as built, which keeps a missing symbol from being
// looked up again on every call.
void MainTimeline::DrawGamePad() {
    // 1. Hidden while a drama plays and for a few updates after it.
    const Game::World* world = Data::GamePlay::world.get();
    // The count is refilled on each call during a drama and lowered straight away, to 4. Once the
    // drama ends, three more calls hide the pad and the fourth, reaching 0, shows it again.
    if (world && world->playingDrama) drama_count = 5;
    if (drama_count > 0) {
        drama_count -= 1;
        if (drama_count > 0) {
            HideGamePad();
            return;
        }
        setVisible(gamepad_dir_bm, true);
        setVisible(gamepad_a_bm, true);
        // Buttons barred by a stage rule, or by keyC_hide, stay hidden when the rest return.
        setVisible(gamepad_j_bm, !Global::player_no_jump);
        setVisible(gamepad_g_bm, !Global::player_no_guard);
        setVisible(gamepad_c_bm, !G::keyC_hide);
        if (gamepad_super_bms)
            for (const auto& bm : *gamepad_super_bms) setVisible(bm, true);
    }

    // 2. The player took over another character: its buttons are built again.
    if (NetworkData::ManList* slot = playerSlot(); slot && slot->newly_take_over) {
        // Keeps the stick and the main widgets but drops the super buttons and the other pictures.
        // The emptied members make the steps below build and lay out again in this same call.
        // Clearing the flag afterwards limits this to once per take-over.
        RemoveGamePlayGamePad(true);
        RemoveGamePlayGamePad_bmps(true);
        slot->newly_take_over = false;
        if (G::sfxReborn < static_cast<int>(G::sfx.size()) && G::sfx[G::sfxReborn])
            G::sfx[G::sfxReborn]->Play(Global::soundVol, 0);
    }

    // 3 to 5. Pictures.
    if (!gamepad_a_bmps) MakeGamePadPictures();
    if (!gamepad_super_bmps) MakeSuperButtons();
    if (!gamepad_super_percent_bmps) MakeSuperPercentPictures();
    // Without the player's character there is nothing to place yet.
    if (!gamepad_a_bmps) return;

    // 6. Widgets.
    if (!gamepad_a_bm) MakeGamePadWidgets();

    // 7. Layout, once per build.
    if (!gamepad_super_bms) {
        LayOutGamePad();
        // In story mode a new pad starts hidden. With no drama running, the fifth call after this
        // one shows it.
        if (Global::playing_mode == Game::C::mode_story) {
            HideGamePad();
            drama_count = 5;
        }
    }
}

// Works in two stages: the stick and command button need no character, the action buttons do.
// Until the character is there gamepad_a_bmps stays unset, so DrawGamePad calls this again each
// time, and the tests on the lists skip what is already made.
void MainTimeline::MakeGamePadPictures() {
    // A request for low quality is ignored on the Mac, where the stage stays at high.
    auto quality = [this](const char* q) {
        if (stage && !(run_on_Mac && std::string(q) == rt::StageQuality::LOW)) stage->quality = q;
    };
    // A list of pictures of one run of a symbol. The stick's lists keep the symbol's edge; the others
    // get a pixel of margin on each side.
    auto makeList = [this](const std::string& name, const std::string& boundsLabel, const std::string& run,
                           double scale, bool margin) -> Pictures {
        auto clip = newSymbol(name);
        if (!clip) return {};
        const rt::Rectangle b = GetMCbounds(*clip, boundsLabel);
        const double pad = margin ? 1 : 0;
        rt::Matrix m;
        // The shift comes before the scaling, so it is in the symbol's own units and is scaled
        // with the picture. The size below is rounded up so that no partial pixel is cut off:
        // bounds 100 wide at scale 0.767 with margins need 78.7, hence 79.
        m.translate(rt::toInt32(pad - b.x), rt::toInt32(pad - b.y));
        m.scale(scale, scale);
        const int w = rt::toInt32(std::ceil(2 * pad + b.width * scale));
        const int h = rt::toInt32(std::ceil(2 * pad + b.height * scale));
        return GetMCbmps(*clip, run, m, w, h);
    };

    // a. The stick, and from its scale the command button's.
    if (!gamepad_dir_bmps) {
        quality(rt::StageQuality::HIGH);
        double s = 1;
        if (auto clip = newSymbol("stick")) {
            const double w = clip->width();
            if (w > 0) {
                // Aims for a ring 0.4 * 1.173 of the stage height, then applies the limits in
                // turn: dir_max and dir_min times dpi, and a third of the stage width. The last
                // one wins, so on a narrow stage the ring may end up below dir_min.
                s = stageH * 0.4 / kRingShare / w * 1.173;
                if (w * s * kRingShare / dpi > dir_max) s = dpi * dir_max / kRingShare / w;
                if (w * s * kRingShare / dpi < dir_min) s = dpi * dir_min / kRingShare / w;
                if (w * s > stageW * 0.3333 / kRingShare) s = (stageW * 0.3333 / kRingShare) / w;
            }
        }
        // Both scales come from the same s but have different caps. With s = 1.244 and the smaller
        // caps, the stick is drawn at 0.622 and shown doubled, while the command button is drawn
        // at about 0.88 and shown at 1.414.
        capScale(s, cappedLow() ? 1.244 : 1.244 / 1.414, gamepad_c_raster, gamepad_c_scale);
        capScale(s, cappedLow() ? 1.244 : 0.622, gamepad_dir_raster, gamepad_dir_scale);
        const double r = gamepad_dir_raster;
        gamepad_dir_bmps = makeList("stick", "bounds", "bounds", r, false);
        gamepad_dir_bmps2 = makeList("stick", "bounds2", "b2_pic", r, false);
        // Drawn at a third of the stick's scale; MakeGamePadWidgets shows it three times larger to
        // make up for it.
        gamepad_dir_bmps3 = makeList("stick", "bounds3", "b3_pic", r / 3, false);
        quality(rt::StageQuality::LOW);
    }

    // b. The command button, in the screen language.
    if (!gamepad_c_bmps) {
        quality(rt::StageQuality::HIGH);
        const std::string name = current_lang == "b5" ? "button_command_b5" : "button_command_en";
        // gamepad_c_raster is set only when the stick is built. After a take-over the stick is
        // kept, so this rebuild depends on the value still being there.
        gamepad_c_bmps = makeList(name, "bounds", "bounds", 0.3 * gamepad_c_raster, true);
        quality(rt::StageQuality::LOW);
    }

    // c and d wait for the player's character.
    NetworkData::ManList* slot = playerSlot();
    if (!slot || !slot->mlo || !slot->mlo->spt) return;
    CountSuperButtons();

    quality(rt::StageQuality::HIGH);
    double b = 1;
    if (auto clip = newSymbol("button_a")) {
        const double w = clip->width();
        if (w > 0) {
            // A button starts at a quarter of the stage height. As with the stick, later limits
            // override earlier ones, so the shares of the stage's width and height prevail over
            // but_min.
            b = stageH * 0.25 / w;
            if (w * b / dpi > but_max) b = dpi * but_max / w;
            if (w * b / dpi < but_min) b = dpi * but_min / w;
            if (w * b > stageW * but_max_w) b = stageW * but_max_w / w;
            if (w * b > stageH * but_max_w * 1.5) b = stageH * but_max_w * 1.5 / w;
        }
    }
    double raster = 1;
    // One raster and one display scale serve the a, j and g buttons, which keeps their sizes in
    // proportion to each other.
    capScale(b, cappedLow() ? 0.767 : 0.767 / 1.414, raster, gamepad_buts_scale);
    gamepad_a_bmps = makeList("button_a", "bounds", "bounds", raster, true);
    quality(rt::StageQuality::LOW);
    if (!gamepad_j_bmps) {
        quality(rt::StageQuality::HIGH);
        gamepad_j_bmps = makeList("button_j", "bounds", "bounds", raster, true);
        quality(rt::StageQuality::LOW);
    }
    if (!gamepad_g_bmps) {
        quality(rt::StageQuality::HIGH);
        gamepad_g_bmps = makeList("button_g", "bounds", "bounds", raster, true);
        quality(rt::StageQuality::LOW);
    }
}

// Creates the widgets and gives them their pictures and scales. The stick is also placed here,
// together with the centre and radii derived from it; the other buttons get no position in this
// method.
void MainTimeline::MakeGamePadWidgets() {
    if (!gamepad_dir_bm) {
        gamepad_dir_bm = newWidget();
        AddChildIfNotContains(gamepad_dir_bm);
        gamepad_dir_bm->setBitmapData(pictureAt(gamepad_dir_bmps, 0));
        gamepad_dir_bm->setScaleX(gamepad_dir_scale);
        gamepad_dir_bm->setScaleY(gamepad_dir_scale);
        gamepad_dir_bm2 = newWidget();
        AddChildIfNotContains(gamepad_dir_bm2);
        gamepad_dir_bm2->setBitmapData(pictureAt(gamepad_dir_bmps3, 1));

        // The ring's circle stands a tenth of its diameter from the left and bottom edges, raised by
        // shift_up inches.
        const double w = gamepad_dir_bm->width();
        const double h = gamepad_dir_bm->height();
        // With w = 310 the ring is about 240 wide: x is 120 - 155 + 24 = -11, the centre dir_x is
        // 144 and the ring's left edge is at 24, a tenth of its diameter. The picture itself may
        // therefore begin left of the stage.
        const double x = w * kRingShare * 0.5 - w * 0.5 + w * kRingShare * 0.1;
        const double y = stageH - h * 0.5 - h * kRingShare * 0.5 - h * kRingShare * 0.1 - shift_up * dpi;
        gamepad_dir_bm->setX(x);
        gamepad_dir_bm->setY(y);
        dir_bm_x0 = rt::toInt32(x);
        dir_bm_y0 = rt::toInt32(y);
        dir_x = x + w * 0.5;
        dir_y = y + h * 0.5;
        dir_r = w * 0.5 * 0.9;
        // Grows with the stick up to a fixed physical size. For w = 310 at 160 dpi, dir_r / 2.7 is
        // about 51.7 and the dpi term 29.6, so the latter is used.
        dir_r2 = std::min(dir_r / 2.7, dpi * 0.37 * 0.5);
        dir_d = w * 0.5 * 0.27;
        dir_d2 = w * 0.5 * 0.15;
        dir_d3 = w * 0.5 * 0.22;

        // The top left corner of the square around the ring, 240 / 310 being the exact ratio
        // behind kRingShare. In the example above kx is 144 - 120 = 24.
        const double kx = dir_x + w * (-240.0 / 310.0) * 0.5;
        const double ky = dir_y + h * (-240.0 / 310.0) * 0.5;
        dir_bm_x1 = rt::toInt32(kx);
        dir_bm_y1 = rt::toInt32(ky);
        gamepad_dir_bm2->setX(kx);
        gamepad_dir_bm2->setY(ky);
        gamepad_dir_bm2->setScaleX(3 * gamepad_dir_scale);
        gamepad_dir_bm2->setScaleY(3 * gamepad_dir_scale);
        gamepad_dir_bm2->setVisible(false);
    }
    // Creates the widget only if it is absent, and a null picture leaves the one it already shows
    // in place.
    auto make = [this](std::shared_ptr<rt::Bitmap>& bm, std::shared_ptr<rt::BitmapData> picture,
                       double scale) {
        if (!bm) bm = newWidget();
        AddChildIfNotContains(bm);
        if (picture) bm->setBitmapData(std::move(picture));
        bm->setScaleX(scale);
        bm->setScaleY(scale);
    };
    make(gamepad_j_bm, nullptr, gamepad_buts_scale);  // its picture comes with the layout
    make(gamepad_a_bm, pictureAt(gamepad_a_bmps, 0), gamepad_buts_scale);
    make(gamepad_g_bm, pictureAt(gamepad_g_bmps, 0), gamepad_buts_scale);
    make(gamepad_c_bm, pictureAt(gamepad_c_bmps, 0), gamepad_c_scale);
    // A negative keyC_whole falls back to the first picture.
    make(gamepad_cw_bm, pictureAt(gamepad_c_bmps, static_cast<std::size_t>(std::max(G::keyC_whole, 0))),
         gamepad_c_scale);
}

void MainTimeline::HideGamePad() {
    for (const auto* bm : {&gamepad_dir_bm, &gamepad_a_bm, &gamepad_j_bm, &gamepad_g_bm, &gamepad_c_bm,
                           &gamepad_cw_bm, &gamepad_dir_bm2})
        setVisible(*bm, false);
    if (gamepad_super_bms)
        for (const auto& bm : *gamepad_super_bms) setVisible(bm, false);
    if (gamepad_super_percent_bms)
        for (const auto& bm : *gamepad_super_percent_bms) setVisible(bm, false);
}

// With keep set only the super buttons go; the stick, the action buttons and the percent widgets
// stay. Key states are cleared either way, so a key held on the old pad does not carry over to the
// next.
void MainTimeline::RemoveGamePlayGamePad(bool keep) {
    drama_count = 0;
    G::ClearKeyStatus();
    if (!keep) {
        for (auto* bm : {&gamepad_dir_bm, &gamepad_dir_bm2, &gamepad_a_bm, &gamepad_j_bm, &gamepad_g_bm,
                         &gamepad_c_bm, &gamepad_cw_bm}) {
            // The stage removal needs the pointer, so it comes before the reset.
            RemoveChildIfContainsBitmap(*bm);
            bm->reset();
        }
    }
    auto drop = [this](std::optional<std::vector<std::shared_ptr<rt::Bitmap>>>& list) {
        if (!list) return;
        for (std::size_t i = 0; i < list->size() && i < kMaxListed; ++i) {
            RemoveChildIfContainsBitmap((*list)[i]);
            (*list)[i].reset();
        }
        // Unsetting the list, not just emptying it, is what makes DrawGamePad lay the pad out
        // again.
        list.reset();
    };
    drop(gamepad_super_bms);
    if (!keep) drop(gamepad_super_percent_bms);
}

// An unset list is the signal for DrawGamePad to build it anew. The stick can be kept because its
// pictures do not depend on the player's character.
void MainTimeline::RemoveGamePlayGamePad_bmps(bool keepStick) {
    if (!keepStick) {
        gamepad_dir_bmps.reset();
        gamepad_dir_bmps2.reset();
        gamepad_dir_bmps3.reset();
    }
    gamepad_a_bmps.reset();
    gamepad_j_bmps.reset();
    gamepad_g_bmps.reset();
    gamepad_c_bmps.reset();
    gamepad_super_bmps.reset();
    gamepad_super_percent_bmps.reset();
    System_gc();
}

void MainTimeline::GamePlayClearButtons() {
    // Both sets of key states are cleared, here and for the super keys, so that no earlier press
    // is left in either.
    G::keyU0 = G::keyD0 = G::keyL0 = G::keyR0 = G::keyA0 = G::keyJ0 = G::keyG0 = G::keyC0 = G::keyCW0 = 0;
    G::keyU = G::keyD = G::keyL = G::keyR = G::keyA = G::keyJ = G::keyG = G::keyC = G::keyCW = 0;
    G::keySuper0.fill(false);
    G::keySuper.fill(false);
}

// The direction from the first point to the second in degrees, clockwise from straight up with y
// growing downwards: right is 90, down 180, left 270. Nearly equal x values are handled first to
// avoid dividing by zero; two identical points give 180.
double MainTimeline::GetAngle(double x0, double y0, double x1, double y1) {
    if (x1 - 0.0001 < x0 && x0 < x1 + 0.0001) return y0 > y1 ? 0 : 180;
    double a = std::atan((y1 - y0) / (x1 - x0)) * 180 / M_PI;
    // atan covers only the right half, so directions to the left are turned by half a circle. For
    // a point up and left at equal distances, 45 + 180 + 90 gives 315.
    if (x1 < x0) a += 180;
    return a + 90;
}

}  // namespace Tollvane_fla

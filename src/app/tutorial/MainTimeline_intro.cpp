// MainTimeline: the world-map intro, a three-step tour shown once over the world map. A dark veil
// with bright holes around the mode icons it talks about, its message on the map's detail box, a
// blinking next button (steps 1 and 2) and, in step 3, a finger that points at the box's fight button.
// The world map calls it each frame while `intro` is above 0; the set-up screen's fight step ends it.
#include <cmath>

#include "Data/G.h"
#include "Data/Global.h"
#include "Game/C.h"
#include "Game/effects/Sfx.h"
#include "app/shell/MainTimeline.h"
#include "rt/display/Bitmap.h"
#include "rt/display/BitmapData.h"
#include "rt/display/MovieClip.h"
#include "rt/display/Stage.h"
#include "rt/display/StageQuality.h"
#include "rt/display/TextField.h"
#include "rt/value/Number.h"

namespace Tollvane_fla {

using Data::G;
using Data::Global;
using Game::C;

namespace {

// Runs one frame of a guided tour whose current step is held in intro. Each call frees the veil
// and text of the other steps, builds those of the current step if they are missing, and then
// raises veil, box, text and controls in that order; since each raise puts an object on top, the
// order of calls is the stacking order. Steps 1 and 2 share a next button in slot 4000 that raises
// intro, while step 3 shows a finger in slot 5000 and leaves intro alone. Veils are built from the
// icons' positions, so a plain one in slot 3000 stands in until the icons have a size.
constexpr double kPi = 3.14159265358979323846;

}  // namespace

std::shared_ptr<rt::Bitmap> MainTimeline::IntroIcon(int mode) const {
    if (!icon_bms || mode < 0 || mode >= static_cast<int>(icon_bms->size())) return nullptr;
    return (*icon_bms)[static_cast<std::size_t>(mode)];
}

// Half the stage size in each direction, to be shown at scale 2. Rounding up keeps the far edges
// covered: a stage 801 wide gives 401 pixels, shown as 802.
std::shared_ptr<rt::BitmapData> MainTimeline::IntroVeil() {
    auto veil =
        BlackSheetPicture(rt::toInt32(std::ceil(stageW * 0.5)), rt::toInt32(std::ceil(stageH * 0.5)), true);
    return veil;
}

void MainTimeline::IntroRun() {
    auto battleIcon = IntroIcon(C::mode_battle);
    const bool iconsReady = battleIcon && battleIcon->width() > 0;
    auto place = [](const std::shared_ptr<rt::Bitmap>& bm) {
        bm->setAlpha(0.6);
        bm->setScaleX(2);
        bm->setScaleY(2);
        bm->setX(0);
        bm->setY(0);
    };
    // 1. The plain veil while the icons are not there yet.
    if (iconsReady) {
        RemoveChildIfContainsBitmap(ui_bm[3000]);
        ui_bm.erase(3000);
        ui_bmp.erase(3000);
    } else {
        if (!ui_bm[3000]) {
            ui_bmp[3000] = IntroVeil();
            ui_bm[3000] = std::make_shared<rt::Bitmap>(ui_bmp[3000], rt::PixelSnapping::Auto, false);
            place(ui_bm[3000]);
        }
        AddChildIfNotContains(ui_bm[3000]);
    }
    // 2. The veil and message of the current step.
    for (int j = 1; j <= 3; ++j) {
        const int slot = 3000 + j;
        // Only the current step keeps its slots. After the next button raises intro, the old veil
        // goes and the new one is built on the following call.
        if (j != intro) {
            RemoveChildIfContainsBitmap(ui_bm[slot]);
            ui_bm.erase(slot);
            ui_bmp.erase(slot);
            RemoveChildIfContainsTextField(ui_texts[slot]);
            ui_texts.erase(slot);
            continue;
        }
        if (!ui_bm[slot] && iconsReady) {
            if (stage) stage->quality = rt::StageQuality::HIGH;
            auto veil = IntroVeil();
            const std::vector<int> modes =
                j == 1   ? std::vector<int>{C::mode_duel}
                : j == 2 ? std::vector<int>{C::mode_battle, C::mode_training, C::mode_story}
                         : std::vector<int>{C::mode_mission};
            auto circle = SymbolClip("circle_in_black");
            for (int mode : modes) {
                auto icon = IntroIcon(mode);
                if (!icon || !circle || !(circle->width() > 0)) continue;
                // The hole is in veil pixels, which show at double size. An icon 100 wide at x 300
                // gives a hole 120 wide at (300 - 70) * 0.5 = 115; on the stage that is 230 to
                // 470, centred on the icon's middle at 350.
                const int hw = rt::toInt32(std::ceil(icon->width() * 1.2)),
                          hh = rt::toInt32(std::ceil(icon->height() * 1.2));
                rt::BitmapData hole(std::max(1, hw), std::max(1, hh), true, 0);
                // This member is shared with AddButton, so it starts from identity here. No offset
                // is taken off, so the symbol's art has to begin at its own origin.
                matrix = rt::Matrix();
                matrix.scale(hw / circle->width() * 1.01, hh / circle->height() * 1.01);
                hole.draw(*circle, &matrix);
                // Copied rather than drawn: drawing see-through pixels over the veil would leave
                // the dark beneath them.
                veil->copyPixels(hole, rt::Rectangle(0, 0, hw, hh),
                                 rt::Point((icon->x() - icon->width() * 0.7) * 0.5,
                                           (icon->y() - icon->height() * 0.7) * 0.5));
            }
            ui_bmp[slot] = veil;
            ui_bm[slot] = std::make_shared<rt::Bitmap>(veil, rt::PixelSnapping::Auto, false);
            place(ui_bm[slot]);
            // Inside the build branch, so the sound plays once per step, as its veil appears.
            if (G::sfx.size() > static_cast<std::size_t>(G::sfxReborn) && G::sfx[G::sfxReborn])
                G::sfx[G::sfxReborn]->Play(Global::soundVol, 0);
        }
        if (ui_bm[slot]) AddChildIfNotContains(ui_bm[slot]);
        if (box_bm) AddChildIfNotContains(box_bm);
        // The text is placed once, from the box's position at that moment, so it waits until both
        // the veil and the box exist.
        if (!ui_texts[slot] && ui_bm[slot] && box_bm) {
            const double bx = box_bm->x(), by = box_bm->y(), bw = box_bm->width(), bh = box_bm->height();
            if (j < 3) {
                // The step's lines keep the size that fits the sample line.
                auto text = GenTextA(rt::toInt32(bw * 0.85), rt::toInt32(bh * 0.35), langtext["intro_w"],
                                     langtext["font"], 0x000000, std::nullopt, true);
                // The text is swapped before the field is measured, because centring needs the
                // width and height of the final words.
                text->setText(langtext[j == 1 ? "intro_1" : "intro_2"]);
                text->setX(bx + bw * 0.5 - text->width() * 0.5);
                text->setY(by + bh * 0.45 - text->height() * 0.5);
                ui_texts[slot] = text;
            } else {
                auto text = GenTextA(rt::toInt32(bw * 1.15), rt::toInt32(bh * 0.2), langtext["intro_3"],
                                     langtext["font"], 0xFFFFFF, std::nullopt, true);
                double x = bx + bw * 0.5 - text->width() * 0.5;
                // Keeps a right margin of 5% of the text's width. With a stage 800 wide, a box 280
                // wide at 500 and a text 322 wide, centring gives 479; the limit of 461.9 wins and
                // the text ends at 783.9.
                if (x > stageW - text->width() * 1.05) x = stageW - text->width() * 1.05;
                text->setX(x);
                text->setY(by + bh * 1.02);
                ui_texts[slot] = text;
            }
        }
        if (ui_texts[slot]) AddChildIfNotContains(ui_texts[slot]);
    }
    if (intro == 3) {
        // 3. The box's own content above the veil, the finger at its fight button.
        if (box_text) AddChildIfNotContains(box_text);
        if (box_content_bm) AddChildIfNotContains(box_content_bm);
        if (buttons_bm[50]) AddChildIfNotContains(buttons_bm[50]);
        if (ui_bm[50]) AddChildIfNotContains(ui_bm[50]);
        const int stages = MainTimeline::StageCount(0, C::mode_mission);
        for (int k = 0; k < stages; ++k)
            if (buttons_bm[100 + k]) AddChildIfNotContains(buttons_bm[100 + k]);
        // The next button is only hidden; step 3 never tests it, so it cannot raise intro further.
        if (buttons_bm[4000]) buttons_bm[4000]->setVisible(false);
        if (ui_bm[4000]) ui_bm[4000]->setVisible(false);
        auto fight = buttons_bm[50];
        if (!ui_bm[5000] && fight) {
            ui_bmp[5000] = SymbolPicture("finger");
            if (ui_bmp[5000])
                ui_bm[5000] = std::make_shared<rt::Bitmap>(ui_bmp[5000], rt::PixelSnapping::Auto, false);
        }
        if (auto finger = ui_bm[5000]; finger && fight) {
            const double fw = ui_bmp[5000]->width(), fh = ui_bmp[5000]->height();
            // Makes the finger's length half the fight button's width, whatever size the symbol's
            // picture has.
            const double s = fight->width() / fw * 0.5;
            rt::Matrix m;
            m.scale(s, s);
            // The finger's centre is moved to the origin first, so that the quarter turn spins it
            // in place; the last translation then sets where that centre lands.
            m.translate(-fw * s * 0.5, -fh * s * 0.5);
            m.rotate(kPi / 2);
            // The centre swings between 0.4 and 0.6 button widths left of the button's left edge,
            // once per 1000 ms of blink_t, the time BlinkButton stores. For a button 100 wide at x
            // 300 that is 260 to 240.
            m.translate(fight->x() - fight->width() * (0.5 - 0.1 * std::cos(blink_t / 500.0 * kPi)),
                        fight->y() + fight->height() * 0.75);
            finger->setMatrix(m);
            AddChildIfNotContains(finger);
        }
        if (ui_texts[3003]) AddChildIfNotContains(ui_texts[3003]);
    } else if (box_bm) {
        // 4. The next button, moving with the box.
        if (!buttons_bm[4000]) {
            // AddButton takes percentages of the stage, so the box's size is converted: at most
            // 80% of its width and 12% of its height. A box 400 wide on a stage 800 wide gives 50
            // * 0.8 = 40.
            AddButton(4000, "box_orange_button", box_bm->width() * 100 / stageW * 0.8,
                      box_bm->height() * 100 / stageH * 0.12, 0.2);
            if (auto normal = buttons_bmp[4000]) {
                const int pw = normal->width(), ph = normal->height();
                auto label = GenTextA(rt::toInt32(pw * 0.8), rt::toInt32(ph * 0.9), langtext["next"],
                                      langtext["font"], 0xFFFFFF, std::nullopt, false);
                matrix = rt::Matrix();
                matrix.translate(pw * 0.5 - label->width() * 0.5, ph * 0.46 - label->height() * 0.46);
                // The label is painted into both pictures once, so it needs no text slot and
                // moves, fades and blinks with the button. The bitmap already shows this same
                // picture.
                normal->draw(*label, &matrix);
                if (buttons_on_bmp[4000]) buttons_on_bmp[4000]->draw(*label, &matrix);
                ui_bm[4000] =
                    std::make_shared<rt::Bitmap>(buttons_on_bmp[4000], rt::PixelSnapping::Auto, false);
            }
        }
        if (auto next = buttons_bm[4000]) {
            buttons_x[4000] = box_bm->x() + box_bm->width() * 0.5;
            // Puts the button's bottom edge at 90% of the box's height.
            buttons_y[4000] = box_bm->y() + box_bm->height() * 0.9 - next->height() * 0.5;
            PosButton(4000);
            AddChildIfNotContains(next);
            // Comes after PosButton and the raise, because the glow copies the button's position
            // and must lie above it. Its alpha swings between 0 and 0.4 every 1500 ms.
            BlinkButton(ui_bm[4000], next, 0, 0.4);
            // Advances on touch-down. The button's alpha then stays below 1 while the touch rests
            // on it, so holding it does not skip a step.
            if (CheckPressButton(4000, false, 1.3, true, nullptr, true, G::_sfx_brick_burst, true)) ++intro;
        }
    }
    // 5.
    if (stage && stage->quality != rt::StageQuality::LOW) stage->quality = rt::StageQuality::LOW;
}

}  // namespace Tollvane_fla

// What the pop-ups share: the dark overlay over the whole stage, the labelled buttons of their boxes
// and the clear that removes every pop-up widget while the host screen's own slots stay.
#include <cmath>

#include "Data/G.h"
#include "app/shell/MainTimeline.h"
#include "rt/display/Bitmap.h"
#include "rt/display/BitmapData.h"
#include "rt/display/MovieClip.h"
#include "rt/display/TextField.h"
#include "rt/value/Number.h"

namespace Tollvane_fla {

void MainTimeline::ShowPopUpOverlay() {
    constexpr int slot = kPopUpFirstSlot;  // 6999
    if (!SlotOf(ui_bmp, slot)) {
        // A tenth of the stage each way, stretched to cover it: a black sheet at 40 %.
        auto sheet = std::make_shared<rt::BitmapData>(std::max(1, rt::toInt32(std::ceil(stageW * 0.1))),
                                                      std::max(1, rt::toInt32(std::ceil(stageH * 0.1))),
                                                      false, 0xFF000000u);
        if (auto black = NewSymbol("black"); black && black->width() > 0 && black->height() > 0) {
            rt::Matrix m;
            m.scale(sheet->width() / black->width() * 1.1, sheet->height() / black->height() * 1.1);
            sheet->draw(*black, &m);
        }
        ui_bmp[slot] = sheet;
        ui_bm[slot] = std::make_shared<rt::Bitmap>(sheet, rt::PixelSnapping::Auto, false);
    }
    auto& bm = ui_bm[slot];
    if (!bm) bm = std::make_shared<rt::Bitmap>(ui_bmp[slot], rt::PixelSnapping::Auto, false);
    bm->setAlpha(0.4);
    bm->setVisible(true);
    bm->setX(0);
    bm->setY(0);
    bm->setScaleX(stageW / double(ui_bmp[slot]->width()) * 1.05);
    bm->setScaleY(stageH / double(ui_bmp[slot]->height()) * 1.05);
    AddChildIfNotContains(bm);
}

void MainTimeline::AddPopUpButton(int slot, const std::string& symbol, double widthShare,
                                  const std::string& labelKey) {
    if (SlotOf(buttons_bm, slot)) {
        AddChildIfNotContains(buttons_bm[slot]);
        return;
    }
    AddButton(slot, symbol, widthShare, gamemap_border_h_r * 100 * 0.7, 0.15);
    auto normal = SlotOf(buttons_bmp, slot);
    auto pressed = SlotOf(buttons_on_bmp, slot);
    if (!normal || !pressed) return;
    const double fw = normal->width(), fh = normal->height();
    DrawLabelOnFaces(slot,
                     GenTextA(rt::toInt32(0.65 * fw), rt::toInt32(0.8 * fh), langtext[labelKey],
                              langtext["font"], 0xffffff, std::nullopt, false),
                     0.5, 0.46);
}

void MainTimeline::DrawLabelOnFaces(int slot, const std::shared_ptr<rt::TextField>& label, double xShare,
                                    double yShare) {
    auto normal = SlotOf(buttons_bmp, slot);
    auto pressed = SlotOf(buttons_on_bmp, slot);
    if (!label) return;
    for (const auto& face : {normal, pressed}) {
        if (!face) continue;
        rt::Matrix m;
        m.translate(face->width() * xShare - label->width() * 0.5,
                    face->height() * yShare - label->height() * yShare);
        face->draw(*label, &m);
    }
}

void MainTimeline::ClearPopUpSlots() {
    ButtonsClear(kPopUpFirstSlot, kLastSlot);
    UIClear(kPopUpFirstSlot, kLastSlot);
    UITextClear(kPopUpFirstSlot, kLastSlot);
}

// The OK buttons of every pop-up fire at the touch-down edge, in a hit box 1.3 times their size.
bool MainTimeline::PopUpButtonPressed(int slot) {
    return CheckPressButton(slot, false, 1.3, true, nullptr, true, Data::G::_sfx_click, true);
}

}  // namespace Tollvane_fla

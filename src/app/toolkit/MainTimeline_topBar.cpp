// The world map's top bar: four buttons with their labels that open the hero list, the card list,
// the friends pages and the options. Slots 0 to 3 (buttons and texts) belong to it.
#include "Data/G.h"
#include "Data/Global.h"
#include "app/shell/MainTimeline.h"
#include "rt/display/Bitmap.h"
#include "rt/display/BitmapData.h"
#include "rt/display/TextField.h"
#include "rt/value/Number.h"

namespace Tollvane_fla {

namespace {

// Draws four picture buttons with labels along the map's border strip, tests them for touches and
// turns a press into a page switch. For each slot DrawTopBar builds the button, sets its centre,
// tests it, places it and then shows its label; a press goes straight to OpenFromTopBar.
// PopUpPending holds the test back, not the drawing. HideTopBar keeps the pictures and slots, so
// the next DrawTopBar only has to make them visible again.
struct TopBarButton {
    const char* symbol;
    const char* label;
};
constexpr TopBarButton kTopBar[4] = {{"button_heroes", "heroes"},
                                     {"button_cards", "cards"},
                                     {"button_friends", "friends"},
                                     {"button_option", "options"}};

}  // namespace

bool MainTimeline::PopUpPending() const {
    return !getcard_card_id.empty() || !gethero_hero_id.empty() || !alertmsg.empty();
}

void MainTimeline::DrawTopBar() {
    for (int i = 0; i < 4; ++i) {
        AddButton(i, kTopBar[i].symbol, 7, gamemap_border_h_r * 0.75 * 100, 0.3);
        const auto bm = SlotOf(buttons_bm, i);
        const auto face = SlotOf(buttons_bmp, i);
        const double faceW = face ? face->width() : 0;
        if (bm) {
            // Columns start at 2%, 26%, 50% and 74% of the stage width. On a stage 1000 wide with
            // a face of 70, button 1 has its centre at 260 + 35 = 295. The centre must be set
            // before the press test, which measures from it and not from the bitmap's position.
            buttons_x[i] = stageW * (0.02 + 0.24 * i) + faceW / 2;
            buttons_y[i] = stageH * gamemap_border_h_r * 0.5;
            bm->setVisible(true);
        }
        // The bar stands aside while a pop-up, the intro, the new-version prompt or a drawing step
        // holds the screen.
        if (!PopUpPending() && intro <= 0 && !new_ver_showing && !drawing) {
            // Acts on touch-down. The label made by an earlier call counts as part of the button;
            // on the first call there is none yet.
            const bool pressed =
                CheckPressButton(i, false, 1.3, true, SlotOf(ui_texts, i), true, Data::G::_sfx_click2, true);
            if (pressed || Data::Global::fastskip == 20) OpenFromTopBar(i);
        }
        PosButton(i);
        auto& label = ui_texts[i];
        if (!label) {
            label =
                GenTextA(rt::toInt32(stageW * 0.18 - faceW),
                         rt::toInt32(stageH * gamemap_border_h_r * 0.52 * 0.564 / (double(stageH) / stageW)),
                         langtext[kTopBar[i].label], langtext["font"], 0xffffff, std::nullopt, true);
            // With the same numbers, label 1 starts at 267.5 + 70 = 337.5 and is fitted to a width
            // of 180 - 70 = 110, which ends before button 2 at 500.
            label->setX(stageW * (0.0275 + 0.24 * i) + faceW);
            label->setY(stageH * gamemap_border_h_r * 0.5 - label->height() / 2);
        }
        AddChildIfNotContains(label);
        label->setVisible(true);
    }
}

void MainTimeline::OpenFromTopBar(int i) {
    using Data::Global;
    if (i == 0 || Global::fastskip == 20) {
        // Moves the value on from 20, so the remaining slots of DrawTopBar's loop do not open a
        // page as well.
        if (Global::fastskip == 20) Global::fastskip = 21;
        SetPage(c_herolist);
        Global::enemy_hero = {};
        return;
    }
    if (i == 1) {
        SetPage(c_cardlist);
    } else if (i == 2) {
        if (Global::by_code.empty() && !Global::invite_code.empty()) {
            ResetAskCode();
            // Has to follow ResetAskCode, which sets the state back to 0.
            if (!Global::by_code_submitting.empty()) askcode_state = 4;
            SetPage(c_askcode);
        } else {
            hide_detail_button_in_referfriend = false;
            SetPage(c_referfriend);
        }
    } else if (i == 3) {
        SetPage(c_options);
    }
}

void MainTimeline::HideTopBar() {
    for (int i = 0; i < 4; ++i) {
        if (auto bm = SlotOf(buttons_bm, i)) bm->setVisible(false);
        if (auto text = SlotOf(ui_texts, i)) text->setVisible(false);
    }
}

}  // namespace Tollvane_fla

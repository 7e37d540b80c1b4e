// The friend's-code page: a player invited by a friend answers whether a code was given, types it on
// a number pad, confirms it and submits it to the game's server. The page is a small state machine in
// askcode_state: 0 question, 1 typing, 2 confirmation, 3 waiting for the server, 4 not connected,
// 5 finished. A state change during a frame clears every widget at its end, so that the next frame
// builds the new state from empty slots.
#include <cmath>

#include "Data/G.h"
#include "Data/Global.h"
#include "_common/HTTP.h"
#include "app/shell/MainTimeline.h"
#include "rt/display/Bitmap.h"
#include "rt/display/BitmapData.h"
#include "rt/display/MovieClip.h"
#include "rt/display/Stage.h"
#include "rt/display/StageQuality.h"
#include "rt/display/TextField.h"
#include "rt/value/Number.h"

namespace Tollvane_fla {

using _common::HTTP;
using Data::G;
using Data::Global;

namespace {

// AskCodeRun picks one state method per frame, and each works in the same order: title, panel,
// message, then the widgets measured from the panel's tempy and temph. Title, panel, field and pad
// are built only while their slot is empty, so later frames mostly test and reposition. A button
// changes askcode_state or the page, and AskCodeClearRule, called last, then empties the slots.
// The confirmed code goes into Global::by_code_submitting before HTTP::Send, and the waiting state
// reads the outcome from Global.
constexpr int kTitle = 113, kPanel = 110, kMessage = 2000, kLeft = 2100, kRight = 2101, kField = 2200;

}  // namespace

// The key held now and the one held in the frame before both return to -1, meaning no key, so an
// earlier visit cannot leave a key counted as held.
void MainTimeline::ResetAskCode() {
    askcode_state = 0;
    askcode_pressing = -1;
    askcode_pressing0 = -1;
    askcode_code.clear();
}

void MainTimeline::AskCodeRun() {
    // A player without a display name chooses one first, and comes back to the state left.
    if (Global::player_name.empty()) {
        SetPage(c_askname);
        ResetDisplayName();
        // Set after ResetDisplayName, so nothing the reset does can undo the way back. The return
        // below keeps this page from building its own widgets in the same frame.
        askname_return_page = c_askcode;
        EnterDisplayName();
        return;
    }
    switch (askcode_state) {
        case 4:
            AskCodeOffline();
            break;
        case 3:
        // State 5 keeps the waiting screen drawn behind the pop-ups; AskCodeWaiting itself tells
        // the two states apart.
        case 5:
            AskCodeWaiting();
            break;
        case 0:
            AskCodeQuestion();
            break;
        case 1:
            AskCodeTyping();
            break;
        case 2:
            AskCodeConfirm();
            break;
        default:
            break;
    }
}

void MainTimeline::AskCodeTitle() {
    if (SlotOf(ui_texts, kTitle)) return;
    HideTopBar();
    ShowUIText(kTitle, langtext["ReferralCode"], 0xFFFFFF, 0, TopTitleY(), stageW, TopTitleH(), "c");
    AddChildIfNotContains(ui_texts[kTitle]);
}

// Leaves the panel's top and height in tempy and temph on every call, not just when it builds, so
// it must run before anything in a state method that measures from them.
void MainTimeline::AskCodePanel(int slot) {
    if (!SlotOf(ui_bm, slot)) {
        if (stage) stage->quality = rt::StageQuality::HIGH;
        // The panel fills the screen below the top border: with stageH 640 and a border of 60.5
        // the height is ceil(579.5) = 580. The lower limit of 1 keeps the bitmap size valid if the
        // border takes the whole height.
        const int w = stageW, h = std::max(1, rt::toInt32(std::ceil(stageH - gamemap_border_h)));
        auto picture = std::make_shared<rt::BitmapData>(w, h, true, 0);
        GenBoxBmpOnBmp(w, h, *picture);
        ui_bmp[slot] = picture;
        ui_bm[slot] = std::make_shared<rt::Bitmap>(picture, rt::PixelSnapping::Auto, false);
        ui_bm[slot]->setX(stageW - w);
        ui_bm[slot]->setY(gamemap_border_h);
        if (stage) stage->quality = rt::StageQuality::LOW;
        AddChildIfNotContains(ui_bm[slot]);
    }
    tempy = rt::toInt32(ui_bm[slot]->y());
    temph = rt::toInt32(ui_bm[slot]->height());
}

void MainTimeline::AskCodeButton(int slot, const std::string& face, const std::string& key, double cx,
                                 double shift, double cy, double heightShare, double labelX) {
    // Read before AddFaceButton can fill the slot, since afterwards a new button could not be told
    // from an old one. Only a new button gets its position here.
    const bool made = SlotOf(buttons_bm, slot) != nullptr;
    AddFaceButton(slot, face, 25, heightShare, 0.3, langtext[key], 0.7, 0.9, labelX);
    auto normal = SlotOf(buttons_bmp, slot);
    if (made || !normal) return;
    // The shift counts in button widths: with cx 480 and a face 200 wide, -0.6 gives 360 and 0.6
    // gives 600, so a pair of equal faces keeps a gap of 40.
    buttons_x[slot] = cx + shift * normal->width();
    buttons_y[slot] = cy;
}

bool MainTimeline::AskCodeButtonFired(int slot) {
    const bool fired = CheckPressButton(slot, false, 1.1, true, nullptr, true, G::_sfx_click2, true);
    PosButton(slot);
    return fired;
}

// The argument is the state whose method is running, while askcode_state may have changed during
// it. Going from 3 to 5 counts as no change, so the waiting screen stays up under the pop-ups;
// going from 3 to 4 clears. Leaving the page clears even when the state is the same.
void MainTimeline::AskCodeClearRule(int state) {
    const auto waiting = [](int s) { return s == 3 || s == 5; };
    const bool same = askcode_state == state || (waiting(state) && waiting(askcode_state));
    if (same && page == c_askcode) return;
    ButtonsClear();
    UIClear();
    UITextClear();
}

void MainTimeline::AskCodeQuestion() {
    AskCodeTitle();
    AskCodePanel(kPanel);
    ShowUIText(kMessage, langtext["doyouhavecode"], 0x000000, stageW * 0.15, tempy + temph * 0.305,
               stageW * 0.7, temph * 0.09, "c");
    // A tenth of the panel height, written as a percentage of the stage height: temph 500 on a
    // stage of 640 gives 7.8125.
    const double bh = temph * 0.1 * 100 / stageH;
    AskCodeButton(kLeft, "box_ok_button", "yesihave", stageW * 0.5, -0.6, tempy + temph * 0.5, bh, 0.59);
    if (AskCodeButtonFired(kLeft)) askcode_state = 1;
    AskCodeButton(kRight, "box_cancel_button", "notyet", stageW * 0.5, 0.6, tempy + temph * 0.5, bh, 0.59);
    if (AskCodeButtonFired(kRight)) {
        hide_detail_button_in_referfriend = false;
        // askcode_state stays 0 here, so it is the page test in AskCodeClearRule that can clear
        // the widgets.
        SetPage(c_referfriend);
    }
    AskCodeClearRule(0);
}

// Used by both the typing and the confirmation state. The field hangs below the message, so the
// message must be shown first; without it nothing is built, and the next frame tries again.
void MainTimeline::AskCodeField() {
    auto message = SlotOf(ui_texts, kMessage);
    if (!SlotOf(ui_bmp, kField) && message) {
        if (auto clip = CodeBackClip(1.45); clip && clip->height() > 0) {
            // Scales the clip to 15% of the panel height: temph 500 and a clip 50 high give f = 75
            // / 50 = 1.5. The height test above keeps this from dividing by zero.
            const double f = temph * 0.15 / clip->height();
            auto picture = std::make_shared<rt::BitmapData>(
                std::max(1, rt::toInt32(std::ceil(clip->width() * f))),
                std::max(1, rt::toInt32(std::ceil(clip->height() * f))), true, 0);
            if (stage) stage->quality = rt::StageQuality::HIGH;
            matrix = rt::Matrix();
            matrix.scale(f, f);
            picture->draw(*clip, &matrix);
            if (stage) stage->quality = rt::StageQuality::LOW;
            ui_bmp[kField] = picture;
            ui_bm[kField] = std::make_shared<rt::Bitmap>(picture, rt::PixelSnapping::Auto, false);
            ui_bm[kField]->setX(stageW * 0.5 - picture->width() * 0.5);
            ui_bm[kField]->setY(message->y() + message->height() + temph * 0.02);
            // Sized so that ten digits fit the field.
            const double W = picture->width(), H = picture->height();
            ui_texts[kField] = GenTextA(rt::toInt32(W - 0.2 * H), rt::toInt32(0.8 * H), "9999999999", "Arial",
                                        0xFFFFFF, std::nullopt, false);
            AddChildIfNotContains(ui_bm[kField]);
            AddChildIfNotContains(ui_texts[kField]);
        }
    }
    auto field = SlotOf(ui_bm, kField);
    auto digits = SlotOf(ui_texts, kField);
    if (!field || !digits) return;
    // Replaces the sizing digits with the real code on each call. The centring comes after it
    // because the width may change with the text.
    digits->setText(askcode_code);
    digits->setX(stageW * 0.5 - digits->width() * 0.5);
    digits->setY(field->y() + field->height() * 0.5 - digits->height() * 0.5);
}

// The field and the confirm button come before the pad, because AskCodeBuildPad fits the pad into
// the space between them. The keys are read last, so a fourth digit enables confirm on the next
// frame.
void MainTimeline::AskCodeTyping() {
    AskCodeTitle();
    AskCodePanel(kPanel);
    ShowUIText(kMessage, langtext["entercodetop"], 0x000000, stageW * 0.2, tempy + temph * 0.075,
               stageW * 0.6, temph * 0.09, "c");
    AskCodeField();
    const double bh = temph * 0.1 * 100 / stageH;
    // Confirm waits for four digits: dimmed, it is not even tested, so it makes no sound.
    AskCodeButton(kLeft, "box_ok_button", "confirm", stageW * 0.5, -0.6, tempy + temph * 0.87, bh, 0.59);
    if (auto confirm = SlotOf(buttons_bm, kLeft)) {
        if (askcode_code.size() < 4) {
            confirm->setAlpha(0.25);
        } else {
            confirm->setAlpha(1);
            if (CheckPressButton(kLeft, false, 1.1, true, nullptr, true, G::_sfx_click2, true))
                askcode_state = 2;
        }
    }
    PosButton(kLeft);
    AskCodeButton(kRight, "box_cancel_button", "cancel", stageW * 0.5, 0.6, tempy + temph * 0.87, bh, 0.59);
    if (AskCodeButtonFired(kRight)) {
        hide_detail_button_in_referfriend = false;
        SetPage(c_referfriend);
    }
    // A pad that could not be built leaves this slot empty, so the build is tried again each
    // frame.
    if (!SlotOf(ui_bmp, 2300)) AskCodeBuildPad();
    AskCodePadKeys();
    AskCodeClearRule(1);
}

void MainTimeline::AskCodeConfirm() {
    AskCodeTitle();
    AskCodePanel(kPanel);
    ShowUIText(kMessage, langtext["surecode"], 0x000000, stageW * 0.1, tempy + temph * 0.185, stageW * 0.8,
               temph * 0.17, "c");
    AskCodeField();
    const double bh = temph * 0.1 * 100 / stageH;
    AskCodeButton(kLeft, "box_ok_button", "iamsure", stageW * 0.5, -0.6, tempy + temph * 0.625, bh, 0.59);
    if (AskCodeButtonFired(kLeft)) {
        askcode_state = 3;
        // Must be filled before the waiting state runs: there, an empty value together with an
        // empty by_code counts as a refusal.
        Global::by_code_submitting = askcode_code;
        // The waiting state gives up once this count passes 1, so a count left from an earlier
        // submission would send the player straight to the offline screen.
        HTTP::trial[HTTP::submit_by_code] = 0;
        HTTP::Send(HTTP::submit_by_code);
    }
    AskCodeButton(kRight, "box_cancel_button", "back", stageW * 0.5, 0.6, tempy + temph * 0.625, bh, 0.59);
    // askcode_code is kept, so the player returns to the digits already typed and can correct
    // them.
    if (AskCodeButtonFired(kRight)) askcode_state = 1;
    AskCodeClearRule(2);
}

}  // namespace Tollvane_fla

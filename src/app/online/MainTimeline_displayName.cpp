// The display-name entry: a box with a prompt, a one-line text entry on the device's keyboard, a
// confirm button and a close button. A confirmed name is cleaned of four characters, stored in the
// profile and sent to the game's server; the page then returns to the page that opened it.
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
#include "rt/display/StageText.h"
#include "rt/display/TextField.h"
#include "rt/input/KeyboardEvent.h"
#include "rt/value/Number.h"

namespace Tollvane_fla {

using _common::HTTP;
using Data::G;
using Data::Global;

namespace {

// Runs the name page as a small state machine stepped once per frame. ResetDisplayName sets
// entername_state to 0 and remembers the old name; EnterDisplayName then builds whichever pieces
// are missing and tests the buttons. Confirm, the return key and the close button without a stored
// name lead to EnterNameHitReturn, which takes the text and sets the state to 1, and the next
// EnterDisplayName commits the name and changes the page. The text entry lives outside the picture
// and button slots, so it has its own teardown in EnterName_Text_Remove.
constexpr int kBox = 110, kPrompt = 2000, kFrame = 2200, kConfirm = 2100, kClose = 52;
constexpr int kMaxNameChars = 20;

}  // namespace

// Replaces one character by one, so the length stays the same: [a/b] becomes (a*b).
std::string MainTimeline::CleanDisplayName(const std::string& name) {
    std::string out = name;
    for (char& c : out) {
        if (c == '[')
            c = '(';
        else if (c == ']')
            c = ')';
        else if (c == '\\' || c == '/')
            c = '*';
    }
    return out;
}

// Has to run before the first EnterDisplayName of a visit: player_name_before is what the commit
// compares with, and removing an old entry makes the page build one that shows the current name.
void MainTimeline::ResetDisplayName() {
    player_name_before = Global::player_name;
    entername_name = Global::player_name;
    entername_state = 0;
    EnterName_Text_Remove();
}

void MainTimeline::EnterDisplayName() {
    if (entername_state == 1) {
        // The commit, on the frame after the name was taken.
        if (entername_name != player_name_before) {
            Global::SetName(entername_name, so);
            // The name goes out now unless one went out less than 900 seconds ago; the heartbeat then
            // carries it later.
            if (Global::name_request_due) {
                Global::name_request_due = false;
                HTTP::Send(HTTP::request_name_change);
            }
        }
        // Slot 110 holds the panels of the refer-a-friend and friend list pages too, and they
        // build only into an empty slot, so the slots are emptied before the page changes.
        ButtonsClear();
        UIClear();
        UITextClear();
        SetPage(askname_return_page);
        return;
    }
    if (entername_state != 0) return;

    // 1. Box.
    if (!SlotOf(ui_bm, kBox)) {
        if (stage) stage->quality = rt::StageQuality::HIGH;
        const int H = rt::toInt32(std::ceil(0.46 * stageH)), W = rt::toInt32(0.9 * stageW);
        auto picture = std::make_shared<rt::BitmapData>(std::max(1, W), std::max(1, H), true, 0);
        GenBoxBmpOnBmp(W, H, *picture);
        ui_bmp[kBox] = picture;
        ui_bm[kBox] = std::make_shared<rt::Bitmap>(picture, rt::PixelSnapping::Auto, false);
        ui_bm[kBox]->setX(stageW / 2.0 - W / 2.0);
        ui_bm[kBox]->setY(0.03 * stageH);
        if (stage) stage->quality = rt::StageQuality::LOW;
    }
    const auto box = ui_bm[kBox];
    AddChildIfNotContains(box);
    // tempy and temph are scratch members that other pages write as well, so they are set anew on
    // each run; the positions below hang from them.
    tempy = rt::toInt32(box->y());
    temph = rt::toInt32(box->height());

    // 2. Prompt.
    ShowUIText(kPrompt, langtext["entername"], 0x000000, 0.2 * stageW, tempy + 0.075 * temph, 0.6 * stageW,
               0.07 * stageH, "c");
    const auto prompt = ui_texts[kPrompt];

    // 3. The entry's frame.
    if (!SlotOf(ui_bm, kFrame)) {
        if (auto clip = CodeBackClip(std::nullopt); clip && clip->height() > 0) {
            const double f = 0.12 * stageH / clip->height();
            auto bar = clip->getChildByName("b");
            if (bar) {
                // Set after CodeBackClip has run, whose cap of 1.45 would cut this scale.
                bar->setScaleX(3);
                // A frame over three quarters of the stage is narrowed through its bar: at a stage
                // width of 600 the limit is 450, and a frame of 500 brings the scale from 3 to
                // 2.7.
                if (clip->width() * f > 0.75 * stageW)
                    bar->setScaleX(bar->scaleX() * 0.75 * stageW / (clip->width() * f));
            }
            if (stage) stage->quality = rt::StageQuality::HIGH;
            auto picture = std::make_shared<rt::BitmapData>(
                std::max(1, rt::toInt32(std::ceil(clip->width() * f))),
                std::max(1, rt::toInt32(std::ceil(clip->height() * f))), true, 0);
            matrix = rt::Matrix();
            matrix.scale(f, f);
            picture->draw(*clip, &matrix);
            if (stage) stage->quality = rt::StageQuality::LOW;
            ui_bmp[kFrame] = picture;
            ui_bm[kFrame] = std::make_shared<rt::Bitmap>(picture, rt::PixelSnapping::Auto, false);
            ui_bm[kFrame]->setX(stageW / 2.0 - picture->width() / 2.0);
            ui_bm[kFrame]->setY(prompt->y() + prompt->height() + 0.03 * temph);
        }
    }
    if (auto frame = SlotOf(ui_bm, kFrame)) {
        AddChildIfNotContains(frame);
        // 4 and 5. The text entry, in the size at which twenty digits fill the frame.
        if (!entername_text) {
            const double fw = frame->width(), fh = frame->height();
            auto sample = GenTextA(rt::toInt32(fw - 0.2 * fh), rt::toInt32(0.7 * fh), "01234567890123456789",
                                   "Arial", 0xFFFFFF, std::nullopt, false);
            auto entry = std::make_shared<rt::StageText>();
            entry->color = 0xFFFFFF;
            entry->fontSize = sample->defaultTextFormat().size.value_or(12);
            // The placeholder for a missing name is not offered as text, so the entry starts empty
            // and confirm stays dimmed until something is typed.
            entry->setText(entername_name == langtext["notentered"] ? "" : entername_name);
            entry->setStage(stage.get());
            entry->setViewPort(
                rt::Rectangle(frame->x() + 0.2 * fh, frame->y() + 0.15 * fh, fw - 0.4 * fh, 0.7 * fh));
            entry->editable = true;
            entry->textAlign = "center";
            entry->returnKeyLabel = "go";
            entry->fontFamily = "Arial";
            entry->setMaxChars(kMaxNameChars);
            entry->assignFocus();
            // The handler holds a bare this, and its id is kept so that EnterName_Text_Remove can
            // take it off again.
            entername_key_listener = entry->addEventListener(rt::KeyboardEvent::KEY_UP, [this](rt::Event& e) {
                keyUpEventHandler(static_cast<rt::KeyboardEvent&>(e).keyCode);
            });
            entername_text = entry;
        }
    }

    // Run. 1. The entry keeps the keyboard.
    if (entername_text && !entername_text->hasFocus()) entername_text->assignFocus();

    // 2. Confirm: dimmed and still while the entry is empty.
    AddFaceButton(kConfirm, "box_ok_button", 25, 8, 0.3, langtext["confirm"], 0.7, 0.9, 0.59);
    buttons_x[kConfirm] = 0.5 * stageW;
    buttons_y[kConfirm] = tempy + 0.8 * temph;
    if (auto confirm = SlotOf(buttons_bm, kConfirm)) {
        const bool empty = !entername_text || entername_text->text().empty();
        confirm->setAlpha(empty ? 0.25 : 1);
        // With an empty entry the press is not even tested. A press that counts disposes of the
        // entry and sets the state to 1, so the close button below is skipped in this frame.
        if (!empty && CheckPressButton(kConfirm, false, 1.1, true, nullptr, true, G::_sfx_click2, true))
            EnterNameHitReturn();
    }
    PosButton(kConfirm);

    // 3. Close: back unchanged with a stored name; without one the placeholder becomes the name.
    bool closed = false;
    if (entername_state == 0) {
        const double side = prompt->height();
        AddButton(kClose, "button_cross3", side * 100 / stageW, side * 100 / stageH, 0.3);
        if (auto close = SlotOf(buttons_bm, kClose)) {
            AddChildIfNotContains(close);
            buttons_x[kClose] = 0.95 * stageW - close->height() / 2 - 0.04 * stageH;
            buttons_y[kClose] = prompt->y() + prompt->height() / 2;
            if (CheckPressButton(kClose, false, 1.3, true, nullptr, true, G::_sfx_brick_burst, true)) {
                if (!Global::player_name.empty()) {
                    EnterName_Text_Remove();
                    // Any return page other than the options leads to the map here, while a commit
                    // goes to the stored return page itself.
                    SetPage(askname_return_page == c_options ? c_options : c_gamemap);
                    closed = true;
                } else {
                    // Goes into the entry because EnterNameHitReturn reads the name from there
                    // before it removes the entry.
                    if (entername_text) entername_text->setText(langtext["notentered"]);
                    EnterNameHitReturn();
                }
            }
            PosButton(kClose);
        }
    }

    // 4. A page left or a name taken leaves nothing behind.
    if (closed || page != c_askname || entername_state == 1) {
        ButtonsClear();
        UIClear();
        UITextClear();
    }
}

void MainTimeline::EnterNameHitReturn() {
    // The text is read before the entry is disposed of; with no entry the name already held is
    // cleaned instead.
    entername_name = CleanDisplayName(entername_text ? entername_text->text() : entername_name);
    entername_state = 1;
    EnterName_Text_Remove();
}

// A second call returns at once, since the first leaves entername_text empty. The local entry
// keeps the object alive through the teardown, and the empty member lets EnterDisplayName build a
// new one.
void MainTimeline::EnterName_Text_Remove() {
    if (!entername_text) return;
    auto entry = entername_text;
    entry->editable = false;
    entry->visible = false;
    entry->setViewPort(rt::Rectangle(0, 0, 1, 1));
    if (entername_key_listener >= 0) entry->removeEventListener(entername_key_listener);
    entername_key_listener = -1;
    rt::StageText::clearFocus();
    entry->dispose();
    entername_text.reset();
}

void MainTimeline::keyUpEventHandler(int keyCode) {
    // Key 13 is Enter. An empty entry is ignored here, just as the confirm button ignores it.
    if (keyCode != 13 || !entername_text || entername_text->text().empty()) return;
    EnterNameHitReturn();
    ButtonsClear();
    UIClear();
    UITextClear();
    G::PlaySfx(G::_sfx_click2, 1);
}

}  // namespace Tollvane_fla

// The alert queue: messages for the player wait here until a screen that hosts the alert pop-up
// shows them, one at a time and oldest first, so they survive page changes. The new-version prompt
// is built the same way and offers the store page.
#include <cmath>

#include "Data/G.h"
#include "Data/Global.h"
#include "Game/effects/Sfx.h"
#include "app/shell/MainTimeline.h"
#include "rt/display/Bitmap.h"
#include "rt/display/BitmapData.h"
#include "rt/display/TextField.h"
#include "rt/input/Keyboard.h"
#include "rt/storage/SharedObject.h"
#include "rt/system/Date.h"
#include "rt/value/Number.h"

namespace Tollvane_fla {

namespace {

constexpr int kBoxSlot = 7000, kOkSlot = 7001, kMessageSlot = 7002, kLaterSlot = 7002;
// The smallest share of a line's size a message is shrunk to on one line; a longer one wraps.
constexpr double kSmallestLineShare = 0.75;

int lineCount(const std::string& text) {
    int n = 1;
    for (char c : text)
        if (c == '\n') ++n;
    return n;
}

// The sound of a message: a warning ("!" first) has its own.
void playMessageSound(bool warning) {
    if (warning) {
        Data::G::PlaySfx(Data::G::_sfx_chicken_head, 1);
        return;
    }
    const auto& sfx = Data::G::sfx;
    if (Data::G::sfxReborn < static_cast<int>(sfx.size()) && sfx[Data::G::sfxReborn])
        sfx[Data::G::sfxReborn]->Play(Data::Global::soundVol, 0);
}

}  // namespace

void MainTimeline::AddAlert(const std::string& msg) {
    alertmsg.push_back(msg);
}

void MainTimeline::AlertUnsavedProgress() {
    if (!Data::Global::save_failed_unreported) return;
    Data::Global::save_failed_unreported = false;
    // One file that may not be replaced in a folder that allows writing (made immutable, say): the
    // folder is not to blame, and the player is told which file to look at.
    if (const std::string& file = Data::Global::save_failed_file; !file.empty()) {
        std::string text = langtext["save_failed_file"];
        if (const auto at = text.find("<f>"); at != std::string::npos) text.replace(at, 3, file);
        AddAlert("!" + text);
        return;
    }
    // The cause the system gave, when it is one the player can act on.
    const char* key = "save_failed";
    switch (rt::SharedObject::failureOf(Data::Global::save_failed_error)) {
        case rt::SharedObject::Failure::DiskFull:
            key = "save_failed_full";
            break;
        case rt::SharedObject::Failure::NotAllowed:
            key = "save_failed_denied";
            break;
        case rt::SharedObject::Failure::InTheWay:
            key = "save_failed_blocked";
            break;
        default:
            break;
    }
    // A warning: its own sound, and the "!" is not shown.
    AddAlert("!" + langtext[key]);
}

void MainTimeline::AlertStoreRecovery(const std::shared_ptr<rt::SharedObject>& store, bool settings) {
    if (!store) return;
    const auto& recovery = store->recovery();
    using Kind = rt::SharedObject::Recovery::Kind;
    std::string msg;
    if (recovery.kind == Kind::Restored)
        msg = "!" + langtext[settings ? "settings_restored" : "save_restored"];
    else if (recovery.kind == Kind::Lost)
        msg = "!" + langtext[settings ? "settings_lost" : "save_lost"] + "\n" + recovery.keptAs;
    if (msg.empty()) return;
    AddAlert(msg);
    // The store keeps the recovery due, across runs, until this message has been on the screen.
    recovery_alerts.emplace_back(msg, store);
}

void MainTimeline::AlertSeen(const std::string& msg) {
    for (auto it = recovery_alerts.begin(); it != recovery_alerts.end(); ++it) {
        if (it->first != msg) continue;
        if (it->second) it->second->recoveryTold();
        recovery_alerts.erase(it);
        return;
    }
}

void MainTimeline::ClearAlert() {
    alertbut.reset();
    alertbox.reset();
    alerttext.reset();
}

void MainTimeline::ShowPopUpMessage(const std::string& shown) {
    if (SlotOf(ui_texts, kMessageSlot)) return;
    const double w = 0.75 * stageW, lineH = 0.06 * stageH;
    // The size of one line of the box (the sample is measured first, so that the message's box is
    // the last one fitted).
    const auto oneLine = Data::G::GenTextA(rt::toInt32(w), rt::toInt32(lineH), "this is a test to test",
                                           langtext["font"], 0, std::nullopt, true);
    const double lineSize = oneLine->defaultTextFormat().size.value_or(Data::G::kSmallestTextSize);
    ShowUIText(kMessageSlot, shown, 0x000000, 0, 0, w, lineH * lineCount(shown), "c");
    auto field = SlotOf(ui_texts, kMessageSlot);
    if (!field) return;
    // Each line of the message is fitted to one line of the box, so a line much longer than the box
    // is wide would come out far smaller than a line's height allows (a long reason from the server
    // no more than a few pixels high), or, at the smallest size, run off the screen. Such a message
    // is wrapped at the box's width instead, at the size of one line of the box: between words, and
    // between the characters of a language written without spaces. A line only a little too long
    // keeps its one line, a little smaller. A text that would then stand taller than most of the
    // stage is made smaller until the box and its button fit on the screen.
    rt::TextFormat format = field->defaultTextFormat();
    if (!(format.size.value_or(lineSize) < kSmallestLineShare * lineSize)) return;
    format.size = lineSize;
    field->setMultiline(true);
    field->setWordWrap(true);
    field->setWidth(w);
    field->setDefaultTextFormat(format);
    field->setTextFormat(format);
    Data::G::ShrinkToHeight(*field, format, rt::toInt32(lineSize), 0.7 * stageH, 1);
    field->setX(0.5 * stageW - 0.5 * field->width());
}

void MainTimeline::BuildMessageBox() {
    if (SlotOf(ui_bmp, kBoxSlot) || !alerttext || !alertbut) return;
    const double pad = std::ceil(0.1 * stageH);
    const double textW = alerttext->width();
    const int w = rt::toInt32(pad + (textW > 0.5 * stageW ? textW : 0.5 * stageW));
    const int h = rt::toInt32(pad + alertbut->height() + alerttext->height());
    auto picture = std::make_shared<rt::BitmapData>(std::max(1, w), std::max(1, h), false, 0xFF000000u);
    GenBoxBmpOnBmp(w, h, *picture);
    ui_bmp[kBoxSlot] = picture;
    auto bm = std::make_shared<rt::Bitmap>(picture, rt::PixelSnapping::Auto, false);
    bm->setX(0.5 * stageW - 0.5 * picture->width());
    bm->setY(0.5 * stageH - 0.5 * picture->height());
    ui_bm[kBoxSlot] = bm;
    alertbox = bm;
}

void MainTimeline::LayOutMessageBox() {
    if (alertbox) AddChildIfNotContains(alertbox);
    const double boxY = alertbox ? alertbox->y() : 0.5 * stageH;
    const double boxH = alertbox ? alertbox->height() : 0;
    if (alerttext) {
        alerttext->setX(0.5 * stageW - 0.5 * alerttext->width());
        alerttext->setY(boxY + 0.04 * stageH);
        AddChildIfNotContains(alerttext);
    }
    buttons_y[kOkSlot] = boxY + boxH - 0.04 * stageH - 0.5 * (alertbut ? alertbut->height() : 0);
}

void MainTimeline::AlertRun() {
    ShowPopUpOverlay();

    // Beyond the pop-up's own steps: a message already there was put on the screen by the frame
    // before, so it has been seen, which is what a store's recovery waits for to be told no more (a
    // run that ends before its message reaches the screen leaves it for the next start).
    const bool seen = SlotOf(ui_texts, kMessageSlot) != nullptr;
    if (seen && !alertmsg.empty()) AlertSeen(alertmsg.front());
    if (!seen) {
        const std::string msg = alertmsg.empty() ? std::string() : alertmsg.front();
        const bool warning = !msg.empty() && msg[0] == '!';
        playMessageSound(warning);
        ShowPopUpMessage(warning ? msg.substr(1) : msg);
    }
    alerttext = SlotOf(ui_texts, kMessageSlot);
    AddChildIfNotContains(alerttext);

    AddPopUpButton(kOkSlot, "box_orange_button", 40, "ok");
    alertbut = SlotOf(buttons_bm, kOkSlot);

    BuildMessageBox();
    LayOutMessageBox();
    buttons_x[kOkSlot] = 0.5 * stageW;
    PosButton(kOkSlot);
    if (alertbut) AddChildIfNotContains(alertbut);

    // Enter dismisses too, as OK does.
    if (PopUpButtonPressed(kOkSlot) || TakeKey(rt::Keyboard::ENTER)) {
        if (!alertmsg.empty()) {
            AlertSeen(alertmsg.front());
            alertmsg.erase(alertmsg.begin());
        }
        ClearAlert();
        ClearPopUpSlots();
    }
}

bool MainTimeline::OpenAskUpdateAppIfDue() {
    using Data::Global;
    if (!getcard_card_id.empty() || !gethero_hero_id.empty()) return false;
    if (!alertmsg.empty()) return false;
    if (intro >= 1) return false;
    if (!(Global::this_ver < Global::get_ver)) return false;
    if (!Global::now_date || !(Global::now_date->time > next_ask_update_time.time)) return false;
    if (!Global::intro_done) return false;
    // Whole seconds of now, 900 seconds on; the date carries over into minutes, hours and days.
    rt::Date next(Global::now_date->time);
    next.setMilliseconds(0);
    next.setSeconds(next.seconds() + 900);
    next_ask_update_time = next.toValue();
    new_ver_showing = true;
    return true;
}

void MainTimeline::AskUpdateAppRun() {
    ShowPopUpOverlay();

    if (!SlotOf(ui_texts, kMessageSlot)) {
        playMessageSound(false);
        ShowPopUpMessage(langtext["updatenow"]);
    }
    alerttext = SlotOf(ui_texts, kMessageSlot);
    AddChildIfNotContains(alerttext);

    AddPopUpButton(kOkSlot, "box_orange_button", 40, "update");
    alertbut = SlotOf(buttons_bm, kOkSlot);
    AddPopUpButton(kLaterSlot, "box_red_button", 40, "later");

    BuildMessageBox();
    LayOutMessageBox();
    const double rowY = buttons_y[kOkSlot];
    const auto updateFace = SlotOf(buttons_bmp, kOkSlot);
    const auto laterFace = SlotOf(buttons_bmp, kLaterSlot);
    buttons_x[kOkSlot] = 0.5 * stageW - 0.7 * (updateFace ? updateFace->width() : 0);
    PosButton(kOkSlot);
    if (alertbut) AddChildIfNotContains(alertbut);
    buttons_x[kLaterSlot] = 0.5 * stageW + 0.7 * (laterFace ? laterFace->width() : 0);
    buttons_y[kLaterSlot] = rowY;
    PosButton(kLaterSlot);
    if (auto later = SlotOf(buttons_bm, kLaterSlot)) AddChildIfNotContains(later);

    if (PopUpButtonPressed(kOkSlot)) {
        OpenStorePage();
        new_ver_showing = false;
        ClearPopUpSlots();
    } else if (PopUpButtonPressed(kLaterSlot)) {
        new_ver_showing = false;
        ClearPopUpSlots();
    }
}

}  // namespace Tollvane_fla

// The refer-a-friend page: the player's own referral code in a row of cells, the share buttons (one
// per social service and one for the device's own share dialog), the way to the explanation of the
// programme and, once friends have entered the code, their number with a link to the list. Without
// an invite code yet it only says that the game is not connected. A share dims the page for a fixed
// 33 frames, during which its buttons stay still.
#include <cmath>

#include "Data/G.h"
#include "Data/Global.h"
#include "app/shell/MainTimeline.h"
#include "rt/device/Sharing.h"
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

namespace {

// Picks one of three faces on each frame. ReferFriendsRun hands over to the name entry while the
// player has no name, to ReferFriendsOffline while there is no invite code, and otherwise to
// ReferFriendsFace, after ReferFriendsPanel has filled an empty panel slot. The panel fixes the
// places of the texts, and the face hangs the buttons from them. waiting_social counts a share
// down: above 0 it holds the close, explanation and service buttons, and ReferFriendsWait lowers
// it at the end of the frame.
constexpr int kClose = 50, kTitle = 113, kPanel = 110, kCaption = 114, kShareLine = 115, kHowItWorks = 116;
constexpr int kTwitter = 117, kFacebook = 118, kWeibo = 119, kGeneric = 120, kCount = 121, kListLink = 122;
constexpr int kOverlay = 99, kBusy = 777;
constexpr int kOfflinePanel = 3, kOfflineMessage = 4, kOfflineBack = 5;

}  // namespace

void MainTimeline::ReferFriendsRun() {
    if (Global::player_name.empty()) {
        SetPage(c_askname);
        // Comes before the entry is run, so that it starts from the current name. The entry runs
        // in this same call, and its return page brings the player back here after the commit.
        ResetDisplayName();
        askname_return_page = c_referfriend;
        EnterDisplayName();
        return;
    }
    // The map's top bar may still stand when the code face is built: it starts from empty slots.
    if (!Global::invite_code.empty() && SlotOf(ui_texts, 2)) {
        ButtonsClear();
        UIClear();
        UITextClear();
    }
    const double W = stageW, H = stageH, TH = TopTitleH(), TY = TopTitleY();
    if (!SlotOf(buttons_bm, kClose)) {
        // An empty close slot marks the first frame of a visit, so a wait left over from an
        // earlier one ends here.
        waiting_social = 0;
        AddButton(kClose, "button_cross2", TH * 0.8 * 100 / W, TH * 0.8 * 100 / H, 0.3);
    }
    if (auto close = SlotOf(buttons_bm, kClose)) {
        AddChildIfNotContains(close);
        const auto picture = buttons_bmp[kClose];
        buttons_x[kClose] = W - 0.8 * picture->height();
        buttons_y[kClose] = TY + 0.1 * TH + 0.5 * picture->width();
        close->setVisible(true);
        // An open alert or a running wait stops the test before the button is asked. After a press
        // the face below still runs once and clears the slots, so there is no return here.
        if (alertmsg.empty() && waiting_social == 0 &&
            CheckPressButton(kClose, false, 1.3, true, nullptr, true, G::_sfx_brick_burst, true))
            SetPage(referfriend_return_page);
        PosButton(kClose);
    }
    // Asked anew on each frame, so a code that arrives while the page is open switches to the code
    // face by itself.
    if (Global::invite_code.empty()) {
        ReferFriendsOffline();
        return;
    }
    if (!SlotOf(ui_bm, kPanel)) ReferFriendsPanel();
    ReferFriendsFace();
}

void MainTimeline::ReferFriendsOffline() {
    const double W = stageW, H = stageH, B = gamemap_border_h;
    if (!SlotOf(ui_texts, 2)) {
        HideTopBar();
        ShowUIText(kTitle, langtext["ReferFriends"], 0xFFFFFF, 0, TopTitleY(), W, TopTitleH(), "c");
        AddChildIfNotContains(ui_texts[kTitle]);
    }
    if (!SlotOf(ui_bm, kOfflinePanel)) {
        if (stage) stage->quality = rt::StageQuality::HIGH;
        const int ph = std::max(1, rt::toInt32(std::ceil(H - B)));
        auto picture = std::make_shared<rt::BitmapData>(stageW, ph, true, 0);
        GenBoxBmpOnBmp(stageW, ph, *picture);
        ui_bmp[kOfflinePanel] = picture;
        ui_bm[kOfflinePanel] = std::make_shared<rt::Bitmap>(picture, rt::PixelSnapping::Auto, false);
        ui_bm[kOfflinePanel]->setX(0);
        ui_bm[kOfflinePanel]->setY(B);
        if (stage) stage->quality = rt::StageQuality::LOW;
        AddChildIfNotContains(ui_bm[kOfflinePanel]);
    }
    tempy = rt::toInt32(ui_bm[kOfflinePanel]->y());
    temph = rt::toInt32(ui_bm[kOfflinePanel]->height());
    const double PT = tempy, PH = temph;
    ShowUIText(kOfflineMessage, langtext["notconnect"], 0x000000, W * 0.15, PT + PH * 0.235, W * 0.7,
               PH * 0.17, "c");
    AddFaceButton(kOfflineBack, "box_orange_button", 25, PH * 0.09 * 100 / H, 0.3, langtext["back"], 0.7, 0.9,
                  0.5);
    buttons_x[kOfflineBack] = W * 0.5;
    buttons_y[kOfflineBack] = PT + PH * 0.5;
    if (alertmsg.empty() && waiting_social == 0 &&
        CheckPressButton(kOfflineBack, false, 1.1, true, nullptr, true, G::_sfx_click2, true))
        SetPage(referfriend_return_page);
    PosButton(kOfflineBack);
    if (page != c_referfriend) {
        ButtonsClear();
        UIClear();
        UITextClear();
    }
}

void MainTimeline::ReferFriendsPanel() {
    const double W = stageW, H = stageH, B = gamemap_border_h;
    // Copied when the panel is built: the caption's place below and the count line of the face
    // both depend on it, so they agree even if Global::referral_num changes meanwhile.
    rf_referral_num = Global::referral_num;
    const int P0 = rt::toInt32(std::ceil(H * (1 - gamemap_border_h_r)));
    // With a banner strip under the page the panel stops a little above it.
    const int ph = std::max(1, H < FullStageH() ? rt::toInt32(P0 - H * 0.01) : P0);
    if (stage) stage->quality = rt::StageQuality::HIGH;
    auto picture = std::make_shared<rt::BitmapData>(stageW, ph, true, 0);
    GenBoxBmpOnBmp(stageW, ph, *picture);
    ui_bmp[kPanel] = picture;
    ui_bm[kPanel] = std::make_shared<rt::Bitmap>(picture, rt::PixelSnapping::Auto, false);
    ui_bm[kPanel]->setX(0);
    ui_bm[kPanel]->setY(H - P0);
    tempy = rt::toInt32(ui_bm[kPanel]->y());
    temph = rt::toInt32(ui_bm[kPanel]->height());
    const double PT = tempy, PH = temph;
    ShowUIText(kTitle, langtext["ReferFriends"], 0xFFFFFF, 0, TopTitleY(), W, TopTitleH(), "c");
    ShowUIText(kCaption, langtext["YourCode"], 0x000000, 0, PT + PH * 0.045, W, B * 0.6, "c");
    auto caption = ui_texts[kCaption];
    // Without the count line under the buttons the block sits lower.
    if (rf_referral_num == 0) caption->setY(caption->y() + PH * 0.06);
    const auto stretch = CodeBarStretch(static_cast<int>(Global::invite_code.size()), CodeStretch::Page);
    // CT is measured from the panel's top, because the code box is painted into the panel's
    // picture; with PT = 96, PH = 850 and a caption ending at 180 it is 92.5. CH stays 0 if the
    // art is missing, and the share line then moves up.
    double CT = caption->y() + caption->height() + PH * 0.01 - PT, CH = 0;
    // This clip is just for measuring, as DrawCodeBox makes its own; both need the same stretch,
    // or the box would not be centred.
    if (auto box = CodeBackClip(stretch); box && box->height() > 0) {
        const double F = PH * 0.22 / box->height();
        DrawCodeBox(*picture, Global::invite_code, stretch, F, W * 0.5 - box->width() * F * 0.5, CT);
        CH = box->height() * F;
    }
    ShowUIText(kShareLine, langtext["ShareCode"], 0x000000, W * 0.15, PT + CT + CH + PH * 0.03, W * 0.7,
               B * 0.5, "c");
    if (stage) stage->quality = rt::StageQuality::LOW;
    genericShareSupported = socialSharing_supported && rt::Sharing::isGenericShareAvailable();
    // Decides between two and three service buttons, and so their widths and places in the face.
    has_weibo_button = current_lang == "b5";
}

void MainTimeline::ReferFriendsFace() {
    const double W = stageW, H = stageH, B = gamemap_border_h;
    auto panel = ui_bm[kPanel];
    const double PH = temph = rt::toInt32(panel->height());
    tempy = rt::toInt32(panel->y());
    AddChildIfNotContains(panel);
    HideTopBar();
    if (auto t = SlotOf(ui_texts, kTitle)) AddChildIfNotContains(t);
    if (auto t = SlotOf(ui_texts, kCaption)) AddChildIfNotContains(t);
    // Read once for the whole frame, so a wait begun by one of the buttons below holds them from
    // the next frame on.
    const bool still = alertmsg.empty() && waiting_social == 0;

    // The explanation button beside the share line, or the line alone, centred.
    auto line = SlotOf(ui_texts, kShareLine);
    if (line) {
        if (hide_detail_button_in_referfriend) {
            line->setX(W * 0.5 - line->width() * 0.5);
        } else if (!SlotOf(buttons_bm, kHowItWorks)) {
            AddFaceButton(kHowItWorks, "box_orange_button", 20, B * 0.5 * 100 / H, 0.15,
                          langtext["howitworks"], 0.8, 0.8, 0.5);
            if (auto bw = SlotOf(buttons_bm, kHowItWorks)) {
                const double gap = W * 0.01;
                // Line, gap and button are centred as one block: on a width of 600, with a line of
                // 200, a gap of 6 and a button of 120, the line starts at 137 and the button's
                // centre is at 403.
                line->setX(W * 0.5 - (line->width() + bw->width() + gap) * 0.5);
                buttons_x[kHowItWorks] = line->x() + line->width() + gap + bw->width() * 0.5;
                buttons_y[kHowItWorks] = line->y() + line->height() * 0.5;
            }
        } else {
            AddChildIfNotContains(buttons_bm[kHowItWorks]);
        }
        if (still &&
            CheckPressButton(kHowItWorks, false, 1.3, true, nullptr, true, G::_sfx_brick_burst, true))
            SetPage(c_referhowitworks);
        PosButton(kHowItWorks);
        AddChildIfNotContains(line);
        // The height left for the service buttons between the line's end and a margin at the
        // bottom: H = 900, PH = 800, B = 90 and a line ending at 600 leave 900 - 24 - 108 - 600 =
        // 168. The loop below turns it into a percentage of H.
        tempi = rt::toInt32(H - PH * 0.03 - B * 1.2 - (line->y() + line->height()));
    }

    // The service buttons, each with a glow pulsing over it.
    const bool en = current_lang == "en";
    struct Service {
        int slot;
        const char* face;
        double strength;
    };
    const Service services[] = {{kTwitter, "button_post_twitter", 0.2},
                                {kFacebook, "button_post_fb", 0.2},
                                {kWeibo, "button_post_sina", 0.15}};
    for (const Service& s : services) {
        if (!line) break;
        if (!SlotOf(buttons_bm, s.slot)) {
            if (stage) stage->quality = rt::StageQuality::HIGH;
            AddButton(s.slot, std::string(s.face) + (en ? "" : "_b5"), has_weibo_button ? 21 : 27,
                      tempi * 100.0 / H, 0.15);
            if (auto pressed = SlotOf(buttons_on_bmp, s.slot)) {
                // The glow is the pressed face laid over the button, kept in the ui slot with the
                // button's own number.
                ui_bmp[s.slot] = pressed;
                ui_bm[s.slot] = std::make_shared<rt::Bitmap>(pressed, rt::PixelSnapping::Auto, false);
            }
        }
        auto bm = SlotOf(buttons_bm, s.slot);
        auto glow = SlotOf(ui_bm, s.slot);
        if (!bm || !glow) continue;
        // The third button is built even where it is not shown, since the count line below takes
        // its height; it is hidden before the loop goes on.
        if (s.slot == kWeibo) {
            bm->setVisible(has_weibo_button);
            glow->setVisible(has_weibo_button);
            if (!has_weibo_button) continue;
        }
        AddChildIfNotContains(bm);
        const double bw = bm->width(), bh = bm->height();
        double cx = W * 0.5;
        // Centres lie 1.1 button widths apart. Two buttons 160 wide on a stage of 600 stand at 212
        // and 388; with three, the middle one is at 300.
        if (s.slot == kTwitter) cx = has_weibo_button ? W * 0.5 - bw * 1.1 : W * 0.5 - bw * 0.55;
        if (s.slot == kFacebook) cx = has_weibo_button ? W * 0.5 : W * 0.5 + bw * 0.55;
        if (s.slot == kWeibo) cx = W * 0.5 + bw * 1.1;
        buttons_x[s.slot] = cx;
        buttons_y[s.slot] = line->y() + line->height() + PH * 0.03 + bh * 0.5;
        if (still && CheckPressButton(s.slot, false, 1, true, nullptr, true, G::_sfx_click2, true))
            ShareToService(s.slot);
        PosButton(s.slot);
        BlinkButton(glow, bm, 0, s.strength);
    }

    // The device's own share dialog, when it has one; it reacts during a wait as well.
    if (genericShareSupported && line) {
        if (!SlotOf(buttons_bm, kGeneric)) {
            if (stage) stage->quality = rt::StageQuality::HIGH;
            AddButton(kGeneric, en ? "button_post_other" : "button_post_other_b5", has_weibo_button ? 9 : 12,
                      tempi * 100.0 / H, 0.15);
        }
        const int rightmost = has_weibo_button ? kWeibo : kFacebook;
        auto bm = SlotOf(buttons_bm, kGeneric);
        auto right = SlotOf(buttons_bm, rightmost);
        auto fb = SlotOf(buttons_bm, kFacebook);
        if (bm && right && fb) {
            AddChildIfNotContains(bm);
            // Relies on the places the loop above has just set. A tenth of the neighbour's width
            // is left between the two: a neighbour at 388, 160 wide, and an own width of 60 give
            // 514.
            buttons_x[kGeneric] = buttons_x[rightmost] + right->width() * 0.6 + bm->width() * 0.5;
            buttons_y[kGeneric] = buttons_y[kFacebook] + fb->height() * 0.5 - bm->height() * 0.5;
            if (CheckPressButton(kGeneric, false, 1, true, nullptr, true, G::_sfx_click2, true))
                ShareGeneric();
            PosButton(kGeneric);
        }
    }

    // How many friends entered the code, and the link to their list.
    if (rf_referral_num > 0) {
        if (!SlotOf(ui_texts, kCount)) {
            // Made with the words and box of the share line and given its own text afterwards, so
            // its letters take that line's size and do not shrink with a longer sentence.
            ShowUIText(kCount, langtext["ShareCode"], 0x000000, 0, 0, W * 0.7, B * 0.5, "c");
            ui_texts[kCount]->setText(langtext["peopleEnterCode1"] + std::to_string(rf_referral_num) +
                                      langtext["peopleEnterCode2"]);
        }
        if (!SlotOf(ui_texts, kListLink)) {
            ShowUIText(kListLink, langtext["ShareCode"], 0xFD7C48, 0, 0, W * 0.7, B * 0.5, "c");
            ui_texts[kListLink]->setText(langtext["viewList"]);
        }
        auto count = ui_texts[kCount];
        auto link = ui_texts[kListLink];
        AddChildIfNotContains(count);
        AddChildIfNotContains(link);
        // The two texts are centred as one line: 260 and 100 wide on a stage of 600, they start at
        // 120 and 380.
        count->setX(W * 0.5 - count->width() * 0.5 - link->width() * 0.5);
        link->setX(count->x() + count->width());
        auto fb = SlotOf(buttons_bm, kFacebook);
        auto weibo = SlotOf(buttons_bm, kWeibo);
        const double y = (fb ? fb->y() : 0) + (weibo ? weibo->height() : 0) * 1.15;
        count->setY(y);
        link->setY(y);
        // The link is a text without a button slot, so its touch area is worked out here: a link
        // at 380, 100 wide, reacts between 350 and 510.
        if (touchcount > 0 && touchcount0 == 0 && touchx > link->x() - link->width() * 0.3 &&
            touchx < link->x() + link->width() * 1.3 && touchy > link->y() - link->height() * 0.1 &&
            touchy < link->y() + link->height() * 1.1) {
            G::PlaySfx(G::_sfx_click2, 1);
            SetPage(c_friendlist);
        }
    }

    // Catches a page change made anywhere in this frame, the close button of ReferFriendsRun
    // included. The return keeps the alert and the wait from filling the slots just cleared.
    if (page != c_referfriend) {
        share_code_bmp.reset();
        ButtonsClear();
        UIClear();
        UITextClear();
        if (stage && stage->quality == rt::StageQuality::HIGH) stage->quality = rt::StageQuality::LOW;
        return;
    }
    if (stage && stage->quality == rt::StageQuality::HIGH) stage->quality = rt::StageQuality::LOW;
    if (!alertmsg.empty()) AlertRun();
    ReferFriendsWait();
}

void MainTimeline::ReferFriendsWait() {
    if (waiting_social < 1) return;
    if (!SlotOf(ui_bm, kOverlay)) {
        ui_bmp[kOverlay] = BlackSheetPicture(rt::toInt32(std::ceil(stageW * 0.1)),
                                             rt::toInt32(std::ceil(stageH * 0.1)), false);
        ui_bm[kOverlay] = std::make_shared<rt::Bitmap>(ui_bmp[kOverlay], rt::PixelSnapping::Auto, false);
    }
    auto overlay = ui_bm[kOverlay];
    // Compared within a hundredth because the stored alpha need not read back as exactly 0.4.
    if (!(overlay->alpha() > 0.39 && overlay->alpha() < 0.41)) overlay->setAlpha(0.4);
    overlay->setVisible(true);
    overlay->setX(0);
    overlay->setY(0);
    // The small sheet is stretched to the stage and 5% beyond: 60 pixels on a width of 600 get a
    // scale of 10.5 and cover 630.
    overlay->setScaleX(stageW / static_cast<double>(ui_bmp[kOverlay]->width()) * 1.05);
    overlay->setScaleY(stageH / static_cast<double>(ui_bmp[kOverlay]->height()) * 1.05);
    AddChildIfNotContains(overlay);
    ShowRotateCircleW(kBusy, 50, 55);
    if (auto busy = SlotOf(ui_bm, kBusy)) AddChildIfNotContains(busy);
    // One step per call; the call that reaches 0 hides the circle, and the wait no longer holds
    // the buttons from the next frame on.
    --waiting_social;
    if (waiting_social == 0) HideRotateCircleW(kBusy);
}

}  // namespace Tollvane_fla

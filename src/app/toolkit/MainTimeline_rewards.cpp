// The reward pop-ups: a gained hero (avatar, star grade and name) and drawn cards (each card's
// picture with its name, stars and description). The reward is stored when it is drawn; the pop-up
// only shows it, and OK only clears the pending announcement.
#include <algorithm>
#include <cmath>

#include "Data/G.h"
#include "Data/Global.h"
#include "Data/HeroRecord.h"
#include "app/shell/MainTimeline.h"
#include "rt/display/Bitmap.h"
#include "rt/display/BitmapData.h"
#include "rt/display/MovieClip.h"
#include "rt/display/Sprite.h"
#include "rt/display/TextField.h"
#include "rt/input/Keyboard.h"
#include "rt/value/Number.h"

namespace Tollvane_fla {

namespace {

// The alert pop-ups use some of these numbers too: 7000 in ui_bm is their box and here the avatar.
// A pop-up must therefore clear its slots before another kind is shown, or the new one would find
// a slot filled and keep the old widget.
constexpr int kAvatarSlot = 7000, kMessageSlot = 7002, kOkSlot = 7003, kBoxSlot = 7004, kTitleSlot = 7005;
// Card j has its picture in kCardSlot + j and its description in kDescSlot + j, so the third card
// uses 7102 and 7202.
constexpr int kCardSlot = 7100, kDescSlot = 7200;

}  // namespace

// Ids count from 0 and symbols from 1, padded to two digits: id 0 gives card01, id 8 card09 and id
// 9 card10.
std::string MainTimeline::CardSymbol(int id) {
    const int n = id + 1;
    return n <= 9 ? "card0" + std::to_string(n) : "card" + std::to_string(n);
}

// Lets go of the widgets and ends the announcement; the slots still hold the widgets until
// ClearPopUpSlots runs, so GetHeroRun calls both. While gethero_hero_id is set,
// OpenAskUpdateAppIfDue holds back the update prompt.
void MainTimeline::ClearGetHeroAlert() {
    alertbox.reset();
    alerttext.reset();
    alerttext2.reset();
    alerttext3.reset();
    alertbm.reset();
    alertbut.reset();
    gethero_hero_id.clear();
    gethero_reason.clear();
}

// The widget pointers are the same ones the hero pop-up uses; only the pending list is this
// pop-up's own.
void MainTimeline::ClearGetCardAlert() {
    alertbox.reset();
    alerttext.reset();
    alerttext2.reset();
    alerttext3.reset();
    alertbm.reset();
    alertbut.reset();
    getcard_card_id = {};
}

// Overlay, title and OK button: the parts both reward pop-ups build before their box.
void MainTimeline::RewardCommonParts() {
    ShowUIText(kTitleSlot, langtext["congratulations"], 0x000000, 0, 0, 0.75 * stageW, 0.06 * stageH, "c");
    alerttext3 = SlotOf(ui_texts, kTitleSlot);
    AddPopUpButton(kOkSlot, "box_orange_button", 30, "ok");
    alertbut = SlotOf(buttons_bm, kOkSlot);
}

// The box is sized from its contents: the widest of message, picture, button and row, and the
// heights of picture, message, title and button added up. extraTop is the share of the stage
// height left for the gaps between them, and a rowWidth of 0 adds no demand.
void MainTimeline::BuildRewardBox(double extraTop, double rowWidth) {
    // The box is built once per pop-up, which also keeps the level-up sound at the end from
    // playing again every frame.
    if (SlotOf(ui_bmp, kBoxSlot)) return;
    const double W = stageW, H = stageH;
    const double msgW = alerttext ? alerttext->width() : 0, msgH = alerttext ? alerttext->height() : 0;
    const double picW = alertbm ? alertbm->width() : 0, picH = alertbm ? alertbm->height() : 0;
    const double butW = alertbut ? alertbut->width() : 0, butH = alertbut ? alertbut->height() : 0;
    const double titleH = alerttext3 ? alerttext3->height() : 0;
    double c = std::max({msgW, picW, butW, 0.3 * W});
    // The minimum of 0.6 of the height counts only where it stays under 0.9 of the width. On a
    // stage 1000 high, a width of 1600 gives at least 600, while a width of 600 leaves only the
    // 0.3 share, 180.
    if (0.6 * H < 0.9 * W) c = std::max(c, 0.6 * H);
    c = std::max(c, rowWidth);
    const int content = rt::toInt32(c);
    const int w = rt::toInt32(std::ceil(0.1 * H) + content);
    const int h = rt::toInt32(std::ceil(extraTop * H) + picH + msgH + titleH + butH);
    auto picture = std::make_shared<rt::BitmapData>(std::max(1, w), std::max(1, h), false, 0xFF000000u);
    GenBoxBmpOnBmp(w, h, *picture);
    ui_bmp[kBoxSlot] = picture;
    auto bm = std::make_shared<rt::Bitmap>(picture, rt::PixelSnapping::Auto, false);
    bm->setX(0.5 * W - 0.5 * picture->width());
    bm->setY(0.5 * H - 0.5 * picture->height());
    ui_bm[kBoxSlot] = bm;
    Data::G::PlaySfx(Data::G::_sfx_levelup, 1);
}

// Box and title; returns the top of the area under the title.
double MainTimeline::LayOutRewardTop() {
    // BuildRewardBox fills the slot but not alertbox, so it is fetched here. LayOutRewardBottom
    // reads alertbox and therefore has to run after this.
    alertbox = SlotOf(ui_bm, kBoxSlot);
    if (alertbox) AddChildIfNotContains(alertbox);
    const double boxY = alertbox ? alertbox->y() : 0.5 * stageH;
    if (alerttext3) {
        alerttext3->setX(0.5 * stageW - 0.5 * alerttext3->width());
        alerttext3->setY(boxY + std::ceil(0.03 * stageH));
        AddChildIfNotContains(alerttext3);
        return alerttext3->y() + alerttext3->height();
    }
    return boxY + std::ceil(0.03 * stageH);
}

// OK button and message under the main picture; true when OK fired.
bool MainTimeline::LayOutRewardBottom(double pictureBottom) {
    const double boxY = alertbox ? alertbox->y() : 0.5 * stageH;
    const double boxH = alertbox ? alertbox->height() : 0;
    const double butH = alertbut ? alertbut->height() : 0;
    buttons_x[kOkSlot] = 0.5 * stageW;
    // Leaves 5 % of the stage height under the button. With the box's bottom at 900, a button 80
    // high and a stage of 1000, the centre is 900 - 40 - 50 = 810.
    buttons_y[kOkSlot] = boxY + boxH - 0.5 * butH - std::ceil(0.05 * stageH);
    PosButton(kOkSlot);
    if (alertbut) AddChildIfNotContains(alertbut);
    if (alerttext) {
        // Read after PosButton, which places the button. The message is centred between the
        // picture's bottom and the button's top: 650 and 770 give a centre of 710.
        const double butY = alertbut ? alertbut->y() : buttons_y[kOkSlot];
        alerttext->setX(0.5 * stageW - 0.5 * alerttext->width());
        alerttext->setY((butY + pictureBottom) * 0.5 - 0.5 * alerttext->height());
        AddChildIfNotContains(alerttext);
    }
    // Enter is taken only when the button did not fire in this call.
    return PopUpButtonPressed(kOkSlot) || TakeKey(rt::Keyboard::ENTER);
}

// Runs once a frame while the pop-up is up: widgets not yet in their slots are built, then
// everything is laid out again. gethero_hero_id has to stay set until OK, since the avatar and
// message are made from it.
void MainTimeline::GetHeroRun() {
    ShowPopUpOverlay();
    const double W = stageW, H = stageH;

    // The avatar; a hero whose avatar is not made yet shows an empty frame of the same size.
    if (!SlotOf(ui_bm, kAvatarSlot)) {
        auto avatar = HeroAvatarPicture(gethero_hero_id);
        std::shared_ptr<rt::Bitmap> bm;
        if (avatar && avatar->height() > 0) {
            bm = std::make_shared<rt::Bitmap>(avatar, rt::PixelSnapping::Auto, run_on_Mac);
            // Scales to 45 % of the stage height and keeps the proportions: an avatar 300 high on
            // a stage of 1000 gets 1.5 and stands 450 high.
            const double s = 0.45 * H / avatar->height();
            bm->setScaleX(s);
            bm->setScaleY(s);
        } else {
            auto frame = std::make_shared<rt::BitmapData>(std::max(1, rt::toInt32(0.3 * H)),
                                                          std::max(1, rt::toInt32(0.45 * H)), true, 0);
            bm = std::make_shared<rt::Bitmap>(frame, rt::PixelSnapping::Auto, false);
        }
        ui_bm[kAvatarSlot] = bm;
    }
    alertbm = SlotOf(ui_bm, kAvatarSlot);

    const bool reason = !gethero_reason.empty();
    if (!SlotOf(ui_texts, kMessageSlot)) {
        const auto* record = Data::Global::pow.find(gethero_hero_id);
        // Both the entry and the record it points to may be missing; the message then says 0
        // stars.
        const int stars = record && *record ? (*record)->stars : 0;
        const std::string msg = (reason ? gethero_reason + "\n" : std::string()) + langtext["gethero1"] +
                                std::to_string(stars) + langtext["gethero2"] +
                                Data::Global::GetWord(gethero_hero_id).value_or("") + langtext["gethero3"];
        // A reason adds a line of its own, so the text box is made twice as high to keep the same
        // height per line.
        ShowUIText(kMessageSlot, msg, 0x000000, 0, 0, 0.5 * W, (reason ? 0.12 : 0.06) * H, "c");
    }
    alerttext = SlotOf(ui_texts, kMessageSlot);
    RewardCommonParts();
    // Has to follow the avatar, the message and the common parts, because it measures them all.
    BuildRewardBox(0.09, 0);

    const double top = LayOutRewardTop();
    double pictureBottom = top;
    if (alertbm) {
        alertbm->setX(0.5 * W - 0.5 * alertbm->width());
        // The avatar starts a little above the title's lower edge: on a stage 1000 high the offset
        // is 10 - 50 = -40.
        alertbm->setY(top + std::ceil(0.01 * H) - std::ceil(0.05 * H));
        AddChildIfNotContains(alertbm);
        pictureBottom = alertbm->y() + alertbm->height();
    }
    if (LayOutRewardBottom(pictureBottom)) {
        ClearGetHeroAlert();
        ClearPopUpSlots();
    }
}

// The first card stands for the whole row: its slot tells whether the pictures are built, and its
// size sets the spacing and the description boxes. An empty list shows no card, only the general
// message in a box of the minimum width or more.
void MainTimeline::GetCardRun() {
    ShowPopUpOverlay();
    const double W = stageW, H = stageH;
    const int n = static_cast<int>(getcard_card_id.size());

    if (!SlotOf(ui_bm, kCardSlot)) {
        for (int j = 0; j < n; ++j) {
            auto picture = CardPicture(getcard_card_id[j], CardFace{1, 41, 40, 78.5, 26, 435, "Arial"});
            auto bm = std::make_shared<rt::Bitmap>(picture, rt::PixelSnapping::Auto, run_on_Mac);
            const double w = picture->width(), h = picture->height();
            double f = 0.6 * H / h;
            // Cards are 60 % of the stage height unless the row, at 1.2 widths a card, would pass
            // the stage width. Four cards of 269 by 436 on a 1200 by 1000 stage would need about
            // 1777, so the factor drops from 1.38 to 0.93.
            if (w * f * n * 1.2 > W) f = W / (w * n * 1.2);
            bm->setScaleX(f);
            bm->setScaleY(f);
            ui_bmp[kCardSlot + j] = picture;
            ui_bm[kCardSlot + j] = bm;
        }
    }
    alertbm = SlotOf(ui_bm, kCardSlot);
    // These are the sizes after scaling, so the descriptions below are fitted to the card as it
    // appears on the screen and must be made after the pictures.
    const double pw = alertbm ? alertbm->width() : 0, ph = alertbm ? alertbm->height() : 0;

    if (!SlotOf(ui_texts, kDescSlot)) {
        for (int j = 0; j < n; ++j)
            ui_texts[kDescSlot + j] =
                FittedParagraph(langtext["card_desc_" + std::to_string(getcard_card_id[j])], "Arial",
                                0xffffff, pw * 210 / 268, ph * 135 / 435);
    }
    alerttext2 = SlotOf(ui_texts, kDescSlot);

    if (!SlotOf(ui_texts, kMessageSlot)) {
        auto name = [&](int c) { return Data::Global::GetWord("card_" + std::to_string(c)).value_or(""); };
        std::string msg;
        // Two equal cards are named once and two different ones both by name; any other count gets
        // the message without names, which also keeps an empty list from being indexed.
        if (n == 1)
            msg = langtext["getcard1"] + name(getcard_card_id[0]) + langtext["getcard2"];
        else if (n == 2 && getcard_card_id[0] == getcard_card_id[1])
            msg = langtext["get2card4"] + name(getcard_card_id[0]) + langtext["get2card5"];
        else if (n == 2)
            msg = langtext["get2card1"] + name(getcard_card_id[0]) + langtext["get2card2"] +
                  name(getcard_card_id[1]) + langtext["get2card3"];
        else
            msg = langtext["getcards"];
        ShowUIText(kMessageSlot, msg, 0x000000, 0, 0, 0.45 * W, 0.06 * H, "c");
    }
    alerttext = SlotOf(ui_texts, kMessageSlot);
    RewardCommonParts();
    // The row is n cards with n - 1 gaps of a tenth of a card: three cards 100 wide give 330 - 10
    // = 320. The cards below step by 1.1 widths, to 0, 110 and 220, and so end at 320 as well.
    const double row = std::trunc(n * (pw + 0.1 * pw) - 0.1 * pw);
    BuildRewardBox(0.14, row);

    const double top = LayOutRewardTop();
    double pictureBottom = top;
    if (n > 0) {
        const double cardY = top + std::ceil(0.01 * H);
        for (int j = 0; j < n; ++j) {
            auto card = SlotOf(ui_bm, kCardSlot + j);
            if (!card) continue;
            card->setX(0.5 * W - 0.5 * row + j * pw * 1.1);
            card->setY(cardY);
            AddChildIfNotContains(card);
            if (auto desc = SlotOf(ui_texts, kDescSlot + j)) {
                desc->setX(card->x() + 0.5 * card->width() - 0.5 * desc->width());
                // The text starts 279 of 435 units down the card; its box is 135 units high, so it
                // ends by unit 414, inside the card.
                desc->setY(card->y() + card->height() * 279 / 435);
                AddChildIfNotContains(desc);
            }
        }
        // alertbm is the first card, so its bottom edge is right only after the loop has placed
        // it.
        if (alertbm) pictureBottom = alertbm->y() + alertbm->height();
    }
    if (LayOutRewardBottom(pictureBottom)) {
        ClearGetCardAlert();
        ClearPopUpSlots();
    }
}

}  // namespace Tollvane_fla

// MainTimeline: the detail box of the card collection. The selected card large with its description;
// when choosing for a battle, why the card cannot be used or a blinking choose button, and a button
// to go without a card; when browsing, how many copies the player holds.
#include <algorithm>
#include <cmath>
#include <string>

#include "Data/G.h"
#include "Data/Global.h"
#include "app/shell/MainTimeline.h"
#include "rt/display/Bitmap.h"
#include "rt/display/BitmapData.h"
#include "rt/display/TextField.h"
#include "rt/text/TextFormat.h"
#include "rt/value/Number.h"

namespace Tollvane_fla {

using Data::G;
using Data::Global;

namespace {
// The same number can name two widgets, because texts, pictures and buttons sit in separate maps:
// 114 is the choose button in buttons_bm and its glow in ui_bm. The numbers also decide what a new
// selection throws away. The clears from 400 up take the picture, description, count and hint,
// while 114 and 216 lie outside them, so those buttons outlive a change of card.
constexpr int kPicture = 400, kDesc = 404, kHeld = 405, kRefusal = 115, kChoose = 114, kGlow = 114,
              kHint = 406, kNoCard = 216;
}  // namespace

// Runs through the tests in CardUsable's order, so the reason given is the first one that failed
// there. A c outside cards_num counts as 0 held and leaves at the first line, before it could
// index the mode table.
std::string MainTimeline::CardRefusal(int c) const {
    if (CardsHeld(c) == 0) return langtext["youhavecard2"];
    const auto& modes = Global::card_allow_at_mode[static_cast<std::size_t>(c)];
    if (playing_mode < 0 || static_cast<std::size_t>(playing_mode) >= modes.size() ||
        !modes[static_cast<std::size_t>(playing_mode)])
        return langtext["thiscardcannot"] + langtext["playingmode" + std::to_string(playing_mode)] +
               langtext["thiscardcannot2"];
    // Reached by elimination, so call this just for a card that CardUsable refused. What remains
    // then is the rule for cards 4 and 5: with 3 heroes playing and 2 of them backups, 3 - 2 = 1
    // is on the field, fewer than the 2 needed.
    return langtext["thiscardneeds2onfield"];
}

// Expects tempbm to be the detail box and runs after CardListGrid in the same pass. The drawing
// flag spreads the costly work: CardListRun lowers it, and whichever step builds a picture or text
// raises it, so the later steps that test it wait for another pass. Grid rows come first, then the
// card, its description and the count.
void MainTimeline::CardDetailRun() {
    if (!tempbm) return;
    const double BX = tempbm->x(), BY = tempbm->y(), BW = tempbm->width(), BH = tempbm->height();
    const int c = card_chosen;
    // 1: a new selection empties the old card's widgets.
    if (c != card_chosen0) {
        // Raising the flag here leaves the box without its new card for this pass; building starts
        // in the next one. CardListRun copies card_chosen to card_chosen0 after this method, so
        // one change empties the slots once.
        drawing = true;
        UITextClear(400, 419);
        UIClear(400, 499);
        UITextClear(kRefusal, kRefusal);
    }
    // 2 and 3: the card, tall.
    if (!SlotOf(ui_bm, kPicture) && c != -1 && !drawing) {
        drawing = true;
        auto picture = CardFacePicture(c, true, false);
        ui_bmp[kPicture] = picture;
        auto bm = std::make_shared<rt::Bitmap>(picture, rt::PixelSnapping::Auto, false);
        // The smaller ratio keeps both sides inside the box. A 269 x 436 picture in a 300 x 400
        // box gets min(340 / 436, 252 / 269) = 0.78 when browsing, but 290 / 436 = 0.67 in the
        // set-up, which needs the room below for the refusal or the button.
        const double s =
            std::min((gamesetup_page ? 0.725 : 0.85) * BH / picture->height(), 0.84 * BW / picture->width());
        bm->setScaleX(s);
        bm->setScaleY(s);
        bm->setX(BX + BW / 2 - bm->width() / 2);
        bm->setY(BY + BH * (gamesetup_page ? 0.035 : 0.06));
        ui_bm[kPicture] = bm;
    }
    auto picture = SlotOf(ui_bm, kPicture);
    if (picture) AddChildIfNotContains(picture);
    // The zeros mean that there is no picture yet; the steps that place something by these values
    // test picture first.
    const double PX = picture ? picture->x() : 0, PY = picture ? picture->y() : 0;
    const double PW = picture ? picture->width() : 0, PH = picture ? picture->height() : 0;
    // 4 and 5: the description, its size found once per card and language.
    if (!SlotOf(ui_texts, kDesc) && !drawing && c != -1 && picture) {
        drawing = true;
        // Positions on the card are in the art's units, 268 wide and 435 high. The text starts at
        // 279 and may take 135, so it ends by 414, inside the card's lower edge.
        const double Hmax = PH * 135 / 435;
        const std::string text = langtext["card_desc_" + std::to_string(c)];
        std::shared_ptr<rt::TextField> field;
        int S = 0;
        auto stored = cardlist_desc_font.find(c);
        if (stored != cardlist_desc_font.end()) {
            S = stored->second;
            field = std::make_shared<rt::TextField>();
        } else {
            // With no stored size, a short sample fitted to the area gives a starting size. The
            // sample is replaced by the real description below, which is then shrunk from S - 1
            // and the result kept for the card's next showing.
            field = GenTextA(rt::toInt32(PW * 210 / 268), rt::toInt32(Hmax), "this is a test to test",
                             langtext["font"], 0xFFFFFF, std::nullopt, false);
            S = rt::toInt32(field->defaultTextFormat().size.value_or(G::kSmallestTextSize));
        }
        field->setMultiline(true);
        field->setWordWrap(true);
        field->setAutoSize(rt::TextFieldAutoSize::LEFT);
        field->setMouseEnabled(false);
        rt::TextFormat format(langtext["font"], S, 0xFFFFFFu);
        field->setDefaultTextFormat(format);
        field->setWidth(PW * 210 / 268);
        field->setHeight(Hmax);
        field->setText(text);
        field->setTextFormat(format);
        if (stored == cardlist_desc_font.end())
            cardlist_desc_font[c] = G::ShrinkToHeight(*field, format, S - 1, Hmax, 2);
        field->setX(PX + PW / 2 - field->width() / 2);
        field->setY(PY + PH * 279 / 435);
        ui_texts[kDesc] = field;
    }
    if (auto desc = SlotOf(ui_texts, kDesc)) AddChildIfNotContains(desc);
    if (!gamesetup_page) {
        // 6: the copies held.
        if (picture && !SlotOf(ui_texts, kHeld) && !drawing && c != -1) {
            drawing = true;
            const int held = CardsHeld(c);
            const std::string text =
                held > 0 ? langtext["youhavecard0"] + std::to_string(held) + langtext["youhavecard1"]
                         : langtext["youhavecard2"];
            ShowUIText(kHeld, text, 0x000000, PX + 0.06 * PW, PY + PH, 0.88 * PW, 0.95 * BH - PH, "c");
            // Sets the count just under the picture, whatever height ShowUIText gave it. The
            // number is read when the text is built, so it stays as it was until the slot is
            // cleared.
            ui_texts[kHeld]->setY(PY + 1.005 * PH);
        }
        if (auto held = SlotOf(ui_texts, kHeld)) AddChildIfNotContains(held);
    } else if (picture && c != -1) {
        // 7: the refusal or the choose button.
        const double G0 = 0.95 * BH - (PY - BY) - PH;
        // Asked again in each pass, so the refusal and the button follow the rules as they stand
        // now. G0 is the room between the picture and 95 % of the box: for a box 400 high, a
        // picture 14 down and 290 high leaves 380 - 14 - 290 = 76.
        const bool usable = CardUsable(c);
        if (usable) {
            UITextClear(kRefusal, kRefusal);
        } else {
            const double h = 0.96 * BH - (PY - BY) - PH;
            ShowUIText(kRefusal, CardRefusal(c), 0x990000, BX + 0.1 * BW, PY + PH, 0.8 * BW, h, "c");
            auto t = ui_texts[kRefusal];
            t->setVisible(true);
            t->setY(PY + PH + h / 2 - t->height() / 2);
        }
        if (!SlotOf(buttons_bm, kChoose)) {
            AddLabelledButton(kChoose, "box_choose_button", 90 * BW / stageW, 100 * G0 / stageH,
                              langtext["choosethiscard"], 0.64);
            // The glow shares the button's own picture, label included, so it matches the button's
            // shape when it blinks over it.
            if (auto normal = SlotOf(buttons_bmp, kChoose); normal && !SlotOf(ui_bm, kGlow))
                ui_bm[kGlow] = std::make_shared<rt::Bitmap>(normal, rt::PixelSnapping::Auto, false);
        }
        if (auto choose = SlotOf(buttons_bm, kChoose)) {
            if (usable) {
                AddChildIfNotContains(choose);
                buttons_x[kChoose] = BX + BW / 2;
                buttons_y[kChoose] = PY + PH + G0 / 2 + 0.01 * BH;
                choose->setVisible(true);
                // The back button is handled earlier in the pass and may already have changed the
                // page; the page test keeps a press from choosing a card after that.
                if (CheckPressButton(kChoose, false, 1.3, true, nullptr, true, G::_sfx_click2, true) &&
                    page == c_cardlist)
                    SetupCardChosen(c);
                PosButton(kChoose);
                if (auto glow = SlotOf(ui_bm, kGlow)) BlinkButton(glow, choose, 0, 0.4, 100);
            } else {
                choose->setVisible(false);
            }
        }
    }
    // 8: the hint while nothing is selected.
    if (!SlotOf(ui_texts, kHint) && !drawing && c == -1) {
        auto t = GenTextA(rt::toInt32(0.8 * BW), rt::toInt32(0.5 * BH), langtext["taponcard"],
                          langtext["font"], 0x000000, std::nullopt, true);
        t->setX(BX + BW / 2 - t->width() / 2);
        t->setY(BY + BH / 2 - t->height() / 2);
        ui_texts[kHint] = t;
    }
    if (auto hint = SlotOf(ui_texts, kHint)) {
        AddChildIfNotContains(hint);
        hint->setVisible(c == -1);
    }
    // 9: going into the battle without a card.
    if (gamesetup_page) {
        if (!SlotOf(buttons_bm, kNoCard) && !drawing)
            AddLabelledButton(kNoCard, "box_unchoose_button", 90 * BW / stageW, 14 * BH / stageH,
                              langtext["choosenocard"], 0.64);
        if (auto none = SlotOf(buttons_bm, kNoCard)) {
            if (c != -1) {
                none->setVisible(false);
            } else {
                AddChildIfNotContains(none);
                buttons_x[kNoCard] = BX + BW / 2;
                buttons_y[kNoCard] = BY + 0.85 * BH;
                none->setVisible(true);
                // -1 stands for no card, the same value that card_chosen has while nothing is
                // selected. The button shows just in that state, so it does not compete with the
                // choose button for the space under a card.
                if (CheckPressButton(kNoCard, false, 1.3, true, nullptr, true, G::_sfx_click2, true) &&
                    page == c_cardlist)
                    SetupCardChosen(-1);
                PosButton(kNoCard);
            }
        }
    }
}

}  // namespace Tollvane_fla

// MainTimeline: the set-up screen, second half of each frame: the box labels, one framed slot per hero
// slot of the stage (a tap opens the hero roster for it), the card slot (a tap opens the card
// collection), the rules of the stage, the fight button and the fight step, the back button and the
// clean-up when the page has changed. The costly pictures are built one per frame.
#include <cmath>
#include <numeric>
#include <string>

#include "Data/G.h"
#include "Data/Global.h"
#include "Game/C.h"
#include "app/shell/MainTimeline.h"
#include "rt/display/Bitmap.h"
#include "rt/display/BitmapData.h"
#include "rt/display/MovieClip.h"
#include "rt/display/Sprite.h"
#include "rt/display/Stage.h"
#include "rt/display/StageQuality.h"
#include "rt/display/SymbolLibrary.h"
#include "rt/display/TextField.h"
#include "rt/filters/GlowFilter.h"
#include "rt/text/TextFormat.h"
#include "rt/value/Number.h"

namespace Tollvane_fla {

namespace {

// The rules text never shrinks below this size, however long the rules are.
constexpr int kSmallestFontSize = 5;

}  // namespace

using Data::G;
using Data::Global;
using Game::C;

// Sizes are whole pixels taken from the box. For a box of 600 by 300 with H 500, three slots give
// w 184, h 190 and g 7. One slot would be 580 wide, but it is capped at 1.3 times its height of
// 220, so w is 286 and g 147. With n below 1 the row comes back as constructed, which also keeps n
// out of the divisions.
MainTimeline::SlotRow MainTimeline::SetupSlotRow(double boxW, double boxH, int n, int H) {
    SlotRow r;
    if (n < 1) return r;
    r.w = rt::toInt32((boxW - 0.04 * H - 0.08 * H * (n - 1) / n) / n);
    r.h = rt::toInt32(boxH * (n < 2 ? 0.75 : 0.65) - 0.01 * H);
    if (r.w > 1.3 * r.h) r.w = rt::toInt32(1.3 * r.h);
    r.g = rt::toInt32((boxW - r.w * n - 0.04 * H) / (n + 1));
    return r;
}

// The back-up test comes first because back-ups take the last slots of the row: with n 3 and one
// back-up the keys are player, teammate, backup. If backups reaches n, slot 0 is a back-up too.
std::string MainTimeline::SlotKindKey(int k, int n, int backups) {
    if (k >= n - backups && backups > 0) return "backup";
    if (k == 0) return "player";
    return "teammate";
}

// Alpha doubles as the memory of a tap. A new touch inside the object lowers it from 1 to 0.98,
// which blocks a second true for the same touch; the object is armed again once the touch ends or
// slides off. Storing touchcount in touchcount0 claims the touch, so a later TapOn in the same
// pass sees it as taken.
bool MainTimeline::TapOn(const std::shared_ptr<rt::DisplayObject>& o, double below) {
    if (!o) return false;
    const double w = o->width(), h = o->height();
    const double bottom = below > 0 ? below : o->y() + h * 1.05;
    const bool inside = touchx > o->x() - 0.05 * w && touchx < o->x() + 1.05 * w &&
                        touchy > o->y() - 0.05 * h && touchy < bottom;
    if (touchcount != 0 && touchcount0 == 0 && o->alpha() > 0.99 && inside) {
        touchcount0 = touchcount;
        o->setAlpha(0.98);
        return true;
    }
    // This also lifts an object dimmed for another reason back to 1, so one that must stay dim has
    // to be kept away from TapOn.
    if (o->alpha() < 0.99 && (touchcount == 0 || !inside)) o->setAlpha(1);
    return false;
}

// A step that builds something costly sets drawing, and later steps that test it wait for another
// pass. Steps 5 to 7 don't test it, so the buttons and the clean-up work even while pictures are
// pending. A tap may change page halfway through; the rest of the pass still runs and step 7 then
// clears up.
void MainTimeline::GameSetupSlotsRun() {
    const int H = stageH, W = stageW;
    const int n = Global::playing_hero_no;
    auto cardBox = ui_bm[111], heroBox = ui_bm[112], header = ui_bm[110];
    // Step 1: box labels.
    if (!drawing && cardBox && !ui_texts[203])
        ShowUIText(203, langtext["card"], 0, cardBox->x() + 0.03 * H, cardBox->y() + 0.03 * H,
                   cardBox->width() - 0.06 * H, 0.2 * cardBox->height() - 0.03 * H, "c");
    if (!drawing && heroBox && !ui_texts[202])
        ShowUIText(202, langtext[n == 1 ? "choosehero" : "chooseheroes"], 0, heroBox->x() + 0.03 * H,
                   heroBox->y() + 0.03 * H, heroBox->width() - 0.06 * H, 0.2 * heroBox->height() - 0.03 * H,
                   "c");
    for (int s : {203, 202})
        if (ui_texts[s]) AddChildIfNotContains(ui_texts[s]);

    // Step 2: hero slots.
    if (!drawing && heroBox) {
        const double X = heroBox->x(), Y = heroBox->y(), BW = heroBox->width(), BH = heroBox->height();
        const SlotRow r = SetupSlotRow(BW, BH, n, H);
        const int w = r.w, h = r.h, g = r.g;
        if (!ui_bmp[1999] && w > 0 && h > 0) {
            drawing = true;
            auto clip = SymbolClip("select_char_box_b");
            ui_bmp[1999] = std::make_shared<rt::BitmapData>(rt::toInt32(std::ceil(w)),
                                                            rt::toInt32(std::ceil(h)), true, 0);
            if (clip && clip->width() > 0 && clip->height() > 0) {
                // The clip is measured before its inner box is rescaled, so the matrix further
                // down stretches by the original size. The inner box is corrected for the slot's
                // shape: at w 200 and h 220, on a stage where 1.777 * H / W is 1, both its scales
                // come out at about 1.
                const double cw = clip->width(), ch = clip->height();
                if (auto inner = clip->getChildByName("box")) {
                    inner->setScaleX((static_cast<double>(w) / h / 0.9090909091) * (1.777 * H / W));
                    inner->setScaleY(1.777 * H / W);
                }
                if (stage) stage->quality = rt::StageQuality::HIGH;
                matrix = rt::Matrix();
                matrix.scale(w / cw, h / ch);
                ui_bmp[1999]->draw(*clip, &matrix);
                if (stage) stage->quality = rt::StageQuality::LOW;
            } else {
                ui_bmp[1999]->fillRect(rt::Rectangle(0, 0, w, h), 0xFF2A4258);
            }
        }
        // With several slots h is about 0.65 BH - 0.01 H, so a frame starting here ends at about Y
        // + 0.85 BH - 0.005 H, where the label under it begins. Change one of these figures and
        // the others must follow.
        const double sy = Y + 0.2 * BH + 0.005 * H;
        for (int k = 0; k < n && ui_bmp[1999]; ++k) {
            const double sx = X + g + (g + w) * k + 0.02 * H;
            if (n > 1) {
                const int ls = 2000 + k;
                ShowUIText(ls, langtext["teammate"], 0, sx + 0.05 * w, Y + 0.85 * BH - 0.005 * H, 0.9 * w,
                           0.15 * BH - 0.02 * H, "c");
                if (auto label = ui_texts[ls]) {
                    label->setText(langtext[SlotKindKey(k, n, Global::player_backup)]);
                    label->setX(sx + 0.5 * w - label->width() / 2);
                }
            }
            // The ids run in blocks of 50: frames from 2001, glows from 2051, hints from 2101,
            // avatars from 2151. These references stay in use while avatar entries are added and
            // erased below, so ui_bm must be a container that leaves references to other entries
            // valid.
            auto& slotBox = ui_bm[2001 + k];
            auto& glow = ui_bm[2051 + k];
            if (!slotBox)
                slotBox = std::make_shared<rt::Bitmap>(ui_bmp[1999], rt::PixelSnapping::Auto, false);
            if (!glow) glow = std::make_shared<rt::Bitmap>(ui_bmp[1999], rt::PixelSnapping::Auto, false);
            slotBox->setX(sx);
            slotBox->setY(sy);
            // The tap is handled before the hero is read: SetupSlotTapped empties a filled slot,
            // and this same pass then shows it as empty.
            if (TapOn(slotBox)) {
                G::PlaySfx(G::_sfx_bubble);
                SetupSlotTapped(k);
            }
            AddChildIfNotContains(slotBox);
            const std::string e = SetupSlotHero(k);
            auto& hint = ui_texts[2101 + k];
            if (e.empty()) {
                const bool wide = h < w;
                ShowUIText(2101 + k, langtext[wide ? "taptochoosehero_1line" : "taptochoosehero"], 0xFFFFFF,
                           sx + w * (wide ? 0.2 : 0.15), sy + 0.3 * h, w * (wide ? 0.6 : 0.7), 0.4 * h, "c");
                if (hint) hint->setVisible(true);
                BlinkButton(glow, slotBox, 0, 0.6);
                // Avatars are kept by slot number, not by hero, and built just when the entry is
                // missing. Without this removal the next hero in the slot could appear with the
                // former one's picture.
                RemoveChildIfContainsBitmap(ui_bm[2151 + k]);
                ui_bm.erase(2151 + k);
                ui_bmp.erase(2151 + k);
            } else {
                if (hint) hint->setVisible(false);
                glow->setVisible(false);
                if (!ui_bm[2151 + k]) BuildSlotAvatar(k, e, w, h);
                // BuildSlotAvatar leaves the entry empty when it has no art, and the build is then
                // tried again on the next pass. Both offsets use 1/22 of the height, 10 pixels for
                // a slot 220 high, so the border is equally thick at the side and the top.
                if (auto& av = ui_bm[2151 + k]) {
                    av->setX(slotBox->x() + 0.045454545 * slotBox->height());
                    av->setY(slotBox->y() + 0.045454545 * slotBox->height());
                    av->setVisible(true);
                    AddChildIfNotContains(av);
                }
            }
        }
    }

    // Step 3: card slot.
    const int c = std::accumulate(Global::cards_num.begin(), Global::cards_num.end(), 0);
    if (!drawing && cardBox && c > 0 && !ui_texts[196]) {
        drawing = true;
        ShowUIText(196, langtext["taptochoosecard"], 0x41ADB0, cardBox->x() + 0.04 * H,
                   cardBox->y() + 0.85 * cardBox->height() - 0.005 * H, cardBox->width() - 0.08 * H,
                   0.15 * cardBox->height() - 0.02 * H, "c");
    }
    if (ui_texts[196]) AddChildIfNotContains(ui_texts[196]);
    if (!drawing && cardBox && !ui_bm[3000]) {
        drawing = true;
        BuildSetupCardPicture(c);
    }
    if (auto card = ui_bm[3000]) {
        AddChildIfNotContains(card);
        // With no cards the picture is dimmed and skips TapOn, which would bring alpha back to 1
        // and then take taps. The hint text is missing in this case too.
        if (c < 1) {
            if (card->alpha() > 0.6) card->setAlpha(0.45);
        } else {
            auto hintText = ui_texts[196];
            const double below =
                hintText ? hintText->y() + 1.05 * hintText->height() : card->y() + card->height() * 1.05;
            if (TapOn(card, below)) {
                G::PlaySfx(G::_sfx_bubble);
                SetupCardTapped();
            }
        }
    }

    // Step 4: rules text.
    if (!drawing && !ui_texts[21000] && ui_texts[1200] && ui_bm[20000] && header) BuildSetupRulesText();
    if (auto rules = ui_texts[21000]) {
        AddChildIfNotContains(rules);
        rules->setVisible(true);
    }

    // Step 5: fight button.
    if (!buttons_bm[300]) {
        AddButton(300, "box_ok_button", 40, 15.5, 0.3);
        // The caption is painted into the button's own pictures, normal and pressed, so this must
        // run just once per button, when it is created. It is centred at 0.59 of the width: x 118
        // on a button 200 wide. ui_bm[300] is a second view of the normal picture, used further
        // down for the blinking.
        if (auto normal = buttons_bmp[300]) {
            const int bw = normal->width(), bh = normal->height();
            auto caption = GenTextA(rt::toInt32(0.7 * bw), rt::toInt32(0.9 * bh), langtext["fight"],
                                    langtext["font"], 0xFFFFFF, std::nullopt, false);
            matrix = rt::Matrix();
            matrix.translate(0.59 * bw - caption->width() / 2, 0.46 * bh - 0.46 * caption->height());
            normal->draw(*caption, &matrix);
            if (buttons_on_bmp[300]) buttons_on_bmp[300]->draw(*caption, &matrix);
            ui_bm[300] = std::make_shared<rt::Bitmap>(normal, rt::PixelSnapping::Auto, false);
            buttons_bm[300]->setVisible(false);
            ui_bm[300]->setVisible(false);
        }
    }
    if (auto fight = buttons_bm[300]) {
        if (!gamesetup_all_hero_chosen) {
            fight->setVisible(false);
            if (ui_bm[300]) ui_bm[300]->setVisible(false);
        } else {
            AddChildIfNotContains(fight);
            buttons_x[300] = 0.5 * W;
            buttons_y[300] = 0.915 * H;
            fight->setVisible(true);
            if (ui_bm[300]) ui_bm[300]->setVisible(true);
            if (CheckPressButton(300, false, 1.3, true, nullptr, true, G::_sfx_click, true)) SetupFight();
            PosButton(300);
            BlinkButton(ui_bm[300], fight, 0, 0.4);
        }
    }

    // Step 6: back button.
    if (!buttons_bm[52]) AddButton(52, "button_cross3", 80 * TopTitleH() / W, 80 * TopTitleH() / H, 0.3);
    if (auto back = buttons_bm[52]) {
        AddChildIfNotContains(back);
        const double ph = buttons_bmp[52] ? buttons_bmp[52]->height() : back->height();
        buttons_x[52] = W - 0.5 * ph - 0.04 * H;
        buttons_y[52] = 0.04 * H + 0.5 * ph;
        if (NewPlayerPhase() || intro >= 1) {
            back->setVisible(false);
        } else {
            back->setVisible(true);
            // A slot, card or fight tap earlier in this pass may already have changed the page;
            // without this test a back press could overwrite that move with the map.
            if (page == c_gamesetup &&
                CheckPressButton(52, false, 1.3, true, nullptr, true, G::_sfx_brick_burst, true)) {
                gamesetup_page = false;
                SetPage(c_gamemap);
            }
        }
        PosButton(52);
    }

    // Step 7: leaving.
    if (page != c_gamesetup) {
        // SetupLeft decides whether the choice survives, depending on where page now points. The
        // ranges from 0 to 99999 take in the ids used on this screen, the highest being 21000.
        if (stage) stage->frameRate = defaultFrameRate;
        ClearGameMap();
        SetupLeft();
        UITextClear(0, 99999);
        ButtonsClear(0, 99999);
        UIClear(0, 99999);
    }
    released = false;
    touched = false;
}

void MainTimeline::BuildSlotAvatar(int k, const std::string& e, int w, int h) {
    auto cls = rt::SymbolLibrary::find(G::char_avatar.find(e) ? *G::char_avatar.find(e) : std::string());
    auto avatar = cls ? cls->createBitmapData() : nullptr;
    // Nothing is stored when the art is missing, so the caller must cope with an absent picture. A
    // height of zero is refused because the scale divides by it.
    if (!avatar || avatar->height() <= 0) return;
    const int pw = rt::toInt32(std::ceil(w - 0.0909091 * h)), ph = rt::toInt32(std::ceil(0.909091 * h));
    auto picture = std::make_shared<rt::BitmapData>(std::max(1, pw), std::max(1, ph), true, 0x33445566);
    // The avatar is drawn taller than the picture and stands at 97% of its height, so its top is
    // cropped. With h 220 the picture is 201 high; for art 400 high s is 0.544, the figure is
    // 217.6 high and about 22.6 pixels fall above the upper edge.
    const double s = 0.91 * h / (0.92 * avatar->height());
    matrix = rt::Matrix();
    matrix.scale(s, s);
    matrix.translate((pw - avatar->width() * s) / 2, 0.97 * ph - avatar->height() * s);
    if (AvatarShifted(e)) matrix.translate(-0.0125 * avatar->width() * s, 0);
    picture->draw(*avatar, &matrix);
    // The text is made with a two-digit sample and then given the real level, so its format
    // doesn't depend on how many digits the level has. A hero without a record shows level 0.
    auto lv = GenTextA(rt::toInt32(0.96 * pw), rt::toInt32(0.05 * stageH), langtext["level"] + " 88",
                       langtext["font"], 0xFFFFFF, std::nullopt, true);
    const auto* rec = Global::pow.find(e);
    lv->setText(langtext["level"] + " " + std::to_string(rec && *rec ? (*rec)->lv : 0));
    const double x = lv->width() <= pw - 0.1 * ph ? 0.05 * ph : pw / 2.0 - lv->width() / 2;
    DrawGlowText(*picture, lv, x, 0.95 * ph - lv->height(), pw / 80.0);
    ui_bmp[2151 + k] = picture;
    ui_bm[2151 + k] = std::make_shared<rt::Bitmap>(picture, rt::PixelSnapping::Auto, false);
}

void MainTimeline::BuildSetupCardPicture(int owned) {
    auto cardBox = ui_bm[111];
    const double CH = cardBox->height(), CW = cardBox->width(), CX = cardBox->x(), CY = cardBox->y();
    const int t = rt::toInt32(0.65 * CH - 0.01 * stageH);
    // Card numbers count from 0, the art from 1 with two digits: card 8 is card09 and card 9 is
    // card10. The value -1, no card, leads to card00.
    const int N = gamesetup_card + 1;
    const std::string name = (N <= 9 ? "card0" : "card") + std::to_string(N);
    auto clip = SymbolClip(name);
    std::shared_ptr<rt::BitmapData> picture;
    if (clip) {
        if (auto back = std::dynamic_pointer_cast<rt::MovieClip>(clip->getChildByName("back")))
            back->gotoAndStop(2);
        const rt::Sprite space;
        const rt::Rectangle b = clip->getBounds(&space);
        picture = std::make_shared<rt::BitmapData>(rt::toInt32(std::ceil(clip->width()) + 1),
                                                   rt::toInt32(std::ceil(clip->height()) + 1), true, 0);
        matrix = rt::Matrix();
        matrix.translate(rt::toInt32(1 - b.x), rt::toInt32(1 - b.y));
        if (stage) stage->quality = rt::StageQuality::HIGH;
        picture->draw(*clip, &matrix);
        if (stage) stage->quality = rt::StageQuality::LOW;
    } else {
        // The card art is not there: a plain card face of the grid's proportions.
        picture = std::make_shared<rt::BitmapData>(268, 305, true, 0xFF2A4258);
    }
    const double PW = picture->width(), PH = picture->height();
    const std::string font = langtext["font"];
    if (gamesetup_card >= 0) {
        const std::string cardName = Global::GetWord("card_" + std::to_string(gamesetup_card)).value_or("");
        auto text = GenTextA(rt::toInt32(PW * 217 / 268), rt::toInt32(PH * 53 / 305), cardName, font,
                             0xFFFFFF, std::nullopt, false);
        matrix = rt::Matrix();
        matrix.translate(PW / 2 - text->width() / 2, PH * 46 / 305 - text->height() / 2);
        picture->draw(*text, &matrix);
        const int stars = gamesetup_card < static_cast<int>(card_stars.size())
                              ? card_stars[static_cast<std::size_t>(gamesetup_card)]
                              : 0;
        for (int j = 0; j < stars; ++j) {
            auto star = SymbolClip("card_star");
            if (!star || !(star->height() > 0)) break;
            const double s = PH * 32 / 305 / star->height();
            matrix = rt::Matrix();
            matrix.scale(s, s);
            matrix.translate(PW * (33 + 31 * j) / 268, PH * 88.5 / 305 - star->height() * s / 2);
            picture->draw(*star, &matrix);
        }
    } else {
        auto text = GenTextA(rt::toInt32(PW * 190 / 268), rt::toInt32(PH * 0.5),
                             langtext[owned < 1 ? "nocardtouse" : "notusingcard"], font, 0xFFFFFF,
                             std::nullopt, false);
        matrix = rt::Matrix();
        matrix.translate(PW / 2 - text->width() / 2, 0.62 * PH - text->height() / 2);
        picture->draw(*text, &matrix);
    }
    ui_bmp[3000] = picture;
    auto bm = std::make_shared<rt::Bitmap>(picture, rt::PixelSnapping::Auto, false);
    // Scale goes first because width() then reports the scaled size needed for centring. With CH
    // 300 and H 500, t is 190 and the card spans 62.5 to 252.5 below CY, meeting the top of the
    // hint text.
    bm->setScaleX(t / PH);
    bm->setScaleY(t / PH);
    bm->setX(CX + CW / 2 - bm->width() / 2);
    bm->setY(CY + 0.2 * CH + 0.005 * stageH);
    ui_bm[3000] = bm;
}

// Needs the preview, the title and the header box to exist, as they are read straight away;
// GameSetupSlotsRun tests them before calling.
void MainTimeline::BuildSetupRulesText() {
    drawing = true;
    auto preview = ui_bm[20000];
    auto title = ui_texts[1200];
    auto header = ui_bm[110];
    const double H = stageH;
    const double x = preview->x() + preview->width() + 0.03 * H;
    double y = title->y() + title->height();
    if (auto back = buttons_bm[52]; back && y < back->y() + back->height()) y = back->y() + back->height();
    auto field = std::make_shared<rt::TextField>();
    field->setX(x);
    field->setY(y);
    field->setWidth(header->width() - 0.06 * H - preview->x() - preview->width());
    field->setHeight(std::max(1.0, header->height() - 0.02 * H - y));
    field->setMultiline(true);
    field->setWordWrap(true);
    // With word wrap on, the width stays fixed and the height follows the text, which is what the
    // fitting loop measures.
    field->setAutoSize(rt::TextFieldAutoSize::LEFT);
    field->setMouseEnabled(false);
    rt::TextFormat format;
    format.font = langtext["font"];
    const int titleSize = rt::toInt32(title->getTextFormat().size.value_or(12));
    int size = rt::toInt32(std::ceil(0.75 * titleSize));
    format.size = size;
    format.color = 0x000000;
    field->setDefaultTextFormat(format);
    field->setText(playing_mode == C::mode_tutorial ? langtext["tutorial_" + std::to_string(playing_round)]
                                                    : GenRulesText());
    field->setTextFormat(format);
    // Fitting: smaller steps of two points until the text fits, but never below the smallest size.
    int a = size - 1;
    // The first step takes three points off, as a starts at size - 1: a title of 20 gives size 15,
    // then 12, 10, 8 and 6, where it stops because 4 would be below the limit. The default format
    // serves text set later, the other call the text already there. Rules still too long at that
    // point run past the header.
    while (field->height() > header->height() - 0.04 * H - field->y() && a - 2 >= kSmallestFontSize) {
        a -= 2;
        format.size = a;
        field->setDefaultTextFormat(format);
        field->setTextFormat(format);
    }
    // Moves the text a third of the way to the middle of the free space: header 200, H 500, y 50
    // and text 60 high give 13.3 pixels down. A text taller than the space moves up instead.
    field->setY(field->y() + ((header->height() - 0.02 * H - field->y()) / 2 - field->height() / 2) / 3);
    ui_texts[21000] = field;
}

}  // namespace Tollvane_fla

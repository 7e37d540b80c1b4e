// MainTimeline: the card collection page. All cards in a grid on the left and the selected card's
// detail on the right. Opened from the set-up screen it chooses the card of the coming battle (cards
// that battle cannot use are dimmed); opened from the map's top bar it is for browsing.
#include <algorithm>
#include <cmath>
#include <string>

#include "Data/G.h"
#include "Data/Global.h"
#include "app/shell/MainTimeline.h"
#include "rt/display/Bitmap.h"
#include "rt/display/BitmapData.h"
#include "rt/display/MovieClip.h"
#include "rt/display/Sprite.h"
#include "rt/display/Stage.h"
#include "rt/display/TextField.h"
#include "rt/value/Number.h"

namespace Tollvane_fla {

using Data::G;
using Data::Global;

namespace {
constexpr int kDetail = 110, kGrid = 111, kBack = 50, kBorder = 500, kCard = 22000, kTitle = 113;
constexpr double kFaceW = 268;
}  // namespace

std::vector<std::vector<int>> MainTimeline::CardListLayout(bool wide) {
    if (wide) return {{0, 1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}, {16, 19, 14, 13, 15, 18, 17}};
    return {{0, 1, 2, 3, 4}, {5, 6, 7, 8, 9}, {10, 11, 12, 16, 19}, {14, 13, 15, 18, 17}};
}

bool MainTimeline::CardUsable(int c) const {
    if (c < 0 || static_cast<std::size_t>(c) >= Global::cards_num.size()) return false;
    if (Global::cards_num[static_cast<std::size_t>(c)] == 0) return false;
    if (static_cast<std::size_t>(c) >= Global::card_allow_at_mode.size()) return false;
    const auto& modes = Global::card_allow_at_mode[static_cast<std::size_t>(c)];
    if (playing_mode < 0 || static_cast<std::size_t>(playing_mode) >= modes.size() ||
        !modes[static_cast<std::size_t>(playing_mode)])
        return false;
    if (c == 4 || c == 5) {
        const int onField = Global::playing_hero_no - (Global::player_backup > 0 ? Global::player_backup : 0);
        if (onField < 2) return false;
    }
    return true;
}

int MainTimeline::CardsHeld(int c) {
    return c >= 0 && static_cast<std::size_t>(c) < Global::cards_num.size()
               ? Global::cards_num[static_cast<std::size_t>(c)]
               : 0;
}

// A card face with its name, stars, count badge and count. tall: the detail box's face (the symbol's
// "back" on frame 1), else the grid's (frame 2). dim darkens the card's art but not its marks. With a
// box (fitW x fitH) the face is laid out in the art's units and drawn as large as fits the box, so
// that its name is rasterised at the size it is shown; else it is drawn at the art's own size.
std::shared_ptr<rt::BitmapData> MainTimeline::CardFacePicture(int c, bool tall, bool dim, double fitW,
                                                              double fitH) {
    const double unitH = tall ? 435 : 305;
    auto clip = NewSymbol(CardSymbol(c));
    if (clip)
        if (auto back = std::dynamic_pointer_cast<rt::MovieClip>(clip->getChildByName("back")))
            back->gotoAndStop(tall ? 1 : 2);
    const double symW = clip && clip->width() > 0 ? clip->width() : kFaceW;
    const double symH = clip && clip->height() > 0 ? clip->height() : unitH;
    const double W = rt::toInt32(std::ceil(symW) + 1), H = rt::toInt32(std::ceil(symH) + 1);
    const double fit = fitW > 0 && fitH > 0 ? std::min(fitH / H, fitW / W) : 1;
    auto picture = std::make_shared<rt::BitmapData>(std::max(1, rt::toInt32(W * fit)),
                                                    std::max(1, rt::toInt32(H * fit)), true, 0);
    rt::Matrix shown;
    shown.scale(fit, fit);
    auto drawShown = [&](rt::DisplayObject& what, rt::Matrix m) {
        m.concat(shown);
        picture->draw(what, &m);
    };
    if (clip) {
        const rt::Sprite space;
        const rt::Rectangle b = clip->getBounds(&space);
        if (dim) clip->setFilters({HeroTint(2)});
        rt::Matrix m;
        m.translate(1 - b.x, 1 - b.y);
        drawShown(*clip, m);
    }
    auto name = GenTextA(rt::toInt32(W * 217 / kFaceW), rt::toInt32(H * (tall ? 40 : 53) / unitH),
                         Global::GetWord("card_" + std::to_string(c)).value_or(""), langtext["font"],
                         0xFFFFFF, std::nullopt, false);
    rt::Matrix at;
    at.translate(W / 2 - name->width() / 2, H * (tall ? 41 : 46) / unitH - name->height() / 2);
    drawShown(*name, at);
    if (auto star = NewSymbol("card_star"); star && star->height() > 0) {
        const double s = H * (tall ? 26 : 32) / unitH / star->height();
        const int count =
            c >= 0 && c < static_cast<int>(card_stars.size()) ? card_stars[static_cast<std::size_t>(c)] : 0;
        for (int m = 0; m < count; ++m) {
            rt::Matrix sm;
            sm.scale(s, s);
            sm.translate(W * (33 + 31 * m) / kFaceW,
                         H * (tall ? 78.5 : 88.5) / unitH - star->height() * s / 2);
            drawShown(*star, sm);
        }
    }
    if (auto badge = NewSymbol("card_num"); badge && badge->height() > 0) {
        const double s = H * (tall ? 25 : 55) / 305 / badge->height();
        const double edge = tall ? 0.005 : 0.02, bottom = tall ? 0.995 : 0.98;
        rt::Matrix bm;
        bm.scale(s, s);
        bm.translate(W - badge->width() * s - edge * H, bottom * H - badge->height() * s);
        drawShown(*badge, bm);
        auto count = GenTextA(rt::toInt32(0.9 * badge->width() * s), rt::toInt32(0.9 * badge->height() * s),
                              std::to_string(CardsHeld(c)), langtext["font"], 0x000000, std::nullopt, false);
        rt::Matrix cm;
        cm.translate(W - badge->width() * s / 2 - edge * H - count->width() / 2,
                     bottom * H - badge->height() * s / 2 - count->height() / 2);
        drawShown(*count, cm);
    }
    return picture;
}

void MainTimeline::CardListGrid() {
    auto grid = ui_bm[kGrid];
    const double gx = grid->x(), gy = grid->y(), Wg = grid->width(), Hg = grid->height();
    const bool wide = gamesetup_page ? Wg > 1.38 * Hg : Wg > (0.8 * Hg) * 1.38;
    if (static_cast<int>(cardlist.size()) != (wide ? 3 : 4)) {
        cardlist = CardListLayout(wide);
        cardlist_w = wide ? 7 : 5;
    }
    const int R = static_cast<int>(cardlist.size());
    tempw = rt::toInt32(0.94 * Wg / cardlist_w);
    temph = rt::toInt32(0.85 * Hg / R);
    if (!SlotOf(ui_bm, kBorder))
        if (auto border = NewSymbol("card_chosen_border");
            border && border->height() > 0 && border->width() > 0) {
            const double s = std::min(0.95 * temph / border->height(), 0.95 * tempw / border->width());
            auto bd = std::make_shared<rt::BitmapData>(
                std::max(1, rt::toInt32(std::ceil(border->width() * s))),
                std::max(1, rt::toInt32(std::ceil(border->height() * s))), true, 0);
            const rt::Sprite space;
            const rt::Rectangle b = border->getBounds(&space);
            rt::Matrix m;
            m.translate(-b.x, -b.y);
            m.scale(s, s);
            bd->draw(*border, &m);
            ui_bmp[kBorder] = bd;
            ui_bm[kBorder] = std::make_shared<rt::Bitmap>(bd, rt::PixelSnapping::Auto, false);
            ui_bm[kBorder]->setVisible(false);
        }
    auto border = SlotOf(ui_bm, kBorder);
    int k = kCard;
    for (int r = 0; r < R; ++r) {
        const auto& row = cardlist[static_cast<std::size_t>(r)];
        for (int j = 0; j < static_cast<int>(row.size()); ++j, ++k) {
            const int c = row[static_cast<std::size_t>(j)];
            if (!SlotOf(ui_bm, k)) {
                drawing = true;
                // The plain rule rasterises the face at the card symbol's own size and shows it,
                // unsmoothed, scaled by min(0.95 x temph / H, 0.95 x tempw / W). Here it is drawn at
                // the size it is shown, so its name is rasterised in the screen's own pixels: a face
                // shrunk to a third without smoothing lost the strokes of a Chinese name.
                auto picture =
                    CardFacePicture(c, false, gamesetup_page && !CardUsable(c), 0.95 * tempw, 0.95 * temph);
                ui_bmp[k] = picture;
                ui_bm[k] = std::make_shared<rt::Bitmap>(picture, rt::PixelSnapping::Auto, false);
            }
            auto card = ui_bm[k];
            if (k == kCard) {
                tempm = tempw > 1.2 * card->width() ? rt::toInt32(1.2 * card->width()) : tempw;
                tempn = temph > 1.2 * card->height() ? rt::toInt32(1.2 * card->height()) : temph;
            }
            const double L = gx + Wg / 2 - tempm * cardlist_w / 2.0;
            const double centre =
                static_cast<int>(row.size()) < cardlist_w ? L + tempm * (j + 1.0) : L + tempm * (j + 0.5);
            card->setX(centre - card->width() / 2);
            card->setY(gy + Hg / 2 - tempn * R / 2.0 + r * tempn);
            const bool on = touchx > card->x() && touchx < card->x() + card->width() && touchy > card->y() &&
                            touchy < card->y() + card->height();
            if (on && touchcount != 0 && touchcount0 == 0 && card->alpha() > 0.99) {
                touchcount0 = touchcount;
                card->setAlpha(0.98);
                card_chosen = c;
                G::PlaySfx(G::_sfx_click2, 1);
            } else if ((!on || touchcount == 0) && card->alpha() < 0.99) {
                card->setAlpha(1);
            }
            if (c == card_chosen && border) {
                border->setX(card->x() + card->width() / 2 - border->width() / 2);
                border->setY(card->y() + card->height() / 2 - border->height() / 2);
                border->setVisible(true);
            }
            AddChildIfNotContains(card);
        }
        if (drawing) break;
    }
    if (border) AddChildIfNotContains(border);
}

void MainTimeline::CardListRun() {
    drawing = false;
    if (stage && stage->color != 0) stage->color = 0;
    if (stage && stage->frameRate > defaultFrameRate + 1) stage->frameRate = defaultFrameRate;
    BuildScreenBoxes();
    PlaceBackButton();
    if (auto back = SlotOf(buttons_bm, kBack)) {
        back->setVisible(true);
        if (CheckPressButton(kBack, false, 1.3, true, nullptr, true, G::_sfx_brick_burst, true)) {
            if (gamesetup_page)
                SetupCardBack();
            else
                SetPage(c_gamemap);
        }
        PosButton(kBack);
    }
    tempbm = ui_bm[kGrid];
    CardListGrid();
    tempbm = ui_bm[kDetail];
    CardDetailRun();
    ShowUIText(kTitle, langtext[gamesetup_page ? "usemagiccard" : "cardlist"], 0xFFFFFF, 0, TopTitleY(),
               stageW, TopTitleH(), "c");
    card_chosen0 = card_chosen;
    if (page != c_cardlist) {
        card_chosen = -1;
        LeaveListPage();
    }
    released = false;
    touched = false;
}

}  // namespace Tollvane_fla
